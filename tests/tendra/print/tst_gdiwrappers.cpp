/*
 * Checks the value objects and helpers beneath the drawing wrappers: error texts, rectangles,
 * brushes, pens, fonts, text measures and the printer mode record. Most expectations are fixed
 * numbers, such as byte offsets, rounded heights and raised error codes, so they pin down
 * behaviour that callers depend on. Drawing is tested on a QImage whose painter is lent to a
 * device context, with attention to what is put back when an object is deselected or the context
 * goes away. Failures are collected through caught, which keeps the whole error so that its source
 * and description can be compared too.
 */
#include <cstdfont.h>
#include <dwdevicecontext.h>
#include <dwdevmode.h>
#include <dwerrors.h>
#include <gdiobjects.h>

#include <vberror.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace print;

namespace {

// A white image at a known resolution (dots per metre for 100 dpi).
QImage page100dpi(int width = 200, int height = 200)
{
    QImage image(width, height, QImage::Format_RGB32);
    // 3937 dots per metre times 0.0254 is 99.9998, which rounds to the 100 that LOGPIXELSX must
    // report.
    image.setDotsPerMeterX(3937);
    image.setDotsPerMeterY(3937);
    image.fill(Qt::white);
    return image;
}

// Returns a copy of the raised error, or one with number 0 when nothing was raised, so comparing
// the number also proves that the call failed.
template<typename F>
vb::Error caught(F &&f)
{
    try {
        f();
    } catch (const vb::Error &error) {
        return error;
    }
    return vb::Error(0, QString());
}

} // namespace

TEST(DwErrors, TextsAndRaisedNumbers)
{
    EXPECT_EQ(*DwErrorText(30003),
              "This Device Context is a Metafile Device Context, so this procedure does not apply to it");
    EXPECT_EQ(*DwErrorText(30004),
              "This Device Context is not a Metafile Device Context, so this procedure does not apply to it");
    EXPECT_EQ(*DwErrorText(30008), QString());
    // An unknown number gives no value at all, so callers must test the result before they
    // dereference it.
    EXPECT_FALSE(DwErrorText(29999).has_value());

    const vb::Error object = caught([] { RaiseDwError(30006, QStringLiteral("dwBrush")); });
    // Numbers of the 30000 range are raised with the object error base added, here -2147191498 in
    // total.
    EXPECT_EQ(object.number, -2147221504 + 30006);
    EXPECT_EQ(object.description, "Invalid function parameter");
    EXPECT_EQ(object.source, "dwBrush");
    const vb::Error plain = caught([] { RaiseDwError(5, QStringLiteral("dwLogBrush")); });
    // A small number such as 5 is raised as it is, without the base; the source name is carried
    // over in both cases.
    EXPECT_EQ(plain.number, 5);
    EXPECT_EQ(plain.source, "dwLogBrush");
}

TEST(DwRect, EdgesUnionCopiesAndAddress)
{
    dwRECT r;
    r.SetRect(10, 20, 30, 40);
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Top, 20);
    EXPECT_EQ(r.Right, 30);
    EXPECT_EQ(r.Bottom, 40);

    dwRECT empty;
    dwRECT u;
    // An empty rectangle is left out of the union. Were its zeros counted as a corner, the result
    // would be 0, 0, 30, 40 instead of r.
    EXPECT_TRUE(u.UnionRect(empty, r));
    EXPECT_EQ(u, r);
    // u still holds r from the call before, so two empty operands must clear it as well as return
    // false.
    EXPECT_FALSE(u.UnionRect(empty, empty));
    EXPECT_TRUE(u.IsRectEmpty());

    dwRECT other;
    other.SetRect(0, 0, 25, 35);
    dwRECT both;
    EXPECT_TRUE(both.UnionRect(r, other));
    // The union takes the smaller left and top and the larger right and bottom; the intersection
    // below does the opposite, giving 10, 20 and 25, 35.
    EXPECT_EQ(both, (dwRECT{0, 0, 30, 40}));
    EXPECT_TRUE(both.IntersectRect(r, other));
    EXPECT_EQ(both, (dwRECT{10, 20, 25, 35}));

    // CopyRect changes this rectangle, CopyPoint the other point.
    dwRECT target;
    target.CopyRect(r);
    EXPECT_EQ(target, r);
    dwPoint source;
    source.SetPoint(3, 4);
    dwPoint copy;
    source.CopyPoint(copy);
    EXPECT_EQ(copy, source);

    // The edges are written as four 32-bit integers in the order left, top, right, bottom, so the
    // target needs room for 16 bytes.
    qint32 bytes[4] = {};
    r.CopyToRECT(bytes);
    EXPECT_EQ(bytes[0], 10);
    EXPECT_EQ(bytes[3], 40);
    // A null address is refused with the plain error 5 before anything is written.
    const vb::Error error = caught([&] { r.CopyToRECT(nullptr); });
    EXPECT_EQ(error.number, 5);
    EXPECT_EQ(error.source, "dwRECT");
}

