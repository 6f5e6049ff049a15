/*
 * Converts Variants, texts and Doubles to the classic numeric, text, Boolean and date values, with
 * their rounding, range and error rules. Text is read by readTextNumber, which tries the radix
 * form first and then canonicalNumber's plain ASCII form. The inner helpers hand back a Converted,
 * holding a value or an error number; the public conversions raise that number as an error, while
 * the try functions return just the optional. Whole-number results are rounded first and checked
 * against their range afterwards. Val has a parser of its own, which stops at the first character
 * it cannot use instead of refusing the text.
 */
#include "conversion.h"

#include "format.h"
#include "numtext_p.h"
#include "variant.h"
#include "vberror.h"

#include <QByteArray>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace vb {

namespace {

// U+3000 is the ideographic space. Line breaks are not blanks here, so "5" followed by a line feed
// is no number to the conversions, though Val skips it.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    // Stopping at `begin` turns an all-blank text into an empty view instead of running past its
    // front.
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Gives -1 for any other character. The digit may still be too large for an octal number, so
// callers compare it with their radix as well.
int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// "&H1F" and "&O17" as the classic conversions read them: up to 4 hex digits are an Integer
// (so "&HFFFF" is -1), up to 8 a Long.
std::optional<qint64> parseRadix(QStringView text)
{
    if (text.size() < 2 || text[0] != u'&')
        return std::nullopt;
    // Octal is the default, so the letter may be left out: "&17" is 15, as "&O17" is.
    int radix = 8;
    qsizetype i = 1;
    if (text[1] == u'h' || text[1] == u'H') {
        radix = 16;
        i = 2;
    } else if (text[1] == u'o' || text[1] == u'O') {
        i = 2;
    }
    // A prefix without digits, such as "&H", is no number.
    if (i >= text.size())
        return std::nullopt;
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0 || digit >= radix)
            return std::nullopt;
        value = value * quint64(radix) + quint64(digit);
        // Checked after each digit, so the 64-bit value cannot wrap however long the text is, and
        // leading zeros do no harm.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    // The value, not the count of digits, picks the width: "&H0000FFFF" is -1 as well, "&H10000"
    // is 65536 and "&HFFFFFFFF" is -1 again, now as a Long.
    if (value <= 0xFFFF)
        return qint64(qint16(quint16(value)));
    return qint64(qint32(quint32(value)));
}

// The number syntax of the conversions, as the system's number parser reads it: blanks
// around, a sign in front or behind ("5-") or parentheses for a negative number ("(5)"), the
// yen sign, digits with thousands commas, a point, an exponent with E or D. Returns the plain
// ASCII form for asciiToDouble and Decimal::parse.
std::optional<QByteArray> canonicalNumber(QStringView text)
{
    text = trimmed(text);
    bool negative = false;
    bool signSeen = false;
    // The parentheses count as the sign, so a second one inside them is refused: "(-5)" is no
    // number, "( 5 )" is -5.
    if (text.size() >= 2 && text.front() == u'(' && text.back() == u')') {
        text = trimmed(text.mid(1, text.size() - 2));
        negative = true;
        signSeen = true;
    }
    QByteArray out;
    qsizetype i = 0;
    // The Japanese locale's currency sign may stand before or after the sign ("\1,000", "-¥5").
    auto skipCurrency = [&] {
        if (i < text.size() && (text[i] == u'\\' || text[i] == u'¥' || text[i] == u'￥')) {
            ++i;
            return true;
        }
        return false;
    };
    // One currency sign is allowed, on either side of the sign: "¥-5" and "-¥5" both pass, "¥-¥5"
    // does not.
    const bool currencyFirst = skipCurrency();
    if (!signSeen && i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        signSeen = true;
        ++i;
        if (!currencyFirst)
            skipCurrency();
    }
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            out.append(char(c.unicode()));
            digits = true;
        } else if (c == u',' && digits && !point) {
            // The size of the groups is not checked: "1,2,34" is 1234. A comma before the first
            // digit or after the point ends the digits, and the text is then refused.
            continue;
        } else if (c == u'.' && !point) {
            out.append('.');
            point = true;
        } else {
            break;
        }
    }
    // A point needs a digit on at least one side: "5." and ".5" go on, "." alone does not.
    if (!digits)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        // All four letters become "e", so the parsers behind see a single form: "1D3" leaves here
        // as "1e3".
        out.append('e');
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            out.append(char(text[i++].unicode()));
        bool exponentDigits = false;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            out.append(char(text[i].unicode()));
            exponentDigits = true;
        }
        if (!exponentDigits)
            return std::nullopt;
    }
    // A sign behind counts only as the very last character and only if none was seen before: "5-"
    // becomes "-5", while "-5-" fails the length check below.
    if (!signSeen && i + 1 == text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Anything left over makes the whole text no number, so "12abc" is refused here where Val
    // reads 12.
    if (i != text.size())
        return std::nullopt;
    if (negative)
        out.prepend('-');
    return out;
}

