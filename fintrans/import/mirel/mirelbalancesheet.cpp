// The balance sheet of one net-assets-layout year of the customer-management (Mirel) import.

#include "mirelstatements.h"

#include <conversion.h>
#include <decimal.h>
#include <resstrings.h>
#include <reviewdata.h>
#include <variantops.h>
#include <vberror.h>

#include <utility>

namespace fintrans {

namespace {

using Line = std::pair<int, int>;   // (target line, source account code)

// Lines taken one to one from an account, in the order they are written.
const Line kCurrentAssets[] = {{0, 100}, {1, 101}, {2, 103}, {3, 104}, {4, 105}, {6, 106}, {7, 107}, {8, 109}, {9, 110}};
const Line kCurrentTotals[] = {{16, 114}, {17, 115}, {18, 129}};
const Line kTangible[] = {{19, 130}, {20, 131}, {21, 132}, {22, 133}, {23, 134}, {24, 135},
                          {25, 136}, {26, 137}, {27, 138}, {28, 139}, {29, 140}};
const Line kIntangible[] = {{31, 143}, {32, 144}, {33, 145}, {34, 149}, {35, 152}, {36, 150}, {37, 151}};
const Line kIntangibleTotals[] = {{39, 155}, {40, 159}, {41, 160}};
const Line kDeferred[] = {{49, 177}, {50, 178}, {51, 179}, {52, 180}, {53, 181}, {55, 182},
                          {56, 183}, {57, 184}, {54, 185}, {61, 189}, {62, 199}};
const Line kCurrentLiabilities[] = {{63, 200}, {64, 201}, {65, 202}, {66, 203}, {67, 204}, {68, 206},
                                    {69, 207}, {70, 208}, {71, 209}, {72, 210}, {73, 211}, {74, 212}};
const Line kNetAssets[] = {{92, 250}, {93, 251}, {94, 260}, {98, 268}, {99, 269}, {100, 270}, {101, 272}};
const Line kNetAssetTotals[] = {{105, 281}, {106, 289}, {110, 290}, {109, 291}, {95, 298}, {108, 300},
                                {97, 301}, {107, 302}, {103, 303}, {104, 310}, {111, 319}, {112, 399}};

MirelZaihyo *row(qint32 code)
{
    return mirelStatements().gcolKsZaihyo.rows.ofCode(code);
}

// A missing row leaves the line as it was.
template<size_t N>
void place(std::array<vb::Variant, N> &lines, int line, qint32 code)
{
    if (const MirelZaihyo *r = row(code))
        lines[size_t(line)] = vb::Variant(r->Value);
}

template<size_t N, size_t M>
void placeAll(std::array<vb::Variant, N> &lines, const Line (&map)[M])
{
    for (const auto &[line, code] : map)
        place(lines, line, code);
}

// One section of separately shown items being filled.
struct Section
{
    std::array<vb::Variant, 21> &amounts;
    std::array<QString, 21> &names;
    int next = 0;

