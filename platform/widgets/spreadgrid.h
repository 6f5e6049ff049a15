#pragma once

// The grid of the entry windows, over QTableWidget. Every cell has a kind (text with a limit
// in CP932 bytes, whole number with a range, check box, drop-down, static text, locked), and
// the grid reports every cell whose value the user changed, whether by typing, a check-box
// click, or a block cut, paste or clear, through one signal: windows store their records
// from that signal alone. Moves of the active cell ask first (leaveCell) and may be refused.
// Blocks travel over the clipboard as tab-separated text. Leading rows and columns may be
// frozen (they stay in view while the rest scrolls).

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include <functional>

#include "gridclipboard.h"

class QTableView;

namespace widgets {
class OverlayView;
}

namespace widgets {

enum class CellKind { Text, Number, Check, Combo, Static, Locked };

struct CellType final
{
    CellKind kind = CellKind::Text;
    int byteLimit = 0;          // Text, Combo: at most this many CP932 bytes (0: no limit)
    int charLimit = 0;          // Text, Combo: at most this many characters typed (0: no limit); a
                                // longer text the cell already holds is kept, not cut
    bool digitsOnly = false;    // Text: only 0-9 can be typed
    bool lettersOnly = false;   // Text: only A-Z and a-z can be typed or pasted
    bool lettersAndDigits = false;  // Text: only A-Z, a-z and 0-9 can be typed or pasted
    bool upperCase = false;     // Text: stored in upper case
    QString pattern;            // Text, Combo: what may be typed or pasted, a regular expression over the
                                // whole text (full-width digits and letters as half-width); empty: anything
    QString takes;              // Text, Combo: what `pattern` takes, in words, said when it refuses an entry
    bool multiLine = false;     // Text: Ctrl+Enter starts a new line in the cell, Enter ends the entry
    qint64 minimum = 0;         // Number: the range; a value outside it is refused
    qint64 maximum = 0;
    bool thousands = false;     // Number: shown with "," between thousands
    QStringList items;          // Combo: the list
    bool editableCombo = true;  // Combo: whether a text of one's own may be typed
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool operator==(const CellType &) const = default;
};

// A block of cells, 0-based and inclusive; `top` < 0 means none.
struct GridBlock final
{
    int top = -1;
    int bottom = -1;
    int left = -1;
    int right = -1;
    bool isValid() const { return top >= 0 && left >= 0 && bottom >= top && right >= left; }
    int rowCount() const { return bottom - top + 1; }
    int columnCount() const { return right - left + 1; }
    bool contains(int row, int column) const
    {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool operator==(const GridBlock &) const = default;
};

// Cuts a text to at most `maxBytes` CP932 bytes at a whole character (0: unchanged).
QString limitBytes(const QString &text, int maxBytes);

class SpreadGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit SpreadGrid(QWidget *parent = nullptr);
    ~SpreadGrid() override;

    // Cell kinds: a column's type applies to every cell that has no type of its own.
    void setColumnType(int column, const CellType &type);
    void setCellType(int row, int column, const CellType &type);
    // The cell goes back to its column's type.
    void clearCellType(int row, int column);
    // The type of every cell that has neither a column type nor one of its own; unlike a
    // column type it makes no cells.
    void setDefaultType(const CellType &type) { m_defaultType = type; }
    CellType cellType(int row, int column) const;
    bool isEditableCell(int row, int column) const;

    // A cell's value: the text as stored (numbers without separators), "1" or "0" for a check
    // cell. setText changes the cell without a change signal (windows filling themselves).
    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    bool isChecked(int row, int column) const;
    // A cell whose last entry or paste was cut to its limit (the clerk was told); it is drawn
    // tinted with the reason as its tip until it gets another text.
    bool isCellShownFull(int row, int column) const;

    // Sizes in twips, the unit the windows lay themselves out in.
    void setColumnWidthTwips(int column, int twips);
    void setRowHeightTwips(int row, int twips);

    // Whether a cell editor is open, and closing it with its text stored.
    bool isEditing() const;
    void commitEdit();

