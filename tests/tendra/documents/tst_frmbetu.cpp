/*
 * Checks the table window of the change notice: what its cells accept, how keys leave the grid,
 * and how cutting, pasting and deleting blocks change the record. Entries go in through the grid
 * and are read back from appState().gtAttachedTable, so the two are held against each other. Grid
 * row 0 is a title, which puts grid row r at record index r - 1. The fixture swaps the shell's
 * showDocument hook for one that just notes the number asked for.
 */
#include <frmBetu.h>
#include <noticerules.h>

#include <applicationstate.h>
#include <entrylimit.h>
#include <msgbox.h>
#include <recordreset.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using widgets::SpreadGrid;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

class BetuWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetDocumentData();
        appState().gbDataChanged = false;
        documentShell() = DocumentShell();
        // The hook captures the fixture, so TearDown() has to drop it before the fixture is gone.
        // Returning true reports the document as shown.
        documentShell().showDocument = [this](int document) {
            m_shown = document;
            return true;
        };
    }
    void TearDown() override { documentShell() = DocumentShell(); }

    // Types into a cell of the table's own numbering (rows 2-11, columns 1-4).
    static void type(frmBetu &window, int row, int column, const QString &text)
    {
        // The grid counts from 0, so row 3, column 3 is item (2, 2), and its date ends up in
        // CertDates[1].
        window.sprTourokuData->item(row - 1, column - 1)->setText(text);
    }
    static void key(QWidget *target, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    ScopedApplicationState m_scoped;
    // Starts at -1, which is no document number, so a call that never came cannot pass for
    // document 0.
    int m_shown = -1;
};

} // namespace

TEST(NoticeRules, ShortDatesAndCodes)
{
    // Slashes and dots both separate, the era letter may be small, and each number is padded to
    // two digits: h20.4.1 becomes H20/04/01. H20/2/30 has the right form but names no real day, so
    // it gives an empty text just as abc does.
    const struct { const char *typed, *stored; } dates[] = {
        {"S52/7/20", "S52/07/20"}, {"h20.4.1", "H20/04/01"}, {"R1/5/1", "R01/05/01"},
        {"", ""}, {"abc", ""}, {"H20/2/30", ""}};
    for (const auto &c : dates)
        EXPECT_EQ(notice::shortDateOf(u(c.typed)), u(c.stored)) << c.typed;
    // Twelve digits go in and the first eleven stay; the surplus is cut from the end.
    EXPECT_EQ(notice::cutContractorCode(QStringLiteral("123456789012")), QStringLiteral("12345678901"));
}

TEST_F(BetuWindow, CellsStoreTheirRuleAndTheShownApplicantIsKept)
{
    // Has to be set before the window is built, which copies the name into its box and into the
    // attached table.
    m_scoped.state().gtChangeNotice.CorpName = u("（株）山田組");
    frmBetu window;
    EXPECT_EQ(window.windowTitle(), u("データ入力 - 変更届別表"));
    EXPECT_EQ(window.txtName->text(), u("（株）山田組"));
    // The trade name the box shows is the applicant the table prints.
    EXPECT_EQ(appState().gtAttachedTable.Applicant, u("（株）山田組"));
    EXPECT_TRUE(appState().gbDataChanged);
    // Lowered again so that the later check shows the cell entries raising the flag, not the
    // opening of the window.
    appState().gbDataChanged = false;

    msgbox::scriptAnswers({});
    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices.append(message); });
    type(window, 2, 1, u("関東地方整備局"));
    type(window, 3, 3, QStringLiteral("S52/7/20"));
    type(window, 4, 3, u("いつか"));
    // Lets anything the refused date left pending run before the notices are counted.
    QApplication::processEvents();
    type(window, 5, 4, QStringLiteral("123456789012"));
    // A reference, not a copy, so the checks further down see what is stored after this line.
    const AttachedTable &t = appState().gtAttachedTable;
    EXPECT_EQ(t.Bureaus[0], u("関東地方整備局"));
    EXPECT_EQ(t.CertDates[1], QStringLiteral("S52/07/20"));
    EXPECT_EQ(window.sprTourokuData->text(2, 2), QStringLiteral("S52/07/20"));
    // What is no date is not stored: the cell keeps what it held, and the clerk is told at it.
    EXPECT_TRUE(t.CertDates[2].isEmpty());
    EXPECT_TRUE(window.sprTourokuData->text(3, 2).isEmpty());
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(u("「いつか」は日付として正しくありません。")));
    widgets::setEntryNoticeReceiver({});
    msgbox::resetScript();
    EXPECT_EQ(t.ContractorCodes[3], QStringLiteral("12345678901"));
    EXPECT_EQ(window.sprTourokuData->text(4, 3), QStringLiteral("12345678901"));
    EXPECT_TRUE(appState().gbDataChanged);

    window.txtName->setText(u("山田組"));
    window.txtName->setModified(true);
    Q_EMIT window.txtName->editingFinished();
    EXPECT_EQ(t.Applicant, u("山田組"));
}

TEST_F(BetuWindow, TitleRowNeverActiveAndKeysLeaveTheGrid)
{
    frmBetu window;
    window.show();
    QApplication::setActiveWindow(&window);
    SpreadGrid *grid = window.sprTourokuData;
    EXPECT_FALSE(grid->moveToCell(0, 1));
    EXPECT_EQ(grid->currentRow(), 1);
    grid->setFocus();
    // The last cell of the last row: Enter has nowhere to go in the grid and asks the shell for
    // document 10. Up from the first data row goes to the name box, not to the title.
    grid->moveToCell(10, 3);
    key(grid, Qt::Key_Return);
    EXPECT_EQ(m_shown, 10);
    grid->moveToCell(1, 0);
    key(grid, Qt::Key_Up);
    EXPECT_TRUE(window.txtName->hasFocus());
}

TEST_F(BetuWindow, BlockCutPasteAndDeleteKeepTheRecordEqualToTheGrid)
{
    frmBetu window;
    window.show();
    SpreadGrid *grid = window.sprTourokuData;
    grid->setFocus();
    type(window, 2, 1, QStringLiteral("A"));
    type(window, 2, 2, QStringLiteral("B"));
    type(window, 3, 1, QStringLiteral("C"));
    // The range is given as top, left, bottom, right: A and B in the first row, C and an empty
    // cell in the second.
    grid->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 1), true);
    EXPECT_EQ(window.fncCut(), 0);
    grid->clearSelection();
    grid->moveToCell(6, 0);
    EXPECT_EQ(window.fncPaste(), 0);
    // Deletes just the pasted B, so WorkKinds[5] must be empty while A beside it stays.
    grid->setRangeSelected(QTableWidgetSelectionRange(6, 1, 6, 1), true);
    EXPECT_EQ(window.fncDelete(), 0);
    const AttachedTable &t = appState().gtAttachedTable;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(t.Bureaus[i], grid->text(i + 1, 0)) << i;
        EXPECT_EQ(t.WorkKinds[i], grid->text(i + 1, 1)) << i;
    }
    EXPECT_EQ(t.Bureaus[5], QStringLiteral("A"));
    EXPECT_TRUE(t.WorkKinds[5].isEmpty());
    EXPECT_EQ(t.Bureaus[6], QStringLiteral("C"));
    EXPECT_TRUE(t.Bureaus[0].isEmpty());
    // Cells are parted by tabs and each row ends with a line break, so the empty cell next to C
    // still leaves its tab. The paste and the delete leave this text as the cut wrote it.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A\tB\r\nC\t\r\n"));
}
