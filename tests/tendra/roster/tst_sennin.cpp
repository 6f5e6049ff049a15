/*
 * Tests the code helpers behind the sennin dialog, then the dialog itself. The fixture builds a
 * two-member application state; a dialog is opened on an index into that state together with a
 * list of qualification codes, fills its trade grid and code boxes, and writes them back to the
 * member when OK is clicked. The later tests show and activate the window, because the hint panel
 * and the walk through grid and boxes both depend on which widget has the focus.
 */
#include <applicationstate.h>
#include <frmMeiboSennin.h>
#include <msgbox.h>
#include <senninlogic.h>
#include <staffconversion.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

TEST(SenninLogic, CodeItemsAndTypedCodes)
{
    // Items carry the last two digits of a code: 111 becomes 11 and 212 becomes 12. Zero entries
    // are skipped, while 999, which has no name, is still listed with an empty one.
    const QStringList items = sennin::codeListItems({111, 0, 212, 999, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(items, QStringList({QStringLiteral(" 11 : 一級建設機械施工技士"),
                                  QStringLiteral(" 12 : 二級建設機械施工技士（第１種～第６種）"), QStringLiteral(" 99 : ")}));
    EXPECT_TRUE(sennin::codeListItems({}).isEmpty());
    const struct
    {
        // A whole list item is cut down to its code, one digit is padded to two, an empty entry
        // stays empty, and of a longer number the last two digits remain, so 123 gives 23.
        const char *typed, *kept;
    } cases[] = {{" 11 : 一級", "11"}, {"5", "05"}, {"07", "07"}, {"", ""}, {"123", "23"}};
    for (const auto &c : cases)
        EXPECT_EQ(sennin::normalisedClassCode(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
    // Only slot 0 is filled, so 12 goes to slot 1. The result -1 has two meanings: the code is
    // already held, or, as after the fill below, no slot is free.
    std::array<QString, 8> fields{QStringLiteral("11")};
    EXPECT_EQ(sennin::slotForClassCode(fields, QStringLiteral("12")), 1);
    EXPECT_EQ(sennin::slotForClassCode(fields, QStringLiteral("11")), -1);
    fields.fill(QStringLiteral("01"));
    EXPECT_EQ(sennin::slotForClassCode(fields, QStringLiteral("12")), -1);
    EXPECT_EQ(sennin::classCodeOf(5), QStringLiteral("05"));
}

namespace {

class SenninDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_scoped.state().gtStaff.resize(2);
        // Member 1 starts with one code, so box 0 opens as 20 and the first free box is box 1.
        m_scoped.state().gtStaff[1].SenninQuals[0] = 20;
        ResetStaffOrder(m_scoped.state());
    }
    ScopedApplicationState m_scoped;
};

} // namespace

TEST_F(SenninDialog, OkWithoutChangesStoresNothing)
{
    frmMeiboSennin dialog(1, QStringLiteral("1"), QStringLiteral("佐藤一郎"), QString(), {212}, nullptr);
    EXPECT_EQ(dialog.cboShikaku[0]->currentText(), QStringLiteral("20"));
    EXPECT_FALSE(dialog.Edit());
    dialog.cmdOK_Click();
    EXPECT_FALSE(m_scoped.state().gbDataChanged);
}

TEST_F(SenninDialog, EditsAreStoredOnOkOnly)
{
    {
        // This dialog has a block of its own, so it is destroyed before the second one opens on
        // the same member and must read what the state holds then.
        frmMeiboSennin dialog(1, QString(), QString(), QString(), {212}, nullptr);
        dialog.sprSin->item(1, 3)->setText(QStringLiteral("5"));  // trade 3
        dialog.vfaShikakuCode_DblClick(0);                        // code 212 -> "12"
        dialog.vfaShikakuCode_DblClick(0);                        // already there
        // Box 0 already holds 20, so the first double-click fills box 1. The second finds 12 there
        // and leaves box 2 empty.
        EXPECT_EQ(dialog.cboShikaku[1]->currentText(), QStringLiteral("12"));
        EXPECT_TRUE(dialog.cboShikaku[2]->currentText().isEmpty());
        // The answer has to be scripted before the cancel, which asks about the unsaved edits.
        msgbox::scriptAnswers({msgbox::vbYes});  // はい: throw the changes away
        dialog.cmdCancel_Click();
        msgbox::resetScript();
        EXPECT_FALSE(dialog.Edit());
        // Grid columns count trades from 1 and the array from 0, so column 3 is SenninTrades[2].
        EXPECT_EQ(m_scoped.state().gtStaff[1].SenninTrades[2], 0);
    }
    frmMeiboSennin dialog(1, QString(), QString(), QString(), {212}, nullptr);
    dialog.sprSin->item(1, 3)->setText(QStringLiteral("5"));
    dialog.cboShikaku[2]->setEditText(QStringLiteral("7"));
    // Setting text from code clears the line edit's modified flag, so the flag is raised
    // afterwards. Together with the emitted signal this stands in for a user who typed 7 and left
    // the box.
    dialog.cboShikaku[2]->lineEdit()->setModified(true);
    Q_EMIT dialog.cboShikaku[2]->lineEdit()->editingFinished();
    EXPECT_EQ(dialog.cboShikaku[2]->currentText(), QStringLiteral("07"));
    dialog.cmdOK_Click();
    EXPECT_TRUE(dialog.Edit());
    const StaffMember &member = m_scoped.state().gtStaff[1];
    EXPECT_EQ(member.SenninTrades[2], 5);
    EXPECT_EQ(member.SenninQuals[0], 20);
    // Box 2 is stored at index 2 as the number 7, although box 1 is empty: gaps between codes are
    // kept.
    EXPECT_EQ(member.SenninQuals[2], 7);
    EXPECT_TRUE(m_scoped.state().gbDataChanged);
    EXPECT_TRUE(HasSenninInfo(member));
}

TEST_F(SenninDialog, PlaceholderWithoutQualifications)
{
    // With no codes the boxes have nothing to offer, and the first row of the code table explains
    // where its entries come from.
    frmMeiboSennin dialog(0, QString(), QString(), QString(), {}, nullptr);
    EXPECT_EQ(dialog.cboShikaku[0]->count(), 0);
    EXPECT_EQ(dialog.vfaShikakuCode->item(0, 2)->text(),
              QStringLiteral("（［職員名簿］の｢有資格区分コード｣に登録した資格が表示されます）"));
}

namespace {

void press(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    // The event loop then runs so that queued focus changes and cell commits are done before the
    // caller checks them.
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &event);
    QApplication::processEvents();
}

} // namespace

TEST_F(SenninDialog, TheHintOpensWithTheTradeGridAndByItsButton)
{
    frmMeiboSennin dialog(1, QString(), QString(), QString(), {212}, nullptr);
    dialog.show();
    // Widgets get keyboard focus only in the active window; without this the focus checks below
    // would fail.
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.rbnHint->text(), QStringLiteral("ヒントの表示..."));
    EXPECT_FALSE(dialog.picSetumei->isVisible());
    const QSize size = dialog.size();

    // Focus alone must open the panel; the hint button has not been clicked yet.
    dialog.sprSin->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(dialog.picSetumei->isVisible());
    EXPECT_TRUE(dialog.rbnHint->isChecked());
    QStringList texts;
    // One label holds one line of the hint, and the comparison below is with a label's whole text.
    for (const QLabel *label : dialog.picSetumei->findChildren<QLabel *>())
        texts << label->text();
    for (const char *line : {"[ 一般の場合 ]", "1 ：所定学科卒業と実務経験", "4 ：実務経験10年以上",
                             "7 ：国家資格者および大臣特認", "該当する番号（1～9）を記入します", "[ 特定の場合 ]",
                             "2 ：所定学科卒業と実務経験・指導監督的実務経験", "3 ：大臣特認・法第15条第2号イと同等以上",
                             "5 ：実務経験10年以上・指導監督的実務経験", "8 ：国家資格者および大臣特認・指導監督的実務経験",
                             "6 ：大臣特認・法第15条第2号ロと同等以上", "9 ：国家資格者"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(line))) << line;
    EXPECT_EQ(dialog.cmdCloseHint->text(), QStringLiteral("ヒントを閉じる"));
    // The panel stands beside the list of qualifications, over no field, and the dialog keeps
    // its size.
    EXPECT_EQ(dialog.size(), size);
    // Both rectangles are mapped to dialog coordinates, as geometry relative to different parents
    // could not be compared.
    const QRect hint(dialog.picSetumei->mapTo(&dialog, QPoint(0, 0)), dialog.picSetumei->size());
    for (const QWidget *field : dialog.findChildren<QWidget *>()) {
        // Only visible direct children of the window are compared. Deeper widgets are clipped to
        // their parents, so the parent's rectangle covers them; the panel, its contents and its
        // ancestors would overlap it by nature.
        if (!field->isVisible() || field == dialog.picSetumei || dialog.picSetumei->isAncestorOf(field)
            || field->isAncestorOf(dialog.picSetumei) || field->parentWidget() != field->window())
            continue;
        const QRect place(field->mapTo(&dialog, QPoint(0, 0)), field->size());
        EXPECT_FALSE(place.intersects(hint)) << field->metaObject()->className();
    }

    dialog.cmdCloseHint->click();
    EXPECT_FALSE(dialog.picSetumei->isVisible());
    EXPECT_FALSE(dialog.rbnHint->isChecked());
    // Closing by the button hands the focus back to the grid, and that must not open the panel
    // again.
    EXPECT_TRUE(dialog.sprSin->hasFocus());
    dialog.rbnHint->click();
    EXPECT_TRUE(dialog.picSetumei->isVisible());
    dialog.rbnHint->click();
    EXPECT_FALSE(dialog.picSetumei->isVisible());
    dialog.rbnHint->click();

    // Leaving the grid closes it; typing into a cell does not.
    dialog.sprSin->setCurrentCell(1, 3);
    // The cell's editor takes the focus from the grid itself, so the panel has to count a widget
    // inside the grid as the grid.
    dialog.sprSin->editItem(dialog.sprSin->item(1, 3));
    QApplication::processEvents();
    EXPECT_TRUE(dialog.picSetumei->isVisible());
    dialog.cboShikaku[0]->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(dialog.picSetumei->isVisible());
    EXPECT_FALSE(dialog.rbnHint->isChecked());
}

