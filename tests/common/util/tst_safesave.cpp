// The one safe save: the temporary file has no name until it is complete, leftovers of killed
// saves of the same target are removed, the previous file stays on every failure.

#include <safesave.h>

#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using util::saveVerified;

namespace {

class SafeSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = testsupport::freshFolder(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    QString path(const char *name) const { return folder + QLatin1Char('/') + QString::fromUtf8(name); }

    QString folder;
};

} // namespace

namespace {

QStringList g_seenWhileVerifying;
QString g_verifiedFolder;

bool listFolderAndAccept(const QByteArray &)
{
    g_seenWhileVerifying = QDir(g_verifiedFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    return true;
}

bool listFolderAndRefuse(const QByteArray &bytes)
{
    listFolderAndAccept(bytes);
    return false;
}

} // namespace

TEST_F(SafeSave, TemporaryFileHasNoNameUntilItIsComplete)
{
    const QString file = path("out.tdt");
    ASSERT_TRUE(testsupport::writeFile(file, "previous"));
    g_verifiedFolder = folder;
    // Every byte is on the disk and read back when the check runs; the folder still shows only
    // the old file.
    ASSERT_TRUE(saveVerified(file, QByteArray(300000, 'n'), &listFolderAndAccept));
    EXPECT_EQ(g_seenWhileVerifying, QStringList{QStringLiteral("out.tdt")});
    EXPECT_EQ(testsupport::readFile(file), QByteArray(300000, 'n'));

    EXPECT_FALSE(saveVerified(file, QByteArray(1000, 'x'), &listFolderAndRefuse));
    EXPECT_EQ(g_seenWhileVerifying, QStringList{QStringLiteral("out.tdt")});
    EXPECT_EQ(testsupport::readFile(file), QByteArray(300000, 'n'));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.tdt")});
}

TEST_F(SafeSave, SaveRemovesTemporaryFilesLeftByAnEarlierSave)
{
    const QString file = path("out.tdt");
    // Left by saves of this target that were killed; a file of another target, and names that
    // are not the save's own pattern, are none of its business.
    for (const char *name : {".out.tdt.a1B2c3", ".out.tdt.ZZZZZZ", ".other.tdt.a1B2c3", ".out.tdt.a1B2c", ".out.tdt.a1B2c3d",
                             ".out.tdt.a-B2c3", "out.tdt.a1B2c3"})
        ASSERT_TRUE(testsupport::writeFile(path(name), "partial"));
    ASSERT_TRUE(saveVerified(file, "new"));
    QStringList expected = {QStringLiteral(".other.tdt.a1B2c3"), QStringLiteral(".out.tdt.a-B2c3"), QStringLiteral(".out.tdt.a1B2c"),
                            QStringLiteral(".out.tdt.a1B2c3d"), QStringLiteral("out.tdt"), QStringLiteral("out.tdt.a1B2c3")};
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}

// A target whose folder is gone is refused with the system's reason, and nothing is made.
TEST_F(SafeSave, RefusesATargetWhoseFolderIsGone)
{
    const Result<void> missing = saveVerified(path("gone/new.tdt"), "new");
    ASSERT_FALSE(missing);
    EXPECT_FALSE(missing.error().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("gone")));
}
