#pragma once

// Window services that the dialogs of every deliverable share: placing a dialog when it
// loads, scrolling a grid by lines with the mouse wheel and the hourglass for a long task. The
// question before a window throws away what the clerk typed is in discardguard.h.

#include <QObject>
#include <QPointer>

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

// Whether `window` is the active window of the document area it lies in (or lies in none). The
// main window coming back (a dialog over it closed) activates every frame of its area: only the
// area's active one is the window that has the keys, whose commands those are.
bool isActiveInItsArea(const QWidget *window);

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
