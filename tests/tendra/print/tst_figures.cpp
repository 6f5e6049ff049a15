#include <dwdevcaps.h>
#include <figures.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <cmath>

using namespace print;

namespace {

QImage whitePage(int width = 300, int height = 300)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(3937);
    image.setDotsPerMeterY(3937);
    image.fill(Qt::white);
    return image;
}

bool ink(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ink(image, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

TEST(FigurePens, DashPatternsScaleWithTheUnitAndStayAtLeastOnePixel)
{
    const struct { qint32 style; double unit; QList<qreal> pattern; } kCases[] = {
        {0, 1, {}},
        {1, 1, {50, 16}},
        {2, 0.1, {1, 1}},
        {3, 0.5, {15, 8, 4, 8}},
        {4, 1, {30, 12, 12, 12, 12, 12}},
        {9, 1, {}},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(figureDashPattern(c.style, c.unit), c.pattern) << c.style;
    EXPECT_EQ(CreateFigurePen(0, -1, 1, 1)->style(), Qt::DotLine);
    EXPECT_EQ(CreateFigurePen(0, 0, -3, 1)->widthF(), 3);
    EXPECT_EQ(CreateFigurePen(0, 1, 1, 1)->capStyle(), Qt::FlatCap);
}

TEST(FigureLines, HorizontalLineLandsOnItsPixels)
{
    QImage image = whitePage();
    {
        QPainter painter(&image);
        EXPECT_EQ(DrawFigureLine(painter, 10.4, 20, 110, 20, 0, 0, 1, 1), 1);
    }
    const QRect bounds = inkBounds(image);
    EXPECT_EQ(bounds.top(), bounds.bottom());
    EXPECT_NEAR(bounds.top(), 20, 1);
    EXPECT_EQ(bounds.left(), 10);
    EXPECT_NEAR(bounds.right(), 110, 1);
}

TEST(FigureEllipses, FillPatternsAndAnUnknownPattern)
{
    QImage image = whitePage();
    {
        QPainter painter(&image);
        EXPECT_FALSE(DrawFigureEllipse(painter, 10, 10, 110, 110, 0, 1, 8, 0, 1));
    }
    EXPECT_TRUE(inkBounds(image).isNull());
    {
        QPainter painter(&image);
        EXPECT_TRUE(DrawFigureEllipse(painter, 10, 10, 110, 110, 0, 1, 0, 0, 1));
    }
    EXPECT_TRUE(ink(image, 60, 60));  // solid fill
    EXPECT_FALSE(ink(image, 12, 12)); // outside the curve in the corner
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        EXPECT_TRUE(DrawFigureEllipse(painter, 10, 10, 110, 110, 0, 1, 1, 0, 1));
    }
    EXPECT_FALSE(ink(image, 60, 60));  // hollow
    EXPECT_TRUE(ink(image, 60, 10) || ink(image, 60, 11));
}

TEST(ArcPoints, ScreenStepsOfFiveDegreesAndFinePrinterSteps)
{
    // The renderer hands negated angles with direction 0: -90 to 0 is the quarter from the
    // east to the north, in steps of 5 degrees.
    const QList<QPointF> quarter = BuildArcPoints(DT_RASDISPLAY, 1, 100, 100, 50, 50, 0, -90, 0, 0);
    ASSERT_EQ(quarter.size(), 19);
    EXPECT_NEAR(quarter.first().x(), 150, 1e-9);  // east
    EXPECT_NEAR(quarter.first().y(), 100, 1e-9);
    EXPECT_NEAR(quarter.last().x(), 100, 1e-9);   // north: the device's y runs down
    EXPECT_NEAR(quarter.last().y(), 50, 1e-9);
    EXPECT_NEAR(quarter[1].x(), 100 + 50 * std::cos(5 * M_PI / 180), 1e-9);

    // A full turn: first and last point meet.
    const QList<QPointF> full = BuildArcPoints(DT_RASDISPLAY, 1, 0, 0, 10, 20, 0, 0, 360, 1);
    EXPECT_EQ(full.size(), 73);
    EXPECT_NEAR(full.first().x(), full.last().x(), 1e-9);
    EXPECT_NEAR(full.first().y(), full.last().y(), 1e-9);

    // Printers: neighbouring points about half a line unit apart along the rim.
    const QList<QPointF> fine = BuildArcPoints(DT_RASPRINTER, 2.95, 0, 0, 1000, 1000, 0, 0, 360, 1);
    ASSERT_GT(fine.size(), 1000);
    const double gap = std::hypot(fine[1].x() - fine[0].x(), fine[1].y() - fine[0].y());
    EXPECT_NEAR(gap, 1.475, 0.01);
    EXPECT_NEAR(fine.last().x(), 1000, 1e-6);

    // Start 0 and end 90 as given (negated, then swapped) is the quarter from the south to the east.
    const QList<QPointF> asGiven = BuildArcPoints(DT_RASDISPLAY, 1, 100, 100, 50, 50, 0, 0, 90, 0);
    ASSERT_EQ(asGiven.size(), 19);
    EXPECT_NEAR(asGiven.first().y(), 150, 1e-9);
    EXPECT_NEAR(asGiven.last().x(), 150, 1e-9);

    // A rotation of 90 degrees turns the east point to the south on the device.
    const QList<QPointF> turned = BuildArcPoints(DT_RASDISPLAY, 1, 0, 0, 40, 10, 90, -90, 0, 0);
    EXPECT_NEAR(turned.first().x(), 0, 1e-9);
    EXPECT_NEAR(turned.first().y(), 40, 1e-9);
}

TEST(FigureArcs, PartArcIsOpenAndFullCircleIsClosed)
{
    QImage image = whitePage();
    {
        QPainter painter(&image);
        EXPECT_TRUE(DrawFigureArc(painter, 150, 150, 100, 100, 0, -90, 0, 0, 0, 0, 1, 1));
    }
    // Only the upper right quarter carries ink.
    const QRect bounds = inkBounds(image);
    EXPECT_GE(bounds.left(), 149);
    EXPECT_LE(bounds.bottom(), 151);
    EXPECT_NEAR(bounds.top(), 50, 1);
    EXPECT_NEAR(bounds.right(), 250, 1);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        EXPECT_TRUE(DrawFigureArc(painter, 150, 150, 100, 100, 0, 0, 360, 0, 0, 0, 1, 1));
    }
    EXPECT_NEAR(inkBounds(image).left(), 50, 1);
    EXPECT_FALSE(ink(image, 150, 150));  // no fill
}

TEST(CompressedText, FitsAsIsOrIsNarrowedAndSpread)
{
    QImage image = whitePage(400, 100);
    QPainter painter(&image);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(20);
    painter.setFont(font);

    double result = 0;
    DrawCompressedText(painter, QStringLiteral("ABC"), 10, 10, 300, 30, 1, 0, 0, 0, 1, 0,
                       QStringLiteral("ＭＳ ゴシック"), 1, result, 0, 15, 15);
    EXPECT_EQ(result, -1);
    painter.end();
    EXPECT_TRUE(inkBounds(image).isNull());  // the caller draws a text that fits

    // Three full-width characters (about 60 pixels) into 45 pixels: narrowed, first at the
    // left edge, last ending at the right edge.
    painter.begin(&image);
    painter.setFont(font);
    DrawCompressedText(painter, QStringLiteral("■■■"), 10, 10, 45, 30, 1, 0, 0, 0, 1, 0,
                       QStringLiteral("ＭＳ ゴシック"), 1, result, 0, 15, 15);
    painter.end();
    EXPECT_NEAR(result, 45, 0.5);
    const QRect bounds = inkBounds(image);
    EXPECT_NEAR(bounds.left(), 10, 2);
    EXPECT_NEAR(bounds.right(), 55, 4);  // the glyph's side bearing

    // Nothing to narrow: an empty text leaves result 0 and draws nothing.
    image.fill(Qt::white);
    painter.begin(&image);
    DrawCompressedText(painter, QString(), 10, 10, 45, 30, 1, 0, 0, 0, 1, 0, QStringLiteral("x"), 1, result, 0, 15, 15);
    painter.end();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(inkBounds(image).isNull());
}

TEST(FigureArc, HugeRimIsBuiltOnlyWhereItCrossesTheClip)
{
    // Radius 10^8 pixels; the top of the rim passes through (200, 100) of a 400 x 400 clip.
    const QList<QList<QPointF>> pieces =
        BuildClippedArcPieces(DT_RASPRINTER, 3, 200, 100 + 1e8, 1e8, 1e8, 0, 0, 360, 1, QRectF(0, 0, 400, 400));
    ASSERT_EQ(pieces.size(), 1);
    qsizetype points = 0;
    for (const QPointF &p : pieces.first()) {
        EXPECT_NEAR(p.y(), 100, 1.0);
        EXPECT_GE(p.x(), -0.5);
        EXPECT_LE(p.x(), 400.5);
        ++points;
    }
    EXPECT_GT(points, 100);
    EXPECT_LT(points, 2000);
}


TEST(FigureArc, RecordedPictureKeepsTheWholeArc)
{
    // A picture being recorded has no size yet: nothing may be clipped away.
    QPicture picture;
    {
        QPainter painter(&picture);
        EXPECT_TRUE(DrawFigureArc(painter, 150, 150, 100, 100, 0, 0, 360, 0, 0, 0, 1, 1));
    }
    QImage image(300, 300, QImage::Format_RGB32);  // the picture's own resolution: played 1:1
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.play(&painter);
    painter.end();
    EXPECT_NEAR(inkBounds(image).left(), 50, 1);
    EXPECT_NEAR(inkBounds(image).right(), 250, 1);
}
