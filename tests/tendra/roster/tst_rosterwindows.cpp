/*
 * Drives the roster window and the position title dialog through their grids, lists and command
 * methods, and checks that the cells and the stored data stay in step. Each RosterWindow test
 * arranges the scoped ApplicationState first and builds the window on it afterwards. A grid row is
 * a place in the display order, not an index into gtStaff, so tests that filter, sort or insert
 * look at both sides. Questions are answered from a script that must be queued before the command
 * that asks them. The later tests show the window for real, since frozen columns, focus and typing
 * depend on it.
 */
#include <applicationstate.h>
#include <frmMeibomaster.h>
#include <frmYakushoku.h>
#include <mdlMaster.h>
#include <discardguard.h>
#include <entrylimit.h>
#include <msgbox.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <spreadgrid.h>

#include <gtest/gtest.h>

namespace {

// Five persons, p0 to p4, numbered 10 down to 6. p3 alone carries the 株主 mark and p1 alone an
// employment kind, so a filter or a column that picks the wrong entry is noticed.
class RosterWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ApplicationState &state = m_scoped.state();
        state.gtStaff.resize(5);
        for (int i = 0; i < 5; ++i) {
            state.gtStaff[i].No = QString::number(10 - i);
            state.gtStaff[i].Names[0] = QStringLiteral("p%1").arg(i);
        }
        state.gtStaff[3].Marks[8] = QStringLiteral("○");  // 株主
        state.gtStaff[1].Employment = 1;
        for (int i = 0; i < 9; ++i)
            state.gstrRosterOtherNames[i] = QStringLiteral("その他%1").arg(i + 1);
        state.gstrRosterClassNames = {QStringLiteral("分類1"), QStringLiteral("分類2"), QStringLiteral("分類3"),
                                      QStringLiteral("事務")};
        // Run after the resize, so that the display order covers the five new entries.
        ResetStaffOrder(state);
        msgbox::scriptAnswers({});
    }
    void TearDown() override { msgbox::resetScript(); }

    // Takes the column counted from 1, as the roster numbers them, while the row and the grid's
    // own item() count from 0. A cell without an item reads as empty text.
    static QString cell(frmMeibomaster &window, int row, int column)
    {
        const QTableWidgetItem *item = window.grid()->item(row, column - 1);
        return item ? item->text() : QString();
    }

    // As a fixture member it outlives the windows, which are locals of the test bodies and work on
    // this state.
    ScopedApplicationState m_scoped;
};

} // namespace

