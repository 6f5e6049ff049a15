#include "gridcommands.h"

#include <entrylimit.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace documents {

namespace {

// The editor of the cell being edited, when it is a line or text editor.
QWidget *cellEditor(widgets::SpreadGrid *grid)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !grid->isAncestorOf(focus))
        return nullptr;
    return focus;
}

template<typename Action>
bool onEditor(widgets::SpreadGrid *grid, Action action)
{
    if (!grid->isEditing())
        return false;
    QWidget *editor = cellEditor(grid);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        action(line);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(editor))
        action(text);
    else if (auto *rich = qobject_cast<QTextEdit *>(editor))
        action(rich);
    return true;
}

} // namespace

long gridCut(widgets::SpreadGrid *grid)
{
    if (!grid)
        return -1;
    if (!onEditor(grid, [](auto *editor) { editor->cut(); }))
        grid->cutBlock();
    return 0;
}

long gridCopy(widgets::SpreadGrid *grid)
{
    if (!grid)
        return -1;
    if (!onEditor(grid, [](auto *editor) { editor->copy(); }))
        grid->copyBlock();
    return 0;
}

long gridPaste(widgets::SpreadGrid *grid)
{
    if (!grid)
        return -1;
    if (!grid->isEditing()) {
        grid->pasteBlock();
        return 0;
    }
    // Into the editor as its own paste, known as a paste (a refusal says so); a drop-down's
    // editor takes it in its line box.
    QWidget *editor = cellEditor(grid);
    if (auto *rich = qobject_cast<QTextEdit *>(editor))
        rich->paste();
    else if (editor)
        widgets::pasteInto(editor);
    return 0;
}

long gridDelete(widgets::SpreadGrid *grid)
{
    if (!grid)
        return -1;
    if (grid->isEditing())
        grid->commitEdit();
    grid->clearBlock();
    return 0;
}

widgets::SpreadGrid *focusedGrid(std::initializer_list<widgets::SpreadGrid *> grids)
{
    QWidget *focus = QApplication::focusWidget();
    for (widgets::SpreadGrid *grid : grids) {
        if (grid && grid->isVisible() && focus && (focus == grid || grid->isAncestorOf(focus)))
            return grid;
    }
    // Offscreen and before the first focus, the one grid on show counts.
    for (widgets::SpreadGrid *grid : grids) {
        if (grid && grid->isVisible() && !focus)
            return grid;
    }
    return nullptr;
}

} // namespace documents
