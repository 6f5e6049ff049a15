#include "kana.h"

namespace vermove4 {

namespace {

// Half-width katakana U+FF66 (ｦ) to U+FF9D (ﾝ) and their full-width forms, in code order.
const QString &halfKana()
{
    static const QString text = QString::fromUtf8("ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝ");
    return text;
}

const QString &fullKana()
{
    static const QString text = QString::fromUtf8("ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン");
    return text;
}

// Voiced and semi-voiced kana: base in half width, voiced form in full width.
const QString &voicedBase()
{
    static const QString text = QString::fromUtf8("ｳｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎ");
    return text;
}

const QString &voicedFull()
{
    static const QString text = QString::fromUtf8("ヴガギグゲゴザジズゼゾダヂヅデドバビブベボ");
    return text;
}

const QString &semiVoicedBase()
{
    static const QString text = QString::fromUtf8("ﾊﾋﾌﾍﾎ");
    return text;
}

const QString &semiVoicedFull()
{
    static const QString text = QString::fromUtf8("パピプペポ");
    return text;
}

constexpr char16_t kVoicedMark = u'\uFF9E';       // ﾞ
constexpr char16_t kSemiVoicedMark = u'\uFF9F';   // ﾟ

// The small and archaic forms that half width lacks fall back to their plain kana.
QString halfOfMissing(QChar c)
{
    switch (c.unicode()) {
    case u'ヮ': return QString::fromUtf8("ﾜ");
    case u'ヰ': return QString::fromUtf8("ｲ");
    case u'ヱ': return QString::fromUtf8("ｴ");
    case u'ヵ': return QString::fromUtf8("ｶ");
    case u'ヶ': return QString::fromUtf8("ｹ");
    default: return QString();
    }
}

bool isMark(QChar c)
{
    return c == QChar(kVoicedMark) || c == QChar(kSemiVoicedMark);
}

} // namespace

int ToHalfWidthKana(QString &result, const QString &character)
{
    if (character.isEmpty()) {
        result.clear();
        return 1;
    }
    const QChar c = character.at(0);
    qsizetype index = fullKana().indexOf(c);
    if (index >= 0) {
        result = halfKana().at(index);
        return 2;
    }
    index = voicedFull().indexOf(c);
    if (index >= 0) {
        result = QString(voicedBase().at(index)) + QChar(kVoicedMark);
        return 2;
    }
    index = semiVoicedFull().indexOf(c);
    if (index >= 0) {
        result = QString(semiVoicedBase().at(index)) + QChar(kSemiVoicedMark);
        return 2;
    }
    const QString missing = halfOfMissing(c);
    if (!missing.isEmpty()) {
        result = missing;
        return 2;
    }
    result = character;
    return 1;
}

int ToFullWidthKana(QString &result, const QString &characters)
{
    if (characters.isEmpty()) {
        result.clear();
        return 0;
    }
    const QChar last = characters.back();
    const QChar first = characters.front();
    if (last == QChar(kVoicedMark) || last == QChar(kSemiVoicedMark)) {
        const bool voiced = last == QChar(kVoicedMark);
        const QString &bases = voiced ? voicedBase() : semiVoicedBase();
        const QString &fulls = voiced ? voicedFull() : semiVoicedFull();
        const qsizetype index = characters.size() > 1 ? bases.indexOf(first) : -1;
        result = index >= 0 ? QString(fulls.at(index)) : QString::fromUtf8(voiced ? "゛" : "゜");
        return 2;
    }
    const qsizetype index = halfKana().indexOf(last);
    if (index >= 0) {
        result = fullKana().at(index);
        return 2;
    }
    result = characters;
    return 1;
}

QString toHalfWidthReading(const QString &text)
{
    QString converted;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        QString piece;
        ToHalfWidthKana(piece, QString(text.at(i)));
        converted.prepend(piece);
    }
    return converted;
}

QString toFullWidthReading(const QString &text)
{
    QString converted;
    qsizetype i = text.size() - 1;
    while (i >= 0) {
        QString piece;
        if (isMark(text.at(i)) && i > 0) {
            const QString pair = text.mid(i - 1, 2);
            ToFullWidthKana(piece, pair);
            // A kana without a voiced form would vanish behind the lone mark; keep it.
            if (piece.size() == 1 && (piece == QString::fromUtf8("゛") || piece == QString::fromUtf8("゜"))) {
                QString base;
                ToFullWidthKana(base, QString(text.at(i - 1)));
                piece.prepend(base);
            }
            i -= 2;
        } else {
            ToFullWidthKana(piece, QString(text.at(i)));
            i -= 1;
        }
        converted.prepend(piece);
    }
    return converted;
}

} // namespace vermove4
