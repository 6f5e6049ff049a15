// The customer-management (Mirel) conversion on databases each test builds: SQLite files with
// the tables and column types of the Mirel databases, handed in the way the host hands its own.

#include <mdlConvertMirelToKs.h>
#include <mdlClicksDB.h>
#include <mirelaccess.h>

#include <FileControl.h>
#include <customerfile.h>
#include <databaseobject.h>
#include <libraryhooks.h>
#include <mdlRegControl.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <sqlitefixture.h>
#include <testsupport.h>

#include <conversion.h>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

// Table and column names here are Japanese, so literals are decoded as UTF-8; a Latin-1 conversion
// would yield names that match no table in the test database.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// One row is the head of one staff list: office, form number, and a base month given as era year
// and month without an era, such as 20 and 3. The last column tells lists of one office apart; the
// tests expect lists with 1 there to be taken and a list with 2 to be passed over.
const char *const kStaffHead = "CREATE TABLE [経審技術職員名簿] ([事業所CD] LONG, [書式NO] LONG, [審査基準年] SHORT, "
                               "[審査基準月] SHORT, [審査基準識別] SHORT)";
// One row per person, tied to its head row by office and form number. The staff match test inserts
// a full row of 19 values by position, so adding or moving a column here changes what that row
// means.
const char *const kStaffRows =
    "CREATE TABLE [経審技術職員名簿sub] ([事業所CD] LONG, [書式NO] LONG, [No] LONG, [社員名] TEXT, [生年年号] TEXT, "
    "[生年年] SHORT, [生年月] SHORT, [生年日] SHORT, [行識別] SHORT, [有資格区分CD1] SHORT, [有資格区分CD2] SHORT, "
    "[有資格区分CD3] SHORT, [有資格区分CD4] SHORT, [有資格区分CD5] SHORT, [実務業種CD1] SHORT, [実務業種CD2] SHORT, "
    "[資格者証交付番号] TEXT, [講習受講1] SHORT, [講習受講2] SHORT)";
// The digits in the three 死亡者数前年 columns are full-width, and inserts must spell them the same way.
// Rows are inserted with named columns, so whatever a test leaves out is Null, which several
// expectations rely on.
const char *const kOtherItems =
    "CREATE TABLE [経審その他審査項目] ([事業所CD] LONG, [書式NO] LONG, [雇用保険有無] BYTE, [健康年金保険有無] BYTE, "
    "[賃金不払有無] BYTE, [共済組合加入有無] BYTE, [退職金一時金有無] BYTE, [企業年金有無] BYTE, [法定外補償有無] BYTE, "
    "[死亡者数前年１] SINGLE, [死亡者数前年２] SINGLE, [死亡者数前年３] SINGLE, [一級経理事務士] SHORT, "
    "[二級経理事務士] SHORT, [三級経理事務士] SHORT, [営業年数] SHORT, [初許可年号st] TEXT, [初許可年st] BYTE, "
    "[初許可月st] BYTE, [初許可日st] BYTE, [休業期間年] SHORT, [休業期間月] BYTE, [備考] TEXT, [防災協定] LONG, "
    "[法令遵守停止] LONG, [法令遵守指示] LONG, [監査の受審] LONG, [研究開発当期] TEXT, [研究開発前期] TEXT)";
const char *const kAnalysis =
    "CREATE TABLE [経分申請] ([事業所CD] LONG, [書式NO] LONG, [審査基準年] SHORT, [審査基準月] SHORT, "
    "[審査基準日] SHORT, [申請年] SHORT, [申請月] SHORT, [申請日] SHORT, [知事CD] TEXT, [許可番号種別] TEXT, "
    "[zs許可番号種別] TEXT, [法人個人] BYTE, [当期減価償却単] TEXT, [当期減価償却連] TEXT, [受取手形単] TEXT, "
    "[会社カナ名] TEXT, [郵便番号] TEXT, [電話番号] TEXT, [許可年] BYTE, [zs許可月] BYTE, [z決算（自）月] BYTE, "
    "[zz処理区分2] LONG)";
// Head row of the completed works: the period bounds plus the amounts of the "other" line, which
// has no row in the detail table. Tests name the columns they fill and leave the rest Null.
const char *const kWorksHead =
    "CREATE TABLE [経審完成高] ([事業所CD] LONG, [書式NO] LONG, [基準決算年end] SHORT, [基準決算月end] SHORT, "
    "[基準決算年st] SHORT, [基準決算月st] SHORT, [前期期間年st] SHORT, [年平均] SHORT, [評価の特例] SHORT, "
    "[他基準完成高] CURRENCY, [他前期完成高] CURRENCY, [他前期月] SHORT, [他前期月分母] SHORT, "
    "[元他基準完成高] CURRENCY)";
// One row per trade code, with an amount, a month count and a denominator for the previous and the
// before-previous period. Inserts are by position with 14 values, so the column order is part of
// the test data.
const char *const kWorksRows =
    "CREATE TABLE [経審完成高詳細] ([事業所CD] LONG, [書式NO] LONG, [工事種類no] LONG, [基準完成高] CURRENCY, "
    "[前期完成高] CURRENCY, [前期月] SHORT, [前期月分母] SHORT, [前々期完成高] CURRENCY, [前々期月] SHORT, "
    "[前々期月分母] SHORT, [元基準完成高] CURRENCY, [元前期完成高] CURRENCY, [元前期月] SHORT, [元前期月分母] SHORT)";
// Only 電気 and 管 are present of the trade columns. [st管] is TEXT so that a test can store 'x' there
// and check how a value that is no number is taken.
const char *const kReview =
    "CREATE TABLE [経審申請] ([事業所CD] LONG, [書式NO] LONG, [審査基準年] SHORT, [審査基準月] SHORT, "
    "[申請時区分] LONG, [宛先区分CD] LONG, [宛先知事CD] LONG, [知事名] TEXT, [資本金] TEXT, [当年営業利益] TEXT, "
    "[前年営業利益] TEXT, [kk電気] LONG, [st電気] LONG, [st管] TEXT, [資本識別] BYTE, [基準決算] CURRENCY, "
    "[前期決算] CURRENCY, [自己資本額] CURRENCY, [技術職員数] LONG, [前期建設使用人] LONG, [前期常勤役員] LONG, "
    "[前期兼業使用人] LONG, [登録機関番号] LONG, [営業年数] SHORT, [初許可年号st] TEXT, [初許可年st] BYTE)";
// Period, item code and item name are enough to decide a year's layout, so the amount columns are
// left out. The end-to-end tests use the fuller kKsFull instead.
const char *const kStatements = "CREATE TABLE [Ks_Zaihyo] ([事業所CD] LONG, [決算期] LONG, [建設科目CD] LONG, "
                                "[建設科目名] TEXT)";

// A Mirel database of the given statements installed as the host's one database, over a
// fresh review data set and customer data as the converter members leave them.
class MirelFixture final
{
public:
    // Members are built before this body runs, so the resets act on the overriding data set. Every
    // global the converter reads is put in a known state first, then the file is built, opened and
    // handed over; a test only adds what it wants to differ.
    explicit MirelFixture(const QStringList &statements)
    {
        InitReviewDataSet();
        InitCustomerData();
        // Tests replace single steps by lambdas that capture their own locals, so the steps of the
        // build are put back at both ends of the fixture's life.
        resetMirelSteps();
        // The counter is shared by all fixtures of the process and raised before use (mirel1,
        // mirel2, ...), so two fixtures alive in one test get separate folders and files.
        static int serial = 0;
        const QString path = testsupport::freshFolder(QStringLiteral("mirel%1").arg(++serial)) + QStringLiteral("/m.mdb");
        // A file with no table at all would be no database; the fixture always has one.
        EXPECT_TRUE(testsupport::makeSqliteFile(path, QStringList{u8("CREATE TABLE [版] ([No] LONG)")} + statements));
        // The converter receives an already opened database object, as it does from the host, and
        // not a path.
        Result<database::Database> db = database::defaultWorkspace()->OpenDatabase(path);
        EXPECT_TRUE(db) << db.error().toStdString();
        // When the open fails, m_database stays null and so does the pointer handed over below;
        // the test then runs as if there were no database, after the failed expectation has
        // printed the reason.
        if (db)
            m_database = std::make_unique<database::DatabaseObject>(std::move(*db));
        // The settings hold a plain pointer and the fixture keeps ownership, so this is valid only
        // while the fixture lives.
        converterSettings().gobjMirelDatabase = m_database.get();
        // The rule settings live in a store outside the review data, so a value written by an
        // earlier test would still be read; empty text brings back the default for all five
        // periods.
        for (int i = 0; i < 5; ++i)
            setCalcWay(i, QString());
    }
    // The body runs before the members are destroyed: the settings drop their pointer to the
    // database first, and only then is the database closed.
    ~MirelFixture()
    {
        converterSettings() = ConverterSettings();
        resetMirelSteps();
        InitCustomerData();
        for (int i = 0; i < 5; ++i)
            setCalcWay(i, QString());
    }

    // Writes the stored setting of one period, 0 to 4, and does not touch glngZaimuCalcWay. A test
    // that sets it must call SetMirelCalcWays, directly or through the conversion, to see an
    // effect.
    static void setCalcWay(int period, const QString &text)
    {
        WriteRegString(u8("ロメリア"), QStringLiteral("Options"), QStringLiteral("CalcWayMirel%1").arg(period), text);
    }

