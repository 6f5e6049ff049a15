// A date refused in a grid cell, in every document window and dialog whose grid takes dates:
// said at once at the cell, and the cell keeps what it held before the refused entry.

#include <frmBetu.h>
#include <frmHenkou.h>
#include <frmKihonKyokaInfo.h>
#include <frmSinsei.h>

#include <applicationstate.h>
#include <apptitle.h>
#include <entrylimit.h>
#include <entrytip.h>
#include <mdlRegControl.h>
#include <ministernamesdialog.h>
#include <msgbox.h>
#include <recordreset.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QKeyEvent>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "documentwindowtest.h"

#include <gtest/gtest.h>

using widgets::SpreadGrid;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

class DateGridWindows : public DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CompareKihon"), QStringLiteral("1"));
        widgets::setEntryNoticeReceiver([this](const QString &message) { notices.append(message); });
    }
    void TearDown() override
    {
        widgets::setEntryNoticeReceiver({});
        DocumentWindowTest::TearDown();
    }

    QStringList notices;  // what the status line was told
};

// One window with its date cell: how its entry is confirmed (OK, or closing a window whose
// edits go straight into the records) and where the date is kept.
struct DateCell
{
    std::unique_ptr<QWidget> window;
    QTableWidget *grid = nullptr;
    int row = 0;
    int column = 0;
    std::function<void()> confirm;
    std::function<QString()> kept;
};

} // namespace

// The clerk ends a bad date with Enter: it is said at the cell (the status line and the tip),
// the cell shows again the date it held, and the editor opens again with what was typed, to be
// put right; Esc gives the correction up, and the date before is what is kept.
TEST_F(DateGridWindows, ADateRefusedAtEnterIsSaidAtTheCellWhichKeepsTheDateBefore)
{
    ApplicationState &state = m_scoped.state();
    const struct {
        const char *name;
        std::function<DateCell()> open;
        const char *earlier;  // typed and taken before the refused entry
        const char *shown;    // how the window shows it
    } cases[] = {
        {"申請先・許可業種",
         [&state] {
             state.gtLicensedTrades.Dates[1] = u("平成20年04月01日");
             auto *dialog = new frmKihonKyokaInfo;
             dialog->EditAccess(true);
             dialog->ShowData();
             return DateCell{std::unique_ptr<QWidget>(dialog), dialog->ssGyoshu[0], 1, 1,
                             [dialog] { dialog->cmdOK_Click(); },
                             [&state] { return state.gtLicensedTrades.Dates[1]; }};
         },
         "h21/5/6", "平成21年05月06日"},
        {"変更届",
         [&state] {
             state.gtChangeNotice.Rows[0].Date = QStringLiteral("H20/04/01");
             auto *window = new frmHenkou;
             return DateCell{std::unique_ptr<QWidget>(window), window->ssHenkou, 0, 3, [window] { window->close(); },
                             [&state] { return state.gtChangeNotice.Rows[0].Date; }};
         },
         "H21/5/6", "H21/05/06"},
        {"変更届別表",
         [&state] {
             state.gtAttachedTable.CertDates[0] = QStringLiteral("H20/04/01");
             auto *window = new frmBetu;
             return DateCell{std::unique_ptr<QWidget>(window), window->sprTourokuData, 1, 2,
                             [window] { window->close(); },
                             [&state] { return state.gtAttachedTable.CertDates[0]; }};
         },
         "H21/5/6", "H21/05/06"},
    };
    const QString said = u("「R5/2/30」は日付として正しくありません。令和5年2月は28日までです。セルは元のままです。");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DateCell cell = c.open();
        cell.window->resize(1000, 700);
        cell.window->show();
        QApplication::setActiveWindow(cell.window.get());
        QApplication::processEvents();
        QTableWidgetItem *item = cell.grid->item(cell.row, cell.column);
        ASSERT_NE(item, nullptr);
        item->setText(u(c.earlier));
        EXPECT_EQ(item->text(), u(c.shown));
        notices.clear();
        cell.grid->setFocus();
        cell.grid->setCurrentCell(cell.row, cell.column);
        cell.grid->editItem(item);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("R5/2/30"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(item->text(), u(c.shown)) << "the refused text went into the cell";
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0], said);
        EXPECT_NE(widgets::shownEntryTip(), nullptr);
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
        editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the cell is open for correction";
        EXPECT_EQ(std::make_pair(cell.grid->currentRow(), cell.grid->currentColumn()),
                  std::make_pair(cell.row, cell.column));
        EXPECT_EQ(editor->text(), QStringLiteral("R5/2/30"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(item->text(), u(c.shown));
        cell.confirm();
        QApplication::processEvents();
        EXPECT_EQ(cell.kept(), u(c.shown));
        EXPECT_EQ(notices.size(), 1) << "nothing more was refused";
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    }
}

