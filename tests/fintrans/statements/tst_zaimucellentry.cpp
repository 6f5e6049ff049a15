/*
 * Types texts into cells of the statement sheets through ZaimuCellEntry and checks both what the
 * grid shows and what the review data holds afterwards. The order is fixed: the data set is
 * initialised, open() names the sheet in the session and lays it out on the grid, and type() then
 * enters a text. Row and column numbers mean something only for the sheet opened last. Session,
 * grid and data set are shared by all steps of a test, so an entry sees the amounts typed before
 * it.
 */
#include <mdlZaimuDetails.h>
#include <sheetgrid.h>
#include <zaimucellentry.h>
#include <zaimudetailssession.h>
#include <zaimusheets.h>

#include <amounttext.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <msgbox.h>
#include <variant.h>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

QString t(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

class CellEntryTest : public ::testing::Test
{
protected:
    void SetUp() override { InitReviewDataSet(); }

    ReviewDataSet &d() { return data.data(); }

    // ASSERT_TRUE needs a function returning void, and its failure leaves only open(), not the
    // calling test.
    void open(qint32 category, const char *key)
    {
        session.mlngCategory = category;
        session.mstrSheetKey = QString::fromLatin1(key);
        ASSERT_TRUE(sheets.layoutSheet(session.mstrSheetKey)) << key;
    }
    CellEntryResult type(int row, int column, const char *text)
    {
        return entry.ValidateEdit(row, column, t(text));
    }
    // 0 is yen, 1 is thousand yen.
    void setUnit(int unit) { d().glngReviewOptions[6] = unit; }
    // The stored option is inverted: 0 computes the totals, 1 leaves them to be typed by hand.
    void setAutoTotals(bool on) { d().glngReviewOptions[7] = on ? 0 : 1; }
    // These lines are stored as texts, so they are parsed before comparing.
    double hojinPL(int line) { return ParseDouble(d().gtHojinPLLines.Amount[std::size_t(line)]); }

    msgbox::QuietScope quiet;
    ReviewDataOverride data;
    ZaimuDetailsSession session;
    SheetGrid grid;
    // Built from references to session and grid, and entry from all three, so the declaration
    // order must stay as it is.
    ZaimuSheets sheets{session, grid};
    ZaimuCellEntry entry{session, grid, sheets};
};

struct SheetCase
{
    // The prefecture belongs to the case because the same key can be run under two of them, as
    // KSon1 is with 13 and 1.
    qint32 category;
    const char *key;
    qint32 prefecture;
};

// Every input amount cell of a sheet, in yen and in thousand yen, with totals computed and
// typed: what is stored shows again when the sheet displays the records. Binding and row-map
// drift between storing and display shows here.
TEST_F(CellEntryTest, StoredAmountsShowAgainOnEveryInputCell)
{
    const SheetCase cases[] = {{1, "Son1", 13}, {1, "Son2", 13}, {1, "Son3", 13}, {1, "Son4", 13},
                               {5, "KSon1", 13}, {5, "KSon1", 1},  {5, "KSon2", 13}, {5, "KSon3", 13},
                               {6, "Kengyo", 13}, {3, "Rieki", 13},
                               {0, "Shisan1", 13}, {0, "KoShisan1", 13}, {0, "KoShisan2", 13}, {0, "KoShisan3", 13},
                               {0, "Shisan3", 13}, {0, "Fusai1", 13}, {0, "Fusai2", 13}, {0, "Shihon", 13},
                               {4, "KShisan1", 13}, {4, "KShisan2", 13}, {4, "KFusai1", 13}, {4, "KFusai2", 13},
                               {4, "KShihon", 13}, {4, "KoShisan1", 1}, {4, "KoShisan2", 1}, {4, "KoShisan3", 1},
                               {2, "KanGen1", 13}, {2, "KanGen2", 13}, {2, "KanGen3", 13}, {2, "KanGen4", 13},
                               {2, "KanGen5", 13}};
    for (const SheetCase &c : cases) {
        for (const int unit : {0, 1}) {
            for (const bool totals : {true, false}) {
                // Every mix of sheet, unit and totals starts from fresh records, so no amount of
                // the previous round can pass for a stored one.
                InitReviewDataSet();
                // Prefecture, unit and totals are set before the sheet is laid out.
                d().glngPrefCode = c.prefecture;
                setUnit(unit);
                setAutoTotals(totals);
                open(c.category, c.key);
                int checked = 0;
                for (int row = 0; row < grid.rows(); ++row) {
                    // Amounts are looked for in columns 4 to 6. The second bound is for sheets
                    // with fewer columns.
                    for (int column = 4; column <= 6 && column < grid.columns(); ++column) {
                        // The role alone is not enough: a cell laid out as input can still be
                        // closed to editing.
                        if (grid.role(row, column) != CellRole::Input || !sheets.canEdit(row, column))
                            continue;
                        if (QLatin1String(c.key) == QLatin1String("Rieki") && row == 31)
                            continue;   // the dividend per share, checked on its own
                        if (QLatin1String(c.key).startsWith(QLatin1String("KanGen")) && column > 4)
                            continue;   // shares have limits of their own, checked on their own
                        // A cost-report total shows its line with the transfers of the other
                        // reports added or taken off; the inverse holds without transfers.
                        d().gtSgaAllocation.Total1 = d().gtSgaAllocation.Total2 = vb::Variant();
                        d().gtSgaAllocation.Total3 = d().gtSgaAllocation.Total4 = vb::Variant();
                        // Cells get different values, so an amount stored in a neighbour's record
                        // is noticed: row 5 gives 405 in column 4 and 505 in column 5. The value
                        // is never 0, which would show as an empty cell, and below 1000 no
                        // thousands separator gets in the way of the comparison.
                        const QString value = QString::number(row + column * 100);
                        const CellEntryResult result = entry.ValidateEdit(row, column, value);
                        ASSERT_FALSE(result.cancel);
                        EXPECT_EQ(grid.text(row, column), value) << c.key << " pref " << c.prefecture << " row " << row
                                                                 << " column " << column << " unit " << unit
                                                                 << " totals " << totals;
                        ++checked;
                    }
                }
                // Without this, a sheet on which no cell qualified would pass untested.
                EXPECT_GT(checked, 0) << c.key;
            }
        }
    }
}

TEST_F(CellEntryTest, NamesAndTextsByCellKind)
{
    open(1, "Son1");
    // Kept to show that the two refused entries, empty and blanks only, leave the stored name
    // alone.
    const QString before = d().gtHojinPLBreakdown.Name(3, 0);
    EXPECT_TRUE(type(26, 3, "").cancel);
    EXPECT_TRUE(type(26, 3, "   ").cancel);
    EXPECT_EQ(d().gtHojinPLBreakdown.Name(3, 0), before);

    // Rows 26 and 27 are neighbours in one group, entries 0 and 1 of group 3. Typing the second
    // must not disturb the first.
    EXPECT_FALSE(type(26, 3, "兼業売上原価Ａ").cancel);
    EXPECT_FALSE(type(27, 3, "兼業売上原価Ｂ").cancel);
    EXPECT_EQ(d().gtHojinPLBreakdown.Name(3, 0), t("兼業売上原価Ａ"));
    EXPECT_EQ(d().gtHojinPLBreakdown.Name(3, 1), t("兼業売上原価Ｂ"));

    // Digits as a name are stored as typed; the cell shows them as a number until laid out again.
    const CellEntryResult digits = type(5, 3, "2024");
    EXPECT_EQ(digits.cellText, QStringLiteral("2,024"));
    EXPECT_EQ(d().gtHojinPLBreakdown.Name(0, 0), QStringLiteral("2024"));

    // Letters in an amount cell are dropped without a message and stored empty.
    type(5, 4, "100");
    // The 100 typed just before makes the empty result below proof that the old amount was
    // removed.
    const CellEntryResult letters = type(5, 4, "abc");
    EXPECT_FALSE(letters.cancel);
    EXPECT_TRUE(letters.message.isEmpty());
    EXPECT_EQ(d().gtHojinPLBreakdown.Amount(0, 0), QString());
    EXPECT_EQ(grid.text(5, 4), QString());

    // 0 is stored as 0 and shows as an empty cell; "1,500" is stored as plain digits.
    type(6, 4, "0");
    EXPECT_EQ(d().gtHojinPLBreakdown.Amount(0, 1), QStringLiteral("0"));
    EXPECT_EQ(grid.text(6, 4), QString());
    type(6, 4, "1,500");
    EXPECT_EQ(d().gtHojinPLBreakdown.Amount(0, 1), QStringLiteral("1500"));
}

TEST_F(CellEntryTest, RefusedNumbersKeepTheOldValueAndTheEditor)
{
    struct Case
    {
        qint32 category;
        const char *key;
        int row;
        int column;
        const char *text;
        const char *message;   // nullptr: accepted
    };
    // Rates up to and including 100 pass, while anything above, and a negative one, gets the same
    // message. A share by amount is refused even at 0 while its row has no amount yet. The sen
    // cell takes at most two characters: 5.5 is refused like 500, though it is a small number.
    const Case cases[] = {
        {2, "KanGen1", 5, 5, "100", nullptr},
        {2, "KanGen1", 5, 5, "99.5", nullptr},
        {2, "KanGen1", 5, 5, "101", "100%以上は入力出来ません。　"},
        {2, "KanGen1", 5, 5, "150.5", "100%以上は入力出来ません。　"},
        {2, "KanGen1", 5, 5, "-50", "100%以上は入力出来ません。　"},
        {2, "KanGen6", 6, 7, "101", "100%以上は入力出来ません。　"},
        {2, "KanGen1", 5, 6, "0", "振分け元の入力金額より多きな金額は入力出来ません。　"},
        {3, "Rieki", 31, 6, "5", nullptr},
        {3, "Rieki", 31, 6, "50", nullptr},
        {3, "Rieki", 31, 6, "500", "銭の位は３桁以上の数値は入力出来ません。　"},
        {3, "Rieki", 31, 6, "5.5", "銭の位は３桁以上の数値は入力出来ません。　"},
    };
    for (const Case &c : cases) {
        InitReviewDataSet();
        d().glngIssuedShares[0] = 0;
        open(c.category, c.key);
        // A marker in the cell, so that a refused entry can be seen to leave the shown text alone.
        grid.setText(c.row, c.column, QStringLiteral("old"));
        const CellEntryResult result = type(c.row, c.column, c.text);
        if (c.message) {
            EXPECT_TRUE(result.cancel) << c.key << " " << c.text;
            EXPECT_EQ(result.message, t(c.message)) << c.key << " " << c.text;
            EXPECT_EQ(grid.text(c.row, c.column), QStringLiteral("old")) << c.key << " " << c.text;
        } else {
            EXPECT_FALSE(result.cancel) << c.key << " " << c.text;
        }
    }
    // Sen of 50 is stored as the dividend's sen.
    InitReviewDataSet();
    open(3, "Rieki");
    type(31, 6, "50");
    // Element 23 holds the sen, element 22 the whole yen of the dividend per share.
    EXPECT_EQ(VariantToDouble(d().gtAppropriationLines.Amount[23]), 50.0);
}

TEST_F(CellEntryTest, KanGen6DestinationBecomesExpensesUnlessNamed)
{
    open(2, "KanGen6");
    // Neither a number nor an unknown word is refused. Both are replaced by the expenses entry,
    // and only a known name stays.
    EXPECT_EQ(type(6, 6, "3").cellText, t("経費"));
    EXPECT_EQ(type(6, 6, "雑").cellText, t("経費"));
    EXPECT_EQ(type(6, 6, "材料費").cellText, t("材料費"));
}

TEST_F(CellEntryTest, SpecialLossTaxLineSubtractsTheRefundAndNetProfitFollows)
{
    open(1, "Son4");
    // An impossible old value, so that the line can be seen to have been computed anew.
    d().gtHojinPLLines.Amount[58] = QStringLiteral("999999");
    type(35, 4, "300");
    type(36, 4, "100");
    type(37, 4, "50");
    // 300 + 100 - 50: the third of these rows is the refund and is taken off.
    EXPECT_EQ(hojinPL(48), 350.0);
    EXPECT_EQ(hojinPL(51), hojinPL(47) - 350.0);
    // The unappropriated profit follows the net profit too: it is what its own subtotal gives.
    const QString unappropriated = d().gtHojinPLLines.Amount[58];
    EXPECT_NE(unappropriated, QStringLiteral("999999"));
    // Running the subtotal once more must change nothing, which shows that the entry had already
    // brought the line up to date.
    CalcHojinUnappropriatedProfit();
    EXPECT_EQ(d().gtHojinPLLines.Amount[58], unappropriated);
}

TEST_F(CellEntryTest, TotalsFollowOrHoldByTheSwitchAndTheUnit)
{
    open(1, "Son1");
    type(5, 4, "100");
    type(6, 4, "200");
    EXPECT_EQ(hojinPL(0), 300.0);
    EXPECT_EQ(hojinPL(2), 300.0 + hojinPL(1));
    type(8, 4, "500");   // a total typed by hand holds until the next detail edit
    EXPECT_EQ(hojinPL(0), 500.0);
    type(7, 4, "1");
    // 100 + 200 + 1: the details are summed afresh, and nothing of the typed 500 remains.
    EXPECT_EQ(hojinPL(0), 301.0);

    setAutoTotals(false);
    type(5, 4, "1000");
    // The detail went from 100 to 1000 but the total stays, because totals are now typed by hand.
    EXPECT_EQ(hojinPL(0), 301.0);
    EXPECT_EQ(d().gtHojinPLBreakdown.Amount(0, 0), QStringLiteral("1000"));

    // Thousand yen: details and hand-typed totals alike are multiplied, 1.5 is 1500.
    setUnit(1);
    type(5, 4, "1.5");
    EXPECT_EQ(d().gtHojinPLBreakdown.Amount(0, 0), QStringLiteral("1500"));
    type(8, 4, "5");
    EXPECT_EQ(hojinPL(0), 5000.0);
}

TEST_F(CellEntryTest, SgaTotalReallocatesByRatesOnly)
{
    // A reference into the data set, so the checks below see what each entry wrote without
    // fetching it again.
    SgaItem &item = d().gtSgaAllocation.Item[0];
    // Percentages: 10 and 25 of 1,000,000 give 100,000 and 250,000.
    item.Rate = {10, 25, 0, 0};
    d().gtSgaAllocation.Value = 1;
    open(1, "Son2");
    type(5, 4, "1000000");
    EXPECT_EQ(VariantToDouble(item.Allocated[0]), 100000.0);
    EXPECT_EQ(VariantToDouble(item.Allocated[1]), 250000.0);
    EXPECT_EQ(hojinPL(9), 1000000.0);

    // With 0 the amounts are no longer derived from rates. The first share stays at 100,000, where
    // the rate would have made it 200,000.
    d().gtSgaAllocation.Value = 0;
    type(5, 4, "2000000");
    EXPECT_EQ(VariantToDouble(item.Allocated[0]), 100000.0);
}

TEST_F(CellEntryTest, SoleProprietorSheets)
{
    open(5, "KSon2");
    type(77, 4, "4321");
    EXPECT_EQ(ParseDouble(d().gtKojinPLLines.Amount[26]), 4321.0);

    // Prefecture 1: the work in progress on the first sheet recomputes the gross profit also
    // with totals typed by hand.
    InitReviewDataSet();
    d().glngPrefCode = 1;
    setAutoTotals(false);
    d().gtKojinPLLines.Amount[0] = QStringLiteral("700");
    d().gtKojinPLLines.Amount[1] = QStringLiteral("300");
    open(5, "KSon1");
    type(48, 4, "1000");
    EXPECT_EQ(VariantToDouble(d().gtCostReportDetails.WipAmount[0]), 1000.0);
    EXPECT_EQ(VariantToDouble(d().gtCostReportLines.Amount[28]), 1000.0);
    EXPECT_EQ(ParseDouble(d().gtKojinPLLines.Amount[2]), 1000.0);
}

TEST_F(CellEntryTest, SideBusinessManufacturingCostSetsBothLinesOnly)
{
    open(6, "Kengyo");
    d().gtKengyoCostLines.Amount[5] = vb::Variant(7.0);
    type(32, 4, "800");
    EXPECT_EQ(VariantToDouble(d().gtKengyoCostLines.Amount[14]), 800.0);
    EXPECT_EQ(VariantToDouble(d().gtKengyoCostLines.Amount[2]), 800.0);
    EXPECT_EQ(VariantToDouble(d().gtKengyoCostLines.Amount[5]), 7.0);
    type(4, 4, "250");
    EXPECT_EQ(VariantToDouble(d().gtKengyoCostLines.Amount[6]), 250.0);
}

TEST_F(CellEntryTest, DividendPerShareFollowsTheDividend)
{
    d().glngIssuedShares[0] = 3000;
    open(3, "Rieki");
    type(30, 4, "1000000");
    EXPECT_EQ(VariantToDouble(d().gtAppropriationLines.Amount[7]), 1000000.0);
    // 1,000,000 / 3000 = 333.33, split into 333 yen and 33 sen, with the rest cut off.
    EXPECT_EQ(VariantToDouble(d().gtAppropriationLines.Amount[22]), 333.0);
    EXPECT_EQ(VariantToDouble(d().gtAppropriationLines.Amount[23]), 33.0);
    // Without issued shares there is nothing to divide by, and both parts become 0 instead of
    // keeping 333 and 33.
    d().glngIssuedShares[0] = 0;
    type(30, 4, "2000000");
    EXPECT_EQ(VariantToDouble(d().gtAppropriationLines.Amount[22]), 0.0);
    EXPECT_EQ(VariantToDouble(d().gtAppropriationLines.Amount[23]), 0.0);
}

} // namespace

