/*
 * Builds the texts and item data of the picker lists and translates between entries and codes. An
 * entry's text has a fixed layout, the digits and then a colon and a blank, and choiceOf cuts it
 * at fixed positions, so the builders and those positions must change together.
 */
#include "addresspicker.h"

#include "mdlCityCode.h"
#include "prefectures.h"

#include <conversion.h>
#include <database.h>

namespace addresspicker {

namespace {

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The classic Val of the text; a number beyond Integer range matches no entry.
int numberOf(const QString &text)
{
    const double value = vb::Val(text);
    return value >= -32768 && value <= 32767 ? int(value) : -1;
}

} // namespace

QList<ListEntry> prefectureEntries()
{
    QList<ListEntry> entries;
    const QStringList &names = prefectures::names();
    for (int code = 1; code <= names.size(); ++code)
        entries.append({twoDigits(code) + QStringLiteral(": ") + names.at(code - 1), code});
    return entries;
}

Result<QList<ListEntry>> municipalityEntries(const database::Database &db, int prefecture)
{
    const QString prefix = twoDigits(prefecture);
    Result<database::Recordset> rows = db.OpenRecordset(
        QStringLiteral("SELECT [Code], [Address], [Other1] FROM [tCitycode] WHERE substr([Code], 1, 2) = ? ORDER BY [Code]"),
        {prefix});
    if (!rows)
        return fail(rows.error());
    const int nameStart = mdlCityCode::prefectureNameLength(prefix);
    QList<ListEntry> entries;
    for (rows->MoveFirst(); !rows->isEOF(); rows->MoveNext()) {
        const QString code = rows->text(QStringLiteral("Code"));
        // The code without its two prefecture digits: "01100" gives "100", which is both shown and
        // turned into the item data.
        const QString number = code.mid(2);
        entries.append({number + QStringLiteral(": ") + rows->text(QStringLiteral("Address")).mid(nameStart)
                            + rows->text(QStringLiteral("Other1")),
                        numberOf(number)});
    }
    return entries;
}

Choice choiceOf(const QString &prefectureEntry, const QString &municipalityEntry)
{
    // "01: 北海道" and "100: 札幌市" give the code "01100" and the name "北海道札幌市": positions 4 and 5 are
    // where the names start after two and three digits.
    return {prefectureEntry.left(2) + municipalityEntry.left(3), prefectureEntry.mid(4) + municipalityEntry.mid(5)};
}

Preselection preselectionOf(const QString &code)
{
    Preselection selection;
    if (code.isEmpty())
        return selection;
    // "01100" selects prefecture 1 and municipality 100; "011" is too short for a municipality and
    // selects prefecture 1 alone.
    selection.prefecture = numberOf(code.left(2));
    if (code.size() >= 4)
        selection.municipality = numberOf(code.mid(2));
    return selection;
}

QList<Area> areaEntries()
{
    // 全国 is put in by hand, as the prefecture names start at code 1.
    QList<Area> areas{{QStringLiteral("00"), QStringLiteral("全国")}};
    const QStringList &names = prefectures::names();
    for (int code = 1; code <= names.size(); ++code)
        areas.append({twoDigits(code), names.at(code - 1)});
    return areas;
}

} // namespace addresspicker
