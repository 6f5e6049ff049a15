#include "textmetrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>

#include <atomic>
#include <map>
#include <vector>

namespace print {

namespace {

// A device that is nothing but a resolution: Qt's metrics of a font on a device depend on the
// device's logical resolution alone.
class ResolutionDevice final : public QPaintDevice
{
public:
    explicit ResolutionDevice(int dotsPerInch)
        : m_dpi(dotsPerInch)
    {
    }
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return m_dpi;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    int m_dpi;
};

const QPaintDevice *resolutionDevice(int dotsPerInch)
{
    static std::map<int, ResolutionDevice> devices;
    return &devices.try_emplace(dotsPerInch, dotsPerInch).first->second;
}

// A kept font that has measured more texts than this starts its list anew: wrapping a long
// text measures many of its beginnings.
constexpr qsizetype kMostTexts = 20000;

} // namespace

struct TextMetrics::Measures final
{
    explicit Measures(const QFont &font, int dotsPerInch)
        : metrics(font, resolutionDevice(dotsPerInch))
        , height(metrics.height())
        , ascent(metrics.ascent())
    {
    }
    QFontMetricsF metrics;
    double height;
    double ascent;
    QHash<QString, double> advances;
    QHash<QString, QRectF> bounds;
};

struct TextMetrics::Store final
{
    // A font equals another of the same description: the same request, decorations, kerning
    // and spacing, which is all that Qt's metrics are made from besides the resolution.
    QHash<std::pair<QFont, int>, std::shared_ptr<Measures>> fonts;
    // The font asked for last: a box's text is measured in one font many times over, and
    // telling a font equal to the last one costs less than finding it by its hash.
    QFont lastFont;
    int lastDpi = 0;
    std::shared_ptr<Measures> last;
    // The callers' tables (keptForRun), by their number.
    std::vector<std::shared_ptr<void>> tables;
};

namespace {

TextMetrics::Store *g_store = nullptr;

// The measure of `text` kept in `kept`, measured by `measure` the first time.
template<typename Value, typename Measure>
Value remembered(QHash<QString, Value> &kept, const QString &text, Measure measure)
{
    if (const auto known = kept.constFind(text); known != kept.cend())
        return *known;
    if (kept.size() > kMostTexts)
        kept.clear();
    const Value value = measure();
    kept.insert(text, value);
    return value;
}

} // namespace

TextMetrics::TextMetrics(const QFont &font, const QPaintDevice *device)
    : TextMetrics(font, device ? device->logicalDpiY() : int(QFontMetricsF(font).fontDpi()))
{
}

TextMetrics::TextMetrics(const QFont &font, int dotsPerInch)
{
    if (!g_store) {
        m_measures = std::make_shared<Measures>(font, dotsPerInch);
        return;
    }
    if (g_store->last && g_store->lastDpi == dotsPerInch && g_store->lastFont == font) {
        m_measures = g_store->last;
        return;
    }
    std::shared_ptr<Measures> &kept = g_store->fonts[{font, dotsPerInch}];
    if (!kept)
        kept = std::make_shared<Measures>(font, dotsPerInch);
    m_measures = kept;
    g_store->lastFont = font;
    g_store->lastDpi = dotsPerInch;
    g_store->last = kept;
}

double TextMetrics::advance(const QString &text) const
{
    return remembered(m_measures->advances, text, [&] {
        // A tab is a half-width blank on a printed form (see dwDeviceContext::DrawText), not a
        // jump to the next tab stop as Qt measures it.
        if (text.contains(QLatin1Char('\t')))
            return m_measures->metrics.horizontalAdvance(QString(text).replace(QLatin1Char('\t'), QLatin1Char(' ')));
        return m_measures->metrics.horizontalAdvance(text);
    });
}

double TextMetrics::height() const
{
    return m_measures->height;
}

double TextMetrics::ascent() const
{
    return m_measures->ascent;
}

QRectF TextMetrics::bounds(const QString &character) const
{
    return remembered(m_measures->bounds, character, [&] {
        return character.size() == 1 ? m_measures->metrics.boundingRect(character.front())
                                     : m_measures->metrics.tightBoundingRect(character);
    });
}

int detail::newKeptTable()
{
    static std::atomic<int> tables = 0;
    return tables++;
}

std::shared_ptr<void> *detail::keptTable(int table)
{
    if (!g_store)
        return nullptr;
    if (std::size_t(table) >= g_store->tables.size())
        g_store->tables.resize(std::size_t(table) + 1);
    return &g_store->tables[std::size_t(table)];
}

TextMetricsScope::TextMetricsScope()
    : m_outermost(g_store == nullptr)
{
    if (m_outermost)
        g_store = new TextMetrics::Store;
}

TextMetricsScope::~TextMetricsScope()
{
    if (m_outermost) {
        delete g_store;
        g_store = nullptr;
    }
}

} // namespace print
