/*
 * Shows and edits the works breakdown one page at a time: a row of work type names over amounts
 * for 28 trades, an "other" row and totals. The data lives in the shared application state; the
 * grid holds only a copy of the page numbered by m_page, which counts from 1 while the stored
 * pages count from 0. Cell edits go through cellChanged into the state and recalculated totals
 * come back to the screen. Page moves, insertions and deletions end in ChangePage, which reloads
 * the grid. An open edit must be committed before m_page or the page list changes.
 */
#include "frmKojiUti.h"

#include "worksbreakdown.h"

#include <applicationstate.h>
#include <fieldhelpers.h>
#include <msgbox.h>
#include <resstrings.h>
#include <spreadgrid.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using widgets::CellKind;
using widgets::CellType;
using widgets::SpreadGrid;

// Must stay greater than works::kTotalRow, because the code addresses rows up to and including
// that one; kColumns stands in the same relation to works::kTotalColumn.
constexpr int kRows = 32;     // header row 0, rows 1-31
constexpr int kColumns = 16;  // header column 0, columns 1-15
const QColor kHighlight(0xC0, 0xFF, 0xC0);

// Pads to two digits, then shifts each ASCII digit by the distance between '0' and '０': 7 becomes
// "07" and then "０７". The shift suits digits only, so n must not be negative.
QString fullWidthNumber(int n)
{
    QString text = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    for (QChar &c : text)
        c = QChar(c.unicode() - u'0' + u'０');
    return text;
}

} // namespace

// Builds the window but leaves the page's cells unfilled: only the title is set here, and the
// cells are loaded when activated calls ChangePage.
frmKojiUti::frmKojiUti(QWidget *parent) : DocumentWindow(1, QStringLiteral("KOJIUTI"), LoadResString(11), parent)
{
    setObjectName(QStringLiteral("frmKojiUti"));
    // ChangePage looks the buttons up by these keys, and the position in the table is the index it
    // receives: 0 first, 1 back, 2 next, 3 last. Keep keys and order in step with it.
    const struct { const char *key, *caption, *tip; } pages[] = {
        {"page0", "先頭へ", "先頭ページを表示します"},
        {"page1", "前へ", "前のページを表示します"},
        {"page2", "次へ", "次のページを表示します"},
        {"page3", "最後へ", "最終ページを表示します"},
    };
    for (int i = 0; i < 4; ++i) {
        QAction *action = addToolButton(QString::fromLatin1(pages[i].key), QString::fromUtf8(pages[i].caption),
                                        QString::fromUtf8(pages[i].tip));
        // Disabled until ChangePage knows the current page and the page count.
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, i] { ChangePage(i); });
    }
    addToolSeparator();

    auto *root = new QWidget;
    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *picTop = new QWidget(root);
    picTop->setFixedHeight(45);  // 675 twips
    auto *top = new QHBoxLayout(picTop);
    cmdKojiRef = new QPushButton(QStringLiteral("申請書の工種区分を参照する（&R)"), picTop);
    top->addWidget(cmdKojiRef);
    top->addStretch();
    lblTitle = new QLabel(picTop);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setStyleSheet(QStringLiteral(
        "#lblTitle { background: #ffffc0; color: blue; font-weight: bold; border: 1px solid black; padding: 2px 24px; }"));
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(14.25);
    lblTitle->setFont(titleFont);
    top->addWidget(lblTitle);
    top->addStretch(2);
    layout->addWidget(picTop);
    ssKoji = new SpreadGrid(root);
    layout->addWidget(ssKoji, 1);
    connect(cmdKojiRef, &QPushButton::clicked, this, &frmKojiUti::cmdKojiRef_Click);

    // Runs before the signals are connected, so placing the current cell at the end of layoutGrid
    // does not reach enterCell.
    layoutGrid();
    watchGrid(ssKoji, true);
    connect(ssKoji, &SpreadGrid::cellEdited, this, &frmKojiUti::cellChanged);
    connect(ssKoji, &SpreadGrid::leaveCell, this, &frmKojiUti::enterCell);
    addGridPage(root);
    showPage(0);
    m_page = 1;
    updateTitle();
    // The shell's callbacks may be unset, so each is tested before it is called, here and wherever
    // enableCommand is used.
    if (documentShell().largeFonts && documentShell().largeFonts())
        ChangeSize(1.3);
}

frmKojiUti::~frmKojiUti() = default;

int frmKojiUti::pageCount() const
{
    return appState().glngWorksPageCount();
}