double toDoubleChecked(const QByteArray &ascii)
{
    const double value = detail::asciiToDouble(ascii);
    if (!std::isfinite(value))
        throw makeError(Overflow);
    return value;
}

// A text read as a number without throwing, for the many callers to whom a text that is no
// number is an everyday case (a blank field, a table row never filled): `fault` is the error
// the conversions raise for it (TypeMismatch: no number; Overflow: beyond the Double range),
// 0 when it is a number. The exact value is made only for the callers that need it.
struct TextNumber
{
    qint32 fault = 0;
    double real = 0;
    std::optional<qint64> radix;   // "&H1F", "&O17"
    QByteArray ascii;              // the plain form of any other number

    // Decimal where it fits (exact); nullopt beyond its 28 digits.
    std::optional<Decimal> decimal() const
    {
        // `ascii` stays empty for a radix number, so this case has to come first.
        if (radix)
            return Decimal(*radix);
        return Decimal::parse(QString::fromLatin1(ascii));
    }
};

// Callers must look at `fault` before they use the rest: on Overflow `real` is not finite, yet
// `ascii` is filled all the same.
TextNumber readTextNumber(QStringView text)
{
    TextNumber n;
    const QStringView t = trimmed(text);
    if (const std::optional<qint64> radix = parseRadix(t)) {
        n.radix = radix;
        n.real = double(*radix);
        return n;
    }
    std::optional<QByteArray> ascii = canonicalNumber(t);
    if (!ascii) {
        n.fault = TypeMismatch;
        return n;
    }
    n.real = detail::asciiToDouble(*ascii);
    if (!std::isfinite(n.real))
        n.fault = Overflow;
    n.ascii = std::move(*ascii);
    return n;
}

// Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2.
double roundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even unless changed.
    return std::nearbyint(value);
}

QString doubleText(double value, int significant)
{
    // Negative zero equals 0 too, and so reads "0" without its sign.
    if (value == 0)
        return QStringLiteral("0");
    // %G writes "1E+15" and "1E-05" exactly as the classic text form does.
    return QString::fromLatin1(detail::doubleToGeneral(value, significant));
}

// A conversion's value, or the number of the error the classic conversion raises instead. Each
// conversion is made once, this way: the throwing one and the try one built on it cannot differ.
template<typename T>
struct Converted
{
    std::optional<T> value;
    qint32 fault = 0;
};

template<typename T>
Converted<T> failed(qint32 fault)
{
    return {std::nullopt, fault};
}

template<typename T>
T orThrow(const Converted<T> &converted)
{
    if (!converted.value)
        throw makeError(converted.fault);
    return *converted.value;
}

template<typename T>
Converted<T> integerFromDouble(double value)
{
    // NaN compares false with both limits, so it would slip through the range check into a cast
    // without a defined result.
    if (std::isnan(value))
        return failed<T>(Overflow);
    const double r = roundHalfEven(value);
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return failed<T>(Overflow);
    return {T(r)};
}

// Works on Decimals throughout, so no digits are lost to a Double on the way. toInt64 runs only on
// a value already known to fit T.
template<typename T>
Converted<T> integerFromDecimal(const Decimal &value)
{
    const Decimal r = value.round(0);
    if (r < Decimal(qint64(std::numeric_limits<T>::min()))
        || r > Decimal(qint64(std::numeric_limits<T>::max())))
        return failed<T>(Overflow);
    return {T(r.toInt64())};
}

