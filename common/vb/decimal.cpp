/*
 * Exact decimal arithmetic on a 96-bit whole mantissa, a sign and a scale of 0 to 28, the number
 * of places behind the point. The four operations widen the mantissas to 256 bits, calculate in
 * whole numbers and pass the result to makeDecimal, which drops digits until it fits or raises
 * Overflow. The rounding methods share roundTo and differ in the mode they pass. Conversions from
 * and to Double go through decimal text. Zero carries no minus sign, which comparison and printing
 * rely on.
 */
#include "decimal.h"

#include "numtext_p.h"
#include "vberror.h"

#include <QByteArray>

#include <array>
#include <cmath>
#include <cstdlib>

namespace vb {

namespace {

using u128 = unsigned __int128;

constexpr u128 kMax96 = (u128(1) << 96) - 1;
constexpr int kMaxScale = 28;

// Wide enough for every intermediate: a 96-bit mantissa times 10^28 when scales are aligned,
// a 192-bit product, a dividend widened for 28 more digits.
struct U256
{
    std::array<quint64, 4> limb{};   // least significant first

    static U256 from(u128 v)
    {
        U256 r;
        r.limb[0] = quint64(v);
        r.limb[1] = quint64(v >> 64);
        return r;
    }
    bool isZero() const { return (limb[0] | limb[1] | limb[2] | limb[3]) == 0; }
    // The second limb may use its lower 32 bits: 64 + 32 = 96.
    bool fits96() const { return limb[3] == 0 && limb[2] == 0 && (limb[1] >> 32) == 0; }
    bool fits128() const { return limb[3] == 0 && limb[2] == 0; }
    u128 low128() const { return (u128(limb[1]) << 64) | limb[0]; }
    bool isOdd() const { return limb[0] & 1; }

