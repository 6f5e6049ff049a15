#pragma once

// What the main window asks of the sheet designer: its font and position routines, the tool
// kind, the current designer window and its small owned windows. The designer installs its
// implementation with setDesignerLink(); until then every call does nothing or refuses.

#include <QString>

class QWidget;

// The selected item's place in twips: Left/Top/Width/Height for boxes, X1/Y1/X2/Y2 for lines.
struct ItemGeometry final
{
    double left = 0, top = 0, width = 0, height = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class DesignerLink
{
public:
    virtual ~DesignerLink() = default;

    // gobjDesignForm: a designer window was activated and is still open.
    virtual bool hasDesignForm() const { return false; }
    virtual void repaintDesignForm() {}
    // The designer's own toolbar buttons "picview" and "labeledit"; mbLabelEdit.
    virtual void setPictureView(bool on) {}
    virtual void setLabelEdit(bool on) {}

    // gintToolKind: the item kind the next mouse press creates (0 select ... 8 arc).
    virtual void setToolKind(int kind) {}
    // The quick-table tool: gbTableToolActive := True, gintToolKind := 0.
    virtual void armTableTool() {}

    // Font routines: change every selected label, data box, digit grid and check item.
    virtual void ChangeFontName(const QString &name) {}
    virtual void ChangeFontSize(float size) {}
    virtual void ChangeFontBold(bool on) {}
    virtual void ChangeFontItalic(bool on) {}
    virtual void ChangeFontUnderline(bool on) {}

    // gbytSelectedKind and the selected item's place.
    virtual int selectedKind() const { return 0; }
    virtual ItemGeometry selectedGeometry() const { return {}; }
    // Each answers false and changes nothing when the value does not fit the sheet.
    virtual bool ChangeLeft(qint32 twips) { return false; }
    virtual bool ChangeTop(qint32 twips) { return false; }
    virtual bool ChangeWidth(qint32 twips) { return false; }
    virtual bool ChangeHeight(qint32 twips) { return false; }
    virtual bool ChangeLineX1(double twips) { return false; }
    virtual bool ChangeLineY1(double twips) { return false; }
    virtual bool ChangeLineX2(double twips) { return false; }
    virtual bool ChangeLineY2(double twips) { return false; }

    // Owned windows: the duplicate dialog (modal), the move toolbar and the property window.
    virtual void showDuplicateDialog(QWidget *owner) {}
    virtual void showMoveBar(QWidget *owner) {}
    virtual bool isMoveBarShown() const { return false; }
    virtual void closeMoveBar() {}
    // Shows frmProperty modeless and fills it for the selected item (ShowProperty).
    virtual void showPropertyWindow(QWidget *owner) {}
    // Hides the property window without closing it: it counts as shown and comes back with the
    // next showing (the special-input sheet's activation).
    virtual void hidePropertyWindow() {}
    // Hides the move toolbar and the property window while the print preview is open, and shows
    // again on `visible` what was hidden.
    virtual void setToolWindowsVisible(bool visible) {}
};

// The installed designer, or a do-nothing one.
DesignerLink &designerLink();
// Installs the designer (nullptr: back to none). The caller keeps ownership.
void setDesignerLink(DesignerLink *link);
