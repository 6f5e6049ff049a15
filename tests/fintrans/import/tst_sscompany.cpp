// The last steps of the SS review-data conversion: company data and review addressee from the
// company information, the twelve-month completed-work amounts, the technical-staff counts
// per trade and the completion of review years 1 and 2.

#include "sstreebuilder.h"

#include <libraryhooks.h>
#include <mdlConvertCalcZnum.h>
#include <mdlConvertSSCommon.h>
#include <mdlConvertSSToKs.h>
#include <mdlConvertSSToKsKankodaka.h>
#include <reviewdata.h>
#include <reviewreset.h>
#include <scoretableread.h>
#include <ssheiseidates.h>

#include <conversion.h>
#include <decimal.h>
#include <ministernames.h>
#include <msgbox.h>
#include <scoretables.h>
#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace fintrans;
using namespace fintrans::mdlConvertSSToKs;
using namespace fintrans::mdlConvertSSToKsKankodaka;

namespace {

const QString kCode = QStringLiteral("000321");

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// The day may be left out and is then 0, which suits records that hold a year and a month. Years
// are given Heisei-continued, so Reiwa 2 is passed as 32. The casts are needed because brace
// initialisation does not allow narrowing from int.
review::EraYMD ymd(int y, int m, int d = 0)
{
    return {qint16(y), quint8(m), quint8(d)};
}

// Year and month of an era date, as the span records compare.
std::pair<int, int> ym(const review::EraYMD &date)
{
    return {date.Year, date.Month};
}

// An empty cell and a cell holding an empty string both count as zero, so neither reaches CDec and
// a missing amount compares as 0 rather than as a conversion problem.
vb::Decimal amount(const vb::Variant &cell)
{
    return cell.isEmpty() || (cell.isString() && cell.toString().isEmpty()) ? vb::Decimal() : vb::CDec(cell);
}

// A names table with placeholder names: key k is named "氏名k".
void writePlaceholderNames()
{
    // Fields are separated by tabs: key, empty field, dash, name. Since arg() replaces both
    // occurrences of %1, key 5 gives the name 氏名5, and an expected name in a test reveals which
    // key the conversion looked up.
    QString table = QStringLiteral("# placeholders\n");
    for (int key = 1; key <= ministernames::kMinisterCount; ++key)
        table += QStringLiteral("%1\t\t-\t氏名%1\n").arg(key);
    const QString path = ministernames::ministerNamesPath();
    // The folder has to exist before the file can be written, so it is created first; mkpath also
    // succeeds when it is already there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(testsupport::writeFile(path, table.toUtf8()));
}

// Gives every test its own review data set and a fixed SS system version. The helpers and the
// conversion go through reviewData() while the tests read through d(); both must reach the same
// data set, which is what the override member is for.
class SsCompany : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitReviewDataSet();
        ClearSSTermNo();
        // The version lives in shared settings, so the old value is saved before it is
        // overwritten. Swapping these two lines would make TearDown restore 1 instead of the
        // earlier value.
        m_version = converterSettings().glngSSSystemVersion;
        converterSettings().glngSSSystemVersion = 1;
    }
    void TearDown() override
    {
        converterSettings().glngSSSystemVersion = m_version;
        ClearSSTermNo();
    }
    ReviewDataSet &d() { return m_data.data(); }

    // As a fixture member it is constructed before SetUp runs and destroyed after TearDown, so the
    // override covers the whole test body.
    ReviewDataOverride m_data;
    qint32 m_version = 0;
};

} // namespace

// ---- company data and review addressee

