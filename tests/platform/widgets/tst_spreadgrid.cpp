#include <entryguard.h>
#include <entrylimit.h>
#include <gridclipboard.h>
#include <spreadgrid.h>
#include <tablepaste.h>

#include <QAction>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValidator>
#include <QWheelEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using widgets::CellKind;
using widgets::CellType;
using widgets::GridBlock;
using widgets::SpreadGrid;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

CellType kindOnly(CellKind kind)
{
    CellType type;
    type.kind = kind;
    return type;
}

// A 6 x 5 grid: column 0 locked, 1 text of 4 bytes, 2 number 0-999, 3 check, 4 text.
struct GridFixture
{
    GridFixture()
    {
        grid.setRowCount(6);
        grid.setColumnCount(5);
        grid.setColumnType(0, kindOnly(CellKind::Locked));
        CellType text;
        text.byteLimit = 4;
        grid.setColumnType(1, text);
        CellType number;
        number.kind = CellKind::Number;
        number.maximum = 999;
        grid.setColumnType(2, number);
        grid.setColumnType(3, kindOnly(CellKind::Check));
        QObject::connect(&grid, &SpreadGrid::cellEdited, &grid,
                         [this](int row, int column) { edits.append({row, column}); });
    }
    SpreadGrid grid;
    QList<std::pair<int, int>> edits;
};

} // namespace

TEST(SpreadGrid, BlockPasteFiresOneChangePerCellAndSkipsCellsThatTakeNoInput)
{
    GridFixture f;
    QApplication::clipboard()->setText(QStringLiteral("a\t5\t1\r\nb\t6\t0\r\n"));  // 2 x 3
    f.grid.setCurrentCell(1, 1);
    f.grid.pasteBlock();
    EXPECT_EQ(f.edits, (QList<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}}));  // (2,3) was already 0
    EXPECT_EQ(f.grid.text(2, 2), QStringLiteral("6"));
    EXPECT_TRUE(f.grid.isChecked(1, 3));

    // From the locked column: the locked cell keeps its text and the block goes into the cells
    // beside it; an amount out of range is refused, and so is a text longer than its cell takes.
    f.grid.setText(0, 0, QStringLiteral("fixed"));
    f.grid.setText(0, 2, QStringLiteral("12"));
    f.edits.clear();
    QApplication::clipboard()->setText(QStringLiteral("あいう\t5000\r\nあい\t7"));
    f.grid.setCurrentCell(0, 0);
    f.grid.pasteBlock();
    EXPECT_EQ(f.grid.text(0, 0), QStringLiteral("fixed"));
    EXPECT_TRUE(f.grid.text(0, 1).isEmpty());  // 6 bytes into a cell of 4
    EXPECT_EQ(f.grid.text(0, 2), QStringLiteral("12"));
    EXPECT_EQ(f.grid.text(1, 1), QStringLiteral("あい"));
    EXPECT_EQ(f.edits, (QList<std::pair<int, int>>{{1, 1}, {1, 2}}));
}

TEST(SpreadGrid, PasteTilesOverASelectionOfAMultipleSize)
{
    GridFixture f;
    QApplication::clipboard()->setText(QStringLiteral("z\r\n"));
    f.grid.setRangeSelected(QTableWidgetSelectionRange(0, 4, 3, 4), true);
    f.grid.pasteBlock();
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(f.grid.text(row, 4), QStringLiteral("z")) << row;
    EXPECT_EQ(f.grid.text(4, 4), QString());
    EXPECT_EQ(f.edits.size(), 4);
}

TEST(SpreadGrid, LeaveCellCancelKeepsTheCursor)
{
    GridFixture f;
    f.grid.setCurrentCell(1, 1);
    QList<std::pair<int, int>> asked;
    QObject::connect(&f.grid, &SpreadGrid::leaveCell, &f.grid, [&](int, int, int row, int column, bool *cancel) {
        asked.append({row, column});
        *cancel = column == 2;
    });
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&f.grid, &right);
    EXPECT_EQ(f.grid.currentColumn(), 1);
    EXPECT_FALSE(f.grid.moveToCell(3, 2));
    EXPECT_EQ(f.grid.currentRow(), 1);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&f.grid, &down);
    EXPECT_EQ(f.grid.currentRow(), 2);
    EXPECT_EQ(asked, (QList<std::pair<int, int>>{{1, 2}, {3, 2}, {2, 1}}));
}

TEST(SpreadGrid, ClipboardRoundTripWithTabsAndCrLf)
{
    GridFixture f;
    f.grid.setText(0, 4, QStringLiteral("line1\r\nline2"));
    f.grid.setText(0, 1, QStringLiteral("a b"));
    f.grid.setText(1, 3, QStringLiteral("1"));
    f.grid.setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 4), true);
    const GridBlock copied = f.grid.copyBlock();
    EXPECT_EQ(copied, (GridBlock{0, 1, 1, 4}));
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("a b\t\t0\tline1\bline2\r\n\t\t1\t\r\n"));
    EXPECT_TRUE(f.edits.isEmpty());  // copying changes nothing

    f.grid.clearSelection();
    f.grid.setCurrentCell(3, 1);
    f.grid.pasteBlock();
    EXPECT_EQ(f.grid.text(3, 1), QStringLiteral("a b"));
    EXPECT_EQ(f.grid.text(3, 4), QStringLiteral("line1\rline2"));
    EXPECT_EQ(f.grid.text(4, 3), QStringLiteral("1"));

    // Text from other programs: LF or CR rows, a last row without an end.
    EXPECT_EQ(widgets::parseBlockText(QStringLiteral("p\tq\nr")),
              (QList<QStringList>{{QStringLiteral("p"), QStringLiteral("q")}, {QStringLiteral("r")}}));
    EXPECT_TRUE(widgets::parseBlockText(QString()).isEmpty());
}

TEST(SpreadGrid, CutAndClearEmptyEditableCellsAndReportThem)
{
    GridFixture f;
    f.grid.setText(2, 1, QStringLiteral("x"));
    f.grid.setText(2, 3, QStringLiteral("1"));
    f.grid.setText(2, 0, QStringLiteral("keep"));
    f.grid.setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 3), true);
    f.grid.cutBlock();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("keep\tx\t\t1\r\n"));
    EXPECT_EQ(f.edits, (QList<std::pair<int, int>>{{2, 1}, {2, 3}}));
    EXPECT_EQ(f.grid.text(2, 0), QStringLiteral("keep"));
    EXPECT_FALSE(f.grid.isChecked(2, 3));

    f.grid.setText(2, 1, QStringLiteral("y"));
    QApplication::clipboard()->setText(QStringLiteral("unchanged"));
    f.grid.clearBlock();
    EXPECT_EQ(f.grid.text(2, 1), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("unchanged"));
}

