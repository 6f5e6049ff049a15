/*
 * Edits a sheet of text cells in a grid, while a shared matrix and shared options hold its texts
 * and size. A cell edit goes through StoreData into the matrix; row and column commands change
 * matrix and options first, then the grid. openWindow fills the grid from the working file or
 * starts a new sheet, and closeEvent writes that file from the grid and stays open if this fails.
 * Widths, heights and colours are read back from the grid by sheetFile. Code that sets sizes
 * raises m_applyingSizes, so that the header signals do not report a change by the user.
 */
#include "frmSpread.h"

#include "basSpread.h"
#include "spreadfile.h"

#include <msgbox.h>
#include <entrylimit.h>
#include <spreadgrid.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <new>

namespace {

// 1440 twips to the inch at 96 pixels to the inch: a column 64 pixels wide is stored as 960.
constexpr int kTwipsPerPixel = 15;
constexpr int kCellChars = 200;
const QRgb kWhite = qRgb(255, 255, 255);

// Qt stacks override cursors, so each one set needs exactly one restore; tying it to the scope
// covers the early returns as well.
class WaitPointer final
{
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
};

// Grid redrawing held off while a bulk change rewrites cells.
class NoRedraw final
{
public:
    // These do not nest on one widget: the first to be destroyed switches redrawing on again.
    // InsertRow and its like close their block before ShowData, which holds the grid itself.
    explicit NoRedraw(QWidget *widget) : m_widget(widget) { m_widget->setUpdatesEnabled(false); }
    ~NoRedraw() { m_widget->setUpdatesEnabled(true); }

private:
    // Not owned; the widget must outlive this object.
    QWidget *m_widget;
};

// The column letters that cell references use: A to Z, then AA (27) on.
QString columnLetters(int column)
{
    // The argument counts from 0: 25 gives Z, 26 gives AA (26 / 26 - 1 = 0 and 26 % 26 = 0), 52
    // gives BA. Two letters reach as far as 701, ZZ.
    if (column < 26)
        return QString(QChar(u'A' + column));
    return QString(QChar(u'A' + column / 26 - 1)) + QChar(u'A' + column % 26);
}

} // namespace

QString frmSpread::captionFor(const QString &fileName)
{
    return QStringLiteral("都道府県特殊入力ウィンドウ - ") + fileName;
}

frmSpread::frmSpread(const SpreadHost &host, const QString &workFile, QWidget *parent)
    : QWidget(parent), m_host(host), m_workFile(workFile)
{
    setObjectName(QStringLiteral("frmSpread"));
    setWindowTitle(captionFor(basSpread::gstrSpreadFileName()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    tlb = new QToolBar(this);
    // The window goes with the frame the main window's area gives it: a frame left behind
    // would cover the area, empty, until another window is chosen.
    QAction *close = tlb->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this, [this] {
        // Closing waits until the action's handler has returned, as it may destroy the window
        // together with the tool bar that is still handling the click. With this window as
        // context, the timer does nothing once the window is gone.
        QTimer::singleShot(0, this, [this] {
            QWidget *frame = parentWidget() && parentWidget()->inherits("QMdiSubWindow") ? parentWidget() : this;
            frame->close();
        });
    });
    close->setObjectName(QStringLiteral("close"));
    close->setToolTip(QStringLiteral("閉じる"));
    tlb->addSeparator();
    layout->addWidget(tlb);

    ssGrid = new widgets::SpreadGrid(this);
    ssGrid->setObjectName(QStringLiteral("ssGrid"));
    // A cell may have no item at all, so code that reads the grid has to test item() for null.
    ssGrid->setLazyItems(true);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSize(9);
    ssGrid->setFont(font);
    widgets::CellType text;
    text.charLimit = kCellChars;
    ssGrid->setDefaultType(text);
    ssGrid->setVisible(false);
    // A paste started by the grid takes the same way as the command, so it also respects an open
    // cell editor and reports the change.
    ssGrid->setPasteCommand([this] { fncPaste(); });
    layout->addWidget(ssGrid, 1);

    stsBar = new QStatusBar(this);
    stsBar->setSizeGripEnabled(false);
    layout->addWidget(stsBar);

    connect(ssGrid, &widgets::SpreadGrid::cellEdited, this, [this](int row, int column) {
        // The grid counts from 0 and StoreData from 1: an edit in grid row 2, column 0 is stored
        // as column 1, row 3.
        StoreData(ssGrid->text(row, column), column + 1, row + 1);
        markChanged();
    });
    connect(ssGrid, &widgets::SpreadGrid::cellRightClicked, this,
            [this](int row, int column, const QPoint &pos) { rightClick(row, column, pos); });
    connect(ssGrid, &QTableWidget::cellPressed, this, [this](int row, int column) { rowColumnCommandsFor(row + 1, column + 1); });
    // Header presses pass 0 for the axis they do not name, which is how rowColumnCommandsFor tells
    // a header from a cell.
    connect(ssGrid->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int column) { rowColumnCommandsFor(0, column + 1); });
    connect(ssGrid->verticalHeader(), &QHeaderView::sectionPressed, this, [this](int row) { rowColumnCommandsFor(row + 1, 0); });
    // The signal comes for sizes set by code as well as for a dragged border; the flag tells them
    // apart.
    connect(ssGrid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!m_applyingSizes)
            markChanged();
    });
    connect(ssGrid->verticalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!m_applyingSizes)
            markChanged();
    });
    // Enter in a cell editor stores the text, then moves as the Enter direction says.
    connect(ssGrid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                // The delegate gives this hint when Enter ends the editing. The move is put off
                // until the editor has finished closing, so it starts from the cell just edited.
                if (hint == QAbstractItemDelegate::SubmitModelCache)
                    QTimer::singleShot(0, this, [this] { moveAfterEnter(); });
            });
    ssGrid->installEventFilter(this);
    ssGrid->setVisible(true);
}