TEST_F(SsCompany, AddresseeFromAuthorityAndMainOfficePrefecture)
{
    writePlaceholderNames();
    // Authority "00" selects by the main office's prefecture: 宮城県 gives kind 1, region 東北 and name
    // key 2. Another authority such as "13" gives kind 3 and the prefecture as text. An empty
    // authority or an inexact prefecture name yields kind 0 and empty texts, while 沖縄県 also has
    // kind 0 but still gets name key 10.
    const struct { const char *authority, *prefecture; qint32 kind; const char *region, *prefText, *name; } cases[] = {
        {"00", "宮城県", 1, "東北", "", "氏名2"},       // Tohoku bureau
        {"00", "北海道", 2, "", "", "氏名1"},           // Hokkaido bureau
        {"00", "沖縄県", 0, "", "", "氏名10"},          // Okinawa office: no bureau kind
        {"00", "岐阜県", 1, "中部", "", "氏名5"},
        {"00", "福井県", 1, "近畿", "", "氏名6"},   // 18 belongs to 近畿, not 北陸
        {"13", "北海道", 3, "", "北海道", "氏名11"},    // the main office's prefecture, not code 13
        {"", "宮城県", 0, "", "", ""},
        {"00", "東京", 0, "", "", ""},                  // no exact prefecture name
    };
    for (const auto &c : cases) {
        InitReviewDataSet();
        d().gtCompanyInfo.LicenceNo[0] = u8(c.authority);
        d().gtCompanyInfo.Address[0] = u8(c.prefecture);
        // The old texts make the empty expectations meaningful: the conversion has to overwrite
        // all three fields, even where it finds nothing to put in them.
        d().gtKeisinApplicationHeader[0].Head.Field3 = {u8("古い"), u8("古い"), u8("古い")};
        EXPECT_TRUE(SetCompanyFromCustomer());
        const KeisinHeadRecord &head = d().gtKeisinApplicationHeader[0].Head;
        EXPECT_EQ(head.Field2, c.kind) << c.authority << c.prefecture;
        EXPECT_EQ(head.Field3[0], u8(c.region)) << c.authority << c.prefecture;
        EXPECT_EQ(head.Field3[1], u8(c.prefText)) << c.authority << c.prefecture;
        EXPECT_EQ(head.Field3[2], u8(c.name)) << c.authority << c.prefecture;
    }
    // With the file gone the next conversion finds no names, although the same process looked them
    // up just before. The removal also keeps the placeholder names away from other tests.
    QFile::remove(ministernames::ministerNamesPath());
    // Without the table the names stay empty.
    InitReviewDataSet();
    d().gtCompanyInfo.LicenceNo[0] = u8("00");
    d().gtCompanyInfo.Address[0] = u8("宮城県");
    SetCompanyFromCustomer();
    // The bureau kind comes from the authority and the prefecture alone, so it is still 1 when the
    // name cannot be found.
    EXPECT_EQ(d().gtKeisinApplicationHeader[0].Head.Field2, 1);
    EXPECT_TRUE(d().gtKeisinApplicationHeader[0].Head.Field3[2].isEmpty());
}

TEST_F(SsCompany, PrefectureNumbersAreExactNames)
{
    // A missing suffix (東京), a leading blank and an empty text all give 0, the value for no match.
    // Callers can therefore tell a failed lookup from the real numbers, which start at 1 for 北海道.
    const std::pair<const char *, qint32> cases[] = {{"北海道", 1}, {"東京都", 13}, {"京都府", 26}, {"大阪府", 27},
                                                     {"沖縄県", 47}, {"東京", 0},    {" 東京都", 0}, {"", 0}};
    for (const auto &[name, code] : cases)
        EXPECT_EQ(PrefectureNo(u8(name)), code) << name;
}

