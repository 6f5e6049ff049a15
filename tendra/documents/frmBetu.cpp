/*
 * Shows the applicant's name and a grid of ten registrations, and keeps both in step with the
 * attached table of the application state. showRecord copies the record into the controls under a
 * Filling guard; edits come back through storeName and cellChanged, which bring dates and codes
 * into their stored form and pass the text to storeText. leaveCell repeats that step for dates and
 * codes, and commitPendingEdit forces out an entry still open when the window goes. The grid
 * counts rows and columns from 0 and the handlers here count from 1, so registration n is grid row
 * n, handler row n + 1 and record index n - 1.
 */
#include "frmBetu.h"

#include "gridcommands.h"
#include "noticerules.h"

#include <typedentry.h>
#include <applicationstate.h>
#include <dateentry.h>
#include <entrylimit.h>
#include <fieldhelpers.h>
#include <openingfills.h>
#include <resstrings.h>
#include <spreadgrid.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace {

using widgets::CellKind;
using widgets::CellType;
using widgets::SpreadGrid;

// Page size in twips; at 15 to the pixel it is 665 by 403 pixels.
constexpr int kPageWidth = 9975;
constexpr int kPageHeight = 6045;
constexpr int kRows = 11;     // row 1 titles, rows 2-11 the registrations
constexpr int kColumns = 4;
constexpr int kNameBytes = 70;  // 35 full-width characters

// Hands out a reference into the application state, so an assignment through it changes the record
// itself.
AttachedTable &table()
{
    return appState().gtAttachedTable;
}

// Marks the data as changed only when the text differs. Handlers can therefore run twice for one
// entry, as on leaving a cell, without making an untouched document look edited.
void storeText(QString &field, const QString &value)
{
    if (field == value)
        return;
    field = value;
    appState().gbDataChanged = true;
}

CellType textCell(Qt::Alignment alignment, int bytes = 0)
{
    CellType type;
    type.kind = CellKind::Text;
    type.byteLimit = bytes;
    type.alignment = alignment | Qt::AlignVCenter;
    return type;
}

} // namespace

