/*
 * Gives a line edit its entry keys through an event filter: installEntryKeys attaches an EntryKeys
 * object, which selects the text on focus and leaves it to moveFocus to find the next or previous
 * control.
 */
#include "dialogsupport.h"

#include <fieldhelpers.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace fintrans {

namespace {

// The next (or previous) control that takes the focus by Tab, in the window's Tab order, and
// takes entry: the buttons are passed over.
void moveFocus(QWidget *from, bool forward)
{
    // The focus chain is a ring, so meeting the start again means that no other control qualifies,
    // and the focus stays.
    QWidget *w = from;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return;
        if (w->window() == from->window() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()
            && !widgets::passedOverByKeys(w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

class EntryKeys final : public QObject
{
public:
    // The field is also the QObject parent, so the filter is deleted with it.
    EntryKeys(QLineEdit *field, bool ignoreShift) : QObject(field), m_field(field), m_ignoreShift(ignoreShift) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_field)
            return false;
        if (event->type() == QEvent::FocusIn) {
            // The filter runs before the field's own focus handling; the zero timer selects
            // afterwards, so that handling cannot undo the selection.
            QTimer::singleShot(0, m_field, [field = m_field] { field->selectAll(); });
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool shifted = (key->modifiers() & Qt::ShiftModifier) && !m_ignoreShift;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            // With Shift held and ignoreShift false the focus stays, yet the key is still
            // swallowed.
            if (!shifted)
                moveFocus(m_field, true);
            return true;
        case Qt::Key_Up:
            if (!shifted)
                moveFocus(m_field, false);
            return true;
        default:
            return false;
        }
    }

private:
    QLineEdit *m_field;
    bool m_ignoreShift;
};

} // namespace

void installEntryKeys(QLineEdit *field, bool ignoreShift)
{
    if (field)
        field->installEventFilter(new EntryKeys(field, ignoreShift));
}

} // namespace fintrans
