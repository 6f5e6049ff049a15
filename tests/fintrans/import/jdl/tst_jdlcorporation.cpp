// The corporation mappers: cost report, side-business cost report, P&L and balance sheet.

#include "jdlfixture.h"

#include <amounttext.h>
#include <variant.h>

using namespace fintrans;
using namespace jdltest;

namespace {

using CorporationTest = JdlTest;

// Turns a Variant cell into a double, so a cell can be compared with a plain number whether the
// mapper left a Decimal or a Double in it.
double num(const vb::Variant &v)
{
    return VariantToDouble(v);
}

// Expected text of the branch-account warning. It is compared as a whole string, so the two blanks
// at its end count too.
const QString kBranchMessage = u("本支店勘定に金額が残っています。資本金に加算処理を行いますので取込み後に修正するか、"
                                 "適当な科目に振替後に再度取り込みを行ってください。  ");

} // namespace

// Entries are matched by name within their range of the profit-and-loss table: 78-80 go to
// material, 84-85 to labour, 93 to subcontract, 100-101 to expenses, 114-116 to work in progress.
// A name without a line of its own lands in the collecting line of its group, material 4 or labour
// 10.
TEST_F(CorporationTest, CostReportMatchesByNameAndCollectsTheRest)
{
    pl(78, "当期材料仕入高", "300000");
    pl(80, "期首材料棚卸高", "1000");
    pl(79, "材料仕入", "20000");          // no material line of that name
    pl(84, "従業員給与手当", "450000");
    pl(85, "現場手当", "5000");           // unmatched labour
    pl(93, "外注加工費", "700000");        // subcontract whatever the name
    pl(100, "家賃", "120000");
    pl(101, "家賃", "5");
    pl(114, "期首未成工事支出金", "10");
    pl(115, "期末未成工事支出金", "20");
    pl(116, "振替", "3");
    MapHojinCostReport();
    const CostReportDetails &c = d().gtCostReportDetails;
    EXPECT_EQ(num(c.MaterialAmount[1]), 300000);
    EXPECT_EQ(num(c.MaterialAmount[0]), 1000);
    EXPECT_EQ(num(c.MaterialAmount[4]), 20000);
    EXPECT_EQ(num(c.LabourAmount[0]), 450000);
    EXPECT_EQ(num(c.LabourAmount[10]), 5000);
    EXPECT_EQ(num(c.SubcontractAmount[0]), 700000);
    EXPECT_EQ(num(c.ExpenseAmount[7]), 120005);   // both on the first 家賃 line
    EXPECT_EQ(num(c.ExpenseAmount[8]), 0);
    EXPECT_EQ(num(c.WipAmount[0]), 10);
    // Entry 116 is added to the closing balance although its name says nothing of it: 20 + 3 = 23.
    EXPECT_EQ(num(c.WipAmount[1]), 23);
    // No entry above supplies a 1, so this value is set by the mapping itself.
    EXPECT_EQ(c.WipAmount[3], vb::Variant(qint16(1)));
    EXPECT_EQ(c.ExpenseAmount[40].type(), vb::Variant::Type::Decimal);   // cleared lines are a decimal zero
}

// The flag moves the whole reading by one entry. With 0 the opening stock is entry 6, purchases
// are 7 + 8 - 9 - 11 and the closing stock is 12; with -1 they are entry 7, 8 + 9 - 10 - 12 and
// entry 13.
TEST_F(CorporationTest, SideBusinessCostFromItsEntriesForBothKinds)
{
    // The amounts all differ, so reading a wrong entry changes a result. With flag 0 the 77777 of
    // entry 10 and the 9 of entry 13 must not appear anywhere.
    const char *amounts[] = {"30000", "200000", "1000", "500", "77777", "300", "50000", "9"};   // PL 6-13
    for (int k = 6; k <= 13; ++k)
        pl(k, "", amounts[k - 6]);
    // With flag 0 purchases are 200200, the total 30000 + 200200 = 230200 and the cost 230200 -
    // 50000 = 180200. With -1 purchases are negative, -126277, which leaves a total of 73723 and a
    // cost of 73714.
    const struct { int flag; double opening, purchases, total, closing, cost; } kCases[] = {
        {0, 30000, 200000 + 1000 - 500 - 300, 230200, 50000, 180200},
        {-1, 200000, 1000 + 500 - 77777 - 50000, 200000 - 126277, 9, 200000 - 126277 - 9},
    };
    for (const auto &c : kCases) {
        // Both runs write to the same details with no reset between them, so the second must
        // replace the first result and not add to it.
        MapKengyoCost(c.flag);
        const KengyoCostDetails &k = d().gtKengyoCostDetails;
        EXPECT_EQ(num(k.Amount(0, 0)), c.opening) << c.flag;
        EXPECT_EQ(num(k.Amount(1, 0)), c.purchases) << c.flag;
        EXPECT_EQ(num(k.Amount(2, 0)), 0) << c.flag;
        EXPECT_EQ(num(k.Amount(3, 0)), c.total) << c.flag;
        EXPECT_EQ(num(k.Amount(4, 0)), c.closing) << c.flag;
        EXPECT_EQ(num(k.Amount(5, 0)), c.cost) << c.flag;
    }
}

