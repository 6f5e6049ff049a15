#pragma once

// Era date entry. Users type dates in the era calendar, mostly as short digit strings
// ("180401", "H1804", "S550312"); ParseDateInput turns them into the stored date text
// "gggee年mm月dd日" (平成18年04月01日).

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// The Western year of era year `eraYear`. With an era letter (R, H, S, T, M; either case):
// eraYear + the era's base year. Without one: 1-35 are 平成 years (昭和 with `showaFirst`),
// 36-64 昭和 years, 0 is 2000 and 65 or more are 1900 + eraYear.
qint32 EraYearToWestern(qint32 eraYear, const QString &letter, bool showaFirst);

// What counts as a date as it is typed, beside the digit strings ParseDateInput expands.
// Full-width characters count as their half-width forms; blanks around the text are ignored.
// Only real calendar dates are accepted (2019/2/30 is none):
//   Western, 4-digit year:   2006/4/1   2006-04-01   2006年4月1日
//   era letter or era name:  H18/4/1    h18-4-1      R1/5/1   平成18年4月1日   平成元年1月8日   平成18/4/1
//   1- or 2-digit year without era: 18/4/1  18年4月1日  (the year as EraYearToWestern reads it
//                                   without a letter, so 18 is 平成18 and, with `showaFirst`, 昭和18)
// An era year is counted from the era's base year without regard to the era's end
// (H31/5/1 is 2019-05-01, a 令和 date). A bare number is never a date: it is no day count.
std::optional<QDate> recogniseDate(QStringView text, bool showaFirst = false);

// The date text "gggee年mm月dd日" of the input, or the empty text when it is no date.
// `shortForm`: 1 to 4 digits without an era letter are month and day of the current year.
// `showaFirst`: era years 1-35 without a letter are 昭和 years (dates of birth).
// `today` stands in for the current date (tests); an invalid date means today.
QString ParseDateInput(const QString &text, bool shortForm = false, bool showaFirst = false,
                       const QDate &today = QDate());

// Why a text typed as a date is none, in words for the user ("平成31年2月は28日までです。");
// the empty text when it is a date (ParseDateInput reads it) or empty.
QString dateInputProblem(const QString &text, bool showaFirst = false);

// The short era form "gee/mm/dd" (H18/04/01) of a date text or of digit input; empty when
// the text is no date.
QString FormatShortEraDate(const QString &text);

// What PickDateText answers once the date dialog has closed: the chosen date, or after Cancel
// (`chosen` empty) the text as it was; either as "gggee年mm月dd日" when it is a date, any other
// text unchanged.
QString pickedDateText(const QString &text, const std::optional<QDate> &chosen);

// Where the date dialog goes beside an entry field: below the field from its left edge, moved
// to end at the field's right edge when it would leave the screen on the right, and above the
// field when it would leave the screen at the bottom; never at a negative position. An axis
// whose two field edges are not given (kNoPlacement) or are reversed keeps `current`.
// All values in the same unit (screen twips in the date dialog).
inline constexpr double kNoPlacement = -99999;
struct DatePickerPlacement final
{
    double left = 0;
    double top = 0;
};
DatePickerPlacement placeDatePicker(double fieldLeft, double fieldTop, double fieldRight, double fieldBottom,
                                    double dialogWidth, double dialogHeight, double screenWidth,
                                    double screenHeight, DatePickerPlacement current);
