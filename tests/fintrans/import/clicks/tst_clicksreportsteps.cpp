// Report-file steps that the conversion does not run: the Hokkaido balance sheet, the notes,
// the 1% move of the side-business accounts and the single-line recalculations.

#include <clicksdetailsupdate.h>
#include <clicksreportfile.h>
#include <clicksreportsteps.h>
#include <mdlGetRegPalamKs.h>
#include <reviewdata.h>

#include <decimal.h>
#include <variant.h>

#include <gtest/gtest.h>

using namespace fintrans;
using namespace fintrans::mdlConvertClicksToZaimu;
using vb::Decimal;

namespace {

// Goes through Decimal so that an expectation compares the number itself, whichever numeric
// subtype a step stored in the variant.
QString text(const vb::Variant &value)
{
    return value.toDecimal().toString();
}

// Empty report buffers of year 0 and the 1% options on; all put back afterwards.
class ReportFixture final
{
public:
    // m_data is declared first, so the review data override is in place before this body runs and
    // is released last, after the destructor body.
    ReportFixture() : m_options(gtZaimuOptions), m_year(clicksReportBuffers().Y)
    {
        ResetClicksReportBuffers();
        // Y picks the period record that the steps write: 0 sends results to element 0 of
        // gtHojinZaimu, while SingleLineRecalculations sets 1 and reads element 1.
        clicksReportBuffers().Y = 0;
        gtZaimuOptions.ZaimuPrtOver100 = true;
        gtZaimuOptions.ZaimuKakko = true;
    }
    ~ReportFixture()
    {
        gtZaimuOptions = m_options;
        ResetClicksReportBuffers();
        // Put back after the reset, so that the reset cannot overwrite the restored year.
        clicksReportBuffers().Y = m_year;
    }
    ClicksReportBuffers &b() { return clicksReportBuffers(); }
    ReviewDataSet &d() { return m_data.data(); }

private:
    ReviewDataOverride m_data;
    ZaimuOptions m_options;
    qint32 m_year;
};

// The order matters, because the one percent rule hands out separate rows in it. Item 23 takes row
// 0, items 34 to 10 fill rows 1 to 9, and 11, 17 and 18 at the end stay on the collecting line.
constexpr int kCurrentItems[] = {34, 4, 31, 32, 33, 5, 6, 9, 10, 11, 17, 18};

} // namespace

// For another prefecture code the step reports success and writes nothing. The cash amount is
// non-zero so that a write to BS[0] would replace the planted text.
TEST(ClicksReportSteps, HokkaidoBalanceSheetOnlyForPrefectureOne)
{
    ReportFixture f;
    f.d().glngPrefCode = 13;
    f.b().B[0] = Decimal(5000000);
    f.d().gtHojinZaimu[0].BS[0] = vb::Variant(QStringLiteral("unchanged"));
    EXPECT_TRUE(SetHokkaidoHojinBS());
    EXPECT_EQ(f.d().gtHojinZaimu[0].BS[0].toString(), QStringLiteral("unchanged"));
}