    // Tests read and change the same data set the converter works on, so values can be planted
    // before a call and checked after it.
    ReviewDataSet &data() { return m_data.data(); }

private:
    // Declared before the database, hence built first and destroyed last.
    ReviewDataOverride m_data;
    std::unique_ptr<database::DatabaseObject> m_database;
};

// Fills the period end dates from index 0, the newest period, and leaves later entries as they
// are, so {"2009/03/31"} sets one period only. An empty string means a period without an end date.
// EndDate has five places, so pass at most five.
void setPeriodEnds(std::initializer_list<const char *> ends)
{
    int i = 0;
    for (const char *end : ends)
        customerData().gtCustomerPeriods.EndDate[size_t(i++)] = QString::fromLatin1(end);
}

} // namespace

// Checks the two look-up helpers the conversion steps build on: openByForm selects an office's
// rows, and findPeriodRow moves that recordset to the row of a period's base month.
TEST(MirelAccess, QueriesBindTheOfficeAndFailWithoutTableOrDatabase)
{
    // Form numbers go in as 1, 3, 2, so an order by form in the result can't come from the order
    // of insertion. Office 8 has the highest form of the table, 9, and would come first if the
    // office were not bound.
    MirelFixture f({u8(kStaffHead), u8("INSERT INTO [経審技術職員名簿] VALUES (7, 1, 20, 3, 1)"),
                    u8("INSERT INTO [経審技術職員名簿] VALUES (7, 3, 20, 3, 1)"),
                    u8("INSERT INTO [経審技術職員名簿] VALUES (7, 2, 2, 3, 1)"),
                    u8("INSERT INTO [経審技術職員名簿] VALUES (8, 9, 20, 3, 1)")});
    std::optional<database::Recordset> rs = mirel::openByForm(u8("経審技術職員名簿"), 7);
    ASSERT_TRUE(rs);
    // Four rows are in the table; 3 proves that the row of office 8 was left out.
    ASSERT_EQ(rs->RecordCount(), 3);
    // Highest form first: the look-up takes form 3 of the two rows of 平成20年3月.
    ASSERT_TRUE(mirel::findPeriodRow(*rs, u8("審査基準年"), u8("審査基準月"), *vb::parseDateText(u"2008/03/31")));
    // 2008 is 平成20, which both form 1 and form 3 carry. The first match in descending order wins,
    // hence 3.
    EXPECT_EQ(rs->value(u8("書式NO")), vb::Variant(qint32(3)));
    // The era takes no part: 令和2年3月 and 平成2年3月 find the same row; another month none.
    ASSERT_TRUE(mirel::findPeriodRow(*rs, u8("審査基準年"), u8("審査基準月"), *vb::parseDateText(u"2020/03/31")));
    // 2020 is 令和2, so the year looked for is 2 and form 2 matches; 1990 is 平成2 and gives the same
    // number.
    EXPECT_EQ(rs->value(u8("書式NO")), vb::Variant(qint32(2)));
    ASSERT_TRUE(mirel::findPeriodRow(*rs, u8("審査基準年"), u8("審査基準月"), *vb::parseDateText(u"1990/03/31")));
    EXPECT_EQ(rs->value(u8("書式NO")), vb::Variant(qint32(2)));
    // The year 20 exists but with month 3 only; both parts must match, and no row is an ordinary
    // false result.
    EXPECT_FALSE(mirel::findPeriodRow(*rs, u8("審査基準年"), u8("審査基準月"), *vb::parseDateText(u"2008/04/30")));
    EXPECT_FALSE(mirel::openByForm(u8("経審完成高"), 7)) << "a missing table fails the query";
    // Dropping the pointer is enough to stand for a host without a database; the file itself stays
    // open in the fixture.
    converterSettings().gobjMirelDatabase = nullptr;
    EXPECT_FALSE(mirel::openByForm(u8("経審技術職員名簿"), 7)) << "no database";
    // The four-database call's own databases come first.
    EXPECT_EQ(mirel::keisinDatabase(), nullptr);
}

// SetMirelCalcWays reads one stored text per period and sets the rule generation, 2 or 3, that the
// later steps branch on.
TEST(MirelEntry, RuleGenerationFromTheSettingsStore)
{
    MirelFixture f({});
    // The steps are emptied; only the settings matter in this test.
    mirelSteps() = MirelSteps();
    // The fixture has blanked the five settings, so this call shows the default: no text gives
    // generation 2.
    SetMirelCalcWays();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.data().glngZaimuCalcWay[size_t(i)], 2) << i;
    // "1" is the one text here that selects generation 3. "abc" and "0" both fall back to 2, so
    // text that can't be read as a number counts as not chosen and raises no error.
    MirelFixture::setCalcWay(0, QStringLiteral("1"));
    MirelFixture::setCalcWay(1, QStringLiteral("abc"));
    MirelFixture::setCalcWay(2, QStringLiteral("0"));
    SetMirelCalcWays();
    // The elements are copied into a std::array of qint32 so that one comparison covers the five
    // periods and a failure prints them together.
    EXPECT_EQ((std::array<qint32, 5>{f.data().glngZaimuCalcWay[0], f.data().glngZaimuCalcWay[1],
                                     f.data().glngZaimuCalcWay[2], f.data().glngZaimuCalcWay[3],
                                     f.data().glngZaimuCalcWay[4]}),
              (std::array<qint32, 5>{3, 2, 2, 2, 2}));
}

// Runs the whole entry for an office that has statement rows only. The application, works, staff
// and other-item tables exist but are empty, and each of these steps has to answer True for the
// years to be reached.
TEST(MirelEntry, OfficeWithoutRowsConvertsAndYearsRunOldestFirstInTheirLayout)
{
    // Item 152 named のれん marks period 21 as net-assets layout, and 234 named 負ののれん does so for 20.
    // In period 19 item 234 carries another name, which marks the old layout.
    MirelFixture f({u8(kAnalysis), u8(kReview), u8(kWorksHead), u8(kWorksRows), u8(kStaffHead), u8(kStaffRows), u8(kOtherItems), u8(kStatements),
                    u8("INSERT INTO [Ks_Zaihyo] VALUES (7, 21, 152, 'のれん')"),
                    u8("INSERT INTO [Ks_Zaihyo] VALUES (7, 20, 234, '負ののれん')"),
                    u8("INSERT INTO [Ks_Zaihyo] VALUES (7, 19, 234, '繰延資産')")});
    CustomerPeriods &periods = customerData().gtCustomerPeriods;
    // Index 0 is the newest period. The statement rows are found through these numbers, so period
    // 19 belongs to year index 2.
    periods.PeriodNo = {u8("21"), u8("20"), u8("19"), u8("18"), u8("17")};
    // Year 1 has no end date on purpose; its layout and its conversion still follow from the
    // period number.
    setPeriodEnds({"2009/03/31", "", "2007/03/31", "2006/03/31", "2005/03/31"});
    f.data().glngZaimuLayoutType[2] = 1;   // taken over from the customer file; the statements say old
    // A marker in year 1. The step installed below writes no amounts, so if the 99 is gone
    // afterwards the entry itself has cleared the year before calling the step.
    f.data().gtHojinZaimu[1].BS[0] = vb::Variant(qint32(99));
    QStringList years;
    // The year steps are replaced by recorders, so the test sees which layout was chosen for which
    // year and with which arguments, without needing amounts in the tables.
    mirelSteps().netAssetsYear = [&](qint32 corp, qint32 option, qint32 type, int n) {
        years.append(QStringLiteral("new %1 %2 %3 %4").arg(corp).arg(option).arg(type).arg(n));
        return true;
    };
    mirelSteps().oldLayoutYear = [&](qint32, qint32, qint32, int n) {
        years.append(QStringLiteral("old %1").arg(n));
        return true;
    };
    // The arguments 7, 5 and 1 differ from one another, so a swapped pair would show in the
    // recorded "new 7 5 1 n".
    ASSERT_TRUE(ConvertMirelToKs(7, 5, 1));
    // Years run from index 4 down to 0, the oldest period first. Index 2 comes as old although 1
    // was planted there, so the layouts are detected before the first year step.
    EXPECT_EQ(years, (QStringList{u8("old 4"), u8("old 3"), u8("old 2"), u8("new 7 5 1 1"), u8("new 7 5 1 0")}));
    // The detected types are also written to the customer periods. Indexes 3 and 4 have no
    // statement rows and keep the 0 of the reset.
    EXPECT_EQ(periods.LayoutType, (std::array<qint32, 5>{1, 1, 0, 0, 0}));
    EXPECT_NE(f.data().gtHojinZaimu[1].BS[0], vb::Variant(qint32(99))) << "a net-assets year starts from its reset";
    // No staff list: every review year keeps the reset.
    for (const TechStaffList &list : f.data().gtTechStaffList)
        EXPECT_EQ(list.pageCount(), 1);
}

