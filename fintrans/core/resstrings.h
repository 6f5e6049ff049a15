#pragma once

#include <QString>

namespace fintrans {

// The library's string table (id, text), compiled in from resources/fintrans/strings.tsv.
// An id the table lacks gives the empty text, which is how a missing entry leaves a default
// name empty instead of stopping a reset.
QString resString(int id);
bool hasResString(int id);

} // namespace fintrans
