/*
 * Paints one ruler, horizontal or vertical, over a white background. The setters only store scale
 * and offset and request a repaint; the ticks are drawn afresh in the paint event.
 */
#include "rulerstrip.h"
#include "mdlDesign.h"

#include <QPainter>

RulerStrip::RulerStrip(Qt::Orientation orientation, QWidget *parent) : QWidget(parent), m_orientation(orientation)
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void RulerStrip::setScale(float zoom, double twipsPerPixel)
{
    m_zoom = zoom;
    m_twipsPerPixel = twipsPerPixel;
    update();
}

void RulerStrip::setOffset(int pixels)
{
    m_offset = pixels;
    update();
}

void RulerStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_orientation == Qt::Horizontal) {
        // Shifts the origin against the scroll: at offset 100, a tick at 250 lands on pixel 150.
        painter.translate(-m_offset, 0);
        mdlDesign::DrawRulers(&painter, height(), nullptr, 0, m_zoom, m_twipsPerPixel);
    } else {
        painter.translate(0, -m_offset);
        mdlDesign::DrawRulers(nullptr, 0, &painter, width(), m_zoom, m_twipsPerPixel);
    }
}
