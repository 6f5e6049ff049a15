#include <applicationstate.h>
#include <frmMeiboMasterSingle.h>
#include <frmMeibomaster.h>
#include <entrylimit.h>
#include <msgbox.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class SingleEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ApplicationState &state = m_scoped.state();
        state.gtStaff.resize(3);
        for (int i = 0; i < 3; ++i)
            state.gtStaff[i].Names[0] = QStringLiteral("p%1").arg(i);
        ResetStaffOrder(state);
        state.gcolStaffOrder = {2, 0, 1};
        msgbox::scriptAnswers({});
        m_roster = std::make_unique<frmMeibomaster>();
        m_editor = std::make_unique<frmMeiboMasterSingle>(m_roster.get(), 3, 1);
        state.gbDataChanged = false;
    }
    void TearDown() override
    {
        m_editor.reset();
        m_roster.reset();
        msgbox::resetScript();
    }
    // Types into a field as the user would (textEdited fires).
    static void type(QLineEdit *field, const QString &text)
    {
        field->setText(text);
        Q_EMIT field->textEdited(text);
    }

    ScopedApplicationState m_scoped;
    std::unique_ptr<frmMeibomaster> m_roster;
    std::unique_ptr<frmMeiboMasterSingle> m_editor;
};

} // namespace

TEST_F(SingleEditor, PagesInDisplayOrderAndStoresOnlyChanges)
{
    EXPECT_EQ(m_editor->txtName[0]->text(), QStringLiteral("p2"));
    m_editor->cmdMoveNo_Click(1);  // 前へ at position 1: nothing
    m_editor->cmdMoveNo_Click(2);
    EXPECT_EQ(m_editor->txtName[0]->text(), QStringLiteral("p0"));
    m_editor->cmdMoveNo_Click(3);
    EXPECT_EQ(m_editor->SelectSyoku(), 3);
    EXPECT_FALSE(m_scoped.state().gbDataChanged);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    type(m_editor->txtMeibo[0], QStringLiteral("42"));
    m_editor->cmdMoveNo_Click(0);
    EXPECT_EQ(m_scoped.state().gtStaff[1].No, QStringLiteral("42"));
    EXPECT_TRUE(m_scoped.state().gbDataChanged);
    EXPECT_EQ(m_roster->grid()->item(2, 0)->text(), QStringLiteral("42"));  // the grid redisplayed
}

TEST_F(SingleEditor, DatesAreTidiedWhenLeft)
{
    type(m_editor->txtMeibo[6], QStringLiteral("320101"));
    m_editor->validateDateField(6);
    EXPECT_EQ(m_editor->txtMeibo[6]->text(), QStringLiteral("S32/01/01"));
    type(m_editor->txtMeibo[9], QStringLiteral("320101"));
    m_editor->validateDateField(9);
    EXPECT_EQ(m_editor->txtMeibo[9]->text(), QStringLiteral("R02/01/01"));  // 平成32年 is 令和2年
    // What is no date stays for correction, with the reason, and holds the person there.
    type(m_editor->txtMeibo[29], QStringLiteral("H20/2/30"));
    m_editor->validateDateField(29);
    QApplication::processEvents();
    EXPECT_EQ(m_editor->txtMeibo[29]->text(), QStringLiteral("H20/2/30"));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt,
              QString::fromUtf8("「H20/2/30」は日付として正しくありません。\r\n平成20年2月は29日までです。"));
    EXPECT_FALSE(m_editor->chkResign->isChecked());
    m_editor->cmdMoveNo_Click(2);
    QApplication::processEvents();
    EXPECT_EQ(m_editor->SelectSyoku(), 1) << "left the person with a date that is no date";
    EXPECT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_TRUE(m_scoped.state().gtStaff[2].BirthDate.isEmpty()) << "stored before the dates were put right";
    type(m_editor->txtMeibo[29], QStringLiteral("H200331"));
    m_editor->validateDateField(29);
    EXPECT_TRUE(m_editor->chkResign->isChecked());
    m_editor->cmdOK_Click();
    const StaffMember &member = m_scoped.state().gtStaff[2];
    EXPECT_EQ(member.BirthDate, QStringLiteral("S32/01/01"));
    EXPECT_EQ(member.Marks[10], QStringLiteral("H20/03/31"));
    EXPECT_EQ(member.Marks[9], QStringLiteral("○"));
}

