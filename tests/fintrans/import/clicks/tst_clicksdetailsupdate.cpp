// The Clicks statement update from the detailed statements and its number helpers.

#include <clicksdetailsupdate.h>
#include <clicksreportfile.h>
#include <reviewdata.h>

#include <decimal.h>
#include <variant.h>

#include <gtest/gtest.h>

using namespace fintrans;
using namespace fintrans::mdlConvertClicksToZaimu;

namespace {

// Compares through decimal text, so an expected value such as 1234.567 must match digit for digit.
// A comparison of doubles could hide a small rounding difference.
QString text(const vb::Variant &value)
{
    return value.toDecimal().toString();
}

// The report year that SetReviewEquity reads, put back afterwards.
class ReportYear final
{
public:
    // The buffer is shared by the whole test program. The initialiser list reads the old year
    // before the body overwrites it, so the two steps must keep this order.
    explicit ReportYear(qint32 year) : m_saved(clicksReportBuffers().Y) { clicksReportBuffers().Y = year; }
    // Runs when the guard leaves its scope, also on an early return, so a later test does not
    // inherit the year.
    ~ReportYear() { clicksReportBuffers().Y = m_saved; }

private:
    qint32 m_saved;
};

} // namespace

// Mode 1, the one the comment below leaves out, cuts toward zero: 2.7 gives 2 and -2.7 gives -2.
// That differs from a ceiling only for positive amounts, so the table needs both signs to tell the
// modes apart.
TEST(ClicksUpdateNumbers, RoundByTaxSetting)
{
    struct Case final
    {
        quint8 mode;
        double amount;
        double expected;
    };
    // Mode 0 rounds half away from zero for either sign, mode 2 is a ceiling, and a mode the
    // setting does not know rounds as mode 0 instead of giving 0.
    const Case cases[] = {
        {0, 2.4, 2},    {0, 2.7, 3},    {0, -2.4, -2},  {0, -2.7, -3},  {0, 2.5, 3},    {0, -2.5, -3},
        {1, 2.7, 2},    {1, -2.7, -2},  {1, 2.4, 2},    {2, 10.005, 11}, {2, 10.02, 11}, {2, 10, 10},
        {2, -2.4, -2},  {2, -2.7, -2},  {2, 2.4, 3},    {9, 2.7, 3},    {9, -2.4, -2},
    };
    for (const Case &c : cases) {
        // A new override for each case keeps one case's rounding mode from reaching the next.
        // RoundByTaxSetting takes only the amount and finds the mode in this data set.
        ReviewDataOverride data;
        data.data().gtTaxSetting.Rounding = c.mode;
        // The mode is cast to int for the failure message because a quint8 would be streamed as a
        // character.
        EXPECT_EQ(RoundByTaxSetting(c.amount), c.expected) << int(c.mode) << " " << c.amount;
    }
    ReviewDataOverride data;
    data.data().gtTaxSetting.Rounding = 2;
    // The Decimal overload must follow the same setting. 10005 with three decimals is exactly
    // 10.005, and even that small excess over 10 takes the ceiling to 11.
    EXPECT_EQ(RoundByTaxSetting(vb::Decimal::fromScaled(10005, 3)).toString(), QStringLiteral("11"));
}

// Text amounts may carry grouping commas, and text that is no number counts as 0. With 1 as last
// argument AdjustTextAmount subtracts: 1200 - 500 = 700, and an empty text gives 0 - 500 = -500.
// With 0 the unreadable "x" leaves the 500 itself.
TEST(ClicksUpdateNumbers, TextAmounts)
{
    EXPECT_EQ(TextAmount(QStringLiteral("1,200")), 1200);
    EXPECT_EQ(TextAmount(QStringLiteral("abc")), 0);
    EXPECT_EQ(VariantAmount(vb::Variant()), 0);
    EXPECT_EQ(AdjustTextAmount(QStringLiteral("1200"), 500, 1), 700);
    EXPECT_EQ(AdjustTextAmount(QString(), 500, 1), -500);
    EXPECT_EQ(AdjustTextAmount(QStringLiteral("x"), 500, 0), 500);
}

