/*
 * Handles paths on two levels. The splitting helpers work on the text alone, accept both
 * separators and build on lastSeparator; the tests, CreateFolderPath and MakeTempFileName ask the
 * file system through Qt. AddBackslash joins the two, giving folder paths the closing separator
 * that the code appending names or walking prefixes relies on.
 */
#include "pathutil.h"

#include <vberror.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace util {

namespace {

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

qsizetype lastSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (isSeparator(path.at(i)))
            return i;
    }
    return -1;
}

bool isBlank(const QString &path)
{
    return path.trimmed().isEmpty();
}

QString standardFolder(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location);
}

} // namespace

QString TrimAtNul(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return (nul < 0 ? text : text.left(nul)).toString();
}

QString StripQuotes(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    // The length test keeps a lone quote, which both starts and ends with a quote, from being
    // stripped. Blanks inside the quotes stay, because trimming comes first.
    if (trimmed.size() > 1 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"'))
        return trimmed.mid(1, trimmed.size() - 2).toString();
    return trimmed.toString();
}

QString GetParentPath(const QString &path)
{
    const qsizetype at = lastSeparator(path);
    // Cuts at the separator itself: "/a/b/" gives "/a/b", and "/file" gives the empty text rather
    // than "/".
    return at < 0 ? path : path.left(at);
}

QString AddBackslash(const QString &path)
{
    if (!path.isEmpty() && isSeparator(path.back()))
        return path;
    // A path that mixes both separators, or has none, gets "/".
    const bool windowsForm = path.contains(u'\\') && !path.contains(u'/');
    return path + (windowsForm ? u'\\' : u'/');
}

QString FileNameOf(const QString &path)
{
    // lastSeparator gives -1 when there is none, so the cut starts at 0 and keeps the whole text.
    // In "C:\Data\a.tns" it gives 7, and the name starts at 8.
    return path.mid(lastSeparator(path) + 1);
}

QString BaseNameOf(const QString &path)
{
    const QString name = FileNameOf(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension goes: "a.tar.gz" gives "a.tar".
    return dot < 0 ? name : name.left(dot);
}

bool PathExists(const QString &path)
{
    // Only the emptiness test trims: a name with a trailing blank is a different file.
    if (isBlank(path))
        return false;
    return QFileInfo::exists(path);
}

bool FileExists(const QString &path)
{
    return PathExists(path);
}

bool IsFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool IsFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isDir();
}

bool IsReadOnlyFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // Looks at the owner's permission bit, not at the rights of the current user, so false does
    // not promise that this process may write.
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

bool IsHiddenFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.fileName().startsWith(u'.');
}

bool IsSystemFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

QString GetShortPath(const QString &path)
{
    return path;
}

Result<QString> GetLongPath(const QString &path)
{
    // An empty path is a success with an empty value, not a failure, so callers get no message for
    // it.
    if (path.isEmpty())
        return QString();
    if (!QFileInfo::exists(path))
        return fail(vb::errorDescription(53));
    return path;
}

QString MakeTempFileName(const QString &extension)
{
    QString folder = QDir::tempPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = GetAppFolder();
    folder = AddBackslash(folder);
    // 64 random bits: the name cannot be guessed by another user of a shared temporary
    // folder, and a name that happens to exist is drawn again.
    for (;;) {
        // Zero padding keeps the number at 16 hex digits, so every name has the same length before
        // the extension.
        const QString name = QStringLiteral("tnd%1").arg(QRandomGenerator::system()->generate64(), 16, 16,
                                                          QLatin1Char('0'));
        const QString candidate = folder + name + extension;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QString GetAppFolder()
{
    // Qt can tell the program's folder only once the application object exists.
    if (!QCoreApplication::instance())
        return QString();
    return AddBackslash(QCoreApplication::applicationDirPath());
}

bool CreateFolderPath(const QString &path)
{
    if (path.isEmpty() || !path.startsWith(u'/'))
        return false;
    // The closing slash lets the loop reach the last folder too: "/a/b" becomes "/a/b/" and yields
    // the prefixes "/a" and "/a/b". The search starts at 1 because the root needs no creating.
    const QString full = AddBackslash(path);
    for (qsizetype at = full.indexOf(u'/', 1); at >= 0; at = full.indexOf(u'/', at + 1)) {
        const QString prefix = full.left(at);
        if (prefix.endsWith(u'/'))
            continue; // "//" in the middle of a path names no further folder
        if (!PathExists(prefix) && !QDir().mkdir(prefix))
            return false;
    }
    // PathExists also accepts plain files, so a path whose last part is an existing file passes
    // the loop and is turned down here.
    return QFileInfo(full).isDir();
}

QString GetSpecialFolder(int folderId)
{
    // Callers must be ready for an empty text even with a known id, since Qt returns one when it
    // cannot determine a standard folder.
    switch (folderId) {
    case 0x00:
    case 0x10:
        return standardFolder(QStandardPaths::DesktopLocation);
    case 0x05:
    case 0x2e:
        return standardFolder(QStandardPaths::DocumentsLocation);
    case 0x0d:
        return standardFolder(QStandardPaths::MusicLocation);
    case 0x0e:
        return standardFolder(QStandardPaths::MoviesLocation);
    case 0x1a:
    case 0x1c:
        return standardFolder(QStandardPaths::GenericDataLocation);
    case 0x20:
        return standardFolder(QStandardPaths::GenericCacheLocation);
    case 0x24:
        return QStringLiteral("/");
    case 0x25:
        return QStringLiteral("/usr/bin");
    case 0x26:
        return QStringLiteral("/opt");
    case 0x27:
        return standardFolder(QStandardPaths::PicturesLocation);
    case 0x28:
        return QDir::homePath();
    default:
        return QString();
    }
}

} // namespace util
