/*
 * Pins down what the sole-proprietor balance-sheet and profit-and-loss checks report, down to the
 * exact Japanese text, level and category. A test writes amounts into the shared statement data,
 * selects a period and one of the two layout entry points, and reads the findings back from the
 * check object. Table-driven cases clear the period and build a new check object, so one case
 * cannot colour the next. Apart from the first test, expectations are filtered by category, so
 * findings from unrelated checks do not disturb them.
 */
#include "checkfixture.h"

namespace {

vb::Variant n(qint32 value)
{
    return vb::Variant(value);
}

const char *kNoItemsTail = "が入力されていません。千円単位入力で内訳科目が全て千円以下の場合は入力の必要はありません。　";

class KojinChecks : public CheckTest
{
protected:
    // Puts one amount in each statement so that neither counts as blank. No case here sets index
    // 60 for its own purpose, so the filler does not collide with the amounts under test.
    void enterBoth(int period = 0)
    {
        data.gtKojinZaimu[period].BS[60] = n(1);
        data.gtKojinZaimu[period].PL[60] = n(1);
    }
    QList<Finding> run(bool newLayout = false, int year = 0)
    {
        // Year 0 is the base period (基準決算) and 2 the one two periods earlier (前々期), as the
        // expected texts show.
        check.setSelYear(year);
        newLayout ? check.CheckZaimuKojinEX_N() : check.CheckZaimuKojinEX();
        return findingsOf(check);
    }
    static QList<Finding> withCategory(const QList<Finding> &found, qint32 category)
    {
        QList<Finding> picked;
        for (const Finding &f : found) {
            if (f.category1 == category)
                picked.append(f);
        }
        return picked;
    }
};

} // namespace

TEST_F(KojinChecks, EmptyPeriodsGiveOnlyThePresenceFindings)
{
    // The whole list is compared, so this also proves that the other checks stay silent on empty
    // amounts.
    EXPECT_EQ(run(), (QList<Finding>{{u("（基準決算）－個人－貸借対照表が入力されていません。"), 1, 11, 50, 2},
                                     {u("（基準決算）－個人－損益計算書が入力されていません。"), 1, 12, 51, 2}}));
    fintrans::CDataCheck earlier;
    earlier.setSelYear(2);
    earlier.CheckZaimuKojinEX_N();
    EXPECT_EQ(findingsOf(earlier),
              (QList<Finding>{{u("（前々期）－個人－貸借対照表が入力されていません。初回申請時のみ３期分の財務諸表入力が必要です。"), 1, 11, 50, 2},
                              {u("（前々期）－個人－損益計算書が入力されていません。初回申請時のみ３期分の財務諸表入力が必要です。"), 1, 12, 51, 2}}));
}

TEST_F(KojinChecks, CurrentAssets)
{
    const QString heading = u("（基準決算）[個人－貸借対照表－流動資産] ");
    // The allowance is subtracted, so cash 5 and allowance 5 give a calculated total of 0. A blank
    // total is then accepted, and a total of 1 is 1,000 yen off, inside 18 x 999 = 17,982. A total
    // of 20 is 20,000 yen off and is reported. With cash 5 alone the sum is no longer 0, so the
    // missing total is an error.
    const struct { vb::Variant cash, allowance, total; const char *text; qint32 level; } cases[] = {
        {vb::Variant(), vb::Variant(), n(10), "内訳金額が入力されていません。千円単位入力で内訳科目が全て千円以下の場合は入力の必要はありません。　", 0},
        {n(5), n(5), vb::Variant(), nullptr, 0},
        {n(5), n(5), n(1), nullptr, 0},   // 1,000 yen within 18 x 999
        {n(5), n(5), n(20), "流動資産合計に入力されている金額と実際に計算した流動資産の金額の差が(内訳科目数×999円)の誤差範囲を超えています。　", 1},
        {n(5), vb::Variant(), vb::Variant(), "流動資産合計が入力されていません。　", 1},
    };
    for (const auto &c : cases) {
        fintrans::CDataCheck fresh;
        data.gtKojinZaimu[0] = {};
        enterBoth();
        data.gtKojinZaimu[0].BS[0] = c.cash;
        data.gtKojinZaimu[0].BS[11] = c.allowance;
        data.gtKojinZaimu[0].BS[12] = c.total;
        fresh.CheckZaimuKojinEX();
        const QList<Finding> found = withCategory(findingsOf(fresh), 106);
        if (c.text)
            EXPECT_EQ(found, (QList<Finding>{{heading + u(c.text), c.level, 11, 106, 2}}));
        else
            EXPECT_TRUE(found.isEmpty());
    }
}

