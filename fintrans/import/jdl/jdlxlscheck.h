#pragma once

// What the .xls backend checks before it hands a file to libfreexl: the damage that library
// reads past its own buffers on (see jdlxlscheck.cpp). A file that fails is refused as damaged.
// The check reads the file where it looks, a sector at a time: it never holds the workbook
// whole, so that what it takes of the program's memory does not grow with the workbook.

class QIODevice;

namespace fintrans::jdl {

// `file` is open for reading and can seek.
bool isSafeForXlsLibrary(QIODevice &file);

} // namespace fintrans::jdl
