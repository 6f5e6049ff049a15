#include "textcheck.h"

#include "bindingnames.h"
#include "linebreak.h"
#include "dwdevcaps.h"
#include "measuringdevice.h"
#include "printsheet.h"
#include "textfit.h"
#include "textmetrics.h"

#include <sheets.h>

#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <optional>

namespace print {

namespace {

// Rounding of whole device pixels in the layout: what the wrap takes a box to hold too.
double slack(double dotsPerInch)
{
    return dotsPerInch * kFitToleranceMm / 25.4;
}

bool within(const QRectF &inner, const QRectF &outer, double tolerance)
{
    return inner.left() >= outer.left() - tolerance && inner.top() >= outer.top() - tolerance
           && inner.right() <= outer.right() + tolerance && inner.bottom() <= outer.bottom() + tolerance;
}

// Whether the segment passes through the rectangle or touches it.
bool segmentMeets(const QLineF &line, const QRectF &box)
{
    // Clipping the segment's parameter range to the four sides (Liang-Barsky).
    double t0 = 0;
    double t1 = 1;
    const double dx = line.dx();
    const double dy = line.dy();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {line.x1() - box.left(), box.right() - line.x1(), line.y1() - box.top(), box.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Whether ink lies under a rule's stroke or within the clearance of it.
bool touches(const TracedRule &rule, const QRectF &ink, double clearance)
{
    const double reach = rule.width / 2 + clearance;
    return segmentMeets(rule.line, ink.adjusted(-reach, -reach, reach, reach));
}

QFont deviceFont(const QFont &font, double dotsPerInch)
{
    if (font.pixelSize() > 0)
        return font;
    QFont sized = font;
    sized.setPixelSize(std::max(1, int(std::lround(font.pointSizeF() * dotsPerInch / 72))));
    return sized;
}

} // namespace

void TextCollector::item(const TracedItem &item)
{
    m_items.append({item, {}});
}

void TextCollector::text(const TracedText &text)
{
    if (!m_items.isEmpty())
        m_items.last().pieces.append(text);
}

void TextCollector::rule(const QLineF &line, double width)
{
    m_rules.append({line, width});
}

void TextCollector::partedName()
{
    if (!m_items.isEmpty())
        m_items.last().partedName = true;
}

namespace {

// Whether comparableText(text) is empty, without making it: a piece of blanks alone.
bool blankText(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char(' ')
               || c == QChar(0x3000);
    });
}

// The characters of comparableText(text) one by one, without making it.
class ComparableChars final
{
public:
    explicit ComparableChars(const QString &text)
        : m_text(text)
    {
    }
    // The next character's code unit; -1 at the end.
    int next()
    {
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at++);
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char(' ')
                || c == QChar(0x3000))
                continue;
            return c == QChar(kVerticalLongVowel) ? 0x30FC : c.unicode();
        }
        return -1;
    }

private:
    const QString &m_text;
    qsizetype m_at = 0;
};

// Whether the pieces drawn show the text: comparableText of them all is that of the text.
bool showsText(const QList<TracedText> &pieces, const QString &text)
{
    ComparableChars wanted(text);
    for (const TracedText &piece : pieces) {
        ComparableChars shown(piece.text);
        for (int c = shown.next(); c >= 0; c = shown.next())
            if (wanted.next() != c)
                return false;
    }
    return wanted.next() < 0;
}

} // namespace

QString comparableText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char(' ')
            || c == QChar(0x3000))
            continue;
        out += c == QChar(kVerticalLongVowel) ? QChar(0x30FC) : c;
    }
    return out;
}

QList<QRectF> characterInk(const TracedText &piece, double dotsPerInch)
{
    QList<QRectF> ink;
    if (piece.rotated) {
        ink.append(piece.rect);
        return ink;
    }
    const TextMetrics metrics(deviceFont(piece.font, dotsPerInch), int(std::lround(dotsPerInch)));
    struct Glyph
    {
        double advance;
        QRectF bounds;
        bool blank;
    };
    // A piece is a line of a box: its characters are measured on the stack.
    QVarLengthArray<Glyph, 64> measured;
    double natural = 0;
    const QString &text = piece.text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, length);
        measured.append({metrics.advance(c), metrics.bounds(c), c.front().isSpace()});
        natural += measured.last().advance;
        i += length - 1;
    }
    // Spread text (narrowed into its box) adds the same gap after every character but the last.
    double gap = 0;
    if (measured.size() > 1)
        gap = std::max(0.0, (piece.rect.width() - natural * piece.squeeze) / double(measured.size() - 1));
    double x = piece.origin.x();
    ink.reserve(measured.size());
    for (const Glyph &glyph : measured) {
        if (!glyph.bounds.isEmpty() && !glyph.blank)
            ink.append(QRectF(x + glyph.bounds.left() * piece.squeeze, piece.origin.y() + glyph.bounds.top(),
                              glyph.bounds.width() * piece.squeeze, glyph.bounds.height()));
        x += glyph.advance * piece.squeeze + gap;
    }
    return ink;
}

FitFault judgeFit(const TextCollector::Item &drawn, double dotsPerInch)
{
    if (!showsText(drawn.pieces, drawn.item.text))
        return FitFault::Lost;
    const double tolerance = slack(dotsPerInch);
    for (const TracedText &piece : drawn.pieces) {
        if (blankText(piece.text))
            continue;
        if (!within(piece.rect, drawn.item.box, tolerance))
            return FitFault::Outside;
        if (!piece.clip.isEmpty() && !within(piece.rect, piece.clip, tolerance))
            return FitFault::Outside;
    }
    for (const TracedText &piece : drawn.pieces) {
        if (blankText(piece.text))
            continue;
        const double em = piece.font.pixelSize() > 0 ? piece.font.pixelSize() : piece.font.pointSizeF() * dotsPerInch / 72;
        if (em * 72 / dotsPerInch < kLegibleEmPoints - 1e-6 || piece.squeeze < kLegibleSqueeze - 1e-6)
            return FitFault::Illegible;
    }
    return drawn.partedName ? FitFault::PartedName : FitFault::None;
}

