// The catalogue ACEWINLS.IDX: page chain, keys, and the library-wide cache.

#include "sstreebuilder.h"

#include <FileControl.h>
#include <SSIndexFile.h>
#include <mdlConvertSSCommon.h>
#include <ssimporthooks.h>

#include <msgbox.h>
#include <testsupport.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace fintrans;
using namespace fintrans::mdlConvertSSCommon;
using sstest::CatalogueEntry;
using sstest::CataloguePage;

namespace {

// The keys and table numbers of a catalogue image, in the order they were taken.
QList<QPair<QString, qint32>> entriesOf(const QByteArray &image)
{
    SSIndexItems items;
    analyzeCatalogue(SsLedgerFile::fromBytes(image), items);
    QList<QPair<QString, qint32>> entries;
    for (const SSIndexItem &item : items)
        entries.append({item.Key, item.Value});
    return entries;
}

CataloguePage page(int kind, int number, int next, int previous, QList<CatalogueEntry> entries)
{
    CataloguePage p;
    p.kind = kind;
    p.number = number;
    p.next = next;
    p.previous = previous;
    p.entries = std::move(entries);
    return p;
}

using Entries = QList<QPair<QString, qint32>>;

} // namespace

TEST(SsCatalogue, FollowsThePageChain)
{
    // The chain starts at the first kind-1 or kind-8 page without a previous page, in file
    // order; page 1 here is not a start page, and the kind-8 page after the start is outside
    // the chain.
    const QByteArray image = sstest::catalogue({
        page(5, 3, 0, 0, {{QStringLiteral("商号台帳000009"), 9}}),
        page(1, 1, 4, 0, {{QStringLiteral("商号台帳000001"), 12}, {QStringLiteral("決財務台帳2000001"), 70000}}),
        page(8, 2, 0, 0, {{QStringLiteral("商号台帳000002"), 13}}),
        page(0, 4, 0, 1, {{QStringLiteral("商号台帳000001"), 99}, {QStringLiteral("商号台帳000004"), 14}}),
    });
    EXPECT_EQ(entriesOf(image), (Entries{{QStringLiteral("商号台帳000001"), 12},
                                         {QStringLiteral("決財務台帳2000001"), 70000},
                                         {QStringLiteral("商号台帳000004"), 14}}));   // the first of a key stays
}

TEST(SsCatalogue, ChainLoopsAndMissingStartPages)
{
    // A next number that points back ends the walk; without any start page, page 1 begins.
    const QByteArray loop = sstest::catalogue({
        page(0, 1, 2, 7, {{QStringLiteral("注記表000001"), 1}}),
        page(0, 2, 1, 1, {{QStringLiteral("注記表000002"), 2}}),
    });
    EXPECT_EQ(entriesOf(loop), (Entries{{QStringLiteral("注記表000001"), 1}, {QStringLiteral("注記表000002"), 2}}));
}

TEST(SsCatalogue, PageSizesAndCounts)
{
    const QByteArray one = sstest::catalogue({page(1, 1, 0, 0, {{QStringLiteral("商号台帳000001"), 12}})});
    EXPECT_TRUE(entriesOf(one.left(1024)).isEmpty());
    // A last page short of one byte still counts; its missing byte reads as 0.
    EXPECT_EQ(entriesOf(one.left(2047)), (Entries{{QStringLiteral("商号台帳000001"), 12}}));
    EXPECT_TRUE(entriesOf(one.left(2046)).isEmpty());

    // An entry count above what a page holds never reads into the next page.
    QList<CatalogueEntry> full;
    for (int j = 0; j < 41; ++j)
        full.append({QStringLiteral("台帳%1").arg(100000 + j), j + 1});
    CataloguePage first = page(1, 1, 0, 0, full);
    first.storedCount = 60;
    const QByteArray image =
        sstest::catalogue({first, page(0, 2, 0, 0, {{QStringLiteral("商号台帳000001"), 5}})});
    const Entries entries = entriesOf(image);
    EXPECT_EQ(entries.size(), 41);
    EXPECT_FALSE(entries.contains({QStringLiteral("商号台帳000001"), 5}));
}

