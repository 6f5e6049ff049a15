#pragma once

// The SS statement conversion driver: business years 2, 1 and 0 of one company from its SS
// ledger tree into the statement slots 2, 1 and 0 of the review data set. Each year is built in
// slot 0, recalculated and post-calculated there and then copied into its own slot.

#include <QString>

#include <array>

namespace fintrans::mdlConvertSSToZaimu {

// Where a year's statements came from.
enum class SsYearSource {
    None,     // no company ledger: the year was only reset
    Older,    // the older statement ledgers (KEN07, KEN14)
    Newer,    // the newer ledgers (KEN15 for years 1 and 2, the KEN20 finance ledger for year 0)
};

// What a conversion found, for the caller's log.
struct SsConversionOutcome final
{
    bool companyLedgerFound = false;
    QString companyKind;   // "Houjin", "Kojin" or empty
    qint16 taxCode = 0;
    std::array<SsYearSource, 3> years{SsYearSource::None, SsYearSource::None, SsYearSource::None};
    // Year 0 read once more after the loop: from the newer finance ledger or from "消財務台帳".
    bool yearZeroReread = false;
    bool yearZeroFromConsumptionLedger = false;
};

// Always True, also when no ledger was found; `outcome`, when given, says what was read.
bool ConvertSSToZaimu(const QString &rootList, const QString &corpCode, SsConversionOutcome *outcome = nullptr);

// Row 50 (当期末残高) of the equity changes of period `year` from the balance sheet of slot 0.
void CopyClosingNetAssets(int year);

} // namespace fintrans::mdlConvertSSToZaimu
