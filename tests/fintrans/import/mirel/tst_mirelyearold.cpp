// The old-layout year frame of the customer-management (Mirel) import on statement databases
// each test builds (SQLite files with the Mirel tables and column types).

#include <mdlConvertMirelToKs.h>
#include <mirelold.h>
#include <mirelstatements.h>

#include <MdlErrTrap.h>
#include <conversion.h>
#include <libraryhooks.h>
#include <customerfile.h>
#include <databaseobject.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <sqlitefixture.h>
#include <testsupport.h>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

// The name is legal as a function because u8 acts as a literal prefix only when it stands directly
// before a quote. Here a parenthesis always follows.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// The INSERT statements of these tests name no columns, so the column order here must match their
// value lists. SQLite accepts any type name, which is why LONG and YESNO can stand as they are.
const char *const kTables[] = {
    "CREATE TABLE [Ip_Zaihyo] ([事業所CD] LONG, [決算期] LONG, [一般科目CD] LONG, [一般科目名] TEXT, "
    "[一般科目金額] DOUBLE, [法人非印刷識別] YESNO, [法人内部処理正負] YESNO, [個人非印刷識別] YESNO, "
    "[個人内部処理正負] YESNO)",
    "CREATE TABLE [Ks_Zaihyo] ([事業所CD] LONG, [決算期] LONG, [建設科目CD] LONG, [建設科目名] TEXT, "
    "[入力金額] DOUBLE, [金額] DOUBLE, [税抜金額] DOUBLE, [内部処理正負] YESNO, [法人非印刷識別] YESNO, "
    "[個人非印刷識別] YESNO)",
    "CREATE TABLE [Ks_Tyusyaku] ([事業所CD] LONG, [決算期] LONG, [注釈CD] LONG, [注釈名] TEXT)",
};

// A construction-account row of office 5, period `period`, amount in yen.
QString ksRow(int period, int code, const char *name, int yen)
{
    // Of the three amount columns only the first is filled, which is the one read under option 0.
    // The name goes into the SQL unescaped, so it must contain no quote, and no percent sign
    // followed by a digit, which a later arg would replace.
    return u8("INSERT INTO [Ks_Zaihyo] VALUES (5, %1, %2, '%3', %4, NULL, NULL, 0, 0, 0)")
        .arg(period)
        .arg(code)
        .arg(u8(name))
        .arg(yen);
}

// A statement database installed as the host's one database over a fresh review data set, with
// the breakdown steps recorded instead of run.
class YearFixture final
{
public:
    explicit YearFixture(const QStringList &rows, bool withTables = true)
    {
        // The statement, customer and review data are global, so they are put back to their
        // initial state before the test adds its own values.
        InitReviewDataSet();
        mirelStatements() = MirelStatementState();
        customerData() = CustomerData();
        QStringList sql{u8("CREATE TABLE [版] ([No] LONG)")};
        if (withTables) {
            for (const char *t : kTables)
                sql.append(u8(t));
        }
        // The counter gives each fixture a folder of its own, so two fixtures in one test never
        // share a database file.
        static int serial = 0;
        const QString path =
            testsupport::freshFolder(QStringLiteral("mirelold%1").arg(++serial)) + QStringLiteral("/m.mdb");
        EXPECT_TRUE(testsupport::makeSqliteFile(path, sql + rows));
        Result<database::Database> db = database::defaultWorkspace()->OpenDatabase(path);
        EXPECT_TRUE(db) << db.error().toStdString();
        // If the file cannot be opened, the failure is recorded above and the pointer set below
        // stays null. ASSERT is not possible in a constructor, so the body has to run on to its
        // end.
        if (db)
            m_database = std::make_unique<database::DatabaseObject>(std::move(*db));
        converterSettings().gobjMirelDatabase = m_database.get();
        MirelBreakdownSteps &b = mirelBreakdownSteps();
        // These closures hold a pointer to this fixture, so they must not outlive it. The
        // individual profit and loss step answers false on purpose, to show that the steps after
        // it still run.
        b.bsBreakdown = [this](qint32 individual) { ran.append(QStringLiteral("bs %1").arg(individual)); return true; };
        b.plBreakdown = [this] { ran.append(u8("pl")); return true; };
        b.costReportDetails = [this] { ran.append(u8("cost")); return true; };
        b.appropriationDetails = [this] { ran.append(u8("appr")); return true; };
        b.kojinBSBreakdown = [this] { ran.append(u8("kbs")); return true; };
        b.kojinPLBreakdown = [this] { ran.append(u8("kpl")); return false; };
        b.kengyoCostDetails = [this] { ran.append(u8("kengyo")); return true; };
    }
    ~YearFixture()
    {
        // This body runs before the members are destroyed. The hooks that point into the fixture
        // and the raw database pointer in the settings are therefore gone before the objects
        // behind them are.
        mirelBreakdownSteps() = defaultMirelBreakdownSteps();
        resetMirelSteps();
        converterSettings() = ConverterSettings();
        mirelStatements() = MirelStatementState();
        customerData() = CustomerData();
    }
    ReviewDataSet &data() { return m_data.data(); }
    QStringList ran;

private:
    // Members are built before the constructor body, so the override already exists when
    // InitReviewDataSet is called. Being declared first, it is also destroyed after the database.
    ReviewDataOverride m_data;
    std::unique_ptr<database::DatabaseObject> m_database;
};

} // namespace

