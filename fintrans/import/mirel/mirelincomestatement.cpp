// The corporation profit and loss of one net-assets-layout year of the customer-management
// (Mirel) import.

#include "mirelstatements.h"

#include <reviewdata.h>
#include <variantops.h>
#include <vberror.h>

namespace fintrans {

namespace {

struct PlLine
{
    int line;
    qint32 code;
    int nameSlot = -1;   // the row's name goes there when it has one
};

// Every line after the sales and cost totals, in the order they are written.
const PlLine kLines[] = {
    {7, 418},  {8, 419},  {9, 420},  {10, 421}, {11, 422}, {12, 423}, {13, 424}, {14, 425}, {15, 426},
    {16, 427}, {17, 428}, {18, 429}, {19, 430}, {20, 431}, {21, 432}, {22, 433}, {23, 434}, {24, 435},
    {25, 436}, {26, 437}, {27, 441}, {28, 439}, {29, 440}, {30, 442, 34}, {31, 443, 35}, {32, 444, 36},
    {36, 445}, {37, 468}, {38, 469}, {39, 470}, {40, 471, 45}, {42, 472}, {43, 479}, {44, 480},
    {45, 481}, {46, 482}, {47, 483, 52}, {49, 484}, {50, 488}, {51, 489}, {52, 490}, {53, 491, 58},
    {54, 492, 59}, {55, 493, 60}, {56, 494}, {57, 499}, {58, 500}, {59, 501, 64}, {60, 502, 65},
    {61, 503}, {62, 509}, {63, 510}, {64, 511}, {65, 512},
};

} // namespace

bool MapMirelIncomeStatement_N(int year)
{
    if (year < 0 || year > 4)
        return false;
    HojinZaimu &z = reviewData().gtHojinZaimu[size_t(year)];
    z.PL.fill(vb::Variant(qint16(0)));
    MirelZaihyos &rows = mirelStatements().gcolKsZaihyo;
    if (rows.rows.Count() == 0)
        return false;
    // A missing row leaves its line at 0.
    auto place = [&](const PlLine &l) {
        const MirelZaihyo *r = rows.rows.ofCode(l.code);
        if (!r)
            return;
        z.PL[size_t(l.line)] = vb::Variant(r->Value);
        if (l.nameSlot >= 0 && !r->Name.isEmpty())
            z.PLName[size_t(l.nameSlot)] = r->Name;
    };
    auto sum = [&](int line, int a, int b) {
        try {
            z.PL[size_t(line)] = z.PL[size_t(a)] + z.PL[size_t(b)];
        } catch (const vb::Error &) {
        }
    };
    for (const PlLine &l : {PlLine{0, 400}, PlLine{3, 401}, PlLine{6, 409}, PlLine{1, 410}, PlLine{4, 411}})
        place(l);
    sum(2, 1, 0);
    sum(5, 4, 3);
    for (const PlLine &l : kLines)
        place(l);
    sum(66, 65, 64);
    place(PlLine{67, 519});
    return true;
}

} // namespace fintrans
