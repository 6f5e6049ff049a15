// Period header, side business, cost report and settling step of the statement ledgers, and one
// business year read through the older set from builder-made ledger trees.

#include "ledgerimage.h"

#include <customerfile.h>
#include <mdlConvertSSCommon.h>
#include <mdlConvertSSToZaimu.h>
#include <reviewdata.h>
#include <ssstatementledgers.h>
#include <ssstatementslots.h>

#include <testsupport.h>

#include <gtest/gtest.h>

#include <QMap>

using namespace fintrans;
using namespace fintrans::mdlConvertSSToZaimu;
using sstest::LedgerImage;

namespace {

// Row lengths in bytes, handed to LedgerImage. The image has to match the reader under test:
// ReadPeriodHeader and ReadCostReport get 454-byte rows, their _N counterparts 370, and the sole
// proprietor's ledger 252. The same cell (row, column) lies at another byte offset in each.
constexpr int kOlder = 454;
constexpr int kNewer = 370;
constexpr int kKojinRow = 252;
// treeWith appends this code to each keyword in the catalogue, and the tests pass the same code to
// ReadStatementSet. If the two differed, no ledger would be found and the cells would keep their
// old contents.
const QString kCode = QStringLiteral("000321");

// Compares by value: the cell goes through a decimal first, so it does not matter whether a reader
// stored it as text or as a number.
QString text(const vb::Variant &value)
{
    return value.toDecimal().toString();
}

// A tree holding the given tables for company kCode: (folder, keyword, bytes).
struct LedgerTableData final
{
    // Tables that name the same folder end up together in that folder's one catalogue.
    QString folder;
    QString keyword;
    QByteArray bytes;
};

// Builds a tree that ReadStatementSet can search. Each table gets a number, which goes both into
// the catalogue entry (keyword plus company code) and into the written table; that shared number
// is what links the two. Returns the root folder to pass to the reader.
QString treeWith(const QString &name, const QList<LedgerTableData> &tables)
{
    const QString root = testsupport::freshFolder(name);
    const sstest::SsTreeBuilder tree(root);
    QMap<QString, sstest::CataloguePage> pages;
    // Counts on across folders, so no two tables of a tree share a number: the first is 70, the
    // second 71, even when they lie in different folders.
    int table = 70;
    for (const LedgerTableData &entry : tables) {
        pages[entry.folder].entries.append({entry.keyword + kCode, table});
        tree.writeTable(entry.folder, table, 453, entry.bytes);
        ++table;
    }
    // Written only after the loop, when a folder's page holds the entries of all its tables.
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        tree.writeCatalogue(it.key(), sstest::catalogue({it.value()}));
    // Has to follow the writing of the catalogues, so that an index cached by an earlier test does
    // not answer for this tree.
    mdlConvertSSCommon::ClearIndexFileCache();
    return root;
}

} // namespace

// The header fields are year, month and day at columns 11, 22 and 33, with the start date in row
// 2, the end date in row 3 and the period number at row 0, column 11. The second argument of each
// reader is the period slot it fills, and each of the three readers gets its own slot here.
TEST(SsPeriodHeader, NumberAndDates)
{
    ReviewDataOverride data;
    CustomerPeriods &periods = customerData().gtCustomerPeriods;
    // A leftover value: the image gives no start date, so the reader must overwrite this with an
    // empty string instead of keeping it.
    periods.StartDate[2] = QStringLiteral("old");
    LedgerImage image(kNewer);
    image.small(0, 11, "12");
    image.small(3, 11, "18").small(3, 22, "3").small(3, 33, "31");   // end only; start fields empty
    ReadPeriodHeader_N(image.file(), 2);
    EXPECT_EQ(periods.PeriodNo[2], QStringLiteral("12"));
    EXPECT_EQ(periods.StartDate[2], QString());
    EXPECT_EQ(periods.EndDate[2], QStringLiteral("平成18年03月31日"));

    LedgerImage older(kOlder);
    older.small(2, 11, "17").small(2, 22, "4").small(2, 33, "1");
    ReadPeriodHeader(older.file(), 1);
    EXPECT_EQ(periods.PeriodNo[1], QString());   // zero bytes carry no sign: not a number
    EXPECT_EQ(periods.StartDate[1], QStringLiteral("平成17年04月01日"));

    // The year is stored as a Heisei year even after the era ended. Reiwa began on 1 May of Heisei
    // 31, so 31/5/1 is the first day that must come out in the new era: 31 - 30 = year 01. The
    // period number 31 is a plain count and stays as it is.
    LedgerImage finance(245);
    finance.small(0, 11, "31").small(2, 11, "31").small(2, 22, "5").small(2, 33, "1");
    ReadFinancePeriodHeader(finance.file(), 0);
    EXPECT_EQ(periods.PeriodNo[0], QStringLiteral("31"));
    EXPECT_EQ(periods.StartDate[0], QStringLiteral("令和01年05月01日"));   // Heisei years counted on
}

