/*
 * Checks decimal rounding at a chosen digit position, and the conversions between numbers and
 * text, against tables of fixed results. Expected decimals are built from text by one helper, so
 * no binary fraction gets into them. The same rounding functions are then called with decimals,
 * doubles and variants, because the argument's type affects the result's type and how bad input is
 * reported. The tests share no state and can run in any order.
 */
#include <numbertext.h>
#include <rounding.h>

#include <vberror.h>

#include <gtest/gtest.h>

namespace {

vb::Decimal dec(const char *text)
{
    // The parse result is dereferenced unchecked, so the text must be a valid decimal.
    return *vb::Decimal::parse(QString::fromLatin1(text));
}

} // namespace

TEST(Rounding, DecimalRowsAtEachDigitPosition)
{
    enum Kind { Down, Up, HalfUp };
    // The result is a multiple of 10^(1-p): p = 2 keeps one decimal, 1 the units, 0 the tens, -1
    // the hundreds. Down goes toward zero and Up away from it, so -2.51 at 2 gives -2.6. HalfUp
    // sends ties away from zero.
    const struct { Kind kind; const char *value; int p; const char *expected; } cases[] = {
        {Down, "2.59", 2, "2.5"}, {Down, "-2.59", 2, "-2.5"}, {Down, "-0.5", 1, "0"},
        {Down, "1299", 0, "1290"}, {Down, "1299", -1, "1200"}, {Down, "1.23456", 4, "1.234"},
        {Up, "2.51", 2, "2.6"}, {Up, "-2.51", 2, "-2.6"}, {Up, "0", 2, "0"}, {Up, "2.5", 2, "2.5"},
        {Up, "1.0000", 1, "1"}, {Up, "1.0001", 1, "2"}, {Up, "1201", -1, "1300"},
        {HalfUp, "2.45", 2, "2.5"}, {HalfUp, "-2.45", 2, "-2.5"}, {HalfUp, "2.44", 2, "2.4"},
        {HalfUp, "0.5", 1, "1"}, {HalfUp, "-0.5", 1, "-1"}, {HalfUp, "1234.5", 0, "1230"},
        {HalfUp, "1235", 0, "1240"}, {HalfUp, "-1235", 0, "-1240"}, {HalfUp, "1250", -1, "1300"},
        {HalfUp, "1.005", 3, "1.01"}, {HalfUp, "2.5", 1, "3"}, {HalfUp, "3.5", 1, "4"},
    };
    for (const auto &c : cases) {
        const vb::Decimal value = dec(c.value);
        const vb::Decimal result = c.kind == Down ? util::RoundDown(value, c.p)
                                 : c.kind == Up   ? util::RoundUp(value, c.p)
                                                  : util::RoundHalfUp(value, c.p);
        EXPECT_EQ(result, dec(c.expected)) << c.kind << " " << c.value << " p" << c.p << " -> "
                                           << result.toString().toStdString();
    }
}

TEST(Rounding, DoublesAreRoundedInDecimal)
{
    // A binary double gives 1.0 for the first and 1.2 for the second.
    EXPECT_EQ(util::RoundHalfUp(vb::Variant(1.005), 3), vb::Variant(dec("1.01")));
    EXPECT_EQ(util::RoundUp(1.1, 2), 1.1);
    // In binary, 0.29 * 100 falls just below 29, so plain truncation would give 0.28.
    EXPECT_EQ(util::RoundDown(0.29, 3), 0.29);
    EXPECT_EQ(util::TruncateAt(2.59, 2), 2.5);
    EXPECT_EQ(util::TruncateAt(-2.59, 2), -2.5);
}

TEST(Rounding, VariantTypesAreKept)
{
    const vb::Variant decimal(dec("2.59"));
    EXPECT_EQ(util::RoundDown(decimal, 2).type(), vb::Variant::Type::Decimal);
    EXPECT_EQ(util::RoundUp(decimal, 2), vb::Variant(dec("2.6")));
    EXPECT_EQ(util::RoundDown(vb::Variant(2.59), 2), vb::Variant(2.5));
    // At position 0 the 7 goes up to the next ten.
    EXPECT_EQ(util::RoundUp(vb::Variant(qint32(7)), 0), vb::Variant(10.0));
    EXPECT_EQ(util::RoundDown(vb::Variant(QStringLiteral("2.59")), 2), vb::Variant(2.5));
    EXPECT_EQ(util::RoundHalfUp(vb::Variant(2.45), 2), vb::Variant(dec("2.5")));
    // A default-constructed variant counts as zero, while null stays null.
    EXPECT_EQ(util::RoundHalfUp(vb::Variant(), 2), vb::Variant(dec("0")));
    EXPECT_TRUE(util::RoundDown(vb::Variant::null(), 2).isNull());

    try {
        util::RoundDown(vb::Variant(QStringLiteral("abc")), 2);
        // Reached only when nothing was thrown; without it a missing error would pass unnoticed.
        ADD_FAILURE() << "text that is no number must raise";
    } catch (const vb::Error &error) {
        EXPECT_EQ(error.number, 13);
    }
    try {
        util::RoundHalfUp(vb::Decimal::maxValue(), 3);
        ADD_FAILURE() << "overflow must raise";
    } catch (const vb::Error &error) {
        EXPECT_EQ(error.number, 6);
    }
}

TEST(Rounding, LogarithmAndNumberTexts)
{
    EXPECT_EQ(util::Log10(1000), 3.0);
    EXPECT_EQ(util::Log10(0), 0.0);
    EXPECT_EQ(util::Log10(-5), 0.0);

    // Ties go to the even neighbour, unlike RoundHalfUp: 12.5 gives 12, 13.5 gives 14. Empty,
    // non-numeric and out-of-range text gives 0.
    const struct { const char *text; qint32 expected; } cases[] = {
        {"12.5", 12}, {"13.5", 14}, {"-2.5", -2}, {"42", 42}, {"", 0}, {"abc", 0}, {"99999999999", 0},
        {"2147483647", 2147483647}, {"1,234", 1234},
    };
    for (const auto &c : cases)
        EXPECT_EQ(util::ParseLong(QString::fromLatin1(c.text)), c.expected) << c.text;
    // Zero becomes empty text, which ParseLong reads back as 0.
    EXPECT_EQ(util::LongToText(0), QString());
    EXPECT_EQ(util::LongToText(-5), QStringLiteral("-5"));
    EXPECT_EQ(util::LongToText(120), QStringLiteral("120"));
}
