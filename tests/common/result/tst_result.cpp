/*
 * Exercises Result as a function's return type, with a value or bare success on one side and a
 * message on the other, and with a value that can only be moved.
 */
#include <result.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

Result<int> half(int value)
{
    if (value % 2 != 0)
        return fail(QStringLiteral("奇数です。"));
    return value / 2;
}

Result<> check(bool good)
{
    if (!good)
        return fail(QStringLiteral("不正です。"));
    return {};
}

} // namespace

TEST(Result, CarriesValueOrMessage)
{
    const Result<int> good = half(8);
    ASSERT_TRUE(good);
    EXPECT_EQ(*good, 4);
    EXPECT_TRUE(good.error().isEmpty());

    const Result<int> bad = half(3);
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.error(), QStringLiteral("奇数です。"));

    EXPECT_TRUE(check(true));
    EXPECT_EQ(check(false).error(), QStringLiteral("不正です。"));
}

TEST(Result, MovesOutOnlyMovableValues)
{
    Result<std::unique_ptr<int>> result = std::make_unique<int>(7);
    ASSERT_TRUE(result);
    // std::move makes value() run on an rvalue, so the pointer is moved out; unique_ptr does not
    // allow a copy.
    std::unique_ptr<int> taken = std::move(result).value();
    EXPECT_EQ(*taken, 7);
}
