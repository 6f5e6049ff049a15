/*
 * Draws design sheets onto small in-memory images, and once into a PDF, and checks the result by
 * probing pixels whose places are worked out by hand from twips. The tests share a fixture that
 * supplies a fresh sheet and known print options; a test adds items to a design page, may install
 * callbacks that supply data, renders, and then asks whether chosen pixels are dark or have an
 * exact colour. The renderer also reads and writes globals such as the options, the page count and
 * the page scale, so the fixture's set-up has to run before anything is drawn.
 */
#include <dwdevicecontext.h>
#include <printsheet.h>

#include <MdlRegistory.h>
#include <items.h>
#include <sheets.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace print;

namespace {

// 100 dpi: at zoom 1 one pixel is 14.4 twips, an inch 100 pixels.
QImage page100dpi(int width = 400, int height = 400, QColor fill = Qt::white)
{
    QImage image(width, height, QImage::Format_RGB32);
    // 3937 dots per metre times 0.0254 gives 100 dpi. The hand-computed pixel positions in the
    // tests rest on this resolution, so changing it moves them all.
    image.setDotsPerMeterX(3937);
    image.setDotsPerMeterY(3937);
    image.fill(fill);
    return image;
}

// The drawing area of the 400-pixel image in twips: 400 * 14.4 = 5760, four inches each way. It is
// not marked as a printer, and its technology and paper size stay at their defaults.
PrintTarget screen()
{
    PrintTarget target;
    target.scaleWidth = 400 * 14.4;
    target.scaleHeight = 400 * 14.4;
    return target;
}

// Dark means a grey value under 128, so strong colours count too: pure red gives 87 and pure blue
// 39. Where the colour itself matters, the tests compare pixelColor instead. The point must lie
// inside the image.
bool ink(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=:
// QRect(298, 248, 4, 4) covers x 298 to 301. Small areas like this absorb a pixel of rounding
// where a single probe would be brittle.
bool anyInk(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ink(image, x, y))
                return true;
    return false;
}

// The resolution is stored in the PNG along with the pixels, which is what gives the picture a
// natural size: 100 pixels at 100 dpi are 1440 twips. Tests that draw at actual size depend on it.
QByteArray pngOf(QColor colour, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(3937);
    image.setDotsPerMeterY(3937);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Used mostly with the solid block character, so that one probe in the middle of a glyph is enough
// to tell whether text was drawn there.
design::CFont bigFont()
{
    design::CFont font;
    font.Name = QStringLiteral("ＭＳ ゴシック");
    font.SIZE = 36;
    return font;
}

class Renderer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The options are global, so the whole structure is saved here and put back in TearDown; a
        // test may then change any option without affecting the next one.
        m_options = gtOptions;
        gtOptions.PrtType = 0;
        gtOptions.PrtAutoZoom = false;
        gtOptions.PrtBack = false;
        // Two empty callbacks mean that no data is bound. A test that needs data installs its own
        // source, and TearDown resets it, so a callback that captured a test's local variables
        // does not outlive the test for long.
        setPrintDataSource({}, {});
    }
    void TearDown() override
    {
        gtOptions = m_options;
        resetPrintDataSource();
    }

    // Items are counted from 1. A newly built sheet must already hold its first design page,
    // because the result is dereferenced without a check.
    design::CDesignPage &page() { return *m_sheet.DPages.Item(1); }
    // Each call starts from a freshly filled image, so two renders in one test never lie over each
    // other. The fill is a parameter because white text can only be seen on a dark page.
    QImage render(RenderMode mode = RenderMode::Print, float zoom = 1, qint32 pageNo = 1, QColor fill = Qt::white)
    {
        QImage image = page100dpi(400, 400, fill);
        QPainter painter(&image);
        renderSheet(painter, screen(), m_sheet, pageNo, mode, zoom);
        return image;
    }

    // The framework builds a new fixture object for each test, so this sheet starts without the
    // items of earlier tests.
    design::CDesignSheet m_sheet;
    AppOptions m_options;
};

} // namespace

