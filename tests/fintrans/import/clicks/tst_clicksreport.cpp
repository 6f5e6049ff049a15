// The Clicks report files of the old statement layout: the reader, the tax factor, the SG&A
// rows and the subtotal chains. Report files are written per test by ReportFileBuilder.

#include "reportfilebuilder.h"

#include <clicksreportfile.h>
#include <mdlConvertClicksToKs.h>
#include <ssstatementslots.h>
#include <mdlGetRegPalamKs.h>

#include <FileControl.h>
#include <customerfile.h>
#include <databaseobject.h>
#include <libraryhooks.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <sqlitefixture.h>
#include <testsupport.h>

#include <conversion.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

// The parse result is dereferenced without a check, so callers must pass text that is a valid
// number.
vb::Decimal dec(const char *text)
{
    return *vb::Decimal::parse(QString::fromLatin1(text));
}

// The reader leaves its results in clicksReportBuffers() and reviewData(), both reached through
// free functions rather than held by the test. The fixture therefore resets the buffers before
// each test and keeps a review data override alive for as long as the test runs.
class ClicksReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // usable folder.
        ASSERT_TRUE(dir.isValid());
        ResetClicksReportBuffers();
    }
    // Joins a name to the test folder without creating anything, which is why the ReadFailures
    // test can use it for a file that does not exist.
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    ReviewDataOverride data;
    QTemporaryDir dir;
};

TEST_F(ClicksReport, FileNameChoosesTheReader)
{
    // The choice rests on a capital H at the start of the last path component, after either kind
    // of slash. An h or H folder has no influence: "/data/H/h0001.txt" and "D:\H\K0001.txt" are
    // both rejected.
    EXPECT_TRUE(IsHojinReportFile(QStringLiteral("C:\\clicks\\H0001.txt")));
    EXPECT_TRUE(IsHojinReportFile(QStringLiteral("/data/h/H0001.txt")));
    EXPECT_FALSE(IsHojinReportFile(QStringLiteral("/data/H/h0001.txt")));
    EXPECT_FALSE(IsHojinReportFile(QStringLiteral("D:\\H\\K0001.txt")));

    // A lower-case h file written as an individual report reads through the individual reader.
    ReportFileBuilder kojin(ReportFileBuilder::Kojin);
    kojin.set(":Report1N", 3, QStringLiteral("4321"));
    EXPECT_TRUE(ReadReportFile(kojin.write(path("h0001.txt")), 2));
    EXPECT_EQ(clicksReportBuffers().B[3], vb::Decimal(4321));
    // Y keeps the year index given as the second argument. The recalculation tests further down
    // set it by hand, because it selects which year's statement the chains work on.
    EXPECT_EQ(clicksReportBuffers().Y, 2);
}

TEST_F(ClicksReport, CorporationSectionsFillTheBuffers)
{
    ReportFileBuilder file(ReportFileBuilder::Hojin);
    file.set(":Report0S", 15, QStringLiteral("2"))
        .set(":Report1N", 250, QStringLiteral("-12345.5"))
        .set(":Report2N", 0, QStringLiteral("1050000"))
        .set(":Report3S", 50, QStringLiteral(" 1 "))
        .set(":Report5S", 0, QStringLiteral("1"))
        .set(":Report7N", 0, QStringLiteral("50000"))
        .set(":Report7N", 8, QStringLiteral("1000"))
        .set(":Report7N", 3, QStringLiteral("not a number"))
        .set(":Notes1", 2, QStringLiteral("  注記  "))
        .set(":ItemN1B", 168, QStringLiteral(" 特別償却準備金"))
        .set(":ItemN1B", 203, QStringLiteral("退職給与引当金"))
        .set(":ItemN4B", 13, QStringLiteral("賞与引当金"));
    ASSERT_TRUE(ReadHojinReportFile(file.write(path("H1.txt"))));
    const ClicksReportBuffers &b = clicksReportBuffers();
    EXPECT_EQ(b.W[15], 2);
    EXPECT_EQ(b.B[250], dec("-12345.5"));
    EXPECT_EQ(b.P[0], vb::Decimal(1050000));
    // The file holds " 1 ": blanks around a number are accepted.
    EXPECT_EQ(b.CS[50], 1);
    EXPECT_EQ(b.KS, 1);
    EXPECT_EQ(b.S[1], vb::Decimal(1000));
    EXPECT_EQ(reviewData().glngIssuedShares[0], 1000);
    // Notes lose their surrounding blanks, while the item names below keep a leading one. Code
    // that compares item names has to allow for that.
    EXPECT_EQ(b.N1[2], QStringLiteral("注記"));
    EXPECT_EQ(b.X[1], QStringLiteral(" 特別償却準備金"));   // raw: kept as read
    EXPECT_EQ(b.I[168], b.X[1]);
    EXPECT_EQ(b.X[4], QStringLiteral("退職給与引当金"));
    EXPECT_EQ(b.X[13], QStringLiteral("賞与引当金"));
}

