/*
 * Picks the trade rows to work through from their review flags and adds up the total row, reading
 * amounts that are no number as 0.
 */
#include "completedworksyears.h"

#include <conversion.h>

namespace fintrans::completedworks {

QList<int> reviewedRows(const std::array<qint16, 28> &reviewFlags)
{
    QList<int> rows;
    for (int r = 0; r < 28; ++r) {
        if (reviewFlags[std::size_t(r)] == 0)
            continue;
        rows.append(r);
        // With flags on rows 0 and 4 the list becomes 0, 28, 4, 29, 31.
        if (r == 0 || r == 4 || r == 10)
            rows.append(r == 0 ? 28 : r == 4 ? 29 : 30);
    }
    rows.append(31);
    return rows;
}

vb::Decimal cellAmount(const vb::Variant &cell)
{
    return vb::tryCDec(cell).value_or(vb::Decimal());
}

void sumTotalRow(review::Grid<vb::Variant, 33, 3> &amounts)
{
    for (int y = 0; y < 3; ++y) {
        vb::Decimal sum;
        for (int r = 0; r <= 31; ++r) {
            if (r < 28 || r == 31)
                sum += cellAmount(amounts(r, y));
        }
        amounts(32, y) = vb::Variant(sum);
    }
}

} // namespace fintrans::completedworks
