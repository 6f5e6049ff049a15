#pragma once

// The small drawing objects the page renderer passes around: a rectangle and a point in the
// device's logical units, and the brush and pen it selects into the page's device context.
// Brushes and pens hold the Qt value they stand for; "creating" one cannot fail here, so
// only the parameter checks of the stock objects remain as errors.

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPen>
#include <QRegion>

namespace print {

// A Windows colour (&HBBGGRR) as Qt's colour.
QColor colorFromRgb(qint32 rgb);

class dwPoint final
{
public:
    qint32 X = 0;
    qint32 Y = 0;

    // Second names when the point carries a size.
    qint32 cx() const { return X; }
    qint32 cy() const { return Y; }
    void setCx(qint32 value) { X = value; }
    void setCy(qint32 value) { Y = value; }

    void SetPoint(qint32 x, qint32 y) { X = x; Y = y; }
    // Copies this point into `other` (the opposite direction to dwRECT::CopyRect).
    void CopyPoint(dwPoint &other) const { other = *this; }
    bool EqualToPoint(const dwPoint &other) const { return X == other.X && Y == other.Y; }
    void OffsetPoint(qint32 dx, qint32 dy) { X += dx; Y += dy; }
    void SetPointEmpty() { X = 0; Y = 0; }

    bool operator==(const dwPoint &) const = default;
};

// Laid out as a Windows RECT (four Longs, 16 bytes) so that its bytes can be copied as one.
class dwRECT final
{
public:
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;

    void SetRect(qint32 left, qint32 top, qint32 right, qint32 bottom);
    // Copies `other` into this rectangle.
    void CopyRect(const dwRECT &other) { *this = other; }
    bool EqualRect(const dwRECT &first, const dwRECT &second) const { return first == second; }
    bool PtInRect(const dwPoint &point) const;
    void InflateRect(qint32 dx, qint32 dy);
    void OffsetRect(qint32 dx, qint32 dy);
    bool IntersectRect(const dwRECT &first, const dwRECT &second);
    bool SubtractRect(const dwRECT &first, const dwRECT &second);
    bool UnionRect(const dwRECT &first, const dwRECT &second);
    void SetRectEmpty() { *this = dwRECT(); }
    bool IsRectEmpty() const { return Right <= Left || Bottom <= Top; }

    // Copies the 16 bytes of the four edges to `address`; a null address raises the plain
    // error 5 (source "dwRECT") and copies nothing.
    void CopyToRECT(void *address) const;
    const void *GetAddress() const { return &Left; }

    bool operator==(const dwRECT &) const = default;
};

// Laid out as a Windows LOGBRUSH (12 bytes).
class dwLogBrush final
{
public:
    qint32 lbStyle = 0;
    qint32 lbColor = 0;
    qint32 lbHatch = 0;

    // A null address raises error 5 (source "dwLogBrush") and copies nothing.
    void CopyToLOGBRUSH(void *address) const;
    void CopyFromLOGBRUSH(const void *address);

    bool operator==(const dwLogBrush &) const = default;
};

class dwBrush final
{
public:
    static constexpr qint16 WHITE_BRUSH = 0;
    static constexpr qint16 LTGRAY_BRUSH = 1;
    static constexpr qint16 GRAY_BRUSH = 2;
    static constexpr qint16 DKGRAY_BRUSH = 3;
    static constexpr qint16 BLACK_BRUSH = 4;
    static constexpr qint16 NULL_BRUSH = 5;

    dwBrush();

    const QBrush &hBrush() const { return m_brush; }
    // A brush handed in is never owned.
    void setHBrush(const QBrush &brush);
    bool Created() const { return m_created; }
    void setCreated(bool value) { if (value) m_created = true; }
    void Cleanup();

    // An index outside 0-5 is swallowed: the brush stays as Cleanup left it.
    void GetStockObject(qint16 index);
    void CreateSolidBrush(qint32 colour);
    // Hatch styles 0-5 (horizontal, vertical, forward and backward diagonal, cross, diagonal
    // cross); another style raises 30000 and keeps the held brush.
    void CreateHatchBrush(qint32 style, qint32 colour);
    void CreateBrushIndirect(const dwLogBrush &description);

