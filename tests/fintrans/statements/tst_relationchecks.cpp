/*
 * Seeds single lines of the statements in the review data, lets CDataCheck compare figures that
 * must agree between statements, and compares the findings it returns. A finding is one message
 * with four numbers, and a single mismatch usually yields several findings with the same text. The
 * data set stays as the earlier steps of a test left it, so later steps build on them. Most later
 * steps take a new CDataCheck, so that findings of the step before are not counted again.
 */
#include "checkfixture.h"

namespace {

vb::Variant n(double value)
{
    return vb::Variant(value);
}

class RelationChecks : public CheckTest
{
protected:
    // Selects the year before the check runs, because the check works on the selected year. The
    // result holds what the fixture's own check object has gathered, not just this call's share.
    QList<Finding> run(bool newLayout, int year, int purpose = 2)
    {
        check.setSelYear(year);
        newLayout ? check.CheckZaimuRelation_N(purpose) : check.CheckZaimuRelation(purpose);
        return findingsOf(check);
    }
};

} // namespace

TEST_F(RelationChecks, BalanceOfTheOldLayoutTruncatesAndSwitchesOff)
{
    auto &bs = data.gtHojinZaimu[1].BS;
    bs[62] = n(1000);
    // The fraction does not count: 1000.4 against 1000 agrees, while 1001 below is one off and is
    // reported.
    bs[112] = n(1000.4);
    EXPECT_TRUE(run(false, 1).isEmpty());

    fintrans::CDataCheck differing;
    bs[112] = n(1001);
    differing.setSelYear(1);
    differing.CheckZaimuRelation(2);
    const QString text = u("（前期）－法人－資産合計と負債資本合計（貸借対照表）が一致していません。");
    // One mismatch gives two findings that differ only in the fourth value, 210 and 219.
    EXPECT_EQ(findingsOf(differing), (QList<Finding>{{text, 1, 7, 210, 1}, {text, 1, 7, 219, 1}}));

    fintrans::CDataCheck off;
    fintrans::gtKsOptions.SiChk = false;
    bs[112] = vb::Variant(u("abc"));   // no number: would differ
    off.setSelYear(1);
    off.CheckZaimuRelation(2);
    EXPECT_EQ(off.errnum(), 0);
}

TEST_F(RelationChecks, UnappropriatedProfitCostAndSideBusiness)
{
    auto &h = data.gtHojinZaimu[0];
    // Two of the three profit figures are 50 and one is 49. All three places are reported, not
    // just the odd one.
    h.BS[105] = n(50);
    h.PL[75] = n(50);
    h.Appr[0] = n(49);
    h.PL[3] = n(1100);
    // With Cost[30] at 1, the cost side is 1000 + (150 - 50) = 1100 and matches this line, so no
    // cost finding is expected.
    h.Cost[6] = n(1000);
    h.Cost[28] = n(150);
    h.Cost[29] = n(50);
    h.Cost[30] = n(1);   // the change in work in progress is spread: 1000 + 100
    // This 7 and the 7 in Extra[5] agree. Extra[2] has no breakdown behind its 3 and causes the
    // inner finding.
    h.PL[4] = n(7);
    h.Extra[5] = n(7);
    h.Extra[2] = n(3);
    const QString label = u("（基準決算）－法人－");
    const QString profit = label + u("当期未処分利益（貸借対照表、損益計算書、利益処分）が一致していません。");
    const QString inner = label + u("兼業事業売上原価報告書において、当期製造原価が内訳と一致していません。");
    EXPECT_EQ(run(false, 0), (QList<Finding>{{profit, 1, 7, 166, 1}, {profit, 1, 8, 258, 1}, {profit, 1, 10, 263, 1},
                                             {inner, 1, 13, 267, 1}}));

    fintrans::CDataCheck switchOff;
    // Without the switch the plain 1000 meets 1100, and the cost finding appears.
    h.Cost[30] = n(0);
    switchOff.CheckZaimuRelation(2);
    const QString cost = label + u("完成工事原価（損益計算書、完成工事原価報告書）が一致していません。");
    // Looks for one finding only, since the profit and breakdown mismatches from above are still
    // in the data.
    EXPECT_TRUE(findingsOf(switchOff).contains(Finding{cost, 1, 8, 225, 1}));
}

