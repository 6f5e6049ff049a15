// Item creation and defaults, clones, column letters, grips and hit tests, and the position
// commands on a page of their own: no window needed.

#include "fakehost.h"

#include <CHandle.h>
#include <designerstate.h>
#include <mdlChangeRect.h>
#include <frmNewSheet.h>
#include <mdlDesign.h>

#include <msgbox.h>

#include <QLineEdit>

#include <sheets.h>

#include <gtest/gtest.h>

using namespace design;
using designer::ItemRef;

namespace {

// The literals hold Japanese text in UTF-8, so they go through fromUtf8; fromLatin1 would turn
// each byte of a multi-byte character into a character of its own.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Gives each test one sheet named S, made current, a default designer state and a fake host in
// place of a window. Sheets, state and host are reached through global functions, so SetUp
// rebuilds them instead of relying on what an earlier test left.
class Helpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gobjDesignSheets().Clear();
        gobjDesignSheets().Add(std::nullopt, 0, QStringLiteral("S"), QStringLiteral("S"));
        gstrCurrentSheet() = QStringLiteral("S");
        designer::designerState() = {};
        setDesignerHost(&m_host);
    }
    // m_host is destroyed with the fixture, so the host is unset here before the global setting
    // can outlive the object it points to.
    void TearDown() override { setDesignerHost(nullptr); }
    // Looks the sheet up by name and counts pages from 1. Neither lookup is checked, so this works
    // just while sheet S exists.
    CDesignPage &page(int n = 1) { return *gobjDesignSheets().Item(QStringLiteral("S"))->DPages.Item(n); }

    FakeHost m_host;
};

} // namespace

TEST_F(Helpers, NewLabelsAreNumberedByTheLabelsOnThePage)
{
    designer::designerState().gintToolKind = KindLabel;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(mdlDesign::AddNewItem({1000, 1000 + 500 * i, 2000, 1300 + 500 * i}, 1));
    // The number in the text is the count of labels before the new one is added: 0 for the first,
    // 2 for the third.
    EXPECT_EQ(page().Labels.Item(1)->Text, u("ラベル0"));
    EXPECT_EQ(page().Labels.Item(3)->Text, u("ラベル2"));
    // Removal moves the later labels down, leaving ラベル1 and ラベル2. Two labels remain, so the next
    // one is again called ラベル2: the text follows the count and need not be unique.
    page().Labels.Remove(1);
    const std::optional<ItemRef> again = mdlDesign::AddNewItem({100, 100, 500, 400}, 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, (ItemRef{KindLabel, 3}));
    EXPECT_EQ(page().Labels.Item(3)->Text, u("ラベル2"));
    EXPECT_EQ(page().Labels.Item(3)->prt, 0);
}

