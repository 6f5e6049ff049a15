#pragma once

// The staff roster as the roster grid sees it, without widgets: which field each of the 66
// columns shows, how a typed cell text is stored, and the row commands and sorting, which
// change only the display order gcolStaffOrder and never move records around.
//
// Display positions are 1-based (grid row r shows position r - 1); the order holds every index
// of gtStaff exactly once.

#include <QList>
#include <QString>
#include <QStringList>

#include <gridclipboard.h>

struct ApplicationState;
struct StaffMember;

namespace roster {

inline constexpr int kColumnCount = 66;
inline constexpr int kMaxStaff = 10000;
inline constexpr int kSenninColumn = 22;
inline constexpr int kRetiredColumn = 9;
inline constexpr int kRetireDateColumn = 8;

enum class CellKind { Text, Check, Combo, Locked };
CellKind columnKind(int column);
bool isDateColumn(int column);
bool isDigitColumn(int column);  // only the digits 0-9 may be typed
bool isReadingColumn(int column);  // フリガナ (姓), (名)

// A reading as the record keeps it: full-width, however it was typed (ｻﾄｳ is サトウ). It is
// converted as it is entered and never later, so that a file opened and saved again without
// an edit is written byte for byte as it was read.
QString storedReading(const QString &typed);

// The most characters a cell takes as it is typed (0: no limit): for the rows the roster had
// when its window opened, and for the rows its row commands added since; never more than the
// write-back keeps (writeCell). The staff number of an added row is a whole number 0-9999.
int inputLimit(int column, bool addedRow);
inline constexpr int kAddedRowNumberMax = 9999;

// A typed date in the short era form "gee/mm/dd" (H08/04/01); empty when it is no date.
// `showaFirst` reads two-digit years 1-35 without era letter as 昭和 (dates of birth).
QString shortEraDate(const QString &text, bool showaFirst);

// The staff member at a display position, nullptr outside 1 ... count.
StaffMember *memberAt(ApplicationState &state, int position);
int indexAt(const ApplicationState &state, int position);

// What the grid shows in a cell: check cells "○" or empty, codes with leading zeros, the
// employment type as its name, column 22 "入力あり" / "未入力".
QString cellText(const StaffMember &member, int column);

// Stores a typed text into the field of the column and returns what the cell shows then
// (over-long text cut, dates in the short era form, codes padded; what is no date or no
// number is stored empty or 0). Column 22 stores nothing. The data-changed flag is the
// caller's.
QString writeCell(StaffMember &member, int column, const QString &text);

// Row commands. Each returns the number of rows it really inserted, appended or deleted.
// New entries are appended to gtStaff and shown from display position `position` on;
// the roster never grows past kMaxStaff nor shrinks below one entry.
int insertStaff(ApplicationState &state, int position, int count);
int appendStaff(ApplicationState &state, int count);
// Removes the persons at positions position ... position + count - 1. Each freed index of
// gtStaff is filled by its last entry, so that the array keeps no holes and every other row
// still shows the same person.
int deleteStaff(ApplicationState &state, int position, int count);

// Sorting. A key is a grid column with its direction; column 1 sorts the staff number as a
// number ("9" before "10"). Empty cells come after all others in either direction, so that
// the unused rows of a roster stay at its end; rows that tie keep their order.
struct SortKey final
{
    int column = 0;
    bool descending = false;
};
void sortStaff(ApplicationState &state, const QList<SortKey> &keys);

// The sort dialog's key list (strings 17000 to 17057): entry 1 ... 58 and its grid column.
int sortKeyColumn(int listEntry);

// Clipboard text of a block, as the roster grid writes it: cells joined by TAB, each row ended
// by a lone CR; a CR inside a cell travels as character 8 so that it cannot break the row. The
// reverse and the fit of a pasted block are the grid's (gridclipboard.h).
inline QString blockText(const QList<QStringList> &rows)
{
    return widgets::blockText(rows, QStringLiteral("\r"));
}
using widgets::parseBlockText;
using widgets::PasteFit;
using widgets::pasteFit;

} // namespace roster
