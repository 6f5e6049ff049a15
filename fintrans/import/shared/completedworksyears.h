#pragma once

// What the converters share when they turn completed-work amounts per business year into the
// amounts of the review years: which rows are worked through and the total row.

#include <reviewgrid.h>
#include <variant.h>

#include <QList>

#include <array>

namespace fintrans::completedworks {

// Each trade row 0-27 whose review flag is set, followed by its sub-trade row (28 after row 0,
// 29 after row 4, 30 after row 10); then row 31, other works, always.
QList<int> reviewedRows(const std::array<qint16, 28> &reviewFlags);

// The numeric value of an amount cell: empty, an empty text or a value that is no exact
// decimal counts as 0.
vb::Decimal cellAmount(const vb::Variant &cell);

// Row 32 of each of the three columns := the exact decimal sum of rows 0-27 and row 31. The
// sub-trade rows 28-30 are parts of their trades and stay out.
void sumTotalRow(review::Grid<vb::Variant, 33, 3> &amounts);

} // namespace fintrans::completedworks
