/*
 * Sheets of financial statements are laid out into an in-memory grid, and the tests check the
 * resulting texts, colours, cell roles, merged ranges, cursor position and the values written back
 * to the review data. A test first fills the shared data set and options, then opens a sheet by
 * key and category, then reads the grid or asks which cells may be entered or edited. Options that
 * change captions or rows need a new layout, while changed amounts only need a refresh. One large
 * test compares text dumps with stored files; the others pin single rules with hand-traced
 * numbers.
 */
#include <mdlGetRegPalamKs.h>
#include <sheetgrid.h>
#include <zaimudetailssession.h>
#include <zaimusheets.h>

#include <amounttext.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <msgbox.h>
#include <variant.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

// The Japanese captions are narrow literals in this source, so they must be decoded as UTF-8
// before they can be compared with grid texts.
QString t(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Shared fixture that gives each test a fresh session, grid and sheet object over the review data
// set. The tax option is a global outside the fixture, so it is put back both before and after a
// test.
class SheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset has to come before the name clearing, because it fills the line names that
        // clearNames then empties.
        InitReviewDataSet();
        clearNames();
        gtZaimuOptions.ZaimuPrtTaxYet = false;
    }
    // The reset data set names its lines; the sheets' own defaults show without names.
    void clearNames()
    {
        // An empty name is what makes a layout fall back to its default caption, so a name left
        // here would hide that default from the tests.
        d().gtHojinBSBreakdown.Name = {};
        d().gtKojinBSBreakdown.Name = {};
        d().gtFixedAssetRegister.Column4 = {};
        d().gtHojinPLBreakdown.Name = {};
        d().gtKojinPLBreakdown.Name = {};
        d().gtAppropriationDetails.Name = {};
        CostReportDetails &cost = d().gtCostReportDetails;
        cost.MaterialName = {};
        cost.LabourName = {};
        cost.SubcontractName = {};
        cost.ExpenseName = {};
        cost.WipName = {};
        d().gtKengyoCostDetails.Name = {};
    }
    void TearDown() override { gtZaimuOptions.ZaimuPrtTaxYet = false; }

    ReviewDataSet &d() { return data.data(); }

    // Lays a sheet out as the tree would, in `category`.
    void open(qint32 category, const char *key, bool atTop = true)
    {
        // The category travels with the key because the same key can lay out differently:
        // KoShisan3 under 4 with prefecture 1 hides a block that it shows under 0.
        session.mlngCategory = category;
        session.mstrSheetKey = QString::fromLatin1(key);
        // False stands for arriving from the following sheet: the cursor then goes to the sheet's
        // return cell instead of its first input cell.
        sheets.mblnEnterAtTop = atTop;
        // A fatal assertion only returns from this helper. The calling test carries on with
        // whatever the grid holds, so later failures may just follow from this one.
        ASSERT_TRUE(sheets.layoutSheet(session.mstrSheetKey)) << key;
    }

    // Every amount its own value: breakdown (s, e) = s*1000 + e + 1 thousand yen... in yen,
    // lines L = (L + 1) * 1,000,000 yen, fixed assets by column.
    void fillAmounts()
    {
        // The multiplier of s is 100, and e stays below 100, so no two cells share a value. Block
        // 18, entry 0 gives (1800 + 0 + 1) * 1000 = 1,801,000, which the affiliates test expects.
        for (int s = 0; s < 151; ++s)
            for (int e = 0; e < 11; ++e)
                d().gtHojinBSBreakdown.Amount(s, e) = QString::number((s * 100 + e + 1) * 1000);
        // The trailing 7 marks an amount as coming from the individual's table; the corporate
        // balance sheet amounts end in 000. A layout reading the wrong table therefore shows up in
        // the digits.
        for (int s = 0; s < 81; ++s)
            for (int e = 0; e < 11; ++e)
                d().gtKojinBSBreakdown.Amount(s, e) = QString::number((s * 100 + e + 1) * 1000 + 7);
        for (int l = 0; l < 151; ++l)
            d().gtHojinBSLines.Amount[std::size_t(l)] = QString::number((l + 1) * 1000000);
        for (int l = 0; l < 81; ++l)
            d().gtKojinBSLines.Amount[std::size_t(l)] = QString::number(-(l + 1) * 1000000);
        // The remaining statement tables follow the same pattern with other offsets (3 and 5000
        // for the corporation, 9 and 7000 for the individual), so an amount also names its source
        // table.
        for (int s = 0; s < 101; ++s)
            for (int e = 0; e < 16; ++e)
                d().gtHojinPLBreakdown.Amount(s, e) = QString::number((s * 100 + e + 1) * 1000 + 3);
        for (int l = 0; l < 101; ++l)
            d().gtHojinPLLines.Amount[std::size_t(l)] = QString::number((l + 1) * 1000000 + 5000);
        for (int s = 0; s < 81; ++s)
            for (int e = 0; e < 11; ++e)
                d().gtKojinPLBreakdown.Amount(s, e) = QString::number((s * 100 + e + 1) * 1000 + 9);
        for (int l = 0; l < 81; ++l)
            d().gtKojinPLLines.Amount[std::size_t(l)] = QString::number((l + 1) * 1000000 + 7000);
        CostReportDetails &cost = d().gtCostReportDetails;
        // From here on the amounts are numeric variants rather than strings, with a different step
        // for each cost element: entry 2 is 3,000 for material but 9,000 for subcontracting.
        for (int i = 0; i < 11; ++i) {
            cost.MaterialAmount[std::size_t(i)] = vb::Variant(double((i + 1) * 1000));
            cost.SubcontractAmount[std::size_t(i)] = vb::Variant(double((i + 1) * 3000));
        }
        for (int i = 0; i < 21; ++i)
            cost.LabourAmount[std::size_t(i)] = vb::Variant(double((i + 1) * 2000));
        for (int i = 0; i < 41; ++i)
            cost.ExpenseAmount[std::size_t(i)] = vb::Variant(double((i + 1) * 4000));
        for (int i = 0; i < 6; ++i)
            d().gtCostReportDetails.WipAmount[std::size_t(i)] = vb::Variant(double((i + 1) * 111000));
        for (int l = 0; l < 21; ++l)
            d().gtKengyoCostLines.Amount[std::size_t(l)] = vb::Variant(double((l + 1) * 5000));
        for (int l = 0; l < 41; ++l)
            d().gtAppropriationLines.Amount[std::size_t(l)] = vb::Variant(double((l + 1) * 10000));
        // The three columns are multiples of 1000, 2000 and 3000, so a shown figure tells its
        // column: entry 5 of the third is 6 * 3000 = 18,000.
        for (int i = 0; i < 31; ++i) {
            d().gtFixedAssetRegister.Column1[std::size_t(i)] = QString::number((i + 1) * 1000);
            d().gtFixedAssetRegister.Column2[std::size_t(i)] = QString::number((i + 1) * 2000);
            d().gtFixedAssetRegister.Column3[std::size_t(i)] = QString::number((i + 1) * 3000);
        }
    }

    ReviewDataOverride data;
    // The sheet object is built from the session and the grid, and members are initialised in
    // declaration order, so both must stay declared above it.
    ZaimuDetailsSession session;
    SheetGrid grid;
    ZaimuSheets sheets{session, grid};
};

} // namespace

