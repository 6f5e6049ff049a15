/*
 * Turns a block of cells into clipboard text and back, and works out which cells a pasted block
 * fills. On a copy the text travels with a private note of the rows and columns that took no
 * input; on a paste the text is parsed first and the lines in that note are then dropped. Placing
 * counts the lines that take input and moves the end of the target to match, and fitting then
 * trims the block or refuses it. No state is kept between calls, and columns are handled by the
 * row code with the two indexes exchanged.
 */
#include "gridclipboard.h"

#include <QMimeData>
#include <QSet>

#include <algorithm>
#include <tuple>

namespace widgets {

namespace {

// The rows and columns of a copied block that took no input, as "rows;columns" of numbers.
const QString kFixedLinesFormat = QStringLiteral("application/x-tendra-grid-fixed-lines");

QString joinNumbers(const QList<int> &numbers)
{
    QStringList texts;
    for (const int number : numbers)
        texts << QString::number(number);
    return texts.join(QLatin1Char(','));
}

// Parts that are not numbers are skipped, and an empty text gives an empty set, so a malformed
// note drops fewer lines instead of failing the paste.
QSet<int> splitNumbers(const QString &text)
{
    QSet<int> numbers;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = part.toInt(&ok);
        if (ok)
            numbers << number;
    }
    return numbers;
}

// Whether some cell of the row from `left` to `right` takes input.
bool rowTakesInput(int row, int left, int right, const TakesInput &takes)
{
    for (int column = left; column <= right; ++column) {
        if (takes(row, column))
            return true;
    }
    return false;
}

// The same with rows and columns swapped.
TakesInput swapped(const TakesInput &takes)
{
    // Holds `takes` by reference, so the result must not outlive the caller's function; here it is
    // used up within the same call.
    return [&takes](int column, int row) { return takes(row, column); };
}

// The last row from `top` on, at most `lastRow`, that makes `count` rows that take input
// between `left` and `right`.
int lastOfInputRows(int top, int lastRow, int left, int right, int count, const TakesInput &takes)
{
    int last = top;
    // With `top` 2, `count` 2 and row 3 fixed, the walk ends at row 4. If `lastRow` is 3 it ends
    // there with one row found, so the caller may get fewer than it asked for.
    for (int row = top, found = 0; row <= lastRow && found < count; ++row) {
        last = row;
        found += rowTakesInput(row, left, right, takes) ? 1 : 0;
    }
    return last;
}

} // namespace

QString blockText(const QList<QStringList> &rows, const QString &rowEnd)
{
    QString text;
    for (const QStringList &row : rows) {
        QStringList cells;
        for (QString cell : row) {
            // The pair goes first; otherwise one line break in a cell would become two characters
            // 8.
            cell.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
            cell.replace(QLatin1Char('\n'), QLatin1Char('\r'));
            cells << cell.replace(QLatin1Char('\r'), QChar(8));
        }
        text += cells.join(QLatin1Char('\t')) + rowEnd;
    }
    return text;
}

QList<QStringList> parseBlockText(const QString &text)
{
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    body.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    QStringList lines = body.split(QLatin1Char('\r'));
    // The last row's own end leaves one empty piece, and just that one goes: "a", CR, CR still
    // gives two rows, the second blank. Empty text gives no rows.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QList<QStringList> rows;
    for (const QString &line : std::as_const(lines)) {
        QStringList cells = line.split(QLatin1Char('\t'));
        for (QString &cell : cells)
            cell.replace(QChar(8), QLatin1Char('\r'));
        rows << cells;
    }
    return rows;
}

PasteFit pasteFit(int rows, int columns, int targetRows, int targetColumns)
{
    if (targetRows <= 1 && targetColumns <= 1)
        return PasteFit::Single;
    // The tests for more than zero also keep the remainders from dividing by zero. A 2 x 3 block
    // tiles 4 x 3 cells, but not 3 x 3.
    if (rows > 0 && columns > 0 && targetRows % rows == 0 && targetColumns % columns == 0)
        return PasteFit::Tiled;
    return PasteFit::Mismatch;
}

QList<int> inputRows(int top, int bottom, int left, int right, const TakesInput &takes)
{
    QList<int> rows;
    for (int row = top; row <= bottom; ++row) {
        if (rowTakesInput(row, left, right, takes))
            rows << row;
    }
    return rows;
}

