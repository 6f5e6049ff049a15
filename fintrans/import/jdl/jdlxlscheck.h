#pragma once

// What the .xls backend checks before it hands a file to libfreexl: the damage that library
// reads past its own buffers on (see jdlxlscheck.cpp). A file that fails is refused as damaged.

#include <QByteArray>

namespace fintrans::jdl {

bool isSafeForXlsLibrary(const QByteArray &file);

} // namespace fintrans::jdl