// Each layout routine in the variants that change it, dumped from the sheet grid and compared
// with the reviewed text under golden/ (TENDRA_UPDATE_GOLDEN=1 writes them afresh).
TEST_F(SheetTest, LayoutsMatchTheReviewedDumps)
{
    // One layout variant. The last field has a default, so only the cases that enter shares by
    // rate need to spell it out.
    struct Case { const char *key; int category; int autoTotals; int pref; bool taxYet; int calcWay; int byRate = 0; };
    // Each row must differ from the others in at least one field, because the fields form the name
    // of the dump file; two equal rows would share one file.
    const Case cases[] = {
        {"Shisan1", 0, 0, 0, false, 2},   {"Shisan1", 0, 1, 0, false, 2},
        {"KoShisan1", 0, 0, 0, false, 2}, {"KoShisan1", 0, 1, 0, false, 2},
        {"KoShisan2", 0, 0, 0, false, 2}, {"KoShisan2", 0, 1, 0, false, 2},
        {"KoShisan3", 0, 0, 0, false, 2}, {"KoShisan3", 0, 1, 0, false, 2},
        {"KoShisan3", 0, 0, 1, false, 2}, {"KoShisan3", 4, 0, 1, false, 2}, {"KoShisan3", 4, 1, 1, false, 2},
        {"Shisan3", 0, 0, 0, false, 2},   {"Shisan3", 0, 1, 1, false, 3},
        {"Fusai1", 0, 0, 0, false, 2},    {"Fusai1", 0, 1, 0, true, 2},
        {"Fusai2", 0, 0, 0, false, 2},    {"Fusai2", 0, 1, 0, false, 2},
        {"Shihon", 0, 0, 0, false, 2},    {"Shihon", 0, 1, 0, false, 2},
        {"KShisan1", 4, 0, 0, false, 2},  {"KShisan1", 4, 1, 0, false, 2},
        {"KShisan2", 4, 0, 0, false, 2},  {"KShisan2", 4, 1, 0, false, 2},
        {"KFusai1", 4, 0, 0, false, 2},   {"KFusai1", 4, 1, 0, true, 2},
        {"KFusai2", 4, 0, 0, false, 2},   {"KFusai2", 4, 1, 0, false, 2},
        {"KShihon", 4, 0, 0, false, 2},   {"KShihon", 4, 1, 0, false, 2},
        {"Son1", 1, 0, 0, false, 2},      {"Son1", 1, 1, 0, false, 2},
        {"Son2", 1, 0, 0, false, 2},      {"Son2", 1, 1, 0, false, 2},
        {"Son3", 1, 0, 0, false, 2},      {"Son3", 1, 1, 0, false, 3},
        {"Son4", 1, 0, 0, false, 2},      {"Son4", 1, 1, 0, false, 2},
        {"Rieki", 3, 0, 0, false, 2},     {"Rieki", 3, 1, 1, false, 2},
        {"KSon1", 5, 0, 0, false, 2},     {"KSon1", 5, 1, 0, false, 2},
        {"KSon1", 5, 0, 1, false, 2},     {"KSon1", 7, 1, 1, false, 2},
        {"KSon2", 5, 0, 0, false, 2},     {"KSon2", 5, 1, 0, false, 2},
        {"KSon3", 5, 0, 0, false, 2},     {"KSon3", 5, 1, 1, false, 2},
        {"KanGen1", 1, 0, 0, false, 2},   {"KanGen1", 1, 1, 0, false, 2, 1},
        {"KanGen2", 1, 0, 0, false, 2},   {"KanGen2", 1, 1, 0, false, 2, 1},
        {"KanGen3", 1, 0, 0, false, 2},   {"KanGen3", 1, 1, 0, false, 2},
        {"KanGen4", 1, 0, 0, false, 2},   {"KanGen4", 1, 1, 0, false, 2, 1},
        {"KanGen5", 1, 0, 0, false, 2},
        {"Kengyo", 1, 0, 0, false, 2},    {"Kengyo", 7, 1, 0, false, 2},
        {"KanGen6", 1, 0, 0, false, 2},   {"KanGen6", 1, 1, 0, false, 2, 1},
    };
    // Only the presence of the variable counts, not its value: setting it to 0 also rewrites the
    // files instead of comparing.
    const bool update = qEnvironmentVariableIsSet("TENDRA_UPDATE_GOLDEN");
    const QDir dir(QStringLiteral(STATEMENT_SHEETS_GOLDEN_DIR));
    for (const Case &c : cases) {
        // Starting each case from a reset data set keeps cases independent, since a layout can
        // write default names and computed shares back into the data.
        InitReviewDataSet();
        clearNames();
        fillAmounts();
        d().glngReviewOptions[7] = c.autoTotals;
        d().glngPrefCode = c.pref;
        d().glngZaimuCalcWay[0] = c.calcWay;
        gtZaimuOptions.ZaimuPrtTaxYet = c.taxYet;
        // The rate switch lives in two places, one for the share columns of the cost reports and
        // one for the allocation sheet KanGen6. Both are set so that a case need not know which
        // one its sheet reads.
        d().gtReviewExtra.Numbers[1] = c.byRate;
        d().gtSgaAllocation.Value = c.byRate;
        // The share table belongs to the session, not to the review data, so the reset above does
        // not touch it; without this line a case would inherit shares stored by the one before.
        session.mtKengyoBun = {};
        // Entry 0 gets a rate and entry 1 an amount, so both ways of entering shares have
        // something to show. The loop over a braced list of addresses works because the three
        // arrays have one type.
        for (auto *rates : {&session.mtKengyoBun.KanGen1Rate, &session.mtKengyoBun.KanGen2Rate,
                            &session.mtKengyoBun.KanGen4Rate})
            (*rates)[0] = QStringLiteral("15");
        for (auto *amounts : {&session.mtKengyoBun.KanGen1Amount, &session.mtKengyoBun.KanGen2Amount,
                              &session.mtKengyoBun.KanGen4Amount})
            (*amounts)[1] = QStringLiteral("2500");
        open(c.category, c.key);
        // Each arg call fills the lowest numbered marker left, so the calls must stay in this
        // order. The second KanGen1 case becomes KanGen1_c1_auto1_pref0_tax0_way2.txt before the
        // rate suffix is added.
        QString name = QStringLiteral("%1_c%2_auto%3_pref%4_tax%5_way%6.txt")
                                 .arg(QString::fromLatin1(c.key))
                                 .arg(c.category)
                                 .arg(c.autoTotals)
                                 .arg(c.pref)
                                 .arg(int(c.taxYet))
                                 .arg(c.calcWay);
        // The suffix keeps the by-rate dumps apart, since the rate switch is the one field missing
        // from the pattern above.
        if (c.byRate)
            name.replace(QStringLiteral(".txt"), QStringLiteral("_rate.txt"));
        QFile file(dir.filePath(name));
        // An update run compares nothing: it overwrites each file and passes as long as the files
        // can be opened, so the new dumps have to be read by a person.
        if (update) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(grid.dump().toUtf8());
            continue;
        }
        // A missing dump ends the whole test here, whereas a differing dump is only recorded and
        // the remaining cases still run.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(grid.dump(), QString::fromUtf8(file.readAll())) << name.toStdString();
    }
}

