#pragma once

// Fields and grid cells that take a limited length of text. What a clerk types or pastes past
// the limit is cut, and the clerk is told at once: the program's status line (the receiver
// set here) and a tip at the field say how much the field takes, and the field is shown full
// (tinted) until its text has room again. A cut that goes unseen loses an address line's end
// on the printed form.

#include <QColor>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace widgets {

// What the clerk is told: the field takes `byteLimit` CP932 bytes (half as many full-width
// characters), or `charLimit` characters.
QString tooLongMessage(int byteLimit);
QString tooManyCharactersMessage(int charLimit);

// The characters a data file would not give back as they are (CP932 lacks them, or holds them
// only as another character: ¥, ‾) that `text` has more of than `held`, the text before the
// entry: each once; empty when the entry may go in. A character a
// damaged file byte became (U+FFFD) is the file's own and never counts.
QString unwritableEntry(const QString &text, const QString &held);

// What the clerk is told of characters a data file would not give back as they are
// (`characters`: each once): those it cannot hold (𠮷), and those it would change (¥ comes back
// as \), with the character to take instead where there is one (￥). The first for an entry
// typed, the second for a paste into a box or a cell, which is refused whole, the third for a
// block pasted into a grid of which `cells` cells were left as they were.
QString unwritableCharactersMessage(const QString &characters);
QString pasteRefusedMessage(const QString &characters);
QString blockPasteRefusedMessage(const QString &characters, int cells);
// The message for an entry refused for `characters` that would have made `held` into `text`:
// an entry that was not `typed` and brought what the clipboard holds is said to be a paste.
QString refusedEntryMessage(const QString &characters, const QString &held, const QString &text, bool typed);

// What the clerk is told of a number out of a cell's range: the typed value and the values the
// cell takes.
QString numberOutOfRangeMessage(const QString &typed, qint64 minimum, qint64 maximum, bool thousands);

// The longest start of `text` of at most `units` UTF-16 units that ends on a whole character:
// a character outside the Basic Multilingual Plane is kept whole or left out, never halved.
QString leftCharacters(const QString &text, int units);

// The background of a field or cell shown full: light enough that the text stays as readable
// as on white.
inline const QColor kEntryFullTint{255, 226, 220};

// Where the message of a cut entry goes besides the tip at the field (the main window's
// status line); none: the tip alone. `withdrawn` hears of the message that no longer applies:
// the field it was about has room again or holds another record, or the clerk typed into
// another field; the status line then no longer shows it.
void setEntryNoticeReceiver(std::function<void(const QString &message)> receiver,
                            std::function<void(const QString &message)> withdrawn = {});

// A field or editor cut an entry: a beep, the message to the receiver and as a tip at the
// field, and the field marked full.
void reportEntryCut(QWidget *field, const QString &message);

// A field, editor or grid (nullptr: a paste into a grid) refused what was typed or pasted and
// kept its text: a beep, the message to the receiver and as a tip at the field.
void reportEntryRefused(QWidget *field, const QString &message);

// Refuses, in every text box of the program (line boxes, editable drop-downs, multi-line boxes,
// grid cell editors), a character the data files cannot hold (one that CP932 lacks, such as
// 𠮷): what is typed, pasted, dropped or converted with it does not go in, and the clerk is told
// which character and why. What a box held already stays. A line box with a maximum length
// that stops an entry says so too, with the length. File choosers are left alone: file names
// are no data. Installed once on the application; later calls do nothing.
void guardTextEntries();

// Leaves a box out of that refusal: what it takes is no data (a file name).
void takeAnyCharacters(QWidget *field);

// Whether the field is marked full: the last entry was cut and its text has not got room for
// another full-width character since.
bool isShownFull(const QWidget *field);
// Takes the mark away (a field filled with another record's text).
void clearShownFull(QWidget *field);

// Limits a line box to `bytes` CP932 bytes (0 or less: no limit): typed, pasted or converted
// text beyond it is cut at a whole character and reported.
void limitEntryBytes(QLineEdit *line, int bytes);
// The same for `characters` characters; a longer text the box was given is kept, not cut, but
// cannot grow.
void limitEntryCharacters(QLineEdit *line, int characters);

} // namespace widgets
