#pragma once

// Small numeric checks shared by the drawing code: angle normalisation, segment-against-
// rectangle classification and coordinate range tests.

#include <QtGlobal>

namespace util {

// Brings an angle into [0, full turn), snapping values within 1e-12 of 0 or of a full turn
// to exactly 0: -90 -> 270, 720 -> 0, -1e-13 -> 0.
double GetNormalizedDegrees(double angle);
void NormalizeDegrees(double &angle);
double GetNormalizedRadians(double angle);
void NormalizeRadians(double &angle);

// Sets each of the four values that is below 0 to 0.
void ClampNonNegative(qint32 &a, qint32 &b, qint32 &c, qint32 &d);

// Left x, upper y, right x, lower y, with left < right and lower < upper.
struct OverlapRect final
{
    double left = 0;
    double upper = 0;
    double right = 0;
    double lower = 0;
};

// 0 when the segment's x and y ranges both lie strictly inside the rectangle, 1 when either
// lies wholly outside, 2 otherwise (a range touching a border crosses).
int ClassifyOverlap(const OverlapRect &rect, double x1, double y1, double x2, double y2);

// Whether a ± c and b ± c stay within ±2,000,000,000.
bool CheckOffsetsInRange(double a, double b, double c);

// Whether all four values lie within ±2,000,000,000.
bool CheckValuesInRange(double a, double b, double c, double d);

} // namespace util
