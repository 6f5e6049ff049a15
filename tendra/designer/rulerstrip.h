#pragma once

// One of the designer's two millimetre rulers; it follows the canvas as the view scrolls.

#include <QWidget>

class RulerStrip final : public QWidget
{
    Q_OBJECT

public:
    RulerStrip(Qt::Orientation orientation, QWidget *parent);

    // The display factor and the screen's twips per pixel the ticks are placed with.
    void setScale(float zoom, double twipsPerPixel);
    // The canvas's scroll position in pixels along the ruler.
    void setOffset(int pixels);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation;
    float m_zoom = 1;
    double m_twipsPerPixel = 15;
    int m_offset = 0;
};