// Every trade's head is whole in its column (しゅんせつ's two characters showed as 「…」), and
// the trade's whole name is its tip.
TEST_F(SenninDialog, EveryTradeHeadIsWhole)
{
    frmMeiboSennin dialog(1, QString(), QString(), QString(), {212}, nullptr);
    dialog.show();
    QApplication::processEvents();
    // Row 0 holds the heads and row 1 the entries; columns 1 to 28 are the trades.
    for (int trade = 1; trade <= 28; ++trade) {
        const QTableWidgetItem *head = dialog.sprSin->item(0, trade);
        ASSERT_NE(head, nullptr) << trade;
        const QRect cell = dialog.sprSin->visualItemRect(head);
        const QFontMetrics metrics(head->font());
        // The text must leave at least four pixels of the column free, measured in the head's own
        // font.
        EXPECT_LE(metrics.horizontalAdvance(head->text()), cell.width() - 4) << trade << " " << head->text().toStdString();
        EXPECT_FALSE(head->toolTip().isEmpty()) << trade;
    }
    EXPECT_EQ(dialog.sprSin->item(0, 14)->text(), QStringLiteral("しゅ"));
    EXPECT_EQ(dialog.sprSin->item(0, 14)->toolTip(), QStringLiteral("しゅんせつ"));
}

