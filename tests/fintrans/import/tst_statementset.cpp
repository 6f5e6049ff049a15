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

// Row lengths given to LedgerImage. An image must go to the reader of its own generation: kOlder
// to the plain functions, kNewer to those ending in _N.
constexpr int kOlder = 454;
constexpr int kNewer = 370;
constexpr int kKojin = 252;
const QString kCode = QStringLiteral("000321");

// Amounts are compared as decimal text, so a failure shows the value itself.
QString text(const vb::Variant &value)
{
    return value.toDecimal().toString();
}

// A tree holding the given tables for company kCode: (folder, keyword, bytes).
struct TableSpec final
{
    QString folder;
    QString keyword;
    QByteArray bytes;
};

// Builds a fresh folder tree in which every table gets its own number, counted up from 70, and is
// listed in its folder's catalogue under keyword plus company code.
QString treeWith(const QString &name, const QList<TableSpec> &tables)
{
    const QString root = testsupport::freshFolder(name);
    const sstest::SsTreeBuilder tree(root);
    QMap<QString, sstest::CataloguePage> pages;
    int table = 70;
    for (const TableSpec &spec : tables) {
        pages[spec.folder].entries.append({spec.keyword + kCode, table});
        tree.writeTable(spec.folder, table, 453, spec.bytes);
        ++table;
    }
    // Catalogues are written after the loop because several tables may share a folder; each
    // folder's entries have to be collected on one page first.
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        tree.writeCatalogue(it.key(), sstest::catalogue({it.value()}));
    // An index cached from an earlier tree would otherwise still be used for lookups in this one.
    mdlConvertSSCommon::ClearIndexFileCache();
    return root;
}

} // namespace

TEST(SsPeriodHeader, NumberAndDates)
{
    ReviewDataOverride data;
    CustomerPeriods &periods = customerData().gtCustomerPeriods;
    // The start fields of the image are empty, so this old text must be replaced by an empty one,
    // not kept.
    periods.StartDate[2] = QStringLiteral("old");
    LedgerImage image(kNewer);
    image.small(0, 11, "12");
    image.small(3, 11, "18").small(3, 22, "3").small(3, 33, "31");   // end only; start fields empty
    ReadPeriodHeader_N(image.file(), 2);
    EXPECT_EQ(periods.PeriodNo[2], QStringLiteral("12"));
    EXPECT_EQ(periods.StartDate[2], QString());
    EXPECT_EQ(periods.EndDate[2], QStringLiteral("平成18年03月31日"));

    LedgerImage older(kOlder);
    // Row 2 holds the start date, with year, month and day at offsets 11, 22 and 33; the period
    // number in row 0 is left unset.
    older.small(2, 11, "17").small(2, 22, "4").small(2, 33, "1");
    ReadPeriodHeader(older.file(), 1);
    EXPECT_EQ(periods.PeriodNo[1], QString());   // zero bytes carry no sign: not a number
    EXPECT_EQ(periods.StartDate[1], QStringLiteral("平成17年04月01日"));
}

TEST(SsCostReport, ReadsDetailsAndTotalsOfBothGenerations)
{
    // Both generations get the same amounts and differ in row length alone, so differing totals
    // come from the reader.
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
    // The reader does not fill total 6; the preset 99 has to survive the call.
    context.mvarCostTotals[1][6] = vb::Decimal(99);
    ReadCostReport(context, 1, image(kOlder));
    const auto &t = context.mvarCostTotals[1];
    const auto &d = reviewData().gtCostReportDetails;
    const struct
    {
        // Total 0 is 100 + 50 - 30 = 120, as row 3 is subtracted. Labour is 200 + 7 = 207 and
        // outsourcing 300 + 9 = 309.
        int index;
        int expected;
    } totals[] = {{0, 120}, {1, 207}, {2, 60}, {3, 309}, {4, 45}, {5, 80}, {6, 99}, {7, 45}};
    for (const auto &total : totals)
        EXPECT_EQ(t[std::size_t(total.index)], vb::Decimal(total.expected)) << "t" << total.index;
    EXPECT_EQ(text(d.ExpenseAmount[21]), QStringLiteral("5"));
    EXPECT_EQ(text(d.WipAmount[0]), QStringLiteral("11"));
    EXPECT_EQ(text(d.WipAmount[1]), QStringLiteral("4"));

    SsConversionContext newer;
    ReadCostReport_N(newer, 1, image(kNewer));
    EXPECT_EQ(newer.mvarCostTotals[1][1], vb::Decimal(200));   // 労務費 10 is not read
    EXPECT_EQ(newer.mvarCostTotals[1][3], vb::Decimal(300));   // 外注費 0 reads one row
}

TEST(SsCostReport, SettlingSpreadsWorkInProgressAndShares)
{
    // In the second case D is 150 - 50 and T is 100 + 200 + 300 + 400. Material, labour and
    // outsourcing take 10, 20 and 30; expenses take the remaining 40, giving 440, plus 2 from the
    // shares, giving 442. The first case shows the shares alone: 400 + 2.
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
        // Twenty share rows are written: 50 to 66 for k up to 16, then 68 to 70, so row 67 is
        // skipped.
        for (int k = 0; k < 20; ++k)
            image.amount(k < 17 ? 50 + k : 51 + k, 117, k == 0 || k == 1 || k == 5 ? "1" : "0");
        image.amount(55, 117, "2");   // share 5 = 2, shares 0 and 1 = 1
        // Settling uses the shares and cost totals that both readers leave in the context, so it
        // has to come after them.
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
        // Settling clears the shares once they are spread, so they cannot be added a second time.
        EXPECT_EQ(context.mvarSgaToCost, (std::array<vb::Decimal, 21>{}));
    }
}
