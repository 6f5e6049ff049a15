// The first key after a dialog goes where the clerk was. A box holds a text with the cursor
// inside it (or a part selected) as a dialog or a message opens over its window; the window is
// left every way there is; then one key is typed: the box holds its old text with that key at
// the cursor (over the selection), never that key alone. Tried on the tests' own desktop with a
// real window manager, whose activation gives the keys back, and with the windows' own rule that
// selects a box's whole text as it gets the keys.

#include "clerk.h"
#include "boxkinds.h"
#include "smalldialog.h"
#include "desktopfixture.h"
#include "dialogopeners.h"
#include "entrywalk.h"
#include "menudialogs.h"
#include "placewalk.h"

#include <dateentry.h>
#include <enterprobe.h>
#include <entrylimit.h>
#include <entryrules.h>
#include <fieldhelpers.h>
#include <msgbox.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

using namespace boxkinds;

namespace {

// The window the dialogs open from: the box of one kind, and two buttons reached by their
// access keys while the box keeps the keys, one for a dialog and one for a message. Modal, as
// the program's windows that open sub-dialogs are.
struct Opener final
{
    QDialog window;
    QWidget *field = nullptr;
    QPushButton *dialogButton = new QPushButton(QStringLiteral("詳細(&D)..."), &window);
    QPushButton *messageButton = new QPushButton(QStringLiteral("確認(&Q)"), &window);
    SelectOnFocus selecting;

    explicit Opener(const BoxKind &kind)
    {
        window.setWindowTitle(QStringLiteral("呼び出し元"));
        field = kind.make(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(dialogButton);
        layout->addWidget(messageButton);
        field->installEventFilter(&selecting);
        window.resize(420, 220);
        window.move(40, 40);
        window.setWindowModality(Qt::ApplicationModal);
        window.show();
    }
};


enum class Out { Esc, Cancel, CloseBox, Ok, MessageOk, MessageEsc, MessageCloseBox };

class PlaceAfterDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        desktop::requireDesktop();
        if (IsSkipped() || HasFatalFailure())
            return;
        installEntryRules();
        msgbox::resetScript();
    }
};

} // namespace

namespace {

// Every kind of box, the cursor inside it or a part selected, a dialog or a message over its
// window left every way, one key typed at once or once the place shows.
void walkEveryKindOfBox()
{
    const struct
    {
        const char *what;
        Out out;
    } ways[] = {{"Esc", Out::Esc},
                {"キャンセル", Out::Cancel},
                {"close box", Out::CloseBox},
                {"OK", Out::Ok},
                {"message, OK", Out::MessageOk},
                {"message, Esc", Out::MessageEsc},
                {"message, close box", Out::MessageCloseBox}};
    // The cursor inside the text, and a part of it selected (from the cursor back).
    const struct
    {
        const char *what;
        int anchor, position;
    } places[] = {{"cursor inside", 2, 2}, {"a part selected", 4, 1}};
    int number = 0;
    for (const BoxKind &kind : kKinds) {
        for (const auto &at : places) {
            for (const auto &way : ways) {
                const Typing typing = typingOfCase(number++);
                SCOPED_TRACE(std::string(kind.what) + ", " + at.what + ", " + way.what + ", " + typingName(typing));
                Opener opener(kind);
                QWidget *field = opener.field;
                QPointer<SmallDialog> dialog;
                QObject::connect(opener.dialogButton, &QPushButton::clicked, &opener.window, [&] {
                    dialog = new SmallDialog(&opener.window, QStringLiteral("詳細"), QPoint(120, 300));
                    dialog->setAttribute(Qt::WA_DeleteOnClose);
                    dialog->exec();
                });
                QObject::connect(opener.messageButton, &QPushButton::clicked, &opener.window, [&] {
                    msgbox::MsgBox(QStringLiteral("確認しました。"), msgbox::vbInformation, QStringLiteral("確認"),
                                   &opener.window);
                });
                const bool message = way.out == Out::MessageOk || way.out == Out::MessageEsc || way.out == Out::MessageCloseBox;

                Clerk clerk;
                PlaceWalk walk(clerk, &opener.window, field);
                clerk.then(QStringLiteral("the opener has the keys"), [&] { return hasTheKeys(&opener.window); },
                           [&] { field->setFocus(Qt::OtherFocusReason); });
                clerk.then(QStringLiteral("the box has the keys"), [&] { return walk.boxHasTheKeys(); },
                           [&] {
                               // After the selection the box's getting the keys queued.
                               QApplication::processEvents();
                               place(field, at.anchor, at.position);
                               walk.notePlace();
                               keys({message ? QStringLiteral("alt+q") : QStringLiteral("alt+d")});
                           });
                clerk.then(QStringLiteral("the window over the opener has the keys"),
                           [&] {
                               QWidget *modal = QApplication::activeModalWidget();
                               return modal && modal != &opener.window && hasTheKeys(modal);
                           },
                           [&] {
                               switch (way.out) {
                               case Out::Esc:
                               case Out::MessageEsc: keys({QStringLiteral("Escape")}); break;
                               case Out::CloseBox:
                               case Out::MessageCloseBox: closeBox(); break;
                               case Out::MessageOk: keys({QStringLiteral("Return")}); break;
                               case Out::Cancel: click(dialog->cancel); break;
                               case Out::Ok: click(dialog->ok); break;
                               }
                           });
                walk.thenTypeAtThePlace(typing, QStringLiteral("7"));
                QString stuck;
                const bool done = clerk.run(stuck);
                EXPECT_TRUE(done) << "waited in vain: " << stuck.toStdString() << "; " << walk.state().toStdString();
                // The old text with the key over the selection, or at the cursor; a masked box
                // puts it as its mask does, which a box of the same kind that never lost the keys
                // shows.
                QString expected = walk.expected();
                if (QLineEdit *line = lineOf(field); line && !line->inputMask().isEmpty()) {
                    std::unique_ptr<QWidget> twin(kind.make(nullptr));
                    place(twin.get(), at.anchor, at.position);
                    QTest::keyClick(twin.get(), Qt::Key_7);
                    expected = textOf(twin.get());
                }
                EXPECT_EQ(textOf(field), expected) << walk.state().toStdString() << "\n" << clerk.trace().toStdString();
                // A place lost once is lost in every case after: the first says it.
                if (!done)
                    return;
            }
        }
    }
}

} // namespace