TEST_F(SsCompany, CompanyDataAndLicenceFromTheCompanyInformation)
{
    CompanyInfo &info = d().gtCompanyInfo;
    info.Names = {u8("株式会社山田建設"), u8("一丁目2番3号")};
    // The second Kana element carries the municipality code as text. It arrives in
    // MunicipalityCode as a number, so "04100" becomes 4100 without its leading zero.
    info.Kana = {u8("ﾔﾏﾀﾞｹﾝｾﾂ"), u8("04100")};
    info.RepKana = {u8("ﾔﾏﾀﾞ ﾀﾛｳ"), QString()};
    info.RepName = {u8("山田　太郎"), QString()};
    info.Zip = {u8("980"), u8("0001")};
    info.Address = {u8("宮城県"), u8("仙台市青葉区"), u8("一丁目2番3号")};
    info.Phone = {u8("022"), u8("111"), u8("2222")};
    info.LicenceNo = {u8("04"), u8("30")};
    info.LicenceNumber = u8("12345");
    info.LicenceDate = u8("令和02年03月31日");
    d().gtBunsekiApplication[0].PreviousLicenceKind[0] = 1;   // as the SS application ledger left it

    // The code is general plus twice special: both flags give 1 + 2 = 3, special alone gives 2.
    // The last pair expects 0, so the conversion must also write the code when neither flag is set
    // instead of keeping the former one.
    const struct { quint8 general, special, code; } kinds[] = {{1, 1, 3}, {1, 0, 1}, {0, 1, 2}, {0, 0, 0}};
    for (const auto &k : kinds) {
        info.LicenceKind = {k.general, k.special};
        SetCompanyFromCustomer();
        EXPECT_EQ(d().gtBunsekiApplication[0].PreviousLicenceKind[0], k.code);
    }
    // These checks read the state after the fourth pass of the loop; only the licence kind
    // differed between the passes.
    const BunsekiApplication &a = d().gtBunsekiApplication[0];
    // Half-width kana become full-width, and a separate voiced mark merges with its letter, so ﾀﾞ
    // turns into the single character ダ. The half-width blank in the representative's reading
    // becomes a full-width one.
    EXPECT_EQ(a.Readings[0], u8("ヤマダケンセツ"));
    EXPECT_EQ(a.Readings[1], u8("ヤマダ　タロウ"));
    // The legal form is shortened in the trade name: 株式会社 in front becomes （株）.
    EXPECT_EQ(a.TradeName, u8("（株）山田建設"));
    EXPECT_EQ(a.CompanyText, u8("山田　太郎"));
    EXPECT_EQ(a.MunicipalityCode, 4100);
    EXPECT_EQ(a.Address, u8("宮城県仙台市青葉区一丁目2番3号"));
    EXPECT_EQ(a.Zip[0] + a.Zip[1], u8("9800001"));
    EXPECT_EQ(a.Phone, info.Phone);
    EXPECT_EQ(a.PreviousApplication(0, 0), u8("04"));
    EXPECT_EQ(a.PreviousApplication(0, 1), u8("30"));
    EXPECT_EQ(a.PreviousLicenceNumber[0], u8("12345"));
    EXPECT_EQ(d().gtKeisinApplicationHeader[0].Head.MainOfficeAddress, u8("一丁目2番3号"));
    // Authority 04 is not the minister's 00, hence kind 3 here although 宮城県 gives kind 1 under 00.
    EXPECT_EQ(d().gtKeisinApplicationHeader[0].Head.Field2, 3);
    // The licence date as the ledgers hold dates: 令和2 is Heisei 32.
    const BunsekiKikan &k = d().gtBunsekiKikan[0];
    // Year, month and day sit in elements 0, 2 and 4. They are widened to int so that a failure
    // prints numbers, since the elements are bytes.
    EXPECT_EQ((std::array<int, 3>{k.Field2[0], k.Field2[2], k.Field2[4]}), (std::array<int, 3>{32, 3, 31}));

    // A licence date that is no date leaves the one the SS ledger set.
    info.LicenceDate = u8("未定");
    d().gtBunsekiKikan[0].Field2 = {20, 0, 4, 0, 1, 0};
    SetCompanyFromCustomer();
    EXPECT_EQ(d().gtBunsekiKikan[0].Field2, (std::array<quint8, 6>{20, 0, 4, 0, 1, 0}));
}

// ---- twelve-month completed-work amounts

namespace {

// Business year i from start to end (era year, month, day; Heisei-continued).
void setYear(int i, review::EraYMD start, review::EraYMD end)
{
    // Dates1 holds the five start dates first and the five end dates after them. The index must
    // stay within 0 to 4, otherwise a start would land among the ends.
    reviewData().gtCompletedWorksInput.Dates1[std::size_t(i)] = start;
    reviewData().gtCompletedWorksInput.Dates1[std::size_t(5 + i)] = end;
}

// The texts fill the year columns from business year 0, the latest, backwards. Years beyond the
// end of the list keep what they held.
void setAmounts(CompletedWorksTable &table, int row, std::initializer_list<const char *> years)
{
    int i = 0;
    for (const char *text : years)
        table.Columns[std::size_t(i++)][std::size_t(row)] = QString::fromUtf8(text);
}

} // namespace

