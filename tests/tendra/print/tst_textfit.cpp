#include <cstdfont.h>
#include <dwdevicecontext.h>
#include <textfit.h>
#include <textcheck.h>
#include <textmetrics.h>
#include <texttrace.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace print;

namespace {

// Ten pixels per Shift-JIS byte, twenty high: a full-width character is 20 x 20.
QSizeF fixedMeasure(const QString &text)
{
    return QSizeF(10.0 * GetAnsiByteLength(text), 20);
}

dwRECT rect(qint32 l, qint32 t, qint32 r, qint32 b)
{
    dwRECT result;
    result.SetRect(l, t, r, b);
    return result;
}

} // namespace

TEST(WrapText, LinesAreLongestFittingPrefixes)
{
    const struct { const char *text; double width; QStringList lines; } kCases[] = {
        {"ABCDEFG", 35, {"ABC", "DE", "FG"}},     // no letter alone on the last line
        {"A\r\n\r\nB", 100, {"A", "B"}},           // empty paragraphs add no line
        {"\r\nAB\r\n", 100, {"AB"}},
        {"日本\r\nA", 15, {"A"}},                  // the first character does not fit: dropped
        {"日A日", 30, {"日A", "日"}},
        {"", 100, {}},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(wrapTextLines(QString::fromUtf8(c.text), c.width, fixedMeasure).join(QStringLiteral(" / ")).toStdString(),
                  c.lines.join(QStringLiteral(" / ")).toStdString())
            << c.text;
}

// Where a line may break: never before a closing mark, comma, stop or small kana, never after
// an opening bracket, never inside a half-width word or number; at the blanks of a text whose
// words are set apart by them. Half-width words without a blank between them are split where
// no line starts with a closing mark or comma; a run with no such place breaks where it must.
TEST(WrapText, BreaksByTheJapaneseRulesAndBetweenWords)
{
    const struct { const char *text; double width; QStringList lines; } kCases[] = {
        {"土木,建築,大工", 40, {"土", "木,", "建", "築,", "大工"}},  // no line starts with ","
        {"土木、建築", 40, {"土", "木、", "建築"}},
        {"工事（一般）", 60, {"工事", "（一", "般）"}},         // none ends with "（"
        {"あいうっと", 60, {"あい", "うっと"}},                 // a small kana keeps its syllable
        {"第12345号", 60, {"第", "12345", "号"}},              // the number stays whole
        {"更生・再生 手続中", 120, {"更生・再生", "手続中"}},    // between the words
        {"再就職年月日 （営業担当部署に 就いた年月日）", 160, {"再就職年月日", "（営業担当部署に", "就いた年月日）"}},
        {"(土),(建),(大)", 80, {"(土),", "(建),", "(大)"}},   // the marks of a trade list
        {"ABCDEFG", 35, {"ABC", "DE", "FG"}},                 // no place to break: where it must
    };
    for (const auto &c : kCases)
        EXPECT_EQ(wrapTextLines(QString::fromUtf8(c.text), c.width, fixedMeasure).join(QStringLiteral(" / ")).toStdString(),
                  c.lines.join(QStringLiteral(" / ")).toStdString())
            << c.text;
}

TEST(WrapText, PlacementByAlignment)
{
    const dwRECT box = rect(10, 10, 110, 50);  // 100 wide, two lines high
    // Top right: the line ends at the right edge.
    QList<TextRun> runs = layoutWrapText(QStringLiteral("AB"), box, 2, fixedMeasure);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].rect, rect(90, 10, 110, 30));
    EXPECT_EQ(runs[0].format, 0);
    // Bottom centre.
    runs = layoutWrapText(QStringLiteral("AB"), box, 7, fixedMeasure);
    EXPECT_EQ(runs[0].rect, rect(50, 30, 70, 50));
    // Middle: three lines in a box two lines high start at the top; the third shows nothing.
    runs = layoutWrapText(QStringLiteral("AAA\r\nBBB\r\nCCC"), box, 4, fixedMeasure);
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[0].rect.Top, 10);
    EXPECT_EQ(runs[1].rect.Top, 30);
    EXPECT_EQ(runs[1].rect.Bottom, 50);
    EXPECT_GE(runs[2].rect.Top, box.Bottom);
    EXPECT_TRUE(runs[2].rect.IsRectEmpty());
    // Middle left with one line: vertically centred.
    runs = layoutWrapText(QStringLiteral("A"), box, 3, fixedMeasure);
    EXPECT_EQ(runs[0].rect, rect(10, 20, 20, 40));
}

