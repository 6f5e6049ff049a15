// A reader program for the tests of the reader process: the same start and limits as the
// program's own (readerchild.h), with readers that crash, hang, grow, fail to allocate, report
// their limits, list their descriptors, write without end, overrun a block of their own or are
// killed before, after or inside their reply. The "file" names what the reader takes: a file, a
// size or a named pipe of the test's.

#include <readerchild.h>
#include <readerprotocol.h>

#include <QDir>
#include <QFile>

#include <glib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

extern "C" void standin_copy(char *to, std::size_t size);

namespace {

// Takes memory in one step well past `limit`, then goes on taking it: the limit, not the clock,
// must be what stops it.
QByteArray growPast(qint64 limit)
{
    std::vector<std::unique_ptr<char[]>> blocks;
    const std::size_t first = std::size_t(limit + limit / 2);
    blocks.emplace_back(new char[first]);
    std::memset(blocks.back().get(), 1, first);
    for (;;) {
        blocks.emplace_back(new char[1 << 20]);
        std::memset(blocks.back().get(), 1, 1 << 20);
    }
    return QByteArray("never");
}

[[noreturn]] void spin()
{
    volatile unsigned spin = 0;   // wraps: the loop never ends, however fast the machine
    for (;;)
        spin = spin + 1;
}

void chatter()
{
    std::fputs("first line of the library\n", stderr);
    const std::string line(255, 'w');
    for (int i = 0; i < 65536; ++i) {   // 16 MB on each stream
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fprintf(stdout, "%s\n", line.c_str());
    }
    std::fflush(nullptr);
}

// Writes this process's id to the named pipe of the test (no descriptor of the test reaches the
// reader), then loops or stops.
QByteArray announce(const QString &pipe, bool stop)
{
    const int out = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_CLOEXEC);
    const pid_t self = ::getpid();
    if (::write(out, &self, sizeof self) != sizeof self)
        std::abort();
    ::close(out);
    if (stop)
        std::raise(SIGSTOP);
    spin();
}

QByteArray echo(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("no file");
}

QByteArray crash(const QString &)
{
    std::raise(SIGSEGV);
    return QByteArray("never");
}

QByteArray abortNow(const QString &)
{
    std::abort();
}

QByteArray throwNow(const QString &)
{
    throw std::runtime_error("damaged");
}

QByteArray loop(const QString &)
{
    spin();
}

QByteArray stop(const QString &)
{
    std::raise(SIGSTOP);
    return QByteArray("resumed");
}

QByteArray grow(const QString &limit)
{
    return growPast(limit.toLongLong());
}

// One large request of a library's, which glib's allocator cannot meet.
QByteArray glibRequest(const QString &)
{
    void *block = g_malloc(gsize(1) << 30);
    std::memset(block, 1, 4096);
    return QByteArray("never");
}

// A library's growth in large blocks.
QByteArray glibGrowth(const QString &)
{
    for (;;)
        std::memset(g_malloc(1 << 20), 1, 1 << 20);
}

// A library's growth down to the last crumb: the failed allocation leaves glib no memory at all
// for the message it would give.
QByteArray glibCrumbs(const QString &)
{
    for (gsize size = gsize(1) << 20; size >= 16; size /= 2) {
        while (void *block = g_try_malloc(size))
            std::memset(block, 1, size);
    }
    for (;;)
        std::memset(g_malloc(16), 1, 16);
}

QByteArray ownGrowth(const QString &)
{
    return growPast(qint64(1) << 30);
}

// The limits it carries, as "<death signal> <processor seconds>".
QByteArray limits(const QString &)
{
    int signal = 0;
    ::prctl(PR_GET_PDEATHSIG, &signal);
    rlimit processor{};
    ::getrlimit(RLIMIT_CPU, &processor);
    return QByteArray::number(signal) + ' ' + QByteArray::number(qulonglong(processor.rlim_cur));
}

QByteArray chatterThenResult(const QString &)
{
    chatter();
    return QByteArray("ok");
}

QByteArray chatterThenAbort(const QString &)
{
    chatter();
    std::abort();
}

QByteArray announceThenLoop(const QString &pipe)
{
    return announce(pipe, false);
}

QByteArray announceThenStop(const QString &pipe)
{
    return announce(pipe, true);
}

// The descriptors open in the reader, as "0 1 2 3"; then it waits until the test has closed the
// named pipe, so that the test looks at its own descriptors while the reader runs.
QByteArray descriptors(const QString &pipe)
{
    QStringList open;
    const QDir folder(QStringLiteral("/proc/self/fd"));
    // The listing's own descriptor is gone once it has been read.
    const QStringList names = folder.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (::fcntl(name.toInt(), F_GETFD) != -1)
            open << name;
    }
    std::sort(open.begin(), open.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    const int held = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_CLOEXEC);
    char byte = 0;
    while (held >= 0 && ::read(held, &byte, 1) > 0) {
    }
    return open.join(u' ').toLatin1();
}

QByteArray killedAfterHeader(const QString &)
{
    std::raise(SIGKILL);
    return QByteArray("never");
}

// Killed while it writes its result: the length of ten bytes, and three of them.
QByteArray killedInResult(const QString &)
{
    char length[util::reader::kResultLengthSize];
    util::reader::resultLength(length, 10);
    if (::write(util::reader::kResultDescriptor, length, sizeof length) != sizeof length
        || ::write(util::reader::kResultDescriptor, "abc", 3) != 3)
        std::abort();
    std::raise(SIGKILL);
    return QByteArray("never");
}

// A read past the end of a block, made from a reading library (the stand-in's copy): 16 bytes of
// its 8-byte block.
QByteArray libraryOverread(const QString &)
{
    char copy[16] = {};
    standin_copy(copy, sizeof copy);
    return QByteArray(copy, sizeof copy);
}

// A fault of the reader's own code: a write past the end of a block it allocated.
QByteArray overrun(const QString &)
{
    char *block = new char[8];
    volatile int at = 8;
    block[at] = 1;
    const QByteArray bytes(block, 1);
    delete[] block;
    return bytes;
}

// Undefined behaviour in the reader's own code: a signed sum that overflows.
QByteArray overflowSum(const QString &)
{
    volatile int largest = std::numeric_limits<int>::max();
    const int sum = largest + 1;
    return QByteArray::number(sum);
}

} // namespace

int main(int argc, char **argv)
{
    // The reader killed before it could write anything, as a user's kill or the system's
    // out-of-memory killer may end it.
    if (argc > 1 && std::strcmp(argv[1], "killed-before-header") == 0)
        std::raise(SIGKILL);
    return util::readerMain(argc, argv,
                            {{"echo", &echo},
                             {"crash", &crash},
                             {"abort", &abortNow},
                             {"throw", &throwNow},
                             {"loop", &loop},
                             {"stop", &stop},
                             {"grow", &grow},
                             {"glib-request", &glibRequest},
                             {"glib-growth", &glibGrowth},
                             {"glib-crumbs", &glibCrumbs},
                             {"own-growth", &ownGrowth},
                             {"limits", &limits},
                             {"chatter", &chatterThenResult},
                             {"chatter-abort", &chatterThenAbort},
                             {"announce-loop", &announceThenLoop},
                             {"announce-stop", &announceThenStop},
                             {"descriptors", &descriptors},
                             {"overrun", &overrun},
                             {"overflow-sum", &overflowSum},
                             {"killed-after-header", &killedAfterHeader},
                             {"killed-in-result", &killedInResult},
                             {"library-overread", &libraryOverread}});
}
