// The reader process: what the reader program hands back, how its faults, hangs and growth end in
// a refusal that says why and leaves the program as it was, and the limits the reader carries
// itself (it dies with the program, its output never reaches the program's). The readers are
// those of the tests' own reader program (testreader.cpp), started as the program's own is.

#include <readerprocess.h>

#include <addressspacecap.h>
#include <testsupport.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// No reader in these tests may end by its time limit unless it is meant to: a margin that no
// load on the machine reaches.
constexpr std::chrono::minutes kNoTimeLimit{10};

Result<QByteArray> readWith(const char *reader, const QString &file = QString(), const util::ReaderLimits &limits = {})
{
    return util::readInReaderProgram(QString::fromLatin1(reader), file, limits, QStringLiteral(TEST_READER));
}

// Restores a standard stream of this process when the test ends, however it ends.
class Redirected final
{
public:
    Redirected(int stream, const QString &path) : m_stream(stream), m_saved(::dup(stream))
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, stream);
        ::close(fd);
    }
    ~Redirected()
    {
        std::fflush(nullptr);
        ::dup2(m_saved, m_stream);
        ::close(m_saved);
    }
    Redirected(const Redirected &) = delete;
    Redirected &operator=(const Redirected &) = delete;

private:
    int m_stream;
    int m_saved;
};

} // namespace

TEST(ReaderProcess, HandsBackWhatTheReaderReturns)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("readerecho"));
    const QByteArray large(8 << 20, 'x');   // more than a pipe holds at once
    int i = 0;
    for (const QByteArray &expected : {QByteArray(), QByteArray("商号"), large}) {
        const QString file = folder + QStringLiteral("/file%1 with a blank").arg(++i);
        ASSERT_TRUE(testsupport::writeFile(file, expected));
        const Result<QByteArray> read = readWith("echo", file);
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(*read, expected);
    }
}

// The reader program is found beside the code that starts it; one that is not there, or a
// reader it does not have, is a reader that could not start or gave nothing, never a damaged file.
TEST(ReaderProcess, TheReaderProgramLiesBesideItsLibrary)
{
    EXPECT_EQ(QFileInfo(util::readerProgram()).fileName(), QStringLiteral("tendrareader"));
    EXPECT_EQ(QFileInfo(util::readerProgram()).absolutePath(),
              QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2))
        << "the tests lie beside the libraries";
    const QString missing = testsupport::freshFolder(QStringLiteral("noreader")) + QStringLiteral("/tendrareader");
    const Result<QByteArray> absent = util::readInReaderProgram(QStringLiteral("echo"), QString(), {}, missing);
    ASSERT_FALSE(absent);
    EXPECT_EQ(absent.error(), QStringLiteral("the program could not start its reader (%1: %2)")
                                  .arg(missing, QString::fromLocal8Bit(std::strerror(ENOENT))));
    const Result<QByteArray> unknown = readWith("no such reader");
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error(), QStringLiteral("the reader ended without a result (status 3)"));
}

// Every way the parent ends a reader is said as it is: a sound file on a stopped or starved
// reader must not pass for a damaged one. Only the two readers that never end meet the time
// limit; the others have a limit no machine reaches, so the outcome never depends on its speed.
TEST(ReaderProcess, FaultsHangsAndGrowthAreRefusedWithTheirReason)
{
    const qint64 memory = qint64(64) << 20;
    const struct
    {
        const char *reader;
        std::chrono::milliseconds time;
        const char *said;
    } cases[] = {
        {"crash", kNoTimeLimit, "crashed (signal 11: "},
        {"abort", kNoTimeLimit, "crashed (signal 6: "},
        {"throw", kNoTimeLimit, "ended without a result"},
        {"loop", std::chrono::milliseconds(1500), "reading took longer than 1.5 seconds"},
        {"stop", std::chrono::milliseconds(1500), "reading took longer than 1.5 seconds"},
        {"grow", kNoTimeLimit, "reading took more than 64 MB of memory"},
    };
    for (const auto &c : cases) {
        util::ReaderLimits limits;
        limits.time = c.time;
        limits.memory = memory;
        const Result<QByteArray> read = readWith(c.reader, QString::number(memory), limits);
        ASSERT_FALSE(read) << c.reader;
        EXPECT_TRUE(read.error().contains(QString::fromUtf8(c.said))) << c.reader << ": " << read.error().toStdString();
    }
    // The program goes on: the next reader works.
    const QString file = testsupport::freshFolder(QStringLiteral("readerafter")) + QStringLiteral("/ok");
    ASSERT_TRUE(testsupport::writeFile(file, "ok"));
    const Result<QByteArray> after = readWith("echo", file);
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, QByteArray("ok"));
}

