// The corporation balance sheet and profit and loss of the SS statement ledgers. The older
// ledger has rows of 454 bytes, the newer of 370; the field offsets are the tables of
// ssledgertables.cpp. The readers clear their records first and compute no subtotal: the
// driver's recalculation rebuilds those from the breakdowns.

#include "mdlConvertSSCommon.h"
#include "mdlConvertSSToZaimu.h"
#include "ssstatementfields.h"
#include "ssstatementledgers.h"

#include <reviewdata.h>

namespace fintrans::mdlConvertSSToZaimu {

namespace {

using namespace ssledger;

enum class LineRule { Sum, Copy, TaxLine };

// Statement line `line` from breakdown item `item`: the sum of its detail lines 0 to `last`, a
// copy of detail line `last` (0 unless given), or (tax line) line 0 + line 1 - line 2 + line 3.
struct LineFromItem final
{
    int line;
    int item;
    LineRule rule;
    int last = 0;
};

constexpr LineFromItem kBSLinesBoth[] = {
    {0, 0, LineRule::Sum, 8},    {1, 1, LineRule::Sum, 2},    {2, 2, LineRule::Sum, 2},    {4, 4, LineRule::Sum, 2},
    {5, 5, LineRule::Copy},      {6, 6, LineRule::Sum, 2},    {7, 7, LineRule::Sum, 4},    {8, 8, LineRule::Sum, 1},
    {9, 9, LineRule::Sum, 3},    {10, 10, LineRule::Sum, 1},  {11, 11, LineRule::Sum, 10}, {12, 12, LineRule::Sum, 1},
    {32, 13, LineRule::Copy},    {33, 14, LineRule::Copy},    {34, 15, LineRule::Copy},    {35, 16, LineRule::Sum, 7},
    {37, 17, LineRule::Sum, 1},  {38, 18, LineRule::Sum, 2},  {39, 19, LineRule::Sum, 2},  {40, 20, LineRule::Sum, 2},
    {41, 21, LineRule::Copy},    {42, 22, LineRule::Sum, 1},  {43, 23, LineRule::Sum, 7},  {44, 24, LineRule::Copy},
    {47, 25, LineRule::Copy},    {48, 26, LineRule::Copy},    {49, 27, LineRule::Sum, 1},  {50, 28, LineRule::Copy},
    {51, 29, LineRule::Copy},    {52, 30, LineRule::Copy},    {56, 32, LineRule::Copy},    {57, 33, LineRule::Sum, 1},
    {59, 34, LineRule::Sum, 4},  {60, 35, LineRule::Sum, 2},  {61, 36, LineRule::Sum, 2},  {62, 37, LineRule::Sum, 2},
    {63, 38, LineRule::Sum, 1},  {64, 39, LineRule::Sum, 1},  {65, 40, LineRule::Sum, 4},  {66, 41, LineRule::Sum, 1},
    {67, 42, LineRule::Sum, 3},  {68, 43, LineRule::Sum, 7},  {70, 44, LineRule::Copy},    {71, 45, LineRule::Copy},
    {72, 46, LineRule::Sum, 1},  {73, 47, LineRule::Sum, 1},  {74, 48, LineRule::Sum, 3},  {75, 49, LineRule::Sum, 3},
    {78, 50, LineRule::Copy},    {79, 51, LineRule::Sum, 2},  {80, 52, LineRule::Sum, 3},  {85, 54, LineRule::Copy},
    {86, 55, LineRule::Copy},    {87, 55, LineRule::Copy, 1}, {88, 55, LineRule::Copy, 2}, {92, 57, LineRule::Copy},
    {93, 58, LineRule::Copy},    {95, 60, LineRule::Sum, 3},
};
constexpr LineFromItem kBSLinesOlder[] = {
    {53, 31, LineRule::Copy}, {81, 53, LineRule::Copy, 0}, {82, 53, LineRule::Copy, 1}, {90, 56, LineRule::Copy}};
constexpr LineFromItem kBSLinesNewer[] = {
    {104, 53, LineRule::Copy}, {100, 56, LineRule::Copy}, {94, 59, LineRule::Sum, 3}, {101, 61, LineRule::Copy}};

// Cost shares: cell (item, line) takes -C(share).
struct CostShareCell final
{
    int item;
    int line;
    int share;
};
// The 20 shares are taken off one cell each in items 4 to 24, with none in item 16. With share 1
// at 300, cell 5/6 goes from 1000 to 700.
constexpr CostShareCell kCostShareCells[] = {
    {4, 1, 0},   {5, 6, 1},   {6, 2, 2},   {7, 1, 3},   {8, 1, 4},   {9, 2, 5},   {10, 4, 6},
    {11, 4, 7},  {12, 2, 8},  {13, 3, 9},  {14, 4, 10}, {15, 2, 11}, {17, 2, 12}, {18, 1, 13},
    {19, 0, 14}, {20, 0, 15}, {21, 1, 16}, {22, 2, 17}, {23, 2, 18}, {24, 8, 19},
};

constexpr LineFromItem kPLLinesBoth[] = {
    {0, 0, LineRule::Sum, 2},    {1, 1, LineRule::Sum, 2},    {4, 3, LineRule::Sum, 1},    {9, 4, LineRule::Sum, 1},
    {10, 5, LineRule::Sum, 6},   {11, 6, LineRule::Sum, 2},   {12, 7, LineRule::Sum, 1},   {13, 8, LineRule::Sum, 1},
    {14, 9, LineRule::Sum, 2},   {15, 10, LineRule::Sum, 4},  {16, 11, LineRule::Sum, 4},  {17, 12, LineRule::Sum, 3},
    {18, 13, LineRule::Sum, 3},  {19, 14, LineRule::Sum, 4},  {20, 15, LineRule::Sum, 3},  {21, 16, LineRule::Sum, 2},
    {22, 17, LineRule::Sum, 4},  {23, 18, LineRule::Sum, 1},  {24, 19, LineRule::Sum, 3},  {25, 20, LineRule::Copy},
    {26, 21, LineRule::Sum, 1},  {27, 22, LineRule::Sum, 2},  {28, 23, LineRule::Sum, 2},  {29, 24, LineRule::Sum, 14},
    {32, 25, LineRule::Sum, 3},  {33, 26, LineRule::Sum, 4},  {35, 27, LineRule::Sum, 2},  {36, 28, LineRule::Sum, 1},
    {37, 29, LineRule::Sum, 1},  {41, 31, LineRule::Copy},    {42, 32, LineRule::Sum, 5},  {44, 33, LineRule::Copy},
    {45, 34, LineRule::Sum, 3},  {48, 35, LineRule::TaxLine}, {49, 36, LineRule::Sum, 1},
};
constexpr LineFromItem kPLLinesOlder[] = {
    {38, 30, LineRule::Sum, 9}, {52, 37, LineRule::Copy}, {53, 38, LineRule::Copy}, {54, 39, LineRule::Copy},
    {55, 40, LineRule::Copy},   {56, 41, LineRule::Copy}, {57, 42, LineRule::Copy},
};
constexpr LineFromItem kPLLinesNewer[] = {{38, 30, LineRule::Sum, 8}};

// The two callbacks give the text of one cell and the decimal sum of an item's lines, which lets
// the balance sheet and the profit and loss share these rules. Sums and tax lines are formatted
// anew; a copy passes the cell's text on unchanged.
template<typename Amounts, typename Sum>
QString lineValue(const LineFromItem &rule, const Amounts &amounts, Sum sum)
{
    switch (rule.rule) {
    case LineRule::Sum:
        return amountText(sum(rule.item, rule.last));
    case LineRule::Copy:
        return amounts(rule.item, rule.last);
    case LineRule::TaxLine:
        // Cells of 100, 20, 30 and 5 give 100 + 20 - 30 + 5 = 95.
        return amountText(numericValue(amounts(rule.item, 0)) + numericValue(amounts(rule.item, 1))
                          - numericValue(amounts(rule.item, 2)) + numericValue(amounts(rule.item, 3)));
    }
    return QString();
}

// ---- balance sheet

struct FixedName final
{
    int item;
    int line;
    const char16_t *name;
};
constexpr FixedName kOlderFixedNames[] = {{16, 1, u""}, {49, 3, u""}};
// Written whether or not the cell has an amount, unlike the labels that take a word from
// kNewerLabelWords.
constexpr FixedName kNewerFixedNames[] = {
    {16, 0, u"電話加入権"}, {16, 2, u"施設利用権"},     {16, 3, u"実用新案権"},     {16, 4, u"権利金"},
    {16, 5, u"無形固定資産1"}, {43, 1, u"仮受金"},     {43, 2, u"前受金（兼業） "}, {43, 3, u"営業外支払手形"},
    {43, 4, u"仮受消費税"}, {43, 5, u"その他流動負1"},
};
// The word the newer ledger adds to the label of a cell with an amount, in the order of
// kHojinBSNewerLabels.
constexpr const char16_t *kNewerLabelWords[] = {u"引当金", u"引当金", u"引当金", u"準備金", u"積立金"};

constexpr const char16_t *kRankedANewerNames[] = {u"未収金",     u"商品・製品", u"仕掛品", u"販売用不動産",
                                                 u"前渡金(兼業)", u"立替金",   u"ＪＶ出資金", u"ｿﾉ他流動資産1",
                                                 u"販売用資産", u"仮払金"};
constexpr const char16_t *kRankedBNewerNames[] = {u"出資金",   u"貸付信託", u"投資信託", u"投資不動産",
                                                 u"保険積立金", u"礼金・敷金", u"保証金", u"その他投資1"};

// 454 × 77 - 1 = 34957, with rows counted from 0 and no header before them.
constexpr qint64 kMarkerOffset = 34957;   // last byte of row 76 of the older ledger

const QList<int> kSlotsA = {1, 2, 3, 4, 6, 7, 8, 9, 10};
const QList<int> kSlotsB = {0, 1, 2, 3, 4, 5, 6, 7};

// Pairs the amounts with names, from the ledger when a label table is given, else from the fixed
// list. The first half of the key is the index into either, so a label table needs an entry for
// each such number, while a number past the fixed list gets an empty name.
QList<RankedCandidate> candidates(const SsLedgerFile &file, std::span<const LedgerField> amounts,
                                  std::span<const LedgerField> labels, std::span<const char16_t *const> names)
{
    const auto values = cellValues(file, amounts);
    QList<RankedCandidate> list;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int index = it.key().first;
        QString name;
        if (!labels.empty())
            name = labelAt(file, labels[std::size_t(index)].offset);
        else if (std::size_t(index) < names.size())
            name = QString::fromUtf16(names[std::size_t(index)]);
        list.append({it.value(), name});
    }
    return list;
}

enum class Generation { Older, Newer };

// Splits the balance sheet in two, so that the current assets can be read alone; the second part
// starts at item 13.
constexpr int kLastCurrentAssetItem = 12;

// Returns the callback handed to placeRankedList, which writes an amount and its name into one
// line of the item. It holds a reference to breakdown, which must outlive it.
auto placeInto(review::HojinBSBreakdown &breakdown, int item)
{
    return [&breakdown, item](int line, const vb::Decimal &amount, const QString &name) {
        breakdown.Amount(item, line) = amountText(amount);
        breakdown.Name(item, line) = name;
    };
}

// Statement lines of the items in first..last, from the rules of both generations and the
// generation's own.
void writeBSLines(Generation generation, int firstItem, int lastItem)
{
    ReviewDataSet &data = reviewData();
    review::HojinBSBreakdown &breakdown = data.gtHojinBSBreakdown;
    auto &lines = data.gtHojinBSLines.Amount;
    const auto amounts = [&breakdown](int item, int line) { return breakdown.Amount(item, line); };
    const auto sum = [](int item, int last) { return SumBSBreakdownItem(item, last); };
    const auto write = [&](std::span<const LineFromItem> rules) {
        for (const LineFromItem &rule : rules) {
            // Rules outside the item range are skipped, so the calls for the two parts fill
            // different lines. The cells of the range must be final before the call.
            if (rule.item >= firstItem && rule.item <= lastItem)
                lines[std::size_t(rule.line)] = lineValue(rule, amounts, sum);
        }
    };
    write(kBSLinesBoth);
    write(generation == Generation::Older ? std::span<const LineFromItem>(kBSLinesOlder) : kBSLinesNewer);
}

// The breakdown cells of the items in first..last.
void writeBSCells(const SsLedgerFile &file, Generation generation, int firstItem, int lastItem)
{
    review::HojinBSBreakdown &breakdown = reviewData().gtHojinBSBreakdown;
    // The full field table is read on each call and filtered below, so a call for items 0 to 12
    // leaves the later items untouched.
    const auto cells = cellValues(file, generation == Generation::Older ? kHojinBSOlderFields : kHojinBSNewerFields);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        if (it.key().first >= firstItem && it.key().first <= lastItem)
            breakdown.Amount(it.key().first, it.key().second) = amountText(it.value());
    }
}

