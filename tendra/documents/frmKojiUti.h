#pragma once

// The entry window of document 1, the divided-works breakdown 様式2: one grid of amounts per
// page (28 trades and その他 by 14 work types), any number of pages, column totals per page
// and, on the last page, row totals and the grand total over all pages. The rules live in
// worksbreakdown.h.

#include "documentwindow.h"

class QLabel;
class QPushButton;

class frmKojiUti : public DocumentWindow
{
    Q_OBJECT

public:
    explicit frmKojiUti(QWidget *parent = nullptr);
    ~frmKojiUti() override;

    // What the shell calls by name.
    long fncCut();
    long fncCopy();
    long fncPaste();
    long fncDelete();
    void SelectAll();
    void InsertPage();
    void AddPage();
    void DeletePage();
    void ChangePage(int index);  // 0 first, 1 previous, 2 next, 3 last
    void cmdKojiRef_Click();

    int pageNumber() const { return m_page; }  // 1-based
    int pageCount() const;

    widgets::SpreadGrid *ssKoji = nullptr;
    QPushButton *cmdKojiRef = nullptr;
    QLabel *lblTitle = nullptr;

protected:
    void activated(bool first) override;
    void commitPendingEdit() override;
    bool fieldKey(QWidget *field, int key, Qt::KeyboardModifiers modifiers) override;
    void gridFocused(widgets::SpreadGrid *grid) override;

private:
    void layoutGrid();
    void showWorksPage(int page);
    void updatePageTools();
    void updateTitle();
    void cellChanged(int row, int column);
    void enterCell(int row, int column, int newRow, int newColumn, bool *cancel);
    void afterPageChange();

    int m_page = 0;  // 0 until a page is current: grid changes are ignored
};