// Names are checked along with amounts because the mapper also names rows: 給与手当 is booked in the
// row 給料手当, and an account without a row brings its own name.
TEST_F(CorporationTest, ProfitAndLossPlacesByRangeAndKeepsTaxRows)
{
    pl(15, "役員報酬", "600000");
    pl(16, "給与手当", "900000");
    // The expected cell is -1500 without the separator, unlike 繰越利益剰余金 in the balance sheet test,
    // which keeps its text -250,000.
    pl(17, "雑給", "-1,500");
    pl(18, "家賃", "100");
    pl(19, "家賃", "20");
    pl(20, "(科目名未記入)", "5000");
    pl(48, "受取利息", "1234.5");
    pl(72, "法人税・住民税", "70000");
    pl(73, "法人税等追徴税額", "3000");
    pl(74, "法人税等調整額", "-400");
    MapHojinPL();
    EXPECT_EQ(salesShown, 0);   // no sales, no dialog
    const HojinPLBreakdown &p = d().gtHojinPLBreakdown;
    const struct { int line, row; const char *name, *amount; } kCells[] = {
        {0, 0, "完成工事高１", "0"}, {1, 0, "兼業事業売上高１", "0"},
        {4, 0, "役員報酬", "600000"}, {5, 0, "給料手当", "900000"}, {5, 4, "雑給", "-1500"},
        {19, 1, "家賃", "120"}, {24, 9, "(科目名未記入)", "5000"}, {25, 0, "受取利息", "1234.5"},
        {35, 0, "法人税・住民税", "70000"}, {35, 3, "法人税等追徴税額", "3000"}, {36, 0, "法人税等調整額", "-400"},
    };
    for (const auto &c : kCells) {
        EXPECT_EQ(p.Name(c.line, c.row), u(c.name)) << c.line << "," << c.row;
        EXPECT_EQ(p.Amount(c.line, c.row), u(c.amount)) << c.line << "," << c.row;
    }
}

// The typed construction share is stored as typed, separators included, while the side-business
// share is calculated: 5000000 - 4000000 gives 1000000 without separators. That remainder also
// stays in mstrKengyoKin.
TEST_F(CorporationTest, SalesAreSplitInTheDialog)
{
    pl(5, "売上高", "5000000");
    salesAnswer = u("4,000,000");
    MapHojinPL();
    EXPECT_EQ(salesShown, 1);
    EXPECT_EQ(d().gtHojinPLBreakdown.Amount(0, 0), u("4,000,000"));
    EXPECT_EQ(d().gtHojinPLBreakdown.Amount(1, 0), u("1000000"));
    EXPECT_EQ(jdlState().mstrKengyoKin, u("1000000"));
}

