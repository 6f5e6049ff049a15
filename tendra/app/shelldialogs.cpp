#include "shelldialogs.h"

#include <dialogfolders.h>
#include <MdlRegistory.h>
#include <pathutil.h>

QString DataFileFilter()
{
    return QStringLiteral("入札書類作成ファイル(*.tns);;全てのファイル(*.*)");
}

QString PictureFileFilter()
{
    return QStringLiteral("ビットマップ(*.bmp);;アイコンファイル (*.ico);;メタファイル (*.wmf *.emf);;JPEG ファイル (*.jpg);;"
                          "全ての取込可能画像ﾌｧｲﾙ(*.bmp *.ico *.wmf *.emf *.jpg)");
}

QString BackPictureFileFilter()
{
    return QStringLiteral("ビットマップ(*.bmp);;アイコンファイル (*.ico);;メタファイル (*.wmf *.emf);;GIF ファイル (*.gif);;"
                          "JPEG ファイル (*.jpg);;全てのファイル (*.*)");
}

QString DataDialogFolder()
{
    return UserStartFolder(gtOptions.DataPath);
}

QString StyleDialogFolder()
{
    // Up to and including the last separator of the default style file.
    const QString file = gtOptions.DefStyleFile;
    const qsizetype cut = std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\')));
    const QString folder = cut < 0 ? QString() : file.left(cut + 1);
    // The shipped default style lies in the program's folder: the user's style folder instead.
    return folder.isEmpty() || IsProgramFolderPath(folder) ? UserStartFolder(gtOptions.StylePath) : folder;
}
