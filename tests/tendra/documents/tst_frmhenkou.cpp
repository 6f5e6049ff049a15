#include <frmHenkou.h>
#include <noticerules.h>

#include <applicationstate.h>
#include <apptitle.h>
#include <mdlRegControl.h>
#include <enterkey.h>
#include <entrylimit.h>
#include <msgbox.h>
#include <recordreset.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "documentwindowtest.h"

#include <gtest/gtest.h>

using widgets::SpreadGrid;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

void type(QLineEdit *line, const QString &text)
{
    line->setText(text);
    // Typed: the clerk's change marks the box, as keys do.
    line->setModified(true);
    Q_EMIT line->editingFinished();
}

void fillCompany(CompanyInfo &company)
{
    company.Zip = {QStringLiteral("100"), QStringLiteral("0001")};
    company.Address = {u("東京都"), u("千代田区一番町"), u("一番ビル")};
    company.Names[0] = u("株式会社山田組");
    company.RepTitle[0] = u("代表取締役");
    company.RepName[0] = u("山田太郎");
}

class HenkouWindow : public DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CompareKihon"), QStringLiteral("1"));
    }
};

} // namespace

TEST_F(HenkouWindow, NewNoticeTakesTheCompanyInformationWithoutAsking)
{
    fillCompany(m_scoped.state().gtCompanyInfo);
    frmHenkou window;
    window.Form_Activate();
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    const ChangeNotice &n = appState().gtChangeNotice;
    EXPECT_EQ(n.CorpName, u("（株）山田組"));
    EXPECT_EQ(n.Address[0], u("東京都千代田区一番町"));
    EXPECT_EQ(n.Address[1], u("一番ビル"));
    EXPECT_EQ(window.txtInp[14]->text(), u("（株）山田組"));
    EXPECT_EQ(window.cboInp->currentText(), u("代表取締役"));
}

TEST_F(HenkouWindow, FilledNoticeAsksOnlyWhenItDiffers)
{
    fillCompany(m_scoped.state().gtCompanyInfo);
    ChangeNotice &n = m_scoped.state().gtChangeNotice;
    n.CorpName = u("（株）山田組");
    n.Zip = {QStringLiteral("100"), QStringLiteral("0001")};
    n.Address = {u("東京都千代田区一番町"), u("一番ビル")};
    n.RepTitle = u("代表取締役");
    n.RepName = u("山田太郎");
    {
        frmHenkou window;
        window.Form_Activate();
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
        EXPECT_FALSE(appState().gbDataChanged);  // open and close without edits
        window.close();
        EXPECT_FALSE(appState().gbDataChanged);
    }
    n.RepName = u("山田花子");
    msgbox::scriptAnswers({msgbox::vbNo});
    frmHenkou window;
    window.Form_Activate();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(msgbox::shownMessages().first().prompt.startsWith(u("基本情報の入力内容をこの書類に反映させますか？")));
    EXPECT_EQ(n.RepName, u("山田花子"));
}

TEST_F(HenkouWindow, FieldsStoreAndDatesAreChecked)
{
    ChangeNotice &n = appState().gtChangeNotice;
    n.CertDate.Era = u("令和");
    frmHenkou window;
    // A date is stored whole, as its three boxes make one.
    window.txtInp[6]->setText(QStringLiteral("20"));
    window.txtInp[7]->setText(QStringLiteral("4"));
    type(window.txtInp[8], QStringLiteral("1"));
    EXPECT_EQ(n.CertDate.Year, 20);
    EXPECT_EQ(n.CertDate.Month, 4);
    EXPECT_EQ(n.CertDate.Day, 1);

    // What makes no date is said, stays in the box for correction, and is not stored.
    type(window.txtInp[7], QStringLiteral("13"));
    QApplication::processEvents();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages().last().prompt,
              u("「令和20年13月1日」は日付として正しくありません。\r\n月は1から12までで入力してください。"));
    EXPECT_EQ(window.txtInp[7]->text(), QStringLiteral("13"));
    EXPECT_EQ(n.CertDate.Month, 4);
    window.txtInp[7]->setText(QStringLiteral("4"));
    type(window.txtInp[8], QStringLiteral("31"));  // April has 30 days
    QApplication::processEvents();
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(msgbox::shownMessages().last().prompt,
              u("「令和20年4月31日」は日付として正しくありません。\r\n令和20年4月は30日までです。"));
    EXPECT_EQ(n.CertDate.Day, 1);
    EXPECT_EQ(window.txtInp[8]->text(), QStringLiteral("31"));
    // Never a year without its month and day: a day cleared alone is refused, and the record
    // keeps the date; every part cleared, the date is none.
    type(window.txtInp[8], QString());
    QApplication::processEvents();
    ASSERT_EQ(msgbox::shownMessages().size(), 3);
    EXPECT_EQ(msgbox::shownMessages().last().prompt,
              u("「令和20年4月」は日付として正しくありません。\r\n年、月、日をすべて入力してください（日付を入れないときは、すべて空にしてください）。"));
    EXPECT_EQ(n.CertDate.Day, 1);
    window.txtInp[6]->setText(QString());
    window.txtInp[7]->setText(QString());
    type(window.txtInp[8], QString());
    EXPECT_EQ(n.CertDate, EraDate());

    type(window.txtInp[3], u("国土交通大臣"));
    EXPECT_EQ(appState().gtApplicationForm.OfficeTitle, u("国土交通大臣"));
    type(window.txtInp[14], u("  山田組 "));
    EXPECT_EQ(n.CorpName, u("山田組"));
    window.chkHenko[3]->click();
    EXPECT_TRUE(n.Changed[3]);
}

