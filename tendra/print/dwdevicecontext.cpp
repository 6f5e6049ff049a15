#include "dwdevicecontext.h"

#include "dwerrors.h"
#include <painterstateguard.h>

#include <vberror.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <cmath>

namespace print {

namespace {

const QString kSource = QStringLiteral("dwDeviceContext");

// The lines DrawText lays out: one line for DT_SINGLELINE (line breaks dropped), else the
// text's own lines, each broken to the box width with DT_WORDBREAK (at the last blank that
// fits, else between characters, as a Japanese text has no blanks to break at).
QStringList layoutLines(const QString &text, qint32 format, qreal width, const QFontMetricsF &metrics)
{
    if (format & DT_SINGLELINE) {
        QString line = text;
        line.remove(QLatin1Char('\r'));
        line.remove(QLatin1Char('\n'));
        return {line};
    }
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    if (!(format & DT_WORDBREAK))
        return paragraphs;
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        QString rest = paragraph;
        if (rest.isEmpty())
            lines.append(QString());
        while (!rest.isEmpty()) {
            qsizetype fit = rest.size();
            while (fit > 1 && metrics.horizontalAdvance(rest.left(fit)) > width)
                --fit;
            if (fit < rest.size()) {
                const qsizetype blank = rest.left(fit + 1).lastIndexOf(QLatin1Char(' '));
                if (blank > 0)
                    fit = blank + 1;
            }
            lines.append(rest.left(fit));
            rest = rest.mid(fit);
        }
    }
    return lines;
}

} // namespace

dwDeviceContext::~dwDeviceContext()
{
    Detach();
}

void dwDeviceContext::requireDc() const
{
    if (!m_hdc)
        RaiseDwError(DwUninitialized, kSource);
}

void dwDeviceContext::setHdc(QPainter *painter)
{
    // A painter that paints nothing is to us what a handle without a mapping mode is to
    // Windows: not a device context.
    if (!painter || !painter->isActive())
        throw vb::makeError(380, kSource);
    Detach();
    m_hdc = painter;
    m_source = 2;
    m_caps.InitDevCaps(painter->device());
    m_bkMode = painter->backgroundMode() == Qt::OpaqueMode ? 2 : 1;
}

void dwDeviceContext::Detach()
{
    if (!m_hdc)
        return;
    if (m_brushHeld && m_earlierBrush)
        m_hdc->setBrush(*m_earlierBrush);
    if (m_penHeld && m_earlierPen)
        m_hdc->setPen(*m_earlierPen);
    m_brushHeld = false;
    m_penHeld = false;
    m_hdc = nullptr;
    m_source = -1;
    m_caps.InitDevCaps(nullptr);
}

const dwDevCaps &dwDeviceContext::GetDeviceCaps() const
{
    requireDc();
    return m_caps;
}

void dwDeviceContext::SelectObjectBrush(const dwBrush *brush)
{
    requireDc();
    if (brush) {
        if (!m_earlierBrush)
            m_earlierBrush = m_hdc->brush();
        m_hdc->setBrush(brush->hBrush());
        m_brushHeld = true;
    } else if (m_brushHeld) {
        m_hdc->setBrush(*m_earlierBrush);
        m_brushHeld = false;
    }
}

void dwDeviceContext::SelectObjectPen(const dwPen *pen)
{
    requireDc();
    if (pen) {
        if (!m_earlierPen)
            m_earlierPen = m_hdc->pen();
        m_hdc->setPen(pen->hPen());
        m_penHeld = true;
    } else if (m_penHeld) {
        m_hdc->setPen(*m_earlierPen);
        m_penHeld = false;
    }
}

void dwDeviceContext::SelectBrush(const dwBrush *brush) noexcept
{
    try {
        SelectObjectBrush(brush);
    } catch (const vb::Error &) {
    }
}

void dwDeviceContext::SelectPen(const dwPen *pen) noexcept
{
    try {
        SelectObjectPen(pen);
    } catch (const vb::Error &) {
    }
}

qint32 dwDeviceContext::SetBkMode(qint32 mode)
{
    requireDc();
    if (mode != 1 && mode != 2)
        RaiseDwError(DwApiResult, kSource);
    const qint32 previous = m_bkMode;
    m_bkMode = mode;
    m_hdc->setBackgroundMode(mode == 2 ? Qt::OpaqueMode : Qt::TransparentMode);
    return previous;
}

qint32 dwDeviceContext::SetTextColor(qint32 colour)
{
    requireDc();
    const qint32 previous = m_textColor;
    m_textColor = colour;
    return previous;
}

qint32 dwDeviceContext::SetBkColor(qint32 colour)
{
    requireDc();
    const qint32 previous = m_bkColor;
    m_bkColor = colour;
    m_hdc->setBackground(QBrush(colorFromRgb(colour)));
    return previous;
}

