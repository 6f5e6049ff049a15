// The SS statement conversion driver on builder-made ledger trees: which generation each year
// comes from, the extra pass of year 0 and the slots the years end in.

#include "ledgerimage.h"
#include "ssreviewtree.h"

#include <customerfile.h>
#include <mdlConvertSSCommon.h>
#include <reviewdata.h>
#include <ssconvertdriver.h>

#include <decimal.h>
#include <variant.h>

#include <testsupport.h>

#include <gtest/gtest.h>

#include <QMap>

using namespace fintrans;
using namespace fintrans::mdlConvertSSToZaimu;
using sstest::LedgerImage;

namespace {

const QString kCode = QStringLiteral("000321");
// Row lengths of the older ledgers for corporations and for sole proprietors; olderSet() needs the
// length the image was built with, since the layout number comes from it.
constexpr int kOlder = 454;
constexpr int kKojinRow = 252;

QString text(const vb::Variant &value)
{
    return value.toDecimal().toString();
}

using sstest::Table;

// 商号台帳: company kind at 519, tax code at 7301.
Table companyLedger(const char *kind, const char *tax)
{
    // Layout 729 means rows of 730 bytes, so 7301 is row 10, position 1 (10 × 730 + 1). Both
    // fields are three-byte packed decimals: kind 1 is stored as 09 01 10.
    sstest::FileImage image(7400);
    image.put(519, sstest::packed(QString::fromLatin1(kind), 3));
    image.put(7301, sstest::packed(QString::fromLatin1(tax), 3));
    return {QStringLiteral("KENSHOU"), QStringLiteral("商号台帳"), 729, image.bytes()};
}

Table olderSet(int setNo, const LedgerImage &image, int rowLength)
{
    // setNo is also the year, 0 to 2. The current year lies in KEN07 under the plain keyword, the
    // two previous ones in KEN14 with 2 or 3 appended.
    static const char16_t *const keywords[] = {u"決財務台帳", u"決財務台帳2", u"決財務台帳3"};
    return {setNo == 0 ? QStringLiteral("KEN07") : QStringLiteral("KEN14"), QString::fromUtf16(keywords[setNo]),
            rowLength - 1, image.bytes()};
}

QString treeWith(const QString &name, const QList<Table> &tables)
{
    // Pass the tables as a braced list, as the tests do. A named QList of tables would bring in
    // sstest::treeWith by argument-dependent lookup and make the call ambiguous. That one also
    // appends a slash to the root, which this one does not.
    return sstest::treeAt(testsupport::freshFolder(name), tables);
}

// An older corporation year: 現金預金 (0:76), 当期未処分利益 (0:374), 完成工事高 (0:251) and
// 当期材料仕入高 (1:333).
LedgerImage olderCorporationYear(const char *cash, const char *profit, const char *sales, const char *material)
{
    // The older ledgers hold amounts a thousand times those of the review data: 1234000 here
    // becomes 1234 there.
    LedgerImage image(kOlder);
    image.amount(0, 76, cash).amount(0, 374, profit).amount(0, 251, sales).amount(1, 333, material);
    return image;
}

} // namespace

TEST(SsConvertDriver, NoCompanyLedgerOnlyResets)
{
    // A ledger for year 0 is there, but without the company ledger the driver must not take it
    // over, so cash must come out as 0 and not as 1000.
    const QString root =
        treeWith(QStringLiteral("noledger"), {olderSet(0, olderCorporationYear("1000", "0", "0", "0"), kOlder)});
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    d.gtHojinZaimu[2].BS[0] = vb::Variant(QStringLiteral("stale"));
    d.gtHojinZaimu[0].BS[0] = vb::Variant(QStringLiteral("stale"));
    SsConversionOutcome outcome;
    EXPECT_TRUE(ConvertSSToZaimu(root, kCode, &outcome));
    EXPECT_FALSE(outcome.companyLedgerFound);
    EXPECT_EQ(outcome.companyKind, QString());
    for (int y = 0; y <= 2; ++y) {
        EXPECT_EQ(outcome.years[std::size_t(y)], SsYearSource::None) << y;
        EXPECT_EQ(text(d.gtHojinZaimu[std::size_t(y)].BS[0]), QStringLiteral("0")) << y;
    }
    EXPECT_FALSE(outcome.yearZeroReread);
    EXPECT_EQ(d.gbytCurrentPeriod, 0);
}

