/*
 * Paints through the GDI-style wrappers into a QImage by way of a QPainter handed over with
 * setHdc, then reads pixels back to judge what a call really drew. Paths, regions, mapping modes,
 * blits, figures and metafile recording are covered this way; windows are checked against a live
 * QWindow and fonts against a QFont. Calls that should fail run inside errorOf, which turns the
 * raised error into a number to compare. Within a test the steps build on each other, since
 * selected objects, the open path, the clip and the mapping mode stay in the context between
 * calls.
 */
#include <cstdfont.h>
#include <dwdevicecontext.h>
#include <dwerrors.h>
#include <dwwindow.h>
#include <gdiobjects.h>

#include <vberror.h>

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

using namespace print;

namespace {

// 96 dpi: an inch is 96 pixels, 1440 twips 96 pixels.
QImage page96dpi(int width = 200, int height = 200)
{
    QImage image(width, height, QImage::Format_RGB32);
    // 3780 dots per metre times 0.0254 is 96.01, which rounds to the 96 dpi that the twips
    // conversion and the DeviceCapability check rely on.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // A new QImage holds uninitialised pixels, so the ink checks would read chance values without
    // this fill.
    image.fill(Qt::white);
    return image;
}

// Runs the callable and gives back the number of the vb::Error it raised, or 0 when it returned
// normally. Exceptions of another type pass through and fail the test.
template<typename F>
qint32 errorOf(F &&f)
{
    try {
        f();
    } catch (const vb::Error &error) {
        return error.number;
    }
    return 0;
}

// Expected where a call is refused for its arguments or for the state of the path, recording or
// saved levels. Having no device context, bitmap or window attached is told apart by offset 30001,
// and lists of unequal length by 30007.
constexpr qint32 kApiError = kObjectErrorBase + 30000;

// The threshold at half grey tolerates softened edges. The coordinates must lie inside the image,
// as QImage::pixel has no valid result beyond it.
bool ink(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

dwRECT rect(qint32 left, qint32 top, qint32 right, qint32 bottom)
{
    dwRECT r;
    r.SetRect(left, top, right, bottom);
    return r;
}

dwPoint point(qint32 x, qint32 y)
{
    dwPoint p;
    p.SetPoint(x, y);
    return p;
}

// The colour is in &HBBGGRR order, so 0 is black and 0x0000FF would be red.
dwBrush solid(qint32 colour)
{
    dwBrush brush;
    brush.CreateSolidBrush(colour);
    return brush;
}

} // namespace

TEST(DwPaths, FigureMembersBuildThePathWhileItIsOpen)
{
    QImage image = page96dpi();
    QPainter painter(&image);
    dwDeviceContext dc;
    dc.setHdc(&painter);
    EXPECT_EQ(errorOf([&] { dc.StrokePath(); }), kApiError);  // no path yet

    dwBrush black = solid(0);
    dc.SelectObjectBrush(&black);
    // From here to EndPath the figures are collected instead of painted, which is why the pixel at
    // (30, 30) must still be white afterwards.
    dc.BeginPath();
    dc.Rectangle(rect(10, 10, 50, 50));
    dc.MoveTo(point(100, 10));
    dc.LineTo(point(150, 10));
    dc.LineTo(point(150, 60));
    // Adds the edge from (150, 60) back to (100, 10). That slanted edge follows y = x - 90, so
    // (140, 20) lies above it inside the triangle and (110, 50) below it outside.
    dc.CloseFigure();
    EXPECT_EQ(errorOf([&] { dc.FillPath(); }), kApiError);  // still open
    dc.EndPath();
    EXPECT_FALSE(ink(image, 30, 30));  // nothing drawn while the path was built

    QList<dwPoint> points;
    QList<quint8> kinds;
    // The two lists run in parallel, one kind for each point. Four rectangle corners and three
    // triangle corners make 7, so a count of 8 needs at least one closing point as well.
    EXPECT_GE(dc.GetPath(points, kinds), 8);
    EXPECT_EQ(points.size(), kinds.size());
    EXPECT_TRUE(kinds.contains(dwDeviceContext::PT_MOVETO));
    EXPECT_TRUE(kinds.contains(dwDeviceContext::PT_LINETO));

    dc.FillPath();
    EXPECT_TRUE(ink(image, 30, 30));
    EXPECT_TRUE(ink(image, 140, 20));
    EXPECT_FALSE(ink(image, 110, 50));
    EXPECT_EQ(errorOf([&] { dc.FillPath(); }), kApiError);  // the path is used up

    // A new path can be started after FillPath has consumed the old one. This ellipse has its
    // centre at (50, 150) and a radius of 50.
    dc.BeginPath();
    dc.Ellipse(rect(0, 100, 100, 200));
    dc.EndPath();
    const dwRegion region = dc.PathToRegion();
    EXPECT_TRUE(region.PointInRegion(point(50, 150)));
    // The point lies in the bounding box but about 66 pixels from the centre (47 across and 47
    // up), so a region made from the box alone would fail here.
    EXPECT_FALSE(region.PointInRegion(point(3, 103)));
}

TEST(DwRegions, CombineFillFrameAndClip)
{
    // The squares cover x 0 to 20 and x 10 to 30, so the probes at 5, 15 and 25 fall in a alone,
    // in both, and in b alone.
    dwRegion a, b, result;
    a.CreateRectRgn(rect(0, 0, 20, 20));
    b.CreateRectRgn(rect(10, 0, 30, 20));
    // The last column is the region kind that CombineRgn returns: 2 for a single rectangle, 3 for
    // a more complex shape. XOR leaves x 0 to 10 and 20 to 30, two separate pieces, hence the 3.
    // COPY takes the first operand and ignores b.
    const struct { qint32 mode; bool in5, in15, in25; qint32 kind; } kCases[] = {
        {dwRegion::RGN_AND, false, true, false, 2}, {dwRegion::RGN_OR, true, true, true, 2},
        {dwRegion::RGN_XOR, true, false, true, 3}, {dwRegion::RGN_DIFF, true, false, false, 2},
        {dwRegion::RGN_COPY, true, true, false, 2}};
    for (const auto &c : kCases) {
        // The same result region serves all cases, so each combination has to replace the earlier
        // contents rather than add to them.
        EXPECT_EQ(result.CombineRgn(a, b, c.mode), c.kind) << c.mode;
        EXPECT_EQ(result.PointInRegion(point(5, 5)), c.in5) << c.mode;
        EXPECT_EQ(result.PointInRegion(point(15, 5)), c.in15) << c.mode;
        EXPECT_EQ(result.PointInRegion(point(25, 5)), c.in25) << c.mode;
    }
    // A mode outside the five and a polygon of two points, which encloses no area, are both
    // refused.
    EXPECT_EQ(errorOf([&] { result.CombineRgn(a, b, 9); }), kApiError);
    EXPECT_EQ(errorOf([&] { result.CreatePolygonRgn({point(0, 0), point(1, 1)}, 1); }), kApiError);

    QImage image = page96dpi();
    QPainter painter(&image);
    dwDeviceContext dc;
    dc.setHdc(&painter);
    dwRegion square;
    square.CreateRectRgn(rect(20, 20, 80, 80));
    dwBrush black = solid(0);
    // The frame grows inwards from the region's edge: with a width of 2 the columns 20 and 21 are
    // black, and 23 is already interior.
    dc.FrameRgn(square, black, 2, 2);
    EXPECT_TRUE(ink(image, 20, 50));
    EXPECT_TRUE(ink(image, 21, 50));
    EXPECT_FALSE(ink(image, 23, 50));

    // A clip region keeps everything outside it clean.
    dwRegion clip;
    clip.CreateEllipticRgn(rect(100, 100, 200, 200));
    dc.SelectClipRgn(&clip);
    // The fill covers the ellipse's whole bounding box, so only the clip can keep the corner
    // white: (101, 101) is about 69 pixels from the centre at (150, 150), beyond the radius of 50.
    dc.FillRect(rect(100, 100, 200, 200), black);
    EXPECT_TRUE(ink(image, 150, 150));
    EXPECT_FALSE(ink(image, 101, 101));
    EXPECT_TRUE(dc.PtVisible(point(150, 150)));
    EXPECT_FALSE(dc.PtVisible(point(50, 50)));
    dwRegion copy;
    EXPECT_TRUE(dc.GetClipRgn(copy));
    EXPECT_TRUE(copy.PointInRegion(point(150, 150)));
    // A null region removes the clip; GetClipRgn then returns false instead of handing out a
    // region.
    dc.SelectClipRgn(nullptr);
    EXPECT_FALSE(dc.GetClipRgn(copy));
}

TEST(DwMapping, ModesOriginsExtentsAndSavedStates)
{
    QImage image = page96dpi();
    QPainter painter(&image);
    dwDeviceContext dc;
    dc.setHdc(&painter);
    // SetMapMode returns the mode it replaces, which also shows that a fresh context starts in
    // MM_TEXT.
    EXPECT_EQ(dc.SetMapMode(dwDeviceContext::MM_TWIPS), dwDeviceContext::MM_TEXT);
    QList<dwPoint> points{point(1440, -1440), point(720, 0)};
    // Converts the list in place. 1440 twips are one inch or 96 pixels and 720 are 48; the sign of
    // y flips because device rows count downwards.
    dc.LPtoDP(points);
    EXPECT_EQ(points[0], point(96, 96));  // y grows upwards in twips
    EXPECT_EQ(points[1], point(48, 0));
    dc.DPtoLP(points);
    EXPECT_EQ(points[0], point(1440, -1440));

    // Saves the twips mapping as level 1. The number is the handle for the later RestoreDC, which
    // must undo the mode, extents and origin set in between.
    const qint32 saved = dc.SaveDC();
    EXPECT_EQ(saved, 1);
    dc.SetMapMode(dwDeviceContext::MM_ANISOTROPIC);
    // Free extents belong to MM_ANISOTROPIC, so the mode is set before them.
    dc.SetWindowExtEx(100, 100);
    dc.SetViewportExtEx(200, 50);
    dc.SetViewportOrgEx(10, 10);
    QList<dwPoint> scaled{point(10, 10)};
    // Each axis is scaled by viewport over window extent and then shifted by the origin: x is 10 *
    // 200 / 100 + 10 = 30, y is 10 * 50 / 100 + 10 = 15.
    dc.LPtoDP(scaled);
    EXPECT_EQ(scaled[0], point(30, 15));
    dwBrush black = solid(0);
    dc.FillRect(rect(0, 0, 10, 10), black);  // logical 0-10 is device 10-30 by 10-15
    EXPECT_TRUE(ink(image, 25, 12));
    EXPECT_FALSE(ink(image, 5, 5));
    dc.RestoreDC(saved);
    EXPECT_EQ(dc.GetMapMode(), dwDeviceContext::MM_TWIPS);
    // Restoring level 1 used it up and no level 5 was ever saved, so the call is refused and the
    // mapping stays in twips.
    EXPECT_EQ(errorOf([&] { dc.RestoreDC(5); }), kApiError);
    // Save answers -1 instead of a level number. Handed to Restore, it means the most recently
    // saved state, so the pair works without knowing the depth.
    EXPECT_EQ(dc.Save(), -1);
    dc.SetMapMode(dwDeviceContext::MM_TEXT);
    dc.Restore(-1);
    EXPECT_EQ(dc.GetMapMode(), dwDeviceContext::MM_TWIPS);
}

TEST(DwBlits, MemoryContextsBitmapsAndRasterOperations)
{
    QImage image = page96dpi();
    QPainter painter(&image);
    dwDeviceContext dc;
    dc.setHdc(&painter);
    std::unique_ptr<dwDeviceContext> memory = dc.CreateCompatibleDC();
    ASSERT_TRUE(memory);
    dwBitmap bitmap;
    // A wrapper that holds no bitmap yet raises an error when asked for its size rather than
    // reporting 0.
    EXPECT_EQ(errorOf([&] { (void)bitmap.Width(); }), kObjectErrorBase + 30001);
    bitmap.CreateCompatibleBitmap(dc, 40, 40);
    EXPECT_EQ(bitmap.Width(), 40);
    // Until a bitmap is selected the memory context has no surface of its own to draw on; from
    // here on its drawing lands in these 40 x 40 pixels.
    memory->SelectObjectBitmap(&bitmap);
    dwBrush black = solid(0);
    // Only the left half is painted. The right half relies on a new compatible bitmap starting out
    // white.
    memory->FillRect(rect(0, 0, 20, 40), black);  // left half black, right half white

    dc.BitBlt(10, 10, 40, 40, *memory, 0, 0, dwDeviceContext::SRCCOPY);
    EXPECT_TRUE(ink(image, 15, 20));
    EXPECT_FALSE(ink(image, 40, 20));
    dc.FillRect(rect(100, 10, 140, 50), black);
    dc.BitBlt(100, 10, 40, 40, *memory, 0, 0, dwDeviceContext::SRCINVERT);  // on black: the source as it is
    EXPECT_TRUE(ink(image, 105, 20));
    EXPECT_FALSE(ink(image, 135, 20));
    // SRCPAINT combines with OR. The target already equals the source after the previous blit, so
    // the white half must stay white.
    dc.BitBlt(100, 10, 40, 40, *memory, 0, 0, dwDeviceContext::SRCPAINT);
    EXPECT_FALSE(ink(image, 135, 20));
    dc.StretchBlt(10, 100, 80, 40, *memory, 0, 0, 40, 40, dwDeviceContext::SRCCOPY);
    EXPECT_TRUE(ink(image, 45, 120));  // twice as wide: the black half reaches x 50
    EXPECT_FALSE(ink(image, 55, 120));
    // Inverts the target without needing a source: the black half at x 45 turns white and the
    // white half at x 55 turns black, which the GetPixel check below depends on.
    dc.PatBlt(10, 100, 80, 40, dwDeviceContext::DSTINVERT);
    EXPECT_FALSE(ink(image, 45, 120));
    EXPECT_EQ(errorOf([&] { dc.PatBlt(0, 0, 1, 1, 12345); }), kApiError);
    EXPECT_EQ(dc.GetPixel(55, 120), 0);
    // SetPixel returns the colour actually stored. The image keeps 8 bits per channel, so red
    // comes back unchanged.
    EXPECT_EQ(dc.SetPixel(0, 0, 0x0000FF), 0x0000FF);
    EXPECT_EQ(dc.GetPixel(0, 0), 0x0000FF);
    // A context that is no image cannot be a source.
    EXPECT_EQ(errorOf([&] { dc.BitBlt(0, 0, 1, 1, dwDeviceContext(), 0, 0, dwDeviceContext::SRCCOPY); }),
              kObjectErrorBase + 30001);
    memory.reset();  // lets its bitmap go before the bitmap does

    dwBitmap mono;
    // 16 pixels at 1 bit each make 2 bytes a row, so the two rows take exactly the 4 bytes given
    // and need no padding.
    mono.CreateBitmap(16, 2, 1, 1, QByteArray::fromHex("F00F0FF0"));
    EXPECT_EQ(mono.GetBitmapBits(4), QByteArray::fromHex("F00F0FF0"));
    EXPECT_EQ(errorOf([&] { mono.CreateBitmap(4, 4, 1, 8, {}); }), kApiError);
}

TEST(DwFigures, CountsDirectionsAndForgivingForms)
{
    QImage image = page96dpi();
    QPainter painter(&image);
    dwDeviceContext dc;
    dc.setHdc(&painter);
    // Three points come with only two kinds; the lists must match in length.
    EXPECT_EQ(errorOf([&] { dc.PolyDraw({point(0, 0), point(1, 1), point(2, 2)}, {2, 2}); }),
              kObjectErrorBase + 30007);
    // A Bezier chain needs a start point and three more for each curve, so two points cannot form
    // one. The strict member raises an error where its Draw counterpart stays silent.
    EXPECT_EQ(errorOf([&] { dc.PolyBezier({point(0, 0), point(1, 1)}); }), kApiError);
    dc.DrawPolyBezier({point(0, 0), point(1, 1)});  // forgiving: nothing raised

    dwBrush black = solid(0);
    dc.SelectObjectBrush(&black);
    // The last two points give the directions from the centre at which the pie starts and ends,
    // here east and north. In the default direction 1 the sweep runs counter-clockwise.
    dc.Pie(point(0, 0), point(100, 100), point(100, 50), point(50, 0));  // the upper right quarter
    EXPECT_TRUE(ink(image, 70, 30));
    EXPECT_FALSE(ink(image, 30, 70));
    // Wipes the first pie so that the second is judged on its own pixels.
    image.fill(Qt::white);
    // The setter returns the earlier direction. The same four points now sweep the long way round,
    // from east over south and west to north.
    EXPECT_EQ(dc.SetArcDirection(2), 1);
    dc.Pie(point(0, 0), point(100, 100), point(100, 50), point(50, 0));  // clockwise: the other three
    EXPECT_FALSE(ink(image, 70, 30));
    EXPECT_TRUE(ink(image, 30, 70));
    EXPECT_EQ(errorOf([&] { dc.SetArcDirection(3); }), kApiError);
    EXPECT_EQ(dc.SetPolyFillMode(2), 1);
    EXPECT_EQ(dc.PolygonFillMode(), 2);

    // With no painter attached the strict member raises an error, the Draw form does nothing, and
    // a capability reads as 0.
    dwDeviceContext empty;
    EXPECT_EQ(errorOf([&] { empty.Ellipse(rect(0, 0, 1, 1)); }), kObjectErrorBase + 30001);
    empty.DrawEllipse(rect(0, 0, 1, 1));
    EXPECT_EQ(empty.DeviceCapability(dwDevCaps::IndexLogPixelsX), 0);
    EXPECT_EQ(dc.DeviceCapability(dwDevCaps::IndexLogPixelsX), 96);
}

TEST(DwMetafile, RecordedPictureReplaysAndIsWritten)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("figure.pic"));
    QImage image = page96dpi();
    QPainter painter(&image);
    {
        dwDeviceContext dc;
        dc.setHdc(&painter);
        // From this call on drawing goes to the recording instead of the image painter, until
        // Detach ends it.
        dc.CreateEnhMetaFile(file, rect(0, 0, 100, 100));
        EXPECT_TRUE(dc.IsMetafile());
        dwBrush black = solid(0);
        dc.FillRect(rect(10, 10, 40, 40), black);
        EXPECT_FALSE(ink(image, 20, 20));  // recorded, not drawn
        // A recording can be copied only once it is closed; while it is still open the copy is
        // refused.
        EXPECT_EQ(errorOf([&] { dc.CopyEnhMetaFile(dir.filePath(QStringLiteral("early.pic"))); }), kApiError);
        dc.Detach();  // closes the recording and writes its file
        dc.CopyEnhMetaFile(dir.filePath(QStringLiteral("copy.pic")));
    }
    for (const char *name : {"figure.pic", "copy.pic"}) {
        QPicture picture;
        ASSERT_TRUE(picture.load(dir.filePath(QString::fromUtf8(name)))) << name;
        QImage replay = page96dpi();
        QPainter replayPainter(&replay);
        picture.play(&replayPainter);
        // Ends painting before the pixels are read. The recorded square spans 10 to 40, so (20,
        // 20) must be black and (60, 60) white.
        replayPainter.end();
        EXPECT_TRUE(ink(replay, 20, 20)) << name;
        EXPECT_FALSE(ink(replay, 60, 60)) << name;
    }
}

