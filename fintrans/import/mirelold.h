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
