// The sole proprietor's statements (252-byte rows) and the spread of the work in progress over
// the cost elements.

#include "ledgerimage.h"

#include <reviewdata.h>
#include <ssstatementledgers.h>

#include <gtest/gtest.h>

using namespace fintrans;
using namespace fintrans::mdlConvertSSToZaimu;
using sstest::LedgerImage;

namespace {

// Checks the sole proprietor's balance sheet and profit and loss readers on images built in
// memory, and the function that spreads the change in work in progress over the cost elements. In
// the statement tests amounts and labels go into a LedgerImage, the reader moves them into the
// shared review data, and the test reads them back. The spread tests need no ledger: they write
// the cost report lines and the two work in progress amounts straight into the review data. In
// both cases the ReviewDataOverride must exist before data is written or read.
constexpr int kRow = 252;
// Rows of the twelve ranked-list candidates (amount at 76, name at 62).
constexpr int kCandidateRows[] = {15, 16, 12, 13, 14, 17, 18, 19, 20, 21, 22, 23};

} // namespace

TEST(SsKojinBS, OnlyCandidateThreeNonZero)
{
    ReviewDataOverride data;
    data.data().gtKojinBSBreakdown.Name(7, 3) = QStringLiteral("default");
    LedgerImage image(kRow);
    // All twelve candidates have labels, so an unused label turning up in a name would be noticed.
    for (int i = 0; i < 12; ++i)
        image.label(kCandidateRows[i], 62, QStringLiteral("N%1").arg(i));
    image.amount(kCandidateRows[3], 76, "100");
    image.amount(11, 76, "5");   // line 0 売掛金（兼業）
    ReadKojinBS(0, image.file());
    const auto &b = reviewData().gtKojinBSBreakdown;
    EXPECT_EQ(b.Amount(7, 1), QStringLiteral("100"));
    EXPECT_EQ(b.Name(7, 1), QStringLiteral("N3            "));
    EXPECT_EQ(b.Amount(7, 2), QStringLiteral("0"));
    EXPECT_EQ(b.Name(7, 2), QStringLiteral("N0            "));
    EXPECT_EQ(b.Amount(7, 3), QStringLiteral("0"));
    EXPECT_EQ(b.Name(7, 3), QStringLiteral("default"));
    EXPECT_EQ(b.Amount(7, 4), QStringLiteral("0"));
    EXPECT_EQ(reviewData().gtKojinBSLines.Amount[7], QStringLiteral("105"));
}

TEST(SsKojinBS, TenCandidatesTiesAndLineFour)
{
    ReviewDataOverride data;
    LedgerImage image(kRow);
    // Candidates 0-9 with 10, 20, ..., 100, except that candidate 7 equals candidate 2 (30).
    for (int i = 0; i < 10; ++i) {
        // Candidate 7 would have 80 by the formula; giving it 30 creates the tie with candidate 2,
        // which keeps the earlier place and so the last line of its own.
        image.amount(kCandidateRows[i], 76, QByteArray::number(i == 7 ? 30 : (i + 1) * 10).constData());
        image.label(kCandidateRows[i], 62, QStringLiteral("N%1").arg(i));
    }
    image.amount(11, 76, "7");
    ReadKojinBS(0, image.file());
    const auto &b = reviewData().gtKojinBSBreakdown;
    // Order: 100 (9), 90 (8), 70 (6), 60 (5), 50 (4), 40 (3), 30 (2), 30 (7), 20 (1), 10 (0).
    const struct
    {
        int line;
        const char *amount;
        const char *name;
    } expected[] = {{1, "100", "N9"}, {2, "90", "N8"}, {3, "70", "N6"}, {5, "60", "N5"},
                    {6, "50", "N4"},  {7, "40", "N3"}, {8, "30", "N2"}};
    for (const auto &e : expected) {
        EXPECT_EQ(b.Amount(7, e.line), QString::fromLatin1(e.amount)) << e.line;
        EXPECT_EQ(b.Name(7, e.line).trimmed(), QString::fromLatin1(e.name)) << e.line;
    }
    // The merged line holds candidates 7, 1 and 0: 30 + 20 + 10 = 60. Candidates 10 and 11 are
    // zero and add neither amount nor name.
    EXPECT_EQ(b.Amount(7, 9), QStringLiteral("60"));
    EXPECT_EQ(b.Name(7, 9), QStringLiteral("N7            /N1            /N0            "));
    EXPECT_EQ(b.Amount(7, 4), QStringLiteral("0"));
    EXPECT_EQ(reviewData().gtKojinBSLines.Amount[7], QStringLiteral("507"));
}

