/*
 * Exercises the frmTeiList dialog against shared application state, without showing it. The
 * fixture seeds three submission targets before each test, the dialog's grid is filled from them
 * when it is built, and the tests edit cells or call its handlers directly. Edits stay in the grid
 * until cmdOK is clicked, which writes the rows back to the state. Message boxes are scripted, so
 * answers must be queued before a handler that asks a question is called.
 */
#include <frmTeiList.h>

#include <applicationstate.h>
#include <msgbox.h>
#include <recordreset.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The literals are read as UTF-8, so this source must stay saved in that encoding or the Japanese
// comparisons break.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

class TeiList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetDocumentData();
        ApplicationState &state = m_scoped.state();
        // Row 0 is checked and row 1 is not, which lets the move test see check marks travel with
        // their rows. The third entry has an empty last field.
        state.gtSubmissionTargets = {{true, u("東北地方整備局"), u("局長")},
                                     {false, u("関東地方整備局"), u("局長")},
                                     {true, u("北陸地方整備局"), QString()}};
        state.gbDataChanged = false;
        msgbox::scriptAnswers({});
    }
    // gtest runs this even after a failed ASSERT, so leftover answers do not reach the next test.
    void TearDown() override { msgbox::resetScript(); }
    // Selects rows first to last inclusive across columns 0 to 2. Old ranges are cleared first so
    // they do not add to the new one, and the range is set last because moving the current cell
    // can itself change the selection.
    void selectRows(frmTeiList &list, int first, int last)
    {
        list.ssList->clearSelection();
        list.ssList->setCurrentCell(first, 1);
        list.ssList->setRangeSelected(QTableWidgetSelectionRange(first, 0, last, 2), true);
    }

    ScopedApplicationState m_scoped;
};

} // namespace

TEST_F(TeiList, OkWritesTheWholeListCancelNothing)
{
    ApplicationState &state = m_scoped.state();
    {
        // The inner scope destroys the rejected dialog, so the one built later starts from the
        // state again and its row 3 edits have to be repeated.
        frmTeiList list;
        // Three stored targets are padded with blank rows up to 30.
        ASSERT_EQ(list.ssList->rowCount(), 30);
        EXPECT_TRUE(list.ssList->isChecked(0, 0));
        EXPECT_EQ(list.ssList->text(1, 1), u("関東地方整備局"));
        list.ssList->item(3, 1)->setText(u("近畿地方整備局"));
        list.ssList->item(3, 0)->setCheckState(Qt::Checked);
        list.ssList->item(3, 2)->setText(u("局長"));
        list.reject();
    }
    EXPECT_EQ(state.glngSubmissionTargetCount(), 3);
    EXPECT_FALSE(state.gbDataChanged);

    frmTeiList list;
    list.ssList->item(3, 1)->setText(u("近畿地方整備局"));
    list.ssList->item(3, 0)->setCheckState(Qt::Checked);
    list.cmdOK->click();
    EXPECT_EQ(list.result(), QDialog::Accepted);
    // The blank rows are written too, so the count goes from 3 to 30 and entry 29 equals a default
    // SubmissionTarget.
    ASSERT_EQ(state.glngSubmissionTargetCount(), 30);
    EXPECT_EQ(state.gtSubmissionTargets[3], (SubmissionTarget{true, u("近畿地方整備局"), QString()}));
    EXPECT_EQ(state.gtSubmissionTargets[2], (SubmissionTarget{true, u("北陸地方整備局"), QString()}));
    EXPECT_EQ(state.gtSubmissionTargets[29], SubmissionTarget{});
    EXPECT_TRUE(state.gbDataChanged);
}

TEST_F(TeiList, MoveUpAndDownExchangeRows)
{
    frmTeiList list;
    EXPECT_FALSE(list.cmdUp->isEnabled());
    list.ssList->setCurrentCell(0, 1);
    list.cmdDown_Click();
    EXPECT_EQ(list.ssList->text(1, 1), u("東北地方整備局"));
    EXPECT_TRUE(list.ssList->isChecked(1, 0));
    EXPECT_EQ(list.ssList->text(0, 1), u("関東地方整備局"));
    EXPECT_FALSE(list.ssList->isChecked(0, 0));
    EXPECT_EQ(list.ssList->currentRow(), 1);
    EXPECT_TRUE(list.cmdUp->isEnabled());
    list.cmdUp_Click();
    EXPECT_EQ(list.ssList->text(0, 1), u("東北地方整備局"));
    EXPECT_EQ(list.ssList->currentRow(), 0);
    EXPECT_FALSE(list.cmdUp->isEnabled());
    list.ssList->setCurrentCell(29, 1);
    // Calling the handler directly bypasses the button's enabled state, so this checks that the
    // handler itself leaves the last row in place.
    list.cmdDown_Click();
    EXPECT_EQ(list.ssList->currentRow(), 29);
    EXPECT_FALSE(list.cmdDown->isEnabled());
    // Moves alone do not mark the data as changed; only OK writes.
    EXPECT_FALSE(m_scoped.state().gbDataChanged);
}

