/*
 * Opens SQLite files, and tables taken from Jet files, behind one read-only query interface.
 * Workspace::OpenDatabase chooses the reader by the first bytes of the file; Jet tables are copied
 * by fromJetTables into an SQLite database in memory, so OpenRecordset works the same way on both.
 * A query is run to its end and its rows are held in the Recordset, which no longer needs the
 * connection. The declared column types travel with the rows, and typedValue uses them to turn
 * SQLite's few storage types back into typed variants.
 */
#include "database.h"

#include "jetdatabase.h"
#include "jetreading.h"

#include <conversion.h>
#include <readerreply.h>
#include <systemerror.h>
#include <vberror.h>
#include <date.h>
#include <decimal.h>

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include <limits>
#include <utility>

namespace database {

namespace {

// Why the last call on the connection failed: SQLite's own words, but memory, which the host may
// meet on any query of a large database, in the words every read says it in.
QString lastError(sqlite3 *connection)
{
    // SQLite keeps only the state of the latest call, so this has to be asked before anything else
    // is done on the connection.
    if (sqlite3_errcode(connection) == SQLITE_NOMEM)
        return util::memoryShortReason();
    return QString::fromUtf8(sqlite3_errmsg(connection));
}

// Copies the value out of the statement, because SQLite's text and blob pointers die with the next
// step. NULL becomes an invalid QVariant, which typedValue reports as Null.
QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
        // The text is fetched before its length is asked, since fetching may convert the value and
        // change the byte count. The explicit length also keeps embedded zero characters.
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        return QString::fromUtf8(bytes, sqlite3_column_bytes(statement, column));
    }
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return QByteArray(bytes, sqlite3_column_bytes(statement, column));
    }
    default:
        return QVariant();
    }
}

int bindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy; the local array is gone when this
        // function returns, before the statement is stepped.
        return sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    // Types without a case of their own are stored as their UTF-8 text.
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

// Finalizes the statement on whichever return path leaves the scope, which the many early failure
// returns below rely on.
struct StatementCloser final
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

} // namespace

// Maps a declared SQL type to the kind its values are read as. Case and a length in brackets do
// not matter: "varchar(50)" becomes "VARCHAR" and gives Text. The rest must match a listed name in
// full, and whatever is not listed gives Auto. Note that "INTEGER" is a Long here, while the
// 16-bit kind needs "SHORT", "SMALLINT" or "INTEGER2".
ColumnKind columnKindOf(const QString &declaredType)
{
    const QString type = declaredType.trimmed().toUpper().section(u'(', 0, 0).trimmed();
    // Computed columns such as count(*) have no declared type and arrive here empty.
    if (type.isEmpty())
        return ColumnKind::Auto;
    static const QList<std::pair<QStringList, ColumnKind>> kinds = {
        {{"YESNO", "BIT", "BOOLEAN", "LOGICAL"}, ColumnKind::Boolean},
        {{"BYTE", "TINYINT"}, ColumnKind::Byte},
        {{"SHORT", "SMALLINT", "INTEGER2"}, ColumnKind::Integer},
        {{"LONG", "INTEGER", "INT", "INTEGER4", "COUNTER", "AUTOINCREMENT"}, ColumnKind::Long},
        {{"SINGLE", "FLOAT4"}, ColumnKind::Single},
        {{"DOUBLE", "FLOAT", "FLOAT8", "REAL", "NUMBER"}, ColumnKind::Double},
        {{"CURRENCY", "MONEY"}, ColumnKind::Currency},
        {{"DECIMAL", "NUMERIC"}, ColumnKind::Decimal},
        {{"DATETIME", "DATE", "TIME", "TIMESTAMP"}, ColumnKind::Date},
        {{"TEXT", "MEMO", "CHAR", "VARCHAR", "LONGTEXT", "NVARCHAR", "STRING"}, ColumnKind::Text},
        {{"BINARY", "BLOB", "OLEOBJECT", "LONGBINARY", "VARBINARY"}, ColumnKind::Binary},
    };
    for (const auto &[names, kind] : kinds) {
        if (names.contains(type))
            return kind;
    }
    return ColumnKind::Auto;
}

