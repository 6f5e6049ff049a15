/*
 * Tests the office list window and its rules: first the functions in the office namespace, then
 * frmEigyo driven through its grids, commands and keys. The window shows the records of appState()
 * in two grids, ssItiran[0] with one row per office and ssItiran[1] with three header rows
 * followed by two rows per office. An edit or row command has to reach the shared records and come
 * back in both grids, so several tests compare all three. Tests fill the records before they build
 * a window, since it takes its rows from them on construction.
 */
#include <frmEigyo.h>
#include <officerules.h>

#include <modalrun.h>

#include <applicationstate.h>
#include <apptitle.h>
#include <frmSelectAddress.h>
#include <mdlRegControl.h>
#include <mdlZipCode.h>
#include <msgbox.h>
#include <sqlitefixture.h>
#include <testsupport.h>
#include <recordreset.h>
#include <spreadgrid.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>

#include "documentwindowtest.h"

#include <gtest/gtest.h>

using widgets::SpreadGrid;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Offices numbered "1" … "n".
void makeOffices(int count)
{
    ApplicationState &state = appState();
    state.gtOffices.clear();
    for (int i = 0; i < count; ++i) {
        Office o;
        o.No = QString::number(i + 1);
        // The area code is the office number padded to two digits, so office 2 gets 02 and a test
        // can tell from a trade row which office it shows.
        o.Trades(0, 1) = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        state.gtOffices.append(o);
    }
    state.gtOfficeList.Count = qint16(count);
}

QStringList numbers()
{
    QStringList result;
    for (const Office &o : std::as_const(appState().gtOffices))
        result << o.No;
    return result;
}

// Fixture that notes which document the window asks the shell to show. m_shown holds the number
// last passed to showDocument and stays -1 while nothing was requested.
class EigyoWindow : public DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        documentShell().showDocument = [this](int document) {
            m_shown = document;
            return true;
        };
    }
    static void key(QWidget *target, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    int m_shown = -1;
};

} // namespace

TEST(OfficeRules, CellValues)
{
    // Columns count from 1 here, while the grid counts from 0. Excess characters are cut from the
    // end: 1310100 in column 3 becomes 13101, column 6 keeps 32 characters, column 7 keeps 14 and
    // column 9 keeps 12, tried with 11, 12 and 13. An entry with a letter in it, such as A1 in
    // column 1, is dropped whole instead of being reduced to its digits.
    const struct { int column; const char *typed, *stored; } cases[] = {
        {1, "12345", "123"}, {1, "A1", ""}, {1, "7", "7"},
        {3, "1310100", "13101"}, {4, "1234", "123"}, {5, "12345", "1234"},
        {6, "東京都千代田区霞が関一丁目二番三号中央合同庁舎第三号館別館四階東側", "東京都千代田区霞が関一丁目二番三号中央合同庁舎第三号館別館四階東"},
        {9, "山田太郎左衛門之助次郎", "山田太郎左衛門之助次郎"},
        {9, "山田太郎左衛門之助次郎三", "山田太郎左衛門之助次郎三"},
        {9, "山田太郎左衛門之助次郎三郎", "山田太郎左衛門之助次郎三"},
        {7, "03-1234-5678-999", "03-1234-5678-9"}};
    for (const auto &c : cases)
        EXPECT_EQ(office::cellValue(c.column, u(c.typed)), u(c.stored)) << c.column << " " << c.typed;
    EXPECT_EQ(office::deleteQuestion(3, 5), u("3行目から5行目を削除します。よろしいですか？"));
    EXPECT_EQ(office::deleteQuestion(2, 2), u("2行目を削除します。よろしいですか？"));
    EXPECT_EQ(office::tradeInitial(11), u("筋"));
    EXPECT_EQ(office::tradeInitial(13), u("しゅ"));
    EXPECT_EQ(office::tradeInitial(21), u("通"));
}

