#pragma once

// The grid of the statement entry window: the shared spread grid showing a SheetGrid. Roles
// become colours here only; the grid draws no lines of its own, only the sheet's boxes, and
// "△" right-aligned in the caption cells whose cell data is 1. Cells join by free merging
// (equal non-empty texts), rows of height 0 are hidden. The cursor refuses cells the window
// does not admit; the editor is opened by a direct call, never by a key sent to the grid.
// Check cells only show their state: the window switches them itself.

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
    // The window's events. beforeMove(old row, old column, new row, new column) answers true to
    // keep the cursor where it is (without it the cursor refuses what canEnter refuses);
    // beforeEdit(row, column) answers false to keep an editor from opening; editorOpened gets
    // every editor that opened; editorArrow(row, column, up) hears Up and Down typed in a text
    // editor before the grid moves on them; doubleClicked replaces the grid's own double click.
    struct Events final
    {
        std::function<bool(int, int, int, int)> beforeMove;
        std::function<bool(int, int)> beforeEdit;
        std::function<void(QWidget *)> editorOpened;
        std::function<void(int, int, bool)> editorArrow;
        std::function<void()> doubleClicked;
    };
    void setEvents(Events events) { m_events = std::move(events); }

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
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Events m_events;
    std::function<bool(int, int)> m_canEnter;
    std::function<bool(int, int)> m_canEdit;
    std::function<QStringList(int, int)> m_lists;
    QSet<quint64> m_boxed;
    bool m_showing = false;
};

} // namespace fintrans
