#pragma once

// The business-area picker: nationwide ("00") or one of the 47 prefectures ("01"-"47").

#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;

class frmAreaCode final : public QDialog
{
    Q_OBJECT

public:
    explicit frmAreaCode(QWidget *parent = nullptr);

    // The chosen code; empty after Cancel.
    QString Code() const { return m_code; }

    QTreeWidget *lvwArea = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void cmdOK_Click();
    void cmdCancel_Click();

    QString m_code;
};