// One set of amounts is read by both generations of the reader, so a difference in the totals
// comes from the rows each one takes. In the older one t0 = 100 + 50 - 30 = 120, t1 = 200 + 7 =
// 207, t3 = 300 + 9 = 309 and t4 = 40 + 5 = 45.
TEST(SsCostReport, ReadsDetailsAndTotalsOfBothGenerations)
{
    const auto image = [](int rowLength) {
        LedgerImage image(rowLength);
        image.amount(0, 333, "100").amount(1, 333, "50").amount(3, 333, "30");   // materials: t0 = 120
        image.amount(4, 333, "200").amount(11, 333, "7");                        // 労務費 0 and (older) 10
        image.amount(13, 333, "60");                                             // 労務外注費
        image.amount(14, 333, "300").amount(15, 333, "9");                       // 外注費 0
        image.amount(16, 333, "40").amount(23, 333, "5");                        // 経費 0 and 21
        image.amount(35, 333, "80").amount(46, 333, "11").amount(48, 333, "4");
        return image.file();
    };
    ReviewDataOverride data;
    SsConversionContext context;
    // Preset to show that ReadCostReport leaves total 6 alone: it must still be 99 afterwards,
    // neither cleared nor added to.
    context.mvarCostTotals[1][6] = vb::Decimal(99);
    ReadCostReport(context, 1, image(kOlder));
    const auto &t = context.mvarCostTotals[1];
    const auto &d = reviewData().gtCostReportDetails;
    const struct
    {
        int index;
        int expected;
    } totals[] = {{0, 120}, {1, 207}, {2, 60}, {3, 309}, {4, 45}, {5, 80}, {6, 99}, {7, 45}};
    for (const auto &total : totals)
        EXPECT_EQ(t[std::size_t(total.index)], vb::Decimal(total.expected)) << "t" << total.index;
    EXPECT_EQ(text(d.ExpenseAmount[21]), QStringLiteral("5"));
    EXPECT_EQ(text(d.WipAmount[0]), QStringLiteral("11"));
    EXPECT_EQ(text(d.WipAmount[1]), QStringLiteral("4"));

    // A context of its own, so that no total of the older reader can pass for a result of the
    // newer one.
    SsConversionContext newer;
    ReadCostReport_N(newer, 1, image(kNewer));
    EXPECT_EQ(newer.mvarCostTotals[1][1], vb::Decimal(200));   // 労務費 10 is not read
    EXPECT_EQ(newer.mvarCostTotals[1][3], vb::Decimal(300));   // 外注費 0 reads one row
}

