#include "resstrings.h"

#include <testsupport.h>

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <utility>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// One value of each list the program reads, exactly: full-width blanks of the document titles,
// half-width katakana, the kanji 夕 among the trade initials, the trailing blanks of the metric
// paper names and of qualification 12, codes with leading zeros, and the pattern-built
// captions of the designer's data-reference lists.
const std::pair<int, const char *> kSpotValues[] = {
    {10, "様式１　　一般競争（指名競争）参加資格審査申請書（建設工事）"},
    {12, "様式３-１ 業態調書－親子会社に関する調書"},
    {15, "様式３-５ 業態調書－国土交通省退職者の再就職状況に関する事項"},
    {20, "業態調書（経過措置）"},
    {21, "職員名簿"},
    {110, "工種区分の番号に○印を付ける場合はチェックを付けてください。"},
    {115, "年間平均完成工事高を入力してください。"},
    {150, "取締役"},
    {164, "その他"},
    {290, "土建大左と石屋電管夕鋼筋ほし板ガ塗防内機絶通園井具水消清"},
    {350, "工事種別"},
    {380, "東北"},
    {389, "官営"},
    {462, "FAX番号"},
    {465, "建設業許可業種"},
    {472, "都道府県市町村ｺｰﾄﾞを入力してください。"},
    {474, "郵便番号を入力してください。"},
    {484, "営業区域を入力してください。"},
    {504, "合 計"},
    {505, "※評点　（Ｚ）"},
    {511, "⑥or計"},
    {517, "計"},
    {519, "合　　計"},
    {529, "　　※評　　　点"},
    {533, "（千円）"},
    {744, "経営"},
    {781, "非常勤"},
    {2100, "土木一式"},
    {2102, "大 工"},
    {2104, "とび・土工・ｺﾝｸﾘｰﾄ"},
    {2127, "清掃施設"},
    {2130, "鋼橋上部"},
    {2131, "その他"},
    {2132, "合　　　計"},
    {2200, "国土交通大臣"},
    {2201, "北海道"},
    {2213, "東京都"},
    {2230, "和歌山県"},
    {2247, "沖縄県"},
    {2301, "一級建設機械施工技士"},
    {2332, "総合技術監理部門　衛生工学に係る選択科目のうち「水質管理」､「廃棄物管理」以外のもの"},
    {2347, "法第７条第２号イ該当"},
    {2403, "内装仕上げ施工･ｶｰﾃﾝ施工･天井仕上げ施工･床仕上げ施工･表装･表具･表具工(1級)"},
    {2418, "その他"},
    {2502, "このﾌｫｰﾑは表示できません。"},
    {3000, "シートのプロパティ"},
    {3008, "円弧のプロパティ"},
    {3100, "ID0001#名前"},
    {3311, "ID0120#文字方向"},
    {3617, "ID0113#フォントサイズﾞ"},
    {3615, "ID0118#枠の色"},
    {3778, "ID0118#線の色"},
    {3802, "常に印刷"},
    {3805, "しない"},
    {3806, "する"},
    {3901, "72"},
    {3927, "白"},
    {4001, "レター、8 1/2 x 11 インチ"},
    {4008, "A3、297 x 420 mm "},
    {4009, "A4、210 x 297 mm "},
    {4042, "ユーザー設定"},
    {4050, "工事分割内訳表"},
    {4063, "一般競争参加資格審査申請書(福岡県)"},
    {4101, "楕円"},
    {4500, "一般競争(指名競争)参加資格申請書"},
    {4523, "都道府県特殊入力"},
    {4800, "申請区分"},
    {4866, "3.比率２:日本籍会社"},
    {4867, "許可を受けている建設業"},
    {4868, "入札を希望する建設業"},
    {5120, "01:申請を希望する部局名"},
    {5220, "20:基準決算以前の決算"},
    {5319, "29:申請を希望する部局 01-22"}, {5320, "30:合計 01"},
    {5425, "人数;総合技術管理部門｢流体工学｣又は｢熱工学｣"},
    {5700, "1級①:01土木一式"},
    {5728, "1級①:合計"},
    {6281, "自己資本額①"},
    {6312, "その他の評価項目:評点(W)"},
    {6981, "自己資本額⑦"},
    {7663, "変更事項に係る添付書類"},
    {7859, "ページ"},
    {7906, "業者コード"},
    {8016, "経過措置"},
    {8200, "1:競争参加資格希望工種"},
    {8867, "29:申請を希望する部局 22"},
    {8913, "しゅ:建設業許可業種"},
    {9213, "分類3：分類"},
    {9554, "斜線 (左上 - 右下)"},
    {10000, "一級建設機械施工技士"},
    {10012, "一級管工事施工管理技士 "},
    {10106, "電気通信主任技術者"},
    {10200, "111"},
    {10298, "061"},
    {10302, "001"},
    {10306, "259"},
    {12000, "一般土木工事"},
    {12008, "ｾﾒﾝﾄ･ｺﾝｸﾘｰﾄ舗装工事"},
    {12020, "受変電設備工事"},
    {13000, "①競争参加資格希望工種区分名"},
    {13196, "しゅ:①年間平均完成工事高"},
    {13463, "その他:合計:年間平均完成工事高"},
    {13526, "役員の兼任:兼任先での役職"},
    {14021, "税務署長名"},
    {14250, "該当の有無"},
    {14800, "その他２：その他２"},
    {15006, "これ以上削除できません"},
    {15015, "同じ名前のシートが既に存在します。"},
    {15016, "別の名前を入力して下さい。"},
    {15019, "シートをはみ出すコントロールが在るので変更できません"},
    {15024, "数値を入力してください。"},
    {16000, "基本情報"},
    {16006, "納税証明書"},
    {16100, "決算期日"},
    {16117, "その他"},
    {16127, "総職員数(経営事項審査申請書)"},
    {16156, "建設業許可業種(経営事項審査申請書)"},
    {16171, "②技術職員数(他社データ)"},
    {16191, "⑪経営状況等(他社データ)"},
    {16217, "総職員数(経営事項審査申請書)"},
    {16233, "代表者氏名(経営状況分析申請書)"},
    {16240, "No.(職員名簿のみ)"},
    {16260, "その他(職員名簿のみ)"},
    {16271, "氏名(経営状況分析申請書)"},
    {16500, "省#大臣"},
    {16508, "村#村長"},
    {17000, "No."},
    {17048, "その他１"},
    {17049, "その他１"},
    {17057, "その他９"},
    {18000, "講習受講①:01土木一式"},
    {18347, "基幹⑥or計:合計"},
    {18747, "基幹計:合計"},
};