// Amounts go in as yen and come out in thousands. The first run adds 83,000,000 + 12 x 1,000,000 +
// 2,000,000 + 3,000,000 = 100,000,000 yen, so the limit is 1,000 thousand and an item of exactly
// 1,000 stays. In the second the total is 100,012, one percent is 1,000.12, and 1,001 lies above
// it.
TEST(ClicksReportSteps, HokkaidoOnePercentRule)
{
    // Twelve other current items: at 1,000 each the assets total is 100,000 and every item
    // equals the threshold, so none moves; at 1,001 nine move and three stay inside.
    for (const qint64 each : {qint64(1000000), qint64(1001000)}) {
        ReportFixture f;
        f.d().glngPrefCode = 1;
        f.b().B[0] = Decimal(83000000);
        for (const int item : kCurrentItems)
            f.b().B[std::size_t(item)] = Decimal(each);
        f.b().B[23] = Decimal(2000000);   // 未収消費税: always apart
        f.b().B[53] = Decimal(3000000);   // その他無形固定資産
        EXPECT_TRUE(SetHokkaidoHojinBS());
        const HojinZaimu &z = f.d().gtHojinZaimu[0];
        const HojinSeparateItems &sep = f.d().gtHojinSeparateItems[0];
        EXPECT_EQ(text(sep.Amount[0][0]), QStringLiteral("2000"));
        EXPECT_EQ(sep.Name[0][0], QStringLiteral("(未収消費税)"));
        if (each == 1000000) {
            EXPECT_EQ(text(z.BS[62]), QStringLiteral("100000"));
            EXPECT_EQ(text(z.BS[16]), QStringLiteral("12000"));
            EXPECT_EQ(text(sep.Amount[0][1]), QStringLiteral("0"));
        } else {
            EXPECT_EQ(text(sep.Amount[0][1]), QStringLiteral("1001"));
            EXPECT_EQ(sep.Name[0][1], QStringLiteral("(商品)"));
            EXPECT_EQ(sep.Name[0][9], QStringLiteral("(その他４)"));   // item 10
            EXPECT_EQ(text(z.BS[16]), QStringLiteral("3003"));       // items 11, 17, 18 stay
            EXPECT_EQ(text(sep.Amount[1][0]), QStringLiteral("3000"));
            EXPECT_EQ(sep.Name[1][0], QStringLiteral("(その他固定資産１)"));
            EXPECT_EQ(text(z.BS[39]), QStringLiteral("0"));
        }
    }
}

// The register holds cost and book value as yen text; BS receives thousands. Row 0 has a book
// value above its cost, so its depreciation is 0 and not -50,000. Row 1 has no readable book
// value, which counts as 0, so its whole cost is depreciation. The cost line is depreciation plus
// book value, 1,234,567 + 150,000 = 1,384,567, and not the sum of column 1, which is 1,334,567.
TEST(ClicksReportSteps, TangibleAssetsFromTheRegister)
{
    ReportFixture f;
    FixedAssetRegister &reg = f.d().gtFixedAssetRegister;
    reg.Column1[0] = QStringLiteral("100000");
    reg.Column2[0] = QStringLiteral("150000");   // above the cost: no depreciation
    reg.Column1[1] = QStringLiteral("1234567");
    reg.Column2[1] = QStringLiteral("x");
    SetTangibleAssetsFromRegister(2);
    const auto &bs = f.d().gtHojinZaimu[2].BS;
    EXPECT_DOUBLE_EQ(VariantAmount(bs[19]), 1384.567);
    EXPECT_DOUBLE_EQ(VariantAmount(bs[20]), 1234.567);
    EXPECT_DOUBLE_EQ(VariantAmount(bs[21]), 150);
}

// Entry numbers run down the 26 rows of a Notes1 column and on into the next: entry 41 is row 15
// of column 1. Three such columns make 78 entries, so entry 83 is row 5 of Notes2.
TEST(ClicksReportSteps, ReportNotes)
{
    struct Case final
    {
        QString line22;
        QString entry0;
        QString entry26;
    };
    // The exemption text takes over entry 0 itself. Another text goes to entry 26, beside the
    // tax-inclusive sentence in entry 0, and an empty one leaves entry 26 empty.
    const Case cases[] = {
        {QStringLiteral("免税事業者"), QStringLiteral("免税事業者"), QString()},
        {QStringLiteral("特記事項なし"), QStringLiteral("税込方式によっている"), QStringLiteral("特記事項なし")},
        {QString(), QStringLiteral("税込方式によっている"), QString()},
    };
    for (const Case &c : cases) {
        ReportFixture f;
        f.b().N1[22] = c.line22;
        f.b().N1[0] = QStringLiteral("継続企業の注記");
        f.b().N2[6] = QString();
        f.b().W[15] = 1;
        // 1,234,567 yen appears as 1,235: thousands, rounded and grouped. Item 216 stays zero, and
        // its entry is then empty rather than "0".
        f.b().B[217] = Decimal(1234567);
        f.b().P[88] = Decimal(2500000);
        f.d().gtZaimuNotes[1].Notes1(5, 2) = QStringLiteral("stale");
        ASSERT_TRUE(SetReportNotes(1));
        ZaimuNotes &n = f.d().gtZaimuNotes[1];
        EXPECT_EQ(n.Notes1(0, 0), c.entry0);
        EXPECT_EQ(n.Notes1(0, 1), c.entry26);
        EXPECT_EQ(n.Notes1(1, 0), QStringLiteral("継続企業の注記"));
        EXPECT_EQ(n.Notes1(10, 0), QStringLiteral("記載省略"));
        EXPECT_EQ(n.Notes1(15, 0), QString());                   // T(216) = 0
        EXPECT_EQ(n.Notes1(15, 1), QStringLiteral("1,235"));     // entry 41
        EXPECT_EQ(n.Notes2(5, 0), QStringLiteral("記載省略"));   // entry 83
        EXPECT_EQ(n.Notes5(0, 0), QStringLiteral("2,500千円"));
        EXPECT_EQ(n.Notes1(5, 2), QString());                    // reset
    }
}

