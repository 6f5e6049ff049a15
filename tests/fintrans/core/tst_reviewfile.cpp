// The review data file of versions 10.0 and 10.1: detection, reading, writing, verifying.

#include "reviewfilefixture.h"

#include "MdlErrTrap.h"
#include "basShokuin.h"
#include "oldlistsinsource.h"
#include "reviewdata.h"
#include "reviewfile.h"
#include "reviewreset.h"

#include <customerfile.h>
#include <safesave.h>

#include <binio.h>
#include <countingsource.h>
#include <decimal.h>
#include <msgbox.h>
#include <savefaults.h>
#include <testsupport.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

using namespace fintrans;
using reviewfixture::u;

namespace {

const char kNewer[] = "このファイルは、現在使用しているシステムより新しいシステムで作成されています。読み込むには最新システムにアップデートする必要があります。";
const char kUnknown[] = "このファイルは、ファイルバージョンが不明なため読み込めません。";

QStringList shownPrompts()
{
    QStringList prompts;
    for (const msgbox::Shown &shown : msgbox::shownMessages())
        prompts.append(shown.prompt);
    return prompts;
}

class ReviewFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgbox::scriptAnswers({});
        folder = testsupport::freshFolder(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { msgbox::resetScript(); }

    QString path(const char *name) const { return folder + QLatin1Char('/') + QString::fromUtf8(name); }

    ReviewDataOverride fresh;
    QString folder;
};

} // namespace

TEST_F(ReviewFileTest, DetectsEveryVersionFromItsHeader)
{
    const struct { const char *magic; int major, minor, code; const char *message; } cases[] = {
        {"Korvan99", 0, 5, 1, nullptr},   {"Korvan99", 1, 0, 1, nullptr},  {"KorvanKei", 1, 7, 1, nullptr},
        {"KorvanKei", 2, 0, 2, nullptr},  {"KorvanKei", 5, 0, 3, nullptr}, {"KorvanKei", 5, -1, 3, nullptr},
        {"KorvanKei", 6, 0, 4, nullptr},  {"KorvanKei", 7, 0, 5, nullptr}, {"KorvanKei", 7, 1, 6, nullptr},
        {"KorvanKei", 8, 0, 7, nullptr},  {"KorvanKei", 8, 3, 10, nullptr}, {"KorvanKei", 8, 6, 13, nullptr},
        {"KorvanKei", 9, 0, 14, nullptr}, {"KorvanKei", 9, 3, 17, nullptr}, {"KorvanKei", 10, 0, 18, nullptr},
        {"KorvanKei", 10, 1, 19, nullptr}, {"KORVANKEI", 10, 1, 19, nullptr}, {"korvan", 10, 1, 19, nullptr},
        // Versions that never existed as files, and a negative 7.x minor, are refused silently.
        {"KorvanKei", 3, 0, 0, ""},       {"KorvanKei", 4, 0, 0, ""},      {"KorvanKei", 7, -1, 0, ""},
        {"KorvanKei", -1, 0, 0, kUnknown}, {"KorvanKei", 5, 1, 0, kUnknown}, {"KorvanKei", 6, 2, 0, kUnknown},
        {"KorvanKei", 7, 2, 0, kUnknown},
        {"KorvanKei", 8, 7, 0, kNewer},   {"KorvanKei", 8, -1, 0, kNewer}, {"KorvanKei", 9, 4, 0, kNewer},
        {"KorvanKei", 10, 2, 0, kNewer},  {"KorvanKei", 11, 0, 0, kNewer},
    };
    const QString file = path("head.tdt");
    for (const auto &c : cases) {
        ASSERT_TRUE(testsupport::writeFile(file, reviewfixture::header(QString::fromUtf8(c.magic), c.major, c.minor)));
        msgbox::scriptAnswers({});
        EXPECT_EQ(GetReviewFileVersion(file, false), c.code) << c.magic << " " << c.major << "." << c.minor;
        const QStringList expected = c.message && *c.message ? QStringList{u(c.message)} : QStringList{};
        EXPECT_EQ(shownPrompts(), expected) << c.major << "." << c.minor;
        // Quiet gives the same code and shows nothing.
        msgbox::scriptAnswers({});
        EXPECT_EQ(GetReviewFileVersion(file, true), c.code);
        EXPECT_EQ(reviewFileVersionOfHeader(testsupport::readFile(file)), c.code);
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    }
}