// The entry is a chain of steps that stops at the first one answering False. The recorded names
// show both the order and the stopping point.
TEST(MirelEntry, AFailingStepStopsTheRest)
{
    MirelFixture f({});
    QStringList ran;
    MirelSteps &steps = mirelSteps();
    // Each step writes its name, so a step that is wrongly called after the failure appears in the
    // list. Two steps not reached here, other items and staff, are stubbed for that reason.
    steps.bunsekiApplication = [&](qint32, qint32) { ran.append(u8("analysis")); return true; };
    steps.keisinApplication = [&](qint32) { ran.append(u8("review")); return true; };
    steps.completedWorks = [&](qint32) { ran.append(u8("works")); return false; };
    steps.otherReviewItems = [&](qint32) { ran.append(u8("other")); return true; };
    steps.techStaff = [&](qint32) { ran.append(u8("staff")); return true; };
    steps.oldLayoutYear = [&](qint32, qint32, qint32, int) { ran.append(u8("year")); return true; };
    // The works step answers False, so other items, staff and the years must not run, and the
    // entry passes the False on.
    EXPECT_FALSE(ConvertMirelToKs(7, 0, 1));
    EXPECT_EQ(ran, (QStringList{u8("analysis"), u8("review"), u8("works")}));
    // A step that raises counts as False as well; a failing year ends the entry.
    ran.clear();
    // Raises instead of answering. The entry has to catch the error and turn it into False; an
    // exception leaving it would fail the test.
    steps.completedWorks = [&](qint32) -> bool { throw vb::Error(94, QString()); };
    EXPECT_FALSE(ConvertMirelToKs(7, 0, 1));
    // Assigning through the reference replaces the global steps with empty ones. An empty step
    // doesn't stop the run, since the years are still reached below.
    steps = MirelSteps();
    // Answers False for year 3 only: 4 succeeds, 3 fails, and years 2 to 0 must not be called,
    // which leaves "4", "3".
    steps.oldLayoutYear = [&](qint32, qint32, qint32, int n) { ran.append(QString::number(n)); return n != 3; };
    ran.clear();
    EXPECT_FALSE(ConvertMirelToKs(7, 0, 1));
    EXPECT_EQ(ran, (QStringList{u8("4"), u8("3")}));
    // The steps of the build on a database without their tables: the first query fails, False.
    resetMirelSteps();
    EXPECT_FALSE(ConvertMirelToKs(7, 0, 1));
}

// The converter members call the conversion through a hook, and installing the hooks is what links
// the two.
TEST(MirelEntry, InstalledAsTheConverterMembersHook)
{
    // Cleared first, so that the check below can pass only through the install call.
    converterHooks().ConvertMirelToKs = nullptr;
    installMirelImportHooks();
    EXPECT_TRUE(converterHooks().ConvertMirelToKs);
    // The hooks are global and the fixture doesn't restore them, so the test does it itself.
    converterHooks() = ConverterHooks();
}

// DetectLayoutTypes looks at items 152 and 234 of each period and decides by name, not by the
// presence of the code. A period with neither item keeps the type it had.
TEST(MirelLayoutTypes, ItemNamesDecideThePeriod)
{
    MirelFixture f({u8(kStatements),
                    // 21: のれん decides, whatever 234 says.
                    u8("INSERT INTO [Ks_Zaihyo] VALUES (7, 21, 152, 'のれん')"),
                    u8("INSERT INTO [Ks_Zaihyo] VALUES (7, 21, 234, 'その他')"),
                    // 20: 152 of another name, 234 負ののれん.
                    u8("INSERT INTO [Ks_Zaihyo] VALUES (7, 20, 152, '営業権')"),
                    u8("INSERT INTO [Ks_Zaihyo] VALUES (7, 20, 234, '負ののれん')"),
                    // 19: 234 of another name (Null) is the old layout.
                    u8("INSERT INTO [Ks_Zaihyo] VALUES (7, 19, 234, NULL)"),
                    // 18: neither item: the period keeps its type.
                    u8("INSERT INTO [Ks_Zaihyo] VALUES (7, 18, 100, 'のれん')"),
                    u8("INSERT INTO [Ks_Zaihyo] VALUES (8, 17, 152, 'のれん')")});
    // The last entry has digits inside other text and must not be read as 17. The only row of
    // period 17 belongs to office 8, so it must not be picked up either.
    customerData().gtCustomerPeriods.PeriodNo = {u8("21"), u8("20"), u8("19"), u8("18"), u8("第17期")};
    // Start values are the opposite of the expected ones where a change is due: 0 and 0 must
    // become 1, and the 1 at index 2 must become 0. Indexes 3 and 4 start at 1, a value a reset
    // would lose.
    f.data().glngZaimuLayoutType = {};
    f.data().glngZaimuLayoutType[2] = 1;
    f.data().glngZaimuLayoutType[3] = 1;
    f.data().glngZaimuLayoutType[4] = 1;
    ASSERT_TRUE(DetectLayoutTypes(7));
    EXPECT_EQ(f.data().glngZaimuLayoutType[0], 1);
    EXPECT_EQ(f.data().glngZaimuLayoutType[1], 1);
    EXPECT_EQ(f.data().glngZaimuLayoutType[2], 0);
    EXPECT_EQ(f.data().glngZaimuLayoutType[3], 1);
    EXPECT_EQ(f.data().glngZaimuLayoutType[4], 1) << "a period number that is no number is skipped";
    // Without a database the answer is False, in contrast to a period without rows, which is True.
    converterSettings().gobjMirelDatabase = nullptr;
    EXPECT_FALSE(DetectLayoutTypes(7));
}

namespace {

// A staff list of `persons` rows for office 7, form 5, base month 平成21年3月.
QStringList staffFixture(int persons)
{
    // The second head row, form 6, has base month 平成20年3月 but 2 as its last column. It matches the
    // second review year by month alone and must still not be used.
    QStringList sql{u8(kStaffHead), u8(kStaffRows), u8("INSERT INTO [経審技術職員名簿] VALUES (7, 5, 21, 3, 1)"),
                    u8("INSERT INTO [経審技術職員名簿] VALUES (7, 6, 20, 3, 2)")};
    // Number and name are both built from i, since arg() replaces each %1 in the text: person 45
    // is 職員45. This lets a test compute which person belongs on which page and row.
    for (int i = 1; i <= persons; ++i)
        sql.append(QStringLiteral("INSERT INTO [経審技術職員名簿sub] ([事業所CD], [書式NO], [No], [社員名], [行識別]) "
                                  "VALUES (7, 5, %1, '職員%1', 1)")
                       .arg(i));
    return sql;
}

} // namespace

// The two rule generations use staff lists of different page size, 30 rows in the current one and
// 20 in the older. 45 persons fill neither evenly, so page count and last row both tell which size
// was used.
TEST(MirelTechStaff, PagesOfTheLayoutTheRulesUse)
{
    // The fixture is built inside the loop, so each generation starts from a fresh database and
    // data set.
    for (const int way : {3, 2}) {
        MirelFixture f(staffFixture(45));
        setPeriodEnds({"2009/03/31", "2008/03/31"});
        // Set directly, because ConvertTechStaff is called alone and the stored settings are read
        // by another function.
        f.data().glngZaimuCalcWay[0] = way;
        ASSERT_TRUE(ConvertTechStaff(7));
        if (way == 3) {
            // 45 = 30 + 15: two pages, the last person on page index 1, row index 14, and row 15
            // is the first free one.
            EXPECT_EQ(f.data().gtTechStaffList[0].pageCount(), 2);
            EXPECT_EQ(f.data().gtTechStaffList[0].entry(1, 14).Field1[0], u8("職員45"));
            EXPECT_TRUE(f.data().gtTechStaffList[0].entry(1, 15).Field1[0].isEmpty());
        } else {
            // 45 = 20 + 20 + 5: three pages, with the last person on page index 2, row index 4.
            EXPECT_EQ(f.data().gtTechStaffListOld[0].pageCount(), 3);
            EXPECT_EQ(f.data().gtTechStaffListOld[0].entry(2, 4).Texts[0], u8("職員45"));
            // The current list is built from it: 30 + 15.
            EXPECT_EQ(f.data().gtTechStaffList[0].pageCount(), 2);
            EXPECT_EQ(f.data().gtTechStaffList[0].entry(1, 14).Field1[0], u8("職員45"));
        }
        // Review year 1's base month has no row of 識別 1; year 2 has no end date.
        EXPECT_EQ(f.data().gtTechStaffListOld[1].pageCount(), 1);
        // The page count alone wouldn't show a wrongly used form 6, which has no persons; an empty
        // first row confirms that nothing was carried over from the first review year either.
        EXPECT_TRUE(f.data().gtTechStaffListOld[1].entry(0, 0).Texts[0].isEmpty());
        EXPECT_EQ(f.data().gtTechStaffList[2].pageCount(), 1);
    }
}