TEST_F(RelationChecks, OtherPurposesOnly)
{
    auto &h = data.gtHojinZaimu[0];
    // Two mismatches are planted, 500 against 400 and 100 against 90. Purpose 2 reports neither of
    // them, purpose 1 reports both.
    h.PL[0] = n(500);
    h.BS[92] = n(100);
    data.gtKeisinApplication[0].CompletedWorks(32, 0) = n(400);
    data.gtKeisinApplication[0].TradeFlags.Field3[0] = n(90);
    EXPECT_TRUE(run(false, 0, 2).isEmpty());
    fintrans::CDataCheck purposeOne;
    purposeOne.CheckZaimuRelation(1);
    const QList<Finding> found = findingsOf(purposeOne);
    // Stops the test on another count, because the lines below index the list directly.
    ASSERT_EQ(found.size(), 4);
    EXPECT_EQ(found[0].text, u("（基準決算）－法人－完成工事高（損益計算書、工事種類別完成工事高）が一致していません。\r\n（※決算期の変更を行った場合は完成工事高が一致しない場合があります。）"));
    EXPECT_EQ(found[2].text, u("（基準決算）－法人－自己資本額（貸借対照表と利益処分からの算出、経営規模等評価申請書）が一致していません。"));
    EXPECT_EQ(found[3].viewForm, 14);
}

TEST_F(RelationChecks, IndividualsReadTheirOwnLinesAndTheCorporationSideBusiness)
{
    // Kind 2 in every application turns the checks to the individual's statements.
    for (auto &a : data.gtBunsekiApplication)
        a.CompanyKind = 2;
    auto &k = data.gtKojinZaimu[0];
    // The individual's own totals agree at 300, so the 999 on the corporation balance sheet must
    // have no effect here.
    k.BS[47] = n(300);
    k.BS[22] = n(300);
    data.gtHojinZaimu[0].BS[62] = n(999);
    k.BS[45] = n(10);
    k.PL[48] = n(11);
    // The side business report is shared with corporations, so its finding ends in 1 where the
    // individual's own end in 2.
    k.PL[9] = n(5);
    const QString label = u("（基準決算）－個人－");
    const QString profit = label + u("事業主利益（貸借対照表、損益計算書）が一致していません。");
    const QString kengyo = label + u("兼業事業売上原価（損益計算書、兼業事業売上原価報告書）が一致していません。");
    EXPECT_EQ(run(false, 0), (QList<Finding>{{profit, 1, 11, 77, 2}, {profit, 1, 12, 141, 2}, {kengyo, 1, 12, 122, 2}, {kengyo, 1, 13, 266, 1}}));

    // Prefecture 1 keeps an individual's assets on the corporation balance sheet.
    fintrans::CDataCheck prefecture;
    data.glngPrefCode = 1;
    prefecture.CheckZaimuRelation(2);
    const QString balance = label + u("資産合計と負債資本合計（貸借対照表）が一致していません。");
    // The assets are now the 999, which no longer match 300. The balance findings come first, and
    // the rest of the list is not compared.
    EXPECT_EQ(findingsOf(prefecture).mid(0, 2), (QList<Finding>{{balance, 1, 11, 111, 2}, {balance, 1, 11, 116, 2}}));
}