TEST_F(ReviewFileTest, RefusesWhatIsNoReviewFile)
{
    const QByteArray current = reviewfixture::header(QStringLiteral("KorvanKei"), 10, 1);
    ASSERT_TRUE(testsupport::writeFile(path("upper.TDT"), current));
    ASSERT_TRUE(testsupport::writeFile(path("twice.tdt.bak"), current));
    ASSERT_TRUE(testsupport::writeFile(path("other.tdt"), reviewfixture::header(QStringLiteral("Korva"), 10, 1)));
    ASSERT_TRUE(testsupport::writeFile(path("empty.tdt"), QByteArray()));
    // A length that runs past the end of the file: a damaged header.
    ASSERT_TRUE(testsupport::writeFile(path("cut.tdt"), QByteArray::fromHex("ff00") + "Korvan"));
    const auto notReview = [](const QString &file) -> QString { return u("'") + file + u("' はPellixファイルではありません。"); };

    const struct { QString file; int code; QString message; } cases[] = {
        {path("upper.TDT"), 19, QString()},
        {path("twice.tdt.bak"), 0, notReview(path("twice.tdt.bak"))},
        {path("other.tdt"), 0, notReview(path("other.tdt"))},
        {path("empty.tdt"), 0, notReview(path("empty.tdt"))},
        {path("cut.tdt"), 0, notReview(path("cut.tdt"))},
        {path("missing.tdt"), 0, path("missing.tdt") + u("が見つかりません。")},
        {folder, 0, notReview(folder)},
    };
    for (const auto &c : cases) {
        msgbox::scriptAnswers({});
        EXPECT_EQ(GetReviewFileVersion(c.file, false), c.code) << c.file.toStdString();
        EXPECT_EQ(shownPrompts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.file.toStdString();
    }
}

TEST_F(ReviewFileTest, RichDataSetRoundTrips)
{
    const std::unique_ptr<ReviewDataSet> rich = reviewfixture::richDataSet();
    const Result<QByteArray> bytes = encodeReviewFile(*rich, true);
    ASSERT_TRUE(bytes) << bytes.error().toStdString();

    auto read = std::make_unique<ReviewDataSet>();
    ASSERT_TRUE(decodeReviewFile(*bytes, true, *read)) << "decode";

    // Staff are stored in display order.
    ASSERT_EQ(read->gtReviewStaff.size(), 3);
    EXPECT_EQ(read->gtReviewStaff[0], rich->gtReviewStaff[2]);
    EXPECT_EQ(read->gtReviewStaff[1], rich->gtReviewStaff[0]);
    EXPECT_EQ(read->gtReviewStaff[2], rich->gtReviewStaff[1]);
    // Every other stored record comes back equal.
    EXPECT_EQ(read->gtCompanyInfo, rich->gtCompanyInfo);
    EXPECT_EQ(read->gtHojinZaimu, rich->gtHojinZaimu);
    EXPECT_EQ(read->gtKojinZaimu, rich->gtKojinZaimu);
    EXPECT_EQ(read->gtZaimuNotes, rich->gtZaimuNotes);
    EXPECT_EQ(read->gtTechStaffList, rich->gtTechStaffList);
    EXPECT_EQ(read->gtKeisinApplication, rich->gtKeisinApplication);
    EXPECT_EQ(read->gtHojinPLBreakdown, rich->gtHojinPLBreakdown);
    EXPECT_EQ(read->gtSgaAllocation, rich->gtSgaAllocation);
    EXPECT_EQ(read->gtTradeValueTables, rich->gtTradeValueTables);
    EXPECT_EQ(read->gtReviewStrings, rich->gtReviewStrings);
    EXPECT_EQ(read->gtKeisinResults, rich->gtKeisinResults);
    EXPECT_EQ(read->gtEquityChanges, rich->gtEquityChanges);
    EXPECT_EQ(read->gtCompanyExtra, rich->gtCompanyExtra);
    EXPECT_EQ(read->gtReviewExtra, rich->gtReviewExtra);
    EXPECT_EQ(read->gtOtherReviewItems, rich->gtOtherReviewItems);
    EXPECT_EQ(read->gtCompletedWorksResult, rich->gtCompletedWorksResult);
    EXPECT_EQ(read->glngZaimuCalcWay, rich->glngZaimuCalcWay);
    EXPECT_EQ(read->gbytZaimuUnitMode, rich->gbytZaimuUnitMode);

    // Whatever the records above leave out: writing what was read gives the same bytes.
    read->gcolStaffOrder = {0, 1, 2};
    const Result<QByteArray> again = encodeReviewFile(*read, true);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *bytes);
}