TEST_F(PlaceAfterDialog, EveryKindOfBoxKeepsTheClerksPlaceHoweverTheWindowOverItCloses)
{
    walkEveryKindOfBox();
}

// The same on a loaded machine: the window manager's focusing and raising as the windows open
// and close come late, after the program has gone on (the keys come back, leave with a late
// deactivation and come back again).
TEST_F(PlaceAfterDialog, EveryKindOfBoxKeepsTheClerksPlaceUnderASlowWindowManager)
{
    const desktop::SlowWindowManager slow(300);
    walkEveryKindOfBox();
}

// Dialogs that follow one another before the keys come back (a choice, then the next question,
// then the print dialog): the clerk works in each, and the place waits for the keys through them
// all.
TEST_F(PlaceAfterDialog, APlaceWaitsThroughDialogsThatFollowOneAnother)
{
    Opener opener(kKinds[0]);
    auto *field = static_cast<QLineEdit *>(opener.field);
    QPointer<SmallDialog> first;
    QPointer<SmallDialog> second;
    QObject::connect(opener.dialogButton, &QPushButton::clicked, &opener.window, [&] {
        first = new SmallDialog(&opener.window, QStringLiteral("詳細"), QPoint(120, 300));
        first->setAttribute(Qt::WA_DeleteOnClose);
        if (first->exec() != QDialog::Accepted)
            return;
        second = new SmallDialog(&opener.window, QStringLiteral("次の確認"), QPoint(120, 300));
        second->setAttribute(Qt::WA_DeleteOnClose);
        second->exec();
    });
    Clerk clerk;
    clerk.then(QStringLiteral("the opener has the keys"), [&] { return hasTheKeys(&opener.window); },
               [&] { field->setFocus(Qt::OtherFocusReason); });
    clerk.then(QStringLiteral("the box has the keys"), [&] { return QApplication::focusWidget() == field; },
               [&] {
                   QApplication::processEvents();
                   field->setCursorPosition(2);
                   keys({QStringLiteral("alt+d")});
               });
    clerk.then(QStringLiteral("the first dialog has the keys"), [&] { return first && hasTheKeys(first); },
               [&] { click(first->ok); });
    clerk.then(QStringLiteral("the second dialog has the keys"),
               [&] { return second && hasTheKeys(second) && QApplication::focusWidget() && second->isAncestorOf(QApplication::focusWidget()); },
               [&] { click(second->box); });
    // A click is the clerk's; a key typed there would be a change the dialog asks about on Esc.
    clerk.then(QStringLiteral("the clerk clicked into the second dialog's box"),
               [&] { return second && QApplication::focusWidget() == second->box; },
               [] { keys({QStringLiteral("Escape")}); });
    clerk.then(QStringLiteral("the box has the keys again, its cursor where it was"),
               [&] {
                   return !second && hasTheKeys(&opener.window) && QApplication::focusWidget() == field
                          && field->cursorPosition() == 2 && !field->hasSelectedText();
               },
               [] { typed(QStringLiteral("7")); });
    clerk.then(QStringLiteral("the key typed arrives"), [&] { return field->text() != QStringLiteral("abcdef"); });
    QString stuck;
    EXPECT_TRUE(clerk.run(stuck)) << "waited in vain: " << stuck.toStdString() << "; the box holds "
                                  << field->text().toStdString() << " at " << field->cursorPosition()
                                  << (field->hasSelectedText() ? " selected" : "");
    EXPECT_EQ(field->text(), QStringLiteral("ab7cdef"));
}