// The Decimal nearest a Double, as CDec makes it; beyond the Decimal range none.
Converted<Decimal> decimalFromDouble(double value)
{
    // 2^96 - 1: the largest whole Decimal.
    constexpr double kDecimalLimit = 79228162514264337593543950335.0;
    // A Double cannot hold 2^96 - 1; the constant becomes 2^96 itself, which is already too large,
    // hence >= and not >. NaN would pass that comparison, so it is caught by isfinite.
    if (!std::isfinite(value) || std::fabs(value) >= kDecimalLimit)
        return failed<Decimal>(Overflow);
    return {Decimal::fromDouble(value)};
}

// Empty reads as 0, but Null is an error of its own. Only Null, a text and a type outside the list
// can fail, which integerFromVariant relies on.
Converted<double> doubleOf(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Empty:
        return {0.0};
    case Variant::Type::Null:
        return failed<double>(InvalidUseOfNull);
    case Variant::Type::Integer:
        return {double(value.toInteger())};
    case Variant::Type::Long:
        return {double(value.toLong())};
    case Variant::Type::Byte:
        return {double(value.toByte())};
    case Variant::Type::Boolean:
        // True is -1 in the classic rules, not 1.
        return {value.toBoolean() ? -1.0 : 0.0};
    case Variant::Type::Single:
        return {double(value.toSingle())};
    case Variant::Type::Double:
        return {value.toDouble()};
    case Variant::Type::Date:
        return {value.toDate().serial()};
    case Variant::Type::Currency:
        // Currency is held as a whole number of ten-thousandths: 12345 stands for 1.2345.
        return {double(value.toCurrencyScaled()) / 10000.0};
    case Variant::Type::Decimal:
        return {value.toDecimal().toDouble()};
    case Variant::Type::String: {
        const TextNumber n = readTextNumber(value.toString());
        if (n.fault != 0)
            return failed<double>(n.fault);
        return {n.real};
    }
    }
    return failed<double>(TypeMismatch);
}

// The same cases as in doubleOf, but whole numbers, Currency and texts keep their exact decimal
// digits.
Converted<Decimal> decimalOf(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Empty:
        return {Decimal()};
    case Variant::Type::Null:
        return failed<Decimal>(InvalidUseOfNull);
    case Variant::Type::Integer:
        return {Decimal(int(value.toInteger()))};
    case Variant::Type::Long:
        return {Decimal(int(value.toLong()))};
    case Variant::Type::Byte:
        return {Decimal(int(value.toByte()))};
    case Variant::Type::Boolean:
        return {Decimal(value.toBoolean() ? -1 : 0)};
    case Variant::Type::Currency:
        // Placing the point four digits in needs no division, so the amount stays exact, unlike in
        // doubleOf.
        return {Decimal::fromScaled(value.toCurrencyScaled(), 4)};
    case Variant::Type::Decimal:
        return {value.toDecimal()};
    case Variant::Type::Single: {
        // A Single holds 7 significant digits; more would show its binary noise.
        const std::optional<Decimal> d = Decimal::parse(doubleText(value.toSingle(), 7));
        if (!d)
            return failed<Decimal>(Overflow);
        return {*d};
    }
    case Variant::Type::Double:
        return decimalFromDouble(value.toDouble());
    case Variant::Type::Date:
        return decimalFromDouble(value.toDate().serial());
    case Variant::Type::String: {
        const TextNumber n = readTextNumber(value.toString());
        if (n.fault != 0)
            return failed<Decimal>(n.fault);
        // A text can be a good Double and still lie beyond the Decimal range, such as "1E30". It
        // is a number, so the fault is Overflow and not TypeMismatch.
        const std::optional<Decimal> exact = n.decimal();
        if (!exact)
            return failed<Decimal>(Overflow);
        return {*exact};
    }
    }
    return failed<Decimal>(TypeMismatch);
}