TEST(SpreadGrid, TypedEditsAreCheckedByTheirCell)
{
    GridFixture f;
    QAbstractItemDelegate *delegate = f.grid.itemDelegate();
    QStyleOptionViewItem option;
    const auto type = [&](int row, int column, const QString &text) {
        const QModelIndex index = f.grid.model()->index(row, column);
        QWidget *editor = delegate->createEditor(f.grid.viewport(), option, index);
        auto *line = qobject_cast<QLineEdit *>(editor);
        EXPECT_NE(line, nullptr);
        if (line) {
            line->setText(text);
            delegate->setModelData(editor, f.grid.model(), index);
        }
        delete editor;
    };
    type(0, 1, QStringLiteral("aあい"));  // 5 bytes for a limit of 4
    EXPECT_EQ(f.grid.text(0, 1), QStringLiteral("aあ"));
    QList<std::pair<int, int>> refused;
    QObject::connect(&f.grid, &SpreadGrid::inputRefused, &f.grid,
                     [&refused](int row, int column) { refused.append({row, column}); });
    type(0, 2, QStringLiteral("998"));
    type(0, 2, QStringLiteral("1000"));  // out of range: refused, and said so
    EXPECT_EQ(f.grid.text(0, 2), QStringLiteral("998"));
    QApplication::processEvents();
    EXPECT_EQ(refused, (QList<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(f.edits, (QList<std::pair<int, int>>{{0, 1}, {0, 2}}));
    f.edits.clear();
    type(0, 2, QStringLiteral("998"));  // the same value again is no change
    EXPECT_TRUE(f.edits.isEmpty());
    // A check click is a change like any other.
    f.grid.item(1, 3)->setCheckState(Qt::Checked);
    EXPECT_EQ(f.edits, (QList<std::pair<int, int>>{{1, 3}}));
    EXPECT_FALSE(f.grid.isEditableCell(0, 0));
}

TEST(SpreadGrid, FrozenRowsAndColumnsStayInView)
{
    GridFixture f;
    f.grid.setRowCount(60);
    f.grid.setColumnCount(30);
    f.grid.resize(300, 200);
    f.grid.setFrozen(2, 1);
    f.grid.show();
    QApplication::processEvents();
    f.grid.verticalScrollBar()->setValue(f.grid.verticalScrollBar()->maximum());
    f.grid.horizontalScrollBar()->setValue(f.grid.horizontalScrollBar()->maximum());
    f.grid.setCurrentCell(55, 25);  // the active cell far down does not scroll the frozen parts
    QApplication::processEvents();
    const QList<QTableView *> overlays = f.grid.findChildren<QTableView *>();
    ASSERT_EQ(overlays.size(), 3);
    int topRows = 0, leftColumns = 0;
    for (QTableView *overlay : overlays) {
        const QModelIndex corner = overlay->indexAt(QPoint(1, 1));
        ASSERT_TRUE(corner.isValid());
        if (corner.row() == 0)
            ++topRows;
        if (corner.column() == 0)
            ++leftColumns;
    }
    EXPECT_EQ(topRows, 2);      // the frozen rows and the corner still show row 0
    EXPECT_EQ(leftColumns, 2);  // the frozen column and the corner still show column 0
    EXPECT_NE(f.grid.rowAt(1), 0);
    // A cell brought into view comes out below the frozen rows and right of the frozen column.
    f.grid.scrollTo(f.grid.model()->index(10, 10));
    EXPECT_GE(f.grid.rowViewportPosition(10), f.grid.rowHeight(0) + f.grid.rowHeight(1));
    EXPECT_GE(f.grid.columnViewportPosition(10), f.grid.columnWidth(0));
    // Rows added later get the column's kind.
    f.grid.setRowCount(61);
    EXPECT_EQ(f.grid.item(60, 3)->checkState(), Qt::Unchecked);
}

// A cell partly scrolled out on the left, past the grid's edge or under its frozen column,
// shows its text from its start in what is left of it in view (「住所」, not 「所」), as the same
// text shows from the start of a cell wide enough for it; a text wider than that part (様式４'s
// office names) is cut at the cell's right, never elided to 「…」 alone. What is compared is
// what the window shows, so that cells moved along as they were drawn (a cut text) are caught
// too.
TEST(SpreadGrid, ACellPartlyScrolledOutShowsItsTextFromItsStart)
{
    for (const int frozen : {0, 1}) {
        for (const char *text : {"住所", "長崎県長崎市万才町３番１号"}) {
            SCOPED_TRACE(std::to_string(frozen) + " " + text);
            SpreadGrid grid;
            grid.setRowCount(3);
            grid.setColumnCount(8);
            grid.setFrozen(0, frozen);
            for (int column = 0; column < 8; ++column)
                grid.setColumnWidth(column, 100);
            grid.resize(360, 160);
            const int first = frozen;  // the first column that scrolls
            grid.setItem(1, first, new QTableWidgetItem(u(text)));
            grid.setRowHeight(1, grid.fontMetrics().height() + 6);  // one line, as 様式４'s rows
            grid.setCurrentCell(2, 0);
            grid.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
            const auto shownNow = [&grid] {
                const QPoint at = grid.viewport()->mapTo(&grid, QPoint(0, 0));
                return grid.screen()->grabWindow(grid.winId()).toImage().copy(QRect(at, grid.viewport()->size()));
            };
            const int top = grid.rowViewportPosition(1);
            const int height = grid.rowHeight(1) - 1;
            grid.horizontalScrollBar()->setValue(40);
            QApplication::processEvents();
            const int shownLeft = grid.columnViewportPosition(first) + 40;
            const int shown = 100 - 40 - 1;  // what is left of the cell in view, its edge line aside
            const QImage cut = shownNow().copy(shownLeft, top, shown, height);

            grid.horizontalScrollBar()->setValue(0);
            grid.setColumnWidth(first, 1000);
            QApplication::processEvents();
            ASSERT_EQ(grid.columnViewportPosition(first), shownLeft);
            EXPECT_EQ(cut, shownNow().copy(shownLeft, top, shown, height));
        }
    }
}

// A cell cut by the grid's right edge showed 「…」 where its text went on past the cell: the
// roster's last column in view, in every row. It shows its text from its start as far as it is in
// view, as the same cell shows it when the text has room (the column widened), never elided; a
// centred text wider than the cell from the cell's left.
TEST(SpreadGrid, ACellCutByTheRightEdgeShowsItsTextFromItsStart)
{
    for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignHCenter}) {
        SCOPED_TRACE(int(alignment));
        SpreadGrid grid;
        grid.setRowCount(3);
        grid.setColumnCount(4);
        grid.setFrozen(0, 1);
        for (int column = 0; column < 4; ++column)
            grid.setColumnWidth(column, 100);
        CellType type;
        type.kind = CellKind::Text;
        type.alignment = alignment | Qt::AlignVCenter;
        grid.setColumnType(3, type);
        grid.setItem(1, 3, new QTableWidgetItem(u("北海道札幌市中央区南三条西５丁目")));
        grid.setRowHeight(1, grid.fontMetrics().height() + 6);  // one line, as the roster's rows
        grid.setCurrentCell(2, 0);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        // Column 3 shows all but its last three pixels.
        grid.resize(grid.width() - grid.viewport()->width() + 397, 160);
        QApplication::processEvents();
        ASSERT_EQ(grid.viewport()->width(), 397);
        ASSERT_EQ(grid.horizontalScrollBar()->value(), 0);
        const auto shownNow = [&grid] {
            const QPoint at = grid.viewport()->mapTo(&grid, QPoint(0, 0));
            return grid.screen()->grabWindow(grid.winId()).toImage().copy(QRect(at, grid.viewport()->size()));
        };
        const QRect part(grid.columnViewportPosition(3), grid.rowViewportPosition(1), 96, grid.rowHeight(1) - 1);
        const QImage cut = shownNow().copy(part);
        // The text has room, from the cell's left; the cell starts where it did.
        type.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        grid.setColumnType(3, type);
        grid.setColumnWidth(3, 1000);
        QApplication::processEvents();
        EXPECT_EQ(cut, shownNow().copy(part));
    }
}

