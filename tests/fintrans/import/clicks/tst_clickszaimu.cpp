// The Clicks statements of the net-assets layout, read from statements databases each test
// builds: SQLite files with the tables and column types of the Clicks statements database,
// handed in the way the host hands its own.

#include <mdlConvertClicksToKs.h>
#include <mdlConvertClicksToZaimu.h>

#include <FileControl.h>
#include <customerfile.h>
#include <libraryhooks.h>
#include <databaseobject.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <sqlitefixture.h>
#include <testsupport.h>

#include <conversion.h>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Company 7 files its statements under MainDataCode 3; statement set 10 is year 5 and set 11
// year 4. `itemCodeType` lets a test store item codes as text.
QStringList schema(const char *itemCodeType = "INTEGER")
{
    // The amount columns share one type, so the list is expanded into the table definition; a
    // column that an insert leaves out is NULL.
    QString capitalColumns;
    for (const char *c : {"Capital", "NewStockProposeDeposit", "CapitalReady", "CapitalOther", "CapitalOtherTotal",
                          "BenefitReady", "BenefitOtherReadyFundSum", "BenefitOtherCarryOver", "BenefitTotal",
                          "SelfStock", "SelfStockProposeDeposit", "CapitalTotal", "DiffOtherStock",
                          "DiffCarryOverHedge", "DiffLand", "DiffTotal", "NewStockReserve", "AssetTotal"})
        capitalColumns += QStringLiteral(", [%1] CURRENCY").arg(QLatin1String(c));
    // The readers get a company and a year and must follow two tables to a statement set: company
    // 7 leads to MainDataCode 3, and 3 with year 5 leads to set 10, with year 4 to set 11. Company
    // 8 or year 6 finds no set. The tables come before their rows because the statements run in
    // list order.
    return {
        u8("CREATE TABLE [T_MainData] ([OtherSoftCode] LONG, [MainDataCode] LONG)"),
        u8("CREATE TABLE [T_FS] ([FSDataCode] LONG, [MainDataCode] LONG, [FYearNumber] LONG)"),
        QStringLiteral("CREATE TABLE [P_FSItemData] ([FSDataCode] LONG, [ItemCode] %1, [ItemValue] CURRENCY, "
                       "[ItemName] TEXT, [NameChangeFlag] YESNO)")
            .arg(QLatin1String(itemCodeType)),
        u8("CREATE TABLE [T_FSItemDetail] ([FSDataCode] LONG, [FSItemDetailID] LONG, [DataValue] CURRENCY, "
           "[DataText] TEXT)"),
        QStringLiteral("CREATE TABLE [T_FSCapitalRow] ([FSDataCode] LONG, [RowNo] LONG, [ItemCode] LONG, "
                       "[RowName] TEXT%1)")
            .arg(capitalColumns),
        u8("CREATE TABLE [T_FSNote] ([FSDataCode] LONG, [CorpContinueDoubt] TEXT, [AccountWayConsumptionTax] TEXT, "
           "[NoteTrustDebt] TEXT, [NoteReceiptBillDiscount] TEXT, [NoteReceiptBillGive] TEXT, [PLRealSales] TEXT, "
           "[PLDevelop] TEXT, [StockTypeAndNumberAtEnd] TEXT, [OneStockNetAsset] TEXT)"),
        u8("INSERT INTO [T_MainData] VALUES (7, 3)"),
        u8("INSERT INTO [T_FS] VALUES (10, 3, 5)"),
        u8("INSERT INTO [T_FS] VALUES (11, 3, 4)"),
    };
}

// One statement line of set 10 (year 5); a null value or name is written as NULL.
QString item(int code, const char *value, const char *name = nullptr, int flag = 0, int set = 10)
{
    // The value goes into the SQL unquoted, so the text "NULL" also writes a null amount, as a
    // null pointer does. A set flag is stored as -1, the way Access stores Yes. Names are quoted
    // but not escaped, so they must not contain an apostrophe.
    return QStringLiteral("INSERT INTO [P_FSItemData] VALUES (%1, %2, %3, %4, %5)")
        .arg(set)
        .arg(code)
        .arg(value ? QString::fromUtf8(value) : QStringLiteral("NULL"))
        .arg(name ? QStringLiteral("'%1'").arg(u8(name)) : QStringLiteral("NULL"))
        .arg(flag ? -1 : 0);
}

// Rows with the same code and the name-change flag set, used to fill the free rows of a code and
// go one or more beyond them.
QStringList repeat(int times, int code, const char *value, const char *name = "追加")
{
    QStringList rows;
    for (int i = 0; i < times; ++i)
        rows << item(code, value, name, 1);
    return rows;
}

QString detail(int id, const char *text)
{
    // Text details have a null DataValue; tests that need an amount, such as detail 470, write
    // their own insert.
    return QStringLiteral("INSERT INTO [T_FSItemDetail] VALUES (10, %1, NULL, '%2')").arg(id).arg(u8(text));
}

