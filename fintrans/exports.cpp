// The four entry points through which the object layer makes and registers this library's
// class. Nothing thrown inside may leave them.

#include <FileControl.h>
#include <datacheckrun.h>

#include <objectfactory.h>

#include <cstring>

namespace {

const char kProgId[] = "fintrans.FileControl";

} // namespace

extern "C" __attribute__((visibility("default"))) int DllGetClassObject(const char *progId, const char *interfaceId,
                                                                       void **object) noexcept
{
    if (!object)
        return com::kFailed;
    *object = nullptr;
    try {
        if (!progId || std::strcmp(progId, kProgId) != 0)
            return com::kClassNotAvailable;
        if (!interfaceId || std::strcmp(interfaceId, com::FintransFileControl::interfaceId) != 0)
            return com::kNoInterface;
        // The core's export member runs the statement checks linked into this library.
        fintrans::setDataCheckRunner(&fintrans::RunDataChecks);
        com::FintransFileControl *made = new fintrans::FileControl;
        *object = made;
        return com::kOk;
    } catch (...) {
        return com::kFailed;
    }
}

extern "C" __attribute__((visibility("default"))) int DllRegisterServer() noexcept
{
    try {
        const QString path = com::libraryPathOf(reinterpret_cast<const void *>(&DllRegisterServer));
        if (path.isEmpty())
            return com::kFailed;
        return com::registerClass(QString::fromLatin1(kProgId), path) ? com::kOk : com::kFailed;
    } catch (...) {
        return com::kFailed;
    }
}

extern "C" __attribute__((visibility("default"))) int DllUnregisterServer() noexcept
{
    try {
        return com::unregisterClass(QString::fromLatin1(kProgId)) ? com::kOk : com::kFailed;
    } catch (...) {
        return com::kFailed;
    }
}

extern "C" __attribute__((visibility("default"))) int DllCanUnloadNow() noexcept
{
    return fintrans::FileControl::liveObjects() == 0 ? com::kOk : com::kFalse;
}
