// The Clicks conversion on company databases each test builds: SQLite files whose tables and
// column types are those of the Clicks database, handed in the way the host hands its own.

#include <clicksaccess.h>
#include <mdlClicksDB.h>
#include <mdlConvertCalcZnum.h>
#include <mdlConvertClicksToKs.h>
#include <mdlConvertSyukan_Set.h>
#include <mdlcnvGCode.h>

#include <customerfile.h>
#include <databaseobject.h>
#include <libraryhooks.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <sqlitefixture.h>
#include <testsupport.h>

#include <conversion.h>
#include <ministernames.h>
#include <msgbox.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace fintrans;
using database::Recordset;

namespace {

// With the parenthesis, u8("...") is a call of this function and not the u8 literal prefix. The
// bytes of the literal are read as UTF-8.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// A Clicks company database of the given statements, installed as the host's database, over
// a fresh review data set as the converter members leave it before the conversion.
class ClicksFixture final
{
public:
    explicit ClicksFixture(const QStringList &statements)
    {
        // The members are built before this body runs, so the reset already works on the review
        // data held by m_data.
        InitReviewDataSet();
        InitCustomerData();
        // Counts up for the whole run, so that a test building one fixture per case gets a new
        // folder and file for each.
        static int serial = 0;
        const QString path = testsupport::freshFolder(QStringLiteral("clicks%1").arg(++serial)) + QStringLiteral("/c.mdb");
        EXPECT_TRUE(testsupport::makeSqliteFile(path, statements));
        Result<database::Database> db = database::defaultWorkspace()->OpenDatabase(path);
        EXPECT_TRUE(db) << db.error().toStdString();
        // EXPECT_TRUE does not stop the constructor. After a failed open m_database stays null,
        // and so does the pointer installed below.
        if (db)
            m_database = std::make_unique<database::DatabaseObject>(std::move(*db));
        // The settings get a bare pointer while the fixture stays the owner. The destructor clears
        // it in its body, before the members, and with them the database, are destroyed.
        converterSettings().gobjClicksDatabase = m_database.get();
    }
    ~ClicksFixture()
    {
        converterSettings().gobjClicksDatabase = nullptr;
        // Tests write period dates and layout types into the customer data, so it is reset for
        // whichever test comes next.
        InitCustomerData();
    }

    ReviewDataSet &data() { return m_data.data(); }

    // The rows of a query, on the first row.
    Recordset rows(const char *sql) const
    {
        // A failed query is reported and gives an empty Recordset, so callers need no Result
        // handling. The database must have been opened, as m_database is dereferenced here.
        Result<Recordset> rs = m_database->database().OpenRecordset(u8(sql));
        EXPECT_TRUE(rs) << rs.error().toStdString();
        return rs ? *rs : Recordset();
    }

private:
    ReviewDataOverride m_data;
    std::unique_ptr<database::DatabaseObject> m_database;
};

// Licence dates exist here for trades 1, 5 and 9 alone, so code that goes through the trades has
// to accept that the columns of the others are missing.
const char *const kCompanyTable =
    "CREATE TABLE [T_会社情報] ([会社コード] LONG, [法人個人区別] BYTE, [法人の種類] LONG, [法人の種類の位置] LONG, "
    "[商号又は名称] TEXT, [許可を受けている業種] TEXT, [許可行政] LONG, [資本金額] CURRENCY, [初登録_年月日] DATETIME, "
    "[日付_業種1] DATETIME, [日付_業種5] DATETIME, [日付_業種9] DATETIME)";
// Several tests share this table and insert only the columns they need. A column left out of an
// INSERT is Null, so a reader also meets Nulls that the test does not spell out.
const char *const kApplicationTable =
    "CREATE TABLE [T_経営事項審査申請書] ([会社コード] LONG, [審査対象建設業] TEXT, [激変緩和措置FLAG_自己資本額] YESNO, "
    "[激変緩和措置FLAG_職員数] YESNO, [営業年数] SHORT, [申請等の区分] LONG, [地方整備局ID] LONG, "
    "[前回の名簿提出の有無] LONG, [分析機関番号] TEXT, [建設業に従事する使用人] LONG, [常勤の役員等] LONG, "
    "[自己資本額_今期] CURRENCY, [Ebitda1A] CURRENCY)";

} // namespace

// The only row is company 7 with kind 2, while company 8 is asked for. CompanyKind must keep its
// reset value 1, which shows that the failed call did not take the kind from another company's
// row.
TEST(ClicksDriver, NoCompanyRowFailsAndLeavesTheKinds)
{
    ClicksFixture f({u8(kCompanyTable), u8(kApplicationTable),
                     u8("INSERT INTO [T_会社情報] ([会社コード], [法人個人区別]) VALUES (7, 2)")});
    // Starts a message box script without answers; the message shown by the conversion is then
    // read from shownMessages.
    msgbox::scriptAnswers({});
    EXPECT_FALSE(ConvertClicksToKs(8, {}, {}, {}, {}, {}));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages().first().prompt, u8("会社コード 8 の会社がデータベースにないため、変換できません。"));
    msgbox::resetScript();
    for (const BunsekiApplication &a : f.data().gtBunsekiApplication)
        EXPECT_EQ(a.CompanyKind, 1);
    // No database at all is the same as no row.
    converterSettings().gobjClicksDatabase = nullptr;
    // Company 7 does have a row in the file, so the false result here comes from the cleared
    // pointer.
    EXPECT_FALSE(ConvertClicksToKs(7, {}, {}, {}, {}, {}));
}

