#pragma once

// How the cost report's expense lines 7-27 are made from its 37 expense details: the same rule
// for the statement entry and for the ledger conversion.

#include <variant.h>

#include <array>
#include <functional>

namespace fintrans {

// `net` gives a detail's amount as it stands, `taxed` the same amount with the consumption tax
// taken out where the report excludes it. Line 27 repeats line 4.
void PostCostReportExpenseLines(std::array<vb::Variant, 41> &lines, const std::function<double(int)> &net,
                                const std::function<double(int)> &taxed);

} // namespace fintrans