TEST(ClicksReportSteps, KengyoAccountsOverOnePercent)
{
    for (const int receivable : {1000, 1001}) {
        ReportFixture f;
        auto &lines = f.d().gtHojinBSLines.Amount;
        lines[55] = QStringLiteral("100000");   // threshold 1,000
        lines[11] = QStringLiteral("5000");
        f.d().gtHojinBSBreakdown.Amount(11, 0) = QString::number(receivable);
        MoveKengyoAccountsOverPercent();
        EXPECT_EQ(lines[3], receivable > 1000 ? QStringLiteral("1001") : QString());
        EXPECT_EQ(lines[11], receivable > 1000 ? QStringLiteral("3999") : QStringLiteral("5000"));
    }
}

TEST(ClicksReportSteps, SingleLineRecalculations)
{
    ReportFixture f;
    // The steps below get no period as an argument; they find it through this shared index.
    f.b().Y = 1;
    HojinZaimu &z = f.d().gtHojinZaimu[1];
    z.Extra[3] = vb::Variant(500);
    z.Extra[4] = vb::Variant(120);
    RecalcKengyoCostOfSales();
    EXPECT_EQ(text(z.Extra[5]), QStringLiteral("380"));
    z.PL[6] = vb::Variant(700);
    z.PL[7] = vb::Variant(50);
    RecalcHojinGrossProfitFromParts();
    EXPECT_EQ(text(z.PL[8]), QStringLiteral("750"));
    z.BS[22] = vb::Variant(900);
    z.BS[23] = vb::Variant(300);
    // The argument is the index of the cost. Depreciation is read from the next index, and the
    // book value 900 - 300 goes to the one after, 24.
    RecalcHojinTangibleBookValue(22);
    EXPECT_EQ(text(z.BS[24]), QStringLiteral("600"));
    KojinZaimu &k = f.d().gtKojinZaimu[1];
    k.PL[11] = vb::Variant(40);
    k.PL[12] = vb::Variant(2);
    RecalcKojinGrossProfitFromParts();
    EXPECT_EQ(text(k.PL[13]), QStringLiteral("42"));
    EmptyStep();
    EXPECT_TRUE(AlwaysTrue(QString(), QStringLiteral("x")));
}

