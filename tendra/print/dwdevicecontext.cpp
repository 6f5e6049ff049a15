/*
 * Makes a QPainter behave like a Windows device context, with its current position, mapping modes,
 * paths, clipping regions, raster operations and error rules. A context comes from a caller's
 * painter, a memory image or a picture recording, and the drawing methods refuse to work until
 * there is one. Figures go either to the painter or, between BeginPath and EndPath, into a stored
 * path that a later call strokes, fills or turns into a clip. Settings are kept in members beside
 * the painter, because QPainter has no equal for some and loses the rest when its surface changes.
 * Most operations raise an error on failure, and a second set of noexcept methods wraps many of
 * them and swallows that error.
 */
#include "dwdevicecontext.h"

#include "measuringdevice.h"
#include "textmetrics.h"
#include "texttrace.h"

#include "dwerrors.h"
#include <painterstateguard.h>

#include <vberror.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPicture>
#include <QPolygon>
#include <QStringList>

#include <cmath>
#include <optional>

namespace print {

namespace {

// Passed as the source with the errors raised here.
const QString kSource = QStringLiteral("dwDeviceContext");

// The lines DrawText lays out: one line for DT_SINGLELINE (line breaks dropped), else the
// text's own lines, each broken to the box width with DT_WORDBREAK (at the last blank that
// fits, else between characters, as a Japanese text has no blanks to break at).
QStringList layoutLines(const QString &text, qint32 format, qreal width, const TextMetrics &metrics)
{
    if (format & DT_SINGLELINE) {
        QString line = text;
        line.remove(QLatin1Char('\r'));
        line.remove(QLatin1Char('\n'));
        return {line};
    }
    QString normalised = text;
    // The pair must be replaced before the lone carriage return. In the other order "a\r\nb" would
    // become three lines with an empty one in the middle.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    if (!(format & DT_WORDBREAK))
        return paragraphs;
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        QString rest = paragraph;
        // An empty paragraph still yields a line, so blank lines in the text keep their height.
        if (rest.isEmpty())
            lines.append(QString());
        while (!rest.isEmpty()) {
            // Starts with the whole remainder and drops one character at a time until it fits. The
            // floor of 1 makes each round consume something, so the loop ends even in a box
            // narrower than a character.
            qsizetype fit = rest.size();
            while (fit > 1 && metrics.advance(rest.left(fit)) > width)
                --fit;
            if (fit < rest.size()) {
                // One character beyond the fit is searched too, so a blank right after the fitting
                // text counts as a break. For "ab cd" with a fit of 2 the blank is found at 2 and
                // fit becomes 3, giving "ab " and then "cd". A blank at position 0 is not used as
                // a break.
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

dwDeviceContext::dwDeviceContext() = default;

dwDeviceContext::~dwDeviceContext()
{
    // A borrowed painter gets its brush and pen back, and a recording is finished and saved, while
    // the members they need still exist.
    Detach();
}

// Called first by the methods that need a context, so that none of them touches a null painter.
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
    // Runs after the check above, so a refused painter leaves the present context attached.
    Detach();
    m_hdc = painter;
    // Tells where the context came from: 2 for an attached painter, 4 for a recording, -1 for
    // none. metafile() decides by it.
    m_source = 2;
    m_caps.InitDevCaps(painter->device());
    m_bkMode = painter->backgroundMode() == Qt::OpaqueMode ? 2 : 1;
    // The transform the painter arrives with stays the outermost one. applyMapping multiplies the
    // mapping with it, so an offset or scale set by the caller remains in force.
    m_baseTransform = painter->worldTransform();
}

// Can be called repeatedly, as it does nothing without a context. The recorded picture is kept
// afterwards, which lets metafile() and CopyEnhMetaFile still reach it.
void dwDeviceContext::Detach()
{
    if (!m_hdc)
        return;
    // Only a brush or pen that is still selected is put back. One already released through a null
    // selection has been restored before.
    if (m_brushHeld && m_earlierBrush)
        m_hdc->setBrush(*m_earlierBrush);
    if (m_penHeld && m_earlierPen)
        m_hdc->setPen(*m_earlierPen);
    m_brushHeld = false;
    m_penHeld = false;
    // The memory painter goes back to its own image, so it no longer paints on a bitmap that
    // belongs to the caller.
    if (m_selectedBitmap && m_ownImage) {
        m_ownPainter->end();
        m_ownPainter->begin(m_ownImage.get());
        m_selectedBitmap = nullptr;
    }
    // A context made here ends with its wrapper; a recorded picture goes to its file.
    if (m_ownPainter && m_hdc == m_ownPainter.get()) {
        // The recording has to end before the save, as a QPicture is complete only once its
        // painter has finished.
        m_ownPainter->end();
        if (m_ownPicture && !m_metafileName.isEmpty())
            m_ownPicture->save(m_metafileName);
    }
    m_hdc = nullptr;
    m_source = -1;
    m_caps.InitDevCaps(nullptr);
}

// The reference is to the wrapper's own member, so it follows later changes of device and answers
// 0 after Detach.
const dwDevCaps &dwDeviceContext::GetDeviceCaps() const
{
    requireDc();
    return m_caps;
}

// A null brush means "put the earlier one back". Only the first selection stores the painter's
// brush, so after A, then B, then null the brush from before A returns.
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

// Works as for brushes but with its own flag, so a pen can be released while a brush stays
// selected.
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

// Swallows vb::Error only. As the method is noexcept, an exception of another type would end the
// program.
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

// Mode 1 is transparent and 2 opaque. Any other value raises before anything changes.
qint32 dwDeviceContext::SetBkMode(qint32 mode)
{
    requireDc();
    if (mode != 1 && mode != 2)
        RaiseDwError(DwApiResult, kSource);
    const qint32 previous = m_bkMode;
    m_bkMode = mode;
    // The painter needs the mode for patterned brushes and dashed pens, while DrawText reads the
    // stored copy to decide whether to fill behind its lines.
    m_hdc->setBackgroundMode(mode == 2 ? Qt::OpaqueMode : Qt::TransparentMode);
    return previous;
}

// Only stored here. DrawText makes its pen from it, so the pen selected for figures is left as it
// was.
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
    // The painter uses this colour for the gaps of patterns in opaque mode. DrawText uses the
    // stored number instead.
    m_hdc->setBackground(QBrush(colorFromRgb(colour)));
    return previous;
}

void dwDeviceContext::Rectangle(const dwRECT &rect)
{
    requireDc();
    // Right and Bottom lie just outside the area: 0 to 10 is 10 pixels wide, covering 0 to 9.
    const QRect area(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
    // With a path open the rectangle is only collected. Nothing is painted and neither pen nor
    // brush is used.
    if (m_pathOpen) {
        QPainterPath path;
        path.addRect(QRectF(area));
        addToPath(path);
        return;
    }
    if (area.width() <= 0 || area.height() <= 0)
        return;
    const bool outlined = m_hdc->pen().style() != Qt::NoPen;
    // The brush fills inside the pen only, so that a mask or XOR pen meets the canvas itself.
    const int inset = outlined ? (std::max(1, m_hdc->pen().width()) + 1) / 2 : 0;
    // A pen 1 wide gives an inset of (1 + 1) / 2 = 1, one 3 wide gives (3 + 1) / 2 = 2, and a pen
    // of width 0 counts as 1. Without a pen the inset is 0 and the brush covers the whole area.
    m_hdc->fillRect(area.adjusted(inset, inset, -inset, -inset), m_hdc->brush());
    if (outlined) {
        PainterStateGuard state(*m_hdc);
        m_hdc->setBrush(Qt::NoBrush);
        // drawRect reaches one pixel past the width and height it is given, so both are reduced by
        // 1: an area 10 wide is outlined from 0 to 9.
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
    // The y difference is negated because y grows downwards while Qt counts angles
    // counter-clockwise. A point to the right of the centre gives 0 degrees and one straight above
    // it 90.
    auto angleOf = [&](const dwPoint &p) {
        return std::atan2(-(p.Y - centre.y()), p.X - centre.x()) * 180.0 / M_PI;
    };
    const double from = angleOf(start);
    double span = angleOf(end) - from;
    // Brings the span above 0 and up to 360. From 90 to 0 the difference of -90 becomes 270, and
    // equal start and end points give the full turn.
    while (span <= 0)
        span += 360;
    if (m_pathOpen) {
        QPainterPath path;
        path.arcMoveTo(box.normalized(), from);
        path.arcTo(box.normalized(), from, span);
        addToPath(path);
        return;
    }
    PainterStateGuard state(*m_hdc);
    m_hdc->setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, so 90 degrees are passed as 1440.
    m_hdc->drawArc(box.normalized(), int(std::lround(from * 16)), int(std::lround(span * 16)));
}

// Takes the box as a rectangle, hands its two opposite corners to Arc and drops the error if there
// is no context.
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

// The position is kept here because QPainter has none. In an open path the move also starts a new
// subpath.
void dwDeviceContext::MoveTo(const dwPoint &point)
{
    requireDc();
    m_position = point;
    if (m_pathOpen)
        m_path->moveTo(point.X, point.Y);
}

void dwDeviceContext::LineTo(const dwPoint &point)
{
    requireDc();
    if (m_pathOpen)
        m_path->lineTo(point.X, point.Y);
    else
        m_hdc->drawLine(QPoint(m_position.X, m_position.Y), QPoint(point.X, point.Y));
    // Updated after the line is drawn from the old position, so that successive calls join up.
    m_position = point;
}

// Leaves the current position at the end point, so a following LineTo continues from there.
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

// A negative count takes the whole text, otherwise only the first count characters are used.
// Returns the height of the laid-out lines, or 0 when nothing is laid out.
qint32 dwDeviceContext::DrawText(const QString &text, qint32 count, const dwRECT &rect, qint32 format)
{
    // Tested before the context is, so an empty text gives 0 and no error even without one.
    if (text.isEmpty())
        return 0;
    requireDc();
    // Clipped to an empty rectangle nothing shows (a line below the box, a cell of no width).
    if (!(format & DT_NOCLIP) && (rect.Right <= rect.Left || rect.Bottom <= rect.Top))
        return 0;
    // Tabs are set to tab stops only when asked (DT_EXPANDTABS, which no caller asks): a tab
    // read with a value from a data file shows as a half-width blank, not as a gap of several
    // characters, and a line may break there as at a blank.
    QString shown = count < 0 ? text : text.left(count);
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const TextMetrics metrics(m_hdc->font(), m_hdc->device());
    const QRectF box(QPointF(rect.Left, rect.Top), QPointF(rect.Right, rect.Bottom));
    const QStringList lines = layoutLines(shown, format, box.width(), metrics);
    const qreal lineHeight = metrics.height();
    const qreal blockHeight = lineHeight * lines.size();

    // Vertical alignment counts for DT_SINGLELINE only, and several lines start at the top. With a
    // box from 100 to 140 and a line height of 16, centring gives 100 + (40 - 16) / 2 = 112.
    qreal y = box.top();
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM)
            y = box.bottom() - lineHeight;
        else if (format & DT_VCENTER)
            y = box.top() + (box.height() - lineHeight) / 2;
    }

    // A page that is only measured takes neither pen nor clip: its painter is left alone.
    const bool paint = !paintsNothing(*m_hdc);
    std::optional<PainterStateGuard> state;
    if (paint) {
        // Saved before the clip and pen are changed, so that both are undone when the function
        // returns. The box is intersected with a clip already set and can only narrow it.
        state.emplace(*m_hdc);
        if (!(format & DT_NOCLIP))
            m_hdc->setClipRect(box, Qt::IntersectClip);
        m_hdc->setPen(colorFromRgb(m_textColor));
    }
    for (const QString &line : lines) {
        const qreal width = metrics.advance(line);
        qreal x = box.left();
        if (format & DT_CENTER)
            x = box.left() + (box.width() - width) / 2;
        else if (format & DT_RIGHT)
            x = box.right() - width;
        // In opaque mode the background is filled behind the width of the text only, not across
        // the box, and before the text so as not to cover it.
        if (m_bkMode == 2 && paint)
            m_hdc->fillRect(QRectF(x, y, width, lineHeight), colorFromRgb(m_bkColor));
        // drawText expects the baseline, while y is the top of the line, so the ascent is added.
        if (paint)
            m_hdc->drawText(QPointF(x, y + metrics.ascent()), line);
        // The trace receives lines whether or not they are painted, so a measured page is traced
        // like a printed one. An empty clip rectangle there means that DT_NOCLIP was given.
        if (TextTrace *trace = textTrace())
            trace->text({line, QRectF(x, y, width, lineHeight), (format & DT_NOCLIP) ? QRectF() : box, m_hdc->font(),
                         QPointF(x, y + metrics.ascent())});
        y += lineHeight;
    }
    // Counts every line, including those that fall outside the box: three lines of 12.4 make 37.2
    // and return 37.
    return qint32(std::lround(blockHeight));
}

float dwDeviceContext::TextWidth(const QString &text) const
{
    requireDc();
    if (text.isEmpty())
        return 0;
    const qint32 dpi = m_caps.LOGPIXELSX();
    const QFontMetricsF metrics(m_hdc->font(), m_hdc->device());
    // Converts pixels to twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so 20 pixels give
    // 300. A resolution of 0 gives 0 instead of a division by zero.
    return dpi > 0 ? float(metrics.horizontalAdvance(text) * float(1440.0 / dpi)) : 0;
}

// The result is the height of one line in the current font in twips, the same for any text,
// including an empty one or one with line breaks.
float dwDeviceContext::TextHeight(const QString &text) const
{
    requireDc();
    const qint32 dpi = m_caps.LOGPIXELSY();
    const QFontMetricsF metrics(m_hdc->font(), m_hdc->device());
    Q_UNUSED(text)
    return dpi > 0 ? float(metrics.height() * (1440.0 / dpi)) : 0;
}


namespace {

// Shared body of the noexcept methods below. It drops vb::Error, while an exception of another
// type ends the program.
template<typename F>
void forgiving(F &&f) noexcept
{
    try {
        f();
    } catch (const vb::Error &) {
    }
}

// Logical units per inch of the fixed mapping modes (0: the mode has none).
double unitsPerInch(qint32 mode)
{
    // An inch is 25.4 mm, so tenths of a millimetre make 254 units and hundredths 2540. MM_TEXT
    // and the two scalable modes fall to 0, which mapping() reads as "no fixed scale".
    switch (mode) {
    case dwDeviceContext::MM_LOMETRIC: return 254;
    case dwDeviceContext::MM_HIMETRIC: return 2540;
    case dwDeviceContext::MM_LOENGLISH: return 100;
    case dwDeviceContext::MM_HIENGLISH: return 1000;
    case dwDeviceContext::MM_TWIPS: return 1440;
    default: return 0;
    }
}

QRect rectOf(const dwRECT &rect)
{
    // A QRect built from corners includes its last pixel, so Right and Bottom are lowered by 1: 0
    // to 10 becomes 0 to 9, with a width of 10.
    return QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1));
}

dwPoint pointOf(const QPoint &p)
{
    dwPoint point;
    point.SetPoint(p.x(), p.y());
    return point;
}

} // namespace

// The new context owns its image and painter and does not depend on this one, which only has to
// have a context itself.
std::unique_ptr<dwDeviceContext> dwDeviceContext::CreateCompatibleDC() const
{
    if (!m_hdc)
        RaiseDwError(DwApiResult, kSource);
    auto context = std::make_unique<dwDeviceContext>();
    // A single monochrome pixel is the first surface, as for a new memory context in Windows.
    // SelectObjectBitmap exchanges it for a bitmap of useful size.
    context->m_ownImage = std::make_unique<QImage>(1, 1, QImage::Format_Mono);
    context->m_ownImage->setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // 1 is an index into the colour table set just before, here white.
    context->m_ownImage->fill(1);
    context->m_ownPainter = std::make_unique<QPainter>(context->m_ownImage.get());
    context->setHdc(context->m_ownPainter.get());
    return context;
}

// Gives nullptr where CreateCompatibleDC raises, so the result has to be tested before use.
std::unique_ptr<dwDeviceContext> dwDeviceContext::CreateCompatible() const noexcept
{
    try {
        return CreateCompatibleDC();
    } catch (const vb::Error &) {
        return nullptr;
    }
}

// Starts recording into a picture owned here. A context must already be attached. The file is
// written only when Detach closes the recording, and with an empty name the picture stays in
// memory.
void dwDeviceContext::CreateEnhMetaFile(const QString &fileName, const dwRECT &bounds)
{
    requireDc();
    auto picture = std::make_unique<QPicture>();
    // With an empty rectangle no bounds are set and the picture works out its own from what is
    // drawn.
    if (!bounds.IsRectEmpty())
        picture->setBoundingRect(rectOf(bounds));
    // The new painter is started in a local, so if that fails the old context is still in place.
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(picture.get()))
        RaiseDwError(DwApiResult, kSource);
    // The held context is replaced without being let go, as Windows does.
    m_ownPainter = std::move(painter);
    // The painter was replaced first on purpose: an earlier recording's painter has to go while
    // the picture it paints on still exists.
    m_ownPicture = std::move(picture);
    m_metafileName = fileName;
    m_hdc = m_ownPainter.get();
    m_source = 4;
    m_caps.InitDevCaps(m_ownPicture.get());
    m_baseTransform = m_hdc->worldTransform();
}

