#pragma once

// Saving a file so that a failure or a kill at any moment leaves either the whole previous file
// or the whole new one under the target's name, and nothing of the user's deleted.

#include <result.h>

#include <QByteArray>
#include <QString>

#include <functional>

namespace util {

// Checks the bytes as the disk gave them back; a failure's text is the reason the save gives.
using SavedBytesCheck = std::function<Result<void>(const QByteArray &written)>;

// Writes `bytes` beside `path`, reads them back from the disk, has `verify` check them and
// only then renames the file over `path`. The previous file stays unless all of that worked.
// The temporary file has no name until then where the system allows it, and is named only
// right before the rename. Its name is the target's with a part of this program's own
// (".<name>.tendra-save-" and six letters or digits); a file of exactly that pattern beside the
// target, owned by this user, is what a killed save of the same target left, and the next save
// removes it. No other file is ever removed. A link is written through; a target the user
// protected against writing is refused.
// A failure's text is the reason alone, in Japanese (SystemErrorText, or memoryShortReason where
// memory ran out reading the file back or checking it): the caller names the file.
Result<void> saveVerified(const QString &path, const QByteArray &bytes, const SavedBytesCheck &verify = {});
Result<void> saveVerified(const QString &path, const QByteArray &bytes, bool (*verify)(const QByteArray &));

// A save whose bytes are made as they are written, so that no copy of the whole file is held:
// `write` hands the bytes, in file order, to the sink it gets (false from the sink: they could
// not be written, and `write` should stop) and says whether it made them all; a failure's text
// is its reason. The file is then read back from the disk, block by block against what was
// written, and `verify` checks it through a descriptor open on it (read it with pread: the
// descriptor's position is not its own; false: it does not hold what it should). Otherwise as
// saveVerified; a reason is that of the step that failed, the system's where the disk refused
// the bytes.
using ByteSink = std::function<bool(const char *data, qsizetype size)>;
using StreamedBytes = std::function<Result<void>(const ByteSink &sink)>;
using SavedFileCheck = std::function<bool(int descriptor)>;
Result<void> saveStreamed(const QString &path, const StreamedBytes &write, const SavedFileCheck &verify = {});

// Renames `from` over `to` in one step and makes the rename durable. The error is the system's.
Result<void> replaceFile(const QString &from, const QString &to);

// Tests stand in for a full disk or a read-only folder, which they cannot always make: from now
// on every save fails at `step` with error number `errnum`, as the system would (0 ends it).
enum class SaveStep { Create, Write, Sync, Rename };
void failSavesAt(SaveStep step, int errnum);

// Tests stand in for a disk that gives back other bytes than it was handed, which they cannot
// make: from now on every save hands the descriptor of its temporary file to `alter` once the
// bytes are synced, right before they are read back (an empty function ends it).
using SavedFileChange = std::function<void(int descriptor)>;
void alterSavedFilesWith(SavedFileChange alter);

} // namespace util
