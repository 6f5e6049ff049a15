/*
 * Runs the vb date functions over tables of calendar dates, serials and texts. A Date wraps a
 * double that counts days from 1899-12-30 with the time as its fraction, and many cases sit where
 * that is awkward: negative serials, month ends, the limits of the year range and times just
 * before midnight. Results are mostly read back through the part functions into a fixed text, so
 * one comparison covers both the calculation and the reading. A few expectations depend on the
 * current date.
 */
#include <date.h>
#include <vberror.h>

#include <QDate>
#include <QDateTime>

#include "printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace vb;

namespace {

// Builds the text from Year, Month and Day, so these are tested along with whatever made the date.
// The year is padded to four digits: year 100 reads 0100.
QString ymd(Date d)
{
    return QStringLiteral("%1-%2-%3").arg(Year(d), 4, 10, QChar(u'0')).arg(Month(d), 2, 10, QChar(u'0'))
        .arg(Day(d), 2, 10, QChar(u'0'));
}

QString ymdhms(Date d)
{
    return ymd(d) + QStringLiteral(" %1:%2:%3").arg(Hour(d), 2, 10, QChar(u'0')).arg(Minute(d), 2, 10, QChar(u'0'))
        .arg(Second(d), 2, 10, QChar(u'0'));
}

// Gives 0 when f returns and the error number when it throws a vb::Error; other exceptions pass on
// to gtest.
int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const vb::Error &e) {
        return e.number;
    }
    return 0;
}

} // namespace

TEST(Date, SerialsCountDaysFrom18991230)
{
    // 1900 is not a leap year: January 1 is 2, and 31 + 28 days later March 1 is 61. The last two
    // rows are the first and last dates allowed. Each row is checked in both directions.
    const struct { int y, m, d; double serial; } cases[] = {
        {1899, 12, 30, 0}, {1899, 12, 31, 1}, {1900, 1, 1, 2}, {1900, 3, 1, 61}, {1899, 12, 29, -1},
        {2019, 5, 1, 43586}, {2000, 2, 29, 36585}, {100, 1, 1, -657434}, {9999, 12, 31, 2958465},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DateSerial(c.y, c.m, c.d).serial(), c.serial) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(ymd(Date(c.serial)), QStringLiteral("%1-%2-%3").arg(c.y, 4, 10, QChar(u'0'))
                                            .arg(c.m, 2, 10, QChar(u'0')).arg(c.d, 2, 10, QChar(u'0')));
    }
}

TEST(Date, NegativeSerialsCountTheTimeAwayFromZero)
{
    // The whole part gives the day and the size of the fraction gives the time, so -1.25 is day -1
    // at 06:00, not six hours before day -1. It follows that -0.5 and 0.5 are the same moment.
    EXPECT_EQ(ymdhms(Date(-1.25)), "1899-12-29 06:00:00");
    EXPECT_EQ(ymdhms(Date(-0.5)), "1899-12-30 12:00:00");
    EXPECT_EQ(ymdhms(Date(-2.75)), "1899-12-28 18:00:00");
    EXPECT_EQ(ymdhms(Date(1.75)), "1899-12-31 18:00:00");
    // Adding an hour to 1899-12-29 06:00 moves the serial toward -1.29..., not toward -1.20.
    EXPECT_NEAR(DateAdd(u"h", 1, Date(-1.25)).serial(), -1.0 - 7.0 / 24.0, 1e-9);
    // Two days after 1899-12-29 06:00 is 1899-12-31 06:00, serial 1.25; adding 2 to the serial
    // directly would give 0.75.
    EXPECT_NEAR(DateAdd(u"d", 2, Date(-1.25)).serial(), 1.25, 1e-9);
}

