#pragma once

namespace fintrans {

struct ReviewDataSet;

// The equity of the period in hand (gbytCurrentPeriod) from its statements, stored as the
// first two equity amounts of that period's review application: entry 0 from the corporation
// statements, entry 1 from the individual ones, both on every call. Amounts enter truncated
// toward zero, Empty as 0. Periods without a review application (3 and 4) store nothing.
void CalcEquity(ReviewDataSet &data);
void CalcEquity();

} // namespace fintrans