// The fixture sets no period number, so year 0 takes the short way out: it answers true without
// reading. The yen amounts are emptied before that and the detail names are set to their defaults.
TEST(MirelYearOld, EmptyPeriodNumberOnlyResetsTheBasePeriodDetails)
{
    YearFixture f({});
    f.data().gtHojinZaimuYen.BS[0] = vb::Variant(5.0);
    f.data().gtHojinBSBreakdown.Name(0, 0) = u8("x");
    f.data().gtHojinZaimu[0].BS[3] = vb::Variant(3.0);
    EXPECT_TRUE(ConvertMirelYearOld(5, 0, 1, 0));
    EXPECT_EQ(f.data().gtHojinZaimuYen.BS[0], vb::Variant());
    EXPECT_EQ(f.data().gtHojinBSBreakdown.Name(0, 0), u8("現金")) << "the detail names are set again";
    EXPECT_EQ(f.data().gtHojinZaimu[0].BS[3], vb::Variant(3.0)) << "the year's statements are not touched";
    EXPECT_TRUE(f.ran.isEmpty());

    // An older year has no resets.
    f.data().gtHojinZaimuYen.BS[0] = vb::Variant(5.0);
    EXPECT_TRUE(ConvertMirelYearOld(5, 0, 1, 1));
    EXPECT_EQ(f.data().gtHojinZaimuYen.BS[0], vb::Variant(5.0));
}

TEST(MirelYearOld, CorporationAndIndividualPaths)
{
    const QStringList rows{ksRow(7, 400, "", 5000), ksRow(7, 600, "", 6000), ksRow(7, 141, "車両", 1000),
                           ksRow(7, 142, "器具", 2000), u8("INSERT INTO [Ks_Tyusyaku] VALUES (5, 7, 3, '税込')")};
    {
        YearFixture f(rows);
        customerData().gtCustomerPeriods.PeriodNo[0] = u8("7");
        ASSERT_TRUE(ConvertMirelYearOld(5, 0, 1, 0));
        // The 0 after bs marks a corporation and -1, the Basic value of True, an individual. The
        // cost and side-business steps run on both paths, while the profit and loss step differs.
        EXPECT_EQ(f.ran, (QStringList{u8("bs 0"), u8("pl"), u8("cost"), u8("appr"), u8("kengyo")}));
        const HojinZaimu &z = f.data().gtHojinZaimu[0];
        EXPECT_EQ(z.PL[0], vb::Variant(5.0));
        EXPECT_EQ(z.Appr[0], vb::Variant(6.0));
        EXPECT_EQ(z.BS[30], vb::Variant(qint16(0))) << "corporation balance sheet";
        // One source note fills two places of the notes, so a change to its mapping has to keep
        // both in step.
        EXPECT_EQ(f.data().gtZaimuNotes[0].Notes1(0, 0), u8("税込"));
        EXPECT_EQ(f.data().gtZaimuNotes[0].Notes4(0, 0), u8("税込"));
        EXPECT_EQ(mirelStatements().gcolKsZaihyo.rows.Count(), 0) << "collections emptied after the year";
    }
    {
        YearFixture f(rows);
        customerData().gtCustomerPeriods.PeriodNo[0] = u8("7");
        f.data().gtHojinZaimu[0].PL[0] = vb::Variant(99.0);
        ASSERT_TRUE(ConvertMirelYearOld(5, 0, 2, 0));
        EXPECT_EQ(f.ran, (QStringList{u8("bs -1"), u8("cost"), u8("kbs"), u8("kpl"), u8("kengyo")}))
            << "a breakdown answering False does not stop the rest";
        EXPECT_EQ(f.data().gtHojinZaimu[0].PL[0], vb::Variant(99.0)) << "no corporation profit and loss";
        // CD141 and CD142 are added on one line: 1000 + 2000 yen give 3 thousand. The corporation
        // path above leaves the same line at zero.
        EXPECT_EQ(f.data().gtHojinZaimu[0].BS[30], vb::Variant(3.0)) << "individual balance sheet";
        EXPECT_EQ(f.data().gtKojinZaimu[0].PL[0], vb::Variant(5.0));
        EXPECT_EQ(f.data().gtKojinZaimu[0].BS[20], vb::Variant(3.0));
    }
}