// Year 0 has six months, so each twelve-month target is made of two parts. Target 0 takes 600 plus
// half of 1200, giving 1200; target 1 takes the other 600 plus half of 1000, giving 1100; the
// unused 500 of year 2 remains for target 2.
TEST_F(SsCompany, ShortLatestYearIsCutAndJoinedIntoTwelveMonths)
{
    KeisinApplication &k = d().gtKeisinApplication[0];
    // The flag value -1 puts the trade in this row under review; rows without it are left out of
    // the results and the total.
    k.TradeFlags.Field2[0] = -1;
    k.Field7 = 1;   // two-year average
    setYear(0, ymd(18, 10, 1), ymd(19, 3, 31));
    setYear(1, ymd(17, 10, 1), ymd(18, 9, 30));
    setYear(2, ymd(16, 10, 1), ymd(17, 9, 30));
    CompletedWorksTable &input = d().gtCompletedWorksInput;
    setAmounts(input, 0, {"600", "1200", "1000"});
    setAmounts(input, 28, {"60", "120", "100"});   // the sub-trade runs along with its parent
    setAmounts(d().gtCompletedWorksResult, 0, {"300", "600"});
    ConvertKankodaka();

    EXPECT_EQ(input.Field5[0], -1);
    EXPECT_EQ(input.Field5[1], 0);
    EXPECT_EQ(amount(k.CompletedWorks(0, 0)), vb::Decimal(1200));
    EXPECT_EQ(amount(k.CompletedWorks(0, 1)), vb::Decimal(1100));
    EXPECT_EQ(amount(input.Amounts(0, 2)), vb::Decimal(500));
    // One line per contributing year: amount, months taken over months in that year, and the
    // share. The short year is used whole, hence 6/6, while the full year gives 6 of its 12
    // months.
    EXPECT_EQ(input.Texts(0, 0), u8("600×6/6＝600\r\n1,200×6/12＝600"));
    EXPECT_TRUE(input.Texts(0, 2).startsWith(u8("1,000×6/12＝500")));
    // Target 1's text goes to the application, target 0's to the header (the year is short).
    EXPECT_EQ(k.TradeTexts(0, 0), u8("1,200×6/12＝600\r\n1,000×6/12＝500"));
    EXPECT_EQ(d().gtKeisinApplicationHeader[0].TradeTexts(0, 0), input.Texts(0, 0));
    EXPECT_EQ(amount(k.CompletedWorks(28, 0)), vb::Decimal(120));
    EXPECT_EQ(amount(k.CompletedWorks(28, 1)), vb::Decimal(110));
    const OtherReviewItems &items = d().gtOtherReviewItems[0];
    // The amounts in gtCompletedWorksResult go through the same cut: 300 plus half of 600 is 600.
    EXPECT_EQ(amount(items.Field12(0, 0)), vb::Decimal(600));
    EXPECT_EQ(items.Field14(0, 0), u8("300×6/6＝300\r\n600×6/12＝300"));
    // The sub-trade is part of its trade: the total counts row 0 only.
    EXPECT_EQ(amount(k.CompletedWorks(32, 0)), vb::Decimal(1200));
    EXPECT_EQ(amount(items.Field12(32, 0)), vb::Decimal(600));

    // Starts are in Dates2 from element 0 and ends from element 6. Span 0 is the whole of target
    // 0. Target 1 is split into the part from year 1 (17/10 to 18/3) and the part from year 2
    // (17/4 to 17/9).
    const std::pair<int, int> spans[][2] = {{{18, 4}, {19, 3}}, {{17, 10}, {18, 3}}, {{17, 4}, {17, 9}}};
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(ym(input.Dates2[std::size_t(s)]), spans[s][0]) << s;
        EXPECT_EQ(ym(input.Dates2[std::size_t(6 + s)]), spans[s][1]) << s;
    }
    // The application holds joined spans: row 0 is target 1, from 17/4 to 18/3, and row 1 is
    // target 0, from 18/4 to 19/3.
    EXPECT_EQ(ym(k.Dates(0, 0)), std::make_pair(17, 4));
    EXPECT_EQ(ym(k.Dates(0, 1)), std::make_pair(18, 3));
    EXPECT_EQ(ym(k.Dates(1, 0)), std::make_pair(18, 4));
    EXPECT_EQ(ym(k.Dates(1, 1)), std::make_pair(19, 3));
}

