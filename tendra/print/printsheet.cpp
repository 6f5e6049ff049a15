/*
 * Draws a page of a design sheet onto a painter, for print, for the designer or merely to measure
 * its texts. PrintSheetPage looks the sheet up by name and hands it to renderSheet, which works
 * out scale, twips per pixel, offsets and line unit in that order, because each builds on earlier
 * ones. It then passes a Page with the shared values through drawKinds, which runs one function
 * per kind of item. Scale, offsets and data source are module globals, so two renders must not
 * overlap. Failures stay inside step(), so one bad item does not cost the page.
 */
#include "printsheet.h"

#include "cstdfont.h"
#include "dwdevicecontext.h"
#include "figures.h"
#include "gdiobjects.h"
#include <painterstateguard.h>
#include "textfit.h"
#include "texttrace.h"

#if __has_include("mdlGetData.h") && __has_include("permitdates.h")
#include "mdlGetData.h"
#include "permitdates.h"
#endif

#include <MdlRegistory.h>
#include <picture.h>
#include <sheets.h>

#include <conversion.h>
#include <vberror.h>

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <span>

namespace print {

// Points at a local of renderSheet and is null outside it, so the pointer must not be kept beyond
// the draw.
dwDeviceContext *gobjPageDC = nullptr;
float gsngPageScale = 1;
// Twips of the sheet per device pixel with the page scale already divided in. The initial 15 is
// 1440 / 96, a 96 dpi target at scale 1.
float gsngTwipsPerPixelX = 15;
float gsngTwipsPerPixelY = 15;
// Offsets are in sheet twips and are added before the division to pixels, so they shrink and grow
// with the page.
float gsngPageOffsetX = 0;
float gsngPageOffsetY = 0;
qint32 glngOutlineColor = 0;
// Highest page number that renderSheet draws for a sheet with a PrtMode other than 0. It must be
// set before such a sheet is rendered, since with the initial 0 pages from 1 up are skipped.
// Sheets with PrtMode 0 do not consult it.
qint16 gintPageCount = 0;

namespace {

// The data binding of this library when it is built in; nothing otherwise.
#if __has_include("mdlGetData.h") && __has_include("permitdates.h")
GetPrintDataFunction bindingPrintData()
{
    return [](qint32 shType, qint32 kind, qint32 shNo, qint32 dtNo, const QString &cell, qint32 startRow,
              qint32 pageRows, bool zeroMode, qint32 page, qint32 mainShNo) {
        return mdlGetData::GetPrintData(shType, kind, shNo, dtNo, cell, startRow, pageRows, zeroMode, page, mainShNo);
    };
}
GetCheckDataFunction bindingCheckData()
{
    // The optional lets a source answer "no condition". This binding always has a value, so
    // drawCheckItems then decides by the value alone.
    return [](qint32 shNo, qint32 dtNo, qint32 startRow, qint32 pageRows, qint32 page, qint32 mainShNo) {
        return std::optional<qint32>(mdlGetData::GetCheckData(shNo, dtNo, startRow, pageRows, page, mainShNo));
    };
}
std::function<void()> bindingPermitDatePages()
{
    return [] { BuildPermitDatePages(); };
}
#else
// An empty function means there is no source. Callers test for it before the call: data texts stay
// empty, check items show Text1 and the permit date step is skipped.
GetPrintDataFunction bindingPrintData() { return {}; }
GetCheckDataFunction bindingCheckData() { return {}; }
std::function<void()> bindingPermitDatePages() { return {}; }
#endif

GetPrintDataFunction g_printData = bindingPrintData();
GetCheckDataFunction g_checkData = bindingCheckData();
std::function<void()> g_buildPermitDatePages = bindingPermitDatePages();

// Colours keep red in the lowest byte and blue in the highest, so 0xFF0000 is blue and 0xC0FFFF
// has full red and green.
constexpr qint32 kDesignOutline = 0xFF0000;   // blue
constexpr qint32 kDesignFill = 0xC0FFFF;      // light yellow
constexpr qint32 kWhite = 0xFFFFFF;
constexpr qint32 kDesignWhite = 0xEAEAEA;     // RGB(234, 234, 234)
// 1440 twips to the inch and 25.4 mm to the inch make 56.7 twips per millimetre, and half of that
// is 28.35.
constexpr double kHalfMillimetreTwips = 28.35;

// Runs one drawing step; a step that fails is left out and the page goes on.
template<typename F>
void step(F &&f)
{
    // A return inside the passed function ends that step and not the caller. Whatever the step
    // changed on the painter before it threw stays changed, which is why callers hold a
    // PainterStateGuard around their steps.
    try {
        f();
    } catch (const vb::Error &) {
    } catch (const std::exception &) {
    }
}

// Everything one page draw shares.
struct Page
{
    // References to objects owned by renderSheet or its caller, so a Page must not outlive the
    // draw. The aggregate is built from these three and the other fields are filled in afterwards.
    QPainter &painter;
    dwDeviceContext &dc;
    const design::CDesignSheet &sheet;
    bool design = false;
    bool measure = false;  // texts of data boxes and the rules only, nothing painted
    qint32 technology = 0;
    qint32 logPixelsX = 0;
    qint32 logPixelsY = 0;
    // Pixels per unit of line width, from GetLineUnitPixels. It is 0 until renderSheet sets it,
    // and frameWidth and lineWidth depend on it.
    double lineUnit = 0;
    // Both shifts are in sheet twips, like the page offsets, and change between the two pages of a
    // pair.
    double shiftX = 0;  // pair shift of the second page of a two-up pair
    double shiftY = 0;

