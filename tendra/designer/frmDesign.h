#pragma once

// The designer window: one sheet design, one design page at a time, drawn by the page renderer
// at the display factor, with rulers, grab handles, the mouse tools, the edit commands and the
// one-level undo. The shell reaches it through its public members.

#include "CHandles.h"
#include "itemref.h"

#include <gdiobjects.h>
#include <geometry.h>

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QWidget>

#include <memory>

class QLabel;
class QPainter;
class QPlainTextEdit;
class QScrollArea;
class QStatusBar;
class QTimer;
class QToolBar;
class QAction;
class DesignCanvas;
class RulerStrip;
namespace tabletool {
struct TableRequest;
}

class frmDesign : public QWidget
{
    Q_OBJECT

public:
    // Shows the sheet named gstrCurrentSheet.
    explicit frmDesign(QWidget *parent = nullptr);
    ~frmDesign() override;

    // Every designer window alive, in creation order.
    static QList<frmDesign *> openWindows();

    QString Tag() const;
    void setMenuSide(bool besidePane) { m_menuSide = besidePane; }

    // Pages and view.
    int CurrentPage() const;
    void setCurrentPage(int page) { m_page = page; }
    int DtCurrentPage() const { return m_page; }
    void ViewZoom(float percent);
    void SetSize();
    void ShowPageStatus(int page, int maxPage);
    void SheetMnuSts();
    void ChangePage(int which);  // 0 first, 1 previous, 2 next, 3 last
    void InsertPage();
    void AddPage();
    void DeletePage();
    float Movexmax() const { return m_drawWidth; }
    float Moveymax() const { return m_drawHeight; }
    void Form_Activate();
    void Refresh() { repaint(); }
    void Form_Deactivate();
    void setPictureView(bool on);
    void setLabelEdit(bool on);

    // Selection and grab handles.
    void SetGrabPos();
    bool CalcSelCtrlRgn();
    const print::dwRECT &SelCtrlRgn() const { return m_selRgn; }
    void SelectAll();
    void BuildHandles();
    std::shared_ptr<CHandle> AddHandle(const designer::ItemRef &item, bool front);
    void ClearHandles();
    std::shared_ptr<CHandle> FirstSelectedHandle() const;
    std::shared_ptr<CHandle> HitGrip(double x, double y);  // display twips
    std::shared_ptr<CHandle> HitItem(double x, double y);  // sheet twips
    void ResetSelectionRegion();
    void SelectInRectangle(const designer::TwipRect &rect, bool add);
    const CHandles &handles() const { return m_handles; }
    std::shared_ptr<CHandle> currentHandle() const { return m_currentHandle; }

    // The reference item's place in the command bar's position boxes.
    void SetTlbXYWidthHeight();

    // Edit commands.
    int fncCopy();
    int fncCut();
    int fncPaste();
    int fncFukusha(float fx, float fy);
    void DeleteSelectControl();
    void fncAlignLeft();
    void fncAlignRight();
    void fncAlignTop();
    void fncAlignBottom();
    void fncAlignWidth();
    void fncAlignHeight();
    void ChangeZOrder(int order);
    // Moves the selected items by (xMove, yMove) display twips unless the region would break
    // the 90-twip margin (only the edge in the moving direction for keyboard moves).
    bool MoveControl(const print::dwRECT &region, double xMove, double yMove, double xMovemax, double yMovemax,
                     bool keyboard, int direction);
    int fncUndo();
    // Every edit of a sheet design ends here: for each designer window whose sheet the edit
    // changed, the design as it stood before the edit becomes the one level of undo, and the
    // style is marked changed; an edit that left every sheet as it was marks nothing.
    static void designChanged();
    void ChangePropertyDt(const QString &rowId, const QString &value);
    // Background picture of the shown page: set from a file (an empty path when the file is
    // missing or of another type), the scanner commands, the settings dialog.
    // True when the page now holds the picture of that file.
    bool setBackPicture(const QString &path);
    QString backPicture() const { return m_backPicturePath; }
    void mnuFileSelectSource_Click();
    void mnuFileAquire_Click();
    void showPictureProperty();
    // The property sheet's "..." button: a picture from a file or the scanner into the selected
    // picture items of the shown page; a cancelled choice or scan changes nothing.
    void loadPictureIntoSelection();
    void SetPicture(const QByteArray &picture, qint32 zoom);
    // The table tool on a band in display twips: asks the table dialog, then makes the table.
    void DrawTable(const QRectF &band);
    // Makes the table the dialog asked for; false when nothing was made.
    bool CreateTable(QRectF band, const tabletool::TableRequest &request);
    void SetTlbFont();

    bool mbLabelEdit = false;
    bool mboolDisp = false;