    // false when the product needs more than 256 bits
    bool mulSmall(quint64 factor)
    {
        // A 64-bit product plus a 64-bit carry always fits 128 bits. When the result is false, the
        // limbs already hold the cut-off product, so the value must not be used further.
        u128 carry = 0;
        for (quint64 &l : limb) {
            const u128 t = u128(l) * factor + carry;
            l = quint64(t);
            carry = t >> 64;
        }
        return carry == 0;
    }
    quint64 divSmall(quint64 divisor)
    {
        // Long division from the top limb. The remainder stays below the divisor, so each partial
        // quotient fits 64 bits. The final remainder is returned; with divisor 10 it is the
        // decimal digit that was cut off. The divisor must not be 0.
        u128 rem = 0;
        for (int i = 3; i >= 0; --i) {
            const u128 cur = (rem << 64) | limb[i];
            limb[i] = quint64(cur / divisor);
            rem = cur % divisor;
        }
        return quint64(rem);
    }
    bool add(const U256 &o)
    {
        u128 carry = 0;
        for (int i = 0; i < 4; ++i) {
            const u128 t = u128(limb[i]) + o.limb[i] + carry;
            limb[i] = quint64(t);
            carry = t >> 64;
        }
        return carry == 0;
    }
    void sub(const U256 &o)   // requires *this >= o
    {
        quint64 borrow = 0;
        for (int i = 0; i < 4; ++i) {
            const quint64 a = limb[i];
            const quint64 b = o.limb[i];
            const quint64 d = a - b - borrow;
            // Equal limbs also borrow when a borrow came in: 0 - 0 - 1 wraps round and must be
            // paid by the next limb.
            borrow = (a < b || (a == b && borrow)) ? 1 : 0;
            limb[i] = d;
        }
    }
    int compare(const U256 &o) const
    {
        for (int i = 3; i >= 0; --i) {
            if (limb[i] != o.limb[i])
                return limb[i] < o.limb[i] ? -1 : 1;
        }
        return 0;
    }
    int bitLength() const
    {
        for (int i = 3; i >= 0; --i) {
            // The test is needed because __builtin_clzll is undefined for 0. A zero value has
            // length 0, so the loop in divide does not run.
            if (limb[i])
                return i * 64 + 64 - __builtin_clzll(limb[i]);
        }
        return 0;
    }
    bool bit(int n) const { return (limb[n / 64] >> (n % 64)) & 1; }
    void setBit(int n) { limb[n / 64] |= quint64(1) << (n % 64); }
};

bool mulPow10(U256 &value, int exponent)
{
    // On failure the value is left partly multiplied. An exponent of 0 leaves it unchanged.
    for (int i = 0; i < exponent; ++i) {
        if (!value.mulSmall(10))
            return false;
    }
    return true;
}

U256 multiply(const U256 &a, const U256 &b, bool &overflow)
{
    std::array<quint64, 8> out{};
    for (int i = 0; i < 4; ++i) {
        u128 carry = 0;
        for (int j = 0; j < 4; ++j) {
            // The largest possible sum, (2^64 - 1)^2 + 2 * (2^64 - 1), is exactly 2^128 - 1, so it
            // cannot overflow.
            const u128 t = u128(a.limb[i]) * b.limb[j] + out[i + j] + carry;
            out[i + j] = quint64(t);
            carry = t >> 64;
        }
        out[i + 4] += quint64(carry);
    }
    // Cannot happen for two 96-bit mantissas, whose product needs at most 192 bits.
    overflow = (out[4] | out[5] | out[6] | out[7]) != 0;
    U256 r;
    for (int i = 0; i < 4; ++i)
        r.limb[i] = out[i];
    return r;
}

// Shift-subtract division; the divisor fits 96 bits, so the remainder fits 128 bits
// even after the shift.
U256 divide(const U256 &numerator, u128 divisor, u128 &remainder)
{
    U256 quotient;
    u128 rem = 0;
    // Brings down one bit at a time from the highest set one. The remainder is below the divisor
    // before each step, so one subtraction is enough. A divisor of 0 must be excluded by the
    // caller.
    for (int i = numerator.bitLength() - 1; i >= 0; --i) {
        rem = (rem << 1) | (numerator.bit(i) ? 1 : 0);
        if (rem >= divisor) {
            rem -= divisor;
            quotient.setBit(i);
        }
    }
    remainder = rem;
    return quotient;
}

// The modes act on the magnitude, with the sign kept apart; that is why Floor has to move a
// negative value away from zero.
enum class Rounding { HalfEven, HalfAwayFromZero, TowardZero, AwayFromZero, Floor };

bool roundsUp(Rounding mode, int lastDigit, bool sticky, bool odd, bool negative)
{
    // lastDigit is the highest digit cut off, sticky tells whether anything below it was not zero.
    // Under HalfEven 2.5 stays 2, since 2 is even and nothing follows the 5, but 2.51 becomes 3.
    const bool inexact = lastDigit != 0 || sticky;
    switch (mode) {
    case Rounding::HalfEven:
        return lastDigit > 5 || (lastDigit == 5 && (sticky || odd));
    case Rounding::HalfAwayFromZero:
        return lastDigit >= 5;
    case Rounding::TowardZero:
        return false;
    case Rounding::AwayFromZero:
        return inexact;
    case Rounding::Floor:
        return inexact && negative;
    }
    return false;
}

} // namespace

// Everything below builds results through this one function, so the range rule and the
// rounding of lost digits are the same for parsing, arithmetic and conversion. Nothing when the
// value lies beyond the range: the parser reads such a text as no number, the rest raise
// Overflow (makeDecimal).
static std::optional<Decimal> fittedDecimal(U256 mantissa, int scale, bool negative, bool sticky = false)
{
    int lastDigit = 0;
    bool dropped = false;
    while (scale > kMaxScale || !mantissa.fits96()) {
        // The remaining digits are all before the point; dropping one would change the size of the
        // value, so it is out of range.
        if (scale == 0)
            return std::nullopt;
        // The previous digit moves into sticky before it is overwritten. Rounding happens once,
        // after the loop, and so never acts on an already rounded digit.
        sticky = sticky || lastDigit != 0;
        lastDigit = int(mantissa.divSmall(10));
        dropped = true;
        --scale;
    }
    if (dropped && roundsUp(Rounding::HalfEven, lastDigit, sticky, mantissa.isOdd(), negative)) {
        mantissa.add(U256::from(1));
        // Rounding up can leave the 96 bits: the largest value plus 0.5 ends in an odd digit with
        // a 5 dropped, becomes 2^96 and, at scale 0, is out of range.
        if (!mantissa.fits96()) {
            if (scale == 0)
                return std::nullopt;
            mantissa.divSmall(10);   // exactly 2^96 cannot end in 0, but 10^k rounding can
            --scale;
        }
    }
    const u128 m = mantissa.low128();
    return Decimal::fromParts(quint64(m), quint32(m >> 64), scale, negative && m != 0);
}

static Decimal makeDecimal(const U256 &mantissa, int scale, bool negative, bool sticky = false)
{
    if (const std::optional<Decimal> d = fittedDecimal(mantissa, scale, negative, sticky))
        return *d;
    throw makeError(Overflow);
}

static U256 mantissaOf(const Decimal &d)
{
    return U256::from((u128(d.mantissaHigh()) << 64) | d.mantissaLow());
}

Decimal::Decimal(int value) : Decimal(qint64(value)) {}

Decimal::Decimal(qint64 value)
{
    // Negated as unsigned, because the smallest qint64 has no positive counterpart and negating it
    // as signed would overflow.
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    m_low = magnitude;
    m_negative = value < 0;
}

Decimal Decimal::fromScaled(qint64 mantissa, int scale)
{
    if (scale < 0 || scale > kMaxScale)
        throw makeError(InvalidProcedureCall);
    // The mantissa is taken as it stands: fromScaled(12345, 2) is 123.45.
    Decimal d(mantissa);
    d.m_scale = quint8(scale);
    return d;
}

Decimal Decimal::fromParts(quint64 low, quint32 high, int scale, bool negative)
{
    if (scale < 0 || scale > kMaxScale)
        throw makeError(InvalidProcedureCall);
    Decimal d;
    d.m_low = low;
    d.m_high = high;
    d.m_scale = quint8(scale);
    // Keeps a negative zero from arising, whatever sign the caller passes.
    d.m_negative = negative && (low != 0 || high != 0);
    return d;
}

Decimal Decimal::maxValue()
{
    return fromParts(~quint64(0), ~quint32(0), 0, false);
}

Decimal Decimal::minValue()
{
    return fromParts(~quint64(0), ~quint32(0), 0, true);
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    // Also strips the full-width space U+3000. Blanks inside are not skipped, so "- 5" is no
    // number.
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\u3000'; };
    while (i < end && isBlank(text[i]))
        ++i;
    while (end > i && isBlank(text[end - 1]))
        --end;
    if (i == end)
        return std::nullopt;

    bool negative = false;
    if (text[i] == u'+' || text[i] == u'-') {
        negative = text[i] == u'-';
        ++i;
    }

    // Up to 60 significant digits are kept exactly; later ones only decide the rounding.
    U256 mantissa;
    int kept = 0;
    int exponent = 0;   // value = mantissa x 10^exponent
    bool sticky = false;
    bool anyDigit = false;
    bool point = false;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            const int digit = c.unicode() - u'0';
            if (kept < 60) {
                // Leading zeros do not use up the 60 digits, but behind the point they still lower
                // the exponent: "0.05" ends with mantissa 5 and exponent -2.
                if (kept > 0 || digit != 0) {
                    mantissa.mulSmall(10);
                    mantissa.add(U256::from(u128(digit)));
                    ++kept;
                }
                if (point)
                    --exponent;
            } else {
                // Sixty digits stay below 2^200, so the mantissa cannot overflow. A later digit
                // before the point still counts as a place, hence the raised exponent.
                sticky = sticky || digit != 0;
                if (!point)
                    ++exponent;
            }
        } else if (c == u',' && !point && anyDigit) {
            // Grouping is not checked: "1,2,3" reads as 123. A comma before the first digit or
            // behind the point ends the number, and the text is refused.
            continue;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < end) {
        if (text[i] != u'e' && text[i] != u'E')
            return std::nullopt;
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        // An exponent sign or letter without digits, as in "1E" or "1E+", is refused.
        if (i == end)
            return std::nullopt;
        int written = 0;
        for (; i < end; ++i) {
            const QChar c = text[i];
            if (c < u'0' || c > u'9')
                return std::nullopt;
            // The cap keeps the int from overflowing on a long exponent; at that size the outcome
            // is already settled.
            written = qMin(written * 10 + (c.unicode() - u'0'), 100000);
        }
        exponent += negativeExponent ? -written : written;
    }

