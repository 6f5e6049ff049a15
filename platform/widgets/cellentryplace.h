#pragma once

// A cell's entry goes on after a window opened over its grid (a dialog, a message, a tool window,
// another program taking the keys).

class QAbstractItemView;

namespace widgets {

// Installs the rule, once in the process (the program's start, and a library whose windows a host
// shows). As another window takes the keys from a cell's editor, the grid takes the entry as it
// would on leaving the cell (the cell holds what the clerk typed, for what reads it while the
// keys are away: a print, a save). When the keys come back to the grid with the cursor still on
// that cell, the entry goes on: the editor is there again with the text the clerk typed, the
// cursor and selection where they were, and the first key typed goes in at the cursor (a key that
// arrives before goes there too). Esc then ends it as it ends any entry: the cell holds again
// what it held as the entry began. A value put in the cell in the meantime (a value picked, the
// record changed in a dialog) stands, and the entry does not go on; nor does it once the cursor
// moved to another cell, the keys went to another field of the grid's window, or the clerk
// clicked into that window.
void keepCellEntriesOverWindows();

// Whether `grid` is taking the entry of a cell as the keys leave it for another window: a window
// that goes on to the next cell after every entry it stores stays on the cell, where the entry
// goes on once the keys are back.
bool takesEntryAsKeysLeave(const QAbstractItemView *grid);

} // namespace widgets