// A window that hides its owner while it has the keys (the print preview hides the main window)
// and shows it again as it closes. The desktop may still hand the hidden owner the keys (an
// activation asked for just before it was hidden arrives after): the toolkit then passes them to
// the next field it can show. Shown again, the owner gives the clerk's field the keys back with
// its place.
TEST_F(PlaceAfterDialog, AWindowHiddenBehindAnotherGivesTheKeysBackToItsField)
{
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("持ち主"));
    auto *layout = new QVBoxLayout(&owner);
    auto *field = new QLineEdit(QStringLiteral("abcdef"), &owner);
    auto *next = new QLineEdit(&owner);
    layout->addWidget(field);
    layout->addWidget(next);
    SelectOnFocus selecting;
    field->installEventFilter(&selecting);
    next->installEventFilter(&selecting);
    owner.resize(420, 160);
    owner.move(40, 40);
    owner.show();

    auto preview = std::make_unique<QWidget>();
    preview->setWindowTitle(QStringLiteral("プレビュー"));
    preview->resize(300, 200);
    preview->move(200, 200);
    bool handedToHidden = false;
    Clerk clerk;
    clerk.then(QStringLiteral("the owner has the keys"), [&] { return hasTheKeys(&owner); },
               [&] { field->setFocus(Qt::OtherFocusReason); });
    clerk.then(QStringLiteral("the box has the keys"), [&] { return QApplication::focusWidget() == field; },
               [&] {
                   QApplication::processEvents();
                   field->setCursorPosition(2);
                   preview->show();
                   preview->activateWindow();
               });
    clerk.then(QStringLiteral("the preview has the keys"), [&] { return hasTheKeys(preview.get()); }, [&] { owner.hide(); });
    clerk.then(QStringLiteral("the owner is hidden"), [&] { return !owner.isVisible(); },
               [&] {
                   // The late activation of the hidden owner, then the preview's own again (as
                   // the toolkit hears them from the desktop: asking the desktop to activate a
                   // hidden window would only be refused).
                   QApplication::setActiveWindow(&owner);
                   handedToHidden = owner.focusWidget() != field;
                   QApplication::setActiveWindow(preview.get());
               });
    clerk.then(QStringLiteral("the preview has the keys again"), [&] { return hasTheKeys(preview.get()); },
               [&] {
                   preview.reset();
                   owner.show();
               });
    clerk.then(QStringLiteral("the box has the keys again, its cursor where it was"),
               [&] {
                   return hasTheKeys(&owner) && QApplication::focusWidget() == field && field->cursorPosition() == 2
                          && !field->hasSelectedText();
               },
               [] { typed(QStringLiteral("7")); });
    clerk.then(QStringLiteral("the key typed arrives"), [&] { return field->text() != QStringLiteral("abcdef"); });
    QString stuck;
    EXPECT_TRUE(clerk.run(stuck)) << "waited in vain: " << stuck.toStdString() << "; the keys are with "
                                  << (QApplication::focusWidget() == next ? "the next box" : "another widget");
    EXPECT_TRUE(handedToHidden) << "the toolkit kept the field of the hidden window: the case is not shown";
    EXPECT_EQ(field->text(), QStringLiteral("ab7cdef"));
    EXPECT_EQ(next->text(), QString());
}

