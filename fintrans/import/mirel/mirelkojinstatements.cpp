// The individual statements of one net-assets-layout year of the customer-management (Mirel)
// import: liabilities and net assets, and the profit and loss.

#include "mirelstatements.h"

#include <resstrings.h>
#include <reviewdata.h>
#include <variantops.h>
#include <vberror.h>

#include <utility>

namespace fintrans {

namespace {

using Line = std::pair<int, qint32>;   // (line, account code)

const Line kLiabilities[] = {{23, 200}, {24, 201}, {25, 202}, {26, 203}, {27, 204}, {28, 209}, {29, 210}, {30, 213}};
const Line kLiabilityTotals[] = {{34, 216}, {35, 229}, {36, 231}, {39, 237}, {40, 248}, {41, 249},
                                 {42, 250}, {43, 251}, {44, 273}, {45, 281}, {46, 319}, {47, 399}};

// A nameSlot of -1 means that the row's name is ignored. Otherwise it is an index into PLName,
// which differs from the line number.
struct PlLine
{
    int line;
    qint32 code;
    int nameSlot = -1;
};

const PlLine kCostLines[] = {{3, 530}, {4, 531}, {5, 532}, {6, 533}, {7, 534}, {8, 401}, {9, 411}};
const PlLine kExpenseLines[] = {
    {11, 409}, {12, 418}, {13, 419}, {14, 421}, {15, 422}, {16, 423}, {17, 424}, {18, 425}, {19, 426},
    {20, 427}, {21, 428}, {22, 430}, {23, 433}, {24, 434}, {25, 435}, {26, 436}, {27, 439}, {28, 440},
    {29, 441, 33}, {30, 442, 34},
};
const PlLine kOtherLines[] = {
    {35, 445}, {36, 468}, {37, 469}, {38, 470}, {39, 471, 44}, {41, 472}, {42, 479},
    {43, 480}, {44, 483, 49}, {46, 484}, {47, 488}, {48, 489},
};

MirelZaihyo *row(qint32 code)
{
    return mirelStatements().gcolKsZaihyo.rows.ofCode(code);
}

// Relies on the caller having reset the line, since a missing row writes nothing.
void place(std::array<vb::Variant, 61> &lines, int line, qint32 code)
{
    if (const MirelZaihyo *r = row(code))
        lines[size_t(line)] = vb::Variant(r->Value);
}

// Both operand lines must be placed first. If they cannot be added, the target keeps its value
// from the reset.
void sum(std::array<vb::Variant, 61> &lines, int line, int a, int b)
{
    try {
        lines[size_t(line)] = lines[size_t(a)] + lines[size_t(b)];
    } catch (const vb::Error &) {
    }
}

} // namespace

bool MapMirelKojinLiabilities_N(int year)
{
    if (year < 0 || year > 4)
        return false;
    ReviewDataSet &d = reviewData();
    KojinZaimu &k = d.gtKojinZaimu[size_t(year)];
    KojinSeparateItems &sep = d.gtKojinSeparateItems[size_t(year)];
    sep.Amount[2].fill(vb::Variant(qint16(0)));
    sep.Amount[3].fill(vb::Variant(qint16(0)));
    for (int i = 0; i <= 8; ++i)
        sep.Name[2][size_t(i)] = resString(18744 + i);
    for (int i = 0; i <= 4; ++i)
        sep.Name[3][size_t(i)] = resString(18753 + i);
    for (int line = 23; line <= 60; ++line)
        k.BS[size_t(line)] = vb::Variant(qint16(0));
    if (mirelStatements().gcolKsZaihyo.rows.Count() == 0)
        return false;

    for (const auto &[line, code] : kLiabilities)
        place(k.BS, line, code);
    // Drops the three-character ending, so 賞与引当金 is stored as 賞与. Any other name leaves slot 52
    // unchanged.
    if (const MirelZaihyo *r = row(213); r && r->Name.endsWith(QStringLiteral("引当金")))
        k.BSName[52] = r->Name.left(r->Name.size() - 3);

    // Other current liabilities: CD206 first whatever its name, then the named rows.
    if (const MirelZaihyo *r = row(206)) {
        sep.Name[2][0] = r->Name;
        sep.Amount[2][0] = vb::Variant(r->Value);
    }
    // Slot 0 is reserved for CD206, even when that row is missing. The six codes below can reach
    // slot 6 at most, within the nine captions set above.
    size_t next = 1;
    for (qint32 code : {205, 207, 208, 212, 214, 215}) {
        const MirelZaihyo *r = row(code);
        // A row missing altogether still takes its slot, which keeps its default.
        if (!r) {
            ++next;
            continue;
        }
        // Unlike a missing row, an unnamed one takes no slot and its amount is not carried over.
        // Example: with 205 missing, 207 unnamed and 208 named, slot 1 keeps its default caption
        // and 208 goes to slot 2.
        if (r->Name.isEmpty())
            continue;
        sep.Name[2][next] = r->Name;
        sep.Amount[2][next] = vb::Variant(r->Value);
        ++next;
    }

    for (const auto &[line, code] : kLiabilityTotals)
        place(k.BS, line, code);
    return true;
}

bool MapMirelKojinIncomeStatement_N(int year)
{
    if (year < 0 || year > 4)
        return false;
    KojinZaimu &k = reviewData().gtKojinZaimu[size_t(year)];
    k.PL.fill(vb::Variant(qint16(0)));
    if (mirelStatements().gcolKsZaihyo.rows.Count() == 0)
        return false;
    // The amount is taken even if the row has no name; an empty name just leaves the slot's
    // earlier text.
    auto put = [&k](const PlLine &l) {
        const MirelZaihyo *r = row(l.code);
        if (!r)
            return;
        k.PL[size_t(l.line)] = vb::Variant(r->Value);
        if (l.nameSlot >= 0 && !r->Name.isEmpty())
            k.PLName[size_t(l.nameSlot)] = r->Name;
    };
    put({0, 400});
    put({1, 410});
    sum(k.PL, 2, 1, 0);
    for (const PlLine &l : kCostLines)
        put(l);
    sum(k.PL, 10, 9, 8);
    for (const PlLine &l : kExpenseLines)
        put(l);
    // An unnamed CD443 is not an individual's item at all.
    if (const MirelZaihyo *r = row(443); r && !r->Name.isEmpty())
        put({31, 443, 35});
    for (const PlLine &l : kOtherLines)
        put(l);
    return true;
}

} // namespace fintrans
