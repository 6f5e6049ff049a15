#pragma once

// What a server library's four entry points do, written once: each library keeps only its
// extern "C" functions, which name its class and hand over to these. Nothing thrown inside
// leaves them.

#include "objectfactory.h"

#include <cstring>

namespace com {

// DllGetClassObject of a library with one class `ownProgId` offering `Interface`; `make`
// creates the object.
template<typename Interface, typename Make>
int serveClassObject(const char *ownProgId, const char *progId, const char *interfaceId, void **object,
                     Make make) noexcept
{
    if (!object)
        return kFailed;
    *object = nullptr;
    try {
        if (!progId || std::strcmp(progId, ownProgId) != 0)
            return kClassNotAvailable;
        if (!interfaceId || std::strcmp(interfaceId, Interface::interfaceId) != 0)
            return kNoInterface;
        Interface *made = make();
        *object = made;
        return made ? kOk : kFailed;
    } catch (...) {
        return kFailed;
    }
}

// DllRegisterServer: registers `ownProgId` for the library that holds `symbol`.
inline int serveRegister(const char *ownProgId, const void *symbol) noexcept
{
    try {
        const QString path = libraryPathOf(symbol);
        if (path.isEmpty())
            return kFailed;
        return registerClass(QString::fromLatin1(ownProgId), path) ? kOk : kFailed;
    } catch (...) {
        return kFailed;
    }
}

// DllUnregisterServer.
inline int serveUnregister(const char *ownProgId) noexcept
{
    try {
        return unregisterClass(QString::fromLatin1(ownProgId)) ? kOk : kFailed;
    } catch (...) {
        return kFailed;
    }
}

} // namespace com
