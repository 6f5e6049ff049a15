/*
 * Drives the financial statements window through its widgets and checks what reaches the review
 * data set, and also tests the layout and grid key functions directly, without a window.
 * WindowTest keeps its amounts in a data set of its own; a test fills it first, opens a window on
 * a category, then clicks, types or presses keys. Questions on closing are answered from a script
 * that has to be set before the close. The end-to-end tests run a ZaimuDetailsSession alone, put
 * the starting data back, run the window on it and compare the posted periods. Cursor moves after
 * a commit are queued, so events are processed before the cursor is read.
 */
#include <frmKansanMsg.h>
#include <frmZaimuDetailsN.h>
#include <mdlGetRegPalamKs.h>
#include <sheetgrid.h>
#include <statementgrid.h>
#include <zaimuframe.h>
#include <zaimugridkeys.h>
#include <zaimusheets.h>

#include <amounttext.h>
#include <mdlRegControl.h>
#include <reviewdata.h>
#include <reviewfile.h>
#include <reviewreset.h>

#include <entrytip.h>
#include <msgbox.h>
#include <windowhelpers.h>
#include <variant.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QEventLoop>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

// Decodes the literal as UTF-8 whatever the locale, so the Japanese texts compare equal to the
// ones the window shows.
QString t(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// These three strings together address the stored legend setting. It lies outside the review data
// set and outlives a window, so the tests write it before they depend on it.
const QString kApp = QStringLiteral("Pellix");
const QString kOptions = QStringLiteral("Options");
const QString kLegend = QStringLiteral("ZmDetailMessage");

// Base of the tests that need review data or a window. gtest builds a new object for each test, so
// amounts written through d() do not carry over from one test to the next.
class WindowTest : public ::testing::Test
{
protected:
    // Runs after the override member is constructed, so the data set initialised here is the
    // test's own. Tests put their amounts in afterwards; doing it earlier would lose them.
    void SetUp() override
    {
        InitReviewDataSet();
        // Starts with no answer prepared. A test that expects a question scripts its answer just
        // before the action that asks it.
        msgbox::scriptAnswers({});
        // This option is a global and is not reached through d(), and NoticeDialog switches it, so
        // it is put into a known state before each test.
        gtKsOptions.ShowZaimuDetailsMsg = false;
        // Shows the legend at the start. Without this a test would inherit the "0" left by an
        // earlier one that hid it, and the legend and height checks would start from the wrong
        // layout.
        WriteRegString(kApp, kOptions, kLegend, QStringLiteral("1"));
    }
    // Drops answers that were not used, so they cannot answer a question in the next test.
    void TearDown() override { msgbox::resetScript(); }

    ReviewDataSet &d() { return data.data(); }

    // Builds the window and selects the category's first sheet, but does not show it. Whatever the
    // window reads while opening has to be in d() before this call. Tests that depend on
    // scrolling, visibility or cell positions call show() themselves.
    std::unique_ptr<frmZaimuDetailsN> open(qint32 category)
    {
        auto w = std::make_unique<frmZaimuDetailsN>();
        w->InitTreeGrid(category);
        return w;
    }

    // Keeps the replacement data set in force for the life of the fixture. As a member it outlasts
    // the windows, which are local to the test bodies.
    ReviewDataOverride data;
};

// Collects the node keys from top to bottom. itemBelow follows the displayed order, so children of
// a collapsed node would not be listed. An empty tree gives an empty list.
QStringList nodeKeys(QTreeWidget *tree)
{
    QStringList keys;
    for (QTreeWidgetItem *item = tree->topLevelItemCount() ? tree->topLevelItem(0) : nullptr; item;
         item = tree->itemBelow(item))
        keys << item->data(0, Qt::UserRole).toString();
    return keys;
}

// Under a real display TENDRA_SHOW_SECONDS keeps the window open at 1024x768 on
// TENDRA_SHOW_SHEET (scrolled to TENDRA_SHOW_ROW) for a look.
void lookIfAsked(frmZaimuDetailsN &w, const QString &defaultSheet)
{
    // Without this variable the function returns at once, so an ordinary run neither waits nor
    // changes the selected sheet.
    const QByteArray seconds = qgetenv("TENDRA_SHOW_SECONDS");
    if (seconds.isEmpty())
        return;
    const QString sheet = qEnvironmentVariable("TENDRA_SHOW_SHEET", defaultSheet);
    if (!w.clickNode(sheet))
        return;   // a sheet of another category
    w.resize(1024, 768);
    // A variable that is unset or not a number reads as 0, and the grid then stays where it is.
    if (const int row = qEnvironmentVariableIntValue("TENDRA_SHOW_ROW"); row > 0)
        w.grid()->scrollTo(w.grid()->model()->index(row, 4), QAbstractItemView::PositionAtTop);
    // A nested event loop keeps the window painting and reacting while it is open; a plain sleep
    // would freeze it. Text that is no number counts as 0 seconds and ends the loop straight away.
    QEventLoop loop;
    QTimer::singleShot(seconds.toInt() * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// Checks the frame arithmetic on plain numbers. The lengths are twips, and the last three
// arguments are the tree width, the top edge and the legend width, as the expected sums below use
// them.
TEST(ZaimuFrame, ResizeLayout)
{
    // A width below the minimum is raised and reported through adjusted: 7000 becomes 7350. In the
    // same way a height of 3000 becomes 4000 further down, while the sufficient width of 9000
    // stays.
    EXPECT_EQ(resizeLayout(7000, 8000, true, 0, 3675, 1020, 6705).width, 7350);
    EXPECT_TRUE(resizeLayout(7000, 8000, true, 0, 3675, 1020, 6705).adjusted);
    const FrameGeometry low = resizeLayout(9000, 3000, true, 0, 3675, 1020, 6705);
    EXPECT_EQ(low.height, 4000);
    EXPECT_EQ(low.width, 9000);
    const FrameGeometry shown = resizeLayout(13935, 10050, true, 0, 3675, 1020, 6705);
    const FrameGeometry hidden = resizeLayout(13935, 10050, false, 0, 3675, 1020, 6705);
    // Hiding the legend gives tree and grid the same extra height, so their lower edges move
    // together.
    EXPECT_EQ(hidden.treeHeight - shown.treeHeight, 1730);
    EXPECT_EQ(hidden.gridHeight - shown.gridHeight, 1730);
    EXPECT_EQ(shown.gridWidth, 13935 - 3675 - 500);
    EXPECT_EQ(shown.legendTop, 1020 + shown.gridHeight + 150);
    EXPECT_EQ(shown.legendLeft, 13935 - 6705 - 300);
    // With 3 as the fourth argument the grid width is capped at 8100. A width of 13000 would leave
    // 13000 - 3675 - 500 = 8825, which is cut to 8100; 12000 leaves 7825, which is under the cap
    // and stays.
    EXPECT_EQ(resizeLayout(13000, 9000, true, 3, 3675, 1020, 6705).gridWidth, 8100);
    EXPECT_EQ(resizeLayout(12000, 9000, true, 3, 3675, 1020, 6705).gridWidth, 12000 - 3675 - 500);
}

TEST(ZaimuFrame, TaxLabelAndLegendSetting)
{
    // Mode 9 is none of the listed modes and falls back to the text of mode 0.
    const struct { int mode; const char *text; } cases[] = {
        {0, "税設定：税込み入力(税抜き財務諸表作成)"}, {1, "税設定：税抜き入力(税抜き財務諸表作成)"},
        {2, "税設定：税込み入力(税込み財務諸表作成)"}, {3, "税設定：免税事業者につき税込み入力"},
        {9, "税設定：税込み入力(税抜き財務諸表作成)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(taxLabel(c.mode), t(c.text)) << c.mode;
    EXPECT_EQ(legendSetting(QStringLiteral("0")), 0);
    EXPECT_EQ(legendSetting(QStringLiteral("1")), 1);
    EXPECT_EQ(legendSetting(QStringLiteral("abc")), 1);   // a broken value keeps the legend
}

// Takes the setting through two windows: an unreadable value shows the legend, hiding it stores
// "0", the next window opens without it, and the toolbar action brings it back and stores "1".
TEST_F(WindowTest, LegendSettingIsReadAndWrittenBack)
{
    WriteRegString(kApp, kOptions, kLegend, QStringLiteral("x"));
    {
        auto w = open(0);
        EXPECT_EQ(w->mlngShowLegend, 1);
        // isHidden tells whether the panel itself was hidden. isVisible would be false here in
        // either case, because the window has not been shown.
        EXPECT_FALSE(w->legendPanel()->isHidden());
        w->cmdHideMessage_Click();
        EXPECT_TRUE(w->legendPanel()->isHidden());
    }
    // Read after the window has been destroyed, so the check covers what remains for the next
    // window to find.
    EXPECT_EQ(ReadRegString(kApp, kOptions, kLegend), QStringLiteral("0"));
    {
        auto w = open(0);
        EXPECT_TRUE(w->legendPanel()->isHidden());
        w->toolbarAction(QStringLiteral("attention"))->trigger();
        EXPECT_FALSE(w->legendPanel()->isHidden());
    }
    EXPECT_EQ(ReadRegString(kApp, kOptions, kLegend), QStringLiteral("1"));
}

TEST_F(WindowTest, LegendHiddenGivesTreeAndGridMoreRoom)
{
    auto w = open(0);
    w->resize(900, 700);
    // Qt holds back the resize event of a widget that has not been shown yet, so the layout is run
    // by hand before the heights are measured.
    w->layoutFrame();
    const int tree = w->tree()->height();
    const int grid = w->grid()->height();
    w->cmdHideMessage_Click();
    // A twip is 1/1440 inch. At 96 dots per inch a pixel is 15 twips, so 1730 twips are about
    // 115.3 pixels. Whole pixels cannot hit that exactly, hence the tolerance of two pixels below.
    const double twipsPerPixel = 1440.0 / QApplication::primaryScreen()->logicalDotsPerInch();
    EXPECT_NEAR((w->tree()->height() - tree) * twipsPerPixel, 1730, 2 * twipsPerPixel);
    EXPECT_EQ(w->grid()->height() - grid, w->tree()->height() - tree);
}

TEST_F(WindowTest, TaxLabelShowsTheMode)
{
    // Set before the window opens, because the label is checked right after opening with nothing
    // in between to refresh it.
    d().gtTaxSetting.Value = qint16(3);
    auto w = open(0);
    EXPECT_EQ(w->taxLabel()->text(), t("税設定：免税事業者につき税込み入力"));
}

TEST_F(WindowTest, TreeRefusesNodesThatAreNoSheets)
{
    auto w = open(0);
    EXPECT_EQ(w->session().mstrSheetKey, QStringLiteral("Shisan1"));
    // The dump of the sheet is compared after the refused clicks, which shows that a refusal
    // leaves the contents alone as well as the selection.
    const QString shown = w->sheet().dump();
    for (const char *key : {"Shisan2", "Zai", "Tai1"}) {
        EXPECT_FALSE(w->clickNode(QString::fromLatin1(key))) << key;
        // The tree's mark has to return to the sheet on display; otherwise tree and grid would
        // name different sheets after a refusal.
        EXPECT_EQ(w->tree()->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("Shisan1"));
    }
    EXPECT_EQ(w->sheet().dump(), shown);
    auto pl = open(1);
    EXPECT_FALSE(pl->clickNode(QStringLiteral("Genka")));
    EXPECT_FALSE(pl->clickNode(QString()));   // a blank spacer
    EXPECT_TRUE(pl->clickNode(QStringLiteral("KanGen6")));
    EXPECT_EQ(pl->session().mstrSheetKey, QStringLiteral("KanGen6"));
}

TEST_F(WindowTest, TreesOfTheCategories)
{
    // Pairs a category with the sheet it opens on. Categories share sheets: Kengyo, for example,
    // comes first in both 6 and 7.
    const struct { int category; const char *first; } firsts[] = {
        {2, "KanGen1"}, {6, "Kengyo"}, {5, "KSon1"}, {7, "Kengyo"}, {3, "Rieki"}, {4, "KShisan1"},
    };
    for (const auto &c : firsts) {
        auto w = open(c.category);
        EXPECT_EQ(w->session().mstrSheetKey, QString::fromLatin1(c.first)) << c.category;
        EXPECT_EQ(w->tree()->currentItem()->data(0, Qt::UserRole).toString(), QString::fromLatin1(c.first));
    }
    auto ordinary = open(4);
    EXPECT_TRUE(nodeKeys(ordinary->tree()).contains(QStringLiteral("KShisan2")));
    // The prefecture code decides which nodes the tree gets, so it is changed before the second
    // window is opened. With code 1 the single KShisan2 gives way to the KoShisan sheets.
    d().glngPrefCode = 1;
    auto hokkaido = open(4);
    const QStringList keys = nodeKeys(hokkaido->tree());
    EXPECT_FALSE(keys.contains(QStringLiteral("KShisan2")));
    for (const char *key : {"Shisan2", "KoShisan1", "KoShisan2", "KoShisan3"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(hokkaido->clickNode(QStringLiteral("KoShisan3")));
    EXPECT_EQ(hokkaido->sheet().text(57, 3), t("資産合計"));
    // The cursor refuses the blanked block even by a direct move.
    EXPECT_FALSE(hokkaido->grid()->moveToCell(9, 4));
    EXPECT_TRUE(hokkaido->grid()->moveToCell(20, 4));
    auto pl = open(5);
    EXPECT_TRUE(nodeKeys(pl->tree()).contains(QStringLiteral("Kengyo")));
}

// Going by the tree from a cost sheet to a profit and loss sheet fills the cost report sections;
// going from one profit and loss sheet to another does not.
TEST_F(WindowTest, LeavingACostSheetStoresTheCostReports)
{
    d().gtKengyoCostLines.Amount[6] = 700.0;
    d().gtCostReportDetails.MaterialAmount[1] = 900.0;
    const struct { const char *from; const char *to; bool construction; } cases[] = {
        {"KanGen3", "Son2", true}, {"Son1", "Son2", false},
    };
    for (const auto &c : cases) {
        auto w = open(1);
        w->clickNode(QString::fromLatin1(c.from));
        // Emptied after arriving on the starting sheet. A value found at the end can then come
        // only from leaving that sheet, not from opening the window or arriving there.
        d().gtCostReportSections = CostReportSections{};
        d().gtKengyoCostAmounts = {};
        w->clickNode(QString::fromLatin1(c.to));
        EXPECT_EQ(VariantToDouble(d().gtCostReportSections.Lines[0]) != 0, c.construction) << c.from;
    }
}

// Follows the panels from sheet to sheet: the work-in-progress box belongs to KanGen5 and the
// side-business panel to KanGen1, while KanGen3 shows neither.
TEST_F(WindowTest, SheetPanelsAndTheSideBusinessSwitch)
{
    auto w = open(1);
    w->clickNode(QStringLiteral("KanGen5"));
    EXPECT_FALSE(w->huriwakeBox()->isHidden());
    EXPECT_TRUE(w->kengyoPanel()->isHidden());
    w->clickNode(QStringLiteral("KanGen3"));
    EXPECT_TRUE(w->huriwakeBox()->isHidden());
    EXPECT_TRUE(w->kengyoPanel()->isHidden());
    w->kengyoBox()->click();   // inert on KanGen3
    EXPECT_EQ(d().gtReviewExtra.Numbers[1], 0);
    w->clickNode(QStringLiteral("KanGen1"));
    EXPECT_FALSE(w->kengyoPanel()->isHidden());
    w->kengyoBox()->click();
    // Compares the stored number with the box as it now stands, so the check holds whichever state
    // the box had before the click.
    EXPECT_EQ(d().gtReviewExtra.Numbers[1], w->kengyoBox()->isChecked() ? 1 : 0);
    auto rieki = open(3);
    EXPECT_FALSE(rieki->sharesPanel()->isHidden());
}

TEST_F(WindowTest, ArrivingBackwardsPlacesTheCursorOnTheReturnCell)
{
    auto w = open(0);
    // The scroll range and the cell rectangles checked below need a window that is laid out on
    // screen.
    w->show();
    ASSERT_TRUE(w->clickNode(QStringLiteral("Fusai2")));
    // False means arriving backwards, from the following sheet. The flag is set by hand, and
    // laying the sheet out again then puts the cursor on the return cell, row 30 and column 4 for
    // Fusai2, instead of the first input cell.
    w->sheets().mblnEnterAtTop = false;
    w->optAutoCalc_Click(0);   // lays the selected sheet out again, direction unchanged
    EXPECT_EQ(w->grid()->currentRow(), 30);
    EXPECT_EQ(w->grid()->currentColumn(), 4);
    // No editor opens by itself: editing starts with a digit or a double click.
    EXPECT_FALSE(w->grid()->isEditing());
    // The row goes to the top as far as the grid can scroll.
    QScrollBar *bar = w->grid()->verticalScrollBar();
    EXPECT_GT(bar->value(), 0);
    // Either row 30 is the topmost one, or the grid is already scrolled to its end and cannot lift
    // the row any further. The next check makes sure the cell is in view in both cases.
    EXPECT_TRUE(w->grid()->rowAt(0) == 30 || bar->value() == bar->maximum());
    EXPECT_TRUE(w->grid()->viewport()->rect().contains(w->grid()->visualRect(w->grid()->model()->index(30, 4))));
    w->hide();
}

TEST_F(WindowTest, NoticeDialog)
{
    gtKsOptions.KansanPrint = false;
    {
        // Without a call to setFormKind the dialog is the conversion notice; kind 1 further down
        // turns it into the notice for statement entry.
        frmKansanMsg dialog;
        EXPECT_EQ(dialog.windowTitle(), t("換算処理の確認"));
        EXPECT_EQ(dialog.lblMsg[0]->text(), t("換算を行わずに入力金額のままの財務諸表を印刷・プレビューするように設定されています。"));
    }
    gtKsOptions.ShowZaimuDetailsMsg = true;
    frmKansanMsg dialog;
    dialog.setFormKind(1);
    EXPECT_EQ(dialog.windowTitle(), t("決算書入力の確認"));
    // The box works the other way round from the option: ticking it clears ShowZaimuDetailsMsg at
    // once and unticking sets it again. OK afterwards leaves the last choice standing.
    dialog.chkPrevMsg->click();
    EXPECT_FALSE(gtKsOptions.ShowZaimuDetailsMsg);
    dialog.chkPrevMsg->click();
    EXPECT_TRUE(gtKsOptions.ShowZaimuDetailsMsg);
    dialog.chkPrevMsg->click();
    dialog.cmdOK->click();
    EXPECT_FALSE(gtKsOptions.ShowZaimuDetailsMsg);
    EXPECT_FALSE(gtKsOptions.ShowKansanMsg);   // kind 1 writes only its own switch
}

// The whole way: the category-0 window walks every balance-sheet sheet from the tree, and
// closing with はい posts period 0's balance sheet as the session does.
TEST_F(WindowTest, CorporationBalanceSheetEndToEnd)
{
    // The first index of Amount picks the statement line and the second the item within it, so (0,
    // 0) is the first cash item and (0, 1) would be the next row of the same line.
    HojinBSBreakdown &b = d().gtHojinBSBreakdown;
    b.Amount(0, 0) = QStringLiteral("1500000");     // 現金
    b.Amount(33, 0) = QStringLiteral("250000");     // 工事未払金
    b.Amount(52, 0) = QStringLiteral("3000000");    // 資本準備金
    d().gtFixedAssetRegister.Column1[0] = QStringLiteral("8000000");
    d().gtFixedAssetRegister.Column2[0] = QStringLiteral("6000000");
    // Both runs begin from this copy, taken before a session has touched the data.
    const auto start = std::make_unique<ReviewDataSet>(d());

    // What the session alone posts from the same data.
    {
        ZaimuDetailsSession s;
        s.Load();
        s.InitTreeGrid(0);
        msgbox::scriptAnswers({msgbox::vbYes});
        s.CloseForm();
        ASSERT_TRUE(s.windowHidden());
    }
    const auto expected = std::make_unique<ReviewDataSet>(d());
    // The session has just posted into this data set. Without putting the start back, the window
    // would begin with figures already posted, and equal results would prove nothing about its own
    // posting.
    d() = *start;
    msgbox::resetScript();
    msgbox::scriptAnswers({});

    auto w = open(0);
    w->show();
    // The amounts expected in the grid, with separators. Shisan1 row 13 and Fusai1 row 10 are
    // totals that equal the one amount above them, and the blanks are cells for which the test
    // sets no amount.
    const struct { const char *key; int row; int column; const char *shown; } walk[] = {
        {"Shisan1", 4, 4, "1,500,000"}, {"Shisan1", 13, 4, "1,500,000"}, {"KoShisan1", 4, 4, "8,000,000"},
        {"KoShisan1", 4, 5, "6,000,000"}, {"KoShisan2", 4, 4, ""}, {"KoShisan3", 4, 4, ""},
        {"Shisan3", 4, 4, ""}, {"Fusai1", 8, 4, "250,000"}, {"Fusai1", 10, 4, "250,000"},
        {"Fusai2", 4, 4, ""}, {"Shihon", 16, 4, "3,000,000"},
    };
    for (const auto &step : walk) {
        ASSERT_TRUE(w->clickNode(QString::fromLatin1(step.key))) << step.key;
        EXPECT_EQ(w->grid()->text(step.row, step.column), QString::fromUtf8(step.shown)) << step.key << step.row;
    }
    lookIfAsked(*w, QStringLiteral("Shisan1"));
    msgbox::scriptAnswers({msgbox::vbYes});
    w->CloseForm();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->session().windowHidden());
    EXPECT_EQ(d().gtHojinZaimu, expected->gtHojinZaimu);
    // Guards the comparison before it: if neither run had posted anything, the two results would
    // be equal as well.
    EXPECT_NE(d().gtHojinZaimu[0].BS, start->gtHojinZaimu[0].BS);
}

// Closing by the window's own box has to ask the same question as CloseForm. Cancel leaves the
// window open; No lets it close.
TEST_F(WindowTest, CloseBoxGoesThroughCloseForm)
{
    d().gtHojinBSBreakdown.Amount(0, 0) = QStringLiteral("1500000");
    auto w = open(0);
    w->show();
    msgbox::scriptAnswers({msgbox::vbCancel});
    w->close();
    EXPECT_TRUE(w->isVisible());   // Cancel keeps the window
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
    msgbox::scriptAnswers({msgbox::vbNo});
    w->close();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(WindowTest, IndividualBalanceSheetEndToEnd)
{
    // Chosen before opening so that category 4 lists the KoShisan sheets, which the walk below
    // visits.
    d().glngPrefCode = 1;
    d().gtKojinBSBreakdown.Amount(0, 0) = QStringLiteral("2400000");   // 現金
    d().gtKojinBSBreakdown.Amount(17, 1) = QStringLiteral("130000");   // 買掛金（建設業）
    // This one belongs to the corporation's breakdown. The walk finds it on KoShisan3 although the
    // window is a sole proprietor's, so the two kinds of statement share that sheet's data.
    d().gtHojinBSBreakdown.Amount(17, 0) = QStringLiteral("500000");   // 投資有価証券
    const auto start = std::make_unique<ReviewDataSet>(d());
    {
        ZaimuDetailsSession s;
        s.Load();
        s.InitTreeGrid(4);
        msgbox::scriptAnswers({msgbox::vbYes});
        s.CloseForm();
        ASSERT_TRUE(s.windowHidden());
    }
    const auto expected = std::make_unique<ReviewDataSet>(d());
    d() = *start;
    msgbox::resetScript();
    msgbox::scriptAnswers({});

    auto w = open(4);
    w->show();
    const struct { const char *key; int row; const char *shown; } walk[] = {
        {"KShisan1", 4, "2,400,000"}, {"KShisan1", 11, "2,400,000"}, {"KoShisan1", 4, ""},
        {"KoShisan2", 4, ""},         {"KoShisan3", 4, "500,000"},   {"KFusai1", 8, "130,000"},
        {"KFusai1", 9, "130,000"},    {"KFusai2", 4, ""},            {"KShihon", 4, ""},
    };
    for (const auto &step : walk) {
        ASSERT_TRUE(w->clickNode(QString::fromLatin1(step.key))) << step.key;
        EXPECT_EQ(w->grid()->text(step.row, 4), QString::fromUtf8(step.shown)) << step.key << step.row;
    }
    msgbox::scriptAnswers({msgbox::vbYes});
    w->CloseForm();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(d().gtKojinZaimu, expected->gtKojinZaimu);
    EXPECT_NE(d().gtKojinZaimu[0].BS, start->gtKojinZaimu[0].BS);
}

// reject() is what Qt calls when Escape is pressed in a dialog. Qt's own handling would hide the
// window without a question, so Cancel has to keep it open here too.
TEST_F(WindowTest, EscapeClosesThroughCloseFormToo)
{
    d().gtHojinBSBreakdown.Amount(0, 0) = QStringLiteral("1500000");
    auto w = open(0);
    w->show();
    msgbox::scriptAnswers({msgbox::vbCancel});
    w->reject();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
}

// Categories 1, 3 and 5: every sheet of the tree is walked, the fixture's amounts appear where
// the row maps put them, and はい posts through the session as the session alone does.
TEST_F(WindowTest, ProfitLossAppropriationAndSoleProprietorSheetsEndToEnd)
{
    // Amounts without consumption tax: closing asks only the one question.
    d().gtTaxSetting.InputMode = 0;
    // Fills different parts of the records so that one starting set serves the three categories.
    HojinPLBreakdown &pl = d().gtHojinPLBreakdown;
    pl.TaxMark = {};
    d().gtKojinPLBreakdown.TaxMark = {};
    pl.Amount(0, 0) = QStringLiteral("9000000");     // 完成工事高１
    pl.Amount(4, 0) = QStringLiteral("500000");      // 役員報酬
    pl.Amount(25, 0) = QStringLiteral("12000");      // 受取利息
    pl.Amount(32, 0) = QStringLiteral("80000");      // 固定資産売却益
    // Index 1 is the second material line and appears on KanGen1 in row 5, one below the first
    // amount row. The labour, expense and work-in-progress amounts use index 0 and appear in row
    // 4.
    d().gtCostReportDetails.MaterialAmount[1] = vb::Variant(3000000.0);
    d().gtCostReportDetails.LabourAmount[0] = vb::Variant(1200000.0);
    d().gtCostReportDetails.ExpenseAmount[0] = vb::Variant(40000.0);
    d().gtCostReportDetails.WipAmount[0] = vb::Variant(70000.0);
    d().gtKojinPLBreakdown.Amount(0, 0) = QStringLiteral("6000000");
    d().gtKojinPLBreakdown.Amount(7, 0) = QStringLiteral("900000");
    d().gtKojinPLBreakdown.Amount(23, 0) = QStringLiteral("3000");
    // Periods hold thousand yen while the sheet shows yen, so 1234 here is expected on Rieki as
    // 1,234,000.
    d().gtHojinZaimu[0].BS[105] = vb::Variant(1234.0);
    // The work-in-progress switch off: the window's load writes it back in its own scale.
    d().gtHojinZaimu[0].Cost[30] = vb::Variant(0.0);
    const auto start = std::make_unique<ReviewDataSet>(d());

    // A row of -1 means that the sheet has to open but no cell is compared.
    struct Step { const char *key; int row; const char *shown; };
    struct Category { qint32 category; const char *show; std::vector<Step> walk; };
    // One amount can turn up on more than one sheet: the 500,000 entered for Son2 is also what
    // KanGen6 shows in row 6 as the amount to allocate.
    const Category categories[] = {
        {1, "Son1", {{"Son1", 5, "9,000,000"}, {"Son1", 8, "9,000,000"}, {"Son2", 5, "500,000"},
                     {"Son2", 8, "500,000"}, {"Son3", 5, "12,000"}, {"Son3", 9, "12,000"},
                     {"Son4", 8, "80,000"}, {"Son4", 14, "80,000"}, {"KanGen1", 5, "3,000,000"},
                     {"KanGen2", 4, "1,200,000"}, {"KanGen3", 4, ""}, {"KanGen4", 4, "40,000"},
                     {"KanGen5", 4, "70,000"}, {"KanGen6", 6, "500,000"}, {"Kengyo", -1, ""}}},
        {3, "Rieki", {{"Rieki", 5, "1,234,000"}}},
        {5, "KSon1", {{"KSon1", 5, "6,000,000"}, {"KSon1", 7, "6,000,000"}, {"KSon2", 5, "900,000"},
                      {"KSon2", 8, "900,000"}, {"KSon3", 5, "3,000"}, {"Kengyo", -1, ""}}},
    };
    for (const Category &c : categories) {
        // Each category starts from the same data and an empty script; otherwise the posting of
        // the one before would run into its figures.
        d() = *start;
        msgbox::resetScript();
        {
            ZaimuDetailsSession s;
            s.Load();
            s.InitTreeGrid(c.category);
            msgbox::scriptAnswers({msgbox::vbYes});
            s.CloseForm();
            ASSERT_TRUE(s.windowHidden()) << c.category;
        }
        const auto expected = std::make_unique<ReviewDataSet>(d());
        d() = *start;
        msgbox::resetScript();
        msgbox::scriptAnswers({});

        auto w = open(c.category);
        w->show();
        for (const Step &step : c.walk) {
            ASSERT_TRUE(w->clickNode(QString::fromLatin1(step.key))) << step.key;
            if (step.row >= 0) {
                EXPECT_EQ(w->grid()->text(step.row, 4), QString::fromUtf8(step.shown)) << step.key << step.row;
            }
        }
        lookIfAsked(*w, QString::fromLatin1(c.show));
        msgbox::scriptAnswers({msgbox::vbYes});
        w->CloseForm();
        EXPECT_FALSE(w->isVisible()) << c.category;
        // Both period records are compared for every category, so a window that posted into the
        // wrong one would be noticed.
        EXPECT_EQ(d().gtHojinZaimu, expected->gtHojinZaimu) << c.category;
        EXPECT_EQ(d().gtKojinZaimu, expected->gtKojinZaimu) << c.category;
    }
}

TEST_F(WindowTest, AllocationSheetOffersDestinationListsAndTheRateBox)
{
    // A value of 1 means that rates are entered. It is set before opening so that the box in row 4
    // comes up ticked.
    d().gtSgaAllocation.Value = 1;
    auto w = open(1);
    w->show();
    ASSERT_TRUE(w->clickNode(QStringLiteral("KanGen6")));
    StatementGrid *grid = w->grid();
    const widgets::CellType construction = grid->cellType(6, 6);
    EXPECT_EQ(construction.kind, widgets::CellKind::Combo);
    // Row 6 allocates to the construction cost and offers subcontracting (外注費); row 8 allocates to
    // the side business, and its list leaves that choice out.
    EXPECT_EQ(construction.items, (QStringList{t("材料費"), t("労務費"), t("外注費"), t("経費")}));
    EXPECT_FALSE(construction.editableCombo);
    EXPECT_EQ(grid->cellType(8, 6).items, (QStringList{t("材料費"), t("労務費"), t("経費")}));
    EXPECT_TRUE(grid->isChecked(4, 7));
    EXPECT_FALSE(grid->isEditableCell(4, 7));   // only the window switches it
    EXPECT_NE(grid->cellType(6, 7).kind, widgets::CellKind::Combo);
    msgbox::scriptAnswers({msgbox::vbNo});
    w->CloseForm();
}

namespace {

// Sends just the double-click event, straight to the viewport, where the view takes its mouse
// input. visualRect is in viewport coordinates too. The cell has to be in view, so callers
// normally move the cursor there first.
void doubleClick(StatementGrid *grid, int row, int column)
{
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    QMouseEvent event(QEvent::MouseButtonDblClick, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &event);
}

void click(StatementGrid *grid, int row, int column)
{
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    // The release carries no held buttons, as Qt reports it, although the left button is still the
    // one that caused the event.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &event);
    }
}

// Finds the open cell editor, or null when there is none. A closed editor can stay among the
// children until Qt deletes it, so hidden ones are passed over. Visibility is asked relative to
// the grid, which also works in a window that was not shown.
QLineEdit *editorOf(StatementGrid *grid)
{
    for (QLineEdit *line : grid->findChildren<QLineEdit *>()) {
        if (line->isVisibleTo(grid))
            return line;
    }
    return nullptr;
}

// Types into a cell and commits it, as a user would: the cursor goes there, a double click
// opens the editor.
void typeInto(StatementGrid *grid, int row, int column, const QString &text)
{
    // A failed ASSERT here ends this helper, not the test that called it; the test goes on and may
    // report further failures that follow from the first.
    ASSERT_TRUE(grid->moveToCell(row, column));
    doubleClick(grid, row, column);
    QLineEdit *editor = editorOf(grid);
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    grid->commitEdit();
}

} // namespace

TEST_F(WindowTest, TypedCellsAreStoredAndTotalsFollow)
{
    auto w = open(1);
    w->clickNode(QStringLiteral("Son1"));
    typeInto(w->grid(), 5, 4, QStringLiteral("100"));
    typeInto(w->grid(), 6, 4, QStringLiteral("200"));
    EXPECT_EQ(d().gtHojinPLBreakdown.Amount(0, 1), QStringLiteral("200"));
    EXPECT_EQ(ParseDouble(d().gtHojinPLLines.Amount[0]), 300.0);
    EXPECT_EQ(w->grid()->text(8, 4), QStringLiteral("300"));
    // After a commit the cursor goes on to the next input cell below.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->grid()->currentRow(), 7);

    // An empty name is refused: the name is kept and the editor opens again on the cell.
    const QString name = w->grid()->text(5, 3);
    typeInto(w->grid(), 5, 3, QStringLiteral(" "));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->grid()->text(5, 3), name);
    EXPECT_TRUE(w->grid()->isEditing());
}

// Tests the order of the sheets first as a plain function, then with the window, where the landing
// cell and the panels have to follow the step.
TEST_F(WindowTest, SteppingThroughTheSheetsOfACategory)
{
    // The orders' ends: the balance sheets cycle, the P&L and cost reports stop.
    const struct { qint32 category; bool prefOne; const char *from; int direction; const char *to; } steps[] = {
        {0, false, "Shihon", 1, "Shisan1"},   {0, false, "Shisan1", 0, "Shihon"},
        {4, true, "KShisan1", 1, "KoShisan1"}, {4, true, "KFusai1", 0, "KoShisan3"},
        {4, false, "KFusai1", 0, "KShisan2"},  {1, false, "Son4", 1, "KanGen1"},
        {1, false, "Son1", 0, "Kengyo"},       {1, false, "Kengyo", 1, ""},
        {2, false, "KanGen1", 0, ""},          {5, false, "KSon3", 1, "Kengyo"},
        {5, false, "Kengyo", 0, ""},           {7, false, "KSon1", 1, ""},
        {3, false, "Rieki", 0, "Rieki"},       {0, false, "Shisan1", 2, ""},
    };
    // Direction 1 goes forward and 0 back; an empty result means there is nowhere to go, as for
    // the unknown direction 2. Back from KFusai1 leads to KoShisan3 with the prefecture flag and
    // to KShisan2 without it. Category 1 is not symmetrical: back from Son1 reaches Kengyo, but
    // forward from Kengyo stops.
    for (const auto &s : steps) {
        EXPECT_EQ(stepTarget(s.category, s.prefOne, QString::fromLatin1(s.from), s.direction), QString::fromLatin1(s.to))
            << s.category << " " << s.from << " " << s.direction;
    }

    auto w = open(0);
    w->clickNode(QStringLiteral("Shihon"));
    // Shihon is the last balance sheet, so a step forward comes round to Shisan1 and lands on its
    // first cell. The step back below lands on the return cell of Shihon, ready for going on
    // upwards.
    w->StepSheet(1);
    const SheetDef *shisan1 = balanceSheetDef(QStringLiteral("Shisan1"));
    EXPECT_EQ(w->session().mstrSheetKey, QStringLiteral("Shisan1"));
    EXPECT_EQ(w->grid()->currentRow(), shisan1->firstRow);
    EXPECT_EQ(w->grid()->currentColumn(), shisan1->firstColumn);
    EXPECT_EQ(w->tree()->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("Shisan1"));
    w->StepSheet(0);
    const SheetDef *shihon = balanceSheetDef(QStringLiteral("Shihon"));
    EXPECT_EQ(w->session().mstrSheetKey, QStringLiteral("Shihon"));
    EXPECT_EQ(w->grid()->currentRow(), shihon->returnRow);

    // Work in progress: its box shows on KanGen5 only; a step stores no cost report.
    d().gtCostReportDetails.MaterialAmount[1] = 900.0;
    auto c = open(1);
    c->clickNode(QStringLiteral("KanGen4"));
    c->StepSheet(1);
    EXPECT_FALSE(c->huriwakeBox()->isHidden());
    // Emptied between two steps, so the zero expected below speaks for the step from KanGen5 to
    // KanGen6 alone. Leaving for a profit and loss sheet by the tree does fill this line.
    d().gtCostReportSections = CostReportSections{};
    c->StepSheet(1);
    EXPECT_EQ(c->session().mstrSheetKey, QStringLiteral("KanGen6"));
    EXPECT_TRUE(c->huriwakeBox()->isHidden());
    EXPECT_EQ(VariantToDouble(d().gtCostReportSections.Lines[0]), 0.0);
    c->StepSheet(0);
    EXPECT_FALSE(c->huriwakeBox()->isHidden());
}

namespace {

// Delivers the key press directly and at once, without needing focus. The text matters as well as
// the key, because a typed digit opens the editor while a key such as Return only moves.
void press(QWidget *grid, int key, const QString &text = QString())
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(grid, &down);
}

} // namespace

TEST_F(WindowTest, GridKeysMoveStoreAndStep)
{
    auto w = open(0);
    StatementGrid *grid = w->grid();
    w->clickNode(QStringLiteral("Shisan1"));
    w->StepSheet(0);   // Shihon, on its last input cell
    const SheetDef *shihon = balanceSheetDef(QStringLiteral("Shihon"));
    const SheetDef *shisan1 = balanceSheetDef(QStringLiteral("Shisan1"));
    // Ends an edit that may be open, so that the next key is tested as a move and not as the end
    // of an entry.
    if (grid->isEditing())
        grid->commitEdit();
    ASSERT_EQ(grid->currentRow(), shihon->returnRow);
    press(grid, Qt::Key_Return);
    EXPECT_EQ(w->session().mstrSheetKey, QStringLiteral("Shisan1"));
    EXPECT_EQ(grid->currentRow(), shisan1->firstRow);
    EXPECT_EQ(grid->currentColumn(), shisan1->firstColumn);
    if (grid->isEditing())
        grid->commitEdit();

    // Enter and Down go to the next input cell of the column.
    press(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), shisan1->firstRow + 1);
    press(grid, Qt::Key_Up);
    EXPECT_EQ(grid->currentRow(), shisan1->firstRow);

    // Delete empties an input cell and stores it; a letter after an arrow opens no editor.
    d().gtHojinBSBreakdown.Amount(0, 0) = QStringLiteral("123");
    press(grid, Qt::Key_Delete);
    EXPECT_EQ(d().gtHojinBSBreakdown.Amount(0, 0), QString());
    // On a grey total (where only a layout can put the cursor) Delete changes nothing.
    d().gtHojinBSLines.Amount[0] = QStringLiteral("777");
    // setCurrentCell is the table's own call and takes any cell, while moveToCell can refuse one.
    // That is how the cursor gets onto the total here.
    grid->setCurrentCell(13, 4);
    press(grid, Qt::Key_Delete);
    EXPECT_EQ(d().gtHojinBSLines.Amount[0], QStringLiteral("777"));
    grid->setCurrentCell(shisan1->firstRow, shisan1->firstColumn);
    press(grid, Qt::Key_A, QStringLiteral("a"));
    EXPECT_FALSE(grid->isEditing());
    // The digit does two things: it opens the editor and becomes its first character, which is why
    // the commit stores "5".
    press(grid, Qt::Key_5, QStringLiteral("5"));
    EXPECT_TRUE(grid->isEditing());
    grid->commitEdit();
    EXPECT_EQ(d().gtHojinBSBreakdown.Amount(0, 0), QStringLiteral("5"));

    // Up from the first input cell goes back to the previous sheet's return cell.
    ASSERT_TRUE(grid->moveToCell(shisan1->firstRow, shisan1->firstColumn));
    press(grid, Qt::Key_Up);
    EXPECT_EQ(w->session().mstrSheetKey, QStringLiteral("Shihon"));
    EXPECT_EQ(grid->currentRow(), shihon->returnRow);
}

// Uses a small grid with inputs in column 4 at rows 2, 3 and 6, a name at row 4 of column 3 and a
// calculated cell at row 7, so each search has a known result.
TEST(GridKeys, SearchesTheColumnAndStopsAtTheEnds)
{
    SheetGrid grid;
    grid.reset(8, 6);
    for (int r : {2, 3, 6})
        grid.setRole(r, 4, CellRole::Input);
    grid.setRole(4, 3, CellRole::Name);
    grid.setRole(7, 4, CellRole::Automatic);
    const QString key = QStringLiteral("Shisan1");
    EXPECT_EQ(enterKeyMove(grid, key, 2, 4).row, 3);
    // A name cell on the way: Enter goes to the amount beside it.
    const KeyMove name = enterKeyMove(grid, key, 3, 3);
    EXPECT_EQ(name.kind, KeyMove::Move);
    EXPECT_EQ(name.row, 4);
    EXPECT_EQ(name.column, 4);
    // Rows 4 and 5 have no input in column 4, so the search runs on to row 6.
    EXPECT_EQ(arrowKeyMove(grid, key, 3, 4, false).row, 6);
    // Below row 6 there is only the calculated cell. The search finds no input, so the key asks
    // for the next sheet instead of a move.
    EXPECT_EQ(enterKeyMove(grid, key, 6, 4).kind, KeyMove::Step);
    EXPECT_EQ(arrowKeyMove(grid, key, 6, 4, false).kind, KeyMove::Step);
    EXPECT_EQ(arrowKeyMove(grid, key, 7, 4, false).kind, KeyMove::None);   // the last row
    // Nothing above row 2 takes input, so Up asks for the previous sheet, direction 0. From row 0
    // there is nothing to search and the key does nothing.
    EXPECT_EQ(arrowKeyMove(grid, key, 2, 4, true).kind, KeyMove::Step);
    EXPECT_EQ(arrowKeyMove(grid, key, 2, 4, true).direction, 0);
    EXPECT_EQ(arrowKeyMove(grid, key, 0, 4, true).kind, KeyMove::None);
}

TEST(GridKeys, EditableCellsBySheet)
{
    // (layout, row, column, editable): the sheet's columns, then its rows, fixed names and
    // fixed amounts.
    const struct { const char *layout; int row, column; bool editable; } cases[] = {
        {"Shisan1", 4, 3, true},       {"Shisan1", 4, 5, false},      {"Shisan1", 14, 4, false},
        {"Shisan1", 65, 4, true},      {"Shisan1", 65, 3, false},     {"Shisan1", 83, 4, true},
        {"KoShisan1", 10, 6, true},    {"KoShisan1", 24, 4, false},   {"KoShisan1", 24, 5, true},
        {"KoShisan1", 27, 4, false},   {"KoShisan1", 27, 5, true},    {"KoShisan1", 20, 4, false},
        {"Son1", 20, 3, true},         {"Son1", 20, 4, false},        {"KanGen4", 6, 3, false},
        {"KanGen4", 6, 4, true},       {"KanGen1", 4, 6, true},       {"KanGen3", 4, 6, false},
        {"KanGen6", 4, 7, true},       {"KanGen6", 5, 6, false},      {"KanGen6", 95, 8, false},
        {"KanGen6", 6, 4, false},      {"Rieki", 31, 6, true},        {"Rieki", 31, 3, false},
        {"Rieki", 31, 5, false},       {"Rieki", 5, 3, false},        {"Kengyo", 4, 3, false},
        {"Kengyo", 4, 4, true},        {"Kengyo", 5, 4, false},       {"Shisan3", 23, 4, true},
        // The prefecture form of KSon1 keeps its own rows below the work in progress.
        {"KSon1", 59, 4, false},       {"KSon1Hokkaido", 59, 4, true}, {"KSon1Hokkaido", 48, 4, true},
        {"KSon1Hokkaido", 47, 4, false},
    };
    for (const auto &c : cases) {
        const QString layout = QString::fromLatin1(c.layout);
        // A cell can be edited only if both the column rule and the row rule allow it. The table
        // states the combined result, so a failure does not tell which of the two was wrong.
        EXPECT_EQ(editColumnAllowed(layout, c.row, c.column) && editRowAllowed(layout, c.row, c.column), c.editable)
            << c.layout << " " << c.row << "," << c.column;
    }
    EXPECT_TRUE(editStartsByItself(QStringLiteral("KanGen6"), 20, 6));
    EXPECT_TRUE(editStartsByItself(QStringLiteral("KanGen6"), 4, 7));
    EXPECT_FALSE(editStartsByItself(QStringLiteral("KanGen6"), 20, 7));
    EXPECT_FALSE(editStartsByItself(QStringLiteral("KanGen1"), 4, 6));
}

// A jump of -1 means that no special target applies. While amounts are entered on KanGen6, Right
// goes from column 6 over the rates in 7 to column 8 and Left comes back; while rates are entered
// there is no jump. On Rieki the pair is columns 4 and 6 of row 31.
TEST(GridKeys, SideKeysAndAllocationDestinations)
{
    const struct { const char *key; int row, column; bool right, rateInput; int jump; } jumps[] = {
        {"KanGen6", 20, 6, true, false, 8},  {"KanGen6", 20, 8, false, false, 6}, {"KanGen6", 20, 6, true, true, -1},
        {"KanGen6", 20, 7, true, false, -1}, {"Rieki", 31, 4, true, true, 6},     {"Rieki", 31, 6, false, false, 4},
        {"Rieki", 31, 6, true, false, -1},   {"Rieki", 30, 6, true, false, 8},
    };
    for (const auto &j : jumps)
        EXPECT_EQ(sideKeyJump(QString::fromLatin1(j.key), j.row, j.column, j.right, j.rateInput), j.jump)
            << j.key << " " << j.row << "," << j.column;
    // Rows 6/7 of an item allocate to the construction cost, 8/9 to the side business.
    const struct { int row; const char *typed, *kept; } destinations[] = {
        {6, "外注費", "外注費"}, {8, "外注費", "経費"}, {9, "外", "経費"}, {8, "労務費", "労務費"},
        {13, "材料", "材料"},    {12, "", "経費"},      {7, "3", "経費"},
    };
    // Row 10 is a gap, so the second item takes rows 11 to 14: row 12 belongs to its construction
    // part and row 13 to its side business. Subcontracting is turned into 経費 in rows 8 and 9 and
    // kept in row 6, and empty or unknown text becomes 経費 as well.
    for (const auto &d : destinations)
        EXPECT_EQ(checkedDestination(d.row, QString::fromUtf8(d.typed)), QString::fromUtf8(d.kept)) << d.row;
}

TEST(GridKeys, ArrowsPassRowsWithoutHeightAndStayInTheirColumn)
{
    SheetGrid grid;
    grid.reset(16, 9);
    for (int r = 6; r <= 15; ++r)
        grid.setRole(r, 6, CellRole::Input);
    // Row 10 has the input role, yet without height it could not be seen. Arrows, Enter and the
    // move after an edit therefore pass from 9 to 11, and Up from 11 back to 9.
    grid.setRowHeight(10, 0);   // the gap between two allocation items
    const QString key = QStringLiteral("KanGen6");
    const KeyMove down = arrowKeyMove(grid, key, 9, 6, false);
    EXPECT_EQ(down.row, 11);
    EXPECT_EQ(arrowKeyMove(grid, key, 11, 6, true).row, 9);
    EXPECT_EQ(enterKeyMove(grid, key, 9, 6).row, 11);
    EXPECT_EQ(afterEditMove(grid, key, 9, 6).row, 11);

    // Names go down their own column: the next name, not a search that leaves the sheet.
    SheetGrid names;
    names.reset(10, 6);
    for (int r : {4, 5, 7})
        names.setRole(r, 3, CellRole::Name);
    for (int r = 4; r <= 7; ++r)
        names.setRole(r, 4, CellRole::Input);
    const QString shisan = QStringLiteral("Shisan1");
    EXPECT_EQ(arrowKeyMove(names, shisan, 4, 3, false).row, 5);
    // Row 6 has an amount but no name. The move down from the name in row 5 ends there: it neither
    // jumps on to the name in row 7 nor changes the sheet.
    EXPECT_EQ(arrowKeyMove(names, shisan, 5, 3, false).kind, KeyMove::None);

    // The register: Down from the last asset's acquisition goes on in the book-value column.
    SheetGrid reg;
    reg.reset(29, 10);
    reg.setRole(21, 4, CellRole::Input);
    reg.setRole(24, 5, CellRole::Input);
    // The layout key makes the difference: on KoShisan1 Down leaves the acquisition column at row
    // 21 and goes on at row 24, column 5, instead of asking for the next sheet.
    const KeyMove fromLast = arrowKeyMove(reg, QStringLiteral("KoShisan1"), 21, 4, false);
    EXPECT_EQ(fromLast.row, 24);
    EXPECT_EQ(fromLast.column, 5);
}

TEST_F(WindowTest, SideBusinessSwitchRecoloursTheShareColumnsAndFollowsTheRate)
{
    auto w = open(2);
    w->show();
    ASSERT_TRUE(w->clickNode(QStringLiteral("KanGen1")));
    ASSERT_FALSE(w->kengyoBox()->isChecked());
    typeInto(w->grid(), 6, 4, QStringLiteral("1000"));
    // Put into the session directly, because the rate column is calculated and takes no typing
    // while the switch is off. Index 2 is row 6, the third share row counted from row 4.
    w->session().mtKengyoBun.KanGen1Rate[2] = QStringLiteral("30");
    // The first and last share rows of the sheet switch; the row after them does not.
    const auto roles = [&](CellRole rate, CellRole amount) {
        for (int row : {4, 8}) {
            EXPECT_EQ(w->sheet().role(row, 5), rate) << row;
            EXPECT_EQ(w->sheet().role(row, 6), amount) << row;
        }
    };
    roles(CellRole::Automatic, CellRole::Input);
    const CellRole below = w->sheet().role(9, 5);

    // With the switch on, rates are entered and amounts calculated, so the roles of columns 5 and
    // 6 change places. Row 6 becomes 1000 x 30 / 100 = 300, replacing the amount that was entered
    // before.
    w->kengyoBox()->click();
    EXPECT_EQ(d().gtReviewExtra.Numbers[1], 1);
    roles(CellRole::Input, CellRole::Automatic);
    EXPECT_EQ(w->sheet().role(9, 5), below);
    // Shown again at once: the amount now follows from the rate.
    EXPECT_EQ(w->session().mtKengyoBun.KanGen1Amount[2], QStringLiteral("300"));
    EXPECT_EQ(w->grid()->text(6, 6), QStringLiteral("300"));

    w->kengyoBox()->click();
    EXPECT_EQ(d().gtReviewExtra.Numbers[1], 0);
    roles(CellRole::Automatic, CellRole::Input);
}

TEST_F(WindowTest, ProprietorAllocationSwitchRecalculatesTheGrossProfit)
{
    auto w = open(5);
    w->show();
    ASSERT_TRUE(w->clickNode(QStringLiteral("KSon1")));
    auto &lines = d().gtKojinPLLines;
    lines.Amount[0] = QStringLiteral("5000");
    lines.Amount[3] = QStringLiteral("2000");
    lines.Amount[11] = QStringLiteral("0");
    for (const bool on : {true, false}) {
        // setChecked brings the box into the opposite state without a click, so that the click
        // that follows ends in the state under test whatever the box showed before.
        w->huriwakeKojinBox()->setChecked(!on);
        w->huriwakeKojinBox()->click();
        EXPECT_EQ(VariantToDouble(d().gtHojinZaimu[std::size_t(d().gbytCurrentPeriod)].Cost[30]), on ? 1.0 : 0.0);
        // The period keeps the switch as 1 and the cost report lines keep it as 1000, the same
        // factor that lies between thousand yen and yen.
        EXPECT_EQ(VariantToDouble(d().gtCostReportLines.Amount[30]), on ? 1000.0 : 0.0);
        EXPECT_EQ(ParseDouble(lines.Amount[11]), 3000.0) << on;
        // Put back to 0 so that the second pass has to calculate the 3000 again and cannot pass on
        // the value left by the first.
        lines.Amount[11] = QStringLiteral("0");
    }
}

namespace {

// Like press, but meant for the open editor as well as the grid. Which of the two gets the key
// decides whether it ends an entry or moves the cursor.
void pressIn(QWidget *target, int key, const QString &text = QString())
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &down);
}

double num(const vb::Variant &v)
{
    return VariantToDouble(v);
}

// Lets the view finish its queued work (commits, the moves after them).
void settle()
{
    // One queued step can queue another, such as the move after a commit or the reopening of a
    // refused cell, so a single pass may not be enough.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// Checks where a double click or a digit opens the editor, and where the cursor stands after the
// entry is accepted, refused or given up with Escape.
TEST_F(WindowTest, EditingStartsOnlyWhereTheSheetTakesIt)
{
    auto w = open(0);
    w->show();
    StatementGrid *grid = w->grid();
    ASSERT_TRUE(w->clickNode(QStringLiteral("Shisan1")));
    // A name: the editor opens in kana; an amount: direct input.
    ASSERT_TRUE(grid->moveToCell(4, 3));
    doubleClick(grid, 4, 3);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(w->imeMode(), 4);
    ASSERT_NE(editorOf(grid), nullptr);
    EXPECT_FALSE(editorOf(grid)->inputMethodHints() & Qt::ImhPreferLatin);
    pressIn(editorOf(grid), Qt::Key_Escape);
    settle();
    ASSERT_TRUE(grid->moveToCell(4, 4));
    doubleClick(grid, 4, 4);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(w->imeMode(), 3);
    EXPECT_TRUE(editorOf(grid)->inputMethodHints() & Qt::ImhPreferLatin);
    pressIn(editorOf(grid), Qt::Key_Escape);
    settle();
    // Enter in the editor ends the entry and nothing else (the legend's button stays unpressed).
    ASSERT_TRUE(grid->moveToCell(4, 4));
    pressIn(grid, Qt::Key_7, QStringLiteral("7"));
    ASSERT_NE(editorOf(grid), nullptr);
    pressIn(editorOf(grid), Qt::Key_Return);
    settle();
    EXPECT_EQ(d().gtHojinBSBreakdown.Amount(0, 0), QStringLiteral("7"));
    EXPECT_FALSE(w->legendPanel()->isHidden());
    EXPECT_EQ(grid->currentRow(), 5);
    // A refused entry brings the cursor back with the editor, also when Down had moved it on.
    const QString name = d().gtHojinBSBreakdown.Name(0, 0);
    ASSERT_TRUE(grid->moveToCell(4, 3));
    doubleClick(grid, 4, 3);
    editorOf(grid)->setText(QStringLiteral(" "));
    pressIn(editorOf(grid), Qt::Key_Down);
    settle();
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_EQ(grid->currentColumn(), 3);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(d().gtHojinBSBreakdown.Name(0, 0), name);
    // A name committed by Down goes to the name below, on the same sheet.
    editorOf(grid)->setText(t("小口現金"));
    pressIn(editorOf(grid), Qt::Key_Down);
    settle();
    EXPECT_EQ(d().gtHojinBSBreakdown.Name(0, 0), t("小口現金"));
    EXPECT_EQ(w->session().mstrSheetKey, QStringLiteral("Shisan1"));
    EXPECT_EQ(grid->currentRow(), 5);
    EXPECT_EQ(grid->currentColumn(), 3);
    // The fixed name of row 65 refuses the editor even after a double click.
    ASSERT_TRUE(grid->moveToCell(65, 3));
    doubleClick(grid, 65, 3);
    EXPECT_FALSE(grid->isEditing());
    w->hide();
}

// An amount still open in a cell's editor as the close box is clicked is entered first: the
// question to update the statements comes for it, and the amount is kept; a name the cell
// refuses keeps the window open at the cell, without the question.
TEST_F(WindowTest, TheCloseBoxTakesTheAmountStillOpenInACell)
{
    auto w = open(0);
    w->show();
    // Only the widgets of an active window receive the focus, and the open editor should hold it
    // as it would for a user.
    QApplication::setActiveWindow(w.get());
    StatementGrid *grid = w->grid();
    ASSERT_TRUE(w->clickNode(QStringLiteral("Shisan1")));
    ASSERT_TRUE(grid->moveToCell(4, 4));
    doubleClick(grid, 4, 4);
    ASSERT_NE(editorOf(grid), nullptr);
    editorOf(grid)->setText(QStringLiteral("1500000"));
    msgbox::scriptAnswers({msgbox::vbCancel});
    w->close();
    settle();
    EXPECT_EQ(msgbox::shownMessages().size(), 1) << "closed without asking";
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(d().gtHojinBSBreakdown.Amount(0, 0), QStringLiteral("1500000"));

    const QString name = d().gtHojinBSBreakdown.Name(0, 0);
    ASSERT_TRUE(grid->moveToCell(4, 3));
    doubleClick(grid, 4, 3);
    ASSERT_NE(editorOf(grid), nullptr);
    editorOf(grid)->setText(QStringLiteral(" "));
    // If the question were asked, this answer would close the window. A window that is still
    // visible with no message shown proves that the refused name stops the close before the
    // question.
    msgbox::scriptAnswers({msgbox::vbNo});
    w->close();
    settle();
    EXPECT_TRUE(w->isVisible());
    // The first close showed one message, so 0 here also relies on scriptAnswers starting a new
    // list of shown messages.
    EXPECT_EQ(msgbox::shownMessages().size(), 0) << "asked past the refusal";
    EXPECT_EQ(d().gtHojinBSBreakdown.Name(0, 0), name);
    w->hide();
}

TEST_F(WindowTest, ArrowKeysInAndAfterTheEditor)
{
    auto w = open(0);
    w->show();
    StatementGrid *grid = w->grid();
    ASSERT_TRUE(w->clickNode(QStringLiteral("Shisan1")));
    auto &b = d().gtHojinBSBreakdown;

    // Down in the editor commits and goes down, the next input cell beside it...
    ASSERT_TRUE(grid->moveToCell(4, 4));
    pressIn(grid, Qt::Key_1, QStringLiteral("1"));
    editorOf(grid)->setText(QStringLiteral("100"));
    pressIn(editorOf(grid), Qt::Key_Down);
    settle();
    EXPECT_EQ(b.Amount(0, 0), QStringLiteral("100"));
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->currentRow(), 5);
    // ...or, over the grey total, the next input cell of the column.
    ASSERT_TRUE(grid->moveToCell(12, 4));
    pressIn(grid, Qt::Key_2, QStringLiteral("2"));
    pressIn(editorOf(grid), Qt::Key_Down);
    settle();
    EXPECT_EQ(b.Amount(0, 8), QStringLiteral("2"));
    EXPECT_EQ(grid->currentRow(), 16);
    EXPECT_FALSE(grid->isEditing());

    // After an arrow key the next commit stays on its cell once; the one after moves on.
    pressIn(grid, Qt::Key_Up);
    EXPECT_EQ(grid->currentRow(), 12);
    pressIn(grid, Qt::Key_3, QStringLiteral("3"));
    // The Up just before makes this commit stay on row 12. The next commit has no arrow key in
    // front of it and goes on to row 16 again.
    grid->commitEdit();
    settle();
    EXPECT_EQ(grid->currentRow(), 12);
    pressIn(grid, Qt::Key_4, QStringLiteral("4"));
    grid->commitEdit();
    settle();
    EXPECT_EQ(grid->currentRow(), 16);
    EXPECT_EQ(b.Amount(0, 8), QStringLiteral("4"));
    w->hide();
}

TEST_F(WindowTest, AllocationSheetSwitchDestinationsAndSideKeys)
{
    d().gtSgaAllocation.Value = 0;
    d().gtHojinPLBreakdown.Amount(4, 0) = QStringLiteral("1000");
    auto w = open(1);
    w->show();
    ASSERT_TRUE(w->clickNode(QStringLiteral("KanGen6")));
    StatementGrid *grid = w->grid();
    ASSERT_TRUE(grid->moveToCell(6, 8));
    EXPECT_EQ(w->sheet().role(6, 8), CellRole::Input);

    // A click on the switch toggles it; the cursor stays and the columns change places.
    click(grid, 4, 7);
    EXPECT_EQ(d().gtSgaAllocation.Value, 1);
    EXPECT_TRUE(grid->isChecked(4, 7));
    EXPECT_EQ(grid->currentRow(), 6);
    EXPECT_EQ(w->sheet().role(6, 7), CellRole::Input);
    EXPECT_EQ(w->sheet().role(6, 8), CellRole::Automatic);
    // The double click that belongs to that click edits nothing.
    doubleClick(grid, 4, 7);
    EXPECT_FALSE(grid->isEditing());
    // Half a second later the cursor stands in the column now entered.
    QEventLoop loop;
    // Waits 700 ms, longer than the half second after which the cursor is moved. Processing the
    // pending events alone would not reach that timer.
    QTimer::singleShot(700, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(grid->currentColumn(), 7);
    // Rates: Right goes to the rate column's neighbour as it stands.
    ASSERT_TRUE(grid->moveToCell(6, 6));
    pressIn(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentColumn(), 7);
    // The switch also answers to a click in column 8 of its row, which brings back the entry of
    // amounts.
    click(grid, 4, 8);
    EXPECT_EQ(d().gtSgaAllocation.Value, 0);
    EXPECT_FALSE(grid->isChecked(4, 7));
    // Amounts: Right and Left jump over the rate column.
    ASSERT_TRUE(grid->moveToCell(6, 6));
    pressIn(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentColumn(), 8);
    pressIn(grid, Qt::Key_Left);
    EXPECT_EQ(grid->currentColumn(), 6);

    // Subcontracting pasted into a side-business row becomes expenses, in the record too,
    // also right after an arrow key.
    grid->pasteRows({{t("外注費")}}, {8, 8, 6, 6});
    settle();
    EXPECT_EQ(w->sheet().text(8, 6), t("経費"));
    EXPECT_EQ(d().gtSgaAllocation.Item[0].Destination[2], 4);
    grid->pasteRows({{t("外注費")}}, {6, 6, 6, 6});
    settle();
    EXPECT_EQ(w->sheet().text(6, 6), t("外注費"));
    EXPECT_EQ(d().gtSgaAllocation.Item[0].Destination[0], 3);
    EXPECT_EQ(grid->currentRow(), 6);   // no move after a destination
    msgbox::scriptAnswers({msgbox::vbNo});
    w->CloseForm();
}

TEST_F(WindowTest, DividendCellsAndTheWheel)
{
    auto w = open(3);
    w->show();
    EXPECT_EQ(widgets::hookedWheelWidget(), w->grid());
    StatementGrid *grid = w->grid();
    // Row 31 takes the dividend in two cells, yen in column 4 and sen in column 6. The keys treat
    // them as neighbours in both directions, and Up from row 34 comes back to the second.
    ASSERT_TRUE(grid->moveToCell(31, 4));
    pressIn(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentColumn(), 6);
    pressIn(grid, Qt::Key_Left);
    EXPECT_EQ(grid->currentColumn(), 4);
    pressIn(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentColumn(), 6);
    pressIn(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 34);
    EXPECT_EQ(grid->currentColumn(), 4);
    pressIn(grid, Qt::Key_Up);
    EXPECT_EQ(grid->currentRow(), 31);
    EXPECT_EQ(grid->currentColumn(), 6);
    // Sen of three digits: refused at the cell, the editor stays on the cell although Down
    // searched on.
    pressIn(grid, Qt::Key_5, QStringLiteral("5"));
    editorOf(grid)->setText(QStringLiteral("500"));
    pressIn(editorOf(grid), Qt::Key_Down);
    settle();
    // This refusal shows a tip at the cell and asks nothing in a message box, so no scripted
    // answer is used up.
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_NE(widgets::shownEntryTip(), nullptr);
    EXPECT_EQ(grid->currentRow(), 31);
    EXPECT_EQ(grid->currentColumn(), 6);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_NE(num(d().gtAppropriationLines.Amount[23]), 500);
    pressIn(editorOf(grid), Qt::Key_Escape);
    settle();
    msgbox::scriptAnswers({msgbox::vbNo});
    w->CloseForm();
    // The wheel hook names the grid as its widget, so it has to be gone once the window is
    // destroyed; otherwise it would point to a deleted object.
    w.reset();
    EXPECT_EQ(widgets::hookedWheelWidget(), nullptr);
}

namespace {

// Types `text` as keys: the first key opens the editor, the rest go into it, Enter ends it.
void typeAtCursor(StatementGrid *grid, const QString &text)
{
    // Works for digits only, since the key code is counted from Key_0: for "7" it gives Key_7. The
    // text must not be empty.
    pressIn(grid, Qt::Key_0 + (text.at(0).unicode() - '0'), text.left(1));
    // Looked up after the first key, because that key is what creates the editor.
    QLineEdit *editor = editorOf(grid);
    ASSERT_NE(editor, nullptr);
    for (const QChar c : text.mid(1))
        pressIn(editor, Qt::Key_0 + (c.unicode() - '0'), QString(c));
    pressIn(editor, Qt::Key_Return);
    settle();
}

} // namespace

// The whole way by keyboard: amounts typed in thousand yen on Shisan1 and Fusai1, Enter through
// every sheet of the corporation balance sheet and round to the first, closing with はい posts
// period 0 in thousand yen, and the written review file reads back with it.
TEST_F(WindowTest, TypedBalanceSheetReachesThePeriodAndTheReviewFile)
{
    d().glngReviewOptions[6] = 1;   // thousand-yen input
    auto w = open(0);
    w->show();
    StatementGrid *grid = w->grid();
    ASSERT_EQ(w->session().mstrSheetKey, QStringLiteral("Shisan1"));
    ASSERT_EQ(grid->currentRow(), 4);
    typeAtCursor(grid, QStringLiteral("1500"));
    EXPECT_EQ(grid->currentRow(), 5);
    typeAtCursor(grid, QStringLiteral("250"));
    EXPECT_EQ(grid->text(13, 4), QStringLiteral("1,750"));
    EXPECT_EQ(grid->currentRow(), 6);

    QStringList visited{QStringLiteral("Shisan1")};
    // The bound ends the loop if the cursor gets stuck on a cell; the list of visited sheets then
    // differs and the check below fails. Normally the return to Shisan1 breaks out much earlier.
    for (int i = 0; i < 2000; ++i) {
        pressIn(grid, Qt::Key_Return);
        settle();
        const QString key = w->session().mstrSheetKey;
        if (key == visited.last())
            continue;
        visited << key;
        if (key == QLatin1String("Fusai1"))
            typeAtCursor(grid, QStringLiteral("300"));   // 短期借入金, on the first cell
        if (key == QLatin1String("Shisan1"))
            break;
    }
    EXPECT_EQ(visited, (QStringList{"Shisan1", "KoShisan1", "KoShisan2", "KoShisan3", "Shisan3", "Fusai1", "Fusai2",
                                    "Shihon", "Shisan1"}));
    // Typed in thousand yen but stored in yen: 1500 becomes 1500000. The grid showed 1,750 for the
    // two amounts, and the period below holds the same 1750 in thousand yen.
    EXPECT_EQ(d().gtHojinBSBreakdown.Amount(0, 0), QStringLiteral("1500000"));
    EXPECT_EQ(d().gtHojinBSBreakdown.Amount(0, 1), QStringLiteral("250000"));
    EXPECT_EQ(d().gtHojinBSBreakdown.Amount(32, 0), QStringLiteral("300000"));

    lookIfAsked(*w, QStringLiteral("Shisan1"));
    msgbox::scriptAnswers({msgbox::vbYes});
    w->CloseForm();
    ASSERT_TRUE(w->session().windowHidden());
    const HojinZaimu &period = d().gtHojinZaimu[0];
    EXPECT_EQ(num(period.BS[0]), 1750);    // 現金預金
    EXPECT_EQ(num(period.BS[18]), 1750);   // 流動資産合計
    EXPECT_EQ(num(period.BS[62]), 1750);   // 資産合計
    EXPECT_EQ(num(period.BS[63]), 300);    // 支払手形 .. the first liability line

    // The directory and the file in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("typed.tdt"));
    ASSERT_TRUE(WriteReviewFile(file, 1));
    const auto written = std::make_unique<ReviewDataSet>(d());
    // From here on the functions work on a second data set, initialised before reading, so the
    // amounts checked below can come only from the file.
    ReviewDataOverride other;
    InitReviewDataSet();
    ASSERT_TRUE(ReadReviewFile(file, 1));
    EXPECT_EQ(other.data().gtHojinZaimu, written->gtHojinZaimu);
    EXPECT_EQ(num(other.data().gtHojinZaimu[0].BS[0]), 1750);
    EXPECT_EQ(other.data().gtHojinBSBreakdown.Amount(0, 0), QStringLiteral("1500000"));
}

TEST_F(WindowTest, AllocationRatesAreHiddenWhileAmountsAreEntered)
{
    SgaAllocation &sga = d().gtSgaAllocation;
    sga.Value = 0;
    // Gives the first of the item's four rows, sheet row 6, a rate of 15, so there is a value to
    // be hidden.
    sga.Item[0].Rate = {15, 0, 0, 0};
    auto w = open(1);
    w->show();
    ASSERT_TRUE(w->clickNode(QStringLiteral("KanGen6")));
    StatementGrid *grid = w->grid();
    const QColor grey(224, 224, 224);
    const auto looks = [grid](int row, int column) {
        // Reads the colours set on the cell itself. Text and background in the same grey make the
        // rate unreadable although its text is still there.
        const QTableWidgetItem *cell = grid->item(row, column);
        return std::make_pair(cell->background().color(), cell->foreground().color());
    };
    // The rate is kept in the cell but drawn grey on grey.
    EXPECT_EQ(grid->text(6, 7), QStringLiteral("15"));
    for (const int row : {6, 7, 50, 94})
        EXPECT_EQ(looks(row, 7), std::make_pair(grey, grey)) << row;
    // NoBrush means that no text colour was set, so the cell is drawn in the default one and the
    // amount can be read.
    EXPECT_EQ(grid->item(6, 8)->foreground().style(), Qt::NoBrush);
    lookIfAsked(*w, QStringLiteral("KanGen6"));

    // The switch "金額を率(％)で入力する": the rates show black on the input colour.
    click(grid, 4, 7);
    ASSERT_EQ(sga.Value, 1);
    EXPECT_EQ(grid->item(6, 7)->background().color(), QColor(Qt::white));
    EXPECT_EQ(grid->item(6, 7)->foreground().style(), Qt::NoBrush);
    EXPECT_EQ(grid->text(6, 7), QStringLiteral("15"));
    // Switching back has to restore the grey on both colours, not just on the background, or the
    // rate would show again.
    click(grid, 4, 7);
    ASSERT_EQ(sga.Value, 0);
    EXPECT_EQ(looks(6, 7), std::make_pair(grey, grey));
    msgbox::scriptAnswers({msgbox::vbNo});
    w->CloseForm();
}
