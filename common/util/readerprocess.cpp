#include "readerprocess.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QString>

#include <glib.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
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
// The exit status of a child in which an allocation failed: the cap of its address space.
constexpr int kAllocationFailed = 5;

// The cap of the child's address space: its own, or the lower one that the user's processes
// inherit (a "ulimit -v"); never above what the program itself was given.
rlim_t addressSpaceCap(qint64 size, const ReaderLimits &limits)
{
    rlim_t cap = rlim_t(size + 2 * limits.memory);
    rlimit inherited{};
    if (::getrlimit(RLIMIT_AS, &inherited) == 0 && inherited.rlim_cur != RLIM_INFINITY)
        cap = std::min(cap, inherited.rlim_cur);
    return cap;
}

// A library's allocator that gives up instead of returning (glib's ends the process with an
// error message when an allocation fails): in the reader child that message ends the child as
// out of memory, not as a crash. Every other message goes where it would have gone.
GLogWriterOutput readerLogWriter(GLogLevelFlags level, const GLogField *fields, gsize count, gpointer data)
{
    if (level & G_LOG_LEVEL_ERROR) {
        for (gsize i = 0; i < count; ++i) {
            if (std::strcmp(fields[i].key, "MESSAGE") != 0 || !fields[i].value)
                continue;
            const char *message = static_cast<const char *>(fields[i].value);
            if (std::strstr(message, "failed to allocate"))
                ::_exit(kAllocationFailed);
        }
    }
    return g_log_writer_default(level, fields, count, data);
}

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

// The processor time the child may take, in whole seconds: its time limit, rounded up. A
// reader works on one thread, so it cannot take more processor time than time on the clock.
rlim_t processorSeconds(const ReaderLimits &limits)
{
    return rlim_t(std::max<qint64>(1, (qint64(limits.time.count()) + 999) / 1000));
}

[[noreturn]] void runChild(const std::function<QByteArray()> &read, const ReaderLimits &limits, qint64 baseline,
                           pid_t parent, int out, int output)
{
    // The child dies with the program, however the program ends (killed, crashed, ended by a
    // test runner's timeout): without it a looping or growing reader would run on without the
    // parent that watches its limits. A parent that ended before this line was reached left an
    // orphan that the kernel will not signal: it is told by its changed parent.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(kNoResult);
    // A library's warnings go to a pipe that the parent reads within bounds, never into the
    // program's own output.
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
    if (output > STDERR_FILENO)
        ::close(output);
    // The reader dies of its own faults: no handler or hook of the parent's (a crash reporter's,
    // say) runs here and takes the fault for one of the parent's.
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGXCPU})
        ::signal(signal, SIG_DFL);
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(nullptr);
    // A crash leaves no core file in the user's folder.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // Limits of its own, which hold without the parent: a looping reader ends at its processor
    // time (SIGXCPU, then SIGKILL a second later)...
    const rlim_t seconds = processorSeconds(limits);
    const rlimit processor{seconds, seconds + 1};
    ::setrlimit(RLIMIT_CPU, &processor);
    if (!kShadowMemory) {
        // ...and a growing one at this cap of its address space, set well above the memory limit
        // so that the limit is what normally stops it. A lower cap the user set for the
        // program's processes stays: the child is no exception to it.
        const qint64 size = statmBytes(::getpid(), 0);
        if (size >= 0) {
            const rlim_t cap = addressSpaceCap(size, limits);
            const rlimit addressSpace{cap, cap};
            ::setrlimit(RLIMIT_AS, &addressSpace);
        }
    }
    // An allocation that fails inside the library ends the child as out of memory.
    g_log_set_writer_func(&readerLogWriter, nullptr, nullptr);
    int status = kNoResult;
    try {
        const QByteArray bytes = read();
        // A library that meets a failed allocation may give up quietly and hand back part of
        // the file: a child that went past the limit has no result, whatever it returned.
        if (baseline >= 0 && peakResidentBytes() > baseline + limits.memory)
            status = kOutOfMemory;
        else if (writeAll(out, bytes))
            status = 0;
    } catch (const std::bad_alloc &) {
        status = kAllocationFailed;   // the cap of its address space
    } catch (...) {
    }
    ::close(out);
    ::_exit(status);   // no exit handlers: they belong to the parent
}

