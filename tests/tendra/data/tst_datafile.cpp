/*
 * Checks the data file's byte layout, the round trip of whole applications, and what failed saves
 * and damaged files leave behind. The layout tests encode records in memory and compare them with
 * bytes written out by hand. The file tests fill the state of a ScopedApplicationState, call
 * WriteDataFile or ReadDataFile, which work on that state, and then look at the state, the bytes
 * on the disk and the messages shown. The message box runs from a script, which the fixture sets
 * before each test and resets afterwards. Backups go to the documents folder, outside a test's own
 * folder, so a test that leaves one there can disturb another.
 */
#include "recordfill.h"

#include <applicationstate.h>
#include <datafile.h>
#include <datafileversion.h>
#include <recordreset.h>

#include <binio.h>
#include <safesave.h>
#include <date.h>
#include <msgbox.h>
#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

namespace {

const QString kUnknown = QStringLiteral(
    "このファイルの形式が不明です。ファイルが破損しているか、システムでサポートされていないファイルバージョンです。");
// The prompt ends in a full-width blank that belongs to the expected text and is easily lost in
// editing.
const msgbox::Shown kSaveFailed{QStringLiteral("ファイルの保存に失敗しました。もう一度お試し下さい。　"),
                                msgbox::vbExclamation, QStringLiteral("保存できません")};

// fromHex() skips characters that are not hex digits, so the blanks in the arguments only separate
// the fields for the reader.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Copies the number as it lies in memory, so this and the two functions below give the file's byte
// order on a little-endian machine: 92 becomes 5c 00.
QByteArray le16(qint16 v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), 2);
}

QByteArray le32(qint32 v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), 4);
}

QByteArray le64(double v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), 8);
}

// Takes the state by value, so the caller's copy stays as it is. A failed encoding is reported and
// gives an empty array, which lets the caller's comparisons fail without touching a result that
// holds no value.
QByteArray encoded(ApplicationState state)
{
    Result<QByteArray> bytes = encodeDataFile(state);
    EXPECT_TRUE(bytes.ok()) << bytes.error().toStdString();
    return bytes ? *bytes : QByteArray();
}

// The date is fixed because it goes into the header, whose bytes a test spells out.
ApplicationState resetApplication()
{
    ApplicationState s;
    ResetDocumentData(s, vb::DateSerial(2026, 12, 14));
    SetFileHeader(s, vb::DateSerial(2026, 12, 14));
    return s;
}

// Compares every record the file holds, one by one, so that a failure names the record.
void expectSameFileRecords(const ApplicationState &a, const ApplicationState &b)
{
// A macro, because it turns the member's name into the failure text. The staff order, the flags
// and the file path are not in the list; the round-trip test checks them separately.
#define SAME(member) EXPECT_TRUE(a.member == b.member) << #member
    SAME(gtFileHeader);
    SAME(gtCompanyInfo);
    SAME(gtFiscalPeriods);
    SAME(gtRegisteredAddress);
    SAME(gtLicensedTrades);
    SAME(gstrRosterOtherNames);
    SAME(gstrRosterClassNames);
    SAME(gtRosterCategoryNames);
    SAME(gtStaff);
    SAME(gtApplicationForm);
    SAME(gtQualifiedStaffCounts);
    SAME(gtDesiredWorks);
    SAME(gtOfficeList);
    SAME(gtOffices);
    SAME(gtJointVenture);
    SAME(gtTradeResults);
    SAME(gtChangeNotice);
    SAME(gtWorksPages);
    SAME(gbytWorksPageTails);
    SAME(gtSubmissionTargets);
    SAME(gtDocumentInfo);
    SAME(gtParentSubsidiary);
    SAME(gtAttachedTable);
    SAME(glngSurveyApplicable);
    SAME(gtCompanyExtra);
    SAME(gtApplicationExtra);
    SAME(gtTransitionalMeasures);
#undef SAME
}

TEST(DataFileLayout, HeaderIsTwentySixBytes)
{
    ApplicationState s = resetApplication();
    const QByteArray bytes = encoded(s);
    // The text count 6 and its six letters take 8 bytes, the five 2-byte numbers 10 and the date
    // as a double 8, together 26.
    const QByteArray expected = le16(6) + QByteArray("Korvan") + le16(8) + le16(0) + le16(92) + le16(10) + le16(0)
                                + le64(vb::DateSerial(2026, 12, 14).serial());
    ASSERT_EQ(expected.size(), 26);
    EXPECT_EQ(bytes.left(26), expected) << testsupport::hex(bytes.left(26)).toStdString();
}

