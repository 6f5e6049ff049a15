#include <cstdfont.h>
#include <linebreak.h>
#include <textfit.h>
#include <textmetrics.h>
#include <textwrap.h>

#include <QFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace print;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Ten pixels per Shift-JIS byte, twenty high: a full-width character is 20 x 20.
QSizeF fixedMeasure(const QString &text)
{
    return QSizeF(10.0 * GetAnsiByteLength(text), 20);
}

// Whether the two characters belong to one number or one word of Latin letters.
bool oneRun(QChar before, QChar after)
{
    const auto word = [](QChar c) { return isDigitCharacter(c) || isLatinLetter(c); };
    return word(before) && word(after);
}

} // namespace

// An office address over its two lines: the break falls at the count of 16 where it may, at
// the space before the building when that lies near, else before the number, Latin word or
// mark it would cut; an address of 17 characters stays on one line.
TEST(AddressSplit, NeverInsideANumberOrAWord)
{
    const struct
    {
        const char *address;
        const char *first;
        const char *second;
        bool whole = true;  // false: a run longer than half a line, broken at the count
    } kCases[] = {
        // The three addresses the clerk found cut.
        {"大阪府大阪市北区堂島二丁目4番27号　堂島浜ビル5階", "大阪府大阪市北区堂島二丁目4番27号", "堂島浜ビル5階"},
        {"大阪府大阪市中之島三丁目2番18号中之島ビル", "大阪府大阪市中之島三丁目", "2番18号中之島ビル"},
        {"京都府京都市中京区烏丸通蛸薬師下ル手洗水町645番地", "京都府京都市中京区烏丸通", "蛸薬師下ル手洗水町645番地"},
        // Full-width digits, a hyphenated number, a Latin word, a building name in Latin letters.
        {"大阪府大阪市北区梅田三丁目１番１１号", "大阪府大阪市北区梅田三丁目", "１番１１号"},
        {"東京都千代田区霞が関一丁目2-1-3霞が関ビル", "東京都千代田区霞が関一丁目", "2-1-3霞が関ビル"},
        {"東京都港区六本木六丁目ＲｏｐｐｏｎｇｉＨｉｌｌｓ", "東京都港区六本木六丁目", "ＲｏｐｐｏｎｇｉＨｉｌｌｓ"},
        {"東京都港区赤坂一丁目12Tower32F", "東京都港区赤坂一丁目", "12Tower32F"},
        // A mark that starts no line and a small kana stay with what is before them.
        {"北海道札幌市中央区北一条西二丁目（中央ビル）", "北海道札幌市中央区北一条西二丁目", "（中央ビル）"},
        {"東京都千代田区霞が関二丁目のエレベーターホール", "東京都千代田区霞が関二丁目の", "エレベーターホール"},
        {"神奈川県横浜市西区みなとみらいニュ", "神奈川県横浜市西区みなとみらいニュ", ""},
        {"神奈川県横浜市西区高島一丁目二番三号ビル", "神奈川県横浜市西区高島一丁目", "二番三号ビル"},
        // A number written in kanji with its counter is a number; the lines part after a number
        // with its counter before they part a name; a place name and "虎ノ門" stay whole.
        {"北海道札幌市中央区北一条西十三丁目４番地２", "北海道札幌市中央区北一条", "西十三丁目４番地２"},
        {"神奈川県横浜市西区みなとみらい二丁目3番1号", "神奈川県横浜市西区みなとみらい", "二丁目3番1号"},
        {"東京都港区虎ノ門四丁目3番1号城山トラストタワー", "東京都港区虎ノ門四丁目3番1号", "城山トラストタワー"},
        {"京都府京都市東山区大和大路通恵比須町427番地の12", "京都府京都市東山区大和大路通", "恵比須町427番地の12"},
        {"東京都千代田区内幸町一丁目虎ノ門ビル北館", "東京都千代田区内幸町一丁目", "虎ノ門ビル北館"},
        {"宮城県仙台市青葉区一番町四丁目721番地の1A棟", "宮城県仙台市青葉区一番町四丁目", "721番地の1A棟"},
        // A house number stays whole ("1番1号", "４番地２"), and so does the place a number
        // belongs to, back to its unit, however long, as long as it fits a line: half a line
        // back, or further where the second line holds no more than a line and a half. A
        // longer run of kanji is parted.
        {"神奈川県相模原市南区曾根崎新地堂島１２３番地", "神奈川県相模原市南区", "曾根崎新地堂島１２３番地"},
        {"大阪府大阪市北区梅田曾根崎新地堂島１２３番地", "大阪府大阪市北区", "梅田曾根崎新地堂島１２３番地"},
        {"大阪府大阪市北区天神橋筋曾根崎新地１丁目２番３号", "大阪府大阪市北区", "天神橋筋曾根崎新地１丁目２番３号"},
        {"大阪府大阪市北区梅田中崎西天満北浜堂島１２３番地", "大阪府大阪市北区", "梅田中崎西天満北浜堂島１２３番地"},
        {"東京都港区西新橋天神橋筋曾根崎新地１丁目", "東京都港区", "西新橋天神橋筋曾根崎新地１丁目"},
        {"東京都港区西新橋天神橋筋曾根崎新地梅田堂島１番", "東京都港区", "西新橋天神橋筋曾根崎新地梅田堂島１番"},
        {"東京都港区北西新橋天神橋筋曾根崎新地梅田堂島１番", "東京都港区北西新橋天神橋筋曾根崎", "新地梅田堂島１番"},
        {"東京都中央区銀座１２３４５６７番１号", "東京都中央区銀座", "１２３４５６７番１号"},
        {"東京都千代田区霞が関一丁目1番1号ビル", "東京都千代田区霞が関一丁目", "1番1号ビル"},
        {"北海道札幌市中央区北一条一丁目４番地２号", "北海道札幌市中央区北一条一丁目", "４番地２号"},
        {"東京都千代田区丸の内大手2番地の45", "東京都千代田区丸の内大手", "2番地の45"},
        // An opening bracket with blanks of either width after it ends no line.
        {"東京都千代田区丸の内ＡＢＣＤ( 北館)", "東京都千代田区丸の内ＡＢＣＤ", "( 北館)"},
        {"東京都千代田区丸の内ＡＢ建設(  北館)2番", "東京都千代田区丸の内ＡＢ建設", "(  北館)2番"},
        {"東京都千代田区丸の内ＡＢ建設(　 北館)2番", "東京都千代田区丸の内ＡＢ建設", "(　 北館)2番"},
        {"東京都千代田区丸の内ＡＢ建設（ 　北館）", "東京都千代田区丸の内ＡＢ建設", "（ 　北館）"},
        {"東京都千代田区丸の内ＡＢ建設(\t 北館)2番", "東京都千代田区丸の内ＡＢ建設", "(\t 北館)2番"},
        // The name of a 字 stays with it, and a katakana word that starts with a kana and the
        // long vowel is a word of its own, not a kana read with the kanji before it.
        {"沖縄県石垣市字新川アーバンリゾートコーポレーションーービルディン", "沖縄県石垣市字新川",
         "アーバンリゾートコーポレーションーービルディン"},
        {"和歌山県東牟婁郡那智勝浦町大字天満ＡＢＣＤＥＦＧ", "和歌山県東牟婁郡那智勝浦町", "大字天満ＡＢＣＤＥＦＧ"},
        {"和歌山県東牟婁郡那智勝浦町字天満ＡＢＣＤＥＦＧＨ", "和歌山県東牟婁郡那智勝浦町字天満", "ＡＢＣＤＥＦＧＨ"},
        // A katakana word stays whole where the second line holds it; a longer one is parted
        // where no line starts with "ー".
        {"東京都港区グランドセントラルタワーアネックス", "東京都港区", "グランドセントラルタワーアネックス"},
        {"東京都港区グランドセントラルタワーアネックスビルディングウエスト", "東京都港区グランドセントラルタ",
         "ワーアネックスビルディングウエスト"},
        // A Kyoto crossing: the way ("上る", "下ル", "東入") stays with the street that crosses
        // before it and may end the line, the street's name stays with its 通, and the lines
        // part after the 通 where the crossing does not fit.
        {"京都府京都市中京区河原町通三条上る恵比須町４２７番地", "京都府京都市中京区河原町通", "三条上る恵比須町４２７番地"},
        {"京都府京都市中京区烏丸通御池下る虎屋町５６６番地の１", "京都府京都市中京区烏丸通御池下る", "虎屋町５６６番地の１"},
        {"京都府京都市中京区寺町通二条下ル榎木町９５番地の３", "京都府京都市中京区寺町通二条下ル", "榎木町９５番地の３"},
        {"京都市下京区四条通烏丸東入長刀鉾町２０番地", "京都市下京区四条通烏丸東入", "長刀鉾町２０番地"},
        {"京都府京都市中京区三条通河原町東入る中島町７４番地", "京都府京都市中京区三条通", "河原町東入る中島町７４番地"},
        {"京都府京都市上京区今出川通烏丸西入ル玄武町６０１", "京都府京都市上京区今出川通", "烏丸西入ル玄武町６０１"},
        // Without a 通 the way stays with the place before it all the same: "三条" is a number
        // with its counter, but "三条／上る" is no place to part; a place of more kanji than a
        // way's place has ends at the unit before it.
        {"京都市中京区河原町三条上る恵比須町４２７番地", "京都市中京区河原町三条上る", "恵比須町４２７番地"},
        {"京都府京都市中京区烏丸三条上ル場之町５９９番地の１", "京都府京都市中京区烏丸三条上ル", "場之町５９９番地の１"},
        {"京都府京都市中京区西洞院蛸薬師下ル古西町４４０番地", "京都府京都市中京区", "西洞院蛸薬師下ル古西町４４０番地"},
        {"京都府京都市下京区四条烏丸東入ル長刀鉾町２０番地", "京都府京都市下京区四条", "烏丸東入ル長刀鉾町２０番地"},
        {"大阪府大阪市北区天神橋通六坂上る北館ビル", "大阪府大阪市北区天神橋通六坂上る", "北館ビル"},
        {"大阪府大阪市北区天神橋筋六坂上る北館ビル", "大阪府大阪市北区天神橋筋六坂上る", "北館ビル"},
        // What only looks like a way keeps its breaks: a 条 that no way follows, "入" of a name.
        {"北海道札幌市中央区北十二条西十五丁目１番地", "北海道札幌市中央区北十二条", "西十五丁目１番地"},
        {"埼玉県入間市入間川一丁目２番３号入間ビル", "埼玉県入間市入間川一丁目２番３号", "入間ビル"},
        {"東京都中央区入船町三丁目２番１０号入船ビル", "東京都中央区入船町三丁目", "２番１０号入船ビル"},
        // The count where nothing is cut; one character never alone; a number moved whole
        // where the second line holds it; a run too long to move.
        {"東京都千代田区", "東京都千代田区", ""},
        {"大阪府大阪市北区梅田三丁目１番１号", "大阪府大阪市北区梅田三丁目１番１号", ""},
        {"東京都1234567890123456789", "東京都", "1234567890123456789"},
        {"東京都12345678901234567890123456789", "東京都1234567890123", "4567890123456789", false},
        {"", "", ""},
    };
    for (const auto &c : kCases) {
        const QString address = u8(c.address);
        const AddressLines lines = splitAddress(address);
        EXPECT_EQ(lines.first, u8(c.first)) << c.address;
        EXPECT_EQ(lines.second, u8(c.second)) << c.address;
        // Nothing is lost but the blanks the lines part at.
        ASSERT_TRUE(address.startsWith(lines.first) && address.endsWith(lines.second)) << c.address;
        const QString between =
            address.mid(lines.first.size(), address.size() - lines.first.size() - lines.second.size());
        EXPECT_TRUE(std::all_of(between.begin(), between.end(), [](QChar b) { return b.isSpace(); })) << c.address;
        if (lines.first.isEmpty() || lines.second.isEmpty())
            continue;
        const QChar before = lines.first.back();
        const QChar after = lines.second.front();
        EXPECT_FALSE(startsNoLine(after) || endsNoLine(before)) << c.address;
        EXPECT_FALSE(c.whole && (oneRun(before, after) || isDigitCharacter(before))) << c.address;
    }
}

