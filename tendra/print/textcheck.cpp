#include "textcheck.h"

#include "bindingnames.h"
#include "dwdevcaps.h"
#include "measuringdevice.h"
#include "printsheet.h"
#include "textfit.h"
#include "textmetrics.h"

#include <sheets.h>

#include <QHash>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace print {

namespace {

// Rounding of whole device pixels in the layout: a quarter of a millimetre.
double slack(double dotsPerInch)
{
    return dotsPerInch * 0.25 / 25.4;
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

QString fieldName(const design::CDesignPage *page, int index, int shNo, int dtNo)
{
    const design::CDataPrintStyle *item = page ? page->Datas.Item(index) : nullptr;
    if (shNo == 23 && item)
        return QStringLiteral("%1 %2").arg(DataGroupName(shNo), item->CellPosText);
    const QString name = DataNumberName(shNo, dtNo);
    return name.isEmpty() ? QStringLiteral("%1:%2").arg(shNo).arg(dtNo) : name;
}

// A caption as it names a box: without blanks and without the brackets, colons and marks that
// frame it ("（国名：" names 国名).
QString captionText(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace() && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            out += c;
    auto framing = [](QChar c) { return c.isPunct() || c.isSymbol(); };
    while (!out.isEmpty() && framing(out.front()))
        out.remove(0, 1);
    while (!out.isEmpty() && framing(out.back()))
        out.chop(1);
    return out;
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
    };
    QList<QString> characters;
    QList<Glyph> measured;
    double natural = 0;
    for (qsizetype i = 0; i < piece.text.size(); ++i) {
        const qsizetype length = piece.text.at(i).isHighSurrogate() && i + 1 < piece.text.size() ? 2 : 1;
        characters.append(piece.text.mid(i, length));
        const QString &c = characters.last();
        measured.append({metrics.advance(c), metrics.bounds(c)});
        natural += measured.last().advance;
        i += length - 1;
    }
    // Spread text (narrowed into its box) adds the same gap after every character but the last.
    double gap = 0;
    if (characters.size() > 1)
        gap = std::max(0.0, (piece.rect.width() - natural * piece.squeeze) / double(characters.size() - 1));
    double x = piece.origin.x();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const QRectF &bounds = measured.at(i).bounds;
        if (!bounds.isEmpty() && !characters.at(i).front().isSpace())
            ink.append(QRectF(x + bounds.left() * piece.squeeze, piece.origin.y() + bounds.top(),
                              bounds.width() * piece.squeeze, bounds.height()));
        x += measured.at(i).advance * piece.squeeze + gap;
    }
    return ink;
}

FitFault judgeFit(const TextCollector::Item &drawn, double dotsPerInch)
{
    QString shown;
    for (const TracedText &piece : drawn.pieces)
        shown += piece.text;
    if (comparableText(shown) != comparableText(drawn.item.text))
        return FitFault::Lost;
    const double tolerance = slack(dotsPerInch);
    for (const TracedText &piece : drawn.pieces) {
        if (comparableText(piece.text).isEmpty())
            continue;
        if (!within(piece.rect, drawn.item.box, tolerance))
            return FitFault::Outside;
        if (!piece.clip.isEmpty() && !within(piece.rect, piece.clip, tolerance))
            return FitFault::Outside;
    }
    for (const TracedText &piece : drawn.pieces) {
        if (comparableText(piece.text).isEmpty())
            continue;
        const double em = piece.font.pixelSize() > 0 ? piece.font.pixelSize() : piece.font.pointSizeF() * dotsPerInch / 72;
        if (em * 72 / dotsPerInch < kLegibleEmPoints - 1e-6 || piece.squeeze < kLegibleSqueeze - 1e-6)
            return FitFault::Illegible;
    }
    return FitFault::None;
}

FitFault judgeFit(const TextCollector::Item &drawn, const QList<TracedRule> &rules, double dotsPerInch)
{
    const FitFault fault = judgeFit(drawn, dotsPerInch);
    if (fault != FitFault::None)
        return fault;
    const double clearance = kRuleClearanceMm * dotsPerInch / 25.4;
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
    QList<TracedRule> close;
    for (const TracedRule &rule : rules) {
        const double reach = rule.width / 2 + clearance;
        const QLineF &l = rule.line;
        if (std::min(l.x1(), l.x2()) - reach <= near.right() && near.left() <= std::max(l.x1(), l.x2()) + reach
            && std::min(l.y1(), l.y2()) - reach <= near.bottom() && near.top() <= std::max(l.y1(), l.y2()) + reach)
            close.append(rule);
    }
    for (const TracedText &piece : drawn.pieces) {
        if (comparableText(piece.text).isEmpty())
            continue;
        const QRectF reach = reachOf(piece);
        QList<QRectF> ink;
        bool measured = false;
        for (const TracedRule &rule : std::as_const(close)) {
            if (!touches(rule, reach, clearance))
                continue;
            if (!measured) {
                ink = characterInk(piece, dotsPerInch);
                measured = true;
            }
            for (const QRectF &character : std::as_const(ink))
                if (touches(rule, character, clearance))
                    return FitFault::OnRule;
        }
    }
    return FitFault::None;
}

