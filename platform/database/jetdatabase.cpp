#include "jetdatabase.h"

#include "database.h"
#include "jetreading.h"

#include <date.h>
#include <decimal.h>
#include <readerprocess.h>

#include <mdbtools.h>

#include <QDataStream>
#include <QLocale>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <cstdlib>
#include <memory>

namespace database {

namespace {

// libmdb's type codes, spelled out so the mapping reads without the header.
static_assert(MDB_BOOL == 1 && MDB_BYTE == 2 && MDB_INT == 3 && MDB_LONGINT == 4 && MDB_MONEY == 5
              && MDB_FLOAT == 6 && MDB_DOUBLE == 7 && MDB_DATETIME == 8 && MDB_BINARY == 9
              && MDB_TEXT == 10 && MDB_OLE == 11 && MDB_MEMO == 12 && MDB_NUMERIC == 16);

std::optional<qint64> integerOf(const QByteArray &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The day count the reader hands over for a Date/Time value, where it is one a Jet date can be
// (100-01-01 to 9999-12-31 23:59:59).
std::optional<double> dayCount(const QByteArray &text)
{
    bool ok = false;
    const double days = text.trimmed().toDouble(&ok);
    if (!ok || !(days >= vb::kMinDateSerial && days < 2958466.0))
        return std::nullopt;
    return days;
}

} // namespace

QString jetDeclaredType(int mdbType)
{
    switch (mdbType) {
    case MDB_BOOL: return QStringLiteral("YESNO");
    case MDB_BYTE: return QStringLiteral("BYTE");
    case MDB_INT: return QStringLiteral("SHORT");
    case MDB_LONGINT: return QStringLiteral("LONG");
    case MDB_MONEY: return QStringLiteral("CURRENCY");
    case MDB_FLOAT: return QStringLiteral("SINGLE");
    case MDB_DOUBLE: return QStringLiteral("DOUBLE");
    case MDB_DATETIME: return QStringLiteral("DATETIME");
    case MDB_TEXT: return QStringLiteral("TEXT");
    case MDB_MEMO: return QStringLiteral("MEMO");
    case MDB_NUMERIC: return QStringLiteral("DECIMAL");
    default: return QStringLiteral("BINARY");
    }
}

QVariant jetStoredValue(int mdbType, const std::optional<QByteArray> &text)
{
    if (!text)
        return QVariant();
    switch (mdbType) {
    case MDB_BOOL: {
        const std::optional<qint64> value = integerOf(*text);
        if (value)
            return QVariant::fromValue(qint64(*value != 0 ? -1 : 0));
        const QByteArray word = text->trimmed().toLower();
        if (word == "true" || word == "yes")
            return QVariant::fromValue(qint64(-1));
        if (word == "false" || word == "no")
            return QVariant::fromValue(qint64(0));
        return QVariant();
    }
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: {
        const std::optional<qint64> value = integerOf(*text);
        return value ? QVariant::fromValue(*value) : QVariant();
    }
    case MDB_FLOAT:
    case MDB_DOUBLE: {
        bool ok = false;
        const double value = text->trimmed().toDouble(&ok);
        return ok ? QVariant(value) : QVariant();
    }
    case MDB_MONEY:
    case MDB_NUMERIC: {
        const QString value = QString::fromUtf8(text->trimmed());
        return vb::Decimal::parse(value) ? QVariant(value) : QVariant();
    }
    case MDB_DATETIME: {
        const std::optional<double> value = dayCount(*text);
        return value ? QVariant(*value) : QVariant();
    }
    case MDB_TEXT:
    case MDB_MEMO:
        return QString::fromUtf8(*text);
    default:
        return *text;
    }
}

bool hasJetSignature(const QByteArray &head)
{
    // Byte 0..3 hold the page-0 marker, then the engine's name as text.
    return head.size() >= 19 && head.startsWith(QByteArray("\x00\x01\x00\x00", 4))
           && (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB");
}

namespace {

struct HandleCloser final
{
    void operator()(MdbHandle *handle) const { mdb_close(handle); }
};
struct TableCloser final
{
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};

// The largest value a bound column receives; longer memos are cut by libmdb at this size.
constexpr int kBindSize = 1 << 16;

// The day count a Date/Time column of the row just fetched stores (8 bytes in the row, on the
// page libmdb holds), as the shortest text that reads back as the same double; nothing for Null.
std::optional<QByteArray> storedDayCount(MdbHandle *mdb, const MdbColumn &column)
{
    constexpr int kSize = 8;
    if (column.cur_value_len != kSize || column.cur_value_start < 0
        || column.cur_value_start > int(sizeof mdb->pg_buf) - kSize)
        return std::nullopt;
    const double days = mdb_get_double(mdb->pg_buf, column.cur_value_start);
    return QByteArray::number(days, 'g', QLocale::FloatingPointShortest);
}

Result<JetTable> readTable(MdbCatalogEntry *entry)
{
    const QString name = QString::fromUtf8(entry->object_name);
    std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table(entry));
    if (!table)
        return fail(QStringLiteral("table %1 cannot be read: %2")
                        .arg(name, damagedPartReason(QStringLiteral("表「%1」を読み取れません").arg(name))));
    if (!mdb_read_columns(table.get()))
        return fail(QStringLiteral("the columns of %1 cannot be read: %2")
                        .arg(name, damagedPartReason(QStringLiteral("表「%1」の列を読み取れません").arg(name))));
    JetTable result;
    result.name = QString::fromUtf8(table->name);
    const unsigned int columnCount = table->num_cols;
    std::vector<std::vector<char>> buffers(columnCount, std::vector<char>(kBindSize + 1, '\0'));
    std::vector<int> lengths(columnCount, 0);
    for (unsigned int c = 0; c < columnCount; ++c) {
        const auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
        result.columns.append(JetColumn{QString::fromUtf8(column->name), column->col_type});
        mdb_bind_column(table.get(), int(c + 1), buffers[c].data(), &lengths[c]);
    }
    mdb_rewind_table(table.get());
    MdbHandle *const mdb = entry->mdb;
    while (mdb_fetch_row(table.get())) {
        QList<std::optional<QByteArray>> row;
        row.reserve(columnCount);
        for (unsigned int c = 0; c < columnCount; ++c) {
            const int length = qBound(0, lengths[c], kBindSize);
            const int type = result.columns.at(int(c)).type;
            // A date is handed over as the day count the row stores, never as libmdb's text of
            // it, which has no text for days before 1899-12-30 or for 9999-12-31.
            if (type == MDB_DATETIME) {
                const auto *column = static_cast<const MdbColumn *>(g_ptr_array_index(table->columns, c));
                row.append(storedDayCount(mdb, *column));
                continue;
            }
            // libmdb gives no value and an empty text alike; Jet text fields hold Null where a
            // user left them empty, so both come out as Null.
            if (length == 0 && type != MDB_BOOL)
                row.append(std::nullopt);
            else
                row.append(QByteArray(buffers[c].data(), int(qstrnlen(buffers[c].data(), size_t(kBindSize)))));
        }
        result.rows.append(std::move(row));
    }
    return result;
}

} // namespace

namespace {

// What the reader process hands back: whether the read worked, then its message or the tables.
// A table without columns is handed back without its rows: they hold no value, and the copy
// leaves such a table out.
QByteArray serialised(const Result<QList<JetTable>> &read)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << read.ok();
    if (!read.ok()) {
        out << read.error();
        return bytes;
    }
    out << qint32(read->size());
    for (const JetTable &table : *read) {
        out << table.name << qint32(table.columns.size());
        for (const JetColumn &column : table.columns)
            out << column.name << qint32(column.type);
        if (table.columns.isEmpty()) {
            out << qint64(0);
            continue;
        }
        out << qint64(table.rows.size());
        for (const QList<std::optional<QByteArray>> &row : table.rows) {
            for (const std::optional<QByteArray> &value : row) {
                out << value.has_value();
                if (value)
                    out << *value;
            }
        }
    }
    return bytes;
}

// The least bytes each item of the hand-over takes: a table (its name's length, its column and
// row counts), a column (its name's length, its type), a value (whether it is there).
constexpr qint64 kLeastTable = 4 + 4 + 8;
constexpr qint64 kLeastColumn = 4 + 4;
constexpr qint64 kLeastValue = 1;

// Whether `count` items of at least `least` bytes each fit in what is left of the stream.
bool fits(const QDataStream &in, qint64 count, qint64 least)
{
    const qint64 left = in.device()->size() - in.device()->pos();
    return in.status() == QDataStream::Ok && count >= 0 && count <= left / least;
}

} // namespace

Result<QList<JetTable>> jetTablesFromReader(const QByteArray &bytes, const QString &path, const QString &program,
                                            qint64 memory)
{
    const Failure notOurs = fail(jetReadFailure(path, util::readerResultNotOurs(program)));
    QDataStream in(bytes);
    bool ok = false;
    in >> ok;
    if (!ok) {
        QString error;
        in >> error;
        if (in.status() != QDataStream::Ok || !in.atEnd() || bytes.isEmpty())
            return notOurs;
        return fail(error);
    }
    // Every count is held against the bytes that follow before anything is built, and the tables
    // against the memory the reader held them in: it built them before it wrote them, within its
    // limit.
    qint64 room = memory - bytes.size();
    QList<JetTable> tables;
    qint32 tableCount = 0;
    in >> tableCount;
    if (!fits(in, tableCount, kLeastTable))
        return notOurs;
    for (qint32 t = 0; t < tableCount; ++t) {
        JetTable table;
        qint32 columnCount = 0;
        in >> table.name >> columnCount;
        if (!fits(in, columnCount, kLeastColumn))
            return notOurs;
        for (qint32 c = 0; c < columnCount && in.status() == QDataStream::Ok; ++c) {
            JetColumn column;
            in >> column.name >> column.type;
            table.columns.append(column);
        }
        qint64 rowCount = 0;
        in >> rowCount;
        // A row takes a byte for each of its values; a table without columns has none.
        if (columnCount == 0 ? rowCount != 0 : !fits(in, rowCount, kLeastValue * columnCount))
            return notOurs;
        room -= rowCount * qint64(sizeof(QList<std::optional<QByteArray>>) + columnCount * sizeof(std::optional<QByteArray>));
        if (room < 0)
            return notOurs;
        table.rows.reserve(rowCount);
        for (qint64 r = 0; r < rowCount && in.status() == QDataStream::Ok; ++r) {
            QList<std::optional<QByteArray>> row;
            row.reserve(columnCount);
            for (qint32 c = 0; c < columnCount && in.status() == QDataStream::Ok; ++c) {
                bool present = false;
                in >> present;
                if (!present) {
                    row.append(std::nullopt);
                    continue;
                }
                QByteArray value;
                in >> value;
                row.append(std::move(value));
            }
            table.rows.append(std::move(row));
        }
        tables.append(std::move(table));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return notOurs;
    return tables;
}

namespace {

// Reads every user table with libmdb; runs in the reader program.
Result<QList<JetTable>> readWithLibrary(const QString &path)
{
    // Jet 3 files hold their texts in the system's code page; libmdb would take CP1252.
    setenv("MDB_JET3_CHARSET", "CP932", 0);
    std::unique_ptr<MdbHandle, HandleCloser> handle(mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS));
    if (!handle)
        return fail(QStringLiteral("%1: the Jet database cannot be opened: %2").arg(path, damagedDatabaseReason()));
    mdb_set_date_fmt(handle.get(), "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(handle.get());
    mdb_set_bind_size(handle.get(), kBindSize);
    const Failure noCatalogue = fail(QStringLiteral("%1: the catalogue of the Jet database cannot be read: %2")
                                         .arg(path, damagedPartReason(QStringLiteral("表の一覧を読み取れません"))));
    if (!mdb_read_catalog(handle.get(), MDB_TABLE))
        return noCatalogue;
    // The catalogue lists itself: one that does not (its data page zeroed or overwritten) has
    // lost the list of tables, and libmdb reads it as a database without any.
    bool listsItself = false;
    for (unsigned int i = 0; i < handle->num_catalog && !listsItself; ++i) {
        const auto *entry = static_cast<const MdbCatalogEntry *>(g_ptr_array_index(handle->catalog, i));
        listsItself = entry->object_type == MDB_TABLE && qstricmp(entry->object_name, "MSysObjects") == 0;
    }
    if (!listsItself)
        return noCatalogue;
    QList<JetTable> tables;
    for (unsigned int i = 0; i < handle->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(handle->catalog, i));
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry))
            continue;
        Result<JetTable> table = readTable(entry);
        if (!table)
            return fail(QStringLiteral("%1: %2").arg(path, table.error()));
        tables.append(std::move(*table));
    }
    return tables;
}

} // namespace

