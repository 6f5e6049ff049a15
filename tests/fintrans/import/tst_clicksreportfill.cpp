// The report-file readers into the single detail records, on report files whose items are all
// distinct: every cell of the target is checked, those that take items and those left at 0.
//
// The expectations are stated here by statement line, with the items the report-file steps add
// into that line (the corporation and individual statements, the cost report, the Hokkaido
// balance sheet): a breakdown line holds exactly those items, one a row in the order given
// ({} for a row that stays 0; several items for a row that takes their sum).

#include "reportfilebuilder.h"

#include <clicksreportfile.h>
#include <clicksreportsteps.h>
#include <reviewdata.h>

#include <decimal.h>
#include <testsupport.h>

#include <QMap>

#include <gtest/gtest.h>

#include <set>

using namespace fintrans;
using namespace fintrans::mdlConvertClicksToZaimu;
using vb::Decimal;

namespace {

// Item n of a section is worth its section's base plus 1000 × n + 1, so a cell of k items ends
// in k and no sum equals another cell's.
constexpr qint64 kBalanceBase = 1000000;
// The bases lie far enough apart for the sections never to overlap: the balance sheet values end
// at 1250001, the profit and loss values at 3200001 and the cost values at 5100001. A wrong single
// item in a failure message therefore shows which section it came from.
constexpr qint64 kProfitBase = 3000000;
constexpr qint64 kCostBase = 5000000;

// Item 3 of the balance sheet is 1000000 + 3000 + 1 = 1003001.
qint64 value(qint64 base, int item)
{
    return base + 1000 * qint64(item) + 1;
}

using Rows = QList<QList<int>>;       // the items of rows 0, 1, 2, ... of one line
using Lines = QMap<int, Rows>;        // breakdown line -> its rows

// Gives the text a cell must hold. For balance items 34 and 4 that is 1034001 + 1004001 = 2038002,
// whose last digit counts the two items. With items to subtract the bases and the ones cancel out:
// profit item 119 less 120 gives -1000. No items at all give "0".
QString sumText(qint64 base, const QList<int> &items, const QList<int> &minus = {})
{
    qint64 sum = 0;
    for (const int item : items)
        sum += value(base, item);
    for (const int item : minus)
        sum -= value(base, item);
    return QString::number(sum);
}

// Every cell of a breakdown grid: the expected sums where the lines say, "0" everywhere else.
template<typename GridT>
void expectGrid(const GridT &amounts, int lines, int rows, qint64 base, const Lines &expected,
                const QMap<std::pair<int, int>, QString> &special = {})
{
    // Walks the whole grid and not just the listed lines, so an amount that lands in a wrong cell
    // fails twice: once where it is lacking and once where "0" was expected. Callers must pass the
    // grid's own dimensions for this to hold.
    for (int line = 0; line < lines; ++line) {
        for (int row = 0; row < rows; ++row) {
            QString want = QStringLiteral("0");
            if (const auto it = expected.constFind(line); it != expected.cend() && row < it->size())
                want = it->at(row).isEmpty() ? QStringLiteral("0") : sumText(base, it->at(row));
            // Looked up last, so a special cell wins over the lines. It is meant for cells that
            // are not a plain sum, such as differences.
            if (const auto it = special.constFind({line, row}); it != special.cend())
                want = *it;
            EXPECT_EQ(amounts(line, row), want) << "line " << line << " row " << row;
        }
    }
}

// The items the expectations place, each once.
std::set<int> placed(const Lines &lines)
{
    // Flattens the expected lines into a set for comparison with the full list of items. That
    // checks the expectations themselves: an item forgotten or listed twice in a table is reported
    // even if the grid happens to agree.
    std::set<int> items;
    for (const Rows &rows : lines) {
        for (const QList<int> &row : rows) {
            for (const int item : row)
                EXPECT_TRUE(items.insert(item).second) << "item " << item << " placed twice";
        }
    }
    return items;
}

// Tests run in two steps. read() writes a report file and loads it into the shared report buffers,
// then a Fill function moves the buffers into the review data. Anything else a Fill function
// depends on, such as the prefecture code or a preset caption, has to be set in d() before that
// second step.
class ReportFill : public ::testing::Test
{
protected:
    // The buffers outlive a single test, so they are reset before and after each one; otherwise
    // items of an earlier report could show up in cells that should be 0.
    void SetUp() override { ResetClicksReportBuffers(); }
    void TearDown() override { ResetClicksReportBuffers(); }

