// Conversions between the record layouts of old review files and the current ones.

#include "reviewfilefixture.h"

#include "mdlFileIOOld.h"
#include "oldrecords.h"
#include "reviewdata.h"

#include <gtest/gtest.h>

using namespace fintrans;
using reviewfixture::u;

namespace {

// Every review year gets one page in both the current and the old list, so a test can write
// entry(0, 0) of either one, and convert in either direction, without sizing anything first.
std::unique_ptr<ReviewDataSet> emptySet()
{
    auto data = std::make_unique<ReviewDataSet>();
    for (int y = 0; y < kReviewYears; ++y) {
        data->gtTechStaffList[y].resize(1);
        data->gtTechStaffListOld[y].resize(1);
    }
    return data;
}

// An old list of `pages` pages in year 0 whose every row is a person named "p<page>-<row>".
void fillOldPeople(ReviewDataSet &data, int pages)
{
    // The name encodes the position: person n of the whole list is "p<n / 20>-<n % 20>", which
    // lets a test work out the name it expects at any place after the rows are repaged.
    TechStaffListOld &old = data.gtTechStaffListOld[0];
    old.resize(pages);
    for (int i = 0; i < pages; ++i) {
        for (int j = 0; j < 20; ++j)
            old.entry(i, j).Texts[0] = QStringLiteral("p%1-%2").arg(i).arg(j);
    }
}

} // namespace

TEST(OldLayouts, OldPagesOf20BecomePagesOf30)
{
    // Three old pages hold 60 people and fill two current pages exactly, so 30 rows are used on
    // the last one. Four hold 80, which split 30 + 30 + 20 over three pages.
    const struct { int oldPages; int pages; int rowsOnLast; } cases[] = {{1, 1, 20}, {2, 2, 10}, {3, 2, 30}, {4, 3, 20}};
    for (const auto &c : cases) {
        auto data = emptySet();
        fillOldPeople(*data, c.oldPages);
        ConvertTechStaffFromOld(*data, 0);
        const TechStaffList &list = data->gtTechStaffList[0];
        // This has to be an ASSERT: the loops below index pages up to this count.
        ASSERT_EQ(list.pageCount(), c.pages) << c.oldPages;
        // The people keep their order, 30 to a page.
        for (int n = 0; n < c.oldPages * 20; ++n)
            EXPECT_EQ(list.entry(n / 30, n % 30).Field1[0], QStringLiteral("p%1-%2").arg(n / 20).arg(n % 20)) << n;
        // Whatever follows the last person must equal a default entry, not just have an empty
        // name. With one old page that covers rows 20 to 29; with three the last page is full and
        // the loop does not run.
        for (int row = c.rowsOnLast; row < 30; ++row)
            EXPECT_EQ(list.entry(c.pages - 1, row), TechStaffEntry{}) << row;
    }
}

