// The source-converter members with converters that record what they are handed.

#include "reviewfilefixture.h"

#include <FileControl.h>
#include <customerfile.h>
#include <databaseobject.h>
#include <jetdatabase.h>
#include <libraryhooks.h>
#include <reviewdata.h>
#include <reviewfile.h>

#include <msgbox.h>
#include <systemerror.h>
#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QObject>

#include <gtest/gtest.h>

using namespace fintrans;
using reviewfixture::u;

namespace {

// Swaps the converter hooks for lambdas that note each call in one list and answer as the test
// says. The tests then compare that list, and what the shared review data held while the converter
// ran, with the review and customer files left on disk. Hooks, settings and customer data are
// shared by the whole program, so SetUp fills the hooks and TearDown puts all three back to their
// defaults.
class SourceConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgbox::scriptAnswers({});
        // The folder takes its name from the running test, so the files of one test do not meet
        // those of another.
        folder = testsupport::freshFolder(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        review = folder + QStringLiteral("/review.tdt");
        customer = folder + QStringLiteral("/customer.dat");
        CustomerData c;
        c.gtCustomer.NameAddress[0] = u("北海建設");
        c.gtCustomer.Addressee = u("北海道知事");
        // Two is the number the tests look for in staffDuringConversion: SS must show it to its
        // converter, JDL must not.
        c.glngCustomerStaffCount = 2;
        c.gtCustomerStaff = QList<CustomerStaffMember>(2);
        c.gtCustomerStaff[1].Names[0] = u("佐藤");
        // The encoded bytes are kept so that a test can show the customer file is unchanged, and
        // can put it back after a call that may have rewritten it.
        customerBytes = *encodeCustomerFile(c);
        ASSERT_TRUE(testsupport::writeFile(customer, customerBytes));

        ConverterHooks &hooks = converterHooks();
        // The review data is noted at the moment of the call because a member may set it back
        // afterwards: the Mirel converter sees prefecture 1, yet the data holds 0 once the call is
        // over. The hooks below each take a copy of this lambda, since the local one ends with
        // SetUp.
        const auto record = [this](const QString &call) {
            calls.append(call);
            prefDuringConversion = reviewData().glngPrefCode;
            staffDuringConversion = reviewData().glngReviewStaffCount;
            // Read when the converter is called, not when the hook is made, so a test can turn
            // success into failure halfway.
            return converterAnswer;
        };
        hooks.ConvertSSToKs = [record](const QString &root, const QString &code) {
            return record(QStringLiteral("SS ") + root + QLatin1Char(' ') + code);
        };
        hooks.ConvertClicksToKs = [record](qint32 code, const QString &f1, const QString &f2, const QString &f3,
                                           const QString &f4, const QString &f5) {
            // Fields that are not given show up as bare commas, as in "Clicks 42 a,b,c,,".
            return record(QStringLiteral("Clicks %1 %2,%3,%4,%5,%6").arg(code).arg(f1, f2, f3, f4, f5));
        };
        hooks.ConvertMirelToKs = [record](qint32 corp, qint32 zaihyo, qint32 type) {
            return record(QStringLiteral("Mirel %1 %2 %3").arg(corp).arg(zaihyo).arg(type));
        };
        hooks.ConvertJDLtoKs = [record](qint32 zaihyo, qint32 type) {
            return record(QStringLiteral("JDL %1 %2").arg(zaihyo).arg(type));
        };
        // Log name and option loading go into the same list as the conversions, so a comparison
        // with the whole list checks their order too.
        hooks.SetLogFileName = [this](const QString &path) { calls.append(QStringLiteral("log ") + path); };
        statementHooks().LoadReviewOptions = [this] { calls.append(QStringLiteral("options")); };
    }
    void TearDown() override
    {
        msgbox::resetScript();
        // The lambdas hold a pointer to this fixture and must be gone before it is destroyed, or a
        // later conversion would call into a dead object.
        converterHooks() = ConverterHooks();
        statementHooks() = StatementHooks();
        // The settings still refer to database objects that belong to this test, so the next one
        // has to start from defaults.
        converterSettings() = ConverterSettings();
        InitCustomerData();
    }
    // The review file the member wrote, read back.
    const ReviewDataSet *written()
    {
        // Reading fills the shared review data and so replaces what the conversion left there.
        // Check the state after a conversion before calling this, and check the result for null
        // before using it.
        if (!ReadReviewFile(review, 1))
            return nullptr;
        return &reviewData();
    }

