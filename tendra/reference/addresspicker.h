#pragma once

// The lists of the municipality picker (frmSelectAddress) and the business-area picker
// (frmAreaCode), without their widgets.

#include <result.h>

#include <QList>
#include <QString>

#include <optional>

namespace database {
class Database;
}

namespace addresspicker {

// A list entry and its item data.
struct ListEntry final
{
    QString text;
    int data = 0;
    bool operator==(const ListEntry &) const = default;
};

// "01: 北海道" ... "47: 沖縄県", item data the prefecture number.
QList<ListEntry> prefectureEntries();

// The municipalities of a prefecture from tCitycode in code order: the code's last three
// digits + ": " + the municipality name (the address without the prefecture) + [Other1];
// item data the number of the last three digits. A query error fails with its message.
Result<QList<ListEntry>> municipalityEntries(const database::Database &db, int prefecture);

// What "選択(&S)" hands back for two chosen entries: the prefecture code and the municipality
// number as one five-digit code, and the prefecture and municipality names as one text.
struct Choice final
{
    QString code;
    QString name;
    bool operator==(const Choice &) const = default;
};
Choice choiceOf(const QString &prefectureEntry, const QString &municipalityEntry);

// Which entries a code written to SelectCode selects: the prefecture whose item data is the
// number of its first two characters, and with four or more characters the municipality whose
// item data is the number of the rest. An empty code selects nothing.
struct Preselection final
{
    std::optional<int> prefecture;
    std::optional<int> municipality;
};
Preselection preselectionOf(const QString &code);

// The business areas: "00" 全国, then "01" to "47" with the prefecture names.
struct Area final
{
    QString code;
    QString name;
};
QList<Area> areaEntries();

} // namespace addresspicker