// For the listed blocks, opening a sheet writes the default caption into an empty name in the
// record, while a name that is already there is kept.
TEST_F(SheetTest, DefaultNamesAreStoredBackOnlyInTheOtherBlocks)
{
    // Here line is the block index in the breakdown record and row is the grid row of the block's
    // entry 0; entry 1 stands on the row below.
    struct Case { int category; const char *key; int line; int row; const char *expected; };
    const Case cases[] = {
        {0, "Shisan1", 11, 65, "売掛金（兼業）"},
        {0, "KoShisan2", 16, 16, "電話加入権"},
        {0, "KoShisan3", 23, 41, "出資金"},
        {0, "Fusai1", 43, 69, "買掛金（兼業）"},
        {0, "Fusai2", 49, 28, "長期未払金"},
    };
    for (const Case &c : cases) {
        InitReviewDataSet();
        clearNames();
        HojinBSBreakdown &b = d().gtHojinBSBreakdown;
        b.Name(c.line, 1) = QStringLiteral("  ");   // a name of spaces is a name
        open(c.category, c.key);
        EXPECT_EQ(b.Name(c.line, 0), t(c.expected)) << c.key;
        EXPECT_EQ(b.Name(c.line, 1), QStringLiteral("  ")) << c.key;
        EXPECT_EQ(grid.text(c.row + 1, 3), QStringLiteral("  ")) << c.key;
        // The second layout finds the names that the first one stored, so equal dumps prove that a
        // stored default looks the same as a computed one and that reopening changes nothing.
        const QString first = grid.dump();
        open(c.category, c.key);
        EXPECT_EQ(grid.dump(), first) << c.key;
    }
    // Fusai1's last line of the block is the unpaid consumption tax of its own.
    InitReviewDataSet();
    // The names are cleared again so that entry 7 of block 43 is empty. The block starts at row
    // 69, which puts that entry at 69 + 7 = 76.
    clearNames();
    open(0, "Fusai1");
    EXPECT_EQ(grid.text(76, 3), t("未払消費税"));
    EXPECT_EQ(d().gtHojinBSBreakdown.Name(43, 7), t("未払消費税"));
    // Blocks that are not stored back leave the record alone.
    InitReviewDataSet();
    clearNames();
    // The default caption appears in the grid although the record's name is still empty
    // afterwards, so for this block an empty stored name does not mean an empty row.
    open(0, "Shisan1");
    EXPECT_EQ(grid.text(4, 3), t("現金"));
    EXPECT_TRUE(d().gtHojinBSBreakdown.Name(0, 0).isEmpty());
}

// The caption of row 10 and the red note in column 5 depend on the calculation way: 3 gives the
// newer caption with the note, 2 the older caption without it.
TEST_F(SheetTest, ShareIssueCostFollowsTheRuleGeneration)
{
    d().glngZaimuCalcWay[0] = 3;
    open(0, "Shisan3");
    EXPECT_EQ(grid.text(9, 3), t("株式交付費"));
    EXPECT_EQ(grid.text(10, 3), t("株式交付費"));
    EXPECT_EQ(grid.text(15, 5), t("※平成20年4月施行の新経審対応の"));
    EXPECT_EQ(grid.cell(17, 5).fore, ForeRole::NoteRed);
    // The same grid is laid out a second time, so the empty cells checked below also prove that a
    // new layout removes the note left by the previous one.
    d().glngZaimuCalcWay[0] = 2;
    open(0, "Shisan3");
    EXPECT_EQ(grid.text(10, 3), t("新株発行費"));
    EXPECT_TRUE(grid.text(15, 5).isEmpty());
    EXPECT_TRUE(grid.text(17, 5).isEmpty());
}

// With the option on, row 18 of the individual's sheet cannot be entered and the note on row 14
// appears; with it off, the row opens again and carries a different note.
TEST_F(SheetTest, UnpaidTaxNoteAndTheCellsItBlocks)
{
    gtZaimuOptions.ZaimuPrtTaxYet = true;
    open(4, "KFusai1");
    EXPECT_FALSE(sheets.canEnter(18, 4));
    EXPECT_TRUE(sheets.canEnter(17, 4));
    EXPECT_EQ(grid.text(14, 5), t("※ここで入力された『未"));
    // The option is still on here. The corporation's sheet takes another course: its cell at row
    // 23 turns orange but stays editable.
    open(0, "Fusai1");
    EXPECT_EQ(grid.role(23, 3), CellRole::Orange);
    EXPECT_TRUE(sheets.canEdit(23, 3));
    gtZaimuOptions.ZaimuPrtTaxYet = false;
    open(4, "KFusai1");
    EXPECT_TRUE(sheets.canEnter(18, 4));
    EXPECT_EQ(grid.text(18, 5), t("※未払金に含まれます"));
}

TEST_F(SheetTest, DeductionMarksAndLockedNames)
{
    // The value 1 in a caption cell's data is the deduction mark. The neighbouring rows 78 and 83
    // are checked as well, to catch a range that is one row too long.
    open(0, "Shisan1");
    for (int row : {79, 80, 81})
        EXPECT_EQ(grid.cell(row, 3).data, 1) << row;
    EXPECT_EQ(grid.cell(78, 3).data, 0);
    EXPECT_EQ(grid.cell(83, 3).data, 0);
    open(4, "KShisan1");
    // The name on row 40 is fixed while its amount is open, and row 41 allows a name of one's own,
    // so the lock belongs to single rows and not to the whole column.
    EXPECT_FALSE(sheets.canEdit(40, 3));
    EXPECT_TRUE(sheets.canEdit(40, 4));
    EXPECT_TRUE(sheets.canEdit(41, 3));
    EXPECT_FALSE(sheets.canEdit(44, 3));
    EXPECT_FALSE(sheets.canEnter(11, 4));   // a computed total
}

// Entering a sheet backwards puts the cursor on the sheet's own return cell, scrolls it to the top
// and asks for an editor, provided the cell can take input.
TEST_F(SheetTest, ArrivingBackwardsPlacesTheReturnCell)
{
    open(0, "KoShisan1", false);
    EXPECT_EQ(grid.cursorRow, 25);
    EXPECT_EQ(grid.cursorColumn, 5);
    EXPECT_EQ(grid.topRow, 25);
    EXPECT_TRUE(sheets.editorRequested);
    open(0, "Shihon", false);   // the return cell is a blank row: no editor
    EXPECT_EQ(grid.cursorRow, 76);
    EXPECT_FALSE(sheets.editorRequested);
    // Entering forwards starts at the first input cell and asks for no editor, so moving on
    // through the sheets does not open one by itself.
    open(0, "Shisan1", true);
    EXPECT_EQ(grid.cursorRow, 4);
    EXPECT_EQ(grid.cursorColumn, 4);
    EXPECT_FALSE(sheets.editorRequested);
    EXPECT_TRUE(sheets.mblnGridReady);
}

// Prefecture 1 together with category 4 hides rows 9 to 17 by giving them no text, a hidden role
// and no height, and adds a total on row 57. The later open keeps the prefecture and changes the
// category, which shows that both are needed.
TEST_F(SheetTest, IndividualInvestmentsSheetHidesTheAffiliatesBlock)
{
    fillAmounts();
    d().glngPrefCode = 1;
    open(4, "KoShisan3");
    for (int row = 9; row <= 17; ++row) {
        EXPECT_TRUE(grid.text(row, 4).isEmpty()) << row;
        EXPECT_EQ(grid.role(row, 3), CellRole::Hidden) << row;
        EXPECT_FALSE(sheets.canEnter(row, 3)) << row;
        EXPECT_FALSE(sheets.canEnter(row, 4)) << row;
        EXPECT_EQ(grid.rowHeight(row), 0);
    }
    EXPECT_EQ(grid.text(57, 3), t("資産合計"));
    // The sign proves the source: -(18 + 1) * 1,000,000 can only come from the individual's lines.
    EXPECT_EQ(grid.text(57, 4), QStringLiteral("-19,000,000"));   // individual line 18
    // In the corporation's tree the block stands as usual and row 57 stays empty.
    open(0, "KoShisan3");
    EXPECT_EQ(grid.text(9, 4), QStringLiteral("1,801,000"));
    EXPECT_EQ(grid.text(17, 4), QStringLiteral("39,000,000"));
    EXPECT_TRUE(grid.text(57, 4).isEmpty());
}

