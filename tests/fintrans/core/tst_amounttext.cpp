/*
 * Checks the conversions between amounts and text with tables of inputs and expected results. Each
 * row names its input or kind on failure, so one wrong row can be told from the others.
 */
#include "amounttext.h"

#include <date.h>
#include <decimal.h>
#include <variant.h>

#include <gtest/gtest.h>

using namespace fintrans;
using vb::Variant;

TEST(AmountText, ParseDouble)
{
    // A text counts only if the whole of it is a number: "12a" gives 0, not 12, and "1E" without
    // an exponent gives 0 too. Outer spaces and thousands separators are accepted.
    const struct { const char *text; double expected; } cases[] = {
        {"", 0},         {" ", 0},          {"abc", 0},        {"12a", 0},       {"a12", 0},
        {"1,234", 1234}, {"  1,234  ", 1234}, {"-5", -5},      {"+7", 7},        {"1234567.5", 1234567.5},
        {"-0.25", -0.25}, {".5", 0.5},      {"1E3", 1000},     {"1.5e-2", 0.015}, {"-2E+2", -200},
        {"1E", 0},       {"1 2", 0},        {"--5", 0},             {"1,000,000", 1000000},
        {"\xEF\xBC\x91\xEF\xBC\x92", 0},   // full-width digits are not a number here
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ParseDouble(QString::fromUtf8(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(AmountText, VariantToDouble)
{
    // Numeric text goes by the same rules as above, while a date gives 0 and not its day number.
    // The currency row is scaled by 10000, so 25000 stands for 2.5.
    const struct { Variant value; double expected; const char *what; } cases[] = {
        {Variant(), 0, "empty"},
        {Variant::null(), 0, "null"},
        {Variant(qint16(0)), 0, "integer 0"},
        {Variant(qint16(-12)), -12, "integer"},
        {Variant(qint32(1234567)), 1234567, "long"},
        {Variant(2.5), 2.5, "double"},
        {Variant(1.25f), 1.25, "single"},
        {Variant(QStringLiteral("2.5")), 2.5, "numeric text"},
        {Variant(QStringLiteral(" 1,000 ")), 1000, "text with separator"},
        {Variant(QStringLiteral("abc")), 0, "other text"},
        {Variant(QString()), 0, "empty text"},
        {Variant(vb::DateSerial(2020, 1, 1)), 0, "date"},
        {Variant(*vb::Decimal::parse(u"1234.5")), 1234.5, "decimal"},
        {Variant::currency(25000), 2.5, "currency"},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(VariantToDouble(c.value), c.expected) << c.what;
}

TEST(AmountText, NumberToText)
{
    // Fifteen digits still print in full, and 1e15, the first number with sixteen, switches to the
    // exponent form. Negative zero loses its sign.
    const struct { double value; const char *expected; } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1234567.5, "1234567.5"},
        {-300, "-300"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {-2.5e16, "-2.5E+16"},
        {0.1 + 0.2, "0.3"},                 // 15 significant digits at most
        {1234567.123456789, "1234567.12345679"},
        {1.0 / 3.0, "0.333333333333333"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AmountText(c.value), QString::fromLatin1(c.expected)) << c.value;
    // The text form must lead back to exactly the same number.
    EXPECT_EQ(ParseDouble(AmountText(1234567.5)), 1234567.5);
}
