/*
 * Edits the business offices held in the application state through two grid pages: one row per
 * office in the list, two rows per office for the licensed trades. An edit travels from the grid's
 * cellEdited signal to listChanged or tradeChanged, which write it into the record through store()
 * and so raise the data-changed flag. The other direction is ShowOffices, which fills both grids
 * from the records while a Filling guard keeps the edit handlers quiet. Commands that change the
 * number of offices alter the records first, then call syncRowCounts to resize and format the
 * grids, then ShowOffices. Signals carry 0-based cells, while the handlers and the office helpers
 * count from 1, hence the frequent +1 and -1.
 */
#include "frmEigyo.h"

#include "gridcommands.h"
#include "modalrun.h"
#include "officerules.h"

#include <apptitle.h>
#include <applicationstate.h>
#include <fieldhelpers.h>
#include <frmAreaCode.h>
#include <frmSelectAddress.h>
#include <mdlCityCode.h>
#include <mdlRegControl.h>
#include <msgbox.h>
#include <resstrings.h>
#include <spreadgrid.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QChildEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using widgets::CellKind;
using widgets::CellType;
using widgets::SpreadGrid;

// Nine columns with fixed captions and three whose headings come from OtherNames.
constexpr int kListColumns = 12;
// Three leading columns (running number, office number, office name) and 28 trades.
constexpr int kTradeColumns = 31;
constexpr int kTradeHeaderRows = 3;

// A reference into the shared state, so what is changed through it is changed for the whole
// application at once.
OfficeList &officeList()
{
    return appState().gtOfficeList;
}

QList<Office> &offices()
{
    return appState().gtOffices;
}

CellType cellOf(CellKind kind, Qt::Alignment alignment = Qt::AlignCenter)
{
    CellType type;
    type.kind = kind;
    type.alignment = alignment;
    return type;
}

// Writing an equal value leaves gbDataChanged alone, so entering a cell and leaving it unaltered
// does not mark the data as changed.
void store(QString &field, const QString &value)
{
    if (field == value)
        return;
    field = value;
    appState().gbDataChanged = true;
}

// The licensed-trade grid's rows of office k (0-based grid rows).
int markRow(int office)
{
    // Office 0 has grid rows 3 and 4, office 1 rows 5 and 6. The row returned holds the licence
    // marks; the area codes are in the row after it.
    return 2 * office + kTradeHeaderRows;
}

} // namespace

frmEigyo::frmEigyo(QWidget *parent)
    : DocumentWindow(6, QStringLiteral("EIGYOU"), LoadResString(16), parent)
{
    setObjectName(QStringLiteral("frmEigyo"));
    QAction *list = addToolButton(QStringLiteral("eigyo"), QStringLiteral("営業所"),
                                  QStringLiteral("営業所入力画面を表示します"));
    QAction *trades = addToolButton(QStringLiteral("kyoka"), QStringLiteral("許可"),
                                    QStringLiteral("許可業種入力画面を表示します"));
    connect(list, &QAction::triggered, this, [this] { ShowPage(0); });
    connect(trades, &QAction::triggered, this, [this] { ShowPage(1); });

    // At least one office must exist before the grids are built: InitGrids sizes them by the
    // number of records, and commandRange clamps to count - 1, which needs a count of 1 or more.
    if (offices().isEmpty())
        office::addOffices(officeList(), offices(), 1);
    officeList().Count = qint16(offices().size());
    // The grids must exist before ShowOffices and Change_OtherName write into them and before
    // ShowPage gives one the focus.
    InitGrids();
    ShowOffices();
    Change_OtherName();
    ShowPage(0);
    // The hook may be unset, so it is tested before the call. The scaling comes last, when the
    // grids have their column widths and row heights.
    if (documentShell().largeFonts && documentShell().largeFonts())
        ChangeSize(1.3);
}

frmEigyo::~frmEigyo() = default;

