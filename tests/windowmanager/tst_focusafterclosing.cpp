// After a window closes, the window that opened it has the keys: tried on a desktop of the
// tests' own with a real window manager, whose rules decide where the keys go (offscreen, any
// window that asks for them gets them). Each way a dialog closes is taken with the clerk's own
// keys and clicks; then a key is typed and must arrive in the opener's field.

#include "clerk.h"
#include "smalldialog.h"

#include <applicationstate.h>
#include <discardguard.h>
#include <entryrules.h>
#include <frmDocuMaker.h>
#include <frmKihon.h>
#include <frmMeiboMasterSingle.h>
#include <frmMeibomaster.h>
#include <frmPageSet.h>
#include <frmTeiList.h>
#include <kihonsubdialogs.h>
#include <msgbox.h>
#include <recordreset.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// 会社名 of 会社情報, a box of the program's own kind.
QLineEdit *corpName(frmKihon &dialog)
{
    return dialog.findChild<QLineEdit *>(QStringLiteral("txtCorpName"));
}

// The window that opens the dialogs: a field with the keys, as the clerk's place. It is a
// modal dialog itself, as those that open the program's sub-dialogs are.
struct Opener final
{
    QDialog window;
    QLineEdit *field = new QLineEdit(&window);
    Opener()
    {
        window.setWindowTitle(QStringLiteral("呼び出し元"));
        (new QVBoxLayout(&window))->addWidget(field);
        window.resize(400, 120);
        window.move(40, 40);
        window.setWindowModality(Qt::ApplicationModal);
        window.show();
    }
};

class FocusAfterClosing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        desktop::requireDesktop();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The program's rules, as its start installs them.
        installEntryRules();
        msgbox::resetScript();
        m_opener = std::make_unique<Opener>();
        ASSERT_TRUE(QTest::qWaitFor([this] { return hasTheKeys(&m_opener->window); }, desktop::patience()))
            << "the window manager gave the first window no keys";
        m_opener->field->setFocus();
    }
    void TearDown() override { m_opener.reset(); }

    // Shows `dialog` over the opener, modal as the program shows its dialogs.
    void open(QDialog *dialog)
    {
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
    }

    // After the steps given: the dialog is gone, the opener has the keys, and a key typed goes
    // into the field the clerk was in.
    void expectTheKeysBack(Clerk &clerk, const QPointer<QDialog> &dialog)
    {
        clerk.then(QStringLiteral("the opener has the keys"),
                   [&] { return (!dialog || !dialog->isVisible()) && hasTheKeys(&m_opener->window); },
                   [] { typed(QStringLiteral("x")); });
        clerk.then(QStringLiteral("the key typed arrives in the opener's field"),
                   [&] { return m_opener->field->text().endsWith(QLatin1Char('x')); });
        QString stuck;
        EXPECT_TRUE(clerk.run(stuck)) << "waited in vain: " << stuck.toStdString() << "; the keys are with "
                                      << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString()
                                                                       : std::string("no window"));
    }

    std::unique_ptr<Opener> m_opener;
};


} // namespace

// Every way out of a dialog. After いいえ the dialog keeps the keys, at the place the clerk was.
TEST_F(FocusAfterClosing, EveryWayADialogClosesGivesTheKeysBackToTheWindowThatOpenedIt)
{
    for (const auto &c : kWays) {
        SCOPED_TRACE(c.what);
        m_opener->field->clear();
        auto *small = new SmallDialog(&m_opener->window, QStringLiteral("前期以前の決算期の入力"), QPoint(120, 200));
        QPointer<QDialog> dialog = small;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        open(dialog);
        Clerk clerk;
        const bool change = c.way == Way::Yes || c.way == Way::No;
        clerk.then(QStringLiteral("the dialog has the keys"), [&] { return hasTheKeys(dialog); },
                   [change] {
                       if (change)
                           typed(QStringLiteral("12"));
                   });
        clerk.then(QStringLiteral("the dialog holds what was typed"),
                   [&] { return dialog && small->box->text() == (change ? QStringLiteral("12") : QString()); },
                   [&] {
                       switch (c.way) {
                       case Way::Yes:
                       case Way::No:
                           keys({QStringLiteral("Left"), QStringLiteral("Escape")});
                           break;
                       case Way::Ok: click(small->ok); break;
                       case Way::Cancel: click(small->cancel); break;
                       case Way::Esc: keys({QStringLiteral("Escape")}); break;
                       case Way::CloseBox: closeBox(); break;
                       }
                   });
        if (change) {
            clerk.then(QStringLiteral("the question has the keys"), [] { return question() != nullptr; },
                       [&] { keys({c.way == Way::Yes ? QStringLiteral("alt+y") : QStringLiteral("Return")}); });
        }
        if (c.way == Way::No) {
            clerk.then(QStringLiteral("the dialog has the keys again"),
                       [&] { return !question() && hasTheKeys(dialog) && QApplication::focusWidget() == small->box; },
                       [] { typed(QStringLiteral("x")); });
            clerk.then(QStringLiteral("the key goes on at the clerk's place"),
                       [&] { return dialog && small->box->text() == QStringLiteral("1x2"); },
                       [&] {
                           msgbox::scriptAnswers({msgbox::vbYes});
                           dialog->reject();
                       });
            QString stuck;
            EXPECT_TRUE(clerk.run(stuck)) << "waited in vain: " << stuck.toStdString();
            msgbox::resetScript();
            delete dialog.data();
            continue;
        }
        expectTheKeysBack(clerk, dialog);
    }
}

