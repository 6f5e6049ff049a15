// The frame of one net-assets-layout year of the customer-management (Mirel) import.

#include "mirelstatements.h"

#include <MdlErrTrap.h>
#include <conversion.h>
#include <customerfile.h>
#include <reviewdata.h>
#include <vberror.h>

namespace fintrans {

namespace {

// A statement step that raises or answers False does not stop the year.
template<typename Step>
void step(Step &&run)
{
    // Only vb::Error is absorbed; any other exception still ends the conversion. Whatever the
    // failed step had already written stays.
    try {
        run();
    } catch (const vb::Error &) {
    }
}

} // namespace

MirelYearScope::MirelYearScope(int year)
{
    MirelStatementState &s = mirelStatements();
    // Replaces the whole state before reading, so nothing left from an earlier year can count as a
    // duplicate.
    s = MirelStatementState();
    s.glngMirelYear = year;
    s.glngMirelRoundMode = 0;
}

MirelYearScope::~MirelYearScope()
{
    // Also runs on the early returns of the year functions. The year number and round mode keep
    // their values until the next scope sets them.
    MirelStatementState &s = mirelStatements();
    s.gcolIpZaihyo.rows.Clear();
    s.gcolKsZaihyo.rows.Clear();
    s.gcolKsTyusyaku.rows.Clear();
    s.messages.clear();
}

MirelYearRead ReadMirelYear(qint32 officeCode, qint32 zaihyoOption, qint32 corpType, int year)
{
    // `year` indexes the array directly; the callers have checked that it lies in 0 to 4.
    const QString text = customerData().gtCustomerPeriods.PeriodNo[size_t(year)].trimmed();
    if (text.isEmpty() || !vb::IsNumeric(text))
        return MirelYearRead::NoPeriod;
    qint32 period = 0;
    try {
        period = vb::CLng(vb::Variant(text));
    } catch (const vb::Error &) {
        // A numeric text too large for CLng does not count as NoPeriod: the tables are still
        // queried, with period 0.
        period = 0;
    }
    bool read = false;
    try {
        read = ReadMirelStatements(officeCode, zaihyoOption, corpType, period, year);
    } catch (const vb::Error &) {
        read = false;
    }
    // Shown even when the read failed, and shown here because the caller's scope discards the
    // messages when it ends.
    if (!mirelStatements().messages.isEmpty()) {
        libraryMessage(QString::fromUtf8("決算期 %1 の財務諸表データの一部を読み込みませんでした。\n").arg(period)
                           + mirelStatements().messages.join(u'\n'),
                       msgbox::vbExclamation);
    }
    return read ? MirelYearRead::Read : MirelYearRead::Failed;
}

bool ConvertMirelYear_N(qint32 officeCode, qint32 zaihyoOption, qint32 corpType, int year)
{
    if (year < 0 || year > 4)
        return false;
    // Must stay a named object: the steps below read the collections, which are emptied as soon as
    // it is destroyed.
    const MirelYearScope scope(year);
    switch (ReadMirelYear(officeCode, zaihyoOption, corpType, year)) {
    case MirelYearRead::NoPeriod:
        return true;
    case MirelYearRead::Failed:
        return false;
    case MirelYearRead::Read:
        break;
    }

    if (corpType == 1) {
        step([&] { MapMirelBalanceSheet_N(year, false); });
        step([&] { MapMirelIncomeStatement_N(year); });
        step([&] { MapMirelCostReport(year); });
    } else {
        // The individual balance sheet copies its asset lines before the liabilities are written.
        step([&] { MapMirelBalanceSheet_N(year, true); });
        step([&] { MapMirelCostReport(year); });
        step([&] { MapMirelKojinLiabilities_N(year); });
        step([&] { MapMirelKojinIncomeStatement_N(year); });
    }
    step([&] { MapMirelKengyoCost(year); });
    // Follows the statement steps of both paths because it works from their results.
    step([&] { SetMirelReviewEquity(year); });
    if (reviewData().glngZaimuCalcWay[size_t(year)] == 3)
        step([&] { MapMirelNotesGen3_N(year); });
    else
        step([&] { MapMirelNotesGen2_N(year); });
    return true;
}

} // namespace fintrans
