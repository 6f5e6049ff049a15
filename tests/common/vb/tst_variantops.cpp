/*
 * Checks arithmetic, joining and comparison of vb::Variant values, where the operand types decide
 * both the type of the result and how it is computed. Results are computed while their table is
 * being built, whereas error cases are stored as callables so that errorOf() can run each one
 * inside its try block.
 */
#include <conversion.h>
#include <variantops.h>
#include <vberror.h>

#include "printers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vb;

namespace {

int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const vb::Error &e) {
        return e.number;
    }
    return 0;
}

// For bad text value() throws std::bad_optional_access, which is no vb::Error, so errorOf() cannot
// mistake it for an expected error.
Decimal dec(const char *text)
{
    return Decimal::parse(QString::fromUtf8(text)).value();
}

} // namespace

TEST(VariantOps, ResultTypesFollowTheWiderOperand)
{
    // An exception from any row ends the test before a single comparison, so calls that raise
    // belong in the Errors table. The C++ type picks the VB type: quint8 is Byte, qint16 Integer,
    // int Long, float Single and double Double. An Integer result that does not fit moves up, so
    // 32767 + 1 becomes Long 32768. Mod rounds its operands first, half to even: 10.5 becomes 10,
    // and 10 Mod 4 is 2. Currency is in ten-thousandths, so 15000 plus 0.25 is 1.5 + 0.25, stored
    // as 17500.
    const struct { Variant result; Variant expected; const char *what; } cases[] = {
        {Add(Variant(qint16(1)), Variant(qint16(2))), Variant(qint16(3)), "Integer + Integer"},
        {Add(Variant(qint16(32767)), Variant(qint16(1))), Variant(32768), "Integer overflow moves to Long"},
        {Add(Variant(2147483647), Variant(1)), Variant(2147483648.0), "Long overflow moves to Double"},
        {Add(Variant(quint8(200)), Variant(quint8(100))), Variant(qint16(300)), "Byte overflow moves to Integer"},
        {Add(Variant(quint8(2)), Variant(quint8(3))), Variant(quint8(5)), "Byte + Byte"},
        {Add(Variant(true), Variant(true)), Variant(qint16(-2)), "Boolean + Boolean"},
        {Add(Variant(), Variant()), Variant(qint16(0)), "Empty + Empty"},
        {Add(Variant(qint16(0)), Variant("123.5")), Variant(123.5), "numeric text counts as Double"},
        {Add(Variant("1"), Variant("2")), Variant("12"), "two texts concatenate"},
        {Add(Variant(), Variant("a")), Variant("a"), "Empty + text"},
        {Add(Variant(1.5f), Variant(qint16(1))), Variant(2.5f), "Single + Integer"},
        {Add(Variant(1.5f), Variant(1)), Variant(2.5), "Single + Long"},
        {Add(Variant(dec("0.1")), Variant(0.2)), Variant(dec("0.3")), "Decimal wins over Double"},
        {Multiply(Variant(dec("1234.5678")), Variant(1000)), Variant(dec("1234567.8")), "Decimal x Long"},
        {Add(Variant::currency(15000), Variant(0.25)), Variant::currency(17500), "Currency + Double"},
        {Add(Variant(Date(43586)), Variant(1)), Variant(Date(43587)), "Date + number"},
        {Subtract(Variant(Date(43586)), Variant(Date(43556))), Variant(30.0), "Date - Date"},
        {Multiply(Variant(qint16(300)), Variant(qint16(300))), Variant(90000), "Integer product moves to Long"},
        {Subtract(Variant(quint8(1)), Variant(quint8(2))), Variant(qint16(-1)), "Byte below 0 moves to Integer"},
        {Negate(Variant(qint16(-32768))), Variant(32768), "negating the smallest Integer"},
        {Negate(Variant("5")), Variant(-5.0), "negating a numeric text"},
        {Divide(Variant(qint16(1)), Variant(qint16(4))), Variant(0.25f), "Integer / Integer is Single"},
        {Divide(Variant(1), Variant(4)), Variant(0.25), "Long / Long is Double"},
        {Divide(Variant(dec("1")), Variant(3)), Variant(dec("0.3333333333333333333333333333")), "Decimal division"},
        {IntDivide(Variant(7.5), Variant(qint16(2))), Variant(4), "\\ rounds 7.5 to 8 first"},
        {IntDivide(Variant(qint16(-7)), Variant(qint16(2))), Variant(qint16(-3)), "\\ truncates"},
        {Mod(Variant(qint16(-7)), Variant(qint16(3))), Variant(qint16(-1)), "Mod takes the dividend's sign"},
        {Mod(Variant(10.5), Variant(qint16(4))), Variant(2), "Mod rounds half to even: 10"},
        {Concat(Variant(qint16(1)), Variant(2.5)), Variant("12.5"), "& joins texts"},
        {Concat(Variant::null(), Variant("a")), Variant("a"), "Null & text"},
        {Concat(Variant::null(), Variant::null()), Variant::null(), "Null & Null"},
        {Add(Variant::null(), Variant(1)), Variant::null(), "Null propagates"},
        {Divide(Variant(qint16(1)), Variant::null()), Variant::null(), "Null propagates through /"},
    };
    for (const auto &c : cases) {
        // The message names the type as well, because the same number prints alike as Integer and
        // as Long.
        EXPECT_EQ(c.result, c.expected) << c.what << ": got " << TypeName(c.result).toStdString() << " "
                                        << CStr(c.result).toStdString();
    }
}

