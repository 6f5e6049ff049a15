/*
 * Holds one shared record of each kind, created with its defaults on first call.
 */
#include "statementoptions.h"

namespace fintrans {

StatementOptions &gtStatementOptions()
{
    static StatementOptions options;
    return options;
}

StatementCalcSwitches &statementCalcSwitches()
{
    static StatementCalcSwitches switches;
    return switches;
}

} // namespace fintrans
