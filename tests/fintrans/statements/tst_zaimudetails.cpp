/*
 * Checks the subtotal functions and the full rebuild of the statement lines on a ReviewDataSet
 * filled by hand. A test opens a ReviewDataOverride, writes cells through its data(), calls
 * functions that are given no data set, and reads the results back from the same data, so the
 * override has to stand before the first call. Single subtotals and SGA allocation sums come
 * first, then the rebuild, which goes from breakdown cells to lines and from there to totals.
 * Corporation and individual lines are compared as text, so "1,000" and "1000" differ; cost report
 * lines are compared as numbers.
 */
#include <mdlZaimuDetails.h>

#include <reviewdata.h>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

QString t(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Destination code and amount share the same item and column index. A sum by cost element finds
// the amount through the code, so an amount with code 0 shows up only in sums that ignore the
// destination.
void setSga(ReviewDataSet &d, int item, int column, int code, double amount)
{
    d.gtSgaAllocation.Item[item].Destination[column] = code;
    d.gtSgaAllocation.Item[item].Allocated[column] = amount;
}

} // namespace

TEST(Subtotals, EmptyOperandsWriteZeroButCapitalKeepsLine91)
{
    ReviewDataOverride o;
    auto &bs = o.data().gtHojinBSLines;
    bs.Amount[91] = t("keep");
    CalcHojinCurrentAssets();
    CalcHojinTangibleAssets();
    CalcHojinCapital();
    CalcKojinGrossProfit();
    for (int line : {13, 28, 29, 30, 31, 83, 84, 89, 96})
        EXPECT_EQ(bs.Amount[line], t("0")) << line;
    EXPECT_EQ(bs.Amount[91], t("keep"));   // line 90 empty: the earned-surplus total is left alone
    EXPECT_EQ(o.data().gtKojinPLLines.Amount[5], QString());   // breakdown cell (3, 1) empty
    EXPECT_EQ(o.data().gtKojinPLLines.Amount[13], t("0"));
}

TEST(Subtotals, ExcludedLinesAndNonNumericOperands)
{
    ReviewDataOverride o;
    auto &bs = o.data().gtHojinBSLines;
    bs.Amount[0] = t("1000");
    bs.Amount[3] = t("500");     // receivables: never in the total
    bs.Amount[4] = t("abc");     // no number: counts 0
    bs.Amount[11] = t("1,250");
    bs.Amount[12] = t("50");     // allowance: deducted
    CalcHojinCurrentAssets();
    EXPECT_EQ(bs.Amount[13], t("2200"));

    bs.Amount[56] = t("10");
    bs.Amount[58] = t("999");
    bs.Amount[68] = t("-3.5");
    CalcHojinCurrentLiabilities();
    EXPECT_EQ(bs.Amount[69], t("6.5"));
}

TEST(Subtotals, CapitalAndNetAssetsChains)
{
    ReviewDataOverride o;
    auto &bs = o.data().gtHojinBSLines;
    const struct { int line; const char *amount; } kLines[] = {
        {78, "1000"}, {79, "10"}, {80, "200"}, {81, "1"}, {82, "2"}, {98, "3"}, {104, "4"}, {85, "50"},
        {86, "5"},    {87, "6"},  {88, "7"},   {99, "8"}, {90, "100"}, {92, "20"}, {93, "30"}, {94, "40"},
        {95, "60"},   {100, "70"}, {101, "80"},
    };
    for (const auto &c : kLines)
        bs.Amount[c.line] = t(c.amount);
    CalcHojinCapital();
    EXPECT_EQ(bs.Amount[83], t("6"));
    EXPECT_EQ(bs.Amount[84], t("206"));
    EXPECT_EQ(bs.Amount[89], t("26"));
    EXPECT_EQ(bs.Amount[91], t("176"));
    EXPECT_EQ(bs.Amount[96], t("1422"));   // 1000+10+200+6+50+26+100+20+30+40-60

    CalcHojinNetAssets();
    EXPECT_EQ(bs.Amount[83], t("10"));
    EXPECT_EQ(bs.Amount[84], t("210"));
    EXPECT_EQ(bs.Amount[91], t("76"));
    EXPECT_EQ(bs.Amount[102], t("1276"));  // 1000+10+210+76-60+40
    EXPECT_EQ(bs.Amount[103], t("120"));
    EXPECT_EQ(bs.Amount[96], t("1476"));
    bs.Amount[77] = t("24");
    CalcHojinLiabilitiesAndNetAssets();
    EXPECT_EQ(bs.Amount[97], t("1500"));
}