TEST_F(SheetTest, AmountsFollowTheRowMaps)
{
    fillAmounts();
    open(0, "KoShisan1");
    EXPECT_EQ(grid.text(22, 4), QStringLiteral("29,000,000"));   // line 28
    EXPECT_EQ(grid.text(22, 5), QStringLiteral("31,000,000"));   // line 30
    EXPECT_EQ(grid.text(22, 6), QStringLiteral("30,000,000"));   // line 29
    EXPECT_EQ(grid.text(10, 6), QStringLiteral("18,000"));       // depreciation, entry 5
    open(0, "Shisan1");
    EXPECT_EQ(grid.text(4, 4), QStringLiteral("1,000"));
    EXPECT_EQ(grid.text(83, 4), QStringLiteral("14,000,000"));
    // Option 6 switches the display to thousands. A refresh is enough, since only the amounts
    // change: 14,000,000 yen becomes 14,000.
    d().glngReviewOptions[6] = 1;
    sheets.refreshByCategory();
    EXPECT_EQ(grid.text(4, 4), QStringLiteral("1"));
    EXPECT_EQ(grid.text(83, 4), QStringLiteral("14,000"));
    // Empty and zero show nothing.
    d().gtHojinBSBreakdown.Amount(0, 0).clear();
    d().gtHojinBSBreakdown.Amount(0, 1) = QStringLiteral("0");
    // This repaint must also clear cells, because rows 4 and 5 may still show the amounts from
    // before the two entries were emptied.
    sheets.ShowTaiAmounts();
    EXPECT_TRUE(grid.text(4, 4).isEmpty());
    EXPECT_TRUE(grid.text(5, 4).isEmpty());
    // A display for the other kind of statement leaves the sheet alone.
    const QString before = grid.dump();
    // The open sheet belongs to category 0, so the individual's display routine has to do nothing;
    // otherwise it would write its amounts over a corporate layout.
    sheets.ShowKTaiAmounts();
    EXPECT_EQ(grid.dump(), before);
}

// A range is written as first row, first column, last row, last column. Neighbouring cells join
// across columns, as in the heading on row 3, and down rows, as in the group label over rows 4 to
// 8.
TEST_F(SheetTest, FreeMergingJoinsEqualTextsOnly)
{
    open(0, "Shisan1");
    const QList<CellRange> spans = grid.spans();
    EXPECT_TRUE(spans.contains(CellRange{3, 3, 3, 4}));     // heading "現金預金"
    EXPECT_FALSE(spans.contains(CellRange{83, 3, 83, 4}));  // summary: caption only
    open(0, "KoShisan1");
    EXPECT_TRUE(grid.spans().contains(CellRange{4, 2, 8, 2}));   // the group label
}

