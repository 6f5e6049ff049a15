// The corporation profit-and-loss breakdown of the base period from the general-account rows of
// the customer-management (Mirel) source. The consumption-tax marks keep their reset.

#include "mirelbreakdown.h"
#include "mirelstatements.h"

#include <reviewdata.h>

namespace fintrans {

using namespace mirelbreakdown;

namespace {

using R = NameRule;

// The list is joined from three pieces: the fixed cells up to account 650, a run of consecutive
// accounts, and the remaining cells from 663 on. No entry has 21, 28, 29 or 38 as its first index.
std::vector<Cell> buildCells()
{
    std::vector<Cell> cells = {
        named(0, 0, {500, 501, 502}, R::Jt, {500, 501, 502}), nq(0, 1, 503), nq(0, 2, 504),
        named(1, 0, {510, 511, 512}, R::A, {510, 511, 512}), nq(1, 1, 513), nq(1, 2, 514),
        amt(2, 0, {508}),
        amt(3, 0, {517}),
        amt(4, 0, {580}),
        amt(5, 0, {581}), amt(5, 2, {582}), amt(5, 4, {583}),
        amt(6, 0, {584}), n(6, 1, 586),
        amt(7, 0, {587}), n(7, 1, 585),
        amt(8, 0, {588}),
        amt(9, 0, {602}),
        amt(10, 0, {601}),
        n(11, 1, 593), n(11, 2, 592),
        n(12, 0, 597), n(12, 1, 596),
        n(13, 0, 614),
        amt(14, 0, {589}),
        amt(15, 0, {609}),
        amt(16, 0, {610}),
        n(17, 0, 594),
        amt(18, 0, {607}),
        amt(19, 0, {598}),
        amt(20, 0, {608}),
        amt(22, 0, {603}),
        amt(23, 0, {599}),
        n(24, 1, 613), n(24, 2, 595), n(24, 4, 606), n(24, 5, 600), n(24, 6, 590), n(24, 8, 611),
        n(24, 9, 591), n(24, 10, 604), n(24, 11, 605), n(24, 13, 612),
        amt(25, 0, {630}), amt(25, 1, {631}),
        n(26, 0, 637), n(26, 1, 633), named(26, 2, {636, 632}, R::J, {632, 636}), n(26, 3, 634), n(26, 4, 635),
        amt(27, 0, {650}),
    };
    // Here the counter is the second index, under first index 30: it takes accounts 652 to 662.
    // Values 0 to 7 (652 to 659) are built with n, values 8 to 10 (660 to 662) with nq.
    for (int row = 0; row <= 10; ++row)
        cells.push_back(row <= 7 ? n(30, row, 652 + row) : nq(30, row, 652 + row));
    // Continues at 663, right after the last account of the loop, so changing the loop's range
    // would leave a gap or take an account twice.
    const std::vector<Cell> rest = {
        added(30, 11, 663, {664}, R::C, {663, 664}),
        amt(31, 0, {670}),
        n(32, 0, 671), n(32, 1, 672), n(32, 2, 673), n(32, 3, 674),
        added(32, 4, 675, {676}, R::C, {675, 676}), added(32, 5, 677, {678}, R::C, {677, 678}),
        amt(33, 0, {690}),
        n(34, 0, 691), n(34, 1, 692), n(34, 2, 693),
        added(34, 3, 694, {695, 696, 697, 698}, R::A, {694, 695, 696, 697, 698}),
        n(35, 0, 711),
        amt(36, 0, {712}),
        amt(37, 0, {714}),
        n(39, 0, 715),
        n(40, 0, 716),
        amt(41, 0, {717}),
        amt(42, 0, {718}),
    };
    cells.insert(cells.end(), rest.begin(), rest.end());
    return cells;
}

} // namespace

bool ConvertPLBreakdown()
{
    HojinPLBreakdown &table = reviewData().gtHojinPLBreakdown;
    // Done before the test for rows, so a False result leaves the amounts zeroed instead of
    // showing those of an earlier import.
    zeroFill(table.Amount);
    if (mirelStatements().gcolIpZaihyo.rows.Count() == 0)
        return false;
    // Built on the first call that finds rows and kept afterwards; the list depends on no imported
    // data, so it can serve every later call.
    static const std::vector<Cell> cells = buildCells();
    applyCells(cells, table.Amount, table.Name);
    return true;
}

} // namespace fintrans
