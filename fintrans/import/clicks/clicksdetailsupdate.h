#pragma once

// The Clicks module's own update of the base-period statements (slot 0 of gtHojinZaimu or
// gtKojinZaimu, thousand yen) from the detailed statements: balance sheet with the 1% rule, cost
// reports with the SG&A allocations, the profit and loss (tax-excluded when the statements were
// entered including consumption tax) and the appropriation. Nothing in the conversion runs these
// yet; they are complete on their own, to be run once the detail records of the year are filled.
// Nothing here reports anything; a text or Variant that is no number counts as 0.

#include <QString>

namespace vb {
class Decimal;
class Variant;
}

namespace fintrans::mdlConvertClicksToZaimu {

// ---- number helpers

double VariantAmount(const vb::Variant &value);
double TextAmount(const QString &text);
// text - delta when `subtract` is non-zero, else text + delta (a text that is no number counts
// as 0). Callers store the result back as an amount text.
double AdjustTextAmount(const QString &text, double delta, qint32 subtract);
// Rounds a tax-excluded amount by the rounding mode of gtTaxSetting, in Decimal: 1 toward
// zero, 2 up to the next whole number (a ceiling), 0 and any unknown mode half away from zero.
vb::Decimal RoundByTaxSetting(const vb::Decimal &amount);
double RoundByTaxSetting(double amount);

// ---- cost reports (run flag 0: amounts as entered; any other value removes the consumption tax
// from the taxable parts). Each writes its report, the taxable/non-taxable split of its cost of
// sales into the P&L breakdowns and lines, and runs the profit chains.

void BuildCostReport(qint16 runFlag);
void BuildCostReportExpenses(qint16 runFlag);
void BuildKengyoCostReport(qint16 runFlag);
// In the exclusion run the amount without tax, amount x 100 / (100 + rate) rounded by
// RoundByTaxSetting, as a Double; in the plain run the value unchanged.
vb::Variant ExcludeTax(const vb::Variant &value, qint16 runFlag);
// amount x 100 / (100 + rate) rounded by RoundByTaxSetting; 0 when it cannot be computed.
double ExcludedAmount(double amount);

// ---- tax-excluded P&L working tables (gtHojinPLTaxExcluded, gtKojinPLTaxExcluded, in yen):
// run flag 0 takes the breakdown cells as entered, any other value excludes the tax from the
// marked cells. The corporation build runs the cost reports in the same run first.

void BuildHojinTaxExcludedPL(qint16 runFlag);
void CalcHojinTaxExcludedTotals();
void BuildKojinTaxExcludedPL(qint16 runFlag);
void CalcKojinTaxExcludedTotals();

// ---- the two updates

// Both leave the detail line records of the balance sheets as they found them: the split of
// the side-business receivables and payables is taken back at the end, so a second run gives
// the same statements.
void UpdateHojinZaimuFromDetails();
void UpdateKojinZaimuFromDetails();

// ---- steps

// Moves 売掛金（兼業） and 買掛金（兼業） of the balance-sheet breakdowns out of the "other"
// lines of the detail lines (in place; the updates undo it when they end).
void SplitKengyoReceivables();
// One section of the yen work statements into slot 0, divided by 1000 exactly: 0 corporation
// balance sheet, 1 its P&L, 2 and 3 the individual's, 4 cost report, 5 appropriation (22 and 23
// undivided), 6 side-business cost report.
void StoreWorkSection(qint16 section);
// The equity amounts of the review application of the report year being converted, from that
// year's statements. Only mode 0 exists.
void SetReviewEquity(qint16 mode);

} // namespace fintrans::mdlConvertClicksToZaimu
