/*
 * Lays a text out in a box and draws it on the context's painter, shrinking, narrowing, wrapping,
 * spreading or stacking it as the item asks. The layout functions only measure, through the
 * measure passed to them, and return runs: a piece of text, its device rectangle and its DrawText
 * flags. drawRuns paints the runs and tells the active trace about them, while narrowed lines are
 * painted without runs. drawBoxText chooses the route and must select the font first, because the
 * measuring uses whatever font the painter has at that moment. Wrapped layouts are kept for a
 * print run and shrunk sizes across calls, so that equal boxes are not measured again.
 */
#include "textfit.h"

#include "cstdfont.h"
#include "dwdevicecontext.h"
#include "figures.h"
#include "textmetrics.h"
#include "texttrace.h"
#include <painterstateguard.h>

#include <conversion.h>
#include <vberror.h>

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace print {

namespace {

qint32 nearest(double value)
{
    return vb::CLng(value);
}

// Whole-number division truncating toward zero, as the layout rules divide.
qint32 intDiv(qint32 a, qint32 b)
{
    return b == 0 ? 0 : a / b;
}

dwRECT makeRect(qint32 left, qint32 top, qint32 right, qint32 bottom)
{
    dwRECT rect;
    rect.SetRect(left, top, right, bottom);
    return rect;
}


} // namespace

// The metrics are built from the painter's font at the time of the call and captured by value. A
// font set on the painter afterwards does not change the measure, so select the font before asking
// for one.
TextMeasure painterMeasure(const QPainter &painter)
{
    const TextMetrics metrics(painter.font(), painter.device());
    return [metrics](const QString &text) { return metrics.size(text); };
}

// Draws in list order with the painter's current font. A run that parts a name is announced to the
// trace before it is drawn.
void drawRuns(dwDeviceContext &context, const QList<TextRun> &runs)
{
    for (const TextRun &run : runs) {
        if (TextTrace *trace = textTrace(); trace && run.partsName)
            trace->partedName();
        try {
            if (run.text == QString(QChar(kVerticalLongVowel)) && context.hdc()) {
                // No installed font carries the user-defined glyph; the horizontal mark turned
                // a quarter clockwise is what it shows.
                QPainter &painter = *context.hdc();
                const QString mark = QStringLiteral("ー");
                // The size is that of the unturned mark. Turned a quarter, it covers size.height()
                // across and size.width() down, which is why the two are swapped in the rectangle
                // given to the trace.
                const QSizeF size = painterMeasure(painter)(mark);
                const dwRECT &r = run.rect;
                double centreX = r.Left + size.width() / 2;
                if (run.format & DT_CENTER)
                    centreX = (r.Left + r.Right) / 2.0;
                else if (run.format & DT_RIGHT)
                    centreX = r.Right - size.width() / 2;
                double centreY = r.Top + size.height() / 2;
                // As in the Win32 DrawText, vertical centring and bottom alignment count only
                // together with DT_SINGLELINE; without it the mark stays at the top of the
                // rectangle.
                if ((run.format & DT_SINGLELINE) && (run.format & DT_VCENTER))
                    centreY = (r.Top + r.Bottom) / 2.0;
                else if ((run.format & DT_SINGLELINE) && (run.format & DT_BOTTOM))
                    centreY = r.Bottom - size.height() / 2;
                PainterStateGuard state(painter);
                // The clip is set before the painter is moved and turned, as the run's rectangle
                // is in the unturned device coordinates.
                painter.setClipRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), Qt::IntersectClip);
                painter.translate(centreX, centreY);
                painter.rotate(90);
                painter.setPen(colorFromRgb(context.textColor()));
                // The origin is now the centre of the mark, and drawText wants the baseline, so
                // the ascent is added to the top edge. A mark 40 wide and 50 high with an ascent
                // of 40 starts at (-20, 15).
                painter.drawText(QPointF(-size.width() / 2, -size.height() / 2 + QFontMetricsF(painter.font()).ascent()), mark);
                if (TextTrace *trace = textTrace())
                    trace->text({run.text, QRectF(centreX - size.height() / 2, centreY - size.width() / 2, size.height(),
                                                  size.width()),
                                 QRectF(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), painter.font(),
                                 QPointF(centreX, centreY), 1, true});
                continue;
            }
            context.DrawText(run.text, -1, run.rect, run.format);
        } catch (const vb::Error &) {
            // A piece that cannot be drawn is left out; the others still are.
        }
    }
}