// Wrapped text keeps a number whole and with its counter, and a full-width number too; the
// space between address and building is where the lines part; no line ends with an opening
// bracket, half-width or full-width.
TEST(WrapText, NumbersStayWholeAndNoLineEndsWithAnOpeningBracket)
{
    const struct
    {
        const char *text;
        double width;
        QStringList lines;
        qsizetype held = kAnyLines;  // the lines its box holds, clear of its rules
    } kCases[] = {
        {"中之島三丁目2番18号", 180, {"中之島三丁目", "2番18号"}},
        {"中之島三丁目２番１８号", 200, {"中之島三丁目", "２番１８号"}},
        {"霞が関一丁目4番地2", 170, {"霞が関一丁目", "4番地2"}},
        {"本社ビル(A)", 90, {"本社ビル", "(A)"}},
        {"堂島二丁目4番27号　堂島浜ビル5階", 180, {"堂島二丁目4番27号", "堂島浜ビル5階"}},  // no indent
        {"堂島二丁目4番27号　堂島浜ビル5階", 200, {"堂島二丁目4番27号", "堂島浜ビル5階"}},
        {"東京 (本店) 営業所", 60, {"東京", "(本店)", "営業所"}},
        // A number in kanji with its counter, a place name, "虎ノ門" and a house number with
        // its "1A棟" stay whole.
        {"みなとみらい二丁目3番1号", 160, {"みなとみらい", "二丁目3番1号"}},
        {"札幌市北一条西十三丁目", 200, {"札幌市北一条", "西十三丁目"}},
        {"港区虎ノ門四丁目", 60, {"港区", "虎ノ門", "四丁目"}},
        {"浪速区恵比須町427番地", 100, {"浪速区", "恵比須町", "427番地"}},
        // The place a number belongs to stays whole ("梅田三丁目", "堂島１２３番地").
        {"大阪市北区梅田三丁目", 120, {"大阪市北区", "梅田三丁目"}},
        {"北区曾根崎新地堂島１２３番地", 160, {"北区", "曾根崎新地堂島", "１２３番地"}},
        {"北区天神橋筋曾根崎新地１丁目", 200, {"北区", "天神橋筋曾根崎新地", "１丁目"}},
        {"北区天神橋筋曾根崎新地１丁目", 160, {"北区天神橋筋曾根", "崎新地１丁目"}},  // longer than a line
        {"大阪市北区721番地の1A棟", 210, {"大阪市北区", "721番地の1A棟"}},
        // A Kyoto crossing: the way stays with the street before it and ends the line; where
        // the crossing does not fit, the line ends after the 通.
        {"中京区河原町通三条上る恵比須町４２７番地", 220, {"中京区河原町通三条上る", "恵比須町４２７番地"}},
        {"中京区烏丸通御池下る虎屋町５６６番地の１", 200, {"中京区烏丸通御池下る", "虎屋町５６６番地の１"}},
        {"四条通烏丸東入長刀鉾町２０番地", 160, {"四条通烏丸東入", "長刀鉾町２０番地"}},
        {"寺町通二条下ル榎木町", 160, {"寺町通二条下ル", "榎木町"}},
        {"河原町通三条上る", 120, {"河原町通", "三条上る"}},
        // Without a 通 too; where the place and its way do not fit a line, they part where the
        // way starts, and its word is never cut ("御池下／る").
        {"中京区河原町三条上る恵比須町４２７番地", 140, {"中京区河原町", "三条上る", "恵比須町", "４２７番地"}},
        {"中京区河原町三条上る恵比須町４２７番地", 240, {"中京区河原町三条上る", "恵比須町４２７番地"}},
        {"中京区烏丸三条上ル場之町５９９番地の１", 160, {"中京区", "烏丸三条上ル", "場之町", "５９９番地の１"}},
        {"下京区四条烏丸東入ル長刀鉾町２０番地", 120, {"下京区四条", "烏丸東入ル", "長刀鉾町", "２０番地"}},
        {"中京区西洞院蛸薬師下ル古西町４４０番地", 180, {"中京区", "西洞院蛸薬師下ル", "古西町４４０番地"}},
        {"中京区西洞院蛸薬師下ル古西町４４０番地", 140, {"中京区", "西洞院蛸薬師", "下ル古西町", "４４０番地"}},
        {"烏丸通御池下る", 60, {"烏丸通", "御池", "下る"}},
        {"烏丸通蛸薬師下ル", 80, {"烏丸通", "蛸薬師", "下ル"}},
        // A 通 that no place follows starts no crossing, nor does a word of its own ("交通",
        // "共通"); "東入" before a word ("入口") is no way. Each breaks as text, the word of a way
        // whole all the same.
        {"交通上る", 60, {"交通", "上る"}},
        {"共通上る仕様", 80, {"共通", "上る仕様"}},
        {"本町通上る坂道", 80, {"本町通", "上る坂道"}},
        {"中京区寺町通上る", 120, {"中京区寺町通", "上る"}},
        {"正門東入口", 60, {"正門東", "入口"}},
        {"烏丸東入長刀鉾町", 60, {"烏丸", "東入長", "刀鉾町"}},  // the town parted either way: no letter alone
        // What only looks like a way breaks as it did.
        {"川を上る船", 80, {"川を", "上る船"}},  // no letter alone on the last line
        {"坂を上がる道路", 100, {"坂を上がる", "道路"}},
        {"札幌市北十二条西十五丁目", 160, {"札幌市北十二条", "西十五丁目"}},
        {"入間市入間川一丁目", 120, {"入間市入間川", "一丁目"}},
        // The space between address and building before a blank between Latin words.
        {"赤坂一丁目12番32号　Ark Mori Building", 280, {"赤坂一丁目12番32号", "Ark Mori Building"}},
        // A bracket opened before blanks goes to the next line with its word.
        {"ＡＢＣ建設( 北館)", 140, {"ＡＢＣ建設", "( 北館)"}},
        {"ＡＢ建設(  北館)2番", 120, {"ＡＢ建設", "(  北館)2番"}},
        {"会社の名称(  旧称)", 120, {"会社の名称", "(  旧称)"}},
        {"会社の名称(   旧称)", 130, {"会社の名称", "(   旧称)"}},
        {"会社の名称(　 旧称)", 130, {"会社の名称", "(　 旧称)"}},
        {"会社の名称( 　旧称)", 130, {"会社の名称", "( 　旧称)"}},
        {"会社の名称（　 旧称）", 140, {"会社の名称", "（　 旧称）"}},
        {"会社の名称(\t 旧称)", 120, {"会社の名称", "(\t 旧称)"}},
        {"会社の名称（　\t旧称）", 150, {"会社の名称", "（　\t旧称）"}},
        {"ＡＢ建設(\t北館)2番", 120, {"ＡＢ建設", "(\t北館)2番"}},  // a tab alone sets words apart
        // Nor does a line start with a closing bracket after blanks.
        {"ＡＢＣ建設( 北館 )", 170, {"ＡＢＣ建設", "( 北館 )"}},
        // The last line holds more than one character with its closing marks where an earlier
        // break allows.
        {"ＡＢＣ建設（北館　）", 160, {"ＡＢＣ建設", "（北館　）"}},
        {"本店（　 那覇本社営業部門）", 200, {"本店（　 那覇本社営", "業部門）"}},  // a word parted either way
        {"那覇本社営業部門", 140, {"那覇本社営業", "部門"}},
        {"那覇本社営業部門）", 100, {"那覇本社営", "業部門）"}},
        {"ＡＢＣＤＥＦ門）", 120, {"ＡＢＣＤＥＦ", "門）"}},  // nothing earlier to break at
        // A box of as many lines as these keeps a house number whole, a Kyoto way with its
        // place and its word, and starts no line with a katakana read with the kanji before it
        // ("霞／ケ関").
        {"赤坂四丁目１９番２９号", 160, {"赤坂四丁目", "１９番２９号"}, 2},
        {"高島一丁目二番三号", 140, {"高島一丁目", "二番三号"}, 2},
        {"霞が関一丁目4番地2", 170, {"霞が関一丁目", "4番地2"}, 2},
        {"烏丸通蛸薬師下ル古西町", 100, {"烏丸通", "蛸薬師下ル", "古西町"}, 3},
        {"烏丸通蛸薬師下ル", 80, {"烏丸通", "蛸薬師", "下ル"}, 3},
        {"交通上る", 60, {"交通", "上る"}, 2},
        {"千代田区霞ケ関", 100, {"千代田区", "霞ケ関"}, 2},
        // A word that ends in a 通 and names no street stays whole ("交／通" no more), in a box
        // or not, and is the place of the way after it: where the two do not fit a line they part
        // where the way's word starts, not after the word ("交通／局前上る").
        {"中京区交通局前上る北町", 80, {"中京区", "交通局前", "上る北町"}},
        {"中京区交通局前上る北町", 80, {"中京区", "交通局前", "上る北町"}, 3},
        // A katakana word stays whole where it fits a line, and is parted where it does not.
        {"河原町御池ビル３階", 120, {"河原町御池", "ビル３階"}},
        {"梅田青嶺ビルディング２１階", 120, {"梅田青嶺", "ビルディング", "２１階"}},
        {"新宿エルタワーオフィス２３階", 120, {"新宿エルタ", "ワーオフィス", "２３階"}},
        // Names the clerk found parted where a break before them was free: the way after a word
        // that ends in 通 ("交通／局前上る"), in either wrap, an ordinal with its number and
        // building, a place's name in kana, before a number or its unit, the words of an office's
        // name and a street named by a number ("四条／通").
        {"京都府京都市中京区西ノ京北聖町交通局前上る北町１２番地", 340,
         {"京都府京都市中京区西ノ京北聖町", "交通局前上る北町１２番地"}},
        {"京都府京都市中京区西ノ京北聖町交通局前上る北町１２番地", 340,
         {"京都府京都市中京区西ノ京北聖町", "交通局前上る北町１２番地"}, 2},
        {"大阪駅前第一ビル１０階", 100, {"大阪駅前", "第一ビル", "１０階"}},
        {"神奈川県横浜市西区みなとみらい二丁目３番１号", 200, {"神奈川県横浜市西区", "みなとみらい二丁目", "３番１号"}},
        {"１番１号　ＡＢＣ法律事務所", 180, {"１番１号　ＡＢＣ", "法律事務所"}},
        {"沖縄県うるま市みどり町一丁目", 80, {"沖縄県", "うるま市", "みどり町", "一丁目"}},
        {"北海道旭川市四条通８丁目　旭川ビル", 160, {"北海道旭川市", "四条通８丁目", "旭川ビル"}},
        // A number and the katakana word it numbers that do not fit a line together part between
        // them, not inside the word ("５リゾートビ／ル").
        {"石垣市字新川１２３４５リゾートビル", 200, {"石垣市字新川", "１２３４５", "リゾートビル"}},
        // A box of two lines: where the longest lines would part the town after a way, a line
        // ends after the way's word, as long as the rest still keeps to the box; where no such
        // break does, the town is parted.
        {"京都府京都市下京区四条烏丸東入長刀鉾町２０番地　四条ビル３階", 340,
         {"京都府京都市下京区四条烏丸東入", "長刀鉾町２０番地　四条ビル３階"}, 2},
        {"京都府京都市中京区三条烏丸西入御倉町７９番地　三条烏丸ビル２階", 340,
         {"京都府京都市中京区三条烏丸西入", "御倉町７９番地　三条烏丸ビル２階"}, 2},
        {"京都府京都市下京区烏丸四条下る水銀屋町６２０番地の１　烏丸ビル５階", 340,
         {"京都府京都市下京区烏丸四条下る水銀", "屋町６２０番地の１　烏丸ビル５階"}, 2},
    };
    for (const auto &c : kCases) {
        const QStringList lines = wrapText(u8(c.text), c.width, {c.held, c.held}, fixedMeasure).lines;
        EXPECT_EQ(lines.join(u8(" / ")).toStdString(), c.lines.join(u8(" / ")).toStdString()) << c.text;
    }
    // Over many widths: no line but the last ends with an opening bracket where a bracket and
    // the blanks after it leave room for a character of the word it opens, measured as above
    // and as the print measures, in a font of the same size, where a tab is a blank and not a
    // jump to a tab stop that leaves no room for the word.
    const struct
    {
        const char *text;
        double from;
    } kTexts[] = {
        {"(株)テンドラ建設(大阪支店)(仮称)梅田(A)ビル（本館）「別館」", 40},
        {"ＡＢＣ建設( 北館)( 南館) ( 別館)", 40},
        {"ＡＢ建設(  北館)2番 名称(  旧称)(   別称)", 60},
        {"ＡＢ建設(　 北館)2番 名称( 　旧称)(\t 別称)（　 本店）", 70},
        {"会社の名称(\t旧称)本店（\t那覇）ＡＢ建設(\t北館)2番", 50},
        {"テンドラ建設（\t\t大阪支店）工事(\t予定)あり 名称(\t旧称)", 60},
    };
    QFont mincho(QStringLiteral("IPAMincho"));
    mincho.setPixelSize(20);
    const TextMetrics metrics(mincho, 96);
    const TextMeasure printMeasure = [&metrics](const QString &text) { return metrics.size(text); };
    for (const auto &[text, from] : kTexts) {
        for (double width = from; width <= 400; width += 10) {
            for (const QStringList &lines :
                 {wrapTextLines(u8(text), width, fixedMeasure), wrapTextLines(u8(text), width, printMeasure)}) {
                for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                    EXPECT_FALSE(endsNoLine(lines[i].trimmed().back())) << width << " " << lines[i].toStdString();
                    EXPECT_FALSE(startsNoLine(lines[i + 1].trimmed().front()))
                        << width << " " << lines[i + 1].toStdString();
                }
            }
        }
    }
    // A Kyoto way as a tall box prints it, at every width of a character or more: its word is never cut, and it stays on one line with the
    // place before it wherever the two fit one.
    const struct
    {
        const char *text;
        const char *place;
        const char *way;
    } kWays[] = {
        {"京都市中京区河原町三条上る恵比須町４２７番地", "三条", "上る"},
        {"京都府京都市中京区烏丸三条上ル場之町５９９番地の１", "烏丸三条", "上ル"},
        {"京都府京都市中京区西洞院通蛸薬師下ル古西町４４０番地　京都ビル３階", "蛸薬師", "下ル"},
        {"京都府京都市下京区四条烏丸東入ル長刀鉾町２０番地", "烏丸", "東入ル"},
        {"京都市下京区四条通烏丸東入長刀鉾町２０番地", "烏丸", "東入"},
        {"京都府京都市中京区西洞院蛸薬師下ル古西町４４０番地", "西洞院蛸薬師", "下ル"},
    };
    for (const auto &[text, place, way] : kWays) {
        const qsizetype together = u8(place).size() + u8(way).size();
        for (qsizetype characters = u8(way).size(); characters <= 24; ++characters) {
            dwRECT box;
            box.SetRect(0, 0, qint32(20 * characters), 2000);
            for (const TextMeasure &measure : {TextMeasure(fixedMeasure), printMeasure}) {
                QStringList lines;
                for (const TextRun &run : layoutWrapText(u8(text), box, 0, measure))
                    lines.append(run.text);
                const auto onOneLine = [&](const QString &part) {
                    return std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.contains(part); });
                };
                EXPECT_TRUE(onOneLine(u8(way))) << text << " " << characters << ": " << lines.join(u8(" / ")).toStdString();
                EXPECT_TRUE(characters < together || onOneLine(u8(place) + u8(way)))
                    << text << " " << characters << ": " << lines.join(u8(" / ")).toStdString();
            }
        }
    }
}