    // Tested before the exponent, so "0E999" is 0 and not out of range.
    if (mantissa.isZero())
        return Decimal();
    if (exponent >= 0) {
        // The mantissa is at least 1 here and the largest value is below 10^29, so a bigger
        // exponent can never fit.
        if (exponent > 29 || !mulPow10(mantissa, exponent))
            return std::nullopt;
        return fittedDecimal(mantissa, 0, negative, sticky);
    }
    // At most 60 digits with a scale above 90 mean a value below 10^-30, which would round to zero
    // anyway.
    const int scale = -exponent;
    // Far below the smallest step (10^-28) the value rounds to zero; keep the work bounded.
    if (scale > kMaxScale + 62)
        return Decimal();
    return fittedDecimal(mantissa, scale, negative, sticky);
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw makeError(Overflow);
    if (value == 0)
        return Decimal();
    // 15 significant digits: what a Double holds reliably, and what the classic CDec keeps.
    const std::optional<Decimal> d = parse(QString::fromLatin1(detail::doubleToScientific(value, 14)));
    if (!d)
        throw makeError(Overflow);
    // The scientific form pads with zeros; CDec(1.5) has scale 1, not 14.
    U256 m = mantissaOf(*d);
    int scale = d->scale();
    // Tries the division on a copy, because divSmall changes its operand and a digit other than 0
    // must stay. 1.50000000000000 shrinks to mantissa 15, scale 1.
    while (scale > 0) {
        U256 probe = m;
        if (probe.divSmall(10) != 0)
            break;
        m = probe;
        --scale;
    }
    return makeDecimal(m, scale, d->isNegative());
}

