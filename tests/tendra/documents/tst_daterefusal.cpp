// Esc after a refused date, in every document window and dialog whose grid takes dates: the
// cell shows again what it held just before the refused entry, and that is what is kept.

#include <frmBetu.h>
#include <frmHenkou.h>
#include <frmKihonKyokaInfo.h>
#include <frmSinsei.h>

#include <applicationstate.h>
#include <apptitle.h>
#include <mdlRegControl.h>
#include <msgbox.h>
#include <recordreset.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QKeyEvent>
#include <QAction>
#include <QLineEdit>

#include <functional>
#include <memory>

#include "documentwindowtest.h"

#include <gtest/gtest.h>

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
    }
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

TEST_F(DateGridWindows, EscAfterARefusedDateBringsBackTheDateTypedBeforeAndThatIsKept)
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
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        msgbox::scriptAnswers({});
        DateCell cell = c.open();
        cell.window->resize(1000, 700);
        cell.window->show();
        QApplication::setActiveWindow(cell.window.get());
        QApplication::processEvents();
        QTableWidgetItem *item = cell.grid->item(cell.row, cell.column);
        ASSERT_NE(item, nullptr);
        item->setText(u(c.earlier));
        EXPECT_EQ(item->text(), u(c.shown));
        const int before = int(msgbox::shownMessages().size());
        item->setText(QStringLiteral("R5/2/30"));
        QApplication::processEvents();
        ASSERT_EQ(msgbox::shownMessages().size(), before + 1);
        EXPECT_EQ(msgbox::shownMessages().last().prompt,
                  u("「R5/2/30」は日付として正しくありません。\r\n令和5年2月は28日までです。"));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the cell is open for correction";
        EXPECT_EQ(editor->text(), QStringLiteral("R5/2/30"));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(editor, &escape);
        QApplication::processEvents();
        EXPECT_EQ(item->text(), u(c.shown));
        cell.confirm();
        QApplication::processEvents();
        EXPECT_EQ(cell.kept(), u(c.shown));
        EXPECT_EQ(msgbox::shownMessages().size(), before + 1) << "nothing more was refused";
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
