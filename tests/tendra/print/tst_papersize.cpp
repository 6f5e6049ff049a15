/*
 * Checks the paper table by number: the size print::GetPaperSize writes into its argument for each
 * orientation, and the name print::paperName returns.
 */
#include <geometry.h>
#include <papersize.h>

#include <gtest/gtest.h>

using design::CSize;

// Sizes are in twips, about 56.7 to the millimetre: paper 9, 210 x 297 mm, gives 11907 x 16840.
// Numbers without a fixed size must give 0 x 0.
TEST(PaperSize, EveryNumberGivesItsSizeInBothOrientations)
{
    // Portrait sizes of the table; landscape swaps them.
    const struct { int no; qint32 cx, cy; } kPapers[] = {
        {1, 12240, 15840}, {2, 12240, 15840}, {3, 15840, 24480}, {4, 15840, 24480}, {5, 12240, 20160},
        {6, 7920, 12240}, {7, 10800, 15120}, {8, 16840, 23814}, {9, 11907, 16840}, {10, 11907, 16840},
        {11, 8392, 11907}, {12, 14572, 20639}, {13, 10319, 14572}, {14, 12240, 18720}, {15, 12191, 15593},
        {16, 14400, 20160}, {17, 15840, 24480}, {18, 12240, 15840}, {19, 5580, 12780}, {20, 5940, 13680},
        {21, 6480, 14940}, {22, 6480, 15840}, {23, 7200, 16560}, {24, 0, 0}, {25, 0, 0}, {26, 0, 0},
        {27, 6237, 12474}, {28, 9185, 12984}, {29, 18371, 25969}, {30, 12984, 18371}, {31, 6464, 9185},
        {32, 6464, 12984}, {33, 14175, 20015}, {34, 9979, 14175}, {35, 7088, 9979}, {36, 6237, 13041},
        {37, 5580, 10800}, {38, 5220, 9360}, {39, 15840, 21420}, {40, 12240, 17280}, {41, 12240, 18720},
        {42, 0, 0}, {43, 0, 0}, {0, 0, 0}, {-1, 0, 0}, {32767, 0, 0}};
    for (const auto &p : kPapers) {
        // No row expects -5, so a call that left the size unwritten would fail even where 0 x 0 is
        // due.
        CSize size{-5, -5};
        print::GetPaperSize(size, qint16(p.no), 0);
        EXPECT_EQ(size, (CSize{p.cx, p.cy})) << "paper " << p.no << " portrait";
        // The size still holds the portrait result, so paper 9 must now turn from 11907 x 16840 to
        // 16840 x 11907.
        print::GetPaperSize(size, qint16(p.no), 1);
        EXPECT_EQ(size, (CSize{p.cy, p.cx})) << "paper " << p.no << " landscape";
        print::GetPaperSize(size, qint16(p.no), 7);  // any orientation but 0 is landscape
        EXPECT_EQ(size, (CSize{p.cy, p.cx})) << "paper " << p.no << " orientation 7";
    }
}

TEST(PaperSize, NamesKeepTheirExactText)
{
    // The trailing space belongs to the name.
    EXPECT_EQ(print::paperName(9), QStringLiteral("A4、210 x 297 mm "));
    EXPECT_EQ(print::paperName(4), QStringLiteral("レジャー、17 x 11 インチ"));
    // Number 42 has a name although its size above is 0 x 0.
    EXPECT_EQ(print::paperName(42), QStringLiteral("ユーザー設定"));
    // QString compares null and empty as equal, so either passes.
    EXPECT_EQ(print::paperName(43), QString());
    EXPECT_EQ(print::paperName(0), QString());
}
