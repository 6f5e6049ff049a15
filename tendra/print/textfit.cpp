#include "textfit.h"

#include "linebreak.h"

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
#include <limits>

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

QList<QString> characters(const QString &text)
{
    QList<QString> result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            result.append(text.mid(i, 2));
            ++i;
        } else {
            result.append(text.mid(i, 1));
        }
    }
    return result;
}

} // namespace

TextMeasure painterMeasure(const QPainter &painter)
{
    const TextMetrics metrics(painter.font(), painter.device());
    return [metrics](const QString &text) { return metrics.size(text); };
}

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
                const QSizeF size = painterMeasure(painter)(mark);
                const dwRECT &r = run.rect;
                double centreX = r.Left + size.width() / 2;
                if (run.format & DT_CENTER)
                    centreX = (r.Left + r.Right) / 2.0;
                else if (run.format & DT_RIGHT)
                    centreX = r.Right - size.width() / 2;
                double centreY = r.Top + size.height() / 2;
                if ((run.format & DT_SINGLELINE) && (run.format & DT_VCENTER))
                    centreY = (r.Top + r.Bottom) / 2.0;
                else if ((run.format & DT_SINGLELINE) && (run.format & DT_BOTTOM))
                    centreY = r.Bottom - size.height() / 2;
                PainterStateGuard state(painter);
                painter.setClipRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), Qt::IntersectClip);
                painter.translate(centreX, centreY);
                painter.rotate(90);
                painter.setPen(colorFromRgb(context.textColor()));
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

namespace {

bool blank(const QString &c)
{
    return c.size() == 1 && isBlank(c.front());
}

// A blank between half-width words: a space or a tab.
bool wordBlank(const QString &c)
{
    return c == QStringLiteral(" ") || c == QStringLiteral("\t");
}

// How strictly a line break keeps what reads as one together.
enum class Keep {
    Words,    // also names (places, ways, katakana words), the place before a number, the words
              // of a company's name, a kana read with its kanji and a number with its word
    Names,    // names, and numbers with their counters: a number may part from its word
    Numbers,  // numbers with their counters, house numbers, Latin words and Kyoto ways
    Marks,    // only the marks that start or end no line, and the word of a way
};

// The starts and ends of a paragraph's lines, and what their ends cost it (lineCost).
struct LineLayout final
{
    QList<std::pair<qsizetype, qsizetype>> lines;
    qsizetype count = 0;  // lines that print: not blanks alone
    int cost = 0;
};

// What wrapping a paragraph is for: the word-keeping wrap's lines, the tighter wrap's, or the
// lines a box prints, which are the word-keeping wrap's where they take no more lines and part
// no more than the tighter wrap's.
enum class Wrap { Words, Tighter, Box };

// A paragraph of a wrapped text, its characters measured, and where its lines end.
class ParagraphWrap final
{
public:
    ParagraphWrap(const QString &paragraph, double width, const TextMeasure &measure);

