/*
 * Checks the default captions that InitDetailNames writes into the breakdown, register, cost
 * report and appropriation tables. The function takes no arguments: prefecture, current period and
 * layout go into the data set first, and the captions are read back from that same data set. Each
 * test works inside a ReviewDataOverride, so its captions do not reach the next one. A table of
 * cases covers first calls on a fresh set, and the last test covers what a repeated call
 * overwrites and what it leaves alone.
 */
#include "reviewdata.h"
#include "reviewreset.h"

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

// The literals have to reach this function as UTF-8 bytes, otherwise the Japanese captions would
// not compare equal.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// A failure message prints the position in this list, from 0 for HojinBS to 3 for KojinPL, so
// reordering changes what those numbers mean.
enum class Table { HojinBS, HojinPL, KojinBS, KojinPL };

// KojinPL leaves the switch by break and is served by the last return, so that every path returns
// a caption while the switch still names all four tables.
const QString &caption(const ReviewDataSet &data, Table table, int line, int row)
{
    switch (table) {
    case Table::HojinBS:
        return data.gtHojinBSBreakdown.Name(line, row);
    case Table::HojinPL:
        return data.gtHojinPLBreakdown.Name(line, row);
    case Table::KojinBS:
        return data.gtKojinBSBreakdown.Name(line, row);
    case Table::KojinPL:
        break;
    }
    return data.gtKojinPLBreakdown.Name(line, row);
}

// The inputs must be in place before InitDetailNames runs. The current period is 2, so the layout
// goes into slot 2; the two numbers have to change together.
void initFresh(ReviewDataSet &data, int prefecture, int layout)
{
    data.glngPrefCode = prefecture;
    data.gbytCurrentPeriod = 2;
    data.glngZaimuLayoutType[2] = layout;
    InitDetailNames();
}

} // namespace

// Captions by (prefecture, layout of the current period); "" = the cell stays empty.
TEST(DetailNames, CaptionsByLayoutAndPrefecture)
{
    const struct {
        int prefecture;
        int layout;
        Table table;
        int line;
        int row;
        const char *expected;
    } cases[] = {
        {0, 0, Table::HojinBS, 0, 0, "現金"},
        {0, 0, Table::HojinBS, 0, 8, "その他４"},
        {0, 0, Table::HojinBS, 0, 9, ""},
        {0, 0, Table::HojinBS, 3, 0, ""},
        {0, 0, Table::HojinBS, 13, 0, "営業権"},
        {0, 0, Table::HojinBS, 15, 1, ""},
        {0, 1, Table::HojinBS, 13, 0, "特許権"},
        {0, 1, Table::HojinBS, 15, 0, "のれん"},
        {0, 1, Table::HojinBS, 15, 1, "営業権"},
        {0, 1, Table::HojinBS, 15, 2, "その他"},
        {1, 0, Table::HojinBS, 13, 0, "電話加入権"},
        {1, 0, Table::HojinBS, 16, 0, "営業権"},
        {1, 1, Table::HojinBS, 13, 0, "特許権"},
        {1, 1, Table::HojinBS, 16, 0, "電話加入権"},
        {27, 0, Table::HojinBS, 11, 6, "販売用資産"},
        {27, 0, Table::HojinBS, 43, 7, "未払消費税等"},
        {27, 1, Table::HojinBS, 11, 6, "その他１"},
        {27, 1, Table::HojinBS, 18, 7, "その他"},
        {1, 1, Table::HojinBS, 11, 6, "販売用資産"},
        {1, 0, Table::HojinBS, 11, 6, "その他１"},
        {1, 0, Table::HojinBS, 53, 2, "（使用しません）"},
        {1, 0, Table::HojinBS, 55, 3, "退職手当積立金"},
        {1, 1, Table::HojinBS, 55, 0, "任意積立金"},
        {0, 1, Table::HojinBS, 55, 0, "____準備金"},
        {0, 1, Table::HojinBS, 61, 0, "新株予約権"},
        {0, 0, Table::HojinBS, 61, 0, ""},
        {0, 1, Table::HojinBS, 56, 1, ""},
        {0, 1, Table::HojinBS, 51, 2, ""},
        {0, 0, Table::HojinBS, 51, 2, "その他"},
        {1, 0, Table::HojinBS, 28, 0, "その他１"},
        {0, 0, Table::HojinBS, 28, 0, "新株発行費等"},
        {0, 0, Table::HojinPL, 2, 1, "完成工事原価"},
        {0, 0, Table::HojinPL, 21, 0, "試験研究費償却"},
        {0, 1, Table::HojinPL, 21, 0, "開発費償却"},
        {0, 0, Table::HojinPL, 24, 14, "その他６"},
        {0, 0, Table::HojinPL, 30, 13, "その他５"},
        {1, 1, Table::HojinPL, 32, 1, "____引当金戻入"},
        {0, 0, Table::HojinPL, 39, 0, "___準備金取崩額"},
        {0, 0, Table::KojinBS, 7, 5, "その他１"},
        {1, 0, Table::KojinBS, 7, 5, "短期貸付金"},
        {1, 1, Table::KojinBS, 24, 2, "未払費用"},
        {0, 0, Table::KojinBS, 24, 9, "未払消費税"},
        {0, 0, Table::KojinBS, 18, 0, ""},
        {0, 0, Table::KojinPL, 5, 7, "経費８"},
        {1, 0, Table::KojinPL, 22, 8, "貸倒金"},
        {0, 1, Table::KojinPL, 22, 8, "その他５"},
    };
    for (const auto &c : cases) {
        ReviewDataOverride scope;
        initFresh(scope.data(), c.prefecture, c.layout);
        // Qt compares a null and an empty QString as equal, so "" also matches a cell that was
        // never written.
        EXPECT_EQ(caption(scope.data(), c.table, c.line, c.row), u(c.expected))
            << "prefecture " << c.prefecture << " layout " << c.layout << " table " << int(c.table) << " (" << c.line
            << ", " << c.row << ")";
    }
}

