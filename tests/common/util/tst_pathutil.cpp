/*
 * Pins down the path helpers in two groups. The PathText cases work on strings alone, so Windows
 * and Linux paths are both tried whatever the disk holds. The PathFileSystem cases ask the real
 * file system, and those that need files make them in a fresh folder of their own, so no test
 * relies on another having run.
 */
#include <pathutil.h>

#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// The literals are UTF-8, so Japanese names survive the conversion to QString.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(PathText, SplitsWindowsAndLinuxPaths)
{
    // The last separator splits parent from name, and the last dot of the name ends the base:
    // b.c.tdt gives b.c, while .tns, whose only dot comes first, gives an empty base. A path
    // ending in a separator has an empty name.
    const struct { const char *path, *parent, *name, *base; } cases[] = {
        {"C:\\a\\b.tdt", "C:\\a", "b.tdt", "b"},
        {"C:\\a\\b.c.tdt", "C:\\a", "b.c.tdt", "b.c"},
        {"C:\\a.b\\file.tns", "C:\\a.b", "file.tns", "file"},
        {"C:\\a.b\\file", "C:\\a.b", "file", "file"},     // a folder's dot is not the extension
        {"/home/user/会社.tns", "/home/user", "会社.tns", "会社"},
        {"file.tns", "file.tns", "file.tns", "file"},      // a bare name is its own parent
        {"C:\\data\\.tns", "C:\\data", ".tns", ""},
        {"/data/", "/data", "", ""},
        {"", "", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(util::GetParentPath(u(c.path)), u(c.parent)) << c.path;
        EXPECT_EQ(util::FileNameOf(u(c.path)), u(c.name)) << c.path;
        EXPECT_EQ(util::BaseNameOf(u(c.path)), u(c.base)) << c.path;
    }
}

TEST(PathText, AddBackslashKeepsThePathsOwnSeparator)
{
    // A separator is added only where none ends the path, so a second call changes nothing. Text
    // without any separator, such as the empty path, gets a slash.
    const struct { const char *path, *expected; } cases[] = {
        {"C:\\Data", "C:\\Data\\"},
        {"C:\\Data\\", "C:\\Data\\"},
        {"/home/user", "/home/user/"},
        {"/home/user/", "/home/user/"},
        {"/", "/"},
        {"", "/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(util::AddBackslash(u(c.path)), u(c.expected)) << c.path;
}

TEST(PathText, StripQuotesAndTrimAtNul)
{
    // Outer blanks go first, then one pair of quotes. The pair needs two characters: a lone quote
    // must not count as both its ends.
    const struct { const char *text, *expected; } quotes[] = {
        {"\"", "\""},                                  // one quote alone stays
        {"  \"/data/a b.tns\"  ", "/data/a b.tns"},
        {"\"a\" \"b\"", "a\" \"b"},                      // only the outermost pair goes
        {"\"\"", ""},
        {"  plain  ", "plain"},
        {"\"open", "\"open"},
    };
    for (const auto &c : quotes)
        EXPECT_EQ(util::StripQuotes(u(c.text)), u(c.expected)) << c.text;

    EXPECT_EQ(util::TrimAtNul(QStringLiteral("abc")), QStringLiteral("abc"));
    // The explicit length carries the text past the NUL; without it the conversion itself would
    // stop there and leave nothing for the helper to cut.
    EXPECT_EQ(util::TrimAtNul(QString::fromUtf16(u"ab\0cd", 5)), QStringLiteral("ab"));
    EXPECT_EQ(util::TrimAtNul(QString::fromUtf16(u"\0cd", 3)), QString());
}

TEST(PathFileSystem, ExistenceAndKindTests)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("pathutil"));
    const QString file = folder + QStringLiteral("/a.tns");
    ASSERT_TRUE(testsupport::writeFile(file, "x"));
    const QString missing = folder + QStringLiteral("/missing.tns");

    EXPECT_FALSE(util::PathExists(QString()));
    // Blanks alone count as no path, though a blank at the end of a real name is kept, as the
    // check with the added blank shows.
    EXPECT_FALSE(util::PathExists(QStringLiteral("   ")));
    EXPECT_TRUE(util::PathExists(file));
    EXPECT_TRUE(util::PathExists(folder));
    EXPECT_FALSE(util::PathExists(file + u' ')); // asked with the blank: another name
    EXPECT_TRUE(util::FileExists(folder));        // a folder passes the file test too

    EXPECT_TRUE(util::IsFile(file));
    EXPECT_FALSE(util::IsFile(folder));
    EXPECT_FALSE(util::IsFile(missing)); // a failed look-up is never a file
    EXPECT_FALSE(util::IsFile(QString()));
    EXPECT_TRUE(util::IsFolder(folder));
    EXPECT_FALSE(util::IsFolder(file));
    EXPECT_FALSE(util::IsFolder(missing));

    // The leading dot is what hides a file here.
    const QString hidden = folder + QStringLiteral("/.hidden");
    ASSERT_TRUE(testsupport::writeFile(hidden, "x"));
    EXPECT_TRUE(util::IsHiddenFile(hidden));
    EXPECT_FALSE(util::IsHiddenFile(file));
    EXPECT_FALSE(util::IsHiddenFile(missing));

    EXPECT_FALSE(util::IsReadOnlyFile(file));
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    EXPECT_TRUE(util::IsReadOnlyFile(file));
    // Write permission is given back once the read-only state has been seen, so the file is not
    // left locked in the test folder.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(util::IsReadOnlyFile(missing));

    EXPECT_FALSE(util::IsSystemFile(file));
    EXPECT_FALSE(util::IsSystemFile(folder));
    // A device node, neither a regular file nor a folder, is what counts as a system file.
    EXPECT_TRUE(util::IsSystemFile(QStringLiteral("/dev/null")));
}

TEST(PathFileSystem, LongAndShortFormsAreThePathItself)
{
    const QString file = testsupport::freshFolder(QStringLiteral("longpath")) + QStringLiteral("/長い名前のファイル.tns");
    ASSERT_TRUE(testsupport::writeFile(file, "x"));
    // The file exists and has a long Japanese name, yet no shortened alias is expected.
    EXPECT_EQ(util::GetShortPath(file), file);

    const Result<QString> found = util::GetLongPath(file);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, file);

    // An empty path is a success with an empty value, not an error, so callers must test the value
    // as well as the result.
    const Result<QString> empty = util::GetLongPath(QString());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());

    // A quoted path names no file: the caller gets error 53 to report.
    const Result<QString> quoted = util::GetLongPath(u'"' + file + u'"');
    ASSERT_FALSE(quoted);
    EXPECT_EQ(quoted.error(), u("ファイルが見つかりません。"));
}

