#pragma once

// The figure primitives of the renderer: lines, ellipses and arcs with line styles whose dash
// lengths follow the device's line-width unit, and single-line text narrowed into a box.
// Coordinates are device pixels (rounded when drawn), angles degrees. Each primitive leaves
// the painter's pen, brush and font as it found them.

#include <QList>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace print {

// Divides the point lists of polylines and polygons before rounding; the circle step sets it
// to 1, so that points are device pixels.
extern double gdblFigureUnit;

// Dash and gap lengths in device pixels of a line style (1 dashed, 2 dotted, 3 dash-dot,
// 4 dash-dot-dot) for a dash unit; empty for solid and unknown styles.
QList<qreal> figureDashPattern(qint32 style, double dashUnit);

// A geometric pen with flat ends: solid, the system dot style for a negative style, else the
// user pattern of figureDashPattern. Its width is |width| pixels.
std::optional<QPen> CreateFigurePen(qint32 colour, qint32 style, qint32 width, double dashUnit);

qint32 DrawFigureLine(QPainter &hDC, double x1, double y1, double x2, double y2, qint32 colour, qint32 style,
                      qint32 width, double dashUnit);
// Fill patterns 0 solid, 1 none, 2-7 hatches in the line colour; another pattern draws
// nothing and gives false.
bool DrawFigureEllipse(QPainter &hDC, double left, double top, double right, double bottom, qint32 style,
                       qint32 width, qint32 fillPattern, qint32 colour, double dashUnit);

// The points of an arc of the ellipse around (centreX, centreY). Printers (technology 2, or
// -1 when it cannot be read) step finely, by the angle that moves about half a line unit
// along the rim; other devices step by 5 degrees. Direction 0 swaps start and end.
QList<QPointF> BuildArcPoints(qint32 technology, double lineUnitPixels, double centreX, double centreY,
                              double radiusX, double radiusY, double rotation, double start, double end,
                              qint32 direction);
// The pieces of that arc that lie inside `clip`, each an open polyline; the total number of
// points stays bounded whatever the radius.
QList<QList<QPointF>> BuildClippedArcPieces(qint32 technology, double lineUnitPixels, double centreX, double centreY,
                                            double radiusX, double radiusY, double rotation, double start,
                                            double end, qint32 direction, const QRectF &clip);
// Only the part of the arc that lies on the device is drawn. A part arc is an open polyline;
// start 0 and end 360 a closed outline.
bool DrawFigureArc(QPainter &hDC, double centreX, double centreY, double radiusX, double radiusY,
                   double rotation, double start, double end, qint32 direction, qint32 colour, qint32 style,
                   qint32 width, double dashUnit);
bool DrawFigurePolyline(QPainter &hDC, const QList<QPointF> &points);
bool DrawFigurePolygon(QPainter &hDC, const QList<QPointF> &points, bool fill, qint32 colour);

// The patterns of the older shape helpers, rebuilt before every page; the figure pens above
// build their own.
void InitDashPatterns();
const QList<QList<qint32>> &dashPatterns();

// Draws `text` on one line from (left, top), narrowed so that it fits `width`, and spread
// over the width by adding to `pitch`. When the text fits as it is, nothing is drawn and
// result is -1: the caller draws it. When it cannot be narrowed enough, the box outline is
// drawn instead. With reportFlag 1 the result is the width used.
void DrawCompressedText(QPainter &hDC, const QString &text, double left, double top, double width, double height,
                        qint32 spare, double angle, double pitch, qint32 italic, qint32 mode, qint32 colour,
                        const QString &faceName, qint32 reportFlag, double &result, qint32 outlineOnly,
                        float twipsPerPixelX, float twipsPerPixelY);

} // namespace print
