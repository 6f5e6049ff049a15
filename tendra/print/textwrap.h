#pragma once

// Where a wrapped text's lines break: every layout of a paragraph that the width allows is
// weighed in one stated order, and the least is taken, exactly, by dynamic programming over
// the places a line may end, in time linear in the paragraph for a given width and box. The
// box's own height is part of the weighing, so the lines a box prints and the fit check's list
// of the boxes that must part a name come from the same choice.

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <compare>
#include <functional>
#include <optional>

namespace print {

// The extent of a text in device pixels with the font selected.
using TextMeasure = std::function<QSizeF(const QString &)>;

// The characters of a text, a surrogate pair as one.
QList<QString> characters(const QString &text);

// How far past its box a drawn piece may reach and still count as inside it, on paper; and the
// gap a character keeps from the edge of a rule's stroke, closer than which it reads as touching
// the rule.
inline constexpr double kFitToleranceMm = 0.25;
inline constexpr double kRuleClearanceMm = 0.1;

// The lines a text without a box holds: any number.
inline constexpr qsizetype kAnyLines = -1;

// The lines a box holds (kAnyLines: as many as the text takes), and how many of them keep clear
// of the rules at its edges (a block of more fills the box to its rules).
struct BoxLines final
{
    qsizetype held = kAnyLines;
    qsizetype clear = kAnyLines;
};

// What a layout of a paragraph costs, compared member by member in this order, each weighed
// only where all before it are equal:
// 1. What the box holds: `over`, the lines that fall below the box's last line (a layout that
//    fits the box beats any that does not, and of those that do not, the one that runs over
//    by the fewest lines); `lost`, the characters on those lines and those dropped (a character
//    wider than the line): the text kept inside the box; `crowd`, the lines held that bring the
//    text to the rules at the box's edges.
// 2. What the breaks part, from the worst: `rules`, the line-breaking rules broken (a line
//    that starts with a closing mark or small kana, or ends with an opening bracket, the word
//    of a way cut); `cuts`, numbers and Latin words cut through ("123／45"); `numbers`, numbers
//    parted from their counters and the like ("12／号", "三条／上る"); `names`, the names of
//    places, ways, streets and buildings; `words`, the words that are no names (a kana read with
//    its kanji, a common word, a run of hiragana, a caption's word set apart by blanks).
// 3. What a typesetter weighs last: `lone`, the lines that hold one letter alone and the
//    particles parted from the word before them ("現場代理人と／して" ends a line in a lone
//    particle, "北町／の現場" starts one with it); then `uneven`, how far the lines but a
//    paragraph's last fall short of the width, squared in eighths of a full-width character,
//    and one more for each of them, but that a line at least half full that ends at the
//    full-width blank between address and building or after a number with its counter counts
//    nothing: such a line ends where a typesetter ends one.
// A layout's cost is the sum of its lines' costs, which is what makes the search exact.
struct WrapCost final
{
    qint64 over = 0;
    qint64 lost = 0;
    qint64 crowd = 0;
    qint64 rules = 0;
    qint64 cuts = 0;
    qint64 numbers = 0;
    qint64 names = 0;
    qint64 words = 0;
    qint64 lone = 0;
    qint64 uneven = 0;

    WrapCost &operator+=(const WrapCost &other);
    friend WrapCost operator+(WrapCost a, const WrapCost &b) { return a += b; }
    auto operator<=>(const WrapCost &) const = default;
};

// A line of a paragraph: its characters (surrogate pairs counted as one) from `start` to
// `end`, where the break is; the blanks of a break belong to neither line.
struct WrapLine final
{
    qsizetype start = 0;
    qsizetype end = 0;
    bool operator==(const WrapLine &) const = default;
};

// A paragraph of a wrapped text (no CR LF in it), its characters measured, its breaks judged.
class ParagraphWrap final
{
public:
    ParagraphWrap(const QString &paragraph, double width, const TextMeasure &measure);

    qsizetype size() const { return m_chars.size(); }
    // The line as it prints, without the blanks it ends with at a break.
    QString text(const WrapLine &line) const;
    // Where the line after one that ends at `end` starts: after the blanks of the break.
    qsizetype nextStart(qsizetype end) const;
    // The farthest end of a line that starts at `start` and fits the width; `start` where not
    // even its first character fits, and the rest of the paragraph is dropped.
    qsizetype longestEnd(qsizetype start) const;
    // Whether a line may end before character `end`: at its last character, not in the blanks
    // after it.
    bool mayEnd(qsizetype end) const;
    // What a line costs as line `index` (from 0) of `box`. A box that holds no line weighs
    // every line as one too many: the fewest lines come first.
    WrapCost lineCost(const WrapLine &line, qsizetype index, const BoxLines &box) const;
    // What dropping the characters from `start` on costs.
    WrapCost droppedCost(qsizetype start) const;
    // Whether a line that ends before character `end` parts a name or a number, or cuts one,
    // which the fit check lists.
    bool partsName(qsizetype end) const;

    // Weighs every layout of the paragraph in `box` for each line of the box it may start at (0
    // to `box.held`, the last for any line below the box), `after[k]` being the least cost of
    // the paragraphs after it when they start at line k.
    void solve(const BoxLines &box, const QList<WrapCost> &after);
    // After solve: the least cost of the paragraph and those after it, starting at line
    // `first`, and its lines.
    WrapCost least(qsizetype first) const;
    QList<WrapLine> lines(qsizetype first) const;

private:
    struct Break final
    {
        WrapCost cost;
        bool partsName = false;
        bool phrase = false;  // at the blank between address and building, after a number's counter
    };
    const Break &breakAt(qsizetype end) const;
    // What a line costs but for the box, and what line `index` of `box` adds to it.
    WrapCost lineCost(const WrapLine &line) const;
    void addBoxCost(WrapCost &cost, const WrapLine &line, qsizetype index, const BoxLines &box) const;
    // The state of line `index` of m_box: the lines below the box are one.
    qsizetype stateOf(qsizetype index) const;
    double widthOf(qsizetype start, qsizetype end) const { return m_sums.at(end) - m_sums.at(start); }
    QString joined(qsizetype from, qsizetype to) const;

    const QString m_paragraph;
    const QList<QString> m_chars;
    const double m_width;
    const TextMeasure m_measure;
    QList<qsizetype> m_offsets;
    QList<double> m_sums{0};
    QList<qsizetype> m_letters{0};  // letters before each character: not blanks or closing marks
    QList<qsizetype> m_shown{0};    // characters before each: not blanks
    double m_fullWidth = 0;
    bool m_words = false;
    qsizetype m_longestPlace = 0;
    mutable QList<qsizetype> m_longest;
    mutable QList<std::optional<Break>> m_breaks;
    BoxLines m_box;
    qsizetype m_states = 1;
    QList<WrapCost> m_least;     // (start, state) -> least cost from there
    QList<qsizetype> m_choice;   // (start, state) -> the end of the line taken; the start: none
};

// The lines of a text (paragraphs split at CR LF, an empty one adding no line) in `box`,
// `width` wide, chosen as the least WrapCost of all its paragraphs together, those of them
// (from 0) that part a name or a number, and what they cost.
struct WrappedText final
{
    QStringList lines;
    QList<qsizetype> partingName;
    WrapCost cost;
};
WrappedText wrapText(const QString &text, double width, const BoxLines &box, const TextMeasure &measure);

} // namespace print
