#pragma once

// The SS import: one company of an SS ledger tree into the review data set. It reads the tree
// under the root folders the host names (a TAB-separated root list): the catalogue
// "ACEWINLS.IDX" that finds the company's table of each ledger, the ledger tables themselves
// (company, statement, finance, employee, technical-staff, completed-works, construction,
// social-item and analysis ledgers) and the insurance flags file "Dispdata\KeishinF".
//
// It starts at FileControl::ConverSSToKorvan, which reads the customer file and calls
// ConvertSSToKs below through the converter hook that installSsReviewHook sets (the conversion
// log, the catalogue cache and the report of cut ledgers come in through installSsImportHooks,
// ssimporthooks.h). ConvertSSToKs converts the statements first (ssconvertdriver.h), then the
// review records (kind, licences, trades under review, review periods, base date, analysis
// application, staff, completed works, social items) in the driver's fixed order. Each ledger
// step reports True when the company has no such ledger and False only when a listed table's
// data file is missing or cannot be read.

#include <QByteArray>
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

// The insurance flags file "Dispdata\KeishinF": the company's labour-welfare flags, accident
// counts, accounting staff and disaster-prevention agreement, and the insurance flags of the
// other review items derived from them.
bool ReadKeishinF(const QString &rootList, const QString &corpCode);
// A count stored as the upper three bytes of a little-endian single (its lowest byte, 0, is
// not stored): the whole numbers 0 to 999; any other pattern gives 0.
qint32 DecodeSingleCount(const QByteArray &bytes);

// Social items (insurance, welfare, permit, compliance, audit, R&D) and the accountants.
bool ReadKeishinShakaisei(const QString &rootList, const QString &corpCode);
bool ReadKeirishi(const QString &rootList, const QString &corpCode);

// Employees: the newer ledger's staff numbers, the older one's equity amounts.
bool ReadShiyounin17(const QString &rootList, const QString &corpCode);
bool ReadShiyounin10(const QString &rootList, const QString &corpCode);

// Completed works by trade, all and as prime contractor, and the review spans.
bool ReadKankoudaka2(const QString &rootList, const QString &corpCode);
bool ReadKankoMotouke(const QString &rootList, const QString &corpCode);

// Technical staff of review year 0; each step that finds its table replaces every list.
bool ReadShinGijutsuDaicho(const QString &rootList, const QString &corpCode);
bool ReadGijutsuDaicho(const QString &rootList, const QString &corpCode);

// The construction ledger ("消施工台帳28" or "施工台帳28", the newer file when both exist):
// unset review-period dates, and the amounts when no other ledger gave any.
bool ReadSekouDaicho28(const QString &rootList, const QString &corpCode);

// Which of the two construction ledgers to read when both data files exist: the plain one
// only when its file is at least 0.1 day newer. Times that cannot be compared choose the
// consumption-tax one.
enum class ConstructionLedger { Consumption, Plain };
ConstructionLedger ChooseConstructionLedger(const QString &consumptionPath, const QString &plainPath);

// Columns 0 to 2 of all rows of the completed-works input add up to 0 or less.
bool IsCompletedWorksEmpty();
// The sum of the texts that are numbers, exact, as plain decimal text; "" when none is.
QString SumAmountTexts(const QString &a, const QString &b, const QString &c);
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
