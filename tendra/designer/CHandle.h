#pragma once

// One grab handle: the item it stands for, the eight grip rectangles around it in display
// twips (sheet twips times the display factor), their drawing, and the two hit tests.

#include "itemref.h"

#include <array>

class QPainter;

class CHandle final
{
public:
    CHandle() = default;

    designer::ItemRef source() const { return m_source; }
    // Takes the item and, when there is one, computes its grips.
    void setSource(const designer::ItemRef &item, const design::CDesignPage &page, float zoom);

    bool Stretch() const { return m_stretch; }
    void setStretch(bool stretch, const design::CDesignPage &page, float zoom);

    // Grips of a box item: 0 top-left, 1 left, 2 bottom-left, 3 top, 4 bottom, 5 top-right,
    // 6 right, 7 bottom-right; a line has 0 (its start) and 1 (its end); a circle the corners.
    void SetGrabPos(const design::CDesignPage &page, float zoom);
    const std::array<designer::TwipRect, 8> &grips() const { return m_grips; }
    // The grip numbers the item's kind uses.
    QList<int> gripNumbers() const;

    // Draws the grips in blue, filled while the items are locked against mouse moves.
    void DrawGrab(QPainter &painter, const design::CDesignPage &page, bool locked, double twipsPerPixel) const;

    // Point in display twips on a grip of a selected item; *grabNo receives its number.
    bool InGrab(const design::CDesignPage &page, int *grabNo, double x, double y) const;
    // Point in sheet twips on the item: a band around a line or a rectangle's border, the box
    // widened by 25 twips for every other item.
    bool InHandle(const design::CDesignPage &page, double x, double y, double twipsPerPixel) const;

private:
    designer::ItemRef m_source;
    bool m_stretch = true;
    std::array<designer::TwipRect, 8> m_grips{};
};
