#pragma once

// The cost-report build that the SS and the Clicks post-calculations share: the side-business
// report whole, and of the construction report a detail section stored with its taxable and
// non-taxable sums, the personnel transfers, the cost of sales handed to the profit and loss and
// the transfers that close the expense lines.
//
// Each import passes its own rules where they differ on purpose: which tax mark counts as
// taxable (the Clicks import: 1 only; the SS import: any), and how the tax comes off (the SS
// import from the exact Decimal of an amount, rounding "up" away from zero; the Clicks import
// from the Double, rounding "up" to the ceiling). The construction report itself stays two
// routines, CalcCostReport of the SS import and BuildCostReport of the Clicks import: the Clicks
// labour cost goes wholly to the expenses when transfer T1 carries all of it and T0 nothing; the
// work-in-progress change joins the taxable or non-taxable sum by the Clicks entries' marks, but
// by the run for the SS import; and the two add their transfers and allocations in different
// orders, which fractional allocations can tell apart once a line is truncated.

#include <amounttext.h>
#include <variant.h>

#include <QtGlobal>

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>

namespace fintrans::costreportbuild {

// `exclude` gives an amount without tax in the exclusion run (`excluding`) and the amount itself
// in the plain run.
using Exclude = std::function<double(double)>;

// The SG&A item groups of SumSgaAllocatedTo.
inline constexpr int kAllItems = 0;
inline constexpr int kTaxable = 1;
inline constexpr int kUntaxed = 2;

// The report lines keep whole yen, truncated toward zero.
inline double fix(double value)
{
    return std::trunc(value);
}

// Entries 0..last of a detail section into `out`: as entered, or through `exclude` (the entered
// value without tax) when `excluding` and `taxable` says so of the entry's mark. The entered
// value joins `tx` (taxable) or `nt`; entry `negative` counts with sign -1 in both (-1: none).
// Returns the signed sum of the stored values. No number counts as 0.
template<std::size_t N, std::size_t M, typename IsTaxable, typename ExcludeEntry>
double storeSection(const std::array<vb::Variant, N> &amounts, const std::array<quint8, N> &marks,
                    std::array<vb::Variant, M> &out, int last, int negative, bool excluding, IsTaxable taxable,
                    ExcludeEntry exclude, double &tx, double &nt)
{
    double sum = 0;
    for (int e = 0; e <= last; ++e) {
        const std::size_t i = std::size_t(e);
        const bool marked = taxable(marks[i]);
        out[i] = excluding && marked ? vb::Variant(exclude(amounts[i])) : amounts[i];
        const double sign = e == negative ? -1 : 1;
        (marked ? tx : nt) += sign * VariantToDouble(amounts[i]);
        sum += sign * VariantToDouble(out[i]);
    }
    return sum;
}

// The sum of values first..last; no number counts as 0.
template<std::size_t N>
double sumRange(const std::array<vb::Variant, N> &values, int first, int last)
{
    double sum = 0;
    for (int i = first; i <= last; ++i)
        sum += VariantToDouble(values[std::size_t(i)]);
    return sum;
}

// T1 + T3 and the construction slots (0-1) of SG&A items 0-4 allocated to 経費, item 4
// (福利厚生費) through `exclude`: what the transfers add to うち人件費 (cost report line 5).
double personnelTransfers(double t1, double t3, const Exclude &exclude);

// Once cost report lines 0-4 and the work in progress stand: lines 28 and 29 (the stored
// opening and closing work in progress, truncated), line 6 (完成工事原価), the taxable and
// non-taxable parts of the corporation's cost of sales (breakdown line 2, P&L line 3), its
// tax-included amount (P&L line 90; with the work-in-progress spread, of line 28 + line 6 -
// line 29), then the corporation profit chain.
void postConstructionCostOfSales(double tx, double nt, bool spread);

// Expense lines 7-27 from the expense details: a detail as entered, or through `taxed` where
// its line takes it without tax (`taxed` gives the entered value in the plain run).
void buildExpenseLines(const std::function<double(const vb::Variant &)> &taxed);

// The side-business report (gtKengyoCostAmounts) from its entered lines and the SG&A allocations
// of slots 2-3; then its taxable and non-taxable parts and tax-included cost of sales in the
// corporation's and the individual's profit and loss, and both profit chains. The opening and
// closing goods [0] and [4] are never excluded; the work in progress [11] and [13] only when
// `excludeWorkInProgress` (the Clicks import: yes, the SS import: no).
void buildSideBusinessReport(bool excluding, const Exclude &exclude, bool excludeWorkInProgress);

// After the expense lines 7-27: the SG&A items allocated to 経費 join their lines (a taxable
// item's share through `exclude`), T1 joins line 25 and T3 line 24 (through `exclude`), and
// line 30 takes the work-in-progress switch.
void addExpenseTransfers(double t1, double t3, const Exclude &exclude);

} // namespace fintrans::costreportbuild