frmSpread::~frmSpread() = default;

void frmSpread::setFileCaption(const QString &fileName)
{
    const QString caption = captionFor(fileName);
    if (caption == windowTitle())
        return;
    // The list knows the window by its caption, so the old entry must go while windowTitle() still
    // returns the old text.
    if (m_host.removeWindowListEntry)
        m_host.removeWindowListEntry(windowTitle());
    setWindowTitle(caption);
    if (m_host.addWindowListEntry)
        m_host.addWindowListEntry(caption);
}

bool frmSpread::openWindow()
{
    WaitPointer wait;
    setWindowTitle(captionFor(basSpread::gstrSpreadFileName()));
    if (m_host.addWindowListEntry)
        m_host.addWindowListEntry(windowTitle());
    // No working file means a new sheet. NewGrid returns nothing, so its success is read from
    // m_gridReady; false from this method means that the grid could not be given its size.
    if (QFile::exists(m_workFile)) {
        stsBar->showMessage(QStringLiteral("データを表示しています..."));
        const Result<SpreadSheetFile> sheet = readSpreadFile(m_workFile);
        stsBar->clearMessage();
        // The matrix already holds the texts; a working file that cannot be read gives the
        // grid the matrix instead, so nothing typed is lost.
        if (sheet) {
            applySheet(*sheet);
            return true;
        }
        if (!InitGrid())
            return false;
        ShowData();
        return true;
    }
    NewGrid();
    return m_gridReady;
}

void frmSpread::relabelColumns()
{
    QStringList labels;
    for (int column = 0; column < ssGrid->columnCount(); ++column)
        labels << columnLetters(column);
    ssGrid->setHorizontalHeaderLabels(labels);
}

bool frmSpread::InitGrid()
{
    const SpreadOptions &options = gtSpreadOptions();
    // Stays false until both counts are set, so a failure halfway never leaves the grid marked as
    // ready.
    m_gridReady = false;
    setWindowTitle(captionFor(basSpread::gstrSpreadFileName()));
    try {
        m_applyingSizes = true;
        ssGrid->setColumnCount(options.Cols);
        ssGrid->setRowCount(options.Rows);
        relabelColumns();
        m_applyingSizes = false;
    } catch (const std::bad_alloc &) {
        // The flag has to be lowered on this path too; left up, it would hide later size changes
        // by the user.
        m_applyingSizes = false;
        msgbox::MsgBox(QStringLiteral("メモリが不足しています。[表の書式設定]で行・列数を減らしてみて下さい。"),
                       msgbox::vbExclamation, QString(), this);
        return false;
    }
    m_gridReady = true;
    return true;
}

