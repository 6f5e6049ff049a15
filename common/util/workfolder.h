#pragma once

// The work files a converter library call puts into the temporary folder, and what a call whose
// process died leaves there.
//
// A call's work files lie in a folder of its own, "tndwork-<pid>-<start>-XXXXXX" (the process id,
// the process's start time in clock ticks since boot, six random characters), readable by this
// user only, which holds the file "owner" locked (flock) as long as the call lives. A folder whose
// owner lock can be taken, and whose process (the id and start time its name gives) is gone,
// belongs to a call that ended: a lock is let go of when the process that held it ends, but also
// when a host closes descriptors it does not know of, in the middle of a call. Such a folder is
// removed by the next call of either library (removeAbandonedWorkFolders): only folders of this
// user, of this form, never through a symbolic link, and only what lies inside them.

#include <QByteArray>
#include <QString>

#include <vector>

namespace util {

class WorkFolder final
{
public:
    // Makes the folder in `temporaryFolder`; made() tells whether it was made, error() the
    // system's error number where it was not.
    explicit WorkFolder(const QString &temporaryFolder);
    // Removes the folder and everything in it. Allocates nothing where it can: it also runs as
    // memory that ran out ends a call.
    ~WorkFolder();
    WorkFolder(const WorkFolder &) = delete;
    WorkFolder &operator=(const WorkFolder &) = delete;

    bool made() const { return !m_path.isEmpty(); }
    int error() const { return m_error; }
    // The folder, without a trailing separator.
    const QString &path() const { return m_path; }
    // A fresh name in the folder ending in `extension` ("tnd" and 16 hexadecimal digits, then
    // `extension` as given, its dot included); the file is not created.
    QString newFileName(const QString &extension);

private:
    QString m_path;
    QByteArray m_name;
    QByteArray m_owner;
    std::vector<QByteArray> m_files;
    int m_lock = -1;
    int m_error = 0;
};

// Removes from `temporaryFolder` the work folders of calls whose process has ended (see above);
// returns how many it removed. Each member of either library that works on a file runs it first.
// Never fails: a folder it cannot judge or remove (or find memory to judge) stays.
int removeAbandonedWorkFolders(const QString &temporaryFolder) noexcept;

// The temporary folder a work file of a WorkFolder lies in (the folder above its work folder);
// the file's own folder for any other file.
QString temporaryFolderOf(const QString &workFile);

// Whether `path` names a file in the work folder of a call of this process: a file one converter
// library writes for the other on its way through the caller's file, never the caller's own.
bool isWorkFileOfThisProcess(const QString &path);

} // namespace util