TEST(WrapText, EmptyTextDrawsNothingAndReturnsOne)
{
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    dwDeviceContext dc;
    dc.setHdc(&painter);
    EXPECT_EQ(DrawWrapText(0, 0, QString(), rect(0, 0, 50, 50), dc, 1), 1);
    painter.end();
    EXPECT_EQ(image.pixel(25, 25), QColor(Qt::white).rgb());
}

TEST(EqualText, FirstAtLeftLastAtRightAndSingleCentred)
{
    QList<TextRun> runs = layoutEqualText(QStringLiteral("AB"), rect(0, 0, 100, 20), 0, fixedMeasure);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].rect.Left, 0);
    EXPECT_EQ(runs[1].rect.Left, 90);  // ends at the right edge
    EXPECT_EQ(runs[1].format, 0);

    // Mixed widths: centres evenly spaced from a1/2 to 100 - aN/2.
    runs = layoutEqualText(QStringLiteral("日A日"), rect(0, 0, 100, 20), 0, fixedMeasure);
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[0].rect.Left, 0);
    EXPECT_EQ(runs[1].rect.Left + 5, 50);
    EXPECT_EQ(runs[2].rect.Left + 20, 100);

    const struct { qint32 v; qint32 top; } kSingle[] = {{0, 0}, {1, 20}, {2, 40}};
    for (const auto &c : kSingle) {
        runs = layoutEqualText(QStringLiteral("A"), rect(0, 0, 100, 60), c.v, fixedMeasure);
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(runs[0].format, 1) << c.v;
        EXPECT_EQ(runs[0].rect.Top, c.top) << c.v;
    }
    EXPECT_TRUE(layoutEqualText(QString(), rect(0, 0, 100, 60), 0, fixedMeasure).isEmpty());
}

TEST(ShrinkFont, StepsDownUntilTheTextFitsAndNeverBelowOne)
{
    // Height = SIZE, half SIZE per byte.
    const FontMeasure measure = [](const CStdFont &font, const QString &text) {
        return QSizeF(font.SIZE() / 2 * GetAnsiByteLength(text), font.SIZE());
    };
    const struct { const char *text; dwRECT box; bool wrap; double before, after; } kCases[] = {
        {"ABCD", rect(0, 0, 100, 100), false, 20, 20},    // fits as designed
        {"ABCDEFGHIJ", rect(0, 0, 100, 100), false, 30, 19},  // width 5*size < 100
        {"AB\rCD", rect(0, 0, 100, 30), false, 20, 14},   // two pieces: 2*size < 30
        {"ABCDEFGHIJ", rect(0, 0, 50, 50), true, 20, 16},  // wraps: size * (1 + CLng(5 size / 50)) < 50
        {"ABC", rect(0, 0, 1, 1), false, 20, 1},
    };
    for (const auto &c : kCases) {
        CStdFont font;
        font.setSIZE(c.before);
        shrinkFontSize(QString::fromUtf8(c.text), c.box, c.wrap, font, measure);
        EXPECT_EQ(font.SIZE(), c.after) << c.text;
    }
}

TEST(VerticalText, LineBreaksRemovedAndLongVowelReplaced)
{
    QString text = QStringLiteral("ア\r\nー\tイ");
    const QList<TextRun> runs = layoutVerticalText(text, rect(0, 0, 100, 200), 0, false, false, fixedMeasure);
    EXPECT_EQ(text, QStringLiteral("アーイ"));
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[1].text, QString(QChar(kVerticalLongVowel)));
    // One column at the left edge, one character per line.
    EXPECT_EQ(runs[0].rect, rect(0, 0, 20, 200));
    EXPECT_EQ(runs[1].rect.Top, 20);
    EXPECT_EQ(runs[2].rect.Top, 40);
}

