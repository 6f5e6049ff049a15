/*
 * Converts readings between full-width and half-width katakana. The two reading functions walk a
 * text from its end and prepend each converted piece, which keeps the order, and leave the single
 * conversions to ToHalfWidthKana and ToFullWidthKana. Going backwards lets the widening meet a
 * sound mark before the kana it belongs to.
 */
#include "kana.h"

#include <sjis.h>

namespace vermove4 {

namespace {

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

// Looks at the first character only and returns 2 when it was replaced, 1 when the input is handed
// back or is empty.
int ToHalfWidthKana(QString &result, const QString &character)
{
    if (character.isEmpty()) {
        result.clear();
        return 1;
    }
    const QChar c = character.at(0);
    // These kana also lie within ァ to ヺ, so they must be caught before the range test sends them
    // to sjis::toNarrow.
    const QString missing = halfOfMissing(c);
    if (!missing.isEmpty()) {
        result = missing;
        return 2;
    }
    // Katakana ァ to ヺ and the long-vowel mark; the full-width punctuation stays.
    const char16_t code = c.unicode();
    if ((code >= u'ァ' && code <= u'ヺ') || code == u'ー') {
        const QString narrow = sjis::toNarrow(QStringView(&c, 1));
        if (narrow != QString(c)) {
            result = narrow;
            return 2;
        }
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
    return sjis::toWideKanaPiece(result, characters);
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
        // A mark is taken together with the character before it: in ｶﾞｷ, ｷ is converted alone,
        // then ｶﾞ as one pair. A mark at the very start has no partner and is converted alone.
        if (isMark(text.at(i)) && i > 0) {
            const QString pair = text.mid(i - 1, 2);
            ToFullWidthKana(piece, pair);
            // A kana without a voiced form would vanish behind the lone mark; keep it.
            if (piece.size() == 1 && (piece == QString::fromUtf8("゛") || piece == QString::fromUtf8("゜"))) {
                // When the pair yields only the mark, as for ｱﾞ, the kana is converted separately
                // and put in front, giving ア゛.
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
