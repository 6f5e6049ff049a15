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

#include <optional>

class QPainter;
class QString;

namespace print {

// DrawText format flags.
enum DrawTextFlag : qint32 { DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2, DT_VCENTER = 4, DT_BOTTOM = 8,
                             DT_WORDBREAK = 16, DT_SINGLELINE = 32, DT_NOCLIP = 256 };

class dwDeviceContext final
{
public:
    dwDeviceContext() = default;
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
    // anything else is looked at.
    qint32 DrawText(const QString &text, qint32 count, const dwRECT &rect, qint32 format);

    // A text's extent in twips with the painter's font.
    float TextWidth(const QString &text) const;
    float TextHeight(const QString &text) const;

private:
    void requireDc() const;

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
