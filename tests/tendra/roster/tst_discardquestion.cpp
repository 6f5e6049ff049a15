#include <applicationstate.h>
#include <discardprobe.h>
#include <frmMeiboMasterSingle.h>
#include <frmMeiboSennin.h>
#include <frmMeibomaster.h>
#include <frmYakushoku.h>
#include <mdlMaster.h>
#include <msgbox.h>
#include <discardguard.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class RosterDiscard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ApplicationState &state = m_scoped.state();
        state.gtStaff.resize(3);
        for (int i = 0; i < 3; ++i)
            state.gtStaff[i].Names[0] = QStringLiteral("p%1").arg(i);
        state.gtStaff[2].Licences[0] = QStringLiteral("一級建築士");
        ResetStaffOrder(state);
        state.gcolStaffOrder = {2, 0, 1};
        positionTitles().gstrPositionTitles = {QStringLiteral("社長"), QStringLiteral("会長")};
        msgbox::scriptAnswers({});
        m_roster = std::make_unique<frmMeibomaster>();
    }
    void TearDown() override
    {
        m_roster.reset();
        msgbox::resetScript();
    }
    // The single-person editor at the person in position 1 (record 2), shown, the focus in 氏名.
    std::unique_ptr<frmMeiboMasterSingle> shownEditor()
    {
        auto editor = std::make_unique<frmMeiboMasterSingle>(m_roster.get(), 3, 1);
        editor->show();
        QApplication::setActiveWindow(editor.get());
        editor->txtName[0]->setFocus();
        QApplication::processEvents();
        return editor;
    }

    ScopedApplicationState m_scoped;
    std::unique_ptr<frmMeibomaster> m_roster;
};

QTableWidget *gridOf(QDialog &dialog)
{
    return static_cast<frmMeiboMasterSingle &>(dialog).vfaLicence;
}

} // namespace