TEST(SsConvertDriver, CorporationFromTheOlderLedgers)
{
    // Kind 1 with tax code 3 is a corporation whose year 0 stays with the older ledger, without a
    // second reading.
    const QString root = treeWith(
        QStringLiteral("older"),
        {companyLedger("1", "3"),
         olderSet(0, olderCorporationYear("1234000", "1234567", "9000000", "5000000"), kOlder),
         olderSet(1, olderCorporationYear("2000000", "0", "8000000", "0"), kOlder),
         olderSet(2, olderCorporationYear("3000000", "0", "0", "0"), kOlder)});
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    InitCustomerData();
    SsConversionOutcome outcome;
    ConvertSSToZaimu(root, kCode, &outcome);
    EXPECT_TRUE(outcome.companyLedgerFound);
    EXPECT_EQ(outcome.companyKind, QStringLiteral("Houjin"));
    EXPECT_EQ(outcome.taxCode, 3);
    for (int y = 0; y <= 2; ++y) {
        EXPECT_EQ(outcome.years[std::size_t(y)], SsYearSource::Older) << y;
        EXPECT_EQ(d.glngZaimuLayoutType[std::size_t(y)], 0) << y;
    }
    EXPECT_FALSE(outcome.yearZeroReread);

    const HojinZaimu &year0 = d.gtHojinZaimu[0];
    EXPECT_EQ(text(year0.BS[0]), QStringLiteral("1234"));        // 現金預金
    EXPECT_EQ(text(year0.BS[105]), QStringLiteral("1234.567"));  // 当期未処分利益, exactly
    EXPECT_EQ(text(year0.PL[0]), QStringLiteral("9000"));        // 完成工事高
    EXPECT_EQ(text(year0.Cost[0]), QStringLiteral("5000"));      // 材料費
    // The totals are worked out, as the image holds no field for them: cost 5000 is the material
    // alone, and 9000 - 5000 leaves 4000.
    EXPECT_EQ(text(year0.PL[3]), QStringLiteral("5000"));        // 完成工事原価
    EXPECT_EQ(text(year0.PL[6]), QStringLiteral("4000"));        // 完成工事総利益
    EXPECT_EQ(text(year0.Appr[0]), QStringLiteral("1234.567"));
    EXPECT_EQ(text(year0.Appr[21]), QStringLiteral("1234.567")); // 次期繰越利益
    EXPECT_EQ(d.gtKeisinApplication[0].TradeFlags.Field3[0].toDouble(), 1234);

    EXPECT_EQ(text(d.gtHojinZaimu[1].BS[0]), QStringLiteral("2000"));
    EXPECT_EQ(text(d.gtHojinZaimu[1].PL[0]), QStringLiteral("8000"));
    EXPECT_EQ(text(d.gtHojinZaimu[1].Cost[0]), QStringLiteral("0"));
    EXPECT_EQ(text(d.gtHojinZaimu[2].BS[0]), QStringLiteral("3000"));
    EXPECT_EQ(text(d.gtHojinZaimu[2].BS[105]), QStringLiteral("0"));
    EXPECT_EQ(d.gbytCurrentPeriod, 0);
}

TEST(SsConvertDriver, SoleProprietorWithTaxCodeFive)
{
    // 現金預金 (0:76) and the first other current asset (11:76), which the split moves apart.
    const auto year = [](const char *cash) {
        // Row 11 makes the image grow to 11 × 252 + 76 + 11 = 2859 bytes; the rows between stay 0.
        LedgerImage image(kKojinRow);
        image.amount(0, 76, cash).amount(11, 76, "500000");
        return image;
    };
    sstest::FileImage finance(60 + 147 * 32);
    // Rows of 147 bytes start after 60 bytes, so the amount sits at 60 + 147 × 6 = 942. Amounts
    // here are not divided by 1000: 600 is expected as 600.
    finance.put(60 + 147 * 6, sstest::packed(QStringLiteral("600"), 11));   // individual amount 10
    const QString root = treeWith(
        QStringLiteral("kojin5"),
        {companyLedger("3", "5"), olderSet(0, year("111000"), kKojinRow), olderSet(1, year("222000"), kKojinRow),
         olderSet(2, year("333000"), kKojinRow),
         {QStringLiteral("KENZAIMU"), QStringLiteral("消財務台帳"), 146, finance.bytes()}});
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    InitCustomerData();
    // Preset to 1, so the 0 expected below shows that the driver sets the layout type.
    d.glngZaimuLayoutType[0] = 1;
    SsConversionOutcome outcome;
    ConvertSSToZaimu(root, kCode, &outcome);
    EXPECT_EQ(outcome.companyKind, QStringLiteral("Kojin"));
    EXPECT_TRUE(outcome.yearZeroReread);
    EXPECT_TRUE(outcome.yearZeroFromConsumptionLedger);
    EXPECT_EQ(d.glngZaimuLayoutType[0], 0);
    EXPECT_EQ(customerData().gtCustomerPeriods.LayoutType[0], 0);

    // Year 0 is the finance ledger's alone.
    EXPECT_EQ(text(d.gtKojinZaimu[0].BS[10]), QStringLiteral("600"));
    // The older ledger's 111000 would show as 111 here if the second reading did not replace year
    // 0 as a whole.
    EXPECT_EQ(text(d.gtKojinZaimu[0].BS[0]), QStringLiteral("0"));
    // Years 1 and 2 from the older set; the split ran once per year.
    const char *cash[] = {"", "222", "333"};
    for (int y = 1; y <= 2; ++y) {
        const KojinZaimu &z = d.gtKojinZaimu[std::size_t(y)];
        EXPECT_EQ(outcome.years[std::size_t(y)], SsYearSource::Older) << y;
        EXPECT_EQ(text(z.BS[0]), QString::fromLatin1(cash[y])) << y;
        EXPECT_EQ(text(z.BS[3]), QStringLiteral("500")) << y;
        EXPECT_EQ(text(z.BS[10]), QStringLiteral("0")) << y;
    }
}

