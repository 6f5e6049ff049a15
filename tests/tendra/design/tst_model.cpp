/*
 * Exercises the in-memory model of a print design: style objects with their defaults and geometry,
 * the collections that hold them, the sheets, and the rewriting of references from other style
 * versions. Collections are addressed by a position counted from 1 or by a key that ignores letter
 * case, and the tests check the two routes against each other. Objects are local to their test,
 * except in the default-style test, which works on the shared gobjDesignSheets() and empties it at
 * the end.
 */
#include <geometry.h>
#include <items.h>
#include <keyedlist.h>
#include <remap.h>
#include <screenfonts.h>
#include <sheets.h>

#include <gtest/gtest.h>

#include <limits>

using namespace design;

TEST(DesignValues, NewObjectsCarryTheirDefaults)
{
    const CFont font;
    EXPECT_EQ(font.Name, QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(font.SIZE, 14.0f);
    EXPECT_FALSE(font.Bold || font.Italic || font.Underline);
    EXPECT_EQ(font.Color, 0);
    EXPECT_EQ(CRect{}, (CRect{0, 0, 500, 300}));

    const CLabelPrintStyle label;
    EXPECT_EQ(label.Text, QStringLiteral("ﾗﾍﾞﾙ0"));
    EXPECT_EQ(label.prt, -1);
    EXPECT_EQ(label.Left + label.Top + label.Right + label.Bottom, 0);
    EXPECT_EQ(label.Font, CFont{});
    EXPECT_EQ(CChkPrintStyle{}.PageRows, 1);
    EXPECT_EQ(CDataPrintStyle{}.PageRows, 0);
    const CWakuPrintStyle waku;
    EXPECT_EQ(waku.WNum, 1);
    EXPECT_EQ(waku.WWidth, 300);
    EXPECT_TRUE(waku.WPrint);
    EXPECT_EQ(CSquarePrintStyle{}.BorderWidth, 1);
    EXPECT_EQ(CSquarePrintStyle{}.Pattern, 1);
    EXPECT_EQ(CPicPrintStyle{}.prt, 0);
    EXPECT_FALSE(CPicPrintStyle{}.pic.has_value());
}

TEST(DesignValues, LineBoxFollowsItsEnds)
{
    CLinePrintStyle line;
    EXPECT_EQ(line.Pos1, (CPoint{0, 0}));
    EXPECT_EQ(line.Pos2, (CPoint{1000, 0}));
    // The box starts one unit before the smaller coordinate, and its size is the distance between
    // the ends plus 1. Ends at x 0 and 1000 give left -1 and width 1001; a level line still has
    // height 1.
    EXPECT_EQ(line.Left(), -1);
    EXPECT_EQ(line.Top(), -1);
    EXPECT_EQ(line.Width(), 1001);
    EXPECT_EQ(line.Height(), 1);

    line.Move(500, 800.0f, 200.0f, 300.0f);
    // The ends may come in either order: with x1 = 500 and x2 = 200 the left edge follows the
    // smaller, 200 - 1 = 199, and the width is 300 + 1.
    EXPECT_EQ(line.Left(), 199);
    EXPECT_EQ(line.Top(), 299);
    EXPECT_EQ(line.Width(), 301);
    EXPECT_EQ(line.Height(), 501);

    line.Move(10);  // omitted ends keep their values
    EXPECT_EQ(line.Pos1, (CPoint{10, 800}));
    EXPECT_EQ(line.Pos2, (CPoint{200, 300}));

    // Coordinates read back rounded, halves to the even neighbour.
    line.Pos1 = {2.5f, 3.5f};
    EXPECT_EQ(line.x1(), 2);
    EXPECT_EQ(line.Y1(), 4);
}

TEST(DesignValues, LineEndsBeyondTheLongRangeAreClamped)
{
    constexpr qint32 kMax = std::numeric_limits<qint32>::max();
    constexpr qint32 kMin = std::numeric_limits<qint32>::min();
    CLinePrintStyle line;
    line.Pos1 = {3e9f, -3e9f};
    // NaN compares false with both limits, so clamping alone would not catch it; it has to read
    // back as 0.
    line.Pos2 = {-3e9f, std::numeric_limits<float>::quiet_NaN()};
    EXPECT_EQ(line.x1(), kMax);
    EXPECT_EQ(line.Y1(), kMin);
    EXPECT_EQ(line.x2(), kMin);
    EXPECT_EQ(line.y2(), 0);
    // The smaller x is already at the minimum, so taking off the usual 1 must stop at the limit
    // instead of wrapping round to a large positive value.
    EXPECT_EQ(line.Left(), kMin);
    EXPECT_EQ(line.Top(), kMin);
    EXPECT_EQ(line.Width(), kMax);   // |x2 - x1| + 1 is far beyond the range
    EXPECT_EQ(line.Height(), kMax);  // from the clamped Y1 to y2 = 0: 2^31 + 1
}

TEST(DesignValues, BoxMoveAndWakuWidth)
{
    CSquarePrintStyle square;
    square.Left = 10;
    square.Top = 20;
    square.Right = 40;
    square.Bottom = 60;
    // The arguments are left, top, width and height. The new position is set first and the size is
    // added to it, so the bottom becomes 20 + 50 = 70. The omitted top stays at 20.
    square.Move(100, std::nullopt, 0, 50);
    EXPECT_EQ(square.Left, 100);
    EXPECT_EQ(square.Top, 20);
    EXPECT_EQ(square.Right, 40);  // a width of 0 is not applied
    EXPECT_EQ(square.Bottom, 70);

    CWakuPrintStyle waku;
    waku.Left = 100;
    waku.setWidth(200);
    EXPECT_EQ(waku.Right, 300);
    EXPECT_EQ(waku.WWidth, 200);
    // WWidth is capped by the total width but does not grow with it: 200 pulls it down from its
    // default of 300, and 1000 then moves the right edge only.
    waku.setWidth(1000);
    EXPECT_EQ(waku.Right, 1100);
    EXPECT_EQ(waku.WWidth, 200);
    waku.Move(0, 0, 150, 0);  // Move narrows the box width through the grid's own setter
    EXPECT_EQ(waku.WWidth, 150);
}

TEST(DesignCollections, InsertBeforePositionElseAppend)
{
    // Positions count from 1, and the new item takes the position it names: 2 puts it before the
    // old second item. The values 4, 0 and -1 name no existing item, so it goes to the end.
    const struct { int position; int expectedAt; } kCases[] = {{2, 2}, {1, 1}, {3, 3}, {4, 4}, {0, 4}, {-1, 4}};
    for (const auto &c : kCases) {
        CLabelPrintStyles labels;
        for (int i = 0; i < 3; ++i)
            labels.Add()->RowHeight = i + 1;
        labels.Add(c.position)->RowHeight = 99;
        ASSERT_EQ(labels.Count(), 4);
        EXPECT_EQ(labels.Item(c.expectedAt)->RowHeight, 99) << "position " << c.position;
    }
}

TEST(DesignCollections, IgnoringAndRaisingCollections)
{
    CLabelPrintStyles labels;
    for (int i = 0; i < 4; ++i)
        labels.Add();
    // Label collections answer a bad position or a duplicate key with a null pointer or by doing
    // nothing, so callers must test the pointer.
    EXPECT_EQ(labels.Item(5), nullptr);
    EXPECT_EQ(labels.Item(0), nullptr);
    labels.Remove(5);  // ignored
    EXPECT_EQ(labels.Count(), 4);
    ASSERT_NE(labels.Add(0, QStringLiteral("Key")), nullptr);
    EXPECT_EQ(labels.Add(0, QStringLiteral("KEY")), nullptr);  // keys ignore letter case
    EXPECT_EQ(labels.Count(), 5);
    EXPECT_NE(labels.Item(QStringLiteral("key")), nullptr);

    CPicPrintStyles pictures;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(pictures.Add());
    // Picture collections return a result that carries either the item or an error message, and a
    // failed call leaves the count as it was.
    const auto missing = pictures.Item(5);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), collectionMissingItemMessage());
    EXPECT_FALSE(pictures.Remove(QStringLiteral("none")));
    ASSERT_TRUE(pictures.Add(0, QStringLiteral("k")));
    const auto duplicate = pictures.Add(0, QStringLiteral("K"));
    ASSERT_FALSE(duplicate);
    EXPECT_EQ(duplicate.error(), collectionDuplicateKeyMessage());
    EXPECT_EQ(pictures.Count(), 5);

    CCirPrintStyles circles;
    EXPECT_FALSE(circles.Item(1));
    EXPECT_FALSE(circles.Remove(1));
}

