// The post-calculation of a converted SS year: detail lines (yen texts) into the yen work
// statements, then into slot 0 in thousand yen. Slot 0 holds the year being built until the
// driver copies it into the year's own slot.

#include "sspostcalc.h"

#include <amounttext.h>
#include <mdlMoveOverPercentage.h>
#include <mdlZaimuDetails.h>
#include <reviewdata.h>
#include <reviewreset.h>
#include <zaimudetailssession.h>
#include <zaimutax.h>

#include <conversion.h>
#include <decimal.h>
#include <variant.h>
#include <vberror.h>

#include <initializer_list>

namespace fintrans::mdlConvertSSToZaimu {

namespace {

double num(const vb::Variant &value)
{
    return VariantToDouble(value);
}

// The exact Decimal of an amount: a numeric text is parsed as written, so 1234567 stays
// 1234567 and never passes through a binary fraction; no number gives 0.
vb::Decimal decimalOf(const vb::Variant &value)
{
    try {
        if (value.isString()) {
            if (const std::optional<vb::Decimal> parsed = vb::Decimal::parse(value.toString()))
                return *parsed;
            // Reached by a text that Decimal cannot parse; ParseDouble then decides its value.
            return vb::Decimal::fromDouble(ParseDouble(value.toString()));
        }
        if (value.isNumber())
            return vb::CDec(value);
    } catch (const vb::Error &) {
    }
    return vb::Decimal();
}

// Yen to thousand yen without rounding: 1234567 becomes 1234.567. A Decimal error gives 0.
vb::Variant thousandsOf(const vb::Variant &value)
{
    try {
        return vb::Variant(decimalOf(value) / vb::Decimal(1000));
    } catch (const vb::Error &) {
        return vb::Variant(vb::Decimal());
    }
}

void subtractFrom(vb::Variant &amount, double moved)
{
    amount = num(amount) - moved;
}

} // namespace

// Rounds to whole yen by the tax setting: 1000.4 becomes 1000 in case 1, 1001 in case 2 and 1000
// by the half-up default.
vb::Decimal RoundTaxAmount(const vb::Decimal &amount)
{
    switch (reviewData().gtTaxSetting.Rounding) {
    case 1:
        return amount.truncate(0);
    case 2:
        return amount.roundUp(0);
    default:
        return amount.roundHalfUp(0);
    }
}

// An amount that raises a Decimal error gives 0 instead of passing the error on.
double RoundTaxAmount(double amount)
{
    try {
        return RoundTaxAmount(vb::Decimal::fromDouble(amount)).toDouble();
    } catch (const vb::Error &) {
        return 0;
    }
}

// Takes the tax out of a tax-included amount: where taxRate gives 10, 1100 * 100 / 110 = 1000.
// Without apply the amount comes back as a Double, neither divided nor rounded.
double ExcludeTax(const vb::Variant &amount, bool apply)
{
    if (!apply)
        return num(amount);
    try {
        const vb::Decimal hundred(100);
        const vb::Decimal divisor = hundred + taxRate(reviewData().gtTaxSetting.Rate);
        // Multiplying before dividing leaves the quotient as the one inexact step before the
        // rounding to whole yen.
        return RoundTaxAmount(decimalOf(amount) * hundred / divisor).toDouble();
    } catch (const vb::Error &) {
        return 0;
    }
}

// Unlike ExcludeTax this neither rounds nor catches: at 10 percent 1005 gives 1105.5, and a
// Decimal error reaches the caller.
vb::Decimal IncludeTax(double amount)
{
    const vb::Decimal hundred(100);
    return vb::Decimal::fromDouble(amount) * (hundred + taxRate(reviewData().gtTaxSetting.Rate)) / hundred;
}

QString AddToAmountText(const QString &text, double amount, bool subtract)
{
    return AdjustAmountText(text, amount, subtract);
}

// Has to follow CalcCostReport, which fills the lines, and precede MoveWorkToBase(4), which posts
// them.
void CopyCostLinesToWork()
{
    ReviewDataSet &d = reviewData();
    d.gtHojinZaimuYen.Cost = d.gtCostReportSections.Lines;
}

// The counterpart for CalcKengyoReport and section 6.
void CopyKengyoLinesToWork()
{
    ReviewDataSet &d = reviewData();
    d.gtHojinZaimuYen.Extra = d.gtKengyoCostAmounts;
}

void CopyAppropriationToWork()
{
    ReviewDataSet &d = reviewData();
    auto &work = d.gtHojinZaimuYen.Appr;
    for (std::size_t i = 0; i <= 23; ++i)
        work[i] = d.gtAppropriationLines.Amount[i];
    try {
        work[0] = vb::Variant(decimalOf(d.gtHojinZaimu[0].BS[105]) * vb::Decimal(1000));
    } catch (const vb::Error &) {
        work[0] = vb::Variant(vb::Decimal());
    }
}

// The sections as the callers use them: 0 and 1 are the corporation's balance sheet and profit and
// loss, 2 and 3 the individual's, 4 the cost report, 5 the appropriation, 6 the side-business
// report.
void MoveWorkToBase(int section)
{
    // As the statement entry posts, but into slot 0, the year being built, and with the exact
    // Decimal quotient rather than a Double.
    ReviewDataSet &d = reviewData();
    postWorkSection(section, d.gtHojinZaimu[0], d.gtKojinZaimu[0], &thousandsOf);
}

void SplitSideBusinessAccounts()
{
    ReviewDataSet &d = reviewData();
    const auto split = [](const QString &cell, QString &target, QString &reduced) {
        if (!vb::IsNumeric(cell))
            return;
        const double amount = ParseDouble(cell);
        target = AmountText(amount);
        reduced = AddToAmountText(reduced, amount, true);
    };
    auto &hojin = d.gtHojinBSLines.Amount;
    split(d.gtHojinBSBreakdown.Amount(11, 0), hojin[3], hojin[11]);
    split(d.gtHojinBSBreakdown.Amount(43, 0), hojin[58], hojin[68]);
    auto &kojin = d.gtKojinBSLines.Amount;
    split(d.gtKojinBSBreakdown.Amount(7, 0), kojin[3], kojin[7]);
    split(d.gtKojinBSBreakdown.Amount(24, 0), kojin[21], kojin[27]);
}

// Sums the register rows of each group into three consecutive amounts. Two rows with cost 1000 and
// book value 400, and cost 0 and book value 300, give cost 1300, depreciation 600 and book value
// 700, because the comparison is made per row and not on the group totals.
void TransferFixedAssets()
{
    ReviewDataSet &d = reviewData();
    struct Group final
    {
        int first, last, amount;
    };
    // 建物・構築物, 機械・運搬具, 工具器具・備品, その他: acquisition cost, accumulated
    // depreciation and book value from `amount` on.
    static constexpr Group kGroups[] = {{0, 4, 19}, {5, 9, 22}, {10, 12, 25}, {13, 13, 31}};
    const FixedAssetRegister &reg = d.gtFixedAssetRegister;
    auto &work = d.gtHojinZaimuYen.BS;
    for (const Group &g : kGroups) {
        double cost = 0;
        double book = 0;
        for (int row = g.first; row <= g.last; ++row) {
            const double rowBook = ParseDouble(reg.Column2[std::size_t(row)]);
            const double rowCost = ParseDouble(reg.Column1[std::size_t(row)]);
            // A book value above the cost counts as the cost: no negative depreciation.
            cost += rowBook > rowCost ? rowBook : rowCost;
            book += rowBook;
        }
        work[std::size_t(g.amount)] = cost;
        work[std::size_t(g.amount + 1)] = cost - book;
        work[std::size_t(g.amount + 2)] = book;
    }
}

namespace {

struct LineRange final
{
    int amount;
    int firstLine;
    int lastLine;
};

// Balance-sheet amounts that both layouts take from the same lines.
constexpr LineRange kHojinBSCommon[] = {
    {0, 0, 10},   {16, 11, 13}, {28, 26, 27}, {34, 31, 31}, {39, 35, 42}, {48, 43, 52},  {59, 53, 53},
    {61, 54, 55}, {63, 56, 66}, {80, 68, 74}, {89, 75, 77}, {92, 78, 80}, {98, 83, 87},  {106, 91, 95},
    {111, 96, 97},
};
constexpr LineRange kHojinBSNewer[] = {
    {35, 34, 34}, {36, 32, 33}, {95, 102, 102}, {97, 100, 100}, {103, 103, 103}, {104, 101, 101}, {105, 88, 88},
};
constexpr LineRange kHojinBSOlder[] = {
    {35, 32, 34}, {74, 67, 67}, {95, 81, 82}, {97, 98, 98}, {103, 88, 90},
};
constexpr LineRange kKojinBS[] = {{0, 0, 6}, {10, 7, 15}, {20, 16, 26}, {34, 27, 29}, {39, 30, 38}};

// The lines stay texts in the work statement, so that decimalOf can later parse them exactly.
// Amounts outside the ranges keep what they held, which is why the work statements are cleared at
// the start of a run.
template<std::size_t N, std::size_t M, std::size_t K>
void copyRanges(std::array<vb::Variant, N> &work, const std::array<QString, M> &lines, const LineRange (&ranges)[K])
{
    for (const LineRange &r : ranges) {
        for (int line = r.firstLine; line <= r.lastLine; ++line)
            work[std::size_t(r.amount + line - r.firstLine)] = vb::Variant(lines[std::size_t(line)]);
    }
}

void transferHojinBS(bool newer)
{
    ReviewDataSet &d = reviewData();
    auto &work = d.gtHojinZaimuYen.BS;
    const auto &lines = d.gtHojinBSLines.Amount;
    copyRanges(work, lines, kHojinBSCommon);
    TransferFixedAssets();
    if (newer)
        copyRanges(work, lines, kHojinBSNewer);
    else
        copyRanges(work, lines, kHojinBSOlder);

    if (newer) {
        if (d.glngPrefCode == 1) {
            // Hokkaido shows 完成工事補償引当金 apart from the other current liabilities.
            const QString &provision = d.gtHojinBSBreakdown.Amount(42, 1);
            // The provision leaves amount 74 and becomes a separate item: a line of 500000 with a
            // provision of 120000 leaves 380000 here and an item of 120. The item is converted to
            // thousand yen on the spot because it is written straight to slot 0.
            work[74] = vb::Variant(AddToAmountText(lines[67], ParseDouble(provision), true));
            HojinSeparateItems &items = d.gtHojinSeparateItems[0];
            items.Amount[3][0] = thousandsOf(vb::Variant(AmountText(ParseDouble(provision))));
            items.Name[3][0] = d.gtHojinBSBreakdown.Name(42, 1);
        } else {
            work[74] = vb::Variant(lines[67]);
        }
    }

    if (vb::IsNumeric(lines[99])) {
        vb::Variant &target = work[newer ? 105 : 103];
        if (vb::IsNumeric(target))
            target = num(target) + ParseDouble(lines[99]);
        else
            target = vb::Variant(lines[99]);
    }

    // Subtracted last, since the copies above overwrite these amounts. Elements 0-4 belong to the
    // corporation, 5-8 to the individual in TransferKojinBS.
    const auto &moved = d.gdblMovedItemSums;
    subtractFrom(work[16], moved[0]);
    subtractFrom(work[39], moved[1]);
    subtractFrom(work[48], moved[2]);
    subtractFrom(work[80], moved[3]);
    subtractFrom(work[89], moved[4]);
}

} // namespace

void TransferHojinBS()
{
    transferHojinBS(false);
}

void TransferHojinBS_N()
{
    transferHojinBS(true);
}

namespace {

struct PLRange final
{
    int amount;
    int firstLine;
    int lastLine;
    int firstSgaItem;   // -1: no SG&A allocation is subtracted
};

// The four ranges with an item cover items 0-17 once each; a line inserted into one of them shifts
// the items of the lines after it.
constexpr PLRange kHojinPLRanges[] = {
    {0, 0, 8, -1},    {9, 9, 19, 0},    {20, 20, 21, -1}, {22, 22, 25, 11}, {26, 26, 26, -1}, {28, 27, 28, 15},
    {36, 29, 29, 17}, {37, 30, 32, -1}, {42, 33, 37, -1}, {49, 38, 41, -1}, {56, 42, 44, -1}, {61, 45, 52, -1},
    {69, 53, 53, -1}, {70, 54, 55, -1}, {73, 56, 58, -1},
};

constexpr PLRange kKojinPLRanges[] = {
    {0, 0, 28, -1}, {35, 29, 32, -1}, {41, 33, 35, -1}, {46, 36, 38, -1},
};

// The P&L source lines: the line record for tax-excluded input, else the tax-excluded values.
template<std::size_t N>
QList<QString> plSource(const std::array<QString, N> &lines, const PLTaxExcluded &values, bool taxIncluded)
{
    QList<QString> source;
    if (taxIncluded) {
        source = values.Lines;
        // Padded with empty texts so that each line index below N exists even if the tax-excluded
        // table is shorter.
        if (source.size() < qsizetype(N))
            source.resize(N);
        return source;
    }
    for (const QString &line : lines)
        source.append(line);
    return source;
}

} // namespace

void TransferHojinPL()
{
    ReviewDataSet &d = reviewData();
    const bool taxIncluded = d.gtTaxSetting.InputMode != 0;
    const QList<QString> source = plSource(d.gtHojinPLLines.Amount, d.gtHojinPLTaxExcluded, taxIncluded);
    auto &work = d.gtHojinZaimuYen.PL;
    for (const PLRange &r : kHojinPLRanges) {
        for (int line = r.firstLine; line <= r.lastLine; ++line) {
            vb::Variant &amount = work[std::size_t(r.amount + line - r.firstLine)];
            // The tax-excluded values have the allocations taken out already.
            if (!taxIncluded && r.firstSgaItem >= 0)
                amount = ParseDouble(source[line]) - GetSgaItemAllocated(r.firstSgaItem + line - r.firstLine);
            else
                amount = vb::Variant(source[line]);
        }
    }
    if (vb::IsNumeric(work[69]))
        d.gtHojinZaimu[0].PLName[72] = QStringLiteral("過年度税効果調整額");
}

// Works on the thousand-yen amounts of slot 0, so the sections it reads must be posted first, but
// stores both results in the application of the current period. A period outside the review years
// changes nothing.
void CalcReviewEquity()
{
    ReviewDataSet &d = reviewData();
    const int period = d.gbytCurrentPeriod;
    if (period >= kReviewYears)
        return;
    const HojinZaimu &hojin = d.gtHojinZaimu[0];
    const KojinZaimu &kojin = d.gtKojinZaimu[0];
    // Each amount loses its fraction before it is added: 1234.567 and 10.9 give 1244, not 1245.
    const auto sum = [](const auto &amounts, std::initializer_list<int> plus, std::initializer_list<int> minus) {
        double total = 0;
        for (int i : plus)
            total += vb::Fix(num(amounts[std::size_t(i)]));
        for (int i : minus)
            total -= vb::Fix(num(amounts[std::size_t(i)]));
        return total;
    };
    const double corporation = sum(hojin.BS, {92, 93, 99, 100, 104, 107, 108, 109}, {110})
                               + sum(hojin.Appr, {6, 9, 10, 11, 12, 21}, {4, 14, 15, 16, 17, 18, 19, 25});
    const double individual = sum(kojin.BS, {42, 43, 45}, {44});
    auto &equity = d.gtKeisinApplication[std::size_t(period)].TradeFlags.Field3;
    equity[0] = vb::Variant(corporation);
    equity[1] = vb::Variant(individual);
}

namespace {

// Each report is calculated, copied to the yen work statement and posted, in that order; a copy
// made earlier would post the previous figures.
void runCostReports(int mode)
{
    CalcCostReport(mode);
    CopyCostLinesToWork();
    MoveWorkToBase(4);
    CalcKengyoReport(mode);
    CopyKengyoLinesToWork();
    MoveWorkToBase(6);
}

// The sums are shared by the corporate and individual runs; without the reset, those of an earlier
// run would be subtracted from this balance sheet.
void resetMovedItems()
{
    reviewData().gdblMovedItemSums.fill(0);
}

// The tax exclusion must not change the unappropriated profit: the difference is booked as
// other non-operating income or expense of the tax-excluded values.
void correctUnappropriatedProfit()
{
    QList<QString> &v = reviewData().gtHojinPLTaxExcluded.Lines;
    // Mode 0 gives the profit to be kept. The run with -1 must come second, because its values
    // stay in the table for the correction and for TransferHojinPL.
    CalcTaxExcludedHojinPL(0);
    SumTaxExcludedHojinPL();
    const double unexcluded = ParseDouble(v[58]);
    CalcTaxExcludedHojinPL(-1);
    SumTaxExcludedHojinPL();
    const double excluded = ParseDouble(v[58]);
    const auto book = [&v](std::initializer_list<int> added, std::initializer_list<int> subtracted, double amount) {
        for (int i : added)
            v[i] = AddToAmountText(v[i], amount, false);
        for (int i : subtracted)
            v[i] = AddToAmountText(v[i], amount, true);
    };
    if (unexcluded > excluded)
        book({33, 34, 40, 47, 51, 58}, {}, unexcluded - excluded);
    else if (excluded > unexcluded)
        book({38, 39}, {40, 47, 51, 58}, excluded - unexcluded);
}

// Runs the corporate year in a fixed order: detail lines are split and moved, the balance sheet is
// transferred and posted, then the equity, cost reports and profit and loss follow. Each step
// reads what the ones before it left in the detail lines, the work statements or slot 0.
void postCalcHojin(bool newer)
{
    ReviewDataSet &d = reviewData();
    ClearWorkStatements();
    SplitSideBusinessAccounts();
    resetMovedItems();
    // Comes between the reset of the moved sums and the balance-sheet transfer that subtracts
    // them.
    for (int section = 0; section <= 5; ++section)
        MoveOverPercentHojin(section, 0);
    transferHojinBS(newer);
    MoveWorkToBase(0);
    CalcReviewEquity();
    const int mode = d.gtTaxSetting.InputMode;
    // The cost reports write the cost of sales that the profit and loss is built on.
    runCostReports(mode);
    // Fills the tax-excluded table that TransferHojinPL reads when the input includes tax.
    if (mode != 0)
        correctUnappropriatedProfit();
    TransferHojinPL();
    MoveWorkToBase(1);
    // Once more, so that the cost reports of slot 0 are those of the final lines.
    runCostReports(mode);
    if (!newer) {
        CopyAppropriationToWork();
        MoveWorkToBase(5);
        CalcReviewEquity();
    }
}

} // namespace

void PostCalcHojin()
{
    postCalcHojin(false);
}

void PostCalcHojin_N()
{
    postCalcHojin(true);
}

void TransferKojinBS()
{
    ReviewDataSet &d = reviewData();
    auto &work = d.gtKojinZaimuYen.BS;
    copyRanges(work, d.gtKojinBSLines.Amount, kKojinBS);
    const auto &moved = d.gdblMovedItemSums;
    // These are the first amounts of four of the copied ranges, so the subtraction has to follow
    // the copy.
    subtractFrom(work[10], moved[5]);
    subtractFrom(work[20], moved[6]);
    subtractFrom(work[34], moved[7]);
    subtractFrom(work[39], moved[8]);
}

// Unlike the corporate transfer, no SG&A allocation is taken off in either input mode.
void TransferKojinPL()
{
    ReviewDataSet &d = reviewData();
    const bool taxIncluded = d.gtTaxSetting.InputMode != 0;
    const QList<QString> source = plSource(d.gtKojinPLLines.Amount, d.gtKojinPLTaxExcluded, taxIncluded);
    auto &work = d.gtKojinZaimuYen.PL;
    for (const PLRange &r : kKojinPLRanges) {
        for (int line = r.firstLine; line <= r.lastLine; ++line)
            work[std::size_t(r.amount + line - r.firstLine)] = vb::Variant(source[line]);
    }
}

namespace {

// The owner's profit compares in whole yen: the exclusion must not change it.
void correctOwnerProfit()
{
    QList<QString> &v = reviewData().gtKojinPLTaxExcluded.Lines;
    CalcTaxExcludedKojinPL(0);
    SumTaxExcludedKojinPL();
    // Cutting to whole yen keeps a mere fraction from being booked: 1000.6 against 1000.2 compares
    // as equal.
    const double unexcluded = vb::Fix(ParseDouble(v[38]));
    CalcTaxExcludedKojinPL(-1);
    SumTaxExcludedKojinPL();
    const double excluded = vb::Fix(ParseDouble(v[38]));
    if (unexcluded > excluded) {
        const double difference = unexcluded - excluded;
        for (int i : {33, 34, 38})
            v[i] = AddToAmountText(v[i], difference, false);
    } else if (excluded > unexcluded) {
        const double difference = excluded - unexcluded;
        v[36] = AddToAmountText(v[36], difference, false);
        v[37] = AddToAmountText(v[37], difference, false);
        v[38] = AddToAmountText(v[38], difference, true);
    }
}

} // namespace

// The individual year follows the corporate order without cost reports or appropriation. The
// equity waits for section 2 in slot 0, and the profit correction must precede TransferKojinPL,
// which reads the table it fills.
void PostCalcKojin()
{
    ReviewDataSet &d = reviewData();
    ClearWorkStatements();
    SplitSideBusinessAccounts();
    resetMovedItems();
    for (int section = 0; section <= 3; ++section)
        MoveOverPercentKojin(section, 0);
    TransferKojinBS();
    MoveWorkToBase(2);
    CalcReviewEquity();
    if (d.gtTaxSetting.InputMode != 0)
        correctOwnerProfit();
    TransferKojinPL();
    MoveWorkToBase(3);
}

} // namespace fintrans::mdlConvertSSToZaimu
