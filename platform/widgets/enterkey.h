#pragma once

// What Enter does where a window does not say: it moves on in a grid and presses no button the
// clerk did not aim at. A grid whose cell is not being edited takes Enter itself and moves its
// active cell on (its window's own key rules come first); a push button takes Enter when it
// has the focus; any other Enter goes to the window, and a dialog presses with it only the
// button it names as its default (QPushButton::setDefault), never the first button that Qt
// would otherwise make an "auto default".

class QAbstractItemView;
class QDialog;
class QKeyEvent;
class QWidget;

namespace widgets {

// Where Enter moves the active cell of a grid whose cell is not being edited.
enum class EnterMove {
    Next,    // to the next cell that takes input, to the right and on along the next rows
    Down,    // to the next cell that takes input below, in the same column
    Window,  // nowhere: the grid leaves Enter to its window (a list whose Enter is its dialog's default)
};

// A grid's Enter direction; Next unless set. From the grid's last cell that takes input Enter
// moves the focus to `after`, or to the next field in the Tab order when it is null.
void setEnterMove(QAbstractItemView *view, EnterMove move, QWidget *after = nullptr);
EnterMove enterMove(const QAbstractItemView *view);

// Enter that ends an entry in one of the grid's cells (its editor open) also moves on, as Enter
// on the cell would, once the entry was taken: the clerk types a column of values with one Enter
// each, and what is typed next never starts over the cell just filled. An entry its window
// refuses (the editor opened again, or a message over the window) stays where it is. For plain
// grids whose windows set an Enter direction; the entry grids have their windows' own rule.
void moveOnAfterEntry(QAbstractItemView *view);

// Enter without Shift, Ctrl or Alt in a grid whose cell is not being edited: the active cell
// moves in the grid's Enter direction to the next cell that takes input (a move the grid's
// window refuses is passed over), and from the last such cell the focus goes on to the next
// field as Tab would. True when the key was taken; false for any other key, a cell being
// edited, a grid that takes no input at all or one that leaves Enter to its window.
bool moveByEnter(QAbstractItemView *view, const QKeyEvent *key);

// The key navigation of an entry field (a text box, check box, option button, drop-down):
// Enter or Down without Shift moves the focus to the next field, Up without Shift to the
// previous one (MoveFocusByKey); the key goes no further. An Enter that confirms an
// input-method conversion stays the input method's.
void moveFocusByKeys(QWidget *field);

// Whether a key is Enter (either key) without Shift, Ctrl or Alt.
bool isPlainEnter(const QKeyEvent *key);

// The dialog's push buttons stop being "auto default", and a default that a button box gave
// itself when it was shown is taken back: Enter in the dialog's boxes presses the button its
// code set as the default and no other. guardEnterKeys does this for every dialog as it is
// shown; a dialog that may be shown without the guard (by a library's host) calls it itself.
void settleDefaultButton(QDialog *dialog);

// Installs, once for the program, the rules above for every window: grids of any kind move on
// with Enter, a focused push button takes it, dialogs keep their default alone, and an Enter
// that confirms an input-method conversion presses nothing. A dialog or document window
// opens with the focus in its first entry field (firstEntryField) unless its code put the
// focus in a field itself (a button or a read-only box is none). A Tab comes to a group of
// option buttons on its choice, or its first button, and chooses nothing
// (readyOptionGroupsForKeys); an arrow inside the group chooses the button it goes to
// (chooseByArrowKey). The focus that a window's opening or a key gives a field shows
// as after Tab (showFocusMark). A key with Alt types nothing into a box or a cell's editor: it
// is an access key, and one that no menu or button takes only beeps. And Esc in a cell's open editor, or in a box whose input-method conversion
// is open, only ends that entry: it never goes on to the window as its キャンセル.
void guardEnterKeys();

} // namespace widgets