TEST(SsConvertDriver, ClosingNetAssetsOfTheYear)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    auto &bs = d.gtHojinZaimu[0].BS;
    // Each amount equals its own index, so a wrong value in a column names the balance-sheet item
    // it was copied from.
    const int amounts[] = {92, 94, 98, 99, 100, 102, 105, 106, 95, 108, 97, 107, 103, 104, 111};
    for (const int n : amounts)
        bs[std::size_t(n)] = vb::Variant(vb::Decimal(n));
    // Item 110 is copied with its sign turned, 1234.5 to -1234.5, so it is kept out of the list
    // above.
    bs[110] = vb::Variant(QStringLiteral("1234.5"));
    auto &row = d.gtEquityChanges[2].Amount;
    row(50, 1) = vb::Variant(QStringLiteral("kept"));
    // The argument picks the year written to, not the source: the balance sheet is read from slot
    // 0.
    CopyClosingNetAssets(2);
    const struct
    {
        int column;
        const char *expected;
    } cells[] = {{0, "92"},  {2, "94"},   {3, "98"},   {4, "99"},   {5, "100"},  {7, "102"},     {8, "105"},
                 {9, "106"}, {12, "95"},  {13, "108"}, {14, "97"},  {15, "107"}, {16, "103"},    {17, "104"},
                 {20, "111"}, {10, "-1234.5"}};
    for (const auto &c : cells)
        EXPECT_EQ(text(row(50, c.column)), QString::fromLatin1(c.expected)) << c.column;
    EXPECT_EQ(row(50, 1), vb::Variant(QStringLiteral("kept")));
    EXPECT_TRUE(d.gtEquityChanges[1].Amount(50, 0).isEmpty());   // other years untouched
}

namespace {

constexpr int kNewer = 370;

// A newer previous year in KEN15: 現金預金 (0:76), 売掛金（兼業）(10:76) and 資本金 (55:210).
Table newerSet(int setNo, const char *cash)
{
    LedgerImage image(kNewer);
    image.amount(0, 76, cash).amount(10, 76, "500000").amount(55, 210, "10000000");
    return {QStringLiteral("KEN15"), setNo == 1 ? QStringLiteral("決財務台帳2") : QStringLiteral("決財務台帳3"), kNewer - 1,
            image.bytes()};
}

void presetAppropriationDates()
{
    auto &dates = customerData().gtCustomerPeriods.ProfitDate;
    // Numbered labels show how far each date moved and which ones dropped out. The tests' expected
    // arrays hold five entries, so the date array must be no longer.
    for (std::size_t i = 0; i < dates.size(); ++i)
        dates[i] = QStringLiteral("d%1").arg(i);
}

} // namespace

