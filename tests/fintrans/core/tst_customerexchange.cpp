// Exchange between the review data file and the customer data file, and the layout switch it
// runs.

#include "reviewbytes.h"
#include "reviewfilefixture.h"

#include <FileControl.h>
#include <customerexchange.h>
#include <customerfile.h>
#include <reviewdata.h>
#include <reviewfile.h>
#include <zaimulayout.h>

#include <binio.h>
#include <msgbox.h>
#include <systemerror.h>
#include <testsupport.h>

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace fintrans;
using reviewfixture::u;

namespace {

// Gives each test a folder named after it, a review data set of its own and blank customer data.
class ExchangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty script of answers; the prompts a test causes are read back through shown().
        msgbox::scriptAnswers({});
        folder = testsupport::freshFolder(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        InitCustomerData();
    }
    void TearDown() override
    {
        msgbox::resetScript();
        // The customer data lives outside the fixture, so it is blanked again for whatever test
        // comes next.
        InitCustomerData();
    }
    QString path(const char *name) const { return folder + QLatin1Char('/') + QString::fromUtf8(name); }
    QStringList shown() const
    {
        // The prompts in the order they were shown, so a comparison also checks their order.
        QStringList prompts;
        for (const msgbox::Shown &s : msgbox::shownMessages())
            prompts.append(s.prompt);
        return prompts;
    }
    // A new review file in the old layout for every period, with one company name.
    QString reviewFile(const std::function<void(ReviewDataSet &)> &fill = {})
    {
        // The name is the same on each call, so a second call replaces the first file; tests that
        // need several copy each one away first.
        const QString file = path("review.tdt");
        // Expectations and not assertions, because the asserting macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_TRUE(control.CreateNewFileEx(file, 13, 0, 0, 0, 0, 0));
        reviewData().gtCompanyInfo.Names[0] = u("山田建設");
        if (fill)
            fill(reviewData());
        // Written after fill has run, so that its changes to the shared review data reach the
        // file.
        EXPECT_TRUE(WriteReviewFile(file, 1));
        return file;
    }

    // Declared ahead of control: members are built in this order and destroyed in reverse, so the
    // override is in place for the whole life of the control.
    ReviewDataOverride fresh;
    FileControl control;
    QString folder;
};

// The given name and both readings are the same for everyone, so two persons differ only by family
// name and birth date.
ReviewStaffMember person(const char *family, const char *birth)
{
    ReviewStaffMember m;
    m.Names = {u(family), u("太郎"), u("ヤマダ"), u("タロウ")};
    m.BirthDate = u(birth);
    return m;
}

} // namespace

TEST_F(ExchangeTest, ImportIntoANewCustomerFileCopiesTheReviewData)
{
    // Puts one recognisable value into each part the import copies: periods, trades, address and
    // staff.
    const QString review = reviewFile([](ReviewDataSet &d) {
        d.gtFiscalPeriods.PeriodNo[0] = u("12");
        d.gtLicensedTrades.Kinds[3] = 1;
        d.gtRegisteredAddress.Kana1 = u("トウキョウト");
        d.gtReviewStaff[0] = person("山田", "1970/01/01");
        // All slots are blanked first, so that 7 is the one code set.
        d.gtReviewStaff[0].TradeCodeSlots = {};
        d.gtReviewStaff[0].TradeCodeSlots[0] = 7;
    });
    const QString customer = path("customer.dat");
    ASSERT_TRUE(control.DataImportFromFileToCustomer(review, customer));
    EXPECT_TRUE(shown().isEmpty());

    // Blanked before reading, so that the values below come from the written file and not from
    // what the import left in memory.
    InitCustomerData();
    ASSERT_TRUE(ReadCustomerFile(customer));
    const CustomerData &c = customerData();
    EXPECT_EQ(c.gtCustomer.NameAddress[0], u("山田建設"));
    EXPECT_EQ(c.gtCustomerPeriods.PeriodNo[0], u("12"));
    EXPECT_EQ(c.gtCustomer.TradeKinds[3], 1);
    EXPECT_EQ(c.gtCustomer.KyokaTexts[0], u("トウキョウト"));
    ASSERT_EQ(c.glngCustomerStaffCount, reviewData().glngReviewStaffCount);
    EXPECT_EQ(c.gtCustomerStaff[0].Names[0], u("山田"));
    EXPECT_EQ(c.gtCustomerStaff[0].TradeCodes[0], 7);
    EXPECT_EQ(c.gtCustomer.Field3, KeptText()) << "fields not copied stay empty";
}

