#pragma once

// Large-font mode: entry windows can be shown 30 % larger. The mode switches between on and
// back-to-normal; each switch applies its factor to the current sizes, so on and off again
// returns every window to its designed size.

#include <QRect>
#include <QSize>

class QWidget;

// 0 never switched since start, 1 large fonts on, 2 switched back to normal.
extern qint32 glngFontMode;
// The factor the next ChangeSize calls apply: 1.3, 1/1.3 or 1.
extern double gdblFontScale;

inline constexpr double kLargeFontFactor = 1.3;

// The factor of a mode.
double FontScaleFor(qint32 mode);

// A normal window's frame grown by the factor and cut to the screen size.
QRect ScaledRect(const QRect &rect, double factor, const QSize &screen);
// A normal window's frame moved and cut so that it lies on the screen.
QRect KeptOnScreen(const QRect &rect, const QSize &screen);

// Sets the factor from the mode and calls ChangeSize of every loaded window but the designer
// windows and the main window.
void ScaleAllWindows();
// The window's font, and its size in normal state, times the factor, within the screen.
void ScaleWindow(QWidget *window);
void KeepWindowOnScreen(QWidget *window);