// The blocks the program fills by a rule (first id + index), each without a gap.
const std::pair<int, int> kCompleteRanges[] = {
    {10, 21},       {110, 115},     {150, 164},     {380, 389},     {470, 479},     {506, 517},
    {2100, 2132},   {2200, 2247},   {2301, 2345},   {2347, 2418},   {3000, 3008},   {3800, 3802},
    {3805, 3806},   {3810, 3818},   {3840, 3844},   {3850, 3854},   {3880, 3901},   {3920, 3927},
    {4001, 4042},   {4050, 4063},   {4500, 4523},   {4800, 4869},   {5100, 5377},   {5400, 5457},
    {5600, 5611},   {5650, 5662},   {5700, 6312},   {6400, 7012},   {7500, 7642},   {7700, 7848},
    {7859, 7869},   {7900, 7906},   {8000, 8016},   {8100, 8105},   {8150, 8152},   {8200, 8867},
    {8900, 8955},   {9200, 9215},   {9300, 9307},   {9550, 9557},   {9600, 9675},   {9700, 9720},
    {10000, 10106}, {10200, 10306}, {12000, 12020}, {13000, 13463}, {13500, 13526}, {14000, 14021},
    {14600, 14607}, {14700, 14800}, {16000, 16006}, {16100, 16117}, {16120, 16127}, {16150, 16156},
    {16170, 16191}, {16210, 16217}, {16230, 16233}, {16240, 16260}, {16270, 16271}, {16500, 16508},
    {17000, 17057}, {18000, 18347}, {18400, 18747},
};

} // namespace

