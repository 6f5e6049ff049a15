#include <database.h>

#include <sqlitefixture.h>
#include <testsupport.h>

#include <gtest/gtest.h>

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
