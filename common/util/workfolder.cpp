#include "workfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace util {

namespace {

constexpr char kPrefix[] = "tndwork-";
constexpr std::size_t kPrefixLength = sizeof kPrefix - 1;
constexpr char kOwner[] = "owner";
// A folder without its owner file is one whose call died between making it and locking it
// (it may hold the owner file, locked or not, under the name "owner.new"):
// judged by the process its name gives, and only once it is this old, so that a call that is
// about to lock its new folder never loses it.
constexpr time_t kLocklessAge = 60;
// How deep a work folder's own folders go (the folder of the link to a call's source).
constexpr int kDepth = 4;

// The start time of process `pid` in clock ticks since boot (field 22 of /proc/<pid>/stat); 0
// where it cannot be read, -1 where there is no such process.
long long startTimeOf(long long pid)
{
    char name[64];
    std::snprintf(name, sizeof name, "/proc/%lld/stat", pid);
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ESRCH ? -1 : 0;
    char text[1024];
    const ssize_t length = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (length <= 0)
        return 0;
    text[length] = '\0';
    // The command name in brackets may hold blanks and brackets: fields count from the last ')'.
    const char *at = std::strrchr(text, ')');
    if (!at)
        return 0;
    // After ")" come field 3 (the state) to field 22 (the start time), blank-separated.
    for (int field = 2; field < 22 && at; ++field)
        at = std::strchr(at + 1, ' ');
    return at ? std::strtoll(at + 1, nullptr, 10) : 0;
}

// This process's start time; a child forked from it learns its own.
long long ownStartTime()
{
    static std::atomic<long long> seenFor{0};
    static std::atomic<long long> start{0};
    const long long pid = ::getpid();
    if (seenFor.load() != pid) {
        start = startTimeOf(pid);
        seenFor = pid;
    }
    return start.load();
}

// The process id and start time of a work folder's name; false for any other name.
bool parseName(const char *name, long long &pid, long long &start)
{
    if (std::strncmp(name, kPrefix, kPrefixLength) != 0)
        return false;
    char *end = nullptr;
    const char *at = name + kPrefixLength;
    if (*at < '0' || *at > '9')
        return false;
    pid = std::strtoll(at, &end, 10);
    if (*end != '-' || end[1] < '0' || end[1] > '9')
        return false;
    start = std::strtoll(end + 1, &end, 10);
    return *end == '-' && std::strlen(end + 1) == 6 && pid > 0;
}

// Whether `fd` and the status `expected` are one file, owned by this user.
bool sameOwnFile(int fd, const struct stat &expected)
{
    struct stat now {};
    return ::fstat(fd, &now) == 0 && now.st_dev == expected.st_dev && now.st_ino == expected.st_ino
           && now.st_uid == ::geteuid();
}

// Removes what the folder open as `fd` holds of this user's, never following a link (a link is
// removed as a link); false where something stays.
bool removeContents(int fd, int depth)
{
    const int listing = ::dup(fd);
    if (listing < 0)
        return false;
    DIR *dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return false;
    }
    std::vector<std::string> names;
    try {
        while (const dirent *entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.emplace_back(entry->d_name);
        }
    } catch (...) {
        ::closedir(dir);
        return false;
    }
    ::closedir(dir);
    bool all = true;
    for (const std::string &name : names) {
        struct stat status {};
        if (::fstatat(fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || status.st_uid != ::geteuid()) {
            all = false;
            continue;
        }
        if (S_ISDIR(status.st_mode)) {
            const int sub = depth < kDepth ? ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
            const bool emptied = sub >= 0 && sameOwnFile(sub, status) && removeContents(sub, depth + 1);
            if (sub >= 0)
                ::close(sub);
            all = emptied && ::unlinkat(fd, name.c_str(), AT_REMOVEDIR) == 0 && all;
        } else {
            all = ::unlinkat(fd, name.c_str(), 0) == 0 && all;
        }
    }
    return all;
}

// Whether the work folder open as `fd`, named for process `pid` started at `start`, belongs to
// a process that has ended. Its owner lock, where this call takes it, stays held in `lock` until
// the folder is gone.
bool ownerEnded(int fd, long long pid, long long start, const struct stat &folder, int &lock)
{
    lock = ::openat(fd, kOwner, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (lock >= 0) {
        struct stat status {};
        if (::fstat(lock, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
            return false;
        // Held by a living call (of this process as well: each open of the file is its own).
        if (::flock(lock, LOCK_EX | LOCK_NB) != 0)
            return false;
        // A lock let go of is not always a process gone: a host that closes the descriptors it does
        // not know of drops it in the middle of a call. The process the name gives, still there
        // with the same start, is that call.
        return startTimeOf(pid) != start;
    }
    if (errno != ENOENT)
        return false;
    if (::time(nullptr) - folder.st_mtime < kLocklessAge)
        return false;
    const long long now = startTimeOf(pid);
    return now == -1 || (now > 0 && now != start);
}

} // namespace

WorkFolder::WorkFolder(const QString &temporaryFolder)
{
    QString folder = temporaryFolder;
    if (folder.endsWith(u'/'))
        folder.chop(1);
    QByteArray name = QFile::encodeName(folder) + '/' + kPrefix + QByteArray::number(qint64(::getpid())) + '-'
                      + QByteArray::number(ownStartTime()) + "-XXXXXX";
    if (!::mkdtemp(name.data())) {
        m_error = errno;
        return;
    }
    // The owner file is locked under another name and only then given its own: a later call never
    // finds it before it is locked.
    const QByteArray owner = name + '/' + kOwner;
    const QByteArray unlocked = owner + ".new";
    m_lock = ::open(unlocked.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_lock < 0 || ::flock(m_lock, LOCK_EX | LOCK_NB) != 0 || ::rename(unlocked.constData(), owner.constData()) != 0) {
        m_error = errno;
        if (m_lock >= 0) {
            ::close(m_lock);
            m_lock = -1;
            ::unlink(unlocked.constData());
        }
        ::rmdir(name.constData());
        return;
    }
    m_name = name;
    m_owner = owner;
    m_files.reserve(4);
    m_path = QFile::decodeName(name);
}

WorkFolder::~WorkFolder()
{
    if (m_name.isEmpty())
        return;
    // What the folder is known to hold goes first, without allocating; the owner file with it,
    // its lock held until the folder is gone.
    for (const QByteArray &file : m_files)
        ::unlink(file.constData());
    ::unlink(m_owner.constData());
    if (::rmdir(m_name.constData()) != 0) {
        // Something else of the call's stayed in it (a save's file beside its target).
        const int fd = ::open(m_name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            removeContents(fd, 0);
            ::close(fd);
        }
        ::rmdir(m_name.constData());
    }
    ::close(m_lock);
}

QString WorkFolder::newFileName(const QString &extension)
{
    for (;;) {
        const QString candidate = m_path + QStringLiteral("/tnd%1").arg(QRandomGenerator::system()->generate64(), 16, 16,
                                                                        QLatin1Char('0'))
                                  + extension;
        if (!QFileInfo::exists(candidate)) {
            m_files.push_back(QFile::encodeName(candidate));
            return candidate;
        }
    }
}

int removeAbandonedWorkFolders(const QString &temporaryFolder) noexcept
{
    int removed = 0;
    int folder = -1;
    try {
        folder = ::open(QFile::encodeName(temporaryFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            return 0;
        std::vector<std::string> names;
        if (const int listing = ::dup(folder); listing >= 0) {
            if (DIR *dir = ::fdopendir(listing)) {
                while (const dirent *entry = ::readdir(dir)) {
                    if (std::strncmp(entry->d_name, kPrefix, kPrefixLength) == 0)
                        names.emplace_back(entry->d_name);
                }
                ::closedir(dir);
            } else {
                ::close(listing);
            }
        }
        for (const std::string &name : names) {
            long long pid = 0;
            long long start = 0;
            if (!parseName(name.c_str(), pid, start) || (pid == ::getpid() && start == ownStartTime()))
                continue;
            struct stat status {};
            if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(status.st_mode)
                || status.st_uid != ::geteuid())
                continue;
            const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                continue;
            int lock = -1;
            if (sameOwnFile(fd, status) && ownerEnded(fd, pid, start, status, lock) && removeContents(fd, 0)
                && ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0)
                ++removed;
            if (lock >= 0)
                ::close(lock);
            ::close(fd);
        }
    } catch (...) {
    }
    if (folder >= 0)
        ::close(folder);
    return removed;
}

QString temporaryFolderOf(const QString &workFile)
{
    QDir dir = QFileInfo(workFile).absoluteDir();
    for (QDir up = dir;; ) {
        if (up.dirName().startsWith(QLatin1String(kPrefix)))
            return QFileInfo(up.absolutePath()).absolutePath();
        if (!up.cdUp())
            break;
    }
    return dir.absolutePath();
}

bool isWorkFileOfThisProcess(const QString &path)
{
    long long pid = 0;
    long long start = 0;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absoluteDir().dirName());
    return parseName(folder.constData(), pid, start) && pid == ::getpid() && start == ownStartTime();
}

} // namespace util