TEST(ClicksUpdate, SplitMovesTheSideBusinessAmounts)
{
    // The second pass leaves the line that is reduced empty, to fix what happens when there is
    // nothing to subtract from.
    for (const bool otherEmpty : {false, true}) {
        ReviewDataOverride data;
        ReviewDataSet &d = data.data();
        d.gtHojinBSBreakdown.Amount(11, 0) = QStringLiteral("500");   // 売掛金（兼業）
        if (!otherEmpty)
            d.gtHojinBSLines.Amount[11] = QStringLiteral("1200");     // その他流動資産
        SplitKengyoReceivables();
        EXPECT_EQ(d.gtHojinBSLines.Amount[3], QStringLiteral("500"));
        EXPECT_EQ(d.gtHojinBSLines.Amount[11], otherEmpty ? QStringLiteral("-500") : QStringLiteral("700"));
    }
}

TEST(ClicksUpdate, CorporationRunsTwiceWithTheSameResult)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    d.gtHojinBSBreakdown.Amount(11, 0) = QStringLiteral("500000");
    d.gtHojinBSLines.Amount[11] = QStringLiteral("1200000");
    d.gtHojinBSBreakdown.Amount(43, 0) = QStringLiteral("30000");    // 買掛金（兼業）
    d.gtHojinBSLines.Amount[68] = QStringLiteral("100000");          // その他流動負債
    d.gtHojinBSLines.Amount[0] = QStringLiteral("1234567");          // 現金預金
    // Row 0: a book value above the acquisition cost counts as the cost.
    d.gtFixedAssetRegister.Column1[0] = QStringLiteral("100000");
    d.gtFixedAssetRegister.Column2[0] = QStringLiteral("150000");
    // Row 5 is the ordinary case: 80,000 less 20,000 leaves a difference of 60,000, so BS[22] is
    // 80 and BS[23] is 60. Row 0 is raised to 150,000 on both sides, so its difference BS[20] is
    // 0.
    d.gtFixedAssetRegister.Column1[5] = QStringLiteral("80000");
    d.gtFixedAssetRegister.Column2[5] = QStringLiteral("20000");
    // The entries 22 and 23 reach the statement unscaled, 12 and 50, while entry 4 is divided by
    // 1000 like the balance sheet amounts: 250,000 becomes 250.
    d.gtAppropriationLines.Amount[22] = vb::Variant(QStringLiteral("12"));   // dividend per share
    d.gtAppropriationLines.Amount[23] = vb::Variant(QStringLiteral("50"));
    d.gtAppropriationLines.Amount[4] = vb::Variant(QStringLiteral("250000"));
    for (int run = 0; run < 2; ++run) {
        UpdateHojinZaimuFromDetails();
        const HojinZaimu &base = d.gtHojinZaimu[0];
        // The division by 1000 keeps the fraction; the statement amounts are not rounded to whole
        // thousands here.
        EXPECT_EQ(text(base.BS[0]), QStringLiteral("1234.567"));
        EXPECT_EQ(text(base.BS[3]), QStringLiteral("500"));
        EXPECT_EQ(text(base.BS[16]), QStringLiteral("700"));
        // The liabilities follow the same pattern as the receivables: 100,000 - 30,000 = 70,000,
        // which is 70 in thousands.
        EXPECT_EQ(text(base.BS[80]), QStringLiteral("70"));
        EXPECT_EQ(text(base.BS[19]), QStringLiteral("150"));
        EXPECT_EQ(text(base.BS[20]), QStringLiteral("0"));
        EXPECT_EQ(text(base.BS[21]), QStringLiteral("150"));
        EXPECT_EQ(text(base.BS[22]), QStringLiteral("80"));
        EXPECT_EQ(text(base.BS[23]), QStringLiteral("60"));
        EXPECT_EQ(text(base.Appr[4]), QStringLiteral("250"));
        EXPECT_EQ(text(base.Appr[22]), QStringLiteral("12"));
        EXPECT_EQ(text(base.Appr[23]), QStringLiteral("50"));
        // The detail lines are as they were before the run.
        EXPECT_EQ(d.gtHojinBSLines.Amount[3], QString());
        EXPECT_EQ(d.gtHojinBSLines.Amount[11], QStringLiteral("1200000"));
        EXPECT_EQ(d.gtHojinBSLines.Amount[68], QStringLiteral("100000"));
    }
}

