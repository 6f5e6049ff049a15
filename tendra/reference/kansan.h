#pragma once

// Twelve-month conversion of the review data's flow amounts (profit and loss, cost report,
// side-business cost report, depreciation). A period shorter or longer than a year is topped
// up with the periods before it, the last one pro rata by its months, so that the management
// analysis compares a whole year. Balance-sheet amounts are not converted.

#include <decimal.h>
#include <variant.h>

#include <array>
#include <optional>

struct FiscalPeriods;
struct TdtDataSet;

struct KansanStatement final
{
    std::array<vb::Variant, 101> KPL;     // corporation profit and loss, lines 0-80
    std::array<vb::Variant, 101> KKPL;    // sole proprietor profit and loss, lines 0-60
    std::array<vb::Variant, 51> KCost;    // cost report, lines 0-40
    std::array<vb::Variant, 21> KOther;   // side-business cost report
    std::array<vb::Variant, 2> KBunseki;  // depreciation of the single (0) and consolidated (1) accounts
};

struct KansanData final
{
    std::array<KansanStatement, 5> gtKansanStatements;
    std::array<qint32, 15> glngKansanMonths{};   // months each fiscal period counts for
};

// The program-wide twelve-month statements; rebuilt by every score calculation.
KansanData &kansanData();

// A statement amount as a number: nothing for Null, an empty text or a text that is no number.
std::optional<vb::Decimal> amountOf(const vb::Variant &value);

// The amounts become 0 and the depreciation empty.
void ResetKansanData(KansanData &kansan);
void ResetKansanData();

// True when the end date of period i lies more than 363 days after its start date; false
// when either text is no date.
bool IsFullYear(const FiscalPeriods &periods, int i);

// Sets glngKansanMonths(i); needs glngKansanMonths(i - 1) for i >= 1.
void PeriodMonths(const FiscalPeriods &periods, int i, KansanData &kansan);

// Adds c months of period i to the record of period j.
void AddPeriodShare(const TdtDataSet &data, int j, int i, qint32 c, KansanData &kansan);

// The rounding of the setting KansanCalc at whole numbers: 0 up, 1 down, else half up.
vb::Decimal RoundKansan(const vb::Decimal &value, qint32 kansanCalc);

// Rebuilds the five twelve-month records from the fiscal periods' dates and the statements.
void ConvertTo12Months(const TdtDataSet &data, const FiscalPeriods &periods, qint32 kansanCalc, KansanData &kansan);