TEST(Subtotals, ProfitChainsAndSgaAllocation)
{
    ReviewDataOverride o;
    ReviewDataSet &d = o.data();
    auto &pl = d.gtHojinPLLines;
    pl.Amount[0] = t("10000");
    pl.Amount[1] = t("2000");
    pl.Amount[3] = t("7000");
    pl.Amount[4] = t("1500");
    pl.Amount[9] = t("300");
    setSga(d, 0, 0, 2, 200);
    setSga(d, 19, 6, 0, 250);   // spare items and columns count too
    CalcHojinGrossProfit();
    CalcHojinSgaTotal();
    CalcHojinOperatingProfit();
    EXPECT_EQ(pl.Amount[8], t("3500"));
    // 300 - 200 - 250 = -150. It is not cut off at 0, so the operating profit rises to 3500 + 150
    // = 3650.
    EXPECT_EQ(pl.Amount[30], t("-150"));   // more allocated than the lines hold
    EXPECT_EQ(pl.Amount[31], t("3650"));

    auto &k = d.gtKojinPLLines;
    k.Amount[0] = t("5000");
    k.Amount[3] = t("100");
    k.Amount[4] = t("200");
    k.Amount[6] = t("300");
    k.Amount[7] = t("400");
    d.gtKojinPLBreakdown.Amount(3, 1) = t("150");
    CalcKojinGrossProfit();
    EXPECT_EQ(k.Amount[5], t("150"));
    EXPECT_EQ(k.Amount[8], t("1000"));     // line 5 is a part of line 4, not added
    EXPECT_EQ(k.Amount[13], t("4000"));
}

TEST(Subtotals, KengyoCostReportLeavesOutsourcedProcessingOut)
{
    ReviewDataOverride o;
    auto &a = o.data().gtKengyoCostLines.Amount;
    a[0] = 100.0; a[1] = 200.0; a[4] = 50.0; a[6] = 10.0; a[7] = 20.0; a[8] = 30.0; a[9] = 25.0; a[11] = 5.0;
    a[13] = 15.0;
    CalcKengyoCostReport();
    EXPECT_EQ(a[10], vb::Variant(60.0));
    EXPECT_EQ(a[14], vb::Variant(50.0));
    EXPECT_EQ(a[2], vb::Variant(50.0));
    EXPECT_EQ(a[5], vb::Variant(300.0));
}

TEST(SgaAllocation, SumsByReportElementAndGroup)
{
    ReviewDataOverride o;
    ReviewDataSet &d = o.data();
    setSga(d, 4, 0, 1, 100);    // group 1, construction, material
    setSga(d, 17, 1, 1, 20);    // group 1, construction, material
    setSga(d, 3, 0, 1, 7);      // group 2: not in group 1
    setSga(d, 5, 0, 2, 3);      // other destination
    setSga(d, 6, 2, 1, 40);     // side-business column
    setSga(d, 19, 0, 1, 1000);  // spare item
    // The first argument picks the columns (1 construction, 2 side business), the second the cost
    // element, counted from 0 while the stored code counts from 1, and the third the item group.
    // Here 100 + 20 = 120.
    EXPECT_EQ(SumSgaAllocatedTo(1, 0, 1), 120);
    EXPECT_EQ(SumSgaAllocatedTo(1, 0, 2), 7);
    // Group 0 means no group filter, so the spare item counts as well: 100 + 20 + 7 + 1000.
    EXPECT_EQ(SumSgaAllocatedTo(1, 0, 0), 1127);
    EXPECT_EQ(SumSgaAllocatedTo(2, 0, 1), 40);
    // 100 + 20 + 7 + 3 over all destinations. Unlike the sum by element without a group, this one
    // leaves the spare item's 1000 out.
    EXPECT_EQ(SumSgaAllocated(1), 130);
    EXPECT_EQ(SumSgaAllocated(0), 170);
    EXPECT_EQ(SumSgaAllocated(5), SumSgaAllocated(2));
    EXPECT_EQ(SumSgaAllocated(2), 40);
    EXPECT_EQ(GetSgaItemAllocated(19), 1000);
}