// Wraps by width alone: the empty line budget leaves the height of a box out of it, so the breaks
// can differ from those of layoutWrapText for the same text.
QStringList wrapTextLines(const QString &text, double width, const TextMeasure &measure)
{
    return wrapText(text, width, {}, measure).lines;
}

// Gives two line counts for one box: how many lines it holds when they may overrun by the
// tolerance, and how many when they keep the clearance at top and bottom. With height 100, line
// height 30, tolerance 5 and clearance 6 these are 105 / 30 = 3 and 88 / 30 = 2.
BoxLines boxLines(double height, double lineHeight, double tolerance, double clearance)
{
    if (lineHeight <= 0)
        return {};
    // The small addend keeps a quotient that falls just short of a whole number from losing a
    // line: 0.3 / 0.1 is 2.9999999999999996 in doubles and must count as 3. Room below zero counts
    // as no lines.
    const auto lines = [&](double room) { return qsizetype(std::floor(std::max(0.0, room) / lineHeight + 1e-9)); };
    return {lines(height + tolerance), lines(height - 2 * clearance)};
}

QList<TextRun> layoutWrapText(const QString &text, const dwRECT &box, qint32 align, const TextMeasure &measure,
                              double tolerance, double clearance)
{
    const double W = std::abs(double(box.Right) - box.Left);
    const double H = std::abs(double(box.Bottom) - box.Top);
    // The lines weighed against the box's own height: a layout that keeps within it beats any
    // that runs over, whatever it parts.
    const WrappedText wrapped = wrapText(text, W, boxLines(H, measure(QStringLiteral("国")).height(), tolerance, clearance), measure);
    const QStringList &lines = wrapped.lines;
    QList<TextRun> runs;
    if (lines.isEmpty())
        return runs;
    const qsizetype n = lines.size();
    const double h0 = measure(lines.first()).height();
    // T is the distance from the first line's top to the current one's, the sum of the heights of
    // the lines after the first. It also serves as the lowest offset a line may have in the check
    // on y below.
    double T = 0;
    double x = 0;
    double y = 0;
    for (qsizetype j = 0; j < n; ++j) {
        const QSizeF extent = measure(lines.at(j));
        const double wj = extent.width();
        const double hj = extent.height();
        if (j > 0)
            T += hj;
        // Align 0 to 8 numbers the nine positions row by row: 5 is column 2 (right) and row 1
        // (middle). Any other value gives -1, which no branch below takes, and the limits on x and
        // y then place the line.
        const qint32 column = align >= 0 && align <= 8 ? align % 3 : -1;
        const qint32 row = align >= 0 && align <= 8 ? align / 3 : -1;
        if (column == 0)
            x = box.Left;
        else if (column == 1)
            x = box.Left + intDiv(nearest(W - wj), 2);
        else if (column == 2)
            x = nearest(box.Left + (W - wj));
        // For H = 100, three lines of 20 start at 0, 20, 40 from the box top in row 0, at 20, 40,
        // 60 in row 1 and at 40, 60, 80 in row 2. Six such lines in row 1 would start at -10, and
        // the check below moves them down.
        if (row == 0)
            y = nearest(box.Top + T);
        else if (row == 1)
            y = box.Top + intDiv(nearest(H - h0 * double(n)), 2) + h0 * double(j);
        else if (row == 2)
            y = nearest(box.Top + (H - h0 * double(n)) + h0 * double(j));
        // A middle or bottom block taller than the box starts at the box top.
        if (y < box.Top + T)
            y = nearest(box.Top + T);
        const double bottom = std::min(y + hj, double(box.Bottom));
        const double left = std::max(x, double(box.Left));
        // The run also carries whether its line parts a name, so that drawRuns can still report it
        // when the layout comes from the kept wraps and wrapText is not called.
        runs.append(TextRun{lines.at(j), makeRect(nearest(left), nearest(y), nearest(x + wj), nearest(bottom)),
                            GetDrawTextFormat(0, 0), wrapped.partingName.contains(j)});
        x = left;
    }
    return runs;
}

