#pragma once

// The licence data set: the library-wide image of the licence data file ("tkd") that was
// read last. The licence transfer copies chosen parts of it into the review data set. Statement
// records hold the base period only. licenceData() returns it; LicenceDataOverride lets a test
// put a fresh one in its place.

#include "reviewdata.h"

#include <staffrecords.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <memory>

namespace fintrans {

inline constexpr int kLicenceLists = 21;

struct LicenceHeader final
{
    QString Magic;
    qint16 Major = 0;
    qint16 Minor = 0;
    bool operator==(const LicenceHeader &) const = default;
};

// The licence application. Kinds and TradeFlags share one 61-byte block in the file.
struct LicenceApplication final
{
    std::array<QString, 4> Texts1;      // 1 previous authority code, 3 previous era year
    std::array<quint8, 2> Flags1{};     // 1 previous general or special licence
    std::array<QString, 2> Texts2;      // 1 previous licence number
    std::array<QString, 3> DatedText;
    std::array<QByteArray, 3> DatedData;   // 4 bytes each
    std::array<quint8, 5> Kinds{};      // 2 company kind: 2 individual
    Grid<quint8, 2, 28> TradeFlags;     // (0 To 1, 0 To 27)
    std::array<QString, 2> ReadingTexts;
    QString TradeName;
    std::array<QString, 2> Texts3;
    qint32 Number1 = 0;                 // municipality code of the main office
    QString Text4;                      // address of the main office
    std::array<QString, 2> Texts5;      // postal code
    PhoneNumber AppPhone;
    QByteArray Data8;
    QString Text6;
    bool operator==(const LicenceApplication &) const = default;
};

// Records of the licence documents that this library reads only to reach what follows them.
// Each keeps its bytes as the file stored them.
struct LicenceStoredBlock final
{
    QByteArray bytes;
    bool operator==(const LicenceStoredBlock &) const = default;
};

// An entry of list 5: the texts that the reader joins sit between bytes kept as stored.
struct LicenceList5Entry final
{
    QByteArray lead;
    std::array<QString, 2> Texts;
    QByteArray tail;
    bool operator==(const LicenceList5Entry &) const = default;
};

struct LicenceDataSet final
{
    LicenceHeader gtLicHeader;
    CompanyInfo gtLicCompanyInfo;
    RegisteredAddress gtLicRegisteredAddress;
    FiscalPeriods gtLicFiscalPeriods;
    LicensedTrades gtLicLicensedTrades;
    std::array<qint16, kLicenceLists> gintLicListCounts{};
    std::array<qint16, kLicenceLists> gintLicListDims{};
    LicenceApplication gtLicApplication;

    // Lists 0-16, one stored entry each (the older and newer layouts of lists 6, 9, 10, 12
    // and 15 share the slot of their list; list 5 has its own), and the unnamed blocks by
    // sequence row.
    std::array<QList<LicenceStoredBlock>, 17> gtLicLists;
    QList<LicenceList5Entry> gtLicList5;
    std::array<LicenceStoredBlock, 71> gtLicBlocks;

    HojinZaimu gtLicHojinZaimu;
    KojinZaimu gtLicKojinZaimu;
    ZaimuNotes gtLicZaimuNotes;

    HojinBSBreakdown gtLicHojinBSBreakdown;
    std::array<std::array<QString, 31>, 3> gtLicFixedAssetRegister3;   // the register of 8.1-8.4
    FixedAssetRegister gtLicFixedAssetRegister;
    HojinPLBreakdown gtLicHojinPLBreakdown;
    KojinBSBreakdown gtLicKojinBSBreakdown;
    KojinPLBreakdown gtLicKojinPLBreakdown;
    CostReportDetails gtLicCostReportDetails;
    SgaAllocation gtLicSgaAllocation;
    AppropriationDetails gtLicAppropriationDetails;
    KengyoCostDetails gtLicKengyoCostDetails;
    std::array<HojinSeparateItems, kPeriods> gtLicHojinSeparateItems;
    std::array<KojinSeparateItems, kPeriods> gtLicKojinSeparateItems;
    TaxSetting gtLicTaxSetting;
    std::array<qint32, 11> glngLicOptions{};
    std::array<qint32, kPeriodSlots> glngLicZaimuLayoutType{};
    std::array<ZaimuNotesTable, kPeriodSlots> gtLicZaimuNotesTable;
    std::array<EquityChanges, kPeriodSlots> gtLicEquityChanges;
    CompanyExtra gtLicCompanyExtra;
    ApplicationExtra gtLicApplicationExtra;

    qint32 glngLicStaffCount = 0;
    QList<StaffMember2002> gtLicStaff2002;
    QList<StaffMember2007> gtLicStaff2007;
    QList<StaffMember> gtLicStaff;
    QList<QString> gtLicTexts;   // the text list of row 35

    // Work tables that accompany the breakdowns; no licence file stores them.
    DetailLines<151> gtLicHojinBSLines;
    DetailLines<101> gtLicHojinPLLines;
    DetailLines<81> gtLicKojinBSLines;
    DetailLines<81> gtLicKojinPLLines;
    PLTaxExcluded gtLicHojinPLTaxExcluded;
    PLTaxExcluded gtLicKojinPLTaxExcluded;
    VariantLines<41> gtLicCostReportLines;
    CostReportSections gtLicCostReportSections;
    VariantLines<41> gtLicAppropriationLines;
    VariantLines<21> gtLicKengyoCostLines;
    std::array<vb::Variant, 21> gtLicKengyoCostAmounts;

    bool operator==(const LicenceDataSet &) const = default;
};

// The library-wide licence data set.
LicenceDataSet &licenceData();

// Puts a fresh licence data set in place of the library-wide one for as long as it lives.
class LicenceDataOverride final
{
public:
    LicenceDataOverride();
    ~LicenceDataOverride();
    LicenceDataOverride(const LicenceDataOverride &) = delete;
    LicenceDataOverride &operator=(const LicenceDataOverride &) = delete;

    LicenceDataSet &data() { return *m_data; }

private:
    std::unique_ptr<LicenceDataSet> m_data;
    LicenceDataSet *m_previous = nullptr;
};

} // namespace fintrans
