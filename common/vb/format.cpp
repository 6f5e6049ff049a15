/*
 * Turns a Variant into text by a Visual Basic format pattern. Format settles Null, an empty
 * pattern and the named formats first; a custom pattern is then classified as number, date or text
 * and split at ';'. For numbers, one section is picked by sign and parsed into tokens, which then
 * place the rounded digits of a Decimal. Dates and texts are written in a scan over the pattern or
 * its tokens. Several named formats call back into Format or formatDate with a fixed pattern. A
 * value that does not suit its pattern comes back as plain text.
 */
#include "format.h"

#include "conversion.h"
#include "date.h"
#include "decimal.h"
#include "variant.h"
#include "vberror.h"

#include <QList>

#include <cmath>

namespace vb {

namespace {

// Splits at ';' outside quotes and escapes.
QList<QString> splitSections(QStringView pattern)
{
    // Quotes and backslashes stay in the pieces because the section parsers need them to tell
    // literals from placeholders. The result has at least one entry, even for an empty pattern, so
    // callers may take index 0 without a test. "0;;" gives three sections, the last two empty.
    QList<QString> sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u'\\' && !quoted && i + 1 < pattern.size()) {
            // The escaped character is copied along with its backslash, so an escaped ';' does not
            // split and an escaped quote opens no literal.
            current.append(c);
            current.append(pattern[++i]);
            continue;
        } else if (c == u';' && !quoted) {
            sections.append(current);
            current.clear();
            continue;
        }
        current.append(c);
    }
    sections.append(current);
    return sections;
}

// Selects which of formatNumber, formatDate and formatText handles a custom pattern.
enum class PatternKind { Number, Date, Text };

// An '@' or '&' outside literals decides for text at once. Otherwise a digit placeholder outweighs
// date letters, so "0.00E+00" is a number despite its E, while "yyyy/mm/dd" is a date. A pattern
// with neither, such as one made of literals, counts as a number pattern.
PatternKind classify(QStringView pattern)
{
    bool digits = false;
    bool dateLetters = false;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == u'\\') {
            ++i;
            continue;
        }
        if (c == u'@' || c == u'&')
            return PatternKind::Text;
        if (c == u'0' || c == u'#')
            digits = true;
        if (QStringLiteral("ymdhnsgewqcYMDHNSGEWQC").contains(c))
            dateLetters = true;
        if (pattern.mid(i, 3).compare(u"aaa", Qt::CaseInsensitive) == 0)
            dateLetters = true;   // the Japanese weekday

    }
    return !digits && dateLetters ? PatternKind::Date : PatternKind::Number;
}

// ---- numbers --------------------------------------------------------------------------

struct NumberToken
{
    // text is filled for Literal only; the other kinds carry their whole meaning in kind.
    enum Kind { Zero, Hash, Point, Literal } kind;
    QString text;
};

struct NumberSection
{
    QList<NumberToken> tokens;
    bool grouping = false;
    // How many times the value is divided by 1000 before it is rounded.
    int thousandScaling = 0;
    bool percent = false;
    // Scientific form "0.00E+00": the marker's letter, whether "+" shows, the exponent's
    // minimum digits and what follows them.
    QChar exponentLetter;
    bool exponentPlus = false;
    int exponentDigits = 0;
    QString exponentSuffix;
};

// Position of an "E+"/"E-" marker after a digit placeholder, outside quotes; -1 for none.
qsizetype exponentMarker(QStringView section)
{
    bool quoted = false;
    bool placeholderSeen = false;
    // The loop stops one short of the end because the character after the E is read too. With no
    // placeholder before it, as in "E+0", the E stays an ordinary literal.
    for (qsizetype i = 0; i + 1 < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\') {
            ++i;
        } else if (c == u'0' || c == u'#') {
            placeholderSeen = true;
        } else if ((c == u'E' || c == u'e') && placeholderSeen
                   && (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            return i;
        }
    }
    return -1;
}

