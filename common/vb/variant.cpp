/*
 * Builds, reads and compares tagged values. The constructors and the two factories set the type
 * tag and fill the one field that type uses, leaving the others at their defaults. The tag
 * therefore has to be checked before a field is read: the toXxx accessors take the field directly
 * when the tag matches and otherwise hand the whole Variant to the conversion functions. Equality
 * relies on the same pairing of tag and field, so a new type has to be added to the constructors,
 * operator== and TypeName together.
 */
#include "variant.h"

#include "conversion.h"

#include <cmath>

namespace vb {

// A default Variant is Empty, so Null exists only as a tag; no field holds anything for it.
Variant Variant::null()
{
    Variant v;
    v.m_type = Type::Null;
    return v;
}

// The amount arrives already scaled and is stored as it is: 1.5 is passed as 15000.
Variant Variant::currency(qint64 scaledBy10000)
{
    Variant v;
    v.m_type = Type::Currency;
    v.m_integer = scaledBy10000;
    return v;
}

Variant::Variant(qint16 value) : m_type(Type::Integer), m_integer(value) {}
Variant::Variant(qint32 value) : m_type(Type::Long), m_integer(value) {}
Variant::Variant(float value) : m_type(Type::Single), m_real(value) {}
Variant::Variant(double value) : m_type(Type::Double), m_real(value) {}
// True is stored as -1, and operator== compares the stored integers, so a 1 here would make two
// True values differ.
Variant::Variant(bool value) : m_type(Type::Boolean), m_integer(value ? -1 : 0) {}
Variant::Variant(const QString &value) : m_type(Type::String), m_text(value) {}
// Without this overload a string literal would convert to bool and become a Boolean.
Variant::Variant(const char *utf8) : m_type(Type::String), m_text(QString::fromUtf8(utf8)) {}
Variant::Variant(vb::Date value) : m_type(Type::Date), m_real(value.serial()) {}
Variant::Variant(const vb::Decimal &value) : m_type(Type::Decimal), m_decimal(value) {}
Variant::Variant(quint8 value) : m_type(Type::Byte), m_integer(value) {}

// Boolean and Date are left out although they have numeric storage; code that wants them as
// numbers, such as Compare, has to admit them itself.
bool Variant::isNumber() const
{
    switch (m_type) {
    case Type::Integer:
    case Type::Long:
    case Type::Single:
    case Type::Double:
    case Type::Currency:
    case Type::Decimal:
    case Type::Byte:
        return true;
    default:
        return false;
    }
}

qint16 Variant::toInteger() const
{
    return m_type == Type::Integer ? qint16(m_integer) : CInt(*this);
}

qint32 Variant::toLong() const
{
    return m_type == Type::Long ? qint32(m_integer) : CLng(*this);
}

float Variant::toSingle() const
{
    // The float was widened to double when stored, so narrowing it back loses nothing.
    return m_type == Type::Single ? float(m_real) : CSng(*this);
}

double Variant::toDouble() const
{
    return m_type == Type::Double ? m_real : CDbl(*this);
}

qint64 Variant::toCurrencyScaled() const
{
    return m_type == Type::Currency ? m_integer : CCurScaled(*this);
}

vb::Date Variant::toDate() const
{
    return m_type == Type::Date ? vb::Date(m_real) : CDate(*this);
}

QString Variant::toString() const
{
    return m_type == Type::String ? m_text : CStr(*this);
}

bool Variant::toBoolean() const
{
    return m_type == Type::Boolean ? m_integer != 0 : CBool(*this);
}

vb::Decimal Variant::toDecimal() const
{
    return m_type == Type::Decimal ? m_decimal : CDec(*this);
}

quint8 Variant::toByte() const
{
    return m_type == Type::Byte ? quint8(m_integer) : CByte(*this);
}

bool Variant::operator==(const Variant &other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Type::Empty:
    case Type::Null:
        return true;
    case Type::Single:
    case Type::Double:
    case Type::Date:
        // A NaN read from a file still equals itself, so a record compares equal to its copy.
        return m_real == other.m_real || (std::isnan(m_real) && std::isnan(other.m_real));
    case Type::String:
        return m_text == other.m_text;
    case Type::Decimal:
        return m_decimal == other.m_decimal;
    // Integer, Long, Byte, Boolean and Currency share m_integer. The types already match here, so
    // two Currency values have the same scale.
    default:
        return m_integer == other.m_integer;
    }
}

// The enumerators are the codes themselves, so renumbering Type changes this result.
int VarType(const Variant &value)
{
    return int(value.type());
}

QString TypeName(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Empty: return QStringLiteral("Empty");
    case Variant::Type::Null: return QStringLiteral("Null");
    case Variant::Type::Integer: return QStringLiteral("Integer");
    case Variant::Type::Long: return QStringLiteral("Long");
    case Variant::Type::Single: return QStringLiteral("Single");
    case Variant::Type::Double: return QStringLiteral("Double");
    case Variant::Type::Currency: return QStringLiteral("Currency");
    case Variant::Type::Date: return QStringLiteral("Date");
    case Variant::Type::String: return QStringLiteral("String");
    case Variant::Type::Boolean: return QStringLiteral("Boolean");
    case Variant::Type::Decimal: return QStringLiteral("Decimal");
    case Variant::Type::Byte: return QStringLiteral("Byte");
    }
    // Reached only when the tag matches none of the enumerators.
    return QString();
}

} // namespace vb
