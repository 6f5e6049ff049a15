#pragma once

// Paste into a plain table of a dialog whose cells take typed text (the entry grids have their
// own, SpreadGrid::pasteBlock). Ctrl+V on a selected cell that is not being edited pastes the
// clipboard's text into it, as typing it would: a block (cells by TAB, rows by line ends) from
// the selected cell on, tiled over a selection of a multiple of its size, into the rows and
// columns that take typed text, in order; rows and columns of display-only or hidden cells are
// passed over, and cells that take nothing within them are skipped. A block that reaches past
// those cells is pasted nowhere, and the clerk is told why. A cell whose pasted text holds a
// character a data file would not give back, or that its column's rule refuses, keeps what it
// held; each cell set is set through its item, so the window hears of it as of a typed entry
// (QTableWidget::cellChanged). What the table and the window refused of a block is said at
// once, all of it.

class QString;
class QTableWidget;

namespace widgets {

// Ctrl+V on the table pastes (pasteIntoCells) while no cell is being edited.
void pasteIntoCellsOnCtrlV(QTableWidget *table);

// The cells of `column` take only what `pattern` allows (a regular expression matched against
// the whole text, full-width digits, letters and signs taken as their half-width forms, as
// allowOnly takes them when typed); `takes` says so in words ("数字"). A pasted text the rule
// refuses leaves its cell as it was and is said, as a refused character is.
void setPasteRule(QTableWidget *table, int column, const QString &pattern, const QString &takes);

// The paste itself. False when nothing could be pasted (no text, no selected cell, a table that
// takes no entries).
bool pasteIntoCells(QTableWidget *table);

// Ctrl+C (Ctrl+Insert) on selected cells that are not being edited copies the selected block,
// every cell of it (copyCells), not the current cell alone; Ctrl+X (Shift+Delete) copies it and
// empties the cells that take typed text, as clearCells does.
void copyCellsOnCtrlC(QTableWidget *table);
// The copy: the block's text as the entry grids put it on the clipboard, with its rows and
// columns that take no typed text marked for a paste in this program. False without a cell.
bool copyCells(QTableWidget *table);

// Delete on selected cells that are not being edited empties those that take typed text
// (clearCells), each set through its item as a typed empty entry is.
void clearCellsOnDelete(QTableWidget *table);
// False when no cell was emptied.
bool clearCells(QTableWidget *table);

} // namespace widgets
