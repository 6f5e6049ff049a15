#include "jdlworkbook.h"

#include <QFile>

namespace fintrans::jdl {

namespace {

quint64 cellKey(int row, int column)
{
    return (quint64(quint32(row)) << 32) | quint32(column);
}

} // namespace

QString WorkbookSheet::cell(int row, int column) const
{
    return m_cells.value(cellKey(row, column));
}

void WorkbookSheet::setCell(int row, int column, const QString &text)
{
    if (text.isEmpty())
        m_cells.remove(cellKey(row, column));
    else
        m_cells.insert(cellKey(row, column), text);
}

const WorkbookSheet *Workbook::sheet(const QString &name) const
{
    const qsizetype index = sheetNames.indexOf(name);
    return index < 0 || index >= sheets.size() ? nullptr : &sheets.at(index);
}

Result<Workbook> readWorkbook(const QString &path, QString *readerFailure)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<Workbook>::failure(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK\x03\x04"))
        return readXlsxWorkbook(path);
    // The compound-document signature that a BIFF8 workbook starts with.
    if (head == QByteArray::fromHex("d0cf11e0a1b11ae1"))
        return readXlsWorkbook(path, readerFailure);
    return Result<Workbook>::failure(QStringLiteral("%1 is no workbook").arg(path));
}

} // namespace fintrans::jdl
