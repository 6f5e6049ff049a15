#include "readerprocess.h"

#include "readerprotocol.h"
#include "systemerror.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <optional>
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
// How much longer than its time limit a reader that has not begun its reply is waited for.
constexpr std::chrono::seconds kAnswerGrace{10};

// The cap the user set for the program's processes ("ulimit -v"), 0 where none is set.
rlim_t usersAddressSpaceCap()
{
    rlimit inherited{};
    if (::getrlimit(RLIMIT_AS, &inherited) != 0 || inherited.rlim_cur == RLIM_INFINITY)
        return 0;
    return inherited.rlim_cur;
}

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

// The reasons are said in Japanese: they reach a clerk after "理由：".
Failure notStarted(const QString &program, const QString &reason)
{
    return fail(QStringLiteral("読み取りプログラム（%1）を起動できません。%2").arg(QDir::toNativeSeparators(program), reason));
}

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

// The name of a signal that ends a process, in Japanese; empty for one no reader meets.
QString signalName(int signal)
{
    switch (signal) {
    case SIGHUP: return QStringLiteral("切断");
    case SIGINT: return QStringLiteral("割り込み");
    case SIGQUIT: return QStringLiteral("中断");
    case SIGILL: return QStringLiteral("不正な命令");
    case SIGTRAP: return QStringLiteral("トラップ");
    case SIGABRT: return QStringLiteral("中止");
    case SIGBUS: return QStringLiteral("バスエラー");
    case SIGFPE: return QStringLiteral("演算エラー");
    case SIGKILL: return QStringLiteral("強制終了");
    case SIGSEGV: return QStringLiteral("不正なメモリー参照");
    case SIGPIPE: return QStringLiteral("パイプの切断");
    case SIGALRM: return QStringLiteral("タイマー");
    case SIGTERM: return QStringLiteral("終了要求");
    case SIGXCPU: return QStringLiteral("CPU時間の制限超過");
    case SIGXFSZ: return QStringLiteral("ファイルサイズの制限超過");
    case SIGSYS: return QStringLiteral("不正なシステムコール");
    default: return QString();
    }
}

QString crashed(int signal)
{
    const QString name = signalName(signal);
    return QStringLiteral("読み取りプログラムが異常終了しました（シグナル%1%2）。")
        .arg(signal)
        .arg(name.isEmpty() ? QString() : QStringLiteral("：") + name);
}

// A program in the reader's place that gave no reply of this library's reader.
QString notOurReader(const QString &program, const QString &detail)
{
    return QStringLiteral("読み取りプログラム（%1）は、このライブラリのものではありません（%2）。インストールを確認して下さい。")
        .arg(QDir::toNativeSeparators(program), detail);
}

// A program in the reader's place that had not begun its reply when its time ran out: this
// library's reader writes its header as soon as it runs, so the program never started to read,
// whatever the file.
QString notAnswered(const QString &program, const ReaderLimits &limits)
{
    return QStringLiteral("読み取りプログラム（%1）が%2秒以内に応答しなかったため、中止しました。インストールを確認して下さい。")
        .arg(QDir::toNativeSeparators(program))
        .arg(double(limits.time.count()) / 1000.0);
}

// A reader that answered and ended, but whose result is not there or not whole.
QString noResult(const QString &program, int code)
{
    return QStringLiteral("読み取りプログラム（%1）が結果を返さずに終了しました（終了コード%2）。")
        .arg(QDir::toNativeSeparators(program))
        .arg(code);
}