TEST(OfficeRules, RowCommandsKeepOneToNinetyNineOffices)
{
    ScopedApplicationState scoped;
    ApplicationState &s = scoped.state();
    makeOffices(98);
    // 98 offices leave room for one, so a request for five adds one and returns 1, the number
    // really added.
    EXPECT_EQ(office::addOffices(s.gtOfficeList, s.gtOffices, 5), 1);
    EXPECT_EQ(s.gtOffices.size(), 99);
    EXPECT_EQ(s.gtOfficeList.Count, 99);
    EXPECT_EQ(office::insertOffices(s.gtOfficeList, s.gtOffices, 0, 3), 0);

    makeOffices(5);
    // The arguments are a start index from 0 and a count: index 2 with count 1 removes office 3.
    EXPECT_EQ(office::deleteOffices(s.gtOfficeList, s.gtOffices, 2, 1), 1);
    EXPECT_EQ(numbers(), QStringList({"1", "2", "4", "5"}));
    EXPECT_EQ(office::insertOffices(s.gtOfficeList, s.gtOffices, 1, 2), 2);
    EXPECT_EQ(numbers(), QStringList({"1", "", "", "2", "4", "5"}));
    // All six go and 6 is returned, although the list then holds one blank office, so the return
    // value is not the change in size.
    EXPECT_EQ(office::deleteOffices(s.gtOfficeList, s.gtOffices, 0, 6), 6);
    EXPECT_EQ(s.gtOffices.size(), 1);  // one empty office stays
    EXPECT_EQ(s.gtOffices.first(), Office());
    EXPECT_EQ(s.gtOfficeList.Count, 1);
}

TEST_F(EigyoWindow, CellsStoreAndBothGridsFollow)
{
    makeOffices(3);
    frmEigyo window;
    EXPECT_EQ(window.windowTitle(), u("データ入力 - 様式４　　営業所一覧表"));
    // Filling the grids at construction must not count as an edit, or opening the window alone
    // would mark the data as changed.
    EXPECT_FALSE(appState().gbDataChanged);
    SpreadGrid *list = window.ssItiran[0];
    SpreadGrid *trades = window.ssItiran[1];
    EXPECT_EQ(list->rowCount(), 3);
    // Three header rows plus two for each of three offices make 9. Office index k has its mark row
    // at 3 + 2k and its area row at 4 + 2k, so office 2 has rows 5 and 6.
    EXPECT_EQ(trades->rowCount(), 9);
    EXPECT_EQ(trades->text(6, 3), QStringLiteral("02"));  // office 2's area code of trade 0

    // The window cuts 12345 to 123, stores it, and writes the stored value back to this cell and
    // to the number column of office 2's mark row in the trade grid.
    list->item(1, 0)->setText(QStringLiteral("12345"));
    EXPECT_EQ(appState().gtOffices[1].No, QStringLiteral("123"));
    EXPECT_EQ(list->text(1, 0), QStringLiteral("123"));
    EXPECT_EQ(trades->text(5, 1), QStringLiteral("123"));
    list->item(2, 0)->setText(QStringLiteral("A1"));
    EXPECT_TRUE(appState().gtOffices[2].No.isEmpty());
    trades->item(8, 5)->setText(QStringLiteral("13"));  // office 3, trade 2, area
    EXPECT_EQ(appState().gtOffices[2].Trades(2, 1), QStringLiteral("13"));
    EXPECT_TRUE(appState().gbDataChanged);
}