TEST_F(SenninDialog, KeysWalkTheTradesAndTheCodeBoxes)
{
    frmMeiboSennin dialog(1, QString(), QString(), QString(), {212}, nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QTableWidget *grid = dialog.sprSin;
    grid->setFocus();
    const auto at = [grid] { return std::make_pair(grid->currentRow(), grid->currentColumn()); };
    // Focusing the grid is enough to land on the first trade, and the moves below start from
    // there.
    ASSERT_EQ(at(), std::make_pair(1, 1));
    // Each move starts where the one before ended. With a single row of entries, Down acts as
    // Right and Up as Left: Right goes to 2, Down to 3, Up back to 2, Left to 1.
    const struct { int key; std::pair<int, int> to; } moves[] = {
        {Qt::Key_Left, {1, 1}},   // not before the first trade
        {Qt::Key_Up, {1, 1}},
        {Qt::Key_Right, {1, 2}},
        {Qt::Key_Down, {1, 3}},
        {Qt::Key_Up, {1, 2}},
        {Qt::Key_Left, {1, 1}},
    };
    for (const auto &m : moves) {
        press(grid, m.key);
        EXPECT_EQ(at(), m.to) << m.key;
    }
    // Enter before the last trade stays in the grid and does not close the dialog.
    press(grid, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(grid->hasFocus());

    // A digit typed into a cell, then Right: stored, and on to the next trade.
    grid->setCurrentCell(1, 3);
    grid->editItem(grid->item(1, 3));
    QApplication::processEvents();
    // The open editor, not the grid, now receives the keys, so Right has to be sent to it.
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    auto *line = qobject_cast<QLineEdit *>(editor);
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("5"));
    press(editor, Qt::Key_Right);
    EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("5"));
    EXPECT_EQ(at(), std::make_pair(1, 4));
    EXPECT_TRUE(dialog.Edit());

    // The last trade leads to the first code box by Right, Down, Tab or Enter.
    for (const int key : {int(Qt::Key_Right), int(Qt::Key_Down), int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        // The key before has moved the focus to the code box, so both focus and cell are set again
        // for each key.
        grid->setFocus();
        grid->setCurrentCell(1, 28);
        press(grid, key);
        EXPECT_TRUE(dialog.cboShikaku[0]->hasFocus()) << key;
    }
    // Tab elsewhere is the grid's own.
    grid->setFocus();
    grid->setCurrentCell(1, 5);
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(at(), std::make_pair(1, 6));

    // The code boxes: Enter and Down to the next, Up to the one before; Enter neither closes
    // the dialog nor adds an item to the list.
    const int items = dialog.cboShikaku[0]->count();
    dialog.cboShikaku[0]->setFocus();
    dialog.cboShikaku[0]->setEditText(QStringLiteral("3"));
    dialog.cboShikaku[0]->lineEdit()->setModified(true);  // typed
    // Keys go to whatever has the focus, so from here on each step also depends on the move before
    // it.
    press(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialog.cboShikaku[1]->hasFocus());
    EXPECT_EQ(dialog.cboShikaku[0]->currentText(), QStringLiteral("03"));
    // An editable QComboBox by default adds typed text to its list on Return; an unchanged count
    // shows that this did not happen.
    EXPECT_EQ(dialog.cboShikaku[0]->count(), items);
    EXPECT_TRUE(dialog.isVisible());
    press(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(dialog.cboShikaku[2]->hasFocus());
    press(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(dialog.cboShikaku[1]->hasFocus());
    press(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(dialog.cboShikaku[0]->hasFocus());
    press(QApplication::focusWidget(), Qt::Key_Up);
    // Up from the first box leads back to the grid, and the focus arriving there opens the hint
    // again.
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_TRUE(dialog.picSetumei->isVisible());
}
