/*
 * Tests ZaimuDetailsSession and the tax and period functions around it, along the path of an
 * amount: from breakdown cells and lines through tax exclusion into yen working records, and from
 * there, divided by 1000, into the statement gtHojinZaimu. The steps hand on their results through
 * the current data set, so their order counts: Load, then InitTreeGrid to fix the category, then
 * changes, then CloseForm, which posts. Questions that CloseForm asks are answered by a script set
 * beforehand, and the split of a profit difference by a callback. A hidden run asks nothing.
 */
#include <zaimudetailssession.h>
#include <zaimutax.h>
#include <zeifuriwake.h>

#include <MdlErrTrap.h>
#include <amounttext.h>
#include <reviewdata.h>
#include <reviewfile.h>
#include <reviewreset.h>

#include <conversion.h>
#include <decimal.h>
#include <msgbox.h>
#include <variant.h>

#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

using namespace fintrans;
using vb::Variant;

namespace {

QString t(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Cells may hold text or a number; this reads both as a number. Where the kind itself matters, the
// tests use toString(), isString() or isNumber().
double num(const Variant &v)
{
    return VariantToDouble(v);
}

// The input mode is stored as -1 or 0, not as true or 1. The method goes into Value, and the
// rounding code is narrowed to 8 bits.
void setTax(ReviewDataSet &d, float rate, int rounding, bool inputMode = true, int method = 0)
{
    d.gtTaxSetting.InputMode = inputMode ? -1 : 0;
    d.gtTaxSetting.Rate = rate;
    d.gtTaxSetting.Rounding = quint8(rounding);
    d.gtTaxSetting.Value = qint16(method);
}

// A fresh data set in its reset state, with scripted message boxes.
class SessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitReviewDataSet();
        msgbox::scriptAnswers({});
    }
    void TearDown() override { msgbox::resetScript(); }

    ReviewDataSet &d() { return data.data(); }

    ReviewDataOverride data;
};

} // namespace

TEST(TaxExclusion, RoundsByCode)
{
    // Code 0 adds 0.5 and cuts, code 1 only cuts, code 2 adds 0.99 and cuts. 10001 / 1.05 =
    // 9524.76 gives 9524 with code 1 and 9525 with code 2. Code 2 is not a true rounding up: 34 /
    // 1.03 = 33.0097 plus 0.99 is 33.9997 and gives 33.
    const struct { float rate; int code; double amount, expected; } kCases[] = {
        {8, 0, 10800, 10000}, {8, 0, 10799, 9999},  {5, 0, 10500, 10000}, {5, 0, 10501, 10001},
        {5, 2, 10001, 9525},  {5, 1, 10001, 9524},  {10, 1, 110, 100},    {3, 2, 34, 33},
        {8, 2, 10799, 10000}, {8, 7, 10799, 9999},   // an unknown code rounds as code 0
        {8.1f, 1, 10810, 10000},                     // the rate as typed, not the single's 8.1000004
        {10, 0, -110, -99},   // adds 0.5 and cuts toward zero, also below 0
    };
    for (const auto &c : kCases) {
        ReviewDataOverride o;
        setTax(o.data(), c.rate, c.code);
        EXPECT_EQ(taxExclusive(c.amount), c.expected) << c.rate << " " << c.code << " " << c.amount;
    }
    // -10.7 + 0.5 = -10.2, cut toward zero to -10; rounding to the nearest would give -11.
    EXPECT_EQ(RoundTax(*vb::Decimal::parse(u"-10.7"), 0), vb::Decimal(-10));
    EXPECT_EQ(RoundTax(*vb::Decimal::parse(u"33.0097"), 2), vb::Decimal(33));
}

TEST(TaxExclusion, ToTaxExclusiveKeepsOrZeroes)
{
    ReviewDataOverride o;
    setTax(o.data(), 8, 0);
    // The second argument decides: -1 converts (10800 / 1.08 = 10000), 0 hands the text back as it
    // came. Text without a number becomes 0 when converted.
    EXPECT_EQ(num(ToTaxExclusive(Variant(QStringLiteral("10800")), -1)), 10000);
    EXPECT_EQ(ToTaxExclusive(Variant(QStringLiteral("10800")), 0).toString(), QStringLiteral("10800"));
    EXPECT_EQ(num(ToTaxExclusive(Variant(QStringLiteral("abc")), -1)), 0);
}

TEST_F(SessionTest, CostReportMaterialsSharesAndTaxExclusion)
{
    setTax(d(), 8, 0);
    CostReportDetails &c = d().gtCostReportDetails;
    c = CostReportDetails{};   // no default tax marks
    c.MaterialAmount[0] = 10800.0;
    c.MaterialMark[0] = 1;
    c.MaterialAmount[1] = 2000.0;   // not taxable
    c.MaterialAmount[3] = 500.0;    // closing stock is deducted
    ZaimuDetailsSession s;
    // The share has the index of the material entry it is taken from, so 1000 of the 2000 in entry
    // 1 belongs to the side business.
    s.mtKengyoBun.KanGen1Amount[1] = QStringLiteral("1000");

    // Argument 0 stores the amounts as entered, -1 takes the tax out of the marked ones.
    s.StoreKanGenTaxExcluded(0);
    // A reference into the data set, so the checks after the second call see the new figures.
    const CostReportSections &r = d().gtCostReportSections;
    EXPECT_EQ(num(r.Material[0]), 10800);
    EXPECT_EQ(num(r.Material[1]), 1000);   // share taken out
    EXPECT_EQ(num(r.Lines[0]), 10800 + 1000 - 500);
    EXPECT_EQ(num(r.Lines[6]), 11300);

    s.StoreKanGenTaxExcluded(-1);
    EXPECT_EQ(num(r.Material[0]), 10000);
    EXPECT_EQ(num(r.Lines[0]), 10000 + 1000 - 500);
    // The P&L gets the cost of sales as entered, split by tax mark.
    EXPECT_EQ(d().gtHojinPLBreakdown.Amount(2, 0), QStringLiteral("10800"));
    EXPECT_EQ(d().gtHojinPLBreakdown.Amount(2, 1), QStringLiteral("500"));
    EXPECT_EQ(d().gtHojinPLLines.Amount[3], QStringLiteral("11300"));
}