namespace {

// Chooses the variant type from the stored value alone, for columns without a usable kind and for
// values that do not fit theirs.
vb::Variant autoValue(const QVariant &stored)
{
    switch (stored.typeId()) {
    case QMetaType::LongLong: {
        const qint64 value = stored.toLongLong();
        // 2147483647 still comes back as a Long, 2147483648 as a Double.
        if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
            return vb::Variant(qint32(value));
        return vb::Variant(double(value));
    }
    case QMetaType::Double:
        return vb::Variant(stored.toDouble());
    case QMetaType::QByteArray:
        // Latin-1 gives one character per byte, so a blob keeps its length and its byte values in
        // the text.
        return vb::Variant(QString::fromLatin1(stored.toByteArray()));
    default:
        return vb::Variant(stored.toString());
    }
}

std::optional<vb::Decimal> decimalOf(const QVariant &stored)
{
    // Whole numbers go through their decimal text, not through a double, so all digits of a 64-bit
    // value survive.
    if (stored.typeId() == QMetaType::LongLong)
        return vb::Decimal::parse(QString::number(stored.toLongLong()));
    if (stored.typeId() == QMetaType::Double)
        return vb::Decimal::fromDouble(stored.toDouble());
    return vb::Decimal::parse(stored.toString().trimmed());
}

} // namespace

// Reads a stored value as the kind its column declares. SQLite does not force values to fit the
// declaration, so a case whose value does not fit breaks out and the value is given as stored: 200
// in a Byte column is a Byte, but 300 comes back as a Long. Callers must therefore not count on
// the variant type from the column kind alone.
vb::Variant typedValue(ColumnKind kind, const QVariant &stored)
{
    if (stored.isNull())
        return vb::Variant::null();
    const bool number = stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Double;
    switch (kind) {
    case ColumnKind::Boolean:
        if (number)
            return vb::Variant(stored.toDouble() != 0);
        break;
    case ColumnKind::Byte:
        if (stored.typeId() == QMetaType::LongLong && stored.toLongLong() >= 0 && stored.toLongLong() <= 255)
            return vb::Variant(quint8(stored.toLongLong()));
        break;
    case ColumnKind::Integer:
        if (stored.typeId() == QMetaType::LongLong && stored.toLongLong() >= std::numeric_limits<qint16>::min()
            && stored.toLongLong() <= std::numeric_limits<qint16>::max())
            return vb::Variant(qint16(stored.toLongLong()));
        break;
    case ColumnKind::Long:
        break;   // as stored: a Long when it fits
    case ColumnKind::Single:
        if (number)
            return vb::Variant(float(stored.toDouble()));
        break;
    case ColumnKind::Double:
        if (number)
            return vb::Variant(stored.toDouble());
        break;
    case ColumnKind::Currency:
        if (const std::optional<vb::Decimal> value = decimalOf(stored)) {
            try {
                return vb::Variant::currency(vb::CCurScaled(vb::Variant(*value)));
            } catch (const vb::Error &) {
                break;   // beyond the Currency range: kept as stored
            }
        }
        break;
    case ColumnKind::Decimal:
        if (const std::optional<vb::Decimal> value = decimalOf(stored))
            return vb::Variant(*value);
        break;
    case ColumnKind::Date:
        // A date may be stored as a serial number or as text; text that cannot be parsed as a date
        // stays a string.
        if (number)
            return vb::Variant(vb::Date(stored.toDouble()));
        if (const std::optional<vb::Date> value = vb::parseDateText(stored.toString().trimmed()))
            return vb::Variant(*value);
        break;
    case ColumnKind::Text:
        return vb::Variant(stored.toString());
    case ColumnKind::Binary:
    case ColumnKind::Auto:
        break;
    }
    return autoValue(stored);
}

// Builds a recordset without type or table information: values are typed by what is stored, and a
// name qualified with a table finds a column only if the column itself is called that, dot
// included.
Recordset::Recordset(QStringList columns, QList<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
    m_tables.resize(m_columns.size());
    m_kinds.fill(ColumnKind::Auto, m_columns.size());
}