// Gives the picture while it is being recorded and after it was let go, but nullptr while another
// painter is attached. The wrapper keeps ownership.
const QPicture *dwDeviceContext::metafile() const
{
    return m_source == 4 || (m_source == -1 && m_ownPicture) ? m_ownPicture.get() : nullptr;
}

void dwDeviceContext::CopyEnhMetaFile(const QString &fileName) const
{
    // Only a closed recording is a whole picture: the one this wrapper made and let go.
    if (!m_ownPicture || (m_ownPainter && m_ownPainter->isActive() && m_hdc == m_ownPainter.get()))
        RaiseDwError(DwApiResult, kSource);
    QPicture copy = *m_ownPicture;
    if (!copy.save(fileName))
        RaiseDwError(DwApiResult, kSource);
}

// The bitmap is borrowed: it must live until another one or null is selected, or the context is
// detached. Null selects the context's own image again.
void dwDeviceContext::SelectObjectBitmap(dwBitmap *bitmap)
{
    requireDc();
    // Only a memory context has a bitmap for a drawing surface.
    if (!m_ownImage)
        RaiseDwError(DwApiResult, kSource);
    QImage *surface = bitmap ? &bitmap->image() : m_ownImage.get();
    if (surface->isNull())
        RaiseDwError(DwApiResult, kSource);
    // QPainter::begin resets the painter's settings, so colours, modes and mapping are taken
    // before the change of surface and applied again after it.
    const State kept = state();
    m_ownPainter->end();
    m_ownPainter->begin(surface);
    // Has to come before setState, as the mapping is calculated from the resolution found in the
    // capabilities.
    m_caps.InitDevCaps(surface);
    setState(kept);
    m_selectedBitmap = bitmap;
}