TEST_F(SessionTest, CostReportWorkInProgressOnlyWithSwitch)
{
    CostReportDetails &c = d().gtCostReportDetails;
    c.WipAmount[0] = 200.0;
    c.WipAmount[1] = 300.0;
    ZaimuDetailsSession s;
    for (const bool on : {false, true}) {
        d().gtCostReportLines.Amount[30] = on ? 1000.0 : 0.0;
        s.StoreKanGenTaxExcluded(0);
        const CostReportSections &r = d().gtCostReportSections;
        EXPECT_EQ(num(r.Lines[28]), 200);
        EXPECT_EQ(num(r.Lines[29]), 300);
        EXPECT_EQ(num(r.Lines[6]), 0);
        EXPECT_EQ(d().gtHojinPLLines.Amount[3], on ? QStringLiteral("-100") : QStringLiteral("0")) << on;
    }
}

TEST_F(SessionTest, CostReportExpenseLinesAndSgaAllocations)
{
    setTax(d(), 10, 0);
    CostReportDetails &c = d().gtCostReportDetails;
    c.ExpenseAmount[0] = 1100.0;   // 動力用水光熱費: converted by its entry number
    c.ExpenseAmount[3] = 500.0;    // 減価償却費: line 8 and line 9, never converted
    SgaItem &welfare = d().gtSgaAllocation.Item[4];   // taxable
    // Code 4 in the first two columns sends both amounts to the expenses. The other columns hold
    // no amount.
    welfare.Destination = {4, 4, 0, 0, 0, 0, 0};
    welfare.Allocated[0] = 220.0;
    welfare.Allocated[1] = 110.0;
    ZaimuDetailsSession s;
    s.StoreKanGenTaxExcluded(-1);
    const auto &lines = d().gtCostReportSections.Lines;
    EXPECT_EQ(num(lines[7]), 1000);
    EXPECT_EQ(num(lines[8]), 500);
    EXPECT_EQ(num(lines[9]), 500);
    // 220 / 1.1 + 110 / 1.1 = 200 + 100.
    EXPECT_EQ(num(lines[18]), 300);   // both construction columns, each converted
    // A second run on its own results: adding to the line instead of setting it would give 600.
    s.StoreKanGenTaxExcluded(-1);
    EXPECT_EQ(num(lines[18]), 300);   // set, not added to
}

TEST_F(SessionTest, SideBusinessReport)
{
    setTax(d(), 10, 0);
    d().gtKengyoCostLines.Amount[6] = 110000.0;
    d().gtKengyoCostLines.Amount[7] = 110000.0;
    d().gtKengyoCostLines.Amount[0] = 5500.0;    // goods stocks are never converted
    d().gtKengyoCostLines.Amount[11] = 1100.0;   // work in progress is
    ZaimuDetailsSession s;
    s.mtKengyoBun.KanGen1Amount[3] = QStringLiteral("30000");   // share of the closing material stock
    s.mtKengyoBun.KanGen1Amount[0] = QStringLiteral("30000");
    // With 30000 both in share 0 and in share 3, element 6 comes out at the 110000 entered.
    EXPECT_EQ(s.GetKengyoCostElement(6), 110000);
    s.StoreKengyoTaxExcluded(-1);
    const auto &R = d().gtKengyoCostAmounts;
    EXPECT_EQ(num(R[6]), 100000);
    EXPECT_EQ(num(R[7]), 110000);
    EXPECT_EQ(num(R[11]), 1000);
    EXPECT_EQ(num(R[0]), 5500);
    EXPECT_EQ(num(R[10]), 210000);
    // 5500 of goods plus 210000 of costs and 1000 of work in progress, all after conversion.
    EXPECT_EQ(num(R[5]), 5500 + 211000);
    EXPECT_EQ(d().gtHojinPLBreakdown.Amount(3, 0), QStringLiteral("111100"));   // as entered
    EXPECT_EQ(d().gtKojinPLBreakdown.Amount(6, 1), QStringLiteral("115500"));
    EXPECT_EQ(d().gtKojinPLLines.Amount[9], QStringLiteral("226600"));
}

TEST_F(SessionTest, SideBusinessReportEmpty)
{
    ZaimuDetailsSession s;
    s.StoreKengyoTaxExcluded(0);
    // All lines are written with 0, and the P&L cells get the text 0 instead of staying empty.
    for (int line = 0; line <= 14; ++line)
        EXPECT_EQ(num(d().gtKengyoCostAmounts[std::size_t(line)]), 0) << line;
    EXPECT_EQ(d().gtHojinPLBreakdown.Amount(3, 0), QStringLiteral("0"));
    EXPECT_EQ(d().gtKojinPLBreakdown.Amount(6, 1), QStringLiteral("0"));
}

