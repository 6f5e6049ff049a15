/*
 * Rounds positions to whole twips, names the default font and appends points.
 */
#include "geometry.h"

#include <conversion.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace design {

qint32 wholeTwips(double value)
{
    // NaN goes first because clamp would pass it through. Clamping before CLng turns 3000000000
    // into 2147483647 instead of an overflow.
    if (std::isnan(value))
        return 0;
    constexpr double low = std::numeric_limits<qint32>::min();
    constexpr double high = std::numeric_limits<qint32>::max();
    return vb::CLng(std::clamp(value, low, high));
}

QString defaultFontName()
{
    return QStringLiteral("ＭＳ 明朝");
}

CPoint *CPoints::Add(float x, float y, const QString &key)
{
    return m_points.insert(CPoint{x, y}, 0, key);
}

} // namespace design
