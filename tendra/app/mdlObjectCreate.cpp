#include "mdlObjectCreate.h"

#include <apptitle.h>
#include <msgbox.h>
#include <pathutil.h>

ObjectLayer &objectLayer()
{
    static ObjectLayer layer;
    return layer;
}

void setObjectLayer(ObjectLayer layer)
{
    objectLayer() = std::move(layer);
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
        RegisterServer(serverPath, true);
        RegisterServer(serverPath, false);
        if (layer.canCreate && layer.canCreate(progId))
            return true;
    }
    msgbox::MsgBox(MissingServerMessage(serverPath), msgbox::vbExclamation, gstrTitle);
    return false;
}
