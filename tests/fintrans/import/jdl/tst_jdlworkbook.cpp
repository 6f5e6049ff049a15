// Reading the trial balance: both workbook formats, the cell cleaning, the corporation type and
// the failures.

#include "jdlbookbuilder.h"
#include "jdlfixture.h"

#include <jdlworkbook.h>
#include <jdlxlscheck.h>
#include <jdlxlsread.h>
#include <jetdatabase.h>
#include <readerreply.h>
#include <libraryhooks.h>

#include <addressspacecap.h>
#include <filerights.h>
#include <jetreaderlimits.h>
#include <testsupport.h>

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <new>
#include <string>

#include <sys/resource.h>

#include <zip.h>

using namespace fintrans;
using namespace jdltest;

namespace {

class WorkbookTest : public JdlTest
{
protected:
    void SetUp() override
    {
        JdlTest::SetUp();
        folder = testsupport::freshFolder(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override
    {
        converterSettings() = ConverterSettings();
        JdlTest::TearDown();
    }
    // Writes the book as .xlsx and points the import at it.
    QString useXlsx(const JdlBook &book)
    {
        const QString path = folder + u("/tb.xlsx");
        EXPECT_TRUE(writeJdlXlsx(path, book));
        converterSettings().gstrJDLWorkbookPath = path;
        return path;
    }

    QString folder;
};

// Names the file and the reason, and says nothing was taken over.
QString readError(const QString &path, const char *reason)
{
    return u("Excelファイルを読み込めないため、データは取り込んでいません。\r\n\r\nファイル：") + path + u("\r\n理由：")
           + u(reason);
}

// A sound workbook of `size` bytes or a little less, as a compound file of 4096-byte sectors
// written a piece at a time: the workbook stream of the .xls fixture, each sheet's dimensions
// made the most a sheet can have (65,536 rows of 256 columns: the .xls library takes room for
// their cells as it opens the workbook, 16 bytes a cell, 256 MB a sheet), then records of a type
// no reader looks at. What went wrong, empty when the workbook was written.
QString writeLargeWorkbook(const QString &path, qint64 size)
{
    constexpr qint64 kSector = 4096;
    constexpr quint32 kEnd = 0xFFFFFFFE;
    constexpr quint32 kFree = 0xFFFFFFFF;
    QFile fixture(QStringLiteral(JDL_XLS));
    if (!fixture.open(QIODevice::ReadOnly))
        return QStringLiteral("no fixture");
    const QByteArray sound = fixture.readAll();
    // The fixture's writer puts the workbook stream, its second directory entry, in one run
    // from sector 0.
    const qint64 directory = (qint64(qFromLittleEndian<quint32>(sound.constData() + 0x30)) + 1) * 512;
    if (directory + 256 > sound.size() || qFromLittleEndian<quint32>(sound.constData() + directory + 128 + 116) != 0)
        return QStringLiteral("the fixture's workbook is not where its writer puts it");
    QByteArray stream = sound.mid(512, qFromLittleEndian<quint32>(sound.constData() + directory + 128 + 120));
    int dimensions = 0;
    for (qint64 at = 0; at + 4 <= stream.size(); at += 4 + qFromLittleEndian<quint16>(stream.constData() + at + 2)) {
        if (qFromLittleEndian<quint16>(stream.constData() + at) == 0x0200 && at + 18 <= stream.size()) {
            qToLittleEndian<quint32>(65536, stream.data() + at + 8);
            qToLittleEndian<quint16>(256, stream.data() + at + 14);
            ++dimensions;
        }
    }
    if (dimensions != 2)
        return QStringLiteral("%1 sheet dimensions in the fixture").arg(dimensions);
    QByteArray filler(4 + 8224, '\0');
    qToLittleEndian<quint16>(0x7777, filler.data());
    qToLittleEndian<quint16>(8224, filler.data() + 2);
    const qint64 fillers = (size - 3 * kSector - stream.size()) / filler.size();
    const qint64 streamSize = stream.size() + fillers * filler.size();
    const qint64 streamSectors = (streamSize + kSector - 1) / kSector;
    const qint64 perSector = kSector / 4;
    const qint64 fatSectors = (streamSectors + 1 + perSector) / (perSector - 1) + 1;
    if (fatSectors > 109)
        return QStringLiteral("too large");
    const auto u32s = [](const QList<quint32> &values) {
        QByteArray bytes(values.size() * 4, '\0');
        for (qsizetype i = 0; i < values.size(); ++i)
            qToLittleEndian<quint32>(values.at(i), bytes.data() + 4 * i);
        return bytes;
    };
    QByteArray header(kSector, '\0');
    header.replace(0, 8, QByteArray::fromHex("d0cf11e0a1b11ae1"));
    qToLittleEndian<quint16>(0x3E, header.data() + 0x18);
    qToLittleEndian<quint16>(4, header.data() + 0x1A);
    qToLittleEndian<quint16>(0xFFFE, header.data() + 0x1C);
    qToLittleEndian<quint16>(12, header.data() + 0x1E);
    qToLittleEndian<quint16>(6, header.data() + 0x20);
    qToLittleEndian<quint32>(1, header.data() + 0x28);
    qToLittleEndian<quint32>(quint32(fatSectors), header.data() + 0x2C);
    qToLittleEndian<quint32>(quint32(streamSectors + fatSectors), header.data() + 0x30);
    qToLittleEndian<quint32>(4096, header.data() + 0x38);
    header.replace(0x3C, 16, u32s({kEnd, 0, kEnd, 0}));
    QList<quint32> fatList;
    for (qint64 i = 0; i < 109; ++i)
        fatList.append(i < fatSectors ? quint32(streamSectors + i) : kFree);
    header.replace(0x4C, 4 * 109, u32s(fatList));
    // Workbook sectors chained one to the next, the table's own sectors, the directory's.
    QList<quint32> fat;
    for (qint64 i = 0; i < streamSectors; ++i)
        fat.append(i + 1 < streamSectors ? quint32(i + 1) : kEnd);
    for (qint64 i = 0; i < fatSectors; ++i)
        fat.append(0xFFFFFFFD);
    fat.append(kEnd);
    while (fat.size() < fatSectors * perSector)
        fat.append(kFree);
    const auto entry = [](const char16_t *name, quint8 type, quint32 start, quint32 length, quint32 child) {
        QByteArray bytes(128, '\0');
        const QString text = QString::fromUtf16(name);
        bytes.replace(0, 2 * text.size(), QByteArray(reinterpret_cast<const char *>(text.utf16()), 2 * text.size()));
        qToLittleEndian<quint16>(quint16(2 * text.size() + 2), bytes.data() + 64);
        bytes[66] = char(type);
        bytes[67] = 1;
        for (const int link : {68, 72})
            qToLittleEndian<quint32>(kFree, bytes.data() + link);
        qToLittleEndian<quint32>(child, bytes.data() + 76);
        qToLittleEndian<quint32>(start, bytes.data() + 116);
        qToLittleEndian<quint32>(length, bytes.data() + 120);
        return bytes;
    };
    QByteArray directoryBytes = entry(u"Root Entry", 5, kEnd, 0, 1) + entry(u"Workbook", 2, 0, quint32(streamSize), kFree);
    directoryBytes.resize(kSector, '\0');

    QFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(header) == kSector
                   && file.write(stream) == stream.size();
    for (qint64 i = 0; written && i < fillers; ++i)
        written = file.write(filler) == filler.size();
    written = written && file.write(QByteArray(streamSectors * kSector - streamSize, '\0')) >= 0
              && file.write(u32s(fat)) == fatSectors * kSector && file.write(directoryBytes) == kSector;
    return written ? QString() : file.errorString();
}

} // namespace

TEST(JdlCleanCellText, RemovesBlanksAndMarksAndTurnsTrianglesIntoMinus)
{
    const struct { const char *in, *out; } kCases[] = {
        {"▲500", "-500"}, {"△500", "-500"}, {"1 000", "1000"}, {"－3", "-3"},
        {"現　金", "現金"}, {"※ 仮払金", "仮払金"}, {"△1,234", "-1,234"}, {"", ""},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(CleanCellText(u(c.in)), u(c.out)) << c.in;
}

TEST_F(WorkbookTest, XlsxAndXlsOfOneTableReadAlike)
{
    const JdlBook book = readJdlTable(QStringLiteral(JDL_TABLE));
    ASSERT_FALSE(book.rows.isEmpty());
    useXlsx(book);
    qint32 type = 2;
    ASSERT_TRUE(ReadJDLWorkbook(type));
    EXPECT_EQ(type, 1);
    const JdlImportState fromXlsx = jdlState();

    ASSERT_TRUE(QFile::exists(QStringLiteral(JDL_XLS))) << "the .xls comes from the CTest fixture step";
    converterSettings().gstrJDLWorkbookPath = QStringLiteral(JDL_XLS);
    jdlState() = JdlImportState();
    type = 2;
    ASSERT_TRUE(ReadJDLWorkbook(type));
    EXPECT_EQ(type, 1);
    EXPECT_EQ(jdlState().mtJDLBS, fromXlsx.mtJDLBS);
    EXPECT_EQ(jdlState().mtJDLPL, fromXlsx.mtJDLPL);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    // Cells by the entry rule: numbers as the Double's text, texts cleaned, blank names marked.
    const JDLTrialBalance &b = jdlState().mtJDLBS;
    const JDLTrialBalance &p = jdlState().mtJDLPL;
    const struct { const JDLTrialBalance *table; int entry; const char *name, *amount; } kCells[] = {
        {&b, 0, "現金", "1200000"}, {&b, 24, "前払費用", "1000"}, {&b, 25, "(科目名未記入)", "12345"},
        {&b, 92, "繰越利益剰余金", "-250,000"}, {&b, 60, "買掛金", "400000"}, {&b, 2, "(科目名未記入)", ""},
        {&p, 17, "雑給", "-1,500"}, {&p, 48, "受取利息", "1234.5"}, {&p, 100, "家賃", "120000"},
        {&p, 117, "(科目名未記入)", ""},
    };
    for (const auto &c : kCells) {
        EXPECT_EQ(c.table->Name[std::size_t(c.entry)], u(c.name)) << c.entry;
        EXPECT_EQ(c.table->Amount[std::size_t(c.entry)], u(c.amount)) << c.entry;
    }
    EXPECT_TRUE(b.Name[118].isEmpty());   // beyond the two halves nothing is read
}

TEST_F(WorkbookTest, OwnerInRow49Column13MakesAnIndividual)
{
    const struct { const char *cell; qint32 given, expected; } kCases[] = {
        {"店主貸", 1, 2}, {"元入金（店主）", 2, 2}, {"新株予約権", 2, 1}, {"", 2, 1},
    };
    for (const auto &c : kCases) {
        JdlBook book;
        book.rows = {{'B', 99, u(c.cell), u("")}};   // entry 99 is row 49 of the right half
        useXlsx(book);
        qint32 type = c.given;
        ASSERT_TRUE(ReadJDLWorkbook(type)) << c.cell;
        EXPECT_EQ(type, c.expected) << c.cell;
    }
}

TEST_F(WorkbookTest, UnreadableWorkbookOrMissingSheetShowsTheMessageOnce)
{
    // A missing PL sheet keeps what the BS sheet gave, the corporation type included.
    JdlBook book;
    book.rows = {{'B', 0, u("現金"), u("700")}, {'B', 99, u("店主勘定"), u("")}};
    book.withProfitSheet = false;
    const QString workbook = useXlsx(book);
    qint32 type = 1;
    EXPECT_FALSE(ReadJDLWorkbook(type));
    EXPECT_EQ(type, 2);
    EXPECT_EQ(jdlState().mtJDLBS.Amount[0], u("700"));
    const QList<msgbox::Shown> expected{
        {readError(workbook, "シート「PL合計残高試算表（グラフなし）」がありません。"), msgbox::vbExclamation,
         u("データ取込み")}};
    EXPECT_EQ(msgbox::shownMessages(), expected);

    // Files that are no workbook of either kind, or a damaged one, none at all, a folder and one
    // this user may not read; the system's reasons in Japanese as the rest.
    const char *const notAWorkbook = "Excelのブック（.xlsx、.xls）でないか、壊れています。";
    const struct { const char *file; QByteArray bytes; const char *reason; bool folder = false; bool locked = false; } kBad[] = {
        {"/text.xlsx", "Kamoku,Kingaku\n", notAWorkbook},
        {"/empty.zip.xlsx", QByteArray::fromHex("504b0506000000000000000000000000000000000000"), notAWorkbook},
        {"/broken.xls", QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'), notAWorkbook},
        {"/missing.xlsx", QByteArray(), "ファイルまたはフォルダーが見つかりません。"},
        {"/folder.xls", QByteArray(), "ファイルではなくフォルダーです。", true},
        {"/locked.xlsx", "PK", "読み取りが許可されていません。", false, true},
    };
    for (const auto &c : kBad) {
        msgbox::scriptAnswers({});
        const QString path = folder + QString::fromLatin1(c.file);
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else if (!c.bytes.isEmpty()) {
            ASSERT_TRUE(testsupport::writeFile(path, c.bytes));
        }
        if (c.locked) {
            ASSERT_TRUE(testsupport::setMode(path, 0));
        }
        converterSettings().gstrJDLWorkbookPath = path;
        type = 1;
        {
            const testsupport::WithoutFileRights asAUser;
            EXPECT_FALSE(ReadJDLWorkbook(type)) << c.file;
        }
        ASSERT_EQ(msgbox::shownMessages().size(), 1) << c.file;
        EXPECT_EQ(msgbox::shownMessages().first().prompt, readError(path, c.reason)) << c.file;
        EXPECT_FALSE(jdl::readWorkbook(path)) << c.file;
    }
}

// Damage the .xls library reads past its own buffers on, so the file is refused as damaged (the
// sanitized run shows the library's fault; the plain one mostly gets garbage or a refusal):
// a directory entry whose name length passes the 64 bytes a name has, and a shared string that
// goes on in a CONTINUE record as 16-bit characters with more of them left than that record
// holds. A directory outside the file, and a workbook stream that the allocation table cuts
// short (its first sector marked as one of the table's own), are refused.
TEST_F(WorkbookTest, XlsDamageTheXlsLibraryCannotReadIsRefused)
{
    QFile fixture(QStringLiteral(JDL_XLS));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly)) << "the .xls comes from the CTest fixture step";
    const QByteArray sound = fixture.readAll();
    const quint32 directorySector = qFromLittleEndian<quint32>(sound.constData() + 0x30);
    const qint64 directory = (qint64(directorySector) + 1) * 512;
    ASSERT_LT(directory + 128, sound.size());
    const auto withU32 = [&](qint64 offset, quint32 value) {
        QByteArray bytes = sound;
        qToLittleEndian<quint32>(value, bytes.data() + offset);
        return bytes;
    };
    QByteArray longName = sound;
    qToLittleEndian<quint16>(0xFFFF, longName.data() + directory + 64);
    QByteArray justFits = sound;
    qToLittleEndian<quint16>(64, justFits.data() + directory + 64);

    // The writer puts the workbook stream in one run from sector 0, its shared strings in one
    // SST record. That record is cut after the first two characters of its first string, which
    // is made far longer; the rest of the old record becomes a CONTINUE record whose marker
    // byte says 16-bit characters.
    qint64 sst = 512;
    while (sst + 4 <= sound.size() && qFromLittleEndian<quint16>(sound.constData() + sst) != 0x00FC)
        sst += 4 + qFromLittleEndian<quint16>(sound.constData() + sst + 2);
    ASSERT_LT(sst + 4, sound.size());
    const qint64 sstLength = qFromLittleEndian<quint16>(sound.constData() + sst + 2);
    constexpr qint64 kFirstPart = 8 + 3 + 2;   // counts, string header, two 8-bit characters
    ASSERT_GT(sstLength, kFirstPart + 4 + 1);
    QByteArray longString = sound;
    char *record = longString.data() + sst;
    qToLittleEndian<quint16>(quint16(kFirstPart), record + 2);
    qToLittleEndian<quint16>(30000, record + 4 + 8);
    record[4 + 10] = 0x00;
    char *continued = record + 4 + kFirstPart;
    qToLittleEndian<quint16>(0x003C, continued);
    qToLittleEndian<quint16>(quint16(sstLength - kFirstPart - 4), continued + 2);
    continued[4] = 0x01;

    // The same records as a stream below the cutoff, in 64-byte pieces of the root entry's stream
    // (which the sectors of the old stream become), chained by a small-stream table in a sector
    // of its own; then that chain cut short.
    qint64 records = 0;
    while (records + 4 <= 4096 && qFromLittleEndian<quint16>(sound.constData() + 512 + records) != 0)
        records += 4 + qFromLittleEndian<quint16>(sound.constData() + 512 + records + 2);
    ASSERT_LT(records, 4096 - 64);
    QByteArray small = sound;
    ASSERT_EQ(small.size() % 512, 0);
    const quint32 tableSector = quint32(small.size() / 512 - 1);
    qToLittleEndian<quint32>(0, small.data() + directory + 116);
    qToLittleEndian<quint32>(4096, small.data() + directory + 120);
    qToLittleEndian<quint32>(0, small.data() + directory + 128 + 116);
    qToLittleEndian<quint32>(quint32(records), small.data() + directory + 128 + 120);
    qToLittleEndian<quint32>(0xFFFFFFFE, small.data() + (qint64(qFromLittleEndian<quint32>(sound.constData() + 0x4C)) + 1) * 512 + 4 * tableSector);
    qToLittleEndian<quint32>(tableSector, small.data() + 0x3C);
    qToLittleEndian<quint32>(1, small.data() + 0x40);
    QByteArray table(512, '\xFF');
    const qint64 pieces = (records + 63) / 64;
    for (qint64 i = 0; i < pieces; ++i)
        qToLittleEndian<quint32>(i + 1 < pieces ? quint32(i + 1) : 0xFFFFFFFE, table.data() + 4 * i);
    small += table;
    QByteArray smallCut = small;
    qToLittleEndian<quint32>(0xFFFFFFFE, smallCut.data() + smallCut.size() - 512 + 4 * (pieces / 2));

    const struct { const char *file; QByteArray bytes; bool read; } kCases[] = {
        {"/sound.xls", sound, true},
        {"/name64.xls", justFits, true},
        {"/longname.xls", longName, false},
        {"/outside.xls", withU32(0x30, 5000), false},
        {"/sectorsize.xls", withU32(0x1C, 0x0008FFFE), false},
        {"/longstring.xls", longString, false},
        {"/cutstream.xls", withU32((qint64(qFromLittleEndian<quint32>(sound.constData() + 0x4C)) + 1) * 512, 0xFFFFFFFD), false},
        {"/smallstream.xls", small, true},
        {"/smallstreamcut.xls", smallCut, false},
    };
    for (const auto &c : kCases) {
        const QString path = folder + QString::fromLatin1(c.file);
        ASSERT_TRUE(testsupport::writeFile(path, c.bytes));
        EXPECT_EQ(bool(jdl::readWorkbook(path)), c.read) << c.file;
    }
}

// A workbook in memory that counts how often each 512-byte sector of it is read.
class CountedReads final : public QBuffer
{
public:
    explicit CountedReads(QByteArray *bytes) : QBuffer(bytes), m_reads(bytes->size() / 512 + 1, 0) {}