TEST_F(SessionTest, PostingDividesByThousand)
{
    d().gtHojinZaimuYen.BS[5] = Variant(QStringLiteral("1234567"));
    d().gtHojinZaimuYen.BS[6] = Variant(QStringLiteral("abc"));
    d().gtHojinZaimuYen.Appr[7] = 2500000.0;
    d().gtHojinZaimuYen.Appr[22] = qint32(12);
    d().gtHojinZaimuYen.Appr[23] = qint32(50);
    ZaimuDetailsSession s;
    // The argument picks the part to post: 0 the balance sheet, 5 the appropriation. Posting
    // divides by 1000 without rounding, so 1234567 becomes 1234.567, and text that is no number
    // becomes 0.
    s.PostWorkSection(0);
    s.PostWorkSection(5);
    const HojinZaimu &h = d().gtHojinZaimu[0];
    EXPECT_DOUBLE_EQ(num(h.BS[5]), 1234.567);
    EXPECT_EQ(num(h.BS[6]), 0);
    EXPECT_EQ(num(h.Appr[7]), 2500);
    EXPECT_EQ(num(h.Appr[22]), 12);   // yen and sen per share, undivided
    EXPECT_EQ(num(h.Appr[23]), 50);
}

TEST_F(SessionTest, ShareTableSavesAndLoads)
{
    ZaimuDetailsSession s;
    s.SaveKengyoBun();
    const QString empty = d().gtReviewExtra.Texts[0];
    // 200 fields joined by 199 separators. Empty fields are saved as 0, so the positions stay
    // fixed when the text is split again on loading.
    EXPECT_EQ(empty.count(QLatin1Char('#')), 199);
    EXPECT_EQ(empty.split(QLatin1Char('#')).count(QStringLiteral("0")), 200);

    s.mtKengyoBun.KanGen2Rate[3] = QStringLiteral("15");
    s.mtKengyoBun.KanGen4Amount[49] = QStringLiteral("1,250");   // yen, separators or not
    // The columns have an index 50, but saving ends at 49: a value stored here is lost at the next
    // load.
    s.mtKengyoBun.KanGen4Amount[50] = QStringLiteral("9");       // never kept
    s.SaveKengyoBun();
    // Field 199 is the last one, so KanGen4Amount[49] closes the second text. Its thousands
    // separator is removed on saving.
    EXPECT_EQ(d().gtReviewExtra.Texts[1].split(QLatin1Char('#'))[199], QStringLiteral("1250"));

    ZaimuDetailsSession loaded;
    loaded.LoadKengyoBun();
    EXPECT_EQ(loaded.mtKengyoBun.KanGen2Rate[3], QStringLiteral("15"));
    EXPECT_EQ(loaded.mtKengyoBun.KanGen4Amount[49], QStringLiteral("1250"));
    EXPECT_TRUE(loaded.mtKengyoBun.KanGen4Amount[50].isEmpty());

    // Either text empty: nothing is loaded.
    d().gtReviewExtra.Texts[0].clear();
    ZaimuDetailsSession none;
    none.LoadKengyoBun();
    EXPECT_EQ(none.mtKengyoBun, KengyoBunTable{});
}

TEST_F(SessionTest, DetailAmountsByCategory)
{
    ZaimuDetailsSession s;
    for (int category = 0; category <= 8; ++category)
        EXPECT_FALSE(s.HasDetailAmounts(category)) << category;
    d().gtHojinBSBreakdown.Amount(14, 2) = QStringLiteral("0");
    d().gtFixedAssetRegister.Column2[4] = QStringLiteral("300");
    EXPECT_TRUE(s.HasDetailAmounts(0));
    // Category 4 does not look at the fixed-asset register until the prefecture is 1, below.
    EXPECT_FALSE(s.HasDetailAmounts(4));
    d().glngPrefCode = 1;   // Hokkaido individuals share the corporation's fixed-asset sheets
    EXPECT_TRUE(s.HasDetailAmounts(4));
    // One side-business amount counts for the corporation P&L (1) and for the report's own
    // category (7), but not for category 3.
    d().gtKengyoCostDetails.Amount(6, 0) = 5.0;
    EXPECT_TRUE(s.HasDetailAmounts(1));
    EXPECT_TRUE(s.HasDetailAmounts(7));
    EXPECT_FALSE(s.HasDetailAmounts(3));
}

TEST_F(SessionTest, BalanceSheetReceivablesAndTransfer)
{
    auto &lines = d().gtHojinBSLines.Amount;
    d().gtHojinBSBreakdown.Amount(11, 0) = QStringLiteral("500000");
    lines[11] = QStringLiteral("5800000");
    lines[0] = QStringLiteral("1000");
    lines[5] = QString();
    lines[99] = QStringLiteral("1000");   // line 88 empty
    d().gdblMovedItemSums[0] = 3000000 + 1000000;
    d().gtFixedAssetRegister.Column1[0] = QStringLiteral("100");
    d().gtFixedAssetRegister.Column2[0] = QStringLiteral("150");
    d().gtFixedAssetRegister.Column1[1] = QStringLiteral("400");
    d().gtFixedAssetRegister.Column2[1] = QStringLiteral("250");

    ZaimuDetailsSession s;
    // The session has to know its category before the receivables are booked and transferred.
    s.InitTreeGrid(0);
    s.BookKengyoReceivables();
    EXPECT_EQ(lines[3], QStringLiteral("500000"));
    EXPECT_EQ(lines[11], QStringLiteral("5300000"));
    s.TransferHojinBS();
    const auto &work = d().gtHojinZaimuYen.BS;
    EXPECT_EQ(work[3].toString(), QStringLiteral("500000"));
    EXPECT_EQ(work[0].toString(), QStringLiteral("1000"));
    EXPECT_TRUE(work[5].isString());   // an empty line is copied as it is
    EXPECT_EQ(num(work[16]), 1300000);
    // Row by row, the larger value: 150 for the first (100 against 150) and 400 for the second
    // (400 against 250). The book values add up to 150 + 250 = 400, and the difference of 150 goes
    // to work[20], so it cannot turn negative.
    EXPECT_EQ(num(work[19]), 550);     // acquisition, the book value where it is larger
    EXPECT_EQ(num(work[21]), 400);
    EXPECT_EQ(num(work[20]), 150);
    EXPECT_EQ(num(work[105]), 1000);
    s.PostWorkSection(0);
    // The empty text that the transfer copied becomes 0 only here, in posting.
    EXPECT_EQ(num(d().gtHojinZaimu[0].BS[5]), 0);
    EXPECT_EQ(num(d().gtHojinZaimu[0].BS[3]), 500);
}

