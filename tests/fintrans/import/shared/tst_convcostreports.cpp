// Tax exclusion, the cost reports and the tax-excluded profit and loss of a converted SS year.

#include <reviewdata.h>
#include <sspostcalc.h>

#include <decimal.h>
#include <variant.h>

#include <gtest/gtest.h>

using namespace fintrans;
using namespace fintrans::mdlConvertSSToZaimu;

namespace {

// Goes through Decimal so that an expected amount can be written as plain text, whichever type the
// variant holds.
QString text(const vb::Variant &value)
{
    return value.toDecimal().toString();
}

// Mode -1 has tax taken out of taxed amounts, mode 0 leaves them as entered. The rate is in
// percent. Rounding 0 goes to the nearest yen, 1 cuts and 2 rounds up, so 1,050 at 10 %
// (954.54...) gives 955, 954 or 955.
void setTax(ReviewDataSet &d, qint16 mode, float rate, quint8 rounding)
{
    d.gtTaxSetting.InputMode = mode;
    d.gtTaxSetting.Rate = rate;
    d.gtTaxSetting.Rounding = rounding;
}

} // namespace

// Each expected value is the amount divided by (100 + rate) / 100 and then rounded: 110 at 8 % is
// 101.85, hence 102, 101 and 102 for the three ways.
TEST(SsTaxExclusion, RatesAndRoundingWays)
{
    // Amounts 105, 110, 1050, 1051, 1100 without tax, by rounding way 0 / 1 / 2.
    const struct
    {
        float rate;
        quint8 way;
        // Same order as amounts below; the two arrays are matched by index and must change
        // together.
        double expected[5];
    } cases[] = {
        {5, 0, {100, 105, 1000, 1001, 1048}},  {5, 1, {100, 104, 1000, 1000, 1047}},
        {5, 2, {100, 105, 1000, 1001, 1048}},  {8, 0, {97, 102, 972, 973, 1019}},
        {8, 1, {97, 101, 972, 973, 1018}},     {8, 2, {98, 102, 973, 974, 1019}},
        {10, 0, {95, 100, 955, 955, 1000}},    {10, 1, {95, 100, 954, 955, 1000}},
        {10, 2, {96, 100, 955, 956, 1000}},    {10, 7, {95, 100, 955, 955, 1000}},   // unknown way: as 0
    };
    // 105 and 1,050 divide evenly at 5 %, 110 and 1,100 at 10 %, where all ways must agree; the
    // other pairs leave a fraction that tells the ways apart.
    const double amounts[5] = {105, 110, 1050, 1051, 1100};
    for (const auto &c : cases) {
        // ExcludeTax takes no rate or rounding way, it reads them from the shared data. The
        // override therefore has to stay in scope for all calls of the case.
        ReviewDataOverride data;
        setTax(data.data(), -1, c.rate, c.way);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(ExcludeTax(vb::Variant(amounts[i]), true), c.expected[i])
                << amounts[i] << " at " << c.rate << "% way " << int(c.way);
            // The same from an amount text, as the breakdown tables hold it.
            EXPECT_EQ(ExcludeTax(vb::Variant(QString::number(amounts[i])), true), c.expected[i]);
        }
    }
}

TEST(SsTaxExclusion, RoundingAndPassThrough)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    setTax(d, -1, 10, 2);
    EXPECT_EQ(RoundTaxAmount(100.005), 101);   // a true ceiling, not + 0.99
    // Rounding up means away from zero, so a negative amount mirrors its positive twin.
    EXPECT_EQ(RoundTaxAmount(-100.005), -101);
    EXPECT_EQ(RoundTaxAmount(100.0), 100);
    d.gtTaxSetting.Rounding = 0;
    // The nearest yen, with a half going away from zero: -100.5 becomes -101, while 100.49 falls
    // back to 100.
    EXPECT_EQ(RoundTaxAmount(-100.5), -101);
    EXPECT_EQ(RoundTaxAmount(100.49), 100);
    d.gtTaxSetting.Rounding = 1;
    // Cutting goes toward zero, so -100.99 becomes -100 and not -101.
    EXPECT_EQ(RoundTaxAmount(-100.99), -100);

    // With false as second argument the amount is neither divided nor rounded; even the half yen
    // stays.
    EXPECT_EQ(ExcludeTax(vb::Variant(QStringLiteral("1100.5")), false), 1100.5);
    // Text that is no number counts as 0, and so does an empty variant.
    EXPECT_EQ(ExcludeTax(vb::Variant(QStringLiteral("abc")), true), 0);
    EXPECT_EQ(ExcludeTax(vb::Variant(), true), 0);
    // The third argument subtracts. Unreadable text starts from 0, so 0 - 500 gives -500.
    EXPECT_EQ(AddToAmountText(QStringLiteral("x"), 500, true), QStringLiteral("-500"));
    EXPECT_EQ(AddToAmountText(QStringLiteral("1200"), 34.5, false), QStringLiteral("1234.5"));
}

