#pragma once

#include "shellchild.h"

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>

class MDIMain;
namespace panelayout {
struct HintHeights;
}
class QCheckBox;
class QLabel;
class QMdiSubWindow;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The navigation pane: the data page (the eleven documents and the buttons of the data
// entry) and the design page (the sheets of the current style and their commands), with a
// hint pane below. An application counts as open exactly while the pane is loaded.
class frmMenu final : public QWidget, public ShellChild
{
    Q_OBJECT

public:
    ~frmMenu() override;

    // The loaded pane, or nullptr.
    static frmMenu *instance();
    // Loads the pane into the main window's area (when not loaded yet) and shows it.
    static frmMenu *showPane(MDIMain *mainWindow);

    QString shellTag() const override { return QStringLiteral("MENU"); }
    void ChangeSize() override;

    // 0 data page, 1 design page.
    int ActivTabNo() const;
    void InitlstSheet();
    void UpdateList();
    void SyncDataList(qint32 document);
    void SyncList(const QString &sheetName);
    void SetPrintNode(qint32 position);

    // Sheet commands of the design page.
    void DeleteSheet();
    void MoveSheetUp();
    void MoveSheetDown();
    // Starts editing the selected sheet's name in place; the edit ends in finishRename.
    void StartRename();
    void finishRename(const QString &text);

    // Switches to a page as the user does (0 data, 1 design).
    void selectPage(int page);
    // Closes the pane after the save questions; false when the user kept it open.
    bool closePane();

    // Places the pane at the left edge with the main window's client height.
    void placeLeft(int height);
    // Keeps the pane in its normal state and no wider than leaves the documents their room (on
    // load and on every resize of the area or the pane); with takeAreaHeight also as high as
    // the main window's area.
    void fitToArea(bool takeAreaHeight);
    // The hint pane's closed height and the height that shows every hint whole at the
    // pane's present width.
    panelayout::HintHeights hintHeights() const;
    // The splitter at the pane's right edge; a drag on it sets the width the pane keeps.
    QWidget *edgeHandle() const { return m_edge; }
    // The strip of the area between the pane's frame and the documents beside it, as wide as
    // the splitter and grabbed as the splitter too (none before the pane stands in an area).
    QWidget *edgeStrip() const { return m_strip; }
    // Where the windows beside the pane stand, in the area's coordinates: right of the pane's
    // frame and of the strip, so that a hand aiming at the splitter never takes their frames.
    int roomLeft() const;
    // The width of the pane's frame the user chose by a drag (or the stored one); 0 for none.
    int chosenWidth() const { return m_chosenWidth; }

    // The pane's windows that open the licensing authority and trades dialog (the company
    // information windows install it).
    static std::function<void(QWidget *owner)> &kyokaInfoHook();

    QTabWidget *tabMenu;
    QPushButton *cmdTabChange;
    std::array<QTreeWidget *, 2> ssTrv{};
    QCheckBox *chkShowSideData;
    QCheckBox *chkShowSideSheet;
    QCheckBox *chkDblClickSheet;
    QPushButton *cmdKihon;
    QPushButton *cmdKyokaInfo;
    QPushButton *cmdSyoku;
    QPushButton *cmdSprad;
    std::array<QPushButton *, 5> cmdAction{};
    std::array<QPushButton *, 4> cmdSheetAction{};
    QSplitter *splMenu;
    QLabel *lblHint;
    QPushButton *rbnCloseHint;
    QLabel *lblMsg;

    int mintTabPage = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit frmMenu(MDIMain *mainWindow);

    void pageChanged(int index);
    void applyState();
    void offerRegisteredParts();
    void toggleHint();
    void updateHintButton();
    void fillSheetTree(int selectPosition);
    int selectedSheetPosition() const;
    void sheetItemChanged(QTreeWidgetItem *item, int column);
    void documentReleased(QTreeWidgetItem *item);
    void treeDoubleClicked(int tree);
    void setHint(QObject *watched);
    bool handleKey(QKeyEvent *key);
    void saveLayout();
    QMdiSubWindow *frame() const;
    void watchFrame(QMdiSubWindow *sub);
    void keepHintWhole();
    void keepLabelsWhole();
    void chooseWidth(int width);
    void resizeByUser(int width);
    // The windows that stood beside the pane, or that a wider pane covers, follow its edge.
    void keepWindowsBeside();
    // The strip right of the pane's frame follows the frame, shown while the pane stands
    // beside the documents.
    void placeStrip();
    // The frame's edge right of the pane is grabbed as the splitter too.
    void placeFrameEdge();
    // Every other window of the area is watched: none is moved or sized over the pane.
    void guardWindow(QObject *window);
    void keepOffPane(QMdiSubWindow *sub, const QRect &before);

    MDIMain *m_main = nullptr;
    QPointer<QWidget> m_areaViewport;
    bool m_fitting = false;
    bool m_labelEdit = false;
    bool m_nodeHit = false;
    bool m_filling = false;
    int m_hintMinimum = 0;
    QWidget *m_edge = nullptr;
    QPointer<QWidget> m_strip;
    QWidget *m_frameEdge = nullptr;  // over the right edge of the pane's frame
    int m_chosenWidth = 0;
    bool m_widthChosen = false;  // by a drag in this run: only such a width is stored
    bool m_frameSizing = false;
    int m_roomLeft = -1;  // where the windows beside the pane stood at the last move of its edge
    QHash<QObject *, QRect> m_guarded;  // the watched windows, where each stood last
    bool m_keepingOff = false;
};

// Forwarders for windows that keep the pane in step; nothing happens without a pane.
void SyncDataList(qint32 document);
void SyncList(const QString &sheetName);