TEST_F(Helpers, NewItemsTakeTheirKindsDefaultsAndTheCommandBarFont)
{
    // The font comes from the host's command bar texts and states; the size arrives as text and
    // has to be parsed with its fraction. No italic state is set, which is why Italic is expected
    // to be false below.
    m_host.texts[QStringLiteral("IDM_FONT")] = u("ＭＳ ゴシック");
    m_host.texts[QStringLiteral("IDM_FONTSIZE")] = QStringLiteral("10.5");
    m_host.states[QStringLiteral("IDM_BOLD")] = 1;
    designer::DesignerState &state = designer::designerState();
    const designer::TwipRect rect{200, 300, 1200, 900};
    // Counting through the kinds relies on their constants being consecutive from KindLabel to
    // KindCircle. Each kind has its own collection, so every new item is number 1 there.
    for (int kind = KindLabel; kind <= KindCircle; ++kind) {
        state.gintToolKind = kind;
        // The radius is taken from the state, not from the rectangle: half of the 1000 by 600
        // rectangle would give 500 or 300, while 450 is expected.
        state.glngNewCircleRadius = 450;
        ASSERT_TRUE(mdlDesign::AddNewItem(rect, 1)) << kind;
    }
    const CDesignPage &p = page();
    EXPECT_EQ(p.Datas.Item(1)->StartRow, 1);
    EXPECT_EQ(p.Wakus.Item(1)->WNum, 2);
    EXPECT_EQ(p.Wakus.Item(1)->WWidth, 300);
    EXPECT_EQ(p.Wakus.Item(1)->StartRow, 1);
    EXPECT_EQ(p.Checks.Item(1)->StartRow, 1);
    for (const CFont *font : {&p.Labels.Item(1)->Font, &p.Datas.Item(1)->Font, &p.Wakus.Item(1)->Font,
                              &p.Checks.Item(1)->Font}) {
        EXPECT_EQ(font->Name, u("ＭＳ ゴシック"));
        EXPECT_FLOAT_EQ(font->SIZE, 10.5f);
        EXPECT_TRUE(font->Bold);
        EXPECT_FALSE(font->Italic);
    }
    // A line has no box of its own, so the rectangle's left-top and right-bottom corners become
    // its two ends.
    EXPECT_EQ(p.Lines.Item(1)->Pos1, (CPoint{200, 300}));
    EXPECT_EQ(p.Lines.Item(1)->Pos2, (CPoint{1200, 900}));
    EXPECT_EQ(p.Squares.Item(1)->Right, 1200);
    EXPECT_EQ((*p.Cirs.Item(1))->rd, 450);
    EXPECT_EQ((*p.Pics.Item(1))->Bottom, 900);

    // Kind 0 matches no item, so nothing is created and the returned optional is empty.
    state.gintToolKind = 0;
    EXPECT_FALSE(mdlDesign::AddNewItem(rect, 1));
}

TEST_F(Helpers, ASinglePageSheetAlwaysGetsItsItemsOnPageOne)
{
    CDesignSheet *sheet = gobjDesignSheets().Item(QStringLiteral("S"));
    // With ShType 0 the page argument is overridden: page 3 is asked for and the square must still
    // land on page 1.
    sheet->ShType = 0;
    designer::designerState().gintToolKind = KindSquare;
    ASSERT_TRUE(mdlDesign::AddNewItem({100, 100, 500, 500}, 3));
    EXPECT_EQ(page().Squares.Count(), 1);
}

TEST_F(Helpers, ClonesKeepTheTargetsSelectionAndOwnTheirFont)
{
    CLabelPrintStyle source;
    source.Text = QStringLiteral("abc");
    source.Left = 40;
    source.Font.Bold = true;
    // Selected is set on the source alone, so a clone that copied every field would show up as a
    // selected target.
    source.Selected = true;
    CLabelPrintStyle target;
    mdlDesign::CloneLabelStyle(target, source);
    EXPECT_EQ(target.Text, QStringLiteral("abc"));
    EXPECT_EQ(target.Left, 40);
    EXPECT_TRUE(target.Font.Bold);
    EXPECT_FALSE(target.Selected);
    // Changing the source after the clone shows that the target holds its own font and not a
    // shared one.
    source.Font.Bold = false;
    EXPECT_TRUE(target.Font.Bold);
}

// The letters count in base 26 without a zero digit: 26 is Z, 27 is AA, 256 is 9 * 26 + 22 or IV,
// and 702 is 26 * 26 + 26 or ZZ. Two letters are the limit, so 703 gives an empty string, as 0
// does.
TEST(ColumnLetters, BothDirections)
{
    const struct { qint32 number; const char *letters; } cases[] = {
        {1, "A"}, {26, "Z"}, {27, "AA"}, {36, "AJ"}, {52, "AZ"}, {53, "BA"}, {256, "IV"}, {702, "ZZ"}};
    for (const auto &c : cases) {
        EXPECT_EQ(mdlDesign::ColumnNumberToLetters(c.number), QString::fromLatin1(c.letters)) << c.number;
        EXPECT_EQ(mdlDesign::ColumnLettersToNumber(QString::fromLatin1(c.letters)), c.number) << c.letters;
    }
    EXPECT_EQ(mdlDesign::ColumnLettersToNumber(QString()), 0);
    EXPECT_EQ(mdlDesign::ColumnNumberToLetters(0), QString());
    EXPECT_EQ(mdlDesign::ColumnNumberToLetters(703), QString());
}