    // The canvas and the view's values, for the shell and tests.
    QWidget *canvas() const;
    QScrollArea *viewPort() const { return m_vpBack; }
    QPlainTextEdit *labelEditor() const { return m_txtLabelEdit; }
    QStatusBar *statusBar() const { return m_stsBar; }
    QToolBar *toolBar() const { return m_tlb; }
    float zoom() const { return m_zoom; }
    double twipsPerPixel() const;
    // Canvas pixels from display twips and back.
    QPointF pixelsFromDisplay(double x, double y) const;

    // Canvas events (DesignCanvas forwards them).
    void canvasMousePress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pixels);
    void canvasMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF pixels);
    void canvasMouseRelease(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pixels);
    void canvasDoubleClick();
    void paintCanvas(QPainter &painter);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Outline
    {
        bool visible = false;
        bool circle = false;
        bool dotted = false;
        QRectF rect;  // display twips
    };

    design::CDesignSheet *sheet() const;
    design::CDesignPage *shownPage() const;
    int pageOfSheet() const;  // the design page shown: 1 for a single-page sheet
    void repaint();
    void UpdateDesignCommands();
    void BuildToolbar();
    void updatePageButtons(int page, int maxPage);
    // The design as the undo snapshot holds it; empty without a sheet.
    QByteArray designSnapshot() const;
    // When the sheet differs from m_undoBase, m_undoBase becomes the undo snapshot and the
    // sheet as it is now the new base. Whether it differed (true when no snapshot tells).
    bool takeUndoLevel();
    void refreshPropertySheet();
    void showFontTools();
    bool keyPressed(QKeyEvent *event);
    void afterAlign();
    void alignSelection(int edge);  // 0 left, 1 right, 2 top, 3 bottom
    void sameSize(bool width);
    void duplicateFromClipboard(bool atPressPoint, double fx, double fy);
    bool pasteTooLarge();
    void onFormUnload();
    bool moveAllowed(const print::dwRECT &region, double xMove, double yMove, double xMovemax, double yMovemax,
                     bool keyboard, int direction) const;
    // Moves the selection when the move is allowed and moves something.
    bool moveSelection(const print::dwRECT &region, double xMove, double yMove, bool keyboard, int direction);
    // A drag on a locked item: the status line says why nothing moves.
    void tellItemsLocked();
    bool deleteSelected();
    void finishDuplicate();
    void endTableTool();
    void DrawBackPicture(QPainter &painter);
    const QImage *loadedBackPicture(const QString &path);

    // Mouse tools.
    void TrackLineEnd(Qt::KeyboardModifiers modifiers, double x, double y);
    void TrackBoxGrip(double x, double y);
    void CommitLineEnd();
    void CommitBoxGrip();
    void BeginLabelEdit(const designer::ItemRef &label);
    void EndLabelEdit();
    void labelTextChanged();
    bool labelEditorKey(QKeyEvent *event, bool press);
    void autoscrollStep(QPointF display);
    void pointerFeedback(double displayX, double displayY);

    // Controls.
    QToolBar *m_tlb = nullptr;
    QAction *m_pageButtons[4] = {};
    QAction *m_labelEditButton = nullptr;
    QAction *m_picViewButton = nullptr;
    QWidget *m_cmdCorner = nullptr;
    RulerStrip *m_picScaleH = nullptr;
    RulerStrip *m_picScaleV = nullptr;
    QScrollArea *m_vpBack = nullptr;
    QWidget *m_scrollContent = nullptr;
    DesignCanvas *m_picEdit = nullptr;
    QPlainTextEdit *m_txtLabelEdit = nullptr;
    QStatusBar *m_stsBar = nullptr;
    QLabel *m_statusPanel = nullptr;
    QTimer *m_timer1 = nullptr;

    // State.
    float m_zoom = 1;
    float m_drawWidth = 0;
    float m_drawHeight = 0;
    CHandles m_handles;
    std::shared_ptr<CHandle> m_currentHandle;
    int m_grabNo = 0;
    int m_selCount = 0;
    int m_page = 1;
    int m_maxPage = 1;
    QString m_sheetName;
    print::dwRECT m_selRgn;
    design::CPoint m_press;
    bool m_banding = false;
    bool m_moving = false;
    bool m_sizing = false;
    bool m_enterGuard = false;
    double m_scrollStepX = 0;
    double m_scrollStepY = 0;
    bool m_pointerBusy = false;
    bool m_unloading = false;
    bool m_menuSide = false;
    bool m_unloaded = false;
    Outline m_shSelect;
    bool m_linVisible = false;
    QLineF m_linSelect;  // display twips
    designer::ItemRef m_editedLabel;
    QString m_backPicturePath;
    QHash<QString, QImage> m_backPictures;  // loaded pictures by file path
    // The sheet as it stood after the last edit (or at load, or after undo), in the
    // snapshot's form: the state an undo of the next edit goes back to.
    QByteArray m_undoBase;
    bool m_lockedDrag = false;  // a press on an item while items are locked
};
