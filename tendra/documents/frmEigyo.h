#pragma once

// The entry window of document 6, the business office list (様式4 営業所一覧表): page 0 the
// office list (one row per office), page 1 the licensed trades (two rows per office: licence
// mark and business-area code of each of the 28 trades). Cells store into gtOffices as they
// change; the row commands keep the grids and the records in step within 1 to 99 offices.

#include "documentwindow.h"

#include <spreadgrid.h>

#include <utility>

class QLabel;
class QPushButton;

class frmEigyo : public DocumentWindow
{
    Q_OBJECT

public:
    explicit frmEigyo(QWidget *parent = nullptr);
    ~frmEigyo() override;

    void AddRow();
    void InsertRow();
    void DeleteRow();
    long fncCut();
    long fncCopy();
    long fncPaste();
    long fncDelete();
    void SelectAll();
    void Change_OtherName();
    void ShowPage(int page);

    // The municipality picker for the office list cell (row 1-based office, column 3).
    void PickCityCode(int row, int column);
    // The business-area picker for the licensed-trade cell (grid numbering, 1-based).
    void PickAreaCode(int row, int column);

    // ssItiran[0]: office list, grid row r = office r, column c = field column c + 1.
    // ssItiran[1]: licensed trades, grid row/column = numbering of the form minus 1.
    widgets::SpreadGrid *ssItiran[2] = {nullptr, nullptr};
    QPushButton *cmdSelectButton = nullptr;
    QLabel *lblMessage = nullptr;

protected:
    void activated(bool first) override;
    void commitPendingEdit() override;
    bool fieldKey(QWidget *field, int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void preparePopup() override;
    void gridFocused(widgets::SpreadGrid *grid) override;

private:
    void InitGrids();
    void ShowOffices();
    void FormatTradeRows();
    void listChanged(int row, int column);
    void tradeChanged(int row, int column);
    void listLeaveCell(int newRow, int newColumn);
    void tradeLeaveCell(int newRow, int newColumn, bool *cancel);
    // The offices (0-based first, count) the row commands act on.
    std::pair<int, int> commandRange() const;
    widgets::SpreadGrid *currentGrid() const;
    void syncRowCounts();
    void enableRowCommands(bool enabled);
    bool listKey(int key);
    bool tradeKey(int key);

    widgets::CellType m_markType;
};
