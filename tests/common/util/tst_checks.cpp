/*
 * Pins down the numeric helpers for angles, segments against a rectangle, coordinate limits and
 * clamping to zero. The helpers are pure functions of their arguments here, so the tests share no
 * state and run in any order. Tables hold the border cases, and each row is printed on failure by
 * its first values.
 */
#include <checks.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Checks, NormalisesAngles)
{
    // Values a hair from a full turn must come out as 0: an answer of 359.9999999999999 would miss
    // the expected 0 by 360. For the negative row, -720.5 + 3 * 360 = 359.5.
    const struct { double angle, expected; } degrees[] = {
        {-90, 270}, {720, 0}, {-1e-13, 0}, {360, 0}, {359.9999999999999, 0}, {45, 45}, {-720.5, 359.5},
        {360e9 + 90, 90}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto &c : degrees) {
        EXPECT_NEAR(util::GetNormalizedDegrees(c.angle), c.expected, 1e-6) << c.angle;
        double changed = c.angle;
        util::NormalizeDegrees(changed);
        // Exact equality also rules out NaN, which never equals itself.
        EXPECT_EQ(changed, util::GetNormalizedDegrees(c.angle));
    }
    const double turn = 2 * 3.14159265358979;
    EXPECT_EQ(util::GetNormalizedRadians(-turn), 0.0);
    EXPECT_NEAR(util::GetNormalizedRadians(-turn / 4), turn * 3 / 4, 1e-12);
    double radians = 3 * turn;
    util::NormalizeRadians(radians);
    EXPECT_EQ(radians, 0.0);
}

TEST(Checks, ClassifiesSegmentsAgainstARectangle)
{
    const util::OverlapRect rect{0, 100, 100, 0}; // left, upper, right, lower
    // The codes are 0 for wholly inside, 1 for outside and 2 for crossing or touching an edge.
    const struct { double x1, y1, x2, y2; int expected; } cases[] = {
        {10, 10, 90, 90, 0},
        {-50, 10, -20, 90, 1},    // left of it, though its y range lies inside
        {-50, -10, -20, 110, 1},  // left of it and crossing the y range
        {10, 10, 150, 90, 2},     // crosses the right edge
        {0, 10, 50, 90, 2},       // touches the left edge
        {10, 100, 50, 50, 2},     // touches the upper edge
        {90, 10, 10, 90, 0},      // reversed ends
    };
    for (const auto &c : cases)
        EXPECT_EQ(util::ClassifyOverlap(rect, c.x1, c.y1, c.x2, c.y2), c.expected) << c.x1 << "," << c.y1;
}

TEST(Checks, RangeTestsAndClamp)
{
    // The third value widens both offsets, with 2e9 still allowed: 1.5e9 + 5e8 passes, 1.9e9 + 2e8
    // = 2.1e9 does not.
    EXPECT_TRUE(util::CheckOffsetsInRange(1e9, -1e9, 5e8));
    EXPECT_FALSE(util::CheckOffsetsInRange(1.9e9, 0, 2e8));
    EXPECT_FALSE(util::CheckOffsetsInRange(0, -1.9e9, 2e8));
    EXPECT_TRUE(util::CheckOffsetsInRange(1.5e9, 1.5e9, 5e8));
    EXPECT_TRUE(util::CheckValuesInRange(2e9, -2e9, 0, 0));
    EXPECT_FALSE(util::CheckValuesInRange(0, 0, 0, 2000000001));
    EXPECT_FALSE(util::CheckValuesInRange(-2000000001, 0, 0, 0));

    qint32 a = -1, b = 0, c = 5, d = -2147483647;
    util::ClampNonNegative(a, b, c, d);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 5);
    EXPECT_EQ(d, 0);
}
