#pragma once

// The choice of documents that take the company information (no window opens it yet).

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;

class frmKihonReferSelect final : public QDialog
{
    Q_OBJECT

public:
    explicit frmKihonReferSelect(QWidget *parent = nullptr);

    // Box 0 the application form, 1 the change notice: enabled and checked because it differs.
    void ReferSelect(int box);
    bool IsReferSelect(int box) const;
    bool Canceled() const { return m_canceled; }

    std::array<QCheckBox *, 2> chkReferSyorui{};
    QCheckBox *chkHiding = nullptr;
    QPushButton *cmdAllSel = nullptr;
    QPushButton *cmdAllClear = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void setEnabledBoxes(bool checked);
    void cmdOK_Click();

    bool m_canceled = true;
};
