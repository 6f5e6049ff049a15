#pragma once

// The SS review-data conversion: after the statements, the review records of one company (its
// kind, licences, trades under review, review periods, base date, analysis application) from
// the SS ledger tree, in the driver's fixed order. Each ledger step reports True when the
// company has no such ledger and False only when a listed table's data file is missing or
// cannot be read.

#include <QByteArray>
#include <QString>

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

// Installs ConvertSSToKs as the converter the SS member of FileControl calls.
void installSsReviewHook();

} // namespace fintrans::mdlConvertSSToKs
