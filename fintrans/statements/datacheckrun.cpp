/*
 * Runs the checks over the loaded review data and turns what they find into one yes-or-no answer
 * for the caller. CDataCheck gathers the findings while runChecks calls it; RunDataChecks then
 * copies them out, collapses repeats and shows them in frmCheckResult, or logs them when no window
 * may appear.
 */
#include "datacheckrun.h"

#include "CDataCheck.h"
#include "frmCheckResult.h"
#include "mdlGetRegPalamKs.h"

#include <MdlErrTrap.h>
#include <reviewdata.h>

#include <conversion.h>
#include <msgbox.h>
#include <vberror.h>
#include <windowhelpers.h>

#include <QApplication>
#include <QGuiApplication>

namespace fintrans {

namespace {

void runChecks(CDataCheck &check)
{
    const ReviewDataSet &data = reviewData();
    // A company that applied before, or a review of processing class 3 or 4, files the base
    // period only.
    const double processingClass = vb::Val(data.gtBunsekiKikan[0].Field5[0]);
    // Index of the last year to check. Class 3 gives 0, so the loop runs for year 0 alone; class 1
    // with Field7 other than 1 gives 2, so years 0, 1 and 2 run.
    const int last = data.gtBunsekiApplication[0].Field7 == 1 || processingClass == 3 || processingClass == 4 ? 0 : 2;
    LoadReviewOptions();
    check.CheckBunsekiDataEasy(last);
    check.CheckCompanyData();
    for (int i = 0; i <= last; ++i) {
        // The year checks below take no year argument, so it is set first. Layout and company kind
        // are read again for each year, so one run can mix the plain and the _N checks.
        check.setSelYear(i);
        const bool newLayout = data.glngZaimuLayoutType[std::size_t(i)] != 0;
        const bool individual = data.gtBunsekiApplication[std::size_t(i)].CompanyKind == 2;
        if (individual)
            newLayout ? check.CheckZaimuKojinEX_N() : check.CheckZaimuKojinEX();
        else
            newLayout ? check.CheckZaimuHojinEX_N() : check.CheckZaimuHojinEX();
        newLayout ? check.CheckZaimuRelation_N(2) : check.CheckZaimuRelation(2);
        individual ? check.CheckZaimuOthersKojin(2) : check.CheckZaimuOthersHojin(2);
    }
}

} // namespace

QList<CheckFinding> collapseRepeatedFindings(const QList<CheckFinding> &findings)
{
    // Each message is compared with the last one kept, so the order stays. The level is not
    // compared: the first finding of a row supplies it.
    QList<CheckFinding> kept;
    for (const CheckFinding &finding : findings) {
        if (kept.isEmpty() || kept.last().message != finding.message)
            kept.append(finding);
    }
    return kept;
}

bool RunDataChecks()
{
    try {
        CDataCheck check;
        {
            // The inner block ends before the result window opens, so the hourglass covers the
            // checks alone.
            widgets::PointerHourglass hourglass;
            runChecks(check);
        }
        if (check.errnum() == 0)
            return true;

        QList<CheckFinding> all;
        for (qint32 i = 0; i < check.errnum(); ++i)
            all.append({check.ErrMessage(i), check.ErrLevel(i)});
        const QList<CheckFinding> findings = collapseRepeatedFindings(all);

        if (!msgbox::mayShowWindow()) {
            for (const CheckFinding &finding : findings)
                libraryMessage(finding.message, msgbox::vbExclamation, QStringLiteral("データチェック"));
            return false;
        }

        frmCheckResult window;
        window.setForbidNext(true);
        window.setCategory(2);
        // The count goes first, because frmCheckResult drops texts and levels whose index lies
        // outside it.
        window.setErrCount(qint32(findings.size()));
        for (int k = 0; k < findings.size(); ++k) {
            window.setErrString(k, findings.at(k).message);
            window.setErrLevel(k, findings.at(k).level);
        }
        window.ShowListData();
        window.exec();
        return !window.Canceled();
    } catch (const vb::Error &error) {
        ReportError(error);
        return false;
    } catch (const std::bad_alloc &) {
        // The member that ran the checks says it, with its file.
        throw;
    } catch (...) {
        ReportError(libraryError(51));
        return false;
    }
}

} // namespace fintrans