// The failure text of a reader started by a copy of this test whose address space is capped at
// `room` above what it holds now, as a user's "ulimit -v" caps the program's.
std::string readUnderAddressSpaceCap(qint64 room, const char *reader)
{
    return testsupport::underAddressSpaceCap(room, [reader] {
        const Result<QByteArray> result = readWith(reader);
        return result ? std::string("read: ") + result->toStdString() : result.error().toStdString();
    });
}

// Under a cap the user set below the reader's own, an allocation that fails is said as memory,
// also where the library's allocator ends the process instead of returning (glib's), whether
// one large request or growth meets the cap, and where the failed allocation leaves glib no
// memory for the message it would give (its logging took memory the first time it ran, and
// aborted when there was none).
TEST(ReaderProcess, AnAllocationThatFailsUnderTheUsersCapIsSaidAsMemory)
{
    if (!testsupport::kAddressSpaceCanBeCapped)
        GTEST_SKIP() << "the sanitizers' shadow memory takes the address space";
    const qint64 room = qint64(192) << 20;
    for (const char *reader : {"glib-request", "glib-growth", "glib-crumbs", "own-growth"}) {
        const std::string said = readUnderAddressSpaceCap(room, reader);
        EXPECT_EQ(said.rfind("the reader ran out of memory (the address space of the program's processes is limited to ", 0), 0u)
            << reader << ": " << said;
    }
}

// Under the reader's own cap (no cap of the user's), the same failures are said as its memory
// limit.
TEST(ReaderProcess, AnAllocationThatFailsUnderTheReadersOwnCapIsSaidAsItsLimit)
{
    if (!testsupport::kAddressSpaceCanBeCapped)
        GTEST_SKIP() << "the sanitizers' shadow memory takes the address space";
    rlimit inherited{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &inherited), 0);
    if (inherited.rlim_cur != RLIM_INFINITY)
        GTEST_SKIP() << "the test runs under a cap of the user's";
    // The reader's cap lies twice the memory limit above its size.
    util::ReaderLimits limits;
    limits.time = kNoTimeLimit;
    limits.memory = qint64(64) << 20;
    for (const char *reader : {"glib-request", "glib-crumbs"}) {
        const Result<QByteArray> read = readWith(reader, QString(), limits);
        ASSERT_FALSE(read) << reader;
        EXPECT_EQ(read.error(), QStringLiteral("reading took more than 64 MB of memory")) << reader;
    }
}

// What the program once took and gave back is not the reader's: a small reader must not count as
// one that went past its limit.
TEST(ReaderProcess, TheProgramsEarlierPeakIsNotTheReaders)
{
    {
        const std::vector<char> large(std::size_t(256) << 20, 1);   // touched, then handed back
        ASSERT_EQ(large.back(), 1);
    }
    util::ReaderLimits limits;
    limits.memory = qint64(64) << 20;
    const QString file = testsupport::freshFolder(QStringLiteral("readerpeak")) + QStringLiteral("/small");
    ASSERT_TRUE(testsupport::writeFile(file, "small"));
    const Result<QByteArray> read = readWith("echo", file, limits);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(*read, QByteArray("small"));
}