// Builds both pages, a title strip above a grid, then sets up the columns and signals of each
// grid. Row-dependent formatting is left to syncRowCounts at the end, because it has to be
// repeated whenever the number of offices changes.
void frmEigyo::InitGrids()
{
    for (int page = 0; page < 2; ++page) {
        auto *container = new QWidget;
        auto *layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *strip = new QWidget(container);
        auto *stripLayout = new QHBoxLayout(strip);
        auto *title = new QLabel(QStringLiteral("営業所一覧表"), strip);
        title->setObjectName(QStringLiteral("lblTitle"));
        QFont titleFont = title->font();
        titleFont.setBold(true);
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
        title->setFont(titleFont);
        title->setFrameShape(QFrame::Box);
        stripLayout->addStretch();
        stripLayout->addWidget(title);
        // The strip of the trades page alone carries the hint on double-clicking an area code
        // cell.
        if (page == 1) {
            lblMessage = new QLabel(QStringLiteral("営業区域コード入力欄をダブルクリックするとコード選択ダイアログが表示されます。"), strip);
            lblMessage->setObjectName(QStringLiteral("lblMessage"));
            lblMessage->setFrameShape(QFrame::Box);
            stripLayout->addSpacing(27);
            stripLayout->addWidget(lblMessage);
        }
        stripLayout->addStretch();
        layout->addWidget(scrollingStrip(strip));
        auto *grid = ssItiran[page] = new SpreadGrid(container);
        grid->setObjectName(QStringLiteral("ssItiran%1").arg(page));
        layout->addWidget(grid, 1);
        watchGrid(grid, true);
        addGridPage(container);
    }

    // Office list.
    SpreadGrid *g = ssItiran[0];
    g->setColumnCount(kListColumns);
    const int widths[kListColumns] = {500, 2000, 900, 900, 900, 5600, 1400, 1400, 1500, 2000, 2000, 2000};
    const auto res = [](int id) { return LoadResString(id); };
    const QString nl = QStringLiteral("\n");
    const QString captions[9] = {res(450), res(451), res(453) + nl + res(454) + nl + res(455), res(456) + nl + res(457),
                                 res(456) + nl + res(458), res(459), res(461), res(462), res(463)};
    // column counts from 1, as the office helpers expect; the grid calls take column - 1.
    for (int column = 1; column <= kListColumns; ++column) {
        g->setColumnWidthTwips(column - 1, widths[column - 1]);
        CellType type = cellOf(CellKind::Text, Qt::AlignLeft | Qt::AlignVCenter);
        type.byteLimit = office::columnBytes(column);
        // Columns 1, 3, 4 and 5 accept digits only. Of these, column 3, the municipality code, is
        // aligned right and the others are centred.
        if (column == 1 || (column >= 3 && column <= 5)) {
            type.digitsOnly = true;
            type.alignment = column == 3 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter;
        }
        g->setColumnType(column - 1, type);
        // Columns 10 to 12 have no caption here; Change_OtherName sets their headings.
        if (column <= 9)
            g->setHorizontalHeaderItem(column - 1, new QTableWidgetItem(captions[column - 1]));
    }
    g->horizontalHeader()->setMinimumHeight(40);
    g->verticalHeader()->setDefaultSectionSize(24);
    connect(g, &SpreadGrid::cellEdited, this, [this](int row, int column) { listChanged(row + 1, column + 1); });
    // The cancel pointer is not passed on: the list never refuses a move, it only prepares for the
    // cell being entered.
    connect(g, &SpreadGrid::leaveCell, this,
            [this](int, int, int newRow, int newColumn, bool *) { listLeaveCell(newRow + 1, newColumn + 1); });
    connect(g, &SpreadGrid::cellDoubleClicked, this, [this](int row, int column) { PickCityCode(row + 1, column + 1); });
    // Telephone and fax take digits, "-" and brackets only, as they are typed.
    g->viewport()->installEventFilter(this);
    connect(g, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { showHelp(office::hint(0, row + 1, column + 1)); });
    // A child of the viewport, so that listLeaveCell can place it with the coordinates visualRect
    // returns.
    cmdSelectButton = new QPushButton(QStringLiteral("コード選択..."), g->viewport());
    cmdSelectButton->setObjectName(QStringLiteral("cmdSelectButton"));
    // The cell keeps the keys: a button that took them and hid again would hand them back to
    // the grid as Tab does, moving the cursor on to the next cell before the picker is asked
    // for the code cell's.
    cmdSelectButton->setFocusPolicy(Qt::NoFocus);
    cmdSelectButton->hide();
    // On the press, as the double-click on the cell: an entry open in the cell ends first, as
    // leaving the cell ends it.
    connect(cmdSelectButton, &QPushButton::pressed, this, [this] {
        // The position is taken before the focus is moved, so the pick goes to the cell that was
        // current when the button was pressed.
        const int row = ssItiran[0]->currentRow();
        const int column = ssItiran[0]->currentColumn();
        ssItiran[0]->setFocus();
        PickCityCode(row + 1, column + 1);
        cmdSelectButton->hide();
    });

    // Licensed trades.
    SpreadGrid *t = ssItiran[1];
    t->setColumnCount(kTradeColumns);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setColumnWidthTwips(0, 300);
    t->setColumnWidthTwips(1, 500);
    t->setColumnWidthTwips(2, 2600);
    for (int column = 3; column < kTradeColumns; ++column)
        t->setColumnWidthTwips(column, 350);
    // The mark can be picked from the list, blank or circle, or typed, since the combo is
    // editable.
    CellType mark = cellOf(CellKind::Combo);
    mark.items = {QStringLiteral(" "), QStringLiteral("○")};
    mark.byteLimit = 2;
    mark.editableCombo = true;
    CellType area = cellOf(CellKind::Text);
    area.byteLimit = 2;
    // The column type covers the area-code rows. Mark rows alternate with them in the same
    // columns, so FormatTradeRows overrides those cell by cell.
    for (int column = 3; column < kTradeColumns; ++column)
        t->setColumnType(column, area);
    // Kept as a member for FormatTradeRows, which needs it again whenever rows are added. It must
    // be set before syncRowCounts runs below.
    m_markType = mark;
    // No menu on the header rows nor on the captions of row 3.
    disconnect(t, &SpreadGrid::cellRightClicked, this, nullptr);
    // The disconnect before this drops every connection from the signal to this window, so it has
    // to come first or it would remove this handler too.
    connect(t, &SpreadGrid::cellRightClicked, this, [this, t](int row, int column, const QPoint &pos) {
        if (t->isEditing() || row < 2 || (row == 2 && column < 3))
            return;
        // A right-click inside the selection keeps it for the menu's command. Outside, the cursor
        // moves to the clicked cell first, and if that move fails no menu appears.
        if (!t->selectedBlock().contains(row, column) && !t->moveToCell(row, column))
            return;
        preparePopup();
        if (documentShell().showGridPopup)
            documentShell().showGridPopup(pos);
    });
    connect(t, &SpreadGrid::cellEdited, this, [this](int row, int column) { tradeChanged(row + 1, column + 1); });
    connect(t, &SpreadGrid::leaveCell, this, [this](int, int, int newRow, int newColumn, bool *cancel) {
        tradeLeaveCell(newRow + 1, newColumn + 1, cancel);
    });
    connect(t, &SpreadGrid::cellDoubleClicked, this, [this](int row, int column) { PickAreaCode(row + 1, column + 1); });
    connect(t, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { showHelp(office::hint(1, row + 1, column + 1)); });
    connect(t, &SpreadGrid::cellClicked, this, [this, t](int row, int column) {
        // The header rows take no row command.
        enableRowCommands(row >= kTradeHeaderRows);
        if (column == 0 && row >= kTradeHeaderRows) {
            // Brings either row of an office back to its mark row: a click on grid row 6 gives 6 -
            // 3 % 2 = 5, so rows 5 and 6 are selected together.
            const int first = row - (row - kTradeHeaderRows) % 2;
            t->clearSelection();
            t->setRangeSelected(QTableWidgetSelectionRange(first, 0, first + 1, kTradeColumns - 1), true);
        }
    });
    syncRowCounts();
    t->setFrozen(kTradeHeaderRows, 3);
}

