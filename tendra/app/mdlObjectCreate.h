#pragma once

// Creating the companion libraries' objects with self-repair: when an object cannot be made
// but its library is where it belongs, the library is registered anew through the object
// layer and creation is tried once more; when it still fails, a message names the file.

#include <QString>

#include <functional>
#include <memory>

namespace com {
class FintransFileControl;
}

// The object layer's calls that repair needs: by default the program's own object layer
// (platform/com); tests install their own, and an empty layer puts the default back.
struct ObjectLayer final
{
    std::function<bool(const QString &progId)> canCreate;  // creates and releases at once
    std::function<bool(const QString &libraryPath)> registerServer;
    std::function<bool(const QString &libraryPath)> unregisterServer;
};
void setObjectLayer(ObjectLayer layer);
ObjectLayer &objectLayer();

// The library that serves the review-file converter, in the program folder.
inline const QString kFintransProgId = QStringLiteral("fintrans.FileControl");
QString FintransServerPath();

// Unregisters (unregister true) or registers the library; false when the file does not exist
// or the layer refuses.
bool RegisterServer(const QString &file, bool unregister);

// True when the ProgID can be created, after re-registering its library when needed; else
// a warning names the missing file.
bool EnsureObjectRegistered(const QString &progId, const QString &serverPath);

// The warning for a library that is missing or cannot be registered.
QString MissingServerMessage(const QString &serverPath);

// Creates with `create`; on failure repairs the registration and tries once more. Returns
// what `create` gave the last time (an empty object when it failed).
template<typename Create>
auto CreateObjectRepair(const QString &progId, const QString &serverPath, Create create) -> decltype(create())
{
    auto object = create();
    if (!object && EnsureObjectRegistered(progId, serverPath))
        object = create();
    return object;
}

// The review-data import's converter object, repaired when needed; empty when it cannot be made
// (the user has seen the message naming the library).
std::shared_ptr<com::FintransFileControl> CreateFintransFileControl();
