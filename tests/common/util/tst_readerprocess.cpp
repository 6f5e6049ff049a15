// The reader process: what the reader program hands back, how its faults, hangs and growth end in
// a refusal that says why in Japanese and leaves the program as it was, a program in the
// reader's place that is no reader of this library, and the limits the reader carries itself (it
// dies with the program, holds nothing of it, its output never reaches the program's). The
// readers are those of the tests' own reader program (testreader.cpp), started as the program's
// own is.

#include <readerprocess.h>
#include <readerprotocol.h>

#include <addressspacecap.h>
#include <testsupport.h>
#include <testtime.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// No reader in these tests may end by its time limit unless it is meant to: it has one that no
// test reaches, however loaded the machine.
constexpr std::chrono::milliseconds kNoTimeLimit = testsupport::kReaderTimeNoTestReaches;

// The program's own limits, but for that time.
util::ReaderLimits untimed()
{
    util::ReaderLimits limits;
    limits.time = kNoTimeLimit;
    return limits;
}

Result<QByteArray> readWith(const char *reader, const QString &file = QString(), const util::ReaderLimits &limits = untimed())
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

// The reply header of `version`.
QByteArray replyHeader(quint32 version = util::reader::kProtocolVersion)
{
    char header[util::reader::kReplyHeaderSize];
    util::reader::replyHeader(header, version);
    return QByteArray(header, sizeof header);
}

// `bytes` as octal escapes for a script's printf.
QByteArray printfText(const QByteArray &bytes)
{
    QByteArray text;
    for (const char byte : bytes)
        text += "\\" + QByteArray::number(quint8(byte), 8).rightJustified(3, '0');
    return text;
}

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
    const QString folder = testsupport::freshFolder(QStringLiteral("noreader"));
    const QString missing = folder + QStringLiteral("/tendrareader");
    const QString notRunnable = folder + QStringLiteral("/not runnable");
    ASSERT_TRUE(testsupport::writeFile(notRunnable, "#!/bin/sh\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(notRunnable).constData(), 0644), 0);
    const struct
    {
        QString program;
        const char *said;
    } cases[] = {
        {missing, "ファイルまたはフォルダーが見つかりません。"},
        {notRunnable, "実行が許可されていません。"},
        {folder, "実行が許可されていません。"},
    };
    for (const auto &c : cases) {
        const Result<QByteArray> read = util::readInReaderProgram(QStringLiteral("echo"), QString(), {}, c.program);
        ASSERT_FALSE(read) << c.said;
        EXPECT_EQ(read.error(), QStringLiteral("読み取りプログラム（%1）を起動できません。").arg(c.program) + QString::fromUtf8(c.said));
    }
    const Result<QByteArray> unknown = readWith("no such reader");
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error(), QStringLiteral("読み取りプログラム（%1）が結果を返さずに終了しました（終了コード3）。")
                                   .arg(QStringLiteral(TEST_READER)));
}

// A program in the reader's place that ends well but gives no reply of this library's reader
// (nothing, junk, another version's reply) or ends without one is a broken install: the failure
// names the program and says that it is not this library's, and never that the file is damaged.
TEST(ReaderProcess, AProgramThatIsNoReaderOfThisLibraryIsNamed)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("foreignreader")) + QStringLiteral("/読み取り 1");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray otherVersion = printfText(replyHeader(util::reader::kProtocolVersion + 1));
    const QString program = folder + QStringLiteral("/tendrareader");
    const QString file = folder + QStringLiteral("/sound.mdb");
    ASSERT_TRUE(testsupport::writeFile(file, "sound"));
    const QString named = QStringLiteral("読み取りプログラム（%1）は、このライブラリのものではありません（").arg(program);
    const QString check = QStringLiteral("）。インストールを確認して下さい。");
    const struct
    {
        const char *what;
        QByteArray script;
        QString said;
    } cases[] = {
        {"nothing", "#!/bin/sh\nexit 0\n", named + QStringLiteral("応答がありません") + check},
        {"junk", "#!/bin/sh\nprintf 'tables' >&3\n", named + QStringLiteral("応答の形式が違います") + check},
        {"the file's bytes", "#!/bin/sh\ncat \"$5\" >&3\n", named + QStringLiteral("応答の形式が違います") + check},
        {"another version's reply", "#!/bin/sh\nprintf '" + otherVersion + "tables' >&3\n",
         named + QStringLiteral("応答の版%1がこのライブラリの版%2と違います").arg(util::reader::kProtocolVersion + 1).arg(util::reader::kProtocolVersion) + check},
        {"nothing, then a failure", "#!/bin/sh\nexit 1\n", named + QStringLiteral("応答がありません") + check},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(testsupport::writeFile(program, c.script));
        ASSERT_EQ(::chmod(QFile::encodeName(program).constData(), 0755), 0);
        const Result<QByteArray> read = util::readInReaderProgram(QStringLiteral("jet"), file, {}, program);
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.error(), c.said) << c.what;
    }
}