void frmKojiUti::layoutGrid()
{
    SpreadGrid *g = ssKoji;
    g->setRowCount(kRows);
    g->setColumnCount(kColumns);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    CellType header;
    header.kind = CellKind::Locked;
    for (int column = 0; column < kColumns; ++column)
        g->setCellType(0, column, header);
    for (int row = 1; row < kRows; ++row)
        g->setCellType(row, 0, header);
    CellType name;
    name.kind = CellKind::Combo;
    // The 21 suggested names are the string resources 12000 to 12020.
    for (int i = 0; i <= 20; ++i)
        name.items.append(LoadResString(12000 + i));
    CellType amount;
    amount.kind = CellKind::Number;
    amount.maximum = 9999999999LL;
    amount.thousands = true;
    amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // In row 1 the work type columns get the name list and the total column a locked heading; from
    // the first trade row down to the total row, every column takes amounts, the totals included.
    for (int column = 1; column <= works::kTotalColumn; ++column) {
        g->setColumnWidthTwips(column, 1800);
        g->setCellType(1, column, column == works::kTotalColumn ? header : name);
        for (int row = works::kFirstTradeRow; row <= works::kTotalRow; ++row)
            g->setCellType(row, column, amount);
    }
    g->setColumnWidthTwips(0, 2400);
    g->setRowHeightTwips(0, 120);
    for (int row = 1; row < kRows; ++row)
        g->setRowHeightTwips(row, 270);
    // Row 1 holds the names, so trade t sits in row t + 1: trade 1 is in row 2 with string 2100,
    // trade 28 in row 29 with string 2127.
    for (int t = 1; t <= 28; ++t)
        g->setText(t + 1, 0, fullWidthNumber(t) + QStringLiteral("　") + LoadResString(2099 + t));
    g->setText(works::kOtherRow, 0, QStringLiteral("その他"));
    g->item(works::kOtherRow, 0)->setTextAlignment(Qt::AlignCenter);
    g->setText(works::kTotalRow, 0, QStringLiteral("合　計"));
    g->setText(1, works::kTotalColumn, QStringLiteral("合　計"));
    g->item(1, works::kTotalColumn)->setTextAlignment(Qt::AlignCenter);
    const QBrush face = palette().button();
    for (int column = 0; column < kColumns; ++column)
        g->item(0, column)->setBackground(face);
    for (int row = 1; row < kRows; ++row)
        g->item(row, 0)->setBackground(face);
    g->item(1, works::kTotalColumn)->setBackground(face);
    g->setFrozen(2, 1);
    g->setCurrentCell(1, 1);
}

// Takes a page number counted from 1. A number outside the stored pages, as when there are none,
// leaves the grid as it was.
void frmKojiUti::showWorksPage(int page)
{
    const ApplicationState &state = appState();
    if (page < 1 || page > state.gtWorksPages.size())
        return;
    // Holds back repainting until the whole page is filled; each path past this line must turn
    // updates on again.
    ssKoji->setUpdatesEnabled(false);
    const WorksBreakdownPage &p = state.gtWorksPages[page - 1];
    for (int column = 1; column <= works::kWorkTypeColumns; ++column)
        ssKoji->setText(1, column, p.Names[std::size_t(column - 1)]);
    for (int column = 1; column <= works::kTotalColumn; ++column) {
        for (int row = works::kFirstTradeRow; row <= works::kTotalRow; ++row)
            ssKoji->setText(row, column, works::amountText(works::cellValue(state, page - 1, row, column)));
    }
    ssKoji->setUpdatesEnabled(true);
}

void frmKojiUti::updateTitle()
{
    lblTitle->setText(works::pageTitle(m_page, pageCount()));
}

void frmKojiUti::updatePageTools()
{
    if (documentShell().enableCommand) {
        for (const char *id : {"IDM_MNUINSERT", "IDM_MNUINSPAGE", "IDM_MNUINSADDPAGE"})
            documentShell().enableCommand(QString::fromLatin1(id), true);
        // Matches the guard in DeletePage, which refuses to remove the last remaining page.
        documentShell().enableCommand(QStringLiteral("IDM_MNUEDITPAGEDEL"), pageCount() >= 2);
    }
}

