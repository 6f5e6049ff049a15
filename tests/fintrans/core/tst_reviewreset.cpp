/*
 * Checks the defaults that the reset functions write into the review data set. Each test opens a
 * ReviewDataOverride, so that the resets, which take no data set as argument, work on a fresh one.
 * What a reset reads, such as the prefecture, the layout type, the calc way or the end dates, has
 * to be in place before the call. Most expectations sit in case tables that pair those inputs with
 * a cell and its text, chosen where prefecture or layout makes a difference or where a run of
 * defaults begins or ends. Amounts are compared as Variants, because Integer 0 and Empty are
 * separate results here.
 */
#include "reviewdata.h"
#include "reviewreset.h"

#include <QDate>

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

using namespace fintrans;
using vb::Variant;

namespace {

// Resets write this 16-bit zero to the amounts they initialise, while amounts they leave unset
// compare equal to Variant().
const Variant kIntegerZero = Variant(qint16(0));

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Tells nameOf which name list of a case to look in, so corporate and individual statements can
// share one table.
enum class Names { HojinBS, HojinPL, HojinCost, HojinAppr, KojinBS, KojinPL };

// Returns a reference into data, so the result is valid no longer than the data set. The index is
// not checked against the chosen list.
const QString &nameOf(const ReviewDataSet &data, int period, Names names, int index)
{
    switch (names) {
    case Names::HojinBS:
        return data.gtHojinZaimu[period].BSName[index];
    case Names::HojinPL:
        return data.gtHojinZaimu[period].PLName[index];
    case Names::HojinCost:
        return data.gtHojinZaimu[period].CostName[index];
    case Names::HojinAppr:
        return data.gtHojinZaimu[period].ApprName[index];
    case Names::KojinBS:
        return data.gtKojinZaimu[period].BSName[index];
    // KojinPL leaves the switch for the return below it, so the function ends in a return whatever
    // value it is given.
    case Names::KojinPL:
        break;
    }
    return data.gtKojinZaimu[period].PLName[index];
}

} // namespace

