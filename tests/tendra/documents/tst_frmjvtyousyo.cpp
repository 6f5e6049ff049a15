/*
 * Tests the joint venture window and the jv rules that round entries and keep totals. A typed cell
 * goes through the rules into the JointVenture record of appState(), and the sums appear in both
 * the grid and the record. The option chkUseAsKei decides where totals stand: ticked, the sixth
 * column of the first sheet is a total; unticked, it belongs to a member and the total moves to
 * the sixth column of the second sheet. Pages 1 and 2 show the staff sheets in ssSyokuin, while
 * pages 3 and 4 use ssKeiei.
 */
#include <frmJVTyousyo.h>
#include <jvrules.h>

#include <applicationstate.h>
#include <msgbox.h>
#include <recordreset.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QKeyEvent>

#include "documentwindowtest.h"

#include <gtest/gtest.h>

using widgets::SpreadGrid;

namespace {

class JVWindow : public DocumentWindowTest
{
protected:
    // A staff cell in the form's numbering (rows 1-32, columns 1-33).
    static void typeStaff(frmJVTyousyo &window, int row, int column, const QString &text)
    {
        window.ssSyokuin->item(row - 1, column - 1)->setText(text);
    }
    static QString staff(frmJVTyousyo &window, int row, int column)
    {
        return window.ssSyokuin->text(row - 1, column - 1);
    }

};

} // namespace

TEST(JVRules, StaffValuesAreRoundedAndBounded)
{
    // The upper limit depends on the column: 99999 in column 2, 9999999 in columns 7 and 32, while
    // 123456 passes unchanged in column 13. A half goes to the even neighbour, so 2.5 gives 2 but
    // 3.5 gives 4. Text that is no number is stored as empty.
    const struct { int column; const char *typed, *stored; } cases[] = {
        {2, "123456", "99999"}, {7, "12345678", "9999999"}, {32, "12345678", "9999999"},
        {3, "abc", ""}, {3, "", ""}, {3, "2.5", "2"}, {3, "3.5", "4"}, {13, "123456", "123456"}};
    for (const auto &c : cases)
        EXPECT_EQ(jv::staffCellValue(c.column, QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored))
            << c.column << " " << c.typed;
}

TEST(JVRules, BusinessSumsAboveThe32BitRange)
{
    JointVenture record;
    jv::setUseAsKei(record, true);
    jv::storeBusinessCell(record, 0, 1, 2, QStringLiteral("9999999999"));
    jv::storeBusinessCell(record, 0, 1, 3, QStringLiteral("3000000000"));
    EXPECT_EQ(record.Totals[0].Equity[5], QStringLiteral("12999999999"));
    jv::setUseAsKei(record, false);
    jv::recalculate(record, 0, true);
    // The new total is 9999999999 + 3000000000 + 2147483648 = 15147483647. The 12999999999
    // formerly held in the sixth slot of the first sheet must not be added as though it were a
    // member's value. This entry alone already exceeds a signed 32-bit integer.
    jv::storeBusinessCell(record, 1, 1, 2, QStringLiteral("2147483648"));
    EXPECT_EQ(record.Totals[1].Equity[5], QStringLiteral("15147483647"));
    jv::storeBusinessCell(record, 0, 7, 1, QString());
    EXPECT_EQ(record.AnnualAverage, 0);
}

TEST_F(JVWindow, TickedOptionTotalsInTheSixthColumn)
{
    frmJVTyousyo window;
    window.Form_Activate();
    ASSERT_TRUE(window.chkUseAsKei->isChecked());  // a new application has the option on
    typeStaff(window, 4, 2, QStringLiteral("3"));  // 土木一式, １級, ①
    typeStaff(window, 4, 3, QStringLiteral("4"));  // ②
    // The sum 3 + 4 = 7 is checked in four cells: the sixth column, the row total, the bottom row
    // under the sixth column and the corner. The sixth column must not be added again, or the row
    // total would be 14.
    EXPECT_EQ(staff(window, 4, 7), QStringLiteral("7"));
    EXPECT_EQ(staff(window, 4, 32), QStringLiteral("7"));
    EXPECT_EQ(staff(window, 32, 7), QStringLiteral("7"));
    EXPECT_EQ(staff(window, 32, 32), QStringLiteral("7"));
    EXPECT_EQ(staff(window, 32, 2), QStringLiteral("3"));
    const JointVenture &record = appState().gtJointVenture;
    EXPECT_EQ(record.Rows(0, 0).Grade1[5], QStringLiteral("7"));
    EXPECT_EQ(record.ExtraRows[0].Total, QStringLiteral("7"));
    EXPECT_TRUE(record.Rows(1, 0).Grade1[5].isEmpty());

    typeStaff(window, 5, 2, QStringLiteral("123456"));
    EXPECT_EQ(staff(window, 5, 2), QStringLiteral("99999"));
    // The bottom row adds 3 and 99999. Only the entry is capped, so a sum may have six digits.
    EXPECT_EQ(staff(window, 32, 2), QStringLiteral("100002"));
}