// A program killed while its reader loops or stands stopped leaves nothing running. The program
// is a child of the test, its reader a grandchild that comes to the test when the program dies
// (the test makes itself the reaper of orphans), so the test can wait for the reader's end.
TEST(ReaderProcess, TheReaderDiesWithTheProgram)
{
    struct Reaper final
    {
        Reaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
        ~Reaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
    } reaper;
    int reaping = 0;
    ASSERT_EQ(::prctl(PR_GET_CHILD_SUBREAPER, &reaping), 0);
    ASSERT_EQ(reaping, 1);
    const struct
    {
        const char *what;
        bool stop;
    } cases[] = {{"a looping reader", false}, {"a stopped reader", true}};
    for (const auto &c : cases) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t program = ::fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            ::close(report[0]);
            util::ReaderLimits limits;
            limits.time = kNoTimeLimit;
            readWith(c.stop ? "announce-stop" : "announce-loop", QString::number(report[1]), limits);
            ::_exit(0);
        }
        ::close(report[1]);
        pid_t reader = 0;
        ASSERT_EQ(::read(report[0], &reader, sizeof reader), ssize_t(sizeof reader)) << c.what;
        ::close(report[0]);

        ::kill(program, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(program, &status, 0), program);
        // The reader ends at once when it dies with the program; the minute only bounds how
        // long a reader that outlives it is waited for before the test fails.
        pid_t ended = 0;
        for (int tick = 0; tick < 6000 && ended == 0; ++tick) {
            ended = ::waitpid(reader, &status, WNOHANG);
            if (ended == 0)
                ::usleep(10000);
        }
        if (ended == 0) {
            ::kill(reader, SIGKILL);
            ::waitpid(reader, &status, 0);
        }
        EXPECT_EQ(ended, reader) << c.what << " outlived the program";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.what;
    }
}

// The limits the child sets on itself, which hold when no parent watches: it dies with the
// program, and its processor time is its time limit.
TEST(ReaderProcess, TheReaderCarriesLimitsOfItsOwn)
{
    util::ReaderLimits limits;
    limits.time = std::chrono::milliseconds(1500);
    const Result<QByteArray> read = readWith("limits", QString(), limits);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(*read, QByteArray::number(SIGKILL) + " 2");
}

// A library's warnings (a damaged database made one write 999 MB of them) never reach the
// program's own output; of a failed read the first lines go to the program's warnings.
TEST(ReaderProcess, WhatTheReaderWritesStaysOutOfTheProgramsOutput)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("readeroutput"));
    Result<QByteArray> sound = fail(QString());
    Result<QByteArray> failed = fail(QString());
    {
        const Redirected error(STDERR_FILENO, folder + QStringLiteral("/stderr"));
        const Redirected output(STDOUT_FILENO, folder + QStringLiteral("/stdout"));
        sound = readWith("chatter");
        failed = readWith("chatter-abort");
    }
    ASSERT_TRUE(sound) << sound.error().toStdString();
    EXPECT_EQ(*sound, QByteArray("ok"));
    ASSERT_FALSE(failed);
    const QByteArray error = testsupport::readFile(folder + QStringLiteral("/stderr"));
    EXPECT_LT(error.size(), 16384);
    EXPECT_EQ(error.count("first line of the library"), 1);   // the failed read's, not the sound one's
    EXPECT_TRUE(testsupport::readFile(folder + QStringLiteral("/stdout")).isEmpty());
}

// A reader that cannot be started says so with the system's reason, not that the file is damaged.
TEST(ReaderProcess, AReaderThatCannotStartSaysWhy)
{
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit few = saved;
    few.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 256);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
    // Every descriptor the limit allows is taken, so that no pipe can be made.
    std::vector<int> taken;
    for (int fd = ::dup(STDIN_FILENO); fd >= 0; fd = ::dup(STDIN_FILENO))
        taken.push_back(fd);
    const Result<QByteArray> read = readWith("echo");
    for (const int fd : taken)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), QStringLiteral("the program could not start its reader (%1)")
                                .arg(QString::fromLocal8Bit(std::strerror(EMFILE))));
}