// Default line names per prefecture, layout and (for line 57) rule generation.
TEST(StatementReset, NamesFollowPrefectureAndLayout)
{
    const struct {
        int prefecture;
        bool newLayout;
        int calcWay;
        Names names;
        int index;
        const char *expected;
    } cases[] = {
        {0, false, 0, Names::HojinBS, 0, "Ⅰ　流　動　資　産"},
        {0, false, 0, Names::HojinBS, 34, "(2)  無形固定資産"},
        {0, false, 0, Names::HojinBS, 35, "営業権"},
        {1, false, 0, Names::HojinBS, 35, "電話加入権"},
        {1, true, 0, Names::HojinBS, 35, "のれん"},
        {27, false, 0, Names::HojinBS, 35, "営業権"},
        {0, false, 3, Names::HojinBS, 57, "新株発行費等"},
        {0, true, 3, Names::HojinBS, 57, "株式交付費"},
        {0, true, 2, Names::HojinBS, 57, "新株発行費"},
        {0, true, 1, Names::HojinBS, 57, "新株発行費"},
        {0, true, 0, Names::HojinBS, 57, "新株発行費"},
        {1, true, 3, Names::HojinBS, 57, "株式交付費"},
        {0, false, 0, Names::HojinBS, 103, "・・・"},
        {1, false, 0, Names::HojinBS, 103, "退職手当積立金"},
        {0, true, 0, Names::HojinBS, 103, "(2)　繰延ヘッジ損益"},
        {0, false, 0, Names::HojinBS, 113, "当期未処分利益(当期未処理損失)"},
        {1, false, 0, Names::HojinBS, 113, "当期未処分利益(損失)"},
        {0, false, 0, Names::HojinBS, 119, "資本合計"},
        {0, true, 0, Names::HojinBS, 119, "純資産合計"},
        {0, false, 0, Names::HojinBS, 120, "負債資本合計"},
        {0, false, 0, Names::HojinBS, 121, ""},
        {1, false, 0, Names::HojinBS, 121, "賞与"},
        {27, false, 0, Names::HojinBS, 122, "退職給与"},
        {27, true, 0, Names::HojinBS, 121, ""},
        {1, true, 0, Names::HojinBS, 109, "積立金"},
        {1, true, 0, Names::HojinBS, 124, "その他"},
        {0, false, 0, Names::HojinPL, 1, "(1)　売上高"},
        {1, false, 0, Names::HojinPL, 1, "（1）完成工事"},
        {0, true, 0, Names::HojinPL, 1, "Ⅰ　売上高"},
        {1, true, 0, Names::HojinPL, 1, "Ⅰ売上高　及び　Ⅱ売上原価"},
        {1, true, 0, Names::HojinPL, 4, ""},
        {0, false, 0, Names::HojinPL, 40, "雑　費"},
        {0, false, 0, Names::HojinPL, 78, "当期未処分利益(当期未処理損失)"},
        {0, false, 0, Names::HojinPL, 79, ""},
        {0, false, 0, Names::HojinCost, 4, "Ⅳ　経　　　費"},
        {0, false, 0, Names::HojinCost, 27, "経　費　合　計"},
        {0, false, 0, Names::HojinCost, 28, ""},
        {0, false, 0, Names::HojinAppr, 5, "合  計"},
        {0, false, 0, Names::HojinAppr, 31, ""},
        {0, false, 0, Names::HojinAppr, 38, "その他２"},
        {0, false, 0, Names::KojinBS, 50, "資本合計"},
        {0, true, 0, Names::KojinBS, 50, "純資産合計"},
        {1, true, 0, Names::KojinBS, 50, "純資産合計(次期繰越資本金)"},
        {1, false, 0, Names::KojinBS, 52, "完成工事補償"},
        {0, false, 0, Names::KojinBS, 52, ""},
        {0, false, 0, Names::KojinPL, 1, "(1)売上高"},
        {1, false, 0, Names::KojinPL, 34, "貸倒金"},
        {0, true, 0, Names::KojinPL, 17, "Ⅲ　販売費及び一般管理費"},
        {1, true, 0, Names::KojinPL, 12, "売上総利益(△損失)"},
        {0, false, 0, Names::KojinPL, 52, "事業主利益（事業主損失）"},
    };
    for (const auto &c : cases) {
        ReviewDataOverride scope;
        ReviewDataSet &data = scope.data();
        data.glngPrefCode = c.prefecture;
        // The calc way is kept per period, so it is set for period 2, the one that is reset and
        // looked up below.
        data.glngZaimuCalcWay[2] = c.calcWay;
        if (c.newLayout) {
            // The layout follows from the function called, not from glngZaimuLayoutType: the _N
            // functions write the new names and the others the old ones.
            InitHojinZaimu_N(2);
            InitKojinZaimu_N(2);
        } else {
            InitHojinZaimu(2);
            InitKojinZaimu(2);
        }
        EXPECT_EQ(nameOf(data, 2, c.names, c.index), u(c.expected))
            << "prefecture " << c.prefecture << (c.newLayout ? " new" : " old") << " names " << int(c.names) << " index " << c.index;
    }
}

