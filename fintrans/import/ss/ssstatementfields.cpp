/*
 * Turns raw ledger fields into amounts, labels and date texts, and spreads ranked amounts over a
 * given set of lines. cellValues gets its amounts through amountAt and combines them by sign,
 * while placeRankedList works on candidates already read and writes only through the caller's
 * callback. Nothing is kept between calls.
 */
#include "ssstatementfields.h"
#include "ssheiseidates.h"

#include "mdlConvertSSCommon.h"
#include "mdlConvertSSToZaimu.h"

#include <conversion.h>

#include <variant.h>

namespace fintrans::ssledger {

namespace {
constexpr int kAmountBytes = 11;
constexpr int kLabelBytes = 14;
} // namespace

vb::Decimal amountAt(const SsLedgerFile &file, qint64 offset)
{
    return mdlConvertSSToZaimu::ToDecimalOrZero(mdlConvertSSCommon::ReadPackedDecimal(file, offset, kAmountBytes))
        .toDecimal();
}

QMap<std::pair<int, int>, vb::Decimal> cellValues(const SsLedgerFile &file, std::span<const LedgerField> fields)
{
    QMap<std::pair<int, int>, vb::Decimal> cells;
    for (const LedgerField &field : fields) {
        const vb::Decimal value = amountAt(file, field.offset);
        // A missing cell is created as 0, so the first field needs no special case and a field
        // worth 0 still leaves an entry. Fields of 500 with sign 1 and 200 with sign -1 on one
        // cell give 300.
        vb::Decimal &cell = cells[{field.target, field.line}];
        cell = field.sign < 0 ? cell - value : cell + value;
    }
    return cells;
}

QString amountText(const vb::Decimal &value)
{
    return value.toString();
}

vb::Decimal numericValue(const QString &text)
{
    if (!vb::IsNumeric(text))
        return vb::Decimal();
    return mdlConvertSSToZaimu::ToDecimalOrZero(text).toDecimal();
}

QString labelAt(const SsLedgerFile &file, qint64 offset)
{
    return mdlConvertSSCommon::ReadText(file, offset, kLabelBytes, false);
}

// "H" & era year & "/" & month & "/" & day as a date text. The ledger keeps the Heisei
// year count going after 2019 (year 31 and up), so the year is counted from 1988 and a date
// from 2019-05-01 comes out as a 令和 date.
QString heiseiDateText(const SsLedgerFile &file, qint64 yearOffset, qint64 monthOffset, qint64 dayOffset)
{
    using mdlConvertSSCommon::ReadPackedDecimal;
    const QString texts[] = {ReadPackedDecimal(file, yearOffset, 3), ReadPackedDecimal(file, monthOffset, 3),
                             ReadPackedDecimal(file, dayOffset, 3)};
    int parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        parts[i] = texts[i].toInt(&ok);
        // A failed toInt leaves 0, so the conversion stops here rather than pass on a year, month
        // or day 0.
        if (!ok)
            return QString();
    }
    return ssdates::heiseiDateText(parts[0], parts[1], parts[2]);
}

void placeRankedList(const QList<RankedCandidate> &candidates, const QList<int> &slots,
                     const std::function<void(int, const vb::Decimal &, const QString &)> &place)
{
    if (candidates.isEmpty() || slots.isEmpty())
        return;
    QList<RankedCandidate> taken{candidates.first()};
    for (qsizetype i = 1; i < candidates.size(); ++i) {
        const RankedCandidate &candidate = candidates.at(i);
        if (candidate.amount == vb::Decimal())
            continue;
        // After every taken candidate whose amount is at least as large: the list stays ordered
        // and equal amounts keep their candidate order.
        qsizetype position = 0;
        // The list runs from largest to smallest, so the last match marks the place: with 50 and
        // 30 taken, 40 goes to position 1, another 30 to position 2, and 70 to position 0.
        for (qsizetype j = 0; j < taken.size(); ++j) {
            if (taken.at(j).amount >= candidate.amount)
                position = j + 1;
        }
        taken.insert(position, candidate);
    }
    const qsizetype last = slots.size() - 1;
    vb::Decimal lastAmount;
    QString lastName;
    for (qsizetype i = 0; i < taken.size(); ++i) {
        const RankedCandidate &candidate = taken.at(i);
        if (i < last) {
            place(slots.at(i), candidate.amount, candidate.name);
        } else if (i == last) {
            lastAmount = candidate.amount;
            lastName = candidate.name;
        } else {
            lastAmount += candidate.amount;
            lastName += QLatin1Char('/') + candidate.name;
        }
    }
    // Amounts 90, 60 and 20 named A, B and C over two slots give 90 "A" and 80 "B/C". With fewer
    // candidates than slots the last slot is never reached, and place is not called for the spare
    // ones.
    if (taken.size() > last)
        place(slots.at(last), lastAmount, lastName);
}

} // namespace fintrans::ssledger