TEST_F(JVWindow, UntickedOptionTotalsOnTheSecondSheet)
{
    // The option is kept in the record, as 0 in this field, and the box takes its state from
    // there, so it is set before the window is built.
    appState().gtJointVenture.Rows(0, 0).Col6[0] = QStringLiteral("0");
    frmJVTyousyo window;
    window.Form_Activate();
    ASSERT_FALSE(window.chkUseAsKei->isChecked());
    typeStaff(window, 4, 2, QStringLiteral("3"));
    typeStaff(window, 4, 3, QStringLiteral("4"));
    typeStaff(window, 4, 7, QStringLiteral("5"));  // member ⑥ stays as typed
    EXPECT_EQ(staff(window, 4, 7), QStringLiteral("5"));
    window.SwitchPage(2);
    typeStaff(window, 4, 2, QStringLiteral("1"));  // ⑦
    // 3 + 4 + 5 from the first sheet and 1 from this one make 13: the total on the second sheet
    // covers the members of both.
    EXPECT_EQ(staff(window, 4, 7), QStringLiteral("13"));  // 計: ① … ⑦
    EXPECT_EQ(staff(window, 4, 32), QStringLiteral("13"));
    EXPECT_EQ(staff(window, 32, 32), QStringLiteral("13"));
}

TEST_F(JVWindow, OptionQuestion)
{
    frmJVTyousyo window;
    window.Form_Activate();
    typeStaff(window, 4, 2, QStringLiteral("3"));
    const JointVenture before = appState().gtJointVenture;
    // Cleared so that a set flag can only come from the click. Answering No must leave the tick,
    // the record and the flag as they were.
    appState().gbDataChanged = false;

    msgbox::scriptAnswers({msgbox::vbNo});
    window.chkUseAsKei->click();
    EXPECT_TRUE(window.chkUseAsKei->isChecked());
    EXPECT_EQ(appState().gtJointVenture, before);
    EXPECT_FALSE(appState().gbDataChanged);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages().first().title, QStringLiteral("設定変更"));

    msgbox::scriptAnswers({msgbox::vbYes});
    window.chkUseAsKei->click();
    EXPECT_FALSE(window.chkUseAsKei->isChecked());
    const JointVenture &record = appState().gtJointVenture;
    EXPECT_EQ(record.Rows(0, 0).Col6[0], QStringLiteral("0"));
    EXPECT_TRUE(record.Rows(0, 0).Grade1[5].isEmpty());     // the sixth column of その1 lost
    EXPECT_EQ(record.Rows(1, 0).Grade1[5], QStringLiteral("3"));  // 計 now on その2
    EXPECT_EQ(record.ExtraRows[1].Total, QStringLiteral("3"));
}

TEST_F(JVWindow, BusinessPageAndBlockEdits)
{
    frmJVTyousyo window;
    window.show();
    window.Form_Activate();
    window.SwitchPage(3);
    SpreadGrid *g = window.ssKeiei;
    g->item(0, 1)->setText(QStringLiteral("1000"));
    g->item(0, 2)->setText(QStringLiteral("2000"));
    EXPECT_EQ(g->text(0, 6), QStringLiteral("3000"));
    g->setFocus();
    g->setRangeSelected(QTableWidgetSelectionRange(0, 1, 0, 2), true);
    window.fncCut();
    g->clearSelection();
    g->setCurrentCell(1, 3);
    // The block lands on columns 3 and 4 of the profit row, so Profit gets 1000 and 2000 at
    // indexes 2 and 3, and 3000 as its total. The equity row is left without values, and its total
    // becomes empty instead of 0.
    window.fncPaste();
    const JointVentureTotalRow &r = appState().gtJointVenture.Totals[0];
    for (int m = 0; m < 6; ++m) {
        EXPECT_EQ(r.Equity[m], g->text(0, m + 1)) << m;
        EXPECT_EQ(r.Profit[m], g->text(1, m + 1)) << m;
    }
    EXPECT_EQ(r.Profit[2], QStringLiteral("1000"));
    EXPECT_EQ(r.Profit[5], QStringLiteral("3000"));
    EXPECT_TRUE(r.Equity[5].isEmpty());

    window.SwitchPage(1);
    SpreadGrid *s = window.ssSyokuin;
    s->setFocus();
    typeStaff(window, 6, 2, QStringLiteral("2"));
    s->setRangeSelected(QTableWidgetSelectionRange(5, 1, 5, 1), true);
    window.fncDelete();
    EXPECT_TRUE(appState().gtJointVenture.Rows(0, 2).Grade1[0].isEmpty());
    EXPECT_TRUE(staff(window, 32, 2).isEmpty());
}

