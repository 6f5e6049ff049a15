/*
 * Translates between the numbered columns of the roster grid and the fields of a StaffMember, and
 * keeps the display order in step with the record list. cellText reads a cell and writeCell stores
 * one; both fall back on textField for columns that are plain text and treat codes, check marks
 * and the employment type apart. The row commands change gtStaff and gcolStaffOrder together,
 * because indexAt reaches a record only through the order. Sorting builds its keys from cellText,
 * so rows are ordered by what the user sees.
 */
#include "staffroster.h"

#include <applicationstate.h>
#include <conversion.h>
#include <era.h>
#include <eradate.h>
#include <sjis.h>
#include <staffconversion.h>

#include <algorithm>

namespace roster {

namespace {

// Written into a mark field to set it. Reading tests just for emptiness, so a record with some
// other text there shows this sign too.
const QString kMark = QStringLiteral("○");

// Which mark each classification column 45-53 holds (the user classes come after 株主 on
// screen but before it in the record).
constexpr int kMarkOfColumn[] = {0, 1, 2, 3, 7, 8, 4, 5, 6};

// What the write-back keeps of a free-text column, in characters; 0 = no text column.
int storedLength(int column)
{
    switch (column) {
    case 1: return 10;
    case 2: case 3: return 20;
    case 4: case 5: return 40;
    case 24: return 1;
    case 25: case 26: case 27: case 43: case 54: return 20;
    case 28: case 30: case 32: case 34: case 36: case 56: return 50;
    case 38: case 44: return 120;
    default: break;
    }
    if (column >= 57 && column <= 66)
        return 120;
    return 0;
}

// Finds the text field behind a column. Columns 9-22, 45-53 and 55 give nullptr, as do numbers
// outside 1-66: they show codes, marks or a derived text, which cellText and writeCell handle
// before they come here.
QString *textField(StaffMember &m, int column)
{
    switch (column) {
    case 1: return &m.No;
    case 2: case 3: case 4: case 5: return &m.Names[column - 2];
    case 6: return &m.BirthDate;
    case 7: return &m.HireDate;
    case 8: return &m.Marks[10];
    case 23: return &m.CertNo;
    case 24: return &m.Sex;
    case 25: return &m.Title;
    case 26: return &m.School;
    case 27: return &m.Subject;
    case 38: return &m.Career;
    case 43: return &m.JobType;
    case 44: return &m.Note;
    case 54: return &m.Office;
    case 56: return &m.Address;
    // Column 57 shows the last entry of OtherCols, while columns 58-66 show entries 0-8.
    case 57: return &m.OtherCols[9];
    default: break;
    }
    // Licences and their dates alternate: 28 is Licences[0], 29 is LicenceDates[0], and so on to
    // 36 and 37 with index 4.
    if (column >= 28 && column <= 37)
        return (column % 2 == 0) ? &m.Licences[(column - 28) / 2] : &m.LicenceDates[(column - 29) / 2];
    if (column >= 39 && column <= 42)
        return &m.Experience[column - 39];
    if (column >= 58 && column <= 66)
        return &m.OtherCols[column - 58];
    return nullptr;
}

// Code 7 with three digits shows as "007"; 0 or less means no code and shows empty. A code with
// more digits is not cut.
QString paddedCode(qint32 code, int digits)
{
    return code > 0 ? QStringLiteral("%1").arg(code, digits, 10, QLatin1Char('0')) : QString();
}

// The whole text has to be numeric, but its first `digits` characters make the value: "1234" with
// 3 gives 123. Anything unusable becomes 0, which paddedCode shows as empty.
qint32 codeValue(const QString &text, int digits)
{
    if (!vb::IsNumeric(text))
        return 0;
    const double value = vb::Val(text.left(digits));
    return value >= 1 && value < 1e9 ? vb::CLng(value) : 0;
}

// The key that sortStaff compares as text. Padding to eight digits makes text order number order:
// "9" becomes "00000009" and "10" becomes "00000010". Numbers outside the range keep the text as
// it is shown.
QString sortText(const StaffMember &member, int column)
{
    const QString text = cellText(member, column);
    // The staff number sorts as a number when it is one: "9" before "10".
    if (column == 1 && vb::IsNumeric(text)) {
        const double value = vb::Val(text);
        if (value >= 0 && value < 1e8)
            return QStringLiteral("%1").arg(qint64(value), 8, 10, QLatin1Char('0'));
    }
    return text;
}

int typingLimit(int column, bool addedRow);

} // namespace

// A typed date in the short era form "gee/mm/dd"; empty when it is no date. The birth date
// reads two-digit years 1-35 as 昭和, the other dates as 平成.
QString shortEraDate(const QString &text, bool showaFirst)
{
    if (text.isEmpty())
        return QString();
    // Two steps that can each fail: the input is first brought into a form that recogniseDate
    // takes, then turned into a date. Either failure gives the empty text, which writeCell stores,
    // so a mistyped date clears the cell.
    const QString parsed = ParseDateInput(text, false, showaFirst);
    if (parsed.isEmpty())
        return QString();
    const std::optional<QDate> date = recogniseDate(parsed);
    return date ? era::shortText(*date) : QString();
}

int inputLimit(int column, bool addedRow)
{
    // Never more than the write-back keeps: what a cell takes is what is stored, so that a
    // cut is seen (and reported) as it is typed, not made silently afterwards.
    const int typed = typingLimit(column, addedRow);
    const int stored = storedLength(column);
    // 0 means no limit in both numbers, so it cannot take part in a plain minimum. Column 25 of an
    // added row has no typing limit but stores 20, which gives 20; column 1 of an added row keeps
    // its 4, below the stored 10.
    if (stored > 0 && (typed == 0 || typed > stored))
        return stored;
    return typed;
}

namespace {

// The limits before inputLimit caps them with storedLength; some, such as 40 for column 2 of an
// added row, are therefore lowered again, there to 20.
int typingLimit(int column, bool addedRow)
{
    switch (column) {
    // Four characters fit kAddedRowNumberMax, 9999.
    case 1: return addedRow ? 4 : 10;
    case 2: case 3: return addedRow ? 40 : 10;
    case 4: case 5: return addedRow ? 80 : 20;
    case 6: case 7: case 8: case 23: return 20;
    case 20: case 21: return 2;
    case 25: return addedRow ? 0 : 120;  // added rows: the position-title list, free text
    case 26: case 27: return addedRow ? 40 : 120;
    case 38: case 56: return addedRow ? 100 : 120;
    case 43: return addedRow ? 0 : 120;
    case 44: return addedRow ? 200 : 120;
    case 54: return addedRow ? 0 : 50;
    case 57: return addedRow ? 240 : 120;
    default: break;
    }
    // Matches the three digits writeCell passes to codeValue, so nothing typed is dropped there;
    // columns 20 and 21 match in the same way with two.
    if (column >= 10 && column <= 19)
        return 3;
    if (column >= 28 && column <= 37)
        return column % 2 == 0 ? (addedRow ? 100 : 120) : 20;
    if (column >= 58 && column <= 66)
        return addedRow ? 240 : 120;
    return 0;
}

} // namespace

// The check columns here are the same ranges that cellText and writeCell treat as marks; a change
// to one belongs in the others too. Date columns count as text.
CellKind columnKind(int column)
{
    if (column == kRetiredColumn || (column >= 45 && column <= 53))
        return CellKind::Check;
    if (column == 24 || column == 25 || column == 55)
        return CellKind::Combo;
    if (column == kSenninColumn)
        return CellKind::Locked;
    return CellKind::Text;
}

// The odd columns 29-37 are the licence dates. writeCell uses the field of a date column without a
// null test, so a column added here needs an entry in textField as well.
bool isDateColumn(int column)
{
    return column == 6 || column == 7 || column == 8 || (column >= 29 && column <= 37 && column % 2 == 1);
}

bool isReadingColumn(int column)
{
    return column == 4 || column == 5;
}

QString storedReading(const QString &typed)
{
    return sjis::toWide(typed);
}

bool isDigitColumn(int column)
{
    return (column >= 10 && column <= 21) || (column >= 39 && column <= 42);
}

// Checks the position against the order and then the stored index against gtStaff, so an order
// entry that points past the records gives -1 instead of an access outside the list.
int indexAt(const ApplicationState &state, int position)
{
    if (position < 1 || position > state.gcolStaffOrder.size())
        return -1;
    const int index = state.gcolStaffOrder.at(position - 1);
    return index >= 0 && index < state.gtStaff.size() ? index : -1;
}

// The pointer leads into the list gtStaff. Row commands append, overwrite and remove entries
// there, so fetch it anew after one of them.
StaffMember *memberAt(ApplicationState &state, int position)
{
    const int index = indexAt(state, position);
    return index < 0 ? nullptr : &state.gtStaff[index];
}

QString cellText(const StaffMember &member, int column)
{
    if (column == kRetiredColumn)
        return member.Marks[9].isEmpty() ? QString() : kMark;
    if (column >= 10 && column <= 19)
        return paddedCode(member.QualCodes[column - 10], 3);
    if (column == 20 || column == 21)
        return paddedCode(member.TradeCodes[column - 20], 2);
    if (column == kSenninColumn)
        return HasSenninInfo(member) ? QStringLiteral("入力あり") : QStringLiteral("未入力");
    if (column >= 45 && column <= 53)
        return member.Marks[kMarkOfColumn[column - 45]].isEmpty() ? QString() : kMark;
    if (column == 55)
        return member.Employment == 1 ? QStringLiteral("常勤")
             : member.Employment == 2 ? QStringLiteral("非常勤")
                                      : QString();
    // The cast lets reading and writing share one column table; the field is only copied here.
    if (QString *field = textField(const_cast<StaffMember &>(member), column))
        return *field;
    return QString();
}

// The special columns come first and return; what is left is plain text that is cut to its stored
// length. The returned text is what the grid has to show, which can differ from what was typed.
QString writeCell(StaffMember &member, int column, const QString &text)
{
    if (isDateColumn(column)) {
        QString *field = textField(member, column);
        *field = shortEraDate(text, column == 6);
        // The date drives the mark: a valid retirement date sets 退職, and an empty or unreadable
        // one clears it.
        if (column == kRetireDateColumn)
            member.Marks[9] = field->isEmpty() ? QString() : kMark;
        return *field;
    }
    if (column == kRetiredColumn || (column >= 45 && column <= 53)) {
        // Empty and "0" mean unchecked; other text, such as a pasted "1" or "○", checks the cell.
        const bool on = !text.isEmpty() && text != QStringLiteral("0");
        const int mark = column == kRetiredColumn ? 9 : kMarkOfColumn[column - 45];
        // Unchecking 退職 keeps the retirement date: only the mark goes.
        member.Marks[mark] = on ? kMark : QString();
        return on ? kMark : QString();
    }
    if (column >= 10 && column <= 19) {
        member.QualCodes[column - 10] = codeValue(text, 3);
        return cellText(member, column);
    }
    if (column == 20 || column == 21) {
        member.TradeCodes[column - 20] = codeValue(text, 2);
        return cellText(member, column);
    }
    if (column >= 39 && column <= 42) {
        QString stored;
        // "150" is stored as "99" and "abc" as empty. A number up to 99 keeps its typed form
        // without outer blanks, so "05" stays "05".
        if (vb::IsNumeric(text))
            stored = vb::Val(text) > 99 ? QStringLiteral("99") : text.trimmed();
        member.Experience[column - 39] = stored;
        return stored;
    }
    if (column == 55) {
        // A text that is neither name stores 0, which shows as an empty cell.
        member.Employment = text == QStringLiteral("常勤") ? 1 : text == QStringLiteral("非常勤") ? 2 : 0;
        return cellText(member, column);
    }
    if (column == kSenninColumn)
        return cellText(member, column);
    QString *field = textField(member, column);
    if (!field)
        return QString();
    const int length = storedLength(column);
    // The reading is converted before the cut, so the limit counts the characters that are really
    // stored.
    const QString value = isReadingColumn(column) ? storedReading(text) : text;
    *field = length > 0 ? value.left(length) : value;
    return *field;
}

// New records go to the end of gtStaff, and their indexes are put into the order at the wanted
// place. With three records in the order 0, 1, 2, inserting two at position 2 gives 0, 3, 4, 1, 2.
// Position size + 1 appends.
int insertStaff(ApplicationState &state, int position, int count)
{
    const int size = int(state.gtStaff.size());
    // Near the limit fewer rows are inserted than asked: with 9998 records, a request for 5 adds
    // 2.
    count = std::min(count, kMaxStaff - size);
    if (count <= 0 || position < 1 || position > size + 1)
        return 0;
    for (int i = 0; i < count; ++i) {
        state.gcolStaffOrder.insert(position - 1 + i, size + i);
        state.gtStaff.append(StaffMember());
    }
    return count;
}

int appendStaff(ApplicationState &state, int count)
{
    return insertStaff(state, int(state.gtStaff.size()) + 1, count);
}

int deleteStaff(ApplicationState &state, int position, int count)
{
    // Capped first so that one record remains: with 3 rows, deleting 3 from position 1 removes 2.
    // A block that still reaches past the end is then refused whole.
    count = std::min(count, int(state.gtStaff.size()) - 1);
    if (position < 1 || count <= 0 || position + count - 1 > state.gcolStaffOrder.size())
        return 0;
    for (int done = 0; done < count; ++done) {
        const int last = int(state.gtStaff.size()) - 1;
        // The position stays the same in each pass, because the next row moves up into it. Example
        // with order 2, 0, 1 and position 2: record 2 is copied over record 0, the order becomes
        // 0, 0, 1, and removing the second entry leaves 0, 1. The first row still shows the same
        // person.
        const int freed = state.gcolStaffOrder.at(position - 1);
        if (freed != last)
            state.gtStaff[freed] = state.gtStaff.at(last);
        // This entry must be redirected before the last record goes, or it would point past the
        // end of gtStaff.
        const qsizetype showingLast = state.gcolStaffOrder.indexOf(last);
        if (showingLast >= 0)
            state.gcolStaffOrder[showingLast] = freed;
        state.gcolStaffOrder.removeAt(position - 1);
        state.gtStaff.removeLast();
    }
    return count;
}

void sortStaff(ApplicationState &state, const QList<SortKey> &keys)
{
    QList<SortKey> used;
    // Keys without a real column are dropped, among them the 0 that sortKeyColumn returns for an
    // unknown entry.
    for (const SortKey &key : keys) {
        if (key.column >= 1 && key.column <= kColumnCount)
            used << key;
    }
    if (used.isEmpty())
        return;
    struct Row
    {
        int index;
        QStringList texts;
    };
    // The key texts are built once per row here, so that the comparisons need not format cells
    // again.
    QList<Row> rows;
    for (const int index : std::as_const(state.gcolStaffOrder)) {
        Row row{index, {}};
        for (const SortKey &key : std::as_const(used))
            row.texts << sortText(state.gtStaff.at(index), key.column);
        rows << row;
    }
    std::stable_sort(rows.begin(), rows.end(), [&used](const Row &a, const Row &b) {
        for (int k = 0; k < used.size(); ++k) {
            const QString &x = a.texts.at(k);
            const QString &y = b.texts.at(k);
            if (x == y)
                continue;
            // Two empty texts were equal and passed over above, so just one is empty here. The row
            // with text goes first, whatever the direction says.
            if (x.isEmpty() || y.isEmpty())
                return y.isEmpty();
            const int order = x.compare(y);
            return used.at(k).descending ? order > 0 : order < 0;
        }
        // Rows equal in all keys must not count as less than each other; stable_sort then leaves
        // them in their former order.
        return false;
    });
    for (int i = 0; i < rows.size(); ++i)
        state.gcolStaffOrder[i] = rows.at(i).index;
}

// The list skips columns 8, 9, 22, 39-42 and 50, so the offset grows at each gap: entry 8 is
// column 10, entry 20 is column 23, entry 43 is column 51 and entry 58 is column 66. Other entries
// give 0.
int sortKeyColumn(int entry)
{
    if (entry >= 1 && entry <= 7)
        return entry;
    if (entry >= 8 && entry <= 19)  // qualification codes 1-10, trade codes 1-2
        return entry + 2;
    if (entry >= 20 && entry <= 35)  // certificate number ... career
        return entry + 3;
    if (entry == 36 || entry == 37)  // job type, remarks
        return entry + 7;
    if (entry >= 38 && entry <= 42)  // 技術者, 専任, 役員, 経営, 事務
        return entry + 7;
    if (entry >= 43 && entry <= 45)  // the user classes 1-3 (株主 has no entry)
        return entry + 8;
    if (entry >= 46 && entry <= 58)  // office, employment, address, years, その他１-９
        return entry + 8;
    return 0;
}

} // namespace roster
