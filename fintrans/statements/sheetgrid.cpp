/*
 * Keeps a sheet as a row-major array of cells beside per-row and per-column settings, and answers
 * what a view needs to draw it. A layout first calls reset, which sizes all of these together, and
 * then fills in texts, roles, widths and merge flags. Access by row or column is checked against
 * the size, so a layout may address cells that a smaller sheet lacks. The merge flags hold no
 * rectangles: spans works them out from the current texts. dump turns the state into comparable
 * text.
 */
#include "sheetgrid.h"

#include <QStringList>

namespace fintrans {

bool isEnterableRole(CellRole role)
{
    return role == CellRole::Input || role == CellRole::Name || role == CellRole::Orange;
}

// A value outside the enum falls through to the empty string. dump puts these letters first in
// each cell, so two roles must not share one.
QString cellRoleName(CellRole role)
{
    switch (role) {
    case CellRole::None: return QStringLiteral("-");
    case CellRole::Heading: return QStringLiteral("H");
    case CellRole::Name: return QStringLiteral("N");
    case CellRole::Input: return QStringLiteral("I");
    case CellRole::Automatic: return QStringLiteral("A");
    case CellRole::Orange: return QStringLiteral("O");
    case CellRole::Cyan: return QStringLiteral("C");
    case CellRole::Hidden: return QStringLiteral("X");
    }
    return QString();
}

void SheetGrid::reset(int rows, int columns)
{
    // A negative size counts as 0, which keeps the vector lengths from going negative.
    m_rows = qMax(0, rows);
    m_columns = qMax(0, columns);
    m_cells = QVector<SheetCell>(m_rows * m_columns);
    m_columnWidths = QVector<int>(m_columns, 0);
    m_rowHeights = QVector<int>(m_rows, 300);
    m_columnAlignments = QVector<Qt::Alignment>(m_columns);
    m_mergedRows = QVector<bool>(m_rows, false);
    m_mergedColumns = QVector<bool>(m_columns, false);
    m_boxes.clear();
    m_wordWrap = false;
    cursorRow = cursorColumn = topRow = 0;
}

SheetCell SheetGrid::cell(int row, int column) const
{
    // Outside the grid the caller gets a default cell, so text reads as empty and role as None
    // there.
    return contains(row, column) ? m_cells[index(row, column)] : SheetCell();
}

void SheetGrid::setText(int row, int column, const QString &text)
{
    if (contains(row, column))
        m_cells[index(row, column)].text = text;
}

void SheetGrid::setRole(int row, int column, CellRole role)
{
    if (contains(row, column))
        m_cells[index(row, column)].role = role;
}

void SheetGrid::setRole(const CellRange &range, CellRole role)
{
    // Both ends are included and each cell is checked on its own: a range reaching past the edge
    // sets the part inside, and one whose bottom lies above its top sets nothing.
    for (int r = range.top; r <= range.bottom; ++r)
        for (int c = range.left; c <= range.right; ++c)
            setRole(r, c, role);
}

void SheetGrid::setFore(int row, int column, ForeRole fore)
{
    if (contains(row, column))
        m_cells[index(row, column)].fore = fore;
}

void SheetGrid::setBold(int row, int column, bool bold)
{
    if (contains(row, column))
        m_cells[index(row, column)].bold = bold;
}

void SheetGrid::setAlignment(int row, int column, Qt::Alignment alignment)
{
    if (contains(row, column))
        m_cells[index(row, column)].alignment = alignment;
}

void SheetGrid::setData(int row, int column, int data)
{
    if (contains(row, column))
        m_cells[index(row, column)].data = data;
}

void SheetGrid::setColumnWidth(int column, int twips)
{
    if (column >= 0 && column < m_columns)
        m_columnWidths[column] = twips;
}

int SheetGrid::columnWidth(int column) const
{
    return column >= 0 && column < m_columns ? m_columnWidths[column] : 0;
}

void SheetGrid::setRowHeight(int row, int twips)
{
    if (row >= 0 && row < m_rows)
        m_rowHeights[row] = twips;
}

int SheetGrid::rowHeight(int row) const
{
    return row >= 0 && row < m_rows ? m_rowHeights[row] : 0;
}

void SheetGrid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column >= 0 && column < m_columns)
        m_columnAlignments[column] = alignment;
}

Qt::Alignment SheetGrid::columnAlignment(int column) const
{
    return column >= 0 && column < m_columns ? m_columnAlignments[column] : Qt::Alignment();
}

