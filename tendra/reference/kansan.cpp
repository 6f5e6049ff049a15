/*
 * Builds, for each period, a statement that covers twelve months. ConvertTo12Months clears the
 * records, then walks from a period back through earlier ones, letting PeriodMonths say how many
 * months each counts for and AddPeriodShare add that many months' worth, until twelve are reached.
 * Rounding follows once all shares are in. The month counts live in KansanData beside the records,
 * and each is worked out from the one before it, so the periods must be visited in rising order.
 */
#include "kansan.h"

#include "eradate.h"
#include "mdlTdtFileIO.h"

#include <companyrecords.h>
#include <conversion.h>
#include <rounding.h>

#include <QDate>

namespace {

std::optional<QDate> dateOf(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return recogniseDate(text);
}

// Month boundaries from `start` to `end`, plus one when the start day is not after the end day.
qint32 monthsBetween(const QDate &start, const QDate &end)
{
    // 1 April 2023 to 31 March 2024 crosses 12 - 1 = 11 boundaries, and since day 1 is not after
    // day 31 one more is added, giving 12.
    const qint32 boundaries = (end.year() - start.year()) * 12 + end.month() - start.month();
    return boundaries + (start.day() <= end.day() ? 1 : 0);
}

template<std::size_t N, std::size_t M>
void addLines(std::array<vb::Variant, N> &target, const std::array<vb::Variant, M> &source, int first, int last,
              qint32 c, qint32 m)
{
    for (int line = first; line <= last; ++line) {
        const std::optional<vb::Decimal> amount = amountOf(source[std::size_t(line)]);
        if (!amount)
            continue;
        // A period used in full is added undivided, so no division can disturb its last digits.
        // Otherwise 6 of 12 months of 1200 add 6 x (1200 / 12) = 600.
        const vb::Decimal share = c == m ? *amount : vb::Decimal(c) * (*amount / vb::Decimal(m));
        const std::optional<vb::Decimal> current = amountOf(target[std::size_t(line)]);
        // A target holding Null or a text that is no number is left as it is; only a number or an
        // Empty one takes the share.
        if (current || target[std::size_t(line)].isEmpty())
            target[std::size_t(line)] = current.value_or(vb::Decimal()) + share;
    }
}

template<std::size_t N>
void roundLines(std::array<vb::Variant, N> &lines, qint32 kansanCalc)
{
    for (vb::Variant &line : lines) {
        if (line.isEmpty()) {
            line = vb::Decimal();
            continue;
        }
        // Scaling by 1000 keeps three decimals: 12.3456 becomes 12345.6, is rounded half up to
        // 12346 and ends as 12.346.
        if (const std::optional<vb::Decimal> amount = amountOf(line))
            line = RoundKansan(*amount * vb::Decimal(1000), kansanCalc) / vb::Decimal(1000);
    }
}

} // namespace

KansanData &kansanData()
{
    static KansanData data;
    return data;
}

std::optional<vb::Decimal> amountOf(const vb::Variant &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isNumber())
        return value.toDecimal();
    if (value.isEmpty())
        return std::nullopt;
    const QString text = value.toString();
    if (text.trimmed().isEmpty() || !vb::IsNumeric(text))
        return std::nullopt;
    // A text can pass IsNumeric and still not convert, for instance when it is too large for a
    // Decimal; it then counts as no number.
    try {
        return vb::CDec(value);
    } catch (...) {
        return std::nullopt;
    }
}

void ResetKansanData(KansanData &kansan)
{
    for (KansanStatement &s : kansan.gtKansanStatements) {
        s.KPL.fill(vb::Decimal());
        s.KKPL.fill(vb::Decimal());
        s.KCost.fill(vb::Decimal());
        s.KOther.fill(vb::Decimal());
        // Empty, unlike 0, records that no period has added a depreciation yet; ConvertTo12Months
        // tests for it after the shares are in.
        s.KBunseki.fill(vb::Variant());
    }
}

void ResetKansanData()
{
    ResetKansanData(kansanData());
}

bool IsFullYear(const FiscalPeriods &periods, int i)
{
    const std::optional<QDate> start = dateOf(periods.StartDate[std::size_t(i)]);
    const std::optional<QDate> end = dateOf(periods.EndDate[std::size_t(i)]);
    // 1 April to 31 March lies 364 days apart, or 365 across a leap day, and passes; a period one
    // day shorter than a common year gives 363 and does not.
    return start && end && start->daysTo(*end) > 363;
}

void PeriodMonths(const FiscalPeriods &periods, int i, KansanData &kansan)
{
    qint32 &months = kansan.glngKansanMonths[std::size_t(i)];
    const std::optional<QDate> start = dateOf(periods.StartDate[std::size_t(i)]);
    const std::optional<QDate> end = dateOf(periods.EndDate[std::size_t(i)]);
    // Missing or unreadable dates and full years all count as 12 months.
    qint32 result = 12;
    if (start && end && !IsFullYear(periods, i)) {
        if (i == 0) {
            result = monthsBetween(*start, *end);
        } else if (const std::optional<QDate> laterEnd = dateOf(periods.EndDate[std::size_t(i - 1)])) {
            // From this period's start to the end of the period after it: both periods together,
            // less what the later one already counts.
            const qint32 n = monthsBetween(*start, *laterEnd);
            // If the later period runs from 1 April to 31 December 2023 (9 months) and this one
            // starts on 1 October 2022, n is 15 and this period counts for 15 - 9 = 6.
            result = n >= 12 ? n - kansan.glngKansanMonths[std::size_t(i - 1)] : n;
        }
    }
    // Results outside 0-12 become 12. A 0 stays, and AddPeriodShare then skips the period.
    months = result < 0 || result > 12 ? 12 : result;
}

