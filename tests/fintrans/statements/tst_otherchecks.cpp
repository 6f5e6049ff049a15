/*
 * Tests the warnings for amounts left under a numbered default name and for officers' borrowings
 * entered as an account of their own. Names and amounts are kept in parallel arrays, and a default
 * name is reported when its amount is also filled in. The argument of the CheckZaimuOthers calls
 * tells the check run (2) from other uses (1), which changes the rules for corporations. Findings
 * come out statement by statement, and the tests compare that order.
 */
#include "checkfixture.h"

namespace {

vb::Variant n(qint32 value)
{
    return vb::Variant(value);
}

const char *kClosing = "に金額が入力されています。正しい科目名に変更して下さい。　";

class OtherChecks : public CheckTest
{
};

} // namespace

TEST_F(OtherChecks, CorporationSeparateItemsWithTheirDefaultNames)
{
    auto &items = data.gtHojinSeparateItems[0];
    // Separate items match with or without parentheses, but the digits must be full-width: その他12
    // passes as an ordinary name. An amount of 0 counts as not entered.
    const struct { const char *name; vb::Variant amount; bool found; } cases[] = {
        {"その他１２", n(5), true}, {"(その他１２)", n(5), true}, {"前払金", n(5), false},
        {"その他１２", n(0), false}, {"その他１２", vb::Variant(), false}, {"その他12", n(5), false},
    };
    for (const auto &c : cases) {
        fintrans::CDataCheck fresh;
        items.Name[1][0] = u(c.name);   // item 21
        items.Amount[1][0] = c.amount;
        fresh.CheckZaimuOthersHojin(2);
        if (c.found)
            EXPECT_EQ(findingsOf(fresh), (QList<Finding>{{u("（基準決算）[法人－貸借対照表] その他１２") + u(kClosing), 1, 7, 177, 1}})) << c.name;
        else
            EXPECT_EQ(fresh.errnum(), 0) << c.name;
    }
}

TEST_F(OtherChecks, CorporationStatementLinesAndTheirRules)
{
    auto &h = data.gtHojinZaimu[1];
    h.BS[30] = n(1);
    h.BSName[30] = u("(その他１１)");   // the plain form only on statement lines
    // The name index is not always the amount index: amount 58 belongs to name 60, 72 to 75 in PL
    // and 33 to 38 in Appr, while Cost uses 24 for both.
    h.BS[58] = n(1);
    h.BSName[60] = u("その他２８");
    h.PL[72] = n(1);
    h.PLName[75] = u("その他１８");
    h.Appr[33] = n(1);
    h.ApprName[38] = u("その他２");
    h.Cost[24] = n(1);
    h.CostName[24] = u("その他２");
    data.gtHojinSeparateItems[1].Amount[4][3] = n(2);   // item 87: その他４０
    data.gtHojinSeparateItems[1].Name[4][3] = u("その他４０");
    check.setSelYear(1);
    check.CheckZaimuOthersHojin(2);
    // Six names are set but four are reported. The parenthesised statement line does not match,
    // and the cost report is not tested with argument 2.
    EXPECT_EQ(findingsOf(check), (QList<Finding>{{u("（前期）[法人－貸借対照表] その他２８") + u(kClosing), 1, 7, 157, 1},
                                                 {u("（前期）[法人－貸借対照表] その他４０") + u(kClosing), 1, 7, 203, 1},
                                                 {u("（前期）[法人－損益計算書] その他１８") + u(kClosing), 1, 8, 246, 1},
                                                 {u("（前期）[利益処分] その他２") + u(kClosing), 1, 10, 265, 1}}));

    // The cost-report warning only outside the check run, for prefecture 1 in the old layout;
    // the appropriation only while the period worked on is in the old layout.
    fintrans::CDataCheck purposeOne;
    purposeOne.setSelYear(1);
    data.glngPrefCode = 1;
    purposeOne.CheckZaimuOthersHojin(1);
    EXPECT_TRUE(findingsOf(purposeOne).contains(
        Finding{u("（前期）[完成工事原価報告書] 経費内訳のその他２に金額が入力されています。北海道へ提出する場合等で経費の内訳を印刷する場合は正しい科目名に変更して下さい。　"), 0, 9, 261, 1}));
    fintrans::CDataCheck newLayout;
    newLayout.setSelYear(1);
    data.glngZaimuLayoutType[0] = 1;
    newLayout.CheckZaimuOthersHojin(1);
    // The layout of period 0 decides although period 1 is checked. The appropriation and
    // cost-report findings drop out, leaving two for the balance sheet and one for profit and
    // loss.
    EXPECT_EQ(newLayout.errnum(), 3);
}

TEST_F(OtherChecks, IndividualNamesAreKubun1)
{
    auto &items = data.gtKojinSeparateItems[0];
    items.Name[1][0] = u("その他１０");   // item 21
    items.Amount[1][0] = n(4);
    data.gtKojinZaimu[0].PL[45] = n(4);
    data.gtKojinZaimu[0].PLName[50] = u("その他１０");
    check.CheckZaimuOthersKojin(2);
    // The same default name in both statements gives one finding for each.
    EXPECT_EQ(findingsOf(check), (QList<Finding>{{u("（基準決算）[個人－貸借対照表] その他１０") + u(kClosing), 1, 11, 87, 1},
                                                 {u("（基準決算）[個人－損益計算書] その他１０") + u(kClosing), 1, 12, 132, 1}}));
}

TEST_F(OtherChecks, OfficersBorrowings)
{
    // The name alone triggers the finding, as no amount is set. Its index decides the section: 70
    // is a current liability, 90 a fixed one.
    const struct { const char *name; int nameIndex; bool current; bool fixed; } cases[] = {
        {"役員 借入金", 70, true, false},
        {"役員　借入金", 70, false, false},   // a full-width space is not removed
        {"役員借入金", 90, false, true},
    };
    for (const auto &c : cases) {
        fintrans::CDataCheck fresh;
        data.gtHojinZaimu[0] = {};
        data.gtHojinZaimu[0].BSName[std::size_t(c.nameIndex)] = u(c.name);
        fresh.CheckHoZaimuYakuinKariire();
        QList<Finding> expected;
        if (c.current)
            expected.append({u("（基準決算）[法人－貸借対照表－流動負債] 役員借入金が計上されています。短期借入金に含めてください。"), 0, 7, 160, 1});
        if (c.fixed)
            expected.append({u("（基準決算）[法人－貸借対照表－固定負債] 役員借入金が計上されています。長期借入金に含めてください。"), 0, 7, 161, 1});
        EXPECT_EQ(findingsOf(fresh), expected) << c.name;
    }
    fintrans::CDataCheck separate;
    // Removes the name left by the last case, which would otherwise add a second finding.
    data.gtHojinZaimu[0] = {};
    data.gtHojinSeparateItems[0].Name[4][20] = u("役員借入金");   // item 104
    separate.CheckHoZaimuYakuinKariire();
    EXPECT_EQ(separate.errnum(), 1);
}