TEST(VerticalText, ColumnsRunFromRightToLeft)
{
    // Three characters fit a column; nine make b = 4 columns, the leftmost empty.
    QString nine = QStringLiteral("一二三四五六七八九");
    QList<TextRun> runs = layoutVerticalText(nine, rect(0, 0, 100, 60), 0, true, false, fixedMeasure);
    ASSERT_EQ(runs.size(), 9);
    EXPECT_EQ(runs[0].rect.Left, 60);  // first column rightmost
    EXPECT_EQ(runs[2].rect.Top, 40);
    EXPECT_EQ(runs[3].rect.Left, 40);
    EXPECT_EQ(runs[8].rect.Left, 20);  // column 0..19 stays empty
    for (const TextRun &run : runs)
        EXPECT_GE(run.rect.Left, 20);

    QString six = QStringLiteral("一二三四五六");
    runs = layoutVerticalText(six, rect(0, 0, 100, 60), 0, true, false, fixedMeasure);
    EXPECT_EQ(runs[0].rect.Left, 20);  // b = 2
    EXPECT_EQ(runs[5].rect.Left, 0);
}

TEST(VerticalText, EvenSpacingOverTheHeight)
{
    QString text = QStringLiteral("一二三");
    const QList<TextRun> runs = layoutVerticalText(text, rect(0, 0, 100, 100), 2, false, true, fixedMeasure);
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[0].rect.Top, 0);
    EXPECT_EQ(runs[1].rect.Top, 40);
    EXPECT_EQ(runs[2].rect.Top, 80);  // ends at the bottom
    EXPECT_EQ(runs[0].rect.Left, 80); // right column
    EXPECT_EQ(runs[0].format, 1);
}

TEST(NarrowedLines, TopsOfLabelAndDataBoxLines)
{
    const dwRECT inner = rect(0, 10, 100, 110);
    EXPECT_EQ(narrowedLineTops(inner, 1, 20, 1, false), QList<double>{50});
    EXPECT_EQ(narrowedLineTops(inner, 2, 20, 1, false), QList<double>{90});
    // "A" CR LF "B" centred as a block.
    EXPECT_EQ(narrowedLineTops(inner, 1, 20, 2, true), (QList<double>{40, 60}));
    EXPECT_EQ(narrowedLineTops(inner, 2, 20, 2, true), (QList<double>{70, 90}));
    EXPECT_EQ(narrowedLineTops(inner, 0, 20, 2, true), (QList<double>{10, 30}));
}

TEST(VerticalText, LongVowelMarkStandsUpright)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QFont font(QStringLiteral("IPAGothic"));
        font.setPixelSize(40);
        painter.setFont(font);
        dwDeviceContext dc;
        dc.setHdc(&painter);
        QString text = QStringLiteral("ー");
        DrawVerticalText(dc, text, rect(0, 0, 100, 100), 0, false, false);
    }
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
    ASSERT_FALSE(bounds.isNull());
    EXPECT_GT(bounds.height(), 2 * bounds.width());
    EXPECT_LT(bounds.right(), 45);  // in the first cell at the left
}

TEST(VerticalText, BoxLowerThanOneCharacterStillPlacesEveryCharacter)
{
    // Ten pixels high for twenty-pixel characters: one character per column, nothing lost to
    // a division by zero.
    QString text = QStringLiteral("一二三");
    const QList<TextRun> runs = layoutVerticalText(text, rect(0, 0, 100, 10), 2, true, false, fixedMeasure);
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[0].rect.Left, 80);
    EXPECT_EQ(runs[1].rect.Left, 60);
    EXPECT_EQ(runs[2].rect.Left, 40);
}

// Measures kept for a run are Qt's own for the same font and resolution, however the fonts
// and resolutions follow one another: fonts that differ in size, weight, kerning or fallback
// families and resolutions that differ are never taken for one another.
TEST(TextMetrics, KeptMeasuresAreQtsForTheFontAndResolution)
{
    QFont base;
    base.setFamilies({QStringLiteral("IPAMincho"), QStringLiteral("ＭＳ 明朝")});
    base.setPointSizeF(10.5);
    QFont bigger = base;
    bigger.setPointSizeF(10.6);
    QFont bold = base;
    bold.setBold(true);
    QFont kerned = base;
    kerned.setKerning(false);
    QFont gothic = base;
    gothic.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("ＭＳ ゴシック")});
    QFont pixels = base;
    pixels.setPixelSize(87);
    const QList<QFont> fonts = {base, bigger, bold, kerned, gothic, pixels};
    const QString text = QStringLiteral("髙橋建設（株）AVAWA 1,234");

    auto image = [](int dpi) {
        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        device.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        return device;
    };
    const QImage at600 = image(600);
    const QImage at1200 = image(1200);
    TextMetricsScope keep;
    for (int round = 0; round < 2; ++round) {  // the second round reads what the first kept
        for (const QImage *device : {&at600, &at1200}) {
            for (const QFont &font : fonts) {
                const QFontMetricsF qt(font, device);
                const TextMetrics kept(font, device);
                EXPECT_EQ(kept.advance(text), qt.horizontalAdvance(text)) << font.toString().toStdString();
                // A tab is a half-width blank, as the print draws it.
                EXPECT_EQ(kept.advance(QStringLiteral("（\t北館）")), qt.horizontalAdvance(QStringLiteral("（ 北館）")));
                EXPECT_EQ(kept.height(), qt.height());
                EXPECT_EQ(kept.ascent(), qt.ascent());
                EXPECT_EQ(kept.bounds(QStringLiteral("髙")), qt.boundingRect(QChar(0x9AD9)));
            }
        }
    }
}

