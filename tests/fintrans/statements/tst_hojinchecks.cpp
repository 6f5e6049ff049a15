/*
 * Runs the two corporate statement checks of CDataCheck, CheckZaimuHojinEX and
 * CheckZaimuHojinEX_N, on small planted statements and compares the findings they leave. A test
 * writes figures into the fixture's data, selects a period, runs a check and reads the result
 * through findingsOf, often narrowed to one category1 or heading. Amounts are entered in thousands
 * of yen while the tolerance is 999 yen per item, so many cases sit just on either side of item
 * count x 999. Where a test runs several cases, each gets its own CDataCheck, so an expectation
 * sees the findings of that case alone.
 */
#include "checkfixture.h"

namespace {

vb::Variant n(qint32 value)
{
    return vb::Variant(value);
}

// Both endings close with a full-width blank. Expected texts are assembled from them and compared
// whole, so the blank has to stay.
const char *kNoItemsTail = "が入力されていません。千円単位入力で内訳科目が全て千円以下の場合は入力の必要はありません。　";
const char *kMismatchTail = "の金額の差が(内訳科目数×999円)の誤差範囲を超えています。　";

class HojinChecks : public CheckTest
{
protected:
    // Enough entered that neither presence finding shows.
    void enterBoth(int period = 0)
    {
        // These two lines set off no rule of the new layout by themselves; EquityChangesPerColumn
        // depends on that when it expects an empty list.
        data.gtHojinZaimu[period].BS[120] = n(1);
        data.gtHojinZaimu[period].PL[80] = n(1);
    }
    QList<Finding> run(bool newLayout = false, int year = 0)
    {
        // The year is also the period's index in the data: 0 is 基準決算, 1 is 前期 and 2 is 前々期. It
        // must be set before the check runs.
        check.setSelYear(year);
        newLayout ? check.CheckZaimuHojinEX_N() : check.CheckZaimuHojinEX();
        return findingsOf(check);
    }
};

} // namespace

// The lists are compared whole, so this also shows that no total or tolerance rule speaks up on an
// empty period. The two earlier periods carry an extra sentence about the first application.
TEST_F(HojinChecks, EmptyPeriodsGiveOnlyThePresenceFindings)
{
    const struct { int year; bool newLayout; const char *bs, *pl; } cases[] = {
        {0, false, "（基準決算）－法人－貸借対照表が入力されていません。", "（基準決算）－法人－損益計算書が入力されていません。"},
        {1, false, "（前期）－法人－貸借対照表が入力されていません。初回申請時のみ３期分の財務諸表入力が必要です。",
         "（前期）－法人－損益計算書が入力されていません。初回申請時のみ３期分の財務諸表入力が必要です。"},
        {2, true, "（前々期）－法人－貸借対照表が入力されていません。初回申請時のみ３期分の財務諸表入力が必要です。",
         "（前々期）－法人－損益計算書が入力されていません。初回申請時のみ３期分の財務諸表入力が必要です。"},
    };
    for (const auto &c : cases) {
        fintrans::CDataCheck fresh;
        fresh.setSelYear(c.year);
        c.newLayout ? fresh.CheckZaimuHojinEX_N() : fresh.CheckZaimuHojinEX();
        EXPECT_EQ(findingsOf(fresh), (QList<Finding>{{u(c.bs), 1, 7, 47, 1}, {u(c.pl), 1, 8, 48, 1}})) << c.year;
    }
}

TEST_F(HojinChecks, SeparateItemsAloneCountAsABalanceSheet)
{
    data.gtHojinSeparateItems[0].Amount[4][3] = n(3);   // item 87, fixed liabilities
    // Neither a zero nor a text that is no number counts as an entry, so the income statement is
    // still reported as missing.
    data.gtHojinZaimu[0].PL[0] = n(0);
    data.gtHojinZaimu[0].PL[1] = vb::Variant(u("abc"));
    const QList<Finding> found = run();
    // Stops the test here if nothing was found, because the next line reads the first finding.
    ASSERT_GE(found.size(), 1);
    EXPECT_EQ(found[0].text, u("（基準決算）－法人－損益計算書が入力されていません。"));
    for (const Finding &f : found)
        EXPECT_FALSE(f.text.contains(u("貸借対照表が入力されていません"))) << f.text.toStdString();
}

