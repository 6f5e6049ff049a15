/*
 * Measures fiscal periods and builds statements on a twelve-month basis out of the stored ones.
 * KansanStatements walks from each period back through earlier ones, which have higher indexes,
 * asks KansanMonths how many months each gives, and lets addPeriod add whole or proportional
 * amounts until twelve months are used up. The results live in the static array behind
 * gtKansanStatements, so they stay as they are until the next conversion. KansanNameChanges checks
 * separately whether the lines added together still carry the same names.
 */
#include "mdlKansan.h"

#include <MdlErrTrap.h>
#include <reviewdata.h>

#include <conversion.h>
#include <date.h>
#include <vberror.h>

#include <optional>

namespace fintrans {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

std::optional<vb::Date> dateOf(const QString &text)
{
    return vb::parseDateText(text);
}

// Counts month boundaries and adds one when the end day reaches the start day: 1 April 2023 to 31
// March 2024 gives 12 - 1 + 1 = 12. The result is not clamped, so an end in an earlier month can
// make it negative.
int monthSpan(vb::Date start, vb::Date end)
{
    const int months = 12 * (vb::Year(end) - vb::Year(start)) + vb::Month(end) - vb::Month(start);
    return months + (vb::Day(end) >= vb::Day(start) ? 1 : 0);
}

const FiscalPeriods &periods()
{
    return reviewData().gtFiscalPeriods;
}

bool validPeriod(int period)
{
    return period >= 0 && period < int(periods().StartDate.size());
}

// An empty text counts as 0 and still makes a contribution, while a text that is no number gives
// nullopt, which contribute skips.
std::optional<vb::Decimal> decimalOfText(const QString &text)
{
    if (text.isEmpty())
        return vb::Decimal(0);
    return vb::tryCDec(vb::Variant(text));
}

// Adds one contribution to a converted amount and records it as the last contribution.
void contribute(vb::Variant &converted, vb::Variant &last, const std::optional<vb::Decimal> &amount, int months,
                int remaining, bool full)
{
    if (!amount)
        return;
    try {
        // A period that fits into the remaining months counts whole; otherwise its monthly average
        // is taken for the months still needed: 1200 over 12 months with 4 remaining adds 1200 /
        // 12 * 4 = 400.
        const vb::Decimal share = full ? *amount : *amount / vb::Decimal(months) * vb::Decimal(remaining);
        // A total that is not numeric yet starts from 0. Both assignments come after the
        // arithmetic, so a vb::Error from it leaves the total and the last contribution unchanged
        // together.
        converted = vb::tryCDec(converted).value_or(vb::Decimal(0)) + share;
        last = share;
    } catch (const vb::Error &) {
    }
}

void addPeriod(KansanStatement &target, int source, int months, int remaining)
{
    const ReviewDataSet &d = reviewData();
    // Months of 0 or less must stop here, since contribute divides by them. Leaving before the
    // Last arrays are cleared also keeps the contributions of the last period that really added
    // something.
    if (months <= 0 || source >= kPeriods)
        return;
    const bool full = months <= remaining;
    const HojinZaimu &hojin = d.gtHojinZaimu[source];
    const KojinZaimu &kojin = d.gtKojinZaimu[source];
    target.LastHojinPL = {};
    target.LastKojinPL = {};
    target.LastCost = {};
    target.LastExtra = {};
    target.LastDepreciation = {};
    for (int line = 0; line <= 67; ++line)
        contribute(target.HojinPL[line], target.LastHojinPL[line], vb::tryCDec(hojin.PL[line]), months, remaining, full);
    for (int line = 0; line <= 60; ++line)
        contribute(target.KojinPL[line], target.LastKojinPL[line], vb::tryCDec(kojin.PL[line]), months, remaining, full);
    // Lines 30 to 40 (the WIP switch and spare lines) only count when a part of a period is taken.
    const int lastCostLine = full ? 29 : 40;
    for (int line = 0; line <= lastCostLine; ++line)
        contribute(target.Cost[line], target.LastCost[line], vb::tryCDec(hojin.Cost[line]), months, remaining, full);
    for (int line = 0; line <= 20; ++line)
        contribute(target.Extra[line], target.LastExtra[line], vb::tryCDec(hojin.Extra[line]), months, remaining, full);
    for (int kind = 0; kind < 2; ++kind) {
        const QString &text = d.gtBunsekiApplication[source].Depreciation[kind];
        contribute(target.Depreciation[kind], target.LastDepreciation[kind], decimalOfText(text), months, remaining,
                   full);
        // A period taken whole records its depreciation text as entered, so an empty text stays
        // empty here although it was added as 0.
        if (full)
            target.LastDepreciation[kind] = text;
    }
}

// To 0.1 yen: the amounts are thousand yen.
void roundToTenthYen(vb::Variant &value)
{
    if (const std::optional<vb::Decimal> amount = vb::tryCDec(value)) {
        try {
            // 12.34567 thousand yen becomes 12345.67 yen, rounds to 12345.7 and is stored as
            // 12.3457. A value that is not numeric, or whose arithmetic raises a vb::Error, stays
            // as it is.
            value = (*amount * vb::Decimal(1000)).round(1) / vb::Decimal(1000);
        } catch (const vb::Error &) {
        }
    }
}

} // namespace