void frmSpread::NewGrid()
{
    basSpread::InitSpreadData();
    if (!InitGrid())
        return;
    NoRedraw hold(ssGrid);
    ssGrid->clearContents();
    m_applyingSizes = true;
    // clearContents drops the items but keeps widths and heights, so those of an earlier sheet are
    // set back one by one.
    const int width = ssGrid->horizontalHeader()->defaultSectionSize();
    const int height = ssGrid->verticalHeader()->defaultSectionSize();
    for (int column = 0; column < ssGrid->columnCount(); ++column)
        ssGrid->setColumnWidth(column, width);
    for (int row = 0; row < ssGrid->rowCount(); ++row)
        ssGrid->setRowHeight(row, height);
    m_applyingSizes = false;
}

void frmSpread::ShowData()
{
    NoRedraw hold(ssGrid);
    // The matrix takes the column first and the grid the row first; mind the order when copying
    // between them.
    const SpreadCellMatrix &cells = gstrSpreadCells();
    const SpreadOptions &options = gtSpreadOptions();
    // Cells that exist in the grid are rewritten; the rest are empty unless the matrix fills them.
    for (int row = 0; row < std::min(ssGrid->rowCount(), options.Rows); ++row)
        for (int column = 0; column < std::min(ssGrid->columnCount(), options.Cols); ++column)
            if (ssGrid->item(row, column))
                ssGrid->setText(row, column, cells.text(column, row));
    for (int column = 0; column < std::min(cells.columnCount(), ssGrid->columnCount()); ++column) {
        const QMap<qint32, QString> &filled = cells.filledCells(column);
        // The map is sorted by row, so the loop can stop at the first row below the grid's end.
        // This pass fills the cells that had no item for the first pass to rewrite.
        for (auto it = filled.cbegin(); it != filled.cend() && it.key() < ssGrid->rowCount(); ++it)
            ssGrid->setText(it.key(), column, it.value());
    }
}

// Rebuilds the matrix from the grid and returns true when memory ran out, not when it worked.
bool frmSpread::StoreAllData()
{
    try {
        SpreadOptions &options = gtSpreadOptions();
        options.Cols = ssGrid->columnCount();
        options.Rows = ssGrid->rowCount();
        SpreadCellMatrix cells;
        cells.reset(options.Cols, options.Rows);
        for (int row = 0; row < options.Rows; ++row)
            for (int column = 0; column < options.Cols; ++column)
                if (const QTableWidgetItem *item = ssGrid->item(row, column); item && !item->text().isEmpty())
                    cells.setText(column, row, item->text());
        // The new matrix is built aside and moved in only when complete, so a failure leaves the
        // shared texts as they were.
        gstrSpreadCells() = std::move(cells);
    } catch (const std::bad_alloc &) {
        return true;
    }
    return false;
}

// Returns true for failure, like StoreAllData, which is why setText's result is inverted. Column
// and row count from 1: column 3, row 5 goes to setText(2, 4).
bool frmSpread::StoreData(const QString &text, int column, int row)
{
    try {
        return !gstrSpreadCells().setText(column - 1, row - 1, text);
    } catch (const std::bad_alloc &) {
        return true;
    }
}

void frmSpread::FormatGridLen()
{
    widgets::CellType text;
    text.charLimit = kCellChars;
    ssGrid->setDefaultType(text);
}

void frmSpread::markChanged()
{
    Q_EMIT changed();
}

// Reduces the selected block to one axis. With rows 2 to 4 of column 1 selected, rows gives first
// 2 and count 3, columns first 1 and count 1; without a valid selection the default Span comes
// back.
frmSpread::Span frmSpread::selectedSpan(bool rows) const
{
    const widgets::GridBlock block = ssGrid->selectedBlock();
    if (!block.isValid())
        return {};
    return rows ? Span{block.top, block.rowCount()} : Span{block.left, block.columnCount()};
}

void frmSpread::paintNew(bool rows, int first, int count)
{
    // 0 stands for normal fonts: nothing is set then and new rows and columns keep the size the
    // grid gave them. At a scale of 1.5 a new row gets int(337.5) = 337 twips and a new column
    // 1440.
    const double scale = m_host.largeFonts && m_host.largeFonts() && m_host.fontScale ? m_host.fontScale() : 0.0;
    for (int i = first; i < first + count; ++i) {
        if (scale > 0) {
            m_applyingSizes = true;
            if (rows)
                ssGrid->setRowHeightTwips(i, int(225 * scale));
            else
                ssGrid->setColumnWidthTwips(i, int(960 * scale));
            m_applyingSizes = false;
        }
    }
    // New rows and columns come in without items, so they are white already.
}

