#pragma once

// Further steps on the Clicks report buffers and the detail lines that the conversion does not
// run: the base-period balance sheet of a Hokkaido corporation, the tangible assets from the
// fixed-asset register, the note texts of a period, the 1% move of the side-business accounts,
// single-line recalculations of the report year and two steps without effect.

#include <QString>

namespace fintrans::mdlConvertClicksToZaimu {

// Period 0 of a corporation whose prefecture code is 1; true at once for any other prefecture,
// false after an error (what was written stays).
bool SetHokkaidoHojinBS();
void SetTangibleAssetsFromRegister(qint32 period);
// Resets the period's notes and fills them from the note sections; false after an error.
bool SetReportNotes(qint32 period);
// 売掛金（兼業） and 買掛金（兼業） out of the "other" detail lines, when above 1% of the
// assets total.
void MoveKengyoAccountsOverPercent();

// On the report year being converted.
void RecalcKengyoCostOfSales();
void RecalcKengyoCostOfSales2();
void RecalcHojinGrossProfitFromParts();
void RecalcKojinGrossProfitFromParts();
// The book value of the tangible triple that starts at `first`.
void RecalcHojinTangibleBookValue(qint16 first);

// Readers of the report buffers into the single detail records, in yen as the report holds
// them. Each zeroes its target first; true when every step ran, false after an error.
bool FillAppropriationDetails();
bool FillKengyoCostDetails();
bool FillCostReportDetails();
bool FillKojinCostReportDetails();
// Only for prefecture code 1; true at once for any other.
bool FillHojinBSBreakdown();
bool FillKojinBSBreakdown();
bool FillHojinPLBreakdown();
bool FillKojinPLBreakdown();

// The corporation balance-sheet breakdown (gtHojinBSBreakdown) and the fixed-asset register
// from the loaded report, in yen texts; false after an error (what was written stays).
bool ConvertReportHojinBSDetails();

void EmptyStep();
bool AlwaysTrue(const QString &text, const QString &other);

} // namespace fintrans::mdlConvertClicksToZaimu
