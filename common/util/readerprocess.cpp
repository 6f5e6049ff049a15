#include "readerprocess.h"

#include "readerprotocol.h"
#include "readerreply.h"
#include "systemerror.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace util {

namespace {

using namespace reader;

// How often the parent looks at the reader's memory while it waits.
constexpr int kWatchMilliseconds = 20;

// The first bytes of what the reader wrote to its standard output and error; the rest is read
// and dropped, so that a reader that writes without end neither blocks nor fills memory.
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

    // The last bytes of the output, where a sanitizer's report stands (sanitized builds only).
    const QByteArray &last() const { return m_last; }

    // Reads what is there now; false once every writer has closed the pipe.
    bool take()
    {
        char buffer[65536];
        for (int round = 0; m_open && round < 16; ++round) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0) {
                m_kept.append(buffer, qsizetype(std::min<qint64>(n, kKeptOutput - m_kept.size())));
                if constexpr (kSanitized) {
                    m_last.append(buffer, qsizetype(n));
                    if (m_last.size() > 2 * kLastOutput)
                        m_last = m_last.right(kLastOutput);
                }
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

    // After the reader has ended: what is left in the pipe is finite.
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
        // glib's allocator and its own bookkeeping (the C library's words for ENOMEM), the Jet
        // library's.
        static constexpr const char *kAllocationFailures[] = {"failed to allocate", "Cannot allocate memory",
                                                              "Out of memory"};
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
    static constexpr qsizetype kLastOutput = 256 * 1024;
    int m_fd;
    bool m_open = true;
    QByteArray m_kept;
    QByteArray m_last;
    QByteArray m_tail;
    bool m_allocationFailed = false;
};

// Why exec refused the program: its own words for what a file to run can lack, the system's
// words for the rest.
QString startReason(int errnum)
{
    switch (errnum) {
    case EACCES:
    case EPERM:
        return QStringLiteral("実行が許可されていません。");
    case ENOEXEC:
        return QStringLiteral("実行できる形式のプログラムではありません。");
    default:
        return SystemErrorText(errnum);
    }
}

// The reasons are said in Japanese: they reach a clerk after "理由：". A host whose address space
// has no room left to start the reader in ran out of memory reading the file, and says so as every
// read that runs out does, with the cap.
Failure notStarted(const QString &program, int errnum)
{
    if (errnum == ENOMEM)
        return fail(memoryShortReason());
    return fail(QStringLiteral("読み取りプログラム（%1）を起動できません。%2")
                    .arg(QDir::toNativeSeparators(program), startReason(errnum)));
}

// The reader's own report of a sanitizer on the project's code: the program ends with it, as it
// would with the same report of its own code, so that no test passes over it.
[[noreturn]] void endWithSanitizerReport(const QString &program, const QByteArray &output)
{
    std::fprintf(stderr, "The reader program %s ended at a sanitizer report on the project's code:\n%s\n",
                 QFile::encodeName(program).constData(), output.constData());
    std::fflush(stderr);
    std::abort();
}

// The reader, ended and waited for however the call ends: its reply judged, a limit met, or an
// exception on the way (the host out of memory). No call returns while its reader runs, and
// none leaves it behind unreaped.
class Reaped final
{
public:
    explicit Reaped(pid_t child) : m_child(child) {}
    ~Reaped()
    {
        if (m_child > 0) {
            int status = 0;
            rusage usage{};
            kill(status, usage);
        }
    }
    Reaped(const Reaped &) = delete;
    Reaped &operator=(const Reaped &) = delete;

