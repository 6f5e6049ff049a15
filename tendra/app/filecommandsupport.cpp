/*
 * Builds the main window's caption and looks on disk for the style file of opened data, using only
 * its arguments and the file system. findStyleFile tries the stored path first, then hands its
 * bare file name to findFileInFolder for one candidate folder after another, and the first hit
 * wins.
 */
#include "filecommandsupport.h"

#include <pathutil.h>

#include <QDir>
#include <QFileInfo>

QString mainCaption(const QString &title, const QString &dataFilePath, const QString &styleFilePath)
{
    return title + QStringLiteral("　　データ：") + util::FileNameOf(dataFilePath) + QStringLiteral("　　書式：")
           + util::FileNameOf(styleFilePath);
}

QString findFileInFolder(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || name.isEmpty())
        return QString();
    QString nativeFolder = folder;
    // On Linux a backslash is an ordinary file name character, so QDir would take a Windows-style
    // folder for one odd name.
    nativeFolder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QDir dir(nativeFolder);
    if (!dir.exists())
        return QString();
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &candidate : names) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(candidate);
    }
    return QString();
}

QString findStyleFile(const QString &stored, const QString &defStyleFile, const QString &stylePath,
                      const QStringList &recentStylePaths)
{
    if (stored.isEmpty())
        return QString();
    if (QFileInfo(stored).isFile())
        return stored;
    const QString name = util::FileNameOf(stored);
    if (name.isEmpty())
        return QString();
    // Order is priority here. An empty stylePath may stay in the list, because findFileInFolder
    // answers an empty folder with an empty string.
    QStringList folders{util::GetParentPath(defStyleFile), stylePath};
    for (const QString &recent : recentStylePaths) {
        if (!recent.isEmpty())
            folders.append(util::GetParentPath(recent));
    }
    for (const QString &folder : std::as_const(folders)) {
        const QString found = findFileInFolder(folder, name);
        if (!found.isEmpty())
            return found;
    }
    return stored;
}