// Every breakdown amount and line "0", then the current assets (items and lines 0-12, ranked
// list A in item 11).
void readCurrentAssets(const SsLedgerFile &file, Generation generation)
{
    ReviewDataSet &data = reviewData();
    review::HojinBSBreakdown &breakdown = data.gtHojinBSBreakdown;
    const QString zero = QStringLiteral("0");
    // Resets the whole breakdown, items past 12 included, and the statement lines, so this must
    // run before other amounts are written. Names are not reset.
    breakdown.Amount.cells.fill(zero);
    data.gtHojinBSLines.Amount.fill(zero);

    writeBSCells(file, generation, 0, kLastCurrentAssetItem);
    if (generation == Generation::Older)
        placeRankedList(candidates(file, kRankedAOlderAmounts, kRankedAOlderLabels, {}), kSlotsA, placeInto(breakdown, 11));
    else
        placeRankedList(candidates(file, kRankedANewerAmounts, {}, kRankedANewerNames), kSlotsA, placeInto(breakdown, 11));
    // Comes after the ranked list, whose amounts are part of the sum of item 11.
    writeBSLines(generation, 0, kLastCurrentAssetItem);
}

// Builds the balance sheet in dependent steps: reset and current assets, other cells, ranked list,
// names, register, marker item, and last the statement lines of the later items, which read the
// finished cells. The generations differ in field tables, naming and the handling of item 59.
void readHojinBS(const SsLedgerFile &file, Generation generation)
{
    ReviewDataSet &data = reviewData();
    review::HojinBSBreakdown &breakdown = data.gtHojinBSBreakdown;
    auto &lines = data.gtHojinBSLines.Amount;
    review::FixedAssetRegister &assets = data.gtFixedAssetRegister;
    const bool older = generation == Generation::Older;
    const QString zero = QStringLiteral("0");

    readCurrentAssets(file, generation);
    writeBSCells(file, generation, kLastCurrentAssetItem + 1, breakdown.Amount.rows - 1);
    if (older)
        placeRankedList(candidates(file, kRankedBOlderAmounts, kRankedBOlderLabels, {}), kSlotsB, placeInto(breakdown, 23));
    else
        placeRankedList(candidates(file, kRankedBNewerAmounts, {}, kRankedBNewerNames), kSlotsB, placeInto(breakdown, 23));

    // Names outside the ranked lists.
    if (older) {
        for (const LedgerField &label : kHojinBSOlderLabels)
            breakdown.Name(label.target, label.line) = labelAt(file, label.offset);
        for (const FixedName &fixed : kOlderFixedNames)
            breakdown.Name(fixed.item, fixed.line) = QString::fromUtf16(fixed.name);
    } else {
        for (const FixedName &fixed : kNewerFixedNames)
            breakdown.Name(fixed.item, fixed.line) = QString::fromUtf16(fixed.name);
        for (std::size_t i = 0; i < kHojinBSNewerLabels.size(); ++i) {
            const LedgerField &label = kHojinBSNewerLabels[i];
            // The amounts are already in place, so the test sees the value just read. For the
            // first label, a ledger text "賞与" becomes the name "賞与引当金"; a cell at 0 is given no
            // name here.
            if (ParseDouble(breakdown.Amount(label.target, label.line)) != 0)
                breakdown.Name(label.target, label.line) =
                    labelAt(file, label.offset) + QString::fromUtf16(kNewerLabelWords[i]);
        }
    }

    // Fixed-asset register: columns 0-2 cleared, column 3 (names) kept.
    assets.Column1.fill(zero);
    assets.Column2.fill(zero);
    assets.Column3.fill(zero);
    // The trailing underscore is needed because register is a reserved word in C++.
    const auto register_ = cellValues(file, older ? kRegisterOlderFields : kRegisterNewerFields);
    // The second half of the key picks the column: 0 is Column1, another value Column2. Column3
    // stays at "0".
    for (auto it = register_.cbegin(); it != register_.cend(); ++it)
        (it.key().second == 0 ? assets.Column1 : assets.Column2)[std::size_t(it.key().first)] = amountText(it.value());
    const auto columnSum = [](const std::array<QString, 31> &column, int first, int last) {
        vb::Decimal sum;
        for (int j = first; j <= last; ++j)
            sum += numericValue(column[std::size_t(j)]);
        return amountText(sum);
    };
    lines[14] = columnSum(assets.Column1, 0, 4);
    lines[16] = columnSum(assets.Column2, 0, 4);
    lines[17] = columnSum(assets.Column1, 5, 9);
    lines[19] = columnSum(assets.Column2, 5, 9);
    lines[20] = columnSum(assets.Column1, 10, 12);
    lines[22] = columnSum(assets.Column2, 10, 12);
    lines[23] = assets.Column1[13];
    lines[25] = assets.Column2[13];
    lines[26] = assets.Column2[14];
    lines[27] = assets.Column2[15];

    // Item 59 of the older ledger only when the marker byte says "$".
    const bool marker = older && mdlConvertSSCommon::ReadText(file, kMarkerOffset, 1, false) == QStringLiteral("$");
    if (marker) {
        const auto item59 = cellValues(file, kHojinBSOlderMarkerItem);
        for (auto it = item59.cbegin(); it != item59.cend(); ++it)
            breakdown.Amount(it.key().first, it.key().second) = amountText(it.value());
    }

    writeBSLines(generation, kLastCurrentAssetItem + 1, breakdown.Amount.rows - 1);
    if (marker) {
        const auto amounts = [&breakdown](int item, int line) { return breakdown.Amount(item, line); };
        const auto sum = [](int item, int last) { return SumBSBreakdownItem(item, last); };
        lines[94] = lineValue({94, 59, LineRule::Sum, 3}, amounts, sum);
    }
}

