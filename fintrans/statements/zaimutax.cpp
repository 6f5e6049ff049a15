/*
 * Takes tax out of tax-inclusive amounts, using the rate and rounding mode held in the shared
 * review data. Amounts arrive as doubles or variants, but the division and rounding run in
 * Decimal, and a vb::Error on the way yields 0.
 */
#include "zaimutax.h"

#include <amounttext.h>
#include <reviewdata.h>

#include <conversion.h>
#include <decimal.h>
#include <variant.h>
#include <vberror.h>

namespace fintrans {

vb::Decimal RoundTax(const vb::Decimal &value, int rounding)
{
    switch (rounding) {
    case 1:
        return vb::Fix(value);
    case 2:
        // Fix drops the fraction, so adding 0.99 first lifts 100.01 to 101, while 100.005 stays
        // 100.
        return vb::Fix(value + vb::Decimal::fromScaled(99, 2));
    default:
        return vb::Fix(value + vb::Decimal::fromScaled(5, 1));
    }
}

double RoundTax(double value)
{
    try {
        return RoundTax(vb::Decimal::fromDouble(value), reviewData().gtTaxSetting.Rounding).toDouble();
    } catch (const vb::Error &) {
        return 0;
    }
}

vb::Decimal taxRate(float rate)
{
    // Seven significant digits are what a single holds; the shortest such text is the typed rate.
    const std::optional<vb::Decimal> parsed = vb::Decimal::parse(QString::number(double(rate), 'g', 7));
    return parsed ? *parsed : vb::Decimal();
}

double taxExclusive(double amount)
{
    const TaxSetting &tax = reviewData().gtTaxSetting;
    try {
        const vb::Decimal divisor = vb::Decimal(1) + taxRate(tax.Rate) / vb::Decimal(100);
        // At a rate of 10 the divisor is 1.1, so 1100 gives 1000.
        return RoundTax(vb::Decimal::fromDouble(amount) / divisor, tax.Rounding).toDouble();
    } catch (const vb::Error &) {
        return 0;
    }
}

double taxExclusiveIf(double amount, int apply)
{
    return apply != 0 ? taxExclusive(amount) : amount;
}

vb::Variant ToTaxExclusive(const vb::Variant &value, int apply)
{
    // Tested before the switch, so non-numeric input becomes 0 even when apply is 0.
    if (!vb::IsNumeric(value))
        return 0.0;
    if (apply == 0)
        return value;
    return taxExclusive(VariantToDouble(value));
}

} // namespace fintrans
