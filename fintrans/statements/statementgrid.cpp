/*
 * Draws a SheetGrid in a spread grid and lets the window's callbacks decide on cursor moves and
 * editing. showSheet rebuilds size, cell types, spans and cursor and calls showTexts for the
 * contents; showTexts may also run alone while the sheet keeps its size. Cell types are chosen
 * from the edit rule and the lists during showSheet, so both must be set before it. m_showing is
 * on while either runs and silences the cursor and edit callbacks. Painting takes the frames from
 * m_boxed and the marks from the item data that showTexts left.
 */
#include "statementgrid.h"

#include <QScopedValueRollback>

#include <conversion.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTableWidgetItem>

namespace fintrans {

namespace {

quint64 cellKey(int row, int column)
{
    // Row in the upper half, column in the lower: row 2, column 5 gives 2 * 4294967296 + 5.
    // Without the cast through quint32 a negative column would spread its sign bits over the row.
    return (quint64(quint32(row)) << 32) | quint32(column);
}

// A cell without an alignment of its own or of its column is aligned the general way:
// numbers to the right, texts to the left.
Qt::Alignment displayAlignment(const SheetGrid &sheet, int row, int column)
{
    if (sheet.cell(row, column).alignment || sheet.columnAlignment(column))
        return sheet.effectiveAlignment(row, column);
    const QString text = sheet.text(row, column);
    if (!text.isEmpty() && vb::IsNumeric(text))
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

StatementGrid::StatementGrid(QWidget *parent)
    : widgets::SpreadGrid(parent)
{
    setShowGrid(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts by a direct call or a double click; typing goes through the editor.
    setEditTriggers(QAbstractItemView::DoubleClicked);
    // The two callbacks answer in opposite senses: true from beforeMove keeps the cursor, true
    // from m_canEnter admits it. Once beforeMove is set, m_canEnter is not asked, so beforeMove
    // has to do all the refusing.
    connect(this, &SpreadGrid::leaveCell, this, [this](int, int, int newRow, int newColumn, bool *cancel) {
        if (m_showing)
            return;
        if (m_events.beforeMove) {
            if (m_events.beforeMove(currentRow(), currentColumn(), newRow, newColumn))
                *cancel = true;
        } else if (m_canEnter && !m_canEnter(newRow, newColumn)) {
            *cancel = true;
        }
    });
}

void StatementGrid::setCellRules(std::function<bool(int, int)> canEnter, std::function<bool(int, int)> canEdit)
{
    m_canEnter = std::move(canEnter);
    m_canEdit = std::move(canEdit);
}

QColor StatementGrid::roleColor(CellRole role)
{
    switch (role) {
    case CellRole::Heading: return QColor(255, 255, 192);
    case CellRole::Name: return QColor(192, 255, 192);
    case CellRole::Input: return QColor(Qt::white);
    case CellRole::Automatic: return QColor(224, 224, 224);
    case CellRole::Orange: return QColor(255, 224, 192);
    case CellRole::Cyan: return QColor(192, 255, 255);
    case CellRole::None:
    case CellRole::Hidden: break;
    }
    // None and Hidden give an invalid colour, which showTexts turns into an empty brush.
    return QColor();
}

void StatementGrid::showSheet(const SheetGrid &sheet)
{
    m_showing = true;
    setUpdatesEnabled(false);
    clearSpans();
    // The cells go in one reset first: rows taken away one by one would each walk the model's
    // table of the indexes a screen reader's cell objects hold (seconds for one sheet).
    clearContents();
    setRowCount(0);
    setColumnCount(0);
    setRowCount(sheet.rows());
    setColumnCount(sheet.columns());
    setWordWrap(sheet.wordWrap());
    for (int c = 0; c < sheet.columns(); ++c) {
        widgets::CellType locked;
        locked.kind = widgets::CellKind::Locked;
        setColumnType(c, locked);
        setColumnWidthTwips(c, sheet.columnWidth(c));
    }
    for (int r = 0; r < sheet.rows(); ++r) {
        const int h = sheet.rowHeight(r);
        // The flag is written in both senses, and a height is set only when positive.
        setRowHidden(r, h == 0);
        if (h > 0)
            setRowHeightTwips(r, h);
    }
    // A box is broken up into its cells, each of which paintEvent frames: the range 2,1-3,2 leaves
    // four keys. A cell shared by two boxes is framed once.
    m_boxed.clear();
    for (const CellRange &b : sheet.boxes())
        for (int r = b.top; r <= b.bottom; ++r)
            for (int c = b.left; c <= b.right; ++c)
                m_boxed.insert(cellKey(r, c));
    for (int r = 0; r < sheet.rows(); ++r) {
        for (int c = 0; c < sheet.columns(); ++c) {
            const int data = sheet.cell(r, c).data;
            // Column 3 is left out because data 1 there stands for the △ mark that paintEvent
            // draws. Testing this first gives a check cell the static type even if m_canEdit
            // admits it.
            if (c != 3 && (data == 1 || data == 2)) {
                // A check cell: state 1 ticked, 2 cleared, shown beside its caption; a click
                // does not tick it (the window decides what the click does).
                widgets::CellType check;
                check.kind = widgets::CellKind::Static;
                check.alignment = displayAlignment(sheet, r, c);
                setCellType(r, c, check);
            } else if (m_canEdit && m_canEdit(r, c)) {
                widgets::CellType text;
                text.alignment = displayAlignment(sheet, r, c);
                const QStringList list = m_lists ? m_lists(r, c) : QStringList();
                if (!list.isEmpty()) {
                    text.kind = widgets::CellKind::Combo;
                    text.items = list;
                    text.editableCombo = false;
                }
                setCellType(r, c, text);
            }
        }
    }
    showTexts(sheet);
    // Spans go in after the resize, since they refer to existing rows and columns. Inclusive ends
    // become counts: {2, 1, 2, 4} is set as one row by four columns.
    for (const CellRange &s : sheet.spans())
        setSpan(s.top, s.left, s.bottom - s.top + 1, s.right - s.left + 1);
    // m_showing is still on here, so the sheet's cursor position is taken without asking
    // beforeMove or m_canEnter.
    setCurrentCell(sheet.cursorRow, sheet.cursorColumn);
    if (sheet.topRow > 0)
        scrollTo(model()->index(sheet.topRow, 0), QAbstractItemView::PositionAtTop);
    else
        scrollToTop();
    setUpdatesEnabled(true);
    m_showing = false;
}

// Besides the text it renews colours, font, alignment and data of the cells. Spans, boxes and cell
// types stay as showSheet left them, so a text change that alters merging needs showSheet.
void StatementGrid::showTexts(const SheetGrid &sheet)
{
    // Restores the former value rather than false, so that a call from showSheet leaves the flag
    // on for the steps after it.
    const QScopedValueRollback<bool> showing(m_showing, true);
    for (int r = 0; r < sheet.rows(); ++r) {
        for (int c = 0; c < sheet.columns(); ++c) {
            const SheetCell cell = sheet.cell(r, c);
            // A group label down a narrow merged column stands one character per line; wide
            // merged columns (item names, amounts) and texts with breaks of their own do not.
            QString shown = cell.text;
            const bool check = c != 3 && (cell.data == 1 || cell.data == 2);
            // ABC in a merged, word-wrapped column of 600 twips becomes A, B and C on three lines;
            // at 711 twips it stays whole. Splitting at the empty string also yields empty ends,
            // which SkipEmptyParts drops.
            if (sheet.isMergedColumn(c) && sheet.wordWrap() && shown.size() > 1 && sheet.columnWidth(c) <= 710
                && !shown.contains(QLatin1Char('\n')))
                shown = QStringList(shown.split(QString(), Qt::SkipEmptyParts)).join(QLatin1Char('\n'));
            shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            setText(r, c, shown);
            QTableWidgetItem *it = item(r, c);
            if (!it)
                continue;
            if (check)
                it->setData(Qt::CheckStateRole, cell.data == 1 ? Qt::Checked : Qt::Unchecked);
            const QColor back = roleColor(cell.role);
            it->setBackground(back.isValid() ? QBrush(back) : QBrush());
            if (cell.fore == ForeRole::TaxBlue)
                it->setForeground(QColor(0, 0, 255));
            else if (cell.fore == ForeRole::NoteRed)
                it->setForeground(QColor(255, 0, 0));
            else if (cell.fore == ForeRole::AutomaticGrey)
                it->setForeground(roleColor(CellRole::Automatic));
            else
                it->setForeground(QBrush());
            QFont f = font();
            f.setBold(cell.bold);
            it->setFont(f);
            it->setTextAlignment(displayAlignment(sheet, r, c));
            it->setData(Qt::UserRole, cell.data);
        }
    }
}

bool StatementGrid::openEditor()
{
    const QModelIndex index = currentIndex();
    if (!index.isValid() || !m_canEdit || !m_canEdit(index.row(), index.column()))
        return false;
    // AllEditTriggers opens the editor whatever triggers are enabled, and the call still passes
    // through the override of edit, so beforeEdit can refuse it.
    return edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

bool StatementGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Only a call that would open a new editor asks the window first.
    const bool opens = index.isValid() && !m_showing && state() != EditingState && !indexWidget(index)
                       && (trigger == AllEditTriggers || (editTriggers() & trigger))
                       && isEditableCell(index.row(), index.column());
    if (opens && m_events.beforeEdit && !m_events.beforeEdit(index.row(), index.column()))
        return false;
    if (!SpreadGrid::edit(index, trigger, event))
        return false;
    // opens holds the state from before the base call; by now the new editor would look like one
    // already open. An editor that was open earlier is not reported again.
    if (opens) {
        if (QWidget *editor = indexWidget(index)) {
            editor->installEventFilter(this);
            if (m_events.editorOpened)
                m_events.editorOpened(editor);
        }
    }
    return true;
}

void StatementGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The press before it has moved the cursor or been refused; the window decides whether
    // the double click edits the cursor cell.
    if (m_events.doubleClicked && event->button() == Qt::LeftButton) {
        // Skipping the base call keeps the DoubleClicked trigger from opening an editor on its
        // own.
        event->accept();
        m_events.doubleClicked();
        return;
    }
    SpreadGrid::mouseDoubleClickEvent(event);
}

bool StatementGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_events.editorArrow && qobject_cast<QLineEdit *>(watched)
        && watched->parent() == viewport()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier)
            m_events.editorArrow(currentRow(), currentColumn(), key->key() == Qt::Key_Up);
    }
    // The arrow is merely reported; the key goes on to the base class for its usual handling.
    return SpreadGrid::eventFilter(watched, event);
}