template<typename T>
Converted<T> integerFromVariant(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Empty:
        return {T(0)};
    case Variant::Type::Null:
        return failed<T>(InvalidUseOfNull);
    case Variant::Type::Boolean:
        // True is -1, which a Byte stores as 255.
        if constexpr (std::is_same_v<T, quint8>)
            return {T(value.toBoolean() ? 255 : 0)};
        else
            return {T(value.toBoolean() ? -1 : 0)};
    case Variant::Type::Integer:
    case Variant::Type::Long:
    case Variant::Type::Byte:
    case Variant::Type::Currency:
    case Variant::Type::Decimal:
        // Taking the value unchecked is right for just these five types, because decimalOf has no
        // failing path for them. A type added to this group must keep to that.
        return integerFromDecimal<T>(*decimalOf(value).value);
    case Variant::Type::Single:
    case Variant::Type::Double:
    case Variant::Type::Date:
        // doubleOf cannot fail for these three types either; a NaN or an infinity comes through as
        // a value and is turned into Overflow by integerFromDouble.
        return integerFromDouble<T>(*doubleOf(value).value);
    case Variant::Type::String: {
        const TextNumber n = readTextNumber(value.toString());
        if (n.fault != 0)
            return failed<T>(n.fault);
        const std::optional<Decimal> exact = n.decimal();
        // The Decimal rounds the digits as they were written. A text it cannot hold falls back on
        // the Double, so "1E30" still reaches the range check and ends as Overflow.
        return exact ? integerFromDecimal<T>(*exact) : integerFromDouble<T>(n.real);
    }
    }
    return failed<T>(TypeMismatch);
}

} // namespace

qint16 CInt(double value) { return orThrow(integerFromDouble<qint16>(value)); }
qint16 CInt(const Variant &value) { return orThrow(integerFromVariant<qint16>(value)); }
qint32 CLng(double value) { return orThrow(integerFromDouble<qint32>(value)); }
qint32 CLng(const Variant &value) { return orThrow(integerFromVariant<qint32>(value)); }
quint8 CByte(double value) { return orThrow(integerFromDouble<quint8>(value)); }
quint8 CByte(const Variant &value) { return orThrow(integerFromVariant<quint8>(value)); }
// Null, a text that is no number and a value out of range all give the same empty result; callers
// who need the reason must use CLng.
std::optional<qint32> tryCLng(const Variant &value) { return integerFromVariant<qint32>(value).value; }

// A bool handed to the Double overloads would count as 1; these keep True at -1, or 255 in a Byte.
qint16 CInt(bool value) { return value ? -1 : 0; }
qint32 CLng(bool value) { return value ? -1 : 0; }
quint8 CByte(bool value) { return value ? 255 : 0; }

double CDbl(const Variant &value)
{
    return orThrow(doubleOf(value));
}

std::optional<double> tryCDbl(const Variant &value)
{
    return doubleOf(value).value;
}

float CSng(const Variant &value)
{
    const double d = CDbl(value);
    // Checked before the cast, which has no defined result for a finite Double beyond the float
    // range. A value too small for a float is no error and just loses digits or becomes 0.
    if (std::fabs(d) > double(std::numeric_limits<float>::max()))
        throw makeError(Overflow);
    return float(d);
}

Decimal CDec(const Variant &value)
{
    return orThrow(decimalOf(value));
}

std::optional<Decimal> tryCDec(const Variant &value)
{
    return decimalOf(value).value;
}

// Returns Currency in ten-thousandths, so 1.5 gives 15000. The product is made as a Decimal, and
// whatever lies past the fourth decimal is rounded away.
qint64 CCurScaled(const Variant &value)
{
    const Decimal scaled = (CDec(value) * Decimal(10000)).round(0);
    // In Currency terms the upper limit is 922337203685477.5807.
    if (scaled > Decimal(std::numeric_limits<qint64>::max())
        || scaled < Decimal(std::numeric_limits<qint64>::min()))
        throw makeError(Overflow);
    return scaled.toInt64();
}

// Fifteen significant digits keep binary noise out of the text: the sum of 0.1 and 0.2 reads
// "0.3".
QString CStr(double value)
{
    return doubleText(value, 15);
}