// Gives cell types, heights, headings and running numbers to the whole trades grid. It can be
// called repeatedly, and must be after the row count changes, because mark cells are typed one by
// one and new rows would otherwise keep the area-code type of their column.
void frmEigyo::FormatTradeRows()
{
    SpreadGrid *t = ssItiran[1];
    const CellType header = cellOf(CellKind::Static);
    for (int row = 0; row < t->rowCount(); ++row) {
        for (int column = 0; column < 3; ++column)
            t->setCellType(row, column, header);
        if (row < kTradeHeaderRows) {
            for (int column = 3; column < kTradeColumns; ++column)
                t->setCellType(row, column, header);
        } else if ((row - kTradeHeaderRows) % 2 == 0) {
            for (int column = 3; column < kTradeColumns; ++column)
                t->setCellType(row, column, m_markType);
            // Grid row 3 shows 1, row 5 shows 2. The number follows the position and is not stored
            // in the record.
            t->setText(row, 0, QString::number((row - kTradeHeaderRows) / 2 + 1));
        }
        // The row of trade initials is taller because each caption starts with a line break and so
        // needs two lines.
        const int height = row == 2 ? 750 : 300;
        t->setRowHeightTwips(row, height);
    }
    // Header rows: the seven characters of 建設業許可業種 and the four of 営業区域 spread over
    // the trade columns, the trade initials in row 3.
    const QString licensed = LoadResString(465);
    const QString area = LoadResString(466);
    // Seven characters two columns apart take columns 11 to 23; the four of the second heading,
    // four apart, take 11, 15, 19 and 23, so both span the same width.
    for (int i = 0; i < licensed.size(); ++i)
        t->setText(0, 11 + 2 * i, licensed.mid(i, 1));
    for (int i = 0; i < area.size(); ++i)
        t->setText(1, 11 + 4 * i, area.mid(i, 1));
    t->setText(2, 1, QStringLiteral("番号"));
    t->setText(2, 2, QStringLiteral("営業所名称"));
    for (int trade = 0; trade < 28; ++trade)
        t->setText(2, trade + 3, QStringLiteral("\n") + office::tradeInitial(trade));
    // しゅんせつ shows two characters in a one-character column.
    if (QTableWidgetItem *item = t->item(2, 13 + 3)) {
        QFont small = t->font();
        small.setPointSizeF(small.pointSizeF() * 0.7);
        item->setFont(small);
    }
    for (int row = 0; row < t->rowCount(); ++row) {
        for (int column = 0; column < kTradeColumns; ++column) {
            // Header rows and the three leading columns get the button colour to show that they
            // are not entry cells. A cell without an item is skipped.
            if (row < kTradeHeaderRows || column < 3) {
                if (QTableWidgetItem *item = t->item(row, column))
                    item->setBackground(palette().button());
            }
        }
    }
}

