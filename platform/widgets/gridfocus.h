#pragma once

// What follows whether a grid holds the keyboard focus (the edit commands of the main window's
// command bar): the grid itself or the editor of one of its cells. A menu opened over the grid,
// by a click (a pop-up) or from the keyboard (the menu bar holds the focus for the time of its
// menus), takes nothing from the grid: the menu's command is the grid's.

#include <functional>

class QAbstractItemView;

namespace widgets {

// Calls `focused` with true whenever the focus comes to `grid` or into one of its cells' editors,
// and with false as it leaves them for any other field or window (or the program goes to the
// back).
// The focus going on from one such grid straight to another leaves the commands to the other:
// the first hears nothing.
void followGridFocus(QAbstractItemView *grid, std::function<void(bool focused)> focused);

} // namespace widgets
