#pragma once

// The object layer that stands in for COM servers: a library (fintrans, vermove4) makes its
// classes by ProgID through four exported C functions, and the host creates them with
// com::CreateObject<Interface>(progId).
//
// The C ABI every server library exports (all noexcept, no exception ever leaves them):
//
//     int DllGetClassObject(const char *progId, const char *interfaceId, void **object);
//         Creates the class named by progId and stores a pointer to its `interfaceId`
//         interface (a class derived from com::Object) in *object. kOk, or kClassNotAvailable
//         for an unknown ProgID, kNoInterface for an interface the class lacks, kFailed.
//     int DllRegisterServer();    writes the ProgID -> library entries of its classes
//     int DllUnregisterServer();  removes them
//     int DllCanUnloadNow();      kOk when no object of the library is alive, else kFalse
//
// Both sides include the interface headers of this folder and are built by the same compiler,
// so the objects are plain C++ objects; the host deletes them through the virtual destructor
// before it lets go of the library.

#include <QString>

namespace com {

enum Status : int {
    kOk = 0,
    kFalse = 1,
    kClassNotAvailable = -1,
    kNoInterface = -2,
    kFailed = -3,
};

class Object
{
public:
    virtual ~Object();
    virtual QString progId() const = 0;
};

} // namespace com

extern "C" {
using DllGetClassObjectFunction = int (*)(const char *progId, const char *interfaceId, void **object);
using DllRegisterServerFunction = int (*)();
using DllUnregisterServerFunction = int (*)();
using DllCanUnloadNowFunction = int (*)();
}
