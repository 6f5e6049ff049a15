#pragma once

// The post-calculation of one converted SS business year: the yen detail lines become the base
// period's statements in thousand yen (slot 0 of gtHojinZaimu or gtKojinZaimu), with the 1% rule,
// the construction and side-business cost reports, the tax-excluded profit and loss of
// tax-included input and the equity values of the review record. Nothing here reports anything;
// a text or Variant that is no number counts as 0.
//
// The work records are the data set's own: gtCostReportSections holds the tax-excluded cost
// detail sections and the cost report lines, gtKengyoCostAmounts the side-business report after
// transfers and exclusion, gdblMovedItemSums the yen moved out by the 1% rule.

#include <QString>

namespace vb {
class Decimal;
class Variant;
}

namespace fintrans::mdlConvertSSToZaimu {

// ---- tax exclusion and amount helpers

// Rounds by the rounding way of gtTaxSetting: 0 half away from zero, 1 toward zero, 2 up (away
// from zero, whatever the fraction). Any other way rounds as 0.
vb::Decimal RoundTaxAmount(const vb::Decimal &amount);
double RoundTaxAmount(double amount);
// When `apply`: the amount without tax, amount x 100 / (100 + rate) in Decimal, rounded by
// RoundTaxAmount; else the amount as a Double. No number counts as 0.
double ExcludeTax(const vb::Variant &amount, bool apply);
// The amount times 1 + rate / 100, exactly (the tax-included cost of sales).
vb::Decimal IncludeTax(double amount);
// text + amount, or text - amount when `subtract`; a text that is no number counts as 0.
QString AddToAmountText(const QString &text, double amount, bool subtract);

// ---- cost reports and tax-excluded profit and loss (mode 0: nothing excluded)

void CalcCostReport(int mode);
void CalcCostReportExpenses(int mode);
void CalcKengyoReport(int mode);
void CalcTaxExcludedHojinPL(int mode);
void SumTaxExcludedHojinPL();

// ---- work statements to the base period

void CopyCostLinesToWork();
void CopyKengyoLinesToWork();
void CopyAppropriationToWork();
// One section of the yen work statements into slot 0, divided by 1000 exactly (Decimal):
// 0 balance sheet, 1 profit and loss, 2 and 3 the individual's, 4 cost report,
// 5 appropriation (22 and 23 undivided), 6 side-business report.
void MoveWorkToBase(int section);

// ---- corporation

void PostCalcHojin();     // older layout, with the appropriation
void PostCalcHojin_N();   // net-assets layout
// Moves the side-business receivables and payables out of the other-items lines. It subtracts
// again on every call, so a year runs it once.
void SplitSideBusinessAccounts();
void TransferHojinBS();
void TransferHojinBS_N();
void TransferFixedAssets();
void TransferHojinPL();
// The equity amounts of the review record of gbytCurrentPeriod, from slot 0, which holds the year
// being built.
void CalcReviewEquity();

// ---- sole proprietor

void PostCalcKojin();
void TransferKojinBS();
void TransferKojinPL();
void CalcTaxExcludedKojinPL(int mode);
void SumTaxExcludedKojinPL();

} // namespace fintrans::mdlConvertSSToZaimu
