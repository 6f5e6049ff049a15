#pragma once

// A small Database/Recordset layer over SQLite for the look-up tables the program ships and
// for users' Jet databases, whose user tables are copied into an in-memory SQLite database
// when they are opened (jetdatabase.cpp). Databases open read-only; a query is an SQL text with
// "?" placeholders and a list of values bound to them, so that nothing a user typed ever
// becomes part of the SQL text. A recordset holds every row of its query.
//
// Columns keep the Jet kinds through their declared types (YESNO, CURRENCY, DATETIME, BYTE,
// SHORT, LONG, SINGLE, DOUBLE, DECIMAL, TEXT, MEMO, ...): `value()` gives the typed value the
// way the Jet engine gave it (Yes/No as Boolean -1/0, Currency exactly, Date/Time as a date,
// Null kept), the same for both kinds of file.

#include "result.h"
#include "variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

struct sqlite3;

namespace database {

// The Jet kind of a column, from its declared type; Auto for an expression column, whose
// values keep the kind SQLite stored them with.
enum class ColumnKind {
    Auto, Boolean, Byte, Integer, Long, Single, Double, Currency, Decimal, Date, Text, Binary
};
// The kind of a declared type name (letter case ignored); unknown names give Auto.
ColumnKind columnKindOf(const QString &declaredType);
// The typed value of a stored value of that kind. A value the kind cannot hold (a text in a
// Date column that is no date) keeps its stored kind.
vb::Variant typedValue(ColumnKind kind, const QVariant &stored);

// One equality test of a FindFirst criteria list: the field equals the value (Null never
// matches, texts compare ignoring letter case as Jet did).
struct Criterion final
{
    QString field;
    vb::Variant value;
};

class Recordset final
{
public:
    Recordset() = default;
    Recordset(QStringList columns, QList<QVariantList> rows);
    // `tables` and `kinds` run parallel to `columns`: the table each column comes from (empty
    // for an expression) and its Jet kind.
    Recordset(QStringList columns, QStringList tables, QList<ColumnKind> kinds, QList<QVariantList> rows);

    // Before the first row / past the last one; both at once when there is no row.
    bool isBOF() const;
    bool isEOF() const;
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    // Moves to the first row that meets every criterion; when none does, NoMatch() is true
    // and the position stays where it was.
    void FindFirst(const QList<Criterion> &criteria);
    bool NoMatch() const { return m_noMatch; }

    int RecordCount() const { return int(m_rows.size()); }
    const QStringList &columns() const { return m_columns; }

    // Whether the query returned a column of this name (letter case ignored, as Jet did). A
    // name may be qualified by its table, "T_FS.FSDataCode", to pick one column of a join.
    bool hasField(const QString &name) const;
    // The current row's typed value: Null for SQL NULL, Empty for an unknown column or when
    // there is no current row.
    vb::Variant value(const QString &name) const;
    // The current row's value of a column: a null QVariant for SQL NULL, for an unknown
    // column and when there is no current row. Texts come back as QString, integers as
    // qint64, reals as double.
    QVariant field(const QString &name) const;
    // The value as text; a null value gives the empty text.
    QString text(const QString &name) const;

private:
    qsizetype columnIndex(const QString &name) const;

    QStringList m_columns;
    QStringList m_tables;
    QList<ColumnKind> m_kinds;
    QList<QVariantList> m_rows;
    qsizetype m_position = 0;
    bool m_noMatch = false;
};

struct JetTable;

class Database final
{
public:
    Database(Database &&) noexcept;
    Database &operator=(Database &&) noexcept;
    ~Database();

    // Opens an existing SQLite file read-only and checks that it is one; a missing file, a
    // folder or a file of another kind fails with SQLite's message.
    static Result<Database> openReadOnly(const QString &path);
    // Opens a user's Jet (.mdb) file read-only through libmdb and copies its user tables into
    // an in-memory database (jetdatabase.cpp). A file that is no Jet database fails cleanly.
    static Result<Database> openJet(const QString &path);
    // An in-memory database holding these tables, with declared types that keep the Jet kinds.
    static Result<Database> fromJetTables(const QList<JetTable> &tables, const QString &path = {});

    // Runs a query and returns all its rows. `parameters` fill the "?" placeholders in order.
    // A closed database fails every query.
    Result<Recordset> OpenRecordset(const QString &sql, const QVariantList &parameters = {}) const;

    // Closes the database; it stays an object that fails every query, as a closed database
    // of the Jet engine did.
    void Close();
    bool isOpen() const { return bool(m_connection); }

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
    // Picks the backend by the file's signature: an SQLite file or a Jet database.
    Result<Database> OpenDatabase(const QString &path) const;
};

// The program's workspace, or nullptr when the engine failed to start.
const Workspace *defaultWorkspace();

} // namespace database
