/*
 * Checks the VB string functions on literals: slicing, searching, trimming, splitting and writing
 * numbers as text. Positions count from 1 and a search result of 0 means not found, while invalid
 * positions or lengths raise a vb::Error that errorOf() turns into its number.
 */
#include <vberror.h>
#include <vbstrings.h>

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

} // namespace

TEST(Strings, SlicesCountFromOne)
{
    EXPECT_EQ(Left(u"東京都港区", 2), QStringLiteral("東京"));
    EXPECT_EQ(Left(u"ab", 5), "ab");
    EXPECT_EQ(Right(u"abcdef", 2), "ef");
    EXPECT_EQ(Right(u"ab", 5), "ab");
    EXPECT_EQ(Mid(u"abcdef", 2, 3), "bcd");
    EXPECT_EQ(Mid(u"abcdef", 4), "def");
    // A start past the end gives empty text, but a start of 0 is an error.
    EXPECT_EQ(Mid(u"abc", 5, 1), "");
    EXPECT_EQ(errorOf([] { Mid(u"abc", 0, 1); }), InvalidProcedureCall);
    EXPECT_EQ(errorOf([] { Left(u"abc", -1); }), InvalidProcedureCall);
}

TEST(Strings, Search)
{
    // The start limits where the search begins, not how the result is counted: c from 4 in abcabc
    // is found at 6. An empty search text gives the start itself.
    const struct { const char *text, *find; qsizetype start; bool ignoreCase; qsizetype expected; } cases[] = {
        {"abcabc", "c", 1, false, 3}, {"abcabc", "c", 4, false, 6}, {"abcabc", "C", 1, false, 0},
        {"abcabc", "C", 1, true, 3},  {"abc", "", 2, false, 2},      {"abc", "a", 4, false, 0},
        {"", "a", 1, false, 0},       {"株式会社", "会社", 1, false, 3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(InStr(QString::fromUtf8(c.text), QString::fromUtf8(c.find), c.start, c.ignoreCase), c.expected)
            << c.text << " " << c.find << " " << c.start;
    EXPECT_EQ(InStrRev(u"a\\b\\c", u"\\"), 4);
    // The search runs backwards from 3, so it passes over the backslash at 4 and finds the one at
    // 2.
    EXPECT_EQ(InStrRev(u"a\\b\\c", u"\\", 3), 2);
    EXPECT_EQ(InStrRev(u"abc", u"x"), 0);
    EXPECT_EQ(errorOf([] { InStr(u"abc", u"a", 0); }), InvalidProcedureCall);
}

TEST(Strings, TrimSplitAndNumbers)
{
    EXPECT_EQ(Trim(u" \u3000 名前 \u3000"), QStringLiteral("名前"));
    EXPECT_EQ(LTrim(u"  a "), "a ");
    EXPECT_EQ(RTrim(u" a\t "), " a\t");   // tabs are no blanks to Trim
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(String(2, u'*'), "**");
    EXPECT_EQ(Replace(u"a-b-c", u"-", u"/"), "a/b/c");
    EXPECT_EQ(Split(u"a,,b", u","), QStringList({"a", "", "b"}));
    EXPECT_TRUE(Split(u"", u",").isEmpty());
    EXPECT_EQ(Join({"a", "b"}, u","), "a,b");
    // The width of the argument type sets the digits of a negative number: -1 gives four as qint16
    // and eight as int.
    EXPECT_EQ(Hex(qint16(-1)), "FFFF");
    EXPECT_EQ(Hex(-1), "FFFFFFFF");
    EXPECT_EQ(Hex(255), "FF");
    EXPECT_EQ(Oct(8), "10");
    EXPECT_EQ(Str(5), " 5");
    EXPECT_EQ(Str(-2.5), "-2.5");
}
