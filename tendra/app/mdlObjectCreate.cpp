/*
 * Creates companion library objects through a replaceable layer and repairs their registration
 * when creation fails. After a failed first try, EnsureObjectRegistered tests the ProgID,
 * registers the library anew and tests again; only when that fails too does the user see a
 * message.
 */
#include "mdlObjectCreate.h"

#include <fintransfilecontrol.h>
#include <objectfactory.h>
#include <vermove4filecontrol.h>

#include <apptitle.h>
#include <msgbox.h>
#include <pathutil.h>

namespace {

// Creating proves that the registration works; the object is released at once.
bool canCreateByProgId(const QString &progId)
{
    // The object's type is fixed at compile time, so each ProgID needs its own branch. An unknown
    // one counts as not creatable.
    if (progId.compare(kFintransProgId, Qt::CaseInsensitive) == 0)
        return bool(com::CreateObject<com::FintransFileControl>(progId));
    if (progId.compare(QStringLiteral("vermove4.FileControl"), Qt::CaseInsensitive) == 0)
        return bool(com::CreateObject<com::Vermove4FileControl>(progId));
    return false;
}

ObjectLayer programObjectLayer()
{
    return ObjectLayer{
        canCreateByProgId,
        [](const QString &path) { return com::registerServer(path) == com::kOk; },
        [](const QString &path) { return com::unregisterServer(path) == com::kOk; },
    };
}

} // namespace

ObjectLayer &objectLayer()
{
    static ObjectLayer layer = programObjectLayer();
    return layer;
}

void setObjectLayer(ObjectLayer layer)
{
    // Only canCreate decides whether a layer is empty. The other two calls may be unset, and
    // RegisterServer then returns false.
    objectLayer() = layer.canCreate ? std::move(layer) : programObjectLayer();
}

std::shared_ptr<com::FintransFileControl> CreateFintransFileControl()
{
    return CreateObjectRepair(kFintransProgId, FintransServerPath(),
                              [] { return com::CreateObject<com::FintransFileControl>(kFintransProgId); });
}

QString FintransServerPath()
{
    return util::GetAppFolder() + QStringLiteral("libfintrans.so");
}

QString MissingServerMessage(const QString &serverPath)
{
    return QStringLiteral("このアプリケーションを正常に動作させるために必要なファイル '") + util::FileNameOf(serverPath)
           + QStringLiteral("' が見つからないか登録されていません。") + QStringLiteral("\r\n")
           + QStringLiteral("アプリケーションを再インストールして下さい。");
}

bool RegisterServer(const QString &file, bool unregister)
{
    if (!util::IsFile(file))
        return false;
    const ObjectLayer &layer = objectLayer();
    const auto &call = unregister ? layer.unregisterServer : layer.registerServer;
    return call && call(file);
}

bool EnsureObjectRegistered(const QString &progId, const QString &serverPath)
{
    const ObjectLayer &layer = objectLayer();
    if (layer.canCreate && layer.canCreate(progId))
        return true;
    if (util::IsFile(serverPath)) {
        // Both results are ignored on purpose: unregistering may fail when nothing was registered,
        // and only the second creation test counts.
        RegisterServer(serverPath, true);
        RegisterServer(serverPath, false);
        if (layer.canCreate && layer.canCreate(progId))
            return true;
    }
    // Reached at once when the library file does not exist, otherwise after the failed repair.
    msgbox::MsgBox(MissingServerMessage(serverPath), msgbox::vbExclamation, gstrTitle);
    return false;
}