TEST_F(HojinChecks, CurrentAssetsToleranceAndZeroSum)
{
    const QString heading = u("（基準決算）[法人－貸借対照表－流動資産] ");
    const QString mismatch = heading + u("流動資産合計に入力されている金額と実際に計算した流動資産") + u(kMismatchTail);
    const QString noTotal = heading + u("流動資産合計が入力されていません。　");
    // The rule covers 23 items, so the limit is 23 x 999 = 22,977 yen: a gap of 22,000 passes and
    // 23,000 is reported. The allowance is subtracted, so 100 and 100 make 0 and the total may
    // stay empty, but a total that is entered is still compared with that 0. A text in the cash
    // line is no item, which leaves the total without a breakdown.
    const struct { vb::Variant cash, allowance, separate, total; const char *expected; qint32 level; } cases[] = {
        {n(100), vb::Variant(), vb::Variant(), n(122), nullptr, 0},       // 22,000 yen <= 23 x 999
        {n(100), vb::Variant(), vb::Variant(), n(123), "mismatch", 1},    // 23,000 yen
        {n(100), n(100), vb::Variant(), vb::Variant(), nullptr, 0},       // items cancel out: no total needed
        {n(100), n(100), vb::Variant(), n(30), "mismatch", 1},
        {n(100), n(100), vb::Variant(), n(22), nullptr, 0},
        {vb::Variant(), vb::Variant(), n(7), vb::Variant(), "noTotal", 1},   // a separate item is an item
        {vb::Variant(u("x")), vb::Variant(), vb::Variant(), n(1), "noItems", 0},
    };
    for (const auto &c : cases) {
        fintrans::CDataCheck fresh;
        // Clears the lines of the case before. The separate item lives outside this structure and
        // is overwritten by each case below.
        data.gtHojinZaimu[0] = {};
        enterBoth();
        data.gtHojinZaimu[0].BS[0] = c.cash;
        data.gtHojinZaimu[0].BS[17] = c.allowance;
        data.gtHojinSeparateItems[0].Amount[0][9] = c.separate;
        data.gtHojinZaimu[0].BS[18] = c.total;
        fresh.CheckZaimuHojinEX();
        QList<Finding> found;
        for (const Finding &f : findingsOf(fresh)) {
            // Category 204 is the current assets rule; findings of other rules on the same figures
            // are passed over.
            if (f.category1 == 204)
                found.append(f);
        }
        if (!c.expected) {
            EXPECT_TRUE(found.isEmpty()) << found.size();
            continue;
        }
        // The table holds short keys, and the full text is built from them here.
        const QString text = QString::fromUtf8(c.expected) == u("mismatch") ? mismatch
            : QString::fromUtf8(c.expected) == u("noTotal")                 ? noTotal
                                                                            : heading + u("内訳金額") + u(kNoItemsTail);
        EXPECT_EQ(found, (QList<Finding>{{text, c.level, 7, 204, 1}}));
    }
}

TEST_F(HojinChecks, RulesWithoutASubtractedLineHaveNoZeroSumExemption)
{
    enterBoth();
    // 500 and -500 also add up to 0, yet the missing total is reported, unlike the cash and
    // allowance case of the current assets.
    data.gtHojinZaimu[0].BS[28] = n(500);
    data.gtHojinZaimu[0].BS[21] = n(-500);
    const QList<Finding> found = run();
    EXPECT_TRUE(found.contains(Finding{u("（基準決算）[法人－貸借対照表－有形固定資産] 有形固定資産計が入力されていません。　"), 1, 7, 205, 1}));
}

TEST_F(HojinChecks, PrefectureOneCountsLine97AsAReserve)
{
    const QString otherSurplus = u("（基準決算）[法人－貸借対照表－資本剰余金] その他資本剰余金計が入力されていません。　");
    const QString reservesWithoutItems = u("（基準決算）[法人－貸借対照表－利益剰余金] 任意積立金の内訳金額") + u(kNoItemsTail);
    for (const qint32 prefecture : {1, 13}) {
        fintrans::CDataCheck fresh;
        data.glngPrefCode = prefecture;
        enterBoth();
        data.gtHojinZaimu[0].BS[97] = n(50);
        data.gtHojinZaimu[0].BS[104] = n(50);
        fresh.CheckZaimuHojinEX();
        QList<Finding> found;
        for (const Finding &f : findingsOf(fresh)) {
            if (f.category1 == 214 || f.category1 == 216)
                found.append(f);
        }
        if (prefecture == 1)
            EXPECT_TRUE(found.isEmpty());
        else
            EXPECT_EQ(found, (QList<Finding>{{otherSurplus, 1, 7, 214, 1}, {reservesWithoutItems, 0, 7, 216, 1}}));
    }
    // Only while the period being worked on is in the old layout.
    fintrans::CDataCheck newLayoutWorked;
    data.glngPrefCode = 1;
    data.glngZaimuLayoutType[0] = 1;
    newLayoutWorked.CheckZaimuHojinEX();
    EXPECT_TRUE(findingsOf(newLayoutWorked).contains(Finding{otherSurplus, 1, 7, 214, 1}));
}

