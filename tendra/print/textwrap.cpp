#include "textwrap.h"

#include "linebreak.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace print {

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

// How finely a line's shortfall is weighed: in eighths of a full-width character.
constexpr double kShortfallSteps = 8;

} // namespace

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

WrapCost &WrapCost::operator+=(const WrapCost &other)
{
    over += other.over;
    lost += other.lost;
    crowd += other.crowd;
    rules += other.rules;
    cuts += other.cuts;
    numbers += other.numbers;
    names += other.names;
    words += other.words;
    lone += other.lone;
    uneven += other.uneven;
    return *this;
}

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
            m_words = measure(joined(from, i)).width() <= width;
        from = i + 1;
    }
    // The widths of the runs from their characters' widths, each character measured once:
    // measuring every candidate run of a long text anew costs more than the rest of its
    // drawing. The longest line from each start is measured whole before it is taken.
    QHash<QString, double> characterWidths;
    double widest = 0;
    for (const QString &c : m_chars) {
        auto known = characterWidths.constFind(c);
        if (known == characterWidths.cend())
            known = characterWidths.insert(c, measure(c).width());
        m_sums.append(m_sums.last() + *known);
        widest = std::max(widest, *known);
        if (c.size() == 1 && (isKanji(c.front()) || (isKatakana(c.front()) && c.front().unicode() < 0xFF00)))
            m_fullWidth = std::max(m_fullWidth, *known);
        const bool shown = !blank(c);
        m_shown.append(m_shown.last() + (shown ? 1 : 0));
        m_letters.append(m_letters.last() + (shown && !startsNoLine(c.front()) ? 1 : 0));
    }
    // A place before a number ("天神橋筋曾根崎新地１丁目") and a katakana word stay whole where
    // they fit a line: so many full-width characters does one hold, a half-width one counting
    // half.
    if (m_fullWidth <= 0)
        m_fullWidth = 2 * widest;
    m_longestPlace = m_fullWidth > 0 ? qsizetype(width / m_fullWidth) : kAddressLineCount;
    if (m_fullWidth <= 0)
        m_fullWidth = 1;
    m_longest = QList<qsizetype>(n, -1);
    m_breaks = QList<std::optional<Break>>(n + 1);
}

QString ParagraphWrap::joined(qsizetype from, qsizetype to) const
{
    QString out;
    for (qsizetype i = from; i < to; ++i)
        out += m_chars.at(i);
    return out;
}

QString ParagraphWrap::text(const WrapLine &line) const
{
    return joined(line.start, line.end);
}

qsizetype ParagraphWrap::nextStart(qsizetype end) const
{
    while (end < size() && blank(m_chars.at(end)))
        ++end;
    return end;
}

bool ParagraphWrap::mayEnd(qsizetype end) const
{
    return end > 0 && end <= size() && !blank(m_chars.at(end - 1));
}

qsizetype ParagraphWrap::longestEnd(qsizetype start) const
{
    if (start >= size())
        return start;
    qsizetype &known = m_longest[start];
    if (known >= 0)
        return known;
    // The longest run that fits by its characters' widths, then measured whole: shortened
    // while the whole is wider.
    qsizetype end = start;
    while (end < size() && widthOf(start, end + 1) <= m_width)
        ++end;
    const auto back = [&] {
        while (end > start && !mayEnd(end))
            --end;
    };
    back();
    while (end > start && m_measure(joined(start, end)).width() > m_width) {
        --end;
        back();
    }
    known = end;
    return end;
}

