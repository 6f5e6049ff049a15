// Post-calculation of a converted SS year: detail lines into the base period in thousand yen.

#include <mdlGetRegPalamKs.h>
#include <reviewdata.h>
#include <sspostcalc.h>

#include <decimal.h>
#include <variant.h>

#include <gtest/gtest.h>

using namespace fintrans;
using namespace fintrans::mdlConvertSSToZaimu;

namespace {

QString text(const vb::Variant &value)
{
    return value.toDecimal().toString();
}

// The 1% rule moves nothing unless the statement option asks for it.
class OnePercentOption final
{
public:
    // The whole option set is copied before the one flag is changed, so the destructor can put
    // back the state the test found.
    OnePercentOption() : m_saved(gtZaimuOptions) { gtZaimuOptions.ZaimuPrtOver100 = true; }
    // Runs on an early return from a test too, so the flag can't leak into the tests that follow.
    ~OnePercentOption() { gtZaimuOptions = m_saved; }

private:
    ZaimuOptions m_saved;
};

// Mode -1 makes the post-calculation work out a tax-excluded profit and loss first; mode 0 takes
// the entered lines directly.
void setTax(ReviewDataSet &d, qint16 mode, float rate, quint8 rounding)
{
    d.gtTaxSetting.InputMode = mode;
    d.gtTaxSetting.Rate = rate;
    d.gtTaxSetting.Rounding = rounding;
}

} // namespace

// With mode 0 a line goes to slot 0 divided by 1,000, after its allocated share is taken off:
// 500,000 - 200,000 = 300,000, shown as 300.
TEST(SsPostCalcHojin, TaxExcludedInputTakesLinesLessAllocations)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    setTax(d, 0, 10, 0);
    d.gtHojinPLLines.Amount[0] = QStringLiteral("13574");
    d.gtHojinPLLines.Amount[9] = QStringLiteral("500000");   // 役員報酬
    d.gtSgaAllocation.Item[0].Destination[0] = 1;
    d.gtSgaAllocation.Item[0].Allocated[0] = vb::Variant(QStringLiteral("200000"));
    PostCalcHojin();
    EXPECT_TRUE(d.gtHojinPLTaxExcluded.Lines.isEmpty());   // no correction ran
    EXPECT_EQ(text(d.gtHojinZaimu[0].PL[0]), QStringLiteral("13.574"));
    EXPECT_EQ(text(d.gtHojinZaimu[0].PL[9]), QStringLiteral("300"));
    // The allocation reached 材料費 of the cost report.
    EXPECT_EQ(text(d.gtHojinZaimu[0].Cost[0]), QStringLiteral("200"));
}

TEST(SsPostCalcHojin, TaxExclusionLeavesTheUnappropriatedProfit)
{
    // 13,574 at 10 % is 12,340 without tax: the exclusion lowers the profit by 1,234 (case 1);
    // a taxed expense of 13,574 raises it by 1,234 (case 2).
    for (const bool sales : {true, false}) {
        ReviewDataOverride data;
        ReviewDataSet &d = data.data();
        setTax(d, -1, 10, 0);
        // The two lines lie on opposite sides of the profit, so the correction is booked once as
        // income and once as expense.
        const int line = sales ? 0 : 30;   // 完成工事高, or その他営業外費用 (value 38)
        d.gtHojinPLBreakdown.Amount(line, 0) = QStringLiteral("13574");
        d.gtHojinPLBreakdown.TaxMark(line, 0) = 1;
        PostCalcHojin_N();
        const QList<QString> &v = d.gtHojinPLTaxExcluded.Lines;
        const HojinZaimu &base = d.gtHojinZaimu[0];
        if (sales) {
            // The 1,234 lost by the exclusion comes back as income, and 12,340 + 1,234 restores
            // the entered 13,574 in value 58.
            EXPECT_EQ(v[33], QStringLiteral("1234"));
            EXPECT_EQ(v[34], QStringLiteral("1234"));
            EXPECT_EQ(v[58], QStringLiteral("13574"));
            EXPECT_EQ(text(base.PL[0]), QStringLiteral("12.34"));
            EXPECT_EQ(text(base.PL[43]), QStringLiteral("1.234"));   // value 34 in slot 0
            EXPECT_EQ(text(base.PL[75]), QStringLiteral("13.574"));
        } else {
            EXPECT_EQ(v[38], QStringLiteral("13574"));   // 12,340 + 1,234
            EXPECT_EQ(v[39], QStringLiteral("13574"));
            // The added expense brings the loss back from 12,340 to the entered 13,574.
            EXPECT_EQ(v[58], QStringLiteral("-13574"));
            EXPECT_EQ(text(base.PL[75]), QStringLiteral("-13.574"));
        }
    }
}

