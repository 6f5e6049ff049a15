#include "safesave.h"

#include "systemerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace util {

namespace {

// The name pattern of the temporary file beside a target: hidden, and the target's name with a
// random suffix, so that a leftover is recognised as belonging to that target.
QString temporaryTemplate(const QFileInfo &target)
{
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX");
}

// Temporary files of this target that a save killed before its rename left behind (the system
// offers no nameless file on every file system, and earlier versions named theirs at once).
// They hold no data of the user's: the target itself was never touched.
void removeLeftoverTemporaries(const QFileInfo &target)
{
    const QString prefix = QStringLiteral(".") + target.fileName() + QStringLiteral(".");
    QDir folder = target.absoluteDir();
    // Compared by hand: a name filter would read brackets or stars in the target's name.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        const QStringView suffix = QStringView(entry).mid(prefix.size());
        const bool generated = entry.startsWith(prefix) && suffix.size() == 6
                               && std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
                                      return c.isLetterOrNumber() && c.unicode() < 0x80;
                                  });
        if (generated)
            folder.remove(entry);
    }
}

const QString kNotVerified = QStringLiteral("the written file could not be verified");

} // namespace

Result<void> replaceFile(const QString &from, const QString &to)
{
    // rename(2) replaces the target in one step: at every moment either the old or the new
    // file is there under the target's name.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return fail(SystemErrorText(errno));
    // The rename itself is durable once the folder's entry is on the disk; a folder that cannot
    // be synced still holds the new file, so that is no failure.
    const int folder = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

Result<void> saveVerified(const QString &givenPath, const QByteArray &bytes, bool (*verify)(const QByteArray &))
{
    // A link is written through, not replaced by a file of its own.
    const QFileInfo given(givenPath);
    const QString path = given.isSymLink() && !given.canonicalFilePath().isEmpty() ? given.canonicalFilePath() : givenPath;
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        return fail(SystemErrorText(ENOENT));
    // A file the user protected against writing stays as it is, as it did when it had to be
    // deleted before it could be written again.
    if (target.exists() && !target.isWritable())
        return fail(SystemErrorText(EACCES));
    removeLeftoverTemporaries(target);
    // Where the system allows it the temporary file has no name until it is complete and
    // verified (it is named by fileName() below, right before the rename): a save killed before
    // then leaves nothing behind in the user's folder. Its name must not be asked for earlier.
    QTemporaryFile file(temporaryTemplate(target));
    if (!file.open())
        return fail(file.errorString());
    // On the disk before it may replace the old file: a crash right after the rename must not
    // leave an empty file under the target's name.
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        return fail(file.errorString());
    // The new file gets the permissions of the one it replaces, or the usual ones for a new file.
    file.setPermissions(target.exists() ? QFile::permissions(path)
                                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // What the file holds now is what is checked, not the bytes that were handed to it.
    if (!file.seek(0))
        return fail(kNotVerified);
    const QByteArray readBack = file.readAll();
    const bool verified = !readBack.isEmpty() && readBack == bytes && (!verify || verify(readBack));
    if (!verified)
        return fail(kNotVerified);
    file.close();
    // rename(2) replaces the target in one step; until then the old file is untouched. Should
    // the rename fail, the temporary file is removed with `file`.
    if (const Result<void> replaced = replaceFile(file.fileName(), path); !replaced)
        return replaced;
    file.setAutoRemove(false);
    return {};
}

} // namespace util