namespace {

double ruleClearance(double dotsPerInch)
{
    return kRuleClearanceMm * dotsPerInch / 25.4;
}

// The room a rule's stroke and its clearance take: text whose reach stays out of it keeps
// clear of the rule. Worked out once for all the items of a page.
struct RuleSpan final
{
    double left, right, top, bottom;
};

QList<RuleSpan> ruleSpans(const QList<TracedRule> &rules, double dotsPerInch)
{
    const double clearance = ruleClearance(dotsPerInch);
    QList<RuleSpan> spans;
    spans.reserve(rules.size());
    for (const TracedRule &rule : rules) {
        const double reach = rule.width / 2 + clearance;
        const QLineF &l = rule.line;
        spans.append({std::min(l.x1(), l.x2()) - reach, std::max(l.x1(), l.x2()) + reach,
                      std::min(l.y1(), l.y2()) - reach, std::max(l.y1(), l.y2()) + reach});
    }
    return spans;
}

// judgeFit against the rules, their spans given.
FitFault judgeAgainstRules(const TextCollector::Item &drawn, const QList<TracedRule> &rules, const QList<RuleSpan> &spans,
                           double dotsPerInch)
{
    // A parted name is said only where the text is clear of the rules besides.
    const FitFault fault = judgeFit(drawn, dotsPerInch);
    if (fault != FitFault::None && fault != FitFault::PartedName)
        return fault;
    const double clearance = ruleClearance(dotsPerInch);
    // The ink lies within the advance box but for the side bearings of the end characters and
    // overhanging marks: a fifth of an em around it is room enough.
    auto reachOf = [](const TracedText &piece) {
        const double margin = piece.rect.height() / 5;
        return piece.rect.adjusted(-margin, -margin, margin, margin);
    };
    // Only the rules whose stroke comes near the item's text can touch it: a page has hundreds.
    QRectF near;
    for (const TracedText &piece : drawn.pieces)
        near = near.united(reachOf(piece));
    QVarLengthArray<const TracedRule *, 32> close;
    for (qsizetype i = 0; i < rules.size(); ++i) {
        const RuleSpan &span = spans.at(i);
        if (span.left <= near.right() && near.left() <= span.right && span.top <= near.bottom()
            && near.top() <= span.bottom)
            close.append(&rules.at(i));
    }
    for (const TracedText &piece : drawn.pieces) {
        if (blankText(piece.text))
            continue;
        const QRectF reach = reachOf(piece);
        QList<QRectF> ink;
        bool measured = false;
        for (const TracedRule *rule : close) {
            if (!touches(*rule, reach, clearance))
                continue;
            if (!measured) {
                ink = characterInk(piece, dotsPerInch);
                measured = true;
            }
            for (const QRectF &character : std::as_const(ink))
                if (touches(*rule, character, clearance))
                    return FitFault::OnRule;
        }
    }
    return fault;
}

} // namespace

FitFault judgeFit(const TextCollector::Item &drawn, const QList<TracedRule> &rules, double dotsPerInch)
{
    return judgeAgainstRules(drawn, rules, ruleSpans(rules, dotsPerInch), dotsPerInch);
}

namespace {

constexpr double kMillimetre = 56.7;  // twips
constexpr char16_t kOwnBlank = u'□';  // the box's own blank in the line it is named by
constexpr double kTolerance = 0.3 * kMillimetre;

const char16_t kOpening[] = u"（(「『【〔［[｛{〈《";
const char16_t kClosing[] = u"）)」』】〕］]｝}〉》";

int bracketOf(QChar c, const char16_t *set)
{
    for (int i = 0; set[i]; ++i)
        if (set[i] == c.unicode())
            return i;
    return -1;
}

// Whether the bracket at `at` is closed (or, for a closing one, opened) within the text.
bool paired(const QString &text, qsizetype at)
{
    const int open = bracketOf(text.at(at), kOpening);
    const int close = bracketOf(text.at(at), kClosing);
    const int kind = open >= 0 ? open : close;
    if (kind < 0)
        return false;
    const int step = open >= 0 ? 1 : -1;
    int depth = 0;
    for (qsizetype i = at; i >= 0 && i < text.size(); i += step) {
        if (text.at(i) == QChar(kOpening[kind]))
            depth += step;
        else if (text.at(i) == QChar(kClosing[kind]))
            depth -= step;
        if (depth == 0)
            return true;
    }
    return false;
}

// A caption as it names a box: without blanks, without a note's mark or an item's number in
// front ("（注）", "（２）", "1.", "①"), and without the colons and marks that frame it
// ("（国名：" names 国名); brackets that pair within it stay ("退職時の官職名（所属部局）").
QString captionText(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace())
            out += c;
    static const QRegularExpression kLead(QStringLiteral(
        "^(?:[（(](?:注|[0-9０-９]+|[一二三四五六七八九十]+)[）)]|[0-9０-９]+[.．)）、]|[\\x{2460}-\\x{2473}])"));
    if (const QString words = QString(out).remove(kLead); !words.isEmpty())
        out = words;
    auto framing = [](QChar c) { return c.isPunct() || c.isSymbol(); };
    while (!out.isEmpty() && framing(out.front()) && !(bracketOf(out.front(), kOpening) >= 0 && paired(out, 0)))
        out.remove(0, 1);
    while (!out.isEmpty() && framing(out.back()) && !(bracketOf(out.back(), kClosing) >= 0 && paired(out, out.size() - 1)))
        out.chop(1);
    return out;
}

QRectF rectOf(const auto &item)
{
    return QRectF(QPointF(item.Left, item.Top), QPointF(item.Right, item.Bottom));
}

bool isNumber(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return isDigitCharacter(c); });
}

// Boxes of one column: the same left and right edge.
bool sameColumn(const design::CDataPrintStyle &a, const design::CDataPrintStyle &b)
{
    return std::abs(a.Left - b.Left) <= 1 && std::abs(a.Right - b.Right) <= 1;
}

// The like box right above (or below) `box` in its column, the cells of a table's column
// lying one on another; nullptr when there is none.
const design::CDataPrintStyle *neighbour(const design::CDesignPage &page, const design::CDataPrintStyle &box, bool above)
{
    const double gap = box.Height() / 2.0;
    for (const design::CDataPrintStyle &other : page.Datas) {
        if (&other == &box || !sameColumn(other, box) || std::abs(other.Height() - box.Height()) > 1)
            continue;
        if (above ? other.Top < box.Top && box.Top - other.Bottom <= gap : other.Top > box.Top && other.Top - box.Bottom <= gap)
            return &other;
    }
    return nullptr;
}

// The boxes of the same column and height as `box`: in its table (frame) when it stands in one,
// else those lying one on another with it; top to bottom.
QList<const design::CDataPrintStyle *> likeBoxes(const design::CDesignPage &page, const design::CDataPrintStyle &box,
                                                 const std::optional<QRectF> &frame)
{
    QList<const design::CDataPrintStyle *> like;
    if (frame) {
        const QRectF reach = frame->adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
        for (const design::CDataPrintStyle &other : page.Datas)
            if (sameColumn(other, box) && std::abs(other.Height() - box.Height()) <= 1 && reach.contains(rectOf(other)))
                like.append(&other);
        std::sort(like.begin(), like.end(), [](const auto *a, const auto *b) { return a->Top < b->Top; });
        return like;
    }
    like.append(&box);
    for (const design::CDataPrintStyle *up = neighbour(page, box, true); up; up = neighbour(page, *up, true))
        like.prepend(up);
    for (const design::CDataPrintStyle *down = neighbour(page, box, false); down; down = neighbour(page, *down, false))
        like.append(down);
    return like;
}