TEST(DataFileLayout, FiftyEmptyStaffEntriesTakeTheirFixedSize)
{
    ApplicationState withRoster = resetApplication();
    ASSERT_EQ(withRoster.glngStaffCount(), 50);
    ApplicationState without = withRoster;
    without.gtStaff.clear();
    // One entry takes 114 + 128 = 242 bytes, so fifty take 12,100. Subtracting the two encodings
    // cancels everything outside the roster, so changes to other records do not disturb this
    // check.
    EXPECT_EQ(encoded(withRoster).size() - encoded(without).size(), 50 * (57 * 2 + 128));
}

TEST(DataFileLayout, EachFieldKindHasItsBytes)
{
    // Shift-JIS code page 932: ㈱ 87 8A, ① 87 40, ～ 81 60, 平成 95 BD 90 AC.
    const EraDate eraDate{QStringLiteral("平成"), 18, 4, 1};
    // A text starts with a 2-byte count of its encoded bytes, not of its characters: the two
    // characters of the era give 4. The year 18 follows in two bytes (12 00), month and day in one
    // each.
    EXPECT_EQ(binio::write(eraDate), hex("0400 95bd90ac 1200 04 01"));

    const SubmissionTarget target{true, QStringLiteral("㈱"), QStringLiteral("①～")};
    // A boolean takes two bytes, ff ff for true. The single character of the first text counts as
    // 2 bytes, the two of the second as 4.
    EXPECT_EQ(binio::write(target), hex("ffff 0200 878a 0400 8740 8160"));

    const QualificationCountRow row{QString(), 1.5f, false};
    // An empty text is just its zero count.
    EXPECT_EQ(binio::write(row), hex("0000 0000c03f 0000"));

    const ReviewFactor factor{{1.0, 2.0, -0.5}, 0.25};
    // An array of fixed size is written without a count, so the three values and the one after
    // them simply follow each other.
    EXPECT_EQ(binio::write(factor), le64(1.0) + le64(2.0) + le64(-0.5) + le64(0.25));

    TransitionalMeasures measures;
    measures.Wanted = 1;
    measures.Checks1[0] = 2;
    measures.Checks11[9] = -1;
    const QByteArray measureBytes = binio::write(measures);
    // 444 bytes are 111 times four. The first two numbers and the last one are set, so a member
    // lost or added in between shows in the size, and a changed order at the ends shows in the
    // values.
    ASSERT_EQ(measureBytes.size(), 444);
    EXPECT_EQ(measureBytes.left(8), le32(1) + le32(2));
    EXPECT_EQ(measureBytes.right(4), hex("ffffffff"));

    // Variants: a 2-byte type code, then the value as its type stores it.
    CompanyExtra extra;
    extra.Values[0] = vb::Variant(qint16(5));
    extra.Values[1] = vb::Variant(QStringLiteral("㈱"));
    extra.Values[2] = vb::Variant(qint32(70000));
    extra.Values[3] = vb::Variant::null();
    extra.Values[4] = vb::Variant(2.5);
    extra.Values[5] = vb::Variant(true);
    extra.Values[6] = vb::Variant(quint8(200));
    extra.Numbers[20] = 9;
    const QByteArray extraBytes = binio::write(extra);
    // Seven values are set, and the other 14 of the 21 are empty variants of two zero bytes each.
    // Null is a type code alone, and 70000 is 0x11170, stored as 70 11 01 00. The byte 200 takes
    // one byte behind its code, while the boolean takes two.
    const QByteArray values = hex("0200 0500" "0800 0200 878a" "0300 70110100" "0100") + le16(5) + le64(2.5)
                              + hex("0b00 ffff" "1100 c8") + QByteArray(2 * 14, '\0');
    EXPECT_EQ(extraBytes.mid(21 * 2, values.size()), values) << testsupport::hex(extraBytes).toStdString();
    EXPECT_EQ(extraBytes.right(4), le32(9));
    // In front of the values lie 21 items of 2 bytes, behind them 21 numbers of 4 bytes, which
    // make up the 84.
    EXPECT_EQ(extraBytes.size(), 21 * 2 + values.size() + 84);

    // A two-dimensional member runs its first index fastest: Trades(1, 0) is the second text.
    Office office;
    office.Trades(1, 0) = QStringLiteral("A");
    office.Trades(0, 1) = QStringLiteral("BB");
    const QByteArray officeBytes = binio::write(office);
    // In a new Office the fields before Trades take 20 + 44 = 64 bytes.
    const int tradesStart = (3 + 2 + 2 + 2 + 1) * 2 + 22 * 2;
    EXPECT_EQ(officeBytes.mid(tradesStart, 2 + 3 + 26 * 2 + 4),
              hex("0000 0100 41") + QByteArray(26 * 2, '\0') + hex("0200 4242"));
}

class DataFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty script also starts the list of shown messages anew. Tests that save or read
        // several times repeat this call so that they count the messages of one attempt only.
        msgbox::scriptAnswers({});
        // Named after the running test, so tests do not find each other's files.
        folder = testsupport::freshFolder(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { msgbox::resetScript(); }

    QString folder;
};

TEST_F(DataFileTest, ResetAndPopulatedApplicationsSurviveAWriteAndARead)
{
    const struct
    {
        const char *name;
        ApplicationState state;
    } cases[] = {
        {"reset", resetApplication()},
        {"populated", populatedApplication(400)},
    };
    for (const auto &c : cases) {
        const QString path = folder + QStringLiteral("/") + QString::fromUtf8(c.name) + QStringLiteral(".tns");
        ApplicationState written;
        {
            ScopedApplicationState scoped;
            scoped.state() = c.state;
            ASSERT_TRUE(WriteDataFile(path)) << c.name;
            // Taken after the save, so that whatever the save changes in the state counts as
            // written.
            written = scoped.state();
        }
        const QByteArray firstBytes = testsupport::readFile(path);
        EXPECT_EQ(GetDataFileVersion(path, true), 10);

        ScopedApplicationState reader;
        // The reader starts from another date and from values a fresh state would not have.
        // Reading must clear the old-format flag but leave the changed flag and the path, which
        // are the caller's.
        ResetDocumentData(reader.state(), vb::DateSerial(2000, 1, 1));
        reader.state().gbDataFromOldFormat = true;
        reader.state().gbDataChanged = true;
        reader.state().gstrDataFilePath = QStringLiteral("kept by the caller");
        ASSERT_TRUE(ReadDataFile(path)) << c.name;
        expectSameFileRecords(reader.state(), written);
        EXPECT_FALSE(reader.state().gbDataFromOldFormat);
        EXPECT_TRUE(reader.state().gbDataChanged);
        EXPECT_EQ(reader.state().gstrDataFilePath, "kept by the caller");
        EXPECT_EQ(reader.state().gcolStaffOrder.size(), written.glngStaffCount());

        // Written again, the read records give the same bytes.
        const QString again = folder + QStringLiteral("/again.tns");
        // Comparing bytes also reveals a loss in a record that the member list above does not
        // name.
        ASSERT_TRUE(WriteDataFile(again));
        EXPECT_EQ(testsupport::readFile(again), firstBytes) << c.name;
    }
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

TEST_F(DataFileTest, SavingPutsTheRosterIntoItsDisplayOrder)
{
    ScopedApplicationState scoped;
    ApplicationState &s = scoped.state();
    s = resetApplication();
    s.gtStaff = QList<StaffMember>(3);
    s.gtStaff[0].No = QStringLiteral("a");
    s.gtStaff[1].No = QStringLiteral("b");
    s.gtStaff[2].No = QStringLiteral("c");
    // The order lists roster positions: 2, 0, 1 puts c first, then a, then b. The file holds the
    // staff in that order, so after reading the order is simply 0, 1, 2.
    s.gcolStaffOrder = {2, 0, 1};
    const QString path = folder + QStringLiteral("/order.tns");
    ASSERT_TRUE(WriteDataFile(path));
    // Emptied so that the names below can only come from the file.
    s = ApplicationState{};
    ASSERT_TRUE(ReadDataFile(path));
    ASSERT_EQ(s.glngStaffCount(), 3);
    EXPECT_EQ(s.gtStaff[0].No, "c");
    EXPECT_EQ(s.gtStaff[1].No, "a");
    EXPECT_EQ(s.gtStaff[2].No, "b");
    EXPECT_EQ(s.gcolStaffOrder, (QList<int>{0, 1, 2}));
}

TEST_F(DataFileTest, OverwritingLeavesNoBackupAndBackupNamesTellFoldersApart)
{
    ScopedApplicationState scoped;
    scoped.state() = resetApplication();
    const QString path = folder + QStringLiteral("/same.tns");
    ASSERT_TRUE(WriteDataFile(path));
    // A temporary file that a killed save of this file left behind goes with the next save; the
    // user's own hidden files beside it stay.
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/.same.tns.tendra-save-k1LL3d"), "complete"));
    // Both names resemble the temporary file's, and the second even has the same ending. Only the
    // "tendra-save" part marks a file the save may delete.
    for (const QString &own : {QStringLiteral("/.same.tns.backup"), QStringLiteral("/.same.tns.k1LL3d")})
        ASSERT_TRUE(testsupport::writeFile(folder + own, "the user's"));
    scoped.state().gtCompanyInfo.Names[0] = QStringLiteral("㈱二度目");
    ASSERT_TRUE(WriteDataFile(path));

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An overwriting save puts a backup here first, so the folder must be free of it once the save
    // has succeeded.
    EXPECT_TRUE(QDir(documents).entryList({QStringLiteral("*_tmp.tns")}, QDir::Files).isEmpty());
    // Without the Hidden filter the names that start with a dot would not be listed, and a
    // leftover temporary file would go unnoticed.
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral(".same.tns.backup"), QStringLiteral(".same.tns.k1LL3d"),
                                 QStringLiteral("same.tns")}));
    EXPECT_EQ(testsupport::readFile(folder + QStringLiteral("/.same.tns.backup")), QByteArray("the user's"));

    const QString backup = dataFileBackupPath(path);
    EXPECT_TRUE(backup.startsWith(documents + QStringLiteral("/same_")));
    EXPECT_TRUE(backup.endsWith(QStringLiteral("_tmp.tns")));
    // Two data files of the same name in different folders must not share one backup, so the
    // folder has to influence the name.
    EXPECT_NE(backup, dataFileBackupPath(folder + QStringLiteral("/sub/same.tns")));
}

