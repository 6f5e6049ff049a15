#ifndef FINTRANS_STATEMENTS_ZAIMUGRIDKEYS_H
#define FINTRANS_STATEMENTS_ZAIMUGRIDKEYS_H

// Where the keys of the statement grid take the cursor, and which cells of a sheet may be
// edited: Enter and the arrow keys search the current column for the next input cell and step
// to another sheet at a sheet's end. Headless: the window moves the view by the answer.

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
// Up (up = true) or Down outside the editor from (row, column): where the cursor ends, the
// grid's own one-row move included (onto an enterable cell only), or a step.
KeyMove arrowKeyMove(const SheetGrid &grid, const QString &key, int row, int column, bool up);
// The search that follows Up or Down when the cell beside the cursor takes no amount: the next
// visible input cell of the column, or a step at the sheet's end.
KeyMove arrowSearch(const SheetGrid &grid, const QString &key, int row, int column, bool up);
// Whether Up or Down in the editor on (row, column) is followed by that search: in the amount
// columns, when the cell above or below takes no amount (names go to the next name).
bool arrowNeedsSearch(const SheetGrid &grid, const QString &key, int row, int column, bool up);
// Left or Right outside the editor: the column the cursor jumps to before the grid's own move
// (the dividend's yen and sen cells, the allocation amount over the rate column while
// allocations are entered as amounts); -1 for no jump.
int sideKeyJump(const QString &key, int row, int column, bool right, bool rateInput);

// Which cells of a sheet take an editor, by the layout (`layoutKey`: the sheet key, or the
// prefecture form's own layout name): the columns of the sheet, then its editable rows, some
// with a fixed name or a fixed amount.
bool editColumnAllowed(const QString &layoutKey, int row, int column);
bool editRowAllowed(const QString &layoutKey, int row, int column);
// Cells whose editor may open without a digit typed first: the allocation destination and the
// rate switch of KanGen6.
bool editStartsByItself(const QString &key, int row, int column);
// The destination typed into KanGen6 column 6 on `row`, checked by its first character: the
// side-business rows take 材料費, 労務費 or 経費, the construction rows 外注費 too. Anything
// else (an empty cell too) becomes "経費"; an accepted text comes back unchanged.
QString checkedDestination(int row, const QString &text);

} // namespace fintrans

#endif
