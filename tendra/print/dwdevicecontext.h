#pragma once

// The page's device context: a borrowed painter with the Windows drawing state the renderer
// relies on (text colour, background mode, the brush and pen selected through it and what was
// selected before). Coordinates are device pixels. When the wrapper lets the painter go, the
// pen and brush that were there before its first selection go back in; the painter itself
// stays its owner's.

#include "dwdevcaps.h"
#include "gdiobjects.h"

#include <QBrush>
#include <QColor>
#include <QPen>

#include <QList>
#include <QPainterPath>
#include <QTransform>

#include <memory>
#include <optional>

class QImage;
class QPainter;
class QPicture;
class QPolygon;
class QString;

namespace print {

// DrawText format flags.
enum DrawTextFlag : qint32 { DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2, DT_VCENTER = 4, DT_BOTTOM = 8,
                             DT_WORDBREAK = 16, DT_SINGLELINE = 32, DT_NOCLIP = 256 };

class dwDeviceContext final
{
public:
    dwDeviceContext();
    ~dwDeviceContext();
    dwDeviceContext(const dwDeviceContext &) = delete;
    dwDeviceContext &operator=(const dwDeviceContext &) = delete;

    QPainter *hdc() const { return m_hdc; }
    // Attaches a painter as borrowed. A painter that is not painting raises 380 and changes
    // nothing; a held painter is let go first.
    void setHdc(QPainter *painter);
    void Attach(QPainter *painter) { setHdc(painter); }
    qint32 DCsource() const { return m_source; }
    bool IsMetafile() const { return m_source == 3 || m_source == 4; }
    // Lets the painter go (forgiving); also run by the destructor.
    void Detach();
    void Delete() { Detach(); }

    const dwDevCaps &GetDeviceCaps() const;

    // Select an object, or deselect with nullptr: the earlier pen or brush goes back when one
    // of that kind was selected through this wrapper; nothing happens otherwise.
    void SelectObjectBrush(const dwBrush *brush);
    void SelectObjectPen(const dwPen *pen);
    void SelectBrush(const dwBrush *brush) noexcept;
    void SelectPen(const dwPen *pen) noexcept;

    // 1 transparent, 2 opaque; returns the previous mode.
    qint32 SetBkMode(qint32 mode);
    qint32 SetTextColor(qint32 colour);  // returns the previous colour
    qint32 SetBkColor(qint32 colour);
    qint32 textColor() const { return m_textColor; }

    // Windows Rectangle: filled with the selected brush, outlined with the selected pen, the
    // right and bottom edge excluded.
    void Rectangle(const dwRECT &rect);
    void DrawRectangle(const dwRECT &rect) noexcept;
    // Windows Arc: counter-clockwise from the start radial to the end radial.
    void Arc(const dwPoint &corner1, const dwPoint &corner2, const dwPoint &start, const dwPoint &end);
    void DrawArc(const dwRECT &rect, const dwPoint &start, const dwPoint &end) noexcept;
    void MoveTo(const dwPoint &point);
    void LineTo(const dwPoint &point);
    void DrawLine(const dwPoint &from, const dwPoint &to) noexcept;

    // Draws `text` (count -1: all of it) in `rect` with the DrawText format flags in the text
    // colour and the painter's font; returns the height drawn. An empty text returns 0 before
    // anything else is looked at. A tab shows as a half-width blank.
    qint32 DrawText(const QString &text, qint32 count, const dwRECT &rect, qint32 format);

    // A text's extent in twips with the painter's font.
    float TextWidth(const QString &text) const;
    float TextHeight(const QString &text) const;