TEST(DwBrushAndPen, StockObjectsOwnershipAndErrors)
{
    dwBrush brush;
    // A new wrapper already holds the white stock brush, so it can be selected without creating
    // anything first.
    EXPECT_EQ(brush.hBrush().color(), QColor(Qt::white));
    brush.CreateSolidBrush(0x0000FF);  // red in &HBBGGRR
    // Created tells an own brush from a stock one: true here, false again once the stock request
    // below has replaced it.
    EXPECT_TRUE(brush.Created());
    EXPECT_EQ(brush.hBrush().color(), QColor(255, 0, 0));
    // A bad stock index is swallowed: the owned brush is dropped, white is held.
    EXPECT_NO_THROW(brush.GetStockObject(7));
    EXPECT_FALSE(brush.Created());
    EXPECT_EQ(brush.hBrush().color(), QColor(Qt::white));
    // The null brush is a real selection that paints nothing, as opposed to having no brush
    // object.
    brush.GetStockObject(dwBrush::NULL_BRUSH);
    EXPECT_EQ(brush.hBrush().style(), Qt::NoBrush);
    // A failed hatch keeps the held brush.
    brush.CreateSolidBrush(0x00FF00);
    EXPECT_THROW(brush.CreateHatchBrush(9, 0), vb::Error);
    EXPECT_EQ(brush.hBrush().color(), QColor(0, 255, 0));

    dwPen pen;
    // Pens are stricter than brushes here: a bad stock index is reported to the caller instead of
    // being replaced by white.
    const vb::Error error = caught([&] { pen.GetStockObject(5); });
    EXPECT_EQ(error.number, -2147221504 + 30006);
    EXPECT_EQ(error.source, "dwPen");
    // A failed CreatePen leaves the white stock pen.
    pen.CreatePen(0, 3, 0xFF0000);
    EXPECT_TRUE(pen.owned());
    // The failed call costs the pen its earlier blue one, whereas a failed hatch leaves the brush
    // untouched. Code that catches this error must not count on the old pen.
    EXPECT_THROW(pen.CreatePen(42, 1, 0), vb::Error);
    EXPECT_FALSE(pen.owned());
    EXPECT_EQ(pen.hPen().color(), QColor(Qt::white));
}

TEST(DwDeviceContext, AttachSelectAndDetach)
{
    QImage image = page100dpi();
    QPainter painter(&image);
    // Yellow and green match nothing selected later, so finding them again proves that the
    // painter's own brush and pen were restored.
    const QBrush before(Qt::yellow);
    const QPen beforePen(Qt::green);
    painter.setBrush(before);
    painter.setPen(beforePen);

    {
        dwDeviceContext dc;
        // A painter that is not painting is no device context.
        QPainter idle;
        // The inactive painter is rejected with error 380 and not kept, so the wrapper is still
        // free for the real one.
        EXPECT_EQ(caught([&] { dc.setHdc(&idle); }).number, 380);
        EXPECT_EQ(dc.hdc(), nullptr);

        dc.setHdc(&painter);
        EXPECT_EQ(dc.DCsource(), 2);
        EXPECT_EQ(dc.GetDeviceCaps().LOGPIXELSX(), 100);
        EXPECT_EQ(dc.GetDeviceCaps().TECHNOLOGY(), DT_RASDISPLAY);

        // Deselecting when nothing was selected changes nothing.
        dc.SelectObjectBrush(nullptr);
        EXPECT_EQ(painter.brush(), before);

        dwBrush first;
        first.CreateSolidBrush(0x0000FF);
        dwBrush second;
        second.CreateSolidBrush(0xFF0000);
        dc.SelectObjectBrush(&first);
        // Selecting a second brush must not overwrite what was remembered at the first selection:
        // the deselect below goes back to yellow, not to red.
        dc.SelectObjectBrush(&second);
        EXPECT_EQ(painter.brush().color(), QColor(0, 0, 255));
        dc.SelectObjectBrush(nullptr);
        EXPECT_EQ(painter.brush(), before);

        dwPen pen;
        pen.CreatePen(0, 2, 0);
        // Pen and brush are left selected at the end of the scope, so that the destructor has
        // something to put back.
        dc.SelectObjectPen(&pen);
        dc.SelectObjectBrush(&first);
        EXPECT_EQ(painter.pen().color(), QColor(Qt::black));
    }
    // The wrapper went: the earlier pen and brush are back, the painter still paints.
    EXPECT_EQ(painter.brush(), before);
    EXPECT_EQ(painter.pen(), beforePen);
    // The context only borrows the painter; going out of scope must not end the painting.
    EXPECT_TRUE(painter.isActive());
}

