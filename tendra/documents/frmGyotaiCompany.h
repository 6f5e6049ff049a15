#pragma once

// The entry window of document 2, 様式３-１ 親子会社に関する調書: whether the report applies,
// two parent companies, up to 20 licensed subsidiaries and up to 10 officers with posts in
// other companies, on one page laid out like the paper form.

#include "documentwindow.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class frmGyotaiCompany : public DocumentWindow
{
    Q_OBJECT

public:
    explicit frmGyotaiCompany(QWidget *parent = nullptr);
    ~frmGyotaiCompany() override;

    std::array<QLineEdit *, 14> txtInp{};
    std::array<QCheckBox *, 2> chkKousei{};
    std::array<QRadioButton *, 2> optUmu{};  // 0 無, 1 有
    QCheckBox *chkNashiMode = nullptr;
    widgets::SpreadGrid *sprKogaisya = nullptr;  // rows 1-21, columns 1-5 as on the form
    widgets::SpreadGrid *sprKennin = nullptr;    // rows 1-11, columns 1-8

    // The edit commands on the grid that has the focus (the grid popup's and the 編集 menu's):
    // 0 when done, -1 when no grid has the focus. A copied block keeps its fixed 「－」 marked, so
    // that it pastes back into the columns it came from.
    long fncCut();
    long fncCopy();
    long fncPaste();

protected:
    void activated(bool first) override;
    void commitPendingEdit() override;
    bool fieldKey(QWidget *field, int key, Qt::KeyboardModifiers modifiers) override;

private:
    void buildPage();
    void layoutGrid(widgets::SpreadGrid *grid, bool officers);
    void showReport();
    void leaveBox(int index);
    void subsidiaryChanged(int row, int column);
    void officerChanged(int row, int column);
    void focusOrder(QWidget *from, int step);

    QList<QWidget *> m_order;
};