TEST(ClicksUpdate, IndividualRunsTwiceWithTheSameResult)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    d.gtKojinBSBreakdown.Amount(7, 0) = QStringLiteral("500000");
    d.gtKojinBSLines.Amount[7] = QStringLiteral("1200000");
    d.gtKojinBSLines.Amount[38] = QStringLiteral("3000000");   // 資本合計 → amount 47
    d.gtKojinPLLines.Amount[0] = QStringLiteral("9000000");
    for (int run = 0; run < 2; ++run) {
        UpdateKojinZaimuFromDetails();
        const KojinZaimu &base = d.gtKojinZaimu[0];
        EXPECT_EQ(text(base.BS[3]), QStringLiteral("500"));
        EXPECT_EQ(text(base.BS[10]), QStringLiteral("700"));
        EXPECT_EQ(text(base.PL[0]), QStringLiteral("9000"));
        EXPECT_EQ(d.gtKojinBSLines.Amount[7], QStringLiteral("1200000"));
    }
}

TEST(ClicksUpdate, EquityOfTheReportYear)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    // Must stand before SetReviewEquity, which takes the year from the shared buffer. The 0 passed
    // to it below does not choose the year.
    const ReportYear year(2);
    d.gtHojinZaimu[2].BS[92] = vb::Variant(1000.9);   // integer parts only
    d.gtHojinZaimu[2].BS[110] = vb::Variant(200);
    d.gtHojinZaimu[2].BS[105] = vb::Variant(7777);    // 当期未処分利益 is not counted
    d.gtHojinZaimu[2].Appr[6] = vb::Variant(30);
    d.gtHojinZaimu[2].Appr[4] = vb::Variant(10);
    d.gtHojinZaimu[0].BS[92] = vb::Variant(99999);    // another year's statements
    d.gtKojinZaimu[2].BS[46] = vb::Variant(55.9);
    SetReviewEquity(0);
    const auto &equity = d.gtKeisinApplication[2].TradeFlags.Field3;
    // Each amount loses its fraction before the sum: 1000 - 200 + 30 - 10 = 820. Counting BS[105]
    // or keeping the .9 would change the result.
    EXPECT_EQ(VariantAmount(equity[0]), 820);
    EXPECT_EQ(VariantAmount(equity[1]), 55);
    // The year chooses the application entry that is written as well as the statements that are
    // read, so entry 0 must stay empty.
    EXPECT_TRUE(d.gtKeisinApplication[0].TradeFlags.Field3[0].isEmpty());
}

namespace {

// Leaves InputMode as the data set has it. The tests that use this overload pass the mode, 0 or
// -1, straight to the build function.
void setTax(ReviewDataSet &d, float rate, quint8 rounding)
{
    d.gtTaxSetting.Rate = rate;
    d.gtTaxSetting.Rounding = rounding;
}

// Also sets InputMode, for UpdateHojinZaimuFromDetails, which takes no mode argument. The number
// of arguments alone selects the overload, and the mode comes before the rate.
void setTax(ReviewDataSet &d, qint16 inputMode, float rate, quint8 rounding)
{
    d.gtTaxSetting.InputMode = inputMode;
    d.gtTaxSetting.Rate = rate;
    d.gtTaxSetting.Rounding = rounding;
}

// Reads a line of the built cost report, so it is useful only after a build. The line must not be
// negative, as the cast would turn it into a huge index.
double lineOf(const ReviewDataSet &d, int line)
{
    return VariantAmount(d.gtCostReportSections.Lines[std::size_t(line)]);
}

} // namespace

