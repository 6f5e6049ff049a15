#include "tablepaste.h"

#include "entrylimit.h"
#include "fieldhelpers.h"
#include "gridclipboard.h"

#include <sjis.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTableWidget>

#include <algorithm>
#include <functional>
#include <tuple>

namespace widgets {

namespace {

constexpr const char *kPastesProperty = "_tendra_table_pastes";
constexpr const char *kClearsProperty = "_tendra_table_clears";
constexpr const char *kCopiesProperty = "_tendra_table_copies";
constexpr const char *kRulesProperty = "_tendra_table_paste_rules";
constexpr const char *kCutsProperty = "_tendra_table_cuts";

// A key on a table whose cells are not being edited runs an edit of the table's cells (a cell
// being edited has its editor, which takes the key itself); the key never goes on to the dialog.
class TableKey final : public QObject
{
public:
    TableKey(QTableWidget *table, std::function<bool(const QKeyEvent *)> matches, bool (*edit)(QTableWidget *))
        : QObject(table)
        , m_table(table)
        , m_matches(std::move(matches))
        , m_edit(edit)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_table || event->type() != QEvent::KeyPress)
            return false;
        const QWidget *focus = QApplication::focusWidget();
        if (!m_matches(static_cast<QKeyEvent *>(event)) || (focus && focus != m_table && m_table->isAncestorOf(focus)))
            return false;
        m_edit(m_table);
        return true;
    }

private:
    QTableWidget *m_table;
    std::function<bool(const QKeyEvent *)> m_matches;
    bool (*m_edit)(QTableWidget *);
};

void watchKey(QTableWidget *table, const char *property, std::function<bool(const QKeyEvent *)> matches,
              bool (*edit)(QTableWidget *))
{
    if (!table || table->property(property).toBool())
        return;
    table->setProperty(property, true);
    table->installEventFilter(new TableKey(table, std::move(matches), edit));
}

bool takesText(const QTableWidget *table, int row, int column)
{
    if (table->isRowHidden(row) || table->isColumnHidden(column))
        return false;
    const QTableWidgetItem *cell = table->item(row, column);
    if (!cell) {
        // A cell with no item yet is edited with the table's default flags.
        return table->model()->flags(table->model()->index(row, column)) & Qt::ItemIsEditable;
    }
    return (cell->flags() & Qt::ItemIsEditable) && (cell->flags() & Qt::ItemIsEnabled);
}

// The block an edit command works on: the last selected range, else the current cell (top,
// left, bottom, right; -1 without a current cell).
std::tuple<int, int, int, int> selectedBlock(const QTableWidget *table)
{
    if (const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges(); !ranges.isEmpty()) {
        const QTableWidgetSelectionRange &range = ranges.last();
        return {range.topRow(), range.leftColumn(), range.bottomRow(), range.rightColumn()};
    }
    return {table->currentRow(), table->currentColumn(), table->currentRow(), table->currentColumn()};
}

// A text pasted into a cell.
struct Pasted
{
    int row;
    int column;
    QString text;
};

// Sets each cell through its item, as a typed entry is: the window hears of each one (and may
// change the table as it does).
void setCells(QTableWidget *table, const QList<Pasted> &entries)
{
    for (const Pasted &entry : entries) {
        QTableWidgetItem *cell = table->item(entry.row, entry.column);
        if (!cell) {
            cell = new QTableWidgetItem;
            table->setItem(entry.row, entry.column, cell);
        }
        if (cell->text() != entry.text)
            cell->setText(entry.text);
    }
}

} // namespace

void setPasteRule(QTableWidget *table, int column, const QString &pattern, const QString &takes)
{
    if (!table)
        return;
    QVariantMap rules = table->property(kRulesProperty).toMap();
    rules.insert(QString::number(column), QStringList{pattern, takes});
    table->setProperty(kRulesProperty, rules);
}

void pasteIntoCellsOnCtrlV(QTableWidget *table)
{
    watchKey(table, kPastesProperty, [](const QKeyEvent *key) { return key->matches(QKeySequence::Paste); },
             &pasteIntoCells);
}