TEST_F(EigyoWindow, RowCommandsOnBothPages)
{
    makeOffices(5);
    frmEigyo window;
    window.show();
    SpreadGrid *list = window.ssItiran[0];
    list->setCurrentCell(2, 1);
    msgbox::scriptAnswers({msgbox::vbOK});
    window.DeleteRow();
    EXPECT_EQ(msgbox::shownMessages().last().prompt, u("3行目を削除します。よろしいですか？"));
    EXPECT_EQ(numbers(), QStringList({"1", "2", "4", "5"}));
    EXPECT_EQ(appState().gtOfficeList.Count, 4);
    EXPECT_EQ(list->rowCount(), 4);
    EXPECT_EQ(list->text(2, 0), QStringLiteral("4"));
    EXPECT_EQ(window.ssItiran[1]->rowCount(), 11);
    // Office 4 moved up to index 2, so its rows are 7 and 8. Its number and area code move with
    // it, while column 0 is a running position and shows 3.
    EXPECT_EQ(window.ssItiran[1]->text(7, 1), QStringLiteral("4"));
    EXPECT_EQ(window.ssItiran[1]->text(8, 3), QStringLiteral("04"));
    EXPECT_EQ(window.ssItiran[1]->text(7, 0), QStringLiteral("3"));

    // AddRow appends after the last office wherever the cursor is.
    list->clearSelection();
    list->setCurrentCell(0, 0);
    window.AddRow();
    EXPECT_EQ(numbers(), QStringList({"1", "2", "4", "5", ""}));

    // On the trade page a block over two offices inserts two before the first.
    window.ShowPage(1);
    SpreadGrid *trades = window.ssItiran[1];
    trades->setRangeSelected(QTableWidgetSelectionRange(4, 3, 5, 4), true);  // office 1's area row, office 2's mark row
    window.InsertRow();
    EXPECT_EQ(numbers(), QStringList({"", "", "1", "2", "4", "5", ""}));
    EXPECT_EQ(trades->text(9, 1), QStringLiteral("2"));
    EXPECT_EQ(list->text(3, 0), QStringLiteral("2"));

    // Cancel changes nothing.
    msgbox::scriptAnswers({msgbox::vbCancel});
    window.DeleteRow();
    EXPECT_EQ(appState().gtOffices.size(), 7);
}

TEST_F(EigyoWindow, LimitsRefuseWithTheirMessages)
{
    makeOffices(99);
    frmEigyo window;
    window.AddRow();
    window.InsertRow();
    EXPECT_EQ(appState().gtOffices.size(), 99);
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("これ以上追加できません"));
    EXPECT_EQ(msgbox::shownMessages()[1].prompt, u("これ以上挿入できません"));

    makeOffices(98);
    frmEigyo second;
    SpreadGrid *list = second.ssItiran[0];
    // With room for just one more office, the block must not push the list past 99; the one that
    // fits is still added.
    list->setRangeSelected(QTableWidgetSelectionRange(0, 0, 4, 0), true);  // a block of five
    second.AddRow();
    EXPECT_EQ(appState().gtOffices.size(), 99);
    EXPECT_EQ(list->rowCount(), 99);

    makeOffices(1);
    frmEigyo third;
    third.DeleteRow();
    EXPECT_EQ(msgbox::shownMessages().last().prompt, u("これ以上削除できません"));
    EXPECT_EQ(appState().gtOffices.size(), 1);
}

TEST_F(EigyoWindow, BlockEditsReachTheRecords)
{
    makeOffices(4);
    frmEigyo window;
    window.show();
    SpreadGrid *list = window.ssItiran[0];
    list->setFocus();
    list->item(0, 1)->setText(u("本店"));
    list->item(1, 1)->setText(u("大阪支店"));
    // Cutting two rows by two columns and pasting at row 2 moves 1 and 本店 to office 3, and 2 and
    // 大阪支店 to office 4. The delete that follows then clears just office 4's number.
    list->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    window.fncCut();
    list->clearSelection();
    list->setCurrentCell(2, 0);
    window.fncPaste();
    list->setRangeSelected(QTableWidgetSelectionRange(3, 0, 3, 0), true);
    window.fncDelete();
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(appState().gtOffices[k].No, list->text(k, 0)) << k;
        EXPECT_EQ(appState().gtOffices[k].Name, list->text(k, 1)) << k;
        EXPECT_EQ(window.ssItiran[1]->text(3 + 2 * k, 2), list->text(k, 1)) << k;
    }
    EXPECT_EQ(appState().gtOffices[2].Name, u("本店"));
    EXPECT_EQ(appState().gtOffices[3].No, QString());
}

