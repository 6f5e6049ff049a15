#pragma once

// A box's entry is what the clerk typed there. A box only passed through holds what its window
// put in it, in the form its record has it: leaving it takes nothing.

#include <functional>

class QLineEdit;
class QObject;

namespace widgets {

// Runs `taken` (while `context` lives and has not cut itself off from its children as it is
// taken down) as the entry of `box` ends (the box left, Enter, a command or the window's own
// code ending it) when the clerk changed its text since its window put it there or last took it,
// and it holds another text than that now: typed, pasted, cut, chosen from a drop-down's list,
// or a value picked into it (a picker marks the box modified, which counts whatever the text).
// A box passed through by Tab, Enter or a click, left as a window opened over it, or left with
// the text it had when the clerk came (a key typed and undone, or deleted again) takes nothing:
// its window does not tidy what it shows nor store it, so that a record from an older build
// keeps its text ("12.50" stays, where tidied it would be "12.5") and the data do not count as
// changed. Once taken, the text is the window's again.
void takeTypedEntry(QLineEdit *box, const QObject *context, std::function<void()> taken);

// Whether `box` holds an entry of the clerk's: a text changed since its window put it there or
// last took it, or a value marked as picked.
bool entryTyped(const QLineEdit *box);

} // namespace widgets
