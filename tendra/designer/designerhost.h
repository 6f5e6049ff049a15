#pragma once

// What the designer asks of the shell around it: the command bar's tools, the window list,
// the main status bar, the property window, the navigation pane, the style-changed flag and
// the multiple-document area. The shell installs its own host; until then every call does
// nothing and the designer works on its own (tests install a host that records the calls).

#include <QString>

class QPoint;
class QRect;
class frmDesign;

namespace design {
class CDesignSheet;
}

class DesignerHost
{
public:
    virtual ~DesignerHost() = default;

    // Command-bar tools by id.
    virtual void setToolEnabled(const QString &id, bool enabled) {}
    virtual int toolState(const QString &id) const { return 0; }
    virtual void setToolState(const QString &id, int state) {}
    virtual QString toolText(const QString &id) const { return QString(); }
    virtual void setToolText(const QString &id, const QString &text) {}
    virtual void setToolCaption(const QString &id, const QString &caption) {}
    // Selects the first entry of the font list "IDM_FONT" equal to the name; false when none.
    virtual bool selectFontEntry(const QString &name) { return false; }
    virtual void setCommandBarRedraw(bool on) {}
    virtual void applyCommandState(qint32 state) {}
    virtual void addWindowListEntry(const QString &caption) {}
    virtual void removeWindowListEntry(const QString &caption) {}
    virtual void showPopupMenu(const QPoint &globalPosition) {}
    // Panel 1 of the main window's status bar.
    virtual void setMainStatusText(const QString &text) {}

    // gbStyleChanged, gbLockControls (from the lock tool's state), gbPropertyShown.
    virtual void markStyleChanged() {}
    virtual bool lockControls() const { return false; }
    virtual void applyLockTool() {}
    virtual bool propertyShown() const { return false; }
    // Opens or refreshes the property window; closes it.
    virtual void showPropertyWindow() {}
    virtual void closePropertyWindow() {}
    // Writes a value text into the property window's row with that id (after the font tools).
    virtual void setPropertyValue(const QString &rowId, const QString &value) {}
    // The property window was closed (gbPropertyShown := False).
    virtual void propertyWindowClosed() {}

    // The navigation pane: selects a sheet.
    virtual void syncSheetList(const QString &sheetName) {}
    // Whether a designer window opens beside the pane ("ShowMenuSideSheet").
    virtual bool besidePaneSetting() const;
    virtual void placeMenuPaneLeft() {}

    // The multiple-document area: makes a designer window (the shell's own kind) and shows it,
    // beside the pane, restored or maximised.
    virtual frmDesign *createDesignWindow();
    virtual void showDesignWindow(frmDesign *window, bool besidePane);

    // Pages a single-page sheet prints for the entered data (at least 1); the permit-date pages
    // of the data binding.
    virtual qint32 sheetPageCount(const design::CDesignSheet &sheet) const { return 1; }
    virtual void buildPermitDatePages() {}
};

DesignerHost &designerHost();
// The caller keeps ownership; nullptr goes back to the do-nothing host.
void setDesignerHost(DesignerHost *host);