// Settling needs the shares and the cost totals in the context, so both reads come before
// SettleCostReport_N. In the second case D = 150 - 50 = 100 and T = 100 + 200 + 300 + 400 = 1000.
// Material goes from 100 to 110, labour and subcontracting take 20 and 30, and expenses get the
// remaining 40: 400 + 40 + 2 from the shares = 442.
TEST(SsCostReport, SettlingSpreadsWorkInProgressAndShares)
{
    const struct
    {
        const char *opening, *closing;
        const char *material0, *expense0, *line6;
    } cases[] = {
        // Equal opening and closing: nothing moves, the WIP lines still become 0.
        {"50", "50", "100", "402", "1000"},
        // D = 100 over T = 1000: 10 % each; expenses take the remainder and the shares.
        {"150", "50", "110", "442", "1000"},
    };
    for (const auto &c : cases) {
        ReviewDataOverride data;
        SsConversionContext context;
        LedgerImage image(kNewer);
        image.amount(0, 333, "100").amount(4, 333, "200").amount(14, 333, "300").amount(16, 333, "400");
        image.amount(46, 333, c.opening).amount(48, 333, c.closing);
        // The twenty shares lie in rows 50 to 66 and 68 to 70; row 67 is passed over, hence the
        // other offset from k = 17 on. Share 5 is written as 1 here and replaced by 2 just below.
        for (int k = 0; k < 20; ++k)
            image.amount(k < 17 ? 50 + k : 51 + k, 117, k == 0 || k == 1 || k == 5 ? "1" : "0");
        image.amount(55, 117, "2");   // share 5 = 2, shares 0 and 1 = 1
        ReadSgaToCost_N(context, image.file());
        ReadCostReport_N(context, 0, image.file());
        SettleCostReport_N(context, 0, 3);
        const ReviewDataSet &d = reviewData();
        EXPECT_EQ(text(d.gtCostReportDetails.MaterialAmount[0]), QString::fromLatin1(c.material0)) << c.opening;
        EXPECT_EQ(text(d.gtCostReportDetails.ExpenseAmount[0]), QString::fromLatin1(c.expense0)) << c.opening;
        EXPECT_EQ(text(d.gtCostReportDetails.ExpenseAmount[12]), QStringLiteral("2")) << c.opening;
        EXPECT_EQ(text(d.gtCostReportDetails.WipAmount[0]), QStringLiteral("0"));
        EXPECT_EQ(text(d.gtCostReportDetails.WipAmount[1]), QStringLiteral("0"));
        EXPECT_EQ(text(d.gtCostReportLines.Amount[6]), QString::fromLatin1(c.line6));
        // Settling uses the shares up. With all 21 back at 0, a later settling with the same
        // context does not add them a second time.
        EXPECT_EQ(context.mvarSgaToCost, (std::array<vb::Decimal, 21>{}));
    }
}

// Runs the settling alone on hand-made data, without any ledger, so every input of the expected
// sums stands in this test. The steps build on each other: the register feeds balance sheet lines,
// and the cost totals with the allocated shares feed the profit and loss lines.
TEST(SsCostReport, OlderSettlingStepsOnRegisterBalanceSheetAndProfitAndLoss)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    SsConversionContext context;
    const int totals[] = {100, 200, 60, 300, 400, 80};
    for (int i = 0; i < 6; ++i)
        context.mvarCostTotals[0][std::size_t(i)] = vb::Decimal(totals[i]);
    review::FixedAssetRegister &assets = d.gtFixedAssetRegister;
    // The cells are text. Starting from "0" everywhere, a cell that is still "0" at the end was
    // left alone or worked out as nothing, while an empty cell would be a third state.
    for (auto *column : {&assets.Column1, &assets.Column2, &assets.Column3})
        column->fill(QStringLiteral("0"));
    d.gtHojinBSLines.Amount.fill(QStringLiteral("0"));
    // Group 0-4 without any acquisition cost: book values serve as acquisition costs.
    assets.Column2[0] = QStringLiteral("100");
    assets.Column2[2] = QStringLiteral("50");
    // Group 5-9 with one acquisition cost: the other entry keeps 0.
    assets.Column1[5] = QStringLiteral("1000");
    assets.Column2[5] = QStringLiteral("600");
    assets.Column2[6] = QStringLiteral("300");
    d.gtHojinBSLines.Amount[17] = QStringLiteral("1000");
    assets.Column2[13] = QStringLiteral("70");
    for (int n = 37; n <= 43; ++n)
        d.gtHojinBSLines.Amount[std::size_t(n)] = QStringLiteral("1");
    d.gtHojinBSLines.Amount[44] = QStringLiteral("2");
    d.gtHojinBSLines.Amount[85] = QStringLiteral("5");
    d.gtHojinBSLines.Amount[86] = QStringLiteral("100");
    d.gtHojinBSLines.Amount[87] = QStringLiteral("200");
    d.gtHojinPLLines.Amount[0] = QStringLiteral("10");
    d.gtHojinPLLines.Amount[1] = QStringLiteral("20");
    d.gtSgaAllocation.Item[0].Allocated[0] = vb::Variant(qint32(1));
    d.gtSgaAllocation.Item[2].Allocated[0] = vb::Variant(qint32(3));
    d.gtHojinBSBreakdown.Amount(56, 0) = QStringLiteral("777");

    SettleCostReport(context, 0, 2);

    EXPECT_EQ(assets.Column1[0], QStringLiteral("100"));
    EXPECT_EQ(assets.Column1[2], QStringLiteral("50"));
    EXPECT_EQ(d.gtHojinBSLines.Amount[14], QStringLiteral("150"));
    EXPECT_EQ(assets.Column3[5], QStringLiteral("400"));
    EXPECT_EQ(assets.Column1[6], QStringLiteral("0"));
    EXPECT_EQ(d.gtHojinBSLines.Amount[17], QStringLiteral("1000"));
    EXPECT_EQ(d.gtHojinBSLines.Amount[18], QStringLiteral("400"));
    EXPECT_EQ(d.gtHojinBSLines.Amount[23], QStringLiteral("70"));
    EXPECT_EQ(d.gtHojinBSLines.Amount[45], QStringLiteral("5"));   // 0 + 7 - 2
    EXPECT_EQ(d.gtHojinBSLines.Amount[89], QStringLiteral("300"));
    EXPECT_EQ(d.gtHojinBSLines.Amount[91], QStringLiteral("305"));
    EXPECT_EQ(d.gtHojinPLLines.Amount[2], QStringLiteral("30"));
    // Without work in progress t1 becomes labour with its subcontracting (260).
    EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 0), QStringLiteral("861"));   // 100 + 60 + 300 + 400 + S(0)
    EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 1), QStringLiteral("283"));   // 260 - 60 + 80 + S(2)
    EXPECT_EQ(d.gtHojinPLLines.Amount[3], QStringLiteral("1144"));
    EXPECT_EQ(d.gtAppropriationDetails.Amount(0, 0), vb::Variant(QStringLiteral("777")));
}

