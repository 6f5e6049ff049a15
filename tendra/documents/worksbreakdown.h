#pragma once

// The divided-works breakdown (様式2) without widgets: the pages of amounts with their その他
// blocks, the zero convention, the totals and the page commands. Grid places are given in the
// window's numbering: columns 1-14 the work types, 15 the 合計 column; rows 2-29 the trades,
// 30 その他, 31 合計.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ApplicationState;
struct WorksBreakdownPage;

namespace works {

inline constexpr int kWorkTypeColumns = 14;
inline constexpr int kTotalColumn = 15;
inline constexpr int kFirstTradeRow = 2;
inline constexpr int kOtherRow = 30;
inline constexpr int kTotalRow = 31;
inline constexpr int kNamesPerPage = 14;

// An empty cell stores 0, a typed "0" stores 0.001 (so that an entered zero can be told from
// an empty cell), any other text its value.
double storedAmount(const QString &text);
// The cell text of a stored amount: empty for 0, "0" for 0 < v < 1, else the whole number
// (the grid paints the thousands).
QString amountText(double value);

// The value of a page's その他 block entry (0-13 the row, 14 its total over all pages).
double tailValue(const QByteArray &block, int index);
void setTailValue(QByteArray &block, int index, double value);

// The stored value of a cell of page `page` (0-based); row 1 is no amount.
double cellValue(const ApplicationState &state, int page, int row, int column);
void setCellValue(ApplicationState &state, int page, int row, int column, double value);

// After a cell of page `page` was stored: the column's 合計 of that page, the row's total over
// all pages and the grand total, both kept in the last page.
void updateTotals(ApplicationState &state, int page, int row, int column);
// Every row total and the grand total of the last page from the pages as they stand; the
// totals a former last page still holds are cleared (they belong to the last page only).
void recomputeLastPageTotals(ApplicationState &state);

// An empty page with an empty その他 block at `index`; the totals follow.
void insertPage(ApplicationState &state, int index);
void deletePage(ApplicationState &state, int index);

// The names of the application form's work categories 0-28 that are not empty, 14 to a
// page; a page is appended for the name after each fourteenth, so 14 or 28 names leave one
// more, empty, page behind. Amounts and surplus pages stay.
void referWorkCategories(ApplicationState &state);

// The title above the grid.
QString pageTitle(int page, int pageCount);

} // namespace works