TEST_F(TeiList, RowsAreInsertedAndDeletedWithTheQuestionsUpToThirty)
{
    frmTeiList list;
    // 30 rows are the limit: more cannot be entered, and the user is told.
    selectRows(list, 4, 8);
    list.AddRow();
    EXPECT_EQ(list.ssList->rowCount(), 30);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("提出先は30件までしか入力できません。"));

    // Answers are used in order: the first DeleteRow is cancelled and keeps 30 rows, the second
    // removes rows 1 to 3 and leaves 27. Scripting also restarts the message log, so index 0 below
    // is the first new prompt.
    msgbox::scriptAnswers({msgbox::vbCancel, msgbox::vbOK});
    selectRows(list, 1, 3);
    list.DeleteRow();
    EXPECT_EQ(list.ssList->rowCount(), 30);
    list.DeleteRow();
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("2行目から4行目を削除します。よろしいですか？"));
    EXPECT_EQ(list.ssList->rowCount(), 27);
    EXPECT_EQ(list.ssList->text(0, 1), u("東北地方整備局"));
    EXPECT_TRUE(list.ssList->text(1, 1).isEmpty());

    // Insert before the selected rows; add appends at the end, not after them.
    list.ssList->item(5, 1)->setText(u("六"));
    selectRows(list, 5, 6);
    // Two selected rows insert two blank ones: 27 becomes 29, and the text from row 5 moves to row
    // 7.
    list.InsertRow();
    EXPECT_EQ(list.ssList->rowCount(), 29);
    EXPECT_TRUE(list.ssList->text(5, 1).isEmpty());
    EXPECT_EQ(list.ssList->text(7, 1), u("六"));
    list.ssList->clearSelection();
    list.ssList->setCurrentCell(7, 1);
    list.AddRow();
    EXPECT_EQ(list.ssList->rowCount(), 30);
    EXPECT_EQ(list.ssList->text(7, 1), u("六"));

    msgbox::scriptAnswers({msgbox::vbOK});
    list.ssList->clearSelection();
    list.ssList->setCurrentCell(7, 1);
    list.DeleteRow();
    // Prompts count rows from 1, so grid row 7 is shown as 8.
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("8行目を削除します。よろしいですか？"));
    EXPECT_EQ(list.ssList->rowCount(), 29);

    // Everything selected goes; the last row cannot.
    msgbox::scriptAnswers({msgbox::vbOK});
    list.ssList->clearSelection();
    list.ssList->setRangeSelected(QTableWidgetSelectionRange(0, 0, 28, 2), true);
    list.DeleteRow();
    EXPECT_EQ(list.ssList->rowCount(), 0);
    list.AddRow();
    EXPECT_EQ(list.ssList->rowCount(), 1);
    msgbox::scriptAnswers({});
    list.DeleteRow();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("これ以上削除できません"));

    list.cmdOK->click();
    // OK writes just the rows present, without padding back to 30.
    EXPECT_EQ(m_scoped.state().glngSubmissionTargetCount(), 1);
}

TEST_F(TeiList, ALongerStoredListIsKeptWhole)
{
    ApplicationState &state = m_scoped.state();
    // 35 entries exceed the 30-row limit on purpose: loading and saving must not cut them off,
    // while AddRow still adds nothing.
    state.gtSubmissionTargets = QList<SubmissionTarget>(35);
    state.gtSubmissionTargets[34].Organisation = u("三十五番目");
    frmTeiList list;
    EXPECT_EQ(list.ssList->rowCount(), 35);
    list.ssList->setCurrentCell(0, 1);
    list.AddRow();
    EXPECT_EQ(list.ssList->rowCount(), 35);
    list.cmdOK->click();
    ASSERT_EQ(state.glngSubmissionTargetCount(), 35);
    EXPECT_EQ(state.gtSubmissionTargets[34].Organisation, u("三十五番目"));
}