TEST(SsConvertDriver, NewerPreviousYearsAndAnOlderCurrentYear)
{
    // Layout 314 means rows of 315 bytes; amount 0 is in the first row, right after the 60 leading
    // bytes.
    sstest::FileImage consumption(60 + 315 * 32);
    consumption.put(60, sstest::packed(QStringLiteral("1234.5"), 11));   // amount 0
    const QString root = treeWith(
        QStringLiteral("newer12"),
        {companyLedger("1", "4"), newerSet(1, "2000000"), newerSet(2, "3000000"),
         olderSet(0, olderCorporationYear("1111000", "0", "0", "0"), kOlder),
         {QStringLiteral("KENZAIMU"), QStringLiteral("消財務台帳"), 314, consumption.bytes()}});
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    InitCustomerData();
    // Set after InitCustomerData(), so that initialising cannot overwrite the labels, and before
    // the conversion, which moves them.
    presetAppropriationDates();
    SsConversionOutcome outcome;
    ConvertSSToZaimu(root, kCode, &outcome);
    // The source stays Older although tax code 4 has the amounts read again: 1111 from KEN07 gives
    // way to 1234.5.
    EXPECT_EQ(outcome.years[0], SsYearSource::Older);
    EXPECT_TRUE(outcome.yearZeroFromConsumptionLedger);
    EXPECT_EQ(text(d.gtHojinZaimu[0].BS[0]), QStringLiteral("1234.5"));   // re-read from 消財務台帳
    EXPECT_EQ(d.glngZaimuLayoutType[0], 0);
    const char *cash[] = {"", "2000", "3000"};
    for (int y = 1; y <= 2; ++y) {
        const std::size_t i = std::size_t(y);
        EXPECT_EQ(outcome.years[i], SsYearSource::Newer) << y;
        EXPECT_EQ(d.glngZaimuLayoutType[i], 1) << y;
        EXPECT_EQ(customerData().gtCustomerPeriods.LayoutType[i], 1) << y;
        const HojinZaimu &z = d.gtHojinZaimu[i];
        EXPECT_EQ(text(z.BS[0]), QString::fromLatin1(cash[y])) << y;
        // The side-business receivable is inside その他流動資産 and leaves it once (twice would
        // leave -500).
        EXPECT_EQ(text(z.BS[3]), QStringLiteral("500")) << y;
        EXPECT_EQ(text(z.BS[16]), QStringLiteral("0")) << y;
        // Closing net assets of the year's equity changes.
        EXPECT_EQ(text(z.BS[92]), QStringLiteral("10000")) << y;
        EXPECT_EQ(text(d.gtEquityChanges[i].Amount(50, 0)), QStringLiteral("10000")) << y;
        EXPECT_EQ(text(d.gtEquityChanges[i].Amount(50, 20)), text(z.BS[111])) << y;
    }
    const auto &dates = customerData().gtCustomerPeriods.ProfitDate;
    // Each newer year moves the dates one place up and blanks the first; two of them bring d0 to
    // place 2 and push d3 and d4 out.
    const char *shifted[] = {"", "", "d0", "d1", "d2"};
    for (std::size_t i = 0; i < dates.size(); ++i)
        EXPECT_EQ(dates[i], QString::fromLatin1(shifted[i])) << i;
}

TEST(SsConvertDriver, ThreeNewerYearsShiftTheDatesThreeTimes)
{
    // Layout 244 means rows of 245 bytes, and again the first amount is at byte 60. KEN20 holds
    // year 0 of the newer kind, so no KEN07 ledger is needed.
    sstest::FileImage finance(245 * 40);
    finance.put(60, sstest::packed(QStringLiteral("4321"), 11));   // balance-sheet amount 0
    const QString root = treeWith(QStringLiteral("newer012"),
                                  {companyLedger("2", "3"), newerSet(1, "2000000"), newerSet(2, "3000000"),
                                   {QStringLiteral("KEN20"), QStringLiteral("消財務台帳"), 244, finance.bytes()}});
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    InitCustomerData();
    presetAppropriationDates();
    SsConversionOutcome outcome;
    ConvertSSToZaimu(root, kCode, &outcome);
    for (int y = 0; y <= 2; ++y) {
        EXPECT_EQ(outcome.years[std::size_t(y)], SsYearSource::Newer) << y;
        EXPECT_EQ(d.glngZaimuLayoutType[std::size_t(y)], 1) << y;
    }
    // Year 0 is read a second time here too, but from KEN20 and not from KENZAIMU, so only the
    // first flag is set.
    EXPECT_TRUE(outcome.yearZeroReread);
    EXPECT_FALSE(outcome.yearZeroFromConsumptionLedger);
    EXPECT_EQ(text(d.gtHojinZaimu[0].BS[0]), QStringLiteral("4321"));
    const auto &dates = customerData().gtCustomerPeriods.ProfitDate;
    // Year 0 is newer as well, so three moves bring d0 to place 3, and d2 to d4 are pushed out.
    const char *shifted[] = {"", "", "", "d0", "d1"};
    for (std::size_t i = 0; i < dates.size(); ++i)
        EXPECT_EQ(dates[i], QString::fromLatin1(shifted[i])) << i;
}
