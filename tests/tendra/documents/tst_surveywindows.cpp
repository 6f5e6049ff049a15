/*
 * Each test builds a survey window over freshly reset records, edits its cells, boxes or buttons,
 * and compares what the window shows with what reached the application state. The windows read
 * their records while being constructed, so stored values that a test wants shown are set before
 * the window is created. The fixture replaces the shell's callbacks with recorders, so a move to
 * another document is seen as a number and opens nothing. Message boxes are scripted, and their
 * texts are checked from the list of shown messages. The later tests show the window active and
 * send key, input method and clipboard input, because that route runs through the cell editor and
 * the focus.
 */
#include <frm3_5Taisyoku.h>
#include <frmGyotaiCompany.h>
#include <frmKeikasoti.h>
#include <frmKibou.h>
#include <frmNaiyouCode.h>
#include <frmSikakuSyokuin.h>
#include <surveyrules.h>

#include <applicationstate.h>
#include <msgbox.h>
#include <recordreset.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QFontMetrics>
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

class SurveyWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetDocumentData();
        // An empty script also empties the list of shown messages, which is why the tests call it
        // again before each new count.
        msgbox::scriptAnswers({});
        documentShell() = DocumentShell();
        documentShell().setStatusText = [this](const QString &text) { m_help = text; };
        // Only the requested number is kept, and true reports success, so leaving the last cell of
        // a grid can be checked without a second window.
        documentShell().showDocument = [this](int document) {
            m_shown = document;
            return true;
        };
    }
    void TearDown() override
    {
        msgbox::resetScript();
        // The callbacks capture this fixture, so they are dropped before it is destroyed.
        documentShell() = DocumentShell();
    }
    static void type(QLineEdit *line, const QString &text)
    {
        line->setText(text);
        // Typed: the clerk's change marks the box, as keys do.
        line->setModified(true);
        // setText alone does not emit this signal, and the tests rely on it for the box to tidy
        // its text and store it.
        Q_EMIT line->editingFinished();
    }
    // Delivers the press straight to the widget, without text and without a release. That is
    // enough for navigation keys; keyTo further down is the variant for typing characters.
    static void key(QWidget *widget, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(widget, &press);
    }

    // Built before SetUp runs, so the reset there works on this scoped state.
    ScopedApplicationState m_scoped;
    QString m_help;
    // -1 means that no document was asked for, since 0 could be a document number.
    int m_shown = -1;
};

} // namespace