// With a screen reader on, every cell it was told of has an accessible object holding a
// persistent index into the grid's model; those objects go with the grid, before its model. The
// grid lets go of every index at once before they go (one by one, each costs a walk of the
// model's index table, and closing the roster froze for minutes), leaves none of them behind
// and tells its window of no change on the way. Both with items in every cell and frozen columns
// (the roster) and with empty cells that have none (the special-input sheet).
TEST(SpreadGrid, TakenDownWithAccessibleCellsItLetsGoOfTheirIndexesAtOnce)
{
    const struct
    {
        bool lazy;
        int frozenColumns;
    } cases[] = {{false, 3}, {true, 0}};
    for (const auto &c : cases) {
        auto *grid = new SpreadGrid;
        grid->setLazyItems(c.lazy);
        grid->setRowCount(40);
        grid->setColumnCount(30);
        grid->setText(39, 29, QStringLiteral("x"));
        grid->setFrozen(0, c.frozenColumns);
        grid->resize(400, 300);
        grid->show();
        QApplication::processEvents();
        int heard = 0;
        QObject::connect(grid, &SpreadGrid::cellEdited, [&heard] { ++heard; });
        QObject::connect(grid, &QTableWidget::currentCellChanged, [&heard] { ++heard; });
        grid->setCurrentCell(5, 5);
        heard = 0;
        // Connected before the accessibility layer connects its own, so it runs first.
        const QPersistentModelIndex probe(grid->model()->index(20, 20));
        bool heldWhenTheCellsWent = true;
        QObject::connect(grid, &QObject::destroyed, [&] { heldWhenTheCellsWent = probe.isValid(); });
        QList<QAccessible::Id> cells;
        QList<QAbstractItemView *> views{grid};
        for (QTableView *frozen : grid->findChildren<QTableView *>())
            views.append(frozen);
        for (QAbstractItemView *view : std::as_const(views)) {
            QAccessibleInterface *table = QAccessible::queryAccessibleInterface(view);
            ASSERT_TRUE(table && table->tableInterface());
            for (int row = 0; row < grid->rowCount(); ++row) {
                for (int column = 0; column < grid->columnCount(); ++column) {
                    if (QAccessibleInterface *cell = table->tableInterface()->cellAt(row, column))
                        cells.append(QAccessible::uniqueId(cell));
                }
            }
        }
        ASSERT_EQ(cells.size(), qsizetype(views.size()) * 40 * 30) << c.lazy;
        delete grid;
        EXPECT_FALSE(heldWhenTheCellsWent) << c.lazy;
        EXPECT_EQ(heard, 0) << c.lazy;
        EXPECT_TRUE(std::all_of(cells.cbegin(), cells.cend(),
                                [](QAccessible::Id id) { return !QAccessible::accessibleInterface(id); }))
            << c.lazy;
    }
}

// The wheel over the frozen rows (the column captions of a document's grid) or the frozen
// columns scrolls the grid, as over its other cells: the frozen parts go on showing the frozen
// rows and columns, never rows scrolled into their place.
TEST(SpreadGrid, WheelOverTheFrozenPartsScrollsTheGrid)
{
    GridFixture f;
    f.grid.setRowCount(60);
    f.grid.setColumnCount(30);
    f.grid.resize(300, 200);
    f.grid.setFrozen(2, 1);
    f.grid.show();
    QApplication::processEvents();
    QScrollBar *down = f.grid.verticalScrollBar();
    int scrolled = down->value();
    for (QTableView *overlay : f.grid.findChildren<QTableView *>()) {
        const QPoint inside(overlay->viewport()->width() / 2, overlay->viewport()->height() / 2);
        QWheelEvent wheel(inside, overlay->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(overlay->viewport(), &wheel);
        QApplication::processEvents();
        EXPECT_GT(down->value(), scrolled) << "the grid did not scroll";
        scrolled = down->value();
        for (QTableView *part : f.grid.findChildren<QTableView *>()) {
            const QModelIndex corner = part->indexAt(QPoint(1, 1));
            ASSERT_TRUE(corner.isValid());
            // The frozen rows stay at the top of their part, the frozen column's rows follow the grid.
            if (part->y() == f.grid.viewport()->y() && part->height() < f.grid.viewport()->height())
                EXPECT_EQ(corner.row(), 0);
            else
                EXPECT_EQ(part->verticalScrollBar()->value(), down->value());
        }
    }
}

TEST(SpreadGrid, AFrozenCellTakesTheKeyThatStartsItsEntryWithoutScrolling)
{
    GridFixture f;
    f.grid.setRowCount(60);
    f.grid.setColumnCount(30);
    CellType three;
    three.charLimit = 3;
    f.grid.setColumnType(1, three);
    f.grid.resize(300, 200);
    f.grid.setFrozen(0, 2);
    f.grid.show();
    QApplication::setActiveWindow(&f.grid);
    QApplication::processEvents();
    f.grid.horizontalScrollBar()->setValue(f.grid.horizontalScrollBar()->maximum());
    const int across = f.grid.horizontalScrollBar()->value();
    ASSERT_GT(across, 0);
    f.grid.setFocus();
    f.grid.setCurrentCell(5, 1);
    EXPECT_EQ(f.grid.horizontalScrollBar()->value(), across);
    const auto typeKeys = [](QWidget *target, const QString &text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
        }
    };
    typeKeys(&f.grid, QStringLiteral("x"));
    QWidget *editor = QApplication::focusWidget();
    auto *line = qobject_cast<QLineEdit *>(editor);
    ASSERT_NE(line, nullptr);
    typeKeys(line, QStringLiteral("yzw"));
    EXPECT_EQ(line->text(), QStringLiteral("xyz"));  // the first key is typed, the limit holds
    f.grid.commitEdit();
    EXPECT_EQ(f.grid.text(5, 1), QStringLiteral("xyz"));
    EXPECT_EQ(f.grid.horizontalScrollBar()->value(), across);

    // A longer text the cell holds is not cut when its editor opens.
    f.grid.setText(6, 1, QStringLiteral("abcdef"));
    f.grid.setCurrentCell(6, 1);
    f.grid.editItem(f.grid.item(6, 1));
    line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("abcdef"));
    f.grid.commitEdit();
    EXPECT_EQ(f.grid.text(6, 1), QStringLiteral("abcdef"));
}

TEST(SpreadGrid, RowsInsertedAndRemovedKeepTheKindsOfTheirCells)
{
    GridFixture f;
    f.grid.setCellType(3, 4, kindOnly(CellKind::Locked));
    f.grid.insertRow(1);
    EXPECT_EQ(f.grid.cellType(4, 4).kind, CellKind::Locked);  // moved down with its row
    EXPECT_EQ(f.grid.cellType(3, 4).kind, CellKind::Text);
    EXPECT_EQ(f.grid.cellType(1, 3).kind, CellKind::Check);   // the new row takes the column's kinds
    EXPECT_EQ(f.grid.item(1, 3)->checkState(), Qt::Unchecked);
    f.grid.removeRow(4);
    EXPECT_EQ(f.grid.cellType(4, 4).kind, CellKind::Text);    // removed with its row
    f.grid.removeRow(0);
    EXPECT_TRUE(f.grid.isEditableCell(3, 4));
}

TEST(SpreadGrid, LetterCellsTakeLettersOnlyAndStoreThemInUpperCase)
{
    SpreadGrid grid;
    grid.setRowCount(1);
    grid.setColumnCount(2);
    CellType code;
    code.lettersOnly = true;
    code.upperCase = true;
    code.byteLimit = 1;
    grid.setColumnType(0, code);
    grid.setColumnType(1, code);
    QList<std::pair<int, int>> edits;
    QObject::connect(&grid, &SpreadGrid::cellEdited, &grid, [&](int row, int column) { edits.append({row, column}); });

    const QModelIndex index = grid.model()->index(0, 0);
    QStyleOptionViewItem option;
    QWidget *editor = grid.itemDelegate()->createEditor(grid.viewport(), option, index);
    auto *line = qobject_cast<QLineEdit *>(editor);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->validator(), nullptr);
    QString typed = QStringLiteral("1");
    int position = 0;
    EXPECT_EQ(line->validator()->validate(typed, position), QValidator::Invalid);
    line->setText(QStringLiteral("i"));
    grid.itemDelegate()->setModelData(editor, grid.model(), index);
    delete editor;
    EXPECT_EQ(grid.text(0, 0), QStringLiteral("I"));

    // A paste is held to the same rules: a digit is refused, a letter is raised.
    grid.pasteRows({{QStringLiteral("3"), QStringLiteral("b")}}, GridBlock{0, 0, 0, 1});
    EXPECT_EQ(grid.text(0, 0), QStringLiteral("I"));
    EXPECT_EQ(grid.text(0, 1), QStringLiteral("B"));
    EXPECT_EQ(edits, (QList<std::pair<int, int>>{{0, 0}, {0, 1}}));
}