TEST_F(RosterWindow, GridShowsRosterInDisplayOrder)
{
    m_scoped.state().gcolStaffOrder = {4, 3, 2, 1, 0};
    frmMeibomaster window;
    ASSERT_EQ(window.grid()->rowCount(), 5);
    EXPECT_EQ(window.grid()->columnCount(), 66);
    EXPECT_EQ(cell(window, 0, 2), QStringLiteral("p4"));
    // With the order reversed, row 3 is entry 1, the person whose Employment is 1.
    EXPECT_EQ(cell(window, 3, 55), QStringLiteral("常勤"));
    EXPECT_EQ(cell(window, 0, 22), QStringLiteral("未入力"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("データ入力 - 職員名簿"));
    EXPECT_EQ(window.filterList()->count(), 10);
}

TEST_F(RosterWindow, EditWritesRecordAndMarksDataChanged)
{
    frmMeibomaster window;
    // Cleared after the window is built, so that the edit below is what sets it.
    m_scoped.state().gbDataChanged = false;
    // Setting the text runs the same change handling as an entry by hand. Six bare digits are
    // taken as a date of the S era, year 47, month 08, day 23, and both record and cell get the
    // written-out form.
    window.grid()->item(2, 5)->setText(QStringLiteral("470823"));  // column 6, birth date of p2
    EXPECT_EQ(m_scoped.state().gtStaff[2].BirthDate, QStringLiteral("S47/08/23"));
    EXPECT_EQ(cell(window, 2, 6), QStringLiteral("S47/08/23"));
    EXPECT_TRUE(m_scoped.state().gbDataChanged);
    // The record keeps the number 7; the padding to 007 belongs to the display.
    window.grid()->item(1, 9)->setText(QStringLiteral("7"));  // qualification code 1
    EXPECT_EQ(m_scoped.state().gtStaff[1].QualCodes[0], 7);
    EXPECT_EQ(cell(window, 1, 10), QStringLiteral("007"));
    // A ticked box is stored as the text ○ in the mark, not as a flag.
    window.grid()->item(0, 44)->setCheckState(Qt::Checked);  // 技術者
    EXPECT_EQ(m_scoped.state().gtStaff[0].Marks[0], QStringLiteral("○"));
}

TEST_F(RosterWindow, FilterShowsMarkedPersonsAndEditsReachThem)
{
    frmMeibomaster window;
    window.filterList()->setCurrentIndex(6);  // 株主
    ASSERT_EQ(window.grid()->rowCount(), 1);
    EXPECT_EQ(cell(window, 0, 2), QStringLiteral("p3"));
    // Row 0 of the filtered grid is entry 3. Taking the row number for the index would have
    // written the reading to p0.
    window.grid()->item(0, 3)->setText(QStringLiteral("ミタ"));
    EXPECT_EQ(m_scoped.state().gtStaff[3].Names[2], QStringLiteral("ミタ"));
    // Row commands stay off while a filter is on.
    window.InsertRow();
    EXPECT_EQ(m_scoped.state().gtStaff.size(), 5);
}

TEST_F(RosterWindow, InsertAndDeleteRowsAskAndKeepOrder)
{
    frmMeibomaster window;
    window.grid()->clearSelection();
    // Two whole rows are selected, so two empty ones are inserted above them: five entries become
    // seven and p1 moves from row 1 to row 3.
    window.grid()->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 65), true);
    window.InsertRow();
    EXPECT_EQ(m_scoped.state().gtStaff.size(), 7);
    EXPECT_EQ(cell(window, 1, 2), QString());
    EXPECT_EQ(cell(window, 3, 2), QStringLiteral("p1"));
    EXPECT_EQ(cell(window, 3, 22), QStringLiteral("未入力"));
    window.grid()->clearSelection();
    window.grid()->setCurrentCell(3, 0);
    // Making a cell current also selects it. Clearing the selection again leaves just the active
    // cell, and the delete then goes by its row.
    window.grid()->clearSelection();
    msgbox::scriptAnswers({msgbox::vbCancel});
    window.DeleteRow();
    EXPECT_EQ(m_scoped.state().gtStaff.size(), 7);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    // The message counts rows from 1, so row 3 of the grid is named as 4行目.
    EXPECT_EQ(msgbox::shownMessages().first().prompt, QStringLiteral("4行目を削除します。よろしいですか？"));
    msgbox::scriptAnswers({msgbox::vbOK});
    window.DeleteRow();
    EXPECT_EQ(m_scoped.state().gtStaff.size(), 6);
    // p1 is gone from row 3 and p2 has moved up into its place.
    EXPECT_EQ(cell(window, 3, 2), QStringLiteral("p2"));
}

TEST_F(RosterWindow, CopyPasteTilesAndWritesBack)
{
    frmMeibomaster window;
    // In the clipboard text a tab parts the cells, a carriage return ends the row, and a backspace
    // character stands for a line break within a cell. The break is stored as a carriage return
    // and turned back into a backspace on copying.
    QApplication::clipboard()->setText(QStringLiteral("A\bB\t1\r"));
    window.grid()->clearSelection();
    // One copied row meets a selection of two, so it is repeated to fill both.
    window.grid()->setRangeSelected(QTableWidgetSelectionRange(0, 3, 1, 4), true);  // columns 4-5, rows 1-2
    window.fncPaste();
    // Readings are kept full-width, pasted ones too.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(m_scoped.state().gtStaff[i].Names[2], QString::fromUtf8("Ａ\rＢ"));
        EXPECT_EQ(m_scoped.state().gtStaff[i].Names[3], QString::fromUtf8("１"));
    }
    window.grid()->clearSelection();
    window.grid()->setRangeSelected(QTableWidgetSelectionRange(0, 3, 0, 4), true);
    window.fncCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("Ａ\bＢ\t１\r"));
    // Put back to a text unlike the cells' present content, so that a delete working as a cut
    // would show in the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("A\bB\t1\r"));
    window.fncDelete();
    EXPECT_TRUE(m_scoped.state().gtStaff[0].Names[2].isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A\bB\t1\r"));  // clipboard kept
}