    // A report of the kind whose value sections hold distinct items; item names as given.
    void read(ReportFileBuilder::Kind kind, const QMap<int, QString> &names = {})
    {
        // Every item gets a value, including those that belong to no statement line. An item taken
        // by mistake therefore changes some cell and cannot hide behind a zero.
        ReportFileBuilder file(kind);
        for (int item = 0; item < 251; ++item)
            file.set(":Report1N", item, QString::number(value(kBalanceBase, item)));
        for (int item = 0; item < 201; ++item)
            file.set(":Report2N", item, QString::number(value(kProfitBase, item)));
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            file.set(":ItemN1B", it.key(), it.value());
        // Only the corporation's report gets the cost section and the one item of the fourth
        // section. The individual's cost items are part of the profit and loss section.
        const bool hojin = kind == ReportFileBuilder::Hojin;
        if (hojin) {
            for (int item = 0; item < 101; ++item)
                file.set(":Report3N", item, QString::number(value(kCostBase, item)));
            file.set(":Report4N", 1, QStringLiteral("777"));
        }
        const QString folder = testsupport::freshFolder(QStringLiteral("reportfill"));
        const QString path = file.write(folder + (hojin ? QStringLiteral("/H0001.txt") : QStringLiteral("/K0001.txt")));
        // ASSERT_TRUE can only stand in a function that returns void, which is why read() reports
        // a failed read this way and returns nothing.
        ASSERT_TRUE(hojin ? ReadHojinReportFile(path) : ReadKojinReportFile(path));
    }

    // The live data the Fill functions write to, not a copy. GoogleTest builds a new fixture for
    // each test, so every test starts with its own override.
    ReviewDataSet &d() { return m_data.data(); }

    ReviewDataOverride m_data;
};

// Cost cells are variants, whereas the breakdown grids compare as text directly. Going through a
// decimal makes a numeric cell and a text cell with the same amount equal.
QString text(const vb::Variant &cell)
{
    return cell.toDecimal().toString();
}

// Maps a line to the items added into it. A line that is not in its map is expected to be 0, so
// only the filled lines need an entry.
struct CostExpectation final
{
    QMap<int, QList<int>> material, labour, subcontract, expense, wip;
};

// Runs over the full length of each of the five arrays, so stray amounts in unlisted lines are
// found too. The base is a parameter because the corporation's items come from the cost section
// and the individual's from the profit and loss section.
void expectCostDetails(const CostReportDetails &c, qint64 base, const CostExpectation &e)
{
    const auto check = [base](const auto &amounts, const QMap<int, QList<int>> &lines, const char *section) {
        for (int line = 0; line < int(amounts.size()); ++line) {
            const QString want = lines.contains(line) ? sumText(base, lines[line]) : QStringLiteral("0");
            EXPECT_EQ(text(amounts[std::size_t(line)]), want) << section << " line " << line;
        }
    };
    check(c.MaterialAmount, e.material, "material");
    check(c.LabourAmount, e.labour, "labour");
    check(c.SubcontractAmount, e.subcontract, "subcontracting");
    check(c.ExpenseAmount, e.expense, "expenses");
    check(c.WipAmount, e.wip, "work in progress");
}

} // namespace

