#pragma once

// The text a grid puts on the clipboard for a block of cells and reads back from it, and how a
// pasted block fits a selection. No widgets: the grids and their windows share these rules.

#include <QList>
#include <QString>
#include <QStringList>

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

} // namespace widgets