TEST_F(ExchangeTest, EmptyPartsKeepTheCustomersDataAndTheCheckingImportSaysSo)
{
    // The customer file already holds a roster, trades and fields the review file cannot carry.
    CustomerData existing;
    existing.glngCustomerStaffCount = 2;
    existing.gtCustomerStaff = QList<CustomerStaffMember>(2);
    // The second member is the named one, so a roster cut down to one entry or replaced by a blank
    // one is noticed.
    existing.gtCustomerStaff[1].Names[0] = u("佐藤");
    existing.gtCustomer.TradeKinds[0] = 2;
    existing.gtCustomer.KyokaTexts[5] = u("kept text");
    existing.gtCustomer.KyokaNumbers[1] = 9;
    // The byte 0xFF cannot occur in UTF-8, so a detour through such text would lose it.
    existing.gtCustomer.Field38.Bytes = "\xff\x01";
    const QString customer = path("customer.dat");
    ASSERT_TRUE(testsupport::writeFile(customer, *encodeCustomerFile(existing)));

    // Carries a company name but neither trades nor staff, so these two parts have to be passed
    // over.
    const QString review = reviewFile();
    // The second round works on the customer file that the first one wrote, so the kept parts must
    // survive two imports in a row.
    for (const bool checking : {false, true}) {
        msgbox::scriptAnswers({});
        ASSERT_TRUE(checking ? control.DataImportFromFileToCustomerEX(review, customer)
                             : control.DataImportFromFileToCustomer(review, customer));
        // Both imports leave the empty parts alone; the checking one also says so, trades first
        // and then staff.
        const QStringList expected = checking ? QStringList{tradesEmptyText(), staffEmptyText()} : QStringList();
        EXPECT_EQ(shown(), expected);
        InitCustomerData();
        ASSERT_TRUE(ReadCustomerFile(customer));
        const CustomerData &c = customerData();
        // The company part is not empty in the review file, so it is replaced although the other
        // parts stay.
        EXPECT_EQ(c.gtCustomer.NameAddress[0], u("山田建設"));
        EXPECT_EQ(c.glngCustomerStaffCount, 2);
        EXPECT_EQ(c.gtCustomerStaff[1].Names[0], u("佐藤"));
        EXPECT_EQ(c.gtCustomer.TradeKinds[0], 2);
        EXPECT_EQ(c.gtCustomer.KyokaTexts[5], u("kept text"));
        EXPECT_EQ(c.gtCustomer.KyokaNumbers[1], 9);
        EXPECT_EQ(c.gtCustomer.Field38.Bytes, QByteArray("\xff\x01"));
    }
}

TEST_F(ExchangeTest, AnUnreadableCustomerFileStopsTheImport)
{
    const QString review = reviewFile();
    const QString customer = path("customer.dat");
    ASSERT_TRUE(testsupport::writeFile(customer, "not a customer file"));
    // A company left in memory must not end up in the file when the reading fails; the bytes
    // compared below would show it.
    customerData().gtCustomer.NameAddress[0] = u("前の会社");
    EXPECT_FALSE(control.DataImportFromFileToCustomer(review, customer));
    EXPECT_EQ(testsupport::readFile(customer), QByteArray("not a customer file"));
    // An empty name on either side also makes the import fail.
    EXPECT_FALSE(control.DataImportFromFileToCustomer(review, QString()));
    EXPECT_FALSE(control.DataImportFromFileToCustomer(QString(), customer));
}

