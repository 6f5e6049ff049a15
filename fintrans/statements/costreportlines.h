#pragma once

// How the cost report's expense lines 7-27 are made from its 37 expense details: the same rule
// for the statement entry and for the ledger conversion.

#include <reviewstatements.h>
#include <variant.h>

#include <array>
#include <functional>

namespace fintrans {

// The SG&A items whose amounts include consumption tax: 4-11, 13 and 17 (0-3 staff costs, 12
// donations and 14-16 carry none).
bool IsTaxableSgaItem(int item);

// SG&A items 0-17 allocated to 経費 (destination 4, in either of the first two allocation
// columns) join one expense line each of the cost report; a taxable item's share through
// `taxed`.
void AddSgaExpensesToCostReport(std::array<vb::Variant, 41> &lines, const review::SgaAllocation &sga,
                                const std::function<double(double)> &taxed);

// `net` gives a detail's amount as it stands, `taxed` the same amount with the consumption tax
// taken out where the report excludes it. Line 27 repeats line 4.
void PostCostReportExpenseLines(std::array<vb::Variant, 41> &lines, const std::function<double(int)> &net,
                                const std::function<double(int)> &taxed);

} // namespace fintrans