TEST(DwDeviceContext, DrawTextAndExtents)
{
    dwDeviceContext none;
    dwRECT box;
    box.SetRect(0, 0, 100, 40);
    // An empty text returns height 0 before the device context is looked at, so it succeeds even
    // without one. The same call with a letter raises an error.
    EXPECT_EQ(none.DrawText(QString(), -1, box, 0), 0);
    EXPECT_EQ(caught([&] { none.DrawText(QStringLiteral("A"), -1, box, 0); }).number, -2147221504 + 30001);

    QImage image = page100dpi();
    QPainter painter(&image);
    QFont font(QStringLiteral("IPAGothic"));
    // A size in pixels keeps the glyph widths independent of the resolution: 20 for a full-width
    // character, 10 for a half-width one.
    font.setPixelSize(20);
    painter.setFont(font);
    dwDeviceContext dc;
    dc.setHdc(&painter);
    // Widths come back in twips. At 100 dpi a pixel is 1440 / 100 = 14.4 twips, so the tolerance
    // of 15 further down is about one pixel.
    EXPECT_EQ(dc.TextWidth(QString()), 0);
    // Two full-width characters are as wide as four half-width ones in a monospaced face.
    EXPECT_NEAR(dc.TextWidth(QStringLiteral("日本")), dc.TextWidth(QStringLiteral("abcd")), 1.0);
    // 20 pixels at 100 dpi: twips = pixels * 14.4.
    EXPECT_NEAR(dc.TextWidth(QStringLiteral("日")), 20 * 14.4, 15);

    // Centred single line: ink lies symmetrically in the box and only inside it.
    dc.SetTextColor(0x000000);
    // A length of -1 takes the whole string. The format 37 is 1 + 4 + 32: centred across, centred
    // down, single line.
    dc.DrawText(QStringLiteral("■"), -1, box, 37);
    // The limits start inside out, so the first dark pixel sets all four, and maxX stays at -1 if
    // nothing was drawn.
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    // Stops here when no ink was found, since the midpoints below would then come from the
    // starting values.
    ASSERT_GE(maxX, 0);
    // The box spans 100 by 40 pixels, so its middle is (50, 20). The vertical tolerance is wider
    // because a glyph need not sit centred in its line height.
    EXPECT_NEAR((minX + maxX) / 2.0, 50, 2);
    EXPECT_NEAR((minY + maxY) / 2.0, 20, 4);

    // A tab shows as a half-width blank, not as a jump to the next tab stop, on one line and
    // where the box breaks the line.
    const auto drawn = [&](const QString &text, qint32 width, qint32 format) {
        // Each call gets a page, painter and context of its own, so two results can differ only
        // through the text, width or format passed in.
        QImage page = page100dpi();
        QPainter on(&page);
        on.setFont(font);
        dwDeviceContext context;
        context.setHdc(&on);
        dwRECT at;
        at.SetRect(0, 0, width, 200);
        context.DrawText(text, -1, at, format);
        return page;
    };
    EXPECT_EQ(drawn(QStringLiteral("(\tB)C"), 200, 0), drawn(QStringLiteral("( B)C"), 200, 0));
    // Guards against the tab being dropped altogether, which the comparison with a blank would not
    // explain by itself.
    EXPECT_NE(drawn(QStringLiteral("(\tB)C"), 200, 0), drawn(QStringLiteral("(B)C"), 200, 0));
    // Nine half-width characters need 90 pixels but the box has 70, so the line has to break. The
    // tab must offer the same break point as a blank.
    EXPECT_EQ(drawn(QStringLiteral("ABCD\tEFGH"), 70, DT_WORDBREAK),
              drawn(QStringLiteral("ABCD EFGH"), 70, DT_WORDBREAK));
}

