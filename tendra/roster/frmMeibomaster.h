#pragma once

// The staff roster window (document 11): every staff member as one row of a 66-column grid in
// the display order, each edited cell written back into its record at once. The window owns
// its controls and calls the plain roster logic (staffroster.h); it never saves anything.
// The shell reaches it through the public members below, by the names the command bar uses.

#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>

class QComboBox;
class QTableWidget;
class QTableWidgetItem;
class QTimer;
class QToolBar;
class QToolButton;

// What the roster needs of the main window: the command bar's tools, the edit commands, the
// status bar's first panel and the grid popup. Empty members do nothing.
struct RosterHost final
{
    std::function<void(const QString &id, bool enabled)> setToolEnabled;
    std::function<void(const QString &id, bool visible)> setToolVisible;
    std::function<void(bool enabled)> enableEditCommands;
    std::function<void(bool redraw)> setBarRedraw;
    std::function<void(const QString &text)> setStatusText;
    std::function<void(const QPoint &globalPos)> showGridPopup;
    // Whether the program closes its windows (no window keeps itself open then).
    std::function<bool()> programCloses;
};
RosterHost &rosterHost();

// The input-method mode of a roster column (mode numbers of SetImeMode): katakana for the
// readings, closed for numbers, codes and dates, hiragana for other texts.
int rosterImeMode(int column);
// The floating button's caption for a column; empty for columns without a picker.
QString rosterPickerCaption(int column);

namespace widgets {
class SpreadGrid;
}

class frmMeibomaster : public QWidget
{
    Q_OBJECT

public:
    explicit frmMeibomaster(QWidget *parent = nullptr);
    ~frmMeibomaster() override;

    // What the shell calls by name.
    void Change_OtherName();
    void DisPlayData();
    void InitComboList();
    void SelectAll();
    void InsertRow();
    void AddRow();
    void DeleteRow();
    // Takes out the person at display position `position` without a question: a person the
    // single-person editor added and that was left as it was added, so that it holds nothing.
    // False when the roster keeps it (its last person, or rows filtered).
    bool takeBackRow(int position);
    long fncCopy();
    long fncCut();
    long fncDelete();
    long fncPaste();
    void SortAZ(int order);
    void ShowSortForm();
    long fncSort(int key1, int key2, int key3, int order1, int order2, int order3);
    void ShowSingleMeibo();
    // Shows only the entries whose mark `mark` (0-9) is set, in display order.
    void ShowFilteredRows(int mark);
    // Status-bar text for a grid row (0-based table row).
    QString rowStatusText(int tableRow) const;
    // Large-font mode: the grid's font, column widths and row heights times the factor.
    void scaleGrid(double factor);
    void SikakuShow();
    void CodeShow();

    // The picker call-backs: slot and code for the active row.
    long SetSikakuCode(int slot, const QString &code);
    void DelSikakuCode(int first);
    long SetGyoshuCode(int slot, long code);
    void DelGyosyuCode(int first);

    // For tests and the shell: the grid and the classification filter list.
    QTableWidget *grid() const;
    QComboBox *filterList() const { return cboBunrui; }
    QToolButton *selectButton() const { return cmdSelectButton; }
    // Grid row (0-based table row) of a display position, and the reverse.
    int positionOfRow(int tableRow) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetupToolbar();
    void setupRosterGrid();
    void fillRow(int tableRow, int position);
    void applyClassFilter();
    void onCellChanged(int tableRow, int tableColumn);
    void setColumnKinds();
    // Cells of the rows added since the window opened take their own kinds and limits; the
    // mark follows the display position through inserts and deletes.
    void applyRowTypes(bool refresh = false);
    void writeBackCell(int tableRow, int column);
    void showPicker(int tableRow, int column);
    void refreshRowCount();
    void setCellQuietly(int tableRow, int column, const QString &text);
    struct Block
    {
        int top, bottom, left, right;  // table rows and data columns 1-66
    };
    Block currentBlock() const;
    bool filtered() const;
    bool cellEditing() const;
    void cellEntered(int tableRow, int column);
    void rowCommandsForClick();
    void placeSelectButton();
    void rightClicked(int tableRow, int tableColumn, const QPoint &globalPos);
    void gridFocusIn();
    void gridFocusOut();
    void barBatch(const std::function<void(RosterHost &)> &changes);

    QToolBar *tlb = nullptr;
    QComboBox *cboBunrui = nullptr;
    widgets::SpreadGrid *ssMeibo = nullptr;
    QList<int> lstID;  // display positions of the rows a filter shows
    QList<bool> m_addedRows;  // by display position - 1: added by the row commands
    QSet<int> m_typedRows;    // table rows whose cells carry the added-row kinds
    int m_filterMark = -1;  // the mark the rows are filtered on; -1 none
    QToolButton *cmdSelectButton = nullptr;
    QTimer *timButtonShow = nullptr;
    bool m_filling = false;
    bool m_shownOnce = false;
};