TEST_F(Renderer, LineLandsOnItsPixelsAtEveryZoom)
{
    design::CLinePrintStyle line;
    line.Pos1 = {1440, 1440};
    line.Pos2 = {2880, 1440};
    line.BorderWidth = 1;
    page().Lines.Append(line);

    // A pixel is twips / 14.4 * zoom, so 1440 and 2880 become 100 and 200 at zoom 1, 200 and 400
    // at zoom 2, and 50 and 100 at zoom 0.5. At zoom 2 the end falls just past the last column,
    // 399, so the probe there must stay below it.
    const struct { float zoom; int x1, x2, y; } kCases[] = {{1, 100, 200, 100}, {2, 200, 400, 200}, {0.5, 50, 100, 50}};
    for (const auto &c : kCases) {
        const QImage image = render(RenderMode::Print, c.zoom);
        EXPECT_TRUE(ink(image, c.x1 + 1, c.y)) << c.zoom;
        EXPECT_TRUE(ink(image, std::min(c.x2 - 2, 399), c.y)) << c.zoom;
        EXPECT_FALSE(ink(image, c.x1 - 2, c.y)) << c.zoom;
        // The probes three pixels above and below catch a line that is shifted or too thick, yet
        // leave room for its width to grow with the zoom.
        EXPECT_FALSE(ink(image, c.x1 + 5, c.y - 3)) << c.zoom;
        EXPECT_FALSE(ink(image, c.x1 + 5, c.y + 3)) << c.zoom;
    }
}

TEST_F(Renderer, MarginShiftsThePrintButNotTheDesigner)
{
    design::CLinePrintStyle line;
    line.Pos1 = {1440, 1440};
    line.Pos2 = {2880, 1440};
    page().Lines.Append(line);
    m_sheet.Margin = {144, 288};  // 10 and 20 pixels
    // With the margin the line starts at (1440 + 144) / 14.4 = 110 and lies at (1440 + 288) / 14.4
    // = 120. Column 120 is on the line in both modes, so the row alone tells them apart.
    EXPECT_TRUE(ink(render(RenderMode::Print), 120, 120));
    EXPECT_TRUE(ink(render(RenderMode::Design), 120, 100));
}

TEST_F(Renderer, RectangleCircleAndFrameGeometry)
{
    design::CSquarePrintStyle square;
    square.Move(1440, 1440, 1440, 720);  // 100,100 - 200,150
    square.Pattern = 0;
    page().Squares.Append(square);
    design::CCirPrintStyle circle;
    circle.Move(2880, 2880, 1440, 1440);
    // The centre is the left and top edge plus the radius: 2880 + 720 = 3600 twips, pixel 250. The
    // rim therefore crosses x 300 in the east and y 200 in the north.
    circle.rd = 720;  // centre 250,250 radius 50
    page().Cirs.Append(circle);

    const QImage image = render();
    EXPECT_TRUE(ink(image, 150, 125));   // solid fill
    EXPECT_TRUE(ink(image, 101, 101));
    EXPECT_FALSE(ink(image, 97, 125));
    EXPECT_FALSE(ink(image, 150, 153));
    EXPECT_TRUE(anyInk(image, QRect(298, 248, 4, 4)));  // rim east
    EXPECT_TRUE(anyInk(image, QRect(248, 198, 4, 4)));  // rim north
    EXPECT_FALSE(ink(image, 250, 250));                  // no fill
}