// Without shares the result is 0 instead of a division by zero. 1,000 / 3 = 333.33 gives 333 yen
// and 33 sen. 12,996 / 1,000 = 12.996 would be 12 yen and 99.6 sen; the sen part rounds to 100, so
// 13 yen and 0 sen are expected.
TEST(ClicksReportDetails, AppropriationDividendPerShare)
{
    struct Case final
    {
        qint64 dividend;
        qint64 shares;
        QString yen;
        QString sen;
    };
    const Case cases[] = {
        {1000, 0, QStringLiteral("0"), QStringLiteral("0")},
        {1000, 3, QStringLiteral("333"), QStringLiteral("33")},
        {12996, 1000, QStringLiteral("13"), QStringLiteral("0")},   // the sen part rounds to 100
    };
    for (const Case &c : cases) {
        ReportFixture f;
        f.b().A[6] = Decimal(c.dividend);
        f.b().S[1] = Decimal(c.shares);
        // Entry 0 is the remainder 900,000 - 100,000 - 50,000 = 750,000, left in yen.
        f.b().B[171] = Decimal(900000);
        f.b().B[172] = Decimal(100000);
        f.b().A[1] = Decimal(50000);
        f.b().A[10] = Decimal(7);
        f.b().A[0] = Decimal(99);   // not added to entry 11 here
        f.d().gtAppropriationDetails.Amount(4, 0) = vb::Variant(QStringLiteral("stale"));
        ASSERT_TRUE(FillAppropriationDetails());
        const auto &a = f.d().gtAppropriationDetails.Amount;
        EXPECT_EQ(text(a(22, 0)), c.yen);
        EXPECT_EQ(text(a(23, 0)), c.sen);
        EXPECT_EQ(text(a(0, 0)), QStringLiteral("750000"));
        EXPECT_EQ(text(a(7, 0)), QString::number(c.dividend));
        EXPECT_EQ(text(a(11, 0)), QStringLiteral("7"));
        EXPECT_EQ(text(a(4, 0)), QStringLiteral("0"));
    }
}

// With the flag set, items 1, 6 and 8 are divided by 1.05, 10,500 / 1.05 = 10,000, while rows 6
// and 13 keep the full amount. Equal inputs make a wrongly divided row stand out.
TEST(ClicksReportDetails, KengyoCostDetailsByTheTaxFlag)
{
    for (const qint32 flag : {0, 1}) {
        ReportFixture f;
        f.b().KS = flag;
        for (int item = 0; item <= 8; ++item)
            f.b().K[std::size_t(item)] = Decimal(10500);
        ASSERT_TRUE(FillKengyoCostDetails());
        const auto &k = f.d().gtKengyoCostDetails.Amount;
        const QString divided = flag ? QStringLiteral("10000") : QStringLiteral("10500");
        EXPECT_EQ(text(k(7, 0)), divided);   // item 1
        EXPECT_EQ(text(k(0, 0)), divided);   // item 6
        EXPECT_EQ(text(k(4, 0)), divided);   // item 8
        EXPECT_EQ(text(k(6, 0)), QStringLiteral("10500"));
        EXPECT_EQ(text(k(13, 0)), QStringLiteral("10500"));
        EXPECT_EQ(text(k(2, 0)), QStringLiteral("0"));
    }
}

// Outside prefecture 1 the step returns true without clearing or filling anything checked here.
// Inside, old contents are cleared first, so the planted 123 becomes 0 before the register is
// filled.
TEST(ClicksReportDetails, HojinBSBreakdownOnlyForPrefectureOne)
{
    ReportFixture f;
    f.d().glngPrefCode = 13;
    f.d().gtHojinBSBreakdown.Amount(0, 0) = QStringLiteral("123");
    f.b().B[35] = Decimal(5000);
    EXPECT_TRUE(FillHojinBSBreakdown());
    EXPECT_EQ(f.d().gtHojinBSBreakdown.Amount(0, 0), QStringLiteral("123"));
    EXPECT_EQ(f.d().gtFixedAssetRegister.Column1[0], QString());

    f.d().glngPrefCode = 1;
    f.b().B[51] = Decimal(700);
    EXPECT_TRUE(FillHojinBSBreakdown());
    const FixedAssetRegister &reg = f.d().gtFixedAssetRegister;
    EXPECT_EQ(f.d().gtHojinBSBreakdown.Amount(0, 0), QStringLiteral("0"));
    EXPECT_EQ(reg.Column1[0], QStringLiteral("5000"));
    EXPECT_EQ(reg.Column2[0], QStringLiteral("5000"));
    EXPECT_EQ(reg.Column3[0], QStringLiteral("0"));
    EXPECT_EQ(reg.Column2[14], QStringLiteral("700"));
    EXPECT_EQ(f.d().gtHojinBSLines.Amount[3], QStringLiteral("0"));
}

