/*
 * Runs the vb conversion functions and Variant over tables of inputs and compares the outcome with
 * the expected value or error number. Numbers, texts, dates and the special Empty and Null values
 * go through the same functions, so the tables fix the rounding, the range limits and the number
 * texts accepted. Errors arrive as thrown vb::Error objects, which a small helper turns into plain
 * numbers so that they fit in a table. The try conversions are held against the throwing ones
 * value by value. The last test switches the locale of the whole process and puts it back before
 * it checks its results.
 */
#include <conversion.h>
#include <variant.h>
#include <vberror.h>

#include "printers.h"

#include <thrownexceptions.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>

using namespace vb;

namespace {

// 0 when f returns normally, else the error number it threw.
int errorOf(const std::function<void()> &f)
{
    // Only vb::Error is caught. Another exception leaves the helper and gtest reports it as a
    // failure of the running test.
    try {
        f();
    } catch (const vb::Error &e) {
        return e.number;
    }
    return 0;
}

} // namespace

TEST(Conversion, IntegersRoundHalfToEvenAndOverflow)
{
    // The range is judged after rounding: 32767.4 becomes 32767 and fits an Integer, while 32767.5
    // is a tie that goes to the even 32768 and overflows. In the same way 254.5 gives Byte 254 but
    // 255.5 gives 256, and -0.5 rounds to 0, which a Byte accepts. The lowest Long is written as
    // -2147483647 - 1 because 2147483648 does not fit an int before the minus is applied.
    const struct { double value; int cint, clng, cbyte; } cases[] = {   // -99999 = error 6
        {2.5, 2, 2, 2},       {3.5, 4, 4, 4},       {-2.5, -2, -2, -99999}, {-0.5, 0, 0, 0},
        {0.5, 0, 0, 0},       {1.5, 2, 2, 2},       {2.4999, 2, 2, 2},      {255.5, 256, 256, -99999},
        {254.5, 254, 254, 254}, {32767.4, 32767, 32767, -99999}, {32767.5, -99999, 32768, -99999},
        {-32768.5, -32768, -32768, -99999}, {-32768.6, -99999, -32769, -99999},
        {2147483647.5, -99999, -99999, -99999}, {-2147483648.5, -99999, -2147483647 - 1, -99999},
    };
    // The converted value, or -99999 for error 6.
    auto outcome = [](const std::function<int()> &convert) {
        // An error other than overflow comes back negated, so error 13 would show as -13, a value
        // that no row expects.
        try {
            return convert();
        } catch (const vb::Error &e) {
            return e.number == Overflow ? -99999 : -e.number;
        }
    };
    for (const auto &c : cases) {
        EXPECT_EQ(outcome([&] { return int(CInt(c.value)); }), c.cint) << "CInt " << c.value;
        EXPECT_EQ(outcome([&] { return int(CLng(c.value)); }), c.clng) << "CLng " << c.value;
        EXPECT_EQ(outcome([&] { return int(CByte(c.value)); }), c.cbyte) << "CByte " << c.value;
    }
    // NaN compares false with both limits, so a check for "below the minimum or above the maximum"
    // would let it through; it has to end as an overflow too.
    EXPECT_EQ(errorOf([] { CInt(std::nan("")); }), Overflow);
}

