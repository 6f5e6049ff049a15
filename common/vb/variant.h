#pragma once

#include "date.h"
#include "decimal.h"

#include <QString>

namespace vb {

// A value with the classic type codes. The toXxx accessors return the stored value when the
// type matches and otherwise convert it like the C-functions of conversion.h (and throw what
// those throw).
class Variant final
{
public:
    enum class Type : quint16 {
        Empty = 0,
        Null = 1,
        Integer = 2,
        Long = 3,
        Single = 4,
        Double = 5,
        Currency = 6,
        Date = 7,
        String = 8,
        Boolean = 11,
        Decimal = 14,
        Byte = 17,
    };

    Variant() = default;   // Empty
    static Variant null();
    static Variant currency(qint64 scaledBy10000);

    Variant(qint16 value);
    Variant(qint32 value);
    Variant(float value);
    Variant(double value);
    Variant(bool value);
    Variant(const QString &value);
    Variant(const char *utf8);
    Variant(vb::Date value);
    Variant(const vb::Decimal &value);
    Variant(quint8 value);

    Type type() const { return m_type; }
    bool isEmpty() const { return m_type == Type::Empty; }
    bool isNull() const { return m_type == Type::Null; }
    bool isString() const { return m_type == Type::String; }
    // Integer, Long, Single, Double, Currency, Decimal or Byte.
    bool isNumber() const;

    qint16 toInteger() const;
    qint32 toLong() const;
    float toSingle() const;
    double toDouble() const;
    qint64 toCurrencyScaled() const;   // value x 10000
    vb::Date toDate() const;
    QString toString() const;
    bool toBoolean() const;
    vb::Decimal toDecimal() const;
    quint8 toByte() const;

    // Same type and same value (for tests and change detection): Integer 1 != Long 1.
    bool operator==(const Variant &other) const;

private:
    Type m_type = Type::Empty;
    qint64 m_integer = 0;   // Integer, Long, Byte, Boolean (-1/0), Currency (x 10000)
    double m_real = 0;      // Single, Double, Date serial
    QString m_text;
    vb::Decimal m_decimal;
};

// The classic VarType (the type code) and TypeName ("Integer", "String", "Empty", ...).
int VarType(const Variant &value);
QString TypeName(const Variant &value);

} // namespace vb