namespace {

// A wrapped text as it was laid out: its font on its device, its box and its alignment.
struct WrapKey final
{
    // The key must hold everything the runs depend on. The box counts with its position, because
    // the runs hold absolute rectangles. The tolerance and clearance follow from the resolution,
    // and the colour is left out because it is set when drawing.
    QFont font;
    int dotsPerInch = 0;
    QString text;
    dwRECT box;
    qint32 align = 0;
    bool operator==(const WrapKey &) const = default;
};

// Keys that compare equal must hash alike, so only fields that operator== compares may go in here.
// The box is hashed by its four edges.
size_t qHash(const WrapKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.dotsPerInch, key.text, key.box.Left, key.box.Top, key.box.Right,
                      key.box.Bottom, key.align);
}

// The wrapped texts of a print run.
struct KeptWraps final
{
    QHash<WrapKey, QList<TextRun>> runs;
};

} // namespace

// Returns 1 in every case, also when there is no painter to draw on, so the result does not tell
// whether the text was drawn.
qint32 DrawWrapText(qint32 align, qint32 colour, const QString &text, const dwRECT &box, dwDeviceContext &context,
                    qint32 technology)
{
    Q_UNUSED(technology)
    if (!context.hdc())
        return 1;
    // Wrapping is the dearest part of a box's layout, and a print run lays every page out
    // twice, for its fit check and for the print: the lines are kept for the run.
    QPainter &painter = *context.hdc();
    // Without a device the resolution is 0, and so are the tolerance and clearance derived from
    // it. At 1200 dots per inch a millimetre is 1200 / 25.4, about 47 pixels.
    const int dotsPerInch = painter.device() ? painter.device()->logicalDpiY() : 0;
    // A line holds where the fit check takes it to hold, and keeps clear of the rules as it
    // asks.
    const double tolerance = kFitToleranceMm * dotsPerInch / 25.4;
    const double clearance = kRuleClearanceMm * dotsPerInch / 25.4;
    QList<TextRun> runs;
    // Without a store for the run the text is simply laid out anew; the result is the same, only
    // slower.
    if (KeptWraps *kept = keptForRun<KeptWraps>()) {
        const WrapKey key{painter.font(), dotsPerInch, text, box, align};
        auto known = kept->runs.constFind(key);
        if (known == kept->runs.cend())
            known = kept->runs.insert(key, layoutWrapText(text, box, align, painterMeasure(painter), tolerance, clearance));
        runs = *known;
    } else {
        runs = layoutWrapText(text, box, align, painterMeasure(painter), tolerance, clearance);
    }
    context.SelectObjectPen(nullptr);
    // Must come before drawRuns, which takes the colour of the turned long vowel from the context;
    // the runs themselves have none.
    context.SetTextColor(colour);
    drawRuns(context, runs);
    return 1;
}