NumberSection parseNumberSection(QStringView section)
{
    if (const qsizetype marker = exponentMarker(section); marker >= 0) {
        // The recursion goes one level deep: the marker found is the first one, so the part to its
        // left, which supplies the mantissa's tokens, has none.
        NumberSection s = parseNumberSection(section.left(marker));
        s.exponentLetter = section[marker];
        s.exponentPlus = section[marker + 1] == u'+';
        qsizetype i = marker + 2;
        // A '#' is accepted in the exponent but does not add to its minimum width: "E+00" asks for
        // two digits, "E+#0" for one.
        for (; i < section.size() && (section[i] == u'0' || section[i] == u'#'); ++i) {
            if (section[i] == u'0')
                ++s.exponentDigits;
        }
        for (; i < section.size(); ++i) {
            if (section[i] == u'\\' && i + 1 < section.size())
                s.exponentSuffix += section[++i];
            else if (section[i] != u'"')
                s.exponentSuffix += section[i];
        }
        return s;
    }
    NumberSection s;
    bool point = false;
    bool quoted = false;
    int pendingCommas = 0;   // commas after the last integer placeholder so far
    bool sawIntegerPlaceholder = false;
    auto literal = [&s](const QString &text) {
        if (!s.tokens.isEmpty() && s.tokens.last().kind == NumberToken::Literal)
            s.tokens.last().text += text;
        else
            s.tokens.append(NumberToken{NumberToken::Literal, text});
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (quoted) {
            if (c == u'"')
                quoted = false;
            else
                literal(QString(c));
            continue;
        }
        if (c == u'"') {
            quoted = true;
        } else if (c == u'\\') {
            if (i + 1 < section.size())
                literal(QString(section[++i]));
        } else if (c == u'0' || c == u'#') {
            if (!point) {
                // A comma between integer placeholders turns grouping on.
                if (pendingCommas > 0 && sawIntegerPlaceholder)
                    s.grouping = true;
                pendingCommas = 0;
                sawIntegerPlaceholder = true;
            }
            s.tokens.append(NumberToken{c == u'0' ? NumberToken::Zero : NumberToken::Hash, {}});
        } else if (c == u'.' && !point) {
            point = true;
            s.tokens.append(NumberToken{NumberToken::Point, {}});
        } else if (c == u',' && !point) {
            // What a comma means stays open until the next placeholder. In "#,##0," the first
            // comma is settled as grouping when the second '#' arrives, and the last is left over
            // as one division by 1000, so 1234567 prints as "1,235".
            ++pendingCommas;
        } else if (c == u',') {
            // Commas behind the point are dropped; they neither group nor print.
            continue;
        } else {
            // The sign both asks for a multiplication by 100 and is visible text, so it is kept as
            // a literal too. A quoted or escaped '%' never gets here and is only printed.
            if (c == u'%')
                s.percent = true;
            literal(QString(c));
        }
    }
    // Commas right of the last integer placeholder divide by a thousand each.
    if (sawIntegerPlaceholder)
        s.thousandScaling = pendingCommas;
    return s;
}

QString formatNumberSection(const NumberSection &s, Decimal magnitude, bool minus);