TEST_F(SessionTest, IndividualBalanceSheetTransfer)
{
    auto &lines = d().gtKojinBSLines.Amount;
    d().gtKojinBSBreakdown.Amount(24, 0) = QStringLiteral("7000");
    lines[27] = QStringLiteral("9000");
    lines[16] = QStringLiteral("800");
    lines[33] = QStringLiteral("3000");
    d().gdblMovedItemSums[6] = 300;
    ZaimuDetailsSession s;
    s.InitTreeGrid(4);
    s.BookKengyoReceivables();
    EXPECT_EQ(lines[21], QStringLiteral("7000"));
    s.TransferKojinBS();
    const auto &work = d().gtKojinZaimuYen.BS;
    // 800 less the moved 300.
    EXPECT_EQ(num(work[20]), 500);
    EXPECT_EQ(num(work[34]), 2000);
    EXPECT_EQ(num(work[25]), 7000);
    EXPECT_EQ(work[42].toString(), QStringLiteral("3000"));
}

TEST_F(SessionTest, ProfitAndLossWorkingCopy)
{
    setTax(d(), 5, 0);
    HojinPLBreakdown &b = d().gtHojinPLBreakdown;
    b.Amount(0, 0) = QStringLiteral("10500");   // sales, marked
    b.TaxMark(0, 0) = 1;
    b.Amount(0, 1) = QStringLiteral("10501");
    b.TaxMark(0, 1) = 1;
    b.Amount(0, 2) = QStringLiteral("700");     // unmarked: unchanged
    b.Amount(8, 0) = QStringLiteral("105000");  // 福利厚生費, allocation item 4
    b.TaxMark(8, 0) = 1;
    d().gtSgaAllocation.Item[4].Allocated[0] = 52500.0;
    // An amount counts as allocated even when it names no cost element, so it still has to leave
    // the SGA line.
    d().gtSgaAllocation.Item[4].Destination = {};   // allocated, but to no cost element
    d().gtCostReportDetails = CostReportDetails{};
    const char *taxes[] = {"300", "200", "50", "100"};   // the refund (entry 2) is deducted
    for (int e = 0; e < 4; ++e)
        b.Amount(35, e) = QString::fromLatin1(taxes[e]);
    d().gtCostReportDetails.MaterialAmount[1] = 1000.0;
    d().gtCostReportDetails.WipAmount[0] = 200.0;
    d().gtCostReportDetails.WipAmount[1] = 300.0;
    d().gtCostReportLines.Amount[30] = 1000.0;

    ZaimuDetailsSession s;
    // The order is fixed: BuildHojinPLWork fills the entries, and SumHojinPLWork adds them up into
    // Lines.
    s.BuildHojinPLWork(true);
    s.SumHojinPLWork();
    const PLTaxExcluded &w = d().gtHojinPLTaxExcluded;
    // The indices are the other way round here: amount(entry, line), against Amount(line, entry)
    // in the breakdown.
    EXPECT_EQ(w.amount(0, 0), QStringLiteral("10000"));
    EXPECT_EQ(w.amount(1, 0), QStringLiteral("10001"));
    EXPECT_EQ(w.amount(2, 0), QStringLiteral("700"));
    // 10000 + 10001 + 700: entries are rounded one by one and then added.
    EXPECT_EQ(w.Lines[0], QStringLiteral("20701"));
    // The allocation comes off before the tax: (105000 - 52500) / 1.05 = 50000.
    EXPECT_EQ(w.Lines[13], QStringLiteral("50000"));
    // 300 + 200 - 50 + 100.
    EXPECT_EQ(w.Lines[48], QStringLiteral("550"));
    // 1000 of material + 200 opening - 300 closing work in progress, as the switch is on. The
    // gross profit is 20701 - 900 = 19801.
    EXPECT_EQ(w.Lines[3], QStringLiteral("900"));
    EXPECT_EQ(w.Lines[6], QStringLiteral("19801"));

    d().gtTaxSetting.Rounding = 2;
    s.BuildHojinPLWork(true);
    EXPECT_EQ(d().gtHojinPLTaxExcluded.amount(1, 0), QStringLiteral("10001"));   // 10000.95 + 0.99, cut
    b.Amount(0, 1) = QStringLiteral("10001");
    s.BuildHojinPLWork(true);
    // 10001 / 1.05 = 9524.76, plus 0.99 and cut gives 9525. The 10501 tried before gives 10001
    // with code 0 as well and could not tell the two codes apart.
    EXPECT_EQ(d().gtHojinPLTaxExcluded.amount(1, 0), QStringLiteral("9525"));
}