QString CStr(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Empty:
        return QString();
    case Variant::Type::Null:
        throw makeError(InvalidUseOfNull);
    case Variant::Type::Integer:
    case Variant::Type::Long:
    case Variant::Type::Byte:
        // CLng cannot overflow here, as all three types fit a Long.
        return QString::number(CLng(value));
    case Variant::Type::Boolean:
        return value.toBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    case Variant::Type::Single:
        return doubleText(value.toSingle(), 7);
    case Variant::Type::Double:
        return doubleText(value.toDouble(), 15);
    case Variant::Type::Currency:
    case Variant::Type::Decimal:
        return CDec(value).toString();
    case Variant::Type::Date: {
        // The Japanese short date and long time: "2019/05/01", "9:05:03", "2019/05/01 9:05:03";
        // the day 1899-12-30 is not shown, so the date 0 reads "0:00:00".
        const Date d = value.toDate();
        // The condition is a negated range, so NaN takes this way out too. With 1899-12-30 as day
        // 0, 2958466 is the first day of the year 10000; a serial outside the calendar reads as
        // its plain number.
        if (!(d.serial() >= kMinDateSerial && d.serial() < 2958466.0))
            return CStr(d.serial());
        // The shown parts decide, not the fraction of the serial: a time whose hour, minute and
        // second are all 0 is left out.
        const bool hasTime = Hour(d) != 0 || Minute(d) != 0 || Second(d) != 0;
        const bool hasDay = DateValue(d).serial() != 0;
        if (hasDay && hasTime)
            return Format(value, u"yyyy/mm/dd h:nn:ss");
        if (hasDay)
            return Format(value, u"yyyy/mm/dd");
        return Format(value, u"h:nn:ss");
    }
    case Variant::Type::String:
        return value.toString();
    }
    throw makeError(TypeMismatch);
}

bool CBool(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Empty:
        return false;
    case Variant::Type::Null:
        throw makeError(InvalidUseOfNull);
    case Variant::Type::Boolean:
        return value.toBoolean();
    case Variant::Type::String: {
        // The two words are tried first, in any letter case. Other texts must be numbers: "0" is
        // false, "-2" is true, and "yes" or a blank text raises TypeMismatch.
        const QStringView t = trimmed(value.toString());
        if (t.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
        const TextNumber n = readTextNumber(t);
        if (n.fault != 0)
            throw makeError(n.fault);
        return n.real != 0;
    }
    default:
        // Anything but 0 is true, which makes the date 1899-12-30 at midnight false.
        return CDbl(value) != 0;
    }
}

Date CDate(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Null:
        throw makeError(InvalidUseOfNull);
    case Variant::Type::Date:
        return value.toDate();
    case Variant::Type::String: {
        const std::optional<Date> d = parseDateText(value.toString());
        if (!d)
            throw makeError(TypeMismatch);
        return *d;
    }
    default: {
        // Other types count as a serial, in days from 1899-12-30 with the time as the fraction:
        // Empty gives day 0, and 1.5 is noon on 1899-12-31.
        const double serial = CDbl(value);
        // The same limits as in CStr, but here a serial outside them is an error. The negated form
        // refuses NaN as well.
        if (!(serial >= kMinDateSerial && serial < 2958466.0))
            throw makeError(Overflow);
        return Date(serial);
    }
    }
}

// Cuts toward zero, where Int goes down: for -2.5 this gives -2 and Int gives -3.
double Fix(double value)
{
    return std::trunc(value);
}

double Int(double value)
{
    return std::floor(value);
}

// Agrees with CDbl on texts, as both rest on readTextNumber: "&H1F", "(5)" and "¥1,000" count,
// while a blank text or one beyond the Double range does not.
bool IsNumeric(QStringView text)
{
    return readTextNumber(text).fault == 0;
}

bool IsNumeric(const QString &text)
{
    return IsNumeric(QStringView(text));
}

bool IsNumeric(const char16_t *text)
{
    return IsNumeric(QStringView(text));
}