    static QBrush stockBrush(qint16 index);

private:
    QBrush m_brush;
    bool m_created = false;
};

class dwPen final
{
public:
    static constexpr qint16 WHITE_PEN = 6;
    static constexpr qint16 BLACK_PEN = 7;
    static constexpr qint16 NULL_PEN = 8;

    dwPen();

    const QPen &hPen() const { return m_pen; }
    void setHPen(const QPen &pen);  // not owned
    void Cleanup();

    // An index outside 6-8 raises 30006 to the caller.
    void GetStockObject(qint16 index);
    // Windows pen styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 null, 6 inside
    // frame. A width of 0 is the thinnest line the device draws. An unknown style fails: the
    // pen is left as the white stock pen and 30000 is raised.
    void CreatePen(qint32 style, qint32 width, qint32 colour);
    // A ready-made pen (the figure pens) owned by this object.
    void adoptPen(const QPen &pen);

    bool owned() const { return m_owned; }
    static QPen stockPen(qint16 index);

private:
    QPen m_pen;
    bool m_owned = false;
};

// A region (clipping, filling, hit tests). The wrapper never deletes its region; here a
// region is a value, so "handle" and region are one.
class dwRegion final
{
public:
    // Windows CombineRgn modes.
    enum Mode : qint32 { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
    // Windows fill modes of a polygon region.
    enum FillMode : qint32 { ALTERNATE = 1, WINDING = 2 };

    const QRegion &hRegion() const { return m_region; }
    void setHRegion(const QRegion &region) { m_region = region; }

    // This region becomes first combined with second; an unknown mode raises 30000. The
    // result is the region kind: 1 empty, 2 one rectangle, 3 complex.
    qint32 CombineRgn(const dwRegion &first, const dwRegion &second, qint32 mode);
    bool EqualToRgn(const dwRegion &other) const noexcept { return m_region == other.m_region; }
    qint32 OffsetRgn(qint32 dx, qint32 dy);
    bool PointInRegion(const dwPoint &point) const noexcept;
    bool RectInRegion(const dwRECT &rect) const noexcept;
    void SetRectRgn(const dwRECT &rect);
    void CreateRectRgn(const dwRECT &rect);
    void CreateEllipticRgn(const dwRECT &rect);
    void CreatePolygonRgn(const QList<dwPoint> &points, qint32 fillMode);
    void CreateRoundRectRgn(const dwRECT &rect, qint32 ellipseWidth, qint32 ellipseHeight);

    // The kind of a region as Windows counts it.
    static qint32 regionKind(const QRegion &region);

private:
    QRegion m_region;
};

// A bitmap the wrapper owns, unless it is one of the system's.
class dwBitmap final
{
public:
    const QImage &hBitmap() const { return m_image; }
    // The image a memory context draws into while the bitmap is selected there.
    QImage &image() { return m_image; }
    bool IsStockBitmap() const;

    // Monochrome (1 bit) or 32-bit bitmaps from raw rows (each row padded to 2 bytes, as
    // Windows lays out device-dependent bitmaps); other depths or too few bytes raise 30000.
    void CreateBitmap(qint32 width, qint32 height, qint32 planes, qint32 bitsPerPixel, const QByteArray &bits);
    // A white bitmap of the size in the depth of the context's device; 30000 for no size.
    void CreateCompatibleBitmap(const class dwDeviceContext &context, qint32 width, qint32 height);
    // Copies the rows' bytes out (at most `count`); 30001 without a bitmap.
    QByteArray GetBitmapBits(qint32 count) const;
    // Copies bytes into the rows; the count actually taken.
    qint32 SetBitmapBits(const QByteArray &bits);
    qint32 Height() const;
    qint32 Width() const;
    // Loads a picture file (the module's resource stands for a file here); 30000 when it is
    // not one.
    void LoadBitmap(const QString &fileName);
    void ClearBitmap() noexcept;
    void CopyFrom(const dwBitmap &source);

private:
    void requireBitmap() const;

    QImage m_image;
};

} // namespace print
