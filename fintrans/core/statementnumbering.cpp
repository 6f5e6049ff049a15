#include "statementnumbering.h"

#include <algorithm>
#include <array>
#include <utility>

namespace fintrans {

namespace {

constexpr NumberingRun kHojinBS[] = {
    {0, 10, 1, 0},      // 現金預金 … 繰延税金資産
    {11, 15, 12, -1},   // その他１ to その他５
    {16, 18, 17, 11},   // その他流動資産, 貸倒引当金, 流動資産合計
    {19, 21, 22, 14, true},   // 建物・構築物
    {22, 24, 24, 17, true},   // 機械・運搬具
    {25, 27, 26, 20, true},   // 工具器具・備品
    {28, 29, 28, 26},   // 土地, 建設仮勘定
    {30, 30, 30, -1},   // その他１１
    {31, 33, 31, 23, true},   // その他有形固定資産
    {34, 34, 33, 31},   // 有形固定資産計
    {35, 37, 35, 32},   // 営業権, 特許権, 借地権
    {38, 38, 38, -1},   // その他７
    {39, 40, 39, 35},   // その他無形固定資産, 無形固定資産計
    {41, 46, 42, 37},   // 投資有価証券 … 長期繰延税金資産
    {47, 47, 48, -1},   // その他８
    {48, 51, 49, 43},   // その他投資等 … 固定資産合計
    {52, 57, 54, 47},   // 創立費 … 社債発行差金
    {58, 58, 60, -1},   // その他２８
    {59, 59, 61, 53},   // 建設利息
    {60, 60, 62, -1},   // その他２９
    {61, 62, 63, 54},   // 繰延資産合計, 資産合計
    {63, 74, 66, 56},   // 支払手形 … 引当金
    {75, 79, 78, -1},   // その他１１ to その他１５
    {80, 81, 83, 68},   // その他流動負債, 流動負債合計
    {82, 86, 86, 70},   // 社債 … 引当金
    {87, 88, 91, -1},   // その他１６, その他１７
    {89, 93, 93, 75},   // その他固定負債 … 新株式払込金
    {94, 94, 99, 80},   // 資本準備金
    {95, 96, 101, 81},  // 資本金及び資本準備金減少差益, 自己株式処分差益
    {97, 97, 103, 98},  // the further item of other capital surplus
    {98, 99, 104, 83},  // その他資本剰余金計, 資本剰余金合計
    {100, 100, 107, 85},   // 利益準備金
    {101, 112, 109, 86},   // the two reserves … 負債資本合計
    {113, 120, -1, -1},    // not used
};

// Net-assets layout: these amounts take other detail lines (-1: none).
constexpr std::pair<int, int> kHojinBSNewLayoutDetails[] = {
    {35, 34}, {36, 32}, {37, 33}, {92, 78}, {93, 79}, {94, 80}, {95, 102}, {96, -1}, {97, 100},
    {98, 83}, {99, 84}, {100, 85}, {101, 86}, {102, 87}, {103, 103}, {104, 101}, {105, 88},
    {106, 91}, {107, 92}, {108, 93}, {109, 94}, {110, 95}, {111, 96}, {112, 97},
};

constexpr NumberingRun kHojinPL[] = {
    {0, 1, 2, 0},     {2, 2, 1, 2},     {3, 4, 5, 3},     {5, 5, 4, 5},     {6, 6, 8, 6},
    {7, 7, 10, 7},    {8, 8, 7, 8},     {9, 26, 13, 9},   {27, 27, 31, -1}, {28, 29, 32, 27},
    {30, 35, 34, -1}, {36, 36, 40, 29}, {37, 37, 12, 30}, {38, 38, 41, 31}, {39, 39, 44, 32},
    {40, 41, 45, -1}, {42, 42, 47, 33}, {43, 43, 43, 34}, {44, 46, 49, 35}, {47, 48, 52, -1},
    {49, 49, 54, 38}, {50, 50, 48, 39}, {51, 51, 55, 40}, {52, 52, 57, 41}, {53, 55, 58, -1},
    {56, 56, 61, 42}, {57, 57, 56, 43}, {58, 58, 63, 44}, {59, 60, 64, -1}, {61, 61, 66, 45},
    {62, 62, 62, 46}, {63, 65, 67, 47},
    {66, 66, -1, 50},   // total of amounts 64 and 65, no row of its own
    {67, 68, 70, 51}, {69, 69, 72, 53}, {70, 71, 73, 54}, {72, 72, 75, -1}, {73, 75, 76, 56},
    {76, 80, -1, -1},
};

// Amounts 0-27 sit beside names 0-27; all 41 amounts come one to one from the cost-report lines.
constexpr NumberingRun kHojinCost[] = {
    {0, 27, 0, 0},
    {28, 40, -1, 28},
};

constexpr NumberingRun kKojinBS[] = {
    {0, 6, 1, 0},     {7, 9, 8, -1},    {10, 12, 11, 7},  {13, 18, 15, 10}, {19, 19, 21, -1},
    {20, 22, 22, 16}, {23, 30, 26, 19}, {31, 33, 34, -1}, {34, 35, 37, 27}, {36, 36, 40, 29},
    {37, 38, 41, -1}, {39, 47, 43, 30}, {48, 60, -1, -1},
};

constexpr NumberingRun kKojinPL[] = {
    {0, 1, 2, 0},     {2, 2, 1, 2},     {3, 7, 6, 3},     {8, 8, 5, 8},     {9, 9, 11, 9},
    {10, 10, 4, 10},  {11, 11, 13, 11}, {12, 12, 15, 12}, {13, 13, 12, 13}, {14, 28, 18, 14},
    {29, 34, 33, -1}, {35, 35, 39, 29}, {36, 36, 17, 30}, {37, 37, 40, 31}, {38, 38, 43, 32},
    {39, 40, 44, -1}, {41, 41, 46, 33}, {42, 42, 42, 34}, {43, 43, 48, 35}, {44, 45, 49, -1},
    {46, 46, 51, 36}, {47, 47, 47, 37}, {48, 48, 52, 38}, {49, 60, -1, -1},
};

const NumberingRun *findRun(Statement statement, int amount)
{
    for (const NumberingRun &run : numberingRuns(statement)) {
        if (amount >= run.firstAmount && amount <= run.lastAmount)
            return &run;
    }
    return nullptr;
}

} // namespace

std::span<const NumberingRun> numberingRuns(Statement statement)
{
    switch (statement) {
    case Statement::HojinBS:
        return kHojinBS;
    case Statement::HojinPL:
        return kHojinPL;
    case Statement::HojinCost:
        return kHojinCost;
    case Statement::KojinBS:
        return kKojinBS;
    case Statement::KojinPL:
        return kKojinPL;
    }
    return {};
}

int nameIndexOfAmount(Statement statement, int amount)
{
    const NumberingRun *run = findRun(statement, amount);
    if (!run || run->firstName < 0)
        return -1;
    const int offset = amount - run->firstAmount;
    if (run->assetGroup)
        return run->firstName + (offset == 1 ? 1 : 0);
    return run->firstName + offset;
}

int detailLineOfAmount(Statement statement, int amount, int layoutType)
{
    if (statement == Statement::HojinBS && layoutType == 1) {
        const auto *found = std::find_if(std::begin(kHojinBSNewLayoutDetails), std::end(kHojinBSNewLayoutDetails),
                                         [amount](const auto &entry) { return entry.first == amount; });
        if (found != std::end(kHojinBSNewLayoutDetails))
            return found->second;
    }
    const NumberingRun *run = findRun(statement, amount);
    if (!run || run->firstDetail < 0)
        return -1;
    return run->firstDetail + amount - run->firstAmount;
}

} // namespace fintrans