    qsizetype size() const { return m_chars.size(); }
    // The line from `pos` to `end` as it prints, without the blanks it ends with at a break.
    QString line(qsizetype pos, qsizetype end) const;
    // The lines of the wrap. The word-keeping wrap ends each line at its last break that keeps
    // words whole, else names, else numbers. The tighter wrap takes the fewest lines, and of the
    // layouts in that many lines the one whose ends cost least, the longest lines first: a line
    // parts a name only where no other break keeps the rest within those lines. A box takes
    // the word-keeping lines where they are no more and cost no more, else the tighter ones:
    // this is the one choice of lines both wraps make.
    LineLayout lines(Wrap wrap);
    // Whether a line that ends before character `end` parts a name ("水銀／屋町", "交通／局前上る").
    bool partsName(qsizetype end) const;

private:
    // Where the line that starts at character `pos` ends: `pos` when not even one character
    // fits, and the rest of the paragraph is dropped.
    qsizetype lineEnd(qsizetype pos, bool keepWords) const;
    // Where the line after one that ends at `end` starts: the blanks of a break belong to
    // neither line, so the space between an address and its building indents no line.
    qsizetype nextStart(qsizetype end) const
    {
        while (end < size() && blank(m_chars.at(end)))
            ++end;
        return end;
    }
    // Whether a line may break before character `b`. Two half-width characters that are not
    // blanks belong to one word or number ("1,234", "info@example.jp"), a number stays whole
    // and with its counter ("１８号", "十三丁目", "19番29号") and a Kyoto way with its place
    // ("三条上る"); no line starts with 、。） or ends with （ in any case, blanks between
    // them and the break or not, and the word of a way ("下ル") is not cut. Keeping words or
    // names, the names of the line-breaking helpers stay whole where the text offers another
    // break, the place before a number that fits a line and a katakana word ("ビル") that fits
    // one among them.
    bool breaks(qsizetype b, Keep keep) const;
    // What a line that ends before character `end` costs the paragraph: nothing where words
    // allow the break, kNameCost where it parts a name, 1 where it parts less (a number from
    // the word it numbers, a kana from the kanji it reads with, a word such as "事務所").
    int lineCost(qsizetype end) const;
    // The lines each ending at the last break `lineEnd` finds.
    LineLayout greedy(bool keepWords) const;
    QString joined(qsizetype from, qsizetype count) const;
    // The least cost of the rest of the paragraph from `pos` on in no more than `left` lines,
    // each the tighter wrap's line or one that ends earlier where numbers allow; kLineTooMany
    // where the rest takes more lines. The end of the line it takes first is kept in m_cheapest,
    // the longest of those that cost least.
    int cheapest(qsizetype pos, qsizetype left);