TEST_F(ExchangeTest, OutputToTheReviewFileTakesTheCustomersDataAndRoster)
{
    const QString review = reviewFile([](ReviewDataSet &d) {
        d.glngReviewStaffCount = 2;
        d.gtReviewStaff = {person("山田", "1970/01/01"), person("鈴木", "1980/02/02")};
        // Values in the per-trade tables, which the customer records here do not set. They show
        // whether a person's tables follow that person to a new place in the roster.
        d.gtReviewStaff[0].Field26[3] = 4;
        d.gtReviewStaff[0].Field28[30] = 5;
        d.gtReviewStaff[0].Field27[1] = u("dropped");
        d.gtReviewStaff[1].Field26[0] = 6;
        // Reversed on purpose for the check below: after the output the order must be 0, 1 again.
        d.gcolStaffOrder = {1, 0};
    });
    CustomerData c;
    c.gtCustomer.NameAddress[0] = u("新会社");
    c.gtCustomer.KyokaTexts = {u("ヨミ１"), u("ヨミ２"), u("t2")};
    c.gtCustomer.KyokaNumbers[10] = 11;
    c.gtCustomerPeriods.LayoutType = {1, 0, 0, 0, 0};
    c.glngCustomerStaffCount = 2;
    c.gtCustomerStaff = QList<CustomerStaffMember>(2);
    // The newcomer comes first, so the known person moves from index 0 to 1, and the second person
    // of the review file is not on the list at all.
    c.gtCustomerStaff[0].Names = {u("新人"), u("太郎"), u("ヤマダ"), u("タロウ")};
    c.gtCustomerStaff[1].Names = {u("山田"), u("太郎"), u("ヤマダ"), u("タロウ")};
    c.gtCustomerStaff[1].BirthDate = u("1970/01/01");
    c.gtCustomerStaff[1].TradeCodes = {3, 4};
    const QString customer = path("customer.dat");
    ASSERT_TRUE(testsupport::writeFile(customer, *encodeCustomerFile(c)));

    ASSERT_TRUE(control.DataOutputFromCustomerToFile(review, customer));
    // A second override, so the file is read into a new data set and not over the one the output
    // worked on.
    ReviewDataOverride readBack;
    ASSERT_TRUE(ReadReviewFile(review, 1));
    const ReviewDataSet &d = reviewData();
    EXPECT_EQ(d.gtCompanyInfo.Names[0], u("新会社"));
    EXPECT_EQ(d.gtRegisteredAddress.Kana1, u("ヨミ１"));
    EXPECT_EQ(d.gtRegisteredAddress.Kana2, u("ヨミ２"));
    // The customer says period 0 has the net-assets layout: renamed in the rewritten file.
    EXPECT_EQ(d.glngZaimuLayoutType[0], 1);
    EXPECT_EQ(d.gtHojinZaimu[0].BSName[119], u("純資産合計"));
    // Period 1 has layout type 0 in the customer file and so keeps the old name on the same line.
    EXPECT_EQ(d.gtHojinZaimu[1].BSName[119], u("資本合計"));
    // The roster follows the customer's list; the known person keeps the per-trade tables.
    ASSERT_EQ(d.glngReviewStaffCount, 2);
    EXPECT_EQ(d.gcolStaffOrder, (QList<int>{0, 1}));
    EXPECT_EQ(d.gtReviewStaff[0].Names[0], u("新人"));
    // The newcomer takes the index the known person had, yet must inherit nothing: a roster
    // matched by position would show 4 in slot 3 here.
    EXPECT_EQ(d.gtReviewStaff[0].Field26, (std::array<qint16, 31>{}));
    // The tables came along from index 0 to index 1, so the match was made by person.
    EXPECT_EQ(d.gtReviewStaff[1].Field26[3], 4);
    EXPECT_EQ(d.gtReviewStaff[1].Field28[30], 5);
    // Not every table is kept: this text is gone even for the person who was recognised.
    EXPECT_TRUE(d.gtReviewStaff[1].Field27[1].isEmpty());
    EXPECT_EQ(d.gtReviewStaff[1].TradeCodeSlots[0], 3);
    EXPECT_EQ(d.gtReviewStaff[1].TradeCodeSlots[1], 4);

    // A customer file that is not there changes nothing and creates nothing.
    const QByteArray before = testsupport::readFile(review);
    // The output fails when the customer file does not exist, and the review file keeps its bytes.
    EXPECT_FALSE(control.DataOutputFromCustomerToFile(review, path("missing.dat")));
    EXPECT_EQ(testsupport::readFile(review), before);
    EXPECT_FALSE(QFile::exists(path("missing.dat")));
}

