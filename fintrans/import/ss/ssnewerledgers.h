#pragma once

// The newer generation of the SS statement ledgers: the previous years of a corporation from
// KEN15 with the equity changes and notes tables of KEN19, the current year from the finance
// ledger of KEN20, and the probe that tells whether a previous year is kept in the newer
// ledger. No routine fails as a whole; a field that cannot be read counts as 0 or the empty text.

#include <QList>
#include <QString>

namespace fintrans {
class SsLedgerFile;
}

namespace fintrans::mdlConvertSSToZaimu {

struct SsConversionContext;

// ---- previous-year probe

// Set 1 or 2: whether the current assets of the year's table in KEN15 ("決財務台帳2" or "決財務台帳3")
// hold any amount that is not 0. Leaves the current-asset breakdown of the probed table in the
// working records. False without the table, its data file, or for another set number.
bool ProbeStatementSet_N(int setNo, const QString &companyKind, qint16 taxCode, const QString &rootList,
                         const QString &corpCode);

// ---- newer statement ledger set (years 1 and 2)

// The set's KEN15 statement ledger, then its KEN19 tables (株主資本計算, 注記表, 注記表B with
// suffix "2" or "3"), each opened, read and closed on its own.
void ReadStatementSet_N(SsConversionContext &context, int setNo, const QString &companyKind, qint16 taxCode,
                        const QString &rootList, const QString &corpCode);

// ---- current year from the finance ledger (rows of 245 bytes)

void ReadFinanceStatementSet(int setNo, const QString &companyKind, qint16 taxCode, const QString &rootList,
                             const QString &corpCode);
void ReadFinanceLedgerBS(int setNo, const SsLedgerFile &file);
void ReadFinanceLedgerPL(int setNo, const SsLedgerFile &file);
void ReadFinanceLedgerCost(int setNo, const SsLedgerFile &file);
void ReadFinanceLedgerNames(int setNo, const SsLedgerFile &file);
void ReadFinanceLedgerKengyo(int setNo, const SsLedgerFile &file);

// Whether any balance-sheet amount (0-120) of slot 0 is not 0; an amount that is not a number
// (a text that is not numeric) counts as not 0, Empty as 0.
bool HasBaseStatementAmounts();

// The three KEN19 tables of a set ("株主資本計算", "注記表", "注記表B", each with `keywordSuffix`),
// each opened, read and closed in its own step with `expectedRowLengths` for the log.
void readEquityAndNotesTables(int setNo, const QString &keywordSuffix, const QList<qint32> &expectedRowLengths,
                              const QString &rootList, const QString &corpCode);

// ---- equity changes (rows of 203 bytes) and notes tables (rows of 123 bytes, table B one record)

void ReadEquityChanges(int setNo, const SsLedgerFile &file);
void ReadNotesTable(int setNo, const SsLedgerFile &file);
void ReadNotesTableB(int setNo, const SsLedgerFile &file);

} // namespace fintrans::mdlConvertSSToZaimu