TEST_F(Renderer, PrintTypeTable)
{
    enum P { Pic = int(ItemPart::Picture), Pl, DT, DB, GD, GF, CT };
    // prt 0, -1, 1, 2 for each part and print type: the expected rows of the table.
    const struct { ItemPart part; qint32 type; bool prt0, prtMinus1, prt1, prt2; } kRows[] = {
        {ItemPart::Picture, 1, true, true, true, true},
        {ItemPart::Picture, 2, false, false, false, true},
        {ItemPart::Picture, 3, true, false, false, true},
        {ItemPart::Plain, 1, false, false, false, true},
        {ItemPart::Plain, 2, true, true, true, true},
        {ItemPart::Plain, 3, true, false, false, true},
        {ItemPart::DataText, 2, false, false, false, true},
        {ItemPart::DataText, 3, true, false, false, true},
        {ItemPart::DataBorder, 1, false, false, false, false},
        {ItemPart::DataBorder, 3, true, true, false, true},
        {ItemPart::GridDigits, 2, false, false, false, true},
        {ItemPart::GridDigits, 3, true, true, false, true},
        {ItemPart::GridFrames, 1, false, false, false, true},
        {ItemPart::GridFrames, 3, true, true, false, true},
        {ItemPart::CheckText, 1, true, true, true, true},
        {ItemPart::CheckText, 2, false, false, false, true},
        {ItemPart::CheckText, 3, true, true, false, true},
        {ItemPart::DataBorder, 0, true, true, true, true},
    };
    for (const auto &r : kRows) {
        EXPECT_EQ(isPrinted(r.part, r.type, 0), r.prt0) << int(r.part) << "/" << r.type;
        EXPECT_EQ(isPrinted(r.part, r.type, -1), r.prtMinus1) << int(r.part) << "/" << r.type;
        EXPECT_EQ(isPrinted(r.part, r.type, 1), r.prt1) << int(r.part) << "/" << r.type;
        EXPECT_EQ(isPrinted(r.part, r.type, 2), r.prt2) << int(r.part) << "/" << r.type;
    }
}

TEST_F(Renderer, DataOnlyPrintsDataTextWithoutBorders)
{
    // Only kind 2 gets an answer; other kinds receive an empty string and so add no text that
    // could be mistaken for the data.
    setPrintDataSource([](qint32, qint32 kind, qint32, qint32, const QString &, qint32, qint32, bool, qint32, qint32) {
        return kind == 2 ? QStringLiteral("■") : QString();
    }, {});
    design::CDataPrintStyle data;
    data.Move(1440, 1440, 1440, 1440);  // 100..200
    data.BorderStyle = 1;
    data.Font = bigFont();
    data.Reduce = 2;
    data.Align = 4;
    data.prt = 0;
    page().Datas.Append(data);
    design::CLabelPrintStyle label;
    label.Move(2880, 2880, 1440, 1440);
    label.Text = QStringLiteral("■");
    label.Font = bigFont();
    label.Reduce = 2;
    label.prt = 0;
    page().Labels.Append(label);

    QImage all = render();
    EXPECT_TRUE(ink(all, 100, 150));     // border, left edge
    EXPECT_TRUE(ink(all, 150, 150));     // data text in the middle
    // The area runs from 201 to 299, so it leaves out the corner at (200, 200) that the label's
    // box shares with the data box. Ink found here can only belong to the label.
    EXPECT_TRUE(anyInk(all, QRect(201, 201, 99, 99)));  // the label

    // Type 1 keeps the data text and drops its border and the label, since both items have prt 0.
    // Type 2 further down turns the border and text round. This checks that rendering follows the
    // isPrinted table.
    gtOptions.PrtType = 1;
    QImage dataOnly = render();
    EXPECT_FALSE(ink(dataOnly, 100, 150));
    EXPECT_TRUE(ink(dataOnly, 150, 150));
    EXPECT_FALSE(anyInk(dataOnly, QRect(201, 201, 99, 99)));

    gtOptions.PrtType = 2;
    QImage exceptData = render();
    EXPECT_TRUE(ink(exceptData, 100, 150));
    EXPECT_FALSE(ink(exceptData, 150, 150));
}