    // Swaps exact white for light grey in the designer; other colours and printed pages pass
    // unchanged.
    qint32 color(qint32 rgb) const { return design && rgb == kWhite ? kDesignWhite : rgb; }
    // The scale is already part of gsngTwipsPerPixelX and must not be applied again. At 600 dpi
    // and scale 1 there are 2.4 twips per pixel, so 1440 twips with no offset or shift give pixel
    // 600.
    double px(double x) const { return (x + gsngPageOffsetX + shiftX) / gsngTwipsPerPixelX; }
    double py(double y) const { return (y + gsngPageOffsetY + shiftY) / gsngTwipsPerPixelY; }
    qint32 frameWidth() const { return std::max(1, vb::CLng(lineUnit)); }
    // The limit of one pixel is applied before the rounding, so a width of 0 units still draws a
    // visible line.
    qint32 lineWidth(qint32 units) const { return vb::CLng(std::max(1.0, units * lineUnit)); }

    // Edges are rounded one by one from their own coordinate, not as left plus width, so two boxes
    // that share an edge in twips also share it in pixels.
    dwRECT outer(double left, double top, double right, double bottom) const
    {
        dwRECT r;
        r.SetRect(vb::CLng(px(left)), vb::CLng(py(top)), vb::CLng(px(right)), vb::CLng(py(bottom)));
        return r;
    }
    // The area for text, one pixel in from the frame on every side. A box less than two pixels
    // wide comes out with its right edge left of its left edge.
    dwRECT inner(double left, double top, double right, double bottom) const
    {
        dwRECT r;
        r.SetRect(vb::CLng(px(left) + 1), vb::CLng(py(top) + 1), vb::CLng(px(right) - 1), vb::CLng(py(bottom) - 1));
        return r;
    }
    // Twips of the target (unscaled) to device pixels, for pictures painted in twips.
    double targetPx(double twips) const { return logPixelsX > 0 ? twips * logPixelsX / 1440.0 : 0; }
    double targetPy(double twips) const { return logPixelsY > 0 ? twips * logPixelsY / 1440.0 : 0; }
};

// A sheet of ShType 0 has one design that serves for all its pages, so page 7 still uses item 1.
// Other types look up the design by page number. The result can be null and callers test it.
const design::CDesignPage *designPage(const design::CDesignSheet &sheet, qint32 page)
{
    return sheet.DPages.Item(sheet.ShType == 0 ? 1 : page);
}

// A straight rule: told to the trace, so that the texts can be checked against it, and drawn
// unless the page is only measured.
void ruleLine(Page &p, double x1, double y1, double x2, double y2, qint32 colour, qint32 style, qint32 width)
{
    // The trace gets the width as a positive number of at least 1, so a rule never counts as
    // having no thickness there.
    if (TextTrace *trace = textTrace())
        trace->rule(QLineF(x1, y1, x2, y2), std::max(1, std::abs(width)));
    if (!p.measure)
        DrawFigureLine(p.painter, x1, y1, x2, y2, colour, style, width, p.lineUnit);
}

// The designer's draw mode 9 (mask pen): its outlines and light-yellow fills are ANDed with
// what lies below, so they tint the canvas instead of covering it. Text and pictures keep
// drawing over, as they do under a pen mode.
class MaskPenScope
{
public:
    // Takes effect in the designer on a paint engine that has raster operations. Elsewhere the
    // scope does nothing and fills cover what lies below.
    explicit MaskPenScope(const Page &p) : m_painter(p.painter), m_active(p.design && p.painter.paintEngine()
                     && p.painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
    {
        if (m_active) {
            // The earlier mode is put back by the destructor, so the scope must end before
            // anything that should not be ANDed is drawn.
            m_previous = m_painter.compositionMode();
            m_painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        }
    }
    ~MaskPenScope()
    {
        if (m_active)
            m_painter.setCompositionMode(m_previous);
    }

private:
    QPainter &m_painter;
    bool m_active;
    QPainter::CompositionMode m_previous = QPainter::CompositionMode_SourceOver;
};

// A rectangle filled with what the context holds, then framed by four lines one unit wide:
// left edge down, bottom edge right, right edge up, top edge left.
void solidFrame(Page &p, const dwRECT &r, qint32 colour)
{
    // The null pen keeps the fill from drawing an edge of its own. The block ends before the rules
    // below, so the mask pen applies to the fill and not to the frame lines. When measuring, there
    // is no fill, but the four rules still reach the trace.
    if (!p.measure) {
        dwPen nullPen;
        nullPen.GetStockObject(dwPen::NULL_PEN);
        MaskPenScope mask(p);
        p.dc.SelectObjectPen(&nullPen);
        p.dc.Rectangle(r);
        p.dc.SelectObjectPen(nullptr);
    }
    const qint32 width = p.frameWidth();
    ruleLine(p, r.Left, r.Top, r.Left, r.Bottom, colour, 0, width);
    ruleLine(p, r.Left, r.Bottom, r.Right, r.Bottom, colour, 0, width);
    ruleLine(p, r.Right, r.Bottom, r.Right, r.Top, colour, 0, width);
    ruleLine(p, r.Right, r.Top, r.Left, r.Top, colour, 0, width);
}

// The rectangle is also filled with whatever brush the caller has selected, which is how the
// designer's light-yellow boxes come about.
void designOutline(Page &p, const dwRECT &r)
{
    MaskPenScope mask(p);
    dwPen pen;
    pen.CreatePen(0, 1, glngOutlineColor);
    p.dc.SelectObjectPen(&pen);
    p.dc.Rectangle(r);
    p.dc.SelectObjectPen(nullptr);
}

// Frames of labels and data boxes by BorderStyle: 1 solid frame, 2 solid underline,
// 3 dotted underline, 4 double underline. The designer lifts underlines half a millimetre so
// that the outline does not hide them.
template<typename Item>
void boxFrame(Page &p, const Item &item)
{
    const qint32 colour = p.color(item.BorderColor);
    const qint32 width = p.frameWidth();
    if (item.BorderStyle == 1) {
        solidFrame(p, p.outer(item.Left, item.Top, item.Right, item.Bottom), colour);
        return;
    }
    // The lift serves styles 2 and 3. Style 4 needs none, as its upper line already lies at that
    // height and stays clear of the outline.
    const double lift = p.design ? kHalfMillimetreTwips : 0;
    const double x1 = p.px(item.Left);
    const double x2 = p.px(item.Right);
    switch (item.BorderStyle) {
    case 2:
    case 3: {
        const double y = p.py(item.Bottom - lift);
        ruleLine(p, x1, y, x2, y, colour, item.BorderStyle == 3 ? 2 : 0, width);
        break;
    }
    case 4: {
        const double y = p.py(item.Bottom);
        // At 600 dpi and scale 1 the second line lies 28.35 / 2.4, or about 12 pixels, above the
        // first. The gap follows the scale because it is taken in twips.
        const double upper = p.py(item.Bottom - kHalfMillimetreTwips);
        ruleLine(p, x1, y, x2, y, colour, 0, width);
        ruleLine(p, x1, upper, x2, upper, colour, 0, width);
        break;
    }
    default:
        break;
    }
}

// The font for drawBoxText. Its size includes gsngPageScale, so the scale must be settled first:
// 10.5 points at 600 dpi and scale 1 give 10.5 * 600 / 72 = 87.5, and half that at scale 0.5.
CStdFont boxFont(const Page &p, const design::CFont &itemFont)
{
    CStdFont font;
    font.setName(QStringLiteral("ＭＳ 明朝"));
    font.setName(itemFont.Name);
    // Cell height in device pixels, to the four decimals of a Currency.
    font.setSIZE(double(itemFont.SIZE) * gsngPageScale * p.logPixelsX / 72.0);
    font.setBold(itemFont.Bold ? -1 : 0);
    font.setItalic(itemFont.Italic);
    font.setUnderline(itemFont.Underline);
    font.setCharset(1);
    return font;
}

// The target's own font, as digit grids and check items use it: a point size (the em).
void selectTargetFont(const Page &p, const design::CFont &itemFont)
{
    QFont font;
    // The substitute comes first and the sheet's own font name is the fallback.
    font.setFamilies({substituteFontFamily(itemFont.Name), itemFont.Name});
    // Qt refuses a pixel size of 0 or less, hence the limit of 1 for tiny scales. 12 points at 600
    // dpi and scale 1 give 100 pixels.
    font.setPixelSize(std::max(1, vb::CLng(double(itemFont.SIZE) * gsngPageScale * p.logPixelsY / 72.0)));
    font.setBold(itemFont.Bold);
    font.setItalic(itemFont.Italic);
    font.setUnderline(itemFont.Underline);
    font.setKerning(false);
    p.painter.setFont(font);
}

qint32 printType()
{
    return gtOptions.PrtType;
}

// The designer shows every part whatever the print type and the item's own flag say; otherwise
// isPrinted decides.
bool drawn(const Page &p, ItemPart part, qint32 prt)
{
    return p.design || isPrinted(part, printType(), prt);
}

QString printData(const design::CDesignSheet &sheet, qint32 kind, qint32 shNo, qint32 dtNo, const QString &cell,
                  qint32 startRow, qint32 pageRows, bool zeroMode, qint32 page, qint32 mainShNo)
{
    // Without a source the value is empty, and a data box then shows its frame without a text.
    if (!g_printData)
        return QString();
    return g_printData(sheet.ShType, kind, shNo, dtNo, cell, startRow, pageRows, zeroMode, page, mainShNo);
}

// Natural size of a picture in twips.
QSizeF pictureTwips(const QImage &image)
{
    // An image stores dots per metre, and 0.0254 metres are an inch. One without a resolution
    // counts as 96 dpi, so 300 pixels become 300 * 1440 / 96 = 4500 twips.
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96;
    return QSizeF(image.width() * 1440.0 / dpiX, image.height() * 1440.0 / dpiY);
}

void paintPicture(Page &p, const QImage &image, double leftTwips, double topTwips, double widthTwips,
                  double heightTwips, const QRectF &source = QRectF())
{
    // Expects twips with the page scale already multiplied in, unlike Page::px. A null source
    // rectangle stands for the whole image.
    const QRectF target(p.targetPx(leftTwips), p.targetPy(topTwips), p.targetPx(widthTwips), p.targetPy(heightTwips));
    p.painter.drawImage(target, image, source.isNull() ? QRectF(image.rect()) : source);
}

void drawPictures(Page &p, const design::CDesignPage &page, qint32)
{
    dwBrush designBrush;
    if (p.design) {
        designBrush.CreateSolidBrush(kDesignFill);
        p.dc.SelectObjectBrush(&designBrush);
    }
    for (const design::CPicPrintStyle &item : page.Pics) {
        if (!drawn(p, ItemPart::Picture, item.prt))
            continue;
        // Taken anew for each item, so that a step that throws halfway cannot pass its painter
        // settings on to the next item.
        PainterStateGuard state(p.painter);
        step([&] {
            if (!item.pic)
                return;
            const QImage image = design::decodePicture(*item.pic);
            if (image.isNull())
                return;
            // targetPx knows nothing of the page scale, so it is multiplied in here. The corner
            // then falls on the same place as px(item.Left), and picture and frame stay together.
            const double scale = gsngPageScale;
            const double left = (item.Left + gsngPageOffsetX + p.shiftX) * scale;
            const double top = (item.Top + gsngPageOffsetY + p.shiftY) * scale;
            const QSizeF natural = pictureTwips(image);
            // Stretches the picture to the box in both directions, without regard to its
            // proportions.
            if (item.PicZoom == 1) {
                paintPicture(p, image, left, top, item.Width() * scale, item.Height() * scale);
            } else if (item.PicZoom == 2) {
                // The smaller ratio keeps the whole picture inside the box, and the rest is split
                // evenly. A 4500 by 1500 picture in a 3000 by 2000 box gets r = 2/3, becomes 3000
                // by 1000 and moves down by 500 twips.
                const double r = std::min(item.Width() / natural.width(), item.Height() / natural.height());
                const double dx = vb::CLng(item.Width() - natural.width() * r) / 2.0;
                const double dy = vb::CLng(item.Height() - natural.height() * r) / 2.0;
                paintPicture(p, image, left + dx * scale, top + dy * scale, natural.width() * r * scale,
                             natural.height() * r * scale);
            } else if (item.PicZoom == 0) {
                // Actual size, cut from the top-left corner to what the box holds.
                const double width = std::min<double>(natural.width(), item.Width());
                const double height = std::min<double>(natural.height(), item.Height());
                // Turns the visible part from twips back into image pixels. A picture 400 pixels
                // and 6000 twips wide in a box of 3000 twips shows its left 200 pixels. A picture
                // smaller than the box is shown whole and not enlarged.
                const QRectF source(0, 0, image.width() * width / natural.width(), image.height() * height / natural.height());
                paintPicture(p, image, left, top, width * scale, height * scale, source);
            }
        });
        // A step of its own, because the returns above leave just the picture step: a box whose
        // picture is missing or cannot be decoded still gets its frame or outline.
        step([&] {
            if (item.BorderStyle == 0 && p.design)
                designOutline(p, p.outer(item.Left, item.Top, item.Right, item.Bottom));
            else if (item.BorderStyle == 1)
                solidFrame(p, p.outer(item.Left, item.Top, item.Right, item.Bottom), p.color(item.BorderColor));
        });
    }
    // Deselected while designBrush still exists, so that the context is not left with a brush that
    // has gone.
    p.dc.SelectObjectBrush(nullptr);
}

// Tells the trace, when there is one, which item the next texts belong to.
void traceItem(TracedKind kind, int index, qint32 page, const dwRECT &box, const QString &text, int shNo = -1,
               int dtNo = -1)
{
    if (TextTrace *trace = textTrace())
        trace->item({kind, index, page, QRectF(QPointF(box.Left, box.Top), QPointF(box.Right, box.Bottom)), text,
                     shNo, dtNo});
}

// Carries the item's layout settings over to drawBoxText, so labels and data boxes share one text
// path and differ there by dataBox.
template<typename Item>
BoxText boxText(const Page &p, const Item &item, bool dataBox)
{
    BoxText text;
    text.Align = item.Align;
    text.Direct = item.Direct;
    text.Reduce = item.Reduce;
    text.Equal = item.Equal;
    text.WordWrap = item.WordWrap;
    text.dataBox = dataBox;
    text.colour = p.color(item.Font.Color);
    return text;
}

void drawLabels(Page &p, const design::CDesignPage &page, qint32 pageNo)
{
    int index = 0;
    dwBrush designBrush;
    if (p.design) {
        designBrush.CreateSolidBrush(kDesignFill);
        p.dc.SelectObjectBrush(&designBrush);
    }
    for (const design::CLabelPrintStyle &item : page.Labels) {
        // Counted before the print test, so the traced index is the item's position on the page,
        // starting at 1, whatever the print type leaves out.
        ++index;
        if (!drawn(p, ItemPart::Plain, item.prt))
            continue;
        PainterStateGuard state(p.painter);
        step([&] {
            // A label with a solid frame is left out here because solidFrame fills its box further
            // down.
            if (p.design && item.BorderStyle != 1)
                designOutline(p, p.outer(item.Left, item.Top, item.Right, item.Bottom));
        });
        step([&] {
            if (p.measure)
                return;  // captions are the form's own: only the values are checked
            CStdFont font = boxFont(p, item.Font);
            // The trace must hear of the item before its text is drawn, as it files the texts that
            // follow under it.
            traceItem(TracedKind::Label, index, pageNo, p.inner(item.Left, item.Top, item.Right, item.Bottom), item.Text);
            drawBoxText(p.dc, boxText(p, item, false), item.Text, p.inner(item.Left, item.Top, item.Right, item.Bottom),
                        font, p.technology, gsngTwipsPerPixelX, gsngTwipsPerPixelY);
        });
        // The frame comes after the caption. In the designer solidFrame lays its fill over the
        // caption too, and the mask pen's AND keeps dark text readable.
        step([&] { boxFrame(p, item); });
    }
    p.dc.SelectObjectBrush(nullptr);
}

void drawDataBoxes(Page &p, const design::CDesignPage &page, qint32 pageNo)
{
    dwBrush designBrush;
    if (p.design) {
        designBrush.CreateSolidBrush(kDesignFill);
        p.dc.SelectObjectBrush(&designBrush);
    }
    int index = 0;
    for (const design::CDataPrintStyle &item : page.Datas) {
        ++index;
        PainterStateGuard state(p.painter);
        // Border and text follow separate print rules. With print type 1 the value is printed and
        // the border is not, so neither test can stand for both.
        if (drawn(p, ItemPart::DataBorder, item.prt))
            step([&] { boxFrame(p, item); });
        if (!drawn(p, ItemPart::DataText, item.prt))
            continue;
        QString text;
        // A lookup that throws leaves the text empty, and the box is then treated like one that
        // has no value.
        step([&] {
            text = printData(p.sheet, 2, item.shNo, item.DtNo, item.CellPosText, item.StartRow, item.PageRows,
                             item.ZeroMode, pageNo, p.sheet.MainShNo);
        });
        // The designer shows every box, filled or not.
        step([&] {
            if (p.design && item.BorderStyle != 1)
                designOutline(p, p.outer(item.Left, item.Top, item.Right, item.Bottom));
        });
        if (text.isEmpty())
            continue;
        step([&] {
            CStdFont font = boxFont(p, item.Font);
            // Sheet and data numbers go along so that a traced text can be led back to its data
            // item.
            traceItem(TracedKind::DataBox, index, pageNo, p.inner(item.Left, item.Top, item.Right, item.Bottom), text,
                      item.shNo, item.DtNo);
            drawBoxText(p.dc, boxText(p, item, true), text, p.inner(item.Left, item.Top, item.Right, item.Bottom), font,
                        p.technology, gsngTwipsPerPixelX, gsngTwipsPerPixelY);
        });
    }
    p.dc.SelectObjectBrush(nullptr);
}

void drawLines(Page &p, const design::CDesignPage &page, qint32)
{
    for (const design::CLinePrintStyle &item : page.Lines) {
        if (!drawn(p, ItemPart::Plain, item.prt))
            continue;
        PainterStateGuard state(p.painter);
        step([&] {
            ruleLine(p, p.px(item.Pos1.X), p.py(item.Pos1.Y), p.px(item.Pos2.X), p.py(item.Pos2.Y),
                     p.color(item.BorderColor), item.BorderStyle, p.lineWidth(item.BorderWidth));
        });
    }
}

void drawRectangles(Page &p, const design::CDesignPage &page, qint32)
{
    // Clears the pen and brush first, so that a shape is not filled with something an earlier kind
    // left selected.
    p.dc.SelectObjectPen(nullptr);
    p.dc.SelectObjectBrush(nullptr);
    for (const design::CSquarePrintStyle &item : page.Squares) {
        if (!drawn(p, ItemPart::Plain, item.prt))
            continue;
        PainterStateGuard state(p.painter);
        step([&] {
            const qint32 colour = p.color(item.BorderColor);
            const qint32 width = p.lineWidth(item.BorderWidth);
            if (item.Shape == 1) {
                // An ellipse is not reported as a rule, so there is nothing to do for it when
                // measuring.
                if (p.measure)
                    return;
                DrawFigureEllipse(p.painter, p.px(item.Left), p.py(item.Top), p.px(item.Right), p.py(item.Bottom),
                                  item.BorderStyle, width, item.Pattern, colour, p.lineUnit);
                return;
            }
            if (item.Shape != 0)
                return;
            dwBrush fill;
            bool filled = true;
            // Pattern 0 fills solid, and 2 to 7 map to the hatch styles 0 to 5, so 3 becomes hatch
            // 1. Any other pattern leaves the rectangle open.
            if (item.Pattern == 0)
                fill.CreateSolidBrush(colour);
            else if (item.Pattern >= 2 && item.Pattern <= 7)
                fill.CreateHatchBrush(item.Pattern - 2, colour);
            else
                filled = false;
            const dwRECT r = p.outer(item.Left, item.Top, item.Right, item.Bottom);
            // The fill has no edge. The sides are drawn below with ruleLine, which applies the
            // item's line style and width and tells the trace.
            if (filled && !p.measure) {
                dwPen nullPen;
                nullPen.GetStockObject(dwPen::NULL_PEN);
                p.dc.SelectObjectPen(&nullPen);
                p.dc.SelectObjectBrush(&fill);
                p.dc.Rectangle(r);
                // Both are deselected before the local brush and pen go out of scope.
                p.dc.SelectObjectBrush(nullptr);
                p.dc.SelectObjectPen(nullptr);
            }
            const qint32 style = item.BorderStyle;
            ruleLine(p, r.Left, r.Top, r.Left, r.Bottom, colour, style, width);
            ruleLine(p, r.Left, r.Bottom, p.px(item.Right), r.Bottom, colour, style, width);
            ruleLine(p, r.Right, r.Bottom, r.Right, r.Top, colour, style, width);
            ruleLine(p, r.Right, r.Top, r.Left, r.Top, colour, style, width);
        });
    }
}

void drawCircles(Page &p, const design::CDesignPage &page, qint32)
{
    gdblFigureUnit = 1;
    constexpr double kPi = 3.14159265358979;
    for (const design::CCirPrintStyle &item : page.Cirs) {
        if (!drawn(p, ItemPart::Plain, item.prt))
            continue;
        PainterStateGuard state(p.painter);
        step([&] {
            // Angles come in radians and are needed in degrees, with start below end. From 270 to
            // 90 degrees, end becomes 450, the signs turn them into -270 and -450, and the swap
            // gives -450 to -270: still a half circle. Without the added 360 the arc would cover
            // the other half.
            double start = item.StAn * 180 / kPi;
            double end = item.EdAn * 180 / kPi;
            if (start > end)
                end += 360;
            start = -start;
            end = -end;
            if (start > end)
                std::swap(start, end);
            // Direction 0: with the angles negated, the arc runs counter-clockwise from StAn
            // to EdAn as the designer shows it.
            // In double: a Long sum may overflow and a Single quotient loses pixels at large radii.
            const double rd = item.rd;
            // Left and Top are the corner of the circle's bounding square, so the radius is added
            // to reach the centre. The radius is converted per axis, as the resolutions may
            // differ.
            DrawFigureArc(p.painter, p.px(item.Left + rd), p.py(item.Top + rd), rd / gsngTwipsPerPixelX,
                          rd / gsngTwipsPerPixelY, 0, start, end, 0, p.color(item.BorderColor), item.BorderStyle,
                          p.lineWidth(item.BorderWidth), p.lineUnit);
        });
    }
}

void drawDigitBoxGrids(Page &p, const design::CDesignPage &page, qint32 pageNo)
{
    int index = 0;
    for (const design::CWakuPrintStyle &item : page.Wakus) {
        ++index;
        // Digits are left out when measuring, but the frames still run, because their rules can
        // cross the texts of other items.
        const bool digits = !p.measure && drawn(p, ItemPart::GridDigits, item.prt);
        const bool frames = (item.WPrint || p.design) && drawn(p, ItemPart::GridFrames, item.prt);
        PainterStateGuard state(p.painter);
        // The font stays set on the painter for the digits below, and the guard above puts the old
        // one back.
        step([&] { selectTargetFont(p, item.Font); });
        step([&] {
            if (p.design)
                designOutline(p, p.outer(item.Left, item.Top, item.Right, item.Bottom));
        });
        QString value;
        step([&] {
            value = printData(p.sheet, 4, item.shNo, item.DtNo, item.CellPosText, item.StartRow, item.PageRows,
                              item.ZeroMode, pageNo, 1);
            // Right-aligns by padding on the left and keeping the last WNum characters. With five
            // boxes "123" becomes two spaces and "123", while "1234567" keeps "34567". Other
            // alignments start in the first box, and the loop below drops what runs past the last
            // one.
            if (item.Align == 1)
                value = QString(QString(30, QLatin1Char(' ')) + value).right(std::max(0, item.WNum));
        });
        // Spreads the boxes so that the first starts at Left and the last ends at Right. A width
        // of 1000 with four boxes of 100 gives (1000 - 100) / 3 = 300, so they start at 0, 300,
        // 600 and 900. A single box would divide by zero and gets pitch 0.
        const double pitch = item.WNum < 2 ? 0 : double(item.Width() - item.WWidth) / (item.WNum - 1);
        auto box = [&](qint32 k) {
            const double x = item.Left + pitch * (k - 1);
            return p.outer(x, item.Top, x + item.WWidth, item.Bottom);
        };
        if (digits) {
            step([&] {
                p.dc.SetTextColor(p.color(item.Font.Color));
                // Traced as one value over the whole grid, trimmed so that the alignment padding
                // does not count as part of it.
                traceItem(TracedKind::DigitGrid, index, pageNo, p.outer(item.Left, item.Top, item.Right, item.Bottom),
                          value.trimmed(), item.shNo, item.DtNo);
                for (qint32 k = 1; k <= item.WNum && k <= value.size(); ++k)
                    drawRuns(p.dc, {TextRun{value.mid(k - 1, 1), box(k), 37}});
            });
        }
        if (frames) {
            step([&] {
                // The brush lives inside this step, so it is deselected again before the step
                // ends.
                dwBrush designBrush;
                if (p.design) {
                    designBrush.CreateSolidBrush(kDesignFill);
                    p.dc.SelectObjectBrush(&designBrush);
                }
                for (qint32 k = 1; k <= item.WNum; ++k)
                    solidFrame(p, box(k), p.color(item.BorderColor));
                p.dc.SelectObjectBrush(nullptr);
            });
        }
    }
}

void drawCheckItems(Page &p, const design::CDesignPage &page, qint32 pageNo)
{
    dwBrush designBrush;
    if (p.design) {
        designBrush.CreateSolidBrush(kDesignFill);
        p.dc.SelectObjectBrush(&designBrush);
    }
    int index = 0;
    for (const design::CChkPrintStyle &item : page.Checks) {
        ++index;
        PainterStateGuard state(p.painter);
        step([&] { selectTargetFont(p, item.Font); });
        QString text = item.Text2;
        step([&] {
            std::optional<qint32> condition;
            // Text1 stands for no source, no answer or a condition of 255, and any other condition
            // shows Text2. A lookup that throws also leaves Text2, which was set before the step.
            if (g_checkData)
                condition = g_checkData(item.shNo, item.DtNo, item.StartRow, item.PageRows, pageNo, p.sheet.MainShNo);
            if (!condition || *condition == 255)
                text = item.Text1;
        });
        const dwRECT r = p.outer(item.Left, item.Top, item.Right, item.Bottom);
        step([&] {
            if (p.design)
                designOutline(p, r);
        });
        // The text lookup and the outline come before this test, so the print type decides about
        // the text alone.
        if (!drawn(p, ItemPart::CheckText, item.prt))
            continue;
        step([&] {
            p.dc.SetTextColor(p.color(item.Font.Color));
            traceItem(TracedKind::Check, index, pageNo, r, text, item.shNo, item.DtNo);
            if (item.Equal)
                DrawEqualText(p.dc, text, r, 0);
            else
                drawRuns(p.dc, {TextRun{text, r, GetDrawTextFormat(item.Align, 0)}});
        });
    }
    p.dc.SelectObjectBrush(nullptr);
}

void drawKinds(Page &p, qint32 pageNo)
{
    const design::CDesignPage *page = designPage(p.sheet, pageNo);
    if (!page)
        return;
    // Later kinds lie over earlier ones.
    using Step = void (*)(Page &, const design::CDesignPage &, qint32);
    // The order of this table is the stacking order on the page, so moving an entry changes what
    // covers what.
    static constexpr Step kSteps[] = {drawPictures, drawLabels, drawDataBoxes, drawLines,
                                      drawRectangles, drawCircles, drawDigitBoxGrids, drawCheckItems};
    // Measuring wants the values and whatever rules them; pictures, arcs and marks neither
    // hold a value nor rule one.
    static constexpr Step kMeasured[] = {drawLabels, drawDataBoxes, drawLines, drawRectangles, drawDigitBoxGrids};
    for (const Step kind : p.measure ? std::span<const Step>(kMeasured) : std::span<const Step>(kSteps)) {
        // Guard and step around each kind: one that fails as a whole neither stops the later kinds
        // nor leaves them its painter state.
        PainterStateGuard state(p.painter);
        step([&] { kind(p, *page, pageNo); });
    }
}

void drawBackPicture(Page &p, qint32 pageNo)
{
    // No design, no path, a file that is gone or one that cannot be read all mean a page without a
    // back picture, and no error is raised.
    const design::CDesignPage *page = designPage(p.sheet, pageNo);
    if (!page || page->PicFilePath.isEmpty() || !QFileInfo(page->PicFilePath).isFile())
        return;
    QImageReader reader(page->PicFilePath);
    const QImage image = reader.read();
    if (image.isNull())
        return;
    const double scale = gsngPageScale;
    // PicFileZoom is a percentage on top of the page scale: 50 at scale 0.5 draws the picture at a
    // quarter of its natural size.
    const double zoom = page->PicFileZoom / 100.0 * scale;
    const QSizeF natural = pictureTwips(image);
    paintPicture(p, image, (page->PicFileOffX + gsngPageOffsetX) * scale, (page->PicFileOffY + gsngPageOffsetY) * scale,
                 natural.width() * zoom, natural.height() * zoom);
}

// Restores the module's page wrapper reference when the page is done, however it ends.
struct PageContextScope
{
    explicit PageContextScope(dwDeviceContext &dc) { gobjPageDC = &dc; }
    ~PageContextScope() { gobjPageDC = nullptr; }
};

} // namespace

void setPrintDataSource(GetPrintDataFunction printData, GetCheckDataFunction checkData,
                        std::function<void()> buildPermitDatePages)
{
    // All three are replaced together, so an argument left empty switches that source off. The
    // change holds for every later render until the next call.
    g_printData = std::move(printData);
    g_checkData = std::move(checkData);
    g_buildPermitDatePages = std::move(buildPermitDatePages);
}

void resetPrintDataSource()
{
    setPrintDataSource(bindingPrintData(), bindingCheckData(), bindingPermitDatePages());
}

bool isPrinted(ItemPart part, qint32 printType, qint32 prt)
{
    // An item's flag 2 prints in every mode, save for data borders under type 1, and flag 1 prints
    // nothing under type 3. Other values split there: 3 leaves out pictures, plain items and data
    // texts but prints borders, digits, grid frames and check texts.
    const bool always = prt == 2;
    const bool userPrinted = prt == 0 || prt == 2;
    const bool notExcluded = prt != 1;
    switch (printType) {
    case 1:  // data only
        switch (part) {
        case ItemPart::Picture:
        case ItemPart::DataText:
        case ItemPart::GridDigits:
        case ItemPart::CheckText: return true;
        case ItemPart::DataBorder: return false;
        default: return always;
        }
    case 2:  // all but the data
        switch (part) {
        case ItemPart::Picture:
        case ItemPart::DataText:
        case ItemPart::GridDigits:
        case ItemPart::CheckText: return always;
        default: return true;
        }
    case 3:  // user setting
        switch (part) {
        case ItemPart::Picture:
        case ItemPart::Plain:
        case ItemPart::DataText: return userPrinted;
        default: return notExcluded;
        }
    default:
        return true;
    }
}

void SetPrintScale(const design::CDesignSheet &sheet, double width, double height, float zoom)
{
    // The smaller ratio makes the whole sheet fit: 10000 by 20000 on a target of 8000 by 10000
    // gives 0.8 and 0.5, so 0.5 is used. Target and sheet must be in the same unit. A sheet
    // without a positive size uses the given zoom, which also avoids a division by zero.
    if (gtOptions.PrtAutoZoom && sheet.SIZE.cx > 0 && sheet.SIZE.cy > 0)
        gsngPageScale = float(std::min(width / sheet.SIZE.cx, height / sheet.SIZE.cy));
    else
        gsngPageScale = zoom;
}

void renderSheet(QPainter &painter, const PrintTarget &target, const design::CDesignSheet &sheet, qint32 page,
                 RenderMode mode, float zoom)
{
    if (!painter.isActive())
        return;
    PainterStateGuard pageState(painter);
    dwDeviceContext dc;
    try {
        // A painter the context cannot take means no page, and no error reaches the caller.
        dc.setHdc(&painter);
    } catch (const vb::Error &) {
        return;
    }
    // Declared after dc and so destroyed before it: the global pointer is cleared while the
    // context still exists.
    PageContextScope scope(dc);
    const bool design = mode == RenderMode::Design;
    const bool measure = mode == RenderMode::Measure;

    // A technology named by the target wins over what the device reports, so a target can ask to
    // be scaled like another kind of device.
    const qint32 technology = target.technology.value_or(dc.GetDeviceCaps().TECHNOLOGY());
    if (technology == DT_RASDISPLAY || technology == DT_DISPFILE) {
        SetPrintScale(sheet, target.scaleWidth, target.scaleHeight, zoom);
    } else if (technology == DT_RASPRINTER || technology == DT_PLOTTER) {
        const bool landscape = target.orientation == 2;
        // Paper sizes are in tenths of a millimetre, at 5.67 twips each: 2100 by 2970 becomes
        // 11907 by 16840 twips. Landscape swaps the two sides, since the paper itself is described
        // upright.
        const double width = vb::CLng((landscape ? target.paperLength : target.paperWidth) * 5.67);
        const double height = vb::CLng((landscape ? target.paperWidth : target.paperLength) * 5.67);
        SetPrintScale(sheet, width, height, zoom);
    }
    if (gsngPageScale <= 0)
        return;  // nothing can be placed on a page of no size

    Page p{painter, dc, sheet};
    p.design = design;
    p.measure = measure;
    p.technology = technology;
    p.logPixelsX = dc.GetDeviceCaps().LOGPIXELSX();
    p.logPixelsY = dc.GetDeviceCaps().LOGPIXELSY();
    // A device that reports no resolution would make the divisions below fail.
    if (p.logPixelsX <= 0 || p.logPixelsY <= 0)
        return;
    // The scale goes into this one divisor. At 600 dpi and scale 0.5 it is 1440 / 600 / 0.5 = 4.8,
    // so an inch of the sheet takes 300 pixels.
    gsngTwipsPerPixelX = float(1440.0 / p.logPixelsX / gsngPageScale);
    gsngTwipsPerPixelY = float(1440.0 / p.logPixelsY / gsngPageScale);
    p.lineUnit = GetLineUnitPixels(technology, p.logPixelsX, gsngPageScale);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);
    if (target.isPrinter || technology == DT_RASPRINTER)
        step([&] { dc.SetBkMode(1); });  // a started page, transparent text, no fill