    // Name and value, whatever they are; a missing row keeps the item's reset.
    void fixed(int item, qint32 code)
    {
        if (const MirelZaihyo *r = row(code)) {
            names[size_t(item)] = r->Name;
            amounts[size_t(item)] = vb::Variant(r->Value);
        }
    }
    // Placed when named. A missing row counts as a named one whose name and value cannot be
    // read: it takes its item, which keeps what it had.
    void firstByName(qint32 code)
    {
        const MirelZaihyo *r = row(code);
        if (r && r->Name.isEmpty())
            return;
        if (r && next <= 20) {
            names[size_t(next)] = r->Name;
            amounts[size_t(next)] = vb::Variant(r->Value);
        }
        ++next;
    }
    // Placed when nonzero; an empty name keeps the item's default. A missing row takes its item
    // the same way as above.
    void furtherByAmount(qint32 code)
    {
        const MirelZaihyo *r = row(code);
        if (r && r->Value == 0)
            return;
        if (r && next <= 20) {
            amounts[size_t(next)] = vb::Variant(r->Value);
            if (!r->Name.isEmpty())
                names[size_t(next)] = r->Name;
        }
        ++next;
    }
};

// The name without `suffix` when it ends with it; nullopt else (also for a missing row).
std::optional<QString> stem(qint32 code, const QString &suffix)
{
    const MirelZaihyo *r = row(code);
    if (!r || !r->Name.endsWith(suffix))
        return std::nullopt;
    return r->Name.left(r->Name.size() - suffix.size());
}

vb::Variant trunc(const vb::Variant &value)
{
    return vb::Variant(vb::CDec(value).truncate());
}

} // namespace

bool MapMirelBalanceSheet_N(int year, bool individual)
{
    if (year < 0 || year > 4)
        return false;
    ReviewDataSet &d = reviewData();
    const size_t y = size_t(year);
    HojinZaimu &z = d.gtHojinZaimu[y];
    HojinSeparateItems &sep = d.gtHojinSeparateItems[y];

    const int firstId[] = {18730, 18741, 18749, 18759, 18766};
    const int count[] = {10, 8, 8, 7, 4};
    for (int s = 0; s < 5; ++s) {
        sep.Amount[size_t(s)].fill(vb::Variant(qint16(0)));
        for (int e = 0; e < count[s]; ++e)
            sep.Name[size_t(s)][size_t(e)] = resString(firstId[s] + e);
    }
    z.BS.fill(vb::Variant(qint16(0)));
    if (mirelStatements().gcolKsZaihyo.rows.Count() == 0)
        return false;

    auto section = [&sep](int s, int next) { return Section{sep.Amount[size_t(s)], sep.Name[size_t(s)], next}; };
    const vb::Variant decimalZero(vb::Decimal(0));

    // Current assets.
    placeAll(z.BS, kCurrentAssets);
    z.BS[5] = decimalZero;
    if (!individual) {
        place(z.BS, 10, 111);
        Section s0 = section(0, 0);
        s0.fixed(0, 108);
        s0.next = 1;
        s0.furtherByAmount(112);
        s0.furtherByAmount(113);
    } else {
        KojinSeparateItems &ksep = d.gtKojinSeparateItems[y];
        Section s0{ksep.Amount[0], ksep.Name[0], 0};
        s0.firstByName(111);
        s0.furtherByAmount(112);
        s0.furtherByAmount(113);
    }
    placeAll(z.BS, kCurrentTotals);

    // Fixed assets.
    placeAll(z.BS, kTangible);
    {
        const MirelZaihyo *a = row(141);
        const MirelZaihyo *b = row(142);
        // Both rows are needed for the sum; a missing one leaves the line at 0.
        if (a && b)
            z.BS[30] = vb::Variant(a->Value + b->Value);
        const QString nameA = a ? a->Name : QString();
        const QString nameB = b ? b->Name : QString();
        if (!nameA.isEmpty())
            z.BSName[30] = nameB.isEmpty() ? nameA : nameA + QStringLiteral("・") + nameB;
        else if (!nameB.isEmpty())
            z.BSName[30] = nameB;
    }
    placeAll(z.BS, kIntangible);
    {
        Section s1 = section(1, 0);
        s1.furtherByAmount(153);
        s1.furtherByAmount(154);
    }
    placeAll(z.BS, kIntangibleTotals);

    // Investments, by the base period's rule generation whichever year this is.
    {
        const bool gen3 = d.glngZaimuCalcWay[0] == 3;
        const qint32 base = gen3 ? 161 : 160;   // the account of line 42 in generation 3
        Section s2 = section(2, 0);
        if (gen3) {
            place(z.BS, 42, 161);
            place(z.BS, individual ? 42 : 43, 162);
        } else {
            z.BS[42] = decimalZero;
            place(z.BS, individual ? 42 : 43, 161);
        }
        place(z.BS, 44, base + 2);
        place(z.BS, 45, base + 3);
        if (!individual)
            place(z.BS, 46, base + 4);
        s2.firstByName(base + 5);
        if (individual)
            s2.furtherByAmount(base + 4);
        s2.furtherByAmount(base + 6);
        place(z.BS, 48, base + 7);
    }

    placeAll(z.BS, kDeferred);

    // Current liabilities.
    placeAll(z.BS, kCurrentLiabilities);
    if (const auto name = stem(212, QStringLiteral("引当金")))
        z.BSName[121] = *name;
    {
        Section s3 = section(3, 0);
        s3.fixed(0, 213);
        s3.fixed(1, 205);
        s3.next = 2;
        s3.furtherByAmount(214);
        s3.furtherByAmount(215);
    }
    place(z.BS, 80, 216);
    place(z.BS, 81, 229);

    // Fixed liabilities.
    place(z.BS, 82, 230);
    z.BS[83] = decimalZero;
    place(z.BS, 84, 231);
    place(z.BS, 85, 232);
    place(z.BS, 86, 233);
    if (const auto name = stem(233, QStringLiteral("引当金")))
        z.BSName[122] = *name;
    place(z.BS, 83, 234);
    {
        Section s4 = section(4, 0);
        s4.furtherByAmount(235);
        s4.furtherByAmount(236);
    }
    place(z.BS, 89, 237);
    place(z.BS, 90, 248);
    place(z.BS, 91, 249);

    // Net assets.
    placeAll(z.BS, kNetAssets);
    if (const auto name = stem(272, QStringLiteral("準備金")))
        z.BSName[123] = *name;
    place(z.BS, 102, 274);
    if (const auto name = stem(274, QStringLiteral("積立金")))
        z.BSName[124] = *name;
    placeAll(z.BS, kNetAssetTotals);

    if (!individual) {
        // Closing balances of the changes in net assets.
        auto &e = d.gtEquityChanges[y];
        auto set = [&e](int c, auto &&compute) {
            try {
                e.Amount(50, c) = compute();
            } catch (const vb::Error &) {
            }
        };
        const auto &bs = z.BS;
        set(0, [&] { return trunc(bs[92]) + trunc(bs[93]); });
        const std::pair<int, int> columns[] = {{2, 94},  {3, 98},   {4, 99},   {5, 100},  {6, 101},
                                               {7, 102}, {8, 105},  {9, 106},  {12, 95},  {13, 108},
                                               {14, 97}, {15, 107}, {16, 103}, {17, 104}, {20, 111}};
        for (const auto &column : columns) {
            const int line = column.second;
            set(column.first, [&] { return trunc(bs[size_t(line)]); });
        }
        set(10, [&] { return -vb::Variant((vb::CDec(bs[109]) - vb::CDec(bs[110]).truncate()).abs()); });
    } else {
        KojinZaimu &k = d.gtKojinZaimu[y];
        const std::pair<int, int> copies[] = {{1, 1}, {2, 2}, {3, 3}, {5, 6}, {11, 17}, {12, 18}, {21, 51}, {22, 62}};
        for (const auto &[to, from] : copies)
            k.BS[size_t(to)] = z.BS[size_t(from)];
    }
    return true;
}

} // namespace fintrans
