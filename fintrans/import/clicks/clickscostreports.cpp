// The Clicks cost reports: the construction cost report and the side-business cost report from
// their detail entries, with the SG&A allocations, the transfers T0-T3 and, in the exclusion run,
// without consumption tax. TX and NT split the cost of sales by the taxable marks, always on the
// amounts as entered. The SS import builds the same reports by its own rules; what the two share
// is in costreportbuild.h, which says where they differ.

#include "clicksdetailsupdate.h"

#include <costreportbuild.h>

#include <mdlZaimuDetails.h>
#include <reviewdata.h>
#include <zaimutax.h>

#include <decimal.h>
#include <variant.h>
#include <vberror.h>

#include <cmath>

namespace fintrans::mdlConvertClicksToZaimu {

namespace {

using costreportbuild::fix;
using costreportbuild::kAllItems;
using costreportbuild::kTaxable;
using costreportbuild::kUntaxed;
using costreportbuild::sumRange;

double excl(double amount)
{
    return ExcludedAmount(amount);
}

// A detail section of the Clicks entries: a mark of 1 is taxable, and the tax comes off the
// entered amount as a Double.
template<std::size_t N, std::size_t M>
double storeSection(const std::array<vb::Variant, N> &amounts, const std::array<quint8, N> &marks,
                    std::array<vb::Variant, M> &out, int last, int negative, bool excluding, double &tx, double &nt)
{
    return costreportbuild::storeSection(
        amounts, marks, out, last, negative, excluding, [](quint8 mark) { return mark == 1; },
        [](const vb::Variant &amount) { return excl(VariantAmount(amount)); }, tx, nt);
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
    const double z = costreportbuild::personnelTransfers(t1, t3, E);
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
    costreportbuild::postConstructionCostOfSales(tx, nt, spread);

    BuildCostReportExpenses(runFlag);
    costreportbuild::addExpenseTransfers(t1, t3, E);
}

void BuildCostReportExpenses(qint16 runFlag)
{
    costreportbuild::buildExpenseLines(
        [runFlag](const vb::Variant &amount) { return VariantAmount(ExcludeTax(amount, runFlag)); });
}

void BuildKengyoCostReport(qint16 runFlag)
{
    const bool excluding = runFlag != 0;
    costreportbuild::buildSideBusinessReport(
        excluding, [excluding](double v) { return excluding ? excl(v) : v; }, true);
}

} // namespace fintrans::mdlConvertClicksToZaimu
