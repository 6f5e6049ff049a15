#pragma once

// The balance-sheet sheets of the statement entry window, headless: the sheet definitions as
// data (size, widths, rows and their kinds, boxes, captions by string id, first and return
// cells), the layout runner that writes a sheet into a SheetGrid, the amount displays with
// their row maps, and the numeric display routines that the other sheets share.

#include "sheetgrid.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vb {
class Variant;
}

namespace fintrans {

class ZaimuDetailsSession;
struct KengyoBunTable;

// Kinds of sheet rows.
enum class SheetRowKind {
    Heading,   // caption in columns 3 and 4, merged, heading yellow
    Detail,    // a block of renamable lines: name green caption, input amount
    Total,     // "計" or a named subtotal: follows the automatic-totals switch
    Summary,   // a named total in column 3 only: heading yellow caption
    Title,     // section title: bold, left, no colour
    SectionTotal,  // a named total grey across (net assets)
    Wide,      // a named total captioned over columns 2 and 3 (heading yellow)
    AmountOnly,  // no caption: column 4 alone, boxed, following the automatic-totals switch
    Note,      // a note over columns 3 and 4 (red unless PlainNote)
    Allocation,  // "原価への振分け額": the part of an SG&A item moved to the cost reports
    Transfer,  // a cost report's transfer or SG&A row: grey caption, amount by AutoAmount
};

enum SheetRowFlag {
    StoreBack = 1,   // empty saved names receive their default texts
    Deduct = 2,      // caption cell gets cell data 1 ("△")
    LockedName = 4,  // the caption may not be edited, only the amount
    AutoAmount = 8,  // detail: the amount is computed (automatic grey)
    SwitchAmount = 16,  // detail: the amount follows the automatic-totals switch
    GreyHeading = 32,   // heading: automatic grey instead of heading yellow
    PlainNote = 64,     // note: default colour, left-aligned
    BlueCaption = 128,  // transfer or detail: the caption in tax blue, fixed by the layout
};

// Where a sheet's names and amounts come from.
enum class SheetSource {
    BalanceSheet,    // the balance-sheet breakdown (corporation, or sole proprietor by `kojin`)
    HojinPL,         // the corporation's profit-and-loss breakdown and lines
    KojinPL,         // the sole proprietor's profit-and-loss breakdown and lines
    Appropriation,   // the appropriation details (names by entry) and lines
    CostReport,      // the construction cost report details (section 0-4 of the lines)
    KengyoCost,      // the side-business cost report (names by entry)
};

// A fixed text of a layout outside the rows (notes beside the amounts).
struct SheetText final
{
    int row;
    int column;
    const char *text;
    bool red = false;
    bool left = false;
    bool blue = false;
    bool centre = false;
};

struct SheetRowDef final
{
    SheetRowKind kind;
    int row;
    const char *caption;    // a string id ("17600") or a text; defaults of a detail block
    int section = -1;       // detail: the names-table line
    int firstEntry = 0;     // detail: the first entry of the block
    int flags = 0;
};

struct AmountMap final
{
    // Detail rows first..last show entries 0.. of breakdown `section`; a line row shows line
    // `line` (first == last, section < 0).
    int first;
    int last;
    int section;
    int line;
    // Section -3: the work-in-progress amount `line` of the cost-report details.
    // SG&A rows: `allocated` >= 0 is the allocation-table item whose moved amount the row
    // shows (allocation row, section -2) or takes off the line (total row).
    int allocated = -1;
};

struct SheetDef final
{
    const char *key;
    int rows;
    int columns;
    std::vector<int> widths;
    std::vector<int> mergedRows;
    std::vector<std::pair<int, int>> boxes;   // rows, over columns 3 and 4
    std::vector<SheetRowDef> rowDefs;
    std::vector<AmountMap> amounts;
    int firstRow, firstColumn;
    int returnRow, returnColumn;
    bool kojin = false;            // names and amounts from the sole proprietor's records
    bool followsAutoTotals = true;
    bool column5Left = false;
    std::vector<int> editableColumns = {3, 4};
    SheetSource source = SheetSource::BalanceSheet;
    std::vector<SheetText> texts = {};                // fixed texts written after the rows
    std::vector<CellRange> cellBoxes = {};            // boxes over other columns than 3 and 4
    std::vector<std::pair<int, int>> rowHeights = {}; // (row, twips) besides the first three rows
    int row2Height = 250;
    std::vector<std::pair<int, Qt::Alignment>> columnAlignments = {};   // besides column 3 centre
    std::vector<int> mergedColumns = {};
    bool wordWrap = false;
    std::vector<std::pair<CellRange, CellRole>> roleRanges = {};   // colours set after the rows
    // Side-business share columns 5 (rate) and 6 (amount) on rows first..last (0: none).
    int shareFirst = 0;
    int shareLast = 0;
};

// The definition of a profit-and-loss or appropriation sheet by key; nullptr otherwise.
const SheetDef *profitSheetDef(const QString &key);
QStringList profitSheetKeys();
// The entries of the destination list of a KanGen6 row (column 6): all four cost elements on
// the construction-cost rows, no 外注費 on the side-business rows. No empty entry.
QStringList kanGen6Destinations(int row);

// The definition of a balance-sheet sheet by key; nullptr for any other key.
const SheetDef *balanceSheetDef(const QString &key);
// The keys of the balance-sheet sheets laid out here.
QStringList balanceSheetKeys();

// Display routines shared by every sheet.
// The amount text in the display unit: "" for empty or non-numeric, unchanged in yen input;
// in thousand-yen input the value divided by 1000, cut toward zero ("" when that is 0).
QString ToDisplayUnit(const QString &yenText, int unitOption);
// An amount cell: ToDisplayUnit, then "#,###" (zero gives "").
QString displayAmount(const QString &yenText, int unitOption);
double ApplyRate(const vb::Variant &amount, qint32 rate);
double SumKengyoBunAmount(const KengyoBunTable &table, qint32 sheet);

// The sheet layouts and displays over one grid.
class ZaimuSheets final
{
public:
    ZaimuSheets(ZaimuDetailsSession &session, SheetGrid &grid);