TEST_F(Renderer, DesignerOutlinesFillsAndGreyWhite)
{
    design::CLabelPrintStyle label;
    label.Move(1440, 1440, 1440, 1440);  // 100..200
    // With no text the centre pixel shows the fill alone. Exact colours are compared because the
    // blue outline would count as ink and the pale yellow would not.
    label.Text.clear();
    page().Labels.Append(label);

    const QImage printed = render(RenderMode::Print);
    EXPECT_EQ(printed.pixelColor(100, 150), QColor(Qt::white));
    EXPECT_EQ(printed.pixelColor(150, 150), QColor(Qt::white));

    const QImage designed = render(RenderMode::Design);
    EXPECT_EQ(designed.pixelColor(100, 150), QColor(0, 0, 255));    // the blue outline
    EXPECT_EQ(designed.pixelColor(150, 150), QColor(255, 255, 192)); // light-yellow fill

    // A white text: light grey in the designer, white in print (on a dark page). A data box
    // with a solid frame: its frame comes before its text, so no yellow lies over the text.
    page().Labels.Clear();
    setPrintDataSource([](qint32, qint32, qint32, qint32, const QString &, qint32, qint32, bool, qint32, qint32) {
        return QStringLiteral("■");
    }, {});
    design::CDataPrintStyle data;
    data.Move(1440, 1440, 1440, 1440);
    data.Font = bigFont();
    data.Font.Color = 0xFFFFFF;
    data.Reduce = 2;
    data.Align = 4;
    data.BorderStyle = 1;
    page().Datas.Append(data);
    EXPECT_EQ(render(RenderMode::Design).pixelColor(150, 150), QColor(234, 234, 234));
    // The black page is needed: on a white one the pixel would be white even if no text had been
    // drawn.
    EXPECT_EQ(render(RenderMode::Print, 1, 1, Qt::black).pixelColor(150, 150), QColor(Qt::white));
}

TEST_F(Renderer, KindsDrawInTheirFixedOrder)
{
    // A red picture, a black label, a green rectangle and a black check mark, all on one spot:
    // each later kind lies over the earlier ones whatever order they were added in.
    design::CChkPrintStyle check;
    check.Move(1440, 1440, 720, 720);  // 100..150
    check.Text1 = QStringLiteral("■");
    check.Font = bigFont();
    check.Align = 4;
    // The check mark is added first although it must end up on top. No check callback is
    // installed, so Text1 is the text shown.
    page().Checks.Append(check);
    design::CSquarePrintStyle square;
    square.Move(1440, 1440, 2880, 2880);  // 100..300
    square.Pattern = 0;
    square.BorderColor = 0x00FF00;
    page().Squares.Append(square);
    design::CPicPrintStyle picture;
    picture.Move(1440, 1440, 4320, 4320);  // 100..400
    // 300 pixels at 100 dpi are 4320 twips, exactly the box, so the picture covers 100 to 400 and
    // reaches beyond the rectangle.
    picture.pic = pngOf(Qt::red, 300, 300);
    picture.PicZoom = 1;
    page().Pics.Append(picture);

    const QImage image = render();
    // The three probes step inwards through the nested boxes: 350 lies in the picture only, 250
    // also in the rectangle, and 125 in all three.
    EXPECT_EQ(image.pixelColor(350, 350), QColor(Qt::red));    // picture alone
    EXPECT_EQ(image.pixelColor(250, 250), QColor(0, 255, 0));  // rectangle over picture
    EXPECT_EQ(image.pixelColor(125, 125), QColor(Qt::black));  // check over rectangle
}

TEST_F(Renderer, PainterStateComesBackAndTheModuleDropsItsWrapper)
{
    design::CLabelPrintStyle label;
    label.Move(1440, 1440, 1440, 1440);
    label.BorderStyle = 3;
    page().Labels.Append(label);
    design::CDataPrintStyle data;
    data.Move(100, 100, 1440, 1440);
    page().Datas.Append(data);
    design::CWakuPrintStyle grid;
    grid.Move(2880, 100, 1440, 500);
    grid.WNum = 3;
    page().Wakus.Append(grid);

    for (const RenderMode mode : {RenderMode::Print, RenderMode::Design}) {
        QImage image = page100dpi();
        QPainter painter(&image);
        // The pen, brush and font differ from a painter's defaults, so a renderer that merely
        // resets them instead of restoring the caller's values fails.
        const QPen pen(QColor(1, 2, 3), 7);
        const QBrush brush(QColor(4, 5, 6), Qt::Dense3Pattern);
        QFont font(QStringLiteral("IPAMincho"));
        font.setPixelSize(33);
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.setFont(font);
        renderSheet(painter, screen(), m_sheet, 1, mode, 1);
        EXPECT_EQ(painter.pen(), pen);
        EXPECT_EQ(painter.brush(), brush);
        EXPECT_EQ(painter.font(), font);
        EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
        EXPECT_FALSE(painter.hasClipping());
        // The global wrapper refers to a painter that lives on the caller's stack. It has to be
        // null after each render, or later code could reach a painter that no longer exists.
        EXPECT_EQ(gobjPageDC, nullptr);
    }
}

