// The four entry points through which the object layer makes and registers this library's
// class. Nothing thrown inside may leave them.

#include "filecontrol.h"

#include <serverexports.h>

namespace {

const char kProgId[] = "vermove4.FileControl";

} // namespace

extern "C" __attribute__((visibility("default"))) int DllGetClassObject(const char *progId, const char *interfaceId,
                                                                       void **object) noexcept
{
    return com::serveClassObject<com::Vermove4FileControl>(kProgId, progId, interfaceId, object,
                                                            [] { return new vermove4::FileControl; });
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
    return vermove4::FileControl::liveObjects() == 0 ? com::kOk : com::kFalse;
}
