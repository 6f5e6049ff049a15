#pragma once

// The tip that says at a field why an entry was cut or refused. It stands inside the field's
// window, below the field (below the current cell of a grid; above it where there is no room
// below), and goes at the next click, key or wheel turn, or after a while. It never takes a
// click or the focus: a click on the box it covers reaches that box, and what is typed next
// goes there (a standard tool tip would take the click to close itself, and the text typed
// after it would land in the box the tip was about).

#include <QString>

class QWidget;

namespace widgets {

void showEntryTip(QWidget *field, const QString &message);
void hideEntryTip();

// The tip while it is shown, else nullptr.
QWidget *shownEntryTip();

} // namespace widgets