// Follows single person rows through the conversion: the name is split at its space, the birth
// date is joined into one text, and the name is then looked up in the customer's own staff to take
// over qualification and trade codes.
TEST(MirelTechStaff, PersonRowsAndTheCustomerStaffMatch)
{
    // The first name has a half-width space, the second a full-width one; both must split into the
    // same two parts. The third has no space, no row mark and no counterpart in the customer
    // staff.
    QStringList sql{u8(kStaffHead), u8(kStaffRows), u8("INSERT INTO [経審技術職員名簿] VALUES (7, 5, 21, 3, 1)"),
                    u8("INSERT INTO [経審技術職員名簿sub] VALUES (7, 5, 1, '山田 太郎', 'S', 50, 4, 1, 1, 101, 102, 0, 0, 0, "
                       "3, 5, 'A-12', 1, 0)"),
                    u8("INSERT INTO [経審技術職員名簿sub] ([事業所CD], [書式NO], [No], [社員名], [行識別]) "
                       "VALUES (7, 5, 2, '山田　太郎', 2)"),
                    u8("INSERT INTO [経審技術職員名簿sub] ([事業所CD], [書式NO], [No], [社員名]) VALUES (7, 5, 3, '鈴木')")};
    MirelFixture f(sql);
    setPeriodEnds({"2009/03/31"});
    CustomerData &customer = customerData();
    // Count and list are separate fields and have to agree, so both are set to one person.
    customer.glngCustomerStaffCount = 1;
    customer.gtCustomerStaff = QList<CustomerStaffMember>(1);
    customer.gtCustomerStaff[0].Names[0] = u8("山田");
    customer.gtCustomerStaff[0].Names[1] = u8("太郎");
    // 113 is not among the codes in the database row (101 and 102), so finding it later proves
    // that it came from the customer staff.
    customer.gtCustomerStaff[0].QualificationCodes[0] = 113;
    customer.gtCustomerStaff[0].TradeCodes = {3, 5};
    f.data().glngZaimuCalcWay[0] = 3;
    ASSERT_TRUE(ConvertTechStaff(7));
    const TechStaffList &list = f.data().gtTechStaffList[0];
    const TechStaffEntry &first = list.entry(0, 0);
    // Family and given name land in two fields, which is also the form in which the customer data
    // holds them for the match.
    EXPECT_EQ(first.Field1[0], u8("山田"));
    EXPECT_EQ(first.Field1[1], u8("太郎"));
    // Era letter, year, month and day are joined without padding: 'S', 50, 4, 1 gives S50/4/1.
    EXPECT_EQ(first.Field2, u8("S50/4/1"));
    // A row mark of 1 leaves this field empty, while the second row's mark of 2 gives "+" below.
    EXPECT_EQ(first.Field4, QString());
    EXPECT_EQ(first.Field6[0], u8("3"));
    EXPECT_EQ(first.Field7[1], u8("102"));
    EXPECT_EQ(first.Field8[0], u8("1"));
    EXPECT_EQ(first.Field9, u8("A-12"));
    // Both spellings of the name must reach the same customer record, so the one staff member
    // supplies codes to two rows.
    for (const int row : {0, 1}) {
        EXPECT_EQ(list.entry(0, row).QualificationCodes[0], 113) << row;
        EXPECT_EQ(list.entry(0, row).Field15[1], 5) << row;
    }
    EXPECT_EQ(list.entry(0, 1).Field4, u8("+"));
    EXPECT_EQ(list.entry(0, 2).QualificationCodes[0], 0) << "no match leaves the codes";
    // The older list follows the current one.
    EXPECT_EQ(f.data().gtTechStaffListOld[0].entry(0, 0).Texts[0], u8("山田"));
}

// An office without a list is a success that still cuts the lists to one page; a database without
// the tables is a failure.
TEST(MirelTechStaff, EmptyListAnswersTrueAndMissingTableFalse)
{
    MirelFixture f({u8(kStaffHead), u8(kStaffRows)});
    setPeriodEnds({"2009/03/31"});
    // Each list gets four pages and a marked entry on its first. After the call the extra pages
    // must be gone and the mark still there, so the list is shortened and not cleared.
    for (TechStaffList &list : f.data().gtTechStaffList) {
        list.resize(4);
        list.entry(0, 3).Field1[0] = u8("残る");
    }
    EXPECT_TRUE(ConvertTechStaff(7));
    for (const TechStaffList &list : f.data().gtTechStaffList) {
        EXPECT_EQ(list.pageCount(), 1);
        EXPECT_EQ(list.entry(0, 3).Field1[0], u8("残る")) << "the first page stays";
    }
    // The second fixture becomes the installed database while the first still exists; being
    // declared later, it is destroyed first.
    MirelFixture g({});
    EXPECT_FALSE(ConvertTechStaff(7));
}

// Rows are assigned to review years by position, highest form number first, without comparing a
// base month. The rule generation of each year then decides which columns are read and how the
// flags and codes are derived from each other.
TEST(MirelOtherItems, RowsFillReviewYearsInTheirRules)
{
    QStringList sql{u8(kOtherItems),
                    u8("CREATE TABLE [経理事務士] ([事業所CD] LONG, [書式NO] LONG)"),
                    u8("CREATE TABLE [経理事務士sub] ([事業所CD] LONG, [書式NO] LONG, [No] LONG, [社員名] TEXT, "
                       "[生年年号] TEXT, [生年年] SHORT, [生年月] SHORT, [生年日] SHORT, [クラス] TEXT)"),
                    // Four rows, highest form first: 9 is review year 0 (newer rules), 8 and 7 the older
                    // ones, 6 is not read.
                    u8("INSERT INTO [経審その他審査項目] ([事業所CD], [書式NO], [雇用保険有無], [健康年金保険有無], "
                       "[共済組合加入有無], [法定外補償有無], [営業年数], [初許可年号st], [初許可年st], [初許可月st], "
                       "[初許可日st], [備考], [一級経理事務士], [三級経理事務士], [研究開発当期], [研究開発前期]) "
                       "VALUES (7, 9, 3, 1, 1, 2, 35, 'S', 50, 4, 1, '備考', 2, 9, '1200', '800')"),
                    u8("INSERT INTO [経審その他審査項目] ([事業所CD], [書式NO], [雇用保険有無], [健康年金保険有無], "
                       "[賃金不払有無], [共済組合加入有無], [退職金一時金有無], [企業年金有無], [法定外補償有無], "
                       "[死亡者数前年１], [死亡者数前年２], [死亡者数前年３], [三級経理事務士]) "
                       "VALUES (7, 8, 0, 0, 0, 0, 0, 0, 0, 1, 2, NULL, 4)"),
                    u8("INSERT INTO [経審その他審査項目] ([事業所CD], [書式NO], [雇用保険有無], [健康年金保険有無], "
                       "[共済組合加入有無], [企業年金有無], [法定外補償有無]) VALUES (7, 7, 1, 2, 1, 1, 0)"),
                    u8("INSERT INTO [経審その他審査項目] ([事業所CD], [書式NO], [営業年数]) VALUES (7, 6, 99)"),
                    u8("INSERT INTO [経理事務士] VALUES (7, 3)")};
    // Clerks are inserted from 12 down to 1, so the expected order can only come from sorting by
    // [No]. Only clerk 1 has an era letter; the others have year, month and day with a Null era.
    for (int no = 12; no >= 1; --no)
        sql.append(QStringLiteral("INSERT INTO [経理事務士sub] VALUES (7, 3, %1, '事務士%1', %2, 40, 1, 2, '1')")
                       .arg(no)
                       .arg(no == 1 ? QStringLiteral("'S'") : QStringLiteral("NULL")));
    MirelFixture f(sql);
    ReviewDataSet &d = f.data();
    // Year 0 is put under the newer rules and years 1 and 2 under the older ones, so one call runs
    // both branches.
    d.glngZaimuCalcWay = {};
    d.glngZaimuCalcWay[0] = 3;
    d.glngZaimuCalcWay[1] = 2;
    d.glngZaimuCalcWay[2] = 2;
    // The one option set here shows up as 1 in Field8 of review year 2, while review year 1 gets
    // 2.
    d.glngReviewOptions[5] = 1;
    // A marker on a flag the newer rules have no source for; it has to survive the call.
    d.gtKeisinApplication[0].Kind.KindSwitch[2] = 7;
    ASSERT_TRUE(ConvertOtherReviewItems(7));

    // Newer rules: codes as stored, flags derived (code 3 gives 2), 賃金不払 untouched.
    const KeisinApplication &a0 = d.gtKeisinApplication[0];
    // The code is kept as stored, and the flag is derived from it: across this row code 3 gives
    // flag 2, code 1 gives 1 and code 2 gives 0.
    EXPECT_EQ(d.gtOtherReviewItems[0].Field7[0], 3);
    EXPECT_EQ(a0.Kind.KindSwitch[0], 2);
    EXPECT_EQ(a0.Kind.KindSwitch[1], 1);
    EXPECT_EQ(a0.Kind.KindSwitch[2], 7);
    EXPECT_EQ(a0.Kind.KindSwitch[3], 1);
    EXPECT_EQ(a0.Kind.KindSwitch[6], 0);
    EXPECT_EQ(a0.TradeFlags.Field7, 35);
    // Era letter, year, month and day become four small numbers: 'S', 50, 4, 1 gives 0, 50, 4, 1.
    EXPECT_EQ(a0.TradeFlags.Field8, (std::array<quint8, 4>{0, 50, 4, 1})) << "S is era 0";
    EXPECT_EQ(a0.TradeFlags.Field10, u8("備考"));
    EXPECT_EQ(a0.Kind.Field3[0], 2);
    // The row does hold 9 for this class, so the 0 shows that the column was passed over and not
    // that it was empty.
    EXPECT_EQ(a0.Kind.Field3[2], 0) << "the third class is not read under the newer rules";
    EXPECT_EQ(d.gtOtherReviewItems[0].Field11[0], u8("1200"));
    // The previous period's figure becomes review year 1's current one, then year 1's row
    // (older rules) does not touch it.
    EXPECT_EQ(d.gtOtherReviewItems[1].Field11[0], u8("800"));

    // Older rules, all flags 0: every code 2; accidents summed; the agreement from the options.
    const OtherReviewItems &o1 = d.gtOtherReviewItems[1];
    // The older rules go the other way, from stored flags to codes, and a flag of 0 becomes code
    // 2.
    EXPECT_EQ((std::array<qint32, 5>{o1.Field7[0], o1.Field7[1], o1.Field7[2], o1.Field7[3], o1.Field7[4]}),
              (std::array<qint32, 5>{2, 2, 2, 2, 2}));
    // 1 + 2 + Null: a missing year adds nothing and doesn't make the sum empty, hence 3.
    EXPECT_EQ(d.gtKeisinApplication[1].Kind.Field2[24], 3.0f);
    EXPECT_EQ(d.gtKeisinApplication[1].Kind.Field3[2], 4);
    EXPECT_EQ(o1.Field8, 2);
    const OtherReviewItems &o2 = d.gtOtherReviewItems[2];
    // The remaining flag values in one row: 1 stays code 1, 2 becomes code 3 and 0 becomes code 2,
    // the reverse of the derivation under the newer rules.
    EXPECT_EQ((std::array<qint32, 5>{o2.Field7[0], o2.Field7[1], o2.Field7[2], o2.Field7[3], o2.Field7[4]}),
              (std::array<qint32, 5>{1, 3, 1, 1, 2}));
    EXPECT_EQ(o2.Field8, 1);
    // The fourth row is not read.
    EXPECT_NE(d.gtKeisinApplication[2].TradeFlags.Field7, 99);

    // Twelve clerks: the first ten by [No].
    const auto &clerks = a0.Kind.Phones;
    // The clerks are kept in phone-number records: Area holds the name, Exchange the birth date
    // and Number the class. Reading these fields as phone data elsewhere would be misleading.
    EXPECT_EQ(clerks[0].Area, u8("事務士1"));
    EXPECT_EQ(clerks[0].Exchange, u8("S40/1/2"));
    // Index 9 is clerk 10, so the sort is numeric; sorted as text, 10 would follow 1 directly.
    // Clerks 11 and 12 are cut off.
    EXPECT_EQ(clerks[9].Area, u8("事務士10"));
    // Year, month and day are present, but without an era there is no usable date, so the text
    // stays empty.
    EXPECT_TRUE(clerks[1].Exchange.isEmpty());
    EXPECT_EQ(clerks[9].Number, u8("1"));
    // The clerk list is written to review year 0 and not repeated in year 1.
    EXPECT_TRUE(d.gtKeisinApplication[1].Kind.Phones[0].Area.isEmpty());
}

