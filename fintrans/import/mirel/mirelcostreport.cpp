// Cost report, side-business cost amounts and the review equity of one year of the
// customer-management (Mirel) import; shared by both statement layouts.

#include "mirelstatements.h"

#include <conversion.h>
#include <decimal.h>
#include <reviewdata.h>
#include <variantops.h>
#include <vberror.h>

namespace fintrans {

namespace {

MirelZaihyo *row(qint32 code)
{
    return mirelStatements().gcolKsZaihyo.rows.ofCode(code);
}

// A missing row leaves the line at its reset.
template<size_t N>
void place(std::array<vb::Variant, N> &lines, int line, qint32 code)
{
    if (const MirelZaihyo *r = row(code))
        lines[size_t(line)] = vb::Variant(r->Value);
}

vb::Decimal trunc(const vb::Variant &value)
{
    return vb::CDec(value).truncate();
}

} // namespace

bool MapMirelCostReport(int year)
{
    if (year < 0 || year > 4)
        return false;
    HojinZaimu &z = reviewData().gtHojinZaimu[size_t(year)];
    z.Cost.fill(vb::Variant(qint16(0)));
    if (mirelStatements().gcolKsZaihyo.rows.Count() == 0)
        return false;
    const vb::Variant decimalZero(vb::Decimal(0));
    for (int line = 0; line <= 4; ++line)
        place(z.Cost, line, 530 + line);
    z.Cost[5] = decimalZero;
    z.Cost[28] = decimalZero;
    z.Cost[29] = decimalZero;
    // Spreads the opening and closing work in progress over the four cost kinds.
    z.Cost[30] = vb::Variant(qint16(1));
    place(z.Cost, 6, 539);
    for (int line = 7; line <= 24; ++line) {
        place(z.Cost, line, 543 + line);
        if (line == 23 || line == 24) {
            const MirelZaihyo *r = row(543 + line);
            if (r && !r->Name.isEmpty())
                z.CostName[size_t(line)] = r->Name;
        }
    }
    z.Cost[25] = decimalZero;
    place(z.Cost, 26, 568);
    place(z.Cost, 27, 579);
    return true;
}

bool MapMirelKengyoCost(int year)
{
    if (year < 0 || year > 4)
        return false;
    HojinZaimu &z = reviewData().gtHojinZaimu[size_t(year)];
    z.Extra.fill(vb::Variant(qint16(0)));
    if (mirelStatements().gcolKsZaihyo.rows.Count() == 0)
        return false;
    for (int entry = 6; entry <= 9; ++entry)
        place(z.Extra, entry, 714 + entry);
    // Manufacturing total: material, labour and expenses (the outsourced part is within them).
    try {
        z.Extra[10] = vb::Variant(vb::Decimal(0)) + z.Extra[6] + z.Extra[7] + z.Extra[8];
    } catch (const vb::Error &) {
    }
    for (int entry = 11; entry <= 14; ++entry)
        place(z.Extra, entry, 714 + entry);
    for (int entry = 0; entry <= 5; ++entry)
        place(z.Extra, entry, 700 + entry);
    return true;
}

void SetMirelReviewEquity(int year)
{
    if (year < 0 || year > 2)
        return;
    ReviewDataSet &d = reviewData();
    const size_t y = size_t(year);
    const HojinZaimu &z = d.gtHojinZaimu[y];
    const KojinZaimu &k = d.gtKojinZaimu[y];
    // Equity(kind, period) of the review application: kind 0 corporation, 1 individual.
    std::array<vb::Variant, 4> &equity = d.gtKeisinApplication[y].TradeFlags.Field3;
    const bool netAssets = d.glngZaimuLayoutType[y] != 0;
    auto line = [](const auto &lines, int n) { return trunc(lines[size_t(n)]); };

    try {
        vb::Decimal e1;
        if (netAssets) {
            e1 = line(z.BS, 111);
        } else {
            for (int n : {92, 93, 99, 100, 104, 107, 108, 109})
                e1 += line(z.BS, n);
            e1 = e1 - line(z.BS, 110);
            for (int n : {6, 9, 10, 11, 12, 21})
                e1 += line(z.Appr, n);
            for (int n : {4, 14, 15, 16, 17, 18, 19, 25})
                e1 = e1 - line(z.Appr, n);
        }
        equity[0] = vb::Variant(e1);
    } catch (const vb::Error &) {
        // A line that is no number leaves the element as it was.
    }
    try {
        const vb::Decimal e2 = netAssets ? line(k.BS, 46)
                                         : line(k.BS, 42) + line(k.BS, 43) - line(k.BS, 44) + line(k.BS, 45);
        equity[1] = vb::Variant(e2);
    } catch (const vb::Error &) {
    }
}

} // namespace fintrans
