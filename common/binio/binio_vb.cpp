/*
 * Stores Date, Decimal and Variant values through the simpler fields of Writer and reads them back
 * through Reader, both sides keeping the same byte order of fields. A Variant is its 16-bit type
 * code followed by the value in the form that type has as a field of its own, except that a
 * Decimal shares its body helpers and lets the code fill its reserved word. Failures are held in
 * the Reader or Writer and tested with ok(), and a failed read leaves the caller's value as it
 * was.
 */
#include "binio.h"

#include <date.h>
#include <decimal.h>
#include <variant.h>
#include <vberror.h>

#include <QtEndian>

namespace binio {
namespace {

// The 16-byte Decimal: a reserved word (where a Variant keeps its type code), the scale, the
// sign byte (0x80 = negative), the high 32 bits of the mantissa, then its low 64 bits.
constexpr quint8 kDecimalNegative = 0x80;
constexpr int kMaxDecimalScale = 28;

// Everything of the Decimal after its reserved word; a Decimal Variant stores its type code in
// that word, so both the field and the Variant share this part.
void writeDecimalBody(Writer &writer, const vb::Decimal &value)
{
    // Writes 14 bytes, which with the 2-byte word ahead of them make up the 16.
    quint8 scale = quint8(value.scale());
    quint8 sign = value.isNegative() ? kDecimalNegative : 0;
    qint32 high = qint32(value.mantissaHigh());
    const quint64 low = value.mantissaLow();
    // The low half goes out before the middle one, though the high word precedes both: a low part
    // of 0x0000000100000002 is written as 2, then 1.
    qint32 lowWord = qint32(quint32(low));
    qint32 midWord = qint32(quint32(low >> 32));
    writer.byte(scale);
    writer.byte(sign);
    writer.int32(high);
    writer.int32(lowWord);
    writer.int32(midWord);
}

// Reads the fields in the order writeDecimalBody() wrote them and sets `value` only if all of them
// pass; otherwise the reader is left failed.
bool readDecimalBody(Reader &reader, vb::Decimal &value)
{
    const qsizetype start = reader.position();
    quint8 scale = 0;
    quint8 sign = 0;
    qint32 high = 0;
    qint32 lowWord = 0;
    qint32 midWord = 0;
    reader.byte(scale);
    reader.byte(sign);
    reader.int32(high);
    reader.int32(lowWord);
    reader.int32(midWord);
    // One test covers the five reads above; it must come before the range check, which would
    // otherwise judge bytes that were never read.
    if (!reader.ok())
        return false;
    // Only 0 and 0x80 count as signs, so a sign byte of 1 is refused rather than taken as
    // positive.
    if (scale > kMaxDecimalScale || (sign != 0 && sign != kDecimalNegative)) {
        reader.fail(QStringLiteral("A Decimal at byte %1 has the scale %2 and the sign byte %3.")
                        .arg(start).arg(scale).arg(sign));
        return false;
    }
    // Going through quint32 prevents sign extension: a lowWord of -1 must give 0x00000000FFFFFFFF,
    // or its upper ones would swamp midWord.
    const quint64 low = quint64(quint32(lowWord)) | (quint64(quint32(midWord)) << 32);
    try {
        value = vb::Decimal::fromParts(low, quint32(high), scale, sign == kDecimalNegative);
    } catch (const vb::Error &) {
        // Turns the exception into a reader failure, so that callers have just ok() to test.
        reader.fail(QStringLiteral("A Decimal at byte %1 cannot be read.").arg(start));
        return false;
    }
    return true;
}

} // namespace

void Writer::date(vb::Date &value)
{
    double serial = value.serial();
    real(serial);
}

void Writer::decimal(vb::Decimal &value)
{
    quint16 reserved = 0;
    uint16(reserved);
    writeDecimalBody(*this, value);
}

void Writer::variant(vb::Variant &value)
{
    using Type = vb::Variant::Type;
    // Nothing is attempted on a writer that has already failed.
    if (!ok())
        return;
    quint16 type = quint16(value.type());
    // Each accessor below matches the stored type, so none of them converts or throws.
    switch (value.type()) {
    case Type::Empty:
    case Type::Null:
        // The code is written inside each case, not before the switch, so that a type with no case
        // fails without leaving a stray code in the output.
        uint16(type);
        return;
    case Type::Integer: {
        qint16 v = value.toInteger();
        uint16(type);
        int16(v);
        return;
    }
    case Type::Long: {
        qint32 v = value.toLong();
        uint16(type);
        int32(v);
        return;
    }
    case Type::Single: {
        float v = value.toSingle();
        uint16(type);
        single(v);
        return;
    }
    case Type::Double: {
        double v = value.toDouble();
        uint16(type);
        real(v);
        return;
    }
    case Type::Currency: {
        // Currency travels as its scaled 64-bit integer, with no detour through a double.
        qint64 v = value.toCurrencyScaled();
        uint16(type);
        currency(v);
        return;
    }
    case Type::Date: {
        vb::Date v = value.toDate();
        uint16(type);
        date(v);
        return;
    }
    case Type::String: {
        QString v = value.toString();
        uint16(type);
        text(v);
        return;
    }
    case Type::Boolean: {
        bool v = value.toBoolean();
        uint16(type);
        boolean(v);
        return;
    }
    case Type::Decimal:
        // The type code stands in for the reserved word here; calling decimal() would add a second
        // one and shift everything after it.
        uint16(type);
        writeDecimalBody(*this, value.toDecimal());
        return;
    case Type::Byte: {
        quint8 v = value.toByte();
        uint16(type);
        byte(v);
        return;
    }
    }
    fail(QStringLiteral("A Variant of type %1 cannot be stored.").arg(type));
}

void Reader::date(vb::Date &value)
{
    double serial = 0;
    real(serial);
    if (ok())
        value = vb::Date(serial);
}

void Reader::decimal(vb::Decimal &value)
{
    // The reserved word is read to step over it, and its content is not checked.
    quint16 reserved = 0;
    uint16(reserved);
    vb::Decimal read;
    if (ok() && readDecimalBody(*this, read))
        value = read;
}

void Reader::variant(vb::Variant &value)
{
    using Type = vb::Variant::Type;
    quint16 code = 0;
    uint16(code);
    if (!ok())
        return;
    // Filled first and moved to `value` at the end, so a read that breaks off halfway changes
    // nothing for the caller.
    vb::Variant read;
    switch (Type(code)) {
    case Type::Empty:
        // A default Variant already stands for Empty, and no bytes follow the code.
        break;
    case Type::Null:
        read = vb::Variant::null();
        break;
    case Type::Integer: {
        qint16 v = 0;
        int16(v);
        read = vb::Variant(v);
        break;
    }
    case Type::Long: {
        qint32 v = 0;
        int32(v);
        read = vb::Variant(v);
        break;
    }
    case Type::Single: {
        float v = 0;
        single(v);
        read = vb::Variant(v);
        break;
    }
    case Type::Double: {
        double v = 0;
        real(v);
        read = vb::Variant(v);
        break;
    }
    case Type::Currency: {
        qint64 v = 0;
        currency(v);
        read = vb::Variant::currency(v);
        break;
    }
    case Type::Date: {
        vb::Date v;
        date(v);
        read = vb::Variant(v);
        break;
    }
    case Type::String: {
        QString v;
        text(v);
        read = vb::Variant(v);
        break;
    }
    case Type::Boolean: {
        bool v = false;
        boolean(v);
        read = vb::Variant(v);
        break;
    }
    case Type::Decimal: {
        vb::Decimal v;
        // The body alone is read, as the type code has used up the reserved word.
        if (readDecimalBody(*this, v))
            read = vb::Variant(v);
        break;
    }
    case Type::Byte: {
        quint8 v = 0;
        byte(v);
        read = vb::Variant(v);
        break;
    }
    default:
        // The position is already past the 2-byte code: one that began at byte 40 leaves it at 42,
        // and the message names 40.
        fail(QStringLiteral("A Variant at byte %1 has the unknown type code %2.").arg(m_position - 2).arg(code));
        return;
    }
    if (ok())
        value = std::move(read);
}

} // namespace binio
