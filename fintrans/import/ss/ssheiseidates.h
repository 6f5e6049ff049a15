#pragma once

// The SS ledgers and the review records filled from them hold era years without the era, as
// Heisei years counted on past the era's end (令和2 is held as 32). These helpers turn such a
// year into a calendar date and back.

#include <QDate>
#include <QString>

namespace fintrans::ssdates {

// The calendar date of Heisei-continued year, month and day; invalid when the parts form no
// date (year below 1 included).
QDate heiseiDate(int year, int month, int day);

// The year to store for a date: Heisei-continued from 1989-01-08 on, the date's own era year
// before that (0 for an invalid date).
int storedEraYear(const QDate &date);

// "平成" + year + "年" + month + "月" + day + "日" as the date's own era writes it, so that a
// 令和 date says 令和 ("令和02年03月31日"); empty when the parts form no date.
QString heiseiDateText(int year, int month, int day);

// The stored parts of a date text ("令和02年03月31日" gives 32/3/31); 0/0/0 for a text that
// is not a date.
struct StoredDate final
{
    int year = 0;
    int month = 0;
    int day = 0;
};
StoredDate storedDateOf(const QString &text);

} // namespace fintrans::ssdates