TEST_F(RosterWindow, SortByActiveColumnReordersDisplayOnly)
{
    frmMeibomaster window;
    window.grid()->setCurrentCell(0, 0);  // No.: 10 9 8 7 6
    // Sorted by value: 6, 7, 8, 9, 10, that is entries 4 down to 0. Compared as text, 10 would
    // have come first. The entries keep their places in gtStaff, and the new order alone counts as
    // changed data.
    window.SortAZ(0);
    EXPECT_EQ(m_scoped.state().gcolStaffOrder, QList<int>({4, 3, 2, 1, 0}));
    EXPECT_EQ(cell(window, 0, 1), QStringLiteral("6"));
    EXPECT_EQ(m_scoped.state().gtStaff[0].No, QStringLiteral("10"));
    EXPECT_TRUE(m_scoped.state().gbDataChanged);
}

TEST_F(RosterWindow, QualificationCallbacksWriteActiveRow)
{
    frmMeibomaster window;
    window.grid()->setCurrentCell(2, 9);
    // Returns 1 when the code was written and 0 when not. The refused repeat leaves slot 1 free,
    // so 061 can take it next.
    EXPECT_EQ(window.SetSikakuCode(0, QStringLiteral("113")), 1);
    EXPECT_EQ(window.SetSikakuCode(1, QStringLiteral("113")), 0);  // a repeat is written once
    EXPECT_EQ(window.SetSikakuCode(1, QStringLiteral("061")), 1);
    // Slots 0 and 1 come before the given one and must survive; the same holds for slot 0 with the
    // trade codes below.
    window.DelSikakuCode(2);
    EXPECT_EQ(m_scoped.state().gtStaff[2].QualCodes[0], 113);
    EXPECT_EQ(m_scoped.state().gtStaff[2].QualCodes[1], 61);
    EXPECT_EQ(cell(window, 2, 11), QStringLiteral("061"));
    EXPECT_EQ(window.SetGyoshuCode(0, 12), 1);
    window.DelGyosyuCode(1);
    EXPECT_EQ(m_scoped.state().gtStaff[2].TradeCodes[0], 12);
    // There are ten qualification columns, slots 0 to 9, so slot 10 is turned down.
    EXPECT_EQ(window.SetSikakuCode(10, QStringLiteral("111")), 0);
}

TEST(PositionTitleDialog, CancelKeepsListOkStoresIt)
{
    positionTitles().gstrPositionTitles = {QStringLiteral("社長"), QStringLiteral("会長")};
    // はい to throwing the changed list away, then OK to the reset.
    msgbox::scriptAnswers({msgbox::vbYes, msgbox::vbOK});
    // Needed for the first scripted answer: leaving the dialog with a changed list then asks
    // before throwing it away.
    widgets::guardDiscards();
    {
        // Each block builds a new dialog, which starts from the stored list. Adding and moving
        // touch the dialog's own rows, so after the reject the stored list is as before and Edit()
        // is false.
        frmYakushoku dialog;
        dialog.show();
        QApplication::processEvents();
        dialog.cmdAdd_Click();
        dialog.moveSelected(-1);
        dialog.reject();
        EXPECT_FALSE(dialog.Edit());
        EXPECT_EQ(positionTitles().gstrPositionTitles, QStringList({"社長", "会長"}));
    }
    {
        frmYakushoku dialog;
        // Takes the second scripted answer. The reset list reaches the shared list when OK is
        // pressed.
        dialog.cmdReset_Click();
        dialog.cmdOK_Click();
        EXPECT_TRUE(dialog.Edit());
        EXPECT_EQ(positionTitles().gstrPositionTitles, mdlMaster::resetTitles());
    }
    {
        frmYakushoku dialog;
        // A title set directly on the item is cut to 127 characters too, so the limit does not
        // rest on the editor alone.
        dialog.lvwList->item(0)->setText(QString(200, QLatin1Char('x')));
        EXPECT_EQ(dialog.lvwList->item(0)->text().size(), 127);
        // The test selects nothing in between, so the dialog has to find the next item itself
        // after each deletion, or the loop would not end.
        while (dialog.lvwList->count() > 0)
            dialog.cmdDelete_Click();
        EXPECT_FALSE(dialog.cmdEdit->isEnabled());
        EXPECT_FALSE(dialog.cmdDelete->isEnabled());
        EXPECT_FALSE(dialog.cmdUp->isEnabled());
        EXPECT_FALSE(dialog.cmdDown->isEnabled());
        dialog.cmdOK_Click();
        // An empty list is a valid result of OK and is stored as such, not replaced by defaults.
        EXPECT_TRUE(positionTitles().gstrPositionTitles.isEmpty());
        EXPECT_TRUE(mdlMaster::GetSyokuMasterList().isEmpty());
    }
    msgbox::resetScript();
}