frmBetu::frmBetu(QWidget *parent)
    : DocumentWindow(9, QStringLiteral("HENKOUBETU"), LoadResString(19), parent)
{
    setObjectName(QStringLiteral("frmBetu"));
    auto *page = new QWidget;
    auto *title = new QLabel(QStringLiteral("変更届　別表"), page);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    title->adjustSize();
    // Centres the title in the page's pixel width, which needs the size adjustSize has just set: a
    // title 105 pixels wide would start at (665 - 105) / 2 = 280.
    title->move((kPageWidth / 15 - title->width()) / 2, 16);

    auto *label = new QLabel(QStringLiteral("申請者名(&N)"), page);
    label->move(30, 66);
    txtName = new QLineEdit(page);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setGeometry(120, 62, 380, 22);
    label->setBuddy(txtName);
    widgets::limitEntryBytes(txtName, kNameBytes);
    widgets::takeTypedEntry(txtName, this, [this] { storeName(); });
    watchField(txtName, QString());

    SpreadGrid *g = sprTourokuData = new SpreadGrid(page);
    g->setObjectName(QStringLiteral("sprTourokuData"));
    QFont gridFont(QStringLiteral("ＭＳ Ｐゴシック"));
    gridFont.setPointSizeF(g->font().pointSizeF());
    g->setFont(gridFont);
    g->setRowCount(kRows);
    g->setColumnCount(kColumns);
    // The 2 counts from 0: it is the date column, which cellChanged knows as column 3.
    keepDateCells(g, {2}, DateForm::ShortEra);
    g->horizontalHeader()->hide();
    const int widths[kColumns] = {2000, 3050, 1500, 1500};
    for (int column = 0; column < kColumns; ++column)
        g->setColumnWidthTwips(column, widths[column]);
    g->setRowHeightTwips(0, 450);
    for (int row = 1; row < kRows; ++row)
        g->setRowHeightTwips(row, 300);
    g->setColumnType(0, textCell(Qt::AlignHCenter, 60));
    g->setColumnType(1, textCell(Qt::AlignLeft, 100));
    g->setColumnType(2, textCell(Qt::AlignHCenter, 20));
    g->setColumnType(3, textCell(Qt::AlignHCenter, notice::kContractorCodeLength));
    CellType titleCell = textCell(Qt::AlignHCenter);
    titleCell.kind = CellKind::Locked;
    // The title row takes a cell type of its own over the column types set above, so its cells are
    // locked while those below stay open to entry.
    for (int column = 0; column < kColumns; ++column)
        g->setCellType(0, column, titleCell);
    g->setText(0, 0, QStringLiteral("登録部局名"));
    g->setText(0, 1, QStringLiteral("登録工事種類"));
    g->setText(0, 2, QStringLiteral("認定年月日\n(例：S52/7/20)"));
    g->setText(0, 3, QStringLiteral("業者コード"));
    // A QTableWidget cell has no item until one is created, so the background is set after the
    // title texts.
    for (int column = 0; column < kColumns; ++column)
        g->item(0, column)->setBackground(palette().button());
    // The grid is fixed at the sum of its parts, so this must follow the width and height
    // settings. The height has no share for the horizontal header because that is hidden.
    int width = g->verticalHeader()->width() + 2;
    for (int column = 0; column < kColumns; ++column)
        width += g->columnWidth(column);
    int height = 2;
    for (int row = 0; row < kRows; ++row)
        height += g->rowHeight(row);
    g->setGeometry(30, 100, width, height);
    g->setFixedSize(width, height);
    // Starts at the first registration. The leaveCell handler is not connected yet, so this move
    // does not run it.
    g->setCurrentCell(1, 0);
    watchGrid(g, true);
    // Both connections add 1 to the grid's numbers. An edit at grid cell (1, 2) arrives as row 2,
    // column 3 and ends in CertDates[0].
    connect(g, &SpreadGrid::cellEdited, this, [this](int row, int column) { cellChanged(row + 1, column + 1); });
    connect(g, &SpreadGrid::leaveCell, this, [this](int row, int column, int newRow, int newColumn, bool *cancel) {
        leaveCell(row + 1, column + 1, newRow + 1, newColumn + 1, cancel);
    });
    setTabOrder(txtName, g);

    addPicturePage(page, kPageWidth, kPageHeight);
    showRecord();
    showPage(0);
    // Comes after the page and all its controls are in place, since ChangeSize multiplies what the
    // window holds.
    if (documentShell().largeFonts && documentShell().largeFonts())
        ChangeSize(1.3);
}

frmBetu::~frmBetu() = default;

void frmBetu::showRecord()
{
    // While this lives storeName and cellChanged return at once, so writing the controls neither
    // stores text back nor marks the data as changed.
    Filling filling(this);
    AttachedTable &t = table();
    // An empty applicant takes the trade name of the change notice, and keeps it at once: the
    // table prints what the box shows, also when the box is never edited.
    FillAttachedTableApplicant(appState());
    txtName->setText(t.Applicant);
    for (int i = 0; i < 10; ++i) {
        sprTourokuData->setText(i + 1, 0, t.Bureaus[i]);
        sprTourokuData->setText(i + 1, 1, t.WorkKinds[i]);
        sprTourokuData->setText(i + 1, 2, t.CertDates[i]);
        sprTourokuData->setText(i + 1, 3, t.ContractorCodes[i]);
    }
}

void frmBetu::storeName()
{
    if (isFilling())
        return;
    storeText(table().Applicant, txtName->text());
}

void frmBetu::cellChanged(int row, int column)
{
    // The title row and rows outside the grid have no record; rows 2 to 11 give the indexes 0 to 9
    // used below.
    if (isFilling() || row < 2 || row > kRows)
        return;
    const int r = row - 2;
    const QString text = sprTourokuData->text(row - 1, column - 1);
    AttachedTable &t = table();
    switch (column) {
    case 1:
        storeText(t.Bureaus[r], text);
        break;
    case 2:
        storeText(t.WorkKinds[r], text);
        break;
    case 3: {
        // A text that is no date is said at once at the cell; the cell and the record keep
        // the date they had.
        const QString problem = dateEntryMessage(text);
        if (!problem.isEmpty()) {
            refuseDateEntry(sprTourokuData, row - 1, column - 1, problem);
            break;
        }
        // The text has passed the date check, so an earlier refusal at this grid no longer
        // applies. The cell is rewritten only if the short form differs from what was typed, and
        // the record gets that same short form.
        forgetRefusedDate(sprTourokuData);
        const QString date = notice::shortDateOf(text);
        if (date != text)
            sprTourokuData->setText(row - 1, column - 1, date);
        storeText(t.CertDates[r], date);
        break;
    }
    case 4: {
        // The code is cut before it is stored, so the record never receives the longer text even
        // if the cell held it.
        const QString code = notice::cutContractorCode(text);
        if (code != text)
            sprTourokuData->setText(row - 1, column - 1, code);
        storeText(t.ContractorCodes[r], code);
        break;
    }
    default:
        break;
    }
}

