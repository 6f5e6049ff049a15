// Fix-ups that DataConvert applies between reading a review file and writing it as 10.1.

#include "reviewfilefixture.h"

#include "reviewdata.h"
#include "reviewfile.h"
#include "reviewfixups.h"

#include <gtest/gtest.h>

using namespace fintrans;
using reviewfixture::u;

namespace {

std::unique_ptr<ReviewDataSet> emptySet()
{
    return std::make_unique<ReviewDataSet>();
}

} // namespace

// Periods 0 and 4 start blank and period 2 carries three texts, so the test shows both the
// defaults and that the choice is made cell by cell.
TEST(ReadFixups, FillsOnlyEmptyNoteTexts)
{
    auto data = emptySet();
    ZaimuNotes &notes = data->gtZaimuNotes[2];
    notes.Notes1(3, 0) = QStringLiteral(" ");          // blanks count as content
    notes.Notes1(12, 0) = u("あり");
    notes.Notes2(5, 0) = u("記載");
    ApplyReadFixups(*data, kReviewVersion101);

    // Row 15 is the one checked row whose columns 1 and 2 are filled too, with 0. Row 1 column 1
    // stays empty, and so do rows 23 and 25. In period 2, row 12 keeps its text while row 13
    // beside it still gets the default.
    const struct { int period; int row; int column; const char *expected; } cases[] = {
        {0, 0, 0, "消費税抜処理"}, {0, 1, 0, "該当なし"}, {0, 10, 0, "記載省略"}, {0, 11, 0, "該当なし"},
        {0, 13, 0, "該当なし"}, {0, 14, 0, "記載省略"}, {0, 15, 0, "0"}, {0, 15, 1, "0"}, {0, 15, 2, "0"},
        {0, 16, 0, "該当なし"}, {0, 22, 0, "該当なし"}, {0, 23, 0, ""}, {0, 25, 0, ""}, {0, 1, 1, ""},
        {4, 14, 0, "記載省略"}, {2, 3, 0, " "}, {2, 12, 0, "あり"}, {2, 13, 0, "該当なし"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(data->gtZaimuNotes[c.period].Notes1(c.row, c.column), u(c.expected)) << c.period << " " << c.row << "," << c.column;

    const ZaimuNotes &first = data->gtZaimuNotes[0];
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(first.Notes2(i, 0), i == 5 ? u("記載省略") : u("該当なし")) << i;
    EXPECT_EQ(first.Notes2(7, 0), QString());
    EXPECT_EQ(notes.Notes2(5, 0), u("記載"));
    EXPECT_EQ(first.Notes3(0, 0), u("該当なし"));
    EXPECT_EQ(first.Notes4(0, 0), u("消費税抜処理"));
    EXPECT_EQ(first.Notes5(0, 0), u("該当なし"));
    EXPECT_EQ(first.Notes5(1, 0), QString());

    // A second pass changes nothing: every text it would fill is filled.
    const auto filled = std::make_unique<ReviewDataSet>(*data);
    ApplyReadFixups(*data, kReviewVersion101);
    EXPECT_TRUE(*data == *filled);
}

TEST(ReadFixups, ShiftsLine30RowsOfVersions80To84)
{
    for (int code = kReviewVersion80; code <= kReviewVersion93; ++code) {
        auto data = emptySet();
        HojinPLBreakdown &pl = data->gtHojinPLBreakdown;
        for (int row = 0; row < 16; ++row) {
            // A different text in each row exposes a move that overwrites a row before it has been
            // copied.
            pl.Amount(30, row) = QStringLiteral("a%1").arg(row);
            pl.Name(30, row) = QStringLiteral("n%1").arg(row);
            pl.TaxMark(30, row) = 7;
        }
        ApplyReadFixups(*data, code);
        const bool shifted = code <= kReviewVersion80 + 4;
        const QStringList expected = shifted
            ? QStringList{"a0", "", "a1", "a2", "", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11", "a14", "a15"}
            : QStringList{"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11", "a12", "a13", "a14", "a15"};
        for (int row = 0; row < 16; ++row) {
            EXPECT_EQ(pl.Amount(30, row), expected[row]) << "code " << code << " row " << row;
            EXPECT_EQ(pl.Name(30, row), QStringLiteral("n%1").arg(row));
        }
        // Marks do not travel with the amounts: rows 10 and 11 become 0, rows 12 and 13 become 1,
        // and the others keep the 7 set above.
        const int marks[16] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 0, 0, 1, 1, 7, 7};
        for (int row = 0; row < 16; ++row)
            EXPECT_EQ(pl.TaxMark(30, row), shifted ? marks[row] : 7) << "code " << code << " row " << row;
        // Other lines are not touched.
        EXPECT_EQ(pl.Amount(29, 1), QString());
    }
}

TEST(ReadFixups, AddsLabourOutsourcingRowFrom81To84)
{
    // The first row becomes total less outsourced, 1000 - 300 = 700. When that would be negative,
    // as in 1000 - 1500, the outsourced amount is used instead. Text that is empty or not a number
    // counts as 0, so abc with -2.5 gives 0 + 2.5 = 2.5.
    const struct { int code; const char *total; const char *outsourced; const char *expected; } cases[] = {
        {kReviewVersion80 + 3, "1000", "300", "700"},
        {kReviewVersion80 + 3, "1000", "1500", "1500"},
        {kReviewVersion80 + 1, "2.5", "5", "5"},
        {kReviewVersion80 + 4, "", "", "0"},
        {kReviewVersion80 + 1, "abc", "-2.5", "2.5"},
        {kReviewVersion80, "1000", "300", "1000"},     // 8.0: line 3 stays as read
        {kReviewVersion80 + 5, "1000", "300", "1000"},
        {kReviewVersion101, "1000", "300", "1000"},
    };
    for (const auto &c : cases) {
        auto data = emptySet();
        KojinPLBreakdown &pl = data->gtKojinPLBreakdown;
        pl.Amount(3, 0) = u(c.total);
        pl.Amount(3, 1) = u(c.outsourced);
        ApplyReadFixups(*data, c.code);
        EXPECT_EQ(pl.Amount(3, 0), u(c.expected)) << c.code << " " << c.total << " " << c.outsourced;
        const bool added = c.code >= kReviewVersion80 + 1 && c.code <= kReviewVersion80 + 4;
        EXPECT_EQ(pl.Name(3, 1), added ? u("労務外注費") : QString()) << c.code;
        EXPECT_EQ(pl.Amount(3, 1), u(c.outsourced));
    }
}

TEST(ReadFixups, CopiesApplicationSwitchesOfFilesBefore100)
{
    // In these cases the first two kinds follow the first two switches: 1 gives 1, 2 gives 3 and 0
    // gives 2. The later kinds and Field8 come out as 1 or 2.
    const struct { std::array<quint8, 7> switches; qint32 option; std::array<qint32, 5> kinds; qint32 field8; } cases[] = {
        {{1, 2, 9, 1, 2, 1, 1}, 1, {1, 3, 1, 1, 1}, 1},
        {{2, 1, 1, 2, 0, 0, 0}, 0, {3, 1, 2, 2, 2}, 2},
        {{0, 0, 0, 0, 1, 0, 2}, 2, {2, 2, 2, 1, 2}, 2},
    };
    for (int code : {kReviewVersion1, kReviewVersion71, kReviewVersion93, kReviewVersion100, kReviewVersion101}) {
        auto data = emptySet();
        for (int i = 0; i < 3; ++i) {
            data->gtKeisinApplication[i].Kind.KindSwitch = cases[i].switches;
            data->glngReviewOptions[i + 3] = cases[i].option;
        }
        for (OtherReviewItems &items : data->gtOtherReviewItems) {
            // No expected result contains 9, so an entry that still holds it was not written.
            items.Field7.fill(9);
            items.Field8 = 9;
        }
        ApplyReadFixups(*data, code);
        const bool copied = code <= kReviewVersion93;
        for (int i = 0; i < 3; ++i) {
            const OtherReviewItems &items = data->gtOtherReviewItems[i];
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(items.Field7[k], copied ? cases[i].kinds[k] : 9) << "code " << code << " year " << i << " entry " << k;
            // The copy stops after five entries of Field7, and periods 3 and 4, which have no
            // application here, keep their values.
            EXPECT_EQ(items.Field7[5], 9);
            EXPECT_EQ(items.Field8, copied ? cases[i].field8 : 9) << "code " << code << " year " << i;
        }
        EXPECT_EQ(data->gtOtherReviewItems[3].Field7[0], 9);
        EXPECT_EQ(data->gtOtherReviewItems[4].Field8, 9);
    }
}
