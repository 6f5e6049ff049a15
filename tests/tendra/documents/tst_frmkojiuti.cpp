/*
 * Checks the paged works breakdown: first its calculation functions alone, then the window that
 * edits it. The window tests put text into grid cells and compare what the grid shows with the
 * numbers held in the application state, because the two differ: an entered zero shows as 0 but is
 * stored as 0.001. Totals are expected on the last page alone, so adding, inserting or deleting a
 * page has to move them. The その他 amounts sit in a byte block kept beside each page record, and
 * pages and blocks must stay paired. Message boxes take scripted answers, so a script is set
 * before the action that asks.
 */
#include <frmKojiUti.h>
#include <worksbreakdown.h>

#include <applicationstate.h>
#include <msgbox.h>
#include <recordreset.h>
#include <spreadgrid.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// The scoped state is a member, so it exists before SetUp resets the records, and it goes away
// only after TearDown has run.
class KojiUtiWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetDocumentData();
        msgbox::scriptAnswers({});
        documentShell() = DocumentShell();
        // Keeps the last enabled flag reported for each command id, so a test can ask for it
        // without a real menu.
        documentShell().enableCommand = [this](const QString &id, bool enabled) { m_commands[id] = enabled; };
    }
    void TearDown() override
    {
        msgbox::resetScript();
        // The callback set in SetUp holds this fixture's address; replacing the shell here drops
        // it before m_commands is destroyed.
        documentShell() = DocumentShell();
    }
    // A typed cell as the grid reports it.
    static void type(frmKojiUti &window, int row, int column, const QString &text)
    {
        window.ssKoji->item(row, column)->setText(text);
    }
    // Reads the record, not the grid. The page counts from 0 here, while pageNumber() counts from
    // 1: stored(1, 3, 15) looks at page 2.
    double stored(int page, int row, int column) const
    {
        return works::cellValue(appState(), page, row, column);
    }

    ScopedApplicationState m_scoped;
    QHash<QString, bool> m_commands;
};

} // namespace

TEST(WorksBreakdown, ZeroConventionAndTailBlocks)
{
    EXPECT_EQ(works::storedAmount(QString()), 0.0);
    EXPECT_EQ(works::storedAmount(QStringLiteral("0")), 0.001);
    EXPECT_EQ(works::storedAmount(QStringLiteral("1200")), 1200.0);
    EXPECT_EQ(works::amountText(0), QString());
    // Three entered zeros add up to 0.003 and must still read 0; only an exact 0 means nothing was
    // entered and gives an empty text.
    EXPECT_EQ(works::amountText(0.003), QStringLiteral("0"));
    EXPECT_EQ(works::amountText(1234567), QStringLiteral("1234567"));

    // The その他 block is 15 little-endian Doubles; a damaged block reads as zeros.
    QByteArray block(kWorksPageTailSize, '\0');
    works::setTailValue(block, 14, 2.5);
    // Value 14 is the last one and starts at byte 112. As a Double 2.5 is 0x4004000000000000, so
    // its low byte comes first and 04 40 end the block.
    EXPECT_EQ(block.mid(14 * 8, 8), QByteArray::fromHex("0000000000000440"));
    EXPECT_EQ(works::tailValue(block, 14), 2.5);
    // Seven bytes cannot hold even one Double, so index 0 must give zero instead of reading past
    // the end.
    EXPECT_EQ(works::tailValue(QByteArray(7, 'x'), 0), 0.0);
}

// Data without a works page (an old file may bring none): the first page comes with its block.
TEST(WorksBreakdown, WorkCategoriesFillDataWithoutPages)
{
    ApplicationState state;
    // The work-type names that fill the pages start at index 30 of WorkTypes, so this one becomes
    // Names[0].
    state.gtApplicationForm.WorkTypes[30] = u("一般土木");
    works::referWorkCategories(state);
    ASSERT_EQ(state.gtWorksPages.size(), 1);
    EXPECT_EQ(state.gbytWorksPageTails.size(), 1);
    EXPECT_EQ(state.gtWorksPages[0].Names[0], u("一般土木"));
}

