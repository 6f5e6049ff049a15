// The finance ledger "消財務台帳" of KENZAIMU: one year's statements on one table. After a
// 60-byte header the table is a grid of rows (315 bytes for a corporation, 147 for a sole
// proprietor); cell r/c is the 11-byte packed decimal at 60 + row length × r + 25 × c.

#include "mdlConvertSSCommon.h"
#include "mdlConvertSSToZaimu.h"
#include "ssstatementfields.h"
#include "ssstatementledgers.h"

#include <ssstatementslots.h>

#include <customerfile.h>
#include <reviewdata.h>

#include <era.h>
#include <decimal.h>
#include <variant.h>
#include <vbstrings.h>
#include <conversion.h>

#include <QDate>

namespace fintrans::mdlConvertSSToZaimu {

namespace {

using namespace mdlConvertSSCommon;

constexpr qint64 kGridOffset = 60;
constexpr int kHojinRow = 315;
constexpr int kKojinRow = 147;
// Columns start 25 bytes apart and an amount fills the first 11 of them, so a column must keep 25
// × column + 11 within the row; column 7 ends at byte 186 of a corporation row, before the item
// name at 196.
constexpr int kCellWidth = 25;
constexpr int kAmountBytes = 11;
constexpr int kItemNameOffset = 196;
constexpr int kNoteOffset = 230;
constexpr int kTextBytes = 24;

const QString kNotApplicable = QStringLiteral("該当なし");
const QString kTaxExcluded = QStringLiteral("消費税抜処理");

// A cell of the grid; "+" cells name a second one whose value is added.
struct Cell final
{
    int amount;
    int row;
    int column;
    // A row of -1 means there is no second cell, so a three-number entry such as {1, 1, 0} copies
    // one cell.
    int row2 = -1;
    int column2 = -1;
};

class FinanceGrid final
{
public:
    // Keeps a reference to the file, so the opened table must outlive the grid.
    FinanceGrid(const SsLedgerFile &file, int rowLength) : m_file(file), m_rowLength(rowLength) {}

    vb::Decimal cell(int row, int column) const
    {
        // The multiplication is done in 64 bits. For a corporation, cell 2/1 starts at 60 + 315 ×
        // 2 + 25 × 1 = 715.
        const qint64 offset = kGridOffset + qint64(m_rowLength) * row + qint64(kCellWidth) * column;
        return ToDecimalOrZero(ReadPackedDecimal(m_file, offset, kAmountBytes)).toDecimal();
    }

    vb::Decimal value(const Cell &c) const
    {
        vb::Decimal sum = cell(c.row, c.column);
        if (c.row2 >= 0)
            sum += cell(c.row2, c.column2);
        return sum;
    }