// Separates an empty result from a failed query: no rows leaves the data unchanged and answers
// True, a missing main table answers False. The clerk tables are absent in both halves, and the
// first shows that this alone is no failure.
TEST(MirelOtherItems, MissingTablesAndEmptyTable)
{
    MirelFixture f({u8(kOtherItems)});
    // No rows and no clerk tables: True, nothing read.
    const OtherReviewItems before = f.data().gtOtherReviewItems[0];
    EXPECT_TRUE(ConvertOtherReviewItems(7));
    EXPECT_EQ(f.data().gtOtherReviewItems[0], before);
    MirelFixture g({});
    EXPECT_FALSE(ConvertOtherReviewItems(7));
}

// Both splitters write through reference parameters and have to set each of them, even for empty
// input.
TEST(MirelSplitters, PostalCodesAndPhoneNumbers)
{
    // The cases cover full-width digits and hyphen, a missing hyphen (cut after three digits),
    // input too short for a second part, and a second part too long: 45678 is cut to 4567.
    const struct { const char *zip, *first, *second; } zips[] = {
        {"123-4567", "123", "4567"}, {"１２３－４５６７", "123", "4567"}, {"1234567", "123", "4567"},
        {"12", "12", ""}, {"", "", ""}, {"123-45678", "123", "4567"},
    };
    for (const auto &z : zips) {
        // Starts from "x", so an expected empty result proves that the parameter was written and
        // not merely left alone.
        QString a = u8("x"), b = u8("x");
        SplitZipCode(u8(z.zip), a, b);
        EXPECT_EQ(a, u8(z.first)) << z.zip;
        EXPECT_EQ(b, u8(z.second)) << z.zip;
    }
    // Numbers are taken from the right. Of four groups the last three stay, so 0120 is dropped; a
    // single group is the last part. Fifteen digits without separators are cut from the end into
    // 2345, 8901 and 34567, and the leading 12 is lost. Brackets act as separators and a trailing
    // space is ignored.
    const struct { const char *phone, *p1, *p2, *p3; } phones[] = {
        {"03-1234-5678", "03", "1234", "5678"}, {"０３（１２３４）５６７８", "03", "1234", "5678"},
        {"0120-12-345-6789", "12", "345", "6789"}, {"5678", "", "", "5678"}, {"123456789012345", "34567", "8901", "2345"},
        {"03-1234-5678 ", "03", "1234", "5678"},
    };
    for (const auto &p : phones) {
        QString a = u8("x"), b = u8("x"), c = u8("x");
        SplitTelNo(u8(p.phone), a, b, c);
        EXPECT_EQ((QStringList{a, b, c}), (QStringList{u8(p.p1), u8(p.p2), u8(p.p3)})) << p.phone;
    }
}

// Form 4 matches the newest period and is the base row, from which the company data are taken as
// well; form 3 matches the period before. Planted values and Null columns in form 3 show which
// fields are overwritten and which are left.
TEST(MirelAnalysis, BaseRowAndPeriodRows)
{
    MirelFixture f({u8(kAnalysis),
                    u8("INSERT INTO [経分申請] ([事業所CD], [書式NO], [審査基準年], [審査基準月], [審査基準日], [申請年], "
                       "[申請月], [申請日], [知事CD], [許可番号種別], [zs許可番号種別], [法人個人], [当期減価償却単], "
                       "[当期減価償却連], [会社カナ名], [郵便番号], [電話番号], [許可年], [zs許可月], [z決算（自）月], "
                       "[zz処理区分2]) VALUES (7, 4, 21, 3, 31, 21, 5, 15, '13', '般特', '一般', 2, '0', '500', 'ﾔﾏﾀﾞｹﾝｾﾂ', "
                       "'123-4567', '03-1234-5678', 10, 6, 4, 3)"),
                    u8("INSERT INTO [経分申請] ([事業所CD], [書式NO], [審査基準年], [審査基準月], [知事CD], "
                       "[許可番号種別], [当期減価償却単]) VALUES (7, 3, 20, 3, NULL, NULL, '700')")});
    // Index 2 has no end date and index 3 has one without a row; both cases must pass without
    // failing the step.
    setPeriodEnds({"2009/03/31", "2008/03/31", "", "2006/03/31"});
    // The row has no address. It is taken from the customer data and joined without separators:
    // 東京都, 千代田区 and 1-1 give 東京都千代田区1-1.
    customerData().gtCustomer.Address = {u8("東京都"), u8("千代田区"), u8("1-1")};
    ReviewDataSet &d = f.data();
    d.glngZaimuCalcWay[0] = 3;
    d.glngZaimuCalcWay[1] = 3;
    // Two markers in period 1 whose source columns are both Null in form 3; one is expected to
    // survive and the other to be blanked.
    d.gtBunsekiApplication[1].PreviousLicenceKind[0] = 9;
    d.gtBunsekiApplication[1].PreviousApplication(0, 0) = u8("old");
    // The second argument is the company kind of the conversion, 1. It applies where a row has no
    // kind of its own.
    ASSERT_TRUE(ConvertBunsekiApplication(7, 1));
    const BunsekiApplication &a0 = d.gtBunsekiApplication[0];
    // Month and day are padded to two digits, so 5 becomes 05. The same text goes to the customer
    // periods and to the company information.
    EXPECT_EQ(customerData().gtCustomerPeriods.ApplicationDate, u8("平成21年05月15日"));
    EXPECT_EQ(d.gtCompanyInfo.Dates[5], u8("平成21年05月15日"));
    EXPECT_EQ(a0.PreviousLicenceKind[0], 3);
    EXPECT_EQ(a0.PreviousLicenceKind[1], 0);
    EXPECT_EQ(a0.PreviousApplication(0, 0), u8("13"));
    // The row's [法人個人] of 2 overrides the 1 passed to the call.
    EXPECT_EQ(a0.CompanyKind, 2);
    EXPECT_EQ(a0.Field5, (std::array<quint8, 3>{21, 3, 31}));
    // Half-width kana are widened, and the separate voicing mark is merged with its letter: ﾀ
    // followed by ﾞ becomes the single ダ.
    EXPECT_EQ(a0.Readings[0], u8("ヤマダケンセツ"));
    EXPECT_EQ(a0.Zip, (std::array<QString, 2>{u8("123"), u8("4567")}));
    EXPECT_EQ(a0.Phone.Exchange, u8("1234"));
    EXPECT_EQ(a0.Address, u8("東京都千代田区1-1"));
    EXPECT_EQ(d.gtBunsekiKikan[0].Field2[0], 10);
    EXPECT_EQ(d.gtBunsekiKikan[0].Field2[3], 6);
    EXPECT_EQ(d.gtBunsekiKikan[0].Field3[4], 4);
    EXPECT_EQ(d.gtBunsekiKikan[0].Field6[2], u8("3"));
    // Generation 3: period 0's consolidated figure went to period 1 and decided period 0's
    // group-2 flag, then period 1's own row replaced it.
    EXPECT_EQ(d.gbytBunsekiZeroFlags[0], 1) << "0 is zero";
    EXPECT_EQ(d.gbytBunsekiZeroFlags[21], 0);
    // Two sources write to this place, 500 from form 4 and 700 from form 3. The order of writing
    // decides, and the period's own row has to come last.
    EXPECT_EQ(d.gtBunsekiApplication[1].Depreciation[0], u8("700"));
    EXPECT_EQ(d.gbytBunsekiZeroFlags[22], 1) << "period 2 has no figure";
    // Null [知事CD] gives the empty text, Null kind leaves the kind.
    EXPECT_TRUE(d.gtBunsekiApplication[1].PreviousApplication(0, 0).isEmpty());
    EXPECT_EQ(d.gtBunsekiApplication[1].PreviousLicenceKind[0], 9);
    // Periods without a row keep the company kind of the conversion.
    EXPECT_EQ(d.gtBunsekiApplication[3].CompanyKind, 1);
    // Period 1 does have a row, but its [法人個人] is Null, so the kind of the conversion stays here
    // too.
    EXPECT_EQ(d.gtBunsekiApplication[1].CompanyKind, 1);
}