const ParagraphWrap::Break &ParagraphWrap::breakAt(qsizetype end) const
{
    std::optional<Break> &known = m_breaks[end];
    if (known)
        return *known;
    Break found;
    if (end > 0 && nextStart(end) < size()) {
        const qsizetype at = m_offsets.at(end);
        const BreakParts parts = breakParts(m_paragraph, at, m_longestPlace);
        const QChar a = m_chars.at(end - 1).back();
        const QChar c = m_chars.at(end).front();
        // Two half-width characters that are not blanks belong to one word or number
        // ("1,234", "info@example.jp").
        const bool halfWidthWord = a.unicode() < 0x80 && c.unicode() < 0x80 && !a.isSpace() && !c.isSpace();
        // Between words set apart by blanks: at the blanks, or before the opening brackets of
        // the next word that blanks follow ("( 北館)").
        qsizetype word = end;
        while (word < size() && m_chars.at(word).size() == 1 && endsNoLine(m_chars.at(word).front()))
            ++word;
        const bool betweenWords = word < size() && blank(m_chars.at(word));
        const QChar before = lastBeforeBreak(m_paragraph, at);
        const QChar after = firstAfterBreak(m_paragraph, at);
        // A particle parted from the word before it: the next line starts with it, or this one
        // ends in it alone ("現場代理人と／して"). A place's unit ends a word, and a name in kana
        // may follow it ("西区／みなとみらい").
        static const QString kUnits = QStringLiteral("都道府県市区町村郡字");
        const bool particleStarts = isHiragana(after) && (isKanji(before) || isKatakana(before))
                                    && !kUnits.contains(before) && !blank(m_chars.at(end));
        const bool particleEnds = isHiragana(before) && isHiragana(after) && end >= 2
                                  && !isHiragana(m_chars.at(end - 2).front());
        found.cost.rules = parts.rules;
        found.cost.cuts = parts.cut || halfWidthWord ? 1 : 0;
        found.cost.numbers = parts.number ? 1 : 0;
        found.cost.names = parts.name ? 1 : 0;
        found.cost.words = parts.word || (m_words && !betweenWords) ? 1 : 0;
        found.cost.lone = (particleStarts ? 1 : 0) + (particleEnds ? 1 : 0);
        found.partsName = parts.name || found.cost.cuts > 0 || found.cost.numbers > 0;
        // The blank between address and building, and the end of a number with its counter
        // but a 条, which names the street a crossing's way may follow ("四条烏丸東入").
        found.phrase = m_chars.at(end) == QStringLiteral("\u3000")
                       || (numberWithCounterEndsAt(m_paragraph, at) && before != QChar(u'条'));
    }
    known = found;
    return *known;
}

bool ParagraphWrap::partsName(qsizetype end) const
{
    return end > 0 && end < size() && breakAt(end).partsName;
}

void ParagraphWrap::addBoxCost(WrapCost &cost, const WrapLine &line, qsizetype index, const BoxLines &box) const
{
    if (box.held != kAnyLines && index >= box.held) {
        cost.over += 1;
        cost.lost += m_shown.at(line.end) - m_shown.at(line.start);
    } else if (box.clear != kAnyLines && index >= box.clear) {
        cost.crowd += 1;
    }
}

WrapCost ParagraphWrap::lineCost(const WrapLine &line, qsizetype index, const BoxLines &box) const
{
    WrapCost cost = lineCost(line);
    addBoxCost(cost, line, index, box);
    return cost;
}

WrapCost ParagraphWrap::lineCost(const WrapLine &line) const
{
    const Break &ending = breakAt(line.end);
    WrapCost cost = ending.cost;
    if (m_letters.at(line.end) - m_letters.at(line.start) == 1)
        cost.lone += 1;
    const double width = widthOf(line.start, line.end);
    const bool last = nextStart(line.end) >= size();
    if (!last && !(ending.phrase && 2 * width >= m_width)) {
        const qint64 steps = std::llround(std::max(0.0, m_width - width) / m_fullWidth * kShortfallSteps);
        cost.uneven = steps * steps + 1;
    }
    return cost;
}

WrapCost ParagraphWrap::droppedCost(qsizetype start) const
{
    WrapCost cost;
    cost.lost = m_shown.at(size()) - m_shown.at(std::min(start, size()));
    return cost;
}

qsizetype ParagraphWrap::stateOf(qsizetype index) const
{
    return m_box.held == kAnyLines ? 0 : std::min(index, m_box.held);
}