// An old row holds five qualification codes, so a person with more spills onto rows marked "+".
// The test checks the split row by row, then converts the old list alone into a fresh set and
// compares the person field by field.
TEST(OldLayouts, ManyCodesTakeContinuationRowsAndComeBack)
{
    auto data = emptySet();
    TechStaffEntry &person = data->gtTechStaffList[0].entry(0, 0);
    person.Field1 = {u("山田"), u("太郎"), u("ﾔﾏﾀﾞ"), u("ﾀﾛｳ")};
    person.Field2 = QStringLiteral("S45/1/2");
    // Twelve codes split 5 + 5 + 2, which means one row for the person and two continuation rows.
    for (int k = 0; k < 12; ++k)
        person.QualificationCodes[k] = qint16(100 + k);
    // The old row has a single pair of trades, while the current entry has them both here and in
    // the first two slots of Field15. Both places get the same values because the way back fills
    // both from that one pair.
    person.Field5 = {3, 7};
    person.Field15[0] = 3;
    person.Field15[1] = 7;
    person.Field9 = u("番号");
    person.Field10[4] = u("五");
    // The neighbour shows that later people move down: current row 1 must land on old row 3, after
    // the two continuation rows.
    data->gtTechStaffList[0].entry(0, 1).Field1[0] = u("次の人");
    // Current classes 5 to 7 correspond to old classes 0 to 2, so class 6 is expected as old class
    // 1 and the total of class 7 as old total 2.
    data->gtTechStaffList[0].TradeCount(6, 4) = 11;
    data->gtTechStaffList[0].ClassTotal[7] = 12;

    ConvertTechStaffToOld(*data, 0);
    const TechStaffListOld &old = data->gtTechStaffListOld[0];
    // 30 rows, the first person on three: 32 old rows, two pages.
    ASSERT_EQ(old.pageCount(), 2);
    const QStringList marks{QString(), QStringLiteral("+"), QStringLiteral("+"), QString()};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(old.entry(0, r).Continuation, marks[r]) << r;
    // The unused places of the last continuation row are zero, which marks the end of the codes.
    const std::array<qint16, 5> codes[3] = {{100, 101, 102, 103, 104}, {105, 106, 107, 108, 109}, {110, 111, 0, 0, 0}};
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(old.entry(0, r).QualificationCodes, codes[r]) << r;
    // The trades go with the last row the person took.
    EXPECT_EQ(old.entry(0, 0).Trades, (std::array<quint8, 2>{0, 0}));
    EXPECT_EQ(old.entry(0, 2).Trades, (std::array<quint8, 2>{3, 7}));
    EXPECT_EQ(old.entry(0, 3).Texts[0], u("次の人"));
    EXPECT_EQ(old.TradeCount(1, 4), 11);
    EXPECT_EQ(old.ClassTotal[2], 12);

    // And back: one entry with the same 12 codes and the trades.
    auto back = emptySet();
    // Only the old list is handed over, so everything checked below must have come through the old
    // layout.
    back->gtTechStaffListOld = data->gtTechStaffListOld;
    ConvertTechStaffFromOld(*back, 0);
    const TechStaffEntry &again = back->gtTechStaffList[0].entry(0, 0);
    // The whole array is compared, so the places after the twelfth code must come back unset as
    // well.
    EXPECT_EQ(again.QualificationCodes, person.QualificationCodes);
    EXPECT_EQ(again.Field1, person.Field1);
    EXPECT_EQ(again.Field2, person.Field2);
    EXPECT_EQ(again.Field5, person.Field5);
    EXPECT_EQ(again.Field15[0], 3);
    EXPECT_EQ(again.Field15[1], 7);
    EXPECT_EQ(again.Field9, person.Field9);
    EXPECT_EQ(again.Field10, person.Field10);
    EXPECT_EQ(back->gtTechStaffList[0].entry(0, 1).Field1[0], u("次の人"));
    EXPECT_EQ(back->gtTechStaffList[0].TradeCount(6, 4), 11);
    EXPECT_EQ(back->gtTechStaffList[0].ClassTotal[7], 12);
    // The list grows on the round trip. Two old pages are 40 rows, less the two continuation rows
    // makes 38 people, and these need two pages where there was one.
    EXPECT_EQ(back->gtTechStaffList[0].pageCount(), 2);
}

// Thousands of people, every seventh with twelve codes (two continuation rows): the old list
// takes exactly the pages its rows fill, and back every person is where it was.
TEST(OldLayouts, ThousandsOfPeopleGoToTheOldPagesAndComeBackInOrder)
{
    constexpr int people = 2000;
    auto data = emptySet();
    TechStaffList &list = data->gtTechStaffList[0];
    // Rounded up, 2000 people take 67 pages, or 2010 rows, leaving ten empty entries after the
    // last person.
    list.resize((people + 29) / 30);
    // Twelve codes take three old rows and one code takes one, so the offset between current and
    // old rows keeps growing through the list.
    const auto codesOf = [](int n) { return n % 7 == 0 ? 12 : 1; };
    for (int n = 0; n < people; ++n) {
        TechStaffEntry &person = list.entry(n / 30, n % 30);
        person.Field1[0] = QStringLiteral("p%1").arg(n);
        for (int k = 0; k < codesOf(n); ++k)
            person.QualificationCodes[k] = qint16(100 + k);
        person.Field5 = {quint8(1 + n % 28), 0};
    }
    // A copy taken before the conversion, so the final comparison does not depend on the converter
    // leaving its source alone.
    const TechStaffList before = list;

    ConvertTechStaffToOld(*data, 0);
    const TechStaffListOld &old = data->gtTechStaffListOld[0];
    // Every entry of the list takes a row (the empty ones after the last person too).
    int rows = list.pageCount() * 30;
    // Of the numbers 0 to 1999, 286 are divisible by seven, each adding two rows: 2010 + 572 =
    // 2582 old rows, or 130 pages.
    for (int n = 0; n < people; ++n)
        rows += codesOf(n) > 10 ? 2 : 0;
    ASSERT_EQ(old.pageCount(), (rows + 19) / 20);
    // Walks the old list in step with the people: person 0 starts at row 0, person 1 at row 3,
    // person 7 at row 9.
    int row = 0;
    for (int n = 0; n < people; ++n) {
        const TechStaffEntryOld &first = old.entry(row / 20, row % 20);
        // One misplaced row would shift everyone after it, so the test stops at the first
        // mismatch.
        ASSERT_EQ(first.Texts[0], QStringLiteral("p%1").arg(n)) << n;
        ASSERT_TRUE(first.Continuation.isEmpty()) << n;
        row += codesOf(n) > 10 ? 3 : 1;
    }

    auto back = emptySet();
    back->gtTechStaffListOld = data->gtTechStaffListOld;
    ConvertTechStaffFromOld(*back, 0);
    const TechStaffList &again = back->gtTechStaffList[0];
    // The blank rows that fill the last old page come back as empty people.
    const int persons = old.pageCount() * 20 - (rows - list.pageCount() * 30);
    // The 130 old pages hold 2600 rows, and without the 572 continuation rows 2028 people remain.
    // They take 68 pages, one more than the list started with.
    ASSERT_EQ(again.pageCount(), (persons + 29) / 30);
    for (int n = 0; n < people; ++n) {
        const TechStaffEntry &was = before.entry(n / 30, n % 30);
        const TechStaffEntry &is = again.entry(n / 30, n % 30);
        ASSERT_EQ(is.Field1, was.Field1) << n;
        ASSERT_EQ(is.QualificationCodes, was.QualificationCodes) << n;
        ASSERT_EQ(is.Field5, was.Field5) << n;
    }
    for (int n = people; n < again.pageCount() * 30; ++n)
        ASSERT_TRUE(again.entry(n / 30, n % 30).Field1[0].isEmpty()) << n;
}

