#pragma once

namespace fintrans {

// Recounts the technical staff of a review year (0-2) per trade and class: CalcZnum_N the
// current list of 30-row pages (then the older list as well), CalcZnum the older list of
// 20-row pages. The rows are not changed.
void CalcZnum_N(int reviewYear);
void CalcZnum(int reviewYear);

// The class (6, 5, 3, 2, 1 or 0) of a qualification code in a trade row, with the lecture
// flag that lifts class 5 to 6.
int qualificationClass(int code, int tradeRow, bool lecture);

} // namespace fintrans