// With three full years no cutting is needed and each target equals one business year. The two
// passes differ in the explanation switch alone, which changes the texts but not the amounts or
// the spans.
TEST_F(SsCompany, FullYearsGivePlainTextsUnlessExplained)
{
    for (const qint32 explain : {0, 1}) {
        InitReviewDataSet();
        KeisinApplication &k = d().gtKeisinApplication[0];
        k.TradeFlags.Field2[3] = -1;
        k.TradeFlags.Field2[5] = -1;
        k.Field7 = 1;
        CompletedWorksTable &input = d().gtCompletedWorksInput;
        input.Field2 = explain;
        setYear(0, ymd(20, 4, 1), ymd(21, 3, 31));
        setYear(1, ymd(19, 4, 1), ymd(20, 3, 31));
        setYear(2, ymd(18, 4, 1), ymd(19, 3, 31));
        setAmounts(input, 3, {"1000", "2000", "3000"});
        setAmounts(input, 5, {"7"});
        setAmounts(input, 6, {"999"});   // a trade not under review
        setAmounts(input, 31, {"50", "40"});
        ConvertKankodaka();

        EXPECT_EQ(input.Field5[0], 0);
        EXPECT_EQ(amount(k.CompletedWorks(3, 0)), vb::Decimal(1000));
        EXPECT_EQ(amount(k.CompletedWorks(3, 1)), vb::Decimal(2000));
        EXPECT_EQ(amount(k.CompletedWorks(3, 2)), vb::Decimal(3000));
        EXPECT_EQ(input.Texts(3, 0), explain ? u8("1,000×12/12＝1,000\r\n") : u8("1,000\r\n"));
        EXPECT_EQ(k.TradeTexts(3, 0), explain ? u8("2,000×12/12＝2,000\r\n") : u8("2,000\r\n"));
        EXPECT_EQ(input.Texts(5, 0), explain ? u8("7×12/12＝7\r\n") : u8("7"));   // two characters: no line break
        // The header receives target 0's text when the latest year is short; here it has twelve
        // months, so the header stays empty.
        EXPECT_TRUE(d().gtKeisinApplicationHeader[0].TradeTexts(3, 0).isEmpty());
        EXPECT_TRUE(k.CompletedWorks(6, 0).toString().isEmpty());
        EXPECT_TRUE(k.TradeTexts(6, 0).isEmpty());
        // Row 32: trades under review and other works, nothing of the trade not under review.
        EXPECT_EQ(amount(k.CompletedWorks(32, 0)), vb::Decimal(1057));
        EXPECT_EQ(amount(k.CompletedWorks(32, 1)), vb::Decimal(2040));
        // Spans 0 and 2 are business year 1, span 1 business year 0; no three-year spans.
        EXPECT_EQ(ym(k.Dates(0, 0)), std::make_pair(19, 4));
        EXPECT_EQ(ym(k.Dates(0, 1)), std::make_pair(20, 3));
        EXPECT_EQ(ym(k.Dates(2, 0)), std::make_pair(19, 4));
        EXPECT_EQ(ym(k.Dates(1, 0)), std::make_pair(20, 4));
        EXPECT_EQ(ym(k.Dates(3, 0)), std::make_pair(0, 0));
    }
}

TEST_F(SsCompany, MonthsOfABusinessYear)
{
    // A year ending on the same day of the month as it began must still give 12, not 13, with or
    // without a leap day in between. Half-month boundaries count as well: 16 April to 15 October
    // is six months. Unset dates give 0.
    const struct { review::EraYMD start, end; int months; } cases[] = {
        {ymd(18, 10, 1), ymd(19, 3, 31), 6},
        {ymd(18, 4, 16), ymd(18, 10, 15), 6},
        {ymd(20, 4, 1), ymd(21, 4, 1), 12},    // 365 days
        {ymd(19, 4, 1), ymd(20, 4, 1), 12},    // 366 days across 29 February 2008
        {ymd(31, 10, 1), ymd(32, 3, 31), 6},   // 令和元年10月 to 令和2年3月
        {ymd(0, 0, 0), ymd(0, 0, 0), 0},
    };
    for (const auto &c : cases) {
        setYear(0, c.start, c.end);
        EXPECT_EQ(MonthsOfYear(0), c.months) << c.start.Year << '/' << int(c.start.Month);
    }
    EXPECT_EQ(ssdates::heiseiDateText(32, 3, 31), u8("令和02年03月31日"));
    // 30 April is the last day of Heisei, so year 31 keeps its Heisei name here, while 32 is
    // written as 令和02.
    EXPECT_EQ(ssdates::heiseiDateText(31, 4, 30), u8("平成31年04月30日"));
}