// An index other than 0 to 3 keeps the page number but still clamps it, updates the tools and
// reloads the grid; afterPageChange relies on this with -1.
void frmKojiUti::ChangePage(int index)
{
    // cellChanged stores into the page m_page names, so the edit has to be committed before m_page
    // moves or it would land in another page.
    if (ssKoji->isEditing()) {
        ssKoji->commitEdit();
        QApplication::processEvents();
    }
    const int count = pageCount();
    switch (index) {
    case 0: m_page = 1; break;
    case 1: m_page = std::max(1, m_page - 1); break;
    case 2: m_page = std::min(count, m_page + 1); break;
    case 3: m_page = count; break;
    default: break;
    }
    // With no pages, "last" gives 0 and this lifts it to 1. The inner max keeps the upper bound
    // from falling below the lower one, which std::clamp requires.
    m_page = std::clamp(m_page, 1, std::max(1, count));
    const bool notFirst = m_page > 1;
    const bool notLast = m_page < count;
    if (documentShell().enableCommand) {
        documentShell().enableCommand(QStringLiteral("IDM_MNUVIEWTOP"), notFirst);
        documentShell().enableCommand(QStringLiteral("IDM_MNUVIEWBACK"), notFirst);
        documentShell().enableCommand(QStringLiteral("IDM_MNUVIEWNEXT"), notLast);
        documentShell().enableCommand(QStringLiteral("IDM_MNUVIEWLAST"), notLast);
    }
    toolButton(QStringLiteral("page0"))->setEnabled(notFirst);
    toolButton(QStringLiteral("page1"))->setEnabled(notFirst);
    toolButton(QStringLiteral("page2"))->setEnabled(notLast);
    toolButton(QStringLiteral("page3"))->setEnabled(notLast);
    showWorksPage(m_page);
    updateTitle();
}

void frmKojiUti::afterPageChange()
{
    ChangePage(-1);  // the page tools and the page as it now stands
    updatePageTools();
    appState().gbDataChanged = true;
}

void frmKojiUti::InsertPage()
{
    // Commit first: after the insertion the same index could mean a different page.
    if (ssKoji->isEditing())
        ssKoji->commitEdit();
    // Passes the current page's own index and leaves m_page alone, so the window stays at the same
    // page number.
    works::insertPage(appState(), m_page - 1);
    afterPageChange();
}

void frmKojiUti::AddPage()
{
    if (ssKoji->isEditing())
        ssKoji->commitEdit();
    // m_page used as an index counted from 0 is the place after the current page: from page 2 it
    // passes index 2, and the window then moves to page 3.
    works::insertPage(appState(), m_page);
    ++m_page;
    afterPageChange();
}

void frmKojiUti::DeletePage()
{
    if (pageCount() < 2)
        return;
    if (msgbox::MsgBox(QString::number(m_page) + QStringLiteral("ページ目を削除します。よろしいですか？"),
                       msgbox::vbExclamation | msgbox::vbOKCancel, QString(), this)
        == msgbox::vbCancel)
        return;
    if (ssKoji->isEditing())
        ssKoji->commitEdit();
    works::deletePage(appState(), m_page - 1);
    // Deleting page 3 of 3 moves to page 2; deleting page 1 of 3 stays at number 1.
    m_page = std::min(m_page, pageCount());
    afterPageChange();
}

void frmKojiUti::cmdKojiRef_Click()
{
    if (msgbox::MsgBox(QStringLiteral("現在入力されている工種区分名は全て失われます。よろしいですか？　"),
                       msgbox::vbExclamation | msgbox::vbYesNo, QStringLiteral("工種区分の参照"), this)
        != msgbox::vbYes)
        return;
    works::referWorkCategories(appState());
    appState().gbDataChanged = true;
    ChangePage(0);
    updatePageTools();
}

// Stores one cell of the current page, then redraws the totals it affects. Positions in the header
// row or column, or beyond the totals, are ignored, as is a page that does not exist.
void frmKojiUti::cellChanged(int row, int column)
{
    if (m_page < 1 || column < 1 || column > works::kTotalColumn || row < 1 || row > works::kTotalRow)
        return;
    ApplicationState &state = appState();
    const int page = m_page - 1;
    if (page >= state.gtWorksPages.size())
        return;
    const QString text = ssKoji->text(row, column);
    if (row == 1) {
        if (column > works::kWorkTypeColumns)
            return;
        QString &name = state.gtWorksPages[page].Names[std::size_t(column - 1)];
        // Names mark the data as changed only when the text differs.
        if (name != text) {
            name = text;
            state.gbDataChanged = true;
        }
        return;
    }
    works::setCellValue(state, page, row, column, works::storedAmount(text));
    state.gbDataChanged = true;
    // A total typed by hand is stored as it is; only the trade rows and the "other" row lead to
    // recalculation.
    if (row > works::kOtherRow)
        return;
    works::updateTotals(state, page, row, column);
    // What the totals changed on screen.
    ssKoji->setText(works::kTotalRow, column, works::amountText(works::cellValue(state, page, works::kTotalRow, column)));
    // The total column is redrawn here on the last page only; on other pages its cells keep the
    // text they had.
    if (m_page == pageCount()) {
        ssKoji->setText(row, works::kTotalColumn, works::amountText(works::cellValue(state, page, row, works::kTotalColumn)));
        ssKoji->setText(works::kTotalRow, works::kTotalColumn,
                        works::amountText(works::cellValue(state, page, works::kTotalRow, works::kTotalColumn)));
    }
}