    // Ends the reader and waits for it.
    void kill(int &status, rusage &usage)
    {
        if (m_child <= 0)
            return;
        ::kill(m_child, SIGKILL);
        while (::wait4(m_child, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        m_child = -1;
    }
    // The reader has been waited for.
    void done() { m_child = -1; }

private:
    pid_t m_child;
};

struct Closed final
{
    explicit Closed(int descriptor) : fd(descriptor) {}
    ~Closed() { ::close(fd); }
    Closed(const Closed &) = delete;
    Closed &operator=(const Closed &) = delete;
    const int fd;
};

// A descriptor moved above the standard ones and the result descriptor, so that placing the
// reader's descriptors never overwrites one of them; -1 (and the original closed) on failure.
int raised(int fd)
{
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
    ::close(fd);
    return moved;
}

// Starts the reader program with its result on descriptor 3, its standard output and error on
// `output` and its standard input empty. No handler and no blocked signal of the caller's
// reaches it. An error number on failure.
int spawnReader(pid_t &child, const QString &program, const QString &reader, const QString &file,
                const ReaderLimits &limits, int result, int output)
{
    const QByteArray path = QFile::encodeName(program);
    const QByteArray name = reader.toUtf8();
    const std::string parent = std::to_string(::getpid());
    const std::string time = std::to_string(qint64(limits.time.count()));
    const std::string memory = std::to_string(limits.memory);
    const QByteArray target = QFile::encodeName(file);
    char *argv[kArgumentCount + 1] = {};
    argv[kProgram] = const_cast<char *>(path.constData());
    argv[kReader] = const_cast<char *>(name.constData());
    argv[kParent] = const_cast<char *>(parent.c_str());
    argv[kTime] = const_cast<char *>(time.c_str());
    argv[kMemory] = const_cast<char *>(memory.c_str());
    argv[kFile] = const_cast<char *>(target.constData());

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (const int error = posix_spawn_file_actions_init(&actions))
        return error;
    if (const int error = posix_spawnattr_init(&attributes)) {
        posix_spawn_file_actions_destroy(&actions);
        return error;
    }
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    int error = posix_spawn_file_actions_adddup2(&actions, result, kResultDescriptor);
    if (!error)
        error = posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    if (!error)
        error = posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    if (!error)
        error = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Nothing else of the program reaches the reader: the descriptors the program or its host
    // holds without close-on-exec (files, pipe ends, sockets) are closed in it. A pipe the host
    // holds then ends while a reader runs, and the libraries that trust what a file says find
    // none of them.
    if (!error)
        error = posix_spawn_file_actions_addclosefrom_np(&actions, kResultDescriptor + 1);
    if (!error)
        error = posix_spawnattr_setsigmask(&attributes, &none);
    if (!error)
        error = posix_spawnattr_setsigdefault(&attributes, &all);
    if (!error)
        error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (!error)
        error = posix_spawn(&child, path.constData(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

QString besideOf(const QString &file)
{
    return QFileInfo(file).absolutePath() + u'/' + QString::fromLatin1(kReaderProgramName);
}

} // namespace

QString readerProgram()
{
    QStringList candidates;
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void *>(&readerProgram), &info) && info.dli_fname && *info.dli_fname) {
        const QString loaded = QFile::decodeName(info.dli_fname);
        candidates << besideOf(loaded);
        const QString resolved = QFileInfo(loaded).canonicalFilePath();
        if (!resolved.isEmpty())
            candidates << besideOf(resolved);
    }
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!self.isEmpty())
        candidates << besideOf(self);
    for (const QString &candidate : std::as_const(candidates)) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return candidates.value(0, QString::fromLatin1(kReaderProgramName));
}

Result<QByteArray> readInReaderProgram(const QString &reader, const QString &file, const ReaderLimits &limits,
                                       const QString &program)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return notStarted(program, errno);
    int outputFds[2];
    if (::pipe2(outputFds, O_CLOEXEC) != 0) {
        const int errnum = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        return notStarted(program, errnum);
    }
    fds[1] = raised(fds[1]);
    outputFds[1] = raised(outputFds[1]);
    pid_t child = -1;
    int errnum = fds[1] < 0 || outputFds[1] < 0 ? errno : 0;
    if (errnum == 0)
        errnum = spawnReader(child, program, reader, file, limits, fds[1], outputFds[1]);
    for (const int fd : {fds[1], outputFds[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
    if (errnum != 0) {
        ::close(fds[0]);
        ::close(outputFds[0]);
        return notStarted(program, errnum);
    }
    KeptOutput output(outputFds[0]);
    Reaped reaped(child);
    const Closed result(fds[0]);

    using Stop = ReaderEnd::Stop;
    ReaderEnd end;
    ReaderReply reply(program, limits);
    // This library's reader answers as soon as it runs, so one that has not begun to when its time
    // runs out never got to the file. On a machine too busy to start it in time it is given a while
    // longer to begin, so that a slow start is never said as a program that does not answer.
    const QDeadlineTimer deadline(limits.time);
    const QDeadlineTimer answerDeadline(limits.time + kReaderAnswerGrace);
    const auto until = [&]() -> const QDeadlineTimer & { return reply.answered() ? deadline : answerDeadline; };
    // The reply began when the host read its first byte, and that moment decides, whatever
    // happens after it: a reply begun past the time limit is a slow read however soon it ends (a
    // whole result at once included), one begun within it has the rest of its time to end. The
    // time is looked at after every read and every wait as well, so that no reader that runs
    // past it slips through between two looks.
    const auto overTime = [&]() { return until().hasExpired() ? Stop::Time : Stop::None; };
    QElapsedTimer sinceWatch;
    sinceWatch.start();
    const auto overMemory = [&]() {
        sinceWatch.restart();
        return statmBytes(child, 1) > limits.memory ? Stop::Memory : Stop::None;
    };

    bool open = true;
    while (open && end.stop == Stop::None) {
        pollfd waits[2] = {{result.fd, POLLIN, 0}, {output.fd(), POLLIN, 0}};
        const int timeout = int(qBound(qint64(0), until().remainingTime(), qint64(kWatchMilliseconds)));
        const int ready = ::poll(waits, output.open() ? 2 : 1, timeout);
        if (ready > 0 && waits[0].revents != 0) {
            char buffer[65536];
            const ssize_t n = ::read(result.fd, buffer, sizeof buffer);
            if (n > 0) {
                const bool begins = !reply.answered();
                // A reply that can be no reply of this library's reader, or one longer than it
                // said, is not kept: the reader ends here. One that begins now, past the time
                // limit, ends here too: it is a slow read, whatever follows.
                if (!reply.take(QByteArrayView(buffer, qsizetype(n))))
                    end.stop = Stop::Reply;
                else if (begins && deadline.hasExpired())
                    end.stop = Stop::Time;
            } else if (n == 0 || errno != EINTR) {
                open = false;
            }
        }
        if (ready > 0 && output.open() && waits[1].revents != 0)
            output.take();
        if (ready < 0 && errno != EINTR)
            open = false;
        if (end.stop == Stop::None)
            end.stop = overTime();
        if (end.stop == Stop::None && (ready <= 0 || sinceWatch.hasExpired(kWatchMilliseconds)))
            end.stop = overMemory();
    }

    // The pipe is done with; the reader still has to end, within the same limits.
    int status = 0;
    rusage usage{};
    for (;;) {
        if (end.stop != Stop::None) {
            reaped.kill(status, usage);
            break;
        }
        const pid_t ended = ::wait4(child, &status, WNOHANG, &usage);
        if (ended == child) {
            reaped.done();
            break;
        }
        if (ended < 0 && errno != EINTR) {
            const int errnum = errno;
            if (errnum == ECHILD)
                reaped.done();   // the host reaps its children itself: nothing is left to end
            output.report();
            return fail(QStringLiteral("読み取りプログラムの終了を確認できません。%1").arg(SystemErrorText(errnum)));
        }
        if (output.open())
            output.take();
        ::usleep(2000);
        end.stop = overTime();
        if (end.stop == Stop::None)
            end.stop = overMemory();
    }
    output.takeRest();

    end.status = status;
    end.processorSeconds = qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec;
    end.allocationFailed = output.allocationFailed();
    if (reply.ours() && kSanitized && WIFEXITED(status)
        && WEXITSTATUS(status) == kSanitizerReport)
        endWithSanitizerReport(program, output.last());
    Result<QByteArray> outcome = reply.outcome(end);
    if (!outcome)
        output.report();
    return outcome;
}

} // namespace util
