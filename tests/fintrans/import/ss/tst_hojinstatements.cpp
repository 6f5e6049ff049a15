// The corporation balance sheet and profit and loss read from statement ledger images, and the
// integrity of every offset table of the statement readers. Offsets are written as row and
// position of the ledger's grid (454-byte rows older, 370 newer).

#include "ledgerimage.h"

#include <reviewdata.h>
#include <ssledgertables.h>
#include <ssstatementledgers.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace fintrans;
using namespace fintrans::mdlConvertSSToZaimu;
using sstest::LedgerImage;

namespace {

// Runs the corporation readers on ledger images built in memory: a test puts packed amounts and
// labels at a row and position, passes image.file() to the older or the newer reader and compares
// the texts left in the review data. The readers write to shared state, so a ReviewDataOverride
// exists before a reader runs, and results are taken from reviewData() or from the override's
// data(). The row length given to LedgerImage must fit the reader called, because one row and
// position is a different byte in each layout. The offset tables are checked separately, without
// an image.
constexpr int kOlder = 454;
constexpr int kNewer = 370;

// List A candidates of the older ledger as (row, position) of their amount field; the label is
// 14 bytes before it. Candidate 6 also adds 24:76.
constexpr int kListARows[] = {34, 33, 26, 27, 28, 29, 36, 25, 30, 31, 32};

// A label as stored: the text and the blanks that fill its 14 CP932 bytes (a kanji takes two).
QString padded(const QString &text)
{
    // Counts bytes, not characters: "候補10" is 2 + 2 + 1 + 1 = 6 bytes, so 8 blanks follow. The
    // text must fit in 14 bytes for the result to equal a stored label.
    qsizetype bytes = 0;
    for (const QChar c : text)
        bytes += c.unicode() < 0x80 ? 1 : 2;
    return text + QString(14 - bytes, QLatin1Char(' '));
}

// Takes the cells of a breakdown table as well as a plain array of lines. An empty container also
// gives true, so the check says nothing about the number of elements.
bool allTextsAre(const auto &cells, const QString &text)
{
    return std::all_of(cells.begin(), cells.end(), [&text](const QString &t) { return t == text; });
}

} // namespace

// The tables hold row, position and the finished offset side by side, so a mistyped number in one
// of them shows up as a mismatch. In the older ledger, row 77 position 210 must give 77 × 454 +
// 210 = 35168.
TEST(SsLedgerTables, EveryOffsetIsRowTimesLengthPlusPosition)
{
    for (const auto &table : ssledger::ledgerOffsetTables()) {
        // An empty table would pass the inner loop without a single comparison.
        ASSERT_FALSE(table.fields.empty()) << table.name;
        for (const auto &field : table.fields) {
            EXPECT_EQ(field.offset, qint32(field.row) * table.rowLength + field.position)
                << table.name << " target " << field.target << " line " << field.line;
            // Catches an offset that agrees with its own row and position but whose position is
            // not one of the columns listed for the table.
            EXPECT_NE(std::find(table.positions.begin(), table.positions.end(), field.position),
                      table.positions.end())
                << table.name << " offset " << field.offset;
        }
    }
}

// Candidate 0 takes the first ranked line even with amount 0, so its name appears for an empty
// file. The older reader takes that name from the ledger, the newer one from a fixed text.
TEST(SsHojinBS, EmptyFileGivesZerosAndCandidateZeroAlone)
{
    for (const bool older : {true, false}) {
        ReviewDataOverride data;
        ReviewDataSet &d = data.data();
        // Stale values are planted first: the amounts must be overwritten with "0", while the
        // register's Column4 and a name that no candidate reaches must survive the read.
        d.gtHojinBSBreakdown.Amount(3, 0) = QStringLiteral("77");
        d.gtHojinBSLines.Amount[55] = QStringLiteral("9");
        d.gtFixedAssetRegister.Column4[0] = QStringLiteral("建物");
        d.gtHojinBSBreakdown.Name(11, 2) = QStringLiteral("default");
        const SsLedgerFile empty = SsLedgerFile::fromBytes(QByteArray());
        older ? ReadHojinBS(empty) : ReadHojinBS_N(empty);
        EXPECT_TRUE(allTextsAre(d.gtHojinBSBreakdown.Amount.cells, QStringLiteral("0"))) << older;
        EXPECT_TRUE(allTextsAre(d.gtHojinBSLines.Amount, QStringLiteral("0"))) << older;
        EXPECT_TRUE(allTextsAre(d.gtFixedAssetRegister.Column1, QStringLiteral("0")));
        EXPECT_TRUE(allTextsAre(d.gtFixedAssetRegister.Column2, QStringLiteral("0")));
        EXPECT_TRUE(allTextsAre(d.gtFixedAssetRegister.Column3, QStringLiteral("0")));
        EXPECT_EQ(d.gtFixedAssetRegister.Column4[0], QStringLiteral("建物"));
        // Names past the end of the file are empty, not NUL characters.
        EXPECT_EQ(d.gtHojinBSBreakdown.Name(11, 1), older ? QString() : QStringLiteral("未収金"));
        EXPECT_EQ(d.gtHojinBSBreakdown.Name(23, 0), older ? QString() : QStringLiteral("出資金"));
        EXPECT_EQ(d.gtHojinBSBreakdown.Name(11, 2), QStringLiteral("default"));   // no candidate reached it
    }
}