// A statements database of the given rows, installed as the host's, over a review data set
// whose periods have the net-assets layout's reset.
class Statements final
{
public:
    explicit Statements(const QStringList &rows, const char *itemCodeType = "INTEGER")
    {
        // The resets act on the override held by m_data, which as the first member already exists
        // here.
        InitReviewDataSet();
        InitHojinZaimu_N(-1);
        InitKojinZaimu_N(-1);
        // A new number for each instance gives each database its own folder, since several tests
        // build more than one Statements.
        static int serial = 0;
        const QString path =
            testsupport::freshFolder(QStringLiteral("clickszaimu%1").arg(++serial)) + QStringLiteral("/fs.mdb");
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor. If opening fails, the failure is recorded and a null database is installed.
        EXPECT_TRUE(testsupport::makeSqliteFile(path, schema(itemCodeType) + rows));
        Result<database::Database> db = database::defaultWorkspace()->OpenDatabase(path);
        EXPECT_TRUE(db) << db.error().toStdString();
        if (db)
            m_database = std::make_unique<database::DatabaseObject>(std::move(*db));
        setZaimuDatabase(m_database.get());
    }
    // The hook holds a plain pointer to m_database, so it must be cleared before the member is
    // destroyed.
    ~Statements() { setZaimuDatabase(nullptr); }

    ReviewDataSet &data() { return m_data.data(); }
    HojinZaimu &hojin() { return data().gtHojinZaimu[0]; }
    KojinZaimu &kojin() { return data().gtKojinZaimu[0]; }

private:
    ReviewDataOverride m_data;
    std::unique_ptr<database::DatabaseObject> m_database;
};

// What the period reset leaves in an amount.
const vb::Variant kReset(qint16(0));

// Dereferences the parse result without a check, so the argument must be a valid number.
vb::Variant dec(const char *text)
{
    return vb::Variant(*vb::Decimal::parse(QString::fromLatin1(text)));
}

} // namespace

// ---- Driver and item access --------------------------------------------------------------

