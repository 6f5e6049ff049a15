#pragma once

// The text a grid puts on the clipboard for a block of cells and reads back from it, and how a
// pasted block fits a selection. No widgets: the grids and their windows share these rules.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QMimeData;

namespace widgets {

// Cells joined by TAB, each row ended by `rowEnd` (CR LF, as spreadsheets write it, unless a
// window keeps its own). A CR or LF inside a cell travels as character 8 so that it cannot
// break the row; reading turns character 8 back into CR.
QString blockText(const QList<QStringList> &rows, const QString &rowEnd = QStringLiteral("\r\n"));

// Splits clipboard text into rows and cells. Rows may end in CR LF, CR or LF (text from other
// programs); a last line without a row end counts when it is not empty.
QList<QStringList> parseBlockText(const QString &text);

// How a pasted block of `rows` x `columns` fills a selection of `targetRows` x `targetColumns`
// cells: a single cell takes the whole block, a multiple of its size is tiled, any other size
// does not fit.
enum class PasteFit { Single, Tiled, Mismatch };
PasteFit pasteFit(int rows, int columns, int targetRows, int targetColumns);

// A block is pasted into the cells a clerk can type in, in order: a row or column in which no
// cell takes input (fixed, locked, display only or hidden) is passed over, so that three
// columns from a spreadsheet fill the three entry columns on either side of a fixed 「－」.
// `takes` says whether one cell takes input; it is false for cells of hidden rows and columns.
using TakesInput = std::function<bool(int row, int column)>;
// The rows (columns) of the block top..bottom x left..right in which some cell takes input.
QList<int> inputRows(int top, int bottom, int left, int right, const TakesInput &takes);
QList<int> inputColumns(int top, int bottom, int left, int right, const TakesInput &takes);
// The last row and column of the block from (top, left) that holds `rows` x `columns` rows and
// columns that take input, at most to the grid's `lastRow` and `lastColumn`.
std::pair<int, int> inputBlockEnd(int top, int left, int lastRow, int lastColumn, int rows, int columns,
                                  const TakesInput &takes);
// Where a block of `rows` x `columns` pasted into the selection top..bottom x left..right goes,
// counted in the selection's rows and columns that take input: a selection that holds a
// multiple of the block stays (Tiled); for one cell (Single) or another selection (Mismatch)
// `bottom` and `right` become the end of the block from (top, left) that holds as many of them
// as the pasted one (inputBlockEnd). Returns the fit.
PasteFit placePastedBlock(int top, int left, int &bottom, int &right, int lastRow, int lastColumn, int rows, int columns,
                          const TakesInput &takes);

// Whether a pasted block finds room in the `inputRows` x `inputColumns` cells that take input
// where it lands (counted as placePastedBlock placed it): Fits when it does, or when all that
// reaches past them is empty cells (`rows` then loses them: nothing of the paste is lost);
// NoInput when no cell there takes input; PastInput when text reaches past them. A block that
// does not fit is pasted nowhere: a part of it put in would land values in other columns than
// the clerk meant, and the rest would be lost.
enum class BlockRoom { Fits, NoInput, PastInput };
BlockRoom fitToInputCells(QList<QStringList> &rows, int inputRows, int inputColumns);
// The widest row of a block.
int blockWidth(const QList<QStringList> &rows);

// What a grid of this program puts on the clipboard for a block: its text (blockText) and the
// rows and columns of the block that took no input where it was copied (relative to the
// block), which a paste in this program leaves out. Other programs see the text alone. A block
// in which no cell took input carries no such lines: it is pasted as its text says.
QMimeData *blockMimeData(const QList<QStringList> &rows, const QString &rowEnd, const QList<int> &fixedRows,
                         const QList<int> &fixedColumns);
// The block a paste fills from what the clipboard holds: its text's rows and cells, without the
// rows and columns that took no input in the grid it was copied from.
QList<QStringList> pastedBlock(const QMimeData *data);
// The text of `data` with its fixed lines, to put the clipboard back as it was.
QMimeData *textCopy(const QMimeData *data);

} // namespace widgets
