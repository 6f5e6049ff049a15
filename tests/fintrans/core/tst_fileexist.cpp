/*
 * Exercises the path, volume, naming and size-text helpers of the fintrans namespace. Fixed rules
 * are checked through tables of inputs and expected texts, and the row's own text is streamed into
 * the failure message so that a broken row can be found. Checks that need real files work in named
 * folders from testsupport. The volume checks take "/" as the mounted case, so they expect a
 * Unix-like host.
 */
#include <mdlFileExist.h>

#include <testsupport.h>

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Expected texts hold Japanese and full-width characters, so the narrow literals must be decoded
// as UTF-8 before comparison.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(FintransPaths, RootsOfWindowsTextsAndMountPoints)
{
    // Surrounding blanks are ignored and letter case is kept. isRoot is true exactly in the rows
    // whose non-empty root equals the path, so a network share path counts as its own root, while
    // an empty text does not.
    const struct { const char *path, *root; bool isRoot; } cases[] = {
        {"C:", "C:", true},
        {"c:\\", "c:\\", true},
        {"  C:\\Data\\a.tdt ", "C:\\", false},
        {"C:x", "", false},
        {"C:ab", "C:a", false},          // the library's own rule: three characters
        {"\\\\srv\\share\\a", "\\\\srv\\share\\a", true},
        {"1:\\", "", false},
        {"", "", false},
        {"   ", "", false},
        {"data\\a.tdt", "", false},
        {"/", "/", true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fintrans::GetPathRoot(u(c.path)), u(c.root)) << c.path;
        EXPECT_EQ(fintrans::IsRootPath(u(c.path)), c.isRoot) << c.path;
    }
    // Below the root file system, the root is the mount point that holds the path.
    const QString folder = testsupport::freshFolder(QStringLiteral("roots"));
    // The file doesn't exist, yet a root must still be found for it.
    EXPECT_TRUE(fintrans::GetPathRoot(folder + QStringLiteral("/missing/a.tdt")).startsWith(u'/'));
    EXPECT_TRUE(fintrans::GetPathRoot(folder).endsWith(u'/'));
    EXPECT_FALSE(fintrans::IsRootPath(folder));
}

TEST(FintransPaths, DrivesAreTheMountedVolumes)
{
    EXPECT_TRUE(fintrans::IsDriveReady(QStringLiteral("/")));
    // No volume matches this drive, so each query must give its fallback: false, kind 0, a sector
    // size of 512, or no value.
    EXPECT_FALSE(fintrans::IsDriveReady(QStringLiteral("Q:\\")));
    EXPECT_GE(fintrans::GetDriveKind(QStringLiteral("/")), 1);
    EXPECT_EQ(fintrans::GetDriveKind(QStringLiteral("Q:\\")), 0);
    EXPECT_GT(fintrans::GetSectorSize(QStringLiteral("/")), 0);
    EXPECT_EQ(fintrans::GetSectorSize(QStringLiteral("Q:\\")), 512);
    // This must be an ASSERT because the next line dereferences the optional.
    ASSERT_TRUE(fintrans::GetDiskCapacity(QStringLiteral("/")).has_value());
    EXPECT_GT(*fintrans::GetDiskCapacity(QStringLiteral("/")), 0);
    EXPECT_FALSE(fintrans::GetUserFreeBytes(QStringLiteral("Q:\\")).has_value());
    EXPECT_FALSE(fintrans::GetDiskFreeBytes(QString()).has_value());
    const qint32 cluster = fintrans::MeasureClusterSize(testsupport::freshFolder(QStringLiteral("cluster")));
    EXPECT_TRUE(cluster >= 0 && cluster <= 131072);
    EXPECT_TRUE(QDir(testsupport::freshFolder(QStringLiteral("cluster"))).isEmpty()); // the probe is gone
}

