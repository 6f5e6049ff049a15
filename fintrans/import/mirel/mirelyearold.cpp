// The frame of one old-layout year of the customer-management (Mirel) import.

#include "mirelold.h"

#include "mirelbreakdown.h"
#include "mirelstatements.h"

#include <reviewdata.h>
#include <reviewreset.h>
#include <vberror.h>

namespace fintrans {

namespace {

// A step that raises or answers False does not stop the year.
template<typename Step>
void step(Step &&run)
{
    // Each call is guarded separately, so after a vb::Error the next step still runs; other
    // exceptions pass through.
    try {
        run();
    } catch (const vb::Error &) {
    }
}

// An empty function is skipped. `Args` is deduced from the function and from the arguments alike,
// so their types must agree exactly.
template<typename... Args>
void hook(const std::function<bool(Args...)> &f, Args... args)
{
    if (f)
        step([&] { f(args...); });
}

void resetDetailedStatements()
{
    // Separate steps, so that one reset that raises does not keep the others from running.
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
    // The balance sheet breakdown serves both paths and is told apart by its argument, 0 for
    // corporation type 1 and -1 for any other. The remaining steps are chosen by path, except the
    // last, which runs for both.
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

// Builds a fresh table on each call, so assigning the result to mirelBreakdownSteps() restores the
// defaults.
MirelBreakdownSteps defaultMirelBreakdownSteps()
{
    MirelBreakdownSteps steps;
    steps.bsBreakdown = ConvertBSBreakdown;
    steps.plBreakdown = ConvertPLBreakdown;
    steps.costReportDetails = ConvertCostReportDetails;
    steps.appropriationDetails = ConvertAppropriationDetails;
    steps.kojinBSBreakdown = ConvertKojinBSBreakdown;
    steps.kojinPLBreakdown = ConvertKojinPLBreakdown;
    steps.kengyoCostDetails = ConvertKengyoCostDetails;
    return steps;
}

// Answers a modifiable reference: a step replaced or emptied here takes effect at the next
// runBreakdowns.
MirelBreakdownSteps &mirelBreakdownSteps()
{
    static MirelBreakdownSteps steps = defaultMirelBreakdownSteps();
    return steps;
}

bool ConvertMirelYearOld(qint32 officeCode, qint32 zaihyoOption, qint32 corpType, int year)
{
    if (year < 0 || year > 4)
        return false;
    const MirelYearScope scope(year);
    // The detail tables are reset only with year 0, and before the read, so they are cleared even
    // when that year has no period number or its read fails. Converting year 0 after another year
    // would wipe what that year had put there.
    if (year == 0)
        resetDetailedStatements();
    switch (ReadMirelYear(officeCode, zaihyoOption, corpType, year)) {
    case MirelYearRead::NoPeriod:
        return true;
    case MirelYearRead::Failed:
        return false;
    case MirelYearRead::Read:
        break;
    }

    // The breakdowns cover year 0 only. They need the rows just read and run ahead of the
    // statement steps.
    if (year == 0)
        runBreakdowns(corpType);
    if (corpType == 1) {
        step([&] { MapMirelBalanceSheetOld(year, false); });
        step([&] { MapMirelIncomeStatementOld(year); });
        step([&] { MapMirelCostReport(year); });
        // Only the corporation path has this step; the other path writes its own balance sheet and
        // profit and loss instead.
        step([&] { MapMirelAppropriationOld(year); });
    } else {
        step([&] { MapMirelBalanceSheetOld(year, true); });
        step([&] { MapMirelCostReport(year); });
        step([&] { MapMirelKojinBalanceSheet(year); });
        step([&] { MapMirelKojinIncomeStatement(year); });
    }
    step([&] { MapMirelKengyoCost(year); });
    // Comes after the statements of either path, since the review equity is taken from them.
    step([&] { SetMirelReviewEquity(year); });
    step([&] { MapMirelNotesOld(year); });
    return true;
}

} // namespace fintrans
