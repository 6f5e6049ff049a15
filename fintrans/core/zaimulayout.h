#pragma once

// Switching a period between the old capital layout (0) and the net-assets layout (1) of the
// statements, when the customer data file says the period has the other layout: a rename of
// the lines and breakdown rows whose meaning differs, and for the new layout a move of the
// amounts whose line it no longer has. Amounts and every other name stay as they are.

namespace fintrans {

struct ReviewDataSet;

// Renames period `p` for the new layout (true) or the old one (false); the breakdown row
// names belong to the base period and change only for p = 0. Names come from the library's
// string table where it holds them.
void ApplyZaimuLayoutNames(ReviewDataSet &data, int p, bool newLayout);
void ApplyZaimuLayoutNames(int p, bool newLayout);

// Moves the amounts of period `p`, just switched to the new layout, that it no longer has on
// their lines: BS(5) into BS(16) whatever its sign; for the base period also breakdown line 5
// into line 4 row 1 and detail line 5 into line 4.
void MoveZaimuToNewLayout(ReviewDataSet &data, int p);
void MoveZaimuToNewLayout(int p);

} // namespace fintrans