namespace {

// A button of a window that opens another over it, pressed by its access key while a box of the
// window has the keys.
struct Opening
{
    QString button;
    QChar key;
    QString opens;  // the class of the window that opens
};

// The access key of a caption: the letter after its one '&'.
QChar accessKeyOf(const QString &caption)
{
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
}

// Whether a widget of `window` (or of the main window's menu bar, for a document window) shows
// `key` as its access key too: the key then only moves the keys among them, as in every program.
int ownersOfKey(QWidget *window, QChar key)
{
    int owners = 0;
    QList<QWidget *> scopes{window};
    if (!window->isWindow())
        scopes << window->window();
    for (QWidget *scope : scopes) {
        for (QWidget *widget : scope->findChildren<QWidget *>()) {
            if (!widget->isVisible() || (scope != window && window->isAncestorOf(widget)))
                continue;
            const QVariant text = widget->property("text");
            if (text.isValid() && accessKeyOf(text.toString()) == key)
                ++owners;
        }
        if (auto *main = qobject_cast<QMainWindow *>(scope); main && main->menuBar()) {
            for (QAction *menu : main->menuBar()->actions())
                if (menu->isVisible() && accessKeyOf(menu->text()) == key)
                    ++owners;
        }
    }
    return owners;
}

// Captions of buttons that end the window or start what reaches outside it (printing, removing a
// file): their windows are met by other walks.
bool endsOrReachesOut(const QString &caption)
{
    for (const char *word : {"OK", "キャンセル", "閉じる", "終了", "印刷", "プレビュー", "削除"})
        if (caption.contains(QString::fromUtf8(word)))
            return true;
    return false;
}

// The buttons of `window` with an access key of their own that open a window over it, found by
// pressing each as its click does (what opens is closed again at once).
QList<Opening> openingsOf(QWidget *window)
{
    QList<Opening> found;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        const QString caption = button->text();
        const QChar key = accessKeyOf(caption);
        if (key.isNull() || !button->isVisible() || !button->isEnabled() || endsOrReachesOut(caption)
            || ownersOfKey(window, key) != 1)
            continue;
        const QString opens = openedWhile([button] { button->click(); }, window);
        if (!opens.isEmpty())
            found.append({QString(caption).remove(QLatin1Char('&')), key, opens});
        if (!window->isVisible())
            break;
    }
    return found;
}

// The box the clerk is in as the window opens another: the widest text box of the window that
// takes a text of some length (not a date's part, not in a grid).
QLineEdit *widestBox(QWidget *window)
{
    QLineEdit *widest = nullptr;
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (!box->isVisible() || !box->isEnabled() || box->isReadOnly() || box->focusPolicy() == Qt::NoFocus
            || keepsDate(box) || qobject_cast<QComboBox *>(box->parentWidget())
            || qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
            continue;
        bool inside = false;
        for (QWidget *up = box->parentWidget(); up && up != window && !inside; up = up->parentWidget())
            inside = qobject_cast<QAbstractItemView *>(up) != nullptr;
        const widgets::EntryLimit limit = widgets::entryLimitOf(box);
        if (inside || (limit.any() && (limit.bytes > 0 ? limit.bytes : 2 * limit.characters) < 8))
            continue;
        if (!widest || box->width() > widest->width())
            widest = box;
    }
    return widest;
}

enum class Leave { Esc, Cancel, CloseBox, Ok };

// A button of `window` whose caption begins with `caption`.
QPushButton *buttonOf(QWidget *window, const QString &caption)
{
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->isVisible() && button->isEnabled() && button->text().remove(QLatin1Char('&')).startsWith(caption))
            return button;
    return nullptr;
}

class PlaceAfterProgramDialog : public DesktopDocumentsFixture
{
protected:
    void SetUp() override
    {
        DesktopDocumentsFixture::SetUp();
        if (!started())
            return;
        useMunicipalityTable(QStringLiteral("placelookups"));
        if (HasFatalFailure())
            return;
        waitForTheKeys();
        // The windows say what they say: the clerk reads it and goes on.
        msgbox::resetScript();
    }
    void TearDown() override
    {
        closeRosterOwner();
        // What the walk typed is no change to ask about as the program ends.
        msgbox::scriptAnswers({msgbox::vbNo});
        appState().gbDataChanged = false;
        DesktopDocumentsFixture::TearDown();
    }

