// Amount conversion and the subtotal chains of the report-file conversion.

#include "clicksreportfile.h"

#include <conversion.h>
#include <reviewdata.h>
#include <rounding.h>
#include <vberror.h>

#include <initializer_list>
#include <utility>

namespace fintrans {

vb::Decimal RoundConverted(const vb::Decimal &value)
{
    return util::RoundHalfUp(value, 4);
}

vb::Variant ToThousandYen(const vb::Variant &value)
{
    // A value that cannot be converted gives an empty Variant, not zero. The division comes first,
    // so the rounding applies to the thousand-yen figure.
    try {
        return vb::Variant(RoundConverted(vb::CDec(value) / vb::Decimal(1000)));
    } catch (const vb::Error &) {
        return {};
    }
}

namespace {

// A term of a sum: a run of amounts a..b, added or taken away.
struct Run
{
    // Both ends belong to the run, so a single amount is written with the same index twice: {8, 8}
    // with {37, 37, -1} means amount 8 less amount 37.
    int first;
    int last;
    int sign = 1;
};

template<std::size_t N>
vb::Decimal sumOf(const std::array<vb::Variant, N> &amounts, std::initializer_list<Run> runs)
{
    // One amount that is no number throws and abandons the whole sum; no partial total is
    // returned.
    vb::Decimal total;
    for (const Run &run : runs)
        for (int i = run.first; i <= run.last; ++i) {
            const vb::Decimal value = vb::CDec(amounts.at(std::size_t(i)));
            total += run.sign < 0 ? -value : value;
        }
    return total;
}

// Stores a total; a failing sum leaves the old value. The chain goes on either way.
template<typename Compute>
void store(vb::Variant &target, Compute compute)
{
    // The sum is complete before the target is assigned, so an error leaves the old total
    // untouched. Later totals in the chain are then built on that old value.
    try {
        target = vb::Variant(compute());
    } catch (const vb::Error &) {
    }
}

std::size_t year()
{
    // The year slot is read from the buffers on each call, so Y must be set before a chain starts
    // and stay the same until it ends. A value outside the periods falls back to slot 0.
    const qint32 y = clicksReportBuffers().Y;
    return std::size_t(y < 0 || y >= kPeriods ? 0 : y);
}

HojinZaimu &hojin() { return reviewData().gtHojinZaimu[year()]; }
KojinZaimu &kojin() { return reviewData().gtKojinZaimu[year()]; }
HojinSeparateItems &hojinSep() { return reviewData().gtHojinSeparateItems[year()]; }
KojinSeparateItems &kojinSep() { return reviewData().gtKojinSeparateItems[year()]; }

vb::Decimal hojinSepSum(int section, int last)
{
    // The last index is included, so hojinSepSum(0, 9) adds ten amounts. The callers use it inside
    // the function given to store, which also covers an error raised here.
    return sumOf(hojinSep().Amount[std::size_t(section)], {{0, last}});
}

vb::Decimal kojinSepSum(int section, int last)
{
    return sumOf(kojinSep().Amount[std::size_t(section)], {{0, last}});
}

} // namespace

// Corporation balance sheet.

void RecalcHojinCurrentAssets()
{
    auto &bs = hojin().BS;
    // Amounts 11 to 15 are not part of the sum, and 17 is a deduction. The ten separate items of
    // section 0 are kept outside the balance-sheet array and have to be added here.
    store(bs[18], [&] { return sumOf(bs, {{0, 10}, {16, 16}, {17, 17, -1}}) + hojinSepSum(0, 9); });
    RecalcHojinTotalAssets();
}

void RecalcHojinTangibleAssets()
{
    auto &bs = hojin().BS;
    // Only 21, 24, 27 to 29 and 33 count; the amounts between them are left out. No chain here
    // computes 24 or 33, so they must be up to date before this runs.
    store(bs[34], [&] { return sumOf(bs, {{21, 21}, {24, 24}, {27, 29}, {33, 33}}); });
    RecalcHojinFixedAssets();
}

void RecalcHojinIntangibleAssets()
{
    auto &bs = hojin().BS;
    // Amount 38 is left out, while the eight separate items of section 1 are added.
    store(bs[40], [&] { return sumOf(bs, {{35, 37}, {39, 39}}) + hojinSepSum(1, 7); });
    RecalcHojinFixedAssets();
}

void RecalcHojinInvestments()
{
    auto &bs = hojin().BS;
    // Amount 47 is left out and 49 is deducted.
    store(bs[50], [&] { return sumOf(bs, {{41, 46}, {48, 48}, {49, 49, -1}}) + hojinSepSum(2, 7); });
    RecalcHojinFixedAssets();
}

void RecalcHojinFixedAssets()
{
    auto &bs = hojin().BS;
    // This adds the stored subtotals and does not recompute them, so a change in one group relies
    // on the last stored totals of the other two. With 34 at 500, 40 at 20 and 50 at 80 the result
    // is 600.
    store(bs[51], [&] { return sumOf(bs, {{50, 50}, {40, 40}, {34, 34}}); });
    RecalcHojinTotalAssets();
}

void RecalcHojinDeferredAssets()
{
    auto &bs = hojin().BS;
    store(bs[61], [&] { return sumOf(bs, {{52, 60}}); });
    RecalcHojinTotalAssets();
}

void RecalcHojinTotalAssets()
{
    auto &bs = hojin().BS;
    // The asset chains end here. Nothing compares this total with amount 112, the end of the
    // liabilities side.
    store(bs[62], [&] { return sumOf(bs, {{61, 61}, {51, 51}, {18, 18}}); });
}

void RecalcHojinCurrentLiabilities()
{
    auto &bs = hojin().BS;
    // Amounts 75 to 79 are left out; the seven separate items of section 3 are added.
    store(bs[81], [&] { return sumOf(bs, {{63, 74}, {80, 80}}) + hojinSepSum(3, 6); });
    RecalcHojinTotalLiabilities();
}

void RecalcHojinFixedLiabilities()
{
    auto &bs = hojin().BS;
    // Amounts 87 and 88 are left out; the four separate items of section 4 are added.
    store(bs[90], [&] { return sumOf(bs, {{82, 86}, {89, 89}}) + hojinSepSum(4, 3); });
    RecalcHojinTotalLiabilities();
}

void RecalcHojinTotalLiabilities()
{
    auto &bs = hojin().BS;
    store(bs[91], [&] { return sumOf(bs, {{90, 90}, {81, 81}}); });
    RecalcHojinLiabilitiesAndCapital();
}

void RecalcHojinOtherCapitalSurplus()
{
    auto &bs = hojin().BS;
    // Amount 94 is not included at this level; it joins in the next total, 99.
    store(bs[98], [&] { return sumOf(bs, {{95, 97}}); });
    RecalcHojinCapitalSurplus();
}

void RecalcHojinCapitalSurplus()
{
    auto &bs = hojin().BS;
    store(bs[99], [&] { return sumOf(bs, {{98, 98}, {94, 94}}); });
    RecalcHojinCapital();
}

void RecalcHojinVoluntaryReserves()
{
    auto &bs = hojin().BS;
    // Amounts 100 and 105 stay out of this subtotal and are added one level up, in 106.
    store(bs[104], [&] { return sumOf(bs, {{101, 103}}); });
    RecalcHojinRetainedEarnings();
}

void RecalcHojinRetainedEarnings()
{
    auto &bs = hojin().BS;
    store(bs[106], [&] { return sumOf(bs, {{105, 105}, {104, 104}, {100, 100}}); });
    RecalcHojinCapital();
}

void RecalcHojinCapital()
{
    auto &bs = hojin().BS;
    // Amount 110 is a deduction. With 92 at 1000, 106 at 300, 110 at 50 and the rest zero, the
    // total is 1250.
    store(bs[111], [&] { return sumOf(bs, {{92, 93}, {99, 99}, {106, 109}, {110, 110, -1}}); });
    RecalcHojinLiabilitiesAndCapital();
}

void RecalcHojinLiabilitiesAndCapital()
{
    auto &bs = hojin().BS;
    store(bs[112], [&] { return sumOf(bs, {{111, 111}, {91, 91}}); });
}

// Corporation profit and loss.

void RecalcHojinSalesAndCost(qint16 line)
{
    auto &pl = hojin().PL;
    // The argument is the index of the line that changed: 0 or 1 for sales, 3 or 4 for cost. It
    // selects one column total and one margin, and any other value is handled like 4.
    if (line == 0 || line == 1)
        store(pl[2], [&] { return sumOf(pl, {{0, 1}}); });
    else
        store(pl[5], [&] { return sumOf(pl, {{3, 4}}); });
    if (line == 0 || line == 3)
        store(pl[6], [&] { return sumOf(pl, {{0, 0}, {3, 3, -1}}); });
    else
        store(pl[7], [&] { return sumOf(pl, {{1, 1}, {4, 4, -1}}); });
    RecalcHojinGrossProfit();
}

void RecalcHojinGrossProfit()
{
    auto &pl = hojin().PL;
    // Gross profit comes from the totals 2 and 5, not from the margins 6 and 7, so both totals
    // must be stored before this step.
    store(pl[8], [&] { return sumOf(pl, {{2, 2}, {5, 5, -1}}); });
    RecalcHojinOperatingProfit();
}

void RecalcHojinSgaTotal()
{
    auto &pl = hojin().PL;
    store(pl[37], [&] { return sumOf(pl, {{9, 36}}); });
    RecalcHojinOperatingProfit();
}

void RecalcHojinOperatingProfit()
{
    auto &pl = hojin().PL;
    // From here a change runs on through 51, 63 and 67 to 75, each step using the total stored
    // just before it.
    store(pl[38], [&] { return sumOf(pl, {{8, 8}, {37, 37, -1}}); });
    RecalcHojinOrdinaryProfit();
}

void RecalcHojinNonOperatingIncome()
{
    auto &pl = hojin().PL;
    store(pl[43], [&] { return sumOf(pl, {{39, 42}}); });
    RecalcHojinOrdinaryProfit();
}

void RecalcHojinNonOperatingExpenses()
{
    auto &pl = hojin().PL;
    store(pl[50], [&] { return sumOf(pl, {{44, 49}}); });
    RecalcHojinOrdinaryProfit();
}

void RecalcHojinOrdinaryProfit()
{
    auto &pl = hojin().PL;
    // Expenses are held as positive amounts and subtracted: 38 at 100, 43 at 20 and 50 at 30 give
    // 90.
    store(pl[51], [&] { return sumOf(pl, {{38, 38}, {43, 43}, {50, 50, -1}}); });
    RecalcHojinPretaxProfit();
}

void RecalcHojinSpecialGains()
{
    auto &pl = hojin().PL;
    store(pl[57], [&] { return sumOf(pl, {{52, 56}}); });
    RecalcHojinPretaxProfit();
}

void RecalcHojinSpecialLosses()
{
    auto &pl = hojin().PL;
    store(pl[62], [&] { return sumOf(pl, {{58, 61}}); });
    RecalcHojinPretaxProfit();
}

void RecalcHojinPretaxProfit()
{
    auto &pl = hojin().PL;
    store(pl[63], [&] { return sumOf(pl, {{51, 51}, {57, 57}, {62, 62, -1}}); });
    RecalcHojinNetProfit();
}

void RecalcHojinIncomeTaxes()
{
    auto &pl = hojin().PL;
    store(pl[66], [&] { return sumOf(pl, {{64, 65}}); });
    RecalcHojinNetProfit();
}

void RecalcHojinNetProfit()
{
    auto &pl = hojin().PL;
    store(pl[67], [&] { return sumOf(pl, {{63, 63}, {66, 66, -1}}); });
    RecalcHojinUnappropriatedProfit();
}

void RecalcHojinUnappropriatedProfit()
{
    auto &pl = hojin().PL;
    // The profit and loss chain ends here. The appropriation is not updated from it; its own chain
    // starts in RecalcHojinAppropriationTotal.
    store(pl[75], [&] { return sumOf(pl, {{67, 72}, {73, 74, -1}}); });
}

// Appropriation and side-business cost report.

void RecalcHojinAppropriationTotal()
{
    auto &ap = hojin().Appr;
    store(ap[5], [&] { return sumOf(ap, {{4, 4}, {0, 0}}); });
    RecalcHojinCarriedForward();
}

void RecalcHojinCarriedForward()
{
    auto &ap = hojin().Appr;
    // Amount 13 is deducted and 20 added back: 5 at 800, 13 at 300 and 20 at 50 give 550.
    store(ap[21], [&] { return sumOf(ap, {{5, 5}, {13, 13, -1}, {20, 20}}); });
}

void RecalcKengyoWorkTotal()
{
    auto &ex = hojin().Extra;
    store(ex[12], [&] { return sumOf(ex, {{10, 11}}); });
    RecalcKengyoManufacturingCost();
}

void RecalcKengyoManufacturingCost()
{
    auto &ex = hojin().Extra;
    // Amount 13 is taken off the total just stored in 12, so the work total has to be calculated
    // first.
    store(ex[14], [&] { return sumOf(ex, {{12, 12}, {13, 13, -1}}); });
}

// Individual balance sheet.

void RecalcKojinCurrentAssets()
{
    auto &bs = kojin().BS;
    // Amounts 7 to 9 are left out and 11 is deducted; the nine separate items of section 0 are
    // added.
    store(bs[12], [&] { return sumOf(bs, {{0, 6}, {10, 10}, {11, 11, -1}}) + kojinSepSum(0, 8); });
    RecalcKojinTotalAssets();
}

void RecalcKojinFixedAssets()
{
    auto &bs = kojin().BS;
    // Amount 19 is left out; the five separate items of section 1 are added.
    store(bs[21], [&] { return sumOf(bs, {{13, 18}, {20, 20}}) + kojinSepSum(1, 4); });
    RecalcKojinTotalAssets();
}

void RecalcKojinTotalAssets()
{
    auto &bs = kojin().BS;
    store(bs[22], [&] { return sumOf(bs, {{21, 21}, {12, 12}}); });
}

void RecalcKojinCurrentLiabilities()
{
    auto &bs = kojin().BS;
    store(bs[35], [&] { return sumOf(bs, {{23, 30}, {34, 34}}) + kojinSepSum(2, 8); });
    RecalcKojinTotalLiabilities();
}

void RecalcKojinFixedLiabilities()
{
    auto &bs = kojin().BS;
    // Amounts 37 and 38 are left out; the five separate items of section 3 are added.
    store(bs[40], [&] { return sumOf(bs, {{36, 36}, {39, 39}}) + kojinSepSum(3, 4); });
    RecalcKojinTotalLiabilities();
}

void RecalcKojinTotalLiabilities()
{
    auto &bs = kojin().BS;
    store(bs[41], [&] { return sumOf(bs, {{40, 40}, {35, 35}}); });
    RecalcKojinLiabilitiesAndCapital();
}

void RecalcKojinCapital()
{
    auto &bs = kojin().BS;
    // Only 44 is deducted; 45 is added with its own sign, so a negative value there lowers the
    // capital.
    store(bs[46], [&] { return sumOf(bs, {{42, 43}, {44, 44, -1}, {45, 45}}); });
    RecalcKojinLiabilitiesAndCapital();
}

void RecalcKojinLiabilitiesAndCapital()
{
    auto &bs = kojin().BS;
    store(bs[47], [&] { return sumOf(bs, {{46, 46}, {41, 41}}); });
}

// Individual profit and loss.

void RecalcKojinSalesAndCost(qint16 line)
{
    auto &pl = kojin().PL;
    // Here the cost lines are 8 and 9, not 3 and 4 as for corporations. Any argument other than 0,
    // 1 or 8 is handled like 9.
    if (line == 0 || line == 1)
        store(pl[2], [&] { return sumOf(pl, {{0, 1}}); });
    else
        store(pl[10], [&] { return sumOf(pl, {{8, 9}}); });
    if (line == 0 || line == 8)
        store(pl[11], [&] { return sumOf(pl, {{0, 0}, {8, 8, -1}}); });
    else
        store(pl[12], [&] { return sumOf(pl, {{1, 1}, {9, 9, -1}}); });
    RecalcKojinGrossProfit();
}

void RecalcKojinConstructionCost()
{
    auto &pl = kojin().PL;
    // Amount 5 is left out of the cost.
    store(pl[8], [&] { return sumOf(pl, {{3, 4}, {6, 7}}); });
    RecalcKojinSalesAndCost(8);
}

void RecalcKojinGrossProfit()
{
    auto &pl = kojin().PL;
    store(pl[13], [&] { return sumOf(pl, {{2, 2}, {10, 10, -1}}); });
    RecalcKojinOperatingProfit();
}

void RecalcKojinSgaTotal()
{
    auto &pl = kojin().PL;
    store(pl[36], [&] { return sumOf(pl, {{14, 35}}); });
    RecalcKojinOperatingProfit();
}

void RecalcKojinOperatingProfit()
{
    auto &pl = kojin().PL;
    store(pl[37], [&] { return sumOf(pl, {{13, 13}, {36, 36, -1}}); });
    RecalcKojinOwnerProfit();
}

void RecalcKojinNonOperatingIncome()
{
    auto &pl = kojin().PL;
    store(pl[42], [&] { return sumOf(pl, {{38, 41}}); });
    RecalcKojinOwnerProfit();
}

void RecalcKojinNonOperatingExpenses()
{
    auto &pl = kojin().PL;
    store(pl[47], [&] { return sumOf(pl, {{43, 46}}); });
    RecalcKojinOwnerProfit();
}

void RecalcKojinOwnerProfit()
{
    auto &pl = kojin().PL;
    // The chain for individuals stops at this profit; no later total depends on it here.
    store(pl[48], [&] { return sumOf(pl, {{37, 37}, {42, 42}, {47, 47, -1}}); });
}

} // namespace fintrans