// Continuation rows are joined by their order in the list, not within a page: a person on the last
// row of one page goes on at the first row of the next.
TEST(OldLayouts, ContinuationAcrossAnOldPageIsJoined)
{
    auto data = emptySet();
    TechStaffListOld &old = data->gtTechStaffListOld[0];
    old.resize(2);
    // A continuation row before any person belongs to nobody.
    old.entry(0, 0).Continuation = QStringLiteral("+");
    // The nines appear nowhere else, so they would show up if these codes were given to a
    // neighbouring person.
    old.entry(0, 0).QualificationCodes = {9, 9, 9, 9, 9};
    old.entry(0, 19).Texts[0] = u("境目");
    old.entry(0, 19).QualificationCodes = {1, 2, 3, 4, 5};
    old.entry(1, 0).Continuation = QStringLiteral("+");
    old.entry(1, 0).QualificationCodes = {6, 7, 0, 0, 0};
    old.entry(1, 0).Trades = {4, 5};
    ConvertTechStaffFromOld(*data, 0);
    const TechStaffList &list = data->gtTechStaffList[0];
    // Rows 1-18 of page 0 are empty people; the person of row 19 is the 19th row.
    const TechStaffEntry &person = list.entry(0, 18);
    EXPECT_EQ(person.Field1[0], u("境目"));
    // Five codes from the person's own row and two from the next page; the zero after them shows
    // that nothing more was appended.
    const std::array<qint16, 8> firstCodes{1, 2, 3, 4, 5, 6, 7, 0};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(person.QualificationCodes[k], firstCodes[k]) << k;
    EXPECT_EQ(person.Field5, (std::array<quint8, 2>{4, 5}));
    // Current row 0 comes from old row 1, because the orphan takes no place in the new list.
    EXPECT_EQ(list.entry(0, 0).QualificationCodes[0], 0) << "the orphan row is dropped";
    // 1 orphan + 19 people on page 0, 19 people on page 1: 38 current rows.
    EXPECT_EQ(list.pageCount(), 2);
}