TEST_F(ExchangeTest, TheRosterComparesNamesAndBirthDateExactly)
{
    ReviewDataSet &d = reviewData();
    d.glngReviewStaffCount = 1;
    d.gtReviewStaff = {person("山田", "1970/01/01")};
    // Marks the known person; whichever customer entry shows this 1 afterwards was recognised as
    // that person.
    d.gtReviewStaff[0].Field26[0] = 1;
    CustomerData c;
    c.glngCustomerStaffCount = 3;
    c.gtCustomerStaff = QList<CustomerStaffMember>(3);
    // All three start out equal to the known person; the next two changes leave only the third an
    // exact match.
    for (CustomerStaffMember &m : c.gtCustomerStaff) {
        m.Names = person("山田", "").Names;
        m.BirthDate = u("1970/01/01");
    }
    // The same day written without leading zeros: birth dates are compared as text, so this does
    // not match.
    c.gtCustomerStaff[0].BirthDate = u("1970/1/1");
    // The same reading in half width. It lies in the fourth name slot, so the readings take part
    // in the comparison too.
    c.gtCustomerStaff[1].Names[3] = u("ﾀﾛｳ");
    CopyCustomerStaffToReview(c, d);
    EXPECT_EQ(d.gtReviewStaff[0].Field26[0], 0);
    EXPECT_EQ(d.gtReviewStaff[1].Field26[0], 0);
    EXPECT_EQ(d.gtReviewStaff[2].Field26[0], 1);

    // An empty customer roster leaves one empty entry.
    CopyCustomerStaffToReview(CustomerData(), d);
    EXPECT_EQ(d.glngReviewStaffCount, 1);
    EXPECT_EQ(d.gtReviewStaff, QList<ReviewStaffMember>(1));
}

TEST_F(ExchangeTest, EmptinessTestsLookAtEveryCopiedPart)
{
    // The data set is far too large for the stack.
    const auto emptySet = [] {
        auto d = std::make_unique<ReviewDataSet>();
        // One blank member, not a list of none: such a roster has to count as empty too.
        d->glngReviewStaffCount = 1;
        d->gtReviewStaff = QList<ReviewStaffMember>(1);
        return d;
    };
    const auto d = emptySet();
    EXPECT_TRUE(IsCompanyInfoEmpty(*d));
    EXPECT_TRUE(IsLicensedTradesEmpty(*d));
    EXPECT_TRUE(IsStaffListEmpty(*d));

    // Each entry sets a single field, so each must be enough by itself to make the company part
    // count as filled.
    const std::function<void(ReviewDataSet &)> company[] = {
        [](ReviewDataSet &x) { x.gtCompanyInfo.Fax.Number = u("1"); },
        [](ReviewDataSet &x) { x.gtCompanyInfo.LicenceKind[1] = 1; },
        [](ReviewDataSet &x) { x.gtKyokaBasicInfo.SecondPeriodDates[2] = u("x"); },
        [](ReviewDataSet &x) { x.gtRegisteredAddress.Address[2] = u("x"); },
    };
    for (const auto &fill : company) {
        // A new set for each round; otherwise the first field set would hide one that the test
        // overlooks.
        const auto x = emptySet();
        fill(*x);
        EXPECT_FALSE(IsCompanyInfoEmpty(*x));
    }
    const auto other = emptySet();
    other->gtCompanyInfo.Others[10] = u("style path");   // not a company datum
    EXPECT_TRUE(IsCompanyInfoEmpty(*other));

    // Qualification slot 9 still counts, while slot 10, tried further down, does not: the limit
    // lies between them.
    const std::function<void(ReviewStaffMember &)> staff[] = {
        [](ReviewStaffMember &m) { m.Others[9] = u("3"); },
        [](ReviewStaffMember &m) { m.QualificationCodes[9] = 1; },
        [](ReviewStaffMember &m) { m.EmploymentKind = 1; },
        [](ReviewStaffMember &m) { m.ClassCodes[7] = 1; },
    };
    for (const auto &fill : staff) {
        const auto x = emptySet();
        fill(x->gtReviewStaff[0]);
        EXPECT_FALSE(IsStaffListEmpty(*x));
    }
    const auto beyond = emptySet();
    beyond->gtReviewStaff[0].QualificationCodes[10] = 1;   // slots the customer file has no room for
    EXPECT_TRUE(IsStaffListEmpty(*beyond));
}

