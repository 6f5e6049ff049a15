#include "resstrings.h"

#include <gtest/gtest.h>

#include <utility>

using namespace fintrans;

namespace {

QString fullWidthNumber(int number)
{
    QString text = QString::number(number);
    for (QChar &c : text)
        c = QChar(c.unicode() - u'0' + 0xFF10);
    return text;
}

} // namespace

// Texts quoted beside their ids, exactly (full-width and doubled spaces included).
TEST(StringTable, SpotValues)
{
    const std::pair<int, const char *> cases[] = {
        {66, "研究費及び開発費"}, {70, "その他２８"}, {72, "その他２９"}, {88, "その他１１"}, {92, "その他１５"},
        {101, "その他１６"}, {102, "その他１７"}, {202, "完成工事高"}, {230, "研究費及び開発費償却"}, {231, "その他１"},
        {240, "雑　費"}, {241, "営業利益（営業損失）"}, {249, "支払利息"}, {300, "Ⅰ　材　料　費"}, {327, "経　費　合　計"},
        {17500, "資産の部"}, {17510, "Ⅰ 流動資産"}, {17563, "Ⅳ 経費"}, {17600, "現金預金"}, {17620, "現金"},
        {17635, "有価証券"}, {17637, "その他２"}, {17661, "その他１"}, {17672, "工具器具"}, {17700, "営業権"},
        {17710, "電話加入権"}, {17739, "その他"}, {17784, "新株発行費等"}, {17844, "その他１"},
        {17920, "・・・"}, {17922, "____準備金"}, {17925, "その他(別途積立金に加算)"}, {17956, "完成工事原価"},
        {18022, "試験研究費償却"}, {18023, "開発費償却"}, {18097, "その他１"}, {18188, "その他１"},
        {18263, "引当金"}, {18304, "資本合計"}, {18305, "負債資本合計"}, {18404, "その他５"}, {18406, "営業利益（営業損益）"},
        {18540, "期首商品(製品)たな卸高"}, {18549, "うち外注加工費"}, {18550, "小計(当期総製造費用)"},
        {18706, "（うち外注加工費）"}, {18709, "計"}, {18700, "材料費"}, {18701, "販管費からの繰入額"}, {18705, "販管費からの繰入額"}, {1802, "新株予約権"}, {1823, "評価・換算差額等合計"},
    };
    for (const auto &[id, text] : cases)
        EXPECT_EQ(resString(id), QString::fromUtf8(text)) << id;
    EXPECT_FALSE(hasResString(9));
    EXPECT_EQ(resString(9), QString());
}

// The ranges the library loads by rule are complete, and "その他１" … "その他４０" follow
// their numbering.
TEST(StringTable, RangesUsedByTheResetsAreComplete)
{
    const std::pair<int, int> ranges[] = {
        {10, 130},       {200, 278},     {300, 327},     {17620, 17667}, {17680, 17692}, {17700, 17702},
        {17710, 17717},  {17735, 17757}, {17780, 17787}, {17815, 17853}, {17865, 17878}, {17910, 17926},
        {17929, 17938},  {17950, 17957}, {17961, 18020}, {18022, 18044}, {18060, 18068}, {18070, 18088},
        {18095, 18101},  {18117, 18117}, {18120, 18124}, {18126, 18136}, {18165, 18193}, {18203, 18204},
        {18210, 18228},  {18250, 18274}, {18285, 18290}, {18300, 18303}, {18325, 18348}, {18355, 18404},
        {18410, 18413},  {18415, 18421}, {18450, 18454}, {18460, 18475}, {18480, 18483}, {18490, 18526},
        {18530, 18531},  {18630, 18638}, {18640, 18651}, {18700, 18700}, {18702, 18702}, {18704, 18704}, {18706, 18717},
        {18730, 18769},
    };
    for (const auto &[first, last] : ranges) {
        for (int id = first; id <= last; ++id) {
            EXPECT_TRUE(hasResString(id)) << id;
            EXPECT_FALSE(resString(id).isEmpty()) << id;
        }
    }
    for (int n = 1; n <= 40; ++n)
        EXPECT_EQ(resString(18729 + n), QStringLiteral("その他") + fullWidthNumber(n)) << n;
}