double Decimal::toDouble() const
{
    // Going through text keeps all the digits until the one final conversion; scaling a mantissa
    // already turned into a Double would round twice.
    return detail::asciiToDouble(toString().toLatin1());
}

qint64 Decimal::toInt64() const
{
    // Rounds half to even first, so 2.5 gives 2; the range is tested on the rounded value.
    const Decimal r = round(0);
    const u128 m = (u128(r.m_high) << 64) | r.m_low;
    if (r.m_negative) {
        // The negative side reaches one further, to 2^63. The unsigned negation below turns that
        // into the smallest qint64 without overflow.
        if (m > (u128(1) << 63))
            throw makeError(Overflow);
        return qint64(quint64(0) - quint64(m));
    }
    if (m > u128(std::numeric_limits<qint64>::max()))
        throw makeError(Overflow);
    return qint64(m);
}

static QString digitsOf(const Decimal &d)
{
    // Division yields the last digit first, hence the prepending. Zero gives an empty text, which
    // the callers handle.
    U256 m = mantissaOf(d);
    QByteArray out;
    while (!m.isZero())
        out.prepend(char('0' + m.divSmall(10)));
    return QString::fromLatin1(out);
}

QString Decimal::toString() const
{
    if (isZero())
        return QStringLiteral("0");
    QString digits = digitsOf(*this);
    int scale = m_scale;
    // Drops zeros behind the point: 1.50 prints as "1.5". At scale 0 the loop does not run, so 100
    // keeps its zeros.
    while (scale > 0 && digits.endsWith(u'0')) {
        digits.chop(1);
        --scale;
    }
    // Makes sure a digit stands before the point: mantissa 5 with scale 2 is padded to "005" and
    // becomes "0.05".
    if (digits.size() <= scale)
        digits.prepend(QString(scale - digits.size() + 1, u'0'));
    if (scale > 0)
        digits.insert(digits.size() - scale, u'.');
    if (m_negative)
        digits.prepend(u'-');
    return digits;
}