TEST(ZaimuLayout, RenamesForThePrefectureAndKeepsTheNotes)
{
    ReviewDataOverride fresh;
    ReviewDataSet &d = fresh.data();
    // Code 1 brings line names of its own; compare the same line further down, where code 0 gives
    // a different text.
    d.glngPrefCode = 1;
    d.gtZaimuNotes[0].Notes1(0, 0) = u("note A");
    d.gtZaimuNotes[0].Notes1(15, 2) = u("note D");
    // A name on a line that the switch does not rename, to show that it leaves such lines alone.
    d.gtHojinZaimu[0].BSName[0] = u("untouched");
    // The last argument is the direction: true for the new layout, false for the way back.
    ApplyZaimuLayoutNames(d, 0, true);
    EXPECT_EQ(d.gtHojinZaimu[0].PLName[1], u("Ⅰ売上高　及び　Ⅱ売上原価"));
    EXPECT_TRUE(d.gtHojinZaimu[0].PLName[4].isEmpty());
    EXPECT_EQ(d.gtHojinBSBreakdown.Name(55, 0), u("任意積立金"));
    EXPECT_EQ(d.gtHojinBSBreakdown.Name(13, 0), u("特許権"));
    // The notes move between two shapes: cell (0, 0) becomes text 5 and cell (15, 2) becomes text
    // 11.
    EXPECT_EQ(d.gtZaimuNotesTable[0].Text[5], u("note A"));
    EXPECT_EQ(d.gtZaimuNotesTable[0].Text[11], u("note D"));
    EXPECT_EQ(d.gtHojinZaimu[0].BSName[0], u("untouched"));

    // Text 9 belongs to note cell (15, 0), so a change made in the new layout must turn up there
    // after switching back.
    d.gtZaimuNotesTable[0].Text[9] = u("edited in the new layout");
    ApplyZaimuLayoutNames(d, 0, false);
    EXPECT_EQ(d.gtZaimuNotes[0].Notes1(0, 0), u("note A"));
    EXPECT_EQ(d.gtZaimuNotes[0].Notes1(15, 0), u("edited in the new layout"));
    EXPECT_EQ(d.gtZaimuNotes[0].Notes1(15, 2), u("note D"));
    EXPECT_EQ(d.gtHojinZaimu[0].PLName[1], u("（1）完成工事"));
    EXPECT_EQ(d.gtHojinBSBreakdown.Name(13, 0), u("電話加入権"));
    EXPECT_EQ(d.gtHojinBSBreakdown.Name(15, 2), u("その他")) << "set by the new layout only";

    // Another period: its lines, never the base period's breakdown rows.
    d.glngPrefCode = 0;
    ApplyZaimuLayoutNames(d, 2, true);
    EXPECT_EQ(d.gtHojinZaimu[2].PLName[1], u("Ⅰ　売上高"));
    EXPECT_EQ(d.gtKojinZaimu[2].BSName[50], u("純資産合計"));
    // Still the old name from the switch back above, though period 2 has just gone to the new
    // layout; for period 0 this row was renamed.
    EXPECT_EQ(d.gtHojinBSBreakdown.Name(13, 0), u("電話加入権"));
}