Recordset::Recordset(QStringList columns, QStringList tables, QList<ColumnKind> kinds, QList<QVariantList> rows)
    : m_columns(std::move(columns)), m_tables(std::move(tables)), m_kinds(std::move(kinds)), m_rows(std::move(rows))
{
    // The three lists are read with one shared index, so the shorter ones are filled up to the
    // number of columns.
    m_tables.resize(m_columns.size());
    m_kinds.resize(m_columns.size(), ColumnKind::Auto);
}

bool Recordset::isBOF() const
{
    return m_rows.isEmpty() || m_position < 0;
}

bool Recordset::isEOF() const
{
    // After MoveFirst on an empty recordset the position is 0 and so is the row count, which makes
    // this true at once and ends a read loop before its first row.
    return m_position >= m_rows.size();
}

void Recordset::MoveFirst()
{
    m_position = 0;
}

void Recordset::MoveNext()
{
    // Stops one past the last row, so further calls at the end change nothing.
    if (m_position < m_rows.size())
        ++m_position;
}

void Recordset::MoveLast()
{
    m_position = m_rows.isEmpty() ? 0 : m_rows.size() - 1;
}

namespace {

// Equality for FindFirst. Null and Empty match nothing, not even each other, as in SQL; a caller
// looking for missing values cannot find them this way. Two texts compare without regard to case.
bool sameValue(const vb::Variant &left, const vb::Variant &right)
{
    if (left.isNull() || right.isNull() || left.isEmpty() || right.isEmpty())
        return false;
    if (left.isString() || right.isString()) {
        if (left.isString() && right.isString())
            return left.toString().compare(right.toString(), Qt::CaseInsensitive) == 0;
        // A number against a text that holds a number compares as numbers, as Jet did.
        const std::optional<double> l = left.isString() ? vb::parseNumber(left.toString()) : left.toDouble();
        const std::optional<double> r = right.isString() ? vb::parseNumber(right.toString()) : right.toDouble();
        // A text that holds no number gives no value here and so matches no number.
        return l && r && *l == *r;
    }
    // One Decimal or Currency side is enough to compare both as Decimal, so that amounts with
    // decimal fractions are not compared as binary doubles.
    if (left.type() == vb::Variant::Type::Decimal || right.type() == vb::Variant::Type::Decimal
        || left.type() == vb::Variant::Type::Currency || right.type() == vb::Variant::Type::Currency)
        return left.toDecimal() == right.toDecimal();
    return left.toDouble() == right.toDouble();
}

} // namespace

// Searches from the first row, wherever the current position is, for a row that meets all
// criteria. On a hit the position moves there; without one it stays where it was, so the caller
// has to look at the no-match flag before reading fields. An empty list of criteria matches the
// first row.
void Recordset::FindFirst(const QList<Criterion> &criteria)
{
    QList<qsizetype> indexes;
    // Names are resolved once, before the row loop. An unknown field gives -1 and makes each row
    // fail.
    for (const Criterion &criterion : criteria)
        indexes.append(columnIndex(criterion.field));
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        bool match = true;
        for (qsizetype i = 0; i < criteria.size() && match; ++i) {
            // The index test has to come first, since at() must not be called with -1.
            match = indexes.at(i) >= 0
                    && sameValue(typedValue(m_kinds.at(indexes.at(i)), m_rows.at(row).value(indexes.at(i))),
                                 criteria.at(i).value);
        }
        if (match) {
            m_position = row;
            m_noMatch = false;
            return;
        }
    }
    m_noMatch = true;
}