// Scientific form: the exponent makes the mantissa fill the integer placeholders.
QString formatScientific(const NumberSection &s, Decimal magnitude, bool minus)
{
    // Without its exponent letter the copy takes the plain path in formatNumberSection; with the
    // letter left in, the two functions would call each other without end.
    NumberSection plain = s;
    plain.exponentLetter = QChar();
    // Percent is applied before the exponent is worked out and cleared in the copy, so the value
    // is not multiplied twice. Clearing thousandScaling means that trailing commas have no effect
    // in scientific form.
    if (s.percent)
        magnitude = magnitude * Decimal(100);
    plain.percent = false;
    plain.thousandScaling = 0;

    int integerPlaces = 0;
    int fractionPlaces = 0;
    bool point = false;
    for (const NumberToken &t : s.tokens) {
        if (t.kind == NumberToken::Point)
            point = true;
        else if (t.kind == NumberToken::Zero || t.kind == NumberToken::Hash)
            ++(point ? fractionPlaces : integerPlaces);
    }
    // A pattern such as ".00E+0" is treated as if it had one integer place.
    integerPlaces = qMax(integerPlaces, 1);

    int exponent = 0;
    Decimal mantissa = magnitude;
    // Zero skips this block and keeps exponent 0: multiplying it by ten never brings it up to 1,
    // so the second loop would not end.
    if (!magnitude.isZero()) {
        int leading = 0;   // power of ten of the first digit
        Decimal probe = magnitude;
        while (probe >= Decimal(10)) {
            probe = probe / Decimal(10);
            ++leading;
        }
        while (probe < Decimal(1)) {
            probe = probe * Decimal(10);
            --leading;
        }
        // 12345 has leading 4. "0.00E+00" gives exponent 4 and mantissa 1.23, so "1.23E+04";
        // "##0.0E+0" gives 4 - 2 = 2 and 123.45, rounded to 123.5, so "123.5E+2".
        exponent = leading - (integerPlaces - 1);
        auto shift = [](Decimal value, int byPowerOfTen) {
            for (; byPowerOfTen > 0; --byPowerOfTen)
                value = value * Decimal(10);
            for (; byPowerOfTen < 0; ++byPowerOfTen)
                value = value / Decimal(10);
            return value;
        };
        mantissa = shift(magnitude, -exponent).roundHalfUp(fractionPlaces);
        if (mantissa >= shift(Decimal(1), integerPlaces)) {   // 9.996 -> 10.00 moves the point
            ++exponent;
            // Computed again from the unrounded magnitude, so the result is rounded only once:
            // 9.996 becomes 0.9996 and then 1.00, with exponent 1.
            mantissa = shift(magnitude, -exponent).roundHalfUp(fractionPlaces);
        }
    }
    QString out = formatNumberSection(plain, mantissa, minus);
    out += s.exponentLetter;
    // A negative exponent shows its sign under either marker; "E-" only leaves out the plus.
    if (exponent < 0)
        out += u'-';
    else if (s.exponentPlus)
        out += u'+';
    // exponentDigits is a minimum width: 4 becomes "04" for two digits, and a longer exponent is
    // printed in full.
    out += QStringLiteral("%1").arg(qAbs(exponent), s.exponentDigits, 10, QChar(u'0'));
    return out + s.exponentSuffix;
}

