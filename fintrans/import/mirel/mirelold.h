#pragma once

// The statement steps of one old-layout business year of the customer-management (Mirel)
// import; each reads the rows of `mirelStatements()`.

#include <QString>

namespace fintrans {

// Balance sheet; `individual` false for a corporation. False when there is no
// construction-account row (after the resets).
bool MapMirelBalanceSheetOld(int year, bool individual);
// Corporation profit and loss; False when there is no row (after the reset).
bool MapMirelIncomeStatementOld(int year);
// Profit appropriation with the dividend per share; False when there is no row (after the reset).
bool MapMirelAppropriationOld(int year);

} // namespace fintrans

namespace fintrans {

// Individual balance sheet and profit and loss; False when there is no row (after the resets).
bool MapMirelKojinBalanceSheet(int year);
bool MapMirelKojinIncomeStatement(int year);

} // namespace fintrans

namespace fintrans {

// The year's notes: the defaults of the old layout, then the notes in the numbering that note 35
// tells, the amount of account 102 and the copy into table 4. False (defaults written) without
// notes.
bool MapMirelNotesOld(int year);

} // namespace fintrans

#include <functional>

namespace fintrans {

// The base period's breakdown steps that fill the detailed statements from the general
// accounts, in the order the year runs them. An empty slot is skipped; tests put their own in.
struct MirelBreakdownSteps
{
    std::function<bool(qint32 individual)> bsBreakdown;   // individual: 0 corporation, -1 individual
    std::function<bool()> plBreakdown;
    std::function<bool()> costReportDetails;
    std::function<bool()> appropriationDetails;
    std::function<bool()> kojinBSBreakdown;
    std::function<bool()> kojinPLBreakdown;
    std::function<bool()> kengyoCostDetails;
};
MirelBreakdownSteps &mirelBreakdownSteps();
// The breakdown module's steps (ConvertBSBreakdown and the rest).
MirelBreakdownSteps defaultMirelBreakdownSteps();

// One old-layout year (0-4): for year 0 the detailed-statement resets, the reader, for year 0
// the breakdown steps, the statement steps of the corporation or the individual path and the
// notes. True also when the period has no numeric period number (nothing read); False only
// when the reader fails. Rows the reader left out are reported in the member's messages.
bool ConvertMirelYearOld(qint32 officeCode, qint32 zaihyoOption, qint32 corpType, int year);

} // namespace fintrans
