#pragma once

// Saving a file so that a failure or a kill at any moment leaves either the whole previous file
// or the whole new one under the target's name, and nothing else behind in the user's folder.

#include <result.h>

#include <QByteArray>
#include <QString>

namespace util {

// Writes `bytes` beside `path`, reads them back from the disk, has `verify` check them and
// only then renames the file over `path`. The previous file stays unless all of that worked.
// The temporary file is nameless until then where the system allows it; the hidden temporary
// files of the same target (".<name>.XXXXXX") that a killed save left are removed first.
// A link is written through; a target the user protected against writing is refused.
Result<void> saveVerified(const QString &path, const QByteArray &bytes, bool (*verify)(const QByteArray &) = nullptr);

// Renames `from` over `to` in one step and makes the rename durable. The error is the system's.
Result<void> replaceFile(const QString &from, const QString &to);

} // namespace util