// The ruled lines of a page, lying and standing, in twips; slanting lines play no part.
struct Ruling final
{
    struct Lying
    {
        double y, x1, x2;
    };
    struct Standing
    {
        double x, y1, y2;
    };
    QList<Lying> lying;
    QList<Standing> standing;
    QList<QRectF> frames;  // the rectangles: the frames of tables

    explicit Ruling(const design::CDesignPage &page)
    {
        auto add = [this](double x1, double y1, double x2, double y2) {
            if (std::abs(y1 - y2) <= 1)
                lying.append({y1, std::min(x1, x2), std::max(x1, x2)});
            else if (std::abs(x1 - x2) <= 1)
                standing.append({x1, std::min(y1, y2), std::max(y1, y2)});
        };
        for (const design::CLinePrintStyle &line : page.Lines)
            add(line.Pos1.X, line.Pos1.Y, line.Pos2.X, line.Pos2.Y);
        for (const design::CSquarePrintStyle &square : page.Squares) {
            if (square.Shape != 0)
                continue;
            add(square.Left, square.Top, square.Right, square.Top);
            add(square.Left, square.Bottom, square.Right, square.Bottom);
            add(square.Left, square.Top, square.Left, square.Bottom);
            add(square.Right, square.Top, square.Right, square.Bottom);
            frames.append(QRectF(QPointF(square.Left, square.Top), QPointF(square.Right, square.Bottom)));
        }
    }

    // The lowest rule at or above `y` that crosses `x`, not above `floor`.
    std::optional<double> above(double x, double y, double floor) const
    {
        std::optional<double> found;
        for (const Lying &rule : lying)
            if (rule.y <= y + kTolerance && rule.y >= floor - kTolerance && rule.x1 - kTolerance <= x
                && x <= rule.x2 + kTolerance && (!found || rule.y > *found))
                found = rule.y;
        return found;
    }
    std::optional<double> below(double x, double y, double ceiling) const
    {
        std::optional<double> found;
        for (const Lying &rule : lying)
            if (rule.y >= y - kTolerance && rule.y <= ceiling + kTolerance && rule.x1 - kTolerance <= x
                && x <= rule.x2 + kTolerance && (!found || rule.y < *found))
                found = rule.y;
        return found;
    }
    // Whether a lying rule at `y` crosses `x`.
    bool crosses(double y, double x) const
    {
        return std::any_of(lying.begin(), lying.end(), [&](const Lying &rule) {
            return std::abs(rule.y - y) <= kTolerance && rule.x1 - kTolerance <= x && x <= rule.x2 + kTolerance;
        });
    }
    // Whether a standing rule parts what lies left of `left` from what lies right of `right`
    // at the height `y`.
    bool parts(double left, double right, double y) const
    {
        return std::any_of(standing.begin(), standing.end(), [&](const Standing &rule) {
            return rule.x >= left - kTolerance && rule.x <= right + kTolerance && rule.y1 - kTolerance <= y
                   && y <= rule.y2 + kTolerance;
        });
    }
    // Whether the lying rule at `y` that crosses `x` ends inside the frame: it parts the cells
    // under a heading of several columns from that heading.
    bool groups(double y, double x, const QRectF &frame) const
    {
        return std::any_of(lying.begin(), lying.end(), [&](const Lying &rule) {
            return std::abs(rule.y - y) <= kTolerance && rule.x1 - kTolerance <= x && x <= rule.x2 + kTolerance
                   && (rule.x1 > frame.left() + kTolerance || rule.x2 < frame.right() - kTolerance)
                   && std::abs(rule.y - frame.top()) > kTolerance;
        });
    }
    // The smallest frame around the box, if any.
    std::optional<QRectF> frameOf(const QRectF &box) const
    {
        std::optional<QRectF> found;
        for (const QRectF &frame : frames)
            if (frame.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(box)
                && (!found || frame.width() * frame.height() < found->width() * found->height()))
                found = frame;
        return found;
    }
};

// The words and rules of a design page that name its boxes: the ruling, every caption's words
// and whether a caption names the value beside it, each worked out once for all the boxes of
// the page.
class FormWords final
{
public:
    explicit FormWords(const design::CDesignPage &page)
        : page(page)
        , ruling(page)
    {
        static const QRegularExpression kBlank(QStringLiteral("\\s"));
        for (const design::CLabelPrintStyle &label : page.Labels) {
            m_captions.append(captionText(label.Text));
            m_bare.append(QString(label.Text).remove(kBlank));
        }
        m_namesValue[0] = m_namesValue[1] = QList<qint8>(m_captions.size(), -1);
    }
    FormWords(const FormWords &) = delete;
    FormWords &operator=(const FormWords &) = delete;

    const design::CDesignPage &page;
    const Ruling ruling;

    // The caption as it names a box (captionText).
    const QString &caption(const design::CLabelPrintStyle &label) const { return m_captions.at(indexOf(label)); }
    // The label's text without blanks.
    const QString &bare(const design::CLabelPrintStyle &label) const { return m_bare.at(indexOf(label)); }

    // The data boxes whose height takes in `y`, in the order of the page: the values of a row.
    QList<const design::CDataPrintStyle *> datasAcross(double y) const
    {
        auto known = m_across.constFind(y);
        if (known == m_across.cend()) {
            QList<const design::CDataPrintStyle *> across;
            for (const design::CDataPrintStyle &other : page.Datas)
                if (other.Top <= y && y <= other.Bottom)
                    across.append(&other);
            known = m_across.insert(y, across);
        }
        return *known;
    }

    // likeBoxes(page, box, frame). In a table the boxes of a column are alike by the box's
    // edges and height alone: they are found once for the column.
    QList<const design::CDataPrintStyle *> like(const design::CDataPrintStyle &box,
                                                const std::optional<QRectF> &frame) const
    {
        if (!frame)
            return likeBoxes(page, box, frame);
        const ColumnKey key{box.Left, box.Right, box.Height(), *frame};
        auto known = m_columns.constFind(key);
        if (known == m_columns.cend())
            known = m_columns.insert(key, likeBoxes(page, box, frame));
        return *known;
    }

    // Whether the caption has a value of its own right beside it ("電話番号 ＿＿"): it names
    // that value, not a column. The value stands within 3 mm of it, or (`far`) within 10 mm.
    bool captionsAValue(const design::CLabelPrintStyle &label, bool far = false) const
    {
        qint8 &known = m_namesValue[far ? 1 : 0][indexOf(label)];
        if (known < 0)
            known = valueBeside(label, far ? 10 * kMillimetre : 3 * kMillimetre) ? 1 : 0;
        return known != 0;
    }

private:
    qsizetype indexOf(const design::CLabelPrintStyle &label) const
    {
        const qsizetype index = &label - &*page.Labels.begin();
        Q_ASSERT(index >= 0 && index < m_captions.size());
        return index;
    }

