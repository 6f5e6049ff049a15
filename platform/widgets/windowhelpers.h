#pragma once

// Window services that the dialogs of every deliverable share: placing a dialog when it
// loads, scrolling a grid by lines with the mouse wheel, the hourglass for a long task, and
// the question before a window throws away what the clerk typed.

#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;
class QWheelEvent;

namespace widgets {

// Moves a top-level window to the middle of its screen horizontally and one third down the
// free height. The window then fits its screen whenever it is shown (fitToScreen): one larger
// than the screen is not left with its title or its buttons off the screen.
void CenterForm(QWidget *window);

// A window taken down while it is shown hides on its way, after its own part is gone; a box or
// cell editor that gives up its text then, or a grid that reports it, must not reach it. Called
// first in the destructor of a window whose controls report to it: nothing of its children
// reaches it any more.
void letGoOfControls(QWidget *window);

// Whether `window` may go on to throw away what it holds, as its キャンセル, Esc or close box
// would: at once when it holds no change (`holdsChanges` false, and no cell's editor open with
// a text of its own); else the clerk is asked discardQuestion() under the window's caption,
// いいえ the default, and only はい lets it go on. A stray Esc, a key clerks press to leave a
// cell or to end the input method's conversion, so never throws a window's entries away.
bool mayDiscard(QWidget *window, bool holdsChanges);
QString discardQuestion();

// What the clerk can change in `window`, in a fixed order: the text of every box, drop-down
// and spin box, the state of every check box and option button, and every cell of its lists
// and grids. Editors of cells and other windows (a sub-dialog open over it) are not in it.
QStringList entryValues(const QWidget *window);
// Notes what `window` shows now as what it loaded; shownValuesChanged tells whether the clerk
// changed any of it since (false before the first note).
void noteShownValues(QWidget *window);
bool shownValuesChanged(const QWidget *window);

// The position CenterForm gives a window of `size` on a screen `area` (both in pixels).
QPoint centeredPosition(const QRect &area, const QSize &size);

// Wheel scrolling of one hooked widget at a time: each notch becomes `lines` single-step
// moves of its vertical scroll bar, or with a key or mouse button held `columns` moves of its
// horizontal bar. A wheel event the widget cannot scroll that way (hidden widget, no such
// bar, no whole notch) is passed on unchanged.
//
// 1 when the widget is now hooked, 0 when there was none; a hook first releases the widget
// hooked before it.
qint32 HookWheel(QWidget *widget);
void UnhookWheel();
// The hooked widget, or nullptr.
QWidget *hookedWheelWidget();

// What the hook does with one wheel event on `widget`: true when it scrolled (the event is
// then consumed), false when the event goes on to the widget.
bool WheelWindowProc(QWidget *widget, QWheelEvent *event);

// Lines and columns per notch. The lines come from the platform's wheel setting at every hook
// (3 when that is below 1); columns keep their value between hooks (1 when never set). The
// setters take 1 to 30 and ignore anything else.
qint32 GetWheelLines();
qint32 GetWheelColumns();
void SetWheelLines(qint32 lines);
void SetWheelColumns(qint32 columns);

// The hourglass for the lifetime of an instance; the pointer in force before comes back when
// the instance goes, on every path out. Without a GUI application it does nothing.
class PointerHourglass final
{
public:
    PointerHourglass();
    ~PointerHourglass();
    PointerHourglass(const PointerHourglass &) = delete;
    PointerHourglass &operator=(const PointerHourglass &) = delete;

private:
    bool m_set = false;
};

} // namespace widgets