TEST(SsPostCalcHojin, SideBusinessReceivablesLeaveTheOtherLines)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    d.gtHojinBSBreakdown.Amount(11, 0) = QStringLiteral("500");   // 売掛金（兼業）
    d.gtHojinBSBreakdown.Amount(43, 0) = QStringLiteral("x");     // not a number: nothing moves
    d.gtHojinBSLines.Amount[68] = QStringLiteral("700");
    d.gtKojinBSBreakdown.Amount(24, 0) = QStringLiteral("40");
    d.gtKojinBSLines.Amount[27] = QStringLiteral("100");
    // Each amount found in the breakdown is added to its own line and taken from the collecting
    // line, so the sum of the two doesn't change.
    SplitSideBusinessAccounts();
    EXPECT_EQ(d.gtHojinBSLines.Amount[3], QStringLiteral("500"));
    EXPECT_EQ(d.gtHojinBSLines.Amount[11], QStringLiteral("-500"));
    EXPECT_EQ(d.gtHojinBSLines.Amount[58], QString());
    EXPECT_EQ(d.gtHojinBSLines.Amount[68], QStringLiteral("700"));
    EXPECT_EQ(d.gtKojinBSLines.Amount[21], QStringLiteral("40"));
    EXPECT_EQ(d.gtKojinBSLines.Amount[27], QStringLiteral("60"));
}

// Column1 holds the cost and Column2 the book value; depreciation is the difference. Entries 0 and
// 4 fall into one group, entry 13 into another.
TEST(SsPostCalcHojin, FixedAssetGroups)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    FixedAssetRegister &reg = d.gtFixedAssetRegister;
    reg.Column1[0] = QStringLiteral("1000");   // book value above cost: counts as cost
    reg.Column2[0] = QStringLiteral("1200");
    reg.Column1[4] = QStringLiteral("5000");
    reg.Column2[4] = QStringLiteral("3000");
    reg.Column1[13] = QStringLiteral("800");
    reg.Column2[13] = QStringLiteral("300");
    TransferFixedAssets();
    const auto &bs = d.gtHojinZaimuYen.BS;
    // Entry 0 counts with 1,200 as its cost, so the group has 1,200 + 5,000 = 6,200. Less the book
    // values 1,200 + 3,000 = 4,200 that leaves 2,000 of depreciation, with entry 0 adding none.
    EXPECT_EQ(text(bs[19]), QStringLiteral("6200"));
    EXPECT_EQ(text(bs[20]), QStringLiteral("2000"));
    EXPECT_EQ(text(bs[21]), QStringLiteral("4200"));
    EXPECT_EQ(text(bs[31]), QStringLiteral("800"));
    EXPECT_EQ(text(bs[32]), QStringLiteral("500"));
    EXPECT_EQ(text(bs[33]), QStringLiteral("300"));
}

