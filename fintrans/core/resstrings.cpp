#include "resstrings.h"

#include <QFile>
#include <QHash>

namespace fintrans {

namespace {

QHash<int, QString> loadTable()
{
    QHash<int, QString> table;
    QFile file(QStringLiteral(":/fintrans/strings.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QString all = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(all).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Only the tab ends the id: texts keep their blanks, trailing ones included.
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0)
            continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        if (ok)
            table.insert(id, line.mid(tab + 1).toString());
    }
    return table;
}

const QHash<int, QString> &table()
{
    static const QHash<int, QString> strings = loadTable();
    return strings;
}

} // namespace

QString resString(int id)
{
    return table().value(id);
}

bool hasResString(int id)
{
    return table().contains(id);
}

} // namespace fintrans