TEST(ClicksCostReport, PlainRunSumsTheSectionsAndSplitsByMarks)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    setTax(d, 5, 0);
    CostReportDetails &c = d.gtCostReportDetails;
    c.MaterialAmount[0] = vb::Variant(100000.0);
    c.MaterialMark[0] = 1;
    // Entries may hold numbers or numeric text; both kinds must be summed alike.
    c.MaterialAmount[1] = vb::Variant(QStringLiteral("500000"));
    c.MaterialMark[1] = 1;
    c.MaterialAmount[3] = vb::Variant(50000.0);   // 期末材料棚卸高, unmarked
    c.LabourAmount[0] = vb::Variant(200000.0);
    c.SubcontractAmount[0] = vb::Variant(300000.0);
    c.SubcontractMark[0] = 1;
    c.ExpenseAmount[0] = vb::Variant(40000.0);
    c.ExpenseMark[0] = 1;
    BuildCostReport(0);
    EXPECT_EQ(lineOf(d, 0), 550000);
    EXPECT_EQ(lineOf(d, 1), 200000);
    EXPECT_EQ(lineOf(d, 3), 300000);
    EXPECT_EQ(lineOf(d, 4), 40000);
    EXPECT_EQ(lineOf(d, 6), 1090000);
    EXPECT_EQ(lineOf(d, 7), 40000);   // 動力用水光熱費 from expense entry 0
    EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 0), QStringLiteral("940000"));
    EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 1), QStringLiteral("150000"));
    EXPECT_EQ(d.gtHojinPLLines.Amount[3], QStringLiteral("1090000"));
    EXPECT_EQ(d.gtHojinPLLines.Amount[90], QStringLiteral("1144500"));   // 1,090,000 x 1.05
}

TEST(ClicksCostReport, ExclusionRunTakesTheTaxOutOfMarkedEntries)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    setTax(d, 5, 0);
    CostReportDetails &c = d.gtCostReportDetails;
    c.MaterialAmount[1] = vb::Variant(105000.0);
    c.MaterialMark[1] = 1;
    c.MaterialAmount[2] = vb::Variant(105000.0);   // unmarked
    BuildCostReport(-1);
    EXPECT_EQ(VariantAmount(d.gtCostReportSections.Material[1]), 100000);
    EXPECT_EQ(VariantAmount(d.gtCostReportSections.Material[2]), 105000);
    EXPECT_EQ(lineOf(d, 0), 205000);
    // The split stays on the amounts as entered.
    EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 0), QStringLiteral("105000"));
    EXPECT_EQ(VariantAmount(ExcludeTax(vb::Variant(QStringLiteral("105000")), 1)), 100000);
    // A text that is no number comes back as it is with mark 0, not turned into 0.
    EXPECT_EQ(ExcludeTax(vb::Variant(QStringLiteral("x")), 0).toString(), QStringLiteral("x"));
}

// The Clicks entries mark a taxable entry with 1; the SS import, which shares the section
// build, takes any set mark.
TEST(ClicksCostReport, OnlyAMarkOfOneIsTaxable)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    setTax(d, 5, 0);
    CostReportDetails &c = d.gtCostReportDetails;
    c.MaterialAmount[1] = vb::Variant(105000.0);
    // A mark of 2 is set but is not 1, so a test for nonzero would wrongly take the tax out and
    // move the amount to column 0.
    c.MaterialMark[1] = 2;
    BuildCostReport(-1);
    EXPECT_EQ(VariantAmount(d.gtCostReportSections.Material[1]), 105000);
    EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 0), QStringLiteral("0"));
    EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 1), QStringLiteral("105000"));
}

TEST(ClicksCostReport, LabourCarriedWholeByTransferGoesToExpenses)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    setTax(d, 5, 0);
    d.gtCostReportDetails.LabourAmount[0] = vb::Variant(300000.0);
    d.gtCostReportDetails.LabourAmount[11] = vb::Variant(0.0);
    d.gtSgaAllocation.Total2 = vb::Variant(300000.0);   // T1
    BuildCostReport(0);
    EXPECT_EQ(lineOf(d, 1), 0);
    EXPECT_EQ(lineOf(d, 2), 0);
    EXPECT_EQ(lineOf(d, 4), 300000);
    EXPECT_EQ(lineOf(d, 25), 300000);
    EXPECT_EQ(lineOf(d, 6), 300000);
    EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 1), QStringLiteral("300000"));
}