TEST(SurveyRules, NumberFields)
{
    // The text is read as a number before it is padded: " 050 " is 50 and already fills two
    // places, and 1e2 becomes 100. Padding also rounds to a whole number, so 12.5 gives 13, while
    // the shortest form keeps 12.5. Text that is no number, or empty, gives an empty string and
    // not zeros.
    const struct { const char *text; int width; const char *padded; const char *shortest; } cases[] = {
        {"5", 2, "05", "5"},          {"12345", 6, "012345", "12345"}, {" 050 ", 2, "50", "50"},
        {"1e2", 3, "100", "100"},     {"abc", 2, "", ""},              {"", 6, "", ""},
        {"12.5", 2, "13", "12.5"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(survey::paddedNumber(u(c.text), c.width), u(c.padded)) << c.text;
        EXPECT_EQ(survey::shortestNumber(u(c.text)), u(c.shortest)) << c.text;
    }
}

TEST_F(SurveyWindow, DesiredWorkCodesAreStoredAndWarnedAbout)
{
    frmKibou window;
    ApplicationState &state = m_scoped.state();
    EXPECT_EQ(window.windowTitle(), u("データ入力 - 様式３-３ 業態調書－希望工事内容"));
    // "J" under 一般土木 (row 3 東北, column 2): stored, with the work type's warning.
    window.ssKibou->item(3, 2)->setText(QStringLiteral("J"));
    // Rows 3 to 12 map to records 0 to 9, and column 2 is the second code of the first work type.
    // The letter is stored although it is outside A to H: the warning does not undo it.
    EXPECT_EQ(state.gtDesiredWorks[0].Codes1[1], QStringLiteral("J"));
    EXPECT_TRUE(state.gbDataChanged);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("規定以外のコードが入力されました。   \r\n\r\n土木一式：コードA～H"));
    EXPECT_EQ(msgbox::shownMessages()[0].title, u("コード"));

    // "A" twice under 電気設備 in one row warns once about the repetition; other rows and
    // work types may hold the same letter.
    msgbox::scriptAnswers({});
    // Columns 9 and 11 belong to different work types and row 6 is a different row, so these three
    // letters raise nothing. Column 10 shares its work type with one of the two neighbours and
    // completes the repetition.
    window.ssKibou->item(5, 9)->setText(QStringLiteral("A"));
    window.ssKibou->item(5, 11)->setText(QStringLiteral("A"));
    window.ssKibou->item(6, 9)->setText(QStringLiteral("A"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    window.ssKibou->item(5, 10)->setText(QStringLiteral("A"));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("同一工種内でコードが重複しています。　"));
    EXPECT_EQ(msgbox::shownMessages()[0].title, u("コードの重複"));
    EXPECT_EQ(state.gtDesiredWorks[2].Codes2[1], QStringLiteral("A"));
    EXPECT_EQ(state.gtDesiredWorks[2].Codes3[0], QStringLiteral("A"));

    // The last code of the row: 受変電設備 C is allowed, D is not.
    msgbox::scriptAnswers({});
    window.ssKibou->item(12, 40)->setText(QStringLiteral("C"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_EQ(state.gtDesiredWorks[9].Codes10[2], QStringLiteral("C"));
    window.ssKibou->item(12, 40)->setText(QStringLiteral("D"));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(msgbox::shownMessages()[0].prompt.endsWith(u("受変電設備：コードA～C")));
}

TEST_F(SurveyWindow, DesiredWorkRatiosAndMoves)
{
    ApplicationState &state = m_scoped.state();
    // Set before the window exists, because its constructor fills the grid and the ratio boxes
    // from the records.
    state.gtDesiredWorks[1].Codes6[0] = QStringLiteral("B");
    state.gtApplicationForm.Ratios[1] = QStringLiteral("30");
    frmKibou window;
    EXPECT_EQ(window.ssKibou->text(4, 19), QStringLiteral("B"));
    EXPECT_EQ(window.txtHiritu[1]->text(), QStringLiteral("30"));
    // Ratios are shortened and not padded, so 050 becomes 50, and text that is no number empties
    // both the box and the record.
    const struct { const char *typed, *stored; } ratios[] = {{"050", "50"}, {" 5 ", "5"}, {"1e2", "100"}, {"abc", ""}};
    for (const auto &c : ratios) {
        type(window.txtHiritu[0], u(c.typed));
        EXPECT_EQ(window.txtHiritu[0]->text(), u(c.stored)) << c.typed;
        EXPECT_EQ(state.gtApplicationForm.Ratios[0], u(c.stored)) << c.typed;
    }

    // The heading rows never become the active cell.
    EXPECT_FALSE(window.ssKibou->moveToCell(2, 5));
    // Right in column 40 goes on to the next row; in row 12 it stays.
    window.ssKibou->setCurrentCell(5, 40);
    window.ssKibou->setFocus();
    key(window.ssKibou, Qt::Key_Right);
    EXPECT_EQ(window.ssKibou->currentRow(), 6);
    EXPECT_EQ(window.ssKibou->currentColumn(), 1);
    // mlngRow and mlngCol follow the active cell. They are also the position the code picker
    // writes to, which is why the picker test can set them directly.
    EXPECT_EQ(window.mlngRow, 6);
    window.ssKibou->setCurrentCell(12, 40);
    key(window.ssKibou, Qt::Key_Right);
    EXPECT_EQ(window.ssKibou->currentRow(), 12);
    // Right stops in the last cell, but Enter there leaves the grid and asks for document 5.
    key(window.ssKibou, Qt::Key_Return);
    EXPECT_EQ(m_shown, 5);
}

TEST_F(SurveyWindow, CodePickerWritesIntoTheDesiredWorkGridAndMovesOn)
{
    frmKibou window;
    window.showCodePicker();
    frmNaiyouCode *picker = window.codePicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->faCode->rowCount(), 13);
    EXPECT_EQ(picker->faCode->item(2, 2)->text(), u("道路"));
    window.ssKibou->moveToCell(4, 3);
    // The picked row decides the letter: row 2 writes B here, and row 3 writes C further down. The
    // target is grid cell (4, 3), so the letter lands in record 1, third code, and the position
    // then moves to column 4.
    picker->clickCell(2, 2);  // 一般土木 B 道路
    EXPECT_EQ(window.ssKibou->text(4, 3), QStringLiteral("B"));
    EXPECT_EQ(m_scoped.state().gtDesiredWorks[1].Codes1[2], QStringLiteral("B"));
    EXPECT_EQ(window.mlngCol, 4);
    EXPECT_EQ(window.ssKibou->currentColumn(), 4);

    // Page 2 starts with 法面処理; its code is checked like a typed one.
    picker->tabCode->setCurrentIndex(1);
    // Both tabs share the one table, which is refilled on each change: 15 rows for the second page
    // and 13 again for the first.
    EXPECT_EQ(picker->faCode->rowCount(), 15);
    EXPECT_EQ(picker->faCode->item(1, 0)->text(), u("法面処理"));
    picker->tabCode->setCurrentIndex(0);
    EXPECT_EQ(picker->faCode->rowCount(), 13);

    // In the last cell the code is written and the position stays.
    window.mlngCol = 40;
    window.mlngRow = 12;
    picker->clickCell(3, 1);
    EXPECT_EQ(m_scoped.state().gtDesiredWorks[9].Codes10[2], QStringLiteral("C"));
    EXPECT_EQ(window.mlngCol, 40);
    EXPECT_EQ(window.mlngRow, 12);
    // The heading row and the work-type column write nothing.
    window.mlngCol = 5;
    window.mlngRow = 3;
    picker->clickCell(0, 1);
    picker->clickCell(4, 0);
    EXPECT_TRUE(window.ssKibou->text(3, 5).isEmpty());
}

TEST_F(SurveyWindow, StaffCountsGoToTheirRecordsWithSubtotalsAndTotal)
{
    ApplicationState &state = m_scoped.state();
    QualifiedStaffCounts &counts = state.gtQualifiedStaffCounts;
    // Deliberately at odds with the counts, which are still zero: the window must not recalculate
    // while loading. The first edit of a group replaces the stale figure.
    counts.SubtotalsB[0] = 99;  // stored totals are shown as stored
    counts.TotalsH[0] = 42;
    frmSikakuSyokuin window;
    widgets::SpreadGrid *g = window.ssSikaku;
    EXPECT_EQ(g->text(2, 5), QStringLiteral("99"));
    EXPECT_EQ(g->text(47, 4), QStringLiteral("42"));
    EXPECT_EQ(g->text(29, 2), QStringLiteral("52"));
    EXPECT_EQ(g->text(46, 2), QStringLiteral("62"));

    g->item(29, 4)->setText(QStringLiteral("3"));
    EXPECT_EQ(counts.GroupI[12].Count, 3.0f);
    g->item(30, 4)->setText(QStringLiteral("4"));
    EXPECT_EQ(counts.GroupD[0].Count, 4.0f);
    // Rows 29 and 30 are stored in different groups, GroupI[12] and GroupD[0], yet both feed the
    // figure on row 42: 3 + 4 = 7.
    EXPECT_EQ(g->text(42, 5), QStringLiteral("7"));
    EXPECT_EQ(counts.TotalD, 7.0f);
    g->item(1, 4)->setText(QStringLiteral("5"));
    // The subtotal stands one row below the count just typed and replaces the stored 99.
    EXPECT_EQ(g->text(2, 5), QStringLiteral("5"));
    EXPECT_EQ(counts.SubtotalsB[0], 5.0f);
    g->item(13, 4)->setText(QStringLiteral("2"));  // an odd row of a pair
    EXPECT_EQ(g->text(14, 5), QStringLiteral("2"));
    EXPECT_EQ(counts.SubtotalsB[4], 2.0f);
    // A reset marks the management engineers, the comprehensive and other engineers and the
    // architects: all four counts are in the total.
    EXPECT_EQ(g->text(47, 4), QStringLiteral("14"));
    // 3 + 4 + 5 + 2 = 14, which replaces the stored 42.
    EXPECT_EQ(counts.TotalsH[0], 14.0f);
    // Only ticked rows count towards the total: without the 4 of row 30 it falls from 14 to 10,
    // and clearing the 5 of row 1 then leaves 5.
    g->item(30, 6)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(counts.GroupD[0].Checked);
    EXPECT_EQ(counts.TotalsH[0], 10.0f);
    g->item(1, 4)->setText(QString());  // cleared: 0
    EXPECT_EQ(counts.GroupB[0].Count, 0.0f);
    EXPECT_EQ(counts.TotalsH[0], 5.0f);
    // The three rows below the total are typed in, not summed, and each goes to a different field.
    // The last one is even kept outside the staff counts, as an integer.
    g->item(48, 4)->setText(QStringLiteral("8"));
    g->item(49, 4)->setText(QStringLiteral("6"));
    g->item(50, 4)->setText(QStringLiteral("2"));
    EXPECT_EQ(counts.TotalsH[1], 8.0f);
    EXPECT_EQ(counts.Holders, 6.0f);
    EXPECT_EQ(state.gtApplicationExtra.Numbers[1], 2);
    EXPECT_TRUE(state.gbDataChanged);
}

TEST_F(SurveyWindow, StaffCountKeysWalkCountAndBox)
{
    frmSikakuSyokuin window;
    widgets::SpreadGrid *g = window.ssSikaku;
    g->setFocus();
    g->setCurrentCell(5, 4);
    // Each row has two stops, the count in column 4 and the box in column 6; the subtotal column
    // between them is passed over. Tab from the box goes on to the next row's count, and Left from
    // a count goes back to the previous row's box.
    key(g, Qt::Key_Tab);
    EXPECT_EQ(g->currentColumn(), 6);
    key(g, Qt::Key_Tab);
    EXPECT_EQ(g->currentRow(), 6);
    EXPECT_EQ(g->currentColumn(), 4);
    key(g, Qt::Key_Left);
    EXPECT_EQ(g->currentRow(), 5);
    EXPECT_EQ(g->currentColumn(), 6);
    g->setCurrentCell(46, 6);
    key(g, Qt::Key_Return);  // row 47 has no box
    EXPECT_EQ(g->currentRow(), 46);
    EXPECT_FALSE(g->moveToCell(10, 5));
    // Enter in the last count leaves the window for document 4.
    g->setCurrentCell(50, 4);
    key(g, Qt::Key_Return);
    EXPECT_EQ(m_shown, 4);
}

TEST_F(SurveyWindow, ParentCompanyBoxesAndGridsStoreTheirForm)
{
    ApplicationState &state = m_scoped.state();
    // Stored without its leading zero, to show that the officers' licence code is padded to 03
    // when the grid is filled.
    state.gtParentSubsidiary.Officers3[0] = QStringLiteral("3");
    frmGyotaiCompany window;
    EXPECT_EQ(window.property("Tag").toString(), QStringLiteral("OYAKO"));
    EXPECT_EQ(window.sprKennin->text(2, 4), QStringLiteral("03"));
    ParentSubsidiaryReport &r = state.gtParentSubsidiary;
    // Licence codes are padded to two digits and licence numbers to six, so 7 in box 8 becomes
    // 000007. Names only lose the blanks at their ends.
    const struct { int box; const char *typed, *stored; } boxes[] = {
        {0, "5", "05"}, {1, "12345", "012345"}, {2, "03", "03"}, {8, "7", "000007"},
        {5, " （株）親 ", "（株）親"}, {13, "東京都", "東京都"}};
    for (const auto &c : boxes) {
        type(window.txtInp[std::size_t(c.box)], u(c.typed));
        EXPECT_EQ(window.txtInp[std::size_t(c.box)]->text(), u(c.stored)) << c.box;
    }
    EXPECT_EQ(r.LicenceA[0], QStringLiteral("05"));
    EXPECT_EQ(r.LicenceB[0], QStringLiteral("012345"));
    EXPECT_EQ(r.Phone[0].Area, QStringLiteral("03"));
    EXPECT_EQ(r.LicenceB[1], QStringLiteral("000007"));
    EXPECT_EQ(r.Name[0], u("（株）親"));
    EXPECT_EQ(r.Address[1], u("東京都"));
    EXPECT_TRUE(state.gbDataChanged);
    // Letters cannot be typed into the licence and telephone boxes.
    window.txtInp[3]->setFocus();
    // The validator is asked directly because setText, which the type helper uses, puts text into
    // a line edit without consulting it.
    ASSERT_NE(window.txtInp[3]->validator(), nullptr);
    QString letter = QStringLiteral("a");
    int position = 0;
    EXPECT_EQ(window.txtInp[3]->validator()->validate(letter, position), QValidator::Invalid);

    window.chkKousei[0]->click();
    EXPECT_EQ(r.Marks[0], 1);
    window.chkKousei[0]->click();
    EXPECT_EQ(r.Marks[0], 0);
    // 有 is kept without marking the data as changed.
    state.gbDataChanged = false;
    // The choice is written to the survey flags at once, but it does not count as an edit of the
    // document.
    window.optUmu[1]->click();
    EXPECT_EQ(state.glngSurveyApplicable[0], 1);
    EXPECT_FALSE(state.gbDataChanged);

    // Subsidiary code "7" becomes "07"; "AB" is stored, then emptied when the cell is left.
    window.sprKogaisya->item(2, 2)->setText(QStringLiteral("7"));
    EXPECT_EQ(window.sprKogaisya->text(2, 2), QStringLiteral("07"));
    EXPECT_EQ(r.SubNames[0], QStringLiteral("07"));
    // The cell has to be the current one first, since the check that empties it runs when the
    // position moves away from it.
    window.sprKogaisya->setCurrentCell(3, 2);
    window.sprKogaisya->item(3, 2)->setText(QStringLiteral("AB"));
    EXPECT_EQ(r.SubNames[1], QStringLiteral("AB"));
    window.sprKogaisya->moveToCell(3, 5);
    EXPECT_TRUE(window.sprKogaisya->text(3, 2).isEmpty());
    EXPECT_TRUE(r.SubNames[1].isEmpty());
    // Grid row 21 is entry 19: the subsidiary rows begin at 2. The officers' grid is offset in the
    // same way, so its row 11 is entry 9.
    window.sprKogaisya->item(21, 5)->setText(u("子会社"));
    EXPECT_EQ(r.SubCol3[19], u("子会社"));
    // An officer's licence code "AB" is stored as typed.
    window.sprKennin->item(2, 4)->setText(QStringLiteral("AB"));
    EXPECT_EQ(r.Officers3[0], QStringLiteral("AB"));
    window.sprKennin->item(11, 8)->setText(u("取締役"));
    EXPECT_EQ(r.Officers6[9], u("取締役"));

    // Up in the first subsidiary cell returns to 親会社２'s address; Enter in the grids' last
    // cells goes to the officers, then to the next document.
    window.show();
    // focusWidget is null while no window of the application is active, so the window is shown and
    // activated before keys that move the focus to another widget.
    window.activateWindow();
    QApplication::processEvents();
    window.sprKogaisya->setCurrentCell(2, 2);
    window.sprKogaisya->setFocus();
    key(window.sprKogaisya, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), window.txtInp[13]);
    window.sprKogaisya->setCurrentCell(21, 5);
    window.sprKogaisya->setFocus();
    key(window.sprKogaisya, Qt::Key_Return);
    EXPECT_EQ(window.sprKennin->currentRow(), 2);
    EXPECT_EQ(window.sprKennin->currentColumn(), 2);
    window.sprKennin->setCurrentCell(11, 8);
    key(window.sprKennin, Qt::Key_Return);
    EXPECT_EQ(m_shown, 3);
}

TEST_F(SurveyWindow, RetireesChoiceAndSpecialInputButton)
{
    ApplicationState &state = m_scoped.state();
    state.glngSurveyApplicable[1] = 1;
    int opened = 0;
    documentShell().showSpreadSheet = [&] { ++opened; };
    frm3_5Taisyoku window;
    EXPECT_TRUE(window.optUmu[1]->isChecked());
    state.gbDataChanged = false;
    // The click stores the choice but, as with the parent company window, leaves the change flag
    // alone.
    window.optUmu[0]->click();
    EXPECT_EQ(state.glngSurveyApplicable[1], 0);
    EXPECT_FALSE(state.gbDataChanged);
    window.cmdSprad->click();
    EXPECT_EQ(opened, 1);
    // A stored value other than 0 or 1 selects 無 and stays until chosen.
    state.glngSurveyApplicable[1] = 7;
    frm3_5Taisyoku other;
    EXPECT_TRUE(other.optUmu[0]->isChecked());
    // Building the window must not write the fallback selection back, otherwise merely opening it
    // would alter the record.
    EXPECT_EQ(state.glngSurveyApplicable[1], 7);
}

TEST_F(SurveyWindow, TransitionalMeasuresToggleOncePerClick)
{
    ApplicationState &state = m_scoped.state();
    // A stored -1 shows as ticked too, although a click stores 1.
    state.gtTransitionalMeasures.Checks1[0] = -1;
    frmKeikasoti window;
    EXPECT_FALSE(window.toolButton(QStringLiteral("nextfrm"))->isEnabled());
    QTableWidget *grid = window.vfaKibouSyubetu;
    EXPECT_EQ(grid->item(2, 1)->checkState(), Qt::Checked);
    EXPECT_EQ(grid->item(0, 5)->text(), u("建築"));
    EXPECT_EQ(grid->item(6, 0)->text(), u("近畿"));

    // Every work type shows whole in its heading, the long ones over two lines.
    grid->show();
    for (int column = 1; column <= 9; ++column) {
        const QTableWidgetItem *heading = grid->item(0, column);
        const QRect rect = grid->visualItemRect(heading);
        // The height of 1000 only leaves room to wrap, so the result is the space the heading
        // needs at its column's width. A word too long to wrap shows up as excess width, and too
        // many lines as excess height.
        const QRect needed = QFontMetrics(heading->font())
                                 .boundingRect(QRect(0, 0, rect.width() - 6, 1000), Qt::AlignCenter | Qt::TextWordWrap,
                                               heading->text());
        EXPECT_GE(rect.height(), needed.height()) << heading->text().toStdString();
        EXPECT_LE(needed.width(), rect.width()) << heading->text().toStdString();
    }

    // A real mouse click on 近畿 × 建築: toggled once, stored 1; again: 0.
    grid->show();
    const QRect cell = grid->visualItemRect(grid->item(6, 5));
    for (const int expected : {1, 0}) {
        // Real events pass through the table's own checkbox handling as well as the window's click
        // handling. If both toggled, the first click would end at 0 instead of 1. Column 5 selects
        // Checks5, and row 6 is its entry 4.
        QMouseEvent press(QEvent::MouseButtonPress, cell.center(), grid->viewport()->mapToGlobal(cell.center()),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, cell.center(), grid->viewport()->mapToGlobal(cell.center()),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &press);
        QApplication::sendEvent(grid->viewport(), &release);
        EXPECT_EQ(state.gtTransitionalMeasures.Checks5[4], expected);
        EXPECT_EQ(grid->item(6, 5)->checkState(), expected ? Qt::Checked : Qt::Unchecked);
    }
    EXPECT_TRUE(state.gbDataChanged);
    // A heading cell changes nothing.
    state.gbDataChanged = false;
    window.clickCell(0, 3);
    EXPECT_FALSE(state.gbDataChanged);

    // Unlike the 有 and 無 choices of the other windows, this one does count as a change to the
    // data.
    window.optKibou[1]->click();
    EXPECT_EQ(state.gtTransitionalMeasures.Wanted, 1);
    EXPECT_TRUE(state.gbDataChanged);
    EXPECT_TRUE(grid->isEnabled());
}

namespace {

// Shows a window as a clerk has it: active, so that keys and conversions reach the focus.
void showActive(QWidget &window)
{
    window.resize(1000, 700);
    window.show();
    // The tests below send Return to whatever has the focus, normally the cell editor, and
    // focusWidget only answers for an active window.
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
}

void keyTo(QWidget *target, int code, const QString &text = QString())
{
    // The press carries its text, because a grid takes the first character of a new entry from it.
    // Return needs none.
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::processEvents();
}

// Delivers a finished conversion as an input method does, with no key press involved. A grid that
// accepts it opens its cell editor with the text, which a following Return commits.
void commitTo(QWidget *target, const QString &text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(target, &commit);
    QApplication::processEvents();
}

} // namespace

TEST_F(SurveyWindow, DesiredWorkCodeCellsSayWhatTheyRefuse)
{
    frmKibou window;
    showActive(window);
    ApplicationState &state = m_scoped.state();
    widgets::SpreadGrid *grid = window.ssKibou;
    grid->setFocus();
    // "1" and "2" typed into the 関東 row under 一般土木: no code; the warning names the letters
    // the work type takes, and the record stays as it was.
    for (const auto &[column, digit] : {std::pair{1, "1"}, std::pair{2, "2"}}) {
        msgbox::scriptAnswers({});
        grid->setCurrentCell(4, column);
        // Qt's digit key codes are consecutive, so Key_0 plus 1 is Key_1.
        keyTo(grid, Qt::Key_0 + QString::fromUtf8(digit).at(0).digitValue(), u(digit));
        QApplication::processEvents();
        // Return is only sent if typing left an editor open; without one there is nothing to
        // commit, and the key would move the cell instead.
        if (grid->isEditing())
            keyTo(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(msgbox::shownMessages().size(), 1) << digit;
        EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("規定以外のコードが入力されました。   \r\n\r\n土木一式：コードA～H"));
        EXPECT_EQ(msgbox::shownMessages()[0].title, u("コード"));
        // A digit is not stored at all, unlike an unlisted letter such as J, which is kept along
        // with its warning.
        EXPECT_TRUE(state.gtDesiredWorks[1].Codes1[std::size_t(column - 1)].isEmpty()) << digit;
    }
    // A letter typed with the input method on is the letter.
    msgbox::scriptAnswers({});
    grid->setCurrentCell(4, 3);
    // The full-width small letter is turned into a plain capital C before the check, so it falls
    // within A to H and raises no warning.
    commitTo(grid, u("ｃ"));
    keyTo(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(state.gtDesiredWorks[1].Codes1[2], QStringLiteral("C"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

TEST_F(SurveyWindow, StaffCountsTakeFullWidthDigits)
{
    QualifiedStaffCounts &counts = m_scoped.state().gtQualifiedStaffCounts;
    frmSikakuSyokuin window;
    showActive(window);
    widgets::SpreadGrid *g = window.ssSikaku;
    g->setFocus();
    g->setCurrentCell(3, 4);
    commitTo(g, u("２"));  // typed with the input method on
    keyTo(QApplication::focusWidget(), Qt::Key_Return);
    // The full-width digit is converted both in the record and in the cell, and grid row 3 is
    // entry 2 of the group.
    EXPECT_EQ(counts.GroupB[2].Count, 2.0f);
    EXPECT_EQ(g->text(3, 4), QStringLiteral("2"));
    QApplication::clipboard()->setText(u("１２"));  // pasted
    g->setCurrentCell(4, 4);
    // Pasting fills the cell without going through the editor, so the conversion has to work on
    // this path as well: １２ in row 4 becomes 12 in entry 3.
    g->pasteBlock();
    EXPECT_EQ(counts.GroupB[3].Count, 12.0f);
}
