#pragma once

// A refusal or a cut said on the main window's status line. The line is one line as wide as
// the window: a message longer than that shows its leading sentences that fit, ending in 「…」
// (the tip at the field shows it whole), and the whole message is the line's tool tip.

#include <QString>

class QFontMetrics;
class QStatusBar;

namespace widgets {

// `message` as it fits in `width` pixels: whole; else the leading sentences (each ending in
// 「。」) that fit with 「…」 after them; else the first sentence cut short with 「…」.
QString fittedStatusText(const QString &message, const QFontMetrics &metrics, int width);

// Shows the message on the status line, fitted to its width; the whole message is its tool tip
// while it stands there shortened. The line follows its width while the message stands.
void showStatusNotice(QStatusBar *bar, const QString &message);
// Clears the line when it still shows `message` (shortened or not); another text stays.
void withdrawStatusNotice(QStatusBar *bar, const QString &message);

} // namespace widgets
