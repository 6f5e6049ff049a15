#pragma once

// The keys back at a tool window's box after a command of another window.

class QWidget;

namespace widgets {

// `box`, a box of a tool window that serves another window (the property sheet's row beside the
// designer), stays open while a command of that other window acts (a menu or a tool clicked, a
// command key). The windows the command opens (a dialog, a message), once closed, give the keys
// back to `box` with its cursor as it was, not to the window the command came from, and a key
// typed before the box's window has them goes into the box. A command that opens no window leaves
// the keys where they are, and the clerk's own click or key in another window than the box's
// (outside the menus and the windows the command opened) lets go of the box.
void giveKeysBackAfterCommand(QWidget *box);

} // namespace widgets