// The only ledger lies in KEN14 under the keyword ending in 3, which belongs to set 2. Set 1
// searches the same folder for the keyword ending in 2 and set 0 searches KEN07, so both must
// leave the marker text as it is.
TEST(SsStatementSet, SetOneLooksForItsOwnKeywordInKen14)
{
    LedgerImage year2(kOlder);
    year2.amount(0, 76, "4000");
    const QString root = treeWith(QStringLiteral("set14"), {{QStringLiteral("KEN14"), QStringLiteral("決財務台帳3"), year2.bytes()}});
    for (const int setNo : {0, 1, 2}) {
        ReviewDataOverride data;
        data.data().gtHojinBSLines.Amount[0] = QStringLiteral("untouched");
        SsConversionContext context;
        ReadStatementSet(context, setNo, kHoujin, 3, root, kCode);
        EXPECT_EQ(reviewData().gtHojinBSLines.Amount[0], setNo == 2 ? QStringLiteral("4000") : QStringLiteral("untouched"))
            << setNo;
    }
}

// The ledger lies exactly where set 0 looks for a corporation, so nothing but the company kind can
// keep it from being read.
TEST(SsStatementSet, UnknownCompanyKindReadsNothing)
{
    LedgerImage image(kOlder);
    image.amount(0, 76, "4000");
    const QString root = treeWith(QStringLiteral("setkind"), {{QStringLiteral("KEN07"), QStringLiteral("決財務台帳"), image.bytes()}});
    ReviewDataOverride data;
    // A full copy, so that the comparison covers the whole data set and not just the cash line the
    // ledger would fill.
    const ReviewDataSet before = data.data();
    SsConversionContext context;
    ReadStatementSet(context, 0, QStringLiteral("houjin"), 3, root, kCode);   // compared exactly
    EXPECT_TRUE(data.data() == before);
}

