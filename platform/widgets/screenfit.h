#pragma once

// Every window on the screen it is shown on. A window is never larger than what its screen
// offers for windows (the area left by panels and task bars, less the window's frame and
// title) and stands inside that area; a window whose fields and buttons need more height or
// width than there is shows them in a scrolling area, its row of buttons (OK, キャンセル)
// kept below it in view. So on a small screen (800 x 600) every field and button can be
// reached with the mouse.

#include <QMargins>
#include <QRect>

class QWidget;

namespace widgets {

// What the window system adds around the window: the frame and the title bar. Before the
// window is first shown the window system has not told it yet; a title bar and a border of
// the style's size are assumed then (none for a window without a frame).
QMargins windowFrameMargins(const QWidget *window);

// The room for the window's inner part on its screen: the screen's available area less the
// window's frame.
QRect screenRoom(const QWidget *window);

// Brings a top-level window within screenRoom: no larger than the room (scrolling where its
// least size is larger), moved inside it where it stands partly beyond. A maximised, full-screen
// or minimised window, a pop-up and a tool tip are left as they are.
void fitToScreen(QWidget *window);

// Fits the window to its screen each time it is shown from now on, whether or not the program
// keeps every window on the screen (a library's window in another host).
void fitToScreenWhenShown(QWidget *window);

// Whether the window shows its content in the scrolling area fitToScreen gave it.
bool scrollsOnScreen(const QWidget *window);

// While an instance lives, every top-level window of the program is fitted to its screen
// (fitToScreen) each time it is shown, its boxes and columns first widened to show their usual
// contents (showUsualContents), as are those of a window in the main window's area; the program
// keeps one for its whole run. A window of a
// library shown by a host without it is fitted where it is placed (CenterForm).
class WindowsOnScreen final
{
public:
    WindowsOnScreen();
    ~WindowsOnScreen();
    WindowsOnScreen(const WindowsOnScreen &) = delete;
    WindowsOnScreen &operator=(const WindowsOnScreen &) = delete;

private:
    bool m_installed = false;  // by this instance: a nested one leaves the rule to the first
};

} // namespace widgets