// A bad date left in a cell's editor of 申請先・許可業種 as the clerk clicks 局長・知事名の一覧, or as
// the dialog loses the focus to another window: said at the cell, and the cell keeps its date.
// The click on the button is held back (the list does not open over the refusal); nothing
// opens again behind the clerk's back.
TEST_F(DateGridWindows, ABadDateLeftInACellEditorIsSaidBeforeAnotherWindowOpens)
{
    ApplicationState &state = m_scoped.state();
    state.gtLicensedTrades.Dates[2] = u("平成20年04月01日");
    const QString said = u("「R5/2/30」は日付として正しくありません。令和5年2月は28日までです。セルは元のままです。");
    for (const char *how : {"click on 局長・知事名の一覧", "click on 局長、知事名", "another window"}) {
        SCOPED_TRACE(how);
        frmKihonKyokaInfo dialog;
        dialog.EditAccess(true);
        dialog.ShowData();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        SpreadGrid *grid = dialog.ssGyoshu[0];
        grid->setFocus();
        grid->setCurrentCell(2, 1);
        grid->editItem(grid->item(2, 1));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("R5/2/30"));
        notices.clear();
        if (how == std::string("another window")) {
            QWidget other;
            other.show();
            QApplication::setActiveWindow(&other);
            QApplication::processEvents();
            ASSERT_EQ(notices.size(), 1);
            EXPECT_EQ(notices[0], said);
            EXPECT_NE(widgets::shownEntryTip(), nullptr);
        } else if (how == std::string("click on 局長、知事名")) {
            QTest::mouseClick(dialog.txtKihon[7], Qt::LeftButton);
            ASSERT_EQ(notices.size(), 1);
            EXPECT_EQ(notices[0], said);
            EXPECT_NE(widgets::shownEntryTip(), nullptr) << "the click took the tip away";
            EXPECT_EQ(QApplication::focusWidget(), dialog.txtKihon[7]);
        } else {
            bool listOpened = false;
            QTimer::singleShot(0, [&] {
                if (auto *names = qobject_cast<MinisterNamesDialog *>(QApplication::activeModalWidget())) {
                    listOpened = true;
                    names->reject();
                }
            });
            QTest::mouseClick(dialog.cmdMinisterNames, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_FALSE(listOpened) << "the list opened over the refusal";
            ASSERT_EQ(notices.size(), 1);
            EXPECT_EQ(notices[0], said);
            EXPECT_TRUE(widgets::shownEntryTip() && widgets::shownEntryTip()->window() == &dialog)
                << "not said at the cell";
        }
        QApplication::processEvents();
        EXPECT_EQ(grid->text(2, 1), u("平成20年04月01日"));
        EXPECT_FALSE(grid->isEditing());
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
        EXPECT_EQ(notices.size(), 1);
    }
}

// A file of an earlier version holds an impossible date (令和5年2月30日). The clerk types the
// right day into the day box and presses 閉じる at once: the day is taken before the boxes are
// judged, so the window closes with the corrected date and without a message.
TEST_F(DateGridWindows, AnImpossibleStoredDateCorrectedInTheDayBoxLetsTheWindowClose)
{
    ApplicationState &state = m_scoped.state();
    const EraDate impossible{u("令和"), 5, 2, 30};
    state.gtApplicationForm.ApplyDate = impossible;
    state.gtChangeNotice.NoticeDate = impossible;
    const struct {
        const char *name;
        std::function<DocumentWindow *(QLineEdit *&day)> open;
        std::function<EraDate()> kept;
    } cases[] = {
        {"様式１",
         [](QLineEdit *&day) {
             auto *window = new frmSinsei;
             day = window->field(10);
             return window;
         },
         [&state] { return state.gtApplicationForm.ApplyDate; }},
        {"変更届",
         [](QLineEdit *&day) {
             auto *window = new frmHenkou;
             day = window->txtInp[2];
             return window;
         },
         [&state] { return state.gtChangeNotice.NoticeDate; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        msgbox::scriptAnswers({});
        QLineEdit *day = nullptr;
        std::unique_ptr<DocumentWindow> window(c.open(day));
        window->resize(1000, 700);
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        ASSERT_EQ(day->text(), QStringLiteral("30"));
        day->setFocus();
        day->setText(QStringLiteral("28"));
        window->toolButton(QStringLiteral("close"))->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
        EXPECT_EQ(c.kept(), (EraDate{u("令和"), 5, 2, 28}));
    }
}