// A box's wrap marks a line that parts a name, which the lines the box holds left no other
// break for, and only that: the drawing tells the fit check. A katakana word ("ビル") is parted
// by the wrap without a box only where it alone is wider than the line, at every width,
// measured as above and as the print measures.
TEST(WrapText, ANameIsPartedOnlyWhereNothingElseFits)
{
    const struct
    {
        const char *text;
        int characters;
        QList<bool> marks;
    } kBoxes[] = {
        {"京都府京都市下京区四条烏丸東入長刀鉾町２０番地　四条ビル３階", 17, {false, false}},
        {"京都府京都市下京区烏丸四条下る水銀屋町６２０番地の１　烏丸ビル５階", 17, {true, false}},
        {"中京区交通局前上る北町", 4, {false, false, false}},
        // The clerk's address where a break before 交通 keeps to the box's lines, and where no
        // break keeps 西ノ京北聖町 whole in them; a place in kana alike.
        {"京都府京都市中京区西ノ京北聖町交通局前上る北町１２番地", 17, {false, false}},
        {"京都府京都市中京区西ノ京北聖町交通局前上る北町１２番地", 14, {true, false}},
        {"神奈川県横浜市西区みなとみらい二丁目３番１号", 11, {true, false}},
        {"神奈川県横浜市西区みなとみらい二丁目３番１号", 15, {false, false}},
        // Kana after the prefecture that are words of a sentence part no name.
        {"東京都では１２件", 4, {false, false}},
        {"東京都の市町村", 3, {false, false, false}},
    };
    for (const auto &c : kBoxes) {
        dwRECT box;
        box.SetRect(0, 0, 20 * c.characters, 20 * int(c.marks.size()));  // it holds those lines
        QList<bool> marks;
        for (const TextRun &run : layoutWrapText(u8(c.text), box, 0, fixedMeasure))
            marks.append(run.partsName);
        EXPECT_EQ(marks, c.marks) << c.text;
    }

    QFont mincho(QStringLiteral("IPAMincho"));
    mincho.setPixelSize(20);
    const TextMetrics metrics(mincho, 96);
    const TextMeasure printMeasure = [&metrics](const QString &text) { return metrics.size(text); };
    const char *const kTexts[] = {
        "京都府京都市中京区河原町通御池下る下丸屋町３９０番地　河原町御池ビル３階",
        "京都市中京区河原町御池ビル３階",
        "北海道札幌市中央区南三条西五丁目１０番地　すすきのセンタービル８階",
        "東京都港区虎ノ門四丁目3番1号城山トラストタワー",
    };
    const auto katakana = [](QChar c) { return isKatakana(c); };
    for (const char *text : kTexts) {
        for (int characters = 11; characters <= 23; ++characters) {
            for (const TextMeasure &measure : {TextMeasure(fixedMeasure), printMeasure}) {
                const QStringList lines = wrapTextLines(u8(text), 20.0 * characters, measure);
                for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                    if (!katakana(lines[i].back()) || !katakana(lines[i + 1].front()))
                        continue;
                    // The katakana word across the break, whole.
                    const QString &before = lines[i];
                    const QString &after = lines[i + 1];
                    qsizetype from = before.size();
                    while (from > 0 && katakana(before.at(from - 1)))
                        --from;
                    qsizetype to = 0;
                    while (to < after.size() && katakana(after.at(to)))
                        ++to;
                    const QString word = before.mid(from) + after.left(to);
                    EXPECT_GT(measure(word).width(), 20.0 * characters)
                        << text << " " << characters << ": " << lines.join(u8(" / ")).toStdString();
                }
            }
        }
    }
}

