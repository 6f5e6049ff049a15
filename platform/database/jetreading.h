#pragma once

// The Jet reader of the reader program: libmdb reads a user's Jet database in the reader
// program (readerprocess.h), never in the program or a host, and hands every user table back as
// bytes that Database::openJet takes back. Not part of the host interface.

#include "jetdatabase.h"

#include <result.h>

#include <QByteArray>
#include <QList>
#include <QString>

class QFile;

namespace database {

// The name of the Jet reader in the reader program.
inline constexpr char kJetReader[] = "jet";

// The failure of a read of the Jet database at `path` (none for a copy made from no file), for a
// host's developer, then why in Japanese, for the clerk the host shows it to.
QString jetReadFailure(const QString &path, const QString &reason);

// Why a file that is no database, or a damaged one, cannot be opened.
QString damagedDatabaseReason();
// Why a database could not be read where `what` of it is damaged ("表の一覧を読み取れません").
QString damagedPartReason(const QString &what);

// The failure of an open whose file `file` is no file or could not be opened for reading, with
// the system's reason (a missing file, a folder, no right to read it).
QString fileNotOpened(QFile &file);

// Reads every user table of the Jet database at `path` with libmdb, in this process, and returns
// the tables or the failure as bytes.
QByteArray jetReaderOutput(const QString &path);

// The tables of the database at `path` from the bytes the Jet reader `program` handed back, or
// the reader's failure. Bytes that are no such tables (a count past the bytes that follow it,
// tables the reader could not have held within its memory limit `memory`, bytes left over) are
// said as the program's fault, naming it: the file is not to blame. Nothing is built for a count
// before it is checked.
Result<QList<JetTable>> jetTablesFromReader(const QByteArray &bytes, const QString &path, const QString &program,
                                            qint64 memory);

} // namespace database
