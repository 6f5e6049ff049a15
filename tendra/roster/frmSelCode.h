#pragma once

// The trade-code picker (実務経験者担当業種コード選択): one check list of the 28 trades. In roster
// mode OK writes the two lowest marked codes through the opener's call-backs and clears the
// slots not written.

#include <QDialog>

#include <functional>

class QListWidget;
class QPushButton;

class frmSelCode : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelCode(QWidget *parent = nullptr);

    void setSingleForm(bool single) { m_single = single; }
    bool pbCancel() const { return m_cancel; }
    bool GyosyuCode(int index) const;
    void CodeChk(int index);

    std::function<long(int slot, long code)> setGyoshuCode;
    std::function<void(int first)> delGyosyuCode;

    QListWidget *lstCode = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdOK_Click();

    void reject() override;

private:
    bool m_single = false;
    bool m_cancel = false;
};