void frmSpread::InsertRow()
{
    // An open editor must deliver its text while the row numbers still hold; after the insertion
    // it would belong to another row.
    ssGrid->commitEdit();
    SpreadOptions &options = gtSpreadOptions();
    // Only a full sheet is refused here. How many rows go in is for insertRows to say, so the grid
    // follows the returned range, not the selection.
    if (options.Rows >= kSpreadMaxRows) {
        msgbox::MsgBox(QStringLiteral("これ以上挿入できません"), msgbox::vbOKOnly, QString(), this);
        return;
    }
    const Span span = selectedSpan(true);
    WaitPointer wait;
    const basSpread::Range done = basSpread::insertRows(options, gstrSpreadCells(), {span.first, span.count});
    {
        NoRedraw hold(ssGrid);
        // Inserting repeatedly at one index pushes the earlier new rows down: first 2 and count 3
        // make rows 2 to 4 new and move the old row 2 to 5.
        for (int i = 0; i < done.count; ++i)
            ssGrid->insertRow(done.first);
        paintNew(true, done.first, done.count);
    }
    // Writes the shifted matrix over the cells, so that grid and matrix agree again whatever the
    // grid moved by itself.
    ShowData();
    ssGrid->setFocus();
    markChanged();
}

void frmSpread::AddRow()
{
    ssGrid->commitEdit();
    SpreadOptions &options = gtSpreadOptions();
    if (options.Rows >= kSpreadMaxRows) {
        msgbox::MsgBox(QStringLiteral("これ以上追加できません"), msgbox::vbOKOnly, QStringLiteral("これ以上追加できません"), this);
        return;
    }
    WaitPointer wait;
    // As many rows are added as are selected. The call updates options.Rows, from which the grid
    // takes its new count, and since the existing rows stay in place no ShowData is needed.
    const basSpread::Range done = basSpread::addRows(options, gstrSpreadCells(), selectedSpan(true).count);
    ssGrid->setRowCount(options.Rows);
    paintNew(true, done.first, done.count);
    markChanged();
}

void frmSpread::DeleteRow()
{
    ssGrid->commitEdit();
    SpreadOptions &options = gtSpreadOptions();
    const Span span = selectedSpan(true);
    // An empty result means that nothing may be deleted. The question, the matrix and the grid all
    // use this one range, so what is confirmed is what goes.
    const std::optional<basSpread::Range> range = basSpread::deletionRange(options.Rows, {span.first, span.count});
    if (!range) {
        msgbox::MsgBox(QStringLiteral("これ以上削除できません"), msgbox::vbOKOnly, QString(), this);
        return;
    }
    if (msgbox::MsgBox(basSpread::deleteQuestion(true, *range), msgbox::vbOKCancel + msgbox::vbExclamation, QString(),
                       this)
        != msgbox::vbOK) {
        ssGrid->setFocus();
        return;
    }
    WaitPointer wait;
    basSpread::deleteRows(options, gstrSpreadCells(), *range);
    {
        NoRedraw hold(ssGrid);
        // The rows below move up after each removal, so the index stays the same: first 1 and
        // count 2 take out the old rows 1 and 2.
        for (int i = 0; i < range->count; ++i)
            ssGrid->removeRow(range->first);
    }
    ShowData();
    ssGrid->setFocus();
    markChanged();
}

void frmSpread::InsertCol()
{
    ssGrid->commitEdit();
    SpreadOptions &options = gtSpreadOptions();
    if (options.Cols >= kSpreadMaxCols) {
        msgbox::MsgBox(QStringLiteral("これ以上挿入できません"), msgbox::vbOKOnly, QString(), this);
        return;
    }
    const Span span = selectedSpan(false);
    WaitPointer wait;
    const basSpread::Range done = basSpread::insertColumns(options, gstrSpreadCells(), {span.first, span.count});
    {
        NoRedraw hold(ssGrid);
        for (int i = 0; i < done.count; ++i)
            ssGrid->insertColumn(done.first);
        // Header labels move along with their columns, so after an insertion at B the old column
        // would still read B; the letters are given out anew from the left.
        relabelColumns();
        paintNew(false, done.first, done.count);
    }
    ShowData();
    ssGrid->setFocus();
    markChanged();
}