TEST(ZaimuLayout, MovesLineFiveWhateverItsSign)
{
    const struct { double bs5, bs16, expected16; } cases[] = {{100, 20, 120}, {-100, 20, -80}, {0, 20, 20}};
    for (const auto &c : cases) {
        // A new data set for each case, so that no amount carries over from the one before.
        ReviewDataOverride fresh;
        ReviewDataSet &d = fresh.data();
        d.gtHojinZaimu[3].BS[5] = vb::Variant(c.bs5);
        d.gtHojinZaimu[3].BS[16] = vb::Variant(c.bs16);
        // There is one breakdown, not one per period, so moving period 3 must not touch this
        // amount.
        d.gtHojinBSBreakdown.Amount(5, 0) = u("7000");
        MoveZaimuToNewLayout(d, 3);
        EXPECT_EQ(d.gtHojinZaimu[3].BS[16].toDouble(), c.expected16) << c.bs5;
        EXPECT_EQ(d.gtHojinZaimu[3].BS[5].toDouble(), 0) << c.bs5;
        EXPECT_EQ(d.gtHojinBSBreakdown.Amount(5, 0), u("7000")) << "the breakdown belongs to period 0";
    }
    ReviewDataOverride fresh;
    ReviewDataSet &d = fresh.data();
    // For period 0 the breakdown moves as well: "1000" and "234" are added as numbers and give
    // "1234". The source cell must end up empty, not "0".
    d.gtHojinBSBreakdown.Amount(4, 1) = u("1000");
    d.gtHojinBSBreakdown.Amount(5, 0) = u("234");
    // The target line is blank here, so the amount simply moves from index 5 to 4.
    d.gtHojinBSLines.Amount[5] = u("5");
    MoveZaimuToNewLayout(d, 0);
    EXPECT_EQ(d.gtHojinBSBreakdown.Amount(4, 1), u("1234"));
    EXPECT_TRUE(d.gtHojinBSBreakdown.Amount(5, 0).isEmpty());
    EXPECT_EQ(d.gtHojinBSLines.Amount[4], u("5"));
    EXPECT_TRUE(d.gtHojinBSLines.Amount[5].isEmpty());
}

// The import takes each roster from the file it lies in, a member at a time: the review file's
// (of the current version, or of an old one through its converted copy), or where that is empty
// the customer file's own. What it writes must be what the records held whole write: the review
// file loaded, the parts copied and the customer records encoded.
TEST_F(ExchangeTest, ImportWritesWhatTheHeldRostersWrite)
{
    // Members with data, readings in half width (the import widens them), and an empty roster.
    const QString current = path("current.tdt");
    // Copied to a name of its own, because the next call of reviewFile() writes to the same path.
    ASSERT_TRUE(QFile::copy(reviewFile([](ReviewDataSet &d) {
                                d.glngReviewStaffCount = 3;
                                // The blank member between two filled ones must keep its place, or
                                // the third would move up.
                                d.gtReviewStaff = {person("山田", "1970/01/01"), ReviewStaffMember{}, person("鈴木", "1980/02/02")};
                                d.gtReviewStaff[0].Names[2] = u("ﾔﾏﾀﾞ");
                                d.gtReviewStaff[2].TradeCodeSlots[1] = 9;
                                d.gcolStaffOrder = {2, 0, 1};
                            }),
                            current));
    const QString currentNoStaff = path("nostaff.tdt");
    ASSERT_TRUE(QFile::copy(reviewFile(), currentNoStaff));
    reviewbytes::Shape shape;
    // Four members, a number that differs from the three in the other review file and in the
    // customer file.
    shape.staffCount = 4;
    const QString old = path("old71.tdt");
    ASSERT_TRUE(testsupport::writeFile(old, reviewbytes::build7(1, 1, shape)));

    CustomerData existing;
    existing.glngCustomerStaffCount = 3;
    existing.gtCustomerStaff = QList<CustomerStaffMember>(3);
    existing.gtCustomerStaff[0].Names[0] = u("佐藤");
    existing.gtCustomerStaff[2].Names[1] = u("花子");
    existing.gtCustomer.KyokaTexts[5] = u("kept text");
    const QByteArray existingBytes = *encodeCustomerFile(existing);

    const QString customer = path("customer.dat");
    // Three review files, each with and without an existing customer file, make six combinations.
    for (const QString &review : {current, currentNoStaff, old}) {
        for (const bool customerFileThere : {false, true}) {
            SCOPED_TRACE(QFileInfo(review).fileName().toStdString() + (customerFileThere ? ", onto a customer file" : ""));
            // As the records held whole give it.
            ASSERT_TRUE(control.LoadFile(review));
            // The expected result starts from the same state as the import, a blank record or the
            // existing file. It is worked out before the import, which empties the staff list of
            // the shared review data.
            CustomerData expected = customerFileThere ? *decodeCustomerFile(existingBytes) : CustomerData();
            const ReviewDataSet &loaded = reviewData();
            // The same rule as in the import: an empty part is not copied, so the customer's own
            // stays.
            if (!IsCompanyInfoEmpty(loaded))
                CopyCompanyToCustomer(loaded, expected);
            if (!IsLicensedTradesEmpty(loaded))
                CopyTradesToCustomer(loaded, expected);
            if (!IsStaffListEmpty(loaded))
                CopyStaffToCustomer(loaded, expected);

            // Removes the result of the previous round, so that the case without a customer file
            // really starts without one.
            QFile::remove(customer);
            if (customerFileThere)
                ASSERT_TRUE(testsupport::writeFile(customer, existingBytes));
            msgbox::scriptAnswers({});
            ASSERT_TRUE(control.DataImportFromFileToCustomer(review, customer)) << control.messages().join(u'\n').toStdString();
            EXPECT_TRUE(shown().isEmpty());
            // Compares whole files byte by byte, so a difference in any field shows, not just in
            // the roster.
            EXPECT_EQ(testsupport::readFile(customer), *encodeCustomerFile(expected));
            EXPECT_EQ(reviewData().gtReviewStaff.size(), 0) << "the import holds no roster";
        }
    }
}

