#include "textcheck.h"

#include "bindingnames.h"
#include "printsheet.h"
#include "textfit.h"

#include <sheets.h>

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace print {

namespace {

// The resolution the check measures at: a printer's, so that a pixel of rounding is small.
constexpr int kMeasuringDpi = 600;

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

QString fieldName(const design::CDesignSheet &sheet, int page, int index, int shNo, int dtNo)
{
    const design::CDesignPage *design = sheet.DPages.Item(sheet.ShType == 0 ? 1 : page);
    const design::CDataPrintStyle *item = design ? design->Datas.Item(index) : nullptr;
    if (shNo == 23 && item)
        return QStringLiteral("%1 %2").arg(DataGroupName(shNo), item->CellPosText);
    const QString name = DataNumberName(shNo, dtNo);
    return name.isEmpty() ? QStringLiteral("%1:%2").arg(shNo).arg(dtNo) : name;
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

QList<UnfitText> findUnfitTexts(const design::CDesignSheet &sheet, int pageCount, int fromPage, int toPage)
{
    QList<UnfitText> unfit;
    const int stride = sheet.PrtMode == 1 ? 2 : 1;
    const int first = stride * (std::max(fromPage, 1) - 1) + 1;
    const int last = toPage < 1 ? pageCount : std::min(pageCount, stride * (toPage - 1) + 1);
    if (pageCount < 1 || first > last || sheet.SIZE.cx <= 0 || sheet.SIZE.cy <= 0)
        return unfit;
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    writer.setResolution(kMeasuringDpi);
    writer.setPageSize(QPageSize(QSizeF(sheet.SIZE.cx / 56.7, sheet.SIZE.cy / 56.7), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    PrintTarget target;
    target.isPrinter = true;
    target.orientation = sheet.Orientation == 1 ? 2 : 1;
    target.paperWidth = qint16(std::lround(std::min(sheet.SIZE.cx, sheet.SIZE.cy) / 5.67));
    target.paperLength = qint16(std::lround(std::max(sheet.SIZE.cx, sheet.SIZE.cy) / 5.67));

    const qint16 pagesBefore = gintPageCount;
    gintPageCount = qint16(pageCount);
    QPainter painter(&writer);
    TextCollector collector;
    QSet<QPair<int, int>> named;  // design page and index of the boxes already named
    for (int page = first; page <= last; page += stride) {
        if (page > first)
            writer.newPage();
        collector.clear();
        {
            TextTraceScope scope(collector);
            renderSheet(painter, target, sheet, page, RenderMode::Print, 1);
        }
        for (const TextCollector::Item &drawn : collector.items()) {
            if (drawn.item.kind != TracedKind::DataBox)
                continue;
            const FitFault fault = judgeFit(drawn, kMeasuringDpi);
            if (fault == FitFault::None)
                continue;
            const int designPage = sheet.ShType == 0 ? 1 : drawn.item.page;
            if (sheet.ShType != 0 && named.contains({designPage, drawn.item.index}))
                continue;
            named.insert({designPage, drawn.item.index});
            const design::CDesignPage *design = sheet.DPages.Item(designPage);
            const design::CDataPrintStyle *box = design ? design->Datas.Item(drawn.item.index) : nullptr;
            const int row = box && box->PageRows > 0 ? box->StartRow : 0;
            unfit.append({drawn.item.page, drawn.item.index, row,
                          fieldName(sheet, drawn.item.page, drawn.item.index, drawn.item.shNo, drawn.item.dtNo), fault});
        }
    }
    painter.end();
    gintPageCount = pagesBefore;
    return unfit;
}

} // namespace print
