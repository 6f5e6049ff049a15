/*
 * Checks how the list of position titles becomes file bytes, is parsed back, loaded, saved and
 * joined into one string. The plain tests hand lists and byte strings straight to the serialiser
 * and the parser; the fixture tests go through the real paths, where the user's file takes
 * precedence over the shipped copy. Both groups share the one list behind positionTitles(), so a
 * test sets it before relying on it. Loading and saving report failure by returning false, and the
 * messages shown on the way are read back from the scripted message box.
 */
#include <mdlMaster.h>
#include <msgbox.h>
#include <safesave.h>
#include <sjis.h>
#include <testsupport.h>

#include <userdata.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The literals here are UTF-8 while the file holds CP932, so expected bytes pass through this
// conversion; an unconverted literal would match for ASCII titles alone.
QByteArray cp932(const char *utf8)
{
    return sjis::toCp932(QString::fromUtf8(utf8));
}

// Each test starts without a user file and with a known list.
class PositionTitlesFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A user file left by an earlier run would win over the shipped copy and over the
        // missing-file case, so it goes first.
        QFile::remove(mdlMaster::syokuMasterWritePath());
        qputenv("TENDRA_RESOURCE_DIR", testsupport::freshFolder(QStringLiteral("shipped")).toUtf8());
        // This marker title lets a test tell a list left alone from one that was emptied or
        // replaced.
        positionTitles().gstrPositionTitles = {QStringLiteral("before")};
        msgbox::scriptAnswers({});
    }
    void TearDown() override
    {
        msgbox::resetScript();
        QFile::remove(mdlMaster::syokuMasterWritePath());
        // The variable belongs to the whole process, so the ordinary folder is put back for the
        // tests that run afterwards.
        qputenv("TENDRA_RESOURCE_DIR", testsupport::resourceFolder().toUtf8());
    }
};

} // namespace

// SetDefaultSyokuMaster fills in the first list, the reset of the title dialog the second. They
// differ in length, 15 against 16, and so cannot stand in for each other.
TEST(PositionTitles, DefaultsAndResetListDiffer)
{
    const QStringList defaults = mdlMaster::defaultTitles();
    ASSERT_EQ(defaults.size(), 15);
    EXPECT_EQ(defaults.first(), QStringLiteral("取締役"));
    EXPECT_EQ(defaults.last(), QStringLiteral("その他"));
    const QStringList reset = mdlMaster::resetTitles();
    ASSERT_EQ(reset.size(), 16);
    EXPECT_EQ(reset.at(1), QStringLiteral("事業主"));
    EXPECT_EQ(reset.last(), QStringLiteral("本人"));
}

TEST(PositionTitles, FileBytesCountLineAndCp932)
{
    const QStringList titles = {QStringLiteral("社長"), QString(), QStringLiteral("㈱代表")};
    // The count stands between two spaces, then each title ends with CRLF. The empty second title
    // leaves a bare CRLF and still counts towards the 3. ㈱ is in CP932 but not in plain Shift_JIS,
    // so a codec of the wrong kind shows up here.
    const QByteArray expected = " 3 \r\n" + cp932("社長") + "\r\n\r\n" + cp932("㈱代表") + "\r\n";
    EXPECT_EQ(mdlMaster::syokuMasterBytes(titles), expected);
    const Result<QStringList> back = mdlMaster::parseSyokuMaster(expected);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, titles);  // the empty title survives
    EXPECT_EQ(mdlMaster::syokuMasterBytes({}), QByteArray(" 0 \r\n"));
}

TEST(PositionTitles, ParsesCountLine)
{
    // The number that starts the first line, rounded, says how many of the next lines are titles:
    // 2.6 takes three. A count of -4 or abc means none and gives an empty list, even with a line
    // following.
    const struct
    {
        QByteArray bytes;
        QStringList titles;  // {"!"}: refused
    } cases[] = {
        {" 3 \r\na\r\nb\r\nc\r\n", {"a", "b", "c"}},
        {"3abc\r\na\r\nb\r\nc\r\nextra\r\n", {"a", "b", "c"}},  // leading number, later lines ignored
        {"2\na\nb\n", {"a", "b"}},                              // lone LF
        {" 0 \r\n", {}},
        {"-4\r\nx\r\n", {}},
        {"abc\r\nx\r\n", {}},
        {"", {"!"}},
        {" 5 \r\na\r\nb\r\n", {"!"}},  // fewer titles than counted
        {"40000\r\n", {"!"}},          // above what the file can count
        {" 2.6 \r\na\r\nb\r\nc\r\n", {"a", "b", "c"}},  // rounded to a whole number
    };
    for (const auto &c : cases) {
        const Result<QStringList> titles = mdlMaster::parseSyokuMaster(c.bytes);
        if (c.titles == QStringList{"!"}) {
            EXPECT_FALSE(titles.ok()) << c.bytes.constData();
            EXPECT_FALSE(titles.error().isEmpty());
        } else {
            // ASSERT rather than EXPECT, because the next line reads the value, which a refused
            // result does not have.
            ASSERT_TRUE(titles.ok()) << c.bytes.constData();
            EXPECT_EQ(*titles, c.titles) << c.bytes.constData();
        }
    }
}