TEST(ClicksReportDetails, CostReportFramesAndKojinCash)
{
    ReportFixture f;
    f.b().C[14] = Decimal(111);
    f.b().C[7] = Decimal(444);
    f.d().gtCostReportDetails.MaterialAmount[2] = vb::Variant(5);
    ASSERT_TRUE(FillCostReportDetails());
    EXPECT_EQ(text(f.d().gtSgaAllocation.Total1), QStringLiteral("111"));
    EXPECT_EQ(text(f.d().gtSgaAllocation.Total4), QStringLiteral("444"));
    EXPECT_EQ(text(f.d().gtCostReportDetails.MaterialAmount[2]), QStringLiteral("0"));
    EXPECT_EQ(VariantAmount(f.d().gtCostReportLines.Amount[30]), 0) << "switch line 50 off";
    EXPECT_EQ(VariantAmount(f.d().gtHojinZaimu[0].Cost[30]), 0);
    // The switch is carried as an amount: 1,000 in the report lines is 1 in the period record,
    // which holds thousands.
    f.b().CS[50] = 1;
    ASSERT_TRUE(FillCostReportDetails());
    EXPECT_EQ(VariantAmount(f.d().gtCostReportLines.Amount[30]), 1000);
    EXPECT_EQ(VariantAmount(f.d().gtHojinZaimu[0].Cost[30]), 1);
    // The individual variant clears the allocation totals but leaves the switch as the call before
    // set it, in both places.
    ASSERT_TRUE(FillKojinCostReportDetails());
    EXPECT_EQ(text(f.d().gtSgaAllocation.Total1), QStringLiteral("0"));
    EXPECT_EQ(VariantAmount(f.d().gtCostReportLines.Amount[30]), 1000);
    EXPECT_EQ(VariantAmount(f.d().gtHojinZaimu[0].Cost[30]), 1);

    // The items do not land side by side: item 1 goes to column 2 and item 3 to column 5. Column 1
    // has no source here and shows 0.
    for (int item = 0; item < 4; ++item)
        f.b().B[std::size_t(item)] = Decimal(100 + item);
    ASSERT_TRUE(FillKojinBSBreakdown());
    const auto &k = f.d().gtKojinBSBreakdown.Amount;
    EXPECT_EQ(k(0, 0), QStringLiteral("100"));
    EXPECT_EQ(k(0, 1), QStringLiteral("0"));
    EXPECT_EQ(k(0, 2), QStringLiteral("101"));
    EXPECT_EQ(k(0, 5), QStringLiteral("103"));
}