TEST_F(Helpers, ItemHitTests)
{
    CDesignPage &p = page();
    CLinePrintStyle *line = p.Lines.Add();
    line->Pos1 = {1000, 1000};
    line->Pos2 = {1000, 3000};
    CSquarePrintStyle *square = p.Squares.Add();
    square->Move(5000, 1000, 2000, 1000);
    CLabelPrintStyle *label = p.Labels.Add();
    label->Move(9000, 5000, 10, 300);
    CLinePrintStyle *slanted = p.Lines.Add();
    slanted->Pos1 = {1000, 6000};
    slanted->Pos2 = {3000, 8000};

    // At 10 twips a pixel a line of width 1 reaches 1 * 10 + 30 = 40 twips, so x 1040 hits the
    // line at 1000; at 9 it reaches 39 and misses. The label spans 9000 to 9010, hence hits from
    // 8975 to 9035. For the slanted line, (2030, 7000) is about 21 twips away and (2100, 7000)
    // about 71. (3200, 8200) lies exactly on its extension but beyond the end, so the box rejects
    // it.
    const struct { ItemRef item; qint32 borderWidth; double twipsPerPixel; double x, y; bool hit; } cases[] = {
        // A vertical line is caught within its width in pixels plus 30 twips.
        {{KindLine, 1}, 1, 10, 1040, 2000, true},
        {{KindLine, 1}, 1, 9, 1040, 2000, false},
        {{KindLine, 1}, 0, 15, 1000, 3060, false},
        {{KindLine, 1}, 0, 15, 1000, 3030, true},
        // A rectangle's border band, not its inside.
        {{KindSquare, 1}, 1, 15, 6000, 1500, false},
        {{KindSquare, 1}, 1, 15, 4980, 1500, true},
        {{KindSquare, 1}, 1, 15, 4940, 1500, false},
        // Any other item: its box widened by 25 twips.
        {{KindLabel, 1}, 0, 15, 8975, 5100, true},
        {{KindLabel, 1}, 0, 15, 9035, 5100, true},
        {{KindLabel, 1}, 0, 15, 8974, 5100, false},
        {{KindLabel, 1}, 0, 15, 9036, 5100, false},
        // A slanted line: the distance to the line through both ends, within its box.
        {{KindLine, 2}, 1, 15, 2030, 7000, true},
        {{KindLine, 2}, 1, 15, 2100, 7000, false},
        {{KindLine, 2}, 1, 15, 3200, 8200, false},
    };
    for (const auto &c : cases) {
        // The width is stored before the handle gets its source, so the result does not depend on
        // when the handle reads it. Labels have no width to set here.
        if (c.item.kind == KindLine)
            p.Lines.Item(c.item.index)->BorderWidth = c.borderWidth;
        else if (c.item.kind == KindSquare)
            square->BorderWidth = quint8(c.borderWidth);
        CHandle handle;
        handle.setSource(c.item, p, 1);
        EXPECT_EQ(handle.InHandle(p, c.x, c.y, c.twipsPerPixel), c.hit)
            << c.item.kind << " at " << c.x << "," << c.y << " tpp " << c.twipsPerPixel;
    }
}

