/*
 * Moves fiscal-period dates between the stored records and a four-row editing form, and derives
 * earlier periods from the current one. Loading and storing both send each date through eraTextOf,
 * so text that recogniseDate does not take becomes empty in either direction. Rows 0 to 3 stand
 * for record indexes 1 to 4; record index 0 is the current period, which DerivePeriods reads and
 * StorePeriods leaves alone.
 */
#include "olddates.h"

#include "eradate.h"

#include <companyrecords.h>

#include <conversion.h>

#include <QDate>

#include <optional>

namespace {

std::optional<QDate> dateOf(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return recogniseDate(text);
}

QString eraText(const QDate &date)
{
    return pickedDateText(QString(), date);
}

QString eraTextOf(const QString &text)
{
    const auto date = dateOf(text);
    return date ? eraText(*date) : QString();
}

} // namespace

OldPeriodRows LoadPeriods(const FiscalPeriods &periods)
{
    OldPeriodRows rows;
    for (int i = 0; i < 4; ++i) {
        rows.PeriodNo[i] = periods.PeriodNo[i + 1];
        rows.StartDate[i] = eraTextOf(periods.StartDate[i + 1]);
        rows.EndDate[i] = eraTextOf(periods.EndDate[i + 1]);
        rows.ProfitDate[i] = eraTextOf(periods.ProfitDate[i + 1]);
    }
    return rows;
}

void StorePeriods(const OldPeriodRows &rows, FiscalPeriods &periods)
{
    for (int i = 0; i < 4; ++i) {
        periods.PeriodNo[i + 1] = rows.PeriodNo[i];
        periods.StartDate[i + 1] = eraTextOf(rows.StartDate[i]);
        periods.EndDate[i + 1] = eraTextOf(rows.EndDate[i]);
        periods.ProfitDate[i + 1] = eraTextOf(rows.ProfitDate[i]);
    }
}

DerivedPeriods DerivePeriods(const FiscalPeriods &periods)
{
    DerivedPeriods derived;
    if (vb::IsNumeric(periods.PeriodNo[0])) {
        // With a current number of 3, n starts at 2, so rows 0 and 1 get "2" and "1" and the
        // others stay empty. Numbers are filled in even without a start date.
        qint64 n = qint64(vb::Val(periods.PeriodNo[0])) - 1;
        std::optional<QDate> d = dateOf(periods.StartDate[0]);
        for (int i = 0; i < 4 && n > 0; ++i, --n) {
            derived.rows.PeriodNo[i] = QString::number(n);
            if (!d)
                continue;
            // The period before ends the day before this one starts and starts a year before
            // that, plus a day (29 February less a year is 28 February).
            d = d->addDays(-1);
            derived.rows.EndDate[i] = eraText(*d);
            // d ends on this period's start, ready for the next pass: 2024/04/01 gives the end
            // 2024/03/31, then the start 2023/04/01.
            d = d->addYears(-1).addDays(1);
            derived.rows.StartDate[i] = eraText(*d);
        }
    } else {
        derived.periodNumberValid = false;
    }
    // Years are counted back from the current date, not from the row before, so 29 February 2024
    // gives 29 February 2020 in row 3.
    if (const auto profit = dateOf(periods.ProfitDate[0]))
        for (int i = 0; i < 4; ++i)
            derived.rows.ProfitDate[i] = eraText(profit->addYears(-(i + 1)));
    return derived;
}

QString PeriodEndFor(const QString &startText)
{
    const auto start = dateOf(ParseDateInput(startText));
    return start ? eraText(start->addYears(1).addDays(-1)) : QString();
}

QString NormalisedDateText(const QString &text)
{
    return text.isEmpty() ? QString() : ParseDateInput(text);
}
