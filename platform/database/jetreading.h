#pragma once

// The Jet reader of the reader program: libmdb reads a user's Jet database in the reader
// program (readerprocess.h), never in the program or a host, and hands every user table back as
// bytes that Database::openJet takes back. Not part of the host interface.

#include <QByteArray>
#include <QString>

namespace database {

// The name of the Jet reader in the reader program.
inline constexpr char kJetReader[] = "jet";

// Reads every user table of the Jet database at `path` with libmdb, in this process, and returns
// the tables or the failure as bytes.
QByteArray jetReaderOutput(const QString &path);

} // namespace database
