// The root list and the paths into a ledger tree copied from Windows.

#include "sstreebuilder.h"

#include <mdlConvertSSCommon.h>
#include <sspath.h>

#include <testsupport.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace fintrans;
using namespace fintrans::mdlConvertSSCommon;

namespace {

const QString kCatalogue = QStringLiteral("Zuvovaz\\KENSHOU\\ACEWINLS.IDX");
const QString kFolder = QStringLiteral("Zuvovaz\\KENSHOU\\");

} // namespace

TEST(SsRoots, SplitDropsBlankEntries)
{
    EXPECT_EQ(SplitRootList(QStringLiteral("/a/\t   \t/b/")), (QStringList{QStringLiteral("/a/"), QStringLiteral("/b/")}));
    EXPECT_EQ(SplitRootList(QStringLiteral(" /a/ ")), QStringList{QStringLiteral(" /a/ ")});   // used untrimmed
    EXPECT_TRUE(SplitRootList(QStringLiteral(" \t ")).isEmpty());
    EXPECT_EQ(DropFirstFolder(kFolder), QStringLiteral("KENSHOU\\"));
    EXPECT_EQ(DropFirstFolder(QStringLiteral("KENSHOU")), QString());
}

TEST(SsRoots, FindsTheRootThatHoldsTheCatalogue)
{
    const QString base = testsupport::freshFolder(QStringLiteral("roots"));
    const sstest::SsTreeBuilder second(base + QStringLiteral("/second"));
    second.writeSimpleCatalogue(QStringLiteral("KENSHOU"), QStringLiteral("商号台帳000001"), 12);
    QDir().mkpath(base + QStringLiteral("/first"));

    // The blank middle entry is skipped; the first root lacks the catalogue.
    QString catalogue = kCatalogue;
    QString folder = kFolder;
    const QString list = base + QStringLiteral("/first\t  \t") + second.root();
    EXPECT_EQ(FindRootPath(list, catalogue, folder), second.root());
    EXPECT_EQ(catalogue, kCatalogue);
    EXPECT_EQ(folder, kFolder);

    // A root that is the Zuvovaz folder itself: both paths lose their first folder.
    const QString zuvovaz = second.root() + QStringLiteral("/Zuvovaz");
    EXPECT_EQ(FindRootPath(zuvovaz, catalogue, folder), zuvovaz);
    EXPECT_EQ(catalogue, QStringLiteral("KENSHOU\\ACEWINLS.IDX"));
    EXPECT_EQ(folder, QStringLiteral("KENSHOU\\"));

    // No root matches: the first is used unchanged, and an empty list gives nothing.
    catalogue = kCatalogue;
    folder = kFolder;
    EXPECT_EQ(FindRootPath(base + QStringLiteral("/first\t/nowhere/"), catalogue, folder), base + QStringLiteral("/first"));
    EXPECT_EQ(catalogue, kCatalogue);
    EXPECT_EQ(FindRootPath(QStringLiteral("\t"), catalogue, folder), QString());
}

TEST(SsRoots, ResolvesNamesIgnoringLetterCaseAndSeparators)
{
    const QString base = testsupport::freshFolder(QStringLiteral("resolve"));
    ASSERT_TRUE(testsupport::writeFile(base + QStringLiteral("/zuvovaz/Kenshou/tl000012.dat"), "x"));

    EXPECT_EQ(resolveSsPath(base, QStringLiteral("Zuvovaz\\KENSHOU\\TL000012.DAT")),
              base + QStringLiteral("/zuvovaz/Kenshou/tl000012.dat"));
    EXPECT_EQ(resolveSsPath(base + QStringLiteral("/"), QStringLiteral("ZUVOVAZ/kenshou/")),
              base + QStringLiteral("/zuvovaz/Kenshou/"));
    // A root without a trailing separator is a folder, never glued to the next name.
    EXPECT_EQ(resolveSsPath(base + QStringLiteral("/zuvovaz"), QStringLiteral("KENSHOU\\TL000012.DAT")),
              base + QStringLiteral("/zuvovaz/Kenshou/tl000012.dat"));
    // A missing name stays as given, so the path says where the file would be.
    EXPECT_EQ(resolveSsPath(base, QStringLiteral("Zuvovaz\\KENZAIMU\\TL000031.DAT")),
              base + QStringLiteral("/zuvovaz/KENZAIMU/TL000031.DAT"));
    EXPECT_EQ(resolveSsPath(QString(), QStringLiteral("Zuvovaz\\KENSHOU\\")), QString());
}

TEST(SsRoots, LedgerTablesBelowAZuvovazRootOrNoMatchingRoot)
{
    const QString base = testsupport::freshFolder(QStringLiteral("zuvovazroot"));
    const sstest::SsTreeBuilder tree(base);
    tree.writeSimpleCatalogue(QStringLiteral("KENSHOU"), QStringLiteral("商号台帳000001"), 12);
    tree.writeTable(QStringLiteral("KENSHOU"), 12, 729, QByteArray(730, '\0'));
    const QString log = base + QStringLiteral("/convert.log");
    ASSERT_TRUE(testsupport::writeFile(log, QByteArray()));
    SetLogFileName(log);
    ClearIndexFileCache();

    const QString zuvovaz = base + QStringLiteral("/Zuvovaz");
    const LedgerTable table =
        OpenLedgerTable(zuvovaz, QStringLiteral("KENSHOU"), QStringLiteral("商号台帳"), QStringLiteral("000001"), {730});
    EXPECT_TRUE(table.file.isOpen());
    EXPECT_EQ(table.tableNo, 12);
    EXPECT_EQ(table.folder, zuvovaz + QStringLiteral("/KENSHOU/"));
    const qint64 logged = QFile(log).size();
    EXPECT_GT(logged, 0);

    // The first root is used when none matches: no catalogue there, so no ledger and no line.
    const LedgerTable absent = OpenLedgerTable(base + QStringLiteral("/elsewhere\t") + base + QStringLiteral("/none"),
                                               QStringLiteral("KENSHOU"), QStringLiteral("商号台帳"),
                                               QStringLiteral("000001"), {730});
    EXPECT_FALSE(absent.file.isOpen());
    EXPECT_EQ(absent.tableNo, 0);
    EXPECT_EQ(QFile(log).size(), logged);
    SetLogFileName(QString());
}