// Spreads the characters so that the first touches the left edge, the last touches the right edge
// and their centres lie equally far apart. `v` is 0 for top, 1 for middle and 2 for bottom, and
// moves only the top of the rectangle.
QList<TextRun> layoutEqualText(const QString &text, const dwRECT &rect, qint32 v, const TextMeasure &measure)
{
    QList<TextRun> runs;
    if (text.isEmpty())
        return runs;
    const QList<QString> chars = characters(text);
    dwRECT copy = rect;
    const double cy = measure(chars.first()).height();
    const double h = double(rect.Bottom) - rect.Top;
    if (v == 1)
        copy.Top = nearest(copy.Top + (h - cy) / 2);
    else if (v == 2)
        copy.Top = nearest(copy.Top + (h - cy));
    // A single character has no gap to spread, and the division by L - 1 below would be by zero.
    // Format 1 is DT_CENTER, so it stands in the middle.
    if (chars.size() == 1) {
        runs.append(TextRun{chars.first(), copy, 1});
        return runs;
    }
    const double a1 = measure(chars.first()).width();
    const double aN = measure(chars.last()).width();
    const double L = double(chars.size());
    // The step between centres. Three characters 20 wide in a box of 100 give (100 - 20) / 2 = 40,
    // so they start at 0, 40 and 80. When the text is too wide, the step drops below the character
    // width and the characters overlap instead of leaving the box.
    const double p = (double(copy.Right) - copy.Left - (a1 + aN) / 2) / (L - 1);
    for (qsizetype k = 1; k <= chars.size(); ++k) {
        const double ak = measure(chars.at(k - 1)).width();
        dwRECT cell = copy;
        cell.Left = nearest(copy.Left + (a1 - ak) / 2 + p * double(k - 1));
        runs.append(TextRun{chars.at(k - 1), cell, 0});
    }
    return runs;
}

void DrawEqualText(dwDeviceContext &context, const QString &text, const dwRECT &rect, qint32 v)
{
    if (text.isEmpty() || !context.hdc())
        return;
    drawRuns(context, layoutEqualText(text, rect, v, painterMeasure(*context.hdc())));
}

// Lowers the font's size step by step until the text fits, and changes `font` itself. Both
// comparisons are strict, so a text exactly as high as the box is still shrunk. It stops at size 1
// even if the text does not fit there, so returning is no proof of a fit.
void shrinkFontSize(const QString &text, const dwRECT &rect, bool wordWrap, CStdFont &font, const FontMeasure &measure)
{
    const double w = std::abs(double(rect.Right) - rect.Left);
    const double h = std::abs(double(rect.Bottom) - rect.Top);
    QStringList pieces = text.split(QLatin1Char('\r'));
    // The LF of a CR LF pair starts the next piece; it takes no room on the line.
    for (QString &piece : pieces)
        piece.remove(QLatin1Char('\n'));
    const qsizetype n = pieces.size();
    // The longest piece is the one with the most UTF-16 units, the first of them on a tie. Its
    // extent stands for the whole text's width when there is no wrapping, and gives the line
    // height in both cases.
    QString longest = pieces.first();
    for (const QString &piece : std::as_const(pieces))
        if (piece.size() > longest.size())
            longest = piece;
    const QString measured = n == 1 ? pieces.first() : longest;

    for (;;) {
        const QSizeF extent = measure(font, measured);
        const double cy = extent.height();
        bool fits = false;
        if (wordWrap) {
            qint32 extra = 0;
            for (const QString &piece : std::as_const(pieces)) {
                const double width = measure(font, piece).width();
                // Estimates the lines that wrapping adds without wrapping: a piece 240 wide in a
                // box of 100 adds 2.4, rounded to 2, and so counts as three lines. The test on w
                // avoids dividing by the width of an empty box.
                if (width > w && w > 0)
                    extra = nearest(extra + width / w);
            }
            fits = cy * double(n + extra) < h;
        } else {
            fits = extent.width() < w && double(n) * cy < h;
        }
        if (fits)
            return;
        const double before = font.SIZE();
        font.setSIZE(before - 1);
        // If setSIZE leaves the size as it was, a step of 2 is tried so that the loop can move on.
        if (font.SIZE() == before)
            font.setSIZE(before - 2);
        if (font.SIZE() <= 1) {
            font.setSIZE(1);
            return;
        }
    }
}

