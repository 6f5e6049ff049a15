#pragma once

// The one size limit the two converter libraries put on a review data file, and the rule that
// makes it hold for what they write as well as for what they read.
//
// The limit applies to a file the caller gives, as the caller gave it, whatever its version: a
// larger one is refused before it is read, as too large, with its size and the limit. Both
// libraries read a file entry by entry, never whole, so a size says nothing of damage: the limit
// only keeps a file far beyond any company's data from being read at all. It never applies to a
// work file a library makes on its way through the caller's file (an older version's file brought
// to a later version): that holds no more than the caller's file holds, in a form that may be
// several times larger.
//
// What either library writes for the caller from what it read (a converted file, a customer file,
// the export data), every member of either library reads again: such a file is counted in the one
// pass that writes it, and where it exceeds the limit it is refused before it takes the target's
// place, with the file and the limit: the target stays as it was, byte for byte. So nothing the
// libraries write for the caller is ever refused by them as too large afterwards.

#include <safesave.h>

#include <QString>
#include <QtGlobal>

namespace util {

inline constexpr qint64 kLargestReviewFile = 512LL * 1024 * 1024;

// The reason a file of `size` bytes is refused: its size and the limit, both in MB.
QString ReviewFileTooLargeReason(qint64 size);

// saveStreamed of a file written for the caller, held to the limit in the same pass: its bytes are
// counted as they go to the temporary file, and one that exceeds the limit is refused before it
// takes the target's place (the target stays as it was, the temporary file goes). `tooLarge` then
// holds its whole size and the failure is WrittenFileTooLargeReason; it is 0 otherwise. The bytes
// past the limit, or past a disk that refused them, are counted without being written, so that
// the whole size is said and a file too large is said as such on a full disk as well. A failure
// of `write` itself (its source stopped giving its bytes) is the save's failure as before.
Result<void> saveWithinTheLimit(const QString &path, const StreamedBytes &write, const SavedFileCheck &verify,
                                qint64 &tooLarge);

// Why a file of `size` bytes that was to be written for the caller is not: it would exceed the
// limit, and no member would read it.
QString WrittenFileTooLargeReason(qint64 size);

// The message of such a refusal, naming the file the caller would have got.
QString WrittenFileTooLargeMessage(const QString &path, qint64 size);

} // namespace util
