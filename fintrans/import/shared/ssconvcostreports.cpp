// The cost reports of a converted SS year and its tax-excluded profit and loss. Taxable amounts
// are the marked detail lines, the marked breakdown cells and the fixed taxable SG&A items; the
// running sums TX and NT split the cost of sales by tax before any exclusion. The Clicks import
// builds the same reports by its own rules; what the two share is in costreportbuild.h, which
// says where they differ.

#include "sspostcalc.h"

#include "costreportbuild.h"

#include <amounttext.h>
#include <checkedlist.h>
#include <costreportlines.h>
#include <mdlZaimuDetails.h>
#include <reviewdata.h>

#include <conversion.h>
#include <variant.h>

namespace fintrans::mdlConvertSSToZaimu {

namespace {

using costreportbuild::fix;
using costreportbuild::kAllItems;
using costreportbuild::kTaxable;
using costreportbuild::kUntaxed;
using costreportbuild::sumRange;

double num(const vb::Variant &value)
{
    return VariantToDouble(value);
}

// One detail section of the SS lines: any set mark is taxable, and the tax comes off the exact
// Decimal of the amount.
template<std::size_t N, std::size_t M>
double excludeSection(const std::array<vb::Variant, N> &amounts, const std::array<quint8, N> &marks,
                      std::array<vb::Variant, M> &out, int lastLine, int negativeLine, int mode, double &tx,
                      double &nt)
{
    return costreportbuild::storeSection(
        amounts, marks, out, lastLine, negativeLine, mode != 0, [](quint8 mark) { return mark != 0; },
        [](const vb::Variant &amount) { return ExcludeTax(amount, true); }, tx, nt);
}

} // namespace

void CalcCostReport(int mode)
{
    ReviewDataSet &d = reviewData();
    const CostReportDetails &details = d.gtCostReportDetails;
    CostReportSections &work = d.gtCostReportSections;
    auto &lines = work.Lines;
    const bool excluding = mode != 0;
    const auto X = [excluding](double v) { return ExcludeTax(vb::Variant(v), excluding); };
    const auto S = [](int element, int group) { return SumSgaAllocatedTo(1, element, group); };
    const double t0 = num(d.gtSgaAllocation.Total1);
    const double t1 = num(d.gtSgaAllocation.Total2);
    const double t2 = num(d.gtSgaAllocation.Total3);
    const double t3 = num(d.gtSgaAllocation.Total4);
    double tx = 0;
    double nt = 0;

    // 材料費; 期末材料棚卸高 (line 3) is a deduction.
    const double m = excludeSection(details.MaterialAmount, details.MaterialMark, work.Material, 4, 3, mode, tx, nt);
    const double r = excluding ? X(t0) + X(t2) + X(S(0, kTaxable)) + S(0, kUntaxed) : t0 + t2 + S(0, kAllItems);
    tx += t0 + t2 + S(0, kTaxable);
    nt += S(0, kUntaxed);
    lines[0] = fix(m + r);

    // 労務費; lines 11-14 are the labour subcontracting (うち労務外注費).
    double l = excludeSection(details.LabourAmount, details.LabourMark, work.Labour, 14, -1, mode, tx, nt);
    double lo = sumRange(work.Labour, 11, 14);
    l = l - X(t0) - t1 + X(S(1, kTaxable)) + S(1, kUntaxed);
    lo -= X(t0);
    tx += S(1, kTaxable) - t0;
    nt += S(1, kUntaxed) - t1;
    lines[1] = fix(l);
    lines[2] = fix(lo);

    // 外注費.
    double o = excludeSection(details.SubcontractAmount, details.SubcontractMark, work.Subcontract, 3, -1, mode, tx, nt);
    o = o - X(t2) - X(t3) + (excluding ? X(S(2, kTaxable)) + S(2, kUntaxed) : S(2, kAllItems));
    tx += S(2, kTaxable) - t2 - t3;
    nt += S(2, kUntaxed);
    lines[3] = fix(o);

    // 経費; lines 12-20 are the personnel expenses (うち人件費).
    const double e = excludeSection(details.ExpenseAmount, details.ExpenseMark, work.Expense, 36, -1, mode, tx, nt);
    const double p = sumRange(work.Expense, 12, 20);
    const double in = t1 + X(t3) + X(S(3, kTaxable)) + S(3, kUntaxed);
    tx += t3 + S(3, kTaxable);
    nt += t1 + S(3, kUntaxed);
    const double pt = costreportbuild::personnelTransfers(t1, t3, X);
    lines[4] = fix(e + in);
    lines[5] = fix(p + pt);

    // 未成工事支出金: its change joins the cost of sales only with the spread switch.
    double wipTx = 0;
    double wipNt = 0;
    excludeSection(details.WipAmount, details.WipMark, work.Wip, 1, -1, mode, wipTx, wipNt);
    const bool spread = num(d.gtCostReportLines.Amount[30]) > 0;
    if (spread)
        (excluding ? tx : nt) += num(details.WipAmount[0]) - num(details.WipAmount[1]);
    costreportbuild::postConstructionCostOfSales(tx, nt, spread);

    CalcCostReportExpenses(mode);
    costreportbuild::addExpenseTransfers(t1, t3, X);
}

void CalcCostReportExpenses(int mode)
{
    costreportbuild::buildExpenseLines(
        [mode](const vb::Variant &amount) { return ExcludeTax(amount, mode != 0); });
}

void CalcKengyoReport(int mode)
{
    const bool excluding = mode != 0;
    costreportbuild::buildSideBusinessReport(
        excluding, [excluding](double v) { return ExcludeTax(vb::Variant(v), excluding); }, false);
}

namespace {

// A P&L breakdown line and the number of its entries that make one tax-excluded value.
struct ValueRule final
{
    int value;
    int line;
    int entries;
};

constexpr ValueRule kHojinValues[] = {
    {0, 0, 3},   {1, 1, 3},   {9, 4, 2},   {10, 5, 7},  {11, 6, 3},  {12, 7, 2},  {13, 8, 3},  {14, 9, 3},
    {15, 10, 5}, {16, 11, 5}, {17, 12, 4}, {18, 13, 4}, {19, 14, 5}, {20, 15, 4}, {21, 16, 3}, {22, 17, 6},
    {23, 18, 2}, {24, 19, 4}, {25, 20, 1}, {26, 21, 2}, {27, 22, 3}, {28, 23, 3}, {29, 24, 15}, {32, 25, 4},
    {33, 26, 5}, {35, 27, 3}, {36, 28, 2}, {37, 29, 2}, {38, 30, 14}, {41, 31, 1}, {42, 32, 6}, {44, 33, 1},
    {45, 34, 4}, {48, 35, 4}, {49, 36, 2}, {52, 37, 1}, {53, 38, 1}, {54, 39, 1}, {55, 40, 1}, {56, 41, 1},
    {57, 42, 1},
};
// 法人税、住民税及び事業税: its entry 2 (還付税額) is a deduction.
constexpr int kTaxLine = 35;
constexpr int kRefundEntry = 2;

// The P&L value that each SG&A item 0-17 belongs to.
constexpr int kSgaValue[18] = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 27, 28, 29};

constexpr ValueRule kKojinValues[] = {
    {0, 0, 2},   {1, 1, 2},   {3, 2, 4},   {4, 3, 3},   {6, 4, 3},   {7, 5, 8},   {9, 6, 2},   {14, 7, 3},
    {15, 8, 2},  {16, 9, 2},  {17, 10, 3}, {18, 11, 3}, {19, 12, 4}, {20, 13, 4}, {21, 14, 4}, {22, 15, 2},
    {23, 16, 3}, {24, 17, 2}, {25, 18, 4}, {26, 19, 1}, {27, 20, 3}, {28, 21, 3}, {29, 22, 9}, {32, 23, 2},
    {33, 24, 2}, {35, 25, 3}, {36, 26, 6},
};

// The tables are dimensioned by the resets; a table found unsized is sized here.
void sizeTaxExcluded(PLTaxExcluded &table, int rows, int lines)
{
    if (table.Rows == rows && table.Amount.size() == rows * lines && table.Lines.size() == lines)
        return;
    table.Rows = rows;
    table.Amount = util::sizedList<QString>(rows * lines);
    table.Lines = util::sizedList<QString>(lines);
}

} // namespace

