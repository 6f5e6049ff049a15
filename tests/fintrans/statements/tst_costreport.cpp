/*
 * Pins down the cost report lookup GetGenkaItem, the equity change totals and the amount unit
 * scaling with worked numbers. A test first creates a ReviewDataOverride, plants figures in its
 * data and then calls functions that are told only a line, period or amount and find the rest in
 * that data. Switches in gtKsOptions and the converted statements are put back by the tests that
 * change them, so that later tests start clean.
 */
#include <mdlDtFunctionCust.h>
#include <mdlKansan.h>
#include <mdlGetRegPalamKs.h>

#include <reviewdata.h>

#include <conversion.h>

#include <gtest/gtest.h>


using namespace fintrans;
using vb::Variant;

namespace {

// The parse result is dereferenced unchecked, so the text has to be a valid decimal number.
vb::Decimal dec(const char *text)
{
    return *vb::Decimal::parse(QString::fromLatin1(text));
}

// An empty Variant reads as 0 here, so a test that must tell an empty line from a zero asks
// isEmpty() itself.
double value(const Variant &v)
{
    return v.isEmpty() ? 0 : vb::CDbl(v);
}

// Writes only the lines listed, so a second call can add to what setElements stored.
void setCost(ReviewDataSet &d, int period, std::initializer_list<std::pair<int, Variant>> lines)
{
    for (const auto &[line, amount] : lines)
        d.gtHojinZaimu[period].Cost[line] = amount;
}

// The elements of the worked example: 100, 200, 50, 300, 400, 80, 1000.
void setElements(ReviewDataSet &d, int period)
{
    setCost(d, period, {{0, 100.0}, {1, 200.0}, {2, 50.0}, {3, 300.0}, {4, 400.0}, {5, 80.0}, {6, 1000.0}});
}

} // namespace

TEST(GenkaItem, SpreadsWorkInProgressChangeOverElements)
{
    const struct { double opening, closing; double expected[7]; } kCases[] = {
        {150, 50, {110, 220, 55, 330, 440, 88, 1100}},   // the change goes into every element
        {50, 150, {90, 180, 45, 270, 360, 72, 900}},     // negative change reduces them
        {80, 80, {100, 200, 50, 300, 400, 80, 1000}},    // no change: as stored
    };
    for (const auto &c : kCases) {
        ReviewDataOverride o;
        setElements(o.data(), 1);
        setCost(o.data(), 1, {{28, c.opening}, {29, c.closing}, {30, qint16(1)}});
        for (int line = 0; line <= 6; ++line)
            EXPECT_DOUBLE_EQ(value(GetGenkaItem(line, false, 1)), c.expected[line]) << c.opening << " line " << line;
        EXPECT_DOUBLE_EQ(value(GetGenkaItem(28, false, 1)), c.opening);
        EXPECT_DOUBLE_EQ(value(GetGenkaItem(29, false, 1)), c.closing);
        EXPECT_DOUBLE_EQ(value(GetGenkaItem(30, false, 1)), 1);
    }
}

TEST(GenkaItem, SwitchOffReturnsStoredLines)
{
    ReviewDataOverride o;
    setElements(o.data(), 0);
    setCost(o.data(), 0, {{28, 150.0}, {29, 50.0}, {30, qint16(0)}, {12, 7.0}});
    EXPECT_DOUBLE_EQ(value(GetGenkaItem(0, false, 0)), 100);
    EXPECT_DOUBLE_EQ(value(GetGenkaItem(4, false, 0)), 400);
    EXPECT_DOUBLE_EQ(value(GetGenkaItem(6, false, 0)), 1000);
    EXPECT_DOUBLE_EQ(value(GetGenkaItem(12, false, 0)), 7);
    // An unused line, period 5 and a negative line give an empty Variant and not 0, which value()
    // would hide.
    EXPECT_TRUE(GetGenkaItem(41, false, 0).isEmpty());
    EXPECT_TRUE(GetGenkaItem(0, false, 5).isEmpty());
    EXPECT_TRUE(GetGenkaItem(-1, false, 0).isEmpty());
}