void dwDeviceContext::SelectBitmap(dwBitmap *bitmap) noexcept
{
    forgiving([&] { SelectObjectBitmap(bitmap); });
}

dwDeviceContext::State dwDeviceContext::state() const
{
    // The values are matched by position, so their order has to be that of the fields of State.
    // The current position, brush origin and miter limit are not part of it.
    return {m_textColor, m_bkColor, m_bkMode, m_mapMode, m_rop2, m_fillMode, m_arcDirection,
            m_windowOrg, m_windowExt, m_viewportOrg, m_viewportExt};
}

void dwDeviceContext::setState(const State &s)
{
    m_textColor = s.textColor;
    m_bkColor = s.bkColor;
    m_bkMode = s.bkMode;
    m_mapMode = s.mapMode;
    m_fillMode = s.fillMode;
    m_arcDirection = s.arcDirection;
    m_windowOrg = s.windowOrg;
    m_windowExt = s.windowExt;
    m_viewportOrg = s.viewportOrg;
    m_viewportExt = s.viewportExt;
    // The rest has to reach the painter as well. The raster operation goes through SetROP2, which
    // sets both the member and the composition mode, and the mapping is rebuilt from the origins
    // and extents copied above.
    if (m_hdc) {
        m_hdc->setBackgroundMode(m_bkMode == 2 ? Qt::OpaqueMode : Qt::TransparentMode);
        SetROP2(s.rop2);
        applyMapping();
    }
}

// The painter's own stack and m_saved grow together, one entry each. The result is the new depth,
// so the first save gives 1, and RestoreDC accepts it as an id.
qint32 dwDeviceContext::SaveDC()
{
    requireDc();
    m_hdc->save();
    m_saved.append(state());
    return qint32(m_saved.size());
}

void dwDeviceContext::RestoreDC(qint32 id)
{
    requireDc();
    // A negative id counts back from the latest save and a positive one from the first. With three
    // saved states -1 gives index 2 and 1 gives index 0. An id of 0 or one beyond the stack
    // raises.
    const qsizetype target = id < 0 ? m_saved.size() + id : qsizetype(id) - 1;
    if (id == 0 || target < 0 || target >= m_saved.size())
        RaiseDwError(DwApiResult, kSource);
    // Copied out because the loop below removes this entry together with all later ones.
    State restored = m_saved[target];
    while (m_saved.size() > target) {
        m_saved.removeLast();
        // One painter restore for each removed entry keeps the two stacks at the same depth.
        m_hdc->restore();
    }
    setState(restored);
}

// Returns -1 in every case, which Restore takes as "the latest save", so the pair nests without
// the caller tracking depths.
qint32 dwDeviceContext::Save() noexcept
{
    forgiving([&] { SaveDC(); });
    return -1;
}

void dwDeviceContext::Restore(qint32 id) noexcept
{
    forgiving([&] { RestoreDC(id); });
}

