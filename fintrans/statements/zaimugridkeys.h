#ifndef FINTRANS_STATEMENTS_ZAIMUGRIDKEYS_H
#define FINTRANS_STATEMENTS_ZAIMUGRIDKEYS_H

// Where the keys of the statement grid take the cursor: Enter and the arrow keys search the
// current column for the next input cell and step to another sheet at a sheet's end.
// Headless: the window moves the view by the answer.

#include <QString>

namespace fintrans {

class SheetGrid;

struct KeyMove final
{
    enum Kind { None, Move, Step };
    Kind kind = None;
    int row = -1;
    int column = -1;
    int direction = 0;   // Step: 1 next sheet, 0 previous

    static KeyMove to(int r, int c) { return {Move, r, c, 0}; }
    static KeyMove step(int d) { return {Step, -1, -1, d}; }
};

// Enter outside the editor on (row, column) of sheet `key`.
KeyMove enterKeyMove(const SheetGrid &grid, const QString &key, int row, int column);
// The move after a committed cell (row > 3, columns 4 to 8): the next input cell below, the
// fixed-asset register's own order on KoShisan1, a step at the sheet's end.
KeyMove afterEditMove(const SheetGrid &grid, const QString &key, int row, int column);
// Up (up = true) or Down from (row, column): the next input cell of the column, or a step.
KeyMove arrowKeyMove(const SheetGrid &grid, const QString &key, int row, int column, bool up);

} // namespace fintrans

#endif