TEST(SpreadGrid, MultiLineCellsTakeCtrlEnterAsANewLineAndEnterAsTheEnd)
{
    GridFixture f;
    CellType notes;
    notes.multiLine = true;
    notes.byteLimit = 8;
    f.grid.setColumnType(4, notes);
    f.grid.show();
    QApplication::setActiveWindow(&f.grid);
    f.grid.setCurrentCell(0, 4);
    f.grid.editItem(f.grid.item(0, 4));
    auto *editor = f.grid.viewport()->findChild<QPlainTextEdit *>();
    ASSERT_NE(editor, nullptr);
    const auto press = [editor](int key, Qt::KeyboardModifiers modifiers, const QString &text = QString()) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(editor, &event);
    };
    press(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    press(Qt::Key_Return, Qt::ControlModifier);
    press(Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("a\nb"));
    editor->insertPlainText(QStringLiteral("cdefghij"));  // past 8 bytes: cut
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("a\nbcdefg"));
    press(Qt::Key_Return, Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_FALSE(f.grid.isEditing());
    EXPECT_EQ(f.grid.text(0, 4), QStringLiteral("a\nbcdefg"));
    EXPECT_EQ(f.edits, (QList<std::pair<int, int>>{{0, 4}}));
}

TEST(SpreadGrid, EnterThatConfirmsAConversionDoesNotEndTheEntry)
{
    for (const bool multiLine : {true, false}) {
        GridFixture f;
        CellType text;
        text.multiLine = multiLine;
        f.grid.setColumnType(1, text);
        f.grid.show();
        QApplication::setActiveWindow(&f.grid);
        QList<std::pair<int, int>> ended;
        QObject::connect(&f.grid, &SpreadGrid::entryEndedByEnter, [&ended](int row, int column) { ended.append({row, column}); });
        f.grid.setCurrentCell(2, 1);
        f.grid.editItem(f.grid.item(2, 1));
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && f.grid.isEditing()) << multiLine;
        const auto enter = [editor] {
            QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(editor, &event);
            QApplication::processEvents();
        };
        QInputMethodEvent preedit(QString::fromUtf8("やまだ"), {});
        QApplication::sendEvent(editor, &preedit);
        enter();
        EXPECT_TRUE(f.grid.isEditing()) << multiLine;
        EXPECT_TRUE(ended.isEmpty()) << multiLine;
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("山田"));
        QApplication::sendEvent(editor, &commit);
        enter();
        EXPECT_FALSE(f.grid.isEditing()) << multiLine;
        EXPECT_EQ(f.grid.text(2, 1), QString::fromUtf8("山田")) << multiLine;
        EXPECT_EQ(ended, (QList<std::pair<int, int>>{{2, 1}})) << multiLine;
    }
}

namespace {

// A grid shown and active, with frozen leading rows and columns; column 1 text, 2 a
// drop-down, 3 number, 4 letters.
struct FrozenGrid
{
    FrozenGrid()
    {
        grid.setRowCount(6);
        grid.setColumnCount(6);
        CellType combo;
        combo.kind = CellKind::Combo;
        combo.items = {QString::fromUtf8("建築工事"), QString::fromUtf8("土木一式")};
        grid.setColumnType(2, combo);
        CellType number;
        number.kind = CellKind::Number;
        number.maximum = 9999;
        grid.setColumnType(3, number);
        CellType letter;
        letter.lettersOnly = true;
        letter.upperCase = true;
        letter.byteLimit = 1;
        grid.setColumnType(4, letter);
        grid.setFrozen(2, 3);
        grid.resize(500, 300);
        grid.show();
        QApplication::setActiveWindow(&grid);
        grid.setFocus();
        QApplication::processEvents();
        QObject::connect(&grid, &SpreadGrid::inputRefused, &grid,
                         [this](int row, int column) { refused.append({row, column}); });
    }
    QLineEdit *editor() const { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); }
    void key(QWidget *target, int code, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QApplication::processEvents();
    }
    void commitText(QWidget *target, const QString &text)
    {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(target, &commit);
        QApplication::processEvents();
    }
    SpreadGrid grid;
    QList<std::pair<int, int>> refused;
};

} // namespace

TEST(SpreadGrid, TheKeyOrConversionThatStartsAnEntryReachesTheCell)
{
    // Frozen cells are edited in the grid's frozen parts; their first key and an input-method
    // conversion committed before any editor was open must not get lost there.
    for (const auto &[row, column] : {std::pair{1, 1}, std::pair{4, 5}}) {
        FrozenGrid f;
        f.grid.setCurrentCell(row, column);
        f.key(&f.grid, Qt::Key_A, QStringLiteral("a"));
        ASSERT_NE(f.editor(), nullptr) << row;
        EXPECT_EQ(f.editor()->text(), QStringLiteral("a")) << row;
        f.key(f.editor(), Qt::Key_Return);
        EXPECT_EQ(f.grid.text(row, column), QStringLiteral("a")) << row;

        f.grid.setCurrentCell(row, column);
        QInputMethodEvent preedit(QString::fromUtf8("かんとう"), {});
        QApplication::sendEvent(&f.grid, &preedit);  // still composing: nothing opens yet
        EXPECT_FALSE(f.grid.isEditing()) << row;
        f.commitText(&f.grid, QString::fromUtf8("関東"));
        ASSERT_NE(f.editor(), nullptr) << row;
        EXPECT_EQ(f.editor()->text(), QString::fromUtf8("関東")) << row;
        f.key(f.editor(), Qt::Key_Return);
        EXPECT_EQ(f.grid.text(row, column), QString::fromUtf8("関東")) << row;
    }
}

TEST(SpreadGrid, TabAfterAPickFromAFrozenDropDownMovesOn)
{
    FrozenGrid f;
    f.grid.setCurrentCell(3, 2);
    f.grid.editItem(f.grid.item(3, 2));
    auto *combo = f.grid.findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(0);
    Q_EMIT combo->activated(0);
    f.key(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.grid.currentColumn(), 3);  // the amount beside the name
    ASSERT_NE(f.editor(), nullptr);
    f.key(f.editor(), Qt::Key_8, QStringLiteral("8"));
    f.key(f.editor(), Qt::Key_Return);
    EXPECT_EQ(f.grid.text(3, 2), QString::fromUtf8("建築工事"));
    EXPECT_EQ(f.grid.text(3, 3), QStringLiteral("8"));
}

TEST(SpreadGrid, FullWidthDigitsAndLettersAreTakenAndTheRestIsReported)
{
    FrozenGrid f;
    // Typed with the input method on.
    f.grid.setCurrentCell(3, 3);
    f.commitText(&f.grid, QString::fromUtf8("２０"));
    ASSERT_NE(f.editor(), nullptr);
    f.commitText(f.editor(), QString::fromUtf8("５"));
    EXPECT_EQ(f.editor()->text(), QStringLiteral("205"));
    f.key(f.editor(), Qt::Key_Return);
    EXPECT_EQ(f.grid.text(3, 3), QStringLiteral("205"));
    f.grid.setCurrentCell(3, 4);
    f.commitText(&f.grid, QString::fromUtf8("ｂ"));
    f.key(f.editor(), Qt::Key_Return);
    EXPECT_EQ(f.grid.text(3, 4), QStringLiteral("B"));
    EXPECT_TRUE(f.refused.isEmpty());

    // A digit typed into a letter cell is refused, once, and said so.
    f.grid.setCurrentCell(4, 4);
    f.key(&f.grid, Qt::Key_1, QStringLiteral("1"));
    QApplication::processEvents();
    EXPECT_EQ(f.refused, (QList<std::pair<int, int>>{{4, 4}}));
    if (f.editor())
        f.key(f.editor(), Qt::Key_Return);
    EXPECT_EQ(f.grid.text(4, 4), QString());

    // Pasted: full-width digits are numbers; what no cell of the block can take is reported
    // once for the paste.
    f.refused.clear();
    f.grid.pasteRows({{QString::fromUtf8("１２"), QString::fromUtf8("２")}}, GridBlock{5, 5, 3, 4});
    QApplication::processEvents();
    EXPECT_EQ(f.grid.text(5, 3), QStringLiteral("12"));
    EXPECT_EQ(f.grid.text(5, 4), QString());
    EXPECT_EQ(f.refused, (QList<std::pair<int, int>>{{5, 4}}));
}