TEST_F(KojiUtiWindow, TypedZeroShowsZeroStoresAFractionAndCounts)
{
    frmKojiUti window;
    ApplicationState &state = m_scoped.state();
    EXPECT_EQ(window.windowTitle(), u("データ入力 - 様式２　　工事分割内訳表"));
    // Row 0 holds captions and row 1 the work-type names, so trade n stands in row n + 1: trade 4
    // is in row 5.
    EXPECT_EQ(window.ssKoji->text(5, 0), u("０４　左 官"));
    // Cleared after the window is built, so that the flag checked below can only come from the
    // typed cell.
    state.gbDataChanged = false;
    type(window, 2, 1, QStringLiteral("0"));
    EXPECT_EQ(window.ssKoji->text(2, 1), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(stored(0, 2, 1), 0.001);
    EXPECT_TRUE(state.gbDataChanged);
    // A column of entered zeros totals "0", and so do its row and the grand total.
    type(window, 30, 1, QStringLiteral("0"));
    EXPECT_EQ(window.ssKoji->text(31, 1), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(stored(0, 31, 1), 0.002);
    EXPECT_EQ(window.ssKoji->text(2, 15), QStringLiteral("0"));
    EXPECT_EQ(window.ssKoji->text(31, 15), QStringLiteral("0"));
    type(window, 2, 2, QStringLiteral("1500"));
    EXPECT_EQ(window.ssKoji->text(2, 15), QStringLiteral("1500"));
    // Row 2 adds up to 0.001 + 1500 and row 30 to 0.001. The stored grand total keeps both
    // fractions, while the grid shows whole numbers.
    EXPECT_DOUBLE_EQ(stored(0, 31, 15), 1500.002);
    // Clearing stores 0 and shows nothing.
    type(window, 2, 1, QString());
    EXPECT_EQ(stored(0, 2, 1), 0.0);
    EXPECT_EQ(window.ssKoji->text(2, 1), QString());
    // Work-type names are stored as typed.
    type(window, 1, 3, u("造園工事"));
    EXPECT_EQ(state.gtWorksPages[0].Names[2], u("造園工事"));
}

TEST_F(KojiUtiWindow, TotalsAreRightAfterInsertAddAndDeleteOfPages)
{
    frmKojiUti window;
    window.Form_Activate();
    ApplicationState &state = m_scoped.state();
    type(window, 3, 1, QStringLiteral("100"));  // page 1, trade 2
    type(window, 30, 2, QStringLiteral("7"));   // page 1, その他
    EXPECT_EQ(window.lblTitle->text(), u("工事分割内訳表"));
    EXPECT_FALSE(window.toolButton(QStringLiteral("page2"))->isEnabled());
    // The default of true makes this fail unless the window really reported the command as
    // disabled; an id never reported would read as enabled.
    EXPECT_FALSE(m_commands.value(QStringLiteral("IDM_MNUEDITPAGEDEL"), true));

    // Add: page 2 is the new last page and holds the totals; page 1 keeps none.
    window.AddPage();
    EXPECT_EQ(window.pageNumber(), 2);
    EXPECT_EQ(window.lblTitle->text(), u("工事分割内訳表(2ページ/2ページ)"));
    EXPECT_TRUE(m_commands.value(QStringLiteral("IDM_MNUEDITPAGEDEL")));
    EXPECT_TRUE(window.toolButton(QStringLiteral("page0"))->isEnabled());
    EXPECT_EQ(stored(1, 3, 15), 100.0);
    EXPECT_EQ(stored(0, 3, 15), 0.0);
    // A block index is the grid column less one: 14 is the total in column 15, and index 1 further
    // down is the 7 typed in column 2.
    EXPECT_EQ(works::tailValue(state.gbytWorksPageTails[1], 14), 7.0);
    EXPECT_EQ(stored(1, 31, 15), 107.0);
    EXPECT_EQ(window.ssKoji->text(31, 15), QStringLiteral("107"));
    // Typed on page 2 while the 100 is on page 1. The row total spans both pages, 100 + 50 = 150,
    // and その他 brings the grand total to 157.
    type(window, 3, 4, QStringLiteral("50"));
    EXPECT_EQ(stored(1, 3, 15), 150.0);
    EXPECT_EQ(stored(1, 31, 15), 157.0);

    // Insert before page 1: the pages move up with their blocks, totals stay on the last page.
    window.ChangePage(0);
    window.InsertPage();
    ASSERT_EQ(state.glngWorksPageCount(), 3);
    EXPECT_EQ(window.pageNumber(), 1);
    // The old page 1 is now at index 1 and the old page 2, with the 50 and the totals, at index 2.
    EXPECT_EQ(stored(1, 3, 1), 100.0);
    EXPECT_EQ(works::tailValue(state.gbytWorksPageTails[1], 1), 7.0);
    EXPECT_EQ(stored(2, 31, 15), 157.0);
    EXPECT_EQ(stored(1, 31, 15), 0.0);

    // Delete the last page: the new last page takes the totals of what is left.
    window.ChangePage(3);
    msgbox::scriptAnswers({msgbox::vbOK});
    window.DeletePage();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages().first().prompt, u("3ページ目を削除します。よろしいですか？"));
    ASSERT_EQ(state.glngWorksPageCount(), 2);
    ASSERT_EQ(state.gbytWorksPageTails.size(), 2);
    EXPECT_EQ(window.pageNumber(), 2);
    // The 50 went with the deleted page, so the totals are worked out anew: 150 becomes 100 and
    // 157 becomes 107.
    EXPECT_EQ(stored(1, 3, 15), 100.0);
    EXPECT_EQ(stored(1, 31, 15), 107.0);
    EXPECT_EQ(window.ssKoji->text(3, 15), QStringLiteral("100"));

    // Cancel keeps the page.
    msgbox::scriptAnswers({msgbox::vbCancel});
    window.DeletePage();
    EXPECT_EQ(state.glngWorksPageCount(), 2);
}

TEST_F(KojiUtiWindow, WorkTypeReferenceFillsFourteenNamesAPage)
{
    ApplicationState &state = m_scoped.state();
    // Covers 29 slots, 30 to 58, with names in the first 15. Fourteen fill page 1 and the
    // fifteenth needs a second page.
    for (int k = 0; k <= 28; ++k)
        state.gtApplicationForm.WorkTypes[std::size_t(30 + k)] = k < 15 ? QStringLiteral("工種%1").arg(k) : QString();
    state.gtWorksPages[0].Amounts(0, 0) = 5;
    frmKojiUti window;
    msgbox::scriptAnswers({msgbox::vbNo});
    window.cmdKojiRef_Click();
    EXPECT_EQ(state.glngWorksPageCount(), 1);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages().first().title, u("工種区分の参照"));

    msgbox::scriptAnswers({msgbox::vbYes});
    window.cmdKojiRef_Click();
    ASSERT_EQ(state.glngWorksPageCount(), 2);
    EXPECT_EQ(state.gtWorksPages[0].Names[13], QStringLiteral("工種13"));
    EXPECT_EQ(state.gtWorksPages[1].Names[0], QStringLiteral("工種14"));
    EXPECT_TRUE(state.gtWorksPages[1].Names[1].isEmpty());
    EXPECT_EQ(state.gtWorksPages[0].Amounts(0, 0), 5.0);  // amounts stay
    EXPECT_EQ(window.pageNumber(), 1);
    EXPECT_EQ(window.ssKoji->text(1, 14), QStringLiteral("工種13"));

    // Exactly 14 names leave a second, empty page behind.
    ScopedApplicationState fresh;
    // The new scope has its own records, so the lines below go through appState(); state still
    // refers to the fixture's.
    ResetDocumentData();
    for (int k = 0; k < 14; ++k)
        appState().gtApplicationForm.WorkTypes[std::size_t(30 + k)] = QStringLiteral("名%1").arg(k);
    works::referWorkCategories(appState());
    ASSERT_EQ(appState().glngWorksPageCount(), 2);
    EXPECT_TRUE(appState().gtWorksPages[1].Names[0].isEmpty());
}

TEST_F(KojiUtiWindow, TabInTheLastCellShowsTheNextDocument)
{
    frmKojiUti window;
    // No document has this number, so a callback that never ran cannot pass for a result.
    int shown = -1;
    documentShell().showDocument = [&](int document) {
        shown = document;
        return true;
    };
    // The grand total is the last cell of the grid, so Tab has no further cell to go to and must
    // leave the document.
    window.ssKoji->setCurrentCell(31, 15);
    window.ssKoji->setFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(window.ssKoji, &tab);
    EXPECT_EQ(shown, 2);
    // The 合計 caption cannot be entered.
    EXPECT_FALSE(window.ssKoji->moveToCell(1, 15));
}
