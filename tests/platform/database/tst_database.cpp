#include <database.h>
#include <databaseobject.h>
#include <jetdatabase.h>
#include <jetreading.h>

#include <date.h>
#include <format.h>

#include "jetbuilder.h"

#include <sqlitefixture.h>
#include <addressspacecap.h>
#include <jetreaderlimits.h>
#include <testsupport.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDataStream>
#include <QFile>
#include <QFileInfo>

using namespace database;

namespace {

QString fixture()
{
    const QString path = testsupport::freshFolder(QStringLiteral("db")) + QStringLiteral("/t.dat");
    const bool made = testsupport::makeSqliteFile(path, {
        QStringLiteral("CREATE TABLE tItem (ID INTEGER, Code TEXT, Name TEXT, Other1 TEXT)"),
        QStringLiteral("INSERT INTO tItem VALUES (2, '0600000', '札幌市中央区', NULL)"),
        QStringLiteral("INSERT INTO tItem VALUES (1, '0600000', '北海道', 'x')"),
        QStringLiteral("INSERT INTO tItem VALUES (3, '1000001', '千代田', '')"),
    });
    EXPECT_TRUE(made);
    return path;
}

} // namespace

TEST(Database, RunsBoundQueriesAndWalksTheRows)
{
    Result<Database> db = defaultWorkspace()->OpenDatabase(fixture());
    ASSERT_TRUE(db) << db.error().toStdString();

    Result<Recordset> rs = db->OpenRecordset(
        QStringLiteral("SELECT [Name], [Other1] FROM [tItem] WHERE [Code] = ? ORDER BY [ID]"),
        {QStringLiteral("0600000")});
    ASSERT_TRUE(rs) << rs.error().toStdString();
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_FALSE(rs->isBOF());
    EXPECT_EQ(rs->text(QStringLiteral("name")), QStringLiteral("北海道")); // Jet ignored letter case
    rs->MoveNext();
    EXPECT_EQ(rs->field(QStringLiteral("Name")).toString(), QStringLiteral("札幌市中央区"));
    EXPECT_TRUE(rs->field(QStringLiteral("Other1")).isNull());
    EXPECT_TRUE(rs->text(QStringLiteral("Other1")).isEmpty());
    EXPECT_FALSE(rs->hasField(QStringLiteral("Code")));
    EXPECT_TRUE(rs->field(QStringLiteral("Code")).isNull());
    rs->MoveNext();
    EXPECT_TRUE(rs->isEOF());
    EXPECT_TRUE(rs->field(QStringLiteral("Name")).isNull());
    rs->MoveFirst();
    EXPECT_EQ(rs->text(QStringLiteral("Name")), QStringLiteral("北海道"));
}

TEST(Database, NoRowIsBothBeginningAndEnd)
{
    Result<Database> db = Database::openReadOnly(fixture());
    ASSERT_TRUE(db);
    Result<Recordset> rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tItem WHERE Code = ?"), {QStringLiteral("9")});
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->isBOF());
    EXPECT_TRUE(rs->isEOF());
}

TEST(Database, TypedTextStaysAValueNeverSql)
{
    Result<Database> db = Database::openReadOnly(fixture());
    ASSERT_TRUE(db);
    Result<Recordset> rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tItem WHERE Code = ?"),
                                             {QStringLiteral("' OR '1'='1")});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 0);
}

TEST(Database, OpensReadOnly)
{
    const QString path = fixture();
    Result<Database> db = Database::openReadOnly(path);
    ASSERT_TRUE(db);
    EXPECT_FALSE(db->OpenRecordset(QStringLiteral("DELETE FROM tItem")));
    Result<Recordset> rs = db->OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM tItem"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->field(QStringLiteral("n")).toLongLong(), 3);
}

TEST(Database, RefusesWhatIsNoDatabaseOrNoQuery)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("notdb"));
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/text.dat"), QByteArray(4096, 'x')));
    EXPECT_FALSE(Database::openReadOnly(folder + QStringLiteral("/text.dat")));
    EXPECT_FALSE(Database::openReadOnly(folder + QStringLiteral("/missing.dat")));
    EXPECT_FALSE(Database::openReadOnly(folder));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/missing.dat"))); // opening created nothing

    Result<Database> db = Database::openReadOnly(fixture());
    ASSERT_TRUE(db);
    EXPECT_FALSE(db->OpenRecordset(QStringLiteral("SELECT * FROM tMissing")));
    // A placeholder left without its value would silently match NULL.
    EXPECT_FALSE(db->OpenRecordset(QStringLiteral("SELECT * FROM tItem WHERE Code = ?")));
}

