// The hand-over of a checked review file to the outside export program.

#include "reviewfilefixture.h"

#include <FileControl.h>
#include <reviewdata.h>
#include <reviewfile.h>

#include <msgbox.h>
#include <objectfactory.h>
#include <testsupport.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace fintrans;
using reviewfixture::u;

namespace {

// fakeChecks takes no arguments, so a test steers it through this variable and reads the number of
// runs from the next one. SetUp resets both.
bool g_checksPass = true;
int g_checkRuns = 0;

bool fakeChecks()
{
    ++g_checkRuns;
    return g_checksPass;
}

// Gives each test its own folder, named after the test, with a record folder for what the export
// program received and a private temporary folder. Most tests end by requiring that temporary
// folder to be empty, which would not work with one shared by other programs.
class ExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgbox::scriptAnswers({});
        folder = testsupport::freshFolder(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        record = folder + QStringLiteral("/record");
        QDir().mkpath(record);
        qputenv("TZREXP_TEST_RECORD", QFile::encodeName(record));
        temporary = folder + QStringLiteral("/tmp");
        QDir().mkpath(temporary);
        qputenv("TMPDIR", QFile::encodeName(temporary));
        g_checksPass = true;
        g_checkRuns = 0;
        setDataCheckRunner(&fakeChecks);
        source = folder + QStringLiteral("/data.tdt");
        EXPECT_TRUE(control.CreateNewFileEx(source, 13, 1, 0, 0, 0, 0));
        // MakeTZRExportData refuses a file without an end date, so both dates are set in the
        // shared data set and written over the newly created file.
        reviewData().gtFiscalPeriods.StartDate[0] = u("2020/04/01");
        reviewData().gtFiscalPeriods.EndDate[0] = u("2021/03/31");
        EXPECT_TRUE(WriteReviewFile(source, 1));
    }
    void TearDown() override
    {
        msgbox::resetScript();
        setDataCheckRunner(nullptr);
        com::unregisterClass(QString::fromLatin1(kTzrExportProgId));
        qunsetenv("TZREXP_TEST_RECORD");
        qunsetenv("TMPDIR");
    }
    QStringList shown() const
    {
        QStringList prompts;
        for (const msgbox::Shown &s : msgbox::shownMessages())
            prompts.append(s.prompt);
        return prompts;
    }
    // Called by the tests that need the export program, not by SetUp, because one test needs the
    // class to be unregistered.
    void registerServer()
    {
        ASSERT_TRUE(com::registerClass(QString::fromLatin1(kTzrExportProgId),
                                       QCoreApplication::applicationDirPath() + u("/libtzrexptestserver.so")));
    }

    // Declared first, so it is built before the other members and destroyed after them: control
    // works on the override's data set for its whole life.
    ReviewDataOverride fresh;
    FileControl control;
    QString folder, record, temporary, source;
};

} // namespace

TEST_F(ExportTest, TheExportProgramGetsAReadableCopyThatIsGoneAfterwards)
{
    registerServer();
    EXPECT_EQ(GetTempFolder(), temporary + u("/"));
    ASSERT_TRUE(control.MakeTZRExportData(source));
    EXPECT_TRUE(shown().isEmpty());

    const QStringList call = QString::fromUtf8(testsupport::readFile(record + u("/call.txt"))).split(u'\n');
    // Three entries are expected: the path of the copy, the application type and the permissions
    // in hex. The assertion guards the indexing below.
    ASSERT_EQ(call.size(), 3);
    // In a work folder of the call's own in the temporary folder.
    const QFileInfo copyInfo(call[0]);
    EXPECT_TRUE(copyInfo.dir().dirName().startsWith(u("tndwork-"))) << call[0].toStdString();
    EXPECT_EQ(QFileInfo(copyInfo.absolutePath()).absolutePath(), temporary);
    EXPECT_TRUE(call[0].endsWith(u(".tdt")));
    EXPECT_EQ(call[1], u("0")) << "AppType";
    // The mask keeps the low byte, where QFile::Permissions holds the group and other bits. A
    // value of 0x6600 gives 0 and passes, while 0x6644 gives 0x44 and fails.
    EXPECT_EQ(call[2].toInt(nullptr, 16) & 0x00FF, 0) << "readable by the user only";
    EXPECT_FALSE(QFile::exists(call[0]));
    EXPECT_TRUE(QDir(temporary).isEmpty());

    // The file handed over is already deleted, so its content is checked on the duplicate in the
    // record folder.
    const QString copy = record + u("/copy.tdt");
    EXPECT_EQ(GetReviewFileVersion(copy, true), 19);
    // A second override keeps the dates set in SetUp out of the way, so the end date below can
    // only come from the file.
    ReviewDataOverride readBack;
    ASSERT_TRUE(ReadReviewFile(copy, 1));
    EXPECT_EQ(reviewData().gtFiscalPeriods.EndDate[0], u("2021/03/31"));
}

