#pragma once

// The SS review-data conversion: after the statements, the review records of one company (its
// kind, licences, trades under review, review periods, base date, analysis application) from
// the SS ledger tree, in the driver's fixed order. Each ledger step reports True when the
// company has no such ledger and False only when a listed table's data file is missing or
// cannot be read.

#include <QString>

namespace vb {
class Decimal;
}

namespace review {
struct HojinZaimu;
struct KojinZaimu;
}

namespace fintrans::mdlConvertSSToKs {

// The driver: the statement conversion, the review periods, then every ledger step, ANDed.
bool ConvertSSToKs(const QString &rootList, const QString &corpCode);

// The SS term number found by the financial ledgers (empty until one is found).
const QString &SSTermNo();
void ClearSSTermNo();

// Review periods 0-2 from the customer's business years 0-2 (written unconditionally).
void SetReviewPeriods();

bool ReadShogoCorpKind(const QString &rootList, const QString &corpCode);
bool ReadKetsuZaimuDaicho(const QString &rootList, const QString &corpCode);
bool ReadKetsuZaimuDaicho2(const QString &rootList, const QString &corpCode);
bool ReadKetsuZaimuDaicho3(const QString &rootList, const QString &corpCode);
bool ReadKetsuKanriDaicho(const QString &rootList, const QString &corpCode);
bool ReadZaimuDaicho(const QString &rootList, const QString &corpCode);
bool ReadBunsekiShinseiDaicho(const QString &rootList, const QString &corpCode);
bool ReadBunsekiShinseiBi(const QString &rootList, const QString &corpCode);
bool ReadShogoDaicho(const QString &rootList, const QString &corpCode);

// The company data of the analysis application and the review addressee, from the customer's
// company information. Always True.
bool SetCompanyFromCustomer();

// The JIS code (1-47) of an exact prefecture name ("東京都"; "東京" gives 0).
qint32 PrefectureNo(const QString &name);

// The last step: twelve-month completed-work amounts and staff counts of review year 0, then
// review years 1 and 2 (and periods 1 and 2 of the analysis records) derived from year 0,
// and the equity amounts from the statements. Always True.
bool CompleteReviewYears();

// A Heisei-continued era date moved by whole years: 0/0/0 when the input forms no date; a
// 28 February of a common year or a 29 February that lands in a leap year gives 29 February.
// The result is held as the ledgers hold dates (Heisei-continued from 1989-01-08 on).
void ShiftEraDate(int &outYear, int &outMonth, int &outDay, int year, int month, int day, int years);
// The same for an era year and month (day 1, no February rule); 0 and 0 for no date.
void ShiftEraYearMonth(int &outYear, int &outMonth, int year, int month, int years);
bool IsLeapYear(int year);

// Equity of a period's statements in thousand yen, amounts truncated toward zero before the
// sum; 0 when an amount is not a number.
vb::Decimal HojinEquity(const review::HojinZaimu &statements);
vb::Decimal KojinEquity(const review::KojinZaimu &statements);

// Installs ConvertSSToKs as the converter the SS member of FileControl calls.
void installSsReviewHook();

} // namespace fintrans::mdlConvertSSToKs