// Entries 19 (前渡金) and 91 (別途積立金) are left out on purpose: ClosedDialogsKeepWhatTheyOffered sets
// them and gets the dialog even without side-business sales.
TEST_F(CorporationTest, BalanceSheetWithoutSideBusinessAsksNothing)
{
    bs(0, "現金", "1200000");
    bs(1, "普通預金", "3400000");
    bs(5, "完成工事未収入金", "800000");
    // Entries 12 and 13 share the row 商品・製品: 100000 + 50000 = 150000.
    bs(12, "商品", "100000");
    bs(13, "製品", "50000");
    bs(16, "未成工事支出金", "240000");
    bs(24, "前払費用", "1000");
    bs(41, "ソフトウェア", "90000");
    bs(42, "特許権", "7000");
    bs(30, "建物", "2000000");
    bs(38, "建設仮勘定", "60");
    bs(60, "買掛金", "400000");
    bs(63, "工事未払金", "150000");   // a dialog entry under a row's name still counts once
    bs(66, "未払費用", "0");
    bs(70, "前受金", "200000");
    bs(85, "資本金", "10000000");
    // A balance left here is added to the capital, 10000000 + 200000 = 10200000, and brings up the
    // warning.
    bs(86, "本支店勘定", "200000");
    bs(92, "繰越利益剰余金", "-250,000");
    MapHojinBS();
    EXPECT_EQ(kengyoShown, 0);
    const QList<msgbox::Shown> expected{{kBranchMessage, msgbox::vbExclamation, u("本支店勘定が残っています")}};
    // The whole list is compared, so a second message or another icon or title would fail as well.
    EXPECT_EQ(msgbox::shownMessages(), expected);

    const HojinBSBreakdown &b = d().gtHojinBSBreakdown;
    const struct { int line, row; const char *name, *amount; } kCells[] = {
        {0, 0, "現金", "1200000"}, {0, 5, "普通預金", "3400000"},
        {11, 1, "商品・製品", "150000"}, {9, 0, "前払費用", "1000"},
        {16, 1, "ソフトウェア", "0"}, {13, 0, "特許権", "7000"},
        // Receivables, work in progress, payables and advances received: all construction.
        {2, 1, "売掛金（建設業）", "800000"}, {6, 0, "未成工事支出金", "240000"},
        {33, 1, "買掛金（建設業）", "400000"}, {33, 0, "工事未払金", "150000"}, {39, 1, "工事前受金", "200000"},
        {11, 0, "売掛金（兼業）", "0"}, {43, 0, "買掛金（兼業）", "0"},
        {36, 2, "未払費用", "0"},
        {50, 0, "資本金", "10200000"}, {55, 2, "繰越利益剰余金", "-250,000"},
        // Without the dialog the reserve rows keep their defaults.
        {55, 0, "____準備金", "0"}, {55, 1, "____積立金", "0"},
    };
    for (const auto &c : kCells) {
        EXPECT_EQ(b.Name(c.line, c.row), u(c.name)) << c.line << "," << c.row;
        EXPECT_EQ(b.Amount(c.line, c.row), u(c.amount)) << c.line << "," << c.row;
    }
    // Buildings and construction in progress are read back from the register, entry 30 at index 0
    // and entry 38 at index 15, both in Column2.
    const FixedAssetRegister &r = d().gtFixedAssetRegister;
    EXPECT_EQ(r.Column2[0], u("2000000"));
    EXPECT_EQ(r.Column2[15], u("60"));
    EXPECT_EQ(r.Column1[0], u("0"));
}

// Each typed amount is the construction share and the rest becomes side business: receivables
// 800000 - 700000 = 100000, payables 400000 - 300000 = 100000, advances received 200000 - 150000 =
// 50000, advances paid 60000 - 40000 = 20000. The 未払金 of 150000 is typed in full, so it moves to
// 工事未払金 and its own row shows 0.
TEST_F(CorporationTest, SideBusinessSplitAndRetainedEarningsComeFromTheDialog)
{
    // MapHojinPL does not run here, so the side-business sales it would leave behind are set by
    // hand.
    jdlState().mstrKengyoKin = u("1000000");
    bs(5, "完成工事未収入金", "800000");
    bs(16, "未成工事支出金", "240000");
    bs(19, "前渡金", "60000");
    bs(60, "買掛金", "400000");
    bs(63, "未払金", "150000");
    bs(70, "前受金", "200000");
    bs(91, "別途積立金", "90000");
    // The script runs inside MapHojinBS and so must be in place before that call. It plays the
    // user's events in their order, Change while typing and then LostFocus; the cells then hold
    // 30,000 although 30000 was typed.
    kengyoScript = [](KengyoFuriwakeInput &dialog) {
        typeConstruction(dialog, {{0, u("700000")}, {1, u("240000")}, {2, u("300000")}, {3, u("150000")},
                                  {4, u("150000")}, {5, u("40000")}});
        // The typed word takes the place of the blank in the row's default name, so ____準備金
        // becomes 利益準備金. The two reserves together use up the 90000 of entry 91.
        dialog.txtKName[0] = u("利益");
        dialog.txtJyoyoKin_Change(0, u("30000"));
        dialog.txtJyoyoKin_LostFocus(0);
        dialog.txtKName[1] = u("別途");
        dialog.txtJyoyoKin_Change(1, u("60000"));
        dialog.txtJyoyoKin_LostFocus(1);
        EXPECT_TRUE(dialog.cmdOK_Click());
    };
    MapHojinBS();
    EXPECT_EQ(kengyoShown, 1);
    const HojinBSBreakdown &b = d().gtHojinBSBreakdown;
    const struct { int line, row; const char *name, *amount; } kCells[] = {
        {2, 1, "売掛金（建設業）", "700000"}, {11, 0, "売掛金（兼業）", "100000"},
        {6, 0, "未成工事支出金", "240000"},
        {33, 1, "買掛金（建設業）", "300000"}, {43, 0, "買掛金（兼業）", "100000"},
        {33, 0, "工事未払金", "150000"}, {35, 0, "未払金", "0"},
        {39, 1, "工事前受金", "150000"}, {43, 2, "前受金", "50000"},
        {6, 2, "前渡金", "40000"}, {11, 6, "前渡金", "20000"},
        {55, 0, "利益準備金", "30,000"}, {55, 1, "別途積立金", "60,000"},
    };
    for (const auto &c : kCells) {
        EXPECT_EQ(b.Name(c.line, c.row), u(c.name)) << c.line << "," << c.row;
        EXPECT_EQ(b.Amount(c.line, c.row), u(c.amount)) << c.line << "," << c.row;
    }
}