    // Opens `opening` from the widest box of `window` (whose keys are with `keysWindow`) by its
    // access key, the cursor inside 「1234」, leaves what opens `leave`, and types a key: it goes in
    // at the cursor. False when the way is not offered (no such button) or OK moved the keys
    // elsewhere on purpose (noted in `walked`).
    void tryOpening(QWidget *window, QWidget *keysWindow, const Opening &opening, Leave leave, Typing typing, QStringList &walked)
    {
        // A way out that ended the window itself (a save dialog's question declined) ends its walk.
        if (!window->isVisible()) {
            walked << QStringLiteral("  (the window has closed)");
            return;
        }
        QLineEdit *box = widestBox(window);
        ASSERT_NE(box, nullptr);
        QPointer<QWidget> over;
        bool offered = true;
        bool ended = false;
        Clerk clerk;
        PlaceWalk walk(clerk, keysWindow, box);
        clerk.then(QStringLiteral("the window has the keys"), [&] { return hasTheKeys(keysWindow); },
                   [&] {
                       enterprobe::reveal(box);
                       box->setFocus(Qt::OtherFocusReason);
                   });
        walk.typeText(QStringLiteral("1234"), 2);
        walk.thenOpen(opening.button, [&] { keys({QStringLiteral("alt+") + opening.key}); });
        clerk.then(QStringLiteral("the window it opens has the keys"),
                   [&] {
                       // The button may end the window instead, with what the box holds now (a
                       // file name to save under).
                       if (!window->isVisible()) {
                           ended = true;
                           return true;
                       }
                       QWidget *modal = QApplication::activeModalWidget();
                       if (!modal || modal == keysWindow || !hasTheKeys(modal))
                           return false;
                       over = modal;
                       return true;
                   },
                   [&] {
                       if (ended)
                           return;
                       if (QString::fromLatin1(over->metaObject()->className()) != opening.opens)
                           ADD_FAILURE() << "opened " << over->metaObject()->className();
                       const bool message = qobject_cast<QMessageBox *>(over.data()) != nullptr;
                       switch (leave) {
                       case Leave::Esc: keys({QStringLiteral("Escape")}); break;
                       case Leave::CloseBox: closeBox(); break;
                       case Leave::Cancel:
                       case Leave::Ok:
                           if (message && leave == Leave::Ok) {
                               keys({QStringLiteral("Return")});
                           } else if (QPushButton *button = buttonOf(over, leave == Leave::Ok ? QStringLiteral("OK") : QStringLiteral("キャンセル"))) {
                               click(button);
                           } else {
                               offered = false;
                               keys({QStringLiteral("Escape")});
                           }
                           break;
                       }
                   });
        // A window the way out opens in turn (a question, a picker that follows a message) is
        // answered: a question after OK with its default, anything else with Esc; the window
        // over the box, still open after it, is then left by Esc.
        QSet<QWidget *> handled;
        bool escaped = false;
        clerk.then(QStringLiteral("the windows over it are gone"), [&] {
            if (ended)
                return true;
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != keysWindow && modal != window) {
                if (!hasTheKeys(modal))
                    return false;
                if (modal != over && !handled.contains(modal)) {
                    handled.insert(modal);
                    keys({qobject_cast<QMessageBox *>(modal) && leave == Leave::Ok ? QStringLiteral("Return")
                                                                                   : QStringLiteral("Escape")});
                } else if (modal == over && !handled.isEmpty() && !escaped) {
                    escaped = true;
                    offered = false;
                    keys({QStringLiteral("Escape")});
                }
                return false;
            }
            return !over || !over->isVisible();
        });
        // The window may take the clerk on as what opened closes (OK, a question answered, a
        // message that sends the clerk to the field to put right), or put another text in the
        // box: the window's doing. Else the box has the keys, its cursor where it was.
        walk.thenTypeAtThePlace(typing, QStringLiteral("7"), [&] {
            if (ended)
                return true;
            QWidget *focus = QApplication::focusWidget();
            if (!hasTheKeys(keysWindow) || !focus)
                return false;
            return focus == box ? box->text() != QStringLiteral("1234") && leave == Leave::Ok : true;
        });
        QString stuck;
        const bool done = clerk.run(stuck);
        QWidget *focus = QApplication::focusWidget();
        EXPECT_TRUE(done) << "waited in vain: " << stuck.toStdString() << "; " << walk.state().toStdString();
        if (ended) {
            walked << QStringLiteral("  (the window has closed)");
            return;
        }
        if (walk.typedKey()) {
            EXPECT_EQ(box->text(), walk.expected()) << walk.state().toStdString() << "\n" << clerk.trace().toStdString();
            walked.last() += QStringLiteral(" typed");
        } else if (!offered)
            walked << QStringLiteral("  (not offered)");
        else if (focus != box)
            walked << QStringLiteral("  (goes on to %1)").arg(focus ? enterprobe::describe(focus) : QString());
        else
            walked << QStringLiteral("  (puts 「%1」 in the box)").arg(box->text());
        // The box holds what the program put there again, unstored.
        box->setText(QString());
    }

    // Every window a button of a document window opens by its access key over its widest box.
    void walkTheDocumentsOpenings();
    // Every dialog of the menus opened over 様式１'s widest box and left by Esc and its close box.
    void walkTheMenusDialogs();

    void walkOpenings(QWidget *window, QWidget *keysWindow, const QString &title, const QList<Opening> &openings,
                      QStringList &walked)
    {
        const std::pair<const char *, Leave> ways[] = {
            {"Esc", Leave::Esc}, {"キャンセル", Leave::Cancel}, {"close box", Leave::CloseBox}, {"OK", Leave::Ok}};
        int number = 0;
        for (const Opening &opening : openings) {
            walked << title + QStringLiteral(" ") + opening.button + QStringLiteral(": ") + opening.opens;
            for (const auto &way : ways) {
                // OK may take the clerk on elsewhere: the clerk sees where before typing.
                const Typing typing = way.second == Leave::Ok ? Typing::OnceSeen : typingOfCase(number++);
                SCOPED_TRACE(title.toStdString() + " " + opening.button.toStdString() + " " + way.first + ", " + typingName(typing));
                walked << QStringLiteral(" ") + QString::fromUtf8(way.first);
                tryOpening(window, keysWindow, opening, way.second, typing, walked);
                if (HasFailure())
                    return;
            }
        }
    }
};

} // namespace

