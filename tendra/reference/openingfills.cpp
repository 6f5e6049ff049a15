#include "openingfills.h"

#include "basKihonReferring.h"

#include <applicationstate.h>

bool FillAttachedTableApplicant(ApplicationState &state)
{
    QString &applicant = state.gtAttachedTable.Applicant;
    const QString &tradeName = state.gtChangeNotice.CorpName;
    if (!applicant.isEmpty() || tradeName.isEmpty())
        return false;
    applicant = tradeName;
    state.gbDataChanged = true;
    return true;
}

bool FillUntouchedDocuments(ApplicationState &state)
{
    bool changed = FillUntouchedPaper(state, kKihonSinseiDocument);
    changed = FillUntouchedPaper(state, kKihonHenkouDocument) || changed;
    changed = FillAttachedTableApplicant(state) || changed;
    return changed;
}