    if (!design) {
        glngOutlineColor = 0;
        // The offset must be set before the back picture, which is placed with it. The designer
        // works without margins, so its offsets go back to 0 below and nothing stays from an
        // earlier print.
        gsngPageOffsetX = sheet.Margin.X;
        gsngPageOffsetY = sheet.Margin.Y;
        if (target.isPrinter) {
            // The unprintable edge is in hundredths of a millimetre, at 56.7 twips per millimetre.
            // It comes off the margin so that the margin counts from the paper's edge: 567 twips
            // of margin and an edge of 500 leave 567 - 283.5 = 283.5.
            gsngPageOffsetX -= float(target.unprintableLeft / 100 * 56.7);
            gsngPageOffsetY -= float(target.unprintableTop / 100 * 56.7);
        }
        // Drawn ahead of the items, so that it lies beneath them. It holds no values and is
        // skipped when measuring.
        if (gtOptions.PrtBack && !measure)
            step([&] { drawBackPicture(p, page); });
    } else {
        glngOutlineColor = kDesignOutline;
        gsngPageOffsetX = 0;
        gsngPageOffsetY = 0;
    }

    // The dash patterns and the permit date pages are prepared before drawKinds, so before the
    // first item is drawn and the first value asked for.
    InitDashPatterns();
    if (g_buildPermitDatePages)
        step([&] { g_buildPermitDatePages(); });

