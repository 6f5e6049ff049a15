/*
 * Keeps Windows drawing semantics (edge rules, packed colours, stock objects, error numbers) on
 * top of Qt values. Rectangles use half-open edges, and the region functions turn them into Qt's
 * inclusive boxes before building or testing a region. Brushes and pens carry a flag telling
 * whether they were created here, and each setter passes through Cleanup, which resets only
 * flagged objects to the white stock one. Bitmaps hold a QImage whose null state means "no
 * bitmap"; raw bytes go in and out with the row padding of Windows rather than that of QImage.
 */
#include "gdiobjects.h"

#include "dwdevicecontext.h"
#include "dwerrors.h"

#include <vberror.h>

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QBitmap>
#include <QPolygon>

#include <algorithm>
#include <cstring>

namespace print {

QColor colorFromRgb(qint32 rgb)
{
    // The lowest byte is red, so &H0080FF becomes red 255, green 128, blue 0.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

namespace {

// dwRECT raises the bare number, without the object-error base or a text.
[[noreturn]] void raiseRectError(qint32 code)
{
    throw vb::Error(code, code == 5 ? vb::errorDescription(5) : QString(), QStringLiteral("dwRECT"));
}

} // namespace

void dwRECT::SetRect(qint32 left, qint32 top, qint32 right, qint32 bottom)
{
    Left = left;
    Top = top;
    Right = right;
    Bottom = bottom;
}

bool dwRECT::PtInRect(const dwPoint &point) const
{
    // The right and bottom edges lie outside: a rectangle 0,0,10,10 contains 9,9 but not 10,10.
    return point.X >= Left && point.X < Right && point.Y >= Top && point.Y < Bottom;
}

void dwRECT::InflateRect(qint32 dx, qint32 dy)
{
    // Every edge moves by the full amount, so the width changes by twice dx: 10..20 with dx 3
    // becomes 7..23. Negative amounts shrink the rectangle.
    Left -= dx;
    Right += dx;
    Top -= dy;
    Bottom += dy;
}

void dwRECT::OffsetRect(qint32 dx, qint32 dy)
{
    Left += dx;
    Right += dx;
    Top += dy;
    Bottom += dy;
}

bool dwRECT::IntersectRect(const dwRECT &first, const dwRECT &second)
{
    // The result is built apart from this object, because a caller may pass this same rectangle as
    // an operand.
    dwRECT result;
    result.SetRect(std::max(first.Left, second.Left), std::max(first.Top, second.Top),
                   std::min(first.Right, second.Right), std::min(first.Bottom, second.Bottom));
    // Operands that only touch or lie apart give crossed or equal edges, such as Left 10 and Right
    // 5. These are reduced to four zeros, so an empty result has one form and compares equal to a
    // fresh rectangle.
    if (result.IsRectEmpty())
        result.SetRectEmpty();
    *this = result;
    return !IsRectEmpty();
}

// As Windows: the difference is only a rectangle when the second one covers a whole side
// strip of the first; otherwise the result is the first rectangle unchanged.
bool dwRECT::SubtractRect(const dwRECT &first, const dwRECT &second)
{
    dwRECT result = first;
    dwRECT overlap;
    if (overlap.IntersectRect(first, second)) {
        // The overlap never reaches outside the first rectangle, so comparing edges for equality
        // is enough to tell whether it spans a whole side.
        const bool fullWidth = overlap.Left == first.Left && overlap.Right == first.Right;
        const bool fullHeight = overlap.Top == first.Top && overlap.Bottom == first.Bottom;
        if (fullWidth && fullHeight) {
            result.SetRectEmpty();
        } else if (fullWidth) {
            // 0,0,10,10 minus 0,0,10,4 leaves 0,4,10,10. A strip from 3 to 6 touches neither edge,
            // so both tests fail and the first rectangle stays whole, since its remainder would be
            // two pieces.
            if (overlap.Top == first.Top)
                result.Top = overlap.Bottom;
            else if (overlap.Bottom == first.Bottom)
                result.Bottom = overlap.Top;
        } else if (fullHeight) {
            if (overlap.Left == first.Left)
                result.Left = overlap.Right;
            else if (overlap.Right == first.Right)
                result.Right = overlap.Left;
        }
    }
    *this = result;
    return !IsRectEmpty();
}

bool dwRECT::UnionRect(const dwRECT &first, const dwRECT &second)
{
    // Empty operands are left out of the union; otherwise the coordinates of an empty rectangle
    // would still stretch the result.
    if (first.IsRectEmpty() && second.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    if (first.IsRectEmpty()) {
        *this = second;
        return true;
    }
    if (second.IsRectEmpty()) {
        *this = first;
        return true;
    }
    // All four values are computed before SetRect stores any of them, so either operand may be
    // this rectangle.
    SetRect(std::min(first.Left, second.Left), std::min(first.Top, second.Top),
            std::max(first.Right, second.Right), std::max(first.Bottom, second.Bottom));
    return true;
}

void dwRECT::CopyToRECT(void *address) const
{
    if (!address)
        raiseRectError(5);
    // The order left, top, right, bottom is the RECT layout. The caller must provide 16 writable
    // bytes; memcpy puts no alignment demand on the address.
    const qint32 edges[4] = {Left, Top, Right, Bottom};
    std::memcpy(address, edges, sizeof edges);
}

void dwLogBrush::CopyToLOGBRUSH(void *address) const
{
    if (!address)
        RaiseDwError(5, QStringLiteral("dwLogBrush"));
    const qint32 fields[3] = {lbStyle, lbColor, lbHatch};
    std::memcpy(address, fields, sizeof fields);
}

void dwLogBrush::CopyFromLOGBRUSH(const void *address)
{
    if (!address)
        RaiseDwError(5, QStringLiteral("dwLogBrush"));
    // The bytes go through a local array, so the source needs no alignment, but all 12 bytes must
    // be readable.
    qint32 fields[3];
    std::memcpy(fields, address, sizeof fields);
    lbStyle = fields[0];
    lbColor = fields[1];
    lbHatch = fields[2];
}

QBrush dwBrush::stockBrush(qint16 index)
{
    switch (index) {
    case WHITE_BRUSH: return QBrush(Qt::white);
    case LTGRAY_BRUSH: return QBrush(QColor(192, 192, 192));
    case GRAY_BRUSH: return QBrush(QColor(128, 128, 128));
    case DKGRAY_BRUSH: return QBrush(QColor(64, 64, 64));
    case BLACK_BRUSH: return QBrush(Qt::black);
    // NULL_BRUSH has no case of its own and ends here, as does an unknown index: both paint
    // nothing.
    default: return QBrush(Qt::NoBrush);
    }
}

dwBrush::dwBrush() : m_brush(stockBrush(WHITE_BRUSH)) {}

void dwBrush::setHBrush(const QBrush &brush)
{
    // Cleanup has to come before the assignment. It clears the created flag, and run afterwards it
    // could replace the new brush with the white one.
    Cleanup();
    m_brush = brush;
}

void dwBrush::Cleanup()
{
    // A stock brush or one handed in is not flagged, so it stays in place; only a created brush
    // gives way to white.
    if (!m_created)
        return;
    m_created = false;
    m_brush = stockBrush(WHITE_BRUSH);
}

void dwBrush::GetStockObject(qint16 index)
{
    Cleanup();
    if (index < WHITE_BRUSH || index > NULL_BRUSH)
        return;  // the out-of-range error is swallowed here by design
    m_brush = stockBrush(index);
}

void dwBrush::CreateSolidBrush(qint32 colour)
{
    Cleanup();
    m_brush = QBrush(colorFromRgb(colour));
    m_created = true;
}

void dwBrush::CreateHatchBrush(qint32 style, qint32 colour)
{
    static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                  Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // Checked before Cleanup, so a bad style leaves the held brush and its flag untouched. The
    // check also bounds the index into the table.
    if (style < 0 || style > 5)
        RaiseDwError(DwApiResult, QStringLiteral("dwBrush"));
    Cleanup();
    m_brush = QBrush(colorFromRgb(colour), kHatches[style]);
    m_created = true;
}

void dwBrush::CreateBrushIndirect(const dwLogBrush &description)
{
    // LOGBRUSH styles: 0 solid, 1 hollow, 2 hatched.
    switch (description.lbStyle) {
    case 0: CreateSolidBrush(description.lbColor); return;
    case 1:
        // A hollow brush counts as created too, so the next Cleanup turns it back to white. Its
        // colour and hatch are ignored.
        Cleanup();
        m_brush = QBrush(Qt::NoBrush);
        m_created = true;
        return;
    case 2: CreateHatchBrush(description.lbHatch, description.lbColor); return;
    default: RaiseDwError(DwApiResult, QStringLiteral("dwBrush"));
    }
}

QPen dwPen::stockPen(qint16 index)
{
    switch (index) {
    // Width 0 makes a cosmetic pen in Qt: it stays one pixel wide whatever scale the painter uses.
    case WHITE_PEN: return QPen(Qt::white, 0);
    case BLACK_PEN: return QPen(Qt::black, 0);
    default: return QPen(Qt::NoPen);
    }
}

dwPen::dwPen() : m_pen(stockPen(WHITE_PEN)) {}

void dwPen::setHPen(const QPen &pen)
{
    Cleanup();
    m_pen = pen;
}

void dwPen::Cleanup()
{
    if (!m_owned)
        return;
    m_owned = false;
    m_pen = stockPen(WHITE_PEN);
}

void dwPen::GetStockObject(qint16 index)
{
    // The old pen is released before the index is checked, so an owned pen is already white when
    // the error is raised.
    Cleanup();
    if (index < WHITE_PEN || index > NULL_PEN)
        RaiseDwError(DwInvalidParameter, QStringLiteral("dwPen"));
    m_pen = stockPen(index);
}

void dwPen::CreatePen(qint32 style, qint32 width, qint32 colour)
{
    static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                               Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine};
    // Runs before the style check: on an unknown style an owned pen has been given up, while one
    // that was not owned stays as it is.
    Cleanup();
    if (style < 0 || style > 6)
        RaiseDwError(DwApiResult, QStringLiteral("dwPen"));
    // Style 1 with width 5 ends up with width 0, style 0 with width 5 keeps it, and a negative
    // width counts as 0.
    QPen pen(colorFromRgb(colour));
    pen.setStyle(kStyles[style]);
    // Windows draws the styled patterns only one pixel wide.
    pen.setWidth(style >= 1 && style <= 4 ? 0 : std::max(0, width));
    m_pen = pen;
    m_owned = true;
}

void dwPen::adoptPen(const QPen &pen)
{
    // Ownership only means that the next Cleanup replaces the pen with the white stock pen; the
    // QPen itself is a value.
    Cleanup();
    m_pen = pen;
    m_owned = true;
}

namespace {

QRect boxOf(const dwRECT &rect)
{
    // QRect takes inclusive corners, hence the minus one: edges 0 and 10 cover pixels 0 to 9, a
    // width of 10.
    return QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1));
}

// Regions are sets of pixels: curved outlines are rasterised at the pixel grid.
QRegion regionOfPath(const QPainterPath &path)
{
    QImage mask(path.boundingRect().toAlignedRect().size().grownBy(QMargins(0, 0, 1, 1)), QImage::Format_Mono);
    if (mask.isNull())
        return {};
    mask.fill(0);
    const QPoint origin = path.boundingRect().toAlignedRect().topLeft();
    {
        // The inner scope ends the painter before the mask is read below; an image should not be
        // converted while it is still being painted.
        QPainter painter(&mask);
        // The path may start anywhere, even at negative coordinates, so it is moved to the mask's
        // corner here and the region is moved back at the end.
        painter.translate(-origin);
        painter.fillPath(path, Qt::color1);
    }
    QRegion region(QBitmap::fromImage(mask));
    return region.translated(origin);
}

} // namespace