// ---- profit and loss

void readHojinPL(const SsConversionContext &context, const SsLedgerFile &file, Generation generation)
{
    ReviewDataSet &data = reviewData();
    review::HojinPLBreakdown &breakdown = data.gtHojinPLBreakdown;
    auto &lines = data.gtHojinPLLines.Amount;
    const bool older = generation == Generation::Older;

    breakdown.Amount.cells.fill(QStringLiteral("0"));
    lines.fill(QStringLiteral("0"));

    // Not const, since the cost shares are taken off the numbers before they are written as text.
    auto cells = cellValues(file, older ? kHojinPLOlderFields : kHojinPLNewerFields);
    for (const CostShareCell &share : kCostShareCells)
        cells[{share.item, share.line}] -= context.mvarSgaToCost[std::size_t(share.share)];
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        breakdown.Amount(it.key().first, it.key().second) = amountText(it.value());

    const auto amounts = [&breakdown](int item, int line) { return breakdown.Amount(item, line); };
    const auto sum = [](int item, int last) { return SumHojinPLItem(item, last).toDecimal(); };
    // The lines are computed from the texts just written, so the cost shares are already taken off
    // in them.
    for (const LineFromItem &rule : kPLLinesBoth)
        lines[std::size_t(rule.line)] = lineValue(rule, amounts, sum);
    for (const LineFromItem &rule : older ? std::span<const LineFromItem>(kPLLinesOlder) : kPLLinesNewer)
        lines[std::size_t(rule.line)] = lineValue(rule, amounts, sum);
}

} // namespace

