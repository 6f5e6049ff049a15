/*
 * Small entry rules of the notice forms, each a plain function of its argument.
 */
#include "noticerules.h"

#include <date.h>
#include <eradate.h>

namespace notice {

QString shortDateOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString();
    // An empty result means no date and is not passed on to the formatting.
    const QString era = ParseDateInput(trimmed, false, false);
    return era.isEmpty() ? QString() : FormatShortEraDate(era);
}

QString cutContractorCode(const QString &text)
{
    return text.left(kContractorCodeLength);
}

int changeColumnImeMode(int column)
{
    return column == 4 ? 3 : 4;
}

} // namespace notice
