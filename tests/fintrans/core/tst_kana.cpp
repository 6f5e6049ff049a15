// Half-width katakana pieces to full width, as the source converters use it.

#include "reviewfilefixture.h"

#include <mdlFileIOOld.h>

#include <gtest/gtest.h>

using reviewfixture::u;

// Feeds each table row to ToFullWidthKana and checks the answer and the text, with the output
// preset so that an unwritten result shows.
TEST(FintransKana, ConvertsOnePieceAndCopiesTheRest)
{
    // Answer 1 copies the piece, 2 converts it; ｱﾞ has no voiced form and yields ゛ alone.
    const struct { const char *piece, *expected; int answer; } cases[] = {
        {"ｶﾞ", "ガ", 2}, {"ﾊﾟ", "パ", 2}, {"ｳﾞ", "ヴ", 2}, {"ﾄﾞ", "ド", 2},
        {"ｱﾞ", "゛", 2}, {"ﾞ", "゛", 2}, {"ｶﾟ", "゜", 2},
        {"ｰ", "ー", 2}, {"ｦ", "ヲ", 2}, {"ﾝ", "ン", 2}, {"ｯ", "ッ", 2},
        {"｡", "｡", 1}, {"･", "･", 1}, {"A", "A", 1}, {"ア", "ア", 1}, {"", "", 1},
    };
    for (const auto &c : cases) {
        QString result = u("stale");
        EXPECT_EQ(fintrans::ToFullWidthKana(result, u(c.piece)), c.answer) << c.piece;
        EXPECT_EQ(result, u(c.expected)) << c.piece;
    }
}
