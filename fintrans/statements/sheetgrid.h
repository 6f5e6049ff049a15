#pragma once

// The statement entry sheets without widgets: a plain grid of cells that the sheet layouts and
// the amount displays write into, and that the statement grid on screen shows. Cells carry a
// role (heading, name, input, automatic, orange, hidden, ...), never a palette colour, so that
// the cursor and the editor decide on roles and the view alone picks the colours.

#include <QList>
#include <QString>
#include <QVector>

#include <Qt>

namespace fintrans {

enum class CellRole {
    None,       // no colour of its own (section titles, empty cells)
    Heading,    // heading yellow
    Name,       // name green: a renamable caption
    Input,      // the window background: an amount the user fills
    Automatic,  // automatic grey: computed
    Orange,     // highlight orange: a caption set apart, enterable like a name
    Cyan,       // light cyan: an amount the cursor must not rest on
    Hidden,     // blanked: the grid's own background; never entered
};

// AutomaticGrey writes in the automatic grey itself: on a computed cell the text is hidden.
enum class ForeRole { Default, TaxBlue, NoteRed, AutomaticGrey };

// Whether the cursor may rest on a cell of this role.
bool isEnterableRole(CellRole role);

struct SheetCell final
{
    QString text;
    CellRole role = CellRole::None;
    ForeRole fore = ForeRole::Default;
    bool bold = false;
    Qt::Alignment alignment;   // empty: the column's alignment
    int data = 0;              // 1: deduction mark "△" in the caption column
    bool operator==(const SheetCell &) const = default;
};

// A rectangle of cells, inclusive.
struct CellRange final
{
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    bool operator==(const CellRange &) const = default;
};

class SheetGrid final
{
public:
    // Empties the grid and gives it a new size; every row 300 twips, every column 0 wide.
    void reset(int rows, int columns);
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    bool contains(int row, int column) const
    {
        return row >= 0 && row < m_rows && column >= 0 && column < m_columns;
    }

    SheetCell cell(int row, int column) const;
    QString text(int row, int column) const { return cell(row, column).text; }
    CellRole role(int row, int column) const { return cell(row, column).role; }
    // Writes outside the grid are ignored, as the sheets ignore every failing grid call.
    void setText(int row, int column, const QString &text);
    void setRole(int row, int column, CellRole role);
    void setRole(const CellRange &range, CellRole role);
    void setFore(int row, int column, ForeRole fore);
    void setBold(int row, int column, bool bold);
    void setAlignment(int row, int column, Qt::Alignment alignment);
    void setData(int row, int column, int data);

    void setColumnWidth(int column, int twips);
    int columnWidth(int column) const;
    void setRowHeight(int row, int twips);
    int rowHeight(int row) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;
    // The alignment a cell is drawn with: its own, else its column's, else left-centre.
    Qt::Alignment effectiveAlignment(int row, int column) const;

    void setWordWrap(bool on) { m_wordWrap = on; }
    bool wordWrap() const { return m_wordWrap; }
    void setMergedRow(int row, bool merged = true);
    bool isMergedRow(int row) const;
    void setMergedColumn(int column, bool merged = true);
    bool isMergedColumn(int column) const;
    void addBox(const CellRange &range);
    const QList<CellRange> &boxes() const { return m_boxes; }

    // Free merging: in a merged row neighbouring cells of equal, non-empty text join; in a
    // merged column the same downwards. Each span of more than one cell is returned once.
    QList<CellRange> spans() const;

    // Cursor and top row as the layouts place them.
    int cursorRow = 0;
    int cursorColumn = 0;
    int topRow = 0;

    // A text dump of everything a layout sets, for review and tests.
    QString dump() const;

private:
    int index(int row, int column) const { return row * m_columns + column; }

    int m_rows = 0;
    int m_columns = 0;
    QVector<SheetCell> m_cells;
    QVector<int> m_columnWidths;
    QVector<int> m_rowHeights;
    QVector<Qt::Alignment> m_columnAlignments;
    QVector<bool> m_mergedRows;
    QVector<bool> m_mergedColumns;
    QList<CellRange> m_boxes;
    bool m_wordWrap = false;
};

QString cellRoleName(CellRole role);

} // namespace fintrans