// The same input runs through both layouts. The source lines differ, 88 and 102 for the newer, 90
// and 81 for the older one, and each line holds its own amount so that a mix-up shows.
TEST(SsPostCalcHojin, BalanceSheetOfBothLayouts)
{
    const struct
    {
        bool newer;
        qint32 prefecture;
        const char *amount74;
        const char *item63;
        const char *amount105;
    } cases[] = {
        {true, 1, "700", "300", "1234.567"},   // 完成工事補償引当金 shown apart
        {true, 13, "1000", "0", "1234.567"},
        {false, 1, "1000", "0", "7"},           // older layout: 105 from line 90
    };
    for (const auto &c : cases) {
        ReviewDataOverride data;
        ReviewDataSet &d = data.data();
        d.glngPrefCode = c.prefecture;
        auto &lines = d.gtHojinBSLines.Amount;
        lines[67] = QStringLiteral("1000000");
        lines[88] = QStringLiteral("1234567");
        lines[90] = QStringLiteral("7000");
        lines[102] = QStringLiteral("5000");
        lines[81] = QStringLiteral("6000");
        d.gtHojinBSBreakdown.Amount(42, 1) = QStringLiteral("300000");
        // The entry is recognised by this name, so the text must match exactly.
        d.gtHojinBSBreakdown.Name(42, 1) = QStringLiteral("完成工事補償引当金");
        d.gtAppropriationLines.Amount[21] = 5000.0;
        c.newer ? PostCalcHojin_N() : PostCalcHojin();
        const HojinZaimu &base = d.gtHojinZaimu[0];
        EXPECT_EQ(text(base.BS[74]), QString::fromLatin1(c.amount74)) << c.newer << c.prefecture;
        EXPECT_EQ(text(d.gtHojinSeparateItems[0].Amount[3][0]), QString::fromLatin1(c.item63));
        EXPECT_EQ(text(base.BS[105]), QString::fromLatin1(c.amount105));
        EXPECT_EQ(base.BS[105].type(), vb::Variant::Type::Decimal);   // divided exactly, not in Double
        EXPECT_EQ(text(base.BS[95]), c.newer ? QStringLiteral("5") : QStringLiteral("6"));
        // Only the older layout has an appropriation statement.
        if (c.newer) {
            EXPECT_TRUE(base.Appr[21].isEmpty());
            EXPECT_TRUE(base.Appr[0].isEmpty());
        } else {
            EXPECT_EQ(text(base.Appr[21]), QStringLiteral("5"));
            EXPECT_EQ(text(base.Appr[0]), QStringLiteral("7"));   // the balance sheet's 105, back in yen
        }
    }
}

TEST(SsPostCalcHojin, LineNinetyNineAndMovedSums)
{
    // Has to live until the end of the test, since the option is read during the post-calculation.
    const OnePercentOption option;
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    auto &lines = d.gtHojinBSLines.Amount;
    lines[55] = QStringLiteral("10000000");   // 資産合計: the 1% threshold is 100,000
    lines[11] = QStringLiteral("2500000");    // その他流動資産
    lines[99] = QStringLiteral("300");
    // 2,000,000 lies above the threshold, so it becomes a separate item and its line keeps
    // 2,500,000 - 2,000,000 = 500,000.
    d.gtHojinBSBreakdown.Amount(11, 1) = QStringLiteral("2000000");
    d.gtHojinBSBreakdown.Name(11, 1) = QStringLiteral("立替金");
    PostCalcHojin_N();
    const HojinZaimu &base = d.gtHojinZaimu[0];
    EXPECT_EQ(text(base.BS[16]), QStringLiteral("500"));
    EXPECT_EQ(text(d.gtHojinSeparateItems[0].Amount[0][0]), QStringLiteral("2000"));
    EXPECT_EQ(text(base.BS[105]), QStringLiteral("0.3"));   // line 88 empty: line 99 replaces it
}

TEST(SsPostCalcHojin, ReviewEquityReadsTheSlotBeingBuilt)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    // The period picks where the result is stored, application 2, and not where the figures come
    // from, slot 0.
    d.gbytCurrentPeriod = 2;
    d.gtHojinZaimu[0].BS[92] = 10000.9;
    d.gtHojinZaimu[0].BS[110] = 500.0;
    d.gtHojinZaimu[0].Appr[21] = 250.0;
    // Differs from slot 0 on purpose: reading the slot of the current period would give another
    // result.
    d.gtHojinZaimu[2].BS[92] = 1.0;
    d.gtKojinZaimu[0].BS[42] = 300.0;
    d.gtKojinZaimu[0].BS[44] = 100.0;
    CalcReviewEquity();
    const auto &equity = d.gtKeisinApplication[2].TradeFlags.Field3;
    // The fraction is cut: 9,750.9 rounded would be 9,751.
    EXPECT_EQ(equity[0].toDouble(), 9750);
    // 300 - 100 from the sole proprietor's slot 0.
    EXPECT_EQ(equity[1].toDouble(), 200);
}

