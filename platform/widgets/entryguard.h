#pragma once

// An entry that is refused as it ends, in a cell or in a box, is said at its cell or box before
// anything else happens. The click that ended it (on a button, a toolbar tool, a menu, a pane
// entry, another field) is held back whole: nothing it aimed at acts or opens until the clerk
// clicks again, and the focus it took goes back to the refused cell or box, where the clerk's
// next key puts the entry right (on a button the keys typed next went nowhere). A command that takes no focus
// (a toolbar tool, a menu, a command key) leaves an entry open that the cell will take (a paste
// goes into its editor); one the cell will refuse it ends first, as a click on a button does,
// and is held back. A box the clerk typed in has its entry ended by such a command as leaving
// the box ends it (the window takes the text, or refuses it), the focus staying in the box: a
// refused one holds the command back. A menu opened from the keyboard (Alt and its access key)
// takes the keys for its time only: a grid and an entry open in its cell stay as they were, as for
// a menu opened by a click, and leaving the menus gives the keys back to them.
//
// A window's own checks go through the same rule: a box's refusal the window registers
// (guardBoxEntry), a cell's refusal the window says as it hears of the changed cell
// (refuseCellEntry). Said at the box or cell (the tip and the status line), the click or key
// that ended the entry held back, the value the box or cell held kept.

#include <functional>

class QAbstractItemView;
class QLineEdit;
class QModelIndex;
class QString;
class QWidget;

namespace widgets {

// Installs, once for the program, the watch over clicks and command keys that ends entries and
// holds back what a refusal stops; it comes with the first guarded cell or box otherwise, which
// would leave a box of the main window's command bar unwatched until a grid is made.
void guardEntries();

// Whether the window of `grid` will refuse `text` as the entry of `cell` ends.
using EntryRefusal = std::function<bool(const QModelIndex &cell, const QString &text)>;

// Watches the program's clicks and command keys from now on for the cells of `grid` that can
// refuse an entry as it ends. Each call adds a rule (the grid's own, its window's for its dates):
// an entry any of them refuses is refused.
void guardCellEntries(QAbstractItemView *grid, EntryRefusal refuses);

// Whether a rule given for `grid` refuses `text` as the entry of `cell` (a number out of its
// range, what is no date in a date cell).
bool refusesCellEntry(const QAbstractItemView *grid, const QModelIndex &cell, const QString &text);

// What the window of a box says as it refuses `text` at the end of the box's entry; empty: the
// text is taken.
using BoxRefusal = std::function<QString(const QString &text)>;

// The window's rule for what `box` takes as its entry ends (an amount over what may be given, a
// code that is no code). An entry it refuses as the box is left (a click elsewhere, Tab, Enter,
// a command key, a toolbar tool) is said at once at the box, the box shows again what it held as
// the entry began (given back as typed: what follows its typing follows) and keeps the focus,
// and what ended the entry goes no further: the window's own handlers of the box being left see
// the text kept. A text the box held as the entry began
// is never refused (the clerk typed nothing). The next click acts.
void guardBoxEntry(QLineEdit *box, BoxRefusal refusal);

// A cell's entry refused by its window's own check as the window hears of the changed cell (a
// code that another row holds): said at once at the cell and the click or key that ended the
// entry held back, as the grid's own refusals are; among the refusals of a block paste it is
// said with them. The window puts back what the cell held.
void refuseCellEntry(QAbstractItemView *grid, int row, int column, const QString &message);

// A box's entry refused by its window's own check as the window hears that the entry ended (a
// value it could not apply): said at once at the box (the tip and the status line), the click or
// key that ended the entry held back and the focus given back to the box, as guardBoxEntry's
// refusals are. What the box shows is the window's to set: the text it held, or the one refused,
// to be put right.
void refuseBoxEntry(QWidget *box, const QString &message);

// The entry of `box`, an editor of a tool window that serves another window (the property
// sheet's row beside the designer's sheet), ends at any click elsewhere in the program, whichever
// window it goes to, at a key typed into another window and at a command key: a click on the
// sheet would otherwise act while the typed value waited unseen, and be thrown away with the
// next selection. `end` takes the entry or refuses it (refuseBoxEntry); a refused one holds back
// the click or key that ended it, and the box's window comes to the front again with the focus
// in the box. Scrolling the view that holds the box (a click on its own scroll bars) is no
// leaving: the box moves with its row, and the entry stays open, refused value or not; nor is
// what the clerk does in a dialog over the program's windows. `end` hears whether a command ended
// the entry (a menu, a tool or a button clicked, a command key, a key typed into a menu) rather
// than a click or key in another field. The watch lasts while `box` is shown; a later call
// watches another box instead.
void endEntryAtAnyClickAway(QWidget *box, std::function<void(bool command)> end);

// The entry of a box was refused as it ended (said at the box): the click under way, when a
// button of the mouse is down, goes no further, and once the event that ended the entry is over
// the box has the focus (unless a message of another window stands over it).
void entryRefusedAsItEnded(QWidget *box);
// The same for the entry of a cell: the grid has the focus on that cell (a Tab or a click that
// moved the cursor on is undone), unless its editor is open again.
void cellEntryRefusedAsItEnded(QAbstractItemView *grid, int row, int column);

// How many entries were refused as they ended so far: a caller that ends an entry compares it
// before and after to learn whether the entry was refused, by whichever rule.
int entriesRefused();

// Ends the entry open in a cell's editor, as a click elsewhere in its window would: the text
// goes into the cell, and the grid has the focus when its window is the active one. Only the
// editor holding the focus of `window` (any window: of the active one) counts. True when the
// entry was refused.
bool endCellEntry(QWidget *window = nullptr);

// Ends the entry open in `window` as leaving it for OK does, before its close box stores or
// asks: a cell's editor as endCellEntry, a box or drop-down with the focus is left (it hears
// that its entry ended). True when a cell's entry was refused; a box says its own refusal.
bool endOpenEntry(QWidget *window);

// Ends the entry open in the cell editor that holds `field` (the editor or a part of it) as Esc
// does: the editor closes and the cell keeps what it held. False when `field` edits no cell.
bool dropCellEntry(QWidget *field);

// Whether a cell of `window` has its editor open with another text than the cell holds: what
// the clerk typed there is not in the cell yet.
bool openEntryChanged(QWidget *window);

} // namespace widgets
