#pragma once

// The staff roster as comma-separated text for other programs; nothing reads it back.
// One header line and one line per staff member in the roster's display order, CP932, CR LF,
// every field in double quotes. Two layouts: names split into four columns, or joined into
// a name and a reading column.

#include <QByteArray>
#include <QString>

struct ApplicationState;

namespace basCSVFileIO {

// The file's bytes for the roster. Persons without a name, codes, certificate number or
// licence names 1-4 are left out.
QByteArray rosterCsvBytes(const ApplicationState &state, bool joined);

// Writes the current roster to `path` through a temporary file: a failure leaves a file that
// was there as it was, is reported to the user and gives false.
bool WriteRosterCsv(const QString &path, bool joined);

} // namespace basCSVFileIO