    // Runs the layout of `key` in the session's category (nothing for a key the category
    // does not offer). True when a sheet was laid out.
    bool layoutSheet(const QString &key);
    // The amount display of a category (refresh), and the two balance-sheet displays.
    void refreshByCategory();
    void ShowTaiAmounts();
    void ShowKTaiAmounts();
    // The corporation's profit-and-loss sheets and the appropriation sheet (which stores the
    // dividend per share while a share count is known).
    void ShowSonAmounts();
    void ShowRiekiAmounts();
    void ShowKSonAmounts();
    // The construction cost report sheets (KanGen1-5), with the side-business shares, which
    // are stored when they are entered as rates.
    void ShowKanGenAmounts();
    // Set when an allocation cell of KanGen6 was committed: the next display of the sheet
    // warns about items allocated beyond their amount, then clears it.
    bool mblnSgaAllocEdited = false;
    // The side-business cost report with the allocations and shares it receives.
    void ShowKengyoAmounts();

    // Set by the sole proprietor's first sheet on the prefecture form: the state of the
    // work-in-progress allocation box (the window ticks or clears chkHuriwakeKojin).
    std::function<void(bool)> setHuriwakeKojin;

    // Whether the cursor and the editor may stand on a cell of the current sheet: the cursor
    // on a visible input or name cell, the editor besides only in the columns and rows the
    // sheet lets it.
    bool canEnter(int row, int column) const;
    bool canEdit(int row, int column) const;
    // The layout of the current sheet (the prefecture form of KSon1 has its own).
    QString layoutKey() const;
    // The switch of KanGen6 between rates and amounts: flips the allocation records' switch,
    // ticks or clears the box, makes the column now entered the input column and shows the
    // sheet's amounts again.
    void toggleSgaRateInput();
    // The drop-down entries of a cell (the KanGen6 destinations); empty for other cells.
    QStringList cellList(int row, int column) const;

    bool mblnEnterAtTop = true;
    bool mblnGridReady = false;
    // Set by a layout placed on the return cell: the window opens the editor there.
    bool editorRequested = false;

private:
    void runLayout(const SheetDef &def);
    void InitGridKoShisan1();
    void placeCursor(int firstRow, int firstColumn, int returnRow, int returnColumn);
    void showMapped(const SheetDef &def);
    void showKoShisan1();
    void showRiekiDividend();
    QString savedName(const SheetDef &def, int section, int entry) const;
    bool taxMarked(const SheetDef &def, int section, int entry) const;
    const SheetDef *kojinFirstSheet() const;
    void showKanGen6();
    void colourSgaRateInput();
    bool autoTotals() const;
    int unitOption() const;

    ZaimuDetailsSession &m_session;
    SheetGrid &m_grid;
    const SheetDef *m_current = nullptr;
};

} // namespace fintrans