TEST(FintransPaths, ExtensionsAndValidNames)
{
    // Only a dot after the last separator starts an extension, and the last such dot wins:
    // "b.c.tdt" gives ".tdt".
    const struct { const char *path, *withDot, *withoutDot; } extensions[] = {
        {"C:\\a\\b.c.tdt", ".tdt", "tdt"},
        {"C:\\a.b\\file", "C:\\a.b\\file", "C:\\a.b\\file"}, // no extension: the whole text
        {"file.", ".", ""},
    };
    for (const auto &c : extensions) {
        EXPECT_EQ(fintrans::ExtensionOf(u(c.path), true), u(c.withDot)) << c.path;
        EXPECT_EQ(fintrans::ExtensionOf(u(c.path), false), u(c.withoutDot)) << c.path;
    }
    // Each replaced character becomes one full-width character, except the double quote, which
    // becomes two apostrophes, so the result can be longer than the input.
    EXPECT_EQ(fintrans::ToValidFileName(u("a\\b/c;d,e:f*g?h\"i<j>k|l")), u("a￥b／c；d，e：f＊g？h''i＜j＞k｜l"));
    EXPECT_EQ(fintrans::ToValidFileName(QString()), QString());
    EXPECT_EQ(fintrans::BaseNameOf(u("C:\\data.dir\\file")), u("file"));
    EXPECT_TRUE(fintrans::MakeTempFileName(QStringLiteral(".tkd")).endsWith(QStringLiteral(".tkd")));
    // The requested extension must take the place of ".tmp", not follow it.
    EXPECT_FALSE(fintrans::MakeTempFileName(QStringLiteral(".tkd")).contains(QStringLiteral(".tmp")));
}

TEST(FintransPaths, UniqueFileNames)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("unique"));
    EXPECT_EQ(fintrans::MakeUniqueFileName(folder, QStringLiteral("a.tdt"), false), QStringLiteral("a.tdt"));
    // The expectations below depend on which files exist by then, so these steps can't be
    // reordered.
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/a.tdt"), "x"));
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/a1.tdt"), "x"));
    // With "a" and "a1" taken, the number moves on to 2. The leading slash of the name is dropped
    // from the result.
    EXPECT_EQ(fintrans::MakeUniqueFileName(folder, QStringLiteral("/a.tdt"), false), QStringLiteral("a2.tdt"));
    EXPECT_EQ(fintrans::MakeUniqueFileName(folder, QStringLiteral("a.tdt"), true), folder + QStringLiteral("/a2.tdt"));

    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/log"), "x"));
    // Without an extension the number goes in front of the name.
    EXPECT_EQ(fintrans::MakeUniqueFileName(folder, QStringLiteral("log"), false), QStringLiteral("1log"));
    EXPECT_EQ(fintrans::MakeUniqueFileName(folder, QString(), false), QString());

    // With every numbered name taken there is no free name: never an existing file's name.
    for (int n = 2; n <= 999; ++n)
        ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/a%1.tdt").arg(n), "x"));
    // The loop fills 2 to 999; "a.tdt" and "a1.tdt" are still there from the steps above.
    EXPECT_EQ(fintrans::MakeUniqueFileName(folder, QStringLiteral("a.tdt"), false), QString());
}

TEST(FintransPaths, ByteSizeTexts)
{
    // The KB text pads its number to seven places and grows beyond that when needed. For example,
    // 2000 / 1024 = 1.95 shows as 2, while 512 bytes already shows as 1KB. The other text changes
    // unit with size and has two decimals in the MB and TB rows, none for KB.
    const struct { vb::Variant count; const char *kb, *size; } cases[] = {
        {vb::Variant(qint32(512)), "      1KB", "512 バイト"},
        {vb::Variant(qint32(1536)), "      2KB", "2 KB"},        // 1.5 rounded
        {vb::Variant(qint32(1048576)), "  1,024KB", "1.00 MB"},
        {vb::Variant(qint32(1023)), "      1KB", "1023 バイト"}, // no division below 1024
        {vb::Variant(qint32(0)), "      0KB", "0 バイト"},
        {vb::Variant(qint16(2000)), "      2KB", "2 KB"},
        {vb::Variant(qint32(150 * 1024)), "    150KB", "150 KB"},
        {vb::Variant(*vb::Decimal::parse(u"1099511627776")), "1,073,741,824KB", "1.00 TB"},
        {vb::Variant(1536.0), "1536", "1536"},                  // a Double is shown as it is
        {vb::Variant(), "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fintrans::FormatSizeKB(c.count), u(c.kb)) << c.size;
        EXPECT_EQ(fintrans::FormatByteSize(c.count), u(c.size)) << c.size;
    }
}