TEST_F(SessionTest, ProfitAndLossTransferWithoutInputModeDeductsAllocations)
{
    setTax(d(), 5, 0, false);
    auto &lines = d().gtHojinPLLines.Amount;
    lines[13] = QStringLiteral("105000");
    lines[53] = QStringLiteral("40");
    lines[58] = QStringLiteral("777");
    d().gtSgaAllocation.Item[4].Allocated[2] = 5000.0;
    ZaimuDetailsSession s;
    s.TransferHojinPL();
    const auto &work = d().gtHojinZaimuYen.PL;
    EXPECT_EQ(num(work[13]), 100000);
    EXPECT_EQ(work[75].toString(), QStringLiteral("777"));
    EXPECT_EQ(work[69].toString(), QStringLiteral("40"));
    EXPECT_EQ(d().gtHojinZaimu[0].PLName[72], t("過年度税効果調整額"));
}

TEST_F(SessionTest, OnePercentNotice)
{
    ZaimuDetailsSession s;
    s.InitTreeGrid(0);
    auto &lines = d().gtHojinBSLines.Amount;
    lines[55] = QStringLiteral("12345678");
    lines[97] = QString();
    d().gtHojinBSBreakdown.Amount(11, 3) = QStringLiteral("123456");
    QString notice = s.BuildOnePercentNotice();
    // One hundredth of 12345678, cut to whole yen, is 123456. The amount equals it and is not
    // reported; one yen more, below, is.
    EXPECT_FALSE(notice.contains(t("その他流動資産")));
    EXPECT_TRUE(notice.contains(t("\n(法人)貸借対照表の負債資産合計が入力されていません。\n")));
    EXPECT_TRUE(notice.endsWith(t("\n※該当科目は財務諸表に自動的に科目計上されます。")));

    d().gtHojinBSBreakdown.Amount(11, 4) = QStringLiteral("123457");
    d().gtHojinBSBreakdown.Amount(11, 5) = QStringLiteral("200000");   // one line per section
    notice = s.BuildOnePercentNotice();
    const QString line = t("(法人)貸借対照表のその他流動資産の内訳に、資産合計の100分の1（123,456円）を超える金額が入力されています。  ");
    EXPECT_EQ(notice.count(line), 1);

    // 99 / 100 is cut to 0. Both totals are filled here, so the line about a missing total does
    // not appear either.
    lines[55] = QStringLiteral("99");
    lines[97] = QStringLiteral("99");
    EXPECT_EQ(s.BuildOnePercentNotice(), QString());   // threshold 0 tests nothing

    ZaimuDetailsSession individual;
    individual.InitTreeGrid(4);
    d().gtKojinBSLines.Amount[18] = QStringLiteral("100000");
    d().gtKojinBSLines.Amount[38] = QStringLiteral("100000");
    d().gtKojinBSBreakdown.Amount(15, 0) = QStringLiteral("5000");
    // 100000 / 100 = 1000, and the 5000 entered is above it. The category picks the individual
    // sheet and its wording.
    EXPECT_TRUE(individual.BuildOnePercentNotice().contains(t("(個人)貸借対照表のその他固定資産の内訳に、資産合計の100分の1（1,000円）")));
}

TEST(CountPeriods, MonthsOfThePeriods)
{
    // The periods are added up from the current one back until twelve months are reached: 12 needs
    // one period, 6 + 12 needs two.
    const struct { const char *start, *end; int expected; } kCases[] = {
        {"2023/04/01", "2024/03/31", 1},
        {"2023/10/01", "2024/03/31", 2},   // six months: the next period is needed
        {"2023/10/01", "", 2},             // no end date: a period of no months
    };
    for (const auto &c : kCases) {
        ReviewDataOverride o;
        o.data().gtFiscalPeriods.StartDate[0] = QString::fromLatin1(c.start);
        o.data().gtFiscalPeriods.EndDate[0] = QString::fromLatin1(c.end);
        o.data().gtFiscalPeriods.StartDate[1] = QStringLiteral("2022/10/01");
        o.data().gtFiscalPeriods.EndDate[1] = QStringLiteral("2023/09/30");
        EXPECT_EQ(CountPeriodsForMonths(12, 0), c.expected) << c.start;
    }
    ReviewDataOverride o;
    o.data().gtFiscalPeriods.StartDate[0] = QStringLiteral("2023/10/01");
    o.data().gtFiscalPeriods.EndDate[0] = QStringLiteral("2024/03/31");
    // Six months in period 0 and no dates before it: 0 says that the twelve months were not
    // reached.
    EXPECT_EQ(CountPeriodsForMonths(12, 0), 0);   // period 4 passed before twelve months
}

namespace {

// A corporation P&L entered with tax: sales 1,080,000 marked, taxes and dues 30,000, and an
// expense of 54,000 marked, at 8 % rounded off.
void taxIncludedFixture(ReviewDataSet &d)
{
    setTax(d, 8, 0);
    HojinPLBreakdown &b = d.gtHojinPLBreakdown;
    b.Amount(0, 0) = QStringLiteral("1080000");
    b.TaxMark(0, 0) = 1;
    b.Amount(22, 0) = QStringLiteral("30000");
    b.Amount(24, 0) = QStringLiteral("54000");
    b.TaxMark(24, 0) = 1;
    // Marked, so it falls to 216000 / 1.08 = 200000.
    d.gtCostReportDetails.MaterialAmount[1] = 216000.0;
    d.gtCostReportDetails.MaterialMark[1] = 1;
    d.gtKengyoCostDetails.Amount(6, 0) = 10800.0;
    // A full twelve months, so the rule for short periods does not come into play.
    d.gtFiscalPeriods.StartDate[0] = QStringLiteral("2023/04/01");
    d.gtFiscalPeriods.EndDate[0] = QStringLiteral("2024/03/31");
}

} // namespace