// Ctrl+V on a selected cell that is not being edited pastes as the edit command's paste does: a
// text, a number and a drop-down cell of an entry grid, a block over a selection, and a cell of
// a plain table of a dialog; cells that take nothing are skipped, a locked grid takes nothing,
// and a window's own paste command is the one Ctrl+V runs.
TEST(SpreadGrid, CtrlVOnASelectedCellNotBeingEditedPastesIntoIt)
{
    GridFixture f;
    SpreadGrid &grid = f.grid;
    CellType combo;
    combo.kind = CellKind::Combo;
    combo.items = {QStringLiteral("1 一般"), QStringLiteral("2 特定")};
    grid.setColumnType(4, combo);
    grid.show();
    const struct { int row, column; const char *clip, *kept; } cells[] = {
        {0, 1, "東京", "東京"}, {1, 2, "250", "250"}, {2, 4, "2 特定", "2 特定"}, {3, 2, "１２", "12"},
    };
    for (const auto &c : cells) {
        SCOPED_TRACE(c.clip);
        QApplication::clipboard()->setText(QString::fromUtf8(c.clip));
        grid.setCurrentCell(c.row, c.column);
        ASSERT_FALSE(grid.isEditing());
        QTest::keySequence(&grid, QKeySequence::Paste);
        EXPECT_EQ(grid.text(c.row, c.column), QString::fromUtf8(c.kept));
        EXPECT_TRUE(f.edits.contains(std::pair{c.row, c.column}));
    }
    // A block from the selected cell on; the locked column 0 is passed over.
    QApplication::clipboard()->setText(QStringLiteral("a\t7\r\nc\t8\r\n"));
    grid.setCurrentCell(4, 0);
    QTest::keySequence(&grid, QKeySequence::Paste);
    EXPECT_TRUE(grid.text(4, 0).isEmpty());
    EXPECT_EQ(grid.text(4, 1), QStringLiteral("a"));
    EXPECT_EQ(grid.text(5, 2), QStringLiteral("8"));
    // A grid its window locked takes no paste.
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setCurrentCell(0, 1);
    QApplication::clipboard()->setText(QStringLiteral("x"));
    QTest::keySequence(&grid, QKeySequence::Paste);
    EXPECT_EQ(grid.text(0, 1), QStringLiteral("東京"));
    grid.setEditTriggers(QAbstractItemView::AllEditTriggers);
    int commands = 0;
    grid.setPasteCommand([&commands] { ++commands; });
    QTest::keySequence(&grid, QKeySequence::Paste);
    EXPECT_EQ(commands, 1);
    EXPECT_EQ(grid.text(0, 1), QStringLiteral("東京"));

    // A plain table: the name column takes text, the title column does not.
    QTableWidget table(2, 2);
    for (int row = 0; row < 2; ++row) {
        auto *title = new QTableWidgetItem(QStringLiteral("北海道知事"));
        title->setFlags(title->flags() & ~Qt::ItemIsEditable);
        table.setItem(row, 0, title);
        table.setItem(row, 1, new QTableWidgetItem);
    }
    QList<std::pair<int, int>> changed;
    QObject::connect(&table, &QTableWidget::cellChanged, &table,
                     [&changed](int row, int column) { changed.append({row, column}); });
    widgets::pasteIntoCellsOnCtrlV(&table);
    table.show();
    QApplication::clipboard()->setText(QString::fromUtf8("鈴木 直道"));
    table.setCurrentCell(0, 1);
    QTest::keySequence(&table, QKeySequence::Paste);
    EXPECT_EQ(table.item(0, 1)->text(), QString::fromUtf8("鈴木 直道"));
    EXPECT_EQ(changed, (QList<std::pair<int, int>>{{0, 1}}));
    // On the title the paste goes into the name beside it.
    table.setCurrentCell(1, 0);
    QTest::keySequence(&table, QKeySequence::Paste);
    EXPECT_EQ(table.item(1, 0)->text(), QString::fromUtf8("北海道知事"));
    EXPECT_EQ(table.item(1, 1)->text(), QString::fromUtf8("鈴木 直道"));
    EXPECT_EQ(changed, (QList<std::pair<int, int>>{{0, 1}, {1, 1}}));
}

namespace {

// A grid laid out as the subsidiaries of the business survey: column 0 hidden, 1 the locked row
// number, 2 the licence code (2 bytes), 3 the fixed 「－」, 4 the licence number (6 bytes), 5 the
// name; row 0 a locked header, row 2 a locked line, row 4 hidden.
struct LicenceGrid
{
    LicenceGrid()
    {
        grid.setRowCount(6);
        grid.setColumnCount(6);
        grid.setColumnHidden(0, true);
        grid.setRowHidden(4, true);
        CellType code;
        code.byteLimit = 2;
        CellType number;
        number.byteLimit = 6;
        const QList<CellType> kinds = {CellType{}, kindOnly(CellKind::Locked), code, kindOnly(CellKind::Locked), number,
                                       CellType{}};
        for (int column = 0; column < 6; ++column)
            grid.setColumnType(column, kinds.at(column));
        for (int row : {0, 2}) {
            for (int column = 0; column < 6; ++column)
                grid.setCellType(row, column, kindOnly(CellKind::Locked));
        }
        for (int row = 1; row < 6; ++row) {
            grid.setText(row, 1, QString::number(row));
            grid.setText(row, 3, QString::fromUtf8("－"));
        }
        QObject::connect(&grid, &SpreadGrid::cellEdited, &grid,
                         [this](int row, int column) { edits.append({row, column}); });
    }
    SpreadGrid grid;
    QList<std::pair<int, int>> edits;
};

struct Cell
{
    int row;
    int column;
    const char *text;
};

} // namespace

namespace {

// Every cell's text, to see that nothing outside what a paste may change did change.
QStringList cellTexts(const QTableWidget &table)
{
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            const QTableWidgetItem *cell = table.item(row, column);
            texts << (cell ? cell->text() + QString::number(int(cell->checkState())) : QString());
        }
    }
    return texts;
}

// What reached the status line while it lives.
struct Notices
{
    Notices()
    {
        widgets::setEntryNoticeReceiver([this](const QString &message) { said.append(message); });
    }
    ~Notices() { widgets::setEntryNoticeReceiver({}); }
    QStringList said;
};

} // namespace

