// Passing through a box is no entry. A box shows what its window put there from the records;
// the clerk who goes past it by Tab, Enter or a click, or whose window opens with the keys in it,
// typed nothing, and leaving it stores nothing: the records and the changed flag stay as they
// were, and the box keeps its text, however its window would tidy a typed one. Offscreen, at
// 1024 x 768.

#include "entrywalk.h"

#include <applicationstate.h>
#include <datafile.h>
#include <dateentry.h>
#include <frmKibou.h>
#include <frmKihon.h>
#include <frmKihonKyokaInfo.h>
#include <frmOldDate.h>
#include <kihonsubdialogs.h>
#include <msgbox.h>
#include <recordreset.h>
#include <entrylimit.h>
#include <spreadgrid.h>

#include <enterprobe.h>

#include <QLineEdit>
#include <QStatusBar>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The records as a data file holds them.
QByteArray records()
{
    const Result<QByteArray> file = encodeDataFile(appState());
    return file ? *file : QByteArray();
}

// The text boxes of `window` the clerk can go through.
QList<QLineEdit *> textBoxes(QWidget *window)
{
    QList<QLineEdit *> boxes;
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (!enterprobe::isBox(box) || box->isReadOnly() || !box->isEnabled() || box->focusPolicy() == Qt::NoFocus)
            continue;
        bool inside = false;
        for (QWidget *up = box->parentWidget(); up && up != window && !inside; up = up->parentWidget())
            inside = qobject_cast<QAbstractItemView *>(up) != nullptr;
        if (inside)
            continue;
        enterprobe::reveal(box);
        if (box->isVisible())
            boxes.append(box);
    }
    return boxes;
}

// A text that every rule a box applies to a typed entry as it is left would change: trimmed,
// shortened as a number (12.50 is 12.5), emptied as no digits, widened as a name or an address.
const QString kUntidy = QStringLiteral(" 12.50 a");

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

// Every box of every document window, showing a text its window would tidy (a date box the
// date it shows), passed through by Tab and by Enter: nothing is stored, nothing tidied.
TEST_F(EntryWalk, PassingThroughEveryBoxOfEveryDocumentStoresNothing)
{
    ScopedApplicationState data;
    ResetDocumentData();
    data.state().gtStaff.resize(3);
    ResetStaffOrder(data.state());
    int walked = 0;
    forEveryDocumentWindow([&](QWidget *window, const QString &title) {
        // Enter in a window's last box may go on to the next document: here it stays.
        const DocumentShell shell = documentShell();
        documentShell().showDocument = [](int) { return true; };
        const QPointer<QWidget> alive = window;
        for (QLineEdit *box : textBoxes(window)) {
            const QPointer<QLineEdit> field = box;
            for (const bool byEnter : {false, true}) {
                if (!alive || !field)
                    break;
                SCOPED_TRACE(title.toStdString() + " " + enterprobe::describe(box).toStdString()
                             + (byEnter ? " Enter" : " Tab"));
                // What a date's box shows is the date its record holds, which passing leaves.
                if (!keepsDate(box))
                    box->setText(kUntidy);
                const QString shown = box->text();
                appState().gbDataChanged = false;
                const QByteArray before = records();
                enterprobe::reveal(box);
                box->setFocus(Qt::TabFocusReason);
                settle();
                if (!field)
                    break;
                QTest::keyClick(box, byEnter ? Qt::Key_Return : Qt::Key_Tab);
                settle();
                if (!field)
                    break;
                EXPECT_EQ(box->text(), shown);
                EXPECT_EQ(records(), before);
                EXPECT_FALSE(appState().gbDataChanged);
                ++walked;
            }
        }
        documentShell() = shell;
    });
    EXPECT_GT(walked, 0) << "the walk reached no box";
}

