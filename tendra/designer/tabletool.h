#pragma once

// The table tool's arithmetic: the cell reference of the top-left source cell, and the lines
// and data boxes of a table of R rows and C columns on a band in sheet twips.

#include "itemref.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tabletool {

struct CellReference final
{
    QString alpha;  // one or two of A-Z
    qint32 row = 0;
    QString pitch;  // "P" + page pitch, or empty
};

// Letters + row [+ "P" + pitch]; the text is taken trimmed and in capitals. Letters alone, a
// leading digit, a missing pitch and (unlike the loose check) an empty text do not parse.
std::optional<CellReference> parseReference(const QString &text);

struct TableItems final
{
    // Each line as (Left, Top) to (Right, Bottom): the four borders (left, top, right,
    // bottom), then the inner row lines, then the inner column lines.
    QList<designer::TwipRect> lines;
    // Column by column, row by row within a column; the middle 80 percent of each cell.
    QList<designer::TwipRect> boxes;
    // The box's cell reference, column by column like the boxes; empty without a reference.
    QStringList references;
};

// What the table dialog answered.
struct TableRequest final
{
    qint32 rows = 1;
    qint32 columns = 1;
    float rowHeight = 0;    // centimetres; 0 when the sizes are not set
    float columnWidth = 0;
    std::optional<CellReference> reference;
};

TableItems layoutTable(double left, double top, double width, double height, qint32 rows, qint32 columns,
                       const std::optional<CellReference> &reference);

} // namespace tabletool
