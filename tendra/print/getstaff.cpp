// Groups 11-19: the staff roster as lists, in the roster's display order.

#include "bindingformat.h"
#include "datagroups.h"
#include "printedstate.h"

#include <applicationstate.h>
#include <format.h>
#include <sjis.h>
#include <variant.h>

#include <QHash>

namespace {

// The mark entry each filtered list keeps (lists 1-8); list 0 keeps everybody.
constexpr int kListMark[] = {-1, 0, 1, 2, 3, 7, 4, 5, 6};
// This entry of Marks holds a date text, which numbers 160-169 print in ten of its forms; no
// filtered list uses it.
constexpr int kRetirementMark = 10;

// A code as its pattern shows it. Every row of a roster page prints its ten qualification and
// two trade codes, the same few codes over and over, and formatting by a pattern is dear: the
// texts are kept (a code's text by a pattern never changes).
QString codeText(qint32 code, const char16_t *pattern)
{
    // The key holds a view of the pattern, not a copy, so a caller must pass text that lives as
    // long as the map, as the literals in this file do.
    static QHash<QPair<QStringView, qint32>, QString> known;
    const QPair<QStringView, qint32> key{QStringView(pattern), code};
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    // Past 4096 entries the whole map is dropped and fills again, which bounds its memory.
    if (known.size() > 4096)
        known.clear();
    return *known.insert(key, vb::Format(vb::Variant(code), pattern));
}

// The third section of the pattern answers for zero with as many blanks as a code has digits, so
// an unset code keeps its width: 113 and 0 by the 000 pattern give 113 and three blanks.
QString codesText(const qint32 *codes, int count, const char16_t *pattern)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += codeText(codes[i], pattern);
    return text;
}

} // namespace

// Rows count from 1 through all pages: row 3 of page 2 with 20 rows a page is the 23rd. List 0
// takes that place in the display order directly; the others walk the order and count the members
// whose mark is a circle. The result points into the state's roster, so it must not be kept once
// the roster changes.
const StaffMember *StaffOfListRow(int list, int StartRow, int PageRows, int page)
{
    if (list < 0 || list > 8)
        return nullptr;
    const ApplicationState &state = printedState();
    const int n = StartRow + PageRows * (page - 1);
    const int count = state.glngStaffCount();
    if (n < 1 || n > count)
        return nullptr;
    // The order may be shorter than the roster while it is rebuilt; a position without an
    // index is nobody.
    const auto memberAt = [&state](int position) -> const StaffMember * {
        // Positions start at 1 and the stored indexes at 0. Both calls below pass at least 1, so
        // the subtraction cannot go below the first entry.
        if (position > state.gcolStaffOrder.size())
            return nullptr;
        const int index = state.gcolStaffOrder[position - 1];
        return index >= 0 && index < state.gtStaff.size() ? &state.gtStaff[index] : nullptr;
    };
    if (list == 0)
        return memberAt(n);
    int found = 0;
    for (int position = 1; position <= count; ++position) {
        const StaffMember *member = memberAt(position);
        // The circle is tested before the increment, so found moves only for a marked member.
        if (member && member->Marks[kListMark[list]] == QStringLiteral("○") && ++found == n)
            return member;
    }
    return nullptr;
}

QString GetStaffListText(int DtNo, int list, int StartRow, int PageRows, int page)
{
    const StaffMember *member = StaffOfListRow(list, StartRow, PageRows, page);
    if (!member)
        return QString();
    const StaffMember &m = *member;
    using binding::dateBlockForm;
    using binding::kLicenceDateFillers;
    using binding::kPersonDateFillers;

    if (DtNo >= 9 && DtNo <= 22)
        return dateBlockForm(m.BirthDate, DtNo - 9, kPersonDateFillers);
    if (DtNo >= 23 && DtNo <= 36)
        return dateBlockForm(m.HireDate, DtNo - 23, kPersonDateFillers);
    if (DtNo >= 38 && DtNo <= 47)
        return codesText(&m.QualCodes[DtNo - 38], 1, u"000;;\\ \\ \\ ");
    if (DtNo == 49 || DtNo == 50)
        return codesText(&m.TradeCodes[DtNo - 49], 1, u"00;;\\ \\ ");
    if (DtNo >= 56 && DtNo <= 130) {
        // Each licence takes 15 numbers, its name and then 14 date forms. 73 gives licence 1 and
        // offset 2, so form 1 of LicenceDates[1].
        const int licence = (DtNo - 56) / 15;
        const int offset = (DtNo - 56) % 15;
        if (offset == 0)
            return m.Licences[licence];
        return dateBlockForm(m.LicenceDates[licence], offset - 1, kLicenceDateFillers);
    }
    if (DtNo >= 132 && DtNo <= 135)
        return m.Experience[DtNo - 132];
    if (DtNo >= 138 && DtNo <= 145) {
        // The same print order as in kListMark and in GetStaffCheck; the three must change
        // together, or ticks, lists and texts would disagree.
        static const int kMarks[] = {0, 1, 2, 3, 7, 4, 5, 6};
        return m.Marks[kMarks[DtNo - 138]];
    }
    if (DtNo >= 150 && DtNo <= 158)
        return m.OtherCols[DtNo - 150];
    if (DtNo >= 160 && DtNo <= 169) {
        static const int kOffsets[] = {1, 3, 6, 7, 8, 9, 10, 11, 12, 13};
        return dateBlockForm(m.Marks[kRetirementMark], kOffsets[DtNo - 160], kPersonDateFillers);
    }
    switch (DtNo) {
    case 0:
        return m.No;
    case 1: case 2:
        return m.Names[DtNo - 1];
    case 3: case 4:
        // 3 and 4 map to Names[2] and Names[3], the pair that 7 and 8 join.
        return sjis::toNarrow(m.Names[DtNo - 1]);
    case 5:
        return m.Names[0] + m.Names[1];
    case 6:
        return m.Names[0] + QLatin1Char(' ') + m.Names[1];
    case 7:
        return sjis::toNarrow(QString(m.Names[2] + m.Names[3]));
    case 8:
        return sjis::toNarrow(QString(m.Names[2] + QLatin1Char(' ') + m.Names[3]));
    case 37:
        return codesText(m.QualCodes.data(), int(m.QualCodes.size()), u"000;;\\ \\ \\ ");
    case 48:
        return codesText(m.TradeCodes.data(), int(m.TradeCodes.size()), u"00;;\\ \\ ");
    case 51:
        return m.CertNo;
    case 52:
        return m.Sex;
    case 53:
        return m.Title;
    case 54:
        return m.School;
    case 55:
        return m.Subject;
    case 131:
        return m.Career;
    case 136:
        return m.JobType;
    case 137:
        return m.Note;
    case 146:
        return m.Office;
    case 147:
        return m.Employment == 1 ? QStringLiteral("常勤") : m.Employment == 2 ? QStringLiteral("非常勤") : QString();
    case 148:
        return m.Address;
    case 149:
        return m.OtherCols[9];
    case 159:
        // The member test above comes first, so a row with nobody prints no page number either.
        return vb::Format(vb::Variant(qint32(page)), u"#");
    default:
        return QString();
    }
}