namespace {

// A file of the Jet kinds the way a user's database declares them.
QString jetKindsFixture()
{
    const QString path = testsupport::freshFolder(QStringLiteral("kinds")) + QStringLiteral("/k.dat");
    const bool made = testsupport::makeSqliteFile(path, {
        QStringLiteral("CREATE TABLE T_A (ID LONG, Flag YESNO, Amount CURRENCY, Day DATETIME, Kind BYTE, "
                       "Small SHORT, Rate DOUBLE, Name TEXT(50))"),
        QStringLiteral("CREATE TABLE T_B (ID LONG, Name TEXT)"),
        QStringLiteral("INSERT INTO T_A VALUES (1, -1, '1234.5678', '2019-05-01 00:00:00', 7, 12, 0.5, 'abc')"),
        QStringLiteral("INSERT INTO T_A VALUES (2, 0, NULL, NULL, NULL, NULL, NULL, NULL)"),
        QStringLiteral("INSERT INTO T_B VALUES (1, 'first')"),
        QStringLiteral("INSERT INTO T_B VALUES (2, 'second')"),
    });
    EXPECT_TRUE(made);
    return path;
}

void expectJetKinds(const Recordset &rs)
{
    EXPECT_EQ(rs.value(QStringLiteral("Flag")), vb::Variant(true));
    EXPECT_EQ(rs.value(QStringLiteral("Flag")).toInteger(), -1);
    EXPECT_EQ(rs.value(QStringLiteral("Amount")), vb::Variant::currency(12345678));
    EXPECT_EQ(rs.value(QStringLiteral("Day")), vb::Variant(vb::DateSerial(2019, 5, 1)));
    EXPECT_EQ(rs.value(QStringLiteral("Kind")), vb::Variant(quint8(7)));
    EXPECT_EQ(rs.value(QStringLiteral("Small")), vb::Variant(qint16(12)));
    EXPECT_EQ(rs.value(QStringLiteral("ID")), vb::Variant(qint32(1)));
    EXPECT_EQ(rs.value(QStringLiteral("Rate")), vb::Variant(0.5));
    EXPECT_EQ(rs.value(QStringLiteral("Name")), vb::Variant(QStringLiteral("abc")));
}

} // namespace

TEST(Database, ValuesKeepTheDeclaredJetKinds)
{
    Result<Database> db = defaultWorkspace()->OpenDatabase(jetKindsFixture());
    ASSERT_TRUE(db) << db.error().toStdString();
    Result<Recordset> rs = db->OpenRecordset(QStringLiteral("SELECT * FROM T_A ORDER BY ID"));
    ASSERT_TRUE(rs) << rs.error().toStdString();
    expectJetKinds(*rs);
    rs->MoveNext();
    EXPECT_EQ(rs->value(QStringLiteral("Flag")), vb::Variant(false));
    for (const char *name : {"Amount", "Day", "Kind", "Small", "Rate", "Name"})
        EXPECT_TRUE(rs->value(QString::fromLatin1(name)).isNull()) << name;
    EXPECT_TRUE(rs->value(QStringLiteral("Missing")).isEmpty());
    rs->MoveNext();
    EXPECT_TRUE(rs->value(QStringLiteral("ID")).isEmpty()); // past the end: no current row
}

