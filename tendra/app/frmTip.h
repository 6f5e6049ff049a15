#pragma once

#include <QDialog>

class QCheckBox;

// "表簡易作成機能について": the tip before the quick-table tool.
class frmTip final : public QDialog
{
    Q_OBJECT

public:
    explicit frmTip(QWidget *parent = nullptr);
    QCheckBox *checkBox() const { return m_showEachTime; }
    void cmdOK_Click();

private:
    QCheckBox *m_showEachTime;
};