// A Date is not numeric although CDbl converts it, whereas Empty and Boolean are.
bool IsNumeric(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Null:
    case Variant::Type::Date:
        return false;
    case Variant::Type::String:
        return IsNumeric(value.toString());
    default:
        return true;
    }
}

// A number is no date here, even one that CDate would accept as a serial.
bool IsDate(const Variant &value)
{
    if (value.type() == Variant::Type::Date)
        return true;
    if (value.type() == Variant::Type::String)
        return parseDateText(value.toString()).has_value();
    return false;
}

std::optional<double> parseNumber(QStringView text)
{
    const TextNumber n = readTextNumber(text);
    if (n.fault != 0)
        return std::nullopt;
    return n.real;
}

// Reads as much of the front as makes a number: "12abc" gives 12, "1 2 3" gives 123 and "abc"
// gives 0. Commas, parentheses and currency signs are not understood, so "1,000" gives 1.
double Val(QStringView text)
{
    // Blanks, tabs and line feeds count for nothing anywhere in the text.
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            compact.append(c);
    }
    qsizetype i = 0;
    const qsizetype n = compact.size();
    if (n >= 2 && compact[0] == u'&') {
        int radix = 8;
        i = 1;
        if (compact[1] == u'h' || compact[1] == u'H') {
            radix = 16;
            i = 2;
        } else if (compact[1] == u'o' || compact[1] == u'O') {
            i = 2;
        }
        quint64 value = 0;
        for (; i < n; ++i) {
            const int digit = hexDigit(compact[i]);
            // Where parseRadix refuses the text, this keeps what came before: "&H1G" gives 1, and
            // "&H" alone gives 0.
            if (digit < 0 || digit >= radix)
                break;
            value = value * quint64(radix) + quint64(digit);
            if (value > 0xFFFFFFFFull)
                throw makeError(Overflow);
        }
        if (value <= 0xFFFF)
            return double(qint16(quint16(value)));
        return double(qint32(quint32(value)));
    }

    QByteArray ascii;
    if (i < n && (compact[i] == u'+' || compact[i] == u'-')) {
        ascii.append(compact[i] == u'-' ? '-' : '+');
        ++i;
    }
    bool point = false;
    bool digits = false;
    for (; i < n; ++i) {
        const QChar c = compact[i];
        if (c >= u'0' && c <= u'9') {
            ascii.append(char(c.unicode()));
            digits = true;
        } else if (c == u'.' && !point) {
            ascii.append('.');
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    // Asking for one more character behind the letter keeps the look at compact[j] below inside
    // the text.
    if (i + 1 < n && (compact[i] == u'e' || compact[i] == u'E' || compact[i] == u'd' || compact[i] == u'D')) {
        // Collected apart and added only once it has a digit: "5E+2" gives 500, while "5E+" drops
        // the unfinished exponent and gives 5.
        QByteArray exponent("e");
        qsizetype j = i + 1;
        if (compact[j] == u'+' || compact[j] == u'-')
            exponent.append(char(compact[j++].unicode()));
        bool exponentDigits = false;
        for (; j < n && compact[j] >= u'0' && compact[j] <= u'9'; ++j) {
            exponent.append(char(compact[j].unicode()));
            exponentDigits = true;
        }
        if (exponentDigits)
            ascii.append(exponent);
    }
    return toDoubleChecked(ascii);
}

double Round(double value, int digits)
{
    if (digits < 0)
        throw makeError(InvalidProcedureCall);
    if (!std::isfinite(value))
        return value;
    if (digits == 0)
        return roundHalfEven(value);
    // 10^22 is the largest power of ten a Double holds exactly, so the factor below is never an
    // inexact one.
    if (digits > 22)
        return value;
    const double factor = std::pow(10.0, digits);
    const double scaled = value * factor;
    // Such a value goes back untouched, since multiplying and dividing it could only disturb its
    // last digits.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0)   // 2^52: no fraction left
        return value;
    // With two digits, 0.125 scales to 12.5, goes to the even 12 and returns 0.12; 0.375 scales to
    // 37.5 and returns 0.38.
    return roundHalfEven(scaled) / factor;
}

} // namespace vb
