#pragma once

// The detail line records of the statements (gtHojinBSLines and the others): their subtotals,
// their rebuild from the breakdown tables, the appropriation totals, and the labels that the
// base period's statements take from user-named provisions and reserves.
//
// Every member works on reviewData() and never reports anything: a text that is no number
// counts as 0 and the member goes on. Subtotals are plain double sums written back in the
// amount text form (AmountText); nothing here rounds.

namespace fintrans {

// Corporation balance sheet.
void CalcHojinCurrentAssets();
void CalcHojinTangibleAssets();
void CalcHojinIntangibleAssets();
void CalcHojinInvestments();
void CalcHojinFixedAssets();
void CalcHojinDeferredAssets();
void CalcHojinTotalAssets();
void CalcHojinCurrentLiabilities();
void CalcHojinFixedLiabilities();
void CalcHojinTotalLiabilities();
void CalcHojinCapital();     // old capital layout
void CalcHojinNetAssets();   // net-assets layout
void CalcHojinLiabilitiesAndNetAssets();

// Corporation profit and loss.
void CalcHojinGrossProfit();
void CalcHojinSgaTotal();
void CalcHojinOperatingProfit();
void CalcHojinNonOperating();
void CalcHojinOrdinaryProfit();
void CalcHojinSpecialGains();
void CalcHojinSpecialLosses();
void CalcHojinPretaxProfit();
void CalcHojinNetProfit();
void CalcHojinUnappropriatedProfit();

// Individual balance sheet.
void CalcKojinCurrentAssets();
void CalcKojinFixedAssets();
void CalcKojinTotalAssets();
void CalcKojinCurrentLiabilities();
void CalcKojinFixedLiabilities();
void CalcKojinTotalLiabilities();
void CalcKojinCapital();
void CalcKojinLiabilitiesAndCapital();

// Individual profit and loss.
void CalcKojinGrossProfit();
void CalcKojinSgaTotal();
void CalcKojinOperatingProfit();
void CalcKojinNonOperating();
void CalcKojinOwnerProfit();

// Side-business cost report (gtKengyoCostLines, doubles).
void CalcKengyoCostReport();

// Sums over the SG&A allocation table. An item is 0-20; report 1 is the completed-construction
// cost report (columns 0 and 1), any other value the side-business one (columns 2 and 3);
// element 0-3 is material, labour, subcontracting, expenses; group 1 the items whose amounts
// include consumption tax, group 2 those without, any other value all items.
double GetSgaItemAllocated(int item);
double SumSgaAllocated(int kind);   // 0 both reports, 1 construction, other side business
double SumSgaAllocatedTo(int report, int element, int group);

// Empties the detail line records and computes them all again from the breakdown tables of
// the current period's layout and the prefecture code, every subtotal in between.
void RecalcZaimuDetails();
// The earlier form of the rebuild: it takes the layout of period 0 and shows only three
// deferred assets in Hokkaido under either layout. Kept for callers of that form.
void RecalcZaimuDetailsOld();

// Appropriation totals (gtAppropriationLines lines 4, 5, 13, 20, 21).
void CalcAppropriation();

// Labels of provisions and reserves for the base period's statements.
void SetHojinProvisionNames();
void SetKojinProvisionName();
void SetPLReserveNames();
void SetAppropriationReserveNames();

} // namespace fintrans