void ReadHojinBS(const SsLedgerFile &file)
{
    readHojinBS(file, Generation::Older);
}

void ReadHojinBS_N(const SsLedgerFile &file)
{
    readHojinBS(file, Generation::Newer);
}

// Reads the current assets alone but still resets the entire breakdown and the statement lines, so
// the later items are "0" afterwards.
void readHojinBSCurrentAssetsNewer(const SsLedgerFile &file)
{
    readCurrentAssets(file, Generation::Newer);
}

// Sums the shared review record, so the result depends on the cells written so far. lastLine is
// included and is cut at the number of columns; a negative one gives 0.
vb::Decimal SumBSBreakdownItem(int item, int lastLine)
{
    const review::HojinBSBreakdown &breakdown = reviewData().gtHojinBSBreakdown;
    vb::Decimal sum;
    for (int line = 0; line <= lastLine && line < breakdown.Amount.columns; ++line)
        sum += numericValue(breakdown.Amount(item, line));
    return sum;
}

// The shares in context.mvarSgaToCost have to be set before this call, as they are subtracted
// during the read.
void ReadHojinPL(const SsConversionContext &context, const SsLedgerFile &file)
{
    readHojinPL(context, file, Generation::Older);
}

void ReadHojinPL_N(const SsConversionContext &context, const SsLedgerFile &file)
{
    readHojinPL(context, file, Generation::Newer);
}

// The counterpart of SumBSBreakdownItem for the profit and loss, with the same limits on lastLine,
// but the result comes as a variant.
vb::Variant SumHojinPLItem(int item, int lastLine)
{
    const review::HojinPLBreakdown &breakdown = reviewData().gtHojinPLBreakdown;
    vb::Decimal sum;
    for (int line = 0; line <= lastLine && line < breakdown.Amount.columns; ++line)
        sum += numericValue(breakdown.Amount(item, line));
    return vb::Variant(sum);
}

} // namespace fintrans::mdlConvertSSToZaimu
