/*
 * Turns date text into a serial in two stages. The time is cut off the end first, then the rest is
 * tried against the era, three-number, two-number and kanji patterns. Both halves are
 * range-checked, and if either fails the whole text is no date. Texts without a year take the
 * current one, so their result depends on the day they are read.
 */
#include "date.h"

#include "vberror.h"

#include <QDate>
#include <QRegularExpression>

namespace vb {

namespace {

// Two-digit years follow the DateSerial window (0..29 -> 2000s, 30..99 -> 1900s); a year
// written with three or four digits stands as written.
int expandYear(const QString &digits)
{
    // The number of digits decides, not the value: "06" is 2006, while "006" stays 6 and is later
    // refused as a year below 100.
    const int year = digits.toInt();
    if (digits.size() <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

std::optional<double> timeOfDay(int hour, int minute, int second, const QString &meridiem)
{
    if (!meridiem.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        const bool pm = meridiem.compare(u"PM", Qt::CaseInsensitive) == 0 || meridiem == u"午後";
        // The remainder turns 12 into 0 first, so 12 AM is 0 and 12 PM is 12.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return (hour * 3600 + minute * 60 + second) / 86400.0;
}

std::optional<qint64> dayNumber(int year, int month, int day)
{
    // Checked before DateSerial, which would carry 2/30 over into March instead of refusing it.
    if (!isValidYmd(year, month, day))
        return std::nullopt;
    return qint64(DateSerial(year, month, day).serial());
}

std::optional<qint64> parseDatePart(const QString &text)
{
    static const QRegularExpression threeParts(
        QStringLiteral("^(\\d{1,4})\\s*[/\\-.]\\s*(\\d{1,2})\\s*[/\\-.]\\s*(\\d{1,4})$"));
    static const QRegularExpression twoParts(QStringLiteral("^(\\d{1,4})\\s*[/\\-]\\s*(\\d{1,2})$"));
    static const QRegularExpression kanji(
        QStringLiteral("^(?:(\\d{1,4})\\s*年\\s*)?(\\d{1,2})\\s*月\\s*(?:(\\d{1,2})\\s*日)?$"));
    static const QRegularExpression era(QStringLiteral(
        "^(明治|大正|昭和|平成|令和|[MTSHRmtshr])\\s*(\\d{1,2}|元)\\s*(?:[/\\-.]|年)\\s*(\\d{1,2})\\s*"
        "(?:[/\\-.]|月)\\s*(\\d{1,2})\\s*日?$"));

    QRegularExpressionMatch m = era.match(text);
    if (m.hasMatch()) {
        const std::optional<Era> e = eraByLetterOrName(m.captured(1));
        // 元 marks the first year of an era.
        const int eraYear = m.captured(2) == u"元" ? 1 : m.captured(2).toInt();
        if (!e || eraYear < 1)
            return std::nullopt;
        // H18 is 1988 + 18 = 2006. The end of an era is not checked: H32 reads as 2020.
        return dayNumber(e->baseYear + eraYear, m.captured(3).toInt(), m.captured(4).toInt());
    }
    m = threeParts.match(text);
    if (m.hasMatch()) {
        // Year first as the Japanese order has it; a trailing four-digit year reads m/d/yyyy.
        if (m.captured(1).size() <= 2 && m.captured(3).size() >= 3)
            return dayNumber(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        if (m.captured(3).size() > 2)
            return std::nullopt;
        return dayNumber(expandYear(m.captured(1)), m.captured(2).toInt(), m.captured(3).toInt());
    }
    m = twoParts.match(text);
    if (m.hasMatch()) {
        // A year and month mean the first of that month: "2006/4" is 2006-04-01.
        if (m.captured(1).size() >= 3)
            return dayNumber(m.captured(1).toInt(), m.captured(2).toInt(), 1);
        return dayNumber(QDate::currentDate().year(), m.captured(1).toInt(), m.captured(2).toInt());
    }
    m = kanji.match(text);
    if (m.hasMatch()) {
        const int year = m.captured(1).isEmpty() ? QDate::currentDate().year() : expandYear(m.captured(1));
        const int day = m.captured(3).isEmpty() ? 1 : m.captured(3).toInt();
        // A month alone, such as "4月", is refused; it needs a year or a day beside it.
        if (m.captured(1).isEmpty() && m.captured(3).isEmpty())
            return std::nullopt;
        return dayNumber(year, m.captured(2).toInt(), day);
    }
    return std::nullopt;
}

} // namespace

std::optional<Date> parseDateText(QStringView input)
{
    // The first group is lazy so that the time gets all its digits. A greedy one would leave the
    // hour of "2006/4/1 19:05" as 9 and push the 1 into the date.
    static const QRegularExpression timeAtEnd(QStringLiteral(
        "^(.*?)\\s*(午前|午後)?\\s*(\\d{1,2})\\s*[:時]\\s*(\\d{1,2})(?:\\s*[:分]\\s*(\\d{1,2})\\s*秒?)?\\s*(AM|PM|am|pm)?$"));
    const QString text = input.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;

    QString datePart = text;
    std::optional<double> time;
    const QRegularExpressionMatch m = timeAtEnd.match(text);
    if (m.hasMatch()) {
        QString meridiem = m.captured(6);
        if (!m.captured(2).isEmpty()) {
            // A marker both before and after the time is refused, even if the two agree.
            if (!meridiem.isEmpty())
                return std::nullopt;
            meridiem = m.captured(2);
        }
        // Seconds that were not written are captured as an empty text, which toInt reads as 0.
        time = timeOfDay(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt(), meridiem);
        if (!time)
            return std::nullopt;
        datePart = m.captured(1).trimmed();
    }
    if (datePart.isEmpty())
        return time ? std::optional<Date>(Date(*time)) : std::nullopt;
    const std::optional<qint64> day = parseDatePart(datePart);
    if (!day)
        return std::nullopt;
    const double fraction = time.value_or(0);
    // Before day 0 the time counts away from zero, so day -1 at 06:00 is -1.25.
    return Date(*day < 0 ? double(*day) - fraction : double(*day) + fraction);
}

} // namespace vb