TEST_F(SessionTest, ClosingWithNothingEnteredAsksNothing)
{
    const auto before = std::make_unique<ReviewDataSet>(d());
    ZaimuDetailsSession s;
    s.Load();
    s.InitTreeGrid(1);
    s.CloseForm();
    EXPECT_TRUE(s.windowHidden());
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    // Load and CloseForm both ran, so neither may write to the statements when there is nothing to
    // post.
    EXPECT_EQ(d().gtHojinZaimu, before->gtHojinZaimu);
}

TEST_F(SessionTest, ClosingQuestionNoAndCancel)
{
    taxIncludedFixture(d());
    // With input mode off there is no profit difference to split, which leaves the closing
    // question as the only box.
    setTax(d(), 8, 0, false);
    for (const msgbox::Answer answer : {msgbox::vbNo, msgbox::vbCancel}) {
        ZaimuDetailsSession s;
        s.Load();
        s.InitTreeGrid(1);
        // Taken after Load and InitTreeGrid, so the comparison shows what CloseForm alone changes.
        const auto statements = d().gtHojinZaimu;
        msgbox::scriptAnswers({answer});
        s.CloseForm();
        // No closes without posting, Cancel keeps the window open; neither touches the statements.
        EXPECT_EQ(s.windowHidden(), answer == msgbox::vbNo);
        EXPECT_EQ(d().gtHojinZaimu, statements);
        ASSERT_EQ(msgbox::shownMessages().size(), 1);
        EXPECT_EQ(msgbox::shownMessages()[0].buttons, 51);
        EXPECT_TRUE(msgbox::shownMessages()[0].prompt.startsWith(t("現在の決算書より財務諸表を上書き更新します。")));
        EXPECT_FALSE(d().gtReviewExtra.Texts[0].isEmpty());   // the share table is kept anyway
        msgbox::resetScript();
    }
}

TEST_F(SessionTest, ClosingWithoutProfitChangeShowsNoSplit)
{
    setTax(d(), 8, 0);
    d().gtHojinPLBreakdown.Amount(0, 0) = QStringLiteral("500000");
    d().gtHojinPLBreakdown.TaxMark(0, 0) = 0;
    ZaimuDetailsSession s;
    s.Load();
    s.InitTreeGrid(1);
    bool asked = false;
    s.setZeiFuriwakePrompt([&asked](ZeiFuriwake &) { asked = true; });
    msgbox::scriptAnswers({msgbox::vbYes});
    s.CloseForm();
    // The only amount is unmarked, so the profit is the same with and without tax and there is no
    // difference to split.
    EXPECT_FALSE(asked);
    EXPECT_TRUE(s.windowHidden());
    EXPECT_EQ(num(d().gtHojinZaimu[0].PL[0]), 500);
}

TEST_F(SessionTest, CancelledSplitChangesNothingAndYesLaterGivesSameResult)
{
    taxIncludedFixture(d());
    auto reference = std::make_unique<ReviewDataSet>();
    {
        // The result of a direct Yes and OK.
        ReviewDataOverride other;
        // The inner override is the current data set by now, so this resets it and leaves the
        // fixture's data alone. The fixture's data is in use again after the block.
        InitReviewDataSet();
        taxIncludedFixture(other.data());
        ZaimuDetailsSession s;
        s.Load();
        s.InitTreeGrid(1);
        // Without a callback that answers, the split dialog would have no user; here it accepts
        // the default split.
        s.setZeiFuriwakePrompt([](ZeiFuriwake &dialog) { dialog.cmdOK_Click(); });
        msgbox::scriptAnswers({msgbox::vbYes, msgbox::vbOK});
        s.CloseForm();
        *reference = other.data();
    }
    msgbox::resetScript();
    msgbox::scriptAnswers({});

    ZaimuDetailsSession s;
    s.Load();
    s.InitTreeGrid(1);
    // CloseForm stores the share table whatever the answer is. Saving it before the snapshot keeps
    // that write from showing up as a difference below.
    s.SaveKengyoBun();
    const auto before = std::make_unique<ReviewDataSet>(d());
    double offered = 0;
    s.setZeiFuriwakePrompt([&offered](ZeiFuriwake &dialog) {
        // Read before closeBox() cancels the dialog.
        offered = dialog.FuriwakeKin(0);
        dialog.closeBox();
    });
    msgbox::scriptAnswers({msgbox::vbYes, msgbox::vbOK});
    s.CloseForm();
    EXPECT_GT(offered, 0);   // the profit fell: the split books it as income
    EXPECT_FALSE(s.windowHidden());
    // Compares the whole data set: a cancelled split has to undo or hold back everything that
    // CloseForm did up to that point, not just the statements.
    EXPECT_TRUE(d() == *before);

    s.setZeiFuriwakePrompt([](ZeiFuriwake &dialog) { dialog.cmdOK_Click(); });
    msgbox::scriptAnswers({msgbox::vbYes, msgbox::vbOK});
    s.CloseForm();
    EXPECT_TRUE(s.windowHidden());
    // The same session goes on after the cancelled try and must end where a direct Yes and OK
    // ends, so no rest of the first try may stay in it.
    EXPECT_EQ(d().gtHojinZaimu, reference->gtHojinZaimu);
    EXPECT_EQ(d().gtOtherReviewItems, reference->gtOtherReviewItems);
}

