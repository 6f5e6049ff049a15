/*
 * Places the grips of one item, draws them, and tests points against the grips and against the
 * item itself. SetGrabPos stores the grips in display twips; DrawGrab and InGrab use the stored
 * values, so it must run again after the item moves or the zoom changes. InHandle instead reads
 * the item from the page at each call and works in sheet twips. gripNumbers tells which slots of
 * the array belong to the item's kind.
 */
#include "CHandle.h"

#include <painterstateguard.h>

#include <QPainter>

#include <cmath>

namespace {

using designer::TwipRect;

qint32 whole(double value)
{
    return design::wholeTwips(value);
}

bool within(double value, double low, double high)
{
    return low <= value && value <= high;
}

} // namespace

void CHandle::setSource(const designer::ItemRef &item, const design::CDesignPage &page, float zoom)
{
    m_source = item;
    if (m_source.isValid())
        SetGrabPos(page, zoom);
}

void CHandle::setStretch(bool stretch, const design::CDesignPage &page, float zoom)
{
    m_stretch = stretch;
    if (m_source.isValid())
        SetGrabPos(page, zoom);
}

QList<int> CHandle::gripNumbers() const
{
    // Must agree with the slots SetGrabPos fills: a slot that is not listed here can still hold a
    // rectangle of an earlier item.
    switch (m_source.kind) {
    case design::KindLine: return {0, 1};
    case design::KindCircle: return {0, 2, 5, 7};
    default: return {0, 1, 2, 3, 4, 5, 6, 7};
    }
}

void CHandle::SetGrabPos(const design::CDesignPage &page, float zoom)
{
    const double z = zoom;
    designer::visitItem(page, m_source, [&](const auto &item) {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, design::CLinePrintStyle>) {
            // Each grip is a square of 90 centred on a line end: at zoom 1.5 an X of 1000 gives
            // 1455 to 1545.
            const qint32 x1 = whole(z * item.Pos1.X - 45);
            const qint32 y1 = whole(z * item.Pos1.Y - 45);
            const qint32 x2 = whole(z * item.Pos2.X - 45);
            const qint32 y2 = whole(z * item.Pos2.Y - 45);
            m_grips[0] = {x1, y1, x1 + 90, y1 + 90};
            m_grips[1] = {x2, y2, x2 + 90, y2 + 90};
        } else {
            qint32 l, t, r, b;
            // Stretch grips lie outside the item and touch its edges, the others lie inside its
            // corners. With zoom 2, Left 100 and Width 300, the left grips span 110 to 200 with
            // stretch and 200 to 290 without it.
            if (m_stretch) {
                l = whole(z * item.Left - 90);
                t = whole(z * item.Top - 90);
                r = whole(z * (double(item.Left) + item.Width()) + 90);
                b = whole(z * (double(item.Top) + item.Height()) + 90);
            } else {
                l = whole(z * item.Left);
                t = whole(z * item.Top);
                r = whole(l + z * item.Width());
                b = whole(t + z * item.Height());
            }
            const qint32 my1 = whole((double(t) + b - 90) / 2);
            const qint32 my2 = whole((double(t) + b + 90) / 2);
            const qint32 mx1 = whole((double(l) + r - 90) / 2);
            const qint32 mx2 = whole((double(l) + r + 90) / 2);
            m_grips[0] = {l, t, l + 90, t + 90};
            m_grips[2] = {l, b - 90, l + 90, b};
            m_grips[5] = {r - 90, t, r, t + 90};
            m_grips[7] = {r - 90, b - 90, r, b};
            if constexpr (!std::is_same_v<T, design::CCirPrintStyle>) {
                m_grips[1] = {l, my1, l + 90, my2};
                m_grips[3] = {mx1, t, mx2, t + 90};
                m_grips[4] = {mx1, b - 90, mx2, b};
                m_grips[6] = {r - 90, my1, r, my2};
            }
        }
    });
}

void CHandle::DrawGrab(QPainter &painter, const design::CDesignPage &page, bool locked, double twipsPerPixel) const
{
    // The box is not read afterwards; the call only shows whether rectOf can resolve the item.
    TwipRect box;
    if (!m_source.isValid() || twipsPerPixel <= 0 || !designer::rectOf(page, m_source, &box))
        return;
    PainterStateGuard state(painter);
    const QColor blue(0, 0, 255);
    painter.setPen(blue);
    painter.setBrush(locked ? QBrush(blue) : QBrush(Qt::NoBrush));
    for (const int n : gripNumbers()) {
        const TwipRect &g = m_grips[n];
        painter.drawRect(QRectF(g.Left / twipsPerPixel, g.Top / twipsPerPixel, (g.Right - g.Left) / twipsPerPixel,
                                (g.Bottom - g.Top) / twipsPerPixel));
    }
}

bool CHandle::InGrab(const design::CDesignPage &page, int *grabNo, double x, double y) const
{
    if (!m_source.isValid() || !m_stretch || !designer::isSelected(page, m_source))
        return false;
    // Grips overlap when the item is displayed less than 90 twips wide or high, and the bounds
    // count as inside, so the first matching number in the list wins.
    for (const int n : gripNumbers()) {
        const TwipRect &g = m_grips[n];
        if (within(x, g.Left, g.Right) && within(y, g.Top, g.Bottom)) {
            if (grabNo)
                *grabNo = n;
            return true;
        }
    }
    return false;
}

bool CHandle::InHandle(const design::CDesignPage &page, double x, double y, double twipsPerPixel) const
{
    bool hit = false;
    designer::visitItem(page, m_source, [&](const auto &item) {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, design::CLinePrintStyle>) {
            const double t = item.BorderWidth * twipsPerPixel + 30;
            const double x1 = item.x1(), y1 = item.Y1(), x2 = item.x2(), y2 = item.y2();
            // Upright lines are taken first because the slope below divides by x2 - x1.
            if (x1 == x2) {
                hit = within(x, x1 - t, x1 + t) && within(y, std::min(y1, y2) - t, std::max(y1, y2) + t);
            } else if (y1 == y2) {
                hit = within(y, y1 - t, y1 + t) && within(x, std::min(x1, x2) - t, std::max(x1, x2) + t);
            } else {
                // d is the distance from the endless line through both ends; the box test then
                // limits it to the drawn part. For (0, 0) to (400, 300), s is -0.75 and the point
                // (200, 200) lies 50 / 1.25 = 40 away, a hit when t is 45.
                const double s = (y1 - y2) / (x2 - x1);
                const double d = std::abs(s * x + y + (y1 * x2 - y2 * x1) / (x1 - x2)) / std::sqrt(s * s + 1);
                const double left = item.Left(), top = item.Top();
                hit = d <= t && within(x, left - t, left + item.Width() + t) && within(y, top - t, top + item.Height() + t);
            }
        } else {
            const double left = item.Left, top = item.Top;
            const double right = left + item.Width(), bottom = top + item.Height();
            if constexpr (std::is_same_v<T, design::CSquarePrintStyle>) {
                if (item.Shape == 0) {
                    // Only the band along the border catches a click, not the inside.
                    const double band = item.BorderWidth * twipsPerPixel + 30;
                    const bool outer = within(x, left - band, right + band) && within(y, top - band, bottom + band);
                    // A box narrower or lower than two bands has no inside: width 80 and band 45
                    // put the low bound above the high one, so the whole box catches the click.
                    const bool inner = within(x, left + band, right - band) && within(y, top + band, bottom - band);
                    hit = outer && !inner;
                    return;
                }
            }
            hit = within(x, left - 25, right + 25) && within(y, top - 25, bottom + 25);
        }
    });
    return hit;
}
