/*
 * Puts its own pread, pread64 and write ahead of the C library's and forwards to those once a
 * test's fault has been considered. Constructing a ChangeAtRead or FailingWritesIn publishes a
 * heap record through a global atomic pointer, and destroying it clears that pointer. The read
 * wrappers count matching reads and may run the test's change, while write asks whether to refuse.
 * With no record installed, calls go straight through.
 */
#include "filefaults.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ReadWatch final
{
    dev_t device = 0;
    ino_t inode = 0;
    int n = 0;
    std::function<void()> change;
    std::atomic<int> reads{0};
};

struct WriteBlock final
{
    QByteArray folder;   // canonical, as /proc names the files
    int errnum = 0;
};

std::atomic<ReadWatch *> g_reads{nullptr};
std::atomic<WriteBlock *> g_writes{nullptr};

// The change runs the test's own file calls; none of them is watched in turn.
thread_local bool t_changing = false;

template<typename Function>
Function next(const char *name)
{
    // RTLD_NEXT searches after the object holding this code, so a wrapper finds the C library's
    // function rather than calling itself.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

void beforeRead(int fd)
{
    ReadWatch *watch = g_reads.load();
    if (!watch || t_changing)
        return;
    struct stat status;
    // Device and inode identify the file under any name or link.
    if (::fstat(fd, &status) != 0 || status.st_dev != watch->device || status.st_ino != watch->inode)
        return;
    // The atomic increment gives each read its own number, so with n = 2 only the second runs the
    // change, before its bytes are fetched.
    if (++watch->reads == watch->n && watch->change) {
        t_changing = true;
        watch->change();
        t_changing = false;
    }
}

// The error number a write into `fd` fails with, 0 for a write that goes through.
int refusal(int fd)
{
    const WriteBlock *block = g_writes.load();
    if (!block || t_changing)
        return 0;
    char link[48];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    // readlink writes no terminating null, so the checks below go by length.
    const ssize_t length = ::readlink(link, target, sizeof target);
    const auto folder = std::size_t(block->folder.size());
    // For "/tmp/a" (6 bytes), "/tmp/a/x" has its slash at index 6 and is refused; "/tmp/ab/x" has
    // 'b' there and passes. Files in subfolders match too.
    if (length <= 0 || std::size_t(length) <= folder || target[folder] != '/'
        || std::memcmp(target, block->folder.constData(), folder) != 0)
        return 0;
    return block->errnum;
}

} // namespace

extern "C" ssize_t pread(int fd, void *buffer, size_t count, off_t offset)
{
    using Pread = ssize_t (*)(int, void *, size_t, off_t);
    static const auto system = next<Pread>("pread");
    beforeRead(fd);
    return system(fd, buffer, count, offset);
}

extern "C" ssize_t pread64(int fd, void *buffer, size_t count, off_t offset)
{
    using Pread = ssize_t (*)(int, void *, size_t, off_t);
    static const auto system = next<Pread>("pread64");
    beforeRead(fd);
    return system(fd, buffer, count, offset);
}

extern "C" ssize_t write(int fd, const void *buffer, size_t count)
{
    using Write = ssize_t (*)(int, const void *, size_t);
    static const auto system = next<Write>("write");
    if (const int errnum = refusal(fd)) {
        errno = errnum;
        return -1;
    }
    return system(fd, buffer, count);
}

namespace testsupport {

ChangeAtRead::ChangeAtRead(const QString &path, int n, std::function<void()> change)
{
    auto *watch = new ReadWatch;
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        watch->device = status.st_dev;
        watch->inode = status.st_ino;
    }
    watch->n = n;
    watch->change = std::move(change);
    // Published only when filled in, so a reading thread cannot meet a half-set record.
    delete g_reads.exchange(watch);
}

ChangeAtRead::~ChangeAtRead()
{
    delete g_reads.exchange(nullptr);
}

int ChangeAtRead::reads() const
{
    const ReadWatch *watch = g_reads.load();
    return watch ? watch->reads.load() : 0;
}

FailingWritesIn::FailingWritesIn(const QString &folder, int errnum)
{
    auto *block = new WriteBlock;
    block->folder = QFile::encodeName(QFileInfo(folder).canonicalFilePath());
    block->errnum = errnum;
    delete g_writes.exchange(block);
}

FailingWritesIn::~FailingWritesIn()
{
    delete g_writes.exchange(nullptr);
}

} // namespace testsupport
