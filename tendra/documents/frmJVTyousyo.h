#pragma once

// The entry window of document 7, the joint-venture survey (様式5 共同企業体等調書): technical
// staff per trade and category of up to eleven members (pages 技職(1), 技職(2)) and their
// business figures (pages 経状(1), 経状(2)). The totals follow every entry; the option
// chkUseAsKei makes the sixth column of その1 the total when その2 is not used.

#include "documentwindow.h"

struct JointVenture;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedLayout;

class frmJVTyousyo : public DocumentWindow
{
    Q_OBJECT

public:
    explicit frmJVTyousyo(QWidget *parent = nullptr);
    ~frmJVTyousyo() override;

    long fncCut();
    long fncCopy();
    long fncPaste();
    long fncDelete();
    // Pages 1-4: 技職(1), 技職(2), 経状(1), 経状(2).
    void SwitchPage(int page);
    int jvPage() const { return m_page; }
    void RecalculateJvTotals();
    void chkUseAsKei_Click();

    widgets::SpreadGrid *ssSyokuin = nullptr;
    widgets::SpreadGrid *ssKeiei = nullptr;
    QCheckBox *chkUseAsKei = nullptr;
    QLabel *lblUseAsKei = nullptr;
    QPushButton *cmdOpenKeiFile = nullptr;

protected:
    void activated(bool first) override;
    void commitPendingEdit() override;
    bool fieldKey(QWidget *field, int key, Qt::KeyboardModifiers modifiers) override;

private:
    void InitStaffGrid();
    void InitBusinessGrid();
    // The page from the record; with `before`, only the cells that differ from it.
    void ShowPageData(const JointVenture *before = nullptr);
    void staffChanged(int row, int column);
    void businessChanged(int row, int column);
    bool staffKey(int key);
    bool businessKey(int key);
    int staffSheet() const { return m_page == 2 ? 1 : 0; }
    int businessSheet() const { return m_page == 4 ? 1 : 0; }
    void setOption(bool ticked);

    QStackedLayout *m_gridStack = nullptr;
    int m_page = 1;
    bool m_guard = false;
};
