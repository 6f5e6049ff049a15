#pragma once

// The equity (自己資本額) of the current period from its statements, stored as the first two
// equity amounts of the review application of that period: entry 0 from the corporation
// statements, entry 1 from the individual ones. Every amount enters truncated toward zero.

namespace fintrans {

void CalcEquity();

} // namespace fintrans
