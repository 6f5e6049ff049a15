/*
 * Computes and compares Variants by first bringing both operands to a common form and then letting
 * their types choose the result type. Null is handled before anything else, because operand() has
 * no number for it. Sums, differences and products share arithmetic(), while "\" and Mod share
 * wholeDivision(); both end in wholeResult() for whole numbers, which picks the smallest allowed
 * type that holds the value. Divide has its own type rules, and Compare skips operand() because it
 * does not parse texts.
 */
#include "variantops.h"

#include "conversion.h"
#include "vberror.h"

#include <cmath>
#include <limits>

namespace vb {

namespace {

using Type = Variant::Type;

// An operand after the classic coercions: texts become Doubles, Booleans and Empty Integers.
struct Operand
{
    Type type;
    Variant value;
};

// Callers filter out Null first, since the default branch would pass it through unchanged. The
// type is kept beside the value so that the result rules see the coerced type: a Boolean counts as
// Integer, a text as Double.
Operand operand(const Variant &v)
{
    switch (v.type()) {
    case Type::Empty:
        return {Type::Integer, Variant(qint16(0))};
    case Type::Boolean:
        return {Type::Integer, Variant(qint16(v.toBoolean() ? -1 : 0))};
    case Type::String: {
        const std::optional<double> number = parseNumber(v.toString());
        if (!number)
            throw makeError(TypeMismatch);
        return {Type::Double, Variant(*number)};
    }
    default:
        return {v.type(), v};
    }
}

bool either(const Operand &a, const Operand &b, Type t)
{
    return a.type == t || b.type == t;
}

enum class Op { Add, Subtract, Multiply };

// Whole-number results move up a type instead of overflowing.
Variant wholeResult(qint64 value, Type type)
{
    // The type is only the starting point, and each failed range falls through to the next: Byte
    // 200 + Byte 100 is 300 and becomes an Integer, and so does Byte 1 - Byte 2, which is -1.
    if (type == Type::Byte && value >= 0 && value <= 255)
        return Variant(quint8(value));
    if ((type == Type::Byte || type == Type::Integer) && value >= -32768 && value <= 32767)
        return Variant(qint16(value));
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        return Variant(qint32(value));
    // Products of two Longs can come near 2^62, beyond the 53 bits of a double, so the largest
    // ones are rounded here.
    return Variant(double(value));
}

Variant checkedDouble(double value)
{
    // Catches NaN as well as infinity, so neither leaves as a result.
    if (!std::isfinite(value))
        throw makeError(Overflow);
    return Variant(value);
}

Variant currencyOf(const Decimal &value)
{
    return Variant::currency(CCurScaled(Variant(value)));
}

Variant arithmetic(const Variant &left, const Variant &right, Op op)
{
    if (left.isNull() || right.isNull())
        return Variant::null();
    const Operand a = operand(left);
    const Operand b = operand(right);

    // The order of these type tests decides the result type, widest first. Amounts are computed as
    // Decimal even when the other side is a Double, so that decimal fractions do not pick up
    // binary rounding errors in the operation.
    if (either(a, b, Type::Decimal) || either(a, b, Type::Currency)) {
        const Decimal x = CDec(a.value);
        const Decimal y = CDec(b.value);
        const Decimal r = op == Op::Add ? x + y : op == Op::Subtract ? x - y : x * y;
        return either(a, b, Type::Decimal) ? Variant(r) : currencyOf(r);
    }
    const double x = CDbl(a.value);
    const double y = CDbl(b.value);
    const double r = op == Op::Add ? x + y : op == Op::Subtract ? x - y : x * y;
    if (either(a, b, Type::Date) && op != Op::Multiply) {
        // The distance between two dates is a plain number of days: serial 45000 - 44990 gives the
        // Double 10.
        if (op == Op::Subtract && a.type == Type::Date && b.type == Type::Date)
            return checkedDouble(r);
        // The negated form also rejects NaN. The upper bound is exclusive so that a time on the
        // last day still fits: 2958465.75 passes, 2958466 does not.
        if (!(r >= kMinDateSerial && r < 2958466.0))
            throw makeError(Overflow);
        return Variant(Date(r));
    }
    // A Date gets this far only in a multiplication, where the product is no longer a date.
    if (either(a, b, Type::Double) || either(a, b, Type::Date))
        return checkedDouble(r);
    if (either(a, b, Type::Single)) {
        // A float has 24 significant bits and cannot hold every Long, so that pair gives a Double.
        // The range test comes before the cast because float(r) could not represent a larger
        // value.
        if (either(a, b, Type::Long) || std::fabs(r) > double(std::numeric_limits<float>::max()))
            return checkedDouble(r);
        return Variant(float(r));
    }
    // Whole numbers: exact in 64 bits for every pair of 32-bit operands.
    const qint64 wx = qint64(x);
    const qint64 wy = qint64(y);
    const qint64 w = op == Op::Add ? wx + wy : op == Op::Subtract ? wx - wy : wx * wy;
    const Type type = either(a, b, Type::Long) ? Type::Long : either(a, b, Type::Integer) ? Type::Integer : Type::Byte;
    return wholeResult(w, type);
}

bool isSmallType(Type t)
{
    return t == Type::Byte || t == Type::Integer || t == Type::Single;
}

// The operand types of "\" and Mod: Byte and Integer stay, everything else is a Long.
Type wholeOperandType(const Operand &o)
{
    return o.type == Type::Byte || o.type == Type::Integer ? o.type : Type::Long;
}

// f receives both operands as whole numbers within the Long range and a divisor that is not zero,
// so it can use the plain 64-bit operators.
template<typename F>
Variant wholeDivision(const Variant &left, const Variant &right, F f)
{
    if (left.isNull() || right.isNull())
        return Variant::null();
    const Operand a = operand(left);
    const Operand b = operand(right);
    const qint64 x = CLng(a.value);
    const qint64 y = CLng(b.value);
    // Tested after the rounding, so a divisor of 0.4 counts as zero too.
    if (y == 0)
        throw makeError(DivisionByZero);
    const qint64 r = f(x, y);
    const Type ta = wholeOperandType(a);
    const Type tb = wholeOperandType(b);
    const Type type = (ta == Type::Long || tb == Type::Long) ? Type::Long
                      : (ta == Type::Integer || tb == Type::Integer) ? Type::Integer
                                                                    : Type::Byte;
    if (type == Type::Long && (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max()))
        throw makeError(Overflow);
    return wholeResult(r, type);
}

bool isNumberLike(const Variant &v)
{
    return v.isNumber() || v.type() == Type::Boolean || v.type() == Type::Date || v.isEmpty();
}

} // namespace

Variant Add(const Variant &a, const Variant &b)
{
    if (a.isNull() || b.isNull())
        return Variant::null();
    // Only text next to text or Empty is joined. A text next to a number goes on to arithmetic and
    // is parsed, so "5" + Integer 3 is the Double 8.
    if (a.isString() && (b.isString() || b.isEmpty()))
        return Variant(a.toString() + CStr(b));
    if (a.isEmpty() && b.isString())
        return Variant(b.toString());
    return arithmetic(a, b, Op::Add);
}

Variant Subtract(const Variant &a, const Variant &b)
{
    return arithmetic(a, b, Op::Subtract);
}

Variant Multiply(const Variant &a, const Variant &b)
{
    return arithmetic(a, b, Op::Multiply);
}

Variant Divide(const Variant &left, const Variant &right)
{
    if (left.isNull() || right.isNull())
        return Variant::null();
    const Operand a = operand(left);
    const Operand b = operand(right);
    if (either(a, b, Type::Decimal)) {
        const Decimal y = CDec(b.value);
        const Decimal x = CDec(a.value);
        if (y.isZero())
            throw makeError(x.isZero() ? Overflow : DivisionByZero);
        return Variant(x / y);
    }
    const double x = CDbl(a.value);
    const double y = CDbl(b.value);
    if (y == 0)
        throw makeError(x == 0 ? Overflow : DivisionByZero);
    const double r = x / y;
    // The quotient is computed in double and narrowed only for two small types: Integer 1 /
    // Integer 4 is the Single 0.25, but Long 1 / Integer 4 is a Double.
    if (isSmallType(a.type) && isSmallType(b.type) && std::fabs(r) <= double(std::numeric_limits<float>::max()))
        return Variant(float(r));
    return checkedDouble(r);
}

Variant IntDivide(const Variant &a, const Variant &b)
{
    return wholeDivision(a, b, [](qint64 x, qint64 y) { return x / y; });
}

Variant Mod(const Variant &a, const Variant &b)
{
    // C++ remainder follows the dividend: -7 Mod 3 is -1, and 7 Mod -3 is 1.
    return wholeDivision(a, b, [](qint64 x, qint64 y) { return x % y; });
}

Variant Negate(const Variant &value)
{
    if (value.isNull())
        return Variant::null();
    if (value.type() == Type::Date)
        return Variant(Date(-value.toDate().serial()));
    // The Integer 0 takes part in the type rules: Byte 5 becomes Integer -5, Integer -32768
    // becomes Long 32768, and a numeric text becomes a Double.
    return Subtract(Variant(qint16(0)), value);
}

Variant Concat(const Variant &a, const Variant &b)
{
    if (a.isNull() && b.isNull())
        return Variant::null();
    const QString left = a.isNull() ? QString() : CStr(a);
    const QString right = b.isNull() ? QString() : CStr(b);
    return Variant(left + right);
}

std::optional<int> Compare(const Variant &a, const Variant &b)
{
    if (a.isNull() || b.isNull())
        return std::nullopt;
    if (a.isString() || b.isString()) {
        if ((a.isString() || a.isEmpty()) && (b.isString() || b.isEmpty())) {
            const int c = QString::compare(a.isEmpty() ? QString() : a.toString(),
                                           b.isEmpty() ? QString() : b.toString(), Qt::CaseSensitive);
            // QString::compare promises only the sign of its result, so it is reduced to -1, 0 or
            // 1.
            return c < 0 ? -1 : c > 0 ? 1 : 0;
        }
        // The text is not parsed, whatever it contains: Integer 10 is smaller than the text "9".
        return a.isString() ? 1 : -1;
    }
    if (!isNumberLike(a) || !isNumberLike(b))
        throw makeError(TypeMismatch);
    if (a.type() == Type::Decimal || b.type() == Type::Decimal || a.type() == Type::Currency
        || b.type() == Type::Currency) {
        // Comparing as Decimal avoids passing large or fractional amounts through a double, where
        // neighbouring values could round to the same number.
        const auto order = CDec(a) <=> CDec(b);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    const double x = CDbl(a);
    const double y = CDbl(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace vb
