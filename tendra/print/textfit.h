#pragma once

// Fitting the text of a label, data box or check item into its box: shrinking the font,
// narrowing, even spacing, vertical writing and wrapping. Each way of drawing is split into a
// layout function, which only measures and gives the pieces of text with their rectangles
// and DrawText formats, and a drawing function that hands those pieces to the page's device
// context. Everything is in device pixels.

#include "gdiobjects.h"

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
    // A wrapped line that ends inside a name ("水銀／屋町"): the lines the box holds left no
    // break that keeps it whole.
    bool partsName = false;
    bool operator==(const TextRun &) const = default;
};

// The extent of a text in device pixels with the font selected.
using TextMeasure = std::function<QSizeF(const QString &)>;
TextMeasure painterMeasure(const QPainter &painter);
// Draws the runs through the context; U+E009 is drawn as a long vowel mark turned upright.
void drawRuns(dwDeviceContext &context, const QList<TextRun> &runs);

// Automatic line wrap: each line is the longest run of the rest of its paragraph that fits the
// width, ended where a line may break: at a blank of a text whose words are set apart by
// half-width blanks (spaces or tabs) and each fit a line, else between characters by the
// Japanese line-breaking rules (no line starts with 、。）」 or a small kana, none ends with
// （「, with or without blanks of either width between the mark and the break; a half-width
// word, a number with its counter, a house number "19番29号" or a Kyoto way with the place
// before it "三条上る" is not split, and no line starts with a katakana that reads with the
// kanji before it, "ル" of "下ル"); a run with no such place splits a half-width word where those
// rules allow, never the word of a way ("下ル"), and breaks where it must only when they allow
// nowhere. With `keepWords`, a line ends at the full-width space between address and building
// or after a number with its counter when that lies in its second half, and the names of
// breakPartsName ("恵比須町", "交通局前上る", "うるま市", "四条通", "ビル", "法律事務所"), a kana
// that reads with its kanji ("霞が関") and a number with the word it numbers ("５リゾートビル",
// "第一ビル") stay whole where the text offers another break; where it does not, a line parts
// a number from its word before it parts a name. Without it, the wrap takes the fewest lines,
// and of the breaks that keep to that many the ones that part no name, else the fewest names
// ("…四条下る／水銀屋町…"). The blanks of a break belong to neither line. Empty paragraphs add
// no line and a paragraph whose first character does not fit is dropped.
QStringList wrapTextLines(const QString &text, double width, const TextMeasure &measure, bool keepWords = true);
// The lines laid out in the box: those of the word-keeping wrap where they are no more than the
// tighter wrap's and part no more, else the tighter wrap's; a line that ends inside a name,
// which no other break in that many lines keeps whole, is marked, and its drawing tells the
// trace, so the fit check lists the box.
QList<TextRun> layoutWrapText(const QString &text, const dwRECT &box, qint32 align, const TextMeasure &measure);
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
