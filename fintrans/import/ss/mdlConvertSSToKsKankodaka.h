#pragma once

// The twelve-month completed-work amounts of the SS conversion: from the amounts of up to five
// business years (which need not be twelve months long) the three consecutive twelve-month
// amounts of every trade under review, its sub-trade and the other works, for all completed
// works and for the prime-contract share, with a text showing how each was formed and the
// spans they cover; then handed to the review application of the current review year.

namespace fintrans::mdlConvertSSToKsKankodaka {

// ClearKankodaka, CalcKankodaka and SetKankodaka, in this order.
void ConvertKankodaka();

void ClearKankodaka();
void CalcKankodaka();
void SetKankodaka();

// The months of business year i (0-4) from its dates; 0 when they form no dates.
int MonthsOfYear(int year);

} // namespace fintrans::mdlConvertSSToKsKankodaka
