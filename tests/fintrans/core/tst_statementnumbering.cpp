/*
 * Checks the index arithmetic that links an amount slot of a financial statement to its caption
 * and its detail line. The first test pins single amounts to known positions, both in the default
 * detail order and in the one chosen by passing 1. The second walks the numbering runs and looks
 * for gaps, overlaps and unexpected captions. The third fills fresh records with default captions
 * and looks some up through the same functions, so that a shift in the arrays or in the runs shows
 * as a wrong caption.
 */
#include "reviewdata.h"
#include "reviewreset.h"
#include "statementnumbering.h"

#include <gtest/gtest.h>

#include <set>

using namespace fintrans;

TEST(StatementNumbering, KnownAmounts)
{
    const struct {
        Statement statement;
        int amount;
        int name;
        int detail;
        int newLayoutDetail;
    } cases[] = {
        {Statement::HojinBS, kHojinBSTotalAssets, 64, 55, 55},
        {Statement::HojinBS, 0, 1, 0, 0},
        {Statement::HojinBS, 11, 12, -1, -1},
        {Statement::HojinBS, 19, 22, 14, 14},   // 建物・構築物: cost
        {Statement::HojinBS, 20, 23, 15, 15},   // accumulated depreciation
        {Statement::HojinBS, 21, 22, 16, 16},   // book value, on the asset row
        {Statement::HojinBS, 35, 35, 32, 34},
        {Statement::HojinBS, 95, 101, 81, 102},
        {Statement::HojinBS, 96, 102, 82, -1},
        {Statement::HojinBS, 97, 103, 98, 100},
        {Statement::HojinBS, kHojinBSUnappropriatedProfit, 113, 90, 88},
        {Statement::HojinBS, kHojinBSCapitalTotal, 119, 96, 96},
        {Statement::HojinBS, 112, 120, 97, 97},
        {Statement::HojinBS, 113, -1, -1, -1},
        {Statement::HojinPL, kHojinPLNetIncome, 70, 51, 51},
        {Statement::HojinPL, 2, 1, 2, 2},
        {Statement::HojinPL, 37, 12, 30, 30},
        {Statement::HojinPL, 66, -1, 50, 50},
        {Statement::HojinPL, 69, 72, 53, 53},
        {Statement::HojinPL, 75, 78, 58, 58},
        {Statement::HojinPL, 76, -1, -1, -1},
        {Statement::HojinCost, 27, 27, 27, 27},
        {Statement::HojinCost, kHojinCostWipSwitch, -1, 30, 30},
        {Statement::KojinBS, kKojinBSCapitalTotal, 50, 37, 37},
        {Statement::KojinBS, 47, 51, 38, 38},
        {Statement::KojinBS, 48, -1, -1, -1},
        {Statement::KojinPL, 48, 52, 38, 38},
        {Statement::KojinPL, 13, 12, 13, 13},
        {Statement::KojinPL, 36, 17, 30, 30},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(nameIndexOfAmount(c.statement, c.amount), c.name) << int(c.statement) << " amount " << c.amount;
        EXPECT_EQ(detailLineOfAmount(c.statement, c.amount), c.detail) << int(c.statement) << " amount " << c.amount;
        EXPECT_EQ(detailLineOfAmount(c.statement, c.amount, 1), c.newLayoutDetail) << int(c.statement) << " amount " << c.amount;
    }
}

// Every amount index of a statement is in exactly one run, and the names without an amount
// are exactly the headings and second caption rows.
TEST(StatementNumbering, RunsCoverAmountsAndNames)
{
    const struct {
        Statement statement;
        int amounts;
        int namedRows;
        std::set<int> namesWithoutAmount;
    } cases[] = {
        {Statement::HojinBS, 121, 121, {0, 20, 21, 34, 41, 53, 65, 85, 98, 100, 106, 108}},
        {Statement::HojinPL, 81, 79, {0, 42, 9, 11}},
        {Statement::KojinBS, 61, 52, {0, 14, 25, 39}},
        {Statement::KojinPL, 61, 53, {0, 41, 14, 16}},
    };
    for (const auto &c : cases) {
        // A multiset keeps repeats, so an amount in two overlapping runs is counted twice and
        // fails the count of 1 below; a plain set would hide it.
        std::multiset<int> amounts;
        std::set<int> names;
        for (const NumberingRun &run : numberingRuns(c.statement)) {
            for (int amount = run.firstAmount; amount <= run.lastAmount; ++amount) {
                amounts.insert(amount);
                const int name = nameIndexOfAmount(c.statement, amount);
                if (name >= 0)
                    names.insert(name);
            }
        }
        // Together with the loop below, which finds each index from 0 to amounts - 1 once, an
        // equal total rules out amounts beyond that range.
        EXPECT_EQ(int(amounts.size()), c.amounts) << int(c.statement);
        for (int amount = 0; amount < c.amounts; ++amount)
            EXPECT_EQ(amounts.count(amount), 1u) << int(c.statement) << " amount " << amount;
        // EXPECT_NE on two bools demands that exactly one holds: a name is reached from an amount
        // or is listed as having none. Both or neither fails.
        for (int name = 0; name < c.namedRows; ++name)
            EXPECT_NE(names.count(name) == 1, c.namesWithoutAmount.count(name) == 1) << int(c.statement) << " name " << name;
    }
}

// The numbering pairs each amount with the right default caption.
TEST(StatementNumbering, AmountsMeetTheirDefaultNames)
{
    // The Init functions take only an index, so what they fill is read back through the override's
    // data.
    ReviewDataOverride scope;
    InitHojinZaimu(0);
    InitKojinZaimu(0);
    const HojinZaimu &hojin = scope.data().gtHojinZaimu[0];
    const KojinZaimu &kojin = scope.data().gtKojinZaimu[0];
    EXPECT_EQ(hojin.BSName[nameIndexOfAmount(Statement::HojinBS, kHojinBSTotalAssets)], QString::fromUtf8("資産合計"));
    EXPECT_EQ(hojin.BSName[nameIndexOfAmount(Statement::HojinBS, 59)], QString::fromUtf8("建設利息"));
    EXPECT_EQ(hojin.BSName[nameIndexOfAmount(Statement::HojinBS, 94)], QString::fromUtf8("資本準備金"));
    EXPECT_EQ(hojin.PLName[nameIndexOfAmount(Statement::HojinPL, kHojinPLNetIncome)], QString::fromUtf8("当期純利益(当期純損失)"));
    EXPECT_EQ(hojin.PLName[nameIndexOfAmount(Statement::HojinPL, 36)], QString::fromUtf8("雑　費"));
    EXPECT_EQ(kojin.BSName[nameIndexOfAmount(Statement::KojinBS, kKojinBSCapitalTotal)], QString::fromUtf8("資本合計"));
    EXPECT_EQ(kojin.PLName[nameIndexOfAmount(Statement::KojinPL, 5)], QString::fromUtf8("(うち労務外注費)"));
}