// Keys are looked up through an index: it must match exactly what the case-insensitive
// comparison matches, and follow insertions inside the list and removals.
TEST(DesignCollections, KeyIndexMatchesTheCaseInsensitiveComparison)
{
    const struct { const char16_t *stored, *asked; } kPairs[] = {
        {u"Sheet", u"sHEET"},      {u"ＡＢＣ", u"ａｂｃ"},   // full-width letters
        {u"Σσ", u"σς"},           {u"Straße", u"STRASSE"},  // one-to-many folding is not applied
        {u"ﾍﾞｰｽ", u"ベース"},      {u"𐐀x", u"𐐨X"},          // half width stays apart; letters beyond the BMP
        {u"İ", u"i"},              {u"様式１", u"様式1"},
    };
    for (const auto &p : kPairs) {
        const QString stored = QString::fromUtf16(p.stored);
        const QString asked = QString::fromUtf16(p.asked);
        KeyedList<int> list;
        ASSERT_NE(list.insert(1, 0, stored), nullptr);
        // Qt's own comparison supplies the expected answer, so the table needs no result column.
        // The index must agree both ways: a match is found by lookup and refused by insert, and a
        // mismatch is neither.
        const bool same = stored.compare(asked, Qt::CaseInsensitive) == 0;
        EXPECT_EQ(list.item(asked) != nullptr, same) << stored.toStdString() << " / " << asked.toStdString();
        EXPECT_EQ(list.insert(2, 0, asked) == nullptr, same) << stored.toStdString() << " / " << asked.toStdString();
    }

    KeyedList<int> list;
    for (int n = 1; n <= 5; ++n)
        list.insert(n, 0, QStringLiteral("k%1").arg(n));
    list.insert(0, 1, QStringLiteral("front"));   // every position moves up by one
    EXPECT_EQ(*list.item(QStringLiteral("K3")), 3);
    // The order is now front, k1, k2, k3, k4, k5, so position 4 and the key k3 must lead to the
    // same element.
    EXPECT_EQ(list.item(4), list.item(QStringLiteral("k3")));
    ASSERT_TRUE(list.remove(QStringLiteral("K1")));
    EXPECT_EQ(list.item(QStringLiteral("k1")), nullptr);
    // With k1 gone the later items move down by one, and position 4 now belongs to k4. An index
    // that kept old positions would fail here.
    EXPECT_EQ(list.item(4), list.item(QStringLiteral("k4")));
    list.insert(6, 0, QStringLiteral("k1"));       // the removed key is free again, at the end
    EXPECT_EQ(list.item(list.count()), list.item(QStringLiteral("K1")));
    KeyedList<int> copy = list;
    // A lookup must not change what equality sees, even if it touches the index.
    copy.item(QStringLiteral("front"));
    EXPECT_TRUE(copy == list);
    list.clear();
    // Clearing has to empty the index along with the items, or this key would lead to an element
    // that is gone.
    EXPECT_EQ(list.item(QStringLiteral("k4")), nullptr);
}

