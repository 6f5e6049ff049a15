/*
 * Converts staff lists between the current entry and the 2000 entry, and tells whether an entry
 * holds any Sennin values. Both conversions fill a list of their own and move it to the caller's
 * at the end, so a conversion that fails leaves the target untouched. Only the way back to the
 * 2000 entry can fail, because its codes are narrower. The Sennin values take no part in either
 * direction.
 */
#include "staffconversion.h"

#include "applicationstate.h"

#include <format.h>
#include <variant.h>

#include <algorithm>
#include <limits>

namespace {

// Written for a set flag and compared exactly on the way back, so any other text in a mark counts
// as not set.
const QString kMark = QStringLiteral("○");

// The 2000 entry's six flags are marks 0, 2, 4, 5, 6 and 7 of the later entries (engineer,
// officer and the four classifications); dedicated and management had no flag yet.
constexpr int kFlagMarks[6] = {0, 2, 4, 5, 6, 7};

// Brings a date text into the short era form, such as H12/04/01 for 1 April 2000. Text that cannot
// be read as a date becomes empty and is not carried over.
QString shortEraDate(const QString &text)
{
    const std::optional<vb::Date> date = vb::parseDateText(text);
    return date ? vb::Format(vb::Variant(*date), u"gee/mm/dd") : QString();
}

template<std::size_t N>
bool toInteger(const std::array<qint32, N> &from, std::array<qint16, N> &to)
{
    for (std::size_t i = 0; i < N; ++i) {
        // The range is tested before the cast, which would otherwise change the number silently:
        // 40000 is refused because the limit is 32767. On failure the earlier elements are already
        // written, so the caller must discard the target.
        if (from[i] < std::numeric_limits<qint16>::min() || from[i] > std::numeric_limits<qint16>::max())
            return false;
        to[i] = qint16(from[i]);
    }
    return true;
}

} // namespace

void ConvertStaff2000ToCurrent(const QList<StaffMember2000> &from, QList<StaffMember> &to)
{
    QList<StaffMember> converted(from.size());
    for (qsizetype i = 0; i < from.size(); ++i) {
        const StaffMember2000 &f = from.at(i);
        StaffMember &t = converted[i];
        t.No = f.No;
        // The current entry keeps both names and both kana in one array, kana at 2 and 3; the way
        // back splits them again.
        t.Names = {f.Names[0], f.Names[1], f.Kana[0], f.Kana[1]};
        t.BirthDate = shortEraDate(f.BirthDate);
        t.HireDate = shortEraDate(f.HireDate);
        std::copy(f.QualCodes.begin(), f.QualCodes.end(), t.QualCodes.begin());
        std::copy(f.TradeCodes.begin(), f.TradeCodes.end(), t.TradeCodes.begin());
        t.CertNo = f.CertNo;
        t.Sex = f.Sex;
        t.Title = f.Title;
        t.School = f.School;
        t.Subject = f.Subject;
        t.Licences = f.Licences;
        for (int n = 0; n < 5; ++n)
            t.LicenceDates[n] = shortEraDate(f.LicenceDates[n]);
        t.Career = f.Career;
        t.Experience = f.Experience;
        t.JobType = f.JobType;
        t.Note = f.Note;
        // Marks 1 and 3 have no flag to come from and keep their default. Flag 2, for example,
        // goes to mark 4.
        for (int n = 0; n < 6; ++n)
            t.Marks[kFlagMarks[n]] = f.Flags[n] ? kMark : QString();
        // The length is taken from the target, so any further columns of the 2000 entry are
        // dropped.
        std::copy_n(f.OtherCols.begin(), t.OtherCols.size(), t.OtherCols.begin());
    }
    to = std::move(converted);
}

Result<> ConvertStaffToStaff2000(const QList<StaffMember> &from, QList<StaffMember2000> &to)
{
    QList<StaffMember2000> converted(from.size());
    for (qsizetype i = 0; i < from.size(); ++i) {
        const StaffMember &f = from.at(i);
        StaffMember2000 &t = converted[i];
        t.No = f.No;
        t.Names = {f.Names[0], f.Names[1]};
        t.Kana = {f.Names[2], f.Names[3]};
        t.BirthDate = shortEraDate(f.BirthDate);
        t.HireDate = shortEraDate(f.HireDate);
        // The first entry with an unfitting code ends the whole conversion. The message counts
        // entries from 1, so index 0 is reported as entry 1.
        if (!toInteger(f.QualCodes, t.QualCodes) || !toInteger(f.TradeCodes, t.TradeCodes))
            return fail(QStringLiteral("A code of staff entry %1 does not fit the older roster.").arg(i + 1));
        t.CertNo = f.CertNo;
        t.Sex = f.Sex;
        t.Title = f.Title;
        t.School = f.School;
        t.Subject = f.Subject;
        t.Licences = f.Licences;
        for (int n = 0; n < 5; ++n)
            t.LicenceDates[n] = shortEraDate(f.LicenceDates[n]);
        t.Career = f.Career;
        t.Experience = f.Experience;
        t.JobType = f.JobType;
        t.Note = f.Note;
        for (int n = 0; n < 6; ++n)
            t.Flags[n] = f.Marks[kFlagMarks[n]] == kMark;
        std::copy(f.OtherCols.begin(), f.OtherCols.end(), t.OtherCols.begin());
    }
    to = std::move(converted);
    return {};
}

// Any non-zero trade or kind is enough, negative ones included, whereas a qualification counts
// only when it is above zero.
bool HasSenninInfo(const StaffMember &member)
{
    const auto nonZero = [](auto value) { return value != 0; };
    if (std::any_of(member.SenninTrades.begin(), member.SenninTrades.end(), nonZero)
        || std::any_of(member.SenninKinds.begin(), member.SenninKinds.end(), nonZero))
        return true;
    return std::any_of(member.SenninQuals.begin(), member.SenninQuals.end(), [](qint16 q) { return q > 0; });
}

// Looks the entry up in the program's current staff list; an index outside it gives false.
bool HasSenninInfo(int index)
{
    const ApplicationState &state = appState();
    if (index < 0 || index >= state.gtStaff.size())
        return false;
    return HasSenninInfo(state.gtStaff.at(index));
}
