#include "geometry.h"

namespace design {

QString defaultFontName()
{
    return QStringLiteral("ＭＳ 明朝");
}

CPoint *CPoints::Add(float x, float y, const QString &key)
{
    return m_points.insert(CPoint{x, y}, 0, key);
}

} // namespace design
