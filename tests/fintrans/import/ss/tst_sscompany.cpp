// The last steps of the SS review-data conversion: company data and review addressee from the
// company information, the twelve-month completed-work amounts, the technical-staff counts
// per trade and the completion of review years 1 and 2.

#include "ledgerimage.h"
#include "ssreviewtree.h"

#include <FileControl.h>
#include <customerfile.h>
#include <libraryhooks.h>
#include <mdlConvertCalcZnum.h>
#include <mdlConvertSSCommon.h>
#include <mdlConvertSSToKs.h>
#include <mdlConvertSSToKsKankodaka.h>
#include <reviewdata.h>
#include <reviewreset.h>
#include <scoretableread.h>
#include <ssheiseidates.h>
#include <ssimporthooks.h>

#include <conversion.h>
#include <decimal.h>
#include <ministernames.h>
#include <msgbox.h>
#include <scoretables.h>
#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

using namespace fintrans;
using namespace fintrans::mdlConvertSSToKs;
using namespace fintrans::mdlConvertSSToKsKankodaka;

namespace {

// The last stages of an SS conversion run here on review data: company data and addressee,
// completed-work amounts, staff counts, then the completion that carries year 0 back into years 1
// and 2. The SsCompany fixture supplies a replaced data set, a cleared term number and SS version
// 1. Its d() and the global reviewData() reach the same records, so tests set fields, call a
// routine and read the outcome in place. Table-driven cases call InitReviewDataSet between rounds.
// The final test writes ledgers and a customer file to disk, converts them through FileControl and
// checks the saved review file.
const QString kCode = QStringLiteral("000321");

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Years are Heisei-continued, so 32 stands for 令和2. The casts are needed because brace
// initialisation rejects narrowing from int.
review::EraYMD ymd(int y, int m, int d = 0)
{
    return {qint16(y), quint8(m), quint8(d)};
}

// Year and month of an era date, as the span records compare.
std::pair<int, int> ym(const review::EraYMD &date)
{
    return {date.Year, date.Month};
}

// A cell without an amount may be an empty Variant or an empty string, and both count as 0 here. A
// test that must tell a blank cell from a stored 0 has to look at the text itself, as the check on
// the trade not under review does.
vb::Decimal amount(const vb::Variant &cell)
{
    return cell.isEmpty() || (cell.isString() && cell.toString().isEmpty()) ? vb::Decimal() : vb::CDec(cell);
}

// A names table with placeholder names: key k is named "氏名k".
void writePlaceholderNames()
{
    QString table = QStringLiteral("# placeholders\n");
    // Four tab-separated columns per line; arg() replaces both %1 markers, so key 2 becomes "2",
    // an empty column, "-" and "氏名2".
    for (int key = 1; key <= ministernames::kMinisterCount; ++key)
        table += QStringLiteral("%1\t\t-\t氏名%1\n").arg(key);
    // The table goes where the program itself looks for it, not into a folder of the test. Tests
    // that write it therefore remove it again, or later ones would find names.
    const QString path = ministernames::ministerNamesPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // In a helper a failed ASSERT leaves only the helper; the calling test still goes on.
    ASSERT_TRUE(testsupport::writeFile(path, table.toUtf8()));
}

class SsCompany : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitReviewDataSet();
        ClearSSTermNo();
        // The version lives in the global converter settings, outside the replaced data set. It is
        // saved here and put back in TearDown, which lets tests switch versions freely.
        m_version = converterSettings().glngSSSystemVersion;
        converterSettings().glngSSSystemVersion = 1;
    }
    void TearDown() override
    {
        converterSettings().glngSSSystemVersion = m_version;
        ClearSSTermNo();
    }
    ReviewDataSet &d() { return m_data.data(); }

    // Being a member, the override is in place before SetUp initialises the data and ends only
    // after TearDown.
    ReviewDataOverride m_data;
    qint32 m_version = 0;
};

} // namespace

// ---- company data and review addressee

TEST_F(SsCompany, AddresseeFromAuthorityAndMainOfficePrefecture)
{
    writePlaceholderNames();
    // Kind 1 comes with a region name, kind 3 with a prefecture name, kinds 0 and 2 with neither.
    // Authority 00 picks the minister's name by the main office's prefecture, for instance key 5
    // for 岐阜県. With authority 13 and an office in 北海道 the name has key 11. An unmatched prefecture
    // leaves kind 0 and no name.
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
        // Old texts are planted first, so the cases that expect blanks prove that the routine
        // overwrites all three places and does not merely skip them.
        d().gtKeisinApplicationHeader[0].Head.Field3 = {u8("古い"), u8("古い"), u8("古い")};
        EXPECT_TRUE(SetCompanyFromCustomer());
        const KeisinHeadRecord &head = d().gtKeisinApplicationHeader[0].Head;
        EXPECT_EQ(head.Field2, c.kind) << c.authority << c.prefecture;
        EXPECT_EQ(head.Field3[0], u8(c.region)) << c.authority << c.prefecture;
        EXPECT_EQ(head.Field3[1], u8(c.prefText)) << c.authority << c.prefecture;
        EXPECT_EQ(head.Field3[2], u8(c.name)) << c.authority << c.prefecture;
    }
    // Removal takes effect at the next call: names read in the loop above are not reused, while
    // the kind, which needs no table, is still found.
    QFile::remove(ministernames::ministerNamesPath());
    // Without the table the names stay empty.
    InitReviewDataSet();
    d().gtCompanyInfo.LicenceNo[0] = u8("00");
    d().gtCompanyInfo.Address[0] = u8("宮城県");
    SetCompanyFromCustomer();
    EXPECT_EQ(d().gtKeisinApplicationHeader[0].Head.Field2, 1);
    EXPECT_TRUE(d().gtKeisinApplicationHeader[0].Head.Field3[2].isEmpty());
}

TEST_F(SsCompany, PrefectureNumbersAreExactNames)
{
    // Numbers follow the standard prefecture order from 1 to 47, and 0 means no match. The whole
    // text must agree, so 東京 without 都 and 東京都 after a blank both give 0.
    const std::pair<const char *, qint32> cases[] = {{"北海道", 1}, {"東京都", 13}, {"京都府", 26}, {"大阪府", 27},
                                                     {"沖縄県", 47}, {"東京", 0},    {" 東京都", 0}, {"", 0}};
    for (const auto &[name, code] : cases)
        EXPECT_EQ(PrefectureNo(u8(name)), code) << name;
}

