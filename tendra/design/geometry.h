#pragma once

// The small value classes of the sheet design model: points, sizes, rectangles and fonts,
// all in twips (1440 per inch, 567 per centimetre) or points for font sizes.

#include "keyedlist.h"

#include <QString>

namespace design {

// A Single or Double position as whole twips, halves to the even neighbour, clamped to the
// Long range (NaN gives 0). Files may hold positions that the Long conversion would refuse;
// drawing and the designer read them through this and never fail on them.
qint32 wholeTwips(double value);

struct CPoint final
{
    float X = 0;
    float Y = 0;
    bool operator==(const CPoint &) const = default;
};

struct CSize final
{
    qint32 cx = 0;
    qint32 cy = 0;
    bool operator==(const CSize &) const = default;
};

// Defined with its defaults for completeness; nothing in the program creates one yet.
struct CRect final
{
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 500;
    qint32 Bottom = 300;
    bool operator==(const CRect &) const = default;
};

// "ＭＳ 明朝": full-width ＭＳ, an ASCII blank, then 明朝. Files keep this name; the renderer
// substitutes IPA Mincho when it draws.
QString defaultFontName();

struct CFont final
{
    QString Name = defaultFontName();
    float SIZE = 14;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    qint32 Color = 0;
    bool operator==(const CFont &) const = default;
};

// Points in the order added, optionally keyed; errors are ignored as in every collection of
// the model but pictures and circles.
class CPoints final
{
public:
    // Appends a point; a key already in use leaves it out of the collection (nullptr).
    CPoint *Add(float x, float y, const QString &key = QString());
    CPoint *Item(int position) { return m_points.item(position); }
    CPoint *Item(const QString &key) { return m_points.item(key); }
    const CPoint *Item(int position) const { return m_points.item(position); }
    const CPoint *Item(const QString &key) const { return m_points.item(key); }
    qint32 Count() const { return m_points.count(); }
    void Remove(int position) { m_points.remove(position); }
    void Remove(const QString &key) { m_points.remove(key); }

    auto begin() { return m_points.begin(); }
    auto end() { return m_points.end(); }
    auto begin() const { return m_points.begin(); }
    auto end() const { return m_points.end(); }

    bool operator==(const CPoints &) const = default;

private:
    KeyedList<CPoint> m_points;
};

} // namespace design
