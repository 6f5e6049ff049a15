/*
 * Groups the licensed trades by licence date and lays the dates out two to a page. Dates are
 * compared as days but kept as the text entered, so different spellings of a day fall together and
 * the stored spelling prints. BuildPermitDatePages fills a shared table that the lookups and the
 * page count read, and it must run again after the trades change. The two functions in
 * mdlPrintSheet work the dates out afresh on each call and do not need that table.
 */
#include "permitdates.h"

#include "bindingformat.h"
#include "printedstate.h"

#include <applicationstate.h>
#include <date.h>
#include <resstrings.h>

#include <algorithm>
#include <optional>

namespace {

constexpr int kTradeCount = 28;
// The initials of the 28 trades for these pages, one character each.
constexpr int kPermitInitialsId = 290;
// Trade 13 (しゅんせつ) needs two characters to be told apart from ほ装.
constexpr int kDredgingTrade = 13;

struct PermitDate final
{
    // The day without a time of day, used to compare and sort; the text beside it is what prints.
    double day = 0;
    QString text;
};

// The licence dates of the licensed trades, one per day, in ascending order.
QList<PermitDate> permitDates()
{
    const LicensedTrades &trades = printedState().gtLicensedTrades;
    QList<PermitDate> dates;
    for (int k = 0; k < kTradeCount; ++k) {
        if (trades.Kinds[k] <= 0)
            continue;
        const std::optional<vb::Date> date = binding::dateOfText(trades.Dates[k]);
        if (!date)
            continue;
        const double day = vb::DateValue(*date).serial();
        // When several trades share a day, the text of the first in trade order is the one kept.
        if (std::none_of(dates.cbegin(), dates.cend(), [day](const PermitDate &d) { return d.day == day; }))
            dates.append({day, trades.Dates[k]});
    }
    std::stable_sort(dates.begin(), dates.end(), [](const PermitDate &a, const PermitDate &b) { return a.day < b.day; });
    return dates;
}

bool sameDay(const QString &a, const QString &b)
{
    const std::optional<vb::Date> first = binding::dateOfText(a);
    const std::optional<vb::Date> second = binding::dateOfText(b);
    // Texts that are no date match nothing, not even each other, so trades without a date never
    // fall into a group together.
    return first && second && vb::DateValue(*first) == vb::DateValue(*second);
}

QString withoutLastComma(QString text)
{
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

} // namespace

QList<PermitDatePage> &gtLicenceGroups()
{
    static QList<PermitDatePage> pages;
    return pages;
}

const PermitDatePage *permitDatePage(int entry)
{
    const QList<PermitDatePage> &pages = gtLicenceGroups();
    if (entry < 0 || entry >= pages.size())
        return nullptr;
    return &pages[entry];
}

// Empties the table first, so a failure part way leaves the pages finished so far and none of the
// old ones.
void BuildPermitDatePages() noexcept
{
    QList<PermitDatePage> &pages = gtLicenceGroups();
    pages.clear();
    try {
        const QString initials = LoadResString(kPermitInitialsId);
        const LicensedTrades &trades = printedState().gtLicensedTrades;
        const QList<PermitDate> dates = permitDates();
        for (int j = 0; j < dates.size(); ++j) {
            // Every even position opens a page: five dates make three pages, and the second slot
            // of the last stays empty.
            if (j % 2 == 0)
                pages.append(PermitDatePage{});
            PermitDatePage &page = pages.last();
            const int slot = j % 2;
            page.Dates[slot] = dates[j].text;
            QString general;
            QString special;
            for (int k = 0; k < kTradeCount; ++k) {
                // Compares by day, which also gathers trades whose date is spelt differently from
                // the one kept. Trades of a kind other than 1 or 2 can match as well, and the
                // tests below leave them out.
                if (!sameDay(trades.Dates[k], page.Dates[slot]))
                    continue;
                const QString initial = k == kDredgingTrade ? QStringLiteral("しゅ") : initials.mid(k, 1);
                const QString entry = QLatin1Char('(') + initial + QStringLiteral("),");
                if (trades.Kinds[k] == 1)
                    general += entry;
                else if (trades.Kinds[k] == 2)
                    special += entry;
            }
            // Each entry ends in a comma, so "(土),(建)," loses its last one here; a day without
            // such trades stays empty.
            page.General[slot] = withoutLastComma(general);
            page.Special[slot] = withoutLastComma(special);
        }
    } catch (...) {
        // Whatever was built stays; the pages print what they hold.
    }
}

namespace mdlPrintSheet {

qint32 CountPermitDates()
{
    return qint32(permitDates().size());
}

QString GetPermitDate(qint32 n)
{
    const QList<PermitDate> dates = permitDates();
    if (n < 1 || n > dates.size())
        return QString();
    return dates[n - 1].text;
}

} // namespace mdlPrintSheet
