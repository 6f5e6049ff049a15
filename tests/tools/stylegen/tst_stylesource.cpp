/*
 * Checks how parseSheet turns the text description of a sheet into a design::CDesignSheet. The
 * tests go through a local helper that names the source test.sheet and serves includes from a
 * table in memory, so no files are needed. Two tests compare the resulting items with values
 * worked out by hand, covering units, defaults, lists, loops and includes. The other two feed in
 * faulty descriptions and compare the messages, which carry the source name and, where one line is
 * to blame, its number.
 */
#include <stylesource.h>

#include <QHash>

#include <ostream>

#include <gtest/gtest.h>

using namespace stylegen;

// Failures show the texts, not their UTF-16 units.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

Result<design::CDesignSheet> parse(const char *text, const QHash<QString, QString> &includes = {})
{
    // The return type is spelled out because the two returns differ, one a failure and one a plain
    // text. The failure text is what the parser reports after the line of the include command.
    return parseSheet(u(text), QStringLiteral("test.sheet"), [&](const QString &name) -> Result<QString> {
        if (!includes.contains(name))
            return fail(QStringLiteral("no file ") + name);
        return includes[name];
    });
}

} // namespace

TEST(StyleSource, BuildsEveryItemKindInTwips)
{
    // Positions and sizes are written in millimetres as left, top, width and height, with options
    // after the fixed values. The items are spread over two pages so that the test also shows each
    // one landing on the page opened last.
    const Result<design::CDesignSheet> sheet = parse(R"(# a comment
sheet 様式３-１ 業態調書　その１
paper A4
pages 2
page
label 10 20 30 5 "商号又は 名称" size=9 font=ゴシック align=4 equal border=1 bold
data 10 30 50 6 0:25 reduce=1 wrap
page
digits 100 40 40 8 0:2 6 right zero
check 20 50 10 5 15:4 ○ else=× row=2 rows=0
line 0 0 210 297 width=3 style=2
hline 10 200 100
vline 50 10 90
rect 10 10 190 277 width=4 fill=0
ellipse 15 15 10 5
circle 105 148.5 5
circle 100 100 5 from=90 to=180
)");
    ASSERT_TRUE(sheet) << sheet.error().toStdString();
    EXPECT_EQ(sheet->Name, u("様式３-１ 業態調書　その１"));  // ASCII and full-width blanks kept
    EXPECT_EQ(sheet->SizeNo, 9);
    EXPECT_EQ(sheet->SIZE.cx, 11907);
    EXPECT_EQ(sheet->ShType, 1);
    EXPECT_EQ(sheet->MaxPage, 2);
    ASSERT_EQ(sheet->DPages.Count(), 2);

    const design::CDesignPage &first = *sheet->DPages.Item(1);
    ASSERT_EQ(first.Labels.Count(), 1);
    const design::CLabelPrintStyle &label = *first.Labels.Item(1);
    EXPECT_EQ(label.Text, u("商号又は 名称"));
    EXPECT_EQ(label.Left, 567);  // 10 mm at 56.7 twips
    EXPECT_EQ(label.Top, 1134);
    // The right edge comes from left plus width: 10 and 30 mm make 40 mm, which is 2268 twips.
    EXPECT_EQ(label.Right, 2268);
    EXPECT_EQ(label.Bottom, 1418);  // 25 mm: 1417.5 rounded away from zero
    // The short font name in the description is expanded to the full one; without a font option an
    // item gets the Mincho face checked further down.
    EXPECT_EQ(label.Font.Name, u("ＭＳ ゴシック"));
    EXPECT_EQ(label.Font.SIZE, 9.0f);
    EXPECT_TRUE(label.Font.Bold);
    EXPECT_EQ(label.Align, 4);
    EXPECT_TRUE(label.Equal);
    EXPECT_EQ(label.BorderStyle, 1);
    EXPECT_EQ(first.lblNum, 1);
    EXPECT_EQ(first.DtNum, 1);

    const design::CDataPrintStyle &data = *first.Datas.Item(1);
    EXPECT_EQ(data.shNo, 0);
    EXPECT_EQ(data.DtNo, 25);
    // Without row options an item starts at row 1 and does not page.
    EXPECT_EQ(data.StartRow, 1);
    EXPECT_EQ(data.PageRows, 0);
    EXPECT_EQ(data.Reduce, 1);
    EXPECT_TRUE(data.WordWrap);
    EXPECT_EQ(data.Font.Name, u("ＭＳ 明朝"));
    EXPECT_EQ(data.Align, 3);  // middle left unless told

    const design::CDesignPage &second = *sheet->DPages.Item(2);
    const design::CWakuPrintStyle &grid = *second.Wakus.Item(1);
    EXPECT_EQ(grid.WNum, 6);
    // No box width is given, so the grid's 40 mm are divided evenly among its six boxes.
    EXPECT_EQ(grid.WWidth, 378);  // 2268 / 6
    EXPECT_EQ(grid.Align, 1);
    EXPECT_TRUE(grid.ZeroMode);
    EXPECT_TRUE(grid.WPrint);

    const design::CChkPrintStyle &check = *second.Checks.Item(1);
    EXPECT_EQ(check.shNo, 15);
    EXPECT_EQ(check.DtNo, 4);
    EXPECT_EQ(check.Text1, u("○"));
    EXPECT_EQ(check.Text2, u("×"));
    EXPECT_EQ(check.StartRow, 2);
    EXPECT_EQ(check.PageRows, 0);

    // The line, hline and vline commands share one list and keep the order in which they were
    // written.
    ASSERT_EQ(second.Lines.Count(), 3);
    const design::CLinePrintStyle &diagonal = *second.Lines.Item(1);
    EXPECT_EQ(diagonal.Pos2.X, 11907.0f);
    EXPECT_EQ(diagonal.Pos2.Y, 16840.0f);
    EXPECT_EQ(diagonal.BorderWidth, 3);
    EXPECT_EQ(diagonal.BorderStyle, 2);
    EXPECT_EQ(second.Lines.Item(2)->Pos1.Y, second.Lines.Item(2)->Pos2.Y);
    EXPECT_EQ(second.Lines.Item(3)->Pos1.X, second.Lines.Item(3)->Pos2.X);

    // Rectangles and ellipses share a list too, with Shape telling them apart. Pattern is 1 unless
    // fill says otherwise.
    ASSERT_EQ(second.Squares.Count(), 2);
    EXPECT_EQ(second.Squares.Item(1)->Pattern, 0);
    EXPECT_EQ(second.Squares.Item(1)->BorderWidth, 4);
    EXPECT_EQ(second.Squares.Item(2)->Shape, 1);
    EXPECT_EQ(second.Squares.Item(2)->Pattern, 1);

    ASSERT_EQ(second.Cirs.Count(), 2);
    const design::CCirPrintStyle &full = **second.Cirs.Item(1);
    // The radius of 5 mm is 283.5 twips and rounds to 284. The box is built from the rounded
    // radius and so measures 568, where 10 mm converted directly would give 567.
    EXPECT_EQ(full.rd, 284);
    EXPECT_EQ(full.Right - full.Left, 2 * full.rd);
    EXPECT_EQ(full.StAn, 0.0f);
    // The designer's full circle: 360 x 3.14 / 180, never exactly 2 pi, which draws nothing.
    EXPECT_EQ(full.EdAn, 6.28f);
    // Angles use the same short pi: 90 x 3.14 / 180 is 1.57.
    EXPECT_FLOAT_EQ((*second.Cirs.Item(2))->StAn, 1.57f);
}

