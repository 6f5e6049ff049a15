/*
 * Keeps the officeholder table as text and looks names up in it. readTable turns the bytes into
 * lines, lineInForce picks the one that holds on a day, and nameIn returns its name; tableText and
 * saveTable go the other way. ministerName reads the file on every call, so a saved change shows
 * at the next lookup.
 */
#include "ministernames.h"

#include "safesave.h"
#include "systemerror.h"

#include "userdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ministernames {

QString ministerNamesPath()
{
    return util::UserDataFolder() + QStringLiteral("/ministernames.tsv");
}

QList<NameLine> readTable(const QByteArray &bytes)
{
    QList<NameLine> lines;
    QList<QByteArray> raws = bytes.split('\n');
    // tableText ends every line with a newline, so keeping this empty piece would add a blank line
    // to the file on each read and save.
    if (!raws.isEmpty() && raws.last().isEmpty())
        raws.removeLast();  // the end of the last line
    for (const QByteArray &raw : std::as_const(raws)) {
        QString line = QString::fromUtf8(raw);
        if (line.endsWith(u'\r'))
            line.chop(1);
        NameLine entry;
        entry.text = line;
        const QStringList cells = line.split(u'\t');
        bool isNumber = false;
        // A usable line needs at least key, date and title; the name may be missing and is then
        // empty. Otherwise isNumber stays false and the line is kept as text.
        const int key = cells.size() >= 3 && !line.startsWith(u'#') ? cells.at(0).trimmed().toInt(&isNumber) : 0;
        const QString from = cells.value(1).trimmed();
        const QDate validFrom = from.isEmpty() ? QDate() : QDate::fromString(from, Qt::ISODate);
        // A date that is present but invalid, such as 2024-02-30, disqualifies the whole line.
        // Taken as undated, it would hold from the beginning.
        if (isNumber && key >= 1 && key <= kMinisterCount && (from.isEmpty() || validFrom.isValid())) {
            entry.key = key;
            entry.validFrom = validFrom;
            entry.title = cells.at(2);
            entry.name = cells.value(3).trimmed();
            entry.rest = cells.mid(4);
            entry.text.clear();
        }
        lines.append(entry);
    }
    return lines;
}

QByteArray tableText(const QList<NameLine> &lines)
{
    QString text;
    for (const NameLine &line : lines) {
        if (line.key == 0) {
            text += line.text;
        } else {
            // The line is rebuilt from its cells, so a key typed as "07" is written back as "7";
            // cells after the name follow unchanged.
            QStringList cells{QString::number(line.key),
                              line.validFrom.isValid() ? line.validFrom.toString(Qt::ISODate) : QString(), line.title,
                              line.name};
            cells += line.rest;
            text += cells.join(u'\t');
        }
        text += u'\n';
    }
    return text.toUtf8();
}

qsizetype lineInForce(const QList<NameLine> &lines, int key, const QDate &day)
{
    qsizetype best = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const NameLine &line = lines.at(i);
        // Key 0 marks the lines kept as text, so it must not match even when asked for.
        if (line.key != key || key == 0 || (line.validFrom.isValid() && line.validFrom > day))
            continue;
        // Any usable line replaces an undated best, but only an equal or later date replaces a
        // dated one. With an undated line, one from 2019 and one from 2023, a day in 2021 moves
        // from the first to the second and skips the third.
        if (best < 0 || !lines.at(best).validFrom.isValid()
            || (line.validFrom.isValid() && line.validFrom >= lines.at(best).validFrom))
            best = i;
    }
    return best;
}

Result<> saveTable(const QList<NameLine> &lines, const QString &path)
{
    // The folder must exist before the file can be written; mkpath also succeeds when it is
    // already there.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return Result<>::failure(util::FileNotSavedMessage(
            path, QStringLiteral("フォルダー「%1」を作成できませんでした。").arg(QDir::toNativeSeparators(folder))));
    // The previous table stays on every failure; the message names the file and the reason.
    if (const Result<void> saved = util::saveVerified(path, tableText(lines)); !saved)
        return Result<>::failure(util::FileNotSavedMessage(path, saved.error()));
    return {};
}

QString nameIn(const QByteArray &table, int key, const QDate &day)
{
    if (key < 1 || key > kMinisterCount)
        return QString();
    const QList<NameLine> lines = readTable(table);
    // An invalid QDate sorts before every valid one, so without this replacement all dated lines
    // would be skipped.
    const qsizetype line = lineInForce(lines, key, day.isValid() ? day : QDate::currentDate());
    return line >= 0 ? lines.at(line).name : QString();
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
