/*
 * Looks texts up by id in a table built on the first call.
 */
#include "resstrings.h"

#include <textresources.h>

namespace {

const util::StringTable &table()
{
    static const util::StringTable strings(QStringLiteral(":/tendra/strings.tsv"));
    return strings;
}

} // namespace

QString LoadResString(int id)
{
    return table().text(id);
}