    int mostOfOneSector() const { return *std::max_element(m_reads.cbegin(), m_reads.cend()); }

protected:
    qint64 readData(char *data, qint64 size) override
    {
        for (qint64 at = pos() / 512; at <= (pos() + size - 1) / 512 && at < m_reads.size(); ++at)
            ++m_reads[at];
        return QBuffer::readData(data, size);
    }

private:
    QList<int> m_reads;
};

// Compound files whose chains make a check that follows them read the same sectors over and over
// (the check runs in the program, before the reader and its time limit): a workbook below a
// cutoff raised past it whose small-stream table and root entry's stream are both the chain of
// all 16 MB of data sectors, its pieces taken 4,099 apart; a directory chain onto itself. Each is
// judged as before (the check that read the whole file took both for sound, so the reader gets
// them), reading no sector of the file more often than it holds pieces of a small stream, and
// a check that runs past the host's time limit for a read says so in the reader's words.
TEST_F(WorkbookTest, XlsChainsThatComeBackAreCheckedReadingEachSectorAFewTimes)
{
    for (const CostlyXls kind : {CostlyXls::SmallStreamOverAllSectors, CostlyXls::DirectoryOntoItself}) {
        QByteArray bytes = costlyXls(kind, 32768);
        ASSERT_GT(bytes.size(), 16 << 20);
        CountedReads file(&bytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        EXPECT_TRUE(jdl::isSafeForXlsLibrary(file)) << int(kind);
        EXPECT_LE(file.mostOfOneSector(), 512 / 64 + 2) << int(kind);
    }

    const QString path = folder + u("/手の込んだ.xls");
    ASSERT_TRUE(testsupport::writeFile(path, costlyXls(CostlyXls::SmallStreamOverAllSectors, 32768)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(jdl::checkForXlsLibrary(file, std::chrono::milliseconds(0)), jdl::XlsCheck::TooSlow);
    const util::ReaderLimits before = database::jetReaderLimits();
    util::ReaderLimits tight = before;
    tight.time = std::chrono::milliseconds(1);
    database::setJetReaderLimits(tight);
    QString readerFailure;
    const auto read = jdl::readWorkbook(path, &readerFailure);
    database::setJetReaderLimits(before);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(readerFailure, util::slowReadReason(tight));
    EXPECT_EQ(readerFailure, u("読み取りに0.001秒を超える時間がかかったため、中止しました。"));
    EXPECT_EQ(read.error(), path + u(" could not be read: ") + readerFailure);
}

// Parts as other writers than the test builder produce them: phonetic readings and rich runs in
// shared strings, inline strings, cached formula results, Booleans, exponent numbers, cells
// without a reference, and a relationship target given from the package root.
TEST_F(WorkbookTest, XlsxPartsOfOtherWritersReadAsTheirValues)
{
    const QString path = folder + u("/hand.xlsx");
    const QList<QPair<const char *, QByteArray>> parts = {
        {"xl/workbook.xml",
         R"(<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<x:sheets><x:sheet name="Other" sheetId="2" r:id="rId2"/><x:sheet name="Main" sheetId="1" r:id="rId1"/>)"
         R"(</x:sheets></x:workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Target="/xl/worksheets/main.xml" Type="worksheet"/>)"
         R"(<Relationship Id="rId2" Target="worksheets/other.xml" Type="worksheet"/></Relationships>)"},
        {"xl/sharedStrings.xml",
         "<sst><si><t>現金</t><rPh sb=\"0\" eb=\"2\"><t>ゲンキン</t></rPh></si>"
         "<si><r><t>普通</t></r><r><rPr/><t>預金</t></r></si></sst>"},
        {"xl/worksheets/main.xml",
         "<worksheet><sheetData><row r=\"9\"><c r=\"D9\" t=\"s\"><v>0</v></c><c r=\"H9\"><v>1.5E+3</v></c>"
         "<c t=\"s\"><v>1</v></c></row>"
         "<row><c r=\"A10\" t=\"inlineStr\"><is><t>仮 払</t></is></c><c t=\"str\"><f>A1</f><v>▲20</v></c>"
         "<c t=\"b\"><v>1</v></c><c><v>-0.25</v></c><c/></row></sheetData></worksheet>"},
        {"xl/worksheets/other.xml", "<worksheet><sheetData/></worksheet>"},
    };
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(archive);
    for (const auto &[name, bytes] : parts) {
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        ASSERT_GE(zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);

    const Result<jdl::Workbook> book = jdl::readWorkbook(path);
    ASSERT_TRUE(book) << book.error().toStdString();
    EXPECT_EQ(book->sheetNames, (QStringList{u("Other"), u("Main")}));
    const jdl::WorkbookSheet *main = book->sheet(u("Main"));
    ASSERT_TRUE(main);
    const struct { int row, column; const char *text; } kCells[] = {
        {9, 4, "現金"}, {9, 8, "1500"}, {9, 9, "普通預金"}, {10, 1, "仮 払"}, {10, 2, "▲20"},
        {10, 3, "True"}, {10, 4, "-0.25"}, {10, 5, ""}, {1, 1, ""},
    };
    for (const auto &c : kCells)
        EXPECT_EQ(main->cell(c.row, c.column), u(c.text)) << c.row << "," << c.column;
}

// Workbooks that pass the checks but on which the .xls library itself crashes, frees memory it
// does not own or reads past its buffers (found by fuzzing): the library runs in a reader
// process of its own, so each is refused with what became of the reader (it crashed; under a
// sanitizer a report on the library ends it as the crash it is) and the program goes on; a sound workbook still comes
// back whole through the same process.
TEST_F(WorkbookTest, XlsOnWhichTheLibraryFailsIsRefusedWithoutHarm)
{
    const QDir damaged(QStringLiteral(JDL_DAMAGED));
    const QStringList files = damaged.entryList({QStringLiteral("*.xls")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        const auto read = jdl::readXlsWorkbook(damaged.filePath(name));
        ASSERT_FALSE(read.ok()) << qPrintable(name);
        EXPECT_TRUE(read.error().startsWith(damaged.filePath(name) + QStringLiteral(" could not be read: 読み取りプログラムが")))
            << qPrintable(read.error());
    }

    const auto sound = jdl::readXlsWorkbook(QStringLiteral(JDL_XLS));
    ASSERT_TRUE(sound.ok()) << qPrintable(sound.error());
    ASSERT_FALSE(sound.value().sheets.isEmpty());
    EXPECT_EQ(sound.value().sheets.size(), sound.value().sheetNames.size());
}

// The .xls reader keeps the limits the host set for the reader program, not limits of its own:
// a memory limit no reader can keep refuses the sound workbook with that limit, and the
// program's own limits read it again.
TEST_F(WorkbookTest, XlsReaderKeepsTheHostsLimits)
{
    const auto refused = [] {
        const testsupport::JetReaderLimits tight(testsupport::untimedReaderLimits(qint64(1) << 20));
        return jdl::readXlsWorkbook(QStringLiteral(JDL_XLS));
    }();
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), QStringLiteral(JDL_XLS " could not be read: ")
                                   + u("読み取りに1 MBを超えるメモリーが必要になったため、中止しました。"));
    EXPECT_TRUE(jdl::readXlsWorkbook(QStringLiteral(JDL_XLS)).ok());
}

// An .xls read under a cap the user set for the program's processes ("ulimit -v") that the
// workbook does not fit: a workbook of twice the room the program has left under the cap, whose
// sheets' cells the .xls library takes more room for than that. The check before the reader
// reads it without holding it (the program's memory does not grow with the workbook) and finds
// it sound; the reader then meets the cap as the library opens the workbook (which the library
// itself hands back as no workbook at all), and the import says so, naming the cap, as it does
// for a Jet database. The reader's time limit is one no test reaches, so that a loaded machine
// meets the cap all the same.
TEST_F(WorkbookTest, AnXlsReadUnderACapTheWorkbookDoesNotFitNamesTheCap)
{
    if (!testsupport::kAddressSpaceCanBeCapped)
        GTEST_SKIP() << "the sanitizers' shadow memory takes the address space";
    const testsupport::JetReaderLimits limits(testsupport::untimedReaderLimits());
    constexpr qint64 kRoom = qint64(64) << 20;
    const QString path = folder + u("/大きい 試算表.xls");
    ASSERT_EQ(writeLargeWorkbook(path, 2 * kRoom), QString());
    ASSERT_GT(QFileInfo(path).size(), 2 * kRoom - (qint64(1) << 20));
    converterSettings().gstrJDLWorkbookPath = path;
    const std::string said = testsupport::underAddressSpaceCap(kRoom, [&] {
        rlimit cap{};
        ::getrlimit(RLIMIT_AS, &cap);
        std::string outcome = std::to_string(cap.rlim_cur >> 20) + " MB\n";
        try {
            QFile file(path);
            outcome += file.open(QIODevice::ReadOnly) && jdl::isSafeForXlsLibrary(file) ? "sound\n" : "refused\n";
            qint32 corporationType = 1;
            msgbox::scriptAnswers({});
            outcome += ReadJDLWorkbook(corporationType) ? "read" : msgbox::shownMessages().value(0).prompt.toStdString();
        } catch (const std::bad_alloc &) {
            outcome += "out of memory";
        }
        return outcome;
    });
    const QString cap = QString::fromStdString(said).section(u'\n', 0, 0);
    EXPECT_EQ(said.substr(said.find('\n') + 1),
              "sound\n"
                  + readError(path, "メモリーが不足したため、読み取れませんでした（このプログラムのプロセスのアドレス空間は")
                        .append(cap)
                        .append(u("に制限されています）。"))
                        .toStdString());
}

// An .xlsx of the two trial-balance sheets written part by part: the balance sheet holds `rows`
// rows of a name and an amount, padded with blanks to `size` bytes where that is more. What
// went wrong, empty when the workbook was written.
QString writeXlsxParts(const QString &path, int rows, qint64 size = 0)
{
    QByteArray sheet = "<worksheet><sheetData>";
    sheet.reserve(std::max<qint64>(size, qint64(rows) * 96 + 64));
    for (int row = 9; row < 9 + rows; ++row) {
        const QByteArray r = QByteArray::number(row);
        sheet += "<row r=\"" + r + "\"><c r=\"D" + r + "\" t=\"inlineStr\"><is><t>科目" + r + "</t></is></c><c r=\"H" + r
                 + "\"><v>" + r + "</v></c></row>";
    }
    const QByteArray end = "</sheetData></worksheet>";
    if (sheet.size() + end.size() < size)
        sheet += QByteArray(size - sheet.size() - end.size(), ' ');
    sheet += end;
    const QList<QPair<const char *, QByteArray>> parts = {
        {"xl/workbook.xml",
         "<workbook><sheets><sheet name=\"BS合計残高試算表（グラフなし）\" r:id=\"rId1\"/>"
         "<sheet name=\"PL合計残高試算表（グラフなし）\" r:id=\"rId2\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/bs.xml\"/>"
         "<Relationship Id=\"rId2\" Target=\"worksheets/pl.xml\"/></Relationships>"},
        {"xl/worksheets/bs.xml", sheet},
        {"xl/worksheets/pl.xml", "<worksheet><sheetData/></worksheet>"},
    };
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return QStringLiteral("libzip error %1").arg(error);
    for (const auto &[name, bytes] : parts) {
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return QStringLiteral("cannot add %1").arg(QString::fromLatin1(name));
        }
    }
    return zip_close(archive) == 0 ? QString() : QStringLiteral("cannot write %1").arg(path);
}

// A sound .xlsx read with little memory left: the host holds all but `left` of a 1-GB cap. The
// read fails with the workbook and the memory reason, never as a damaged workbook, never by a
// signal; with room enough it reads. The workbook is written once; each room is a process of its
// own.
TEST_F(WorkbookTest, AnXlsxReadThatRunsOutOfMemoryIsSaidAsMemory)
{
    if (!testsupport::kAddressSpaceCanBeCapped)
        GTEST_SKIP() << "the sanitizers' shadow memory takes the address space";
    const QString path = folder + u("/大きい 試算表.xlsx");
    ASSERT_EQ(writeXlsxParts(path, 120000), QString());
    converterSettings().gstrJDLWorkbookPath = path;
    const std::string memory =
        readError(path, "メモリーが不足したため、読み取れませんでした（このプログラムのプロセスのアドレス空間は").toStdString();
    constexpr qint64 kCap = qint64(1) << 30;
    int shortOfMemory = 0;
    for (const int left : {8, 12, 16, 24, 32, 48, 64, 200}) {
        const std::string said = testsupport::withRoomLeft(kCap, qint64(left) << 20, [&] {
            std::string outcome;
            try {
                qint32 corporationType = 1;
                msgbox::scriptAnswers({});
                outcome = ReadJDLWorkbook(corporationType) ? "read"
                                                           : msgbox::shownMessages().value(0).prompt.toStdString();
            } catch (...) {
                outcome = "an exception";
            }
            return outcome;
        });
        if (said != "read") {
            EXPECT_EQ(said.rfind(memory, 0), 0u) << left << " MB left: " << said;
            ++shortOfMemory;
        }
    }
    EXPECT_GE(shortOfMemory, 3) << "the smallest rooms are too small for the workbook";
}

// A part larger than the reader takes is refused as too large, with its size and the limit: the
// workbook is not damaged.
TEST_F(WorkbookTest, AnXlsxPartOverTheLimitIsSaidAsTheLimit)
{
    const QString path = folder + u("/tb.xlsx");
    ASSERT_EQ(writeXlsxParts(path, 10, qint64(65) << 20), QString());
    converterSettings().gstrJDLWorkbookPath = path;
    qint32 corporationType = 1;
    msgbox::scriptAnswers({});
    EXPECT_FALSE(ReadJDLWorkbook(corporationType));
    EXPECT_EQ(msgbox::shownMessages().value(0).prompt,
              readError(path, "ブックの中のシート「BS合計残高試算表（グラフなし）」の部分が65.0 MBあり、"
                              "読み取れる大きさの上限（64 MB）を超えています。"));
}

// What the .xls reader hands back is decoded only as far as its bytes go: a count past the bytes
// that follow it, names and sheets that differ in number, bytes left over or a failure cut short
// are the reader program's fault, which names it (for the import's reason too), never the
// workbook's; nothing is built for a count before it is checked. The reader's own refusal of a
// file and a sound workbook come through.
TEST_F(WorkbookTest, AnXlsReaderResultThatDoesNotDecodeNamesTheReader)
{
    const QString path = u("/data/試算表.xls");
    const QString program = QStringLiteral("/opt/tendra 1/bin/tendrareader");
    const QString notOurs = u("読み取りプログラム（") + program
                            + u("）は、このライブラリのものではありません（結果の形式が違います）。インストールを確認して下さい。");
    const auto bytes = [](const auto &write) {
        QByteArray result;
        QDataStream out(&result, QIODevice::WriteOnly);
        write(out);
        return result;
    };
    const QByteArray sound = jdl::xlsReaderOutput(QStringLiteral(JDL_XLS));
    const struct
    {
        const char *what;
        QByteArray result;
    } cases[] = {
        {"nothing", QByteArray()},
        {"a success and nothing more", bytes([](QDataStream &out) { out << true; })},
        {"2^32 - 2 sheet names", bytes([](QDataStream &out) { out << true << quint32(0xFFFFFFFE); })},
        {"a name and no sheet", bytes([](QDataStream &out) { out << true << QStringList{u("BS")} << qint32(0); })},
        {"2^32 - 2 cells",
         bytes([](QDataStream &out) { out << true << QStringList{u("BS")} << qint32(1) << quint32(0xFFFFFFFE); })},
        {"a workbook and a byte left over", sound + "x"},
        {"a failure cut short", bytes([](QDataStream &out) { out << false << quint32(100) << quint8('a'); })},
    };
    const auto work = [&]() -> std::string {
        std::string wrong;
        for (const auto &c : cases) {
            try {
                QString readerFailure;
                const Result<jdl::Workbook> book = jdl::workbookFromXlsReader(c.result, path, program, &readerFailure);
                if (book || book.error() != path + QStringLiteral(" could not be read: ") + notOurs || readerFailure != notOurs)
                    wrong += std::string(c.what) + ": " + (book ? "decoded" : book.error().toStdString()) + "\n";
            } catch (const std::bad_alloc &) {
                wrong += std::string(c.what) + ": out of memory\n";
            }
        }
        return wrong;
    };
    // Where it can be, under a cap far below what a count past its bytes would build.
    EXPECT_EQ(testsupport::kAddressSpaceCanBeCapped ? testsupport::underAddressSpaceCap(qint64(256) << 20, work) : work(), "");

    QString readerFailure;
    const Result<jdl::Workbook> book = jdl::workbookFromXlsReader(sound, path, program, &readerFailure);
    ASSERT_TRUE(book) << book.error().toStdString();
    EXPECT_FALSE(book->sheets.isEmpty());
    EXPECT_EQ(book->sheets.size(), book->sheetNames.size());
    const QString missing = folder + QStringLiteral("/missing.xls");
    const Result<jdl::Workbook> refused =
        jdl::workbookFromXlsReader(jdl::xlsReaderOutput(missing), path, program, &readerFailure);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), missing + QStringLiteral(" is no readable .xls workbook"));
    EXPECT_TRUE(readerFailure.isEmpty()) << "the workbook's fault, not the reader's";
}
