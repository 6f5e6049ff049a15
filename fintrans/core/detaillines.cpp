/*
 * Describes the lines of the financial statement records in constant tables and answers lookups on
 * them; no amounts are computed here. For a section group, sectionGroupSource names the breakdown
 * table to read, sectionGroupTarget the record to fill and detailSections the rows to sum, while
 * detailLineSource and detailLineName describe one line by its index. A line's number is its
 * position in its table, so inserting an entry renumbers everything after it and breaks the
 * section, register and cost tables that hold those numbers. The Hokkaido rules sit in both
 * detailLineSource and detailSections and must agree. The tables never change, so calls may come
 * in any order and the returned spans stay valid for the whole run.
 */
#include "detaillines.h"

#include <iterator>

namespace fintrans {

namespace {

constexpr DetailSource B = DetailSource::Breakdown;
constexpr DetailSource R = DetailSource::Register;
// A line with this source must not be the target of a section, because its value comes from other
// lines of the same record.
constexpr DetailSource S = DetailSource::Subtotal;
// Differs from X in that the line does exist in the layout and keeps its name, but no section
// targets it. The section tables therefore skip its number.
constexpr DetailSource N = DetailSource::NotRebuilt;
constexpr DetailSource C = DetailSource::Copy;
constexpr DetailSource X = DetailSource::None;
constexpr DetailSource K = DetailSource::CostDetails;
constexpr DetailSource D = DetailSource::DetailsColumn0;

// Corporation balance sheet. The net-assets layout renames a few lines and swaps the old
// earned-surplus lines 89 and 90 for the lines 100 to 104 that the old layout does not have.
constexpr DetailLineInfo kHojinBS[] = {
    {"現金預金", nullptr, B, B},
    {"受取手形", nullptr, B, B},
    {"完成工事未収入金", nullptr, B, B},
    {"売掛金", nullptr, N, N},
    {"有価証券", nullptr, B, B},
    {"親会社株式", nullptr, B, B},
    {"未成工事支出金", nullptr, B, B},
    {"材料貯蔵品", nullptr, B, B},
    {"短期貸付金", nullptr, B, B},
    {"前払費用", nullptr, B, B},
    {"繰延税金資産", nullptr, B, B},                                             // 10
    {"その他流動資産", nullptr, B, B},
    {"貸倒引当金", nullptr, B, B, true},
    {"流動資産合計", nullptr, S, S},
    // Each tangible asset group has three lines: acquisition cost, accumulated depreciation
    // and book value.
    {"建物・構築物", nullptr, R, R},
    {"建物・構築物", nullptr, R, R},
    {"建物・構築物", nullptr, R, R},
    {"機械・運搬具", nullptr, R, R},
    {"機械・運搬具", nullptr, R, R},
    {"機械・運搬具", nullptr, R, R},
    {"工具器具・備品", nullptr, R, R},                                           // 20
    {"工具器具・備品", nullptr, R, R},
    {"工具器具・備品", nullptr, R, R},
    {"その他有形固定資産", nullptr, R, R},
    {"その他有形固定資産", nullptr, R, R},
    {"その他有形固定資産", nullptr, R, R},
    {"土地", nullptr, R, R},
    {"建設仮勘定", nullptr, R, R},
    {"", nullptr, S, S},   // totals of acquisition cost, depreciation and book value
    {"", nullptr, S, S},
    {"", nullptr, S, S},                                                          // 30
    {"有形固定資産計", nullptr, S, S},
    {"営業権", "特許権", B, B},
    {"特許権", "借地権", B, B},
    {"借地権", "のれん", B, B},
    {"その他無形固定資産", nullptr, B, B},
    {"無形固定資産合計", nullptr, S, S},
    {"投資有価証券", nullptr, B, B},
    {"子会社株式・子会社出資金", "関係会社株式・関係会社出資金", B, B},
    {"長期貸付金", nullptr, B, B},
    {"破産債権、更生債権等", nullptr, B, B},                                     // 40
    {"長期前払費用", nullptr, B, B},
    {"長期繰延税金資産", "繰延税金資産", B, B},
    {"その他投資等", nullptr, B, B},
    {"貸倒引当金", nullptr, B, B, true},
    {"投資その他の資産計", nullptr, S, S},
    {"固定資産合計", nullptr, S, S},
    {"創立費", nullptr, B, B},
    {"開業費", nullptr, B, B},
    {"研究費及び開発費", nullptr, B, B},
    {"新株発行費等", nullptr, B, B},                                             // 50
    {"社債発行費", nullptr, B, B},
    {"社債発行差金", nullptr, B, B},
    {"建設利息", nullptr, B, B},
    {"繰延資産合計", nullptr, S, S},
    {"資産合計", nullptr, S, S},
    {"支払手形", nullptr, B, B},
    {"工事未払金", nullptr, B, B},
    {"買掛金", nullptr, N, N},
    {"短期借入金", nullptr, B, B},
    {"未払金", nullptr, B, B},                                                   // 60
    {"未払費用", nullptr, B, B},
    {"未払法人税等", nullptr, B, B},
    {"繰延税金負債", nullptr, B, B},
    {"未成工事受入金", nullptr, B, B},
    {"預り金", nullptr, B, B},
    {"前受収益", nullptr, B, B},
    {"引当金", nullptr, B, B},
    {"その他流動負債", nullptr, B, B},
    {"流動負債合計", nullptr, S, S},
    {"社債", nullptr, B, B},                                                     // 70
    {"新株予約権付社債", "負ののれん", B, B},
    {"長期借入金", nullptr, B, B},
    {"長期繰延税金負債", "繰延税金負債", B, B},
    {"引当金", nullptr, B, B},
    {"その他固定負債", nullptr, B, B},
    {"固定負債合計", nullptr, S, S},
    {"負債合計", nullptr, S, S},
    {"資本金", nullptr, B, B},
    {"新株式払込金(又は新株式申込証拠金)", "新株式申込証拠金", B, B},
    {"資本準備金", nullptr, B, B},                                               // 80
    {"資本金及び資本準備金減少差益", nullptr, B, B},
    {"自己株式処分差益", nullptr, B, B},
    {"その他資本剰余金計", nullptr, S, S},
    {"資本剰余金合計", nullptr, S, S},
    {"利益準備金", nullptr, B, B},
    {"____準備金", nullptr, B, B},   // the two reserves the user names
    {"____積立金", nullptr, B, B},
    {"別途積立金", "繰越利益剰余金", B, B},
    {"任意積立金計", "", S, X},
    {"当期未処分利益(当期未処理損失)", "", B, X},                               // 90
    {"利益剰余金合計", nullptr, S, S},
    {"土地再評価差額金", nullptr, B, B},
    {"株式等評価差額金", "その他有価証券評価差額金", B, B},
    {"自己株式払込金(又は自己株式申込証拠金)", "自己株式申込証拠金", B, B},
    {"自己株式", nullptr, B, B, true},
    {"資本合計", "純資産合計", S, S},
    {"負債資本合計", "負債純資産合計", S, S},
    {"・・・", "その他", B, B},   // a further item of other capital surplus
    {"その他(別途積立金に加算)", "その他(繰越利益剰余金に加算)", B, B},
    {"", "繰延ヘッジ損益", X, B},                                                // 100
    {"", "新株予約権", X, B},
    {"", "株主資本合計", X, S},
    {"", "評価・換算差額等合計", X, S},
    {"", "その他資本剰余金", X, B},
};

constexpr DetailLineInfo kHojinPL[] = {
    {"完成工事高", nullptr, B, B},
    {"兼業事業売上高", nullptr, B, B},
    {"売上高", nullptr, S, S},
    {"完成工事原価", nullptr, B, B},
    {"兼業事業売上原価", nullptr, B, B},
    {"売上原価", nullptr, S, S},
    {"完成工事総利益(完成工事総損失)", nullptr, S, S},
    {"兼業事業総利益(兼業事業総損失)", nullptr, S, S},
    {"売上総利益(売上総損失)", nullptr, S, S},
    {"役員報酬", nullptr, B, B},
    {"従業員給料手当", nullptr, B, B},                                           // 10
    {"退職金", nullptr, B, B},
    {"法定福利費", nullptr, B, B},
    {"福利厚生費", nullptr, B, B},
    {"修繕維持費", nullptr, B, B},
    {"事務用品費", nullptr, B, B},
    {"通信交通費", nullptr, B, B},
    {"動力用水光熱費", nullptr, B, B},
    {"調査研究費", nullptr, B, B},
    {"広告宣伝費", nullptr, B, B},
    {"貸倒引当金繰入額", nullptr, B, B},                                         // 20
    {"貸倒損失", nullptr, B, B},
    {"交際費", nullptr, B, B},
    {"寄付金", nullptr, B, B},
    {"地代家賃", nullptr, B, B},
    {"減価償却費", nullptr, B, B},
    {"研究費及び開発費償却", nullptr, B, B},
    {"租税公課", nullptr, B, B},
    {"保険料", nullptr, B, B},
    {"雑費", nullptr, B, B},
    {"販売費及び一般管理費", nullptr, S, S},                                     // 30
    {"営業利益（営業損失）", nullptr, S, S},
    {"受取利息配当金", nullptr, B, B},
    {"その他営業外収益", nullptr, B, B},
    {"営業外収益", nullptr, S, S},
    {"支払利息", nullptr, B, B},
    {"貸倒引当金繰入額", nullptr, B, B},
    {"貸倒損失", nullptr, B, B},
    {"その他営業外費用", nullptr, B, B},
    {"営業外費用", nullptr, S, S},
    {"経常利益（経常損失）", nullptr, S, S},                                     // 40
    {"前期損益修正益", nullptr, B, B},
    {"その他特別利益", nullptr, B, B},
    {"特別利益", nullptr, S, S},
    {"前期損益修正損", nullptr, B, B},
    {"その他特別損失", nullptr, B, B},
    {"特別損失", nullptr, S, S},
    {"税引前当期純利益(税引前当期純損失)", nullptr, S, S},
    {"法人税、住民税及び事業税", nullptr, B, B},
    {"法人税等調整額", nullptr, B, B},
    {"", nullptr, S, S},   // 50: total of the taxes, lines 48 and 49
    {"当期純利益(当期純損失)", nullptr, S, S},
    {"前期繰越利益(前期繰越損失)", nullptr, B, B},
    {"過年度税効果調整額", nullptr, B, B},
    {"準備金取崩額", nullptr, B, B},
    {"積立金取崩額", nullptr, B, B},
    {"中間配当額", nullptr, B, B},
    {"利益準備金積立額", nullptr, B, B},
    {"当期未処分利益(当期未処理損失)", nullptr, S, S},
};

constexpr DetailLineInfo kKojinBS[] = {
    {"現金預金", nullptr, B, B},
    {"受取手形", nullptr, B, B},
    {"完成工事未収入金", nullptr, B, B},
    {"売掛金", nullptr, N, N},
    {"有価証券", nullptr, B, B},
    {"未成工事支出金", nullptr, B, B},
    {"材料貯蔵品", nullptr, B, B},
    {"その他流動資産", nullptr, B, B},
    {"貸倒引当金", nullptr, B, B, true},
    {"流動資産合計", nullptr, S, S},
    {"建物・構築物", nullptr, B, B},                                             // 10
    {"機械・運搬具", nullptr, B, B},
    {"工具器具・備品", nullptr, B, B},
    {"土地", nullptr, B, B},
    {"建設仮勘定", nullptr, B, B},
    {"破産債権・更生債権等", nullptr, B, B},
    {"その他固定資産", nullptr, B, B},
    {"固定資産合計", nullptr, S, S},
    {"資産合計", nullptr, S, S},
    {"支払手形", nullptr, B, B},
    {"工事未払金", nullptr, B, B},                                               // 20
    {"買掛金", nullptr, N, N},
    {"短期借入金", nullptr, B, B},
    {"未払金", nullptr, B, B},
    {"未成工事受入金", nullptr, B, B},
    {"預り金", nullptr, B, B},
    {"引当金", nullptr, B, B},
    {"その他流動負債", nullptr, B, B},
    {"流動負債合計", nullptr, S, S},
    {"長期借入金", nullptr, B, B},
    {"その他固定負債", nullptr, B, B},                                           // 30
    {"固定負債合計", nullptr, S, S},
    {"負債合計", nullptr, S, S},
    {"期首資本金", nullptr, B, B},
    {"事業主借勘定", nullptr, B, B},
    {"事業主貸勘定", nullptr, B, B, true},
    {"事業主利益", nullptr, B, B},
    {"資本合計", nullptr, S, S},
    {"負債資本合計", nullptr, S, S},
};

constexpr DetailLineInfo kKojinPL[] = {
    {"完成工事高", nullptr, B, B},
    {"兼業事業売上高", nullptr, B, B},
    {"売上高合計", nullptr, S, S},
    {"材料費", nullptr, B, B},
    {"労務費", nullptr, B, B},
    {"(うち労務外注費)", nullptr, C, C},   // part of line 4, never added again
    {"外注費", nullptr, B, B},
    {"経費", nullptr, B, B},
    {"完成工事原価", nullptr, S, S},
    {"兼業事業売上原価", nullptr, B, B},
    {"売上原価合計", nullptr, S, S},                                             // 10
    {"完成工事総利益（完成工事総損失）", nullptr, S, S},
    {"兼業事業総利益（兼業事業総損失）", nullptr, S, S},
    {"売上総利益（売上総損失）", nullptr, S, S},
    {"従業員給料手当", nullptr, B, B},
    {"退職金", nullptr, B, B},
    {"法定福利費", nullptr, B, B},
    {"福利厚生費", nullptr, B, B},
    {"修繕維持費", nullptr, B, B},
    {"事務用品費", nullptr, B, B},
    {"通信交通費", nullptr, B, B},                                               // 20
    {"動力用水光熱費", nullptr, B, B},
    {"広告宣伝費", nullptr, B, B},
    {"交際費", nullptr, B, B},
    {"寄付金", nullptr, B, B},
    {"地代家賃", nullptr, B, B},
    {"減価償却費", nullptr, B, B},
    {"租税公課", nullptr, B, B},
    {"保険料", nullptr, B, B},
    {"雑費", nullptr, B, B},
    {"販売費及び一般管理費合計", nullptr, S, S},                                 // 30
    {"営業利益（営業損益）", nullptr, S, S},
    {"受取利息配当金", nullptr, B, B},
    {"雑収入", nullptr, B, B},
    {"営業外収益合計", nullptr, S, S},
    {"支払利息", nullptr, B, B},
    {"雑損失", nullptr, B, B},
    {"営業外費用合計", nullptr, S, S},
    {"事業主利益（事業主損失）", nullptr, S, S},
};

// Lines 6 to 29 belong to the statement entry window; the rebuild leaves them empty.
constexpr DetailLineInfo kCostReport[] = {
    {"材料費", nullptr, K, K},
    {"労務費", nullptr, K, K},
    {"うち労務外注費", nullptr, K, K},
    {"外注費", nullptr, K, K},
    {"経費", nullptr, K, K},
    {"うち人件費", nullptr, K, K},
    {"", nullptr, X, X}, {"", nullptr, X, X}, {"", nullptr, X, X}, {"", nullptr, X, X},
    {"", nullptr, X, X}, {"", nullptr, X, X}, {"", nullptr, X, X}, {"", nullptr, X, X},   // 10-13
    {"", nullptr, X, X}, {"", nullptr, X, X}, {"", nullptr, X, X}, {"", nullptr, X, X},
    {"", nullptr, X, X}, {"", nullptr, X, X}, {"", nullptr, X, X}, {"", nullptr, X, X},   // 18-21
    {"", nullptr, X, X}, {"", nullptr, X, X}, {"", nullptr, X, X}, {"", nullptr, X, X},
    {"", nullptr, X, X}, {"", nullptr, X, X}, {"", nullptr, X, X}, {"", nullptr, X, X},   // 26-29
    {"", nullptr, C, C},   // the work-in-progress switch of the current period
};

// "___" stands for the name the user gives the first and the second reserve.
constexpr DetailLineInfo kAppropriation[] = {
    {"当期未処分利益(損失)", nullptr, D, D},
    {"___準備金取崩額", nullptr, D, D},
    {"___積立金取崩額", nullptr, D, D},
    {"別途積立金取崩額", nullptr, D, D},
    {"任意積立金取崩額計", nullptr, S, S},
    {"合計", nullptr, S, S},
    {"利益準備金", nullptr, D, D},
    {"株主配当金", nullptr, D, D},
    {"役員賞与金", nullptr, D, D},
    {"資本金", nullptr, D, D},
    {"___準備金", nullptr, D, D},                                                // 10
    {"___積立金", nullptr, D, D},
    {"別途積立金", nullptr, D, D},
    {"利益処分額計", nullptr, S, S},
    {"___準備金取崩額", nullptr, D, D},
    {"___積立金取崩額", nullptr, D, D},
    {"別途積立金取崩額", nullptr, D, D},
    {"その他資本剰余金取崩額", nullptr, D, D},
    {"利益準備金取崩額", nullptr, D, D},
    {"資本準備金取崩額", nullptr, D, D},
    {"損失処理額計", nullptr, S, S},                                             // 20
    {"次期繰越利益(損失)", nullptr, S, S},
};

constexpr DetailLineInfo kKengyoCost[] = {
    {"期首商品(製品)たな卸高", nullptr, D, D},
    {"当期商品仕入高", nullptr, D, D},
    {"当期製品製造原価", nullptr, S, S},   // = line 14
    {"合計", nullptr, S, S},
    {"期末商品(製品)たな卸高", nullptr, D, D},
    {"兼業事業売上原価", nullptr, S, S},
    {"材料費", nullptr, D, D},
    {"労務費", nullptr, D, D},
    {"経費", nullptr, D, D},
    {"うち外注加工費", nullptr, D, D},   // part of line 8, never added again
    {"小計(当期総製造費用)", nullptr, S, S},                                     // 10
    {"期首仕掛品たな卸高", nullptr, D, D},
    {"計", nullptr, S, S},
    {"期末仕掛品たな卸高", nullptr, D, D},
    {"当期製品製造原価", nullptr, S, S},
};

// Sections of the rebuild. Where the layouts differ, the net-assets layout has its own list.
constexpr DetailSection kHojinCurrentAssets[] = {
    {0, 0, 0, 8}, {1, 1, 0, 2}, {2, 2, 0, 2}, {4, 4, 0, 2}, {5, 5, 0, 0},   {6, 6, 0, 2},
    {7, 7, 0, 4}, {8, 8, 0, 1}, {9, 9, 0, 3}, {10, 10, 0, 1}, {11, 11, 0, 10}, {12, 12, 0, 1},
};
// Each entry reads breakdown line, detail line, first row, last row, with both rows included.
// Breakdown numbering runs on from 12 to 13 while the detail line jumps from 12 to 32, because the
// lines between are totals or come from the register.
constexpr DetailSection kHojinIntangibleOld[] = {{13, 32, 0, 0}, {14, 33, 0, 0}, {15, 34, 0, 0}, {16, 35, 0, 7}};
constexpr DetailSection kHojinIntangibleNew[] = {{13, 32, 0, 0}, {14, 33, 0, 0}, {15, 34, 0, 2}, {16, 35, 0, 7}};
constexpr DetailSection kHojinInvestmentsOld[] = {
    {17, 37, 0, 1}, {18, 38, 0, 2}, {19, 39, 0, 2}, {20, 40, 0, 2},
    {21, 41, 0, 0}, {22, 42, 0, 1}, {23, 43, 0, 7}, {24, 44, 0, 0},
};
constexpr DetailSection kHojinInvestmentsNew[] = {
    {17, 37, 0, 1}, {18, 38, 0, 7}, {19, 39, 0, 2}, {20, 40, 0, 2},
    {21, 41, 0, 0}, {22, 42, 0, 2}, {23, 43, 0, 7}, {24, 44, 0, 0},
};
// Covers all seven deferred asset lines, 47 to 53. It serves every prefecture under the net-assets
// layout and all but Hokkaido under the old one.
constexpr DetailSection kHojinDeferredAssets[] = {
    {25, 47, 0, 0}, {26, 48, 0, 0}, {27, 49, 0, 1}, {28, 50, 0, 0}, {29, 51, 0, 0}, {30, 52, 0, 0}, {31, 53, 0, 0},
};
// Hokkaido's old layout shows only research, new-share and bond-issue costs.
constexpr DetailSection kHojinDeferredAssetsHokkaidoOld[] = {{27, 49, 0, 1}, {28, 50, 0, 0}, {29, 51, 0, 0}};
constexpr DetailSection kHojinCurrentLiabilities[] = {
    {32, 56, 0, 0}, {33, 57, 0, 2}, {34, 59, 0, 4}, {35, 60, 0, 2}, {36, 61, 0, 2}, {37, 62, 0, 2},
    {38, 63, 0, 1}, {39, 64, 0, 1}, {40, 65, 0, 4}, {41, 66, 0, 1}, {42, 67, 0, 3}, {43, 68, 0, 7},
};
constexpr DetailSection kHojinFixedLiabilities[] = {
    {44, 70, 0, 0}, {45, 71, 0, 0}, {46, 72, 0, 1}, {47, 73, 0, 1}, {48, 74, 0, 3}, {49, 75, 0, 3},
};
// Breakdown lines 53 and 55 are split row by row: each row is a statement line of its own.
constexpr DetailSection kHojinCapitalOld[] = {
    {50, 78, 0, 0}, {51, 79, 0, 2}, {52, 80, 0, 3}, {53, 81, 0, 0}, {53, 82, 1, 1}, {53, 98, 2, 2},
    {54, 85, 0, 0}, {55, 86, 0, 0}, {55, 87, 1, 1}, {55, 88, 2, 2}, {55, 99, 3, 3}, {56, 90, 0, 0},
    {57, 92, 0, 0}, {58, 93, 0, 0}, {59, 94, 0, 3}, {60, 95, 0, 3},
};
constexpr DetailSection kHojinNetAssets[] = {
    {50, 78, 0, 0},  {51, 79, 0, 1}, {52, 80, 0, 3}, {53, 104, 0, 0}, {53, 81, 1, 1},  {53, 82, 2, 2},
    {53, 98, 3, 3},  {54, 85, 0, 0}, {55, 86, 0, 0}, {55, 87, 1, 1},  {55, 88, 2, 2},  {55, 99, 3, 3},
    {60, 95, 0, 3},  {59, 94, 0, 2}, {58, 93, 0, 0}, {56, 100, 0, 0}, {57, 92, 0, 0},  {61, 101, 0, 0},
};
constexpr DetailSection kHojinSales[] = {{0, 0, 0, 2}, {1, 1, 0, 2}, {2, 3, 0, 1}, {3, 4, 0, 1}};
// Breakdown lines 4 to 24 onto detail lines 9 to 29.
constexpr DetailSection kHojinSga[] = {
    {4, 9, 0, 1},   {5, 10, 0, 6},  {6, 11, 0, 2},  {7, 12, 0, 1},  {8, 13, 0, 2},  {9, 14, 0, 2},
    {10, 15, 0, 4}, {11, 16, 0, 4}, {12, 17, 0, 3}, {13, 18, 0, 3}, {14, 19, 0, 4}, {15, 20, 0, 3},
    {16, 21, 0, 2}, {17, 22, 0, 5}, {18, 23, 0, 1}, {19, 24, 0, 3}, {20, 25, 0, 0}, {21, 26, 0, 1},
    {22, 27, 0, 2}, {23, 28, 0, 2}, {24, 29, 0, 14},
};
constexpr DetailSection kHojinNonOperating[] = {
    {25, 32, 0, 3}, {26, 33, 0, 4}, {27, 35, 0, 2}, {28, 36, 0, 1}, {29, 37, 0, 1}, {30, 38, 0, 13},
};
constexpr DetailSection kHojinSpecialGains[] = {{31, 41, 0, 0}, {32, 42, 0, 5}};
// Row 2 of the tax line is the refund (還付税額): it reduces the tax.
constexpr DetailSection kHojinLossesAndTaxes[] = {
    {33, 44, 0, 0}, {34, 45, 0, 3}, {35, 48, 0, 3, 2}, {36, 49, 0, 1}, {37, 52, 0, 0},
    {38, 53, 0, 0}, {39, 54, 0, 0}, {40, 55, 0, 0},    {41, 56, 0, 0}, {42, 57, 0, 0},
};
constexpr DetailSection kKojinCurrentAssets[] = {
    {0, 0, 0, 6}, {1, 1, 0, 1}, {2, 2, 0, 2}, {4, 4, 0, 1}, {5, 5, 0, 1}, {6, 6, 0, 1}, {7, 7, 0, 9}, {8, 8, 0, 0},
};
constexpr DetailSection kKojinFixedAssets[] = {
    {9, 10, 0, 3}, {10, 11, 0, 2}, {11, 12, 0, 3}, {12, 13, 0, 0}, {13, 14, 0, 0}, {14, 15, 0, 2}, {15, 16, 0, 4},
};
// Breakdown line 18 feeds no line.
constexpr DetailSection kKojinCurrentLiabilities[] = {
    {16, 19, 0, 0}, {17, 20, 0, 1}, {19, 22, 0, 0}, {20, 23, 0, 3},
    {21, 24, 0, 1}, {22, 25, 0, 2}, {23, 26, 0, 2}, {24, 27, 0, 9},
};
constexpr DetailSection kKojinFixedLiabilities[] = {{25, 29, 0, 0}, {26, 30, 0, 4}};
constexpr DetailSection kKojinCapital[] = {{27, 33, 0, 0}, {28, 34, 0, 0}, {29, 35, 0, 0}, {30, 36, 0, 0}};
constexpr DetailSection kKojinSales[] = {
    {0, 0, 0, 1}, {1, 1, 0, 1}, {2, 3, 0, 3}, {3, 4, 0, 2}, {4, 6, 0, 2}, {5, 7, 0, 7}, {6, 9, 0, 1},
};
// Breakdown lines 7 to 22 onto detail lines 14 to 29.
constexpr DetailSection kKojinSga[] = {
    {7, 14, 0, 2},  {8, 15, 0, 1},  {9, 16, 0, 1},  {10, 17, 0, 2}, {11, 18, 0, 2}, {12, 19, 0, 3},
    {13, 20, 0, 3}, {14, 21, 0, 3}, {15, 22, 0, 1}, {16, 23, 0, 2}, {17, 24, 0, 1}, {18, 25, 0, 3},
    {19, 26, 0, 0}, {20, 27, 0, 2}, {21, 28, 0, 2}, {22, 29, 0, 8},
};
constexpr DetailSection kKojinNonOperating[] = {{23, 32, 0, 1}, {24, 33, 0, 1}, {25, 35, 0, 2}, {26, 36, 0, 5}};

constexpr RegisterGroup kRegisterGroups[] = {
    {0, 4, 14, 15, 16, true},    // buildings and structures
    {5, 9, 17, 18, 19, true},    // machinery and vehicles
    {10, 12, 20, 21, 22, true},  // tools, fixtures and equipment
    {13, 13, 23, 24, 25, false}, // other tangible assets
    {14, 14, -1, -1, 26, false}, // land
    {15, 15, -1, -1, 27, false}, // construction in progress
};

// Material: opening inventory, purchases, temporary materials consumed, less closing
// inventory, plus other material costs. Lines 2 and 5 are parts of lines 1 and 4.
constexpr CostReportTerm kCostReportTerms[] = {
    {0, CostSection::Material, 0, 2, 1},     {0, CostSection::Material, 3, 3, -1},
    {0, CostSection::Material, 4, 4, 1},     {1, CostSection::Labour, 0, 14, 1},
    {2, CostSection::Labour, 11, 14, 1},     {3, CostSection::Subcontract, 0, 3, 1},
    {4, CostSection::Expense, 0, 36, 1},     {5, CostSection::Expense, 12, 20, 1},
};

constexpr const char *kSgaItemNames[kSgaNamedItems] = {
    "役員報酬", "従業員給料手当", "退職金", "法定福利費", "福利厚生費", "修繕維持費",
    "事務用品費", "通信交通費", "動力用水光熱費", "調査研究費", "広告宣伝費", "交際費",
    "寄付金", "地代家賃", "減価償却費", "租税公課", "保険料", "雑費",
};

// Position 0 belongs to code 1; sgaDestinationName does the shift and derives its upper limit from
// the length of this list.
constexpr const char *kSgaDestinationNames[] = {"材料費", "労務費", "外注費", "経費"};

// The one place that decides between the layouts. Anything but 1, including zero and negative
// values, counts as the old layout, so an unset type of 0 reads the old tables.
bool isNewLayout(int layoutType)
{
    return layoutType == kNetAssetsLayout;
}

} // namespace

// Each array converts to a span that carries its own length, so the bounds checks in the lookups
// below follow a table when it grows. The entries are the shared constants, not copies.
std::span<const DetailLineInfo> detailLineInfos(DetailRecord record)
{
    switch (record) {
    case DetailRecord::HojinBS:
        return kHojinBS;
    case DetailRecord::HojinPL:
        return kHojinPL;
    case DetailRecord::KojinBS:
        return kKojinBS;
    case DetailRecord::KojinPL:
        return kKojinPL;
    case DetailRecord::CostReport:
        return kCostReport;
    case DetailRecord::Appropriation:
        return kAppropriation;
    case DetailRecord::KengyoCost:
        return kKengyoCost;
    }
    // Reached only for a value that is not one of the enumerators. The empty span makes the bounds
    // checks in detailLineSource and detailLineName refuse every line.
    return {};
}

// Refuses lines outside the table, then applies the prefecture rules, and only then reads the
// table. The rules have to come first because an entry holds one source per layout and knows
// nothing of prefectures.
DetailSource detailLineSource(DetailRecord record, int line, int layoutType, int prefCode)
{
    const std::span<const DetailLineInfo> lines = detailLineInfos(record);
    // Valid lines run from 0 to the table size less one: the corporation profit and loss record
    // has 59 entries, so 58 is accepted while 59 and -1 give None.
    if (line < 0 || std::size_t(line) >= lines.size())
        return DetailSource::None;
    const bool newLayout = isNewLayout(layoutType);
    if (prefCode == kPrefectureHokkaido) {
        // Matches the empty section list that detailSections returns for the same group in
        // Hokkaido. The layout type plays no part in this rule.
        if (record == DetailRecord::KojinBS && line >= 10 && line <= 16)
            return DetailSource::None;
        if (record == DetailRecord::KojinBS && line == kKojinBSFixedAssetsLine)
            return DetailSource::Copy;
        if (record == DetailRecord::HojinBS && !newLayout && (line == 47 || line == 48 || line == 52 || line == 53))
            return DetailSource::None;
    }
    const DetailLineInfo &info = lines[line];
    return newLayout ? info.newSource : info.oldSource;
}

// Returns the default text only. Placeholders such as the underscores in the reserve names are
// passed through as they stand, and a line outside the table gives a null string.
QString detailLineName(DetailRecord record, int line, int layoutType, int prefCode)
{
    const std::span<const DetailLineInfo> lines = detailLineInfos(record);
    if (line < 0 || std::size_t(line) >= lines.size())
        return QString();
    const DetailLineInfo &info = lines[line];
    const bool newLayout = isNewLayout(layoutType);
    // Under the net-assets layout Hokkaido has fixed names for the two reserves that otherwise
    // carry a blank for the user's name. Under the old layout, and for every other line, the table
    // decides.
    if (record == DetailRecord::HojinBS && newLayout && prefCode == kPrefectureHokkaido) {
        if (line == 86)
            return QStringLiteral("任意積立金");
        if (line == 87)
            return QStringLiteral("その他積立金");
    }
    return QString::fromUtf8(newLayout && info.newName ? info.newName : info.name);
}

// Depends on the group alone, since layout and prefecture change which rows are read but never
// which table.
BreakdownTable sectionGroupSource(SectionGroup group)
{
    switch (group) {
    case SectionGroup::HojinCurrentAssets:
    case SectionGroup::HojinIntangibleAssets:
    case SectionGroup::HojinInvestments:
    case SectionGroup::HojinDeferredAssets:
    case SectionGroup::HojinCurrentLiabilities:
    case SectionGroup::HojinFixedLiabilities:
    case SectionGroup::HojinCapital:
        return BreakdownTable::HojinBS;
    case SectionGroup::HojinSales:
    case SectionGroup::HojinSga:
    case SectionGroup::HojinNonOperating:
    case SectionGroup::HojinSpecialGains:
    case SectionGroup::HojinLossesAndTaxes:
        return BreakdownTable::HojinPL;
    case SectionGroup::KojinCurrentAssets:
    case SectionGroup::KojinFixedAssets:
    case SectionGroup::KojinCurrentLiabilities:
    case SectionGroup::KojinFixedLiabilities:
    case SectionGroup::KojinCapital:
        return BreakdownTable::KojinBS;
    case SectionGroup::KojinSales:
    case SectionGroup::KojinSga:
    case SectionGroup::KojinNonOperating:
        // The three individual profit and loss groups leave the switch and take the return below
        // it. A new group needs a case of its own, because whatever is not handled above ends up
        // as KojinPL.
        break;
    }
    return BreakdownTable::KojinPL;
}

// Derived from the source table, so that a group is classified in one place only. KojinCapital,
// for example, reads the individual balance sheet breakdown and therefore fills the individual
// balance sheet. The cost report, appropriation and side-business records are never returned, as
// no section group feeds them.
DetailRecord sectionGroupTarget(SectionGroup group)
{
    switch (sectionGroupSource(group)) {
    case BreakdownTable::HojinBS:
        return DetailRecord::HojinBS;
    case BreakdownTable::HojinPL:
        return DetailRecord::HojinPL;
    case BreakdownTable::KojinBS:
        return DetailRecord::KojinBS;
    case BreakdownTable::KojinPL:
        break;
    }
    return DetailRecord::KojinPL;
}

// Layout affects four corporation groups and prefecture affects two groups; the others return the
// same list whatever is passed. The entries hold numbers only, so they must be used with the table
// and record that sectionGroupSource and sectionGroupTarget give for the same group.
std::span<const DetailSection> detailSections(SectionGroup group, int layoutType, int prefCode)
{
    const bool newLayout = isNewLayout(layoutType);
    const bool hokkaido = prefCode == kPrefectureHokkaido;
    switch (group) {
    case SectionGroup::HojinCurrentAssets:
        return kHojinCurrentAssets;
    case SectionGroup::HojinIntangibleAssets:
        return newLayout ? std::span<const DetailSection>(kHojinIntangibleNew) : kHojinIntangibleOld;
    case SectionGroup::HojinInvestments:
        return newLayout ? std::span<const DetailSection>(kHojinInvestmentsNew) : kHojinInvestmentsOld;
    case SectionGroup::HojinDeferredAssets:
        // The two lists have different lengths, three and seven, and so different array types.
        // Turning one arm into a span explicitly gives the conditional a common type and keeps
        // each length.
        return hokkaido && !newLayout ? std::span<const DetailSection>(kHojinDeferredAssetsHokkaidoOld)
                                      : kHojinDeferredAssets;
    case SectionGroup::HojinCurrentLiabilities:
        return kHojinCurrentLiabilities;
    case SectionGroup::HojinFixedLiabilities:
        return kHojinFixedLiabilities;
    case SectionGroup::HojinCapital:
        return newLayout ? std::span<const DetailSection>(kHojinNetAssets) : kHojinCapitalOld;
    case SectionGroup::HojinSales:
        return kHojinSales;
    case SectionGroup::HojinSga:
        return kHojinSga;
    case SectionGroup::HojinNonOperating:
        return kHojinNonOperating;
    case SectionGroup::HojinSpecialGains:
        return kHojinSpecialGains;
    case SectionGroup::HojinLossesAndTaxes:
        return kHojinLossesAndTaxes;
    case SectionGroup::KojinCurrentAssets:
        return kKojinCurrentAssets;
    case SectionGroup::KojinFixedAssets:
        // Hokkaido's sole proprietors enter fixed assets on the corporation's sheets.
        return hokkaido ? std::span<const DetailSection>() : kKojinFixedAssets;
    case SectionGroup::KojinCurrentLiabilities:
        return kKojinCurrentLiabilities;
    case SectionGroup::KojinFixedLiabilities:
        return kKojinFixedLiabilities;
    case SectionGroup::KojinCapital:
        return kKojinCapital;
    case SectionGroup::KojinSales:
        return kKojinSales;
    case SectionGroup::KojinSga:
        return kKojinSga;
    case SectionGroup::KojinNonOperating:
        return kKojinNonOperating;
    }
    return {};
}

std::span<const RegisterGroup> fixedAssetRegisterGroups()
{
    return kRegisterGroups;
}

std::span<const CostReportTerm> costReportTerms()
{
    return kCostReportTerms;
}

QString sgaItemName(int item)
{
    // The limit is the number of named items, not of all items, so the spare items 18 to 20 give a
    // null string like any number out of range and never index past the names.
    if (item < 0 || item >= kSgaNamedItems)
        return QString();
    return QString::fromUtf8(kSgaItemNames[item]);
}

QString sgaDestinationName(int code)
{
    // Codes start at 1, so 0 gives a null string, as do negative codes and those above 4.
    if (code < 1 || code > int(std::size(kSgaDestinationNames)))
        return QString();
    return QString::fromUtf8(kSgaDestinationNames[code - 1]);
}

} // namespace fintrans