void frmSpread::AddCol()
{
    ssGrid->commitEdit();
    SpreadOptions &options = gtSpreadOptions();
    if (options.Cols >= kSpreadMaxCols) {
        msgbox::MsgBox(QStringLiteral("これ以上追加できません"), msgbox::vbOKOnly, QStringLiteral("これ以上追加できません"), this);
        return;
    }
    WaitPointer wait;
    const basSpread::Range done = basSpread::addColumns(options, gstrSpreadCells(), selectedSpan(false).count);
    ssGrid->setColumnCount(options.Cols);
    // A column without a label of its own would show a number instead of its letters.
    relabelColumns();
    paintNew(false, done.first, done.count);
    markChanged();
}

void frmSpread::DeleteCol()
{
    ssGrid->commitEdit();
    SpreadOptions &options = gtSpreadOptions();
    const Span span = selectedSpan(false);
    const std::optional<basSpread::Range> range = basSpread::deletionRange(options.Cols, {span.first, span.count});
    if (!range) {
        msgbox::MsgBox(QStringLiteral("これ以上削除できません"), msgbox::vbOKOnly, QString(), this);
        return;
    }
    if (msgbox::MsgBox(basSpread::deleteQuestion(false, *range), msgbox::vbOKCancel + msgbox::vbExclamation, QString(),
                       this)
        != msgbox::vbOK) {
        ssGrid->setFocus();
        return;
    }
    WaitPointer wait;
    basSpread::deleteColumns(options, gstrSpreadCells(), *range);
    {
        NoRedraw hold(ssGrid);
        for (int i = 0; i < range->count; ++i)
            ssGrid->removeColumn(range->first);
        // Without this, deleting column B would leave the letters A, C, D.
        relabelColumns();
    }
    ShowData();
    ssGrid->setFocus();
    markChanged();
}

void frmSpread::ChangeColor(QRgb color)
{
    const widgets::GridBlock block = ssGrid->selectedBlock();
    if (!block.isValid())
        return;
    for (int row = block.top; row <= block.bottom; ++row)
        for (int column = block.left; column <= block.right; ++column) {
            QTableWidgetItem *item = ssGrid->item(row, column);
            if (!item) {
                // White means no colour, so a cell without an item already looks right and needs
                // none.
                if (color == kWhite)
                    continue;
                // Only an item can carry a background, so an empty text is set to create one.
                ssGrid->setText(row, column, QString());
                item = ssGrid->item(row, column);
            }
            // White is kept as an empty brush rather than a white one, so sheetFile sees no colour
            // there and writes no run for it.
            if (item)
                item->setBackground(color == kWhite ? QBrush() : QBrush(QColor::fromRgb(color)));
        }
    markChanged();
}

bool frmSpread::gridActive() const
{
    // The window's focus child stays known while another window is active (a menu, the
    // command bar).
    const QWidget *focus = focusWidget();
    return focus && (focus == ssGrid || ssGrid->isAncestorOf(focus));
}

// Tells work inside a cell from work on a block: with a line edit the edit commands act on its
// marked characters, with null on the selected cells.
QLineEdit *frmSpread::cellEditor() const
{
    QWidget *focus = focusWidget();
    if (!focus || focus == ssGrid || !ssGrid->isAncestorOf(focus))
        return nullptr;
    return qobject_cast<QLineEdit *>(focus);
}

// Returns -1 without doing anything when the focus is outside the grid, and 0 otherwise; the other
// edit commands keep the same codes.
int frmSpread::fncCopy()
{
    if (!gridActive())
        return -1;
    if (QLineEdit *line = cellEditor())
        line->copy();
    else
        ssGrid->copyBlock();
    if (m_host.enableEditCommands)
        m_host.enableEditCommands(true);
    return 0;
}

int frmSpread::fncCut()
{
    if (!gridActive())
        return -1;
    if (QLineEdit *line = cellEditor()) {
        line->cut();
    } else {
        NoRedraw hold(ssGrid);
        ssGrid->cutBlock();
    }
    if (m_host.enableEditCommands)
        m_host.enableEditCommands(true);
    markChanged();
    return 0;
}

int frmSpread::fncPaste()
{
    if (!gridActive())
        return -1;
    if (QLineEdit *line = cellEditor())
        widgets::pasteInto(line);
    else
        ssGrid->pasteBlock();
    markChanged();
    return 0;
}