    const QString &m_paragraph;
    const QList<QString> m_chars;
    const double m_width;
    const TextMeasure &m_measure;
    QList<qsizetype> m_offsets;
    QList<double> m_sums{0};
    bool m_words = false;
    qsizetype m_longestPlace = kAddressLineCount;
    mutable QHash<std::pair<qsizetype, int>, bool> m_breaks;  // a break and a Keep -> whether allowed
    mutable QHash<qsizetype, bool> m_partsName;               // a break -> whether it parts a name
    // A line's start and the lines left -> the least cost from there, and the end of the line
    // taken.
    QHash<std::pair<qsizetype, qsizetype>, std::pair<int, qsizetype>> m_cheapest;
};

constexpr int kLineTooMany = std::numeric_limits<int>::max();
// More than a layout's lesser breaks ever add up to: one parted name outweighs them all.
constexpr int kNameCost = 1 << 16;

ParagraphWrap::ParagraphWrap(const QString &paragraph, double width, const TextMeasure &measure)
    : m_paragraph(paragraph)
    , m_chars(characters(paragraph))
    , m_width(width)
    , m_measure(measure)
{
    const qsizetype n = m_chars.size();
    for (qsizetype i = 0, at = 0; i < n; at += m_chars.at(i).size(), ++i)
        m_offsets.append(at);
    // Words set apart by blanks (a caption's "更生・再生 手続中", a tab in a remark) break
    // between them when each fits a line; else, as text without blanks, between characters.
    m_words = std::any_of(m_chars.cbegin(), m_chars.cend(), wordBlank);
    for (qsizetype i = 0, from = 0; m_words && i <= n; ++i) {
        if (i < n && !wordBlank(m_chars.at(i)))
            continue;
        if (i > from)
            m_words = measure(joined(from, i - from)).width() <= width;
        from = i + 1;
    }
    // The widths of the runs from their characters' widths, each character measured once:
    // measuring every candidate run of a long text anew costs more than the rest of its
    // drawing. The run found is measured whole before it is taken.
    QHash<QString, double> characterWidths;
    double fullWidth = 0;
    double widest = 0;
    for (const QString &c : m_chars) {
        auto known = characterWidths.constFind(c);
        if (known == characterWidths.cend())
            known = characterWidths.insert(c, measure(c).width());
        m_sums.append(m_sums.last() + *known);
        widest = std::max(widest, *known);
        if (c.size() == 1 && (isKanji(c.front()) || (isKatakana(c.front()) && c.front().unicode() < 0xFF00)))
            fullWidth = std::max(fullWidth, *known);
    }
    // A place before a number ("天神橋筋曾根崎新地１丁目") and a katakana word stay whole where
    // they fit a line: so many full-width characters does one hold, a half-width one counting
    // half.
    if (fullWidth <= 0)
        fullWidth = 2 * widest;
    if (fullWidth > 0)
        m_longestPlace = qsizetype(width / fullWidth);
}

QString ParagraphWrap::joined(qsizetype from, qsizetype count) const
{
    QString out;
    for (qsizetype i = from; i < from + count; ++i)
        out += m_chars.at(i);
    return out;
}

bool ParagraphWrap::breaks(qsizetype b, Keep keep) const
{
    const auto known = m_breaks.constFind({b, int(keep)});
    if (known != m_breaks.cend())
        return *known;
    const QChar a = m_chars.at(b - 1).back();
    const QChar c = m_chars.at(b).front();
    const qsizetype at = m_offsets.at(b);
    bool allowed = markBreakAllowed(m_paragraph, at);
    if (allowed && keep != Keep::Marks) {
        if (a.unicode() < 0x80 && c.unicode() < 0x80 && !a.isSpace() && !c.isSpace())
            allowed = false;
        else if (keep == Keep::Words)
            allowed = wordBreakAllowed(m_paragraph, at, m_longestPlace);
        else
            allowed = !breaksWord(m_paragraph, at) && !partsWay(m_paragraph, at, m_longestPlace)
                      && (keep == Keep::Numbers || !breakPartsName(m_paragraph, at, m_longestPlace));
    }
    m_breaks.insert({b, int(keep)}, allowed);
    return allowed;
}

bool ParagraphWrap::partsName(qsizetype end) const
{
    if (end >= size())
        return false;
    auto known = m_partsName.constFind(end);
    if (known == m_partsName.cend())
        known = m_partsName.insert(end, breakPartsName(m_paragraph, m_offsets.at(end), m_longestPlace));
    return *known;
}

int ParagraphWrap::lineCost(qsizetype end) const
{
    if (end >= size() || breaks(end, Keep::Words))
        return 0;
    return partsName(end) ? kNameCost : 1;
}

qsizetype ParagraphWrap::lineEnd(qsizetype pos, bool keepWords) const
{
    const qsizetype n = size();
    // The longest run from `pos` that fits: the width grows with every character.
    qsizetype low = 0;
    while (pos + low < n && m_sums.at(pos + low + 1) - m_sums.at(pos) <= m_width)
        ++low;
    while (low > 0 && m_measure(joined(pos, low)).width() > m_width)
        --low;
    qsizetype end = pos + low;
    if (low == 0 || end == n)
        return end;
    qsizetype at = 0;
    // The space between address and building, else a blank between words, else the end of a
    // number with its counter ("二丁目", "4番地"); the space and the number's end when they
    // lie in the line's second half.
    const qsizetype half = pos + (end - pos + 1) / 2;
    auto preferred = [&](bool space) {
        for (qsizetype b = end; keepWords && b > half && at == 0; --b) {
            const bool found = space ? m_chars.at(b - 1) == QStringLiteral("\u3000")
                                           || m_chars.at(b) == QStringLiteral("\u3000")
                                     : numberWithCounterEndsAt(m_paragraph, m_offsets.at(b));
            if (found && breaks(b, Keep::Words))
                at = b;
        }
    };
    preferred(true);
    if (m_words) {
        for (qsizetype b = end; b > pos && at == 0; --b) {
            if (!wordBlank(m_chars.at(b)))
                continue;
            // A bracket opened before the blanks, of either width ("( 北館)", "(　 北館)"), goes
            // to the next line with the word it opens; a closing one after them (" )") starts
            // no line.
            qsizetype k = b;
            while (k > pos && blank(m_chars.at(k - 1)))
                --k;
            const qsizetype word = k;
            while (k > pos && endsNoLine(m_chars.at(k - 1).back()))
                --k;
            if (k == word ? !startsNoLine(firstAfterBreak(m_paragraph, m_offsets.at(b)))
                          : (k > pos && breaks(k, Keep::Marks)))
                at = k == word ? b : k;
        }
    }
    preferred(false);
    static const QList<Keep> kWordLevels = {Keep::Words, Keep::Names, Keep::Numbers, Keep::Marks};
    static const QList<Keep> kTighterLevels = {Keep::Numbers, Keep::Marks};
    for (const Keep keep : keepWords ? kWordLevels : kTighterLevels) {
        // A run of half-width words without a blank ("(土),(建),(大)") is split, at the last,
        // where no line starts with a comma or a closing bracket.
        for (qsizetype b = end; b > pos && at == 0; --b)
            if (breaks(b, keep))
                at = b;
    }
    if (at > pos)
        end = at;
    // Broken where it must, an opening bracket still goes to the next line when anything
    // else can end this one.
    for (qsizetype b = end; at == 0 && b > pos; --b) {
        if (!endsNoLine(lastBeforeBreak(m_paragraph, m_offsets.at(b)))) {
            end = b;
            break;
        }
    }
    // The last line holds more than one character and the marks that close it ("部門）", not
    // "門）") where a break in the second half of this line allows and the rest still fits a
    // line.
    qsizetype letters = 0;
    for (qsizetype i = end; i < n && letters < 2; ++i)
        letters += blank(m_chars.at(i)) || startsNoLine(m_chars.at(i).front()) ? 0 : 1;
    for (qsizetype b = end - 1; letters == 1 && b > half; --b) {
        if (m_sums.at(n) - m_sums.at(b) > m_width)
            break;
        if (breaks(b, keepWords ? Keep::Words : Keep::Numbers) && m_measure(joined(b, n - b)).width() <= m_width)
            return b;
    }
    return end;
}

QString ParagraphWrap::line(qsizetype pos, qsizetype end) const
{
    QString line = joined(pos, end - pos);
    while (!line.isEmpty() && (wordBlank(QString(line.back())) || (end < size() && isBlank(line.back()))))
        line.chop(1);
    return line;
}

LineLayout ParagraphWrap::greedy(bool keepWords) const
{
    LineLayout layout;
    for (qsizetype pos = 0; pos < size();) {
        const qsizetype end = lineEnd(pos, keepWords);
        if (end == pos)
            break;
        layout.lines.append({pos, end});
        layout.count += line(pos, end).isEmpty() ? 0 : 1;
        layout.cost += lineCost(end);
        pos = nextStart(end);
    }
    return layout;
}

int ParagraphWrap::cheapest(qsizetype pos, qsizetype left)
{
    if (pos >= size())
        return 0;
    if (left <= 0)
        return kLineTooMany;
    if (const auto known = m_cheapest.constFind({pos, left}); known != m_cheapest.cend())
        return known->first;
    const qsizetype longest = lineEnd(pos, false);
    std::pair<int, qsizetype> best{kLineTooMany, longest};
    if (longest == pos) {
        best.first = 0;  // nothing more fits: the rest is dropped
    } else {
        // The tighter wrap's line first, then ever shorter ones: the first of the cheapest wins.
        for (qsizetype end = longest; end > pos && best.first > 0; --end) {
            if (end != longest && !breaks(end, Keep::Numbers))
                continue;
            const int rest = cheapest(nextStart(end), left - (line(pos, end).isEmpty() ? 0 : 1));
            if (rest != kLineTooMany && rest + lineCost(end) < best.first)
                best = {rest + lineCost(end), end};
        }
    }
    m_cheapest.insert({pos, left}, best);
    return best.first;
}

LineLayout ParagraphWrap::lines(Wrap wrap)
{
    if (wrap == Wrap::Words)
        return greedy(true);
    const LineLayout words = wrap == Wrap::Box ? greedy(true) : LineLayout{};
    if (wrap == Wrap::Box && words.count <= 1 && words.cost == 0)
        return words;
    LineLayout tighter = greedy(false);
    const bool wordsFit = wrap == Wrap::Box && words.count <= tighter.count;
    if (wordsFit && words.cost == 0)
        return words;
    // The fewest lines cost something: lines that end earlier, where the lines from there still
    // keep to them, may cost less ("…四条烏丸東入／長刀鉾町…", not "…東入長刀／鉾町…").
    if (tighter.cost > 0 && cheapest(0, tighter.count) < tighter.cost) {
        const qsizetype budget = tighter.count;
        tighter = {};
        for (qsizetype pos = 0, left = budget; pos < size();) {
            cheapest(pos, left);
            const qsizetype end = m_cheapest.value({pos, left}).second;
            if (end == pos)
                break;
            tighter.lines.append({pos, end});
            tighter.count += line(pos, end).isEmpty() ? 0 : 1;
            tighter.cost += lineCost(end);
            left -= line(pos, end).isEmpty() ? 0 : 1;
            pos = nextStart(end);
        }
    }
    return wordsFit && words.cost <= tighter.cost ? words : tighter;
}

// The lines of a wrapped text, and those of them (from 0) that end inside a name.
struct WrappedText final
{
    QStringList lines;
    QList<qsizetype> endingInName;
};

WrappedText wrapText(const QString &text, double width, const TextMeasure &measure, Wrap wrap)
{
    WrappedText wrapped;
    const QStringList paragraphs = text.split(QStringLiteral("\r\n"));
    for (const QString &paragraph : paragraphs) {
        ParagraphWrap paragraphWrap(paragraph, width, measure);
        for (const auto &[pos, end] : paragraphWrap.lines(wrap).lines) {
            const QString line = paragraphWrap.line(pos, end);
            if (line.isEmpty())
                continue;
            wrapped.lines.append(line);
            if (paragraphWrap.partsName(end))
                wrapped.endingInName.append(wrapped.lines.size() - 1);
        }
    }
    return wrapped;
}

} // namespace