// However a reader ends, it is said as what it was, in whatever order it wrote and ended: the
// reader killed by a signal before its header, after it or inside its result (a crash, never a
// wrong install); a program in its place that answers and then never ends (a slow file); one
// that writes the header, or the header and part of a result, and ends well (named: it gave no
// result, never a damaged file). One that never answers: TheGraceIsForAStartAndNoLonger.
TEST(ReaderProcess, EveryEndIsSaidAsWhatItWas)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("readerends")) + QStringLiteral("/読み取り 2");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString script = folder + QStringLiteral("/tendrareader");
    const QString reader = QStringLiteral(TEST_READER);
    const QByteArray header = printfText(replyHeader());
    char length[util::reader::kResultLengthSize];
    util::reader::resultLength(length, 10);
    const QByteArray partOfAResult = printfText(QByteArray(length, sizeof length) + "abc");
    const QString killed = QStringLiteral("読み取りプログラムが異常終了しました（シグナル9：強制終了）。");
    const QString noResult = QStringLiteral("読み取りプログラム（%1）が結果を返さずに終了しました（終了コード0）。").arg(script);
    const std::chrono::milliseconds shortTime(1500);
    const struct
    {
        const char *what;
        const char *reader;         // of the tests' reader program, or
        QByteArray scriptText;      // a script in the reader's place
        std::chrono::milliseconds time;
        QString said;
    } cases[] = {
        {"the reader killed before its header", "killed-before-header", {}, kNoTimeLimit, killed},
        {"the reader killed after its header", "killed-after-header", {}, kNoTimeLimit, killed},
        {"the reader killed inside its result", "killed-in-result", {}, kNoTimeLimit, killed},
        {"a program that crashes before it writes", nullptr, "#!/bin/sh\nkill -SEGV $$\n", kNoTimeLimit,
         QStringLiteral("読み取りプログラムが異常終了しました（シグナル11：不正なメモリー参照）。")},
        {"a program that answers, then never ends", nullptr, "#!/bin/sh\nprintf '" + header + "' >&3\nexec sleep 600\n",
         shortTime, QStringLiteral("読み取りに1.5秒を超える時間がかかったため、中止しました。")},
        {"a program that writes the header alone", nullptr, "#!/bin/sh\nprintf '" + header + "' >&3\n", kNoTimeLimit,
         noResult},
        {"a program that writes the header and part of a result", nullptr,
         "#!/bin/sh\nprintf '" + header + partOfAResult + "' >&3\n", kNoTimeLimit, noResult},
    };
    for (const auto &c : cases) {
        util::ReaderLimits limits;
        limits.time = c.time;
        QString program = reader;
        if (!c.reader) {
            ASSERT_TRUE(testsupport::writeFile(script, c.scriptText));
            ASSERT_EQ(::chmod(QFile::encodeName(script).constData(), 0755), 0);
            program = script;
        }
        const Result<QByteArray> read = util::readInReaderProgram(QString::fromLatin1(c.reader ? c.reader : "jet"),
                                                                  QString(), limits, program);
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.error(), c.said) << c.what;
    }
}

