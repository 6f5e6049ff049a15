#pragma once

// The base-period breakdown tables of the old statement layout from the general-account rows of
// the customer-management (Mirel) source (`mirelStatements().gcolIpZaihyo`): each step zero-fills
// its amounts, answers False when there is no row, and otherwise fills its table from a fixed
// code-to-cell table. An assignment that reads an absent code is skipped as a whole.

#include <QString>

#include <vector>

namespace fintrans {

// individual: 0 for a corporation, -1 for any other company kind.
bool ConvertBSBreakdown(qint32 individual);
bool ConvertPLBreakdown();
bool ConvertKojinBSBreakdown();
bool ConvertKojinPLBreakdown();
bool ConvertCostReportDetails();
bool ConvertKengyoCostDetails();
bool ConvertAppropriationDetails();

namespace mirelbreakdown {

// An amount as a breakdown text: up to 15 significant digits, no grouping, a decimal point only
// for a fraction, never an exponent (amounts of 10^15 and more come out as plain digits).
QString amountText(double value);

struct Term final
{
    Term(qint32 c, int s = 1) : code(c), sign(s) {}
    qint32 code;
    int sign;
};

enum class NameRule {
    None,
    N,        // name := Name(a), also when empty
    NIfSet,   // when Name(a) is not empty
    J,        // Name(a)・Name(b)・…, one assignment over all codes
    Jt,       // as J, blanks trimmed from all names but the first
    A,        // Name(a), then each further non-empty name appended
    C,        // the non-empty names of a and b joined
    S,        // the non-empty names joined; unchanged when all are empty
    SFirst,   // as S, the first name taken without the test
    Literal,
};

// One cell of a breakdown table: an amount over all `amount` codes (one assignment; skipped
// when one is absent), separate additions of `then` codes, and a name rule.
struct Cell final
{
    int line;
    int row;
    std::vector<Term> amount;
    std::vector<qint32> then = {};
    NameRule rule = NameRule::None;
    std::vector<qint32> names = {};
    const char *literal = nullptr;
};

// Table rows: an amount alone; an amount and a name rule; the common N and N? forms; an
// amount (possibly none) and a literal name.
inline Cell amt(int line, int row, std::vector<Term> terms)
{
    return Cell{line, row, std::move(terms)};
}
inline Cell named(int line, int row, std::vector<Term> terms, NameRule rule, std::vector<qint32> names)
{
    return Cell{line, row, std::move(terms), {}, rule, std::move(names)};
}
inline Cell n(int line, int row, qint32 code)
{
    return named(line, row, {code}, NameRule::N, {code});
}
inline Cell nq(int line, int row, qint32 code)
{
    return named(line, row, {code}, NameRule::NIfSet, {code});
}
inline Cell lit(int line, int row, std::vector<Term> terms, const char *literal)
{
    Cell cell{line, row, std::move(terms)};
    cell.rule = NameRule::Literal;
    cell.literal = literal;
    return cell;
}
// An amount from `first`, then separate additions of `then`, and a name rule.
inline Cell added(int line, int row, qint32 first, std::vector<qint32> then, NameRule rule, std::vector<qint32> names)
{
    return Cell{line, row, {first}, std::move(then), rule, std::move(names)};
}

// Sum of the terms in double precision; nothing when a code is absent.
bool sumOf(const std::vector<Term> &terms, double &sum);
// The name the rule gives, starting from `current`.
QString applyNameRule(const Cell &cell, const QString &current);

// The cell's new amount text from its current one; false when nothing is written.
bool cellAmount(const Cell &cell, const QString &current, QString &amount);

// Writes the cells, in order, into an amount/name text grid pair.
template<typename AmountGrid, typename NameGrid>
void applyCells(const std::vector<Cell> &cells, AmountGrid &amounts, NameGrid &names)
{
    for (const Cell &cell : cells) {
        QString amount;
        if (cellAmount(cell, amounts(cell.line, cell.row), amount))
            amounts(cell.line, cell.row) = amount;
        names(cell.line, cell.row) = applyNameRule(cell, names(cell.line, cell.row));
    }
}

// Sets every amount text of the grid to "0".
template<typename AmountGrid>
void zeroFill(AmountGrid &amounts)
{
    amounts.cells.fill(QStringLiteral("0"));
}

} // namespace mirelbreakdown

} // namespace fintrans
