/*
 * Looks up texts by id in one string table that both lookups share.
 */
#include "resstrings.h"

#include <textresources.h>

namespace fintrans {

namespace {

const util::StringTable &table()
{
    // Built once, on the first lookup, then reused.
    static const util::StringTable strings(QStringLiteral(":/fintrans/strings.tsv"));
    return strings;
}

} // namespace

QString resString(int id)
{
    return table().text(id);
}

bool hasResString(int id)
{
    return table().contains(id);
}

} // namespace fintrans
