#pragma once

// The submission list (提出先リスト): the bodies the application is filed with, each with its
// representative and a print flag. Edits stay in the grid; OK writes the whole list once
// every row passed its checks, Cancel and the close box change nothing. The list holds at
// most 30 entries.

#include <QDialog>

class QMenu;
class QPushButton;

namespace widgets {
class SpreadGrid;
}

class frmTeiList : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxRows = 30;

    explicit frmTeiList(QWidget *parent = nullptr);
    ~frmTeiList() override;

    long fncCut();
    long fncCopy();
    long fncPaste();
    long fncDelete();
    void InsertRow();
    void AddRow();
    void DeleteRow();
    void SelectAll();
    void cmdOK_Click();
    void cmdUp_Click();
    void cmdDown_Click();

    widgets::SpreadGrid *ssList = nullptr;  // columns 0 print flag, 1 organisation, 2 representative
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdUp = nullptr;
    QPushButton *cmdDown = nullptr;
    QMenu *popup = nullptr;

private:
    void LayoutGrid(int rows);
    void ShowList();
    void UpdateMoveButtons();
    void followRow(int row);
    void swapRows(int a, int b);
    // The rows of the row commands: the selected block's rows, or the current row.
    std::pair<int, int> selectedRows() const;
    bool gridHasFocus() const;
    bool gridKey(int key, Qt::KeyboardModifiers modifiers);
    bool eventFilter(QObject *watched, QEvent *event) override;
};