namespace {

// What the size a text shrinks to depends on: the font, the box's size and the text.
struct ShrinkKey final
{
    QString face;
    // The size before shrinking. Unlike the key of a wrapped text, this one holds the box's width
    // and height but not its position, so equal cells of a list share one entry.
    double size = 0;
    int style = 0;
    qint16 weight = 0;
    qint32 width = 0;
    qint32 height = 0;
    bool wordWrap = false;
    int dotsPerInch = 0;
    QString text;
    bool operator==(const ShrinkKey &) const = default;
};

size_t qHash(const ShrinkKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.face, key.size, key.style, key.weight, key.width, key.height, key.wordWrap,
                      key.dotsPerInch, key.text);
}

} // namespace

void ShrinkFontToFit(QPainter &hDC, const QString &text, const dwRECT &rect, bool wordWrap, CStdFont &font)
{
    const QPaintDevice *device = hDC.device();
    // A long text takes a step per device pixel of the font's height, and the same text in a
    // box of the same size comes back on every row of a list and again when the run prints
    // what its check measured: the sizes found are kept.
    static QHash<ShrinkKey, double> found;
    // Built before shrinkFontSize runs, since that overwrites the font's size. The style packs
    // three flags into one number: bold and italic without underline is 4 + 2 = 6.
    const ShrinkKey key{font.Name(),
                        font.SIZE(),
                        int(font.Bold()) * 4 + int(font.Italic()) * 2 + int(font.Underline()),
                        font.Weight(),
                        rect.Right - rect.Left,
                        rect.Bottom - rect.Top,
                        wordWrap,
                        device ? device->logicalDpiY() : 0,
                        text};
    if (const auto known = found.constFind(key); known != found.cend()) {
        // Only the CStdFont changes, here as after a fresh search; the painter keeps its old font
        // until the caller selects this one again.
        font.setSIZE(*known);
        return;
    }
    shrinkFontSize(text, rect, wordWrap, font, [device](const CStdFont &current, const QString &piece) {
        return TextMetrics(*CreateLogicalFont(&current), device).size(piece);
    });
    // Keeps the store from growing without end. Dropping it loses nothing but time, as a size that
    // is missing is found again.
    if (found.size() > 4096)
        found.clear();
    found.insert(key, font.SIZE());
}

