// The work folders of converter library calls in the temporary folder: what a call leaves as its
// process dies is removed by a later call, and nothing else ever is.

#include <workfolder.h>

#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// What a WorkingProcess does once its work folder is made.
enum class Then {
    Lives,       // stays until told to go
    Dies,        // is killed at once, as a call whose process is ended mid-way
    DropsLock,   // closes every descriptor but its pipes, as a host that closes what it does not own
                 // in the middle of a call, and stays
};

// A process that makes a work folder in `temporary` with a file in it, tells its path and then
// does what `then` says.
class WorkingProcess final
{
public:
    WorkingProcess(const QString &temporary, Then then)
    {
        const bool dies = then == Then::Dies;
        int told[2];
        int release[2];
        if (::pipe(told) != 0 || ::pipe(release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(told[0]);
            ::close(release[1]);
            util::WorkFolder folder(temporary);
            QFile file(folder.newFileName(QStringLiteral(".tdt")));
            const bool written = folder.made() && file.open(QIODevice::WriteOnly) && file.write("work") == 4;
            file.close();
            const QByteArray path = written ? QFile::encodeName(folder.path()) : QByteArray();
            // The lock is gone before the path is told.
            if (then == Then::DropsLock) {
                for (int fd = 3; fd < 1024; ++fd) {
                    if (fd != told[1] && fd != release[0])
                        ::close(fd);
                }
            }
            (void)!::write(told[1], path.constData(), std::size_t(path.size()));
            ::close(told[1]);
            if (dies)
                ::raise(SIGKILL);
            char byte = 0;
            (void)!::read(release[0], &byte, 1);
            ::_exit(0);
        }
        ::close(told[1]);
        ::close(release[0]);
        m_release = release[1];
        char buffer[4096];
        ssize_t length = 0;
        QByteArray path;
        while ((length = ::read(told[0], buffer, sizeof buffer)) > 0)
            path.append(buffer, length);
        ::close(told[0]);
        m_path = QFile::decodeName(path);
        if (dies)
            wait();
    }
    ~WorkingProcess()
    {
        go();
    }
    const QString &path() const { return m_path; }
    // Lets the process end as a process ends that never removes its work: killed.
    void go()
    {
        if (m_pid > 0 && m_release >= 0) {
            ::kill(m_pid, SIGKILL);
            ::close(m_release);
            m_release = -1;
            wait();
        }
    }

private:
    void wait()
    {
        int status = 0;
        if (m_pid > 0)
            ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

    pid_t m_pid = -1;
    int m_release = -1;
    QString m_path;
};

// The id of a process that has ended.
pid_t endedProcess()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

bool makeOld(const QString &path)
{
    const struct timespec times[2] = {{::time(nullptr) - 600, 0}, {::time(nullptr) - 600, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

TEST(WorkFolder, HoldsACallsWorkFilesForThisUserOnlyAndLeavesNothing)
{
    const QString temporary = testsupport::freshFolder(QStringLiteral("workfolder"));
    QString made;
    {
        util::WorkFolder folder(temporary + u'/');
        ASSERT_TRUE(folder.made()) << folder.error();
        made = folder.path();
        EXPECT_EQ(QFileInfo(made).absolutePath(), temporary);
        EXPECT_TRUE(QFileInfo(made).fileName().startsWith(QStringLiteral("tndwork-%1-").arg(::getpid())));
        EXPECT_EQ(QFileInfo(made).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
        const QString file = folder.newFileName(QStringLiteral(".tdt"));
        EXPECT_EQ(QFileInfo(file).absolutePath(), made);
        EXPECT_TRUE(file.endsWith(QStringLiteral(".tdt")));
        EXPECT_EQ(util::temporaryFolderOf(file), temporary);
        // A file of this call's folder is this process's work file; one beside the folder, or in a
        // folder of that form named for another process, is not.
        EXPECT_TRUE(util::isWorkFileOfThisProcess(file));
        EXPECT_FALSE(util::isWorkFileOfThisProcess(temporary + QStringLiteral("/a.tdt")));
        EXPECT_FALSE(util::isWorkFileOfThisProcess(
            made.left(made.size() - 6).replace(QStringLiteral("-%1-").arg(::getpid()), QStringLiteral("-1-"))
            + QStringLiteral("abcdef/a.tdt")));
        ASSERT_TRUE(testsupport::writeFile(file, "work"));
        ASSERT_TRUE(QDir().mkpath(made + QStringLiteral("/source")));
        ASSERT_TRUE(testsupport::writeFile(made + QStringLiteral("/source/saved.tmp"), "more"));
        // A later call of this process judges this folder live.
        EXPECT_EQ(util::removeAbandonedWorkFolders(temporary), 0);
        EXPECT_TRUE(QFileInfo::exists(file));
    }
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_EQ(entries(temporary), QStringList());
    EXPECT_EQ(util::temporaryFolderOf(temporary + QStringLiteral("/a.tdt")), temporary);

    // A temporary folder that cannot take a folder: the system's reason.
    util::WorkFolder none(temporary + QStringLiteral("/missing"));
    EXPECT_FALSE(none.made());
    EXPECT_EQ(none.error(), ENOENT);
}

// What a later call removes: the work folder of a process that died holding it, and one of a
// process that died before it could lock it (an hour later). What it leaves: a living process's
// folder, one that may still be about to be locked, another user's, a link of the work folders'
// form (and what it leads to), and every name of another form.
TEST(WorkFolder, ALaterCallRemovesWhatDeadCallsLeftAndNothingElse)
{
    const QString temporary = testsupport::freshFolder(QStringLiteral("abandoned"));
    const QString elsewhere = testsupport::freshFolder(QStringLiteral("abandonedelsewhere"));
    ASSERT_TRUE(testsupport::writeFile(elsewhere + QStringLiteral("/kept.tdt"), "kept"));

    WorkingProcess living(temporary, Then::Lives);
    ASSERT_FALSE(living.path().isEmpty());
    const WorkingProcess killed(temporary, Then::Dies);
    ASSERT_FALSE(killed.path().isEmpty());
    ASSERT_TRUE(QFileInfo(killed.path()).isDir());
    // A link the dead call made to a file outside goes as a link: the file stays.
    ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/kept.tdt"), killed.path() + QStringLiteral("/link.tdt")));

    const pid_t ended = endedProcess();
    const QString lockless = temporary + QStringLiteral("/tndwork-%1-1-abcdef").arg(ended);
    const QString young = temporary + QStringLiteral("/tndwork-%1-1-ghijkl").arg(ended);
    const QString others = temporary + QStringLiteral("/tndwork-%1-1-mnopqr").arg(ended);
    const QString link = temporary + QStringLiteral("/tndwork-%1-1-stuvwx").arg(ended);
    const QString aFile = temporary + QStringLiteral("/tndwork-%1-1-yzabcd").arg(ended);
    for (const QString &folder : {lockless, young, others}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/tnd0123456789abcdef.tdt"), "left"));
    }
    ASSERT_TRUE(makeOld(lockless));
    ASSERT_TRUE(makeOld(others));
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(others).constData(), 65534, 65534), 0);
    }
    ASSERT_TRUE(QFile::link(elsewhere, link));
    ASSERT_TRUE(testsupport::writeFile(aFile, "a file"));
    const QStringList otherForms{QStringLiteral("tnd0123456789abcdef.tdt"), QStringLiteral("tndAb12Cd"),
                                 QStringLiteral("tndwork-x"), QStringLiteral("tndwork-1-2-abc")};
    ASSERT_TRUE(testsupport::writeFile(temporary + u'/' + otherForms[0], "Tendra's"));
    for (const QString &name : otherForms.mid(1))
        ASSERT_TRUE(QDir().mkpath(temporary + u'/' + name));

    // Without the right to hand a folder to another user, that folder is this user's, and goes.
    EXPECT_EQ(util::removeAbandonedWorkFolders(temporary), root ? 2 : 3);
    QStringList expected = otherForms;
    expected << QFileInfo(living.path()).fileName() << QFileInfo(young).fileName() << QFileInfo(link).fileName()
             << QFileInfo(aFile).fileName();
    if (root)
        expected << QFileInfo(others).fileName();
    expected.sort();
    EXPECT_EQ(entries(temporary), expected);
    EXPECT_EQ(entries(living.path()).size(), 2) << "the living call's owner file and its work file";
    EXPECT_EQ(entries(elsewhere), QStringList{QStringLiteral("kept.tdt")});
    EXPECT_EQ(testsupport::readFile(elsewhere + QStringLiteral("/kept.tdt")), QByteArray("kept"));

    // Once the living call's process has died, its folder goes too.
    living.go();
    EXPECT_EQ(util::removeAbandonedWorkFolders(temporary), 1);
    EXPECT_FALSE(QFileInfo::exists(living.path()));
}

// A call lives on when its host let go of its lock (closing every descriptor it does not own): its
// folder stays while its process, by the id and start time of the folder's name, is there, and goes
// once that process has ended. A folder whose lock can be taken and whose id now belongs to another
// process (another start) is a dead call's.
TEST(WorkFolder, ALiveCallsFolderStaysWhenItsLockWasDropped)
{
    const QString temporary = testsupport::freshFolder(QStringLiteral("droppedlock"));
    WorkingProcess dropped(temporary, Then::DropsLock);
    ASSERT_FALSE(dropped.path().isEmpty());
    const QString reused = temporary + QStringLiteral("/tndwork-%1-1-abcdef").arg(::getpid());
    ASSERT_TRUE(QDir().mkpath(reused));
    ASSERT_TRUE(testsupport::writeFile(reused + QStringLiteral("/owner"), QByteArray()));

    EXPECT_EQ(util::removeAbandonedWorkFolders(temporary), 1);
    EXPECT_FALSE(QFileInfo::exists(reused));
    EXPECT_EQ(entries(dropped.path()).size(), 2) << "the living call's owner file and its work file";

    dropped.go();
    EXPECT_EQ(util::removeAbandonedWorkFolders(temporary), 1);
    EXPECT_EQ(entries(temporary), QStringList());
}

} // namespace