// The staff are written in display order where the data set stands, and stand in their stored
// order again afterwards; an order that does not name every member once is not used.
TEST_F(ReviewFileTest, WritingInDisplayOrderLeavesTheDataSetAsItWas)
{
    const struct { QList<int> order; QList<int> written; } cases[] = {
        {{3, 0, 5, 1, 4, 2}, {3, 0, 5, 1, 4, 2}},   // cycles of 5 and 1
        {{1, 0, 3, 2, 5, 4}, {1, 0, 3, 2, 5, 4}},   // three swaps
        {{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
        {{0, 1, 2, 3, 3, 5}, {0, 1, 2, 3, 4, 5}},   // 3 twice
        {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5}},      // too short
        {{0, 1, 2, 3, 4, 6}, {0, 1, 2, 3, 4, 5}},   // beyond the staff
    };
    std::unique_ptr<ReviewDataSet> rich = reviewfixture::richDataSet();
    rich->glngReviewStaffCount = 6;
    rich->gtReviewStaff.resize(7);   // one more than the count: never written
    for (int i = 0; i < 7; ++i)
        rich->gtReviewStaff[i].No = QString::number(i);
    const QList<ReviewStaffMember> stored = rich->gtReviewStaff;
    for (const auto &c : cases) {
        rich->gcolStaffOrder = c.order;
        const Result<QByteArray> bytes = encodeReviewFile(*rich, true);
        ASSERT_TRUE(bytes);
        EXPECT_TRUE(rich->gtReviewStaff == stored) << "the stored order is back";
        auto read = std::make_unique<ReviewDataSet>();
        ASSERT_TRUE(decodeReviewFile(*bytes, true, *read));
        QList<int> written;
        for (const ReviewStaffMember &member : std::as_const(read->gtReviewStaff))
            written.append(member.No.toInt());
        EXPECT_EQ(written, c.written);
    }
}

TEST_F(ReviewFileTest, DecimalAmountsAreStoredAsDouble)
{
    ReviewDataSet &data = fresh.data();
    InitReviewDataSet();
    data.gtHojinZaimu[0].BS[1] = vb::Variant(vb::Decimal::fromScaled(12345, 1));
    const Result<QByteArray> bytes = encodeReviewFile(data, true);
    ASSERT_TRUE(bytes);
    auto read = std::make_unique<ReviewDataSet>();
    ASSERT_TRUE(decodeReviewFile(*bytes, true, *read));
    EXPECT_EQ(read->gtHojinZaimu[0].BS[1].type(), vb::Variant::Type::Double);
    EXPECT_EQ(read->gtHojinZaimu[0].BS[1].toDouble(), 1234.5);
    // The data set itself keeps its Decimal.
    EXPECT_EQ(data.gtHojinZaimu[0].BS[1].type(), vb::Variant::Type::Decimal);
}

TEST_F(ReviewFileTest, ShortFormReadsOldResults)
{
    std::unique_ptr<ReviewDataSet> rich = reviewfixture::richDataSet();
    const Result<QByteArray> shortForm = encodeReviewFile(*rich, false);
    ASSERT_TRUE(shortForm);
    const QString file = path("short.tdt");
    ASSERT_TRUE(testsupport::writeFile(file, *shortForm));

    ReviewDataSet &data = fresh.data();
    InitReviewDataSet();
    ASSERT_TRUE(ReadReviewFile(file, 0));
    ASSERT_EQ(data.gtKeisinResults.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const KeisinResult &read = data.gtKeisinResults[i];
        const KeisinResult &written = rich->gtKeisinResults[i];
        EXPECT_EQ(read.Field2, written.Field2);
        EXPECT_TRUE(read.Field8[0].isEmpty());
        for (int t = 0; t < 33; ++t) {
            EXPECT_EQ(read.TradeValues(t, 1), written.TradeValues(t, 1));
            EXPECT_EQ(read.TradeValues(t, 5), written.TradeValues(t, 1));
            EXPECT_EQ(read.TradeValues(t, 7), written.TradeValues(t, 4));
            EXPECT_EQ(read.TradeValues(t, 0), 0);
        }
    }
    // The trade value tables are not in the short form: they keep their reset values.
    auto reset = std::make_unique<ReviewDataSet>();
    {
        ReviewDataOverride other;
        InitReviewDataSet();
        *reset = other.data();
    }
    EXPECT_EQ(data.gtTradeValueTables, reset->gtTradeValueTables);
}

TEST_F(ReviewFileTest, ReadKeepsCurrentPeriodAndRebuildsOrder)
{
    std::unique_ptr<ReviewDataSet> rich = reviewfixture::richDataSet();
    rich->gbytCurrentPeriod = 3;
    const QString file = path("rich.tdt");
    ASSERT_TRUE(testsupport::writeFile(file, *encodeReviewFile(*rich, true)));

    ReviewDataSet &data = fresh.data();
    InitReviewDataSet();
    data.gbytCurrentPeriod = 1;
    ASSERT_TRUE(ReadReviewFile(file, 1));
    EXPECT_EQ(data.gbytCurrentPeriod, 1);
    EXPECT_EQ(data.gcolStaffOrder, (QList<int>{0, 1, 2}));
    EXPECT_TRUE(data.gtHojinPLTaxExcluded.isSized());
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

TEST_F(ReviewFileTest, StringCountZeroKeepsOneEmptyEntry)
{
    std::unique_ptr<ReviewDataSet> rich = reviewfixture::richDataSet();
    rich->glngReviewStringCount = 0;
    auto read = std::make_unique<ReviewDataSet>();
    ASSERT_TRUE(decodeReviewFile(*encodeReviewFile(*rich, true), true, *read));
    EXPECT_EQ(read->glngReviewStringCount, 0);
    EXPECT_EQ(read->gtReviewStrings, QList<ReviewString>(1));
}

// A damaged file is refused with one message and leaves the data set as it was.
TEST_F(ReviewFileTest, RefusesDamagedFilesWithoutChangingTheData)
{
    std::unique_ptr<ReviewDataSet> rich = reviewfixture::richDataSet();
    const QByteArray good = *encodeReviewFile(*rich, true);

    // Offsets of the counts, found from the layout's own start: header, four company records.
    const qsizetype staffCountAt = binio::write(rich->gtReviewFileHeader).size() + binio::write(rich->gtCompanyInfo).size()
        + binio::write(rich->gtFiscalPeriods).size() + binio::write(rich->gtRegisteredAddress).size()
        + binio::write(rich->gtLicensedTrades).size();
    const auto patched = [&](qsizetype at, const QByteArray &with) {
        QByteArray bytes = good;
        bytes.replace(at, with.size(), with);
        return bytes;
    };

    const struct { const char *name; QByteArray bytes; } cases[] = {
        {"truncated", good.left(good.size() - 1)},
        {"cut in half", good.left(good.size() / 2)},
        {"trailing byte", good + QByteArray(1, '\0')},
        {"staff count beyond the file", patched(staffCountAt, QByteArray::fromHex("ffffff7f"))},
        {"no staff", patched(staffCountAt, QByteArray::fromHex("00000000"))},
        {"negative staff", patched(staffCountAt, QByteArray::fromHex("ffffffff"))},
        {"header only", reviewfixture::header(QStringLiteral("KorvanKei"), 10, 1)},
    };
    ReviewDataSet &data = fresh.data();
    InitReviewDataSet();
    data.gtCompanyInfo.HeadName = QStringLiteral("before");
    const auto before = std::make_unique<ReviewDataSet>(data);
    for (const auto &c : cases) {
        const QString file = path("damaged.tdt");
        ASSERT_TRUE(testsupport::writeFile(file, c.bytes));
        msgbox::scriptAnswers({});
        EXPECT_FALSE(ReadReviewFile(file, 1)) << c.name;
        ASSERT_EQ(msgbox::shownMessages().size(), 1) << c.name;
        // The message names the file: the clerk may have several review files.
        EXPECT_EQ(msgbox::shownMessages()[0].prompt, u"'" + QDir::toNativeSeparators(file)
                                                         + u"' は壊れているか途中で切れているため、読み込めません。")
            << c.name;
        EXPECT_EQ(msgbox::shownMessages()[0].title, QCoreApplication::applicationName());
        EXPECT_TRUE(data == *before) << c.name;
        EXPECT_FALSE(VerifyReviewFile(file, 1)) << c.name;

        // The same bytes read from memory are refused in the same words, without a name: bytes
        // that come from no file were once said to be a file that is not there.
        const MemoryFileScope memory(c.bytes);
        msgbox::scriptAnswers({});
        EXPECT_FALSE(ReadReviewFile(MemoryFileScope::path(), 1)) << c.name;
        ASSERT_EQ(msgbox::shownMessages().size(), 1) << c.name;
        EXPECT_EQ(msgbox::shownMessages()[0].prompt, QStringLiteral("ファイルが壊れているか途中で切れているため、読み込めません。")) << c.name;
        EXPECT_TRUE(data == *before) << c.name;
    }
}

TEST_F(ReviewFileTest, RefusesTechStaffPagesThatDisagreeWithTheirCount)
{
    std::unique_ptr<ReviewDataSet> rich = reviewfixture::richDataSet();
    QByteArray bytes = *encodeReviewFile(*rich, true);
    // Year 0's page count (1) and its list's descriptor: two dimensions, the last one first
    // (30 rows from 0), then the pages (1 from 0). The count is made 2 in the bytes.
    const QByteArray pattern = QByteArray::fromHex("010002001e000000000000000100000000000000");
    const qsizetype at = bytes.indexOf(pattern);
    ASSERT_GT(at, 0);
    const QString file = path("pages.tdt");
    ASSERT_TRUE(testsupport::writeFile(file, bytes));
    EXPECT_TRUE(VerifyReviewFile(file, 1));
    bytes[at] = 2;
    auto read = std::make_unique<ReviewDataSet>();
    EXPECT_FALSE(decodeReviewFile(bytes, true, *read));
    // The check, which keeps no list, takes the pages from the list's descriptor as the read does.
    ASSERT_TRUE(testsupport::writeFile(file, bytes));
    EXPECT_FALSE(VerifyReviewFile(file, 1));
}

TEST_F(ReviewFileTest, WritesVerifiesAndLeavesNoBackup)
{
    ReviewDataSet &data = fresh.data();
    InitReviewDataSet();
    data.gtCompanyInfo.Names[0] = u("㈱山田建設");
    const QString file = path("out.tdt");
    ASSERT_TRUE(testsupport::writeFile(file, "previous"));
    ASSERT_TRUE(WriteReviewFile(file, 1));
    const QByteArray written = testsupport::readFile(file);
    EXPECT_EQ(written.left(2 + 9 + 4), reviewfixture::header(QStringLiteral("KorvanKei"), 10, 1));
    EXPECT_TRUE(VerifyReviewFile(file, 1));
    EXPECT_EQ(GetReviewFileVersion(file, true), kReviewVersion101);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.tdt")});
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_FALSE(QFile::exists(documents + QStringLiteral("/out_tmp.tdt")));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    // Read back into a fresh set, the company name is there.
    ReviewDataOverride other;
    InitReviewDataSet();
    ASSERT_TRUE(ReadReviewFile(file, 1));
    EXPECT_EQ(other.data().gtCompanyInfo.Names[0], u("㈱山田建設"));
}

// A file of many technical staff, far larger than what the writer and the reader hold at a
// time, is written as the whole bytes would be and reads back whole; cut short, it is damaged.
TEST_F(ReviewFileTest, ALargeFileIsWrittenAndReadAPieceAtATime)
{
    ReviewDataSet &data = fresh.data();
    data = *reviewfixture::richDataSet();
    for (std::size_t year = 0; year < data.gtTechStaffList.size(); ++year) {
        TechStaffList &list = data.gtTechStaffList[year];
        list.resize(300);
        for (int page = 0; page < list.pageCount(); ++page) {
            for (int row = 0; row < TechStaffList::rowsPerPage; ++row) {
                TechStaffEntry &entry = list.entry(page, row);
                entry.Field1[0] = QString(u("技術") + QString::number(page * 100 + row));
                entry.Field9 = QString::number(year * 100000 + page * 30 + row);
                entry.QualificationCodes[0] = qint16(row + 1);
            }
        }
    }
    const QString file = path("large.tdt");
    ASSERT_TRUE(WriteReviewFile(file, 1));
    const Result<QByteArray> whole = encodeReviewFile(data, true);
    ASSERT_TRUE(whole);
    ASSERT_GT(whole->size(), 8 << 20);
    EXPECT_TRUE(testsupport::readFile(file) == *whole);
    EXPECT_TRUE(VerifyReviewFile(file, 1));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    ReviewDataOverride other;
    InitReviewDataSet();
    ASSERT_TRUE(ReadReviewFile(file, 1));
    EXPECT_EQ(other.data().gtTechStaffList, data.gtTechStaffList);
    EXPECT_EQ(other.data().gtCompanyInfo, data.gtCompanyInfo);

    const QString cut = path("cut.tdt");
    ASSERT_TRUE(testsupport::writeFile(cut, whole->left(whole->size() - 5)));
    EXPECT_FALSE(VerifyReviewFile(cut, 1));
    EXPECT_FALSE(ReadReviewFile(cut, 1));
    EXPECT_EQ(other.data().gtTechStaffList, data.gtTechStaffList) << "a damaged file changes nothing";
}

// A file for the caller is held to the size limit in the one pass that writes it: the roster and
// the lists a reader left in their file are read as often as for a work file of the library's own,
// which the limit does not apply to, and the two files are the same.
TEST_F(ReviewFileTest, AFileForTheCallerIsCountedInThePassThatWritesIt)
{
    constexpr int kStaff = 4000;
    ReviewDataSet &data = fresh.data();
    data = *reviewfixture::richDataSet();
    data.glngReviewStaffCount = kStaff;
    data.gtReviewStaff = QList<ReviewStaffMember>(kStaff);
    data.gcolStaffOrder.clear();
    for (int i = 0; i < kStaff; ++i) {
        data.gtReviewStaff[i].Names[0] = u("職員") + QString::number(i);
        data.gcolStaffOrder.append(i);
    }
    data.glngReviewStringCount = 3000;
    data.gtReviewStrings = QList<ReviewString>(3000);
    for (int i = 0; i < 3000; ++i)
        data.gtReviewStrings[i].Text = u("文字列") + QString::number(i);
    const QString source = path("source.tdt");
    ASSERT_TRUE(WriteReviewFile(source, 1));
    const qint64 sourceSize = QFileInfo(source).size();

    ReviewSource file(source);
    std::optional<StaffInSource> staff;
    OldListsInSource lists;
    ASSERT_TRUE(ReadReviewFile(file, 1, &staff, &lists));
    ASSERT_TRUE(staff);
    testsupport::CountingSource counted(file.source());
    const auto throughCount = [&](binio::ListInSource &list) {
        if (list.source == &file.source())
            list.source = &counted;
    };
    throughCount(staff->list);
    for (auto &entries : lists.techEntries) {
        if (entries)
            throughCount(*entries);
    }
    for (auto *list : {&lists.results, &lists.strings}) {
        if (*list)
            throughCount(**list);
    }
    std::map<WrittenFor, qint64> read;
    for (const WrittenFor writtenFor : {WrittenFor::Library, WrittenFor::Caller}) {
        counted.reset();
        const QString target = path(writtenFor == WrittenFor::Caller ? "caller.tdt" : "work.tdt");
        ASSERT_TRUE(WriteReviewFile(target, 1, &*staff, &lists, writtenFor));
        read[writtenFor] = counted.bytesRead();
        EXPECT_TRUE(testsupport::readFile(target) == testsupport::readFile(source));
    }
    EXPECT_GT(read[WrittenFor::Library], sourceSize / 2) << "the roster and the strings come from the source";
    EXPECT_EQ(read[WrittenFor::Caller], read[WrittenFor::Library]) << "the source was read again to count the file";
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

TEST_F(ReviewFileTest, FailedWriteKeepsThePreviousFile)
{
    ReviewDataSet &data = fresh.data();
    InitReviewDataSet();
    // A text longer than a 2-byte length can carry cannot be written.
    data.gtCompanyInfo.HeadName = QString(40000, QChar(u'漢'));
    const QString file = path("keep.tdt");
    ASSERT_TRUE(testsupport::writeFile(file, "previous"));
    EXPECT_FALSE(WriteReviewFile(file, 1));
    EXPECT_EQ(testsupport::readFile(file), QByteArray("previous"));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    // The program's own failure has no system's reason; the file is named all the same.
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("ファイルの保存に失敗しました。もう一度お試し下さい。　\r\n\r\nファイル：") + file);
    EXPECT_EQ(msgbox::shownMessages()[0].title, u("保存できません"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.tdt")});

    // A folder that does not exist: nothing is made anywhere.
    msgbox::scriptAnswers({});
    data.gtCompanyInfo.HeadName.clear();
    EXPECT_FALSE(WriteReviewFile(folder + QStringLiteral("/none/new.tdt"), 1));
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
}

// Every failed save of the review and the customer file names the file and gives the system's
// reason in Japanese, and the previous file stays. A full disk and a folder the system refuses
// are stood in for through the safe save (a test cannot always make them); a file the user
// protected against writing is a real one.
TEST_F(ReviewFileTest, FailedSavesNameTheFileAndTheSystemsReason)
{
    InitReviewDataSet();
    InitCustomerData();
    const struct
    {
        const char *file;
        bool (*write)(const QString &);
        const char *message;
    } writers[] = {
        {"review.tdt", [](const QString &path) { return WriteReviewFile(path, 1); },
         "ファイルの保存に失敗しました。もう一度お試し下さい。　"},
        {"customer.dat", [](const QString &path) { return WriteCustomerFile(path); },
         "ファイルを保存できませんでした。元のファイルはそのまま残っています。"},
    };
    const auto &faults = testsupport::kSaveFaults;
    for (const auto &w : writers) {
        for (const auto &f : faults) {
            const QString file = path(w.file);
            QFile::remove(file);
            ASSERT_TRUE(testsupport::writeFile(file, "previous"));
            if (f.errnum == 0) {
                ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
            }
            msgbox::scriptAnswers({});
            util::failSavesAt(f.step, f.errnum);
            const bool written = w.write(file);
            util::failSavesAt(f.step, 0);
            const std::string label = std::string(w.file) + ", " + f.what;
            EXPECT_FALSE(written) << label;
            EXPECT_EQ(testsupport::readFile(file), QByteArray("previous")) << label;
            ASSERT_EQ(shownPrompts().size(), 1) << label;
            EXPECT_EQ(shownPrompts()[0], u(w.message) + u("\r\n\r\nファイル：") + file + u("\r\n理由：") + u(f.reason))
                << label;
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("customer.dat"), QStringLiteral("review.tdt")}));
}

// Saves killed at random moments: the target is always the whole old or the whole new file, and
// no partly written file is left beside it (a complete one can only be there in the instant
// between naming it and the rename, and the next save removes it).
TEST_F(ReviewFileTest, KilledSaveLeavesTheTargetWholeAndNoPartialFile)
{
    ReviewDataSet &data = fresh.data();
    InitReviewDataSet();
    const QString file = path("killed.tdt");
    ASSERT_TRUE(WriteReviewFile(file, 1));
    const QByteArray first = testsupport::readFile(file);
    data.gtCompanyInfo.Names[0] = u("二番目の会社");
    ASSERT_TRUE(WriteReviewFile(file, 1));
    const QByteArray second = testsupport::readFile(file);
    ASSERT_NE(first, second);

    std::srand(20240531);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Alternates the two contents for ever, until killed.
            for (int n = 0;; ++n) {
                reviewData().gtCompanyInfo.Names[0] = n % 2 ? u("二番目の会社") : QString();
                WriteReviewFile(file, 1);
            }
        }
        ::usleep(useconds_t(2000 + std::rand() % 60000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const QByteArray now = testsupport::readFile(file);
        EXPECT_TRUE(now == first || now == second) << "round " << round;
        for (const QString &entry : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            if (entry == QStringLiteral("killed.tdt"))
                continue;
            const QByteArray left = testsupport::readFile(path(entry.toUtf8().constData()));
            EXPECT_TRUE(left == first || left == second) << "round " << round << ": partial " << entry.toStdString();
        }
    }
    ASSERT_TRUE(WriteReviewFile(file, 1));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("killed.tdt")});
}

TEST_F(ReviewFileTest, WritesThroughALink)
{
    InitReviewDataSet();
    const QString real = path("real.tdt");
    ASSERT_TRUE(testsupport::writeFile(real, "previous"));
    ASSERT_TRUE(QFile::link(real, path("link.tdt")));
    ASSERT_TRUE(WriteReviewFile(path("link.tdt"), 1));
    EXPECT_TRUE(QFileInfo(path("link.tdt")).isSymLink());
    EXPECT_EQ(GetReviewFileVersion(real, true), kReviewVersion101);
}

// The record order as the importing program expects it, stated here apart from the library's
// own layout: the rich set written record by record must give the library's bytes.
TEST_F(ReviewFileTest, RecordOrderIsTheImportersOrder)
{
    std::unique_ptr<ReviewDataSet> rich = reviewfixture::richDataSet();
    rich->gcolStaffOrder = {0, 1, 2};
    ReviewDataSet &d = *rich;
    QByteArray expected;
    const auto put = [&expected](auto value) {
        binio::Writer writer;
        writer.field(value);
        expected += writer.take();
    };
    const auto putAll = [&put](const auto &records) {
        for (const auto &record : records)
            put(record);
    };
    put(d.gtReviewFileHeader);
    put(d.gtCompanyInfo);
    put(d.gtFiscalPeriods);
    put(d.gtRegisteredAddress);
    put(d.gtLicensedTrades);
    put(d.glngReviewStaffCount);
    putAll(d.gtReviewStaff);
    for (int p = 0; p < 5; ++p) {
        put(d.gtZaimuFlags[p]);
        put(d.gtHojinZaimu[p]);
        put(d.gtKojinZaimu[p]);
        put(d.gtZaimuNotes[p]);
        put(d.gtBunsekiApplication[p]);
        put(d.gtBunsekiKikan[p]);
    }
    for (int y = 0; y < 3; ++y) {
        put(d.gtKeisinApplication[y]);
        put(d.gtKeisinApplicationHeader[y]);
        put(d.gintKeisinTradePageCount[y]);
        put(qint16(d.gtTechStaffList[y].pageCount()));
        put(d.gtTechStaffList[y]);
    }
    put(d.gtHojinBSBreakdown);
    put(d.gtFixedAssetRegister);
    put(d.gtHojinPLBreakdown);
    put(d.gtKojinBSBreakdown);
    put(d.gtKojinPLBreakdown);
    put(d.gtCostReportDetails);
    put(d.gtSgaAllocation);
    put(d.gtAppropriationDetails);
    put(d.gtKengyoCostDetails);
    for (int p = 0; p < 5; ++p) {
        put(d.gtHojinSeparateItems[p]);
        put(d.gtKojinSeparateItems[p]);
    }
    put(d.gtTaxSetting);
    putAll(d.gbytBunsekiZeroFlags);
    putAll(d.glngReviewOptions);
    putAll(d.glngIssuedShares);
    putAll(d.gtTradeTextTables);
    putAll(d.gtReviewTextEntries);
    putAll(d.gtTradeValueTables);
    put(d.gtCompletedWorksInput);
    putAll(d.gbytReviewBlock260);
    put(d.gbytCurrentPeriod);
    put(d.gbytZaimuUnitMode);
    put(d.glngReviewStringCount);
    putAll(d.gtReviewStrings);
    put(d.gintKeisinResultCount);
    putAll(d.gtKeisinResults);
    put(d.gtReviewBlock24);
    putAll(d.glngZaimuLayoutType);
    putAll(d.gtZaimuNotesTable);
    putAll(d.gtEquityChanges);
    put(d.gtCompanyExtra);
    put(d.gtReviewExtra);
    put(d.gtReviewBlock400);
    putAll(d.glngZaimuCalcWay);
    putAll(d.gtOtherReviewItems);
    put(d.gtCompletedWorksResult);

    const Result<QByteArray> written = encodeReviewFile(d, true);
    ASSERT_TRUE(written);
    ASSERT_EQ(written->size(), expected.size());
    EXPECT_TRUE(*written == expected);
}