// The table stores years without an era, so the era has to be worked out from the period's end
// date. Each case builds a database with a single row.
TEST(MirelAnalysis, ApplicationDateEra)
{
    // The day is kept as text so that NULL can be put into the statement unquoted. In the third
    // case the period ends in 平成31 and the application year is 1: read as 平成 that would be 1989,
    // thirty years before the period, so 令和1 is the answer.
    const struct { const char *end; int baseYear, applicationYear; const char *day, *expected; } cases[] = {
        {"2009/03/31", 21, 21, "15", "平成21年05月15日"},
        // A period ending in 令和: the application is not read as 平成.
        {"2020/03/31", 2, 2, "15", "令和02年05月15日"},
        // A period ending in 平成31 with an application in 令和1.
        {"2019/03/31", 31, 1, "15", "令和01年05月15日"},
        // [申請日] Null: no date, nothing changes.
        {"2009/03/31", 21, 21, "NULL", "unchanged"},
    };
    for (const auto &c : cases) {
        MirelFixture f({u8(kAnalysis),
                        QStringLiteral("INSERT INTO [経分申請] ([事業所CD], [書式NO], [審査基準年], [審査基準月], [申請年], "
                                       "[申請月], [申請日]) VALUES (7, 1, %1, 3, %2, 5, %3)")
                            .arg(c.baseYear)
                            .arg(c.applicationYear)
                            .arg(QString::fromLatin1(c.day))});
        setPeriodEnds({c.end});
        // A planted text; it shows that a row without a day leaves the date alone and doesn't
        // blank it, while the step still answers True.
        customerData().gtCustomerPeriods.ApplicationDate = u8("unchanged");
        ASSERT_TRUE(ConvertBunsekiApplication(7, 1));
        EXPECT_EQ(customerData().gtCustomerPeriods.ApplicationDate, u8(c.expected)) << c.end;
    }
}

namespace {

// Amount cells are variants that may be empty or hold different number types; going through
// Decimal makes them comparable. An empty cell counts as 0, so an expectation of 0 through this
// helper doesn't tell an untouched cell from a stored zero.
vb::Decimal dec(const vb::Variant &value)
{
    return value.isEmpty() ? vb::Decimal() : vb::CDec(value);
}

} // namespace

// A past amount is scaled by its month count over its denominator, and the before-previous period
// is added the same way. Trade codes become row indexes, the "other" amounts go to row 31 and the
// totals to row 32. The test runs once under each rule generation.
TEST(MirelCompletedWorks, PastPeriodsConvertedByTheirMonths)
{
    MirelFixture f({u8(kWorksHead), u8(kWorksRows),
                    // Review year 0 (base 平成21年3月), form 4; review year 1 has no head row.
                    u8("INSERT INTO [経審完成高] ([事業所CD], [書式NO], [基準決算年end], [基準決算月end], [基準決算年st], "
                       "[基準決算月st], [年平均], [評価の特例], [他基準完成高], [他前期完成高], [他前期月], [他前期月分母], "
                       "[元他基準完成高]) VALUES (7, 4, 21, 3, 20, 4, NULL, 2, 50, 100, 12, 12, 40)"),
                    u8("INSERT INTO [経審完成高詳細] VALUES (7, 4, 10, 1000, 900, 12, 9, NULL, NULL, NULL, 800, 90, 12, 12)"),
                    u8("INSERT INTO [経審完成高詳細] VALUES (7, 4, 20, 0, 400, 6, 6, 1000, 6, 12, NULL, NULL, NULL, NULL)"),
                    u8("INSERT INTO [経審完成高詳細] VALUES (7, 4, 30, 0, 300, 12, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"),
                    u8("INSERT INTO [経審完成高詳細] VALUES (7, 4, 50, 200, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"),
                    u8("INSERT INTO [経審完成高詳細] VALUES (7, 4, 51, 70, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)")});
    setPeriodEnds({"2009/03/31", "2008/03/31"});
    ReviewDataSet &d = f.data();
    d.glngZaimuCalcWay[0] = 2;
    // The text belonging to the before-previous period of the first trade. That period is Null in
    // the row, so the text must not be replaced.
    d.gtKeisinApplication[0].TradeTexts(0, 1) = u8("kept");
    // A marker in the prime amounts: generation 2 must leave the 5, generation 3 must replace it.
    d.gtOtherReviewItems[0].Field12(0, 0) = vb::Variant(qint32(5));
    // A copy of the whole record, compared afterwards, shows that a review year without a head row
    // is not touched in any field.
    const KeisinApplication before1 = d.gtKeisinApplication[1];
    ASSERT_TRUE(ConvertCompletedWorks(7));
    const KeisinApplication &a = d.gtKeisinApplication[0];
    EXPECT_EQ(dec(a.CompletedWorks(0, 0)), vb::Decimal(1000));
    // 900 x 12 / 9 = 1200. Only the previous period counts, as the before-previous columns are
    // Null.
    EXPECT_EQ(dec(a.CompletedWorks(0, 1)), vb::Decimal(1200));
    EXPECT_EQ(dec(a.CompletedWorks(0, 2)), vb::Decimal(0));
    // The calculation is kept as text for the form, with thousands separators in the result.
    EXPECT_EQ(a.TradeTexts(0, 0), u8("900 x 12/9 = 1,200"));
    EXPECT_EQ(a.TradeTexts(0, 1), u8("kept"));
    EXPECT_EQ(dec(a.CompletedWorks(1, 1)), vb::Decimal(900)) << "400 x 6/6 + 1,000 x 6/12";
    EXPECT_EQ(dec(a.CompletedWorks(2, 1)), vb::Decimal(0)) << "denominator 0";
    // A denominator of 0 doesn't raise an error: the amount counts as 0, and the text still shows
    // the figures as they were stored.
    EXPECT_EQ(a.TradeTexts(2, 0), u8("300 x 12/0 = 0"));
    EXPECT_EQ(dec(a.CompletedWorks(4, 0)), vb::Decimal(200)) << "code 50 is とび";
    EXPECT_EQ(dec(a.CompletedWorks(29, 0)), vb::Decimal(70)) << "code 51 is a breakdown row";
    // Row 31 has no detail row behind it; its amounts come from the head row, 50 as stored and 100
    // x 12/12 = 100.
    EXPECT_EQ(dec(a.CompletedWorks(31, 0)), vb::Decimal(50));
    EXPECT_EQ(dec(a.CompletedWorks(31, 1)), vb::Decimal(100));
    // Totals: rows 0-27 and 31, not the breakdown row.
    EXPECT_EQ(dec(a.CompletedWorks(32, 0)), vb::Decimal(1250));
    // 1200 + 900 + 0 + 100 = 2200, summed from the scaled amounts and not from the stored ones.
    EXPECT_EQ(dec(a.CompletedWorks(32, 1)), vb::Decimal(2200));
    EXPECT_EQ(a.Field7, 1) << "[年平均] Null";
    EXPECT_EQ(a.Field8, 0);
    // Start and end of the base period come from the head row, 平成20年4月 to 平成21年3月.
    EXPECT_EQ(a.Dates(1, 0).Year, 20);
    EXPECT_EQ(a.Dates(1, 1).Month, 3);
    // Generation 2 leaves the prime amounts; review year 1 keeps its reset.
    EXPECT_EQ(d.gtOtherReviewItems[0].Field12(0, 0), vb::Variant(qint32(5)));
    EXPECT_TRUE(d.gtOtherReviewItems[0].Field13(0, 0).isEmpty());
    EXPECT_EQ(d.gtKeisinApplication[1], before1);

    // Generation 3 fills the prime amounts as well.
    d.glngZaimuCalcWay[0] = 3;
    // A second call on data already converted; it overwrites its results and does not add to them.
    ASSERT_TRUE(ConvertCompletedWorks(7));
    const OtherReviewItems &o = d.gtOtherReviewItems[0];
    EXPECT_EQ(dec(o.Field12(0, 0)), vb::Decimal(800));
    EXPECT_EQ(dec(o.Field12(0, 1)), vb::Decimal(90));
    // The "other" line has its own prime amount in the head row, placed at index 31 as in the main
    // table.
    EXPECT_EQ(dec(o.Field12(31, 0)), vb::Decimal(40));
    EXPECT_EQ(o.Field13(0, 0), u8("90 x 12/12 = 90"));
}