TEST(ClicksReportBSDetails, BreakdownLinesNamesAndRegister)
{
    for (const bool hokkaido : {false, true}) {
        ReportFixture f;
        f.d().glngPrefCode = hokkaido ? 1 : 13;
        ClicksReportBuffers &b = f.b();
        b.B[0] = Decimal(1000);                 // 現金預金 row 0
        b.B[2] = Decimal(2000);                 // row 1
        b.B[51] = Decimal(10);
        // A row fed by several items adds the amounts, 10 + 5 = 15, and joins the names with a
        // middle dot. Item 51 brings its own name, item 60 uses a default.
        b.B[60] = Decimal(5);                   // line 11 row 3: 51 + 60
        b.I[51] = QStringLiteral("未収入金");
        b.B[21] = Decimal(300);                 // line 5, or joins line 11 row 10 in Hokkaido
        b.B[63] = Decimal(1);
        b.B[19] = Decimal(40);
        b.B[87] = Decimal(7);
        b.B[90] = Decimal(8);
        b.B[171] = Decimal(5000);
        b.B[172] = Decimal(1000);
        b.A[1] = Decimal(500);
        b.B[43] = Decimal(900);                 // register row 0
        b.B[44] = Decimal(600);
        b.B[55] = Decimal(100);                 // row 4: 55 + 58 + 61 + 64
        b.B[64] = Decimal(20);
        b.B[56] = Decimal(50);
        b.B[92] = Decimal(77);
        f.d().gtHojinBSBreakdown.Amount(100, 10) = QStringLiteral("stale");
        ASSERT_TRUE(ConvertReportHojinBSDetails());
        const HojinBSBreakdown &t = f.d().gtHojinBSBreakdown;
        EXPECT_EQ(t.Amount(0, 0), QStringLiteral("1000"));
        EXPECT_EQ(t.Amount(0, 1), QStringLiteral("2000"));
        EXPECT_EQ(t.Amount(100, 10), QStringLiteral("0"));
        EXPECT_EQ(t.Amount(11, 3), QStringLiteral("15"));
        EXPECT_EQ(t.Name(11, 3), QStringLiteral("未収入金・未収収益"));
        EXPECT_EQ(t.Name(11, 0), QStringLiteral("売掛金(兼業)"));
        EXPECT_EQ(t.Amount(56, 0), QStringLiteral("3500"));
        if (hokkaido) {
            EXPECT_EQ(t.Amount(5, 0), QStringLiteral("0"));
            EXPECT_EQ(t.Amount(11, 10), QStringLiteral("301"));
            EXPECT_EQ(t.Name(11, 10), QStringLiteral("親会社株式・その他１・その他２・その他３"));
            EXPECT_EQ(t.Amount(16, 0), QStringLiteral("40"));
            EXPECT_EQ(t.Name(16, 0), QStringLiteral("営業権"));
            EXPECT_EQ(t.Amount(16, 6), QStringLiteral("15"));
            EXPECT_EQ(t.Name(16, 6), QStringLiteral("無形固定資産１・無形固定資産２"));
        } else {
            EXPECT_EQ(t.Amount(5, 0), QStringLiteral("300"));
            EXPECT_EQ(t.Amount(11, 10), QStringLiteral("1"));
            EXPECT_EQ(t.Name(11, 10), QStringLiteral("その他１・その他２・その他３"));
            EXPECT_EQ(t.Amount(13, 0), QStringLiteral("40"));
            EXPECT_EQ(t.Amount(16, 5), QStringLiteral("7"));
            EXPECT_EQ(t.Name(16, 1), QString());
        }
        // Column 3 is cost minus book value: 900 - 600 = 300, and for row 4 (100 + 20) - 50 = 70.
        // A row without a cost gives 0.
        const FixedAssetRegister &reg = f.d().gtFixedAssetRegister;
        EXPECT_EQ(reg.Column1[0], QStringLiteral("900"));
        EXPECT_EQ(reg.Column2[0], QStringLiteral("600"));
        EXPECT_EQ(reg.Column3[0], QStringLiteral("300"));
        EXPECT_EQ(reg.Column1[4], QStringLiteral("120"));
        EXPECT_EQ(reg.Column3[4], QStringLiteral("70"));
        EXPECT_EQ(reg.Column3[1], QStringLiteral("0"));   // no acquisition cost
        EXPECT_EQ(reg.Column2[15], QStringLiteral("77"));
    }
}

TEST(ClicksReportBSDetails, ProvisionRowsByTheirNames)
{
    ReportFixture f;
    f.b().B[189] = Decimal(400);
    f.b().B[202] = Decimal(50);
    f.b().B[203] = Decimal(60);
    f.b().I[189] = QStringLiteral("工事損失引当金");
    ASSERT_TRUE(ConvertReportHojinBSDetails());
    const HojinBSBreakdown &t = f.d().gtHojinBSBreakdown;
    EXPECT_EQ(t.Amount(42, 0), QStringLiteral("0"));
    EXPECT_EQ(t.Amount(42, 1), QStringLiteral("50"));
    EXPECT_EQ(t.Amount(42, 2), QStringLiteral("400"));
    EXPECT_EQ(t.Name(42, 2), QStringLiteral("工事損失引当金"));
    EXPECT_EQ(t.Amount(48, 1), QStringLiteral("60"));
    EXPECT_EQ(t.Name(48, 1), QStringLiteral("______引当金"));
}