// Finds a column by name without regard to case; the first match wins when a join returns the same
// name twice. "Orders.Id" is split at its first dot and needs both the table Orders and the column
// Id; plain "Id" takes the first Id of any table.
qsizetype Recordset::columnIndex(const QString &name) const
{
    const qsizetype dot = name.indexOf(u'.');
    const QString table = dot > 0 ? name.left(dot) : QString();
    const QString column = dot > 0 ? name.mid(dot + 1) : name;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0
            && (table.isEmpty() || m_tables.at(i).compare(table, Qt::CaseInsensitive) == 0))
            return i;
    }
    // A column named with a dot of its own ("SELECT x AS [a.b]").
    if (dot > 0) {
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

bool Recordset::hasField(const QString &name) const
{
    return columnIndex(name) >= 0;
}

// Gives the raw stored value of the current row. No current row, an unknown name and a stored NULL
// all look alike here; hasField tells an unknown name apart.
QVariant Recordset::field(const QString &name) const
{
    if (m_position < 0 || m_position >= m_rows.size())
        return QVariant();
    const qsizetype index = columnIndex(name);
    if (index < 0)
        return QVariant();
    return m_rows.at(m_position).value(index);
}

// Unlike field, this keeps the cases apart: Empty when there is no current row or no such column,
// Null when the column is there but holds NULL.
vb::Variant Recordset::value(const QString &name) const
{
    if (m_position < 0 || m_position >= m_rows.size())
        return vb::Variant();
    const qsizetype index = columnIndex(name);
    if (index < 0)
        return vb::Variant();
    return typedValue(m_kinds.at(index), m_rows.at(m_position).value(index));
}

// Formats the raw value and ignores the column kind, so a Boolean column stored as a number gives
// the number's text.
QString Recordset::text(const QString &name) const
{
    const QVariant value = field(name);
    return value.isNull() ? QString() : value.toString();
}

void Database::Closer::operator()(sqlite3 *connection) const
{
    // The v2 form accepts statements that are still open and finishes closing once the last of
    // them is finalized.
    sqlite3_close_v2(connection);
}

Database::Database(std::unique_ptr<sqlite3, Closer> connection, QString path)
    : m_connection(std::move(connection)), m_path(std::move(path))
{
}

// The connection moves along, so the object moved from behaves like a closed database.
Database::Database(Database &&) noexcept = default;
Database &Database::operator=(Database &&) noexcept = default;
Database::~Database() = default;

void Database::Close()
{
    // Recordsets already returned stay usable because they own their rows; a later OpenRecordset
    // fails with "database is closed". Calling this twice does no harm.
    m_connection.reset();
}

QString fileNotOpened(QFile &file)
{
    // A folder is refused by the open itself, in the system's words for it.
    if (file.error() == QFileDevice::NoError && QFileInfo(file.fileName()).isDir())
        file.open(QIODevice::ReadOnly);
    QString reason = util::FileReadErrorText(file);
    // Callers test isFile() first and may arrive without having tried an open, so the file can
    // carry no error of its own; a missing name is then reported as not found.
    if (reason.isEmpty())
        reason = util::SystemErrorText(ENOENT);
    return QStringLiteral("%1: the file cannot be opened: %2").arg(file.fileName(), reason);
}

namespace {

// Why an SQLite file could not be read: a file of another kind or a damaged one is said as such.
QString readOnlyFailure(const QString &path, sqlite3 *connection)
{
    // A null connection means memory ran out: SQLite gives no handle only when it cannot allocate
    // one, and the bad_alloc handler passes null on purpose.
    const int code = connection ? sqlite3_errcode(connection) : SQLITE_NOMEM;
    const QString reason = code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? damagedDatabaseReason()
                           : connection                                    ? lastError(connection)
                                                                           : util::memoryShortReason();
    return QStringLiteral("%1: the database could not be read: %2").arg(path, reason);
}

} // namespace

Result<Database> Database::openReadOnly(const QString &path)
{
    try {
        // SQLite would happily "open" a folder or a missing name read-only and fail only at the
        // first query; the look-ups want to know at once.
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return fail(fileNotOpened(file));
        file.close();
        sqlite3 *raw = nullptr;
        const int opened = sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        // Taken into ownership before the result is checked, because a failed open usually still
        // leaves a handle that must be closed and that holds the reason.
        std::unique_ptr<sqlite3, Closer> connection(raw);
        if (opened != SQLITE_OK)
            return fail(readOnlyFailure(path, raw));
        // A file of another kind is only noticed when its first page is read.
        sqlite3_stmt *rawCheck = nullptr;
        if (sqlite3_prepare_v2(raw, "SELECT count(*) FROM sqlite_master", -1, &rawCheck, nullptr) != SQLITE_OK)
            return fail(readOnlyFailure(path, raw));
        const Statement check(rawCheck);
        // count(*) yields one row even for an empty schema, so anything else is a read failure.
        if (sqlite3_step(rawCheck) != SQLITE_ROW)
            return fail(readOnlyFailure(path, raw));
        return Database(std::move(connection), path);
    } catch (const std::bad_alloc &) {
        return fail(readOnlyFailure(path, nullptr));
    }
}

namespace {

// Runs a query on an open connection and holds every row it returns.
Result<Recordset> runQuery(sqlite3 *connection, const QString &sql, const QVariantList &parameters)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    // No tail pointer is asked for, so only the first statement of the text is run.
    if (sqlite3_prepare_v2(connection, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK)
        return fail(lastError(connection));
    const Statement statement(raw);
    // Text with nothing but blanks or comments prepares without an error but gives no statement.
    if (!raw)
        return fail(QStringLiteral("empty query"));
    // SQLite would treat a parameter without a value as NULL and quietly return the wrong rows, so
    // the counts must agree.
    if (sqlite3_bind_parameter_count(raw) != parameters.size())
        return fail(QStringLiteral("the query has %1 parameters, %2 were given")
                        .arg(sqlite3_bind_parameter_count(raw))
                        .arg(parameters.size()));
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        // SQLite numbers parameters from 1, the list from 0.
        if (bindValue(raw, int(i + 1), parameters.at(i)) != SQLITE_OK)
            return fail(lastError(connection));
    }

    QStringList columns;
    QStringList tables;
    QList<ColumnKind> kinds;
    const int columnCount = sqlite3_column_count(raw);
    for (int c = 0; c < columnCount; ++c) {
        columns.append(QString::fromUtf8(sqlite3_column_name(raw, c)));
        // This is the table's real name, not an alias from the query, so after "FROM Orders AS o"
        // a field is found as "Orders.Id" and not as "o.Id". Computed columns get an empty name.
        tables.append(QString::fromUtf8(sqlite3_column_table_name(raw, c)));
        kinds.append(columnKindOf(QString::fromUtf8(sqlite3_column_decltype(raw, c))));
    }

    QList<QVariantList> rows;
    for (;;) {
        const int step = sqlite3_step(raw);
        if (step == SQLITE_DONE)
            break;
        if (step != SQLITE_ROW)
            return fail(lastError(connection));
        QVariantList row;
        row.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c)
            row.append(columnValue(raw, c));
        rows.append(std::move(row));
    }
    return Recordset(std::move(columns), std::move(tables), std::move(kinds), std::move(rows));
}

} // namespace

