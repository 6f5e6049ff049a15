// The individual statements of one old-layout year of the customer-management (Mirel) import.

#include "mirelold.h"
#include "mirelstatements.h"

#include <decimal.h>
#include <resstrings.h>
#include <reviewdata.h>
#include <variantops.h>
#include <vberror.h>

#include <utility>

namespace fintrans {

namespace {

using Line = std::pair<int, int>;   // (target line, source account code); code 0 writes a decimal 0

const Line kBsHead[] = {{0, 100}, {1, 101}, {2, 103}, {3, 104}, {4, 105}, {5, 106}, {6, 107}};
const Line kBsFixed[] = {{10, 113}, {11, 114}, {12, 129}, {13, 132}, {14, 135}, {15, 138}, {16, 139}, {17, 140}, {18, 162}};
const Line kBsLiabilities[] = {{21, 179}, {22, 199}, {23, 200}, {24, 201}, {25, 202},
                               {26, 207}, {27, 203}, {28, 208}, {29, 209}, {30, 212}};
const Line kBsTail[] = {{34, 215}, {35, 229}, {36, 231}, {39, 234}, {40, 248}, {41, 249},
                        {42, 250}, {43, 251}, {44, 273}, {45, 281}, {46, 298}, {47, 299}};
const Line kPlCosts[] = {{3, 530}, {4, 531}, {5, 532}, {6, 533}, {7, 534}};
const Line kPlExpenses[] = {{12, 418}, {13, 419}, {14, 421}, {15, 422}, {16, 423}, {17, 424}, {18, 425}, {19, 426}, {20, 427},
                            {21, 428}, {22, 430}, {23, 433}, {24, 434}, {25, 435}, {26, 436}, {27, 439}, {28, 440}};

// Gives null when the year has no row with this code, so each caller tests the pointer before
// reading it. The row stays in the shared collection.
MirelZaihyo *row(qint32 code)
{
    return mirelStatements().gcolKsZaihyo.rows.ofCode(code);
}

// A missing row leaves the line as it was.
void place(std::array<vb::Variant, 61> &lines, int line, qint32 code)
{
    // Code 0 is handled before any lookup, so it can never match a source row.
    if (code == 0)
        lines[size_t(line)] = vb::Variant(vb::Decimal(0));
    else if (const MirelZaihyo *r = row(code))
        lines[size_t(line)] = vb::Variant(r->Value);
}

// The table length M is deduced, so a pair can be added to a table without changing a count.
template<size_t M>
void placeAll(std::array<vb::Variant, 61> &lines, const Line (&map)[M])
{
    for (const auto &[line, code] : map)
        place(lines, line, code);
}

// The line and the name slot from one row; `evenUnnamed` takes an empty name too.
void named(std::array<vb::Variant, 61> &lines, std::array<QString, 61> &names, int line, qint32 code, int slot,
           bool evenUnnamed = false)
{
    const MirelZaihyo *r = row(code);
    if (!r)
        return;
    lines[size_t(line)] = vb::Variant(r->Value);
    if (evenUnnamed || !r->Name.isEmpty())
        names[size_t(slot)] = r->Name;
}

// Amount and caption are written together or not at all. Without `evenUnnamed` an unnamed row is
// dropped with its amount and the default caption stays; with it, an empty name replaces the
// caption.
void item(KojinSeparateItems &sep, int section, int entry, qint32 code, bool evenUnnamed)
{
    const MirelZaihyo *r = row(code);
    if (!r || (!evenUnnamed && r->Name.isEmpty()))
        return;
    sep.Amount[size_t(section)][size_t(entry)] = vb::Variant(r->Value);
    sep.Name[size_t(section)][size_t(entry)] = r->Name;
}

} // namespace

// Resets the year's balance sheet and all four groups of separate items, then fills them from the
// rows. Section 3 gets no item here and ends with zeros and default captions.
bool MapMirelKojinBalanceSheet(int year)
{
    if (year < 0 || year > 4)
        return false;
    ReviewDataSet &d = reviewData();
    KojinZaimu &k = d.gtKojinZaimu[size_t(year)];
    KojinSeparateItems &sep = d.gtKojinSeparateItems[size_t(year)];
    // The caption ids run on without a gap: 18730 plus 9 gives 18739, plus 5 gives 18744, plus 9
    // gives 18753. A changed count would take captions from the next section.
    const int firstId[] = {18730, 18739, 18744, 18753};
    const int count[] = {9, 5, 9, 5};
    for (int s = 0; s < 4; ++s) {
        sep.Amount[size_t(s)].fill(vb::Variant(qint16(0)));
        for (int e = 0; e < count[s]; ++e)
            sep.Name[size_t(s)][size_t(e)] = resString(firstId[s] + e);
    }
    k.BS.fill(vb::Variant(qint16(0)));
    if (mirelStatements().gcolKsZaihyo.rows.Count() == 0)
        return false;

    placeAll(k.BS, kBsHead);
    item(sep, 0, 0, 108, true);
    item(sep, 0, 1, 109, true);
    item(sep, 0, 2, 111, false);
    placeAll(k.BS, kBsFixed);
    const std::pair<int, qint32> fixedItems[] = {{0, 150}, {1, 160}, {2, 161}, {3, 163}};
    for (const auto &[entry, code] : fixedItems)
        item(sep, 1, entry, code, true);
    item(sep, 1, 4, 165, false);

    // Other fixed assets: a running sum where each missing account is left out.
    place(k.BS, 20, 141);
    const auto add = [&k](qint32 code, double sign) {
        if (const MirelZaihyo *r = row(code)) {
            try {
                k.BS[20] = k.BS[20] + vb::Variant(sign * r->Value);
            } catch (const vb::Error &) {
            }
        }
    };
    for (qint32 code : {142, 145, 151, 153, 166})
        add(code, 1);
    add(177, -1);

    placeAll(k.BS, kBsLiabilities);
    if (const MirelZaihyo *r = row(212); r && r->Name.endsWith(QStringLiteral("引当金")))
        k.BSName[52] = r->Name.chopped(3);
    item(sep, 2, 0, 204, true);
    item(sep, 2, 1, 214, false);
    placeAll(k.BS, kBsTail);
    return true;
}

bool MapMirelKojinIncomeStatement(int year)
{
    if (year < 0 || year > 4)
        return false;
    KojinZaimu &k = reviewData().gtKojinZaimu[size_t(year)];
    k.PL.fill(vb::Variant(qint16(0)));
    if (mirelStatements().gcolKsZaihyo.rows.Count() == 0)
        return false;
    const auto sum = [&k](int line, int a, int b) {
        try {
            k.PL[size_t(line)] = k.PL[size_t(a)] + k.PL[size_t(b)];
        } catch (const vb::Error &) {
        }
    };
    place(k.PL, 0, 400);
    place(k.PL, 1, 410);
    sum(2, 0, 1);
    placeAll(k.PL, kPlCosts);
    place(k.PL, 8, 401);
    place(k.PL, 9, 411);
    sum(10, 8, 9);
    place(k.PL, 11, 409);
    placeAll(k.PL, kPlExpenses);
    named(k.PL, k.PLName, 29, 441, 33);
    named(k.PL, k.PLName, 30, 442, 34);
    // named() alone would still store the amount of an unnamed row; this test keeps out both
    // amount and name.
    if (const MirelZaihyo *r = row(443); r && !r->Name.isEmpty())
        named(k.PL, k.PLName, 31, 443, 35);
    place(k.PL, 35, 445);
    place(k.PL, 36, 468);
    place(k.PL, 37, 469);
    // Always a decimal 0 in this layout; no source account is read for the line.
    place(k.PL, 38, 0);
    named(k.PL, k.PLName, 39, 471, 44);
    place(k.PL, 41, 472);
    place(k.PL, 42, 479);
    place(k.PL, 43, 480);
    named(k.PL, k.PLName, 44, 481, 49);
    place(k.PL, 46, 483);
    place(k.PL, 47, 488);
    place(k.PL, 48, 489);
    return true;
}

} // namespace fintrans