bool pasteIntoCells(QTableWidget *table)
{
    if (!table || !table->isEnabled())
        return false;
    QList<QStringList> rows = pastedBlock(QApplication::clipboard()->mimeData());
    if (rows.isEmpty())
        return false;
    auto [top, left, bottom, right] = selectedBlock(table);
    if (top < 0 || left < 0)
        return false;
    const int width = blockWidth(rows);
    const int height = int(rows.size());
    if (table->editTriggers() == QAbstractItemView::NoEditTriggers) {
        reportEntryRefused(table, pasteOnNoInputMessage(rows));
        return false;
    }
    // The block goes, in order, into the rows and columns in which a cell takes text; one that
    // reaches past them is pasted nowhere, and said.
    const auto takes = [table](int row, int column) { return takesText(table, row, column); };
    placePastedBlock(top, left, bottom, right, table->rowCount() - 1, table->columnCount() - 1, height, width, takes);
    const QList<int> toRows = inputRows(top, bottom, left, right, takes);
    const QList<int> toColumns = inputColumns(top, bottom, left, right, takes);
    if (const QString refusal = blockRoomRefusal(rows, int(toRows.size()), int(toColumns.size())); !refusal.isEmpty()) {
        reportEntryRefused(table, refusal);
        return false;
    }

    // The cells the block fills: a row of the text shorter than the block leaves the cells past
    // its end as they are.
    QList<Pasted> pasted;
    for (int i = 0; i < toRows.size(); ++i) {
        const QStringList &cells = rows.at(i % int(rows.size()));
        for (int j = 0; j < toColumns.size(); ++j) {
            const int k = j % width;
            if (k < cells.size() && takesText(table, toRows.at(i), toColumns.at(j)))
                pasted.append({toRows.at(i), toColumns.at(j), cells.at(k)});
        }
    }
    const bool block = pasted.size() > 1;
    // What the table's own rules refuse: the pasted text is not taken at all.
    const QVariantMap rules = table->property(kRulesProperty).toMap();
    QList<CellRefusal> said;
    QList<Pasted> entries;  // what goes in, in the form it is taken
    QString unkept;
    int unkeptCells = 0;
    QString ruleRefusal;
    for (const Pasted &at : std::as_const(pasted)) {
        QTableWidgetItem *cell = table->item(at.row, at.column);
        const QString held = cell ? cell->text() : QString();
        // 〜 goes in as ～, the form a data file gives back, as it does when typed.
        QString entry = sjis::toCp932Forms(at.text);
        if (const QStringList rule = rules.value(QString::number(at.column)).toStringList(); rule.size() == 2) {
            entry = narrowAscii(entry);
            const QRegularExpression pattern(QRegularExpression::anchoredPattern(rule.at(0)));
            if (!pattern.match(entry).hasMatch()) {
                said.append({at.row, at.column, blockCellRefusedReason(at.text, rule.at(1), QString())});
                if (ruleRefusal.isEmpty())
                    ruleRefusal = refusedInputMessage(entry, rule.at(1), true);
                continue;
            }
        }
        if (const QString refused = unwritableEntry(entry, held); !refused.isEmpty()) {
            said.append({at.row, at.column, refusedCharactersReason(at.text, refused)});
            unkept += refused;
            ++unkeptCells;
            continue;
        }
        entries.append({at.row, at.column, entry});
    }
    const int refusedByTable = int(said.size());
    if (!block) {
        // One cell: said as a paste into it is; what the window says of the text it took (a
        // date that is no date) comes after, and stands.
        if (said.isEmpty())
            pasteTaken();
        else
            reportEntryRefused(table, ruleRefusal.isEmpty() ? pasteRefusedMessage(sjis::unkeptCharacters(unkept))
                                                            : ruleRefusal);
        setCells(table, entries);
        return !pasted.isEmpty() && refusedByTable == 0;
    }
    // Each cell set through its item, so the window hears of it as of a typed entry; what it
    // refuses (a date that is no date) is said with the table's refusals, all at once.
    {
        GatheredRefusals gathering(table);
        setCells(table, entries);
        said += gathering.take();
    }
    if (said.isEmpty())
        pasteTaken();
    else
        reportBlockPasteRefused(table, said, int(said.size()), unkeptCells == int(said.size()) ? unkept : QString());
    return int(pasted.size()) > refusedByTable;
}

void copyCellsOnCtrlC(QTableWidget *table)
{
    watchKey(table, kCopiesProperty, [](const QKeyEvent *key) { return key->matches(QKeySequence::Copy); },
             &copyCells);
    watchKey(table, kCutsProperty, [](const QKeyEvent *key) { return key->matches(QKeySequence::Cut); },
             [](QTableWidget *cut) { return copyCells(cut) && clearCells(cut); });
}

bool copyCells(QTableWidget *table)
{
    if (!table || table->currentRow() < 0 || table->currentColumn() < 0)
        return false;
    auto [top, left, bottom, right] = selectedBlock(table);
    QList<QStringList> rows;
    for (int row = top; row <= bottom; ++row) {
        if (table->isRowHidden(row))
            continue;
        QStringList cells;
        for (int column = left; column <= right; ++column) {
            if (table->isColumnHidden(column))
                continue;
            const QTableWidgetItem *cell = table->item(row, column);
            cells << (cell ? cell->text() : QString());
        }
        rows << cells;
    }
    // Hidden lines are left out of the text; display-only ones are kept and marked, so that
    // a paste in this program passes over them as it does where it lands.
    const auto takes = [table](int row, int column) { return takesText(table, row, column); };
    QList<int> fixedRows;
    QList<int> fixedColumns;
    const QList<int> inRows = inputRows(top, bottom, left, right, takes);
    if (!inRows.isEmpty()) {
        const QList<int> inColumns = inputColumns(top, bottom, left, right, takes);
        int at = 0;
        for (int row = top; row <= bottom; ++row) {
            if (table->isRowHidden(row))
                continue;
            if (!inRows.contains(row))
                fixedRows << at;
            ++at;
        }
        at = 0;
        for (int column = left; column <= right; ++column) {
            if (table->isColumnHidden(column))
                continue;
            if (!inColumns.contains(column))
                fixedColumns << at;
            ++at;
        }
    }
    QApplication::clipboard()->setMimeData(blockMimeData(rows, QStringLiteral("\r\n"), fixedRows, fixedColumns));
    return true;
}

void clearCellsOnDelete(QTableWidget *table)
{
    watchKey(table, kClearsProperty,
             [](const QKeyEvent *key) { return key->key() == Qt::Key_Delete && !(key->modifiers() & ~Qt::KeypadModifier); },
             &clearCells);
}

bool clearCells(QTableWidget *table)
{
    if (!table || !table->isEnabled() || table->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    if (ranges.isEmpty() && table->currentRow() >= 0 && table->currentColumn() >= 0)
        ranges << QTableWidgetSelectionRange(table->currentRow(), table->currentColumn(), table->currentRow(),
                                             table->currentColumn());
    bool cleared = false;
    for (const QTableWidgetSelectionRange &range : std::as_const(ranges)) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
                QTableWidgetItem *cell = table->item(row, column);
                // Set through the item, as a typed empty entry is: the window hears of each one.
                if (cell && takesText(table, row, column) && !cell->text().isEmpty()) {
                    cell->setText(QString());
                    cleared = true;
                }
            }
        }
    }
    return cleared;
}

} // namespace widgets