QString Decimal::toFixed(int decimals) const
{
    decimals = qBound(0, decimals, kMaxScale);
    const Decimal r = roundHalfUp(decimals);
    // Zero starts as an empty text and is filled by the two paddings below: with two decimals it
    // becomes "000" and then "0.00".
    QString digits = r.isZero() ? QString() : digitsOf(r);
    // r has at most `decimals` places; pad to exactly that many.
    digits.append(QString(decimals - r.m_scale, u'0'));
    if (digits.size() <= decimals)
        digits.prepend(QString(decimals - digits.size() + 1, u'0'));
    if (decimals > 0)
        digits.insert(digits.size() - decimals, u'.');
    // The sign is that of the rounded value, so -0.004 with two decimals prints "0.00" without a
    // minus.
    if (r.m_negative)
        digits.prepend(u'-');
    return digits;
}

Decimal Decimal::abs() const
{
    Decimal d = *this;
    d.m_negative = false;
    return d;
}

Decimal Decimal::operator-() const
{
    Decimal d = *this;
    d.m_negative = !m_negative && !isZero();
    return d;
}

Decimal Decimal::operator+(const Decimal &other) const
{
    const int scale = qMax(m_scale, other.m_scale);
    U256 a = mantissaOf(*this);
    U256 b = mantissaOf(other);
    mulPow10(a, scale - m_scale);   // at most 2^96 x 10^28: fits
    mulPow10(b, scale - other.m_scale);
    // Both mantissas now share one scale: 1.5 + 0.25 is 150 + 25 = 175 at scale 2.
    if (m_negative == other.m_negative) {
        a.add(b);
        return makeDecimal(a, scale, m_negative);
    }
    // With different signs the smaller magnitude is taken from the larger, as sub requires, and
    // the larger one gives the sign.
    if (a.compare(b) >= 0) {
        a.sub(b);
        return makeDecimal(a, scale, m_negative);
    }
    b.sub(a);
    return makeDecimal(b, scale, other.m_negative);
}

Decimal Decimal::operator-(const Decimal &other) const
{
    return *this + (-other);
}

Decimal Decimal::operator*(const Decimal &other) const
{
    bool overflow = false;
    const U256 product = multiply(mantissaOf(*this), mantissaOf(other), overflow);
    // The scales add up to at most 56; makeDecimal cuts the result back to 28 places with
    // half-to-even rounding.
    return makeDecimal(product, m_scale + other.m_scale, m_negative != other.m_negative);
}

Decimal Decimal::operator/(const Decimal &other) const
{
    if (other.isZero())
        throw makeError(DivisionByZero);
    const bool negative = m_negative != other.m_negative;
    if (isZero())
        return Decimal();
    const u128 divisor = (u128(other.m_high) << 64) | other.m_low;
    U256 numerator = mantissaOf(*this);
    int scale = int(m_scale) - int(other.m_scale);
    // A scale cannot be negative, so the numerator is widened instead: 5 / 0.25 becomes 500 / 25 =
    // 20 at scale 0.
    if (scale < 0) {
        mulPow10(numerator, -scale);
        scale = 0;
    }
    u128 remainder = 0;
    U256 quotient = divide(numerator, divisor, remainder);
    // The quotient is already too wide, so digits must go. A remainder counts as something not
    // zero below them, which decides a tie.
    if (!quotient.fits96())
        return makeDecimal(quotient, scale, negative, remainder != 0);
    // More digits behind the point while the division is inexact and they still fit.
    while (remainder != 0 && scale < kMaxScale) {
        // One step of long division: 1 / 8 starts at 0 remainder 1 and goes through 1 remainder 2
        // and 12 remainder 4 to 125 remainder 0, which is 0.125.
        U256 next = quotient;
        next.mulSmall(10);
        U256 wideRemainder = U256::from(remainder);
        wideRemainder.mulSmall(10);
        u128 nextRemainder = 0;
        const U256 digit = divide(wideRemainder, divisor, nextRemainder);
        next.add(digit);
        // Leaves before quotient and remainder are replaced, so the two still belong together for
        // the rounding below.
        if (!next.fits96())
            break;
        quotient = next;
        remainder = nextRemainder;
        ++scale;
    }
    if (remainder != 0) {
        // Round the last kept digit half to even by comparing twice the remainder with the divisor.
        const U256 twice = U256::from(remainder);
        U256 doubled = twice;
        doubled.add(twice);
        const int cmp = doubled.compare(U256::from(divisor));
        if (cmp > 0 || (cmp == 0 && quotient.isOdd()))
            quotient.add(U256::from(1));
        return makeDecimal(quotient, scale, negative, false);
    }
    return makeDecimal(quotient, scale, negative);
}