TEST(OldLayouts, ResultGroupsMapBothWays)
{
    // The stored count is the index of the last result, not the number of results: 0 means one
    // entry and 2 means three.
    for (int count : {0, 2}) {
        auto data = emptySet();
        data->gintKeisinResultCount = qint16(count);
        data->gtKeisinResultsOld = QList<KeisinResultOld>(count + 1);
        for (int i = 0; i <= count; ++i) {
            KeisinResultOld &old = data->gtKeisinResultsOld[i];
            old.Field2 = QStringLiteral("r%1").arg(i);
            old.Field5 = 1000 + i;
            old.Field7[3] = vb::Variant(qint32(i));
            // Each value tells its group, since t + i is at most 34 and stays below the step of
            // 100 between groups.
            for (int t = 0; t < 33; ++t)
                for (int g = 0; g < 3; ++g)
                    old.TradeValues(t, g) = 100 * g + t + i;
        }
        ConvertReviewResultsFromOld(*data);
        ASSERT_EQ(data->gtKeisinResults.size(), count + 1);
        for (int i = 0; i <= count; ++i) {
            const KeisinResult &r = data->gtKeisinResults[i];
            EXPECT_EQ(r.Field2, QStringLiteral("r%1").arg(i));
            EXPECT_EQ(r.Field5.type(), vb::Variant::Type::Long);
            EXPECT_EQ(r.Field5.toDouble(), 1000 + i);
            EXPECT_TRUE(r.Field8[0].isEmpty());
            // Old groups 0, 1 and 2 go to groups 5, 6 and 7 and are repeated in 1, 3 and 4, while
            // 0 and 2 stay zero. For example, old group 1 of trade 7 in result 2 holds 109,
            // expected in both 3 and 6.
            for (int t = 0; t < 33; ++t) {
                EXPECT_EQ(r.TradeValues(t, 0), 0);
                EXPECT_EQ(r.TradeValues(t, 2), 0);
                EXPECT_EQ(r.TradeValues(t, 1), r.TradeValues(t, 5));
                EXPECT_EQ(r.TradeValues(t, 3), r.TradeValues(t, 6));
                EXPECT_EQ(r.TradeValues(t, 4), r.TradeValues(t, 7));
                EXPECT_EQ(r.TradeValues(t, 6), 100 + t + i);
            }
        }
        // Kept so that the way back can be compared with the complete old records, including
        // fields not checked one by one above.
        const QList<KeisinResultOld> before = data->gtKeisinResultsOld;
        ConvertReviewResultsToOld(*data);
        EXPECT_EQ(data->gtKeisinResultsOld, before);
    }

    // A current field 5 that is no number gives 0 in the old one.
    auto data = emptySet();
    data->gtKeisinResults = QList<KeisinResult>(1);
    data->gtKeisinResults[0].Field5 = vb::Variant(u("なし"));
    ConvertReviewResultsToOld(*data);
    EXPECT_EQ(data->gtKeisinResultsOld[0].Field5, 0);
}

TEST(OldLayouts, FiscalPeriodsAndSmallTables)
{
    auto data = emptySet();
    data->gtCompanyInfo.PeriodNo = QStringLiteral("30");
    // Only slots 0, 1 and 3 are used, as start, end and profit date of period 0. The letters x, y
    // and z fill the slots that must not turn up there.
    data->gtCompanyInfo.Dates = {QStringLiteral("s0"), QStringLiteral("e0"), QStringLiteral("x"), QStringLiteral("p0"),
                                 QStringLiteral("y"), QStringLiteral("z")};
    data->gtKyokaBasicInfo.PeriodNumbers = {QStringLiteral("29"), QStringLiteral("28")};
    data->gtKyokaBasicInfo.FirstPeriodDates = {QStringLiteral("s1"), QStringLiteral("e1"), QStringLiteral("p1")};
    data->gtKyokaBasicInfo.SecondPeriodDates = {QStringLiteral("s2"), QStringLiteral("e2"), QStringLiteral("p2")};
    ConvertFiscalPeriodsFromOld(*data);
    const FiscalPeriods &periods = data->gtFiscalPeriods;
    EXPECT_EQ((QStringList{periods.PeriodNo[0], periods.PeriodNo[1], periods.PeriodNo[2]}), (QStringList{"30", "29", "28"}));
    EXPECT_EQ((QStringList{periods.StartDate[0], periods.EndDate[0], periods.ProfitDate[0]}), (QStringList{"s0", "e0", "p0"}));
    EXPECT_EQ((QStringList{periods.StartDate[2], periods.EndDate[2], periods.ProfitDate[2]}), (QStringList{"s2", "e2", "p2"}));

    // A fresh set is needed, because the periods already converted above would hide the fields
    // this variant leaves empty.
    auto data80 = emptySet();
    data80->gtCompanyInfo = data->gtCompanyInfo;
    data80->gtKyokaBasicInfo = data->gtKyokaBasicInfo;
    // This variant gives the earlier periods their start and end dates but neither number nor
    // profit date; period 0 is still filled from the company record.
    ConvertFiscalPeriodsFromOld80(*data80);
    EXPECT_EQ(data80->gtFiscalPeriods.PeriodNo[1], QString());
    EXPECT_EQ(data80->gtFiscalPeriods.ProfitDate[1], QString());
    EXPECT_EQ(data80->gtFiscalPeriods.EndDate[1], QStringLiteral("e1"));
    EXPECT_EQ(data80->gtFiscalPeriods.ProfitDate[0], QStringLiteral("p0"));

    OldReviewRecords old;
    old.gtCompletedWorksOld.Columns[2][30] = QStringLiteral("last");
    old.gtCompletedWorksOld.Field2 = 5;
    old.gtFixedAssetRegisterOld.Column3[30] = QStringLiteral("c3");
    old.gtReviewTextEntriesOld[14].Texts[2] = QStringLiteral("t");
    // The old columns end at index 30. Completed works clears the entry beyond that, whereas the
    // two conversions after it leave alone what the old record has no place for, here Column4 and
    // the fourth text.
    data->gtCompletedWorksInput.Columns[2][31] = QStringLiteral("gone");
    data->gtFixedAssetRegister.Column4[0] = QStringLiteral("kept");
    data->gtReviewTextEntries[14].Texts[3] = QStringLiteral("kept");
    ConvertCompletedWorksFromOld(old, *data);
    ConvertFixedAssetsFromOld(old, *data);
    ConvertReviewTextEntriesFromOld(old, *data);
    EXPECT_EQ(data->gtCompletedWorksInput.Columns[2][30], QStringLiteral("last"));
    EXPECT_EQ(data->gtCompletedWorksInput.Columns[2][31], QString());
    EXPECT_EQ(data->gtCompletedWorksInput.Field2, 5);
    EXPECT_EQ(data->gtFixedAssetRegister.Column3[30], QStringLiteral("c3"));
    EXPECT_EQ(data->gtFixedAssetRegister.Column4[0], QStringLiteral("kept"));
    EXPECT_EQ(data->gtReviewTextEntries[14].Texts[2], QStringLiteral("t"));
    EXPECT_EQ(data->gtReviewTextEntries[14].Texts[3], QStringLiteral("kept"));
}