// The 専任 column shows what the data say: a paste passes over it into the columns beside it,
// both with two columns from another program and with a block copied in the roster across it.
TEST_F(RosterWindow, PasteOverSenninColumnKeepsWhatDataSay)
{
    frmMeibomaster window;
    QApplication::clipboard()->setText(QStringLiteral("12\tA-1\r"));
    window.grid()->clearSelection();
    // Index 20 is column 21, the second trade code; column 22 is 専任 and column 23 the certificate
    // number. Two pasted fields therefore land in 21 and 23.
    window.grid()->setCurrentCell(0, 20);  // columns 21-23
    window.grid()->clearSelection();
    window.fncPaste();
    EXPECT_EQ(cell(window, 0, 22), QStringLiteral("未入力"));
    EXPECT_EQ(m_scoped.state().gtStaff[0].TradeCodes[1], 12);
    EXPECT_EQ(m_scoped.state().gtStaff[0].CertNo, QStringLiteral("A-1"));

    window.grid()->setCurrentCell(0, 20);
    window.grid()->setRangeSelected(QTableWidgetSelectionRange(0, 20, 0, 22), true);
    window.fncCopy();
    // Copying does include the text of the 専任 column, so this block has three fields. Pasted into
    // the next row, the middle one falls on column 22 and is dropped instead of moving its
    // neighbours.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12\t未入力\tA-1\r"));
    window.grid()->clearSelection();
    window.grid()->setCurrentCell(1, 20);
    window.fncPaste();
    EXPECT_EQ(cell(window, 1, 22), QStringLiteral("未入力"));
    EXPECT_EQ(m_scoped.state().gtStaff[1].TradeCodes[1], 12);
    EXPECT_EQ(m_scoped.state().gtStaff[1].CertNo, QStringLiteral("A-1"));
}

TEST_F(RosterWindow, DeletingEveryRowKeepsTheLastSelected)
{
    frmMeibomaster window;
    window.grid()->clearSelection();
    window.grid()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 4, 65), true);
    // Two answers, because the notice that not everything can go is followed by the usual question
    // for the rows that can.
    msgbox::scriptAnswers({msgbox::vbOK, msgbox::vbOK});
    window.DeleteRow();
    const QList<msgbox::Shown> shown = msgbox::shownMessages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0).prompt, QStringLiteral("全ての行を削除しようとしていますが、全て削除することはできません。よろしいですか？"));
    // Five rows were selected and the last stays, so the range named ends at 4 and p4 is the
    // person left.
    EXPECT_EQ(shown.at(1).prompt, QStringLiteral("1行目から4行目を削除します。よろしいですか？"));
    ASSERT_EQ(m_scoped.state().gtStaff.size(), 1);
    EXPECT_EQ(cell(window, 0, 2), QStringLiteral("p4"));
    msgbox::scriptAnswers({});
    // With a single row there is nothing to confirm: the refusal is shown and no answer is
    // scripted.
    window.DeleteRow();
    EXPECT_EQ(msgbox::shownMessages().last().prompt, QStringLiteral("これ以上削除できません"));
}

