#include "linebreak.h"

#include <algorithm>
#include <optional>

namespace print {

namespace {

bool isHyphen(QChar c)
{
    switch (c.unicode()) {
    case u'-': case 0xFF0D: case 0x2010: case 0x2011: case 0x2212: case 0x2015: case 0x30FC: case 0xFF70:
        return true;
    default:
        return false;
    }
}

bool isKana(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3041 && u <= 0x3096) || (u >= 0x30A1 && u <= 0x30FA) || (u >= 0xFF66 && u <= 0xFF9D);
}

bool isKanjiNumeral(QChar c)
{
    static const QString kNumerals = QStringLiteral("〇一二三四五六七八九十百千万壱弐参拾");
    return kNumerals.contains(c);
}

// The counter that starts at `i` after a number ("丁目", "番地", "番", "号", "条", "階"): its
// length, 0 when none does.
qsizetype counterAt(const QString &text, qsizetype i)
{
    static const QString kTwo[] = {QStringLiteral("丁目"), QStringLiteral("番地"), QStringLiteral("地割")};
    static const QString kOne = QStringLiteral("番号条階");
    if (i < 0 || i >= text.size())
        return 0;
    for (const QString &counter : kTwo)
        if (QStringView(text).mid(i).startsWith(counter))
            return counter.size();
    return kOne.contains(text.at(i)) ? 1 : 0;
}

// Whether the kanji numerals from `i` on are a number: they are followed by their counter
// ("十三丁目", "二番", "三号"), unlike the numerals of a name ("六本木", "四日市").
bool kanjiNumberFrom(const QString &text, qsizetype i)
{
    if (i < 0 || i >= text.size() || !isKanjiNumeral(text.at(i)))
        return false;
    qsizetype j = i;
    while (j < text.size() && isKanjiNumeral(text.at(j)))
        ++j;
    return counterAt(text, j) > 0;
}

// Whether the character at `i` is a kanji numeral of a number that goes on to `i + 1`.
bool kanjiNumberGoesOn(const QString &text, qsizetype i)
{
    if (i < 0 || i + 1 >= text.size() || !isKanjiNumeral(text.at(i)))
        return false;
    qsizetype from = i;
    while (from > 0 && isKanjiNumeral(text.at(from - 1)))
        --from;
    return kanjiNumberFrom(text, from);
}

// Whether the text before `at` ends in a run of digits and Latin letters that holds a digit
// ("1A", "5F", "B2"): a number of its own, whose counter stays with it ("1A棟").
bool alphanumericNumberEndsAt(const QString &text, qsizetype at)
{
    bool digit = false;
    for (qsizetype i = at - 1; i >= 0 && (isDigitCharacter(text.at(i)) || isLatinLetter(text.at(i))); --i)
        digit = digit || isDigitCharacter(text.at(i));
    return digit;
}

// Where the prefecture at the start of an address ends ("東京都", "京都府", "神奈川県"): the
// index after it, 0 when the text does not start with one.
qsizetype prefectureEnd(const QString &text)
{
    static const QString kPrefectureUnits = QStringLiteral("都道府県");
    qsizetype end = 0;
    for (qsizetype i = 1; i < std::min<qsizetype>(4, text.size()); ++i) {
        if (!isKanji(text.at(i)))
            break;
        if (kPrefectureUnits.contains(text.at(i)))
            end = i + 1;
    }
    // "京都市" is a city without its prefecture.
    return end == 2 && text.size() > 2 && text.at(2) == QChar(u'市') ? 0 : end;
}

const QString &placeUnits()
{
    static const QString kUnits = QStringLiteral("市区町村郡");
    return kUnits;
}

// Whether the 通 at `k` ends a word of its own ("交通", "共通"), which names no street.
bool wordWithTsuEndsAt(const QString &text, qsizetype k)
{
    static const QString kWords = QStringLiteral("交共普流開直貫融精文疎");
    return k >= 1 && k < text.size() && text.at(k) == QChar(u'通') && kWords.contains(text.at(k - 1));
}

// Whether the 通 at `k` starts a word ("通信", "通路"), or ends one that names no street with
// the kanji before it ("予定通り", "計画通り").
bool wordWithTsuAt(const QString &text, qsizetype k)
{
    static const QString kAfter = QStringLiteral("信路行知勤称帳報常学過算用達訳販風年院夜貨");
    static const QString kBefore[] = {
        QStringLiteral("予定"), QStringLiteral("計画"), QStringLiteral("従来"), QStringLiteral("例年"),
        QStringLiteral("指示"), QStringLiteral("規定"), QStringLiteral("文字"), QStringLiteral("設計"),
        QStringLiteral("図面"), QStringLiteral("見本"), QStringLiteral("注文"), QStringLiteral("契約"),
        QStringLiteral("希望"), QStringLiteral("想定"), QStringLiteral("記載"), QStringLiteral("仕様"),
    };
    if (k + 1 < text.size() && kAfter.contains(text.at(k + 1)))
        return true;
    return std::any_of(std::begin(kBefore), std::end(kBefore),
                       [&](const QString &word) { return k >= 2 && QStringView(text).mid(k - 2, 2) == word; });
}

// Whether the 通 at `k` ends a street's name ("烏丸通", "河原町通り"), not a word of its own
// ("交通", "共通", "通信").
bool streetEndsAt(const QString &text, qsizetype k)
{
    return k >= 1 && k < text.size() && text.at(k) == QChar(u'通') && isKanji(text.at(k - 1))
           && !wordWithTsuEndsAt(text, k) && !wordWithTsuAt(text, k);
}

bool insideKnownKanaName(const QString &text, qsizetype at);

// Whether the kana before the unit at `k` are the name of its place ("うるま市", "さいたま市"):
// a known one, or a run of a few kana from the start, the prefecture, another place's unit or a
// blank ("茨城県つくば市", "本社　むかわ町"); a lone kana before a unit is a particle ("県の市").
bool kanaNameBeforeUnit(const QString &text, qsizetype k, qsizetype prefecture)
{
    constexpr qsizetype kShortestName = 2;
    constexpr qsizetype kLongestName = 6;
    if (insideKnownKanaName(text, k))
        return true;
    qsizetype start = k;
    while (start > prefecture && k - start <= kLongestName && isKana(text.at(start - 1)))
        --start;
    const bool startsName = start == prefecture || placeUnits().contains(text.at(start - 1)) || isBlank(text.at(start - 1));
    return startsName && k - start >= kShortestName && k - start <= kLongestName;
}

// Whether the kanji at `k` ends a place name: a unit, or a street ("大和大路通"), with a name
// before it in kanji ("浪速区") or kana ("さいたま市"), not one that starts a name
// ("東京都町田市"); the 通 of a word ("交通局") ends none.
bool endsPlaceName(const QString &text, qsizetype k, qsizetype prefecture)
{
    if (!(placeUnits().contains(text.at(k)) || streetEndsAt(text, k)) || k <= prefecture)
        return false;
    const QChar before = text.at(k - 1);
    return (isKanji(before) && !placeUnits().contains(before))
           || (isKana(before) && placeUnits().contains(text.at(k)) && kanaNameBeforeUnit(text, k, prefecture));
}

// The length of the word for a way that starts at `i` ("上る", "下ル", "西入", "東入る"), 0
// when none does; a word that goes on in hiragana is some other word ("上がる", "上るの").
qsizetype wayWordAt(const QString &text, qsizetype i)
{
    static const QString kWays[] = {
        QStringLiteral("西入る"), QStringLiteral("東入る"), QStringLiteral("西入ル"), QStringLiteral("東入ル"),
        QStringLiteral("上る"),   QStringLiteral("下る"),   QStringLiteral("入る"),   QStringLiteral("上ル"),
        QStringLiteral("下ル"),   QStringLiteral("入ル"),   QStringLiteral("西入"),   QStringLiteral("東入"),
    };
    static const QString kFirst = QStringLiteral("上下入西東");
    if (i < 0 || i + 1 >= text.size() || !kFirst.contains(text.at(i)))
        return 0;
    for (const QString &way : kWays) {
        if (!QStringView(text).mid(i).startsWith(way))
            continue;
        const qsizetype end = i + way.size();
        return end < text.size() && isHiragana(text.at(end)) ? 0 : way.size();
    }
    return 0;
}

// Whether a town's name starts at `i`: a few kanji and its 町 ("長刀鉾町", "恵比須町").
bool townAt(const QString &text, qsizetype i)
{
    constexpr qsizetype kLongestName = 5;
    for (qsizetype k = i; k < text.size() && k - i <= kLongestName && isKanji(text.at(k)); ++k)
        if (text.at(k) == QChar(u'町'))
            return k > i;
    return false;
}

// Whether the text before `at` ends in a number with its counter ("二丁目", "4番地", "四条"),
// whatever follows.
bool counterNumberEndsAt(const QString &text, qsizetype at)
{
    for (const qsizetype length : {2, 1}) {
        const qsizetype counter = at - length;
        if (counter < 1 || counterAt(text, counter) != length)
            continue;
        const QChar number = text.at(counter - 1);
        if (isDigitCharacter(number) || (isKanjiNumeral(number) && kanjiNumberGoesOn(text, counter - 1)))
            return true;
    }
    return false;
}

// Whether the 通 at `k` ends a street named by a number with its counter ("四条通", "一条通"),
// which reads as one name.
bool numberedStreetAt(const QString &text, qsizetype k)
{
    return k >= 2 && k < text.size() && streetEndsAt(text, k) && counterNumberEndsAt(text, k);
}

// The most kanji the place of a way has ("東洞院蛸薬師下ル"), and the name of the street gone
// along before its 通 ("東洞院通").
constexpr qsizetype kLongestWayPlace = 6;
constexpr qsizetype kLongestStreetName = 5;

// A way of a Kyoto address: the place the way is gone from, which is the street that crosses
// ("三条", "御池"), and the word for the way ("上る", "下ル", "東入"); where the street gone
// along is named with its 通 before the place ("河原町通三条上る"), that street from `name`
// and its 通 at `street`, else `name` is the place and `street` -1. The place starts at
// `place`, the way at `way` and ends before `end`.
struct Way final
{
    qsizetype name = 0;
    qsizetype street = -1;
    qsizetype place = 0;
    qsizetype way = 0;
    qsizetype end = 0;
};

// The way whose word starts at `way`. The place before it is a few kanji, back to a place
// name, a 通, the number with its counter of the street gone along ("四条烏丸"), the
// prefecture or what is no kanji; kanji that go further back name no place that is known
// ("天神橋筋曾根崎上る"); a word that ends in a 通 begins the place ("交通局前上る", also after
// a place without its unit: "壬生坊城交通局前上る"). The place is
// no ward, city or prefecture ("中央区東入船町"), and a word right after a 通 names no crossing
// ("本町通上る", "交通上る"). A word of a longer way is not one of its own ("入ル" of "東入ル").
// "東入" and "西入" before kanji are a way where the street gone along is named with its 通 or
// a town follows ("烏丸東入長刀鉾町"), not in words of their own ("関東入札", "東入口").
std::optional<Way> wayAt(const QString &text, qsizetype way)
{
    static const QString kNoPlace = QStringLiteral("都道府県市区郡通");
    const qsizetype length = wayWordAt(text, way);
    if (length == 0 || way < 1 || !isKanji(text.at(way - 1)) || kNoPlace.contains(text.at(way - 1))
        || wayWordAt(text, way - 1) > 1)
        return std::nullopt;
    const qsizetype prefecture = prefectureEnd(text);
    if (way <= prefecture)
        return std::nullopt;
    qsizetype place = way - 1;
    while (place > prefecture && isKanji(text.at(place - 1)) && !streetEndsAt(text, place - 1)
           && !endsPlaceName(text, place - 1, prefecture) && !numberWithCounterEndsAt(text, place)) {
        if (way - place >= kLongestWayPlace)
            return std::nullopt;
        --place;
        if (wordWithTsuEndsAt(text, place)) {
            --place;
            break;
        }
    }
    Way found{place, -1, place, way, way + length};
    if (place >= 2 && streetEndsAt(text, place - 1)) {
        static const QString kEndsName = QStringLiteral("市区郡");
        const qsizetype street = place - 1;
        qsizetype name = street;
        while (name > prefecture && isKanji(text.at(name - 1)) && !kEndsName.contains(text.at(name - 1))
               && street - name < kLongestStreetName)
            --name;
        if (name < street) {
            found.name = name;
            found.street = street;
        }
    }
    if (found.street < 0 && text.at(found.end - 1) == QChar(u'入') && found.end < text.size()
        && isKanji(text.at(found.end)) && !townAt(text, found.end))
        return std::nullopt;
    return found;
}

// The way whose word ends at `at` ("…三条上る" before "恵比須町"), if any.
std::optional<Way> wayEndingAt(const QString &text, qsizetype at)
{
    for (const qsizetype length : {3, 2}) {
        if (at - length < 1 || at > text.size() || wayWordAt(text, at - length) != length)
            continue;
        if (const std::optional<Way> way = wayAt(text, at - length))
            return way;
    }
    return std::nullopt;
}

// The way a break before `text[at]` falls in, after its name starts and before its word ends,
// if any.
std::optional<Way> wayAround(const QString &text, qsizetype at)
{
    // The word starts no further back than its own length, and no further on than a street's
    // name, its 通 and the place.
    const qsizetype farthest = at + kLongestStreetName + 1 + kLongestWayPlace;
    for (qsizetype way = std::max<qsizetype>(1, at - 2); way <= std::min(text.size() - 1, farthest); ++way) {
        const std::optional<Way> found = wayAt(text, way);
        if (found && found->name < at && at < found->end)
            return found;
    }
    return std::nullopt;
}

// Whether a break before `text[at]` falls inside a way other than right after the 通 of the
// street gone along: the street's name stays whole with its 通, and the word stays with the
// place before it ("三条上る", not "三条" and "上る" on two lines), 通 or not, where the two
// fit a line of `longestPlace` characters; else they part where the word starts ("御池／下る").
bool insideWay(const QString &text, qsizetype at, qsizetype longestPlace)
{
    const std::optional<Way> way = wayAround(text, at);
    if (!way || at == way->street + 1)
        return false;
    return at != way->way || way->end - way->place <= longestPlace;
}

// Whether a break before `text[at]` falls inside the name of a city, ward, town or village
// ("恵比須町", "中京区", "町田市"): the kanji from `at` on reach such a unit within a few
// characters, and the kanji before `at` go back to the unit before it, the prefecture or a
// character that is not a kanji.
bool insidePlaceName(const QString &text, qsizetype at)
{
    constexpr qsizetype kLongestName = 5;
    if (at <= 0 || at >= text.size() || !isKanji(text.at(at - 1)) || !isKanji(text.at(at)))
        return false;
    qsizetype unit = at;
    while (unit < text.size() && isKanji(text.at(unit)) && !placeUnits().contains(text.at(unit))
           && unit - at < kLongestName)
        ++unit;
    if (unit >= text.size() || !placeUnits().contains(text.at(unit)))
        return false;
    const qsizetype prefecture = prefectureEnd(text);
    qsizetype start = at;
    while (start > prefecture && isKanji(text.at(start - 1)) && !endsPlaceName(text, start - 1, prefecture)
           && unit - (start - 1) <= kLongestName && !wayEndingAt(text, start))
        --start;
    return start < at;
}

// Whether the text from `i` on starts a number: digits, or kanji numerals with their counter.
bool numberStartsAt(const QString &text, qsizetype i)
{
    return i >= 0 && i < text.size() && (isDigitCharacter(text.at(i)) || kanjiNumberFrom(text, i));
}

// Whether a break before `text[at]` parts a house number after its 番 or 番地 from the number
// that follows ("1番1号", "４番地２", "427番地の12"): such a number is read as one.
bool insideHouseNumber(const QString &text, qsizetype at)
{
    if (at <= 1 || at >= text.size())
        return false;
    const QChar no = QChar(u'の');
    qsizetype counterEnd = at;
    if (text.at(at) == no) {
        if (!numberStartsAt(text, at + 1))
            return false;
    } else {
        if (!numberStartsAt(text, at))
            return false;
        if (text.at(at - 1) == no)
            --counterEnd;
    }
    for (const qsizetype length : {2, 1}) {
        const qsizetype counter = counterEnd - length;
        if (counter < 1 || text.at(counter) != QChar(u'番') || counterAt(text, counter) != length)
            continue;
        const QChar number = text.at(counter - 1);
        if (isDigitCharacter(number) || (isKanjiNumeral(number) && kanjiNumberGoesOn(text, counter - 1)))
            return true;
    }
    return false;
}

// Whether a break before `text[at]` falls inside the kanji just before a number, back to the
// name, the prefecture or the number with its counter before them: the place the number
// belongs to, which has no unit of its own ("堂島１２３番地", "梅田三丁目", "西十三丁目",
// "天神橋筋曾根崎新地１丁目"). A run of more than `longestPlace` kanji, more than a line holds,
// is not kept whole.
bool insidePlaceOfNumber(const QString &text, qsizetype at, qsizetype longestPlace)
{
    if (at <= 0 || at >= text.size() || !isKanji(text.at(at - 1)) || !isKanji(text.at(at)) || kanjiNumberFrom(text, at))
        return false;
    qsizetype number = at;
    while (number < text.size() && isKanji(text.at(number)) && !kanjiNumberFrom(text, number)
           && number - at < longestPlace)
        ++number;
    if (!numberStartsAt(text, number) || kanjiNumberGoesOn(text, at - 1))
        return false;
    // A number right after a place's unit has no place of its own ("旭川市四条通").
    const qsizetype prefecture = prefectureEnd(text);
    if (endsPlaceName(text, number - 1, prefecture))
        return false;
    qsizetype start = number - 1;
    while (start > prefecture && isKanji(text.at(start - 1)) && !endsPlaceName(text, start - 1, prefecture)
           && !numberWithCounterEndsAt(text, start) && !wayEndingAt(text, start)) {
        if (number - start >= longestPlace)
            return false;
        --start;
    }
    return start < at;
}

// A digit, or a hyphen between two digits ("2-7-3").
bool inNumber(const QString &text, qsizetype i)
{
    if (isDigitCharacter(text.at(i)))
        return true;
    return isHyphen(text.at(i)) && i > 0 && i + 1 < text.size() && isDigitCharacter(text.at(i - 1))
           && isDigitCharacter(text.at(i + 1));
}

bool inWord(const QString &text, qsizetype i)
{
    return inNumber(text, i) || isLatinLetter(text.at(i));
}

// A single kana after a kanji, which reads with it ("下ル", "霞ケ関", "三ノ宮"); one that a long
// vowel follows starts a word of its own ("新川アーバン").
bool loneKana(const QString &text, qsizetype i)
{
    return i > 0 && i < text.size() && isKana(text.at(i)) && isKanji(text.at(i - 1))
           && (i + 1 == text.size() || !(isKana(text.at(i + 1)) || isKatakana(text.at(i + 1))));
}

// Whether a break before `text[at]` falls inside the word of a way ("下／る", "東／入"), or
// inside such a word after a kanji that is no way ("交通上る"), whose kana goes with it.
bool insideWayWord(const QString &text, qsizetype at)
{
    static const QString kKana = QStringLiteral("るル");
    for (qsizetype way = std::max<qsizetype>(1, at - 2); way < at; ++way) {
        const qsizetype length = wayWordAt(text, way);
        if (length == 0 || at >= way + length || !isKanji(text.at(way - 1)) || wayWordAt(text, way - 1) > 1)
            continue;
        if (kKana.contains(text.at(way + length - 1)) || wayAt(text, way))
            return true;
    }
    return false;
}

// Whether a break before `text[at]` parts the name of a 字 (大字) from it or parts the name
// itself ("石垣市字新川", "大字小川"): a short run of kanji after the 字 of a place.
bool insideAzaName(const QString &text, qsizetype at)
{
    constexpr qsizetype kLongestName = 4;
    if (at <= 0 || at >= text.size() || !isKanji(text.at(at)))
        return false;
    if (text.at(at) == QChar(u'字') && text.at(at - 1) == QChar(u'大'))
        return insideAzaName(text, at + 1);
    // The 字 before the break, with only kanji between them.
    qsizetype aza = at - 1;
    while (aza > 0 && text.at(aza) != QChar(u'字') && isKanji(text.at(aza)) && at - aza <= kLongestName)
        --aza;
    if (aza < 1 || text.at(aza) != QChar(u'字'))
        return false;
    const QChar before = text.at(aza - 1) == QChar(u'大') && aza > 1 ? text.at(aza - 2) : text.at(aza - 1);
    if (!placeUnits().contains(before))
        return false;
    qsizetype end = aza + 1;
    while (end < text.size() && isKanji(text.at(end)) && !placeUnits().contains(text.at(end)))
        ++end;
    return end - (aza + 1) <= kLongestName;
}

// Whether a katakana word of two or more characters starts at `i` ("リゾートビル"): after a
// number it is a name the number belongs to ("５リゾートビル"), not its counter.
bool katakanaWordAt(const QString &text, qsizetype i)
{
    return i >= 0 && i + 1 < text.size() && isKatakana(text.at(i)) && isKatakana(text.at(i + 1));
}

// Whether a break before `text[at]` falls inside a katakana word ("エレベーター") of no more than
// `longest` full-width characters, a half-width one counting half: one that fits a line.
bool insideKatakanaWord(const QString &text, qsizetype at, qsizetype longest)
{
    if (at <= 0 || at >= text.size() || !isKatakana(text.at(at - 1)) || !isKatakana(text.at(at)))
        return false;
    // A word's halves counted out from the break, no further than the line it must fit.
    const auto halves = [&](qsizetype i) { return text.at(i).unicode() >= 0xFF61 ? 1 : 2; };
    qsizetype counted = halves(at - 1) + halves(at);
    for (qsizetype i = at - 2; i >= 0 && isKatakana(text.at(i)) && counted <= 2 * longest; --i)
        counted += halves(i);
    for (qsizetype i = at + 1; i < text.size() && isKatakana(text.at(i)) && counted <= 2 * longest; ++i)
        counted += halves(i);
    return counted <= 2 * longest;
}

// A character of a place's name: a kanji, a kana or the long vowel ("うるま", "南アルプス").
bool nameCharacter(QChar c)
{
    return isKanji(c) || isKana(c) || c == QChar(0x30FC);
}

// The name of a place written in kana, or in kana and kanji, that a break before `text[at]`
// falls in or ends: the characters of a name around the break, none of them a place's unit,
// from right after the prefecture, another place's unit or a way ("沖縄県うるま市",
// "西区みなとみらい") on to what is none (the unit, a number); empty where the run holds no kana
// or does not start so, for kana elsewhere are more often words of a sentence ("東京では").
struct KanaName final
{
    qsizetype start = 0;
    qsizetype end = 0;
    bool katakana = false;  // "南アルプス"
};

// The most characters a place's name in kana has ("かすみがうら", "いちき串木野"), and a few
// more for the place before a number ("みなとみらい").
constexpr qsizetype kLongestKanaName = 8;

KanaName kanaNameAround(const QString &text, qsizetype at)
{
    if (at <= 0 || at >= text.size() || !nameCharacter(text.at(at - 1)) || placeUnits().contains(text.at(at - 1)))
        return {};
    const qsizetype prefecture = prefectureEnd(text);
    qsizetype start = at;
    while (start > prefecture && at - start <= kLongestKanaName && nameCharacter(text.at(start - 1))
           && !placeUnits().contains(text.at(start - 1)) && !wayEndingAt(text, start))
        --start;
    if (start == at || at - start > kLongestKanaName)
        return {};
    // What may come before a name: the prefecture, another place's unit, a way, a blank or a
    // mark ("本社　つくば市", "※ひたちなか市").
    const auto mark = [](QChar c) {
        return isBlank(c) || !(c.isLetterOrNumber() || endsNoLine(c) || startsNoLine(c));
    };
    if (!(start == prefecture && prefecture > 0) && !(start > 0 && placeUnits().contains(text.at(start - 1)))
        && !(start > 0 && mark(text.at(start - 1))) && !wayEndingAt(text, start))
        return {};
    qsizetype end = at;
    while (end < text.size() && end - start <= kLongestKanaName && nameCharacter(text.at(end))
           && !placeUnits().contains(text.at(end)) && !numberStartsAt(text, end))
        ++end;
    const auto kana = [](QChar c) { return isKana(c) || c == QChar(0x30FC); };
    if (std::none_of(text.cbegin() + start, text.cbegin() + end, kana))
        return {};
    return {start, end, std::any_of(text.cbegin() + start, text.cbegin() + end, isKatakana)};
}

// Whether a break before `text[at]` falls inside a city's, ward's, town's or village's name
// written with kana or between it and its unit ("うるま／市", "みど／り町", "南アル／プス市").
bool insideKanaPlaceName(const QString &text, qsizetype at)
{
    constexpr qsizetype kShortestName = 2;  // "むつ市"; a lone kana before a unit is a particle ("県の市")
    constexpr qsizetype kLongestName = 6;   // "かすみがうら", "いちき串木野"
    const KanaName name = kanaNameAround(text, at);
    return name.end < text.size() && placeUnits().contains(text.at(name.end)) && name.end - name.start >= kShortestName
           && name.end - name.start <= kLongestName;
}

// Whether a break before `text[at]` falls inside the place before a number written with
// hiragana ("西区みなとみら／い二丁目") of three characters or more (two are more often particles:
// "東京都では１２件") and no more than `longestPlace`; katakana before a number name a building
// more often than a place ("河原町御池ビル３階").
bool insideKanaPlaceOfNumber(const QString &text, qsizetype at, qsizetype longestPlace)
{
    constexpr qsizetype kShortestPlace = 3;
    const KanaName name = kanaNameAround(text, at);
    return name.end > at && !name.katakana && numberStartsAt(text, name.end) && name.end - name.start >= kShortestPlace
           && name.end - name.start <= longestPlace;
}

// Whether a break before `text[at]` falls inside a word of the name of a company or an office
// ("株式会社", "法律事務所", "営業所", "建設") or a common word of a remark ("安全対策",
// "現場代理人"), which reads as one, of no more than `longest` characters: a longer one parts
// between the words it is made of ("法律／事務所").
bool insideKnownWord(const QString &text, qsizetype at, qsizetype longest)
{
    static const QString kWords[] = {
        QStringLiteral("株式会社"),   QStringLiteral("有限会社"),   QStringLiteral("合同会社"),
        QStringLiteral("合資会社"),   QStringLiteral("合名会社"),   QStringLiteral("協同組合"),
        QStringLiteral("社団法人"),   QStringLiteral("財団法人"),   QStringLiteral("法律事務所"),
        QStringLiteral("会計事務所"), QStringLiteral("特許事務所"), QStringLiteral("設計事務所"),
        QStringLiteral("建築事務所"), QStringLiteral("事務所"),     QStringLiteral("営業所"),
        QStringLiteral("出張所"),     QStringLiteral("事業所"),     QStringLiteral("研究所"),
        QStringLiteral("製作所"),     QStringLiteral("工務店"),     QStringLiteral("法律"),
        QStringLiteral("特許"),       QStringLiteral("建設"),       QStringLiteral("工業"),
        QStringLiteral("土木"),       QStringLiteral("建築"),       QStringLiteral("設備"),
        QStringLiteral("電気"),       QStringLiteral("商事"),       QStringLiteral("興業"),
        QStringLiteral("組合"),       QStringLiteral("支店"),       QStringLiteral("支社"),
        QStringLiteral("工場"),
        // The common words of a remark, a title or a work's name.
        QStringLiteral("現場代理人"), QStringLiteral("監理技術者"), QStringLiteral("主任技術者"),
        QStringLiteral("安全対策"),   QStringLiteral("安全管理"),   QStringLiteral("品質管理"),
        QStringLiteral("工程管理"),   QStringLiteral("施工管理"),   QStringLiteral("代理人"),
        QStringLiteral("技術者"),     QStringLiteral("安全"),       QStringLiteral("対策"),
        QStringLiteral("管理"),       QStringLiteral("技術"),       QStringLiteral("現場"),
        QStringLiteral("担当"),       QStringLiteral("工事"),       QStringLiteral("中央"),
        QStringLiteral("新築"),       QStringLiteral("増築"),       QStringLiteral("改築"),
        QStringLiteral("改修"),       QStringLiteral("修繕"),       QStringLiteral("整備"),
        QStringLiteral("舗装"),       QStringLiteral("解体"),       QStringLiteral("施設"),
        QStringLiteral("区画"),       QStringLiteral("敷地"),       QStringLiteral("勤務"),
        QStringLiteral("日勤"),       QStringLiteral("配置"),
    };
    if (at <= 0 || at >= text.size() || !isKanji(text.at(at - 1)) || !isKanji(text.at(at)))
        return false;
    for (const QString &word : kWords) {
        if (word.size() > longest)
            continue;
        for (qsizetype from = std::max<qsizetype>(0, at - word.size() + 1); from < at; ++from)
            if (QStringView(text).mid(from).startsWith(word))
                return true;
    }
    return false;
}

// Whether a break before `text[at]` parts an ordinal from its number ("第／一", "第／２") or
// from the word it numbers ("第一／ビル"): a word kept whole where the lines allow, parted
// as a number is where they do not ("第／12345／号").
bool insideOrdinal(const QString &text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return false;
    const QChar next = text.at(at);
    if (text.at(at - 1) == QChar(u'第'))
        return isDigitCharacter(next) || isKanjiNumeral(next);
    qsizetype from = at;
    while (from > 0 && isKanjiNumeral(text.at(from - 1)))
        --from;
    return from < at && from > 0 && text.at(from - 1) == QChar(u'第') && !isBlank(next) && !isKanjiNumeral(next);
}

QString trimmedBlanks(QString text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

} // namespace

bool startsNoLine(QChar c)
{
    static const QString kMarks = QStringLiteral(
        "、。，．,.）)」』】〕〉》］]｝}〙〗〟’”・：；:;？！?!‐゠–〜～ーゝゞヽヾ々〻"
        "ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        "｡｣､･ｧｨｩｪｫｯｬｭｮｰﾞﾟ");
    return kMarks.contains(c);
}

bool endsNoLine(QChar c)
{
    static const QString kMarks = QStringLiteral("（(「『【〔〈《［[｛{〘〖〝‘“｢");
    return kMarks.contains(c);
}

bool isKatakana(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC || (u >= 0xFF66 && u <= 0xFF9F);
}

bool isKanji(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF) || u == 0x3005
           || u == 0x3006;
}

bool isHiragana(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x3041 && u <= 0x309F;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x3000) || c == QLatin1Char('\t');
}