TEST(DetailNames, OtherTables)
{
    ReviewDataOverride scope;
    ReviewDataSet &data = scope.data();
    initFresh(data, 0, 0);
    EXPECT_EQ(data.gtFixedAssetRegister.Column4[0], u("建物"));
    EXPECT_EQ(data.gtFixedAssetRegister.Column4[12], u("備品"));
    EXPECT_EQ(data.gtFixedAssetRegister.Column4[13], QString());
    EXPECT_EQ(data.gtCostReportDetails.MaterialName[3], u("期末材料棚卸高"));
    EXPECT_EQ(data.gtCostReportDetails.LabourName[15], u("労務外注費計"));
    EXPECT_EQ(data.gtCostReportDetails.SubcontractName[2], u("外注費（建設業）"));
    EXPECT_EQ(data.gtCostReportDetails.ExpenseName[8], u("家賃"));
    EXPECT_EQ(data.gtCostReportDetails.ExpenseName[36], u("その他経費６"));
    EXPECT_EQ(data.gtCostReportDetails.WipName[1], u("期末未成工事支出金"));
    EXPECT_EQ(data.gtAppropriationDetails.Name(4, 0), u("任意積立金取崩額計"));
    EXPECT_EQ(data.gtAppropriationDetails.Name(5, 0), QString());
    EXPECT_EQ(data.gtAppropriationDetails.Name(6, 0), u("利益準備金"));
    EXPECT_EQ(data.gtAppropriationDetails.Name(21, 0), u("次期繰越利益(損失)"));
    EXPECT_EQ(data.gtAppropriationDetails.Name(0, 1), QString());
    EXPECT_EQ(data.gtKengyoCostDetails.Name(0, 0), u("期首商品(製品)たな卸高"));
    EXPECT_EQ(data.gtKengyoCostDetails.Name(6, 0), u("材料費"));
    EXPECT_EQ(data.gtKengyoCostDetails.Name(9, 0), u("（うち外注加工費）"));
    EXPECT_EQ(data.gtKengyoCostDetails.Name(14, 0), u("当期製品製造原価"));
}

// A second call keeps what the first wrote in the cells its own column does not set.
TEST(DetailNames, SecondCallKeepsCellsItDoesNotSet)
{
    ReviewDataOverride scope;
    ReviewDataSet &data = scope.data();
    initFresh(data, 0, 1);
    // Only the layout changes and the data set stays the same, so the second call runs over the
    // captions of layout 1.
    data.glngZaimuLayoutType[2] = 0;
    InitDetailNames();
    EXPECT_EQ(data.gtHojinBSBreakdown.Name(15, 0), u("借地権"));
    // Layout 0 sets row 0 of this line but not row 1, which is empty after a first call with
    // layout 0. The text seen here is therefore the one layout 1 left behind.
    EXPECT_EQ(data.gtHojinBSBreakdown.Name(15, 1), u("営業権"));
    EXPECT_EQ(data.gtHojinBSBreakdown.Name(18, 7), u("その他"));
    EXPECT_EQ(data.gtHojinBSBreakdown.Name(61, 0), u("新株予約権"));

    // One text goes into a cell that layout 1 does not list and the other into a cell it does
    // list. After the next call the first must survive and the second must be back to its default.
    data.gtHojinBSBreakdown.Name(56, 1) = u("利用者の名前");
    data.gtHojinBSBreakdown.Name(0, 0) = u("利用者の名前");
    data.glngZaimuLayoutType[2] = 1;
    InitDetailNames();
    EXPECT_EQ(data.gtHojinBSBreakdown.Name(56, 1), u("利用者の名前"));
    EXPECT_EQ(data.gtHojinBSBreakdown.Name(56, 2), u("その他"));
    EXPECT_EQ(data.gtHojinBSBreakdown.Name(56, 0), u("繰延ヘッジ損益"));
    EXPECT_EQ(data.gtHojinBSBreakdown.Name(0, 0), u("現金")) << "listed cells get their default again";
}