TEST_F(RosterWindow, TabInLastCellAppendsARow)
{
    frmMeibomaster window;
    // Row 4 and index 65 are the last of 5 rows and 66 columns, the one place with no next cell
    // for Tab to go to.
    window.grid()->setCurrentCell(4, 65);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(window.grid(), &tab);
    EXPECT_EQ(m_scoped.state().gtStaff.size(), 6);
    EXPECT_EQ(window.grid()->rowCount(), 6);
    EXPECT_TRUE(m_scoped.state().gbDataChanged);
}

TEST_F(RosterWindow, LargeFontScalesGridBackAndForth)
{
    frmMeibomaster window;
    const int width = window.grid()->columnWidth(43);  // 備考, 2400 twips
    const int height = window.grid()->rowHeight(0);
    window.scaleGrid(1.3);
    EXPECT_EQ(window.grid()->columnWidth(43), qRound(width * 1.3));
    EXPECT_EQ(window.grid()->rowHeight(0), qRound(height * 1.3));
    // Setting new widths must not bring hidden columns back into view.
    EXPECT_TRUE(window.grid()->isColumnHidden(38));  // experience columns stay hidden
    // The factor applies to the present size, not to the original one, so the inverse leads back,
    // give or take a pixel of rounding.
    window.scaleGrid(1 / 1.3);
    EXPECT_NEAR(window.grid()->columnWidth(43), width, 1);
}

namespace {

// Shows the roster as the user gets it: the single-person editor that opens with it is closed.
void showRoster(frmMeibomaster &window)
{
    // The editor opening with the roster is modal and may hold up the call that shows it. A timer
    // still fires inside its event loop and can close it from there.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start();
    window.resize(800, 400);
    window.show();
    // Several short rounds give an editor that opens with a delay time to appear and be closed.
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
    // Stopped here so that a dialog opened later by the test is not closed as well.
    closer.stop();
    // The cell editors are found through the focus widget, which needs an active window.
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
}

} // namespace