// Fits both grids to the number of records: three offices give 3 list rows and 2 * 3 + 3 = 9 trade
// rows. It writes no office data, so ShowOffices has to follow when records were added or removed.
void frmEigyo::syncRowCounts()
{
    const int count = int(offices().size());
    ssItiran[0]->setRowCount(count);
    ssItiran[1]->setRowCount(count * 2 + kTradeHeaderRows);
    for (int row = 0; row < count; ++row)
        ssItiran[0]->setRowHeightTwips(row, 360);
    FormatTradeRows();
}

void frmEigyo::ShowOffices()
{
    // While this object lives isFilling() is true, so listChanged and tradeChanged return at once
    // and the texts set here are not stored back as edits.
    Filling filling(this);
    const QList<Office> &list = offices();
    for (int k = 0; k < list.size(); ++k) {
        // officeField hands out a writable pointer into the office it is given; with a copy, the
        // list itself stays untouched while it is shown.
        Office o = list.at(k);
        for (int column = 1; column <= kListColumns; ++column)
            ssItiran[0]->setText(k, column - 1, *office::officeField(o, column));
        ssItiran[1]->setText(markRow(k), 1, o.No);
        ssItiran[1]->setText(markRow(k), 2, o.Name);
        for (int trade = 0; trade < 28; ++trade) {
            ssItiran[1]->setText(markRow(k), trade + 3, o.Trades(trade, 0));
            ssItiran[1]->setText(markRow(k) + 1, trade + 3, o.Trades(trade, 1));
        }
    }
}

// Takes the headings of list columns 10 to 12 from the three names in the office list. The
// headings do not follow by themselves: this must be called again after those names change.
void frmEigyo::Change_OtherName()
{
    for (int i = 0; i < 3; ++i)
        ssItiran[0]->setHorizontalHeaderItem(9 + i, new QTableWidgetItem(officeList().OtherNames[i]));
}

void frmEigyo::ShowPage(int page)
{
    showPage(page);
    // The tool button of the page on display is disabled, the other one enabled.
    toolButton(QStringLiteral("eigyo"))->setEnabled(page != 0);
    toolButton(QStringLiteral("kyoka"))->setEnabled(page != 1);
    // The button belongs to a cell of the list and is hidden on any page change; entering column 3
    // shows it again.
    cmdSelectButton->hide();
    ssItiran[page]->setFocus();
}