QByteArray jetReaderOutput(const QString &path)
{
    return serialised(readWithLibrary(path));
}

namespace {

struct ReaderLimitsSetting final
{
    QMutex mutex;
    util::ReaderLimits limits;
};

ReaderLimitsSetting &readerLimitsSetting()
{
    static ReaderLimitsSetting setting;
    return setting;
}

} // namespace

void setJetReaderLimits(const util::ReaderLimits &limits)
{
    ReaderLimitsSetting &setting = readerLimitsSetting();
    const QMutexLocker lock(&setting.mutex);
    setting.limits = limits;
}

util::ReaderLimits jetReaderLimits()
{
    ReaderLimitsSetting &setting = readerLimitsSetting();
    const QMutexLocker lock(&setting.mutex);
    return setting.limits;
}

QString jetReadFailure(const QString &path, const QString &reason)
{
    const QString failure = QStringLiteral("the Jet database could not be read: ") + reason;
    return path.isEmpty() ? failure : path + QStringLiteral(": ") + failure;
}

QString damagedDatabaseReason()
{
    return QStringLiteral("データベースのファイルでないか、壊れています。");
}

QString damagedPartReason(const QString &what)
{
    return QStringLiteral("データベースが壊れています（%1）。").arg(what);
}

namespace {

Result<Database> openJetFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return fail(fileNotOpened(file));
    // libmdb trusts the page size of the header: a file shorter than two pages is refused here.
    if (!hasJetSignature(file.read(32)) || file.size() < 4096)
        return fail(QStringLiteral("%1: not a Jet database: %2").arg(path, damagedDatabaseReason()));
    file.close();
    // libmdb follows the pages, rows and chains the file names: a damaged database can make it
    // loop for ever, take memory without bound or crash. It reads in the reader program.
    const QString program = util::readerProgram();
    const util::ReaderLimits limits = jetReaderLimits();
    Result<QByteArray> bytes = util::readInReaderProgram(QString::fromLatin1(kJetReader), path, limits, program);
    // Why the reader gave up (it could not be started, took too long or too much memory,
    // crashed, or the program in its place is no reader of this library) is said as it is: a
    // sound database on a stopped or starved reader, or on a broken install, is not damaged.
    if (!bytes)
        return fail(jetReadFailure(path, bytes.error()));
    // Bytes that are no tables of the Jet reader name the program, never the file.
    const Result<QList<JetTable>> tables = jetTablesFromReader(*bytes, path, program, limits.memory);
    bytes = QByteArray();   // the tables hold them now: the copy has that room too
    if (!tables)
        return fail(tables.error());
    return Database::fromJetTables(*tables, path);
}

} // namespace

Result<Database> Database::openJet(const QString &path)
{
    // The host's own memory may run out as it takes in what the reader hands back and makes its
    // tables (a large database in a host that holds much already): that is the open's failure,
    // said as the reader's own would be, once the reader has been ended and what was made let go.
    try {
        return openJetFile(path);
    } catch (const std::bad_alloc &) {
        return fail(jetReadFailure(path, util::memoryShortReason()));
    }
}

} // namespace database