TEST(GenkaItem, RemainderGoesToFirstLargestAndPartsAddUpExactly)
{
    ReviewDataOverride o;
    // Thirds: the rounded parts leave the remainder on material, the first of three equal ones.
    setCost(o.data(), 0, {{0, dec("1")}, {1, dec("1")}, {3, dec("1")}, {4, dec("0")}, {6, dec("3")},
                          {28, dec("1")}, {29, dec("0")}, {30, qint16(1)}});
    const Variant material = GetGenkaItem(0, false, 0);
    const Variant labour = GetGenkaItem(1, false, 0);
    // The change of 1 is split over three lines at 0.3333 each; material takes what is left, 1 - 2
    // x 0.3333 = 0.3334.
    EXPECT_EQ(material.toDecimal(), dec("1.3334"));
    EXPECT_EQ(labour.toDecimal(), dec("1") + dec("1") / dec("3"));   // unrounded
    EXPECT_EQ(GetGenkaItem(6, false, 0).toDecimal(), dec("4"));
    // Only material is rounded by the lookup, so the other two are rounded here: 1.3334 + 1.3333 +
    // 1.3333 = 4.
    EXPECT_EQ(material.toDecimal() + labour.toDecimal().round(4) + GetGenkaItem(3, false, 0).toDecimal().round(4),
              dec("4"));
}

TEST(GenkaItem, WithoutCompletedCostMaterialTakesTheWholeChange)
{
    ReviewDataOverride o;
    setCost(o.data(), 0, {{0, 100.0}, {1, 200.0}, {28, 30.0}, {29, 10.0}, {30, qint16(1)}});
    EXPECT_DOUBLE_EQ(value(GetGenkaItem(0, false, 0)), 20);
    EXPECT_DOUBLE_EQ(value(GetGenkaItem(6, false, 0)), 20);
    for (int line = 1; line <= 5; ++line)
        EXPECT_DOUBLE_EQ(value(GetGenkaItem(line, false, 0)), 0) << line;
}

TEST(GenkaItem, ExpenseDetailLinesTakeTheExpenseShare)
{
    ReviewDataOverride o;
    ReviewDataSet &d = o.data();
    setElements(d, 0);
    setCost(d, 0, {{28, 150.0}, {29, 50.0}, {30, qint16(1)}, {7, 100.0}, {8, 200.0}, {9, 50.0}, {10, 100.0},
                   {27, 400.0}});
    // E = 440 - 400 = 40, spread over 400 of details.
    EXPECT_DOUBLE_EQ(value(GetGenkaItem(7, false, 0)), 110);
    EXPECT_DOUBLE_EQ(value(GetGenkaItem(8, false, 0)), 220);   // largest: the remainder
    EXPECT_DOUBLE_EQ(value(GetGenkaItem(9, false, 0)), 55);    // scaled, never the remainder
    EXPECT_DOUBLE_EQ(value(GetGenkaItem(10, false, 0)), 110);
    EXPECT_DOUBLE_EQ(value(GetGenkaItem(27, false, 0)), 440);

    d.gtHojinZaimu[0].Cost[27] = Variant();
    EXPECT_DOUBLE_EQ(value(GetGenkaItem(7, false, 0)), 100);
    EXPECT_DOUBLE_EQ(value(GetGenkaItem(27, false, 0)), 40);
}

TEST(GenkaItem, ConvertedShareOnlyUnderTheSwitchForShortPeriods)
{
    ReviewDataOverride o;
    ReviewDataSet &d = o.data();
    d.gtFiscalPeriods.StartDate[0] = QStringLiteral("2021/11/1");
    d.gtFiscalPeriods.EndDate[0] = QStringLiteral("2022/3/31");
    d.gtFiscalPeriods.StartDate[1] = QStringLiteral("2020/11/1");
    d.gtFiscalPeriods.EndDate[1] = QStringLiteral("2021/10/31");
    setCost(d, 0, {{0, 500.0}});
    setCost(d, 1, {{0, 1200.0}});
    // Has to run after the dates and costs are set, since it computes the converted shares from
    // them.
    KansanStatements();
    struct Restore
    {
        ~Restore()
        {
            gtKsOptions.ConvertedStatementsSwitch = false;
            gtKansanStatements() = {};
        }
    } restore;
    EXPECT_DOUBLE_EQ(value(GetGenkaItem(0, true, 0)), 500);
    gtKsOptions.ConvertedStatementsSwitch = true;
    EXPECT_DOUBLE_EQ(value(GetGenkaItem(0, true, 0)), 500 + 700);   // 1200 / 12 x 7 of the year before
    // The switch alone adds nothing; the second argument must be true as well.
    EXPECT_DOUBLE_EQ(value(GetGenkaItem(0, false, 0)), 500);
}