void frmEigyo::activated(bool)
{
    ShowPage(0);
}

// Stores an edited list cell, with row and column counted from 1. It is also called directly after
// a picker has set a cell, so that the picked value reaches the record. During filling, or for a
// row without a record, nothing is stored.
void frmEigyo::listChanged(int row, int column)
{
    if (isFilling() || row < 1 || row > offices().size())
        return;
    const QString text = ssItiran[0]->text(row - 1, column - 1);
    // cellValue may return a different text from the one typed; the cell is then rewritten so that
    // grid and record show the same.
    const QString value = office::cellValue(column, text);
    if (value != text)
        ssItiran[0]->setText(row - 1, column - 1, value);
    QString *field = office::officeField(offices()[row - 1], column);
    if (!field)
        return;
    store(*field, value);
    // Number and name also stand in the trades grid. For list row 2, column 2, the name goes to
    // grid row markRow(1) = 5, grid column 2.
    if (column == 1 || column == 2)
        ssItiran[1]->setText(markRow(row - 1), column, value);
}

// Stores an edited trade cell, with row and column counted from 1. Header rows and the three
// leading columns are ignored.
void frmEigyo::tradeChanged(int row, int column)
{
    if (isFilling() || column < 4 || row <= kTradeHeaderRows)
        return;
    // Row 4 is the first office's mark row. Row 7, column 6 gives office (7 - 4) / 2 = 1, slot 3 %
    // 2 = 1 (area code) and trade 6 - 4 = 2.
    const int office = (row - 4) / 2;
    if (office >= offices().size())
        return;
    const int slot = (row - 4) % 2;
    store(offices()[office].Trades(column - 4, slot), ssItiran[1]->text(row - 1, column - 1));
}

// Prepares the cell being entered, not the one being left: input mode, picker button and help
// text.
void frmEigyo::listLeaveCell(int newRow, int newColumn)
{
    SpreadGrid *g = ssItiran[0];
    switch (newColumn) {
    // Number, code and telephone columns take one input mode, the text columns 2, 6 and 9 the
    // other. Columns 10 to 12 leave the mode as it was.
    case 1: case 3: case 4: case 5: case 7: case 8:
        widgets::SetImeMode(g, 3);
        break;
    case 2: case 6: case 9:
        widgets::SetImeMode(g, 4);
        break;
    default:
        break;
    }
    if (newColumn == 3 && newRow >= 1) {
        // The button sits 3 pixels to the right of the code cell, level with its top, and is
        // raised above anything else in the viewport.
        const QRect cell = g->visualRect(g->model()->index(newRow - 1, newColumn - 1));
        cmdSelectButton->adjustSize();
        cmdSelectButton->move(cell.right() + 3, cell.top());
        cmdSelectButton->show();
        cmdSelectButton->raise();
    } else {
        cmdSelectButton->hide();
    }
    showHelp(office::hint(0, newRow, newColumn));
}

// Refuses a move into the three leading columns or the first two header rows by setting cancel.
// Row 3, with the trade initials, is let through.
void frmEigyo::tradeLeaveCell(int newRow, int newColumn, bool *cancel)
{
    if (newColumn <= 3 || newRow <= 2) {
        *cancel = true;
        return;
    }
    widgets::SetImeMode(ssItiran[1], 3);
    showHelp(office::hint(1, newRow, newColumn));
}

