#pragma once

// The Japanese era calendar: which era a date falls in, era years and era date texts.
// 令和 begins on 2019-05-01; every date from then on is a 令和 date.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>

namespace era {

struct Era final
{
    QChar letter;  // "R", "H", "S", "T", "M"
    QString name;  // "令和", ...
    int baseYear;  // Western year = era year + baseYear
    QDate start;   // first day of the era
};

// Newest first: 令和, 平成, 昭和, 大正, 明治.
const QList<Era> &eras();

// The era a date falls in; nullptr for an invalid date and for dates before 明治 began.
const Era *eraOf(const QDate &date);

// By letter (either case) or by full name; nullptr when there is no such era.
const Era *eraByLetter(QChar letter);
const Era *eraByName(QStringView name);

// The year of `date` in its era (1 for the era's first year); 0 when eraOf() has none.
int eraYear(const QDate &date);

// The date of era year `year` of `era`, month and day, counted from the era's base year
// without regard to the era's end (平成32年 is 2020); invalid when it is no calendar date.
QDate fromEra(const Era &era, int year, int month, int day);

// Formats a date with the era patterns the program uses: "ggg" era name, "g" era letter,
// "ee" two-digit era year, "e" era year, "yyyy" Western year, "mm"/"m" month, "dd"/"d" day;
// other characters are copied. The empty text for a date without era ("gggee年mm月dd日",
// "gee/mm/dd").
QString format(const QDate &date, QStringView pattern);

// "gggee年mm月dd日", the stored form of entered dates: 平成18年04月01日.
QString longText(const QDate &date);

// "gee/mm/dd", the short form: H18/04/01.
QString shortText(const QDate &date);

} // namespace era