// Stacks the characters in a cell as wide as the widest and as high as the tallest of them. The
// text is either spread over the full height, folded into columns or set as one column. Tabs and
// line breaks are removed from the caller's own string.
QList<TextRun> layoutVerticalText(QString &text, const dwRECT &rect, qint32 align, bool wordWrap, bool equal,
                                  const TextMeasure &measure)
{
    QList<TextRun> runs;
    if (text.isEmpty())
        return runs;
    text.remove(QLatin1Char('\t'));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    const QList<QString> chars = characters(text);
    if (chars.isEmpty())
        return runs;
    QList<QSizeF> sizes;
    double fw = 0;
    double gh = 0;
    for (const QString &c : chars) {
        sizes.append(measure(c));
        fw = std::max(fw, sizes.last().width());
        gh = std::max(gh, sizes.last().height());
    }
    const double cw = fw;
    const double ch = gh;
    // Swapped only in the finished run: the sizes above were measured with the horizontal mark,
    // and drawRuns recognises the swapped character and turns it.
    auto shown = [](const QString &c) { return c == QStringLiteral("ー") ? QString(QChar(kVerticalLongVowel)) : c; };

    const qsizetype L = chars.size();
    const qint32 column = align >= 0 && align <= 8 ? align % 3 : 0;
    const qint32 row = align >= 0 && align <= 8 ? align / 3 : 0;
    const double top = rect.Top;
    const double bottom = rect.Bottom;
    const double height = bottom - top;

    // One column cw wide at the left or right edge, or the whole width when centred.
    dwRECT columnRect = rect;
    if (column == 0)
        columnRect.Right = std::min(rect.Right, nearest(rect.Left + cw));
    else if (column == 2)
        columnRect.Left = std::max(rect.Left, nearest(rect.Right - cw));

    if (equal) {
        if (L == 1) {
            // 36 is DT_SINGLELINE (32) plus DT_VCENTER (4), and the column adds DT_LEFT, DT_CENTER
            // or DT_RIGHT (0, 1, 2). Returning here also avoids the division by L - 1.
            runs.append(TextRun{shown(chars.first()), rect, 36 + column});
            return runs;
        }
        // The step from cell to cell that puts the last one at the bottom: height 100, cells of 20
        // and three characters give 40, so the cells start at 0, 40 and 80. A lower character is
        // centred within its cell.
        const double t = (height - ch) / double(L - 1);
        for (qsizetype k = 1; k <= L; ++k) {
            dwRECT cell = columnRect;
            cell.Top = nearest(top + (gh - sizes.at(k - 1).height()) / 2 + t * double(k - 1));
            runs.append(TextRun{shown(chars.at(k - 1)), cell, 1});
        }
        return runs;
    }

    const qint32 format = GetDrawTextFormat(align, 0);
    if (L == 1) {
        runs.append(TextRun{shown(chars.first()), rect, format});
        return runs;
    }
    // A box lower than one character still holds one per column.
    const qint32 c = std::max(1, intDiv(nearest(height), std::max(1, nearest(ch))));
    // The added half makes a column that is only begun count in full: 7 characters at 3 per column
    // give 2.33 + 0.5, rounded to 3 columns.
    const qint32 b = nearest(double(L) / c + 0.5);

    if (wordWrap) {
        double x0 = rect.Left;
        if (column == 1)
            x0 = nearest(rect.Left + (double(rect.Right) - rect.Left) / 2 - double(b) / 2 * cw);
        else if (column == 2)
            x0 = nearest(rect.Right - double(b) * cw);
        const double top2 = nearest(top + height / 2 - ch * c / 2);
        const qsizetype lastColumnStart = qsizetype(c) * (b - 1);  // characters before the last column
        for (qsizetype k = 1; k <= L; ++k) {
            const qint32 j = qint32((k - 1) / c);
            const qint32 r = qint32((k - 1) % c);
            const bool lastColumn = k > lastColumnStart;
            // Columns read from right to left, so column j = 0 is the rightmost. With three
            // columns 20 wide and x0 = 10 they start at 50, 30 and 10, the last one at x0 itself.
            const double cellLeft = lastColumn && row != 0 ? x0 : x0 + cw * (b - j - 1);
            dwRECT cell;
            cell.Left = std::max(rect.Left, nearest(cellLeft));
            cell.Right = std::min(rect.Right, nearest(cellLeft + cw));
            if (row == 0) {
                cell.Top = nearest(top + ch * r);
                cell.Bottom = rect.Bottom;
            } else if (row == 1) {
                // A last column that is not full is centred on its own: 7 characters in 3 columns
                // of 3 leave two cells empty, so it starts one cell lower than the others.
                const double start = lastColumn ? nearest(top2 + ch * double(qsizetype(c) * b - L) / 2) : top2;
                cell.Top = nearest(start + ch * r);
                cell.Bottom = nearest(cell.Top + ch);
            } else {
                // Counts up from the bottom edge. In the last column the text's final character
                // stands on it, in the others the character in the column's last place does.
                cell.Bottom = lastColumn ? nearest(bottom - ch * double(L - k)) : nearest(bottom - ch * (c - r - 1));
                cell.Top = nearest(cell.Bottom - ch);
            }
            runs.append(TextRun{shown(chars.at(k - 1)), cell, format});
        }
        return runs;
    }

    if (row == 0) {
        for (qsizetype k = 1; k <= L; ++k) {
            dwRECT cell = columnRect;
            cell.Top = nearest(top + (gh - sizes.at(k - 1).height()) / 2 + ch * double(k - 1));
            runs.append(TextRun{shown(chars.at(k - 1)), cell, format});
        }
    } else if (row == 1) {
        qsizetype start = 1;
        double startTop = top;
        // A column too tall for the box starts at the box top, part-way into the text. With height
        // 100, cells of 20 and 10 characters the start is 5 - 2 + 1 = 4, and the first three
        // characters get no run.
        if (double(L) * ch > height)
            start = std::max<qsizetype>(1, nearest(double(L) / 2 - intDiv(nearest(height / 2), std::max(1, nearest(ch))) + 1));
        else
            startTop = nearest(top + height / 2 - ch * double(L) / 2);
        for (qsizetype k = start; k <= L; ++k) {
            dwRECT cell = columnRect;
            cell.Top = nearest(startTop + (gh - sizes.at(k - 1).height()) / 2 + ch * double(k - start));
            runs.append(TextRun{shown(chars.at(k - 1)), cell, 1});
        }
    } else {
        // Built upward from the bottom edge, so these runs come with the last character first;
        // their order is not the reading order.
        for (qsizetype k = L; k >= 1; --k) {
            dwRECT cell = columnRect;
            cell.Bottom = nearest(bottom + (gh - sizes.at(k - 1).height()) / 2 + ch * double(k - L));
            runs.append(TextRun{shown(chars.at(k - 1)), cell, format});
        }
    }
    return runs;
}

