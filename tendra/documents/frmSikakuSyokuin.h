#pragma once

// The entry window of document 3, 様式３-２: head-counts of qualified technical staff per
// qualification, with a subtotal per group and the total of the rows marked for it. Rows and
// columns of ssSikaku are numbered as on the form: row 0 the heading, rows 1-50, columns 1-6.

#include "documentwindow.h"

class frmSikakuSyokuin : public DocumentWindow
{
    Q_OBJECT

public:
    explicit frmSikakuSyokuin(QWidget *parent = nullptr);
    ~frmSikakuSyokuin() override;

    widgets::SpreadGrid *ssSikaku = nullptr;

protected:
    void activated(bool first) override;
    void commitPendingEdit() override;
    bool fieldKey(QWidget *field, int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LayoutGrids();
    void ShowCounts();
    void UpdateSubtotal(int row);
    void UpdateTotal();
    void cellChanged(int row, int column);
    void enterCell(int newRow, int newColumn, bool *cancel);
    void showCellHelp(int column);
};