TEST(ClicksCostReport, WorkInProgressSpread)
{
    // The change of the work in progress joins the total its entries are marked for.
    for (const quint8 mark : {quint8(1), quint8(0)}) {
        ReviewDataOverride data;
        ReviewDataSet &d = data.data();
        setTax(d, 5, 0);
        CostReportDetails &c = d.gtCostReportDetails;
        c.MaterialAmount[1] = vb::Variant(9000000.0);
        c.WipAmount[0] = vb::Variant(1000000.0);
        c.WipAmount[1] = vb::Variant(1500000.0);
        c.WipMark[0] = mark;
        c.WipMark[1] = mark;
        d.gtCostReportLines.Amount[30] = vb::Variant(1.0);
        BuildCostReport(0);
        EXPECT_EQ(lineOf(d, 6), 9000000);
        EXPECT_EQ(lineOf(d, 28), 1000000);
        EXPECT_EQ(lineOf(d, 29), 1500000);
        EXPECT_EQ(d.gtHojinPLLines.Amount[90], QStringLiteral("8925000"));
        // The change is 1,000,000 - 1,500,000 = -500,000. Marked, it stands alone in column 0 as a
        // negative amount; unmarked, it lowers column 1 to 8,500,000. The columns sum to 8,500,000
        // either way.
        EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 0), mark ? QStringLiteral("-500000") : QStringLiteral("0"));
        EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 1), mark ? QStringLiteral("9000000") : QStringLiteral("8500000"));
    }
}

TEST(ClicksCostReport, SideBusinessInventories)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    setTax(d, 5, 0);
    // This has to be a reference, or the amounts below would go into a copy and the build would
    // not see them.
    auto &s = d.gtKengyoCostLines.Amount;
    s[0] = vb::Variant(105000.0);   // goods inventories: never excluded
    s[4] = vb::Variant(21000.0);
    s[11] = vb::Variant(10500.0);   // work in progress: excluded
    s[13] = vb::Variant(21000.0);
    s[6] = vb::Variant(210000.0);
    BuildKengyoCostReport(-1);
    const auto K = [&d](int k) { return VariantAmount(d.gtKengyoCostAmounts[std::size_t(k)]); };
    EXPECT_EQ(K(0), 105000);
    EXPECT_EQ(K(4), 21000);
    EXPECT_EQ(K(11), 10000);
    EXPECT_EQ(K(13), 20000);
    EXPECT_EQ(K(6), 200000);
    EXPECT_EQ(K(14), 190000);    // 200,000 + 10,000 - 20,000
    EXPECT_EQ(K(5), 274000);     // 105,000 + 190,000 - 21,000
    EXPECT_EQ(d.gtHojinPLLines.Amount[4], d.gtKojinPLLines.Amount[9]);
    // The split uses the amounts as entered, so both columns sum to 283,500 against 274,000 in
    // K(5). The 9,500 between them is the tax taken out: 10,000 + 500 - 1,000.
    EXPECT_EQ(d.gtHojinPLBreakdown.Amount(3, 0), QStringLiteral("199500"));   // 210,000 + 10,500 - 21,000
    EXPECT_EQ(d.gtHojinPLBreakdown.Amount(3, 1), QStringLiteral("84000"));    // 105,000 - 21,000
}