// The application table exists but is empty. The conversion still succeeds, takes kind 2 from the
// company row for each analysis application, and skips what depends on the review application.
TEST(ClicksDriver, IndividualCompanyWithoutReviewApplicationConverts)
{
    ClicksFixture f({u8(kCompanyTable), u8(kApplicationTable),
                     u8("INSERT INTO [T_会社情報] ([会社コード], [法人個人区別], [資本金額]) VALUES (7, 2, 5000000)")});
    // Layout 1 is set for the first and last years only. The 99 planted in year 4 tells whether
    // that record was reset, since no table here supplies a balance sheet.
    customerData().gtCustomerPeriods.LayoutType = {1, 0, 0, 0, 1};
    f.data().gtHojinZaimu[4].BS[0] = vb::Variant(qint32(99));
    EXPECT_TRUE(ConvertClicksToKs(7, {}, {}, {}, {}, {}));
    for (const BunsekiApplication &a : f.data().gtBunsekiApplication)
        EXPECT_EQ(a.CompanyKind, 2);
    // A year of the net-assets layout starts from that layout's reset.
    EXPECT_NE(f.data().gtHojinZaimu[4].BS[0], vb::Variant(qint32(99)));
    // The steps that need the review application left their targets alone.
    EXPECT_EQ(f.data().gtKeisinApplicationHeader[0].Head.Field1, (std::array<qint32, 3>{1, 0, 1}));
    // The capital of 5000000 leaves no text: the application head is not read, and an individual
    // would get none in any case.
    EXPECT_TRUE(f.data().gtOtherReviewItems[0].Field3.isEmpty());
    // Installed as the converter members' hook.
    converterHooks().ConvertClicksToKs = nullptr;
    // The hook was cleared just above, so finding it set afterwards proves that this call
    // installed it.
    installClicksImportHooks();
    EXPECT_TRUE(converterHooks().ConvertClicksToKs);
}

