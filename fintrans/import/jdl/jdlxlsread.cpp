// The .xls backend's reading part over libfreexl, which reads BIFF8 cell values (texts already
// in UTF-8). It runs in the reader program, never in the program or a host: libfreexl trusts
// the records of the file, and a damaged workbook can make it read or free memory it does not
// own, or never finish.

#include "jdlxlsread.h"

#include <conversion.h>
#include <readerreply.h>

#include <freexl.h>

#include <QDataStream>
#include <QFile>

#include <cerrno>
#include <new>
#include <optional>

namespace fintrans::jdl {

namespace {

class XlsHandle final
{
public:
    ~XlsHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    const void *m_handle = nullptr;
};

// Ends the reader as one whose allocation failed where libfreexl says that of a call: memory is
// no fault of the workbook, and the reader program says which limit was met (readerchild.h).
int unlessOutOfMemory(int returned)
{
    if (returned == FREEXL_INSUFFICIENT_MEMORY)
        throw std::bad_alloc();
    return returned;
}

// Reads the workbook with libfreexl in this process.
Result<Workbook> readWithLibrary(const QString &path)
{
    using R = Result<Workbook>;
    XlsHandle xls;
    // The library opens the workbook with room for every cell its sheets' dimensions give. Where
    // that room cannot be had it may hand back no workbook and say nothing but FREEXL_OK; the
    // system's ENOMEM tells it from a workbook it gave up on.
    errno = 0;
    const int opened = unlessOutOfMemory(freexl_open(QFile::encodeName(path).constData(), &xls.m_handle));
    if (!xls.m_handle && errno == ENOMEM)
        throw std::bad_alloc();
    if (opened != FREEXL_OK)
        return R::failure(QStringLiteral("%1 is no readable .xls workbook").arg(path));
    unsigned int count = 0;
    if (unlessOutOfMemory(freexl_get_info(xls.m_handle, FREEXL_BIFF_SHEET_COUNT, &count)) != FREEXL_OK)
        return R::failure(QStringLiteral("%1 lists no sheets").arg(path));

    Workbook workbook;
    for (unsigned int index = 0; index < count && index <= 0xFFFF; ++index) {
        const char *name = nullptr;
        if (unlessOutOfMemory(freexl_get_worksheet_name(xls.m_handle, (unsigned short)index, &name)) != FREEXL_OK
            || unlessOutOfMemory(freexl_select_active_worksheet(xls.m_handle, (unsigned short)index)) != FREEXL_OK)
            return R::failure(QStringLiteral("sheet %1 of %2 cannot be read").arg(index).arg(path));
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (unlessOutOfMemory(freexl_worksheet_dimensions(xls.m_handle, &rows, &columns)) != FREEXL_OK)
            return R::failure(QStringLiteral("sheet %1 of %2 has no size").arg(index).arg(path));
        WorkbookSheet sheet;
        for (unsigned int row = 0; row < rows; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                if (unlessOutOfMemory(freexl_get_cell_value(xls.m_handle, row, column, &value)) != FREEXL_OK)
                    return R::failure(QStringLiteral("a cell of %1 cannot be read").arg(path));
                QString text;
                switch (value.type) {
                case FREEXL_CELL_INT:
                    text = vb::CStr(double(value.value.int_value));
                    break;
                case FREEXL_CELL_DOUBLE:
                    text = vb::CStr(value.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    text = QString::fromUtf8(value.value.text_value);
                    break;
                default:
                    break;
                }
                sheet.setCell(int(row) + 1, int(column) + 1, text);
            }
        }
        workbook.sheetNames.append(QString::fromUtf8(name));
        workbook.sheets.append(sheet);
    }
    return workbook;
}

QByteArray serialised(const Result<Workbook> &read)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << read.ok();
    if (!read.ok()) {
        out << read.error();
        return bytes;
    }
    out << read.value().sheetNames << qint32(read.value().sheets.size());
    // Each sheet as a QDataStream writes a hash: the count, then each key and its text.
    for (const WorkbookSheet &sheet : read.value().sheets) {
        out << quint32(sheet.cells().size());
        for (const auto &[key, text] : sheet.cells())
            out << key << text;
    }
    return bytes;
}

} // namespace

QByteArray xlsReaderOutput(const QString &path)
{
    return serialised(readWithLibrary(path));
}

namespace {

// The least bytes of a text (its length) and of a cell (its key and its text's length).
constexpr qint64 kLeastText = 4;
constexpr qint64 kLeastCell = 8 + kLeastText;

// A count read from the stream, when `count` items of at least `least` bytes each fit in what is
// left of it.
std::optional<quint32> countThatFits(QDataStream &in, qint64 least)
{
    quint32 count = 0;
    in >> count;
    const qint64 left = in.device()->size() - in.device()->pos();
    if (in.status() != QDataStream::Ok || qint64(count) > left / least)
        return std::nullopt;
    return count;
}

} // namespace

Result<Workbook> workbookFromXlsReader(const QByteArray &bytes, const QString &path, const QString &program,
                                       QString *readerFailure)
{
    using R = Result<Workbook>;
    const auto notOurs = [&] {
        const QString reason = util::readerResultNotOurs(program);
        if (readerFailure)
            *readerFailure = reason;
        return R::failure(QStringLiteral("%1 could not be read: %2").arg(path, reason));
    };
    QDataStream in(bytes);
    bool ok = false;
    in >> ok;
    if (!ok) {
        QString error;
        in >> error;
        if (in.status() != QDataStream::Ok || !in.atEnd() || bytes.isEmpty())
            return notOurs();
        return R::failure(error);
    }
    // Every count is held against the bytes that follow before anything is built.
    Workbook workbook;
    const std::optional<quint32> names = countThatFits(in, kLeastText);
    if (!names)
        return notOurs();
    for (quint32 i = 0; i < *names && in.status() == QDataStream::Ok; ++i) {
        QString name;
        in >> name;
        workbook.sheetNames.append(name);
    }
    qint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count != workbook.sheetNames.size())
        return notOurs();
    for (qint32 i = 0; i < count; ++i) {
        const std::optional<quint32> cells = countThatFits(in, kLeastCell);
        if (!cells)
            return notOurs();
        WorkbookSheet::Cells sheetCells;
        sheetCells.reserve(std::size_t(*cells));
        for (quint32 c = 0; c < *cells && in.status() == QDataStream::Ok; ++c) {
            quint64 key = 0;
            QString text;
            in >> key >> text;
            sheetCells.insert_or_assign(key, text);
        }
        WorkbookSheet sheet;
        sheet.setCells(std::move(sheetCells));
        workbook.sheets.append(sheet);
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return notOurs();
    return workbook;
}

} // namespace fintrans::jdl