QChar lastBeforeBreak(const QString &text, qsizetype at)
{
    qsizetype i = at - 1;
    while (i > 0 && isBlank(text.at(i)))
        --i;
    return i >= 0 && i < text.size() ? text.at(i) : QChar();
}

QChar firstAfterBreak(const QString &text, qsizetype at)
{
    qsizetype i = at;
    while (i + 1 < text.size() && isBlank(text.at(i)))
        ++i;
    return i >= 0 && i < text.size() ? text.at(i) : QChar();
}

bool isDigitCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= 0xFF10 && u <= 0xFF19);
}

bool isLatinLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= 0xFF21 && u <= 0xFF3A)
           || (u >= 0xFF41 && u <= 0xFF5A);
}

bool breaksWord(const QString &text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return false;
    if (inWord(text, at - 1) && inWord(text, at))
        return true;
    // An ordinal starts a word of its own ("４５／第一ビル").
    if (isDigitCharacter(text.at(at - 1)) && !isBlank(text.at(at)) && !katakanaWordAt(text, at)
        && text.at(at) != QChar(u'第'))
        return true;
    // A counter of two characters stays whole ("丁目", "番地"), and so does a number written in
    // kanji with its counter ("十三丁目", "二番").
    if (counterAt(text, at - 1) == 2 || kanjiNumberGoesOn(text, at - 1) || insideHouseNumber(text, at))
        return true;
    // The word of a way stays whole ("下ル", "東入"), and a single katakana that reads with the
    // kanji before it starts no line ("霞ケ関", "虎ノ門"); a single hiragana may be a word of its
    // own, a particle ("川を上る").
    if (insideWayWord(text, at) || (loneKana(text, at) && isKatakana(text.at(at))))
        return true;
    return isLatinLetter(text.at(at - 1)) && isKanji(text.at(at)) && alphanumericNumberEndsAt(text, at);
}