    if (!design && sheet.PrtMode != 0) {
        // Puts a page and its successor on one sheet of paper. From page 3 of 4, page 3 is drawn
        // in place and page 4 with the shift; from page 3 of 3 the loop stops after one.
        for (qint32 i = page; i <= page + 1; ++i) {
            if (i > gintPageCount)
                break;
            // PrtMode 1 moves the even page by the sheet's pair position. Other modes draw both
            // pages in the same place, one over the other.
            const bool shifted = i % 2 == 0 && sheet.PrtMode == 1;
            p.shiftX = shifted ? sheet.PrtPosiX() : 0;
            p.shiftY = shifted ? sheet.PrtPosiY() : 0;
            drawKinds(p, i);
        }
    } else {
        drawKinds(p, page);
    }
}

void PrintSheetPage(QPainter &hDC, const PrintTarget &target, const QString &sheetName, qint32 page, qint32 viewFlag,
                    float zoom)
{
    // A name that is not among the design sheets draws nothing and reports nothing.
    const design::CDesignSheet *sheet = design::gobjDesignSheets().Item(sheetName);
    if (!sheet)
        return;
    // A viewFlag of -1 selects the designer's view and any other value prints. Measuring cannot be
    // asked for here; it takes a direct call of renderSheet.
    renderSheet(hDC, target, *sheet, page, viewFlag == -1 ? RenderMode::Design : RenderMode::Print, zoom);
}

} // namespace print