TEST(OldLayouts, OtherLinesGoToSeparateItems)
{
    auto data = emptySet();
    for (int k = 0; k < 5; ++k) {
        for (int i = 0; i < 121; ++i)
            data->gtHojinZaimu[k].BS[i] = vb::Variant(qint32(1000 * k + i));
        for (int i = 0; i < 131; ++i)
            data->gtHojinZaimu[k].BSName[i] = QStringLiteral("h%1").arg(i);
        for (int i = 0; i < 61; ++i) {
            data->gtKojinZaimu[k].BS[i] = vb::Variant(qint32(1000 * k + i));
            data->gtKojinZaimu[k].BSName[i] = QStringLiteral("k%1").arg(i);
        }
    }
    CopyOtherLinesToSeparateItems(*data);
    // Amounts and names have separate line numbers, because the name tables have more entries than
    // the amount tables, and the gap differs by section: hojin section 1 uses 38 for both, section
    // 3 starts at amount 75 and name 78.
    const struct { bool hojin; int section; int entry; int amount; int name; } cases[] = {
        {true, 0, 0, 11, 12}, {true, 0, 4, 15, 16}, {true, 1, 0, 38, 38}, {true, 2, 0, 47, 48}, {true, 3, 0, 75, 78},
        {true, 3, 4, 79, 82}, {true, 4, 0, 87, 91}, {true, 4, 1, 88, 92}, {false, 0, 0, 7, 8}, {false, 0, 2, 9, 10},
        {false, 1, 0, 19, 21}, {false, 2, 2, 33, 36}, {false, 3, 1, 38, 42},
    };
    for (int k = 0; k < 3; ++k) {
        for (const auto &c : cases) {
            const vb::Variant &amount = c.hojin ? data->gtHojinSeparateItems[k].Amount[c.section][c.entry]
                                                : data->gtKojinSeparateItems[k].Amount[c.section][c.entry];
            const QString &name = c.hojin ? data->gtHojinSeparateItems[k].Name[c.section][c.entry]
                                          : data->gtKojinSeparateItems[k].Name[c.section][c.entry];
            EXPECT_EQ(amount.toDouble(), 1000 * k + c.amount) << k << " " << c.section << " " << c.entry;
            // Names were filled alike for every period, so this checks the line and the kind of
            // statement; the amount above is what ties an item to its period.
            EXPECT_EQ(name, QStringLiteral("%1%2").arg(c.hojin ? "h" : "k").arg(c.name));
        }
        // Hojin section 1 receives one line and kojin section 3 two, so the next place in each
        // must stay empty.
        EXPECT_TRUE(data->gtHojinSeparateItems[k].Amount[1][1].isEmpty());
        EXPECT_TRUE(data->gtKojinSeparateItems[k].Amount[3][2].isEmpty());
    }
    // Statements were filled for all five periods, but only the first three are copied into
    // separate items.
    EXPECT_TRUE(data->gtHojinSeparateItems[3].Amount[0][0].isEmpty());
    EXPECT_TRUE(data->gtKojinSeparateItems[4].Amount[0][0].isEmpty());
}