TEST(MirelYearOld, YearWithoutRowsIsClearedAndTrue)
{
    // The single row belongs to period 8 while year 3 asks for period 7, so the tables are
    // readable but hold nothing for it. That is no error: the old amounts are cleared and the year
    // answers true.
    YearFixture f({ksRow(8, 400, "", 5000)});
    customerData().gtCustomerPeriods.PeriodNo[3] = u8("7");
    f.data().gtHojinZaimu[3].PL[0] = vb::Variant(1.0);
    f.data().gtHojinZaimu[3].BS[0] = vb::Variant(1.0);
    f.data().gtHojinZaimu[3].Appr[0] = vb::Variant(1.0);
    ASSERT_TRUE(ConvertMirelYearOld(5, 0, 1, 3));
    EXPECT_EQ(f.data().gtHojinZaimu[3].PL[0], vb::Variant(qint16(0)));
    EXPECT_EQ(f.data().gtHojinZaimu[3].BS[0], vb::Variant(qint16(0)));
    EXPECT_EQ(f.data().gtHojinZaimu[3].Appr[0], vb::Variant(qint16(0)));
    EXPECT_TRUE(f.ran.isEmpty()) << "breakdowns are the base period's only";
}

TEST(MirelYearOld, ReaderFailureEndsTheConversionAfterOlderYears)
{
    // Year index 4 is period 14, and the years run from the oldest down to 0. Period 12 has a row
    // too, so year 2 cannot fail for lack of data.
    YearFixture f({ksRow(14, 400, "", 4000), ksRow(13, 400, "", 3000), ksRow(12, 400, "", 2000)});
    customerData().gtCustomerPeriods.PeriodNo = {u8("10"), u8("11"), u8("12"), u8("13"), u8("14")};
    MirelSteps &steps = mirelSteps();
    steps = MirelSteps();
    QList<int> years;
    const auto db = converterSettings().gobjMirelDatabase;
    // The hook records the year and then calls the real conversion, so the order and the stopping
    // point can be seen without replacing any work. It refers to locals of this test, and the
    // fixture's destructor resets the steps afterwards.
    steps.oldLayoutYear = [&](qint32 corp, qint32 option, qint32 type, int n) {
        years.append(n);
        // From year 2 on the statement database can no longer be read.
        if (n <= 2)
            converterSettings().gobjMirelDatabase = nullptr;
        return ConvertMirelYearOld(corp, option, type, n);
    };
    EXPECT_FALSE(ConvertMirelToKs(5, 0, 1));
    // Years 1 and 0 must not be tried after the failure, but what years 4 and 3 have already
    // written stays. The collections are emptied on the failing path as well.
    EXPECT_EQ(years, (QList<int>{4, 3, 2}));
    EXPECT_EQ(f.data().gtHojinZaimu[4].PL[0], vb::Variant(4.0));
    EXPECT_EQ(f.data().gtHojinZaimu[3].PL[0], vb::Variant(3.0));
    EXPECT_EQ(mirelStatements().gcolKsZaihyo.rows.Count(), 0);
}

TEST(MirelYearOld, TheBasePeriodRunsTheBreakdownModule)
{
    YearFixture f({ksRow(7, 400, "", 5000)});
    // Puts the real steps back over the recorders the fixture installed, so the list of recorded
    // names has to stay empty.
    mirelBreakdownSteps() = defaultMirelBreakdownSteps();
    customerData().gtCustomerPeriods.PeriodNo[0] = u8("7");
    ASSERT_TRUE(ConvertMirelYearOld(5, 0, 1, 0));
    EXPECT_TRUE(f.ran.isEmpty());
    // The breakdown steps zero-fill their tables before they place the accounts.
    EXPECT_EQ(f.data().gtHojinBSBreakdown.Amount(0, 1), u8("0"));
}