TEST_F(Helpers, GripsAreNinetyTwipSquaresOutsideTheItemAtAnyZoom)
{
    CDesignPage &p = page();
    CSquarePrintStyle *box = p.Squares.Add();
    box->Move(2000, 1000, 1000, 600);
    CHandle handle;
    // At zoom 0.5 the box covers 1000 to 1500 by 500 to 800, while the grips stay 90 wide. Grip 0
    // touches the top-left corner from outside, grip 7 the bottom-right one, and grip 6 is centred
    // on the right side: 650 - 45 = 605.
    handle.setSource({KindSquare, 1}, p, 0.5f);
    EXPECT_EQ(handle.grips()[0], (designer::TwipRect{910, 410, 1000, 500}));
    EXPECT_EQ(handle.grips()[7], (designer::TwipRect{1500, 800, 1590, 890}));
    EXPECT_EQ(handle.grips()[6], (designer::TwipRect{1500, 605, 1590, 695}));

    int grip = -1;
    EXPECT_FALSE(handle.InGrab(p, &grip, 950, 450));  // not selected: its grips never hit
    box->Selected = true;
    EXPECT_TRUE(handle.InGrab(p, &grip, 950, 450));
    EXPECT_EQ(grip, 0);
    // Points are given in zoomed coordinates, and 1590 is the grip's right edge, which still
    // counts as a hit.
    EXPECT_TRUE(handle.InGrab(p, &grip, 1590, 650));
    EXPECT_EQ(grip, 6);

    CLinePrintStyle *line = p.Lines.Add();
    line->Pos1 = {1000, 1000};
    line->Pos2 = {3000, 1000};
    line->Selected = true;
    CHandle lineHandle;
    lineHandle.setSource({KindLine, 1}, p, 1);
    // A line has a grip at each end and no others; the point tested next is 40 twips right of and
    // above its second end.
    EXPECT_EQ(lineHandle.gripNumbers(), (QList<int>{0, 1}));
    EXPECT_TRUE(lineHandle.InGrab(p, &grip, 3040, 960));
    EXPECT_EQ(grip, 1);
}

TEST_F(Helpers, PositionCommandsRefuseValuesThatLeaveTheMargin)
{
    const CSize size{11907, 16840};  // W - 90 = 11817
    // Builds the page anew for each case, so an applied change cannot carry over into the next
    // one. The items differ in kind, place and size, so that different ones reach the limits.
    const auto fresh = [] {
        CDesignPage p;
        CLabelPrintStyle *a = p.Labels.Add();
        a->Move(1000, 1000, 1800, 500);
        a->Selected = true;
        CSquarePrintStyle *b = p.Squares.Add();
        b->Move(3000, 2000, 1000, 400);
        b->Selected = true;
        CLinePrintStyle *line = p.Lines.Add();
        line->Selected = true;
        return p;
    };
    using mdlChangeRect::BoxEdge;
    using mdlChangeRect::LineCoordinate;
    // The limits are 90 and 11817 across, and 16840 - 90 = 16750 down. Left 10017 puts the label's
    // right edge at 10017 + 1800 = 11817, exactly on the limit. Width 8817 does the same for the
    // square, which starts at 3000. Top 16251 fails through the label's height of 500, and Height
    // 14751 through the square's top of 2000. One item that does not fit refuses the change for
    // both.
    const struct { BoxEdge edge; qint32 value; bool applied; } boxes[] = {
        {BoxEdge::Left, 10018, false}, {BoxEdge::Left, 10017, true}, {BoxEdge::Left, 89, false},
        {BoxEdge::Left, 90, true},     {BoxEdge::Width, 89, false},  {BoxEdge::Width, 90, true},
        {BoxEdge::Width, 8818, false}, {BoxEdge::Width, 8817, true},  // only the label reaches the limit first
        {BoxEdge::Top, 16251, false},  {BoxEdge::Top, 14350, true},  {BoxEdge::Height, 14751, false},
    };
    for (const auto &c : boxes) {
        CDesignPage p = fresh();
        const CDesignPage before = p;
        EXPECT_EQ(mdlChangeRect::changeBoxes(p, size, c.edge, c.value), c.applied) << int(c.edge) << " " << c.value;
        if (!c.applied) {
            EXPECT_EQ(p, before) << "a refused change changes nothing";
            continue;
        }
        const CLabelPrintStyle &a = *p.Labels.Item(1);
        const CSquarePrintStyle &b = *p.Squares.Item(1);
        switch (c.edge) {
        case BoxEdge::Left:
            EXPECT_EQ(a.Left, c.value);
            EXPECT_EQ(a.Width(), 1800);
            EXPECT_EQ(b.Left, c.value);
            EXPECT_EQ(b.Width(), 1000);
            break;
        case BoxEdge::Top:
            EXPECT_EQ(a.Top, c.value);
            EXPECT_EQ(b.Height(), 400);
            break;
        // Only Width reaches this branch, because the one Height row is refused and skipped above.
        // An applied Height row would need a case of its own.
        default:
            EXPECT_EQ(a.Width(), c.value);
            EXPECT_EQ(b.Width(), c.value);
            EXPECT_EQ(b.Left, 3000);
            break;
        }
    }
    // The limits apply to the single coordinate being set. The value is a double and is compared
    // unrounded: 89.5 is refused although it would round to 90.
    const struct { LineCoordinate coordinate; double value; bool applied; } lines[] = {
        {LineCoordinate::X1, 90, true},     {LineCoordinate::X1, 89.5, false}, {LineCoordinate::X2, 11817, true},
        {LineCoordinate::X2, 11818, false}, {LineCoordinate::Y2, 16750, true}, {LineCoordinate::Y1, 16751, false},
    };
    for (const auto &c : lines) {
        CDesignPage p = fresh();
        EXPECT_EQ(mdlChangeRect::changeLines(p, size, c.coordinate, c.value), c.applied) << c.value;
    }
}

