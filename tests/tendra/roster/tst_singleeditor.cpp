#include <applicationstate.h>
#include <frmMeiboMasterSingle.h>
#include <frmInputDate.h>
#include <frmMeibomaster.h>
#include <discardguard.h>
#include <entrylimit.h>
#include <fieldhelpers.h>
#include <msgbox.h>

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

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
        // キャンセル and Esc ask before they throw a change away, as at the program's start.
        widgets::guardDiscards();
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
    // A code another row holds is refused at its cell, and the row keeps its code and that
    // code's name.
    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices.append(message); });
    m_editor->vfaShikakuCode->item(1, 1)->setText(QStringLiteral("62"));
    const QString name = m_editor->vfaShikakuCode->item(1, 2)->text();
    ASSERT_FALSE(name.isEmpty());
    m_editor->vfaShikakuCode->item(1, 1)->setText(QStringLiteral("061"));
    EXPECT_EQ(m_editor->vfaShikakuCode->item(1, 1)->text(), QStringLiteral("062"));
    EXPECT_EQ(m_editor->vfaShikakuCode->item(1, 2)->text(), name);
    EXPECT_EQ(notices, QStringList{QStringLiteral("入力した有資格区分コードはすでに登録されています。　")});
    // An empty row stays empty, without a name.
    m_editor->vfaShikakuCode->item(2, 1)->setText(QStringLiteral("61"));
    EXPECT_TRUE(m_editor->vfaShikakuCode->item(2, 1)->text().isEmpty());
    EXPECT_TRUE(m_editor->vfaShikakuCode->item(2, 2)->text().isEmpty());
    EXPECT_EQ(notices.size(), 2);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    widgets::setEntryNoticeReceiver({});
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
    msgbox::scriptAnswers({msgbox::vbYes});  // はい: throw the change away
    m_editor->cmdCancel_Click();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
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

// After a click on 次へ the focus stayed on the button: the next person's typing went nowhere and
// every Enter paged on, up to the append question. After each move button the focus is in the
// person's first field (氏名), as when the window opens; Enter there moves on to the next field.
TEST_F(SingleEditor, EachMoveButtonLeavesTheFocusInTheFirstField)
{
    m_editor->show();
    QApplication::setActiveWindow(m_editor.get());
    QApplication::processEvents();
    msgbox::scriptAnswers({msgbox::vbNo});
    const struct {
        int button;
        int position;  // where the editor is after it
    } moves[] = {{2, 2}, {3, 3}, {1, 2}, {0, 1}, {4, 4}, {2, 4} /* at the end, asked and answered いいえ */};
    for (const auto &move : moves) {
        SCOPED_TRACE(m_editor->cmdMoveNo[move.button]->text().toStdString());
        QTest::mouseClick(m_editor->cmdMoveNo[move.button], Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(m_editor->SelectSyoku(), move.position);
        ASSERT_EQ(QApplication::focusWidget(), m_editor->txtName[0]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), m_editor->txtName[1]);
        EXPECT_EQ(m_editor->SelectSyoku(), move.position) << "Enter paged on";
    }
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
    // What the clerk types after 前へ lands in the name of the person shown.
    QTest::mouseClick(m_editor->cmdMoveNo[1], Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Sato"));
    EXPECT_EQ(m_editor->txtName[0]->text(), QStringLiteral("p1Sato"));

    // A date that is no date keeps the person shown, and the focus for its refusal.
    m_editor->txtMeibo[6]->setFocus();
    type(m_editor->txtMeibo[6], QStringLiteral("H31/2/30"));
    msgbox::scriptAnswers({msgbox::vbOK});
    QTest::mouseClick(m_editor->cmdMoveNo[0], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(m_editor->SelectSyoku(), 3);
    EXPECT_EQ(QApplication::focusWidget(), m_editor->txtMeibo[6]);
}

// Enter into 性別 came to the button the last person's choice was made on (Qt keeps a group's
// focus there), and the next key chose it: a man got 女. Enter comes to the person's own choice,
// or to 男 when there is none, and neither Enter nor the next one chooses anything.
TEST_F(SingleEditor, EnterThroughTheSexChoosesNothing)
{
    ApplicationState &state = m_scoped.state();
    state.gtStaff[2].Sex = QStringLiteral("女");  // position 1
    state.gtStaff[0].Sex = QStringLiteral("男");  // position 2; position 3 has none
    m_editor = std::make_unique<frmMeiboMasterSingle>(m_roster.get(), 3, 1);
    m_editor->show();
    QApplication::setActiveWindow(m_editor.get());
    QApplication::processEvents();
    // The first person's 女, clicked: the group's focus is on 女 from now on.
    QTest::mouseClick(m_editor->optSex[1], Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), m_editor->optSex[1]);
    const struct {
        int position;
        const char *stored;
    } people[] = {{2, "男"}, {3, ""}};
    for (const auto &person : people) {
        SCOPED_TRACE(person.position);
        m_editor->cmdMoveNo_Click(2);
        ASSERT_EQ(m_editor->SelectSyoku(), person.position);
        const bool man = QString::fromUtf8(person.stored) == QStringLiteral("男");
        // From the field before the group (経験年数), as the clerk comes with Enter.
        m_editor->txtMeibo[28]->setFocus();
        QTest::keyClick(m_editor->txtMeibo[28], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), m_editor->optSex[0]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), m_editor->optJokin[0]);
        EXPECT_EQ(m_editor->optSex[0]->isChecked(), man);
        EXPECT_FALSE(m_editor->optSex[1]->isChecked());
        EXPECT_FALSE(m_editor->changed());
    }
    // Keys inside the group still choose.
    m_editor->optSex[0]->setFocus();
    QTest::keyClick(m_editor->optSex[0], Qt::Key_Space);
    m_editor->cmdOK_Click();
    EXPECT_EQ(state.gtStaff[2].Sex, QStringLiteral("女"));
    EXPECT_EQ(state.gtStaff[0].Sex, QStringLiteral("男"));
    EXPECT_EQ(state.gtStaff[1].Sex, QStringLiteral("男"));
}