Result<Recordset> Database::OpenRecordset(const QString &sql, const QVariantList &parameters) const
{
    sqlite3 *connection = m_connection.get();
    if (!connection)
        return fail(QStringLiteral("database is closed"));
    // Every row is held: a query of a large table may take more memory than the host has left.
    // That is the query's failure, as SQLite's own running out is, and names the file as an
    // open's does.
    const auto memoryShort = [this] {
        return fail(QStringLiteral("%1: the database could not be read: %2").arg(m_path, util::memoryShortReason()));
    };
    try {
        Result<Recordset> rows = runQuery(connection, sql, parameters);
        // Memory running out inside SQLite arrives as a plain error text and is recognised by its
        // wording; it gets the same message, with the file path, as a bad_alloc. Other query
        // errors pass through unchanged.
        if (!rows && rows.error() == util::memoryShortReason())
            return memoryShort();
        return rows;
    } catch (const std::bad_alloc &) {
        return memoryShort();
    }
}

namespace {

// Quotes a name for use in SQL, so that blanks, reserved words and quotes in table or column names
// work: a"b becomes "a""b".
QString quotedName(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

// Copies the tables into a new SQLite database in memory. If anything fails, the connection goes
// out of scope and the half-made copy vanishes with it, so no rollback is needed. The path is kept
// only to name the source file in later messages.
Result<Database> Database::fromJetTables(const QList<JetTable> &tables, const QString &path)
{
    try {
        sqlite3 *raw = nullptr;
        const int opened = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        std::unique_ptr<sqlite3, Closer> connection(raw);
        if (opened != SQLITE_OK)
            return fail(jetReadFailure(path, raw ? lastError(raw) : util::memoryShortReason()));
        // Why the copy could not be made, of a table where it is one table's: memory (the copy
        // lies in the host's memory) as every read says it.
        const auto failed = [&](const QString &table = QString()) {
            // Reads the connection's latest error, so it must be called straight after the step
            // that failed.
            const QString reason = lastError(raw);
            if (table.isEmpty() || util::isMemoryShortReason(reason))
                return fail(jetReadFailure(path, reason));
            return fail(jetReadFailure(path, QStringLiteral("表「%1」をコピーできませんでした（%2）。").arg(table, reason)));
        };
        const auto execute = [raw](const QString &sql) {
            return sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        };
        // One transaction spans all tables; otherwise each insert would open and commit its own.
        if (!execute(QStringLiteral("BEGIN")))
            return failed();
        for (const JetTable &table : tables) {
            QStringList definitions;
            QStringList marks;
            for (const JetColumn &column : table.columns) {
                // The declared type is what columnKindOf later reads back from the query, so
                // dates, amounts and flags keep their kind through the copy.
                definitions.append(quotedName(column.name) + u' ' + jetDeclaredType(column.type));
                marks.append(QStringLiteral("?"));
            }
            // A table without columns cannot be created in SQLite, so it is left out and a query
            // on it fails as for an unknown table.
            if (definitions.isEmpty())
                continue;
            if (!execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quotedName(table.name), definitions.join(u','))))
                return failed(table.name);
            const QByteArray insert =
                QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quotedName(table.name), marks.join(u',')).toUtf8();
            sqlite3_stmt *rawInsert = nullptr;
            if (sqlite3_prepare_v2(raw, insert.constData(), int(insert.size()), &rawInsert, nullptr) != SQLITE_OK)
                return failed(table.name);
            // Lives for one table only, so the insert is finalized before the next table is
            // created and before the commit.
            const Statement statement(rawInsert);
            for (const auto &row : table.rows) {
                // A statement that has been stepped refuses new bindings until it is reset. Old
                // bindings survive the reset, which is why the loop below binds each column again,
                // nulls included.
                sqlite3_reset(rawInsert);
                for (qsizetype c = 0; c < table.columns.size(); ++c) {
                    const QVariant stored = jetStoredValue(table.columns.at(c).type, row.value(c));
                    if (bindValue(rawInsert, int(c + 1), stored) != SQLITE_OK)
                        return failed(table.name);
                }
                if (sqlite3_step(rawInsert) != SQLITE_DONE)
                    return failed(table.name);
            }
        }
        if (!execute(QStringLiteral("COMMIT")))
            return failed();
        // The copy is as read-only as the file it came from.
        execute(QStringLiteral("PRAGMA query_only = 1"));
        return Database(std::move(connection), path);
    } catch (const std::bad_alloc &) {
        return fail(jetReadFailure(path, util::memoryShortReason()));
    }
}

// Chooses the reader by the content of the file, not by its extension. The SQLite signature is
// compared over 16 bytes, its closing zero byte included.
Result<Database> Workspace::OpenDatabase(const QString &path) const
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return fail(fileNotOpened(file));
    const QByteArray head = file.read(32);
    file.close();
    if (hasJetSignature(head))
        return Database::openJet(path);
    // An empty file would pass as an empty SQLite database.
    if (!head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return fail(QStringLiteral("%1: not a database: %2").arg(path, damagedDatabaseReason()));
    return Database::openReadOnly(path);
}

const Workspace *defaultWorkspace()
{
    // Both statics are set up once, on the first call. If SQLite cannot start, this and all later
    // calls return null, so callers must check the pointer.
    static const bool started = sqlite3_initialize() == SQLITE_OK;
    static const Workspace workspace;
    return started ? &workspace : nullptr;
}

} // namespace database
