/*
 * Counts the open windows of each document and uses the counts to decide which records still need
 * their opening fills. The counts live in one static table shared by the functions here.
 * FillUnopenedDocuments passes over a document whose window is open and reports whether a fill
 * changed the records.
 */
#include "openingfills.h"

#include "basKihonReferring.h"

#include <applicationstate.h>

#include <QHash>

namespace {

QHash<int, int> &openWindows()
{
    static QHash<int, int> windows;
    return windows;
}

} // namespace

void NoteDocumentWindowOpened(int document)
{
    ++openWindows()[document];
}

void NoteDocumentWindowClosed(int document)
{
    const auto found = openWindows().find(document);
    if (found == openWindows().end())
        return;
    // A document whose count reaches zero is removed; a close without a matching open has already
    // returned above.
    if (--found.value() <= 0)
        openWindows().erase(found);
}

bool DocumentWindowOpened(int document)
{
    return openWindows().value(document) > 0;
}

QString ShownNoticeTradeName(const ApplicationState &state)
{
    if (DocumentWindowOpened(kKihonHenkouDocument))
        return state.gtChangeNotice.CorpName;
    // The fill works on a copy, so the stored notice stays as it is.
    ChangeNotice notice = state.gtChangeNotice;
    FillUntouchedNotice(state.gtCompanyInfo, notice);
    return notice.CorpName;
}

bool FillAttachedTableApplicant(ApplicationState &state)
{
    QString &applicant = state.gtAttachedTable.Applicant;
    if (!applicant.isEmpty())
        return false;
    const QString tradeName = ShownNoticeTradeName(state);
    if (tradeName.isEmpty())
        return false;
    applicant = tradeName;
    state.gbDataChanged = true;
    return true;
}

bool FillUnopenedDocuments(ApplicationState &state)
{
    // Each fill stands to the left of ||, so it runs even when an earlier one has already set
    // changed.
    bool changed = false;
    for (const int document : {kKihonSinseiDocument, kKihonHenkouDocument})
        if (!DocumentWindowOpened(document))
            changed = FillUntouchedPaper(state, document) || changed;
    if (!DocumentWindowOpened(kAttachedTableDocument))
        changed = FillAttachedTableApplicant(state) || changed;
    return changed;
}