// The first bytes of what the child wrote to its standard output and error; the rest is read
// and dropped, so that a child that writes without end neither blocks nor fills memory.
class KeptOutput final
{
public:
    explicit KeptOutput(int fd) : m_fd(fd) { ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK); }
    ~KeptOutput() { ::close(m_fd); }
    KeptOutput(const KeptOutput &) = delete;
    KeptOutput &operator=(const KeptOutput &) = delete;

    int fd() const { return m_fd; }
    bool open() const { return m_open; }

    // Whether the library said anywhere in its output, not only in the kept part, that an
    // allocation failed: glib's allocator before it ends the process, the Jet library when it
    // gave up a value and went on without it.
    bool allocationFailed() const { return m_allocationFailed; }

    // Reads what is there now; false once every writer has closed the pipe.
    bool take()
    {
        char buffer[65536];
        for (int round = 0; m_open && round < 16; ++round) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0) {
                m_kept.append(buffer, qsizetype(std::min<qint64>(n, kKeptOutput - m_kept.size())));
                look(QByteArrayView(buffer, qsizetype(n)));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0 || errno != EAGAIN)
                m_open = false;
            break;
        }
        return m_open;
    }

    // After the child has ended: what is left in the pipe is finite.
    void takeRest()
    {
        while (take()) {
            pollfd wait{m_fd, POLLIN, 0};
            if (::poll(&wait, 1, 0) <= 0)
                break;
        }
    }

    // The kept lines go to the program's warnings: the first lines of a failed read tell what
    // the library made of the file.
    void report() const
    {
        if (!m_kept.trimmed().isEmpty())
            qWarning("The reader process wrote (its first %d bytes at most):\n%s", int(kKeptOutput), m_kept.constData());
    }

private:
    // Looks for the words in what came now and the end of what came before, so that words
    // split between two reads are found too.
    void look(QByteArrayView chunk)
    {
        static constexpr const char *kAllocationFailures[] = {"failed to allocate", "Out of memory"};
        static constexpr qsizetype kLongest = 32;
        if (m_allocationFailed)
            return;
        const QByteArray text = m_tail + chunk.first(std::min(chunk.size(), kLongest)).toByteArray();
        for (const char *words : kAllocationFailures) {
            if (text.contains(words) || chunk.contains(QByteArrayView(words)))
                m_allocationFailed = true;
        }
        m_tail.append(chunk.last(std::min(chunk.size(), kLongest)).toByteArray());
        m_tail = m_tail.right(kLongest);
    }

    static constexpr qsizetype kKeptOutput = 4096;
    int m_fd;
    bool m_open = true;
    QByteArray m_kept;
    QByteArray m_tail;
    bool m_allocationFailed = false;
};

Failure notStarted(int errnum)
{
    return fail(QStringLiteral("the program could not start its reader (%1)").arg(QString::fromLocal8Bit(std::strerror(errnum))));
}

} // namespace