    bool valueBeside(const design::CLabelPrintStyle &label, double reach) const
    {
        const double labelY = (label.Top + label.Bottom) / 2.0;
        const double start = label.Left + kMillimetre;
        double nearestLabel = 1e9;
        for (const design::CLabelPrintStyle &other : page.Labels)
            if (&other != &label && other.Top <= labelY && labelY <= other.Bottom && other.Left >= start)
                nearestLabel = std::min<double>(nearestLabel, other.Left);
        return std::any_of(page.Datas.begin(), page.Datas.end(), [&](const design::CDataPrintStyle &value) {
            return value.Top <= labelY && labelY <= value.Bottom && value.Left >= start
                   && value.Left - label.Right <= reach && value.Left <= nearestLabel
                   && !ruling.parts(std::min<double>(label.Right, value.Left), value.Left, labelY);
        });
    }

    struct ColumnKey final
    {
        qint32 left, right, height;
        QRectF frame;
        bool operator==(const ColumnKey &) const = default;
        friend size_t qHash(const ColumnKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.left, key.right, key.height, key.frame.left(), key.frame.top(),
                              key.frame.right(), key.frame.bottom());
        }
    };

    QStringList m_captions;
    QStringList m_bare;
    mutable QList<qint8> m_namesValue[2];  // -1 not asked yet, else 0 or 1; near and far
    mutable QHash<double, QList<const design::CDataPrintStyle *>> m_across;
    mutable QHash<ColumnKey, QList<const design::CDataPrintStyle *>> m_columns;
};

// The captions that cross `x` between `top` and `bottom`, read top to bottom as one: all of
// them (a table's heading cell), or the lowest with those set right on top of it (`nearest`).
QString captionsBetween(const FormWords &words, double x, double top, double bottom, bool nearest = false)
{
    QList<const design::CLabelPrintStyle *> found;
    for (const design::CLabelPrintStyle &label : words.page.Labels)
        if (label.Left - kTolerance <= x && x <= label.Right + kTolerance && label.Top >= top - kTolerance
            && label.Bottom <= bottom + kTolerance && !words.caption(label).isEmpty() && !words.captionsAValue(label))
            found.append(&label);
    std::sort(found.begin(), found.end(), [](const auto *a, const auto *b) {
        return a->Top != b->Top ? a->Top < b->Top : a->Left < b->Left;
    });
    if (nearest) {
        qsizetype first = found.size() - 1;
        while (first > 0 && found.at(first)->Top - found.at(first - 1)->Bottom <= kTolerance)
            --first;
        found = found.mid(std::max<qsizetype>(0, first));
    }
    QString text;
    for (const design::CLabelPrintStyle *label : std::as_const(found))
        text += words.caption(*label);
    return text;
}

// The words of the labels between the rules `top` and `bottom` that cross `x`, or, when `x` is
// not given, the number marks that lie over the box's own width ("①"); a column's number
// stays ("⑥又は計").
QString marksOver(const FormWords &words, const design::CDataPrintStyle &box, double top, double bottom,
                  std::optional<double> x = std::nullopt)
{
    static const QRegularExpression kNumberMark(QStringLiteral("^(?:[\\x{2460}-\\x{2473}]|[0-9０-９]+)$"));
    QList<const design::CLabelPrintStyle *> found;
    for (const design::CLabelPrintStyle &label : words.page.Labels) {
        const bool over = x ? label.Left - kTolerance <= *x && *x <= label.Right + kTolerance
                            : label.Left >= box.Left - kMillimetre && label.Right <= box.Right + kMillimetre
                                  && kNumberMark.match(label.Text.trimmed()).hasMatch();
        if (over && label.Top >= top - kTolerance && label.Bottom <= bottom + kTolerance && !words.caption(label).isEmpty())
            found.append(&label);
    }
    std::sort(found.begin(), found.end(), [](const auto *a, const auto *b) {
        return a->Top != b->Top ? a->Top < b->Top : a->Left < b->Left;
    });
    QString text;
    for (const design::CLabelPrintStyle *label : std::as_const(found))
        text += words.bare(*label);
    return text;
}

// The line of text a box stands in as a blank ("令和□年＿月＿日"): the captions and boxes that
// adjoin it in its row, no rule between them, up to the comma or stop of its clause, the box's
// own blank marked "□" and the others' "＿"; empty when no caption of two characters or more
// adjoins it. In a table's cell (`cell`), captions of a character each do, when they make two
// or more together ("（般・特－□）第＿号"). With `captioned`, any caption makes the line ("〒□－＿",
// "□殿"), and `span` is given the left and right end of the line.
QString lineAround(const FormWords &words, const design::CDataPrintStyle &box, bool cell = false, bool captioned = false,
                   std::pair<double, double> *span = nullptr)
{
    struct Piece
    {
        double left, right;
        QString text;
        bool caption;
    };
    const design::CDesignPage &page = words.page;
    const Ruling &ruling = words.ruling;
    const double centreY = (box.Top + box.Bottom) / 2.0;
    QList<Piece> row;
    for (const design::CLabelPrintStyle &label : page.Labels) {
        if (label.Top <= centreY && centreY <= label.Bottom && !words.bare(label).isEmpty())
            row.append({double(label.Left), double(label.Right), words.bare(label), true});
    }
    const QList<const design::CDataPrintStyle *> across = words.datasAcross(centreY);
    for (const design::CDataPrintStyle *other : across)
        if (other != &box)
            row.append({double(other->Left), double(other->Right), QStringLiteral("＿"), false});
    for (const design::CWakuPrintStyle &grid : page.Wakus)
        if (grid.Top <= centreY && centreY <= grid.Bottom)
            row.append({double(grid.Left), double(grid.Right), QStringLiteral("＿"), false});

    const double reach = kMillimetre;
    if (span)
        *span = {double(box.Left), double(box.Right)};
    QString text = QString(QChar(kOwnBlank));
    qsizetype own = 0;  // where the box's own blank stands in the text
    bool worded = false;
    auto wordOf = [](const Piece &piece) {
        const QString caption = captionText(piece.text);
        return piece.caption && caption.size() >= 2 && !isNumber(caption);
    };
    for (double edge = box.Left;;) {
        const auto next = std::find_if(row.begin(), row.end(), [&](const Piece &piece) {
            return piece.left < edge && std::abs(piece.right - edge) <= reach && !ruling.parts(piece.right, edge, centreY);
        });
        if (next == row.end())
            break;
        text.prepend(next->text);
        own += next->text.size();
        worded = worded || wordOf(*next) || (captioned && next->caption);
        edge = next->left;
        row.erase(next);
        if (span)
            span->first = edge;
    }
    for (double edge = box.Right;;) {
        const auto next = std::find_if(row.begin(), row.end(), [&](const Piece &piece) {
            return piece.right > edge && std::abs(piece.left - edge) <= reach && !ruling.parts(edge, piece.left, centreY);
        });
        if (next == row.end())
            break;
        text.append(next->text);
        worded = worded || wordOf(*next) || (captioned && next->caption);
        edge = next->right;
        row.erase(next);
        if (span)
            span->second = edge;
    }
    if (!worded && cell) {
        int letters = 0;
        for (const QChar c : text)
            letters += c.isLetter() ? 1 : 0;
        worded = letters >= 2;
    }
    if (!worded)
        return QString();
    static const QString kClauseEnds = QStringLiteral("、。，．");
    qsizetype from = 0;
    for (qsizetype i = own - 1; i >= 0 && from == 0; --i)
        if (kClauseEnds.contains(text.at(i)))
            from = i + 1;
    qsizetype to = text.size();
    for (qsizetype i = own + 1; i < text.size() && to == text.size(); ++i)
        if (kClauseEnds.contains(text.at(i)))
            to = i;
    return text.mid(from, to - from);
}