bool partsWay(const QString &text, qsizetype at, qsizetype longestPlace)
{
    // The word starts no further on than the place's longest name.
    for (qsizetype way = std::max<qsizetype>(1, at - 2); way <= std::min(text.size() - 1, at + kLongestWayPlace);
         ++way) {
        const std::optional<Way> found = wayAt(text, way);
        if (!found || at <= found->place || at >= found->end)
            continue;
        // Where the place and the word do not fit a line, they part where the word starts; the
        // place stays whole where it fits one.
        if (found->end - found->place <= longestPlace)
            return true;
        return at != found->way && found->way - found->place <= longestPlace;
    }
    return false;
}

bool markBreakAllowed(const QString &text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return true;
    return !text.at(at).isLowSurrogate() && !startsNoLine(firstAfterBreak(text, at))
           && !endsNoLine(lastBeforeBreak(text, at)) && !insideWayWord(text, at);
}

bool numberWithCounterEndsAt(const QString &text, qsizetype at)
{
    if (at <= 1 || at > text.size())
        return false;
    if (at < text.size()
        && (isHiragana(text.at(at)) || isBlank(text.at(at)) || insideHouseNumber(text, at) || numberedStreetAt(text, at)))
        return false;
    return counterNumberEndsAt(text, at);
}

namespace {

// Whether a break before `text[at]` falls inside the name of a street with its 通, or between
// them ("烏丸／通り", "河原町／通", "烏丸通／りに面した"): the name goes back a few kanji, to a
// city, ward or county, the prefecture or what is no kanji.
bool insideStreetName(const QString &text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return false;
    if (text.at(at - 1) == QChar(u'通') && text.at(at) == QChar(u'り') && streetEndsAt(text, at - 1))
        return true;
    // The 通 at or after the break, with nothing but the street's name before it.
    qsizetype street = at;
    while (street < std::min(text.size(), at + kLongestStreetName) && isKanji(text.at(street))
           && !streetEndsAt(text, street))
        ++street;
    if (street >= text.size() || !streetEndsAt(text, street) || numberedStreetAt(text, street))
        return false;
    static const QString kEndsName = QStringLiteral("市区郡");
    const qsizetype prefecture = prefectureEnd(text);
    qsizetype name = street;
    while (name > prefecture && isKanji(text.at(name - 1)) && !kEndsName.contains(text.at(name - 1))
           && street - name < kLongestStreetName && !wordWithTsuEndsAt(text, name - 1))
        --name;
    return name < at;
}

// Whether a break before `text[at]` parts a quarter from the number that names it with its
// counter ("北／十二条", "西／十三丁目", "南／１条").
bool partsQuarterFromNumber(const QString &text, qsizetype at)
{
    static const QString kQuarters = QStringLiteral("東西南北");
    if (at <= 0 || at >= text.size() || !kQuarters.contains(text.at(at - 1)))
        return false;
    if (kanjiNumberFrom(text, at))
        return true;
    qsizetype end = at;
    while (end < text.size() && isDigitCharacter(text.at(end)))
        ++end;
    return end > at && counterAt(text, end) > 0;
}

// Whether a break before `text[at]` falls inside a place's name written in kana that reads as
// a name wherever it stands, or between it and its unit or station ("よりさ／いたま市",
// "すす／きの駅", "コーポすすき／の"); the shorter ones only before their unit ("いわき市"), for
// elsewhere they are more often words ("さくら", "みどり").
bool insideKnownKanaName(const QString &text, qsizetype at)
{
    static const QString kNames[] = {
        QStringLiteral("つくばみらい"), QStringLiteral("かすみがうら"), QStringLiteral("いちき串木野"),
        QStringLiteral("みなとみらい"), QStringLiteral("ひたちなか"),   QStringLiteral("さいたま"),
        QStringLiteral("すすきの"),     QStringLiteral("あきる野"),     QStringLiteral("つくば"),
        QStringLiteral("いわき"),       QStringLiteral("うるま"),       QStringLiteral("たつの"),
        QStringLiteral("えびの"),       QStringLiteral("にかほ"),       QStringLiteral("かほく"),
        QStringLiteral("みやま"),       QStringLiteral("うきは"),       QStringLiteral("いなべ"),
        QStringLiteral("いすみ"),       QStringLiteral("さくら"),       QStringLiteral("みどり"),
        QStringLiteral("みよし"),       QStringLiteral("むつ"),         QStringLiteral("あま"),
    };
    constexpr qsizetype kStandsAlone = 4;  // "すすきの": a name without its unit too
    static const QString kUnits = QStringLiteral("市区町村郡駅");
    if (at <= 0 || at >= text.size() || !(isKana(text.at(at - 1)) || isKanji(text.at(at - 1))))
        return false;
    for (const QString &name : kNames) {
        for (qsizetype from = std::max<qsizetype>(0, at - name.size()); from < at; ++from) {
            const qsizetype end = from + name.size();
            if (at > end || !QStringView(text).mid(from).startsWith(name))
                continue;
            const bool unit = end < text.size() && kUnits.contains(text.at(end));
            const bool alone = name.size() >= kStandsAlone && (end == text.size() || !isHiragana(text.at(end)));
            if (unit || (alone && at < end))
                return true;
        }
    }
    return false;
}

// Whether a break before `text[at]` falls inside the name of a building written after the blank
// between address and building, up to the katakana word that ends it ("　旭川／ビル",
// "　大阪駅前／第一ビル", "　ＪＲＪＰ博多／ビル"), where the name fits a line of `longestPlace`
// characters.
bool insideBuildingName(const QString &text, qsizetype at, qsizetype longestPlace)
{
    if (at <= 0 || at >= text.size() || isBlank(text.at(at - 1)))
        return false;
    qsizetype start = at - 1;
    while (start > 0 && at - start <= longestPlace && !isBlank(text.at(start - 1)))
        --start;
    if (start == 0 || text.at(start - 1) != QChar(0x3000))
        return false;
    const auto part = [](QChar c) { return isKanji(c) || isKana(c) || isKatakana(c) || isLatinLetter(c); };
    for (qsizetype i = start; i < text.size() && i - start < longestPlace && part(text.at(i)); ++i) {
        if (!katakanaWordAt(text, i))
            continue;
        qsizetype end = i;
        while (end < text.size() && isKatakana(text.at(end)))
            ++end;
        return at < end && end - start <= longestPlace;
    }
    return false;
}

// How much a break keeps together beyond the line-breaking rules, from the most to the least.
enum class Keep {
    Places,   // also the place before a number
    Names,    // also the names of partsName, a kana read with its kanji, a number with its word
              // and the words of a company's name
    Numbers,  // numbers with their counters, house numbers and Latin words
    Marks,    // only the marks that start or end no line
};

// Whether a break before `text[at]` parts a name: a katakana read with the kanji after it
// ("虎ノ／門"), a way with its place or a street with its 通, a word such as "交通", a street
// named by a number ("四条／通"), the name of a place or a 字, in kanji or in kana ("恵比須町",
// "うるま市"), a katakana word that fits a line of `longestPlace` characters, and with
// `placeOfNumber` the place before a number ("堂島１２３番地", "みなとみらい二丁目"). This is the
// one list of the names lines keep whole.
bool partsName(const QString &text, qsizetype at, qsizetype longestPlace, bool placeOfNumber)
{
    const bool katakanaBefore = loneKana(text, at - 1) && isKatakana(text.at(at - 1)) && isKanji(text.at(at))
                                && !wayEndingAt(text, at);
    return katakanaBefore || insideWay(text, at, longestPlace) || wordWithTsuEndsAt(text, at)
           || numberedStreetAt(text, at) || insideStreetName(text, at) || partsQuarterFromNumber(text, at)
           || insidePlaceName(text, at) || insideKanaPlaceName(text, at) || insideKnownKanaName(text, at)
           || insideAzaName(text, at) || insideKatakanaWord(text, at, longestPlace)
           || insideBuildingName(text, at, longestPlace)
           || (placeOfNumber
               && (insidePlaceOfNumber(text, at, longestPlace) || insideKanaPlaceOfNumber(text, at, longestPlace)));
}

// Whether a break before `text[at]` parts a word that is no name. A single hiragana reads with
// the kanji on either side ("霞が関"), but a way's word ends it and the line may end there
// ("三条上る" before "恵比須町"); a number stays with the katakana word it numbers
// ("５リゾートビル"), an ordinal with its number and word ("第一ビル"), a word of a company's or
// office's name or a common word of a remark stays whole ("法律事務所", "安全対策"), and so does a
// run of hiragana ("として"). These are words, not names: a trade ("電気設備工事") or a title
// ("建築部長") in a narrow column parts them as it must without the fit check naming the box.
bool partsWord(const QString &text, qsizetype at, qsizetype longestPlace)
{
    // A single hiragana reads with the kanji around it where one or two kanji follow it that
    // end a name: a number, a building or nothing follows them, not a particle ("霞が関一丁目",
    // "丸の内", not "現場の安全対策", "北町の現場を"); a hiragana that is only ever a particle never
    // reads so ("現場を担当", "営業所に常駐").
    const auto readsWithKanji = [&](qsizetype kana) {
        static const QString kParticles = QStringLiteral("をにはへでもやと");
        if (kParticles.contains(text.at(kana)))
            return false;
        constexpr qsizetype kLongestAfter = 2;
        qsizetype end = kana + 1;
        while (end < text.size() && isKanji(text.at(end)) && !kanjiNumberFrom(text, end) && end - kana <= kLongestAfter)
            ++end;
        return end - (kana + 1) <= kLongestAfter && (end == text.size() || !(isHiragana(text.at(end)) || isKanji(text.at(end))
                                                                          && !kanjiNumberFrom(text, end)));
    };
    const bool hiraganaReading = (loneKana(text, at) && isHiragana(text.at(at)) && readsWithKanji(at))
                                 || (loneKana(text, at - 1) && isHiragana(text.at(at - 1)) && isKanji(text.at(at))
                                     && !wayEndingAt(text, at) && readsWithKanji(at - 1));
    const bool numberedWord = (isDigitCharacter(text.at(at - 1)) && katakanaWordAt(text, at)) || insideOrdinal(text, at);
    const bool hiraganaRun = isHiragana(text.at(at - 1)) && isHiragana(text.at(at));
    return hiraganaReading || numberedWord || hiraganaRun || insideKnownWord(text, at, longestPlace);
}

bool breakAllowed(const QString &text, qsizetype at, Keep keep, qsizetype longestPlace = kAddressLineCount)
{
    if (at <= 0 || at >= text.size())
        return true;
    if (!markBreakAllowed(text, at))
        return false;
    if (keep == Keep::Marks)
        return true;
    if (breaksWord(text, at) || partsWay(text, at, longestPlace))
        return false;
    if (keep == Keep::Numbers)
        return true;
    return !partsWord(text, at, longestPlace) && !partsName(text, at, longestPlace, keep == Keep::Places);
}

// The most characters the second line of an address holds: as much as half a line back leaves
// it of the longest address the window takes.
constexpr qsizetype kSecondLineMost = kAddressLineCount + kAddressLineCount / 2;

// A katakana word stays whole in an address where its second line holds it.
bool addressBreak(const QString &text, qsizetype at, Keep keep)
{
    return breakAllowed(text, at, keep)
           && !((keep == Keep::Places || keep == Keep::Names) && insideKatakanaWord(text, at, kSecondLineMost));
}

} // namespace

