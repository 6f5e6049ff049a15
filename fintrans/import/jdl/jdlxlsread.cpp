// The .xls backend's reading part over libfreexl, which reads BIFF8 cell values (texts already
// in UTF-8). It runs in the reader program, never in the program or a host: libfreexl trusts
// the records of the file, and a damaged workbook can make it read or free memory it does not
// own, or never finish.

#include "jdlxlsread.h"

#include <conversion.h>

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

// Reads the workbook with libfreexl in this process.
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

} // namespace

QByteArray xlsReaderOutput(const QString &path)
{
    return serialised(readWithLibrary(path));
}

Result<Workbook> workbookFromXlsReader(const QByteArray &bytes, const QString &path)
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

} // namespace fintrans::jdl