// Works in two passes: the first counts placeholders so that the value can be rounded to the right
// number of places, the second walks the same tokens and puts the digits in. magnitude must not be
// negative; the sign comes from minus alone, and a caller whose section carries its own sign
// passes false.
QString formatNumberSection(const NumberSection &s, Decimal magnitude, bool minus)
{
    if (!s.exponentLetter.isNull())
        return formatScientific(s, magnitude, minus);
    if (s.percent)
        magnitude = magnitude * Decimal(100);
    // Scaling comes before rounding, so toFixed rounds the value that is really shown.
    for (int i = 0; i < s.thousandScaling; ++i)
        magnitude = magnitude / Decimal(1000);

    int fractionPlaces = 0;
    int integerPlaces = 0;
    int integerMinimum = 0;   // placeholders from the leftmost '0' on always show a digit
    bool seenZero = false;
    bool point = false;
    bool hasPoint = false;
    for (const NumberToken &t : s.tokens) {
        if (t.kind == NumberToken::Point) {
            point = hasPoint = true;
        } else if (t.kind == NumberToken::Zero || t.kind == NumberToken::Hash) {
            if (point) {
                ++fractionPlaces;
            } else {
                ++integerPlaces;
                seenZero = seenZero || t.kind == NumberToken::Zero;
                if (seenZero)
                    ++integerMinimum;
            }
        }
    }

    const QString fixed = magnitude.toFixed(fractionPlaces);
    const qsizetype dot = fixed.indexOf(u'.');
    QString integerDigits = dot < 0 ? fixed : fixed.left(dot);
    const QString fractionDigits = dot < 0 ? QString() : fixed.mid(dot + 1);
    // The lone 0 before the point is removed here and padded back only as far as integerMinimum
    // asks: 0.5 gives ".50" in "#.00" but "0.50" in "0.00".
    if (integerDigits == u"0")
        integerDigits.clear();
    if (integerDigits.size() < integerMinimum)
        integerDigits.prepend(QString(integerMinimum - integerDigits.size(), u'0'));
    // Tested on the rounded digits, so -0.001 in "0.00" prints "0.00" without a minus. Empty digit
    // strings count as zero too.
    const bool roundedToZero = integerDigits.count(u'0') == integerDigits.size()
                               && fractionDigits.count(u'0') == fractionDigits.size();

    // Trailing '#' places behind the point drop their zeros.
    QList<bool> showFraction(fractionPlaces, true);
    {
        // Walks back from the last place and stops at a '0' placeholder or a non-zero digit, so
        // inner zeros survive. 1.5 in "0.0##" has the fraction digits "500"; the two '#' places
        // are hidden and "1.5" is left.
        int index = fractionPlaces - 1;
        for (qsizetype i = s.tokens.size() - 1; i >= 0 && index >= 0; --i) {
            const NumberToken &t = s.tokens[i];
            if (t.kind == NumberToken::Point)
                break;
            if (t.kind == NumberToken::Literal)
                continue;
            if (t.kind == NumberToken::Hash && fractionDigits[index] == u'0')
                showFraction[index] = false;
            else
                break;
            --index;
        }
    }

    QString out;
    if (minus && !roundedToZero)
        out += u'-';
    const qsizetype length = integerDigits.size();
    int placeholder = 0;
    int fractionIndex = 0;
    point = false;
    auto emitIntegerDigit = [&](qsizetype index) {
        out += integerDigits[index];
        // Commas follow from the distance to the last digit, not from where the pattern has them:
        // in 1234567 they come after the digits with six and three others to their right.
        const qsizetype fromRight = length - 1 - index;
        if (s.grouping && fromRight > 0 && fromRight % 3 == 0)
            out += u',';
    };
    bool integerWritten = false;
    for (const NumberToken &t : s.tokens) {
        switch (t.kind) {
        case NumberToken::Literal:
            out += t.text;
            break;
        case NumberToken::Point:
            // Without integer placeholders the integer digits have no token of their own, so they
            // are written just ahead of the point: 12.5 in ".00" gives "12.50".
            if (integerPlaces == 0 && !integerWritten) {
                for (qsizetype i = 0; i < length; ++i)
                    emitIntegerDigit(i);
                integerWritten = true;
            }
            point = true;
            // The point appears even when the fraction digits are all hidden; 5 in "#.##" gives
            // "5.".
            out += u'.';
            break;
        case NumberToken::Zero:
        case NumberToken::Hash:
            if (point) {
                if (showFraction[fractionIndex])
                    out += fractionDigits[fractionIndex];
                ++fractionIndex;
                break;
            }
            {
                // Digits are placed from the right; extra ones go with the first placeholder.
                const qsizetype first = length - integerPlaces + placeholder;
                // 12345 in "00-00" has five digits for four placeholders: first is 1, so the
                // leading 1 goes out together with the 2 and the result is "123-45". With fewer
                // digits than placeholders, first starts negative and the surplus '#' places print
                // nothing.
                if (placeholder == 0) {
                    for (qsizetype i = 0; i < first; ++i)
                        emitIntegerDigit(i);
                }
                if (first >= 0)
                    emitIntegerDigit(first);
                ++placeholder;
                integerWritten = true;
            }
            break;
        }
    }
    if (!integerWritten && length > 0 && !hasPoint)
        out += integerDigits;
    return out;
}

// A second section must bring its own sign or brackets, since minus stays false for it: -5 in
// "0;(0)" gives "(5)". If that section is empty or absent, the first one is used with a leading
// minus. An empty third section likewise leaves zero to the first.
QString formatNumber(const Decimal &value, QStringView pattern)
{
    const QList<QString> sections = splitSections(pattern);
    QString chosen = sections[0];
    bool minus = false;
    if (value.isNegative()) {
        if (sections.size() >= 2 && !sections[1].isEmpty())
            chosen = sections[1];
        else
            minus = true;
    } else if (value.isZero() && sections.size() >= 3 && !sections[2].isEmpty()) {
        chosen = sections[2];
    }
    return formatNumberSection(parseNumberSection(chosen), value.abs(), minus);
}

