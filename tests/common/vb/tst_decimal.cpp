/*
 * Checks vb::Decimal from parsing to arithmetic, rounding and conversion, largely by comparing
 * printed digits. Most checks follow one path: dec() parses a literal, an operation runs on the
 * value, and str() gives the text to compare. A change in parse() or toString() can therefore fail
 * tests about other operations. Expected errors go through errorOf(), which turns a thrown
 * vb::Error into its number.
 */
#include <decimal.h>
#include <vberror.h>

#include "printers.h"

#include <gtest/gtest.h>

using vb::Decimal;

namespace {

// ADD_FAILURE, unlike the ASSERT macros, works in a function that returns a value. The test then
// goes on with zero, so one bad literal can cause a second mismatch.
Decimal dec(const char *text)
{
    const std::optional<Decimal> d = Decimal::parse(QString::fromUtf8(text));
    if (!d)
        ADD_FAILURE() << "not a decimal: " << text;
    return d.value_or(Decimal());
}

QString str(const Decimal &d)
{
    return d.toString();
}

// Returns 0 when no vb::Error is thrown, so expecting 0 demands success. Exceptions of other types
// pass through and fail the test.
int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const vb::Error &e) {
        return e.number;
    }
    return 0;
}

} // namespace

TEST(Decimal, ParseAndPrintRoundTrip)
{
    // The digits, read without the point, may not exceed 79228162514264337593543950335. The 29
    // digits of 9.2345678901234567890123456789 do, so one decimal is given up and the final 6789
    // becomes 679. In 7922816251426433759354395033.45 the dropped 5 is an exact tie, and the even
    // 4 is kept.
    const struct { const char *input, *expected; } cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"0.5", "0.5"},
        {"-.5", "-0.5"},
        {"1,234.50", "1234.5"},
        {"  -1,234,567.125  ", "-1234567.125"},
        {"+42", "42"},
        {"1.5E+3", "1500"},
        {"1.5e-3", "0.0015"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"-79228162514264337593543950335", "-79228162514264337593543950335"},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
        {"9.2345678901234567890123456789", "9.234567890123456789012345679"},   // beyond 96 bits: last digit rounded
        {"0.00000000000000000000000000005", "0"},                              // half of the last step: even
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"7922816251426433759354395033.45", "7922816251426433759354395033.4"},
        {"007.250", "7.25"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(str(dec(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(Decimal, ParseRejectsWhatIsNoNumber)
{
    // Failure is an empty optional, even for well-formed numbers out of range: the maximum plus
    // one and 1E29.
    for (const char *text : {"", " ", "abc", "1.2.3", "1e", "--1", ",5", "12a", "1e+", ".", "79228162514264337593543950336",
                             "1E29"})
        EXPECT_FALSE(Decimal::parse(QString::fromUtf8(text)).has_value()) << text;
}

TEST(Decimal, ArithmeticIsExactBeyondDouble)
{
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
    EXPECT_EQ(str(dec("0.1") + dec("0.2")), "0.3");
    EXPECT_EQ(str(dec("12345678901234567890.12345678") + dec("0.00000001")), "12345678901234567890.12345679");
    EXPECT_EQ(str(dec("1") - dec("0.0000000000000000000000000001")), "0.9999999999999999999999999999");
    EXPECT_EQ(str(dec("-5.5") + dec("2.25")), "-3.25");
    EXPECT_EQ(str(dec("2.25") - dec("5.5")), "-3.25");
    EXPECT_EQ(str(dec("1.5") * dec("-2")), "-3");
    EXPECT_EQ(str(dec("123456789012345.6789") * dec("1000")), "123456789012345678.9");
    EXPECT_EQ(str(dec("0.0000000000001") * dec("0.0000000000001")), "0.00000000000000000000000001");
    // A quotient ends at whichever limit comes first. 1 / 3 stops at 28 decimals, while 1000000 /
    // 3 has six integer digits and stops at 29 digits in all, because more would not fit in 96
    // bits.
    EXPECT_EQ(str(dec("1") / dec("3")), "0.3333333333333333333333333333");
    EXPECT_EQ(str(dec("2") / dec("3")), "0.6666666666666666666666666667");
    EXPECT_EQ(str(dec("10") / dec("4")), "2.5");
    EXPECT_EQ(str(dec("-7") / dec("0.5")), "-14");
    EXPECT_EQ(str(dec("1000000") / dec("3")), "333333.33333333333333333333333");
    EXPECT_EQ(str(Decimal::maxValue() / dec("10")), "7922816251426433759354395033.5");
    EXPECT_EQ(str(Decimal::maxValue() - Decimal(1)), "79228162514264337593543950334");
    // A product too long for 96 bits keeps its integer part and rounds the fraction.
    EXPECT_EQ(str(dec("1.1111111111111111111111111111") * dec("1.1111111111111111111111111111")),
              "1.2345679012345679012345679012");
}

TEST(Decimal, OverflowAndDivisionByZeroRaiseTheirErrors)
{
    EXPECT_EQ(errorOf([] { (void)(Decimal::maxValue() + Decimal(1)); }), vb::Overflow);
    EXPECT_EQ(errorOf([] { (void)(Decimal::minValue() - Decimal(1)); }), vb::Overflow);
    EXPECT_EQ(errorOf([] { (void)(Decimal::maxValue() * Decimal(2)); }), vb::Overflow);
    EXPECT_EQ(errorOf([] { (void)(Decimal::maxValue() / dec("0.5")); }), vb::Overflow);
    EXPECT_EQ(errorOf([] { (void)(Decimal(1) / Decimal()); }), vb::DivisionByZero);
    EXPECT_EQ(errorOf([] { (void)(Decimal::maxValue() + dec("0.4")); }), 0);   // rounds back into range
}

TEST(Decimal, ComparesValuesNotScales)
{
    EXPECT_EQ(dec("1.0"), Decimal(1));
    EXPECT_EQ(dec("-0.0"), Decimal());
    EXPECT_LT(dec("-2"), dec("-1.5"));
    EXPECT_LT(dec("0.1"), dec("0.10000000000000000000000001"));
    EXPECT_GT(Decimal::maxValue(), dec("79228162514264337593543950334.4"));
    EXPECT_TRUE(Decimal().isZero());
    EXPECT_FALSE((-Decimal()).isNegative());
}

// Ties separate the modes: 1250 at -2 digits lies midway between 1200 and 1300, so half-even gives
// 1200 and half-up 1300. Half-up takes ties away from zero (-2.5 gives -3), roundUp moves any
// remainder away from zero (1.0001 gives 2), and floor goes towards minus infinity (-2.45 gives
// -2.5). Trailing zeros are not printed, so 1.005 at two digits can read 1.
TEST(Decimal, RoundingModes)
{
    // value, digits, round (half even), roundHalfUp, truncate, roundUp, floor
    const struct { const char *value; int digits; const char *even, *halfUp, *truncated, *up, *floor; } cases[] = {
        {"2.5", 0, "2", "3", "2", "3", "2"},
        {"3.5", 0, "4", "4", "3", "4", "3"},
        {"-2.5", 0, "-2", "-3", "-2", "-3", "-3"},
        {"1.005", 2, "1", "1.01", "1", "1.01", "1"},
        {"2.45", 1, "2.4", "2.5", "2.4", "2.5", "2.4"},
        {"-2.45", 1, "-2.4", "-2.5", "-2.4", "-2.5", "-2.5"},
        {"2.51", 1, "2.5", "2.5", "2.5", "2.6", "2.5"},
        {"2.5", 1, "2.5", "2.5", "2.5", "2.5", "2.5"},
        {"1234.5", -1, "1230", "1230", "1230", "1240", "1230"},
        {"1235", -1, "1240", "1240", "1230", "1240", "1230"},
        {"1250", -2, "1200", "1300", "1200", "1300", "1200"},
        {"-0.5", 0, "0", "-1", "0", "-1", "-1"},
        {"1.0001", 0, "1", "1", "1", "2", "1"},
        {"0.0000000000000000000000000001", 0, "0", "0", "0", "1", "0"},
        {"99.95", 1, "100", "100", "99.9", "100", "99.9"},
    };
    for (const auto &c : cases) {
        const Decimal v = dec(c.value);
        EXPECT_EQ(str(v.round(c.digits)), QString::fromUtf8(c.even)) << c.value << " " << c.digits;
        EXPECT_EQ(str(v.roundHalfUp(c.digits)), QString::fromUtf8(c.halfUp)) << c.value << " " << c.digits;
        EXPECT_EQ(str(v.truncate(c.digits)), QString::fromUtf8(c.truncated)) << c.value << " " << c.digits;
        EXPECT_EQ(str(v.roundUp(c.digits)), QString::fromUtf8(c.up)) << c.value << " " << c.digits;
        EXPECT_EQ(str(v.floor(c.digits)), QString::fromUtf8(c.floor)) << c.value << " " << c.digits;
    }
    EXPECT_EQ(str(vb::Fix(dec("-2.5"))), "-2");
    EXPECT_EQ(str(vb::Int(dec("-2.5"))), "-3");
    EXPECT_EQ(str(vb::Int(dec("2.5"))), "2");
    // The next multiple of ten above the maximum ends in 340 and no longer fits.
    EXPECT_EQ(errorOf([] { (void)Decimal::maxValue().roundUp(-1); }), vb::Overflow);
    EXPECT_EQ(errorOf([] { (void)dec("0.5").roundUp(-50); }), vb::Overflow);
    // The smallest int has no positive counterpart, so this digit count cannot be handled by
    // negating it as an int.
    EXPECT_EQ(str(dec("-0.5").roundHalfUp(std::numeric_limits<int>::min())), "0");
    EXPECT_EQ(str(Decimal().roundUp(-100)), "0");
    EXPECT_EQ(str(dec("123").roundHalfUp(-35)), "0");
}

TEST(Decimal, FromAndToDouble)
{
    // Conversion keeps 15 significant digits, so 123456789012345678 becomes 123456789012346000.
    // 1e-30 lies far below the smallest step, 1e-28, and ends as zero without an error.
    const struct { double value; const char *expected; } cases[] = {
        {0.1 + 0.2, "0.3"},          // 15 significant digits hide the binary noise
        {1.005, "1.005"},
        {-2.5, "-2.5"},
        {123456789012345678.0, "123456789012346000"},
        {1e-20, "0.00000000000000000001"},
        {1e-30, "0"},
        {0.0, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(str(Decimal::fromDouble(c.value)), QString::fromUtf8(c.expected)) << c.value;
    EXPECT_EQ(Decimal::fromDouble(1.5).scale(), 1);
    EXPECT_EQ(errorOf([] { (void)Decimal::fromDouble(1e29); }), vb::Overflow);
    EXPECT_EQ(errorOf([] { (void)Decimal::fromDouble(std::nan("")); }), vb::Overflow);
    EXPECT_DOUBLE_EQ(dec("1234.5678").toDouble(), 1234.5678);
    EXPECT_DOUBLE_EQ(dec("-0.1").toDouble(), -0.1);
}

TEST(Decimal, FixedTextAndIntegers)
{
    // toFixed takes ties away from zero, so 2.5 gives 3 where round(0) gives 2, and it pads with
    // zeros to the requested number of decimals.
    EXPECT_EQ(dec("2.5").toFixed(0), "3");
    EXPECT_EQ(dec("-0.125").toFixed(2), "-0.13");
    EXPECT_EQ(dec("7").toFixed(3), "7.000");
    EXPECT_EQ(Decimal().toFixed(2), "0.00");
    EXPECT_EQ(dec("-2.5").toInt64(), -2);
    EXPECT_EQ(dec("9223372036854775807").toInt64(), std::numeric_limits<qint64>::max());
    // The negative range reaches one further than the positive one, so 9223372036854775808
    // converts only with a minus sign.
    EXPECT_EQ(dec("-9223372036854775808").toInt64(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(errorOf([] { (void)dec("9223372036854775808").toInt64(); }), vb::Overflow);
    EXPECT_EQ(str(Decimal::fromScaled(-12345, 4)), "-1.2345");
    EXPECT_EQ(str(Decimal(std::numeric_limits<qint64>::min())), "-9223372036854775808");
    // The two parts are 64 bits apart and form 2^64 + 1 = 18446744073709551617, which scale 28
    // moves behind the point. Scale 29 is refused as a bad argument, not rounded.
    EXPECT_EQ(str(Decimal::fromParts(1, 1, 28, true)), "-0.0000000018446744073709551617");
    EXPECT_EQ(errorOf([] { (void)Decimal::fromParts(1, 0, 29, false); }), vb::InvalidProcedureCall);
}
