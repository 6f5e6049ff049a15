/*
 * Edits the stored tax setting through copies: the constructor reads mode, rate and rounding, and
 * only cmdOK_Click writes them back, so dropping the object changes nothing.
 */
#include "taxsettinginput.h"

#include <amounttext.h>
#include <reviewdata.h>

#include <conversion.h>
#include <variant.h>

namespace fintrans {

TaxSettingInput::TaxSettingInput()
{
    const TaxSetting &tax = reviewData().gtTaxSetting;
    if (vb::IsNumeric(tax.Value)) {
        const double mode = VariantToDouble(tax.Value);
        if (mode == 0 || mode == 1 || mode == 2 || mode == 3)
            optInputTax = int(mode);
    }
    // Seven significant digits hide the float's rounding error: a stored 0.1 shows as 0.1, not as
    // 0.100000001.
    txtTax = QString::number(double(tax.Rate), 'g', 7);
    if (tax.Rounding < roundingNames().size())
        cboUnderPoint = tax.Rounding;
}

const QStringList &TaxSettingInput::roundingNames()
{
    static const QStringList names = {QStringLiteral("四捨五入"), QStringLiteral("切捨て"), QStringLiteral("切上げ")};
    return names;
}

bool TaxSettingInput::acceptsKey(QChar c)
{
    return c == QChar(8) || c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

void TaxSettingInput::txtTax_LostFocus()
{
    if (!vb::IsNumeric(txtTax))
        txtTax.clear();
}

void TaxSettingInput::cmdOK_Click()
{
    TaxSetting &tax = reviewData().gtTaxSetting;
    if (optInputTax == 3 || optInputTax == 2) {
        tax.InputMode = 0;
        tax.Value = qint16(optInputTax);
    } else {
        // Mode 0 stores InputMode -1 and Value 0. Mode 1 stores 0 and 1, and so does -1, no option
        // chosen.
        tax.InputMode = optInputTax == 0 ? -1 : 0;
        tax.Value = qint16(optInputTax == 0 ? 0 : 1);
    }
    // A text that is no number leaves the stored rate as it was.
    if (vb::IsNumeric(txtTax))
        tax.Rate = float(ParseDouble(txtTax));
    if (cboUnderPoint >= 0 && cboUnderPoint < roundingNames().size())
        tax.Rounding = quint8(cboUnderPoint);
}

} // namespace fintrans
