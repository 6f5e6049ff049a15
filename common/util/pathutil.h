#pragma once

// Paths as texts. The program runs on Linux, but data files and settings still carry the
// Windows paths users saved years ago ("C:\Data\会社.tns"), so the name-splitting helpers
// accept both "\" and "/" as separators. A path has no separate long or short form here:
// both are the path itself.

#include <result.h>

#include <QString>
#include <QStringView>

namespace util {

// The text before the first NUL; the whole text when it has none.
QString TrimAtNul(QStringView text);

// Trims blanks; a trimmed text of two or more characters that starts and ends with a double
// quote loses that one pair.
QString StripQuotes(QStringView text);

// The text before the last separator; the whole text when it has none.
QString GetParentPath(const QString &path);

// The path with one trailing separator. A path already ending in "/" or "\" is returned as
// it is; otherwise "\" is added to a Windows-form path (backslashes, no slash) and "/" to any
// other, so that an empty path gives the root "/".
QString AddBackslash(const QString &path);

// The text after the last separator; the whole text when it has none.
QString FileNameOf(const QString &path);

// FileNameOf, cut before the last "." of the name ("file.tns" -> "file", ".tns" -> "");
// a dot in a folder name does not count.
QString BaseNameOf(const QString &path);

// False for an empty path or one of blanks only; else whether the file system knows the path
// exactly as given (untrimmed), file or folder alike.
bool PathExists(const QString &path);
bool FileExists(const QString &path);

// Existing path that is not a folder / is a folder; false for the empty text.
bool IsFile(const QString &path);
bool IsFolder(const QString &path);

// Windows attribute tests on Linux terms: read-only = the owner may not write; hidden = the
// name starts with a dot; system = neither a regular file nor a folder (device, socket, pipe).
bool IsReadOnlyFile(const QString &path);
bool IsHiddenFile(const QString &path);
bool IsSystemFile(const QString &path);

// The short (8.3) form: the path itself.
QString GetShortPath(const QString &path);

// The long form of the path: the empty text for an empty path, the path itself when it
// exists, else the message of run-time error 53 for the caller to report.
Result<QString> GetLongPath(const QString &path);

// A path in the temporary folder (the program folder when there is none) with a fresh name
// that does not exist yet, ending in `extension` as given (callers pass the dot: ".tdt").
// The file is not created.
QString MakeTempFileName(const QString &extension);

// The program's folder with one trailing "/"; the empty text before the application object
// exists.
QString GetAppFolder();

// Creates every missing folder of an absolute path; the folders made before a failure stay.
// False for an empty or relative path (a Windows drive path counts as relative here) and
// when a folder cannot be made.
bool CreateFolderPath(const QString &path);

// The path of a Windows special folder by its shell id (CSIDL), mapped to the user's XDG
// folders: 0x05 and 0x2e documents, 0x00 and 0x10 desktop, 0x1a and 0x1c application data,
// 0x27 pictures, 0x0d music, 0x0e videos, 0x28 home, 0x20 cache, 0x24 the root "/", 0x25
// "/usr/bin", 0x26 "/opt". Unknown ids give the empty text.
QString GetSpecialFolder(int folderId);

} // namespace util