// Item 43 is deducted in the material total, but its detail line holds the amount with a positive
// sign. Only the lines are checked here, not the total.
TEST_F(ReportFill, CorporationCostReportDetails)
{
    read(ReportFileBuilder::Hojin);
    d().gtCostReportDetails.ExpenseAmount[40] = vb::Variant(QStringLiteral("stale"));
    ASSERT_TRUE(FillCostReportDetails());
    // 材料費 = 0 + 1 + 2 - 43; 労務費 with 58-61 as its outsourced labour; 外注費 3-5; 経費 with
    // the personnel costs 23-30 on lines 12-19; work in progress 41 and 42.
    CostExpectation e;
    e.material = {{0, {0}}, {1, {1}}, {2, {2}}, {3, {43}}};
    e.subcontract = {{0, {3}}, {1, {4}}, {2, {5}}};
    e.labour = {{0, {8}}, {1, {9}}, {2, {10}}, {3, {45}}, {4, {11}}, {5, {12}}, {6, {13}}, {7, {44}}, {8, {46}},
                {9, {47}}, {11, {58}}, {12, {59}}, {13, {60}}, {14, {61}}};
    for (int line = 0; line <= 6; ++line)
        e.expense[line] = {16 + line};
    for (int line = 12; line <= 19; ++line)
        e.expense[line] = {23 + line - 12};
    const int later[] = {31, 32, 33, 34, 48, 49, 50, 51, 52, 53, 54, 55, 62, 63, 64, 65};
    for (int i = 0; i < 16; ++i)
        e.expense[21 + i] = {later[i]};
    e.wip = {{0, {41}}, {1, {42}}};
    expectCostDetails(d().gtCostReportDetails, kCostBase, e);
    // The items the cost report takes one a line, each once; 6, 7, 14 and 15 are the transfers.
    std::set<int> items;
    for (const auto *lines : {&e.material, &e.labour, &e.subcontract, &e.expense, &e.wip})
        for (const QList<int> &line : *lines)
            for (const int item : line)
                EXPECT_TRUE(items.insert(item).second) << item;
    // The same items once more, written as ranges. Because it is stated apart from the line
    // tables, a slip in one of them shows up as a difference between the two sets.
    std::set<int> listed;
    for (const auto &[first, last] : {std::pair{0, 5}, {8, 13}, {16, 34}, {41, 55}, {58, 65}})
        for (int item = first; item <= last; ++item)
            listed.insert(item);
    EXPECT_EQ(items, listed);
    // The transfers go to the allocation totals in the order 14, 15, 6, 7, not in the order of
    // their numbers.
    EXPECT_EQ(text(d().gtSgaAllocation.Total1), QString::number(value(kCostBase, 14)));
    EXPECT_EQ(text(d().gtSgaAllocation.Total2), QString::number(value(kCostBase, 15)));
    EXPECT_EQ(text(d().gtSgaAllocation.Total3), QString::number(value(kCostBase, 6)));
    EXPECT_EQ(text(d().gtSgaAllocation.Total4), QString::number(value(kCostBase, 7)));
}

TEST_F(ReportFill, IndividualCostReportDetails)
{
    read(ReportFileBuilder::Kojin);
    ASSERT_TRUE(FillKojinCostReportDetails());
    CostExpectation e;
    e.material = {{1, {2, 89, 90}}};
    e.labour = {{0, {3, 91}}, {11, {67}}};
    e.subcontract = {{0, {4, 92}}};
    const int expenses[] = {5, 93, 94, 95, 96, 97, 98, 99, 100, 101};
    for (int line = 0; line < 10; ++line)
        e.expense[line] = {expenses[line]};
    expectCostDetails(d().gtCostReportDetails, kProfitBase, e);
    // The individual's report brings no transfers, so the allocation total must be 0.
    EXPECT_EQ(text(d().gtSgaAllocation.Total1), QStringLiteral("0"));
}