qint32 DaysBetween(const QString &startText, const QString &endText)
{
    const std::optional<vb::Date> start = dateOf(startText);
    const std::optional<vb::Date> end = dateOf(endText);
    if (!start || !end)
        return 0;
    try {
        return qint32(vb::DateDiff(u"d", *start, *end));
    } catch (const vb::Error &) {
        return 0;
    }
}

bool IsFullYear(int period)
{
    if (!validPeriod(period))
        return false;
    const QString &start = periods().StartDate[period];
    const QString &end = periods().EndDate[period];
    // The start day itself is not counted, so 1 April 2022 to 31 March 2023 gives 364 days and
    // just passes. There is no upper limit: a period longer than a year is full too.
    return dateOf(start) && dateOf(end) && DaysBetween(start, end) > 363;
}

int MonthSpan(const QString &startText, const QString &endText)
{
    const std::optional<vb::Date> start = dateOf(startText);
    const std::optional<vb::Date> end = dateOf(endText);
    return start && end ? monthSpan(*start, *end) : 0;
}

bool IsShortCurrentPeriod()
{
    const int period = reviewData().gbytCurrentPeriod;
    if (!validPeriod(period) || IsFullYear(period))
        return false;
    const QString &start = periods().StartDate[period];
    const QString &end = periods().EndDate[period];
    if (start.isEmpty() || end.isEmpty())
        return false;
    const std::optional<vb::Date> startDate = dateOf(start);
    const std::optional<vb::Date> endDate = dateOf(end);
    if (!startDate || !endDate)
        return true;
    // Months decide here, not days: 1 April 2022 to 30 March 2023 is 363 days and no full year,
    // yet it spans 12 months and so is not short.
    return monthSpan(*startDate, *endDate) < 12;
}

// Periods that are out of range, lack a readable date or are a full year count as 12, which ends
// the conversion loop at once when they come first.
int KansanMonths(int period)
{
    if (!validPeriod(period))
        return 12;
    const std::optional<vb::Date> start = dateOf(periods().StartDate[period]);
    const std::optional<vb::Date> end = dateOf(periods().EndDate[period]);
    if (!start || !end || IsFullYear(period))
        return 12;
    int months = 0;
    if (period <= reviewData().gbytCurrentPeriod) {
        months = monthSpan(*start, *end);
    } else {
        // An earlier period that, together with the one after it, makes a year has the rest
        // of that year.
        const std::optional<vb::Date> laterEnd = dateOf(periods().EndDate[period - 1]);
        // Taking the rest of the year avoids counting a split month twice. With 1 April to 15
        // August followed by 16 August to 31 March, the spans are 5 and 8, together 13; this
        // branch gives the earlier period 12 - 8 = 4. The recursion moves one period later each
        // time and ends at the current period at the latest.
        if (laterEnd && monthSpan(*start, *laterEnd) == 12)
            months = 12 - KansanMonths(period - 1);
        else
            months = monthSpan(*start, *end);
    }
    // A span outside 0 to 12, as from an end date before the start, falls back to 12. A result of
    // 0 is kept and makes addPeriod skip the period.
    return months < 0 || months > 12 ? 12 : months;
}

std::array<KansanStatement, 5> &gtKansanStatements()
{
    static std::array<KansanStatement, 5> statements;
    return statements;
}