// What a reply that does not start with the mark and version of this library's reader is.
QString foreignReply(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("応答がありません");
    if (bytes.size() >= kReplyHeaderSize && bytes.startsWith(QByteArrayView(kReplyMark, sizeof kReplyMark))) {
        quint32 version = 0;
        for (int i = 3; i >= 0; --i)
            version = (version << 8) | quint8(bytes.at(qsizetype(sizeof kReplyMark) + i));
        return QStringLiteral("応答の版%1がこのライブラリの版%2と違います").arg(version).arg(kProtocolVersion);
    }
    return QStringLiteral("応答の形式が違います");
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
        return notStarted(program, SystemErrorText(errno));
    int outputFds[2];
    if (::pipe2(outputFds, O_CLOEXEC) != 0) {
        const int errnum = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        return notStarted(program, SystemErrorText(errnum));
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
        return notStarted(program, startReason(errnum));
    }
    KeptOutput output(outputFds[0]);

    enum class Stop { None, Time, Memory };
    Stop stop = Stop::None;
    QByteArray bytes;
    char header[kReplyHeaderSize];
    replyHeader(header);
    const QByteArrayView ourHeader(header, kReplyHeaderSize);
    // This library's reader answers as soon as it runs, so one that has not begun to when its time
    // runs out never got to the file. On a machine too busy to start it in time it is given a while
    // longer to begin, so that a slow start is never said as a program that does not answer.
    const QDeadlineTimer deadline(limits.time);
    const QDeadlineTimer answerDeadline(limits.time + kAnswerGrace);
    const auto answered = [&]() { return !ourHeader.startsWith(bytes) || bytes.size() >= kReplyHeaderSize; };
    const auto until = [&]() -> const QDeadlineTimer & { return answered() ? deadline : answerDeadline; };
    QElapsedTimer sinceWatch;
    sinceWatch.start();
    const auto overLimit = [&]() {
        if (until().hasExpired())
            return Stop::Time;
        if (statmBytes(child, 1) > limits.memory)
            return Stop::Memory;
        return Stop::None;
    };

    bool open = true;
    while (open && stop == Stop::None) {
        pollfd waits[2] = {{fds[0], POLLIN, 0}, {output.fd(), POLLIN, 0}};
        const int timeout = int(qBound(qint64(0), until().remainingTime(), qint64(kWatchMilliseconds)));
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

    // The pipe is closed; the reader still has to end, within the same limits.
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
            return fail(QStringLiteral("読み取りプログラムの終了を確認できません。%1").arg(SystemErrorText(errno)));
        }
        if (output.open())
            output.take();
        ::usleep(2000);
        stop = overLimit();
    }
    output.takeRest();

    const QString tooLong = QStringLiteral("読み取りに%1秒を超える時間がかかったため、中止しました。")
                                .arg(double(limits.time.count()) / 1000.0);
    const QString tooLarge =
        QStringLiteral("読み取りに%1 MBを超えるメモリーが必要になったため、中止しました。").arg(limits.memory >> 20);
    // An allocation failed at the cap of the reader's address space. Where the cap the user set
    // for the program's processes is below the reader's own, that is what the reader met, and the
    // message says so.
    const rlim_t usersCap = usersAddressSpaceCap();
    const QString atUsersCap = QStringLiteral("メモリーが不足したため、読み取れませんでした（このプログラムのプロセスの"
                                              "アドレス空間は%1 MBに制限されています）。")
                                   .arg(qint64(usersCap) >> 20);
    // Where only the library's output tells of it, the user's cap is taken as the one met when it
    // lies below what the reader's own would be for a process of this one's size.
    QString outOfMemory = tooLarge;
    const qint64 size = statmBytes(::getpid(), 0);
    if (!kShadowMemory && usersCap != 0 && size >= 0 && usersCap < rlim_t(size + 2 * limits.memory))
        outOfMemory = atUsersCap;
    const bool exited = WIFEXITED(status);
    // The reply of this library's reader starts with its mark and version, which it writes as
    // soon as it runs; what a program without them did is no reason about the file. A reply
    // that is empty or no more than the start of the header is no answer yet; one that is
    // something else is another program's.
    const bool ours = bytes.startsWith(ourHeader);
    const bool silent = !ours && ourHeader.startsWith(bytes);
    const bool foreign = !ours && !silent;
    if (ours && kSanitized && exited && WEXITSTATUS(status) == kSanitizerReport)
        endWithSanitizerReport(program, output.last());
    Result<QByteArray> result = fail(QString());
    if (stop == Stop::Time) {
        // Out of time: a slow file only where the reader had answered.
        result = fail(foreign ? notOurReader(program, foreignReply(bytes)) : silent ? notAnswered(program, limits) : tooLong);
    } else if (stop == Stop::Memory) {
        result = fail(foreign ? notOurReader(program, foreignReply(bytes)) : tooLarge);
    } else if (WIFSIGNALED(status)) {
        // Ended by a signal: said as that signal, whatever the program wrote before it (the real
        // reader killed before its header is no other program).
        const int signal = WTERMSIG(status);
        // The reader's own processor-time limit: SIGXCPU, or the SIGKILL that follows it.
        const qint64 processorTime = qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec;
        if (signal == SIGABRT && output.allocationFailed())
            result = fail(outOfMemory);   // an allocator that ended the reader when an allocation failed
        else if (signal == SIGXCPU || (signal == SIGKILL && processorTime >= processorSeconds(limits.time.count())))
            result = fail(tooLong);
        else
            result = fail(crashed(signal));
    } else if (!ours) {
        result = fail(notOurReader(program, foreignReply(bytes)));
    } else if (WEXITSTATUS(status) == kOutOfMemory || WEXITSTATUS(status) == kAllocationFailed) {
        result = fail(tooLarge);
    } else if (WEXITSTATUS(status) == kAllocationFailedAtUsersCap) {
        result = fail(atUsersCap);
    } else if (output.allocationFailed()) {
        // A library that gave up part of the file for want of memory and handed back the rest:
        // no result, and the reason is memory.
        result = fail(outOfMemory);
    } else if (WEXITSTATUS(status) != 0) {
        result = fail(noResult(program, WEXITSTATUS(status)));
    } else if (std::optional<QByteArray> whole = unframedResult(QByteArrayView(bytes).sliced(kReplyHeaderSize))) {
        result = std::move(*whole);
    } else {
        // Ended well after its header without the whole of its result: no reader of this
        // library does that, and the file is not to blame.
        result = fail(noResult(program, 0));
    }
    if (!result)
        output.report();
    return result;
}

} // namespace util