TEST_F(ReportFill, HokkaidoCorporationBalanceSheetBreakdown)
{
    // Names given for some items; the others take their defaults.
    read(ReportFileBuilder::Hojin, {{31, QStringLiteral("未収金Ａ")}, {10, QStringLiteral("雑資産")},
                                    {80, QStringLiteral("その他債権")}});
    // Code 1 selects the Hokkaido layout. It has to be in place before FillHojinBSBreakdown, which
    // reads it from the review data and not from the report.
    d().glngPrefCode = 1;
    d().gtHojinBSBreakdown.Name(11, 2) = QStringLiteral("立替金");
    ASSERT_TRUE(FillHojinBSBreakdown());
    const Lines lines = {
        {0, {{0}, {}, {1}, {2}, {}, {3}}},                  // 現金預金 (SetHokkaidoHojinBS: 0-3)
        {1, {{7}, {8}}},                                    // 受取手形
        {2, {{12}, {13}, {14}}},                            // 完成工事未収入金
        {4, {{15}, {16}}},                                  // 有価証券
        {6, {{20}, {21}}},                                  // 未成工事支出金
        {7, {{25}, {26}}},                                  // 材料貯蔵品
        {11, {{30}, {34, 4}, {}, {31}, {32}, {23}, {33}, {5}, {6}, {9}, {10, 11, 17, 18}}},   // 売掛金 and the others
        {12, {{24}}},                                       // 貸倒引当金
        {16, {{53}, {19}, {22}}},                           // その他無形固定資産
        {20, {{78}, {79}, {80}}},                           // 破産債権、更生債権等
    };
    // Lines that are not listed, such as those the register feeds, must be "0" in the grid
    // although the report has amounts for their items.
    expectGrid(d().gtHojinBSBreakdown.Amount, 151, 11, kBalanceBase, lines);
    std::set<int> expected;
    for (int item = 0; item <= 26; ++item)
        expected.insert(item);
    for (const int item : {30, 31, 32, 33, 34, 53, 78, 79, 80})
        expected.insert(item);
    EXPECT_EQ(placed(lines), expected);

    const HojinBSBreakdown &t = d().gtHojinBSBreakdown;
    const QMap<std::pair<int, int>, QString> names = {
        {{6, 1}, QStringLiteral("その他")},  {{7, 0}, QStringLiteral("材料貯蔵品")},  {{7, 1}, QStringLiteral("その他")},
        {{11, 0}, QStringLiteral("売掛金(兼業)")}, {{11, 1}, QStringLiteral("商品・製品")},
        {{11, 2}, QStringLiteral("立替金")},      // no item: the caption stays
        {{11, 3}, QStringLiteral("未収金Ａ")},     {{11, 4}, QStringLiteral("仮払金")},   {{11, 5}, QStringLiteral("未収消費税")},
        {{11, 6}, QStringLiteral("前渡金")},       {{11, 7}, QStringLiteral("その他１")}, {{11, 8}, QStringLiteral("その他２")},
        {{11, 9}, QStringLiteral("その他３")},     {{11, 10}, QStringLiteral("雑資産・その他５・その他６・その他７")},
        {{16, 0}, QStringLiteral("その他固定資産１")}, {{16, 1}, QStringLiteral("その他固定資産２")},
        {{16, 2}, QStringLiteral("その他固定資産３")}, {{20, 0}, QStringLiteral("破産債権")}, {{20, 1}, QStringLiteral("更生債権")},
        {{20, 2}, QStringLiteral("その他債権")},
    };
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        EXPECT_EQ(t.Name(it.key().first, it.key().second), it.value()) << it.key().first << "/" << it.key().second;
    // The fixed-asset register: acquisition cost and book value of the buildings, land below.
    const FixedAssetRegister &reg = d().gtFixedAssetRegister;
    // This step copies costs and book values only. Column3 and the statement lines stay at 0, so
    // neither the depreciation nor the line totals are worked out here.
    EXPECT_EQ(reg.Column1[0], QString::number(value(kBalanceBase, 35)));
    EXPECT_EQ(reg.Column2[15], QString::number(value(kBalanceBase, 52)));
    EXPECT_EQ(reg.Column3[0], QStringLiteral("0"));
    EXPECT_EQ(d().gtHojinBSLines.Amount[3], QStringLiteral("0"));
}