    ReviewDataOverride fresh;
    FileControl control;
    QString folder, review, customer;
    QByteArray customerBytes;
    QStringList calls;
    bool converterAnswer = true;
    // Starts at a value no test expects, so a converter that never ran cannot pass for one that
    // saw prefecture 0.
    qint32 prefDuringConversion = -1;
    qint32 staffDuringConversion = -1;
    QObject workspace, db, db2, db3, db4;
    // The database layer's own objects, as the customer-management members need them.
    database::WorkspaceObject layerWorkspace{database::defaultWorkspace()};
    // Empty until makeLayerDatabases() has run. The array owns the objects; the tests hand out
    // plain pointers to them.
    std::array<std::unique_ptr<database::DatabaseObject>, 4> layerDb;
    void makeLayerDatabases()
    {
        for (auto &object : layerDb) {
            // A database without tables is enough here, because the recording converters do not
            // query it.
            Result<database::Database> opened = database::Database::fromJetTables({});
            ASSERT_TRUE(opened);
            object = std::make_unique<database::DatabaseObject>(std::move(*opened));
        }
    }
};

} // namespace

TEST_F(SourceConverterTest, SSTrimsItsPathsAndNeedsACompanyCode)
{
    control.setQuiet(true);
    const QString root = folder + u("/ss");
    ASSERT_TRUE(QDir().mkpath(root));
    // Refused for the missing company code, but only after the log name has been passed on, with
    // its leading blank kept.
    EXPECT_FALSE(control.ConverSSToKorvan(review, customer, u(" ") + root + u(" "), QString(), u(" log.txt")));
    EXPECT_EQ(calls, QStringList{u("log  log.txt")});
    EXPECT_FALSE(QFile::exists(review));

    calls.clear();
    // The blanks around the review path must go as well: written() reads the file back under the
    // path without them.
    ASSERT_TRUE(control.ConverSSToKorvan(u(" ") + review + u(" "), customer, u(" ") + root + u(" "), u("0012"),
                                         u("log.txt")));
    // The log name comes first, then the options, then the converter. The root arrives without its
    // blanks and with a closing slash, and the code keeps its leading zeros.
    EXPECT_EQ(calls, (QStringList{u("log log.txt"), u("options"), u("SS ") + root + u("/ 0012")}));
    EXPECT_EQ(converterSettings().glngSSSystemVersion, 1);
    EXPECT_EQ(prefDuringConversion, 0);
    EXPECT_EQ(staffDuringConversion, 2);
    const ReviewDataSet *data = written();
    ASSERT_TRUE(data);
    // The number differs by source: 3 for SS, 1 for Clicks, 2 for Mirel and 4 for JDL.
    EXPECT_EQ(data->gtReviewExtra.Numbers[0], 3);
    EXPECT_EQ(data->gtCompanyInfo.Names[0], u("北海建設"));
}

TEST_F(SourceConverterTest, ClicksTakesTheHokkaidoPrefectureOnlyInItsExtendedForm)
{
    Result<database::Database> clicksDb = database::Database::fromJetTables({});
    ASSERT_TRUE(clicksDb);
    database::DatabaseObject clicksDatabase(std::move(*clicksDb));
    database::WorkspaceObject clicksWorkspace(database::defaultWorkspace());
    // Objects that are not the database layer's hold nothing.
    QObject *ws = &workspace;
    QObject *database = &clicksDatabase;
    EXPECT_FALSE(control.ConverClicksToKorvan(review, customer, ws, database, 42, u("a"), u("b"), u("c")));
    ws = &clicksWorkspace;
    database = &db;
    EXPECT_FALSE(control.ConverClicksToKorvan(review, customer, ws, database, 42, u("a"), u("b"), u("c")));
    database = &clicksDatabase;
    Result<database::Database> statementsDb = database::Database::fromJetTables({});
    ASSERT_TRUE(statementsDb);
    database::DatabaseObject statements(std::move(*statementsDb));
    // Set beforehand so that the two forms can be told apart: the plain one leaves this statement
    // database in place, the extended one clears it.
    control.SetZaimuDB_N(&statements);
    ASSERT_TRUE(control.ConverClicksToKorvan(review, customer, ws, database, 42, u("a"), u("b"), u("c")));
    EXPECT_EQ(calls.last(), u("Clicks 42 a,b,c,,"));
    EXPECT_EQ(prefDuringConversion, 0);
    EXPECT_EQ(zaimuDatabase(), &statements);
    EXPECT_EQ(converterSettings().gobjClicksDatabase, &clicksDatabase);

    ASSERT_TRUE(control.ConverClicksToKorvanEx(review, customer, ws, database, 42, u("a"), u("b"), u("c"), u("d"),
                                               u("e")));
    EXPECT_EQ(calls.last(), u("Clicks 42 a,b,c,d,e"));
    EXPECT_EQ(prefDuringConversion, 1);
    EXPECT_EQ(zaimuDatabase(), nullptr) << "the extended form lets go of the statement database";
    const ReviewDataSet *data = written();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gtReviewExtra.Numbers[0], 1);
    EXPECT_EQ(testsupport::readFile(customer), customerBytes) << "Clicks never writes the customer file";

    QObject *none = nullptr;
    EXPECT_FALSE(control.ConverClicksToKorvan(review, customer, ws, none, 42, u("a"), u("b"), u("c")));
}