void CalcTaxExcludedHojinPL(int mode)
{
    CalcCostReport(mode);
    CopyCostLinesToWork();
    MoveWorkToBase(4);
    CalcKengyoReport(mode);
    CopyKengyoLinesToWork();
    MoveWorkToBase(6);

    ReviewDataSet &d = reviewData();
    PLTaxExcluded &t = d.gtHojinPLTaxExcluded;
    sizeTaxExcluded(t, 16, 101);
    const HojinPLBreakdown &b = d.gtHojinPLBreakdown;
    for (const ValueRule &rule : kHojinValues) {
        double sum = 0;
        for (int entry = 0; entry < rule.entries; ++entry) {
            const vb::Variant amount(b.Amount(rule.line, entry));
            const double cell = ExcludeTax(amount, mode != 0 && b.TaxMark(rule.line, entry) != 0);
            t.amount(entry, rule.line) = AmountText(cell);
            sum += rule.line == kTaxLine && entry == kRefundEntry ? -cell : cell;
        }
        t.Lines[rule.value] = AmountText(sum);
    }

    const auto &lines = d.gtCostReportSections.Lines;
    const double cost = num(d.gtCostReportLines.Amount[30]) > 0
                            ? num(lines[28]) + num(lines[6]) - num(lines[29])
                            : num(lines[6]);
    t.Lines[3] = AmountText(cost);
    t.Lines[4] = AmountText(num(d.gtKengyoCostAmounts[5]));

    for (int item = 0; item < 18; ++item) {
        const double allocated = GetSgaItemAllocated(item);
        const double moved = ExcludeTax(vb::Variant(allocated), mode != 0 && IsTaxableSgaItem(item));
        QString &value = t.Lines[kSgaValue[item]];
        value = AmountText(ParseDouble(value) - moved);
    }
}

