#pragma once

#include <QPainter>

// Keeps a painter's pen, brush, font, clip and transform for the length of a scope, so that
// an item drawn with an early return leaves the next item a clean painter.
class PainterStateGuard final
{
public:
    explicit PainterStateGuard(QPainter &painter) : m_painter(painter) { m_painter.save(); }
    ~PainterStateGuard() { m_painter.restore(); }
    PainterStateGuard(const PainterStateGuard &) = delete;
    PainterStateGuard &operator=(const PainterStateGuard &) = delete;

private:
    QPainter &m_painter;
};