TEST_F(Renderer, DigitGridFillsFromTheRightOrTheLeft)
{
    setPrintDataSource([](qint32, qint32, qint32, qint32, const QString &, qint32, qint32, bool, qint32, qint32) {
        return QStringLiteral("■■■");
    }, {});
    design::CWakuPrintStyle grid;
    grid.Move(1440, 1440, 2880, 1440);  // 100..300 x 100..200
    grid.WNum = 5;
    // 576 / 14.4 = 40 pixels, and five boxes of 40 fill the 200-pixel width exactly.
    grid.WWidth = 576;  // 40 pixels, pitch 40
    grid.WPrint = false;
    grid.Font = bigFont();
    grid.Font.SIZE = 20;
    grid.Align = 1;
    page().Wakus.Append(grid);

    // Probes the middle of a box counted from 1: box 3 gives 100 + 40 * 2 + 20 = 200. Three
    // characters in five boxes fill boxes 3 to 5 from the right, or 1 to 3 from the left.
    auto filled = [](const QImage &image, int box) { return ink(image, 100 + 40 * (box - 1) + 20, 150); };
    QImage fromRight = render();
    EXPECT_FALSE(filled(fromRight, 1));
    EXPECT_FALSE(filled(fromRight, 2));
    EXPECT_TRUE(filled(fromRight, 3));
    EXPECT_TRUE(filled(fromRight, 5));

    page().Wakus.Item(1)->Align = 0;
    QImage fromLeft = render();
    EXPECT_TRUE(filled(fromLeft, 1));
    EXPECT_TRUE(filled(fromLeft, 3));
    EXPECT_FALSE(filled(fromLeft, 4));
}

TEST_F(Renderer, CheckItemChoosesItsText)
{
    design::CChkPrintStyle check;
    check.Move(1440, 1440, 1440, 1440);
    check.Text1 = QStringLiteral("■");
    // An empty Text2 makes the choice visible: a blank centre means Text2 was taken, a dark one
    // Text1.
    check.Text2.clear();
    check.Font = bigFont();
    check.Align = 4;
    page().Checks.Append(check);

    // No binding: the call fails, Text1 is shown.
    EXPECT_TRUE(ink(render(), 150, 150));
    // A value of 0 selects Text2, and 255 below selects Text1 again, so the test does not depend
    // on the value being exactly 1.
    setPrintDataSource({}, [](qint32, qint32, qint32, qint32, qint32, qint32) { return std::optional<qint32>(0); });
    EXPECT_FALSE(ink(render(), 150, 150));
    setPrintDataSource({}, [](qint32, qint32, qint32, qint32, qint32, qint32) { return std::optional<qint32>(255); });
    EXPECT_TRUE(ink(render(), 150, 150));
}