qint32 dwRegion::regionKind(const QRegion &region)
{
    return region.isEmpty() ? 1 : region.rectCount() == 1 ? 2 : 3;
}

qint32 dwRegion::CombineRgn(const dwRegion &first, const dwRegion &second, qint32 mode)
{
    // Each case computes a new region before assigning it, so this object may also be an operand.
    // An unknown mode raises with the region unchanged.
    switch (mode) {
    case RGN_AND: m_region = first.m_region.intersected(second.m_region); break;
    case RGN_OR: m_region = first.m_region.united(second.m_region); break;
    case RGN_XOR: m_region = first.m_region.xored(second.m_region); break;
    case RGN_DIFF: m_region = first.m_region.subtracted(second.m_region); break;
    case RGN_COPY: m_region = first.m_region; break;
    default: RaiseDwError(DwApiResult, QStringLiteral("dwRegion"));
    }
    return regionKind(m_region);
}

qint32 dwRegion::OffsetRgn(qint32 dx, qint32 dy)
{
    m_region.translate(dx, dy);
    return regionKind(m_region);
}

bool dwRegion::PointInRegion(const dwPoint &point) const noexcept
{
    return m_region.contains(QPoint(point.X, point.Y));
}

bool dwRegion::RectInRegion(const dwRECT &rect) const noexcept
{
    // Sharing an edge is no hit: a region over 0..10 is not touched by a rectangle starting at 10.
    return !rect.IsRectEmpty() && m_region.intersects(boxOf(rect));
}