TEST_F(HenkouWindow, ChangeRowsAndTheCompanyCopy)
{
    fillCompany(m_scoped.state().gtCompanyInfo);
    frmHenkou window;
    SpreadGrid *grid = window.ssHenkou;
    grid->item(0, 3)->setText(QStringLiteral("h20.4.1"));
    EXPECT_EQ(appState().gtChangeNotice.Rows[0].Date, QStringLiteral("H20/04/01"));
    EXPECT_EQ(grid->text(0, 3), QStringLiteral("H20/04/01"));
    const QString sixtyOne(61, QChar(0x3042));
    grid->item(1, 1)->setText(sixtyOne);
    EXPECT_EQ(appState().gtChangeNotice.Rows[1].Before, sixtyOne.left(60));

    msgbox::scriptAnswers({msgbox::vbOK});
    window.cmdSansho_Click();
    EXPECT_EQ(appState().gtChangeNotice.CorpName, u("（株）山田組"));
    EXPECT_EQ(window.txtInp[10]->text(), QStringLiteral("100"));
    appState().gtCompanyInfo.Names[0] = u("山田工務店");
    msgbox::scriptAnswers({msgbox::vbOK});
    window.cmdSansho_Click();
    EXPECT_EQ(appState().gtChangeNotice.CorpName, u("山田工務店"));
}

TEST_F(HenkouWindow, BlockEditsKeepRowsEqualToTheGrid)
{
    frmHenkou window;
    window.show();
    SpreadGrid *grid = window.ssHenkou;
    grid->setFocus();
    grid->item(0, 0)->setText(u("商号"));
    grid->item(0, 1)->setText(u("旧"));
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 1), true);
    window.fncCut();
    grid->clearSelection();
    grid->setCurrentCell(4, 1);
    window.fncPaste();
    grid->setRangeSelected(QTableWidgetSelectionRange(4, 2, 4, 2), true);
    window.fncDelete();
    for (int row = 0; row < 10; ++row) {
        const ChangeRow &r = appState().gtChangeNotice.Rows[row];
        EXPECT_EQ(r.Item, grid->text(row, 0)) << row;
        EXPECT_EQ(r.Before, grid->text(row, 1)) << row;
        EXPECT_EQ(r.After, grid->text(row, 2)) << row;
    }
    EXPECT_EQ(appState().gtChangeNotice.Rows[4].Before, u("商号"));
    EXPECT_TRUE(appState().gtChangeNotice.Rows[4].After.isEmpty());
}

TEST_F(HenkouWindow, ChangeCellsKeepSeveralLines)
{
    frmHenkou window;
    window.ssHenkou->item(2, 2)->setText(u("本社移転\n支店新設"));
    EXPECT_EQ(appState().gtChangeNotice.Rows[2].After, u("本社移転\n支店新設"));
    EXPECT_TRUE(window.ssHenkou->cellType(2, 2).multiLine);
    EXPECT_FALSE(window.ssHenkou->cellType(2, 3).multiLine);  // the date
}

TEST_F(HenkouWindow, EnterInAChangeCellConfirmsTheConversionFirstThenMovesOn)
{
    frmHenkou window;
    window.show();
    QApplication::setActiveWindow(&window);
    SpreadGrid *grid = window.ssHenkou;
    grid->setFocus();
    const auto enterIn = [grid](int row, int column, const QString &preedit, const QString &commit) {
        grid->moveToCell(row, column);
        grid->editItem(grid->item(row, column));
        QWidget *editor = QApplication::focusWidget();
        if (!editor || editor == grid)
            return false;
        const auto enter = [editor] {
            QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(editor, &event);
            // The entry is taken, then the grid moves on, each by a queued call.
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
        };
        if (!preedit.isEmpty()) {
            QInputMethodEvent composing(preedit, {});
            QApplication::sendEvent(editor, &composing);
            enter();  // confirms the conversion only
            if (!grid->isEditing())
                return false;
        }
        QInputMethodEvent done;
        done.setCommitString(commit);
        QApplication::sendEvent(editor, &done);
        enter();
        return true;
    };
    ASSERT_TRUE(enterIn(1, 1, u("ほんしゃ"), u("本社")));
    EXPECT_EQ(appState().gtChangeNotice.Rows[1].Before, u("本社"));
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(std::make_pair(grid->currentRow(), grid->currentColumn()), std::make_pair(1, 2));
    // The date column, whose input method is closed, goes on as well: what is typed next never
    // goes into the date just entered.
    ASSERT_TRUE(enterIn(1, 3, QString(), QStringLiteral("h20.4.1")));
    EXPECT_EQ(appState().gtChangeNotice.Rows[1].Date, QStringLiteral("H20/04/01"));
    EXPECT_EQ(std::make_pair(grid->currentRow(), grid->currentColumn()), std::make_pair(1, 4));
    ASSERT_TRUE(enterIn(1, 5, u("よび"), u("予備")));
    EXPECT_EQ(std::make_pair(grid->currentRow(), grid->currentColumn()), std::make_pair(2, 0));
}