TEST(Database, JetValuesMapToTheSameKinds)
{
    // What libmdb gives for each column type, copied the way opening a .mdb copies it.
    JetTable table;
    table.name = QStringLiteral("T_A");
    table.columns = {{QStringLiteral("ID"), 4},     {QStringLiteral("Flag"), 1}, {QStringLiteral("Amount"), 5},
                     {QStringLiteral("Day"), 8},    {QStringLiteral("Kind"), 2}, {QStringLiteral("Small"), 3},
                     {QStringLiteral("Rate"), 7},   {QStringLiteral("Name"), 10}};
    table.rows = {{"1", "1", "1234.5678", "43586", "7", "12", "0.5", "abc"},
                  {"2", "0", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
    Result<Database> db = Database::fromJetTables({table});
    ASSERT_TRUE(db) << db.error().toStdString();
    Result<Recordset> rs = db->OpenRecordset(QStringLiteral("SELECT * FROM T_A ORDER BY ID"));
    ASSERT_TRUE(rs);
    expectJetKinds(*rs);
    rs->MoveNext();
    EXPECT_EQ(rs->value(QStringLiteral("Flag")), vb::Variant(false));
    EXPECT_TRUE(rs->value(QStringLiteral("Amount")).isNull());
    // The copy is read-only like the file.
    EXPECT_FALSE(db->OpenRecordset(QStringLiteral("DELETE FROM T_A")));

    // Texts a type cannot hold become Null rather than a wrong value.
    EXPECT_TRUE(jetStoredValue(5, QByteArray("12x")).isNull());
    // A date comes as the day count its row stores; one no Jet date can be is Null too.
    EXPECT_TRUE(jetStoredValue(8, QByteArray("2019-05-01 00:00:00")).isNull());
    for (const char *days : {"-657435", "2958466", "nan", "inf"})
        EXPECT_TRUE(jetStoredValue(8, QByteArray(days)).isNull()) << days;
    EXPECT_EQ(jetStoredValue(8, QByteArray("-657434")), QVariant(-657434.0));
    EXPECT_TRUE(jetStoredValue(4, QByteArray("")).isNull());
    EXPECT_EQ(jetStoredValue(1, QByteArray("true")).toLongLong(), -1);
    EXPECT_EQ(jetDeclaredType(12), QStringLiteral("MEMO"));
    EXPECT_EQ(columnKindOf(jetDeclaredType(16)), ColumnKind::Decimal);
}

// SQLite's own allocations run out (the copy of a Jet database and every query lie in the host's
// memory): the copy and a query fail with the file and the memory reason, in the words of every
// read; once there is memory again both work. The copy used to say "T_大きい表: out of memory",
// and the query named no file.
TEST(Database, SqliteRunningOutOfMemoryIsSaidAsMemory)
{
    JetTable table;
    table.name = QStringLiteral("T_大きい表");
    table.columns = {{QStringLiteral("ID"), 4}, {QStringLiteral("Name"), 10}};
    for (int r = 0; r < 20000; ++r)
        table.rows.append({QByteArray::number(r), QByteArray("東都建設 ") + QByteArray::number(r)});
    const QString path = QStringLiteral("/data/会社.mdb");
    const std::string memory = "メモリーが不足したため、読み取れませんでした";
    const Result<Database> copy = Database::fromJetTables({table}, path);
    ASSERT_TRUE(copy) << copy.error().toStdString();

    const sqlite3_int64 before = sqlite3_hard_heap_limit64(-1);
    sqlite3_hard_heap_limit64(sqlite3_memory_used() + (256 << 10));
    const Result<Database> refused = Database::fromJetTables({table}, path);
    // Sorting every row by a column without an index takes more than is left.
    const Result<Recordset> sorted = copy->OpenRecordset(QStringLiteral("SELECT * FROM [T_大きい表] ORDER BY [Name] DESC"));
    sqlite3_hard_heap_limit64(before);

    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().toStdString().rfind(path.toStdString() + ": the Jet database could not be read: " + memory, 0), 0u)
        << refused.error().toStdString();
    ASSERT_FALSE(sorted);
    EXPECT_EQ(sorted.error().toStdString().rfind(path.toStdString() + ": the database could not be read: " + memory, 0), 0u)
        << sorted.error().toStdString();
    EXPECT_TRUE(Database::fromJetTables({table}, path));
    const Result<Recordset> again = copy->OpenRecordset(QStringLiteral("SELECT * FROM [T_大きい表] ORDER BY [Name] DESC"));
    ASSERT_TRUE(again) << again.error().toStdString();
    EXPECT_EQ(again->RecordCount(), 20000);
}

TEST(Database, FindFirstMoveLastAndQualifiedFields)
{
    Result<Database> db = Database::openReadOnly(jetKindsFixture());
    ASSERT_TRUE(db);
    Result<Recordset> rs = db->OpenRecordset(
        QStringLiteral("SELECT T_A.ID, T_A.Name, T_B.ID, T_B.Name FROM T_A INNER JOIN T_B ON T_A.ID = T_B.ID ORDER BY T_A.ID"));
    ASSERT_TRUE(rs) << rs.error().toStdString();
    EXPECT_EQ(rs->value(QStringLiteral("T_A.Name")), vb::Variant(QStringLiteral("abc")));
    EXPECT_EQ(rs->value(QStringLiteral("T_B.Name")), vb::Variant(QStringLiteral("first")));
    EXPECT_TRUE(rs->value(QStringLiteral("T_C.Name")).isEmpty());

    rs->MoveLast();
    EXPECT_EQ(rs->value(QStringLiteral("T_B.Name")), vb::Variant(QStringLiteral("second")));
    EXPECT_FALSE(rs->isEOF());

    rs->FindFirst({{QStringLiteral("T_B.Name"), vb::Variant(QStringLiteral("FIRST"))}, {QStringLiteral("T_B.ID"), vb::Variant("1")}});
    EXPECT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->value(QStringLiteral("T_B.ID")), vb::Variant(qint32(1)));
    rs->MoveLast();
    rs->FindFirst({{QStringLiteral("T_B.Name"), vb::Variant(QStringLiteral("third"))}});
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(rs->value(QStringLiteral("T_B.ID")), vb::Variant(qint32(2))); // position kept
    rs->FindFirst({{QStringLiteral("T_A.Name"), vb::Variant::null()}});
    EXPECT_TRUE(rs->NoMatch()); // Null equals nothing
    rs->FindFirst({{QStringLiteral("NoSuchField"), vb::Variant(1)}});
    EXPECT_TRUE(rs->NoMatch());

    EXPECT_FALSE(db->OpenRecordset(QStringLiteral("SELECT NoSuchColumn FROM T_A")));
}

