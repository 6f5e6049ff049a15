#pragma once

// Creating objects by ProgID. The library of a ProgID is found through the per-user class
// registration (settings store "Tendra"/"Classes", section "ProgID", value name = the ProgID,
// value = the library's path, as DllRegisterServer writes it) and otherwise as
// lib<first part of the ProgID in lower case>.so ("vermove4.FileControl" -> libvermove4.so) in
// the program's own folder, else beside this layer's own library (libtendracom.so), where the
// converter libraries are installed. A missing library, a library without the factory or a
// class the library does not make gives a null object and a message, never a crash; a library
// that lies in none of its places is said with every place looked in (libraryPlacesFor).

#include "comobject.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace com {

namespace detail {
// Loads the library of `progId` and asks it for the interface. On success returns the object
// and sets `library` to the handle the object needs alive; on failure returns null.
void *createRaw(const QString &progId, const char *interfaceId, std::shared_ptr<void> &library, QString *error);
} // namespace detail

template<typename Interface>
std::shared_ptr<Interface> CreateObject(const QString &progId, QString *error = nullptr)
{
    std::shared_ptr<void> library;
    void *raw = detail::createRaw(progId, Interface::interfaceId, library, error);
    if (!raw)
        return {};
    // The object goes first, the library after it: the deleter holds the library.
    return std::shared_ptr<Interface>(static_cast<Interface *>(raw), [library](Interface *object) {
        delete static_cast<Object *>(object);
    });
}

// Where the library of a ProgID is looked for (registration first, then the program folder,
// then the folder of libtendracom.so).
QString libraryPathFor(const QString &progId);

// Every place the library of a ProgID is looked for, in turn: the registered path alone when
// there is one, else the program folder and the folder of libtendracom.so (once when they are
// the same). A message about a library that could not be loaded names them all.
QStringList libraryPlacesFor(const QString &progId);

// The registration entries (what DllRegisterServer and DllUnregisterServer write).
bool registerClass(const QString &progId, const QString &libraryPath);
bool unregisterClass(const QString &progId);

// Loads a server library and runs its DllRegisterServer / DllUnregisterServer (kOk on success).
int registerServer(const QString &libraryPath, QString *error = nullptr);
int unregisterServer(const QString &libraryPath, QString *error = nullptr);

// The path of the shared library that holds `address` (a server finds itself by it).
QString libraryPathOf(const void *address);

} // namespace com