TEST(SsCostReport, TaxMarksSplitCostOfSalesInEveryMode)
{
    // Opening stock 300 untaxed, purchases 1,050 taxed, closing stock 100 taxed (a deduction).
    const struct
    {
        qint16 mode;
        const char *material;   // 材料費 line of the report
    } cases[] = {{0, "1250"}, {-1, "1205"}};
    // Mode 0 adds the amounts as entered, 300 + 1,050 - 100 = 1,250. Mode -1 takes the tax out of
    // each marked entry first: 300 + 1,000 - 95 = 1,205, where 100 / 1.05 = 95.24 is rounded to
    // 95.
    for (const auto &c : cases) {
        ReviewDataOverride data;
        ReviewDataSet &d = data.data();
        setTax(d, c.mode, 5, 0);
        CostReportDetails &cost = d.gtCostReportDetails;
        // No mark is set for this entry, which keeps it whole in both modes and sends it to the
        // untaxed side of the breakdown.
        cost.MaterialAmount[0] = vb::Variant(QStringLiteral("300"));
        cost.MaterialAmount[1] = vb::Variant(QStringLiteral("1050"));
        cost.MaterialMark[1] = 1;
        cost.MaterialAmount[3] = vb::Variant(QStringLiteral("100"));
        cost.MaterialMark[3] = 1;
        CalcCostReport(c.mode);
        const auto &lines = d.gtCostReportSections.Lines;
        EXPECT_EQ(text(lines[0]), QString::fromLatin1(c.material)) << c.mode;
        EXPECT_EQ(text(lines[6]), QString::fromLatin1(c.material));
        EXPECT_EQ(text(d.gtCostReportSections.Material[1]), c.mode ? QStringLiteral("1000") : QStringLiteral("1050"));
        // TX and NT take the amounts before exclusion.
        EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 0), QStringLiteral("950"));
        EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 1), QStringLiteral("300"));
        // The profit and loss line keeps the entered 1,250 in both modes, even where the report
        // itself shows 1,205.
        EXPECT_EQ(d.gtHojinPLLines.Amount[3], QStringLiteral("1250"));
        // Gross profit follows the cost of sales.
        EXPECT_EQ(d.gtHojinPLLines.Amount[6], QStringLiteral("-1250"));
    }
}

// A million yen makes a small error in the factor visible: 1,000,000 x 1.05 has to come out as
// 1050000 with no stray digits, although the rate is stored as a float.
TEST(SsCostReport, TaxIncludedCostOfSalesUsesTheExactFactor)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    setTax(d, 0, 5, 0);
    d.gtCostReportDetails.MaterialAmount[1] = vb::Variant(QStringLiteral("1000000"));
    CalcCostReport(0);
    EXPECT_EQ(d.gtHojinPLLines.Amount[90], QStringLiteral("1050000"));
}

// A transfer shifts cost between elements and leaves the total alone: 500,000 of labour becomes
// 200,000 material and 300,000 labour.
TEST(SsCostReport, TransfersBetweenCostElements)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    setTax(d, 0, 10, 0);
    d.gtCostReportDetails.LabourAmount[11] = vb::Variant(QStringLiteral("500000"));   // 労務外注費
    d.gtSgaAllocation.Total1 = vb::Variant(200000.0);                                 // T0: 労務費 to 材料費
    CalcCostReport(0);
    const auto &lines = d.gtCostReportSections.Lines;
    EXPECT_EQ(text(lines[0]), QStringLiteral("200000"));
    EXPECT_EQ(text(lines[1]), QStringLiteral("300000"));
    EXPECT_EQ(text(lines[2]), QStringLiteral("300000"));
    EXPECT_EQ(text(lines[6]), QStringLiteral("500000"));
    EXPECT_EQ(d.gtHojinPLLines.Amount[3], QStringLiteral("500000"));
}