TEST(MirelCompletedWorks, NoTableFailsNoRowsPass)
{
    // Only the head table exists. Without a head row the detail table isn't needed, so its absence
    // doesn't fail the step.
    MirelFixture f({u8(kWorksHead)});
    EXPECT_TRUE(ConvertCompletedWorks(7));
    MirelFixture g({});
    EXPECT_FALSE(ConvertCompletedWorks(7));
}

namespace {

// Runs the review-application step on one row for review year 0 (base 平成21年3月) with the
// given columns, under rule generation `g`.
void reviewRow(MirelFixture *&fixture, const QString &columns, const QString &values, qint32 g)
{
    // Assigned before the assertion below, so the caller receives the fixture even when the step
    // fails; the caller must delete it, which the tests do through a unique_ptr. Empty columns and
    // values add no comma, so the row then holds just the four key columns.
    fixture = new MirelFixture({u8(kReview), u8("INSERT INTO [経審申請] ([事業所CD], [書式NO], [審査基準年], [審査基準月]")
                                                 + (columns.isEmpty() ? QString() : u8(", ") + columns)
                                                 + u8(") VALUES (7, 1, 21, 3") + (values.isEmpty() ? QString() : u8(", ") + values)
                                                 + u8(")")});
    setPeriodEnds({"2009/03/31", "2008/03/31", "2007/03/31"});
    // Set on the new fixture and before the step, since the generation decides which fields the
    // row fills.
    fixture->data().glngZaimuCalcWay[0] = g;
    ASSERT_TRUE(ConvertKeisinApplication(7));
}

} // namespace

// The table walks through the kind of application and the addressee; the block before it covers
// business years and first licence, which are read from this row under the older rules.
TEST(MirelReviewApplication, ApplicationKindAndAddressee)
{
    // Without an addressee class the result is 3, a governor, and the prefecture name is looked up
    // by number: 13 is 東京都, while a missing number and 48, beyond the 47 prefectures, both give
    // the first, 北海道. Class 4 takes the free text of [知事名] instead, and class 1 has neither name.
    const struct { const char *columns, *values; std::array<qint32, 3> kinds; qint32 code, addressee; const char *prefecture, *name; } cases[] = {
        {"[申請時区分]", "4", {0, 1, 1}, 4, 3, "北海道", ""},
        {"", "", {1, 0, 1}, 0, 3, "北海道", ""},
        {"[宛先知事CD]", "13", {1, 0, 1}, 0, 3, "東京都", ""},
        {"[宛先知事CD]", "48", {1, 0, 1}, 0, 3, "北海道", ""},
        {"[宛先区分CD], [知事名]", "4, '知事'", {1, 0, 1}, 0, 0, "", "知事"},
        {"[宛先区分CD], [申請時区分]", "1, 2", {1, 0, 0}, 2, 1, "", ""},
    };
    // Older rules: business years and the first licence; "S" is era 0.
    {
        MirelFixture *raw = nullptr;
        reviewRow(raw, u8("[営業年数], [初許可年号st], [初許可年st]"), u8("35, 'S', 50"), 2);
        std::unique_ptr<MirelFixture> f(raw);
        const KeisinTradeFlags &flags = f->data().gtKeisinApplication[0].TradeFlags;
        EXPECT_EQ(flags.Field7, 35);
        EXPECT_EQ(flags.Field8[0], 0);
        EXPECT_EQ(flags.Field8[1], 50);
    }
    for (const auto &c : cases) {
        MirelFixture *f = nullptr;
        reviewRow(f, u8(c.columns), u8(c.values), 3);
        // Takes ownership for this round, so the fixture is gone and the globals are reset before
        // the next case builds its own.
        std::unique_ptr<MirelFixture> owner(f);
        const KeisinHeadRecord &head = f->data().gtKeisinApplicationHeader[0].Head;
        EXPECT_EQ(head.Field1, c.kinds) << c.columns << c.values;
        EXPECT_EQ(head.Field4, c.code) << c.values;
        EXPECT_EQ(head.Field2, c.addressee) << c.values;
        EXPECT_EQ(head.Field3[1], u8(c.prefecture)) << c.values;
        EXPECT_EQ(head.Field3[2], u8(c.name)) << c.values;
    }
}

// Two rows under the two rule generations: trade flags, choice of equity figure, staff counts,
// agency number, and the different places where technical staff and profit are kept.
TEST(MirelReviewApplication, TradesEquityStaffAndAgency)
{
    MirelFixture *raw = nullptr;
    reviewRow(raw, u8("[kk電気], [st電気], [st管], [資本識別], [基準決算], [前期決算], [自己資本額], [前期建設使用人], "
                      "[前期兼業使用人], [登録機関番号], [技術職員数]"),
              u8("2, 9, 'x', 1, 100, 80, 120, 5, 2, 123, 17"), 2);
    std::unique_ptr<MirelFixture> f(raw);
    ReviewDataSet &d = f->data();
    const KeisinTradeFlags &flags = d.gtKeisinApplication[0].TradeFlags;
    EXPECT_EQ(flags.TradeFlag[7], 2);
    // The stored 9 and the text 'x' both become -1. The second half shows the other outcome, a
    // stored 1 giving 0.
    EXPECT_EQ(flags.Field2[7], -1) << "st 9";
    EXPECT_EQ(flags.Field2[8], -1) << "no number";
    // A corporation (the conversion's kind) with [資本識別] 1: 自己資本額 replaces 基準決算.
    EXPECT_EQ(vb::CDec(flags.Field3[0]), vb::Decimal(120));
    EXPECT_EQ(vb::CDec(flags.Field3[2]), vb::Decimal(80));
    const auto &counts = d.gtBunsekiApplication[0].Field18;
    // The third count is the sum of the first two, 5 + 0 = 5, and the fifth adds the fourth to it,
    // 5 + 2 = 7. The officers column is Null and counts as 0.
    EXPECT_EQ((std::array<qint32, 5>{counts(1, 0), counts(1, 1), counts(1, 2), counts(1, 3), counts(1, 4)}),
              (std::array<qint32, 5>{5, 0, 5, 2, 7}));
    // The agency number is padded with zeros to six digits, so 123 becomes 000123.
    EXPECT_EQ(d.gtKeisinApplicationHeader[0].Head.Field7, u8("000123"));
    EXPECT_EQ(d.gtKeisinApplicationHeader[0].Head.Field6, 2) << "Null gives 2";
    EXPECT_EQ(flags.Field6, 17);
    // [初許可年号st] Null counts as H: era 1.
    EXPECT_EQ(flags.Field8[0], 1);

    // [st電気] 1 and [資本識別] 2 under the newer rules; previous-year profit to year 1.
    MirelFixture *raw2 = nullptr;
    // Destroys the first fixture before the next one is built; the references d, flags and counts
    // must not be used after this line.
    f.reset();
    reviewRow(raw2, u8("[st電気], [資本識別], [基準決算], [自己資本額], [技術職員数], [当年営業利益], [前年営業利益]"),
              u8("1, 2, 100, 120, 17, '300', '250'"), 3);
    std::unique_ptr<MirelFixture> g(raw2);
    const ReviewDataSet &e = g->data();
    EXPECT_EQ(e.gtKeisinApplication[0].TradeFlags.Field2[7], 0);
    // With [資本識別] 2 the 基準決算 figure of 100 stays and the 自己資本額 of 120 is ignored.
    EXPECT_EQ(vb::CDec(e.gtKeisinApplication[0].TradeFlags.Field3[0]), vb::Decimal(100));
    // Under the newer rules the technical staff count goes as text to the other review items;
    // under the older rules it was a number in the trade flags.
    EXPECT_EQ(e.gtOtherReviewItems[0].Field6, u8("17"));
    EXPECT_EQ(e.gtOtherReviewItems[0].Field5[0], u8("300"));
    EXPECT_EQ(e.gtOtherReviewItems[1].Field5[0], u8("250"));
}

TEST(MirelReviewApplication, NoTableFails)
{
    MirelFixture f({});
    EXPECT_FALSE(ConvertKeisinApplication(7));
}

namespace {

// Has the amount and sign columns that kStatements lacks, because the end-to-end tests convert
// real figures. Rows are inserted by position with ten values, so keep the column order.
const char *const kKsFull = "CREATE TABLE [Ks_Zaihyo] ([事業所CD] LONG, [決算期] LONG, [建設科目CD] LONG, [建設科目名] TEXT, "
                            "[入力金額] DOUBLE, [金額] DOUBLE, [税抜金額] DOUBLE, [内部処理正負] YESNO, "
                            "[法人非印刷識別] YESNO, [個人非印刷識別] YESNO)";
// Created next to kKsFull and left without rows in both end-to-end tests.
const char *const kIpFull = "CREATE TABLE [Ip_Zaihyo] ([事業所CD] LONG, [決算期] LONG, [一般科目CD] LONG, [一般科目名] TEXT, "
                            "[一般科目金額] DOUBLE)";

// One office (7) with two net-assets years (periods 21 and 20) in a database file.
QString endToEndDatabase(const QString &folder, bool withStatements, const QStringList &extraRows = {})
{
    // The application, works, staff and other-item tables stay empty, as those steps fail on a
    // missing table but pass on an empty one.
    QStringList sql{u8("CREATE TABLE [版] ([No] LONG)"), u8(kAnalysis), u8(kReview), u8(kWorksHead), u8(kWorksRows),
                    u8(kStaffHead), u8(kStaffRows), u8(kOtherItems)};
    if (withStatements) {
        sql << u8(kKsFull) << u8(kIpFull);
        for (int period : {21, 20}) {
            // Item 152 named のれん makes the period a net-assets year. The sales figure is derived
            // from the period number, 21 giving 21000000, so a result that lands in the wrong year
            // can be recognised by its amount.
            sql << u8("INSERT INTO [Ks_Zaihyo] VALUES (7, %1, 152, 'のれん', 1000, 0, 0, 0, 0, 0)").arg(period)
                << u8("INSERT INTO [Ks_Zaihyo] VALUES (7, %1, 400, '完成工事高', %2, 0, 0, 0, 0, 0)").arg(period).arg(period * 1000000)
                << u8("INSERT INTO [Ks_Zaihyo] VALUES (7, %1, 319, '純資産合計', 5555500, 0, 0, 0, 0, 0)").arg(period);
        }
    }
    const QString path = folder + QStringLiteral("/m.mdb");
    // The extra rows come last because they insert into tables created by the statements before
    // them.
    EXPECT_TRUE(testsupport::makeSqliteFile(path, sql + extraRows));
    return path;
}

} // namespace

