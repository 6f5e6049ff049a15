#pragma once

// The program's own copy of a review data set, read from the version-10.1 review data file
// that the converter library writes for the review-data import. The records are the shared
// ones of common/records; the six whose types are application records land in shadows with
// the prefix gtReview, so the application's own records stay untouched until the user
// imports an item.

#include <reviewrecords.h>
#include <reviewstatements.h>

#include <companyrecords.h>
#include <extrarecords.h>

#include <QList>
#include <QString>

#include <array>

class QByteArray;

inline constexpr int kTdtPeriods = 5;
inline constexpr int kTdtReviewYears = 3;
inline constexpr int kTdtPeriodSlots = 21;

struct TdtDataSet final
{
    review::ReviewFileHeader gtReviewFileHeader;
    CompanyInfo gtReviewCompanyInfo;
    FiscalPeriods gtReviewFiscalPeriods;
    RegisteredAddress gtReviewRegisteredAddress;
    LicensedTrades gtReviewLicensedTrades;

    qint32 glngReviewStaffCount = 0;
    QList<review::ReviewStaffMember> gtReviewStaff;

    std::array<review::ZaimuFlags, kTdtPeriods> gtZaimuFlags;
    std::array<review::HojinZaimu, kTdtPeriods> gtHojinZaimu;   // 0 = base period
    std::array<review::KojinZaimu, kTdtPeriods> gtKojinZaimu;
    std::array<review::ZaimuNotes, kTdtPeriods> gtZaimuNotes;
    std::array<review::BunsekiApplication, kTdtPeriods> gtBunsekiApplication;
    std::array<review::BunsekiKikan, kTdtPeriods> gtBunsekiKikan;

    std::array<review::KeisinApplication, kTdtReviewYears> gtKeisinApplication;
    std::array<review::KeisinApplicationHeader, kTdtReviewYears> gtKeisinApplicationHeader;
    std::array<qint16, kTdtReviewYears> gintKeisinTradePageCount{};
    std::array<qint16, kTdtReviewYears> gintTechStaffPageCount{};
    std::array<review::TechStaffList, kTdtReviewYears> gtTechStaffList;

    review::HojinBSBreakdown gtHojinBSBreakdown;
    review::FixedAssetRegister gtFixedAssetRegister;
    review::HojinPLBreakdown gtHojinPLBreakdown;
    review::KojinBSBreakdown gtKojinBSBreakdown;
    review::KojinPLBreakdown gtKojinPLBreakdown;
    review::CostReportDetails gtCostReportDetails;
    review::SgaAllocation gtSgaAllocation;
    review::AppropriationDetails gtAppropriationDetails;
    review::KengyoCostDetails gtKengyoCostDetails;

    std::array<review::HojinSeparateItems, kTdtPeriods> gtHojinSeparateItems;
    std::array<review::KojinSeparateItems, kTdtPeriods> gtKojinSeparateItems;

    review::TaxSetting gtTaxSetting;
    std::array<quint8, 42> gbytBunsekiZeroFlags{};
    std::array<qint32, 11> glngReviewOptions{};   // 3: disaster-prevention agreement
    std::array<qint32, 11> glngIssuedShares{};

    std::array<review::TradeTextTable, 3> gtTradeTextTables;
    std::array<review::ReviewTextEntry, 15> gtReviewTextEntries;
    std::array<review::TradeValueTable, 29> gtTradeValueTables;
    review::CompletedWorksTable gtCompletedWorksInput;
    std::array<quint8, 260> gbytReviewBlock260{};
    quint8 gbytZaimuUnitMode = 0;   // 0: truncated remainders in the cost-report figures

    qint32 glngReviewStringCount = 0;
    QList<review::ReviewString> gtReviewStrings;

    qint16 gintKeisinResultCount = 0;   // the highest index: the lists hold count + 1
    QList<review::KeisinResult> gtKeisinResults;
    QList<review::KeisinResultOld> gtKeisinResultsOld;

    review::ReviewBlock24 gtReviewBlock24;
    std::array<qint32, kTdtPeriodSlots> glngZaimuLayoutType{};   // 0: with a profit-appropriation statement
    std::array<review::ZaimuNotesTable, kTdtPeriodSlots> gtZaimuNotesTable;
    std::array<review::EquityChanges, kTdtPeriodSlots> gtEquityChanges;

    CompanyExtra gtReviewCompanyExtra;
    ApplicationExtra gtReviewExtra;
    review::ReviewBlock400 gtReviewBlock400;
    std::array<qint32, kTdtPeriodSlots> glngZaimuCalcWay{};
    std::array<review::OtherReviewItems, kTdtPeriods> gtOtherReviewItems;
    review::CompletedWorksTable gtCompletedWorksResult;

    bool operator==(const TdtDataSet &) const = default;
};

// The program-wide review data set; empty until the first import.
TdtDataSet &tdtData();

// Puts a fresh data set in place of the program-wide one for its lifetime (tests).
class ScopedTdtData final
{
public:
    ScopedTdtData();
    ~ScopedTdtData();
    ScopedTdtData(const ScopedTdtData &) = delete;
    ScopedTdtData &operator=(const ScopedTdtData &) = delete;

    TdtDataSet &data();

private:
    struct Private;
    Private *d;
};

// Reads the bytes of a review data file into `data`, which is replaced only when every
// record was read and the bytes ended exactly after the last one. `full` as ReadReviewFile.
// On failure `error` (when given) says what was wrong.
bool readReviewBytes(const QByteArray &bytes, int full, TdtDataSet &data, QString *error = nullptr);

// The bytes of a data set in the same layout (tests build files with it).
QByteArray writeReviewBytes(const TdtDataSet &data, int full, QString *error = nullptr);

// Reads the review data file at `path` into tdtData(). `full` > 0 reads the trade value
// block; non-zero reads the review results in the current layout, 0 in the older one followed
// by ConvertReviewResultsFromOld. A failure goes to the error reporter and leaves the data set
// as it was.
bool ReadReviewFile(const QString &path, int full);

// The older form of the file: technical-staff pages of 20 rows (in memory the first 20 rows of
// each page), no trade value block, the results always in the current layout, no kept block
// before the statement layout types, the company records after the statement changes only
// when `extra` > 0, and nothing after them. No command reads it.
bool ReadReviewFileOld(const QString &path, int extra);
bool readReviewBytesOld(const QByteArray &bytes, int extra, TdtDataSet &data, QString *error = nullptr);
QByteArray writeReviewBytesOld(const TdtDataSet &data, int extra, QString *error = nullptr);

// Between the two layouts of the review results of `data` (program-wide when omitted).
void ConvertReviewResultsFromOld(TdtDataSet &data);
void ConvertReviewResultsToOld(TdtDataSet &data);
void ConvertReviewResultsFromOld();
void ConvertReviewResultsToOld();