// nullopt means that there is no number to format, and callers then show the value's text. The
// Decimal conversions can also throw, which is why Format wraps its call in a try block.
std::optional<Decimal> numberOf(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::String:
        if (!IsNumeric(value.toString()))
            return std::nullopt;
        break;
    case Variant::Type::Date:
        return Decimal::fromDouble(value.toDate().serial());
    case Variant::Type::Double:
    case Variant::Type::Single:
        // The limit lies just below Decimal's maximum of about 7.92e28, so doubles that are too
        // large are turned away before the conversion. A NaN passes this test, because the
        // comparison is false for it.
        if (std::fabs(CDbl(value)) >= 7.9e28)
            return std::nullopt;
        break;
    default:
        break;
    }
    return CDec(value);
}

// ---- dates ----------------------------------------------------------------------------

QString twoDigits(int value)
{
    // The width is a minimum: 5 becomes "05", while 2024 stays "2024".
    return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
}

// Starts with Sunday and is indexed by Weekday(date) - 1. The first character of each name doubles
// as its short form, so the order and the first characters both matter.
const char16_t *const kWeekdayNames[] = {u"日曜日", u"月曜日", u"火曜日", u"水曜日",
                                         u"木曜日", u"金曜日", u"土曜日"};

QString formatDate(Date date, QStringView pattern);

// letter must be lower case, because the pattern's characters are lowered before the comparison.
int runLength(QStringView pattern, qsizetype i, QChar letter)
{
    int n = 0;
    while (i + n < pattern.size() && pattern[i + n].toLower() == letter)
        ++n;
    return n;
}

bool startsWithCi(QStringView pattern, qsizetype i, QStringView word)
{
    return pattern.mid(i).startsWith(word, Qt::CaseInsensitive);
}

// Whether an "m" at i is a minute: right after an hour (literals between) or before a second.
bool isMinuteContext(QStringView pattern, qsizetype i, int run, bool lastWasHour)
{
    if (lastWasHour)
        return true;
    // In "mm:ss" the colon is passed over and the s makes mm minutes; in "yyyy/mm/dd" the d is met
    // first, so mm is the month.
    for (qsizetype j = i + run; j < pattern.size(); ++j) {
        const QChar c = pattern[j].toLower();
        if (c == u's')
            return true;
        if (QStringLiteral("ymdhnwqgec0#@").contains(c))
            return false;
    }
    return false;
}

