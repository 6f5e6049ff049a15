#pragma once

// Where a printed text may be broken over two lines: the Japanese line-breaking rules, and
// what keeps a number or a word of Latin letters whole. Wrapped text follows them, and so
// does an office address printed over its two lines.

#include <QChar>
#include <QString>

namespace print {

// No line starts with a closing bracket, a comma or stop, a small kana, the long vowel or an
// iteration mark; none ends with an opening bracket, half-width or full-width.
bool startsNoLine(QChar c);
bool endsNoLine(QChar c);

// Digits and Latin letters, half-width or full-width.
bool isDigitCharacter(QChar c);
bool isLatinLetter(QChar c);
bool isKanji(QChar c);
bool isHiragana(QChar c);
// Katakana, full-width or half-width, and the long vowel mark that goes on a katakana word.
bool isKatakana(QChar c);
// A blank where lines part: a half-width or full-width space, or a tab. The blanks of a break
// belong to neither line, so a line ends with the last character before them and the next
// starts with the first after them.
bool isBlank(QChar c);
// What ends the line broken before `text[at]`, the last character before the blanks there
// ("(　 北館" ends it with the bracket), and what starts the next, the first after them
// (" )" starts it with the bracket); a null character where there is none.
QChar lastBeforeBreak(const QString &text, qsizetype at);
QChar firstAfterBreak(const QString &text, qsizetype at);

// An office address is printed over two lines of this many characters (所在地１ and 所在地２).
inline constexpr qsizetype kAddressLineCount = 16;

// Whether a break before `text[at]` cuts through what reads as one: a number (digits, with
// the hyphens between them: "4", "１８", "2-7-3") or a word of Latin letters ("Tower", "5F"),
// or parts a number from the counter that follows it ("18号", "５階", "1A棟"), though not from
// a katakana word it numbers ("５／リゾートビル", which wordBreakAllowed keeps) nor from an
// ordinal after it ("４５／第一ビル"); a number
// written in kanji with its counter is a number too ("十三丁目", "二番"), and a counter of two
// characters stays whole ("丁目", "番地"), and so does a house number after its 番 or 番地
// ("1番1号", "４番地２", "427番地の12", "二番三号"); or cuts the word of a Kyoto way ("上る",
// "下ル", "東入", "西入ル"); or starts a line with a single katakana that reads with the kanji
// before it ("下ル", "霞ケ関"). Such a break is taken only where the text offers no other.
bool breaksWord(const QString &text, qsizetype at);

// Whether a break before `text[at]` parts the word of a Kyoto way from the place before it, the
// street that crosses ("三条／上る", "御池／下ル", "烏丸／東入"), or falls inside that place
// ("蛸薬／師下ル"), with the 通 of the street gone along before them or not, where the place
// and the word fit a line of `longestPlace` characters; where they do not, they may part where
// the word starts ("東洞院蛸薬師／下ル"), and the place stays whole where it fits a line.
bool partsWay(const QString &text, qsizetype at, qsizetype longestPlace = kAddressLineCount);

// Whether a line may end before `text[at]` by the line-breaking rules alone (an opening bracket
// ends no line and a closing one starts none, with blanks between them and the break or not),
// not inside the word of a Kyoto way ("下／る", "東／入") nor of such a word after a kanji that
// is no way ("交通上／る"), which is not cut however narrow the line, and not inside a surrogate
// pair. Where even these allow no break, a line breaks where
// it must.
bool markBreakAllowed(const QString &text, qsizetype at);

// Whether a line may end before `text[at]` keeping words whole: by the line-breaking rules and
// breaksWord and partsWay, not next to a single hiragana that reads with the kanji around it
// ("霞が関"), not between a number and the katakana word it numbers ("５リゾートビル") nor
// inside an ordinal ("第一ビル"), not inside a word of a company's or office's name or a common
// word of a remark that fits a line of `longestPlace` characters ("株式会社", "法律事務所",
// "建設", "安全対策") nor inside a run of hiragana ("として"), and parting no name
// (breakPartsName), the place before a number among them.
bool wordBreakAllowed(const QString &text, qsizetype at, qsizetype longestPlace = kAddressLineCount);
// Whether a break before `text[at]` that numbers allow parts a name, the one list of the names
// printed lines keep whole where the text offers another break: a katakana read with the kanji
// after it ("虎ノ門"); a way of a Kyoto address with the place before it, which a word that
// ends in a 通 and names no street may begin ("三条上る", "交通局前上る"), or a street with its
// 通 ("河原町通"); a word such as "交通", "共通"; a street named by a number ("四条通"); the
// name of a city, ward, town or village, in kanji ("恵比須町") or with kana right after the
// prefecture or another place's unit ("うるま市", "みどり町"); the short name of a 字 or the
// name and its 字 ("石垣市字新川"); a katakana word ("ビル", "センター") and the place before a
// number, back to the unit, name or number before it, in kanji ("堂島１２３番地",
// "天神橋筋曾根崎新地１丁目") or hiragana ("みなとみらい二丁目"), each where it has no more than
// `longestPlace` characters (those that fit a line); a street's name with its 通 ("烏丸通り"),
// a quarter with the number that names it ("北十二条") and a place's name in kana that reads as
// one wherever it stands ("さいたま市", "すすきの"). A single hiragana between kanji is more often a particle
// ("日付で東京") than a piece of a name ("霞が関"), and a break next to it parts none; nor does
// one inside a word such as "建設" or "事務所", which trades and titles print parted in narrow
// columns.
bool breakPartsName(const QString &text, qsizetype at, qsizetype longestPlace = kAddressLineCount);
// What a line break before `text[at]` parts, each kind judged on its own: the line-breaking
// rules it goes against (a line that starts with a closing mark or a small kana, one that ends
// with an opening bracket, the word of a way cut, a surrogate pair split); a number or a word of
// Latin letters cut through ("123／45"); else a number parted from its counter or what else
// breaksWord and partsWay keep whole ("12／号", "三条／上る"); a name (breakPartsName's list);
// a word that is no name (a kana read with its kanji, a number with the word it numbers, an
// ordinal, a word of a company's name or a common word of a remark, "安全対策", and a run of
// hiragana, "として"). A break that parts none of them is one wordBreakAllowed allows.
struct BreakParts final
{
    int rules = 0;
    bool cut = false;
    bool number = false;
    bool name = false;
    bool word = false;
};
BreakParts breakParts(const QString &text, qsizetype at, qsizetype longestPlace = kAddressLineCount);

// The same as wordBreakAllowed, and not inside a katakana word the second line of an address
// holds: where an address may break.
bool addressBreakAllowed(const QString &text, qsizetype at);

// Whether the text before `at` ends in a number with its counter ("二丁目", "4番地", "3号",
// "一条") and what follows starts a word of its own (not a particle: "二丁目の", nor the rest
// of a house number: "1番1号", nor the 通 of a street the number names: "四条通"): where a line
// of an address breaks best, after the space between address and building.
bool numberWithCounterEndsAt(const QString &text, qsizetype at);

// An address printed over two lines of a fixed count (所在地１ and 所在地２).
struct AddressLines final
{
    QString first;
    QString second;
};
// The first line holds 16 characters and the second the rest; an address of 17 characters
// stays on the first line whole, so that the second does not hold one character alone. A
// full-width space between address and building a few characters before or after the
// break is where the lines part; else the end of a number with its counter, half a line back
// at most; else a break that falls where it may not is moved back to where it may: to keep a
// house number and the place before a number whole (a place of up to a line), half a line
// back, or further back where the second line then holds no more than a line and a half;
// else, half a line back, to keep numbers and names whole, else numbers, else where the
// line-breaking rules allow. Only a run that allows nothing of these is broken at the count.
AddressLines splitAddress(const QString &address);

} // namespace print