TEST(SsHojinBS, RankedListAOrdersSumsAndJoins)
{
    ReviewDataOverride data;
    LedgerImage image(kOlder);
    // Amounts 100, 200, ..., 1100 in candidate order, so the order is reversed.
    for (int i = 0; i < 11; ++i) {
        image.amount(kListARows[i], 76, QByteArray::number((i + 1) * 100).constData());
        // The label carries the candidate number, so the name found on a line tells which
        // candidate was placed there.
        image.label(kListARows[i], 62, QStringLiteral("候補%1").arg(i));
    }
    // The extra 5 leaves candidate 6 in its rank between 800 and 600, so only the amount shows
    // whether the second cell was added.
    image.amount(24, 76, "5");        // candidate 6 adds 24:76: 705
    image.amount(35, 76, "40").amount(23, 76, "2");   // fixed detail line 5: 15966 + 10518
    ReadHojinBS(image.file());
    const auto &b = reviewData().gtHojinBSBreakdown;
    const struct
    {
        int line;
        const char *amount;
        int candidate;
    } placed[] = {{1, "1100", 10}, {2, "1000", 9}, {3, "900", 8}, {4, "800", 7}, {6, "705", 6},
                  {7, "600", 5},   {8, "500", 4},  {9, "400", 3}};
    for (const auto &p : placed) {
        EXPECT_EQ(b.Amount(11, p.line), QString::fromLatin1(p.amount)) << p.line;
        EXPECT_EQ(b.Name(11, p.line), padded(QStringLiteral("候補%1").arg(p.candidate))) << p.line;
    }
    EXPECT_EQ(b.Amount(11, 5), QStringLiteral("42"));
    EXPECT_EQ(b.Amount(11, 10), QStringLiteral("600"));   // 300 + 200 + 100
    // The joined name follows the ranking, not the candidate numbers, and keeps the blanks of each
    // label; trimming the parts would change the text.
    EXPECT_EQ(b.Name(11, 10), padded(QStringLiteral("候補2")) + QLatin1Char('/') + padded(QStringLiteral("候補1"))
                                  + QLatin1Char('/') + padded(QStringLiteral("候補0")));
    // 6005 is the sum of the eight ranked lines, 1100 + 1000 + 900 + 800 + 705 + 600 + 500 + 400.
    EXPECT_EQ(reviewData().gtHojinBSLines.Amount[11], QStringLiteral("6647"));   // 6005 + 600 + 42
}

// Equal amounts keep candidate order, so candidate 1 comes before candidate 3 at 50. Candidate 0
// is ranked by its amount 0, below the fifties and above -7, and a negative amount still gets a
// line.
TEST(SsHojinBS, RankedListTiesZerosAndNegatives)
{
    ReviewDataOverride data;
    LedgerImage image(kNewer);
    // List B of the newer ledger: candidate 0 at 17:169 (amount 0), 1 at 18:169, 2 at 19:169, ...
    image.amount(18, 169, "50").amount(19, 169, "-7").amount(20, 169, "50").amount(22, 169, "80");
    ReadHojinBS_N(image.file());
    const auto &b = reviewData().gtHojinBSBreakdown;
    const struct
    {
        int line;
        const char *amount;
        const char16_t *name;
    } expected[] = {{0, "80", u"礼金・敷金"}, {1, "50", u"貸付信託"}, {2, "50", u"投資不動産"},
                    {3, "0", u"出資金"},      {4, "-7", u"投資信託"}, {5, "0", nullptr}};
    for (const auto &e : expected) {
        EXPECT_EQ(b.Amount(23, e.line), QString::fromLatin1(e.amount)) << e.line;
        if (e.name)
            EXPECT_EQ(b.Name(23, e.line), QString::fromUtf16(e.name)) << e.line;
    }
    // The line is the sum of the ranked amounts with the negative one included: 80 + 50 + 50 + 0 -
    // 7 = 173.
    EXPECT_EQ(reviewData().gtHojinBSLines.Amount[43], QStringLiteral("173"));
}