// Three columns from a spreadsheet put the name into the licence number when the fixed 「－」 took
// a column of the clipboard. A block goes, in order, into the rows and columns a clerk can type
// in: fixed, locked and hidden ones are passed over, whether the paste starts on them or crosses them.
// A block put in as far as the grid went landed the kind 「1」 in a date cell as 令和08年01月01日 and
// dropped the rest without a word: one that reaches past the cells that take input from where
// it is pasted is pasted nowhere, no cell changes and the clerk is told why. Empty cells past
// the edge are nothing lost: the rest goes in.
TEST(SpreadGrid, ABlockPasteFillsOnlyTheCellsAClerkCanTypeIn)
{
    const QString retry = u("、何も貼り付けられていません（どのセルも元のままです）。貼り付ける位置を選び直すか、コピーする範囲を狭めてください。");
    const struct {
        const char *what;
        const char *clip;
        GridBlock selection;
        QList<Cell> cells;  // what the grid shows afterwards; the other cells are empty or as laid out
        QString said;       // the block is pasted nowhere, and this is said
        bool lockLastCell = false;
    } cases[] = {
        {"three spreadsheet columns", "47\t018822\t沖縄建設\r\n", {1, 1, 2, 2},
         {{1, 2, "47"}, {1, 3, "－"}, {1, 4, "018822"}, {1, 5, "沖縄建設"}}, {}},
        {"from the row number", "47\t018822\t沖縄建設\r\n", {1, 1, 1, 1},
         {{1, 1, "1"}, {1, 2, "47"}, {1, 4, "018822"}, {1, 5, "沖縄建設"}}, {}},
        {"rows over a locked and a hidden row", "47\t1\tA\r\n48\t2\tB\r\n12\t3\tC\r\n", {1, 1, 2, 2},
         {{1, 2, "47"}, {1, 4, "1"}, {3, 2, "48"}, {3, 5, "B"}, {4, 2, ""}, {5, 2, "12"}, {5, 5, "C"}, {2, 2, ""}}, {}},
        {"tiled over the typed cells of a selection", "9\r\n", {1, 3, 2, 4},
         {{1, 2, "9"}, {1, 3, "－"}, {1, 4, "9"}, {2, 2, ""}, {3, 2, "9"}, {3, 4, "9"}, {1, 5, ""}}, {}},
        {"a selection that is no multiple: once from its corner", "1\t2\r\n", {1, 3, 2, 5},
         {{1, 2, "1"}, {1, 4, "2"}, {1, 5, ""}, {3, 2, ""}}, {}},
        {"empty cells past the edge", "沖縄建設\t\t\r\n\t\t\r\n", {5, 5, 5, 5}, {{5, 5, "沖縄建設"}, {5, 4, "000123"}}, {}},
        {"three columns on the last one", "1\tR2/2/2\tZZ\r\n2\tR2/2/2\tZZ\r\n", {1, 1, 5, 5}, {},
         u("貼り付ける文字列は3列ありますが、選んだセルから右に入力できる欄は1列しかないため") + retry},
        {"rows past the last, over a locked and a hidden row", "1\r\n2\r\n3\r\n", {3, 3, 2, 2}, {},
         u("貼り付ける文字列は3行ありますが、選んだセルから下に入力できる行は2行しかないため") + retry},
        {"rows and columns past the last", "1\t2\r\n3\t4\r\n", {5, 5, 5, 5}, {},
         u("貼り付ける文字列は2行2列ありますが、選んだセルから入力できるのは1行1列までのため") + retry},
        {"no cell that takes input", "沖縄建設", {5, 5, 5, 5}, {},
         u("貼り付けた文字列「沖縄建設」は、ここが文字列を入力できない欄のため、入力されませんでした（何も貼り付けられていません）。"
           "文字列を入力できる欄を選んでから貼り付けてください。"),
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LicenceGrid f;
        if (c.lockLastCell)
            f.grid.setCellType(5, 5, kindOnly(CellKind::Locked));
        f.grid.setText(5, 4, QStringLiteral("000123"));
        const QStringList before = cellTexts(f.grid);
        Notices notices;
        QApplication::clipboard()->setText(QString::fromUtf8(c.clip));
        f.grid.setCurrentCell(c.selection.top, c.selection.left);
        f.grid.setRangeSelected(QTableWidgetSelectionRange(c.selection.top, c.selection.left, c.selection.bottom,
                                                           c.selection.right),
                                true);
        f.grid.pasteBlock();
        for (const Cell &cell : c.cells)
            EXPECT_EQ(f.grid.text(cell.row, cell.column), QString::fromUtf8(cell.text)) << cell.row << "," << cell.column;
        EXPECT_FALSE(f.grid.isCellShownFull(1, 4));  // nothing was cut to a cell's limit
        for (const auto &[row, column] : std::as_const(f.edits))
            EXPECT_TRUE(f.grid.isEditableCell(row, column)) << row << "," << column;
        if (c.said.isEmpty()) {
            EXPECT_TRUE(notices.said.isEmpty()) << notices.said.join(u'|').toStdString();
        } else {
            EXPECT_EQ(cellTexts(f.grid), before);
            EXPECT_EQ(notices.said, QStringList{c.said}) << notices.said.join(u'|').toStdString();
        }
    }

    // A plain table: its title column takes no text, so two columns pasted on the name are one
    // too many.
    QTableWidget table(2, 2);
    for (int row = 0; row < 2; ++row) {
        auto *title = new QTableWidgetItem(u("北海道知事"));
        title->setFlags(title->flags() & ~Qt::ItemIsEditable);
        table.setItem(row, 0, title);
        table.setItem(row, 1, new QTableWidgetItem(u("鈴木 直道")));
    }
    const QStringList before = cellTexts(table);
    Notices notices;
    QApplication::clipboard()->setText(u("北海道知事\t鈴木 直道\t2019/4/23\r\n"));
    table.setCurrentCell(1, 0);
    EXPECT_FALSE(widgets::pasteIntoCells(&table));
    EXPECT_EQ(cellTexts(table), before);
    EXPECT_EQ(notices.said, QStringList{u("貼り付ける文字列は3列ありますが、選んだセルから右に入力できる欄は1列しかないため") + retry});
}

// Each value of a block passes the rule of its cell as if typed there: what its cells refuse is
// said at once, every refusal with its value, and those cells keep what they held while the rest
// goes in. A company name pasted on a check cell was taken for 「not ticked」 without a word: it is
// refused and said, alone or in a block; a tick copied as 「1」 or 「0」 goes in.
TEST(SpreadGrid, EveryValueACellOfAPastedBlockRefusesIsSaid)
{
    GridFixture f;
    f.grid.setText(1, 2, QStringLiteral("12"));
    f.grid.setText(1, 3, QStringLiteral("1"));
    Notices notices;
    QApplication::clipboard()->setText(u("ab\t5000\t沖縄建設\tx\r\ncd\t7\t1\ty\r\n"));
    f.grid.setCurrentCell(1, 1);
    f.grid.pasteBlock();
    const QList<Cell> shown = {{1, 1, "ab"}, {1, 2, "12"}, {1, 3, "1"}, {1, 4, "x"},
                               {2, 1, "cd"}, {2, 2, "7"},  {2, 3, "1"}, {2, 4, "y"}};
    for (const Cell &cell : shown)
        EXPECT_EQ(f.grid.text(cell.row, cell.column), u(cell.text)) << cell.row << "," << cell.column;
    EXPECT_EQ(f.edits, (QList<std::pair<int, int>>{{1, 1}, {1, 4}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}));
    ASSERT_EQ(notices.said.size(), 1);
    EXPECT_EQ(notices.said[0], u("貼り付けたうち2個のセルは入力されませんでした（そのセルは元のままです）。"
                                 "「5000」はその欄に入力できません。その欄に入るのは0から999までの数です。"
                                 "「沖縄建設」はその欄に入力できません。その欄に入るのは「1」（チェックあり）か「0」（チェックなし）です。"));

    // One check cell.
    notices.said.clear();
    f.edits.clear();
    f.grid.setCurrentCell(2, 3);
    f.grid.pasteBlock();  // the whole block again, to the right of the check cell: it does not fit
    EXPECT_EQ(notices.said.size(), 1);
    const struct {
        const char *clip;
        bool ticked;
        const char *said;  // empty: taken
    } checks[] = {
        {"沖縄建設", true,
         "貼り付けた文字列「沖縄建設」はこの欄に入力できないため、何も貼り付けられていません。"
         "この欄に入るのは「1」（チェックあり）か「0」（チェックなし）です。"},
        {"0", false, ""},
        {"TRUE", true, ""},
    };
    for (const auto &check : checks) {
        SCOPED_TRACE(check.clip);
        notices.said.clear();
        QApplication::clipboard()->setText(u(check.clip));
        f.grid.pasteBlock();
        EXPECT_EQ(f.grid.isChecked(2, 3), check.ticked);
        EXPECT_EQ(notices.said, *check.said ? QStringList{u(check.said)} : QStringList{});
    }
}

// A block copied in the grid with its fixed column lands in the same columns again, after a
// Delete elsewhere too; other programs get every column of it.
TEST(SpreadGrid, ABlockCopiedWithItsFixedColumnPastesBackInPlace)
{
    LicenceGrid f;
    f.grid.setText(1, 2, QStringLiteral("47"));
    f.grid.setText(1, 4, QStringLiteral("018822"));
    f.grid.setText(1, 5, QString::fromUtf8("沖縄建設"));
    f.grid.setRangeSelected(QTableWidgetSelectionRange(1, 1, 1, 5), true);
    f.grid.copyBlock();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("1\t47\t－\t018822\t沖縄建設\r\n"));
    f.grid.clearSelection();
    f.grid.setCurrentCell(5, 5);
    f.grid.setText(5, 5, QStringLiteral("x"));
    f.grid.clearBlock();
    f.grid.setCurrentCell(3, 1);
    f.grid.pasteBlock();
    EXPECT_EQ(f.grid.text(3, 1), QStringLiteral("3"));
    EXPECT_EQ(f.grid.text(3, 2), QStringLiteral("47"));
    EXPECT_EQ(f.grid.text(3, 3), QString::fromUtf8("－"));
    EXPECT_EQ(f.grid.text(3, 4), QStringLiteral("018822"));
    EXPECT_EQ(f.grid.text(3, 5), QString::fromUtf8("沖縄建設"));
    // The same block as another program's text: the fixed columns count as cells of the text,
    // five of them for three columns that take input, so it is pasted nowhere.
    QApplication::clipboard()->setText(QApplication::clipboard()->text());
    f.grid.setCurrentCell(5, 1);
    f.grid.pasteBlock();
    for (const int column : {2, 4, 5})
        EXPECT_EQ(f.grid.text(5, column), QString()) << column;
    QApplication::clipboard()->setText(QString::fromUtf8("1\t47\t－\r\n"));
    f.grid.pasteBlock();
    EXPECT_EQ(f.grid.text(5, 2), QStringLiteral("1"));
    EXPECT_EQ(f.grid.text(5, 4), QStringLiteral("47"));
    EXPECT_EQ(f.grid.text(5, 5), QString::fromUtf8("－"));

    // A plain table of a dialog passes over its display-only columns the same way.
    QTableWidget table(1, 4);
    for (int column = 0; column < 4; ++column) {
        auto *cell = new QTableWidgetItem(column == 1 ? QString::fromUtf8("－") : QString());
        if (column == 1)
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        table.setItem(0, column, cell);
    }
    table.setColumnHidden(2, true);
    QApplication::clipboard()->setText(QString::fromUtf8("47\t沖縄建設"));
    table.setCurrentCell(0, 0);
    EXPECT_TRUE(widgets::pasteIntoCells(&table));
    EXPECT_EQ(table.item(0, 0)->text(), QStringLiteral("47"));
    EXPECT_EQ(table.item(0, 1)->text(), QString::fromUtf8("－"));
    EXPECT_EQ(table.item(0, 2)->text(), QString());
    EXPECT_EQ(table.item(0, 3)->text(), QString::fromUtf8("沖縄建設"));
}