void frmKojiUti::enterCell(int row, int, int newRow, int newColumn, bool *cancel)
{
    // Setting cancel refuses the move into the headers and the heading of the total column.
    if (newRow < 1 || newColumn < 1 || (newRow == 1 && newColumn == works::kTotalColumn)) {
        *cancel = true;
        return;
    }
    widgets::SetImeMode(ssKoji, newRow == 1 ? 4 : 3);
    if (newRow == 1)
        showHelp(QStringLiteral("競争参加希望工種を選択又は入力してください"));
    else if (newRow == works::kTotalRow || newColumn == works::kTotalColumn)
        showHelp(QStringLiteral("合計を入力してください"));
    else
        showHelp(QStringLiteral("平均完成工事高(千円単位)を入力してください"));
    // The old row is cleared before the new one is coloured, so a move within one row leaves it
    // highlighted.
    const QBrush base = ssKoji->palette().base();
    if (row >= works::kFirstTradeRow) {
        for (int column = 1; column <= works::kTotalColumn; ++column)
            ssKoji->item(row, column)->setBackground(base);
    }
    if (newRow >= works::kFirstTradeRow) {
        for (int column = 1; column <= works::kTotalColumn; ++column)
            ssKoji->item(newRow, column)->setBackground(kHighlight);
    }
}

// Each activation returns to the first page and reloads it from the shared state.
void frmKojiUti::activated(bool)
{
    if (documentShell().enableCommand)
        documentShell().enableCommand(QStringLiteral("IDM_MNUVIEWMOVE"), true);
    updatePageTools();
    ChangePage(0);
}

// With no editor open but the focus in the grid, the current cell's text is stored through
// cellChanged directly.
void frmKojiUti::commitPendingEdit()
{
    if (!ssKoji->hasFocus() && !ssKoji->isEditing())
        return;
    if (ssKoji->isEditing())
        ssKoji->commitEdit();
    else
        cellChanged(ssKoji->currentRow(), ssKoji->currentColumn());
}

bool frmKojiUti::fieldKey(QWidget *field, int key, Qt::KeyboardModifiers)
{
    if (field != ssKoji)
        return false;
    // Moving forward from the bottom right cell leaves for the next document; elsewhere these keys
    // return false, as not handled here.
    if ((key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right)
        && ssKoji->currentRow() == works::kTotalRow && ssKoji->currentColumn() == works::kTotalColumn) {
        showNextDocument();
        return true;
    }
    if (key == Qt::Key_Delete) {
        fncDelete();
        return true;
    }
    return false;
}

void frmKojiUti::gridFocused(widgets::SpreadGrid *grid)
{
    DocumentWindow::gridFocused(grid);
    // Select-all is offered while the grid has the focus; losing it leaves the commands on.
    if (documentShell().enableCommand)
        documentShell().enableCommand(QStringLiteral("IDM_MNUEDITALL"), true);
}

// Returns -1 when the focus is outside the grid and 0 once done, as do cut, paste and delete. The
// ancestor test also accepts an open cell editor, which is a child of the grid.
long frmKojiUti::fncCopy()
{
    if (QApplication::focusWidget() != ssKoji && !ssKoji->isAncestorOf(QApplication::focusWidget()))
        return -1;
    ssKoji->copyBlock();
    return 0;
}

long frmKojiUti::fncCut()
{
    if (QApplication::focusWidget() != ssKoji && !ssKoji->isAncestorOf(QApplication::focusWidget()))
        return -1;
    ssKoji->cutBlock();
    return 0;
}

long frmKojiUti::fncPaste()
{
    if (QApplication::focusWidget() != ssKoji && !ssKoji->isAncestorOf(QApplication::focusWidget()))
        return -1;
    ssKoji->pasteBlock();
    return 0;
}

long frmKojiUti::fncDelete()
{
    if (QApplication::focusWidget() != ssKoji && !ssKoji->isAncestorOf(QApplication::focusWidget()))
        return -1;
    ssKoji->clearBlock();
    return 0;
}

void frmKojiUti::SelectAll()
{
    // setRangeSelected adds to the existing selection, so that is cleared first. The range starts
    // at 1, 1 to leave out the headers.
    ssKoji->clearSelection();
    ssKoji->setRangeSelected(QTableWidgetSelectionRange(1, 1, works::kTotalRow, works::kTotalColumn), true);
}
