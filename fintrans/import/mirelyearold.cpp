// The frame of one old-layout year of the customer-management (Mirel) import.

#include "mirelold.h"
#include "mirelstatements.h"

#include <MdlErrTrap.h>
#include <conversion.h>
#include <customerfile.h>
#include <reviewdata.h>
#include <reviewreset.h>
#include <vberror.h>

namespace fintrans {

namespace {

// A step that raises or answers False does not stop the year.
template<typename Step>
void step(Step &&run)
{
    // The value the step returns is dropped here, and a vb::Error ends that step alone; an
    // exception of another type still leaves the year.
    try {
        run();
    } catch (const vb::Error &) {
    }
}

template<typename... Args>
void hook(const std::function<bool(Args...)> &f, Args... args)
{
    // An unset hook is skipped, since calling an empty std::function would throw
    // std::bad_function_call, which step() does not catch.
    if (f)
        step([&] { f(args...); });
}

// Fresh collections for the year, emptied on every way out.
class YearScope final
{
public:
    explicit YearScope(int year)
    {
        MirelStatementState &s = mirelStatements();
        // The whole state is replaced first; doing it after the year number is set would wipe that
        // number again.
        s = MirelStatementState();
        s.glngMirelYear = year;
        s.glngMirelRoundMode = 0;
    }
    // Runs on the early returns too, so messages have to be shown before ConvertMirelYearOld
    // returns. The year number stays set.
    ~YearScope()
    {
        MirelStatementState &s = mirelStatements();
        s.gcolIpZaihyo.rows.Clear();
        s.gcolKsZaihyo.rows.Clear();
        s.gcolKsTyusyaku.rows.Clear();
        s.messages.clear();
    }
    YearScope(const YearScope &) = delete;
    YearScope &operator=(const YearScope &) = delete;
};

void resetDetailedStatements()
{
    step([] { ClearWorkStatements(); });
    step([] { ClearBSPLDetails(); });
    step([] { ClearCostDetails(); });
    step([] { InitPLDetails(); });
    step([] { InitDetailNames(); });
    step([] { SizePLDetailTables(); });
    step([] { InitSgaAllocation(); });
}

void runBreakdowns(qint32 corpType)
{
    const MirelBreakdownSteps &b = mirelBreakdownSteps();
    if (corpType == 1) {
        hook(b.bsBreakdown, qint32(0));
        hook(b.plBreakdown);
        hook(b.costReportDetails);
        hook(b.appropriationDetails);
    } else {
        hook(b.bsBreakdown, qint32(-1));
        hook(b.costReportDetails);
        hook(b.kojinBSBreakdown);
        hook(b.kojinPLBreakdown);
    }
    hook(b.kengyoCostDetails);
}

} // namespace

MirelBreakdownSteps &mirelBreakdownSteps()
{
    static MirelBreakdownSteps steps;
    return steps;
}

bool ConvertMirelYearOld(qint32 officeCode, qint32 zaihyoOption, qint32 corpType, int year)
{
    // Checked before the scope, so a year outside 0 to 4 leaves the collected state untouched and
    // is not used as an index into PeriodNo.
    if (year < 0 || year > 4)
        return false;
    const YearScope scope(year);
    if (year == 0)
        resetDetailedStatements();
    const QString text = customerData().gtCustomerPeriods.PeriodNo[size_t(year)].trimmed();
    // A blank or non-numeric period means there is nothing to import and counts as success; for
    // year 0 the resets have already run by then.
    if (text.isEmpty() || !vb::IsNumeric(text))
        return true;
    qint32 period = 0;
    // Numeric text can still overflow 32 bits: 99999999999 is a number but raises in CLng, and the
    // read then goes ahead with period 0.
    try {
        period = vb::CLng(vb::Variant(text));
    } catch (const vb::Error &) {
        period = 0;
    }
    bool read = false;
    try {
        read = ReadMirelStatements(officeCode, zaihyoOption, corpType, period, year);
    } catch (const vb::Error &) {
        read = false;
    }
    // Comes before the check of the read, so a failed read also shows the messages it collected.
    if (!mirelStatements().messages.isEmpty()) {
        libraryMessage(QString::fromUtf8("決算期 %1 の財務諸表データの一部を読み込みませんでした。\n").arg(period)
                           + mirelStatements().messages.join(u'\n'),
                       msgbox::vbExclamation);
    }
    if (!read)
        return false;

    if (year == 0)
        runBreakdowns(corpType);
    if (corpType == 1) {
        step([&] { MapMirelBalanceSheetOld(year, false); });
        step([&] { MapMirelIncomeStatementOld(year); });
        step([&] { MapMirelCostReport(year); });
        step([&] { MapMirelAppropriationOld(year); });
    } else {
        step([&] { MapMirelBalanceSheetOld(year, true); });
        step([&] { MapMirelCostReport(year); });
        step([&] { MapMirelKojinBalanceSheet(year); });
        step([&] { MapMirelKojinIncomeStatement(year); });
    }
    step([&] { MapMirelKengyoCost(year); });
    step([&] { SetMirelReviewEquity(year); });
    step([&] { MapMirelNotesOld(year); });
    // Says that the rows were read, not that each step above succeeded.
    return true;
}

} // namespace fintrans