TEST(SsPostCalcKojin, TaxExcludedInputCopiesTheProfitAndLoss)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    setTax(d, 0, 10, 0);
    d.gtKojinPLLines.Amount[0] = QStringLiteral("123456");
    d.gtKojinPLLines.Amount[29] = QStringLiteral("2000");
    d.gtKojinPLLines.Amount[38] = QStringLiteral("98765");
    PostCalcKojin();
    const KojinZaimu &base = d.gtKojinZaimu[0];
    EXPECT_TRUE(d.gtKojinPLTaxExcluded.Lines.isEmpty());
    EXPECT_EQ(text(base.PL[0]), QStringLiteral("123.456"));
    EXPECT_EQ(text(base.PL[35]), QStringLiteral("2"));
    EXPECT_EQ(text(base.PL[48]), QStringLiteral("98.765"));
}

TEST(SsPostCalcKojin, MovedSumsLeaveTheOtherLines)
{
    const OnePercentOption option;
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    auto &lines = d.gtKojinBSLines.Amount;
    // Total assets, which set the 1% threshold at 100,000; the 1,200,000 below is well above it.
    lines[18] = QStringLiteral("10000000");
    lines[7] = QStringLiteral("2000000");
    d.gtKojinBSBreakdown.Amount(7, 1) = QStringLiteral("1200000");
    d.gtKojinBSBreakdown.Name(7, 1) = QStringLiteral("立替金");
    PostCalcKojin();
    // The moved sum leaves the yen record as well, 2,000,000 - 1,200,000 = 800,000, and slot 0
    // shows the same in thousands.
    EXPECT_EQ(text(d.gtKojinZaimuYen.BS[10]), QStringLiteral("800000"));
    EXPECT_EQ(text(d.gtKojinZaimu[0].BS[10]), QStringLiteral("800"));
    EXPECT_EQ(text(d.gtKojinSeparateItems[0].Amount[0][0]), QStringLiteral("1200"));
}

TEST(SsPostCalcKojin, OwnerProfitComparesWholeYen)
{
    // Sales of 99.4 untaxed plus a taxed entry, less 40 of labour: a taxed 1.5 gives an owner's
    // profit of 60.9 before and 60.4 after exclusion (equal in whole yen); 11 gives 70.4 and
    // 69.4 (one yen apart, booked as other income, which brings the profit back to 70.4).
    const struct
    {
        const char *taxed;
        const char *income;
        const char *owner;
        const char *base;
    } cases[] = {{"1.5", "0", "60.4", "0.0604"}, {"11", "1", "70.4", "0.0704"}};
    for (const auto &c : cases) {
        ReviewDataOverride data;
        ReviewDataSet &d = data.data();
        setTax(d, -1, 10, 0);
        d.gtKojinPLBreakdown.Amount(0, 0) = QStringLiteral("99.4");
        d.gtKojinPLBreakdown.Amount(0, 1) = QString::fromLatin1(c.taxed);
        // Only this entry is taxed. 1.5 / 1.1 = 1.36 rounds to 1 and 11 / 1.1 is 10; the 99.4
        // keeps its fraction.
        d.gtKojinPLBreakdown.TaxMark(0, 1) = 1;
        d.gtKojinPLBreakdown.Amount(3, 1) = QStringLiteral("40");   // 労務外注費 of the labour line
        PostCalcKojin();
        const QList<QString> &v = d.gtKojinPLTaxExcluded.Lines;
        // Both profits are cut to whole yen before they are compared. 60.9 and 60.4 are both 60,
        // so nothing is booked; rounding would give 61 and 60 and book a yen. 70.4 and 69.4 differ
        // by 1.
        EXPECT_EQ(v[33], QString::fromLatin1(c.income)) << c.taxed;
        EXPECT_EQ(v[38], QString::fromLatin1(c.owner));
        EXPECT_EQ(v[5], QStringLiteral("40"));
        EXPECT_EQ(text(d.gtKojinZaimu[0].PL[48]), QString::fromLatin1(c.base));
    }
}
