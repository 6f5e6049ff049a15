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

// The workbook at `path` or the reader's failure from the bytes the reader `program` handed
// back. Bytes that are no such hand-over (a count past the bytes that follow it, bytes left
// over) are the program's fault, never the file's: the failure names the program, and so does
// `readerFailure`. Nothing is built for a count before it is checked.
Result<Workbook> workbookFromXlsReader(const QByteArray &bytes, const QString &path, const QString &program,
                                       QString *readerFailure = nullptr);

} // namespace fintrans::jdl