TEST_F(ReportFill, IndividualBalanceSheetBreakdown)
{
    read(ReportFileBuilder::Kojin, {{65, QStringLiteral("仮受金")}, {72, QStringLiteral("長期未払金")}});
    ASSERT_TRUE(FillKojinBSBreakdown());
    const Lines lines = {
        {0, {{0}, {}, {1}, {2}, {}, {3}}},               // 現金預金: 現金, 普通預金, 定期預金, その他１
        {1, {{7}, {8}}},
        {2, {{12}, {13}, {14}}},
        {4, {{15}, {16}}},
        {5, {{20}, {21}}},
        {6, {{25}, {26}}},
        {7, {{30}, {34, 4}, {31}, {32}, {23}, {33}, {5}, {6}, {9}, {10, 11, 17, 18}}},
        {8, {{24}}},
        {9, {{35}, {36}, {37}}},
        {10, {{43}, {44}, {45}}},
        {11, {{48}, {49}, {50}}},
        {12, {{51}}},
        {13, {{52}}},
        {14, {{78}, {79}, {80}}},
        {15, {{53}, {19}, {22}}},
        {16, {{54}}},
        {17, {{55}, {56}}},
        {19, {{57}}},
        {20, {{59}, {60}, {27}, {28, 29}}},              // 未払金
        {21, {{61}, {62}}},
        {22, {{63}, {38}, {39}}},                        // 預り金
        {23, {{64}, {81}}},                              // 引当金
        {24, {{66}, {65}, {67}, {40}, {41}, {}, {}, {}, {}, {68}}},   // その他流動負債, 未払消費税 on row 9
        {25, {{69}}},
        {26, {{70}, {71}, {72}, {73}, {42}}},
        {27, {{74}}}, {28, {{75}}}, {29, {{76}}}, {30, {{77}}},
    };
    expectGrid(d().gtKojinBSBreakdown.Amount, 81, 11, kBalanceBase, lines);
    std::set<int> expected;
    for (int item = 0; item <= 81; ++item)
        expected.insert(item);
    for (const int item : {46, 47, 58})   // in no statement line of the individual
        expected.erase(item);
    EXPECT_EQ(placed(lines), expected);

    const KojinBSBreakdown &t = d().gtKojinBSBreakdown;
    EXPECT_EQ(t.Name(7, 0), QStringLiteral("売掛金（兼業）"));
    EXPECT_EQ(t.Name(7, 9), QStringLiteral("その他４・その他５・その他６・その他７"));
    EXPECT_EQ(t.Name(24, 0), QStringLiteral("流動負債（兼業）"));
    EXPECT_EQ(t.Name(24, 1), QStringLiteral("仮受金"));
    EXPECT_EQ(t.Name(24, 9), QStringLiteral("未払消費税"));
    EXPECT_EQ(t.Name(26, 2), QStringLiteral("長期未払金"));
    EXPECT_EQ(t.Name(26, 4), QStringLiteral("その他５"));
    EXPECT_EQ(t.Name(15, 0), QStringLiteral("その他固定資産１"));
}

// Fills the same report twice, for an ordinary prefecture and for Hokkaido. Both layouts use the
// same items, only on other rows, which is why a single set of expected items serves both. Code 13
// runs first, so its empty captions are checked before the Hokkaido run writes captions into the
// same data.
TEST_F(ReportFill, CorporationProfitAndLossBreakdown)
{
    for (const int prefecture : {13, 1}) {
        read(ReportFileBuilder::Hojin);
        d().glngPrefCode = prefecture;
        ASSERT_TRUE(FillHojinPLBreakdown());
        Lines lines = {
            {0, {{0}, {168}}}, {1, {{1}, {169}}}, {2, {{2}}}, {3, {{3}, {167}}},
            {4, {{4}, {5}}},                                        // 役員報酬
            {5, {{6}, {7}, {8}, {9}, {10}, {11}, {17}}},             // 従業員給料手当
            {6, {{12}, {13}, {14}}}, {7, {{15}, {16}}}, {8, {{20}, {21}}}, {9, {{25}, {26}, {27}}},
            {10, {{30}, {31}, {32}, {33}, {34}}}, {11, {{35}, {36}, {37}, {38}, {39}}},
            {12, {{40}, {41}, {42}, {43, 44}}},                      // 動力用水光熱費: five items, four rows
            {13, {{45}, {46}, {47}, {48}}}, {14, {{49}, {50}, {51}, {52}, {53}}},
            {15, {{54}, {142}, {143}, {144}}}, {16, {{57}, {145}, {146, 147}}},
            {17, {{58}, {59}, {60}, {61}, {62}}}, {18, {{63}, {64}}}, {19, {{23}, {24}, {65}, {66, 67}}},
            {20, {{68}}}, {21, {{69}, {70}}}, {22, {{28}, {71}, {72}}}, {23, {{29}, {75}, {76, 78}}},
            {24, {{79}, {80}, {81}, {82}, {83}, {84}, {85}, {131}, {132}, {133}, {134}, {135}, {136}, {137}, {138, 139, 140}}},
            {25, {{86}, {87}, {88}, {89, 90}}}, {26, {{18}, {19}, {22}, {91}, {92}}}, {27, {{93}, {94}, {95}}},
            {31, {{105}}}, {32, {{106}, {107}, {108}, {109}}}, {33, {{110}}}, {34, {{111}, {112}, {113}, {114}}},
            {35, {{115}, {116}, {118}}},                             // row 3 below: 117 + 154 + :Report4N 1
            {36, {{155}, {156}}}, {39, {{121}}}, {40, {{122}}}, {41, {{123}}}, {42, {{124}}},
        };
        if (prefecture == 1) {
            lines[30] = {{96}, {97}, {98}, {99}, {100}, {101}, {102}, {103}, {148, 149, 150}, {151, 152, 153}, {104, 77}};
        } else {
            lines[28] = {{148}, {149, 150}};
            lines[29] = {{151}, {152, 153}};
            lines[30] = {{96}, {97}, {98}, {99}, {100}, {101}, {102}, {103}, {104}, {77}};
        }
        const QMap<std::pair<int, int>, QString> special = {
            {{35, 3}, QString::number(value(kProfitBase, 117) + value(kProfitBase, 154) + 777)},
            {{37, 0}, sumText(kProfitBase, {119}, {120})},           // 前期繰越利益
            {{38, 0}, sumText(kProfitBase, {165}, {166})},           // 過年度税効果調整額
        };
        expectGrid(d().gtHojinPLBreakdown.Amount, 101, 16, kProfitBase, lines, special);
        // placed() sees only the plain lines, so the items of the special cells are added by hand.
        // The 777 is left out because it is not an item of this section.
        std::set<int> items = placed(lines);
        items.insert({117, 154, 119, 120, 165, 166});
        std::set<int> expected;
        for (int item = 0; item <= 169; ++item)
            expected.insert(item);
        for (const int item : {55, 56, 73, 74, 125, 126, 127, 128, 129, 130, 141, 157, 158, 159, 160, 161, 162, 163, 164})
            expected.erase(item);   // in no statement line
        EXPECT_EQ(items, expected) << prefecture;
        const HojinPLBreakdown &t = d().gtHojinPLBreakdown;
        EXPECT_EQ(t.Name(30, 8), prefecture == 1 ? QStringLiteral("貸倒引当金繰入額等") : QString());
        EXPECT_EQ(t.Name(30, 9), prefecture == 1 ? QStringLiteral("貸倒損失等") : QString());
        EXPECT_EQ(t.Name(30, 10), prefecture == 1 ? QStringLiteral("その他") : QString());
    }
}

