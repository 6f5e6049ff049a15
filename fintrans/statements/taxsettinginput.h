#pragma once

// The tax setting dialog (税処理設定) without its widgets: the consumption-tax mode, the rate and
// the rounding of tax-exclusive amounts. OK stores into reviewData().gtTaxSetting; Cancel and
// the close box store nothing.

#include <QString>
#include <QStringList>

namespace fintrans {

class TaxSettingInput final
{
public:
    // LoadSetting: the stored mode, rate and rounding.
    TaxSettingInput();

    static const QStringList &roundingNames();   // 四捨五入, 切捨て, 切上げ
    // Whether a typed character may enter txtTax: Backspace, "." and digits.
    static bool acceptsKey(QChar c);

    void txtTax_LostFocus();   // a text that is no number is emptied
    void cmdOK_Click();

    int optInputTax = -1;   // the option switched on (the mode), -1 none
    QString txtTax;
    int cboUnderPoint = -1; // list index, -1 none
};

} // namespace fintrans