int frmSpread::fncDelete()
{
    if (!gridActive())
        return -1;
    WaitPointer wait;
    // Deleting is a cut whose clipboard text is put back, so what was copied before can still be
    // pasted.
    const QString kept = QApplication::clipboard()->text();
    fncCut();
    QApplication::clipboard()->setText(kept);
    markChanged();
    return 0;
}

void frmSpread::SelectAll()
{
    ssGrid->selectAll();
}

// The factor applies to the present sizes, not to a base size, so calls add up: 1.5 twice gives
// 2.25. To go back, call it with the reciprocal. A row of 15 pixels becomes 23 at 1.5, and 23 /
// 1.5 rounds to 15 again.
void frmSpread::ChangeSize(double factor)
{
    NoRedraw hold(this);
    m_applyingSizes = true;
    for (int column = 0; column < ssGrid->columnCount(); ++column)
        ssGrid->setColumnWidth(column, qRound(ssGrid->columnWidth(column) * factor));
    // Rounded, not cut: scaling back with the reciprocal then gives the sizes the file had.
    for (int row = 0; row < ssGrid->rowCount(); ++row)
        ssGrid->setRowHeight(row, std::max(1, qRound(ssGrid->rowHeight(row) * factor)));
    QFont font = ssGrid->font();
    font.setPointSizeF(font.pointSizeF() * factor);
    ssGrid->setFont(font);
    m_applyingSizes = false;
}

// Takes a picture of the sheet from the grid, not from the matrix; the grid's counts also replace
// those of the shared options.
SpreadSheetFile frmSpread::sheetFile() const
{
    SpreadSheetFile sheet;
    sheet.options = gtSpreadOptions();
    sheet.options.Rows = ssGrid->rowCount();
    sheet.options.Cols = ssGrid->columnCount();
    sheet.cells.reset(sheet.options.Cols, sheet.options.Rows);
    const int width = ssGrid->horizontalHeader()->defaultSectionSize();
    const int height = ssGrid->verticalHeader()->defaultSectionSize();
    // Only sizes that differ from the header's default are stored; applySheet gives the default to
    // those that are absent.
    for (int column = 0; column < sheet.options.Cols; ++column)
        if (ssGrid->columnWidth(column) != width)
            sheet.columnWidths.insert(column, ssGrid->columnWidth(column) * kTwipsPerPixel);
    for (int row = 0; row < sheet.options.Rows; ++row)
        if (ssGrid->rowHeight(row) != height)
            sheet.rowHeights.insert(row, ssGrid->rowHeight(row) * kTwipsPerPixel);
    for (int column = 0; column < sheet.options.Cols; ++column) {
        // Cells of one colour that lie directly below each other are joined into a run. Red in
        // rows 2 to 4 and in row 6 gives the runs 2-4 and 6-6. A firstRow of -1 means that no run
        // is open.
        SpreadColorRun run{column, -1, -1, 0};
        const auto flush = [&] {
            if (run.firstRow >= 0)
                sheet.colors.append(run);
            run.firstRow = -1;
        };
        for (int row = 0; row < sheet.options.Rows; ++row) {
            const QTableWidgetItem *item = ssGrid->item(row, column);
            if (item && !item->text().isEmpty())
                sheet.cells.setText(column, row, item->text());
            const QBrush brush = item ? item->background() : QBrush();
            if (brush.style() == Qt::NoBrush) {
                flush();
                continue;
            }
            const QRgb color = brush.color().rgb();
            if (run.firstRow >= 0 && run.color == color && run.lastRow == row - 1) {
                run.lastRow = row;
            } else {
                flush();
                run = SpreadColorRun{column, row, row, color};
            }
        }
        // A run that reaches the last row has no further cell to end it, so it is closed here
        // before the next column.
        flush();
    }
    return sheet;
}

Result<> frmSpread::saveToFile(const QString &path) const
{
    return writeSpreadFile(path, sheetFile());
}

Result<> frmSpread::saveWorkFile() const
{
    // The working file lives in the per-user data folder, which a first run may not have yet.
    QDir().mkpath(QFileInfo(m_workFile).absolutePath());
    return saveToFile(m_workFile);
}

