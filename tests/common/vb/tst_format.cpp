/*
 * Checks vb::Format against tables of value, pattern and expected text: one for numbers, one for
 * dates, and one for texts, Null and empty patterns. Patterns and expectations are UTF-8 literals,
 * some with Japanese text, and are turned into QString for the call and the comparison. Under a
 * number or date pattern, a text that reads as such a value is converted first, and one that does
 * not comes back unchanged.
 */
#include <conversion.h>
#include <format.h>
#include <variant.h>

#include "printers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vb;

// Semicolons split a pattern into sections for positive, negative and zero values. An empty
// section falls back to the first: -3 with 000;;# gives -003, and 0 with 00;; gives 00. A filled
// negative section brings its own sign, so 0;(0) turns -3 into (3) with no minus.
TEST(Format, Numbers)
{
    // Rounding works on decimal digits with ties away from zero: 1.005 is stored slightly below
    // that value in binary, yet 0.00 must give 1.01. Commas after the last digit place each divide
    // by 1000, so 1234567 with #,##0, becomes 1234.567 and then 1,235. The exponent has to follow
    // the rounding: -9.996 rounds to -10.00 and is shown as -1.00E+1. Variant::currency takes
    // ten-thousandths, so 12345 means 1.2345.
    const struct { Variant value; const char *pattern, *expected; } cases[] = {
        {Variant(1234567), "#,##0", "1,234,567"},
        {Variant(-5), "#,##0", "-5"},
        {Variant(0), "#,##0", "0"},
        {Variant(0), "#,###", ""},
        {Variant(999), "#,###", "999"},
        {Variant(1000.0), "#,###", "1,000"},
        {Variant(0.5), "0", "1"},
        {Variant(2.5), "0", "3"},
        {Variant(-2.5), "0", "-3"},
        {Variant(1.5), "0", "2"},
        {Variant(7), "00", "07"},
        {Variant(123), "00", "123"},
        {Variant(5), "000000", "000005"},
        {Variant(0), "#", ""},
        {Variant(0.4), "#", ""},
        {Variant(12), "##0", "12"},
        {Variant(2.675), "0.00", "2.68"},        // decimal rounding of the shown digits
        {Variant(1.005), "0.00", "1.01"},
        {Variant(3.14159), "0.000", "3.142"},
        {Variant(-0.05), "0.0", "-0.1"},
        {Variant(1234.5), "#,##0.00", "1,234.50"},
        {Variant(1234.5), "###0.00", "1234.50"},
        {Variant(0.5), "#0.000", "0.500"},
        {Variant(1.25), "0.0#", "1.25"},
        {Variant(1.5), "0.0#", "1.5"},
        {Variant(0.5), "#.##", ".5"},
        {Variant(5), "#.##", "5."},
        {Variant(1234567.891), "#,##0.0", "1,234,567.9"},
        {Variant(12), "000;;#", "012"},
        {Variant(0), "000;;#", ""},
        {Variant(-3), "000;;#", "-003"},
        {Variant(0), "00;;", "00"},
        {Variant(-3), "0;(0)", "(3)"},
        {Variant(0), "0;(0);ゼロ", "ゼロ"},
        {Variant(12345), "#,##0円", "12,345円"},
        {Variant(1234567), "000-0000", "123-4567"},
        {Variant(0.256), "0.0%", "25.6%"},
        {Variant(1234567), "#,##0,", "1,235"},
        {Variant(-0.4), "0", "0"},               // no "-0"
        {Variant(-0.4), "#,##0", "0"},
        {Variant("1234"), "#,##0", "1,234"},     // a number in a text is formatted
        {Variant("12a"), "#,##0", "12a"},        // text that is no number passes unchanged
        {Variant("007"), "0000;;#", "0007"},
        {Variant("x"), "0000;;#", "x"},
        {Variant(true), "0", "-1"},
        {Variant(Decimal::parse(u"12345678901234567890.125").value()), "#,##0.00", "12,345,678,901,234,567,890.13"},
        {Variant::currency(12345), "0.00", "1.23"},
        {Variant(123), "\\#0", "#123"},
        {Variant(5), "\"No.\"00", "No.05"},
        {Variant(1234), "Standard", "1,234.00"},
        {Variant(0.5), "Percent", "50.00%"},
        {Variant(2), "Fixed", "2.00"},
        {Variant(0), "Yes/No", "No"},
        {Variant(1e20), "General Number", "1E+20"},
        {Variant("1,234.50"), "General Number", "1234.5"},
        {Variant("abc"), "General Number", "abc"},
        {Variant(1e30), "#,##0", "1E+30"},
        {Variant(1234.5678), "#,##0.00", "1,234.57"},
        {Variant(-1234.5), "#,##0;(#,##0)", "(1,235)"},
        {Variant(0.123), "0%", "12%"},
        {Variant(1500000), "#,##0,,", "2"},
        {Variant(5), "0.#", "5."},
        {Variant(123456789), "#,#", "123,456,789"},
        {Variant(0), "0.00", "0.00"},
        {Variant(1), "\\@0", "@1"},
        {Variant(-12), "¥#,##0", "-¥12"},
        {Variant(12345), "##", "12345"},
        {Variant(0.5), "##", "1"},
        {Variant(12345), "0.00E+00", "1.23E+04"},
        {Variant(12345), "00.00E+00", "12.35E+03"},
        {Variant(0.000123), "0.00E-00", "1.23E-04"},
        {Variant(12345), "0.00E-00", "1.23E04"},
        {Variant(-9.996), "0.00E+0", "-1.00E+1"},
        {Variant(0), "0.0E+00", "0.0E+00"},
        {Variant(1.5), "0.0e+00\\m", "1.5e+00m"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.pattern << " " << CStr(c.value).toStdString();
}

TEST(Format, Dates)
{
    // This day and the next constant lie on either side of an era change: 30 April 2019 ends
    // Heisei in its year 31, and 1 May opens Reiwa 1.
    const Variant may1(DateSerial(2019, 5, 1));
    const Variant april30(DateSerial(2019, 4, 30));
    // A serial counts days and its fraction is the time of day: 9:05:07 is 32707 of 86400 seconds.
    const Variant withTime(Date(DateSerial(2006, 4, 1).serial() + (9 * 3600 + 5 * 60 + 7) / 86400.0));
    const Variant afternoon(Date(DateSerial(2006, 4, 1).serial() + 0.75));
    // mm means the month, but minutes when it follows an hour, so yyyy/mm/dd hh:mm shows 04 and
    // then 05. y is the day of the year: 31 + 28 + 31 + 30 + 1 = 121 for 1 May. In the serial
    // -1.25 the whole part goes back one day to 1899/12/29 while the fraction still counts
    // forward, giving 06:00. Empty counts as serial 0, which is 1899/12/30.
    const struct { Variant value; const char *pattern, *expected; } cases[] = {
        {may1, "yyyy/mm/dd", "2019/05/01"},
        {may1, "yyyy/m/d", "2019/5/1"},
        {may1, "yyyymmdd", "20190501"},
        {may1, "yyyy", "2019"},
        {may1, "yy", "19"},
        {may1, "mm", "05"},
        {may1, "m", "5"},
        {may1, "dd", "01"},
        {may1, "d", "1"},
        {may1, "m月", "5月"},
        {may1, "dd日", "01日"},
        {may1, "gggee年mm月dd日", "令和01年05月01日"},
        {april30, "gggee年mm月dd日", "平成31年04月30日"},
        {may1, "gee/mm/dd", "R01/05/01"},
        {april30, "ge/m/d", "H31/4/30"},
        {may1, "ggge年m月d日", "令和1年5月1日"},
        {may1, "gge", "令1"},
        {Variant(DateSerial(1980, 3, 12)), "gggee年mm月dd日", "昭和55年03月12日"},
        {Variant(DateSerial(1912, 7, 29)), "gee", "M45"},
        {withTime, "hh:nn:ss", "09:05:07"},
        {withTime, "yyyy/mm/dd hh:mm", "2006/04/01 09:05"},
        {withTime, "h:mm:ss", "9:05:07"},
        {withTime, "yyyy年mm月dd  h:mm:ss", "2006年04月01  9:05:07"},
        {afternoon, "h:nn AM/PM", "6:00 PM"},
        {afternoon, "hh時nn分", "18時00分"},
        {may1, "dddd", "水曜日"},
        {may1, "ddd", "水"},
        {may1, "aaa", "水"},
        {may1, "(aaaa)", "(水曜日)"},
        {may1, "mmm", "5"},
        {may1, "mmmm", "5月"},
        {may1, "w", "4"},
        {may1, "q", "2"},
        {may1, "y", "121"},
        {may1, "Short Date", "2019/05/01"},
        {may1, "Long Date", "2019年5月1日"},
        {Variant("2006/4/1"), "gggee年mm月dd日", "平成18年04月01日"},
        {Variant("H18/4/1"), "yyyy/mm/dd", "2006/04/01"},
        {Variant("abc"), "yyyy/mm/dd", "abc"},
        {Variant(43586.0), "yyyy/mm/dd", "2019/05/01"},
        {Variant(), "yyyy/mm/dd", "1899/12/30"},
        {Variant(Date(-1.25)), "yyyy/mm/dd hh:nn", "1899/12/29 06:00"},
        {may1, "yyyy\\y", "2019y"},
        {may1, "\"year \"yyyy", "year 2019"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected)) << c.pattern;
}

TEST(Format, TextsNullAndEmptyPatterns)
{
    // An @ without a character becomes a blank, placed on the left unless the pattern starts with
    // !, while an unused & prints nothing. Surplus characters are kept, so abcdef passes whole
    // through @@@. Null gives empty text unless a fourth section supplies some. A serial too large
    // for a date, such as 1e7, is printed as a plain number instead of raising an error.
    const struct { Variant value; const char *pattern, *expected; } cases[] = {
        {Variant("abc"), "@", "abc"},
        {Variant("ab"), "@@@@", "  ab"},
        {Variant("ab"), "!@@@@", "ab  "},
        {Variant("ab"), "&&&&", "ab"},
        {Variant("abcdef"), "@@@", "abcdef"},
        {Variant("1234567"), "@@@-@@@@", "123-4567"},
        {Variant("abc"), ">@", "ABC"},
        {Variant(12), "@", "12"},
        {Variant::null(), "#,##0", ""},
        {Variant::null(), "", ""},
        {Variant::null(), "0;-0;ゼロ;なし", "なし"},
        {Variant(Date(1e7)), "yyyy/mm/dd", "10000000"},
        {Variant(Date(std::nan(""))), "yyyy/mm/dd", "NAN"},
        {Variant(2.5), "", "2.5"},
        {Variant(), "", ""},
        {Variant(Date(43586)), "", "2019/05/01"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected)) << c.pattern;
}
