#include "costreportbuild.h"

#include "sspostcalc.h"

#include <costreportlines.h>
#include <mdlZaimuDetails.h>
#include <reviewdata.h>

#include <decimal.h>
#include <vberror.h>

#include <cmath>

namespace fintrans::costreportbuild {

namespace {

constexpr int kExpensesDestination = 4;

// (1 + rate / 100) × Fix(amount) as text; "0" when it cannot be computed.
QString includedText(double amount)
{
    try {
        // The fraction is cut before the tax is added: 1000.9 counts as 1000.
        return mdlConvertSSToZaimu::IncludeTax(std::trunc(amount)).toString();
    } catch (const vb::Error &) {
        return QStringLiteral("0");
    }
}

// The statements' subtotals from the cost of sales on, in the order the profits build on each
// other.
void runHojinProfitChain()
{
    CalcHojinGrossProfit();
    CalcHojinOperatingProfit();
    CalcHojinOrdinaryProfit();
    CalcHojinPretaxProfit();
    CalcHojinNetProfit();
    CalcHojinUnappropriatedProfit();
}

// Expects gtKengyoCostAmounts[5] to be final, since the tax-included amounts come from it, while
// tx and nt come from the entered values.
void postSideBusinessCostOfSales(double tx, double nt)
{
    ReviewDataSet &d = reviewData();
    const double costOfSales = VariantToDouble(d.gtKengyoCostAmounts[5]);
    d.gtHojinPLBreakdown.Amount(3, 0) = AmountText(tx);
    d.gtHojinPLBreakdown.Amount(3, 1) = AmountText(nt);
    d.gtHojinPLLines.Amount[4] = AmountText(tx + nt);
    d.gtHojinPLLines.Amount[91] = includedText(costOfSales);
    d.gtKojinPLBreakdown.Amount(6, 0) = AmountText(tx);
    d.gtKojinPLBreakdown.Amount(6, 1) = AmountText(nt);
    d.gtKojinPLLines.Amount[9] = AmountText(tx + nt);
    d.gtKojinPLLines.Amount[70] = includedText(costOfSales);

    runHojinProfitChain();
    CalcKojinGrossProfit();
    CalcKojinOperatingProfit();
    CalcKojinOwnerProfit();
}

} // namespace

double personnelTransfers(double t1, double t3, const Exclude &exclude)
{
    const SgaAllocation &allocation = reviewData().gtSgaAllocation;
    double sum = t1 + t3;
    for (int item = 0; item <= 4; ++item) {
        const SgaItem &sga = allocation.Item[std::size_t(item)];
        for (std::size_t slot = 0; slot <= 1; ++slot) {
            if (sga.Destination[slot] != kExpensesDestination)
                continue;
            const double allocated = VariantToDouble(sga.Allocated[slot]);
            // With t1 = 10, t3 = 20 and 110 allocated from item 4, which exclude turns into 100,
            // the sum is 130.
            sum += item == 4 ? exclude(allocated) : allocated;
        }
    }
    return sum;
}

void postConstructionCostOfSales(double tx, double nt, bool spread)
{
    ReviewDataSet &d = reviewData();
    CostReportSections &work = d.gtCostReportSections;
    auto &lines = work.Lines;
    lines[28] = fix(VariantToDouble(work.Wip[0]));
    lines[29] = fix(VariantToDouble(work.Wip[1]));
    const auto line = [&lines](int n) { return VariantToDouble(lines[std::size_t(n)]); };
    lines[6] = line(0) + line(1) + line(3) + line(4);

    d.gtHojinPLBreakdown.Amount(2, 0) = AmountText(tx);
    d.gtHojinPLBreakdown.Amount(2, 1) = AmountText(nt);
    d.gtHojinPLLines.Amount[3] = AmountText(tx + nt);
    const double cost = spread ? line(28) + line(6) - line(29) : line(6);
    d.gtHojinPLLines.Amount[90] = includedText(cost);
    runHojinProfitChain();
}

void buildExpenseLines(const std::function<double(const vb::Variant &)> &taxed)
{
    ReviewDataSet &d = reviewData();
    const auto &detail = d.gtCostReportDetails.ExpenseAmount;
    PostCostReportExpenseLines(
        d.gtCostReportSections.Lines, [&detail](int e) { return VariantToDouble(detail[std::size_t(e)]); },
        [&detail, &taxed](int e) { return taxed(detail[std::size_t(e)]); });
}

void buildSideBusinessReport(bool excluding, const Exclude &exclude, bool excludeWorkInProgress)
{
    ReviewDataSet &d = reviewData();
    const auto s = [&d](int k) { return VariantToDouble(d.gtKengyoCostLines.Amount[std::size_t(k)]); };
    auto &kw = d.gtKengyoCostAmounts;
    const auto K = [&kw](int k) { return VariantToDouble(kw[std::size_t(k)]); };
    const auto As = [](int element, int group) { return SumSgaAllocatedTo(2, element, group); };
    const auto wip = [&](double v) { return excludeWorkInProgress ? exclude(v) : v; };
    double tx = 0;
    double nt = 0;

    // The taxable part is truncated after the tax comes off, and the untaxed share is added
    // untruncated. In the plain run s(6) = 100 with shares of 50.7 and 20.5 stores 150 + 20.5 =
    // 170.5, while tx gets 150.7 and nt 20.5.
    double o = s(6) + As(0, kTaxable);
    kw[6] = fix(exclude(o)) + As(0, kUntaxed);
    tx += o;
    nt += As(0, kUntaxed);
    // Here the entered line belongs to the untaxed part and only the taxable allocation can lose
    // tax, unlike entries 6 and 8.
    o = s(7) + As(1, kUntaxed);
    kw[7] = fix(o) + (excluding ? fix(exclude(As(1, kTaxable))) : As(1, kTaxable));
    tx += As(1, kTaxable);
    nt += o;
    o = s(8) + As(3, kTaxable);
    kw[8] = fix(exclude(o)) + As(3, kUntaxed);
    tx += o;
    nt += As(3, kUntaxed);
    // Entry 9 is stored but joins neither entry 10 nor tx and nt.
    kw[9] = fix(exclude(s(9)));
    kw[10] = fix(K(6) + K(7) + K(8));
    // The work in progress is taxable; the goods inventories [0] and [4] never are.
    kw[11] = fix(wip(s(11)));
    tx += s(11);
    kw[12] = fix(K(10) + K(11));
    kw[13] = fix(wip(s(13)));
    tx -= s(13);
    kw[14] = fix(K(12) - K(13));
    // Entries 0 to 5 come after 6 to 14 because entry 2 takes the result of entry 14.
    kw[0] = fix(s(0));
    nt += s(0);
    kw[1] = fix(exclude(s(1)));
    tx += s(1);
    kw[2] = fix(K(14));
    kw[3] = fix(K(0) + K(1) + K(2));
    kw[4] = fix(s(4));
    nt -= s(4);
    kw[5] = fix(K(3) - K(4));

    postSideBusinessCostOfSales(tx, nt);
}

void addExpenseTransfers(double t1, double t3, const Exclude &exclude)
{
    ReviewDataSet &d = reviewData();
    auto &lines = d.gtCostReportSections.Lines;
    AddSgaExpensesToCostReport(lines, d.gtSgaAllocation, exclude);
    // Adds to the stored line, so a second call without rebuilding the expense lines would count
    // T1 and T3 twice.
    lines[25] = VariantToDouble(lines[25]) + t1;
    lines[24] = VariantToDouble(lines[24]) + exclude(t3);
    lines[30] = d.gtCostReportLines.Amount[30];
}

} // namespace fintrans::costreportbuild
