#pragma once

// The converter library's path, file, folder and drive helpers. Where they do what Tendra's
// helpers do, they are the shared ones of common/util; the rest keep this library's own
// rules for texts (Windows roots such as "C:\" and "\\server\share" are still recognised in
// paths taken from data files). Drives are the mount points of the system. No helper reports
// or raises anything: each answers with its neutral value.

#include <pathutil.h>
#include <variant.h>

#include <QString>

#include <optional>

namespace fintrans {

using util::BaseNameOf;
using util::FileExists;
using util::FileNameOf;
using util::GetParentPath;
using util::GetShortPath;
using util::GetSpecialFolder;
using util::MakeTempFileName;
using util::PathExists;

// The text after the last "." of the file name, with the dot when `withDot`; the whole text
// when the name has no ".".
QString ExtensionOf(const QString &path, bool withDot);

// After trimming: true for "\\..." , "X:" and "X:\", and for a mount point ("/").
bool IsRootPath(const QString &path);

// After trimming: "\\..." whole; "X:" -> "X:"; "X:\" -> "X:\"; "X:" followed by two or more
// characters -> the first three; an absolute path -> its mount point with "/"; else empty.
QString GetPathRoot(const QString &path);

// Whether the volume of GetPathRoot(path) is mounted and readable; false for Windows roots.
bool IsDriveReady(const QString &path);

// The volume kind of GetPathRoot(path): 0 not determined, 1 removable, 2 fixed, 3 network,
// 4 CD-ROM, 5 RAM disk; 0 for Windows roots and paths that do not exist.
qint32 GetDriveKind(const QString &path);

// Bytes per block of the volume; 512 when it cannot be read.
qint32 GetSectorSize(const QString &rootPath);

// Free bytes for this user, total bytes and free bytes of the volume; nothing when the
// volume cannot be read.
std::optional<double> GetUserFreeBytes(const QString &rootPath);
std::optional<double> GetDiskCapacity(const QString &rootPath);
std::optional<qint64> GetDiskFreeBytes(const QString &rootPath);

// The allocation unit in bytes, measured by writing a 2-byte file into `folder` and
// comparing the volume's free bytes; 0 when that gives nothing between 1 and 131072.
qint32 MeasureClusterSize(const QString &folder);

// Create every missing folder of an absolute path (common/util::CreateFolderPath).
bool CreateFolderPath(const QString &path);
bool CreateDrivePath(const QString &path);

// A file name not yet present in `folder`: the name itself, else base + n + extension
// (n + name for a name without "."), n = 1 to 999. The empty text when every one of them
// exists or the name is empty. With `withFolder` the folder and a separator come first.
QString MakeUniqueFileName(const QString &folder, const QString &fileName, bool withFolder);

// Replaces the characters a file name cannot hold by full-width look-alikes ("\" -> "￥",
// ":" -> "：", ...) and the double quote by two apostrophes.
QString ToValidFileName(const QString &text);

// For an Integer, Long or Decimal byte count: count / 1024 as "#,##0" + "KB", right-aligned
// to 9 characters; any other value as its plain text.
QString FormatSizeKB(const vb::Variant &byteCount);

// For an Integer, Long or Decimal byte count: the count divided by 1024 while its rounded
// value is 1000 or more (from 1024 on), as "0" below 100 ("0.00" from MB on) or "000", then
// the unit " バイト", " KB", " MB", ... " YB": 1536 gives "2 KB", 1048576 "1.00 MB".
// Any other value as its plain text.
QString FormatByteSize(const vb::Variant &byteCount);

} // namespace fintrans
