#include <sheetgrid.h>
#include <statementgrid.h>

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QPersistentModelIndex>

#include <gtest/gtest.h>

using fintrans::SheetGrid;
using fintrans::StatementGrid;

namespace {

SheetGrid sheetOf(int rows, int columns)
{
    SheetGrid sheet;
    sheet.reset(rows, columns);
    for (int column = 0; column < columns; ++column)
        sheet.setColumnWidth(column, 600);
    for (int row = 0; row < rows; ++row)
        sheet.setText(row, 0, QStringLiteral("行%1").arg(row + 1));
    return sheet;
}

} // namespace

// With a screen reader on, every cell it was told of has an accessible object that holds a
// persistent index into the grid's model. Another sheet shown lets go of those indexes in one
// reset before the rows go (taken away one by one, each would walk the model's table of them,
// and switching sheets stood still for seconds), and the new sheet shows whole.
TEST(StatementGrid, AnotherSheetLetsGoOfTheReadersCellsAtOnce)
{
    StatementGrid grid;
    grid.resize(600, 400);
    grid.showSheet(sheetOf(50, 30));
    grid.show();
    QApplication::processEvents();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_TRUE(table && table->tableInterface());
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column)
            ASSERT_TRUE(table->tableInterface()->cellAt(row, column));
    }
    const QPersistentModelIndex probe(grid.model()->index(40, 20));
    bool heldAsRowsWent = false;
    QObject::connect(grid.model(), &QAbstractItemModel::rowsAboutToBeRemoved, &grid,
                     [&] { heldAsRowsWent = heldAsRowsWent || probe.isValid(); });
    grid.showSheet(sheetOf(20, 12));
    EXPECT_FALSE(heldAsRowsWent);
    EXPECT_EQ(grid.rowCount(), 20);
    EXPECT_EQ(grid.columnCount(), 12);
    EXPECT_EQ(grid.item(19, 0)->text(), QStringLiteral("行20"));
}
