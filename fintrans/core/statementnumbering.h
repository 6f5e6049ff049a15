#pragma once

// Numbering of the period statements: the amount arrays and the name arrays of HojinZaimu and
// KojinZaimu count their entries separately (a name array has a row for every heading and
// second caption row, an amount array one entry per amount), and the amounts are filled from
// the statement detail lines, which have a numbering of their own. These tables tie the three
// together; the yen work records follow the same numbering.

#include <span>

namespace fintrans {

enum class Statement { HojinBS, HojinPL, HojinCost, KojinBS, KojinPL };

// A run of consecutive amounts with their names and detail lines, element by element.
// An asset group holds three amounts (acquisition cost, accumulated depreciation, book value)
// on two name rows (the asset and its 減価償却累計額); the book value belongs to the asset row.
struct NumberingRun final
{
    int firstAmount;
    int lastAmount;
    int firstName;     // -1: no name row
    int firstDetail;   // -1: not fed by a detail line
    bool assetGroup = false;
};

// Runs of a statement in amount order (old layout for the corporation balance sheet).
std::span<const NumberingRun> numberingRuns(Statement statement);

// The name index shown beside an amount, or -1 when the amount has no row of its own.
int nameIndexOfAmount(Statement statement, int amount);

// The detail line that feeds an amount, or -1. `layoutType` 1 is the net-assets layout, which
// feeds a few corporation balance-sheet amounts from other detail lines.
int detailLineOfAmount(Statement statement, int amount, int layoutType = 0);

// Amounts that other parts of the library read by index.
inline constexpr int kHojinBSTotalAssets = 62;           // 資産合計, name 64
inline constexpr int kHojinBSUnappropriatedProfit = 105; // read by the appropriation totals
inline constexpr int kHojinBSCapitalTotal = 111;         // 資本合計 (純資産合計 in the new layout)
inline constexpr int kHojinPLNetIncome = 67;             // 当期純利益, name 70
inline constexpr int kHojinCostOpeningWip = 28;
inline constexpr int kHojinCostClosingWip = 29;
inline constexpr int kHojinCostWipSwitch = 30;           // 1: spread the change in WIP over the elements
inline constexpr int kKojinBSCapitalTotal = 46;          // 資本合計, name 50

} // namespace fintrans
