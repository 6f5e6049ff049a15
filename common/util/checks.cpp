#include "checks.h"

#include <algorithm>
#include <cmath>

namespace util {

namespace {

constexpr double kEpsilon = 1e-12;
constexpr double kLimit = 2000000000.0;
// The program's value of pi, so that a full turn in radians is exactly what callers pass.
constexpr double kPi = 3.14159265358979;

double normalized(double angle, double fullTurn)
{
    if (!std::isfinite(angle))
        return 0; // no number of turns brings an infinity into range
    // Whole turns in one step: adding one turn at a time would loop for ages on large angles.
    if (angle < -kEpsilon || angle >= fullTurn - kEpsilon)
        angle -= std::floor(angle / fullTurn) * fullTurn;
    while (angle < -kEpsilon)
        angle += fullTurn;
    while (angle >= fullTurn - kEpsilon)
        angle -= fullTurn;
    if (std::fabs(angle) < kEpsilon || std::fabs(angle - fullTurn) <= kEpsilon)
        angle = 0;
    return angle;
}

enum class Range { Inside, Outside, Crossing };

Range classify(double a, double b, double low, double high)
{
    const double from = std::min(a, b);
    const double to = std::max(a, b);
    if (from > low && to < high)
        return Range::Inside;
    if (to < low || from > high)
        return Range::Outside;
    return Range::Crossing;
}

} // namespace

double GetNormalizedDegrees(double angle)
{
    return normalized(angle, 360.0);
}

void NormalizeDegrees(double &angle)
{
    angle = GetNormalizedDegrees(angle);
}

double GetNormalizedRadians(double angle)
{
    return normalized(angle, 2 * kPi);
}

void NormalizeRadians(double &angle)
{
    angle = GetNormalizedRadians(angle);
}

void ClampNonNegative(qint32 &a, qint32 &b, qint32 &c, qint32 &d)
{
    for (qint32 *value : {&a, &b, &c, &d}) {
        if (*value < 0)
            *value = 0;
    }
}

int ClassifyOverlap(const OverlapRect &rect, double x1, double y1, double x2, double y2)
{
    const Range x = classify(x1, x2, rect.left, rect.right);
    const Range y = classify(y1, y2, rect.lower, rect.upper);
    if (x == Range::Inside && y == Range::Inside)
        return 0;
    if (x == Range::Outside || y == Range::Outside)
        return 1;
    return 2;
}

bool CheckOffsetsInRange(double a, double b, double c)
{
    // Cheap first test: when the magnitudes together stay within one limit, none can exceed it.
    const double share = (std::fabs(a + c) + std::fabs(a - c) + std::fabs(b + c) + std::fabs(b - c)) / kLimit;
    if (share <= 1)
        return true;
    return !(a + c > kLimit || b + c > kLimit || a - c < -kLimit || b - c < -kLimit);
}

bool CheckValuesInRange(double a, double b, double c, double d)
{
    const double share = (std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d)) / kLimit;
    if (share <= 1)
        return true;
    for (double value : {a, b, c, d}) {
        if (value < -kLimit || value > kLimit)
            return false;
    }
    return true;
}

} // namespace util