    // The selected block, or the active cell alone when nothing is selected.
    GridBlock selectedBlock() const;

    // Clipboard editing of a block. Copy leaves the cells alone; cut and clear empty the
    // editable cells (Delete on cells not being edited clears them); paste writes the
    // clipboard's block from the active cell on (tiled over a selection that is a multiple of
    // its size) into the cells that take input, in order: rows and columns in which no cell of
    // the target takes input (locked, static or hidden) are passed over, and so are those of a
    // block copied in this program; a block that reaches past the cells that take input is
    // pasted nowhere, and said (blockFits). Each cell whose value changed gets one cellEdited
    // signal.
    // Copy and cut return the block.
    GridBlock copyBlock();
    GridBlock cutBlock();
    void clearBlock();
    void pasteBlock();
    // The block that a pasted block of `rows` x `columns` fills in `selection`: the selection
    // when it holds a multiple of the block in rows and columns that take input (`fit`
    // Tiled), else the block from its top-left cell that holds as many of them as the pasted
    // one (Single or Mismatch).
    GridBlock pasteTarget(const GridBlock &selection, int rows, int columns, PasteFit *fit = nullptr) const;
    // Whether `rows` pasted into `target` (pasteTarget) find room in its cells that take input
    // (fitToInputCells: empty cells past them are left out of `rows`); when not, the clerk is
    // told why nothing was pasted.
    bool blockFits(QList<QStringList> &rows, const GridBlock &target);
    // Writes `rows` into the rows and columns of `target` that take input, in order, repeating
    // the block when the target holds more; each value passes the rule of its cell as if typed
    // there. What the cells of a block refused (the grid's rules and the window's, as it hears
    // of each changed cell) is said at once, all of it.
    void pasteRows(const QList<QStringList> &rows, const GridBlock &target);
    // What Ctrl+V on a cell that is not being edited does: the window's own paste command where
    // it has one (a question first, a mark that the data changed), else pasteBlock.
    void setPasteCommand(std::function<void()> command) { m_pasteCommand = std::move(command); }
    // Row end of the copied text; CR LF unless set.
    void setClipboardRowEnd(const QString &rowEnd) { m_rowEnd = rowEnd; }
    QString clipboardRowEnd() const { return m_rowEnd; }

    // A grid of many cells makes a cell only when it gets a value or a type of its own, not for
    // every inserted row and column (a free sheet of 32767 x 256 would otherwise fill memory).
    void setLazyItems(bool lazy) { m_lazyItems = lazy; }

    // Leading rows and columns that stay in view while the grid scrolls. Frozen columns keep
    // their column-header captions when the grid shows its column header.
    void setFrozen(int rows, int columns);
    int frozenRows() const { return m_frozenRows; }
    int frozenColumns() const { return m_frozenColumns; }
    // A vertical line of this colour along the right edge of the frozen columns, from the top of
    // the grid down to the last row (at most to the bottom of the visible cells); an invalid
    // colour takes it away.
    void setFrozenEdgeLine(const QColor &color);
    QWidget *frozenEdgeLine() const { return m_frozenEdge; }

    // Moves the active cell as a key or click would: asks leaveCell first. True when moved.
    bool moveToCell(int row, int column);

    // Enter that ends an entry in a cell's editor also goes on as Enter on the cell does (the
    // window's key rules first, then the grid's Enter direction), once the entry was taken: what
    // the clerk types next never goes into the cell just filled. An entry refused (a number out
    // of range, a date its window opens again, a message over the window) stays where it is.
    void setEnterAfterEntry(bool on) { m_enterAfterEntry = on; }
    // While that Enter is handed on: a window whose Enter on a cell starts the cell's entry
    // leaves it to the grid's Enter direction instead.
    bool isEndingEntry() const { return m_endingEntry; }