TEST_F(SsCompany, ThreeYearChoiceAcrossTheEraChange)
{
    // Business year 0 of six months ending in 令和2 (held as Heisei 32), three-year choice.
    KeisinApplication &k = d().gtKeisinApplication[0];
    k.TradeFlags.Field2[0] = -1;
    k.Field7 = 2;
    setYear(0, ymd(31, 10, 1), ymd(32, 3, 31));
    setYear(1, ymd(30, 10, 1), ymd(31, 9, 30));
    setYear(2, ymd(29, 10, 1), ymd(30, 9, 30));
    // With half-years throughout, target 0 uses 600 and half of 1200, target 1 the other half of
    // 1200 and half of 2400. Target 2 gets 1200 from year 2 and 1800 from year 3, together 3000.
    setAmounts(d().gtCompletedWorksInput, 0, {"600", "1200", "2400", "3600"});
    ConvertKankodaka();
    EXPECT_EQ(amount(k.CompletedWorks(0, 2)), vb::Decimal(1200 + 1800));
    // Years 3 and 4 have no dates: year 3 keeps year 2's twelve months.
    EXPECT_EQ(d().gtCompletedWorksInput.Texts(0, 2), u8("2,400×6/12＝1,200\r\n3,600×6/12＝1,800"));
    EXPECT_EQ(k.TradeTexts(0, 1), d().gtCompletedWorksInput.Texts(0, 2));
    const CompletedWorksTable &input = d().gtCompletedWorksInput;
    // Target 2 runs from 29/4 to 30/3 in two parts: span 3 ends it in 30/3 with year 2's months,
    // and span 4 covers 29/4 to 29/9 from year 3. The application's row 0 starts with the earliest
    // month of the whole three-year range.
    EXPECT_EQ(ym(input.Dates2[0]), std::make_pair(31, 4));    // 2019-04-01
    EXPECT_EQ(ym(input.Dates2[6 + 3]), std::make_pair(30, 3));
    EXPECT_EQ(ym(input.Dates2[4]), std::make_pair(29, 4));   // 2017-04-01
    EXPECT_EQ(ym(input.Dates2[6 + 4]), std::make_pair(29, 9));
    EXPECT_EQ(ym(k.Dates(0, 0)), std::make_pair(29, 4));
    EXPECT_EQ(ym(k.Dates(3, 1)), std::make_pair(30, 3));
}

// ---- technical-staff counts per trade

namespace {

// A qualification table of two codes: "150" class 5 in trade row 0 and class 2 in trade row 3,
// "160" class 2 in trade row 1. Loaded for the scope, empty again afterwards.
class QualificationTableScope final
{
public:
    QualificationTableScope()
    {
        scores::ScoreTables tables;
        tables.gtQualificationClasses[0].Code = QStringLiteral("150");
        tables.gtQualificationClasses[0].TradeClass[0] = 5;
        tables.gtQualificationClasses[0].TradeClass[3] = 2;
        tables.gtQualificationClasses[1].Code = QStringLiteral("160");
        tables.gtQualificationClasses[1].TradeClass[1] = 2;
        const QString folder = testsupport::freshFolder(QStringLiteral("sscompany-tables"));
        // The table is written as a file and read back, so the counting code sees it through the
        // normal loading path. The folder must be set before ReadScoreTables.
        testsupport::writeFile(folder + QStringLiteral("/Sinhyo.dat"),
                               *scores::writeScoreTables(tables, scores::ScoreMethod::Method2003));
        scores::setScoreTablesFolder(folder);
        ReadScoreTables();
    }
    ~QualificationTableScope()
    {
        // The loaded tables outlive this object, so they are emptied by reading from a folder
        // without a table file, with messages silenced. The folder setting is reset last;
        // resetting it earlier would make the read look elsewhere.
        scores::setScoreTablesFolder(testsupport::freshFolder(QStringLiteral("sscompany-notables")));
        msgbox::QuietScope quiet;
        ReadScoreTables();
        scores::setScoreTablesFolder(QString());
    }
};

// Works for both list types because it needs nothing but TradeCount.cells. Checking the sum next
// to a single cell exposes a count that landed in an extra place.
template<typename List>
int countSum(const List &list)
{
    int sum = 0;
    for (const qint32 count : list.TradeCount.cells)
        sum += count;
    return sum;
}

} // namespace

