#include "zaimugridkeys.h"

#include "sheetgrid.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace fintrans {

namespace {

// An input cell the cursor can reach: rows of height 0 (the gaps between the allocation
// items, blanked rows) are passed over.
bool isInput(const SheetGrid &grid, int row, int column)
{
    return row >= 0 && row < grid.rows() && grid.rowHeight(row) > 0 && grid.role(row, column) == CellRole::Input;
}

bool isEnterable(const SheetGrid &grid, int row, int column)
{
    return row >= 0 && row < grid.rows() && column >= 0 && column < grid.columns() && grid.rowHeight(row) > 0
           && isEnterableRole(grid.role(row, column));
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

// The editable rows of each layout: all rows, rows whose name is fixed (no column 3) and rows
// whose amount is computed (no column 4).
struct EditRows final
{
    QSet<int> rows;
    QSet<int> fixedName;
    QSet<int> fixedAmount;
};

QSet<int> rowList(const char *list)
{
    QSet<int> rows;
    for (const QString &part : QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = part.trimmed().split(QLatin1Char('-'));
        const int first = ends.first().toInt();
        const int last = ends.last().toInt();
        for (int r = first; r <= last; ++r)
            rows.insert(r);
    }
    return rows;
}

const QHash<QString, EditRows> &editRows()
{
    static const QHash<QString, EditRows> table = [] {
        struct Def { const char *key, *rows, *fixedName, *fixedAmount; };
        const Def defs[] = {
            {"Shisan1", "4-13, 16-19, 22-25, 28-31, 34-37, 40-45, 48-50, 53-57, 60-62, 66-69, 71-76, 79-81, 83",
             "65, 70", ""},
            {"KoShisan1", "4-19, 21, 22, 24, 25", "", "27"},
            {"KoShisan2", "4, 7, 10-13, 16-24, 26", "", ""},
            {"KoShisan3", "4-6, 9-17, 20-23, 26-29, 32, 35-38, 41-49, 52, 54, 55, 57", "", ""},
            // The laid-out sheet holds its two totals on rows 23 and 24 and the development
            // costs' total on row 21, where they show and are stored.
            {"Shisan3", "4, 7, 10, 13, 16, 19-21, 23, 24", "", ""},
            {"Fusai1", "4, 8-10, 13-18, 21-24, 27-30, 33-36, 39-41, 44-46, 49-54, 57-59, 62-66, 70-75, 77, 79",
             "69, 76", ""},
            {"Fusai2", "4, 7-9, 12-15, 18-22, 25, 28-32, 34, 35", "", ""},
            {"Shihon", "6, 10-12, 16-20, 23-28, 32, 35-39, 43-47, 51-54, 56, 61, 65, 69, 71, 75, 77, 78", "", ""},
            {"Son1", "5-8, 11-14, 16, 22, 28, 31, 33-35", "", "20, 21, 26, 27"},
            {"Son2",
             "5, 6, 8, 11-17, 19, 22-24, 26, 29, 30, 32, 35-37, 39, 42-44, 46, 49-53, 55, 58-62, 64, 67-70, 72, "
             "75-78, 80, 83-87, 89, 92-96, 99-102, 105-110, 112, 115, 116, 118, 121-124, 126, 129, 131, 134-136, "
             "139-141, 143, 146-148, 150, 153-167, 169, 171, 173",
             "", ""},
            {"Son3", "5-9, 12-17, 19, 23-26, 29-31, 34-36, 39-53, 55, 56", "", ""},
            {"Son4", "5, 8-14, 16, 20, 23-27, 29, 32, 35-39, 42-44, 46", "", ""},
            {"KShisan1", "4-11, 14-16, 19-22, 25-27, 30-32, 35-37, 41-43, 45-50, 53, 55", "40, 44", ""},
            {"KShisan2", "4-8, 11-14, 17-21, 24, 27, 30-33, 36-41, 43, 45", "", ""},
            {"KFusai1", "4, 7-9, 12, 15-19, 22-24, 27-30, 33-36, 40-47, 49, 51", "39, 48", ""},
            {"KFusai2", "4, 7-12, 14, 16", "", ""},
            {"KShihon", "4, 7, 10, 13, 15, 17", "", ""},
            {"KSon1", "5-7, 10-12, 14, 18-22, 27, 28, 31-34, 37-45, 47-52, 54, 56-58", "25, 26", ""},
            // The prefecture form: the same rows, with the two work-in-progress rows 48 and 49
            // and everything below them seven rows further down.
            {"KSon1Hokkaido", "5-7, 10-12, 14, 18-22, 27, 28, 31-34, 37-45, 48, 49, 54-59, 61, 63-65", "25, 26", ""},
            {"KSon2",
             "5-8, 11-13, 16-18, 21-24, 27-30, 33-37, 40-44, 47-51, 54-56, 59-62, 65-67, 70-74, 77, 80-83, "
             "86-89, 92-101, 103, 105",
             "", ""},
            {"KSon3", "5-7, 10-12, 14, 18-21, 24-30, 32, 34", "", ""},
            {"KanGen1", "4-8, 13", "", ""},
            {"KanGen2", "4-21, 24", "", ""},
            {"KanGen3", "4-9, 12", "", ""},
            {"KanGen4", "4, 5, 8-40, 45", "6, 7", ""},
            {"KanGen5", "4, 5", "", ""},
            {"KanGen6", "4, 6-94", "", ""},
            {"Rieki", "12, 15, 20, 23, 40, 41, 46, 50, 51, 65, 69",
             "18, 27, 30, 31, 34, 37, 44, 54, 57, 60, 63", ""},
            {"Kengyo", "", "4, 8, 10, 14, 16, 20, 22, 24, 26, 28, 30, 32, 35-38, 40, 42", ""},
        };
        QHash<QString, EditRows> out;
        for (const Def &d : defs) {
            EditRows rows;
            rows.fixedName = rowList(d.fixedName);
            rows.fixedAmount = rowList(d.fixedAmount);
            rows.rows = rowList(d.rows) | rows.fixedName | rows.fixedAmount;
            out.insert(QString::fromLatin1(d.key), rows);
        }
        return out;
    }();
    return table;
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
        if (grid.rowHeight(row + n) == 0)
            continue;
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

KeyMove arrowSearch(const SheetGrid &grid, const QString &key, int row, int column, bool up)
{
    if (key == QLatin1String("Rieki") && column == 6) {
        // From the sen back to the yen column: beside it on Up, the next amount on Down.
        if (up)
            return isEnterable(grid, row, 4) ? KeyMove::to(row, 4) : KeyMove{};
        return arrowSearch(grid, QString(), row, 4, false);
    }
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
    // Down from the last asset's acquisition goes on in the book-value column.
    if (key == QLatin1String("KoShisan1") && column == 4 && row == 21)
        column = 5;
    if (row >= grid.rows() - 1)
        return {};
    for (int i = 1;; ++i) {
        if (row + i >= grid.rows())
            return KeyMove::step(1);
        if (isInput(grid, row + i, column))
            return KeyMove::to(row + i, column);
    }
}

namespace {

// The columns where Up and Down look for the next amount (elsewhere the cursor moves by one
// row to an enterable cell, names to names).
bool amountColumn(const QString &key, int column)
{
    if (key == QLatin1String("KoShisan1"))
        return column == 4 || column == 5;
    if (key == QLatin1String("Rieki"))
        return column == 4 || column == 6;
    if (key == QLatin1String("KanGen6"))
        return column >= 4 && column <= 8;
    return column >= 4 && column <= 6;
}

} // namespace

bool arrowNeedsSearch(const SheetGrid &grid, const QString &key, int row, int column, bool up)
{
    return amountColumn(key, column) && !isInput(grid, row + (up ? -1 : 1), column);
}

KeyMove arrowKeyMove(const SheetGrid &grid, const QString &key, int row, int column, bool up)
{
    const int d = up ? -1 : 1;
    // The grid's own move by one row, onto an enterable cell only.
    auto own = [&](int r, int c) {
        return isEnterable(grid, r + d, c) ? KeyMove::to(r + d, c) : KeyMove{};
    };
    // The grid moves by one; when the cell it meets takes no amount the column is searched
    // from wherever the cursor then stands.
    auto checkNeighbour = [&](int r, int c) {
        if (isInput(grid, r + d, c))
            return KeyMove::to(r + d, c);
        const KeyMove moved = own(r, c);
        return moved.kind == KeyMove::Move ? arrowSearch(grid, key, moved.row, c, up) : arrowSearch(grid, key, r, c, up);
    };
    if (key == QLatin1String("Rieki")) {
        if (column == 4) {
            if (!up && row == 31)
                return KeyMove::to(31, 6);
            if (up && row == 34)
                return KeyMove::to(31, 6);
            return checkNeighbour(row, column);
        }
        if (column == 6)
            return arrowSearch(grid, key, row, column, up);
        return own(row, column);
    }
    // On KanGen6 the gap rows between the items have no height: the search passes them.
    return amountColumn(key, column) ? checkNeighbour(row, column) : own(row, column);
}

int sideKeyJump(const QString &key, int row, int column, bool right, bool rateInput)
{
    if (key == QLatin1String("Rieki") && row == 31) {
        if (right && column == 4)
            return 6;
        if (!right && column == 6)
            return 4;
        return -1;
    }
    if (rateInput)
        return -1;
    if (right && column == 6)
        return 8;
    if (!right && column == 8)
        return 6;
    return -1;
}

bool editColumnAllowed(const QString &layoutKey, int row, int column)
{
    if (layoutKey == QLatin1String("KoShisan1"))
        return column >= 3 && column <= 6 && !(column == 4 && (row == 24 || row == 25));
    if (layoutKey == QLatin1String("KanGen6"))
        return column >= 6 && column <= 8;
    if (layoutKey == QLatin1String("Rieki"))
        return column == 3 || column == 4 || column == 6;
    if (layoutKey == QLatin1String("KanGen1") || layoutKey == QLatin1String("KanGen2")
        || layoutKey == QLatin1String("KanGen4"))
        return column >= 3 && column <= 6;
    return column == 3 || column == 4;
}

bool editRowAllowed(const QString &layoutKey, int row, int column)
{
    const auto it = editRows().constFind(layoutKey);
    if (it == editRows().cend())
        return true;
    if (!it->rows.contains(row))
        return false;
    if (column == 3 && it->fixedName.contains(row))
        return false;
    if (column == 4 && it->fixedAmount.contains(row))
        return false;
    return true;
}

bool editStartsByItself(const QString &key, int row, int column)
{
    return key == QLatin1String("KanGen6") && (column == 6 || (row == 4 && column == 7));
}

QString checkedDestination(int row, const QString &text)
{
    const bool sideBusiness = (row - 6) % 5 == 2 || (row - 6) % 5 == 3;
    const QString accepted = sideBusiness ? QStringLiteral("材労経") : QStringLiteral("材労外経");
    if (!text.isEmpty() && accepted.contains(text.at(0)))
        return text;
    return QStringLiteral("経費");
}

} // namespace fintrans
