/*
 * Stands in for a real page during layout. The device turns its size in millimetres into pixels
 * once, then answers Qt's metric queries from those numbers, so text is measured at the resolution
 * it was built for. Its one engine accepts every drawing call and drops it. paintsNothing()
 * recognises that engine by its type number, which lets a caller skip the drawing altogether.
 */
#include "measuringdevice.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace print {

namespace {

// Our own engine type, so that the text routines know a measuring page from any other.
constexpr QPaintEngine::Type kMeasuringEngine = QPaintEngine::Type(QPaintEngine::User + 0x54);

// Every drawing call ends here. The ones Qt would otherwise turn into paths and polygons
// (text above all) are overridden too, so that nothing is converted only to be thrown away.
class NullPaintEngine final : public QPaintEngine
{
public:
    // Claims every feature, because QPainter emulates what an engine lacks, and that work would be
    // wasted here.
    NullPaintEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawTextItem(const QPointF &, const QTextItem &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}
    Type type() const override { return kMeasuringEngine; }
};

} // namespace

bool paintsNothing(const QPainter &painter)
{
    // QPainter has no engine until it has begun on a device, so an inactive painter gives false.
    return painter.paintEngine() && painter.paintEngine()->type() == kMeasuringEngine;
}

// A4 at 600 dpi becomes 4961 x 7016 pixels: 210 * 600 / 25.4 is 4960.6, rounded to the nearest.
// The resolution must be above zero, since metric() divides by it.
MeasuringDevice::MeasuringDevice(double widthMm, double heightMm, int dotsPerInch)
    : m_width(int(std::lround(widthMm * dotsPerInch / 25.4)))
    , m_height(int(std::lround(heightMm * dotsPerInch / 25.4)))
    , m_dpi(dotsPerInch)
    , m_engine(std::make_unique<NullPaintEngine>())
{
}

// Defined here, where QPaintEngine is a complete type, as the unique_ptr needs to delete it.
MeasuringDevice::~MeasuringDevice() = default;

QPaintEngine *MeasuringDevice::paintEngine() const
{
    return m_engine.get();
}

int MeasuringDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_width;
    case PdmHeight: return m_height;
    // Worked back from the rounded pixels: 4961 at 600 dpi is 210.02 mm and reports 210.
    case PdmWidthMM: return int(std::lround(m_width * 25.4 / m_dpi));
    case PdmHeightMM: return int(std::lround(m_height * 25.4 / m_dpi));
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return m_dpi;
    case PdmDepth: return 32;
    // The 2^32 colours of a 32-bit depth do not fit an int, so the largest int stands for them.
    case PdmNumColors: return INT_MAX;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

} // namespace print
