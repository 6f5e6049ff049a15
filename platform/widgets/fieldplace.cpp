/*
 * Records the cursor, selection and text of a field as one value and restores them later, even
 * when the text has changed in between. boxOf reduces line edits, drop-downs and spin boxes to a
 * QLineEdit, while the two text edit classes are handled beside it. putBack sends the recorded
 * place and the current text through placeIn, which carries over both ends of the selection;
 * putBackAfterFocus does the same later, from the event loop. The FieldPlace carries all the state
 * between these calls.
 */
#include "fieldplace.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace widgets {

namespace {

// The box that shows a field's text: the field itself, or a drop-down's or spin box's own box.
QLineEdit *boxOf(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line;
    // A drop-down that is not editable has no line edit, so the result is null and the field
    // counts as having no place.
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit();
    // QAbstractSpinBox keeps its lineEdit() protected, so the box is looked up among the direct
    // children.
    if (qobject_cast<QAbstractSpinBox *>(field))
        return field->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

} // namespace

FieldPlace placeOf(QWidget *field)
{
    FieldPlace place;
    place.field = field;
    if (QLineEdit *box = boxOf(field)) {
        place.position = box->cursorPosition();
        // QLineEdit reports a selection as start and end, so the anchor is the end where the
        // cursor is not: with 2 to 5 selected and the cursor at 2, the anchor is 5.
        place.anchor = !box->hasSelectedText()                   ? place.position
                       : box->selectionStart() == place.position ? box->selectionEnd()
                                                                 : box->selectionStart();
        place.text = box->text();
    } else if (auto *text = qobject_cast<QTextEdit *>(field)) {
        place.position = text->textCursor().position();
        place.anchor = text->textCursor().anchor();
        place.text = text->toPlainText();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        place.position = plain->textCursor().position();
        place.anchor = plain->textCursor().anchor();
        place.text = plain->toPlainText();
    }
    return place;
}

QWidget *textEditorOf(QWidget *field)
{
    if (QLineEdit *box = boxOf(field))
        return box;
    if (qobject_cast<QTextEdit *>(field) || qobject_cast<QPlainTextEdit *>(field))
        return field;
    return nullptr;
}

QString placeText(QWidget *field)
{
    if (QLineEdit *box = boxOf(field))
        return box->text();
    if (auto *text = qobject_cast<QTextEdit *>(field))
        return text->toPlainText();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return plain->toPlainText();
    return QString();
}

FieldPlace placeIn(const FieldPlace &place, const QString &shown)
{
    if (shown == place.text)
        return place;
    FieldPlace moved = place;
    moved.text = shown;
    const auto at = [&](int position) {
        const QStringView before = QStringView(place.text).left(position);
        const QStringView after = QStringView(place.text).mid(position);
        if (shown.size() == place.text.size())
            return position;
        // When "1234" with the cursor at 2 becomes "1,234", the rest "34" still ends the text and
        // the cursor goes to 5 - 2 = 3. A cursor at the end has an empty rest, which matches every
        // text, so it stays at the end.
        if (shown.endsWith(after))
            return int(shown.size() - after.size());
        if (shown.startsWith(before))
            return position;
        return int(shown.size());
    };
    moved.position = at(place.position);
    moved.anchor = place.anchor == place.position ? moved.position : at(place.anchor);
    return moved;
}

void putBack(const FieldPlace &place)
{
    QWidget *field = place.field;
    if (!field || place.position < 0)
        return;
    const auto putCursor = [](auto *editor, const FieldPlace &here) {
        QTextCursor cursor = editor->textCursor();
        // The anchor goes first, because setPosition without KeepAnchor moves both ends.
        // textCursor() returns a copy, so nothing shows until setTextCursor.
        cursor.setPosition(here.anchor);
        cursor.setPosition(here.position, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    };
    if (QLineEdit *box = boxOf(field)) {
        const FieldPlace here = placeIn(place, box->text());
        if (here.anchor == here.position) {
            box->deselect();
            box->setCursorPosition(here.position);
        } else {
            // The length is negative when the cursor stood at the start of the selection: anchor 5
            // and position 2 give setSelection(5, -3), which leaves the cursor at 2 again.
            box->setSelection(here.anchor, here.position - here.anchor);
        }
    } else if (auto *text = qobject_cast<QTextEdit *>(field)) {
        putCursor(text, placeIn(place, text->toPlainText()));
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        putCursor(plain, placeIn(place, plain->toPlainText()));
    }
}

void putBackAfterFocus(const FieldPlace &place)
{
    QWidget *field = place.field;
    if (!field)
        return;
    // The calls the window queued as the field got the focus come after this one: the place goes
    // back at the next turn, once those queued for the field (and its box) have run.
    QMetaObject::invokeMethod(
        field,
        [place] {
            QWidget *again = place.field;
            if (!again)
                return;
            QMetaObject::invokeMethod(
                again,
                [place] {
                    QWidget *here = place.field;
                    if (!here)
                        return;
                    // Runs the calls still queued for the field, and then for its inner box, which
                    // is a receiver of its own, so that a select-all among them comes before the
                    // cursor is set and not after.
                    QCoreApplication::sendPostedEvents(here, QEvent::MetaCall);
                    if (QLineEdit *box = boxOf(here); box && box != here)
                        QCoreApplication::sendPostedEvents(box, QEvent::MetaCall);
                    putBack(place);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

} // namespace widgets