// The clerks' texts in boxes of their own width and height: a box never gets more lines than
// it holds where its text can keep to them, a way stays with its place and a street with its
// 通り, a place's name in kana, a common word and "として" stay whole where a break is free, and
// the lines that must part a name or a number are marked for the fit check's list, those
// only. A mark follows each line that ends inside what it parts.
TEST(WrapText, ABoxKeepsToItsLinesAndListsExactlyTheForcedParts)
{
    const struct
    {
        const char *text;
        int characters;
        int held;
        std::string lines;
        QList<bool> marks;
    } kBoxes[] = {
        // The roster's remark of four lines: 交通局前上る is parted, as it must be in four, and
        // listed; with a fifth line it is whole. In two lines of eleven it is parted and listed.
        {"現場代理人として交通局前上る北町の現場担当", 6, 4, "現場代理人 / として交通局 / 前上る北町の / 現場担当",
         {false, true, false, false}},
        {"現場代理人として交通局前上る北町の現場担当", 6, 5, "現場代理人 / として / 交通局前上る / 北町の現場 / 担当",
         {false, false, false, false, false}},
        {"現場代理人として交通局前上る北町の現場担当", 11, 2, "現場代理人として交通局 / 前上る北町の現場担当", {true, false}},
        {"現場代理人として交通局前上る北町の現場担当", 11, 3, "現場代理人として / 交通局前上る北町の現場 / 担当",
         {false, false, false}},
        // A way stays with its place where the place before it has no unit.
        {"京都府京都市中京区壬生坊城交通局前上る北町１２番地", 19, 2, "京都府京都市中京区壬生坊城交通局前上る / 北町１２番地",
         {false, false}},
        {"京都府京都市中京区壬生坊城交通局前上る北町１２番地", 20, 2, "京都府京都市中京区壬生坊城交通局前上る / 北町１２番地",
         {false, false}},
        {"京都府京都市中京区西ノ京星池交通局前上る北町１２番地", 21, 2,
         "京都府京都市中京区西ノ京星池交通局前上る / 北町１２番地", {false, false}},
        {"京都府京都市中京区西ノ京中御門交通局前上る北町１２番地", 22, 2,
         "京都府京都市中京区西ノ京中御門交通局前上る / 北町１２番地", {false, false}},
        // A full box where a break before 交通 keeps its three lines: nothing parted or listed.
        {"京都府京都市中京区西ノ京北聖町交通局前上る北町１２番地　西ノ京第一ビル５階", 15, 3,
         "京都府京都市中京区西ノ京北聖町 / 交通局前上る北町１２番地 / 西ノ京第一ビル５階", {false, false, false}},
        // A street with its 通り: whole where a break is free, parted and listed where not.
        {"本社ビルは主に烏丸通りに面した区画にある", 7, 3, "本社ビルは主に / 烏丸通りに面 / した区画にある",
         {false, false, false}},
        {"主に烏丸通りに面した区画", 5, 3, "主に / 烏丸通りに / 面した区画", {false, false, false}},
        {"河原町通りに面した敷地", 4, 3, "河原町 / 通りに面 / した敷地", {true, false, false}},
        // A town after a way.
        {"京都府京都市中京区河原町通御池下る下丸屋町３９０番地", 9, 3, "京都府京都市中京区 / 河原町通御池下る / 下丸屋町３９０番地",
         {false, false, false}},
        // Places' names in kana, a quarter with its number, a building after its address.
        {"本社　つくば市竹園一丁目２番地", 9, 2, "本社　つくば市竹園 / 一丁目２番地", {false, false}},
        {"※ひたちなか市の現場を担当", 9, 2, "※ひたちなか市の / 現場を担当", {false, false}},
        {"本社　すすきの駅前営業所に常駐", 9, 2, "本社　すすきの駅前 / 営業所に常駐", {false, false}},
        {"令和６年４月よりさいたま市の現場を担当", 11, 2, "令和６年４月より / さいたま市の現場を担当", {false, false}},
        {"令和６年４月よりさいたま市の現場を担当", 10, 2, "令和６年４月よりさい / たま市の現場を担当", {true, false}},
        {"サンシャインコーポすすきの", 10, 2, "サンシャインコーポ / すすきの", {false, false}},
        {"サンシャインコーポ北十二条", 10, 2, "サンシャインコーポ / 北十二条", {false, false}},
        {"東京都千代田区丸の内一丁目２番地の４５第一ビル２１階", 10, 3, "東京都千代田区丸の内 / 一丁目２番地の４５ / 第一ビル２１階",
         {false, false, false}},
        {"福岡県福岡市博多区博多駅中央街８番１号　ＪＲＪＰ博多ビル", 10, 3,
         "福岡県福岡市博多区 / 博多駅中央街８番１号 / ＪＲＪＰ博多ビル", {false, false, false}},
        // Common words: parted where no break keeps them, and never listed.
        {"現場の安全対策を担当", 7, 2, "現場の / 安全対策を担当", {false, false}},
        {"現場の安全対策を担当", 5, 2, "現場の安全 / 対策を担当", {false, false}},
        {"現場代理人として現場を担当", 8, 2, "現場代理人として / 現場を担当", {false, false}},
        // The roster's remarks, five characters wide and four lines high: a particle before the
        // last word is no piece of a name, so a common word before it keeps whole; a city in kana
        // that no line holds is parted and listed.
        {"現場の安全対策を担当", 5, 3, "現場の / 安全対策を / 担当", {false, false, false}},
        {"本社　すすきの駅前営業所に常駐", 5, 4, "本社 / すすきの駅 / 前営業所に / 常駐", {false, false, false, false}},
        {"※ひたちなか市の現場を担当", 5, 4, "※ / ひたちなか / 市の現場を / 担当", {false, true, false, false}},
        // A 区 that starts a word is no ward's unit to break after (変更届's box of two lines).
        {"本社ビルは主に烏丸通りに面した区画にある", 18, 2, "本社ビルは主に烏丸通りに面した / 区画にある", {false, false}},
        // Works' names in a narrow head: a city in kana ends its name, so the ward or district
        // after it is whole and the break after the city is free; the words of the work stay
        // whole where a break keeps them.
        {"さいたま市大宮区庁舎改修工事", 6, 3, "さいたま市 / 大宮区庁舎 / 改修工事", {false, false, false}},
        {"つくば市竹園地区電気設備工事", 6, 3, "つくば市 / 竹園地区電気 / 設備工事", {false, false, false}},
        {"すすきの駅前再開発ビル新築工事", 6, 3, "すすきの駅前 / 再開発ビル / 新築工事", {false, false, false}},
        {"埼玉県さいたま市大宮区桜木町一丁目７番地５", 8, 3, "埼玉県さいたま市 / 大宮区桜木町 / 一丁目７番地５",
         {false, false, false}},
    };
    for (const auto &c : kBoxes) {
        dwRECT box;
        box.SetRect(0, 0, 20 * c.characters, 20 * c.held);
        QStringList lines;
        QList<bool> marks;
        for (const TextRun &run : layoutWrapText(u8(c.text), box, 0, fixedMeasure)) {
            lines.append(run.text);
            marks.append(run.partsName);
        }
        EXPECT_EQ(lines.join(u8(" / ")).toStdString(), c.lines) << c.text << " " << c.characters;
        EXPECT_EQ(marks, c.marks) << c.text << " " << c.characters << " " << lines.join(u8(" / ")).toStdString();
    }
}

