#pragma once

// The statement readers of the SS statement ledgers (決財務台帳, 決財務台帳2, 決財務台帳3): balance
// sheet, profit and loss, the sole proprietor's statements, period header, side-business and
// construction cost report, and the older set that runs them for one business year. They fill
// the breakdown, line and cost-report records of the review data set. No reader fails as a
// whole; a field that cannot be read counts as 0 or the empty text.

#include <decimal.h>
#include <variant.h>

#include <QString>

#include <array>

namespace fintrans {
class SsLedgerFile;
}

namespace fintrans::mdlConvertSSToZaimu {

// The module's working arrays of one statement conversion, handed from the reading steps to the
// settling step. The shares stay until a settling step empties them, so a set that skips the
// settling step leaves its shares for the next reader.
struct SsConversionContext final
{
    // The amount of an SG&A item that the ledger charges to construction cost: elements 0-11
    // belong to SG&A items 4-15, 12-19 to items 17-24.
    std::array<vb::Decimal, 21> mvarSgaToCost{};
    // Per set number, t0-t9: 0 materials, 1 labour without labour subcontracting, 2 labour
    // subcontracting, 3 subcontracting, 4 expenses, 5 personnel expenses in the expenses,
    // 7 running sum of the expense lines, 8 cleared only.
    std::array<std::array<vb::Decimal, 10>, 3> mvarCostTotals{};
};

// ---- corporation balance sheet (rows of 454 bytes older, 370 newer)

void ReadHojinBS(const SsLedgerFile &file);
void ReadHojinBS_N(const SsLedgerFile &file);

// The first steps of ReadHojinBS_N: every breakdown amount and balance-sheet line "0", then the
// current assets only (items and lines 0-12, ranked list A).
void readHojinBSCurrentAssetsNewer(const SsLedgerFile &file);

// The sum of the numeric amount texts of detail lines 0 to `lastLine` of a balance-sheet item.
vb::Decimal SumBSBreakdownItem(int item, int lastLine);

// ---- corporation profit and loss

void ReadHojinPL(const SsConversionContext &context, const SsLedgerFile &file);
void ReadHojinPL_N(const SsConversionContext &context, const SsLedgerFile &file);

// A Decimal Variant: the sum of the numeric amount texts of lines 0 to `lastLine` of an item.
vb::Variant SumHojinPLItem(int item, int lastLine);

// ---- sole proprietor (rows of 252 bytes); `year` is not used

void ReadKojinBS(int year, const SsLedgerFile &file);
void ReadKojinPL(int year, const SsLedgerFile &file);
vb::Variant SumKojinBSItem(int item, int lastLine);

// ---- work in progress spread over the cost elements

// Element 0-6 of the cost-report lines after the opening minus closing work in progress is spread
// over materials, labour, subcontracting and expenses; elements 7-40 unchanged.
vb::Variant GetCostElementWithWip(int element);

// ---- period header, side business, SG&A shares, cost report, settling step

void ReadPeriodHeader(const SsLedgerFile &file, int setNo);
void ReadPeriodHeader_N(const SsLedgerFile &file, int setNo);
void ReadFinancePeriodHeader(const SsLedgerFile &file, int setNo);   // rows of 245 bytes
void ReadKengyoCost(const SsLedgerFile &file);
void ReadKengyoCost_N(const SsLedgerFile &file);
void ReadSgaToCost(SsConversionContext &context, const SsLedgerFile &file);
void ReadSgaToCost_N(SsConversionContext &context, const SsLedgerFile &file);
void ReadCostReport(SsConversionContext &context, int setNo, const SsLedgerFile &file);
void ReadCostReport_N(SsConversionContext &context, int setNo, const SsLedgerFile &file);
void SettleCostReport(SsConversionContext &context, int setNo, qint16 taxCode);
void SettleCostReport_N(SsConversionContext &context, int setNo, qint16 taxCode);

// ---- the finance ledger's tax step on the cost totals (nothing reads its result yet)

// Tax codes 2 and 4: every cost total t0-t9 of the set loses the consumption tax (total / 105 × 100);
// IncludeTaxInCostTotals is the inverse (total × 105 / 100). Other tax codes and set numbers
// outside 0-2 change nothing. Decimal arithmetic, unrounded.
void ExcludeTaxFromCostTotals(SsConversionContext &context, int setNo, qint16 taxCode);
void IncludeTaxInCostTotals(SsConversionContext &context, int setNo, qint16 taxCode);

// ---- the older statement ledger set

// Finds and opens the set's table (set 0: KEN07 "決財務台帳"; 1 and 2: KEN14 "決財務台帳2" and
// "決財務台帳3") and runs the corporation or sole-proprietor readers on it.
void ReadStatementSet(SsConversionContext &context, int setNo, const QString &companyKind, qint16 taxCode,
                      const QString &rootList, const QString &corpCode);

void ReadAppropriationAndNotes(const SsLedgerFile &file);

// The free item names and the sole proprietor's provision name go to slot 0, which the driver
// copies into the year's slot.
void ReadFreeItemNames(int setNo, const SsLedgerFile &file);
void ReadKojinProvisionName(int setNo, const SsLedgerFile &file);

// Tax codes 2 and 4: line 4 of the sole proprietor's profit and loss = lines 0-2 of item 3.
void RecalcKojinLabourLine(int setNo, qint16 taxCode);

vb::Variant SumKojinPLItem(int item, int lastLine);

} // namespace fintrans::mdlConvertSSToZaimu
