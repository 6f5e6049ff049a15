// The customer data file: its reader and writer.

#include "reviewfilefixture.h"

#include <customerfile.h>

#include <binio.h>
#include <msgbox.h>
#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <functional>

#include <gtest/gtest.h>

using namespace fintrans;
using reviewfixture::u;

namespace {

// Each byte comes from bounded(256), so any value from 0 to 255 can occur, NUL included. The
// generator is passed by reference and moves on with each draw, so the result depends on every
// draw made before it.
QByteArray randomBytes(QRandomGenerator &random, int size)
{
    QByteArray bytes(size, '\0');
    for (char &b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

// The upper end of bounded(1, 9) is exclusive: the text has 1 to 8 bytes and is never empty.
KeptText keptText(QRandomGenerator &random)
{
    return {randomBytes(random, int(random.bounded(1, 9)))};
}

// Fills every text and byte field with its own random bytes, so a reader that swapped two fields
// or skipped one would show up in a comparison.
CustomerSubRecord subRecord(QRandomGenerator &random)
{
    CustomerSubRecord sub;
    for (KeptText &t : sub.Texts1)
        t = keptText(random);
    sub.Bytes1 = randomBytes(random, 40);
    for (KeptText &t : sub.Texts2)
        t = keptText(random);
    sub.Bytes2 = randomBytes(random, 400);
    sub.Text3 = keptText(random);
    return sub;
}

// A customer whose kept fields hold random bytes (not valid text) and whose other fields hold
// texts with characters that only CP932 has.
CustomerRecord customer(QRandomGenerator &random, const QString &name)
{
    CustomerRecord r;
    r.NameAddress = {name, u("千代田区①")};
    r.Field3 = keptText(random);
    r.Address = {u("東京都"), u("～一丁目"), u("㈱ビル")};
    r.Field13 = keptText(random);
    r.Field14 = keptText(random);
    r.Others[3] = u("kept");
    r.TradeKinds[30] = 2;
    r.LicenceKind = {1, 0};
    r.Bytes33 = randomBytes(random, 12);
    // A braced list is evaluated from left to right, so the two sub-records take their draws in a
    // fixed order and the data stays the same from run to run.
    r.List34 = {subRecord(random), subRecord(random)};
    r.List34Bounds = {binio::Bounds{1, 2}};
    r.Bytes35 = randomBytes(random, 4);
    r.Field37 = keptText(random);
    r.Field38 = keptText(random);
    r.KyokaTexts[10] = u("ｶﾅ");
    r.KyokaNumbers[4] = -7;
    // One variant holds a number and the next a string, so the type of each value has to survive
    // the round trip as well as its content.
    r.KyokaValues[2] = vb::Variant(qint32(123456));
    r.KyokaValues[3] = vb::Variant(u("text"));
    return r;
}

// Builds the filled data set that the round trip and the refusal cases start from. Each count is
// set by hand to match its list: two customers with glngCustomerListCount 2, two staff members
// with glngCustomerStaffCount 2.
CustomerData richCustomer()
{
    // The fixed seed makes every call return equal data, so a failure can be repeated.
    QRandomGenerator random(20240401);
    CustomerData d;
    for (KeptText &t : d.gtCustomerTextBlock)
        t = keptText(random);
    d.gtCustomer = customer(random, u("山田建設㈱"));
    d.gtCustomerPeriods.PeriodNo = {u("12"), u("11")};
    d.gtCustomerPeriods.Field7 = keptText(random);
    d.gtCustomerPeriods.LayoutType = {1, 0, 0, 1, 0};
    d.glngCustomerListCount = 2;
    d.gtCustomerList = {customer(random, u("甲")), customer(random, u("乙"))};
    d.gtCustomerBlock24 = {keptText(random), randomBytes(random, 20)};
    d.gtCustomerSubHeader = {keptText(random), 3, 4};
    d.gtCustomerBlock20 = {keptText(random), randomBytes(random, 16)};
    d.glngCustomerStaffCount = 2;
    d.gtCustomerStaff = QList<CustomerStaffMember>(2);
    d.gtCustomerStaff[0].Names = {u("山田"), u("太郎"), u("ヤマダ"), u("タロウ")};
    d.gtCustomerStaff[0].Marks[15] = u("○");
    d.gtCustomerStaff[1].ClassCodes[7] = 3;
    // 70000 does not fit into 16 bits (at most 65535), so a trade code cut to that width would
    // come back changed.
    d.gtCustomerStaff[1].TradeCodes = {5, 70000};
    return d;
}

class CustomerFileTest : public ::testing::Test
{
protected:
    // The customer data is global and outlives a test, so it is reset here and again in TearDown.
    // The message box is scripted with no answers, and the tests read what it showed through
    // shown().
    void SetUp() override
    {
        msgbox::scriptAnswers({});
        folder = testsupport::freshFolder(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        InitCustomerData();
    }
    void TearDown() override
    {
        msgbox::resetScript();
        InitCustomerData();
    }
    QStringList shown() const
    {
        QStringList prompts;
        for (const msgbox::Shown &s : msgbox::shownMessages())
            prompts.append(s.prompt);
        return prompts;
    }
    QString folder;
};

} // namespace

TEST_F(CustomerFileTest, ReadsAndWritesBackByteForByte)
{
    // The file is made from the encoder's bytes, read into the global data and written again from
    // there, which ties encodeCustomerFile, ReadCustomerFile and WriteCustomerFile to one format.
    const CustomerData rich = richCustomer();
    const Result<QByteArray> bytes = encodeCustomerFile(rich);
    ASSERT_TRUE(bytes) << bytes.error().toStdString();
    const QString path = folder + QStringLiteral("/customer.dat");
    ASSERT_TRUE(testsupport::writeFile(path, *bytes));

    ASSERT_TRUE(ReadCustomerFile(path));
    CustomerData expected = rich;
    // richCustomer leaves the header unset. The one read back carries the magic text and version
    // 8, 0, so the expected data must be given it before the comparison.
    expected.gtCustomerFileHeader = {customerFileMagic(), 8, 0};
    EXPECT_EQ(customerData(), expected);

    const QString copy = folder + QStringLiteral("/copy.dat");
    ASSERT_TRUE(WriteCustomerFile(copy));
    EXPECT_EQ(testsupport::readFile(copy), *bytes);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(CustomerFileTest, EmptyRosterAndListKeepTheirOneEntry)
{
    CustomerData data;
    data.glngCustomerStaffCount = 0;
    data.gtCustomerStaff.clear();
    data.glngCustomerListCount = 0;
    const Result<QByteArray> bytes = encodeCustomerFile(data);
    ASSERT_TRUE(bytes);
    // Written: the list as count 0 without entries, the roster as count 1 with one empty entry.
    const QByteArray emptyStaff = binio::write(CustomerStaffMember());
    // 01000000 is the number 1 as four bytes, lowest first. The roster closes the file, so its
    // count and single entry can be checked at the end of the bytes.
    EXPECT_TRUE(bytes->endsWith(QByteArray(QByteArray::fromHex("01000000") + emptyStaff)));

    const Result<CustomerData> read = decodeCustomerFile(*bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->glngCustomerStaffCount, 1);
    EXPECT_EQ(read->gtCustomerStaff, QList<CustomerStaffMember>(1));
    EXPECT_EQ(read->glngCustomerListCount, 0);
    EXPECT_EQ(read->gtCustomerList.size(), 1);
    // The list was read with one entry but count 0. Writing it again must follow the count, or the
    // extra entry would change the bytes.
    EXPECT_EQ(*encodeCustomerFile(*read), *bytes);
}

TEST_F(CustomerFileTest, RefusesWhatIsNotACustomerFileOfThisVersion)
{
    const QByteArray good = *encodeCustomerFile(richCustomer());
    // The header's length is taken from building the same header again; what follows it can then
    // be put behind other headers.
    const QByteArray body = good.mid(reviewfixture::header(customerFileMagic(), 8, 0).size());
    // Version 7, 9 counts as older although 9 is above 0, because the first number decides; 8, 1
    // is newer by the second number alone. The last two cases are one byte short and one byte too
    // long, so the data has to end exactly where the file does.
    const struct { QByteArray bytes; const char *message; } cases[] = {
        {reviewfixture::header(u("ロメリアデータ"), 8, 0) + body, "このファイルは、システムのデータではありません。"},
        {QByteArray("\x01"), "このファイルは、システムのデータではありません。"},
        {reviewfixture::header(customerFileMagic(), 7, 9) + body,
         "このファイルは、現在使用しているシステムより古いシステムで作成されているので読み込めません。"},
        {reviewfixture::header(customerFileMagic(), 8, 1) + body,
         "このファイルは、現在使用しているシステムより新しいシステムで作成されているので読み込めません。"},
        {good.left(good.size() - 1), "ファイルが壊れているか途中で切れているため、読み込めません。"},
        {good + '\0', "ファイルが壊れているか途中で切れているため、読み込めません。"},
    };
    // A refused file must leave the global data as it was. The truncated case is the hard one,
    // since nearly all of it can be decoded before the end is missed.
    const CustomerData before = customerData();
    const QString path = folder + QStringLiteral("/bad.dat");
    for (const auto &c : cases) {
        // Starts each case with no recorded messages, so shown() holds only the one from this
        // read.
        msgbox::scriptAnswers({});
        ASSERT_TRUE(testsupport::writeFile(path, c.bytes));
        EXPECT_FALSE(ReadCustomerFile(path)) << c.message;
        EXPECT_EQ(shown(), QStringList{u(c.message) + u("\r\n\r\nファイル：") + path});
        EXPECT_EQ(customerData(), before) << c.message;
    }
}

TEST_F(CustomerFileTest, MissingFileFailsAndIsNotCreated)
{
    const QString path = folder + QStringLiteral("/missing.dat");
    EXPECT_FALSE(ReadCustomerFile(path));
    EXPECT_EQ(shown(), QStringList{u("ファイルを読み込めません。\r\n\r\nファイル：") + path + u("\r\n理由：ファイルまたはフォルダーが見つかりません。")});
    // The folder is fresh for each test, so a file found here could only come from the read
    // itself.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CustomerFileTest, FailedSaveKeepsThePreviousFile)
{
    const QString path = folder + QStringLiteral("/customer.dat");
    ASSERT_TRUE(testsupport::writeFile(path, "previous"));
    // Without a roster argument the writer takes everything from the global data, so the oversized
    // text is planted there. TearDown clears it again.
    customerData().gtCustomer.Field3.Bytes = QByteArray(70000, 'x');   // beyond a text's count
    EXPECT_FALSE(WriteCustomerFile(path));
    EXPECT_EQ(shown().size(), 1);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("previous"));
}

// A customer file is the caller's, which every member reads again: one that exceeds the size limit
// the readers put on it is refused before it takes the place of the file there, with the file, its
// size and the limit; nothing of it is left. It is counted in the one pass that writes it: the
// roster, which the writer is handed without a file (2,300,000 empty members), is taken once.
TEST_F(CustomerFileTest, AFileThatWouldExceedTheSizeLimitIsNeverWritten)
{
    const QString path = folder + QStringLiteral("/customer.dat");
    ASSERT_TRUE(testsupport::writeFile(path, "previous"));
    int passes = 0;
    CustomerStaffFromSource staff;
    staff.count = 2300000;
    // No file is created at this path; the members come from forEach alone.
    staff.path = folder + QStringLiteral("/review.tdt");
    // Both staff and passes are captured by reference, so the later change of staff.count and the
    // reset of passes act on this same function. It returns true even when the callback stopped it
    // early, so the refusal has to come from the writer and not from a failed roster.
    staff.forEach = [&staff, &passes](const std::function<bool(CustomerStaffMember &)> &each, QString *) {
        ++passes;
        for (qint64 i = 0; i < staff.count; ++i) {
            CustomerStaffMember member;
            if (!each(member))
                break;
        }
        return true;
    };
    EXPECT_FALSE(WriteCustomerFile(path, &staff));
    EXPECT_EQ(shown(), QStringList{u("ファイルが読み込める大きさを超えるため、書き出せません。\r\n\r\nファイル：") + path
                                   + u("\r\n理由：書き出すファイルの大きさ（531 MB）が、読み込めるファイルの上限（512 MB）を超えます。")});
    EXPECT_EQ(testsupport::readFile(path), QByteArray("previous"));
    // Hidden files are listed too, so a leftover temporary file would be found under any name.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("customer.dat")});
    EXPECT_EQ(passes, 1);

    // Within the limit the same roster is written, taken once as well.
    passes = 0;
    staff.count = 1000;
    ASSERT_TRUE(WriteCustomerFile(path, &staff));
    EXPECT_EQ(passes, 1) << "the roster was taken a second time to count the file";
    ASSERT_TRUE(ReadCustomerFile(path));
    EXPECT_EQ(customerData().glngCustomerStaffCount, 1000);
}