FormPlace placeOf(const FormWords &words, int index);

// Whether the caption leads into the value after it ("（国名：", "比率："): it names that value
// within its row.
bool leadsIn(const QString &text)
{
    const QString raw = text.trimmed();
    return !raw.isEmpty()
           && (raw.endsWith(QChar(0xFF1A)) || raw.endsWith(QLatin1Char(':')) || (bracketOf(raw.front(), kOpening) >= 0 && !paired(raw, 0)));
}

// The words that stand by a box that nothing names by its table, its column or its row: the
// caption right over its line of text or over it ("取得年月日　＿＿年□月＿日", "許可業種（一般）"),
// else the caption its row starts with and its line ("郵便番号　＿－□"), its line alone ("□殿"),
// or that caption alone (a row of two cells under one caption: "代表者役職氏名"); else, in a
// column of like boxes, the name of its top box and its row there ("所在地　2行目"); else the
// words of the box right under it, as the first of the two ("□殿" of the line over "□殿"). An
// empty caption when there are none.
FormPlace wordsBy(const FormWords &words, const design::CDataPrintStyle &box, const std::optional<QRectF> &frame,
                  int depth = 0)
{
    const design::CDesignPage &page = words.page;
    const double centreY = (box.Top + box.Bottom) / 2.0;
    auto inFrame = [&](const design::CLabelPrintStyle &label) {
        return !frame || frame->adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(rectOf(label));
    };
    auto named = [&](const design::CLabelPrintStyle &label) {
        const QString &caption = words.caption(label);
        return caption.size() >= 2 && !isNumber(caption);
    };
    std::pair<double, double> span;
    const QString line = lineAround(words, box, true, true, &span);

    const design::CLabelPrintStyle *over = nullptr;
    for (const design::CLabelPrintStyle &label : page.Labels) {
        if (label.Bottom > box.Top + kTolerance || label.Bottom < box.Top - 2 * kMillimetre || label.Left >= span.second
            || label.Right <= span.first || !named(label) || !inFrame(label) || words.captionsAValue(label))
            continue;
        if (!over || label.Bottom > over->Bottom || (label.Bottom == over->Bottom && label.Left < over->Left))
            over = &label;
    }
    const design::CLabelPrintStyle *start = nullptr;
    for (const design::CLabelPrintStyle &label : page.Labels) {
        if (label.Right > box.Left + kTolerance || centreY < label.Top || centreY > label.Bottom || !named(label)
            || !inFrame(label) || leadsIn(label.Text))
            continue;
        if (!start || label.Right > start->Right)
            start = &label;
    }
    FormPlace place;
    if (over)
        place.caption = line.isEmpty() ? words.caption(*over) : words.caption(*over) + QChar(0x3000) + line;
    else if (start)
        place.caption = line.isEmpty() ? words.caption(*start) : words.caption(*start) + QChar(0x3000) + line;
    else
        place.caption = line;
    if (!place.caption.isEmpty() || depth > 0)
        return place;

    const QList<const design::CDataPrintStyle *> like = words.like(box, frame);
    if (like.size() > 1 && like.front() != &box) {
        place = placeOf(words, int(like.front() - &*page.Datas.begin()) + 1);
        place.row = place.caption.isEmpty() ? 0 : int(like.indexOf(&box)) + 1;
        return place;
    }
    for (const design::CDataPrintStyle &under : page.Datas) {
        if (&under != &box && std::abs(under.Left - box.Left) <= 1 && under.Top >= box.Bottom - 1
            && under.Top - box.Bottom <= kTolerance)
            return wordsBy(words, under, words.ruling.frameOf(rectOf(under)), depth + 1);
    }
    return place;
}

