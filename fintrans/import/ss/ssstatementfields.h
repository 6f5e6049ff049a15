#pragma once

// Helpers the statement readers share: fields by table, amount texts and the ranked lists.

#include "ssledgertables.h"

#include <decimal.h>

#include <QList>
#include <QMap>
#include <QString>

#include <exception>
#include <functional>
#include <new>
#include <utility>

namespace fintrans {

class SsLedgerFile;

namespace ssledger {

// The value of the 11-byte amount field at `offset`; 0 when it cannot be read.
vb::Decimal amountAt(const SsLedgerFile &file, qint64 offset);

// The cells of a table with the (signed) sum of their fields, keyed (target, line).
QMap<std::pair<int, int>, vb::Decimal> cellValues(const SsLedgerFile &file, std::span<const LedgerField> fields);

// The text an amount is stored as: "0", a leading minus, a point only for a fraction.
QString amountText(const vb::Decimal &value);

// The value of an amount text that is numeric, else nothing to add (0).
vb::Decimal numericValue(const QString &text);

// The 14-byte label or name field at `offset`, as read (not trimmed).
QString labelAt(const SsLedgerFile &file, qint64 offset);

// "H" & era year & "/" & month & "/" & day from three 3-byte fields as a long era date text
// (平成18年04月01日); the empty text when a field is empty or the date is not valid. The ledger
// keeps counting Heisei years after April 2019, so a date from 2019-05-01 comes out in 令和.
QString heiseiDateText(const SsLedgerFile &file, qint64 yearOffset, qint64 monthOffset, qint64 dayOffset);

// Runs one reader step on its own: a fault inside it leaves the following steps to run.
template<typename Step>
void runGuarded(Step step)
{
    try {
        step();
    } catch (const std::bad_alloc &) {
        // Memory that runs out ends the conversion: nothing goes on without the step's data.
        throw;
    } catch (const std::exception &) {
    }
}

struct RankedCandidate final
{
    vb::Decimal amount;
    QString name;
};

// Candidate 0 always, the others when not 0, ordered by amount, largest first, equal amounts in
// candidate order; then placed into `slots` in turn, the last slot summing every candidate that
// reaches it (names joined with "/"). `place` writes one slot's amount and name.
void placeRankedList(const QList<RankedCandidate> &candidates, const QList<int> &slots,
                     const std::function<void(int line, const vb::Decimal &amount, const QString &name)> &place);

} // namespace ssledger
} // namespace fintrans
