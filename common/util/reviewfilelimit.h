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
// the export data), every member of either library reads again: such a file is measured first,
// through the very writer that is to write it, and where it would exceed the limit it is refused
// before anything of it is written, with the file and the limit. So nothing the libraries write
// for the caller is ever refused by them as too large afterwards.

#include <safesave.h>

#include <QString>
#include <QtGlobal>

#include <optional>

namespace util {

inline constexpr qint64 kLargestReviewFile = 512LL * 1024 * 1024;

// The reason a file of `size` bytes is refused: its size and the limit, both in MB.
QString ReviewFileTooLargeReason(qint64 size);

// The size of the file `write` would make (see saveStreamed) where it exceeds the limit, counted
// through `write` without writing anything; nullopt where it does not (or `write` failed, which the
// save itself then meets and says). `write` must make the same bytes when it is run again.
std::optional<qint64> sizeAboveTheLimit(const StreamedBytes &write);

// Why a file of `size` bytes that was to be written for the caller is not: it would exceed the
// limit, and no member would read it.
QString WrittenFileTooLargeReason(qint64 size);

// The message of such a refusal, naming the file the caller would have got.
QString WrittenFileTooLargeMessage(const QString &path, qint64 size);

} // namespace util
