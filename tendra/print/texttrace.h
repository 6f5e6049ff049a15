#pragma once

// What the page renderer puts on paper as text, item by item, for whoever wants to check it:
// the print's fit check before a run and the tests. While no trace is set nothing is
// collected and drawing costs nothing more.

#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace print {

enum class TracedKind { Label, DataBox, DigitGrid, Check };

// An item whose text is about to be drawn: its kind, its place among the items of that kind
// on the design page (from 1), the printed page, its box in device pixels (the inner box of
// a label or data box, the whole box of a check or grid) and the text it is to show.
struct TracedItem final
{
    TracedKind kind = TracedKind::Label;
    int index = 0;
    int page = 0;
    QRectF box;
    QString text;
    int shNo = -1;  // the data reference of a data box, grid or check
    int dtNo = -1;
};

// One piece of text as drawn: the text, the rectangle it takes (advance width by line height,
// narrowing included), the rectangle it was clipped to (empty: not clipped), the font and
// the baseline origin it was drawn with and the horizontal scale of a narrowed piece. The
// ink of the piece is the font's outline of the text, scaled, at the origin.
struct TracedText final
{
    QString text;
    QRectF rect;
    QRectF clip;
    QFont font;
    QPointF origin;
    double squeeze = 1;
    bool rotated = false;  // a long vowel mark turned upright for vertical writing
};

class TextTrace
{
public:
    virtual ~TextTrace() = default;
    virtual void item(const TracedItem &item) = 0;
    virtual void text(const TracedText &text) = 0;
    // A straight rule of the page (a line, an edge of a rectangle or of a framed box, an
    // underline), in device pixels, and its pen width; the texts are checked against them.
    virtual void rule(const QLineF &line, double width)
    {
        Q_UNUSED(line)
        Q_UNUSED(width)
    }
    // The text of the item was wrapped inside a name or a number ("水銀／屋町") to keep to the
    // lines its box holds.
    virtual void partedName() {}
};

// The trace in force; nullptr when none.
TextTrace *textTrace();

// Sets a trace for as long as the scope lives, and puts back the one before.
class TextTraceScope final
{
public:
    explicit TextTraceScope(TextTrace &trace);
    ~TextTraceScope();
    TextTraceScope(const TextTraceScope &) = delete;
    TextTraceScope &operator=(const TextTraceScope &) = delete;

private:
    TextTrace *m_previous = nullptr;
};

} // namespace print
