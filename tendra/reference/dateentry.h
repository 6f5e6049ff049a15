#pragma once

// What every date box and date cell does with a text that is no date: the clerk is told why
// («「H31/2/30」は日付として正しくありません。» and the reason) and the record keeps the date it
// held. A box keeps the text so that it can be put right; a cell whose entry has ended is said
// at once at the cell and shows again what it held. Nothing is emptied without a word. And the
// date dialog every date box and date cell offers on a double-click.

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

struct EraDate;
class QDate;
class QLineEdit;
class QTableWidget;
class QWidget;

// The widest date a date box or date cell shows, an era letter, year, month and day: what it
// shows whole (usualcontent.h).
inline const QString kWidestShownDate = QStringLiteral("M45/12/31");

// The message for a text typed as a date; empty when the text is a date (ParseDateInput reads
// it) or empty. `showaFirst` reads two-digit years 1-35 as 昭和 (dates of birth).
QString dateEntryMessage(const QString &text, bool showaFirst = false);

// The message for an era date typed into separate year, month and day boxes (texts as typed,
// empty for an empty box), in the era `eraName`: a part out of its range, or a day past the
// end of its month. Empty while the parts make a date or may still make one.
QString eraDatePartsMessage(const QString &eraName, const QString &year, const QString &month, const QString &day);

// Refuses what a box holds as the box is left: the message is shown once the event that
// brought the text is over, then the focus goes back into the box with its text selected. One
// message for one text while it waits to be shown. The click or command key whose start ended
// the box's entry (entryguard.h) goes no further. A text said already and not edited since is
// not said again as a click or Tab leaves the box (the click acts): the box shows again what
// the record holds (keepDateBox, keepEraDateBoxes) and the status line says so. Enter in the
// box says it again.
void refuseDateBox(QLineEdit *box, const QString &message);
// The same for a check of the window before it goes on (OK, the close box, another record): the
// window stays, and the refusal is said again even of a text said already.
void refuseDateBoxOnCheck(QLineEdit *box, const QString &message);

// The form in which a date field shows and stores its date.
enum class DateForm
{
    EraName,   // 平成18年04月01日: the company's, the licences' and the fiscal periods' dates
    ShortEra,  // H18/04/01: the staff's, the change rows' and the attached table's dates
};

// The widest date a field of `form` shows whole.
inline QString widestShownDate(DateForm form)
{
    return form == DateForm::EraName ? QStringLiteral("平成30年12月31日") : kWidestShownDate;
}

// The text of `date` in a field of `form`.
QString dateTextIn(const QDate &date, DateForm form);

// Every date box and date cell offers the date dialog: a double-click on the box, or on the
// cell or in its open editor, while it takes entries (enabled, shown, not read-only; the cell
// editable) opens the dialog beside it at the date it shows (today when it shows none). OK puts
// the date chosen, in the field's form, into the box and ends the box's entry as leaving it does
// (editingFinished), or puts it into the cell as an entry of it: the window takes it as it takes
// a typed date (a retirement date ticks 退職, the record stores it). キャンセル leaves the box or
// cell as it was, and an editor that was open opens again with what was typed in it.

// What a date box shows of the record (`held` gives the text it shows for the date the record
// holds) and the date dialog it offers. `ofBirth`: a text without an era letter reads two-digit
// years 1-35 as 昭和. `picked` follows a date taken from the dialog (a window that marks what
// the clerk changed marks it). Called once, as the window makes the box.
void keepDateBox(QLineEdit *box, DateForm form, std::function<QString()> held, bool ofBirth = false,
                 std::function<void()> picked = {});

// The year, month and day boxes of one era date, and the date the record holds (`held`). A
// date is stored whole or not at all: never a year without its month and day. Called once, as
// the window makes the boxes.
void keepEraDateBoxes(const std::array<QLineEdit *, 3> &boxes, std::function<EraDate()> held);
// What the era date of `box` holds once `box` is left (after the window's own check of its text).
enum class DateBoxesTaken
{
    Kept,     // nothing to store: the boxes show what the record holds, or the date waits for
              // the parts still to be typed while the clerk goes on within its boxes
    Taken,    // `date` is to be stored: the whole date, or no date where every box is empty
    Refused,  // a part makes no date, or one is missing as the clerk leaves the date's boxes
};
// A part missing is refused once the focus leaves the date's boxes, or a click or `onCheck`, a
// check of the window before it goes on (refuseDateBoxOnCheck), ends the entry.
DateBoxesTaken takeEraDateBoxes(QLineEdit *box, EraDate &date, bool onCheck = false);

// Whether a box of `window` was refused and its message is still to come: the click that took
// the focus from the box is then not carried out, so that the message is read at the box and
// not over a window the click would open.
bool dateRefusalWaits(const QWidget *window);

// Makes the grid remember, for the cells of `columns`, the text each held before its latest
// entry or paste, so that a refused date can be given up for it, and makes them offer the date
// dialog, in `form`. Called once, when the grid is made (before or after it is filled); rows
// inserted or removed later are followed. A click or command that would act past an entry these
// cells refuse is held back (entryguard.h); those of `birthColumns` read two-digit years 1-35 as
// 昭和, as dates of birth do. A double-click on these cells opens the dialog alone, no editor.
void keepDateCells(QTableWidget *grid, const QList<int> &columns, DateForm form, const QList<int> &birthColumns = {});

// Opens the date dialog of a date box or date cell now, as its double-click does (a key or a
// command of the window's own: F4, a cell's 日付... button, the roster's picker command). True
// when a date was taken.
bool pickDate(QLineEdit *box);
bool pickDate(QTableWidget *grid, int row, int column);

// The form of a date box or of the date cells of a column that offer the date dialog; none for
// other fields.
std::optional<DateForm> datePickerForm(const QLineEdit *box);
std::optional<DateForm> datePickerForm(const QTableWidget *grid, int column);

// Whether `box` shows a date its window keeps (keepDateBox) or a part of one (keepEraDateBoxes):
// its text is the date's, which leaving it puts back in the form the record gives.
bool keepsDate(const QLineEdit *box);

// Refuses what a grid cell holds: the message is shown once the entry has ended, then the cell,
// still holding what was typed, becomes the active cell again and opens for correction. The
// same text in the same cell is not reported twice until forgetRefusedDate (the cell took a
// date, or a command such as OK asks again). A clerk who gives up the correction with Esc sees
// again what the cell held just before the refused entry (keepDateCells), not the refused text
// and not what the window opened with; the window hears nothing of it.
void refuseDateCell(QTableWidget *grid, int row, int column, const QString &message);
void forgetRefusedDate(QTableWidget *grid);

// Refuses what an entry (typed, converted or pasted) just put into a grid cell, as the entry
// ends (Enter, a click elsewhere, the window losing the focus): the cell shows again what it
// held before the entry (keepDateCells), the window hears nothing of it, and the clerk is told
// at once, at the cell and on the status line, before anything else happens: the click that
// ended the entry goes no further (entryguard.h), so no window it aimed at opens over the
// refusal. An entry ended by a key in its editor opens again with the text typed, to be put
// right (Esc gives it up).
void refuseDateEntry(QTableWidget *grid, int row, int column, const QString &message);
// Whether an entry was refused in the grid since it last took a date (forgetRefusedDate) or
// since the last ask, and the clerk did not give the correction up with Esc. A command that
// confirms the window (OK, a move to another record) then stays once: the entry whose end came
// with the click on it was said at its cell, and is not taken for stored.
bool takeRefusedDateEntry(QTableWidget *grid);
