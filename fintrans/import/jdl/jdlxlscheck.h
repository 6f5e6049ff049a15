#pragma once

// What the .xls backend checks before it hands a file to libfreexl: the damage that library
// reads past its own buffers on (see jdlxlscheck.cpp). A file that fails is refused as damaged.
// The check reads the file where it looks, a sector at a time: it never holds the workbook
// whole (of a large one, its allocation table: 4 bytes for each sector of 512 or 4,096), and it
// reads each sector of the file a bounded number of times, whatever the file's chains do.

#include <chrono>

class QIODevice;

namespace fintrans::jdl {

enum class XlsCheck { Safe, Damaged, TooSlow };

// `file` is open for reading and can seek. A check that runs past `timeLimit` (the host's time
// limit for a read) ends as TooSlow.
XlsCheck checkForXlsLibrary(QIODevice &file, std::chrono::milliseconds timeLimit);
// Whether the check without a time limit finds the file safe.
bool isSafeForXlsLibrary(QIODevice &file);

} // namespace fintrans::jdl