// One ledger drives the whole chain: header, side business, cost report, settling, statements,
// notes and free names. The share of 3 can be followed through it: it leaves the salaries (800 - 3
// = 797) and enters the cost of construction (200 + 3 = 203, with materials 303).
TEST(SsStatementSet, CorporationYear)
{
    LedgerImage image(kOlder);
    image.small(0, 11, "21").small(2, 11, "20").small(2, 22, "4").small(2, 33, "1");
    image.small(3, 11, "21").small(3, 22, "3").small(3, 33, "31");
    image.amount(56, 333, "15").amount(64, 333, "5");                         // side business 0 and 4
    image.amount(51, 117, "3");                                              // SG&A share 1 (salaries)
    image.amount(0, 333, "100").amount(4, 333, "200");                       // materials, labour
    image.amount(0, 76, "5000").amount(0, 117, "900").amount(0, 128, "700");   // cash, building
    image.amount(0, 374, "1234");                                            // unappropriated profit
    image.amount(1, 292, "800");                                             // salaries
    image.amount(7, 374, "22").amount(8, 374, "23");                         // appropriation 22 and 23
    image.label(2, 429, QStringLiteral("重要な会計方針"), 24);                // note 1
    image.label(3, 429, QString(), 24);                                       // note 2: blanks
    image.label(23, 429, QStringLiteral("注記表２"), 24);                     // note table 2 (0, 0)
    image.label(20, 395, QStringLiteral("修繕引当金"), 24);                   // free name 121
    image.label(9, 395, QStringLiteral("別途積立金"), 24);                    // appropriation name 31
    const QString root = treeWith(QStringLiteral("corp"), {{QStringLiteral("KEN07"), QStringLiteral("決財務台帳"), image.bytes()}});

    for (const qint16 inputMode : {qint16(-1), qint16(0)}) {
        ReviewDataOverride data;
        ReviewDataSet &d = data.data();
        // Must be set before the read, because note 0 is worded from it: -1 gives the
        // tax-exclusive text, 0 the tax-inclusive one.
        d.gtTaxSetting.InputMode = inputMode;
        SsConversionContext context;
        ReadStatementSet(context, 0, kHoujin, 2, root, kCode);
        const CustomerPeriods &periods = customerData().gtCustomerPeriods;
        EXPECT_EQ(periods.PeriodNo[0], QStringLiteral("21"));
        EXPECT_EQ(periods.StartDate[0], QStringLiteral("平成20年04月01日"));
        EXPECT_EQ(periods.EndDate[0], QStringLiteral("平成21年03月31日"));
        EXPECT_EQ(text(d.gtKengyoCostDetails.Amount(0, 0)), QStringLiteral("15"));
        EXPECT_EQ(text(d.gtKengyoCostDetails.Amount(4, 0)), QStringLiteral("5"));
        EXPECT_EQ(text(d.gtCostReportDetails.MaterialAmount[0]), QStringLiteral("100"));
        EXPECT_EQ(text(d.gtCostReportDetails.ExpenseAmount[12]), QStringLiteral("3"));   // the share, settled
        EXPECT_EQ(d.gtHojinBSLines.Amount[0], QStringLiteral("5000"));
        // Acquisition cost less book value of the building: 900 - 700 = 200.
        EXPECT_EQ(d.gtFixedAssetRegister.Column3[0], QStringLiteral("200"));
        EXPECT_EQ(d.gtHojinBSLines.Amount[90], QStringLiteral("1234"));
        // The share moved to the cost report appears as a negative row of its own, and the
        // salaries row is not reduced.
        EXPECT_EQ(d.gtHojinPLBreakdown.Amount(5, 6), QStringLiteral("-3"));
        EXPECT_EQ(d.gtHojinPLLines.Amount[10], QStringLiteral("797"));
        // 完成工事原価: materials 100 | labour 200 with the personnel share 3.
        EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 0), QStringLiteral("100"));
        EXPECT_EQ(d.gtHojinPLBreakdown.Amount(2, 1), QStringLiteral("203"));
        EXPECT_EQ(d.gtHojinPLLines.Amount[3], QStringLiteral("303"));
        EXPECT_EQ(d.gtAppropriationDetails.Amount(0, 0), vb::Variant(QStringLiteral("1234")));
        EXPECT_EQ(text(d.gtAppropriationDetails.Amount(22, 0)), QStringLiteral("22"));
        EXPECT_EQ(text(d.gtAppropriationDetails.Amount(23, 0)), QStringLiteral("23"));
        EXPECT_EQ(zaimuNote(d.gtZaimuNotes[0], 0), inputMode ? QStringLiteral("税抜き処理方式") : QStringLiteral("税込み処理方式"));
        EXPECT_EQ(zaimuNote(d.gtZaimuNotes[0], 1), QStringLiteral("重要な会計方針"));
        EXPECT_EQ(zaimuNote(d.gtZaimuNotes[0], 2), QString());   // blanks trim to nothing
        EXPECT_EQ(zaimuNote(d.gtZaimuNotes[0], 41), QStringLiteral("0"));
        EXPECT_EQ(zaimuNote(d.gtZaimuNotes[0], 78), QStringLiteral("注記表２"));
        // Free names go to slot 0, which the driver copies into the year's slot.
        EXPECT_EQ(d.gtHojinZaimu[0].BSName[121], QStringLiteral("修繕引当金"));
        EXPECT_EQ(d.gtHojinZaimu[0].ApprName[31], QStringLiteral("別途積立金"));
    }
}

