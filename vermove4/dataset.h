#pragma once

// Everything one conversion reads, converts and writes: the version 7.1 records that the 7.1
// writer stores, and the records of the older layouts that the conversions pass through.
// Each conversion works on a data set of its own, so nothing of one file reaches the next.

#include "records.h"

#include <QList>

#include <array>

namespace vermove4 {

struct DataSet final
{
    // Version 7.1 group.
    ReviewFileHeader gtReviewFileHeader;
    CompanyInfo gtCompanyInfo;
    CompanyInfoExtra gtCompanyInfoExtra;
    qint16 gintKeisinResultCount = 0;
    QList<KeisinResultOld> gtKeisinResultsOld{KeisinResultOld{}};
    quint8 gbytCurrentPeriod = 0;
    quint8 gbytZaimuUnitMode = 0;
    std::array<ZaimuFlags, 3> gtZaimuFlags{};
    std::array<quint8, 3> gbytPeriodMarks{};
    std::array<HojinZaimu, 3> gtHojinZaimu{};
    std::array<KojinZaimu, 3> gtKojinZaimu{};
    std::array<ZaimuNotes, 3> gtZaimuNotes{};
    std::array<BunsekiApplication, 3> gtBunsekiApplication{};
    std::array<BunsekiKikan, 3> gtBunsekiKikan{};
    std::array<KeisinApplicationOld, 3> gtKeisinApplicationOld{};
    std::array<qint16, 3> gintKeisinTradePageCount{};
    std::array<KeisinApplicationHeader, 3> gtKeisinApplicationHeader{};
    std::array<TechStaffListOld, 3> gtTechStaffListOld{};
    std::array<qint16, 3> gintTechStaffPageCount{};
    qint32 glngReviewStaffCount = 0;
    QList<StaffMember2002> gtReviewStaff2002;
    // Indexes of a Long count: a roster may hold more members than an Integer counts.
    QList<qint32> gcolStaffOrder;
    qint32 glngReviewStringCount = 0;
    QList<QString> gtReviewStrings;
    qint32 glngFormatSwitch70 = 1;
    qint32 glngFormatSwitch60 = 1;

    // Older layouts: intermediate stages of the up- and down-conversions.
    ReviewFileHeader gtReviewFileHeaderOld;
    CompanyInfo2002 gtCompanyInfo2002;
    CompanyInfo2000 gtCompanyInfo2000;
    CompanyInfoV1 gtCompanyInfoV1;
    std::array<HojinZaimu, 3> gtHojinZaimu70{};
    std::array<HojinZaimu, 3> gtHojinZaimu60{};
    std::array<HojinZaimu, 3> gtHojinZaimu50{};
    std::array<HojinZaimu, 3> gtHojinZaimu20{};
    std::array<HojinZaimu, 3> gtHojinZaimuV1{};
    std::array<KojinZaimu, 3> gtKojinZaimuV1{};
    std::array<ZaimuNotes60, 3> gtZaimuNotes60{};
    std::array<ZaimuNotes50, 3> gtZaimuNotes50{};
    KeisinApplicationV1 gtKeisinApplicationV1;
    TechStaffListV1 gtTechStaffListV1;
    qint16 gintStaffPageCount = 0;
    StaffPages<StaffRow20> gtStaffPages20;
    StaffPages<StaffRowV1> gtStaffPagesV1;
};

// Gives the version 7.1 group its defaults: statement line names, Integer 0 amounts, 50 empty
// staff entries in order, one empty result and one empty review string, switches 1.
void InitReviewDataSet(DataSet &data);

// The default statements of a period (also the reset's source for single periods).
HojinZaimu defaultHojinZaimu();
KojinZaimu defaultKojinZaimu();

} // namespace vermove4