// A program in the reader's place that begins its reply late, inside the grace for a slow
// start, has answered: past its time it is a slow read, never a program that does not answer.
// One that never answers is stopped once its time and the grace are over, and said with the
// time the host waited for it.
TEST(ReaderProcess, TheGraceIsForAStartAndNoLonger)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("readergrace"));
    const QString script = folder + QStringLiteral("/tendrareader");
    util::ReaderLimits limits;
    limits.time = std::chrono::seconds(1);
    const auto run = [&](const QByteArray &text) {
        EXPECT_TRUE(testsupport::writeFile(script, text));
        EXPECT_EQ(::chmod(QFile::encodeName(script).constData(), 0755), 0);
        return util::readInReaderProgram(QStringLiteral("jet"), QString(), limits, script);
    };

    // Its header comes a second after its time, nine before the grace is over.
    const Result<QByteArray> late = run("#!/bin/sh\nsleep 2\nprintf '" + printfText(replyHeader()) + "' >&3\nexec sleep 600\n");
    ASSERT_FALSE(late);
    EXPECT_EQ(late.error().toStdString(), "読み取りに1秒を超える時間がかかったため、中止しました。");

    QElapsedTimer waited;
    waited.start();
    const Result<QByteArray> never = run("#!/bin/sh\nexec sleep 600\n");
    const qint64 elapsed = waited.elapsed();
    ASSERT_FALSE(never);
    EXPECT_EQ(never.error().toStdString(),
              QStringLiteral("読み取りプログラム（%1）が11秒以内に応答しなかったため、中止しました。インストールを確認して下さい。")
                  .arg(script)
                  .toStdString());
    const qint64 grace = std::chrono::milliseconds(limits.time + util::kReaderAnswerGrace).count();
    EXPECT_GE(elapsed, grace);
    // A minute of slack, which no load on the machine takes up: only a host that waits on past
    // the grace (for the ten minutes the program sleeps) reaches it.
    EXPECT_LT(elapsed, grace + 60000) << "held past its time and the grace";
}

// A reply is judged by when it began, the moment the host read its first byte: one begun past
// the time limit is a slow read however soon it then ends, a whole sound result given at once
// included; one begun within the limit and ended in time is taken. Each reply is given three
// seconds after the program starts, by a program in the reader's place and by the tests' own
// reader held before it runs; with a limit of one second it begins two seconds late (inside the
// grace for a slow start), with one that no test reaches long before it, however loaded the
// machine. Several runs of each, side by side, are all said alike.
TEST(ReaderProcess, AReplyIsJudgedByWhenItBegan)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("readerbegun")) + QStringLiteral("/読み取り 4");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/file");
    ASSERT_TRUE(testsupport::writeFile(file, "sound"));
    char length[util::reader::kResultLengthSize];
    util::reader::resultLength(length, 5);
    const QByteArray whole = printfText(replyHeader() + QByteArray(length, sizeof length) + "sound");
    const struct
    {
        const char *what;
        const char *reader;
        QByteArray script;
    } programs[] = {
        {"a program that gives a whole reply at once", "jet", "#!/bin/sh\nsleep 3\nprintf '" + whole + "' >&3\n"},
        {"the reader held before it runs", "echo",
         "#!/bin/sh\nsleep 3\nexec '" + QFile::encodeName(QStringLiteral(TEST_READER)) + "' \"$@\"\n"},
    };
    constexpr int kRuns = 5;
    const auto limitOf = [](bool late) { return late ? std::chrono::milliseconds(1000) : kNoTimeLimit; };
    for (const auto &p : programs) {
        const QString script = folder + QStringLiteral("/tendrareader");
        ASSERT_TRUE(testsupport::writeFile(script, p.script));
        ASSERT_EQ(::chmod(QFile::encodeName(script).constData(), 0755), 0);
        std::vector<std::string> said(2 * kRuns);
        std::vector<std::thread> runs;
        for (int i = 0; i < 2 * kRuns; ++i) {
            runs.emplace_back([&, i] {
                util::ReaderLimits limits;
                limits.time = limitOf(i % 2 == 0);
                const Result<QByteArray> read =
                    util::readInReaderProgram(QString::fromLatin1(p.reader), file, limits, script);
                said[std::size_t(i)] = read ? "read " + read->toStdString() : read.error().toStdString();
            });
        }
        for (std::thread &run : runs)
            run.join();
        for (int i = 0; i < 2 * kRuns; ++i) {
            const bool late = i % 2 == 0;
            EXPECT_EQ(said[std::size_t(i)], late ? "読み取りに1秒を超える時間がかかったため、中止しました。" : "read sound")
                << p.what << (late ? ", begun two seconds late" : ", begun well within its time") << ", run " << i / 2 + 1;
        }
    }
}