TEST_F(Renderer, TwoUpPairsAndListPages)
{
    QList<qint32> pages;
    // Records the page number of each data request. The sheet has one data item, so the list shows
    // which pages were drawn and in what order.
    setPrintDataSource([&pages](qint32, qint32, qint32, qint32, const QString &, qint32, qint32, bool, qint32 page,
                                qint32) {
        pages.append(page);
        return QString();
    }, {});
    design::CDataPrintStyle data;
    data.Move(1440, 1440, 1440, 1440);
    // The item keeps its default border style: a frame would put its bottom edge at y 200, the
    // very row where the second page's line is probed.
    page().Datas.Append(data);
    design::CLinePrintStyle line;
    line.Pos1 = {1440, 1440};
    line.Pos2 = {2880, 1440};
    page().Lines.Append(line);
    m_sheet.ShType = 0;  // one design for every page
    m_sheet.PrtMode = 1;
    m_sheet.setPrtPosiX(0);
    m_sheet.setPrtPosiY(1440);  // the second page of a pair lies an inch lower
    // The page count decides whether a pair is complete. With 3 pages, page 1 is drawn together
    // with page 2, but page 3 stands alone.
    gintPageCount = 3;

    QImage first = render(RenderMode::Print, 1, 1);
    EXPECT_EQ(pages, (QList<qint32>{1, 2}));
    EXPECT_TRUE(ink(first, 150, 100));
    EXPECT_TRUE(ink(first, 150, 200));

    pages.clear();
    QImage last = render(RenderMode::Print, 1, 3);  // an odd count: the last pair is one page
    EXPECT_EQ(pages, QList<qint32>{3});
    EXPECT_TRUE(ink(last, 150, 100));
    EXPECT_FALSE(ink(last, 150, 200));

    // The designer draws the one page asked for.
    pages.clear();
    render(RenderMode::Design, 1, 1);
    EXPECT_EQ(pages, QList<qint32>{1});
}

TEST_F(Renderer, PrintSheetPageFindsTheSheetByName)
{
    design::CDesignSheets &sheets = design::gobjDesignSheets();
    // The sheet collection is global, so it is copied here and restored on the last line. The
    // checks are EXPECT, not ASSERT, because an early return would skip that restore.
    const design::CDesignSheets saved = sheets;
    sheets.Clear();
    design::CDesignSheet sheet;
    sheet.Name = QStringLiteral("様式1");
    design::CLinePrintStyle line;
    line.Pos1 = {1440, 1440};
    line.Pos2 = {2880, 1440};
    sheet.DPages.Item(1)->Lines.Append(line);
    sheets.Add(sheet, 0, sheet.Name);

    QImage image = page100dpi();
    {
        // The inner scope ends the painter before the image is read or filled again; the same
        // holds for the two blocks below.
        QPainter painter(&image);
        PrintSheetPage(painter, screen(), QStringLiteral("無い"), 1, 0, 1);
    }
    EXPECT_FALSE(ink(image, 150, 100));
    {
        QPainter painter(&image);
        PrintSheetPage(painter, screen(), QStringLiteral("様式1"), 1, -1, 1);
    }
    EXPECT_TRUE(ink(image, 150, 100));
    // A page without a design page draws nothing.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PrintSheetPage(painter, screen(), QStringLiteral("様式1"), 2, 0, 1);
    }
    EXPECT_FALSE(ink(image, 150, 100));
    sheets = saved;
}

TEST_F(Renderer, PrinterScaleAndUnprintableEdge)
{
    design::CLinePrintStyle line;
    line.Pos1 = {1440, 1440};
    line.Pos2 = {2880, 1440};
    page().Lines.Append(line);
    m_sheet.SIZE = {5760, 5760};  // four inches
    PrintTarget printer;
    printer.isPrinter = true;
    printer.technology = DT_RASPRINTER;
    // 1016 tenths of a millimetre are 4 inches, the same as the sheet's 5760 twips, so the
    // automatic zoom should work out at about 1 and the pixel positions stay easy to predict.
    printer.paperWidth = 1016;   // 4 inches in tenths of a millimetre
    printer.paperLength = 1016;
    printer.unprintableLeft = 254;  // 0.1 inch in hundredths of a millimetre: 10 pixels
    gtOptions.PrtAutoZoom = true;

    QImage image = page100dpi();
    {
        QPainter painter(&image);
        renderSheet(painter, printer, m_sheet, 1, RenderMode::Print, 1);
    }
    EXPECT_NEAR(gsngPageScale, 1.0, 0.01);
    // The line moves from 100-200 to 90-190, so 95 is dark only because of the shift and 195 is no
    // longer covered.
    EXPECT_TRUE(ink(image, 95, 100));    // moved left by the unprintable edge
    EXPECT_FALSE(ink(image, 195, 100));
}