TEST_F(HojinChecks, SalesEnteredOnlyAsTotal)
{
    const QString oldText = u("（前期）[法人－損益計算書－営業損益] 売上高が合計のみ入力されており内訳が入力されていません。千円単位入力で内訳科目が全て千円以下の場合は入力の必要はありません。　");
    const QString newText = u("（前期）[法人－損益計算書－売上高] 売上高が合計のみ入力されており内訳が入力されていません。千円単位入力で内訳科目が全て千円以下の場合は入力の必要はありません。　");
    // The limit is 2 x 999 = 1,998 yen, so a total of 2 is warned about and a total of 1 is not.
    // The two layouts differ only in the heading of the text.
    const struct { vb::Variant total, construction; bool newLayout; bool warned; } cases[] = {
        {n(2), vb::Variant(), false, true},      // 2,000 yen > 1,998
        {n(1), vb::Variant(), false, false},
        {n(5000), n(-10), false, true},          // a negative line is no breakdown
        {n(5000), n(1), false, false},
        {n(2), vb::Variant(), true, true},
    };
    for (const auto &c : cases) {
        fintrans::CDataCheck fresh;
        data.gtHojinZaimu[1] = {};
        enterBoth(1);
        data.gtHojinZaimu[1].PL[2] = c.total;
        data.gtHojinZaimu[1].PL[0] = c.construction;
        fresh.setSelYear(1);
        c.newLayout ? fresh.CheckZaimuHojinEX_N() : fresh.CheckZaimuHojinEX();
        const Finding warning{c.newLayout ? newText : oldText, 0, 8, 247, 1};
        // Looks for this one warning only, since other rules can report on the same figures.
        EXPECT_EQ(findingsOf(fresh).contains(warning), c.warned) << c.newLayout;
    }
}

TEST_F(HojinChecks, OrdinaryProfitHasItsOwnZeroSumWording)
{
    const struct { qint32 other; qint32 total; bool newLayout; const char *text; } cases[] = {
        {0, 10, false, "（基準決算）[法人－損益計算書－経常損益] 経常利益(経常損失)に入力されている金額と実際に計算した経常利益(経常損失)"},
        {0, 10, true, "（基準決算）[法人－損益計算書－経常利益（経常損失）] 経常利益(経常損失)に入力されている金額と実際に計算した経常利益(経常損失)"},
        {20, 90, false, nullptr},   // 20 - 100 + 100 = 20 against 90: far off
        {20, 22, false, nullptr},
    };
    for (const auto &c : cases) {
        fintrans::CDataCheck fresh;
        data.gtHojinZaimu[0] = {};
        enterBoth();
        data.gtHojinZaimu[0].PL[38] = n(100);
        data.gtHojinZaimu[0].PL[43] = n(c.other);
        data.gtHojinZaimu[0].PL[50] = n(100);
        data.gtHojinZaimu[0].PL[51] = n(c.total);
        c.newLayout ? fresh.CheckZaimuHojinEX_N() : fresh.CheckZaimuHojinEX();
        QList<Finding> found;
        for (const Finding &f : findingsOf(fresh)) {
            if (f.category1 == 253)
                found.append(f);
        }
        const QString main = u("（基準決算）[法人－損益計算書－経常損益] 経常利益(経常損失)に入力されている金額と実際に計算した経常損益(経常損失)") + u(kMismatchTail);
        if (c.text)
            EXPECT_EQ(found, (QList<Finding>{{u(c.text) + u(kMismatchTail), 1, 8, 253, 1}}));
        else if (c.total == 90)
            EXPECT_EQ(found, (QList<Finding>{{main, 1, 8, 253, 1}}));
        else
            EXPECT_TRUE(found.isEmpty()) << "2,000 yen is within 3 x 999";
    }
}

TEST_F(HojinChecks, NetProfitSubtractsOnlyTheTaxTotal)
{
    enterBoth();
    auto &pl = data.gtHojinZaimu[0].PL;
    pl[63] = n(500);
    pl[64] = n(999);
    pl[66] = n(200);
    pl[67] = n(300);
    for (const Finding &f : run())
        EXPECT_NE(f.category1, 257) << f.text.toStdString();
}