TEST(VariantOps, Errors)
{
    const struct { std::function<void()> call; int error; const char *what; } cases[] = {
        {[] { Add(Variant(1), Variant("abc")); }, TypeMismatch, "number + text"},
        {[] { Divide(Variant(1), Variant(0)); }, DivisionByZero, "x / 0"},
        {[] { Divide(Variant(0), Variant(0)); }, Overflow, "0 / 0"},
        {[] { Divide(Variant(dec("1")), Variant(dec("0"))); }, DivisionByZero, "Decimal / 0"},
        {[] { IntDivide(Variant(1), Variant(0.4)); }, DivisionByZero, "\\ by what rounds to 0"},
        {[] { Mod(Variant(1), Variant()); }, DivisionByZero, "Mod Empty"},
        {[] { Multiply(Variant(1e300), Variant(1e300)); }, Overflow, "Double overflow"},
        {[] { Add(Variant(Decimal::maxValue()), Variant(1)); }, Overflow, "Decimal overflow"},
        {[] { Add(Variant(Date(2958465)), Variant(1)); }, Overflow, "Date beyond 9999-12-31"},
        {[] { IntDivide(Variant(1e10), Variant(1)); }, Overflow, "\\ of a value beyond Long"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorOf(c.call), c.error) << c.what;
}

TEST(VariantOps, Compare)
{
    // Empty equals both 0 and the empty text, depending on the other operand. Case matters between
    // texts, and b sorts after B. The Double 0.3 must equal the Decimal 0.3 although its binary
    // value is not exact.
    const struct { Variant a, b; int expected; } cases[] = {
        {Variant(qint16(1)), Variant(1.5), -1},
        {Variant(dec("0.3")), Variant(0.3), 0},
        {Variant(), Variant(qint16(0)), 0},
        {Variant(), Variant(""), 0},
        {Variant("abc"), Variant("abd"), -1},
        {Variant("b"), Variant("B"), 1},
        {Variant(5), Variant("1"), -1},   // a number is smaller than any text
        {Variant("1"), Variant(5), 1},
        {Variant(true), Variant(qint16(-1)), 0},
        {Variant(Date(43586)), Variant(43586.0), 0},
        {Variant::currency(10000), Variant(qint16(1)), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Compare(c.a, c.b), c.expected) << CStr(c.a).toStdString() << " vs " << CStr(c.b).toStdString();
    // A comparison with Null has no answer, so the result is empty instead of -1, 0 or 1.
    EXPECT_FALSE(Compare(Variant::null(), Variant(1)).has_value());
}