QList<int> inputColumns(int top, int bottom, int left, int right, const TakesInput &takes)
{
    return inputRows(left, right, top, bottom, swapped(takes));
}

std::pair<int, int> inputBlockEnd(int top, int left, int lastRow, int lastColumn, int rows, int columns,
                                  const TakesInput &takes)
{
    // Rows first, by any cell right of the left edge; then the columns within those rows.
    const int bottom = lastOfInputRows(top, lastRow, left, lastColumn, rows, takes);
    const int right = lastOfInputRows(left, lastColumn, top, bottom, columns, swapped(takes));
    return {bottom, right};
}

PasteFit placePastedBlock(int top, int left, int &bottom, int &right, int lastRow, int lastColumn, int rows, int columns,
                          const TakesInput &takes)
{
    // A single selected cell skips the counting, so it is Single even if it takes no input.
    // Otherwise columns 1 to 3 with column 2 fixed count as two, and a block two columns wide
    // tiles them.
    const PasteFit fit = top == bottom && left == right
                             ? PasteFit::Single
                             : pasteFit(rows, columns, int(inputRows(top, bottom, left, right, takes).size()),
                                        int(inputColumns(top, bottom, left, right, takes).size()));
    if (fit != PasteFit::Tiled)
        std::tie(bottom, right) = inputBlockEnd(top, left, lastRow, lastColumn, rows, columns, takes);
    return fit;
}

BlockRoom fitToInputCells(QList<QStringList> &rows, int inputRows, int inputColumns)
{
    if (inputRows <= 0 || inputColumns <= 0)
        return BlockRoom::NoInput;
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList &cells = rows.at(row);
        // With room for 2 x 3, rows 0 and 1 are checked from column 3 and later rows from column
        // 0. The check ends before anything is trimmed, so a refused block is unchanged.
        for (int column = row < inputRows ? inputColumns : 0; column < cells.size(); ++column) {
            if (!cells.at(column).isEmpty())
                return BlockRoom::PastInput;
        }
    }
    if (rows.size() > inputRows)
        rows.resize(inputRows);
    for (QStringList &cells : rows) {
        // Only longer rows are cut; resizing a shorter one would pad it with empty cells.
        if (cells.size() > inputColumns)
            cells.resize(inputColumns);
    }
    return BlockRoom::Fits;
}

int blockWidth(const QList<QStringList> &rows)
{
    int width = 0;
    for (const QStringList &cells : rows)
        width = std::max(width, int(cells.size()));
    return width;
}

QMimeData *blockMimeData(const QList<QStringList> &rows, const QString &rowEnd, const QList<int> &fixedRows,
                         const QList<int> &fixedColumns)
{
    auto *data = new QMimeData;
    data->setText(blockText(rows, rowEnd));
    // Column 1 alone is written as ";1". The lists go out as given, so for a block without input
    // cells the caller must pass both empty, or a paste would drop every line.
    if (!fixedRows.isEmpty() || !fixedColumns.isEmpty())
        data->setData(kFixedLinesFormat, (joinNumbers(fixedRows) + u';' + joinNumbers(fixedColumns)).toLatin1());
    return data;
}

QList<QStringList> pastedBlock(const QMimeData *data)
{
    if (!data || !data->hasText())
        return {};
    QList<QStringList> rows = parseBlockText(data->text());
    if (!data->hasFormat(kFixedLinesFormat))
        return rows;
    const QStringList lines = QString::fromLatin1(data->data(kFixedLinesFormat)).split(u';');
    const QSet<int> fixedRows = splitNumbers(lines.value(0));
    const QSet<int> fixedColumns = splitNumbers(lines.value(1));
    QList<QStringList> kept;
    // The noted numbers count from the block as copied, so both loops run over the original
    // indexes, not over what is kept.
    for (int row = 0; row < rows.size(); ++row) {
        if (fixedRows.contains(row))
            continue;
        QStringList cells;
        for (int column = 0; column < rows.at(row).size(); ++column) {
            if (!fixedColumns.contains(column))
                cells << rows.at(row).at(column);
        }
        kept << cells;
    }
    return kept;
}

QMimeData *textCopy(const QMimeData *data)
{
    auto *copy = new QMimeData;
    if (data && data->hasText())
        copy->setText(data->text());
    if (data && data->hasFormat(kFixedLinesFormat))
        copy->setData(kFixedLinesFormat, data->data(kFixedLinesFormat));
    return copy;
}

} // namespace widgets