// A file that is no database, a damaged one, a missing one or a folder fails with the file, what
// could not be done and why in Japanese, for the clerk the host shows it to; the reader's own
// refusals (libmdb cannot open the file, its catalogue or a table) included.
TEST(Database, BadJetFilesFailWithTheFileAndTheReason)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("badjet"));
    const QByteArray jetHead = QByteArray("\x00\x01\x00\x00", 4) + "Standard Jet DB" + QByteArray(1, '\0');
    QByteArray damagedTable = jettest::jetDatabase(jettest::sampleTables());
    damagedTable.replace(5 * 4096, 64, QByteArray(64, '\xee'));   // the first table's definition
    const QString notADatabase = QStringLiteral("データベースのファイルでないか、壊れています。");
    const QString noCatalogue = QStringLiteral(
        "the catalogue of the Jet database cannot be read: データベースが壊れています（表の一覧を読み取れません）。");
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString said;   // after the path and ": "
    } files[] = {
        {"empty.mdb", QByteArray(), QStringLiteral("not a database: ") + notADatabase},
        {"text.mdb", QByteArray("just some text\n").repeated(400), QStringLiteral("not a database: ") + notADatabase},
        {"header.mdb", jetHead, QStringLiteral("not a Jet database: ") + notADatabase},
        {"short.mdb", jetHead + QByteArray(3000, '\0'), QStringLiteral("not a Jet database: ") + notADatabase},
        {"garbage.mdb", jetHead + QByteArray(8192, '\xff'), QStringLiteral("the Jet database cannot be opened: ") + notADatabase},
        {"zeros.mdb", jetHead + QByteArray(8192, '\0'), noCatalogue},
        {"jet4zeros.mdb", jetHead + QByteArray(4, '\x01') + QByteArray(8188, '\0'), noCatalogue},
        {"catalogue.mdb", jettest::jetDatabase(jettest::sampleTables(), jettest::Damage::CatalogueZeroed), noCatalogue},
        {"table.mdb", damagedTable,
         QStringLiteral("table T_会社情報 cannot be read: データベースが壊れています（表「T_会社情報」を読み取れません）。")},
    };
    for (const auto &f : files) {
        const QString path = folder + u'/' + QString::fromLatin1(f.name);
        ASSERT_TRUE(testsupport::writeFile(path, f.bytes));
        const Result<Database> db = defaultWorkspace()->OpenDatabase(path);
        ASSERT_FALSE(db) << f.name;
        EXPECT_EQ(db.error().toStdString(), QString(path + QStringLiteral(": ") + f.said).toStdString());
        EXPECT_FALSE(Database::openJet(path)) << f.name;
    }
    const QString missing = folder + QStringLiteral("/missing.mdb");
    EXPECT_EQ(defaultWorkspace()->OpenDatabase(missing).error().toStdString(),
              QString(missing + QStringLiteral(": the file cannot be opened: ファイルまたはフォルダーが見つかりません。")).toStdString());
    EXPECT_EQ(Database::openJet(missing).error(), defaultWorkspace()->OpenDatabase(missing).error());
    EXPECT_EQ(defaultWorkspace()->OpenDatabase(folder).error().toStdString(),
              QString(folder + QStringLiteral(": the file cannot be opened: ファイルではなくフォルダーです。")).toStdString());
    // An SQLite file named .mdb opens by its signature, not its name; the Jet reader refuses it.
    const QString sqliteNamedMdb = folder + QStringLiteral("/company.mdb");
    ASSERT_TRUE(QFile::copy(jetKindsFixture(), sqliteNamedMdb));
    EXPECT_TRUE(defaultWorkspace()->OpenDatabase(sqliteNamedMdb));
    EXPECT_FALSE(Database::openJet(sqliteNamedMdb));
    // An SQLite file that is damaged past its signature.
    const QString damagedSqlite = folder + QStringLiteral("/lookup.dat");
    ASSERT_TRUE(testsupport::writeFile(damagedSqlite, QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\xff')));
    EXPECT_EQ(defaultWorkspace()->OpenDatabase(damagedSqlite).error().toStdString(),
              QString(damagedSqlite + QStringLiteral(": the database could not be read: ") + notADatabase).toStdString());
}

TEST(Database, HostObjectsWrapOnlyOurDatabases)
{
    Result<Database> db = Database::openReadOnly(jetKindsFixture());
    ASSERT_TRUE(db);
    DatabaseObject wrapped(std::move(*db));
    QObject other;
    EXPECT_NE(DatabaseObject::of(&wrapped), nullptr);
    EXPECT_TRUE(DatabaseObject::of(&wrapped)->OpenRecordset(QStringLiteral("SELECT * FROM T_B")));
    EXPECT_EQ(DatabaseObject::of(&other), nullptr);
    EXPECT_EQ(DatabaseObject::of(nullptr), nullptr);
    WorkspaceObject workspace(defaultWorkspace());
    EXPECT_EQ(WorkspaceObject::of(&workspace), defaultWorkspace());
    EXPECT_EQ(WorkspaceObject::of(&wrapped), nullptr);

    // A database the host closed stays its object but answers no query.
    wrapped.Close();
    ASSERT_NE(DatabaseObject::of(&wrapped), nullptr);
    EXPECT_FALSE(DatabaseObject::of(&wrapped)->isOpen());
    const Result<Recordset> afterClose = DatabaseObject::of(&wrapped)->OpenRecordset(QStringLiteral("SELECT * FROM T_B"));
    ASSERT_FALSE(afterClose);
    EXPECT_EQ(afterClose.error(), QStringLiteral("database is closed"));
}

namespace {

QString jetFile(const char *name, const QByteArray &bytes)
{
    const QString path = testsupport::freshFolder(QStringLiteral("jet-") + QString::fromLatin1(name)) + u'/'
                         + QString::fromLatin1(name);
    EXPECT_TRUE(testsupport::writeFile(path, bytes));
    return path;
}

// What the Jet reader hands back for a database of `bytes`.
QByteArray readerOutputOf(const QByteArray &bytes)
{
    return jetReaderOutput(jetFile("handed.mdb", bytes));
}

} // namespace

TEST(JetDatabase, CopiesEveryUserTableWithItsKinds)
{
    const QByteArray bytes = jettest::jetDatabase(jettest::sampleTables());
    ASSERT_FALSE(bytes.isEmpty());
    Result<Database> db = defaultWorkspace()->OpenDatabase(jetFile("company.mdb", bytes));
    ASSERT_TRUE(db) << db.error().toStdString();

    Result<Recordset> rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [T_会社情報] ORDER BY [会社コード]"));
    ASSERT_TRUE(rs) << rs.error().toStdString();
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->value(QStringLiteral("会社コード")), vb::Variant(qint32(7)));
    EXPECT_EQ(rs->value(QStringLiteral("法人FLAG")), vb::Variant(true));
    EXPECT_EQ(rs->value(QStringLiteral("資本金額")), vb::Variant::currency(123456780000));
    EXPECT_EQ(rs->value(QStringLiteral("商号")), vb::Variant(QStringLiteral("東都建設㈱")));
    EXPECT_EQ(rs->value(QStringLiteral("備考")), vb::Variant(QStringLiteral("備考①～③")));
    EXPECT_EQ(rs->value(QStringLiteral("設立日")), vb::Variant(vb::DateSerial(2019, 5, 1)));
    EXPECT_EQ(rs->value(QStringLiteral("従業員数")), vb::Variant(qint16(25)));
    EXPECT_EQ(rs->value(QStringLiteral("区分")), vb::Variant(quint8(3)));
    EXPECT_EQ(rs->value(QStringLiteral("比率")), vb::Variant(0.5));
    rs->MoveNext();
    EXPECT_EQ(rs->value(QStringLiteral("法人FLAG")), vb::Variant(false));
    EXPECT_TRUE(rs->value(QStringLiteral("資本金額")).isNull());
    EXPECT_TRUE(rs->value(QStringLiteral("商号")).isNull());

    Result<Recordset> periods = db->OpenRecordset(QStringLiteral("SELECT SUM([売上高]) AS total FROM [T_決算期]"));
    ASSERT_TRUE(periods);
    EXPECT_EQ(periods->field(QStringLiteral("total")).toString(), QStringLiteral("15000"));
}