QTransform dwDeviceContext::mapping() const
{
    double sx = 1, sy = 1;
    const double perInch = unitsPerInch(m_mapMode);
    if (perInch > 0) {
        // The fixed modes measure y upwards.
        sx = m_caps.LOGPIXELSX() / perInch;
        // The minus sign turns the axis. In MM_LOMETRIC at 96 dpi a unit is 96 / 254, about 0.378
        // pixels, so y = -100 lies some 38 pixels below the origin.
        sy = -m_caps.LOGPIXELSY() / perInch;
    } else if (m_mapMode == MM_ISOTROPIC || m_mapMode == MM_ANISOTROPIC) {
        // The scale is viewport extent over window extent: 500 over 1000 gives 0.5. A window
        // extent of 0 gives 1 instead of a division by zero.
        sx = m_windowExt.x() ? double(m_viewportExt.x()) / m_windowExt.x() : 1;
        sy = m_windowExt.y() ? double(m_viewportExt.y()) / m_windowExt.y() : 1;
        if (m_mapMode == MM_ISOTROPIC) {
            // Both axes take the smaller of the two scales, each with its own sign, so shapes keep
            // their proportions: 2 and -0.5 become 0.5 and -0.5.
            const double s = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
    }
    // device = (logical - window origin) x scale + viewport origin
    return QTransform::fromTranslate(-m_windowOrg.x(), -m_windowOrg.y())
           * QTransform::fromScale(sx, sy)
           * QTransform::fromTranslate(m_viewportOrg.x(), m_viewportOrg.y());
}

// Must follow each change of mode, origin or extent, as the painter does not see the members. A
// point passes through the mapping first and then through the painter's original transform.
void dwDeviceContext::applyMapping()
{
    m_hdc->setWorldTransform(mapping() * m_baseTransform);
}

// Returns the mode before the call. The extents are not reset, so values set earlier apply again
// on return to a scalable mode.
qint32 dwDeviceContext::SetMapMode(qint32 mode)
{
    requireDc();
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        RaiseDwError(DwApiResult, kSource);
    const qint32 previous = m_mapMode;
    m_mapMode = mode;
    applyMapping();
    return previous;
}

qint32 dwDeviceContext::GetMapMode() const
{
    requireDc();
    return m_mapMode;
}

dwPoint dwDeviceContext::GetWindowOrgEx() const { requireDc(); return pointOf(m_windowOrg); }
dwPoint dwDeviceContext::GetWindowExtEx() const { requireDc(); return pointOf(m_windowExt); }
dwPoint dwDeviceContext::GetViewportOrgEx() const { requireDc(); return pointOf(m_viewportOrg); }
dwPoint dwDeviceContext::GetViewportExtEx() const { requireDc(); return pointOf(m_viewportExt); }

// Sets the logical point that falls on the viewport origin and returns the one before. Raising x
// by 10 shifts later drawing to the left at a positive scale.
dwPoint dwDeviceContext::SetWindowOrgEx(qint32 x, qint32 y)
{
    requireDc();
    const dwPoint previous = pointOf(m_windowOrg);
    m_windowOrg = QPoint(x, y);
    applyMapping();
    return previous;
}

// The viewport origin is in device units and is added after scaling, so it moves the drawing by
// the same distance in each mapping mode.
dwPoint dwDeviceContext::SetViewportOrgEx(qint32 x, qint32 y)
{
    requireDc();
    const dwPoint previous = pointOf(m_viewportOrg);
    m_viewportOrg = QPoint(x, y);
    applyMapping();
    return previous;
}

// Relies on SetViewportOrgEx for the context check and for the previous origin it returns.
dwPoint dwDeviceContext::OffsetViewportOrgEx(qint32 dx, qint32 dy)
{
    return SetViewportOrgEx(m_viewportOrg.x() + dx, m_viewportOrg.y() + dy);
}

// Extents count only in the two scalable modes, as in Windows; a zero extent fails.
dwPoint dwDeviceContext::SetWindowExtEx(qint32 x, qint32 y)
{
    requireDc();
    if (x == 0 || y == 0)
        RaiseDwError(DwApiResult, kSource);
    const dwPoint previous = pointOf(m_windowExt);
    if (m_mapMode == MM_ISOTROPIC || m_mapMode == MM_ANISOTROPIC)
        m_windowExt = QPoint(x, y);
    applyMapping();
    return previous;
}

dwPoint dwDeviceContext::SetViewportExtEx(qint32 x, qint32 y)
{
    requireDc();
    if (x == 0 || y == 0)
        RaiseDwError(DwApiResult, kSource);
    const dwPoint previous = pointOf(m_viewportExt);
    if (m_mapMode == MM_ISOTROPIC || m_mapMode == MM_ANISOTROPIC)
        m_viewportExt = QPoint(x, y);
    applyMapping();
    return previous;
}

dwPoint dwDeviceContext::ScaleViewportExtEx(qint32 xNumerator, qint32 xDenominator, qint32 yNumerator,
                                             qint32 yDenominator)
{
    requireDc();
    if (xDenominator == 0 || yDenominator == 0)
        RaiseDwError(DwApiResult, kSource);
    // Whole-number arithmetic, multiplied before dividing: 5 x 3 / 2 gives 7. A result that drops
    // to 0, such as 1 x 1 / 2, is refused by SetViewportExtEx. The product has to fit in 32 bits.
    return SetViewportExtEx(m_viewportExt.x() * xNumerator / xDenominator, m_viewportExt.y() * yNumerator / yDenominator);
}

dwPoint dwDeviceContext::ScaleWindowExtEx(qint32 xNumerator, qint32 xDenominator, qint32 yNumerator,
                                           qint32 yDenominator)
{
    requireDc();
    if (xDenominator == 0 || yDenominator == 0)
        RaiseDwError(DwApiResult, kSource);
    // Calculated like the viewport extent, so a result of 0 raises in SetWindowExtEx and the old
    // extent stays.
    return SetWindowExtEx(m_windowExt.x() * xNumerator / xDenominator, m_windowExt.y() * yNumerator / yDenominator);
}

void dwDeviceContext::LPtoDP(QList<dwPoint> &points) const
{
    requireDc();
    // Only the mapping counts here, without the transform the painter arrived with, so results are
    // relative to that transform.
    const QTransform t = mapping();
    for (dwPoint &p : points) {
        const QPointF d = t.map(QPointF(p.X, p.Y));
        p.SetPoint(qint32(std::lround(d.x())), qint32(std::lround(d.y())));
    }
}

void dwDeviceContext::DPtoLP(QList<dwPoint> &points) const
{
    requireDc();
    bool invertible = false;
    const QTransform t = mapping().inverted(&invertible);
    // Tested before the loop, so that on an error the caller's points are unchanged.
    if (!invertible)
        RaiseDwError(DwApiResult, kSource);
    for (dwPoint &p : points) {
        const QPointF l = t.map(QPointF(p.X, p.Y));
        p.SetPoint(qint32(std::lround(l.x())), qint32(std::lround(l.y())));
    }
}

namespace {

// A clipping region is given in device pixels: it is set with the mapping taken away.
void setDeviceClip(QPainter &painter, const QTransform &base, const QRegion &region, Qt::ClipOperation operation)
{
    const QTransform kept = painter.worldTransform();
    // QPainter reads a clip under the transform in force when it is set. Putting the mapping back
    // afterwards does not move the clip.
    painter.setWorldTransform(base);
    painter.setClipRegion(region, operation);
    painter.setWorldTransform(kept);
}

} // namespace

// A null region removes the clip altogether, so the whole surface can be drawn on again.
qint32 dwDeviceContext::SelectClipRgn(const dwRegion *region)
{
    requireDc();
    if (!region) {
        m_hdc->setClipping(false);
        return 2;
    }
    setDeviceClip(*m_hdc, m_baseTransform, region->hRegion(), Qt::ReplaceClip);
    return dwRegion::regionKind(region->hRegion());
}

qint32 dwDeviceContext::ExtSelectClipRgn(const dwRegion *region, qint32 mode)
{
    requireDc();
    // Without a region there is nothing to combine, so null removes the clip whatever the mode.
    if (mode == dwRegion::RGN_COPY || !region)
        return SelectClipRgn(region);
    // Without a clip the painter's whole viewport stands for the current region, so that RGN_DIFF
    // has something to cut from.
    QRegion current = m_hdc->hasClipping() ? m_hdc->clipRegion() : QRegion(m_hdc->viewport());
    QRegion result;
    switch (mode) {
    case dwRegion::RGN_AND: result = current.intersected(region->hRegion()); break;
    case dwRegion::RGN_OR: result = current.united(region->hRegion()); break;
    case dwRegion::RGN_XOR: result = current.xored(region->hRegion()); break;
    case dwRegion::RGN_DIFF: result = current.subtracted(region->hRegion()); break;
    default: RaiseDwError(DwApiResult, kSource);
    }
    setDeviceClip(*m_hdc, m_baseTransform, result, Qt::ReplaceClip);
    return dwRegion::regionKind(result);
}

// The rectangle is in logical units, unlike the regions above, and goes through the current
// mapping. Without a clip it becomes the clip.
qint32 dwDeviceContext::IntersectClipRect(const dwRECT &rect)
{
    requireDc();
    m_hdc->setClipRect(rectOf(rect), m_hdc->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    return dwRegion::regionKind(m_hdc->clipRegion());
}

qint32 dwDeviceContext::ExcludeClipRect(const dwRECT &rect)
{
    requireDc();
    // The exclusion is worked out in logical units. Without a clip the viewport is mapped back to
    // them, giving a full area to subtract from.
    const QRegion current = m_hdc->hasClipping() ? m_hdc->clipRegion()
                                                 : QRegion(mapping().inverted().mapRect(m_hdc->viewport()));
    m_hdc->setClipRegion(current.subtracted(QRegion(rectOf(rect))));
    return dwRegion::regionKind(m_hdc->clipRegion());
}

qint32 dwDeviceContext::OffsetClipRgn(qint32 dx, qint32 dy)
{
    requireDc();
    if (!m_hdc->hasClipping())
        return 1;
    const QRegion moved = m_hdc->clipRegion().translated(dx, dy);
    m_hdc->setClipRegion(moved);
    return dwRegion::regionKind(moved);
}

dwRECT dwDeviceContext::GetClipBox() const
{
    requireDc();
    // The clip bounds are rounded outwards to whole units, so the box never cuts off part of the
    // clip.
    const QRect box = m_hdc->hasClipping() ? m_hdc->clipBoundingRect().toAlignedRect()
                                           : mapping().inverted().mapRect(m_hdc->viewport());
    dwRECT rect;
    // QRect's right and bottom are the last pixels inside while dwRECT's lie just outside, so 1 is
    // added: 0 to 99 gives Right = 100.
    rect.SetRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    return rect;
}

bool dwDeviceContext::GetClipRgn(dwRegion &region) const
{
    requireDc();
    if (!m_hdc->hasClipping())
        return false;
    // The painter reports its clip in logical units. The world transform takes it to the painter's
    // device, and the inverse of the original transform brings it back to the units SelectClipRgn
    // takes.
    region.setHRegion(m_baseTransform.inverted().map(m_hdc->worldTransform().map(m_hdc->clipRegion())));
    return true;
}

bool dwDeviceContext::PtVisible(const dwPoint &point) const
{
    // Also serves as the context check, since GetClipBox raises without one before the painter is
    // used below.
    const dwRECT box = GetClipBox();
    return (!m_hdc->hasClipping() || m_hdc->clipRegion().contains(QPoint(point.X, point.Y))) && box.PtInRect(point);
}

bool dwDeviceContext::RectVisible(const dwRECT &rect) const
{
    const dwRECT box = GetClipBox();
    dwRECT common;
    return common.IntersectRect(box, rect)
           && (!m_hdc->hasClipping() || m_hdc->clipRegion().intersects(rectOf(rect)));
}

void dwDeviceContext::FillRegion(const dwRegion &region, const dwBrush &brush)
{
    requireDc();
    PainterStateGuard guard(*m_hdc);
    // Regions are in device pixels, so the mapping is taken off while they are filled. The guard
    // brings it back.
    m_hdc->setWorldTransform(m_baseTransform);
    for (const QRect &r : region.hRegion())
        m_hdc->fillRect(r, brush.hBrush());
}

void dwDeviceContext::FrameRgn(const dwRegion &region, const dwBrush &brush, qint32 width, qint32 height)
{
    requireDc();
    if (width <= 0 || height <= 0)
        RaiseDwError(DwApiResult, kSource);
    // The frame is the region less the region shrunk by the frame's width and height.
    QRegion inner = region.hRegion();
    // Keeps only pixels whose neighbours at the frame's distance on all four sides are in the
    // region too. Columns 0 to 9 with a width of 2 shrink to 2 to 7, leaving a frame of two
    // columns on each side.
    QRegion shrunk = inner;
    for (const QPoint shift : {QPoint(width, 0), QPoint(-width, 0), QPoint(0, height), QPoint(0, -height)})
        shrunk = shrunk.intersected(inner.translated(shift));
    dwRegion frame;
    frame.setHRegion(inner.subtracted(shrunk));
    FillRegion(frame, brush);
}

void dwDeviceContext::PaintRgn(const dwRegion &region)
{
    requireDc();
    // Wraps the painter's current brush so that FillRegion can do the work.
    dwBrush current;
    current.setHBrush(m_hdc->brush());
    FillRegion(region, current);
}

void dwDeviceContext::InvertRgn(const dwRegion &region)
{
    requireDc();
    PainterStateGuard guard(*m_hdc);
    m_hdc->setWorldTransform(m_baseTransform);
    // The operation inverts what is already there and ignores the source, so the black in the fill
    // has no effect on the result.
    m_hdc->setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const QRect &r : region.hRegion())
        m_hdc->fillRect(r, Qt::black);
}

// Decides where a figure goes. On true it has been added to the open path and must not be drawn.
// On false the caller draws it itself.
bool dwDeviceContext::addToPath(const QPainterPath &piece)
{
    if (!m_pathOpen)
        return false;
    m_path->addPath(piece);
    return true;
}

// Discards any earlier path. The new one starts at the current position, so that a LineTo without
// a MoveTo begins in the right place.
void dwDeviceContext::BeginPath()
{
    requireDc();
    m_path = QPainterPath();
    m_path->moveTo(m_position.X, m_position.Y);
    m_pathOpen = true;
}

// Closes the path to new figures but keeps it for the calls that use it up, such as StrokePath or
// SelectClipPath.
void dwDeviceContext::EndPath()
{
    requireDc();
    if (!m_pathOpen)
        RaiseDwError(DwApiResult, kSource);
    m_pathOpen = false;
}

// Accepts a missing path without error, so it can be used for cleaning up in any state.
void dwDeviceContext::AbortPath()
{
    requireDc();
    m_path.reset();
    m_pathOpen = false;
}

void dwDeviceContext::CloseFigure()
{
    requireDc();
    if (!m_pathOpen)
        RaiseDwError(DwApiResult, kSource);
    m_path->closeSubpath();
}

namespace {

// The path consumers need a path that was begun and then ended with EndPath. A missing or still
// open one raises.
void requireClosedPath(const std::optional<QPainterPath> &path, bool open, const QString &source)
{
    if (!path || open)
        RaiseDwError(DwApiResult, source);
}

} // namespace

void dwDeviceContext::StrokePath()
{
    requireDc();
    requireClosedPath(m_path, m_pathOpen, kSource);
    m_hdc->strokePath(*m_path, m_hdc->pen());
    // The path is used up. A second StrokePath or a FillPath after it raises until a new path is
    // made; StrokeAndFillPath does both at once.
    m_path.reset();
}

void dwDeviceContext::FillPath()
{
    requireDc();
    requireClosedPath(m_path, m_pathOpen, kSource);
    QPainterPath path = *m_path;
    // Fill mode 2 fills by winding, mode 1 by the odd-even rule, under which the overlap of two
    // subpaths stays empty.
    path.setFillRule(m_fillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    m_hdc->fillPath(path, m_hdc->brush());
    m_path.reset();
}

void dwDeviceContext::StrokeAndFillPath()
{
    requireDc();
    requireClosedPath(m_path, m_pathOpen, kSource);
    QPainterPath path = *m_path;
    path.setFillRule(m_fillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    m_hdc->drawPath(path);
    m_path.reset();
}

void dwDeviceContext::FlattenPath()
{
    requireDc();
    requireClosedPath(m_path, m_pathOpen, kSource);
    QPainterPath flat;
    // Curves become chains of straight lines. The result replaces the path and is not used up, so
    // it can still be stroked, filled or read with GetPath.
    for (const QPolygonF &polygon : m_path->toSubpathPolygons())
        flat.addPolygon(polygon);
    m_path = flat;
}

void dwDeviceContext::WidenPath()
{
    requireDc();
    requireClosedPath(m_path, m_pathOpen, kSource);
    // Replaces the path by the outline that the current pen would cover, so a following fill
    // paints what a stroke would have. The outline depends on the pen selected at this moment.
    QPainterPathStroker stroker(m_hdc->pen());
    stroker.setMiterLimit(m_miterLimit);
    m_path = stroker.createStroke(*m_path);
}

void dwDeviceContext::SelectClipPath(qint32 mode)
{
    requireDc();
    requireClosedPath(m_path, m_pathOpen, kSource);
    QPainterPath path = *m_path;
    path.setFillRule(m_fillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    switch (mode) {
    // Intersecting needs an existing clip, so without one the path itself becomes the clip. A mode
    // other than these two raises and leaves the path in place.
    case dwRegion::RGN_AND: m_hdc->setClipPath(path, m_hdc->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip); break;
    case dwRegion::RGN_COPY: m_hdc->setClipPath(path, Qt::ReplaceClip); break;
    default: RaiseDwError(DwApiResult, kSource);
    }
    m_path.reset();
}

dwRegion dwDeviceContext::PathToRegion()
{
    requireClosedPath(m_path, m_pathOpen, kSource);
    // Regions are in device pixels, so the path is mapped before its polygons are rounded to whole
    // points.
    QPainterPath path = mapping().map(*m_path);
    path.setFillRule(m_fillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    dwRegion region;
    QPolygon polygon;
    QRegion result;
    for (const QPolygonF &p : path.toFillPolygons())
        result = result.united(QRegion(p.toPolygon(), path.fillRule()));
    region.setHRegion(result);
    m_path.reset();
    return region;
}

qint32 dwDeviceContext::GetPath(QList<dwPoint> &points, QList<quint8> &kinds) const
{
    requireDc();
    requireClosedPath(m_path, m_pathOpen, kSource);
    // Collected in new lists, so the caller's lists change only once the whole path has been read.
    QList<dwPoint> newPoints;
    QList<quint8> newKinds;
    for (int i = 0; i < m_path->elementCount(); ++i) {
        const QPainterPath::Element e = m_path->elementAt(i);
        newPoints.append(pointOf(QPointF(e.x, e.y).toPoint()));
        switch (e.type) {
        case QPainterPath::MoveToElement: newKinds.append(PT_MOVETO); break;
        case QPainterPath::LineToElement: newKinds.append(PT_LINETO); break;
        // Qt stores a curve as three elements, the first control point and two data points, so
        // each curve gives three points marked PT_BEZIERTO.
        default: newKinds.append(PT_BEZIERTO); break;
        }
    }
    points = newPoints;
    kinds = newKinds;
    return qint32(points.size());
}

QPolygon dwDeviceContext::polygonOf(const QList<dwPoint> &points) const
{
    QPolygon polygon;
    for (const dwPoint &p : points)
        polygon.append(QPoint(p.X, p.Y));
    return polygon;
}

void dwDeviceContext::Ellipse(const dwRECT &rect)
{
    requireDc();
    QPainterPath path;
    path.addEllipse(QRectF(rectOf(rect)));
    // With a path open the ellipse has just been added to it and the painter is left alone.
    if (!addToPath(path))
        m_hdc->drawEllipse(rectOf(rect));
}

// Normalised, so the two corners may be given in any order.
QRectF dwDeviceContext::arcBox(const dwPoint &corner1, const dwPoint &corner2) const
{
    return QRectF(QPointF(corner1.X, corner1.Y), QPointF(corner2.X, corner2.Y)).normalized();
}

// Gives the start angle and the signed span in degrees, as QPainterPath::arcTo takes them. The
// start and end points need not lie on the ellipse, as only their direction from the centre
// counts.
void dwDeviceContext::arcAngles(const dwPoint &corner1, const dwPoint &corner2, const dwPoint &start,
                                const dwPoint &end, double &from, double &span) const
{
    const QPointF centre = arcBox(corner1, corner2).center();
    const auto angleOf = [&](const dwPoint &p) { return std::atan2(-(p.Y - centre.y()), p.X - centre.x()) * 180.0 / M_PI; };
    from = angleOf(start);
    span = angleOf(end) - from;
    // Counter-clockwise by default; the clockwise direction runs the other way round.
    if (m_arcDirection == 2) {
        // From 0 to 90 degrees the difference of 90 becomes -270, the long way round clockwise.
        // Equal angles give a full turn in either direction.
        while (span >= 0)
            span -= 360;
    } else {
        while (span <= 0)
            span += 360;
    }
}

void dwDeviceContext::Chord(const dwPoint &corner1, const dwPoint &corner2, const dwPoint &start, const dwPoint &end)
{
    requireDc();
    double from = 0, span = 0;
    arcAngles(corner1, corner2, start, end, from, span);
    QPainterPath path;
    path.arcMoveTo(arcBox(corner1, corner2), from);
    path.arcTo(arcBox(corner1, corner2), from, span);
    // Closing draws the straight line from the arc's end back to its start.
    path.closeSubpath();
    if (!addToPath(path))
        m_hdc->drawPath(path);
}

void dwDeviceContext::Pie(const dwPoint &corner1, const dwPoint &corner2, const dwPoint &start, const dwPoint &end)
{
    requireDc();
    double from = 0, span = 0;
    arcAngles(corner1, corner2, start, end, from, span);
    QPainterPath path;
    // Starting at the centre makes arcTo add the line out to the arc, and closing adds the line
    // back.
    path.moveTo(arcBox(corner1, corner2).center());
    path.arcTo(arcBox(corner1, corner2), from, span);
    path.closeSubpath();
    if (!addToPath(path))
        m_hdc->drawPath(path);
}

void dwDeviceContext::ArcTo(const dwPoint &corner1, const dwPoint &corner2, const dwPoint &start, const dwPoint &end)
{
    requireDc();
    double from = 0, span = 0;
    arcAngles(corner1, corner2, start, end, from, span);
    // A line from the current position to the arc's start, the arc, and the position at its end.
    QPainterPath path(QPointF(m_position.X, m_position.Y));
    path.arcTo(arcBox(corner1, corner2), from, span);
    // Stroked and not drawn as a path, as drawPath would also fill this open figure with the
    // brush.
    if (!addToPath(path))
        m_hdc->strokePath(path, m_hdc->pen());
    m_position = pointOf(path.currentPosition().toPoint());
}

// Angles are in degrees and counter-clockwise when positive, whatever SetArcDirection says. A line
// joins the current position to the start of the arc.
void dwDeviceContext::AngleArc(qint32 x, qint32 y, qint32 radius, float startAngle, float sweepAngle)
{
    requireDc();
    if (radius < 0)
        RaiseDwError(DwApiResult, kSource);
    const QRectF box(x - radius, y - radius, 2.0 * radius, 2.0 * radius);
    QPainterPath path(QPointF(m_position.X, m_position.Y));
    path.arcTo(box, startAngle, sweepAngle);
    if (!addToPath(path))
        m_hdc->strokePath(path, m_hdc->pen());
    m_position = pointOf(path.currentPosition().toPoint());
}

void dwDeviceContext::RoundRect(const dwRECT &rect, qint32 ellipseWidth, qint32 ellipseHeight)
{
    requireDc();
    QPainterPath path;
    // The caller gives the full size of the corner ellipse and Qt wants its radii: a width of 20
    // becomes 10.
    path.addRoundedRect(QRectF(rectOf(rect)), ellipseWidth / 2.0, ellipseHeight / 2.0);
    if (!addToPath(path))
        m_hdc->drawPath(path);
}

void dwDeviceContext::Polygon(const QList<dwPoint> &points)
{
    requireDc();
    if (points.size() < 2)
        RaiseDwError(DwApiResult, kSource);
    QPainterPath path;
    path.addPolygon(QPolygonF(polygonOf(points)));
    path.closeSubpath();
    // drawPolygon joins the last point to the first itself. The closed path above is needed only
    // when a path is open.
    if (!addToPath(path))
        m_hdc->drawPolygon(polygonOf(points), m_fillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
}

void dwDeviceContext::Polyline(const QList<dwPoint> &points)
{
    requireDc();
    if (points.size() < 2)
        RaiseDwError(DwApiResult, kSource);
    QPainterPath path;
    path.addPolygon(QPolygonF(polygonOf(points)));
    if (!addToPath(path))
        m_hdc->drawPolyline(polygonOf(points));
}

void dwDeviceContext::PolylineTo(const QList<dwPoint> &points)
{
    requireDc();
    if (points.isEmpty())
        RaiseDwError(DwApiResult, kSource);
    // The current position goes in front, so a single point is enough to meet the two that
    // Polyline requires.
    QList<dwPoint> all{m_position};
    all.append(points);
    Polyline(all);
    // Set only after Polyline has succeeded, so an error leaves the position where it was.
    m_position = points.last();
}

namespace {

QPainterPath bezierPath(const QPoint &start, const QList<dwPoint> &controls)
{
    QPainterPath path(start);
    // Takes the points in threes, two controls and an end point, and ignores a remainder. The
    // callers check the count beforehand.
    for (qsizetype i = 0; i + 2 < controls.size(); i += 3)
        path.cubicTo(QPointF(controls[i].X, controls[i].Y), QPointF(controls[i + 1].X, controls[i + 1].Y),
                     QPointF(controls[i + 2].X, controls[i + 2].Y));
    return path;
}

} // namespace

void dwDeviceContext::PolyBezier(const QList<dwPoint> &points)
{
    requireDc();
    // A start point and three points per curve.
    if (points.size() < 4 || (points.size() - 1) % 3 != 0)
        RaiseDwError(DwApiResult, kSource);
    // Four points make one curve and seven make two, as each curve starts where the one before
    // ended. The current position is neither used nor moved.
    const QPainterPath path = bezierPath(QPoint(points[0].X, points[0].Y), points.mid(1));
    if (!addToPath(path))
        m_hdc->strokePath(path, m_hdc->pen());
}

// The current position is the start, so the count has to be a multiple of three: six points are
// two curves. The last point becomes the new position.
void dwDeviceContext::PolyBezierTo(const QList<dwPoint> &points)
{
    requireDc();
    if (points.size() < 3 || points.size() % 3 != 0)
        RaiseDwError(DwApiResult, kSource);
    const QPainterPath path = bezierPath(QPoint(m_position.X, m_position.Y), points);
    if (!addToPath(path))
        m_hdc->strokePath(path, m_hdc->pen());
    m_position = points.last();
}

void dwDeviceContext::PolyPolyline(const QList<dwPoint> &points, const QList<qint32> &counts)
{
    requireDc();
    // All counts are checked before the first line is drawn, so a bad one leaves nothing half
    // done. Counts of 3 and 2 need five points, and points beyond those are ignored.
    qsizetype at = 0;
    for (const qint32 count : counts) {
        if (count < 2 || at + count > points.size())
            RaiseDwError(DwApiResult, kSource);
        at += count;
    }
    at = 0;
    for (const qint32 count : counts) {
        Polyline(points.mid(at, count));
        at += count;
    }
}

// The figure is built completely before it is drawn or added, so an unknown kind or an incomplete
// curve raises with nothing painted and the position unchanged.
void dwDeviceContext::PolyDraw(const QList<dwPoint> &points, const QList<quint8> &kinds)
{
    requireDc();
    if (points.size() != kinds.size())
        RaiseDwError(DwCountMismatch, kSource);
    QPainterPath path(QPointF(m_position.X, m_position.Y));
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF p(points[i].X, points[i].Y);
        // The close flag can accompany any kind, so it is masked off here and tested on its own
        // below.
        switch (kinds[i] & ~PT_CLOSEFIGURE) {
        case PT_MOVETO: path.moveTo(p); break;
        case PT_LINETO: path.lineTo(p); break;
        case PT_BEZIERTO:
            if (i + 2 >= points.size())
                RaiseDwError(DwApiResult, kSource);
            path.cubicTo(p, QPointF(points[i + 1].X, points[i + 1].Y), QPointF(points[i + 2].X, points[i + 2].Y));
            // Skips the curve's other two points. The flag test below then reads the kind of the
            // curve's last point, which is where a close flag counts.
            i += 2;
            break;
        default: RaiseDwError(DwApiResult, kSource);
        }
        if (kinds[qMin(i, points.size() - 1)] & PT_CLOSEFIGURE)
            path.closeSubpath();
    }
    if (!addToPath(path))
        m_hdc->strokePath(path, m_hdc->pen());
    if (!points.isEmpty())
        m_position = points.last();
}

void dwDeviceContext::FillRect(const dwRECT &rect, const dwBrush &brush)
{
    requireDc();
    if (!rect.IsRectEmpty())
        m_hdc->fillRect(rectOf(rect), brush.hBrush());
}

void dwDeviceContext::FrameRect(const dwRECT &rect, const dwBrush &brush)
{
    requireDc();
    if (rect.IsRectEmpty())
        return;
    const QRect r = rectOf(rect);
    // Four strips one unit thick, all inside the rectangle: for 0 to 10 the right one lies at 9.
    for (const QRect &edge : {QRect(r.left(), r.top(), r.width(), 1), QRect(r.left(), r.bottom(), r.width(), 1),
                              QRect(r.left(), r.top(), 1, r.height()), QRect(r.right(), r.top(), 1, r.height())})
        m_hdc->fillRect(edge, brush.hBrush());
}

void dwDeviceContext::InvertRect(const dwRECT &rect)
{
    requireDc();
    PainterStateGuard guard(*m_hdc);
    // Each pixel is replaced by its inverse, so a second call with the same rectangle brings the
    // first picture back.
    m_hdc->setCompositionMode(QPainter::RasterOp_NotDestination);
    m_hdc->fillRect(rectOf(rect), Qt::black);
}

void dwDeviceContext::DrawFocusRect(const dwRECT &rect)
{
    requireDc();
    PainterStateGuard guard(*m_hdc);
    // White combined by XOR inverts the dots, so drawing the same rectangle again removes it.
    m_hdc->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    m_hdc->setPen(QPen(Qt::white, 0, Qt::DotLine));
    m_hdc->setBrush(Qt::NoBrush);
    m_hdc->drawRect(rectOf(rect).adjusted(0, 0, -1, -1));
}

namespace {

QImage *imageOf(QPainter *painter)
{
    // Only a QImage lets its pixels be read back. Other devices give nullptr, which GetPixel and
    // StretchBlt turn into an error.
    return painter && painter->device() && painter->device()->devType() == QInternal::Image
               ? static_cast<QImage *>(painter->device())
               : nullptr;
}

qint32 rgbOf(QRgb colour)
{
    // Windows order with red in the lowest byte: pure red is 0x0000FF and pure blue 0xFF0000.
    return qRed(colour) | (qGreen(colour) << 8) | (qBlue(colour) << 16);
}

} // namespace

qint32 dwDeviceContext::SetPixel(qint32 x, qint32 y, qint32 colour)
{
    SetPixelV(x, y, colour);
    // Returns the colour the device can show, which on a monochrome one is black or white and not
    // the colour asked for.
    return GetNearestColor(colour);
}

void dwDeviceContext::SetPixelV(qint32 x, qint32 y, qint32 colour)
{
    requireDc();
    PainterStateGuard guard(*m_hdc);
    // Fills a square of one logical unit, so under an enlarging mapping it covers several device
    // pixels.
    m_hdc->fillRect(QRect(x, y, 1, 1), colorFromRgb(colour));
}

qint32 dwDeviceContext::GetPixel(qint32 x, qint32 y) const
{
    requireDc();
    const QImage *image = imageOf(m_hdc);
    // The image is addressed in its own pixels, so the point goes through the full transform, the
    // painter's original one included. A point outside the image raises.
    const QPoint device = m_hdc->worldTransform().map(QPoint(x, y));
    if (!image || !image->rect().contains(device))
        RaiseDwError(DwApiResult, kSource);
    return rgbOf(image->pixel(device));
}

qint32 dwDeviceContext::GetNearestColor(qint32 colour) const
{
    requireDc();
    // Devices of more than 8 bits a pixel show every colour; a monochrome one black or white.
    if (m_caps.BITSPIXEL() == 1)
        return qGray(colorFromRgb(colour).rgb()) < 128 ? 0 : 0xFFFFFF;
    // Keeps the three colour bytes and drops the highest one.
    return colour & 0xFFFFFF;
}

// Changes the painter's composition mode and leaves it changed, so the caller has to hold a state
// guard. Operations other than these five raise.
void dwDeviceContext::setRasterOperation(qint32 rop)
{
    switch (rop) {
    case SRCCOPY: m_hdc->setCompositionMode(QPainter::CompositionMode_Source); break;
    case SRCPAINT: m_hdc->setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    case SRCAND: m_hdc->setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case SRCINVERT: m_hdc->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case SRCERASE: m_hdc->setCompositionMode(QPainter::RasterOp_SourceAndNotDestination); break;
    default: RaiseDwError(DwApiResult, kSource);
    }
}

void dwDeviceContext::BitBlt(qint32 x, qint32 y, qint32 width, qint32 height, const dwDeviceContext &source,
                             qint32 sourceX, qint32 sourceY, qint32 rop)
{
    StretchBlt(x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

void dwDeviceContext::StretchBlt(qint32 x, qint32 y, qint32 width, qint32 height, const dwDeviceContext &source,
                                 qint32 sourceX, qint32 sourceY, qint32 sourceWidth, qint32 sourceHeight, qint32 rop)
{
    requireDc();
    // Both contexts are needed, and the source has to paint on an image, as its pixels are copied
    // from there.
    source.requireDc();
    const QImage *image = imageOf(source.m_hdc);
    if (!image)
        RaiseDwError(DwApiResult, kSource);
    PainterStateGuard guard(*m_hdc);
    setRasterOperation(rop);
    // Converted to 32-bit colour, so monochrome sources combine like coloured ones. The source
    // rectangle is in image pixels, whereas the target goes through the mapping.
    m_hdc->drawImage(QRect(x, y, width, height), image->convertToFormat(QImage::Format_RGB32),
                     QRect(sourceX, sourceY, sourceWidth, sourceHeight));
}

void dwDeviceContext::PatBlt(qint32 x, qint32 y, qint32 width, qint32 height, qint32 rop)
{
    requireDc();
    PainterStateGuard guard(*m_hdc);
    // A negative width or height is turned round, so the area extends to the left of or above the
    // given point.
    const QRect area = QRect(x, y, width, height).normalized();
    switch (rop) {
    case PATCOPY: m_hdc->fillRect(area, m_hdc->brush()); break;
    case PATINVERT:
        m_hdc->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        m_hdc->fillRect(area, m_hdc->brush());
        break;
    case DSTINVERT:
        m_hdc->setCompositionMode(QPainter::RasterOp_NotDestination);
        m_hdc->fillRect(area, Qt::black);
        break;
    case BLACKNESS: m_hdc->fillRect(area, Qt::black); break;
    case WHITENESS: m_hdc->fillRect(area, Qt::white); break;
    default: RaiseDwError(DwApiResult, kSource);
    }
}

// Translates a Windows pen operation into a composition mode, which then applies to all later
// drawing, not only to pens. A number that is not listed raises before anything is changed.
qint32 dwDeviceContext::SetROP2(qint32 mode)
{
    requireDc();
    QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;
    switch (mode) {
    case 13: composition = QPainter::CompositionMode_SourceOver; break;         // R2_COPYPEN
    case 6: composition = QPainter::RasterOp_NotDestination; break;             // R2_NOT
    case 7: composition = QPainter::RasterOp_SourceXorDestination; break;       // R2_XORPEN
    case 9: composition = QPainter::RasterOp_SourceAndDestination; break;       // R2_MASKPEN
    case 15: composition = QPainter::RasterOp_SourceOrDestination; break;       // R2_MERGEPEN
    case 4: composition = QPainter::RasterOp_NotSource; break;                  // R2_NOTCOPYPEN
    case 10: composition = QPainter::RasterOp_NotSourceXorDestination; break;   // R2_NOTXORPEN
    case 11: composition = QPainter::CompositionMode_Destination; break;        // R2_NOP
    case 1: composition = QPainter::RasterOp_ClearDestination; break;           // R2_BLACK
    case 16: composition = QPainter::RasterOp_SetDestination; break;            // R2_WHITE
    default: RaiseDwError(DwApiResult, kSource);
    }
    const qint32 previous = m_rop2;
    m_rop2 = mode;
    m_hdc->setCompositionMode(composition);
    return previous;
}

qint32 dwDeviceContext::GetROP2() const { requireDc(); return m_rop2; }

// Only stored. The filling methods read it when they run, so it can still be changed between
// EndPath and FillPath.
qint32 dwDeviceContext::SetPolyFillMode(qint32 mode)
{
    requireDc();
    if (mode != 1 && mode != 2)
        RaiseDwError(DwApiResult, kSource);
    const qint32 previous = m_fillMode;
    m_fillMode = mode;
    return previous;
}

qint32 dwDeviceContext::GetPolyFillMode() const { requireDc(); return m_fillMode; }

// 1 is counter-clockwise and 2 clockwise. Chord, Pie and ArcTo read it through arcAngles.
qint32 dwDeviceContext::SetArcDirection(qint32 direction)
{
    requireDc();
    if (direction != 1 && direction != 2)
        RaiseDwError(DwApiResult, kSource);
    const qint32 previous = m_arcDirection;
    m_arcDirection = direction;
    return previous;
}

qint32 dwDeviceContext::GetArcDirection() const { requireDc(); return m_arcDirection; }
qint32 dwDeviceContext::GetBkColor() const { requireDc(); return m_bkColor; }
qint32 dwDeviceContext::GetBkMode() const { requireDc(); return m_bkMode; }
dwPoint dwDeviceContext::GetCurrentPositionEx() const { requireDc(); return m_position; }

float dwDeviceContext::SetMiterLimit(float limit)
{
    requireDc();
    if (limit < 1)
        RaiseDwError(DwApiResult, kSource);
    const float previous = m_miterLimit;
    // Kept here as well as in the pen, because a pen selected later brings its own limit while
    // WidenPath uses this one.
    m_miterLimit = limit;
    QPen pen = m_hdc->pen();
    pen.setMiterLimit(limit);
    m_hdc->setPen(pen);
    return previous;
}

float dwDeviceContext::GetMiterLimit() const { requireDc(); return m_miterLimit; }

dwPoint dwDeviceContext::SetBrushOrg(qint32 x, qint32 y)
{
    requireDc();
    const dwPoint previous = m_brushOrigin;
    m_brushOrigin.SetPoint(x, y);
    m_hdc->setBrushOrigin(x, y);
    return previous;
}

dwPoint dwDeviceContext::GetBrushOrgEx() const { requireDc(); return m_brushOrigin; }

// This and the methods below run the raising method of the same figure and drop its error, so a
// failed call just draws nothing.
void dwDeviceContext::DrawEllipse(const dwRECT &rect) noexcept { forgiving([&] { Ellipse(rect); }); }
void dwDeviceContext::DrawRoundedRectangle(const dwRECT &rect, qint32 w, qint32 h) noexcept
{
    forgiving([&] { RoundRect(rect, w, h); });
}
void dwDeviceContext::DrawPolygon(const QList<dwPoint> &points) noexcept { forgiving([&] { Polygon(points); }); }
void dwDeviceContext::DrawPolyline(const QList<dwPoint> &points) noexcept { forgiving([&] { Polyline(points); }); }
void dwDeviceContext::DrawPolyBezier(const QList<dwPoint> &points) noexcept { forgiving([&] { PolyBezier(points); }); }
void dwDeviceContext::DrawLineTo(const dwPoint &point) noexcept { forgiving([&] { LineTo(point); }); }

void dwDeviceContext::DrawPie(const dwRECT &rect, const dwPoint &start, const dwPoint &end) noexcept
{
    // The rectangle's top left and bottom right serve as the two box corners that Pie expects.
    forgiving([&] { Pie(pointOf(QPoint(rect.Left, rect.Top)), pointOf(QPoint(rect.Right, rect.Bottom)), start, end); });
}

void dwDeviceContext::DrawChord(const dwRECT &rect, const dwPoint &start, const dwPoint &end) noexcept
{
    forgiving([&] { Chord(pointOf(QPoint(rect.Left, rect.Top)), pointOf(QPoint(rect.Right, rect.Bottom)), start, end); });
}

void dwDeviceContext::DrawAngleArc(qint32 x, qint32 y, qint32 radius, float startAngle, float sweepAngle) noexcept
{
    forgiving([&] { AngleArc(x, y, radius, startAngle, sweepAngle); });
}

void dwDeviceContext::FillRectangle(const dwRECT &rect, const dwBrush &brush) noexcept
{
    forgiving([&] { FillRect(rect, brush); });
}

void dwDeviceContext::FrameRectangle(const dwRECT &rect, const dwBrush &brush) noexcept
{
    forgiving([&] { FrameRect(rect, brush); });
}

void dwDeviceContext::InvertRectangle(const dwRECT &rect) noexcept { forgiving([&] { InvertRect(rect); }); }
void dwDeviceContext::PaintRegion(const dwRegion &region) noexcept { forgiving([&] { PaintRgn(region); }); }

void dwDeviceContext::FrameRegion(const dwRegion &region, const dwBrush &brush, qint32 width, qint32 height) noexcept
{
    forgiving([&] { FrameRgn(region, brush, width, height); });
}

void dwDeviceContext::InvertRegion(const dwRegion &region) noexcept { forgiving([&] { InvertRgn(region); }); }

// Gives 0 without a context, where GetDeviceCaps would raise.
qint32 dwDeviceContext::DeviceCapability(qint32 index) const noexcept
{
    return m_hdc ? m_caps.GetCapability(index) : 0;
}

qint32 dwDeviceContext::PolygonFillMode() const noexcept
{
    // Stored modes are 1 or 2, so 0 can only mean that there is no context.
    return m_hdc ? m_fillMode : 0;
}

// An invalid mode or a missing context leaves the old setting without notice.
void dwDeviceContext::setPolygonFillMode(qint32 mode) noexcept
{
    forgiving([&] { SetPolyFillMode(mode); });
}

qint32 dwDeviceContext::ArcDirection() const noexcept
{
    return m_hdc ? m_arcDirection : 0;
}

} // namespace print
