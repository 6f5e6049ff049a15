// Period header, side-business cost report, SG&A shares of construction cost, the construction
// cost report details and the settling step of the SS statement ledgers (rows of 454 bytes
// older, 370 newer). Field offsets are the tables of ssledgertables.cpp.

#include "mdlConvertSSCommon.h"
#include "ssstatementfields.h"
#include "ssstatementledgers.h"

#include <customerfile.h>
#include <reviewdata.h>

#include <conversion.h>

namespace fintrans::mdlConvertSSToZaimu {

namespace {

using namespace ssledger;

enum class Generation { Older, Newer };

// Cost report sections as the tables number them.
enum Section { Material = 0, Labour = 1, Subcontract = 2, Expense = 3, Wip = 4 };

// Text that is not a number counts as 0, so a sum runs through such cells instead of faulting in
// CDec.
vb::Decimal valueOf(const vb::Variant &value)
{
    return vb::IsNumeric(value) ? vb::CDec(value) : vb::Decimal();
}

// Guards the index into mvarCostTotals; a set outside 0 to 2 makes the callers return without
// touching any data.
bool validSet(int setNo)
{
    return setNo >= 0 && setNo < 3;
}

// Both ends are included: sumOf(amounts, 11, 14) adds four cells. The caller must keep `last`
// below N, as the index is not checked here.
template<std::size_t N>
vb::Decimal sumOf(const std::array<vb::Variant, N> &amounts, int first, int last)
{
    vb::Decimal sum;
    for (int i = first; i <= last; ++i)
        sum += valueOf(amounts[std::size_t(i)]);
    return sum;
}

// The older, newer and finance headers share this reader and differ only in the field table, which
// is first turned into a grid of offsets because each date needs three of them at once.
void readPeriodHeader(const SsLedgerFile &file, int setNo, std::span<const LedgerField> fields)
{
    if (setNo < 0 || setNo >= kPeriods)
        return;
    // (0, 0) period number; (1, k) start and (2, k) end: era year, month, day.
    qint64 offsets[3][3] = {};
    // `target` picks the row and `line` the column, so both must stay below 3. A cell that the
    // table does not name keeps offset 0 and would be read from the start of the file.
    for (const LedgerField &field : fields)
        offsets[field.target][field.line] = field.offset;
    CustomerPeriods &periods = customerData().gtCustomerPeriods;
    const QString periodNo = mdlConvertSSCommon::ReadPackedDecimal(file, offsets[0][0], 3);
    // A period number that is not numeric is stored as an empty text, which also replaces whatever
    // the slot held before.
    periods.PeriodNo[std::size_t(setNo)] = vb::IsNumeric(periodNo) && !periodNo.isEmpty() ? periodNo : QString();
    periods.StartDate[std::size_t(setNo)] = heiseiDateText(file, offsets[1][0], offsets[1][1], offsets[1][2]);
    periods.EndDate[std::size_t(setNo)] = heiseiDateText(file, offsets[2][0], offsets[2][1], offsets[2][2]);
}

void readKengyoCost(const SsLedgerFile &file, std::span<const LedgerField> fields)
{
    review::KengyoCostDetails &details = reviewData().gtKengyoCostDetails;
    // Entries that the field table does not name must not keep the amounts of an earlier read, so
    // the whole column is zeroed first.
    for (int entry = 0; entry < details.Amount.rows; ++entry)
        details.Amount(entry, 0) = vb::Variant(vb::Decimal());
    for (const LedgerField &field : fields)
        details.Amount(field.target, 0) = vb::Variant(amountAt(file, field.offset));
}

// Parks the shares in the context until settleCommon adds them to the expenses. There is one array
// for all sets, so a set has to be settled before the shares of the next one are read.
void readSgaToCost(SsConversionContext &context, const SsLedgerFile &file, std::span<const LedgerField> fields)
{
    context.mvarSgaToCost.fill(vb::Decimal());
    for (const LedgerField &field : fields)
        context.mvarSgaToCost[std::size_t(field.target)] = amountAt(file, field.offset);
}

// Fills the detail cells of the one shared record and derives the raw totals of the set. The
// change in work in progress and the SG&A shares are still missing from these totals; settleCommon
// brings them in.
void readCostReport(SsConversionContext &context, int setNo, const SsLedgerFile &file,
                    std::span<const LedgerField> fields)
{
    if (!validSet(setNo))
        return;
    ReviewDataSet &data = reviewData();
    review::CostReportDetails &details = data.gtCostReportDetails;
    const vb::Variant zero(vb::Decimal{});
    details.MaterialAmount.fill(zero);
    details.LabourAmount.fill(zero);
    details.SubcontractAmount.fill(zero);
    details.ExpenseAmount.fill(zero);
    details.WipAmount.fill(zero);
    auto &t = context.mvarCostTotals[std::size_t(setNo)];
    // Totals 1, 5 and 7 are built with += further down, so without this reset a second read of the
    // same set would add to the first.
    for (const int i : {0, 1, 2, 3, 4, 5, 7, 8})
        t[std::size_t(i)] = vb::Decimal();

    // The key is the pair of section and line. Any section number other than 0 to 3 lands in the
    // work in progress through the default branch.
    const auto cells = cellValues(file, fields);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const std::size_t line = std::size_t(it.key().second);
        const vb::Variant value(it.value());
        switch (it.key().first) {
        case Material: details.MaterialAmount[line] = value; break;
        case Labour: details.LabourAmount[line] = value; break;
        case Subcontract: details.SubcontractAmount[line] = value; break;
        case Expense: details.ExpenseAmount[line] = value; break;
        default: details.WipAmount[line] = value; break;
        }
    }
    const auto &m = details.MaterialAmount;
    // Cell 3 is deducted, the other four are added: 100 + 500 + 20 - 80 + 10 gives 550.
    t[0] = valueOf(m[0]) + valueOf(m[1]) + valueOf(m[2]) - valueOf(m[3]) + valueOf(m[4]);
    t[1] += sumOf(details.LabourAmount, 0, 10);
    t[2] = sumOf(details.LabourAmount, 11, 14);
    t[3] = sumOf(details.SubcontractAmount, 0, 3);
    t[7] += sumOf(details.ExpenseAmount, 0, 11);
    t[7] += sumOf(details.ExpenseAmount, 21, 36);
    t[4] = t[7];
    data.gtCostReportLines.Amount[5] = zero;
    t[5] += sumOf(details.ExpenseAmount, 12, 20);
}

// Turns the raw totals into the cost report lines, then spreads the change in work in progress and
// the SG&A shares over details and totals. It adds to cells that already hold amounts, so it may
// run only once after each ReadCostReport.
void settleCommon(SsConversionContext &context, int setNo, Generation generation)
{
    ReviewDataSet &data = reviewData();
    auto &lines = data.gtCostReportLines.Amount;
    review::CostReportDetails &details = data.gtCostReportDetails;
    auto &t = context.mvarCostTotals[std::size_t(setNo)];
    const auto line = [&lines](int n) { return valueOf(lines[std::size_t(n)]); };
    const auto set = [&lines](int n, const vb::Decimal &value) { lines[std::size_t(n)] = vb::Variant(value); };

    lines.fill(vb::Variant(vb::Decimal()));
    set(0, t[0]);
    set(1, t[1]);
    set(2, t[2]);
    set(1, line(1) + line(2));
    set(3, t[3]);
    set(4, t[4]);
    set(5, t[5]);
    if (generation == Generation::Newer)
        set(4, line(4) + line(5));
    set(6, line(0) + line(1) + line(3) + line(4));

    // The change in work in progress goes into the four elements; the truncated shares into
    // their first detail lines, the remainder into the expenses.
    const auto g = [](int k) { return valueOf(GetCostElementWithWip(k)); };
    // All four values are taken before any detail cell changes, so the adjustments below start
    // from the same state.
    const vb::Decimal g0 = g(0), g1 = g(1), g3 = g(3), g6 = g(6);
    const vb::Decimal r = (g6 - line(6)) - (vb::Fix(g0) - line(0)) - (vb::Fix(g1) - line(1)) - (vb::Fix(g3) - line(3));
    details.MaterialAmount[0] = vb::Variant(valueOf(details.MaterialAmount[0]) + vb::Fix(g0) - line(0));
    details.LabourAmount[0] = vb::Variant(valueOf(details.LabourAmount[0]) + vb::Fix(g1) - line(1));
    details.SubcontractAmount[0] = vb::Variant(valueOf(details.SubcontractAmount[0]) + vb::Fix(g3) - line(3));
    details.ExpenseAmount[0] = vb::Variant(valueOf(details.ExpenseAmount[0]) + r);
    t[0] = g0;
    t[1] = g1;
    t[3] = g3;
    t[4] += r;
    // The change now sits in the four elements; left here as well, it would stand in the record
    // twice.
    details.WipAmount[0] = vb::Variant(vb::Decimal());
    details.WipAmount[1] = vb::Variant(vb::Decimal());

    // SG&A shares: 5-19 are expenses, 0-4 personnel expenses.
    for (int k = 5; k <= 19; ++k) {
        // Detail and total grow by the same share, which keeps them in step. The cost report lines
        // were set earlier and do not receive the shares.
        details.ExpenseAmount[0] = vb::Variant(valueOf(details.ExpenseAmount[0]) + context.mvarSgaToCost[std::size_t(k)]);
        t[4] += context.mvarSgaToCost[std::size_t(k)];
    }
    for (int k = 0; k <= 4; ++k) {
        details.ExpenseAmount[12] =
            vb::Variant(valueOf(details.ExpenseAmount[12]) + context.mvarSgaToCost[std::size_t(k)]);
        t[5] += context.mvarSgaToCost[std::size_t(k)];
    }
    // The shares are used up: another settling without a new ReadSgaToCost adds nothing.
    context.mvarSgaToCost.fill(vb::Decimal());
}

// Steps of the older ledger only: the fixed-asset register, the balance-sheet subtotals, the
// construction cost of the profit and loss and the unappropriated profit.
void settleOlder(const SsConversionContext &context, int setNo)
{
    ReviewDataSet &data = reviewData();
    review::FixedAssetRegister &assets = data.gtFixedAssetRegister;
    auto &bs = data.gtHojinBSLines.Amount;
    const auto v = [](const QString &text) { return numericValue(text); };
    const auto bsLine = [&bs, &v](int n) { return v(bs[std::size_t(n)]); };
    const auto bsSum = [&bsLine](std::initializer_list<int> ns) {
        vb::Decimal sum;
        for (const int n : ns)
            sum += bsLine(n);
        return sum;
    };
    const auto bsRange = [&bsLine](int first, int last) {
        vb::Decimal sum;
        for (int n = first; n <= last; ++n)
            sum += bsLine(n);
        return sum;
    };

    const struct
    {
        int first, last, line;
    } groups[] = {{0, 4, 14}, {5, 9, 17}, {10, 12, 20}};
    for (const auto &group : groups) {
        // With 1000 in column 1 and 400 in column 2, column 3 becomes 600. The test of the group's
        // line needs the amount as read, so this loop must finish before the line is overwritten
        // below.
        for (int j = group.first; j <= group.last; ++j) {
            const std::size_t e = std::size_t(j);
            if (!v(assets.Column1[e]).isZero())
                assets.Column3[e] = amountText(v(assets.Column1[e]) - v(assets.Column2[e]));
            else if (bsLine(group.line).isZero())   // no acquisition cost in the whole group
                assets.Column1[e] = assets.Column2[e];
        }
        vb::Decimal cost, depreciation;
        for (int j = group.first; j <= group.last; ++j) {
            cost += v(assets.Column1[std::size_t(j)]);
            depreciation += v(assets.Column3[std::size_t(j)]);
        }
        bs[std::size_t(group.line)] = amountText(cost);
        bs[std::size_t(group.line + 1)] = amountText(depreciation);
    }
    if (v(assets.Column1[13]).isZero()) {
        assets.Column1[13] = assets.Column2[13];
        bs[23] = assets.Column1[13];
    } else {
        assets.Column3[13] = amountText(v(assets.Column1[13]) - v(assets.Column2[13]));
        bs[24] = assets.Column3[13];
    }

    bs[45] = amountText(bsLine(45) + bsRange(37, 43));
    bs[45] = amountText(bsLine(45) - bsLine(44));
    bs[46] = amountText(bsSum({31, 36, 45}));
    bs[54] = amountText(bsLine(54) + bsRange(47, 53));
    bs[55] = amountText(bsSum({13, 46, 54}));
    bs[69] = amountText(bsLine(69) + bsRange(56, 68));
    bs[76] = amountText(bsLine(76) + bsRange(70, 75));
    bs[77] = amountText(bsSum({69, 76}));
    bs[83] = amountText(bsSum({81, 82}));
    bs[84] = amountText(bsSum({80, 83}));
    bs[89] = amountText(bsSum({86, 87, 88}));
    bs[91] = amountText(bsSum({85, 89}));

    auto &pl = data.gtHojinPLLines.Amount;
    pl[2] = amountText(v(pl[0]) + v(pl[1]));
    const auto &t = context.mvarCostTotals[std::size_t(setNo)];
    const auto allocated = [&data](int k) { return valueOf(data.gtSgaAllocation.Item[std::size_t(k)].Allocated[0]); };
    // t[2] is added here and taken off the personnel part below, so it only changes sides: with
    // t[1] = 80 and t[2] = 30, 30 counts here and 50 there, and the sum of both parts is
    // unaffected.
    vb::Decimal withoutPersonnel = t[0] + t[2] + t[3] + t[4] + allocated(0);
    for (int k = 5; k <= 19; ++k)
        withoutPersonnel += allocated(k);
    vb::Decimal personnel = t[1] - t[2] + t[5];
    for (int k = 1; k <= 4; ++k)
        personnel += allocated(k);
    data.gtHojinPLBreakdown.Amount(2, 0) = amountText(withoutPersonnel);
    data.gtHojinPLBreakdown.Amount(2, 1) = amountText(personnel);
    // Called once both parts of item 2 are in the breakdown, so that the sum can include them.
    pl[3] = amountText(SumHojinPLItem(2, 1).toDecimal());

    // Copied as it stands, whereas the driver divides the same cell by 1000 for the balance sheet.
    data.gtAppropriationDetails.Amount(0, 0) = vb::Variant(data.gtHojinBSBreakdown.Amount(56, 0));
}

} // namespace