TEST_F(HojinChecks, SgaWithoutItemsOrWithoutTotal)
{
    enterBoth();
    // A total without items is reported with level 0; further down, an item without its total is
    // reported with level 1.
    data.gtHojinZaimu[0].PL[37] = n(100);
    EXPECT_TRUE(run().contains(Finding{u("（基準決算）[法人－損益計算書－営業損益] 販売費及び一般管理費の内訳金額") + u(kNoItemsTail), 0, 8, 249, 1}));
    fintrans::CDataCheck fresh;
    data.gtHojinZaimu[0].PL[37] = vb::Variant();
    data.gtHojinZaimu[0].PL[9] = n(100);
    fresh.CheckZaimuHojinEX_N();
    EXPECT_TRUE(findingsOf(fresh).contains(Finding{u("（基準決算）[法人－損益計算書－販売費及び一般管理費] 販売費及び一般管理費の合計が入力されていません。　"), 1, 8, 249, 1}));
}

TEST_F(HojinChecks, NewLayoutNetAssetsRules)
{
    // Picks findings by their heading, so the totals of the net assets can be looked at one by
    // one.
    const auto about = [](const QList<Finding> &found, const char *heading) {
        QList<Finding> picked;
        for (const Finding &f : found) {
            if (f.text.contains(u(heading)))
                picked.append(f);
        }
        return picked;
    };
    enterBoth();
    auto &bs = data.gtHojinZaimu[0].BS;
    auto &pl = data.gtHojinZaimu[0].PL;
    pl[67] = n(10);
    pl[75] = n(999);   // the unappropriated profit is no rule of this layout
    // The limit is 8 x 999 = 7,992 yen: 1007 against 1000 is 7,000 yen and passes, while the 1008
    // set later is 8,000 yen and is reported.
    bs[95] = n(1000);
    bs[111] = n(1007);   // 7,000 yen within 8 x 999
    const QList<Finding> found = run(true);
    EXPECT_TRUE(about(found, "当期未処分利益").isEmpty());
    EXPECT_TRUE(about(found, "[法人－貸借対照表－純資産合計]").isEmpty());

    fintrans::CDataCheck again;
    bs[111] = n(1008);
    again.CheckZaimuHojinEX_N();
    EXPECT_EQ(about(findingsOf(again), "[法人－貸借対照表－純資産合計]"),
              (QList<Finding>{{u("（基準決算）[法人－貸借対照表－純資産合計] 純資産合計に入力されている金額と実際に計算した純資産") + u(kMismatchTail), 1, 7, 218, 1}}));

    fintrans::CDataCheck cancelling;
    bs[95] = vb::Variant();
    bs[92] = n(100);
    bs[110] = n(100);
    cancelling.CheckZaimuHojinEX_N();
    EXPECT_TRUE(about(findingsOf(cancelling), "[法人－貸借対照表－株主資本合計]").isEmpty());
}

TEST_F(HojinChecks, EquityChangesPerColumn)
{
    enterBoth();
    auto &changes = data.gtEquityChanges[0].Amount;
    const QString tail = u("] 当期変動額合計の欄に入力されている金額と実際に計算した当期変動額の合計の差が(内訳科目数×999円)の誤差範囲を超えています。　");
    EXPECT_TRUE(run(true).isEmpty()) << "an empty changes statement";

    // Row 49 holds the column's total and rows 2 and 7 hold changes. With two change lines the
    // limit is 1,998 yen, so 101 against 102 passes and 103 is reported. The running number skips
    // columns 18 and 19, which is why 18 stands for column 20.
    const struct { qint32 column, newShares, other, total; qint32 runningNumber; const char *name; } cases[] = {
        {0, 0, 0, 10, 0, "資本金"},        // a total without any change line
        {0, 100, 1, 102, -1, nullptr},     // 1,000 yen within 2 x 999
        {0, 100, 1, 103, 0, "資本金"},
        {20, 5, 0, 0, 18, "純資産合計"},   // running number 18 is column 20
        {18, 5, 0, 0, -1, nullptr},        // columns 18 and 19 are not tested
    };
    for (const auto &c : cases) {
        fintrans::CDataCheck fresh;
        data.gtEquityChanges[0] = {};
        // A 0 in the table leaves the cell empty, so the case for column 20 has a change but no
        // total at all.
        changes(2, c.column) = c.newShares ? n(c.newShares) : vb::Variant();
        changes(7, c.column) = c.other ? n(c.other) : vb::Variant();
        changes(49, c.column) = c.total ? n(c.total) : vb::Variant();
        fresh.CheckZaimuHojinEX_N();
        const QList<Finding> found = findingsOf(fresh);
        if (!c.name)
            EXPECT_TRUE(found.isEmpty()) << c.column;
        else
            EXPECT_EQ(found, (QList<Finding>{{u("（基準決算）[法人－株主資本等変動計算書－") + u(c.name) + tail, 1, 29, c.runningNumber, 1}}));
    }
}