    // Raster operations of the block transfers.
    static constexpr qint32 SRCCOPY = 0x00CC0020;
    static constexpr qint32 SRCPAINT = 0x00EE0086;
    static constexpr qint32 SRCAND = 0x008800C6;
    static constexpr qint32 SRCINVERT = 0x00660046;
    static constexpr qint32 SRCERASE = 0x00440328;
    static constexpr qint32 PATCOPY = 0x00F00021;
    static constexpr qint32 PATINVERT = 0x005A0049;
    static constexpr qint32 DSTINVERT = 0x00550009;
    static constexpr qint32 BLACKNESS = 0x00000042;
    static constexpr qint32 WHITENESS = 0x00FF0062;
    // Path point kinds of GetPath and PolyDraw.
    static constexpr quint8 PT_CLOSEFIGURE = 1;
    static constexpr quint8 PT_LINETO = 2;
    static constexpr quint8 PT_BEZIERTO = 4;
    static constexpr quint8 PT_MOVETO = 6;
    // Mapping modes.
    enum MapMode : qint32 { MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5,
                            MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8 };

    // A memory context drawing into a bitmap selected with SelectObjectBitmap (at first a
    // 1 x 1 monochrome one, as Windows gives); 30000 for a wrapper without context.
    std::unique_ptr<dwDeviceContext> CreateCompatibleDC() const;
    std::unique_ptr<dwDeviceContext> CreateCompatible() const noexcept;
    // Records what is drawn from here on as a picture (the enhanced metafile); `fileName`
    // not empty: the picture is written there when the wrapper lets it go. Replaces a held
    // context without letting it go, as Windows does.
    void CreateEnhMetaFile(const QString &fileName, const dwRECT &bounds);
    // The recorded picture; nullptr unless this is a metafile context.
    const QPicture *metafile() const;
    // Writes the closed recording (after the wrapper let it go) to a file; 30000 while it
    // still records or when it cannot be written.
    void CopyEnhMetaFile(const QString &fileName) const;
    // On a memory context the bitmap becomes the drawing surface; elsewhere 30000.
    void SelectObjectBitmap(dwBitmap *bitmap);
    void SelectBitmap(dwBitmap *bitmap) noexcept;

    // Saved states: SaveDC gives the depth, RestoreDC(n) goes back to depth n - 1, RestoreDC
    // of a negative n that many states back.
    qint32 SaveDC();
    void RestoreDC(qint32 id);
    qint32 Save() noexcept;
    void Restore(qint32 id) noexcept;

    // Mapping between logical units and device pixels.
    qint32 SetMapMode(qint32 mode);
    qint32 GetMapMode() const;
    dwPoint GetWindowOrgEx() const;
    dwPoint GetWindowExtEx() const;
    dwPoint GetViewportOrgEx() const;
    dwPoint GetViewportExtEx() const;
    dwPoint SetWindowOrgEx(qint32 x, qint32 y);
    dwPoint SetWindowExtEx(qint32 x, qint32 y);
    dwPoint SetViewportOrgEx(qint32 x, qint32 y);
    dwPoint SetViewportExtEx(qint32 x, qint32 y);
    dwPoint OffsetViewportOrgEx(qint32 dx, qint32 dy);
    dwPoint ScaleViewportExtEx(qint32 xNumerator, qint32 xDenominator, qint32 yNumerator, qint32 yDenominator);
    dwPoint ScaleWindowExtEx(qint32 xNumerator, qint32 xDenominator, qint32 yNumerator, qint32 yDenominator);
    void LPtoDP(QList<dwPoint> &points) const;
    void DPtoLP(QList<dwPoint> &points) const;

    // Clipping, in logical units for rectangles and device pixels for regions.
    qint32 SelectClipRgn(const dwRegion *region);
    qint32 ExtSelectClipRgn(const dwRegion *region, qint32 mode);
    qint32 IntersectClipRect(const dwRECT &rect);
    qint32 ExcludeClipRect(const dwRECT &rect);
    qint32 OffsetClipRgn(qint32 dx, qint32 dy);
    dwRECT GetClipBox() const;
    // Copies the clipping region into `region`; false when there is none.
    bool GetClipRgn(dwRegion &region) const;
    bool PtVisible(const dwPoint &point) const;
    bool RectVisible(const dwRECT &rect) const;

