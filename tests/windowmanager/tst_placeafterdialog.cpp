// The first key after a dialog goes where the clerk was. A box holds a text with the cursor
// inside it (or a part selected) as a dialog or a message opens over its window; the window is
// left every way there is; then one key is typed: the box holds its old text with that key at
// the cursor (over the selection), never that key alone. Tried on the tests' own desktop with a
// real window manager, whose activation gives the keys back, and with the windows' own rule that
// selects a box's whole text as it gets the keys.

#include "clerk.h"

#include <entryrules.h>
#include <fieldhelpers.h>
#include <msgbox.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Selects the whole text of a box that gets the keys, by a call queued then, as the program's
// entry windows do (a box the clerk comes to is offered for retyping).
class SelectOnFocus final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto *field = static_cast<QWidget *>(watched);
            QTimer::singleShot(0, field, [field] { widgets::SelectAllText(field); });
        }
        return false;
    }
};

// A kind of box: how it is made with its text, where the clerk's cursor is put, and what one
// key typed there gives in a box of the same kind that never lost the keys.
struct BoxKind
{
    const char *what;
    std::function<QWidget *(QWidget *parent)> make;
};

QWidget *lineBox(QWidget *parent, const QString &text, const QString &mask = QString())
{
    auto *line = new QLineEdit(parent);
    if (!mask.isEmpty())
        line->setInputMask(mask);
    line->setText(text);
    return line;
}

const BoxKind kKinds[] = {
    {"line box", [](QWidget *parent) { return lineBox(parent, QStringLiteral("abcdef")); }},
    {"masked box", [](QWidget *parent) { return lineBox(parent, QStringLiteral("1234567"), QStringLiteral("999-9999;_")); }},
    {"drop-down",
     [](QWidget *parent) {
         auto *combo = new QComboBox(parent);
         combo->setEditable(true);
         combo->addItems({QStringLiteral("abcdef"), QStringLiteral("ghi")});
         return static_cast<QWidget *>(combo);
     }},
    {"spin box",
     [](QWidget *parent) {
         auto *spin = new QSpinBox(parent);
         spin->setRange(0, 9999999);
         spin->setValue(123456);
         return static_cast<QWidget *>(spin);
     }},
    {"multi-line box",
     [](QWidget *parent) {
         auto *plain = new QPlainTextEdit(parent);
         plain->setPlainText(QStringLiteral("abc\ndef"));
         return static_cast<QWidget *>(plain);
     }},
    {"rich text box",
     [](QWidget *parent) {
         auto *rich = new QTextEdit(parent);
         rich->setPlainText(QStringLiteral("abc\ndef"));
         return static_cast<QWidget *>(rich);
     }},
};

// The line a field's text is edited in: the field, or a drop-down's or spin box's own box.
QLineEdit *lineOf(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line;
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit();
    return qobject_cast<QAbstractSpinBox *>(field) ? field->findChild<QLineEdit *>() : nullptr;
}

QString textOf(QWidget *field)
{
    if (QLineEdit *line = lineOf(field))
        return line->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return plain->toPlainText();
    return static_cast<QTextEdit *>(field)->toPlainText();
}

// The cursor and the other end of the selection in a field's text.
std::pair<int, int> placeOf(QWidget *field)
{
    if (QLineEdit *line = lineOf(field)) {
        const int position = line->cursorPosition();
        if (!line->hasSelectedText())
            return {position, position};
        return {line->selectionStart() == position ? line->selectionEnd() : line->selectionStart(), position};
    }
    const QTextCursor cursor = qobject_cast<QPlainTextEdit *>(field) ? static_cast<QPlainTextEdit *>(field)->textCursor()
                                                                     : static_cast<QTextEdit *>(field)->textCursor();
    return {cursor.anchor(), cursor.position()};
}

// Puts the cursor at `position`, the other end of the selection at `anchor`.
void place(QWidget *field, int anchor, int position)
{
    if (QLineEdit *line = lineOf(field)) {
        line->setCursorPosition(anchor);
        line->cursorForward(true, position - anchor);
        return;
    }
    const auto put = [&](auto *editor) {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    };
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        put(plain);
    else
        put(static_cast<QTextEdit *>(field));
}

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

