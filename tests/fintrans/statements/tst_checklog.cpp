/*
 * Tests how CDataCheck compares totals, words its findings and keeps them, and how the
 * CDataCheckLogs container orders and finds its entries. The fixture tests put amounts or names
 * into the shared data set, call the check and read the outcome through errnum, ErrMessage,
 * ErrLevel and ErrLogs. Findings pile up in a check object, so positions in those lists depend on
 * the order of the calls.
 */
#include "checkfixture.h"

using fintrans::CDataCheck;

TEST(CheckLog, ToleranceIs999YenPerItemLine)
{
    // The amounts a and b are in thousands of yen, and the limit is n times 999 yen. So 0.5
    // against 0 is 500 yen and passes with one line, while 5.001 against 5 is 1 yen and fails
    // against a limit of 0.
    const struct { double a, b; qint32 n; bool within; } cases[] = {
        {12, 10, 3, true},     // 2,000 yen <= 2,997
        {13, 10, 3, false},    // 3,000 yen > 2,997
        {5, 5, 0, true},       // only an exact match with no item lines
        {5, 5.001, 0, false},
        {-1, 1, 2, false},     // 2,000 yen > 1,998
        {0.5, 0, 1, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CDataCheck::WithinTolerance(c.a, c.b, c.n), c.within) << c.a << " " << c.b << " " << c.n;
}

TEST(CheckLog, YearLabels)
{
    // Years outside 0 to 2 fall back on the label of the base period, as 3 and -1 show.
    const struct { qint32 year; const char *label; } cases[] = {
        {0, "（基準決算）"}, {1, "（前期）"}, {2, "（前々期）"}, {3, "（基準決算）"}, {-1, "（基準決算）"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CDataCheck::yearLabel(c.year), u(c.label)) << c.year;
}

class CheckTotal : public CheckTest
{
};

TEST_F(CheckTotal, AtMostOneFindingPerTotal)
{
    // Total line 18 of the corporation balance sheet of the previous period.
    const struct { vb::Variant total; double expected; bool hasItems; const char *noTotal; const char *text; qint32 level; } cases[] = {
        {vb::Variant(), 0, false, "N", nullptr, 0},
        {vb::Variant(qint32(0)), 0, false, "N", nullptr, 0},
        {vb::Variant(qint32(5)), 0, false, "N", "（前期）I", 0},     // total without items: warning
        {vb::Variant(qint32(5)), 5, true, "N", nullptr, 0},
        {vb::Variant(qint32(10)), 12, true, "N", nullptr, 0},      // within 3 x 999 yen
        {vb::Variant(qint32(10)), 13, true, "N", "（前期）M", 1},
        {vb::Variant(), 7, true, "N", "（前期）N", 1},             // missing total, a text for it
        {vb::Variant(), 7, true, "", nullptr, 0},                  // missing total, no text
        {vb::Variant(u("abc")), 7, true, "N", "（前期）N", 1},     // text in a total is no total
    };
    check.setSelYear(1);
    int expectedCount = 0;
    for (const auto &c : cases) {
        data.gtHojinZaimu[1].BS[18] = c.total;
        // Findings of earlier cases stay in the check, so the count before the call is also the
        // index of the finding this case may add.
        const int before = check.errnum();
        // The 3 is the number of item lines for the tolerance: 10 against 12 is off by 2,000 yen,
        // inside 2,997, but 10 against 13 is off by 3,000. The last two numbers are the form and
        // item logged with the finding.
        check.CheckZaimuTotal(c.expected, 3, 18, c.hasItems, u("I"), u("M"), u(c.noTotal), fintrans::kPartHojinBS, 1,
                              7, 204);
        if (!c.text) {
            EXPECT_EQ(check.errnum(), before) << c.expected;
            continue;
        }
        ++expectedCount;
        ASSERT_EQ(check.errnum(), before + 1) << c.text;
        EXPECT_EQ(check.ErrMessage(before), u(c.text));
        EXPECT_EQ(check.ErrLevel(before), c.level);
    }
    EXPECT_EQ(check.errnum(), expectedCount);
}

TEST_F(CheckTotal, IndividualPartsReadTheIndividualRecordAndCountAsKubun2)
{
    // Only the individual record gets the 9. An empty total without items gives no finding, so the
    // expected warning proves which record was read.
    data.gtKojinZaimu[0].PL[48] = vb::Variant(qint32(9));
    check.CheckZaimuTotal(0, 3, 48, false, u("I"), u("M"), u("N"), fintrans::kPartKojinPL, 0, 12, 141);
    EXPECT_EQ(findingsOf(check), (QList<Finding>{{u("（基準決算）I"), 0, 12, 141, 2}}));
}

TEST_F(CheckTotal, AddErrLogKeepsListsAndLogsInStep)
{
    check.setSelYear(2);
    // The year comes from setSelYear at the moment of adding, so a later change leaves this entry
    // at 2. The same text added again below is logged again, not merged.
    check.AddErrLog(u("a"), 1, 2, 11, 50);
    check.setSelYear(0);
    check.AddErrLog(u("a"), 0, 1, 7, 47);
    check.AddErrLog(u("b"), 1, 1, 8, 48);
    ASSERT_EQ(check.errnum(), 3);
    const QList<const fintrans::CDataCheckLog *> logs = check.ErrLogs().items();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(check.ErrMessage(i), logs[i]->ErrLog1);
        EXPECT_EQ(check.ErrLevel(i), logs[i]->Level);
        EXPECT_EQ(logs[i]->Category2, -1);
    }
    EXPECT_EQ(logs[0]->YearFlg, 2);
    EXPECT_EQ(logs[1]->YearFlg, 0);
    EXPECT_EQ(logs[0]->Kubun, 2);
    EXPECT_EQ(logs[2]->ViewForm, 8);
    EXPECT_EQ(logs[2]->Category1, 48);
}

TEST(CheckLogs, InsertsBeforeAPositionAndFindsByKey)
{
    fintrans::CDataCheckLogs logs;
    // Positions count from 1, and 0 means none given, which appends. After "first" and "keyed",
    // Add(1) puts "inserted" in front; 9 lies past the end and appends. Item(2) is therefore
    // "first", and Item(5) finds nothing among four entries.
    logs.Add()->ErrLog1 = u("first");
    logs.Add(0, u("k"))->ErrLog1 = u("keyed");
    logs.Add(1)->ErrLog1 = u("inserted");
    logs.Add(9)->ErrLog1 = u("appended");
    EXPECT_EQ(logs.Add(0, u("k")), nullptr) << "a key is given once";
    ASSERT_EQ(logs.Count(), 4);
    QStringList order;
    for (const fintrans::CDataCheckLog *log : logs.items())
        order.append(log->ErrLog1);
    EXPECT_EQ(order, (QStringList{u("inserted"), u("first"), u("keyed"), u("appended")}));
    EXPECT_EQ(logs.Item(u("k"))->ErrLog1, u("keyed"));
    EXPECT_EQ(logs.Item(2)->ErrLog1, u("first"));
    EXPECT_EQ(logs.Item(5), nullptr);
    logs.Remove(u("k"));
    EXPECT_EQ(logs.Count(), 3);
    EXPECT_EQ(logs.Item(u("k")), nullptr);
}

TEST_F(CheckTotal, EquityItemNames)
{
    // Items 6 and 7 join an equity column name with a statement name of the current period: 別途 and
    // 準備金 give 別途準備金. The text in period 0 would show up if the wrong record were read.
    data.gbytCurrentPeriod = 1;
    data.gtEquityChanges[1].ColumnName[0] = u("別途");
    data.gtEquityChanges[1].ColumnName[1] = u("特別");
    data.gtHojinZaimu[1].BSName[109] = u("準備金");
    data.gtHojinZaimu[1].BSName[110] = u("積立金");
    data.gtHojinZaimu[0].BSName[109] = u("wrong period");
    const struct { qint32 item; const char *name; } cases[] = {
        {0, "資本金"}, {3, "その他資本剰余金"}, {6, "別途準備金"}, {7, "特別積立金"}, {8, "繰越利益剰余金"},
        {12, "株主資本合計"}, {17, "新株予約権"}, {18, "純資産合計"}, {19, ""}, {-1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CDataCheck::GetHendoItemName(c.item), u(c.name)) << c.item;
}