// The document windows: every window a button of theirs opens by its access key while a box
// has the keys (基本情報参照 of 様式１ and of the change notice, the work types of 様式２).
TEST_F(PlaceAfterProgramDialog, EveryWindowADocumentsBoxOpensGivesTheClerksPlaceBack)
{
    walkTheDocumentsOpenings();
}

// The same on a loaded machine: the window manager's late deactivation and activation of the main
// window brings the document window forward again, which shows its records anew.
TEST_F(PlaceAfterProgramDialog, EveryWindowADocumentsBoxOpensGivesTheClerksPlaceBackUnderASlowWindowManager)
{
    const desktop::SlowWindowManager slow(300);
    walkTheDocumentsOpenings();
}

void PlaceAfterProgramDialog::walkTheDocumentsOpenings()
{
    QStringList walked;
    forEveryDocumentWindow([&](QWidget *window, const QString &title) {
        if (!widestBox(window))
            return;
        const QList<Opening> openings = openingsOf(window);
        walkOpenings(window, m_main.get(), title, openings, walked);
    });
    std::cout << walked.join(QLatin1Char('\n')).toStdString() << std::endl;
    for (const char *expected : {"様式１ 一般競争（指名競争）参加資格審査申請書（建設工事） 基本情報参照(A)...: QMessageBox"})
        EXPECT_TRUE(walked.contains(QString::fromUtf8(expected))) << expected << " not walked";
    EXPECT_TRUE(walked.contains(QStringLiteral(" Esc typed"))) << "no key was typed after a window closed";
}