// The program's dialogs that lost the keys with はい, each left as the clerk left it.
TEST_F(FocusAfterClosing, TheProgramsDialogsGiveTheKeysBackAfterYes)
{
    ScopedApplicationState data;
    data.state().gtStaff.resize(3);
    ResetStaffOrder(data.state());
    RegisteredAddress address;
    CompanyInfo company;
    QPointer<frmMeibomaster> roster = new frmMeibomaster;
    enum class Leave { Esc, Cancel, CloseBox };
    const struct
    {
        const char *what;
        std::function<QDialog *(QWidget *)> make;
        QStringList change;  // keys that change what the dialog shows first
        Leave leave;
    } cases[] = {
        {"提出先リスト", [](QWidget *opener) { return new frmTeiList(opener); }, {QStringLiteral("1"), QStringLiteral("Tab")},
         Leave::Cancel},
        {"ページ設定", [](QWidget *opener) { return new print::frmPageSet(opener); }, {QStringLiteral("Down")}, Leave::Esc},
        {"登記上の所在地",
         [&](QWidget *opener) {
             auto *dialog = new frmCustomerRegisteredAddress(address, company, opener);
             dialog->EditLock(false);
             return dialog;
         },
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, Leave::Esc},
        {"代理・代行申請者情報", [](QWidget *opener) { return new frmDocuMaker(opener); },
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, Leave::CloseBox},
        {"職員名簿（単票入力）",
         [&](QWidget *opener) { return new frmMeiboMasterSingle(roster, 3, 1, opener); },
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, Leave::Cancel},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_opener->field->clear();
        QPointer<QDialog> dialog = c.make(&m_opener->window);
        open(dialog);
        Clerk clerk;
        clerk.then(QStringLiteral("the dialog has the keys"), [&] { return hasTheKeys(dialog); },
                   [&] { keys(c.change); });
        clerk.then(QStringLiteral("the dialog holds a change"), [&] { return widgets::holdsChanges(dialog); },
                   [&] {
                       switch (c.leave) {
                       case Leave::Esc: keys({QStringLiteral("Escape")}); break;
                       case Leave::CloseBox: closeBox(); break;
                       case Leave::Cancel:
                           for (QPushButton *button : dialog->findChildren<QPushButton *>())
                               if (button->text().startsWith(QStringLiteral("キャンセル")))
                                   click(button);
                           break;
                       }
                   });
        clerk.then(QStringLiteral("the question has the keys"), [] { return question() != nullptr; },
                   [] { keys({QStringLiteral("alt+y")}); });
        expectTheKeysBack(clerk, dialog);
        delete dialog.data();
    }
    delete roster.data();
}

// 会社情報: 「abc」 typed into 会社名, the cursor moved left, キャンセル clicked and いいえ taken. The
// click left the box, which widened the name; the clerk goes on at the same character: 「ａｂXｃ」.
TEST_F(FocusAfterClosing, CompanyInformationKeepsTheCursorAfterCancelAndNo)
{
    ScopedApplicationState data;
    ResetDocumentData();
    QPointer<frmKihon> dialog = new frmKihon(&m_opener->window);
    open(dialog);
    Clerk clerk;
    clerk.then(QStringLiteral("会社名 has the keys"),
               [&] { return hasTheKeys(dialog) && QApplication::focusWidget() == corpName(*dialog); },
               [] { typed(QStringLiteral("abc")); });
    clerk.then(QStringLiteral("会社名 holds what was typed"), [&] { return corpName(*dialog)->text() == QStringLiteral("abc"); },
               [&] {
                   keys({QStringLiteral("Left")});
                   click(dialog->cmdCancel);
               });
    clerk.then(QStringLiteral("the question has the keys"), [] { return question() != nullptr; },
               [] { keys({QStringLiteral("Return")}); });
    // The clerk sees the cursor where it was, then types.
    clerk.then(QStringLiteral("会社名 has the keys again, the cursor before ｃ"),
               [&] {
                   return !question() && hasTheKeys(dialog) && QApplication::focusWidget() == corpName(*dialog)
                          && corpName(*dialog)->cursorPosition() == 2 && !corpName(*dialog)->hasSelectedText();
               },
               [] { typed(QStringLiteral("X")); });
    clerk.then(QStringLiteral("the key goes in where the cursor was"),
               [&] { return corpName(*dialog)->text().size() == 4; });
    QString stuck;
    EXPECT_TRUE(clerk.run(stuck)) << "waited in vain: " << stuck.toStdString() << "; 会社名 reads "
                                  << corpName(*dialog)->text().toStdString() << ", the cursor at "
                                  << corpName(*dialog)->cursorPosition();
    EXPECT_EQ(corpName(*dialog)->text(), QStringLiteral("ａｂXｃ"));
    msgbox::scriptAnswers({msgbox::vbYes});
    dialog->reject();
    msgbox::resetScript();
    delete dialog.data();
}

