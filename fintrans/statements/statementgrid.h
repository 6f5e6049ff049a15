#pragma once

// The grid of the statement entry window: the shared spread grid showing a SheetGrid. Roles
// become colours here only; the grid draws no lines of its own, only the sheet's boxes, and
// "△" right-aligned in the caption cells whose cell data is 1. Cells join by free merging
// (equal non-empty texts), rows of height 0 are hidden. The cursor refuses cells the window
// does not admit; the editor is opened by a direct call, never by a key sent to the grid.

#include "sheetgrid.h"

#include <spreadgrid.h>

#include <QSet>

#include <functional>

namespace fintrans {

class StatementGrid final : public widgets::SpreadGrid
{
    Q_OBJECT

public:
    explicit StatementGrid(QWidget *parent = nullptr);

    // Who decides where the cursor may stand and what may be edited.
    void setCellRules(std::function<bool(int, int)> canEnter, std::function<bool(int, int)> canEdit);
    // The entries of an editable cell that offers a drop-down list (empty: a plain cell).
    void setCellLists(std::function<QStringList(int, int)> lists) { m_lists = std::move(lists); }

    // Shows the whole sheet: size, widths, heights, colours, texts, spans, boxes, cursor.
    void showSheet(const SheetGrid &sheet);
    // Writes the texts alone again (after an amount display).
    void showTexts(const SheetGrid &sheet);
    // Opens the cell editor on the cursor cell when the cell may be edited.
    bool openEditor();
    // Whether the grid is writing a sheet into its cells (its change signals are no edits).
    bool isShowing() const { return m_showing; }

    static QColor roleColor(CellRole role);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<bool(int, int)> m_canEnter;
    std::function<bool(int, int)> m_canEdit;
    std::function<QStringList(int, int)> m_lists;
    QSet<quint64> m_boxed;
    bool m_showing = false;
};

} // namespace fintrans