// Esc and キャンセル of the roster's dialogs, with nothing changed, and with a change answered
// いいえ or はい. (The single-person editor's close box stores, as OK.)
TEST_F(RosterDiscard, AskedOnlyWithChangesAndKeepWorkingKeepsThem)
{
    const ApplicationState &state = m_scoped.state();
    const discardprobe::WindowCase cases[] = {
        {"単票入力, a name typed",
         [this] { return new frmMeiboMasterSingle(m_roster.get(), 3, 1); },
         [](QDialog &d) {
             auto &e = static_cast<frmMeiboMasterSingle &>(d);
             e.txtName[0]->setFocus();
             e.txtName[0]->selectAll();
             discardprobe::type(e.txtName[0], QStringLiteral("山田"));
         },
         [](QDialog &d) { return static_cast<frmMeiboMasterSingle &>(d).txtName[0]->text() == QStringLiteral("山田"); },
         [&state] { return state.gtStaff[2].Names[0] != QStringLiteral("p2"); },
         QStringLiteral("キャンセル"), true, false},
        // A licence entered in its cell and ended with Enter; Esc then comes to the grid itself,
        // as it did when the clerk pressed it to leave the cell.
        {"単票入力, a licence entered",
         [this] { return new frmMeiboMasterSingle(m_roster.get(), 3, 1); },
         [](QDialog &d) {
             QTableWidget *grid = gridOf(d);
             grid->setFocus();
             grid->setCurrentCell(2, 1);
             QTest::keyClick(grid, Qt::Key_F2);
             discardprobe::type(QApplication::focusWidget(), QStringLiteral("測量士"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             QApplication::processEvents();
             grid->setFocus();
         },
         [](QDialog &d) { return gridOf(d)->item(2, 1)->text() == QStringLiteral("測量士"); },
         [&state] { return state.gtStaff[2].Licences[1] != QString(); },
         QStringLiteral("キャンセル"), true, false},
        {"専任技術者, a ground number",
         [] { return new frmMeiboSennin(1, QString(), QString(), QString(), {212}, nullptr); },
         [](QDialog &d) { static_cast<frmMeiboSennin &>(d).sprSin->item(1, 3)->setText(QStringLiteral("5")); },
         [](QDialog &d) { return static_cast<frmMeiboSennin &>(d).sprSin->item(1, 3)->text() == QStringLiteral("5"); },
         [&state] { return state.gtStaff[1].SenninTrades[2] != 0; }},
        {"職名リスト, a title added",
         [] { return new frmYakushoku; },
         [](QDialog &d) {
             auto &y = static_cast<frmYakushoku &>(d);
             y.cmdAdd_Click();
             QApplication::processEvents();
             y.lvwList->setFocus();
         },
         [](QDialog &d) { return static_cast<frmYakushoku &>(d).lvwList->count() == 3; },
         [] { return positionTitles().gstrPositionTitles.size() != 2; }},
    };
    for (const discardprobe::WindowCase &c : cases)
        discardprobe::check(c);
}

// 専任技術者: キャンセル and Esc clear Edit as they close; the close box closes without storing and
// leaves Edit as it was, so that its opener shows the member's entries again; いいえ keeps the
// window and Edit.
TEST_F(RosterDiscard, SenninEditAfterEachWayOut)
{
    using discardprobe::Way;
    const struct
    {
        Way way;
        msgbox::Answer answer;
        bool open, edit;
    } cases[] = {
        {Way::Esc, msgbox::vbNo, true, true},       {Way::Esc, msgbox::vbYes, false, false},
        {Way::Cancel, msgbox::vbNo, true, true},    {Way::Cancel, msgbox::vbYes, false, false},
        {Way::CloseBox, msgbox::vbNo, true, true},  {Way::CloseBox, msgbox::vbYes, false, true},
    };
    widgets::guardDiscards();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(discardprobe::wayName(c.way)) + (c.answer == msgbox::vbYes ? ", はい" : ", いいえ"));
        frmMeiboSennin dialog(1, QString(), QString(), QString(), {212}, nullptr);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        dialog.sprSin->item(1, 3)->setText(QStringLiteral("5"));
        ASSERT_TRUE(dialog.Edit());
        msgbox::scriptAnswers({c.answer});
        discardprobe::leave(dialog, c.way, QStringLiteral("キャンセル"));
        EXPECT_EQ(msgbox::shownMessages().size(), 1);
        EXPECT_EQ(dialog.isVisible(), c.open);
        EXPECT_EQ(dialog.Edit(), c.edit);
        EXPECT_EQ(m_scoped.state().gtStaff[1].SenninTrades[2], 0) << "stored without OK";
    }
}

// The close box of the single-person editor is its OK: what was typed is stored, unasked.
TEST_F(RosterDiscard, SingleEditorCloseBoxStoresUnasked)
{
    auto editor = shownEditor();
    editor->txtName[0]->end(false);
    QTest::keyClicks(editor->txtName[0], QStringLiteral("X"));
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_EQ(m_scoped.state().gtStaff[2].Names[0], QStringLiteral("p2X"));
}

// Esc in a cell's open editor ends that entry alone: the cell keeps what it held, the window
// stays and nothing is asked. The next Esc is the window's: with nothing changed it closes.
TEST_F(RosterDiscard, EscInAnOpenCellEndsOnlyThatEntry)
{
    for (const int column : {1, 2}) {
        SCOPED_TRACE(column);
        auto editor = shownEditor();
        QTableWidget *grid = editor->vfaLicence;
        grid->setFocus();
        grid->setCurrentCell(1, column);
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget *cell = QApplication::focusWidget();
        ASSERT_TRUE(cell && grid->viewport()->isAncestorOf(cell));
        QTest::keyClicks(cell, QStringLiteral("5"));
        QTest::keyClick(cell, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->item(1, column)->text(), column == 1 ? QStringLiteral("一級建築士") : QString());
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
        QTest::keyClick(grid, Qt::Key_Escape);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    }
}

// A text typed and taken back marks the person changed, but nothing shown is changed: Esc
// closes at once.
TEST_F(RosterDiscard, NothingShownChangedAsksNothing)
{
    auto editor = shownEditor();
    editor->txtName[0]->end(false);
    QTest::keyClicks(editor->txtName[0], QStringLiteral("X"));
    QTest::keyClick(editor->txtName[0], Qt::Key_Backspace);
    EXPECT_TRUE(editor->changed());
    QTest::keyClick(editor->txtName[0], Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}
