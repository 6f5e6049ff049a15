#include <eradate.h>

#include <gtest/gtest.h>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

const QDate kToday(2026, 12, 14);

} // namespace

TEST(EraDate, ParsesDigitStringsAndTypedDates)
{
    // "" = no date
    const struct { const char *input; bool shortForm, showaFirst; const char *expected; } cases[] = {
        {"180401", false, false, "平成18年04月01日"},
        {"180401", false, true, "昭和18年04月01日"},
        {"H1804", false, false, "平成18年04月01日"},      // year and month: the first day
        {"h1804", false, false, "平成18年04月01日"},
        {"S6312", false, false, "昭和63年12月01日"},
        {"1804", false, true, "平成18年04月01日"},        // never 昭和 for year and month
        {"550312", false, false, "昭和55年03月12日"},      // 36-64 are 昭和 years
        {"990312", false, false, "平成11年03月12日"},      // 1999
        {"000312", false, false, "平成12年03月12日"},      // 2000
        {"20060401", false, false, "平成18年04月01日"},
        {"04012006", false, false, "平成18年04月01日"},    // month, day, year
        {"１８．４．１", false, false, "平成18年04月01日"}, // full-width, recognised as typed
        {"2006/4/1", false, false, "平成18年04月01日"},
        {"2006.4.1", false, false, "平成18年04月01日"},
        {"H18/4/1", false, false, "平成18年04月01日"},
        {"S18/4/1", false, false, "昭和18年04月01日"},
        {"平成18年4月1日", false, false, "平成18年04月01日"},
        {"平成元年1月8日", false, false, "平成01年01月08日"},
        {"18/4/1", false, true, "昭和18年04月01日"},
        {"18041", false, false, "平成18年04月01日"},       // yy mm d
        {"81231", false, false, "平成08年12月31日"},       // y mm dd after yy mm d and yy m dd fail
        {"804", false, false, "平成08年04月01日"},
        {"115", false, false, "平成11年05月01日"},         // 15 is no month: yy m
        {"84", false, false, "平成08年04月01日"},
        {"10", false, false, "令和08年10月01日"},          // 0 is no month: month 10 this year
        {"4", false, false, "令和08年04月01日"},
        {"1", true, false, "令和08年01月01日"},
        {"12", true, false, "令和08年01月02日"},
        {"123", true, false, "令和08年12月03日"},
        {"1231", true, false, "令和08年12月31日"},
        {"1332", true, false, ""},
        {"H18a", false, false, ""},
        {"abc", false, false, ""},
        {"H", false, false, ""},
        {"", false, false, ""},
        {"181301", false, false, ""},                     // no day count in 2396
        {"20060431", false, false, ""},
        {"1800/1/1", false, false, ""},                   // before 明治
        {"-1804", false, false, ""},
        // 令和
        {"R010501", false, false, "令和01年05月01日"},
        {"r0205", false, false, "令和02年05月01日"},
        {"R1/5/1", false, false, "令和01年05月01日"},
        {"令和元年5月1日", false, false, "令和01年05月01日"},
        {"2019/5/1", false, false, "令和01年05月01日"},
        {"2019-05-01", false, false, "令和01年05月01日"},
        {"2019/4/30", false, false, "平成31年04月30日"},
        {"H3104", false, false, "平成31年04月01日"},
        {"H3105", false, false, "令和01年05月01日"},       // 平成31年5月 is a 令和 date
        {"310501", false, false, "令和01年05月01日"},      // years without letter keep their rule
        {"2019/2/30", false, false, ""},
        {"R1/2/29", false, false, ""},
        {"R2/2/29", false, false, "令和02年02月29日"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseDateInput(u(c.input), c.shortForm, c.showaFirst, kToday), u(c.expected))
            << c.input << (c.shortForm ? " short" : "") << (c.showaFirst ? " showa" : "");
}

TEST(EraDate, TwoDigitYearTryCatchesLeapDays)
{
    // 昭和4年 (1929) has no 2/29; the digits read as year/month/day with the two-digit year
    // window do: 2004.
    EXPECT_EQ(ParseDateInput(u("040229"), false, true, kToday), u("平成16年02月29日"));
    EXPECT_EQ(ParseDateInput(u("330229"), false, false, kToday), u(""));
    EXPECT_EQ(ParseDateInput(u("040229"), false, false, kToday), u("平成04年02月29日"));
}

TEST(EraDate, RecognisesOnlyTheDocumentedForms)
{
    const struct { const char *text; QDate expected; } cases[] = {
        {"2006/4/1", QDate(2006, 4, 1)},
        {" 2006/04/01 ", QDate(2006, 4, 1)},
        {"2006年4月1日", QDate(2006, 4, 1)},
        {"平成18/4/1", QDate(2006, 4, 1)},
        {"明治45年7月29日", QDate(1912, 7, 29)},
        {"H31/5/1", QDate(2019, 5, 1)},
        {"00/3/12", QDate(2000, 3, 12)},
        {"2006/4-1", QDate()},      // mixed separators
        {"206/4/1", QDate()},       // three-digit year
        {"H2006/4/1", QDate()},
        {"X18/4/1", QDate()},
        {"20060401", QDate()},      // a bare number is no date
        {"2006/13/1", QDate()},
        {"H0/4/1", QDate()},
        {"元/4/1", QDate()},
    };
    for (const auto &c : cases) {
        const std::optional<QDate> date = recogniseDate(u(c.text));
        EXPECT_EQ(date.value_or(QDate()), c.expected) << c.text;
    }
}

TEST(EraDate, EraYearsWithAndWithoutLetter)
{
    const struct { int year; const char *letter; bool showaFirst; int expected; } cases[] = {
        {18, "H", false, 2006}, {18, "S", false, 1943}, {1, "R", false, 2019}, {1, "r", false, 2019},
        {1, "T", false, 1912}, {45, "M", false, 1912},
        {1, "", false, 1989}, {35, "", false, 2023}, {35, "", true, 1960}, {36, "", false, 1961},
        {64, "", false, 1989}, {0, "", false, 2000}, {65, "", false, 1965}, {99, "", true, 1999},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EraYearToWestern(c.year, u(c.letter), c.showaFirst), c.expected) << c.year << c.letter;
}

TEST(EraDate, ShortEraForm)
{
    EXPECT_EQ(FormatShortEraDate(u("2006/4/1")), u("H18/04/01"));
    EXPECT_EQ(FormatShortEraDate(u("平成18年04月01日")), u("H18/04/01"));
    EXPECT_EQ(FormatShortEraDate(u("180401")), u("H18/04/01"));
    EXPECT_EQ(FormatShortEraDate(u("2019/5/1")), u("R01/05/01"));
    EXPECT_EQ(FormatShortEraDate(u("abc")), QString());
}

TEST(EraDate, PickedDateText)
{
    EXPECT_EQ(pickedDateText(u("H18/4/1"), QDate(2019, 5, 1)), u("令和01年05月01日"));
    EXPECT_EQ(pickedDateText(u("H18/4/1"), std::nullopt), u("平成18年04月01日")); // cancelled
    EXPECT_EQ(pickedDateText(u("未定"), std::nullopt), u("未定"));
    EXPECT_EQ(pickedDateText(QString(), std::nullopt), QString());
}

TEST(EraDate, PlacesThePickerBesideTheField)
{
    const DatePickerPlacement keep{7, 9};
    const struct { double l, t, r, b; double left, top; } cases[] = {
        {100, 100, 300, 150, 100, 150},   // below, from the left edge
        {900, 100, 1000, 150, 600, 150},  // would leave on the right: ends at the right edge
        {100, 700, 300, 750, 100, 400},   // would leave at the bottom: above the field
        {50, 20, 200, 790, 50, 0},        // above would be negative
        {kNoPlacement, 100, kNoPlacement, 150, 7, 150},
        {300, 150, 100, 100, 7, 9},       // reversed edges: nothing moves
    };
    for (const auto &c : cases) {
        const DatePickerPlacement placed = placeDatePicker(c.l, c.t, c.r, c.b, 400, 300, 1024, 768, keep);
        EXPECT_EQ(placed.left, c.left) << c.l << "," << c.t;
        EXPECT_EQ(placed.top, c.top) << c.l << "," << c.t;
    }
}
