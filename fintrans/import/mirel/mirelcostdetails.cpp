// The construction cost report details, the side-business cost report and the profit
// appropriation of the base period from the general-account rows of the customer-management
// (Mirel) source. Amounts from the source are Doubles, the zeros decimal zeros.

#include "mirelbreakdown.h"
#include "mirelstatements.h"

#include <decimal.h>
#include <reviewdata.h>
#include <variantops.h>

#include <functional>

namespace fintrans {

using namespace mirelbreakdown;

namespace {

using R = NameRule;

const vb::Variant kZero{vb::Decimal(0)};

// Amounts and names of one column of entries.
struct Entries final
{
    std::function<vb::Variant &(int)> amount;
    std::function<QString &(int)> name;
};

// Entry := the sum of the cell's terms, then each `then` value added to the entry; the name by
// the cell's rule. `line` is the entry, `row` unused.
void applyEntries(const std::vector<Cell> &cells, const Entries &entries)
{
    for (const Cell &cell : cells) {
        vb::Variant &amount = entries.amount(cell.line);
        double sum = 0;
        if (!cell.amount.empty() && sumOf(cell.amount, sum))
            amount = vb::Variant(sum);
        for (qint32 code : cell.then) {
            if (const MirelZaihyo *row = mirelStatements().gcolIpZaihyo.rows.ofCode(code))
                amount = vb::Add(vb::Variant(row->Value), amount);
        }
        if (cell.rule != R::None) {
            QString &name = entries.name(cell.line);
            name = applyNameRule(cell, name);
        }
    }
}

template<size_t N>
Entries arrayEntries(std::array<vb::Variant, N> &amounts, std::array<QString, N> &names)
{
    return {[&amounts](int i) -> vb::Variant & { return amounts.at(size_t(i)); },
            [&names](int i) -> QString & { return names.at(size_t(i)); }};
}

template<typename AmountGrid, typename NameGrid>
Entries columnZero(AmountGrid &amounts, NameGrid &names)
{
    return {[&amounts](int i) -> vb::Variant & { return amounts(i, 0); },
            [&names](int i) -> QString & { return names(i, 0); }};
}

bool hasRows()
{
    return mirelStatements().gcolIpZaihyo.rows.Count() > 0;
}

} // namespace

bool ConvertCostReportDetails()
{
    ReviewDataSet &data = reviewData();
    SgaAllocation &sga = data.gtSgaAllocation;
    sga.Total1 = sga.Total2 = sga.Total3 = sga.Total4 = kZero;
    CostReportDetails &d = data.gtCostReportDetails;
    d.MaterialAmount.fill(kZero);
    d.LabourAmount.fill(kZero);
    d.SubcontractAmount.fill(kZero);
    d.ExpenseAmount.fill(kZero);
    d.WipAmount.fill(kZero);
    if (!hasRows())
        return false;
    applyEntries({amt(4, 0, {520})}, arrayEntries(d.MaterialAmount, d.MaterialName));
    applyEntries({amt(10, 0, {521, {522, -1}}), amt(11, 0, {522})}, arrayEntries(d.LabourAmount, d.LabourName));
    applyEntries({amt(0, 0, {523})}, arrayEntries(d.SubcontractAmount, d.SubcontractName));
    static const std::vector<Cell> expenses = {
        amt(0, 0, {730}), amt(2, 0, {731}), amt(3, 0, {732}), amt(4, 0, {733}), amt(5, 0, {734}),
        amt(6, 0, {735}), amt(10, 0, {736}), amt(11, 0, {737}), amt(12, 0, {738}), amt(15, 0, {739}),
        amt(18, 0, {740}), amt(19, 0, {741}), amt(22, 0, {742}), n(24, 0, 743), amt(25, 0, {744}),
        n(26, 0, 746), amt(29, 0, {745}), nq(31, 0, 747), nq(32, 0, 748),
        added(33, 0, 749, {750}, R::C, {749, 750}), nq(34, 0, 751), nq(35, 0, 752),
        added(36, 0, 753, {754}, R::C, {753, 754}),
    };
    applyEntries(expenses, arrayEntries(d.ExpenseAmount, d.ExpenseName));
    // The work in progress is not spread over the cost kinds.
    data.gtHojinZaimu[0].Cost[30] = vb::Variant(qint16(0));
    data.gtCostReportLines.Amount[30] = vb::Variant(qint16(0));
    return true;
}

bool ConvertAppropriationDetails()
{
    AppropriationDetails &d = reviewData().gtAppropriationDetails;
    for (int entry = 0; entry <= 40; ++entry)
        d.Amount(entry, 0) = kZero;
    // No guard: without rows every assignment is skipped.
    static const std::vector<Cell> cells = {
        amt(0, 0, {901}), n(2, 0, 902), amt(3, 0, {903}), amt(6, 0, {921}), amt(7, 0, {922}),
        amt(8, 0, {923}), amt(9, 0, {924}), amt(11, 0, {925}),
        added(14, 0, 941, {945}, R::A, {941, 945}), added(15, 0, 942, {943}, R::A, {942, 943}),
        amt(18, 0, {944}),
    };
    applyEntries(cells, columnZero(d.Amount, d.Name));
    return true;
}

bool ConvertKengyoCostDetails()
{
    KengyoCostDetails &d = reviewData().gtKengyoCostDetails;
    for (int entry = 0; entry <= 20; ++entry)
        d.Amount(entry, 0) = kZero;
    if (!hasRows())
        return false;
    static const std::vector<Cell> cells = {
        amt(6, 0, {560}), amt(7, 0, {561}), amt(8, 0, {562}), amt(9, 0, {563}), amt(11, 0, {565}),
        amt(13, 0, {566}), amt(0, 0, {540}), amt(1, 0, {541}), amt(2, 0, {542}), amt(4, 0, {543}),
    };
    applyEntries(cells, columnZero(d.Amount, d.Name));
    return true;
}

} // namespace fintrans