FormPlace placeOf(const FormWords &words, int index)
{
    const design::CDesignPage &page = words.page;
    const Ruling &ruling = words.ruling;
    FormPlace place;
    const design::CDataPrintStyle *box = page.Datas.Item(index);
    if (!box)
        return place;
    const double centreX = (box->Left + box->Right) / 2.0;
    const double centreY = (box->Top + box->Bottom) / 2.0;
    const std::optional<QRectF> frame = ruling.frameOf(rectOf(*box));
    const double floor = frame ? frame->top() : -1e9;
    const double ceiling = frame ? frame->bottom() : 1e9;

    // Beside it: the nearest caption that starts left of the box in its row, within its table's
    // row when it stands in a table; a number there is the row's own.
    const std::optional<double> rowTop = frame ? ruling.above(centreX, box->Top, floor) : std::nullopt;
    const std::optional<double> rowBottom = frame ? ruling.below(centreX, box->Bottom, ceiling) : std::nullopt;
    auto inRow = [&](const design::CLabelPrintStyle &label) {
        if (label.Left >= box->Left || centreY < label.Top || centreY > label.Bottom)
            return false;
        if (!frame)
            return true;
        const double labelX = (label.Left + label.Right) / 2.0;
        return frame->adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(rectOf(label))
               && (!rowTop || (label.Top >= *rowTop - kTolerance && ruling.crosses(*rowTop, labelX)))
               && (!rowBottom || (label.Bottom <= *rowBottom + kTolerance && ruling.crosses(*rowBottom, labelX)));
    };
    // Walking left from the box: a value or a one-character unit in its own cell ("＿年＿月",
    // "自＿") ends the walk, the caption before it belonging to another value; marks ("－",
    // "〒") are passed.
    struct Left
    {
        double right;
        const design::CLabelPrintStyle *label;
    };
    QList<Left> left;
    for (const design::CLabelPrintStyle &label : page.Labels)
        if (inRow(label))
            left.append({double(label.Right), &label});
    const QList<const design::CDataPrintStyle *> across = words.datasAcross(centreY);
    for (const design::CDataPrintStyle *other : across)
        if (other != box && other->Left < box->Left
            && (!frame || frame->adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(rectOf(*other))))
            left.append({double(other->Right), nullptr});
    std::sort(left.begin(), left.end(), [](const Left &a, const Left &b) { return a.right > b.right; });
    const design::CLabelPrintStyle *beside = nullptr;
    const design::CLabelPrintStyle *outer = nullptr;  // the row's caption before a prefix ("（国名：")
    const design::CLabelPrintStyle *rowNumber = nullptr;
    for (const Left &item : std::as_const(left)) {
        const bool ownCell = !ruling.parts(item.right, box->Left, centreY);
        const QString caption = item.label ? words.caption(*item.label) : QString();
        if (item.label && caption.isEmpty())
            continue;
        if (item.label && isNumber(caption))
            continue;
        if (!item.label || (caption.size() == 1 && ownCell)) {
            if (ownCell || !frame)
                break;
            continue;
        }
        if (caption.size() == 1 && !caption.front().isLetter())
            continue;
        if (!beside) {
            beside = item.label;
            // A caption that leads into its value ("（国名：") is named with the row's own.
            const QString raw = item.label->Text.trimmed();
            const bool leads = raw.endsWith(QChar(0xFF1A)) || raw.endsWith(QLatin1Char(':'))
                               || (bracketOf(raw.front(), kOpening) >= 0 && !paired(raw, 0));
            if (!leads || box->Left - item.label->Right > kMillimetre)
                break;
        } else {
            outer = item.label;
            break;
        }
    }
    // A number in the row's first cells is the row's ("11" of the subsidiaries' second half).
    for (const design::CLabelPrintStyle &label : page.Labels)
        if (inRow(label) && isNumber(words.caption(label)) && (!rowNumber || label.Left > rowNumber->Left))
            rowNumber = &label;
    QString rowCaption = beside ? words.caption(*beside) : QString();
    if (outer)
        rowCaption = words.caption(*outer) + QChar(0x3000) + rowCaption;

    // Over it, in a table: the captions of the cell over the top box of its column of like
    // boxes, between the rules over that box; for a box alone, those of its own cell over it,
    // else those of the cell over it when nothing in its row names it. Out of tables: the
    // caption close enough above a column to head it (two cells' height), a caption set in
    // several labels one on another read as one; or the caption right over a box alone.
    const QList<const design::CDataPrintStyle *> like = words.like(*box, frame);
    const design::CDataPrintStyle *top = like.isEmpty() ? box : like.front();
    const int row = std::max<int>(1, int(like.indexOf(box)) + 1);
    const bool column = like.size() > 1;
    QString columnCaption;
    if (frame) {
        if (const std::optional<double> ruleOver = ruling.above(centreX, top->Top, floor)) {
            columnCaption = captionsBetween(words, centreX, *ruleOver, top->Top, !column);
            double headTop = *ruleOver;  // the rule over the heading found
            if (columnCaption.isEmpty() && (column || rowCaption.isEmpty())) {
                if (const std::optional<double> ruleAbove = ruling.above(centreX, *ruleOver - 2 * kTolerance, floor)) {
                    columnCaption = captionsBetween(words, centreX, *ruleAbove, *ruleOver);
                    // A column's number set in the corner of its heading ("①" of 工事分割内訳表).
                    const QString mark =
                        marksOver(words, *box, columnCaption.isEmpty() ? *ruleAbove : *ruleOver, top->Bottom);
                    if (!mark.isEmpty())
                        columnCaption += (columnCaption.isEmpty() ? QString() : QString(QChar(0x3000))) + mark;
                    headTop = *ruleAbove;
                }
            }
            // A heading under a heading of several columns is named with it: the member "①"
            // over its "１級", "２級" and "その他".
            if (!columnCaption.isEmpty() && ruling.groups(headTop, centreX, *frame)) {
                if (const std::optional<double> groupTop = ruling.above(centreX, headTop - 2 * kTolerance, floor)) {
                    const QString group = marksOver(words, *box, *groupTop, headTop, centreX);
                    if (!group.isEmpty() && group != columnCaption)
                        columnCaption = group + QChar(0x3000) + columnCaption;
                }
            }
        }
    } else {
        // A caption that names a value beside it ("令和" of "令和＿年＿月＿日") heads no column.
        auto heads = [&](const design::CLabelPrintStyle &label, double below) {
            return label.Left <= centreX && centreX <= label.Right && label.Bottom <= below + 1
                   && !words.caption(label).isEmpty() && !words.captionsAValue(label);
        };
        const double reach = column ? 2.0 * top->Height() : kMillimetre;
        const design::CLabelPrintStyle *over = nullptr;
        for (const design::CLabelPrintStyle &label : page.Labels) {
            if (heads(label, top->Top) && top->Top - label.Bottom <= reach && (!over || label.Bottom > over->Bottom))
                over = &label;
        }
        if (over) {
            columnCaption = words.caption(*over);
            const design::CLabelPrintStyle *lowest = over;
            for (bool found = column; found;) {
                found = false;
                for (const design::CLabelPrintStyle &label : page.Labels) {
                    if (&label != lowest && heads(label, lowest->Top) && lowest->Top - label.Bottom <= kMillimetre) {
                        columnCaption = words.caption(label) + columnCaption;
                        lowest = &label;
                        found = true;
                        break;
                    }
                }
            }
        }
    }

    // The table's own caption, right over its frame (or beside the caption of the table next
    // to it): "（２）子会社" names both halves of the subsidiaries.
    QString table;
    if (frame) {
        const design::CLabelPrintStyle *title = nullptr;
        for (const design::CLabelPrintStyle &label : page.Labels) {
            if (label.Top >= frame->top() || label.Bottom < frame->top() - 2.5 * kMillimetre
                || label.Bottom > frame->top() + kTolerance || label.Left >= frame->right() || words.caption(label).size() < 2)
                continue;
            // A caption with its value beside it ("商号又は名称 ＿＿") names that value; a
            // caption within a table is one of its cells.
            if (words.captionsAValue(label, true)
                || std::any_of(ruling.frames.begin(), ruling.frames.end(), [&](const QRectF &other) {
                       return other.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(rectOf(label));
                   }))
                continue;
            const double distance = std::abs(label.Left - frame->left());
            if (!title || distance < std::abs(title->Left - frame->left()))
                title = &label;
        }
        if (title)
            table = words.caption(*title);
    }

    QStringList parts;
    // A box that stands as a blank in a line of its table's cell is named by that line, when
    // nothing beside it names it.
    const bool tabled = frame && (!columnCaption.isEmpty() || !rowCaption.isEmpty());
    const QString line = !tabled                ? lineAround(words, *box)
                         : rowCaption.isEmpty() ? lineAround(words, *box, true)
                                                : QString();
    if (!line.isEmpty()) {
        if (tabled && !table.isEmpty())
            parts.append(table);
        parts.append(line);
    } else {
        if (!table.isEmpty() && !columnCaption.contains(table) && !rowCaption.contains(table)
            && (!columnCaption.isEmpty() || !rowCaption.isEmpty() || rowNumber))
            parts.append(table);
        if (!columnCaption.isEmpty())
            parts.append(columnCaption);
        if (!rowCaption.isEmpty() && rowCaption != columnCaption)
            parts.append(rowCaption);
    }
    place.caption = parts.join(QChar(0x3000));
    // A caption that leads into a value again further along a line ("（国名：＿比率：＿％）（国名：＿
    // 比率：＿％）") names it as it names the first: the boxes are then told apart by their order.
    if (beside && !outer && columnCaption.isEmpty() && line.isEmpty() && leadsIn(beside->Text)) {
        QList<const design::CDataPrintStyle *> before;  // the values before it in its row, nearest first
        for (const design::CDataPrintStyle &other : page.Datas)
            if (other.Right <= box->Left && other.Top <= centreY && centreY <= other.Bottom
                && (!frame || frame->adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(rectOf(other))))
                before.append(&other);
        std::sort(before.begin(), before.end(), [](const auto *a, const auto *b) { return a->Right > b->Right; });
        for (const design::CDataPrintStyle *other : std::as_const(before)) {
            const FormPlace earlier = placeOf(words, int(other - &*page.Datas.begin()) + 1);
            if (earlier.caption.endsWith(QChar(0x3000) + place.caption)) {
                place.caption = earlier.caption;
                break;
            }
        }
    }
    if (box->PageRows > 0)
        place.row = box->StartRow;
    else if (rowNumber && line.isEmpty())
        for (const QChar c : words.caption(*rowNumber))
            place.row = place.row * 10 + c.digitValue();
    else if (column && rowCaption.isEmpty() && line.isEmpty())
        place.row = row;
    if (place.caption.isEmpty()) {
        if (const FormPlace around = wordsBy(words, *box, frame); !around.caption.isEmpty())
            place = {around.caption, box->PageRows > 0 ? box->StartRow : around.row};
    }
    return place;
}

} // namespace