// A reply longer than this library's reader can write ends as soon as the host sees it: a result
// that goes on past its length, a length past what a reader can build within its memory limit,
// a header that is another program's. Nothing past that is kept: under a cap on the address
// space far below what the program writes the read ends with the program named, and the program
// in the reader's place has been ended and waited for when the call returns.
TEST(ReaderProcess, AReplyPastWhatAReaderWritesEndsAtOnce)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("readerlong")) + QStringLiteral("/読み取り 3");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString script = folder + QStringLiteral("/tendrareader");
    const QString file = folder + QStringLiteral("/file");
    const QString pidFile = file + QStringLiteral(".pid");
    const auto framed = [](qint64 length, quint32 version = util::reader::kProtocolVersion) {
        char bytes[util::reader::kResultLengthSize];
        util::reader::resultLength(bytes, length);
        return printfText(replyHeader(version) + QByteArray(bytes, sizeof bytes));
    };
    const QString named = QStringLiteral("読み取りプログラム（%1）は、このライブラリのものではありません（").arg(script);
    const QString check = QStringLiteral("）。インストールを確認して下さい。");
    const struct
    {
        const char *what;
        QByteArray start;   // written before a gigabyte of zeros
        QString said;
    } cases[] = {
        {"a result past its length", framed(4), named + QStringLiteral("結果が、示した長さ4バイトを超えて続いています") + check},
        {"a length past the memory limit", framed(qint64(1) << 40),
         named + QStringLiteral("結果の長さ1099511627776バイトが、読み取りのメモリーの上限64 MBを超えています") + check},
        {"another program's bytes", QByteArray(), named + QStringLiteral("応答の形式が違います") + check},
        {"another version's header", framed(4, util::reader::kProtocolVersion + 1),
         named + QStringLiteral("応答の版%1がこのライブラリの版%2と違います").arg(util::reader::kProtocolVersion + 1).arg(util::reader::kProtocolVersion) + check},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(testsupport::writeFile(script, "#!/bin/sh\necho $$ > \"$5.pid\"\nprintf '" + c.start
                                                       + "' >&3\nexec head -c 1073741824 /dev/zero >&3\n"));
        ASSERT_EQ(::chmod(QFile::encodeName(script).constData(), 0755), 0);
        QFile::remove(pidFile);
        const auto work = [&]() -> std::string {
            util::ReaderLimits limits;
            limits.time = kNoTimeLimit;
            limits.memory = qint64(64) << 20;
            std::string said;
            try {
                const Result<QByteArray> read = util::readInReaderProgram(QStringLiteral("jet"), file, limits, script);
                said = read ? "read " + std::to_string(read->size()) + " bytes" : read.error().toStdString();
            } catch (const std::bad_alloc &) {
                said = "out of memory";
            }
            const pid_t program = pid_t(testsupport::readFile(pidFile).trimmed().toInt());
            if (program <= 0 || ::kill(program, 0) == 0 || errno != ESRCH)
                said += " (the program is left)";
            return said;
        };
        const std::string said =
            testsupport::kAddressSpaceCanBeCapped ? testsupport::underAddressSpaceCap(qint64(256) << 20, work) : work();
        EXPECT_EQ(said, c.said.toStdString()) << c.what;
    }
}

