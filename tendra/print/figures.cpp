/*
 * Draws lines, ellipses, arcs, polygons and narrowed text on a QPainter, with coordinates rounded
 * to whole units as Windows would. Shapes with a style get their pen from one factory, which turns
 * a style number into a dash pattern. An arc becomes a list of angles, then points, then a
 * polyline or polygon; if part of it may fall outside the device, it is first cut at the edges and
 * only the visible stretches are built. Text that is too wide is squeezed character by character,
 * or replaced by an outlined box.
 */
#include "figures.h"

#include "measuringdevice.h"
#include "textmetrics.h"
#include "texttrace.h"

#include "cstdfont.h"
#include "dwdevcaps.h"
#include "gdiobjects.h"
#include <painterstateguard.h>

#include <checks.h>
#include <conversion.h>

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace print {

// Polygon and polyline points are divided by this shared value before rounding; lines and ellipses
// do not use it.
double gdblFigureUnit = 1;

namespace {

constexpr double kPi = 3.14159265358979;

// Windows rounds coordinates halves to even, as CLng does.
qreal whole(double value)
{
    // So 2.5 becomes 2 and 3.5 becomes 4.
    return qreal(vb::CLng(value));
}

} // namespace

// Gives dash and gap lengths in drawing units, not yet in pen widths. Styles outside 1 to 4 give
// an empty list, which the caller takes as a solid line.
QList<qreal> figureDashPattern(qint32 style, double dashUnit)
{
    static const QList<QList<double>> kPatterns = {
        {}, {25, 8}, {4, 4}, {15, 8, 4, 8}, {15, 6, 6, 6, 6, 6}};
    if (style < 1 || style > 4)
        return {};
    const double s = 2 * dashUnit;
    QList<qreal> pattern;
    // The floor of 1 keeps short dashes from vanishing. With a dashUnit of 0.1 the factor is 0.2,
    // so style 3 becomes 3, 2, 1, 2; with 0.05 the 4 of style 2 gives 0.4, rounds to 0 and is
    // lifted to 1.
    for (const double length : kPatterns[style])
        pattern.append(std::max<qreal>(1, whole(length * s)));
    return pattern;
}

// The sign of the width is ignored and anything below 1 becomes 1, which also keeps the division
// by the pen width valid. A negative style gives Qt's own dotted line; 0 and styles above 4 stay
// solid.
std::optional<QPen> CreateFigurePen(qint32 colour, qint32 style, qint32 width, double dashUnit)
{
    QPen pen(colorFromRgb(colour));
    const qreal penWidth = std::abs(width);
    pen.setWidthF(penWidth < 1 ? 1 : penWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(style == 0 ? Qt::MiterJoin : Qt::BevelJoin);
    if (style < 0) {
        pen.setStyle(Qt::DotLine);
        return pen;
    }
    const QList<qreal> pattern = figureDashPattern(style, dashUnit);
    if (!pattern.isEmpty()) {
        // Qt counts dash lengths in pen widths.
        QList<qreal> scaled;
        // For a pen 2 wide, lengths of 50 and 16 become 25 and 8, which Qt multiplies by the width
        // again when drawing.
        for (const qreal length : pattern)
            scaled.append(length / pen.widthF());
        pen.setDashPattern(scaled);
    }
    return pen;
}

qint32 DrawFigureLine(QPainter &hDC, double x1, double y1, double x2, double y2, qint32 colour, qint32 style,
                      qint32 width, double dashUnit)
{
    const std::optional<QPen> pen = CreateFigurePen(colour, style, width, dashUnit);
    if (!pen)
        return 0;
    PainterStateGuard state(hDC);
    hDC.setPen(*pen);
    hDC.drawLine(QPointF(whole(x1), whole(y1)), QPointF(whole(x2), whole(y2)));
    return 1;
}

namespace {

// 0 fills solid, 1 leaves the inside empty and 2 to 7 pick a hatch, hence the offset of 2 into the
// table. Any other number gives no brush, and the ellipse is then not drawn at all.
std::optional<QBrush> figureBrush(qint32 pattern, qint32 colour)
{
    static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                  Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    if (pattern == 0)
        return QBrush(colorFromRgb(colour));
    if (pattern == 1)
        return QBrush(Qt::NoBrush);
    if (pattern >= 2 && pattern <= 7)
        return QBrush(colorFromRgb(colour), kHatches[pattern - 2]);
    return std::nullopt;
}

} // namespace

bool DrawFigureEllipse(QPainter &hDC, double left, double top, double right, double bottom, qint32 style,
                       qint32 width, qint32 fillPattern, qint32 colour, double dashUnit)
{
    const std::optional<QPen> pen = CreateFigurePen(colour, style, width, dashUnit);
    if (!pen)
        return false;
    const std::optional<QBrush> brush = figureBrush(fillPattern, colour);
    if (!brush)
        return false;
    // Restores the caller's pen and brush on return. A left of 10 and a right of 20 give a box
    // from 10 to 19.
    PainterStateGuard state(hDC);
    hDC.setPen(*pen);
    hDC.setBrush(*brush);
    // Windows bounds the ellipse by the rectangle less its right and bottom edge.
    hDC.drawEllipse(QRectF(QPointF(whole(left), whole(top)), QPointF(whole(right) - 1, whole(bottom) - 1)));
    return true;
}

namespace {

// No arc gets more points than this, whatever its radius: the step widens instead.
constexpr qint64 kMaxArcPoints = 100000;

// Holds an ellipse and its swept range in the form that both the point builder and the edge cutter
// use, so both see the same curve.
struct ArcFrame final
{
    double centreX = 0, centreY = 0, radiusX = 0, radiusY = 0, r = 0;  // r: the turn in radians
    double u = 0, t = 0;  // the swept range in radians, u <= t

    // Takes the point on the unturned ellipse, turns it by r and then shifts it to the centre. The
    // angle is the ellipse's parameter, which equals the angle seen from the centre only when both
    // radii are the same.
    QPointF at(double a) const
    {
        const double x = radiusX * std::cos(-a);
        const double y = radiusY * std::sin(-a);
        return QPointF(x * std::cos(r) - y * std::sin(r) + centreX, x * std::sin(r) + y * std::cos(r) + centreY);
    }
};

ArcFrame arcFrame(double centreX, double centreY, double radiusX, double radiusY, double rotation, double start,
                  double end, qint32 direction)
{
    // Negated: the device's y axis points down, the angles are mathematical.
    const double turn = util::GetNormalizedDegrees(-rotation);
    start = util::GetNormalizedDegrees(-start);
    end = util::GetNormalizedDegrees(-end);
    // Points are built with growing angles, so the opposite direction is expressed by exchanging
    // the ends.
    if (direction == 0)
        std::swap(start, end);
    // Ends that normalise to the same angle mean a full turn, not an empty arc.
    if (std::abs(start - end) < 1e-12)
        end += 360;
    // An end below the start is lifted by a full turn to keep u <= t: a start of 270 and an end of
    // 0 become a sweep from 270 to 360 degrees.
    ArcFrame frame{centreX, centreY, radiusX, radiusY, -turn * kPi / 180, start * kPi / 180,
                   (start > end ? end + 360 : end) * kPi / 180};
    return frame;
}

// The angles from a0 to a1 (within the frame's range) at which points are set.
QList<double> arcAngles(qint32 technology, double lineUnitPixels, const ArcFrame &frame, double a0, double a1)
{
    QList<double> angles;
    // Here the step follows the size of the arc. It covers about half a line unit along the larger
    // radius: a rim of 100 with a unit of 1 gives atan(0.005), about 0.005 radians, or some 1257
    // steps for a full turn. Without a usable unit or rim, the step is the whole sweep.
    if (technology == DT_RASPRINTER || technology < 0) {
        const double rim = std::max(frame.radiusX, frame.radiusY);
        double step = lineUnitPixels > 0 && rim > 0 ? std::atan(0.5 / (rim / lineUnitPixels)) : (frame.t - frame.u);
        if (!(step > 0) || (a1 - a0) / step > double(kMaxArcPoints))
            step = (a1 - a0) / double(kMaxArcPoints);
        // Reached when the range is empty or not a number; the two ends are returned as they are.
        if (!(step > 0))
            return {a0, a1};
        // The count is deliberately a little high. The break stops the loop at a1, which is then
        // added exactly, so rounding in the step cannot shift the end.
        const qint64 count = std::max<qint64>(2, std::llround((a1 - a0) / step + 2));
        for (qint64 i = 0; i < count - 1; ++i) {
            const double a = a0 + double(i) * step;
            if (a >= a1)
                break;
            angles.append(a);
        }
        angles.append(a1);
    } else {
        // Other technologies get points at multiples of 5 degrees (k5 in radians) between the
        // exact ends. The integer divisions find the last multiple at or before each end. From 0
        // to 90 degrees f is 0 and g is 18; multiple 18 coincides with a1 and is skipped, leaving
        // 19 points.
        constexpr double k5 = 0.0872664625997164;
        const qint64 f = std::llround(a0 * 1e8) / 8726646;
        const qint64 g = std::llround(a1 * 1e8) / 8726646;
        angles.append(a0);
        for (qint64 k = f + 1; k <= g; ++k) {
            if (k == g && std::abs(a1 - double(g) * k5) < 1e-12)
                break;
            angles.append(double(k) * k5);
        }
        angles.append(a1);
    }
    return angles;
}

// The angles in (u, t) where the rim crosses one of the clip's edges: a coordinate of the rim
// is A cos a + B sin a + c, which meets k where cos(a - phi) = (k - c) / hypot(A, B).
QList<double> edgeCrossings(const ArcFrame &frame, const QRectF &clip)
{
    const double cr = std::cos(frame.r), sr = std::sin(frame.r);
    struct Axis { double A, B, c, low, high; };
    // These are the coefficients of ArcFrame::at written out, with sin(-a) = -sin a. A change to
    // the formula there must be repeated here, or the cuts will miss the edges.
    const Axis axes[] = {{frame.radiusX * cr, frame.radiusY * sr, frame.centreX, clip.left(), clip.right()},
                         {frame.radiusX * sr, -frame.radiusY * cr, frame.centreY, clip.top(), clip.bottom()}};
    QList<double> crossings;
    for (const Axis &axis : axes) {
        // With an amplitude of zero the coordinate never changes, so it cannot cross an edge.
        const double amplitude = std::hypot(axis.A, axis.B);
        if (!(amplitude > 0))
            continue;
        const double phi = std::atan2(axis.B, axis.A);
        for (const double k : {axis.low, axis.high}) {
            // Outside -1 to 1 the rim does not reach this edge.
            const double q = (k - axis.c) / amplitude;
            if (q < -1 || q > 1)
                continue;
            // The cosine has two solutions for each edge. For an unturned circle of radius 100
            // around 0, the edge x = 50 gives q = 0.5 and the angles 60 and -60 degrees; in a
            // sweep from 0 to 360 the second is found as 300.
            for (const double a : {phi + std::acos(q), phi - std::acos(q)}) {
                // Every turn of the angle that falls inside the swept range.
                double b = frame.u + std::fmod(std::fmod(a - frame.u, 2 * kPi) + 2 * kPi, 2 * kPi);
                for (; b < frame.t; b += 2 * kPi)
                    if (b > frame.u)
                        crossings.append(b);
            }
        }
    }
    // The caller cuts the sweep between neighbouring entries, so they must be in order across all
    // four edges.
    std::sort(crossings.begin(), crossings.end());
    return crossings;
}

} // namespace

QList<QPointF> BuildArcPoints(qint32 technology, double lineUnitPixels, double centreX, double centreY,
                              double radiusX, double radiusY, double rotation, double start, double end,
                              qint32 direction)
{
    const ArcFrame frame = arcFrame(centreX, centreY, radiusX, radiusY, rotation, start, end, direction);
    const QList<double> angles = arcAngles(technology, lineUnitPixels, frame, frame.u, frame.t);
    QList<QPointF> points;
    points.reserve(angles.size());
    // The points stay unrounded; rounding happens when they are drawn.
    for (const double a : angles)
        points.append(frame.at(a));
    return points;
}

QList<QList<QPointF>> BuildClippedArcPieces(qint32 technology, double lineUnitPixels, double centreX, double centreY,
                                            double radiusX, double radiusY, double rotation, double start,
                                            double end, qint32 direction, const QRectF &clip)
{
    const ArcFrame frame = arcFrame(centreX, centreY, radiusX, radiusY, rotation, start, end, direction);
    // A centre or radius that is infinite or not a number yields no pieces.
    if (!std::isfinite(frame.centreX) || !std::isfinite(frame.centreY) || !std::isfinite(frame.radiusX)
        || !std::isfinite(frame.radiusY))
        return {};
    QList<double> bounds{frame.u};
    bounds.append(edgeCrossings(frame, clip));
    bounds.append(frame.t);
    // Between two crossings the rim stays on one side of every edge: its middle tells.
    QList<QList<QPointF>> pieces;
    for (qsizetype i = 0; i + 1 < bounds.size(); ++i) {
        const double a0 = bounds[i], a1 = bounds[i + 1];
        // Crossings can coincide, for example where the rim just touches an edge, and such empty
        // stretches are skipped. The stretches on either side then meet at the same angle and are
        // joined below without repeating the shared point.
        if (a1 - a0 <= 0 || !clip.contains(frame.at((a0 + a1) / 2)))
            continue;
        QList<QPointF> points;
        for (const double a : arcAngles(technology, lineUnitPixels, frame, a0, a1))
            points.append(frame.at(a));
        // A piece that goes on where the last one stopped joins it.
        if (!pieces.isEmpty() && !pieces.last().isEmpty() && pieces.last().last() == points.first())
            pieces.last().append(points.mid(1));
        else
            pieces.append(points);
    }
    return pieces;
}

namespace {

QPolygonF figurePolygon(const QList<QPointF> &points)
{
    // A unit of zero counts as 1 to avoid a division by zero. With a unit of 2, a coordinate of 7
    // becomes 3.5 and is drawn at 4.
    const double unit = gdblFigureUnit != 0 ? gdblFigureUnit : 1;
    QPolygonF polygon;
    for (const QPointF &p : points)
        polygon.append(QPointF(whole(p.x() / unit), whole(p.y() / unit)));
    return polygon;
}

} // namespace

bool DrawFigurePolyline(QPainter &hDC, const QList<QPointF> &points)
{
    if (points.size() < 2)
        return false;
    // Uses the pen the painter already has, so the caller must set it first.
    hDC.drawPolyline(figurePolygon(points));
    return true;
}

bool DrawFigurePolygon(QPainter &hDC, const QList<QPointF> &points, bool fill, qint32 colour)
{
    if (points.size() < 2)
        return false;
    PainterStateGuard state(hDC);
    // Only the brush is set here, and colour matters only when filling; the outline takes the
    // painter's current pen.
    hDC.setBrush(fill ? QBrush(colorFromRgb(colour)) : QBrush(Qt::NoBrush));
    hDC.drawPolygon(figurePolygon(points));
    return true;
}

bool DrawFigureArc(QPainter &hDC, double centreX, double centreY, double radiusX, double radiusY,
                   double rotation, double start, double end, qint32 direction, qint32 colour, qint32 style,
                   qint32 width, double dashUnit)
{
    const std::optional<QPen> pen = CreateFigurePen(colour, style, width, dashUnit);
    if (!pen)
        return false;
    PainterStateGuard state(hDC);
    hDC.setPen(*pen);
    const qint32 technology = deviceTechnology(hDC.device());
    const double unit = GetLineUnitPixels(technology, hDC.device() ? hDC.device()->logicalDpiX() : 0, 1);
    // Only what can land on the device is built: an arc of a huge radius crosses the paper in
    // a short stretch, and building its whole rim would exhaust memory and time.
    QRectF visible;
    const QPaintDevice *device = hDC.device();
    if (device && device->width() > 0 && device->height() > 0) {
        // Maps the device area back through the transform into the coordinates being drawn in. The
        // margin of the pen width plus 2 keeps strokes whose centre lies just off the device, and
        // puts the cut ends out of sight.
        visible = hDC.combinedTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
        const double margin = std::abs(double(width)) + 2;
        visible.adjust(-margin, -margin, margin, margin);
    }
    const double rim = std::max(std::abs(radiusX), std::abs(radiusY));
    // A square built on the larger radius holds the ellipse at any rotation, so if it lies inside
    // the visible area no cutting is needed.
    const QRectF extent(centreX - rim, centreY - rim, 2 * rim, 2 * rim);
    // A device without a size of its own (a picture being recorded) takes the whole arc, whose
    // points are capped all the same.
    if (!visible.isEmpty() && !visible.contains(extent)) {
        const QList<QList<QPointF>> pieces = BuildClippedArcPieces(technology, unit, centreX, centreY, radiusX,
                                                                   radiusY, rotation, start, end, direction, visible);
        bool drawnAny = false;
        // The draw call stands first in the expression because the other order would skip the
        // remaining pieces once one had been drawn. The result is false when the arc misses the
        // device altogether.
        for (const QList<QPointF> &piece : pieces)
            drawnAny = DrawFigurePolyline(hDC, piece) || drawnAny;
        return drawnAny;
    }
    const QList<QPointF> points = BuildArcPoints(technology, unit, centreX, centreY, radiusX, radiusY, rotation,
                                                 start, end, direction);
    // Only the exact pair 0 and 360 is closed as a polygon, which joins the line where it meets
    // itself. Other arcs are open lines with two flat ends.
    if (start != 0 || end != 360)
        return DrawFigurePolyline(hDC, points);
    return DrawFigurePolygon(hDC, points, false, colour);
}

// Builds the shared table ahead of its first use.
void InitDashPatterns()
{
    (void)dashPatterns();
}

// The table is built on the first call and lives until the program ends, so the reference can be
// kept. It is separate from the table in figureDashPattern.
const QList<QList<qint32>> &dashPatterns()
{
    static const QList<QList<qint32>> kTable = {
        {}, {5, 5}, {1, 1}, {10, 4, 2, 4}, {10, 4, 2, 4, 2, 4}, {10, 4, 2, 4, 2, 4, 2, 4}};
    return kTable;
}

namespace {

void drawBoxOutline(QPainter &hDC, double left, double top, double width, double height, const QColor &colour)
{
    PainterStateGuard state(hDC);
    // A pen of width 0 is cosmetic in Qt: one pixel wide at any scale.
    hDC.setPen(QPen(colour, 0));
    hDC.setBrush(Qt::NoBrush);
    hDC.drawRect(QRectF(whole(left), whole(top), whole(width), whole(height)));
}

} // namespace

// Squeezes one line of text into the given width. The result is 0 when nothing or only a box was
// drawn, -1 when the text fits without narrowing and is left undrawn, and the drawn width when it
// was narrowed and reportFlag is 1.
void DrawCompressedText(QPainter &hDC, const QString &text, double left, double top, double width, double height,
                        qint32 spare, double angle, double pitch, qint32 italic, qint32 mode, qint32 colour,
                        const QString &faceName, qint32 reportFlag, double &result, qint32 outlineOnly,
                        float twipsPerPixelX, float twipsPerPixelY)
{
    Q_UNUSED(spare)
    Q_UNUSED(twipsPerPixelX)
    Q_UNUSED(twipsPerPixelY)
    result = 0;
    if (text.isEmpty())
        return;
    const QColor textColour = colorFromRgb(colour);
    if (outlineOnly != 0) {
        drawBoxOutline(hDC, left, top, width, height, textColour);
        return;
    }
    if (mode != 1)
        return;

    const qsizetype count = text.size();
    // The gaps between the characters are taken off first: a width of 100, a pitch of 2 and 11
    // characters leave 80. Below zero the gaps alone are too wide, and a box is drawn instead.
    const double available = width - pitch * double(count - 1);
    if (available < 0) {
        drawBoxOutline(hDC, left, top, width, height, textColour);
        return;
    }

    // The height of the caller's font, the face given, no weight or decoration of its own.
    LogFont record = CreateFontFromAttributes(faceName, TextMetrics(hDC.font(), hDC.device()).height(), false,
                                              italic != 0, false, false, 1, 400);
    const QFont font = record.toQFont();
    const TextMetrics metrics(font, hDC.device());
    const double natural = metrics.advance(text);
    if (natural <= available) {
        result = -1;
        return;
    }

    // Narrowing works in whole pixels of average character width per Shift-JIS byte, as the
    // device font's character width did; natural / bytes is that width unnarrowed.
    const qint32 bytes = std::max(1, GetAnsiByteLength(text));
    const double naturalPerByte = natural / bytes;
    // With a natural width of 200 over 20 bytes, each byte takes 10. If 134 is available, 6.7
    // rounds up to 7, which measures 140 and is too wide.
    double characterWidth = whole(available / bytes);
    double measured = natural;
    bool fits = false;
    // Shrinks by a tenth while the width is above 5, then by 1. In the example above, 7 becomes 6,
    // which measures 120 and fits. A width of 1 or less is accepted even if the text is still too
    // wide.
    for (int round = 0; round < 21; ++round) {
        measured = natural * characterWidth / naturalPerByte;
        if (measured <= available || characterWidth <= 1) {
            fits = true;
            break;
        }
        characterWidth = characterWidth > 5 ? whole(characterWidth * 0.9) : characterWidth - 1;
    }
    if (!fits) {
        drawBoxOutline(hDC, left, top, width, height, textColour);
        return;
    }

    const double squeeze = characterWidth / naturalPerByte;
    // The rest is spread over the gaps: 14 left over for 20 characters adds 14 / 19 to each. If
    // the text is still too wide the amount is negative and pulls the characters together. A
    // single character has no gap to divide by.
    if (count >= 2)
        pitch += (available - measured) / double(count - 1);
    PainterStateGuard state(hDC);
    hDC.setFont(font);
    hDC.setPen(textColour);
    // When the painter paints nothing, the loop still advances x, so the trace and the reported
    // width come out the same.
    const bool paint = !paintsNothing(hDC);
    double x = left;
    for (qsizetype i = 0; i < count; ++i) {
        const QString character = text.mid(i, 1);
        if (paint) {
            PainterStateGuard glyph(hDC);
            // The order matters: move to the character's place, turn it there, then squeeze it
            // along its own width. Each character has its own saved state, so these steps do not
            // add up.
            hDC.translate(whole(x), whole(top));
            hDC.rotate(-angle);
            hDC.scale(squeeze, 1);
            hDC.drawText(QPointF(0, metrics.ascent()), character);
        }
        x += pitch + metrics.advance(character) * squeeze;
    }
    // The text is traced as a whole, not per character. After the loop x includes one pitch behind
    // the last character, which is taken off here and in the result.
    if (TextTrace *trace = textTrace())
        trace->text({text, QRectF(left, top, x - left - pitch, metrics.height()), QRectF(), font,
                     QPointF(left, top + metrics.ascent()), squeeze});
    if (reportFlag == 1)
        result = x - left - pitch;
}

} // namespace print
