/*
 * Checks how the length of a fiscal period is judged and how the statements of a short period are
 * filled up from the period before it. Dates and amounts are planted in the override's data;
 * KansanStatements reads them there and leaves its results in gtKansanStatements(), one entry per
 * period with index 0 the latest. Those results outlive the override, so KansanReset empties them.
 */
#include <mdlKansan.h>

#include <reviewdata.h>

#include <conversion.h>

#include <gtest/gtest.h>

using namespace fintrans;
using vb::Variant;

namespace {

void setPeriod(ReviewDataSet &d, int period, const char *start, const char *end)
{
    d.gtFiscalPeriods.StartDate[period] = QString::fromUtf8(start);
    d.gtFiscalPeriods.EndDate[period] = QString::fromUtf8(end);
}

vb::Decimal dec(const char *text)
{
    return *vb::Decimal::parse(QString::fromLatin1(text));
}

// Clears the converted statements when the test's scope ends, also if the test leaves early.
struct KansanReset
{
    ~KansanReset() { gtKansanStatements() = {}; }
};

} // namespace

TEST(PeriodLength, FullYearsAndShortPeriods)
{
    // The day count is the plain difference of the dates, so a whole year gives 364. A period can
    // be neither full nor short: ending one day early still makes twelve months. An unreadable
    // date gives 0 days but counts as short, while a missing one does not.
    const struct { const char *start, *end; int days; bool fullYear, shortPeriod; } kCases[] = {
        {"2021/4/1", "2022/3/31", 364, true, false},
        {"2021/4/1", "2022/3/30", 363, false, false},   // eleven months and 30 days: twelve by months
        {"2021/4/1", "2021/9/30", 182, false, true},
        {"2021/4/16", "2022/3/15", 333, false, true},
        {"R3/4/1", "R4/3/31", 364, true, false},
        {"2022/3/31", "2021/4/1", -364, false, true},
        {"2021/4/1", "", 0, false, false},
        {"", "2022/3/31", 0, false, false},
        {"abc", "2022/3/31", 0, false, true},
    };
    for (const auto &c : kCases) {
        ReviewDataOverride o;
        o.data().gbytCurrentPeriod = 3;
        setPeriod(o.data(), 3, c.start, c.end);
        EXPECT_EQ(DaysBetween(QString::fromUtf8(c.start), QString::fromUtf8(c.end)), c.days) << c.start << c.end;
        EXPECT_EQ(IsFullYear(3), c.fullYear) << c.start << " " << c.end;
        EXPECT_EQ(IsShortCurrentPeriod(), c.shortPeriod) << c.start << " " << c.end;
    }
    // The end day belongs to the period, so the 16th to the 15th is a whole number of months.
    EXPECT_EQ(MonthSpan(QStringLiteral("2021/4/1"), QStringLiteral("2021/9/30")), 6);
    EXPECT_EQ(MonthSpan(QStringLiteral("2021/4/16"), QStringLiteral("2021/9/15")), 5);
}

TEST(KansanMonthsTest, EarlierPeriodGetsTheRestOfTheYear)
{
    ReviewDataOverride o;
    ReviewDataSet &d = o.data();
    setPeriod(d, 0, "2021/10/1", "2022/3/31");   // 6 months, current
    setPeriod(d, 1, "2021/4/1", "2021/9/30");    // together with period 0 a year
    setPeriod(d, 2, "2020/4/1", "2021/3/31");
    setPeriod(d, 3, "2019/1/1", "2020/3/31");    // longer than a year: 12
    EXPECT_EQ(KansanMonths(0), 6);
    EXPECT_EQ(KansanMonths(1), 6);
    EXPECT_EQ(KansanMonths(2), 12);
    EXPECT_EQ(KansanMonths(3), 12);
    EXPECT_EQ(KansanMonths(4), 12);   // no dates
}