// Fills the grid alone. The shared matrix and options stay untouched: openWindow relies on their
// being set already, and loadFromFile copies them in afterwards.
void frmSpread::applySheet(const SpreadSheetFile &sheet)
{
    NoRedraw hold(ssGrid);
    m_applyingSizes = true;
    ssGrid->clearContents();
    ssGrid->setColumnCount(sheet.options.Cols);
    ssGrid->setRowCount(sheet.options.Rows);
    relabelColumns();
    const int width = ssGrid->horizontalHeader()->defaultSectionSize();
    const int height = ssGrid->verticalHeader()->defaultSectionSize();
    // Stored sizes are twips, 960 giving 64 pixels. A column may be 0 wide, while a row keeps at
    // least one pixel.
    for (int column = 0; column < sheet.options.Cols; ++column)
        ssGrid->setColumnWidth(column, sheet.columnWidths.contains(column)
                                           ? std::max(0, sheet.columnWidths.value(column) / kTwipsPerPixel)
                                           : width);
    for (int row = 0; row < sheet.options.Rows; ++row)
        ssGrid->setRowHeight(row, sheet.rowHeights.contains(row)
                                      ? std::max(1, sheet.rowHeights.value(row) / kTwipsPerPixel)
                                      : height);
    for (int column = 0; column < sheet.cells.columnCount(); ++column) {
        const QMap<qint32, QString> &filled = sheet.cells.filledCells(column);
        for (auto it = filled.cbegin(); it != filled.cend(); ++it)
            ssGrid->setText(it.key(), column, it.value());
    }
    for (const SpreadColorRun &run : sheet.colors)
        for (int row = run.firstRow; row <= run.lastRow; ++row) {
            // A run may cover cells without text, which have no item yet to take the colour.
            if (!ssGrid->item(row, run.column))
                ssGrid->setText(row, run.column, QString());
            if (QTableWidgetItem *item = ssGrid->item(row, run.column))
                item->setBackground(QColor::fromRgb(run.color));
        }
    m_applyingSizes = false;
    m_gridReady = true;
}

Result<> frmSpread::loadFromFile(const QString &path)
{
    const Result<SpreadSheetFile> sheet = readSpreadFile(path);
    // A file that cannot be read is turned away before anything changes, so the sheet on screen
    // stays.
    if (!sheet)
        return fail(sheet.error());
    stsBar->showMessage(QStringLiteral("データを表示しています..."));
    applySheet(*sheet);
    stsBar->clearMessage();
    FormatGridLen();
    // The size comes from the file; the Enter direction and the settings stay the user's.
    const qint32 enterMove = gtSpreadOptions().EnterMove;
    gtSpreadOptions() = sheet->options;
    gtSpreadOptions().EnterMove = enterMove;
    gstrSpreadCells() = sheet->cells;
    return {};
}

void frmSpread::moveAfterEnter()
{
    const int row = ssGrid->currentRow();
    const int column = ssGrid->currentColumn();
    if (row < 0 || column < 0)
        return;
    // With 1 Enter goes down and from the last row to the top of the next column; with other
    // values it goes right and from the last column to the start of the next row. In 3 rows by 2
    // columns, row 2 of column 0 leads to row 0 of column 1 or to column 1 of row 2. In the last
    // cell it stays.
    if (gtSpreadOptions().EnterMove == 1) {
        if (row + 1 < ssGrid->rowCount())
            ssGrid->moveToCell(row + 1, column);
        else if (column + 1 < ssGrid->columnCount())
            ssGrid->moveToCell(0, column + 1);
    } else if (column + 1 < ssGrid->columnCount()) {
        ssGrid->moveToCell(row, column + 1);
    } else if (row + 1 < ssGrid->rowCount()) {
        ssGrid->moveToCell(row + 1, 0);
    }
}

void frmSpread::rowColumnCommandsFor(int row, int column)
{
    raise();
    if (!m_host.setToolEnabled)
        return;
    // A cell enables all eight, a column header (row 0) the column commands, a row header
    // (column 0) the row commands, the corner none.
    const bool rowCommands = row > 0;
    const bool columnCommands = column > 0;
    for (const char *id : {"IDM_MNUEDITDELROW", "IDM_MNUINSROW", "IDM_MNUINSADDROW", "IDM_MNUPOPROW"})
        m_host.setToolEnabled(QString::fromLatin1(id), rowCommands);
    for (const char *id : {"IDM_MNUEDITDELCOL", "IDM_MNUINSCOL", "IDM_MNUINSADDCOL", "IDM_MNUPOPCOL"})
        m_host.setToolEnabled(QString::fromLatin1(id), columnCommands);
}