TEST(DesignCollections, PointsKeepTheFirstOfADuplicateKey)
{
    CPoints points;
    ASSERT_NE(points.Add(1, 2, QStringLiteral("a")), nullptr);
    EXPECT_EQ(points.Add(3, 4, QStringLiteral("A")), nullptr);
    EXPECT_NE(points.Add(5, 6), nullptr);  // no key: always added
    EXPECT_EQ(points.Count(), 2);
    EXPECT_EQ(*points.Item(QStringLiteral("a")), (CPoint{1, 2}));
}

TEST(DesignValues, ScreenFontsSortWithoutLetterCase)
{
    const ScreenFonts fonts(QStringList{QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("C")});
    ASSERT_EQ(fonts.Count(), 4);
    // "A" and "a" count as equal, so their order is left open and the test compares them in lower
    // case.
    EXPECT_EQ(fonts.Item(0).toLower(), QStringLiteral("a"));
    EXPECT_EQ(fonts.Item(1).toLower(), QStringLiteral("a"));
    EXPECT_EQ(fonts.Item(2), QStringLiteral("b"));
    EXPECT_EQ(fonts.Item(3), QStringLiteral("C"));
    // Font positions count from 0, unlike those of the collections, so 4 is one past the end and
    // gives an empty string.
    EXPECT_EQ(fonts.Item(4), QString());
    EXPECT_EQ(fonts.Item(-1), QString());

    QStringList many(50, QStringLiteral("same"));
    many << QStringLiteral("Zeta") << QStringLiteral("alpha");
    // The last argument is the index of the final element, not the size. Fifty equal names check
    // that the sort copes with long runs of duplicates.
    SortFontNames(many, 0, many.size() - 1);
    EXPECT_EQ(many.first(), QStringLiteral("alpha"));
    EXPECT_EQ(many.last(), QStringLiteral("Zeta"));
}