TEST_F(RosterWindow, NoAndNamesStayInViewBesideTheBlueLine)
{
    m_scoped.state().gtStaff[0].Names[1] = QStringLiteral("一郎");
    frmMeibomaster window;
    showRoster(window);
    auto *grid = qobject_cast<widgets::SpreadGrid *>(window.grid());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->frozenColumns(), 3);
    // The window is narrower than its columns, so there is a way to scroll; the check on the
    // scroll value below makes sure the test does not pass without having moved.
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(grid->horizontalScrollBar()->value(), 0);

    // Scrolled to the far right, the place of 名 still shows the given name and its caption.
    const QRect port = grid->viewport()->geometry();
    const int frozen = grid->columnWidth(0) + grid->columnWidth(1) + grid->columnWidth(2);
    // The middle of the third column where it stands unscrolled, in the grid's own coordinates.
    // The grid's scrolled cells lie under this point as well.
    const QPoint inName(port.left() + grid->columnWidth(0) + grid->columnWidth(1) + grid->columnWidth(2) / 2,
                        port.top() + grid->rowHeight(0) / 2);
    // childAt gives the topmost widget, here the viewport of a second table view laid over the
    // grid. Its parent is that view, and it must not be the grid itself.
    QWidget *shown = grid->childAt(inName);
    ASSERT_NE(shown, nullptr);
    auto *view = qobject_cast<QTableView *>(shown->parentWidget());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view, grid);
    const QModelIndex index = view->indexAt(shown->mapFrom(grid, inName));
    EXPECT_EQ(index.row(), 0);
    EXPECT_EQ(index.column(), 2);
    EXPECT_EQ(index.data().toString(), QStringLiteral("一郎"));
    // Its rows line up with the grid's.
    for (const int row : {1, 4}) {
        // The height is taken from the grid and looked up in the view on top, so any difference in
        // row heights or vertical scrolling gives another row.
        const QPoint at(inName.x(), port.top() + grid->rowViewportPosition(row) + grid->rowHeight(row) / 2);
        EXPECT_EQ(view->indexAt(shown->mapFrom(grid, at)).row(), row);
    }
    const QPoint inCaption(inName.x(), port.top() - grid->horizontalHeader()->height() / 2);
    // The point may hit the header's viewport or the header itself, so the parent is tried first
    // and then the widget.
    auto *caption = qobject_cast<QHeaderView *>(grid->childAt(inCaption)
                                                    ? grid->childAt(inCaption)->parentWidget()
                                                    : nullptr);
    if (!caption)
        caption = qobject_cast<QHeaderView *>(grid->childAt(inCaption));
    ASSERT_NE(caption, nullptr);
    EXPECT_NE(caption, grid->horizontalHeader());
    EXPECT_EQ(caption->logicalIndexAt(caption->mapFrom(grid, inCaption)), 2);

    // The blue line along the right edge of 名, drawn over the cells down to the last row.
    const QWidget *line = grid->frozenEdgeLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    // The line covers the last pixel column of 名: with frozen columns 200 wide it would start at
    // offset 199.
    EXPECT_EQ(line->geometry().left(), port.left() + frozen - 1);
    const int lastRowBottom = port.top() + grid->rowViewportPosition(4) + grid->rowHeight(4);
    // QRect::bottom() is the last row of pixels inside, hence the added 1 on both sides. The line
    // ends with the last row or with the viewport, whichever comes first.
    EXPECT_EQ(line->geometry().bottom() + 1, std::min(lastRowBottom, port.bottom() + 1));
    const QImage drawn = grid->grab().toImage();
    // The grabbed picture shows that the line is really painted over the cells, and the pixel
    // below the last row that it stops there.
    EXPECT_EQ(QColor(drawn.pixel(port.left() + frozen - 1, port.top() + 2)), QColor(0, 0, 255));
    EXPECT_NE(QColor(drawn.pixel(port.left() + frozen - 1, lastRowBottom + 4)), QColor(0, 0, 255));
    window.close();
}