TEST(StatementReset, AllPeriodsOrOneAndAmountsAreIntegerZero)
{
    ReviewDataOverride scope;
    ReviewDataSet &data = scope.data();
    data.glngPrefCode = 1;
    // -1 stands for all periods, and any valid index for that period alone.
    InitHojinZaimu(-1);
    for (int p = 0; p < kPeriods; ++p)
        EXPECT_EQ(data.gtHojinZaimu[p].BSName[35], u("電話加入権")) << p;

    // Period 3 gets an amount of its own before its neighbour is reset, so a reset that ran over
    // into it would be noticed.
    data.gtHojinZaimu[3].BS[62] = Variant(1234.0);
    InitHojinZaimu_N(4);
    EXPECT_EQ(data.gtHojinZaimu[4].BSName[35], u("のれん"));
    EXPECT_EQ(data.gtHojinZaimu[3].BSName[35], u("電話加入権"));
    EXPECT_EQ(data.gtHojinZaimu[3].BS[62], Variant(1234.0)) << "a one-period reset touches no other period";

    const HojinZaimu &zaimu = data.gtHojinZaimu[4];
    const auto isIntegerZero = [](const Variant &v) { return v == kIntegerZero; };
    EXPECT_TRUE(std::all_of(zaimu.BS.begin(), zaimu.BS.end(), isIntegerZero));
    EXPECT_TRUE(std::all_of(zaimu.PL.begin(), zaimu.PL.end(), isIntegerZero));
    EXPECT_TRUE(std::all_of(zaimu.Appr.begin(), zaimu.Appr.end(), isIntegerZero));
    // Cost[30] is the exception among the checked amounts: it starts at 1, while the cell before
    // it starts at 0.
    EXPECT_EQ(zaimu.Cost[30], Variant(qint16(1)));
    EXPECT_EQ(zaimu.Cost[29], kIntegerZero);
    EXPECT_EQ(zaimu.Extra[20], kIntegerZero);
    EXPECT_NE(zaimu.Extra[20], Variant()) << "Integer 0 and Empty are different values";

    // Resetting a statement also resets the equity changes of the same period. Prefecture 1 has
    // its own row and column names in the new layout, while period 3 still carries those of the
    // old one.
    const EquityChanges &equity = data.gtEquityChanges[4];
    EXPECT_EQ(equity.RowName[7], u("任意積立金の積立"));
    EXPECT_EQ(equity.ColumnName[0], u("任意"));
    EXPECT_EQ(equity.ColumnName[1], u("その他"));
    EXPECT_EQ(equity.Amount(50, 20), kIntegerZero);
    EXPECT_EQ(data.gtEquityChanges[3].RowName[7], u("その他１"));
    EXPECT_EQ(data.gtEquityChanges[3].ColumnName[0], QString());
    // Rows 7 to 14 are numbered その他１ to その他８, so row 14 has 14 - 6 = 8. Rows 16 and 48 are blank,
    // and the last two rows hold the totals.
    const std::pair<int, const char *> rowNames[] = {
        {0, "前期末残高"}, {6, "過年度税効果調整額"}, {14, "その他８"}, {15, "株主資本以外の項目の当期変動額(純額)"},
        {16, ""}, {48, ""}, {49, "当期変動額合計"}, {50, "当期末残高"},
    };
    for (const auto &[row, text] : rowNames)
        EXPECT_EQ(data.gtEquityChanges[3].RowName[row], u(text)) << row;

    // Out-of-range periods are skipped, not clamped.
    data.gtHojinZaimu[0].BSName[0] = u("x");
    // 5 is one past the last period, and -2 lies just below the -1 that means all periods.
    InitHojinZaimu(5);
    InitHojinZaimu_N(-2);
    EXPECT_EQ(data.gtHojinZaimu[0].BSName[0], u("x"));
}

TEST(StatementReset, NotesAndNotesTableDefaults)
{
    ReviewDataOverride scope;
    ReviewDataSet &data = scope.data();
    InitHojinZaimu(0);
    // InitNotes takes a negative number other than -1 as all periods too, whereas InitHojinZaimu_N
    // skips -2.
    InitNotes(-5);

    // InitHojinZaimu filled this table for period 0. The cases pin both sides of its blank
    // stretches, such as 26 and 27 or 47 and 48, and the entries that hold 0 or a text of their
    // own.
    const ZaimuNotesTable &table = data.gtZaimuNotesTable[0];
    const struct { int index; const char *text; } tableCases[] = {
        {0, "該当なし"}, {4, "該当なし"}, {5, "税抜方式によっている。"}, {8, "該当なし"}, {9, "0"}, {11, "0"},
        {12, ""}, {13, "該当なし"}, {20, "普通株式　　　　　株"}, {26, "該当なし"}, {27, ""}, {40, ""},
        {43, "記載省略"}, {44, "記載省略"}, {47, "該当なし"}, {48, ""}, {80, ""}};
    for (const auto &c : tableCases)
        EXPECT_EQ(table.Text[c.index], u(c.text)) << c.index;

    for (int p = 0; p < kPeriods; ++p) {
        const ZaimuNotes &notes = data.gtZaimuNotes[p];
        // The reset words this note differently from ApplyReadFixups, which fills the same cell
        // with 消費税抜処理 when a file left it empty.
        EXPECT_EQ(notes.Notes1(0, 0), u("税抜方式によっている。"));
        EXPECT_EQ(notes.Notes1(1, 0), u("該当なし"));
        EXPECT_EQ(notes.Notes1(10, 0), u("記載省略"));
        EXPECT_EQ(notes.Notes1(14, 0), u("記載省略"));
        EXPECT_EQ(notes.Notes1(15, 0), u("0"));
        EXPECT_EQ(notes.Notes1(15, 2), u("0"));
        EXPECT_EQ(notes.Notes1(22, 0), u("該当なし"));
        EXPECT_EQ(notes.Notes1(23, 0), QString());
        EXPECT_EQ(notes.Notes1(1, 1), QString());
        EXPECT_EQ(notes.Notes2(5, 0), u("記載省略"));
        EXPECT_EQ(notes.Notes2(6, 0), u("該当なし"));
        EXPECT_EQ(notes.Notes2(7, 0), QString());
        EXPECT_EQ(notes.Notes3(0, 0), u("該当なし"));
        EXPECT_EQ(notes.Notes4(0, 0), u("税抜方式によっている。"));
        EXPECT_EQ(notes.Notes5(0, 0), u("該当なし"));
        EXPECT_EQ(notes.Notes5(1, 0), QString());
    }
}

