#pragma once

#include <QString>

namespace fintrans {

// Splits a person's full name at its first blank (half-width or full-width): the family name
// before it, the given name after it; a name without a blank is all family name.
void SplitName(const QString &fullName, QString &familyName, QString &givenName);

} // namespace fintrans