TEST_F(SessionTest, ClosingReviewItemsAndEquity)
{
    // Corporation balance sheet with capital 0: an empty capital text.
    d().gtHojinBSBreakdown.Amount(0, 0) = QStringLiteral("1000");
    d().gtOtherReviewItems[0].Field3 = QStringLiteral("old");
    ZaimuDetailsSession bs;
    bs.Load();
    bs.InitTreeGrid(0);
    msgbox::scriptAnswers({msgbox::vbYes, msgbox::vbOK});
    bs.CloseForm();
    // The old text is replaced by an empty one, not by "0".
    EXPECT_EQ(d().gtOtherReviewItems[0].Field3, QString());
    EXPECT_EQ(num(d().gtHojinZaimu[0].BS[0]), 1);

    // A short period keeps the operating-profit text.
    setTax(d(), 8, 0, false);
    d().gtHojinPLBreakdown.Amount(0, 0) = QStringLiteral("-2500");
    // Only six months, so the operating profit text is not rewritten although the P&L is posted.
    d().gtFiscalPeriods.StartDate[0] = QStringLiteral("2023/10/01");
    d().gtFiscalPeriods.EndDate[0] = QStringLiteral("2024/03/31");
    d().gtOtherReviewItems[0].Field5[0] = QStringLiteral("kept");
    ZaimuDetailsSession pl;
    pl.Load();
    pl.InitTreeGrid(1);
    msgbox::scriptAnswers({msgbox::vbYes});
    pl.CloseForm();
    EXPECT_EQ(d().gtOtherReviewItems[0].Field5[0], QStringLiteral("kept"));
    // The earlier start makes it twelve months, and closing the same session again now writes the
    // text.
    d().gtFiscalPeriods.StartDate[0] = QStringLiteral("2023/04/01");
    msgbox::scriptAnswers({msgbox::vbYes});
    pl.CloseForm();
    // -2500 yen is -2.5 thousand, cut toward zero to -2.
    EXPECT_EQ(d().gtOtherReviewItems[0].Field5[0], QStringLiteral("-2"));   // minus sign, plain digits

    // The appropriation writes no review text but recomputes the equity.
    d().gtAppropriationDetails.Amount(6, 0) = 4000.0;
    d().gtKeisinApplication[0].TradeFlags.Field3[0] = Variant(QStringLiteral("stale"));
    // Kept for comparison: closing the appropriation must leave this text and the profit text as
    // they were.
    const QString capital = d().gtOtherReviewItems[0].Field3;
    ZaimuDetailsSession appr;
    appr.Load();
    appr.InitTreeGrid(3);
    msgbox::scriptAnswers({msgbox::vbYes});
    appr.CloseForm();
    EXPECT_EQ(num(d().gtHojinZaimu[0].Appr[6]), 4);
    // The stale text has been replaced by a computed number.
    EXPECT_TRUE(d().gtKeisinApplication[0].TradeFlags.Field3[0].isNumber());
    EXPECT_EQ(d().gtOtherReviewItems[0].Field3, capital);
    EXPECT_EQ(d().gtOtherReviewItems[0].Field5[0], QStringLiteral("-2"));
}

TEST_F(SessionTest, HiddenRunPostsAndWritesTheNote)
{
    taxIncludedFixture(d());
    d().gtZaimuNotesTable[0].Text[5] = QStringLiteral("old");
    ZaimuDetailsSession s;
    s.Load();
    // Set before InitTreeGrid and CloseForm. The run then posts without a question and accepts the
    // default split by itself.
    s.CallFromDLL_JDL = true;
    s.InitTreeGrid(1);
    s.CloseForm();
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_FALSE(s.windowHidden());   // the import unloads it
    const HojinZaimu &h = d().gtHojinZaimu[0];
    // 1080000 / 1.08 = 1000000 yen, which is 1000 in the statement.
    EXPECT_EQ(num(h.PL[0]), 1000);           // sales, tax-exclusive, thousand yen
    EXPECT_EQ(num(h.Cost[0]), 200);          // materials 216,000 at 8 %
    EXPECT_EQ(num(h.Extra[6]), 10);          // side-business materials 10,800
    EXPECT_EQ(d().gtZaimuNotesTable[0].Text[5], t("税抜方式によっている。"));
    EXPECT_EQ(d().gtZaimuNotes[0].Notes4(0, 0), t("税抜方式によっている。"));
    // Taking the tax out lowered the profit (sales lost more than the costs): the default
    // split books the whole difference as other non-operating income (line 33, amount 42).
    const double difference = 80000 - 16000 - 800 - 4000;
    EXPECT_DOUBLE_EQ(num(h.PL[42]), difference / 1000);
    EXPECT_DOUBLE_EQ(num(h.PL[43]), difference / 1000);
    // 710000 + 59200 = 769200, the same as the profit with tax, 1080000 - 216000 - 10800 - 30000 -
    // 54000. The split exists to keep these two equal.
    EXPECT_DOUBLE_EQ(num(h.PL[75]), (1000000 - 200000 - 10000 - 30000 - 50000 + difference) / 1000);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("jdl.tdt"));
    // Fatal, like the read below, because comparing after a failed write or read would say
    // nothing.
    ASSERT_TRUE(WriteReviewFile(file, 1));
    const auto written = std::make_unique<ReviewDataSet>(d());
    ReviewDataOverride other;
    // The file is read into an emptied second data set, so equal statements can only come from the
    // file.
    InitReviewDataSet();
    ASSERT_TRUE(ReadReviewFile(file, 1));
    EXPECT_EQ(other.data().gtHojinZaimu, written->gtHojinZaimu);
    EXPECT_EQ(other.data().gtZaimuNotesTable[0].Text[5], t("税抜方式によっている。"));
}