TEST(SsCostReport, SgaAllocatedToExpenses)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    setTax(d, -1, 10, 0);
    const auto allocate = [&d](int item, const char *amount) {
        // Destination 4 sends the share to the expenses of the cost report; the post-calculation
        // test uses 1 for material.
        d.gtSgaAllocation.Item[std::size_t(item)].Destination[0] = 4;
        d.gtSgaAllocation.Item[std::size_t(item)].Allocated[0] = vb::Variant(QString::fromLatin1(amount));
    };
    allocate(0, "300000");   // 役員報酬: untaxed, personnel
    allocate(13, "110000");  // 地代家賃: taxed
    allocate(12, "55000");   // 寄付金: untaxed
    // No marks are set above: the item itself decides whether its share is taxed, so only the rent
    // loses tax, 110,000 / 1.1 = 100,000.
    CalcCostReport(-1);
    const auto &lines = d.gtCostReportSections.Lines;
    EXPECT_EQ(text(lines[4]), QStringLiteral("455000"));   // 300,000 + 100,000 + 55,000
    EXPECT_EQ(text(lines[5]), QStringLiteral("300000"));   // うち人件費
    EXPECT_EQ(text(lines[25]), QStringLiteral("300000"));  // その他３
    EXPECT_EQ(text(lines[13]), QStringLiteral("100000"));  // 地代家賃 without tax
    EXPECT_EQ(text(lines[23]), QStringLiteral("55000"));   // その他１: a donation carries no tax
    EXPECT_EQ(text(lines[27]), QStringLiteral("455000"));
    // The breakdown takes shares before exclusion: 110,000 taxed, and 300,000 + 55,000 untaxed.
    EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 0), QStringLiteral("110000"));
    EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 1), QStringLiteral("355000"));
}

TEST(SsCostReport, ExpenseLinesJoinTheirDetails)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    setTax(d, -1, 10, 0);
    auto &expense = d.gtCostReportDetails.ExpenseAmount;
    expense[8] = vb::Variant(QStringLiteral("1100"));   // 家賃: joins 地代家賃 without tax, unmarked or not
    expense[9] = vb::Variant(QStringLiteral("1100"));   // 地代家賃: taken as it is
    expense[13] = vb::Variant(QStringLiteral("700"));   // 従業員賞与: その他３
    CalcCostReportExpenses(-1);
    const auto &lines = d.gtCostReportSections.Lines;
    EXPECT_EQ(text(lines[13]), QStringLiteral("2100"));
    EXPECT_EQ(text(lines[25]), QStringLiteral("700"));
    // The second run on the same data has to rebuild the line: adding to it would give 4,300. The
    // argument decides here, since the stored mode is still -1.
    CalcCostReportExpenses(0);
    EXPECT_EQ(text(lines[13]), QStringLiteral("2200"));
}

