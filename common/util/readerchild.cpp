#include "readerchild.h"

#include "readerprotocol.h"

#include <QFile>

#include <glib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TENDRA_READER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TENDRA_READER_ASAN 1
#endif
#endif
#ifdef TENDRA_READER_ASAN
#include <sanitizer/asan_interface.h>
#endif

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace util {

namespace {

using namespace reader;

// The status an allocation failure ends the reader with: which cap it met, its own or the
// lower one the user set for the program's processes.
volatile sig_atomic_t g_allocationFailure = kAllocationFailed;

// The domain of the one message that sets glib's logging up before the cap is applied.
constexpr char kWarmUpDomain[] = "tendrareader-warm-up";

// A library's allocator that gives up instead of returning (glib's ends the process with an
// error message when an allocation fails): that message ends the reader as out of memory, not
// as a crash. Every other message goes where it would have gone.
GLogWriterOutput readerLogWriter(GLogLevelFlags level, const GLogField *fields, gsize count, gpointer data)
{
    for (gsize i = 0; i < count; ++i) {
        if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0 && fields[i].value
            && std::strcmp(static_cast<const char *>(fields[i].value), kWarmUpDomain) == 0)
            return G_LOG_WRITER_HANDLED;
    }
    if (level & G_LOG_LEVEL_ERROR) {
        for (gsize i = 0; i < count; ++i) {
            if (std::strcmp(fields[i].key, "MESSAGE") != 0 || !fields[i].value)
                continue;
            if (std::strstr(static_cast<const char *>(fields[i].value), "failed to allocate"))
                ::_exit(g_allocationFailure);
        }
    }
    return g_log_writer_default(level, fields, count, data);
}

// Whether the address space is spent: no room is left for a mapping of a few megabytes. A
// mapping without access counts against the cap as any other does.
bool addressSpaceSpent()
{
    constexpr std::size_t kProbe = std::size_t(16) << 20;
    void *probe = ::mmap(nullptr, kProbe, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED)
        return errno == ENOMEM;
    ::munmap(probe, kProbe);
    return false;
}

// An abort or a fault in a reader whose address space is spent is an allocation that failed
// where nothing could say so: glib aborts when its own bookkeeping finds no memory on the way to
// the message of a failed allocation, a library aborts or follows a null pointer it did not
// check. Any other abort or fault is the crash it is.
void onFatalSignal(int signal)
{
    if (addressSpaceSpent())
        ::_exit(g_allocationFailure);
    ::signal(signal, SIG_DFL);
    ::raise(signal);   // delivered as this handler returns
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

qint64 number(const char *text)
{
    char *end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    return end == text || *end != '\0' || errno != 0 ? -1 : qint64(value);
}

#ifdef TENDRA_READER_ASAN
// A report on a fault inside the contained libraries ends the reader as the crash it is; any
// other ends it with the status of a sanitizer report (__asan_default_options below).
void onSanitizerReport(const char *report)
{
    if (report && sanitizerReportInContainedLibrary(report)) {
        ::signal(SIGABRT, SIG_DFL);
        ::raise(SIGABRT);
    }
}
#endif

} // namespace

int readerMain(int argc, char **argv, std::initializer_list<NamedReader> readers)
{
    // First of all, the mark that this is a reader of this library and the version of its reply.
    char header[kReplyHeaderSize];
    replyHeader(header);
    if (!writeAll(kResultDescriptor, QByteArray::fromRawData(header, kReplyHeaderSize)))
        ::_exit(kNoResult);
#ifdef TENDRA_READER_ASAN
    __asan_set_error_report_callback(&onSanitizerReport);
#endif
    if (argc != kArgumentCount) {
        std::fprintf(stderr, "usage: %s <reader> <parent pid> <time ms> <memory bytes> <file>\n", argv[0]);
        return kNoResult;
    }
    // The reader dies with the program, however the program ends (killed, crashed, ended by a
    // test runner's timeout): without it a looping or growing reader would run on without the
    // parent that watches its limits. A program that ended before this line was reached left an
    // orphan that the kernel will not signal: it is told by its changed parent. This needs no
    // descriptor of the program (none reaches the reader); the kernel signals it when the thread
    // that started it ends, and that thread waits for the reader until it has ended.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const qint64 parent = number(argv[kParent]);
    if (parent <= 0 || ::getppid() != pid_t(parent))
        ::_exit(kNoResult);
    const qint64 time = number(argv[kTime]);
    const qint64 memory = number(argv[kMemory]);
    const NamedReader *reader = nullptr;
    for (const NamedReader &candidate : readers) {
        if (std::strcmp(candidate.name, argv[kReader]) == 0)
            reader = &candidate;
    }
    if (time <= 0 || memory <= 0 || !reader) {
        std::fprintf(stderr, "%s: no reader %s with limits %s ms and %s bytes\n", argv[0], argv[kReader], argv[kTime],
                     argv[kMemory]);
        return kNoResult;
    }
    // The reader dies of its own faults as the system ends it: no sanitizer runtime's handler
    // turns a fault into an exit status of its own.
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
        ::signal(signal, SIG_DFL);
    // A crash leaves no core file in the user's folder.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // Limits of its own, which hold without the program: a looping reader ends at its processor
    // time (SIGXCPU, then SIGKILL a second later)...
    const rlim_t seconds = rlim_t(processorSeconds(time));
    const rlimit processor{seconds, seconds + 1};
    ::setrlimit(RLIMIT_CPU, &processor);

    // glib's logging takes memory the first time it runs (its per-thread depth counters): a
    // first message now, while memory is there, so that the message of a failed allocation can
    // reach the writer above when none is left.
    g_log_set_writer_func(&readerLogWriter, nullptr, nullptr);
    g_log(kWarmUpDomain, G_LOG_LEVEL_DEBUG, "%s", "ready");
    g_log_structured(kWarmUpDomain, G_LOG_LEVEL_DEBUG, "MESSAGE", "%s", "ready");

    if (!kShadowMemory) {
        // ...and a growing one at this cap of its address space, set well above the memory limit
        // so that the limit is what normally stops it. A lower cap the user set for the
        // program's processes stays: the reader is no exception to it.
        const qint64 size = statmBytes(::getpid(), 0);
        rlimit inherited{};
        if (size >= 0 && ::getrlimit(RLIMIT_AS, &inherited) == 0) {
            rlim_t cap = rlim_t(size + 2 * memory);
            if (inherited.rlim_cur != RLIM_INFINITY && inherited.rlim_cur <= cap) {
                cap = inherited.rlim_cur;
                g_allocationFailure = kAllocationFailedAtUsersCap;
            }
            const rlimit addressSpace{cap, cap};
            ::setrlimit(RLIMIT_AS, &addressSpace);
        }
        // The handler has a stack of its own: glib's logging that finds no memory can recurse
        // until the stack, which the cap stops from growing, is gone.
        static char handlerStack[64 * 1024];
        stack_t stack{};
        stack.ss_sp = handlerStack;
        stack.ss_size = sizeof handlerStack;
        ::sigaltstack(&stack, nullptr);
        struct sigaction action{};
        action.sa_handler = &onFatalSignal;
        action.sa_flags = SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (const int signal : {SIGABRT, SIGSEGV, SIGBUS})
            ::sigaction(signal, &action, nullptr);
    }

    int status = kNoResult;
    try {
        const QByteArray bytes = reader->read(QFile::decodeName(argv[kFile]));
        // A library that meets a failed allocation may give up quietly and hand back part of
        // the file: a reader that went past the limit has no result, whatever it returned.
        char length[kResultLengthSize];
        resultLength(length, bytes.size());
        if (peakResidentBytes() > memory)
            status = kOutOfMemory;
        else if (writeAll(kResultDescriptor, QByteArray::fromRawData(length, kResultLengthSize))
                 && writeAll(kResultDescriptor, bytes))
            status = 0;
    } catch (const std::bad_alloc &) {
        status = g_allocationFailure;
    } catch (...) {
    }
    ::close(kResultDescriptor);
    // No exit handlers or leak checks: what a damaged file left behind in a library ends here.
    ::_exit(status);
}

} // namespace util

#ifdef TENDRA_READER_ASAN
// The sanitizers' settings of the reader, under those the environment gives: a report ends it
// with a status of its own, and every frame of a report names its module, also where the
// library's source lines are known. A report on a call the contained libraries make (a copy
// past a block's end that the sanitizer's own copy catches) is not suppressed: like their other
// faults, it ends the reader as the crash it is (above), and the file is refused.
static_assert(util::reader::kSanitizerReport == 86, "the exit code below");

extern "C" const char *__asan_default_options()
{
    return "exitcode=86:stack_trace_format='    #%n %p %F %L <%m>'";
}

extern "C" const char *__ubsan_default_options()
{
    return "exitcode=86:halt_on_error=1";
}
#endif