TEST(SheetDisplay, UnitConversionAndFormat)
{
    // In thousands the fraction is cut towards zero: 1999 gives 1, -1500 gives -1, and -500
    // becomes 0 and so shows nothing. Text that is not a number also shows nothing, while digits
    // already grouped with commas are accepted.
    struct Case { const char *text; int unit; const char *shown; };
    const Case cases[] = {
        {"999", 1, ""},      {"1000", 1, "1"},    {"1999", 1, "1"},   {"-1500", 1, "-1"},
        {"-500", 1, ""},     {"1234.56", 1, "1"}, {"250000", 1, "250"}, {"1250000", 1, "1,250"},
        {"1234567", 0, "1,234,567"}, {"-1234567", 0, "-1,234,567"}, {"", 0, ""}, {"0", 0, ""},
        {"abc", 0, ""},      {"1,234", 0, "1,234"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(displayAmount(QString::fromUtf8(c.text), c.unit), QString::fromUtf8(c.shown)) << c.text;
    // This step only converts the unit; the thousands separators are added later by the display
    // formatting.
    EXPECT_EQ(ToDisplayUnit(QStringLiteral("1234"), 0), QStringLiteral("1234"));
}

TEST(SheetDisplay, RatesAndSideBusinessSums)
{
    // The rate is a percentage: 1000 * 15 / 100 = 150. Rates of zero or below, and bases that are
    // empty or not numeric, give 0 instead of an error.
    EXPECT_EQ(ApplyRate(vb::Variant(1000.0), 15), 150);
    EXPECT_EQ(ApplyRate(vb::Variant(1000.0), 0), 0);
    EXPECT_EQ(ApplyRate(vb::Variant(1000.0), -5), 0);
    EXPECT_EQ(ApplyRate(vb::Variant(QStringLiteral("x")), 15), 0);
    EXPECT_EQ(ApplyRate(vb::Variant(), 15), 0);
    // Both arrays get the same five amounts, so the difference between the two sums can only come
    // from how entry 3 is treated.
    KengyoBunTable table;
    const char *amounts[] = {"100", "200", "300", "50", "10"};
    for (int i = 0; i < 5; ++i) {
        table.KanGen1Amount[std::size_t(i)] = QString::fromLatin1(amounts[i]);
        table.KanGen2Amount[std::size_t(i)] = QString::fromLatin1(amounts[i]);
    }
    // For index 0 the sum is 100 + 200 + 300 - 50 + 10 = 560; index 1 adds the 50 as well and
    // reaches 660. Index 4 draws on neither of the filled arrays.
    EXPECT_EQ(SumKengyoBunAmount(table, 0), 560);   // the closing inventory is taken off
    EXPECT_EQ(SumKengyoBunAmount(table, 1), 660);
    EXPECT_EQ(SumKengyoBunAmount(table, 4), 0);
}

TEST_F(SheetTest, ProfitAndLossCaptionsTakeTaxMarksAndSavedNames)
{
    // Clearing the marks first leaves a single marked entry, so the blue on row 6 can be tied to
    // it, and row 5 serves as the unmarked comparison.
    d().gtHojinPLBreakdown.TaxMark = {};
    d().gtHojinPLBreakdown.TaxMark(0, 1) = 1;   // on an empty name: the default in blue
    d().gtHojinPLBreakdown.Name(1, 0) = QStringLiteral(" ");
    open(1, "Son1");
    EXPECT_EQ(grid.text(6, 3), t("完成工事高２"));
    EXPECT_EQ(grid.cell(6, 3).fore, ForeRole::TaxBlue);
    EXPECT_EQ(grid.cell(5, 3).fore, ForeRole::Default);
    EXPECT_EQ(grid.text(11, 3), QStringLiteral(" "));   // a blank is a name
    // Cost lines: the names are edited here, the amounts come from the cost reports.
    EXPECT_TRUE(sheets.canEdit(20, 3));
    EXPECT_FALSE(sheets.canEdit(20, 4));
    EXPECT_TRUE(sheets.canEdit(5, 4));
    // The last SG&A lines whose defaults are the layout's own texts.
    open(1, "Son2");
    EXPECT_EQ(grid.text(110, 3), t("その他４"));
    // A saved name takes the place of the default on the same row, but only at the next layout, so
    // the sheet has to be opened again.
    d().gtHojinPLBreakdown.Name(17, 5) = t("会費");
    open(1, "Son2");
    EXPECT_EQ(grid.text(110, 3), t("会費"));
    open(1, "Son4");
    EXPECT_EQ(grid.cell(37, 3).data, 1);
    EXPECT_EQ(grid.cell(36, 3).data, 0);
    EXPECT_EQ(grid.cell(38, 3).data, 0);
}

// With the totals switch at 1, the listed total rows of Son1 accept input, while those of Son4
// stay automatic. In Son2 the allocation row 7 stays automatic too, and its neighbour on row 8
// accepts input.
TEST_F(SheetTest, TotalsSwitchLeavesSon4AndAllocationRowsGrey)
{
    d().glngReviewOptions[7] = 1;
    open(1, "Son4");
    for (int row : {14, 16, 27, 29, 32, 39, 44, 46})
        EXPECT_EQ(grid.role(row, 4), CellRole::Automatic) << row;
    open(1, "Son1");
    for (int row : {8, 14, 16, 22, 28, 31, 33, 34, 35})
        EXPECT_EQ(grid.role(row, 4), CellRole::Input) << row;
    open(1, "Son2");
    EXPECT_EQ(grid.role(7, 4), CellRole::Automatic);
    EXPECT_EQ(grid.role(8, 4), CellRole::Input);
    EXPECT_EQ(grid.role(171, 4), CellRole::Input);
}

TEST_F(SheetTest, SgaRowsShowTheAllocatedPartAndTheRemainder)
{
    // Item 0 (役員報酬, line 9): 500,000 with 200,000 moved to the cost reports.
    d().gtHojinPLLines.Amount[9] = QStringLiteral("500000");
    // The allocated part adds up the item's slots: 150,000 + 50,000 = 200,000 on row 7, which
    // leaves 500,000 - 200,000 = 300,000 on row 8.
    d().gtSgaAllocation.Item[0].Allocated[0] = vb::Variant(150000.0);
    d().gtSgaAllocation.Item[0].Allocated[2] = vb::Variant(50000.0);
    // Item 1 (line 10): over-allocated.
    d().gtHojinPLLines.Amount[10] = QStringLiteral("100000");
    // Allocating 150,000 out of 100,000 is not capped: the remainder is shown as -50,000.
    d().gtSgaAllocation.Item[1].Allocated[1] = vb::Variant(150000.0);
    d().gtHojinPLLines.Amount[11] = QStringLiteral("70000");   // nothing moved
    d().gtHojinPLLines.Amount[20] = QStringLiteral("40000");   // never allocated
    d().gtHojinPLBreakdown.Amount(20, 0) = QStringLiteral("123000");
    d().gtHojinPLBreakdown.Amount(20, 1) = QStringLiteral("999000");
    open(1, "Son2");
    EXPECT_EQ(grid.text(7, 3), t("原価への振分け額"));
    EXPECT_EQ(grid.cell(7, 3).data, 1);
    EXPECT_EQ(grid.text(7, 4), QStringLiteral("200,000"));
    EXPECT_EQ(grid.text(8, 4), QStringLiteral("300,000"));
    EXPECT_EQ(grid.text(19, 4), QStringLiteral("-50,000"));
    EXPECT_TRUE(grid.text(25, 4).isEmpty());
    EXPECT_EQ(grid.text(26, 4), QStringLiteral("70,000"));
    // Lines 20, 21 and 26 have no allocation row: "計" follows the last line.
    for (int row : {96, 102, 136}) {
        EXPECT_EQ(grid.text(row, 3), t("計")) << row;
        EXPECT_NE(grid.text(row - 1, 3), t("原価への振分け額")) << row;
    }
    EXPECT_EQ(grid.text(96, 4), QStringLiteral("40,000"));
    // Depreciation has its single line on row 129.
    EXPECT_EQ(grid.text(129, 4), QStringLiteral("123,000"));
    EXPECT_EQ(grid.text(130, 3), t("原価への振分け額"));
    // The stored figures stay in yen and only the display changes, so the remainder of 300,000
    // appears as 300 and the negative one as -50.
    d().glngReviewOptions[6] = 1;
    sheets.refreshByCategory();
    EXPECT_EQ(grid.text(8, 4), QStringLiteral("300"));
    EXPECT_EQ(grid.text(19, 4), QStringLiteral("-50"));
}

TEST_F(SheetTest, Son3NoteFollowsTheRuleGeneration)
{
    d().glngZaimuCalcWay[0] = 3;
    // Opening backwards checks the return cell at row 52, column 4 in the same pass as the note.
    open(1, "Son3", false);
    EXPECT_EQ(grid.text(22, 5), t("※平成20年4月施行の新経審より"));
    EXPECT_EQ(grid.cell(26, 5).fore, ForeRole::NoteRed);
    EXPECT_EQ(grid.cursorRow, 52);
    EXPECT_EQ(grid.cursorColumn, 4);
    EXPECT_TRUE(sheets.editorRequested);
    d().glngZaimuCalcWay[0] = 1;
    // Calculation way 1 has no note, so the five rows that carried it a moment ago must be empty
    // after the new layout.
    open(1, "Son3");
    for (int row = 22; row <= 26; ++row)
        EXPECT_TRUE(grid.text(row, 5).isEmpty()) << row;
}

// Displaying the sheet also writes data: the dividend total divided by the issued shares is split
// into yen and sen and stored in both the lines and the details. Here 12,500 / 1000 = 12.50 gives
// 12 and 50.
TEST_F(SheetTest, AppropriationStoresTheDividendPerShare)
{
    // Both names are references into the review data, so the test can change an input between two
    // displays and read the stored result straight away.
    auto &lines = d().gtAppropriationLines.Amount;
    auto &details = d().gtAppropriationDetails;
    d().glngIssuedShares[0] = 1000;
    lines[7] = vb::Variant(12500.0);
    open(3, "Rieki");
    EXPECT_EQ(VariantToDouble(lines[22]), 12);
    EXPECT_EQ(VariantToDouble(lines[23]), 50);
    EXPECT_EQ(VariantToDouble(details.Amount(22, 0)), 12);
    EXPECT_EQ(VariantToDouble(details.Amount(23, 0)), 50);
    EXPECT_EQ(grid.text(31, 4), QStringLiteral("12"));
    EXPECT_EQ(grid.text(31, 6), QStringLiteral("50"));
    // Rounded to sen before the split: 12.999 is 13 yen 0 sen.
    lines[7] = vb::Variant(12999.0);
    // Splitting 12.999 before rounding would store 12 yen and 99 sen. Rounding to two places first
    // gives 13.00, hence 13 and 0.
    sheets.ShowRiekiAmounts();
    EXPECT_EQ(VariantToDouble(lines[22]), 13);
    EXPECT_EQ(VariantToDouble(lines[23]), 0);
    // No dividends: both parts 0, the cells blank.
    lines[7] = vb::Variant(0.0);
    sheets.ShowRiekiAmounts();
    EXPECT_EQ(VariantToDouble(details.Amount(22, 0)), 0);
    EXPECT_EQ(VariantToDouble(details.Amount(23, 0)), 0);
    EXPECT_TRUE(grid.text(31, 4).isEmpty());
    EXPECT_TRUE(grid.text(31, 6).isEmpty());
    // No share count: nothing stored, the stored parts shown as they are.
    d().glngIssuedShares[0] = 0;
    lines[7] = vb::Variant(50000.0);
    lines[22] = vb::Variant(7.0);
    lines[23] = vb::Variant(25.0);
    details.Amount(22, 0) = vb::Variant(7.0);
    // With a share count of 0 there is nothing to divide by, so the calculation is skipped. The
    // 50,000 has no effect, and the 7 and 25 set by hand survive.
    sheets.ShowRiekiAmounts();
    EXPECT_EQ(VariantToDouble(lines[22]), 7);
    EXPECT_EQ(VariantToDouble(details.Amount(22, 0)), 7);
    EXPECT_EQ(grid.text(31, 4), QStringLiteral("7"));
    EXPECT_EQ(grid.text(31, 6), QStringLiteral("25"));
    EXPECT_TRUE(sheets.canEdit(31, 6));
    EXPECT_FALSE(sheets.canEdit(31, 5));
}

TEST_F(SheetTest, AppropriationShowsTheBalanceSheetProfitAndThePrefectureForm)
{
    // This balance sheet figure is held in thousands, unlike the sheet's own amounts: 1234 shows
    // as 1,234,000 in yen and as 1,234 in thousands.
    d().gtHojinZaimu[0].BS[105] = vb::Variant(1234.0);
    d().gtAppropriationLines.Amount[16] = vb::Variant(16000.0);
    d().gtAppropriationLines.Amount[18] = vb::Variant(18000.0);
    open(3, "Rieki");
    EXPECT_EQ(grid.text(5, 4), QStringLiteral("1,234,000"));
    EXPECT_EQ(grid.text(54, 4), QStringLiteral("16,000"));
    EXPECT_EQ(grid.text(12, 3), t("___準備金取崩額"));
    EXPECT_FALSE(sheets.canEdit(18, 3));   // a fixed name: only the amount
    EXPECT_TRUE(sheets.canEdit(12, 3));
    d().glngReviewOptions[6] = 1;
    sheets.refreshByCategory();
    EXPECT_EQ(grid.text(5, 4), QStringLiteral("1,234"));
    // A zero profit is shown as 0, in contrast to the ordinary amount cells, which stay blank for
    // zero.
    d().gtHojinZaimu[0].BS[105] = vb::Variant(0.0);
    sheets.refreshByCategory();
    EXPECT_EQ(grid.text(5, 4), QStringLiteral("0"));

    d().glngReviewOptions[6] = 0;
    // Prefecture 1 uses a shorter form: the rows listed below lose text, role and entry, and the
    // frame around rows 53 and 54 goes with them. The return cell must therefore move up to row
    // 60.
    d().glngPrefCode = 1;
    open(3, "Rieki", false);
    for (int row : {53, 54, 56, 57, 62, 63}) {
        EXPECT_TRUE(grid.text(row, 3).isEmpty()) << row;
        EXPECT_TRUE(grid.text(row, 4).isEmpty()) << row;
        EXPECT_EQ(grid.role(row, 4), CellRole::Hidden) << row;
        EXPECT_FALSE(sheets.canEnter(row, 4)) << row;
    }
    EXPECT_FALSE(grid.boxes().contains(CellRange{53, 3, 54, 4}));
    EXPECT_EQ(grid.text(60, 4), QStringLiteral("18,000"));
    EXPECT_EQ(grid.cursorRow, 60);   // the last visible input cell
    EXPECT_EQ(grid.cursorColumn, 4);
}

TEST_F(SheetTest, SoleProprietorFirstSheetByPrefecture)
{
    fillAmounts();
    // The mark is on entry 1, so only the second work-in-progress row, row 49, should turn blue in
    // the longer form.
    d().gtCostReportDetails.WipMark[1] = 1;
    d().gtKojinPLBreakdown.TaxMark = {};
    std::vector<bool> ticks;
    // The callback stands in for the check box in the window. Recording each call lets the test
    // tell a box that was not touched from one that was set to false.
    sheets.setHuriwakeKojin = [&](bool on) { ticks.push_back(on); };
    open(5, "KSon1");
    EXPECT_EQ(grid.rows(), 60);
    EXPECT_EQ(grid.text(50, 3), t("兼業事業売上原価"));
    EXPECT_TRUE(ticks.empty());   // other prefectures leave the box alone
    d().glngPrefCode = 1;
    struct Case { const char *sw; bool ticked; };
    const Case cases[] = {{"1", true}, {"0", false}, {"", false}};
    for (const Case &c : cases) {
        // An empty string in the table stands for a value that was never set, so it is turned into
        // an empty variant; that too has to untick the box.
        d().gtHojinZaimu[0].Cost[30] = *c.sw ? vb::Variant(QString::fromLatin1(c.sw)) : vb::Variant();
        ticks.clear();
        open(5, "KSon1");
        ASSERT_EQ(ticks.size(), 1u) << c.sw;
        EXPECT_EQ(ticks[0], c.ticked) << c.sw;
    }
    // The form for prefecture 1 is eight rows longer than the usual 60, because the cost of sales
    // is broken down further on the sheet itself.
    EXPECT_EQ(grid.rows(), 68);
    EXPECT_EQ(grid.text(48, 3), t("期首未成工事支出金"));
    EXPECT_EQ(grid.cell(49, 3).fore, ForeRole::TaxBlue);
    EXPECT_EQ(grid.text(48, 4), QStringLiteral("111,000"));
    EXPECT_EQ(grid.text(49, 4), QStringLiteral("222,000"));
    EXPECT_TRUE(sheets.canEdit(48, 4));
    EXPECT_EQ(grid.text(54, 4), QStringLiteral("9,007,000"));    // line 8
    EXPECT_EQ(grid.text(65, 4), QStringLiteral("14,007,000"));   // line 13
    // The side-business cost of sales is shown, never entered; labour names are fixed.
    d().glngReviewOptions[7] = 1;
    open(5, "KSon1");
    EXPECT_FALSE(sheets.canEnter(57, 4));
    EXPECT_TRUE(sheets.canEdit(59, 4));   // totals entered by hand: roles decide
    EXPECT_TRUE(sheets.canEdit(65, 4));
    EXPECT_FALSE(sheets.canEdit(25, 3));
    EXPECT_TRUE(sheets.canEdit(25, 4));
    EXPECT_TRUE(sheets.canEdit(27, 3));
}

// The first input row is 10 only for prefecture 1 with layout type 0. Changing either the layout
// type or the prefecture moves it to row 5.
TEST_F(SheetTest, SoleProprietorNonOperatingSheetStartsByPrefectureAndLayout)
{
    struct Case { int pref; int layout; int row; };
    const Case cases[] = {{1, 0, 10}, {1, 1, 5}, {13, 0, 5}};
    for (const Case &c : cases) {
        d().glngPrefCode = c.pref;
        d().glngZaimuLayoutType[0] = c.layout;
        open(5, "KSon3");
        EXPECT_EQ(grid.cursorRow, c.row) << c.pref << "/" << c.layout;
    }
    open(5, "KSon3", false);
    EXPECT_EQ(grid.cursorRow, 29);
    // KSon2: depreciation is one line showing the line value, without a total row.
    fillAmounts();
    // Prefecture 13 remains set from the last case above, so this is the sheet as laid out outside
    // prefecture 1.
    open(5, "KSon2");
    EXPECT_EQ(grid.text(77, 3), t("減価償却費"));
    EXPECT_EQ(grid.text(77, 4), QStringLiteral("27,007,000"));   // line 26
    EXPECT_TRUE(grid.text(78, 3).isEmpty());
    EXPECT_EQ(grid.text(101, 4), QStringLiteral("30,007,000"));  // line 29
}

TEST_F(SheetTest, CostReportTotalsTakeTransfersAndSgaAllocations)
{
    CostReportDetails &cost = d().gtCostReportDetails;
    const double material[] = {100000, 500000, 20000, 80000, 0};
    for (int i = 0; i < 5; ++i)
        cost.MaterialAmount[std::size_t(i)] = vb::Variant(material[i]);
    d().gtCostReportLines.Amount[0] = vb::Variant(540000.0);
    d().gtCostReportLines.Amount[1] = vb::Variant(1000000.0);
    // The transfer raises material and lowers labour. Material becomes 540,000 + 100,000 =
    // 640,000, and labour becomes 1,000,000 - 100,000 - 50,000 = 850,000 once both transfers are
    // taken off.
    d().gtSgaAllocation.Total1 = vb::Variant(100000.0);   // labour to material
    d().gtSgaAllocation.Total2 = vb::Variant(50000.0);    // labour to expenses
    open(1, "KanGen1");
    EXPECT_EQ(grid.text(9, 4), QStringLiteral("100,000"));
    EXPECT_EQ(grid.text(13, 4), QStringLiteral("640,000"));
    d().gtSgaAllocation.Total1 = vb::Variant(10000.0);
    sheets.refreshByCategory();
    EXPECT_EQ(grid.text(13, 4), QStringLiteral("550,000"));
    EXPECT_EQ(grid.cell(7, 3).data, 1);   // closing inventory carries the deduction mark
    // The first transfer goes back to 100,000, because the labour total expected on the next sheet
    // is worked out with that figure.
    d().gtSgaAllocation.Total1 = vb::Variant(100000.0);
    open(1, "KanGen2", false);
    EXPECT_EQ(grid.text(24, 4), QStringLiteral("850,000"));
    EXPECT_EQ(grid.cursorRow, 21);
    EXPECT_TRUE(sheets.canEdit(20, 4));   // the transfers are entered here
    // SG&A allocated to the construction materials, split by the tax group of the item.
    d().gtSgaAllocation.Item[4].Destination[0] = 1;           // 福利厚生費: taxable group
    // The transfer and both allocations all raise the material total: 540,000 + 10,000 + 7,000 +
    // 3,000 = 560,000. The taxable 7,000 and the untaxed 3,000 stand on rows of their own.
    d().gtSgaAllocation.Item[4].Allocated[0] = vb::Variant(7000.0);
    d().gtSgaAllocation.Item[0].Destination[1] = 1;           // 役員報酬: untaxed group
    d().gtSgaAllocation.Item[0].Allocated[1] = vb::Variant(3000.0);
    d().gtSgaAllocation.Total1 = vb::Variant(10000.0);
    open(1, "KanGen1");
    EXPECT_EQ(grid.text(11, 4), QStringLiteral("7,000"));
    EXPECT_EQ(grid.text(12, 4), QStringLiteral("3,000"));
    EXPECT_EQ(grid.text(13, 4), QStringLiteral("560,000"));
    EXPECT_EQ(grid.cell(11, 3).fore, ForeRole::TaxBlue);
    EXPECT_EQ(grid.cell(12, 3).fore, ForeRole::Default);
    open(1, "KanGen4");
    EXPECT_FALSE(sheets.canEdit(6, 3));
    EXPECT_TRUE(sheets.canEdit(6, 4));
    EXPECT_TRUE(sheets.canEdit(8, 3));
    EXPECT_EQ(grid.text(17, 7), t("※１"));
}

// By rate, the share is computed from the base amount during display and stored as plain yen text.
// By amount, the stored figure is the input and is only shown.
TEST_F(SheetTest, SideBusinessSharesByRateAreStoredInYen)
{
    KengyoBunTable &bun = session.mtKengyoBun;
    d().gtCostReportDetails.MaterialAmount[0] = vb::Variant(1000000.0);
    d().gtCostReportDetails.MaterialAmount[1] = vb::Variant(400000.0);
    bun.KanGen1Rate[0] = QStringLiteral("15");
    bun.KanGen1Rate[1] = QString();
    // This old amount has an empty rate beside it. The display must wipe it, or a share no longer
    // backed by a rate would stay in the totals.
    bun.KanGen1Amount[1] = QStringLiteral("9999");
    d().gtReviewExtra.Numbers[1] = 1;
    open(1, "KanGen1");
    EXPECT_EQ(grid.role(4, 5), CellRole::Input);
    EXPECT_EQ(grid.role(4, 6), CellRole::Automatic);
    EXPECT_EQ(grid.text(4, 5), QStringLiteral("15"));
    EXPECT_EQ(grid.text(4, 6), QStringLiteral("150,000"));
    EXPECT_EQ(bun.KanGen1Amount[0], QStringLiteral("150000"));
    EXPECT_TRUE(grid.text(5, 6).isEmpty());   // empty rate: blank and no share
    EXPECT_TRUE(bun.KanGen1Amount[1].isEmpty());
    // Thousand-yen input shows the share in thousands and still stores yen.
    d().gtCostReportDetails.MaterialAmount[0] = vb::Variant(1234567.0);
    d().glngReviewOptions[6] = 1;
    sheets.refreshByCategory();
    // 15 percent of 1,234,567 is 185,185.05. The yen part, 185185, is stored and 185 is shown, so
    // the stored share keeps the digits that the thousand-yen display drops.
    EXPECT_EQ(grid.text(4, 6), QStringLiteral("185"));
    EXPECT_EQ(bun.KanGen1Amount[0], QStringLiteral("185185"));
    // By amount: the stored amount shown in the unit, column 6 takes input.
    d().gtReviewExtra.Numbers[1] = 0;
    // The thousand-yen display is still on, so 250000 is shown as 250 while the stored text must
    // stay as it was.
    bun.KanGen1Amount[2] = QStringLiteral("250000");
    open(1, "KanGen1");
    EXPECT_EQ(grid.role(4, 5), CellRole::Automatic);
    EXPECT_EQ(grid.role(4, 6), CellRole::Input);
    EXPECT_EQ(grid.text(6, 6), QStringLiteral("250"));
    EXPECT_EQ(bun.KanGen1Amount[2], QStringLiteral("250000"));
    // KanGen3 has no share columns; KanGen2's subtotal row keeps its colours.
    open(1, "KanGen3");
    EXPECT_EQ(grid.role(4, 5), CellRole::None);
    open(1, "KanGen2");
    // Row 19 is a subtotal with no share of its own, so the routine that colours the share columns
    // has to pass over it.
    EXPECT_EQ(grid.role(19, 5), CellRole::None);
    EXPECT_EQ(grid.role(19, 3), CellRole::Orange);
}

TEST_F(SheetTest, SideBusinessReportReceivesAllocationsAndShares)
{
    for (int l = 0; l < 15; ++l)
        d().gtKengyoCostLines.Amount[std::size_t(l)] = vb::Variant(double((l + 1) * 1000));
    d().gtKengyoCostDetails.Name(11, 0) = t("仕掛品（期首）");
    open(1, "Kengyo");
    // The two arrays are read in pairs: the first gives the grid row of a total, the second the
    // line it shows. These six totals also take in the allocations and the labour share added
    // further down.
    const int raised[] = {24, 28, 32, 37, 38, 42};
    const int lines[] = {10, 12, 14, 2, 3, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(grid.text(raised[i], 4), displayAmount(QString::number((lines[i] + 1) * 1000), 0)) << raised[i];
    EXPECT_EQ(grid.text(26, 3), t("仕掛品（期首）"));
    EXPECT_EQ(grid.text(5, 3), t("販管費からの繰入額"));
    EXPECT_EQ(grid.cell(5, 3).fore, ForeRole::TaxBlue);
    EXPECT_EQ(grid.cell(6, 3).fore, ForeRole::Default);
    EXPECT_FALSE(sheets.canEdit(4, 3));
    EXPECT_TRUE(sheets.canEdit(4, 4));
    // An SG&A allocation to side-business materials and a labour share of the construction
    // cost: the element rows show them and the six totals rise by their sum.
    d().gtSgaAllocation.Item[4].Destination[2] = 1;   // taxable item, side business, material
    d().gtSgaAllocation.Item[4].Allocated[2] = vb::Variant(30000.0);
    session.mtKengyoBun.KanGen2Amount[0] = QStringLiteral("20000");
    // The rise is 30,000 + 20,000 = 50,000, so row 24 goes from 11,000 to 61,000. The material
    // subtotal on row 8 takes only its own part: 7,000 + 30,000 = 37,000.
    sheets.refreshByCategory();
    EXPECT_EQ(grid.text(5, 4), QStringLiteral("30,000"));
    EXPECT_EQ(grid.text(8, 4), QStringLiteral("37,000"));    // line 6 + 30,000
    EXPECT_EQ(grid.text(13, 4), QStringLiteral("20,000"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(grid.text(raised[i], 4), displayAmount(QString::number((lines[i] + 1) * 1000 + 50000), 0)) << raised[i];
    EXPECT_EQ(grid.text(22, 4), QStringLiteral("10,000"));   // line 9 is not raised
}

// The sheet shows for each item what remains after its four allocations. Allocating too much is
// shown in red at once, but the message box waits until an allocation cell has been committed.
TEST_F(SheetTest, AllocationSheetShowsRemaindersAndWarnsOnlyAfterACommit)
{
    // Message boxes are scripted from here up to the reset at the end, so the test can count what
    // was shown without anyone answering.
    msgbox::scriptAnswers({});
    SgaAllocation &sga = d().gtSgaAllocation;
    sga = {};
    d().gtHojinPLBreakdown.Amount = {};
    d().gtHojinPLBreakdown.Amount(4, 0) = QStringLiteral("300000");
    d().gtHojinPLBreakdown.Amount(4, 1) = QStringLiteral("200000");
    d().gtHojinPLLines.Amount[9] = QStringLiteral("500000");
    sga.Item[0].Destination = {1, 0, 5, 4};
    // The two slots take 550,000 out of 500,000, which makes the remainder on row 9 -50,000. That
    // excess is what the warning needs further down.
    sga.Item[0].Allocated[0] = vb::Variant(300000.0);
    sga.Item[0].Allocated[2] = vb::Variant(250000.0);
    open(1, "KanGen6", false);
    // Items stand in blocks of five rows, and the row between two blocks, from 10 to 90, is
    // collapsed. Item 0 has its remainder on row 9, so item 1 has it on row 14.
    for (int r = 10; r <= 90; r += 5)
        EXPECT_EQ(grid.rowHeight(r), 0) << r;
    EXPECT_EQ(grid.cursorRow, 94);
    EXPECT_EQ(grid.cursorColumn, 8);
    EXPECT_EQ(grid.cell(4, 7).data, 2);
    EXPECT_EQ(grid.text(6, 4), QStringLiteral("500,000"));
    EXPECT_EQ(grid.text(7, 4), QStringLiteral("500,000"));
    EXPECT_EQ(grid.text(9, 4), QStringLiteral("-50,000"));
    EXPECT_EQ(grid.cell(9, 4).fore, ForeRole::NoteRed);
    EXPECT_EQ(grid.text(14, 4), QStringLiteral("0"));   // "#,##0": zero shows
    EXPECT_EQ(grid.text(6, 6), t("材料費"));
    EXPECT_EQ(grid.text(7, 6), t("経費"));   // destination code 0
    EXPECT_EQ(grid.text(8, 6), t("経費"));   // destination code 5
    // Row 96 is the sum of rows 97 and 98: 300,000 from the construction slots plus 250,000 from
    // the side-business slots.
    EXPECT_EQ(grid.text(96, 8), QStringLiteral("550,000"));
    EXPECT_EQ(grid.text(97, 8), QStringLiteral("300,000"));
    EXPECT_EQ(grid.text(98, 8), QStringLiteral("250,000"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());   // laid out, nothing committed
    // The flag is set by hand in place of a real edit. The display uses it up, so the repeated
    // display below must not bring the message back.
    sheets.mblnSgaAllocEdited = true;                  // an allocation cell was committed
    sheets.ShowKanGenAmounts();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].title, t("エラー"));
    EXPECT_FALSE(sheets.mblnSgaAllocEdited);
    sheets.ShowKanGenAmounts();
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
    // The hidden run never warns.
    session.CallFromDLL_JDL = true;
    // Flag and excess are both present again, and only the session's hidden-run setting differs,
    // so the unchanged message count can be put down to that setting.
    sheets.mblnSgaAllocEdited = true;
    sheets.ShowKanGenAmounts();
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
    session.CallFromDLL_JDL = false;

    // By rate: the amounts follow the item amount; an empty rate stores 0.
    sga.Value = 1;
    sga.Item[0].Rate = {15, 0, 0, 0};
    // This leftover amount belongs to a slot without a rate. Display by rate must replace it with
    // 0; otherwise it would go on reducing the remainder.
    sga.Item[0].Allocated[2] = vb::Variant(250000.0);
    open(1, "KanGen6", false);
    EXPECT_EQ(grid.cursorColumn, 7);
    EXPECT_EQ(grid.cell(4, 7).data, 1);
    EXPECT_EQ(grid.role(6, 7), CellRole::Input);
    EXPECT_EQ(grid.role(6, 8), CellRole::Automatic);
    // 15 percent of 500,000 is 75,000. With the other slots at 0, the remainder is 500,000 -
    // 75,000 = 425,000.
    EXPECT_EQ(VariantToDouble(sga.Item[0].Allocated[0]), 75000);
    EXPECT_EQ(grid.text(6, 8), QStringLiteral("75,000"));
    EXPECT_EQ(grid.text(8, 8), QStringLiteral("0"));
    EXPECT_TRUE(grid.text(8, 7).isEmpty());
    EXPECT_EQ(VariantToDouble(sga.Item[0].Allocated[2]), 0);
    EXPECT_EQ(grid.text(9, 4), QStringLiteral("425,000"));
    msgbox::resetScript();
}

TEST(SheetDisplay, AllocationDestinationsOfferNoSubcontractingToTheSideBusiness)
{
    // The list depends on the row within a block of five: the first two rows are construction
    // slots and offer subcontracting, the next two do not. Row 94 is 9 + 17 * 5, the last slot of
    // the last block, so the pattern must hold to the end.
    EXPECT_EQ(kanGen6Destinations(6), (QStringList{"材料費", "労務費", "外注費", "経費"}));
    EXPECT_EQ(kanGen6Destinations(7).size(), 4);
    EXPECT_EQ(kanGen6Destinations(8), (QStringList{"材料費", "労務費", "経費"}));
    EXPECT_EQ(kanGen6Destinations(94), (QStringList{"材料費", "労務費", "経費"}));
}