TEST(DwWindow, PlaceTitleStateAndCache)
{
    // Without a window, reading the title raises an error, while setting a size just updates the
    // value kept in the wrapper.
    dwWindow none;
    EXPECT_EQ(errorOf([&] { none.GetWindowText(); }), kObjectErrorBase + 30001);
    none.setWidth(300);  // forgiving: only the cache changes
    EXPECT_EQ(none.Width(), 300);
    EXPECT_FALSE(none.IsWindow());

    QWindow window;
    window.setGeometry(50, 60, 200, 100);
    window.setTitle(QStringLiteral("様式一覧"));
    dwWindow wrapper;
    wrapper.setHWnd(&window);
    // Width counts the frame, whose thickness depends on the platform, so the expected value is
    // read from the window instead of being fixed at 200.
    EXPECT_EQ(wrapper.Width(), window.frameGeometry().width());
    EXPECT_EQ(wrapper.GetWindowText(), QStringLiteral("様式一覧"));
    // The length counts characters, not bytes.
    EXPECT_EQ(wrapper.GetWindowTextLength(), 4);
    // The client rectangle starts at its own origin, so the window position (50, 60) does not show
    // in it.
    EXPECT_EQ(wrapper.GetClientRect(), rect(0, 0, 200, 100));
    EXPECT_FALSE(wrapper.GetParent().IsWindow());
    wrapper.setHWnd(nullptr);
    EXPECT_EQ(wrapper.Width(), window.frameGeometry().width());  // the cache stays
    wrapper.setHWnd(&window);
    wrapper.ShowWindow(dwWindow::SW_SHOW);
    EXPECT_TRUE(wrapper.IsWindowVisible());
    EXPECT_EQ(errorOf([&] { wrapper.ShowWindow(42); }), kApiError);
    dwPoint p = point(10, 10);
    // Both conversions change the point in place. The round trip is checked because the screen
    // position in between depends on where the platform puts the window.
    wrapper.ClientToScreen(p);
    wrapper.ScreenToClient(p);
    EXPECT_EQ(p, point(10, 10));
    wrapper.ShowWindow(dwWindow::SW_HIDE);
    EXPECT_FALSE(wrapper.IsWindowVisible());
}

TEST(LogicalFont, FromAToolkitFont)
{
    EXPECT_FALSE(CreateLogicalFontFromStdFont(nullptr).has_value());
    QFont font(QStringLiteral("ＭＳ 明朝"));
    font.setPointSizeF(24);
    font.setBold(true);
    const std::optional<QFont> made = CreateLogicalFontFromStdFont(&font);
    ASSERT_TRUE(made.has_value());
    EXPECT_TRUE(made->bold());
    // The family passes through the same substitution as elsewhere, so a comparison with the plain
    // name would fail where a substitute is in use.
    EXPECT_EQ(made->family(), substituteFontFamily(QStringLiteral("ＭＳ 明朝")));
}
