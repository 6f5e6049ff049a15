// The profit-and-loss transfer of the statement entry. With tax-included input the lines are
// rebuilt in a working copy whose marked breakdown entries are tax-exclusive; that copy, with
// the tax difference booked on it, is what reaches the work statement. Without it the detail
// lines go across as they are, less the SG&A amounts allocated to the cost reports.

#include "zaimudetailssession.h"

#include "mdlZaimuDetails.h"
#include "zaimutax.h"

#include <amounttext.h>
#include <checkedlist.h>
#include <costreportlines.h>
#include <reviewdata.h>

#include <conversion.h>
#include <variant.h>

#include <cmath>
#include <span>

namespace fintrans {

namespace {

// Ties one breakdown item to the profit-and-loss line it adds up to: `item` is the first index of
// the breakdown, `line` the index in the working copy's Lines, and `entries` how many entries of
// the item count from 0. Entries past that number are neither copied nor summed.
struct ItemLine final
{
    int item;
    int line;
    int entries;
};

constexpr ItemLine kHojinItems[] = {
    {0, 0, 3},   {1, 1, 3},   {4, 9, 2},   {5, 10, 7},  {6, 11, 3},  {7, 12, 2},  {8, 13, 3},  {9, 14, 3},
    {10, 15, 5}, {11, 16, 5}, {12, 17, 4}, {13, 18, 4}, {14, 19, 5}, {15, 20, 4}, {16, 21, 3}, {17, 22, 6},
    {18, 23, 2}, {19, 24, 4}, {20, 25, 1}, {21, 26, 2}, {22, 27, 3}, {23, 28, 3}, {24, 29, 15}, {25, 32, 4},
    {26, 33, 5}, {27, 35, 3}, {28, 36, 2}, {29, 37, 2}, {30, 38, 14}, {31, 41, 1}, {32, 42, 6}, {33, 44, 1},
    {34, 45, 4}, {35, 48, 4}, {36, 49, 2}, {37, 52, 1}, {38, 53, 1}, {39, 54, 1}, {40, 55, 1}, {41, 56, 1},
    {42, 57, 1},
};
constexpr int kTaxItem = 35;          // 法人税、住民税及び事業税
constexpr int kTaxRefundEntry = 2;    // its 還付税額 is deducted

constexpr ItemLine kKojinItems[] = {
    {0, 0, 2},   {1, 1, 2},   {2, 3, 4},   {3, 4, 3},   {4, 6, 3},   {5, 7, 8},   {7, 14, 3},  {8, 15, 2},
    {9, 16, 2},  {10, 17, 3}, {11, 18, 3}, {12, 19, 4}, {13, 20, 4}, {14, 21, 4}, {15, 22, 2}, {16, 23, 3},
    {17, 24, 2}, {18, 25, 4}, {19, 26, 1}, {20, 27, 3}, {21, 28, 3}, {22, 29, 9}, {23, 32, 2}, {24, 33, 2},
    {25, 35, 3}, {26, 36, 6},
};

// The corporation P&L line of each SG&A allocation item (0-17); 20, 21 and 26 are never allocated.
constexpr int kSgaLine[18] = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 27, 28, 29};

double num(const QString &text)
{
    return ParseDouble(text);
}

QString text(double value)
{
    return AmountText(value);
}

void sizeWork(PLTaxExcluded &work, int rows, int lines)
{
    work.Rows = rows;
    work.Amount = util::sizedList<QString>(rows * lines);
    work.Lines = util::sizedList<QString>(lines);
}

// Fills the working entries and lines of the items: each entry tax-exclusive when `convert`
// and its mark is set, else as entered.
template<typename Breakdown>
void buildItems(PLTaxExcluded &work, const Breakdown &breakdown, std::span<const ItemLine> items, bool convert,
                int subtractedItem, int subtractedEntry)
{
    // The breakdown itself is never changed; entries go into the copy converted or as they are.
    // One entry may count negatively: with unmarked entries of 300, 50 and 80 in the tax item,
    // entry 2 is taken off and the line becomes 270, while the entry text keeps its positive 80.
    // Passing -1 for both subtracted arguments matches no item.
    for (const ItemLine &it : items) {
        double sum = 0;
        for (int j = 0; j < it.entries; ++j) {
            const QString &amount = breakdown.Amount(it.item, j);
            QString &out = work.amount(j, it.item);
            if (convert && breakdown.TaxMark(it.item, j) != 0)
                out = text(taxExclusive(num(amount)));
            else
                out = amount;
            if (vb::IsNumeric(out))
                sum += (it.item == subtractedItem && j == subtractedEntry) ? -num(out) : num(out);
        }
        work.Lines[it.line] = text(sum);
    }
}

// The sources are read back from their stored texts, so each of them must already be final when
// the call is made. The target is written last, and its old value does not count unless it is
// listed as a source itself.
void setSum(QList<QString> &l, int target, std::initializer_list<int> plus, std::initializer_list<int> minus = {})
{
    double sum = 0;
    for (int i : plus)
        sum += num(l[i]);
    for (int i : minus)
        sum -= num(l[i]);
    l[target] = text(sum);
}

void setRangeSum(QList<QString> &l, int target, int first, int last)
{
    double sum = 0;
    for (int i = first; i <= last; ++i)
        sum += num(l[i]);
    l[target] = text(sum);
}

} // namespace