TEST(CStdFont, DefaultsBoldWeightAndEvents)
{
    CStdFont font;
    QStringList events;
    // The callback receives the name of the property that changed; it is set first so that later
    // setters are recorded.
    font.FontChanged = [&](const QString &name) { events.append(name); };
    const LogFont record = CreateFontFromAttributes(font.Name(), font.SIZE(), font.Bold(), font.Italic(),
                                                    font.Underline(), font.Strikethrough(), font.Charset(), font.Weight());
    EXPECT_EQ(record.lfHeight, 10);
    EXPECT_EQ(record.lfWeight, 400);
    EXPECT_EQ(record.lfCharSet, 1);
    // The face name is padded with zeros to a fixed size, so only the part before the first zero
    // is compared.
    EXPECT_EQ(record.lfFaceName.left(record.lfFaceName.indexOf('\0')), QByteArray("\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e"));

    font.setBold(-1);
    EXPECT_EQ(font.Weight(), 700);
    // Only -1 is shown to switch bold on; a 1 leaves the normal weight of 400, so callers must not
    // pass an ordinary C++ true as 1.
    font.setBold(1);
    EXPECT_EQ(font.Weight(), 400);
    // Bold is derived from the weight with the limit between 550 and 551.
    font.setWeight(551);
    EXPECT_TRUE(font.Bold());
    font.setWeight(550);
    EXPECT_FALSE(font.Bold());
    // The bold and weight changes above have filled the list, so it is emptied before checking
    // that setting the same name raises no event.
    events.clear();
    font.setName(font.Name());
    EXPECT_TRUE(events.isEmpty());
    font.setName(QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(events, QStringList{QStringLiteral("Name")});
}

TEST(LogicalFont, HeightRoundingFaceNameCutAndCharset)
{
    // Halves go to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12. Plain rounding up
    // would give 11 for the first.
    const struct { double size; qint32 height; } kHeights[] = {{10.5, 10}, {11.5, 12}, {9.4, 9}};
    for (const auto &c : kHeights)
        EXPECT_EQ(CreateFontFromAttributes(QStringLiteral("x"), c.size, false, false, false, false, 1, 0).lfHeight, c.height)
            << c.size;
    // 20 full-width characters are 40 bytes: 31 of them are kept, then zeros.
    const LogFont cut = CreateFontFromAttributes(QString(20, QChar(0x3042)), 10, true, false, false, false, 1, 0);
    // The cut counts bytes, not characters: 15 characters fill 30 bytes and byte 31 is the first
    // half of the sixteenth. The last byte is kept for the closing zero.
    EXPECT_EQ(cut.lfFaceName.size(), 32);
    EXPECT_EQ(cut.lfFaceName.indexOf('\0'), 31);
    EXPECT_EQ(cut.lfWeight, 700);
    // The character set is stored in one byte, so 256 is out of range and raises an error instead
    // of wrapping to 0.
    EXPECT_THROW(CreateFontFromAttributes(QStringLiteral("x"), 10, false, false, false, false, 256, 0), vb::Error);

    // The cell height of the Qt font is the requested height.
    QImage image = page100dpi();
    const QFont qfont = CreateFontFromAttributes(QStringLiteral("ＭＳ ゴシック"), 40, false, false, false, false, 1, 0).toQFont();
    // The metrics are taken for the image, because measuring for the screen could use another
    // resolution.
    EXPECT_NEAR(QFontMetricsF(qfont, &image).height(), 40, 2);
    EXPECT_FALSE(CreateLogicalFont(nullptr).has_value());
}

TEST(TextHelpers, FormatsByteLengthsAndLineUnits)
{
    // Indexed by alignment: three columns for each of top, middle and bottom. The middle row adds
    // 4 and the bottom row 8, both together with the single-line flag 32.
    const int kFormats[] = {0, 1, 2, 36, 37, 38, 40, 41, 42};
    for (int align = 0; align <= 8; ++align) {
        EXPECT_EQ(GetDrawTextFormat(align, 0), kFormats[align]);
        // A second argument of -1 adds the word-break flag 16 to the same format, giving for
        // example 37 | 16 = 53.
        EXPECT_EQ(GetDrawTextFormat(align, -1), kFormats[align] | 16);
    }
    EXPECT_EQ(GetDrawTextFormat(9, 0), 0);
    // The half-width letters take one byte each and the two full-width characters two each: 1 + 1
    // + 2 + 2 = 6.
    EXPECT_EQ(GetAnsiByteLength(QStringLiteral("aｱ日本")), 6);

    // The unit is an eighth of a millimetre: 96 / 25.4 / 8 = 0.4724. On the screen a factor of 3
    // gives the same result as 1, while the printer lines below scale with it: 600 / 25.4 / 8 =
    // 2.9528, and half of that for 0.5.
    EXPECT_NEAR(GetLineUnitPixels(DT_RASDISPLAY, 96, 1), 0.4724, 1e-4);
    EXPECT_NEAR(GetLineUnitPixels(DT_RASDISPLAY, 96, 3), 0.4724, 1e-4);
    EXPECT_NEAR(GetLineUnitPixels(DT_RASPRINTER, 600, 1), 2.9528, 1e-4);
    EXPECT_NEAR(GetLineUnitPixels(DT_RASPRINTER, 600, 0.5), 1.4764, 1e-4);
    EXPECT_EQ(GetLineUnitPixels(DT_METAFILE, 600, 1), 0);

    const qint32 first = GetScreenColorBits();
    // The counter is read after the first query, so a further read would show up as a difference.
    const qint32 reads = screenColorBitsReads();
    EXPECT_EQ(GetScreenColorBits(), first);
    // Repeated queries are held to the cached value only if a positive depth was found; for 0 the
    // number of reads is left open.
    if (first > 0) {
        EXPECT_EQ(screenColorBitsReads(), reads);
    }
}

TEST(DwDevMode, RecordLayoutAndRoundTrip)
{
    dwDevMode mode;
    // An untouched record is all zeros, including the names; blanks come in only once a name is
    // set.
    EXPECT_EQ(mode.toRecord(), QByteArray(124, '\0'));
    mode.SetDevMode(QStringLiteral("Printer"), 1, 2, 124, 0, 0x10203, 2, 9, 2970, 2100, 100, 3, 7, 600, 2, 1, 600, 1);
    mode.dmCollate = 1;
    mode.setFormName(QStringLiteral("A4"));
    mode.dmBitsPerPel = 24;
    mode.dmDisplayFrequency = 60;
    const QByteArray record = mode.toRecord();
    ASSERT_EQ(record.size(), 124);
    EXPECT_EQ(record.left(7), QByteArray("Printer"));
    // The device name fills 32 bytes and is padded with blanks, so its last byte is a blank and
    // not a zero.
    EXPECT_EQ(record.at(31), ' ');
    // The value 0x10203 is stored lowest byte first as 03 02 01 00, so offset 40 holds 3 and
    // offset 42 holds 1.
    EXPECT_EQ(record.at(40), 0x03);  // dmFields, little-endian
    EXPECT_EQ(record.at(42), 0x01);
    EXPECT_EQ(record.mid(70, 2), QByteArray("A4"));
    EXPECT_EQ(record.at(104), 24);
    EXPECT_EQ(record.at(120), 60);

    // The buffer must hold the full 124 bytes, since the copy functions receive only an address
    // and no length.
    char memory[124];
    mode.CopyToDEVMODE(memory);
    dwDevMode back;
    back.CopyFromDEVMODE(memory);
    // Comparing the whole object catches a field that is written at one offset and read back from
    // another.
    EXPECT_EQ(back, mode);
    EXPECT_EQ(caught([&] { mode.CopyToDEVMODE(nullptr); }).number, 5);

    // A 40-character name keeps its first 32.
    mode.setDeviceName(QString(40, QLatin1Char('x')));
    EXPECT_EQ(mode.dmDeviceName, QString(32, QLatin1Char('x')));
}