FormPlace formPlace(const design::CDesignPage &page, int index)
{
    return placeOf(FormWords(page), index);
}

namespace {

// A cell reference of the special-input sheet ("A2", "AB12", "C5P20"): its column letters, its
// row and the rows it steps down a page; nullopt when it does not parse.
struct SpreadCell final
{
    QString column;
    int row = 0;
    int step = 0;
};

std::optional<SpreadCell> spreadCell(const QString &reference)
{
    static const QRegularExpression kCell(QStringLiteral("^([A-Z]{1,2})([0-9]{1,5})(?:P([0-9]{1,5}))?$"));
    const QRegularExpressionMatch match = kCell.match(reference.trimmed().toUpper());
    if (!match.hasMatch())
        return std::nullopt;
    return SpreadCell{match.captured(1), match.captured(2).toInt(), match.captured(3).toInt()};
}

} // namespace

namespace {

QString nameOf(const FormWords &words, int index, const FormPlace &place)
{
    if (!place.caption.isEmpty())
        return place.caption;
    const design::CDataPrintStyle *item = words.page.Datas.Item(index);
    if (!item)
        return QString();
    if (item->shNo == 23) {
        const std::optional<SpreadCell> cell = spreadCell(item->CellPosText);
        return cell ? QStringLiteral("%1　%2列").arg(DataGroupName(23), cell->column)
                    : QStringLiteral("%1　%2").arg(DataGroupName(23), item->CellPosText);
    }
    const QString name = DataNumberName(item->shNo, item->DtNo);
    return name.isEmpty() ? QStringLiteral("%1:%2").arg(item->shNo).arg(item->DtNo) : name;
}

// What the names of a design page's boxes are whichever page it prints on: each box's name
// and its row by its place, and the cell of the special-input sheet that a box its place does
// not name stands for (its row depends on the printed page).
struct PageNames final
{
    QList<FitListEntry> entries;
    QList<std::optional<SpreadCell>> cells;
    bool byPrintedPage = false;  // whether a box is named by the row it prints
};

PageNames namesOfPage(const design::CDesignPage &page)
{
    const FormWords words(page);
    PageNames names;
    for (int index = 1; index <= page.Datas.Count(); ++index) {
        const FormPlace place = placeOf(words, index);
        names.entries.append({nameOf(words, index, place), place.row});
        const design::CDataPrintStyle *item = page.Datas.Item(index);
        names.cells.append(item && item->shNo == 23 && place.caption.isEmpty() ? spreadCell(item->CellPosText)
                                                                               : std::nullopt);
        names.byPrintedPage = names.byPrintedPage || names.cells.last().has_value();
    }
    return names;
}

QList<FitListEntry> entriesOnPage(const design::CDesignPage &page, const PageNames &names, int printedPage)
{
    QList<FitListEntry> entries = names.entries;
    QHash<QPair<QString, int>, QList<int>> alike;  // name and row -> the boxes (from 0)
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (const std::optional<SpreadCell> &cell = names.cells.at(i))
            entries[i].row = cell->row + cell->step * std::max(0, printedPage - 1);
        alike[{entries.at(i).field, entries.at(i).row}].append(int(i));
    }
    for (QList<int> boxes : std::as_const(alike)) {
        if (boxes.size() < 2)
            continue;
        auto boxAt = [&](int i) { return page.Datas.Item(i + 1); };
        std::sort(boxes.begin(), boxes.end(), [&](int a, int b) {
            const design::CDataPrintStyle *p = boxAt(a);
            const design::CDataPrintStyle *q = boxAt(b);
            return std::abs(p->Top - q->Top) > kTolerance ? p->Top < q->Top : p->Left < q->Left;
        });
        const design::CDataPrintStyle *first = boxAt(boxes.front());
        const bool oneRow = std::all_of(boxes.begin(), boxes.end(),
                                        [&](int i) { return std::abs(boxAt(i)->Top - first->Top) <= kTolerance; });
        const bool oneColumn = std::all_of(boxes.begin(), boxes.end(),
                                           [&](int i) { return std::abs(boxAt(i)->Left - first->Left) <= kTolerance; });
        for (qsizetype k = 0; k < boxes.size(); ++k) {
            const QString place = oneRow      ? QStringLiteral("左から%1番目").arg(k + 1)
                                  : oneColumn ? QStringLiteral("上から%1番目").arg(k + 1)
                                              : QStringLiteral("%1番目").arg(k + 1);
            entries[boxes.at(k)].field += QStringLiteral("（%1）").arg(place);
        }
    }
    return entries;
}

} // namespace

QString boxName(const design::CDesignPage &page, int index)
{
    const FormWords words(page);
    return nameOf(words, index, placeOf(words, index));
}

QList<FitListEntry> fitListEntries(const design::CDesignPage &page, int printedPage)
{
    return entriesOnPage(page, namesOfPage(page), printedPage);
}