void KansanStatements()
{
    const ReviewDataSet &d = reviewData();
    auto &records = gtKansanStatements();
    for (KansanStatement &record : records) {
        record = KansanStatement();
        record.HojinPL.fill(vb::Variant(vb::Decimal(0)));
        record.KojinPL.fill(vb::Variant(vb::Decimal(0)));
        record.Cost.fill(vb::Variant(vb::Decimal(0)));
        record.Extra.fill(vb::Variant(vb::Decimal(0)));
    }
    // Periods below the current one, which are later, keep the zeros and empty values set above.
    for (int j = d.gbytCurrentPeriod; j < kPeriods; ++j) {
        KansanStatement &record = records[j];
        int remaining = 12;
        // Two six-month periods are each added whole: 12 - 6 - 6 = 0. Months of a period at or
        // beyond kPeriods are still subtracted although addPeriod adds nothing for it, so the
        // total is not scaled up when the statements run out. The bound on i ends the walk even if
        // periods give 0 months.
        for (int i = j; remaining > 0 && i <= j + 10; ++i) {
            const int months = KansanMonths(i);
            addPeriod(record, i, months, remaining);
            remaining -= months;
        }
        // These lines are copied from the period itself without conversion, replacing the zeros;
        // they go through the rounding below like the rest.
        for (int line = 68; line <= 80; ++line)
            record.HojinPL[line] = d.gtHojinZaimu[j].PL[line];
        for (auto *amounts : {&record.HojinPL, &record.KojinPL})
            for (vb::Variant &value : *amounts)
                roundToTenthYen(value);
        for (vb::Variant &value : record.Cost)
            roundToTenthYen(value);
        for (vb::Variant &value : record.Extra)
            roundToTenthYen(value);
        for (vb::Variant &value : record.Depreciation)
            roundToTenthYen(value);
        const std::optional<vb::Decimal> consolidated = vb::tryCDec(record.Depreciation[1]);
        const QString &ownText = d.gtBunsekiApplication[j].Depreciation[1];
        // Empty texts were added as 0. When the total is 0 and the period has no number of its
        // own, the field goes back to empty so that "not entered" does not turn into an amount of
        // 0.
        if (consolidated && consolidated->isZero() && !vb::IsNumeric(ownText))
            record.Depreciation[1] = QString();
    }
}

QString KansanNameChanges()
{
    const ReviewDataSet &d = reviewData();
    const int current = d.gbytCurrentPeriod;
    const int previous = current + 1;
    if (!validPeriod(current) || previous >= kPeriods)
        return QString();
    // MonthSpan gives 0 for unreadable dates, so such a period goes on to the comparison.
    if (MonthSpan(periods().StartDate[current], periods().EndDate[current]) == 12)
        return QString();

    QString list;
    // Trims both names and ignores case, so spacing at the ends does not count as a change. The
    // last line passed in (67, 60 or 40) matches the highest line addPeriod converts for that
    // statement.
    auto compare = [&list](const QString &heading, const auto &previousNames, const auto &currentNames, int last) {
        QString lines;
        for (int line = 0; line <= last; ++line) {
            const QString before = previousNames[line].trimmed();
            const QString now = currentNames[line].trimmed();
            if (before.compare(now, Qt::CaseInsensitive) != 0)
                lines += before + QStringLiteral("  ⇒  ") + now + kCrLf;
        }
        if (!lines.isEmpty())
            list += heading + kCrLf + lines;
    };
    if (d.gtBunsekiApplication[current].CompanyKind == 1)
        compare(QStringLiteral("・損益計算書（法人）"), d.gtHojinZaimu[previous].PLName, d.gtHojinZaimu[current].PLName, 67);
    else
        compare(QStringLiteral("・損益計算書（個人）"), d.gtKojinZaimu[previous].PLName, d.gtKojinZaimu[current].PLName, 60);
    compare(QStringLiteral("・完成工事原価報告書"), d.gtHojinZaimu[previous].CostName, d.gtHojinZaimu[current].CostName, 40);
    return list;
}

void WarnKansanNameChanges()
{
    const QString list = KansanNameChanges();
    if (list.isEmpty())
        return;
    libraryMessage(QStringLiteral("下記について、前期と項目名が一致しないため正しく換算できていない可能性があります。　") + kCrLf
                       + kCrLf + list,
                   msgbox::vbExclamation | msgbox::vbOKOnly, QStringLiteral("自動換算"));
}

} // namespace fintrans
