#pragma once

// Statements of the net-assets layout from the Clicks statements database that the host hands
// in with FileControl::SetZaimuDB_N: corporation balance sheet, profit and loss, cost reports,
// changes in net assets and notes; individual balance sheet and profit and loss.
//
// Amounts arrive in yen and are taken over in thousand yen, exactly (as Decimals, no
// rounding). Every reader returns true; a failing read skips one assignment only.

#include <database.h>
#include <decimal.h>

#include <QString>

namespace fintrans {

bool ReadZaimuFromDB(qint32 company, qint32 period, qint32 year);

bool ReadHojinBS(qint32 company, qint32 period, qint32 year);
bool ReadHojinPL(qint32 company, qint32 period, qint32 year);
bool ReadHojinCostReport(qint32 company, qint32 period, qint32 year);
bool ReadKengyoCostReport(qint32 company, qint32 period, qint32 year);
bool ReadEquityChanges(qint32 company, qint32 period, qint32 year);
bool ReadKojinBS(qint32 company, qint32 period, qint32 year);
bool ReadKojinPL(qint32 company, qint32 period, qint32 year);
bool ReadFSNote(qint32 company, qint32 period, qint32 year);
// Copies one T_FSCapitalRow row into a row of the changes in net assets of the period.
void ReadEquityChangesRow(const database::Recordset &rs, int row, int period);

// The thousand-yen amount of a yen text; 0 for a text that is no number.
vb::Decimal YenTextToThousand(const QString &text);
// The characters before the last occurrence of `search`; empty when there is none.
QString TextBeforeLast(const QString &text, const QString &search);
// A single detail of a statement set (the last row's value); empty when there is none.
QString GetItemDetailValue(const QString &key, const QString &id);
QString GetItemDetailText(const QString &key, const QString &id);
// `next` when it has a character, else `current`.
QString ReplaceIfNotEmpty(const QString &current, const QString &next);

} // namespace fintrans