// Uses set 1, so the ledger sits in KEN14 with the keyword ending in 2. The labour line must be
// 100 + 40 = 140 for all four tax codes; which codes recalculate it is shown by the next test.
TEST(SsStatementSet, SoleProprietorYearAndLabourLine)
{
    LedgerImage image(kKojinRow);
    image.amount(0, 76, "300").amount(4, 117, "50");                 // cash, tools
    image.amount(8, 199, "100").amount(22, 199, "40");               // 労務費 and 労務外注費
    image.label(14, 144, QStringLiteral("賞与引当"), 12);            // provision name
    image.amount(15, 76, "9").label(15, 62, QStringLiteral("仮払金"));   // ranked candidate 0
    const QString root = treeWith(QStringLiteral("kojin"), {{QStringLiteral("KEN14"), QStringLiteral("決財務台帳2"), image.bytes()}});
    for (const qint16 taxCode : {qint16(2), qint16(3), qint16(4), qint16(5)}) {
        ReviewDataOverride data;
        ReviewDataSet &d = data.data();
        SsConversionContext context;
        ReadStatementSet(context, 1, kKojin, taxCode, root, kCode);
        EXPECT_EQ(d.gtKojinBSLines.Amount[0], QStringLiteral("300"));
        EXPECT_EQ(d.gtKojinBSLines.Amount[12], QStringLiteral("50"));
        // This name keeps its padding: three two-byte characters and eight blanks fill the 14
        // bytes from column 62 to the amount at 76. The provision name below is trimmed, so the
        // two must not be compared alike.
        EXPECT_EQ(d.gtKojinBSBreakdown.Name(7, 1), QStringLiteral("仮払金        "));
        EXPECT_EQ(d.gtKojinPLLines.Amount[4], QStringLiteral("140"));
        EXPECT_EQ(d.gtKojinZaimu[0].BSName[52], QStringLiteral("賞与引当"));
        EXPECT_EQ(d.gtKojinZaimu[1].BSName[52], QString());
    }
}

// Tax codes 2 and 4 replace the line by the sum of its breakdown rows; 3 and 5 must not touch it.
TEST(SsStatementSet, LabourLineIsRecalculatedForTaxCodesTwoAndFour)
{
    for (const qint16 taxCode : {qint16(2), qint16(3), qint16(4), qint16(5)}) {
        ReviewDataOverride data;
        ReviewDataSet &d = data.data();
        d.gtKojinPLBreakdown.Amount(3, 0) = QStringLiteral("100");
        d.gtKojinPLBreakdown.Amount(3, 1) = QStringLiteral("40");
        // Not a number, so it counts as 0 in the sum, 100 + 40 + 0 = 140, and does not stop the
        // calculation.
        d.gtKojinPLBreakdown.Amount(3, 2) = QStringLiteral("x");
        d.gtKojinPLLines.Amount[4] = QStringLiteral("as read");
        RecalcKojinLabourLine(0, taxCode);
        const bool recalculated = taxCode == 2 || taxCode == 4;
        EXPECT_EQ(d.gtKojinPLLines.Amount[4], recalculated ? QStringLiteral("140") : QStringLiteral("as read")) << taxCode;
    }
}
