#pragma once

// Helpers the source converters share: splitting a person's name, a postal code, a phone
// number and an address into the parts the review data set stores, and opening and closing
// databases in the converter's database slots.

#include <QString>

class QObject;

namespace fintrans {

// Splits a person's full name at its first blank (half-width or full-width): the family name
// before it, the given name after it, both trimmed of blanks of either width; a name without a
// blank is all family name, untrimmed.
void SplitName(const QString &fullName, QString &familyName, QString &givenName);

// The postal code in half-width characters: its first three characters, and the four after
// them once one separator (any character that is no digit) is passed.
void SplitZipCode(const QString &zipCode, QString &first, QString &second);

// The phone number's digit groups, collected from its end: the last group (at most 4
// digits), the one before it (at most 4) and the first (at most 5); each group ends at a
// character that is no digit, which is dropped.
void SplitTelNo(const QString &phone, QString &part1, QString &part2, QString &part3);

// The prefecture an address begins with (one of the 47 names of the string table) and the
// rest; no prefecture: empty, and the whole address as the rest.
void SplitAddress(const QString &address, QString &prefecture, QString &rest);

// Open a database read-only into the Clicks company slot, the statement slot or the
// module's own sub slot; False, showing nothing, for a path that does not exist or a file
// that is no database. The Clicks slot's workspace is the program's database workspace.
bool OpenClicksDB(const QString &path);
bool OpenZaimuDB(const QString &path);
bool OpenSubDB(const QString &path);

// Empty the slot; False when it held nothing. Closing the Clicks slot also lets go of the
// workspace.
bool CloseClicksDB();
bool CloseZaimuDB();
bool CloseSubDB();

// The module's own sub database slot (nullptr when empty).
QObject *subDatabase();

} // namespace fintrans
