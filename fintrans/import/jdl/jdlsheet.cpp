// The workbook's types alone, without the readers: the reader program links them to hand a
// .xls workbook back (jdlxlsread.h).

#include "jdlworkbook.h"

namespace fintrans::jdl {

namespace {

quint64 cellKey(int row, int column)
{
    return (quint64(quint32(row)) << 32) | quint32(column);
}

} // namespace

QString WorkbookSheet::cell(int row, int column) const
{
    const auto found = m_cells.find(cellKey(row, column));
    return found == m_cells.end() ? QString() : found->second;
}

void WorkbookSheet::setCell(int row, int column, const QString &text)
{
    if (text.isEmpty())
        m_cells.erase(cellKey(row, column));
    else
        m_cells.insert_or_assign(cellKey(row, column), text);
}

const WorkbookSheet *Workbook::sheet(const QString &name) const
{
    const qsizetype index = sheetNames.indexOf(name);
    return index < 0 || index >= sheets.size() ? nullptr : &sheets.at(index);
}

} // namespace fintrans::jdl