TEST(ClicksAnalysis, LegalFormMarkAndReadings)
{
    // The mark goes in front of the name for position 1 and behind it for the other positions
    // tried, 0 and 2. Types 9 and 0 add no mark, even with position 1.
    const struct { qint32 type, position; const char *expected; } cases[] = {
        {1, 1, "（株）山田建設"}, {1, 0, "山田建設（株）"}, {1, 2, "山田建設（株）"}, {7, 1, "（企）山田建設"},
        {9, 1, "山田建設"},       {0, 1, "山田建設"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AddCorpTypeMark(u8("山田建設"), c.type, c.position), u8(c.expected)) << c.type << c.position;
    // Half-width kana keep the voicing mark as a character of its own, so two characters join into
    // one: ｶ and ﾞ give ガ. A mark with no kana before it becomes the stand-alone ゛, and Latin
    // letters stay as they are.
    EXPECT_EQ(ToFullWidthReading(u8("ｶﾞｲｼﾔ")), u8("ガイシヤ"));
    EXPECT_EQ(ToFullWidthReading(u8("ﾊﾟﾝ abc")), u8("パン abc"));
    EXPECT_EQ(ToFullWidthReading(u8("ﾞｱ")), u8("゛ア"));
    // The agency text is a list of fields parted by '#'; only the first two are compared.
    EXPECT_EQ(GetBunsekiKikanText(6).section(u'#', 0, 1), u8("株式会社 日本建設業分析センター#代表取締役"));
}

TEST(ClicksAnalysis, ApplicationRow)
{
    ClicksFixture f({
        u8(kCompanyTable), u8(kApplicationTable),
        u8("CREATE TABLE [T_経営状況分析申請書] ([会社コード] LONG, [申請年月日] DATETIME, [分析機関ID] LONG, "
           "[前期減価償却実施額] TEXT, [当期減価償却実施額_単独決算] CURRENCY, [処理の区分12] LONG, [処理の区分22] LONG, "
           "[審査対象営業年度自1] DATETIME, [前回の申請の有無] BYTE, [前回申請時の般特] BYTE)"),
        u8("INSERT INTO [T_会社情報] ([会社コード], [法人の種類], [法人の種類の位置], [商号又は名称], [日付_業種1], "
           "[日付_業種5], [日付_業種9]) VALUES (7, 1, 1, '山田建設', NULL, '2001-04-01', '1998-07-15')"),
        u8("INSERT INTO [T_経営事項審査申請書] ([会社コード], [建設業に従事する使用人], [常勤の役員等]) VALUES (7, 12, 3)"),
        u8("INSERT INTO [T_経営状況分析申請書] VALUES (7, '2020-06-01', NULL, '0', 0, 0, 3, '2019-06-01', NULL, 3)"),
    });
    // The reading is made from Kana in the review data and not from a table, so it has to be set
    // before the call.
    f.data().gtCompanyInfo.Kana[0] = u8("ﾔﾏﾀﾞ");
    f.data().gtBunsekiKikan[0].Field1[0] = u8("kept");
    const Recordset company = f.rows("SELECT * FROM [T_会社情報]");
    const Recordset application = f.rows("SELECT * FROM [T_経営事項審査申請書]");
    ASSERT_TRUE(ReadBunsekiShinsei(7, company, application));

    const ReviewDataSet &d = f.data();
    const BunsekiApplication &a = d.gtBunsekiApplication[0];
    const BunsekiKikan &k = d.gtBunsekiKikan[0];
    EXPECT_EQ(d.gtCompanyInfo.Dates[5], u8("令和02年06月01日"));   // its own era, not 平成
    EXPECT_EQ(a.TradeName, u8("（株）山田建設"));
    EXPECT_EQ(a.Readings[0], u8("ヤマダ"));
    EXPECT_EQ(a.PreviousLicenceKind[1], 3);
    EXPECT_EQ(a.Field7, 1);   // a Null previous-application flag keeps the reset
    EXPECT_EQ(a.Depreciation[0], u8("0"));
    EXPECT_EQ(d.gbytBunsekiZeroFlags[0], 1);
    // Earliest licence date of the trades: 1998-07-15 = 平成10年7月15日.
    EXPECT_EQ(k.Field2[0], 10);
    // The Null date of trade 1 does not count as the earliest. Of 2001-04-01 and 1998-07-15 the
    // second wins although its column comes last, and 1998 - 1988 gives year 10.
    EXPECT_EQ(k.Field2[2], 7);
    EXPECT_EQ(k.Field2[4], 15);
    // Start date of analysed year 1: 令和1年6月1日.
    EXPECT_EQ(k.Field3[0], 1);
    EXPECT_EQ(k.Field3[3], 6);
    // 処理の区分12 holds 0 and turns into an empty text, while the 3 in 処理の区分22 is kept as its digit.
    EXPECT_EQ(k.Field6[0], QString());
    EXPECT_EQ(k.Field6[1], u8("3"));
    EXPECT_EQ(k.Field1[0], u8("kept"));   // a Null agency keeps the texts
    // The staff total adds the 12 employees and the 3 full-time officers of the review application
    // row: 12 + 3 = 15.
    EXPECT_EQ(a.Field18(0, 2), 15);
    EXPECT_EQ(a.Field18(0, 4), 15);
    EXPECT_EQ(a.Field18(1, 4), 0);
    // The previous-period depreciation 0 marks both flags.
    EXPECT_EQ(d.gbytBunsekiZeroFlags[21], 1);
    EXPECT_EQ(d.gbytBunsekiZeroFlags[1], 1);
}

TEST(ClicksAnalysis, AgencyAndPreviousDepreciationFlags)
{
    // The agency and depreciation entries are pieces of SQL pasted into the INSERT, so they can
    // spell NULL and the empty text ''. Agency 0 gives the same name as agency 4, whereas NULL
    // leaves the text set before the call.
    const struct { const char *agency; const char *depreciation; const char *agencyName; int flag21, flag1; } cases[] = {
        {"4", "1200", "Quen TZR 株式会社", 0, 0},
        {"0", "''", "Quen TZR 株式会社", 1, 7},   // an empty text sets only the previous-period flag
        {"NULL", "0", "reset", 1, 1},
    };
    for (const auto &c : cases) {
        ClicksFixture f({u8(kCompanyTable), u8(kApplicationTable),
                         u8("CREATE TABLE [T_経営状況分析申請書] ([会社コード] LONG, [分析機関ID] LONG, [前期減価償却実施額] TEXT)"),
                         u8("INSERT INTO [T_会社情報] ([会社コード]) VALUES (7)"),
                         QStringLiteral("INSERT INTO [T_経営状況分析申請書] VALUES (7, %1, %2)")
                             .arg(QString::fromLatin1(c.agency), QString::fromLatin1(c.depreciation))});
        f.data().gtBunsekiKikan[0].Field1[0] = u8("reset");
        // Starts from 7, which is no result of the reader in these cases, so an untouched flag can
        // be told from one set to 0 or 1. The amount 1200 clears it to 0, and the empty text
        // leaves the 7.
        f.data().gbytBunsekiZeroFlags[1] = 7;
        ReadBunsekiShinsei(7, f.rows("SELECT * FROM [T_会社情報]"), f.rows("SELECT * FROM [T_経営事項審査申請書]"));
        EXPECT_EQ(f.data().gtBunsekiKikan[0].Field1[0], u8(c.agencyName)) << c.agency;
        EXPECT_EQ(f.data().gbytBunsekiZeroFlags[21], c.flag21) << c.depreciation;
        EXPECT_EQ(f.data().gbytBunsekiZeroFlags[1], c.flag1) << c.depreciation;
    }
}

// Reads the application body for an individual and then its Ebitda figures. The equity 1234.5 is
// expected as currency(12345000) because a Currency value counts in ten-thousandths: 1234.5 ×
// 10000.
TEST(ClicksReview, ApplicationBodyAndTradePages)
{
    ClicksFixture f({
        u8(kCompanyTable), u8(kApplicationTable),
        u8("CREATE TABLE [T_職員マスタ] ([所属会社コード] LONG, [技術職員フラグ] YESNO)"),
        u8("INSERT INTO [T_職員マスタ] VALUES (7, 0)"),
        u8("INSERT INTO [T_会社情報] ([会社コード], [許可を受けている業種], [初登録_年月日]) VALUES (7, '12', '2020-02-03')"),
        u8("INSERT INTO [T_経営事項審査申請書] ([会社コード], [審査対象建設業], [激変緩和措置FLAG_職員数], "
           "[激変緩和措置FLAG_自己資本額], [営業年数], [自己資本額_今期], [Ebitda1A]) "
           "VALUES (7, '9000000000000000000000000009', -1, NULL, 25, 1234.5, 800)"),
    });
    ReviewDataSet &d = f.data();
    // These calls go past the driver, which takes the kind from the company row, so the individual
    // is set up by hand.
    d.gtBunsekiApplication[0].CompanyKind = 2;
    d.gtKeisinApplication[0].CompletedWorks(2, 0) = vb::Variant(qint32(500));
    const Recordset company = f.rows("SELECT * FROM [T_会社情報]");
    const Recordset application = f.rows("SELECT * FROM [T_経営事項審査申請書]");
    // ReadKeisinShinsei takes the company before the application; ReadEbitda below and
    // ReadKeisinShinseiHeader take them the other way round. Both arguments are Recordsets, so the
    // compiler does not notice a swap.
    ASSERT_TRUE(ReadKeisinShinsei(7, company, application));
    ASSERT_TRUE(ReadEbitda(application, company));

    const KeisinApplication &k = d.gtKeisinApplication[0];
    // Both trade texts hold one character per trade. The licence text '12' gives 1 and 2 and, past
    // its end, 0. In the review text the 9s at positions 1 and 28 become -1 at indexes 0 and 27,
    // and a 0 stays 0.
    EXPECT_EQ(k.TradeFlags.TradeFlag[0], 1);
    EXPECT_EQ(k.TradeFlags.TradeFlag[1], 2);
    EXPECT_EQ(k.TradeFlags.TradeFlag[2], 0);
    EXPECT_EQ(k.TradeFlags.Field2[0], -1);
    EXPECT_EQ(k.TradeFlags.Field2[1], 0);
    EXPECT_EQ(k.TradeFlags.Field2[27], -1);
    // Pages: 10 and its sub-trade 11, then 280; a trade not under review loses its figures.
    EXPECT_EQ(k.Pages[0].Code, (std::array<qint16, 4>{10, 11, 280, 0}));
    EXPECT_EQ(k.Pages[0].Name[1], u8("ﾌﾟﾚｽﾄﾚｽﾄｺﾝｸﾘｰﾄ"));
    EXPECT_EQ(d.gintKeisinTradePageCount[0], 1);
    EXPECT_EQ(k.CompletedWorks(2, 0), vb::Variant(qint16(0)));
    // An individual's equity goes to the individual slot.
    EXPECT_EQ(k.TradeFlags.Field3[1], vb::Variant::currency(12345000));
    EXPECT_EQ(k.TradeFlags.Field4, 1);   // Null relief flag
    EXPECT_EQ(k.TradeFlags.Field5, 2);   // True relief flag
    EXPECT_EQ(k.TradeFlags.Field7, 25);
    // A 令和 first registration leaves the era byte, sets the rest.
    EXPECT_EQ(k.TradeFlags.Field8, (std::array<quint8, 4>{0, 2, 2, 3}));
    // No technical staff: the count query still answers 0.
    EXPECT_EQ(k.TradeFlags.Field6, 0);
    EXPECT_EQ(d.gtOtherReviewItems[0].Field6, u8("0"));
    EXPECT_EQ(d.gtOtherReviewItems[0].Field5[0], u8("800"));
}

// The 28 main trades and the sub-trades 11, 51 and 111 make 31 entries, four to a page: seven full
// pages and an eighth with three, whose last slot stays 0. Each sub-trade directly follows its
// main trade.
TEST(ClicksReview, AllTradesFillEightPages)
{
    ReviewDataOverride data;
    InitReviewDataSet();
    KeisinApplication &k = data.data().gtKeisinApplication[0];
    // A value of -1 marks a trade as under review.
    k.TradeFlags.Field2.fill(-1);
    RebuildGyosyuPages();
    EXPECT_EQ(data.data().gintKeisinTradePageCount[0], 8);
    EXPECT_EQ(k.Pages[1].Code, (std::array<qint16, 4>{40, 50, 51, 60}));
    EXPECT_EQ(k.Pages[3].Code, (std::array<qint16, 4>{110, 111, 120, 130}));
    EXPECT_EQ(k.Pages[7].Code, (std::array<qint16, 4>{260, 270, 280, 0}));
}

TEST(ClicksReview, ApplicationHead)
{
    // The officeholder table names the bureau heads (keys 1-10) and, unused here, the
    // governors: the Clicks prefecture master names those.
    const QString names = ministernames::ministerNamesPath();
    QDir().mkpath(QFileInfo(names).absolutePath());
    // An ASSERT, because the bureau cases below depend on this file. Key 5 is left out on purpose,
    // and key 13 holds a name that must not turn up: authority 13 expects 知事十三 from the prefecture
    // master.
    ASSERT_TRUE(testsupport::writeFile(names, u8("1\t\t-\t北海道局長\n3\t\t-\t関東局長\n9\t\t-\t九州局長\n"
                                                 "10\t\t-\t沖縄局長\n13\t\t-\t表の知事\n").toUtf8()));
    // An authority other than 0 picks the prefecture and its governor, with 60 counting as
    // prefecture 1. For authority 0 the bureau decides: 1 gives addressee kind 2 without a region,
    // 3, 5 and 9 give kind 1 with a region, and 10 gives neither region nor addressee although the
    // file has a line for it.
    const struct { const char *authority, *bureau, *kind, *roster; int addresseeKind; const char *region, *prefecture,
                   *addressee; std::array<qint32, 3> flags; int rosterFlag; } cases[] = {
        {"13", "NULL", "4", "-1", 0, "", "東京都", "知事十三", {0, 1, 1}, 1},
        {"60", "NULL", "9", "0", 0, "", "北海道", "知事一", {1, 0, 1}, 2},
        {"0", "1", "1", "NULL", 2, "", "", "北海道局長", {1, 0, 1}, 2},
        {"0", "3", "2", "1", 1, "関東", "", "関東局長", {1, 0, 0}, 2},
        {"0", "9", "2", "1", 1, "九州", "", "九州局長", {1, 0, 0}, 2},
        {"0", "5", "2", "1", 1, "中部", "", "", {1, 0, 0}, 2},   // no name in the table for key 5
        {"0", "10", "3", "1", 0, "", "", "", {0, 0, 1}, 2},
    };
    for (const auto &c : cases) {
        ClicksFixture f({
            u8(kCompanyTable), u8(kApplicationTable),
            u8("CREATE TABLE [T_都道府県マスタ] ([県コード] LONG, [知事名] TEXT)"),
            u8("INSERT INTO [T_都道府県マスタ] VALUES (1, '知事一')"),
            u8("INSERT INTO [T_都道府県マスタ] VALUES (13, '知事十三')"),
            QStringLiteral("INSERT INTO [T_会社情報] ([会社コード], [許可行政], [資本金額]) VALUES (7, %1, 12345678)")
                .arg(QString::fromLatin1(c.authority)),
            QStringLiteral("INSERT INTO [T_経営事項審査申請書] ([会社コード], [地方整備局ID], [申請等の区分], "
                           "[前回の名簿提出の有無], [分析機関番号]) VALUES (7, %1, %2, %3, '6')")
                .arg(QString::fromLatin1(c.bureau), QString::fromLatin1(c.kind), QString::fromLatin1(c.roster)),
        });
        ASSERT_TRUE(ReadKeisinShinseiHeader(f.rows("SELECT * FROM [T_経営事項審査申請書]"), f.rows("SELECT * FROM [T_会社情報]")));
        const KeisinHeadRecord &head = f.data().gtKeisinApplicationHeader[0].Head;
        const std::string label = std::string(c.authority) + "/" + c.bureau;
        EXPECT_EQ(head.Field2, c.addresseeKind) << label;
        EXPECT_EQ(head.Field3[0], u8(c.region)) << label;
        EXPECT_EQ(head.Field3[1], u8(c.prefecture)) << label;
        EXPECT_EQ(head.Field3[2], u8(c.addressee)) << label;
        // The flags follow the application kind: 4 gives {0, 1, 1}, 2 gives {1, 0, 0} and 3 gives
        // {0, 0, 1}. Kind 9 ends with the same {1, 0, 1} as kind 1, which is also the reset value.
        EXPECT_EQ(head.Field1, c.flags) << c.kind;
        EXPECT_EQ(head.Field4, QString::fromLatin1(c.kind).toInt());
        // Of the values tried only -1 gives 1; 0, Null and a positive 1 give 2.
        EXPECT_EQ(head.Field6, c.rosterFlag) << c.roster;
        EXPECT_EQ(head.Field8, u8("株式会社 日本建設業分析センター"));
        // No kind is set in these cases, so the company keeps the reset kind 1 and gets its
        // capital as text with thousands separators.
        EXPECT_EQ(f.data().gtOtherReviewItems[0].Field3, u8("12,345,678"));
    }
    QFile::remove(names);
    // An individual gets no capital text.
    ClicksFixture f({u8(kCompanyTable), u8(kApplicationTable),
                     u8("INSERT INTO [T_会社情報] ([会社コード], [資本金額]) VALUES (7, 1000)"),
                     u8("INSERT INTO [T_経営事項審査申請書] ([会社コード]) VALUES (7)")});
    f.data().gtBunsekiApplication[0].CompanyKind = 2;
    ReadKeisinShinseiHeader(f.rows("SELECT * FROM [T_経営事項審査申請書]"), f.rows("SELECT * FROM [T_会社情報]"));
    EXPECT_TRUE(f.data().gtOtherReviewItems[0].Field3.isEmpty());
}

TEST(ClicksReview, OtherReviewItems)
{
    // The stored answer is recoded: 1 stays 1, 2 becomes 3, and 0 becomes 2. Null is treated like
    // 0 and does not keep the reset value.
    const struct { const char *answer; int flag; } insurance[] = {{"1", 1}, {"2", 3}, {"0", 2}, {"NULL", 2}};
    for (const auto &c : insurance) {
        ClicksFixture f({
            u8("CREATE TABLE [T_その他の審査項目] ([会社コード] LONG, [雇用保険加入の有無] BYTE, [退職一時金の有無] BYTE, "
               "[企業年金の有無] BYTE, [死亡者種類１前年] SINGLE, [死亡者種類２前年] SINGLE, [死亡者種類３前年] SINGLE, "
               "[T27_氏名2] TEXT, [T27_氏名3] TEXT, [T27_氏名4] TEXT, [防災協定の締結の有無] LONG, [研究開発費1] CURRENCY)"),
            QStringLiteral("INSERT INTO [T_その他の審査項目] VALUES (7, %1, 0, 1, 1, 0, 2, '二', NULL, '四', NULL, 1500)")
                .arg(QString::fromLatin1(c.answer)),
        });
        // A marker for the third name, which is Null in the row: index 2 must keep it, while names
        // 2 and 4 go to indexes 1 and 3.
        f.data().gtKeisinApplication[0].Kind.Phones[2].Area = u8("reset");
        ASSERT_TRUE(ReadSonotaShinsaKomoku(7));
        const ReviewDataSet &d = f.data();
        const OtherReviewItems &items = d.gtOtherReviewItems[0];
        EXPECT_EQ(items.Field7[0], c.flag) << c.answer;
        EXPECT_EQ(items.Field7[3], 1);    // retirement lump sum 0, pension 1
        EXPECT_EQ(items.Field7[2], 2);    // unreadable column: "no"
        EXPECT_EQ(items.Field8, 2);       // no agreement value
        // The three figures for the previous year are added: 1 + 0 + 2 = 3.
        EXPECT_EQ(d.gtKeisinApplication[0].Kind.Field2[24], 3.0f);
        EXPECT_EQ(d.gtKeisinApplication[0].Kind.Phones[1].Area, u8("二"));
        EXPECT_EQ(d.gtKeisinApplication[0].Kind.Phones[2].Area, u8("reset"));
        EXPECT_EQ(d.gtKeisinApplication[0].Kind.Phones[3].Area, u8("四"));
        EXPECT_EQ(items.Field11[0], u8("1500"));
    }
}

namespace {

// Builds the INSERT for one staff member of company 7. A technical person is stored with -1, the
// database's value for True, and others with 0. Kana and name go between single quotes as they
// are, so they must not contain one.
QString staffRow(int code, int order, int dedicated, const char *kana, const char *name, bool technical = true)
{
    // Each arg call with one value fills the lowest placeholder left, so the calls must keep the
    // order of the VALUES list. The last call fills both texts in one pass.
    return QStringLiteral("INSERT INTO [T_職員マスタ] ([所属会社コード], [コード], [技術職員フラグ], [印刷順], "
                          "[専任技術者フラグ], [フリガナ], [氏名]) VALUES (7, %1, %2, %3, %4, '%5', '%6')")
        .arg(code)
        .arg(technical ? -1 : 0)
        .arg(order)
        .arg(dedicated)
        .arg(u8(kana), u8(name));
}

const char *const kStaffTable =
    "CREATE TABLE [T_職員マスタ] ([所属会社コード] LONG, [コード] LONG, [技術職員フラグ] YESNO, [印刷順] LONG, "
    "[専任技術者フラグ] YESNO, [フリガナ] TEXT, [氏名] TEXT, [生年月日] DATETIME, [経審算出対象業種1] LONG, "
    "[経審算出対象資格1] LONG, [経審算出対象業種2] LONG, [T25_雇用保険] YESNO)";
// Holds one row per qualification, where 技術職員コード refers to コード in the staff table. The reader
// gathers a person's rows into QualificationCodes.
const char *const kQualificationTable =
    "CREATE TABLE [T_技術職員有資格区分明細] ([ID] LONG, [技術職員コード] LONG, [有資格区分コード] SHORT)";

} // namespace

// The expected order is staff 2, 3, 1: the first two have the dedicated flag, and ｲ comes before
// ｳ. Staff 4 has the lowest print order but must not appear.
TEST(ClicksStaff, PagesOrderAndFields)
{
    QStringList statements = {u8(kStaffTable), u8(kQualificationTable),
                              u8("CREATE TABLE [T_技術職員名簿前期_MAIN] ([所属会社コード] LONG, [コード] LONG, [印刷順] LONG, "
                                 "[フリガナ] TEXT, [氏名] TEXT)")};
    // Same print order: the dedicated flag first (-1 sorts before 0), then the reading.
    statements << staffRow(1, 1, 0, "ｱ", "甲 一") << staffRow(2, 1, -1, "ｲ", "乙 二") << staffRow(3, 1, -1, "ｳ", "丙三")
               << staffRow(4, 0, 0, "ｴ", "丁", false);
    statements << u8("UPDATE [T_職員マスタ] SET [生年月日] = '1965-04-01', [経審算出対象業種1] = 5, [経審算出対象資格1] = 12, "
                     "[経審算出対象業種2] = 0, [T25_雇用保険] = -1 WHERE [コード] = 2");
    // The Null code in the middle row must not take up a slot: 1 and 64 land next to each other in
    // QualificationCodes, and the slot after them stays 0.
    statements << u8("INSERT INTO [T_技術職員有資格区分明細] VALUES (1, 2, 1)") << u8("INSERT INTO [T_技術職員有資格区分明細] VALUES (2, 2, NULL)")
               << u8("INSERT INTO [T_技術職員有資格区分明細] VALUES (3, 2, 64)");
    ClicksFixture f(statements);
    ASSERT_TRUE(ReadGijutsuShokuin(7));
    const ReviewDataSet &d = f.data();
    EXPECT_EQ(d.gtTechStaffList[0].pageCount(), 1);
    EXPECT_EQ(d.gtTechStaffList[1].pageCount(), 1);   // no previous-period rows: one empty page
    const TechStaffList &list = d.gtTechStaffList[0];
    const TechStaffEntry &first = list.entry(0, 0);
    EXPECT_EQ(first.Field1[0], u8("乙"));
    EXPECT_EQ(first.Field1[1], u8("二"));
    // The birth date is written with the letter of its era: 1965 - 1925 = 40, so S40.
    EXPECT_EQ(first.Field2, u8("S40/04/01"));
    // Trade codes are padded to two digits and qualification codes to three, but a trade of 0
    // gives an empty text and not "00".
    EXPECT_EQ(first.Field6[0], u8("05"));
    EXPECT_EQ(first.Field6[1], QString());
    EXPECT_EQ(first.Field7[0], u8("012"));
    EXPECT_EQ(first.Field10[2], u8("雇用保険"));
    EXPECT_EQ(first.QualificationCodes[0], 1);
    EXPECT_EQ(first.QualificationCodes[1], 64);
    EXPECT_EQ(first.QualificationCodes[2], 0);
    EXPECT_EQ(list.entry(0, 1).Field1[0], u8("丙三"));   // no blank: all family name
    EXPECT_EQ(list.entry(0, 2).Field1[0], u8("甲"));
    EXPECT_TRUE(list.entry(0, 3).Field1[0].isEmpty());   // not technical staff
    // Qualification code 12 is not a fixed rule and not in an empty score table: no class.
    EXPECT_EQ(list.ClassTotal[4], 0);
}

TEST(ClicksStaff, ThirtyOneStaffOpenASecondPage)
{
    // A page holds 30 entries, indexes 0 to 29, so 30 people still give one page and person 31
    // goes to entry(1, 0).
    for (const int persons : {30, 31}) {
        QStringList statements = {u8(kStaffTable), u8(kQualificationTable)};
        for (int i = 1; i <= persons; ++i)
            statements << staffRow(i, i, 0, "ｱ", "名");
        ClicksFixture f(statements);
        ReadGijutsuShokuin(7);
        EXPECT_EQ(f.data().gtTechStaffList[0].pageCount(), persons == 30 ? 1 : 2);
        if (persons == 31) {
            EXPECT_EQ(f.data().gtTechStaffList[0].entry(0, 29).Field1[0], u8("名"));
            EXPECT_EQ(f.data().gtTechStaffList[0].entry(1, 0).Field1[0], u8("名"));
            EXPECT_TRUE(f.data().gtTechStaffList[0].entry(1, 1).Field1[0].isEmpty());
        }
    }
}

// Counts from entries written by hand, without a database. Trade 1 with code 1 lands in class 4
// and trade 2 with code 64 in class 2; TradeCount takes the class first and the trade minus 1
// second.
TEST(ClicksStaff, CountsPerTradeAndClass)
{
    ReviewDataOverride data;
    InitReviewDataSet();
    ReviewDataSet &d = data.data();
    TechStaffEntry &person = d.gtTechStaffList[0].entry(0, 0);
    person.Field6 = {u8("1"), u8("2")};
    person.Field7 = {u8("1"), u8("64")};
    TechStaffEntry &unusable = d.gtTechStaffList[0].entry(0, 1);
    // Neither pair may count: 29 lies beyond the 28 trades, and the other pair has a usable code
    // but no trade.
    unusable.Field6 = {u8("29"), u8("")};
    unusable.Field7 = {u8("1"), u8("1")};
    CalcZnum_N(0);
    const TechStaffList &list = d.gtTechStaffList[0];
    EXPECT_EQ(list.TradeCount(4, 0), 1);
    EXPECT_EQ(list.TradeCount(2, 1), 1);
    // A person with two trades counts in both trade columns but once in the class totals, here
    // under class 2 and not under class 4 as well.
    EXPECT_EQ(list.ClassTotal, (std::array<qint32, 8>{0, 0, 1, 0, 0, 0, 0, 0}));
    QString family, given;
    // The blank here is the full-width one, which has to split family and given name too.
    SplitName(u8("山田　太郎"), family, given);
    EXPECT_EQ(family + u'|' + given, u8("山田|太郎"));
}

namespace {

// Completed works of one company: main row 1, breakdown rows as given.
QStringList worksTables()
{
    // 連結コード ties a breakdown row to the ID of its main row, and the tests use 1 for both. The
    // amount columns run from the latest period backwards: 完成工事高２, 前期, 前々期, 前々々期.
    return {u8("CREATE TABLE [T_工事種類別完成工事高メイン] ([会社コード] LONG, [ID] LONG, [激変緩和措置FLAG_完工高] YESNO, "
               "[VEに係わる評価の特例FLAG] LONG, [その他工事２] CURRENCY, [その他前期] CURRENCY)"),
            u8("CREATE TABLE [T_工事種類別完成工事高サブ] ([連結コード] LONG, [業種コード] LONG, [内訳] LONG, "
               "[完成工事高２] CURRENCY, [前期] CURRENCY, [前々期] CURRENCY, [前々々期] CURRENCY, [元請0] CURRENCY)")};
}

// Period 0 is the latest. The texts are dates in Japanese era notation, from which ReadKankodaka
// works out how long each period is.
void setPeriod(int p, const char *from, const char *to)
{
    customerData().gtCustomerPeriods.StartDate[std::size_t(p)] = u8(from);
    customerData().gtCustomerPeriods.EndDate[std::size_t(p)] = u8(to);
}

} // namespace

TEST(ClicksWorks, RowsOfTradesAndBreakdowns)
{
    QStringList statements = worksTables();
    statements << u8("INSERT INTO [T_工事種類別完成工事高メイン] VALUES (7, 1, 0, 1, NULL, 500)");
    // Trade n goes to row n - 1, and the breakdowns of trades 1, 5 and 11 go to rows 28, 29 and
    // 30. Trade 29 must be dropped: as n - 1 it would overwrite row 28, and the expected 101 would
    // be 9.
    const struct { int trade, breakdown; const char *amount; } rows[] = {
        {1, 0, "100"}, {1, 1, "101"}, {5, 1, "501"}, {11, 1, "1101"}, {3, 0, "300"}, {3, 1, "301"}, {29, 0, "9"},
        {2, 0, "1234567"},
    };
    for (const auto &r : rows) {
        statements << QStringLiteral("INSERT INTO [T_工事種類別完成工事高サブ] ([連結コード], [業種コード], [内訳], [完成工事高２]) "
                                     "VALUES (1, %1, %2, %3)")
                          .arg(r.trade).arg(r.breakdown).arg(QString::fromLatin1(r.amount));
    }
    ClicksFixture f(statements);
    ASSERT_TRUE(ReadKankodaka(7));
    const auto &column0 = f.data().gtCompletedWorksInput.Columns[0];
    EXPECT_EQ(column0[0], u8("100"));
    EXPECT_EQ(column0[28], u8("101"));
    EXPECT_EQ(column0[29], u8("501"));
    EXPECT_EQ(column0[30], u8("1101"));
    EXPECT_EQ(column0[2], u8("301"));   // trade 3 has no breakdown row: the later row wins
    EXPECT_EQ(column0[1], u8("1234567"));
    EXPECT_TRUE(f.data().gtCompletedWorksInput.Columns[1][1].isEmpty());   // Null amount
    // Row 31 takes the amounts for other works from the main row: 500 for the previous period and,
    // as that column is Null, an empty text for the latest.
    EXPECT_EQ(f.data().gtCompletedWorksInput.Columns[1][31], u8("500"));
    EXPECT_TRUE(column0[31].isEmpty());
    EXPECT_EQ(f.data().gtKeisinApplication[0].Field7, 1);
    EXPECT_EQ(f.data().gtKeisinApplication[0].Field8, 0);
}

TEST(ClicksWorks, ShortLatestPeriodSplitsTheReviewYears)
{
    QStringList statements = worksTables();
    statements << u8("INSERT INTO [T_工事種類別完成工事高メイン] VALUES (7, 1, -1, 0, NULL, NULL)")
               << u8("INSERT INTO [T_工事種類別完成工事高サブ] ([連結コード], [業種コード], [内訳], [完成工事高２], [前期], "
                     "[前々期], [前々々期]) VALUES (1, 2, 0, 600, 1200, 2400, 3600)");
    ClicksFixture f(statements);
    f.data().gtKeisinApplication[0].TradeFlags.Field2[1] = -1;
    // Period 0 of six months ends in the 令和 era; the others are whole years.
    setPeriod(0, "令和元年10月01日", "令和02年03月31日");
    setPeriod(1, "平成30年10月01日", "令和元年09月30日");
    setPeriod(2, "平成29年10月01日", "平成30年09月30日");
    setPeriod(3, "平成28年10月01日", "平成29年09月30日");
    ASSERT_TRUE(ReadKankodaka(7));
    const ReviewDataSet &d = f.data();
    const KeisinApplication &k = d.gtKeisinApplication[0];
    // The relief flag -1 in the main row gives 2, the three-year average, so year 2 is worked out
    // as well. A flag of 0 gives 1, the two-year average, as in the test before.
    EXPECT_EQ(k.Field7, 2);
    EXPECT_EQ(k.Field8, -1);
    EXPECT_EQ(d.gtCompletedWorksInput.Field5[0], -1);
    // Each review year collects twelve months, going back from the latest period. Year 0 takes all
    // of 600 and 6/12 of 1200, so 1200. Year 1 takes the other 600 and 6/12 of 2400, so 1800. Year
    // 2 takes the other 1200 and 6/12 of 3600, so 3000.
    EXPECT_EQ(k.CompletedWorks(1, 0), vb::Variant(1200.0));
    EXPECT_EQ(k.CompletedWorks(1, 1), vb::Variant(1800.0));
    EXPECT_EQ(k.CompletedWorks(1, 2), vb::Variant(3000.0));
    // Text 0 explains review year 1: its two parts, 600 and 1,200, add up to the 1800 above.
    EXPECT_EQ(k.TradeTexts(1, 0), u8("1,200 × 6/12 ＝ 600\r\n2,400 × 6/12 ＝ 1,200"));
    // Row 32 is the total. Trade 2 is the only one with an amount, so it equals that trade's 1200;
    // both sides are compared as Decimal.
    EXPECT_EQ(k.CompletedWorks(32, 0).toDecimal(), vb::CDec(vb::Variant(1200.0)));
    // Review year 0 runs from 平成31年4月 to 令和2年3月: month stepping over the era change.
    EXPECT_EQ(k.Dates(1, 0).Year, 31);
    // The first index of Dates is the review year plus 1, and the second picks the start (0) or
    // the end (1).
    EXPECT_EQ(k.Dates(1, 0).Month, 4);
    EXPECT_EQ(k.Dates(1, 1).Year, 2);
    EXPECT_EQ(k.Dates(1, 1).Month, 3);
    // Review year 1: 平成30年4月 to 平成31年3月.
    EXPECT_EQ(k.Dates(2, 0).Year, 30);
    EXPECT_EQ(k.Dates(2, 0).Month, 4);
}

TEST(ClicksWorks, TwelveMonthAmountsOfTheCases)
{
    // With 9 months, year 1 is 900 plus 3/12 of 1200, so 1200. Parts are cut toward zero: -1000 ×
    // 5/12 = -416.67 becomes -416 and -1000 × 7/12 = -583.33 becomes -583, so the two parts add up
    // to -999. A period of 15 months is taken whole, 1500, and not reduced to twelve months.
    const struct { const char *label; int months0, months1; const char *a0, *a1, *a2; double year0, year1;
                   const char *text0; } cases[] = {
        {"period 1 of 9 months", 12, 9, "1000", "900", "1200", 1000, 1200, "900\r\n1,200 × 3/12 ＝ 300"},
        {"negative amount", 7, 12, "100", "-1000", "0", 100 - 416, -583, "-1,000 × 7/12 ＝ -583\r\n0 × 5/12 ＝ 0"},
        {"15 months count whole", 15, 12, "1500", "1200", "1000", 1500, 1200, "1,200 × 12/12 ＝ 1,200"},
    };
    for (const auto &c : cases) {
        ReviewDataOverride data;
        InitReviewDataSet();
        ReviewDataSet &d = data.data();
        d.gtKeisinApplication[0].TradeFlags.Field2[0] = -1;
        d.gtKeisinApplication[0].Field7 = 1;
        // This working state is separate from the review data and is reset on its own, so that a
        // case does not start with what the one before it left.
        clicksCompletedWorks() = ClicksCompletedWorksState{};
        CompletedWorksTable &input = d.gtCompletedWorksInput;
        input.Columns[0][0] = u8(c.a0);
        input.Columns[1][0] = u8(c.a1);
        input.Columns[2][0] = u8(c.a2);
        // Era years only, as a caller without period texts leaves them.
        input.Dates1[0] = {30, 1, 1};
        // Turns a length in months, counted from January, into an end date: 15 gives (15 - 1) / 12
        // = 1 year on and month 14 % 12 + 1 = 3, so March of year 31. Dates1 holds the start of
        // period p at p and its end at 5 + p. Day 28 exists in every month.
        input.Dates1[5] = {qint16(30 + (c.months0 - 1) / 12), quint8((c.months0 - 1) % 12 + 1), 28};
        input.Dates1[1] = {28, 1, 1};
        input.Dates1[6] = {qint16(28 + (c.months1 - 1) / 12), quint8((c.months1 - 1) % 12 + 1), 28};
        input.Dates1[2] = {27, 1, 1};
        input.Dates1[7] = {27, 12, 31};
        CalcKankodakaYears();
        EXPECT_EQ(d.gtKeisinApplication[0].CompletedWorks(0, 0), vb::Variant(c.year0)) << c.label;
        EXPECT_EQ(d.gtKeisinApplication[0].CompletedWorks(0, 1), vb::Variant(c.year1)) << c.label;
        EXPECT_EQ(d.gtKeisinApplication[0].TradeTexts(0, 0), u8(c.text0)) << c.label;
    }
}

TEST(ClicksStaff, OlderListJoinsContinuationRows)
{
    ReviewDataOverride data;
    InitReviewDataSet();
    ReviewDataSet &d = data.data();
    TechStaffListOld &list = d.gtTechStaffListOld[0];
    list.entry(0, 0).Texts[0] = u8("甲");
    list.entry(0, 0).QualificationCodes[0] = 1;
    list.entry(0, 0).Trades = {3, 0};
    // Blank names and codes: the person above goes on.
    list.entry(0, 1).QualificationCodes[0] = 2;
    list.entry(0, 1).Trades = {5, 0};
    CalcZnum(0);
    // Both rows belong to one person. Each adds to its own trade at index trade - 1, trade 3 at 2
    // and trade 5 at 4, but the class total counts the person once.
    EXPECT_EQ(list.TradeCount(2, 2), 1);
    EXPECT_EQ(list.TradeCount(2, 4), 1);
    EXPECT_EQ(list.ClassTotal, (std::array<qint32, 3>{0, 0, 1}));
}

TEST(ClicksHelpers, TradeCodesAndMonthLengths)
{
    // Rows 0 to 27 are the main trades, from code 10 to 280, and rows 28 to 30 the sub-trades 11,
    // 51 and 111. A row outside this range, such as 31 or -1, gives 0.
    const std::pair<int, qint32> codes[] = {{0, 10}, {27, 280}, {28, 11}, {29, 51}, {30, 111}, {31, 0}, {-1, 0}};
    for (const auto &[row, code] : codes) {
        EXPECT_EQ(GetGyosyuCode(row), code) << row;
        if (code != 0 && code != 10) {
            EXPECT_EQ(GetGyosyuRow(code), row) << code;
        }
    }
    // Row 0 is the answer both for code 10 and for the unknown code 15, so the result alone does
    // not tell a caller whether the code exists.
    EXPECT_EQ(GetGyosyuRow(10), 0);
    EXPECT_EQ(GetGyosyuRow(15), 0);
    // The year counts in the Heisei era: 12 + 1988 = 2000 is a leap year, 13 is 2001. Month 13
    // gives 1 and not an error.
    EXPECT_EQ(DaysInMonth(12, 2), 29);   // 2000
    EXPECT_EQ(DaysInMonth(13, 2), 28);
    EXPECT_EQ(DaysInMonth(12, 13), 1);   // no date
}

TEST(ClicksWorks, TwoYearAverageLeavesTheThirdYearParts)
{
    for (const bool shortThird : {false, true}) {
        ReviewDataOverride data;
        InitReviewDataSet();
        ReviewDataSet &d = data.data();
        KeisinApplication &k = d.gtKeisinApplication[0];
        k.TradeFlags.Field2[0] = -1;
        k.Field7 = 1;
        clicksCompletedWorks() = ClicksCompletedWorksState{};
        CompletedWorksTable &input = d.gtCompletedWorksInput;
        // Period p gets the amount 1200 × (p + 1) and the whole calendar year 28 - p. Without the
        // shorter third period each review year is thus exactly one period.
        for (int p = 0; p < 4; ++p) {
            input.Columns[std::size_t(p)][0] = QString::number(1200 * (p + 1));
            input.Dates1[std::size_t(p)] = {qint16(28 - p), 1, 1};
            input.Dates1[std::size_t(5 + p)] = {qint16(28 - p), 12, 31};
        }
        // This 7 and the markers in the next two lines sit where results for the third year would
        // go, so finding them again shows that the step did not write there.
        input.Amounts(0, 2) = vb::Variant(qint32(7));
        input.Texts(0, 1) = u8("kept");
        input.Dates2[3] = {5, 5, 5};
        if (shortThird)
            input.Dates1[7] = {26, 6, 30};   // period 2 of six months
        // With period 2 cut to six months, year 2 becomes 3600 + 4800 × 6/12 = 6000. With whole
        // years it is not worked out, and the 7 from the input table is handed over to the
        // application.
        CalcKankodakaYears();
        // Year 2 is worked out only when a period is short; its texts and ranges need the
        // three-year average.
        EXPECT_EQ(k.CompletedWorks(0, 2), shortThird ? vb::Variant(3600.0 + 2400) : vb::Variant(qint32(7)));
        EXPECT_EQ(input.Field5[2], shortThird ? -1 : 0);
        EXPECT_EQ(k.TradeTexts(0, 0), u8("2,400 × 12/12 ＝ 2,400"));
        EXPECT_EQ(input.Texts(0, 1), u8("kept"));
        EXPECT_EQ(k.TradeTexts(0, 1), u8("kept"));   // handed over as it stands
        EXPECT_EQ(input.Dates2[3], (EraYMD{5, 5, 5}));
        // Review year 0 is the same in both runs, because it is filled by period 0 alone and the
        // shortened period lies further back.
        EXPECT_EQ(k.Dates(1, 0), (EraYMD{28, 1, 1}));
        EXPECT_EQ(k.Dates(1, 1), (EraYMD{28, 12, 31}));
    }
}