TEST(SsCatalogue, AChainThatNamesAPagePastTheEndIsACutFile)
{
    const auto chain = [](int firstNext, int secondNumber) {
        return sstest::catalogue({page(1, 1, firstNext, 0, {{QStringLiteral("商号台帳000001"), 12}}),
                                  page(0, secondNumber, 0, 1, {{QStringLiteral("商号台帳000002"), 13}})});
    };
    const struct
    {
        const char *label;
        QByteArray image;
        bool chainCut;   // what the walk finds
        bool cut;        // what the analysed file says
        int entries;
    } cases[] = {
        {"whole", chain(2, 2), false, false, 2},
        // The second page gone with its keys, the file a whole number of pages.
        {"cut after page 1", chain(2, 2).left(2048), true, true, 1},
        {"cut one byte short of page 2", chain(2, 2).left(3071), false, true, 2},
        // Inside a page the walk finds no page missing: the size says it.
        {"cut inside page 2", chain(2, 2).left(2500), true, true, 1},
        // Page 0 with part of page 1, or part of page 0: the size says it. Page 0 alone has no
        // chain; beside no table (as here) it is a sound catalogue of no ledger.
        {"cut inside page 1", chain(0, 2).left(1500), false, true, 0},
        {"page 0 alone", chain(2, 2).left(1024), false, false, 0},
        {"cut inside page 0", chain(2, 2).left(1000), false, true, 0},
        // Page 2 is there under another number: a damaged chain, not a cut one.
        {"a number no page carries", chain(2, 7), false, false, 1},
        {"a page past the end under a far number", chain(40, 2).left(2048), true, true, 1},
        {"the chain ends", chain(0, 2).left(2048), false, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        SSIndexItems items;
        EXPECT_EQ(analyzeCatalogue(SsLedgerFile::fromBytes(c.image), items), c.chainCut);
        EXPECT_EQ(items.Count(), c.entries);
    }

    // On disk, the analysed catalogue says it is cut whichever way it was cut.
    const sstest::SsTreeBuilder tree(testsupport::freshFolder(QStringLiteral("chaincut")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        tree.writeCatalogue(QStringLiteral("KENSHOU"), c.image);
        SSIndexFile catalogue;
        catalogue.setFileName(tree.path(QStringLiteral("KENSHOU"), QStringLiteral("ACEWINLS.IDX")));
        catalogue.AnalyzeFile();
        EXPECT_EQ(catalogue.IsCut(), c.cut);
        EXPECT_EQ(catalogue.Items().Count(), c.entries);
    }

    // A catalogue without an entry page (empty, or page 0 alone) lost every key when its folder
    // holds tables it should name, in whatever letter case the copy gave their names; beside no
    // table it lost nothing. Part of page 1 after page 0 is cut wherever it lies.
    const QString folder = tree.path(QStringLiteral("KEN07"), QString());
    const struct
    {
        const char *label;
        QStringList files;
        bool cut;
    } besides[] = {
        {"alone", {}, false},
        {"beside other files", {QStringLiteral("TL12.DAT"), QStringLiteral("readme.txt")}, false},
        {"beside a table data file", {QStringLiteral("TL000012.DAT")}, true},
        {"beside a table index in small letters", {QStringLiteral("tl000012.idx")}, true},
    };
    for (const int size : {0, 1024, 1500}) {
        for (const auto &c : besides) {
            SCOPED_TRACE(testing::Message() << size << " bytes " << c.label);
            QDir(folder).removeRecursively();
            tree.writeCatalogue(QStringLiteral("KEN07"), chain(2, 2).left(size));
            for (const QString &name : c.files)
                ASSERT_TRUE(testsupport::writeFile(folder + name, "x"));
            SSIndexFile catalogue;
            catalogue.setFileName(folder + QStringLiteral("ACEWINLS.IDX"));
            catalogue.AnalyzeFile();
            EXPECT_EQ(catalogue.FileSize(), size);
            EXPECT_EQ(catalogue.IsCut(), c.cut || size == 1500);
            EXPECT_EQ(catalogue.Items().Count(), 0);
        }
    }
    // A missing catalogue is no cut one, tables or not.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("ACEWINLS.IDX")));
    SSIndexFile missing;
    missing.setFileName(folder + QStringLiteral("ACEWINLS.IDX"));
    missing.AnalyzeFile();
    EXPECT_FALSE(missing.IsCut());
}

TEST(SsCatalogue, SplitsKeysIntoKeywordAndCode)
{
    SSIndexItems items;
    analyzeCatalogue(SsLedgerFile::fromBytes(sstest::catalogue({page(
                         1, 1, 0, 0,
                         {{QStringLiteral("商号台帳000123"), 1}, {QStringLiteral("123456"), 2},
                          {QStringLiteral("注記表B12345"), 3}})})),
                     items);
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(*items.Item(1), (SSIndexItem{QStringLiteral("商号台帳000123"), QStringLiteral("商号台帳"),
                                           QStringLiteral("000123"), 1}));
    EXPECT_EQ(*items.Item(2), (SSIndexItem{QStringLiteral("123456"), QStringLiteral("123456"), QString(), 2}));
    EXPECT_EQ(*items.Item(3), (SSIndexItem{QStringLiteral("注記表B12345"), QStringLiteral("注記表B12345"), QString(), 3}));
    EXPECT_EQ(items.Item(QStringLiteral("商号台帳000123"))->Value, 1);
    EXPECT_EQ(items.Item(QStringLiteral("商号台帳")), nullptr);
    EXPECT_EQ(items.Item(qsizetype(4)), nullptr);
}

TEST(SsCatalogue, LookUpsComeFromTheCacheUntilAFileControlEnds)
{
    ClearIndexFileCache();
    const QString base = testsupport::freshFolder(QStringLiteral("cache"));
    const sstest::SsTreeBuilder tree(base);
    tree.writeSimpleCatalogue(QStringLiteral("KENSHOU"), QStringLiteral("商号台帳000001"), 12);
    const QString path = tree.path(QStringLiteral("KENSHOU"), QStringLiteral("ACEWINLS.IDX"));

    msgbox::scriptAnswers({});
    EXPECT_EQ(GetTableNo(path, QStringLiteral("商号台帳"), QStringLiteral("000001")), 12);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(GetTableNo(path, QStringLiteral("商号台帳"), QStringLiteral("000001")), 12);   // not read again

    installSsImportHooks();
    {
        FileControl control;
    }
    EXPECT_EQ(GetTableNo(path, QStringLiteral("商号台帳"), QStringLiteral("000001")), 0);   // missing now
    EXPECT_EQ(GetTableNo(QString(), QStringLiteral("商号台帳"), QStringLiteral("000001")), 0);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    msgbox::resetScript();
}

TEST(SsCatalogue, PathsThatDifferOnlyInLetterCaseAreTwoCatalogues)
{
    ClearIndexFileCache();
    const QString base = testsupport::freshFolder(QStringLiteral("casepaths"));
    const sstest::SsTreeBuilder upper(base + QStringLiteral("/A"));
    const sstest::SsTreeBuilder lower(base + QStringLiteral("/a"));
    upper.writeSimpleCatalogue(QStringLiteral("KENSHOU"), QStringLiteral("商号台帳000001"), 12);
    lower.writeSimpleCatalogue(QStringLiteral("KENSHOU"), QStringLiteral("商号台帳000001"), 34);
    EXPECT_EQ(GetTableNo(upper.path(QStringLiteral("KENSHOU"), QStringLiteral("ACEWINLS.IDX")),
                         QStringLiteral("商号台帳"), QStringLiteral("000001")),
              12);
    EXPECT_EQ(GetTableNo(lower.path(QStringLiteral("KENSHOU"), QStringLiteral("ACEWINLS.IDX")),
                         QStringLiteral("商号台帳"), QStringLiteral("000001")),
              34);
}