namespace {

// The design pages that start the printed pages `fromPage` to `toPage` (0 for the last): a
// two-up sheet prints its pages in pairs.
struct PageRange final
{
    int first;
    int last;
    int stride;
};

PageRange pageRange(const design::CDesignSheet &sheet, int pageCount, int fromPage, int toPage)
{
    const int stride = sheet.PrtMode == 1 ? 2 : 1;
    return {stride * (std::max(fromPage, 1) - 1) + 1,
            toPage < 1 ? pageCount : std::min(pageCount, stride * (toPage - 1) + 1), stride};
}

} // namespace

int checkedPageCount(const design::CDesignSheet &sheet, int pageCount, int fromPage, int toPage)
{
    const PageRange range = pageRange(sheet, pageCount, fromPage, toPage);
    return range.first > range.last ? 0 : (range.last - range.first) / range.stride + 1;
}

QList<UnfitText> findUnfitTexts(const design::CDesignSheet &sheet, int pageCount, int fromPage, int toPage,
                                const FitProgress &progress, int dotsPerInch)
{
    QList<UnfitText> unfit;
    const auto [first, last, stride] = pageRange(sheet, pageCount, fromPage, toPage);
    if (pageCount < 1 || first > last || sheet.SIZE.cx <= 0 || sheet.SIZE.cy <= 0)
        return unfit;
    MeasuringDevice device(sheet.SIZE.cx / 56.7, sheet.SIZE.cy / 56.7, dotsPerInch);
    PrintTarget target;
    target.isPrinter = true;
    target.technology = DT_RASPRINTER;
    target.orientation = sheet.Orientation == 1 ? 2 : 1;
    target.paperWidth = qint16(std::lround(std::min(sheet.SIZE.cx, sheet.SIZE.cy) / 5.67));
    target.paperLength = qint16(std::lround(std::max(sheet.SIZE.cx, sheet.SIZE.cy) / 5.67));

    const qint16 pagesBefore = gintPageCount;
    gintPageCount = qint16(pageCount);
    QPainter painter(&device);
    TextCollector collector;
    QSet<QPair<int, int>> named;  // design page and index of the boxes already named
    // The names of a design page's boxes are found once for the sheet, and told apart once, or
    // on each printed page that lists one of them where a box is named by the row it prints.
    QHash<int, PageNames> designNames;  // design page -> names
    QHash<QPair<int, int>, QList<FitListEntry>> pageNames;  // design and printed page (0: any) -> entries
    const int total = checkedPageCount(sheet, pageCount, fromPage, toPage);
    int done = 0;
    for (int page = first; page <= last; page += stride) {
        collector.clear();
        {
            TextTraceScope scope(collector);
            renderSheet(painter, target, sheet, page, RenderMode::Measure, 1);
        }
        const QList<RuleSpan> spans = ruleSpans(collector.rules(), dotsPerInch);
        for (const TextCollector::Item &drawn : collector.items()) {
            if (drawn.item.kind != TracedKind::DataBox)
                continue;
            const FitFault fault = judgeAgainstRules(drawn, collector.rules(), spans, dotsPerInch);
            if (fault == FitFault::None)
                continue;
            const int designPage = sheet.ShType == 0 ? 1 : drawn.item.page;
            if (sheet.ShType != 0 && named.contains({designPage, drawn.item.index}))
                continue;
            named.insert({designPage, drawn.item.index});
            const design::CDesignPage *design = sheet.DPages.Item(designPage);
            // The names of a page's boxes are found when the first box of it is listed.
            QHash<QPair<int, int>, QList<FitListEntry>>::const_iterator names = pageNames.cend();
            if (design) {
                auto known = designNames.constFind(designPage);
                if (known == designNames.cend())
                    known = designNames.insert(designPage, namesOfPage(*design));
                const QPair<int, int> key{designPage, known->byPrintedPage ? drawn.item.page : 0};
                names = pageNames.constFind(key);
                if (names == pageNames.cend())
                    names = pageNames.insert(key, entriesOnPage(*design, *known, drawn.item.page));
            }
            const FitListEntry entry = names != pageNames.cend() && drawn.item.index >= 1 && drawn.item.index <= names->size()
                                           ? names->at(drawn.item.index - 1)
                                           : FitListEntry{DataNumberName(drawn.item.shNo, drawn.item.dtNo), 0};
            unfit.append({drawn.item.page, drawn.item.index, entry.row, entry.field, fault});
        }
        if (progress && !progress(++done, total))
            break;
    }
    painter.end();
    gintPageCount = pagesBefore;
    return unfit;
}

namespace {

// The rows of a list as a short text: "3行目", "1～15行目", "2, 5, 7～9行目".
QString rowsText(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    QStringList parts;
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        parts.append(j == i ? QString::number(rows[i]) : QStringLiteral("%1～%2").arg(rows[i]).arg(rows[j]));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", ")) + QStringLiteral("行目");
}

QString faultText(FitFault fault)
{
    switch (fault) {
    case FitFault::Illegible: return QStringLiteral("小さすぎて読めません");
    case FitFault::OnRule: return QStringLiteral("罫線にかかります");
    case FitFault::PartedName: return QStringLiteral("名前の途中で改行しなければ収まりません");
    default: return QStringLiteral("一部が印刷されません");
    }
}

} // namespace

QList<UnfitSheetReport> reportUnfitTexts(const QList<UnfitSheet> &sheets)
{
    struct Line
    {
        QString field;
        FitFault fault;
        QList<int> rows;
    };
    QList<UnfitSheetReport> report;
    for (const UnfitSheet &sheet : sheets) {
        QList<int> pages;
        QHash<int, QList<Line>> byPage;
        for (const UnfitText &box : sheet.boxes) {
            if (!byPage.contains(box.page))
                pages.append(box.page);
            QList<Line> &lines = byPage[box.page];
            const auto same = std::find_if(lines.begin(), lines.end(), [&](const Line &line) {
                return line.field == box.field && line.fault == box.fault;
            });
            if (same != lines.end() && box.row > 0 && !same->rows.isEmpty()) {
                if (!same->rows.contains(box.row))
                    same->rows.append(box.row);
            }
            else
                lines.append({box.field, box.fault, box.row > 0 ? QList<int>{box.row} : QList<int>{}});
        }
        if (pages.isEmpty())
            continue;
        std::sort(pages.begin(), pages.end());
        UnfitSheetReport entry{sheet.sheet, {}};
        for (const int page : std::as_const(pages)) {
            UnfitPageReport onPage{page, {}};
            for (const Line &line : std::as_const(byPage[page])) {
                const QString rows = line.rows.isEmpty() ? QString() : QStringLiteral("　") + rowsText(line.rows);
                onPage.entries.append(QStringLiteral("%1%2（%3）").arg(line.field, rows, faultText(line.fault)));
            }
            entry.pages.append(onPage);
        }
        report.append(entry);
    }
    return report;
}

} // namespace print
