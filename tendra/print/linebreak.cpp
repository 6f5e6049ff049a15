#include "linebreak.h"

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

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x3000);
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

// A single kana after a kanji, which reads with it ("下ル", "霞ケ関", "三ノ宮").
bool loneKana(const QString &text, qsizetype i)
{
    return i > 0 && i < text.size() && isKana(text.at(i)) && isKanji(text.at(i - 1))
           && (i + 1 == text.size() || !isKana(text.at(i + 1)));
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
    return isDigitCharacter(text.at(at - 1)) && !isBlank(text.at(at));
}

bool addressBreakAllowed(const QString &text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return true;
    const QChar before = text.at(at - 1);
    const QChar after = text.at(at);
    if (after.isLowSurrogate() || startsNoLine(after) || endsNoLine(before) || breaksWord(text, at)
        || (isKatakana(before) && isKatakana(after)))
        return false;
    return !loneKana(text, at) && !(loneKana(text, at - 1) && isKanji(after));
}

AddressLines splitAddress(const QString &address)
{
    const qsizetype n = address.size();
    if (n <= kAddressLineCount + 1)
        return {address, QString()};
    // The space between address and building, when it lies within a few characters.
    static const int kSpaceReach[] = {0, -1, 1, -2, 2, -3, 3, -4, -5, -6};
    for (const int offset : kSpaceReach) {
        const qsizetype at = kAddressLineCount + offset;
        if (at > 0 && at < n - 1 && address.at(at) == QChar(0x3000))
            return {trimmedBlanks(address.left(at)), trimmedBlanks(address.mid(at + 1))};
    }
    qsizetype at = kAddressLineCount;
    while (at > kAddressLineCount / 2 && !addressBreakAllowed(address, at))
        --at;
    if (!addressBreakAllowed(address, at))
        at = address.at(kAddressLineCount).isLowSurrogate() ? kAddressLineCount - 1 : kAddressLineCount;
    return {trimmedBlanks(address.left(at)), trimmedBlanks(address.mid(at))};
}

} // namespace print