// Each pass handles one token: a literal, an AM/PM marker or a run of one letter. A run longer
// than its token allows is cut at used and the rest is read as a new token, so "yyy" is yy
// followed by y, the day of the year.
QString formatDate(Date date, QStringView pattern)
{
    // Looked up in the whole pattern beforehand, because an hour usually stands in front of its
    // marker, as in "h:nn AM/PM".
    const bool twelveHour = pattern.contains(u"AM/PM", Qt::CaseInsensitive)
                            || pattern.contains(u"A/P", Qt::CaseInsensitive)
                            || pattern.contains(u"AMPM", Qt::CaseInsensitive);
    const int year = Year(date);
    const int month = Month(date);
    const int day = Day(date);
    const int hour = Hour(date);
    const std::optional<Era> era = eraOf(date);

    QString out;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar raw = pattern[i];
        const QChar c = raw.toLower();
        // Literals leave by continue and do not touch lastWasHour, so in h"時"m"分" the m still
        // means minutes. An unclosed quote takes the rest of the pattern.
        if (raw == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (raw == u'\\') {
            if (i + 1 < pattern.size())
                out += pattern[i + 1];
            i += 2;
            continue;
        }
        // The markers are tested before single letters, or their M would be read as a month or
        // minute. The case of the first letter sets the case of the output.
        if (startsWithCi(pattern, i, u"AM/PM")) {
            const bool upper = pattern[i].isUpper();
            out += hour < 12 ? (upper ? u"AM" : u"am") : (upper ? u"PM" : u"pm");
            i += 5;
            continue;
        }
        if (startsWithCi(pattern, i, u"AMPM")) {
            out += hour < 12 ? u"午前" : u"午後";
            i += 4;
            continue;
        }
        if (startsWithCi(pattern, i, u"A/P")) {
            const bool upper = pattern[i].isUpper();
            out += hour < 12 ? (upper ? u"A" : u"a") : (upper ? u"P" : u"p");
            i += 3;
            continue;
        }
        const int run = runLength(pattern, i, c);
        if (c == u'a' && run >= 3) {
            // The Japanese weekday: "aaa" 水, "aaaa" 水曜日.
            const QString name = QString::fromUtf16(kWeekdayNames[Weekday(date) - 1]);
            out += run >= 4 ? name : name.left(1);
            i += qMin(run, 4);
            continue;
        }
        int used = run;
        bool hourToken = false;
        bool dateToken = true;
        if (c == u'y') {
            if (run >= 4) {
                out += QStringLiteral("%1").arg(year, 4, 10, QChar(u'0'));
                used = 4;
            } else if (run >= 2) {
                out += twoDigits(year % 100);
                used = 2;
            } else {
                // Days since January 1 plus one, so February 1 gives 31 + 1 = 32.
                out += QString::number(qint64(DateValue(date).serial() - DateSerial(year, 1, 1).serial()) + 1);
            }
        } else if (c == u'm') {
            used = qMin(run, 4);
            // Only one or two letters can be minutes; "mmm" and "mmmm" are the month in every
            // context.
            if (used <= 2 && isMinuteContext(pattern, i, used, lastWasHour)) {
                const int minute = Minute(date);
                out += used == 2 ? twoDigits(minute) : QString::number(minute);
            } else if (used >= 3) {
                // The Japanese month names: "5" abbreviated, "5月" in full.
                out += QString::number(month);
                if (used == 4)
                    out += u'月';
            } else {
                out += used == 2 ? twoDigits(month) : QString::number(month);
            }
        } else if (c == u'd') {
            used = qMin(run, 6);
            // The long forms call back with fixed patterns that hold at most two d's in a row, so
            // the recursion ends after one step.
            if (used == 6)
                out += formatDate(date, u"yyyy年m月d日");
            else if (used == 5)
                out += formatDate(date, u"yyyy/mm/dd");
            else if (used == 4)
                out += QString::fromUtf16(kWeekdayNames[Weekday(date) - 1]);
            else if (used == 3)
                out += QString::fromUtf16(kWeekdayNames[Weekday(date) - 1]).left(1);
            else
                out += used == 2 ? twoDigits(day) : QString::number(day);
        } else if (c == u'h') {
            used = qMin(run, 2);
            int h = hour;
            if (twelveHour) {
                // Hours 0 and 12 both leave 0 and show as 12; 13 shows as 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += used == 2 ? twoDigits(h) : QString::number(h);
            hourToken = true;
        } else if (c == u'n') {
            used = qMin(run, 2);
            out += used == 2 ? twoDigits(Minute(date)) : QString::number(Minute(date));
        } else if (c == u's') {
            used = qMin(run, 2);
            out += used == 2 ? twoDigits(Second(date)) : QString::number(Second(date));
        } else if (c == u't' && run >= 5) {
            // Shorter runs of t are no token and end up in the literal branch.
            used = 5;
            out += formatDate(date, u"h:nn:ss");
        } else if (c == u'w') {
            used = qMin(run, 2);
            if (used == 2) {
                // Week of the year: weeks start on Sunday, the week of January 1 is week 1.
                const Date first = DateSerial(year, 1, 1);
                out += QString::number(DateDiff(u"ww", first, date) + 1);
            } else {
                out += QString::number(Weekday(date));
            }
        } else if (c == u'q') {
            used = 1;
            // Integer division groups the months by three: April gives (4 - 1) / 3 + 1 = 2.
            out += QString::number((month - 1) / 3 + 1);
        } else if (c == u'c') {
            used = 1;
            out += CStr(Variant(date));
        } else if (c == u'g') {
            used = qMin(run, 3);
            // For a date without an era, g prints nothing and e falls back to the plain year.
            if (era) {
                if (used == 1)
                    out += era->letter;
                else if (used == 2)
                    out += era->name.left(1);
                else
                    out += era->name;
            }
        } else if (c == u'e') {
            used = qMin(run, 2);
            const int eraYear = era ? year - era->baseYear : year;
            out += used == 2 ? twoDigits(eraYear) : QString::number(eraYear);
        } else {
            // Literals go out one character at a time, because a run ignores case while the output
            // must keep it.
            used = 1;
            out += raw;
            dateToken = false;   // literals between an hour and "m" keep the minute reading
        }
        // A minute token clears the flag again, so a later m needs another hour before it or a
        // second after it to be read as minutes.
        if (dateToken)
            lastWasHour = hourToken;
        // Each branch leaves used at 1 or more, so the scan moves on in every pass.
        i += used;
    }
    return out;
}

std::optional<Date> dateOf(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Date:
        // Returned without a range test; the Date branch of Format makes that test itself.
        return value.toDate();
    case Variant::Type::String: {
        // Date text is tried first; a string that is merely numeric is read as a serial further
        // down.
        if (const std::optional<Date> d = parseDateText(value.toString()))
            return d;
        if (!IsNumeric(value.toString()))
            return std::nullopt;
        break;
    }
    default:
        break;
    }
    const double serial = CDbl(value);
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    // The upper bound is exclusive.
    if (!(serial >= kMinDateSerial && serial < 2958466.0))
        return std::nullopt;
    return Date(serial);
}