void dwRegion::SetRectRgn(const dwRECT &rect)
{
    m_region = rect.IsRectEmpty() ? QRegion() : QRegion(boxOf(rect));
}

void dwRegion::CreateRectRgn(const dwRECT &rect)
{
    SetRectRgn(rect);
}

void dwRegion::CreateEllipticRgn(const dwRECT &rect)
{
    m_region = rect.IsRectEmpty() ? QRegion() : QRegion(boxOf(rect), QRegion::Ellipse);
}

void dwRegion::CreatePolygonRgn(const QList<dwPoint> &points, qint32 fillMode)
{
    // The old region is dropped before the error is raised, so a caller that catches it is left
    // with an empty one.
    if (points.size() < 3 || (fillMode != ALTERNATE && fillMode != WINDING)) {
        m_region = QRegion();
        RaiseDwError(DwApiResult, QStringLiteral("dwRegion"));
    }
    QPolygon polygon;
    for (const dwPoint &p : points)
        polygon.append(QPoint(p.X, p.Y));
    // The modes differ where outlines cross: the middle of a five-pointed star drawn in one stroke
    // is filled with WINDING and left open with ALTERNATE.
    m_region = QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

void dwRegion::CreateRoundRectRgn(const dwRECT &rect, qint32 ellipseWidth, qint32 ellipseHeight)
{
    // An empty rectangle is an error here, whereas the rectangular and elliptic regions accept it
    // and become empty.
    if (rect.IsRectEmpty()) {
        m_region = QRegion();
        RaiseDwError(DwApiResult, QStringLiteral("dwRegion"));
    }
    QPainterPath path;
    // The parameters are full corner ellipse sizes and Qt wants radii: a width of 20 gives a
    // radius of 10.
    path.addRoundedRect(QRectF(boxOf(rect)), ellipseWidth / 2.0, ellipseHeight / 2.0);
    m_region = regionOfPath(path);
}

bool dwBitmap::IsStockBitmap() const
{
    requireBitmap();
    return false;  // no system bitmaps here: LoadBitmap reads files
}

void dwBitmap::requireBitmap() const
{
    if (m_image.isNull())
        RaiseDwError(DwUninitialized, QStringLiteral("dwBitmap"));
}

void dwBitmap::CreateBitmap(qint32 width, qint32 height, qint32 planes, qint32 bitsPerPixel, const QByteArray &bits)
{
    // Clearing first means that rejected parameters leave no bitmap behind, not the earlier one.
    ClearBitmap();
    if (width <= 0 || height <= 0 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32))
        RaiseDwError(DwApiResult, QStringLiteral("dwBitmap"));
    m_image = QImage(width, height, bitsPerPixel == 1 ? QImage::Format_Mono : QImage::Format_RGB32);
    if (bitsPerPixel == 1)
        m_image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // QImage does not initialise its pixels. Zero is black in both depths, and rows that the given
    // bytes do not reach keep it.
    m_image.fill(0);
    if (!bits.isEmpty())
        SetBitmapBits(bits);
}