TEST_F(EigyoWindow, KeysMoveBetweenPagesAndToTheNextDocument)
{
    makeOffices(2);
    frmEigyo window;
    window.show();
    QApplication::setActiveWindow(&window);
    SpreadGrid *list = window.ssItiran[0];
    list->setFocus();
    // Right at column 11 turns to the trade page instead of moving the cursor; Left at the first
    // trade, column 3, turns back.
    list->setCurrentCell(1, 11);
    key(list, Qt::Key_Right);
    EXPECT_EQ(window.currentPage(), 1);
    SpreadGrid *trades = window.ssItiran[1];
    trades->setCurrentCell(3, 3);
    key(trades, Qt::Key_Left);
    EXPECT_EQ(window.currentPage(), 0);
    window.ShowPage(1);
    // Enter on a trade starts its entry; from the number column it goes on to the first trade.
    trades->setFocus();
    trades->setCurrentCell(3, 0);
    key(trades, Qt::Key_Return);
    EXPECT_EQ(trades->currentColumn(), 3);
    EXPECT_FALSE(trades->isEditing());
    key(trades, Qt::Key_Return);
    EXPECT_TRUE(trades->isEditing());
    trades->commitEdit();
    // Row 6 is the area row of the second and last office. Enter at column 30 there asks the shell
    // for document 7 instead of starting an entry.
    trades->setCurrentCell(6, 30);
    key(trades, Qt::Key_Return);
    EXPECT_EQ(m_shown, 7);
    window.Form_Activate();
    EXPECT_EQ(window.currentPage(), 0);
    EXPECT_FALSE(window.toolButton(QStringLiteral("eigyo"))->isEnabled());
}

namespace {

// The municipality table of the look-ups, in a folder of the test's own.
class EigyoLookups : public EigyoWindow
{
protected:
    void SetUp() override
    {
        EigyoWindow::SetUp();
        m_folder = testsupport::freshFolder(QStringLiteral("eigyolookup"));
        ASSERT_TRUE(testsupport::makeSqliteFile(m_folder + QStringLiteral("/Citycode.dat"), {
            QStringLiteral("CREATE TABLE tCitycode (Code TEXT, Address TEXT, Other1 TEXT)"),
            u("INSERT INTO tCitycode VALUES ('13101', '東京都千代田区', '')"),
        }));
        mdlZipCode::setLookupDataFolder(m_folder);
        // The starting option differs from both the code picked and the prefecture typed, so the
        // test can tell which source a preselection came from.
        WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CityCode"), QStringLiteral("01101"));
    }
    void TearDown() override
    {
        // The runner captures a local variable of the test by reference, so it has to be removed
        // once the test body is over.
        documents::setModalRunner({});
        mdlZipCode::setLookupDataFolder(QString());
        EigyoWindow::TearDown();
    }
    QString m_folder;
};

} // namespace