TEST(StyleSource, ListSheetsRepeatsNamesDefaultsAndIncludes)
{
    // Names and defaults set before the page also hold inside the included text, which uses the
    // sheet's own top. Repeat bounds are inclusive, so 0 to 2 gives three labels, and list entries
    // count from 0.
    const Result<design::CDesignSheet> sheet = parse(R"(sheet 職員名簿
paper A4 landscape
list 2
set top 30
names TRADES 土 建 大
names WIDTHS 5 7
names HEADS "No. 1" 氏名 ""
default size=8 rows=3 align=4
page
include row.inc
repeat i 0 2
  label {10 + i * 5} 10 5 5 {TRADES[i]}
end
label {WIDTHS[1] * 2} 20 {WIDTHS[0]} 5 {HEADS[0]}
label 10 30 5 5 {HEADS[2]} size=7
)",
                                                     {{QStringLiteral("row.inc"), u(R"(repeat r 1 3
  data 10 {top + (r - 1) * 7} 40 7 11:5 row={r}
  check 60 {top + (r - 1) * 7} 10 7 5:4 男 row={r} rows={r \ 2 + 3}
end
)")}});
    ASSERT_TRUE(sheet) << sheet.error().toStdString();
    EXPECT_EQ(sheet->ShType, 0);
    EXPECT_EQ(sheet->MainShNo, 2);
    EXPECT_EQ(sheet->Orientation, 1);
    EXPECT_EQ(sheet->SIZE.cx, 16840);  // landscape: the long side across
    const design::CDesignPage &page = *sheet->DPages.Item(1);
    ASSERT_EQ(page.Datas.Count(), 3);
    ASSERT_EQ(page.Checks.Count(), 3);
    for (int r = 1; r <= 3; ++r) {
        const design::CDataPrintStyle &data = *page.Datas.Item(r);
        EXPECT_EQ(data.StartRow, r);
        EXPECT_EQ(data.PageRows, 3);  // from the default
        EXPECT_EQ(data.Top, twipsOf(30 + (r - 1) * 7));
        EXPECT_EQ(data.Font.SIZE, 8.0f);
        // The backslash in the description divides whole numbers, as / does here: rows 1, 2 and 3
        // give 3, 4 and 4.
        EXPECT_EQ(page.Checks.Item(r)->PageRows, r / 2 + 3);  // its own value wins
    }
    ASSERT_EQ(page.Labels.Count(), 5);
    EXPECT_EQ(page.Labels.Item(2)->Text, u("建"));
    EXPECT_EQ(page.Labels.Item(3)->Left, twipsOf(20));
    EXPECT_EQ(page.Labels.Item(3)->Align, 4);
    // List entries inside a sum, and a text with a blank kept as one token.
    const design::CLabelPrintStyle &numbered = *page.Labels.Item(4);
    EXPECT_EQ(numbered.Left, twipsOf(14));
    // Each edge is rounded by itself: 19 mm gives 1077 and 14 mm gives 794, a width of 283,
    // although 5 mm alone rounds to 284. Comparing with twipsOf(5) would fail.
    EXPECT_EQ(numbered.Width(), twipsOf(19) - twipsOf(14));
    EXPECT_EQ(numbered.Text, u("No. 1"));
    // An empty entry is an empty text, not the option after it.
    EXPECT_EQ(page.Labels.Item(5)->Text, QString());
    EXPECT_EQ(page.Labels.Item(5)->Font.SIZE, 7.0f);
}

TEST(StyleSource, RefusesWhatItCannotBuildNamingTheLine)
{
    // Faults of a single command carry its line, and an unclosed repeat is reported where it
    // began, not at the end of the text. Faults seen only once the whole sheet is read, such as a
    // wrong page count, carry no line.
    const struct
    {
        const char *text;
        const char *error;
    } cases[] = {
        {"sheet a\npages 1\nlabel 1 1 1 1 x\n", "test.sheet:3: an item before the first page"},
        {"sheet a\npages 1\npage\nlabel 1 1 1 x\n", "test.sheet:4: label needs 5 values"},
        {"sheet a\npages 1\npage\nrect 1 1 x 1\n", "test.sheet:4: not a number: x"},
        {"sheet a\npages 1\npage\nlabel 1 1 1 1 x size=9 zero\n", "test.sheet:4: option zero does not fit this item"},
        {"sheet a\npages 1\npage\nlabel 1 1 1 1 x bolt\n", "test.sheet:4: unknown flag bolt"},
        {"sheet a\npages 1\npage\ndata 1 1 1 1 0-25\n", "test.sheet:4: <group>:<number> expected, not 0-25"},
        {"sheet a\npages 1\npage\ndata 1 1 1 1 0:1 align=9\n", "test.sheet:4: align=9 outside 0..8"},
        {"sheet a\npages 1\npage\ndigits 1 1 10 5 0:1 2 box=20\n", "test.sheet:4: a digit box wider than its grid"},
        {"sheet a\npages 1\npage\nlabel {x} 1 1 1 t\n", "test.sheet:4: unknown name x"},
        {"sheet a\npages 1\npage\nrepeat i 1 2\nlabel 1 1 1 1 t\n", "test.sheet:4: repeat without end"},
        {"sheet a\npages 1\npage\nend\n", "test.sheet:4: end without repeat"},
        {"sheet a\npages 1\npage\ninclude missing.inc\n", "test.sheet:4: no file missing.inc"},
        {"sheet a\npages 1\npage\nfoo 1 2\n", "test.sheet:4: unknown command foo"},
        {"sheet a\npages 2\npage\n", "test.sheet: 2 pages declared, 1 described"},
        {"sheet a\nlist 2\npage\npage\n", "test.sheet: a list sheet has one design page"},
        {"pages 1\npage\n", "test.sheet: the sheet has no name"},
        {"sheet a\npaper A5\n", "test.sheet:2: paper A4|A3|B4|B5 [landscape]"},
    };
    for (const auto &c : cases) {
        const Result<design::CDesignSheet> sheet = parse(c.text);
        // The error may be read only from a failed result, so an accepted description stops the
        // test here and prints its text.
        ASSERT_FALSE(sheet) << c.text;
        EXPECT_EQ(sheet.error(), u(c.error)) << c.text;
    }
}

TEST(StyleSource, AnIncludeCycleIsRefused)
{
    // The helper finds self.inc again each time, so the nesting limit is what ends the recursion.
    const Result<design::CDesignSheet> sheet = parse("sheet a\npages 1\npage\ninclude self.inc\n",
                                                     {{QStringLiteral("self.inc"), QStringLiteral("include self.inc\n")}});
    ASSERT_FALSE(sheet);
    EXPECT_TRUE(sheet.error().contains(QStringLiteral("nested too deep"))) << sheet.error().toStdString();
}
