#pragma once

// The current data file (kind 10, format 10.0): every record of the application in a fixed
// order, nothing between them.

#include <result.h>

#include <QByteArray>
#include <QString>

struct ApplicationState;

// The file image of `state`, sections 1-28 in order. The header and the roster titles are
// written as they stand (WriteDataFile fills them first). A value that the format cannot
// carry (a text longer than 65535 bytes, more than 32767 offices) gives a failure. The office
// list's Count is set to the number of offices first, so that the two always agree.
Result<QByteArray> encodeDataFile(ApplicationState &state);

// Reads a file image into a new state that starts as a copy of `base`, so that what the file
// does not hold (flags, path) carries over. With `verifying`, a submission count below 1 is
// a failure rather than corrected. Every count and length is checked against the bytes left;
// the image must end exactly where the last section ends.
Result<ApplicationState> decodeDataFile(const QByteArray &bytes, const ApplicationState &base, bool verifying);

// Reads the kind-10 file at `path` into the program's records. On any fault the records stay
// as they were and the unknown-format message is shown.
bool ReadDataFile(const QString &path);

// Writes the application to `path` through a temporary file beside it, read back and checked
// before it replaces the old file; the old file is copied to a backup in the documents folder
// while this runs. On failure the old file stays as it was and the save-failed message is
// shown.
bool WriteDataFile(const QString &path);

// Reads the file at `path` into a private set of records; true when every section was read.
bool VerifyReadDataFile(const QString &path);

// The backup path for the data file at `path`: in the documents folder, the file's base name
// with "_tmp.tns", and a part that tells files of one name in different folders apart.
QString dataFileBackupPath(const QString &path);

// Copies the file at `path` to its backup while a save runs: the backup's path, empty when
// there is no file to keep. A copy that fails has shown the save-failed message and gives a
// failure; the save must not go on.
Result<QString> backUpDataFile(const QString &path);

// The save-failed message naming the file and, when the system gave one, its reason.
void showDataFileSaveFailed(const QString &path, const QString &reason = QString());