TEST_F(Renderer, PicturesFitKeepTheirAspectOrAreCutToTheBox)
{
    design::CPicPrintStyle picture;
    picture.Move(1440, 1440, 2880, 1440);  // 100..300 x 100..200
    picture.pic = pngOf(Qt::black, 100, 50);  // natural size 1440 x 720 twips at 100 dpi
    picture.prt = 0;

    picture.PicZoom = 1;  // stretched over the box
    page().Pics.Append(picture);
    QImage image = render();
    EXPECT_TRUE(ink(image, 295, 195));
    EXPECT_FALSE(ink(image, 305, 150));

    picture.PicZoom = 2;  // 2:1 into a 2:1 box fills it; into a square box it is centred
    picture.Move(1440, 1440, 1440, 1440);  // 100..200 square
    // The earlier picture is removed first; left in place, its ink would hide what the new setting
    // draws.
    page().Pics.Clear();
    page().Pics.Append(picture);
    image = render();
    // The 100 by 50 picture already spans the 100-pixel width, so it keeps its size and is centred
    // between y 125 and 175, leaving 110 and 190 white.
    EXPECT_FALSE(ink(image, 150, 110));  // above the centred band
    EXPECT_TRUE(ink(image, 150, 150));
    EXPECT_FALSE(ink(image, 150, 190));

    picture.PicZoom = 0;  // actual size, cut to a box narrower than the picture
    picture.Move(1440, 1440, 720, 1440);  // 100..150 x 100..200
    page().Pics.Clear();
    page().Pics.Append(picture);
    image = render();
    EXPECT_TRUE(ink(image, 145, 145));
    EXPECT_FALSE(ink(image, 155, 145));  // cut at the box
    EXPECT_FALSE(ink(image, 145, 155));  // natural height 50 pixels
}

TEST_F(Renderer, BackgroundPictureOnlyWhenAskedFor)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("back.png"));
    QImage back = QImage::fromData(pngOf(Qt::black, 100, 100));
    // ASSERT stops the test if the file cannot be written, as the later checks would then fail for
    // a reason unrelated to rendering. TearDown still runs.
    ASSERT_TRUE(back.save(path));
    page().PicFilePath = path;
    page().PicFileZoom = 50;
    page().PicFileOffX = 1440;

    EXPECT_FALSE(ink(render(), 120, 20));
    gtOptions.PrtBack = true;
    const QImage image = render();
    // Half of 100 pixels is 50, and the offset of 1440 twips is 100 pixels, so the picture covers
    // x 100 to 150 and y 0 to 50.
    EXPECT_TRUE(ink(image, 120, 20));    // from x 100, half size
    EXPECT_FALSE(ink(image, 155, 20));
    EXPECT_FALSE(ink(image, 120, 55));
    // A missing file is left out.
    page().PicFilePath = folder.filePath(QStringLiteral("none.png"));
    EXPECT_FALSE(ink(render(), 120, 20));
}

TEST_F(Renderer, EvenlySpacedLabelTouchesBothEdges)
{
    design::CLabelPrintStyle label;
    label.Move(1440, 1440, 2880, 720);  // 100..300
    label.Text = QStringLiteral("■■");
    label.Font = bigFont();
    label.Font.SIZE = 20;
    label.Equal = true;
    label.Reduce = 2;
    page().Labels.Append(label);
    const QImage image = render();
    EXPECT_TRUE(anyInk(image, QRect(101, 101, 10, 30)));
    EXPECT_TRUE(anyInk(image, QRect(288, 101, 10, 30)));
    // The empty middle is what proves the spacing: the same two characters set side by side in the
    // centre would leave ink there.
    EXPECT_FALSE(anyInk(image, QRect(190, 101, 20, 30)));
}