// With the switch on, the change in work in progress enters the cost of sales, 10,000 + 5,000 -
// 2,000 = 13,000; with it off the cost stays at 10,000.
TEST(SsCostReport, WorkInProgressSwitch)
{
    for (const bool spread : {false, true}) {
        ReviewDataOverride data;
        ReviewDataSet &d = data.data();
        setTax(d, 0, 10, 0);
        d.gtCostReportDetails.MaterialAmount[1] = vb::Variant(QStringLiteral("10000"));
        d.gtCostReportDetails.WipAmount[0] = vb::Variant(QStringLiteral("5000"));
        d.gtCostReportDetails.WipAmount[1] = vb::Variant(QStringLiteral("2000"));
        d.gtCostReportLines.Amount[30] = vb::Variant(spread ? 1000.0 : 0.0);
        // This call also runs the cost report, which is why the entered lines and slot 0 are
        // filled afterwards.
        CalcTaxExcludedHojinPL(0);
        const QList<QString> &values = d.gtHojinPLTaxExcluded.Lines;
        EXPECT_EQ(values[3], spread ? QStringLiteral("13000") : QStringLiteral("10000")) << spread;
        EXPECT_EQ(d.gtHojinPLLines.Amount[3], spread ? QStringLiteral("13000") : QStringLiteral("10000"));
        // The report of slot 0 keeps both stocks and the switch.
        EXPECT_EQ(text(d.gtHojinZaimu[0].Cost[28]), QStringLiteral("5"));
        // The switch is scaled to thousands like an amount, so 1000 arrives as 1.
        EXPECT_EQ(text(d.gtHojinZaimu[0].Cost[30]), spread ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

TEST(SsCostReport, SideBusinessReport)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    setTax(d, -1, 10, 0);
    d.gtKengyoCostLines.Amount[6] = 1100.0;   // 材料費, taxed
    d.gtKengyoCostLines.Amount[0] = 500.0;    // 期首商品, untaxed
    CalcKengyoReport(-1);
    const auto &kw = d.gtKengyoCostAmounts;
    EXPECT_EQ(text(kw[6]), QStringLiteral("1000"));
    EXPECT_EQ(text(kw[14]), QStringLiteral("1000"));
    // 500 untaxed plus 1,100 / 1.1 = 1,000.
    EXPECT_EQ(text(kw[5]), QStringLiteral("1500"));
    EXPECT_EQ(d.gtHojinPLBreakdown.Amount(3, 0), QStringLiteral("1100"));
    EXPECT_EQ(d.gtHojinPLBreakdown.Amount(3, 1), QStringLiteral("500"));
    EXPECT_EQ(d.gtHojinPLLines.Amount[4], QStringLiteral("1600"));
    // The tax-included figure is 1,500 x 1.1 = 1,650 and not the entered 1,600, because the
    // untaxed 500 is raised as well.
    EXPECT_EQ(d.gtHojinPLLines.Amount[91], QStringLiteral("1650"));
    // The sole proprietor's lines receive the same two amounts under their own indexes.
    EXPECT_EQ(d.gtKojinPLLines.Amount[9], QStringLiteral("1600"));
    EXPECT_EQ(d.gtKojinPLLines.Amount[70], QStringLiteral("1650"));
}

// The rules the SS build passes to the build it shares with the Clicks import: any set mark is
// taxable, and the side-business work in progress keeps its tax.
TEST(SsCostReport, AnyMarkIsTaxableAndSideBusinessWorkInProgressKeepsItsTax)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    setTax(d, -1, 10, 0);
    d.gtCostReportDetails.MaterialAmount[1] = vb::Variant(QStringLiteral("1100"));
    // A mark of 2 has to act exactly like 1: tax comes out of the report, and the breakdown puts
    // the amount on the taxed side.
    d.gtCostReportDetails.MaterialMark[1] = 2;
    d.gtKengyoCostLines.Amount[11] = 1100.0;
    d.gtKengyoCostLines.Amount[13] = 2200.0;
    CalcCostReport(-1);
    EXPECT_EQ(text(d.gtCostReportSections.Material[1]), QStringLiteral("1000"));
    EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 0), QStringLiteral("1100"));
    CalcKengyoReport(-1);
    // Entries 11 and 13 stay as entered even in mode -1, whereas entry 6 in the test above loses
    // its tax.
    EXPECT_EQ(text(d.gtKengyoCostAmounts[11]), QStringLiteral("1100"));
    EXPECT_EQ(text(d.gtKengyoCostAmounts[13]), QStringLiteral("2200"));
}

TEST(SsTaxExcludedPL, ValuesFromTheBreakdown)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    setTax(d, -1, 10, 0);
    HojinPLBreakdown &b = d.gtHojinPLBreakdown;
    b.Amount(0, 0) = QStringLiteral("1100");   // 完成工事高, taxed
    b.TaxMark(0, 0) = 1;
    b.Amount(0, 1) = QStringLiteral("50");
    const char *taxes[] = {"100", "20", "30", "10"};   // entry 2 is the refund
    // The four entries give value 48: 100 + 20 - 30 + 10 = 100.
    for (int e = 0; e < 4; ++e)
        b.Amount(35, e) = QString::fromLatin1(taxes[e]);
    b.Amount(17, 0) = QStringLiteral("2200");   // value 22 (交際費), taxed
    b.TaxMark(17, 0) = 1;
    d.gtSgaAllocation.Item[11].Destination[0] = 4;   // item 11 (交際費) is value 22
    d.gtSgaAllocation.Item[11].Allocated[0] = vb::Variant(QStringLiteral("1100"));
    CalcTaxExcludedHojinPL(-1);
    // Has to follow the call above, which fills the values that the totals are made of.
    SumTaxExcludedHojinPL();
    const QList<QString> &v = d.gtHojinPLTaxExcluded.Lines;
    EXPECT_EQ(d.gtHojinPLTaxExcluded.amount(0, 0), QStringLiteral("1000"));
    // 1,100 / 1.1 = 1,000 plus the unmarked 50.
    EXPECT_EQ(v[0], QStringLiteral("1050"));
    EXPECT_EQ(v[48], QStringLiteral("100"));
    EXPECT_EQ(v[22], QStringLiteral("1000"));   // 2,000 less the allocated 1,000
    EXPECT_EQ(v[30], QStringLiteral("1000"));
    // The allocated 1,000 reaches the cost of sales (value 3) through the cost report.
    EXPECT_EQ(v[3], QStringLiteral("1000"));
    EXPECT_EQ(v[58], QStringLiteral("-1050"));   // 1,050 - 1,000 - 1,000 - 100
}
