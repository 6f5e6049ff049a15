#pragma once

// The keyboard back with the window that opened another, as that other closes.

namespace widgets {

// Installs the rule, once in the process (the program's start, and a library whose windows a
// host shows): when a window that another opened (a dialog, a message box, a tool window)
// closes while the keys were its, the window that opened it gets them back, at the field it
// was in; while a modal window is still open, that one does. The desktop's window manager is
// not left to find a window: it may find none, as when a dialog closes right after its own
// question (はい): the window it gives the keys to, the dialog, is gone by then. A box that had the
// keys as the window opened gets them back with its cursor and selection as they were then (a
// line, a drop-down's or spin box's line, a text edit), whatever its window does as a box gets
// the keys (its whole text selected): the first key typed goes in at the clerk's place.
void giveFocusBackToOpeners();

} // namespace widgets