// Whatever ends a read, an exception on the way included, the reader has been ended and waited
// for when the call returns: a host out of memory (its address space capped far below the
// length the program in the reader's place says) takes its own way to the user, and leaves no
// program running and none unreaped.
TEST(ReaderProcess, AHostOutOfMemoryEndsItsReaderBeforeTheCallReturns)
{
    if (!testsupport::kAddressSpaceCanBeCapped)
        GTEST_SKIP() << "the sanitizers' shadow memory takes the address space";
    const QString folder = testsupport::freshFolder(QStringLiteral("readerhostmemory"));
    const QString script = folder + QStringLiteral("/tendrareader");
    char length[util::reader::kResultLengthSize];
    util::reader::resultLength(length, qint64(3) << 29);   // 1.5 GiB, within the reader's memory
    ASSERT_TRUE(testsupport::writeFile(script, "#!/bin/sh\necho $$ > \"$5.pid\"\nprintf '"
                                                   + printfText(replyHeader() + QByteArray(length, sizeof length))
                                                   + "' >&3\nexec cat /dev/zero >&3\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(script).constData(), 0755), 0);
    const QString file = folder + QStringLiteral("/file");
    const std::string said = testsupport::underAddressSpaceCap(qint64(256) << 20, [&]() -> std::string {
        util::ReaderLimits limits;
        limits.time = kNoTimeLimit;
        std::string outcome;
        try {
            const Result<QByteArray> read = util::readInReaderProgram(QStringLiteral("jet"), file, limits, script);
            outcome = read ? "read" : read.error().toStdString();
        } catch (const std::bad_alloc &) {
            outcome = "out of memory";
        }
        const pid_t program = pid_t(testsupport::readFile(file + QStringLiteral(".pid")).trimmed().toInt());
        if (program <= 0 || ::kill(program, 0) == 0 || errno != ESRCH)
            outcome += " (the program is left)";
        return outcome;
    });
    EXPECT_EQ(said, "out of memory");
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
        QString said;
    } cases[] = {
        {"crash", kNoTimeLimit, QStringLiteral("読み取りプログラムが異常終了しました（シグナル11：不正なメモリー参照）。")},
        {"abort", kNoTimeLimit, QStringLiteral("読み取りプログラムが異常終了しました（シグナル6：中止）。")},
        {"throw", kNoTimeLimit,
         QStringLiteral("読み取りプログラム（%1）が結果を返さずに終了しました（終了コード3）。").arg(QStringLiteral(TEST_READER))},
        {"loop", std::chrono::milliseconds(1500), QStringLiteral("読み取りに1.5秒を超える時間がかかったため、中止しました。")},
        {"stop", std::chrono::milliseconds(1500), QStringLiteral("読み取りに1.5秒を超える時間がかかったため、中止しました。")},
        {"grow", kNoTimeLimit, QStringLiteral("読み取りに64 MBを超えるメモリーが必要になったため、中止しました。")},
    };
    for (const auto &c : cases) {
        util::ReaderLimits limits;
        limits.time = c.time;
        limits.memory = memory;
        const Result<QByteArray> read = readWith(c.reader, QString::number(memory), limits);
        ASSERT_FALSE(read) << c.reader;
        EXPECT_EQ(read.error(), c.said) << c.reader;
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
        EXPECT_EQ(said.rfind("メモリーが不足したため、読み取れませんでした（このプログラムのプロセスのアドレス空間は", 0), 0u)
            << reader << ": " << said;
        EXPECT_NE(said.find(" MBに制限されています）。"), std::string::npos) << reader << ": " << said;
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
        EXPECT_EQ(read.error(), QStringLiteral("読み取りに64 MBを超えるメモリーが必要になったため、中止しました。")) << reader;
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
    util::ReaderLimits limits = untimed();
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
    const QString folder = testsupport::freshFolder(QStringLiteral("readerdies"));
    int round = 0;
    for (const auto &c : cases) {
        // The reader names itself through a named pipe: no descriptor of the program reaches it.
        const QString pipe = folder + QStringLiteral("/announce%1").arg(++round);
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const int report = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(report, 0);
        const pid_t program = ::fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            util::ReaderLimits limits;
            limits.time = kNoTimeLimit;
            readWith(c.stop ? "announce-stop" : "announce-loop", pipe, limits);
            ::_exit(0);
        }
        pid_t reader = 0;
        ssize_t got = 0;
        int programStatus = 0;
        while (got <= 0 && ::waitpid(program, &programStatus, WNOHANG) == 0) {
            pollfd wait{report, POLLIN, 0};
            if (::poll(&wait, 1, 100) > 0)
                got = ::read(report, &reader, sizeof reader);
        }
        ::close(report);
        ASSERT_EQ(got, ssize_t(sizeof reader)) << c.what << ": the program ended before its reader ran";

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

// The reader holds its input, its result and its output and nothing else of the program or its
// host: files, pipe ends and sockets the host holds without close-on-exec, a thousand of them
// included, are closed in it, and a pipe whose writing end the host closes ends while the reader
// runs.
TEST(ReaderProcess, TheReaderHoldsNothingOfItsHost)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("readerholds"));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit more = saved;
    more.rlim_cur = std::min<rlim_t>(saved.rlim_max, 4096);
    ::setrlimit(RLIMIT_NOFILE, &more);
    std::vector<int> planted;
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = QFile::encodeName(folder + QStringLiteral("/held%1").arg(i));
        planted.push_back(::open(name.constData(), O_RDWR | O_CREAT, 0600));
    }
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    planted.push_back(held[0]);
    int other[2];
    ASSERT_EQ(::pipe(other), 0);
    planted.insert(planted.end(), {other[0], other[1]});
    int sockets[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    planted.insert(planted.end(), {sockets[0], sockets[1], ::socket(AF_INET, SOCK_STREAM, 0)});
    rlimit now{};
    ::getrlimit(RLIMIT_NOFILE, &now);
    const int many = int(std::min<rlim_t>(1000, now.rlim_cur > 128 ? now.rlim_cur - 128 : 0));
    for (int i = 0; i < many; ++i)
        planted.push_back(::dup(planted.front()));
    for (const int fd : planted)
        ASSERT_GE(fd, 0);

    const QString pipe = folder + QStringLiteral("/gate");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    std::atomic<bool> done = false;
    Result<QByteArray> read = fail(QString());
    std::thread reading([&] {
        util::ReaderLimits limits;
        limits.time = kNoTimeLimit;
        read = readWith("descriptors", pipe, limits);
        done = true;
    });
    // The reader has listed its descriptors once it opens the named pipe; it ends once the test
    // closes it.
    int gate = -1;
    while (gate < 0 && !done) {
        gate = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (gate < 0)
            ::usleep(10000);
    }
    bool pipeEnded = false;
    if (gate >= 0) {
        ::close(held[1]);
        ::fcntl(held[0], F_SETFL, O_NONBLOCK);
        char byte = 0;
        pipeEnded = ::read(held[0], &byte, 1) == 0;
        ::close(gate);
    }
    reading.join();
    for (const int fd : planted)
        ::close(fd);
    if (gate < 0)
        ::close(held[1]);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_GE(gate, 0) << "the reader ended before it opened the named pipe";
    EXPECT_TRUE(pipeEnded) << "the reader holds the writing end of the host's pipe";
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read->toStdString(), "0 1 2 3") << "planted " << planted.size();
}