TEST_F(ClicksReport, TaxFactorAndSwitches)
{
    struct Case
    {
        const char *name;
        int w0;
        int w3;
        bool rateLine;
        const char *rate;
        const char *factor;
        qint16 inputMode;
    };
    // The factor is 1 + rate / 100, so rate 8 gives 1.08, but just for w0 = 1 together with w3 =
    // 0. The other rate lines also say 8 and still expect a factor of 1 and input mode 0.
    const Case cases[] = {
        {"ten-line :Report6N keeps 1.05", 1, 0, false, "", "1.05", -1},
        {"rate 8, tax-excluded, converted", 1, 0, true, "8", "1.08", -1},
        {"tax-exempt business", 2, 0, true, "8", "1", 0},
        {"no conversion switch", 1, 1, true, "8", "1", 0},
        {"tax-included accounting", 0, 0, true, "8", "1", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new override for each case keeps the settings written by one case from showing up in
        // the next.
        ReviewDataOverride fresh;
        // The presets 3 and 7 differ from the values a case expects to be written (rate 8, input
        // mode -1 or 0), so a field the reader skips can be told from one it sets.
        reviewData().gtTaxSetting.Rate = 3;
        reviewData().gtTaxSetting.InputMode = 7;
        ReportFileBuilder file(ReportFileBuilder::Hojin);
        file.set(":Report0S", 0, QString::number(c.w0)).set(":Report0S", 3, QString::number(c.w3));
        // Index 10 is the eleventh line of the section, the one that carries the rate.
        if (c.rateLine)
            file.set(":Report6N", 10, QString::fromLatin1(c.rate));
        else {
            // The file ends after ten lines; a following marker would be read as the rate.
            file.resize(":Report6N", 10);
            for (const char *later : {":Report7N", ":Report9N", ":Report9S", ":Notes1", ":Notes2", ":ItemN1A",
                                      ":ItemN1B", ":ItemN2B", ":ItemN4B"})
                file.drop(later);
        }
        ASSERT_TRUE(ReadHojinReportFile(file.write(path("H.txt"))));
        EXPECT_EQ(clicksReportBuffers().F, dec(c.factor));
        EXPECT_EQ(reviewData().gtTaxSetting.InputMode, c.inputMode);
        // Without the rate line the preset 3 must survive: the factor falls back to 1.05, but no
        // rate is stored.
        EXPECT_EQ(reviewData().gtTaxSetting.Rate, c.rateLine ? 8.0f : 3.0f);
        // Value is filled for w0 = 2 alone, where it must be 1; in the other cases it stays empty.
        EXPECT_EQ(reviewData().gtTaxSetting.Value.isEmpty(), c.w0 != 2);
        if (c.w0 == 2) {
            EXPECT_EQ(vb::CLng(reviewData().gtTaxSetting.Value), 1);
        }
    }

    // The individual report takes its rate from ":Report0N" and runs the rules after ":Report0S".
    ReportFileBuilder kojin(ReportFileBuilder::Kojin);
    // Rate 10 gives 1 + 10 / 100 = 1.1. The rate is read before the switches here, so it has to be
    // kept until ":Report0S" has been read.
    kojin.set(":Report0N", 0, QStringLiteral("10")).set(":Report0S", 0, QStringLiteral("1"));
    ASSERT_TRUE(ReadKojinReportFile(kojin.write(path("K.txt"))));
    EXPECT_EQ(clicksReportBuffers().F, dec("1.1"));
    EXPECT_EQ(reviewData().gtTaxSetting.InputMode, -1);
}

TEST_F(ClicksReport, ReadFailures)
{
    // A blank line where a number is expected ends the read with false.
    ReportFileBuilder blank(ReportFileBuilder::Hojin);
    blank.set(":Report1N", 7, QString());
    EXPECT_FALSE(ReadHojinReportFile(blank.write(path("Hblank.txt"))));

    // The same blank line in the notes is an empty note.
    ReportFileBuilder note(ReportFileBuilder::Hojin);
    note.set(":Notes1", 7, QString()).set(":Notes1", 8, QStringLiteral("後"));
    EXPECT_TRUE(ReadHojinReportFile(note.write(path("Hnote.txt"))));
    EXPECT_EQ(clicksReportBuffers().N1[8], QStringLiteral("後"));

    // Sections out of order: the search for ":Report2N" runs to the end and ":Report5S" fails.
    ReportFileBuilder order(ReportFileBuilder::Hojin);
    order.moveBefore(":Report2N", ":Report1N");
    EXPECT_FALSE(ReadHojinReportFile(order.write(path("Horder.txt"))));

    // 30 switch lines: the ":Report1N" marker is read as the 31st integer.
    ReportFileBuilder shortSwitches(ReportFileBuilder::Hojin);
    shortSwitches.resize(":Report0S", 30);
    EXPECT_FALSE(ReadHojinReportFile(shortSwitches.write(path("Hshort.txt"))));

    // Markers after ":Report5S" may be missing.
    ReportFileBuilder tail(ReportFileBuilder::Hojin);
    tail.drop(":Report9N").drop(":Notes2");
    EXPECT_TRUE(ReadHojinReportFile(tail.write(path("Htail.txt"))));

    // ":Report5S" is required in the individual report too; without it the read fails.
    ReportFileBuilder kojin(ReportFileBuilder::Kojin);
    kojin.drop(":Report5S");
    EXPECT_FALSE(ReadKojinReportFile(kojin.write(path("K.txt"))));

    // The reader itself fails both for a file that does not exist and for an empty name. The empty
    // name becomes a success one level up, in ReadReportFile, which takes it as a year without a
    // report.
    EXPECT_FALSE(ReadHojinReportFile(path("Hmissing.txt")));
    EXPECT_FALSE(ReadHojinReportFile(QString()));
    EXPECT_TRUE(ReadReportFile(QString(), 1));   // no file for the year: nothing to do
}

TEST_F(ClicksReport, LinesEndInCrLfOrCr)
{
    // The text is put together by hand to control each line end: a bare carriage return with no
    // line feed. If the reader split on line feeds alone, the whole file would be a single line.
    QString text;
    const auto section = [&](const char *marker, int lines, const QString &first) {
        // The marker is indented, quoted, followed by a blank and in lower case, so this also
        // checks that the marker search tolerates all four.
        text += QStringLiteral("  \"%1\" \r").arg(QString::fromLatin1(marker).toLower());
        for (int i = 0; i < lines; ++i)
            text += (i == 0 ? first : QStringLiteral("0")) + QStringLiteral("\r");
    };
    // The sections follow in the order in which the individual reader looks for them, each at its
    // full length. A shorter number section would let the next marker be read as a number.
    section(":Report0N", 1, QStringLiteral("5"));
    section(":Report0S", 31, QStringLiteral("0"));
    section(":Report1N", 251, QStringLiteral(" 77 "));
    section(":Report2N", 201, QStringLiteral("0"));
    section(":Report5N", 31, QStringLiteral("0"));
    section(":Report5S", 1, QStringLiteral("0"));
    QFile file(path("K.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toLatin1());
    // Closing flushes the buffered text to disk before the reader opens the same file by name.
    file.close();
    ASSERT_TRUE(ReadKojinReportFile(file.fileName()));
    EXPECT_EQ(clicksReportBuffers().B[0], vb::Decimal(77));
}

TEST_F(ClicksReport, SgaRowsMoveToTheirItems)
{
    ReportFileBuilder file(ReportFileBuilder::Hojin);
    // Row 9 and row 11: rate, amount, side-business rate and amount, destination codes.
    for (const int k : {9, 11}) {
        file.set(":Report9N", k, QStringLiteral("0.%1").arg(k))
            .set(":Report9N", k + 16, QString::number(1000 * k))
            .set(":Report9N", k + 32, QStringLiteral("0.5"))
            .set(":Report9N", k + 48, QString::number(10 * k))
            .set(":Report9S", k + 1, QStringLiteral("2"))
            .set(":Report9S", k + 17, QStringLiteral("1"));
    }
    file.set(":Report9S", 0, QStringLiteral("3abc"));
    ASSERT_TRUE(ReadHojinReportFile(file.write(path("H.txt"))));
    const SgaAllocation &sga = reviewData().gtSgaAllocation;
    EXPECT_EQ(sga.Value, 1);
    // The report row and the item number differ, and not by a fixed step: row 9 goes to item 10,
    // row 11 to item 13.
    for (const auto &[row, item] : {std::pair{9, 10}, std::pair{11, 13}}) {
        SCOPED_TRACE(row);
        const SgaItem &i = sga.Item[std::size_t(item)];
        EXPECT_DOUBLE_EQ(i.Rate[0], QStringLiteral("0.%1").arg(row).toDouble());
        EXPECT_EQ(vb::CDec(i.Allocated[0]), vb::Decimal(1000 * row));
        EXPECT_EQ(vb::CDec(i.Allocated[2]), vb::Decimal(10 * row));
        // Destinations are the report's codes plus one: code 2 becomes 3 and code 1 becomes 2.
        // Columns 1 and 3, for which the test sets no code, hold 4.
        EXPECT_EQ(i.Destination[0], 3);
        EXPECT_EQ(i.Destination[1], 4);
        EXPECT_EQ(i.Destination[2], 2);
        EXPECT_EQ(i.Destination[3], 4);
        // The buffers still use the report's own numbering: the amount stays under the row number,
        // and the code is the unshifted 2.
        EXPECT_EQ(clicksReportBuffers().M[std::size_t(row)][0], vb::Decimal(1000 * row));
        EXPECT_EQ(clicksReportBuffers().D[std::size_t(row)][0], 2);
    }
    // Items 9 and 12 receive no row in this file and must hold the cleared state: destination 4,
    // rate 0, amount 0. Item 9 would be filled if row 9 were copied under its own number.
    for (const int cleared : {9, 12}) {
        const SgaItem &i = sga.Item[std::size_t(cleared)];
        for (std::size_t c = 0; c < 4; ++c) {
            EXPECT_EQ(i.Destination[c], 4);
            EXPECT_EQ(i.Rate[c], 0);
            EXPECT_EQ(vb::CDec(i.Allocated[c]), vb::Decimal(0));
        }
    }
}

// Each file starts from empty buffers: a second file without ":Notes2" shows no notes of the first.
TEST_F(ClicksReport, SecondFileDoesNotInheritTheFirstFilesNotes)
{
    ReportFileBuilder first(ReportFileBuilder::Hojin);
    first.set(":Notes2", 0, QStringLiteral("前の会社の注記")).set(":Report1N", 5, QStringLiteral("99"));
    ASSERT_TRUE(ReadHojinReportFile(first.write(path("H1.txt"))));
    // Checked with ASSERT because the test depends on it: if the first file's note had never
    // arrived, finding it empty later would prove nothing.
    ASSERT_EQ(clicksReportBuffers().N2[0], QStringLiteral("前の会社の注記"));

    ReportFileBuilder second(ReportFileBuilder::Hojin);
    // With ":Notes2" gone no line of the second file can overwrite the old note, so an empty N2[0]
    // must come from the reset at the start of the read.
    second.drop(":Notes2").drop(":Report9N").drop(":Report9S");
    ASSERT_TRUE(ReadHojinReportFile(second.write(path("H2.txt"))));
    EXPECT_TRUE(clicksReportBuffers().N2[0].isEmpty());
    EXPECT_EQ(clicksReportBuffers().B[5], vb::Decimal(0));
}

TEST_F(ClicksReport, ConvertYearResetsAndKeepsGoingOnFailure)
{
    // ReadHojinReportFile returns false for a missing file, yet the year's conversion still
    // returns true, so one bad year does not stop the rest. FiveReportYearsToAReviewFile shows the
    // message that goes with it.
    EXPECT_TRUE(ConvertReportFileYear(path("Hmissing.txt"), 3));
    EXPECT_TRUE(ConvertReportFileYear(QString(), 3));
}

TEST(ClicksReportAmounts, ToThousandYen)
{
    struct Case
    {
        const char *yen;
        const char *thousand;
    };
    // Results carry three decimals: 1234567.5 / 1000 = 1234.5675 becomes 1234.568, the negative
    // amount mirrors it, and 0.4994 becomes 0.499.
    for (const Case &c : {Case{"1234567", "1234.567"}, Case{"1234567.5", "1234.568"},
                          Case{"-1234567.5", "-1234.568"}, Case{"499.4", "0.499"}}) {
        SCOPED_TRACE(c.yen);
        EXPECT_EQ(vb::CDec(ToThousandYen(vb::Variant(QString::fromLatin1(c.yen)))), dec(c.thousand));
    }
    // Text that is no number gives an empty variant, not zero and not an error.
    EXPECT_TRUE(ToThousandYen(vb::Variant(QStringLiteral("abc"))).isEmpty());
}

TEST(ClicksReportAmounts, IncomeTaxesChainTouchesOnlyItsTotals)
{
    ReviewDataOverride data;
    // Y selects the year the chain recalculates, here entry 2. No report is read in this test, so
    // it must be set by hand.
    clicksReportBuffers().Y = 2;
    HojinZaimu &z = reviewData().gtHojinZaimu[2];
    // Every entry gets its own value, 1000 plus its index, so a total that picks up a wrong
    // neighbour comes out different.
    for (std::size_t i = 0; i < z.PL.size(); ++i)
        z.PL[i] = vb::Variant(vb::Decimal(qint64(i) + 1000));
    // A copy, not a reference: it keeps the state before the recalculation for the comparison at
    // the end.
    const HojinZaimu before = z;
    z.PL[64] = vb::Variant(vb::Decimal(5));
    RecalcHojinIncomeTaxes();
    // The order of the chain matters. 66 = 64 + 65 = 5 + 1065 = 1070 must be stored before 67 = 63
    // - 66 = 1063 - 1070 = -7, and 75 then needs that new -7. Using the preset 1066 for entry 66
    // would give -3 instead.
    EXPECT_EQ(vb::CDec(z.PL[66]), vb::Decimal(5 + 1065));
    EXPECT_EQ(vb::CDec(z.PL[67]), vb::Decimal(1063 - 1070));
    // 75 = 67..72 − 73 − 74
    EXPECT_EQ(vb::CDec(z.PL[75]), vb::Decimal(-7 + 1068 + 1069 + 1070 + 1071 + 1072 - 1073 - 1074));
    // Entry 64 was changed by the test and 66, 67 and 75 are the chain's results; any other entry
    // that moved would mean the chain writes too much.
    for (std::size_t i = 0; i < z.PL.size(); ++i)
        if (i != 64 && i != 66 && i != 67 && i != 75) {
            EXPECT_EQ(z.PL[i], before.PL[i]) << i;
        }
    EXPECT_EQ(z.BS, before.BS);
    // Year 0 must still equal a default statement, which shows that the chain wrote to the year in
    // Y and not to the first one.
    EXPECT_EQ(reviewData().gtHojinZaimu[0], HojinZaimu{});
}

TEST(ClicksReportAmounts, SubtotalChains)
{
    ReviewDataOverride data;
    // The balance sheet and the separate items are both taken from year 0, so Y has to match the
    // index used for the two.
    clicksReportBuffers().Y = 0;
    HojinZaimu &z = reviewData().gtHojinZaimu[0];
    // Separate items of section 0: entry 9 counts in current assets, entry 10 does not.
    reviewData().gtHojinSeparateItems[0].Amount[0][9] = vb::Variant(vb::Decimal(7));
    reviewData().gtHojinSeparateItems[0].Amount[0][10] = vb::Variant(vb::Decimal(1000));
    z.BS[0] = vb::Variant(vb::Decimal(100));
    z.BS[11] = vb::Variant(vb::Decimal(50));    // その他１: in no total
    z.BS[17] = vb::Variant(vb::Decimal(3));     // 貸倒引当金: taken away
    z.BS[51] = vb::Variant(vb::Decimal(20));
    RecalcHojinCurrentAssets();
    // 100 + 7 - 3 = 104. The 50 in entry 11 and the 1000 in separate entry 10 must not show up.
    EXPECT_EQ(vb::CDec(z.BS[18]), vb::Decimal(104));
    // 62 builds on the fresh 18: 104 + 20 = 124.
    EXPECT_EQ(vb::CDec(z.BS[62]), vb::Decimal(124));

    // A value that cannot be added keeps the total and lets the chain go on.
    z.BS[1] = vb::Variant::null();
    // Changing entry 51 as well makes the later step visible: 18 keeps its old 104, while 62 still
    // moves to 104 + 30 = 134.
    z.BS[51] = vb::Variant(vb::Decimal(30));
    RecalcHojinCurrentAssets();
    EXPECT_EQ(vb::CDec(z.BS[18]), vb::Decimal(104));
    EXPECT_EQ(vb::CDec(z.BS[62]), vb::Decimal(134));

    // The sales line picks each result on its own.
    KojinZaimu &k = reviewData().gtKojinZaimu[0];
    k.PL[1] = vb::Variant(vb::Decimal(40));
    k.PL[9] = vb::Variant(vb::Decimal(15));
    RecalcKojinSalesAndCost(1);
    // With entry 0 empty the sum in 2 is just the 40, and 12 = 1 - 9 = 40 - 15 = 25. Entries 10
    // and 11 are not results of this call and stay empty until the cost chain runs.
    EXPECT_EQ(vb::CDec(k.PL[2]), vb::Decimal(40));
    EXPECT_EQ(vb::CDec(k.PL[12]), vb::Decimal(25));
    EXPECT_TRUE(k.PL[10].isEmpty());
    EXPECT_TRUE(k.PL[11].isEmpty());
    k.PL[3] = vb::Variant(vb::Decimal(10));
    k.PL[5] = vb::Variant(vb::Decimal(999));    // part of 4; not added again
    k.PL[7] = vb::Variant(vb::Decimal(2));
    RecalcKojinConstructionCost();
    // 10 + 2 = 12, without the 999 in entry 5. The later totals follow from it: 10 is 12 + 15 =
    // 27, 11 is 0 - 12 = -12, and 13 is -12 + 25 = 13, the same as 40 - 27.
    EXPECT_EQ(vb::CDec(k.PL[8]), vb::Decimal(12));
    EXPECT_EQ(vb::CDec(k.PL[10]), vb::Decimal(27));
    EXPECT_EQ(vb::CDec(k.PL[11]), vb::Decimal(-12));
    EXPECT_EQ(vb::CDec(k.PL[13]), vb::Decimal(13));
    EXPECT_EQ(vb::CDec(k.PL[48]), vb::Decimal(13));
}

} // namespace

namespace {

// Variants are compared as decimals, so fractions such as 52.5 or 12345.678 match exactly. The
// end-to-end tests compare doubles instead.
vb::Decimal at(const vb::Variant &v)
{
    return vb::CDec(v);
}

// Runs a whole corporation report through ReadReportFile, which reads the file and also places its
// amounts in the statement. The file name must keep its capital H, since that selects the
// corporation reader.
class ClicksReportHojin : public ClicksReport
{
protected:
    // Reads and places a corporation report as year 1.
    const HojinZaimu &place(const ReportFileBuilder &file)
    {
        // EXPECT is used because ASSERT returns from the function without a value, which does not
        // compile in a function that returns a reference. The reference is to the live year 1, so
        // another place() call changes what an earlier result shows.
        EXPECT_TRUE(ReadReportFile(file.write(path("H0001.txt")), 1));
        return reviewData().gtHojinZaimu[1];
    }
};

TEST_F(ClicksReportHojin, ConsumptionTaxDifferenceIsBookedOnOtherIncome)
{
    ReportFileBuilder file(ReportFileBuilder::Hojin);
    // 1,050,000 yen at factor 1.05 is 1,000,000 without tax, or 1000 in thousands. The 50 taken
    // out comes back as other income, so the profit ends at 1000 + 50 = 1050, the amount with tax.
    file.set(":Report0S", 0, QStringLiteral("1")).set(":Report2N", 0, QStringLiteral("1050000"));
    const HojinZaimu &z = place(file);
    EXPECT_EQ(at(z.PL[0]), vb::Decimal(1000));   // without tax
    EXPECT_EQ(at(z.PL[42]), vb::Decimal(50));    // E0 − E1
    EXPECT_EQ(at(z.PL[43]), vb::Decimal(50));
    EXPECT_EQ(at(z.PL[51]), vb::Decimal(1050));  // the ordinary profit with tax
    EXPECT_EQ(clicksReportBuffers().F, dec("1.05"));   // restored after the passes

    // No conversion: the passes agree and nothing is booked.
    ReportFileBuilder plain(ReportFileBuilder::Hojin);
    plain.set(":Report0S", 0, QStringLiteral("1"))
        .set(":Report0S", 3, QStringLiteral("1"))
        .set(":Report2N", 0, QStringLiteral("1050000"))
        .set(":Report2N", 2, QStringLiteral("400000"));
    // p and z name the same year 1 object, so the checks on z have to stand before this call.
    const HojinZaimu &p = place(plain);
    EXPECT_EQ(at(p.PL[0]), vb::Decimal(1050));
    EXPECT_EQ(at(p.PL[3]), vb::Decimal(400));
    EXPECT_EQ(at(p.PL[42]), vb::Decimal(0));
    EXPECT_EQ(at(p.PL[49]), vb::Decimal(0));
    // 1050 - 400 = 650: sales and cost keep their tax, and the difference booked in entry 42 is 0.
    EXPECT_EQ(at(p.PL[51]), vb::Decimal(650));
    EXPECT_EQ(at(p.PL[75]), vb::Decimal(650));
}

TEST_F(ClicksReportHojin, PlaceNotesAndCostReport)
{
    ReportFileBuilder file(ReportFileBuilder::Hojin);
    file.set(":Report0S", 0, QStringLiteral("1"))
        .set(":Report3N", 0, QStringLiteral("1050000"))   // materials, taxable
        .set(":Report3N", 8, QStringLiteral("300000"))    // labour, not taxable
        .set(":Report3N", 41, QStringLiteral("105000"))   // opening work in progress
        .set(":Notes2", 0, QStringLiteral("注記一"))
        .set(":Notes2", 6, QStringLiteral("注記七"));
    const HojinZaimu &z = place(file);
    EXPECT_EQ(at(z.Cost[0]), vb::Decimal(1000));
    // Labour is not divided by the factor: 300,000 yen stays 300, while the materials drop from
    // 1050 to 1000. The sum in entry 6 is therefore 1300, and the completed-work cost is 100 +
    // 1300 - 0 = 1400.
    EXPECT_EQ(at(z.Cost[1]), vb::Decimal(300));
    EXPECT_EQ(at(z.Cost[6]), vb::Decimal(1300));
    EXPECT_EQ(at(z.Cost[28]), vb::Decimal(100));
    EXPECT_EQ(at(z.Cost[30]), vb::Decimal(1));
    // Completed-work cost in the tax-excluded passes: 28 + 6 − 29.
    EXPECT_EQ(at(z.PL[3]), vb::Decimal(1400));
    ZaimuNotes notes = reviewData().gtZaimuNotes[1];
    EXPECT_EQ(zaimuNote(notes, 78), QStringLiteral("注記一"));
    EXPECT_EQ(zaimuNote(notes, 83), QStringLiteral("注記七"));
    EXPECT_EQ(zaimuNote(notes, 84), QStringLiteral("該当なし"));
    EXPECT_EQ(z.PLName[72], QStringLiteral("過年度税効果調整額"));
}

TEST_F(ClicksReportHojin, DividendPerShare)
{
    struct Case
    {
        const char *dividend;
        const char *shares;
        int yen;
        int sen;
    };
    // 1,000,000 / 3000 = 333.33 splits into 333 yen and 33 sen. 2,999,999 / 1000 = 2999.999 must
    // be rounded before the split, otherwise the yen would stay at 2999 instead of carrying to
    // 3000. Zero shares give 0 and 0 without a division.
    for (const Case &c : {Case{"1000000", "3000", 333, 33}, Case{"2999999", "1000", 3000, 0},
                          Case{"1000000", "0", 0, 0}}) {
        SCOPED_TRACE(c.dividend);
        ReportFileBuilder file(ReportFileBuilder::Hojin);
        file.set(":Report4N", 6, QString::fromLatin1(c.dividend)).set(":Report7N", 8, QString::fromLatin1(c.shares));
        const HojinZaimu &z = place(file);
        EXPECT_EQ(at(z.Appr[7]), vb::CDec(vb::Variant(QString::fromLatin1(c.dividend))) / vb::Decimal(1000));
        EXPECT_EQ(at(z.Appr[22]), vb::Decimal(c.yen));
        EXPECT_EQ(at(z.Appr[23]), vb::Decimal(c.sen));
    }
}

TEST_F(ClicksReportHojin, ItemNamesByTheirEnding)
{
    // Set before the report is read, to show that an empty name in the file leaves an existing one
    // in place.
    reviewData().gtHojinZaimu[1].ApprName[31] = QStringLiteral("前の名前");
    ReportFileBuilder file(ReportFileBuilder::Hojin);
    file.set(":ItemN1B", 168, QStringLiteral("特別償却準備金"))
        .set(":ItemN1B", 202, QStringLiteral("退職給与引当金"))
        .set(":ItemN1B", 203, QStringLiteral("賞与引当"))
        .set(":ItemN4B", 3, QStringLiteral("圧縮積立金取崩額"))
        .set(":ItemN4B", 9, QStringLiteral("別の名前"));   // no default slot: dropped
    const HojinZaimu &z = place(file);
    // The ending decides the slot and is cut off: 準備金 sends the rest to 123, and 引当金 sends it to
    // 121.
    EXPECT_EQ(z.BSName[123], QStringLiteral("特別償却"));
    EXPECT_EQ(z.BSName[121], QStringLiteral("退職給与"));
    // 引当 without the final 金 is not a known ending, so the whole text goes to the default slot of
    // its report line.
    EXPECT_EQ(z.BSName[90], QStringLiteral("賞与引当"));
    EXPECT_EQ(z.ApprName[32], QStringLiteral("圧縮"));
    EXPECT_EQ(z.ApprName[31], QStringLiteral("前の名前"));   // empty X[8] leaves it
    // This name has no known ending either, but its line has no default slot, so it is stored
    // nowhere.
    EXPECT_TRUE(z.ApprName[33].isEmpty());
    EXPECT_TRUE(SetHojinItemNames(1));

    // Without the ending the whole name goes to the default slot.
    ReportFileBuilder bonus(ReportFileBuilder::Hojin);
    bonus.set(":ItemN1B", 202, QStringLiteral("賞与引当"));
    EXPECT_EQ(place(bonus).BSName[77], QStringLiteral("賞与引当"));
}

TEST_F(ClicksReportHojin, SideBusinessStockKeepsItsTaxUnlessSwitched)
{
    // The switch in ":Report5S" decides whether labour and both stocks are divided by 1.05: 210
    // becomes 200, 105 becomes 100 and 52.5 becomes 50. Purchases are 525 / 1.05 = 500 in both
    // runs.
    for (const int ks : {0, 1}) {
        SCOPED_TRACE(ks);
        ReportFileBuilder file(ReportFileBuilder::Hojin);
        file.set(":Report0S", 0, QStringLiteral("1"))
            .set(":Report5N", 1, QStringLiteral("210000"))   // labour
            .set(":Report5N", 6, QStringLiteral("105000"))   // opening stock
            .set(":Report5N", 7, QStringLiteral("525000"))   // purchases, always without tax
            .set(":Report5N", 8, QStringLiteral("52500"))    // closing stock
            .set(":Report5S", 0, QString::number(ks));
        const HojinZaimu &z = place(file);
        EXPECT_EQ(at(z.Extra[7]), ks ? vb::Decimal(200) : vb::Decimal(210));
        EXPECT_EQ(at(z.Extra[0]), ks ? vb::Decimal(100) : vb::Decimal(105));
        EXPECT_EQ(at(z.Extra[1]), vb::Decimal(500));
        EXPECT_EQ(at(z.Extra[4]), ks ? vb::Decimal(50) : dec("52.5"));
        EXPECT_EQ(at(z.Extra[14]), ks ? vb::Decimal(200) : vb::Decimal(210));
        // Compared as a relation because the amounts behind it change with the switch: entry 5 is
        // entry 3 less the closing stock.
        EXPECT_EQ(at(z.Extra[5]), at(z.Extra[3]) - at(z.Extra[4]));
    }
}

} // namespace

namespace {

// The individual counterpart of ClicksReportHojin. Its tests change the global gtZaimuOptions, so
// the fixture also saves and restores them.
class ClicksReportKojin : public ClicksReport
{
protected:
    void TearDown() override { gtZaimuOptions = saved; }

    const KojinZaimu &place(const ReportFileBuilder &file)
    {
        // K0001 does not begin with a capital H, which sends the file to the individual reader.
        // The year must stay 1 to match separate() below.
        EXPECT_TRUE(ReadReportFile(file.write(path("K0001.txt")), 1));
        return reviewData().gtKojinZaimu[1];
    }
    const KojinSeparateItems &separate() const { return reviewData().gtKojinSeparateItems[1]; }

    // Initialised while the fixture is constructed, before the test body can change an option, so
    // TearDown puts back the earlier settings.
    ZaimuOptions saved = gtZaimuOptions;
};

TEST_F(ClicksReportKojin, OnePercentRuleMovesItemsAboveTheThreshold)
{
    gtZaimuOptions.ZaimuPrtOver100 = true;
    gtZaimuOptions.ZaimuKakko = true;
    // Total assets 12,345.678 thousand: the threshold is 123.
    ReportFileBuilder file(ReportFileBuilder::Kojin);
    // The amounts add up to 12,345,678 yen. One percent is 123.45 and is cut to 123, and that
    // matters: 123.001 moves because it is above 123, but would stay below an uncut threshold.
    file.set(":Report1N", 0, QStringLiteral("12099677"))
        .set(":Report1N", 34, QStringLiteral("123000"))    // exactly 123: stays
        .set(":Report1N", 4, QStringLiteral("123001"))     // moves
        .set(":ItemN1B", 4, QStringLiteral("製品Ａ"));
    const KojinZaimu &z = place(file);
    // Moving a line to the separate items leaves the total assets unchanged.
    EXPECT_EQ(at(z.BS[22]), dec("12345.678"));
    EXPECT_EQ(at(separate().Amount[0][1]), dec("123.001"));
    EXPECT_EQ(separate().Name[0][1], QStringLiteral("(製品Ａ)"));
    EXPECT_EQ(at(separate().Amount[0][2]), vb::Decimal(0));
    EXPECT_EQ(separate().Name[0][0], QStringLiteral("(未収消費税)"));   // B23, always, default name
    EXPECT_EQ(at(z.BS[10]), vb::Decimal(123));
    EXPECT_EQ(at(z.BS[12]), dec("12345.678"));                         // totals keep their value
}

TEST_F(ClicksReportKojin, AtMostEightCurrentAssetCandidates)
{
    gtZaimuOptions.ZaimuPrtOver100 = true;
    gtZaimuOptions.ZaimuKakko = false;
    ReportFileBuilder file(ReportFileBuilder::Kojin);
    const int order[] = {34, 4, 31, 32, 33, 5, 6, 9, 10, 11};
    for (const int line : order)
        file.set(":Report1N", line, QStringLiteral("1000000"));
    const KojinZaimu &z = place(file);
    for (int e = 1; e <= 8; ++e)
        EXPECT_EQ(at(separate().Amount[0][std::size_t(e)]), vb::Decimal(1000)) << e;
    EXPECT_EQ(separate().Name[0][1], QStringLiteral("商品"));
    EXPECT_EQ(separate().Name[0][8], QStringLiteral("その他３"));
    EXPECT_EQ(at(z.BS[10]), vb::Decimal(2000));   // B10 and B11 stay
}

TEST_F(ClicksReportKojin, WithoutTheRuleOnlyTheTaxLinesMove)
{
    gtZaimuOptions.ZaimuPrtOver100 = false;
    ReportFileBuilder file(ReportFileBuilder::Kojin);
    file.set(":Report1N", 34, QStringLiteral("9000000"))
        .set(":Report1N", 23, QStringLiteral("5000"))
        .set(":Report1N", 68, QStringLiteral("7000"))
        .set(":Report1N", 65, QStringLiteral("9000000"));
    const KojinZaimu &z = place(file);
    EXPECT_EQ(at(separate().Amount[0][0]), vb::Decimal(5));
    EXPECT_EQ(at(separate().Amount[2][0]), vb::Decimal(7));
    EXPECT_EQ(at(separate().Amount[0][1]), vb::Decimal(0));
    EXPECT_EQ(at(separate().Amount[2][1]), vb::Decimal(0));
    EXPECT_EQ(at(z.BS[10]), vb::Decimal(9000));
    EXPECT_EQ(at(z.BS[34]), vb::Decimal(9000));
    EXPECT_EQ(separate().Name[3][4], QStringLiteral("その他２８"));
}

TEST_F(ClicksReportKojin, ProfitKeepsItsTaxedAmountAndNotes)
{
    ReportFileBuilder file(ReportFileBuilder::Kojin);
    file.set(":Report0S", 0, QStringLiteral("1"))
        .set(":Report2N", 0, QStringLiteral("2100000"))   // sales with tax
        .set(":Report2N", 2, QStringLiteral("525000"))    // materials with tax
        .set(":Report2N", 88, QStringLiteral("1234567"))
        .set(":ItemN1A", 31, QStringLiteral("貸倒引当金"));
    const KojinZaimu &z = place(file);
    // 2,100,000 / 1.05 gives 2000 and 525,000 / 1.05 gives 500. With the booked 75 the profit is
    // 2000 - 500 + 75 = 1575.
    EXPECT_EQ(at(z.PL[0]), vb::Decimal(2000));
    EXPECT_EQ(at(z.PL[3]), vb::Decimal(500));
    // Tax on sales 100 less tax on costs 25 is booked as income: the profit is 2,100 − 525.
    EXPECT_EQ(at(z.PL[41]), vb::Decimal(75));
    EXPECT_EQ(at(z.PL[48]), vb::Decimal(1575));
    ZaimuNotes notes = reviewData().gtZaimuNotes[1];
    // The amount is rounded to thousands and written with a separator and its unit: 1,234,567 yen
    // becomes 1,235千円.
    EXPECT_EQ(zaimuNote(notes, 132), QStringLiteral("1,235千円"));
    EXPECT_EQ(zaimuNote(notes, 133), QStringLiteral("該当なし"));
    EXPECT_EQ(zaimuNote(notes, 120), QStringLiteral("税抜方式によっている"));
    // The ending 引当金 is cut off and selects slot 52; the second report's 引当 lacks it and goes
    // whole to slot 33.
    EXPECT_EQ(z.BSName[52], QStringLiteral("貸倒"));

    // No conversion: nothing divided, nothing booked.
    ReportFileBuilder plain(ReportFileBuilder::Kojin);
    plain.set(":Report0S", 0, QStringLiteral("1"))
        .set(":Report0S", 3, QStringLiteral("1"))
        .set(":Report2N", 0, QStringLiteral("2100000"))
        .set(":ItemN1A", 31, QStringLiteral("引当"));
    const KojinZaimu &p = place(plain);
    EXPECT_EQ(at(p.PL[0]), vb::Decimal(2100));
    EXPECT_EQ(at(p.PL[41]), vb::Decimal(0));
    EXPECT_EQ(at(p.PL[46]), vb::Decimal(0));
    EXPECT_EQ(p.BSName[33], QStringLiteral("引当"));
    // Year 1 still held 1,235千円 from the first report, so this also shows that a report without
    // the amount puts the default text back.
    EXPECT_EQ(zaimuNote(reviewData().gtZaimuNotes[1], 132), QStringLiteral("該当なし"));
}

} // namespace

namespace {

// Adds saving and restoring of the print options to the corporation fixture, for tests that switch
// the one percent rule and the brackets. separate() looks at year 1, the year place() fills.
class ClicksReportHojinBS : public ClicksReportHojin
{
protected:
    void TearDown() override { gtZaimuOptions = saved; }
    const HojinSeparateItems &separate() const { return reviewData().gtHojinSeparateItems[1]; }

    ZaimuOptions saved = gtZaimuOptions;
};

TEST_F(ClicksReportHojinBS, OnePercentRuleAndAlwaysMovedLines)
{
    // Both runs fill the same year, with the rule on first, so the second run also has to clear
    // the entries the first one moved.
    for (const bool rule : {true, false}) {
        SCOPED_TRACE(rule);
        gtZaimuOptions.ZaimuPrtOver100 = rule;
        gtZaimuOptions.ZaimuKakko = true;
        // Total assets 123,456.789 thousand: the threshold is 1,234.
        ReportFileBuilder file(ReportFileBuilder::Hojin);
        file.set(":Report1N", 0, QStringLiteral("121000000"))
            .set(":Report1N", 38, QStringLiteral("1234000"))     // equal: stays
            .set(":Report1N", 48, QStringLiteral("1234001"))     // above: moves
            .set(":Report1N", 36, QStringLiteral("-11212"))      // always moved
            .set(":Report1N", 189, QStringLiteral("500000"))     // bonus provision
            .set(":Report1N", 148, QStringLiteral("300000"))     // always moved
            .set(":Report1N", 151, QStringLiteral("2000000"))
            .set(":ItemN1B", 48, QStringLiteral("立替"));
        const HojinZaimu &z = place(file);
        EXPECT_EQ(at(z.BS[62]), dec("123456.789"));
        // A negative amount is moved as well, with its sign, although it is nowhere near the
        // threshold.
        EXPECT_EQ(at(separate().Amount[0][0]), dec("-11.212"));
        EXPECT_EQ(separate().Name[0][0], QStringLiteral("(未収消費税)"));
        // The bonus provision takes entry 0 of section 3 with or without the rule, its name gets
        // no brackets even though ZaimuKakko is on, and Flag[7] is set. The unpaid consumption tax
        // then follows in entry 1.
        EXPECT_EQ(at(separate().Amount[3][0]), vb::Decimal(500));
        EXPECT_EQ(separate().Name[3][0], QStringLiteral("賞与引当金"));
        EXPECT_EQ(reviewData().gtZaimuFlags[1].Flag[7], 1);
        EXPECT_EQ(separate().Name[3][1], QStringLiteral("(未払消費税)"));
        if (rule) {
            EXPECT_EQ(at(separate().Amount[0][1]), dec("1234.001"));
            EXPECT_EQ(separate().Name[0][1], QStringLiteral("(立替)"));
            EXPECT_EQ(at(separate().Amount[0][2]), vb::Decimal(0));
            EXPECT_EQ(at(z.BS[16]), vb::Decimal(1234));
            EXPECT_EQ(at(separate().Amount[3][2]), vb::Decimal(2000));
            EXPECT_EQ(at(z.BS[80]), vb::Decimal(0));
        } else {
            EXPECT_EQ(at(separate().Amount[0][1]), vb::Decimal(0));
            EXPECT_EQ(at(z.BS[16]), dec("2468.001"));
            EXPECT_EQ(at(z.BS[80]), vb::Decimal(2000));
        }
    }
}

TEST_F(ClicksReportHojinBS, BareNamesPrefectureSwapAndNotes)
{
    gtZaimuOptions.ZaimuPrtOver100 = true;
    gtZaimuOptions.ZaimuKakko = false;
    // Prefecture code 1 switches to the other reading of some balance sheet lines. It is set
    // before place(), as it takes effect while the amounts are placed.
    reviewData().glngPrefCode = 1;
    ReportFileBuilder file(ReportFileBuilder::Hojin);
    file.set(":Report0S", 15, QStringLiteral("2"))
        .set(":Report1N", 7, QStringLiteral("9000000"))
        .set(":Report1N", 9, QStringLiteral("1500000"))
        .set(":Report1N", 10, QStringLiteral("2500000"))
        .set(":Report1N", 19, QStringLiteral("700000"))
        .set(":Report1N", 98, QStringLiteral("40000"))
        .set(":Report1N", 189, QStringLiteral("5000"))
        .set(":Report1N", 171, QStringLiteral("8000000"))
        .set(":Report4N", 1, QStringLiteral("1000000"))
        .set(":Notes1", 22, QStringLiteral("税抜き処理"))
        .set(":Notes1", 0, QStringLiteral("継続企業の注記"));
    const HojinZaimu &z = place(file);
    EXPECT_EQ(at(z.BS[1]), vb::Decimal(5000));            // 9,000 − 1,500 − 2,500
    EXPECT_EQ(at(z.BS[35]), vb::Decimal(40));             // report line 98 with prefecture 1
    EXPECT_EQ(at(separate().Amount[1][0]), vb::Decimal(700));   // report line 19 looked at first
    EXPECT_EQ(separate().Name[1][0], QStringLiteral("営業権"));
    EXPECT_EQ(at(z.BS[39]), vb::Decimal(0));
    EXPECT_EQ(separate().Name[3][0], QStringLiteral("賞与引当金"));
    EXPECT_EQ(at(z.BS[69]), vb::Decimal(1000));           // R4 added
    EXPECT_EQ(at(z.BS[105]), vb::Decimal(7000));          // and taken off
    // A reference into year 1, not a copy, so the checks after the second place() see the new
    // notes through it.
    const auto &notes = reviewData().gtZaimuNotes[1].Notes1;
    // The text contains one of the words the placing code looks for, so it replaces the default
    // wording and leaves the second part empty.
    EXPECT_EQ(notes(0, 0), QStringLiteral("税抜き処理"));
    EXPECT_TRUE(notes(0, 1).isEmpty());
    EXPECT_EQ(notes(1, 0), QStringLiteral("継続企業の注記"));
    EXPECT_EQ(notes(2, 0), QStringLiteral("該当なし"));
    EXPECT_EQ(notes(15, 0), QStringLiteral("0"));
    EXPECT_EQ(notes(15, 1), QStringLiteral("1,500"));
    EXPECT_EQ(notes(15, 2), QStringLiteral("2,500"));

    // A note text with none of the three words goes beside the default.
    reviewData().glngPrefCode = 0;
    ReportFileBuilder other(ReportFileBuilder::Hojin);
    other.set(":Report0S", 0, QStringLiteral("1")).set(":Notes1", 22, QStringLiteral("特記事項"));
    place(other);
    EXPECT_EQ(notes(0, 0), QStringLiteral("税抜方式によっている"));
    EXPECT_EQ(notes(0, 1), QStringLiteral("特記事項"));
    EXPECT_EQ(at(reviewData().gtHojinZaimu[1].BS[35]), vb::Decimal(0));
}

} // namespace

// ---- End to end ----------------------------------------------------------------------------

namespace {

// A Clicks company database and a folder for the customer, report and review files.
class ClicksReportConversion : public ::testing::Test
{
protected:
    // Builds what one conversion needs: a company database, its workspace, customer data with five
    // periods, and the import hooks. Company code 7 in the inserted rows must match the 7 that
    // convert() passes.
    void SetUp() override
    {
        folder = testsupport::freshFolder(QStringLiteral("clicksreport-e2e"));
        const QString companyPath = folder + QStringLiteral("/company.mdb");
        ASSERT_TRUE(testsupport::makeSqliteFile(
            companyPath,
            {QStringLiteral("CREATE TABLE [T_会社情報] ([会社コード] LONG, [法人個人区別] BYTE, [商号又は名称] TEXT)"),
             QStringLiteral("CREATE TABLE [T_経営事項審査申請書] ([会社コード] LONG, [営業年数] SHORT)"),
             QStringLiteral("INSERT INTO [T_会社情報] VALUES (7, 1, '山田建設')"),
             QStringLiteral("INSERT INTO [T_経営事項審査申請書] VALUES (7, 30)")}));
        Result<database::Database> company = database::defaultWorkspace()->OpenDatabase(companyPath);
        ASSERT_TRUE(company);
        companyObject = std::make_unique<database::DatabaseObject>(std::move(*company));
        workspaceObject = std::make_unique<database::WorkspaceObject>(database::defaultWorkspace());
        // Period numbers run from the newest year down, so year index 3 is period 6. The messages
        // name a year by this number.
        customer.gtCustomerPeriods.PeriodNo = {QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("7"),
                                               QStringLiteral("6"), QStringLiteral("5")};
        customer.gtCustomerPeriods.LayoutType = {0, 0, 0, 0, 0};
        installClicksImportHooks();
        control.setQuiet(true);
    }
    // Hooks, settings and customer data are global and outlive the fixture, so they are put back
    // for the tests that follow.
    void TearDown() override
    {
        converterHooks() = ConverterHooks();
        converterSettings() = ConverterSettings();
        InitCustomerData();
    }

    // Written anew for each conversion, so a change a test makes to customer, such as the
    // addressee, is in the file the converter receives.
    QString customerFile()
    {
        const QString path = folder + QStringLiteral("/customer.dat");
        EXPECT_TRUE(testsupport::writeFile(path, *encodeCustomerFile(customer)));
        return path;
    }
    // The plain member takes three report files and the extended one five; with extended off,
    // files[3] and files[4] are ignored.
    bool convert(const QString (&files)[5], bool extended)
    {
        QObject *ws = workspaceObject.get();
        QObject *db = companyObject.get();
        const QString customerPath = customerFile();
        return extended ? control.ConverClicksToKorvanEx(reviewPath(), customerPath, ws, db, 7, files[0], files[1],
                                                         files[2], files[3], files[4])
                        : control.ConverClicksToKorvan(reviewPath(), customerPath, ws, db, 7, files[0], files[1],
                                                       files[2]);
    }
    const ReviewDataSet &loaded()
    {
        // The conversion works on the same global review data. Clearing it first makes sure that
        // the values checked come from the saved file.
        InitReviewDataSet();
        EXPECT_TRUE(control.LoadFile(reviewPath()));
        return reviewData();
    }
    QString reviewPath() const { return folder + QStringLiteral("/review.tdt"); }

    QString folder;
    std::unique_ptr<database::DatabaseObject> companyObject;
    std::unique_ptr<database::WorkspaceObject> workspaceObject;
    CustomerData customer;
    FileControl control;
};

TEST_F(ClicksReportConversion, FiveReportYearsToAReviewFile)
{
    // Year y has sales of (y + 1) million yen, with no consumption-tax conversion.
    QString files[5];
    for (int y = 0; y < 5; ++y) {
        ReportFileBuilder file(ReportFileBuilder::Hojin);
        // Switch 3 set to 1 turns the tax conversion off, so 1,000,000 yen of sales must arrive as
        // a plain 1000.
        file.set(":Report0S", 0, QStringLiteral("1"))
            .set(":Report0S", 3, QStringLiteral("1"))
            .set(":Report2N", 0, QString::number((y + 1) * 1000000))
            .set(":Notes2", 0, QStringLiteral("第%1期の注記").arg(9 - y));
        files[y] = file.write(folder + QStringLiteral("/H%1.txt").arg(y));
    }
    // Year 3's file is missing: that year stays reset and the member says so.
    files[3] = folder + QStringLiteral("/H-missing.txt");

    ASSERT_TRUE(convert(files, true));
    // One message for the one missing file: the four good years add none. It must name the period,
    // PeriodNo[3] = 6, and the path.
    ASSERT_EQ(control.messages().size(), 1);
    EXPECT_TRUE(control.messages()[0].contains(QStringLiteral("第6期")));
    EXPECT_TRUE(control.messages()[0].contains(files[3]));

    const ReviewDataSet &d = loaded();
    EXPECT_DOUBLE_EQ(vb::CDbl(d.gtHojinZaimu[0].PL[0]), 1000.0);
    EXPECT_DOUBLE_EQ(vb::CDbl(d.gtHojinZaimu[0].PL[75]), 1000.0);
    // Year 4 comes after the missing year 3, so its 5000 shows that the loop went on; year 3
    // itself must read 0.
    EXPECT_DOUBLE_EQ(vb::CDbl(d.gtHojinZaimu[4].PL[0]), 5000.0);
    EXPECT_DOUBLE_EQ(vb::CDbl(d.gtHojinZaimu[3].PL[0]), 0.0);
    EXPECT_EQ(d.gtHojinZaimu[4].PLName[72], QStringLiteral("過年度税効果調整額"));
    ZaimuNotes notes = d.gtZaimuNotes[4];
    // The note was written as period 9 - 4 = 5, which shows that year 4 kept its own file's text.
    EXPECT_EQ(zaimuNote(notes, 78), QStringLiteral("第5期の注記"));
}

// The Hokkaido variants of the balance sheet follow the prefecture code: set from the
// addressee by the extended member, 0 through the plain one.
TEST_F(ClicksReportConversion, HokkaidoAddresseeSwapsTheIntangibleLines)
{
    customer.gtCustomer.Addressee = QStringLiteral("北海道知事");
    ReportFileBuilder file(ReportFileBuilder::Hojin);
    file.set(":Report1N", 19, QStringLiteral("700000")).set(":Report1N", 98, QStringLiteral("40000"));
    // The other four names are empty strings, which count as years without a report.
    const QString files[5] = {file.write(folder + QStringLiteral("/H0.txt"))};

    ASSERT_TRUE(convert(files, true));
    EXPECT_DOUBLE_EQ(vb::CDbl(loaded().gtHojinZaimu[0].BS[35]), 40.0);
    ASSERT_TRUE(convert(files, false));
    EXPECT_DOUBLE_EQ(vb::CDbl(loaded().gtHojinZaimu[0].BS[35]), 700.0);
}

} // namespace
