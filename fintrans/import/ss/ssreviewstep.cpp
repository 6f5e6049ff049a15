/*
 * Runs one ledger step from table lookup to result, and converts the fields its reader asks for.
 * The caller's function gets the table only when its file is open, and pulls texts and numbers out
 * of it through the helpers. A std::exception other than bad_alloc ends that reading early, yet
 * the step still returns true.
 */
#include "ssreviewstep.h"

#include <conversion.h>
#include <variant.h>

#include <exception>
#include <new>

namespace fintrans::ssreview {

double numberOf(const QString &text)
{
    return vb::Val(text.trimmed());
}

bool isZeroAmount(const QString &text)
{
    // The number test comes first because Val stops at the first foreign character: "12abc" is 12
    // to numberOf but counts as zero here.
    return !vb::IsNumeric(vb::Variant(text.trimmed())) || numberOf(text) == 0;
}

QString trimmedText(const LedgerTable &table, qint64 offset, int count)
{
    return mdlConvertSSCommon::ReadText(table.file, offset, count, false).trimmed();
}

QString packed(const LedgerTable &table, qint64 offset, int count)
{
    return mdlConvertSSCommon::ReadPackedDecimal(table.file, offset, count);
}

void readTable(const LedgerTable &table, const std::function<void(const LedgerTable &)> &read)
{
    try {
        read(table);
    } catch (const std::bad_alloc &) {
        // Memory that runs out ends the conversion: nothing goes on without the step's data.
        throw;
    } catch (const std::exception &) {
        // The step still counts as read.
    }
}

bool runLedgerStep(const QString &rootList, const QString &corpCode, const LedgerStep &step,
                   const std::function<void(const LedgerTable &)> &read)
{
    const LedgerTable table = mdlConvertSSCommon::OpenLedgerTable(
        rootList, QString::fromUtf16(step.folder), QString::fromUtf16(step.keyword), corpCode, step.layouts, step.log);
    if (table.tableNo < 1)
        return true;
    if (!table.file.isOpen())
        return false;
    readTable(table, read);
    return true;
}

} // namespace fintrans::ssreview