namespace {

// Adds readers for the balance sheet lines and takes setup, sheets and entry from the base
// fixture.
class BalanceEntryTest : public CellEntryTest
{
protected:
    double hojinBS(int line) { return ParseDouble(d().gtHojinBSLines.Amount[std::size_t(line)]); }
    double kojinBS(int line) { return ParseDouble(d().gtKojinBSLines.Amount[std::size_t(line)]); }
};

TEST_F(BalanceEntryTest, CurrentAssetsSumAndTotalsFollow)
{
    open(0, "Shisan1");
    type(4, 4, "100");
    type(5, 4, "200");
    EXPECT_EQ(hojinBS(0), 300.0);
    // With nothing else entered, the sheet's total equals its first line.
    EXPECT_EQ(hojinBS(13), 300.0);
    type(13, 4, "500");
    // A typed total replaces the 300 until the next detail edit, which gives 100 + 200 + 1.
    EXPECT_EQ(hojinBS(0), 500.0);
    type(6, 4, "1");
    EXPECT_EQ(hojinBS(0), 301.0);
    setUnit(1);
    type(4, 4, "5");
    EXPECT_EQ(d().gtHojinBSBreakdown.Amount(0, 0), QStringLiteral("5000"));
    // Entering a name leaves the amount beside it alone, and the thousand yen unit does not
    // multiply it again.
    type(4, 3, "現金");
    EXPECT_EQ(d().gtHojinBSBreakdown.Name(0, 0), t("現金"));
    EXPECT_EQ(d().gtHojinBSBreakdown.Amount(0, 0), QStringLiteral("5000"));

    // Item 33 of the current liabilities sums its hidden third entry too.
    InitReviewDataSet();
    d().gtHojinBSBreakdown.Amount(33, 2) = QStringLiteral("7");
    open(0, "Fusai1");
    type(8, 4, "10");
    // The typed 10 and the hidden 7.
    EXPECT_EQ(hojinBS(57), 17.0);
}

TEST_F(BalanceEntryTest, FixedAssetRegisterDerivesDepreciation)
{
    open(0, "KoShisan1");
    // The register keeps cost in column 4 of the sheet, book value in column 5 and derives the
    // depreciation as their difference: 1000 - 600 = 400. An empty book value counts as 0, which
    // gives the full 1000.
    const FixedAssetRegister &reg = d().gtFixedAssetRegister;
    type(4, 4, "1000");
    EXPECT_EQ(reg.Column3[0], QStringLiteral("1000"));
    type(4, 5, "600");
    EXPECT_EQ(reg.Column3[0], QStringLiteral("400"));
    EXPECT_EQ(hojinBS(14), 1000.0);
    EXPECT_EQ(hojinBS(15), 400.0);
    EXPECT_EQ(hojinBS(16), 600.0);
    type(4, 5, "");
    EXPECT_EQ(reg.Column3[0], QStringLiteral("1000"));
    type(4, 4, "0");
    // A computed zero is stored as the text 0, not as an empty one.
    EXPECT_EQ(reg.Column3[0], QStringLiteral("0"));

    // Land and construction in progress carry their book values also with totals typed.
    setAutoTotals(false);
    type(24, 5, "777");
    EXPECT_EQ(hojinBS(26), 777.0);
}

TEST_F(BalanceEntryTest, NetAssetsEntriesAreTheirOwnLines)
{
    open(0, "Shihon");
    type(24, 4, "250");
    // The entry is kept in the breakdown and also becomes its line directly, with no other row
    // added in.
    EXPECT_EQ(d().gtHojinBSBreakdown.Amount(53, 1), QStringLiteral("250"));
    EXPECT_EQ(hojinBS(81), 250.0);
    type(20, 4, "90");
    EXPECT_EQ(hojinBS(80), 90.0);
}

TEST_F(BalanceEntryTest, SoleProprietorTotalsFollowTheCorporation)
{
    d().glngPrefCode = 1;
    // Current assets set beforehand, so that the total below has a second part: 1000 + 300 = 1300.
    d().gtKojinBSLines.Amount[9] = QStringLiteral("1000");
    open(4, "KoShisan3");
    type(4, 4, "300");
    EXPECT_EQ(kojinBS(17), hojinBS(46));
    EXPECT_EQ(kojinBS(17), 300.0);
    EXPECT_EQ(kojinBS(18), 1300.0);

    open(4, "KShisan1");
    type(4, 4, "40");
    // Computed from the typed 40 alone; the 1000 set above is overwritten.
    EXPECT_EQ(kojinBS(9), 40.0);
    EXPECT_EQ(hojinBS(13), 40.0);
}

} // namespace

