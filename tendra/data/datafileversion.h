#pragma once

// The header of the data files and the detection of their ten historic kinds.

#include <QByteArray>
#include <QString>

namespace vb {
class Date;
}
struct ApplicationState;

// The kind the program writes (format 10.0).
inline constexpr int kCurrentDataFileKind = 10;

// Values of the header the current format writes.
inline constexpr qint16 kProgramMajorVersion = 8;
inline constexpr qint16 kProgramRevision = 92;

// Caption of every message of the data-file code.
QString programTitle();

// A data file whose header or contents cannot be read: "このファイルの形式が不明です。…" and,
// after an empty line, "ファイル：" and the file, so that the clerk knows which one it was.
QString UnknownDataFileMessage(const QString &path);

// The kind 1-10 of the data file at `path`, or 0 when it is not a data file this program can
// read. Unless `quiet`, the reason for a 0 is shown as a message.
int GetDataFileVersion(const QString &path, bool quiet);

// The same from a file's first bytes (its header; more may follow), without a message.
int dataFileKindOfHeader(const QByteArray &bytes);

// "98形式", "2000形式", "2002形式", "2007形式" or "2008形式" for a kind 1-10; empty otherwise.
QString dataFileKindLabel(int kind);

// Fills gtFileHeader with the values of the current format, saved on `today`.
void SetFileHeader(ApplicationState &state, const vb::Date &today);
void SetFileHeader();

// A path "書類<n>.tns" in `dataPath` (which ends with a separator) that no file takes yet.
QString GetNewFileName(const QString &dataPath);

// The reader of one older kind: reads the file at `path` into the program's current records
// and gives true on success. The readers of the older kinds plug in here.
using DataFileReader = bool (*)(const QString &path);
void registerDataFileReader(int kind, DataFileReader reader);

// Reads the file at `path` with the reader of `kind` (as GetDataFileVersion gave it).
bool ReadDataFileOfKind(int kind, const QString &path);