TEST_F(SessionTest, HiddenRunIndividualBalanceSheetInHokkaido)
{
    d().glngPrefCode = 1;
    d().gtKojinBSBreakdown.Amount(0, 0) = QStringLiteral("2000000");
    ZaimuDetailsSession s;
    s.Load();
    s.CallFromDLL_JDL = true;
    s.InitTreeGrid(4);
    s.CloseForm();
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_EQ(num(d().gtHojinZaimu[0].BS[0]), 2000);   // the corporation sheet carries the assets
    // The 2000000 yen is the only amount entered, so amount 62 shows the same 2000.
    EXPECT_EQ(num(d().gtHojinZaimu[0].BS[62]), 2000);
}

TEST_F(SessionTest, TreeFixesCategoryAndSheetSwitchStoresCostReports)
{
    // The sheet key that InitTreeGrid opens for each category. 6 and 7 share one, and 8 has none.
    const struct { int category; const char *first; } kFirst[] = {
        {0, "Shisan1"}, {1, "Son1"}, {2, "KanGen1"}, {3, "Rieki"}, {4, "KShisan1"}, {5, "KSon1"}, {6, "Kengyo"}, {7, "Kengyo"}, {8, ""},
    };
    for (const auto &c : kFirst) {
        ZaimuDetailsSession s;
        EXPECT_TRUE(s.InitTreeGrid(c.category).isEmpty());
        EXPECT_EQ(s.mlngCategory, c.category);
        EXPECT_EQ(s.mstrSheetKey, QString::fromLatin1(c.first));
    }
    EXPECT_EQ(zaimuDetailsCaption(4), t("決算書入力 － 貸借対照表(個人)"));

    d().gtKengyoCostLines.Amount[6] = 700.0;
    d().gtCostReportDetails.MaterialAmount[1] = 900.0;
    const struct { int category; const char *from, *to; bool construction, sideBusiness; } kSwitches[] = {
        {1, "KanGen3", "Son2", true, true},
        {1, "Son1", "Son2", false, false},
        {5, "Kengyo", "KSon1", false, true},
    };
    for (const auto &c : kSwitches) {
        d().gtCostReportSections = CostReportSections{};
        d().gtKengyoCostAmounts = {};
        ZaimuDetailsSession s;
        s.InitTreeGrid(c.category);
        // Cleared again after InitTreeGrid, so that any figure found later was stored by the sheet
        // switches.
        d().gtCostReportSections = CostReportSections{};
        d().gtKengyoCostAmounts = {};
        // Passing through a cost report sheet stores it. KanGen3 in the corporation P&L stores
        // both reports, Kengyo in the individual one only the side business, and going from Son1
        // to Son2 stores neither.
        s.SwitchSheet(QString::fromLatin1(c.from));
        s.SwitchSheet(QString::fromLatin1(c.to));
        EXPECT_EQ(num(d().gtCostReportSections.Lines[0]) != 0, c.construction) << c.from;
        EXPECT_EQ(num(d().gtKengyoCostAmounts[6]) != 0, c.sideBusiness) << c.from;
        EXPECT_EQ(s.mstrSheetKey, QString::fromLatin1(c.to));
    }
}

TEST_F(SessionTest, HokkaidoProfitAndLossItemsOfTheirOwn)
{
    setTax(d(), 8, 0);
    d().glngPrefCode = 1;
    HojinPLBreakdown &b = d().gtHojinPLBreakdown;
    b.Amount(24, 2) = QStringLiteral("3000");    // 諸会費
    b.Amount(32, 0) = QStringLiteral("10800");   // 固定資産売却益
    // The mark is 0, yet the amount is converted below: 10800 / 1.08 = 10000.
    b.TaxMark(32, 0) = 0;
    b.Amount(32, 1) = QStringLiteral("500");
    ZaimuDetailsSession s;
    // Three steps in a fixed order: the entries, their sums, then the transfer that reads them.
    s.BuildHojinPLWork(true);
    s.SumHojinPLWork();
    s.TransferHojinPL();
    const auto &work = d().gtHojinZaimuYen.PL;
    EXPECT_EQ(num(work[27]), 3000);
    EXPECT_EQ(num(work[53]), 10000);   // tax-exclusive
    EXPECT_EQ(num(work[54]), 500);
    EXPECT_EQ(num(work[56]), 11300 - 10000 - 500);   // line 42, less both
}

// The work-in-progress switch comes back from closing as it went in (1 stays 1, not 0.001),
// whether or not a window ever showed it.
TEST_F(SessionTest, WorkInProgressSwitchSurvivesLoadAndClose)
{
    for (const double on : {1.0, 0.0}) {
        taxIncludedFixture(d());
        d().gtHojinZaimu[0].Cost[30] = vb::Variant(on);
        ZaimuDetailsSession s;
        s.Load();
        // Load multiplies the switch by 1000 like an amount, and posting divides it again: 1 to
        // 1000 and back to 1.
        EXPECT_EQ(VariantToDouble(d().gtCostReportLines.Amount[30]), on * 1000.0);
        // A hidden run, so no sheet has shown the switch before CloseForm posts it.
        s.CallFromDLL_JDL = true;
        s.InitTreeGrid(1);
        s.CloseForm();
        EXPECT_EQ(num(d().gtHojinZaimu[0].Cost[30]), on);
    }
}