TEST_F(JVWindow, StaffKeysWalkTheSheetsAndTheDocument)
{
    int shown = -1;
    documentShell().showDocument = [&shown](int document) {
        shown = document;
        return true;
    };
    frmJVTyousyo window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.Form_Activate();
    SpreadGrid *staff = window.ssSyokuin;
    const auto key = [](QWidget *target, int code) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    };
    staff->setCurrentCell(4, 5);
    key(staff, Qt::Key_Return);
    EXPECT_EQ(staff->currentRow(), 5);
    staff->setCurrentCell(31, 31);  // column 32 of the 合計 row
    key(staff, Qt::Key_Tab);
    EXPECT_EQ(window.jvPage(), 2);
    // Left from the first staff cell, row 3 and column 1, goes back to the sheet before, the
    // reverse of Tab leaving the 合計 row.
    staff->setCurrentCell(3, 1);
    key(staff, Qt::Key_Left);
    EXPECT_EQ(window.jvPage(), 1);
    EXPECT_FALSE(staff->moveToCell(1, 4));  // header rows refused
    window.SwitchPage(4);
    window.ssKeiei->setCurrentCell(6, 0);
    key(window.ssKeiei, Qt::Key_Right);
    EXPECT_EQ(shown, 8);
}

TEST_F(JVWindow, ImportRedoesTheTotalsOfTheFirstSheetFromAnyPage)
{
    // The import writes members ① and ② of 土木一式 / １級 and their equity, nothing else.
    documentShell().importReviewData = [] {
        JointVenture &record = appState().gtJointVenture;
        record.Rows(0, 0).Grade1[0] = QStringLiteral("3");
        record.Rows(0, 0).Grade1[1] = QStringLiteral("4");
        record.Totals[0].Equity[0] = QStringLiteral("1000");
        record.Totals[0].Equity[1] = QStringLiteral("2000");
    };
    for (const int page : {1, 2, 3, 4}) {
        // The records outlive the window, so they are reset for each round; otherwise totals left
        // by the round before could satisfy the checks.
        ResetDocumentData();
        frmJVTyousyo window;
        window.show();
        window.Form_Activate();
        ASSERT_TRUE(window.chkUseAsKei->isChecked());
        window.SwitchPage(page);
        // Cleared after the page switch, so a set flag at the end comes from the import.
        appState().gbDataChanged = false;
        window.cmdOpenKeiFile->click();
        const JointVenture &record = appState().gtJointVenture;
        EXPECT_EQ(record.Rows(0, 0).Grade1[5], QStringLiteral("7")) << page;
        EXPECT_EQ(record.Rows(0, 0).Total, QStringLiteral("7")) << page;
        EXPECT_EQ(record.ExtraRows[0].Grade1[5], QStringLiteral("7")) << page;
        EXPECT_EQ(record.ExtraRows[0].Total, QStringLiteral("7")) << page;
        EXPECT_EQ(record.Totals[0].Equity[5], QStringLiteral("3000")) << page;
        EXPECT_TRUE(appState().gbDataChanged) << page;
        // The window ends on 技職(1) and shows the totals there.
        EXPECT_EQ(window.jvPage(), 1) << page;
        EXPECT_EQ(staff(window, 4, 7), QStringLiteral("7")) << page;
        EXPECT_EQ(staff(window, 4, 32), QStringLiteral("7")) << page;
        EXPECT_EQ(staff(window, 32, 7), QStringLiteral("7")) << page;
        EXPECT_EQ(staff(window, 32, 32), QStringLiteral("7")) << page;
    }
}
