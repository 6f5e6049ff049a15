#pragma once

// The rules of the date dialog (frmInputDate) without its widgets: the six digit boxes
// (era year tens and units, month tens and units, day tens and units), how the up and down
// buttons step them, which keys a box takes, and the date the dialog hands back on OK.

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace inputdate {

// The boxes' values; kEmpty for a box without text (it counts as 0).
inline constexpr int kEmpty = -1;
using DateDigits = std::array<int, 6>;
enum Box : int { YearTens = 0, YearUnits, MonthTens, MonthUnits, DayTens, DayUnits };
enum class Step { Up, Down };

// Display modes (ShowType): era list and year; 平成 years only; month and day of this year.
enum ShowMode : int { ShowEraList = 0, ShowHeiseiOnly = 1, ShowMonthDay = 2 };

// The era list: "令和(R)", "平成(H)", "昭和(S)", "大正(T)", "明治(M)", newest first.
QStringList eraListEntries();
// The list index of the era a date falls in; -1 for a date before 明治.
int eraListIndex(const QDate &date);
// The era list index of a lower-case letter key (r, h, s, t, m); -1 for any other text.
int eraListIndexOfKey(const QString &keyText);

// The digits shown for a date: its era year (without regard to the mode), month and day.
DateDigits digitsOf(const QDate &date);

// Steps one box as its up or down button does; a month or day tens step may clear the units
// box so that the pair stays a possible month (up to 12) or day (up to 31).
void stepDigit(DateDigits &digits, int box, Step step);

// Whether a typed character is taken by the box: month tens 0-1, day tens 0-3, others 0-9.
bool acceptsDigit(int box, QChar character);

// What OK takes from the boxes.
struct TakenDate final
{
    QDate date;
    std::optional<QString> eraName; // EditClnd; not set in month-and-day mode
    QString eraYear;                // EditYearJP: era year of the built date, unpadded
    QString month;                  // EditMonth
    QString day;                    // EditDay
    QString westernYear;            // EditYearW
};

// Builds the date as the platform's date construction does, carrying over month 13 into the
// next year and 30 February into March. `eraIndex` is the era list's selection (mode 0),
// `currentYear` the Western year of today (mode 2). Nothing when the date cannot be built.
std::optional<TakenDate> takeDate(const DateDigits &digits, int showType, int eraIndex, int currentYear);

// What OK tells the clerk instead of carrying over when the boxes hold no date (month 13,
// 30 February): the message every date entry gives; empty when they hold a date. Era year 0
// stays a year OK takes.
QString impossibleDateMessage(const DateDigits &digits, int showType, int eraIndex, const QDate &today);

} // namespace inputdate