TEST_F(SsCompany, CompanyDataAndLicenceFromTheCompanyInformation)
{
    CompanyInfo &info = d().gtCompanyInfo;
    info.Names = {u8("株式会社山田建設"), u8("一丁目2番3号")};
    // The second element is no reading but the municipality code as text; 04100 ends up in
    // MunicipalityCode as the number 4100.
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

    // The code adds 1 for a general and 2 for a special licence, so both together give 3. The last
    // case runs after a 2 was stored, which shows that having neither licence writes 0 over the
    // old value.
    const struct { quint8 general, special, code; } kinds[] = {{1, 1, 3}, {1, 0, 1}, {0, 1, 2}, {0, 0, 0}};
    for (const auto &k : kinds) {
        info.LicenceKind = {k.general, k.special};
        SetCompanyFromCustomer();
        EXPECT_EQ(d().gtBunsekiApplication[0].PreviousLicenceKind[0], k.code);
    }
    const BunsekiApplication &a = d().gtBunsekiApplication[0];
    // Half-width kana are widened, with the separate voicing mark joined to its letter: ﾀﾞ is two
    // characters and ダ one. The blank in the representative's reading is widened as well.
    EXPECT_EQ(a.Readings[0], u8("ヤマダケンセツ"));
    EXPECT_EQ(a.Readings[1], u8("ヤマダ　タロウ"));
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
    EXPECT_EQ(d().gtKeisinApplicationHeader[0].Head.Field2, 3);
    // The licence date as the ledgers hold dates: 令和2 is Heisei 32.
    const BunsekiKikan &k = d().gtBunsekiKikan[0];
    // Year, month and day sit at places 0, 2 and 4 of Field2. The same layout explains the array
    // written further down, where 20, 4 and 1 are separated by zeros.
    EXPECT_EQ((std::array<int, 3>{k.Field2[0], k.Field2[2], k.Field2[4]}), (std::array<int, 3>{32, 3, 31}));

    // A licence date that is no date leaves the one the SS ledger set.
    info.LicenceDate = u8("未定");
    d().gtBunsekiKikan[0].Field2 = {20, 0, 4, 0, 1, 0};
    SetCompanyFromCustomer();
    EXPECT_EQ(d().gtBunsekiKikan[0].Field2, (std::array<quint8, 6>{20, 0, 4, 0, 1, 0}));
}

TEST_F(SsCompany, CityCodeBeyondItsFieldKeepsTheOneHeld)
{
    // A code already held is the fallback. 99999999999 exceeds the largest 32-bit value and leaves
    // 13101 standing, whereas 2147483647, the largest that fits, is taken over.
    d().gtBunsekiApplication[0].MunicipalityCode = 13101;
    d().gtCompanyInfo.Kana = {u8("ﾔﾏﾀﾞ"), u8("99999999999")};
    SetCompanyFromCustomer();
    EXPECT_EQ(d().gtBunsekiApplication[0].MunicipalityCode, 13101);
    d().gtCompanyInfo.Kana[1] = u8("2147483647");
    SetCompanyFromCustomer();
    EXPECT_EQ(d().gtBunsekiApplication[0].MunicipalityCode, 2147483647);
}

// ---- twelve-month completed-work amounts

namespace {

// Business year i from start to end (era year, month, day; Heisei-continued).
void setYear(int i, review::EraYMD start, review::EraYMD end)
{
    // Starts occupy places 0 to 4 and the matching ends lie five places further, so year 2 ends at
    // place 7. Year 0 is the latest, and higher numbers go back in time.
    reviewData().gtCompletedWorksInput.Dates1[std::size_t(i)] = start;
    reviewData().gtCompletedWorksInput.Dates1[std::size_t(5 + i)] = end;
}

// Values go in from business year 0 backwards, and years not listed keep what the table holds.
// Columns is indexed by year first and row second, the reverse of accessors such as Amounts(row,
// year).
void setAmounts(CompletedWorksTable &table, int row, std::initializer_list<const char *> years)
{
    int i = 0;
    for (const char *text : years)
        table.Columns[std::size_t(i++)][std::size_t(row)] = QString::fromUtf8(text);
}

} // namespace

TEST_F(SsCompany, ShortLatestYearIsCutAndJoinedIntoTwelveMonths)
{
    KeisinApplication &k = d().gtKeisinApplication[0];
    k.TradeFlags.Field2[0] = -1;
    k.Field7 = 1;   // two-year average
    // Year 0 has only six months, so each twelve-month target borrows from the year before. Target
    // 0 is 600 + 1200 × 6/12 = 1200. Target 1 takes the other half of year 1 and half of year 2:
    // 600 + 1000 × 6/12 = 1100. The 500 left of year 2 falls to target 2.
    setYear(0, ymd(18, 10, 1), ymd(19, 3, 31));
    setYear(1, ymd(17, 10, 1), ymd(18, 9, 30));
    setYear(2, ymd(16, 10, 1), ymd(17, 9, 30));
    CompletedWorksTable &input = d().gtCompletedWorksInput;
    setAmounts(input, 0, {"600", "1200", "1000"});
    setAmounts(input, 28, {"60", "120", "100"});   // the sub-trade runs along with its parent
    // This second table is cut at the same dates but lands in gtOtherReviewItems: 300 + 600 × 6/12
    // = 600.
    setAmounts(d().gtCompletedWorksResult, 0, {"300", "600"});
    ConvertKankodaka();

    // The flag of business year 0 becomes -1 because that year is short. Year 1 has its twelve
    // months and stays 0.
    EXPECT_EQ(input.Field5[0], -1);
    EXPECT_EQ(input.Field5[1], 0);
    EXPECT_EQ(amount(k.CompletedWorks(0, 0)), vb::Decimal(1200));
    EXPECT_EQ(amount(k.CompletedWorks(0, 1)), vb::Decimal(1100));
    EXPECT_EQ(amount(input.Amounts(0, 2)), vb::Decimal(500));
    EXPECT_EQ(input.Texts(0, 0), u8("600×6/6＝600\r\n1,200×6/12＝600"));
    EXPECT_TRUE(input.Texts(0, 2).startsWith(u8("1,000×6/12＝500")));
    // Target 1's text goes to the application, target 0's to the header (the year is short).
    EXPECT_EQ(k.TradeTexts(0, 0), u8("1,200×6/12＝600\r\n1,000×6/12＝500"));
    EXPECT_EQ(d().gtKeisinApplicationHeader[0].TradeTexts(0, 0), input.Texts(0, 0));
    EXPECT_EQ(amount(k.CompletedWorks(28, 0)), vb::Decimal(120));
    EXPECT_EQ(amount(k.CompletedWorks(28, 1)), vb::Decimal(110));
    const OtherReviewItems &items = d().gtOtherReviewItems[0];
    EXPECT_EQ(amount(items.Field12(0, 0)), vb::Decimal(600));
    EXPECT_EQ(items.Field14(0, 0), u8("300×6/6＝300\r\n600×6/12＝300"));
    // The sub-trade is part of its trade: the total counts row 0 only.
    EXPECT_EQ(amount(k.CompletedWorks(32, 0)), vb::Decimal(1200));
    EXPECT_EQ(amount(items.Field12(32, 0)), vb::Decimal(600));

    // Span 0 is the whole of target 0. Spans 1 and 2 are the two pieces of target 1: what year 1
    // has left, then the later half of year 2. Ends are stored six places after their starts.
    const std::pair<int, int> spans[][2] = {{{18, 4}, {19, 3}}, {{17, 10}, {18, 3}}, {{17, 4}, {17, 9}}};
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(ym(input.Dates2[std::size_t(s)]), spans[s][0]) << s;
        EXPECT_EQ(ym(input.Dates2[std::size_t(6 + s)]), spans[s][1]) << s;
    }
    // The application shows joined periods, the older one first. Spans 2 and 1 merge into 17/4 to
    // 18/3, and the latest twelve months follow in Dates(1, ...).
    EXPECT_EQ(ym(k.Dates(0, 0)), std::make_pair(17, 4));
    EXPECT_EQ(ym(k.Dates(0, 1)), std::make_pair(18, 3));
    EXPECT_EQ(ym(k.Dates(1, 0)), std::make_pair(18, 4));
    EXPECT_EQ(ym(k.Dates(1, 1)), std::make_pair(19, 3));
}

