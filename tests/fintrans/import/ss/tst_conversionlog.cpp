// The conversion log: which lines the ledger opening writes, byte for byte.

#include "sstreebuilder.h"

#include <mdlConvertSSCommon.h>

#include <msgbox.h>
#include <testsupport.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace fintrans;
using namespace fintrans::mdlConvertSSCommon;

namespace {

// A fresh, existing (empty) log file, set as the conversion log.
QString freshLog(const QString &name)
{
    // The log writer does not create its file, as the first test checks, so an empty one must be
    // there before any line is logged.
    const QString path = testsupport::freshFolder(name) + QStringLiteral("/convert.log");
    testsupport::writeFile(path, QByteArray());
    SetLogFileName(path);
    return path;
}

QByteArray cp932(const char *utf8)
{
    QByteArray out;
    const QString text = QString::fromUtf8(utf8);
    // The few double-byte characters of these tests, spelled out so the expected bytes do
    // not come from the codec under the log writer.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'商': out += "\x8f\xa4"; break;
        case u'号': out += "\x8d\x86"; break;
        case u'台': out += "\x91\xe4"; break;
        case u'帳': out += "\x92\xa0"; break;
        // Other characters must be ASCII: char() keeps only the low byte, so a further double-byte
        // character in an expected text needs its own case above.
        default: out += char(c.unicode());
        }
    }
    return out;
}

} // namespace

TEST(SsConversionLog, NothingWithoutAnExistingLogFile)
{
    // Only the folder exists, not the file: the log calls must leave it that way, and WriteLogLine
    // must report false, as it must for an empty name.
    const QString path = testsupport::freshFolder(QStringLiteral("nolog")) + QStringLiteral("/convert.log");
    SetLogFileName(path);
    LogFileNotFound(QStringLiteral("/x/TL000031.DAT"));
    LogReadRecord(QStringLiteral("/x/KeishinF"), 0);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(WriteLogLine(QStringLiteral("x"), false));
    SetLogFileName(QString());
    EXPECT_FALSE(WriteLogLine(QStringLiteral("x"), false));
}

TEST(SsConversionLog, TableAndRecordLines)
{
    const QString log = freshLog(QStringLiteral("lines"));
    // Layout numbers are row lengths less one: 729 (2D9 in the log) matches 730, while 730 (2DA)
    // matches nothing in the list and is marked UNKNOWN. An empty list gives NOCHECK.
    const QList<qint32> companyRows{730};
    LogReadTable(QStringLiteral("/ss/"), QStringLiteral("商号台帳"), 12, 729, companyRows);
    LogReadTable(QStringLiteral("/ss/"), QStringLiteral("商号台帳"), 12, 730, companyRows);
    LogReadTable(QStringLiteral("/ss/"), QStringLiteral("商号台帳"), 7, 0, {});
    // The name column is 14 bytes of CP932. Seven double-byte characters fill it exactly, an
    // eighth is dropped, and after 13 letters a double-byte character has one byte left, so an
    // underscore stands there.
    LogReadTable(QStringLiteral("/ss/"), QStringLiteral("商号台帳商号台"), 1, 0x1F, {32});
    LogReadTable(QStringLiteral("/ss/"), QStringLiteral("商号台帳商号台帳"), 1, 0x1F, {32});
    LogReadTable(QStringLiteral("/ss/"), QStringLiteral("ABCDEFGHIJKLM商"), 1, 0x1F, {32});   // 商 would straddle
    // Record lines have no name, so 14 underscores stand in the column, and the size follows in
    // hex: 3072 is 000C00. Table numbers are decimal.
    LogReadRecord(QStringLiteral("/ss/Dispdata/KeishinF"), 3072);
    LogFileNotFound(QStringLiteral("/ss/Zuvovaz/KENZAIMU/TL000031.DAT"));
    const QByteArray expected = cp932("READFILE\t/ss/\t商号台帳______000012\t2D9\r\n"
                                      "READFILE\t/ss/\t商号台帳______000012\t2DA (UNKNOWN)\r\n"
                                      "READFILE\t/ss/\t商号台帳______000007\t0 (NOCHECK)\r\n"
                                      "READFILE\t/ss/\t商号台帳商号台000001\t1F\r\n"
                                      "READFILE\t/ss/\t商号台帳商号台000001\t1F\r\n"
                                      "READFILE\t/ss/\tABCDEFGHIJKLM_000001\t1F\r\n"
                                      "READFILE\t/ss/Dispdata/KeishinF\t______________000C00\r\n"
                                      "NOTFOUND\t/ss/Zuvovaz/KENZAIMU/TL000031.DAT\r\n");
    EXPECT_EQ(testsupport::hex(testsupport::readFile(log)), testsupport::hex(expected));
}

TEST(SsConversionLog, LedgerOpeningLinesForMissingAndUnreadableTables)
{
    const QString log = freshLog(QStringLiteral("opening"));
    const QString base = testsupport::freshFolder(QStringLiteral("openingtree"));
    const sstest::SsTreeBuilder tree(base);
    sstest::CataloguePage page;
    // Table 31 gets no files at all, 32 only an unreadable one and 12 a sound pair, so each code
    // takes a different way through the opening.
    page.entries = {{QStringLiteral("商号台帳000001"), 31}, {QStringLiteral("商号台帳000002"), 32},
                    {QStringLiteral("商号台帳000003"), 12}};
    tree.writeCatalogue(QStringLiteral("KENSHOU"), sstest::catalogue({page}));
    tree.writeTable(QStringLiteral("KENSHOU"), 12, 729, QByteArray(730, '\0'));
    // A directory under the data file's name exists but cannot be opened as a file.
    ASSERT_TRUE(QDir().mkpath(tree.path(QStringLiteral("KENSHOU"), QStringLiteral("TL000032.DAT"))));   // unreadable
    const QString folder = base + QStringLiteral("/Zuvovaz/KENSHOU/");
    // Catalogue lookups are cached by path, so an earlier reading must not answer for the file
    // just written.
    ClearIndexFileCache();
    msgbox::scriptAnswers({});

    const auto open = [&base](const char *code) {
        return OpenLedgerTable(base, QStringLiteral("KENSHOU"), QStringLiteral("商号台帳"), QString::fromLatin1(code),
                               {730});
    };
    EXPECT_FALSE(open("000009").file.isOpen());   // no such ledger: no line
    EXPECT_FALSE(open("000001").file.isOpen());
    EXPECT_EQ(msgbox::shownMessages().size(), 0);
    EXPECT_FALSE(open("000002").file.isOpen());
    EXPECT_EQ(msgbox::shownMessages().size(), 1);   // once for the table, not per field
    const LedgerTable table = open("000003");
    EXPECT_TRUE(table.file.isOpen());
    EXPECT_EQ(table.folder, folder);
    EXPECT_EQ(table.layoutNo, 729);

    // Code 000009 is in no entry and leaves no line. Files are logged IDX before DAT, and a single
    // arg() fills all five places with the folder.
    const QByteArray expected = cp932(QStringLiteral("NOTFOUND\t%1TL000031.IDX\r\n"
                                                     "NOTFOUND\t%1TL000031.DAT\r\n"
                                                     "NOTFOUND\t%1TL000032.IDX\r\n"
                                                     "NOTFOUND\t%1TL000032.DAT\r\n"
                                                     "READFILE\t%1\t商号台帳______000012\t2D9\r\n")
                                          .arg(folder)
                                          .toUtf8()
                                          .constData());
    EXPECT_EQ(testsupport::hex(testsupport::readFile(log)), testsupport::hex(expected));
    msgbox::resetScript();
}
