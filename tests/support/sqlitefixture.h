#pragma once

// Builds small SQLite files for tests of code that reads the shipped look-up databases.
// Header-only; the test support library links SQLite for it.

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace testsupport {

// Creates (or replaces) the file and runs the statements in order; false on the first failure.
inline bool makeSqliteFile(const QString &path, const QStringList &statements)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    sqlite3 *connection = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &connection) != SQLITE_OK) {
        sqlite3_close(connection);
        return false;
    }
    bool ok = true;
    for (const QString &statement : statements) {
        if (sqlite3_exec(connection, statement.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            ok = false;
            break;
        }
    }
    sqlite3_close(connection);
    return ok;
}

} // namespace testsupport
