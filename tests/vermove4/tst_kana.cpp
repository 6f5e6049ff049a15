// Katakana width conversion of the reading texts.

#include <kana.h>

#include <gtest/gtest.h>

using namespace vermove4;

namespace {
QString u(const char *text)
{
    return QString::fromUtf8(text);
}
} // namespace

TEST(KanaWidth, SingleCharacters)
{
    const struct { const char *full, *half; } cases[] = {
        {"ア", "ｱ"}, {"ァ", "ｧ"}, {"ッ", "ｯ"}, {"ャ", "ｬ"}, {"ヲ", "ｦ"}, {"ン", "ﾝ"}, {"ー", "ｰ"},
        {"ガ", "ｶﾞ"}, {"ヴ", "ｳﾞ"}, {"ヂ", "ﾁﾞ"}, {"ボ", "ﾎﾞ"}, {"パ", "ﾊﾟ"}, {"ポ", "ﾎﾟ"}};
    for (const auto &c : cases) {
        QString half;
        EXPECT_EQ(ToHalfWidthKana(half, u(c.full)), 2) << c.full;
        EXPECT_EQ(half, u(c.half)) << c.full;
        QString full;
        EXPECT_EQ(ToFullWidthKana(full, u(c.half)), 2) << c.half;
        EXPECT_EQ(full, u(c.full)) << c.half;
    }
}

TEST(KanaWidth, SmallAndArchaicFormsComeBackPlain)
{
    const struct { const char *full, *half, *back; } cases[] = {
        {"ヮ", "ﾜ", "ワ"}, {"ヰ", "ｲ", "イ"}, {"ヱ", "ｴ", "エ"}, {"ヵ", "ｶ", "カ"}, {"ヶ", "ｹ", "ケ"}};
    for (const auto &c : cases) {
        EXPECT_EQ(toHalfWidthReading(u(c.full)), u(c.half)) << c.full;
        EXPECT_EQ(toFullWidthReading(u(c.half)), u(c.back)) << c.full;
    }
}

TEST(KanaWidth, ReadingsBothWays)
{
    EXPECT_EQ(toFullWidthReading(u("ｷﾞｮｳｾｲｼｮｼ")), u("ギョウセイショシ"));
    EXPECT_EQ(toHalfWidthReading(u("ギョウセイショシ")), u("ｷﾞｮｳｾｲｼｮｼ"));
    EXPECT_EQ(toFullWidthReading(u("ｶﾌﾞｼｷｶﾞｲｼｬ")), u("カブシキガイシャ"));
    EXPECT_EQ(toFullWidthReading(u("ﾀﾞｲﾋｮｳ ﾊﾟｰﾄ")), u("ダイヒョウ パート"));
    // Digits, Latin letters and kanji pass unchanged in both directions.
    for (const char *text : {"123", "ABC abc", "株式会社", ""}) {
        EXPECT_EQ(toFullWidthReading(u(text)), u(text)) << text;
        EXPECT_EQ(toHalfWidthReading(u(text)), u(text)) << text;
    }
}

TEST(KanaWidth, MarksWithoutAVoicedFormKeepTheirKana)
{
    // ｱﾞ has no voiced form: the kana stays in front of the lone mark instead of vanishing.
    EXPECT_EQ(toFullWidthReading(u("ｱﾞｲ")), u("ア゛イ"));
    EXPECT_EQ(toFullWidthReading(u("ｱﾟ")), u("ア゜"));
    // A mark at the very start has nothing to pair with and stands alone.
    EXPECT_EQ(toFullWidthReading(u("ﾞｶ")), u("゛カ"));
    QString lone;
    EXPECT_EQ(ToFullWidthKana(lone, u("ｱﾞ")), 2);
    EXPECT_EQ(lone, u("゛"));
    EXPECT_EQ(ToFullWidthKana(lone, QString()), 0);
    EXPECT_EQ(ToFullWidthKana(lone, u("漢")), 1);
    EXPECT_EQ(lone, u("漢"));
}
