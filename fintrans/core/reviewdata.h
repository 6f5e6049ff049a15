#pragma once

// The review data set: the one image of a management-review data file that every reader,
// converter and writer of the library works on. Every FileControl instance of a process
// shares it; reviewData() returns it, and ReviewDataOverride lets a test put a fresh one in
// its place.

#include <reviewrecords.h>
#include <reviewstatements.h>

#include <companyrecords.h>
#include <extrarecords.h>

#include <QList>

#include <array>
#include <memory>

namespace fintrans {

// The review records are shared with the application program (common/records).
using namespace review;

// Periods of the statements (0 is the base period), review years, and the per-period
// switches that have room for 21 entries of which five are used.
inline constexpr int kPeriods = 5;
inline constexpr int kReviewYears = 3;
inline constexpr int kPeriodSlots = 21;

struct ReviewDataSet final
{
    ReviewFileHeader gtReviewFileHeader;

    // Company records shared with the application program.
    CompanyInfo gtCompanyInfo;
    FiscalPeriods gtFiscalPeriods;
    RegisteredAddress gtRegisteredAddress;
    LicensedTrades gtLicensedTrades;
    CompanyExtra gtCompanyExtra;
    ApplicationExtra gtReviewExtra;   // Numbers[0] source kind, Numbers[1] side-business switch

    // Statements of the five periods.
    std::array<HojinZaimu, kPeriods> gtHojinZaimu;
    std::array<KojinZaimu, kPeriods> gtKojinZaimu;
    HojinZaimu gtHojinZaimuYen;   // yen work records, not stored
    KojinZaimu gtKojinZaimuYen;
    std::array<ZaimuFlags, kPeriods> gtZaimuFlags;
    std::array<ZaimuNotes, kPeriods> gtZaimuNotes;
    std::array<ZaimuNotesTable, kPeriodSlots> gtZaimuNotesTable;
    std::array<EquityChanges, kPeriodSlots> gtEquityChanges;

    // Breakdown tables of the detailed statements.
    HojinBSBreakdown gtHojinBSBreakdown;
    FixedAssetRegister gtFixedAssetRegister;
    HojinPLBreakdown gtHojinPLBreakdown;
    KojinBSBreakdown gtKojinBSBreakdown;
    KojinPLBreakdown gtKojinPLBreakdown;
    CostReportDetails gtCostReportDetails;
    SgaAllocation gtSgaAllocation;
    AppropriationDetails gtAppropriationDetails;
    KengyoCostDetails gtKengyoCostDetails;

    std::array<HojinSeparateItems, kPeriods> gtHojinSeparateItems;
    std::array<KojinSeparateItems, kPeriods> gtKojinSeparateItems;
    TaxSetting gtTaxSetting;

    std::array<qint32, kPeriodSlots> glngZaimuLayoutType{};   // 0 old layout, 1 net-assets layout
    std::array<qint32, kPeriodSlots> glngZaimuCalcWay{};      // rule generation 1-3, 0 unset
    std::array<qint32, 11> glngIssuedShares{};
    std::array<qint32, 11> glngReviewOptions{};
    qint32 glngPrefCode = 0;
    quint8 gbytCurrentPeriod = 0;
    quint8 gbytZaimuUnitMode = 0;

    // Work records of the statement calculations (not stored in the current file).
    DetailLines<151> gtHojinBSLines;
    DetailLines<101> gtHojinPLLines;
    DetailLines<81> gtKojinBSLines;
    DetailLines<81> gtKojinPLLines;
    PLTaxExcluded gtHojinPLTaxExcluded;
    PLTaxExcluded gtKojinPLTaxExcluded;
    VariantLines<41> gtCostReportLines;
    VariantLines<41> gtAppropriationLines;
    CostReportSections gtCostReportSections;
    VariantLines<21> gtKengyoCostLines;
    std::array<vb::Variant, 21> gtKengyoCostAmounts;
    std::array<double, 11> gdblMovedItemSums{};
    // The last split of a consumption-tax profit difference that the user confirmed; it
    // belongs to this data set, so another company's data never offers it again.
    double gdblLastSagaku = 0;
    std::array<double, 6> gdblLastFuriwakeKin{};

    // Staff roster; gcolStaffOrder lists indexes into gtReviewStaff in display order.
    qint32 glngReviewStaffCount = 0;
    QList<ReviewStaffMember> gtReviewStaff;
    QList<int> gcolStaffOrder;

    std::array<BunsekiApplication, kPeriods> gtBunsekiApplication;
    std::array<BunsekiKikan, kPeriods> gtBunsekiKikan;
    std::array<quint8, 42> gbytBunsekiZeroFlags{};

    std::array<KeisinApplication, kReviewYears> gtKeisinApplication;
    std::array<KeisinApplicationHeader, kReviewYears> gtKeisinApplicationHeader;
    std::array<qint16, kReviewYears> gintKeisinTradePageCount{};
    std::array<TechStaffList, kReviewYears> gtTechStaffList;
    std::array<TechStaffListOld, kReviewYears> gtTechStaffListOld;

    // Records carried from file to file.
    std::array<TradeTextTable, 3> gtTradeTextTables;
    std::array<ReviewTextEntry, 15> gtReviewTextEntries;
    std::array<TradeValueTable, 29> gtTradeValueTables;
    CompletedWorksTable gtCompletedWorksInput;
    CompletedWorksTable gtCompletedWorksResult;
    std::array<quint8, 260> gbytReviewBlock260{};
    qint32 glngReviewStringCount = 0;
    QList<ReviewString> gtReviewStrings;
    ReviewBlock24 gtReviewBlock24;
    ReviewBlock400 gtReviewBlock400;
    std::array<OtherReviewItems, kPeriods> gtOtherReviewItems;

    // Past review results: the count is the highest index, so each list holds count + 1.
    qint16 gintKeisinResultCount = 0;
    QList<KeisinResult> gtKeisinResults;
    QList<KeisinResultOld> gtKeisinResultsOld;

    // Held for older files only.
    KyokaBasicInfo gtKyokaBasicInfo;
    qint32 glngOldFileOption = 0;

    bool operator==(const ReviewDataSet &) const = default;
};

// The library-wide review data set.
ReviewDataSet &reviewData();

// Puts a fresh data set in place of the library-wide one for as long as it lives (tests use
// it to start from a known state); the previous one comes back at scope end.
class ReviewDataOverride final
{
public:
    ReviewDataOverride();
    ~ReviewDataOverride();
    ReviewDataOverride(const ReviewDataOverride &) = delete;
    ReviewDataOverride &operator=(const ReviewDataOverride &) = delete;

    ReviewDataSet &data() { return *m_data; }

private:
    std::unique_ptr<ReviewDataSet> m_data;
    ReviewDataSet *m_previous = nullptr;
};

} // namespace fintrans
