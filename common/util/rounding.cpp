/*
 * Rounds at a digit position p: scale by 10^(p-1), cut to a whole number, scale back. So p = 1
 * gives whole numbers, p = 3 two decimals, p = 0 tens. Doubles and Variants are converted to
 * decimal and end in the same decimal functions.
 */
#include "rounding.h"

#include <conversion.h>
#include <vberror.h>

#include <cmath>

namespace util {

namespace {

// 10^(p-1) as an exact decimal; vb::Error 6 when it lies beyond the decimal range.
vb::Decimal scaleFactor(int p)
{
    // p may run from -27 to 29.
    const int exponent = p - 1;
    if (exponent >= 0) {
        if (exponent > 28)
            throw vb::makeError(6);
        vb::Decimal factor(1);
        for (int i = 0; i < exponent; ++i)
            factor = factor * vb::Decimal(10);
        return factor;
    }
    if (exponent < -28)
        throw vb::makeError(6);
    return vb::Decimal::fromScaled(1, -exponent);
}

vb::Decimal asDecimal(const vb::Variant &value)
{
    // Empty counts as 0; Null never gets here, as the callers return it first.
    if (value.isEmpty())
        return vb::Decimal(0);
    return vb::CDec(value);
}

} // namespace

vb::Decimal RoundDown(const vb::Decimal &value, int p)
{
    const vb::Decimal f = scaleFactor(p);
    return vb::Fix(value * f) / f;
}

double RoundDown(double value, int p)
{
    return RoundDown(vb::Decimal::fromDouble(value), p).toDouble();
}

vb::Decimal RoundUp(const vb::Decimal &value, int p)
{
    const vb::Decimal f = scaleFactor(p);
    const vb::Decimal s(-value.sign());
    // Int rounds towards minus infinity, so the value is made negative first: 1.21 at p = 2
    // becomes -12.1, then -13, then 1.3. Zero has sign 0 and stays 0.
    return vb::Int(value * s * f) * s / f;
}

double RoundUp(double value, int p)
{
    return RoundUp(vb::Decimal::fromDouble(value), p).toDouble();
}

vb::Decimal RoundHalfUp(const vb::Decimal &value, int p)
{
    const vb::Decimal f = scaleFactor(p);
    const vb::Decimal half = vb::Decimal::fromScaled(5, 1);
    // The half takes the value's sign, so ties go away from zero: -2.5 at p = 1 gives -3.
    return vb::Fix(value * f + vb::Decimal(value.sign()) * half) / f;
}

vb::Variant RoundDown(const vb::Variant &value, int p)
{
    if (value.isNull())
        return value;
    if (value.type() == vb::Variant::Type::Decimal)
        return RoundDown(value.toDecimal(), p);
    return RoundDown(asDecimal(value), p).toDouble();
}

vb::Variant RoundUp(const vb::Variant &value, int p)
{
    if (value.isNull())
        return value;
    if (value.type() == vb::Variant::Type::Decimal)
        return RoundUp(value.toDecimal(), p);
    return RoundUp(asDecimal(value), p).toDouble();
}

vb::Variant RoundHalfUp(const vb::Variant &value, int p)
{
    if (value.isNull())
        return value;
    // Gives a Decimal for a Double too, unlike RoundDown and RoundUp.
    return RoundHalfUp(asDecimal(value), p);
}

double TruncateAt(double value, int p)
{
    return RoundDown(value, p);
}

// Zero, negative values and NaN give 0.
double Log10(double value)
{
    // std::log10 rather than ln(x) / ln(10), which gives 2.9999999999999996 for 1000.
    return value > 0 ? std::log10(value) : 0;
}

} // namespace util