TEST(ClicksTaxExcludedPL, PlainRunSumsTheBreakdown)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    setTax(d, 5, 1);
    HojinPLBreakdown &b = d.gtHojinPLBreakdown;
    b.Amount(0, 0) = QStringLiteral("100");
    b.Amount(0, 1) = QStringLiteral("200");
    b.Amount(0, 2) = QStringLiteral("x");          // no number: 0
    b.Amount(0, 3) = QStringLiteral("999");        // beyond the column's three rows
    b.Amount(2, 0) = QStringLiteral("777777");     // 完成工事原価 comes from the cost report
    b.Amount(5, 0) = QStringLiteral("1000");       // SG&A item 1 (line 10)
    b.Amount(5, 1) = QStringLiteral("500");
    d.gtSgaAllocation.Item[1].Destination[0] = 1;
    d.gtSgaAllocation.Item[1].Allocated[0] = vb::Variant(QStringLiteral("300"));
    for (int row = 0; row < 4; ++row)   // 法人税、住民税及び事業税; row 2 is the refund
        b.Amount(35, row) = QString::number(QList<int>{1000000, 200000, 50000, 0}[row]);
    d.gtCostReportDetails.MaterialAmount[1] = vb::Variant(40000.0);
    BuildHojinTaxExcludedPL(0);
    CalcHojinTaxExcludedTotals();
    const QList<QString> &v = d.gtHojinPLTaxExcluded.Lines;
    EXPECT_EQ(v[0], QStringLiteral("300"));
    EXPECT_EQ(v[3], QStringLiteral("40300"));   // cost report line 6: 40,000 + 300 allocated
    EXPECT_EQ(v[10], QStringLiteral("1200"));
    // The refund row is subtracted: 1,000,000 + 200,000 - 50,000 = 1,150,000.
    EXPECT_EQ(v[48], QStringLiteral("1150000"));
    EXPECT_EQ(v[6], QStringLiteral("-40000"));   // 0 - 3
    EXPECT_EQ(v[30], QStringLiteral("1200"));
    EXPECT_EQ(v[58], QStringLiteral("-1191200"));   // -40,000 - 1,200 - 1,150,000
}

TEST(ClicksTaxExcludedPL, ExclusionRunTakesTheTaxOutOfMarkedCells)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    // Rounding mode 1 cuts toward zero, so a quotient even slightly below 10,000 would show up as
    // 9999.
    setTax(d, 5, 1);
    d.gtHojinPLBreakdown.Amount(0, 0) = QStringLiteral("10500");
    d.gtHojinPLBreakdown.TaxMark(0, 0) = 1;
    d.gtHojinPLBreakdown.Amount(0, 1) = QStringLiteral("10500");
    d.gtKojinPLBreakdown.Amount(0, 0) = QStringLiteral("10500");
    d.gtKojinPLBreakdown.TaxMark(0, 0) = 1;
    d.gtKojinPLBreakdown.Amount(3, 1) = QStringLiteral("7000");   // うち労務外注費
    d.gtKojinPLBreakdown.Amount(26, 0) = QStringLiteral("500");   // non-operating expense
    BuildHojinTaxExcludedPL(-1);
    EXPECT_EQ(d.gtHojinPLTaxExcluded.amount(0, 0), QStringLiteral("10000"));
    // The indexes are in the opposite order to the breakdown: row first, then column. This cell is
    // Amount(0, 1) of the breakdown, which has no mark and keeps its tax.
    EXPECT_EQ(d.gtHojinPLTaxExcluded.amount(1, 0), QStringLiteral("10500"));
    EXPECT_EQ(d.gtHojinPLTaxExcluded.Lines[0], QStringLiteral("20500"));
    BuildKojinTaxExcludedPL(-1);
    CalcKojinTaxExcludedTotals();
    const QList<QString> &k = d.gtKojinPLTaxExcluded.Lines;
    EXPECT_EQ(k[0], QStringLiteral("10000"));
    // The second row of column 3 has a line of its own, and its unmarked 7,000 is carried over
    // without taking tax out.
    EXPECT_EQ(k[5], QStringLiteral("7000"));
    EXPECT_EQ(k[38], QStringLiteral("2500"));   // 10,000 - 7,000 - 500
}

TEST(ClicksUpdate, TaxIncludedCorporationKeepsTheUnappropriatedProfit)
{
    // 21,000 of sales at 5 % is 20,000 without tax; the 1,000 is booked as non-operating income.
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    // Mode -1 makes the update take the tax out, as the -1 passed to the build functions does in
    // the tests above.
    setTax(d, -1, 5, 0);
    d.gtHojinPLBreakdown.Amount(0, 0) = QStringLiteral("21000");
    d.gtHojinPLBreakdown.TaxMark(0, 0) = 1;
    UpdateHojinZaimuFromDetails();
    const QList<QString> &v = d.gtHojinPLTaxExcluded.Lines;
    EXPECT_EQ(v[0], QStringLiteral("20000"));
    EXPECT_EQ(v[33], QStringLiteral("1000"));
    EXPECT_EQ(v[58], QStringLiteral("21000"));
    EXPECT_EQ(text(d.gtHojinZaimu[0].PL[0]), QStringLiteral("20"));
}
