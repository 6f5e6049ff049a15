// A server library for the object-layer tests, exporting what every server exports.

#include "testinterface.h"

#include <objectfactory.h>

#include <atomic>
#include <cstring>

namespace {

// Objects alive in this loaded copy: the constructor adds one, the destructor takes one off, on
// whichever thread they run.
std::atomic<int> g_live{0};
const char kProgId[] = "comtestserver.Greeter";

class Greeter final : public TestGreeter
{
public:
    Greeter() { ++g_live; }
    ~Greeter() override { --g_live; }
    QString progId() const override { return QString::fromLatin1(kProgId); }
    QString greet(const QString &name) const override { return QStringLiteral("hello ") + name; }
    QString libraryFile() const override { return com::libraryPathOf(reinterpret_cast<const void *>(&kProgId)); }
};

} // namespace

// Past the first check, every failure leaves the caller's pointer null. The ProgID is compared
// before the interface, so a wrong ProgID gives kClassNotAvailable whatever interface was asked
// for.
extern "C" __attribute__((visibility("default"))) int DllGetClassObject(const char *progId, const char *interfaceId,
                                                                       void **object) noexcept
{
    if (!object)
        return com::kFailed;
    *object = nullptr;
    if (!progId || std::strcmp(progId, kProgId) != 0)
        return com::kClassNotAvailable;
    if (!interfaceId || std::strcmp(interfaceId, TestGreeter::interfaceId) != 0)
        return com::kNoInterface;
    try {
        // Held as TestGreeter before it becomes a void pointer, because the caller must cast back
        // to exactly the type stored.
        TestGreeter *made = new Greeter;
        *object = made;
        return com::kOk;
    } catch (...) {
        return com::kFailed;
    }
}

extern "C" __attribute__((visibility("default"))) int DllRegisterServer() noexcept
{
    try {
        // The address of kProgId lies inside this library, so a copy in another folder registers
        // its own path.
        return com::registerClass(QString::fromLatin1(kProgId), com::libraryPathOf(reinterpret_cast<const void *>(&kProgId)))
            ? com::kOk : com::kFailed;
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
    // With one Greeter alive this gives kFalse, since unloading would remove the code its virtual
    // calls and destructor need.
    return g_live == 0 ? com::kOk : com::kFalse;
}