// Covers the ways a cell gets its value other than by ranking: a sum of rows, a name taken from
// the ledger, and an amount copied straight to a line.
TEST(SsKojinBS, ItemsLinesAndLedgerNames)
{
    ReviewDataOverride data;
    LedgerImage image(kRow);
    image.amount(5, 158, "3").amount(6, 158, "4");                                  // item 20 line 3 sums two rows
    // The label starts at 144, 14 bytes before its amount. Its five characters take 10 bytes, so
    // the name read back ends in four blanks.
    image.amount(26, 158, "9").label(26, 144, QStringLiteral("預り保証金"));        // item 26 line 0
    image.amount(39, 158, "-250");                                                  // 事業主利益 copy
    image.amount(0, 117, "800").amount(1, 117, "200");                              // 建物・構築物
    ReadKojinBS(0, image.file());
    const ReviewDataSet &d = reviewData();
    EXPECT_EQ(d.gtKojinBSBreakdown.Amount(20, 3), QStringLiteral("7"));
    EXPECT_EQ(d.gtKojinBSLines.Amount[23], QStringLiteral("7"));
    EXPECT_EQ(d.gtKojinBSBreakdown.Name(26, 0), QStringLiteral("預り保証金    "));
    EXPECT_EQ(d.gtKojinBSLines.Amount[30], QStringLiteral("9"));
    EXPECT_EQ(d.gtKojinBSLines.Amount[36], QStringLiteral("-250"));
    EXPECT_EQ(d.gtKojinBSLines.Amount[10], QStringLiteral("1000"));
    EXPECT_EQ(d.gtKojinBSLines.Amount[9], QStringLiteral("0"));   // subtotals come later
    EXPECT_EQ(SumKojinBSItem(9, 3).toDecimal(), vb::Decimal(1000));
}

TEST(SsKojinPL, CellsAndLines)
{
    ReviewDataOverride data;
    LedgerImage image(kRow);
    // Each of the eight rows holds 1, so a skipped row would give 7 instead of 8.
    for (int row = 41; row <= 48; ++row)
        image.amount(row, 240, "1");                                     // item 22 line 7: eight rows
    image.amount(43, 199, "5").amount(44, 199, "6").amount(45, 199, "7");   // 雑損失 -> line 36
    image.amount(8, 199, "100").amount(22, 199, "40").amount(9, 199, "2");  // 労務費 -> line 4
    ReadKojinPL(0, image.file());
    const ReviewDataSet &d = reviewData();
    EXPECT_EQ(d.gtKojinPLBreakdown.Amount(22, 7), QStringLiteral("8"));
    EXPECT_EQ(d.gtKojinPLLines.Amount[29], QStringLiteral("8"));
    EXPECT_EQ(d.gtKojinPLLines.Amount[36], QStringLiteral("18"));
    EXPECT_EQ(d.gtKojinPLLines.Amount[4], QStringLiteral("142"));
    EXPECT_EQ(d.gtKojinPLBreakdown.Amount(3, 1), QStringLiteral("40"));
}

