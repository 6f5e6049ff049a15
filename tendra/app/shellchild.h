#pragma once

// The members the main window calls on its active child window. Each window kind implements
// the ones it offers; every other member does nothing, so a command reaching a window that
// lacks it is simply ignored.

#include <QString>

#include <optional>

class ShellChild
{
public:
    virtual ~ShellChild() = default;

    // Role tag: "MENU" (navigation pane), "SPREAD" (special-input sheet), "DESIGN" for designer
    // windows; empty for document and dialog windows.
    virtual QString shellTag() const { return QString(); }

    // Edit commands (the first six run one timer tick after the click).
    virtual void fncCut() {}
    virtual void fncCopy() {}
    virtual void fncPaste() {}
    virtual void DeleteRow() {}
    virtual void DeleteCol() {}
    virtual void SelectAll() {}
    virtual void fncUndo() {}

    // Pages, rows and columns.
    virtual void DeletePage() {}
    virtual void InsertPage() {}
    virtual void AddPage() {}
    virtual void InsertRow() {}
    virtual void AddRow() {}
    virtual void InsertCol() {}
    virtual void AddCol() {}
    virtual void ChangePage(int which) {}  // 0 first, 1 previous, 2 next, 3 last

    // Pickers and sorting of the grid windows.
    virtual void SikakuShow() {}
    virtual void CodeShow() {}
    virtual void ShowSortForm() {}
    virtual void SortAZ(int order) {}  // 0 ascending, 1 descending
    virtual void Change_OtherName() {}
    virtual void InitComboList() {}

    // Window placement: large fonts, and placing itself right of the navigation pane.
    virtual void ChangeSize() {}
    virtual void MenuSide(bool besidePane) {}

    // The designer's members.
    virtual void mnuFileSelectSource_Click() {}
    virtual void mnuFileAquire_Click() {}
    virtual void fncAlignLeft() {}
    virtual void fncAlignRight() {}
    virtual void fncAlignTop() {}
    virtual void fncAlignBottom() {}
    virtual void fncAlignHeight() {}
    virtual void fncAlignWidth() {}
    virtual void ChangeZOrder(int order) {}  // 0 to the front, 1 to the back
    virtual void ViewZoom(float percent) {}
    virtual void BackPicture() {}
    virtual void ChangePropertyDt(const QString &rowId, const QString &value) {}
    // True while the designer itself writes the reference item's font into the font tools;
    // no value when the window has no such flag.
    virtual std::optional<bool> mboolDisp() const { return std::nullopt; }
};
