#pragma once

// A Mirel statement database that a test builds (SQLite file with the Mirel tables and column
// types), installed as the host's one database over a fresh review data set.

#include <mirelstatements.h>

#include <MdlErrTrap.h>
#include <databaseobject.h>
#include <libraryhooks.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <sqlitefixture.h>
#include <testsupport.h>

#include <gtest/gtest.h>

#include <memory>

namespace mireltest {

using namespace fintrans;

inline QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

const char *const kIp = "CREATE TABLE [Ip_Zaihyo] ([事業所CD] LONG, [決算期] LONG, [一般科目CD] LONG, [一般科目名] TEXT, "
                        "[一般科目金額] DOUBLE, [法人非印刷識別] YESNO, [法人内部処理正負] YESNO, "
                        "[個人非印刷識別] YESNO, [個人内部処理正負] YESNO)";
const char *const kKs = "CREATE TABLE [Ks_Zaihyo] ([事業所CD] LONG, [決算期] LONG, [建設科目CD] LONG, [建設科目名] TEXT, "
                        "[入力金額] DOUBLE, [金額] DOUBLE, [税抜金額] DOUBLE, [内部処理正負] YESNO, "
                        "[法人非印刷識別] YESNO, [個人非印刷識別] YESNO)";
const char *const kFuhyo = "CREATE TABLE [FuhyoETC] ([事業所CD] LONG, [決算期] LONG, [税抜処理済] YESNO, [税抜flg] LONG, "
                           "[端数処理] LONG)";
const char *const kNotes = "CREATE TABLE [Ks_Tyusyaku] ([事業所CD] LONG, [決算期] LONG, [注釈CD] LONG, [注釈名] TEXT)";
const char *const kShHen = "CREATE TABLE [Sh_Hen] ([事業所CD] LONG, [決算期] LONG, [Z_自己株式] CURRENCY, "
                           "[T_JS自己株式] CURRENCY, [Y2_土地再評価] CURRENCY, [GH_土地再評価] CURRENCY, "
                           "[Y2_資本金] CURRENCY, [変動科目名2] TEXT, [GH_その他評価差額] CURRENCY)";

// A statement database of the given statements installed as the host's one database, over a
// fresh review data set and empty collections.
class StatementFixture final
{
public:
    explicit StatementFixture(const QStringList &statements)
    {
        InitReviewDataSet();
        mirelStatements() = MirelStatementState();
        static int serial = 0;
        const QString path =
            testsupport::freshFolder(QStringLiteral("mirelst%1").arg(++serial)) + QStringLiteral("/m.mdb");
        EXPECT_TRUE(testsupport::makeSqliteFile(path, QStringList{u8("CREATE TABLE [版] ([No] LONG)")} + statements));
        Result<database::Database> db = database::defaultWorkspace()->OpenDatabase(path);
        EXPECT_TRUE(db) << db.error().toStdString();
        if (db)
            m_database = std::make_unique<database::DatabaseObject>(std::move(*db));
        converterSettings().gobjMirelDatabase = m_database.get();
    }
    ~StatementFixture()
    {
        converterSettings() = ConverterSettings();
        mirelStatements() = MirelStatementState();
    }
    ReviewDataSet &data() { return m_data.data(); }

private:
    ReviewDataOverride m_data;
    std::unique_ptr<database::DatabaseObject> m_database;
};

} // namespace mireltest
