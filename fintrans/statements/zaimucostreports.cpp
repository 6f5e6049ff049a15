// The construction cost report and the side-business cost report as they reach the statements:
// side-business shares taken out, transfers between cost elements and SG&A allocations applied,
// taxable amounts made tax-exclusive when the tax setting asks for it.

#include "zaimudetailssession.h"

#include "costreportlines.h"
#include "mdlZaimuDetails.h"
#include "zaimutax.h"

#include <amounttext.h>
#include <reviewdata.h>

#include <conversion.h>
#include <variant.h>

#include <array>
#include <cmath>

namespace fintrans {

namespace {

// Cuts toward zero, unlike floor: 12.7 becomes 12 and -12.7 becomes -12.
double fix(double value)
{
    return std::trunc(value);
}

// Null for a section without side-business shares, such as work in progress; GetCostDetailNet
// answers 0 for it.
const std::array<QString, 51> *shareAmounts(const KengyoBunTable &table, int section)
{
    switch (section) {
    case 0:
        return &table.KanGen1Amount;
    case 1:
        return &table.KanGen2Amount;
    case 2:
        return &table.KanGen3Amount;
    case 3:
        return &table.KanGen4Amount;
    default:
        return nullptr;
    }
}

// A view into the detail record, not a copy: amount and mark run in parallel, and the pointers
// hold only as long as that record does.
struct DetailSection final
{
    const vb::Variant *amount;
    const quint8 *mark;
    int size;
};

DetailSection costSection(const CostReportDetails &d, int section)
{
    switch (section) {
    case 0:
        return {d.MaterialAmount.data(), d.MaterialMark.data(), int(d.MaterialAmount.size())};
    case 1:
        return {d.LabourAmount.data(), d.LabourMark.data(), int(d.LabourAmount.size())};
    case 2:
        return {d.SubcontractAmount.data(), d.SubcontractMark.data(), int(d.SubcontractAmount.size())};
    case 3:
        return {d.ExpenseAmount.data(), d.ExpenseMark.data(), int(d.ExpenseAmount.size())};
    default:
        return {d.WipAmount.data(), d.WipMark.data(), int(d.WipAmount.size())};
    }
}

// Must number the sections as costSection does, because entryRule reads from one and writes to the
// other with the same index.
vb::Variant *taxExcludedSection(CostReportSections &s, int section)
{
    switch (section) {
    case 0:
        return s.Material.data();
    case 1:
        return s.Labour.data();
    case 2:
        return s.Subcontract.data();
    case 3:
        return s.Expense.data();
    default:
        return s.Wip.data();
    }
}

// Both bounds are inclusive and unchecked, so the caller has to keep last inside the section.
double sumOf(const vb::Variant *values, int first, int last)
{
    double sum = 0;
    for (int i = first; i <= last; ++i)
        sum += VariantToDouble(values[i]);
    return sum;
}

// The expense line of the cost report that an SG&A item allocated to 経費 joins.
constexpr int kExpensesDestination = 4;

// The order follows the statement from top to bottom, since each profit rests on the one above it.
void runHojinPLSubtotals()
{
    CalcHojinGrossProfit();
    CalcHojinSgaTotal();
    CalcHojinOperatingProfit();
    CalcHojinOrdinaryProfit();
    CalcHojinPretaxProfit();
    CalcHojinNetProfit();
    CalcHojinUnappropriatedProfit();
}

} // namespace

// What is left of an entry for the construction report: an amount of 1,000 with a share of 300
// gives 700. GetKengyoCostElement picks shares up again on the side-business report. An entry
// outside the section gives 0.
double ZaimuDetailsSession::GetCostDetailNet(int section, int entry) const
{
    const std::array<QString, 51> *shares = shareAmounts(mtKengyoBun, section);
    if (!shares || entry < 0 || entry > 50)
        return 0;
    const DetailSection detail = costSection(reviewData().gtCostReportDetails, section);
    if (entry >= detail.size)
        return 0;
    return VariantToDouble(detail.amount[entry]) - ParseDouble((*shares)[std::size_t(entry)]);
}

// Keeps two sets of figures. The report lines receive amounts converted through X, while taxable
// and nonTaxable collect the same amounts unconverted for the profit and loss breakdown, so a
// converted value must not be added to those two.
void ZaimuDetailsSession::StoreKanGenTaxExcluded(int convert)
{
    ReviewDataSet &d = reviewData();
    CostReportSections &r = d.gtCostReportSections;
    const auto X = [convert](double v) { return taxExclusiveIf(v, convert); };
    // Group 1 is the taxable part of the allocations, group 2 the non-taxable part, and group 0 is
    // read where nothing is converted.
    const auto A = [](int element, int group) { return SumSgaAllocatedTo(1, element, group); };
    const double t0 = VariantToDouble(d.gtSgaAllocation.Total1);   // labour to material
    const double t1 = VariantToDouble(d.gtSgaAllocation.Total2);   // labour to expenses
    const double t2 = VariantToDouble(d.gtSgaAllocation.Total3);   // outsourcing to material
    const double t3 = VariantToDouble(d.gtSgaAllocation.Total4);   // outsourcing to expenses
    double taxable = 0;
    double nonTaxable = 0;

    // Stores each net amount with a positive sign, converted if its mark is set. Only the running
    // totals see the deduction: a marked entry of 200 at subtractedEntry lowers taxable by 200 but
    // is written as its converted value.
    const auto entryRule = [&](int section, int lastEntry, int subtractedEntry) {
        const DetailSection detail = costSection(d.gtCostReportDetails, section);
        vb::Variant *out = taxExcludedSection(r, section);
        for (int e = 0; e <= lastEntry; ++e) {
            const double net = GetCostDetailNet(section, e);
            const double sign = e == subtractedEntry ? -1 : 1;
            if (detail.mark[e] != 0) {
                out[e] = X(net);
                taxable += sign * net;
            } else {
                out[e] = net;
                nonTaxable += sign * net;
            }
        }
    };

    // Materials; 期末材料棚卸高 (entry 3) is deducted.
    entryRule(0, 4, 3);
    // The sum has already added entry 3 once, so it is taken off twice: 100 + 50 + 0 + 30 + 20 is
    // 200, less 60 gives 140, the same as 170 less 30.
    double m = sumOf(r.Material.data(), 0, 4) - 2 * VariantToDouble(r.Material[3]);
    double a = X(t0) + X(t2) + (convert == 0 ? A(0, 0) : X(A(0, 1)) + A(0, 2));
    taxable += t0 + t2 + A(0, 1);
    nonTaxable += A(0, 2);
    r.Lines[0] = fix(m + a);

    // Labour; entries 11-14 are the labour outsourcing.
    entryRule(1, 14, -1);
    m = sumOf(r.Labour.data(), 0, 14);
    double o = sumOf(r.Labour.data(), 11, 14);
    // t0 leaves both the labour total and its outsourcing part, while t1 leaves the total only and
    // is not converted.
    m = m - X(t0) - t1 + X(A(1, 1)) + A(1, 2);
    o = o - X(t0);
    // The transfers only move cost between elements. Each of t0 to t3 is added in one section and
    // subtracted in another within the same running total, so they cancel out in the end; a change
    // to one side needs the matching change on the other.
    taxable += A(1, 1) - t0;
    nonTaxable += A(1, 2) - t1;
    r.Lines[1] = fix(m);
    r.Lines[2] = fix(o);

    // Outsourcing.
    entryRule(2, 3, -1);
    m = sumOf(r.Subcontract.data(), 0, 3) - X(t2) - X(t3) + (convert == 0 ? A(2, 0) : X(A(2, 1)) + A(2, 2));
    taxable += A(2, 1) - t2 - t3;
    nonTaxable += A(2, 2);
    r.Lines[3] = fix(m);

    // Expenses; entries 12-20 are personnel cost.
    entryRule(3, 36, -1);
    m = sumOf(r.Expense.data(), 0, 36);
    const double p = sumOf(r.Expense.data(), 12, 20);
    // t1 comes from labour and stays unconverted, as it was when it was taken off there; t3 is
    // converted on both sides.
    const double q = t1 + X(t3) + X(A(3, 1)) + A(3, 2);
    taxable += t3 + A(3, 1);
    nonTaxable += t1 + A(3, 2);
    double w = t1 + t3;
    for (int item = 0; item <= 4; ++item) {
        const SgaItem &sga = d.gtSgaAllocation.Item[std::size_t(item)];
        for (int column = 0; column <= 1; ++column) {
            // Only allocations sent to expenses count toward the personnel part, and of the five
            // items only item 4 is converted.
            if (sga.Destination[std::size_t(column)] != kExpensesDestination)
                continue;
            const double allocated = VariantToDouble(sga.Allocated[std::size_t(column)]);
            w += item == 4 ? X(allocated) : allocated;
        }
    }
    r.Lines[4] = fix(m + q);
    r.Lines[5] = fix(p + w);

    // Work in progress: kept apart; it joins the cost of sales only with the allocation switch.
    const CostReportDetails &details = d.gtCostReportDetails;
    for (int e = 0; e <= 1; ++e) {
        const double v = VariantToDouble(details.WipAmount[std::size_t(e)]);
        r.Wip[std::size_t(e)] = convert != 0 && details.WipMark[std::size_t(e)] != 0 ? X(v) : v;
    }
    // The change in work in progress enters the totals only with the switch above 0: 500 in entry
    // 0 and 200 in entry 1 add 300.
    if (VariantToDouble(d.gtCostReportLines.Amount[30]) > 0) {
        const double change = VariantToDouble(details.WipAmount[0]) - VariantToDouble(details.WipAmount[1]);
        (convert != 0 ? taxable : nonTaxable) += change;
    }
    r.Lines[28] = fix(VariantToDouble(r.Wip[0]));
    r.Lines[29] = fix(VariantToDouble(r.Wip[1]));

    r.Lines[6] = VariantToDouble(r.Lines[0]) + VariantToDouble(r.Lines[1]) + VariantToDouble(r.Lines[3])
                 + VariantToDouble(r.Lines[4]);

    d.gtHojinPLBreakdown.Amount(2, 0) = AmountText(taxable);
    d.gtHojinPLBreakdown.Amount(2, 1) = AmountText(nonTaxable);
    d.gtHojinPLLines.Amount[3] = AmountText(taxable + nonTaxable);
    runHojinPLSubtotals();

    CalcCostReportExpenseLines(convert);

    AddSgaExpensesToCostReport(r.Lines, d.gtSgaAllocation, X);
    // Adds to what the line already holds, and a close runs this method twice, so the expense
    // lines have to be set afresh beforehand or t1 would be counted again.
    r.Lines[25] = VariantToDouble(r.Lines[25]) + t1;
    r.Lines[24] = VariantToDouble(r.Lines[24]) + X(t3);
    r.Lines[30] = d.gtCostReportLines.Amount[30];
}

// Hands over two readers of the same net expense entry, one as entered and one converted, so the
// posting can choose between them line by line.
void ZaimuDetailsSession::CalcCostReportExpenseLines(int convert)
{
    const auto n = [this](int e) { return GetCostDetailNet(3, e); };
    PostCostReportExpenseLines(reviewData().gtCostReportSections.Lines, n,
                               [&](int e) { return taxExclusiveIf(n(e), convert); });
}

double ZaimuDetailsSession::GetKengyoCostElement(int line) const
{
    double shares = 0;
    const auto sum = [](const std::array<QString, 51> &amounts) {
        double total = 0;
        for (const QString &text : amounts)
            total += ParseDouble(text);
        return total;
    };
    switch (line) {
    // Doubled for the same reason as in the material total: the sum has already counted element 3
    // as a plus.
    case 6:
        // The share of 期末材料棚卸高 (element 3) is a deduction.
        shares = sum(mtKengyoBun.KanGen1Amount) - 2 * ParseDouble(mtKengyoBun.KanGen1Amount[3]);
        break;
    case 7:
        shares = sum(mtKengyoBun.KanGen2Amount);
        break;
    case 8:
        shares = sum(mtKengyoBun.KanGen4Amount);
        break;
    default:
        break;
    }
    const auto &lines = reviewData().gtKengyoCostLines.Amount;
    if (line < 0 || line >= int(lines.size()))
        return 0;
    return shares + VariantToDouble(lines[std::size_t(line)]);
}

// Fills the side-business report from its elements to the cost of sales. As in the construction
// report, R holds converted and truncated amounts, and the two running totals hold them as
// entered.
void ZaimuDetailsSession::StoreKengyoTaxExcluded(int convert)
{
    ReviewDataSet &d = reviewData();
    std::array<vb::Variant, 21> &R = d.gtKengyoCostAmounts;
    const auto X = [convert](double v) { return taxExclusiveIf(v, convert); };
    const auto B = [](int element, int group) { return SumSgaAllocatedTo(2, element, group); };
    const auto K = [&d](int line) { return VariantToDouble(d.gtKengyoCostLines.Amount[std::size_t(line)]); };
    const auto r = [&R](int line) { return VariantToDouble(R[std::size_t(line)]); };
    double taxable = 0;
    double nonTaxable = 0;

    double h = GetKengyoCostElement(6) + B(0, 1);
    R[6] = fix(X(h)) + B(0, 2);
    taxable += h;
    nonTaxable += B(0, 2);

    // Labour itself is not converted; only the taxable allocation B(1, 1) is, which is why it
    // stays out of h.
    h = GetKengyoCostElement(7) + B(1, 2);
    R[7] = fix(h) + (convert != 0 ? fix(X(B(1, 1))) : B(1, 1));
    taxable += B(1, 1);
    nonTaxable += h;

    h = GetKengyoCostElement(8) + B(3, 1);
    R[8] = fix(X(h)) + B(3, 2);
    taxable += h;
    nonTaxable += B(3, 2);

    R[9] = fix(X(K(9)));   // うち外注加工費: converted, in no total
    R[10] = fix(r(6) + r(7) + r(8));
    R[11] = fix(X(K(11)));
    taxable += K(11);
    R[12] = fix(r(10) + r(11));
    R[13] = fix(X(K(13)));
    taxable -= K(13);
    R[14] = fix(r(12) - r(13));
    R[0] = fix(K(0));   // stocks of goods are never converted
    nonTaxable += K(0);
    R[1] = fix(X(K(1)));
    taxable += K(1);
    R[2] = fix(r(14));
    R[3] = fix(r(0) + r(1) + r(2));
    R[4] = fix(K(4));
    nonTaxable -= K(4);
    R[5] = fix(r(3) - r(4));

    // The same two totals go to the corporation and the individual statement, whichever is in use,
    // and both chains of profits are then worked out again.
    d.gtHojinPLBreakdown.Amount(3, 0) = AmountText(taxable);
    d.gtHojinPLBreakdown.Amount(3, 1) = AmountText(nonTaxable);
    d.gtHojinPLLines.Amount[4] = AmountText(taxable + nonTaxable);
    d.gtKojinPLBreakdown.Amount(6, 0) = AmountText(taxable);
    d.gtKojinPLBreakdown.Amount(6, 1) = AmountText(nonTaxable);
    d.gtKojinPLLines.Amount[9] = AmountText(taxable + nonTaxable);

    CalcHojinGrossProfit();
    CalcHojinOperatingProfit();
    CalcHojinOrdinaryProfit();
    CalcHojinPretaxProfit();
    CalcHojinNetProfit();
    CalcHojinUnappropriatedProfit();
    CalcKojinGrossProfit();
    CalcKojinOperatingProfit();
    CalcKojinOwnerProfit();
}

} // namespace fintrans
