#include "database.h"

#include <sqlite3.h>

#include <QFileInfo>

#include <utility>

namespace database {

namespace {

QString lastError(sqlite3 *connection)
{
    return QString::fromUtf8(sqlite3_errmsg(connection));
}

QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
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
        return sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

struct StatementCloser final
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

} // namespace

Recordset::Recordset(QStringList columns, QList<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

bool Recordset::isBOF() const
{
    return m_rows.isEmpty() || m_position < 0;
}

bool Recordset::isEOF() const
{
    return m_position >= m_rows.size();
}

void Recordset::MoveFirst()
{
    m_position = 0;
}

void Recordset::MoveNext()
{
    if (m_position < m_rows.size())
        ++m_position;
}

bool Recordset::hasField(const QString &name) const
{
    return m_columns.contains(name, Qt::CaseInsensitive);
}

QVariant Recordset::field(const QString &name) const
{
    if (m_position < 0 || m_position >= m_rows.size())
        return QVariant();
    qsizetype index = -1;
    for (qsizetype i = 0; i < m_columns.size() && index < 0; ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            index = i;
    }
    if (index < 0)
        return QVariant();
    return m_rows.at(m_position).value(index);
}

QString Recordset::text(const QString &name) const
{
    const QVariant value = field(name);
    return value.isNull() ? QString() : value.toString();
}

void Database::Closer::operator()(sqlite3 *connection) const
{
    sqlite3_close_v2(connection);
}

Database::Database(std::unique_ptr<sqlite3, Closer> connection, QString path)
    : m_connection(std::move(connection)), m_path(std::move(path))
{
}

Database::Database(Database &&) noexcept = default;
Database &Database::operator=(Database &&) noexcept = default;
Database::~Database() = default;

Result<Database> Database::openReadOnly(const QString &path)
{
    // SQLite would happily "open" a folder or a missing name read-only and fail only at the
    // first query; the look-ups want to know at once.
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("%1: no such file").arg(path));
    sqlite3 *raw = nullptr;
    const int opened = sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, Closer> connection(raw);
    if (opened != SQLITE_OK)
        return fail(raw ? lastError(raw) : QStringLiteral("out of memory"));
    // A file of another kind is only noticed when its first page is read.
    sqlite3_stmt *rawCheck = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT count(*) FROM sqlite_master", -1, &rawCheck, nullptr) != SQLITE_OK)
        return fail(lastError(raw));
    const Statement check(rawCheck);
    if (sqlite3_step(rawCheck) != SQLITE_ROW)
        return fail(lastError(raw));
    return Database(std::move(connection), path);
}

Result<Recordset> Database::OpenRecordset(const QString &sql, const QVariantList &parameters) const
{
    sqlite3 *connection = m_connection.get();
    if (!connection)
        return fail(QStringLiteral("database is closed"));
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(connection, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK)
        return fail(lastError(connection));
    const Statement statement(raw);
    if (!raw)
        return fail(QStringLiteral("empty query"));
    if (sqlite3_bind_parameter_count(raw) != parameters.size())
        return fail(QStringLiteral("the query has %1 parameters, %2 were given")
                        .arg(sqlite3_bind_parameter_count(raw))
                        .arg(parameters.size()));
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        if (bindValue(raw, int(i + 1), parameters.at(i)) != SQLITE_OK)
            return fail(lastError(connection));
    }

    QStringList columns;
    const int columnCount = sqlite3_column_count(raw);
    for (int c = 0; c < columnCount; ++c)
        columns.append(QString::fromUtf8(sqlite3_column_name(raw, c)));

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
    return Recordset(std::move(columns), std::move(rows));
}

const Workspace *defaultWorkspace()
{
    static const bool started = sqlite3_initialize() == SQLITE_OK;
    static const Workspace workspace;
    return started ? &workspace : nullptr;
}

} // namespace database