TEST(Conversion, VariantsConvertByTheirType)
{
    // Text is first read as a number and then rounded like one, so "2.5" gives 2 and "3.5" gives
    // 4.
    EXPECT_EQ(CInt(Variant("2.5")), 2);
    EXPECT_EQ(CInt(Variant(" 3.5 ")), 4);
    EXPECT_EQ(CInt(Variant("1,234")), 1234);
    // Four hex digits are read as a signed 16-bit value: 65535 - 65536 = -1.
    EXPECT_EQ(CInt(Variant("&HFFFF")), -1);
    EXPECT_EQ(CLng(Variant("&H10")), 16);
    // True is -1 in the signed types. A Byte takes it as 255, although the text "-1" overflows a
    // Byte in the error table below.
    EXPECT_EQ(CInt(Variant(true)), -1);
    EXPECT_EQ(CInt(true), -1);
    EXPECT_EQ(CLng(false), 0);
    EXPECT_EQ(CByte(true), 255);
    EXPECT_EQ(CByte(Variant(true)), 255);
    EXPECT_EQ(CInt(Variant()), 0);
    // fromScaled takes the digits and the number of decimals, so 25 and 1 mean 2.5. Currency
    // counts ten-thousandths, so 25000 is 2.5 as well, and both ties go to 2.
    EXPECT_EQ(CLng(Variant(Decimal::fromScaled(25, 1))), 2);
    EXPECT_EQ(CLng(Variant(Decimal::fromScaled(-35, 1))), -4);
    EXPECT_EQ(CLng(Variant::currency(25000)), 2);
    EXPECT_EQ(CLng(Variant(Date(43586.5))), 43586);
    EXPECT_EQ(CByte(Variant(qint16(255))), 255);
    EXPECT_DOUBLE_EQ(CDbl(Variant("-1,000.5")), -1000.5);
    EXPECT_DOUBLE_EQ(CDbl(Variant("1E3")), 1000);
    // Parentheses around a number make it negative, as does a minus after it.
    EXPECT_DOUBLE_EQ(CDbl(Variant("(1,000)")), -1000);
    EXPECT_EQ(CLng(Variant("5-")), -5);
    EXPECT_EQ(CDec(Variant("￥-12.5")).toString(), "-12.5");
    EXPECT_DOUBLE_EQ(CDbl(Variant(Date(-1.25))), -1.25);
    EXPECT_FLOAT_EQ(CSng(Variant(0.1)), 0.1f);
    // These 29 digits are more than a double can hold, so the text must reach Decimal without
    // passing through one.
    EXPECT_EQ(CDec(Variant("12345678901234567890.123456789")).toString(), "12345678901234567890.123456789");
    // The sum is 0.30000000000000004 as a double; the Decimal must not carry those trailing binary
    // digits along.
    EXPECT_EQ(CDec(Variant(0.1 + 0.2)).toString(), "0.3");
    EXPECT_EQ(CDec(Variant(0.1f)).toString(), "0.1");
    // 1.23456 is 12345.6 ten-thousandths, which rounds to 12346.
    EXPECT_EQ(CCurScaled(Variant("1.23456")), 12346);
    // The words True and False are taken in either case and with blanks around them. Other text
    // has to be a number, so "yes" is a type mismatch below.
    EXPECT_TRUE(CBool(Variant("true")));
    EXPECT_FALSE(CBool(Variant(" False ")));
    EXPECT_TRUE(CBool(Variant("-1")));
    EXPECT_FALSE(CBool(Variant(0.0)));
    EXPECT_EQ(CDate(Variant("2019/5/1")).serial(), 43586);
    EXPECT_EQ(CDate(Variant(43586.25)).serial(), 43586.25);

    // Text that is no number at all is a type mismatch, while a proper number outside the target's
    // range is an overflow: "12a" against "32768". Empty text is a mismatch even though an Empty
    // Variant converts to 0. 1E999 is beyond a double, and 1e30 is beyond a Decimal, which ends
    // near 7.9E28.
    const struct { std::function<void()> call; int error; const char *what; } errors[] = {
        {[] { CInt(Variant("abc")); }, TypeMismatch, "CInt abc"},
        {[] { CInt(Variant("")); }, TypeMismatch, "CInt empty text"},
        {[] { CLng(Variant("12a")); }, TypeMismatch, "CLng 12a"},
        {[] { CDbl(Variant("1 2")); }, TypeMismatch, "CDbl 1 2"},
        {[] { CInt(Variant("32768")); }, Overflow, "CInt 32768"},
        {[] { CByte(Variant("-1")); }, Overflow, "CByte -1"},
        {[] { CInt(Variant(qint32(40000))); }, Overflow, "CInt Long"},
        {[] { CInt(Variant::null()); }, InvalidUseOfNull, "CInt Null"},
        {[] { CStr(Variant::null()); }, InvalidUseOfNull, "CStr Null"},
        {[] { CDbl(Variant("1E999")); }, Overflow, "CDbl 1E999"},
        {[] { CBool(Variant("yes")); }, TypeMismatch, "CBool yes"},
        {[] { CDate(Variant("2019/2/30")); }, TypeMismatch, "CDate 2019/2/30"},
        {[] { CDate(Variant(1e9)); }, Overflow, "CDate 1e9"},
        {[] { CDec(Variant(1e30)); }, Overflow, "CDec 1e30"},
    };
    for (const auto &e : errors)
        EXPECT_EQ(errorOf(e.call), e.error) << e.what;
    EXPECT_EQ(makeError(6).description, QStringLiteral("オーバーフローしました。"));
    EXPECT_EQ(makeError(13).description, QStringLiteral("型が一致しません。"));
}