TEST_F(DataFileTest, AFailedWriteLeavesThePreviousFileAndSaysSo)
{
    ScopedApplicationState scoped;
    scoped.state() = resetApplication();
    const QString path = folder + QStringLiteral("/kept.tns");
    ASSERT_TRUE(WriteDataFile(path));
    const QByteArray previous = testsupport::readFile(path);
    // Every failure names the file; the system's failures add its reason in Japanese.
    const auto saveFailed = [](const QString &file, const QString &reason = QString()) -> QString {
        // The reason line appears only for the system's failures; the two refusals that come from
        // the data itself name just the file.
        return kSaveFailed.prompt + QStringLiteral("\r\n\r\nファイル：") + file
               + (reason.isEmpty() ? QString() : QStringLiteral("\r\n理由：") + reason);
    };

    // A text longer than its 2-byte count can carry cannot be written.
    scoped.state().gtCompanyInfo.Names[0] = QString(70000, QLatin1Char('a'));
    msgbox::scriptAnswers({});
    EXPECT_FALSE(WriteDataFile(path));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, saveFailed(path));
    EXPECT_EQ(msgbox::shownMessages()[0].title, kSaveFailed.title);
    EXPECT_EQ(testsupport::readFile(path), previous);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.tns")});

    // The old program's verifying read refused a file without receivers; so does the save.
    scoped.state().gtCompanyInfo.Names[0].clear();
    // Such a state can be encoded; it is the verification that refuses it, so this failure comes
    // at a later point than the one above.
    scoped.state().gtSubmissionTargets.clear();
    msgbox::scriptAnswers({});
    EXPECT_FALSE(WriteDataFile(path));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, saveFailed(path));
    EXPECT_EQ(testsupport::readFile(path), previous);
    // One receiver is enough for verification, so from here on a failure comes from the system and
    // not from the data.
    scoped.state().gtSubmissionTargets = QList<SubmissionTarget>(1);

    // The system's failures: a folder that cannot exist (its parent is a file), a folder that is
    // gone, a file the user protected against writing, and a full disk, stood in for through the
    // safe save. Where there is a previous file, a full disk already stops its backup in the
    // documents folder.
    const QString backup = QStringLiteral("バックアップ「%1」を作成できませんでした。").arg(dataFileBackupPath(path));
    const struct
    {
        QString target;
        bool readOnly;
        util::SaveStep step;
        // Zero injects nothing: those rows fail on the file system itself. With another value the
        // safe save fails at the given step with this error.
        int errnum;
        QString reason;
    } failures[] = {
        {path + QStringLiteral("/inside.tns"), false, util::SaveStep::Create, 0, QStringLiteral("パスの途中にフォルダーではなくファイルがあります。")},
        {folder + QStringLiteral("/gone/new.tns"), false, util::SaveStep::Create, 0, QStringLiteral("ファイルまたはフォルダーが見つかりません。")},
        {path, true, util::SaveStep::Create, 0, QStringLiteral("書き込みが禁止されています。")},
        {folder + QStringLiteral("/new.tns"), false, util::SaveStep::Create, EACCES, QStringLiteral("書き込みが禁止されています。")},
        {folder + QStringLiteral("/new.tns"), false, util::SaveStep::Write, ENOSPC, QStringLiteral("ディスクの空き領域が不足しています。")},
        {path, false, util::SaveStep::Create, EACCES, backup + QStringLiteral("書き込みが禁止されています。")},
        {path, false, util::SaveStep::Write, ENOSPC, backup + QStringLiteral("ディスクの空き領域が不足しています。")},
    };
    for (const auto &c : failures) {
        if (c.readOnly) {
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        }
        msgbox::scriptAnswers({});
        util::failSavesAt(c.step, c.errnum);
        const bool written = WriteDataFile(c.target);
        // The injected failure and the write protection are taken back before the checks, because
        // a failing ASSERT leaves the function at once and would carry them into later tests.
        util::failSavesAt(c.step, 0);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_FALSE(written) << c.reason.toStdString();
        ASSERT_EQ(msgbox::shownMessages().size(), 1);
        EXPECT_EQ(msgbox::shownMessages()[0].prompt, saveFailed(c.target, c.reason));
        EXPECT_EQ(testsupport::readFile(path), previous);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.tns")});
    }

    // A backup left from an earlier save that the user protected against writing: the backup
    // is refused with its name and reason, the data file stays as it was.
    const QString staleBackup = dataFileBackupPath(path);
    ASSERT_TRUE(testsupport::writeFile(staleBackup, "stale"));
    ASSERT_TRUE(QFile::setPermissions(staleBackup, QFile::ReadOwner | QFile::ReadGroup));
    msgbox::scriptAnswers({});
    EXPECT_FALSE(WriteDataFile(path));
    QFile::setPermissions(staleBackup, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, saveFailed(path, backup + QStringLiteral("書き込みが禁止されています。")));
    EXPECT_EQ(testsupport::readFile(path), previous);
    EXPECT_EQ(testsupport::readFile(staleBackup), QByteArray("stale"));
    // The documents folder is shared, and the overwriting test expects no backup in it.
    QFile::remove(staleBackup);
}