void dwBitmap::CreateCompatibleBitmap(const dwDeviceContext &context, qint32 width, qint32 height)
{
    ClearBitmap();
    if (width <= 0 || height <= 0)
        RaiseDwError(DwApiResult, QStringLiteral("dwBitmap"));
    // A context without a device counts as monochrome.
    const qint32 depth = context.hdc() ? context.GetDeviceCaps().BITSPIXEL() : 1;
    m_image = QImage(width, height, depth == 1 ? QImage::Format_Mono : QImage::Format_RGB32);
    if (depth == 1)
        m_image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // In the one-bit format the fill value is a colour table index, and index 1 is white.
    m_image.fill(depth == 1 ? 1 : qRgb(255, 255, 255));
}

namespace {

// Windows rows of a device-dependent bitmap are padded to a whole number of 16-bit words.
qsizetype rowBytes(const QImage &image)
{
    // A 17-pixel monochrome row needs 17 bits, which round up to two words or 4 bytes; three
    // 32-bit pixels take 12 bytes.
    const qsizetype bits = qsizetype(image.width()) * image.depth();
    return (bits + 15) / 16 * 2;
}

} // namespace

QByteArray dwBitmap::GetBitmapBits(qint32 count) const
{
    requireBitmap();
    QByteArray bytes;
    // QImage pads rows to 4 bytes, so its lines cannot be copied whole: a 10-pixel monochrome row
    // is 2 bytes here and 4 in the image.
    const qsizetype row = rowBytes(m_image);
    for (int y = 0; y < m_image.height() && bytes.size() < count; ++y)
        bytes.append(reinterpret_cast<const char *>(m_image.constScanLine(y)), std::min(row, m_image.bytesPerLine()));
    // The loop adds whole rows and may overshoot the count; the surplus is cut off here.
    return bytes.left(count);
}

