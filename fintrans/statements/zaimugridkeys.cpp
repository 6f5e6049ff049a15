#include "zaimugridkeys.h"

#include "sheetgrid.h"

namespace fintrans {

namespace {

bool isInput(const SheetGrid &grid, int row, int column)
{
    return row >= 0 && row < grid.rows() && grid.role(row, column) == CellRole::Input;
}

// The fixed-asset register's own order: acquisition, then book value, then the next asset.
KeyMove koShisan1Move(int row, int column)
{
    if (column == 4)
        return KeyMove::to(row, 5);
    if (column != 5)
        return {};
    switch (row) {
    case 8: return KeyMove::to(10, 4);
    case 14: return KeyMove::to(16, 4);
    case 18: return KeyMove::to(21, 4);
    case 21: return KeyMove::to(24, 5);
    case 24: return KeyMove::to(25, 5);
    case 25: return KeyMove::step(1);
    default: return KeyMove::to(row + 1, 4);
    }
}

} // namespace

KeyMove enterKeyMove(const SheetGrid &grid, const QString &key, int row, int column)
{
    if (key == QLatin1String("KoShisan1"))
        return koShisan1Move(row, column);
    const bool rieki = key == QLatin1String("Rieki");
    if (rieki && row == 31 && column == 4)
        return KeyMove::to(31, 6);
    if (rieki && row == 31 && column == 6)
        column = 4;
    const int rows = grid.rows();
    if (row > rows - 1)
        return {};
    if (key == QLatin1String("KanGen6") && column >= 6 && column <= 8 && (row + 1) % 5 == 0)
        ++row;   // over the empty row between two SG&A items
    for (int n = 1;; ++n) {
        if (row + n >= rows)
            return KeyMove::step(1);
        const CellRole role = grid.role(row + n, column);
        if (role == CellRole::Input)
            return KeyMove::to(row + n, column);
        if (role == CellRole::Name)
            return KeyMove::to(row + n, column + 1);
    }
}

KeyMove afterEditMove(const SheetGrid &grid, const QString &key, int row, int column)
{
    if (key == QLatin1String("KoShisan1"))
        return koShisan1Move(row, column);
    if (row <= 3 || column < 4 || column > 8 || (key == QLatin1String("KanGen6") && row == 4))
        return {};
    for (int n = 1;; ++n) {
        if (row + n > grid.rows())
            return {};
        if (row + n >= grid.rows())
            return KeyMove::step(1);
        if (isInput(grid, row + n, column))
            return KeyMove::to(row + n, column);
    }
}

KeyMove arrowKeyMove(const SheetGrid &grid, const QString &key, int row, int column, bool up)
{
    if (key == QLatin1String("Rieki")) {
        if (column == 4 && !up && row == 31)
            return KeyMove::to(31, 6);
        if (column == 4 && up && row == 34)
            return KeyMove::to(31, 6);
        if (column == 6)   // back to the yen column, then on down the column
            return up ? KeyMove::to(row, 4) : arrowKeyMove(grid, QString(), row, 4, false);
        if (column != 4)
            return {};
    }
    const int d = up ? -1 : 1;
    if (isInput(grid, row + d, column))
        return KeyMove::to(row + d, column);
    if (up) {
        if (row == 0)
            return {};
        for (int i = 1;; ++i) {
            if (i == row)
                return KeyMove::step(0);
            if (isInput(grid, row - i, column))
                return KeyMove::to(row - i, column);
        }
    }
    if (row >= grid.rows() - 1)
        return {};
    for (int i = 1;; ++i) {
        if (row + i >= grid.rows())
            return KeyMove::step(1);
        if (isInput(grid, row + i, column))
            return KeyMove::to(row + i, column);
    }
}

} // namespace fintrans