TEST(OtherItemsReset, NamesPerPrefectureAndLayout)
{
    // A general name is numbered by the start of its section plus the item. Corporate sections 0
    // to 4 start at 1, 12, 20, 30 and 37, so section 2 item 7 is 20 + 7 = 27, and 11 is passed
    // over. Individual sections start at 1, 10, 15 and 24, so その他１０ occurs twice, as section 0
    // item 9 and section 1 item 0. Prefectures 1 and 27 replace some of these names. For
    // corporations the replacements depend on the layout, and 27 falls back to the general names
    // in layout 1.
    const struct {
        int prefecture;
        int layout;
        bool corporation;
        int section;
        int item;
        const char *expected;
    } cases[] = {
        {0, 0, true, 0, 0, "その他１"},   {0, 0, true, 0, 9, "その他１０"},  {0, 0, true, 0, 10, ""},
        {0, 0, true, 1, 0, "その他１２"}, {0, 0, true, 1, 7, "その他１９"},  {0, 0, true, 2, 7, "その他２７"},
        {0, 0, true, 3, 6, "その他３６"}, {0, 0, true, 4, 3, "その他４０"},  {0, 0, true, 5, 0, ""},
        {0, 0, false, 0, 9, "その他１０"}, {0, 0, false, 1, 0, "その他１０"}, {0, 0, false, 2, 8, "その他２３"},
        {0, 0, false, 3, 4, "その他２８"}, {0, 0, false, 4, 0, ""},
        {1, 0, true, 3, 0, "完成工事補償引当金"}, {1, 0, true, 0, 0, "その他１"},
        {1, 1, true, 0, 0, "販売用資産"}, {1, 1, true, 2, 0, "保険積立金"}, {1, 1, true, 3, 1, "未払消費税"},
        {27, 0, true, 0, 1, "仮払金"},  {27, 0, true, 3, 3, "未払消費税等"}, {27, 0, true, 4, 0, "引当金"},
        {27, 1, true, 0, 0, "その他１"}, {27, 1, true, 4, 0, "その他３７"},
        {1, 0, false, 2, 0, "未払費用"}, {1, 1, false, 2, 0, "未払費用"},
        {27, 0, false, 2, 0, "未払消費税"}, {27, 1, false, 2, 0, "未払消費税"},
    };
    for (const auto &c : cases) {
        ReviewDataOverride scope;
        ReviewDataSet &data = scope.data();
        data.glngPrefCode = c.prefecture;
        // InitOtherItems looks up the layout of its period here, so the value must be set before
        // the call.
        data.glngZaimuLayoutType[1] = c.layout;
        // A nonzero sum shows that the reset clears the moved-item sums along with the names.
        data.gdblMovedItemSums[3] = 7;
        InitOtherItems(1);
        const QString &name = c.corporation ? data.gtHojinSeparateItems[1].Name[c.section][c.item]
                                            : data.gtKojinSeparateItems[1].Name[c.section][c.item];
        EXPECT_EQ(name, u(c.expected)) << c.prefecture << "/" << c.layout << (c.corporation ? " corp " : " indiv ")
                                       << c.section << "," << c.item;
        EXPECT_EQ(data.gtHojinSeparateItems[1].Amount[0][0], Variant()) << "separate amounts are Empty";
        EXPECT_EQ(data.gdblMovedItemSums[3], 0.0);
    }
}