static Decimal roundTo(const Decimal &value, int digits, Rounding mode)
{
    // Nothing to cut off. The value keeps its own scale and is not padded with zeros.
    if (digits >= value.scale())
        return value;
    if (value.isZero())
        return Decimal();
    if (digits < -40) {
        // Rounding to a step far above the largest value: zero, or a step that cannot exist.
        if (mode == Rounding::AwayFromZero || (mode == Rounding::Floor && value.isNegative()))
            throw makeError(Overflow);
        return Decimal();
    }
    const int drop = value.scale() - digits;   // digits may be negative: drop more than the scale
    U256 m = mantissaOf(value);
    int lastDigit = 0;
    bool sticky = false;
    // All digits are cut before rounding once. 1.2345 to two places leaves 123 with digit 4 and
    // becomes 1.23; rounding place by place could make 1.235 and then 1.24 of it.
    for (int i = 0; i < drop; ++i) {
        sticky = sticky || lastDigit != 0;
        lastDigit = int(m.divSmall(10));
    }
    if (roundsUp(mode, lastDigit, sticky, m.isOdd(), value.isNegative()))
        m.add(U256::from(1));
    int scale = digits;
    // Negative digits round before the point and the zeros are put back: 1250 to -2 leaves 12 with
    // digit 5, which is 1200 half to even and 1300 half away from zero.
    if (scale < 0) {
        if (!mulPow10(m, -scale))
            throw makeError(Overflow);
        scale = 0;
    }
    return makeDecimal(m, scale, value.isNegative());
}

Decimal Decimal::round(int digits) const
{
    return roundTo(*this, digits, Rounding::HalfEven);
}

Decimal Decimal::roundHalfUp(int digits) const
{
    return roundTo(*this, digits, Rounding::HalfAwayFromZero);
}

Decimal Decimal::truncate(int digits) const
{
    return roundTo(*this, digits, Rounding::TowardZero);
}

Decimal Decimal::roundUp(int digits) const
{
    // Moves away from zero for a dropped remainder of any size: 1.201 to two places is 1.21, and
    // -1.201 is -1.21.
    return roundTo(*this, digits, Rounding::AwayFromZero);
}

Decimal Decimal::floor(int digits) const
{
    return roundTo(*this, digits, Rounding::Floor);
}

bool Decimal::operator==(const Decimal &other) const
{
    // Compares values, not fields: 1.5 and 1.50 are equal although mantissa and scale differ.
    return (*this <=> other) == std::strong_ordering::equal;
}

std::strong_ordering Decimal::operator<=>(const Decimal &other) const
{
    const int signA = sign();
    const int signB = other.sign();
    // Different signs settle the order without aligning the scales. From here on both values have
    // the same sign.
    if (signA != signB)
        return signA <=> signB;
    if (signA == 0)
        return std::strong_ordering::equal;
    const int scale = qMax(m_scale, other.m_scale);
    U256 a = mantissaOf(*this);
    U256 b = mantissaOf(other);
    mulPow10(a, scale - m_scale);
    mulPow10(b, scale - other.m_scale);
    int cmp = a.compare(b);
    // Among negative values the larger magnitude is the smaller number.
    if (signA < 0)
        cmp = -cmp;
    return cmp <=> 0;
}

Decimal Fix(const Decimal &value)
{
    return value.truncate(0);
}

Decimal Int(const Decimal &value)
{
    // Differs from Fix for negative values with a fraction: Int(-1.5) is -2, Fix(-1.5) is -1.
    return value.floor(0);
}

} // namespace vb