void DrawVerticalText(dwDeviceContext &context, QString &text, const dwRECT &rect, qint32 align, bool wordWrap,
                      bool equal)
{
    if (!context.hdc())
        return;
    drawRuns(context, layoutVerticalText(text, rect, align, wordWrap, equal, painterMeasure(*context.hdc())));
}

// Gives the top of each line of a data box, placed as one block, and a single top for anything
// else, whatever lineCount says. Nothing holds the block inside: six lines of 20 centred in a
// height of 100 start 10 above the box.
QList<double> narrowedLineTops(const dwRECT &inner, qint32 v, double cy, qsizetype lineCount, bool dataBox)
{
    const double h = double(inner.Bottom) - inner.Top;
    QList<double> tops;
    if (!dataBox) {
        tops.append(v == 1 ? inner.Top + (h - cy) / 2 : v == 2 ? inner.Top + h - cy : inner.Top);
        return tops;
    }
    const double n = double(lineCount);
    for (qsizetype i = 0; i < lineCount; ++i) {
        if (v == 1)
            tops.append(inner.Top + h / 2 + double(i) * cy - n * cy / 2);
        else if (v == 2)
            tops.append(inner.Top + h - cy * (n - double(i)));
        else
            tops.append(inner.Top + double(i) * cy);
    }
    return tops;
}

namespace {

// Needs a painter in the context. If no logical font can be made, the painter keeps the one it
// has.
void selectFont(dwDeviceContext &context, const CStdFont &font)
{
    if (const std::optional<QFont> logical = CreateLogicalFont(&font))
        context.hdc()->setFont(*logical);
}

// Narrows each piece into its line; gives the pieces that were not drawn because they fit as
// they are (the caller draws those), with their tops.
QList<std::pair<QString, double>> drawNarrowed(dwDeviceContext &context, const BoxText &item, const QString &text,
                                               const dwRECT &inner, const QString &faceName, float tppX, float tppY)
{
    QPainter &painter = *context.hdc();
    // A data box is split only at CR LF pairs; a lone CR or LF stays within its line. Other text
    // stays whole, which matches the single top that narrowedLineTops gives for it, so tops.at(i)
    // below is valid for each line.
    const QStringList lines = item.dataBox ? text.split(QStringLiteral("\r\n")) : QStringList{text};
    // The height of the first character: the font's line height, whatever the character.
    const double cy = text.isEmpty() ? 0 : TextMetrics(painter.font(), painter.device()).height();
    const qint32 v = item.Align >= 0 && item.Align <= 8 ? item.Align / 3 : 0;
    const QList<double> tops = narrowedLineTops(inner, v, cy, lines.size(), item.dataBox);
    const double w = double(inner.Right) - inner.Left;
    const double h = double(inner.Bottom) - inner.Top;
    QList<std::pair<QString, double>> fallBack;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        double result = 0;
        DrawCompressedText(painter, lines.at(i), inner.Left, tops.at(i), w, h, 1, 0, 0, 0, 1, item.colour, faceName, 1,
                           result, 0, tppX, tppY);
        if (result < 0)
            fallBack.append({lines.at(i), tops.at(i)});
    }
    return fallBack;
}

} // namespace

