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

review::EraYMD ymd(int y, int m, int d = 0)
{
    return {qint16(y), quint8(m), quint8(d)};
}

// Year and month of an era date, as the span records compare.
std::pair<int, int> ym(const review::EraYMD &date)
{
    return {date.Year, date.Month};
}

vb::Decimal amount(const vb::Variant &cell)
{
    return cell.isEmpty() || (cell.isString() && cell.toString().isEmpty()) ? vb::Decimal() : vb::CDec(cell);
}

// A names table with placeholder names: key k is named "氏名k".
void writePlaceholderNames()
{
    QString table = QStringLiteral("# placeholders\n");
    for (int key = 1; key <= ministernames::kMinisterCount; ++key)
        table += QStringLiteral("%1\t\t-\t氏名%1\n").arg(key);
    const QString path = ministernames::ministerNamesPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(testsupport::writeFile(path, table.toUtf8()));
}

class SsCompany : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitReviewDataSet();
        ClearSSTermNo();
        m_version = converterSettings().glngSSSystemVersion;
        converterSettings().glngSSSystemVersion = 1;
    }
    void TearDown() override
    {
        converterSettings().glngSSSystemVersion = m_version;
        ClearSSTermNo();
    }
    ReviewDataSet &d() { return m_data.data(); }

    ReviewDataOverride m_data;
    qint32 m_version = 0;
};

} // namespace

// ---- company data and review addressee

TEST_F(SsCompany, AddresseeFromAuthorityAndMainOfficePrefecture)
{
    writePlaceholderNames();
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
        d().gtKeisinApplicationHeader[0].Head.Field3 = {u8("古い"), u8("古い"), u8("古い")};
        EXPECT_TRUE(SetCompanyFromCustomer());
        const KeisinHeadRecord &head = d().gtKeisinApplicationHeader[0].Head;
        EXPECT_EQ(head.Field2, c.kind) << c.authority << c.prefecture;
        EXPECT_EQ(head.Field3[0], u8(c.region)) << c.authority << c.prefecture;
        EXPECT_EQ(head.Field3[1], u8(c.prefText)) << c.authority << c.prefecture;
        EXPECT_EQ(head.Field3[2], u8(c.name)) << c.authority << c.prefecture;
    }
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
    const std::pair<const char *, qint32> cases[] = {{"北海道", 1}, {"東京都", 13}, {"京都府", 26}, {"大阪府", 27},
                                                     {"沖縄県", 47}, {"東京", 0},    {" 東京都", 0}, {"", 0}};
    for (const auto &[name, code] : cases)
        EXPECT_EQ(PrefectureNo(u8(name)), code) << name;
}

TEST_F(SsCompany, CompanyDataAndLicenceFromTheCompanyInformation)
{
    CompanyInfo &info = d().gtCompanyInfo;
    info.Names = {u8("株式会社山田建設"), u8("一丁目2番3号")};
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

    const struct { quint8 general, special, code; } kinds[] = {{1, 1, 3}, {1, 0, 1}, {0, 1, 2}, {0, 0, 0}};
    for (const auto &k : kinds) {
        info.LicenceKind = {k.general, k.special};
        SetCompanyFromCustomer();
        EXPECT_EQ(d().gtBunsekiApplication[0].PreviousLicenceKind[0], k.code);
    }
    const BunsekiApplication &a = d().gtBunsekiApplication[0];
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
    EXPECT_EQ((std::array<int, 3>{k.Field2[0], k.Field2[2], k.Field2[4]}), (std::array<int, 3>{32, 3, 31}));

    // A licence date that is no date leaves the one the SS ledger set.
    info.LicenceDate = u8("未定");
    d().gtBunsekiKikan[0].Field2 = {20, 0, 4, 0, 1, 0};
    SetCompanyFromCustomer();
    EXPECT_EQ(d().gtBunsekiKikan[0].Field2, (std::array<quint8, 6>{20, 0, 4, 0, 1, 0}));
}