Qt::Alignment SheetGrid::effectiveAlignment(int row, int column) const
{
    // An empty flag set tests as false. Any flag of the cell's own replaces the column's alignment
    // as a whole; the two are not combined.
    const Qt::Alignment own = cell(row, column).alignment;
    if (own)
        return own;
    const Qt::Alignment col = columnAlignment(column);
    return col ? col : (Qt::AlignLeft | Qt::AlignVCenter);
}

void SheetGrid::setMergedRow(int row, bool merged)
{
    if (row >= 0 && row < m_rows)
        m_mergedRows[row] = merged;
}

bool SheetGrid::isMergedRow(int row) const
{
    return row >= 0 && row < m_rows && m_mergedRows[row];
}

void SheetGrid::setMergedColumn(int column, bool merged)
{
    if (column >= 0 && column < m_columns)
        m_mergedColumns[column] = merged;
}

bool SheetGrid::isMergedColumn(int column) const
{
    return column >= 0 && column < m_columns && m_mergedColumns[column];
}

void SheetGrid::addBox(const CellRange &range)
{
    m_boxes.append(range);
}

// Row spans come first, then column spans, read from the texts at the time of the call. A cell
// lying in a merged row and a merged column can appear in two spans.
QList<CellRange> SheetGrid::spans() const
{
    QList<CellRange> out;
    for (int r = 0; r < m_rows; ++r) {
        if (!m_mergedRows[r])
            continue;
        int c = 0;
        while (c < m_columns) {
            const QString t = text(r, c);
            int end = c;
            // For the texts A, A, B in columns 0 to 2, end stops at 1 and the span {r, 0, r, 1} is
            // added; B stays single. An empty t never extends, so blank neighbours stay apart.
            while (!t.isEmpty() && end + 1 < m_columns && text(r, end + 1) == t)
                ++end;
            if (end > c)
                out.append({r, c, r, end});
            // Going on after the run keeps its inner cells from starting shorter spans of their
            // own.
            c = end + 1;
        }
    }
    for (int c = 0; c < m_columns; ++c) {
        if (!m_mergedColumns[c])
            continue;
        int r = 0;
        while (r < m_rows) {
            const QString t = text(r, c);
            int end = r;
            while (!t.isEmpty() && end + 1 < m_rows && text(end + 1, c) == t)
                ++end;
            if (end > r)
                out.append({r, c, end, c});
            r = end + 1;
        }
    }
    return out;
}

QString SheetGrid::dump() const
{
    QStringList lines;
    lines << QStringLiteral("size %1x%2").arg(m_rows).arg(m_columns);
    QStringList widths;
    for (int w : m_columnWidths)
        widths << QString::number(w);
    lines << QStringLiteral("widths ") + widths.join(QLatin1Char(' '));
    QStringList merged;
    for (int r = 0; r < m_rows; ++r)
        if (m_mergedRows[r])
            merged << QString::number(r);
    lines << QStringLiteral("merged rows ") + merged.join(QLatin1Char(' '));
    QStringList boxes;
    for (const CellRange &b : m_boxes)
        boxes << QStringLiteral("%1,%2-%3,%4").arg(b.top).arg(b.left).arg(b.bottom).arg(b.right);
    lines << QStringLiteral("boxes ") + boxes.join(QLatin1Char(' '));
    lines << QStringLiteral("cursor %1,%2 top %3").arg(cursorRow).arg(cursorColumn).arg(topRow);
    for (int r = 0; r < m_rows; ++r) {
        QStringList cells;
        bool any = false;
        for (int c = 0; c < m_columns; ++c) {
            const SheetCell &x = m_cells[index(r, c)];
            // Role letter, colour letter, bold star, data mark and quoted text follow in a fixed
            // order: a bold Input cell holding 5 gives I*"5".
            QString s = cellRoleName(x.role);
            if (x.fore == ForeRole::TaxBlue)
                s += QLatin1Char('b');
            if (x.fore == ForeRole::NoteRed)
                s += QLatin1Char('r');
            if (x.fore == ForeRole::AutomaticGrey)
                s += QLatin1Char('g');
            if (x.bold)
                s += QLatin1Char('*');
            if (x.data)
                s += QStringLiteral("^");
            if (!x.text.isEmpty())
                s += QLatin1Char('"') + x.text + QLatin1Char('"');
            any = any || x.role != CellRole::None || !x.text.isEmpty() || x.data;
            cells << s;
        }
        // A row appears when some cell has a role, text or data, or when its height differs from
        // the 300 set by reset; colour or bold alone does not bring it in.
        if (any || m_rowHeights[r] != 300)
            lines << QStringLiteral("%1 h%2 ").arg(r, 3).arg(m_rowHeights[r]) + cells.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace fintrans
