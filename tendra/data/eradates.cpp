/*
 * Resolves an era name in three steps, ending at 令和 when today has none.
 */
#include "eradates.h"

#include <companyrecords.h>
#include <date.h>

#include <optional>

QString eraNameOf(const EraDate &date)
{
    if (!date.Era.isEmpty())
        return date.Era;
    const std::optional<vb::Era> era = vb::eraOf(vb::Today());
    return era ? era->name : QStringLiteral("令和");
}
