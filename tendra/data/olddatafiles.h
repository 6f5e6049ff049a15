#pragma once

// The data files of the nine older kinds: format 1 (kind 1), 4.0 and 4.1 (kinds 2, 3), 5.0
// (kind 4), 8.0 and 8.1 (kinds 5, 6) and 9.0 to 9.2 (kinds 7 to 9). Each reader takes the
// generation its file holds and converts it up to the current records; the writers of the
// formats 4, 5, 8 and 9.2 convert down. No command writes an older kind; the writers remain
// for what the save-as command could once choose.
//
// Like the current format, every reader reads into a fresh copy of the records and replaces
// the program's records only when the whole file was read and ended exactly where its layout
// ends; a damaged file gets the unknown-format message and changes nothing.

#include "datafileversion.h"
#include "olddatafileimages.h"

#include <result.h>

#include <QByteArray>
#include <QHash>
#include <QString>

namespace vb {
class Date;
}
struct ApplicationState;

// Decoding a file image into a new state that starts as a copy of `base`: what the older kind
// does not hold carries over. `today` gives the era of change dates that lack one.
Result<ApplicationState> decodeDataFile98(const QByteArray &bytes, const ApplicationState &base, const vb::Date &today);
Result<ApplicationState> decodeDataFile2000(const QByteArray &bytes, const ApplicationState &base, const vb::Date &today);
Result<ApplicationState> decodeDataFile2002(const QByteArray &bytes, const ApplicationState &base);
// `sub` 0 or 1 (format 8.0 or 8.1).
Result<ApplicationState> decodeDataFile2005(const QByteArray &bytes, const ApplicationState &base, int sub);
// `sub` 0, 1 or 2 (format 9.0, 9.1 or 9.2).
Result<ApplicationState> decodeDataFile2007(const QByteArray &bytes, const ApplicationState &base, int sub);

// A file image of `kind` 1-10 (as dataFileKindOfHeader gives it), decoded as the reader of
// that kind decodes it; any other kind fails.
Result<ApplicationState> decodeDataFileOfKind(int kind, const QByteArray &bytes, const ApplicationState &base,
                                              const vb::Date &today);

// The file images of the writers, built from `state` by the down-conversions after its
// header was set for the format and its roster put into display order. `sub` 0 or 1.
Result<QByteArray> encodeDataFile2000(ApplicationState &state, int sub, const vb::Date &today);
Result<QByteArray> encodeDataFile2002(ApplicationState &state, const vb::Date &today);
Result<QByteArray> encodeDataFile2005(ApplicationState &state, int sub, const vb::Date &today);
Result<QByteArray> encodeDataFile2007(ApplicationState &state, const vb::Date &today);

// The readers on the program's records.
bool ReadDataFile98(const QString &path);
bool ReadDataFile2000(const QString &path);
bool ReadDataFile2000Sub1(const QString &path);
bool ReadDataFile2002(const QString &path);
bool ReadDataFile2005Sub0(const QString &path);
bool ReadDataFile2005(const QString &path);
bool ReadDataFile2007(const QString &path, int sub);

// Whether the file at `path` reads whole as format 9 with `sub`; nothing of the program's
// records is touched.
bool VerifyDataFile2007(const QString &path, int sub);

// Header values of the older formats, saved on `today`.
void SetFileHeader2000(ApplicationState &state, const vb::Date &today);
void SetFileHeader2000Sub1(ApplicationState &state, const vb::Date &today);
void SetFileHeader2002(ApplicationState &state, const vb::Date &today);
void SetFileHeader2005Sub0(ApplicationState &state, const vb::Date &today);
void SetFileHeader2005(ApplicationState &state, const vb::Date &today);
void SetFileHeader2007(ApplicationState &state, const vb::Date &today);

// The writers on the program's records. Each writes through a temporary file that replaces
// the target only when complete, so a failed write leaves the previous file as it was; it
// shows the save-failed message and gives false. On success the records keep the header of
// the format written and the roster in its display order.
bool WriteDataFile2000(const QString &path);
bool WriteDataFile2000Sub1(const QString &path);
bool WriteDataFile2002(const QString &path);
bool WriteDataFile2005Sub0(const QString &path);
bool WriteDataFile2005(const QString &path);
// Format 9.2, with a backup of the previous file in the documents folder while it runs and a
// verifying read of the written file.
bool WriteDataFile2007(const QString &path);

// The readers of kinds 1 to 9, by kind, as ReadDataFileOfKind starts with them.
QHash<int, DataFileReader> olderDataFileReaders();
