#pragma once

// The tip that says at a field why an entry was cut or refused. It stands inside the field's
// window, below the field (below the current cell of a grid; above it where there is no room
// below), and goes at the next click, key or wheel turn, or after a while, and when its window
// is no longer the active one (a dialog opened over its box); a refusal said as its window was
// being left (the entry ended by the click on another window) stays in sight beside it. The click
// and the key still do what they would without the tip; only Esc, pressed to clear the tip,
// goes no further (the window would take it for キャンセル and drop what was typed). It never takes a
// click or the focus: a click on the box it covers reaches that box, and what is typed next
// goes there (a standard tool tip would take the click to close itself, and the text typed
// after it would land in the box the tip was about).

#include <QString>

class QAbstractItemView;
class QWidget;

namespace widgets {

void showEntryTip(QWidget *field, const QString &message);
// Below a cell of a grid other than its current one (the cell of an entry that was refused as
// the clerk moved on).
void showEntryTipAtCell(QAbstractItemView *grid, int row, int column, const QString &message);
void hideEntryTip();

// The tip while it is shown, else nullptr.
QWidget *shownEntryTip();

} // namespace widgets