// A print run keeps each wrapped text it laid out and draws it again from what it kept: what
// is drawn from the kept layout is what a fresh layout draws, for texts that differ only in
// their box, its width, the alignment or the font, asked in any order and more than once.
TEST(WrapText, AKeptLayoutIsTheFreshOneForItsFontBoxAndAlignment)
{
    QImage image(2000, 2000, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(600 / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(600 / 0.0254)));
    QFont mincho;
    mincho.setFamilies({QStringLiteral("IPAMincho")});
    mincho.setPixelSize(40);
    QFont bigger = mincho;
    bigger.setPixelSize(48);
    const QString text = QStringLiteral("東京都千代田区霞が関二丁目１番３号　中央合同庁舎第３号館");
    struct Case
    {
        QFont font;
        dwRECT box;
        qint32 align;
    };
    const QList<Case> cases = {{mincho, rect(10, 10, 410, 400), 0}, {mincho, rect(10, 10, 610, 400), 0},
                               {mincho, rect(20, 500, 420, 900), 0}, {mincho, rect(10, 10, 410, 400), 4},
                               {bigger, rect(10, 10, 410, 400), 0}};
    // The pieces each case draws, as texts and rectangles.
    auto draw = [&]() {
        QList<QStringList> drawn;
        QPainter painter(&image);
        dwDeviceContext dc;
        dc.setHdc(&painter);
        for (const Case &c : cases) {
            TextCollector pieces;
            TextTraceScope trace(pieces);
            pieces.item({});
            painter.setFont(c.font);
            DrawWrapText(c.align, 0, text, c.box, dc, 1);
            QStringList lines;
            for (const TracedText &piece : pieces.items().first().pieces)
                lines.append(QStringLiteral("%1 %2,%3 %4x%5")
                                 .arg(piece.text)
                                 .arg(piece.rect.x())
                                 .arg(piece.rect.y())
                                 .arg(piece.rect.width())
                                 .arg(piece.rect.height()));
            drawn.append(lines);
        }
        return drawn;
    };
    const QList<QStringList> fresh = draw();
    ASSERT_GT(fresh.first().size(), 1);
    EXPECT_NE(fresh[0], fresh[1]);  // the cases lay out differently
    EXPECT_NE(fresh[0], fresh[3]);
    EXPECT_NE(fresh[0], fresh[4]);
    TextMetricsScope run;
    EXPECT_EQ(draw(), fresh);  // laid out and kept
    EXPECT_EQ(draw(), fresh);  // drawn from what was kept
}

// What a run keeps lives as long as the run: nothing outside one, one table per type within
// it (a nested scope shares the run's), and a new run starts with empty tables.
TEST(TextMetrics, RunTablesLiveAsLongAsTheRun)
{
    struct Counts
    {
        int value = 0;
    };
    struct Others
    {
        int value = 0;
    };
    EXPECT_EQ(keptForRun<Counts>(), nullptr);
    {
        TextMetricsScope run;
        ASSERT_NE(keptForRun<Counts>(), nullptr);
        keptForRun<Counts>()->value = 7;
        EXPECT_EQ(keptForRun<Others>()->value, 0);
        {
            TextMetricsScope nested;
            EXPECT_EQ(keptForRun<Counts>()->value, 7);
        }
        EXPECT_EQ(keptForRun<Counts>()->value, 7);
    }
    EXPECT_EQ(keptForRun<Counts>(), nullptr);
    TextMetricsScope next;
    EXPECT_EQ(keptForRun<Counts>()->value, 0);
}
