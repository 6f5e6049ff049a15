#pragma once

// The SS statement conversion: the ledgers it reads into the review data set's statements.
// No reader fails as a whole: a ledger that is absent leaves its records as they were, a
// field that cannot be read counts as 0 or the empty text.

#include <amounttext.h>

#include <QString>

namespace vb {
class Variant;
}

namespace fintrans {
class SsLedgerFile;
}

namespace fintrans::mdlConvertSSToZaimu {

// The module's number helpers are the library's own.
using fintrans::ParseDouble;
using fintrans::VariantToDouble;

// Company kinds of the company ledger.
inline const QString kHoujin = QStringLiteral("Houjin");
inline const QString kKojin = QStringLiteral("Kojin");

// The Decimal value of a plain number text (digits, an optional sign and point, blanks
// around); Decimal 0 for anything else, the empty text of an empty field included.
vb::Variant ToDecimalOrZero(const QString &text);

// The company ledger "商号台帳": `companyKind` becomes "Houjin" for kind codes 1 and 2 and
// "Kojin" for 3 and is left alone otherwise; `taxCode` is set when the table was opened. Tax
// code 2 switches the statements' tax-included input on, 3 off.
void ReadCompanyLedger(QString &companyKind, qint16 &taxCode, const QString &rootList, const QString &corpCode);

// The two 10-byte texts of an opened company ledger that the year's analysis application
// keeps: the depreciation (offset 690) and the discounted notes (offset 328) of the single
// accounts, trimmed of blanks.
void ReadCompanyLedgerTexts(int year, const SsLedgerFile &file);

// Steps of the finance ledger that leave everything as it was: one per company kind and the
// test of the tax code.
void FinanceHojinStep(int year);
void FinanceKojinStep(int year);
void FinanceTaxCodeStep(qint16 taxCode);

// The finance ledger "消財務台帳" of KENZAIMU into slot `year` of the statements, the notes and
// (for a corporation) the customer's period table.
void ReadConsumptionFinanceLedger(int year, const QString &companyKind, qint16 taxCode, const QString &rootList,
                                  const QString &corpCode);

} // namespace fintrans::mdlConvertSSToZaimu