namespace {

// Real texts of the forms: the addresses, remarks, work and office names and officer titles of
// the tests and of a company's data as its clerk enters it, and those the clerks found wrapped
// badly.
const char *const kCorpus[] = {
    // Addresses.
    "京都府京都市中京区壬生坊城交通局前上る北町１２番地",
    "京都府京都市中京区西ノ京星池交通局前上る北町１２番地",
    "京都府京都市中京区西ノ京中御門交通局前上る北町１２番地",
    "京都府京都市中京区西ノ京北聖町交通局前上る北町１２番地",
    "京都府京都市下京区四条烏丸東入長刀鉾町２０番地　四条ビル３階",
    "京都府京都市下京区烏丸四条下る水銀屋町６２０番地の１　烏丸ビル５階",
    "京都府京都市中京区河原町通御池下る下丸屋町３９０番地　河原町御池ビル３階",
    "京都府京都市中京区西洞院通蛸薬師下ル古西町４４０番地　京都ビル３階",
    "京都府京都市中京区烏丸通御池上る　京都御池中央ビルディング",
    "神奈川県横浜市西区みなとみらい二丁目３番１号　ランドマークタワー",
    "東京都千代田区丸の内一丁目２番地の４５第一ビル２１階",
    "東京都港区虎ノ門四丁目3番1号城山トラストタワー",
    "北海道札幌市中央区南三条西五丁目１０番地　すすきのセンタービル８階",
    "沖縄県うるま市みどり町一丁目１番１号　うるまビル",
    "北海道旭川市四条通８丁目２番地　旭川四条ビル４階",
    "福岡県福岡市博多区博多駅中央街８番１号　ＪＲＪＰ博多ビル",
    "横浜市中区山下町二丁目１５番地の３　青嶺山下町ビルディング８階",
    "宇都宮市馬場通り四丁目１番１号　宇都宮馬場通りビル６階",
    "大阪府大阪市北区梅田一丁目３番１号　大阪駅前第一ビル１０階",
    "赤坂一丁目12番32号　Ark Mori Building",
    // Remarks.
    "現場代理人として交通局前上る北町の現場担当",
    "本社ビルは主に烏丸通りに面した区画にある",
    "本社　つくば市竹園一丁目２番地の現場を担当",
    "※ひたちなか市の現場を担当",
    "本社　すすきの駅前営業所に常駐",
    "令和６年４月よりさいたま市の現場を担当",
    "現場の安全対策を担当",
    "育児短時間勤務（令和７年３月まで）、現場への配置は日勤の工事に限る",
    "専任技術者（土木一式・とび・土工・舗装・しゅんせつ・水道施設）",
    "監理技術者資格者証　第００３２５６７８号（有効期限：令和９年３月３１日）",
    "関連会社（青嶺メンテナンス株式会社）へ出向中、令和８年３月末帰任予定",
    // Work, office and building names.
    "電気設備工事",
    "つくば市竹園地区電気設備工事",
    "さいたま市大宮区庁舎改修工事",
    "サンシャインコーポすすきの改修工事",
    "すすきの駅前再開発ビル新築工事",
    "プレストレスト・コンクリート工事",
    "横浜支店港北ニュータウン営業所",
    "テンドラ建設株式会社　大阪駅前第一ビル営業所",
    "サンシャインコーポすすきの",
    "サンシャインコーポ北十二条",
    "ＡＢＣ法律事務所",
    "第５リゾートビル管理事務所",
    // Officer titles.
    "取締役常務執行役員土木本部長兼安全品質管理室長",
    "東京支店副支店長兼工事部長（土木・舗装担当）",
    "代表取締役社長執行役員",
    "工事部営業所技術管理本部長代理(　 北館)",
};

QString withoutBlanks(const QStringList &lines)
{
    QString text = lines.join(QString());
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x3000));
    return text;
}