TEST_F(RosterWindow, CellsStopTypingAtTheirLimits)
{
    ApplicationState &state = m_scoped.state();
    const QString longName = QStringLiteral("寿限無寿限無五劫の擦り切れ海砂"); // 15 characters
    // Longer than the ten characters that can be typed into this column for rows present at the
    // opening.
    state.gtStaff[1].Names[0] = longName;
    frmMeibomaster window;
    showRoster(window);
    auto *grid = qobject_cast<widgets::SpreadGrid *>(window.grid());
    ASSERT_NE(grid, nullptr);
    // Opens the cell's editor, types the characters one by one and ends the entry; the text the
    // editor showed then.
    const auto typeIn = [grid](int row, int column, const QString &text) {
        // The editor is looked up as the focus widget afterwards, so the grid must have the focus
        // before it opens one.
        grid->setFocus();
        grid->setCurrentCell(row, column - 1);
        grid->editItem(grid->item(row, column - 1));
        QWidget *editor = QApplication::focusWidget();
        if (!editor || editor == grid)
            return QStringLiteral("<no editor>");
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QApplication::sendEvent(editor, &end);  // typing goes on after what the cell holds
        for (const QChar c : text) {
            // The key code is left at 0; the line editor goes by the text of the event.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &press);
        }
        auto *line = qobject_cast<QLineEdit *>(editor);
        const QString shown = line ? line->text() : QStringLiteral("<no line>");
        // Committed after the text was read, so the result is what the editor held while typing,
        // and the checks on the record show what was stored.
        grid->commitEdit();
        return shown;
    };
    const QString kana = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねの");  // 25
    // Rows the window opened with.
    EXPECT_EQ(typeIn(0, 3, kana), kana.left(10));
    EXPECT_EQ(state.gtStaff[0].Names[1], kana.left(10));
    // 150 characters are typed and the first 120 stay.
    EXPECT_EQ(typeIn(0, 44, kana.repeated(6)), kana.repeated(6).left(120));
    EXPECT_EQ(state.gtStaff[0].Note, kana.repeated(6).left(120));
    // A longer name the record holds already is kept whole when its cell is entered; nothing
    // can be added to it.
    EXPECT_EQ(typeIn(1, 2, QStringLiteral("あ")), longName);
    EXPECT_EQ(state.gtStaff[1].Names[0], longName);

    // A row added by the row commands: its own limits.
    window.AddRow();
    // The new row is the last one, and with nothing sorted its number 5 is also its index in
    // gtStaff.
    const int added = grid->rowCount() - 1;
    ASSERT_EQ(added, 5);
    // ... never more than the record keeps: what is typed past it is refused as it is typed.
    EXPECT_EQ(typeIn(added, 2, kana.repeated(2)), kana.left(20));
    EXPECT_EQ(state.gtStaff[5].Names[0], kana.left(20));
    // The letter is refused by itself and typing goes on; 1234 then fills the four places and the
    // 5 is dropped.
    EXPECT_EQ(typeIn(added, 1, QStringLiteral("12a345")), QStringLiteral("1234"));
    EXPECT_EQ(state.gtStaff[5].No, QStringLiteral("1234"));
    EXPECT_EQ(typeIn(added, 23, QStringLiteral("AB-12")), QStringLiteral("AB12"));
    EXPECT_EQ(state.gtStaff[5].CertNo, QStringLiteral("AB12"));
    // Typing drops just the hyphen, but a pasted text with a character the cell does not take is
    // refused as a whole: the cell keeps AB12 and does not become C3.
    grid->pasteRows({{QStringLiteral("C-3")}}, widgets::GridBlock{added, 22, added, 22});  // refused whole
    EXPECT_EQ(state.gtStaff[5].CertNo, QStringLiteral("AB12"));
    EXPECT_EQ(typeIn(added, 44, kana.repeated(9)), kana.repeated(9).left(120));
    // Rows of the opening keep theirs, also after a row was inserted above them.
    grid->setCurrentCell(0, 0);
    grid->clearSelection();
    window.InsertRow();
    // The limits travel with their rows. The inserted row 0 takes 20 characters, the former row 0
    // is now row 1 with its 10, and the added row has moved from 5 to 6 with its 20.
    EXPECT_EQ(grid->cellType(0, 1).charLimit, 20);
    EXPECT_EQ(grid->cellType(1, 1).charLimit, 10);
    EXPECT_EQ(grid->cellType(6, 1).charLimit, 20);
    window.close();
}

// A date the roster refused is said at its cell at once, and the cell shows again the date it
// held just before (typed after the roster opened), which the person keeps.
TEST_F(RosterWindow, ARefusedDateIsSaidAtItsCellWhichShowsTheKeptDate)
{
    m_scoped.state().gtStaff[2].BirthDate = QStringLiteral("S47/08/23");
    frmMeibomaster window;
    showRoster(window);  // past the single-person editor it opens on
    QApplication::setActiveWindow(&window);
    QStringList notices;
    // The receiver holds a reference to the local list, so it has to be taken off again before the
    // test ends.
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices.append(message); });
    window.grid()->item(2, 5)->setText(QStringLiteral("S48/9/1"));  // column 6, birth date of p2
    // This becomes the date to fall back on. The refusal below must bring back this one, not the
    // S47 date the window opened with.
    ASSERT_EQ(cell(window, 2, 6), QStringLiteral("S48/09/01"));
    // H31 is 2019, not a leap year, so February ends on the 28th, as the notice says.
    window.grid()->item(2, 5)->setText(QStringLiteral("H31/2/30"));
    EXPECT_EQ(cell(window, 2, 6), QStringLiteral("S48/09/01"));
    // Putting the kept date back changes the cell once more, and that must not lead to a second
    // notice.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], QString::fromUtf8("「H31/2/30」は日付として正しくありません。平成31年2月は28日までです。セルは元のままです。"));
    // Lets queued work run first, so that a late write of the refused date would still be caught.
    QApplication::processEvents();
    EXPECT_EQ(m_scoped.state().gtStaff[2].BirthDate, QStringLiteral("S48/09/01"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    widgets::setEntryNoticeReceiver({});
}
