/*
 * Checks a list of texts that keeps insertion order, counts positions from 1 and treats texts
 * differing only in case as the same key. The tests add, place, look up and remove texts, then
 * compare the whole content and the number of signals sent, so that a refused call is seen to
 * change nothing.
 */
#include <CString.h>


#include <gtest/gtest.h>

namespace {

// Reads the texts by iteration, which makes the order part of every comparison.
QStringList contents(const CString &texts)
{
    QStringList out;
    for (const QString &text : texts)
        out.append(text);
    return out;
}

QStringList split(const char *text)
{
    return QString::fromUtf8(text).split(u',', Qt::SkipEmptyParts);
}

} // namespace

TEST(CString, HoldsEachTextOnceWithoutRegardToCase)
{
    CString texts;
    int added = 0;
    QObject::connect(&texts, &CString::textAdded, [&] { ++added; });
    EXPECT_TRUE(texts.Add(QStringLiteral("abc")));
    EXPECT_FALSE(texts.Add(QStringLiteral("abc")));
    EXPECT_FALSE(texts.Add(QStringLiteral("ABC")));
    EXPECT_FALSE(texts.Add(QString()));
    EXPECT_EQ(texts.Count(), 1);
    // Four calls but one signal: the repeated, differently cased and empty texts are refused
    // silently.
    EXPECT_EQ(added, 1);

    EXPECT_TRUE(texts.FindKey(QStringLiteral("Abc")));
    EXPECT_FALSE(texts.FindKey(QString()));
    EXPECT_FALSE(texts.FindKey(QStringLiteral("x")));
    EXPECT_EQ(texts.Item(QStringLiteral("ABC")), QStringLiteral("abc"));
    EXPECT_EQ(texts.Item(1), QStringLiteral("abc"));
    // A position beyond the end, like position 0 and an unknown key, yields an empty text and no
    // error.
    EXPECT_EQ(texts.Item(2), QString());
    EXPECT_EQ(texts.Item(0), QString());
    EXPECT_EQ(texts.Item(QStringLiteral("none")), QString());
}

TEST(CString, PlacesTextsBeforeOrAfterAPositionOrKey)
{
    // An empty Position means that the argument is not given. A number out of range still appends,
    // whereas an unknown key makes Add fail.
    const struct { CString::Position before, after; bool ok; const char *expected; } cases[] = {
        {{}, {}, true, "a,b,c,x"},
        {qint32(1), {}, true, "x,a,b,c"},
        {qint32(3), {}, true, "a,b,x,c"},
        {qint32(0), {}, true, "a,b,c,x"},          // out of range: appended
        {qint32(4), {}, true, "a,b,c,x"},          // Count + 1: appended
        {QStringLiteral("B"), {}, true, "a,x,b,c"}, // key, any case
        {QStringLiteral("zz"), {}, false, "a,b,c"}, // unknown key: nothing changes
        {{}, qint32(1), true, "a,x,b,c"},
        {{}, qint32(3), true, "a,b,c,x"},
        {{}, qint32(-1), true, "a,b,c,x"},
        {{}, QStringLiteral("a"), true, "a,x,b,c"},
        {{}, QStringLiteral("zz"), false, "a,b,c"},
        {QString(), qint32(1), true, "a,x,b,c"},    // an empty key is no position
        {qint32(1), qint32(3), true, "x,a,b,c"},    // before wins
    };
    for (const auto &c : cases) {
        CString texts;
        for (const QString &text : split("a,b,c"))
            texts.Add(text);
        EXPECT_EQ(texts.Add(QStringLiteral("x"), c.before, c.after), c.ok) << c.expected;
        EXPECT_EQ(contents(texts), split(c.expected));
    }
}

TEST(CString, RemovesAndClears)
{
    CString texts;
    int removed = 0;
    int cleared = 0;
    QObject::connect(&texts, &CString::textRemoved, [&] { ++removed; });
    QObject::connect(&texts, &CString::cleared, [&] { ++cleared; });
    texts.Clear();
    EXPECT_EQ(cleared, 0); // nothing to clear, no event

    for (const QString &text : split("a,b,c,d"))
        texts.Add(text);
    // Position 2 takes out b and the key D then matches d. Position 9 and the unknown key are
    // ignored, so a,c remain and the signal came twice.
    texts.Remove(2);
    texts.Remove(QStringLiteral("D"));
    texts.Remove(9);
    texts.Remove(QStringLiteral("none"));
    EXPECT_EQ(contents(texts), split("a,c"));
    EXPECT_EQ(removed, 2);

    texts.Clear();
    EXPECT_EQ(texts.Count(), 0);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(texts.Add(QStringLiteral("a"))); // a removed text can come back
}
