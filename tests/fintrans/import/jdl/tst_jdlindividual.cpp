// The individual mappers: P&L and balance sheet.

#include "jdlfixture.h"

using namespace fintrans;
using namespace jdltest;

namespace {

using IndividualTest = JdlTest;

} // namespace

TEST_F(IndividualTest, ProfitAndLossFallBacksNameTheirRows)
{
    pl(16, "給与手当", "900000");
    pl(17, "雑給", "1500");
    pl(18, "賞与", "2000");
    pl(19, "旅費交通費", "3000");
    pl(20, "家賃", "100");
    pl(21, "為替差損益", "7");          // matches nothing in lines 7-22
    pl(48, "雑収入", "50");
    pl(85, "材料仕入", "4000");
    pl(92, "労務費", "500");
    pl(93, "外注費", "600");
    pl(113, "経費", "700");
    MapKojinPL();
    EXPECT_EQ(salesShown, 0);
    const KojinPLBreakdown &p = d().gtKojinPLBreakdown;
    const struct { int line, row; const char *name, *amount; } kCells[] = {
        {0, 0, "完成工事高", "0"}, {1, 0, "兼業事業売上高", "0"},
        {7, 0, "給料手当", "900000"}, {7, 2, "雑給・賞与", "3500"}, {13, 2, "旅費交通費", "3000"},
        {18, 1, "家賃", "100"}, {22, 4, "為替差損益", "7"}, {24, 0, "雑収入", "50"},
        {2, 0, "材料費", "4000"}, {3, 0, "労務費", "500"}, {4, 0, "外注費", "600"}, {5, 0, "経費１", "700"},
    };
    for (const auto &c : kCells) {
        EXPECT_EQ(p.Name(c.line, c.row), u(c.name)) << c.line << "," << c.row;
        EXPECT_EQ(p.Amount(c.line, c.row), u(c.amount)) << c.line << "," << c.row;
    }
}

// The side-business share is 3000000 - 2500000 = 500000. The 999 of entry 5 would change it if it
// were read.
TEST_F(IndividualTest, ProfitAndLossSalesSplit)
{
    pl(5, "売上高", "999");   // a corporation's sales entry: not read for an individual
    pl(6, "売上高", "3000000");
    salesAnswer = u("2500000");
    MapKojinPL();
    EXPECT_EQ(salesShown, 1);
    EXPECT_EQ(d().gtKojinPLBreakdown.Amount(0, 0), u("2500000"));
    EXPECT_EQ(d().gtKojinPLBreakdown.Amount(1, 0), u("500000"));
}

// Discounted notes reduce the 500 of notes receivable, but never below zero: 200 leaves 300, 500
// leaves 0, and 700 leaves 0 with 200 over, which is booked as a liability.
TEST_F(IndividualTest, DiscountedNotesAreNettedAgainstNotesReceivable)
{
    // A null liability means that nothing is left over, so the free row must still show its
    // placeholder その他１ and 0.
    const struct { const char *discounted, *notes, *liability; } kCases[] = {
        {"200", "300", nullptr}, {"500", "0", nullptr}, {"700", "0", "200"},
    };
    for (const auto &c : kCases) {
        // Each case needs a fresh import, as the liability row of the last case would otherwise
        // already carry a name.
        SetUp();
        bs(3, "受取手形", "500");
        bs(61, "割引手形", c.discounted);
        MapKojinBS();
        const KojinBSBreakdown &b = d().gtKojinBSBreakdown;
        EXPECT_EQ(b.Amount(1, 0), u(c.notes)) << c.discounted;
        // What is left over becomes a current liability in the first free row of line 24.
        EXPECT_EQ(b.Name(24, 2), u(c.liability ? "割引手形" : "その他１")) << c.discounted;
        EXPECT_EQ(b.Amount(24, 2), u(c.liability ? c.liability : "0")) << c.discounted;
    }
}

