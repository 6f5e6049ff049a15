// The table tool: the reference parse, the table's lines and boxes, and the designer window
// making them offscreen.

#include "fakehost.h"

#include <designerstate.h>
#include <frmDesign.h>
#include <frmEasySpr.h>
#include <tabletool.h>

#include <msgbox.h>
#include <sheets.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace design;
using designer::TwipRect;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// A reference is letters, a row number and an optional pitch. The parse trims and capitalises it
// before splitting it, and the pitch keeps its P, so " b3p20 " gives "B", 3 and "P20".
TEST(TableTool, ReferencesParse)
{
    const struct { const char *text, *alpha; qint32 row; const char *pitch; } good[] = {
        {"A1", "A", 1, ""}, {" b3p20 ", "B", 3, "P20"}, {"AZ1", "AZ", 1, ""}};
    for (const auto &c : good) {
        const auto reference = tabletool::parseReference(u(c.text));
        // This must be an ASSERT, because the next lines dereference the optional.
        ASSERT_TRUE(reference) << c.text;
        EXPECT_EQ(reference->alpha, u(c.alpha));
        EXPECT_EQ(reference->row, c.row);
        EXPECT_EQ(reference->pitch, u(c.pitch));
    }
    // Letters without a row ("B", "AB"), a leading digit, a letter other than P after the row, a P
    // without a number, and empty text each give no reference.
    for (const char *bad : {"B", "3B", "B3Q", "", "AB", "A1P"})
        EXPECT_FALSE(tabletool::parseReference(u(bad))) << bad;
}

// The band is left, top, width, height, then rows and columns. Rows are 1500 / 3 = 500 high and
// columns 3000 / 2 = 1500 wide. The list comparison fixes the order too: left, top, right and
// bottom edges, then the inner horizontal lines, then the inner vertical one. That makes 4 + (3 -
// 1) + (2 - 1) = 7 lines, each given by its two end points.
TEST(TableTool, LayoutOfThreeRowsAndTwoColumns)
{
    const tabletool::TableItems items = tabletool::layoutTable(1000, 2000, 3000, 1500, 3, 2, std::nullopt);
    const QList<TwipRect> lines = {{1000, 2000, 1000, 3500}, {1000, 2000, 4000, 2000}, {4000, 2000, 4000, 3500},
                                   {1000, 3500, 4000, 3500}, {1000, 2500, 4000, 2500}, {1000, 3000, 4000, 3000},
                                   {2500, 2000, 2500, 3500}};
    EXPECT_EQ(items.lines, lines);
    ASSERT_EQ(items.boxes.size(), 6);
    EXPECT_EQ(items.boxes.at(0), (TwipRect{1150, 2050, 2350, 2450}));  // 1200 x 400, inset 150/50
    // Boxes run down a column before moving right, so with three rows index 3 is the top of column
    // two.
    EXPECT_EQ(items.boxes.at(3), (TwipRect{2650, 2050, 3850, 2450}));  // second column, first row
    EXPECT_TRUE(items.references.isEmpty());
}

// References follow the same order as the boxes, so each box can take the one at its own index.
// The row number grows down a column, the letters advance per column and carry like a
// spreadsheet's (AZ to BA), and a given pitch is repeated on each reference.
TEST(TableTool, ReferencesRunColumnByColumn)
{
    auto refs = [](const char *text, int rows, int columns) {
        return tabletool::layoutTable(0, 0, 2000, 2000, rows, columns, tabletool::parseReference(u(text))).references;
    };
    EXPECT_EQ(refs("B3P20", 2, 2), (QStringList{"B3P20", "B4P20", "C3P20", "C4P20"}));
    EXPECT_EQ(refs("AZ1", 1, 2), (QStringList{"AZ1", "BA1"}));
}

// A designer window on one fresh sheet "S", with the table tool armed. The sheet, the cleared
// state and the host are in place before the window is built. m_host is declared before m_window,
// so it also outlives it.
class TableWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gobjDesignSheets().Clear();
        gobjDesignSheets().Add(std::nullopt, 0, QStringLiteral("S"), QStringLiteral("S"));
        gstrCurrentSheet() = QStringLiteral("S");
        designer::designerState() = {};
        m_host.texts[QStringLiteral("IDM_MNUFMTZOOM")] = QStringLiteral("100%");
        setDesignerHost(&m_host);
        // An empty script also restarts the record of shown messages, which the tests count.
        msgbox::scriptAnswers({});
        m_window = std::make_unique<frmDesign>();
        m_window->show();
        m_window->Form_Activate();
        designer::designerState().gbTableToolActive = true;
    }
    void TearDown() override
    {
        // The window goes first, while the host it was built with is still set.
        m_window.reset();
        setDesignerHost(nullptr);
        msgbox::resetScript();
    }
    CDesignPage &page() { return *gobjDesignSheets().Item(QStringLiteral("S"))->DPages.Item(1); }

    FakeHost m_host;
    std::unique_ptr<frmDesign> m_window;
};