TEST_F(EigyoLookups, MunicipalityPickerPreselectsAndFillsAnEmptyAddress)
{
    makeOffices(2);
    appState().gtOffices[1].Address[0] = u("大阪市北区");
    frmEigyo window;
    SpreadGrid *list = window.ssItiran[0];
    QStringList preselected;
    documents::setModalRunner([&preselected](QDialog &dialog) {
        auto *picker = qobject_cast<frmSelectAddress *>(&dialog);
        if (!picker)
            return int(QDialog::Rejected);
        preselected << picker->SelectCode();
        picker->setSelectCode(QStringLiteral("13101"));
        picker->setSelectName(u("東京都千代田区"));
        picker->setSelected(true);
        return int(QDialog::Accepted);
    });
    list->setText(0, 2, QStringLiteral("13"));
    // PickCityCode counts row and column from 1, so (1, 3) is the cell at (0, 2) that just
    // received 13. The two digits are completed with zeros to 13000, which wins over the stored
    // option 01101.
    window.PickCityCode(1, 3);
    list->setText(1, 2, QStringLiteral("5"));
    window.PickCityCode(2, 3);
    EXPECT_EQ(preselected, QStringList({"13000", "13101"}));  // the second: the choice just made
    const QList<Office> &offices = appState().gtOffices;
    EXPECT_EQ(offices[0].CityCode, QStringLiteral("13101"));
    EXPECT_EQ(offices[0].Address[0], u("東京都千代田区"));
    EXPECT_EQ(offices[1].Address[0], u("大阪市北区"));  // an address of its own stays
    EXPECT_EQ(ReadRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CityCode")), QStringLiteral("13101"));
}

TEST_F(EigyoWindow, TelephoneCellsTakeDigitsDashesAndBracketsAndTheHintFollows)
{
    makeOffices(1);
    QString help;
    documentShell().setStatusText = [&help](const QString &text) { help = text; };
    frmEigyo window;
    window.show();
    SpreadGrid *list = window.ssItiran[0];
    list->setCurrentCell(0, 6);
    EXPECT_EQ(help, u("電話番号を入力してください。"));
    list->editItem(list->item(0, 6));
    auto *editor = list->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    for (const char *typed : {"0", "3", "a", "(", "-", "x", ")"}) {
        // The key code is 0 for each press, so the filter has to judge the event's text. The
        // letters a and x are dropped and the other five characters stay in order.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(typed));
        QApplication::sendEvent(editor, &press);
    }
    EXPECT_EQ(editor->text(), QStringLiteral("03(-)"));
    list->commitEdit();
    EXPECT_EQ(appState().gtOffices[0].PhoneFax[0], QStringLiteral("03(-)"));
    list->setCurrentCell(0, 10);
    EXPECT_EQ(help, u("予備です。"));
}

TEST_F(EigyoWindow, TradeGridHeadersHaveNoPopupAndThePopupHidesThePickers)
{
    makeOffices(1);
    // Each popup records whether the two picker commands were hidden when it opened.
    QHash<QString, bool> visible{{QStringLiteral("IDM_MNUPOPSELSIKAKU"), true}, {QStringLiteral("IDM_MNUPOPSELCODE"), true}};
    QList<bool> pickersHidden;
    documentShell().showCommand = [&visible](const QString &id, bool shown) { visible[id] = shown; };
    documentShell().showGridPopup = [&](const QPoint &) {
        pickersHidden.append(!visible.value(QStringLiteral("IDM_MNUPOPSELSIKAKU"))
                             && !visible.value(QStringLiteral("IDM_MNUPOPSELCODE")));
        // Both commands count as shown again after each popup, so the next one has to hide them
        // anew and cannot pass on the earlier state.
        visible[QStringLiteral("IDM_MNUPOPSELSIKAKU")] = visible[QStringLiteral("IDM_MNUPOPSELCODE")] = true;
    };
    frmEigyo window;
    SpreadGrid *trades = window.ssItiran[1];
    Q_EMIT trades->cellRightClicked(0, 12, QPoint());
    Q_EMIT trades->cellRightClicked(2, 1, QPoint());
    EXPECT_TRUE(pickersHidden.isEmpty());
    Q_EMIT trades->cellRightClicked(3, 5, QPoint());
    EXPECT_EQ(pickersHidden, QList<bool>{true});
    EXPECT_EQ(trades->currentRow(), 3);
    Q_EMIT window.ssItiran[0]->cellRightClicked(0, 1, QPoint());
    EXPECT_EQ(pickersHidden, (QList<bool>{true, true}));
}

TEST_F(EigyoWindow, RowCommandsFollowTheGridAndTheClickedRow)
{
    makeOffices(2);
    QHash<QString, bool> commands;
    documentShell().enableCommand = [&commands](const QString &id, bool enabled) { commands[id] = enabled; };
    frmEigyo window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.ShowPage(1);
    // The default true makes the check fail when the window never sent the command at all; the
    // checks for true rely on the default false in the same way.
    EXPECT_FALSE(commands.value(QStringLiteral("IDM_MNUEDITALL"), true));
    EXPECT_TRUE(commands.value(QStringLiteral("IDM_MNUINSROW")));
    Q_EMIT window.ssItiran[1]->cellClicked(1, 5);
    EXPECT_FALSE(commands.value(QStringLiteral("IDM_MNUEDITDELROW"), true));
    Q_EMIT window.ssItiran[1]->cellClicked(4, 5);
    EXPECT_TRUE(commands.value(QStringLiteral("IDM_MNUEDITDELROW")));
    window.ShowPage(0);
    EXPECT_TRUE(commands.value(QStringLiteral("IDM_MNUEDITALL")));
}