// Lets the user choose a municipality, starting from what the cell already holds, and writes the
// code into the cell and the record. The connected double-click fires for any cell, so other
// columns are turned away first.
void frmEigyo::PickCityCode(int row, int column)
{
    if (column != 3 || row < 1 || row > offices().size())
        return;
    SpreadGrid *g = ssItiran[0];
    const QString text = g->text(row - 1, 2);
    QString code;
    QString name;
    bool ok = false;
    const int value = text.toInt(&ok);
    // Five digits are taken as they stand. Two digits from 01 to 47 are extended, so "13" becomes
    // "13000". Anything else, an empty cell included, starts the picker at the code and name
    // remembered from the last choice.
    if (ok && text.size() == 5) {
        code = text;
    } else if (ok && text.size() == 2 && value >= 1 && value <= 47) {
        code = text + QStringLiteral("000");
    } else {
        code = ReadRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CityCode"));
        name = ReadRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CityName"));
    }
    frmSelectAddress picker(this);
    if (!picker.OpenDatabase(false)) {
        msgbox::MsgBox(QStringLiteral("ファイルが開けませんでした。ファイルが見つからないかまたは壊れています。"),
                       msgbox::vbExclamation, windowTitle(), this);
        return;
    }
    picker.setSelectCode(code);
    picker.setSelectName(name);
    documents::runModal(picker);
    // Leaving the dialog without a choice changes neither the cell nor the remembered code.
    if (!picker.Selected())
        return;
    WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CityCode"), picker.SelectCode());
    WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CityName"), picker.SelectName());
    g->setText(row - 1, 2, picker.SelectCode());
    listChanged(row, 3);
    // The address is filled in only where the cell is empty, so an address already entered is not
    // overwritten.
    if (g->text(row - 1, 5).isEmpty()) {
        QString address, prefecture, rest;
        if (mdlCityCode::ConvertCityCodeToAddress(picker.SelectCode(), address, prefecture, rest)) {
            g->setText(row - 1, 5, address);
            listChanged(row, 6);
        }
    }
}

// Area codes stand in the odd rows from 5 on, counted from 1; the even rows hold the marks and
// open no picker. An empty code from the dialog leaves the cell as it was.
void frmEigyo::PickAreaCode(int row, int column)
{
    if (row <= kTradeHeaderRows || row % 2 == 0 || column < 4)
        return;
    frmAreaCode picker(this);
    documents::runModal(picker);
    if (picker.Code().isEmpty())
        return;
    ssItiran[1]->moveToCell(row - 1, column - 1);
    ssItiran[1]->setText(row - 1, column - 1, picker.Code());
    tradeChanged(row, column);
}

widgets::SpreadGrid *frmEigyo::currentGrid() const
{
    return ssItiran[currentPage()];
}

// Translates the selection of the visible grid into whole offices. The clamps keep the range
// within the records and need at least one office, as std::clamp requires a lower bound no higher
// than the upper.
std::pair<int, int> frmEigyo::commandRange() const
{
    SpreadGrid *g = currentGrid();
    const widgets::GridBlock block = g->selectedBlock();
    const int count = int(offices().size());
    if (currentPage() == 0) {
        // Without a selection the current row counts as one office; a current row of -1 becomes 0.
        if (!block.isValid())
            return {std::max(0, g->currentRow()), 1};
        const int first = std::clamp(block.top, 0, count - 1);
        const int last = std::clamp(block.bottom, first, count - 1);
        return {first, last - first + 1};
    }
    const int top = block.isValid() ? block.top : g->currentRow();
    const int bottom = block.isValid() ? block.bottom : g->currentRow();
    // Two grid rows make one office, and header rows count as the first. A selection of grid rows
    // 4 to 7 gives first (4 - 3) / 2 = 0 and last (7 - 3) / 2 = 2, so three offices, even though
    // two are only partly selected.
    const int first = std::clamp((std::max(top, kTradeHeaderRows) - kTradeHeaderRows) / 2, 0, count - 1);
    const int last = std::clamp((std::max(bottom, kTradeHeaderRows) - kTradeHeaderRows) / 2, first, count - 1);
    return {first, last - first + 1};
}

void frmEigyo::AddRow()
{
    SpreadGrid *g = currentGrid();
    // An open entry is committed first, so that it is stored in its own office before the grids
    // are filled again.
    if (g->isEditing())
        g->commitEdit();
    if (offices().size() >= office::kMaxOffices) {
        msgbox::MsgBox(QStringLiteral("これ以上追加できません"), msgbox::vbExclamation, QString(), this);
        g->setFocus();
        return;
    }
    // The number of offices selected decides how many are requested: with three selected, three.
    const int n = commandRange().second;
    if (office::addOffices(officeList(), offices(), n) > 0)
        appState().gbDataChanged = true;
    syncRowCounts();
    ShowOffices();
    g->setFocus();
}

