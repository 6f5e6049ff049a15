#pragma once

// The prefecture special-input sheet's texts as the rest of the program sees them: the sheet
// window mirrors its grid into this matrix, and printing reads only the matrix, so that a
// sheet prints whether its window is open or not.

#include <QList>
#include <QMap>
#include <QString>

struct SpreadOptions final
{
    qint32 Rows = 500;      // 1 to 32767
    qint32 Cols = 30;       // 1 to 256
    qint32 EnterMove = 0;   // 0 Enter moves to the next cell, 1 down
    bool operator==(const SpreadOptions &) const = default;
};

inline constexpr qint32 kSpreadMaxRows = 32767;
inline constexpr qint32 kSpreadMaxCols = 256;

// Columns x rows of texts, stored sparsely: only filled cells take memory, so a sheet of
// 32767 x 256 costs nothing until it is used. Indexes count from 0; a text outside the size
// reads as empty.
class SpreadCellMatrix final
{
public:
    qint32 columnCount() const { return qint32(m_columns.size()); }
    qint32 rowCount() const { return m_rows; }

    // Empties the matrix to the size.
    void reset(qint32 columns, qint32 rows);
    // Changes the size keeping the texts of every cell that still lies inside.
    void resize(qint32 columns, qint32 rows);

    QString text(qint32 column, qint32 row) const;
    // False when the cell lies outside the size. Empty text frees the cell.
    bool setText(qint32 column, qint32 row, const QString &text);

    // Row and column shifts as a grid makes them: inserted cells are empty, the cells from
    // `first` on move by `count`; a removal takes the cells of the range away.
    void insertRows(qint32 first, qint32 count);
    void removeRows(qint32 first, qint32 count);
    void insertColumns(qint32 first, qint32 count);
    void removeColumns(qint32 first, qint32 count);

    // The last row of a column that holds text, -1 when it has none.
    qint32 lastFilledRow(qint32 column) const;
    // The filled cells of a column, by row.
    const QMap<qint32, QString> &filledCells(qint32 column) const;
    qint64 filledCount() const;

    bool operator==(const SpreadCellMatrix &) const = default;

private:
    qint32 m_rows = 0;
    QList<QMap<qint32, QString>> m_columns;
};

// The sheet's size; cell references beyond it print nothing.
SpreadOptions &gtSpreadOptions();

// The program-wide matrix. Between user actions it has exactly Cols x Rows cells.
SpreadCellMatrix &gstrSpreadCells();

// Empties the matrix to Cols x Rows of gtSpreadOptions().
void ResetSpreadCells();