// A dialog of the program's kind: a box, OK and キャンセル; OK leaves the keys to its opener.
struct SmallDialog final : QDialog
{
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    explicit SmallDialog(QWidget *parent) : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("詳細"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLineEdit(this));
        auto *buttons = new QDialogButtonBox(this);
        ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        move(120, 300);
    }
};

enum class Out { Esc, Cancel, CloseBox, Ok, MessageOk, MessageEsc, MessageCloseBox };

class PlaceAfterDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!desktop::missingDesktop().isEmpty())
            GTEST_SKIP() << desktop::missingDesktop().toStdString();
        installEntryRules();
        msgbox::resetScript();
    }
};

} // namespace

TEST_F(PlaceAfterDialog, EveryKindOfBoxKeepsTheClerksPlaceHoweverTheWindowOverItCloses)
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
    for (const BoxKind &kind : kKinds) {
        for (const auto &at : places) {
            for (const auto &way : ways) {
                SCOPED_TRACE(std::string(kind.what) + ", " + at.what + ", " + way.what);
                Opener opener(kind);
                QWidget *field = opener.field;
                QPointer<SmallDialog> dialog;
                QObject::connect(opener.dialogButton, &QPushButton::clicked, &opener.window, [&] {
                    dialog = new SmallDialog(&opener.window);
                    dialog->setAttribute(Qt::WA_DeleteOnClose);
                    dialog->exec();
                });
                QObject::connect(opener.messageButton, &QPushButton::clicked, &opener.window, [&] {
                    msgbox::MsgBox(QStringLiteral("確認しました。"), msgbox::vbInformation, QStringLiteral("確認"),
                                   &opener.window);
                });
                const bool message = way.out == Out::MessageOk || way.out == Out::MessageEsc || way.out == Out::MessageCloseBox;
                // The old text with the key over the selection, or at the cursor; a masked box
                // puts it as its mask does, which a box of the same kind that never lost the keys
                // shows.
                const QString before = textOf(field);
                QString expected = before;
                expected.replace(std::min(at.anchor, at.position), std::abs(at.position - at.anchor), QStringLiteral("7"));
                if (QLineEdit *line = lineOf(field); line && !line->inputMask().isEmpty()) {
                    std::unique_ptr<QWidget> twin(kind.make(nullptr));
                    place(twin.get(), at.anchor, at.position);
                    QTest::keyClick(twin.get(), Qt::Key_7);
                    expected = textOf(twin.get());
                }
                std::pair<int, int> placed;

                Clerk clerk;
                clerk.then(QStringLiteral("the opener has the keys"), [&] { return hasTheKeys(&opener.window); },
                           [&] { field->setFocus(Qt::OtherFocusReason); });
                clerk.then(QStringLiteral("the box has the keys"),
                           [&] { return QApplication::focusWidget() == field || field->isAncestorOf(QApplication::focusWidget()); },
                           [&] {
                               // After the selection the box's getting the keys queued.
                               QApplication::processEvents();
                               place(field, at.anchor, at.position);
                               placed = placeOf(field);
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
                // The clerk sees the cursor (the selection) where it was, then types.
                clerk.then(QStringLiteral("the box has the keys again, its cursor where it was"),
                           [&] {
                               return QApplication::activeModalWidget() == &opener.window && hasTheKeys(&opener.window)
                                      && (QApplication::focusWidget() == field || field->isAncestorOf(QApplication::focusWidget()))
                                      && placeOf(field) == placed;
                           },
                           [] { typed(QStringLiteral("7")); });
                clerk.then(QStringLiteral("the key typed arrives"), [&] { return textOf(field) != before; });
                QString stuck;
                const bool done = clerk.run(stuck);
                EXPECT_TRUE(done) << "waited in vain: " << stuck.toStdString() << "; the box holds "
                                              << textOf(field).toStdString() << " at " << placeOf(field).first << ","
                                              << placeOf(field).second;
                EXPECT_EQ(textOf(field), expected);
                // A place lost once is lost in every case after: the first says it.
                if (!done)
                    return;
            }
        }
    }
}
