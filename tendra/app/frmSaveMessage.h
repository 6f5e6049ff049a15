#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

// "保存完了": the save-completed message with the switch that stops it for good.
class frmSaveMessage final : public QDialog
{
    Q_OBJECT

public:
    explicit frmSaveMessage(QWidget *parent = nullptr);
    void setLabelCaption(const QString &text);
    QCheckBox *checkBox() const { return m_dontShow; }
    void cmdOK_Click();

private:
    QLabel *m_label;
    QCheckBox *m_dontShow;
};