FormPlace formPlace(const design::CDesignPage &page, int index)
{
    FormPlace place;
    const design::CDataPrintStyle *box = page.Datas.Item(index);
    if (!box)
        return place;
    const double centreX = (box->Left + box->Right) / 2.0;
    const double centreY = (box->Top + box->Bottom) / 2.0;

    // Beside it: the nearest caption that starts left of the box in its row. A caption of one
    // character there is the unit of the box before ("年", "－", "〒"), not a name.
    const design::CLabelPrintStyle *beside = nullptr;
    for (const design::CLabelPrintStyle &label : page.Labels) {
        if (label.Left >= box->Left || centreY < label.Top || centreY > label.Bottom || captionText(label.Text).size() < 2)
            continue;
        if (!beside || label.Left > beside->Left)
            beside = &label;
    }

    // Over its column: the caption over the top cell of the column of like boxes, close
    // enough above it to head it (two cells' height); a caption set in several labels one on
    // another is read as one.
    const design::CDataPrintStyle *top = box;
    int row = 1;
    while (const design::CDataPrintStyle *up = neighbour(page, *top, true)) {
        top = up;
        ++row;
    }
    const bool column = row > 1 || neighbour(page, *box, false);
    auto heads = [&](const design::CLabelPrintStyle &label, double below) {
        return label.Left <= centreX && centreX <= label.Right && label.Bottom <= below + 1
               && !captionText(label.Text).isEmpty();
    };
    const design::CLabelPrintStyle *over = nullptr;
    for (const design::CLabelPrintStyle &label : page.Labels) {
        if (heads(label, top->Top) && top->Top - label.Bottom <= 2.0 * top->Height() && (!over || label.Bottom > over->Bottom))
            over = &label;
    }
    QString columnCaption;
    if (over) {
        columnCaption = captionText(over->Text);
        const design::CLabelPrintStyle *lowest = over;
        for (bool found = true; found;) {
            found = false;
            for (const design::CLabelPrintStyle &label : page.Labels) {
                if (&label != lowest && heads(label, lowest->Top) && lowest->Top - label.Bottom <= 57) {  // a millimetre
                    columnCaption = captionText(label.Text) + columnCaption;
                    lowest = &label;
                    found = true;
                    break;
                }
            }
        }
    }
    const QString rowCaption = beside ? captionText(beside->Text) : QString();
    QStringList parts;
    if (!columnCaption.isEmpty())
        parts.append(columnCaption);
    if (!rowCaption.isEmpty() && rowCaption != columnCaption)
        parts.append(rowCaption);
    place.caption = parts.join(QChar(0x3000));
    if (box->PageRows > 0)
        place.row = box->StartRow;
    else if (column && rowCaption.isEmpty())
        place.row = row;
    return place;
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
    const int total = checkedPageCount(sheet, pageCount, fromPage, toPage);
    int done = 0;
    for (int page = first; page <= last; page += stride) {
        collector.clear();
        {
            TextTraceScope scope(collector);
            renderSheet(painter, target, sheet, page, RenderMode::Measure, 1);
        }
        for (const TextCollector::Item &drawn : collector.items()) {
            if (drawn.item.kind != TracedKind::DataBox)
                continue;
            const FitFault fault = judgeFit(drawn, collector.rules(), dotsPerInch);
            if (fault == FitFault::None)
                continue;
            const int designPage = sheet.ShType == 0 ? 1 : drawn.item.page;
            if (sheet.ShType != 0 && named.contains({designPage, drawn.item.index}))
                continue;
            named.insert({designPage, drawn.item.index});
            const design::CDesignPage *design = sheet.DPages.Item(designPage);
            const FormPlace place = design ? formPlace(*design, drawn.item.index) : FormPlace();
            unfit.append({drawn.item.page, drawn.item.index, place.row,
                          place.caption.isEmpty() ? fieldName(design, drawn.item.index, drawn.item.shNo, drawn.item.dtNo)
                                                  : place.caption,
                          fault});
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