// 様式３-３ from a file of an older build holds 「12.50」: its window opens with the keys in that
// ratio box, and the clerk clicks elsewhere or goes on by Tab. The ratio stays 「12.50」 and the
// data unchanged; a ratio typed (「5.0」) is the clerk's, taken and shortened.
TEST_F(EntryWalk, TheDesiredWorkRatioPassedThroughKeepsItsText)
{
    ScopedApplicationState data;
    ResetDocumentData();
    data.state().gtApplicationForm.Ratios[0] = QStringLiteral("12.50");
    data.state().gtApplicationForm.Ratios[1] = QStringLiteral("abc");
    appState().gbDataChanged = false;
    closingModals([] { ShowDocumentWindow(4); });
    auto *window = qobject_cast<frmKibou *>(DocumentWindow(4));
    ASSERT_NE(window, nullptr);
    settle();
    QLineEdit *first = window->txtHiritu[0];
    QLineEdit *second = window->txtHiritu[1];
    EXPECT_EQ(QApplication::focusWidget(), first) << "the window opens with the keys in the first ratio";
    first->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    settle();
    QTest::mouseClick(window->ssKibou->viewport(), Qt::LeftButton, {},
                      window->ssKibou->visualRect(window->ssKibou->model()->index(3, 2)).center());
    settle();
    EXPECT_EQ(first->text(), QStringLiteral("12.50"));
    EXPECT_EQ(second->text(), QStringLiteral("abc"));
    EXPECT_EQ(appState().gtApplicationForm.Ratios[0], QStringLiteral("12.50"));
    EXPECT_EQ(appState().gtApplicationForm.Ratios[1], QStringLiteral("abc"));
    EXPECT_FALSE(appState().gbDataChanged);

    first->setFocus(Qt::MouseFocusReason);
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("5.0"));
    QTest::keyClick(first, Qt::Key_Tab);
    settle();
    EXPECT_EQ(first->text(), QStringLiteral("5"));
    EXPECT_EQ(appState().gtApplicationForm.Ratios[0], QStringLiteral("5"));
    EXPECT_TRUE(appState().gbDataChanged);
}

// The same ratio of 「12.50」 in a box that takes 3 characters: a key past its length is refused
// and said in the status line, the text staying whole; a key or a deletion taken back by Ctrl+Z
// leaves the box as the clerk met it. Left by Tab, nothing is stored.
TEST_F(EntryWalk, TheDesiredWorkRatioBackAtItsTextOrPastItsLengthStoresNothing)
{
    ScopedApplicationState data;
    ResetDocumentData();
    data.state().gtApplicationForm.Ratios[0] = QStringLiteral("12.50");
    appState().gbDataChanged = false;
    closingModals([] { ShowDocumentWindow(4); });
    auto *window = qobject_cast<frmKibou *>(DocumentWindow(4));
    ASSERT_NE(window, nullptr);
    settle();
    QLineEdit *box = window->txtHiritu[0];
    const struct {
        const char *what;
        std::function<void()> keys;
    } cases[] = {
        {"a key past the length", [this, box] {
             box->end(false);
             QTest::keyClicks(box, QStringLiteral("9"));
             EXPECT_EQ(box->text(), QStringLiteral("12.50"));
             // The line shows the message's leading sentences where it is narrower than the whole.
             EXPECT_TRUE(m_main->statusBar()->currentMessage().startsWith(
                 QString::fromUtf8("文字数が多すぎます。この欄に入るのは3文字までです。")))
                 << m_main->statusBar()->currentMessage().toStdString();
         }},
        {"a key over the whole text, undone", [box] {
             box->selectAll();
             QTest::keyClicks(box, QStringLiteral("7"));
             EXPECT_EQ(box->text(), QStringLiteral("7"));
             QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
         }},
        {"a character deleted, undone", [box] {
             box->end(false);
             QTest::keyClick(box, Qt::Key_Backspace);
             EXPECT_EQ(box->text(), QStringLiteral("12.5"));
             QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        box->setFocus(Qt::TabFocusReason);
        settle();
        c.keys();
        EXPECT_EQ(box->text(), QStringLiteral("12.50"));
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        EXPECT_EQ(box->text(), QStringLiteral("12.50"));
        EXPECT_EQ(appState().gtApplicationForm.Ratios[0], QStringLiteral("12.50"));
        EXPECT_FALSE(appState().gbDataChanged);
    }
}

// 様式１ of a file whose number box holds text (内線番号 「なし」): the window opens with it and
// says no refusal, nothing having been typed; the box keeps it and nothing is stored.
TEST_F(EntryWalk, ANumberBoxHoldingTextOpensWithoutARefusal)
{
    ScopedApplicationState data;
    ResetDocumentData();
    data.state().gtApplicationForm.Extension = QString::fromUtf8("なし");
    appState().gbDataChanged = false;
    // What the status line is told.
    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices << message; });
    closingModals([] { ShowDocumentWindow(0); });
    settle();
    QWidget *window = DocumentWindow(0);
    ASSERT_NE(window, nullptr);
    auto *box = window->findChild<QLineEdit *>(QStringLiteral("txtInp25"));
    ASSERT_NE(box, nullptr);
    enterprobe::reveal(box);
    box->setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    widgets::setEntryNoticeReceiver({});
    EXPECT_TRUE(notices.isEmpty()) << notices.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(box->text(), QString::fromUtf8("なし"));
    EXPECT_EQ(appState().gtApplicationForm.Extension, QString::fromUtf8("なし"));
    EXPECT_FALSE(appState().gbDataChanged);
}