Result<QByteArray> readInChildProcess(const std::function<QByteArray()> &read, const ReaderLimits &limits)
{
    // The child starts with what the parent holds; what it takes on top counts against the limit.
    const qint64 baseline = statmBytes(::getpid(), 1);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return notStarted(errno);
    int outputFds[2];
    if (::pipe2(outputFds, O_CLOEXEC) != 0) {
        const int errnum = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        return notStarted(errnum);
    }
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        const int errnum = errno;
        for (const int fd : {fds[0], fds[1], outputFds[0], outputFds[1]})
            ::close(fd);
        return notStarted(errnum);
    }
    if (child == 0) {
        ::close(fds[0]);
        ::close(outputFds[0]);
        runChild(read, limits, baseline, parent, fds[1], outputFds[1]);
    }
    ::close(fds[1]);
    ::close(outputFds[1]);
    KeptOutput output(outputFds[0]);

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
        pollfd waits[2] = {{fds[0], POLLIN, 0}, {output.fd(), POLLIN, 0}};
        const int timeout = int(qBound(qint64(0), deadline.remainingTime(), qint64(kWatchMilliseconds)));
        const int ready = ::poll(waits, output.open() ? 2 : 1, timeout);
        if (ready > 0 && waits[0].revents != 0) {
            char buffer[65536];
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n > 0)
                bytes.append(buffer, qsizetype(n));
            else if (n == 0 || errno != EINTR)
                open = false;
        }
        if (ready > 0 && output.open() && waits[1].revents != 0)
            output.take();
        if (ready < 0 && errno != EINTR)
            open = false;
        if (ready <= 0 || sinceWatch.hasExpired(kWatchMilliseconds)) {
            stop = overLimit();
            sinceWatch.restart();
        }
    }
    ::close(fds[0]);

    // The pipe is closed; the child still has to end, within the same limits.
    int status = 0;
    rusage usage{};
    for (;;) {
        if (stop != Stop::None) {
            ::kill(child, SIGKILL);
            while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
            }
            break;
        }
        const pid_t ended = ::wait4(child, &status, WNOHANG, &usage);
        if (ended == child)
            break;
        if (ended < 0 && errno != EINTR) {
            output.report();
            return fail(QStringLiteral("the reader process was lost (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
        }
        if (output.open())
            output.take();
        ::usleep(2000);
        stop = overLimit();
    }
    output.takeRest();

    const QString tooLong = QStringLiteral("reading took longer than %1 seconds").arg(double(limits.time.count()) / 1000.0);
    const QString tooLarge = QStringLiteral("reading took more than %1 MB of memory").arg(limits.memory >> 20);
    // An allocation failed at the cap of the child's address space. Where the cap the user set
    // for the program's processes is below the reader's own, that is what the reader met, and
    // the message says so.
    QString outOfMemory = tooLarge;
    const qint64 size = statmBytes(::getpid(), 0);
    if (!kShadowMemory && size >= 0 && addressSpaceCap(size, limits) < rlim_t(size + 2 * limits.memory))
        outOfMemory = QStringLiteral("the reader ran out of memory (the address space of the program's processes is "
                                     "limited to %1 MB)")
                          .arg(qint64(addressSpaceCap(size, limits)) >> 20);
    Result<QByteArray> result = bytes;
    if (stop == Stop::Time) {
        result = fail(tooLong);
    } else if (stop == Stop::Memory) {
        result = fail(tooLarge);
    } else if (output.allocationFailed() && (WIFSIGNALED(status) ? WTERMSIG(status) == SIGABRT : true)) {
        // An allocator that ended the child when an allocation failed, or a library that gave
        // up part of the file for want of memory and handed back the rest: no result, and the
        // reason is memory.
        result = fail(outOfMemory);
    } else if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        // The child's own processor-time limit: SIGXCPU, or the SIGKILL that follows it.
        const qint64 processorTime = qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec;
        if (signal == SIGXCPU || (signal == SIGKILL && processorTime >= qint64(processorSeconds(limits))))
            result = fail(tooLong);
        else
            result = fail(QStringLiteral("the reader crashed (signal %1: %2)")
                              .arg(signal)
                              .arg(QString::fromLocal8Bit(::strsignal(signal))));
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == kOutOfMemory) {
        result = fail(tooLarge);
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == kAllocationFailed) {
        result = fail(outOfMemory);
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result = fail(QStringLiteral("the reader ended without a result (status %1)").arg(WEXITSTATUS(status)));
    }
    if (!result)
        output.report();
    return result;
}

} // namespace util