// ---- texts ----------------------------------------------------------------------------

QString formatText(const QString &text, QStringView section)
{
    // symbol is '@' or '&' for a placeholder; literal is used by the other tokens only.
    struct Token { bool placeholder; QChar symbol; QString literal; };
    QList<Token> tokens;
    int placeholders = 0;
    bool leftToRight = false;
    int caseMode = 0;   // <0 lower, >0 upper
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype close = section.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? section.size() : close;
            tokens.append({false, {}, section.mid(i + 1, end - i - 1).toString()});
            i = end;
        } else if (c == u'\\') {
            if (i + 1 < section.size())
                tokens.append({false, {}, QString(section[++i])});
        } else if (c == u'@' || c == u'&') {
            tokens.append({true, c, {}});
            ++placeholders;
        } else if (c == u'!') {
            // '!', '<' and '>' act on the whole text wherever they stand and print nothing
            // themselves. The case change does not reach the literals.
            leftToRight = true;
        } else if (c == u'<') {
            caseMode = -1;
        } else if (c == u'>') {
            caseMode = 1;
        } else {
            tokens.append({false, {}, QString(c)});
        }
    }
    const QString source = caseMode < 0 ? text.toLower() : caseMode > 0 ? text.toUpper() : text;
    const qsizetype length = source.size();
    QString out;
    int index = 0;
    for (const Token &t : std::as_const(tokens)) {
        if (!t.placeholder) {
            out += t.literal;
            continue;
        }
        // Fills from the left: "ab" in "!@@@" gives "ab" and one space, whereas '&' would add
        // nothing. Surplus characters follow the last placeholder, so "abcd" in "!@-@" gives
        // "a-bcd".
        if (leftToRight) {
            if (index < length)
                out += source[index];
            else if (t.symbol == u'@')
                out += u' ';
            if (index == placeholders - 1 && length > placeholders)
                out += source.mid(placeholders);
        } else {
            // Fills from the right, which is why the placeholders were counted beforehand. "ab" in
            // "@@@@" starts at -2 and gets two leading spaces. "abcd" in "@-@" starts at 2, so the
            // surplus "ab" goes out before the c and the result is "abc-d".
            const qsizetype at = length - placeholders + index;
            if (index == 0 && at > 0)
                out += source.left(at);
            if (at >= 0)
                out += source[at];
            else if (t.symbol == u'@')
                out += u' ';
        }
        ++index;
    }
    return out;
}