void frmSpread::rightClick(int row, int column, const QPoint &globalPos)
{
    const widgets::GridBlock block = ssGrid->selectedBlock();
    // A right click within a larger selection keeps it, so the popup's commands apply to the whole
    // block; otherwise the clicked cell becomes the current one.
    const bool single = !block.isValid() || (block.rowCount() == 1 && block.columnCount() == 1);
    const bool allRows = block.isValid() && block.left == 0 && block.right == ssGrid->columnCount() - 1;
    const bool allColumns = block.isValid() && block.top == 0 && block.bottom == ssGrid->rowCount() - 1;
    bool inside = block.contains(row, column);
    // With whole rows selected only the row has to match, with whole columns only the column, and
    // with the entire sheet any place counts as inside.
    if (allRows && allColumns)
        inside = true;
    else if (allRows)
        inside = row >= block.top && row <= block.bottom;
    else if (allColumns)
        inside = column >= block.left && column <= block.right;
    if (single || !inside)
        ssGrid->moveToCell(row, column);
    // Comes last, so that the popup opens on the settled selection.
    if (m_host.showGridPopup)
        m_host.showGridPopup(globalPos);
}

void frmSpread::Form_Activate()
{
    // Only text counts: a clipboard that holds nothing but a picture leaves the paste commands
    // off.
    const bool clip = !QApplication::clipboard()->text().isEmpty();
    if (m_host.setToolEnabled) {
        m_host.setToolEnabled(QStringLiteral("IDM_MNUEDITPASTE"), clip);
        m_host.setToolEnabled(QStringLiteral("IDM_MNUPOPPASTE"), clip);
    }
    if (m_host.applyCommandState)
        m_host.applyCommandState(32);
    if (m_host.hidePropertyWindow)
        m_host.hidePropertyWindow();
}

bool frmSpread::event(QEvent *e)
{
    // Alone (no multiple-document frame around it) the window's own activation counts.
    if (e->type() == QEvent::WindowActivate && isWindow())
        Form_Activate();
    return QWidget::event(e);
}

bool frmSpread::eventFilter(QObject *watched, QEvent *e)
{
    // The clipboard may have changed while the focus was elsewhere, so the tool is brought up to
    // date. The event is not consumed; the grid still receives it.
    if (watched == ssGrid && e->type() == QEvent::FocusIn && m_host.setToolEnabled)
        m_host.setToolEnabled(QStringLiteral("IDM_MNUEDITPASTE"), !QApplication::clipboard()->text().isEmpty());
    // While a cell is being edited, Enter and Delete belong to the editor.
    if (watched == ssGrid && e->type() == QEvent::KeyPress && !ssGrid->isEditing()) {
        auto *key = static_cast<QKeyEvent *>(e);
        // The mask drops the keypad modifier, so Enter on the number pad counts as plain Enter;
        // Shift, Ctrl or Alt with Enter goes on to the grid.
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (mods == Qt::NoModifier) {
                moveAfterEnter();
                return true;
            }
            break;
        case Qt::Key_Delete:
            fncDelete();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void frmSpread::closeEvent(QCloseEvent *e)
{
    // Text still in an open editor has to reach the grid first, as the file is written from there.
    ssGrid->commitEdit();
    const bool large = m_host.largeFonts && m_host.largeFonts() && m_host.fontScale;
    // The working file keeps the normal sizes, whatever the font mode shows.
    if (large)
        ChangeSize(1.0 / m_host.fontScale());
    const Result<> saved = saveWorkFile();
    // Scaled back whether or not the file was written, since after a failure the window stays
    // open.
    if (large)
        ChangeSize(m_host.fontScale());
    if (!saved) {
        msgbox::MsgBox(saved.error(), msgbox::vbExclamation, QString(), this);
        // A failed save keeps the window, and it returns before the list entry goes and unloaded
        // is sent, so the shell still counts the window as open.
        e->ignore();
        return;
    }
    if (m_host.applyCommandState)
        m_host.applyCommandState(1);
    if (m_host.removeWindowListEntry)
        m_host.removeWindowListEntry(windowTitle());
    Q_EMIT unloaded();
    e->accept();
}
