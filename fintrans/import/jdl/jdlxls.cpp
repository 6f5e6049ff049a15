// The .xls backend over libfreexl, which reads BIFF8 cell values (texts already in UTF-8).
//
// libfreexl trusts the records of the file: a damaged workbook can make it read or free memory
// it does not own, or never finish. It therefore runs in a reader process of its own
// (readerprocess.h), which reads the workbook and hands the cells back over a pipe. A child that
// crashes, hangs, takes too much memory or fails leaves the program untouched, and the workbook
// is refused with the reader's reason.

#include "jdlworkbook.h"
#include "jdlxlscheck.h"

#include <conversion.h>
#include <readerprocess.h>

#include <freexl.h>

#include <QDataStream>
#include <QFile>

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

// Reads the workbook with libfreexl in this process (the child's part).
Result<Workbook> readWithLibrary(const QString &path)
{
    using R = Result<Workbook>;
    XlsHandle xls;
    if (freexl_open(QFile::encodeName(path).constData(), &xls.m_handle) != FREEXL_OK)
        return R::failure(QStringLiteral("%1 is no readable .xls workbook").arg(path));
    unsigned int count = 0;
    if (freexl_get_info(xls.m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return R::failure(QStringLiteral("%1 lists no sheets").arg(path));

    Workbook workbook;
    for (unsigned int index = 0; index < count && index <= 0xFFFF; ++index) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(xls.m_handle, (unsigned short)index, &name) != FREEXL_OK
            || freexl_select_active_worksheet(xls.m_handle, (unsigned short)index) != FREEXL_OK)
            return R::failure(QStringLiteral("sheet %1 of %2 cannot be read").arg(index).arg(path));
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(xls.m_handle, &rows, &columns) != FREEXL_OK)
            return R::failure(QStringLiteral("sheet %1 of %2 has no size").arg(index).arg(path));
        WorkbookSheet sheet;
        for (unsigned int row = 0; row < rows; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(xls.m_handle, row, column, &value) != FREEXL_OK)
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
    for (const WorkbookSheet &sheet : read.value().sheets)
        out << sheet.cells();
    return bytes;
}

Result<Workbook> deserialised(const QByteArray &bytes, const QString &path)
{
    using R = Result<Workbook>;
    QDataStream in(bytes);
    bool ok = false;
    in >> ok;
    if (!ok) {
        QString error;
        in >> error;
        return R::failure(in.status() == QDataStream::Ok ? error
                                                         : QStringLiteral("%1 is a damaged .xls workbook").arg(path));
    }
    Workbook workbook;
    qint32 count = 0;
    in >> workbook.sheetNames >> count;
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QHash<quint64, QString> cells;
        in >> cells;
        WorkbookSheet sheet;
        sheet.setCells(cells);
        workbook.sheets.append(sheet);
    }
    if (in.status() != QDataStream::Ok || !in.atEnd() || workbook.sheets.size() != workbook.sheetNames.size())
        return R::failure(QStringLiteral("%1 is a damaged .xls workbook").arg(path));
    return workbook;
}

} // namespace

Result<Workbook> readXlsWorkbook(const QString &path, QString *readerFailure)
{
    using R = Result<Workbook>;
    const R damaged = R::failure(QStringLiteral("%1 is a damaged .xls workbook").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !isSafeForXlsLibrary(file.readAll()))
        return damaged;
    file.close();
    const Result<QByteArray> bytes = util::readInChildProcess([&path] { return serialised(readWithLibrary(path)); });
    // The reader's own reason: a workbook whose reader could not start or was stopped is not
    // damaged.
    if (!bytes) {
        if (readerFailure)
            *readerFailure = bytes.error();
        return R::failure(QStringLiteral("%1 could not be read: %2").arg(path, bytes.error()));
    }
    return deserialised(*bytes, path);
}

} // namespace fintrans::jdl
