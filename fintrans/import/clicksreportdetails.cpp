// Readers of the Clicks report buffers into the detail records of the statement entry (yen,
// exactly as the report holds them). Nothing in the conversion runs them.
//
// Each report item goes to the detail line whose statement line the report-file steps add it
// to (the corporation and individual statements, the cost report, the Hokkaido balance sheet),
// and there to a row of its own in item order, following the rows' captions; where a line has
// fewer rows than items, the last rows take sums. So the detail calculations rebuild from these
// records the lines those steps write, in yen and before any tax division.

#include "clicksreportsteps.h"

#include "clicksreportfile.h"

#include <reviewdata.h>
#include <rounding.h>
#include <vberror.h>

#include <QStringList>

#include <array>
#include <span>

namespace fintrans::mdlConvertClicksToZaimu {

namespace {

using vb::Decimal;

// Entries 0 to entries - 1 of one column become a numeric zero held as a Decimal. An entry that no
// later step assigns then reads as 0 instead of keeping what an earlier run left in the shared
// review data.
template<typename GridT>
void zeroColumn(GridT &grid, int entries, int column)
{
    for (int e = 0; e < entries; ++e)
        grid(e, column) = vb::Variant(Decimal());
}

// The breakdown grids hold their amounts as text, so a cleared cell is the string "0" and not an
// empty one. Callers pass the amount grid alone; the name grid must stay as it is, because a row
// without a name of its own keeps its caption.
template<typename GridT>
void zeroTexts(GridT &grid, int lines, int rows)
{
    for (int line = 0; line < lines; ++line)
        for (int row = 0; row < rows; ++row)
            grid(line, row) = QStringLiteral("0");
}

// The size comes from the array itself, so the sections of the cost report can differ in length
// without a count being passed.
template<std::size_t N>
void zeroVariants(std::array<vb::Variant, N> &amounts)
{
    amounts.fill(vb::Variant(Decimal()));
}

void zeroCostReportDetails(CostReportDetails &c)
{
    zeroVariants(c.MaterialAmount);
    zeroVariants(c.LabourAmount);
    zeroVariants(c.SubcontractAmount);
    zeroVariants(c.ExpenseAmount);
    zeroVariants(c.WipAmount);
}

// The work-in-progress switch and its copy in the base period's cost report, set as a pair.
void setWipSwitch(bool on)
{
    // Both cells carry the same flag at different scales: on gives 1 in Cost[30] and 1000 in
    // Amount[30], off gives 0 in both. A change to one of them has to be made to the other.
    ReviewDataSet &d = reviewData();
    d.gtHojinZaimu[0].Cost[30] = vb::Variant(qint32(on ? 1 : 0));
    d.gtCostReportLines.Amount[30] = vb::Variant(qint32(on ? 1000 : 0));
}

} // namespace

// Entries with no report item (4, 5, 13, 20, 21 and 24 to 40) stay 0 from the initial clearing.
// Entry 0 is worked out from the balance sheet: B[171] less B[172] less appropriation item 1, so
// 900, 200 and 50 give 650. The remaining amounts are copied, except the per-share pair in 22 and
// 23.
bool FillAppropriationDetails()
{
    try {
        const ClicksReportBuffers &b = clicksReportBuffers();
        auto &a = reviewData().gtAppropriationDetails.Amount;
        zeroColumn(a, 41, 0);
        const auto set = [&a](int entry, const Decimal &value) { a(entry, 0) = vb::Variant(value); };
        const auto item = [&b](int n) { return b.A.at(std::size_t(n)); };
        set(0, b.B[171] - b.B[172] - item(1));
        set(1, item(2));
        set(2, item(3));
        set(3, item(4));
        set(6, item(5));
        set(7, item(6));
        // The share count is the divisor of the per-share amount. With a count of 0 the division
        // is skipped and entries 22 and 23 keep the 0 they were cleared to.
        const Decimal shares = b.S[1];
        if (shares != Decimal(0)) {
            // The per-share amount is item 6, the same figure as entry 7, over the share count,
            // split into whole yen and sen. For 125,000 yen and 10,000 shares the quotient is
            // 12.5, which gives 12 yen and 50 sen.
            const Decimal quotient = item(6) / shares;
            Decimal yen = util::RoundDown(quotient, 1);
            Decimal sen = util::RoundHalfUp((quotient - yen) * Decimal(100), 1);
            // Rounding the sen half up can reach a full yen, which has to be carried. A quotient
            // of 12.996 gives 12 yen and 99.6 sen, rounded to 100, and so becomes 13 yen and 0
            // sen.
            if (sen >= Decimal(100)) {
                yen += Decimal(1);
                sen -= Decimal(100);
            }
            set(22, yen);
            set(23, sen);
        }
        // The two arrays are read in parallel, position by position, and must keep the same length
        // and order. They do not run in step: entry 13 is passed over, and entry 17 takes item 18
        // before entries 18 and 19 go back to items 15 and 16.
        const int entries[] = {8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19};
        const int items[] = {7, 8, 9, 10, 11, 12, 13, 14, 18, 15, 16};
        for (std::size_t i = 0; i < std::size(entries); ++i)
            set(entries[i], item(items[i]));
        return true;
    } catch (const vb::Error &) {
        // Nothing is rolled back on an error: the column has been cleared by then or holds the
        // entries set so far. A caller that gets false must not take the record as complete.
        return false;
    }
}

// Here the tax division is part of the stored amount, unlike in the cost report details, which
// take their items undivided. It applies when the KS switch is 1, and then just to the items
// marked as taxed.
bool FillKengyoCostDetails()
{
    try {
        const ClicksReportBuffers &b = clicksReportBuffers();
        auto &k = reviewData().gtKengyoCostDetails.Amount;
        zeroColumn(k, 21, 0);
        const bool divided = b.KS == 1;
        // One assignment of a report item to a detail entry; `taxed` marks an amount that is
        // divided by the tax factor while the KS switch is on.
        struct Rule final
        {
            int entry;
            int item;
            bool taxed;
        };
        // Items 1, 6 and 8 are the taxed ones. No entry appears twice, so the order of the rules
        // has no effect, and entries without a rule stay 0.
        static constexpr Rule kRules[] = {{6, 0, false}, {7, 1, true},  {8, 2, false},
                                          {9, 3, false}, {11, 4, false}, {13, 5, false},
                                          {0, 6, true},  {1, 7, false}, {4, 8, true}};
        for (const Rule &r : kRules) {
            // With a factor of 1.1 and the switch on, item 1 at 1,100 is stored in entry 7 as
            // 1,000; with the switch off it stays 1,100. The factor is used as a divisor in the
            // first case alone, so that is when it must not be 0.
            const Decimal value = b.K.at(std::size_t(r.item));
            k(r.entry, 0) = vb::Variant(divided && r.taxed ? value / b.F : value);
        }
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

namespace {

// A cell that takes the sum of up to four report items, less one more (-1: none).
struct Cell final
{
    // Line and row address the amount grid directly, and the name tables use the same pair for the
    // caption of that cell.
    short line;
    short row;
    // Unused places have to be written out as -1. C++ fills members left out of an initializer
    // list with 0, and 0 is a real item number, so a shortened list would silently add item 0
    // several times.
    std::array<short, 4> plus;
    short minus = -1;
};

template<std::size_t N>
Decimal cellSum(const std::array<Decimal, N> &items, const Cell &cell)
{
    Decimal sum;
    // Item numbers must lie inside the buffer: at() raises std::out_of_range beyond it, which is
    // not the vb::Error that the callers catch.
    for (const short item : cell.plus) {
        if (item >= 0)
            sum += items.at(std::size_t(item));
    }
    if (cell.minus >= 0)
        sum -= items.at(std::size_t(cell.minus));
    return sum;
}

// A cell is overwritten, not added to, so two table entries for the same line and row would leave
// just the later one. Items that share a row therefore belong in one entry's `plus` list. Cells
// outside the table are not touched, which is why callers clear the grid first.
template<typename GridT, std::size_t N>
void fillCells(GridT &grid, const std::array<Decimal, N> &items, std::span<const Cell> cells)
{
    for (const Cell &cell : cells)
        grid(cell.line, cell.row) = cellSum(items, cell).toString();
}

// A row name: the item names joined with "・", each empty one by its default first (kept in the
// name buffer, as the report-file steps keep theirs). Nothing is written when the name stays
// empty, so the row keeps its caption.
struct RowName final
{
    // Line and row must match the Cell entry that fills the amount; otherwise a name ends up
    // beside another item's figure.
    short line;
    short row;
    // These are numbers in the name buffer, which are the same as the item numbers of the amounts.
    // Unused places are -1 and must be spelled out, as an omitted one would become item 0.
    std::array<short, 4> items;
};

// A fallback belongs to an item and not to a row, so in a joined row each part can be named by the
// report or by its default independently.
struct DefaultName final
{
    short item;
    // A pointer to a literal keeps the tables constexpr; nameRows makes the QString when it needs
    // one.
    const char16_t *name;
};

// Works in two passes, defaults first and then rows, because a joined row needs the names of all
// its items settled. With items 34 and 4 both unnamed, the row becomes "商品・製品"; if the report
// names item 34 "資材", it becomes "資材・製品".
template<typename GridT>
void nameRows(GridT &names, std::span<const RowName> rows, std::span<const DefaultName> defaults)
{
    // A non-const reference, because the defaults are written back into the shared buffer and stay
    // there for whoever reads it next. An item that has received a default counts as named from
    // then on, so a later call with another default for it, such as item 30 with its other
    // brackets, does not replace it until the buffer is reset.
    std::array<QString, 251> &itemNames = clicksReportBuffers().I;
    for (const DefaultName &d : defaults) {
        // A name that came with the report wins; the default fills an empty place and nothing
        // else.
        if (itemNames.at(std::size_t(d.item)).isEmpty())
            itemNames.at(std::size_t(d.item)) = QString::fromUtf16(d.name);
    }
    for (const RowName &row : rows) {
        QStringList parts;
        for (const short item : row.items) {
            // An empty name is still appended as a part. In a row with several items each one
            // therefore needs a default, since two empty parts would join to a lone "・", which is
            // not empty and would replace the caption.
            if (item >= 0)
                parts.append(itemNames.at(std::size_t(item)));
        }
        const QString name = parts.join(u'・');
        // This case arises for item 80, which has no default in either balance-sheet table: when
        // the report gives it no name, its row keeps the existing caption.
        if (!name.isEmpty())
            names(row.line, row.row) = name;
    }
}

// ---- the cost report from :Report3N

enum class CostSection { Material, Labour, Subcontract, Expense, Wip };

// Unlike a Cell, this has no item to subtract: the closing stock and the closing work in progress
// are stored as positive amounts on lines of their own, and the calculation has to take them off.
struct CostLine final
{
    // The section picks the array and `line` is the index within it, so the same line number may
    // occur once per section.
    CostSection section;
    short line;
    // The -1 places must be written out here too, because an omitted one would be read as item 0.
    std::array<short, 3> plus;   // -1: unused
};

// Material: opening stock, purchases, temporary materials, closing stock (the line the cost
// report subtracts). Labour: the labour lines the cost report takes with the outsourced labour
// 58-61 on lines 11-14 (its "of which" part); item 11, the welfare costs, is the one it divides
// by the tax factor. Expenses: the lines before the personnel costs, the eight personnel costs
// (23-30, the counterparts of the cost report's 35-40, 56 and 57) and the lines after them, in
// item order. Work in progress: opening and closing.
constexpr CostLine kCostLines[] = {
    {CostSection::Material, 0, {0, -1, -1}},     {CostSection::Material, 1, {1, -1, -1}},
    {CostSection::Material, 2, {2, -1, -1}},     {CostSection::Material, 3, {43, -1, -1}},
    {CostSection::Subcontract, 0, {3, -1, -1}},  {CostSection::Subcontract, 1, {4, -1, -1}},
    {CostSection::Subcontract, 2, {5, -1, -1}},
    {CostSection::Labour, 0, {8, -1, -1}},       {CostSection::Labour, 1, {9, -1, -1}},
    {CostSection::Labour, 2, {10, -1, -1}},      {CostSection::Labour, 4, {11, -1, -1}},
    {CostSection::Labour, 5, {12, -1, -1}},      {CostSection::Labour, 6, {13, -1, -1}},
    {CostSection::Labour, 7, {44, -1, -1}},      {CostSection::Labour, 3, {45, -1, -1}},
    {CostSection::Labour, 8, {46, -1, -1}},      {CostSection::Labour, 9, {47, -1, -1}},
    {CostSection::Labour, 11, {58, -1, -1}},     {CostSection::Labour, 12, {59, -1, -1}},
    {CostSection::Labour, 13, {60, -1, -1}},     {CostSection::Labour, 14, {61, -1, -1}},
    {CostSection::Expense, 0, {16, -1, -1}},     {CostSection::Expense, 1, {17, -1, -1}},
    {CostSection::Expense, 2, {18, -1, -1}},     {CostSection::Expense, 3, {19, -1, -1}},
    {CostSection::Expense, 4, {20, -1, -1}},     {CostSection::Expense, 5, {21, -1, -1}},
    {CostSection::Expense, 6, {22, -1, -1}},     {CostSection::Expense, 12, {23, -1, -1}},
    {CostSection::Expense, 13, {24, -1, -1}},    {CostSection::Expense, 14, {25, -1, -1}},
    {CostSection::Expense, 15, {26, -1, -1}},    {CostSection::Expense, 16, {27, -1, -1}},
    {CostSection::Expense, 17, {28, -1, -1}},    {CostSection::Expense, 18, {29, -1, -1}},
    {CostSection::Expense, 19, {30, -1, -1}},    {CostSection::Expense, 21, {31, -1, -1}},
    {CostSection::Expense, 22, {32, -1, -1}},    {CostSection::Expense, 23, {33, -1, -1}},
    {CostSection::Expense, 24, {34, -1, -1}},    {CostSection::Expense, 25, {48, -1, -1}},
    {CostSection::Expense, 26, {49, -1, -1}},    {CostSection::Expense, 27, {50, -1, -1}},
    {CostSection::Expense, 28, {51, -1, -1}},    {CostSection::Expense, 29, {52, -1, -1}},
    {CostSection::Expense, 30, {53, -1, -1}},    {CostSection::Expense, 31, {54, -1, -1}},
    {CostSection::Expense, 32, {55, -1, -1}},    {CostSection::Expense, 33, {62, -1, -1}},
    {CostSection::Expense, 34, {63, -1, -1}},    {CostSection::Expense, 35, {64, -1, -1}},
    {CostSection::Expense, 36, {65, -1, -1}},    {CostSection::Wip, 0, {41, -1, -1}},
    {CostSection::Wip, 1, {42, -1, -1}},
};

// The individual's cost lines from the P&L items: materials with their two further items,
// labour with its further item and the outsourced labour on line 11 (the P&L's "of which"
// line), subcontracting with its further item, and the expenses one to a line in item order.
constexpr CostLine kKojinCostLines[] = {
    {CostSection::Material, 1, {2, 89, 90}},  {CostSection::Labour, 0, {3, 91, -1}},
    {CostSection::Labour, 11, {67, -1, -1}},  {CostSection::Subcontract, 0, {4, 92, -1}},
    {CostSection::Expense, 0, {5, -1, -1}},   {CostSection::Expense, 1, {93, -1, -1}},
    {CostSection::Expense, 2, {94, -1, -1}},  {CostSection::Expense, 3, {95, -1, -1}},
    {CostSection::Expense, 4, {96, -1, -1}},  {CostSection::Expense, 5, {97, -1, -1}},
    {CostSection::Expense, 6, {98, -1, -1}},  {CostSection::Expense, 7, {99, -1, -1}},
    {CostSection::Expense, 8, {100, -1, -1}}, {CostSection::Expense, 9, {101, -1, -1}},
};

// Returns a reference into the record, so the caller assigns straight through it. The WIP case
// leaves the switch and is served by the final return; a section added to the enum without a case
// here would end up in the work-in-progress array as well.
vb::Variant &costCell(CostReportDetails &c, CostSection section, int line)
{
    switch (section) {
    case CostSection::Material: return c.MaterialAmount.at(std::size_t(line));
    case CostSection::Labour: return c.LabourAmount.at(std::size_t(line));
    case CostSection::Subcontract: return c.SubcontractAmount.at(std::size_t(line));
    case CostSection::Expense: return c.ExpenseAmount.at(std::size_t(line));
    case CostSection::Wip: break;
    }
    return c.WipAmount.at(std::size_t(line));
}

// The template takes either item buffer: the cost report items for a corporation or the profit and
// loss items for an individual. Line numbers are bounds-checked by costCell and item numbers by
// at().
template<std::size_t N>
void fillCostLines(CostReportDetails &c, const std::array<Decimal, N> &items, std::span<const CostLine> lines)
{
    for (const CostLine &line : lines) {
        Decimal sum;
        for (const short item : line.plus) {
            if (item >= 0)
                sum += items.at(std::size_t(item));
        }
        // Assignment replaces the value, so a section and line may occur once in a table; a second
        // entry would discard the first one's sum.
        costCell(c, line.section, line.line) = vb::Variant(sum);
    }
}

// ---- the corporation balance-sheet breakdown of a Hokkaido report (its own item numbering:
// cash 0-3, notes 7-8, the other current assets 4-6, 9-11, 17, 18, 23 and 30-34, ...)

constexpr Cell kHokkaidoBSCells[] = {
    // 現金預金: 現金, 普通預金, 定期預金, その他１ (当座預金 and 定期積金 stay 0).
    {0, 0, {0, -1, -1, -1}},   {0, 2, {1, -1, -1, -1}},   {0, 3, {2, -1, -1, -1}},   {0, 5, {3, -1, -1, -1}},
    {1, 0, {7, -1, -1, -1}},   {1, 1, {8, -1, -1, -1}},
    {2, 0, {12, -1, -1, -1}},  {2, 1, {13, -1, -1, -1}},  {2, 2, {14, -1, -1, -1}},
    {4, 0, {15, -1, -1, -1}},  {4, 1, {16, -1, -1, -1}},
    {6, 0, {20, -1, -1, -1}},  {6, 1, {21, -1, -1, -1}},
    {7, 0, {25, -1, -1, -1}},  {7, 1, {26, -1, -1, -1}},
    // その他流動資産 by its captions: 売掛金(兼業), 商品・製品, (立替金: 0), 未収入金, 仮払金,
    // 未収消費税, then 前渡金, その他１ to その他３ and the other four together.
    {11, 0, {30, -1, -1, -1}}, {11, 1, {34, 4, -1, -1}},  {11, 3, {31, -1, -1, -1}}, {11, 4, {32, -1, -1, -1}},
    {11, 5, {23, -1, -1, -1}}, {11, 6, {33, -1, -1, -1}}, {11, 7, {5, -1, -1, -1}},  {11, 8, {6, -1, -1, -1}},
    {11, 9, {9, -1, -1, -1}},  {11, 10, {10, 11, 17, 18}},
    {12, 0, {24, -1, -1, -1}},
    // その他無形固定資産, and 破産債権、更生債権等.
    {16, 0, {53, -1, -1, -1}}, {16, 1, {19, -1, -1, -1}}, {16, 2, {22, -1, -1, -1}},
    {20, 0, {78, -1, -1, -1}}, {20, 1, {79, -1, -1, -1}}, {20, 2, {80, -1, -1, -1}},
};
// Lists the rows that can take a name from the report; rows missing here, such as those for cash
// and notes, keep their fixed captions. Each entry repeats the position and items of an entry in
// kHokkaidoBSCells, so moving an item means changing both tables.
constexpr RowName kHokkaidoBSNames[] = {
    {6, 1, {21, -1, -1, -1}},  {7, 0, {25, -1, -1, -1}},  {7, 1, {26, -1, -1, -1}},  {11, 0, {30, -1, -1, -1}},
    {11, 1, {34, 4, -1, -1}},  {11, 3, {31, -1, -1, -1}}, {11, 4, {32, -1, -1, -1}}, {11, 5, {23, -1, -1, -1}},
    {11, 6, {33, -1, -1, -1}}, {11, 7, {5, -1, -1, -1}},  {11, 8, {6, -1, -1, -1}},  {11, 9, {9, -1, -1, -1}},
    {11, 10, {10, 11, 17, 18}}, {16, 0, {53, -1, -1, -1}}, {16, 1, {19, -1, -1, -1}}, {16, 2, {22, -1, -1, -1}},
    {20, 0, {78, -1, -1, -1}}, {20, 1, {79, -1, -1, -1}}, {20, 2, {80, -1, -1, -1}},
};
constexpr DefaultName kHokkaidoBSDefaults[] = {
    {30, u"売掛金(兼業)"}, {34, u"商品"},     {4, u"製品"},     {31, u"未収入金"}, {32, u"仮払金"},
    {23, u"未収消費税"},   {33, u"前渡金"},   {5, u"その他１"}, {6, u"その他２"}, {9, u"その他３"},
    {10, u"その他４"},     {11, u"その他５"}, {17, u"その他６"}, {18, u"その他７"}, {25, u"材料貯蔵品"},
    {21, u"その他"},       {26, u"その他"},   {53, u"その他固定資産１"}, {19, u"その他固定資産２"},
    {22, u"その他固定資産３"}, {78, u"破産債権"}, {79, u"更生債権"},
};

// ---- the individual's balance-sheet breakdown

constexpr Cell kKojinBSCells[] = {
    {0, 0, {0, -1, -1, -1}},   {0, 2, {1, -1, -1, -1}},   {0, 3, {2, -1, -1, -1}},   {0, 5, {3, -1, -1, -1}},
    {1, 0, {7, -1, -1, -1}},   {1, 1, {8, -1, -1, -1}},
    {2, 0, {12, -1, -1, -1}},  {2, 1, {13, -1, -1, -1}},  {2, 2, {14, -1, -1, -1}},
    {4, 0, {15, -1, -1, -1}},  {4, 1, {16, -1, -1, -1}},
    {5, 0, {20, -1, -1, -1}},  {5, 1, {21, -1, -1, -1}},
    {6, 0, {25, -1, -1, -1}},  {6, 1, {26, -1, -1, -1}},
    // その他流動資産 by its captions: 売掛金（兼業）, 商品・製品, 未収入金, 仮払金, 未収消費税等,
    // then 前渡金, その他１ to その他３ and the other four together.
    {7, 0, {30, -1, -1, -1}},  {7, 1, {34, 4, -1, -1}},   {7, 2, {31, -1, -1, -1}},  {7, 3, {32, -1, -1, -1}},
    {7, 4, {23, -1, -1, -1}},  {7, 5, {33, -1, -1, -1}},  {7, 6, {5, -1, -1, -1}},   {7, 7, {6, -1, -1, -1}},
    {7, 8, {9, -1, -1, -1}},   {7, 9, {10, 11, 17, 18}},
    {8, 0, {24, -1, -1, -1}},
    {9, 0, {35, -1, -1, -1}},  {9, 1, {36, -1, -1, -1}},  {9, 2, {37, -1, -1, -1}},
    {10, 0, {43, -1, -1, -1}}, {10, 1, {44, -1, -1, -1}}, {10, 2, {45, -1, -1, -1}},
    {11, 0, {48, -1, -1, -1}}, {11, 1, {49, -1, -1, -1}}, {11, 2, {50, -1, -1, -1}},
    {12, 0, {51, -1, -1, -1}}, {13, 0, {52, -1, -1, -1}},
    {14, 0, {78, -1, -1, -1}}, {14, 1, {79, -1, -1, -1}}, {14, 2, {80, -1, -1, -1}},
    {15, 0, {53, -1, -1, -1}}, {15, 1, {19, -1, -1, -1}}, {15, 2, {22, -1, -1, -1}},
    {16, 0, {54, -1, -1, -1}}, {17, 0, {55, -1, -1, -1}}, {17, 1, {56, -1, -1, -1}},
    {19, 0, {57, -1, -1, -1}},
    // 未払金: its own items first, then the three of the asset block, the last two together.
    {20, 0, {59, -1, -1, -1}}, {20, 1, {60, -1, -1, -1}}, {20, 2, {27, -1, -1, -1}}, {20, 3, {28, 29, -1, -1}},
    {21, 0, {61, -1, -1, -1}}, {21, 1, {62, -1, -1, -1}},
    {22, 0, {63, -1, -1, -1}}, {22, 1, {38, -1, -1, -1}}, {22, 2, {39, -1, -1, -1}},
    {23, 0, {64, -1, -1, -1}}, {23, 1, {81, -1, -1, -1}},
    // その他流動負債: 買掛金（兼業）, 仮受金, その他１ to その他３; 未払消費税 on its own row.
    {24, 0, {66, -1, -1, -1}}, {24, 1, {65, -1, -1, -1}}, {24, 2, {67, -1, -1, -1}}, {24, 3, {40, -1, -1, -1}},
    {24, 4, {41, -1, -1, -1}}, {24, 9, {68, -1, -1, -1}},
    {25, 0, {69, -1, -1, -1}},
    {26, 0, {70, -1, -1, -1}}, {26, 1, {71, -1, -1, -1}}, {26, 2, {72, -1, -1, -1}}, {26, 3, {73, -1, -1, -1}},
    {26, 4, {42, -1, -1, -1}},
    {27, 0, {74, -1, -1, -1}}, {28, 0, {75, -1, -1, -1}}, {29, 0, {76, -1, -1, -1}}, {30, 0, {77, -1, -1, -1}},
};
constexpr RowName kKojinBSNames[] = {
    {5, 1, {21, -1, -1, -1}},  {6, 0, {25, -1, -1, -1}},  {6, 1, {26, -1, -1, -1}},  {7, 0, {30, -1, -1, -1}},
    {7, 1, {34, 4, -1, -1}},   {7, 2, {31, -1, -1, -1}},  {7, 3, {32, -1, -1, -1}},  {7, 4, {23, -1, -1, -1}},
    {7, 5, {33, -1, -1, -1}},  {7, 6, {5, -1, -1, -1}},   {7, 7, {6, -1, -1, -1}},   {7, 8, {9, -1, -1, -1}},
    {7, 9, {10, 11, 17, 18}},  {14, 0, {78, -1, -1, -1}}, {14, 1, {79, -1, -1, -1}}, {14, 2, {80, -1, -1, -1}},
    {15, 0, {53, -1, -1, -1}}, {15, 1, {19, -1, -1, -1}}, {15, 2, {22, -1, -1, -1}}, {24, 0, {66, -1, -1, -1}},
    {24, 1, {65, -1, -1, -1}}, {24, 2, {67, -1, -1, -1}}, {24, 3, {40, -1, -1, -1}}, {24, 4, {41, -1, -1, -1}},
    {24, 9, {68, -1, -1, -1}}, {26, 0, {70, -1, -1, -1}}, {26, 1, {71, -1, -1, -1}}, {26, 2, {72, -1, -1, -1}},
    {26, 3, {73, -1, -1, -1}}, {26, 4, {42, -1, -1, -1}},
};
// The same fallback text may serve several items, as "その他１" does for 5, 67 and 70, because these
// appear on different statement lines (7, 24 and 26).
constexpr DefaultName kKojinBSDefaults[] = {
    {30, u"売掛金（兼業）"}, {34, u"商品"},       {4, u"製品"},         {31, u"未収入金"}, {32, u"仮払金"},
    {23, u"未収消費税"},     {33, u"前渡金"},     {5, u"その他１"},     {6, u"その他２"}, {9, u"その他３"},
    {10, u"その他４"},       {11, u"その他５"},   {17, u"その他６"},    {18, u"その他７"}, {25, u"材料貯蔵品"},
    {21, u"その他"},         {26, u"その他"},     {53, u"その他固定資産１"}, {19, u"その他固定資産２"},
    {22, u"その他固定資産３"}, {78, u"破産債権"}, {79, u"更生債権"},    {65, u"仮受金等"},
    {66, u"流動負債（兼業）"}, {67, u"その他１"}, {40, u"その他２"},    {41, u"その他３"}, {68, u"未払消費税"},
    {70, u"その他１"},       {71, u"その他２"},   {72, u"その他３"},    {73, u"その他４"}, {42, u"その他５"},
};

// ---- the corporation P&L breakdown from :Report2N (item 1 of :Report4N in the taxes)

constexpr Cell kHojinPLCells[] = {
    {0, 0, {0, -1, -1, -1}},    {0, 1, {168, -1, -1, -1}},  {1, 0, {1, -1, -1, -1}},    {1, 1, {169, -1, -1, -1}},
    {2, 0, {2, -1, -1, -1}},    {3, 0, {3, -1, -1, -1}},    {3, 1, {167, -1, -1, -1}},
    {4, 0, {4, -1, -1, -1}},    {4, 1, {5, -1, -1, -1}},
    {5, 0, {6, -1, -1, -1}},    {5, 1, {7, -1, -1, -1}},    {5, 2, {8, -1, -1, -1}},    {5, 3, {9, -1, -1, -1}},
    {5, 4, {10, -1, -1, -1}},   {5, 5, {11, -1, -1, -1}},   {5, 6, {17, -1, -1, -1}},
    {6, 0, {12, -1, -1, -1}},   {6, 1, {13, -1, -1, -1}},   {6, 2, {14, -1, -1, -1}},
    {7, 0, {15, -1, -1, -1}},   {7, 1, {16, -1, -1, -1}},
    {8, 0, {20, -1, -1, -1}},   {8, 1, {21, -1, -1, -1}},
    {9, 0, {25, -1, -1, -1}},   {9, 1, {26, -1, -1, -1}},   {9, 2, {27, -1, -1, -1}},
    {10, 0, {30, -1, -1, -1}},  {10, 1, {31, -1, -1, -1}},  {10, 2, {32, -1, -1, -1}},  {10, 3, {33, -1, -1, -1}},
    {10, 4, {34, -1, -1, -1}},
    {11, 0, {35, -1, -1, -1}},  {11, 1, {36, -1, -1, -1}},  {11, 2, {37, -1, -1, -1}},  {11, 3, {38, -1, -1, -1}},
    {11, 4, {39, -1, -1, -1}},
    {12, 0, {40, -1, -1, -1}},  {12, 1, {41, -1, -1, -1}},  {12, 2, {42, -1, -1, -1}},  {12, 3, {43, 44, -1, -1}},
    {13, 0, {45, -1, -1, -1}},  {13, 1, {46, -1, -1, -1}},  {13, 2, {47, -1, -1, -1}},  {13, 3, {48, -1, -1, -1}},
    {14, 0, {49, -1, -1, -1}},  {14, 1, {50, -1, -1, -1}},  {14, 2, {51, -1, -1, -1}},  {14, 3, {52, -1, -1, -1}},
    {14, 4, {53, -1, -1, -1}},
    {15, 0, {54, -1, -1, -1}},  {15, 1, {142, -1, -1, -1}}, {15, 2, {143, -1, -1, -1}}, {15, 3, {144, -1, -1, -1}},
    {16, 0, {57, -1, -1, -1}},  {16, 1, {145, -1, -1, -1}}, {16, 2, {146, 147, -1, -1}},
    {17, 0, {58, -1, -1, -1}},  {17, 1, {59, -1, -1, -1}},  {17, 2, {60, -1, -1, -1}},  {17, 3, {61, -1, -1, -1}},
    {17, 4, {62, -1, -1, -1}},
    {18, 0, {63, -1, -1, -1}},  {18, 1, {64, -1, -1, -1}},
    {19, 0, {23, -1, -1, -1}},  {19, 1, {24, -1, -1, -1}},  {19, 2, {65, -1, -1, -1}},  {19, 3, {66, 67, -1, -1}},
    {20, 0, {68, -1, -1, -1}},  {21, 0, {69, -1, -1, -1}},  {21, 1, {70, -1, -1, -1}},
    {22, 0, {28, -1, -1, -1}},  {22, 1, {71, -1, -1, -1}},  {22, 2, {72, -1, -1, -1}},
    {23, 0, {29, -1, -1, -1}},  {23, 1, {75, -1, -1, -1}},  {23, 2, {76, 78, -1, -1}},
    {24, 0, {79, -1, -1, -1}},  {24, 1, {80, -1, -1, -1}},  {24, 2, {81, -1, -1, -1}},  {24, 3, {82, -1, -1, -1}},
    {24, 4, {83, -1, -1, -1}},  {24, 5, {84, -1, -1, -1}},  {24, 6, {85, -1, -1, -1}},  {24, 7, {131, -1, -1, -1}},
    {24, 8, {132, -1, -1, -1}}, {24, 9, {133, -1, -1, -1}}, {24, 10, {134, -1, -1, -1}}, {24, 11, {135, -1, -1, -1}},
    {24, 12, {136, -1, -1, -1}}, {24, 13, {137, -1, -1, -1}}, {24, 14, {138, 139, 140, -1}},
    {25, 0, {86, -1, -1, -1}},  {25, 1, {87, -1, -1, -1}},  {25, 2, {88, -1, -1, -1}},  {25, 3, {89, 90, -1, -1}},
    {26, 0, {18, -1, -1, -1}},  {26, 1, {19, -1, -1, -1}},  {26, 2, {22, -1, -1, -1}},  {26, 3, {91, -1, -1, -1}},
    {26, 4, {92, -1, -1, -1}},
    {27, 0, {93, -1, -1, -1}},  {27, 1, {94, -1, -1, -1}},  {27, 2, {95, -1, -1, -1}},
    {30, 0, {96, -1, -1, -1}},  {30, 1, {97, -1, -1, -1}},  {30, 2, {98, -1, -1, -1}},  {30, 3, {99, -1, -1, -1}},
    {30, 4, {100, -1, -1, -1}}, {30, 5, {101, -1, -1, -1}}, {30, 6, {102, -1, -1, -1}}, {30, 7, {103, -1, -1, -1}},
    {31, 0, {105, -1, -1, -1}},
    {32, 0, {106, -1, -1, -1}}, {32, 1, {107, -1, -1, -1}}, {32, 2, {108, -1, -1, -1}}, {32, 3, {109, -1, -1, -1}},
    {33, 0, {110, -1, -1, -1}},
    {34, 0, {111, -1, -1, -1}}, {34, 1, {112, -1, -1, -1}}, {34, 2, {113, -1, -1, -1}}, {34, 3, {114, -1, -1, -1}},
    // 法人税等: row 2 is the refund, which the line subtracts; row 3 is set apart (it takes an
    // item of :Report4N).
    {35, 0, {115, -1, -1, -1}}, {35, 1, {116, -1, -1, -1}}, {35, 2, {118, -1, -1, -1}},
    {36, 0, {155, -1, -1, -1}}, {36, 1, {156, -1, -1, -1}},
    {37, 0, {119, -1, -1, -1}, 120}, {38, 0, {165, -1, -1, -1}, 166},
    {39, 0, {121, -1, -1, -1}}, {40, 0, {122, -1, -1, -1}}, {41, 0, {123, -1, -1, -1}}, {42, 0, {124, -1, -1, -1}},
};
// The non-operating bad-debt lines: their own rows elsewhere; in Hokkaido inside the other
// non-operating expenses, whose last three rows then take them.
constexpr Cell kHojinPLBadDebts[] = {
    {28, 0, {148, -1, -1, -1}}, {28, 1, {149, 150, -1, -1}}, {29, 0, {151, -1, -1, -1}}, {29, 1, {152, 153, -1, -1}},
    {30, 8, {104, -1, -1, -1}}, {30, 9, {77, -1, -1, -1}},
};
constexpr Cell kHokkaidoPLBadDebts[] = {
    {30, 8, {148, 149, 150, -1}}, {30, 9, {151, 152, 153, -1}}, {30, 10, {104, 77, -1, -1}},
};

// ---- the individual's P&L breakdown from :Report2N

constexpr Cell kKojinPLCells[] = {
    {0, 0, {0, -1, -1, -1}},    {0, 1, {102, -1, -1, -1}},  {1, 0, {1, -1, -1, -1}},    {1, 1, {103, -1, -1, -1}},
    {2, 0, {2, -1, -1, -1}},    {2, 1, {89, -1, -1, -1}},   {2, 2, {90, -1, -1, -1}},
    // 労務費: row 1 is the outsourced labour that the statement shows as its "of which" line.
    {3, 0, {3, -1, -1, -1}},    {3, 1, {67, -1, -1, -1}},   {3, 2, {91, -1, -1, -1}},
    {4, 0, {4, -1, -1, -1}},    {4, 1, {92, -1, -1, -1}},
    {5, 0, {5, -1, -1, -1}},    {5, 1, {93, -1, -1, -1}},   {5, 2, {94, -1, -1, -1}},   {5, 3, {95, -1, -1, -1}},
    {5, 4, {96, -1, -1, -1}},   {5, 5, {97, -1, -1, -1}},   {5, 6, {98, 99, -1, -1}},   {5, 7, {100, 101, -1, -1}},
    {6, 0, {6, -1, -1, -1}},    {6, 1, {68, -1, -1, -1}},
    {7, 0, {7, -1, -1, -1}},    {7, 1, {8, -1, -1, -1}},    {7, 2, {9, -1, -1, -1}},
    {8, 0, {12, -1, -1, -1}},   {8, 1, {13, -1, -1, -1}},
    {9, 0, {17, -1, -1, -1}},   {9, 1, {18, -1, -1, -1}},
    {10, 0, {22, -1, -1, -1}},  {10, 1, {23, -1, -1, -1}},
    {11, 0, {27, -1, -1, -1}},  {11, 1, {28, -1, -1, -1}},  {11, 2, {29, 30, 31, -1}},
    {12, 0, {32, -1, -1, -1}},  {12, 1, {33, -1, -1, -1}},  {12, 2, {34, -1, -1, -1}},  {12, 3, {35, 36, -1, -1}},
    {13, 0, {37, -1, -1, -1}},  {13, 1, {38, -1, -1, -1}},  {13, 2, {39, -1, -1, -1}},  {13, 3, {40, 41, -1, -1}},
    {14, 0, {42, -1, -1, -1}},  {14, 1, {43, -1, -1, -1}},  {14, 2, {44, -1, -1, -1}},  {14, 3, {45, 46, -1, -1}},
    {15, 0, {47, -1, -1, -1}},  {15, 1, {48, -1, -1, -1}},
    {16, 0, {52, -1, -1, -1}},  {16, 1, {53, -1, -1, -1}},
    {17, 0, {57, -1, -1, -1}},  {17, 1, {58, -1, -1, -1}},
    {18, 0, {10, -1, -1, -1}},  {18, 1, {11, -1, -1, -1}},  {18, 2, {59, -1, -1, -1}},  {18, 3, {60, -1, -1, -1}},
    {19, 0, {61, -1, -1, -1}},
    {20, 0, {62, -1, -1, -1}},  {20, 1, {63, -1, -1, -1}},  {20, 2, {64, 65, 66, -1}},
    {21, 0, {14, -1, -1, -1}},  {21, 1, {15, -1, -1, -1}},  {21, 2, {56, -1, -1, -1}},
    {22, 0, {16, -1, -1, -1}},  {22, 1, {19, -1, -1, -1}},  {22, 2, {20, -1, -1, -1}},  {22, 3, {21, -1, -1, -1}},
    {22, 4, {24, -1, -1, -1}},  {22, 5, {25, -1, -1, -1}},  {22, 6, {26, -1, -1, -1}},  {22, 7, {69, 70, 71, -1}},
    {22, 8, {72, 73, -1, -1}},
    {23, 0, {74, -1, -1, -1}},  {23, 1, {75, -1, -1, -1}},
    {24, 0, {79, -1, -1, -1}},  {24, 1, {80, 49, -1, -1}},
    {25, 0, {81, -1, -1, -1}},  {25, 1, {82, -1, -1, -1}},
    {26, 0, {83, -1, -1, -1}},  {26, 1, {84, -1, -1, -1}},  {26, 2, {85, -1, -1, -1}},
};

} // namespace

// Fills three connected parts from the cost report buffer: the allocation totals, the cost lines
// and the work-in-progress switch. The amounts are taken over undivided, although some of these
// items are divided by the tax factor in the statement itself.
bool FillCostReportDetails()
{
    try {
        const ClicksReportBuffers &b = clicksReportBuffers();
        ReviewDataSet &d = reviewData();
        SgaAllocation &s = d.gtSgaAllocation;
        // Items 14, 15, 6 and 7 go to the allocation totals and are absent from kCostLines, so
        // they are not counted a second time among the cost lines.
        s.Total1 = vb::Variant(b.C[14]);
        s.Total2 = vb::Variant(b.C[15]);
        s.Total3 = vb::Variant(b.C[6]);
        s.Total4 = vb::Variant(b.C[7]);
        // Clearing must come before filling, since the table writes just the lines it names.
        zeroCostReportDetails(d.gtCostReportDetails);
        fillCostLines(d.gtCostReportDetails, b.C, kCostLines);
        // Line 50 of the cost-report switches: the work in progress is spread over the elements.
        setWipSwitch(b.CS[50] == 1);
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

// Writes into the same cost record, totals and switch as the corporation version, so whichever of
// the two runs last determines what the record holds. The source differs: the items come from the
// profit and loss buffer, not from the cost report buffer.
bool FillKojinCostReportDetails()
{
    try {
        ReviewDataSet &d = reviewData();
        zeroCostReportDetails(d.gtCostReportDetails);
        // The individual's items supply no allocation totals. They are set to 0 explicitly so that
        // those of a corporation read earlier do not remain beside the new cost lines.
        for (vb::Variant *t : {&d.gtSgaAllocation.Total1, &d.gtSgaAllocation.Total2, &d.gtSgaAllocation.Total3,
                               &d.gtSgaAllocation.Total4})
            *t = vb::Variant(Decimal());
        fillCostLines(d.gtCostReportDetails, clicksReportBuffers().P, kKojinCostLines);
        // The switch is on unconditionally here, whereas the corporation version takes it from the
        // report's own setting.
        setWipSwitch(true);
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

// Applies to prefecture code 1, Hokkaido, whose report numbers its balance-sheet items in its own
// way. For another prefecture it returns true at once and leaves the breakdown and the asset
// register as they were, so true does not mean that anything was written.
bool FillHojinBSBreakdown()
{
    ReviewDataSet &d = reviewData();
    if (d.glngPrefCode != 1)
        return true;
    try {
        const ClicksReportBuffers &b = clicksReportBuffers();
        zeroTexts(d.gtHojinBSBreakdown.Amount, 151, 11);
        // This cell belongs to the statement lines and not to the breakdown, so the clearing above
        // does not reach it.
        d.gtHojinBSLines.Amount[3] = QStringLiteral("0");
        fillCells(d.gtHojinBSBreakdown.Amount, b.B, kHokkaidoBSCells);
        nameRows(d.gtHojinBSBreakdown.Name, kHokkaidoBSNames, kHokkaidoBSDefaults);

        FixedAssetRegister &reg = d.gtFixedAssetRegister;
        // Rows without an item, such as 1, 2, 7 and 8, still go through the difference loop below,
        // so they need a "0" to start from.
        for (std::size_t row = 0; row <= 30; ++row) {
            reg.Column1[row] = QStringLiteral("0");
            reg.Column2[row] = QStringLiteral("0");
            reg.Column3[row] = QStringLiteral("0");
        }
        // The buffer gives one amount per asset, which goes into the first and the second column
        // alike. The conversion to text is done once so that both hold the identical string.
        const auto both = [&](int item, int row) {
            const QString value = b.B.at(std::size_t(item)).toString();
            reg.Column1[std::size_t(row)] = value;
            reg.Column2[std::size_t(row)] = value;
        };
        // Read in parallel with `rows`: item 35 goes to row 0, item 36 to row 3, item 43 to row 5
        // and item 45 to row 9. The two arrays must stay equal in length.
        const int items[] = {35, 36, 37, 43, 44, 45, 48, 49, 50};
        const int rows[] = {0, 3, 4, 5, 6, 9, 10, 11, 12};
        for (std::size_t i = 0; i < std::size(items); ++i)
            both(items[i], rows[i]);
        // Rows 14 and 15 receive a second column and no first one, so they are kept out of the
        // difference loop, which ends at row 13.
        reg.Column2[14] = b.B[51].toString();
        reg.Column2[15] = b.B[52].toString();
        // The third column is the first less the second. As the step above gives both the same
        // amount, 5,000 less 5,000 leaves 0. It has to run after the columns are filled, because
        // it parses their text back into numbers.
        for (std::size_t row = 0; row <= 13; ++row) {
            const auto cost = Decimal::parse(reg.Column1[row]).value_or(Decimal());
            const auto book = Decimal::parse(reg.Column2[row]).value_or(Decimal());
            // A row with no first-column amount gets "0" without a subtraction, so a lone
            // second-column amount could not turn up as a negative difference.
            reg.Column3[row] = cost != Decimal(0) ? (cost - book).toString() : QStringLiteral("0");
        }
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

// Runs for any prefecture, unlike the corporation version, and reads the same balance-sheet buffer
// by the individual's item layout. The buffer must therefore hold an individual's report when this
// is called.
bool FillKojinBSBreakdown()
{
    try {
        KojinBSBreakdown &t = reviewData().gtKojinBSBreakdown;
        zeroTexts(t.Amount, 81, 11);
        fillCells(t.Amount, clicksReportBuffers().B, kKojinBSCells);
        // The amounts do not depend on this step, but it changes the shared name buffer by filling
        // in defaults for unnamed items.
        nameRows(t.Name, kKojinBSNames, kKojinBSDefaults);
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

bool FillHojinPLBreakdown()
{
    try {
        const ReviewDataSet &d = reviewData();
        const ClicksReportBuffers &b = clicksReportBuffers();
        HojinPLBreakdown &t = reviewData().gtHojinPLBreakdown;
        zeroTexts(t.Amount, 101, 16);
        fillCells(t.Amount, b.P, kHojinPLCells);
        // The interim tax payments of the appropriation side count among the taxes.
        t.Amount(35, 3) = (b.P[117] + b.P[154] + b.A[1]).toString();
        if (d.glngPrefCode == 1) {
            fillCells(t.Amount, b.P, kHokkaidoPLBadDebts);
            // The captions are set here as fixed texts because these rows hold sums of several
            // items, and the profit and loss breakdown does not go through nameRows.
            t.Name(30, 8) = QStringLiteral("貸倒引当金繰入額等");
            t.Name(30, 9) = QStringLiteral("貸倒損失等");
            t.Name(30, 10) = QStringLiteral("その他");
        } else {
            fillCells(t.Amount, b.P, kHojinPLBadDebts);
        }
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

bool FillKojinPLBreakdown()
{
    try {
        KojinPLBreakdown &t = reviewData().gtKojinPLBreakdown;
        zeroTexts(t.Amount, 81, 11);
        fillCells(t.Amount, clicksReportBuffers().P, kKojinPLCells);
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

} // namespace fintrans::mdlConvertClicksToZaimu