// Runs the same image with and without the marker byte, so item 59 is the part that changes and
// the other amounts must come out alike in both passes.
TEST(SsHojinBS, MarkerItemAndFixedFields)
{
    for (const bool withMarker : {false, true}) {
        ReviewDataOverride data;
        LedgerImage image(kOlder);
        image.amount(77, 210, "300");   // 35168: item 59 line 0
        if (withMarker)
            image.raw(34957, QByteArray("$"));
        // With 1, 2 and 4 each subset has its own sum, so a total of 7 proves that each row was
        // added exactly once.
        image.amount(0, 210, "1").amount(1, 210, "2").amount(2, 210, "4");   // item 32 line 0 sums three
        image.amount(0, 374, "-900");                                          // 当期未処分利益 -> line 90
        ReadHojinBS(image.file());
        const ReviewDataSet &d = reviewData();
        EXPECT_EQ(d.gtHojinBSLines.Amount[94], withMarker ? QStringLiteral("300") : QStringLiteral("0"));
        EXPECT_EQ(d.gtHojinBSBreakdown.Amount(59, 0), withMarker ? QStringLiteral("300") : QStringLiteral("0"));
        EXPECT_EQ(d.gtHojinBSBreakdown.Amount(32, 0), QStringLiteral("7"));
        EXPECT_EQ(d.gtHojinBSLines.Amount[56], QStringLiteral("7"));
        EXPECT_EQ(d.gtHojinBSLines.Amount[90], QStringLiteral("-900"));
        EXPECT_EQ(d.gtHojinBSLines.Amount[13], QStringLiteral("0"));   // totals wait for the recalculation
    }
}

// A provision name is taken from the ledger only when its amount is not zero, and the register
// columns are summed into the balance sheet lines.
TEST(SsHojinBS, RegisterAndNewerProvisionNames)
{
    ReviewDataOverride data;
    ReviewDataSet &d = data.data();
    d.gtHojinBSBreakdown.Name(42, 1) = QStringLiteral("賞与引当金");
    LedgerImage image(kNewer);
    image.amount(27, 210, "0").label(27, 196, QStringLiteral("修繕"));      // (42, 1) amount 0: name kept
    // The stored label keeps its 14-byte padding and the suffix 引当金 is appended after the blanks,
    // which is why the expected name has blanks in the middle.
    image.amount(28, 210, "12").label(28, 196, QStringLiteral("賞与"));     // (42, 2)
    image.amount(3, 117, "1000").amount(3, 128, "600");                      // entry 1, one row
    image.amount(0, 117, "500").amount(0, 128, "400");                       // entry 0
    image.amount(10, 117, "30").amount(11, 117, "5").amount(10, 128, "20");  // entry 13 sums two rows
    image.amount(8, 128, "7000");                                            // 土地, book value only
    ReadHojinBS_N(image.file());
    EXPECT_EQ(d.gtHojinBSBreakdown.Name(42, 1), QStringLiteral("賞与引当金"));
    EXPECT_EQ(d.gtHojinBSBreakdown.Name(42, 2), padded(QStringLiteral("賞与")) + QStringLiteral("引当金"));
    EXPECT_EQ(d.gtHojinBSLines.Amount[67], QStringLiteral("12"));
    EXPECT_EQ(d.gtFixedAssetRegister.Column1[1], QStringLiteral("1000"));
    EXPECT_EQ(d.gtFixedAssetRegister.Column2[1], QStringLiteral("600"));
    EXPECT_EQ(d.gtHojinBSLines.Amount[14], QStringLiteral("1500"));
    EXPECT_EQ(d.gtHojinBSLines.Amount[16], QStringLiteral("1000"));
    EXPECT_EQ(d.gtHojinBSLines.Amount[23], QStringLiteral("35"));
    EXPECT_EQ(d.gtHojinBSLines.Amount[25], QStringLiteral("20"));
    EXPECT_EQ(d.gtHojinBSLines.Amount[26], QStringLiteral("7000"));
    EXPECT_EQ(d.gtFixedAssetRegister.Column3[1], QStringLiteral("0"));
}

