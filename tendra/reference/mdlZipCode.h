#pragma once

// Look-ups in the shipped read-only databases: a postal code into prefecture, city and street
// ("ZipCode.dat", table tZipCode) and a municipality code into its address ("Citycode.dat",
// table tCitycode). Both are SQLite files in the look-up data folder:
//   $TENDRA_LOOKUP_DIR when it is set, else the folder "data" beside the program, else
//   "../share/tendra/data" from the program's folder (an installed layout).
// scripts/setup builds them from public data and the build copies them to build/bin/data.
//
// The look-ups never fail towards their caller: a missing data file or database shows a
// message and gives false; a code that is not found gives false silently. The out arguments
// are written only when a row was found.

#include <QString>

namespace database {
class Workspace;
}

namespace mdlZipCode {

// The search key for [ZipCode]: the digits of the text (full-width ones too) up to the
// seventh; 3 digits get "0000" and 5 digits "00" appended ("〒１２３－４５６７" -> "1234567",
// "123" -> "1230000"); other lengths stay as they are.
QString NormalizeZipCode(const QString &text);

// The street as the windows take it: the "以下に掲載がない場合" entry (the rest of the
// municipality) becomes empty and a remark in full-width parentheses is cut off.
QString shapeStreet(const QString &street);

QString GetZipCodeDbPath();
const database::Workspace *GetDefaultWorkspace();

bool GetZipCodeToAddress(const QString &zipCode, QString &prefecture, QString &city, QString &street);

// The folder both databases are looked for in (see above). Formed on the first call.
QString lookupDataFolder();
// Tests point the look-ups at a folder of their own; an empty text goes back to the default.
void setLookupDataFolder(const QString &folder);

} // namespace mdlZipCode