TEST(PositionTitles, JoinedListSkipsEmptyTitles)
{
    // Without the skipping, these four entries would join to a leading tab and a double tab
    // between the two names.
    positionTitles().gstrPositionTitles = {QString(), QStringLiteral("社長"), QString(), QStringLiteral("会長")};
    EXPECT_EQ(mdlMaster::GetSyokuMasterList(), QStringLiteral("社長\t会長"));
    positionTitles().gstrPositionTitles = {QString(), QString()};
    EXPECT_EQ(mdlMaster::GetSyokuMasterList(), QString());
}

TEST_F(PositionTitlesFile, MissingFileLeavesListAndSaysNothing)
{
    // Loading returns false both for a missing and for a damaged file and keeps the list in both
    // cases; the damaged one alone brings a message.
    EXPECT_FALSE(mdlMaster::LoadSyokuMaster());
    EXPECT_EQ(positionTitles().gstrPositionTitles, QStringList{QStringLiteral("before")});
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    mdlMaster::SetDefaultSyokuMaster();
    EXPECT_EQ(positionTitles().gstrPositionTitles, mdlMaster::defaultTitles());
}

TEST_F(PositionTitlesFile, SavesToUserFolderAndReadsItBack)
{
    mdlMaster::SetDefaultSyokuMaster();
    ASSERT_TRUE(mdlMaster::SaveSyokuMaster());
    const QString path = mdlMaster::syokuMasterWritePath();
    EXPECT_TRUE(path.startsWith(util::UserDataFolder()));
    const QByteArray bytes = testsupport::readFile(path);
    EXPECT_TRUE(bytes.startsWith(QByteArray(" 15 \r\n" + cp932("取締役") + "\r\n")));
    // Emptied first, so that the titles compared below can have come from nowhere but the file.
    positionTitles().gstrPositionTitles.clear();
    ASSERT_TRUE(mdlMaster::LoadSyokuMaster());
    EXPECT_EQ(positionTitles().gstrPositionTitles, mdlMaster::defaultTitles());
}

TEST_F(PositionTitlesFile, FallsBackToShippedCopy)
{
    const QString shipped = qEnvironmentVariable("TENDRA_RESOURCE_DIR") + QStringLiteral("/syoku.mst");
    ASSERT_TRUE(testsupport::writeFile(shipped, " 1 \r\n" + cp932("工事部長") + "\r\n"));
    // The path comes back normalised, so the expected one is cleaned the same way before
    // comparing.
    EXPECT_EQ(mdlMaster::syokuMasterReadPath(), QDir::cleanPath(shipped));
    ASSERT_TRUE(mdlMaster::LoadSyokuMaster());
    EXPECT_EQ(positionTitles().gstrPositionTitles, QStringList{QStringLiteral("工事部長")});
    // The user's own file wins once there is one.
    ASSERT_TRUE(testsupport::writeFile(mdlMaster::syokuMasterWritePath(), " 1 \r\nown\r\n"));
    ASSERT_TRUE(mdlMaster::LoadSyokuMaster());
    EXPECT_EQ(positionTitles().gstrPositionTitles, QStringList{QStringLiteral("own")});
    QFile::remove(shipped);
}

TEST_F(PositionTitlesFile, DamagedFileIsReportedAndListKept)
{
    // Five titles announced, two present: the load must not leave a and b behind as a partial
    // list.
    ASSERT_TRUE(testsupport::writeFile(mdlMaster::syokuMasterWritePath(), " 5 \r\na\r\nb\r\n"));
    EXPECT_FALSE(mdlMaster::LoadSyokuMaster());
    EXPECT_EQ(positionTitles().gstrPositionTitles, QStringList{QStringLiteral("before")});
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
}

TEST_F(PositionTitlesFile, FailedSaveKeepsOldFile)
{
    const QString path = mdlMaster::syokuMasterWritePath();
    ASSERT_TRUE(testsupport::writeFile(path, " 1 \r\nold\r\n"));
    // A folder that refuses the new file, as the system would say it also where the test runs
    // as root (who writes into a read-only folder).
    positionTitles().gstrPositionTitles = {QStringLiteral("new")};
    util::failSavesAt(util::SaveStep::Create, EACCES);
    const bool saved = mdlMaster::SaveSyokuMaster();
    // Switched off before the first assertion, since an ASSERT that ends the test early would
    // leave the fault on for later saves.
    util::failSavesAt(util::SaveStep::Create, 0);
    EXPECT_FALSE(saved);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(msgbox::shownMessages()[0].prompt.endsWith(QStringLiteral("\r\n理由：書き込みが禁止されています。")));
    EXPECT_EQ(testsupport::readFile(path), QByteArray(" 1 \r\nold\r\n"));
}

TEST_F(PositionTitlesFile, SaveOntoSomethingUnwritableFailsLoudly)
{
    // A folder where the file should be: no write can replace it, even as root.
    const QString path = mdlMaster::syokuMasterWritePath();
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_TRUE(testsupport::writeFile(path + QStringLiteral("/inside"), "kept"));
    positionTitles().gstrPositionTitles = {QStringLiteral("new")};
    EXPECT_FALSE(mdlMaster::SaveSyokuMaster());
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(testsupport::readFile(path + QStringLiteral("/inside")), QByteArray("kept"));
    // TearDown's QFile::remove cannot take away a folder, and one left here would block the user
    // file of the next test.
    QDir(path).removeRecursively();
}