    // Regions.
    void FillRegion(const dwRegion &region, const dwBrush &brush);
    void FrameRgn(const dwRegion &region, const dwBrush &brush, qint32 width, qint32 height);
    void PaintRgn(const dwRegion &region);
    void InvertRgn(const dwRegion &region);

    // Paths: between BeginPath and EndPath the drawing members add to the path instead of
    // drawing.
    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    void StrokePath();
    void FillPath();
    void StrokeAndFillPath();
    void FlattenPath();
    void WidenPath();
    void SelectClipPath(qint32 mode);
    dwRegion PathToRegion();
    // The path's points and their kinds (PT_*); the count.
    qint32 GetPath(QList<dwPoint> &points, QList<quint8> &kinds) const;

    // Figures.
    void Ellipse(const dwRECT &rect);
    void Chord(const dwPoint &corner1, const dwPoint &corner2, const dwPoint &start, const dwPoint &end);
    void Pie(const dwPoint &corner1, const dwPoint &corner2, const dwPoint &start, const dwPoint &end);
    void ArcTo(const dwPoint &corner1, const dwPoint &corner2, const dwPoint &start, const dwPoint &end);
    void AngleArc(qint32 x, qint32 y, qint32 radius, float startAngle, float sweepAngle);
    void RoundRect(const dwRECT &rect, qint32 ellipseWidth, qint32 ellipseHeight);
    void Polygon(const QList<dwPoint> &points);
    void Polyline(const QList<dwPoint> &points);
    void PolylineTo(const QList<dwPoint> &points);
    void PolyBezier(const QList<dwPoint> &points);
    void PolyBezierTo(const QList<dwPoint> &points);
    void PolyPolyline(const QList<dwPoint> &points, const QList<qint32> &counts);
    // 30007 when the lists differ in length.
    void PolyDraw(const QList<dwPoint> &points, const QList<quint8> &kinds);
    void FillRect(const dwRECT &rect, const dwBrush &brush);
    void FrameRect(const dwRECT &rect, const dwBrush &brush);
    void InvertRect(const dwRECT &rect);
    void DrawFocusRect(const dwRECT &rect);

    // Pixels of an image device; elsewhere GetPixel gives -1 (CLR_INVALID) as 30000.
    qint32 SetPixel(qint32 x, qint32 y, qint32 colour);
    void SetPixelV(qint32 x, qint32 y, qint32 colour);
    qint32 GetPixel(qint32 x, qint32 y) const;
    qint32 GetNearestColor(qint32 colour) const;

    // Block transfers from an image device (the source context), with the raster
    // operations above; PatBlt with the selected brush.
    void BitBlt(qint32 x, qint32 y, qint32 width, qint32 height, const dwDeviceContext &source, qint32 sourceX,
                qint32 sourceY, qint32 rop);
    void StretchBlt(qint32 x, qint32 y, qint32 width, qint32 height, const dwDeviceContext &source, qint32 sourceX,
                    qint32 sourceY, qint32 sourceWidth, qint32 sourceHeight, qint32 rop);
    void PatBlt(qint32 x, qint32 y, qint32 width, qint32 height, qint32 rop);

    // Drawing state.
    qint32 SetROP2(qint32 mode);  // R2_COPYPEN 13, R2_NOT 6, R2_XORPEN 7, R2_MASKPEN 9, R2_MERGEPEN 15, ...
    qint32 GetROP2() const;
    qint32 SetPolyFillMode(qint32 mode);  // 1 alternate, 2 winding
    qint32 GetPolyFillMode() const;
    qint32 SetArcDirection(qint32 direction);  // 1 counter-clockwise, 2 clockwise
    qint32 GetArcDirection() const;
    qint32 GetBkColor() const;
    qint32 GetBkMode() const;
    dwPoint GetCurrentPositionEx() const;
    float SetMiterLimit(float limit);
    float GetMiterLimit() const;
    dwPoint SetBrushOrg(qint32 x, qint32 y);
    dwPoint GetBrushOrgEx() const;