    // Brings a cell into view below and right of the frozen parts.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    // The user changed the value of a cell (typing, a check click, cut, paste or clear).
    void cellEdited(int row, int column);
    // The active cell is about to move; a receiver sets *cancel to keep it where it is.
    void leaveCell(int row, int column, int newRow, int newColumn, bool *cancel);
    // A right click on a cell; without a receiver the grid shows its own edit menu.
    void cellRightClicked(int row, int column, const QPoint &globalPos);
    // Enter without Shift, Ctrl or Alt ended the entry in a cell's editor (the value is
    // committed and the editor closed by then). An Enter that confirms an input-method
    // conversion ends nothing and is not reported.
    void entryEndedByEnter(int row, int column);
    // A cell refused what was typed or pasted into it (a letter in a number cell, a digit in a
    // letter cell, a number out of range); the cell kept its value. Sent once per keystroke
    // or paste, after the event that brought the input; without a receiver the grid beeps. A
    // number out of range is also said by the grid at its cell as the entry ends, with the
    // range (the entry notice).
    void inputRefused(int row, int column);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class SpreadDelegate;
    void onItemChanged(QTableWidgetItem *item);
    void applyType(QTableWidgetItem *item, const CellType &type);
    QTableWidgetItem *ensureItem(int row, int column);
    void ensureItems(int firstRow, int lastRow);
    void shiftCellTypes(bool rows, int first, int count);
    bool refuseMove(int row, int column);
    // Whether the window hears of refused input (inputRefused) and says it itself.
    bool hearsRefusals() const;
    QModelIndex nextInputCell(bool forward) const;
    void moveOnAfterEntry(int row, int column);
    // Whether a paste writes into the cell: it takes input and is not hidden.
    bool takesPaste(int row, int column) const;
    // The column as a message names it (「般特」の欄), from its heading; empty without one.
    QString columnPlace(int column) const;
    // `why` (when empty) gets the message of a refusal the clerk is told of (a number out of
    // range, a text longer than the cell takes, a character the data files cannot hold);
    // `unkept`, when given, the characters a data file would not give back for which the text
    // was refused (`why` is then left to other refusals).
    bool writeCell(int row, int column, const QString &text, bool *refused = nullptr, QString *why = nullptr,
                   QString *unkept = nullptr);
    void markCellFull(int row, int column, bool full, const QString &message);
    void layoutFrozen();
    void placeFrozenEdge();
    int frozenHeight() const;
    int frozenWidth() const;
    OverlayView *makeOverlay();
    OverlayView *overlayAt(int row, int column) const;
    void showEditMenu(const QPoint &globalPos);
    void rightClickAt(const QModelIndex &index, const QPoint &globalPos);
    bool ownsEditor(const QWidget *editor) const;
    void editNextAfterFrozen(QAbstractItemDelegate::EndEditHint hint);
    // The hint with which an editor closes: a move on to the next cell is none when the entry
    // was refused.
    QAbstractItemDelegate::EndEditHint keptOnRefusal(QAbstractItemDelegate::EndEditHint hint) const;
    // An entry refused as it ended (a number out of range): said at once at its cell (a beep
    // without `message`), the click or key that ended it held back, the window told after
    // (inputRefused).
    void refuseEntry(int row, int column, const QString &message);
    // A keystroke or paste the cell refused: the window hears of it (inputRefused), or else
    // `said` is said at the cell (a beep without it).
    void reportRefused(int row, int column, const QString &said = QString());

    QList<CellType> m_columnTypes;
    QHash<quint64, CellType> m_cellTypes;
    CellType m_defaultType;
    int m_quiet = 0;
    QString m_rowEnd = QStringLiteral("\r\n");
    bool m_lazyItems = false;
    int m_frozenRows = 0;
    int m_frozenColumns = 0;
    OverlayView *m_topOverlay = nullptr;
    OverlayView *m_leftOverlay = nullptr;
    OverlayView *m_cornerOverlay = nullptr;
    QWidget *m_frozenEdge = nullptr;
    QPointer<QWidget> m_lastEditor;  // the editor the delegate made last
    std::function<void()> m_pasteCommand;
    bool m_enterAfterEntry = false;
    bool m_endingEntry = false;
    bool m_entryRefused = false;  // the entry last committed was refused, by the cell's rule or its window's
};

} // namespace widgets