// The full rebuild, per layout and prefecture.
struct RebuildCase
{
    // 0 is the old layout, 1 the one with net assets. The test also computes 1 - layout, so other
    // values would not work.
    int layout;
    // 1 selects the Hokkaido rules; 0 and 27 expect the same results as each other.
    int pref;
};

// Only the TEST_P below uses this fixture. Its instantiated suite carries the prefix
// LayoutsAndPrefectures/, so the plain TESTs named Rebuild do not clash with it.
class Rebuild : public ::testing::TestWithParam<RebuildCase>
{
};

TEST_P(Rebuild, FromHandFilledBreakdownRows)
{
    const RebuildCase c = GetParam();
    ReviewDataOverride o;
    ReviewDataSet &d = o.data();
    d.gbytCurrentPeriod = 2;
    d.glngZaimuLayoutType[2] = c.layout;
    d.glngZaimuLayoutType[0] = 1 - c.layout;   // the current period's layout decides
    d.glngPrefCode = c.pref;
    d.gtHojinZaimu[2].Cost[30] = qint16(1);

    auto &hb = d.gtHojinBSBreakdown.Amount;
    hb(0, 0) = t("1000000");
    hb(0, 8) = t("500");
    hb(1, 2) = t("2000");
    hb(1, 3) = t("77777");   // beyond the section's rows
    hb(11, 10) = t("30");
    hb(12, 0) = t("100");
    d.gtFixedAssetRegister.Column1[0] = t("5000");
    d.gtFixedAssetRegister.Column3[4] = t("1000");
    d.gtFixedAssetRegister.Column2[0] = t("4000");
    d.gtFixedAssetRegister.Column1[13] = t("1,000");
    d.gtFixedAssetRegister.Column2[14] = t("300");
    hb(25, 0) = t("40");     // deferred asset line 47
    hb(27, 1) = t("60");     // line 49
    hb(43, 7) = t("800");
    hb(53, 0) = t("11");
    hb(53, 1) = t("12");
    hb(53, 2) = t("13");
    hb(53, 3) = t("14");
    hb(56, 0) = t("250");    // old layout: line 90; new layout: line 100

    auto &hp = d.gtHojinPLBreakdown.Amount;
    hp(0, 0) = t("9000");
    hp(2, 1) = t("6000");
    hp(35, 0) = t("100");
    hp(35, 2) = t("30");     // refund: subtracted

    d.gtKojinBSBreakdown.Amount(0, 6) = t("700");
    d.gtKojinBSBreakdown.Amount(9, 0) = t("900");   // no effect in Hokkaido
    d.gtKojinPLBreakdown.Amount(3, 1) = t("45");
    d.gtCostReportDetails.MaterialAmount[0] = 10.0;
    d.gtCostReportDetails.MaterialAmount[3] = 4.0;
    d.gtCostReportDetails.LabourAmount[12] = 8.0;
    d.gtAppropriationDetails.Amount(1, 0) = 5.0;
    d.gtKengyoCostDetails.Amount(6, 0) = 3.0;
    d.gtHojinBSLines.Amount[3] = t("stale");         // emptied by the rebuild

    RecalcZaimuDetails();

    const bool hokkaido = c.pref == 1;
    const bool newLayout = c.layout == 1;
    const auto &bs = d.gtHojinBSLines.Amount;
    EXPECT_EQ(bs[0], t("1000500"));
    EXPECT_EQ(bs[1], t("2000"));
    EXPECT_EQ(bs[3], QString());
    // 1000500 + 2000 + 30 - 100: the 77777 beyond the rows is missing, and the allowance is
    // deducted.
    EXPECT_EQ(bs[13], t("1002430"));
    EXPECT_EQ(bs[14], t("5000"));
    EXPECT_EQ(bs[15], t("1000"));
    EXPECT_EQ(bs[16], t("4000"));
    EXPECT_EQ(bs[23], t("1,000"));   // a single register row is copied as typed
    EXPECT_EQ(bs[24], QString());
    EXPECT_EQ(bs[26], t("300"));
    EXPECT_EQ(bs[46], t("4300"));
    EXPECT_EQ(bs[47], hokkaido && !newLayout ? QString() : t("40"));
    EXPECT_EQ(bs[54], hokkaido && !newLayout ? t("60") : t("100"));
    EXPECT_EQ(bs[55], hokkaido && !newLayout ? t("1006790") : t("1006830"));
    EXPECT_EQ(bs[58], QString());
    EXPECT_EQ(bs[69], t("800"));
    if (newLayout) {
        EXPECT_EQ(bs[104], t("11"));
        EXPECT_EQ(bs[81], t("12"));
        EXPECT_EQ(bs[98], t("14"));
        EXPECT_EQ(bs[100], t("250"));
        EXPECT_EQ(bs[90], QString());
        EXPECT_EQ(bs[89], QString());
        EXPECT_EQ(bs[96], t("300"));
    } else {
        EXPECT_EQ(bs[81], t("11"));
        EXPECT_EQ(bs[98], t("13"));
        EXPECT_EQ(bs[90], t("250"));
        EXPECT_EQ(bs[104], QString());
        EXPECT_EQ(bs[96], t("286"));
    }
    const auto &pl = d.gtHojinPLLines.Amount;
    EXPECT_EQ(pl[6], t("3000"));
    EXPECT_EQ(pl[48], t("70"));
    EXPECT_EQ(pl[58], t("2930"));

    const auto &kb = d.gtKojinBSLines.Amount;
    EXPECT_EQ(kb[17], hokkaido ? bs[46] : t("900"));
    EXPECT_EQ(kb[10], hokkaido ? QString() : t("900"));
    EXPECT_EQ(kb[18], hokkaido ? t("5000") : t("1600"));
    EXPECT_EQ(d.gtKojinPLLines.Amount[5], t("45"));

    EXPECT_EQ(d.gtCostReportLines.Amount[0], vb::Variant(6.0));
    EXPECT_EQ(d.gtCostReportLines.Amount[2], vb::Variant(8.0));
    // Period 2's switch (1 in the thousand-yen statement) in the yen record.
    EXPECT_EQ(d.gtCostReportLines.Amount[30], vb::Variant(1000.0));
    EXPECT_EQ(d.gtAppropriationLines.Amount[4], vb::Variant(5.0));
    EXPECT_EQ(d.gtKengyoCostLines.Amount[10], vb::Variant(3.0));
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndPrefectures, Rebuild,
                         ::testing::Values(RebuildCase{0, 0}, RebuildCase{1, 0}, RebuildCase{0, 1}, RebuildCase{1, 1},
                                           RebuildCase{0, 27}, RebuildCase{1, 27}));

