// The balance sheet of one old-layout year of the customer-management (Mirel) import.

#include "mirelold.h"
#include "mirelstatements.h"

#include <decimal.h>
#include <resstrings.h>
#include <reviewdata.h>

#include <optional>
#include <utility>

namespace fintrans {

namespace {

using Line = std::pair<int, int>;   // (target line, source account code); code 0 writes a decimal 0

const Line kCurrentAssets[] = {{0, 100}, {1, 101}, {2, 103}, {3, 104}, {4, 105}, {5, 0},
                               {6, 106}, {7, 107}, {8, 108}, {9, 109}, {10, 110}};
const Line kTangible[] = {{31, 143}, {32, 144}, {33, 145}, {34, 149}, {35, 150}, {36, 0}, {37, 0}};
const Line kIntangible[] = {{39, 153}, {40, 159}, {41, 160}, {42, 0}};
const Line kInvestments[] = {{44, 162}, {45, 163}, {46, 164}};
const Line kDeferred[] = {{48, 166}, {49, 177}, {50, 178}, {51, 179}, {52, 0}, {53, 0},
                          {54, 180}, {55, 0},   {56, 0},   {57, 0}};
const Line kLiabilities[] = {{61, 189}, {62, 199}, {63, 200}, {64, 201}, {65, 202}, {66, 207}, {67, 203},
                             {68, 204}, {69, 205}, {70, 206}, {71, 208}, {72, 209}, {73, 210}, {74, 211}};
const Line kFixedLiabilities[] = {{80, 215}, {81, 229}, {82, 230}, {83, 0}, {84, 231}, {85, 232}, {86, 233}};
const Line kCapital[] = {{89, 237}, {90, 248}, {91, 249}, {92, 250}, {93, 251},
                         {94, 260}, {95, 264}, {96, 265}, {97, 275}};
const Line kSurplus[] = {{98, 268}, {99, 269}, {100, 270}, {101, 272}};
const Line kTotals[] = {{103, 276}, {104, 279}, {105, 281}, {106, 289}, {107, 0}, {108, 0},
                        {109, 291}, {110, 290}, {111, 298}, {112, 299}};

// Gives null for a code without a row, so every caller tests the pointer before reading it.
MirelZaihyo *row(qint32 code)
{
    return mirelStatements().gcolKsZaihyo.rows.ofCode(code);
}

// A missing row leaves the line as it was.
void place(std::array<vb::Variant, 121> &bs, int line, qint32 code)
{
    if (code == 0)
        bs[size_t(line)] = vb::Variant(vb::Decimal(0));
    else if (const MirelZaihyo *r = row(code))
        bs[size_t(line)] = vb::Variant(r->Value);
}

// M is deduced from the table, so pairs can be added or removed without keeping a count in step.
template<size_t M>
void placeAll(std::array<vb::Variant, 121> &bs, const Line (&map)[M])
{
    for (const auto &[line, code] : map)
        place(bs, line, code);
}

// Amount and name of a separately shown item; `evenUnnamed` places a row with an empty name too.
void item(HojinSeparateItems &sep, int section, int entry, qint32 code, bool evenUnnamed = false)
{
    const MirelZaihyo *r = row(code);
    // Amount and name go together: when the row is skipped, both keep the zero and the default
    // name set at the start of the mapping.
    if (!r || (!evenUnnamed && r->Name.isEmpty()))
        return;
    sep.Amount[size_t(section)][size_t(entry)] = vb::Variant(r->Value);
    sep.Name[size_t(section)][size_t(entry)] = r->Name;
}

// The name without `suffix` when it ends with it; nullopt else (also for a missing row).
std::optional<QString> stem(qint32 code, const QString &suffix)
{
    // With the suffix "引当金", "貸倒引当金" gives "貸倒" (5 - 3 = 2 characters). A name equal to the suffix
    // gives an empty string, not nullopt, and the caller then stores that empty name.
    const MirelZaihyo *r = row(code);
    if (!r || !r->Name.endsWith(suffix))
        return std::nullopt;
    return r->Name.left(r->Name.size() - suffix.size());
}

} // namespace

bool MapMirelBalanceSheetOld(int year, bool individual)
{
    // The year indexes the review arrays directly, so it is checked before anything is touched.
    if (year < 0 || year > 4)
        return false;
    ReviewDataSet &d = reviewData();
    HojinZaimu &z = d.gtHojinZaimu[size_t(year)];
    HojinSeparateItems &sep = d.gtHojinSeparateItems[size_t(year)];

    // Default names come from consecutive string ids per section: section 0 uses 18730 to 18739,
    // section 4 uses 18766 to 18769. The two arrays run in parallel and must change together.
    const int firstId[] = {18730, 18741, 18749, 18759, 18766};
    const int count[] = {10, 8, 8, 7, 4};
    for (int s = 0; s < 5; ++s) {
        sep.Amount[size_t(s)].fill(vb::Variant(qint16(0)));
        for (int e = 0; e < count[s]; ++e)
            sep.Name[size_t(s)][size_t(e)] = resString(firstId[s] + e);
    }
    // Zeroing comes before the row check, so an empty source returns false with amounts cleared
    // and default item names in place. BSName is not reset: a slot whose source row is missing
    // keeps its text.
    z.BS.fill(vb::Variant(qint16(0)));
    if (mirelStatements().gcolKsZaihyo.rows.Count() == 0)
        return false;

    placeAll(z.BS, kCurrentAssets);
    item(sep, 0, 0, 111);
    item(sep, 0, 1, 112);
    place(z.BS, 16, 113);
    place(z.BS, 17, 114);
    for (int i = 0; i <= 11; ++i)
        place(z.BS, 18 + i, 129 + i);

    if (individual) {
        // A missing first row leaves the sum to the second; a missing second keeps the first.
        const MirelZaihyo *a = row(141);
        const MirelZaihyo *b = row(142);
        if (a)
            z.BS[30] = vb::Variant(a->Value);
        // With 300 in code 141 and 200 in code 142 the line becomes 500; without code 141 it
        // becomes 200.
        if (b)
            z.BS[30] = vb::Variant(b->Value + (a ? a->Value : 0.0));
        const QString nameA = a ? a->Name : QString();
        const QString nameB = b ? b->Name : QString();
        if (!nameA.isEmpty())
            z.BSName[30] = nameB.isEmpty() ? nameA : nameA + QStringLiteral("・") + nameB;
        else if (!nameB.isEmpty())
            z.BSName[30] = nameB;
    }
    placeAll(z.BS, kTangible);
    if (const MirelZaihyo *r = row(150))
        z.BSName[35] = r->Name;
    item(sep, 1, 0, 151);
    placeAll(z.BS, kIntangible);
    if (!individual)
        place(z.BS, 43, 161);
    placeAll(z.BS, kInvestments);
    if (individual) {
        item(sep, 2, 0, 161);
        item(sep, 2, 1, 165);
    } else {
        item(sep, 2, 0, 165);
    }
    placeAll(z.BS, kDeferred);
    // The amount of CD181 goes to line 58, its name to slot 60; CD187 to line 60 and slot 62.
    if (const MirelZaihyo *r = row(181); r && !r->Name.isEmpty()) {
        z.BS[58] = vb::Variant(r->Value);
        z.BSName[60] = r->Name;
    }
    place(z.BS, 59, 0);
    z.BS[60] = vb::Variant(qint16(0));
    if (const MirelZaihyo *r = row(187); r && !r->Name.isEmpty()) {
        z.BS[60] = vb::Variant(r->Value);
        z.BSName[62] = r->Name;
    }
    placeAll(z.BS, kLiabilities);
    // BS ends at index 120, so name slots 121 to 124 have no amount beside them. They hold just
    // the stem of a name; the matching amounts are placed through the line tables.
    if (const auto name = stem(211, QStringLiteral("引当金")))
        z.BSName[121] = *name;
    // Code 212 is placed even when unnamed, so an empty source name replaces the default one here.
    item(sep, 3, 0, 212, true);
    item(sep, 3, 1, 213);
    item(sep, 3, 2, 214);
    placeAll(z.BS, kFixedLiabilities);
    if (const auto name = stem(233, QStringLiteral("引当金")))
        z.BSName[122] = *name;
    item(sep, 4, 0, 234);
    placeAll(z.BS, kCapital);
    if (const MirelZaihyo *r = row(275))
        z.BSName[103] = r->Name;
    placeAll(z.BS, kSurplus);
    if (const auto name = stem(272, QStringLiteral("準備金")))
        z.BSName[123] = *name;
    place(z.BS, 102, 274);
    if (const auto name = stem(274, QStringLiteral("積立金")))
        z.BSName[124] = *name;
    // Totals are copied from their own source rows, not added up here, so changing a line mapping
    // above does not change them.
    placeAll(z.BS, kTotals);
    return true;
}

} // namespace fintrans
