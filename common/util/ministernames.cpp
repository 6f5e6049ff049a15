#include "ministernames.h"

#include <QFile>
#include <QList>
#include <QStandardPaths>
#include <QStringList>

namespace ministernames {

namespace {

struct NameLine final
{
    int key = 0;
    QDate validFrom;   // invalid: valid from the beginning
    QString name;
};

QList<NameLine> readLines(const QByteArray &bytes)
{
    QList<NameLine> lines;
    for (const QByteArray &raw : bytes.split('\n')) {
        QString line = QString::fromUtf8(raw);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList cells = line.split(u'\t');
        if (cells.size() < 3)
            continue;
        bool isNumber = false;
        const int key = cells.at(0).trimmed().toInt(&isNumber);
        if (!isNumber || key < 1 || key > kMinisterCount)
            continue;
        NameLine entry;
        entry.key = key;
        const QString from = cells.at(1).trimmed();
        if (!from.isEmpty()) {
            entry.validFrom = QDate::fromString(from, Qt::ISODate);
            if (!entry.validFrom.isValid())
                continue;
        }
        entry.name = cells.value(3).trimmed();
        lines.append(entry);
    }
    return lines;
}

} // namespace

QString ministerNamesPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/ministernames.tsv");
}

QString nameIn(const QByteArray &table, int key, const QDate &day)
{
    if (key < 1 || key > kMinisterCount)
        return QString();
    const QDate on = day.isValid() ? day : QDate::currentDate();
    const QList<NameLine> lines = readLines(table);
    const NameLine *best = nullptr;
    for (const NameLine &line : lines) {
        if (line.key != key || (line.validFrom.isValid() && line.validFrom > on))
            continue;
        if (!best || !best->validFrom.isValid() || (line.validFrom.isValid() && line.validFrom >= best->validFrom))
            best = &line;
    }
    return best ? best->name : QString();
}

QString ministerName(int key, const QDate &day)
{
    if (key < 1 || key > kMinisterCount)
        return QString();
    QFile file(ministerNamesPath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The table is a few kilobytes; anything far larger is not ours.
    if (file.size() > 1024 * 1024)
        return QString();
    return nameIn(file.readAll(), key, day);
}

} // namespace ministernames