namespace {

// Decimal texts for cost elements 0 to 6, the last being the total, and for the opening and
// closing work in progress. Texts keep the 28 decimals of the ninths case exact.
struct Elements final
{
    const char *e[7];
    const char *opening;
    const char *closing;
};

// Each text must be a valid decimal, because the parse result is dereferenced at once. Element 7
// is left untouched for the test that sets it itself.
void setElements(ReviewDataSet &d, const Elements &x)
{
    for (int i = 0; i < 7; ++i)
        d.gtCostReportLines.Amount[std::size_t(i)] = vb::Variant(*vb::Decimal::parse(QString::fromLatin1(x.e[i])));
    d.gtCostReportDetails.WipAmount[0] = vb::Variant(*vb::Decimal::parse(QString::fromLatin1(x.opening)));
    d.gtCostReportDetails.WipAmount[1] = vb::Variant(*vb::Decimal::parse(QString::fromLatin1(x.closing)));
}

// Tells an Empty result from a zero, a difference the cases with E1 = 0 and T = 0 depend on.
QString element(int n)
{
    const vb::Variant value = GetCostElementWithWip(n);
    return value.isEmpty() ? QStringLiteral("empty") : value.toDecimal().toString();
}

} // namespace

TEST(SsWipSpread, SpreadsTheChangeOverTheElements)
{
    // D is opening minus closing and T is element 6. An element grows by its share of D / T: with
    // D = 100 and T = 1000, 100 becomes 110. Elements 2 and 5 stand outside the total, as 100 +
    // 200 + 300 + 400 is already 1000. The remainder goes to one element so that the parts still
    // add up to T + D: 1.11…1 + 4.44…5 + 4.44…4 is exactly 10.
    const struct
    {
        Elements input;
        const char *expected[7];
    } cases[] = {
        // The worked example: D = 100, s3 takes the remainder.
        {{{"100", "200", "50", "300", "400", "40", "1000"}, "150", "50"}, {"110", "220", "55", "330", "440", "44", "1100"}},
        // D = 0: unchanged, whatever T is.
        {{{"100", "200", "50", "300", "400", "40", "0"}, "70", "70"}, {"100", "200", "50", "300", "400", "40", "0"}},
        // s1 and s3 equal and largest: s1 takes the remainder that ninths leave.
        {{{"1", "4", "0", "0", "4", "0", "9"}, "1", "0"},
         {"1.1111111111111111111111111111", "4.4444444444444444444444444445", "0", "0",
          "4.4444444444444444444444444444", "0", "10"}},
        // E1 = 0: labour subcontracting cannot be moved and stays empty.
        {{{"100", "0", "0", "300", "400", "40", "800"}, "80", "0"}, {"110", "0", "empty", "330", "440", "44", "880"}},
        // Negative D shrinks every element.
        {{{"100", "200", "50", "300", "400", "40", "1000"}, "0", "100"}, {"90", "180", "45", "270", "360", "36", "900"}},
        // T = 0: element 0 and 6 give D, the others are empty.
        {{{"0", "0", "0", "0", "0", "0", "0"}, "30", "10"}, {"20", "empty", "empty", "empty", "empty", "empty", "20"}},
    };
    for (const auto &c : cases) {
        // A new override for each case keeps the amounts of one case out of the next.
        ReviewDataOverride data;
        setElements(data.data(), c.input);
        for (int n = 0; n < 7; ++n)
            EXPECT_EQ(element(n), QString::fromLatin1(c.expected[n])) << c.input.e[6] << " element " << n;
    }
}

// Although D is 100 here, element 7 comes back exactly as stored; even a text that is no number
// passes through.
TEST(SsWipSpread, ElementSevenIsNotSpread)
{
    ReviewDataOverride data;
    setElements(data.data(), {{"100", "200", "50", "300", "400", "40", "1000"}, "150", "50"});
    data.data().gtCostReportLines.Amount[7] = vb::Variant(QStringLiteral("x"));
    EXPECT_EQ(GetCostElementWithWip(7), vb::Variant(QStringLiteral("x")));
}
