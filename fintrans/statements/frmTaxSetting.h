#pragma once

// 税処理設定: shows a TaxSettingInput; OK stores it, Cancel and the close box do not.

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fintrans {

class TaxSettingInput;

class frmTaxSetting final : public QDialog
{
public:
    explicit frmTaxSetting(TaxSettingInput &logic, QWidget *parent = nullptr);

    std::array<QRadioButton *, 4> optInputTax{};
    QLineEdit *txtTax = nullptr;
    QComboBox *cboUnderPoint = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TaxSettingInput &m_logic;
};

} // namespace fintrans
