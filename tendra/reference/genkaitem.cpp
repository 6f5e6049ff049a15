#include "genkaitem.h"

#include "kansan.h"
#include "mdlTdtFileIO.h"

using vb::Decimal;

std::optional<Decimal> GetGenkaItem(int a, int twelveMonth, const TdtDataSet &data, const KansanData &kansan)
{
    const auto line = [&](int k) -> std::optional<Decimal> {
        return twelveMonth != 0 ? amountOf(kansan.gtKansanStatements[0].KCost[std::size_t(k)])
                                : amountOf(data.gtHojinZaimu[0].Cost[std::size_t(k)]);
    };
    const auto c = [&](int k) { return line(k).value_or(Decimal()); };

    // The switch is the period's own, whichever statements are read.
    const Decimal spread = amountOf(data.gtHojinZaimu[0].Cost[30]).value_or(Decimal());
    if (spread.isZero() || a < 0 || a > 6)
        return a >= 0 && a <= 40 ? line(a) : std::nullopt;
    const Decimal d = c(28) - c(29);
    if (d.isZero())
        return line(a);

    const Decimal cost = c(6);
    std::array<std::optional<Decimal>, 4> s;   // 材料費, 労務費, 外注費, 経費
    std::optional<Decimal> total;
    std::optional<Decimal> labourPart;
    std::optional<Decimal> expensePart;
    if (!cost.isZero()) {
        const int kinds[4] = {0, 1, 3, 4};
        for (int k = 0; k < 4; ++k)
            s[std::size_t(k)] = c(kinds[k]) + d * c(kinds[k]) / cost;
        total = *s[0] + *s[1] + *s[2] + *s[3];
        if (!c(1).isZero())
            labourPart = c(2) + (d * c(1) / cost) * c(2) / c(1);
        if (!c(4).isZero())
            expensePart = c(5) + (d * c(4) / cost) * c(5) / c(4);

        // The largest kind takes what rounding leaves, so that the four add up to the total.
        int largest = 0;
        for (int k = 1; k < 4; ++k)
            if (*s[std::size_t(k)] > *s[std::size_t(largest)])
                largest = k;
        const bool truncateOthers = twelveMonth != 0 && data.gbytZaimuUnitMode == 0;
        Decimal others;
        for (int k = 0; k < 4; ++k)
            if (k != largest)
                others += truncateOthers ? vb::Fix(*s[std::size_t(k)]) : *s[std::size_t(k)];
        // Shares of 33.4, 33.3, 20.2 and 46.1 total 133; with the others truncated to 33, 33 and
        // 20, the largest becomes 133 - 86 = 47.
        s[std::size_t(largest)] = *total - others;
    }

    switch (a) {
    case 0:
        return s[0];
    case 1:
        return s[1];
    case 2:
        return labourPart;
    case 3:
        return s[2];
    case 4:
        return s[3];
    case 5:
        return expensePart;
    default:
        return total;
    }
}
