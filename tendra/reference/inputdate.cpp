/*
 * Turns a date into six separate digits, lets single digits be stepped or typed, and turns the
 * digits back into a date. Stepping keeps a tens box and its units box in agreement, while typing
 * is checked one box at a time, so an impossible pair such as month 13 can still reach takeDate.
 * There the display mode decides how the year digits become a Western year. impossibleDateMessage
 * reads the same digits and mode but passes them on as text, without building a date.
 */
#include "inputdate.h"

#include "dateentry.h"

#include <date.h>
#include <era.h>
#include <vberror.h>

namespace inputdate {

namespace {

int valueOf(int digit)
{
    return digit == kEmpty ? 0 : digit;
}

int pairValue(const DateDigits &digits, int tensBox)
{
    return valueOf(digits[tensBox]) * 10 + valueOf(digits[tensBox + 1]);
}

// A digit already past `last` also goes to 0, so a units value left over from another tens digit
// comes back into range on the next step up.
int wrapUp(int digit, int last)
{
    return digit >= last ? 0 : digit + 1;
}

int wrapDown(int digit, int last)
{
    return digit <= 0 ? last : digit - 1;
}

} // namespace

QStringList eraListEntries()
{
    QStringList entries;
    for (const era::Era &entry : era::eras())
        entries.append(entry.name + u'(' + entry.letter + u')');
    return entries;
}

int eraListIndex(const QDate &date)
{
    const era::Era *found = era::eraOf(date);
    if (!found)
        return -1;
    const QList<era::Era> &all = era::eras();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all.at(i).name == found->name)
            return int(i);
    }
    return -1;
}

int eraListIndexOfKey(const QString &keyText)
{
    if (keyText.size() != 1 || !keyText.at(0).isLower())
        return -1;
    const QList<era::Era> &all = era::eras();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all.at(i).letter.toLower() == keyText.at(0))
            return int(i);
    }
    return -1;
}

DateDigits digitsOf(const QDate &date)
{
    // Only the last two digits of the era year fit the boxes.
    const int year = era::eraYear(date);
    return {year / 10 % 10, year % 10, date.month() / 10, date.month() % 10, date.day() / 10, date.day() % 10};
}

void stepDigit(DateDigits &digits, int box, Step step)
{
    // Must come before digits[box] is taken, because a box outside 0-5 would index past the array.
    if (box < YearTens || box > DayUnits)
        return;
    const bool up = step == Step::Up;
    int &digit = digits[box];
    const int value = valueOf(digit);
    switch (box) {
    case YearTens:
    case YearUnits:
        digit = up ? wrapUp(value, 9) : wrapDown(value, 9);
        break;
    case MonthTens:
        // Both directions toggle between 0 and 1; a month 1x stays at most 12.
        if (value == 0) {
            digit = 1;
            // Month 07 stepped in its tens box becomes 10, not 17. Stepping back to 0 leaves the
            // units alone, so 10 becomes 00.
            if (valueOf(digits[MonthUnits]) > 2)
                digits[MonthUnits] = 0;
        } else {
            digit = 0;
        }
        break;
    case MonthUnits: {
        // The units wrap inside what the tens allow: 12 steps up to 10 and 10 steps down to 12,
        // but 09 steps up to 00.
        const int last = valueOf(digits[MonthTens]) == 1 ? 2 : 9;
        digit = up ? wrapUp(value, last) : wrapDown(value, last);
        break;
    }
    case DayTens:
        digit = up ? wrapUp(value, 3) : wrapDown(value, 3);
        // Day 29 stepped up in the tens box would be 39, so it becomes 30; 21 becomes 31 and keeps
        // its units. Stepping down from 0 reaches 3 as well and needs the same check.
        if (digit == 3 && valueOf(digits[DayUnits]) > 1)
            digits[DayUnits] = 0;
        break;
    case DayUnits: {
        const int last = valueOf(digits[DayTens]) == 3 ? 1 : 9;
        digit = up ? wrapUp(value, last) : wrapDown(value, last);
        break;
    }
    }
}

bool acceptsDigit(int box, QChar character)
{
    if (character < u'0' || character > u'9')
        return false;
    const int value = character.unicode() - u'0';
    switch (box) {
    case MonthTens:
        return value <= 1;
    case DayTens:
        return value <= 3;
    default:
        return box >= YearTens && box <= DayUnits;
    }
}

std::optional<TakenDate> takeDate(const DateDigits &digits, int showType, int eraIndex, int currentYear)
{
    const int eraYear = pairValue(digits, YearTens);
    const int month = pairValue(digits, MonthTens);
    const int day = pairValue(digits, DayTens);

    TakenDate taken;
    int year = eraYear;
    switch (showType) {
    case ShowEraList: {
        const QList<era::Era> &all = era::eras();
        // A list without a selection (-1) or an index past its end falls back to the first era
        // instead of failing in at().
        const era::Era &chosen = all.at(eraIndex >= 0 && eraIndex < all.size() ? eraIndex : 0);
        year += chosen.baseYear;
        taken.eraName = chosen.name;
        break;
    }
    case ShowHeiseiOnly:
        year += era::eraByLetter(u'H')->baseYear;
        taken.eraName = QStringLiteral("平成");
        break;
    case ShowMonthDay:
        // The year boxes are ignored in this mode; month and day fall in the year the caller
        // passes.
        year = currentYear;
        break;
    default:
        // With any other mode number the two year digits go to DateSerial as they stand, and
        // eraName stays unset.
        break;
    }

    try {
        taken.date = vb::toQDate(vb::DateSerial(year, month, day));
    } catch (const vb::Error &) {
        return std::nullopt;
    }
    if (!taken.date.isValid())
        return std::nullopt;
    // The parts are read back from the built date, not from the boxes, so a carry-over shows: 30
    // February 2023 gives month 3 and day 2.
    taken.eraYear = QString::number(era::eraYear(taken.date));
    taken.month = QString::number(taken.date.month());
    taken.day = QString::number(taken.date.day());
    taken.westernYear = QString::number(taken.date.year());
    return taken;
}

QString impossibleDateMessage(const DateDigits &digits, int showType, int eraIndex, const QDate &today)
{
    const auto part = [&digits](int tens) {
        const int value = pairValue(digits, tens);
        // Two untouched boxes give an empty text, while a typed 00, or a 0 in just one of them,
        // gives "0", so the message can tell a missing part from a wrong one.
        return value == 0 && digits[std::size_t(tens)] == kEmpty && digits[std::size_t(tens) + 1] == kEmpty
                   ? QString()
                   : QString::number(value);
    };
    QString eraName;
    QString year = part(YearTens);
    switch (showType) {
    case ShowEraList: {
        const QList<era::Era> &all = era::eras();
        eraName = all.at(eraIndex >= 0 && eraIndex < all.size() ? eraIndex : 0).name;
        break;
    }
    case ShowHeiseiOnly:
        eraName = QStringLiteral("平成");
        break;
    default:
        // Month and day of this year.
        if (const era::Era *current = era::eraOf(today)) {
            eraName = current->name;
            year = QString::number(era::eraYear(today));
        }
        break;
    }
    // A typed year of 00 is handed on as no year at all, unlike a month or day of 0, which stays
    // "0" and can be objected to.
    if (year == QStringLiteral("0"))
        year.clear();
    return eraDatePartsMessage(eraName, year, part(MonthTens), part(DayTens));
}

} // namespace inputdate