void frmEigyo::InsertRow()
{
    SpreadGrid *g = currentGrid();
    if (g->isEditing())
        g->commitEdit();
    if (offices().size() >= office::kMaxOffices) {
        msgbox::MsgBox(QStringLiteral("これ以上挿入できません"), msgbox::vbExclamation, QString(), this);
        g->setFocus();
        return;
    }
    // The new offices go in at the first selected one, as many as are selected.
    const auto [first, n] = commandRange();
    if (office::insertOffices(officeList(), offices(), first, n) > 0)
        appState().gbDataChanged = true;
    syncRowCounts();
    // Every row below moved: the grids show the records anew.
    for (SpreadGrid *grid : ssItiran) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                // The list is blanked completely. In the trades grid the headings and the running
                // numbers in column 0 stay, as they do not depend on the records.
                if (grid == ssItiran[0] || (row >= kTradeHeaderRows && column >= 1))
                    grid->setText(row, column, QString());
            }
        }
    }
    FormatTradeRows();
    ShowOffices();
    g->setFocus();
}

void frmEigyo::DeleteRow()
{
    SpreadGrid *g = currentGrid();
    if (g->isEditing())
        g->commitEdit();
    // The last office cannot be deleted: the form keeps at least one, on which commandRange
    // relies.
    if (offices().size() <= 1) {
        msgbox::MsgBox(QStringLiteral("これ以上削除できません"), msgbox::vbExclamation, QString(), this);
        g->setFocus();
        return;
    }
    const auto [first, n] = commandRange();
    // The question counts offices from 1: first = 2 and n = 3 asks about 3 to 5. Any answer but OK
    // leaves the records untouched.
    if (msgbox::MsgBox(office::deleteQuestion(first + 1, first + n), msgbox::vbExclamation + msgbox::vbOKCancel,
                       QString(), this)
        != msgbox::vbOK) {
        g->setFocus();
        return;
    }
    office::deleteOffices(officeList(), offices(), first, n);
    appState().gbDataChanged = true;
    // Both selections are dropped before the grids shrink, since they may cover rows that are
    // about to go.
    ssItiran[0]->clearSelection();
    ssItiran[1]->clearSelection();
    syncRowCounts();
    ShowOffices();
    g->setFocus();
}

long frmEigyo::fncCut()
{
    return documents::gridCut(documents::focusedGrid({ssItiran[0], ssItiran[1]}));
}

long frmEigyo::fncCopy()
{
    return documents::gridCopy(documents::focusedGrid({ssItiran[0], ssItiran[1]}));
}

long frmEigyo::fncPaste()
{
    return documents::gridPaste(documents::focusedGrid({ssItiran[0], ssItiran[1]}));
}

long frmEigyo::fncDelete()
{
    return documents::gridDelete(documents::focusedGrid({ssItiran[0], ssItiran[1]}));
}

// Selects all cells of the office list, whichever page is on display.
void frmEigyo::SelectAll()
{
    SpreadGrid *g = ssItiran[0];
    g->clearSelection();
    g->setRangeSelected(QTableWidgetSelectionRange(0, 0, g->rowCount() - 1, kListColumns - 1), true);
}

void frmEigyo::commitPendingEdit()
{
    // Both grids are checked, so an entry is stored whichever page it is open on.
    for (SpreadGrid *grid : ssItiran) {
        if (grid->isEditing())
            grid->commitEdit();
    }
}

void frmEigyo::preparePopup()
{
    // The qualification and trade-code pickers belong to the roster; offices have neither.
    if (!documentShell().showCommand)
        return;
    for (const char *id : {"IDM_MNUPOPSELSIKAKU", "IDM_MNUPOPSELCODE"})
        documentShell().showCommand(QString::fromLatin1(id), false);
}

// Switches the row commands together. The trades grid turns them off when a header row is clicked
// and on again at a click on an office row.
void frmEigyo::enableRowCommands(bool enabled)
{
    if (!documentShell().enableCommand)
        return;
    for (const char *id : {"IDM_MNUINSROW", "IDM_MNUPOPROW", "IDM_MNUINSADDROW", "IDM_MNUEDITDELROW"})
        documentShell().enableCommand(QString::fromLatin1(id), enabled);
}

void frmEigyo::gridFocused(widgets::SpreadGrid *grid)
{
    DocumentWindow::gridFocused(grid);
    // A grid offers the row commands; select-all belongs to the office list.
    if (!documentShell().enableCommand)
        return;
    enableRowCommands(true);
    documentShell().enableCommand(QStringLiteral("IDM_MNUINSERT"), true);
    documentShell().enableCommand(QStringLiteral("IDM_MNUEDITALL"), grid == ssItiran[0]);
}

