/*
 * Reads, writes and totals the amounts of a breakdown spread over several pages. Row 30 of a page
 * lives in a separate byte block, the other rows in the page's amount array; cellValue and
 * setCellValue hide that split, and the totals go through them. Each page keeps its own column
 * sums, while row totals and the grand total run across all pages and stand on the last one. Pages
 * and byte blocks are parallel lists, so inserting or deleting must treat both alike and then
 * recompute, because the last page may have changed.
 */
#include "worksbreakdown.h"

#include <applicationstate.h>

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace works {

namespace {

constexpr int kRowsPerColumn = 29;    // 28 trades and the column's 合計
constexpr int kTotalsEntry = 14 * 29; // entry 406: the row totals of column 15
// Block index of the total column: column c is kept at index c - 1, so column 15 is at 14, the
// highest index accepted.
constexpr int kTailTotal = 14;

double &amount(WorksBreakdownPage &page, int entry)
{
    return page.Amounts.cells[std::size_t(entry)];
}

double amount(const WorksBreakdownPage &page, int entry)
{
    return page.Amounts.cells[std::size_t(entry)];
}

// Rows 2-29 are entries 0-27 of their column, row 31 (the column's 合計) entry 28; row 30
// lives in the その他 block.
int entryOf(int row, int column)
{
    // Entries run down one column before the next begins: row 5 of column 3 is 2 * 29 + 3 = 61.
    // Row 30 must not be passed, as it would land on entry 28, the column's 合計.
    return (column - 1) * kRowsPerColumn + (row == kTotalRow ? 28 : row - kFirstTradeRow);
}

QByteArray emptyTail()
{
    return QByteArray(kWorksPageTailSize, '\0');
}

// Keeps a damaged or missing block from breaking a read or write: it counts as empty.
QByteArray &tailOf(ApplicationState &state, int page)
{
    // Fills up the list until every page has a block. insertPage and deletePage call this for page
    // 0 just for that effect. The page must exist, otherwise the index below is out of range.
    while (state.gbytWorksPageTails.size() < state.gtWorksPages.size())
        state.gbytWorksPageTails.append(emptyTail());
    QByteArray &block = state.gbytWorksPageTails[page];
    if (block.size() != kWorksPageTailSize)
        block = emptyTail();
    return block;
}

} // namespace

// An empty cell and a typed 0 must stay distinguishable in a plain double, so "0" is stored as
// 0.001 and empty as 0. Text that is no number also becomes 0.
double storedAmount(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    if (t == QStringLiteral("0"))
        return 0.001;
    return t.toDouble();
}

QString amountText(double value)
{
    // Counterpart of storedAmount: the 0.001 of a typed zero shows as "0", a true 0 as nothing. In
    // sums the marker vanishes by rounding, 1500.001 showing as 1500, while a sum of typed zeros
    // alone still shows "0".
    if (value > 0 && value < 1)
        return QStringLiteral("0");
    const double whole = std::round(value);
    if (whole == 0)
        return QString();
    return QString::number(qint64(whole));
}

double tailValue(const QByteArray &block, int index)
{
    if (block.size() != kWorksPageTailSize || index < 0 || index > kTailTotal)
        return 0;
    // The block stores little-endian doubles of 8 bytes, index 3 starting at byte 24. The bits go
    // through an integer and memcpy, which avoids alignment and aliasing trouble and works on
    // either byte order.
    const quint64 bits = qFromLittleEndian<quint64>(block.constData() + index * int(sizeof(double)));
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void setTailValue(QByteArray &block, int index, double value)
{
    // A block of the wrong size is replaced by zeros as a whole, so its former contents do not
    // survive the write.
    if (block.size() != kWorksPageTailSize)
        block = emptyTail();
    if (index < 0 || index > kTailTotal)
        return;
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    qToLittleEndian<quint64>(bits, block.data() + index * int(sizeof(double)));
}

// The state is const, so a missing block cannot be created here; it simply reads as 0. Positions
// outside the grid read as 0 too.
double cellValue(const ApplicationState &state, int page, int row, int column)
{
    if (page < 0 || page >= state.gtWorksPages.size() || column < 1 || column > kTotalColumn)
        return 0;
    const WorksBreakdownPage &p = state.gtWorksPages[page];
    if (row == kOtherRow)
        return page < state.gbytWorksPageTails.size() ? tailValue(state.gbytWorksPageTails[page], column - 1) : 0;
    if (row == kTotalRow && column == kTotalColumn)
        return amount(p, kRowsPerColumn * kTotalColumn - 1);
    if (row >= kFirstTradeRow && row <= kTotalRow)
        return amount(p, entryOf(row, column));
    return 0;
}

void setCellValue(ApplicationState &state, int page, int row, int column, double value)
{
    if (page < 0 || page >= state.gtWorksPages.size() || column < 1 || column > kTotalColumn)
        return;
    WorksBreakdownPage &p = state.gtWorksPages[page];
    if (row == kOtherRow)
        setTailValue(tailOf(state, page), column - 1, value);
    else if (row == kTotalRow && column == kTotalColumn)
        amount(p, kRowsPerColumn * kTotalColumn - 1) = value;  // GrandTotal
    else if (row >= kFirstTradeRow && row <= kTotalRow)
        amount(p, entryOf(row, column)) = value;
}

namespace {

// Leaves out the total column, so stored totals never feed back into a new one.
double rowTotal(const ApplicationState &state, int row)
{
    double sum = 0;
    for (int page = 0; page < state.gtWorksPages.size(); ++page) {
        for (int column = 1; column <= kWorkTypeColumns; ++column)
            sum += cellValue(state, page, row, column);
    }
    return sum;
}

// The grand total from the last page's row totals and its その他 total. Only the last page
// holds totals, so no page's former totals are counted twice.
void storeGrandTotal(ApplicationState &state)
{
    const int last = int(state.gtWorksPages.size()) - 1;
    double sum = 0;
    for (int row = kFirstTradeRow; row <= kOtherRow; ++row)
        sum += cellValue(state, last, row, kTotalColumn);
    setCellValue(state, last, kTotalRow, kTotalColumn, sum);
}

} // namespace

// Expects the edited amount to be stored already. Rows above the trades and the 合計 row itself are
// ignored, since they are not inputs to these sums.
void updateTotals(ApplicationState &state, int page, int row, int column)
{
    if (page < 0 || page >= state.gtWorksPages.size() || row < kFirstTradeRow || row > kOtherRow)
        return;
    // An edit in the total column is kept as typed: only this page's grand total follows it, and
    // the row is not summed again from its amounts.
    if (column == kTotalColumn) {
        double sum = 0;
        for (int r = kFirstTradeRow; r <= kOtherRow; ++r)
            sum += cellValue(state, page, r, kTotalColumn);
        setCellValue(state, page, kTotalRow, kTotalColumn, sum);
        return;
    }
    if (column < 1 || column > kWorkTypeColumns)
        return;
    double columnSum = 0;
    for (int r = kFirstTradeRow; r <= kOtherRow; ++r)
        columnSum += cellValue(state, page, r, column);
    setCellValue(state, page, kTotalRow, column, columnSum);
    // Column sums belong to the edited page, but the row total goes to the last page. With three
    // pages, an edit on page 0 changes the 合計 there and column 15 on page 2. Other row totals stay
    // as they are, typed ones included.
    const int last = int(state.gtWorksPages.size()) - 1;
    setCellValue(state, last, row, kTotalColumn, rowTotal(state, row));
    storeGrandTotal(state);
}

// Sums every row anew, so row totals typed by hand are overwritten. The column sums of the pages
// are not touched.
void recomputeLastPageTotals(ApplicationState &state)
{
    const int last = int(state.gtWorksPages.size()) - 1;
    if (last < 0)
        return;
    // A page that was last before an insertion still carries totals; they are cleared so that they
    // stand on one page only.
    for (int page = 0; page < last; ++page) {
        for (int row = kFirstTradeRow; row <= kOtherRow; ++row)
            setCellValue(state, page, row, kTotalColumn, 0);
        setCellValue(state, page, kTotalRow, kTotalColumn, 0);
    }
    for (int row = kFirstTradeRow; row <= kOtherRow; ++row)
        setCellValue(state, last, row, kTotalColumn, rowTotal(state, row));
    storeGrandTotal(state);
}

void insertPage(ApplicationState &state, int index)
{
    // Missing blocks have to be added before the insertion, otherwise the new block would go in at
    // a different position than its page. With no pages there is no page 0 to ask for.
    if (!state.gtWorksPages.isEmpty())
        tailOf(state, 0);  // the blocks in step with the pages
    index = std::clamp(index, 0, int(state.gtWorksPages.size()));
    state.gtWorksPages.insert(index, WorksBreakdownPage{});
    state.gbytWorksPageTails.insert(index, emptyTail());
    recomputeLastPageTotals(state);
}

void deletePage(ApplicationState &state, int index)
{
    // The only remaining page cannot be deleted, so a last page for the totals is always left.
    if (state.gtWorksPages.size() <= 1 || index < 0 || index >= state.gtWorksPages.size())
        return;
    tailOf(state, 0);
    state.gtWorksPages.removeAt(index);
    state.gbytWorksPageTails.removeAt(index);
    recomputeLastPageTotals(state);
}

// Rewrites just the names, packed without gaps in form order. Amounts stay in their columns and do
// not move along with a name that shifts.
void referWorkCategories(ApplicationState &state)
{
    if (state.gtWorksPages.isEmpty())
        insertPage(state, 0);
    for (WorksBreakdownPage &page : state.gtWorksPages)
        page.Names = {};
    int page = 0;
    int slot = 0;
    for (int k = 0; k <= 28; ++k) {
        // Names of rows 1-29 of the form's work categories.
        const QString name = state.gtApplicationForm.WorkTypes[std::size_t(30 + k)];
        if (name.isEmpty())
            continue;
        state.gtWorksPages[page].Names[std::size_t(slot)] = name;
        if (++slot == kNamesPerPage) {
            slot = 0;
            ++page;
            // The next page is added as soon as the current one is full, even if no further name
            // follows. The totals then have to move to it, hence the recompute.
            if (page >= state.gtWorksPages.size()) {
                state.gtWorksPages.append(WorksBreakdownPage{});
                state.gbytWorksPageTails.append(emptyTail());
                recomputeLastPageTotals(state);
            }
        }
    }
}

// The page number is printed as given, so callers count from 1: 2 of 3 gives "工事分割内訳表(2ページ/3ページ)".
QString pageTitle(int page, int pageCount)
{
    if (pageCount <= 1)
        return QStringLiteral("工事分割内訳表");
    return QStringLiteral("工事分割内訳表(%1ページ/%2ページ)").arg(page).arg(pageCount);
}

} // namespace works