// Reduce 1 shrinks the font; Reduce 0 narrows horizontal text that is not wrapped; other values do
// neither. Equal is tested before WordWrap and so wins when both are set. `text` is a copy,
// because the vertical layout strips characters from it. The shrunk size stays in the caller's
// `font`.
void drawBoxText(dwDeviceContext &context, const BoxText &item, QString text, const dwRECT &inner, CStdFont &font,
                 qint32 technology, float twipsPerPixelX, float twipsPerPixelY)
{
    if (!context.hdc() || text.isEmpty())
        return;
    QPainter &painter = *context.hdc();
    PainterStateGuard state(painter);
    selectFont(context, font);
    context.SetTextColor(item.colour);
    if (item.Reduce == 1) {
        ShrinkFontToFit(painter, text, inner, item.WordWrap, font);
        // Shrinking changed only the CStdFont. Without selecting it again, the layouts below would
        // measure and draw at the old size.
        selectFont(context, font);
    }
    const qint32 v = item.Align >= 0 && item.Align <= 8 ? item.Align / 3 : 0;
    const qint32 wrap = item.WordWrap ? -1 : 0;

    if (item.Direct == 1) {
        DrawVerticalText(context, text, inner, item.Align, item.WordWrap, item.Equal);
        return;
    }
    // Only 0 (horizontal) and 1 (vertical) are drawn; with any other direction nothing appears.
    if (item.Direct != 0)
        return;

    if (item.Equal) {
        if (item.Reduce != 0) {
            DrawEqualText(context, text, inner, v);
            return;
        }
        const auto fallBack = drawNarrowed(context, item, text, inner, font.Name(), twipsPerPixelX, twipsPerPixelY);
        for (const auto &[piece, top] : fallBack) {
            if (!item.dataBox) {
                DrawEqualText(context, piece, inner, v);
            } else {
                dwRECT line = inner;
                line.Top = nearest(top);
                // The line's top already includes the vertical alignment, so 0 is passed; passing
                // `v` would shift the line a second time.
                DrawEqualText(context, piece, line, 0);
            }
        }
        return;
    }
    if (item.WordWrap) {
        DrawWrapText(item.Align, item.colour, text, inner, context, technology);
        return;
    }
    if (item.Reduce != 0) {
        drawRuns(context, {TextRun{text, inner, GetDrawTextFormat(item.Align, wrap)}});
        return;
    }
    const auto fallBack = drawNarrowed(context, item, text, inner, font.Name(), twipsPerPixelX, twipsPerPixelY);
    for (const auto &[piece, top] : fallBack) {
        if (!item.dataBox) {
            drawRuns(context, {TextRun{piece, inner, GetDrawTextFormat(item.Align, wrap)}});
        } else {
            dwRECT line = inner;
            line.Top = nearest(top);
            // Only the column part of Align is used, as the line's top is already set: 5 becomes
            // 2, which is DT_RIGHT.
            drawRuns(context, {TextRun{piece, line, item.Align >= 0 && item.Align <= 8 ? item.Align % 3 : 0}});
        }
    }
}

} // namespace print
