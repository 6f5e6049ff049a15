#pragma once

// Starting a new fiscal period: every per-period record of the review data set moves one period
// back (period 4 is dropped), every per-review-year record one year back, and a new, empty base
// period is prepared whose dates, numbers and opening balances follow from the closed one.

namespace fintrans {

// Works on the library-wide review data set; nothing is reported, a step that cannot be done
// leaves its target as the rules say (empty, unchanged or the previous value).
void ShiftFiscalPeriods();

} // namespace fintrans
