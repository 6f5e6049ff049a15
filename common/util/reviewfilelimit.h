#pragma once

// The one size limit the two converter libraries put on a review data file they read. Both read
// a file entry by entry, never whole, so a size says nothing of damage: the limit only keeps a
// file far beyond any company's data (a roster of 700,000 staff stays below it) from being read
// at all, and a file above it is refused as too large, with its size and the limit.

#include <QString>
#include <QtGlobal>

namespace util {

inline constexpr qint64 kLargestReviewFile = 512LL * 1024 * 1024;

// The reason a file of `size` bytes is refused: its size and the limit, both in MB.
QString ReviewFileTooLargeReason(qint64 size);

} // namespace util