void AddPeriodShare(const TdtDataSet &data, int j, int i, qint32 c, KansanData &kansan)
{
    const qint32 m = kansan.glngKansanMonths[std::size_t(i)];
    // Keeps the divisions by m away from 0, and stops at the last period that has statements,
    // although the month counts go further back.
    if (m < 1 || i >= kTdtPeriods)
        return;
    KansanStatement &k = kansan.gtKansanStatements[std::size_t(j)];
    const review::HojinZaimu &hojin = data.gtHojinZaimu[std::size_t(i)];
    addLines(k.KPL, hojin.PL, 0, 67, c, m);
    // The lines below 当期純利益 are the target period's own and are never added up.
    for (int line = 68; line <= 80; ++line)
        k.KPL[std::size_t(line)] = data.gtHojinZaimu[std::size_t(j)].PL[std::size_t(line)];
    addLines(k.KKPL, data.gtKojinZaimu[std::size_t(i)].PL, 0, 60, c, m);
    addLines(k.KCost, hojin.Cost, 0, 40, c, m);
    addLines(k.KOther, hojin.Extra, 0, 20, c, m);
    for (int t = 0; t < 2; ++t) {
        const QString &text = data.gtBunsekiApplication[std::size_t(i)].Depreciation[std::size_t(t)];
        // An empty text counts as 0 and so makes the target a number, while a text that is no
        // number adds nothing and can leave the target Empty.
        std::optional<vb::Decimal> value = vb::Decimal();
        if (!text.isEmpty())
            value = amountOf(vb::Variant(text));
        if (!value)
            continue;
        const vb::Decimal share = c == m ? *value : *value / vb::Decimal(m) * vb::Decimal(c);
        vb::Variant &target = k.KBunseki[std::size_t(t)];
        if (const std::optional<vb::Decimal> current = amountOf(target))
            target = *current + share;
        else if (target.isEmpty())
            target = share;
    }
}

vb::Decimal RoundKansan(const vb::Decimal &value, qint32 kansanCalc)
{
    if (kansanCalc == 0)
        return util::RoundUp(value, 1);
    if (kansanCalc == 1)
        return util::RoundDown(value, 1);
    return util::RoundHalfUp(value, 1);
}

void ConvertTo12Months(const TdtDataSet &data, const FiscalPeriods &periods, qint32 kansanCalc, KansanData &kansan)
{
    ResetKansanData(kansan);
    for (int j = 0; j < kTdtPeriods; ++j) {
        qint32 remaining = 12;
        // If period 0 counts 9 months and period 1 counts 12, record 0 takes 9 of 9 and then 3 of
        // 12, a quarter of the earlier year. For the last record i reaches 14, the end of
        // glngKansanMonths.
        for (int i = j; remaining > 0 && i <= j + 10; ++i) {
            PeriodMonths(periods, i, kansan);
            const qint32 months = kansan.glngKansanMonths[std::size_t(i)];
            AddPeriodShare(data, j, i, remaining < months ? remaining : months, kansan);
            remaining -= months;
        }
    }
    // Rounding waits until the shares are complete, so that a record made of several periods is
    // rounded once and not once per share.
    for (int j = 0; j < kTdtPeriods; ++j) {
        KansanStatement &k = kansan.gtKansanStatements[std::size_t(j)];
        roundLines(k.KPL, kansanCalc);
        roundLines(k.KKPL, kansanCalc);
        roundLines(k.KCost, kansanCalc);
        roundLines(k.KOther, kansanCalc);
        // A depreciation that no period's text added to is still Empty here, and Empty counts
        // as 0: the single one becomes 0, the consolidated one 0 or the empty text by its text.
        const auto depreciation = [](const vb::Variant &value) {
            return value.isEmpty() ? std::optional(vb::Decimal()) : amountOf(value);
        };
        vb::Variant &consolidated = k.KBunseki[1];
        if (depreciation(consolidated) == vb::Decimal()) {
            const QString &text = data.gtBunsekiApplication[std::size_t(j)].Depreciation[1];
            consolidated = vb::IsNumeric(text) && !text.trimmed().isEmpty() ? vb::Variant(vb::Decimal()) : vb::Variant(QString());
        } else if (const std::optional<vb::Decimal> amount = amountOf(consolidated)) {
            consolidated = RoundKansan(*amount * vb::Decimal(1000), kansanCalc) / vb::Decimal(1000);
        }
        if (const std::optional<vb::Decimal> amount = depreciation(k.KBunseki[0]))
            k.KBunseki[0] = RoundKansan(*amount * vb::Decimal(1000), kansanCalc) / vb::Decimal(1000);
    }
}
