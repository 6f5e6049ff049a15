#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

class QDate;
class QDateTime;

namespace vb {

// A date as days since 1899-12-30 with the time of day as fraction. Before 1899-12-30 the
// serial is negative and both parts count away from zero: -1.25 is 1899-12-29 06:00.
class Date final
{
public:
    explicit Date(double serial = 0) : m_serial(serial) {}
    double serial() const { return m_serial; }

    bool operator==(const Date &other) const = default;
    std::partial_ordering operator<=>(const Date &other) const = default;

private:
    double m_serial = 0;
};

inline constexpr double kMinDateSerial = -657434;        // 100-01-01
inline constexpr double kMaxDateSerial = 2958465.99999;  // 9999-12-31 23:59:59

// Carries over like the classic function: month 13 is January of the next year, day 0 the
// last day of the month before, negative months count back. Years 0..29 mean 2000..2029 and
// 30..99 mean 1930..1999. A result outside 100-01-01..9999-12-31 throws vb::Error 5.
Date DateSerial(int year, int month, int day);
// Hours, minutes and seconds carry over; a negative total counts back from midnight.
Date TimeSerial(int hour, int minute, int second);

int Year(Date date);
int Month(Date date);
int Day(Date date);
int Weekday(Date date, int firstDayOfWeek = 1);   // 1 = Sunday; firstDayOfWeek 0 = Sunday too
int Hour(Date date);
int Minute(Date date);
int Second(Date date);
Date DateValue(Date date);   // the date without its time
Date TimeValue(Date date);   // the time without its date

// Intervals "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s" (any case). Adding months
// clamps the day to the end of the month (01-31 + 1 month is 02-28 or 02-29). The number
// loses its fraction first. An unknown interval or a result out of range throws vb::Error 5.
Date DateAdd(QStringView interval, double number, Date date);

// Counts the boundaries crossed between the two dates, as the classic function does:
// "m" from 01-31 to 02-01 is 1, "yyyy" from 12-31 to 01-01 is 1, "d" counts midnights,
// "ww" counts Sundays (or the given first day), "w" whole weeks. Negative when d2 < d1.
qint64 DateDiff(QStringView interval, Date d1, Date d2, int firstDayOfWeek = 1);

Date Now();
Date Today();   // the classic Date function: today without time
double Timer(); // seconds since midnight, local time

QDate toQDate(Date date);               // the date part
Date fromQDate(const QDate &date);      // an invalid QDate gives Date(0)
QDateTime toQDateTime(Date date);       // local time, rounded to the second
Date fromQDateTime(const QDateTime &dateTime);

bool isValidYmd(int year, int month, int day);   // 100..9999, real month and day
int daysInMonth(int year, int month);

// The Japanese era calendar: 明治 (M), 大正 (T), 昭和 (S), 平成 (H) and 令和 (R, from
// 2019-05-01). Era year = Western year - baseYear.
struct Era final
{
    QChar letter;        // "M", "T", "S", "H", "R"
    QString name;        // "明治" ...
    int baseYear = 0;    // 1867, 1911, 1925, 1988, 2018
    int startYear = 0;   // first day of the era
    int startMonth = 0;
    int startDay = 0;
};

// Oldest first.
const Era *eras(int *count);
// The era of a date; nullopt before 1868-01-01.
std::optional<Era> eraOf(Date date);
// The era with that letter (any case) or name; nullopt for none.
std::optional<Era> eraByLetterOrName(QStringView text);

// Recognises a date text the way the system's Japanese date recognition does: "2006/4/1",
// "2006-04-01", "06/4/1" (two-digit years as in DateSerial), "4/1" (this year),
// "2006年4月1日", era forms "H18/4/1", "H18.4.1", "平成18年4月1日", "R1/5/1", optionally
// followed by a time "9:05" or "9:05:30"; or a time alone. nullopt when it is no date.
std::optional<Date> parseDateText(QStringView text);

} // namespace vb