TEST(ClicksStatementAccess, YenTextToThousandIsExact)
{
    // The division keeps the decimals: 1,234,567 becomes 1234.567 and 999 becomes 0.999. Text
    // without a number gives 0, and surrounding blanks and digit grouping are accepted.
    const struct { const char *text, *expected; } cases[] = {
        {"1000", "1"}, {"999", "0.999"}, {"1234567", "1234.567"}, {"-1500", "-1.5"}, {"", "0"}, {"-", "0"},
        {"abc", "0"}, {" 1,000 ", "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(YenTextToThousand(QString::fromLatin1(c.text)), *vb::Decimal::parse(QString::fromLatin1(c.expected)))
            << c.text;
}

// The text before the marker is returned. Without the marker, or with the marker as the first
// character, the result is empty, so a name that is just 引当金 yields no label.
TEST(ClicksStatementAccess, TextBeforeLastAndDetails)
{
    EXPECT_EQ(TextBeforeLast(u8("賞与引当金"), u8("引")), u8("賞与"));
    EXPECT_EQ(TextBeforeLast(u8("特別償却準備金"), u8("準")), u8("特別償却"));
    EXPECT_EQ(TextBeforeLast(u8("退職給付引当金"), u8("積")), QString());
    EXPECT_EQ(TextBeforeLast(u8("引当金"), u8("引")), QString());
    EXPECT_EQ(TextBeforeLast(QString(), u8("引")), QString());

    // Two rows share detail 185 to show which one counts, and detail 470 has an amount but no
    // text. The amount comes back as yen text, not divided by 1,000.
    Statements s({detail(185, "古い名前"), detail(185, "賞与引当金"),
                  u8("INSERT INTO [T_FSItemDetail] VALUES (10, 470, 1234000, NULL)")});
    EXPECT_EQ(GetItemDetailText(u8("10"), u8("185")), u8("賞与引当金")) << "the last row wins";
    EXPECT_EQ(GetItemDetailText(u8(" 10 "), u8("185 ")), u8("賞与引当金"));
    EXPECT_EQ(GetItemDetailValue(u8("10"), u8("470")), u8("1234000"));
    EXPECT_EQ(GetItemDetailText(u8("10"), u8("470")), QString()) << "a null text keeps the empty text";
    EXPECT_EQ(GetItemDetailText(QString(), u8("185")), QString());
    EXPECT_EQ(GetItemDetailText(u8("10"), u8("999")), QString());
    // Keys go in as values, never as SQL.
    EXPECT_EQ(GetItemDetailText(u8("10 OR 1=1"), u8("185")), QString());
}

TEST(ClicksStatementDriver, CompanyKindChoosesTheReaders)
{
    // The rows are chosen to tell the readers apart: code 1 feeds the balance sheet of both kinds,
    // code 234 shows up in the individual one, code 164 in the side-business report, and the note
    // in the notes table.
    const QStringList rows = {item(1, "5000"), item(234, "7000"), item(164, "3000"),
                              u8("INSERT INTO [T_FSNote] ([FSDataCode], [CorpContinueDoubt]) VALUES (10, 'あり')")};
    // Kinds 0 and 1 in period 0 are both read as a corporation, although period 2 is the one being
    // filled.
    for (const quint8 kind : {quint8(0), quint8(1)}) {
        Statements s(rows);
        s.data().gtBunsekiApplication[0].CompanyKind = kind;
        EXPECT_TRUE(ReadZaimuFromDB(7, 2, 5));
        EXPECT_EQ(s.data().gtHojinZaimu[2].BS[0], dec("5")) << int(kind);
        EXPECT_EQ(s.data().gtHojinZaimu[2].Extra[0], dec("3"));
        EXPECT_EQ(s.data().gtZaimuNotesTable[2].Text[0], u8("あり"));
        EXPECT_EQ(s.data().gtKojinZaimu[2].BS[45], kReset) << "the individual readers did not run";
    }
    // Kind 2 in period 0 makes every period individual, whatever the period's own kind.
    Statements s(rows);
    s.data().gtBunsekiApplication[0].CompanyKind = 2;
    // The period's own kind contradicts period 0 on purpose; the individual record is still the
    // one filled.
    s.data().gtBunsekiApplication[3].CompanyKind = 1;
    EXPECT_TRUE(ReadZaimuFromDB(7, 3, 5));
    EXPECT_EQ(s.data().gtKojinZaimu[3].BS[0], dec("5"));
    EXPECT_EQ(s.data().gtKojinZaimu[3].BS[45], dec("7"));
    EXPECT_EQ(s.data().gtHojinZaimu[3].Extra[0], dec("3")) << "the side-business report lives in the corporation record";
    EXPECT_EQ(s.data().gtHojinZaimu[3].BS[0], kReset);
    // The note row exists, yet the notes table keeps its default: individual notes go to
    // gtZaimuNotes instead, as the ClicksKojin tests show.
    EXPECT_EQ(s.data().gtZaimuNotesTable[3].Text[0], u8("該当なし"));
}

TEST(ClicksStatementDriver, NothingToReadLeavesTheReset)
{
    const QStringList rows = {item(1, "5000"), item(80, "1000"),
                              u8("INSERT INTO [T_FSNote] ([FSDataCode], [CorpContinueDoubt]) VALUES (10, 'あり')")};
    // An unknown company, a year without statements, and no database at all.
    for (const auto &[company, year, installed] : {std::tuple{8, 5, true}, {7, 6, true}, {7, 5, false}}) {
        // The fixture first installs its database even for the last case, so that the missing hook
        // is the one difference.
        Statements s(rows);
        if (!installed)
            setZaimuDatabase(nullptr);
        // A copy, not a reference, because the read below works on the same record.
        const HojinZaimu reset = s.hojin();
        const QString noteDefault = s.data().gtZaimuNotesTable[0].Text[0];
        // Having nothing to read is no failure. Two things still change: the allocation switch
        // goes from 1 to 0, and the column headings of the equity table are written.
        EXPECT_TRUE(ReadZaimuFromDB(company, 0, year));
        EXPECT_EQ(s.hojin().BS, reset.BS);
        EXPECT_EQ(s.hojin().BSName, reset.BSName);
        EXPECT_EQ(s.hojin().PL, reset.PL);
        EXPECT_EQ(s.hojin().Cost[30], vb::Variant(qint16(0))) << "read from the database: no allocation";
        EXPECT_EQ(s.data().gtEquityChanges[0].ColumnName[1], u8("準備金及び"));
        EXPECT_EQ(s.data().gtZaimuNotesTable[0].Text[0], noteDefault);
    }
}

TEST(ClicksStatementDriver, SetRowsReplaceAndAddRowsAccumulate)
{
    // Code 1 sets, so 2,000 replaces 1,000. Code 89 adds, 300 + 400 = 700 yen, or 0.7. A null row
    // is skipped by both kinds of code that set here: code 2 keeps the reset and code 3 keeps the
    // 5,000 read before it.
    Statements s({item(1, "1000"), item(1, "2000"), item(89, "300"), item(89, "400"), item(2, "NULL"),
                  item(3, "5000"), item(3, "NULL")});
    ReadHojinBS(7, 0, 5);
    EXPECT_EQ(s.hojin().BS[0], dec("2"));
    EXPECT_EQ(s.hojin().BS[102], dec("0.7"));
    EXPECT_EQ(s.hojin().BS[1], kReset) << "a null amount changes nothing";
    EXPECT_EQ(s.hojin().BS[2], dec("5"));
}

// ---- Corporation balance sheet -----------------------------------------------------------

TEST(ClicksHojinBS, AllowancesByNameAndFlag)
{
    {
        // Unchanged name, and detail 185 confirms it as the bonus allowance, so the amount goes to
        // the standard line and the label is the name up to 引.
        Statements s({item(69, "120000", "賞与引当金", 0), detail(185, "賞与引当金")});
        const QString resetName = s.data().gtHojinSeparateItems[0].Name[3][0];
        ReadHojinBS(7, 0, 5);
        EXPECT_EQ(s.hojin().BS[74], dec("120"));
        EXPECT_EQ(s.hojin().BSName[121], u8("賞与"));
        EXPECT_EQ(s.data().gtHojinSeparateItems[0].Name[3][0], resetName);
    }
    {
        // With the flag set the same allowance goes to a separate row. Code 60 has taken row 0, so
        // it gets row 1 and sets flag 7 + 1 = 8.
        Statements s({item(60, "1000", "仮受金", 1), item(69, "120000", "賞与引当金", 1)});
        ReadHojinBS(7, 0, 5);
        EXPECT_EQ(s.hojin().BS[74], kReset);
        EXPECT_EQ(s.data().gtHojinSeparateItems[0].Amount[3][1], dec("120"));
        EXPECT_EQ(s.data().gtHojinSeparateItems[0].Name[3][1], u8("賞与引当金"));
        EXPECT_EQ(s.data().gtZaimuFlags[0].Flag[8], 1) << "flag 7 + the row the allowance took";
        EXPECT_EQ(s.data().gtZaimuFlags[0].Flag[7], 0) << "other separate rows set no flag";
    }
    {
        // A name that is no allowance goes to a separate row even with the flag off. Code 76 works
        // like code 69, but with its own detail, 217, and its own line and label.
        Statements s({item(69, "50000", "修繕費", 0), item(76, "9000", "退職給付引当金", 0), detail(217, "退職給付引当金")});
        ReadHojinBS(7, 0, 5);
        EXPECT_EQ(s.data().gtHojinSeparateItems[0].Name[3][0], u8("修繕費"));
        EXPECT_EQ(s.hojin().BS[74], kReset);
        EXPECT_EQ(s.hojin().BS[86], dec("9"));
        EXPECT_EQ(s.hojin().BSName[122], u8("退職給付"));
    }
    {
        // Code 218 is inserted first on purpose: item codes decide the order, not the order of the
        // rows in the table.
        Statements s({item(218, "2000", "修繕引当金", 0), item(69, "1000", "賞与引当金", 0)});
        ReadHojinBS(7, 0, 5);
        EXPECT_EQ(s.hojin().BS[74], dec("2")) << "code 218 comes later and sets";
    }
}

TEST(ClicksHojinBS, SeparateItemsOverflowInItemCodeOrder)
{
    // Code 12 sets A 16 first; the eleventh code-220 row adds onto it.
    QStringList rows = repeat(11, 220, "1000");
    // Inserted last but read before code 220, so the 5 is already in place when the eleventh row
    // adds its 1: 5 + 1 = 6.
    rows << item(12, "5000");
    {
        Statements s(rows);
        ReadHojinBS(7, 0, 5);
        for (int r = 0; r < 10; ++r)
            EXPECT_EQ(s.data().gtHojinSeparateItems[0].Amount[0][r], dec("1")) << r;
        EXPECT_EQ(s.data().gtHojinSeparateItems[0].Name[0][9], u8("追加"));
        EXPECT_EQ(s.hojin().BS[16], dec("6"));
    }
    // Code 5 comes before code 12, which then replaces the overflow; the order is numeric
    // also where the codes are stored as text.
    rows = repeat(11, 5, "1000");
    // Now the overflow of 1 comes first and code 12 sets the line to 5. Sorted as text, "12" would
    // come before "5" and the result would be 6, which is what the TEXT run guards against.
    rows << item(12, "5000");
    for (const char *type : {"INTEGER", "TEXT"}) {
        Statements s(rows, type);
        ReadHojinBS(7, 0, 5);
        EXPECT_EQ(s.data().gtHojinSeparateItems[0].Amount[0][9], dec("1")) << type;
        EXPECT_EQ(s.hojin().BS[16], dec("5")) << type;
    }
}

TEST(ClicksHojinBS, InvestmentClaimsReservesAndDepreciation)
{
    // Code 39 is split by its flag: the unchanged name goes to the fixed line, the changed one to
    // a separate row. Codes 89 and 90 add into one line, 1 + 2 = 3, and their labels are joined;
    // the second code-90 row is 0 and must not repeat the label. Own shares of -2,000,000 are held
    // here as positive 2,000.
    Statements s({item(39, "3000", "破産更生債権等", 0), item(39, "4000", "差入保証金", 1), item(17, "-500000"),
                  item(18, "800000"), item(22, "100000"), item(23, "-40000"), item(88, "6000"), item(89, "1000"),
                  item(90, "2000"), item(90, "0"), item(95, "-2000000"), detail(234, "特別償却準備金"),
                  detail(235, "特別償却積立金")});
    ReadHojinBS(7, 0, 5);
    EXPECT_EQ(s.hojin().BS[44], dec("3"));
    EXPECT_EQ(s.data().gtHojinSeparateItems[0].Name[2][0], u8("差入保証金"));
    EXPECT_EQ(s.data().gtHojinSeparateItems[0].Amount[2][0], dec("4"));
    EXPECT_EQ(s.hojin().BS[20], dec("0")) << "no acquisition cost beside it";
    EXPECT_EQ(s.hojin().BS[21], dec("800"));
    EXPECT_EQ(s.hojin().BS[23], dec("0"));
    EXPECT_EQ(s.hojin().BS[26], dec("40")) << "held positive";
    EXPECT_EQ(s.hojin().BS[101], dec("6"));
    EXPECT_EQ(s.hojin().BSName[123], u8("特別償却"));
    EXPECT_EQ(s.hojin().BS[102], dec("3"));
    EXPECT_EQ(s.hojin().BSName[124], u8("特別償却・別途")) << "a zero code-90 row adds no label";
    EXPECT_EQ(s.hojin().BS[110], dec("2000"));
}

// ---- Corporation profit and loss and cost reports ----------------------------------------

TEST(ClicksHojinPL, FreeLinesAndTheirOverflow)
{
    QStringList rows = {item(128, "10000")};
    // The byte arrays are temporaries that live until the statement ends, which is long enough
    // because item() copies the text into its result.
    for (int i = 1; i <= 9; ++i)
        rows << item(229, QByteArray::number(i * 1000).constData(), QStringLiteral("販管%1").arg(i).toUtf8().constData(), 1);
    // Codes 232 and 322 share one counter over three free lines. The two rows of 232 and the first
    // of 322 fill PL[53] to PL[55]; the fourth row adds its 0.02 to the 1 that code 141 has
    // already set.
    rows << item(132, "500", "受取賃料", 0) << item(132, "700", "受取賃料", 1) << repeat(3, 137, "100")
         << repeat(2, 232, "10") << repeat(2, 322, "20") << item(141, "1000");
    Statements s(rows);
    ReadHojinPL(7, 0, 5);
    HojinZaimu &z = s.hojin();
    EXPECT_EQ(z.PL[27], dec("1"));
    EXPECT_EQ(z.PLName[31], u8("販管1"));
    // Row 1 went to PL[27]; rows 2 to 7 go to PL[30] to PL[35], each with its name four places
    // higher. Rows 8 and 9 find no free line and join code 128: 10 + 8 + 9 = 27.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(z.PL[std::size_t(29 + k)], vb::Variant(vb::Decimal(k + 1))) << k;
        EXPECT_EQ(z.PLName[std::size_t(33 + k)], QStringLiteral("販管%1").arg(k + 1));
    }
    EXPECT_EQ(z.PL[36], dec("27")) << "雑費 10 plus rows 8 and 9";
    EXPECT_EQ(z.PL[42], dec("0.5")) << "unchanged name adds to その他";
    EXPECT_EQ(z.PL[40], dec("0.7"));
    EXPECT_EQ(z.PLName[45], u8("受取賃料"));
    EXPECT_EQ(z.PL[47], dec("0.1"));
    EXPECT_EQ(z.PL[48], dec("0.1"));
    EXPECT_EQ(z.PL[49], dec("0.1"));
    EXPECT_EQ(z.PL[53], dec("0.01"));
    EXPECT_EQ(z.PL[54], dec("0.01"));
    EXPECT_EQ(z.PL[55], dec("0.02"));
    EXPECT_EQ(z.PL[56], dec("1.02")) << "code 141 sets, the fourth shared-counter row adds";
}

TEST(ClicksHojinPL, CostReportsAndTheAllocationSwitch)
{
    Statements s({item(157, "1000"), item(163, "9000"), item(164, "2000"), item(168, "-1500000"), item(177, "-30000"),
                  u8("INSERT INTO [T_FSItemDetail] VALUES (10, 470, 5000, NULL)")});
    // The reset leaves the switch at 1, so the 0 further down is the work of the readers.
    EXPECT_EQ(s.hojin().Cost[30], vb::Variant(qint16(1)));
    ReadHojinCostReport(7, 0, 5);
    ReadKengyoCostReport(7, 0, 5);
    EXPECT_EQ(s.hojin().Cost[0], dec("1"));
    EXPECT_EQ(s.hojin().Cost[6], dec("9"));
    EXPECT_EQ(s.hojin().Cost[28], kReset) << "work in progress details are not taken over";
    EXPECT_EQ(s.hojin().Cost[30], vb::Variant(qint16(0)));
    EXPECT_EQ(s.hojin().Extra[0], dec("2"));
    // Deductions of the side-business report come in negative and are held positive: -1,500,000
    // yen becomes 1,500.
    EXPECT_EQ(s.hojin().Extra[4], dec("1500"));
    EXPECT_EQ(s.hojin().Extra[13], dec("30"));
    EXPECT_EQ(s.data().gtHojinZaimu[1].Cost[30], vb::Variant(qint16(1))) << "a period not read keeps the switch";
}

// ---- Changes in net assets ---------------------------------------------------------------

QString capitalRow(int rowNo, int code, const char *name, const char *capital, const char *selfStock = "0")
{
    // The capital amount is written twice, to Capital and AssetTotal, so columns 0 and 20 of a row
    // must agree. The remaining amount columns stay NULL.
    return QStringLiteral("INSERT INTO [T_FSCapitalRow] ([FSDataCode], [RowNo], [ItemCode], [RowName], [Capital], "
                          "[SelfStock], [AssetTotal]) VALUES (10, %1, %2, '%3', %4, %5, %4)")
        .arg(rowNo)
        .arg(code)
        .arg(u8(name))
        .arg(QString::fromLatin1(capital), QString::fromLatin1(selfStock));
}

TEST(ClicksEquityChanges, RowsInStatementOrder)
{
    // The rows are inserted out of order, so RowNo has to decide: 別途積立 with RowNo 3 takes the
    // first free row, 7, ahead of 配当準備 with RowNo 4, although that one was inserted first.
    Statements s({capitalRow(4, 6, "配当準備", "4000"), capitalRow(1, 9, "当期末残高", "9000", "-2000000"),
                  capitalRow(3, 6, "別途積立", "3000"), capitalRow(2, 0, "前期末残高", "1000"),
                  capitalRow(5, 0, "前期末残高", "1500"), capitalRow(6, 1, "過年度", "NULL")});
    ReadEquityChanges(7, 0, 5);
    const EquityChanges &e = s.data().gtEquityChanges[0];
    EXPECT_EQ(e.Amount(50, 0), dec("9"));
    // The balance sheet turns own shares positive; here the negative amount is kept.
    EXPECT_EQ(e.Amount(50, 10), dec("-2000")) << "自己株式 keeps the Clicks sign";
    EXPECT_EQ(e.Amount(50, 20), dec("9"));
    EXPECT_EQ(e.Amount(0, 0), dec("1.5")) << "the later code-0 row replaces the first";
    EXPECT_EQ(e.Amount(7, 0), dec("3"));
    EXPECT_EQ(e.RowName[7], u8("別途積立"));
    EXPECT_EQ(e.Amount(8, 0), dec("4"));
    EXPECT_EQ(e.RowName[8], u8("配当準備"));
    // Free rows that no change used keep their default labels, numbered from row 7: row 9 is the
    // third and row 14 the eighth.
    EXPECT_EQ(e.RowName[9], u8("その他３"));
    EXPECT_EQ(e.RowName[14], u8("その他８"));
    EXPECT_EQ(e.RowName[0], u8("前期末残高"));
    EXPECT_EQ(e.Amount(6, 0), kReset) << "a null amount leaves the cell";
    EXPECT_EQ(e.ColumnName[1], u8("準備金及び"));
}

TEST(ClicksEquityChanges, MoreThanEightOtherChangesAddIntoTheLastFreeRow)
{
    QStringList rows;
    // Ten changes meet eight free rows, 7 to 14. The first seven fill rows 7 to 13; the last three
    // add up in row 14, 8 + 9 + 10 = 27, under the name of the one that reached it first.
    for (int i = 1; i <= 10; ++i)
        rows << capitalRow(i, 6, QStringLiteral("変動%1").arg(i).toUtf8().constData(), QByteArray::number(i * 1000).constData());
    rows << capitalRow(20, 7, "純額", "500") << capitalRow(21, 8, "合計", "600") << capitalRow(22, 9, "末", "700");
    Statements s(rows);
    ReadEquityChanges(7, 0, 5);
    const EquityChanges &e = s.data().gtEquityChanges[0];
    EXPECT_EQ(e.Amount(13, 0), dec("7"));
    EXPECT_EQ(e.Amount(14, 0), dec("27")) << "rows 8, 9 and 10 of code 6";
    EXPECT_EQ(e.RowName[14], u8("変動8"));
    EXPECT_EQ(e.Amount(15, 0), dec("0.5"));
    EXPECT_EQ(e.Amount(49, 0), dec("0.6"));
    EXPECT_EQ(e.Amount(50, 0), dec("0.7"));
}

// ---- Individual statements ---------------------------------------------------------------

TEST(ClicksKojin, BalanceSheetSeparateItemsAndAllowances)
{
    // Nine separate rows take the first nine code-8 rows. The tenth goes to BS[10], where code 12
    // then replaces it, so its 1 does not show in the 5. The allowances of code 69 overflow in the
    // same way into BS[30].
    QStringList rows = repeat(10, 8, "1000", "貸付金");
    rows << item(12, "5000") << item(43, "-3000", "投資貸倒引当金", 1) << repeat(10, 69, "100", "保証引当金")
         << item(205, "-7000");
    Statements s(rows);
    // Read before the conversion, so that the tenth name can be shown to be untouched.
    const QString resetName = s.data().gtKojinSeparateItems[0].Name[2][9];
    ReadKojinBS(7, 0, 5);
    const KojinSeparateItems &items = s.data().gtKojinSeparateItems[0];
    EXPECT_EQ(items.Amount[0][8], dec("1"));
    EXPECT_EQ(items.Name[0][8], u8("貸付金"));
    EXPECT_EQ(s.kojin().BS[10], dec("5")) << "code 12 replaces the tenth code-8 row";
    EXPECT_EQ(items.Amount[1][0], dec("-3")) << "sign kept";
    EXPECT_EQ(items.Name[1][0], u8("投資貸倒引当金"));
    EXPECT_EQ(items.Amount[2][8], dec("0.1"));
    EXPECT_EQ(items.Name[2][9], resetName);
    EXPECT_EQ(s.kojin().BS[30], dec("0.1")) << "the tenth allowance goes to the allowance line";
    const ZaimuFlags &flags = s.data().gtZaimuFlags[0];
    // Nine allowances took rows, but the expectation is that flags 21 to 23 are set and 24 stays
    // clear.
    EXPECT_EQ((std::array<quint8, 4>{flags.Flag[21], flags.Flag[22], flags.Flag[23], flags.Flag[24]}),
              (std::array<quint8, 4>{1, 1, 1, 0}));
    EXPECT_EQ(s.kojin().BS[44], dec("7"));
}

TEST(ClicksKojin, StandardAllowanceProfitAndNotes)
{
    {
        // The allowance is recognised by detail 185 as for a corporation, but has its own line and
        // label index. Code 229 takes a free line even with the flag off. A note row whose columns
        // are null leaves the default notes.
        Statements s({item(69, "80000", "賞与引当金", 0), detail(185, "賞与引当金"), item(139, "2500000"),
                      item(229, "100", "雑収入"), u8("INSERT INTO [T_FSNote] ([FSDataCode]) VALUES (10)")});
        ReadKojinBS(7, 0, 5);
        ReadKojinPL(7, 0, 5);
        EXPECT_EQ(s.kojin().BS[30], dec("80"));
        EXPECT_EQ(s.kojin().BSName[52], u8("賞与"));
        EXPECT_EQ(s.kojin().PL[48], dec("2500"));
        EXPECT_EQ(s.kojin().PL[29], dec("0.1"));
        EXPECT_EQ(s.kojin().PLName[33], u8("雑収入"));
        EXPECT_EQ(s.data().gtZaimuNotes[0].Notes4(0, 0), u8("税抜方式によっている。"));
        EXPECT_EQ(s.data().gtZaimuNotes[0].Notes5(0, 0), u8("該当なし"));
    }
    {
        // The set has a note but no item rows. The sales note is copied as it stands, 1500000,
        // while the amounts that ReadFSNote converts are divided by 1,000.
        Statements s({u8("INSERT INTO [T_FSNote] ([FSDataCode], [AccountWayConsumptionTax], [PLRealSales]) "
                         "VALUES (10, '税込方式', '1500000')")});
        ReadKojinBS(7, 0, 5);
        ReadKojinPL(7, 0, 5);
        EXPECT_EQ(s.data().gtZaimuNotes[0].Notes4(0, 0), u8("税込方式")) << "notes come without statement rows";
        EXPECT_EQ(s.data().gtZaimuNotes[0].Notes5(0, 0), u8("1500000")) << "taken as text, not converted";
    }
}

// ---- Notes ---------------------------------------------------------------------------------

TEST(ClicksNotes, ColumnsReplaceDefaultsOnlyWithText)
{
    // The values follow the column order of the table. Amount notes are cut to whole thousands,
    // not rounded: 2,999 gives 2, and 5,000,000,000 gives 5,000,000.
    Statements s({u8("INSERT INTO [T_FSNote] VALUES (10, ' ', NULL, '5000000000', '2500', '2999', '', "
                     "'研究開発', '普通株式　100株', '')")});
    ZaimuNotesTable &t = s.data().gtZaimuNotesTable[0];
    // Marks the entries for which the reader has no column, so that a write to one of them would
    // be noticed.
    for (int i = 49; i <= 80; ++i)
        t.Text[std::size_t(i)] = QStringLiteral("keep%1").arg(i);
    ReadFSNote(7, 0, 5);
    EXPECT_EQ(t.Text[0], u8(" ")) << "a single blank replaces";
    EXPECT_EQ(t.Text[5], u8("税抜方式によっている。")) << "null keeps";
    EXPECT_EQ(t.Text[16], u8("該当なし")) << "empty keeps";
    EXPECT_EQ(t.Text[43], u8("記載省略"));
    EXPECT_EQ(t.Text[9], u8("5,000,000")) << "beyond 32 bits still converted";
    EXPECT_EQ(t.Text[10], u8("2"));
    EXPECT_EQ(t.Text[11], u8("2"));
    EXPECT_EQ(t.Text[48], u8("研究開発"));
    EXPECT_EQ(t.Text[20], u8("普通株式　100株"));
    for (int i = 49; i <= 80; ++i)
        EXPECT_EQ(t.Text[std::size_t(i)], QStringLiteral("keep%1").arg(i));
}

TEST(ClicksNotes, AmountsAreConvertedOnceAcrossRows)
{
    // Two note rows belong to the same set. 1,234,567 becomes 1,234 with the first row; a second
    // division would leave 1. -1,500 is cut towards zero to -1, and text that is no number is left
    // as it is.
    Statements s({u8("INSERT INTO [T_FSNote] ([FSDataCode], [NoteTrustDebt], [NoteReceiptBillGive]) VALUES (10, '1234567', '該当なし')"),
                  u8("INSERT INTO [T_FSNote] ([FSDataCode], [NoteReceiptBillDiscount]) VALUES (10, '-1500')")});
    ReadFSNote(7, 0, 5);
    const ZaimuNotesTable &t = s.data().gtZaimuNotesTable[0];
    EXPECT_EQ(t.Text[9], u8("1,234")) << "not divided again by the second row";
    EXPECT_EQ(t.Text[10], u8("-1"));
    EXPECT_EQ(t.Text[11], u8("該当なし"));
}

// ---- End to end ----------------------------------------------------------------------------

TEST(ClicksStatementConversion, CompanyAndStatementsDatabasesToAReviewFile)
{
    // Set 10 is year 5 and set 11 year 4, so code 1 must arrive as 5,000 in period 0 and 3,000 in
    // period 1.
    Statements s({item(1, "5000000"), item(80, "10000000"), item(98, "1234567"), item(1, "3000000", nullptr, 0, 11),
                  u8("INSERT INTO [T_FSNote] ([FSDataCode], [CorpContinueDoubt]) VALUES (10, 'あり')")});
    const QString folder = testsupport::freshFolder(QStringLiteral("clickszaimu-e2e"));
    const QString companyPath = folder + QStringLiteral("/company.mdb");
    ASSERT_TRUE(testsupport::makeSqliteFile(
        companyPath, {u8("CREATE TABLE [T_会社情報] ([会社コード] LONG, [法人個人区別] BYTE, [商号又は名称] TEXT)"),
                      u8("CREATE TABLE [T_経営事項審査申請書] ([会社コード] LONG, [営業年数] SHORT)"),
                      u8("INSERT INTO [T_会社情報] VALUES (7, 1, '山田建設')"),
                      u8("INSERT INTO [T_経営事項審査申請書] VALUES (7, 30)")}));
    Result<database::Database> company = database::defaultWorkspace()->OpenDatabase(companyPath);
    ASSERT_TRUE(company);
    // Conversion works through pointers to these objects, so they have to outlive the call below.
    database::DatabaseObject companyObject(std::move(*company));
    database::WorkspaceObject workspaceObject(database::defaultWorkspace());

    // The customer's two latest years have the net-assets layout: terms 5 and 4.
    CustomerData customer;
    customer.gtCustomerPeriods.PeriodNo = {u8("5"), u8("4"), u8("3"), QString(), QString()};
    // Layout 1 marks a year whose statements come from the database. Period 2 has layout 0, and
    // its allocation switch must therefore still be 1 at the end.
    customer.gtCustomerPeriods.LayoutType = {1, 1, 0, 0, 0};
    const QString customerPath = folder + QStringLiteral("/customer.dat");
    ASSERT_TRUE(testsupport::writeFile(customerPath, *encodeCustomerFile(customer)));
    const QString reviewPath = folder + QStringLiteral("/review.tdt");

    installClicksImportHooks();
    FileControl control;
    // Each object converts with the statement database it was handed.
    control.SetZaimuDB_N(zaimuDatabase());
    QObject *ws = &workspaceObject;
    QObject *db = &companyObject;
    ASSERT_TRUE(control.ConverClicksToKorvan(reviewPath, customerPath, ws, db, 7, QString(), QString(), QString()));
    // Hooks and settings are shared by the whole process, so they go back to their defaults before
    // other tests run.
    converterHooks() = ConverterHooks();
    converterSettings() = ConverterSettings();

    // Clears the data set before loading, so that the checks see what the review file holds and
    // not what the conversion left in memory.
    InitReviewDataSet();
    ASSERT_TRUE(control.LoadFile(reviewPath));
    const ReviewDataSet &d = reviewData();
    EXPECT_EQ(d.gtReviewExtra.Numbers[0], 1) << "converted from Clicks";
    EXPECT_EQ(d.gtBunsekiApplication[0].CompanyKind, 1);
    EXPECT_DOUBLE_EQ(vb::CDbl(d.gtHojinZaimu[0].BS[0]), 5000.0);
    EXPECT_DOUBLE_EQ(vb::CDbl(d.gtHojinZaimu[0].BS[92]), 10000.0);
    EXPECT_DOUBLE_EQ(vb::CDbl(d.gtHojinZaimu[0].PL[0]), 1234.567);
    EXPECT_DOUBLE_EQ(vb::CDbl(d.gtHojinZaimu[1].BS[0]), 3000.0);
    EXPECT_EQ(vb::CDbl(d.gtHojinZaimu[0].Cost[30]), 0.0);
    EXPECT_EQ(vb::CDbl(d.gtHojinZaimu[2].Cost[30]), 1.0) << "an old-layout year is not read from the database";
    EXPECT_EQ(d.gtZaimuNotesTable[0].Text[0], u8("あり"));
    // Set 11 has no note row, so period 1 keeps the default text.
    EXPECT_EQ(d.gtZaimuNotesTable[1].Text[0], u8("該当なし"));
    EXPECT_EQ(d.gtEquityChanges[1].ColumnName[1], u8("準備金及び"));
    // The customer data is shared state as well and is reset for the tests that follow.
    InitCustomerData();
}