// Starts each run from fresh lines, fills them from the breakdown, then sets or reduces the ones
// that depend on the cost reports. SumHojinPLWork has to follow, since no total is set here.
void ZaimuDetailsSession::BuildHojinPLWork(bool convert)
{
    const int mode = convert ? -1 : 0;
    StoreKanGenTaxExcluded(mode);
    CopyCostReportLines();
    PostWorkSection(4);
    StoreKengyoTaxExcluded(mode);
    CopyKengyoReportLines();
    PostWorkSection(6);

    ReviewDataSet &d = reviewData();
    PLTaxExcluded &work = d.gtHojinPLTaxExcluded;
    sizeWork(work, 16, 101);
    buildItems(work, d.gtHojinPLBreakdown, kHojinItems, convert, kTaxItem, kTaxRefundEntry);

    const auto &lines = d.gtCostReportSections.Lines;
    if (VariantToDouble(d.gtCostReportLines.Amount[30]) > 0)
        work.Lines[3] = text(VariantToDouble(lines[28]) + VariantToDouble(lines[6]) - VariantToDouble(lines[29]));
    else
        work.Lines[3] = text(VariantToDouble(lines[6]));
    work.Lines[4] = text(VariantToDouble(d.gtKengyoCostAmounts[5]));

    // The marked entries of these lines are already tax-exclusive, so a taxable item's allocated
    // amount needs the same conversion before it is taken off; otherwise the remainder would mix
    // two bases.
    for (int k = 0; k < 18; ++k) {
        double allocated = GetSgaItemAllocated(k);
        if (convert && IsTaxableSgaItem(k))
            allocated = taxExclusive(allocated);
        work.Lines[kSgaLine[k]] = text(num(work.Lines[kSgaLine[k]]) - allocated);
    }
}

void ZaimuDetailsSession::SumHojinPLWork()
{
    PLTaxExcluded &work = reviewData().gtHojinPLTaxExcluded;
    if (work.Lines.size() < 101)
        sizeWork(work, 16, 101);
    QList<QString> &l = work.Lines;
    setSum(l, 2, {0, 1});
    setSum(l, 5, {3, 4});
    setSum(l, 6, {0}, {3});
    setSum(l, 7, {1}, {4});
    setSum(l, 8, {6, 7});
    setRangeSum(l, 30, 9, 29);
    setSum(l, 31, {8}, {30});
    setSum(l, 34, {32, 33});
    setRangeSum(l, 39, 35, 38);
    setSum(l, 40, {31, 34}, {39});
    setSum(l, 43, {41, 42});
    setSum(l, 46, {44, 45});
    setSum(l, 47, {40, 43}, {46});
    setSum(l, 50, {48, 49});
    setSum(l, 51, {47}, {50});
    setSum(l, 58, {51, 52, 53, 54, 55}, {56, 57});
}

