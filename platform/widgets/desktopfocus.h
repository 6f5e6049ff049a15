#pragma once

// Where the desktop's keys are, as its window manager says: with a window of this program, with
// another program's, or with nobody (the window that had them closed and the window manager gave
// them to no window). Only the X11 desktop says it; elsewhere the keys are taken to be where the
// toolkit says.

#include <functional>

namespace widgets {

enum class DesktopKeys {
    Unknown,  // the desktop does not say (not X11)
    Nobody,   // no window has the keys
    Somebody, // a window has them (this program's or another's)
};

// Asks the desktop now.
DesktopKeys desktopKeys();

// Where the keys are asked for from now on, instead of the desktop (a test's stand-in); an empty
// function asks the desktop again.
void askDesktopKeysOf(std::function<DesktopKeys()> probe);

} // namespace widgets
