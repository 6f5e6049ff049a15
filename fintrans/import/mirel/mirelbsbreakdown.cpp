// The corporation balance-sheet breakdown and the fixed-asset register of the base period from
// the general-account rows of the customer-management (Mirel) source.

#include "mirelbreakdown.h"
#include "mirelstatements.h"

#include <conversion.h>
#include <reviewdata.h>

namespace fintrans {

using namespace mirelbreakdown;

namespace {

using R = NameRule;

// Lines 0-12.
const std::vector<Cell> &currentAssetCells()
{
    // Cells read as line, row, then source codes. Code 0 is an ordinary account here, not a zero
    // marker. In the joined cell of 11 and 12, one missing code leaves both amount and name
    // unchanged; in the cell of 30 to 32 the amount needs all three, while the name uses whichever
    // are present.
    static const std::vector<Cell> cells = {
        amt(0, 0, {0}), amt(0, 1, {1}), amt(0, 2, {2}), amt(0, 3, {4}), n(0, 5, 3),
        amt(1, 0, {5}),
        amt(2, 0, {7}),
        amt(4, 0, {8}),
        amt(6, 0, {20}), amt(6, 2, {17}),
        amt(7, 0, {15}), amt(7, 1, {16}), n(7, 3, 13), n(7, 4, 14),
        amt(8, 0, {21}),
        amt(9, 0, {18}),
        amt(10, 0, {26}),
        n(11, 0, 6), named(11, 1, {11, 12}, R::J, {11, 12}), n(11, 2, 23), named(11, 3, {28, 29}, R::J, {28, 29}),
        n(11, 4, 24), n(11, 5, 25), n(11, 6, 9), n(11, 7, 10), n(11, 8, 22), n(11, 9, 19),
        named(11, 10, {30, 31, 32}, R::S, {30, 31, 32}),
        amt(12, 0, {27}),
    };
    return cells;
}

// Lines 13-56 shared by every company kind.
const std::vector<Cell> &laterCells()
{
    // The nq cells still write their amount when the source name is empty; just the name keeps its
    // earlier text.
    static const std::vector<Cell> cells = {
        n(13, 0, 60),
        n(16, 0, 62), n(16, 1, 66), n(16, 2, 61), n(16, 3, 63), n(16, 4, 64), n(16, 5, 65), nq(16, 6, 67), nq(16, 7, 68),
        amt(17, 0, {70}),
        amt(20, 0, {73}),
        amt(21, 0, {76}),
        amt(22, 0, {77}),
        n(23, 0, 74),
    };
    return cells;
}

const std::vector<Cell> &corporationCells()
{
    static const std::vector<Cell> cells = {amt(19, 0, {75}), n(23, 1, 71), n(23, 2, 72)};
    return cells;
}

const std::vector<Cell> &otherKindCells()
{
    static const std::vector<Cell> cells = {n(23, 1, 75)};
    return cells;
}

const std::vector<Cell> &liabilityCells()
{
    static const std::vector<Cell> cells = {
        n(23, 3, 78), nq(23, 4, 80), nq(23, 5, 81), nq(23, 6, 82),
        amt(24, 0, {79}),
        amt(27, 0, {97}), amt(27, 1, {96}),
        lit(28, 0, {90, 91, 92, 93, 94}, "その他繰延資産１"),
        lit(29, 0, {98, 99, 100}, "その他繰延資産２"),
        amt(32, 0, {110}),
        amt(33, 0, {112}),
        amt(34, 0, {113}),
        amt(35, 0, {114}),
        n(36, 0, 115),
        amt(37, 0, {124}),
        amt(38, 0, {125}),
        amt(39, 0, {118}),
        n(40, 0, 120), n(40, 3, 119),
        amt(41, 0, {117}),
        amt(42, 0, {123}), lit(42, 1, {}, "完成工事補償引当金"),
        n(43, 0, 111), n(43, 1, 116), n(43, 2, 121), n(43, 3, 127), nq(43, 4, 128), nq(43, 5, 129), n(43, 7, 126),
        amt(44, 0, {142, 143, 144}),
        amt(46, 0, {140}),
        amt(47, 0, {145}),
        n(48, 0, 146),
        n(49, 0, 141), nq(49, 1, 147), nq(49, 2, 148), nq(49, 3, 149),
        amt(50, 0, {160}),
        amt(51, 0, {162}), amt(51, 1, {161}), named(51, 2, {163, 164}, R::C, {163, 164}),
        amt(52, 0, {170}),
        amt(54, 0, {171}),
        named(55, 1, {172, 174, 180}, R::N, {180}), amt(55, 2, {181, 182, 183, 184}), n(55, 3, 173),
        amt(56, 0, {186}),
    };
    return cells;
}

const MirelZaihyo *source(qint32 code)
{
    return mirelStatements().gcolIpZaihyo.rows.ofCode(code);
}

// An absent code leaves the "0" that fillRegister put there, so sumRow can still add the row.
void setFrom(std::array<QString, 31> &column, int row, qint32 code)
{
    if (const MirelZaihyo *r = source(code))
        column[size_t(row)] = amountText(r->Value);
}

// Acquisition cost := book value + accumulated depreciation.
void sumRow(FixedAssetRegister &reg, int row)
{
    const size_t i = size_t(row);
    reg.Column1[i] = amountText(vb::Val(reg.Column2[i]) + vb::Val(reg.Column3[i]));
}

void fillRegister(FixedAssetRegister &reg)
{
    // All 31 rows start at "0", so values of an earlier run do not survive and rows without a
    // source code still show an amount.
    for (int row = 0; row <= 30; ++row) {
        reg.Column1[size_t(row)] = QStringLiteral("0");
        reg.Column2[size_t(row)] = QStringLiteral("0");
        reg.Column3[size_t(row)] = QStringLiteral("0");
    }
    setFrom(reg.Column2, 0, 40);
    setFrom(reg.Column2, 2, 41);
    setFrom(reg.Column2, 3, 42);
    setFrom(reg.Column3, 0, 200);
    setFrom(reg.Column3, 3, 201);
    // Column1 is derived, so a block's Column2 and Column3 must be set before its sums. Rows
    // without a code, such as 1 and 4, come out as "0".
    for (int row = 0; row <= 4; ++row)
        sumRow(reg, row);
    setFrom(reg.Column2, 5, 43);
    setFrom(reg.Column2, 6, 44);
    setFrom(reg.Column3, 5, 202);
    setFrom(reg.Column3, 6, 203);
    for (int row = 5; row <= 9; ++row)
        sumRow(reg, row);
    setFrom(reg.Column2, 10, 45);
    setFrom(reg.Column3, 10, 204);
    for (int row = 10; row <= 12; ++row)
        sumRow(reg, row);
    double sum = 0;
    // Row 13 gathers four accounts; if one of them is absent, its Column2 stays "0".
    if (sumOf({48, 49, 50, 51}, sum))
        reg.Column2[13] = amountText(sum);
    // Depreciation accounts hold credits: each enters with its sign reversed unless the row is
    // flagged to keep its own sign. One assignment over all fifteen codes.
    double depreciation = 0;
    bool complete = true;
    // A gap anywhere in 205 to 219 discards the partial sum, and Column3 of row 13 stays "0".
    for (qint32 code = 205; code <= 219; ++code) {
        const MirelZaihyo *r = source(code);
        if (!r) {
            complete = false;
            break;
        }
        // A value of -300 without the flag counts as 300; with a book value of 1000, sumRow then
        // gives a cost of 1300.
        depreciation += r->Minus ? r->Value : -r->Value;
    }
    if (complete)
        reg.Column3[13] = amountText(depreciation);
    sumRow(reg, 13);
    // Rows 14 and 15 take a book value alone. No sumRow follows, so their Column1 stays "0".
    setFrom(reg.Column2, 14, 46);
    setFrom(reg.Column2, 15, 47);
}

} // namespace

// Returns false when the source has no rows. By then the amounts are zeroed, but the names and the
// register are untouched.
bool ConvertBSBreakdown(qint32 individual)
{
    ReviewDataSet &data = reviewData();
    HojinBSBreakdown &table = data.gtHojinBSBreakdown;
    zeroFill(table.Amount);
    if (mirelStatements().gcolIpZaihyo.rows.Count() == 0)
        return false;
    applyCells(currentAssetCells(), table.Amount, table.Name);
    fillRegister(data.gtFixedAssetRegister);
    applyCells(laterCells(), table.Amount, table.Name);
    applyCells(individual == 0 ? corporationCells() : otherKindCells(), table.Amount, table.Name);
    applyCells(liabilityCells(), table.Amount, table.Name);
    return true;
}

} // namespace fintrans
