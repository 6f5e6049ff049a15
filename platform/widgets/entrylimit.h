#pragma once

// Fields and grid cells that take a limited length of text. What a clerk types past the limit is
// cut to what has room, and the clerk is told at once: the program's status line (the receiver
// set here) and a tip at the field say how much the field takes, and the field is shown full
// (tinted) until its text has room again. A key with no room is refused, and what the field
// holds is never cut: a longer text a file gave it stays whole (it may shrink, not grow). A
// paste, a drop or a block pasted into cells that does not fit is refused whole and said the
// same way: the field or cell keeps what it held. A cut that goes unseen loses an address
// line's end on the printed form.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemView;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace widgets {

// What the clerk is told: the field takes `byteLimit` CP932 bytes (half as many full-width
// characters), or `charLimit` characters.
QString tooLongMessage(int byteLimit);
QString tooManyCharactersMessage(int charLimit);
// What a box or cell takes, in words: 全角7文字（半角15文字）まで for `byteLimit` bytes, else
// 15文字まで for `charLimit` characters.
QString limitInWords(int byteLimit, int charLimit);
// A paste of `entry` longer than the box takes is refused whole: nothing of it goes in, and the
// clerk is told how much the box takes, with what the box holds beside it when `withHeld`.
QString pasteTooLongMessage(const QString &entry, int byteLimit, bool withHeld);
QString pasteTooManyCharactersMessage(const QString &entry, int charLimit, bool withHeld);

// The characters a data file would not give back as they are (CP932 lacks them, or holds them
// only as another character: ¥, ‾) that `text` has more of than `held`, the text before the
// entry: each once; empty when the entry may go in. A character a
// damaged file byte became (U+FFFD) is the file's own and never counts.
QString unwritableEntry(const QString &text, const QString &held);

// What the clerk is told of characters a data file would not give back as they are
// (`characters`: each once): those it cannot hold (𠮷), and those it would change (¥ comes back
// as \), with the character to take instead where there is one (￥). The first for an entry
// typed, the second for a paste into a box or a cell, which is refused whole, the third for a
// block pasted into a grid of which `cells` cells were left as they were. Characters that a
// font may draw as one another (many Japanese fonts draw \ as ¥ and ~ as ‾) are named in words
// with their codes (円記号（U+00A5）, 逆斜線（U+005C）), so that the message reads right whatever
// the font draws; any other character is shown with its code.
QString unwritableCharactersMessage(const QString &characters);
QString pasteRefusedMessage(const QString &characters);
QString blockPasteRefusedMessage(const QString &characters, int cells);
// The message for an entry refused for `characters`: of a paste when the entry was `pasted`.
QString refusedEntryMessage(const QString &characters, bool pasted);

// What the clerk is told of a keystroke, conversion or paste that a box or cell refused for
// what it takes (a letter in a digits box): `entry` is what was typed or pasted (empty when not
// known), `takes` what the box takes, in words ("数字"; empty: not said).
QString refusedInputMessage(const QString &entry, const QString &takes, bool pasted);
// What is said of one cell of a block paste that kept its value because its column does not
// take `entry`: `takes` what it takes, in words; `place` names the column (「般特」の欄), empty
// for その欄.
QString blockCellRefusedReason(const QString &entry, const QString &takes, const QString &place);
// The same for a cell that kept its value because `entry` holds `characters` a data file would
// not give back.
QString refusedCharactersReason(const QString &entry, const QString &characters);
// The cells of a block paste that kept their values (`cells` of them), in one message: that
// they kept them, then each reason said of them (`reasons`, in the order of the cells) once.
QString blockPasteRefusalsMessage(const QStringList &reasons, int cells);
// A block of `rows` x `columns` that reaches past the cells that take input from where it was
// pasted (`roomRows` x `roomColumns` of them): nothing of it was pasted.
QString blockPastePastInputMessage(int rows, int columns, int roomRows, int roomColumns);
// A paste where no cell takes typed text (a check box, a fixed cell, a grid its window locked):
// `entry` is what was pasted.
QString pasteOnNoInputMessage(const QString &entry);
// The same for a pasted block `rows`, naming its text when it is one cell's.
QString pasteOnNoInputMessage(const QList<QStringList> &rows);
// Fits a pasted block `rows` to the `roomRows` x `roomColumns` cells that take input where it
// lands (fitToInputCells, which may leave out empty cells past them): empty when it fits, else
// what the clerk is told of why nothing of it was pasted.
QString blockRoomRefusal(QList<QStringList> &rows, int roomRows, int roomColumns);