// What the lines the wrap chose cost, line by line from the first, and whether they keep the
// text: each fits the width and ends where a line may, and one starts where the last ended.
WrapCost costOf(const ParagraphWrap &wrap, const QList<WrapLine> &lines, const BoxLines &box, double width)
{
    WrapCost cost;
    qsizetype start = 0;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const WrapLine &line = lines.at(index);
        EXPECT_EQ(line.start, start);
        EXPECT_TRUE(wrap.mayEnd(line.end) && line.end <= wrap.longestEnd(line.start));
        EXPECT_LE(fixedMeasure(wrap.text(line)).width(), width);
        cost += wrap.lineCost(line, index, box);
        start = wrap.nextStart(line.end);
    }
    if (start < wrap.size())
        cost += wrap.droppedCost(start);
    return cost;
}

// The fewest lines the rest of a paragraph takes from each start: each line as long as it may
// be.
QList<qsizetype> fewestLines(const ParagraphWrap &wrap)
{
    QList<qsizetype> fewest(wrap.size() + 1, 0);
    for (qsizetype start = wrap.size() - 1; start >= 0; --start) {
        const qsizetype end = wrap.longestEnd(start);
        fewest[start] = end == start ? 0 : 1 + fewest.at(wrap.nextStart(end));
    }
    return fewest;
}