    // Forgiving forms: errors give the empty value.
    void DrawEllipse(const dwRECT &rect) noexcept;
    void DrawRoundedRectangle(const dwRECT &rect, qint32 ellipseWidth, qint32 ellipseHeight) noexcept;
    void DrawPolygon(const QList<dwPoint> &points) noexcept;
    void DrawPolyline(const QList<dwPoint> &points) noexcept;
    void DrawPolyBezier(const QList<dwPoint> &points) noexcept;
    void DrawLineTo(const dwPoint &point) noexcept;
    void DrawPie(const dwRECT &rect, const dwPoint &start, const dwPoint &end) noexcept;
    void DrawChord(const dwRECT &rect, const dwPoint &start, const dwPoint &end) noexcept;
    void DrawAngleArc(qint32 x, qint32 y, qint32 radius, float startAngle, float sweepAngle) noexcept;
    void FillRectangle(const dwRECT &rect, const dwBrush &brush) noexcept;
    void FrameRectangle(const dwRECT &rect, const dwBrush &brush) noexcept;
    void InvertRectangle(const dwRECT &rect) noexcept;
    void PaintRegion(const dwRegion &region) noexcept;
    void FrameRegion(const dwRegion &region, const dwBrush &brush, qint32 width, qint32 height) noexcept;
    void InvertRegion(const dwRegion &region) noexcept;
    qint32 DeviceCapability(qint32 index) const noexcept;
    qint32 PolygonFillMode() const noexcept;
    void setPolygonFillMode(qint32 mode) noexcept;
    qint32 ArcDirection() const noexcept;

private:
    void requireDc() const;
    // Adds to the open path; false when no path is open (the caller draws).
    bool addToPath(const QPainterPath &piece);
    void applyMapping();
    QTransform mapping() const;
    QPolygon polygonOf(const QList<dwPoint> &points) const;
    void setRasterOperation(qint32 rop);
    QRectF arcBox(const dwPoint &corner1, const dwPoint &corner2) const;
    void arcAngles(const dwPoint &corner1, const dwPoint &corner2, const dwPoint &start, const dwPoint &end,
                   double &from, double &span) const;

    struct State
    {
        qint32 textColor, bkColor, bkMode, mapMode, rop2, fillMode, arcDirection;
        QPoint windowOrg, windowExt, viewportOrg, viewportExt;
    };
    State state() const;
    void setState(const State &state);

    // Contexts this wrapper made itself (memory and metafile contexts).
    std::unique_ptr<QImage> m_ownImage;
    std::unique_ptr<QPicture> m_ownPicture;
    std::unique_ptr<QPainter> m_ownPainter;
    QString m_metafileName;
    dwBitmap *m_selectedBitmap = nullptr;
    QTransform m_baseTransform;
    QList<State> m_saved;
    qint32 m_mapMode = MM_TEXT;
    QPoint m_windowOrg;
    QPoint m_windowExt{1, 1};
    QPoint m_viewportOrg;
    QPoint m_viewportExt{1, 1};
    qint32 m_rop2 = 13;
    qint32 m_fillMode = 1;
    qint32 m_arcDirection = 1;
    float m_miterLimit = 10;
    dwPoint m_brushOrigin;
    std::optional<QPainterPath> m_path;
    bool m_pathOpen = false;

    QPainter *m_hdc = nullptr;
    qint32 m_source = 0;
    mutable dwDevCaps m_caps;
    std::optional<QBrush> m_earlierBrush;
    std::optional<QPen> m_earlierPen;
    bool m_brushHeld = false;
    bool m_penHeld = false;
    qint32 m_textColor = 0;
    qint32 m_bkColor = 0xFFFFFF;
    qint32 m_bkMode = 1;
    dwPoint m_position;
};

} // namespace print