// Names are proposed from the smallest free number; blank names and names that match an
// existing sheet in any letter case are refused and leave the collection as it was; insert
// goes before the selected sheet, or first without one; add appends.
TEST_F(Helpers, NewSheetDialogChecksAndPlacesTheSheet)
{
    CDesignSheets &sheets = gobjDesignSheets();
    // This removes sheet S too, so page() cannot be used in this test.
    sheets.Clear();
    for (const char *name : {"シート1", "シート3", "Abc"})
        sheets.Add(std::nullopt, 0, u(name), u(name));
    msgbox::scriptAnswers({});
    {
        frmNewSheet dialog(0);
        EXPECT_EQ(dialog.txt->text(), u("シート2"));
        const struct { const char *name, *message; } refused[] = {
            {"   ", "シート名を入力して下さい"}, {"ABC", "同じ名前のシートが既に存在します\r別の名前にして下さい"}};
        for (const auto &c : refused) {
            // Scripting again empties the list of shown messages, so a size of 1 counts this
            // case's message alone.
            msgbox::scriptAnswers({});
            dialog.txt->setText(u(c.name));
            dialog.cmdAdd_Click();
            ASSERT_EQ(msgbox::shownMessages().size(), 1) << c.name;
            EXPECT_EQ(msgbox::shownMessages().at(0).prompt, u(c.message));
            EXPECT_EQ(sheets.Count(), 3);
            EXPECT_EQ(gintSheetDialogResult(), 0);
        }
    }
    {
        // The argument is the selected sheet's number, counted from 1, with 0 for none. Inserting
        // before sheet 3 moves Abc to 4, and the blanks around the name are trimmed.
        frmNewSheet dialog(3);
        dialog.txt->setText(QStringLiteral(" New "));
        dialog.cmdInsert_Click();
        EXPECT_EQ(gintSheetDialogResult(), 1);
        EXPECT_EQ(sheets.Item(3)->Name, QStringLiteral("New"));
        EXPECT_EQ(sheets.Item(4)->Name, QStringLiteral("Abc"));
    }
    {
        frmNewSheet dialog(0);
        // The proposed name is used unchanged; シート2 is still free because the refused attempts
        // added nothing.
        dialog.cmdInsert_Click();
        EXPECT_EQ(sheets.Item(1)->Name, u("シート2"));
    }
    {
        frmNewSheet dialog(2);
        dialog.txt->setText(QStringLiteral("Last"));
        // Adding ignores the selected sheet 2 and goes to the end. The result is 2 for add, 1 for
        // insert and 0 while nothing was done.
        dialog.cmdAdd_Click();
        EXPECT_EQ(gintSheetDialogResult(), 2);
        EXPECT_EQ(sheets.Item(sheets.Count())->Name, QStringLiteral("Last"));
    }
    msgbox::resetScript();
}
