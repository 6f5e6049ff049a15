#pragma once

// A refusal or a cut said on the main window's status line. A message wider than the window
// is shown whole on as many lines as it needs (up to three lines: a longer one shows its leading
// sentences that fit, ending in 「…」, and the whole message is the line's tool tip). The line
// keeps its height: the further lines stand over the lower edge of the window above it while the
// message stands, so that nothing in the window moves for a message.

#include <QString>

class QFontMetrics;
class QStatusBar;

namespace widgets {

// `message` as it fits in `width` pixels: whole; else the leading sentences (each ending in
// 「。」) that fit with 「…」 after them; else the first sentence cut short with 「…」.
QString fittedStatusText(const QString &message, const QFontMetrics &metrics, int width);

// Shows the message on the status line, on more lines where one is not wide enough; the whole
// message is its tool tip while it stands there shortened. The lines follow the line's width
// while the message stands, and are gone with it.
void showStatusNotice(QStatusBar *bar, const QString &message);
// Clears the line when it still shows `message` (shortened or not); another text stays.
void withdrawStatusNotice(QStatusBar *bar, const QString &message);

} // namespace widgets