TEST(HendoTotals, CarriesNetIncomeOfCurrentPeriodOnly)
{
    ReviewDataOverride o;
    ReviewDataSet &d = o.data();
    d.gbytCurrentPeriod = 2;
    d.gtHojinZaimu[2].PL[67] = 123.0;
    d.gtHojinZaimu[0].PL[67] = 9.0;
    // Period 0 is not the current one, so this 1.0 must survive and not become the 9.0 of its own
    // income statement.
    d.gtEquityChanges[0].Amount(4, 8) = 1.0;
    CalcHendoTotals();
    EXPECT_EQ(d.gtEquityChanges[2].Amount(4, 8), Variant(123.0));
    EXPECT_EQ(d.gtEquityChanges[0].Amount(4, 8), Variant(1.0));
    EXPECT_TRUE(d.gtEquityChanges[2].Amount(4, 9).isEmpty());   // totals switch off

    // An emptied net income has to clear the cell; otherwise the 123 of the first run would
    // remain.
    d.gtHojinZaimu[2].PL[67] = Variant();
    CalcHendoTotals();
    EXPECT_TRUE(d.gtEquityChanges[2].Amount(4, 8).isEmpty());
}

TEST(HendoTotals, RecomputesSubtotalsUnderTheSwitch)
{
    ReviewDataOverride o;
    ReviewDataSet &d = o.data();
    auto &a = d.gtEquityChanges[0].Amount;
    d.gtHojinZaimu[0].PL[67] = 100.0;
    a(4, 5) = 1.0;
    a(0, 9) = 1000.0;
    a(48, 8) = 50.0;   // no retained-earnings entry in row 48
    a(48, 9) = 7.0;
    gtKsOptions.HendoTotalsSwitch = true;
    CalcHendoTotals();
    gtKsOptions.HendoTotalsSwitch = false;
    // Row 4 adds column 5 and the carried net income, 1 + 100, and the sum runs on into columns 12
    // and 20.
    EXPECT_DOUBLE_EQ(value(a(4, 9)), 101);
    EXPECT_DOUBLE_EQ(value(a(4, 12)), 101);
    EXPECT_DOUBLE_EQ(value(a(4, 20)), 101);
    // The 50 in row 48 is left out of column 8, while column 9 does count that row: 101 + 7 = 108,
    // and with the opening 1000 it makes 1108.
    EXPECT_DOUBLE_EQ(value(a(49, 8)), 100);
    EXPECT_DOUBLE_EQ(value(a(49, 9)), 108);
    EXPECT_DOUBLE_EQ(value(a(50, 9)), 1108);
}

TEST(AmountUnits, ByMode)
{
    // In mode 2 ScaleAmountDownFix only cuts the fraction, 1234.5 to 1234, although
    // ScaleAmountDown divides by 1000. The kind flag makes a difference in mode 1 alone.
    const struct { int mode; double down, downFix, up, upKindSet, upKindClear; } kCases[] = {
        {0, 1234.5, 1234, 1234, 1234, 1234},
        {1, 1.2345, 1, 1234500, 1234500, 1234},
        {2, 1.2345, 1234, 1234500, 1234500, 1234500},
    };
    for (const auto &c : kCases) {
        ReviewDataOverride o;
        o.data().gbytZaimuUnitMode = quint8(c.mode);
        const Variant v(1234.5);
        EXPECT_DOUBLE_EQ(value(ScaleAmountDown(v)), c.down) << c.mode;
        EXPECT_DOUBLE_EQ(value(ScaleAmountDownFix(v)), c.downFix) << c.mode;
        EXPECT_DOUBLE_EQ(value(ScaleAmountUp(v)), c.up) << c.mode;
        EXPECT_DOUBLE_EQ(value(ScaleAmountUpByKind(v, true)), c.upKindSet) << c.mode;
        EXPECT_DOUBLE_EQ(value(ScaleAmountUpByKind(v, false)), c.upKindClear) << c.mode;
        EXPECT_EQ(ScaleAmountUp(Variant("abc")), Variant(qint16(0)));
    }
    ReviewDataOverride o;
    // In mode 3 a number gives an empty result, while text that is no number still gives 0.
    o.data().gbytZaimuUnitMode = 3;
    EXPECT_TRUE(ScaleAmountDown(Variant(5.0)).isEmpty());
    EXPECT_EQ(ScaleAmountDown(Variant("x")), Variant(qint16(0)));
}
