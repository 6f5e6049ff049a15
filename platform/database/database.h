#pragma once

// A small Database/Recordset layer over SQLite for the look-up tables the program ships.
// Databases open read-only; a query is an SQL text with "?" placeholders and a list of values
// bound to them, so that nothing a user typed ever becomes part of the SQL text.
// A recordset holds every row of its query: the look-ups ask for one row or for the
// municipalities of one prefecture, never for more.

#include <result.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

struct sqlite3;

namespace database {

class Recordset final
{
public:
    Recordset() = default;
    Recordset(QStringList columns, QList<QVariantList> rows);

    // Before the first row / past the last one; both at once when there is no row.
    bool isBOF() const;
    bool isEOF() const;
    void MoveFirst();
    void MoveNext();

    int RecordCount() const { return int(m_rows.size()); }
    const QStringList &columns() const { return m_columns; }

    // Whether the query returned a column of this name (letter case ignored, as Jet did).
    bool hasField(const QString &name) const;
    // The current row's value of a column: a null QVariant for SQL NULL, for an unknown
    // column and when there is no current row. Texts come back as QString, integers as
    // qint64, reals as double.
    QVariant field(const QString &name) const;
    // The value as text; a null value gives the empty text.
    QString text(const QString &name) const;

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
    qsizetype m_position = 0;
};

class Database final
{
public:
    Database(Database &&) noexcept;
    Database &operator=(Database &&) noexcept;
    ~Database();

    // Opens an existing SQLite file read-only and checks that it is one; a missing file, a
    // folder or a file of another kind fails with SQLite's message.
    static Result<Database> openReadOnly(const QString &path);

    // Runs a query and returns all its rows. `parameters` fill the "?" placeholders in order.
    Result<Recordset> OpenRecordset(const QString &sql, const QVariantList &parameters = {}) const;

    const QString &path() const { return m_path; }

private:
    struct Closer final
    {
        void operator()(sqlite3 *connection) const;
    };
    Database(std::unique_ptr<sqlite3, Closer> connection, QString path);

    std::unique_ptr<sqlite3, Closer> m_connection;
    QString m_path;
};

// The database engine's session. There is one per program; it is missing only when the
// engine itself cannot be started.
class Workspace final
{
public:
    Result<Database> OpenDatabase(const QString &path) const { return Database::openReadOnly(path); }
};

// The program's workspace, or nullptr when the engine failed to start.
const Workspace *defaultWorkspace();

} // namespace database