// Delete on selected cells that are not being edited empties those that take input, one change
// report each, and leaves the clipboard alone; in an editor it is the editor's; a grid its
// window locked keeps its cells. A plain table of a dialog does the same.
TEST(SpreadGrid, DeleteEmptiesTheSelectedCellsThatTakeInput)
{
    GridFixture f;
    SpreadGrid &grid = f.grid;
    grid.show();
    grid.setText(2, 0, QStringLiteral("keep"));
    grid.setText(2, 1, QStringLiteral("x"));
    grid.setText(2, 2, QStringLiteral("5"));
    grid.setText(2, 3, QStringLiteral("1"));
    grid.setText(3, 1, QStringLiteral("y"));
    grid.setText(3, 4, QStringLiteral("abc"));
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    grid.setCurrentCell(2, 0);
    grid.setRangeSelected(QTableWidgetSelectionRange(2, 0, 3, 3), true);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.text(2, 0), QStringLiteral("keep"));
    for (const auto &[row, column] : {std::pair{2, 1}, {2, 2}, {3, 1}})
        EXPECT_EQ(grid.text(row, column), QString()) << row << "," << column;
    EXPECT_FALSE(grid.isChecked(2, 3));
    EXPECT_EQ(f.edits, (QList<std::pair<int, int>>{{2, 1}, {2, 2}, {2, 3}, {3, 1}}));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));

    QApplication::setActiveWindow(&grid);
    grid.clearSelection();
    grid.setCurrentCell(3, 4);
    grid.editItem(grid.item(3, 4));
    auto *editor = grid.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), QStringLiteral("bc"));
    EXPECT_EQ(grid.text(3, 4), QStringLiteral("abc"));
    QTest::keyClick(editor, Qt::Key_Escape);

    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setCurrentCell(3, 4);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.text(3, 4), QStringLiteral("abc"));

    QTableWidget table(2, 2);
    for (int row = 0; row < 2; ++row) {
        auto *title = new QTableWidgetItem(QString::fromUtf8("北海道知事"));
        title->setFlags(title->flags() & ~Qt::ItemIsEditable);
        table.setItem(row, 0, title);
        table.setItem(row, 1, new QTableWidgetItem(QString::fromUtf8("鈴木 直道")));
    }
    QList<std::pair<int, int>> changed;
    QObject::connect(&table, &QTableWidget::cellChanged, &table,
                     [&changed](int row, int column) { changed.append({row, column}); });
    widgets::clearCellsOnDelete(&table);
    table.show();
    table.setCurrentCell(0, 0);
    table.setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    QTest::keyClick(&table, Qt::Key_Delete);
    EXPECT_EQ(table.item(0, 0)->text(), QString::fromUtf8("北海道知事"));
    EXPECT_EQ(table.item(0, 1)->text(), QString());
    EXPECT_EQ(table.item(1, 1)->text(), QString());
    EXPECT_EQ(changed, (QList<std::pair<int, int>>{{0, 1}, {1, 1}}));
}

// Ctrl+C on selected cells that are not being edited copies the whole selection, as the copy
// command does, not only the current cell; Ctrl+X empties what it copied where the cells take
// input; a locked grid is copied but keeps its cells. A plain table of a dialog does the same.
TEST(SpreadGrid, CtrlCAndCtrlXOnSelectedCellsCopyTheWholeBlock)
{
    LicenceGrid f;
    f.grid.show();
    QApplication::setActiveWindow(&f.grid);
    f.grid.setText(1, 2, QStringLiteral("47"));
    f.grid.setText(1, 4, QStringLiteral("018822"));
    f.grid.setText(1, 5, QString::fromUtf8("沖縄建設"));
    f.grid.setCurrentCell(1, 2);
    f.grid.setRangeSelected(QTableWidgetSelectionRange(1, 2, 1, 5), true);
    QTest::keyClick(&f.grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("47\t－\t018822\t沖縄建設\r\n"));
    EXPECT_EQ(f.grid.text(1, 2), QStringLiteral("47"));

    QTest::keyClick(&f.grid, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("47\t－\t018822\t沖縄建設\r\n"));
    for (int column : {2, 4, 5})
        EXPECT_EQ(f.grid.text(1, column), QString()) << column;
    EXPECT_EQ(f.grid.text(1, 3), QString::fromUtf8("－"));
    // What was cut goes back in place, the fixed column passed over.
    f.grid.clearSelection();
    f.grid.setCurrentCell(3, 2);
    QTest::keyClick(&f.grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.grid.text(3, 2), QStringLiteral("47"));
    EXPECT_EQ(f.grid.text(3, 4), QStringLiteral("018822"));
    EXPECT_EQ(f.grid.text(3, 5), QString::fromUtf8("沖縄建設"));

    f.grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    f.grid.setCurrentCell(3, 5);
    QTest::keyClick(&f.grid, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f.grid.text(3, 5), QString::fromUtf8("沖縄建設"));

    QTableWidget table(2, 3);
    for (int row = 0; row < 2; ++row) {
        auto *title = new QTableWidgetItem(QString::fromUtf8("知事"));
        title->setFlags(title->flags() & ~Qt::ItemIsEditable);
        table.setItem(row, 0, title);
        table.setItem(row, 1, new QTableWidgetItem(QStringLiteral("n%1").arg(row)));
        table.setItem(row, 2, new QTableWidgetItem(QStringLiteral("hidden")));
    }
    table.setColumnHidden(2, true);
    widgets::copyCellsOnCtrlC(&table);
    table.show();
    QApplication::setActiveWindow(&table);
    table.setCurrentCell(0, 0);
    table.setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true);
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("知事\tn0\r\n知事\tn1\r\n"));
    QTest::keyClick(&table, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(table.item(0, 0)->text(), QString::fromUtf8("知事"));
    EXPECT_EQ(table.item(0, 1)->text(), QString());
    EXPECT_EQ(table.item(1, 1)->text(), QString());
    // Pasted back into a one-column selection, the display-only column is passed over.
    table.clearSelection();
    table.setCurrentCell(0, 1);
    EXPECT_TRUE(widgets::pasteIntoCells(&table));
    EXPECT_EQ(table.item(0, 1)->text(), QStringLiteral("n0"));
    EXPECT_EQ(table.item(1, 1)->text(), QStringLiteral("n1"));
}