TEST(KansanConversion, ShortPeriodIsFilledFromTheYearBeforeAndLongOneStays)
{
    ReviewDataOverride o;
    KansanReset reset;
    ReviewDataSet &d = o.data();
    setPeriod(d, 0, "2021/11/1", "2022/3/31");   // 5 months
    setPeriod(d, 1, "2020/11/1", "2021/10/31");  // a year
    // Its 1500 must not be scaled down to twelve months, nor flow into period 1, which is a full
    // year already.
    setPeriod(d, 2, "2019/8/1", "2020/10/31");   // 15 months: counts as a year
    d.gtHojinZaimu[0].PL[0] = 500.0;
    d.gtHojinZaimu[1].PL[0] = 1000.0;
    d.gtHojinZaimu[2].PL[0] = 1500.0;
    d.gtHojinZaimu[0].PL[70] = 5.0;
    d.gtHojinZaimu[1].PL[70] = 99.0;
    d.gtKojinZaimu[1].PL[3] = 12.0;
    d.gtHojinZaimu[1].Cost[35] = 24.0;           // spare cost lines only count when scaled
    d.gtBunsekiApplication[0].Depreciation = {QStringLiteral("60"), QString()};
    d.gtBunsekiApplication[1].Depreciation = {QStringLiteral("120"), QStringLiteral("abc")};

    KansanStatements();
    const KansanStatement &first = gtKansanStatements()[0];
    // 500 + 1000 / 12 x 7, to 0.1 yen.
    EXPECT_EQ(first.HojinPL[0].toDecimal(), dec("1083.3333"));
    EXPECT_DOUBLE_EQ(vb::CDbl(first.HojinPL[70]), 5);   // taken from the period itself
    // Period 0 has no amount of its own here, so only the share remains: 12 / 12 x 7 = 7. The cost
    // line gives 24 / 12 x 7 = 14 and depreciation 60 + 120 / 12 x 7 = 130.
    EXPECT_EQ(first.KojinPL[3].toDecimal(), dec("7"));
    EXPECT_EQ(first.Cost[35].toDecimal(), dec("14"));
    EXPECT_EQ(first.Depreciation[0].toDecimal(), dec("130"));
    // The share taken from the year before is kept unrounded; only the sum above is rounded to
    // four places.
    EXPECT_EQ(first.LastHojinPL[0].toDecimal(), dec("1000") / dec("12") * dec("7"));

    const KansanStatement &second = gtKansanStatements()[1];
    EXPECT_EQ(second.HojinPL[0].toDecimal(), dec("1000"));
    // A full year needs no scaling, so the 24 stored in this spare line does not show up.
    EXPECT_EQ(second.Cost[35].toDecimal(), dec("0"));
    EXPECT_EQ(second.LastDepreciation[0], Variant(QStringLiteral("120")));   // added in full: the text
    EXPECT_EQ(second.Depreciation[1], Variant(QString()));                   // 0 from a text that is no number
    EXPECT_EQ(gtKansanStatements()[2].HojinPL[0].toDecimal(), dec("1500"));
}

TEST(KansanNames, ListsChangedNamesOfShortPeriods)
{
    ReviewDataOverride o;
    ReviewDataSet &d = o.data();
    setPeriod(d, 0, "2021/10/1", "2022/3/31");
    d.gtBunsekiApplication[0].CompanyKind = 1;
    // Period 1 supplies the old name, on the left of the arrow, and period 0 the new one.
    d.gtHojinZaimu[1].PLName[2] = QStringLiteral("Sales ");
    d.gtHojinZaimu[0].PLName[2] = QStringLiteral("sales");      // same without case and blanks
    d.gtHojinZaimu[1].CostName[4] = QStringLiteral("経費");
    d.gtHojinZaimu[0].CostName[4] = QStringLiteral("諸経費");
    EXPECT_EQ(KansanNameChanges(), QStringLiteral("・完成工事原価報告書\r\n経費  ⇒  諸経費\r\n"));
    // The names still differ, but with a full year nothing is converted and the list is empty.
    setPeriod(d, 0, "2021/4/1", "2022/3/31");
    EXPECT_EQ(KansanNameChanges(), QString());
}