TEST_F(SourceConverterTest, MirelConvertsWithPrefectureOneAndWritesTheCustomerFileAfterTheReviewFile)
{
    makeLayerDatabases();
    // Objects that are not the database layer's hold nothing.
    QObject *ws = &workspace;
    QObject *database = layerDb[0].get();
    EXPECT_FALSE(control.ConverMirelToKorvan(review, customer, ws, database, 7, 1, 2));
    ws = &layerWorkspace;
    database = &db;
    EXPECT_FALSE(control.ConverMirelToKorvan(review, customer, ws, database, 7, 1, 2));
    // Both refusals come before anything is called, even the loading of the options.
    EXPECT_TRUE(calls.isEmpty());
    database = layerDb[0].get();
    // A four-database call before leaves nothing the one-database call would read.
    converterSettings().gobjMirelKeisinDb = layerDb[1].get();
    ASSERT_TRUE(control.ConverMirelToKorvan(review, customer, ws, database, 7, 1, 2));
    EXPECT_EQ(calls.last(), u("Mirel 7 1 2"));
    EXPECT_EQ(prefDuringConversion, 1);
    // Has to be checked before written(), which reads the file into this same data.
    EXPECT_EQ(reviewData().glngPrefCode, 0);
    EXPECT_EQ(converterSettings().gobjMirelDatabase, layerDb[0].get());
    EXPECT_EQ(converterSettings().gobjMirelKeisinDb, nullptr);
    const ReviewDataSet *data = written();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gtReviewExtra.Numbers[0], 2);

    // A failed conversion writes neither file.
    ASSERT_TRUE(QFile::remove(review));
    // The successful call above may have rewritten the customer file, so the known bytes go back
    // first; otherwise the comparison below would prove nothing.
    ASSERT_TRUE(testsupport::writeFile(customer, customerBytes));
    converterAnswer = false;
    EXPECT_FALSE(control.ConverMirelToKorvan(review, customer, ws, database, 7, 1, 2));
    EXPECT_FALSE(QFile::exists(review));
    EXPECT_EQ(testsupport::readFile(customer), customerBytes);
    EXPECT_EQ(reviewData().glngPrefCode, 0) << "set back after a failure as well";

    // The review file cannot be written (its folder is missing): the customer file stays.
    converterAnswer = true;
    msgbox::QuietScope quiet;
    // The converter succeeds here and only the review file fails. Unchanged customer bytes
    // therefore show that the customer file is not written ahead of the review file.
    EXPECT_FALSE(control.ConverMirelToKorvan(folder + u("/none/review.tdt"), customer, ws, database, 7, 1, 2));
    EXPECT_EQ(testsupport::readFile(customer), customerBytes);
}

TEST_F(SourceConverterTest, MirelExtendedNeedsAllFourDatabasesButTakesTheSwitchFirst)
{
    makeLayerDatabases();
    QObject *ws = &layerWorkspace;
    QObject *a = layerDb[0].get(), *b = layerDb[1].get(), *c = layerDb[2].get(), *d = layerDb[3].get();
    QObject *none = nullptr, *foreign = &db3;
    EXPECT_FALSE(control.ConverMirelToKorvanEx(review, customer, ws, a, b, none, d, 1, 0, 0, false, true));
    // The refused call has still stored its last argument. The switch is taken over before the
    // databases are looked at.
    EXPECT_TRUE(converterSettings().gbolQuenOnly);
    EXPECT_FALSE(control.ConverMirelToKorvanEx(review, customer, ws, a, b, foreign, d, 1, 0, 0, false, true));
    EXPECT_TRUE(calls.isEmpty());
    // Left over on purpose, as if from a one-database call, so that the check for null below shows
    // the extended call clearing it.
    converterSettings().gobjMirelDatabase = layerDb[0].get();
    ASSERT_TRUE(control.ConverMirelToKorvanEx(review, customer, ws, a, b, c, d, 1, 0, 0, true, false));
    EXPECT_FALSE(converterSettings().gbolQuenOnly);
    EXPECT_EQ(converterSettings().gobjMirelKessanDb, layerDb[2].get());
    EXPECT_EQ(converterSettings().gobjMirelKyokaDb, layerDb[3].get());
    EXPECT_EQ(converterSettings().gobjMirelDatabase, nullptr);

    // The one-database member does not inherit the switch of an extended call.
    EXPECT_FALSE(control.ConverMirelToKorvanEx(review, customer, ws, a, b, none, d, 1, 0, 0, false, true));
    EXPECT_TRUE(converterSettings().gbolQuenOnly);
    control.ConverMirelToKorvan(review, customer, ws, a, 1, 0, 0);
    EXPECT_FALSE(converterSettings().gbolQuenOnly);
}

