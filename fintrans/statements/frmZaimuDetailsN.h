#pragma once

// The statement entry window (決算書入力): the sheet tree of one statement category beside the
// statement grid, a toolbar (close, tax setting, check, legend) and the panels of particular
// sheets. It wraps a ZaimuDetailsSession, which keeps the state and does the storing and the
// closing; the sheets are laid out and filled by ZaimuSheets into a SheetGrid that the grid
// shows.

#include "sheetgrid.h"
#include "zaimudetailssession.h"
#include "zaimucellentry.h"
#include "zaimusheets.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QAction;

class QKeyEvent;

namespace fintrans {

class StatementGrid;
struct KeyMove;

class frmZaimuDetailsN final : public QDialog
{
    Q_OBJECT
    // Every way out goes through CloseForm, which asks whether to transfer the amounts itself.
    Q_CLASSINFO("leaving", "keeps")

public:
    // Creating the window runs its Load event.
    explicit frmZaimuDetailsN(QWidget *parent = nullptr);
    ~frmZaimuDetailsN() override;

    vb::Variant InitTreeGrid(qint32 category);
    void CloseForm();
    // Esc: the same way out as the close box.
    void reject() override;
    void ShowTaxSetting();

    ZaimuDetailsSession &session() { return m_session; }
    const SheetGrid &sheet() const { return m_sheet; }
    ZaimuSheets &sheets() { return m_sheets; }
    StatementGrid *grid() const { return vfaDetail; }
    QTreeWidget *tree() const { return ssTrv; }
    QLabel *taxLabel() const { return lblTanni; }
    QWidget *legendPanel() const { return picSetumei; }
    QWidget *kengyoPanel() const { return picKengyoFuriwake; }
    QWidget *sharesPanel() const { return picKabushiki; }
    QCheckBox *huriwakeBox() const { return chkHuriwake; }
    // Steps to the next (1) or previous (0) sheet of the category, as the keyboard does at a
    // sheet's end: selects the node without the tree's switch and stores nothing.
    void StepSheet(int direction);
    // The grid's keys outside the editor (true: handled here).
    bool vfaDetail_KeyDown(QKeyEvent *event);
    // Up (up = true) or Down typed in the cell editor on (row, column).
    void vfaDetail_KeyDownEdit(int row, int column, bool up);
    // Whether an editor may open on (row, column) (editing was allowed, the sheet takes input
    // there); sets the input method for the cell.
    bool vfaDetail_BeforeEdit(int row, int column);
    // Whether the cursor must stay where it is instead of going to (row, column).
    bool vfaDetail_BeforeRowColChange(int row, int column);
    void vfaDetail_DblClick();
    // The input-method mode the last editor was given (3 direct input, 4 hiragana).
    int imeMode() const { return m_imeMode; }
    QCheckBox *kengyoBox() const { return chkKengyoFuriwake; }
    QCheckBox *huriwakeKojinBox() const { return chkHuriwakeKojin; }
    QAction *toolbarAction(const QString &key) const;

    // Selects the node of `key` as a click would; false when the tree refuses it.
    bool clickNode(const QString &key);
    // The option handlers of the (hidden) input-unit and automatic-totals switches.
    void optYen_Click(int index);
    void optAutoCalc_Click(int index);
    void chkKengyoFuriwake_Click();
    void chkHuriwake_Click();
    void chkHuriwakeKojin_Click();
    void cmdHideMessage_Click();
    void showLegend();
    // The resize layout (also run by the legend commands).
    void layoutFrame();

    qint32 mlngShowLegend = 1;
    bool mblnLoading = false;
    bool mblnKansanMsgShown = false;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void InitToolbar();
    void setTaxLabel();
    void buildTree();
    void ssTrv_NodeClick(const QString &key);
    void onCurrentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void layoutCurrent(const QString &key);
    void setPanels(const QString &key);
    // The allocation box of the sole proprietor's prefecture form over the empty rows 50-52.
    void placeHuriwakeKojin();
    QTreeWidgetItem *nodeOf(const QString &key) const;
    void buildPanels();

    ZaimuDetailsSession m_session;
    SheetGrid m_sheet;
    ZaimuSheets m_sheets;
    ZaimuCellEntry m_entry;
    bool m_storing = false;
    // Set by a digit or minus key (and a double-click): only then may typing open the editor.
    bool mblnEditAllowed = false;
    // An arrow key was pressed: the next commit moves the cursor no further.
    bool mblnArrowKeyMove = false;
    int mintArrowKey = 0;
    // The rate switch of KanGen6 was just toggled: the double click that follows edits nothing.
    bool mblnCheckToggled = false;
    // The last commit was refused (its editor opens again).
    bool m_refused = false;
    int m_imeMode = 3;

    void vfaDetail_AfterEdit(int row, int column);
    void applyMove(const KeyMove &move);
    // The search after Up or Down, once the grid has moved by itself.
    void startArrowTimer();
    // Timer1: half a second later the cursor goes between the rate and the amount column.
    void startTimer1();
    // Shows the sheet again (roles may have changed) with the cursor and the scroll kept.
    void redrawSheet();

    QToolBar *tlb = nullptr;
    QTreeWidget *ssTrv = nullptr;
    StatementGrid *vfaDetail = nullptr;
    QLabel *lblTanni = nullptr;
    QLabel *lblEn = nullptr;
    QWidget *picSetumei = nullptr;
    QPushButton *cmdHideMessage = nullptr;
    QWidget *picKengyoFuriwake = nullptr;
    QCheckBox *chkKengyoFuriwake = nullptr;
    QWidget *picKabushiki = nullptr;
    QPushButton *cmdKabushiki = nullptr;
    QCheckBox *chkHuriwake = nullptr;
    QWidget *picMessage = nullptr;
    QWidget *picFuriwakeKojin = nullptr;
    QCheckBox *chkHuriwakeKojin = nullptr;
    bool m_closingByCode = false;
    bool m_unloaded = false;
    bool m_selecting = false;
};

} // namespace fintrans