TEST_F(SsCompany, CurrentListSlotClasses)
{
    const QualificationTableScope table;
    // Trade numbers start at 1 while rows start at 0, so "4" is row 3; "0" and "29" fall outside
    // and count nothing. In trade 1, code 150 has class 5 and goes to column 1; the lecture flag
    // "1" raises it to class 6 and column 0.
    const struct { const char *trade, *code, *lecture; int row, column; } cases[] = {
        {"1", "150", "1", 0, 0},     // class 5 with the lecture: class 6
        {"1", "150", "0", 0, 1},
        {"1", "150", "", 0, 1},
        {"4", "150", "", 3, 3},      // the same qualification's class in another trade
        {"2", "64", "", 1, 2},
        {"3", "99", "", 2, 4},
        {"", "1", "", -1, -1},
        {"1", "", "", -1, -1},
        {"0", "1", "", -1, -1},
        {"29", "1", "", -1, -1},
        {"1", "777", "", -1, -1},    // not in the table: class 0
    };
    for (const auto &c : cases) {
        InitReviewDataSet();
        TechStaffList &list = d().gtTechStaffList[0];
        list.resize(1);
        // The person stands in row 7 with blank rows before it, so the count must not stop at the
        // first blank row. The list needs its page before the entry can be used.
        TechStaffEntry &person = list.entry(0, 7);
        person.Field6[0] = u8(c.trade);
        person.Field7[0] = u8(c.code);
        person.Field8[0] = u8(c.lecture);
        CalcZnum_N(0);
        const std::string label = std::string(c.trade) + "/" + c.code + "/" + c.lecture;
        EXPECT_EQ(countSum(list), c.row < 0 ? 0 : 1) << label;
        if (c.row >= 0) {
            EXPECT_EQ(list.TradeCount(c.column, c.row), 1) << label;
            EXPECT_EQ(list.ClassTotal[std::size_t(c.column)], 1) << label;
        } else {
            EXPECT_EQ(list.ClassTotal, (std::array<qint32, 8>{})) << label;
        }
    }
}

TEST_F(SsCompany, OlderListPersonsAcrossPagesAndTableQualifications)
{
    const QualificationTableScope table;
    TechStaffListOld &list = d().gtTechStaffListOld[0];
    list.resize(2);
    list.entry(0, 0).Texts[0] = u8("乙");
    // No trades are given for this person, so the table decides: class 5 counts in trade row 0,
    // column 0, and class 2 in trade row 3, column 1.
    list.entry(0, 0).QualificationCodes[0] = 150;   // classes in every trade the table names
    list.entry(0, 19).Texts[0] = u8("甲");
    list.entry(0, 19).QualificationCodes[0] = 1;
    list.entry(0, 19).Trades = {3, 0};
    // Blank names on the first row of the next page: a person of its own.
    list.entry(1, 0).QualificationCodes[0] = 2;
    list.entry(1, 0).Trades = {5, 0};
    CalcZnum(0);
    EXPECT_EQ(list.TradeCount(0, 0), 1);
    EXPECT_EQ(list.TradeCount(1, 3), 1);
    EXPECT_EQ(list.TradeCount(2, 2), 1);
    EXPECT_EQ(list.TradeCount(2, 4), 1);
    EXPECT_EQ(countSum(list), 4);
    // Class totals count persons, not trades. The first person appears twice among the four trade
    // counts but once here, in the column of the higher class.
    EXPECT_EQ(list.ClassTotal, (std::array<qint32, 3>{1, 0, 2}));
}

TEST_F(SsCompany, EmptyListsCountNothing)
{
    TechStaffList &list = d().gtTechStaffList[0];
    TechStaffListOld &older = d().gtTechStaffListOld[0];
    // Starting from 3 makes the zeros below a result of the recount rather than of freshly
    // initialised data.
    list.TradeCount.cells.fill(3);
    list.ClassTotal.fill(3);
    older.TradeCount.cells.fill(3);
    older.ClassTotal.fill(3);
    list.resize(0);
    older.resize(0);
    CalcZnum_N(0);   // recounts the older list as well
    EXPECT_EQ(countSum(list) + countSum(older), 0);
    EXPECT_EQ(list.ClassTotal, (std::array<qint32, 8>{}));
    EXPECT_EQ(older.ClassTotal, (std::array<qint32, 3>{}));
}
