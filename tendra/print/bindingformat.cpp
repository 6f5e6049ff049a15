/*
 * Turns stored numbers, telephone numbers, postal codes and date texts into the strings the data
 * groups print. The date forms all start from the text: those that need a real date go through
 * dateOfText, which keeps its readings for the length of a print run, while the era letter forms
 * use the first character alone. dateBlockForm chooses among these forms by offset, so a change to
 * one of them also changes the date blocks.
 */
#include "bindingformat.h"

#include "textmetrics.h"

#include <companyrecords.h>
#include <conversion.h>
#include <date.h>
#include <format.h>
#include <variant.h>

#include <QHash>

namespace binding {

QString wholeNumber(const vb::Variant &value, bool zeroMode)
{
    return vb::Format(value, zeroMode ? u"0" : u"#");
}

QString amount(const vb::Variant &value, bool zeroMode)
{
    return vb::Format(value, zeroMode ? u"#,##0" : u"#,###");
}

QString twoDigitsBlankZero(int value, bool zeroMode)
{
    if (value == 0)
        return zeroMode ? QStringLiteral("0") : QString();
    // Only 1 to 9 are padded: 7 gives "07", while 12 and -7 print as they stand.
    if (value > 0 && value < 10)
        return QLatin1Char('0') + QString::number(value);
    return QString::number(value);
}

QString eraDatePart(const EraDate &date, int part, bool twoDigit, bool zeroMode)
{
    // Every part other than 0 and 1 is taken as the day.
    const int value = part == 0 ? date.Year : part == 1 ? date.Month : date.Day;
    return twoDigit ? twoDigitsBlankZero(value, zeroMode) : wholeNumber(vb::Variant(qint32(value)), zeroMode);
}

QString phoneText(const PhoneNumber &phone, PhoneForm form)
{
    // The dash goes with the part before it, so an empty part leaves no stray dash: area 03, no
    // exchange and number 1234 give "03-1234".
    const auto withDash = [](const QString &part) { return part.isEmpty() ? QString() : part + QLatin1Char('-'); };
    switch (form) {
    case PhoneForm::Full:
        return withDash(phone.Area) + withDash(phone.Exchange) + phone.Number;
    case PhoneForm::Area:
        return phone.Area;
    case PhoneForm::WithoutArea:
        return withDash(phone.Exchange) + phone.Number;
    case PhoneForm::Exchange:
        return phone.Exchange;
    case PhoneForm::Subscriber:
        return phone.Number;
    }
    return QString();
}

QString joinedPostalCode(const PostalCode &code)
{
    // One filled part is enough for the separator: upper 100 with an empty lower part gives "100 -
    // ".
    if (code.Upper.isEmpty() && code.Lower.isEmpty())
        return QString();
    return code.Upper + QStringLiteral(" - ") + code.Lower;
}

namespace {

// The date texts a print run has read.
struct KeptDates final
{
    QHash<QString, std::optional<vb::Date>> read;
};

} // namespace

std::optional<vb::Date> dateOfText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    // A print run reads the same few dates on every page (the licence dates of every trade,
    // each member's dates in every block of a date), and again when it prints what its check
    // laid out: each text is read once for the run.
    KeptDates *kept = print::keptForRun<KeptDates>();
    // With no store to keep readings in, the text is simply parsed on each call.
    if (!kept)
        return vb::parseDateText(text);
    // A text that is no date is kept as nullopt, so it too is parsed only once. The key is the
    // untrimmed text, so the same date with other spacing is a separate entry.
    auto known = kept->read.constFind(text);
    if (known == kept->read.cend())
        known = kept->read.insert(text, vb::parseDateText(text));
    return *known;
}

QString dateText(const QString &text, const char *pattern)
{
    const std::optional<vb::Date> date = dateOfText(text);
    if (!date)
        return QString();
    return vb::Format(vb::Variant(*date), pattern);
}

QString kanjiDate(const QString &text, bool padded, const DateFillers &fillers)
{
    const std::optional<vb::Date> date = dateOfText(text);
    // 年, 月 and 日 are left out here, so each filler has to cover the room of the number and its
    // kanji together.
    if (!date)
        return QString::fromUtf16(fillers.year) + QString::fromUtf16(fillers.month) + QString::fromUtf16(fillers.day);
    const vb::Variant value(*date);
    return vb::Format(value, padded ? u"ee" : u"e") + QStringLiteral("年") + vb::Format(value, padded ? u"mm" : u"m")
           + QStringLiteral("月") + vb::Format(value, padded ? u"dd" : u"d") + QStringLiteral("日");
}

QString dottedDate(const QString &text, bool padded)
{
    const std::optional<vb::Date> date = dateOfText(text);
    if (!date)
        return QStringLiteral("        ");  // "   " year, "   " month, "  " day
    const vb::Variant value(*date);
    return vb::Format(value, padded ? u"ee" : u"e") + QLatin1Char('.') + vb::Format(value, padded ? u"mm" : u"m")
           + QLatin1Char('.') + vb::Format(value, padded ? u"dd" : u"d");
}

QString eraLetter(const QString &text)
{
    // The text is not read as a date, so one that is no date still yields its first character.
    return text.left(1).toUpper();
}

QString eraLetterDotted(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("  ");
    return eraLetter(text) + QLatin1Char('.');
}

QString dateBlockForm(const QString &text, int offset, const DateFillers &fillers)
{
    // The order has to match offsets 8 to 13: offset 11 takes entry 3, the month without padding.
    static const char *const kPatterns[] = {"ee", "e", "mm", "m", "dd", "d"};
    switch (offset) {
    case 0:
        return dateText(text, "gg");
    case 1:
        return dateText(text, "ggg");
    case 2:
        return eraLetter(text);
    case 3:
        return eraLetterDotted(text);
    case 4:
        return kanjiDate(text, true, fillers);
    case 5:
        return kanjiDate(text, false, fillers);
    case 6:
        return dottedDate(text, true);
    case 7:
        return dottedDate(text, false);
    default:
        if (offset >= 8 && offset <= 13)
            return dateText(text, kPatterns[offset - 8]);
        return QString();
    }
}

int numberOf(const QString &text)
{
    const std::optional<double> number = vb::parseNumber(text);
    // The range is tested before the cast because converting a double outside int is undefined.
    // Written as a negation, the test also sends NaN to 0. The cast cuts toward zero: 3.9 gives 3
    // and -3.9 gives -3.
    if (!number || !(*number > -2147483648.0 && *number < 2147483648.0))
        return 0;
    return int(*number);
}

} // namespace binding
