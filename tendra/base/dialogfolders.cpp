/*
 * Chooses the folder a file dialog opens in and stores the one it was last used in. A proposed
 * path is first reduced to an existing folder, then rejected if it lies in the program's own
 * places, which leaves the documents folder. RememberDialogFolder stores without that second test,
 * so DialogStartFolder applies it when it reads the value back.
 */
#include "dialogfolders.h"

#include "apptitle.h"
#include "mdlRegControl.h"

#include <pathutil.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {

const QString kSection = QStringLiteral("DialogFolders");

QString canonical(const QString &path)
{
    // canonicalFilePath resolves links but is empty for a path that does not exist; the cleaned
    // absolute path then stands in, its links unresolved.
    const QFileInfo info(path);
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : resolved;
}

bool isInside(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString root = canonical(folder);
    const QString target = canonical(path);
    // The added slash keeps siblings out: with root /opt/app, /opt/app/x is inside but /opt/apple
    // is not.
    return target == root || target.startsWith(root + QLatin1Char('/'));
}

// The folder of a path: the path itself when it is a folder, else its parent when that exists.
QString folderOfPath(const QString &path)
{
    if (path.trimmed().isEmpty())
        return QString();
    const QFileInfo info(path);
    if (info.isDir())
        return info.absoluteFilePath();
    // A file need not exist yet: /home/u/new.txt gives /home/u if that is a folder. Higher
    // ancestors are not tried.
    const QFileInfo parent(info.absolutePath());
    return parent.isDir() && !info.fileName().isEmpty() ? parent.absoluteFilePath() : QString();
}

} // namespace

bool IsProgramFolderPath(const QString &path)
{
    // applicationDirPath needs the application object; without one, no path counts as the
    // program's.
    if (!QCoreApplication::instance() || path.trimmed().isEmpty())
        return false;
    const QString program = QCoreApplication::applicationDirPath();
    const QStringList folders = {program, program + QStringLiteral("/../share/tendra"),
                                 program + QStringLiteral("/resources"), qEnvironmentVariable("TENDRA_RESOURCE_DIR")};
    for (const QString &folder : folders)
        if (!folder.isEmpty() && QFileInfo::exists(folder) && isInside(path, folder))
            return true;
    return false;
}

QString UserDocumentsFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return util::AddBackslash(documents);
}

QString UserStartFolder(const QString &proposed)
{
    const QString folder = folderOfPath(proposed);
    if (folder.isEmpty() || IsProgramFolderPath(folder))
        return UserDocumentsFolder();
    return util::AddBackslash(folder);
}

QString DialogStartFolder(const QString &dialog, const QString &fallback)
{
    const QString last = ReadRegString(gstrTitle, kSection, dialog, QString());
    // The remembered folder may have been removed since, so it is tested again before use.
    if (!last.isEmpty() && QFileInfo(last).isDir() && !IsProgramFolderPath(last))
        return util::AddBackslash(last);
    return UserStartFolder(fallback);
}

void RememberDialogFolder(const QString &dialog, const QString &chosenPath)
{
    const QString folder = folderOfPath(chosenPath);
    if (!folder.isEmpty())
        WriteRegString(gstrTitle, kSection, dialog, folder);
}