void ZaimuDetailsSession::TransferHojinPL()
{
    ReviewDataSet &d = reviewData();
    const bool inputMode = d.gtTaxSetting.InputMode != 0;
    const int cur = d.gbytCurrentPeriod < kPeriods ? d.gbytCurrentPeriod : 0;
    auto &work = d.gtHojinZaimuYen.PL;
    PLTaxExcluded &copy = d.gtHojinPLTaxExcluded;
    if (inputMode && copy.Lines.size() < 101)
        sizeWork(copy, 16, 101);

    // The source lines as texts; without tax-included input the window's own lines.
    QList<QString> source;
    if (inputMode) {
        source = copy.Lines;
    } else {
        for (const QString &line : d.gtHojinPLLines.Amount)
            source.append(line);
    }
    const auto entry = [&](int item, int e) { return num(d.gtHojinPLBreakdown.Amount(item, e)); };

    if (d.glngPrefCode == 1) {
        // Hokkaido shows four breakdown entries as statement items of their own; with
        // tax-included input the gain on sales of fixed assets is taken tax-exclusive.
        const double dues = entry(24, 2);
        const double saleGain = inputMode ? taxExclusive(entry(32, 0)) : entry(32, 0);
        const double otherGain = entry(32, 1);
        const double saleLoss = entry(34, 0);
        work[27] = dues;
        work[53] = saleGain;
        work[54] = otherGain;
        work[59] = saleLoss;
        source[29] = text(num(source[29]) - dues);
        source[42] = text(num(source[42]) - saleGain - otherGain);
        source[45] = text(num(source[45]) - saleLoss);
        if (!inputMode) {
            d.gtHojinPLLines.Amount[29] = source[29];
            d.gtHojinPLLines.Amount[42] = source[42];
            d.gtHojinPLLines.Amount[45] = source[45];
        }
    }

    // With tax-included input BuildHojinPLWork has already taken the allocated amounts off, so
    // they are deducted here only in the other mode. Lines outside kSgaLine pass as they are.
    const auto line = [&](int l) -> vb::Variant {
        if (!inputMode) {
            for (int k = 0; k < 18; ++k) {
                if (kSgaLine[k] == l)
                    return num(source[l]) - GetSgaItemAllocated(k);
            }
        }
        return vb::Variant(source[l]);
    };
    for (int l = 0; l <= 26; ++l)
        work[std::size_t(l)] = line(l);
    work[28] = line(27);
    work[29] = line(28);
    for (int l = 29; l <= 32; ++l)
        work[std::size_t(36 + l - 29)] = line(l);
    for (int l = 33; l <= 37; ++l)
        work[std::size_t(42 + l - 33)] = line(l);
    for (int l = 38; l <= 41; ++l)
        work[std::size_t(49 + l - 38)] = line(l);
    for (int l = 42; l <= 44; ++l)
        work[std::size_t(56 + l - 42)] = line(l);
    for (int l = 45; l <= 52; ++l)
        work[std::size_t(61 + l - 45)] = line(l);
    work[69] = line(53);
    if (vb::IsNumeric(source[53]))
        d.gtHojinZaimu[std::size_t(cur)].PLName[72] = QStringLiteral("過年度税効果調整額");
    work[70] = line(54);
    work[71] = line(55);
    work[73] = line(56);
    work[74] = line(57);
    work[75] = line(58);
}

void ZaimuDetailsSession::BuildKojinPLWork(bool convert)
{
    const int mode = convert ? -1 : 0;
    StoreKengyoTaxExcluded(mode);
    CopyKengyoReportLines();
    PostWorkSection(6);

    ReviewDataSet &d = reviewData();
    PLTaxExcluded &work = d.gtKojinPLTaxExcluded;
    sizeWork(work, 11, 81);
    buildItems(work, d.gtKojinPLBreakdown, kKojinItems, convert, -1, -1);
    work.Lines[9] = text(VariantToDouble(d.gtKengyoCostAmounts[5]));

    const CostReportDetails &cost = d.gtCostReportDetails;
    CostReportSections &sections = d.gtCostReportSections;
    for (int e = 0; e <= 1; ++e) {
        const double v = VariantToDouble(cost.WipAmount[std::size_t(e)]);
        sections.Wip[std::size_t(e)] = convert && cost.WipMark[std::size_t(e)] != 0 ? taxExclusive(v) : v;
        // The cost line is cut to a whole number toward zero, 1234.9 becoming 1234, while Wip
        // keeps the fraction.
        sections.Lines[std::size_t(28 + e)] = std::trunc(VariantToDouble(sections.Wip[std::size_t(e)]));
    }
}

