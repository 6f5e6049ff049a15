#pragma once

// The SS review-data conversion: after the statements, the review records of one company (its
// kind, licences, trades under review, review periods, base date, analysis application) from
// the SS ledger tree, in the driver's fixed order. Each ledger step reports True when the
// company has no such ledger and False only when a listed table's data file is missing or
// cannot be read.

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
bool ReadBunsekiShinseiDaicho(const QString &rootList, const QString &corpCode);
bool ReadBunsekiShinseiBi(const QString &rootList, const QString &corpCode);
bool ReadShogoDaicho(const QString &rootList, const QString &corpCode);

// Installs ConvertSSToKs as the converter the SS member of FileControl calls.
void installSsReviewHook();

} // namespace fintrans::mdlConvertSSToKs