TEST(Date, DateSerialCarriesOver)
{
    // The month is carried into the year first and the days are counted from there: month 14 of
    // 2019 is February 2020, whose 29 days leave day 31 on March 2. Month 0 is the December
    // before. Years 0 to 29 mean 2000 to 2029 and 30 to 99 mean 1930 to 1999, while 100 is taken
    // as written.
    const struct { int y, m, d; const char *expected; } cases[] = {
        {2019, 13, 1, "2020-01-01"}, {2019, 0, 1, "2018-12-01"}, {2019, -1, 15, "2018-11-15"},
        {2019, -12, 1, "2017-12-01"}, {2019, -11, 1, "2018-01-01"}, {2019, 3, 0, "2019-02-28"}, {2020, 3, 0, "2020-02-29"},
        {2019, 1, 32, "2019-02-01"}, {2019, 1, -1, "2018-12-30"}, {2019, 14, 31, "2020-03-02"},
        {2019, 2, 29, "2019-03-01"}, {19, 5, 1, "2019-05-01"}, {29, 1, 1, "2029-01-01"},
        {30, 1, 1, "1930-01-01"}, {99, 12, 31, "1999-12-31"}, {100, 1, 1, "0100-01-01"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ymd(DateSerial(c.y, c.m, c.d)), QString::fromUtf8(c.expected)) << c.y << "/" << c.m << "/" << c.d;
    EXPECT_EQ(errorOf([] { DateSerial(10000, 1, 1); }), InvalidProcedureCall);
    // The limit applies to the date after carrying: day 32 of the last month would fall in year
    // 10000.
    EXPECT_EQ(errorOf([] { DateSerial(9999, 12, 32); }), InvalidProcedureCall);
    EXPECT_EQ(errorOf([] { DateSerial(100, 1, 0); }), InvalidProcedureCall);
    EXPECT_EQ(errorOf([] { DateSerial(-5, 1, 1); }), InvalidProcedureCall);
}

TEST(Date, TimeSerialAndParts)
{
    // Hours, minutes and seconds carry as well: 90 minutes and 61 seconds make 01:31:01. One hour
    // before zero is 23:00 on the day before, which as a serial is about -1.958.
    EXPECT_EQ(ymdhms(TimeSerial(13, 5, 9)), "1899-12-30 13:05:09");
    EXPECT_EQ(ymdhms(TimeSerial(25, 0, 0)), "1899-12-31 01:00:00");
    EXPECT_EQ(ymdhms(TimeSerial(0, 90, 61)), "1899-12-30 01:31:01");
    EXPECT_EQ(ymdhms(TimeSerial(-1, 0, 0)), "1899-12-29 23:00:00");
    // Just below a whole second rounds up, across midnight if need be.
    EXPECT_EQ(ymdhms(Date(43586.0 + 86399.9999 / 86400.0)), "2019-05-02 00:00:00");
    // Days are numbered from 1 for Sunday unless the second argument names another first day,
    // where 2 is Monday.
    EXPECT_EQ(Weekday(DateSerial(2019, 5, 1)), 4);        // Wednesday
    EXPECT_EQ(Weekday(DateSerial(2019, 5, 1), 2), 3);     // counted from Monday
    EXPECT_EQ(Weekday(Date(0)), 7);                        // 1899-12-30 was a Saturday
    // Before the epoch the serial is negative, and so would be a plain remainder by 7; the result
    // must still lie in 1 to 7.
    EXPECT_EQ(Weekday(DateSerial(1800, 1, 5)), 1);        // a Sunday before the epoch
    EXPECT_EQ(DateValue(Date(43586.75)).serial(), 43586);
    EXPECT_NEAR(TimeValue(Date(43586.75)).serial(), 0.75, 1e-9);
}

TEST(Date, DateAddClampsToTheEndOfTheMonth)
{
    // The steps y, w and d all add days, ww adds weeks and q adds three months. The count is cut
    // toward zero, so 1.9 months is one month and -1.9 days is one day back. The case of the
    // interval letter does not matter.
    const struct { const char *interval; double n; int y, m, d; const char *expected; } cases[] = {
        {"m", 1, 2019, 1, 31, "2019-02-28"}, {"m", 1, 2020, 1, 31, "2020-02-29"}, {"m", -1, 2019, 3, 31, "2019-02-28"},
        {"m", 12, 2019, 1, 31, "2020-01-31"}, {"m", -13, 2019, 1, 15, "2017-12-15"}, {"yyyy", 1, 2020, 2, 29, "2021-02-28"},
        {"q", 1, 2019, 11, 30, "2020-02-29"}, {"d", 1, 2019, 12, 31, "2020-01-01"}, {"y", -1, 2019, 1, 1, "2018-12-31"},
        {"w", 3, 2019, 1, 1, "2019-01-04"}, {"ww", 2, 2019, 1, 1, "2019-01-15"}, {"M", 1.9, 2019, 1, 31, "2019-02-28"},
        {"d", -1.9, 2019, 1, 1, "2018-12-31"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ymd(DateAdd(QString::fromUtf8(c.interval), c.n, DateSerial(c.y, c.m, c.d))), QString::fromUtf8(c.expected))
            << c.interval << " " << c.n << " " << c.y << "-" << c.m << "-" << c.d;
    // The quarter day is 06:00. A month step keeps it, while 361 minutes back is one more than the
    // six hours since midnight and lands on the day before.
    const Date morning = Date(DateSerial(2019, 1, 31).serial() + 0.25);
    EXPECT_EQ(ymdhms(DateAdd(u"m", 1, morning)), "2019-02-28 06:00:00");
    EXPECT_EQ(ymdhms(DateAdd(u"h", 20, morning)), "2019-02-01 02:00:00");
    EXPECT_EQ(ymdhms(DateAdd(u"n", -361, morning)), "2019-01-30 23:59:00");
    EXPECT_EQ(ymdhms(DateAdd(u"s", 3661, morning)), "2019-01-31 07:01:01");
    // A time a hair before midnight stays on its own day.
    EXPECT_NEAR(DateAdd(u"d", 1, Date(43586.9999999)).serial(), 43587.9999999, 1e-9);
    // May has 31 days, so the month step adds 31 to the serial and leaves the fraction unrounded.
    EXPECT_NEAR(DateAdd(u"m", 1, Date(43586.9999999)).serial(), 43617.9999999, 1e-9);
    EXPECT_EQ(errorOf([] { DateAdd(u"x", 1, Date(0)); }), InvalidProcedureCall);
    EXPECT_EQ(errorOf([] { DateAdd(u"d", 1, Date(std::nan(""))); }), InvalidProcedureCall);
    EXPECT_EQ(errorOf([] { DateAdd(u"yyyy", 1, DateSerial(9999, 1, 1)); }), InvalidProcedureCall);
}

TEST(Date, DateDiffCountsBoundariesCrossed)
{
    // Months are counted from year and month alone, so January 31 to February 1 is 1 and January 1
    // to 31 is 0. The interval ww counts the Sundays reached, and w counts full spans of seven
    // days: 13 days give 1, or -1 backwards.
    const struct { const char *interval; int y1, m1, d1, y2, m2, d2; qint64 expected; } cases[] = {
        {"m", 2019, 1, 31, 2019, 2, 1, 1},   {"m", 2019, 1, 1, 2019, 1, 31, 0},  {"m", 2019, 3, 15, 2018, 12, 31, -3},
        {"m", 2018, 4, 1, 2019, 3, 31, 11},  {"yyyy", 2018, 12, 31, 2019, 1, 1, 1}, {"yyyy", 2019, 1, 1, 2019, 12, 31, 0},
        {"d", 2019, 1, 1, 2020, 1, 1, 365},  {"d", 2020, 3, 1, 2020, 2, 28, -2}, {"q", 2019, 3, 31, 2019, 4, 1, 1},
        {"ww", 2019, 5, 4, 2019, 5, 5, 1},   {"ww", 2019, 5, 5, 2019, 5, 11, 0}, {"w", 2019, 5, 1, 2019, 5, 14, 1},
        {"w", 2019, 5, 14, 2019, 5, 1, -1},  {"y", 2019, 1, 1, 2019, 1, 3, 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateDiff(QString::fromUtf8(c.interval), DateSerial(c.y1, c.m1, c.d1), DateSerial(c.y2, c.m2, c.d2)), c.expected)
            << c.interval << " " << c.y1 << "-" << c.m1 << "-" << c.d1 << " -> " << c.y2 << "-" << c.m2 << "-" << c.d2;
    // Midnights and hour boundaries, not elapsed time.
    EXPECT_EQ(DateDiff(u"d", Date(43586.99), Date(43587.01)), 1);
    EXPECT_EQ(DateDiff(u"h", Date(43586 + 10.99 / 24), Date(43586 + 11.01 / 24)), 1);
    EXPECT_EQ(DateDiff(u"n", Date(0), Date(1)), 1440);
    // The second serial is smaller but later, since both lie on day -1, at 06:00 and 12:00; the
    // difference is therefore positive.
    EXPECT_EQ(DateDiff(u"s", Date(-1.25), Date(-1.5)), 6 * 3600);
    EXPECT_EQ(errorOf([] { DateDiff(u"z", Date(0), Date(1)); }), InvalidProcedureCall);
}

TEST(Date, QtRoundTripAndValidity)
{
    EXPECT_EQ(toQDate(DateSerial(2019, 5, 1)), QDate(2019, 5, 1));
    EXPECT_EQ(fromQDate(QDate(1899, 12, 29)).serial(), -1);
    // An invalid QDate becomes serial 0, which cannot be told from a real 1899-12-30.
    EXPECT_EQ(fromQDate(QDate()).serial(), 0);
    const QDateTime dt(QDate(1899, 12, 29), QTime(6, 0));
    EXPECT_EQ(fromQDateTime(dt).serial(), -1.25);
    EXPECT_EQ(toQDateTime(Date(-1.25)), dt);
    EXPECT_EQ(Today().serial(), fromQDate(QDate::currentDate()).serial());
    EXPECT_TRUE(isValidYmd(2020, 2, 29));
    EXPECT_FALSE(isValidYmd(2019, 2, 29));
    EXPECT_FALSE(isValidYmd(1900, 2, 29));
    // Two-digit years are not expanded here as DateSerial does, so 99 lies below the first valid
    // year, 100.
    EXPECT_FALSE(isValidYmd(99, 1, 1));
    EXPECT_FALSE(isValidYmd(2019, 13, 1));
}

TEST(Date, ErasIncludeReiwa)
{
    // The day of a change already belongs to the new era. The base year is the one before year 1,
    // so for 2019 as year 1 it is 2018.
    const struct { int y, m, d; const char *name; int eraYear; } cases[] = {
        {2019, 5, 1, "令和", 1}, {2019, 4, 30, "平成", 31}, {1989, 1, 8, "平成", 1}, {1989, 1, 7, "昭和", 64},
        {1926, 12, 25, "昭和", 1}, {1912, 7, 30, "大正", 1}, {1912, 7, 29, "明治", 45}, {2026, 12, 14, "令和", 8},
    };
    for (const auto &c : cases) {
        const std::optional<Era> era = eraOf(DateSerial(c.y, c.m, c.d));
        ASSERT_TRUE(era.has_value()) << c.y;
        EXPECT_EQ(era->name, QString::fromUtf8(c.name)) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(c.y - era->baseYear, c.eraYear) << c.y << "-" << c.m << "-" << c.d;
    }
    EXPECT_FALSE(eraOf(DateSerial(1867, 12, 31)).has_value());
    EXPECT_EQ(eraByLetterOrName(u"r")->name, QStringLiteral("令和"));
    EXPECT_EQ(eraByLetterOrName(u"平成")->letter, QChar(u'H'));
    EXPECT_FALSE(eraByLetterOrName(u"X").has_value());
}

TEST(Date, RecognisesDateTexts)
{
    // A four-digit year may stand first or last, and with it last the month comes first. An era
    // year is added to the base year: S55 is 1925 + 55 = 1980, and 元年 is year 1. A missing day
    // becomes 1, and a time alone falls on 1899-12-30. Digits without separators are no date.
    const struct { const char *text; const char *expected; } cases[] = {   // "" = no date
        {"2006/4/1", "2006-04-01 00:00:00"},  {"2006-04-01", "2006-04-01 00:00:00"}, {"06/4/1", "2006-04-01 00:00:00"},
        {"99/12/31", "1999-12-31 00:00:00"},  {"2006/04/01 9:05", "2006-04-01 09:05:00"},
        {"2006/4/1 13:05:30", "2006-04-01 13:05:30"}, {"04/01/2006", "2006-04-01 00:00:00"},
        {"2006年4月1日", "2006-04-01 00:00:00"}, {"H18/4/1", "2006-04-01 00:00:00"}, {"h18.04.01", "2006-04-01 00:00:00"},
        {"平成18年4月1日", "2006-04-01 00:00:00"}, {"R1/5/1", "2019-05-01 00:00:00"}, {"令和元年5月1日", "2019-05-01 00:00:00"},
        {"S55/3/12", "1980-03-12 00:00:00"}, {"9:30", "1899-12-30 09:30:00"}, {"2006/4", "2006-04-01 00:00:00"},
        {"2019/2/29", ""}, {"2006/13/1", ""}, {"abc", ""}, {"", ""}, {"H18a", ""}, {"25:00", ""}, {"180401", ""},
    };
    for (const auto &c : cases) {
        const std::optional<Date> d = parseDateText(QString::fromUtf8(c.text));
        // No date turns into an empty text, which matches the rows that expect nothing.
        EXPECT_EQ(d ? ymdhms(*d) : QString(), QString::fromUtf8(c.expected)) << c.text;
    }
    // A month and day without a year take the current year.
    const std::optional<Date> thisYear = parseDateText(u"4/1");
    ASSERT_TRUE(thisYear.has_value());
    EXPECT_EQ(toQDate(*thisYear), QDate(QDate::currentDate().year(), 4, 1));
}
