#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

namespace vb {

// A scaled decimal: a 96-bit unsigned mantissa, a scale of 0..28 and a sign, like the classic
// Decimal type. Money is added in this type so that 0.1 + 0.2 is 0.3 exactly. Results that need
// more than 96 bits lose digits behind the point (rounded half to even); when even the integer
// part does not fit, the operation throws vb::Error 6.
class Decimal final
{
public:
    Decimal() = default;
    Decimal(int value);
    Decimal(qint64 value);

    // mantissa x 10^-scale; scale 0..28 (else vb::Error 5).
    static Decimal fromScaled(qint64 mantissa, int scale);

    // Plain decimal text: blanks around, an optional sign, digits with optional thousands
    // commas, an optional point and fraction, an optional exponent ("1.5E+3"). Digits beyond
    // the 28-digit precision are rounded half to even. nullopt for anything else or when
    // the value exceeds the range.
    static std::optional<Decimal> parse(QStringView text);

    // As the classic CDec of a Double: the double's 15 significant digits. NaN, infinities
    // and values beyond the range throw vb::Error 6.
    static Decimal fromDouble(double value);

    static Decimal maxValue();   // 79228162514264337593543950335
    static Decimal minValue();

    double toDouble() const;
    // Integer part after rounding half to even; vb::Error 6 when it does not fit.
    qint64 toInt64() const;
    // Shortest text without trailing zeros: "0.5", "-0.5", "1234.5", "0".
    QString toString() const;
    // Text with exactly `decimals` digits behind the point, rounded half away from zero.
    QString toFixed(int decimals) const;

    int scale() const { return m_scale; }
    bool isNegative() const { return m_negative; }
    bool isZero() const { return m_low == 0 && m_high == 0; }
    int sign() const { return isZero() ? 0 : (m_negative ? -1 : 1); }
    Decimal abs() const;

    Decimal operator-() const;
    Decimal operator+(const Decimal &other) const;
    Decimal operator-(const Decimal &other) const;
    Decimal operator*(const Decimal &other) const;
    Decimal operator/(const Decimal &other) const;   // vb::Error 11 for a zero divisor
    Decimal &operator+=(const Decimal &other) { return *this = *this + other; }
    Decimal &operator-=(const Decimal &other) { return *this = *this - other; }
    Decimal &operator*=(const Decimal &other) { return *this = *this * other; }
    Decimal &operator/=(const Decimal &other) { return *this = *this / other; }

    // Rounding to `digits` places behind the point; a negative count rounds to tens (-1),
    // hundreds (-2) and so on. A count at or above the scale returns the value unchanged.
    Decimal round(int digits = 0) const;         // half to even (Round)
    Decimal roundHalfUp(int digits = 0) const;   // half away from zero
    Decimal truncate(int digits = 0) const;      // toward zero
    Decimal roundUp(int digits = 0) const;       // away from zero
    Decimal floor(int digits = 0) const;         // toward minus infinity

    // Compares values: 1.0 equals 1.
    bool operator==(const Decimal &other) const;
    std::strong_ordering operator<=>(const Decimal &other) const;

    // The raw parts, for codecs that store the 16-byte layout; fromParts throws vb::Error 5
    // for a scale outside 0..28.
    quint64 mantissaLow() const { return m_low; }
    quint32 mantissaHigh() const { return m_high; }
    static Decimal fromParts(quint64 low, quint32 high, int scale, bool negative);

private:
    quint64 m_low = 0;
    quint32 m_high = 0;
    quint8 m_scale = 0;
    bool m_negative = false;
};

Decimal Fix(const Decimal &value);   // toward zero
Decimal Int(const Decimal &value);   // toward minus infinity

} // namespace vb
