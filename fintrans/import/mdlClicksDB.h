#pragma once

#include <QString>

namespace fintrans {

// Splits a person's full name at its first blank (half-width or full-width): the family name
// before it, the given name after it; a name without a blank is all family name.
void SplitName(const QString &fullName, QString &familyName, QString &givenName);

} // namespace fintrans

namespace fintrans {

// The postal code in half-width characters: its first three characters, and the four after
// them once one separator (any character that is no digit) is passed.
void SplitZipCode(const QString &zipCode, QString &first, QString &second);

// The phone number's digit groups, collected from its end: the last group (at most 4
// digits), the one before it (at most 4) and the first (at most 5); each group ends at a
// character that is no digit, which is dropped.
void SplitTelNo(const QString &phone, QString &part1, QString &part2, QString &part3);

} // namespace fintrans