// Every date a Jet file can hold comes back as the day count its row stores, the days before
// 1899-12-30 (a time of day there counts on from the day, the fraction taken as absolute) and
// 9999-12-31 included, which the Jet library has no text for; a Null date after one stays Null.
TEST(JetDatabase, DatesOfTheWholeRangeReadBackExactly)
{
    const auto day = [](int year, int month, int date) { return vb::DateSerial(year, month, date).serial(); };
    const double kDays[] = {
        day(100, 1, 1),
        day(1887, 3, 1),
        day(1887, 3, 1) - (18.5 / 24),   // 1887-03-01 18:30
        day(1899, 12, 29),
        day(1899, 12, 29) - 0.25,        // 1899-12-29 06:00
        day(1899, 12, 30),
        day(1899, 12, 31) + (13 * 3600 + 45 * 60 + 10) / 86400.0,
        day(2025, 6, 15) + 8.5 / 24,
        day(9999, 12, 31),
        day(9999, 12, 31) + 86399 / 86400.0,
    };
    jettest::Table dates{QStringLiteral("T_日付"), {{QStringLiteral("ID"), jettest::Long}, {QStringLiteral("日付"), jettest::DateTime}}, {}};
    for (const double days : kDays) {
        dates.rows.append({qint64(dates.rows.size()), days});
        dates.rows.append({qint64(dates.rows.size()), QVariant()});
    }
    Result<Database> db = defaultWorkspace()->OpenDatabase(jetFile("dates.mdb", jettest::jetDatabase({dates})));
    ASSERT_TRUE(db) << db.error().toStdString();
    Result<Recordset> rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [T_日付] ORDER BY ID"));
    ASSERT_TRUE(rs) << rs.error().toStdString();
    ASSERT_EQ(rs->RecordCount(), 2 * int(std::size(kDays)));
    for (const double days : kDays) {
        EXPECT_EQ(rs->value(QStringLiteral("日付")), vb::Variant(vb::Date(days))) << days;
        rs->MoveNext();
        EXPECT_TRUE(rs->value(QStringLiteral("日付")).isNull()) << "after " << days;
        rs->MoveNext();
    }
    EXPECT_EQ(vb::Format(vb::Variant(vb::Date(kDays[4])), QStringLiteral("yyyy/mm/dd hh:nn")), QStringLiteral("1899/12/29 06:00"));
}

