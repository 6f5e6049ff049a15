// The reader process: what a child reader hands back, and how its faults, hangs and growth end
// in a refusal that leaves the program as it was.

#include <readerprocess.h>

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

int g_changedInTheChild = 0;

} // namespace

TEST(ReaderProcess, HandsBackWhatTheReaderReturns)
{
    const QByteArray large(8 << 20, 'x');   // more than a pipe holds at once
    for (const QByteArray &expected : {QByteArray(), QByteArray("商号"), large}) {
        const Result<QByteArray> read = util::readInChildProcess([&expected] {
            ++g_changedInTheChild;
            return expected;
        });
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(*read, expected);
    }
    // The reader ran in a copy of the program.
    EXPECT_EQ(g_changedInTheChild, 0);
}

TEST(ReaderProcess, FaultsHangsAndGrowthAreRefusedWithinTheLimits)
{
    util::ReaderLimits limits;
    limits.time = std::chrono::milliseconds(1500);
    limits.memory = qint64(64) << 20;
    const struct
    {
        const char *what;
        std::function<QByteArray()> read;
        const char *said;
    } cases[] = {
        {"a crash", [] { std::raise(SIGSEGV); return QByteArray("never"); }, "signal 11"},
        {"an abort", [] { std::abort(); return QByteArray("never"); }, "signal 6"},
        {"an exception", []() -> QByteArray { throw std::runtime_error("damaged"); }, "without a result"},
        {"a loop", [] {
             for (volatile int spin = 0;; spin = spin + 1) {
             }
             return QByteArray("never");
         }, "longer than 1.5 seconds"},
        {"growth without bound", [] {
             std::vector<std::unique_ptr<char[]>> blocks;
             for (;;) {
                 blocks.emplace_back(new char[1 << 20]);
                 std::memset(blocks.back().get(), 1, 1 << 20);
             }
             return QByteArray("never");
         }, "more than 64 MB of memory"},
    };
    for (const auto &c : cases) {
        QElapsedTimer timer;
        timer.start();
        const Result<QByteArray> read = util::readInChildProcess(c.read, limits);
        ASSERT_FALSE(read) << c.what;
        EXPECT_TRUE(read.error().contains(QString::fromUtf8(c.said))) << c.what << ": " << read.error().toStdString();
        EXPECT_LT(timer.elapsed(), 10000) << c.what;
    }
    // The program goes on: the next reader works.
    const Result<QByteArray> after = util::readInChildProcess([] { return QByteArray("ok"); }, limits);
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, QByteArray("ok"));
}

// What the program once took and gave back is not the reader's: a child starts with the
// parent's peak on record, and a small reader must not count as one that went past its limit.
TEST(ReaderProcess, TheProgramsEarlierPeakIsNotTheReaders)
{
    {
        const std::vector<char> large(std::size_t(256) << 20, 1);   // touched, then handed back
        ASSERT_EQ(large.back(), 1);
    }
    util::ReaderLimits limits;
    limits.memory = qint64(64) << 20;
    const Result<QByteArray> read = util::readInChildProcess([] { return QByteArray("small"); }, limits);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(*read, QByteArray("small"));
}