// Memory that runs out as a converter works on the rows it read from a database of the host's
// (a database of very many rows) ends the member with that database's file and the reason, as a
// query that runs out does; before the converter has read anything, the member's own file (the
// customer file) and the same reason. Either way nothing is written.
TEST_F(SourceConverterTest, MemoryThatRunsOutAsAConverterWorksNamesTheDatabaseItRead)
{
    Result<database::Database> opened = database::Database::fromJetTables({}, u("/データ/会社 1.mdb"));
    ASSERT_TRUE(opened);
    database::DatabaseObject company(std::move(*opened));
    // The hook captures this by reference, so changing it later changes what the second call does.
    bool reads = true;
    converterHooks().ConvertMirelToKs = [&](qint32, qint32, qint32) -> bool {
        if (reads) {
            // The query makes this database the one last read from, and its path is what the
            // message must name.
            EXPECT_TRUE(queryHostDatabase(*database::DatabaseObject::of(&company), u("SELECT 1"), {}));
        }
        // Thrown by hand in place of a real shortage, so the test needs no large database.
        throw std::bad_alloc();
    };
    QObject *ws = &layerWorkspace;
    QObject *database = &company;
    msgbox::QuietScope quiet;
    EXPECT_FALSE(control.ConverMirelToKorvan(review, customer, ws, database, 7, 1, 2));
    ASSERT_EQ(control.messages().size(), 1);
    const QString said = control.messages().first();
    const QString start = u("渡されたデータベースを読み取れないため、変換できません。\r\n\r\nファイル：/データ/会社 1.mdb\r\n理由：メモリーが不足したため、読み取れませんでした");
    // Only the start is compared; the text may go on after the reason.
    EXPECT_TRUE(said.startsWith(start)) << said.toStdString();

    reads = false;
    EXPECT_FALSE(control.ConverMirelToKorvan(review, customer, ws, database, 7, 1, 2));
    // The list holds this one message although the first call left one as well, so messages do not
    // pile up from call to call.
    EXPECT_EQ(control.messages(), QStringList{util::MemoryShortMessage(customer)});
    EXPECT_FALSE(QFile::exists(review));
    EXPECT_EQ(testsupport::readFile(customer), customerBytes);
}

TEST_F(SourceConverterTest, JDLTakesNoRosterFromTheCustomer)
{
    ASSERT_TRUE(control.ConverJDLToKorvan(review, customer, 3, 4, u("/books/tb.xlsx")));
    EXPECT_EQ(calls.last(), u("JDL 3 4"));
    // The workbook path reaches the converter through the settings; the hook itself gets only the
    // two numbers.
    EXPECT_EQ(converterSettings().gstrJDLWorkbookPath, u("/books/tb.xlsx"));
    // The value before any call is -1, which would pass too. The check on the last call above is
    // what shows that the converter ran.
    EXPECT_NE(staffDuringConversion, 2);
    const ReviewDataSet *data = written();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gtReviewExtra.Numbers[0], 4);
    EXPECT_NE(data->glngReviewStaffCount, 2);
    EXPECT_EQ(data->gtCompanyInfo.Names[0], u("北海建設"));
}

TEST_F(SourceConverterTest, WithoutAConverterNothingIsWritten)
{
    // Default hooks hold no functions, so each member has to notice the empty hook and answer
    // false instead of calling it.
    converterHooks() = ConverterHooks();
    makeLayerDatabases();
    QObject *ws = &layerWorkspace;
    QObject *database = layerDb[0].get();
    EXPECT_FALSE(control.ConverJDLToKorvan(review, customer, 0, 0, QString()));
    EXPECT_FALSE(control.ConverSSToKorvan(review, customer, u("/ss"), u("1"), QString()));
    EXPECT_FALSE(control.ConverMirelToKorvan(review, customer, ws, database, 1, 0, 0));
    EXPECT_FALSE(QFile::exists(review));
    EXPECT_EQ(testsupport::readFile(customer), customerBytes);

    // A customer file that is not there stops the member too.
    EXPECT_FALSE(control.ConverJDLToKorvan(review, folder + u("/missing.dat"), 0, 0, QString()));
    EXPECT_FALSE(QFile::exists(folder + u("/missing.dat")));
}