TEST_F(DataFileTest, EmptySubmissionListReadsAsOneEntryButFailsVerification)
{
    ApplicationState s = resetApplication();
    s.gtSubmissionTargets.clear();
    // These two values lie behind the receivers in the file. Reading them correctly shows that the
    // empty list does not shift the sections after it.
    s.gtDocumentInfo.Text4 = QStringLiteral("後の節");
    s.gtTransitionalMeasures.Wanted = 1;
    const QByteArray bytes = encoded(s);

    // The last argument turns verification on. An ordinary read accepts the empty list and puts
    // one default entry in its place, while verification refuses the same bytes.
    const Result<ApplicationState> read = decodeDataFile(bytes, ApplicationState{}, false);
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    EXPECT_EQ(read->gtSubmissionTargets, QList<SubmissionTarget>(1));
    EXPECT_EQ(read->gtDocumentInfo.Text4, QStringLiteral("後の節"));
    EXPECT_EQ(read->gtTransitionalMeasures.Wanted, 1);

    EXPECT_FALSE(decodeDataFile(bytes, ApplicationState{}, true).ok());
}

TEST_F(DataFileTest, AnEmptyRosterAndOfficeListCanBeSavedAndOpened)
{
    ScopedApplicationState scoped;
    scoped.state() = resetApplication();
    scoped.state().gtStaff.clear();
    // The order holds positions in the roster, so it is emptied together with it.
    scoped.state().gcolStaffOrder.clear();
    scoped.state().gtOffices.clear();
    const QString path = folder + QStringLiteral("/empty.tns");
    ASSERT_TRUE(WriteDataFile(path));
    // The reset state has fifty staff entries again, so a count of zero can only come from the
    // file.
    scoped.state() = resetApplication();
    ASSERT_TRUE(ReadDataFile(path));
    EXPECT_EQ(scoped.state().glngStaffCount(), 0);
    // The test does not set this count before saving; it comes back as zero, in line with the
    // empty office list.
    EXPECT_EQ(scoped.state().gtOfficeList.Count, 0);
    EXPECT_TRUE(scoped.state().gtOffices.isEmpty());
}