// While a block is pasted into a grid, the refusals said of its cells with reportCellRefused
// (the window's own rules, such as a date that is no date, as it hears of each changed cell)
// are gathered instead of said one over the other, so that the paste says them all at once.
struct CellRefusal
{
    int row = -1;
    int column = -1;
    QString message;
};
class GatheredRefusals final
{
public:
    explicit GatheredRefusals(const QAbstractItemView *grid);
    ~GatheredRefusals();
    GatheredRefusals(const GatheredRefusals &) = delete;
    GatheredRefusals &operator=(const GatheredRefusals &) = delete;
    // What was gathered so far (each message on one line), and no more from now on.
    QList<CellRefusal> take();

private:
    const QAbstractItemView *m_grid;
    bool m_gathering = true;
};
// Says at once, at the first of them, what the cells of a block paste refused (`refusals`, in
// any order, `cells` cells that kept their values): said as a refused paste
// (blockPasteRefusedMessage) when every refusal was for the characters `unkept` a data file
// would not give back, else each reason once (blockPasteRefusalsMessage).
void reportBlockPasteRefused(QAbstractItemView *grid, QList<CellRefusal> refusals, int cells,
                             const QString &unkept);
// Whether the refusals said of the grid's cells are being gathered.
bool gathersRefusals(const QAbstractItemView *grid);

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
// The same for a cell of a grid, which need not be its current one: the tip stands at that cell.
void reportCellRefused(QAbstractItemView *grid, int row, int column, const QString &message);

// A paste went in whole: what was said of an earlier refused or cut entry is no longer the news,
// and the status line stops saying it. Pastes into boxes tell it themselves; a grid that pasted
// a block without a refusal calls it.
void pasteTaken();

// How the entry under way in a box came: a paste is known by the paste itself (Ctrl+V,
// Shift+Insert, the middle button, the box's own menu, the window's paste command through
// pasteInto), typing by a key or a conversion of the input method; what it brought (the key's
// text, the conversion, the clipboard). Boxes are watched from guardTextEntries on; watchEntries
// watches one box before that (a box with a check of its own).
void watchEntries(QWidget *field);
bool entryIsPaste(const QWidget *field);
QString entryBrought(const QWidget *field);

// The window's paste command on a box (a line box, an editable drop-down, a multi-line box, the
// editor of a grid cell): pastes the clipboard as the box's own paste does, known as a paste.
void pasteInto(QWidget *field);

// Refuses, in every text box of the program (line boxes, editable drop-downs, multi-line boxes,
// grid cell editors), a character the data files cannot hold (one that CP932 lacks, such as
// 𠮷): what is typed, pasted, dropped or converted with it does not go in, and the clerk is told
// which character and why. What a box held already stays. A line box with a maximum length
// that stops an entry says so too, with the length. An editable drop-down takes what is typed
// as typed: nothing of its list is filled in (「50」 stays 50, not 500%). File choosers are left
// alone: file names are no data. Installed once on the application; later calls do nothing.
void guardTextEntries();

// Leaves a box out of that refusal: what it takes is no data (a file name).
void takeAnyCharacters(QWidget *field);

// Whether the field is marked full: the last entry was cut and its text has not got room for
// another full-width character since.
bool isShownFull(const QWidget *field);
// Takes the mark away (a field filled with another record's text).
void clearShownFull(QWidget *field);

// The limit a box holds its text to: CP932 bytes (limitEntryBytes), characters (the lesser of
// limitEntryCharacters and a maximum length the box was given); 0: none.
struct EntryLimit final
{
    int bytes = 0;
    int characters = 0;
    bool any() const { return bytes > 0 || characters > 0; }
};
EntryLimit entryLimitOf(const QWidget *box);

// What an entry that made a box's text `held` into `text` (the cursor now at `cursor`) leaves in
// a box of `limit` (limitEntryBytes, limitEntryCharacters): `text` when it fits, or grows no
// longer than `held` (a deletion, a character put in place of another in a longer text a file
// gave the box); else `held` with as much of what the entry put in as has room, at a whole
// character, and `held` itself when nothing has room. What the box held is never cut.
struct FittedEntry final
{
    QString text;
    qsizetype cursor = 0;
};
FittedEntry fitEntry(const QString &held, const QString &text, qsizetype cursor, EntryLimit limit);

// Limits a line box to `bytes` CP932 bytes (0 or less: no limit): typed or converted text
// beyond it is cut at a whole character and reported; a paste beyond it is refused.
void limitEntryBytes(QLineEdit *line, int bytes);
// The same for a multi-line box (the editor of a cell of several lines).
void limitEntryBytes(QPlainTextEdit *edit, int bytes);
// Whether only the maximum length set on a box (setMaxLength) stops `incoming`, put in place of
// its selection: it goes past the length, and the box's own rule (its validator) would take it.
// The box drops the rest silently, and the guard of guardTextEntries says so with the length; a
// box's own check (allowOnly) leaves such an entry to it and says what its rule refuses.
bool goesPastMaxLength(const QLineEdit *line, const QString &incoming);
// Gives a limited line box the form the program made of what was typed as the entry ended (a
// name widened to full-width characters): cut to the box's limit and said as a cut entry where
// that form is longer than the box takes.
void setEntryText(QLineEdit *line, const QString &text);
// The same for `characters` characters; a longer text the box was given is kept, not cut, but
// cannot grow.
void limitEntryCharacters(QLineEdit *line, int characters);

} // namespace widgets