// Enter that ends an entry goes on as Enter on the cell does (the grid's Enter direction, past
// cells that take no input), so that the next value never goes into the cell just filled; a
// number out of range is refused and its cell stays. Tab and Shift+Tab in an editor pass over
// locked, static and hidden cells.
TEST(SpreadGrid, EnterAndTabAfterAnEntryGoOnToTheNextCellThatTakesInput)
{
    GridFixture f;
    f.grid.setColumnType(4, kindOnly(CellKind::Static));
    f.grid.setEnterAfterEntry(true);
    f.grid.show();
    QApplication::setActiveWindow(&f.grid);
    f.grid.setFocus();
    const auto type = [](const QString &text, Qt::Key end, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), end, modifiers);
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    };
    const auto at = [&f] { return std::pair{f.grid.currentRow(), f.grid.currentColumn()}; };
    f.grid.setCurrentCell(1, 1);
    type(QStringLiteral("ab"), Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(1, 2));
    type(QStringLiteral("5000"), Qt::Key_Return);  // out of range: refused, stays
    EXPECT_EQ(f.grid.text(1, 2), QString());
    EXPECT_EQ(at(), std::pair(1, 2));
    if (f.grid.isEditing())
        f.grid.commitEdit();
    type(QStringLiteral("7"), Qt::Key_Return);  // on to the check box
    EXPECT_EQ(f.grid.text(1, 2), QStringLiteral("7"));
    EXPECT_EQ(at(), std::pair(1, 3));

    f.grid.setColumnHidden(3, true);
    f.grid.setCurrentCell(1, 2);
    type(QStringLiteral("8"), Qt::Key_Tab);  // past hidden, static and locked to the next row
    EXPECT_EQ(at(), std::pair(2, 1));
    type(QStringLiteral("cd"), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(at(), std::pair(1, 2));
    if (f.grid.isEditing())
        f.grid.commitEdit();
    EXPECT_EQ(f.grid.text(1, 2), QStringLiteral("8"));
    EXPECT_EQ(f.grid.text(2, 1), QStringLiteral("cd"));
}

// A number out of its cell's range, or a text that the box's own handler refuses as the box is
// left, left open as the clerk clicks a button (which takes the focus), a toolbar tool or types
// a command key (which take none): the refusal is said at once and the click or key does
// nothing. The next click acts past the cell, whose entry was given up, and past the box once
// its text is put right; a value the cell takes goes in and the click acts at once. No window
// code asks for it: the grid knows its ranges, and the box's handler says its refusal.
TEST(SpreadGrid, AClickOrKeyThatEndsARefusedEntryGoesNoFurther)
{
    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices << message; });
    // Before the window, which tells its box's handler of the focus it loses as it goes.
    QString stored;  // what the box's window took
    int acted = 0;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new QToolBar(&window);
    QAction *tool = bar->addAction(QStringLiteral("tool"));
    auto *grid = new SpreadGrid(&window);
    grid->setRowCount(2);
    grid->setColumnCount(1);
    CellType score;
    score.kind = CellKind::Number;
    score.maximum = 2000;
    grid->setColumnType(0, score);
    auto *box = new QLineEdit(&window);
    QObject::connect(box, &QLineEdit::editingFinished, box, [box, &stored] {
        if (box->text() == QStringLiteral("13")) {
            widgets::reportEntryRefused(box, QStringLiteral("13 refused"));
            widgets::entryRefusedAsItEnded(box);
            return;
        }
        stored = box->text();
    });
    auto *button = new QPushButton(QStringLiteral("button"), &window);
    auto *key = new QAction(&window);
    key->setShortcut(QKeySequence(Qt::ALT | Qt::Key_K));
    window.addAction(key);
    for (QWidget *part : std::initializer_list<QWidget *>{bar, grid, box, button})
        layout->addWidget(part);
    for (QAction *action : {tool, key})
        QObject::connect(action, &QAction::triggered, &window, [&acted] { ++acted; });
    QObject::connect(button, &QPushButton::clicked, &window, [&acted] { ++acted; });
    window.resize(300, 300);
    window.show();
    QApplication::setActiveWindow(&window);

    const struct
    {
        const char *name;
        std::function<void()> act;
    } commands[] = {
        {"button", [button] { QTest::mouseClick(button, Qt::LeftButton); }},
        {"tool", [bar, tool] { QTest::mouseClick(bar->widgetForAction(tool), Qt::LeftButton); }},
        {"command key", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier); }},
    };
    const auto leaveInCell = [grid](const QString &text) {
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        grid->editItem(grid->item(0, 0));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor && grid->isAncestorOf(editor));
        editor->setText(text);
    };
    const auto leaveInBox = [box](const QString &text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    for (const auto &command : commands) {
        SCOPED_TRACE(command.name);
        grid->setText(0, 0, QStringLiteral("100"));
        leaveInCell(QStringLiteral("2500"));
        notices.clear();
        acted = 0;
        command.act();
        settle();
        EXPECT_EQ(acted, 0) << "acted past the refused number";
        EXPECT_EQ(notices, QStringList{u("「2500」は入力できません。この欄に入るのは0から2000までの数です。")});
        EXPECT_EQ(grid->text(0, 0), QStringLiteral("100"));
        EXPECT_FALSE(grid->isEditing());
        command.act();
        settle();
        EXPECT_EQ(acted, 1) << "the next one did not act";
        leaveInCell(QStringLiteral("1999"));
        command.act();
        settle();
        EXPECT_EQ(acted, 2) << "a number the cell takes held the command back";
        // A command that takes no focus leaves it open (a paste would go into it).
        if (grid->isEditing())
            grid->commitEdit();
        EXPECT_EQ(grid->text(0, 0), QStringLiteral("1999"));

        stored.clear();
        leaveInBox(QStringLiteral("13"));
        notices.clear();
        command.act();
        settle();
        EXPECT_EQ(acted, 2) << "acted past the refused box";
        EXPECT_EQ(notices, QStringList{QStringLiteral("13 refused")});
        EXPECT_TRUE(stored.isEmpty());
        leaveInBox(QStringLiteral("12"));
        command.act();
        settle();
        EXPECT_EQ(acted, 3) << "a text the box takes held the command back";
        EXPECT_EQ(stored, QStringLiteral("12"));
    }
    widgets::setEntryNoticeReceiver({});
}