// Every layout of the paragraphs, depth first over the ends of their lines, that could cost
// less than `bound`: a layout is left only where what its lines so far cost, with the lines
// over the box that the rest must still take at the least, is already no less than the bound
// (every line costs nothing less than nothing, so no layout that begins so can cost less).
// Gives the cheapest found below the bound and counts the lines it weighed; a search that
// would weigh more than a bound of its own stops, and says so.
struct Search final
{
    static constexpr qint64 kMostWeighed = 5'000'000;

    QList<const ParagraphWrap *> paragraphs;
    BoxLines box;
    WrapCost bound;
    QList<QList<qsizetype>> fewest;
    std::optional<WrapCost> cheapest;
    qint64 weighed = 0;
    // With `attain`, layouts of the bound's own cost are weighed too, and `attained` says
    // whether one was found.
    bool attain = false;
    bool attained = false;

    void run()
    {
        for (const ParagraphWrap *wrap : paragraphs)
            fewest.append(fewestLines(*wrap));
        from(0, 0, 0, {});
    }

    // The fewest lines from `start` of paragraph `p` to the end of the text.
    qsizetype fewestFrom(qsizetype p, qsizetype start) const
    {
        qsizetype lines = fewest.at(p).at(std::min(start, paragraphs.at(p)->size()));
        for (qsizetype q = p + 1; q < paragraphs.size(); ++q)
            lines += fewest.at(q).at(0);
        return lines;
    }