TEST(PathFileSystem, TempFileNamesAreFreshAndUncreated)
{
    QSet<QString> seen;
    // None of the names is created on disk, so a check against existing files could not keep them
    // apart: the 20 distinct entries in the set show that the names differ by themselves.
    for (int i = 0; i < 20; ++i) {
        const QString name = util::MakeTempFileName(QStringLiteral(".tdt"));
        EXPECT_TRUE(name.startsWith(util::AddBackslash(QDir::tempPath()))) << name.toStdString();
        EXPECT_TRUE(name.endsWith(QStringLiteral(".tdt")));
        // The wanted extension must stand alone, not follow a .tmp.
        EXPECT_FALSE(name.contains(QStringLiteral(".tmp"), Qt::CaseInsensitive));
        EXPECT_FALSE(QFileInfo::exists(name));
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 20);
}

TEST(PathFileSystem, AppFolderEndsInOneSlash)
{
    const QString folder = util::GetAppFolder();
    // Exactly one slash lets a file name be appended directly.
    EXPECT_TRUE(folder.endsWith(u'/'));
    EXPECT_FALSE(folder.endsWith(QStringLiteral("//")));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(PathFileSystem, CreateFolderPathMakesEveryMissingFolder)
{
    const QString root = testsupport::freshFolder(QStringLiteral("mkpath"));
    // Data and A are missing too, so one call has to make three levels. The repeat with a trailing
    // slash shows that existing folders are a success.
    EXPECT_TRUE(util::CreateFolderPath(root + QStringLiteral("/Data/A/B")));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Data/A/B")).isDir());
    EXPECT_TRUE(util::CreateFolderPath(root + QStringLiteral("/Data/A/B/"))); // all there already

    // Refused paths are the empty one and those that do not start at the root; a drive letter is
    // no root here.
    EXPECT_FALSE(util::CreateFolderPath(QString()));
    EXPECT_FALSE(util::CreateFolderPath(QStringLiteral("Data/A")));     // relative
    EXPECT_FALSE(util::CreateFolderPath(QStringLiteral("C:\\Data\\A"))); // no drives here

    // A file in the way stops the walk; what was made before it stays.
    ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("/X/file"), "x"));
    // The folder X was made along with its file by writeFile, so the check after this one shows
    // that a failed walk removes nothing.
    EXPECT_FALSE(util::CreateFolderPath(root + QStringLiteral("/X/file/Y")));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/X")).isDir());
}

TEST(PathFileSystem, SpecialFoldersFollowTheUserFolders)
{
    // The folder is asked for by number. 0x05 must match the documents folder Qt reports, and the
    // next check makes sure that it lies in the home folder of the tests.
    EXPECT_EQ(util::GetSpecialFolder(0x05), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_TRUE(util::GetSpecialFolder(0x05).startsWith(testsupport::homeFolder()));
    // For these two numbers only a non-empty answer is required, since the place may differ
    // between systems.
    EXPECT_FALSE(util::GetSpecialFolder(0x26).isEmpty());
    EXPECT_FALSE(util::GetSpecialFolder(0x24).isEmpty());
    // An unknown number gives an empty path, which callers can test for.
    EXPECT_TRUE(util::GetSpecialFolder(-1).isEmpty());
}