// The program's dialogs, each opened as its caller opens it: every window a button opens by its
// access key while a box of the dialog has the keys (会社情報's 登記上の所在地, その他４以降, 職名
// リスト編集, 申請先・許可業種's 局長・知事名, the questions of the import, and so on).
TEST_F(PlaceAfterProgramDialog, EveryWindowADialogsBoxOpensGivesTheClerksPlaceBack)
{
    QStringList walked;
    for (const discardprobe::FoundDialog &found : everyDialog()) {
        if (!found.ownWindow)
            continue;
        const auto show = [&] {
            QDialog *dialog = found.open();
            dialog->setParent(m_main.get(), dialog->windowFlags() | Qt::Dialog);
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->show();
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            return std::unique_ptr<QDialog>(dialog);
        };
        QList<Opening> openings;
        {
            std::unique_ptr<QDialog> dialog = show();
            if (!widestBox(dialog.get()))
                continue;
            openings = openingsOf(dialog.get());
        }
        if (openings.isEmpty())
            continue;
        std::unique_ptr<QDialog> dialog = show();
        walkOpenings(dialog.get(), dialog.get(), QString::fromStdString(found.name), openings, walked);
        if (HasFailure())
            break;
    }
    std::cout << walked.join(QLatin1Char('\n')).toStdString() << std::endl;
    for (const char *expected : {"frmKihon 登記上の所在地の入力(T)...: frmCustomerRegisteredAddress",
                                 "frmKihon その他４以降の入力(E)...: frmCustomerCompanyOther",
                                 "frmKihon 職名リスト編集(P)...: frmYakushoku",
                                 "frmKihonKyokaInfo 局長・知事名の一覧(M)...: MinisterNamesDialog"}) {
        const qsizetype at = walked.indexOf(QString::fromUtf8(expected));
        EXPECT_GE(at, 0) << expected << " not walked";
        // Left by Esc, キャンセル and the close box, the keys are back in the box, where a key goes.
        for (qsizetype way = at + 1; at >= 0 && way <= at + 3 && way < walked.size(); ++way)
            EXPECT_TRUE(walked[way].endsWith(QStringLiteral(" typed"))) << expected << ": " << walked[way].toStdString();
    }
}

// A document window's box has the keys as a dialog of the main window's menus opens (by their
// access keys, as the clerk opens them): left by Esc or its close box, the box has the keys at
// the cursor it had.
TEST_F(PlaceAfterProgramDialog, EveryDialogOfTheMenusGivesADocumentsBoxItsPlaceBack)
{
    walkTheMenusDialogs();
}


void PlaceAfterProgramDialog::walkTheMenusDialogs()
{
    closingModals([] { ShowDocumentWindow(0); });
    QWidget *window = DocumentWindow(0);
    ASSERT_NE(window, nullptr);
    QLineEdit *box = widestBox(window);
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    const QList<MenuDialog> entries = menuDialogs(*m_main);
    QStringList walked;
    const std::pair<const char *, Leave> ways[] = {{"Esc", Leave::Esc}, {"close box", Leave::CloseBox}};
    int number = 0;
    for (const MenuDialog &entry : entries) {
        walked << entry.path + QStringLiteral(": ") + entry.dialog;
        for (const auto &way : ways) {
            const Typing typing = typingOfCase(number++);
            SCOPED_TRACE(entry.path.toStdString() + " " + way.first + ", " + typingName(typing));
            QPointer<QWidget> over;
            Clerk clerk;
            PlaceWalk walk(clerk, m_main.get(), box);
            clerk.then(QStringLiteral("the box has the keys"), [&] { return hasTheKeys(m_main.get()); },
                       [&] { box->setFocus(Qt::OtherFocusReason); });
            walk.typeText(QStringLiteral("1234"), 2);
            walk.thenOpen(entry.path, {});
            chooseFromMenus(clerk, m_main->commandBar(), entry);
            clerk.then(QStringLiteral("the dialog has the keys"),
                       [&] {
                           over = QApplication::activeModalWidget();
                           return over && hasTheKeys(over);
                       },
                       [&] {
                           if (QString::fromLatin1(over->metaObject()->className()) != entry.dialog)
                               ADD_FAILURE() << "opened " << over->metaObject()->className();
                           if (way.second == Leave::Esc)
                               keys({QStringLiteral("Escape")});
                           else
                               closeBox();
                       });
            walk.thenTypeAtThePlace(typing, QStringLiteral("7"));
            QString stuck;
            const bool done = clerk.run(stuck);
            EXPECT_TRUE(done) << "waited in vain: " << stuck.toStdString() << "; " << walk.state().toStdString();
            if (walk.typedKey())
                EXPECT_EQ(box->text(), walk.expected()) << walk.state().toStdString() << "\n" << clerk.trace().toStdString();
            if (!done)
                return;
        }
    }
    std::cout << walked.join(QLatin1Char('\n')).toStdString() << std::endl;
    for (const char *expected : {"IDM_MNUTOOLOPT", "IDM_MNUTOOLKIHON", "IDM_MNUTOOLSYOMAS", "IDM_MNUTOOLMINISTER"}) {
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const MenuDialog &e) { return e.id == QLatin1String(expected); }))
            << expected << " not walked";
    }
}