TEST_F(ExportTest, StopsBeforeTheProgramWhenChecksOrDatesFail)
{
    registerServer();
    g_checksPass = false;
    EXPECT_FALSE(control.MakeTZRExportData(source));
    EXPECT_EQ(shown(), QStringList{u("[Pellix]ボタンをクリックしてPellixを起動し、データを確認して下さい。　")});
    EXPECT_EQ(msgbox::shownMessages().value(0).title, u("データチェック"));

    g_checksPass = true;
    msgbox::scriptAnswers({});
    // Loading first fills the data set from the file, so that the rewritten file lacks only its
    // end date.
    ASSERT_TRUE(control.LoadFile(source));
    reviewData().gtFiscalPeriods.EndDate[0].clear();
    ASSERT_TRUE(WriteReviewFile(source, 1));
    EXPECT_FALSE(control.MakeTZRExportData(source));
    EXPECT_EQ(shown(), QStringList{u("決算日が正しく入力されていません｡申請を行うためには、会社情報で決算日を正しく入力してください｡")});
    // The record folder is the same for both refused calls, so this covers the failed checks as
    // well as the missing date.
    EXPECT_FALSE(QFile::exists(record + u("/call.txt"))) << "the program was not called";
    EXPECT_TRUE(QDir(temporary).isEmpty());
}

TEST_F(ExportTest, WithoutTheProgramNothingIsSaidAndNothingIsLeft)
{
    EXPECT_FALSE(control.MakeTZRExportData(source));
    // One run shows that the call got as far as the data checks before it returned false without a
    // message.
    EXPECT_EQ(g_checkRuns, 1);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(QDir(temporary).isEmpty());
}

// An export whose process is killed (kill -9) while the export program has the copy leaves the
// call's work folder, and nothing else, in the temporary folder: the next call removes it. The copy
// used to lie in the temporary folder itself, where no later call could tell it from another
// program's and it stayed for good.
TEST_F(ExportTest, AKilledExportLeavesNothingTheNextCallDoesNotRemove)
{
    registerServer();
    // Set before the fork so that the child inherits it, and removed in the parent straight
    // afterwards, because the parent later runs an export that has to finish.
    qputenv("TZREXP_TEST_STOP", "1");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        control.MakeTZRExportData(source);
        ::_exit(0);
    }
    qunsetenv("TZREXP_TEST_STOP");
    ASSERT_GT(pid, 0);
    int status = 0;
    // WUNTRACED makes waitpid return for a stopped child as well as for one that ended.
    ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
    // Saved now because the second waitpid overwrites status. The assertion waits until the child
    // is killed and reaped, so a failure leaves no stopped process behind.
    const bool held = WIFSTOPPED(status);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(held) << "the export never reached the program";

    const QStringList left = QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    ASSERT_EQ(left.size(), 1) << left.join(u' ').toStdString();
    // The folder name carries the process id of the export that made it: for pid 4321 it starts
    // with "tndwork-4321-".
    EXPECT_TRUE(left.first().startsWith(u("tndwork-%1-").arg(pid))) << left.first().toStdString();
    EXPECT_TRUE(control.MakeTZRExportData(source)) << control.messages().join(u'\n').toStdString();
    EXPECT_TRUE(QDir(temporary).isEmpty()) << QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString();
}