qint32 dwBitmap::SetBitmapBits(const QByteArray &bits)
{
    requireBitmap();
    const qsizetype row = std::min(rowBytes(m_image), m_image.bytesPerLine());
    qsizetype taken = 0;
    for (int y = 0; y < m_image.height() && taken < bits.size(); ++y) {
        // The last row may be partial: 5 bytes into 2-byte rows fill two rows and half of the
        // third, and 5 is returned. Bytes beyond the last row are not taken.
        const qsizetype n = std::min(row, bits.size() - taken);
        std::memcpy(m_image.scanLine(y), bits.constData() + taken, size_t(n));
        taken += n;
    }
    return qint32(taken);
}

qint32 dwBitmap::Height() const
{
    requireBitmap();
    return m_image.height();
}

qint32 dwBitmap::Width() const
{
    requireBitmap();
    return m_image.width();
}

void dwBitmap::LoadBitmap(const QString &fileName)
{
    ClearBitmap();
    QImage image(fileName);
    if (image.isNull())
        RaiseDwError(DwApiResult, QStringLiteral("dwBitmap"));
    // One fixed 32-bit format keeps the byte functions independent of how the picture file was
    // stored.
    m_image = image.convertToFormat(QImage::Format_RGB32);
}

void dwBitmap::ClearBitmap() noexcept
{
    m_image = QImage();
}

void dwBitmap::CopyFrom(const dwBitmap &source)
{
    source.requireBitmap();
    requireBitmap();
    QPainter painter(&m_image);
    // Source mode replaces pixels instead of blending them. The picture is drawn unscaled at the
    // top left, so a larger source is cut off and a smaller one leaves the remaining pixels alone.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, source.m_image);
}

} // namespace print