TEST_F(Renderer, SamePathDrawsIntoAPdf)
{
    design::CLabelPrintStyle label;
    label.Move(1440, 1440, 2880, 720);
    label.Text = QStringLiteral("申請書");
    page().Labels.Append(label);
    design::CCirPrintStyle circle;
    circle.Move(2880, 2880, 1440, 1440);
    circle.rd = 720;
    page().Cirs.Append(circle);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.pdf"));
    {
        // The writer and painter are closed at the end of this scope, which completes the file
        // before its size is read.
        QPdfWriter writer(path);
        writer.setResolution(300);
        QPainter painter(&writer);
        PrintTarget target;
        target.isPrinter = true;
        target.paperWidth = 2100;
        target.paperLength = 2970;
        renderSheet(painter, target, m_sheet, 1, RenderMode::Print, 1);
        renderSheet(painter, target, m_sheet, 1, RenderMode::Design, 1);
        EXPECT_EQ(gobjPageDC, nullptr);
    }
    EXPECT_GT(QFileInfo(path).size(), 1000);
    // 1440 twips per inch / 300 dots per inch = 4.8. The global keeps the value of the last
    // render, so it can still be read after the painter is gone.
    EXPECT_NEAR(gsngTwipsPerPixelX, 4.8, 1e-4);  // 300 dpi at zoom 1
}

TEST_F(Renderer, NarrowedTextKeepsItsColour)
{
    design::CLabelPrintStyle label;
    label.Move(1440, 1440, 720, 720);  // 50 x 50 pixels for a text far wider
    label.Text = QStringLiteral("■■■■■■");
    label.Font = bigFont();
    label.Font.SIZE = 24;
    // The lowest byte of the colour is red, unlike in QColor's usual RGB notation.
    label.Font.Color = 0x0000FF;  // red
    label.Reduce = 0;
    page().Labels.Append(label);
    const QImage image = render();
    bool red = false;
    // Glyph edges may be blended with the white page, so the search looks for one pixel of exact
    // red anywhere in the box and stops at the first.
    for (int y = 100; y < 150 && !red; ++y)
        for (int x = 100; x < 150 && !red; ++x)
            red = image.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red);
    EXPECT_FALSE(anyInk(image, QRect(153, 100, 100, 50)));  // narrowed into the box
}

// A huge radius used to build the whole rim point by point (gigabytes at 10^8 twips): only the
// stretch that crosses the page may be built, and it must still land where it belongs.
TEST_F(Renderer, HugeCircleDrawsOnlyWhatCrossesThePage)
{
    for (const qint32 radius : {100000000, 2000000000}) {
        design::CCirPrintStyle circle;
        circle.rd = radius;
        // The centre must be at x 2880, so the left edge is 2880 minus the radius. For the larger
        // radius this is -1999997120, which still fits 32 bits, although the full diameter of
        // 4000000000 would not.
        circle.Left = qint32(2880 - qint64(radius));  // top of the rim at (2880, 1440): 1 inch down
        circle.Top = 1440;
        circle.StAn = 0;
        circle.EdAn = float(3.14159265358979);  // the upper half, which holds the top
        page().Cirs.Clear();
        page().Cirs.Append(circle);

        QElapsedTimer timer;
        timer.start();
        // Runs each radius once with no technology set and once as a raster printer, since the
        // renderer may take the page's bounds from different fields of the target.
        for (const std::optional<qint32> technology : {std::optional<qint32>(), std::optional<qint32>(DT_RASPRINTER)}) {
            QImage image = page100dpi();
            QPainter painter(&image);
            PrintTarget target = screen();
            target.technology = technology;
            target.paperWidth = 1000;  // tenths of a millimetre: only the printer reads them
            target.paperLength = 1000;
            renderSheet(painter, target, m_sheet, 1, RenderMode::Print, 1);
            // Ends painting before the pixels are read, as the painter itself lives until the end
            // of the loop body.
            painter.end();
            // Near its top a circle this large is a horizontal line across the whole page.
            EXPECT_TRUE(anyInk(image, QRect(5, 98, 3, 5))) << radius;
            EXPECT_TRUE(anyInk(image, QRect(390, 98, 3, 5))) << radius;
            EXPECT_FALSE(anyInk(image, QRect(0, 150, 400, 250))) << radius;
        }
        // A circle drawn whole would take a printer's polyline of billions of points; what
        // crosses the page takes milliseconds. The bound is a margin no load on the machine
        // reaches, so only a renderer that draws the whole rim fails it.
        EXPECT_LT(timer.elapsed(), 60000) << radius;
    }
}