namespace {

// Cost report lines are Variants, unlike the profit and loss lines kept as texts, and so need
// their own conversion.
double costValue(ReviewDataSet &d, int i)
{
    return VariantToDouble(d.gtCostReportLines.Amount[std::size_t(i)]);
}

TEST_F(CellEntryTest, CostReportTotalsAndSideBusinessShares)
{
    open(2, "KanGen1");
    type(4, 4, "100");
    type(5, 4, "500");
    type(7, 4, "80");   // closing stock is taken off
    // 100 + 500 - 80.
    EXPECT_EQ(costValue(d(), 0), 520.0);
    EXPECT_EQ(costValue(d(), 6), 520.0);

    // Shares by amount: lowered with the row's amount.
    KengyoBunTable &bun = session.mtKengyoBun;
    type(4, 6, "100");
    EXPECT_EQ(bun.KanGen1Amount[0], QStringLiteral("100"));
    type(5, 6, "300");
    type(5, 4, "200");
    // The share was 300. Lowering the row's amount from 500 to 200 cuts it to 200, so a share
    // never stays above its source here.
    EXPECT_EQ(bun.KanGen1Amount[1], QStringLiteral("200"));
    // The limit is inclusive: 201 of 200 is refused, 200 is accepted.
    EXPECT_EQ(type(5, 6, "201").message, t("振分け元の入力金額より多きな金額は入力出来ません。　"));
    EXPECT_FALSE(type(5, 6, "200").cancel);

    // Shares by rate follow the amount; a rate of 12.5 counts as 12.
    d().gtReviewExtra.Numbers[1] = 1;
    type(6, 4, "1000");
    type(6, 5, "30");
    // 30 percent of 1000. Raising the amount to 2000 gives 600 without typing the rate again.
    EXPECT_EQ(bun.KanGen1Amount[2], QStringLiteral("300"));
    type(6, 4, "2000");
    EXPECT_EQ(bun.KanGen1Amount[2], QStringLiteral("600"));
    type(6, 5, "12.5");
    // 12 percent of 2000. The full 12.5 would have given 250.
    EXPECT_EQ(bun.KanGen1Amount[2], QStringLiteral("240"));

    // Labour: the subcontracted labour total typed alone.
    open(2, "KanGen2");
    type(19, 4, "4500");
    EXPECT_EQ(costValue(d(), 2), 4500.0);
    type(18, 4, "100");
    EXPECT_EQ(costValue(d(), 2), 100.0);
    EXPECT_EQ(costValue(d(), 1), 100.0);

    // Work in progress.
    open(2, "KanGen5");
    type(5, 4, "321");
    EXPECT_EQ(costValue(d(), 29), 321.0);
}

TEST_F(CellEntryTest, SgaAllocationsByRateAndByAmount)
{
    // The 500 to be shared out is put in the profit and loss line, in the item and in the grid
    // cell, so all three agree before a rate is typed.
    d().gtHojinPLLines.Amount[10] = QStringLiteral("500");
    d().gtSgaAllocation.Item[1].Amount = vb::Variant(500.0);
    open(2, "KanGen6");
    grid.setText(11, 4, QStringLiteral("500"));
    type(13, 7, "40");
    const SgaItem &item = d().gtSgaAllocation.Item[1];
    EXPECT_EQ(item.Rate[2], 40.0);
    // 40 percent of 500. Rows 11 to 13 belong to one item, and row 13 is its entry 2.
    EXPECT_EQ(VariantToDouble(item.Allocated[2]), 200.0);
    type(12, 6, "労務費");
    // The destination is stored as a number: labour is 2, and the unknown text 3 below becomes
    // expenses, which is 4 and not 3.
    EXPECT_EQ(item.Destination[1], 2);
    type(12, 6, "3");
    EXPECT_EQ(item.Destination[1], 4);
    setUnit(1);
    type(12, 8, "7");
    // Shares typed as amounts follow the unit as well: 7 thousand yen is stored as 7000.
    EXPECT_EQ(VariantToDouble(item.Allocated[1]), 7000.0);
}

} // namespace
