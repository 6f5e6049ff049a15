/*
 * Turns a ledger text into a Decimal variant, testing its form by pattern before the exact parse
 * and giving Decimal 0 when either refuses it.
 */
#include "mdlConvertSSToZaimu.h"

#include <decimal.h>
#include <variant.h>

#include <QRegularExpression>

namespace fintrans::mdlConvertSSToZaimu {

vb::Variant ToDecimalOrZero(const QString &text)
{
    // Plain numbers only: no thousands separators, no exponent.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (number.match(text).hasMatch()) {
        // Digits of any length match the pattern, so the parse result is still checked.
        if (const auto value = vb::Decimal::parse(text))
            return vb::Variant(*value);
    }
    return vb::Variant(vb::Decimal());
}

} // namespace fintrans::mdlConvertSSToZaimu
