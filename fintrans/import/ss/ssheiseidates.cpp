/*
 * Converts between calendar dates and stored Heisei-continued years. heiseiDate and storedEraYear
 * are the two directions, and the text functions build on them. Input that forms no date ends as
 * an invalid date, zeros or an empty text.
 */
#include "ssheiseidates.h"

#include <date.h>
#include <era.h>

namespace fintrans::ssdates {

namespace {

const era::Era &heisei()
{
    static const era::Era *const found = era::eraByLetter(QLatin1Char('H'));
    return *found;
}

} // namespace

QDate heiseiDate(int year, int month, int day)
{
    if (year < 1)
        return QDate();
    return era::fromEra(heisei(), year, month, day);
}

int storedEraYear(const QDate &date)
{
    if (!date.isValid())
        return 0;
    // 2020-03-31 gives 2020 - 1988 = 32, as the count ignores the era's end.
    if (date >= heisei().start)
        return date.year() - heisei().baseYear;
    return era::eraYear(date);
}

QString heiseiDateText(int year, int month, int day)
{
    const QDate date = heiseiDate(year, month, day);
    return date.isValid() ? era::longText(date) : QString();
}

StoredDate storedDateOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const std::optional<vb::Date> parsed = vb::parseDateText(trimmed);
    if (!parsed)
        return {};
    const QDate date = vb::toQDate(*parsed);
    if (!date.isValid())
        return {};
    return {storedEraYear(date), date.month(), date.day()};
}

} // namespace fintrans::ssdates