// The code grid of the next person started at the row where the last person's entry ended, and
// the codes were stored after the empty rows above them. Every person's grids start at their
// first row, and the codes are stored in order without the empty rows between them.
TEST_F(SingleEditor, TheNextPersonsGridsStartAtRowOneAndStoreNoEmptyRow)
{
    m_editor->show();
    QApplication::setActiveWindow(m_editor.get());
    m_editor->vfaShikakuCode->setCurrentCell(6, 1);
    m_editor->vfaGyosyuCode->setCurrentCell(1, 1);
    m_editor->vfaLicence->setCurrentCell(4, 2);
    m_editor->cmdMoveNo_Click(2);
    for (QTableWidget *grid : {m_editor->vfaShikakuCode, m_editor->vfaGyosyuCode, m_editor->vfaLicence}) {
        grid->setFocus();
        EXPECT_EQ(grid->currentRow(), grid == m_editor->vfaLicence ? 1 : 0);
        EXPECT_EQ(grid->currentColumn(), 1);
        EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    }
    // Codes typed with gaps between them (rows 2, 4 and 7; trade row 2).
    m_editor->vfaShikakuCode->setFocus();
    QTest::keyClick(m_editor->vfaShikakuCode, Qt::Key_6);  // the entry of row 1 opens
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(m_editor->vfaShikakuCode->item(0, 1)->text(), QStringLiteral("062"));
    m_editor->vfaShikakuCode->item(0, 1)->setText(QString());
    m_editor->vfaShikakuCode->item(1, 1)->setText(QStringLiteral("61"));
    m_editor->vfaShikakuCode->item(3, 1)->setText(QStringLiteral("62"));
    m_editor->vfaShikakuCode->item(6, 1)->setText(QStringLiteral("999"));  // a code outside the table stays
    m_editor->vfaGyosyuCode->item(1, 1)->setText(QStringLiteral("5"));
    m_editor->cmdMoveNo_Click(1);
    const StaffMember &stored = m_scoped.state().gtStaff[0];
    EXPECT_EQ(stored.QualCodes, (std::array<qint32, 10>{61, 62, 999, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(stored.TradeCodes, (std::array<qint32, 2>{5, 0}));
    // Shown again, the codes stand in the first rows.
    m_editor->cmdMoveNo_Click(2);
    EXPECT_EQ(m_editor->vfaShikakuCode->item(2, 1)->text(), QStringLiteral("999"));
    EXPECT_EQ(m_editor->vfaGyosyuCode->item(0, 1)->text(), QStringLiteral("05"));
}

// At 800 x 600 住所 showed 「央区南三条西５丁目１０番地」 and フリガナ 「キノ」: the end of the
// text, where a line edit puts its cursor. A box shows the text of the person shown from its
// start, whether the window opened with it or a move button brought the person.
TEST_F(SingleEditor, At800x600TheBoxesShowAPersonsTextFromItsStart)
{
    widgets::showBoxTextsFromStart();
    ApplicationState &state = m_scoped.state();
    for (const int i : {2, 0}) {
        state.gtStaff[i].Address = QStringLiteral("北海道札幌市中央区南三条西５丁目１０番地　札幌南三条ビル５階");
        state.gtStaff[i].Names[2] = QStringLiteral("ホッカイドウ");
        state.gtStaff[i].Names[3] = QStringLiteral("サッポロコ");
        state.gtStaff[i].Note = QStringLiteral("札幌本社から小樽営業所へ異動（令和七年四月一日付）");
    }
    m_editor = std::make_unique<frmMeiboMasterSingle>(m_roster.get(), 3, 1);
    m_editor->resize(800, 600 - 40);
    m_editor->show();
    QApplication::setActiveWindow(m_editor.get());
    QApplication::processEvents();
    for (const int move : {-1, 2}) {
        if (move >= 0)
            m_editor->cmdMoveNo_Click(move);
        QApplication::processEvents();
        SCOPED_TRACE(m_editor->SelectSyoku());
        for (const int index : {3, 4, 5, 18}) {
            QLineEdit *box = m_editor->txtMeibo[index];
            ASSERT_FALSE(box->text().isEmpty());
            EXPECT_EQ(box->cursorPosition(), 0) << index;
        }
        ASSERT_LT(m_editor->txtMeibo[5]->width(),
                  m_editor->txtMeibo[5]->fontMetrics().horizontalAdvance(m_editor->txtMeibo[5]->text()))
            << "the address fits: nothing to show from its start";
    }
    // The box the clerk is in keeps the cursor where the clerk's typing put it.
    m_editor->txtMeibo[5]->setFocus();
    m_editor->txtMeibo[5]->end(false);
    QTest::keyClicks(m_editor->txtMeibo[5], QStringLiteral("1"));
    EXPECT_EQ(m_editor->txtMeibo[5]->cursorPosition(), m_editor->txtMeibo[5]->text().size());
}

// Enter taken for the append question's はい left a nameless staff record in the file. A person
// the editor added and that holds nothing when the clerk leaves it (by a move, OK, キャンセル or
// the close box) is taken out again; one that holds what the clerk entered stays. The roster goes on at the person
// the editor showed last, or at the one before the person taken out.
TEST_F(SingleEditor, AnAddedPersonLeftEmptyIsTakenOutAgainAndTheRosterGoesOnAtThePersonShown)
{
    const struct {
        const char *what;
        std::function<void(frmMeiboMasterSingle &)> leave;
        int staff;  // persons in the roster afterwards
        int row;    // the roster's current row afterwards: the person shown last, or the one
                    // before the person taken out
    } cases[] = {
        {"行追加, then 前へ", [](frmMeiboMasterSingle &e) { e.cmdMoveNo_Click(4); e.cmdMoveNo_Click(1); }, 3, 2},
        {"次へ at the end answered はい, then OK",
         [](frmMeiboMasterSingle &e) {
             e.cmdMoveNo_Click(3);
             msgbox::scriptAnswers({msgbox::vbYes});
             e.cmdMoveNo_Click(2);
             e.cmdOK_Click();
         },
         3, 2},
        {"行追加 twice: one new person", [](frmMeiboMasterSingle &e) { e.cmdMoveNo_Click(4); e.cmdMoveNo_Click(4); }, 4, 3},
        {"行追加, then 最後", [](frmMeiboMasterSingle &e) { e.cmdMoveNo_Click(4); e.cmdMoveNo_Click(3); }, 3, 2},
        {"行追加, a name typed and taken out again, then 先頭",
         [](frmMeiboMasterSingle &e) {
             e.cmdMoveNo_Click(4);
             type(e.txtName[0], QStringLiteral("x"));
             type(e.txtName[0], QString());
             e.cmdMoveNo_Click(0);
         },
         3, 0},
        {"行追加, a name typed, then 前へ",
         [](frmMeiboMasterSingle &e) {
             e.cmdMoveNo_Click(4);
             type(e.txtName[0], QStringLiteral("new"));
             e.cmdMoveNo_Click(1);
         },
         4, 2},
        {"行追加, a name typed, then キャンセル",
         [](frmMeiboMasterSingle &e) {
             e.cmdMoveNo_Click(4);
             type(e.txtName[0], QStringLiteral("new"));
             msgbox::scriptAnswers({msgbox::vbYes});  // はい: throw the name away
             e.cmdCancel_Click();
         },
         3, 2},
        {"行追加, then the close box", [](frmMeiboMasterSingle &e) { e.cmdMoveNo_Click(4); e.show(); e.close(); }, 3, 2},
        {"a name typed on the second person, then OK",
         [](frmMeiboMasterSingle &e) {
             e.cmdMoveNo_Click(2);
             type(e.txtName[0], QStringLiteral("changed"));
             e.cmdOK_Click();
         },
         3, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ApplicationState &state = m_scoped.state();
        state.gtStaff.resize(3);
        ResetStaffOrder(state);
        m_roster->DisPlayData();
        frmMeiboMasterSingle editor(m_roster.get(), 3, 1);
        msgbox::scriptAnswers({});
        c.leave(editor);
        EXPECT_EQ(state.gtStaff.size(), c.staff);
        EXPECT_EQ(state.gcolStaffOrder.size(), c.staff);
        EXPECT_EQ(m_roster->grid()->rowCount(), c.staff);
        EXPECT_EQ(editor.MaxSyokus(), c.staff);
        EXPECT_EQ(m_roster->grid()->currentRow(), c.row);
    }
}

// A licence date typed in the editor, then a date refused in the same cell: said at the cell,
// which shows again the date typed before (not the one the person had when the editor opened);
// OK stays once after the refusal, then stores it.
// A date chosen in the date dialog (a double-click on the box or the licence date) is the
// person's as a typed one is: stored by OK, a retirement date ticking 退職.
TEST_F(SingleEditor, DatesChosenInTheDateDialogAreStoredAndARetirementTicksRetired)
{
    m_editor->show();
    QApplication::setActiveWindow(m_editor.get());
    // The era chosen in the list, the era year, month and day typed.
    const auto choose = [](QWidget *at, const QPoint &point, const QString &era, const QString &digits) {
        QTimer::singleShot(0, [era, digits] {
            if (auto *picker = qobject_cast<frmInputDate *>(QApplication::activeModalWidget())) {
                picker->lstNengo->setCurrentIndex(picker->lstNengo->findText(era, Qt::MatchStartsWith));
                for (int box = 0; box < 6; ++box)
                    picker->txtDate[box]->setText(digits.mid(box, 1));
                picker->cmdOK->click();
            }
        });
        QTest::mouseDClick(at, Qt::LeftButton, {}, point);
    };
    QLineEdit *retired = m_editor->txtMeibo[29];
    choose(retired, retired->rect().center(), QStringLiteral("令和"), QStringLiteral("020331"));
    EXPECT_EQ(retired->text(), QStringLiteral("R02/03/31"));
    EXPECT_TRUE(m_editor->chkResign->isChecked());
    QTableWidget *licences = m_editor->vfaLicence;
    choose(licences->viewport(), licences->visualRect(licences->model()->index(1, 2)).center(), QStringLiteral("昭和"),
           QStringLiteral("600601"));
    EXPECT_EQ(licences->item(1, 2)->text(), QStringLiteral("S60/06/01"));
    EXPECT_FALSE(licences->isPersistentEditorOpen(licences->item(1, 2)));
    m_editor->cmdOK_Click();
    const StaffMember &member = m_scoped.state().gtStaff[2];
    EXPECT_EQ(member.Marks[10], QStringLiteral("R02/03/31"));
    EXPECT_EQ(member.Marks[9], QStringLiteral("○"));
    EXPECT_EQ(member.LicenceDates[0], QStringLiteral("S60/06/01"));
}

// The note on the licence dates shows while the licences, or a cell's editor there, have the
// focus.
TEST_F(SingleEditor, TheLicenceNoteShowsWhileTheLicencesHaveTheFocus)
{
    m_editor->show();
    QApplication::setActiveWindow(m_editor.get());
    auto *note = m_editor->findChild<QLabel *>(QStringLiteral("lblLicenceNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QString::fromUtf8("※取得年月日の入力欄をダブルクリックすると、日付の入力画面が表示されます。 "));
    QTableWidget *licences = m_editor->vfaLicence;
    m_editor->txtMeibo[17]->setFocus();
    EXPECT_FALSE(note->isVisible());
    licences->setFocus();
    EXPECT_TRUE(note->isVisible());
    licences->setCurrentCell(1, 2);
    licences->editItem(licences->item(1, 2));
    ASSERT_TRUE(licences->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(note->isVisible());
    m_editor->txtMeibo[19]->setFocus();
    EXPECT_FALSE(note->isVisible());
}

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

namespace {

// The editor with codes and licences to work on, shown and active, the focus in a grid.
class SingleEditorGrids : public SingleEditor
{
protected:
    void SetUp() override
    {
        SingleEditor::SetUp();
        StaffMember &member = m_scoped.state().gtStaff[2];  // the person at position 1
        member.QualCodes[0] = 61;
        member.QualCodes[1] = 62;
        member.TradeCodes[0] = 3;
        member.Licences[0] = QStringLiteral("一級建築士");
        member.LicenceDates[0] = QStringLiteral("H10/04/01");
        member.Licences[1] = QStringLiteral("二級建築士");
        widgets::setEntryNoticeReceiver([this](const QString &message) { m_notices.append(message); });
    }
    void TearDown() override
    {
        widgets::setEntryNoticeReceiver({});
        SingleEditor::TearDown();
    }
    // A new editor, shown, with the active cell of its grid `which` (0 qualifications, 1 trades,
    // 2 licences) at (row, column) and the focus in that grid.
    QTableWidget *focusCell(int which, int row, int column)
    {
        m_editor.reset();
        m_editor = std::make_unique<frmMeiboMasterSingle>(m_roster.get(), 3, 1);
        m_editor->show();
        QApplication::setActiveWindow(m_editor.get());
        QTableWidget *grid = gridOf(which);
        grid->setFocus();
        grid->setCurrentCell(row, column);
        m_notices.clear();
        return grid;
    }
    QTableWidget *gridOf(int which) const
    {
        return which == 0 ? m_editor->vfaShikakuCode : which == 1 ? m_editor->vfaGyosyuCode : m_editor->vfaLicence;
    }
    // The editor of a cell of `grid` that has the focus; null while no cell is being edited.
    static QLineEdit *openEditor(QTableWidget *grid)
    {
        auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        return line && grid->viewport()->isAncestorOf(line) ? line : nullptr;
    }

    QStringList m_notices;
};

} // namespace

// Each key on a cell that is not being edited, grid by grid: what the clerk gets.
TEST_F(SingleEditorGrids, KeysOnTheGrids)
{
    enum class Effect {
        Edit,    // the entry of cell (toRow, toColumn) opens, holding `text`
        Move,    // the active cell is (toRow, toColumn), the focus stays in the grid
        Leave,   // the focus goes back to the field before the grid
        Refuse,  // nothing changes, and the clerk is told that codes are digits
        Clear,   // cell (toRow, toColumn) is emptied
        Cancel,  // the window closes as キャンセル
    };
    struct KeyCase
    {
        const char *name;
        int grid;  // 0 qualifications, 1 trades, 2 licences
        int row, column;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Effect effect;
        int toRow, toColumn;
        const char *text;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const KeyCase cases[] = {
        {"a digit goes into the code", 0, 1, 1, Qt::Key_5, none, Effect::Edit, 1, 1, "5"},
        {"a keypad digit goes into the code", 0, 1, 1, Qt::Key_7, Qt::KeypadModifier, Effect::Edit, 1, 1, "7"},
        {"Space opens the code", 0, 1, 1, Qt::Key_Space, none, Effect::Edit, 1, 1, "062"},
        {"Shift+Space opens the code", 0, 1, 1, Qt::Key_Space, Qt::ShiftModifier, Effect::Edit, 1, 1, "062"},
        {"F2 opens the code", 1, 0, 1, Qt::Key_F2, none, Effect::Edit, 0, 1, "03"},
        {"the keypad minus opens the code", 0, 1, 1, Qt::Key_Minus, Qt::KeypadModifier, Effect::Edit, 1, 1, "062"},
        {"a minus is no code", 0, 1, 1, Qt::Key_Minus, none, Effect::Refuse, 1, 1, ""},
        {"a letter is no code", 0, 1, 1, Qt::Key_A, none, Effect::Refuse, 1, 1, ""},
        {"a capital is no code", 1, 0, 1, Qt::Key_A, Qt::ShiftModifier, Effect::Refuse, 0, 1, ""},
        {"a keypad point is no code", 0, 1, 1, Qt::Key_Period, Qt::KeypadModifier, Effect::Refuse, 1, 1, ""},
        {"Backspace clears the code", 0, 1, 1, Qt::Key_Backspace, none, Effect::Clear, 1, 1, ""},
        {"Delete clears the code", 1, 0, 1, Qt::Key_Delete, none, Effect::Clear, 0, 1, ""},
        {"Up from the first qualification", 0, 0, 1, Qt::Key_Up, none, Effect::Leave, 0, 0, ""},
        {"Up from the first trade", 1, 0, 1, Qt::Key_Up, none, Effect::Leave, 0, 0, ""},
        {"Up below the first row", 0, 2, 1, Qt::Key_Up, none, Effect::Move, 1, 1, ""},
        {"Shift+Up on the first row stays", 0, 0, 1, Qt::Key_Up, Qt::ShiftModifier, Effect::Move, 0, 1, ""},
        {"Right passes over the name", 0, 1, 1, Qt::Key_Right, none, Effect::Move, 1, 1, ""},
        {"Left passes over the row number", 0, 1, 1, Qt::Key_Left, none, Effect::Move, 1, 1, ""},
        {"Esc is キャンセル", 0, 1, 1, Qt::Key_Escape, none, Effect::Cancel, 0, 0, ""},
        {"Space opens a licence", 2, 2, 1, Qt::Key_Space, none, Effect::Edit, 2, 1, "二級建築士"},
        {"F2 opens a date", 2, 1, 2, Qt::Key_F2, none, Effect::Edit, 1, 2, "H10/04/01"},
        {"a letter goes into a licence", 2, 2, 1, Qt::Key_A, none, Effect::Edit, 2, 1, "a"},
        {"a capital goes into a date", 2, 1, 2, Qt::Key_H, Qt::ShiftModifier, Effect::Edit, 1, 2, "H"},
        {"a digit goes into a date", 2, 1, 2, Qt::Key_3, none, Effect::Edit, 1, 2, "3"},
        {"Up from the first licence", 2, 1, 2, Qt::Key_Up, none, Effect::Leave, 0, 0, ""},
        {"Up below the first licence", 2, 2, 2, Qt::Key_Up, none, Effect::Move, 1, 2, ""},
        {"Left passes over the licence number", 2, 1, 1, Qt::Key_Left, none, Effect::Move, 1, 1, ""},
        {"Delete clears a licence", 2, 1, 1, Qt::Key_Delete, none, Effect::Clear, 1, 1, ""},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTableWidget *grid = focusCell(c.grid, c.row, c.column);
        ASSERT_EQ(QApplication::focusWidget(), grid);
        const QString held = grid->item(c.row, c.column)->text();
        // The key's text as the keyboard gives it (QTest's own is lower case with Shift).
        QString typed = QTest::keyToAscii(c.key) ? QString(QLatin1Char(QTest::keyToAscii(c.key))) : QString();
        if (c.modifiers & Qt::ShiftModifier)
            typed = typed.toUpper();
        QTest::sendKeyEvent(QTest::Click, grid, c.key, typed, c.modifiers);
        QLineEdit *editor = openEditor(grid);
        switch (c.effect) {
        case Effect::Edit:
            if (!editor) {
                ADD_FAILURE() << "no entry opened";
                continue;
            }
            EXPECT_EQ(editor->text(), QString::fromUtf8(c.text));
            EXPECT_EQ(grid->currentRow(), c.toRow);
            EXPECT_EQ(grid->currentColumn(), c.toColumn);
            break;
        case Effect::Move:
            EXPECT_EQ(editor, nullptr);
            EXPECT_EQ(QApplication::focusWidget(), grid);
            EXPECT_EQ(grid->currentRow(), c.toRow);
            EXPECT_EQ(grid->currentColumn(), c.toColumn);
            break;
        case Effect::Leave: {
            QWidget *before = c.grid == 0 ? static_cast<QWidget *>(m_editor->chkBunrui[7])
                              : c.grid == 1 ? static_cast<QWidget *>(m_editor->vfaShikakuCode)
                                            : static_cast<QWidget *>(m_editor->txtMeibo[17]);
            EXPECT_EQ(QApplication::focusWidget(), before);
            break;
        }
        case Effect::Refuse:
            EXPECT_EQ(editor, nullptr);
            EXPECT_EQ(grid->item(c.row, c.column)->text(), held);
            EXPECT_EQ(m_notices.size(), 1);
            EXPECT_TRUE(m_notices.join(QString()).contains(QStringLiteral("この欄に入るのは数字です")));
            continue;
        case Effect::Clear:
            EXPECT_EQ(editor, nullptr);
            EXPECT_TRUE(grid->item(c.toRow, c.toColumn)->text().isEmpty());
            EXPECT_TRUE(m_editor->changed());
            break;
        case Effect::Cancel:
            EXPECT_FALSE(m_editor->isVisible());
            EXPECT_EQ(m_editor->result(), int(QDialog::Rejected));
            break;
        }
        EXPECT_TRUE(m_notices.isEmpty()) << m_notices.join(QLatin1Char('\n')).toStdString();
    }
}

// A code's editor takes digits alone (full-width ones as half-width) and no more than a code
// has, and says what it refuses; a longer code that the record held stays whole.
TEST_F(SingleEditorGrids, ACodeEntryTakesDigits)
{
    QTableWidget *grid = focusCell(0, 1, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit *editor = openEditor(grid);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("a"));
    EXPECT_EQ(editor->text(), QStringLiteral("062"));
    ASSERT_EQ(m_notices.size(), 1);
    EXPECT_TRUE(m_notices[0].contains(QStringLiteral("この欄に入るのは数字です"))) << m_notices[0].toStdString();
    QInputMethodEvent conversion;  // with the input method on
    conversion.setCommitString(QStringLiteral("５"));
    QApplication::sendEvent(editor, &conversion);
    EXPECT_EQ(editor->text(), QStringLiteral("5"));
    QTest::keyClicks(editor, QStringLiteral("123"));
    EXPECT_EQ(editor->text(), QStringLiteral("512"));
    EXPECT_EQ(m_notices.size(), 2) << "the fourth digit went unsaid";
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the entry is taken by a queued call
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("512"));

    m_scoped.state().gtStaff[2].TradeCodes[1] = 123;
    grid = focusCell(1, 1, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    editor = openEditor(grid);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("123"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the entry is taken by a queued call
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("123"));
}

// A code pasted takes the rule a typed one does: digits go in (full-width ones as half-width), a
// text that is no code keeps the cell as it was and is said.
TEST_F(SingleEditorGrids, APastedCodeTakesDigitsOnly)
{
    QTableWidget *grid = focusCell(0, 2, 1);
    QApplication::clipboard()->setText(QStringLiteral("１２\r\nab\r\n"));
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("012"));
    const QTableWidgetItem *next = grid->item(3, 1);
    EXPECT_EQ(next ? next->text() : QString(), QString());
    ASSERT_EQ(m_notices.size(), 1);
    EXPECT_TRUE(m_notices[0].contains(QString::fromUtf8("「ab」はその欄に入力できません。その欄に入るのは数字です")))
        << m_notices[0].toStdString();

    m_notices.clear();
    grid->setCurrentCell(0, 1);
    QApplication::clipboard()->setText(QStringLiteral("1234"));
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("061"));
    EXPECT_EQ(m_notices.size(), 1);
}

// The name a code gives and the row numbers take no entry: a click on them makes the row's code
// the active cell, a double-click opens it.
TEST_F(SingleEditorGrids, AClickOnACodeRowGoesToItsCode)
{
    QTableWidget *grid = focusCell(0, 0, 1);
    const auto centre = [grid](int row, int column) {
        return grid->visualRect(grid->model()->index(row, column)).center();
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(4, 2));
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_EQ(openEditor(grid), nullptr);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre(1, 2));
    QLineEdit *editor = openEditor(grid);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("062"));
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_FALSE(grid->item(1, 2)->flags() & Qt::ItemIsEditable);
}
