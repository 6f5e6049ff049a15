/*
 * Fills the cost report's expense lines from two sources: its own expense details, and the SG&A
 * shares allocated to expenses. Posting assigns the lines while the SG&A step adds to them, so
 * posting must come first or the added shares are lost.
 */
#include "costreportlines.h"

#include <amounttext.h>

namespace fintrans {

bool IsTaxableSgaItem(int item)
{
    return (item >= 4 && item <= 11) || item == 13 || item == 17;
}

void AddSgaExpensesToCostReport(std::array<vb::Variant, 41> &lines, const review::SgaAllocation &sga,
                                const std::function<double(double)> &taxed)
{
    static constexpr int kExpenseLine[18] = {25, 15, 16, 17, 18, 26, 19, 20, 7, 24, 24, 21, 23, 13, 23, 12, 14, 24};
    constexpr int kExpensesDestination = 4;
    for (int item = 0; item < 18; ++item) {
        const review::SgaItem &entry = sga.Item[std::size_t(item)];
        for (std::size_t column = 0; column <= 1; ++column) {
            if (entry.Destination[column] != kExpensesDestination)
                continue;
            const double allocated = VariantToDouble(entry.Allocated[column]);
            vb::Variant &line = lines[std::size_t(kExpenseLine[item])];
            // Adds to what the line holds, so a second run on the same lines counts the shares
            // twice.
            line = VariantToDouble(line) + (IsTaxableSgaItem(item) ? taxed(allocated) : allocated);
        }
    }
}

void PostCostReportExpenseLines(std::array<vb::Variant, 41> &lines, const std::function<double(int)> &net,
                                const std::function<double(int)> &taxed)
{
    const auto &n = net;
    const auto &c = taxed;
    lines[7] = c(0) + c(1);
    lines[8] = c(2) + n(3);
    lines[9] = n(3);
    lines[10] = c(4);
    lines[11] = c(5);
    lines[12] = n(6);
    lines[13] = n(7) + c(8) + n(9) + c(10);
    lines[14] = n(11);
    lines[15] = n(12);
    lines[16] = n(15);
    lines[17] = n(18);
    lines[18] = c(19);
    lines[19] = c(22);
    lines[20] = c(23) + c(24);
    lines[21] = c(25);
    lines[22] = c(29);
    lines[23] = n(31) + n(32) + n(33);
    lines[24] = c(34) + c(35) + c(36);
    lines[25] = n(13) + n(14) + n(16) + n(17) + n(20);
    lines[26] = c(21) + c(26) + c(27) + c(28) + c(30);
    lines[27] = lines[4];
}

} // namespace fintrans
