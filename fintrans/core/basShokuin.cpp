#include "basShokuin.h"

#include "reviewdata.h"

#include <algorithm>
#include <limits>

namespace fintrans {

StaffStaging &staffStaging()
{
    static StaffStaging *const staging = new StaffStaging;
    return *staging;
}

namespace {

// Fields 1-22 from one layout to another; of the Marks, as many as both layouts have.
template<int From, int To>
void copyFields(const StaffFields<From> &from, StaffFields<To> &to)
{
    to.No = from.No;
    to.Names = from.Names;
    to.BirthDate = from.BirthDate;
    to.HireDate = from.HireDate;
    to.QualificationCodes = from.QualificationCodes;
    to.CertificateNo = from.CertificateNo;
    to.Sex = from.Sex;
    to.TradeCodes = from.TradeCodes;
    to.Position = from.Position;
    to.School = from.School;
    to.Major = from.Major;
    to.LicenceNames = from.LicenceNames;
    to.LicenceDates = from.LicenceDates;
    to.Career = from.Career;
    to.Experience = from.Experience;
    to.JobType = from.JobType;
    to.Remarks = from.Remarks;
    std::copy_n(from.Marks.begin(), std::min(From, To), to.Marks.begin());
    to.EmploymentKind = from.EmploymentKind;
    to.Office = from.Office;
    to.Address = from.Address;
    to.Others = from.Others;
}

template<typename To, typename From>
void copyTail(const From &from, To &to)
{
    to.TradeFlags1 = from.TradeFlags1;
    to.TradeFlags2 = from.TradeFlags2;
    to.ClassCodes = from.ClassCodes;
}

// Rebuilds `target` with `count` empty entries and has `copy` fill entry i from source entry
// i. A count the target cannot be dimensioned with leaves it as it was; source entries that
// are missing leave their targets empty.
template<typename Target, typename Source, typename Copy>
void convertList(QList<Target> &target, const QList<Source> &source, qint32 count, Copy &&copy)
{
    if (count <= 0)
        return;
    QList<Target> rebuilt(count);
    const qint32 available = qint32(std::min<qsizetype>(source.size(), count));
    for (qint32 i = 0; i < available; ++i)
        copy(source.at(i), rebuilt[i]);
    target = std::move(rebuilt);
}

} // namespace

void ConvertStaff2002To2007(const ReviewDataSet &data, StaffStaging &staging)
{
    convertList(staging.gtStaff2007, staging.gtStaff2002, data.glngReviewStaffCount,
                [](const StaffMember2002 &from, StaffMember2007 &to) { copyFields(from.Fields, to.Fields); });
}

void ConvertStaff2007ToCurrent(const ReviewDataSet &data, StaffStaging &staging)
{
    convertList(staging.gtStaffMembers, staging.gtStaff2007, data.glngReviewStaffCount,
                [](const StaffMember2007 &from, StaffMember &to) {
                    copyFields(from.Fields, to.Fields);
                    copyTail(from, to);
                });
}

void ConvertStaffToReview(const StaffStaging &staging, ReviewDataSet &data)
{
    convertList(data.gtReviewStaff, staging.gtStaffMembers, data.glngReviewStaffCount,
                [](const StaffMember &from, ReviewStaffMember &to) {
                    const StaffFields<16> &f = from.Fields;
                    to.No = f.No;
                    to.Names = f.Names;
                    to.BirthDate = f.BirthDate;
                    to.HireDate = f.HireDate;
                    std::copy(f.QualificationCodes.begin(), f.QualificationCodes.end(), to.QualificationCodes.begin());
                    to.CertificateNo = f.CertificateNo;
                    to.Sex = f.Sex;
                    to.TradeCodes = f.TradeCodes;
                    to.Position = f.Position;
                    to.School = f.School;
                    to.Major = f.Major;
                    to.LicenceNames = f.LicenceNames;
                    to.LicenceDates = f.LicenceDates;
                    to.Career = f.Career;
                    to.Experience = f.Experience;
                    to.JobType = f.JobType;
                    to.Remarks = f.Remarks;
                    to.Marks = f.Marks;
                    to.EmploymentKind = f.EmploymentKind;
                    to.Office = f.Office;
                    to.Address = f.Address;
                    to.Others = f.Others;
                    copyTail(from, to);
                    // The slots hold Integers; a code that does not fit one leaves its slot 0
                    // while TradeCodes keeps it.
                    for (int k = 0; k < 2; ++k) {
                        const qint32 code = f.TradeCodes[k];
                        if (code >= std::numeric_limits<qint16>::min() && code <= std::numeric_limits<qint16>::max())
                            to.TradeCodeSlots[k] = qint16(code);
                    }
                });
}

void ConvertStaff2007To2002(const ReviewDataSet &data, StaffStaging &staging)
{
    convertList(staging.gtStaff2002, staging.gtStaff2007, data.glngReviewStaffCount,
                [](const StaffMember2007 &from, StaffMember2002 &to) { copyFields(from.Fields, to.Fields); });
}

void ConvertStaffCurrentTo2007(const ReviewDataSet &data, StaffStaging &staging)
{
    convertList(staging.gtStaff2007, staging.gtStaffMembers, data.glngReviewStaffCount,
                [](const StaffMember &from, StaffMember2007 &to) {
                    copyFields(from.Fields, to.Fields);
                    copyTail(from, to);
                });
}

void ConvertReviewToStaff(const ReviewDataSet &data, StaffStaging &staging)
{
    convertList(staging.gtStaffMembers, data.gtReviewStaff, data.glngReviewStaffCount,
                [](const ReviewStaffMember &from, StaffMember &to) {
                    StaffFields<16> &f = to.Fields;
                    f.No = from.No;
                    f.Names = from.Names;
                    f.BirthDate = from.BirthDate;
                    f.HireDate = from.HireDate;
                    std::copy_n(from.QualificationCodes.begin(), f.QualificationCodes.size(), f.QualificationCodes.begin());
                    f.CertificateNo = from.CertificateNo;
                    f.Sex = from.Sex;
                    f.TradeCodes = {from.TradeCodeSlots[0], from.TradeCodeSlots[1]};
                    f.Position = from.Position;
                    f.School = from.School;
                    f.Major = from.Major;
                    f.LicenceNames = from.LicenceNames;
                    f.LicenceDates = from.LicenceDates;
                    f.Career = from.Career;
                    f.Experience = from.Experience;
                    f.JobType = from.JobType;
                    f.Remarks = from.Remarks;
                    f.Marks = from.Marks;
                    f.EmploymentKind = from.EmploymentKind;
                    f.Office = from.Office;
                    f.Address = from.Address;
                    f.Others = from.Others;
                    copyTail(from, to);
                });
}

void ConvertOldStaffPagesToReview(const StaffStaging &staging, ReviewDataSet &data)
{
    const qint32 count = qint32(staging.gintStaffPageCount) * 20;
    if (count <= 0)
        return;
    QList<ReviewStaffMember> rebuilt(count);
    const qint32 available = qint32(std::min<qsizetype>(staging.gtStaffPages.size(), count));
    for (qint32 i = 0; i < available; ++i) {
        const StaffRow20 &from = staging.gtStaffPages.at(i);
        ReviewStaffMember &to = rebuilt[i];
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
        constexpr int markSlots[6] = {0, 2, 4, 5, 6, 7};
        for (int k = 0; k < 6; ++k)
            to.Marks[markSlots[k]] = from.Marks[k];
        std::copy(from.Others.begin(), from.Others.end(), to.Others.begin());
    }
    data.glngReviewStaffCount = count;
    data.gtReviewStaff = std::move(rebuilt);
    data.gcolStaffOrder.clear();
    for (int i = 0; i < count; ++i)
        data.gcolStaffOrder.append(i);
}

void ConvertStaff2002To2007() { ConvertStaff2002To2007(reviewData(), staffStaging()); }
void ConvertStaff2007ToCurrent() { ConvertStaff2007ToCurrent(reviewData(), staffStaging()); }
void ConvertStaffToReview() { ConvertStaffToReview(staffStaging(), reviewData()); }
void ConvertStaff2007To2002() { ConvertStaff2007To2002(reviewData(), staffStaging()); }
void ConvertStaffCurrentTo2007() { ConvertStaffCurrentTo2007(reviewData(), staffStaging()); }
void ConvertReviewToStaff() { ConvertReviewToStaff(reviewData(), staffStaging()); }
void ConvertOldStaffPagesToReview() { ConvertOldStaffPagesToReview(staffStaging(), reviewData()); }

} // namespace fintrans