void CalcTaxExcludedKojinPL(int mode)
{
    ReviewDataSet &d = reviewData();
    PLTaxExcluded &t = d.gtKojinPLTaxExcluded;
    sizeTaxExcluded(t, 11, 81);
    const KojinPLBreakdown &b = d.gtKojinPLBreakdown;
    for (const ValueRule &rule : kKojinValues) {
        double sum = 0;
        for (int entry = 0; entry < rule.entries; ++entry) {
            const QString &amount = b.Amount(rule.line, entry);
            QString &cell = t.amount(entry, rule.line);
            if (mode != 0 && b.TaxMark(rule.line, entry) != 0)
                cell = AmountText(ExcludeTax(vb::Variant(amount), true));
            else
                cell = amount;
            if (vb::IsNumeric(cell))
                sum += ParseDouble(cell);
        }
        t.Lines[rule.value] = AmountText(sum);
    }
}

namespace {

void setSum(QList<QString> &v, int target, std::initializer_list<int> plus, std::initializer_list<int> minus = {})
{
    double sum = 0;
    for (int i : plus)
        sum += ParseDouble(v[i]);
    for (int i : minus)
        sum -= ParseDouble(v[i]);
    v[target] = AmountText(sum);
}

void setRangeSum(QList<QString> &v, int target, int first, int last)
{
    double sum = 0;
    for (int i = first; i <= last; ++i)
        sum += ParseDouble(v[i]);
    v[target] = AmountText(sum);
}

} // namespace

void SumTaxExcludedHojinPL()
{
    PLTaxExcluded &t = reviewData().gtHojinPLTaxExcluded;
    sizeTaxExcluded(t, 16, 101);
    QList<QString> &v = t.Lines;
    setSum(v, 2, {0, 1});
    setSum(v, 5, {3, 4});
    setSum(v, 6, {0}, {3});
    setSum(v, 7, {1}, {4});
    setSum(v, 8, {6, 7});
    setRangeSum(v, 30, 9, 29);
    setSum(v, 31, {8}, {30});
    setSum(v, 34, {32, 33});
    setRangeSum(v, 39, 35, 38);
    setSum(v, 40, {31, 34}, {39});
    setSum(v, 43, {41, 42});
    setSum(v, 46, {44, 45});
    setSum(v, 47, {40, 43}, {46});
    setSum(v, 50, {48, 49});
    setSum(v, 51, {47}, {50});
    setSum(v, 58, {51, 52, 53, 54, 55}, {56, 57});
}

void SumTaxExcludedKojinPL()
{
    PLTaxExcluded &t = reviewData().gtKojinPLTaxExcluded;
    sizeTaxExcluded(t, 11, 81);
    QList<QString> &v = t.Lines;
    setSum(v, 2, {0, 1});
    setSum(v, 8, {3, 4, 6, 7});
    // うち労務外注費 is the labour-outsourcing entry of the labour line, when it holds a number.
    if (vb::IsNumeric(t.amount(1, 3)))
        v[5] = t.amount(1, 3);
    setSum(v, 10, {8, 9});
    setSum(v, 11, {0}, {8});
    setSum(v, 12, {1}, {9});
    setSum(v, 13, {11, 12});
    setRangeSum(v, 30, 14, 29);
    setSum(v, 31, {13}, {30});
    setSum(v, 34, {32, 33});
    setSum(v, 37, {35, 36});
    setSum(v, 38, {31, 34}, {37});
}

} // namespace fintrans::mdlConvertSSToZaimu
