/*
 * Reads a resource into a hash of texts by number; a file that cannot be opened leaves the table
 * empty.
 */
#include "textresources.h"

#include <QFile>

namespace util {

QHash<int, QString> parseStringTable(const QString &tableText)
{
    QHash<int, QString> texts;
    for (QStringView line : QStringView(tableText).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Only the tab ends the id: texts keep their blanks, trailing ones included.
        const qsizetype tab = line.indexOf(u'\t');
        // A position of 0 means an empty id, and -1 means no tab.
        if (tab <= 0)
            continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        // An id that comes twice keeps its last text.
        if (ok)
            texts.insert(id, line.mid(tab + 1).toString());
    }
    return texts;
}

StringTable::StringTable(const QString &resourcePath)
{
    QFile file(resourcePath);
    if (file.open(QIODevice::ReadOnly))
        m_texts = parseStringTable(QString::fromUtf8(file.readAll()));
}

} // namespace util