bool breakPartsName(const QString &text, qsizetype at, qsizetype longestPlace)
{
    return at > 0 && at < text.size() && breakAllowed(text, at, Keep::Numbers, longestPlace)
           && partsName(text, at, longestPlace, true);
}

BreakParts breakParts(const QString &text, qsizetype at, qsizetype longestPlace)
{
    BreakParts parts;
    if (at <= 0 || at >= text.size())
        return parts;
    parts.rules = (startsNoLine(firstAfterBreak(text, at)) ? 1 : 0) + (endsNoLine(lastBeforeBreak(text, at)) ? 1 : 0)
                  + (insideWayWord(text, at) ? 1 : 0) + (text.at(at).isLowSurrogate() ? 1 : 0);
    parts.cut = inWord(text, at - 1) && inWord(text, at);
    parts.number = !parts.cut && (breaksWord(text, at) || partsWay(text, at, longestPlace));
    parts.name = partsName(text, at, longestPlace, true);
    parts.word = partsWord(text, at, longestPlace);
    return parts;
}

bool wordBreakAllowed(const QString &text, qsizetype at, qsizetype longestPlace)
{
    return breakAllowed(text, at, Keep::Places, longestPlace);
}

bool addressBreakAllowed(const QString &text, qsizetype at)
{
    return addressBreak(text, at, Keep::Places);
}