// No dialog is due because there are neither side-business sales nor an entry 19 (前渡金).
// Receivables, payables and advances received therefore go wholly to the construction rows.
TEST_F(IndividualTest, BalanceSheetPlacesAccountsAndAllowancesWithoutDialog)
{
    bs(0, "現金", "100");
    bs(5, "完成工事未収入金", "800");
    bs(12, "商品", "40");                // the first two inventory rows count once each
    bs(13, "製品", "2");
    bs(16, "未成工事支出金", "240");
    bs(20, "立替金", "9");               // no row: a free row of line 7
    bs(28, "建物", "5000");
    bs(50, "(科目名未記入)", "");         // empty rows of the sheet make no rows
    bs(51, "(科目名未記入)", "");
    // Both owner's drawings entries add up in one row, 10 + 5 = 15, although the second has a
    // longer name.
    bs(53, "事業主貸", "10");
    bs(56, "事業主貸（家事）", "5");
    bs(60, "工事未払金", "400");         // a dialog entry under a row's name still counts once
    bs(62, "未払金", "150");
    bs(65, "前受金", "200");
    // The allowances of entries 61 and 77 meet in one row, 30 + 70 = 100. Its name joins what
    // stands before 引当金 in each and ends in a single 引当金.
    bs(61, "賞与引当金", "30");
    bs(77, "退職給与引当金", "70");
    bs(76, "長期借入金", "1000");
    bs(87, "事業主借", "11");
    // The capital and the income of entry 97 are booked under other names than they carry: 期首資本金
    // and 事業主利益.
    bs(92, "元入金", "3000");
    bs(97, "青色申告特別控除前の所得金額", "1234");
    MapKojinBS();
    EXPECT_EQ(kengyoShown, 0);
    const KojinBSBreakdown &b = d().gtKojinBSBreakdown;
    const struct { int line, row; const char *name, *amount; } kCells[] = {
        {0, 0, "現金", "100"}, {7, 1, "商品・製品", "42"}, {7, 5, "立替金", "9"},
        {9, 0, "建物", "5000"}, {15, 3, "その他１", "0"}, {15, 4, "その他２", "0"},
        {29, 0, "事業主貸勘定", "15"},
        {2, 1, "売掛金（建設業）", "800"}, {5, 0, "未成工事支出金", "240"},
        {17, 1, "買掛金（建設業）", "400"}, {17, 0, "工事未払金", "150"},
        {21, 1, "工事前受金", "200"}, {5, 1, "前渡金", "0"},
        {23, 0, "賞与・退職給与引当金", "100"}, {25, 0, "長期借入金", "1000"},
        {27, 0, "期首資本金", "3000"}, {28, 0, "事業主借勘定", "11"}, {30, 0, "事業主利益", "1234"},
    };
    for (const auto &c : kCells) {
        EXPECT_EQ(b.Name(c.line, c.row), u(c.name)) << c.line << "," << c.row;
        EXPECT_EQ(b.Amount(c.line, c.row), u(c.amount)) << c.line << "," << c.row;
    }
}

// The construction shares are typed and the rest goes to side business: receivables 800 - 600 =
// 200, advances paid 60 - 45 = 15. Payables are typed in full, so their side-business row shows 0.
TEST_F(IndividualTest, BalanceSheetSideBusinessSplit)
{
    jdlState().mstrKengyoKin = u("500000");
    bs(5, "完成工事未収入金", "800");
    bs(19, "前渡金", "60");
    bs(60, "買掛金", "400");
    kengyoScript = [](KengyoFuriwakeInput &dialog) {
        // The field numbers are those of the corporation's test: 0 receivables, 2 payables, 5
        // advances paid. Only the fields with an entry behind them are typed.
        typeConstruction(dialog, {{0, u("600")}, {2, u("400")}, {5, u("45")}});
        EXPECT_TRUE(dialog.cmdOK_Click());
    };
    MapKojinBS();
    EXPECT_EQ(kengyoShown, 1);
    const KojinBSBreakdown &b = d().gtKojinBSBreakdown;
    const struct { int line, row; const char *name, *amount; } kCells[] = {
        {2, 1, "売掛金（建設業）", "600"}, {7, 0, "売掛金（兼業）", "200"},
        {17, 1, "買掛金（建設業）", "400"}, {24, 0, "買掛金（兼業）", "0"},
        {5, 1, "前渡金", "45"}, {7, 5, "前渡金", "15"},
    };
    for (const auto &c : kCells) {
        EXPECT_EQ(b.Name(c.line, c.row), u(c.name)) << c.line << "," << c.row;
        EXPECT_EQ(b.Amount(c.line, c.row), u(c.amount)) << c.line << "," << c.row;
    }
}

// No side-business sales are set, so it is the 前渡金 of entry 19 that brings up the dialog.
TEST_F(IndividualTest, ClosedSplitDialogKeepsWhatItOffered)
{
    bs(5, "完成工事未収入金", "800");
    bs(19, "前渡金", "60");
    kengyoScript = [](KengyoFuriwakeInput &dialog) { dialog.closeBox(); };
    MapKojinBS();
    EXPECT_EQ(kengyoShown, 1);
    const KojinBSBreakdown &b = d().gtKojinBSBreakdown;
    EXPECT_EQ(b.Amount(2, 1), u("800"));   // fixed as construction before the dialog
    EXPECT_EQ(b.Name(7, 5), u("前渡金"));  // advances paid, not split: a free row
    EXPECT_EQ(b.Amount(7, 5), u("60"));
}
