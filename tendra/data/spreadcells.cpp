/*
 * Keeps a grid of texts as one sorted map per column, keyed by row, in which an empty cell has no
 * entry. The number of columns is the length of the list, while the number of rows is stored
 * separately and must be kept in step with the keys whenever the shape changes. Keys stay between
 * 0 and m_rows - 1. The program-wide matrix and its options are created on first use, and
 * ResetSpreadCells sizes the one from the other.
 */
#include "spreadcells.h"

#include <algorithm>

namespace {

// filledCells returns a reference, so a column outside the matrix needs an empty map that outlives
// the call.
const QMap<qint32, QString> kNoCells;

} // namespace

void SpreadCellMatrix::reset(qint32 columns, qint32 rows)
{
    m_rows = std::max(rows, 0);
    m_columns = QList<QMap<qint32, QString>>(std::max(columns, 0));
}

void SpreadCellMatrix::resize(qint32 columns, qint32 rows)
{
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    m_columns.resize(columns);
    // Going from 500 rows to 100 erases keys from 100 up and keeps row 99. Without this, cut texts
    // would still be counted and would reappear when the matrix grows again.
    if (rows < m_rows) {
        for (QMap<qint32, QString> &column : m_columns)
            column.erase(column.lowerBound(rows), column.end());
    }
    m_rows = rows;
}

QString SpreadCellMatrix::text(qint32 column, qint32 row) const
{
    if (column < 0 || column >= columnCount() || row < 0 || row >= m_rows)
        return QString();
    return m_columns[column].value(row);
}

bool SpreadCellMatrix::setText(qint32 column, qint32 row, const QString &text)
{
    if (column < 0 || column >= columnCount() || row < 0 || row >= m_rows)
        return false;
    // Removing the entry keeps an emptied cell equal to one that was never filled, which
    // comparison, filledCount and lastFilledRow depend on.
    if (text.isEmpty())
        m_columns[column].remove(row);
    else
        m_columns[column].insert(row, text);
    return true;
}

void SpreadCellMatrix::insertRows(qint32 first, qint32 count)
{
    // A position equal to the row count is allowed and appends rows at the end.
    if (count <= 0 || first < 0 || first > m_rows)
        return;
    for (QMap<qint32, QString> &column : m_columns) {
        // Keys of a map cannot be changed in place, so each column is rebuilt. Inserting 3 rows at
        // 2 turns keys 1, 2 and 5 into 1, 5 and 8.
        QMap<qint32, QString> moved;
        for (auto it = column.cbegin(); it != column.cend(); ++it)
            moved.insert(it.key() >= first ? it.key() + count : it.key(), it.value());
        column = std::move(moved);
    }
    m_rows += count;
}

void SpreadCellMatrix::removeRows(qint32 first, qint32 count)
{
    if (first < 0 || first >= m_rows)
        return;
    // A range that runs past the end is cut to the rows that exist. Removing 3 rows at 2 drops key
    // 3 and moves key 7 to 4.
    count = std::min(count, m_rows - first);
    if (count <= 0)
        return;
    for (QMap<qint32, QString> &column : m_columns) {
        QMap<qint32, QString> moved;
        for (auto it = column.cbegin(); it != column.cend(); ++it) {
            if (it.key() < first)
                moved.insert(it.key(), it.value());
            else if (it.key() >= first + count)
                moved.insert(it.key() - count, it.value());
        }
        column = std::move(moved);
    }
    m_rows -= count;
}

void SpreadCellMatrix::insertColumns(qint32 first, qint32 count)
{
    if (count <= 0 || first < 0 || first > columnCount())
        return;
    m_columns.insert(first, count, QMap<qint32, QString>());
}

void SpreadCellMatrix::removeColumns(qint32 first, qint32 count)
{
    if (first < 0 || first >= columnCount())
        return;
    count = std::min(count, columnCount() - first);
    if (count > 0)
        m_columns.remove(first, count);
}

qint32 SpreadCellMatrix::lastFilledRow(qint32 column) const
{
    if (column < 0 || column >= columnCount() || m_columns[column].isEmpty())
        return -1;
    return m_columns[column].lastKey();
}

const QMap<qint32, QString> &SpreadCellMatrix::filledCells(qint32 column) const
{
    if (column < 0 || column >= columnCount())
        return kNoCells;
    return m_columns[column];
}

qint64 SpreadCellMatrix::filledCount() const
{
    qint64 count = 0;
    for (const QMap<qint32, QString> &column : m_columns)
        count += column.size();
    return count;
}

// Changing these options does not resize the matrix; that takes a call of ResetSpreadCells, which
// empties it, or of resize.
SpreadOptions &gtSpreadOptions()
{
    static SpreadOptions options;
    return options;
}

SpreadCellMatrix &gstrSpreadCells()
{
    static SpreadCellMatrix cells;
    return cells;
}

void ResetSpreadCells()
{
    const SpreadOptions &options = gtSpreadOptions();
    gstrSpreadCells().reset(options.Cols, options.Rows);
}