// Databases on which the Jet library loops for ever, once (the property chain) taking memory
// without bound: the reader process is stopped at the limit it meets, the database refused with
// that reason (a sound database on a stopped reader must not pass for a damaged one), and the
// program reads the next database as before. Each case has a short limit only for what ends it;
// the other is one no test reaches, so the outcome does not depend on the machine's speed.
TEST(JetDatabase, DatabasesTheLibraryCannotSurviveAreRefusedWithTheReadersReason)
{
    const util::ReaderLimits before = jetReaderLimits();
    const QString good = jetFile("good.mdb", jettest::jetDatabase(jettest::sampleTables()));
    const auto limits = [](std::chrono::milliseconds time, qint64 memory) {
        util::ReaderLimits l;
        l.time = time;
        l.memory = memory;
        return l;
    };
    const struct
    {
        const char *name;
        jettest::Damage damage;
        util::ReaderLimits limits;
        const char *reason;
    } cases[] = {
        {"memo-chain.mdb", jettest::Damage::MemoChainLoops, limits(std::chrono::seconds(3), qint64(1) << 40),
         "読み取りに3秒を超える時間がかかったため、中止しました。"},
        {"property-chain.mdb", jettest::Damage::PropertyChainLoops, limits(testsupport::kReaderTimeNoTestReaches, qint64(256) << 20),
         "読み取りに256 MBを超えるメモリーが必要になったため、中止しました。"},
    };
    for (const auto &c : cases) {
        setJetReaderLimits(c.limits);
        const QString path = jetFile(c.name, jettest::jetDatabase(jettest::sampleTables(), c.damage));
        const Result<Database> db = defaultWorkspace()->OpenDatabase(path);
        setJetReaderLimits(before);
        ASSERT_FALSE(db) << c.name;
        const QString expected = path + QStringLiteral(": the Jet database could not be read: ") + QString::fromUtf8(c.reason);
        EXPECT_EQ(db.error().toStdString(), expected.toStdString());
        const Result<Database> next = defaultWorkspace()->OpenDatabase(good);
        EXPECT_TRUE(next) << "after " << c.name << ": " << (next ? std::string() : next.error().toStdString());
    }
}

namespace {

// What opening `path` says in a copy of this test whose address space is capped at `room`
// above what it holds now, as a user's "ulimit -v" caps the program and its readers.
std::string openUnderAddressSpaceCap(const QString &path, qint64 room)
{
    return testsupport::underAddressSpaceCap(room, [&path] {
        const Result<Database> db = defaultWorkspace()->OpenDatabase(path);
        return db ? std::string("opened") : db.error().toStdString();
    });
}

} // namespace