// A file the import takes a roster from, written over while the import runs (once the review file
// was read, as the customer file opens), is said as damaged with its name, and the customer file
// stays as it was: the review file, whose roster is taken after that, and the customer file, whose
// reading meets the change.
TEST_F(ExchangeTest, ARosterFileWrittenDuringTheImportIsSaidAsDamagedAndTheCustomerFileStays)
{
    const QString review = path("staff.tdt");
    ASSERT_TRUE(QFile::copy(reviewFile([](ReviewDataSet &d) { d.gtReviewStaff[0] = person("山田", "1970/01/01"); }), review));
    const QString emptyReview = path("empty.tdt");
    // Has no staff, so the import has to take the roster from the customer file, which makes that
    // the file to disturb in the second case.
    ASSERT_TRUE(QFile::copy(reviewFile(), emptyReview));
    CustomerData existing;
    existing.glngCustomerStaffCount = 2;
    existing.gtCustomerStaff = QList<CustomerStaffMember>(2);
    existing.gtCustomerStaff[1].Names[0] = u("佐藤");
    const QByteArray existingBytes = *encodeCustomerFile(existing);
    const QString customer = path("customer.dat");

    // The roster's file is written over with the very bytes it held once the import has opened
    // the customer file, which comes after the review file's reading.
    const struct
    {
        // source is the review file to import, rewritten the file written over during the import,
        // and said the one message expected for it.
        const char *name;
        QString source;
        QString rewritten;
        QString said;
    } cases[] = {{"the review file's roster", review, review, damagedReviewFileMessage(review)},
                 {"the customer file's roster", emptyReview, customer,
                  util::MessageWithFileReason(damagedReviewFileText(), customer, QString())}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testsupport::writeFile(customer, existingBytes));
        // The content is the same before and after, so comparing it would reveal nothing; the
        // import has to notice the writing itself.
        const QByteArray bytes = testsupport::readFile(c.rewritten);
        // The hook also runs for other files being opened, so it acts on the customer file alone.
        binio::OpenedFile::setOpenedHook([&](const QString &opened) {
            if (opened != customer)
                return;
            QFile file(c.rewritten);
            // Opening for reading and writing does not cut the file to length zero, so its size
            // stays the same throughout.
            if (file.open(QIODevice::ReadWrite))
                file.write(bytes);
        });
        msgbox::scriptAnswers({});
        const bool imported = control.DataImportFromFileToCustomer(c.source, customer);
        // Taken out before the round ends, because it refers to variables of this round.
        binio::OpenedFile::setOpenedHook({});
        EXPECT_FALSE(imported);
        // Exactly one message, and it names the file that was written over.
        EXPECT_EQ(control.messages(), QStringList{c.said});
        // Holds for both cases: where the customer file itself was written over, it received the
        // bytes it already had.
        EXPECT_EQ(testsupport::readFile(customer), existingBytes);
    }
}