// One set of cells goes through both readers: the tax line and (3, 1) must agree, while item 17
// and the sales line show where the layouts differ.
TEST(SsHojinPL, TaxLineAndGenerationDifferences)
{
    for (const bool older : {true, false}) {
        ReviewDataOverride data;
        LedgerImage image(older ? kOlder : kNewer);
        image.amount(56, 251, "300").amount(57, 251, "200").amount(58, 251, "20");   // item 35
        // The older reader takes row 40 and the newer one row 41, so different amounts reveal
        // which row was used.
        image.amount(40, 292, "11").amount(41, 292, "22");                           // item 17
        // The older reader adds the three rows to 7, the newer one only the first two to 3.
        image.amount(0, 251, "1").amount(1, 251, "2").amount(2, 251, "4");          // sales
        image.amount(56, 333, "10").amount(63, 333, "3");                            // (3, 1) = 10 - 3
        // A default context holds cost shares of zero, so the amounts checked below come from the
        // image alone.
        const SsConversionContext context;
        older ? ReadHojinPL(context, image.file()) : ReadHojinPL_N(context, image.file());
        const ReviewDataSet &d = reviewData();
        EXPECT_EQ(d.gtHojinPLLines.Amount[48], QStringLiteral("520")) << older;
        EXPECT_EQ(d.gtHojinPLBreakdown.Amount(17, 0), older ? QStringLiteral("11") : QStringLiteral("22"));
        EXPECT_EQ(d.gtHojinPLLines.Amount[0], older ? QStringLiteral("7") : QStringLiteral("3"));
        EXPECT_EQ(d.gtHojinPLBreakdown.Amount(3, 1), QStringLiteral("7"));
    }
}

// The first read, with zero shares, must leave zeros everywhere. The second shows that each share
// is subtracted from its cell: with nothing in the ledger, share 1 gives "-1".
TEST(SsHojinPL, EmptyTableHoldsOnlyTheCostShares)
{
    ReviewDataOverride data;
    SsConversionContext context;
    ReadHojinPL(context, SsLedgerFile::fromBytes(QByteArray()));
    EXPECT_TRUE(allTextsAre(reviewData().gtHojinPLBreakdown.Amount.cells, QStringLiteral("0")));
    EXPECT_TRUE(allTextsAre(reviewData().gtHojinPLLines.Amount, QStringLiteral("0")));
    // Share k holds k + 1, so two shares sent to each other's cells would show up as wrong
    // amounts.
    for (int k = 0; k < 20; ++k)
        context.mvarSgaToCost[std::size_t(k)] = vb::Decimal(k + 1);
    context.mvarSgaToCost[14] = vb::Decimal(-5);   // a negative share raises the item
    ReadHojinPL(context, SsLedgerFile::fromBytes(QByteArray()));
    const ReviewDataSet &d = reviewData();
    // The cell at (16, 0) receives no share and must stay "0".
    const struct
    {
        int item, line;
        const char *amount;
    } shares[] = {{4, 1, "-1"}, {5, 6, "-2"}, {10, 4, "-7"}, {16, 0, "0"}, {19, 0, "5"}, {20, 0, "-16"}, {24, 8, "-20"}};
    for (const auto &s : shares)
        EXPECT_EQ(d.gtHojinPLBreakdown.Amount(s.item, s.line), QString::fromLatin1(s.amount)) << s.item;
    EXPECT_EQ(d.gtHojinPLLines.Amount[9], QStringLiteral("-1"));
    EXPECT_EQ(d.gtHojinPLLines.Amount[25], QStringLiteral("-16"));   // copy of line 0
    int nonZero = 0;
    // Counts over the whole table, so a share written to an additional cell is found even though
    // that cell is not listed above.
    for (const QString &amount : d.gtHojinPLBreakdown.Amount.cells)
        nonZero += amount != QStringLiteral("0");
    EXPECT_EQ(nonZero, 20);   // the twenty cost-share cells and nothing else
}

TEST(SsHojinPL, SumSkipsTextsThatAreNotNumbers)
{
    ReviewDataOverride data;
    data.data().gtHojinPLBreakdown.Amount(7, 0) = QStringLiteral("12");
    data.data().gtHojinPLBreakdown.Amount(7, 1) = QStringLiteral("abc");
    data.data().gtHojinPLBreakdown.Amount(7, 2) = QStringLiteral("-3");
    EXPECT_EQ(SumHojinPLItem(7, 2).toDecimal(), vb::Decimal(9));
    EXPECT_EQ(SumHojinPLItem(7, 1).toDecimal(), vb::Decimal(12));
}