// A user's cap on the address space below the reader's own: the Jet library, whose allocator
// ends the process when an allocation fails, runs out of memory on a database that takes it
// without bound, and that is what the refusal says, not a crash. A sound database still opens.
// The reader has the program's own memory limit (ten times the cap below) and a time limit no
// test reaches: however slowly a loaded machine grows it, the cap comes first.
TEST(JetDatabase, AReaderOutOfMemoryUnderTheUsersCapSaysSo)
{
    if (!testsupport::kAddressSpaceCanBeCapped)
        GTEST_SKIP() << "the sanitizers' shadow memory takes the address space";
    const testsupport::JetReaderLimits limits(testsupport::untimedReaderLimits());
    const QString path = jetFile("grows.mdb", jettest::jetDatabase(jettest::sampleTables(), jettest::Damage::PropertyChainLoops));
    const std::string expected = path.toStdString()
                                 + ": the Jet database could not be read: メモリーが不足したため、読み取れませんでした（このプログラムのプロセスの"
                                   "アドレス空間は";
    // Whatever is left when the allocation fails, glib's own message included.
    for (const qint64 room : {qint64(64) << 20, qint64(200) << 20, qint64(300) << 20}) {
        const std::string said = openUnderAddressSpaceCap(path, room);
        EXPECT_EQ(said.rfind(expected, 0), 0u) << (room >> 20) << " MB: " << said;
    }
    const QString good = jetFile("sound.mdb", jettest::jetDatabase(jettest::sampleTables()));
    EXPECT_EQ(openUnderAddressSpaceCap(good, qint64(64) << 20), "opened");
}

// What the Jet reader hands back is decoded only as far as its bytes go. A count past the bytes
// that follow it, tables the reader could not have held within its memory limit, bytes left
// over or a failure cut short are the reader program's fault, which names it, never the file's;
// and nothing is built for a count before it is checked (a table without columns said to hold
// 2^62 rows once made the host add empty rows until it ran out of memory). The reader's own
// failure and its tables come through.
TEST(JetDatabase, AReaderResultThatDoesNotDecodeNamesTheReader)
{
    const QString path = QStringLiteral("/data/会社.mdb");
    const QString program = QStringLiteral("/opt/tendra 1/bin/tendrareader");
    const QString notOurs = path + QStringLiteral(": the Jet database could not be read: 読み取りプログラム（") + program
                            + QStringLiteral("）は、このライブラリのものではありません（結果の形式が違います）。インストールを確認して下さい。");
    const auto bytes = [](const auto &write) {
        QByteArray result;
        QDataStream out(&result, QIODevice::WriteOnly);
        write(out);
        return result;
    };
    const QByteArray sound = readerOutputOf(jettest::jetDatabase(jettest::sampleTables()));
    constexpr qint64 kMemory = qint64(2) << 30;
    const struct
    {
        const char *what;
        QByteArray result;
        qint64 memory = kMemory;
    } cases[] = {
        {"nothing", QByteArray()},
        {"a success and nothing more", bytes([](QDataStream &out) { out << true; })},
        {"no columns and 2^62 rows",
         bytes([](QDataStream &out) { out << true << qint32(1) << QString() << qint32(0) << (qint64(1) << 62); })},
        {"no columns and a row", bytes([](QDataStream &out) { out << true << qint32(1) << QString() << qint32(0) << qint64(1); })},
        {"a column and 2^62 rows",
         bytes([](QDataStream &out) {
             out << true << qint32(1) << QStringLiteral("T") << qint32(1) << QStringLiteral("C") << qint32(10) << (qint64(1) << 62);
         })},
        {"2^31 - 1 tables", bytes([](QDataStream &out) { out << true << qint32(0x7FFFFFFF); })},
        {"-1 tables", bytes([](QDataStream &out) { out << true << qint32(-1); })},
        {"2^31 - 1 columns", bytes([](QDataStream &out) { out << true << qint32(1) << QStringLiteral("T") << qint32(0x7FFFFFFF); })},
        {"-1 rows",
         bytes([](QDataStream &out) {
             out << true << qint32(1) << QStringLiteral("T") << qint32(1) << QStringLiteral("C") << qint32(10) << qint64(-1);
         })},
        {"rows the reader could not have held",
         bytes([](QDataStream &out) {
             out << true << qint32(1) << QStringLiteral("T") << qint32(1) << QStringLiteral("C") << qint32(10) << qint64(1000);
             for (int r = 0; r < 1000; ++r)
                 out << false;
         }),
         qint64(16) << 10},
        {"tables and a byte left over", sound + "x"},
        {"a failure cut short", bytes([](QDataStream &out) { out << false << quint32(100) << quint8('a'); })},
    };
    const auto work = [&]() -> std::string {
        std::string wrong;
        for (const auto &c : cases) {
            try {
                const Result<QList<JetTable>> tables = jetTablesFromReader(c.result, path, program, c.memory);
                if (tables || tables.error() != notOurs)
                    wrong += std::string(c.what) + ": " + (tables ? "decoded" : tables.error().toStdString()) + "\n";
            } catch (const std::bad_alloc &) {
                wrong += std::string(c.what) + ": out of memory\n";
            }
        }
        return wrong;
    };
    // Where it can be, under a cap far below what a count past its bytes would build.
    EXPECT_EQ(testsupport::kAddressSpaceCanBeCapped ? testsupport::underAddressSpaceCap(qint64(256) << 20, work) : work(), "");

    const Result<QList<JetTable>> tables = jetTablesFromReader(sound, path, program, kMemory);
    ASSERT_TRUE(tables) << tables.error().toStdString();
    ASSERT_EQ(tables->size(), jettest::sampleTables().size());
    EXPECT_EQ(tables->at(0).rows.size(), 2);
    const QString missing = testsupport::freshFolder(QStringLiteral("jet-missing")) + QStringLiteral("/missing.mdb");
    const Result<QList<JetTable>> refused = jetTablesFromReader(jetReaderOutput(missing), path, program, kMemory);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), missing + QStringLiteral(": the Jet database cannot be opened: データベースのファイルでないか、壊れています。"));
}

