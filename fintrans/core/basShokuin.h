#pragma once

// The staff roster in the layouts of older files, and the conversions that widen one layout
// into the next until the entries stand in the data set's gtReviewStaff.
//
//   StaffMember2002 (review files 7.x, 8.0-8.4) -> StaffMember2007 (8.5-9.2)
//   -> StaffMember (9.3, licence data file) -> ReviewStaffMember (10.x)
//
// The first three are the program's roster entries, shared through common/records; their
// members here take the roster's names (QualCodes, CertNo, Title, Subject, Licences, Note,
// Employment, OtherCols, SenninKinds, SenninTrades, SenninQuals for ReviewStaffMember's
// QualificationCodes, CertificateNo, Position, Major, LicenceNames, Remarks, EmploymentKind,
// Others, TradeFlags1, TradeFlags2, ClassCodes). The four layouts share one field order; a
// later one adds fields at the end or widens an array. The readers fill a staging list of the
// file's own layout, set glngReviewStaffCount and run the conversions in chain order. No
// conversion looks at the meaning of a field and none reports anything: a field that cannot
// be copied keeps its empty value.

#include <binio.h>
#include <result.h>
#include <staffrecords.h>

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <type_traits>

namespace review {
struct ReviewStaffMember;
}

namespace fintrans {

struct ReviewDataSet;

// A staff row of the 20-row pages that review files before version 5 kept: the number as an
// Integer, dates as texts, codes as Integers and trades as Bytes, six marks, four free columns.
struct StaffRow20 final
{
    qint16 No = 0;
    std::array<QString, 4> Names;
    QString BirthDate;
    QString HireDate;
    std::array<qint16, 10> QualificationCodes{};
    QString CertificateNo;
    QString Sex;
    std::array<quint8, 2> TradeCodes{};
    QString Position;
    QString School;
    QString Major;
    std::array<QString, 5> LicenceNames;
    std::array<QString, 5> LicenceDates;
    QString Career;
    std::array<QString, 4> Experience;
    QString JobType;
    QString Remarks;
    std::array<QString, 6> Marks;
    std::array<QString, 4> Others;
    bool operator==(const StaffRow20 &) const = default;
};

// The staging lists, counted by the data set's glngReviewStaffCount.
struct StaffStaging final
{
    QList<StaffMember2002> gtStaff2002;
    QList<StaffMember2007> gtStaff2007;
    QList<StaffMember> gtStaffMembers;
    // Pages of 20 rows, row r of page p at p * 20 + r; counted by gintStaffPageCount.
    qint16 gintStaffPageCount = 0;
    QList<StaffRow20> gtStaffPages;
    bool operator==(const StaffStaging &) const = default;
};

// The library-wide staging lists.
StaffStaging &staffStaging();

// One stored entry as the review roster's member (what ConvertStaffToReview makes of each).
review::ReviewStaffMember reviewStaffMember(const StaffMember &from);

// The generation a file stores its roster in.
enum class StaffLayout { Staff2002, Staff2007, Staff, Review };

// A roster left where it lies in the file being read: the members are taken from there one at a
// time, each brought up to the review roster's member on its way, so that a conversion holds no
// roster of any size. `path` names the file for what the user is told.
struct StaffInSource final
{
    binio::ListInSource list;
    StaffLayout layout = StaffLayout::Review;
    QString path;

    // Hands the members to `each` in file order until it returns false. False, with the reason in
    // `error`, when the file no longer gives what it gave when it was read.
    bool forEach(const std::function<bool(review::ReviewStaffMember &)> &each, QString *error = nullptr) const;
    // All the members, for a reader that holds the roster; the failure is forEach's.
    Result<QList<review::ReviewStaffMember>> held() const;
};

// The layout of the roster entry T.
template<typename T>
constexpr StaffLayout staffLayoutOf()
{
    if constexpr (std::is_same_v<T, StaffMember2002>)
        return StaffLayout::Staff2002;
    else if constexpr (std::is_same_v<T, StaffMember2007>)
        return StaffLayout::Staff2007;
    else if constexpr (std::is_same_v<T, StaffMember>)
        return StaffLayout::Staff;
    else
        return StaffLayout::Review;
}

// Each rebuilds its target list with glngReviewStaffCount empty entries and copies entry i of
// the source into entry i of the target. A count of 0 or less leaves the target as it was.
// Unlike the program's conversions of the same names, which size the target by the source,
// the count rules here: source entries beyond it are not copied, missing ones stay empty.
void ConvertStaff2002To2007(const ReviewDataSet &data, StaffStaging &staging);
void ConvertStaff2007ToCurrent(const ReviewDataSet &data, StaffStaging &staging);
// QualificationCodes 0-9 into slots 0-9, and the two trade codes also into TradeCodeSlots 0
// and 1 (a code outside the Integer range leaves its slot 0).
void ConvertStaffToReview(const StaffStaging &staging, ReviewDataSet &data);

// The way back, which no reader needs: fields 1-22, Marks 0-7, QualificationCodes 0-9.
void ConvertStaff2007To2002(const ReviewDataSet &data, StaffStaging &staging);
void ConvertStaffCurrentTo2007(const ReviewDataSet &data, StaffStaging &staging);
void ConvertReviewToStaff(const ReviewDataSet &data, StaffStaging &staging);

// Every row of every page, empty rows included, becomes a roster entry (count = pages x 20):
// the number as digits (0 gives an empty text), the six marks into Marks 0, 2, 4, 5, 6 and 7,
// the four free columns into Others 0-3, the other fields one to one; then the display order
// is rebuilt. No pages leave the roster as it was.
void ConvertOldStaffPagesToReview(const StaffStaging &staging, ReviewDataSet &data);

// The same on the library-wide data set and staging lists.
void ConvertStaff2002To2007();
void ConvertStaff2007ToCurrent();
void ConvertStaffToReview();
void ConvertStaff2007To2002();
void ConvertStaffCurrentTo2007();
void ConvertReviewToStaff();
void ConvertOldStaffPagesToReview();

} // namespace fintrans
