#pragma once

// What the small dialogs of the statement entry share: entry fields that select their text on
// focus and move on with Enter or Down (back with Up).

#include <QObject>

class QLineEdit;
class QWidget;

namespace fintrans {

// Installs the entry keys on a field: Enter and Down move the focus to the next control, Up
// to the previous one (with `ignoreShift` also while Shift is held); the whole text is
// selected when the field gets the focus. Enter never reaches the field itself.
void installEntryKeys(QLineEdit *field, bool ignoreShift = false);

} // namespace fintrans