// The window makes 7 lines and 6 selected data boxes in group 23, marks the style changed and
// disarms the tool.
TEST_F(TableWindow, MakesTheTableOnTheShownPage)
{
    // Row height and column width stay at their defaults, so the cells come from dividing the
    // band.
    tabletool::TableRequest request;
    request.rows = 3;
    request.columns = 2;
    request.reference = tabletool::parseReference(QStringLiteral("B3P20"));
    ASSERT_TRUE(m_window->CreateTable(QRectF(1000, 2000, 3000, 1500), request));
    EXPECT_EQ(page().Lines.Count(), 7);
    ASSERT_EQ(page().Datas.Count(), 6);
    for (const CDataPrintStyle &box : page().Datas) {
        EXPECT_TRUE(box.Selected);
        EXPECT_EQ(box.shNo, 23);
        // 3000 / 2 = 1500 per column, less 150 on both sides.
        EXPECT_EQ(box.Width(), 1200);
    }
    // Item numbers start at 1: B3, B4 and B5 fill the first column, so item 4 is the top of the
    // second.
    EXPECT_EQ(page().Datas.Item(4)->CellPosText, QStringLiteral("C3P20"));
    // The boxes are selected as well, but the current item is a line: the fourth, which is the
    // bottom edge in the layout's order.
    EXPECT_EQ(designer::designerState().gbytSelectedKind, KindLine);
    EXPECT_EQ(designer::designerState().gobjSelectedItem, (designer::ItemRef{KindLine, 4}));
    EXPECT_TRUE(m_host.styleChanged);
    EXPECT_FALSE(designer::designerState().gbTableToolActive);
    EXPECT_EQ(designer::designerState().gintToolKind, 0);
}

// Fixed sizes that pass the sheet's foot, and a band under 100 twips, make nothing.
TEST_F(TableWindow, RefusesTablesThatDoNotFit)
{
    tabletool::TableRequest request;
    request.rows = 15;
    request.rowHeight = 2;
    request.columnWidth = 1;
    // This leaves 3090 twips below the top, so the 1500 high band itself fits; the refusal comes
    // from the 15 fixed rows.
    const double top = kA4HeightTwips - 90 - 3000;
    EXPECT_FALSE(m_window->CreateTable(QRectF(1000, top, 3000, 1500), request));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages().at(0).prompt, u("高さがシートをはみ出すので表作成できません!"));
    // The width is one twip under the limit while the height is ample, so the width alone decides.
    EXPECT_FALSE(m_window->CreateTable(QRectF(1000, 1000, 99, 1500), tabletool::TableRequest{}));
    EXPECT_EQ(page().Lines.Count(), 0);
    EXPECT_EQ(page().Datas.Count(), 0);
    EXPECT_FALSE(designer::designerState().gbTableToolActive);
}

// The dialog keeps itself open on a bad reference (an empty one too) and on missing sizes.
TEST(TableDialog, RefusesBadInputAndStaysOpen)
{
    // The first two rows leave fixed sizes off and fail on the reference. The others give a good
    // reference, so that the size check is reached; an empty size counts as missing just as "0"
    // does.
    const struct { const char *reference; bool sizes; const char *height, *width, *message; } cases[] = {
        {"B", false, "0", "0", "参照するセルの名前を正しく入力して下さい。 例 'A1'又は'A1P20'"},
        {"", false, "0", "0", "参照するセルの名前を正しく入力して下さい。 例 'A1'又は'A1P20'"},
        {"A1", true, "0", "0", "行の高さと列幅を入力してください!!"},
        {"A1", true, "0", "1", "行の高さを入力してください!!"},
        {"A1", true, "1", "", "列幅を入力してください!!"},
    };
    for (const auto &c : cases) {
        msgbox::scriptAnswers({});
        frmEasySpr dialog;
        dialog.chk[0]->setChecked(true);
        dialog.chk[1]->setChecked(c.sizes);
        dialog.txtSansho->setText(u(c.reference));
        dialog.txtRow->setText(u(c.height));
        dialog.txtCol->setText(u(c.width));
        dialog.cmdOK_Click();
        // The dialog is never shown here, so pbCancel still being true after OK stands for an
        // entry that was not accepted.
        EXPECT_TRUE(dialog.pbCancel) << c.message;
        ASSERT_EQ(msgbox::shownMessages().size(), 1) << c.message;
        EXPECT_EQ(msgbox::shownMessages().at(0).prompt, u(c.message));
    }
    msgbox::scriptAnswers({});
    frmEasySpr dialog;
    dialog.txt[0]->setText(QStringLiteral("0"));
    dialog.txt[1]->setText(QStringLiteral("4"));
    dialog.chk[0]->setChecked(true);
    dialog.txtSansho->setText(QStringLiteral(" c2p10"));
    dialog.cmdOK_Click();
    EXPECT_FALSE(dialog.pbCancel);
    EXPECT_EQ(dialog.plngSprRow, 1);  // below 1 becomes 1
    EXPECT_EQ(dialog.plngSprCol, 4);
    EXPECT_EQ(dialog.pstrDtAlpha, QStringLiteral("C"));
    EXPECT_EQ(dialog.plngDtRow, 2);
    EXPECT_EQ(dialog.pstrDtPitch, QStringLiteral("P10"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    msgbox::resetScript();
}

// Digits and the decimal point pass, other characters are dropped; Tab still moves on.
TEST(TableDialog, NumberBoxesTakeDigitsOnly)
{
    frmEasySpr dialog;
    dialog.txt[0]->clear();
    // Each event carries its text as well as its key, since a line edit inserts the event's text.
    for (const auto &[key, text] : {std::pair{Qt::Key_A, "a"}, {Qt::Key_4, "4"}, {Qt::Key_Minus, "-"}, {Qt::Key_Period, "."}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(dialog.txt[0], &press);
    }
    EXPECT_EQ(dialog.txt[0]->text(), QStringLiteral("4."));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    // The filter is called directly: false means it does not swallow the key, which leaves Qt to
    // move the focus.
    EXPECT_FALSE(dialog.eventFilter(dialog.txt[0], &tab));
}