void ParagraphWrap::solve(const BoxLines &box, const QList<WrapCost> &after)
{
    m_box = box;
    m_states = box.held == kAnyLines ? 1 : box.held + 1;
    const qsizetype n = size();
    const qsizetype states = m_states;
    m_least = QList<WrapCost>((n + 1) * states);
    m_choice = QList<qsizetype>((n + 1) * states, n);
    for (qsizetype s = 0; s < states; ++s)
        m_least[n * states + s] = after.value(s);
    for (qsizetype start = n - 1; start >= 0; --start) {
        // Lines start after the blanks of a break, or at the paragraph's start.
        if (start > 0 && blank(m_chars.at(start)))
            continue;
        const qsizetype longest = longestEnd(start);
        if (longest == start) {
            for (qsizetype s = 0; s < states; ++s) {
                m_least[start * states + s] = droppedCost(start) + after.value(s);
                m_choice[start * states + s] = start;
            }
            continue;
        }
        // The longest line first: of lines that cost the same, the longest is taken. What a
        // line costs but for the box is the same at every line of it.
        std::vector<char> found(std::size_t(states), 0);
        for (qsizetype end = longest; end > start; --end) {
            if (!mayEnd(end))
                continue;
            const WrapLine line{start, end};
            const WrapCost cost = lineCost(line);
            const qsizetype next = nextStart(end) * states;
            for (qsizetype s = 0; s < states; ++s) {
                WrapCost total = cost;
                addBoxCost(total, line, s, box);
                total += m_least.at(next + stateOf(s + 1));
                WrapCost &least = m_least[start * states + s];
                qsizetype &choice = m_choice[start * states + s];
                if (!found[std::size_t(s)] || total < least) {
                    least = total;
                    choice = end;
                    found[std::size_t(s)] = 1;
                }
            }
        }
    }
}

WrapCost ParagraphWrap::least(qsizetype first) const
{
    return m_least.value(stateOf(first));
}

QList<WrapLine> ParagraphWrap::lines(qsizetype first) const
{
    QList<WrapLine> lines;
    for (qsizetype start = 0, index = first; start < size();) {
        const qsizetype end = m_choice.value(start * m_states + stateOf(index), start);
        if (end <= start)
            break;
        lines.append({start, end});
        start = nextStart(end);
        ++index;
    }
    return lines;
}

WrappedText wrapText(const QString &text, double width, const BoxLines &lines, const TextMeasure &measure)
{
    const QStringList paragraphs = text.split(QStringLiteral("\r\n"));
    std::vector<ParagraphWrap> wraps;
    wraps.reserve(std::size_t(paragraphs.size()));
    qsizetype characterCount = 0;
    for (const QString &paragraph : paragraphs) {
        wraps.emplace_back(paragraph, width, measure);
        characterCount += wraps.back().size();
    }
    // No layout takes more lines than the text has characters: a box that holds as many
    // holds any.
    BoxLines box = lines;
    if (box.held > characterCount)
        box.held = kAnyLines;
    if (box.clear > characterCount || box.clear == kAnyLines || box.held == kAnyLines)
        box.clear = box.held == kAnyLines ? kAnyLines : std::min(box.clear == kAnyLines ? box.held : box.clear, box.held);
    const qsizetype states = box.held == kAnyLines ? 1 : box.held + 1;
    // From the last paragraph to the first, each weighed with the least of those after it for
    // every line it may end at.
    QList<WrapCost> after(states);
    for (auto wrap = wraps.rbegin(); wrap != wraps.rend(); ++wrap) {
        wrap->solve(box, after);
        for (qsizetype s = 0; s < states; ++s)
            after[s] = wrap->least(s);
    }
    WrappedText wrapped;
    wrapped.cost = after.value(0);
    for (const ParagraphWrap &wrap : wraps) {
        const QList<WrapLine> lines = wrap.lines(wrapped.lines.size());
        for (const WrapLine &line : lines) {
            if (wrap.partsName(line.end))
                wrapped.partingName.append(wrapped.lines.size());
            wrapped.lines.append(wrap.text(line));
        }
    }
    return wrapped;
}

} // namespace print