QStringList wrapTextLines(const QString &text, double width, const TextMeasure &measure, bool keepWords)
{
    return wrapText(text, width, measure, keepWords ? Wrap::Words : Wrap::Tighter).lines;
}

QList<TextRun> layoutWrapText(const QString &text, const dwRECT &box, qint32 align, const TextMeasure &measure)
{
    const double W = std::abs(double(box.Right) - box.Left);
    const double H = std::abs(double(box.Bottom) - box.Top);
    // Words kept whole must not cost the box a line: its size was chosen for the lines the
    // text takes at the least, so a line more may run over its rules.
    const WrappedText wrapped = wrapText(text, W, measure, Wrap::Box);
    const QStringList &lines = wrapped.lines;
    QList<TextRun> runs;
    if (lines.isEmpty())
        return runs;
    const qsizetype n = lines.size();
    const double h0 = measure(lines.first()).height();
    double T = 0;
    double x = 0;
    double y = 0;
    for (qsizetype j = 0; j < n; ++j) {
        const QSizeF extent = measure(lines.at(j));
        const double wj = extent.width();
        const double hj = extent.height();
        if (j > 0)
            T += hj;
        const qint32 column = align >= 0 && align <= 8 ? align % 3 : -1;
        const qint32 row = align >= 0 && align <= 8 ? align / 3 : -1;
        if (column == 0)
            x = box.Left;
        else if (column == 1)
            x = box.Left + intDiv(nearest(W - wj), 2);
        else if (column == 2)
            x = nearest(box.Left + (W - wj));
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
        runs.append(TextRun{lines.at(j), makeRect(nearest(left), nearest(y), nearest(x + wj), nearest(bottom)),
                            GetDrawTextFormat(0, 0), wrapped.endingInName.contains(j)});
        x = left;
    }
    return runs;
}