TEST_F(SingleEditor, CodeGridsRefuseDuplicatesAndKeepUnknownCodes)
{
    EXPECT_EQ(m_editor->vfaShikakuCode->item(0, 2)->text(), QStringLiteral("(資格名が表示されます)"));
    EXPECT_EQ(m_editor->vfaGyosyuCode->item(0, 2)->text(), QStringLiteral("(業種名が表示されます)"));
    m_editor->vfaShikakuCode->item(0, 1)->setText(QStringLiteral("61"));
    EXPECT_EQ(m_editor->vfaShikakuCode->item(0, 1)->text(), QStringLiteral("061"));
    EXPECT_EQ(m_editor->vfaShikakuCode->item(0, 2)->text(), QStringLiteral("地すべり防止工事"));
    // A code another row holds is refused, and the row keeps its code and that code's name.
    m_editor->vfaShikakuCode->item(1, 1)->setText(QStringLiteral("62"));
    const QString name = m_editor->vfaShikakuCode->item(1, 2)->text();
    ASSERT_FALSE(name.isEmpty());
    m_editor->vfaShikakuCode->item(1, 1)->setText(QStringLiteral("061"));
    EXPECT_EQ(m_editor->vfaShikakuCode->item(1, 1)->text(), QStringLiteral("062"));
    EXPECT_EQ(m_editor->vfaShikakuCode->item(1, 2)->text(), name);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages().first().title, QStringLiteral("有資格区分コードの選択"));
    // An empty row stays empty, without a name.
    m_editor->vfaShikakuCode->item(2, 1)->setText(QStringLiteral("61"));
    EXPECT_TRUE(m_editor->vfaShikakuCode->item(2, 1)->text().isEmpty());
    EXPECT_TRUE(m_editor->vfaShikakuCode->item(2, 2)->text().isEmpty());
    EXPECT_EQ(msgbox::shownMessages().size(), 2);
    m_editor->vfaGyosyuCode->item(0, 1)->setText(QStringLiteral("123"));
    EXPECT_EQ(m_editor->vfaGyosyuCode->item(0, 1)->text(), QStringLiteral("123"));
    EXPECT_TRUE(m_editor->vfaGyosyuCode->item(0, 2)->text().isEmpty());
    m_editor->cmdOK_Click();
    EXPECT_EQ(m_scoped.state().gtStaff[2].QualCodes[0], 61);
    EXPECT_EQ(m_scoped.state().gtStaff[2].TradeCodes[0], 123);
}

TEST_F(SingleEditor, CancelDiscardsOnlyTheMemberShown)
{
    type(m_editor->txtName[0], QStringLiteral("kept"));
    m_editor->cmdMoveNo_Click(2);
    type(m_editor->txtName[0], QStringLiteral("dropped"));
    m_editor->cmdCancel_Click();
    EXPECT_EQ(m_scoped.state().gtStaff[2].Names[0], QStringLiteral("kept"));
    EXPECT_EQ(m_scoped.state().gtStaff[0].Names[0], QStringLiteral("p0"));
}

TEST_F(SingleEditor, NextAtLastAsksAndAddsARow)
{
    m_editor->cmdMoveNo_Click(3);
    msgbox::scriptAnswers({msgbox::vbNo});
    m_editor->cmdMoveNo_Click(2);
    EXPECT_EQ(m_scoped.state().gtStaff.size(), 3);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages().first().prompt, QStringLiteral("職員一覧の最終行に職員を追加します。よろしいですか？　"));
    msgbox::scriptAnswers({msgbox::vbYes});
    m_editor->cmdMoveNo_Click(2);
    EXPECT_EQ(m_scoped.state().gtStaff.size(), 4);
    EXPECT_EQ(m_editor->MaxSyokus(), 4);
    EXPECT_EQ(m_editor->SelectSyoku(), 4);
    EXPECT_TRUE(m_editor->txtName[0]->text().isEmpty());
}

TEST_F(SingleEditor, AddRowAtFullRosterStays)
{
    m_scoped.state().gtStaff.resize(10000);
    ResetStaffOrder(m_scoped.state());
    m_roster->DisPlayData();
    frmMeiboMasterSingle editor(m_roster.get(), 10000, 5);
    editor.cmdMoveNo_Click(4);
    EXPECT_EQ(m_scoped.state().gtStaff.size(), 10000);
    EXPECT_EQ(editor.SelectSyoku(), 5);
    EXPECT_EQ(msgbox::shownMessages().last().prompt, QStringLiteral("これ以上追加できません"));
}

// A licence date typed in the editor, then a date refused in the same cell: said at the cell,
// which shows again the date typed before (not the one the person had when the editor opened);
// OK stays once after the refusal, then stores it.
TEST_F(SingleEditor, ARefusedLicenceDateIsSaidAndTheCellKeepsTheDateTypedBefore)
{
    m_scoped.state().gtStaff[2].LicenceDates[0] = QStringLiteral("H20/04/01");
    m_editor->cmdMoveNo_Click(2);
    m_editor->cmdMoveNo_Click(1);  // back to the person, shown with the licence date
    m_editor->show();
    QApplication::setActiveWindow(m_editor.get());
    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices.append(message); });
    QTableWidgetItem *date = m_editor->vfaLicence->item(1, 2);
    ASSERT_EQ(date->text(), QStringLiteral("H20/04/01"));
    date->setText(QStringLiteral("H21/5/6"));
    EXPECT_EQ(date->text(), QStringLiteral("H21/05/06"));
    date->setText(QStringLiteral("R5/2/30"));
    EXPECT_EQ(date->text(), QStringLiteral("H21/05/06"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QString::fromUtf8("「R5/2/30」は日付として正しくありません。")));
    QApplication::processEvents();
    // OK right after it stays once, so that the refused date is not taken for stored.
    m_editor->cmdOK_Click();
    EXPECT_EQ(m_editor->result(), 0);
    EXPECT_EQ(m_scoped.state().gtStaff[2].LicenceDates[0], QStringLiteral("H20/04/01"));
    m_editor->cmdOK_Click();
    EXPECT_EQ(m_editor->result(), int(QDialog::Accepted));
    EXPECT_EQ(m_scoped.state().gtStaff[2].LicenceDates[0], QStringLiteral("H21/05/06"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    widgets::setEntryNoticeReceiver({});
}
