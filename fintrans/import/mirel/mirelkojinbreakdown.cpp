// The individual balance-sheet and profit-and-loss breakdowns of the base period from the
// general-account rows of the customer-management (Mirel) source.

#include "mirelbreakdown.h"
#include "mirelstatements.h"

#include <reviewdata.h>

namespace fintrans {

using namespace mirelbreakdown;

namespace {

using R = NameRule;

const std::vector<Cell> &balanceSheetCells()
{
    // Built on the first call and kept for the rest of the run, which is why a reference to it can
    // be returned.
    static const std::vector<Cell> cells = {
        amt(0, 0, {0}), amt(0, 1, {1}), amt(0, 2, {2}), amt(0, 3, {4}), n(0, 5, 3),
        amt(1, 0, {5}),
        amt(2, 0, {7}),
        amt(4, 0, {8}),
        amt(5, 0, {20}), n(5, 1, 17),
        amt(6, 0, {15, 16, 13, 14}),
        n(7, 0, 6), named(7, 1, {11, 12}, R::J, {11, 12}), named(7, 2, {28, 29}, R::J, {28, 29}), n(7, 3, 24),
        n(7, 4, 25), n(7, 5, 21), n(7, 6, 18), n(7, 7, 22), n(7, 8, 23),
        named(7, 9, {19, 30, 31, 32}, R::S, {19, 30, 31, 32}),
        amt(8, 0, {27}),
        amt(9, 0, {40}), amt(9, 2, {42}), n(9, 3, 41),
        amt(10, 0, {43}), amt(10, 1, {44}),
        amt(11, 0, {45}),
        amt(12, 0, {46}),
        amt(13, 0, {47}),
        amt(14, 0, {73}),
        lit(15, 0, {48, 49, 50, 51}, "その他有形固定資産"), n(15, 1, 60), n(15, 2, 66),
        lit(15, 3, {61, 62, 63, 64, 65}, "その他無形固定資産"),
        lit(15, 4, {74, 75, 76, 78, {79, -1}, 80, 81, 82}, "その他投資等"),
        amt(16, 0, {110}),
        amt(17, 0, {112}),
        amt(19, 0, {113}),
        amt(20, 0, {114}),
        amt(21, 0, {118}),
        n(22, 0, 119), n(22, 1, 120),
        lit(23, 0, {}, "完成工事補償引当金"),
        n(24, 0, 111), n(24, 1, 127), n(24, 2, 115), n(24, 3, 117), n(24, 4, 116), n(24, 5, 121),
        nq(24, 6, 128), nq(24, 7, 129), n(24, 9, 126),
        amt(25, 0, {140}),
        n(26, 0, 141), nq(26, 1, 147), nq(26, 2, 148), nq(26, 3, 149),
        amt(27, 0, {190}),
        amt(28, 0, {191}),
        amt(29, 0, {192}),
        amt(30, 0, {669}),
    };
    return cells;
}

// Profit-and-loss counterpart of balanceSheetCells. A term such as {522, -1} carries a factor of
// -1: account 522 is taken out of the 521 amount in (3, 0) and stands alone in (3, 1). With 521 at
// 300 and 522 at 100 the cells are 200 and 100, which still add up to 300. A change to one of the
// two cells therefore needs the matching change in the other.
const std::vector<Cell> &profitAndLossCells()
{
    static const std::vector<Cell> cells = {
        named(0, 0, {500, 501, 502}, R::Jt, {500, 501, 502}), named(0, 1, {503, 504}, R::SFirst, {503, 504}),
        named(1, 0, {510, 511, 512}, R::A, {510, 511, 512}), named(1, 1, {513, 514}, R::SFirst, {513, 514}),
        amt(2, 0, {520}),
        amt(3, 0, {521, {522, -1}}), amt(3, 1, {522}),
        amt(4, 0, {523}),
        named(5, 0, {730, 731, 733, 734, 736}, R::J, {730, 731, 733, 734, 736}), n(5, 1, 741),
        named(5, 2, {742, 743, 744, 745}, R::J, {742, 743, 744, 745}), n(5, 3, 746),
        lit(5, 4, {751, 752, 753, 754}, "その他税込経費"),
        named(5, 5, {732, 735, 737}, R::J, {732, 735, 737}), named(5, 6, {738, 739, 740}, R::J, {738, 739, 740}),
        lit(5, 7, {747, 748, 749, 750}, "その他税抜経費"),
        amt(6, 0, {560, 562, 565, {566, -1}, 541}), amt(6, 1, {561, 540, {543, -1}}),
        n(7, 0, 581), n(7, 1, 582), n(7, 2, 583),
        n(8, 0, 584), n(8, 1, 586),
        n(9, 0, 587), n(9, 1, 585),
        amt(10, 0, {588}),
        amt(11, 0, {602}),
        amt(12, 0, {601}),
        n(13, 0, 593), n(13, 1, 592),
        n(14, 0, 597), n(14, 1, 596),
        amt(15, 0, {589}),
        n(16, 0, 594),
        amt(17, 0, {607}),
        amt(18, 0, {598}),
        amt(19, 0, {608}),
        n(20, 0, 603),
        amt(21, 0, {599}),
        n(22, 0, 606), n(22, 1, 613), n(22, 2, 595), n(22, 3, 611), n(22, 4, 614), n(22, 5, 609), n(22, 6, 605),
        lit(22, 7, {600, 590, 591, 604, 612}, "その他雑費"), lit(22, 8, {610}, "貸倒金"),
        n(23, 0, 630), n(23, 1, 631),
        amt(24, 0, {637, 633, 632, 636, 634, 635}),
        amt(25, 0, {650}), amt(25, 1, {652}),
        n(26, 0, 659), n(26, 1, 653), n(26, 2, 654),
        lit(26, 3, {655, 656, 657, 660, 661, 662, 663, 664}, "その他営業外費用"),
    };
    return cells;
}

} // namespace

// Writes directly into the shared review data, so the general-account rows must be loaded before
// the call. True means that rows existed and the table was applied, not that a particular account
// was found.
bool ConvertKojinBSBreakdown()
{
    KojinBSBreakdown &table = reviewData().gtKojinBSBreakdown;
    // Zeroing comes before the row check, so an empty source leaves zeros and not the amounts of
    // an earlier import. The names are not passed to zeroFill and stay as they were on that path.
    zeroFill(table.Amount);
    if (mirelStatements().gcolIpZaihyo.rows.Count() == 0)
        return false;
    applyCells(balanceSheetCells(), table.Amount, table.Name);
    return true;
}

// Runs the same steps as ConvertKojinBSBreakdown on the other table. The two share no target, so
// their order does not matter.
bool ConvertKojinPLBreakdown()
{
    KojinPLBreakdown &table = reviewData().gtKojinPLBreakdown;
    zeroFill(table.Amount);
    if (mirelStatements().gcolIpZaihyo.rows.Count() == 0)
        return false;
    // Each name-joining row starts from an empty text, so no name of one row reaches another.
    applyCells(profitAndLossCells(), table.Amount, table.Name);
    return true;
}

} // namespace fintrans