TEST(DesignSheets, CreateNameTakesTheSmallestFreeNumber)
{
    // Numbers are tried from 1 upwards, so a gap is filled first: with 1 and 3 taken the answer is
    // 2. Names of another pattern don't take up a number.
    const struct { QStringList names; const char *expected; } kCases[] = {
        {{}, "シート1"},
        {{QStringLiteral("シート1"), QStringLiteral("シート3")}, "シート2"},
        {{QStringLiteral("シート1"), QStringLiteral("シート2")}, "シート3"},
        {{QStringLiteral("様式１")}, "シート1"},
    };
    for (const auto &c : kCases) {
        CDesignSheets sheets;
        for (const QString &name : c.names)
            sheets.Add(std::nullopt, 0, name, name);
        EXPECT_EQ(sheets.CreateName(), QString::fromUtf8(c.expected)) << c.names.join(u',').toStdString();
    }
}

TEST(DesignSheets, AddNamesPlacesAndKeysSheets)
{
    CDesignSheets sheets;
    sheets.Add(std::nullopt, 0, QStringLiteral("シート1"), QStringLiteral("シート1"));
    EXPECT_EQ(sheets.Add()->Name, QStringLiteral("シート2"));
    CDesignSheet named;
    named.Name = QStringLiteral("keep");
    EXPECT_EQ(sheets.Add(named)->Name, QStringLiteral("keep"));
    // The third argument is the key and the fourth the name. A name given here replaces the one
    // the copied sheet brings along; without it "keep" survives, as above.
    EXPECT_EQ(sheets.Add(named, 0, QString(), QStringLiteral("renamed"))->Name, QStringLiteral("renamed"));
    sheets.Add(std::nullopt, 1, QStringLiteral("first"), QStringLiteral("first"));
    EXPECT_EQ(sheets.Item(1)->Name, QStringLiteral("first"));
    // Refused because of the key, which matches "first" apart from letter case; the different name
    // does not help.
    EXPECT_EQ(sheets.Add(std::nullopt, 0, QStringLiteral("FIRST"), QStringLiteral("other")), nullptr);
    EXPECT_EQ(sheets.Count(), 5);
    EXPECT_EQ(sheets.Item(QStringLiteral("First"))->Name, QStringLiteral("first"));
    sheets.Remove(QStringLiteral("missing"));
    sheets.Remove(QStringLiteral("FIRST"));
    EXPECT_EQ(sheets.Count(), 4);
    EXPECT_EQ(sheets.Item(9), nullptr);

    const CDesignSheet fresh;
    EXPECT_EQ(fresh.DPages.Count(), 1);
    EXPECT_EQ(fresh.SizeNo, 9);
    EXPECT_EQ(fresh.SIZE, (CSize{11907, 16840}));
    EXPECT_EQ(fresh.ShType, 1);
    EXPECT_EQ(fresh.MaxPage, 1);
    EXPECT_EQ(fresh.PrtMode, 0);
    EXPECT_EQ(fresh.Margin, (CPoint{0, 0}));
    const CDesignPage &page = *fresh.DPages.Item(1);
    EXPECT_EQ(page.PicFileZoom, 100.0f);
    // Counts can't be negative, so a sum of 0 means that each of the eight collections is empty.
    EXPECT_EQ(page.Labels.Count() + page.Datas.Count() + page.Lines.Count() + page.Squares.Count()
                  + page.Wakus.Count() + page.Checks.Count() + page.Pics.Count() + page.Cirs.Count(),
              0);

    CDesignSheet offsets;
    // Halves go to the even neighbour, so 850.5 drops to 850 while 851.5 rises to 852.
    offsets.setPrtPosiX(850.5);
    offsets.setPrtPosiY(851.5);
    EXPECT_EQ(offsets.PrtPosiX(), 850);
    EXPECT_EQ(offsets.PrtPosiY(), 852);
}

