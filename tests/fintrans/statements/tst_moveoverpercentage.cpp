/*
 * Tests how breakdown rows above one percent of total assets are moved into the separately named
 * item slots of the statements. The plain functions apply the converter's rules, while the Ex
 * functions apply those of the entry window, which also depend on prefecture and layout. Each test
 * takes an override of the review data and sets the options, then fills the asset total and the
 * rows as text in yen, calls the move for a section and period, and reads the slots. Moved amounts
 * arrive in thousands of yen, whereas the sums per section stay in yen. Slots that receive nothing
 * carry numbered default names.
 */
#include <mdlMoveOverPercentage.h>
#include <mdlGetRegPalamKs.h>

#include <reviewdata.h>

#include <gtest/gtest.h>

using namespace fintrans;
using vb::Variant;

namespace {

QString t(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Dereferences the parse result without a test, so the text must be a valid number. Parsing text
// keeps values such as 50.001 exact, which a double literal would not.
vb::Decimal dec(const char *text)
{
    return *vb::Decimal::parse(QString::fromLatin1(text));
}

// Options for one test; the library-wide ones come back at scope end.
class Options final
{
public:
    // The initializer copies all options before the body changes three of them. In the cases
    // below, over100 turns on the one-percent move, taxYet the move of the consumption-tax row,
    // and kakko the parentheses around moved names.
    Options(bool over100, bool taxYet, bool kakko)
        : m_saved(gtZaimuOptions)
    {
        gtZaimuOptions.ZaimuPrtOver100 = over100;
        gtZaimuOptions.ZaimuPrtTaxYet = taxYet;
        gtZaimuOptions.ZaimuKakko = kakko;
    }
    ~Options() { gtZaimuOptions = m_saved; }

private:
    ZaimuOptions m_saved;
};

// Writes amount and name together, since the move looks at both. The amount is text so that empty
// and non-numeric entries can be tried too.
void row(ReviewDataSet &d, int line, int r, const char *amount, const char *name = "項目")
{
    d.gtHojinBSBreakdown.Amount(line, r) = t(amount);
    d.gtHojinBSBreakdown.Name(line, r) = t(name);
}

void kojinRow(ReviewDataSet &d, int line, int r, const char *amount, const char *name = "項目")
{
    d.gtKojinBSBreakdown.Amount(line, r) = t(amount);
    d.gtKojinBSBreakdown.Name(line, r) = t(name);
}

} // namespace

TEST(OnePercent, ThresholdBoundaryAndExactThousands)
{
    // The threshold is a hundredth of the total with the fraction cut off towards zero, and an
    // amount must exceed it. For 2345678 it is 23456, so 23457 moves and 23456 stays. For -1050 it
    // is -10, so -10 stays and 0 moves; rounding down to -11 would move both. Text that is not a
    // number never moves.
    const struct { const char *total; const char *amount; bool moved; } kCases[] = {
        {"5000000", "50000", false}, {"5000000", "50001", true}, {"2345678", "23456", false},
        {"2345678", "23457", true},  {"-1050", "0", true},        {"-1050", "-10", false},
        {"5000000", "abc", false},
    };
    for (const auto &c : kCases) {
        ReviewDataOverride o;
        Options options(true, false, true);
        ReviewDataSet &d = o.data();
        d.gtHojinBSLines.Amount[55] = t(c.total);
        row(d, 16, 0, c.amount, "商標権");
        MoveOverPercentHojin(2, 0);
        const auto &items = d.gtHojinSeparateItems[0];
        EXPECT_EQ(items.Name[1][0], c.moved ? t("(商標権)") : t("その他１２")) << c.total << " " << c.amount;
        EXPECT_EQ(d.gdblMovedItemSums[1], c.moved ? QString::fromLatin1(c.amount).toDouble() : 0.0);
    }
    ReviewDataOverride o;
    Options options(true, false, false);
    o.data().gtHojinBSLines.Amount[55] = t("5000000");
    row(o.data(), 16, 3, "50001", "商標権");
    MoveOverPercentHojin(2, 0);
    // Row 3 lands in slot 0 because moved rows are packed from the front. The division by 1000 is
    // exact: 50001 yen becomes 50.001, not a rounded 50.
    EXPECT_EQ(o.data().gtHojinSeparateItems[0].Amount[1][0], Variant(dec("50.001")));
    EXPECT_EQ(o.data().gtHojinSeparateItems[0].Name[1][0], t("商標権"));   // no parentheses
}

TEST(OnePercent, ConverterRulesForCorporationCurrentAssets)
{
    // The threshold is 100,000 yen, so rows 2 and 3 qualify when over100 is on. The tax row
    // follows its own option and moves even when empty, adding nothing to the sum of 150,000 +
    // 250,000. With both options off, the defaults fill the slots.
    const struct { bool over100, taxYet; const char *names[3]; double sum; } kCases[] = {
        {true, false, {"(貸付金)", "(仮払金)", "その他３"}, 400000},
        {true, true, {"(貸付金)", "(仮払金)", "(未収消費税等)"}, 400000},   // rows in order
        {false, true, {"(未収消費税等)", "その他２", "その他３"}, 0},
        {false, false, {"その他１", "その他２", "その他３"}, 0},
    };
    for (const auto &c : kCases) {
        ReviewDataOverride o;
        Options options(c.over100, c.taxYet, true);
        ReviewDataSet &d = o.data();
        d.gtHojinBSLines.Amount[55] = t("10000000");
        row(d, 11, 0, "900000", "売掛金（兼業）");   // never examined
        row(d, 11, 2, "150000", "貸付金");
        row(d, 11, 3, "250000", "仮払金");
        row(d, 11, 5, "", "未収消費税等");            // the tax row, empty
        // This row and the next exceed the threshold but are held back by name: one has the
        // placeholder for a missing account name, the other starts with ◎.
        row(d, 11, 7, "500000", "科目名未記入");
        row(d, 11, 8, "500000", "◎立替金");
        d.gdblMovedItemSums.fill(0);
        MoveOverPercentHojin(0, 0);
        const auto &items = d.gtHojinSeparateItems[0];
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(items.Name[0][slot], t(c.names[slot])) << c.over100 << c.taxYet << slot;
        EXPECT_EQ(d.gdblMovedItemSums[0], c.sum);
        EXPECT_EQ(items.Name[0][9], t("その他１０"));
        if (c.over100 && !c.taxYet) {
            EXPECT_EQ(items.Amount[0][0], Variant(dec("150")));
            EXPECT_EQ(items.Amount[0][1], Variant(dec("250")));
        }
    }
}

TEST(OnePercent, SectionOneAndNonNumericTotalChangeNothing)
{
    ReviewDataOverride o;
    Options options(true, false, true);
    ReviewDataSet &d = o.data();
    // A move normally rewrites the unused slots with default names, so the survival of this name
    // shows that a blank total ends the call before any slot is touched.
    d.gtHojinSeparateItems[0].Name[0][0] = t("前回");
    d.gtHojinSeparateItems[0].Amount[0][0] = 7.0;
    d.gtHojinBSLines.Amount[55] = t("");
    MoveOverPercentHojin(0, 0);
    MoveOverPercentHojinEx(0, 0, 0);
    EXPECT_EQ(d.gtHojinSeparateItems[0].Name[0][0], t("前回"));
    // Now the total is valid, so it is the section number alone that makes these calls do nothing.
    d.gtHojinBSLines.Amount[55] = t("1000");
    const HojinSeparateItems before = d.gtHojinSeparateItems[0];
    MoveOverPercentHojin(1, 0);
    MoveOverPercentHojinEx(1, 0, 0);
    MoveOverPercentHojin(6, 0);
    EXPECT_EQ(d.gtHojinSeparateItems[0], before);
}

TEST(OnePercent, IndividualConverterSections)
{
    ReviewDataOverride o;
    Options options(true, true, false);
    ReviewDataSet &d = o.data();
    // Individuals take their asset total from index 18, which gives a threshold of 10,000 yen
    // here. Their slot groups match the section numbers.
    d.gtKojinBSLines.Amount[18] = t("1000000");
    kojinRow(d, 24, 0, "500000", "買掛金（兼業）");
    kojinRow(d, 24, 3, "20000", "前受金");
    kojinRow(d, 24, 9, "", "未払消費税");
    kojinRow(d, 26, 4, "10001", "預り保証金");
    for (int section = 0; section < 4; ++section)
        MoveOverPercentKojin(section, 0);
    const auto &items = d.gtKojinSeparateItems[0];
    EXPECT_EQ(items.Name[2][0], t("前受金"));
    EXPECT_EQ(items.Name[2][1], t("未払消費税"));   // the tax row under the option, even empty
    EXPECT_EQ(items.Amount[2][1], Variant(vb::Decimal(0)));
    // Default numbers run on from group to group: slot 0 of group 2 is 15, so slot 2 is 17.
    EXPECT_EQ(items.Name[2][2], t("その他１７"));
    EXPECT_EQ(items.Name[3][0], t("預り保証金"));
    EXPECT_EQ(items.Name[3][1], t("その他２５"));
    EXPECT_EQ(items.Name[0][8], t("その他９"));
    // The individual sums follow the corporation's, starting at index 5, so section 2 is found at
    // 7. Row 0 with its 500,000 yen is not part of it.
    EXPECT_EQ(d.gdblMovedItemSums[7], 20000);
    EXPECT_EQ(d.gdblMovedItemSums[8], 10001);
}

TEST(OnePercentEntryWindow, TaxRowOnlyWithAmountAboveZero)
{
    // Unlike the converter, the entry window leaves an empty or zero tax row where it is. The 30
    // yen are far below the 10,000 yen threshold, so it is the option that moves the row.
    const struct { const char *tax; const char *slot0; } kCases[] = {{"", "その他１"}, {"0", "その他１"}, {"30", "(未収消費税等)"}};
    for (const auto &c : kCases) {
        ReviewDataOverride o;
        Options options(true, true, true);
        ReviewDataSet &d = o.data();
        d.gtHojinBSLines.Amount[55] = t("1000000");
        row(d, 11, 5, c.tax, "未収消費税等");
        MoveOverPercentHojinEx(0, 0, 0);
        EXPECT_EQ(d.gtHojinSeparateItems[0].Name[0][0], t(c.slot0)) << c.tax;
    }
}

TEST(OnePercentEntryWindow, PrefectureCasesOfCurrentAssets)
{
    // Parentheses go on rows that were moved by a test, not on those with a fixed slot, even
    // though kakko is on. Rows 4 and 6 are empty, so they can appear through a fixed slot but not
    // by passing the threshold.
    const struct { int pref, layout; const char *names[3]; } kCases[] = {
        // P1N: row 6 fixed into slot 0 without test; other rows by the 1% test only (names not looked at).
        {1, 1, {"販売用資産", "(◎貸付金)", "その他３"}},
        // P27O: row 6 into slot 0, row 4 into slot 1; the running slot starts at 2.
        {27, 0, {"販売用資産", "仮払金", "(◎貸付金)"}},
        // Any other case: the full test keeps the ◎ row.
        {13, 0, {"その他１", "その他２", "その他３"}},
    };
    for (const auto &c : kCases) {
        ReviewDataOverride o;
        Options options(true, false, true);
        ReviewDataSet &d = o.data();
        d.glngPrefCode = c.pref;
        d.glngZaimuLayoutType[0] = c.layout;
        d.gtHojinBSLines.Amount[55] = t("1000000");
        row(d, 11, 2, "50000", "◎貸付金");
        row(d, 11, 4, "", "仮払金");
        row(d, 11, 6, "", "販売用資産");
        MoveOverPercentHojinEx(0, 0, 0);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(d.gtHojinSeparateItems[0].Name[0][slot], t(c.names[slot])) << c.pref << " slot " << slot;
        EXPECT_EQ(d.gtHojinSeparateItems[0].Amount[0][0], Variant(vb::Decimal(0)));   // empty fixed row: amount stays 0
    }
}

TEST(OnePercentEntryWindow, CurrentLiabilitiesProvisionMarksAndFixedSlots)
{
    ReviewDataOverride o;
    Options options(true, false, true);
    ReviewDataSet &d = o.data();
    d.glngPrefCode = 27;
    // Each of these two marks puts a provision name into the next free slot, here 0 and 1, ahead
    // of the breakdown rows.
    d.gtZaimuFlags[0].Flag[7] = 1;
    d.gtZaimuFlags[0].Flag[8] = 1;
    d.gtHojinBSLines.Amount[55] = t("1000000");
    row(d, 43, 1, "5000", "仮受金");
    row(d, 43, 3, "20000", "前受金");
    row(d, 43, 7, "3000", "未払消費税等");
    MoveOverPercentHojinEx(4, 0, 0);
    // A reference into the live record, so the expectations after the second call read the new
    // result.
    const auto &names = d.gtHojinSeparateItems[0].Name[3];
    EXPECT_EQ(names[0], t("引当金"));
    EXPECT_EQ(names[1], t("引当金"));
    EXPECT_EQ(names[2], t("仮受金"));
    EXPECT_EQ(names[3], t("未払消費税等"));
    EXPECT_EQ(names[4], t("(前受金)"));
    // Rows with a fixed slot count too: 5,000 + 20,000 + 3,000, although only the 20,000 exceeds
    // the threshold.
    EXPECT_EQ(d.gdblMovedItemSums[3], 28000);

    // Without marks the running slot would reach the fixed slots 2 and 3: it passes them.
    d.gtZaimuFlags[0].Flag = {};
    MoveOverPercentHojinEx(4, 0, 0);
    EXPECT_EQ(names[2], t("仮受金"));
    EXPECT_EQ(names[3], t("未払消費税等"));
    EXPECT_EQ(names[4], t("(前受金)"));
}

TEST(OnePercentEntryWindow, FixedTaxSlotIsNotGivenAwayInHokkaidoOldLayout)
{
    // Row 7 goes into slot 1, where the running slot of the old layout also starts; both
    // items must stay on the statement.
    ReviewDataOverride o;
    Options options(true, true, false);
    ReviewDataSet &d = o.data();
    d.glngPrefCode = 1;
    d.gtHojinBSLines.Amount[55] = t("1000000");
    row(d, 43, 2, "20000", "前受金");
    row(d, 43, 7, "3000", "未払消費税");
    MoveOverPercentHojinEx(4, 0, 0);
    const auto &names = d.gtHojinSeparateItems[0].Name[3];
    // Slot 0 holds a fixed name that no row of this test supplies.
    EXPECT_EQ(names[0], t("完成工事補償引当金"));
    EXPECT_EQ(names[1], t("未払消費税"));
    EXPECT_EQ(names[2], t("前受金"));
    EXPECT_EQ(d.gtHojinSeparateItems[0].Amount[3][2], Variant(dec("20")));
}

TEST(OnePercentEntryWindow, TaxRowComesFirstInOrdinaryPrefectures)
{
    ReviewDataOverride o;
    Options options(true, true, false);
    ReviewDataSet &d = o.data();
    d.gtHojinBSLines.Amount[55] = t("1000000");
    row(d, 43, 1, "20000", "仮受金");
    row(d, 43, 7, "3000", "未払消費税");
    MoveOverPercentHojinEx(4, 0, 0);
    // The tax row is stored after row 1 but takes slot 0, whereas the converter keeps the order of
    // the rows.
    EXPECT_EQ(d.gtHojinSeparateItems[0].Name[3][0], t("未払消費税"));
    EXPECT_EQ(d.gtHojinSeparateItems[0].Name[3][1], t("仮受金"));
}

TEST(OnePercentEntryWindow, HokkaidoInvestmentsAndIndividualSections)
{
    ReviewDataOverride o;
    Options options(true, false, true);
    ReviewDataSet &d = o.data();
    d.glngPrefCode = 1;
    d.glngZaimuLayoutType[0] = 1;
    d.gtHojinBSLines.Amount[55] = t("1000000");
    row(d, 23, 0, "30000", "出資金");
    row(d, 23, 1, "", "保険積立金");
    MoveOverPercentHojinEx(3, 0, 0);
    EXPECT_EQ(d.gtHojinSeparateItems[0].Name[2][0], t("保険積立金"));
    // Row 0 is examined here, unlike in current assets. It comes second because the fixed row
    // takes slot 0 even when empty.
    EXPECT_EQ(d.gtHojinSeparateItems[0].Name[2][1], t("(出資金)"));
    MoveOverPercentHojinEx(3, 0, 4);   // sole proprietor: row 0 dropped, row 1 needs the full test
    EXPECT_EQ(d.gtHojinSeparateItems[0].Name[2][0], t("保険積立金"));
    // Slot 1 is back to its default, so a repeated move clears what the previous one left.
    EXPECT_EQ(d.gtHojinSeparateItems[0].Name[2][1], t("その他２１"));

    // Individual current assets in Hokkaido under the old layout go to the corporation's record.
    d.glngZaimuLayoutType[0] = 0;
    d.gtKojinBSLines.Amount[18] = t("1000000");
    kojinRow(d, 7, 2, "40000", "立替金");
    kojinRow(d, 7, 5, "40000", "短期貸付金");   // never moved in Hokkaido
    MoveOverPercentKojinEx(0, 0);
    EXPECT_EQ(d.gtHojinSeparateItems[0].Name[0][0], t("(立替金)"));
    EXPECT_EQ(d.gtHojinSeparateItems[0].Name[0][1], t("その他２"));
    EXPECT_EQ(d.gtKojinSeparateItems[0].Name[0][0], t("その他１"));
    // The sum stays at the individual's index although the item went to the corporation's record.
    EXPECT_EQ(d.gdblMovedItemSums[5], 40000);
}

TEST(OnePercentEntryWindow, IndividualCurrentLiabilities)
{
    // The threshold is 10,000 yen, so 前受金 is the one row that passes by amount. Prefecture 27
    // gives the tax row slot 0 in the old layout even with taxYet off, and prefecture 1 gives 未払費用
    // that slot with just 9,000 yen. Elsewhere the tax row moves by option, in row order.
    const struct { int pref, layout; bool taxYet; const char *slot0, *slot1; } kCases[] = {
        {27, 0, false, "未払消費税", "(前受金)"},
        {27, 1, false, "(前受金)", "その他１６"},   // tax row not moved
        {1, 0, true, "未払費用", "(前受金)"},
        {13, 0, true, "(前受金)", "(未払消費税)"},
    };
    for (const auto &c : kCases) {
        ReviewDataOverride o;
        Options options(true, c.taxYet, true);
        ReviewDataSet &d = o.data();
        d.glngPrefCode = c.pref;
        d.glngZaimuLayoutType[0] = c.layout;
        d.gtKojinBSLines.Amount[18] = t("1000000");
        kojinRow(d, 24, 2, "9000", "未払費用");
        kojinRow(d, 24, 3, "20000", "前受金");
        kojinRow(d, 24, 9, "7000", "未払消費税");
        MoveOverPercentKojinEx(2, 0);
        const auto &names = d.gtKojinSeparateItems[0].Name[2];
        EXPECT_EQ(names[0], t(c.slot0)) << c.pref << " " << c.layout;
        EXPECT_EQ(names[1], t(c.slot1)) << c.pref << " " << c.layout;
    }
}

TEST(OnePercentCheck, AllRowsAboveThresholdHaveASlot)
{
    ReviewDataOverride o;
    Options options(true, false, true);
    ReviewDataSet &d = o.data();
    d.gtHojinBSLines.Amount[55] = t("1000000");
    row(d, 49, 2, "12345", "長期未払金");
    // 12,345 yen exceeds the threshold of 10,000 and has no slot yet, so the answer is false until
    // the move has run.
    EXPECT_FALSE(IsOverPercentMovedHojin());
    MoveOverPercentHojin(5, 0);
    EXPECT_TRUE(IsOverPercentMovedHojin());
    // Without a numeric total there is no threshold, and the check then answers true.
    d.gtKojinBSLines.Amount[18] = t("x");
    EXPECT_TRUE(IsOverPercentMovedKojin());
}