void ZaimuDetailsSession::SumKojinPLWork()
{
    ReviewDataSet &d = reviewData();
    PLTaxExcluded &work = d.gtKojinPLTaxExcluded;
    if (work.Lines.size() < 81)
        sizeWork(work, 11, 81);
    QList<QString> &l = work.Lines;
    const int cur = d.gbytCurrentPeriod < kPeriods ? d.gbytCurrentPeriod : 0;
    setSum(l, 2, {0, 1});
    setSum(l, 8, {3, 4, 6, 7});
    if (vb::IsNumeric(work.amount(1, 3)))
        l[5] = work.amount(1, 3);
    setSum(l, 10, {8, 9});
    setSum(l, 11, {0}, {8});
    setSum(l, 12, {1}, {9});
    setSum(l, 13, {11, 12});
    if (d.glngPrefCode == 1 && VariantToDouble(d.gtHojinZaimu[std::size_t(cur)].Cost[30]) > 0) {
        const auto &lines = d.gtCostReportSections.Lines;
        l[13] = text(num(l[13]) + VariantToDouble(lines[28]) - VariantToDouble(lines[29]));
    }
    setRangeSum(l, 30, 14, 29);
    setSum(l, 31, {13}, {30});
    setSum(l, 34, {32, 33});
    setSum(l, 37, {35, 36});
    setSum(l, 38, {31, 34}, {37});
}

void ZaimuDetailsSession::TransferKojinPL()
{
    ReviewDataSet &d = reviewData();
    const bool inputMode = d.gtTaxSetting.InputMode != 0;
    const int cur = d.gbytCurrentPeriod < kPeriods ? d.gbytCurrentPeriod : 0;
    auto &work = d.gtKojinZaimuYen.PL;
    PLTaxExcluded &copy = d.gtKojinPLTaxExcluded;
    if (inputMode && copy.Lines.size() < 81)
        sizeWork(copy, 11, 81);
    QList<QString> source;
    if (inputMode) {
        source = copy.Lines;
    } else {
        for (const QString &line : d.gtKojinPLLines.Amount)
            source.append(line);
    }

    for (int l = 0; l <= 28; ++l)
        work[std::size_t(l)] = vb::Variant(source[l]);
    if (d.glngPrefCode == 1) {
        const auto entry = [&](int e) {
            return num(inputMode ? copy.amount(e, 22) : d.gtKojinPLBreakdown.Amount(22, e));
        };
        work[29] = entry(2);
        work[30] = entry(8);
        source[29] = text(num(source[29]) - entry(2) - entry(8));
        if (!inputMode)
            d.gtKojinPLLines.Amount[29] = source[29];
        // The individual's construction costs fill the cost report of the period.
        HojinZaimu &hojin = d.gtHojinZaimu[std::size_t(cur)];
        constexpr int kCostLine[] = {0, 1, 2, 3, 4, 6};
        for (int i = 0; i < 6; ++i)
            hojin.Cost[std::size_t(kCostLine[i])] = VariantToDouble(work[std::size_t(3 + i)]) / 1000.0;
        const auto &wip = inputMode ? d.gtCostReportSections.Lines : d.gtCostReportLines.Amount;
        hojin.Cost[28] = VariantToDouble(wip[28]) / 1000.0;
        hojin.Cost[29] = VariantToDouble(wip[29]) / 1000.0;
    }
    for (int l = 29; l <= 32; ++l)
        work[std::size_t(35 + l - 29)] = vb::Variant(source[l]);
    for (int l = 33; l <= 35; ++l)
        work[std::size_t(41 + l - 33)] = vb::Variant(source[l]);
    for (int l = 36; l <= 38; ++l)
        work[std::size_t(46 + l - 36)] = vb::Variant(source[l]);
}

} // namespace fintrans
