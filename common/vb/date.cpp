/*
 * Does calendar arithmetic on day serials. A serial is unfolded onto a continuous time line,
 * rounded to whole seconds and cut into a day number and clock fields, which the accessors,
 * differences, era lookup and Qt conversions read. The way back joins a day number with a fraction
 * and folds moments before day 0 into the stored form; DateSerial, TimeSerial and DateAdd also
 * check the range there. Day numbers count from 1899-12-30 but the two civil calendar helpers
 * count from 1970-01-01, so kEpoch is added or subtracted wherever they meet.
 */
#include "date.h"

#include "vberror.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace vb {

namespace {

// Days from 1970-01-01 in the proleptic Gregorian calendar (valid for any year).
constexpr qint64 daysFromCivil(qint64 y, int m, int d)
{
    // The year is taken to start in March, which puts the leap day at its end and lets one formula
    // serve all months. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4
    // * 146097 + 135080 - 719468 is 0.
    y -= m <= 2 ? 1 : 0;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(qint64 z, int &year, int &month, int &day)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of a 400-year cycle, doe
    // 146096, this gives 145999 / 365 = 399, where a plain division would give 400.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Constant-initialised, so that a date computed during static initialisation is right too.
constexpr qint64 kEpoch = daysFromCivil(1899, 12, 30);

qint64 floorDiv(qint64 a, qint64 b)
{
    // C++ division truncates toward zero, so a negative inexact quotient is lowered by one:
    // floorDiv(-1, 86400) is -1, the day before day 0.
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

qint64 floorMod(qint64 a, qint64 b)
{
    // For a positive b the result lies in 0..b-1 even when a is negative: floorMod(-1, 7) is 6.
    return a - floorDiv(a, b) * b;
}

// The serial on a continuous time line: before 1899-12-30 the stored time counts away from
// zero, so -1.25 (1899-12-29 06:00) lies at -0.75.
double toLinear(double serial)
{
    if (serial >= 0)
        return serial;
    // Between -1 and 0 the day part is 0, so -0.25 becomes 0.25, the same 06:00 on 1899-12-30.
    const double day = std::ceil(serial);
    return day + (day - serial);
}

double fromLinear(double linear)
{
    // The inverse of toLinear: -0.75 has day -1 and fraction 0.25 and becomes -1.25.
    const double day = std::floor(linear);
    const double fraction = linear - day;
    return day < 0 ? day - fraction : day + fraction;
}

// Seconds on the time line, rounded to the second as the classic date parts are.
qint64 linearSeconds(Date date)
{
    // Far outside the calendar (or NaN from a damaged file) the parts are meaningless; keep
    // the arithmetic defined instead of overflowing.
    const double serial = date.serial();
    // Written as a negated comparison because a comparison with NaN is false, so NaN leaves here
    // too. The result 0 then reads as midnight of 1899-12-30.
    if (!(std::fabs(serial) < 1e10))
        return 0;
    return qint64(std::llround(toLinear(serial) * 86400.0));
}

// One moment as calendar fields. All come from the same rounded second, so they agree with each
// other: half a second before midnight already shows the next day and 00:00:00.
struct Parts
{
    int year, month, day, hour, minute, second;
    qint64 dayNumber;   // days since 1899-12-30
};

Parts split(Date date)
{
    const qint64 seconds = linearSeconds(date);
    Parts p{};
    // Floored, not truncated, so that inDay stays in 0..86399 before day 0 as well.
    p.dayNumber = floorDiv(seconds, 86400);
    const qint64 inDay = floorMod(seconds, 86400);
    civilFromDays(p.dayNumber + kEpoch, p.year, p.month, p.day);
    p.hour = int(inDay / 3600);
    p.minute = int(inDay / 60 % 60);
    p.second = int(inDay % 60);
    return p;
}

Date checked(double serial)
{
    // The upper limit is the serial of 10000-01-01 and is excluded, so the whole of 9999-12-31
    // passes. The negated form rejects NaN as well.
    if (!(serial >= kMinDateSerial && serial < 2958466.0))
        throw makeError(InvalidProcedureCall);
    return Date(serial);
}

// The fraction runs forward from midnight, 0 to below 1, for negative day numbers too; fromLinear
// does the folding.
Date fromDayAndFraction(qint64 dayNumber, double fraction)
{
    return checked(fromLinear(double(dayNumber) + fraction));
}

// The rows must stay oldest first, since eraOf searches from the end. The first number is one less
// than the start year, so that year 1 of an era is the year it starts.
const Era kEras[] = {
    {QChar(u'M'), QStringLiteral("明治"), 1867, 1868, 1, 1},
    {QChar(u'T'), QStringLiteral("大正"), 1911, 1912, 7, 30},
    {QChar(u'S'), QStringLiteral("昭和"), 1925, 1926, 12, 25},
    {QChar(u'H'), QStringLiteral("平成"), 1988, 1989, 1, 8},
    {QChar(u'R'), QStringLiteral("令和"), 2018, 2019, 5, 1},
};

} // namespace

int daysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return kDays[month - 1];
}

bool isValidYmd(int year, int month, int day)
{
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1
           && day <= daysInMonth(year, month);
}

Date DateSerial(int year, int month, int day)
{
    // The window applies to the year as passed, before months carry: DateSerial(0, 0, 1) is
    // 1999-12-01.
    if (year >= 0 && year <= 29)
        year += 2000;
    else if (year >= 30 && year <= 99)
        year += 1900;
    // Months are counted from year 0 in 64 bits, so extreme arguments cannot overflow. Year 2025
    // with month 14 gives 24300 + 13 = 24313, which is year 2026, month 2.
    const qint64 monthIndex = qint64(year) * 12 + (qint64(month) - 1);
    const qint64 y = floorDiv(monthIndex, 12);
    const int m = int(floorMod(monthIndex, 12)) + 1;
    // Wider than the calendar on purpose of the day carry: year 10000, month 1, day 0 is still
    // 9999-12-31. The exact range is checked on the finished serial.
    if (y < 0 || y > 10000)
        throw makeError(InvalidProcedureCall);
    const qint64 dayNumber = daysFromCivil(y, m, 1) - kEpoch + (qint64(day) - 1);
    return fromDayAndFraction(dayNumber, 0);
}

Date TimeSerial(int hour, int minute, int second)
{
    const qint64 total = qint64(hour) * 3600 + qint64(minute) * 60 + second;
    return checked(fromLinear(double(total) / 86400.0));
}

int Year(Date date) { return split(date).year; }
int Month(Date date) { return split(date).month; }
int Day(Date date) { return split(date).day; }
int Hour(Date date) { return split(date).hour; }
int Minute(Date date) { return split(date).minute; }
int Second(Date date) { return split(date).second; }

int Weekday(Date date, int firstDayOfWeek)
{
    if (firstDayOfWeek < 0 || firstDayOfWeek > 7)
        throw makeError(InvalidProcedureCall);
    if (firstDayOfWeek == 0)
        firstDayOfWeek = 1;
    // 1899-12-30 was a Saturday (7 counted from Sunday).
    const int fromSunday = int(floorMod(split(date).dayNumber + 6, 7)) + 1;
    // The difference can be negative: a Sunday (1) with weeks from Monday (2) gives floorMod(-1,
    // 7) + 1 = 7.
    return int(floorMod(fromSunday - firstDayOfWeek, 7)) + 1;
}

Date DateValue(Date date)
{
    return Date(double(split(date).dayNumber));
}

Date TimeValue(Date date)
{
    // The clock fields run forward from midnight, so the result is never negative, even for a date
    // before day 0.
    const Parts p = split(date);
    return Date((p.hour * 3600 + p.minute * 60 + p.second) / 86400.0);
}

static QString lowerInterval(QStringView interval)
{
    return interval.toString().trimmed().toLower();
}

Date DateAdd(QStringView interval, double number, Date date)
{
    if (!std::isfinite(number) || !(date.serial() >= kMinDateSerial && date.serial() < 2958466.0))
        throw makeError(InvalidProcedureCall);
    const double whole = std::trunc(number);
    // The limit keeps the cast to qint64 and the multiplications by 12 and 7 in range.
    if (std::fabs(whole) > 1e9)
        throw makeError(InvalidProcedureCall);
    const qint64 n = qint64(whole);
    const QString unit = lowerInterval(interval);

    qint64 months = 0;
    if (unit == u"yyyy")
        months = n * 12;
    else if (unit == u"q")
        months = n * 3;
    else if (unit == u"m")
        months = n;
    // Date arithmetic works on the exact day and time, not on the parts rounded to the second,
    // so that a time just before midnight stays on its day.
    const double linear = toLinear(date.serial());
    const qint64 dayNumber = qint64(std::floor(linear));
    const double fraction = linear - std::floor(linear);
    // The unit is tested again because months is 0 when n is 0; without that, adding zero months
    // would reach the throw for unknown intervals.
    if (months != 0 || unit == u"yyyy" || unit == u"q" || unit == u"m") {
        int year = 0;
        int month = 0;
        int day = 0;
        civilFromDays(dayNumber + kEpoch, year, month, day);
        const qint64 monthIndex = qint64(year) * 12 + (month - 1) + months;
        const qint64 y = floorDiv(monthIndex, 12);
        const int m = int(floorMod(monthIndex, 12)) + 1;
        // Must come before y is narrowed to int for daysInMonth.
        if (y < 100 || y > 9999)
            throw makeError(InvalidProcedureCall);
        const int d = qMin(day, daysInMonth(int(y), m));
        return fromDayAndFraction(daysFromCivil(y, m, d) - kEpoch, fraction);
    }

    double days = 0;
    if (unit == u"d" || unit == u"y" || unit == u"w")
        days = double(n);
    else if (unit == u"ww")
        days = double(n) * 7;
    else if (unit == u"h")
        days = double(n) / 24.0;
    else if (unit == u"n")
        days = double(n) / 1440.0;
    else if (unit == u"s")
        days = double(n) / 86400.0;
    else
        throw makeError(InvalidProcedureCall);

    // The rounding in llround also removes the error of dividing by 24, 1440 or 86400, so n units
    // are again a whole number of seconds.
    if (unit == u"h" || unit == u"n" || unit == u"s") {
        // Through whole seconds so that repeated additions do not drift off the second.
        const qint64 seconds = linearSeconds(date) + qint64(std::llround(days * 86400.0));
        return checked(fromLinear(double(seconds) / 86400.0));
    }
    // Adding on the time line keeps the clock time across day 0: -1.25 plus one day is day 0 with
    // fraction 0.25. Adding 1 to the stored serial would give -0.25.
    return fromDayAndFraction(dayNumber + qint64(days), fraction);
}

qint64 DateDiff(QStringView interval, Date d1, Date d2, int firstDayOfWeek)
{
    const QString unit = lowerInterval(interval);
    const Parts a = split(d1);
    const Parts b = split(d2);
    if (unit == u"yyyy")
        return b.year - a.year;
    // Numbers the quarters continuously: 2023-12 is 8095 and 2024-01 is 8096, one apart.
    if (unit == u"q")
        return (qint64(b.year) * 4 + (b.month - 1) / 3) - (qint64(a.year) * 4 + (a.month - 1) / 3);
    if (unit == u"m")
        return (qint64(b.year) * 12 + b.month) - (qint64(a.year) * 12 + a.month);
    if (unit == u"d" || unit == u"y")
        return b.dayNumber - a.dayNumber;
    if (unit == u"w") {
        const qint64 days = b.dayNumber - a.dayNumber;
        return days / 7;   // whole weeks, toward zero
    }
    if (unit == u"ww") {
        if (firstDayOfWeek < 0 || firstDayOfWeek > 7)
            throw makeError(InvalidProcedureCall);
        if (firstDayOfWeek == 0)
            firstDayOfWeek = 1;
        // Day 0 (1899-12-30) is a Saturday; shift so that weeks start on the chosen day.
        const qint64 shift = 6 - (firstDayOfWeek - 1);
        // With Sunday as first day the shift is 6: Saturday, day 0, falls in week 0 and Sunday,
        // day 1, in week 1.
        return floorDiv(b.dayNumber + shift, 7) - floorDiv(a.dayNumber + shift, 7);
    }
    const qint64 s1 = linearSeconds(d1);
    const qint64 s2 = linearSeconds(d2);
    // Compares hour numbers, not elapsed time: 9:59 to 10:01 is 1. The floor keeps this right
    // before day 0.
    if (unit == u"h")
        return floorDiv(s2, 3600) - floorDiv(s1, 3600);
    if (unit == u"n")
        return floorDiv(s2, 60) - floorDiv(s1, 60);
    if (unit == u"s")
        return s2 - s1;
    throw makeError(InvalidProcedureCall);
}

Date Now()
{
    return fromQDateTime(QDateTime::currentDateTime());
}

double Timer()
{
    // Starts again at 0 at midnight, so a difference taken across midnight comes out negative.
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

Date Today()
{
    return fromQDate(QDate::currentDate());
}

QDate toQDate(Date date)
{
    const Parts p = split(date);
    return QDate(p.year, p.month, p.day);
}

Date fromQDate(const QDate &date)
{
    if (!date.isValid())
        return Date(0);
    return Date(double(daysFromCivil(date.year(), date.month(), date.day()) - kEpoch));
}

QDateTime toQDateTime(Date date)
{
    const Parts p = split(date);
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}

Date fromQDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return Date(0);
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    const qint64 day = daysFromCivil(d.year(), d.month(), d.day()) - kEpoch;
    // Milliseconds are dropped, not rounded, so Now() never runs ahead of the clock.
    const double fraction = (t.hour() * 3600 + t.minute() * 60 + t.second()) / 86400.0;
    return Date(fromLinear(double(day) + fraction));
}

const Era *eras(int *count)
{
    // The count may be null. The table is static, so the caller must not free it.
    if (count)
        *count = int(std::size(kEras));
    return kEras;
}

std::optional<Era> eraOf(Date date)
{
    const Parts p = split(date);
    // Year, month and day as one number, such as 19890108, order the same way the dates do.
    const int key = p.year * 10000 + p.month * 100 + p.day;
    // Newest first, so the first start not after the date decides: 19890107 misses 平成 and stops at
    // 昭和.
    for (int i = int(std::size(kEras)) - 1; i >= 0; --i) {
        const Era &e = kEras[i];
        if (key >= e.startYear * 10000 + e.startMonth * 100 + e.startDay)
            return e;
    }
    return std::nullopt;
}

std::optional<Era> eraByLetterOrName(QStringView text)
{
    for (const Era &e : kEras) {
        if (text.compare(QString(e.letter), Qt::CaseInsensitive) == 0 || text == e.name)
            return e;
    }
    return std::nullopt;
}

} // namespace vb
