#pragma once

// The entry window of document 10, 業態調書（経過措置）: whether the transitional measure is
// wanted, and per bureau the work types it is wanted for, as a grid of check boxes (rows 2-12
// the bureaus, columns 1-9 the work types; rows 0-1 and column 0 are headings).

#include "documentwindow.h"

#include <array>

class QRadioButton;
class QTableWidget;

class frmKeikasoti : public DocumentWindow
{
    Q_OBJECT

public:
    explicit frmKeikasoti(QWidget *parent = nullptr);
    ~frmKeikasoti() override;

    // One click on a cell of the grid, as the mouse gives it.
    void clickCell(int row, int column);

    std::array<QRadioButton *, 2> optKibou{};  // 0 無し, 1 有り
    QTableWidget *vfaKibouSyubetu = nullptr;

private:
    void LayoutGrid();
    void ShowMeasures();
    void StoreCell(int row, int column);

    bool m_loading = true;
};