// Goes through the public FileControl members as a host would: the customer data is read from a
// file, the result is written to a file and checked after loading it again. No fixture is used, so
// the test sets up and clears the globals itself.
TEST(MirelMembers, NetAssetsYearsEndToEnd)
{
    ReviewDataOverride fresh;
    resetMirelSteps();
    installMirelImportHooks();
    // Blanks the stored rule settings, since values left by another test would change the
    // generation used here.
    for (int i = 0; i < 5; ++i)
        MirelFixture::setCalcWay(i, QString());
    const QString folder = testsupport::freshFolder(QStringLiteral("mirelmembers"));
    const QString review = folder + QStringLiteral("/review.tdt");
    const QString customer = folder + QStringLiteral("/customer.dat");
    CustomerData c;
    c.gtCustomerPeriods.PeriodNo = {u8("21"), u8("20"), QString(), QString(), QString()};
    c.gtCustomerPeriods.EndDate = {u8("2009/03/31"), u8("2008/03/31"), QString(), QString(), QString()};
    ASSERT_TRUE(testsupport::writeFile(customer, *encodeCustomerFile(c)));

    Result<database::Database> opened = database::defaultWorkspace()->OpenDatabase(endToEndDatabase(folder, true));
    ASSERT_TRUE(opened) << opened.error().toStdString();
    // FileControl receives plain QObject pointers to these two wrappers, so both must outlive
    // every call made with them.
    database::DatabaseObject db(std::move(*opened));
    database::WorkspaceObject workspace(database::defaultWorkspace());
    FileControl control;
    control.setQuiet(true);
    QObject *ws = &workspace;
    QObject *one = &db;
    ASSERT_TRUE(control.ConverMirelToKorvan(review, customer, ws, one, 7, 0, 1)) << control.messages().join(u'\n').toStdString();
    EXPECT_EQ(reviewData().glngPrefCode, 0);

    // Clears the data set between conversion and loading, so the values checked below come from
    // the written file and not from memory.
    InitReviewDataSet();
    ASSERT_TRUE(control.LoadFile(review));
    const ReviewDataSet &d = reviewData();
    EXPECT_EQ(d.gtReviewExtra.Numbers[0], 2) << "source kind";
    EXPECT_EQ(d.glngZaimuLayoutType[0], 1);
    // The database holds yen and the statements thousands of yen: 21000000 becomes 21000, and
    // period 20 gives 20000.
    EXPECT_EQ(vb::CDbl(d.gtHojinZaimu[0].PL[0]), 21000);
    EXPECT_EQ(vb::CDbl(d.gtHojinZaimu[1].PL[0]), 20000);
    // 5555500 yen becomes 5555.5, so the balance sheet keeps the part below one thousand. The
    // review equity checked next is a whole number, 5555, with the fraction dropped and not
    // rounded up.
    EXPECT_EQ(vb::CDbl(d.gtHojinZaimu[0].BS[111]), 5555.5);
    EXPECT_EQ(vb::CDbl(d.gtKeisinApplication[0].TradeFlags.Field3[0]), 5555) << "review equity";
    EXPECT_EQ(vb::CDbl(d.gtHojinZaimu[0].Cost[30]), 1);

    // The four-database form: the switch is taken first, then a missing database fails.
    QObject *none = nullptr;
    // The last argument is the review-only switch. The missing third database makes the call fail,
    // and the next check shows that the switch has been stored all the same.
    EXPECT_FALSE(control.ConverMirelToKorvanEx(review, customer, ws, one, one, none, one, 7, 0, 1, false, true));
    EXPECT_TRUE(converterSettings().gbolQuenOnly);
    // All four given: the review-only form reads the changes in net assets, which this office
    // lacks, so the year fails and the member with it.
    EXPECT_FALSE(control.ConverMirelToKorvanEx(review, customer, ws, one, one, one, one, 7, 0, 1, false, true));
    EXPECT_EQ(reviewData().glngPrefCode, 0);
    // The same call without the review-only switch succeeds on the same database, so the failure
    // before it came from the switch alone.
    ASSERT_TRUE(control.ConverMirelToKorvanEx(review, customer, ws, one, one, one, one, 7, 0, 1, false, false));
    InitReviewDataSet();
    ASSERT_TRUE(control.LoadFile(review));
    EXPECT_EQ(vb::CDbl(reviewData().gtHojinZaimu[1].PL[0]), 20000);

    // The settings may still refer to the database objects of this test, so they are cleared
    // before those objects go out of scope.
    converterSettings() = ConverterSettings();
    converterHooks() = ConverterHooks();
    InitCustomerData();
}

// One conversion with two net-assets years and three years of the old layout, to show that each
// year takes its own path and both results end up in the same review file.
TEST(MirelMembers, BothLayoutsEndToEnd)
{
    ReviewDataOverride fresh;
    resetMirelSteps();
    installMirelImportHooks();
    for (int i = 0; i < 5; ++i)
        MirelFixture::setCalcWay(i, QString());
    const QString folder = testsupport::freshFolder(QStringLiteral("mirelbothlayouts"));
    const QString review = folder + QStringLiteral("/review.tdt");
    const QString customer = folder + QStringLiteral("/customer.dat");
    CustomerData c;
    c.gtCustomerPeriods.PeriodNo = {u8("21"), u8("20"), u8("19"), u8("18"), u8("17")};
    c.gtCustomerPeriods.EndDate = {u8("2009/03/31"), u8("2008/03/31"), u8("2007/03/31"), u8("2006/03/31"),
                                   u8("2005/03/31")};
    ASSERT_TRUE(testsupport::writeFile(customer, *encodeCustomerFile(c)));

    // Years 0 and 1 carry goodwill (net-assets layout); years 2-4 are of the old layout.
    QStringList rows;
    // These periods have neither item 152 nor item 234, so nothing marks them as net-assets years
    // and they keep layout type 0.
    for (int period : {19, 18, 17}) {
        rows << u8("INSERT INTO [Ks_Zaihyo] VALUES (7, %1, 400, '完成工事高', %2, 0, 0, 0, 0, 0)").arg(period).arg(period * 1000000)
             << u8("INSERT INTO [Ks_Zaihyo] VALUES (7, %1, 616, '別途積立金', 3000000, 0, 0, 0, 0, 0)").arg(period);
    }
    // The helper itself supplies periods 21 and 20; the rows built above extend the same statement
    // table.
    const QString path = endToEndDatabase(folder, true, rows);
    Result<database::Database> opened = database::defaultWorkspace()->OpenDatabase(path);
    ASSERT_TRUE(opened) << opened.error().toStdString();
    database::DatabaseObject db(std::move(*opened));
    database::WorkspaceObject workspace(database::defaultWorkspace());
    FileControl control;
    control.setQuiet(true);
    QObject *ws = &workspace;
    QObject *one = &db;
    ASSERT_TRUE(control.ConverMirelToKorvan(review, customer, ws, one, 7, 0, 1)) << control.messages().join(u'\n').toStdString();

    InitReviewDataSet();
    ASSERT_TRUE(control.LoadFile(review));
    const ReviewDataSet &d = reviewData();
    EXPECT_EQ(d.glngZaimuLayoutType[1], 1);
    EXPECT_EQ(d.glngZaimuLayoutType[2], 0);
    EXPECT_EQ(vb::CDbl(d.gtHojinZaimu[0].BS[111]), 5555.5) << "net-assets balance sheet";
    // Index 4 is period 17: 17000000 yen gives 17000. The amount also confirms that the oldest
    // year was not mixed up with a neighbour.
    EXPECT_EQ(vb::CDbl(d.gtHojinZaimu[4].PL[0]), 17000) << "old-layout profit and loss";
    // The 3000000 yen of item 616 arrive as 3000 in the appropriation, which is in thousands as
    // well.
    EXPECT_EQ(vb::CDbl(d.gtHojinZaimu[2].Appr[11]), 3000) << "old-layout appropriation";
    // The item name is stored in shortened form: 別途積立金 in the table becomes 別途 here.
    EXPECT_EQ(d.gtHojinZaimu[2].ApprName[34], u8("別途"));

    converterSettings() = ConverterSettings();
    converterHooks() = ConverterHooks();
    InitCustomerData();
}