// nullopt means that the pattern is not a known name. Format has to ask here before it calls
// classify, because the names contain date letters: "Currency" would be taken for a date pattern.
std::optional<QString> namedFormat(const Variant &value, QStringView name)
{
    auto is = [name](QStringView candidate) { return name.compare(candidate, Qt::CaseInsensitive) == 0; };
    if (is(u"General Number")) {
        if (value.isString()) {
            const std::optional<double> number = parseNumber(value.toString());
            return number ? CStr(*number) : value.toString();
        }
        if (value.type() == Variant::Type::Date)
            return CStr(value.toDate().serial());
        if (value.type() == Variant::Type::Boolean)
            return value.toBoolean() ? QStringLiteral("-1") : QStringLiteral("0");
        return CStr(value);
    }
    // The negative section writes its own minus ahead of the currency sign: -1234.5 gives
    // "-¥1,235", with the half rounded away from zero.
    if (is(u"Currency"))
        return Format(value, u"¥#,##0;-¥#,##0");
    if (is(u"Fixed"))
        return Format(value, u"0.00");
    if (is(u"Standard"))
        return Format(value, u"#,##0.00");
    if (is(u"Percent"))
        return Format(value, u"0.00%");
    if (is(u"Yes/No") || is(u"True/False") || is(u"On/Off")) {
        const std::optional<Decimal> d = numberOf(value);
        // A value without a number keeps its text; otherwise anything but zero counts as on.
        if (!d)
            return value.toString();
        const bool on = !d->isZero();
        if (is(u"Yes/No"))
            return on ? QStringLiteral("Yes") : QStringLiteral("No");
        if (is(u"True/False"))
            return on ? QStringLiteral("True") : QStringLiteral("False");
        return on ? QStringLiteral("On") : QStringLiteral("Off");
    }
    const char16_t *datePattern = nullptr;
    if (is(u"General Date")) {
        const std::optional<Date> d = dateOf(value);
        return d ? CStr(Variant(*d)) : value.toString();
    }
    // The time patterns use n, which means minutes in any position, whereas an m depends on its
    // neighbours.
    if (is(u"Long Date"))
        datePattern = u"yyyy年m月d日";
    else if (is(u"Medium Date"))
        datePattern = u"yy-mm-dd";
    else if (is(u"Short Date"))
        datePattern = u"yyyy/mm/dd";
    else if (is(u"Long Time"))
        datePattern = u"h:nn:ss";
    else if (is(u"Medium Time") || is(u"Short Time"))
        datePattern = u"hh:nn";
    if (!datePattern)
        return std::nullopt;
    const std::optional<Date> d = dateOf(value);
    return d ? formatDate(*d, QStringView(datePattern)) : value.toString();
}

} // namespace

QString Format(const Variant &value, QStringView pattern)
{
    if (value.isNull()) {
        // A fourth number section is the text for Null.
        const QList<QString> sections = splitSections(pattern);
        // Decimal() is zero, so a section of plain text prints just that text. Null under other
        // patterns, named ones included, gives an empty string.
        if (sections.size() >= 4 && classify(pattern) == PatternKind::Number)
            return formatNumberSection(parseNumberSection(sections[3]), Decimal(), false);
        return QString();
    }
    if (pattern.isEmpty())
        return CStr(value);
    if (const std::optional<QString> named = namedFormat(value, pattern))
        return *named;

    switch (classify(pattern)) {
    case PatternKind::Text:
        // Texts and dates use the first section only, although classify has looked at the whole
        // pattern.
        return formatText(CStr(value), splitSections(pattern)[0]);
    case PatternKind::Date: {
        const std::optional<Date> d = dateOf(value);
        if (!d)
            return CStr(value);
        // A damaged file can carry any double as a date; show its number, not a made-up day.
        if (!(d->serial() >= kMinDateSerial && d->serial() < 2958466.0))
            return CStr(d->serial());
        return formatDate(*d, splitSections(pattern)[0]);
    }
    case PatternKind::Number: {
        std::optional<Decimal> d;
        // A value that Decimal cannot hold is handled like one that is not numeric and shown as
        // plain text.
        try {
            d = numberOf(value);
        } catch (const Error &) {
            d.reset();
        }
        if (!d)
            return CStr(value);
        // The multiplication by 100 for a percent pattern can leave the Decimal range as well.
        try {
            return formatNumber(*d, pattern);
        } catch (const Error &) {
            return CStr(value);   // a scientific mantissa wider than the Decimal range
        }
    }
    }
    // The cases above all return; this line gives the function a result on the path the compiler
    // may still assume.
    return CStr(value);
}

// The pattern bytes must be UTF-8 for characters such as ¥ or 年 to survive. The converted QString
// is a temporary that lives until the inner call returns, so the view passed on stays valid.
QString Format(const Variant &value, const char *utf8Pattern)
{
    return Format(value, QString::fromUtf8(utf8Pattern));
}

} // namespace vb