TEST(DesignSheets, CreateDefaultStyleMakesTheFiveSheets)
{
    // A leftover sheet shows that the defaults replace the list: if they were added to it, the
    // count would be 6.
    gobjDesignSheets().Add(std::nullopt, 0, QStringLiteral("old"), QStringLiteral("old"));
    CreateDefaultStyle();
    const QStringList names = defaultSheetNames();
    ASSERT_EQ(gobjDesignSheets().Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(gobjDesignSheets().Item(i + 1)->Name, names[i]);
        EXPECT_EQ(gobjDesignSheets().Item(names[i]), gobjDesignSheets().Item(i + 1));
        EXPECT_EQ(gobjDesignSheets().Item(i + 1)->DPages.Count(), 1);
    }
    EXPECT_EQ(names[0], QStringLiteral("様式１\u3000\u3000一般競争（指名競争）参加資格審査申請書（建設工事）"));
    // The list is shared by the whole program, so it is emptied for the tests that run later.
    gobjDesignSheets().Clear();
}

TEST(Remapping, DataAndCheckReferences)
{
    // A reference is rewritten once and not followed further: under code 4, 19,158 becomes 16,149,
    // although 16,149 itself becomes 17,150. Some groups just shift, as 3,25 to 4,25 under code 2,
    // while others also change the number, as 5,30 to 6,8. The two functions read the codes
    // differently: 3 clears a data reference to 0,0 but leaves a check reference unchanged.
    const struct { bool check; int version; qint32 group, number, newGroup, newNumber; } kCases[] = {
        // 8.0 data references
        {false, 4, 19, 158, 16, 149},
        {false, 4, 16, 149, 17, 150},
        {false, 4, 12, 157, 12, 158},
        {false, 4, 5, 158, 5, 158},
        // 5.0 data references
        {false, 2, 8, 77, 23, 0},
        {false, 2, 3, 25, 4, 25},
        {false, 2, 5, 30, 6, 8},
        {false, 2, 5, 10, 23, 0},
        {false, 2, 0, 16, 0, 3},
        {false, 2, 0, 72, 0, 50},
        {false, 2, 0, 103, 0, 103},
        {false, 2, 3, 127, 4, 48},
        {false, 2, 3, 161, 4, 0},
        {false, 2, 20, 21, 21, 56},
        {false, 2, 21, 7, 22, 8},
        {false, 2, 9, 5, 9, 5},
        // 4.0 data references: numbers first, then as 5.0
        {false, 1, 10, 13, 11, 18},
        {false, 1, 0, 85, 0, 115},
        {false, 1, 18, 12, 19, 14},
        {false, 1, 19, 17, 20, 19},
        {false, 1, 21, 5, 22, 0},
        // 8.1 and unknown codes
        {false, 5, 7, 300, 7, 300},
        {false, 3, 7, 300, 0, 0},
        {false, 6, 7, 300, 0, 0},
        // check references
        {true, 2, 2, 30, 3, 8},
        {true, 2, 3, 12, 0, 0},
        {true, 2, 0, 8, 0, 4},
        {true, 2, 0, 4, 0, 0},
        {true, 2, 5, 77, 5, 77},
        {true, 1, 7, 1, 8, 1},
        {true, 1, 2, 30, 3, 8},
        {true, 1, 9, 1, 11, 1},
        {true, 1, 14, 1, 0, 1},
        {true, 3, 2, 30, 2, 30},
        {true, 4, 2, 30, 0, 0},
    };
    for (const auto &c : kCases) {
        // Both functions change their arguments in place, so they get copies and the table row
        // stays intact for the failure message.
        qint32 group = c.group;
        qint32 number = c.number;
        if (c.check)
            RemapCheckReference(group, number, c.version);
        else
            RemapDataReference(group, number, c.version);
        EXPECT_EQ(group, c.newGroup) << (c.check ? "check " : "data ") << c.version << ": " << c.group << "," << c.number;
        EXPECT_EQ(number, c.newNumber) << (c.check ? "check " : "data ") << c.version << ": " << c.group << "," << c.number;
    }
}
