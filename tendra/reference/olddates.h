#pragma once

// The four fiscal periods before the current one (gtFiscalPeriods indexes 1 to 4) as the
// earlier-periods dialog edits them, and their derivation from the current period.

#include <QString>

#include <array>

struct FiscalPeriods;

struct OldPeriodRows final
{
    std::array<QString, 4> PeriodNo;   // row i is period i + 1
    std::array<QString, 4> StartDate;  // "gggee年mm月dd日" or empty
    std::array<QString, 4> EndDate;
    std::array<QString, 4> ProfitDate;
    bool operator==(const OldPeriodRows &) const = default;
};

// Numbers as stored; dates in the era form when they are dates, else empty.
OldPeriodRows LoadPeriods(const FiscalPeriods &periods);
// Numbers as typed; dates in the era form when they are dates, else empty. Only indexes 1-4.
void StorePeriods(const OldPeriodRows &rows, FiscalPeriods &periods);

// The derivation from period 0. `periodNumberValid` false: the current period number is not
// numeric, so only the profit-appropriation dates were derived.
struct DerivedPeriods final
{
    OldPeriodRows rows;
    bool periodNumberValid = true;
};
DerivedPeriods DerivePeriods(const FiscalPeriods &periods);

// The last day of a period that starts on the date typed: the day before the same date a year
// later, in the era form; empty when the text is no date.
QString PeriodEndFor(const QString &startText);

// A date box's text when it is left: the era form of what was typed, or empty.
QString NormalisedDateText(const QString &text);
