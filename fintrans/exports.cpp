// The four entry points through which the object layer makes and registers this library's
// class. Nothing thrown inside may leave them.

#include <FileControl.h>
#include <librarycall.h>
#include <datacheckrun.h>
#include <cellentryplace.h>
#include <discardguard.h>
#include <openerfocus.h>
#include <libraryhooks.h>
#include <ssimporthooks.h>
#include <mdlConvertSSToKs.h>
#include <mdlConvertClicksToKs.h>
#include <mdlConvertMirelToKs.h>
#ifdef FINTRANS_WITH_JDL
#include <mdlConvertJDLToZaimu.h>
#endif
#include <mdlGetRegPalamKs.h>
#include <mdlZaimuDetails.h>

#include <serverexports.h>

namespace {

const char kProgId[] = "fintrans.FileControl";

} // namespace

extern "C" __attribute__((visibility("default"))) int DllGetClassObject(const char *progId, const char *interfaceId,
                                                                       void **object) noexcept
{
    return com::serveClassObject<com::FintransFileControl>(kProgId, progId, interfaceId, object, [] {
        // Another thread's member may be calling the hooks right now.
        const fintrans::LibraryCall call;
        // The core's export member runs the statement checks linked into this library.
        fintrans::setDataCheckRunner(&fintrans::RunDataChecks);
        // The members' statement work, from the statement part linked into this library.
        fintrans::StatementHooks &statements = fintrans::statementHooks();
        statements.RecalcZaimuDetails = [] { fintrans::RecalcZaimuDetails(); };
        statements.LoadReviewOptions = [] { fintrans::LoadReviewOptions(); };
        // The SS import's conversion log and catalogue cache.
        fintrans::installSsImportHooks();
        // The SS review-data conversion driver.
        fintrans::mdlConvertSSToKs::installSsReviewHook();
        // The Clicks import's conversion driver.
        fintrans::installClicksImportHooks();
        // The customer-management (Mirel) import's conversion entry.
        fintrans::installMirelImportHooks();
        // The members' dialogs ask before キャンセル, Esc or the close box throw typed amounts
        // away, also in a host that shows them without the program's guard.
        widgets::guardDiscards();
        // As they close, the window that opened them has the keys again.
        widgets::giveFocusBackToOpeners();
        // A statement's cell being typed into goes on as they close.
        widgets::keepCellEntriesOverWindows();
#ifdef FINTRANS_WITH_JDL
        // The JDL trial-balance workbook import.
        fintrans::installJdlImportHooks();
#endif
        return new fintrans::FileControl;
    });
}

extern "C" __attribute__((visibility("default"))) int DllRegisterServer() noexcept
{
    return com::serveRegister(kProgId, reinterpret_cast<const void *>(&DllRegisterServer));
}

extern "C" __attribute__((visibility("default"))) int DllUnregisterServer() noexcept
{
    return com::serveUnregister(kProgId);
}

extern "C" __attribute__((visibility("default"))) int DllCanUnloadNow() noexcept
{
    return fintrans::FileControl::liveObjects() == 0 ? com::kOk : com::kFalse;
}