namespace {

// One table of `rows` rows, a company's ledger lines.
QByteArray largeDatabase(int rows)
{
    jettest::Table lines{QStringLiteral("T_大きい表"),
                         {{QStringLiteral("会社コード"), jettest::Long}, {QStringLiteral("期"), jettest::Integer},
                          {QStringLiteral("名称"), jettest::Text}, {QStringLiteral("金額"), jettest::Money},
                          {QStringLiteral("日付"), jettest::DateTime}},
                         {}};
    lines.rows.reserve(rows);
    for (int r = 0; r < rows; ++r)
        lines.rows.append({qint64(r), qint64(r % 5), QStringLiteral("東都建設%1").arg(r), qint64(r) * 10000, 43586.0});
    return jettest::jetDatabase({lines});
}

// A database of that table written to `path` by a copy
// of this process: what building it takes is not left free in this one's memory, where a copy
// capped above what this one holds would find room it is not meant to have.
bool writeLargeDatabase(const QString &path, int rows)
{
    const pid_t copy = ::fork();
    if (copy == 0)
        ::_exit(testsupport::writeFile(path, largeDatabase(rows)) ? 0 : 1);
    int status = 0;
    return copy > 0 && ::waitpid(copy, &status, 0) == copy && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// A host that has little memory left opens a large database: wherever its own memory runs out
// (starting the reader with no room left at all, taking in what the reader hands back, or making
// the tables of it), the open fails with the file and the reason as the reader's own running out
// is said, no exception leaves it, and the reader has been ended and waited for. It used to throw
// std::bad_alloc, which ended a host without a try; with no room to start the reader in, it said
// that the reader could not be started. The reader reads the whole database, which takes a
// loaded machine a long while: its time limit is one no test reaches.
TEST(JetDatabase, AHostOutOfMemoryFailsTheOpenWithTheFileAndTheReason)
{
    if (!testsupport::kAddressSpaceCanBeCapped)
        GTEST_SKIP() << "the sanitizers' shadow memory takes the address space";
    const testsupport::JetReaderLimits limits(testsupport::untimedReaderLimits());
    const QString path = testsupport::freshFolder(QStringLiteral("jet-large")) + QStringLiteral("/large.mdb");
    ASSERT_TRUE(writeLargeDatabase(path, 200000));
    const std::string expected = path.toStdString()
                                 + ": the Jet database could not be read: メモリーが不足したため、読み取れませんでした（このプログラムのプロセスの"
                                   "アドレス空間は";
    // The host holds most of what its cap lets it have, as a host that has much open already:
    // what is left lies below what the reader hands back, or below what its tables take. The
    // reader, a process of its own under the same cap, has room enough.
    constexpr qint64 kCap = qint64(1) << 30;
    for (const qint64 left : {qint64(0), qint64(1) << 20, qint64(16) << 20, qint64(48) << 20}) {
        const std::string said = testsupport::withRoomLeft(kCap, left, [&path] {
            std::string outcome;
            try {
                const Result<Database> db = defaultWorkspace()->OpenDatabase(path);
                outcome = db ? "opened" : db.error().toStdString();
            } catch (const std::bad_alloc &) {
                outcome = "std::bad_alloc";
            }
            int status = 0;
            if (::waitpid(-1, &status, WNOHANG) != -1 || errno != ECHILD)
                outcome += " (a reader is left)";
            return outcome;
        });
        EXPECT_EQ(said.rfind(expected, 0), 0u) << (left >> 20) << " MB left: " << said;
        EXPECT_EQ(said.find("(a reader is left)"), std::string::npos) << said;
    }
}
