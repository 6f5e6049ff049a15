#pragma once

// The kinds of box a clerk types in (a line, a masked line, an editable drop-down, a spin box, a
// multi-line and a rich text box), each made with a text, and the clerk's place in it: the
// cursor and the other end of the selection. And the rule of the program's entry windows that
// selects a box's whole text as it gets the keys.

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <fieldhelpers.h>

#include <functional>
#include <utility>

namespace boxkinds {

// A kind of box: its name and how it is made with its text.
struct BoxKind
{
    const char *what;
    std::function<QWidget *(QWidget *parent)> make;
};

inline QWidget *lineBox(QWidget *parent, const QString &text, const QString &mask = QString())
{
    auto *line = new QLineEdit(parent);
    if (!mask.isEmpty())
        line->setInputMask(mask);
    line->setText(text);
    return line;
}

inline const BoxKind kKinds[] = {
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
inline QLineEdit *lineOf(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line;
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit();
    return qobject_cast<QAbstractSpinBox *>(field) ? field->findChild<QLineEdit *>() : nullptr;
}

inline QString textOf(QWidget *field)
{
    if (QLineEdit *line = lineOf(field))
        return line->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return plain->toPlainText();
    return static_cast<QTextEdit *>(field)->toPlainText();
}

// The cursor and the other end of the selection in a field's text.
inline std::pair<int, int> placeOf(QWidget *field)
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
inline void place(QWidget *field, int anchor, int position)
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

// Selects the whole text of a box that gets the keys, by a call queued then, as the program's
// entry windows do (a box the clerk comes to is offered for retyping).
class SelectOnFocus final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            ++arrivals;
            auto *field = static_cast<QWidget *>(watched);
            QTimer::singleShot(0, field, [field] { widgets::SelectAllText(field); });
        }
        return false;
    }

    // How often a box got the keys.
    int arrivals = 0;
};

} // namespace boxkinds
