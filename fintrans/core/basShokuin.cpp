/*
 * Carries staff entries from one roster layout to the next and back, through staging lists that
 * each step reads and the next one builds on. glngReviewStaffCount sets the length of each target,
 * so it has to be set before a step runs, and the steps have to run in chain order. The conversion
 * of the old 20-row pages is the exception: it derives the count from the pages and sets it
 * itself. StaffInSource takes the same chain one entry at a time straight from the file, without
 * the staging lists.
 */
#include "basShokuin.h"

#include "reviewdata.h"

#include <checkedlist.h>
#include <staffrecordconversion.h>

#include <algorithm>
#include <limits>
#include <type_traits>

namespace fintrans {

StaffStaging &staffStaging()
{
    // Allocated once and not deleted, so the reference stays valid even while other static objects
    // are being destroyed at exit.
    static StaffStaging *const staging = new StaffStaging;
    return *staging;
}

namespace {

// The three arrays after field 22, which ReviewStaffMember names by their place in its
// record and the roster by their meaning.
void copyTail(const StaffMember &from, ReviewStaffMember &to)
{
    to.TradeFlags1 = from.SenninKinds;
    to.TradeFlags2 = from.SenninTrades;
    to.ClassCodes = from.SenninQuals;
}

// The exact inverse of the overload above. The argument types pick the direction, so a change to
// one pairing has to be made in both.
void copyTail(const ReviewStaffMember &from, StaffMember &to)
{
    to.SenninKinds = from.TradeFlags1;
    to.SenninTrades = from.TradeFlags2;
    to.SenninQuals = from.ClassCodes;
}

// Rebuilds `target` with `count` empty entries and has `copy` fill entry i from source entry
// i. A count the target cannot be dimensioned with leaves it as it was; source entries that
// are missing leave their targets empty.
template<typename Target, typename Source, typename Copy>
void convertList(QList<Target> &target, const QList<Source> &source, qint32 count, Copy &&copy)
{
    if (count <= 0)
        return;
    // Filled apart from the target and moved in at the end, so the target is replaced in one step.
    // With a count of 5 and 3 source entries, entries 0 to 2 are copied and 3 and 4 stay empty.
    QList<Target> rebuilt = util::sizedList<Target>(count);
    // The minimum is taken in the wider type; being no larger than count, it then fits a qint32.
    const qint32 available = qint32(std::min<qsizetype>(source.size(), count));
    for (qint32 i = 0; i < available; ++i)
        copy(source.at(i), rebuilt[i]);
    target = std::move(rebuilt);
}

// Runs one of the shared conversions between the roster generations under this library's
// count rule: the shared ones size the target by the source, these by glngReviewStaffCount.
template<typename Source, typename Target>
void convertCounted(const QList<Source> &source, QList<Target> &target, qint32 count,
                    void (*convert)(const QList<Source> &, QList<Target> &))
{
    if (count <= 0)
        return;
    // Entries beyond the count are cut off before the conversion, so no work is spent on them.
    convert(source.size() > count ? source.first(count) : source, target);
    // Brings a short result up to the count with empty entries: 3 source entries and a count of 5
    // give 3 converted and 2 empty ones.
    target.resize(count);
}

} // namespace

void ConvertStaff2002To2007(const ReviewDataSet &data, StaffStaging &staging)
{
    // The leading "::" picks the shared conversion from the global namespace; without it the name
    // would mean the functions of this namespace.
    convertCounted(staging.gtStaff2002, staging.gtStaff2007, data.glngReviewStaffCount, &::ConvertStaff2002To2007);
}

void ConvertStaff2007ToCurrent(const ReviewDataSet &data, StaffStaging &staging)
{
    // Reads gtStaff2007, so for a roster of the 2002 layout ConvertStaff2002To2007 has to run
    // first.
    convertCounted(staging.gtStaff2007, staging.gtStaffMembers, data.glngReviewStaffCount,
                   &::ConvertStaff2007ToCurrent);
}

// The one place where a stored entry becomes a review member. Both ConvertStaffToReview and the
// reading straight from the file go through it, so a field added here reaches both.
ReviewStaffMember reviewStaffMember(const StaffMember &f)
{
    ReviewStaffMember to;
    to.No = f.No;
    to.Names = f.Names;
    to.BirthDate = f.BirthDate;
    to.HireDate = f.HireDate;
    // The length comes from the source array; further slots of the target keep their initial
    // value.
    std::copy(f.QualCodes.begin(), f.QualCodes.end(), to.QualificationCodes.begin());
    to.CertificateNo = f.CertNo;
    to.Sex = f.Sex;
    to.TradeCodes = f.TradeCodes;
    to.Position = f.Title;
    to.School = f.School;
    to.Major = f.Subject;
    to.LicenceNames = f.Licences;
    to.LicenceDates = f.LicenceDates;
    to.Career = f.Career;
    to.Experience = f.Experience;
    to.JobType = f.JobType;
    to.Remarks = f.Note;
    to.Marks = f.Marks;
    to.EmploymentKind = f.Employment;
    to.Office = f.Office;
    to.Address = f.Address;
    to.Others = f.OtherCols;
    copyTail(f, to);
    // The slots hold Integers; a code that does not fit one leaves its slot 0 while TradeCodes
    // keeps it.
    for (int k = 0; k < 2; ++k) {
        // For example 32767 is stored in both places, while 40000 stays in TradeCodes only and its
        // slot remains 0.
        const qint32 code = f.TradeCodes[k];
        if (code >= std::numeric_limits<qint16>::min() && code <= std::numeric_limits<qint16>::max())
            to.TradeCodeSlots[k] = qint16(code);
    }
    return to;
}

void ConvertStaffToReview(const StaffStaging &staging, ReviewDataSet &data)
{
    // Last step of the chain, reading gtStaffMembers. The member is assigned whole, so nothing of
    // an earlier roster survives in an entry.
    convertList(data.gtReviewStaff, staging.gtStaffMembers, data.glngReviewStaffCount,
                [](const StaffMember &f, ReviewStaffMember &to) { to = reviewStaffMember(f); });
}

namespace {

// The entries of layout T in the list, each brought up the chain of generations.
template<typename T>
bool eachAsReviewMember(const binio::ListInSource &list, const std::function<bool(ReviewStaffMember &)> &each,
                        QString *error)
{
    return binio::forEachIn<T>(
        list,
        [&](T &entry) {
            // The branch is chosen at compile time. An entry already in the review layout is
            // handed on as it is, without a copy.
            if constexpr (std::is_same_v<T, ReviewStaffMember>) {
                return each(entry);
            } else {
                // Lives for this one call only: `each` has to copy or move out what it wants to
                // keep.
                ReviewStaffMember member;
                // Read from the inside out: 2002 to 2007, to the current entry, to the review
                // member. A 2007 entry joins one step later.
                if constexpr (std::is_same_v<T, StaffMember2002>)
                    member = reviewStaffMember(staffMember(staffMember2007(entry)));
                else if constexpr (std::is_same_v<T, StaffMember2007>)
                    member = reviewStaffMember(staffMember(entry));
                else
                    member = reviewStaffMember(entry);
                return each(member);
            }
        },
        error);
}

} // namespace

bool StaffInSource::forEach(const std::function<bool(ReviewStaffMember &)> &each, QString *error) const
{
    switch (layout) {
    case StaffLayout::Staff2002: return eachAsReviewMember<StaffMember2002>(list, each, error);
    case StaffLayout::Staff2007: return eachAsReviewMember<StaffMember2007>(list, each, error);
    case StaffLayout::Staff: return eachAsReviewMember<StaffMember>(list, each, error);
    // Leaves the switch for the return below it, which handles the review layout.
    case StaffLayout::Review: break;
    }
    return eachAsReviewMember<ReviewStaffMember>(list, each, error);
}

Result<QList<ReviewStaffMember>> StaffInSource::held() const
{
    // Sized in advance from the stored count and then filled by index, so the source must not hand
    // over more entries than list.count.
    QList<ReviewStaffMember> members = util::sizedList<ReviewStaffMember>(list.count);
    qsizetype next = 0;
    QString error;
    // The callback returns true for each member, so a false result here stands for a failed read
    // and not for an early stop. The members read so far are then dropped and only the reason is
    // returned.
    if (!forEach(
            [&](ReviewStaffMember &member) {
                members[next++] = std::move(member);
                return true;
            },
            &error))
        return fail(error);
    return members;
}

void ConvertStaff2007To2002(const ReviewDataSet &data, StaffStaging &staging)
{
    // Second half of the way back to 2002: gtStaff2007 has to be filled first, for instance by
    // ConvertStaffCurrentTo2007.
    convertCounted(staging.gtStaff2007, staging.gtStaff2002, data.glngReviewStaffCount, &::ConvertStaff2007To2002);
}

void ConvertStaffCurrentTo2007(const ReviewDataSet &data, StaffStaging &staging)
{
    // Expects gtStaffMembers to be filled, which ConvertReviewToStaff does from the review roster.
    convertCounted(staging.gtStaffMembers, staging.gtStaff2007, data.glngReviewStaffCount,
                   &::ConvertStaffToStaff2007);
}

void ConvertReviewToStaff(const ReviewDataSet &data, StaffStaging &staging)
{
    convertList(staging.gtStaffMembers, data.gtReviewStaff, data.glngReviewStaffCount,
                [](const ReviewStaffMember &from, StaffMember &t) {
                    t.No = from.No;
                    t.Names = from.Names;
                    t.BirthDate = from.BirthDate;
                    t.HireDate = from.HireDate;
                    // Here the length comes from the target, because the review array may be the
                    // longer one; codes beyond it are not carried back.
                    std::copy_n(from.QualificationCodes.begin(), t.QualCodes.size(), t.QualCodes.begin());
                    t.CertNo = from.CertificateNo;
                    t.Sex = from.Sex;
                    // Taken from the 16-bit slots and not from TradeCodes, so a code that did not
                    // fit its slot goes back as 0.
                    t.TradeCodes = {from.TradeCodeSlots[0], from.TradeCodeSlots[1]};
                    t.Title = from.Position;
                    t.School = from.School;
                    t.Subject = from.Major;
                    t.Licences = from.LicenceNames;
                    t.LicenceDates = from.LicenceDates;
                    t.Career = from.Career;
                    t.Experience = from.Experience;
                    t.JobType = from.JobType;
                    t.Note = from.Remarks;
                    t.Marks = from.Marks;
                    t.Employment = from.EmploymentKind;
                    t.Office = from.Office;
                    t.Address = from.Address;
                    t.OtherCols = from.Others;
                    copyTail(from, t);
                });
}

void ConvertOldStaffPagesToReview(const StaffStaging &staging, ReviewDataSet &data)
{
    // Widened before multiplying: even 32767 pages give 655340, well inside a qint32.
    const qint32 count = qint32(staging.gintStaffPageCount) * 20;
    if (count <= 0)
        return;
    QList<ReviewStaffMember> rebuilt = util::sizedList<ReviewStaffMember>(count);
    // Rows missing from the page list leave their roster entries empty; the count still covers
    // full pages. Two pages with 25 rows present give 40 entries, the last 15 empty.
    const qint32 available = qint32(std::min<qsizetype>(staging.gtStaffPages.size(), count));
    for (qint32 i = 0; i < available; ++i) {
        const StaffRow20 &from = staging.gtStaffPages.at(i);
        ReviewStaffMember &to = rebuilt[i];
        // An unused row has number 0, and an empty text keeps it from appearing as a "0" in the
        // roster.
        to.No = from.No == 0 ? QString() : QString::number(from.No);
        to.Names = from.Names;
        to.BirthDate = from.BirthDate;
        to.HireDate = from.HireDate;
        std::copy(from.QualificationCodes.begin(), from.QualificationCodes.end(), to.QualificationCodes.begin());
        to.CertificateNo = from.CertificateNo;
        to.Sex = from.Sex;
        to.TradeCodes = {from.TradeCodes[0], from.TradeCodes[1]};
        to.Position = from.Position;
        to.School = from.School;
        to.Major = from.Major;
        to.LicenceNames = from.LicenceNames;
        to.LicenceDates = from.LicenceDates;
        to.Career = from.Career;
        to.Experience = from.Experience;
        to.JobType = from.JobType;
        to.Remarks = from.Remarks;
        // Target slot for each old mark: old mark 1 goes to slot 2 and old mark 3 to slot 5. Slots
        // 1 and 3 had no counterpart and stay empty.
        constexpr int markSlots[6] = {0, 2, 4, 5, 6, 7};
        for (int k = 0; k < 6; ++k)
            to.Marks[markSlots[k]] = from.Marks[k];
        std::copy(from.Others.begin(), from.Others.end(), to.Others.begin());
    }
    // Count, list and display order change together; an order left from a longer roster would
    // point past the end of the new one.
    data.glngReviewStaffCount = count;
    data.gtReviewStaff = std::move(rebuilt);
    data.gcolStaffOrder.clear();
    for (int i = 0; i < count; ++i)
        data.gcolStaffOrder.append(i);
}

// In each of these calls the first argument is only read and the second is the one changed.
void ConvertStaff2002To2007() { ConvertStaff2002To2007(reviewData(), staffStaging()); }
void ConvertStaff2007ToCurrent() { ConvertStaff2007ToCurrent(reviewData(), staffStaging()); }
void ConvertStaffToReview() { ConvertStaffToReview(staffStaging(), reviewData()); }
void ConvertStaff2007To2002() { ConvertStaff2007To2002(reviewData(), staffStaging()); }
void ConvertStaffCurrentTo2007() { ConvertStaffCurrentTo2007(reviewData(), staffStaging()); }
void ConvertReviewToStaff() { ConvertReviewToStaff(reviewData(), staffStaging()); }
void ConvertOldStaffPagesToReview() { ConvertOldStaffPagesToReview(staffStaging(), reviewData()); }

} // namespace fintrans