void dwDeviceContext::Rectangle(const dwRECT &rect)
{
    requireDc();
    const QRect area(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
    if (area.width() <= 0 || area.height() <= 0)
        return;
    const bool outlined = m_hdc->pen().style() != Qt::NoPen;
    // The brush fills inside the pen only, so that a mask or XOR pen meets the canvas itself.
    const int inset = outlined ? (std::max(1, m_hdc->pen().width()) + 1) / 2 : 0;
    m_hdc->fillRect(area.adjusted(inset, inset, -inset, -inset), m_hdc->brush());
    if (outlined) {
        PainterStateGuard state(*m_hdc);
        m_hdc->setBrush(Qt::NoBrush);
        m_hdc->drawRect(QRect(area.left(), area.top(), area.width() - 1, area.height() - 1));
    }
}

void dwDeviceContext::DrawRectangle(const dwRECT &rect) noexcept
{
    try {
        Rectangle(rect);
    } catch (const vb::Error &) {
    }
}

void dwDeviceContext::Arc(const dwPoint &corner1, const dwPoint &corner2, const dwPoint &start, const dwPoint &end)
{
    requireDc();
    const QRectF box(QPointF(corner1.X, corner1.Y), QPointF(corner2.X, corner2.Y));
    const QPointF centre = box.center();
    auto angleOf = [&](const dwPoint &p) {
        return std::atan2(-(p.Y - centre.y()), p.X - centre.x()) * 180.0 / M_PI;
    };
    const double from = angleOf(start);
    double span = angleOf(end) - from;
    while (span <= 0)
        span += 360;
    PainterStateGuard state(*m_hdc);
    m_hdc->setBrush(Qt::NoBrush);
    m_hdc->drawArc(box.normalized(), int(std::lround(from * 16)), int(std::lround(span * 16)));
}

void dwDeviceContext::DrawArc(const dwRECT &rect, const dwPoint &start, const dwPoint &end) noexcept
{
    try {
        dwPoint corner1;
        dwPoint corner2;
        corner1.SetPoint(rect.Left, rect.Top);
        corner2.SetPoint(rect.Right, rect.Bottom);
        Arc(corner1, corner2, start, end);
    } catch (const vb::Error &) {
    }
}

void dwDeviceContext::MoveTo(const dwPoint &point)
{
    requireDc();
    m_position = point;
}

void dwDeviceContext::LineTo(const dwPoint &point)
{
    requireDc();
    m_hdc->drawLine(QPoint(m_position.X, m_position.Y), QPoint(point.X, point.Y));
    m_position = point;
}

void dwDeviceContext::DrawLine(const dwPoint &from, const dwPoint &to) noexcept
{
    try {
        MoveTo(from);
    } catch (const vb::Error &) {
    }
    try {
        LineTo(to);
    } catch (const vb::Error &) {
    }
}

qint32 dwDeviceContext::DrawText(const QString &text, qint32 count, const dwRECT &rect, qint32 format)
{
    if (text.isEmpty())
        return 0;
    requireDc();
    // Clipped to an empty rectangle nothing shows (a line below the box, a cell of no width).
    if (!(format & DT_NOCLIP) && (rect.Right <= rect.Left || rect.Bottom <= rect.Top))
        return 0;
    const QString shown = count < 0 ? text : text.left(count);
    const QFontMetricsF metrics(m_hdc->font(), m_hdc->device());
    const QRectF box(QPointF(rect.Left, rect.Top), QPointF(rect.Right, rect.Bottom));
    const QStringList lines = layoutLines(shown, format, box.width(), metrics);
    const qreal lineHeight = metrics.height();
    const qreal blockHeight = lineHeight * lines.size();

    qreal y = box.top();
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM)
            y = box.bottom() - lineHeight;
        else if (format & DT_VCENTER)
            y = box.top() + (box.height() - lineHeight) / 2;
    }

    PainterStateGuard state(*m_hdc);
    if (!(format & DT_NOCLIP))
        m_hdc->setClipRect(box, Qt::IntersectClip);
    m_hdc->setPen(colorFromRgb(m_textColor));
    for (const QString &line : lines) {
        const qreal width = metrics.horizontalAdvance(line);
        qreal x = box.left();
        if (format & DT_CENTER)
            x = box.left() + (box.width() - width) / 2;
        else if (format & DT_RIGHT)
            x = box.right() - width;
        if (m_bkMode == 2)
            m_hdc->fillRect(QRectF(x, y, width, lineHeight), colorFromRgb(m_bkColor));
        m_hdc->drawText(QPointF(x, y + metrics.ascent()), line);
        y += lineHeight;
    }
    return qint32(std::lround(blockHeight));
}

float dwDeviceContext::TextWidth(const QString &text) const
{
    requireDc();
    if (text.isEmpty())
        return 0;
    const qint32 dpi = m_caps.LOGPIXELSX();
    const QFontMetricsF metrics(m_hdc->font(), m_hdc->device());
    return dpi > 0 ? float(metrics.horizontalAdvance(text) * float(1440.0 / dpi)) : 0;
}

float dwDeviceContext::TextHeight(const QString &text) const
{
    requireDc();
    const qint32 dpi = m_caps.LOGPIXELSY();
    const QFontMetricsF metrics(m_hdc->font(), m_hdc->device());
    Q_UNUSED(text)
    return dpi > 0 ? float(metrics.height() * (1440.0 / dpi)) : 0;
}

} // namespace print
