/*
 * Parses a typed cell reference and computes the lines, data boxes and cell references of a table.
 * Both entry points are free functions without shared state; the optional result of the parser can
 * be handed to the layout, which numbers its boxes from it.
 */
#include "tabletool.h"
#include "mdlDesign.h"

#include <conversion.h>

#include <cmath>

namespace tabletool {

namespace {

bool letter(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

// Whole twips, halves to the even neighbour as the classic conversion rounds.
qint32 whole(double value)
{
    return qint32(std::nearbyint(value));
}

} // namespace

std::optional<CellReference> parseReference(const QString &typed)
{
    const QString text = typed.trimmed().toUpper();
    if (text.isEmpty() || !letter(text.at(0)))
        return std::nullopt;
    CellReference reference;
    // A second letter always belongs to the column, even a P: "AP3" is column AP, row 3, without a
    // pitch.
    const int letters = text.size() > 1 && letter(text.at(1)) ? 2 : 1;
    reference.alpha = text.left(letters);
    const QString rest = text.mid(letters);
    if (rest.isEmpty())
        return std::nullopt;
    if (vb::IsNumeric(rest)) {
        reference.row = vb::CLng(vb::Val(rest));
        return reference;
    }
    // "A12P3" leaves "12P3" here, giving row 12 and pitch "P3"; both sides of the P must be
    // numeric.
    const qsizetype p = rest.indexOf(u'P');
    if (p < 0 || !vb::IsNumeric(rest.left(p)) || !vb::IsNumeric(rest.mid(p + 1)))
        return std::nullopt;
    reference.row = vb::CLng(vb::Val(rest.left(p)));
    reference.pitch = QStringLiteral("P") + rest.mid(p + 1).trimmed();
    return reference;
}

TableItems layoutTable(double left, double top, double width, double height, qint32 rows, qint32 columns,
                       const std::optional<CellReference> &reference)
{
    TableItems items;
    const double right = left + width, bottom = top + height;
    const qint32 l = whole(left), t = whole(top), r = whole(right), b = whole(bottom);
    items.lines = {{l, t, l, b}, {l, t, r, t}, {r, t, r, b}, {l, b, r, b}};
    for (qint32 k = 1; k < rows; ++k) {
        // Computed from the unrounded top each time, so rounding errors don't add up from line to
        // line.
        const qint32 y = whole(top + height / rows * k);
        items.lines.append({l, y, r, y});
    }
    for (qint32 k = 1; k < columns; ++k) {
        const qint32 x = whole(left + width / columns * k);
        items.lines.append({x, t, x, b});
    }
    // The loops above skip counts below 1; the divisions below need at least 1, so such a table
    // becomes a single cell.
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    const double cellWidth = width / columns, rowHeight = height / rows;
    qint32 column = reference ? mdlDesign::ColumnLettersToNumber(reference->alpha) : 0;
    for (qint32 j = 0; j < columns; ++j) {
        for (qint32 i = 0; i < rows; ++i) {
            // A tenth of the cell stays free on each side: a cell from 0 to 1000 gets a box from
            // 100 to 900.
            const double boxLeft = left + cellWidth * j + cellWidth / 10;
            const double boxTop = top + rowHeight * i + rowHeight / 10;
            items.boxes.append({whole(boxLeft), whole(boxTop), whole(boxLeft + cellWidth * 4 / 5),
                                whole(boxTop + rowHeight * 4 / 5)});
            // Rows count up from the reference while the pitch stays the same: below row 5 with
            // "P3" comes row 6 with "P3".
            if (reference)
                items.references.append(mdlDesign::ColumnNumberToLetters(column) + QString::number(reference->row + i)
                                        + reference->pitch);
        }
        ++column;
    }
    return items;
}

} // namespace tabletool