// A record's length varies with its texts, so the positions in the damaged files are added up from
// the real records instead of being constants.
qsizetype sizeOf(auto record)
{
    return binio::write(record).size();
}

TEST_F(DataFileTest, DamagedFilesAreRefusedAndChangeNothing)
{
    ApplicationState source = populatedApplication(5);
    SetFileHeader(source, vb::DateSerial(2026, 12, 14));
    const QByteArray good = encoded(source);

    const qsizetype staffCountAt = sizeOf(source.gtFileHeader) + sizeOf(source.gtCompanyInfo)
                                   + sizeOf(source.gtFiscalPeriods) + sizeOf(source.gtRegisteredAddress)
                                   + sizeOf(source.gtLicensedTrades) + sizeOf(source.gtRosterCategoryNames);
    // Confirms that the sum points at the staff count; otherwise the cases below would damage some
    // other field and prove nothing about the count.
    ASSERT_EQ(good.mid(staffCountAt, 4), le32(5));
    const qsizetype firstTextAt = 26;  // CompanyInfo.PeriodNo, right behind the header

    // Overwrites bytes without changing the length, so the file's size stays right and only the
    // value is wrong.
    const auto patched = [&good](qsizetype at, const QByteArray &with) {
        QByteArray bytes = good;
        bytes.replace(at, with.size(), with);
        return bytes;
    };
    // Six is a possible staff count by itself, so that row can only be refused because the bytes
    // behind it no longer fit.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"truncated", good.left(good.size() - 1)},
        {"cut in the roster", good.left(staffCountAt + 300)},
        {"header only", good.left(26)},
        {"trailing byte", good + QByteArray(1, '\0')},
        {"staff count larger than the file", patched(staffCountAt, le32(0x7fffffff))},
        {"staff count one too many", patched(staffCountAt, le32(6))},
        {"negative staff count", patched(staffCountAt, le32(-1))},
        {"text length past the end", patched(firstTextAt, hex("ffff"))},
    };

    const QString path = folder + QStringLiteral("/bad.tns");
    for (const auto &c : cases) {
        ASSERT_TRUE(testsupport::writeFile(path, c.bytes));
        ScopedApplicationState scoped;
        // Twelve staff members against the five in the file: a read that stored anything before it
        // failed would show in the comparison with the earlier state.
        scoped.state() = populatedApplication(12);
        scoped.state().gbDataChanged = true;
        const ApplicationState before = scoped.state();
        msgbox::scriptAnswers({});
        EXPECT_FALSE(ReadDataFile(path)) << c.name;
        EXPECT_TRUE(scoped.state() == before) << c.name;
        EXPECT_EQ(msgbox::shownMessages(),
                  (QList<msgbox::Shown>{{kUnknown + QStringLiteral("\r\n\r\nファイル：") + path,
                                         msgbox::vbExclamation, QStringLiteral("Tendra")}}))
            << c.name;
        EXPECT_FALSE(VerifyReadDataFile(path)) << c.name;
    }

    // A file far larger than any data file is not read into memory.
    {
        // The file starts with good content and is extended to 300 << 20, that is 314,572,800
        // bytes. The inner block closes it before it is read.
        QFile huge(path);
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(huge.write(good) == good.size() && huge.resize(qint64(300) << 20));  // sparse on the disk
    }
    msgbox::scriptAnswers({});
    EXPECT_FALSE(ReadDataFile(path));
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
    QFile::remove(path);

    // The page count sits behind the change notice; no page at all is no breakdown.
    qsizetype pageCountAt = staffCountAt + 4;
    // Each member is measured by itself, because the filled texts differ in length from one to the
    // next.
    for (const StaffMember &member : std::as_const(source.gtStaff))
        pageCountAt += sizeOf(member);
    pageCountAt += sizeOf(source.gtApplicationForm) + sizeOf(source.gtQualifiedStaffCounts);
    for (const DesiredWork &row : source.gtDesiredWorks)
        pageCountAt += sizeOf(row);
    pageCountAt += sizeOf(source.gtOfficeList);
    for (const Office &office : std::as_const(source.gtOffices))
        pageCountAt += sizeOf(office);
    pageCountAt += sizeOf(source.gtJointVenture) + sizeOf(source.gtTradeResults) + sizeOf(source.gtChangeNotice);
    ASSERT_EQ(good.mid(pageCountAt, 4), le32(3));
    // Zero pages are refused even without verification, unlike an empty list of receivers.
    EXPECT_FALSE(decodeDataFile(patched(pageCountAt, le32(0)), ApplicationState{}, false).ok());
}

} // namespace
