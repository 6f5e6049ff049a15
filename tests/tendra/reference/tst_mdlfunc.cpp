/*
 * Checks the decimal rounding helpers, their reporting of errors through message boxes, and the
 * creation of nested folders.
 */
#include <mdlfunc.h>

#include <msgbox.h>
#include <testsupport.h>

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

vb::Decimal dec(const char *text)
{
    return *vb::Decimal::parse(QString::fromLatin1(text));
}

} // namespace

TEST(Mdlfunc, RoundsInDecimal)
{
    // The second argument is the place of the digit rounded away: 3 is the third decimal, 0 the
    // units, so 1234.5 becomes 1230. In binary 1.005 lies just below the half and would give 1.00.
    EXPECT_EQ(mdlfunc::RoundHalfUp(vb::Variant(1.005), 3), vb::Variant(dec("1.01")));
    EXPECT_EQ(mdlfunc::RoundHalfUp(vb::Variant(dec("1234.5")), 0), vb::Variant(dec("1230")));
    EXPECT_EQ(mdlfunc::RoundDown(vb::Variant(dec("-2.59")), 2), vb::Variant(dec("-2.5")));
    EXPECT_EQ(mdlfunc::RoundUp(vb::Variant(2.51), 2), vb::Variant(2.6));
    EXPECT_EQ(mdlfunc::TruncateAt(2.59, 2), 2.5);
    EXPECT_EQ(mdlfunc::Log10(100), 2.0);
}

TEST(Mdlfunc, ErrorsAreReportedAndGiveEmpty)
{
    msgbox::scriptAnswers({});
    EXPECT_TRUE(mdlfunc::RoundHalfUp(vb::Variant(dec("79228162514264337593543950335")), 3).isEmpty());
    EXPECT_TRUE(mdlfunc::RoundDown(vb::Variant(QStringLiteral("abc")), 1).isEmpty());
    // This one returns a plain double, so a failure reads as 0.0 and only the message tells it
    // from a real zero.
    EXPECT_EQ(mdlfunc::TruncateAt(1e300, 1), 0.0);
    const QList<msgbox::Shown> shown = msgbox::shownMessages();
    ASSERT_EQ(shown.size(), 3);
    // Overflow: the reporter's own text for error 6.
    EXPECT_EQ(shown.at(0).prompt, QString::fromUtf8("入力ﾃﾞｰﾀが不正です。計算は正しく行われませんでした。"));
    msgbox::resetScript();
}

TEST(Mdlfunc, MakeFolderPath)
{
    const QString root = testsupport::freshFolder(QStringLiteral("mdlfunc"));
    EXPECT_TRUE(mdlfunc::MakeFolderPath(root + QStringLiteral("/Data/A/B")));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Data/A/B")).isDir());
    // Relative and empty paths are refused.
    EXPECT_FALSE(mdlfunc::MakeFolderPath(QStringLiteral("Data/A")));
    EXPECT_FALSE(mdlfunc::MakeFolderPath(QString()));
}
