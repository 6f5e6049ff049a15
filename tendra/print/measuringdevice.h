#pragma once

// A page that takes everything a painter draws and paints none of it: the fit check lays its
// pages out here with the renderer's own code, so that what it measures is what prints, at a
// fraction of what drawing a page costs.

#include <QPaintDevice>

#include <memory>

class QPainter;

namespace print {

class MeasuringDevice final : public QPaintDevice
{
public:
    // A page of `widthMm` x `heightMm` at `dotsPerInch`.
    MeasuringDevice(double widthMm, double heightMm, int dotsPerInch);
    ~MeasuringDevice() override;

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_width = 0;
    int m_height = 0;
    int m_dpi = 0;
    std::unique_ptr<QPaintEngine> m_engine;
};

// Whether the painter draws on a MeasuringDevice: the text routines then lay their text out
// and report it without handing it to the painter.
bool paintsNothing(const QPainter &painter);

} // namespace print
