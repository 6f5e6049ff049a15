#include "tablepaste.h"

#include "entrylimit.h"
#include "gridclipboard.h"

#include <sjis.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTableWidget>

#include <algorithm>

namespace widgets {

namespace {

constexpr const char *kPastesProperty = "_tendra_table_pastes";

class CtrlVPaste final : public QObject
{
public:
    explicit CtrlVPaste(QTableWidget *table)
        : QObject(table)
        , m_table(table)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_table || event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // A cell being edited has its editor, which takes the paste itself.
        const QWidget *focus = QApplication::focusWidget();
        if (!key->matches(QKeySequence::Paste) || (focus && focus != m_table && m_table->isAncestorOf(focus)))
            return false;
        pasteIntoCells(m_table);
        // Taken either way: Ctrl+V never goes on to the dialog.
        return true;
    }

private:
    QTableWidget *m_table;
};

bool takesText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *cell = table->item(row, column);
    if (!cell) {
        // A cell with no item yet is edited with the table's default flags.
        return table->model()->flags(table->model()->index(row, column)) & Qt::ItemIsEditable;
    }
    return (cell->flags() & Qt::ItemIsEditable) && (cell->flags() & Qt::ItemIsEnabled);
}

} // namespace

void pasteIntoCellsOnCtrlV(QTableWidget *table)
{
    if (!table || table->property(kPastesProperty).toBool())
        return;
    table->setProperty(kPastesProperty, true);
    table->installEventFilter(new CtrlVPaste(table));
}

bool pasteIntoCells(QTableWidget *table)
{
    if (!table || !table->isEnabled() || table->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    const QList<QStringList> rows = parseBlockText(QApplication::clipboard()->text());
    if (rows.isEmpty())
        return false;
    int top = table->currentRow();
    int left = table->currentColumn();
    int bottom = top;
    int right = left;
    if (const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges(); !ranges.isEmpty()) {
        const QTableWidgetSelectionRange &range = ranges.last();
        top = range.topRow();
        left = range.leftColumn();
        bottom = range.bottomRow();
        right = range.rightColumn();
    }
    if (top < 0 || left < 0)
        return false;
    int width = 0;
    for (const QStringList &cells : rows)
        width = std::max(width, int(cells.size()));
    const int height = int(rows.size());
    if (pasteFit(height, width, bottom - top + 1, right - left + 1) != PasteFit::Tiled) {
        bottom = top + height - 1;
        right = left + width - 1;
    }
    bottom = std::min(bottom, table->rowCount() - 1);
    right = std::min(right, table->columnCount() - 1);

    QString unkept;
    int refusedCells = 0;
    int cellsPasted = 0;
    for (int row = top; row <= bottom; ++row) {
        const QStringList &cells = rows.at((row - top) % height);
        if (cells.isEmpty())
            continue;
        for (int column = left; column <= right; ++column) {
            if (!takesText(table, row, column))
                continue;
            ++cellsPasted;
            QTableWidgetItem *cell = table->item(row, column);
            const QString held = cell ? cell->text() : QString();
            // 〜 goes in as ～, the form a data file gives back, as it does when typed.
            const QString entry = sjis::toCp932Forms(cells.at((column - left) % int(cells.size())));
            if (const QString refused = unwritableEntry(entry, held); !refused.isEmpty()) {
                ++refusedCells;
                unkept += refused;
                continue;
            }
            if (!cell) {
                cell = new QTableWidgetItem;
                table->setItem(row, column, cell);
            }
            if (cell->text() != entry)
                cell->setText(entry);
        }
    }
    if (refusedCells > 0) {
        unkept = sjis::unkeptCharacters(unkept);  // each character once
        reportEntryRefused(table, cellsPasted > 1 ? blockPasteRefusedMessage(unkept, refusedCells)
                                                  : pasteRefusedMessage(unkept));
    } else if (cellsPasted > 0) {
        pasteTaken();
    }
    return cellsPasted > refusedCells;
}

} // namespace widgets