    void from(qsizetype p, qsizetype start, qsizetype index, const WrapCost &sofar)
    {
        if (p == paragraphs.size()) {
            if (sofar < bound && (!cheapest || sofar < *cheapest))
                cheapest = sofar;
            attained = attained || sofar == bound;
            return;
        }
        const ParagraphWrap &wrap = *paragraphs.at(p);
        if (start >= wrap.size()) {
            from(p + 1, 0, index, sofar);
            return;
        }
        const qsizetype longest = wrap.longestEnd(start);
        if (longest == start) {
            from(p + 1, 0, index, sofar + wrap.droppedCost(start));
            return;
        }
        for (qsizetype end = start + 1; end <= longest && weighed <= kMostWeighed; ++end) {
            if (!wrap.mayEnd(end))
                continue;
            ++weighed;
            const WrapCost cost = sofar + wrap.lineCost({start, end}, index, box);
            const qsizetype next = wrap.nextStart(end);
            WrapCost least = cost;
            // The lines still to come stand at index + 1 on; those from the box's last on are over.
            if (box.held != kAnyLines)
                least.over += std::max<qsizetype>(0, index + 1 + fewestFrom(p, next) - std::max(box.held, index + 1));
            if (least < bound || (attain && least == bound))
                from(p, next, index + 1, cost);
        }
    }
};

// The boxes a text is tried in: none, and from none to two lines more than the fewest it
// takes, its lines clear of the rules or the last of them not.
QList<BoxLines> boxesFor(qsizetype fewest)
{
    QList<BoxLines> boxes = {BoxLines{}};
    for (qsizetype held = 0; held <= fewest + 2; ++held) {
        boxes.append({held, held});
        if (held > 0)
            boxes.append({held, held - 1});
    }
    return boxes;
}

} // namespace

// The wrap's layout is the least of all layouts in the stated order, proven against a search
// of every layout of the paragraph (every place a line may end, whatever it parts), for every
// text of the corpus at every width of 4 to 24 full-width characters and every box from none
// to one line more than the text takes, its lines clear of the rules or the last of them not:
// the search finds no layout that costs less, and where a layout fits the box the wrap's does.
TEST(WrapSearch, NoLayoutCostsLessThanTheWrapsOverTheCorpus)
{
    const TextMeasure measure = fixedMeasure;
    qint64 cases = 0;
    qint64 weighed = 0;
    for (const char *text : kCorpus) {
        const QString paragraph = u8(text);
        for (int characters = 4; characters <= 24; ++characters) {
            const double width = 20.0 * characters;
            ParagraphWrap wrap(paragraph, width, measure);
            for (const BoxLines &box : boxesFor(fewestLines(wrap).at(0))) {
                ++cases;
                wrap.solve(box, {WrapCost{}});
                const QList<WrapLine> lines = wrap.lines(0);
                const WrapCost chosen = costOf(wrap, lines, box, width);
                EXPECT_EQ(chosen, wrap.least(0)) << text << " " << characters;
                Search search{{&wrap}, box, chosen};
                search.run();
                weighed += search.weighed;
                EXPECT_FALSE(search.cheapest.has_value())
                    << text << " at " << characters << " characters in " << box.held << " lines: a layout costs less";
                ASSERT_LE(search.weighed, Search::kMostWeighed)
                    << text << " at " << characters << " characters in " << box.held << " lines: too many layouts";
                // Where the text can keep to the box, the wrap's lines do.
                if (box.held != kAnyLines && fewestLines(wrap).at(0) <= box.held)
                    EXPECT_LE(lines.size(), box.held) << text << " " << characters;
            }
        }
    }
    EXPECT_GT(cases, 10000);
    RecordProperty("layouts_weighed", std::to_string(weighed));
    std::printf("%lld boxes, %lld lines weighed\n", static_cast<long long>(cases), static_cast<long long>(weighed));
}

// A text of paragraphs is weighed whole: the lines one paragraph takes decide where the next
// starts in the box, and no layout of all of them together costs less than the wrap's.
TEST(WrapSearch, ParagraphsAreWeighedTogether)
{
    const TextMeasure measure = fixedMeasure;
    const char *const kTexts[] = {
        "現場代理人として交通局前上る北町の現場担当\r\n安全対策を担当",
        "本社　すすきの駅前営業所\r\n\r\n京都府京都市中京区西ノ京星池交通局前上る北町１２番地",
        "監理技術者資格者証\r\n第００３２５６７８号（有効期限：令和９年３月３１日）",
    };
    for (const char *text : kTexts) {
        const QStringList paragraphs = u8(text).split(QStringLiteral("\r\n"));
        for (int characters = 5; characters <= 14; ++characters) {
            const double width = 20.0 * characters;
            std::vector<ParagraphWrap> wraps;
            wraps.reserve(std::size_t(paragraphs.size()));
            qsizetype fewest = 0;
            for (const QString &paragraph : paragraphs) {
                wraps.emplace_back(paragraph, width, measure);
                fewest += fewestLines(wraps.back()).at(0);
            }
            for (const BoxLines &box : boxesFor(fewest)) {
                const WrappedText wrapped = wrapText(u8(text), width, box, measure);
                QList<const ParagraphWrap *> each;
                for (const ParagraphWrap &wrap : wraps)
                    each.append(&wrap);
                Search search{each, box, wrapped.cost};
                search.attain = true;
                search.run();
                EXPECT_FALSE(search.cheapest.has_value())
                    << text << " at " << characters << " characters in " << box.held << " lines: a layout costs less";
                ASSERT_LE(search.weighed, Search::kMostWeighed) << text;
                // The wrap's cost is that of a layout, and its lines hold the text.
                EXPECT_TRUE(search.attained) << text << " at " << characters << " characters in " << box.held;
                EXPECT_EQ(withoutBlanks(wrapped.lines), withoutBlanks(paragraphs)) << text;
                if (box.held != kAnyLines && fewest <= box.held)
                    EXPECT_LE(wrapped.lines.size(), box.held) << text << " " << characters;
            }
        }
    }
}
