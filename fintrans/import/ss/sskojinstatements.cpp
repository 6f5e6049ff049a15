// The sole proprietor's balance sheet and profit and loss of the SS statement ledgers: rows of
// 252 bytes in both generations. Field offsets are the tables of ssledgertables.cpp.

#include "mdlConvertSSToZaimu.h"
#include "ssstatementfields.h"
#include "ssstatementledgers.h"

#include <reviewdata.h>

namespace fintrans::mdlConvertSSToZaimu {

namespace {

using namespace ssledger;

// Statement line `line` = the sum of detail lines 0 to `last` of `item`, or (last < 0) a copy
// of detail line 0.
struct ItemLine final
{
    int item;
    int line;
    int last;
};
constexpr int kCopy = -1;

constexpr ItemLine kBSLines[] = {
    {0, 0, 6},      {1, 1, 1},      {2, 2, 2},  {4, 4, 1},      {5, 5, 1},      {6, 6, 1},      {7, 7, 9},
    {8, 8, kCopy},  {9, 10, 3},     {10, 11, 3}, {11, 12, 3},   {12, 13, kCopy}, {13, 14, kCopy}, {14, 15, 2},
    {15, 16, 4},    {16, 19, kCopy}, {17, 20, 1}, {19, 22, kCopy}, {20, 23, 3},   {21, 24, 1},     {22, 25, 2},
    {23, 26, 2},    {24, 27, 9},    {25, 29, kCopy}, {26, 30, 4}, {27, 33, kCopy}, {28, 34, kCopy}, {29, 35, kCopy},
    {30, 36, kCopy},
};

constexpr ItemLine kPLLines[] = {
    {0, 0, 1},   {1, 1, 1},   {2, 3, 3},   {3, 4, 2},   {4, 6, 1},   {5, 7, 7},       {6, 9, 1},   {7, 14, 2},
    {8, 15, 1},  {9, 16, 1},  {10, 17, 1}, {11, 18, 2}, {12, 19, 3}, {13, 20, 3},     {14, 21, 3}, {15, 22, 1},
    {16, 23, 1}, {17, 24, 1}, {18, 25, 3}, {19, 26, kCopy}, {20, 27, 2}, {21, 28, 2}, {22, 29, 8}, {23, 32, 1},
    {24, 33, 1}, {25, 35, 2}, {26, 36, 2},
};

// Line 4 (未収消費税等) is skipped; line 9 sums every candidate that reaches it.
const QList<int> kRankedSlots = {1, 2, 3, 5, 6, 7, 8, 9};
constexpr int kRankedItem = 7;

template<typename Grid>
vb::Decimal sumOfLines(const Grid &amounts, int item, int lastLine)
{
    vb::Decimal sum;
    // The column bound cuts off a lastLine beyond the grid, and a negative lastLine adds nothing.
    // The item is not bounded here, so callers must pass one the grid has.
    for (int line = 0; line <= lastLine && line < amounts.columns; ++line)
        sum += numericValue(amounts(item, line));
    return sum;
}

template<typename Grid, std::size_t N>
void fillLines(std::array<QString, N> &lines, const Grid &amounts, std::span<const ItemLine> rules)
{
    // The array index is not range-checked, so each rule's line must stay below N. A copy keeps
    // the stored text as it is, while a sum goes through numericValue and amountText.
    for (const ItemLine &rule : rules)
        lines[std::size_t(rule.line)] =
            rule.last == kCopy ? amounts(rule.item, 0) : amountText(sumOfLines(amounts, rule.item, rule.last));
}

} // namespace

void ReadKojinBS(int /*year*/, const SsLedgerFile &file)
{
    ReviewDataSet &data = reviewData();
    review::KojinBSBreakdown &breakdown = data.gtKojinBSBreakdown;
    // The loop below overwrites only the cells it gets, so without this reset amounts of an
    // earlier read would enter the totals.
    breakdown.Amount.cells.fill(QStringLiteral("0"));
    data.gtKojinBSLines.Amount.fill(QStringLiteral("0"));

    const auto cells = cellValues(file, kKojinBSFields);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        breakdown.Amount(it.key().first, it.key().second) = amountText(it.value());
    for (const LedgerField &name : kKojinBSNames)
        breakdown.Name(name.target, name.line) = labelAt(file, name.offset);

    const auto amounts = cellValues(file, kKojinRankedAmounts);
    QList<RankedCandidate> candidates;
    // Names and amounts are joined by target: a name with target 3 takes the amount stored under
    // {3, 0}, or a default Decimal when there is none.
    for (const LedgerField &name : kKojinRankedNames)
        candidates.append({amounts.value({name.target, 0}), labelAt(file, name.offset)});
    placeRankedList(candidates, kRankedSlots, [&breakdown](int line, const vb::Decimal &amount, const QString &name) {
        breakdown.Amount(kRankedItem, line) = amountText(amount);
        breakdown.Name(kRankedItem, line) = name;
    });

    fillLines(data.gtKojinBSLines.Amount, breakdown.Amount, kBSLines);
}

void ReadKojinPL(int /*year*/, const SsLedgerFile &file)
{
    ReviewDataSet &data = reviewData();
    review::KojinPLBreakdown &breakdown = data.gtKojinPLBreakdown;
    breakdown.Amount.cells.fill(QStringLiteral("0"));
    data.gtKojinPLLines.Amount.fill(QStringLiteral("0"));

    const auto cells = cellValues(file, kKojinPLFields);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        breakdown.Amount(it.key().first, it.key().second) = amountText(it.value());
    // Works from the texts just stored in the breakdown, not from the file, so it must stay last.
    fillLines(data.gtKojinPLLines.Amount, breakdown.Amount, kPLLines);
}

// Sums what the breakdown holds at the time of the call, so ReadKojinBS must have run before. A
// lastLine of -1 does not mean a copy here.
vb::Variant SumKojinBSItem(int item, int lastLine)
{
    return vb::Variant(sumOfLines(reviewData().gtKojinBSBreakdown.Amount, item, lastLine));
}

vb::Variant SumKojinPLItem(int item, int lastLine)
{
    return vb::Variant(sumOfLines(reviewData().gtKojinPLBreakdown.Amount, item, lastLine));
}

} // namespace fintrans::mdlConvertSSToZaimu