void StatementGrid::paintEvent(QPaintEvent *event)
{
    // The base paints first, since cell backgrounds would otherwise cover the frames and marks.
    SpreadGrid::paintEvent(event);
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Dark));
    const int rows = rowCount();
    const int columns = columnCount();
    // rowAt gives -1 where no row lies: at the top, row 0 is taken, at the bottom, the last row.
    // An empty grid gets lastRow -1 and draws nothing.
    const int firstRow = qMax(0, rowAt(0));
    int lastRow = rowAt(viewport()->height());
    if (lastRow < 0)
        lastRow = rows - 1;
    for (int r = firstRow; r <= lastRow; ++r) {
        if (isRowHidden(r))
            continue;
        for (int c = 0; c < columns; ++c) {
            QRect rect = visualRect(model()->index(r, c));
            if (!rect.isValid())
                continue;
            if (m_boxed.contains(cellKey(r, c))) {
                // drawRect with a one-pixel pen covers one pixel more than the rectangle's size,
                // so a cell 100 wide is framed with a width of 99 to stay inside it.
                rect.adjust(0, 0, -1, -1);
                painter.drawRect(rect);
            }
            if (c == 3) {
                const QTableWidgetItem *it = item(r, c);
                if (it && it->data(Qt::UserRole).toInt() == 1) {
                    // Measured afresh, because a boxed cell has had rect shrunk above.
                    QRect mark = visualRect(model()->index(r, c)).adjusted(0, 0, -2, 0);
                    painter.save();
                    painter.setPen(palette().color(QPalette::Text));
                    painter.drawText(mark, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                                     QStringLiteral("△"));
                    painter.restore();
                }
            }
        }
    }
}

} // namespace fintrans
