#pragma once

// The .xls workbook as the reader program hands it back: the program reads it with libfreexl
// (`xlsReaderOutput`), the library takes the bytes back (`workbookFromXlsReader`). One file keeps
// both sides of the hand-over.

#include "jdlworkbook.h"

#include <QByteArray>

namespace fintrans::jdl {

// The name of the .xls reader in the reader program.
inline constexpr char kXlsReader[] = "xls";

// Reads every worksheet of the .xls workbook at `path` with libfreexl, in this process, and
// returns the workbook or the failure as bytes.
QByteArray xlsReaderOutput(const QString &path);

// The workbook or the failure from those bytes; bytes that are no such hand-over say the
// workbook is damaged.
Result<Workbook> workbookFromXlsReader(const QByteArray &bytes, const QString &path);

} // namespace fintrans::jdl