// 変更届 opened scrolled sideways to its first field, the date at the sheet's top right: at
// 800 x 600 its labels were cut (「書の認定年月日」) and the 殿 box showed without its start. The
// sheet opens at its left and top edge, in the room beside the navigation pane at 800 x 600 and
// at 1024 x 768 (516 and 715 wide: the sheet is wider); the first key the clerk types into the
// date brings the date into sight.
TEST_F(HenkouWindow, TheSheetOpensAtItsLeftEdge)
{
    widgets::guardEnterKeys();
    for (const QSize room : {QSize(516, 420), QSize(715, 590)}) {
        SCOPED_TRACE(room.width());
        frmHenkou window;
        window.resize(room);
        window.show();
        QApplication::setActiveWindow(&window);
        window.Form_Activate();
        QTest::qWait(20);  // past the window's own focus call after its first activation
        QScrollArea *port = window.pagePort(0);
        ASSERT_NE(port, nullptr);
        ASSERT_GT(port->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(port->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(port->verticalScrollBar()->value(), 0);
        EXPECT_GE(window.pagePicture(0)->mapTo(port->viewport(), QPoint(0, 0)).x(), 0);
        QLineEdit *date = window.txtInp[0];
        ASSERT_EQ(QApplication::focusWidget(), date);
        QTest::keyClicks(date, QStringLiteral("7"));
        EXPECT_TRUE(port->viewport()->rect().contains(QRect(date->mapTo(port->viewport(), QPoint(0, 0)), date->size())));
    }
}

// A date that is not one is said at the cell; the cell and the record keep their date, and the
// entry ended with Enter opens again with what was typed, to be put right.
TEST_F(HenkouWindow, AnImpossibleChangeDateIsExplainedAtTheCellAndOpenForCorrection)
{
    frmHenkou window;
    window.resize(1000, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    SpreadGrid *grid = window.ssHenkou;
    grid->item(0, 3)->setText(QStringLiteral("H20/4/1"));
    msgbox::scriptAnswers({});
    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices.append(message); });
    grid->setFocus();
    grid->setCurrentCell(0, 3);
    grid->editItem(grid->item(0, 3));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("H31/2/30"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], u("「H31/2/30」は日付として正しくありません。平成31年2月は28日までです。セルは元のままです。"));
    EXPECT_EQ(grid->text(0, 3), QStringLiteral("H20/04/01"));
    EXPECT_EQ(appState().gtChangeNotice.Rows[0].Date, QStringLiteral("H20/04/01"));  // the record keeps its date
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 3);
    ASSERT_TRUE(grid->isEditing());
    // Corrected, it is stored.
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("H31/2/30"));
    editor->setText(QStringLiteral("H31/2/28"));
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
    EXPECT_EQ(appState().gtChangeNotice.Rows[0].Date, QStringLiteral("H31/02/28"));
    EXPECT_EQ(notices.size(), 1);
    widgets::setEntryNoticeReceiver({});
    msgbox::resetScript();
}

TEST_F(HenkouWindow, LeftAndUpInTheFirstColumnGoToTheRowBefore)
{
    frmHenkou window;
    window.show();
    QApplication::setActiveWindow(&window);
    SpreadGrid *grid = window.ssHenkou;
    const auto press = [grid](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(grid, &event);
        QApplication::processEvents();
    };
    // Grid rows 2-10 (0-based 1-9), column 1: the last column of the row before.
    for (const int key : {int(Qt::Key_Up), int(Qt::Key_Left)}) {
        for (const int row : {1, 5, 9}) {
            grid->setFocus();
            grid->setCurrentCell(row, 0);
            press(key);
            EXPECT_EQ(std::make_pair(grid->currentRow(), grid->currentColumn()), std::make_pair(row - 1, 5))
                << key << " row " << row;
        }
        // Row 1 leaves the grid for the last change-item box.
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        press(key);
        EXPECT_EQ(QApplication::focusWidget(), window.chkHenko[7]) << key;
    }
    // Up elsewhere is the grid's own: one row up in the same column.
    grid->setFocus();
    grid->setCurrentCell(4, 2);
    press(Qt::Key_Up);
    EXPECT_EQ(std::make_pair(grid->currentRow(), grid->currentColumn()), std::make_pair(3, 2));
}