namespace {

// A wrapped text as it was laid out: its font on its device, its box and its alignment.
struct WrapKey final
{
    QFont font;
    int dotsPerInch = 0;
    QString text;
    dwRECT box;
    qint32 align = 0;
    bool operator==(const WrapKey &) const = default;
};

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

qint32 DrawWrapText(qint32 align, qint32 colour, const QString &text, const dwRECT &box, dwDeviceContext &context,
                    qint32 technology)
{
    Q_UNUSED(technology)
    if (!context.hdc())
        return 1;
    // Wrapping is the dearest part of a box's layout, and a print run lays every page out
    // twice, for its fit check and for the print: the lines are kept for the run.
    QPainter &painter = *context.hdc();
    QList<TextRun> runs;
    if (KeptWraps *kept = keptForRun<KeptWraps>()) {
        const WrapKey key{painter.font(), painter.device() ? painter.device()->logicalDpiY() : 0, text, box, align};
        auto known = kept->runs.constFind(key);
        if (known == kept->runs.cend())
            known = kept->runs.insert(key, layoutWrapText(text, box, align, painterMeasure(painter)));
        runs = *known;
    } else {
        runs = layoutWrapText(text, box, align, painterMeasure(painter));
    }
    context.SelectObjectPen(nullptr);
    context.SetTextColor(colour);
    drawRuns(context, runs);
    return 1;
}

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
    if (chars.size() == 1) {
        runs.append(TextRun{chars.first(), copy, 1});
        return runs;
    }
    const double a1 = measure(chars.first()).width();
    const double aN = measure(chars.last()).width();
    const double L = double(chars.size());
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

void shrinkFontSize(const QString &text, const dwRECT &rect, bool wordWrap, CStdFont &font, const FontMeasure &measure)
{
    const double w = std::abs(double(rect.Right) - rect.Left);
    const double h = std::abs(double(rect.Bottom) - rect.Top);
    QStringList pieces = text.split(QLatin1Char('\r'));
    // The LF of a CR LF pair starts the next piece; it takes no room on the line.
    for (QString &piece : pieces)
        piece.remove(QLatin1Char('\n'));
    const qsizetype n = pieces.size();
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
        font.setSIZE(*known);
        return;
    }
    shrinkFontSize(text, rect, wordWrap, font, [device](const CStdFont &current, const QString &piece) {
        return TextMetrics(*CreateLogicalFont(&current), device).size(piece);
    });
    if (found.size() > 4096)
        found.clear();
    found.insert(key, font.SIZE());
}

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
            runs.append(TextRun{shown(chars.first()), rect, 36 + column});
            return runs;
        }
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
            const double cellLeft = lastColumn && row != 0 ? x0 : x0 + cw * (b - j - 1);
            dwRECT cell;
            cell.Left = std::max(rect.Left, nearest(cellLeft));
            cell.Right = std::min(rect.Right, nearest(cellLeft + cw));
            if (row == 0) {
                cell.Top = nearest(top + ch * r);
                cell.Bottom = rect.Bottom;
            } else if (row == 1) {
                const double start = lastColumn ? nearest(top2 + ch * double(qsizetype(c) * b - L) / 2) : top2;
                cell.Top = nearest(start + ch * r);
                cell.Bottom = nearest(cell.Top + ch);
            } else {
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
        selectFont(context, font);
    }
    const qint32 v = item.Align >= 0 && item.Align <= 8 ? item.Align / 3 : 0;
    const qint32 wrap = item.WordWrap ? -1 : 0;

    if (item.Direct == 1) {
        DrawVerticalText(context, text, inner, item.Align, item.WordWrap, item.Equal);
        return;
    }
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
            drawRuns(context, {TextRun{piece, line, item.Align >= 0 && item.Align <= 8 ? item.Align % 3 : 0}});
        }
    }
}

} // namespace print
