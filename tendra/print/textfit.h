#pragma once

// Fitting the text of a label, data box or check item into its box: shrinking the font,
// narrowing, even spacing, vertical writing and wrapping. Each way of drawing is split into a
// layout function, which only measures and gives the pieces of text with their rectangles
// and DrawText formats, and a drawing function that hands those pieces to the page's device
// context. Everything is in device pixels.

#include "gdiobjects.h"
#include "textwrap.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

namespace print {

class CStdFont;
class dwDeviceContext;

// The private-use character vertical writing draws in place of "ー".
inline constexpr char16_t kVerticalLongVowel = 0xE009;

struct TextRun final
{
    QString text;
    dwRECT rect;
    qint32 format = 0;
    // A wrapped line that ends inside a name or a number ("水銀／屋町"): no layout that costs
    // the box less keeps it whole.
    bool partsName = false;
    bool operator==(const TextRun &) const = default;
};

TextMeasure painterMeasure(const QPainter &painter);
// Draws the runs through the context; U+E009 is drawn as a long vowel mark turned upright.
void drawRuns(dwDeviceContext &context, const QList<TextRun> &runs);

// Automatic line wrap: the lines of each paragraph (split at CR LF; an empty one adds no line,
// and a character wider than the line drops the rest of its paragraph) are the layout of least
// WrapCost (textwrap.h) among all that the width allows, in as many lines as that takes. The
// blanks of a break belong to neither line.
QStringList wrapTextLines(const QString &text, double width, const TextMeasure &measure);
// The lines a box of `height` holds, each `lineHeight` high: all of a line is inside it, or
// reaches no further below it than `tolerance`; and those of them that keep `clearance` from
// its top and bottom edges when they stand in the middle of the box.
BoxLines boxLines(double height, double lineHeight, double tolerance, double clearance);
// The lines laid out in the box: the layout of least WrapCost for the box's width and the lines
// its height holds (boxLines with `tolerance` and `clearance`), so that a layout that keeps
// within the box beats any that does not, whatever it parts. A line that parts a name or a
// number, which then no layout of less cost keeps whole, is marked, and its drawing tells the
// trace, so the fit check lists the box.
QList<TextRun> layoutWrapText(const QString &text, const dwRECT &box, qint32 align, const TextMeasure &measure,
                              double tolerance = 0, double clearance = 0);
qint32 DrawWrapText(qint32 align, qint32 colour, const QString &text, const dwRECT &box, dwDeviceContext &context,
                    qint32 technology);

// Even spacing (均等割付): the centres of the characters evenly spaced from half the first
// character's width inside the left edge to half the last one's inside the right edge; v is
// the vertical position 0 top, 1 middle, 2 bottom.
QList<TextRun> layoutEqualText(const QString &text, const dwRECT &rect, qint32 v, const TextMeasure &measure);
void DrawEqualText(dwDeviceContext &context, const QString &text, const dwRECT &rect, qint32 v);

// Lowers font.SIZE (device units of the cell height) one step at a time until the text fits
// the rectangle, never below 1. `measure` measures with the font as it stands.
using FontMeasure = std::function<QSizeF(const CStdFont &, const QString &)>;
void shrinkFontSize(const QString &text, const dwRECT &rect, bool wordWrap, CStdFont &font, const FontMeasure &measure);
void ShrinkFontToFit(QPainter &hDC, const QString &text, const dwRECT &rect, bool wordWrap, CStdFont &font);

// Vertical writing: one character per line, columns from right to left. Tabs and line
// breaks are removed from `text` (the caller's copy too).
QList<TextRun> layoutVerticalText(QString &text, const dwRECT &rect, qint32 align, bool wordWrap, bool equal,
                                  const TextMeasure &measure);
void DrawVerticalText(dwDeviceContext &context, QString &text, const dwRECT &rect, qint32 align, bool wordWrap,
                      bool equal);

// The text-drawing properties of a label or data box.
struct BoxText final
{
    qint32 Align = 0;
    qint32 Direct = 0;
    qint32 Reduce = 0;
    bool Equal = false;
    bool WordWrap = false;
    bool dataBox = false;  // data boxes narrow and fall back line by line
    qint32 colour = 0;
};

// The tops of the lines the narrowing draws: the whole text for a label, each CR LF line for
// a data box; cy is the height of the first character.
QList<double> narrowedLineTops(const dwRECT &inner, qint32 v, double cy, qsizetype lineCount, bool dataBox);

// Chooses the way of drawing by Direct, Equal, WordWrap and Reduce and draws `text` in the
// inner rectangle with `font` (which a Reduce 1 may shrink).
void drawBoxText(dwDeviceContext &context, const BoxText &item, QString text, const dwRECT &inner, CStdFont &font,
                 qint32 technology, float twipsPerPixelX, float twipsPerPixelY);

} // namespace print