// The try conversions give what the throwing ones give, and nothing where those raise an error,
// without throwing: a blank field or a Null column costs no exception.
TEST(Conversion, TryConversionsAgreeWithTheThrowingOnesAndThrowNothing)
{
    // The values are picked so that the three conversions disagree with each other: 2147483648
    // suits Double and Decimal but not Long, 1E30 suits only Double, and 2147483647.5 fails as a
    // Long only once it is rounded up.
    const Variant values[] = {
        Variant(), Variant::null(), Variant(""), Variant("   "), Variant("abc"), Variant("-"), Variant("12a"),
        Variant("1,000"), Variant(" -5 "), Variant("(5)"), Variant("5-"), Variant("￥1,000"), Variant("&HFFFF"),
        Variant("&H7FFFFFFF"), Variant("2.5"), Variant("3.5"), Variant("1E3"), Variant("1E999"), Variant("1E30"),
        Variant("99999999999999999999999999999"), Variant("2147483648"), Variant("12345678901234567890.123456789"),
        Variant(true), Variant(qint16(-3)), Variant(qint32(40000)), Variant(quint8(200)), Variant(2.5f), Variant(3e38f),
        Variant(1e30), Variant(-0.5), Variant(2147483647.5), Variant(Date(43586.5)), Variant::currency(25000),
        Variant(Decimal::fromScaled(-35, 1)),
    };
    for (const Variant &value : values) {
        // CStr raises an error for Null, so the label for that value is written by hand.
        const std::string what = value.isNull() ? std::string("Null") : CStr(value).toStdString();
        const int dblError = errorOf([&] { CDbl(value); });
        const std::optional<double> dbl = tryCDbl(value);
        // Both must agree on whether there is a result; which error was thrown is not compared.
        // Since ASSERT leaves the test on a mismatch, the throwing call inside the next block is
        // known to succeed.
        ASSERT_EQ(dbl.has_value(), dblError == 0) << what;
        if (dbl) {
            EXPECT_EQ(*dbl, CDbl(value)) << what;
        }
        const int decError = errorOf([&] { CDec(value); });
        const std::optional<Decimal> dec = tryCDec(value);
        ASSERT_EQ(dec.has_value(), decError == 0) << what;
        if (dec) {
            EXPECT_EQ(dec->toString(), CDec(value).toString()) << what;
        }
        const int lngError = errorOf([&] { CLng(value); });
        const std::optional<qint32> lng = tryCLng(value);
        ASSERT_EQ(lng.has_value(), lngError == 0) << what;
        if (lng) {
            EXPECT_EQ(*lng, CLng(value)) << what;
        }
        if (value.type() == Variant::Type::String) {
            // Two empty optionals compare equal, so this also covers texts that neither side
            // accepts. IsNumeric has to be true exactly when CDbl would take the text.
            EXPECT_EQ(parseNumber(value.toString()), dbl) << what;
            EXPECT_EQ(IsNumeric(value.toString()), dbl.has_value()) << what;
        }
    }

    if (!testsupport::exceptionsAreCounted())
        GTEST_SKIP() << "exceptions are not counted in this build";
    // The count is taken after the loop above, which throws on purpose, and only the difference
    // from here on matters.
    const qint64 before = testsupport::thrownExceptions();
    // Adding up the successes shows that the second pass really converted something, so a count of
    // zero exceptions means more than that nothing ran.
    int converted = 0;
    for (const Variant &value : values) {
        converted += tryCDbl(value).has_value() + tryCDec(value).has_value() + tryCLng(value).has_value();
        if (value.type() == Variant::Type::String)
            converted += parseNumber(value.toString()).has_value() + IsNumeric(value.toString());
    }
    EXPECT_GT(converted, 0);
    EXPECT_EQ(testsupport::thrownExceptions() - before, 0);
}