// The company dialogs store at OK what the clerk typed: opened on records a rule would tidy
// (a half-width name, a municipality code and licence numbers without their zeros, an address
// with half-width digits), every box passed through by Tab and OK pressed, the records stay as
// they were and the data unchanged.
TEST_F(EntryWalk, TheCompanyDialogsPassedThroughAndOkChangeNothing)
{
    ScopedApplicationState data;
    ResetDocumentData();
    CompanyInfo &company = data.state().gtCompanyInfo;
    company.Names[0] = QString::fromUtf8("ｶﾌﾞｼｷｶﾞｲｼｬﾎｸﾄ");
    company.Address[1] = QStringLiteral("1-2-3");
    company.Kana[1] = QStringLiteral("131");
    company.LicenceNo[0] = QStringLiteral("1");
    company.LicenceNo[1] = QStringLiteral("123");
    data.state().gtRegisteredAddress.Address[1] = QStringLiteral("4-5-6");
    const struct
    {
        const char *what;
        std::function<QDialog *()> open;
        std::function<void(QDialog *)> ok;
    } cases[] = {
        {"会社情報", [] { return new frmKihon; }, [](QDialog *d) { static_cast<frmKihon *>(d)->cmdOK_Click(); }},
        {"申請先・許可業種",
         [] {
             auto *licence = new frmKihonKyokaInfo;
             licence->EditAccess(true);
             licence->ShowData();
             return licence;
         },
         [](QDialog *d) { static_cast<frmKihonKyokaInfo *>(d)->cmdOK_Click(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        appState().gbDataChanged = false;
        const ApplicationState before = appState();
        std::unique_ptr<QDialog> dialog(c.open());
        showAt1024(dialog.get());
        for (QLineEdit *box : textBoxes(dialog.get())) {
            box->setFocus(Qt::TabFocusReason);
            settle();
            QTest::keyClick(box, Qt::Key_Tab);
            settle();
        }
        c.ok(dialog.get());
        settle();
        EXPECT_EQ(appState().gtCompanyInfo, before.gtCompanyInfo);
        EXPECT_EQ(appState().gtLicensedTrades, before.gtLicensedTrades);
        EXPECT_EQ(appState().gtRegisteredAddress, before.gtRegisteredAddress);
        EXPECT_FALSE(appState().gbDataChanged);
    }
}