// A sanitizer's report on the reader's own code ends the program with the report, so that the
// sanitized suite fails on it as on a report in its own process; a fault inside the reading
// libraries stays the reader's (the damaged .xls workbooks of the import's tests).
TEST(ReaderProcess, ASanitizerReportOnTheReadersOwnCodeEndsTheProgram)
{
    if (!util::reader::kSanitized)
        GTEST_SKIP() << "only a sanitized reader reports its faults";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(readWith("overrun"), "sanitizer report on the project's code:.*heap-buffer-overflow");
    EXPECT_DEATH(readWith("overflow-sum"), "sanitizer report on the project's code:.*signed integer overflow");
}

// A sanitizer's report on a call a reading library makes (a copy past the end of a block, caught
// by the sanitizer's own copy) ends the reader as the crash it is, never passing in silence: the
// file is refused and the program goes on. The real libraries cannot be made to fault at will;
// the tests' reader calls a stand-in, a library of that name built without the sanitizers as
// the system's are.
TEST(ReaderProcess, ASanitizerReportOnACallFromAReadingLibraryEndsTheReaderAsACrash)
{
    if (!util::reader::kSanitized)
        GTEST_SKIP() << "only a sanitized reader reports its faults";
    const Result<QByteArray> read = readWith("library-overread");
    ASSERT_FALSE(read) << "the report was silenced: " << read->toStdString();
    EXPECT_EQ(read.error(), QStringLiteral("読み取りプログラムが異常終了しました（シグナル6：中止）。"));
    const QString file = testsupport::freshFolder(QStringLiteral("readerafterreport")) + QStringLiteral("/ok");
    ASSERT_TRUE(testsupport::writeFile(file, "ok"));
    const Result<QByteArray> after = readWith("echo", file);
    ASSERT_TRUE(after) << after.error().toStdString();
    EXPECT_EQ(*after, QByteArray("ok"));
}