    // offsetInRow is a plain byte offset, not a column number. Blanks around the text are trimmed,
    // so a field of spaces comes back empty and the later isEmpty tests work.
    QString text(int row, int offsetInRow) const
    {
        return vb::Trim(ReadText(m_file, kGridOffset + qint64(m_rowLength) * row + offsetInRow, kTextBytes, false));
    }

private:
    const SsLedgerFile &m_file;
    int m_rowLength;
};

vb::Decimal decimalOf(const vb::Variant &value)
{
    // A variant that holds no number counts as 0, so it can be added or tested without a
    // conversion.
    return value.isNumber() ? value.toDecimal() : vb::Decimal();
}

// Sets amounts first to last, both included, to a decimal 0 and then writes the listed cells, so
// an amount missing from the list ends as 0 and not as a leftover of an earlier read. For a
// corporation the callers' ranges join without gaps: 0-120, 121-201, 202-242, 243-283 and 284-304.
template<typename Zaimu, typename Slot>
void clearAndFill(Zaimu &zaimu, Slot slot, int first, int last, const FinanceGrid &grid,
                  std::initializer_list<Cell> cells)
{
    for (int n = first; n <= last; ++n)
        slot(zaimu, n) = vb::Variant(vb::Decimal());
    // Replaces instead of adding, so two cells for one amount must stand in one entry.
    for (const Cell &c : cells)
        slot(zaimu, c.amount) = vb::Variant(grid.value(c));
}

// Works with absolute offsets that hold for 315-byte rows. The period number lies in the header;
// the dates lie in the rows behind the notes: 641 = 60 + 315 + 266 is in row 1, and 956 = 60 + 630
// + 266 in row 2.
void ReadFinancePeriod(const SsLedgerFile &file, int y)
{
    CustomerPeriods &periods = customerData().gtCustomerPeriods;
    const QString periodNo = ReadPackedDecimal(file, 11, 3);
    periods.PeriodNo[y] = vb::IsNumeric(periodNo) ? periodNo : QString();
    periods.StartDate[y] = ssledger::heiseiDateText(file, 641, 652, 663);
    periods.EndDate[y] = ssledger::heiseiDateText(file, 956, 967, 978);
}

// Fills amounts 0 to 120, replaces the empty totals, then takes the notes. Blank notes are stored
// as they are; FixFinanceStatements puts the default texts in later.
void ReadFinanceBS(int y, const FinanceGrid &grid)
{
    HojinZaimu &zaimu = reviewData().gtHojinZaimu[y];
    // Entries with five numbers add two cells: amount 16 is cell 10/0 plus cell 12/0, and amounts
    // 67 and 83 are built the same way.
    clearAndFill(zaimu, hojinAmount, 0, 120, grid,
                 {{0, 0, 0},     {1, 1, 0},   {2, 2, 0},   {4, 3, 0},   {5, 5, 0},   {6, 6, 0},
                  {7, 7, 0},     {8, 8, 0},   {9, 9, 0},   {10, 14, 0}, {16, 10, 0, 12, 0},
                  {17, 11, 0},   {18, 13, 0}, {19, 15, 0}, {20, 16, 0}, {21, 17, 0}, {22, 18, 0},
                  {23, 19, 0},   {24, 20, 0}, {25, 21, 0}, {26, 22, 0}, {27, 23, 0}, {28, 24, 0},
                  {29, 0, 1},    {31, 1, 1},  {32, 2, 1},  {33, 3, 1},  {34, 4, 1},  {35, 26, 0},
                  {36, 5, 1},    {37, 6, 1},  {39, 7, 1},  {40, 8, 1},  {41, 10, 1}, {42, 11, 1},
                  {43, 12, 1},   {44, 31, 0}, {45, 13, 1}, {46, 17, 1}, {48, 14, 1}, {49, 15, 1},
                  {50, 16, 1},   {51, 18, 1}, {52, 20, 1}, {53, 21, 1}, {54, 25, 1}, {55, 22, 1},
                  {56, 23, 1},   {57, 24, 1}, {59, 27, 1}, {61, 28, 1}, {62, 18, 3}, {63, 0, 2},
                  {64, 1, 2},    {66, 2, 2},  {67, 3, 2, 12, 2},       {68, 5, 2},  {69, 4, 2},
                  {70, 10, 2},   {71, 6, 2},  {72, 7, 2},  {73, 8, 2},  {74, 9, 2},  {80, 11, 2},
                  {81, 13, 2},   {82, 15, 2}, {83, 17, 2, 16, 2},      {84, 18, 2}, {85, 21, 2},
                  {86, 19, 2},   {89, 20, 2}, {90, 22, 2}, {91, 24, 2}, {92, 0, 3},  {93, 2, 3},
                  {94, 4, 3},    {95, 23, 3}, {96, 24, 3}, {98, 20, 3}, {99, 27, 3}, {100, 5, 3},
                  {101, 8, 3},   {102, 9, 3}, {103, 10, 3}, {104, 11, 3}, {105, 12, 3}, {106, 29, 3},
                  {109, 31, 3},  {110, 21, 3}, {111, 16, 3}, {112, 29, 1}});
    // An empty total takes the amount below it, whose own line is then emptied.
    static const int kFallbacks[][3] = {{19, 20, 21}, {22, 23, 24}, {25, 26, 27}, {31, 32, 33}};
    // A triple is total, line to empty, source. With amounts 19 = 0, 20 = 300 and 21 = 500 the
    // result is 19 = 500, 20 = 0 and 21 still 500; a total other than 0 leaves its triple alone.
    for (const auto &f : kFallbacks) {
        if (decimalOf(zaimu.BS[f[0]]).isZero()) {
            zaimu.BS[f[1]] = vb::Variant(vb::Decimal());
            zaimu.BS[f[0]] = zaimu.BS[f[2]];
        }
    }
    ZaimuNotes &notes = reviewData().gtZaimuNotes[y];
    // The row is the note number plus 1 here and plus 2 in the last loop: note 14 is in row 15 but
    // note 16 in row 18, so rows 16 and 17 give no note.
    for (int n = 0; n <= 14; ++n)
        zaimuNote(notes, n) = grid.text(n + 1, kNoteOffset);
    for (const int n : {15, 41, 67})
        zaimuNote(notes, n) = QStringLiteral("0");
    for (int n = 16; n <= 18; ++n)
        zaimuNote(notes, n) = grid.text(n + 2, kNoteOffset);
}

void ReadFinancePL(int y, const FinanceGrid &grid)
{
    HojinZaimu &zaimu = reviewData().gtHojinZaimu[y];
    clearAndFill(zaimu, hojinAmount, 121, 201, grid,
                 {{121, 0, 4},  {122, 1, 4},  {123, 2, 4},  {124, 6, 6},  {125, 5, 4},  {126, 6, 4},
                  {127, 7, 4},  {128, 8, 4},  {129, 9, 4},  {130, 11, 4}, {131, 12, 4}, {132, 13, 4},
                  {133, 14, 4}, {134, 15, 4}, {135, 16, 4}, {136, 17, 4}, {137, 18, 4}, {138, 19, 4},
                  {139, 20, 4}, {140, 21, 4}, {141, 22, 4}, {142, 25, 4}, {143, 23, 4}, {144, 24, 4},
                  {145, 0, 5},  {146, 1, 5},  {147, 2, 5},  {149, 4, 5},  {150, 5, 5},  {157, 6, 5},
                  {158, 7, 5},  {159, 8, 5},  {160, 9, 5},  {163, 10, 5}, {164, 11, 5}, {165, 12, 5},
                  {166, 30, 4}, {167, 31, 4}, {170, 13, 5}, {171, 14, 5}, {172, 15, 5}, {173, 16, 5},
                  {177, 17, 5}, {178, 18, 5}, {179, 19, 5}, {182, 20, 5}, {183, 21, 5}, {184, 22, 5},
                  {185, 23, 5}, {186, 31, 5}, {188, 13, 3}, {189, 25, 5}, {191, 26, 5}, {192, 27, 5},
                  {194, 28, 5}, {195, 29, 5}, {196, 30, 5}});
    ZaimuNotes &notes = reviewData().gtZaimuNotes[y];
    // The row is the note number minus 55, so notes 78 to 84 stand in rows 23 to 29.
    for (int n = 78; n <= 84; ++n)
        zaimuNote(notes, n) = grid.text(n - 55, kNoteOffset);
}

void ReadFinanceCostReport(int y, const FinanceGrid &grid, const SsLedgerFile &file)
{
    HojinZaimu &zaimu = reviewData().gtHojinZaimu[y];
    clearAndFill(zaimu, hojinAmount, 202, 242, grid,
                 {{202, 0, 6}, {203, 1, 6}, {204, 5, 6}, {205, 2, 6}, {207, 4, 6}, {208, 4, 4}});
    // Amount 206 is kept outside the grid.
    hojinAmount(zaimu, 206) = ToDecimalOrZero(ReadPackedDecimal(file, 945, kAmountBytes));
}

// Amount 243 is cleared here but has no cell; FixFinanceStatements fills it from amount 196 and so
// has to run after this reader.
void ReadFinanceAppropriation(int y, const FinanceGrid &grid)
{
    HojinZaimu &zaimu = reviewData().gtHojinZaimu[y];
    clearAndFill(zaimu, hojinAmount, 243, 283, grid,
                 {{244, 2, 7},  {245, 3, 7},  {246, 4, 7},  {247, 5, 7},  {248, 6, 7},  {249, 8, 7},
                  {250, 11, 7}, {251, 12, 7}, {252, 13, 7}, {253, 14, 7}, {254, 15, 7}, {255, 16, 7},
                  {256, 17, 7}, {257, 19, 7}, {258, 20, 7}, {259, 21, 7}, {260, 28, 7}, {261, 22, 7},
                  {262, 23, 7}, {263, 24, 7}, {264, 26, 7}, {265, 9, 7},  {266, 10, 7}});
}

void ReadFinanceItemNames(int y, const FinanceGrid &grid)
{
    HojinZaimu &zaimu = reviewData().gtHojinZaimu[y];
    // A pair is target index and grid row: {121, 20} puts the text of row 20 into BSName[121]. A
    // blank text overwrites an older name.
    const int bs[][2] = {{121, 20}, {122, 21}, {123, 1}, {124, 2}};
    for (const auto &n : bs)
        zaimu.BSName[n[0]] = grid.text(n[1], kItemNameOffset);
    const int pl[][2] = {{79, 5}, {80, 6}};
    for (const auto &n : pl)
        zaimu.PLName[n[0]] = grid.text(n[1], kItemNameOffset);
    const int appr[][2] = {{31, 9}, {32, 10}, {33, 13}, {34, 14}, {35, 17}, {36, 18}};
    for (const auto &n : appr)
        zaimu.ApprName[n[0]] = grid.text(n[1], kItemNameOffset);
}

vb::Decimal amountOf(HojinZaimu &zaimu, int n)
{
    return decimalOf(hojinAmount(zaimu, n));
}

// Completes what the readers left open from amounts of several statements, so those must be read
// first, and a later clearAndFill over the same ranges would undo it. Amounts 187 and 243 are set
// without a test, 99 and 106 when they are 0.
void FixFinanceStatements(int y, const FinanceGrid &grid)
{
    HojinZaimu &zaimu = reviewData().gtHojinZaimu[y];
    if (amountOf(zaimu, 99).isZero())
        hojinAmount(zaimu, 99) = hojinAmount(zaimu, 94);
    // Cell 14/3 is in none of the amount tables: with 200 in it and amount 100 at 50, amount 106
    // becomes 250.
    if (amountOf(zaimu, 106).isZero())
        hojinAmount(zaimu, 106) = vb::Variant(grid.cell(14, 3) + amountOf(zaimu, 100));
    hojinAmount(zaimu, 187) = vb::Variant(amountOf(zaimu, 185) + amountOf(zaimu, 186));
    hojinAmount(zaimu, 243) = hojinAmount(zaimu, 196);
    ZaimuNotes &notes = reviewData().gtZaimuNotes[y];
    if (zaimuNote(notes, 0).isEmpty())
        zaimuNote(notes, 0) = kTaxExcluded;
    const auto defaultEmpty = [&notes](int first, int last) {
        for (int n = first; n <= last; ++n) {
            if (zaimuNote(notes, n).isEmpty())
                zaimuNote(notes, n) = kNotApplicable;
        }
    };
    // The three ranges are the notes read from the grid, less note 0, which has its own default
    // above.
    defaultEmpty(1, 14);
    defaultEmpty(16, 18);
    defaultEmpty(78, 84);
}

// Amounts 286, 287, 289, 294, 296 and 298 have no cell and stay 0 until TotalFinanceExtraAmounts
// derives them.
void ReadFinanceExtraAmounts(int y, const FinanceGrid &grid)
{
    HojinZaimu &zaimu = reviewData().gtHojinZaimu[y];
    clearAndFill(zaimu, hojinAmount, 284, 304, grid,
                 {{284, 10, 6}, {285, 11, 6}, {288, 13, 6}, {290, 16, 6}, {291, 17, 6}, {292, 18, 6},
                  {293, 19, 6}, {295, 20, 6}, {297, 21, 6}});
}

// Each step uses results of the steps before it, so their order matters. With 290 = 100, 291 = 50,
// 292 = 30, 295 = 20 and 297 = 40, amount 294 is 180, 296 is 200 and 298 is 160.
void TotalFinanceExtraAmounts(int y)
{
    HojinZaimu &zaimu = reviewData().gtHojinZaimu[y];
    const auto set = [&zaimu](int n, const vb::Decimal &value) { hojinAmount(zaimu, n) = vb::Variant(value); };
    const auto a = [&zaimu](int n) { return amountOf(zaimu, n); };
    set(294, a(290) + a(291) + a(292));
    set(296, a(294) + a(295));
    set(298, a(296) - a(297));
    // Copied before 287 is summed, as 286 is part of it: with 298 = 160, 284 = 300, 285 = 100 and
    // 288 = 60, amount 287 is 560 and 289 is 500.
    hojinAmount(zaimu, 286) = hojinAmount(zaimu, 298);
    set(287, a(284) + a(285) + a(286));
    set(289, a(287) - a(288));
}

// Same method as for a corporation, on amounts 0 to 60 of the sole proprietor's record; amounts 10
// and 27 are sums of two cells. No empty total is filled from another line here.
void ReadKojinFinanceBS(int y, const FinanceGrid &grid)
{
    clearAndFill(reviewData().gtKojinZaimu[y], kojinAmount, 0, 60, grid,
                 {{0, 0, 0},   {1, 1, 0},   {2, 2, 0},   {4, 3, 0},   {5, 4, 0},   {6, 5, 0},
                  {10, 6, 0, 8, 0},         {11, 7, 0},  {12, 9, 0},  {13, 11, 0}, {14, 12, 0},
                  {15, 13, 0}, {16, 14, 0}, {17, 15, 0}, {18, 17, 0}, {20, 16, 0}, {21, 18, 0},
                  {22, 20, 0}, {23, 0, 1},  {24, 1, 1},  {26, 2, 1},  {27, 3, 1, 8, 1},
                  {28, 4, 1},  {29, 5, 1},  {30, 6, 1},  {34, 7, 1},  {35, 9, 1},  {36, 11, 1},
                  {39, 12, 1}, {40, 14, 1}, {41, 15, 1}, {42, 17, 1}, {43, 18, 1}, {44, 19, 1},
                  {45, 20, 1}, {46, 22, 1}, {47, 23, 1}});
}

void ReadKojinFinancePL(int y, const FinanceGrid &grid)
{
    clearAndFill(reviewData().gtKojinZaimu[y], kojinAmount, 61, 121, grid,
                 {{61, 0, 2},  {62, 1, 2},  {63, 10, 3}, {64, 2, 2},  {65, 3, 2},  {66, 15, 3},
                  {67, 4, 2},  {68, 5, 2},  {69, 6, 2},  {70, 7, 2},  {71, 11, 3}, {72, 8, 2},
                  {73, 7, 2},  {74, 12, 3}, {75, 10, 2}, {76, 11, 2}, {77, 12, 2}, {78, 13, 2},
                  {79, 14, 2}, {80, 15, 2}, {81, 16, 2}, {82, 17, 2}, {83, 18, 2}, {84, 19, 2},
                  {85, 20, 2}, {86, 21, 2}, {87, 22, 2}, {88, 23, 2}, {89, 24, 2}, {96, 25, 2},
                  {97, 26, 2}, {98, 27, 2}, {99, 0, 3},  {102, 1, 3}, {103, 2, 3}, {104, 4, 3},
                  {107, 5, 3}, {108, 6, 3}, {109, 8, 3}});
}

// Reads nothing from the ledger: note 120 becomes the tax text, note 132 the not-applicable text,
// and the three notes after each of them are emptied.
void SetKojinFinanceNotes(int y)
{
    ZaimuNotes &notes = reviewData().gtZaimuNotes[y];
    const QString texts[] = {kTaxExcluded, kNotApplicable};
    for (int t = 0; t < 2; ++t) {
        const int first = t == 0 ? 120 : 132;
        zaimuNote(notes, first) = texts[t];
        for (int n = first + 1; n <= first + 3; ++n)
            zaimuNote(notes, n) = QString();
    }
}

} // namespace

void ReadConsumptionFinanceLedger(int year, const QString &companyKind, qint16 /*taxCode*/, const QString &rootList,
                                  const QString &corpCode)
{
    // The year indexes the period records in the readers below, so a number outside 0 to kPeriods
    // - 1 stops here before a record is touched.
    if (year < 0 || year >= kPeriods)
        return;
    const LedgerTable table = OpenLedgerTable(rootList, QStringLiteral("KENZAIMU"), QStringLiteral("消財務台帳"),
                                              corpCode, {kHojinRow, kKojinRow});
    // Without a table the year's records keep what they held, since the clearing is done by the
    // readers.
    if (!table.file.isOpen())
        return;
    if (companyKind == kHoujin) {
        const FinanceGrid grid(table.file, kHojinRow);
        ReadFinancePeriod(table.file, year);
        ReadFinanceBS(year, grid);
        ReadFinancePL(year, grid);
        ReadFinanceCostReport(year, grid, table.file);
        ReadFinanceAppropriation(year, grid);
        ReadFinanceItemNames(year, grid);
        FixFinanceStatements(year, grid);
        ReadFinanceExtraAmounts(year, grid);
        // Must follow ReadFinanceExtraAmounts, whose clearing covers the totals too.
        TotalFinanceExtraAmounts(year);
    } else if (companyKind == kKojin) {
        const FinanceGrid grid(table.file, kKojinRow);
        ReadKojinFinanceBS(year, grid);
        ReadKojinFinancePL(year, grid);
        SetKojinFinanceNotes(year);
    }
}

// Kept as the module has them: nothing the conversion reads later depends on these steps.
void FinanceHojinStep(int /*year*/) {}
void FinanceKojinStep(int /*year*/) {}

void FinanceTaxCodeStep(qint16 /*taxCode*/) {}   // both branches (with and without tax) are empty

namespace {

// Applies step to the totals of set setNo in place. Tax codes other than 2 and 4, and set numbers
// outside the list, change nothing.
template<typename Step>
void eachCostTotal(SsConversionContext &context, int setNo, qint16 taxCode, Step step)
{
    if (setNo < 0 || setNo >= int(context.mvarCostTotals.size()) || (taxCode != 2 && taxCode != 4))
        return;
    for (vb::Decimal &total : context.mvarCostTotals[std::size_t(setNo)])
        total = step(total);
}

} // namespace

// Takes off 5 percent tax: 1050 / 105 × 100 = 1000. The result replaces the total and is not
// rounded here, so a second call would take the tax off again.
void ExcludeTaxFromCostTotals(SsConversionContext &context, int setNo, qint16 taxCode)
{
    eachCostTotal(context, setNo, taxCode,
                  [](const vb::Decimal &total) { return total / vb::Decimal(105) * vb::Decimal(100); });
}

// The reverse of ExcludeTaxFromCostTotals under the same conditions: 1000 × 105 / 100 = 1050.
void IncludeTaxInCostTotals(SsConversionContext &context, int setNo, qint16 taxCode)
{
    eachCostTotal(context, setNo, taxCode,
                  [](const vb::Decimal &total) { return total * vb::Decimal(105) / vb::Decimal(100); });
}

} // namespace fintrans::mdlConvertSSToZaimu
