#pragma once

// The question before a dialog throws away what the clerk typed or chose, one rule for every
// dialog of the program and of the libraries' dialogs it shows: キャンセル, Esc and the close box
// of a dialog that holds a change ask discardQuestion() first, and only はい lets it go. The
// guard (guardDiscards) asks for every dialog; a dialog says only where leaving it keeps what
// it holds (Leaving) or how it knows its changes (holdsChanges).

#include <QStringList>

class QDialog;
class QLineEdit;
class QMetaObject;
class QWidget;

namespace widgets {

// Whether `window` may go on to throw away what it holds, as its キャンセル, Esc or close box
// would: at once when it holds no change (`holdsChanges` false, and no cell's editor open with
// a text of its own); else the clerk is asked discardQuestion() under the window's caption,
// いいえ the default, and only はい lets it go on. After いいえ the clerk goes on where the
// question came: the focus in the field it was in (the box typed in when キャンセル was clicked),
// with its cursor and selection as they were, whatever the window does as the field gets the
// focus back. A stray Esc, a key clerks press to leave a cell or to end the input method's
// conversion, so never throws a window's entries away.
bool mayDiscard(QWidget *window, bool holdsChanges);
QString discardQuestion();

// The values of `window`: what the clerk types, ticks or chooses in it for the window to keep.
// They are the text of every box the clerk can type into, the choice of every drop-down and
// spin box, the state of every check box and option button, and every cell of its lists and
// grids that the clerk can type into or tick, in the order of Tab. What only changes the view
// is no value: the tab shown, the order a list is sorted into, where it is scrolled to, the
// current row or cell and any selection; the rows of a list that only offers them to choose
// from; the text of a read-only box (what the window shows of what is kept elsewhere); and a
// field the window marks as one that only finds or filters (markViewField). Editors of cells
// and other windows (a sub-dialog open over it) are not in it.
QStringList entryValues(const QWidget *window);
// Marks `field` (and what it holds) as one that only finds, filters or chooses what the window
// shows, as a search text does: what it holds is never a value of its window.
void markViewField(QWidget *field);
// Notes what `window` shows now as what it loaded; shownValuesChanged tells whether the clerk
// changed any of it since (false before the first note). The guard notes every dialog as it is
// shown, once what the dialog and its caller load as it opens is in; a window that shows
// another record, or stores without closing (its 適用, a choice it writes at once), notes again:
// what it stored is no change until the clerk changes something again.
void noteShownValues(QWidget *window);
bool shownValuesChanged(const QWidget *window);
// Puts `text` into `box` as its window offers it (the name of a file chosen in its list): a
// text the clerk did not type, so no change until the clerk edits it; the window's other
// values stay as they were noted.
void offerText(QLineEdit *box, const QString &text);

// Whether `window` holds changes that leaving it would throw away: what its own
// `Q_INVOKABLE bool holdsChanges() const` says when its class has one (a window that keeps
// changes beyond its fields, made in a dialog it opened), else shownValuesChanged.
bool holdsChanges(const QWidget *window);

// How leaving a dialog keeps what it holds, as its class declares it with
// Q_CLASSINFO("leaving", ...); a class that declares nothing throws its changes away.
enum class Leaving {
    Discards,       // キャンセル, Esc and the close box throw the changes away: the guard asks
    CloseBoxKeeps,  // "closeBoxKeeps": the close box stores as OK does, and the guard asks
                    // nothing (a close looks the same to it whichever way it came): the
                    // dialog's own reject() asks mayDiscard for its キャンセル and Esc
    Keeps,          // "keeps": every way out stores or hands on what the dialog holds
};
Leaving leavingOf(const QMetaObject *dialogClass);

// The dialogs of the program and its libraries, not those Qt makes for itself (message boxes,
// file choosers, print dialogs): these keep Qt's own ways.
bool isOwnDialog(const QDialog *dialog);

// Installs the rule, once in the process: the program's start calls it, and a library whose
// dialogs a host shows calls it as its object is made (in the application's thread; in another
// it does nothing). Every dialog of its own that is closed by reject() (its キャンセル, Esc) or
// by its close box asks mayDiscard(holdsChanges) first, unless its class keeps what it holds
// (leavingOf). いいえ leaves the dialog open as it was: nothing that closing it would set off
// (rejected(), finished()) goes out. A dialog that accepts, or ends with a result of its own,
// is not asked.
void guardDiscards();

} // namespace widgets