TEST_F(CorporationTest, DeferredAssetsByNameOrByTheChosenLine)
{
    bs(55, "創立費", "100");          // matches line 25: no dialog
    bs(56, "試験研究費", "300");
    kurinobeAnswer = 5;               // 開発費
    MapHojinBS();
    EXPECT_EQ(kurinobeShown, 1);
    const HojinBSBreakdown &b = d().gtHojinBSBreakdown;
    EXPECT_EQ(b.Amount(25, 0), u("100"));
    EXPECT_EQ(b.Amount(27, 0), u("300"));
    EXPECT_EQ(b.Amount(30, 0), u("0"));

    // The other-assets choices place the account under its own name.
    const struct { int destination, line, row; } kOthers[] = {{6, 16, 5}, {7, 23, 4}};
    for (const auto &o : kOthers) {
        // SetUp is called again for each case so that one destination's result does not carry over
        // to the next.
        SetUp();
        bs(56, "試験研究費", "300");
        kurinobeAnswer = o.destination;
        MapHojinBS();
        EXPECT_EQ(d().gtHojinBSBreakdown.Name(o.line, o.row), u("試験研究費")) << o.destination;
        EXPECT_EQ(d().gtHojinBSBreakdown.Amount(o.line, o.row), u("300")) << o.destination;
    }
}

TEST_F(CorporationTest, ClosedDialogsKeepWhatTheyOffered)
{
    const struct { const char *sideSales; int line, row; const char *amount; } kCases[] = {
        {"1000000", 11, 0, "800000"},   // receivables offered wholly as side business
        {"", 2, 1, "800000"},           // receivables fixed as construction
    };
    for (const auto &c : kCases) {
        SetUp();
        // The counter is set back for each case, since the check below expects exactly one dialog
        // per case.
        kengyoShown = 0;
        jdlState().mstrKengyoKin = u(c.sideSales);
        bs(5, "完成工事未収入金", "800000");
        bs(19, "前渡金", "60000");
        bs(91, "別途積立金", "90000");
        bs(56, "試験研究費", "300");
        // The box is closed without OK, so the mapper has to work with the values the dialog
        // started with.
        kengyoScript = [](KengyoFuriwakeInput &dialog) { dialog.closeBox(); };
        kurinobeAnswer = 3;
        MapHojinBS();
        EXPECT_EQ(kengyoShown, 1) << c.sideSales;
        const HojinBSBreakdown &b = d().gtHojinBSBreakdown;
        EXPECT_EQ(b.Amount(c.line, c.row), u(c.amount)) << c.sideSales;
        EXPECT_EQ(b.Name(11, 6), u("前渡金")) << c.sideSales;
        EXPECT_EQ(b.Amount(11, 6), u("60000")) << c.sideSales;
        EXPECT_EQ(b.Name(55, 0), u("____準備金")) << c.sideSales;
        // With no reserves entered, the 90000 stays in row 3 and the two reserve rows keep their
        // default names.
        EXPECT_EQ(b.Amount(55, 3), u("90000")) << c.sideSales;
    }
    // The deferred-asset dialog closed: its preselected line 創立費.
    SetUp();
    bs(56, "試験研究費", "300");
    JdlDialogs &dialogs = jdlDialogs();
    dialogs.kurinobe = [](KurinobeFuriwakeInput &dialog) {
        dialog.lstDest = 4;
        dialog.closeBox();
    };
    MapHojinBS();
    EXPECT_EQ(d().gtHojinBSBreakdown.Amount(25, 0), u("300"));
    EXPECT_EQ(d().gtHojinBSBreakdown.Amount(30, 0), u("0"));
}