TEST_F(KojinChecks, SalesTotalWithoutBreakdown)
{
    // A total of 1 without a breakdown is tolerated, while 2 is reported. A negative line does not
    // count as a breakdown: 50 with a line of -3 still gives the finding. The new layout differs
    // in the account name it prints.
    const struct { vb::Variant total, line; bool newLayout; const char *text; } cases[] = {
        {n(2), vb::Variant(), false, "（基準決算）[個人－損益計算書－売上高] 売上高が合計のみ入力されており内訳が入力されていません。千円単位入力で内訳科目が全て千円以下の場合は入力の必要はありません。　"},
        {n(2), vb::Variant(), true, "（基準決算）[個人－損益計算書－完成工事高] 完成工事高が合計のみ入力されており内訳が入力されていません。千円単位入力で内訳科目が全て千円以下の場合は入力の必要はありません。　"},
        {n(1), vb::Variant(), false, nullptr},
        {n(50), n(-3), false, "（基準決算）[個人－損益計算書－売上高] 売上高が合計のみ入力されており内訳が入力されていません。千円単位入力で内訳科目が全て千円以下の場合は入力の必要はありません。　"},
    };
    for (const auto &c : cases) {
        fintrans::CDataCheck fresh;
        data.gtKojinZaimu[0] = {};
        enterBoth();
        data.gtKojinZaimu[0].PL[2] = c.total;
        data.gtKojinZaimu[0].PL[1] = c.line;
        c.newLayout ? fresh.CheckZaimuKojinEX_N() : fresh.CheckZaimuKojinEX();
        const QList<Finding> found = withCategory(findingsOf(fresh), 133);
        if (c.text)
            EXPECT_EQ(found, (QList<Finding>{{u(c.text), 0, 12, 133, 2}}));
        else
            EXPECT_TRUE(found.isEmpty());
    }
}

TEST_F(KojinChecks, NewLayoutTexts)
{
    enterBoth();
    data.gtKojinZaimu[0].BS[46] = n(3);
    data.gtKojinZaimu[0].PL[10] = n(4);
    const QList<Finding> found = run(true);
    EXPECT_EQ(withCategory(found, 115),
              (QList<Finding>{{u("（基準決算）[個人－貸借対照表－純資産合計] 内訳金額") + u(kNoItemsTail), 0, 11, 115, 2}}));
    fintrans::CDataCheck totalOnly;
    // Index 46 has to be emptied first: it is the net-assets total, one of the two amounts whose
    // absence the 116 finding reports.
    data.gtKojinZaimu[0].BS[46] = vb::Variant();
    data.gtKojinZaimu[0].BS[47] = n(3);
    totalOnly.CheckZaimuKojinEX_N();
    EXPECT_EQ(withCategory(findingsOf(totalOnly), 116),
              (QList<Finding>{{u("（基準決算）[個人－貸借対照表－負債純資産合計] 負債合計・純資産合計") + u(kNoItemsTail), 0, 11, 116, 2}}));
    EXPECT_EQ(withCategory(found, 135),
              (QList<Finding>{{u("（基準決算）[個人－損益計算書－完成工事原価] 完成工事原価・兼業事業売上原価") + u(kNoItemsTail), 0, 12, 135, 2}}));
}

TEST_F(KojinChecks, PrefectureOneTestsTheCorporationAssetLines)
{
    data.glngPrefCode = 1;
    enterBoth();
    data.gtKojinZaimu[0].BS[21] = n(10);   // the individual fixed-asset total is not tested here
    data.gtHojinZaimu[0].BS[34] = n(10);   // but the corporation lines in its place are
    data.gtHojinZaimu[0].BS[51] = n(10);
    const QList<Finding> found = run();
    EXPECT_TRUE(withCategory(found, 110).isEmpty());
    // The last value is 1 here and 2 in the other individual findings, because the amounts tested
    // come from the corporation's record.
    EXPECT_EQ(withCategory(found, 107),
              (QList<Finding>{{u("（基準決算）[個人－貸借対照表－有形固定資産] 内訳金額") + u(kNoItemsTail), 0, 11, 107, 1}}));
    const QList<Finding> presence = withCategory(found, 50);
    EXPECT_TRUE(presence.isEmpty()) << "the corporation line counts as an entered balance sheet";

    fintrans::CDataCheck newLayout;
    newLayout.CheckZaimuKojinEX_N();
    EXPECT_EQ(withCategory(findingsOf(newLayout), 110).size(), 1) << "no prefecture case in the new layout";
}