TEST_F(SsCompany, FullYearsGivePlainTextsUnlessExplained)
{
    for (const qint32 explain : {0, 1}) {
        InitReviewDataSet();
        KeisinApplication &k = d().gtKeisinApplication[0];
        k.TradeFlags.Field2[3] = -1;
        k.TradeFlags.Field2[5] = -1;
        k.Field7 = 1;
        CompletedWorksTable &input = d().gtCompletedWorksInput;
        // A nonzero value asks for the formula in the text even when a year needs no cutting; with
        // 0 only the amount is written.
        input.Field2 = explain;
        setYear(0, ymd(20, 4, 1), ymd(21, 3, 31));
        setYear(1, ymd(19, 4, 1), ymd(20, 3, 31));
        setYear(2, ymd(18, 4, 1), ymd(19, 3, 31));
        setAmounts(input, 3, {"1000", "2000", "3000"});
        setAmounts(input, 5, {"7"});
        setAmounts(input, 6, {"999"});   // a trade not under review
        // Row 31 has no review flag of its own, yet its amounts enter the total.
        setAmounts(input, 31, {"50", "40"});
        ConvertKankodaka();

        EXPECT_EQ(input.Field5[0], 0);
        EXPECT_EQ(amount(k.CompletedWorks(3, 0)), vb::Decimal(1000));
        EXPECT_EQ(amount(k.CompletedWorks(3, 1)), vb::Decimal(2000));
        EXPECT_EQ(amount(k.CompletedWorks(3, 2)), vb::Decimal(3000));
        EXPECT_EQ(input.Texts(3, 0), explain ? u8("1,000×12/12＝1,000\r\n") : u8("1,000\r\n"));
        EXPECT_EQ(k.TradeTexts(3, 0), explain ? u8("2,000×12/12＝2,000\r\n") : u8("2,000\r\n"));
        EXPECT_EQ(input.Texts(5, 0), explain ? u8("7×12/12＝7\r\n") : u8("7"));   // two characters: no line break
        // With a full business year the header gets no text, unlike the short-year case, where
        // target 0's formula is copied there.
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

TEST_F(SsCompany, YearWhoseDatesRunBackwardsAddsNoShare)
{
    KeisinApplication &k = d().gtKeisinApplication[0];
    k.TradeFlags.Field2[0] = -1;
    k.Field7 = 1;
    // Year 0 ends before it starts; year 1 is a whole year.
    setYear(0, ymd(19, 9, 1), ymd(19, 3, 31));
    setYear(1, ymd(18, 4, 1), ymd(19, 3, 31));
    // If these dates ever gave a positive month count, the expectations below would no longer
    // exercise the case, so the test stops here.
    ASSERT_LE(MonthsOfYear(0), 0);
    CompletedWorksTable &input = d().gtCompletedWorksInput;
    setAmounts(input, 0, {"600", "1200"});
    ConvertKankodaka();   // no division by zero

    // Year 0 has no months to share: its amount is taken whole, with no formula line, and
    // year 1's twelve months fill the same target.
    EXPECT_EQ(amount(input.Amounts(0, 0)), vb::Decimal(1800));
    EXPECT_FALSE(input.Texts(0, 0).contains(u8("600×")));
    EXPECT_TRUE(input.Texts(0, 0).contains(u8("1,200")));
}

TEST_F(SsCompany, MonthsOfABusinessYear)
{
    // Days matter as well as months: 18/4/16 to 18/10/15 is six months, although seven calendar
    // months are touched. Blank dates give 0 rather than an error.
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
    // Year 31 belongs to two eras, since 令和 began on 1 May 2019. So 31/4/30 is still written as
    // 平成31, while year 32 becomes 32 - 30 = 令和02.
    EXPECT_EQ(ssdates::heiseiDateText(32, 3, 31), u8("令和02年03月31日"));
    EXPECT_EQ(ssdates::heiseiDateText(31, 4, 30), u8("平成31年04月30日"));
}

TEST_F(SsCompany, ThreeYearChoiceAcrossTheEraChange)
{
    // Business year 0 of six months ending in 令和2 (held as Heisei 32), three-year choice.
    KeisinApplication &k = d().gtKeisinApplication[0];
    k.TradeFlags.Field2[0] = -1;
    // Choice 2 asks for three twelve-month targets. The six-month year 0 shifts them all by half a
    // year, so target 2 takes the older half of year 2 and six months of year 3: 2400 × 6/12 +
    // 3600 × 6/12 = 3000.
    k.Field7 = 2;
    setYear(0, ymd(31, 10, 1), ymd(32, 3, 31));
    setYear(1, ymd(30, 10, 1), ymd(31, 9, 30));
    setYear(2, ymd(29, 10, 1), ymd(30, 9, 30));
    setAmounts(d().gtCompletedWorksInput, 0, {"600", "1200", "2400", "3600"});
    ConvertKankodaka();
    EXPECT_EQ(amount(k.CompletedWorks(0, 2)), vb::Decimal(1200 + 1800));
    // Years 3 and 4 have no dates: year 3 keeps year 2's twelve months.
    EXPECT_EQ(d().gtCompletedWorksInput.Texts(0, 2), u8("2,400×6/12＝1,200\r\n3,600×6/12＝1,800"));
    EXPECT_EQ(k.TradeTexts(0, 1), d().gtCompletedWorksInput.Texts(0, 2));
    const CompletedWorksTable &input = d().gtCompletedWorksInput;
    EXPECT_EQ(ym(input.Dates2[0]), std::make_pair(31, 4));    // 2019-04-01
    // Target 2 again consists of two spans. Span 3 closes the older half of year 2 at 30/3, and
    // span 4 covers 29/4 to 29/9 of year 3, so the joined period runs from 29/4 to 30/3.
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
    // The classes reach the counting routines through ReadScoreTables, so the table is written as
    // a real file. The folder has to be set before the read, or the read would look elsewhere.
    QualificationTableScope()
    {
        scores::ScoreTables tables;
        tables.gtQualificationClasses[0].Code = QStringLiteral("150");
        tables.gtQualificationClasses[0].TradeClass[0] = 5;
        tables.gtQualificationClasses[0].TradeClass[3] = 2;
        tables.gtQualificationClasses[1].Code = QStringLiteral("160");
        tables.gtQualificationClasses[1].TradeClass[1] = 2;
        const QString folder = testsupport::freshFolder(QStringLiteral("sscompany-tables"));
        testsupport::writeFile(folder + QStringLiteral("/Sinhyo.dat"),
                               *scores::writeScoreTables(tables, scores::ScoreMethod::Method2003));
        scores::setScoreTablesFolder(folder);
        ReadScoreTables();
    }
    ~QualificationTableScope()
    {
        // Loaded classes outlive the object unless another read replaces them. Reading from a
        // folder without the file empties them, and the quiet scope keeps any message about it
        // from showing.
        scores::setScoreTablesFolder(testsupport::freshFolder(QStringLiteral("sscompany-notables")));
        msgbox::QuietScope quiet;
        ReadScoreTables();
        scores::setScoreTablesFolder(QString());
    }
};

// Both staff list types fit, as each has TradeCount.cells. Comparing the sum next to a single cell
// catches a person who was also counted in some other trade or class.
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
    // Rows are the trade number less one, so trade 4 counts in row 3, while 0 and 29 are refused.
    // Class 5 goes to column 1 and moves to column 0 with the lecture flag "1"; class 2 goes to
    // column 3. Codes 64 and 99 are classed without being in the table.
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
        // The person stands on the eighth row with blank rows above, so the count must not stop at
        // the first blank one.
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
    list.entry(0, 0).QualificationCodes[0] = 150;   // classes in every trade the table names
    list.entry(0, 19).Texts[0] = u8("甲");
    list.entry(0, 19).QualificationCodes[0] = 1;
    // Codes 1 and 2 are not in the loaded table; their trades come from this field instead. Trade
    // 3 counts in row 2, and the 0 in second place adds nothing.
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
    // These totals count persons, not trades. 乙 holds a class in two trades but appears once,
    // under the better class in column 0, so 1 + 0 + 2 gives three persons against four trade
    // counts.
    EXPECT_EQ(list.ClassTotal, (std::array<qint32, 3>{1, 0, 2}));
}

TEST_F(SsCompany, WithoutTheTablesCodesThatNeedThemAreNotCountedAndTheUserIsToldOnce)
{
    scores::setScoreTablesFolder(testsupport::freshFolder(QStringLiteral("sscompany-withouttables")));
    ReadScoreTables();
    // From here on messages are recorded instead of waiting for a user, which is what makes them
    // countable below.
    msgbox::scriptAnswers({});
    TechStaffList &list = d().gtTechStaffList[0];
    list.resize(1);
    list.entry(0, 0).Field6[0] = u8("3");
    list.entry(0, 0).Field7[0] = u8("99");    // experience: needs no table
    list.entry(0, 1).Field6[0] = u8("1");
    list.entry(0, 1).Field7[0] = u8("150");   // a qualification: only the table classes it
    list.entry(0, 2).Field6[0] = u8("2");
    list.entry(0, 2).Field7[0] = u8("160");
    CalcZnum_N(0);
    EXPECT_EQ(list.TradeCount(4, 2), 1);
    EXPECT_EQ(countSum(list), 1);
    // Two persons carry codes that only the table can class, yet a single message appears. The
    // person with 99 is counted all the same, so one missing file does not stop the whole count.
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(msgbox::shownMessages()[0].prompt.startsWith(
        u8("経審の点数表のファイル「Sinhyo.dat」が見つかりません。")));
    // A list without such codes says nothing.
    ReadScoreTables();
    list.entry(0, 1).Field7[0] = u8("2");
    list.entry(0, 2).Field7[0] = u8("64");
    CalcZnum_N(0);
    EXPECT_EQ(countSum(list), 3);
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
    msgbox::resetScript();
    scores::setScoreTablesFolder(QString());
}

TEST_F(SsCompany, EmptyListsCountNothing)
{
    TechStaffList &list = d().gtTechStaffList[0];
    TechStaffListOld &older = d().gtTechStaffListOld[0];
    // Old counts are planted so that an empty list has to clear them; a routine that returned
    // early would leave the 3s.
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

// ---- completion of the review years

TEST_F(SsCompany, ShiftEraDateMovesHeiseiContinuedDates)
{
    // The last day of February in a common year moves to the last day of the target February, so
    // 17/2/28 becomes 16/2/29. The 28th of a leap year is not a month end and stays the 28th.
    // Impossible or blank dates give zeros. Going forward the Heisei count simply runs on, but
    // before Heisei began the Showa year is used.
    const struct { int y, m, d, years, ey, em, ed; } cases[] = {
        {19, 2, 28, -1, 18, 2, 28},
        {17, 2, 28, -1, 16, 2, 29},   // 2004 is a leap year
        {16, 2, 29, -1, 15, 2, 28},
        {21, 2, 28, -1, 20, 2, 29},   // 2008 is a leap year
        {20, 2, 28, -1, 19, 2, 28},   // 28 February of a leap year stays
        {0, 0, 0, -1, 0, 0, 0},
        {19, 2, 30, -1, 0, 0, 0},
        {32, 3, 31, -1, 31, 3, 31},   // 令和2 back into Heisei
        {31, 4, 30, 1, 32, 4, 30},    // into 令和, still held as a Heisei-continued year
        {2, 1, 5, -1, 64, 1, 5},      // 1989-01-05 is 昭和64
    };
    for (const auto &c : cases) {
        // The results come back through the first three arguments. Starting them at -1 shows up a
        // call that writes nothing, even where zeros are expected.
        int y = -1, m = -1, day = -1;
        ShiftEraDate(y, m, day, c.y, c.m, c.d, c.years);
        EXPECT_EQ((std::array<int, 3>{y, m, day}), (std::array<int, 3>{c.ey, c.em, c.ed}))
            << c.y << '/' << c.m << '/' << c.d << " by " << c.years;
    }
    int y = -1, m = -1;
    ShiftEraYearMonth(y, m, 32, 2, -2);
    EXPECT_EQ(std::make_pair(y, m), std::make_pair(30, 2));
    // The form without a day checks its input too: month 13 clears both results, overwriting the
    // 30 and 2 of the call before.
    ShiftEraYearMonth(y, m, 32, 13, -1);
    EXPECT_EQ(std::make_pair(y, m), std::make_pair(0, 0));
}

namespace {

// An SS tree whose 決財務台帳 gives a term number and the review base date H20/3/31.
QString termTree(const char *term)
{
    const QString root = testsupport::freshFolder(QStringLiteral("sscompany-term")) + QLatin1Char('/');
    const sstest::SsTreeBuilder tree(root);
    sstest::FileImage image(1500);
    image.put(11, sstest::packed(QString::fromLatin1(term), 3));
    image.put(1373, sstest::packed(QStringLiteral("20"), 3));
    image.put(1384, sstest::packed(QStringLiteral("3"), 3));
    image.put(1395, sstest::packed(QStringLiteral("31"), 3));
    // The entry's key is the ledger keyword followed by the customer code, and it must name the
    // same 60 under which the table is written. Otherwise the lookup would not reach this image.
    tree.writeSimpleCatalogue(QStringLiteral("KEN07"), u8("決財務台帳") + kCode, 60);
    tree.writeTable(QStringLiteral("KEN07"), 60, 453, image.bytes());
    // The tree is rebuilt under the same folder name for one case after another, so an index
    // cached earlier could describe files that have since been replaced.
    mdlConvertSSCommon::ClearIndexFileCache();
    return root;
}

} // namespace

TEST_F(SsCompany, OlderYearsFollowTheTermNumber)
{
    // The term number tells how many earlier years can exist. Term 1 has none, term 2 has one, so
    // year 1 gets a base date and year 2 does not, and term 5 has both. Amounts follow the same
    // limit: 2000 moves back from term 2 on, while 3000 appears only with term 5.
    const struct { const char *term; bool base1, base2, slot1Of2; int column0Of1, column1Of1; } cases[] = {
        {"", false, false, false, 0, 0},
        {"1", false, false, false, 0, 0},
        {"2", true, false, true, 2000, 0},
        {"5", true, true, true, 2000, 3000},
    };
    for (const auto &c : cases) {
        InitReviewDataSet();
        // The term number is kept outside the review data set, so InitReviewDataSet would leave
        // the previous case's value in force.
        ClearSSTermNo();
        if (*c.term)
            ReadKetsuZaimuDaicho(termTree(c.term), kCode);
        else
            d().gtBunsekiApplication[0].Field5 = {20, 3, 31};
        // Analysed years: slot s starts on 1 April of H(19 - s).
        BunsekiKikan &k = d().gtBunsekiKikan[0];
        for (int s = 0; s < 3; ++s) {
            k.Field3 = {};
            k.Field5[std::size_t(s)] = QString::number(s);
        }
        for (int s = 0; s < 3; ++s) {
            // Field3 groups by part, not by slot: three years, then three months, then three days.
            // Slot 1 is therefore read from places 1, 4 and 7.
            k.Field3[std::size_t(s)] = quint8(19 - s);
            k.Field3[std::size_t(3 + s)] = 4;
            k.Field3[std::size_t(6 + s)] = 1;
        }
        KeisinApplication &k0 = d().gtKeisinApplication[0];
        k0.TradeFlags.Field2[0] = -1;
        k0.Field7 = 1;
        setYear(0, ymd(19, 4, 1), ymd(20, 3, 31));
        setYear(1, ymd(18, 4, 1), ymd(19, 3, 31));
        setYear(2, ymd(17, 4, 1), ymd(18, 3, 31));
        setAmounts(d().gtCompletedWorksInput, 0, {"1000", "2000", "3000"});

        EXPECT_TRUE(CompleteReviewYears());
        const std::string label = c.term;
        const auto &ba = d().gtBunsekiApplication;
        using Date = std::array<quint8, 3>;
        const Date none{};
        const Date base1{19, 3, 31};
        const Date base2{18, 3, 31};
        EXPECT_EQ(ba[1].Field5, c.base1 ? base1 : none) << label;
        EXPECT_EQ(ba[2].Field5, c.base2 ? base2 : none) << label;
        const auto &bk = d().gtBunsekiKikan;
        // Moving back a year shifts the slots, so year 1 starts with 18 and year 2 with 17. These
        // come from year 0's own slots and do not depend on the term; a slot with no source, such
        // as the 16 in year 2, is worked out only when the term allows it.
        EXPECT_EQ(bk[1].Field3[0], 18) << label;   // slot 0 := year 0's slot 1
        EXPECT_EQ(bk[1].Field5[1], u8("2")) << label;
        EXPECT_EQ(bk[2].Field3[0], 17) << label;   // slot 0 := year 0's slot 2
        EXPECT_EQ(bk[2].Field3[1], c.slot1Of2 ? 16 : 0) << label;
        EXPECT_EQ(bk[2].Field5[1], c.slot1Of2 ? u8("2") : QString()) << label;
        EXPECT_EQ(bk[1].Field3[2], c.base2 ? 16 : 0) << label;
        EXPECT_EQ(bk[2].Field3[2], c.base2 ? 15 : 0) << label;

        const auto &ka = d().gtKeisinApplication;
        EXPECT_EQ(amount(ka[0].CompletedWorks(0, 1)), vb::Decimal(2000)) << label;
        EXPECT_EQ(amount(ka[1].CompletedWorks(0, 0)), vb::Decimal(c.column0Of1)) << label;
        EXPECT_EQ(amount(ka[1].CompletedWorks(0, 1)), vb::Decimal(c.column1Of1)) << label;
        EXPECT_EQ(amount(ka[2].CompletedWorks(0, 0)), vb::Decimal(c.column1Of1)) << label;
        // Year 0 holds just three columns to move back. Year 1's last column and year 2's last two
        // would need still older business years, so they stay without amounts.
        EXPECT_EQ(amount(ka[1].CompletedWorks(0, 2)) + amount(ka[2].CompletedWorks(0, 1))
                      + amount(ka[2].CompletedWorks(0, 2)),
                  vb::Decimal())
            << label;
        EXPECT_TRUE(ka[1].TradeTexts(0, 0).isEmpty()) << label;
        // The completed-works period table moves back by a year whatever the term.
        EXPECT_EQ(ym(ka[1].Dates(1, 0)), ym(ka[0].Dates(2, 0))) << label;
        EXPECT_EQ(ym(ka[2].Dates(2, 0)), std::make_pair(ka[0].Dates(2, 0).Year - 2, int(ka[0].Dates(2, 0).Month)))
            << label;
    }
}

TEST_F(SsCompany, YearsInBusinessStaffAndSocialItems)
{
    // One year is taken off per step back, unless that would go below 1; then year 0's value
    // stands. So 5 gives 5, 4, 3, while 2 gives 2, 1 and again 2, because 2 - 2 leaves 0.
    const std::pair<qint16, std::array<qint16, 3>> years[] = {{1, {1, 1, 1}}, {2, {2, 1, 2}}, {5, {5, 4, 3}}};
    for (const auto &[first, expected] : years) {
        InitReviewDataSet();
        d().gtKeisinApplication[0].TradeFlags.Field7 = first;
        CompleteReviewYears();
        const auto &ka = d().gtKeisinApplication;
        EXPECT_EQ((std::array<qint16, 3>{ka[0].TradeFlags.Field7, ka[1].TradeFlags.Field7, ka[2].TradeFlags.Field7}),
                  expected)
            << first;
    }

    InitReviewDataSet();
    ReviewDataSet &data = d();
    data.gtBunsekiApplication[0].Field18(0, 0) = 10;
    data.gtBunsekiApplication[0].Field18(1, 0) = 8;
    auto &social = data.gtKeisinApplication[0].Kind.Field2;
    // Consecutive values make the source of a moved item readable from the result: 106 can only
    // have come from place 6.
    for (int i = 0; i < 32; ++i)
        social[std::size_t(i)] = float(100 + i);
    // Two persons on the current list of year 0: counted before the copies.
    TechStaffList &staff = data.gtTechStaffList[0];
    staff.resize(2);
    staff.entry(0, 0).Field6[0] = u8("1");
    staff.entry(0, 0).Field7[0] = u8("1");
    staff.entry(1, 3).Field6[0] = u8("2");
    staff.entry(1, 3).Field7[0] = u8("64");
    CompleteReviewYears();
    for (std::size_t p = 1; p <= 2; ++p) {
        // The previous period's 8 becomes the current number of the older years. Nothing earlier
        // is known, so it fills the previous place as well and the 10 of year 0 is not carried
        // back.
        EXPECT_EQ(data.gtBunsekiApplication[p].Field18(0, 0), 8);
        EXPECT_EQ(data.gtBunsekiApplication[p].Field18(1, 0), 8);
        EXPECT_EQ(data.gtTechStaffList[p].pageCount(), 2);
        EXPECT_EQ(data.gtTechStaffList[p].TradeCount(4, 0), 1);
        EXPECT_EQ(data.gtTechStaffList[p].TradeCount(2, 1), 1);
    }
    const auto &social1 = data.gtKeisinApplication[1].Kind.Field2;
    // Even places are shifted inside the record: 0 takes the value of 6, 12 that of 18 and 24 that
    // of 26. Place 6 has given its value away and becomes 0.
    EXPECT_EQ(social1[0], 106.0f);
    EXPECT_EQ(social1[24], 126.0f);
    EXPECT_EQ(social1[12], 118.0f);
    EXPECT_EQ(social1[6], 0.0f);
    EXPECT_EQ(social1[1], 101.0f);   // odd values are copied unchanged
    EXPECT_EQ(data.gtKeisinApplication[2].Kind.Field2[30], 0.0f);
    EXPECT_EQ(data.gtKeisinApplication[0].Kind.Field2[30], 130.0f);
}

TEST_F(SsCompany, SsVersionThreeKeepsDepreciationVersionFourFillsEbitdaInputs)
{
    for (const qint32 version : {3, 4}) {
        InitReviewDataSet();
        converterSettings().glngSSSystemVersion = version;
        ReviewDataSet &data = d();
        data.gtBunsekiApplication[0].CompanyKind = 1;
        data.gtBunsekiApplication[0].Depreciation = {u8("900"), u8("950")};
        data.gtBunsekiApplication[0].DiscountedNotes = {u8("10"), u8("20")};
        data.gtBunsekiApplication[1].Depreciation[0] = u8("800");   // the previous period's, from the ledger
        // The scaled values are 1234.5, 1334.5 and 1434.5; the fraction shows that the text made
        // from them is cut off, not rounded up.
        for (std::size_t p = 0; p < 3; ++p)
            data.gtHojinZaimu[p].PL[38] = vb::Variant(vb::Decimal::fromScaled(12345 + qint64(p) * 1000, 1));
        data.gtTechStaffList[0].resize(1);
        // Rows 0 and 4 count as persons, the second by Field10[4] alone. Row 5 has only Field10[5]
        // filled and is left out, so the number of staff comes to 2.
        data.gtTechStaffList[0].entry(0, 0).Field1[0] = u8("山田");
        data.gtTechStaffList[0].entry(0, 4).Field10[4] = u8("印");
        data.gtTechStaffList[0].entry(0, 5).Field10[5] = u8("後ろの欄だけ");   // not counted
        CompleteReviewYears();

        const auto &ba = data.gtBunsekiApplication;
        // The 800 read from the ledger survives the completion in both versions. Year 0's 950 is
        // not used for year 1, whose second place is blank afterwards.
        EXPECT_EQ(ba[1].Depreciation[0], u8("800")) << version;
        EXPECT_TRUE(ba[1].Depreciation[1].isEmpty() && ba[1].DiscountedNotes[0].isEmpty()) << version;
        EXPECT_TRUE(ba[2].Depreciation[0].isEmpty()) << version;
        const auto &items = data.gtOtherReviewItems;
        if (version == 3) {
            EXPECT_TRUE(items[0].Field5[0].isEmpty() && items[0].Field5[1].isEmpty() && items[0].Field6.isEmpty());
            continue;
        }
        // Version 4 derives these inputs from the statements and the application: PL[38] without
        // its fraction, then the depreciation of the same year, then the number of persons on the
        // staff list.
        EXPECT_EQ(items[0].Field5[0], u8("1234"));
        EXPECT_EQ(items[2].Field5[0], u8("1434"));
        EXPECT_EQ(items[0].Field5[1], u8("900"));
        EXPECT_EQ(items[1].Field5[1], u8("800"));
        for (std::size_t p = 0; p < 3; ++p)
            EXPECT_EQ(items[p].Field6, u8("2")) << p;
    }
    // Below version 3 the previous period's depreciation is not carried.
    InitReviewDataSet();
    converterSettings().glngSSSystemVersion = 2;
    d().gtBunsekiApplication[1].Depreciation[0] = u8("800");
    CompleteReviewYears();
    EXPECT_TRUE(d().gtBunsekiApplication[1].Depreciation[0].isEmpty());
}

TEST_F(SsCompany, EquityOfTheReviewYears)
{
    ReviewDataSet &data = d();
    for (std::size_t p = 0; p < 3; ++p) {
        // Corporations give 1000.9, 2000.9 and 3000.9, which count as 1000, 2000 and 3000. For
        // sole proprietors the sum is BS[42] + BS[43] - BS[44] + BS[45], each without its
        // fraction: 100 + 10 - 30 - 5 = 75 in period 0.
        data.gtHojinZaimu[p].BS[111] = vb::Variant(vb::Decimal::fromScaled(10009 + qint64(p) * 10000, 1));
        data.gtKojinZaimu[p].BS[42] = vb::Variant(qint32(100 * (p + 1)));
        data.gtKojinZaimu[p].BS[43] = vb::Variant(qint32(10));
        data.gtKojinZaimu[p].BS[44] = vb::Variant(qint32(30));
        data.gtKojinZaimu[p].BS[45] = vb::Variant(vb::Decimal::fromScaled(-55, 1));   // -5.5 counts -5
    }
    converterSettings().glngSSSystemVersion = 2;
    // A value from the employee ledger is already there; the completion has to replace it by the
    // 1000 from the statements.
    data.gtKeisinApplication[0].TradeFlags.Field3[0] = vb::Variant(qint32(777));   // from the employee ledger
    CompleteReviewYears();
    auto equity = [&](int y, int i) { return amount(data.gtKeisinApplication[std::size_t(y)].TradeFlags.Field3[std::size_t(i)]); };
    // Places 0 and 1 hold the corporation's and the proprietor's equity of the year itself, places
    // 2 and 3 those of the period before. Year 0 thus shows 1000 and 75 beside 2000 and 175.
    EXPECT_EQ(equity(0, 0), vb::Decimal(1000));
    EXPECT_EQ(equity(0, 1), vb::Decimal(75));
    EXPECT_EQ(equity(0, 2), vb::Decimal(2000));
    EXPECT_EQ(equity(0, 3), vb::Decimal(175));
    EXPECT_EQ(equity(1, 0), vb::Decimal(2000));
    EXPECT_EQ(equity(1, 3), vb::Decimal(275));
    EXPECT_EQ(equity(1, 2), vb::Decimal(3000));
    EXPECT_EQ(equity(2, 0), vb::Decimal(2000));
    EXPECT_EQ(equity(2, 2), vb::Decimal(2000));
    EXPECT_EQ(equity(2, 1), vb::Decimal(175));

    // Version 1: capital less treasury stock and the appropriation; a text that is no number
    // gives 0.
    converterSettings().glngSSSystemVersion = 1;
    HojinZaimu h;
    h.BS[92] = vb::Variant(qint32(500));
    h.BS[110] = vb::Variant(qint32(20));
    h.Appr[6] = vb::Variant(qint32(30));
    h.Appr[4] = vb::Variant(qint32(10));
    // The adjustments cancel out, 20 and 10 against 30, and leave the 500 of BS[92].
    EXPECT_EQ(HojinEquity(h), vb::Decimal(500));
    // One unreadable cell makes the whole equity 0. If it merely counted as 0 itself, the 500
    // would remain.
    h.Appr[25] = vb::Variant(u8("不明"));
    EXPECT_EQ(HojinEquity(h), vb::Decimal());
    KojinZaimu k;
    k.BS[42] = vb::Variant(u8("x"));
    EXPECT_EQ(KojinEquity(k), vb::Decimal());
}

// ---- the member, end to end

namespace {

using LedgerTable = sstest::Table;

// An older-generation statement year of a corporation: term number, business-year dates,
// 現金預金, 当期未処分利益 and 完成工事高.
LedgerTable statementYear(int setNo, int firstYear, const char *cash, const char *profit, const char *sales)
{
    // The set number chooses keyword and table together: set 0 lies in KEN07, sets 1 and 2 in
    // KEN14. Only 0 to 2 are valid, as the array is indexed without a check.
    static const char16_t *const keywords[] = {u"決財務台帳", u"決財務台帳2", u"決財務台帳3"};
    sstest::LedgerImage image(454);
    // The temporary QByteArrays live until the end of this chained statement, so the pointers from
    // constData() are valid during the calls. Each business year runs from 1 April of firstYear to
    // 31 March of the next.
    image.small(0, 11, "7")
        .small(2, 11, QByteArray::number(firstYear).constData())
        .small(2, 22, "4")
        .small(2, 33, "1")
        .small(3, 11, QByteArray::number(firstYear + 1).constData())
        .small(3, 22, "3")
        .small(3, 33, "31")
        .amount(0, 76, cash)
        .amount(0, 374, profit)
        .amount(0, 251, sales);
    return {setNo == 0 ? QStringLiteral("KEN07") : QStringLiteral("KEN14"), QString::fromUtf16(keywords[setNo]), 453,
            image.bytes()};
}

// 商号台帳: a corporation (kind 1, tax code 3) with trade row 0 licensed generally and under review.
LedgerTable companyLedger()
{
    sstest::FileImage image(7400);
    image.put(519, sstest::packed(QStringLiteral("1"), 3));
    // The tax code is followed to the end: the loaded review file must show this 3 in
    // gtReviewExtra.Numbers[0].
    image.put(7301, sstest::packed(QStringLiteral("3"), 3));
    image.put(1648, sstest::packed(QStringLiteral("1"), 3));
    image.put(3108, sstest::packed(QStringLiteral("1"), 3));
    return {QStringLiteral("KENSHOU"), u8("商号台帳"), 729, image.bytes()};
}

// 新経審使用人 of KEN17: staff numbers at the base date and of the previous period.
LedgerTable employeeLedger()
{
    // Records lie one byte further apart than the length handed over at the end, 182 for 181. The
    // previous period is the third record and starts at 2 × 182 = 364. The totals expected later
    // are 12 + 3 + 1 = 16 and 10 + 3 + 0 = 13.
    sstest::FileImage image(3 * 182);
    const std::pair<qint64, const char *> fields[] = {{38, "12"}, {49, "3"}, {71, "1"}, {364 + 38, "10"},
                                                      {364 + 49, "3"}, {364 + 71, "0"}};
    for (const auto &[offset, value] : fields)
        image.put(offset, sstest::packed(QString::fromLatin1(value), 7));
    return {QStringLiteral("KEN17"), u8("新経審使用人"), 181, image.bytes()};
}

// 技術台帳: two persons, trade 1 with qualification 1 and trade 2 with qualification 64.
LedgerTable technicalStaffLedger()
{
    sstest::FileImage image(2 * 134);
    const struct { const char *name, *trade, *code; } persons[] = {{"山田　太郎", "1", "1"}, {"佐藤　花子", "2", "64"}};
    qint64 base = 0;
    for (const auto &person : persons) {
        image.put(base + 12, sstest::text(u8(person.name), 20));
        image.put(base + 66, sstest::packed(QString::fromLatin1(person.trade), 4));
        image.put(base + 77, sstest::packed(QString::fromLatin1(person.code), 4));
        base += 134;
    }
    return {QStringLiteral("KEN10"), u8("技術台帳"), 133, image.bytes()};
}

// 新経審完工高2: trade row 0 (record 0) and other works (record 32), business years 0-2.
LedgerTable completedWorksLedger()
{
    sstest::FileImage image(33 * 178);
    const char *const trade[] = {"9000", "8000", "7000"};
    const char *const other[] = {"100", "50", "0"};
    for (int c = 0; c < 3; ++c) {
        // The three years stand 11 bytes apart, at 133, 144 and 155 of a record; the line below
        // writes the same places in record 32.
        image.put(133 + 11 * c, sstest::packed(QString::fromLatin1(trade[c]), 7));
        image.put(32 * 178 + 133 + 11 * c, sstest::packed(QString::fromLatin1(other[c]), 7));
    }
    image.put(14 * 178 + 58, sstest::text(QStringLiteral("1"), 1));   // two-year average
    return {QStringLiteral("KEN10"), u8("新経審完工高2"), 177, image.bytes()};
}

QString memberTree(const QList<LedgerTable> &tables)
{
    return sstest::treeAt(testsupport::freshFolder(QStringLiteral("sscompany-member")), tables, 70);
}

} // namespace

TEST_F(SsCompany, MemberConvertsACorporationTree)
{
    // What the member changes beyond the data set comes back however the test ends.
    struct Restore final
    {
        // Copied when the object is created, which has to happen before the install calls below
        // change the hooks.
        ConverterHooks hooks = converterHooks();
        ~Restore()
        {
            converterHooks() = hooks;
            msgbox::resetScript();
            InitCustomerData();
            QFile::remove(ministernames::ministerNamesPath());
        }
    } restore;
    msgbox::scriptAnswers({});
    writePlaceholderNames();
    installSsImportHooks();
    installSsReviewHook();
    const QString folder = testsupport::freshFolder(QStringLiteral("sscompany-files"));
    const QString reviewFile = folder + QStringLiteral("/review.tdt");
    const QString customerFile = folder + QStringLiteral("/customer.dat");
    CustomerData customer;
    customer.gtCustomer.NameAddress = {u8("株式会社東都建設"), u8("本町1-1")};
    customer.gtCustomer.Address = {u8("宮城県"), u8("仙台市"), u8("本町1-1")};
    // Authority 00 with an office in 宮城県 leads to bureau kind 1, region 東北 and 氏名2, the values
    // looked for in the headers after loading.
    customer.gtCustomer.LicenceNo0 = u8("00");
    customer.gtCustomer.LicenceKind = {1, 0};
    ASSERT_TRUE(testsupport::writeFile(customerFile, *encodeCustomerFile(customer)));

    const QString root = memberTree({companyLedger(), statementYear(0, 20, "1234000", "1234567", "9000000"),
                                     statementYear(1, 19, "2000000", "500000", "8000000"),
                                     statementYear(2, 18, "3000000", "0", "7000000"), employeeLedger(),
                                     technicalStaffLedger(), completedWorksLedger()});
    FileControl control;
    control.setQuiet(true);
    ASSERT_TRUE(control.ConverSSToKorvan(reviewFile, customerFile, root, kCode, QString()));

    // Emptying the data first makes the checks below rest on what the review file holds, not on
    // what the conversion left in memory.
    InitReviewDataSet();
    ASSERT_TRUE(control.LoadFile(reviewFile));
    const ReviewDataSet &data = reviewData();
    EXPECT_EQ(data.gtReviewExtra.Numbers[0], 3);
    const auto &ba = data.gtBunsekiApplication;
    // The base date is the end of business year 0, which began in 20. Term number 7 is high enough
    // for both older years to get dates of their own.
    EXPECT_EQ(ba[0].Field5, (std::array<quint8, 3>{21, 3, 31}));
    EXPECT_EQ(ba[1].Field5, (std::array<quint8, 3>{20, 3, 31}));
    EXPECT_EQ(ba[2].Field5, (std::array<quint8, 3>{19, 3, 31}));
    EXPECT_EQ(ba[0].TradeName, u8("（株）東都建設"));
    EXPECT_EQ(data.gtKeisinApplicationHeader[0].Head.Field2, 1);
    EXPECT_EQ(data.gtKeisinApplicationHeader[2].Head.Field3[0], u8("東北"));
    EXPECT_EQ(data.gtKeisinApplicationHeader[2].Head.Field3[2], u8("氏名2"));
    // Equity from the statements of slots 0-2 (profit carried forward, truncated).
    const auto &ka = data.gtKeisinApplication;
    // Ledger amounts in yen become thousands with the rest cut off: 1234567 gives 1234. Year 0's
    // previous equity and year 1's current one are the same 500 from the second statement.
    EXPECT_EQ(amount(ka[0].TradeFlags.Field3[0]), vb::Decimal(1234));
    EXPECT_EQ(amount(ka[0].TradeFlags.Field3[2]), vb::Decimal(500));
    EXPECT_EQ(amount(ka[1].TradeFlags.Field3[0]), vb::Decimal(500));
    EXPECT_EQ(amount(data.gtHojinZaimu[2].BS[0]), vb::Decimal(3000));
    // The review periods of the three years and the completed-works spans of review year 0.
    EXPECT_EQ(data.gtCompletedWorksInput.Dates1[0], ymd(20, 4, 1));
    EXPECT_EQ(data.gtCompletedWorksInput.Dates1[7], ymd(19, 3, 31));
    EXPECT_EQ(ym(ka[0].Dates(1, 0)), std::make_pair(20, 4));
    EXPECT_EQ(ym(ka[0].Dates(1, 1)), std::make_pair(21, 3));
    EXPECT_EQ(ka[2].Pages[0].Code[0], 10);
    // Twelve-month amounts of the three full business years, moved back for years 1 and 2.
    EXPECT_EQ(amount(ka[0].CompletedWorks(0, 0)), vb::Decimal(9000));
    EXPECT_EQ(amount(ka[0].CompletedWorks(0, 1)), vb::Decimal(8000));
    EXPECT_EQ(amount(ka[0].CompletedWorks(32, 0)), vb::Decimal(9100));
    // The application text belongs to target 1, hence 8,000 and not 9,000. Full years without the
    // formula option give the plain amount.
    EXPECT_EQ(ka[0].TradeTexts(0, 0), u8("8,000\r\n"));
    EXPECT_EQ(amount(ka[1].CompletedWorks(0, 0)), vb::Decimal(8000));
    EXPECT_EQ(amount(ka[1].CompletedWorks(0, 1)), vb::Decimal(7000));
    EXPECT_EQ(amount(ka[2].CompletedWorks(0, 0)), vb::Decimal(7000));
    EXPECT_EQ(amount(ka[2].CompletedWorks(31, 0)), vb::Decimal());
    EXPECT_TRUE(ka[1].TradeTexts(0, 0).isEmpty());
    // Staff: counts per trade of the current list in every review year, staff numbers.
    for (std::size_t y = 0; y < 3; ++y) {
        const TechStaffList &staff = data.gtTechStaffList[y];
        EXPECT_EQ(staff.pageCount(), 1) << y;
        // The ledger stores one name with a full-width blank; the import splits it there and puts
        // the family name first.
        EXPECT_EQ(staff.entry(0, 1).Field1[0], u8("佐藤")) << y;
        EXPECT_EQ(staff.TradeCount(4, 0), 1) << y;
        EXPECT_EQ(staff.TradeCount(2, 1), 1) << y;
        EXPECT_EQ(staff.ClassTotal[2] + staff.ClassTotal[4], 2) << y;
    }
    EXPECT_EQ(ba[0].Field18(0, 4), 16);
    EXPECT_EQ(ba[1].Field18(0, 0), 10);
    EXPECT_EQ(ba[2].Field18(1, 4), 13);

    // The customer data file is written back with the business years the ledgers gave.
    const Result<CustomerData> written = decodeCustomerFile(testsupport::readFile(customerFile));
    // Decoding may fail, so the result is tested before it is dereferenced.
    ASSERT_TRUE(written);
    EXPECT_EQ(written->gtCustomerPeriods.EndDate[0], u8("平成21年03月31日"));
}
