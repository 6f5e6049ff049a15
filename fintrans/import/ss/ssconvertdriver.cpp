// The SS statement conversion driver: which ledger generation each year comes from, the
// resets between the years and the copy of slot 0 into the year's slot.

#include "ssconvertdriver.h"

#include "mdlConvertSSToZaimu.h"
#include "ssnewerledgers.h"
#include "ssstatementledgers.h"

#include <sspostcalc.h>

#include <customerfile.h>
#include <mdlZaimuDetails.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <conversion.h>
#include <decimal.h>
#include <variant.h>
#include <vberror.h>

#include <exception>
#include <new>

namespace fintrans::mdlConvertSSToZaimu {

namespace {

constexpr qint16 kNoLedger = -1;

// Every step stands alone: a fault inside one leaves the driver to go on with the next.
template<typename Step>
void runStep(Step step)
{
    try {
        step();
    } catch (const std::bad_alloc &) {
        // Memory that runs out ends the conversion: nothing goes on without the step's data.
        throw;
    } catch (const std::exception &) {
    }
}

void resetWorkingRecords()
{
    ClearWorkStatements();
    ClearBSPLDetails();
    ClearCostDetails();
    InitPLDetails();
    InitDetailNames();
    SizePLDetailTables();
    InitSgaAllocation();
}

// Tax codes 4 and 5 keep the current year's statements in "消財務台帳".
bool keepsFinanceLedger(qint16 taxCode)
{
    return taxCode == 4 || taxCode == 5;
}

void setLayout(int year, qint32 layout)
{
    reviewData().glngZaimuLayoutType[std::size_t(year)] = layout;
    customerData().gtCustomerPeriods.LayoutType[std::size_t(year)] = layout;
}

// A year found in the newer ledgers moves the appropriation dates one place up.
void shiftAppropriationDates()
{
    auto &dates = customerData().gtCustomerPeriods.ProfitDate;
    for (std::size_t i = dates.size() - 1; i > 0; --i)
        dates[i] = dates[i - 1];
    dates[0].clear();
}

// The unappropriated profit of the older balance sheet, in thousand yen exactly.
void takeUnappropriatedProfit()
{
    ReviewDataSet &d = reviewData();
    const QString &amount = d.gtHojinBSBreakdown.Amount(56, 0);
    vb::Decimal value;
    try {
        if (const std::optional<vb::Decimal> parsed = vb::Decimal::parse(amount))
            value = *parsed / vb::Decimal(1000);
    } catch (const vb::Error &) {
    }
    d.gtHojinZaimu[0].BS[105] = vb::Variant(value);
}

void copySlotZeroTo(int year)
{
    ReviewDataSet &d = reviewData();
    const std::size_t y = std::size_t(year);
    d.gtHojinZaimu[y] = d.gtHojinZaimu[0];
    d.gtKojinZaimu[y] = d.gtKojinZaimu[0];
    d.gtZaimuNotes[y] = d.gtZaimuNotes[0];
    d.gtHojinSeparateItems[y] = d.gtHojinSeparateItems[0];
    d.gtKojinSeparateItems[y] = d.gtKojinSeparateItems[0];
    d.glngIssuedShares[y] = d.glngIssuedShares[0];
}

} // namespace

void CopyClosingNetAssets(int year)
{
    ReviewDataSet &d = reviewData();
    if (year < 0 || year >= int(d.gtEquityChanges.size()))
        return;
    const auto &bs = d.gtHojinZaimu[0].BS;
    auto &amount = d.gtEquityChanges[std::size_t(year)].Amount;
    static constexpr std::pair<int, int> kColumns[] = {
        {0, 92},  {2, 94},  {3, 98},  {4, 99},  {5, 100}, {7, 102}, {8, 105},  {9, 106},
        {12, 95}, {13, 108}, {14, 97}, {15, 107}, {16, 103}, {17, 104}, {20, 111},
    };
    for (const auto &[column, n] : kColumns)
        amount(50, column) = bs[std::size_t(n)];
    // 自己株式 is held positive in the balance sheet and negative in the equity changes.
    const vb::Variant &treasury = bs[110];
    if (vb::IsNumeric(treasury)) {
        try {
            amount(50, 10) = vb::Variant(-vb::CDec(treasury));
        } catch (const vb::Error &) {
        }
    }
}

bool ConvertSSToZaimu(const QString &rootList, const QString &corpCode, SsConversionOutcome *outcome)
{
    ReviewDataSet &d = reviewData();
    SsConversionOutcome result;
    SsConversionContext context;
    QString kind;
    qint16 taxCode = kNoLedger;
    runStep([&] { ReadCompanyLedger(kind, taxCode, rootList, corpCode); });
    result.companyLedgerFound = taxCode != kNoLedger;
    if (!result.companyLedgerFound)
        taxCode = 0;
    result.companyKind = kind;
    result.taxCode = taxCode;
    const bool hojin = kind == kHoujin;
    const bool kojin = kind == kKojin;

    bool newer = false;
    bool extraPass = false;
    for (int year = 2; year >= 0; --year) {
        d.gbytCurrentPeriod = quint8(year);
        newer = false;
        if (hojin && year > 0) {
            runStep([&] { newer = ProbeStatementSet_N(year, kind, taxCode, rootList, corpCode); });
            if (newer)
                setLayout(year, 1);
            extraPass = false;
        } else if (hojin) {
            InitHojinZaimu_N(0);
            runStep([&] { ReadFinanceStatementSet(0, kind, taxCode, rootList, corpCode); });
            newer = HasBaseStatementAmounts();
            if (newer)
                setLayout(0, 1);
            extraPass = newer || keepsFinanceLedger(taxCode);
        } else if (kojin) {
            // A sole proprietor's statements are always of the old layout.
            setLayout(0, 0);
            if (keepsFinanceLedger(taxCode))
                extraPass = true;
        }

        resetWorkingRecords();
        if (newer) {
            shiftAppropriationDates();
            if (year != 0) {
                InitHojinZaimu_N(0);
                InitKojinZaimu_N(0);
                InitOtherItems(0);
                runStep([&] { ReadStatementSet_N(context, year, kind, taxCode, rootList, corpCode); });
                runStep([] { RecalcZaimuDetails(); });
                if (hojin) {
                    runStep([] { PostCalcHojin_N(); });
                    CopyClosingNetAssets(year);
                } else if (kojin) {
                    runStep([] { PostCalcKojin(); });
                }
                result.years[std::size_t(year)] = SsYearSource::Newer;
            } else {
                // Read again after the loop.
                result.years[0] = SsYearSource::Newer;
            }
        } else {
            InitHojinZaimu(0);
            InitKojinZaimu(0);
            InitNotes(0);
            InitOtherItems(0);
            // Without a company ledger no reader runs: the year keeps its resets.
            if (hojin || kojin) {
                runStep([&] { ReadStatementSet(context, year, kind, taxCode, rootList, corpCode); });
                takeUnappropriatedProfit();
                runStep([] { RecalcZaimuDetails(); });
                if (hojin)
                    runStep([] { PostCalcHojin(); });
                else
                    runStep([] { PostCalcKojin(); });
                result.years[std::size_t(year)] = SsYearSource::Older;
            }
        }

        if (year != 0) {
            copySlotZeroTo(year);
            resetWorkingRecords();
        }
    }

    if (extraPass) {
        d.gbytCurrentPeriod = 0;
        if (newer) {
            InitHojinZaimu_N(0);
            InitKojinZaimu_N(0);
            InitOtherItems(0);
            runStep([&] { ReadFinanceStatementSet(0, kind, taxCode, rootList, corpCode); });
        } else {
            InitHojinZaimu(0);
            InitKojinZaimu(0);
            InitNotes(0);
            InitOtherItems(0);
            runStep([&] { ReadConsumptionFinanceLedger(0, kind, taxCode, rootList, corpCode); });
            result.yearZeroFromConsumptionLedger = true;
        }
        result.yearZeroReread = true;
    }
    d.gbytCurrentPeriod = 0;
    if (outcome)
        *outcome = result;
    return true;
}

} // namespace fintrans::mdlConvertSSToZaimu
