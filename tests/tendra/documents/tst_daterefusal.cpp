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
#include <QClipboard>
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

    void show() const
    {
        window->resize(1000, 700);
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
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
        cell.show();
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

namespace {

// Every cell's text, to see that nothing outside what a paste may change did change.
QStringList cellTexts(const QTableWidget *grid)
{
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            const QTableWidgetItem *cell = grid->item(row, column);
            texts << (cell ? cell->text() : QString());
        }
    }
    return texts;
}

} // namespace

// A block pasted on a date cell: each value passes the cell's rule as if typed there, and a
// date the cell refuses is said, with the others, and keeps what the cell held; the rest goes
// in. A block that reaches past the cells that take input (in 申請先・許可業種 the kind, a date and
// a third column pasted on the date put 「1」 in as 令和08年01月01日 and 「2」 over the next row's
// date, and dropped the rest) is pasted nowhere, with the reason. No other cell changes.
TEST_F(DateGridWindows, ABlockPastedOnADateCellSaysEveryValueItLeavesOut)
{
    ApplicationState &state = m_scoped.state();
    const QString wide = u("1") + QStringLiteral("\tx").repeated(39) + QStringLiteral("\r\n");
    const struct {
        const char *name;
        std::function<DateCell()> open;
        const char *held;  // what the cell shows before the paste
        const char *next;  // what the cell below shows after it (R2/2/2)
        QString past;      // a block that reaches past the cells that take input
        QString pastSaid;  // the start of what is said of it
    } cases[] = {
        {"申請先・許可業種",
         [&state] {
             state.gtLicensedTrades.Dates[1] = u("平成20年04月01日");
             state.gtLicensedTrades.Dates[2] = u("令和05年06月15日");
             auto *dialog = new frmKihonKyokaInfo;
             dialog->EditAccess(true);
             dialog->ShowData();
             return DateCell{std::unique_ptr<QWidget>(dialog), dialog->ssGyoshu[0], 1, 1, {}, {}};
         },
         "平成20年04月01日", "令和02年02月02日", u("1\tR2/2/2\tZZ\r\n2\tR2/2/2\tZZ\r\n"),
         u("貼り付ける文字列は3列ありますが、選んだセルから右に入力できる欄は1列しかないため、何も貼り付けられていません"
           "（どのセルも元のままです）。")},
        {"変更届",
         [&state] {
             state.gtChangeNotice.Rows[0].Date = QStringLiteral("H20/04/01");
             auto *window = new frmHenkou;
             return DateCell{std::unique_ptr<QWidget>(window), window->ssHenkou, 0, 3, {}, {}};
         },
         "H20/04/01", "R02/02/02", wide, u("貼り付ける文字列は40列ありますが")},
        {"変更届別表",
         [&state] {
             state.gtAttachedTable.CertDates[0] = QStringLiteral("H20/04/01");
             auto *window = new frmBetu;
             return DateCell{std::unique_ptr<QWidget>(window), window->sprTourokuData, 1, 2, {}, {}};
         },
         "H20/04/01", "R02/02/02", wide, u("貼り付ける文字列は40列ありますが")},
        {"局長・知事名",
         [] {
             auto *dialog = new MinisterNamesDialog;
             return DateCell{std::unique_ptr<QWidget>(dialog), dialog->grid(), 0, 1, {}, {}};
         },
         "", "令和02年02月02日", wide, u("貼り付ける文字列は40列ありますが")},
    };
    const QString refused = u("貼り付けたうち1個のセルは入力されませんでした（そのセルは元のままです）。"
                              "「R5/2/30」は日付として正しくありません。令和5年2月は28日までです。");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DateCell cell = c.open();
        cell.show();
        QTableWidget *grid = cell.grid;
        ASSERT_EQ(grid->item(cell.row, cell.column)->text(), u(c.held));
        QStringList before = cellTexts(grid);
        notices.clear();
        grid->setFocus();
        grid->setCurrentCell(cell.row, cell.column);
        QApplication::clipboard()->setText(QStringLiteral("R5/2/30\r\nR2/2/2\r\n"));
        QTest::keySequence(grid, QKeySequence::Paste);
        QApplication::processEvents();
        EXPECT_EQ(grid->item(cell.row, cell.column)->text(), u(c.held));
        EXPECT_EQ(grid->item(cell.row + 1, cell.column)->text(), u(c.next));
        before[(cell.row + 1) * grid->columnCount() + cell.column] = u(c.next);
        EXPECT_EQ(cellTexts(grid), before);
        EXPECT_EQ(notices, QStringList{refused});
        EXPECT_NE(widgets::shownEntryTip(), nullptr);

        notices.clear();
        QApplication::clipboard()->setText(c.past);
        QTest::keySequence(grid, QKeySequence::Paste);
        QApplication::processEvents();
        EXPECT_EQ(cellTexts(grid), before);
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].startsWith(c.pastSaid)) << notices[0].toStdString();
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    }
}

// One block of 申請先・許可業種 with a kind and a date its cells refuse: both are said (the date's
// refusal alone was), and both cells keep what they held.
TEST_F(DateGridWindows, AKindAndADateRefusedInOneBlockAreBothSaid)
{
    m_scoped.state().gtLicensedTrades.Dates[5] = u("平成20年04月01日");
    m_scoped.state().gtLicensedTrades.Kinds[5] = 1;
    frmKihonKyokaInfo dialog;
    dialog.EditAccess(true);
    dialog.ShowData();
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    SpreadGrid *grid = dialog.ssGyoshu[0];
    grid->setFocus();
    grid->setCurrentCell(5, 0);
    QApplication::clipboard()->setText(QStringLiteral("ZZ\tR5/2/30\r\n2\tR2/2/2\r\n"));
    notices.clear();
    QTest::keySequence(grid, QKeySequence::Paste);
    QApplication::processEvents();
    EXPECT_EQ(grid->text(5, 0), u("1 一般"));
    EXPECT_EQ(grid->text(5, 1), u("平成20年04月01日"));
    EXPECT_EQ(grid->text(6, 0), u("2 特定"));
    EXPECT_EQ(grid->text(6, 1), u("令和02年02月02日"));
    EXPECT_EQ(notices, QStringList{u("貼り付けたうち2個のセルは入力されませんでした（そのセルは元のままです）。"
                                     "「ZZ」は「般特」の欄に入力できません。「般特」の欄に入るのは"
                                     "「1」（一般）、「2」（特定）、「0」（なし）のどれか1文字です。"
                                     "「R5/2/30」は日付として正しくありません。令和5年2月は28日までです。")});
    // OK, clicked as the clerk clicks it: the refusals were said, and what went in is stored.
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(m_scoped.state().gtLicensedTrades.Dates[5], u("平成20年04月01日"));
    EXPECT_EQ(m_scoped.state().gtLicensedTrades.Kinds[5], 1);
    EXPECT_EQ(m_scoped.state().gtLicensedTrades.Dates[6], u("令和02年02月02日"));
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
