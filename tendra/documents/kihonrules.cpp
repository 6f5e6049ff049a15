/*
 * Text rules for addresses, trade names, kana readings and coded numbers. The functions keep
 * nothing between calls except constant tables: each takes a text or number and returns a new
 * value. normalizeTradeName builds on normalizeAddress, and the number formats share isDigits and
 * paddedNumber, which answers an unusable entry with an empty string instead of an error.
 * Authority labels come from the string resources, numbered by the authority code.
 */
#include "kihonrules.h"

#include <resstrings.h>
#include <sjis.h>

#include <array>

namespace kihon {

QString normalizeAddress(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９')
            result += QChar(u'0' + (u - u'０'));
        else if (u == u'－')
            result += QLatin1Char('-');
        else if (u == u'(')
            result += QChar(u'（');
        else if (u == u')')
            result += QChar(u'）');
        else if (u == u'㈱')
            result += QStringLiteral("（株）");
        else if (u == u'㈲')
            result += QStringLiteral("（有）");
        else
            result += c;
    }
    return result;
}

// Unlike normalizeAddress it leaves "－" and ㈲ as typed. A second pass changes nothing, so a text
// may be normalised both on entry and on OK.
QString normalizeRegisteredAddress(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９')
            result += QChar(u'0' + (u - u'０'));
        else if (u == u'(')
            result += QChar(u'（');
        else if (u == u')')
            result += QChar(u'）');
        else if (u == u'㈱')
            result += QStringLiteral("（株）");
        else
            result += c;
    }
    return result;
}

QString normalizeTradeName(const QString &text)
{
    // The brackets must be full-width before the table is applied, since its keys are: "㈱山田"
    // becomes "（株）山田" here and "株式会社山田" after the loop.
    QString name = sjis::toWide(normalizeAddress(text));
    static const std::array<std::pair<const char16_t *, const char16_t *>, 9> forms = {{
        {u"㈱", u"株式会社"},
        {u"㈲", u"有限会社"},
        {u"（株）", u"株式会社"},
        {u"（有）", u"有限会社"},
        {u"（資）", u"合資会社"},
        {u"（名）", u"合名会社"},
        {u"（同）", u"協同組合"},
        {u"（業）", u"協業組合"},
        {u"（企）", u"企業組合"},
    }};
    for (const auto &[shortForm, longForm] : forms)
        name.replace(QString::fromUtf16(shortForm), QString::fromUtf16(longForm));
    return name;
}

QString CutKanaCorpStatus(const QString &text)
{
    QString reading = text;
    if (!reading.isEmpty()) {
        static const std::array<const char16_t *, 8> forms = {
            u"カブシキガイシャ", u"ユウゲンガイシャ", u"ゴウシガイシャ", u"ゴウメイガイシャ",
            u"キョウドウガイシャ", u"キョウドウクミアイ", u"キョウギョウクミアイ", u"キギョウクミアイ"};
        for (const char16_t *form : forms)
            reading.remove(QString::fromUtf16(form));
        // Second pass for readings in half-width katakana. Its keys are derived from the same
        // list, so the two passes cannot drift apart.
        for (const char16_t *form : forms)
            reading.remove(sjis::toNarrow(QString::fromUtf16(form)));
    }
    // Only the blanks at the ends go; those between words stay.
    while (!reading.isEmpty() && (reading.front() == u' ' || reading.front() == u'　'))
        reading.remove(0, 1);
    while (!reading.isEmpty() && (reading.back() == u' ' || reading.back() == u'　'))
        reading.chop(1);
    return reading;
}

bool isDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString paddedNumber(const QString &text, int width)
{
    const QString trimmed = text.trimmed();
    // isDigits accepts an empty text, so that is ruled out first. Eighteen digits always fit a
    // 64-bit integer; nineteen might not.
    if (trimmed.isEmpty() || !isDigits(trimmed) || trimmed.size() > 18)
        return QString();
    return QStringLiteral("%1").arg(trimmed.toLongLong(), width, 10, QLatin1Char('0'));
}

QString cityCodeText(const QString &text)
{
    // A text that is no number comes back empty and converts to 0, so one test covers both cases.
    // Numbers longer than five digits are not cut.
    const QString code = paddedNumber(text, 5);
    return code.toLongLong() == 0 ? QString() : code;
}

QString authorityLabel(const QString &code)
{
    const QString licence = QStringLiteral("許可");
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return licence;
    // Up to nine digits fit an int. Anything else counts as 0: "13" reads string 2213, "x" string
    // 2200.
    const int n = isDigits(trimmed) && trimmed.size() <= 9 ? trimmed.toInt() : 0;
    if (n == 0)
        return LoadResString(2200) + licence;
    if (n >= 1 && n <= 47)
        return LoadResString(2200 + n) + licence;
    // Codes 51 to 64 share the string of code 1; codes in no range, such as 48 or 65, get the bare
    // word.
    if (n >= 51 && n <= 64)
        return LoadResString(2201) + licence;
    return licence;
}

QString kindCell(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("1 一般");
    case 2: return QStringLiteral("2 特定");
    default: return QString();
    }
}

QString kindText(const QString &typed)
{
    if (typed.isEmpty())
        return QString();
    return kindCell(typed.front() == u'1' ? 1 : typed.front() == u'2' ? 2 : 0);
}

int kindOf(const QString &cellText)
{
    if (cellText.isEmpty())
        return 0;
    const QChar first = cellText.front();
    return first == u'1' ? 1 : first == u'2' ? 2 : 0;
}

QString overwriteQuestion(const QString &current, const QString &found)
{
    return QStringLiteral("すでに所在地が記入されています。上書きしてもよろしいですか?\r\n\r\n現在の内容 '") + current
           + QStringLiteral("'\r\n\r\n上書き内容 '") + found + QStringLiteral("'");
}

} // namespace kihon
