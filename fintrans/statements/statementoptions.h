#pragma once

// Settings the statement calculations read that come from the review product's options: the
// display settings of the statements and the two switches of the check-switch record that
// the calculations look at. Loading them from the settings store is the option loader's work;
// until it runs, every field keeps the value of a first start (False, 0).

#include <QtGlobal>

namespace fintrans {

struct StatementOptions final
{
    bool ZaimuPrtTaxYet = false;    // consumption-tax rows of the "other" lines always shown apart
    bool ZaimuKakko = false;        // names of separately shown items in parentheses
    bool ZaimuPrtOver100 = false;   // the 1% rule is applied
    bool operator==(const StatementOptions &) const = default;
};

// The two switches of the check-switch record that the calculations read; nothing in the
// library sets either, so both stay 0 outside tests.
struct StatementCalcSwitches final
{
    qint32 HendoTotals = 0;         // nonzero: recompute the changes-in-net-assets subtotals
    qint32 ConvertedStatements = 0; // 1: add the twelve-month converted share to cost lines
    bool operator==(const StatementCalcSwitches &) const = default;
};

StatementOptions &gtStatementOptions();
StatementCalcSwitches &statementCalcSwitches();

} // namespace fintrans
