#include "amounttext.h"

#include <conversion.h>
#include <variant.h>
#include <vberror.h>

#include <cmath>

namespace fintrans {

double ParseDouble(QStringView text)
{
    // The classic numeric test, not Val: "12a" must count as no number rather than as 12.
    try {
        const std::optional<double> value = vb::parseNumber(text);
        return value && std::isfinite(*value) ? *value : 0.0;
    } catch (const vb::Error &) {
        return 0.0;
    }
}

double VariantToDouble(const vb::Variant &value)
{
    try {
        if (value.type() == vb::Variant::Type::Date || !vb::IsNumeric(value))
            return 0.0;
        const double number = vb::CDbl(value);
        return std::isfinite(number) ? number : 0.0;
    } catch (const vb::Error &) {
        return 0.0;
    }
}

QString AmountText(double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    return vb::CStr(value);
}

} // namespace fintrans