bool frmEigyo::eventFilter(QObject *watched, QEvent *event)
{
    // ChildPolished: at ChildAdded the editor is not built far enough to be a line edit.
    if (watched == ssItiran[0]->viewport() && event->type() == QEvent::ChildPolished) {
        // Other children of the viewport, such as the picker button, fail the cast and are left
        // alone. The editor opens in the current cell, so the current column tells whether it is a
        // telephone or fax entry.
        auto *editor = qobject_cast<QLineEdit *>(static_cast<QChildEvent *>(event)->child());
        const int column = ssItiran[0]->currentColumn() + 1;
        if (editor && (column == 7 || column == 8)) {
            widgets::allowOnly(editor, QStringLiteral("[0-9()\\-]*"), QStringLiteral("数字と「(」「)」「-」"));
        }
    }
    return DocumentWindow::eventFilter(watched, event);
}

// Delete goes to fncDelete before the field is looked at; other keys go to the handler of the grid
// they came from. True means the key has been dealt with, false leaves it to its usual handling.
bool frmEigyo::fieldKey(QWidget *field, int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Delete) {
        fncDelete();
        return true;
    }
    if (field == ssItiran[0])
        return listKey(key);
    if (field == ssItiran[1])
        return tradeKey(key);
    return false;
}

// Carries the cursor across row ends. Since row counts from 1, it also serves as the 0-based index
// of the next row, and row - 2 as that of the previous one.
bool frmEigyo::listKey(int key)
{
    SpreadGrid *g = ssItiran[0];
    const int row = g->currentRow() + 1;
    const int column = g->currentColumn() + 1;
    const int last = g->rowCount();
    if (column == kListColumns && (key == Qt::Key_Right || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Past the last cell of the list, entry goes on at the first office's mark for the first
        // trade, grid cell (3, 3) of the other page.
        if (row == last) {
            ShowPage(1);
            ssItiran[1]->moveToCell(markRow(0), 3);
            return true;
        }
        // Only Right is moved on by hand here; Enter in the last column of an earlier row falls
        // through and returns false.
        if (key == Qt::Key_Right) {
            g->moveToCell(row, 0);
            return true;
        }
    }
    if (key == Qt::Key_Left && column == 1 && row > 1) {
        g->moveToCell(row - 2, kListColumns - 1);
        return true;
    }
    return false;
}

bool frmEigyo::tradeKey(int key)
{
    SpreadGrid *t = ssItiran[1];
    const int row = t->currentRow() + 1;
    const int column = t->currentColumn() + 1;
    const int lastRow = t->rowCount();
    const bool forward = key == Qt::Key_Tab || key == Qt::Key_Right;
    // With two offices the grid has 7 rows, so Right or Enter in the last column of row 6 or 7
    // opens the next document. Tab is not in this test: from row 6 it still goes on to row 7
    // below.
    if (column == kTradeColumns && (key == Qt::Key_Right || key == Qt::Key_Return || key == Qt::Key_Enter)
        && row >= lastRow - 1) {
        showNextDocument();
        return true;
    }
    if (column == kTradeColumns && forward && row < lastRow) {
        t->moveToCell(row, 3);
        return true;
    }
    // Left from the first trade goes to the last trade of the row above, or from the first
    // office's mark row back to the office list. The key is consumed in the header rows too, where
    // nothing moves.
    if (key == Qt::Key_Left && (column == 1 || column == 4)) {
        if (row == 4)
            ShowPage(0);
        else if (row > 4)
            t->moveToCell(row - 2, kTradeColumns - 1);
        return true;
    }
    // Up is swallowed in the first mark row, so the cursor does not climb into the headings.
    if (key == Qt::Key_Up && row == 4 && column >= 4)
        return true;
    // Enter starts the entry of the active cell, as any typed key does here; from the number
    // column it goes on to the first trade of the row. The Enter that ended an entry goes on
    // to the next cell instead: the clerk's next mark never goes into the cell just filled.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (column == 1)
            t->moveToCell(row - 1, 3);
        else if (t->isEndingEntry())
            return false;
        else if (t->isEditableCell(row - 1, column - 1))
            static_cast<QAbstractItemView *>(t)->edit(t->currentIndex());
        return true;
    }
    return false;
}
