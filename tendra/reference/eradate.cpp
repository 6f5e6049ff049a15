/*
 * Turns typed date text into calendar dates and era text, and explains why a text was refused.
 * Separated and kanji forms go through one pattern in recogniseDate; bare digits are split by
 * length in ParseDateInput into candidate dates, tried in order until one exists in the calendar.
 * dateInputProblem runs ParseDateInput first and then reads the text again to find the part at
 * fault. The functions keep no state between calls beyond the compiled patterns. placeDatePicker
 * stands apart, as plain geometry for the date dialog.
 */
#include "eradate.h"

#include <era.h>
#include <sjis.h>

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

// One possible reading of a digit string, not yet checked: the month may be 40 or the day 0 until
// QDate tests it.
struct Ymd final
{
    int year = 0;
    int month = 0;
    int day = 0;
};

// Expects only the characters 0 to 9, which ParseDateInput makes sure of with allDigits. The
// slices passed in have at most four digits, so the int cannot overflow.
int digitsValue(QStringView digits)
{
    int value = 0;
    for (QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

bool allDigits(QStringView text)
{
    // The empty test is needed because std::all_of is true for an empty range.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString normalised(QStringView text)
{
    // Dots become slashes, so "18.4.1" takes the same path as "18/4/1".
    QString out = sjis::toNarrow(text).trimmed();
    out.replace(u'.', u'/');
    return out;
}

// Year, month and day with separators or in kanji, after an optional era letter or name.
const QRegularExpression &separatedDateForm()
{
    // \k<sep> demands the same separator twice, so "18/4-1" does not match. The kanji branch has
    // its own group names, which also tell the callers which branch matched. The pattern lets a
    // three-digit year through; recogniseDate turns it down.
    static const QRegularExpression form(QStringLiteral(
        "^(?:(?<era>[MTSHRmtshr]|明治|大正|昭和|平成|令和)\\s*)?"
        "(?<year>\\d{1,4}|元)"
        "(?:(?<sep>[/-])(?<month>\\d{1,2})\\k<sep>(?<day>\\d{1,2})"
        "|年\\s*(?<kmonth>\\d{1,2})\\s*月\\s*(?<kday>\\d{1,2})\\s*日?)$"));
    return form;
}

} // namespace

qint32 EraYearToWestern(qint32 eraYear, const QString &letter, bool showaFirst)
{
    // A letter that eraByLetter does not know falls through to the rules for years without one.
    if (letter.size() == 1) {
        if (const era::Era *entry = era::eraByLetter(letter.at(0)))
            return eraYear + entry->baseYear;
    }
    // 18 gives 2006, or 1943 with `showaFirst`. The ranges meet at 35, which is 2023, and 36,
    // which is 1961.
    if (eraYear >= 1 && eraYear <= 35)
        return eraYear + (showaFirst ? 1925 : 1988);
    if (eraYear >= 36 && eraYear <= 64)
        return eraYear + 1925;
    if (eraYear == 0)
        return 2000;
    return eraYear + 1900;
}

std::optional<QDate> recogniseDate(QStringView text, bool showaFirst)
{
    const QRegularExpressionMatch match = separatedDateForm().match(normalised(text));
    if (!match.hasMatch())
        return std::nullopt;

    const QString eraText = match.captured(u"era");
    const QString yearText = match.captured(u"year");
    const bool kanji = match.hasCaptured(u"kmonth");
    const int month = match.captured(kanji ? u"kmonth" : u"month").toInt();
    const int day = match.captured(kanji ? u"kday" : u"day").toInt();

    // Stays invalid when no branch below fits, as for "118/4/1" or 元 without an era, and the
    // validity test at the end then refuses the text.
    QDate date;
    if (!eraText.isEmpty()) {
        // A single character can only be a letter here, as the era names in the pattern have two.
        const era::Era *entry = eraText.size() == 1 ? era::eraByLetter(eraText.at(0)) : era::eraByName(eraText);
        if (!entry || yearText.size() > 2)
            return std::nullopt;
        const int year = yearText == u"元" ? 1 : yearText.toInt();
        date = era::fromEra(*entry, year, month, day);
    } else if (yearText.size() == 4) {
        date = QDate(yearText.toInt(), month, day);
    } else if (yearText.size() <= 2 && yearText != u"元") {
        date = QDate(EraYearToWestern(yearText.toInt(), QString(), showaFirst), month, day);
    }
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString ParseDateInput(const QString &text, bool shortForm, bool showaFirst, const QDate &today)
{
    if (text.isEmpty())
        return QString();
    // Separated forms must be tried before the letter is cut off, because allDigits would refuse
    // their separators.
    QString rest = normalised(text);
    if (const std::optional<QDate> asTyped = recogniseDate(rest, showaFirst))
        return era::longText(*asTyped);

    QString letter;
    if (!rest.isEmpty() && era::eraByLetter(rest.at(0))) {
        letter = rest.at(0).toUpper();
        rest.remove(0, 1);
    }
    // A letter with nothing after it fails here too, so at least one digit is left for the
    // branches below.
    if (!allDigits(rest))
        return QString();

    const int thisYear = (today.isValid() ? today : QDate::currentDate()).year();
    const qsizetype length = rest.size();
    auto d = [&](qsizetype from, qsizetype count) { return digitsValue(QStringView(rest).mid(from, count)); };
    auto western = [&](int eraYear) { return EraYearToWestern(eraYear, letter, showaFirst); };

    // The order of the candidates is their priority: the first one that is a real date wins, even
    // if a later one would be valid too.
    std::vector<Ymd> candidates;
    bool twoDigitYearTry = false;
    if (length >= 7) {
        // The last eight digits, zero-padded, as yyyymmdd and then as mmddyyyy.
        const QString last8 = rest.right(8).rightJustified(8, u'0');
        const QStringView s(last8);
        candidates.push_back({digitsValue(s.mid(0, 4)), digitsValue(s.mid(4, 2)), digitsValue(s.mid(6, 2))});
        // Seven digits can succeed here: "4012006" is padded to "04012006", month 20 rules out the
        // first reading, and this one gives 2006/4/1.
        candidates.push_back({digitsValue(s.mid(4, 4)), digitsValue(s.mid(0, 2)), digitsValue(s.mid(2, 2))});
    } else if (length == 6) {
        candidates.push_back({western(d(0, 2)), d(2, 2), d(4, 2)});
        twoDigitYearTry = true;
    } else if (length == 5) {
        // "18401" fails as 18/40/1 and is taken as 18/4/01. "91231" fails as 91/23/1 and as
        // 91/2/31, so the third split makes it 9/12/31, which is 1997/12/31.
        candidates.push_back({western(d(0, 2)), d(2, 2), d(4, 1)});
        candidates.push_back({western(d(0, 2)), d(2, 1), d(3, 2)});
        candidates.push_back({western(d(0, 1)), d(1, 2), d(3, 2)});
        twoDigitYearTry = true;
    } else if (shortForm && letter.isEmpty()) {
        // Each length has a single reading here: "123" is December 3, and "131" is refused because
        // there is no month 13.
        if (length == 1)
            candidates.push_back({thisYear, d(0, 1), 1});
        else if (length == 2)
            candidates.push_back({thisYear, d(0, 1), d(1, 1)});
        else if (length == 3)
            candidates.push_back({thisYear, d(0, 2), d(2, 1)});
        else
            candidates.push_back({thisYear, d(0, 2), d(2, 2)});
    } else if (length == 4) {
        const int month = d(2, 2);
        if (month >= 1 && month <= 12) {
            // Year and month only ("1804", "H1804"): never a 昭和 year by `showaFirst`.
            candidates.push_back({EraYearToWestern(d(0, 2), letter, false), month, 1});
        } else {
            // "1841" cannot end in a month, so it is 18/4/1. "1220" fails as 12/2/0 and becomes
            // 1/2/20, which is 1989/2/20.
            candidates.push_back({western(d(0, 2)), d(2, 1), d(3, 1)});
            candidates.push_back({western(d(0, 1)), d(1, 1), d(2, 2)});
            twoDigitYearTry = true;
        }
    } else if (length == 3) {
        // "804" is April of year 8; "184" has no month 84, so it is April of year 18.
        const int month = d(1, 2);
        if (month >= 1 && month <= 12)
            candidates.push_back({western(d(0, 1)), month, 1});
        else
            candidates.push_back({western(d(0, 2)), d(2, 1), 1});
    } else if (length == 2) {
        // One digit is at most 9, so only a final 0 reaches the else branch. There "10" is October
        // of the current year, while "20" gives no date.
        const int month = d(1, 1);
        if (month >= 1 && month <= 12)
            candidates.push_back({western(d(0, 1)), month, 1});
        else
            candidates.push_back({thisYear, d(0, 2), 1});
    } else {
        candidates.push_back({thisYear, d(0, 1), 1});
    }

    for (const Ymd &candidate : candidates) {
        // QDate is invalid for a month or day that does not exist, so wrong splits drop out
        // without range checks of their own.
        const QDate date(candidate.year, candidate.month, candidate.day);
        if (date.isValid())
            return era::longText(date);
    }
    // "480229" comes this far because 48 is read as 1973, which has no February 29; the window
    // makes it 1948/2/29. Shorter input is padded on the left: "1230" becomes "001230" and so
    // 2000/12/30.
    if (twoDigitYearTry) {
        // The digits as "yy/mm/dd" with the system's two-digit year window (00-29 are
        // 2000-2029, 30-99 are 1930-1999), which differs from the era rule above in leap years.
        const QString padded = rest.rightJustified(6, u'0');
        const int shortYear = digitsValue(QStringView(padded).mid(0, 2));
        const QDate date(shortYear + (shortYear < 30 ? 2000 : 1900), digitsValue(QStringView(padded).mid(2, 2)),
                         digitsValue(QStringView(padded).mid(4, 2)));
        if (date.isValid())
            return era::longText(date);
    }
    // No further try reads the digits as a day count: 181301 is no date, not one in 2396.
    return QString();
}

QString dateInputProblem(const QString &text, bool showaFirst)
{
    if (text.trimmed().isEmpty() || !ParseDateInput(text, false, showaFirst).isEmpty())
        return QString();
    // The year, month and day as typed: separated forms and six digits after an optional
    // era letter. Other texts get the general advice.
    static const QRegularExpression digits(
        QStringLiteral("^(?<era>[MTSHRmtshr])?(?<year>\\d{2})(?<month>\\d{2})(?<day>\\d{2})$"));
    const QString typed = normalised(text);
    // Both patterns share the names era, year, month and day, so the code below reads either
    // match. The digit pattern has no kmonth group, which makes `kanji` false.
    QRegularExpressionMatch match = separatedDateForm().match(typed);
    if (!match.hasMatch())
        match = digits.match(typed);
    const QString general = QStringLiteral("年月日を「R1/5/1」「令和元年5月1日」「R010501」のように入力してください。");
    if (!match.hasMatch())
        return general;
    const bool kanji = match.hasCaptured(u"kmonth");
    const int month = match.captured(kanji ? u"kmonth" : u"month").toInt();
    const int day = match.captured(kanji ? u"kday" : u"day").toInt();
    const QString eraText = match.captured(u"era");
    const QString yearText = match.captured(u"year");
    const int year = yearText == u"元" ? 1 : yearText.toInt();
    // The month is checked before the day, because the last day can only be named for a real
    // month.
    if (month < 1 || month > 12)
        return QStringLiteral("月は1から12までで入力してください。");
    QString shownYear;
    int western = 0;
    if (!eraText.isEmpty()) {
        const era::Era *entry = eraText.size() == 1 ? era::eraByLetter(eraText.at(0)) : era::eraByName(eraText);
        if (!entry || yearText.size() > 2)
            return general;
        shownYear = entry->name + QString::number(year);
        western = year + entry->baseYear;
    } else if (yearText.size() == 4) {
        shownYear = yearText;
        western = year;
    } else {
        // A year typed without era is said in the era it was read as (470230: 昭和47年).
        western = EraYearToWestern(year, QString(), showaFirst);
        // The era is looked up for the first of the month, since the typed day may not exist.
        const era::Era *entry = month >= 1 && month <= 12 ? era::eraOf(QDate(western, month, 1)) : nullptr;
        shownYear = entry ? entry->name + QString::number(western - entry->baseYear) : QString::number(western);
    }
    const QDate first(western, month, 1);
    // `first` is invalid for the year 0000, which leaves only the general advice.
    if (first.isValid() && (day < 1 || day > first.daysInMonth())) {
        return QStringLiteral("%1年%2月は%3日までです。").arg(shownYear).arg(month).arg(first.daysInMonth());
    }
    return general;
}

QString FormatShortEraDate(const QString &text)
{
    if (const std::optional<QDate> date = recogniseDate(text))
        return era::shortText(*date);
    // Digits take a detour through the long text, which is then read back as a date. `shortForm`
    // stays off, so "1231" is 12/3/1, or 2000/3/1, and not December 31.
    const QString parsed = ParseDateInput(text);
    if (parsed.isEmpty())
        return QString();
    const std::optional<QDate> date = recogniseDate(parsed);
    return date ? era::shortText(*date) : QString();
}

QString pickedDateText(const QString &text, const std::optional<QDate> &chosen)
{
    if (chosen && chosen->isValid())
        return era::longText(*chosen);
    // Only separated forms are rewritten: "180401" comes back as typed.
    if (const std::optional<QDate> date = recogniseDate(text))
        return era::longText(*date);
    return text;
}

DatePickerPlacement placeDatePicker(double fieldLeft, double fieldTop, double fieldRight, double fieldBottom,
                                    double dialogWidth, double dialogHeight, double screenWidth,
                                    double screenHeight, DatePickerPlacement current)
{
    DatePickerPlacement placed = current;
    // The two axes are independent, so one may be placed while the other keeps `current`. With a
    // field from 6000 to 8000, a dialog 4000 wide and a screen of 9000, the left edge moves to
    // 8000 - 4000 = 4000.
    if (fieldLeft != kNoPlacement && fieldRight != kNoPlacement && fieldLeft <= fieldRight) {
        placed.left = fieldLeft + dialogWidth > screenWidth ? fieldRight - dialogWidth : fieldLeft;
        placed.left = std::max(placed.left, 0.0);
    }
    if (fieldTop != kNoPlacement && fieldBottom != kNoPlacement && fieldTop <= fieldBottom) {
        placed.top = fieldBottom + dialogHeight > screenHeight ? fieldTop - dialogHeight : fieldBottom;
        // When there is too little room above the field as well, the dialog starts at 0 and may
        // cover the field.
        placed.top = std::max(placed.top, 0.0);
    }
    return placed;
}
