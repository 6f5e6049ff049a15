#include "resstrings.h"

#include <gtest/gtest.h>

#include <QStringList>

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

// Ids that the converters load by number: the licensing authority and the prefectures in JIS
// code order, the trade rows (half-width texts and the single blank of "大 工" kept), and the
// default names of the appropriation, the sole proprietor's statements and the equity rows.
TEST(StringTable, IdsTheConvertersLoadByNumber)
{
    const std::pair<int, const char *> cases[] = {
        {23200, "国土交通大臣"}, {23201, "北海道"}, {23213, "東京都"}, {23214, "神奈川県"}, {23226, "京都府"},
        {23227, "大阪府"}, {23230, "和歌山県"}, {23246, "鹿児島県"}, {23247, "沖縄県"},
        {551, "土木一式"}, {553, "大 工"}, {554, "左 官"}, {560, "タイル･れんが･ブロック"}, {578, "清掃施設"},
        {579, "ﾌﾟﾚｽﾄﾚｽﾄｺﾝｸﾘｰﾄ"}, {581, "鋼橋上部"}, {582, "その他"}, {583, "合計"},
        {350, "Ⅰ　当期未処分利益(当期未処理損失)"}, {355, "合  計"}, {366, "(Ⅲ  損失処理額)"},
        {380, "Ⅲ　その他資本剰余金次期繰越額"}, {381, "その他１"}, {382, "その他２"},
        {1300, "Ⅰ　流　動　資　産"}, {1351, "負債資本合計"}, {1408, "(うち労務外注費)"}, {1452, "事業主利益（事業主損失）"},
        {1700, "前期末残高"}, {1706, "過年度税効果調整額"}, {1711, "株主資本以外の項目の当期変動額(純額)"},
        {1712, "当期変動額合計"}, {1713, "当期末残高"},
    };
    for (const auto &[id, text] : cases)
        EXPECT_EQ(resString(id), QString::fromUtf8(text)) << id;

    // The neighbours of the quoted ranges stay free: the converters treat a missing id as an empty
    // name, and the address splitter relies on 50001-50047 being absent.
    for (int id : {550, 584, 23199, 23248, 383, 1352, 1453, 1707, 1714, 50001, 50047})
        EXPECT_FALSE(hasResString(id)) << id;
}

TEST(StringTable, PrefectureAndTradeRangesAreComplete)
{
    QStringList prefectures;
    for (int id = 23201; id <= 23247; ++id) {
        const QString name = resString(id);
        EXPECT_TRUE(name.endsWith(u'県') || name.endsWith(u'都') || name.endsWith(u'府') || name == QStringLiteral("北海道"))
            << id;
        EXPECT_FALSE(prefectures.contains(name)) << id;
        prefectures.append(name);
    }
    EXPECT_EQ(prefectures.size(), 47);
    for (int id = 551; id <= 583; ++id)
        EXPECT_FALSE(resString(id).isEmpty()) << id;
    for (int id = 350; id <= 380; ++id)
        EXPECT_FALSE(resString(id).isEmpty()) << id;
    for (int id = 1300; id <= 1351; ++id)
        EXPECT_FALSE(resString(id).isEmpty()) << id;
    for (int id = 1400; id <= 1452; ++id)
        EXPECT_FALSE(resString(id).isEmpty()) << id;
}