TEST_F(ReportFill, IndividualProfitAndLossBreakdown)
{
    read(ReportFileBuilder::Kojin);
    ASSERT_TRUE(FillKojinPLBreakdown());
    const Lines lines = {
        {0, {{0}, {102}}}, {1, {{1}, {103}}}, {2, {{2}, {89}, {90}}},
        {3, {{3}, {67}, {91}}},                                   // row 1: the outsourced labour
        {4, {{4}, {92}}}, {5, {{5}, {93}, {94}, {95}, {96}, {97}, {98, 99}, {100, 101}}}, {6, {{6}, {68}}},
        {7, {{7}, {8}, {9}}}, {8, {{12}, {13}}}, {9, {{17}, {18}}}, {10, {{22}, {23}}}, {11, {{27}, {28}, {29, 30, 31}}},
        {12, {{32}, {33}, {34}, {35, 36}}}, {13, {{37}, {38}, {39}, {40, 41}}}, {14, {{42}, {43}, {44}, {45, 46}}},
        {15, {{47}, {48}}}, {16, {{52}, {53}}}, {17, {{57}, {58}}}, {18, {{10}, {11}, {59}, {60}}}, {19, {{61}}},
        {20, {{62}, {63}, {64, 65, 66}}}, {21, {{14}, {15}, {56}}},
        {22, {{16}, {19}, {20}, {21}, {24}, {25}, {26}, {69, 70, 71}, {72, 73}}},   // 雑費
        {23, {{74}, {75}}}, {24, {{79}, {80, 49}}}, {25, {{81}, {82}}}, {26, {{83}, {84}, {85}}},
    };
    // The grid is smaller than the corporation's: 81 lines of 11 rows against 101 of 16. The
    // longest line, 22, uses nine rows, and the last two must be "0".
    expectGrid(d().gtKojinPLBreakdown.Amount, 81, 11, kProfitBase, lines);
    std::set<int> expected;
    // The individual's items end at 103. The report also has values from 104 to 200, and as none
    // of them is expected anywhere, the grid check would show any that was taken.
    for (int item = 0; item <= 103; ++item)
        expected.insert(item);
    for (const int item : {50, 51, 54, 55, 76, 77, 78, 86, 87, 88})   // in no statement line
        expected.erase(item);
    EXPECT_EQ(placed(lines), expected);
}