// Which reports a sanitized reader takes for a fault inside the reading libraries it contains: a
// frame of the report's first stack in one of them, whether its source lines are known or not;
// not one of the project's code that only allocated its memory through them, nor one whose
// stacks never reach them.
TEST(ReaderProcess, ASanitizerReportIsTheLibrarysOnlyWhereItsFirstStackReachesIt)
{
    const char *const inLibrary =
        "==1==ERROR: AddressSanitizer: attempting double-free on 0x602000000010 in thread T0:\n"
        "    #0 0x55c7e7a7ded2 in free (/opt/b/tendrareader+0xa3ed2) </opt/b/tendrareader>\n"
        "    #1 0x7f724cc1d12f in g_free (/lib/x86_64-linux-gnu/libglib-2.0.so.0+0x5a12f) </lib/x86_64-linux-gnu/libglib-2.0.so.0>\n"
        "    #2 0x7f724cc1d12f in mdb_free_catalog ./src/libmdb/catalog.c:40:3 </lib/x86_64-linux-gnu/libmdb.so.3>\n"
        "    #3 0x55c7e7ab924d in database::readWithLibrary /src/platform/database/jetdatabase.cpp:250:5 </opt/b/tendrareader>\n"
        "\n";
    const char *const allocatedThere =
        "==1==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x602000000018\n"
        "    #0 0x55a3e4aba55a in fintrans::jdl::xlsReaderOutput /src/fintrans/import/jdl/jdlxlsread.cpp:57:9 </opt/b/tendrareader>\n"
        "    #1 0x55a3e4aba600 in main /src/reader/main.cpp:14:12 </opt/b/tendrareader>\n"
        "\n"
        "0x602000000018 is located 0 bytes to the right of 8-byte region\n"
        "allocated by thread T0 here:\n"
        "    #0 0x55c7e7a7ded2 in malloc (/opt/b/tendrareader+0xa3ed2) </opt/b/tendrareader>\n"
        "    #1 0x7f4436636778  (/lib/x86_64-linux-gnu/libfreexl.so.1+0x2778) </lib/x86_64-linux-gnu/libfreexl.so.1>\n";
    const char *const ownCode =
        "==1==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x602000000018\n"
        "    #0 0x55a3e4aba55a in overrun /src/tests/common/util/testreader.cpp:20:5 </b/bin/testreader>\n"
        "    #1 0x55a3e4aba600 in util::readerMain /src/common/util/readerchild.cpp:230:9 </b/bin/testreader>\n";
    EXPECT_TRUE(util::reader::sanitizerReportInContainedLibrary(inLibrary));
    EXPECT_FALSE(util::reader::sanitizerReportInContainedLibrary(allocatedThere));
    EXPECT_FALSE(util::reader::sanitizerReportInContainedLibrary(ownCode));
    EXPECT_FALSE(util::reader::sanitizerReportInContainedLibrary("no stack at all"));
}

// The limits the child sets on itself, which hold when no parent watches: it dies with the
// program, and its processor time is its time limit, rounded up to whole seconds. (The time is
// one no test reaches plus half a second, so that a slow start on a loaded machine is no slow
// read.)
TEST(ReaderProcess, TheReaderCarriesLimitsOfItsOwn)
{
    util::ReaderLimits limits;
    limits.time = kNoTimeLimit + std::chrono::milliseconds(500);
    const Result<QByteArray> read = readWith("limits", QString(), limits);
    ASSERT_TRUE(read) << read.error().toStdString();
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(kNoTimeLimit).count() + 1;
    EXPECT_EQ(*read, QByteArray::number(SIGKILL) + ' ' + QByteArray::number(seconds));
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
    EXPECT_EQ(read.error(), QStringLiteral("読み取りプログラム（%1）を起動できません。開いているファイルが多すぎます。")
                                .arg(QStringLiteral(TEST_READER)));
}
