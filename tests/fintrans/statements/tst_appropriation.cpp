/*
 * Tests the functions that derive appropriation totals and the labels of provisions and reserves.
 * Each test opens a ReviewDataOverride, writes the inputs straight into its data set, calls a
 * function that takes no arguments and reads the results from the same set. The label tests call
 * their function several times on one set, so later steps build on names left there by earlier
 * ones and cannot be reordered freely.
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

} // namespace

TEST(Appropriation, UnappropriatedProfitFromStatementOrDetailLine)
{
    const struct { vb::Variant bs105; double expectedU; } kCases[] = {
        {vb::Variant(qint16(12)), 12000}, {vb::Variant(qint16(0)), 99999}, {vb::Variant(), 99999},
    };
    for (const auto &c : kCases) {
        ReviewDataOverride o;
        ReviewDataSet &d = o.data();
        d.gtHojinZaimu[0].BS[105] = c.bs105;
        d.gtHojinBSLines.Amount[90] = t("99999");
        CalcAppropriation();
        const auto &a = d.gtAppropriationLines.Amount;
        EXPECT_EQ(a[4], vb::Variant(0.0));
        EXPECT_EQ(a[5], vb::Variant(c.expectedU));
        EXPECT_EQ(a[13], vb::Variant(0.0));
        EXPECT_EQ(a[20], vb::Variant(0.0));
        EXPECT_EQ(a[21], vb::Variant(c.expectedU));
        EXPECT_TRUE(a[0].isEmpty());   // never written
    }
}

TEST(Appropriation, Totals)
{
    ReviewDataOverride o;
    auto &a = o.data().gtAppropriationLines.Amount;
    o.data().gtHojinBSLines.Amount[90] = t("1000");
    a[1] = 10.0; a[2] = vb::Variant(t("20")); a[3] = 30.0;
    a[6] = 100.0; a[12] = 200.0; a[14] = 5.0; a[19] = 7.0;
    CalcAppropriation();
    EXPECT_EQ(a[4], vb::Variant(60.0));
    EXPECT_EQ(a[5], vb::Variant(1060.0));
    EXPECT_EQ(a[13], vb::Variant(300.0));
    EXPECT_EQ(a[20], vb::Variant(12.0));
    EXPECT_EQ(a[21], vb::Variant(772.0));
}

TEST(ProvisionLabels, JoinPartsBeforeHikiOfRowsWithAmounts)
{
    ReviewDataOverride o;
    ReviewDataSet &d = o.data();
    auto &b = d.gtHojinBSBreakdown;
    // Rows 0 to 2 qualify, "1,200" being read despite its comma. Row 3 drops out for a zero
    // amount, row 4 for an empty one and row 5 for having no name. 修繕 has no 引 to cut at and is
    // kept whole.
    const struct { int row; const char *name, *amount; } kRows[] = {
        {0, "賞与引当金", "500"}, {1, "退職給与引当金", "1,200"}, {2, "修繕", "3"}, {3, "製品保証引当金", "0"},
        {4, "工事損失引当金", ""}, {5, "", "100"},
    };
    for (const auto &r : kRows) {
        b.Name(42, r.row) = t(r.name);
        b.Amount(42, r.row) = t(r.amount);
    }
    d.gtHojinZaimu[0].BSName[122] = t("old");
    SetHojinProvisionNames();
    EXPECT_EQ(d.gtHojinZaimu[0].BSName[121], t("賞与・退職給与・修繕"));
    EXPECT_EQ(d.gtHojinZaimu[0].BSName[122], QString());   // no qualifying row replaces the old label

    d.glngPrefCode = 1;   // Hokkaido: row 1 of line 42 counts as nameless
    SetHojinProvisionNames();
    EXPECT_EQ(d.gtHojinZaimu[0].BSName[121], t("賞与・修繕"));

    d.gtKojinBSBreakdown.Name(23, 2) = t("貸倒引当金");
    d.gtKojinBSBreakdown.Amount(23, 2) = t("10");
    SetKojinProvisionName();
    EXPECT_EQ(d.gtKojinZaimu[0].BSName[52], t("貸倒"));
}

TEST(ReserveLabels, KeysPlaceholdersAndLayouts)
{
    ReviewDataOverride o;
    ReviewDataSet &d = o.data();
    // With the current period at 1 the reserve labels are expected in gtEquityChanges[1] as well,
    // while the statement labels are read from gtHojinZaimu[0].
    d.gbytCurrentPeriod = 1;
    auto &b = d.gtHojinBSBreakdown;
    b.Name(55, 0) = t("特別償却準備金");
    b.Name(55, 1) = t("圧縮記帳積立金");
    b.Name(55, 3) = t("その他準備金");
    b.Name(53, 2) = t("減資差益");
    SetHojinProvisionNames();
    EXPECT_EQ(d.gtHojinZaimu[0].BSName[123], t("特別償却"));
    EXPECT_EQ(d.gtHojinZaimu[0].BSName[124], t("圧縮記帳"));
    EXPECT_EQ(d.gtEquityChanges[1].ColumnName[0], t("特別償却"));
    EXPECT_EQ(d.gtEquityChanges[1].ColumnName[1], t("圧縮記帳"));
    EXPECT_EQ(d.gtHojinZaimu[0].BSName[103], t("減資差益"));

    d.glngPrefCode = 1;   // Hokkaido, old layout: first reserve keyed by 積, deferred names copied
    b.Name(28, 0) = t("新株発行費");
    b.Name(29, 0) = t("その他社債発行費");
    d.gtHojinZaimu[0].BSName[62] = t("社債発行費");
    SetHojinProvisionNames();
    EXPECT_EQ(d.gtHojinZaimu[0].BSName[123], QString());
    EXPECT_EQ(d.gtHojinZaimu[0].BSName[103], t("その他準備金"));
    EXPECT_EQ(d.gtHojinZaimu[0].BSName[60], t("新株発行費"));
    EXPECT_EQ(d.gtHojinZaimu[0].BSName[62], t("社債発行費"));

    d.glngZaimuLayoutType[1] = 1;   // new layout: slot 103 is left alone
    d.gtHojinZaimu[0].BSName[103] = t("kept");
    SetHojinProvisionNames();
    EXPECT_EQ(d.gtHojinZaimu[0].BSName[103], t("kept"));

    d.gtHojinPLBreakdown.Name(39, 0) = t("別途積立金");          // key 準: not contained
    d.gtHojinPLBreakdown.Name(40, 0) = t("___積立金取崩額");    // placeholder
    // The preset text shows that a name without the key empties the slot rather than leaving the
    // old label.
    d.gtHojinZaimu[0].PLName[79] = t("x");
    SetPLReserveNames();
    EXPECT_EQ(d.gtHojinZaimu[0].PLName[79], QString());
    EXPECT_EQ(d.gtHojinZaimu[0].PLName[80], QString());

    // Entries 1, 2, 10, 11, 14 and 15 feed the labels 31 to 36 in that order. Entry 2 is a
    // placeholder of full-width underscores and gives an empty label; the others lose everything
    // from 準備金 or 積立金 on.
    const char *names[] = {"", "特別償却準備金取崩額", "＿＿積立金取崩額", "", "", "", "", "", "", "",
                           "特別償却準備金", "圧縮記帳積立金", "", "", "海外投資準備金取崩額", "配当積立金取崩額"};
    for (int entry = 0; entry < 16; ++entry)
        d.gtAppropriationDetails.Name(entry, 0) = t(names[entry]);
    SetAppropriationReserveNames();
    const char *expected[] = {"特別償却", "", "特別償却", "圧縮記帳", "海外投資", "配当"};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(d.gtHojinZaimu[0].ApprName[31 + k], t(expected[k])) << k;
}