void ReadPeriodHeader(const SsLedgerFile &file, int setNo)
{
    readPeriodHeader(file, setNo, kPeriodHeaderOlderFields);
}

void ReadPeriodHeader_N(const SsLedgerFile &file, int setNo)
{
    readPeriodHeader(file, setNo, kPeriodHeaderNewerFields);
}

void ReadFinancePeriodHeader(const SsLedgerFile &file, int setNo)
{
    readPeriodHeader(file, setNo, kPeriodHeaderFinanceFields);
}

void ReadKengyoCost(const SsLedgerFile &file)
{
    readKengyoCost(file, kKengyoOlderFields);
}

void ReadKengyoCost_N(const SsLedgerFile &file)
{
    readKengyoCost(file, kKengyoNewerFields);
}

void ReadSgaToCost(SsConversionContext &context, const SsLedgerFile &file)
{
    readSgaToCost(context, file, kSgaToCostOlderFields);
}

void ReadSgaToCost_N(SsConversionContext &context, const SsLedgerFile &file)
{
    readSgaToCost(context, file, kSgaToCostNewerFields);
}

void ReadCostReport(SsConversionContext &context, int setNo, const SsLedgerFile &file)
{
    readCostReport(context, setNo, file, kCostReportOlderFields);
}

void ReadCostReport_N(SsConversionContext &context, int setNo, const SsLedgerFile &file)
{
    readCostReport(context, setNo, file, kCostReportNewerFields);
}

// Expects ReadCostReport and ReadSgaToCost to have run for this set. The tax code has no influence
// on the result.
void SettleCostReport(SsConversionContext &context, int setNo, qint16 /*taxCode*/)
{
    if (!validSet(setNo))
        return;
    settleCommon(context, setNo, Generation::Older);
    settleOlder(context, setNo);
}

// Leaves the fixed-asset register, the balance-sheet lines and the profit and loss untouched.
void SettleCostReport_N(SsConversionContext &context, int setNo, qint16 /*taxCode*/)
{
    if (!validSet(setNo))
        return;
    settleCommon(context, setNo, Generation::Newer);
}

} // namespace fintrans::mdlConvertSSToZaimu
