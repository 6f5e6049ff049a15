#pragma once

// How long the fiscal periods of the review data set are, and the conversion of statements of
// periods that are not twelve months long to a twelve-month basis.

#include <variant.h>

#include <QString>

#include <array>

namespace fintrans {

// Days from the start date to the end date (negative when the end is earlier); 0 when either
// text is no date.
qint32 DaysBetween(const QString &startText, const QString &endText);

// True when both dates of period 0-14 of gtFiscalPeriods are dates and the end lies more than
// 363 days after the start.
bool IsFullYear(int period);

// True when the current working period is shorter than twelve months. A period without a
// start or end text is not short; one whose text is no date is.
bool IsShortCurrentPeriod();

// Calendar months from start to end, counting the last month when its day is reached:
// 1 April to 30 September gives 6, 16 April to 15 September 5. 0 when either is no date.
int MonthSpan(const QString &startText, const QString &endText);

// The months that period k (0-14) contributes to the twelve-month basis.
int KansanMonths(int period);

// One period's statements on a twelve-month basis, and what the last period added to them.
struct KansanStatement final
{
    std::array<vb::Variant, 101> HojinPL;
    std::array<vb::Variant, 101> KojinPL;
    std::array<vb::Variant, 51> Cost;
    std::array<vb::Variant, 21> Extra;
    std::array<vb::Variant, 2> Depreciation;
    std::array<vb::Variant, 101> LastHojinPL;
    std::array<vb::Variant, 101> LastKojinPL;
    std::array<vb::Variant, 41> LastCost;
    std::array<vb::Variant, 21> LastExtra;
    std::array<vb::Variant, 2> LastDepreciation;
    bool operator==(const KansanStatement &) const = default;
};

// The converted statements of periods 0-4; held in memory only and empty until converted.
std::array<KansanStatement, 5> &gtKansanStatements();

// Fills gtKansanStatements from the statements of the current working period and the ones
// before it, each on a twelve-month basis.
void KansanStatements();

// The lines whose names differ from the previous period's when the current period is not
// twelve months long, one "previous  ⇒  current" line under a heading per statement; empty
// when there are none.
QString KansanNameChanges();
// Shows KansanNameChanges() in a warning titled "自動換算" when it is not empty.
void WarnKansanNameChanges();

} // namespace fintrans