TEST(Rebuild, EmptyTablesGiveZeroesAndLeaveCopiedLinesEmpty)
{
    ReviewDataOverride o;
    RecalcZaimuDetails();
    const auto &bs = o.data().gtHojinBSLines.Amount;
    // These lines are sums and get the text 0. The next group is copied or unused, and stays an
    // empty text.
    for (int line : {0, 13, 14, 31, 46, 55, 69, 96, 97})
        EXPECT_EQ(bs[line], t("0")) << line;
    for (int line : {3, 23, 24, 25, 26, 27, 58, 100})
        EXPECT_EQ(bs[line], QString()) << line;
    EXPECT_EQ(o.data().gtKojinBSLines.Amount[38], t("0"));
    EXPECT_EQ(o.data().gtKojinPLLines.Amount[38], t("0"));
}

TEST(Rebuild, OlderFormTakesPeriodZeroLayoutAndThreeDeferredAssetsInHokkaido)
{
    ReviewDataOverride o;
    ReviewDataSet &d = o.data();
    d.glngPrefCode = 1;
    d.glngZaimuLayoutType[0] = 1;
    d.gbytCurrentPeriod = 1;
    d.gtHojinBSBreakdown.Amount(25, 0) = t("40");
    d.gtHojinBSBreakdown.Amount(53, 0) = t("11");
    RecalcZaimuDetailsOld();
    EXPECT_EQ(d.gtHojinBSLines.Amount[47], QString());
    EXPECT_EQ(d.gtHojinBSLines.Amount[104], t("11"));
    RecalcZaimuDetails();   // period 1 in the old layout
    EXPECT_EQ(d.gtHojinBSLines.Amount[81], t("11"));
}
