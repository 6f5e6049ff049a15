// The tax-excluded P&L working tables of the Clicks statement update: the P&L rebuilt from its
// breakdown, once as entered and once without consumption tax, so that the update can compare
// the two profits. The profit lines follow the same sums as the SS post-calculation's tables.

#include "clicksdetailsupdate.h"

#include <checkedlist.h>
#include <sspostcalc.h>

#include <amounttext.h>
#include <costreportlines.h>
#include <mdlZaimuDetails.h>
#include <reviewdata.h>

#include <variant.h>

namespace fintrans::mdlConvertClicksToZaimu {

namespace {

// A breakdown column, the working line it makes and how many of its rows count.
struct Column final
{
    int column;
    int line;
    int rows;
};

constexpr Column kHojinSales[] = {{0, 0, 3}, {1, 1, 3}, {2, 3, 2}};
constexpr Column kHojinOthers[] = {
    {4, 9, 2},   {5, 10, 7},  {6, 11, 3},  {7, 12, 2},  {8, 13, 3},  {9, 14, 3},  {10, 15, 5}, {11, 16, 5},
    {12, 17, 4}, {13, 18, 4}, {14, 19, 5}, {15, 20, 4}, {16, 21, 3}, {17, 22, 6}, {18, 23, 2}, {19, 24, 4},
    {20, 25, 1}, {21, 26, 2}, {22, 27, 3}, {23, 28, 3}, {24, 29, 15}, {25, 32, 4}, {26, 33, 5}, {27, 35, 3},
    {28, 36, 2}, {29, 37, 2}, {30, 38, 14}, {31, 41, 1}, {32, 42, 6}, {33, 44, 1}, {34, 45, 4}, {35, 48, 4},
    {36, 49, 2}, {37, 52, 1}, {38, 53, 1}, {39, 54, 1}, {40, 55, 1}, {41, 56, 1}, {42, 57, 1},
};
constexpr Column kKojin[] = {
    {0, 0, 2},   {1, 1, 2},   {2, 3, 4},   {3, 4, 3},   {4, 6, 3},   {5, 7, 8},   {6, 9, 2},   {7, 14, 3},
    {8, 15, 2},  {9, 16, 2},  {10, 17, 3}, {11, 18, 3}, {12, 19, 4}, {13, 20, 4}, {14, 21, 4}, {15, 22, 2},
    {16, 23, 3}, {17, 24, 2}, {18, 25, 4}, {19, 26, 1}, {20, 27, 3}, {21, 28, 3}, {22, 29, 9}, {23, 32, 2},
    {24, 33, 2}, {25, 35, 3}, {26, 36, 6},
};
// 法人税、住民税及び事業税: its row 2 (還付税額) is a deduction.
constexpr int kTaxColumn = 35;
constexpr int kRefundRow = 2;
// The working line of each SG&A item 0-17.
constexpr int kSgaLine[18] = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 27, 28, 29};

// The tables are dimensioned by the resets; a table found unsized is sized here.
void sizeTable(PLTaxExcluded &table, int rows, int lines)
{
    if (table.Rows == rows && table.Amount.size() == rows * lines && table.Lines.size() == lines)
        return;
    table.Rows = rows;
    table.Amount = util::sizedList<QString>(rows * lines);
    table.Lines = util::sizedList<QString>(lines);
}

template<typename Breakdown>
void fillColumn(PLTaxExcluded &t, const Breakdown &b, const Column &c, bool excluding)
{
    double sum = 0;
    for (int row = 0; row < c.rows; ++row) {
        double cell = TextAmount(b.Amount(c.column, row));
        if (excluding && b.TaxMark(c.column, row) != 0)
            cell = ExcludedAmount(cell);
        t.amount(row, c.column) = AmountText(cell);
        sum += c.column == kTaxColumn && row == kRefundRow ? -cell : cell;
    }
    t.Lines[c.line] = AmountText(sum);
}

} // namespace

void BuildHojinTaxExcludedPL(qint16 runFlag)
{
    BuildCostReport(runFlag);
    mdlConvertSSToZaimu::CopyCostLinesToWork();
    StoreWorkSection(4);
    BuildKengyoCostReport(runFlag);
    mdlConvertSSToZaimu::CopyKengyoLinesToWork();
    StoreWorkSection(6);

    ReviewDataSet &d = reviewData();
    PLTaxExcluded &t = d.gtHojinPLTaxExcluded;
    sizeTable(t, 16, 101);
    const bool excluding = runFlag != 0;
    for (const Column &c : kHojinSales)
        fillColumn(t, d.gtHojinPLBreakdown, c, excluding);

    const auto &lines = d.gtCostReportSections.Lines;
    const auto v = [&lines](int line) { return VariantAmount(lines[std::size_t(line)]); };
    const double cost = VariantAmount(d.gtCostReportLines.Amount[30]) > 0 ? v(28) + v(6) - v(29) : v(6);
    t.Lines[3] = AmountText(cost);
    t.Lines[4] = AmountText(VariantAmount(d.gtKengyoCostAmounts[5]));

    for (const Column &c : kHojinOthers) {
        fillColumn(t, d.gtHojinPLBreakdown, c, excluding);
        if (c.line != 29)
            continue;
        // The SG&A lines are complete: take out what the allocation moved into the cost reports.
        for (int item = 0; item < 18; ++item) {
            const double allocated = GetSgaItemAllocated(item);
            const double moved = excluding && IsTaxableSgaItem(item) ? ExcludedAmount(allocated) : allocated;
            QString &line = t.Lines[kSgaLine[item]];
            line = AmountText(TextAmount(line) - moved);
        }
    }
}

void CalcHojinTaxExcludedTotals()
{
    sizeTable(reviewData().gtHojinPLTaxExcluded, 16, 101);
    mdlConvertSSToZaimu::SumTaxExcludedHojinPL();
}

void BuildKojinTaxExcludedPL(qint16 runFlag)
{
    ReviewDataSet &d = reviewData();
    PLTaxExcluded &t = d.gtKojinPLTaxExcluded;
    sizeTable(t, 11, 81);
    for (const Column &c : kKojin)
        fillColumn(t, d.gtKojinPLBreakdown, c, runFlag != 0);
}

void CalcKojinTaxExcludedTotals()
{
    sizeTable(reviewData().gtKojinPLTaxExcluded, 11, 81);
    mdlConvertSSToZaimu::SumTaxExcludedKojinPL();
}

} // namespace fintrans::mdlConvertClicksToZaimu