TEST_F(RelationChecks, NewLayoutClosingBalancesAndLinks)
{
    auto &h = data.gtHojinZaimu[0];
    auto &changes = data.gtEquityChanges[0].Amount;
    h.BS[110] = n(500);
    changes(50, 10) = n(-500);   // treasury shares subtracted in the changes statement
    // This pair agrees at 100. The 3 in BS[104] has no closing balance to match and is the only
    // mismatch.
    h.BS[92] = n(100);
    changes(50, 0) = n(100);
    h.BS[104] = n(3);
    const QString text = u("（基準決算）－法人－貸借対照表の純資産の部と株主資本変動計算書の当期末残高で、新株予約権の金額が一致しません。");
    EXPECT_EQ(run(true, 0), (QList<Finding>{{text, 1, 7, 292, 1}, {text, 1, 29, 292, 1}}));
    // The same check object runs again, so the 2 are the findings of the first run and period 1
    // adds none.
    EXPECT_EQ(run(true, 1).size(), 2) << "period 1 reads its own, empty statements";
}

TEST_F(RelationChecks, FirstApplicationLinksTheBaseToThePreviousPeriod)
{
    const QString oldLink = u("（基準決算）－法人－前期の資本合計（貸借対照表）と、基準決算の純資産合計（株主資本等変動計算書）の前期末残高が一致していません。");
    const QString newLink = u("（基準決算）－法人－前期の純資産合計（株主資本等変動計算書）の当期末残高と、基準決算の純資産合計（株主資本等変動計算書）の前期末残高が一致していません。");
    // The base period opens with 700 while the previous period closed with 800. The previous
    // layout decides where the 800 is read: the balance sheet for 0, the changes statement for 1.
    data.gtBunsekiApplication[0].Field7 = 2;
    data.gtHojinZaimu[1].BS[111] = n(800);
    data.gtEquityChanges[1].Amount(50, 20) = n(800);
    data.gtEquityChanges[0].Amount(0, 20) = n(700);
    const struct { qint32 previousLayout; const char *processingClass; quint8 mark; QList<Finding> expected; } cases[] = {
        {0, "", 2, {{oldLink, 0, 7, 218, 1}, {oldLink, 0, 29, 312, 1}}},
        {1, "", 2, {{newLink, 1, 29, 312, 1}, {newLink, 1, 29, 293, 1}}},
        {1, "3", 2, {}},   // processing class 3: no first-application link
        {1, "", 1, {}},    // applied before
    };
    for (const auto &c : cases) {
        fintrans::CDataCheck fresh;
        data.glngZaimuLayoutType[1] = c.previousLayout;
        data.gtBunsekiKikan[0].Field5[0] = u(c.processingClass);
        data.gtBunsekiApplication[0].Field7 = c.mark;
        fresh.CheckZaimuRelation_N(2);
        QList<Finding> found;
        for (const Finding &f : findingsOf(fresh)) {
            // Keeps only findings on the opening balance, as the seeded amounts may upset other
            // relations too.
            if (f.text.contains(u("前期末残高")))
                found.append(f);
        }
        EXPECT_EQ(found, c.expected) << c.previousLayout << c.processingClass << int(c.mark);
    }
}

TEST_F(RelationChecks, PreviousYearChecks)
{
    // With year 1 selected, the statements at index 2 are examined.
    data.gtHojinZaimu[2].BS[34] = n(10);
    check.setSelYear(1);
    check.CheckZaimuPreYear();
    EXPECT_EQ(findingsOf(check), (QList<Finding>{{u("－法人－[貸借対照表] 前々期固定資産が入力されていません。"), 0, 7, 220, 1},
                                                 {u("－法人－[貸借対照表] 前々期負債資本が入力されていません。"), 0, 7, 221, 1},
                                                 {u("－法人－[貸借対照表] 前々期引当金が入力されていません。"), 0, 7, 222, 1}}));

    // A flagged liability line counts as an allowance.
    fintrans::CDataCheck flagged;
    data.gtZaimuFlags[2].Flag[2] = 1;
    data.gtHojinZaimu[2].BS[69] = n(4);
    flagged.setSelYear(1);
    flagged.CheckZaimuPreYear();
    // One finding fewer than above: the flagged 4 fills the allowance, and the other two stay.
    EXPECT_EQ(flagged.errnum(), 2);

    fintrans::CDataCheck beyond;
    beyond.setSelYear(3);
    beyond.CheckZaimuPreYear();
    EXPECT_EQ(beyond.errnum(), 0);
}