// 会社情報: each dialog of its buttons, opened from 所在地２ by the button's access key or by a
// click on it, and left by Esc or キャンセル: the keys go back where they were as it opened, the
// box (or the button the access key pressed), the clicked button. 登記上の所在地 left with OK moves
// on to the municipality code, the field after it.
TEST_F(FocusAfterClosing, CompanyInformationsDialogsGiveTheKeysBackWhereTheyWere)
{
    ScopedApplicationState data;
    ResetDocumentData();
    QPointer<frmKihon> dialog = new frmKihon(&m_opener->window);
    open(dialog);
    enum class Open { AccessKey, Click };
    enum class Leave { Esc, Cancel, Ok };
    const struct
    {
        const char *what;
        QPushButton *button;
        Open open;
        const char *accessKey;
        Leave leave;
    } cases[] = {
        {"登記上の所在地 by Alt+T, Esc", dialog->cmdInputRegisteredAddress, Open::AccessKey, "alt+t", Leave::Esc},
        {"登記上の所在地 by Alt+T, キャンセル", dialog->cmdInputRegisteredAddress, Open::AccessKey, "alt+t", Leave::Cancel},
        {"登記上の所在地 clicked, Esc", dialog->cmdInputRegisteredAddress, Open::Click, "", Leave::Esc},
        {"職名リスト編集 by Alt+P, Esc", dialog->cmdShoMst, Open::AccessKey, "alt+p", Leave::Esc},
        {"その他４以降の入力 by Alt+E, Esc", dialog->cmdOther, Open::AccessKey, "alt+e", Leave::Esc},
        {"申請先・許可業種 clicked, Esc", dialog->cmdShowKyokaInfoDlg, Open::Click, "", Leave::Esc},
        {"所在地のフリガナ入力 clicked, Esc", dialog->cmdFurigana, Open::Click, "", Leave::Esc},
        {"登記上の所在地 by Alt+T, OK", dialog->cmdInputRegisteredAddress, Open::AccessKey, "alt+t", Leave::Ok},
    };
    QLineEdit *address2 = dialog->txtKihon[11];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<QDialog> sub;
        Clerk clerk;
        clerk.then(QStringLiteral("会社情報 has the keys"), [&] { return hasTheKeys(dialog); },
                   [&] { address2->setFocus(Qt::OtherFocusReason); });
        clerk.then(QStringLiteral("所在地２ has the keys"), [&] { return hasTheKeys(dialog) && QApplication::focusWidget() == address2; },
                   [&] {
                       if (c.open == Open::AccessKey)
                           keys({QString::fromLatin1(c.accessKey)});
                       else
                           click(c.button);
                   });
        clerk.then(QStringLiteral("the button's dialog has the keys"),
                   [&] {
                       sub = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                       return sub && sub != dialog && hasTheKeys(sub);
                   },
                   [&] {
                       switch (c.leave) {
                       case Leave::Esc: keys({QStringLiteral("Escape")}); break;
                       case Leave::Cancel:
                       case Leave::Ok:
                           for (QPushButton *button : sub->findChildren<QPushButton *>()) {
                               if (button->text() == (c.leave == Leave::Ok ? QStringLiteral("OK") : QStringLiteral("キャンセル")))
                                   click(button);
                           }
                           break;
                       }
                   });
        const auto expected = [&]() -> QList<QWidget *> {
            if (c.leave == Leave::Ok)
                return {dialog->txtKihon[14]};
            if (c.open == Open::Click)
                return {c.button};
            return {address2, c.button};
        }();
        clerk.then(QStringLiteral("the keys are back where they were"), [&] {
            return (!sub || !sub->isVisible()) && hasTheKeys(dialog) && expected.contains(QApplication::focusWidget());
        });
        QString stuck;
        const QWidget *focus = nullptr;
        const bool done = clerk.run(stuck);
        focus = QApplication::focusWidget();
        EXPECT_TRUE(done) << "waited in vain: " << stuck.toStdString() << "; the keys are with "
                          << (focus ? focus->metaObject()->className() + std::string(" ") + focus->objectName().toStdString()
                                    : std::string("no field"))
                          << (focus == dialog->txtKihon[14] ? " (市区町村コード)" : "");
    }
    msgbox::scriptAnswers({msgbox::vbYes});
    dialog->reject();
    msgbox::resetScript();
    delete dialog.data();
}
