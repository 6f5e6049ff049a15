#pragma once

// The prefecture special-input sheet's texts as the rest of the program sees them: the sheet
// window mirrors its grid into this matrix, and printing reads only the matrix, so that a
// sheet prints whether its window is open or not.

#include <QList>
#include <QStringList>

struct SpreadOptions final
{
    qint32 Rows = 500;      // 1 to 32767
    qint32 Cols = 30;       // 1 to 256
    qint32 EnterMove = 0;   // 0 Enter moves to the next cell, 1 down
    bool operator==(const SpreadOptions &) const = default;
};

// The sheet's size; cell references beyond it print nothing.
SpreadOptions &gtSpreadOptions();

// Columns from 0, each a list of row texts from 0. Between user actions it holds exactly
// Cols x Rows texts; readers still check both indexes, since a failed resize may leave it short.
QList<QStringList> &gstrSpreadCells();

// Empties the matrix to Cols x Rows empty texts of gtSpreadOptions().
void ResetSpreadCells();
