#include "libraryhooks.h"

namespace fintrans {

StatementHooks &statementHooks()
{
    static StatementHooks hooks;
    return hooks;
}

ConverterHooks &converterHooks()
{
    static ConverterHooks hooks;
    return hooks;
}

ConverterSettings &converterSettings()
{
    static ConverterSettings settings;
    return settings;
}

} // namespace fintrans