AddressLines splitAddress(const QString &address)
{
    const qsizetype n = address.size();
    if (n <= kAddressLineCount + 1)
        return {address, QString()};
    const auto split = [&](qsizetype at, qsizetype skip = 0) {
        return AddressLines{trimmedBlanks(address.left(at)), trimmedBlanks(address.mid(at + skip))};
    };
    // The space between address and building, when it lies within a few characters.
    static const int kSpaceReach[] = {0, -1, 1, -2, 2, -3, 3, -4, -5, -6};
    for (const int offset : kSpaceReach) {
        const qsizetype at = kAddressLineCount + offset;
        if (at > 0 && at < n - 1 && address.at(at) == QChar(0x3000) && addressBreakAllowed(address, at + 1))
            return split(at, 1);
    }
    // Else the end of a number with its counter ("二丁目", "4番地", "3号"), half a line back at
    // most: the next line starts a number or a name of its own.
    for (qsizetype at = kAddressLineCount; at >= kAddressLineCount / 2; --at)
        if (numberWithCounterEndsAt(address, at) && addressBreakAllowed(address, at))
            return split(at);
    // Else the last break that keeps a house number and the place before a number whole, half
    // a line back, or further back where the second line then holds no more than a line and a
    // half.
    const qsizetype farthest = std::min(kAddressLineCount / 2, std::max<qsizetype>(1, n - kSecondLineMost));
    for (qsizetype at = kAddressLineCount; at >= farthest; --at)
        if (addressBreak(address, at, Keep::Places))
            return split(at);
    // Where none does, half a line back at most, the last that keeps numbers and names whole,
    // else numbers, else the last where the line-breaking rules allow.
    for (const Keep keep : {Keep::Names, Keep::Numbers, Keep::Marks}) {
        for (qsizetype at = kAddressLineCount; at >= kAddressLineCount / 2; --at)
            if (addressBreak(address, at, keep))
                return split(at);
    }
    return split(address.at(kAddressLineCount).isLowSurrogate() ? kAddressLineCount - 1 : kAddressLineCount);
}

} // namespace print