TEST(ZaimuFlagsReset, PrefectureFlags)
{
    // Each list holds the flags that must be 1. Prefecture 13 matches the general set, 1 adds flag
    // 7, and 27 adds 7, 8 and 15.
    const struct { int prefecture; std::initializer_list<int> set; } cases[] = {
        {0, {6, 14, 20}}, {13, {6, 14, 20}}, {1, {6, 7, 14, 20}}, {27, {6, 7, 8, 14, 15, 20}}};
    for (const auto &c : cases) {
        ReviewDataOverride scope;
        scope.data().glngPrefCode = c.prefecture;
        InitZaimuFlags();
        for (const ZaimuFlags &flags : scope.data().gtZaimuFlags) {
            for (int i = 0; i < 28; ++i) {
                // All 28 flags are compared, so a flag set by mistake fails as surely as a missing
                // one.
                const bool expected = std::find(c.set.begin(), c.set.end(), i) != c.set.end();
                EXPECT_EQ(flags.Flag[i], expected ? 1 : 0) << "prefecture " << c.prefecture << " flag " << i;
            }
        }
    }
}

TEST(ReviewDataReset, WholeSetDefaults)
{
    ReviewDataOverride scope;
    ReviewDataSet &data = scope.data();
    data.glngPrefCode = 27;
    data.glngZaimuLayoutType[0] = 1;   // read, not reset: every period still starts old
    // These three values must not survive: the reset has to return the period and the calc way to
    // 0 and to replace the three staff members.
    data.gbytCurrentPeriod = 3;
    data.glngZaimuCalcWay[4] = 2;
    data.gtReviewStaff = QList<ReviewStaffMember>(3);
    InitReviewDataSet();

    EXPECT_EQ(data.gbytCurrentPeriod, 0);
    EXPECT_EQ(data.glngPrefCode, 27);
    EXPECT_EQ(data.glngZaimuLayoutType[0], 1);
    // Option 1 receives the prefecture code, which is why the code itself has to outlive the
    // reset.
    EXPECT_EQ(data.glngReviewOptions[1], 27);
    EXPECT_EQ(data.glngReviewOptions[0], 0);
    EXPECT_EQ(data.glngZaimuCalcWay[4], 0);
    // The old name appears although the layout type of period 0 is 1.
    EXPECT_EQ(data.gtHojinZaimu[0].BSName[119], u("資本合計"));
    EXPECT_EQ(data.gtHojinZaimu[4].BSName[121], u("賞与"));
    EXPECT_EQ(data.glngOldFileOption, 1);

    // Staff, results, strings and technical-staff lists at their minimum sizes.
    EXPECT_EQ(data.glngReviewStaffCount, 50);
    ASSERT_EQ(data.gtReviewStaff.size(), 50);
    ASSERT_EQ(data.gcolStaffOrder.size(), 50);
    EXPECT_EQ(data.gcolStaffOrder.first(), 0);
    EXPECT_EQ(data.gcolStaffOrder.last(), 49);
    // The count is 0 although both result lists keep one element, so the size of a list does not
    // tell how many results there are.
    EXPECT_EQ(data.gintKeisinResultCount, 0);
    EXPECT_EQ(data.gtKeisinResults.size(), 1);
    EXPECT_EQ(data.gtKeisinResultsOld.size(), 1);
    EXPECT_EQ(data.glngReviewStringCount, 1);
    EXPECT_EQ(data.gtReviewStrings.size(), 1);
    for (int y = 0; y < kReviewYears; ++y) {
        EXPECT_EQ(data.gtTechStaffList[y].pageCount(), 1);
        // One page is 30 rows in the current list and 20 in the old one.
        EXPECT_EQ(data.gtTechStaffList[y].Entry.size(), 30);
        EXPECT_EQ(data.gtTechStaffListOld[y].Entry.size(), 20);
        EXPECT_EQ(data.gtTechStaffListOld[y].pageCount(), 1);
        EXPECT_EQ(data.gintKeisinTradePageCount[y], 1);
    }

    // Tax setting, SG&A columns, tax-excluded tables, work records.
    EXPECT_EQ(data.gtTaxSetting.InputMode, -1);
    EXPECT_EQ(data.gtTaxSetting.Rate, 5.0f);
    EXPECT_EQ(data.gtTaxSetting.Value, kIntegerZero);
    for (const SgaItem &item : data.gtSgaAllocation.Item) {
        // Column 5 starts with destination 4 and a zero amount. Column 6 is checked beside it to
        // show that this does not spread: its destination is 0 and its amount stays Empty.
        EXPECT_EQ(item.Destination[5], 4);
        EXPECT_EQ(item.Allocated[5], kIntegerZero);
        EXPECT_EQ(item.Destination[6], 0);
        EXPECT_EQ(item.Allocated[6], Variant());
        EXPECT_EQ(item.Amount, Variant());
    }
    EXPECT_EQ(data.gtSgaAllocation.Total1, Variant());
    // The corporate table has 16 rows for each of 101 lines, 1616 amounts in all.
    EXPECT_EQ(data.gtHojinPLTaxExcluded.Amount.size(), 16 * 101);
    EXPECT_EQ(data.gtKojinPLTaxExcluded.Lines.size(), 81);
    EXPECT_EQ(data.gtCostReportSections.Lines[40], kIntegerZero);
    // The yen copy of the statement is left Empty, unlike the statements themselves, whose amounts
    // become Integer 0.
    EXPECT_EQ(data.gtHojinZaimuYen.BS[0], Variant());

    // Applications.
    for (int p = 0; p < kPeriods; ++p) {
        const BunsekiApplication &application = data.gtBunsekiApplication[p];
        EXPECT_EQ(application.CompanyKind, 1);
        EXPECT_EQ(application.Field7, 1);
        EXPECT_EQ(application.Field8[0], 2);
        // The first entry holds the text 0, not an empty text. For the discounted notes the second
        // entry is checked as well and stays empty.
        EXPECT_EQ(application.Depreciation[0], u("0"));
        EXPECT_EQ(application.DiscountedNotes[0], u("0"));
        EXPECT_EQ(application.DiscountedNotes[1], QString());
        const OtherReviewItems &items = data.gtOtherReviewItems[p];
        EXPECT_EQ(items.Field1, 1);
        EXPECT_EQ(items.Field7[4], 1);
        // The sixth entry of Field7 stays 0. It is also the one that ApplyReadFixups does not
        // write when it copies the switches of an older file.
        EXPECT_EQ(items.Field7[5], 0);
        EXPECT_EQ(items.Field9[1], 2);
        EXPECT_EQ(items.Field10, 4);
        EXPECT_EQ(items.Field12(32, 2), kIntegerZero);
        EXPECT_EQ(items.Field15[0], Variant());
    }
    const KeisinApplication &keisin = data.gtKeisinApplication[2];
    EXPECT_EQ(keisin.TradeFlags.Field3[3], kIntegerZero);
    EXPECT_EQ(keisin.Kind.KindSwitch, (std::array<quint8, 7>{1, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(keisin.CompletedWorks(32, 2), kIntegerZero);
    EXPECT_EQ(keisin.Field7, 1);
    EXPECT_EQ(data.gtKeisinApplicationHeader[2].Head.Field1, (std::array<qint32, 3>{1, 0, 1}));
    EXPECT_EQ(data.gtKeisinApplicationHeader[2].Head.Field6, 2);
    EXPECT_EQ(data.gtTradeValueTables[28].Row[28].Values2[4], kIntegerZero);
    // Values3 is left Empty while Values2 in the same row is set to zero, so the two must not be
    // reset alike.
    EXPECT_EQ(data.gtTradeValueTables[28].Row[28].Values3[0], Variant());
}

TEST(PLDetailsReset, TaxMarks)
{
    ReviewDataOverride scope;
    ReviewDataSet &data = scope.data();
    InitPLDetails();
    // The sums catch a mark set in a cell that no case below names. They cannot tell where a mark
    // is, which is what the cases are for.
    int hojin = 0;
    for (quint8 mark : data.gtHojinPLBreakdown.TaxMark.cells)
        hojin += mark;
    int kojin = 0;
    for (quint8 mark : data.gtKojinPLBreakdown.TaxMark.cells)
        kojin += mark;
    EXPECT_EQ(hojin, 55);
    EXPECT_EQ(kojin, 50);
    const struct { bool corporation; int line; int row; int mark; } cases[] = {
        {true, 24, 1, 1}, {true, 24, 2, 0}, {true, 24, 3, 0}, {true, 24, 4, 1}, {true, 24, 12, 1},
        {true, 30, 12, 1}, {true, 30, 11, 0}, {true, 19, 2, 0}, {true, 32, 0, 1},
        {false, 3, 0, 0}, {false, 3, 1, 1}, {false, 22, 2, 0}, {false, 26, 5, 1}};
    for (const auto &c : cases) {
        const quint8 mark = c.corporation ? data.gtHojinPLBreakdown.TaxMark(c.line, c.row)
                                          : data.gtKojinPLBreakdown.TaxMark(c.line, c.row);
        EXPECT_EQ(mark, c.mark) << c.corporation << " " << c.line << "," << c.row;
    }
    const CostReportDetails &cost = data.gtCostReportDetails;
    EXPECT_EQ(cost.MaterialMark[10], 1);
    // Rows 3, 4, 15 and 16 pin both ends of the marked labour rows, so a loop that is off by one
    // at either end fails.
    EXPECT_EQ(cost.LabourMark[3], 0);
    EXPECT_EQ(cost.LabourMark[4], 1);
    EXPECT_EQ(cost.LabourMark[15], 1);
    EXPECT_EQ(cost.LabourMark[16], 0);
    EXPECT_EQ(cost.ExpenseMark[3], 0);
    EXPECT_EQ(cost.ExpenseMark[36], 1);
    EXPECT_EQ(cost.WipMark[2], 0);
}

TEST(CalcWay, FillsUnsetPeriodsFromEndDates)
{
    // A fixed date keeps the fallback cases from changing with the day the test is run.
    const QDate today(2026, 12, 14);
    // End dates up to 2006/04/30 give 1, those from 2006/05/01 to 2007/12/31 give 2, and later
    // ones give 3. The first four cases stand on both sides of the two limits. Text that is not a
    // date is treated like an empty one: period 4 then counts as 2026 - 4 = 2022 and gets 3.
    const struct {
        int period;
        qint32 before;
        const char *endDate;
        qint32 expected;
    } cases[] = {
        {0, 0, "2006/04/30", 1},
        {1, 0, "2006/05/01", 2},
        {2, 0, "2007/12/31", 2},
        {3, 0, "2008/01/01", 3},
        {4, 0, "not a date", 3},
        {5, 2, "2001/03/31", 2},   // set entries stay
        {6, 0, "", 3},             // today - 6 years = 2020
        {14, 0, "", 3},
    };
    ReviewDataOverride scope;
    ReviewDataSet &data = scope.data();
    for (const auto &c : cases) {
        data.glngZaimuCalcWay[c.period] = c.before;
        data.gtFiscalPeriods.EndDate[c.period] = u(c.endDate);
    }
    // Entry 15 is unset like the others, so its 0 after the call shows where the filling stops.
    data.glngZaimuCalcWay[15] = 0;
    FillCalcWay(today);
    for (const auto &c : cases)
        EXPECT_EQ(data.glngZaimuCalcWay[c.period], c.expected) << c.period << " " << c.endDate;
    EXPECT_EQ(data.glngZaimuCalcWay[15], 0) << "entries above 14 are left alone";

    // Without an end date a period counts back from today in calendar years.
    ReviewDataOverride early;
    // This second set has no end dates, so with all calc ways at 0 the result depends on the date
    // passed in alone.
    early.data().glngZaimuCalcWay.fill(0);
    // The first of January puts period 2 exactly on a limit: 2010 - 2 = 2008, whose first day
    // already gives 3. Period 3 falls a year before it and gets 2.
    FillCalcWay(QDate(2010, 1, 1));
    EXPECT_EQ(early.data().glngZaimuCalcWay[0], 3);   // the base period without a date
    EXPECT_EQ(early.data().glngZaimuCalcWay[2], 3);   // 2008/1/1
    EXPECT_EQ(early.data().glngZaimuCalcWay[3], 2);   // 2007/1/1
    EXPECT_EQ(early.data().glngZaimuCalcWay[4], 1);   // 2006/1/1
}

TEST(StaffOrder, ResetFollowsTheCount)
{
    ReviewDataOverride scope;
    ReviewDataSet &data = scope.data();
    data.glngReviewStaffCount = 3;
    // The old order is both shuffled and too long. It must be rebuilt as 0, 1, 2 from the count of
    // 3, so sorting the entries would not be enough: the 7 has to go.
    data.gcolStaffOrder = {2, 0, 1, 7};
    ResetStaffOrder();
    EXPECT_EQ(data.gcolStaffOrder, (QList<int>{0, 1, 2}));
}