void frmBetu::leaveCell(int row, int column, int newRow, int newColumn, bool *cancel)
{
    // Refuses a move to the title row, or to no row at all, since -1 arrives here as 0. The old
    // cell is then not checked again and the input mode stays as it was.
    if (newRow < 2) {
        *cancel = true;
        return;
    }
    // The cell rule has already stored the old cell; a date or code that reached the cell
    // another way is made right here, so cell and record end equal.
    if (row >= 2 && (column == 3 || column == 4))
        cellChanged(row, column);
    // The input mode follows the cell being entered, not the one being left: 3 for the date and
    // code columns, 4 for the two text columns.
    widgets::SetImeMode(sprTourokuData, newColumn >= 3 ? 3 : 4);
}

void frmBetu::activated(bool)
{
    if (documentShell().enableEditCommands)
        documentShell().enableEditCommands(true);
}

void frmBetu::commitPendingEdit()
{
    // Ends an open cell editor first, so that its text can reach the record through cellChanged.
    // QLineEdit sends editingFinished only on Enter or loss of focus, so a name box still holding
    // the focus has it sent by hand.
    if (sprTourokuData->isEditing())
        sprTourokuData->commitEdit();
    if (txtName->hasFocus())
        Q_EMIT txtName->editingFinished();
}

bool frmBetu::fieldKey(QWidget *field, int key, Qt::KeyboardModifiers modifiers)
{
    if (field == txtName) {
        // The name is finished before the focus moves to the first registration. With Shift held
        // these keys are left to the usual handling.
        if ((key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down)
            && !(modifiers & Qt::ShiftModifier)) {
            Q_EMIT txtName->editingFinished();
            sprTourokuData->setFocus();
            sprTourokuData->moveToCell(1, 0);
            return true;
        }
        return false;
    }
    if (field != sprTourokuData)
        return false;
    // Counted from 1 as in the other handlers; with no current cell both are 0 and match neither
    // corner below.
    const int row = sprTourokuData->currentRow() + 1;
    const int column = sprTourokuData->currentColumn() + 1;
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // fncDelete works on the focused grid, so this counts on the key having come from a grid
        // that has the focus.
        fncDelete();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // Only the last cell leads on to the next document; Down in row 11, column 1 returns false
        // and stays with the grid.
        if (row == kRows && column == kColumns) {
            showNextDocument();
            return true;
        }
        return false;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // The way back from the first registration cell to the name box, the counterpart of the
        // forward keys there.
        if (row == 2 && column == 1) {
            txtName->setFocus();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The four edit commands offer focusedGrid this window's one grid and pass on the result of the
// shared grid function.
long frmBetu::fncCut()
{
    return documents::gridCut(documents::focusedGrid({sprTourokuData}));
}

long frmBetu::fncCopy()
{
    return documents::gridCopy(documents::focusedGrid({sprTourokuData}));
}

long frmBetu::fncPaste()
{
    return documents::gridPaste(documents::focusedGrid({sprTourokuData}));
}

long frmBetu::fncDelete()
{
    return documents::gridDelete(documents::focusedGrid({sprTourokuData}));
}

void frmBetu::SelectAll()
{
    sprTourokuData->clearSelection();
    // The range counts from 0 and takes in the title row: rows 0 to 10, columns 0 to 3.
    sprTourokuData->setRangeSelected(QTableWidgetSelectionRange(0, 0, kRows - 1, kColumns - 1), true);
}