TEST(ResStrings, SpotValuesAreExact)
{
    for (const auto &[id, text] : kSpotValues)
        EXPECT_EQ(LoadResString(id), u(text)) << id;
}

TEST(ResStrings, RangesReadByRuleAreComplete)
{
    for (const auto &[first, last] : kCompleteRanges) {
        for (int id = first; id <= last; ++id)
            EXPECT_FALSE(LoadResString(id).isEmpty()) << id;
    }
}

// Ids outside the table give the empty text: position 46 of the qualification list has no name,
// and the data numbers whose captions the user names (7849-7858) have no text either.
TEST(ResStrings, MissingIdsGiveTheEmptyText)
{
    for (const int id : {-1, 0, 9, 22, 2300, 2346, 2419, 4870, 7849, 7858, 99999})
        EXPECT_EQ(LoadResString(id), QString()) << id;
}

// The property sheet splits each row string after the sixth character; a row without "ID",
// four digits and "#" there would show a wrong id or caption.
TEST(ResStrings, PropertyRowsCarryAnIdAndACaption)
{
    const std::pair<int, int> blocks[] = {{3100, 3112}, {3200, 3218}, {3300, 3323}, {3400, 3407}, {3500, 3509},
                                          {3600, 3621}, {3700, 3718}, {3750, 3758}, {3770, 3778}};
    static const QRegularExpression row(QStringLiteral("^ID\\d{4}#.+$"));
    for (const auto &[first, last] : blocks) {
        EXPECT_TRUE(LoadResString(last + 1).isEmpty()) << last + 1;
        for (int id = first; id <= last; ++id)
            EXPECT_TRUE(row.match(LoadResString(id)).hasMatch()) << id << " " << LoadResString(id).toStdString();
    }
}

// Character k of text 290 is the initial of trade 2100 + k, as the office list abbreviates it:
// the second character of 鉄筋, 熱絶縁, 造園 and 建具, the third of 電気通信 and さく井. A trade
// list shifted by one would break the alignment.
TEST(ResStrings, TradeInitialsFollowTheTrades)
{
    const QString initials = LoadResString(290);
    ASSERT_EQ(initials.size(), 28);
    for (int k = 0; k < 28; ++k) {
        if (k == 9)
            continue;  // タイル･れんが･ブロック has the kanji 夕 as its initial
        const int position = (k == 11 || k == 20 || k == 22 || k == 24) ? 1 : (k == 21 || k == 23) ? 2 : 0;
        EXPECT_EQ(initials.at(k), LoadResString(2100 + k).at(position)) << k;
    }
}

// The table is edited by hand: every line must be "id TAB text" with a unique, ascending id, or
// a later line would silently replace an earlier one.
TEST(ResStrings, TableFileIsWellFormed)
{
    const QByteArray bytes = testsupport::readFile(testsupport::resourceFolder() + QStringLiteral("/tendra/strings.tsv"));
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_TRUE(bytes.endsWith('\n'));
    EXPECT_FALSE(bytes.contains('\r'));
    const QString text = QString::fromUtf8(bytes);
    EXPECT_EQ(text.toUtf8(), bytes) << "not valid UTF-8";
    QStringList lines = text.split(u'\n');
    lines.removeLast();
    int previous = -1;
    for (const QString &line : std::as_const(lines)) {
        const qsizetype tab = line.indexOf(u'\t');
        ASSERT_GT(tab, 0) << line.toStdString();
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        ASSERT_TRUE(ok) << line.toStdString();
        EXPECT_GT(id, previous) << line.toStdString();
        EXPECT_FALSE(line.mid(tab + 1).isEmpty()) << id;
        EXPECT_EQ(LoadResString(id), line.mid(tab + 1)) << id;
        previous = id;
    }
}
