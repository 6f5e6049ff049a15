#include "stringtable.h"

#include <textresources.h>

namespace vermove4 {

QString loadString(int id)
{
    // The default line names of the statements, which the statement conversions also use by
    // number when a line moves to a place whose old name no longer fits.
    static const util::StringTable strings(QStringLiteral(":/vermove4/strings.tsv"));
    return strings.text(id);
}

} // namespace vermove4
