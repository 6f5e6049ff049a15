#include "readerprocess.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Set by the sanitizer runtimes only (a crash reporter's hook); absent in a plain build.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace util {

namespace {

// The sanitizers reserve terabytes of address space for their shadow memory: a limit on the
// address space would stop the child before it did anything. Their builds watch the child's
// resident memory alone.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kShadowMemory = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kShadowMemory = true;
#else
constexpr bool kShadowMemory = false;
#endif
#else
constexpr bool kShadowMemory = false;
#endif

// How often the parent looks at the child's memory while it waits.
constexpr int kWatchMilliseconds = 20;

// The exit status of a child that ended without a result (an exception in `read`), and of one
// that went past the memory limit between two looks of the parent's.
constexpr int kNoResult = 3;
constexpr int kOutOfMemory = 4;

// Field 0 (total size) or 1 (resident set) of /proc/<pid>/statm, in bytes; -1 when it cannot
// be read. Plain system calls: the child uses it too, before it may allocate.
qint64 statmBytes(pid_t pid, int field)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/statm", int(pid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[256];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    text[n] = '\0';
    char *at = text;
    long long pages = -1;
    for (int i = 0; i <= field; ++i) {
        char *end = nullptr;
        pages = std::strtoll(at, &end, 10);
        if (end == at)
            return -1;
        at = end;
    }
    return qint64(pages) * ::sysconf(_SC_PAGESIZE);
}

// The peak resident set of this process in bytes (VmHWM), -1 when it cannot be read. A forked
// child's peak starts at what it holds when it starts, not at the parent's peak.
qint64 peakResidentBytes()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[4096];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    text[n] = '\0';
    const char *line = std::strstr(text, "VmHWM:");
    if (!line)
        return -1;
    return qint64(std::strtoll(line + 6, nullptr, 10)) * 1024;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

[[noreturn]] void runChild(const std::function<QByteArray()> &read, const ReaderLimits &limits, qint64 baseline, int out)
{
    // The reader dies of its own faults: no handler or hook of the parent's (a crash reporter's,
    // say) runs here and takes the fault for one of the parent's.
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
        ::signal(signal, SIG_DFL);
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(nullptr);
    // A crash leaves no core file in the user's folder.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (!kShadowMemory) {
        // A child that grows faster than the parent looks meets this cap of its address space,
        // set well above the limit so that the limit is what normally stops it.
        const qint64 size = statmBytes(::getpid(), 0);
        if (size >= 0) {
            const rlim_t cap = rlim_t(size + 2 * limits.memory);
            const rlimit addressSpace{cap, cap};
            ::setrlimit(RLIMIT_AS, &addressSpace);
        }
    }
    int status = kNoResult;
    try {
        const QByteArray bytes = read();
        // A library that meets a failed allocation may give up quietly and hand back part of
        // the file: a child that went past the limit has no result, whatever it returned.
        if (baseline >= 0 && peakResidentBytes() > baseline + limits.memory)
            status = kOutOfMemory;
        else if (writeAll(out, bytes))
            status = 0;
    } catch (...) {
    }
    ::close(out);
    ::_exit(status);   // no exit handlers: they belong to the parent
}

} // namespace

Result<QByteArray> readInChildProcess(const std::function<QByteArray()> &read, const ReaderLimits &limits)
{
    // The child starts with what the parent holds; what it takes on top counts against the limit.
    const qint64 baseline = statmBytes(::getpid(), 1);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return fail(QStringLiteral("no pipe to a reader process"));
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return fail(QStringLiteral("no reader process"));
    }
    if (child == 0) {
        ::close(fds[0]);
        runChild(read, limits, baseline, fds[1]);
    }
    ::close(fds[1]);

    enum class Stop { None, Time, Memory };
    Stop stop = Stop::None;
    const QDeadlineTimer deadline(limits.time);
    QElapsedTimer sinceWatch;
    sinceWatch.start();
    const auto overLimit = [&]() {
        if (deadline.hasExpired())
            return Stop::Time;
        const qint64 resident = statmBytes(child, 1);
        if (baseline >= 0 && resident > baseline + limits.memory)
            return Stop::Memory;
        return Stop::None;
    };

    QByteArray bytes;
    bool open = true;
    while (open && stop == Stop::None) {
        pollfd wait{fds[0], POLLIN, 0};
        const int timeout = int(qBound(qint64(0), deadline.remainingTime(), qint64(kWatchMilliseconds)));
        const int ready = ::poll(&wait, 1, timeout);
        if (ready > 0) {
            char buffer[65536];
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n > 0)
                bytes.append(buffer, qsizetype(n));
            else if (n == 0 || errno != EINTR)
                open = false;
        } else if (ready < 0 && errno != EINTR) {
            open = false;
        }
        if (ready <= 0 || sinceWatch.hasExpired(kWatchMilliseconds)) {
            stop = overLimit();
            sinceWatch.restart();
        }
    }
    ::close(fds[0]);

    // The pipe is closed; the child still has to end, within the same limits.
    int status = 0;
    for (;;) {
        if (stop != Stop::None) {
            ::kill(child, SIGKILL);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            break;
        if (ended < 0 && errno != EINTR)
            return fail(QStringLiteral("the reader process was lost"));
        ::usleep(2000);
        stop = overLimit();
    }
    switch (stop) {
    case Stop::Time:
        return fail(QStringLiteral("the reader took longer than %1 seconds").arg(double(limits.time.count()) / 1000.0));
    case Stop::Memory:
        return fail(QStringLiteral("the reader took more than %1 MB of memory").arg(limits.memory >> 20));
    case Stop::None:
        break;
    }
    if (WIFSIGNALED(status))
        return fail(QStringLiteral("the reader stopped on signal %1").arg(WTERMSIG(status)));
    if (WIFEXITED(status) && WEXITSTATUS(status) == kOutOfMemory)
        return fail(QStringLiteral("the reader took more than %1 MB of memory").arg(limits.memory >> 20));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return fail(QStringLiteral("the reader ended without a result (status %1)").arg(WEXITSTATUS(status)));
    return bytes;
}

} // namespace util
