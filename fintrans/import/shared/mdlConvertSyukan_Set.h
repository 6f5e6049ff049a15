#pragma once

namespace fintrans {

// Lists the trades under review of review year 0 on its eight trade pages (a sub-trade right
// after its parent) and clears the completed-work figures of the trades that are not.
void RebuildGyosyuPages();
void FillGyosyuPages();

} // namespace fintrans