TEST(Conversion, CStrWritesTheClassicTexts)
{
    // A Double is written with at most 15 significant digits, so 0.1 + 0.2 reads 0.3, and 1e15,
    // which needs 16, changes to exponent form with a sign and at least two digits. A Decimal
    // loses its trailing zeros: 1500 with 3 decimals is 1.5. A date at midnight shows no time, and
    // a serial whose day is 0 shows the time alone, even when that is 0:00:00.
    const struct { Variant value; const char *expected; } cases[] = {
        {Variant(), ""},
        {Variant(qint16(-5)), "-5"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(1.0 / 3.0), "0.333333333333333"},
        {Variant(1e15), "1E+15"},
        {Variant(123456789012345.0), "123456789012345"},
        {Variant(1.5e-5), "1.5E-05"},
        {Variant(-2.5), "-2.5"},
        {Variant(0.1f), "0.1"},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant::currency(-12345), "-1.2345"},
        {Variant(Decimal::fromScaled(1500, 3)), "1.5"},
        {Variant(Date(43586)), "2019/05/01"},
        {Variant(Date(43586.5)), "2019/05/01 12:00:00"},
        {Variant(Date(0.378472222222)), "9:05:00"},
        {Variant(Date(0)), "0:00:00"},
        {Variant(Date(-1)), "1899/12/29"},
        {Variant(quint8(200)), "200"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CStr(c.value), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(Conversion, FixIntAndRound)
{
    // Fix cuts toward zero and Int goes down, so they part only on negative fractions: -2.5 gives
    // -2 and -3. The value 1e20 is beyond a 64-bit integer, so neither may go through one.
    const struct { double value; double fix, intPart; } cases[] = {
        {2.5, 2, 2}, {-2.5, -2, -3}, {-2.0, -2, -2}, {0.9, 0, 0}, {-0.1, 0, -1}, {1e20, 1e20, 1e20},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Fix(c.value), c.fix) << c.value;
        EXPECT_EQ(Int(c.value), c.intPart) << c.value;
    }
    // 0.125 and 0.375 are exact in binary, so they are true ties and go to the even 0.12 and 0.38.
    // 1.005 is stored slightly below its written value and therefore gives 1.0, not 1.01.
    const struct { double value; int digits; double expected; } rounds[] = {
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {0.125, 2, 0.12}, {0.375, 2, 0.38}, {0.285, 2, 0.28},
        {1.005, 2, 1.0}, {1234.5678, 2, 1234.57}, {-1.45, 1, -1.4}, {1e300, 2, 1e300},
    };
    for (const auto &r : rounds)
        EXPECT_DOUBLE_EQ(Round(r.value, r.digits), r.expected) << r.value << " " << r.digits;
    EXPECT_EQ(errorOf([] { Round(1.5, -1); }), InvalidProcedureCall);
}

TEST(Conversion, IsNumeric)
{
    // A yen sign, for which a backslash also counts, may stand before or after the leading sign
    // but not behind the number. Only one way of marking a negative is allowed, so "(-5)" and
    // "-5-" fail while "1e5-" passes. A comma needs a digit before it, and 1E999 is well formed
    // but too large.
    const struct { const char *text; bool expected; } cases[] = {
        {"1,000", true}, {"  -12.5  ", true}, {"+3", true}, {"1E3", true}, {"1d2", true}, {".5", true}, {"5.", true},
        {"&H10", true}, {"&O17", true}, {"", false}, {" ", false}, {"abc", false}, {"12ab", false}, {"1 2", false},
        {"--1", false}, {".", false}, {"1e", false}, {"&H", false}, {"&HG", false}, {",1", false}, {"1.2.3", false},
        {"2019/5/1", false}, {"1E999", false}, {"\\1,000", true}, {"-¥5", true}, {"￥-5", true}, {"¥", false},
        {"5¥", false}, {"5-", true}, {"(5)", true}, {"( 1,000 )", true}, {"(-5)", false}, {"-5-", false},
        {"-", false}, {"()", false}, {"1e5-", true}, {"5-3", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsNumeric(QString::fromUtf8(c.text)), c.expected) << c.text;
    // Empty counts as a number and Null does not. A Date is refused although CLng converts one.
    EXPECT_TRUE(IsNumeric(Variant()));
    EXPECT_FALSE(IsNumeric(Variant::null()));
    EXPECT_TRUE(IsNumeric(Variant(true)));
    EXPECT_TRUE(IsNumeric(Variant(2.5)));
    EXPECT_FALSE(IsNumeric(Variant(Date(43586))));
    EXPECT_TRUE(IsNumeric(Variant("1,000")));
    EXPECT_TRUE(IsDate(Variant("H31/4/30")));
    // Neither a bare number in a text nor a Double counts as a date, even where the value would be
    // a valid serial.
    EXPECT_FALSE(IsDate(Variant("12")));
    EXPECT_FALSE(IsDate(Variant(43586.0)));
}

TEST(Conversion, Val)
{
    // Val skips blanks even between digits and stops at the first character that does not fit, so
    // "1 2" is 12 and "1,000" is 1, where CDbl raises an error or reads the comma as grouping. An
    // ampersand without a letter means octal: &17 is 8 + 7 = 15. Five hex digits are no longer
    // 16-bit, so &H10000 stays 65536.
    const struct { const char *text; double expected; } cases[] = {
        {"  12ab", 12}, {"1 2", 12}, {" 1 2 3 .5", 123.5}, {"&H10", 16}, {"&HFFFF", -1}, {"&H10000", 65536},
        {"&O17", 15}, {"&17", 15}, {"1,000", 1}, {"", 0}, {"abc", 0}, {"-1.5e2x", -150}, {"1e", 1}, {".5", 0.5},
        {"- 3", -3}, {"--3", 0}, {"1.2.3", 1.2}, {"\t\n7", 7}, {"12D1", 120}, {"+4", 4},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.expected) << c.text;
    // Val forgives text it cannot read but not a number too large for a double.
    EXPECT_EQ(errorOf([] { Val(u"1E400"); }), Overflow);
}

TEST(Variant, TypesAndEquality)
{
    // The C++ type of the argument decides the type held: a plain int becomes Long, and only
    // qint16 becomes Integer.
    EXPECT_EQ(Variant().type(), Variant::Type::Empty);
    EXPECT_EQ(Variant::null().type(), Variant::Type::Null);
    EXPECT_EQ(Variant(qint16(1)).type(), Variant::Type::Integer);
    EXPECT_EQ(Variant(1).type(), Variant::Type::Long);
    EXPECT_EQ(Variant(1.0f).type(), Variant::Type::Single);
    EXPECT_EQ(Variant(1.0).type(), Variant::Type::Double);
    EXPECT_EQ(Variant::currency(1).type(), Variant::Type::Currency);
    EXPECT_EQ(Variant(Date(1)).type(), Variant::Type::Date);
    EXPECT_EQ(Variant("a").type(), Variant::Type::String);
    EXPECT_EQ(Variant(true).type(), Variant::Type::Boolean);
    EXPECT_EQ(Variant(Decimal(1)).type(), Variant::Type::Decimal);
    EXPECT_EQ(Variant(quint8(1)).type(), Variant::Type::Byte);
    // These are the numbers VarType returns, so the enumerators must keep their values.
    EXPECT_EQ(quint16(Variant::Type::Byte), 17);
    EXPECT_EQ(quint16(Variant::Type::Decimal), 14);
    EXPECT_EQ(VarType(Variant("x")), 8);
    EXPECT_EQ(TypeName(Variant(qint16(1))), "Integer");
    EXPECT_EQ(TypeName(Variant()), "Empty");

    // Equality needs the same type as well as the same value, so Integer 1 differs from Long 1.
    // Within Decimal the scale does not matter: 1.0 equals 1.
    EXPECT_EQ(Variant(qint16(1)), Variant(qint16(1)));
    EXPECT_NE(Variant(qint16(1)), Variant(1));
    EXPECT_EQ(Variant(Decimal::fromScaled(10, 1)), Variant(Decimal(1)));
    EXPECT_EQ(Variant::null(), Variant::null());
    EXPECT_NE(Variant(), Variant::null());
    EXPECT_EQ(Variant("日本"), Variant(QStringLiteral("日本")));
    // NaN equals itself here, unlike with plain doubles, and Null equals Null above.
    EXPECT_EQ(Variant(std::nan("")), Variant(std::nan("")));
    EXPECT_NE(Variant(1.0), Variant(Date(1.0)));

    // The accessors convert as the C functions do instead of demanding the matching type.
    EXPECT_EQ(Variant(qint16(-7)).toInteger(), -7);
    EXPECT_EQ(Variant("42").toLong(), 42);
    EXPECT_EQ(Variant(true).toLong(), -1);
    EXPECT_EQ(Variant(2.5).toString(), "2.5");
    EXPECT_EQ(Variant::currency(-5).toCurrencyScaled(), -5);
    EXPECT_EQ(Variant(Date(3.5)).toDate(), Date(3.5));
    EXPECT_EQ(errorOf([] { (void)Variant("x").toDouble(); }), TypeMismatch);
}

TEST(Conversion, TextsIgnoreTheProcessLocale)
{
    // Qt takes the C library's locale from the environment; a decimal-comma locale must not
    // turn "2.5" into 2 or 2.5 into "2,5".
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale returns null and changes nothing, so the skip has no locale to put back.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no decimal-comma locale: de_DE.UTF-8 is not generated (scripts/setup generates it)";
    const QString text = CStr(Variant(2.5));
    const double parsed = CDbl(Variant("2.5"));
    const QString decimal = CDec(Variant(0.25)).toString();
    // The old locale comes back before the expectations run. Its name was copied into a string
    // because a later setlocale call may overwrite the text it returned.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(text, "2.5");
    EXPECT_EQ(parsed, 2.5);
    EXPECT_EQ(decimal, "0.25");
}
