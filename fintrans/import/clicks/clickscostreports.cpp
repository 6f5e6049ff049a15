// The Clicks cost reports: the construction cost report and the side-business cost report from
// their detail entries, with the SG&A allocations, the transfers T0-T3 and, in the exclusion run,
// without consumption tax. TX and NT split the cost of sales by the taxable marks, always on the
// amounts as entered.

#include "clicksdetailsupdate.h"

#include <sspostcalc.h>

#include <amounttext.h>
#include <costreportlines.h>
#include <mdlZaimuDetails.h>
#include <reviewdata.h>
#include <zaimutax.h>

#include <decimal.h>
#include <variant.h>
#include <vberror.h>

#include <cmath>

namespace fintrans::mdlConvertClicksToZaimu {

namespace {

constexpr int kExpensesDestination = 4;
constexpr int kTaxable = 1;
constexpr int kUntaxed = 2;
constexpr int kAllItems = 0;

double fix(double value)
{
    return std::trunc(value);
}

double excl(double amount)
{
    return ExcludedAmount(amount);
}

QString includedText(double amount)
{
    try {
        return mdlConvertSSToZaimu::IncludeTax(amount).toString();
    } catch (const vb::Error &) {
        return QStringLiteral("0");
    }
}

void runHojinProfitChain()
{
    CalcHojinGrossProfit();
    CalcHojinOperatingProfit();
    CalcHojinOrdinaryProfit();
    CalcHojinPretaxProfit();
    CalcHojinNetProfit();
    CalcHojinUnappropriatedProfit();
}

// Entries 0..last of a detail section into the cost report values (excluded when marked in the
// exclusion run); the entered values join TX (marked) or NT. `negative` counts with sign -1.
// Returns the signed sum of the stored values.
template<std::size_t N, std::size_t M>
double storeSection(const std::array<vb::Variant, N> &amounts, const std::array<quint8, N> &marks,
                    std::array<vb::Variant, M> &out, int last, int negative, bool excluding, double &tx, double &nt)
{
    double sum = 0;
    for (int e = 0; e <= last; ++e) {
        const std::size_t i = std::size_t(e);
        const bool marked = marks[i] == 1;
        out[i] = excluding && marked ? vb::Variant(excl(VariantAmount(amounts[i]))) : amounts[i];
        const double sign = e == negative ? -1 : 1;
        (marked ? tx : nt) += sign * VariantAmount(amounts[i]);
        sum += sign * VariantAmount(out[i]);
    }
    return sum;
}

template<std::size_t N>
double sumRange(const std::array<vb::Variant, N> &values, int first, int last)
{
    double sum = 0;
    for (int i = first; i <= last; ++i)
        sum += VariantAmount(values[std::size_t(i)]);
    return sum;
}

} // namespace

double ExcludedAmount(double amount)
{
    try {
        const vb::Decimal hundred(100);
        const vb::Decimal divisor = hundred + taxRate(reviewData().gtTaxSetting.Rate);
        return RoundByTaxSetting(vb::Decimal::fromDouble(amount) * hundred / divisor).toDouble();
    } catch (const vb::Error &) {
        return 0;
    }
}

vb::Variant ExcludeTax(const vb::Variant &value, qint16 runFlag)
{
    if (runFlag == 0)
        return value;
    return vb::Variant(excl(VariantAmount(value)));
}

void BuildCostReport(qint16 runFlag)
{
    ReviewDataSet &d = reviewData();
    const CostReportDetails &details = d.gtCostReportDetails;
    CostReportSections &work = d.gtCostReportSections;
    auto &lines = work.Lines;
    const bool excluding = runFlag != 0;
    const auto E = [excluding](double v) { return excluding ? excl(v) : v; };
    const auto Ac = [](int element, int group) { return SumSgaAllocatedTo(1, element, group); };
    const double t0 = VariantAmount(d.gtSgaAllocation.Total1);
    const double t1 = VariantAmount(d.gtSgaAllocation.Total2);
    const double t2 = VariantAmount(d.gtSgaAllocation.Total3);
    const double t3 = VariantAmount(d.gtSgaAllocation.Total4);
    double tx = 0;
    double nt = 0;

    // 材料費; 期末材料棚卸高 (entry 3) is a deduction.
    const double m = storeSection(details.MaterialAmount, details.MaterialMark, work.Material, 4, 3, excluding, tx, nt);
    double w = E(t0) + E(t2);
    tx += t0 + t2;
    w += excluding ? E(Ac(0, kTaxable)) + Ac(0, kUntaxed) : Ac(0, kAllItems);
    tx += Ac(0, kTaxable);
    nt += Ac(0, kUntaxed);
    lines[0] = fix(m + w);

    // 労務費 and うち労務外注費 (entries 11-14). When T1 carries the whole labour cost and T0 is
    // nothing, the labour cost is shown in the expenses only.
    const double p = sumRange(details.LabourAmount, 0, 14) + Ac(1, kTaxable) + Ac(1, kUntaxed);
    if (std::abs(t1 - p) < 1 && std::abs(t0) < 1) {
        for (int e = 0; e <= 14; ++e)
            work.Labour[std::size_t(e)] = vb::Variant();
        lines[1] = 0.0;
        lines[2] = 0.0;
    } else {
        double l = storeSection(details.LabourAmount, details.LabourMark, work.Labour, 14, -1, excluding, tx, nt);
        double k = sumRange(work.Labour, 11, 14);
        l -= E(t0) + t1;
        k -= E(t0);
        tx -= t0;
        nt -= t1;
        l += E(Ac(1, kTaxable)) + Ac(1, kUntaxed);
        tx += Ac(1, kTaxable);
        nt += Ac(1, kUntaxed);
        lines[1] = fix(l);
        lines[2] = fix(k);
    }

    // 外注費.
    double o = storeSection(details.SubcontractAmount, details.SubcontractMark, work.Subcontract, 3, -1, excluding,
                            tx, nt);
    o -= E(t2) + E(t3);
    tx -= t2 + t3;
    o += excluding ? E(Ac(2, kTaxable)) + Ac(2, kUntaxed) : Ac(2, kAllItems);
    tx += Ac(2, kTaxable);
    nt += Ac(2, kUntaxed);
    lines[3] = fix(o);

    // 経費 and うち人件費 (entries 12-20).
    const double x = storeSection(details.ExpenseAmount, details.ExpenseMark, work.Expense, 36, -1, excluding, tx, nt);
    const double q = sumRange(work.Expense, 12, 20);
    double y = t1 + E(t3);
    nt += t1;
    tx += t3;
    y += E(Ac(3, kTaxable)) + Ac(3, kUntaxed);
    tx += Ac(3, kTaxable);
    nt += Ac(3, kUntaxed);
    double z = t1 + t3;
    for (int item = 0; item <= 4; ++item) {
        const SgaItem &sga = d.gtSgaAllocation.Item[std::size_t(item)];
        for (std::size_t column = 0; column <= 1; ++column) {
            if (sga.Destination[column] != kExpensesDestination)
                continue;
            const double allocated = VariantAmount(sga.Allocated[column]);
            z += item == 4 ? E(allocated) : allocated;
        }
    }
    lines[4] = fix(x + y);
    lines[5] = fix(q + z);

    // 未成工事支出金. With the spread switch on, its change joins the taxable or non-taxable
    // total by the marks of the two entries that hold it.
    double unusedTx = 0;
    double unusedNt = 0;
    storeSection(details.WipAmount, details.WipMark, work.Wip, 1, -1, excluding, unusedTx, unusedNt);
    const double spreadSwitch = VariantAmount(d.gtCostReportLines.Amount[30]);
    const bool spread = spreadSwitch > 0;
    if (spread) {
        (details.WipMark[0] == 1 ? tx : nt) += VariantAmount(details.WipAmount[0]);
        (details.WipMark[1] == 1 ? tx : nt) -= VariantAmount(details.WipAmount[1]);
    }
    lines[28] = fix(VariantAmount(work.Wip[0]));
    lines[29] = fix(VariantAmount(work.Wip[1]));
    lines[6] = VariantAmount(lines[0]) + VariantAmount(lines[1]) + VariantAmount(lines[3]) + VariantAmount(lines[4]);

    d.gtHojinPLBreakdown.Amount(2, 0) = AmountText(tx);
    d.gtHojinPLBreakdown.Amount(2, 1) = AmountText(nt);
    d.gtHojinPLLines.Amount[3] = AmountText(tx + nt);
    const double cost = spread ? VariantAmount(lines[28]) + VariantAmount(lines[6]) - VariantAmount(lines[29])
                               : VariantAmount(lines[6]);
    d.gtHojinPLLines.Amount[90] = includedText(fix(cost));
    runHojinProfitChain();

    BuildCostReportExpenses(runFlag);

    AddSgaExpensesToCostReport(lines, d.gtSgaAllocation, E);
    lines[25] = VariantAmount(lines[25]) + t1;
    lines[24] = VariantAmount(lines[24]) + E(t3);
    lines[30] = d.gtCostReportLines.Amount[30];
}

void BuildCostReportExpenses(qint16 runFlag)
{
    ReviewDataSet &d = reviewData();
    const auto &detail = d.gtCostReportDetails.ExpenseAmount;
    PostCostReportExpenseLines(
        d.gtCostReportSections.Lines, [&detail](int e) { return VariantAmount(detail[std::size_t(e)]); },
        [&detail, runFlag](int e) { return VariantAmount(ExcludeTax(detail[std::size_t(e)], runFlag)); });
}

void BuildKengyoCostReport(qint16 runFlag)
{
    ReviewDataSet &d = reviewData();
    const bool excluding = runFlag != 0;
    const auto s = [&d](int k) { return VariantAmount(d.gtKengyoCostLines.Amount[std::size_t(k)]); };
    auto &kw = d.gtKengyoCostAmounts;
    const auto K = [&kw](int k) { return VariantAmount(kw[std::size_t(k)]); };
    const auto E = [excluding](double v) { return excluding ? excl(v) : v; };
    const auto As = [](int element, int group) { return SumSgaAllocatedTo(2, element, group); };
    double tx = 0;
    double nt = 0;

    double o = s(6) + As(0, kTaxable);
    kw[6] = fix(E(o)) + As(0, kUntaxed);
    tx += o;
    nt += As(0, kUntaxed);
    o = s(7) + As(1, kUntaxed);
    kw[7] = fix(o) + (excluding ? fix(excl(As(1, kTaxable))) : As(1, kTaxable));
    tx += As(1, kTaxable);
    nt += o;
    o = s(8) + As(3, kTaxable);
    kw[8] = fix(E(o)) + As(3, kUntaxed);
    tx += o;
    nt += As(3, kUntaxed);
    kw[9] = fix(E(s(9)));
    kw[10] = fix(K(6) + K(7) + K(8));
    // The work in progress is taxable; the goods inventories [0] and [4] never are.
    kw[11] = fix(E(s(11)));
    tx += s(11);
    kw[12] = fix(K(10) + K(11));
    kw[13] = fix(E(s(13)));
    tx -= s(13);
    kw[14] = fix(K(12) - K(13));
    kw[0] = fix(s(0));
    nt += s(0);
    kw[1] = fix(E(s(1)));
    tx += s(1);
    kw[2] = fix(K(14));
    kw[3] = fix(K(0) + K(1) + K(2));
    kw[4] = fix(s(4));
    nt -= s(4);
    kw[5] = fix(K(3) - K(4));

    d.gtHojinPLBreakdown.Amount(3, 0) = AmountText(tx);
    d.gtHojinPLBreakdown.Amount(3, 1) = AmountText(nt);
    d.gtHojinPLLines.Amount[4] = AmountText(tx + nt);
    d.gtHojinPLLines.Amount[91] = includedText(fix(K(5)));
    d.gtKojinPLBreakdown.Amount(6, 0) = AmountText(tx);
    d.gtKojinPLBreakdown.Amount(6, 1) = AmountText(nt);
    d.gtKojinPLLines.Amount[9] = AmountText(tx + nt);
    d.gtKojinPLLines.Amount[70] = includedText(fix(K(5)));

    runHojinProfitChain();
    CalcKojinGrossProfit();
    CalcKojinOperatingProfit();
    CalcKojinOwnerProfit();
}

} // namespace fintrans::mdlConvertClicksToZaimu
