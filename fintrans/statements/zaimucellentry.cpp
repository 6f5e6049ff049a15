/*
 * Takes the text typed into a cell of a financial-statement sheet, checks and normalises it, and
 * stores it as a name, a rate or an amount in yen. ValidateEdit refuses or cleans the text, writes
 * the grid, passes the value to the setter of the session's category and then has the sheets
 * redrawn. The setters find the target from sheet key, row and column, through storeTables or
 * through row lists of their own. With automatic totals on, a stored amount is generally summed
 * into its statement line before the dependent subtotals run in order. The review data is shared
 * state, and the session's key and category must match the sheet in the grid.
 */
#include "zaimucellentry.h"

#include "kabushikiinput.h"
#include "mdlZaimuDetails.h"
#include "sheetgrid.h"
#include "zaimudetailssession.h"
#include "zaimugridkeys.h"
#include "zaimusheets.h"

#include <MdlErrTrap.h>
#include <amounttext.h>
#include <reviewdata.h>

#include <conversion.h>
#include <format.h>
#include <msgbox.h>
#include <variant.h>

#include <array>
#include <cmath>
#include <vector>

namespace fintrans {

namespace {

// These texts are turned into QString with fromUtf8, so the source has to be compiled with UTF-8
// literals. ValidateEdit passes them on in result.message together with the cancel flag.
const char *const kRateMessage = "100%以上は入力出来ません。　";
const char *const kShareMessage = "振分け元の入力金額より多きな金額は入力出来ません。　";
const char *const kSenMessage = "銭の位は３桁以上の数値は入力出来ません。　";

// Selects one of four pairs of breakdown and line sets: P&L or balance sheet, for a corporation
// (Hojin) or a sole proprietor (Kojin). Item and line numbers have a meaning within one family
// alone, so a table's numbers must not be used with another family.
enum class Family { HojinPL, KojinPL, HojinBS, KojinBS };

// A detail group: rows first..last show entries 0.. of breakdown `item`, whose sum is line
// `line`, shown on total row `total` (-1: the group's line shows on its only row).
struct StoreGroup final
{
    int first;
    int last;
    int item;
    int line;
    // With -1 no sheet row matches, and storeTable then treats the entry itself as the line when
    // totals are typed by hand.
    int total = -1;
    // Index of the entry, not its row. In Son4 the group on rows 35 to 38 has 2 here, so row 37 is
    // deducted: entries 500, 300, 100 and 50 give 750.
    int subtracted = -1;   // an entry taken with a minus sign
    // Left at -1, the sum stops at last - first, the last entry that has a row.
    int lastEntry = -1;    // the last entry summed when beyond the rows shown
};

// An entry of its own line (no sum): row → entry of item → line.
struct EntryLine final
{
    int row;
    int item;
    int entry;
    int line;
};

using Subtotal = void (*)();

// Describes how one sheet's rows map to the review data. The rows of groups, singles and
// entryLines must not overlap, since storeTable stops at the first match and looks at singles
// first, then entryLines, then groups.
struct StoreTable final
{
    // Compared with the session's sheet key. It is unique except for KSon1, which has two tables
    // told apart by prefectureOne.
    const char *key;
    Family family;
    std::vector<StoreGroup> groups;
    // Rows whose typed amount goes straight into a line. No breakdown entry is kept and the chain
    // does not run, so a typed subtotal stays as typed until a later entry recomputes it.
    std::vector<std::pair<int, int>> singles;   // (row, line)
    // Run in this order after an entry was summed. The functions take no arguments and work on the
    // shared data, so a subtotal must stand before those built on it.
    std::vector<Subtotal> chain;
    bool prefectureOne = false;   // the table of the prefecture-1 form of the sheet
    // Makes storeTable derive the four allocated amounts of an SG&A item again whenever its sum
    // changes.
    bool sgaReallocation = false;
    std::vector<EntryLine> entryLines = {};
};

// The sole proprietor's current assets are the corporation's too.
void copyKojinCurrentAssets()
{
    ReviewDataSet &d = reviewData();
    d.gtHojinBSLines.Amount[13] = d.gtKojinBSLines.Amount[9];
}

// Builds the tables once, on the first call, and keeps them for the life of the program, so the
// pointers findStoreTable gives out stay valid. Initialisers follow the field order of StoreTable;
// a new field in the middle would shift the trailing flags.
const std::vector<StoreTable> &storeTables()
{
    static const std::vector<StoreTable> tables = [] {
        const std::vector<Subtotal> son1Chain = {CalcHojinGrossProfit, CalcHojinOperatingProfit,
                                                 CalcHojinOrdinaryProfit, CalcHojinPretaxProfit,
                                                 CalcHojinNetProfit, CalcHojinUnappropriatedProfit};
        // The groups on rows 5 to 45, which both forms of KSon1 have in common. Their last group
        // differs in position and is added separately below.
        const std::vector<StoreGroup> kson1Groups = {{5, 6, 0, 0, 7},     {10, 11, 1, 1, 12}, {18, 21, 2, 3, 22},
                                                     {25, 27, 3, 4, 28}, {31, 33, 4, 6, 34}, {37, 44, 5, 7, 45}};
        const std::vector<Subtotal> kson1Chain = {CalcKojinGrossProfit, CalcKojinOperatingProfit, CalcKojinOwnerProfit};
        std::vector<StoreTable> out;
        out.push_back({"Son1", Family::HojinPL,
                       {{5, 7, 0, 0, 8}, {11, 13, 1, 1, 14}, {20, 21, 2, 3, 22}, {26, 27, 3, 4, 28}},
                       {{16, 2}, {31, 5}, {33, 6}, {34, 7}, {35, 8}},
                       son1Chain});
        out.push_back({"Son2", Family::HojinPL,
                       {{5, 6, 4, 9, 8},        {11, 17, 5, 10, 19},    {22, 24, 6, 11, 26},    {29, 30, 7, 12, 32},
                        {35, 37, 8, 13, 39},    {42, 44, 9, 14, 46},    {49, 53, 10, 15, 55},   {58, 62, 11, 16, 64},
                        {67, 70, 12, 17, 72},   {75, 78, 13, 18, 80},   {83, 87, 14, 19, 89},   {92, 95, 15, 20, 96},
                        {99, 101, 16, 21, 102}, {105, 110, 17, 22, 112}, {115, 116, 18, 23, 118}, {121, 124, 19, 24, 126},
                        {129, 129, 20, 25, 131}, {134, 135, 21, 26, 136}, {139, 141, 22, 27, 143}, {146, 148, 23, 28, 150},
                        {153, 167, 24, 29, 169}},
                       {{171, 30}, {173, 31}},
                       {CalcHojinSgaTotal, CalcHojinOperatingProfit, CalcHojinOrdinaryProfit, CalcHojinPretaxProfit,
                        CalcHojinNetProfit, CalcHojinUnappropriatedProfit},
                       false, true});
        out.push_back({"Son3", Family::HojinPL,
                       {{5, 8, 25, 32, 9}, {12, 16, 26, 33, 17}, {23, 25, 27, 35, 26}, {29, 30, 28, 36, 31},
                        {34, 35, 29, 37, 36}, {39, 52, 30, 38, 53}},
                       {{19, 34}, {55, 39}, {56, 40}},
                       {CalcHojinNonOperating, CalcHojinOrdinaryProfit, CalcHojinPretaxProfit, CalcHojinNetProfit,
                        CalcHojinUnappropriatedProfit}});
        // The chain runs on to the unappropriated profit, which would otherwise stay stale.
        out.push_back({"Son4", Family::HojinPL,
                       {{5, 5, 31, 41}, {8, 13, 32, 42, 14}, {20, 20, 33, 44}, {23, 26, 34, 45, 27},
                        {35, 38, 35, 48, 39, 2}, {42, 43, 36, 49, 44}},
                       {{16, 43}, {29, 46}, {32, 47}, {46, 51}},
                       {CalcHojinSpecialGains, CalcHojinSpecialLosses, CalcHojinPretaxProfit, CalcHojinNetProfit,
                        CalcHojinUnappropriatedProfit}});
        std::vector<StoreGroup> kson1 = kson1Groups;
        kson1.push_back({50, 51, 6, 9, 52});
        out.push_back({"KSon1", Family::KojinPL, kson1, {{14, 2}, {47, 8}, {54, 10}, {56, 11}, {57, 12}, {58, 13}},
                       kson1Chain});
        std::vector<StoreGroup> kson1One = kson1Groups;
        kson1One.push_back({57, 58, 6, 9, 59});
        out.push_back({"KSon1", Family::KojinPL, kson1One, {{14, 2}, {54, 8}, {61, 10}, {63, 11}, {64, 12}, {65, 13}},
                       kson1Chain, true});
        out.push_back({"KSon2", Family::KojinPL,
                       {{5, 7, 7, 14, 8},      {11, 12, 8, 15, 13},    {16, 17, 9, 16, 18},    {21, 23, 10, 17, 24},
                        {27, 29, 11, 18, 30},  {33, 36, 12, 19, 37},   {40, 43, 13, 20, 44},   {47, 50, 14, 21, 51},
                        {54, 55, 15, 22, 56},  {59, 61, 16, 23, 62},   {65, 66, 17, 24, 67},   {70, 73, 18, 25, 74},
                        {77, 77, 19, 26},      {80, 82, 20, 27, 83},   {86, 88, 21, 28, 89},   {92, 100, 22, 29, 101}},
                       {{103, 30}, {105, 31}},
                       {CalcKojinSgaTotal, CalcKojinOperatingProfit, CalcKojinOwnerProfit}});
        out.push_back({"KSon3", Family::KojinPL,
                       {{5, 6, 23, 32, 7}, {10, 11, 24, 33, 12}, {18, 20, 25, 35, 21}, {24, 29, 26, 36, 30}},
                       {{14, 34}, {32, 37}, {34, 38}},
                       {CalcKojinNonOperating, CalcKojinOwnerProfit}});
        const std::vector<Subtotal> shisanChain = {CalcHojinCurrentAssets, CalcHojinTotalAssets};
        out.push_back({"Shisan1", Family::HojinBS,
                       {{4, 12, 0, 0, 13}, {16, 18, 1, 1, 19}, {22, 24, 2, 2, 25}, {28, 30, 4, 4, 31},
                        {34, 36, 6, 6, 37}, {40, 44, 7, 7, 45}, {48, 49, 8, 8, 50}, {53, 56, 9, 9, 57},
                        {60, 61, 10, 10, 62}, {65, 75, 11, 11, 76}, {79, 80, 12, 12, 81}},
                       {{83, 13}}, shisanChain});
        out.push_back({"KoShisan2", Family::HojinBS,
                       {{4, 4, 13, 32}, {7, 7, 14, 33}, {10, 12, 15, 34, 13}, {16, 23, 16, 35, 24}},
                       {{26, 36}},
                       {CalcHojinIntangibleAssets, CalcHojinFixedAssets, CalcHojinTotalAssets}});
        out.push_back({"KoShisan3", Family::HojinBS,
                       {{4, 5, 17, 37, 6}, {9, 16, 18, 38, 17}, {20, 22, 19, 39, 23}, {26, 28, 20, 40, 29},
                        {32, 32, 21, 41}, {35, 37, 22, 42, 38}, {41, 48, 23, 43, 49}, {52, 52, 24, 44}},
                       {{54, 45}, {55, 46}},
                       {CalcHojinInvestments, CalcHojinFixedAssets, CalcHojinTotalAssets}});
        out.push_back({"Shisan3", Family::HojinBS,
                       {{4, 4, 25, 47}, {7, 7, 26, 48}, {10, 10, 28, 50}, {13, 13, 29, 51}, {16, 16, 30, 52},
                        {19, 20, 27, 49, 21}},
                       // The totals stand on rows 23 and 24 of the laid-out sheet, where they show.
                       {{23, 54}, {24, 55}},
                       {CalcHojinDeferredAssets, CalcHojinTotalAssets}});
        const std::vector<Subtotal> fusaiChain = {CalcHojinCurrentLiabilities, CalcHojinTotalLiabilities,
                                                  CalcHojinLiabilitiesAndNetAssets};
        // Item 33 sums entries 0-2 although rows 8-9 show two (entry 2 keeps what converters put there).
        out.push_back({"Fusai1", Family::HojinBS,
                       {{4, 4, 32, 56}, {8, 9, 33, 57, 10, -1, 2}, {13, 17, 34, 59, 18}, {21, 23, 35, 60, 24},
                        {27, 29, 36, 61, 30}, {33, 35, 37, 62, 36}, {39, 40, 38, 63, 41}, {44, 45, 39, 64, 46},
                        {49, 53, 40, 65, 54}, {57, 58, 41, 66, 59}, {62, 65, 42, 67, 66}, {69, 76, 43, 68, 77}},
                       {{79, 69}}, fusaiChain});
        out.push_back({"Fusai2", Family::HojinBS,
                       {{4, 4, 44, 70}, {7, 8, 46, 72, 9}, {12, 14, 47, 73, 15}, {18, 21, 48, 74, 22},
                        {25, 25, 45, 71}, {28, 31, 49, 75, 32}},
                       {{34, 76}, {35, 77}},
                       {CalcHojinFixedLiabilities, CalcHojinTotalLiabilities, CalcHojinLiabilitiesAndNetAssets}});
        out.push_back({"Shihon", Family::HojinBS,
                       {{6, 6, 50, 78}, {10, 11, 51, 79, 12}, {16, 19, 52, 80, 20}, {43, 46, 60, 95, 47},
                        {51, 53, 59, 94, 54}, {32, 32, 54, 85}, {61, 61, 58, 93}, {65, 65, 56, 100},
                        {69, 69, 57, 92}, {75, 75, 61, 101}},
                       {{27, 83}, {28, 84}, {39, 91}, {56, 102}, {71, 103}, {77, 96}, {78, 97}},
                       {CalcHojinNetAssets, CalcHojinLiabilitiesAndNetAssets},
                       false, false,
                       {{23, 53, 0, 104}, {24, 53, 1, 81}, {25, 53, 2, 82}, {26, 53, 3, 98},
                        {35, 55, 0, 86}, {36, 55, 1, 87}, {37, 55, 2, 88}, {38, 55, 3, 99}}});
        // The copy into the corporation's lines has to stay behind the two subtotals, or it would
        // carry over the current assets from before the edit.
        out.push_back({"KShisan1", Family::KojinBS,
                       {{4, 10, 0, 0, 11}, {14, 15, 1, 1, 16}, {19, 21, 2, 2, 22}, {25, 26, 4, 4, 27},
                        {30, 31, 5, 5, 32}, {35, 36, 6, 6, 37}, {40, 49, 7, 7, 50}, {53, 53, 8, 8}},
                       {{55, 9}},
                       {CalcKojinCurrentAssets, CalcKojinTotalAssets, copyKojinCurrentAssets}});
        out.push_back({"KShisan2", Family::KojinBS,
                       {{4, 7, 9, 10, 8}, {11, 13, 10, 11, 14}, {17, 20, 11, 12, 21}, {24, 24, 12, 13},
                        {27, 27, 13, 14}, {30, 32, 14, 15, 33}, {36, 40, 15, 16, 41}},
                       {{43, 17}, {45, 18}},
                       {CalcKojinFixedAssets, CalcKojinTotalAssets}});
        const std::vector<Subtotal> kfusaiChain = {CalcKojinCurrentLiabilities, CalcKojinTotalLiabilities,
                                                   CalcKojinLiabilitiesAndCapital};
        out.push_back({"KFusai1", Family::KojinBS,
                       {{4, 4, 16, 19}, {7, 8, 17, 20, 9}, {12, 12, 19, 22}, {15, 18, 20, 23, 19},
                        {22, 23, 21, 24, 24}, {27, 29, 22, 25, 30}, {33, 35, 23, 26, 36}, {39, 48, 24, 27, 49}},
                       {{51, 28}}, kfusaiChain});
        out.push_back({"KFusai2", Family::KojinBS, {{4, 4, 25, 29}, {7, 11, 26, 30, 12}}, {{14, 31}, {16, 32}},
                       {CalcKojinFixedLiabilities, CalcKojinTotalLiabilities, CalcKojinLiabilitiesAndCapital}});
        out.push_back({"KShihon", Family::KojinBS, {{4, 4, 27, 33}, {7, 7, 28, 34}, {10, 10, 29, 35}, {13, 13, 30, 36}},
                       {{15, 37}, {17, 38}}, {CalcKojinCapital, CalcKojinLiabilitiesAndCapital}});
        return out;
    }();
    return tables;
}

// Gives the table of a sheet key, or null when the sheet has none, which storeTable reports as
// NoTable. The prefecture code is read on each call, so changing it switches KSon1 to its other
// table without rebuilding anything.
const StoreTable *findStoreTable(const QString &key)
{
    const bool one = reviewData().glngPrefCode == 1;
    for (const StoreTable &table : storeTables()) {
        // Keys other than KSon1 skip the prefecture test; with it, tables that leave prefectureOne
        // false would not be found for prefecture 1.
        if (key == QLatin1String(table.key) && (key != QLatin1String("KSon1") || table.prefectureOne == one))
            return &table;
    }
    return nullptr;
}

// Returns a reference into the shared review data, so assigning to the result stores the amount.
// KojinBS leaves the switch and is served by the final return, which gives the function a return
// value on every path. Item and entry are passed on unchecked and must come from a store table.
QString &breakdownAmount(Family family, int item, int entry)
{
    ReviewDataSet &d = reviewData();
    switch (family) {
    case Family::HojinPL: return d.gtHojinPLBreakdown.Amount(item, entry);
    case Family::KojinPL: return d.gtKojinPLBreakdown.Amount(item, entry);
    case Family::HojinBS: return d.gtHojinBSBreakdown.Amount(item, entry);
    case Family::KojinBS: break;
    }
    return d.gtKojinBSBreakdown.Amount(item, entry);
}

// The counterpart of breakdownAmount for the detail names, with the same family, item and entry,
// so a name and its amount stay paired.
QString &breakdownName(Family family, int item, int entry)
{
    ReviewDataSet &d = reviewData();
    switch (family) {
    case Family::HojinPL: return d.gtHojinPLBreakdown.Name(item, entry);
    case Family::KojinPL: return d.gtKojinPLBreakdown.Name(item, entry);
    case Family::HojinBS: return d.gtHojinBSBreakdown.Name(item, entry);
    case Family::KojinBS: break;
    }
    return d.gtKojinBSBreakdown.Name(item, entry);
}

// Reaches a statement line by reference. The line number must be valid for the family: a negative
// one would turn into a huge index through the conversion to size_t.
QString &lineAmount(Family family, int line)
{
    ReviewDataSet &d = reviewData();
    const std::size_t l = std::size_t(line);
    switch (family) {
    case Family::HojinPL: return d.gtHojinPLLines.Amount[l];
    case Family::KojinPL: return d.gtKojinPLLines.Amount[l];
    case Family::HojinBS: return d.gtHojinBSLines.Amount[l];
    case Family::KojinBS: break;
    }
    return d.gtKojinBSLines.Amount[l];
}

// A number typed into a cell, separators and spaces taken off ("" stays "").
QString plainNumber(const QString &text)
{
    QString out = text.trimmed();
    // Commas inside the number go, spaces inside it stay: " 1,234 " becomes "1234", while "1 234"
    // is returned unchanged.
    out.remove(QLatin1Char(','));
    return out;
}

// Anything not numeric counts as 0, so sums can run over blank or textual entries without a check
// at each call.
double numberOf(const vb::Variant &value)
{
    return vb::IsNumeric(value) ? VariantToDouble(value) : 0.0;
}

// The text form of the same rule, for amounts that the review data keeps as QString.
double numberOf(const QString &text)
{
    return vb::IsNumeric(text) ? ParseDouble(text) : 0.0;
}

// The SG&A allocation item of a corporation P&L breakdown item (-1: none).
int sgaItemOf(int item)
{
    if (item >= 4 && item <= 14)
        return item - 4;
    if (item >= 17 && item <= 20)
        return item - 6;
    if (item >= 22 && item <= 24)
        return item - 7;
    return -1;
}

bool isKey(const QString &key, std::initializer_list<const char *> keys)
{
    for (const char *k : keys) {
        if (key == QLatin1String(k))
            return true;
    }
    return false;
}

// Keys that SetKengyoCell and SetKanGenCell forward to SetSonCell. SetSonCell must not send one of
// them back, or the setters would call each other without end.
bool isSonKey(const QString &key)
{
    return isKey(key, {"Son1", "Son2", "Son3", "Son4", "Eison1", "Eison2", "Keijyo2", "Tokubetu1", "Tokubetu2"});
}

bool isKanGenKey(const QString &key)
{
    return isKey(key, {"KanGen1", "KanGen2", "KanGen3", "KanGen4", "KanGen5", "KanGen6"});
}

// The order matters: the stored destination code is the index plus one, so 材料費 is 1 and 経費 is 4.
// Reordering the list would change the meaning of codes already stored.
const QStringList &destinations()
{
    static const QStringList names = {QStringLiteral("材料費"), QStringLiteral("労務費"), QStringLiteral("外注費"),
                                      QStringLiteral("経費")};
    return names;
}

} // namespace

ZaimuCellEntry::ZaimuCellEntry(ZaimuDetailsSession &session, SheetGrid &grid, ZaimuSheets &sheets)
    : m_session(session), m_grid(grid), m_sheets(sheets)
{
}

// True when option 7 is 0: totals are computed from the entries. Otherwise the user types them,
// and the setters leave most sums and subtotals alone.
bool ZaimuCellEntry::autoTotals() const
{
    return reviewData().glngReviewOptions[7] == 0;
}

// An amount typed in the input unit, as yen text: thousand-yen input multiplies the number.
QString ZaimuCellEntry::toYen(const QString &text) const
{
    // Text that is not a number passes unchanged, so a cleared cell stays empty instead of
    // becoming 0. With option 6 set, "12" becomes the text for 12000.
    if (reviewData().glngReviewOptions[6] == 0 || !vb::IsNumeric(text))
        return text;
    return AmountText(ParseDouble(text) * 1000.0);
}

// Gives the message for an amount or rate that is out of range, or an empty string when the edit
// may go on. It changes nothing, so ValidateEdit can call it before the first write.
QString ZaimuCellEntry::refusal(int row, int column, const QString &editText) const
{
    const QString &key = m_session.mstrSheetKey;
    // Text that is not numeric is not judged here; ValidateEdit discards or replaces it later.
    // Column 6 of KanGen6 holds a destination name, not an amount, so no numeric limit applies.
    if (!vb::IsNumeric(editText) || (key == QLatin1String("KanGen6") && column == 6))
        return QString();
    const QString text = m_grid.role(row, column) == CellRole::Input ? plainNumber(editText) : editText;
    const double value = ParseDouble(plainNumber(text));
    // The rate column is 7 on KanGen6 and 5 on the cost sheets. Both ends are allowed: 0 and 100
    // pass, 100.5 and -1 are refused.
    const bool rate = (key == QLatin1String("KanGen6") && column == 7)
                      || (isKey(key, {"KanGen1", "KanGen2", "KanGen4"}) && column == 5);
    if (rate && (value < 0.0 || value > 100.0))
        return QString::fromUtf8(kRateMessage);
    // The share in column 6 may equal the amount in column 4 of the same row but not exceed it.
    // Both are compared as shown, before toYen, so they are in the same unit. Without a numeric
    // amount in column 4 a share is refused, even 0.
    if (isKey(key, {"KanGen1", "KanGen2", "KanGen4"}) && column == 6) {
        const QString source = plainNumber(m_grid.text(row, 4));
        if (source.isEmpty() || !vb::IsNumeric(source) || value > ParseDouble(source))
            return QString::fromUtf8(kShareMessage);
    }
    // Counts characters once separators are gone, so "50" passes and "123" does not. Sen run from
    // 0 to 99, a hundred to the yen.
    if (key == QLatin1String("Rieki") && column == 6 && plainNumber(text).size() > 2)
        return QString::fromUtf8(kSenMessage);
    return QString();
}

// Handles one finished edit. Both refusals return before anything is written, so a cancelled edit
// leaves grid and review data as they were. Otherwise two forms of the value are kept apart: text
// goes to the setters without separators for an amount cell, while result.cellText is the
// formatted form for display.
CellEntryResult ZaimuCellEntry::ValidateEdit(int row, int column, const QString &editText)
{
    CellEntryResult result;
    const QString &key = m_session.mstrSheetKey;
    // A detail name cannot be left empty.
    if (column == 3 && editText.trimmed().isEmpty()) {
        result.cancel = true;
        return result;
    }
    if (const QString why = refusal(row, column, editText); !why.isEmpty()) {
        result.cancel = true;
        result.message = why;
        return result;
    }
    const bool amountCell = m_grid.role(row, column) == CellRole::Input;
    QString text = editText;
    const bool kanGen6Destination = key == QLatin1String("KanGen6") && column == 6;
    if (vb::IsNumeric(text)) {
        // A destination cell must end up with one of the four names, because its code is looked up
        // by name. A typed number or an unknown word therefore becomes 経費.
        if (kanGen6Destination)
            text = QStringLiteral("経費");
        else if (amountCell)
            text = plainNumber(text);
    } else if (kanGen6Destination) {
        if (!destinations().contains(text))
            text = QStringLiteral("経費");
    } else if (amountCell) {
        text.clear();   // text in an amount cell is discarded
    }
    if (kanGen6Destination)
        result.cellText = text;
    else if (vb::IsNumeric(text))
        result.cellText = vb::Format(vb::Variant(ParseDouble(plainNumber(text))), "#,###");
    else
        result.cellText = text;
    // The refresh has to come last: the setters may have changed lines and subtotals shown
    // elsewhere on the sheet, and an earlier refresh would draw the old values.
    m_grid.setText(row, column, result.cellText);
    storeByCategory(text, row, column);
    m_sheets.refreshByCategory();
    return result;
}

// The category picks the setter, but the setter still looks at the sheet key, because a category
// can show sheets that belong to another one. An unknown category stores nothing.
void ZaimuCellEntry::storeByCategory(const QString &text, int row, int column)
{
    switch (m_session.mlngCategory) {
    case 0: SetTaiCell(text, row, column); break;
    case 1: SetSonCell(text, row, column); break;
    case 2: SetKanGenCell(text, row, column); break;
    case 3: SetRiekiCell(text, row, column); break;
    case 4: SetKTaiCell(text, row, column); break;
    case 5: SetKSonCell(text, row, column); break;
    case 6:
    case 7: SetKengyoCell(text, row, column); break;
    default: break;
    }
}

// The shared rules over a sheet's store table.
ZaimuCellEntry::Stored ZaimuCellEntry::storeTable(const QString &key, const QString &text, int row, int column)
{
    const StoreTable *table = findStoreTable(key);
    if (!table)
        return Stored::NoTable;
    if (column != 3 && column != 4)
        return Stored::Nothing;
    const Family family = table->family;
    auto runChain = [&] {
        for (Subtotal subtotal : table->chain)
            subtotal();
    };
    for (const auto &[r, line] : table->singles) {
        if (r == row) {
            if (column != 4)
                return Stored::Nothing;
            lineAmount(family, line) = toYen(text);
            return Stored::Line;
        }
    }
    for (const EntryLine &own : table->entryLines) {
        if (own.row != row)
            continue;
        if (column == 3) {
            breakdownName(family, own.item, own.entry) = text;
            return Stored::Name;
        }
        QString &amount = breakdownAmount(family, own.item, own.entry);
        amount = toYen(text);
        // The line follows its entry also with totals typed by hand, since the row shows both; the
        // setting decides just about the chain. Unlike the entry, the line is always a number: an
        // empty entry gives the text for 0.
        lineAmount(family, own.line) = AmountText(numberOf(amount));
        if (!autoTotals())
            return Stored::Entry;
        runChain();
        return Stored::Summed;
    }
    for (const StoreGroup &group : table->groups) {
        // Tested before the row range. The total is taken as typed and no subtotal follows, as for
        // singles.
        if (row == group.total) {
            if (column != 4)
                return Stored::Nothing;
            lineAmount(family, group.line) = toYen(text);
            return Stored::Line;
        }
        if (row < group.first || row > group.last)
            continue;
        // Row to entry: on a group starting at row 11, row 13 is entry 2.
        const int entry = row - group.first;
        if (column == 3) {
            breakdownName(family, group.item, entry) = text;
            return Stored::Name;
        }
        breakdownAmount(family, group.item, entry) = toYen(text);
        if (!autoTotals()) {
            // A one-entry group has no total row to type its line into: the line is the entry.
            if (group.total < 0)
                lineAmount(family, group.line) = AmountText(numberOf(breakdownAmount(family, group.item, entry)));
            return Stored::Entry;
        }
        double sum = 0.0;
        // Entries beyond the visible rows still count when lastEntry says so. On Fusai1, rows 8
        // and 9 show entries 0 and 1, but the loop adds entry 2 as well.
        const int last = group.lastEntry >= 0 ? group.lastEntry : group.last - group.first;
        for (int e = 0; e <= last; ++e) {
            const double value = numberOf(breakdownAmount(family, group.item, e));
            sum += e == group.subtracted ? -value : value;
        }
        lineAmount(family, group.line) = AmountText(sum);
        // The allocated amounts derive from the item's sum, so a new sum makes them stale. They
        // are recomputed from the stored rates, and amounts typed over them earlier are replaced.
        // Items for which sgaItemOf gives -1 are left out.
        if (table->sgaReallocation && reviewData().gtSgaAllocation.Value == 1) {
            const int i = sgaItemOf(group.item);
            if (i >= 0) {
                SgaItem &item = reviewData().gtSgaAllocation.Item[std::size_t(i)];
                for (std::size_t k = 0; k < 4; ++k)
                    item.Allocated[k] = vb::Variant(ApplyRate(vb::Variant(sum), qint32(item.Rate[k])));
            }
        }
        // Comes after the line was written, because the subtotals get no argument and would
        // otherwise work from the previous sum.
        runChain();
        return Stored::Summed;
    }
    return Stored::Nothing;
}

// The fixed-asset register of the tangible fixed assets (columns 3 to 6). True when an amount
// of an asset entry was stored.
bool ZaimuCellEntry::storeKoShisan1(const QString &text, int row, int column)
{
    ReviewDataSet &d = reviewData();
    FixedAssetRegister &reg = d.gtFixedAssetRegister;
    auto &lines = d.gtHojinBSLines.Amount;
    struct Run
    {
        int first, last, entry, line, total;
    };
    static const Run runs[] = {{4, 8, 0, 14, 9}, {10, 14, 5, 17, 15}, {16, 18, 10, 20, 19},
                               {21, 21, 13, 23, -1}, {24, 24, 14, 26, -1}, {25, 25, 15, 27, -1}};
    if (column < 3 || column > 6)
        return false;
    // Total rows: acquisition (4) → L, book value (5) → L + 2, depreciation (6) → L + 1.
    static const std::pair<int, int> totals[] = {{9, 14}, {15, 17}, {19, 20}, {22, 28}};
    for (const auto &[r, line] : totals) {
        if (r == row) {
            const int offset = column == 4 ? 0 : column == 5 ? 2 : column == 6 ? 1 : -1;
            if (offset >= 0)
                lines[std::size_t(line + offset)] = toYen(text);
            return false;
        }
    }
    if (row == 27) {
        // This row has a single line, so columns 4 to 6 all write to it.
        if (column >= 4)
            lines[31] = toYen(text);
        return false;
    }
    for (const Run &run : runs) {
        if (row < run.first || row > run.last)
            continue;
        const std::size_t e = std::size_t(run.entry + row - run.first);
        if (column == 3) {
            reg.Column4[e] = text;
            return false;
        }
        const QString yen = toYen(text);
        QString &acquisition = reg.Column1[e];
        QString &bookValue = reg.Column2[e];
        QString &depreciation = reg.Column3[e];
        (column == 4 ? acquisition : column == 5 ? bookValue : depreciation) = yen;
        const bool totals = autoTotals();
        auto numeric = [](const QString &t) { return !t.isEmpty() && vb::IsNumeric(t); };
        // Depreciation is derived when acquisition or book value changes: 1,000,000 against
        // 400,000 gives 600,000. Without a book value the full acquisition is taken, without an
        // acquisition 0. An amount typed in column 6 stays as typed until one of the other two is
        // edited again.
        if (totals && column == 4) {
            if (!numeric(acquisition) || ParseDouble(acquisition) == 0.0)
                depreciation = QStringLiteral("0");
            else if (!numeric(bookValue))
                depreciation = acquisition;
            else
                depreciation = AmountText(ParseDouble(acquisition) - ParseDouble(bookValue));
        } else if (totals && column == 5) {
            if (!numeric(bookValue))
                depreciation = acquisition;
            else if (!numeric(acquisition))
                depreciation = QStringLiteral("0");
            else
                depreciation = AmountText(ParseDouble(acquisition) - ParseDouble(bookValue));
        }
        // The single-asset rows 21, 24 and 25 need no sum, so their lines are copied from the
        // register also with totals typed by hand. Rows 24 and 25 carry over just the book value.
        if (run.first == 21) {
            lines[23] = acquisition;
            lines[24] = depreciation;
            lines[25] = bookValue;
        } else if (run.first >= 24) {
            lines[26] = reg.Column2[14];
            lines[27] = reg.Column2[15];
        } else if (totals) {
            // The sums are gathered in line order, which is why Column3 comes before Column2:
            // index 0, 1 and 2 go to run.line, + 1 and + 2.
            double sums[3] = {0.0, 0.0, 0.0};
            for (int i = run.entry; i <= run.entry + run.last - run.first; ++i) {
                sums[0] += numberOf(reg.Column1[std::size_t(i)]);
                sums[1] += numberOf(reg.Column3[std::size_t(i)]);
                sums[2] += numberOf(reg.Column2[std::size_t(i)]);
            }
            for (int k = 0; k < 3; ++k)
                lines[std::size_t(run.line + k)] = AmountText(sums[k]);
        }
        // From the inside out: tangible assets first, then fixed assets, then total assets, so
        // that a later subtotal finds the earlier one up to date.
        if (totals) {
            CalcHojinTangibleAssets();
            CalcHojinFixedAssets();
            CalcHojinTotalAssets();
        }
        return true;
    }
    return false;
}

// Keys starting with K belong to the sole proprietor and are skipped here, except the KoShisan
// sheets, which are the corporation's fixed assets in spite of the K.
void ZaimuCellEntry::SetTaiCell(const QString &text, int row, int column)
{
    const QString &key = m_session.mstrSheetKey;
    if (key == QLatin1String("KoShisan1"))
        storeKoShisan1(text, row, column);
    else if (!key.startsWith(QLatin1Char('K')) || key.startsWith(QLatin1String("KoShisan")))
        storeTable(key, text, row, column);
}

// The proprietor's balance sheet uses the corporation's KoShisan sheets for fixed assets. Those
// edits are stored in the corporation's data, and two lines are then copied across. The copy must
// follow the store, which recomputes the corporation's totals.
void ZaimuCellEntry::SetKTaiCell(const QString &text, int row, int column)
{
    const QString &key = m_session.mstrSheetKey;
    ReviewDataSet &d = reviewData();
    // The corporation's fixed-asset sheets: the proprietor's totals follow the corporation's.
    auto mirror = [&d] {
        d.gtKojinBSLines.Amount[17] = d.gtHojinBSLines.Amount[46];
        d.gtKojinBSLines.Amount[18] = d.gtHojinBSLines.Amount[55];
    };
    if (key == QLatin1String("KoShisan1")) {
        if (storeKoShisan1(text, row, column))
            mirror();
        return;
    }
    if (key == QLatin1String("KoShisan2")) {
        if (storeTable(key, text, row, column) == Stored::Summed)
            mirror();
        return;
    }
    if (key == QLatin1String("KoShisan3")) {
        // Caught before the store table, which has no row 57 and would drop the amount.
        if (row == 57 && d.glngPrefCode == 1) {
            // The proprietor's total assets, shown below the corporation's fixed assets.
            if (column == 4)
                d.gtKojinBSLines.Amount[18] = toYen(text);
            return;
        }
        const Stored stored = storeTable(key, text, row, column);
        // This sheet also mirrors after Entry, with totals typed by hand. CalcKojinTotalAssets
        // runs after the copy and so finds the new fixed-asset figures in place.
        if (stored == Stored::Summed || stored == Stored::Entry) {
            mirror();
            CalcKojinTotalAssets();
        }
        return;
    }
    if (key.startsWith(QLatin1Char('K')))
        storeTable(key, text, row, column);
}

// KanGen and Kengyo sheets can be open in this category too and go to their own setters. Those
// handle such keys themselves and do not send them back.
void ZaimuCellEntry::SetSonCell(const QString &text, int row, int column)
{
    const QString &key = m_session.mstrSheetKey;
    if (isKanGenKey(key))
        SetKanGenCell(text, row, column);
    else if (key == QLatin1String("Kengyo"))
        SetKengyoCell(text, row, column);
    else if (key.startsWith(QLatin1String("Son")))
        storeTable(key, text, row, column);
}

void ZaimuCellEntry::SetKSonCell(const QString &text, int row, int column)
{
    const QString &key = m_session.mstrSheetKey;
    if (key == QLatin1String("Kengyo")) {
        SetKengyoCell(text, row, column);
        return;
    }
    if (!key.startsWith(QLatin1String("KSon")))
        return;
    ReviewDataSet &d = reviewData();
    if (key == QLatin1String("KSon1") && d.glngPrefCode == 1 && (row == 48 || row == 49)) {
        // The work in progress of the cost report, carried on the prefecture form.
        const std::size_t entry = std::size_t(row - 48);
        if (column == 3) {
            d.gtCostReportDetails.WipName[entry] = text;
        } else if (column == 4) {
            const QString yen = toYen(text);
            d.gtCostReportDetails.WipAmount[entry] = vb::Variant(yen);
            d.gtCostReportLines.Amount[28 + entry] = vb::Variant(numberOf(yen));
            // The same three subtotals as the chain of KSon1, called here because this branch
            // bypasses storeTable. They run whatever the totals setting.
            CalcKojinGrossProfit();
            CalcKojinOperatingProfit();
            CalcKojinOwnerProfit();
        }
        return;
    }
    storeTable(key, text, row, column);
}

// Serves categories 6 and 7, whose sheets span several groups, so keys of other sheets are
// forwarded first. What remains is the Kengyo sheet itself, with names in column 3 and amounts in
// column 4.
void ZaimuCellEntry::SetKengyoCell(const QString &text, int row, int column)
{
    const QString &key = m_session.mstrSheetKey;
    if (isSonKey(key)) {
        SetSonCell(text, row, column);
        return;
    }
    if (key.startsWith(QLatin1String("KSon"))) {
        SetKSonCell(text, row, column);
        return;
    }
    if (isKanGenKey(key)) {
        SetKanGenCell(text, row, column);
        return;
    }
    if (key != QLatin1String("Kengyo") || (column != 3 && column != 4))
        return;
    ReviewDataSet &d = reviewData();
    // Pairs of sheet row and cost report line. The line number is also the item number of the
    // detail, which has its entry at index 0.
    static const std::pair<int, int> entryRows[] = {{4, 6},   {10, 7},  {16, 8}, {22, 9}, {26, 11},
                                                    {30, 13}, {35, 0},  {36, 1}, {40, 4}};
    static const std::pair<int, int> lineRows[] = {{8, 6}, {14, 7}, {20, 8}, {24, 10}, {28, 12}, {38, 3}, {42, 5}};
    for (const auto &[r, line] : entryRows) {
        if (r != row)
            continue;
        if (column == 3) {
            d.gtKengyoCostDetails.Name(line, 0) = text;
            return;
        }
        const QString yen = toYen(text);
        d.gtKengyoCostDetails.Amount(line, 0) = vb::Variant(yen);
        // Lines shown on their entry row alone follow it also with totals typed by hand.
        const bool ownRow = line != 6 && line != 7 && line != 8;
        if (ownRow && !autoTotals())
            d.gtKengyoCostLines.Amount[std::size_t(line)] = vb::Variant(numberOf(yen));
        if (autoTotals()) {
            // The line is set before the report is computed, so the computation starts from the
            // new amount.
            d.gtKengyoCostLines.Amount[std::size_t(line)] = vb::Variant(numberOf(yen));
            CalcKengyoCostReport();
        }
        return;
    }
    if (column != 4)
        return;
    const vb::Variant value(numberOf(toYen(text)));
    for (const auto &[r, line] : lineRows) {
        if (r == row)
            d.gtKengyoCostLines.Amount[std::size_t(line)] = value;
    }
    if (row == 32 || row == 37) {
        // Both lines of the manufacturing cost, without recomputing the report.
        d.gtKengyoCostLines.Amount[14] = value;
        d.gtKengyoCostLines.Amount[2] = value;
    }
}

// Stores an edit of the appropriation sheet: names in column 3, amounts in column 4, and the sen
// of the dividend per share in column 6. Detail and line numbers are the same here, as on the
// Kengyo sheet.
void ZaimuCellEntry::SetRiekiCell(const QString &text, int row, int column)
{
    if (m_session.mstrSheetKey != QLatin1String("Rieki") || (column != 3 && column != 4 && column != 6))
        return;
    ReviewDataSet &d = reviewData();
    auto &lines = d.gtAppropriationLines.Amount;
    static const std::pair<int, int> entryRows[] = {{12, 1}, {15, 2}, {18, 3}, {27, 6},  {30, 7},  {34, 8},
                                                    {37, 9}, {40, 10}, {41, 11}, {44, 12}, {50, 14}, {51, 15},
                                                    {54, 16}, {57, 17}, {60, 18}, {63, 19}};
    static const std::pair<int, int> lineRows[] = {{20, 4}, {23, 5}, {46, 13}, {65, 20}, {69, 21}};
    for (const auto &[r, line] : entryRows) {
        if (r != row)
            continue;
        if (column == 3) {
            d.gtAppropriationDetails.Name(line, 0) = text;
        } else {
            const QString yen = toYen(text);
            d.gtAppropriationDetails.Amount(line, 0) = vb::Variant(yen);
            // The line follows its entry under both totals settings; the setting decides just
            // whether CalcAppropriation runs afterwards.
            lines[std::size_t(line)] = vb::Variant(numberOf(yen));
            if (autoTotals())
                CalcAppropriation();
        }
    }
    for (const auto &[r, line] : lineRows) {
        if (r == row && column != 3)
            lines[std::size_t(line)] = vb::Variant(numberOf(toYen(text)));
    }
    // The dividend per share: yen in column 4, sen in column 6, never converted to the unit.
    if (row == 31 && column == 4) {
        d.gtAppropriationDetails.Amount(22, 0) = vb::Variant(text);
        lines[22] = vb::Variant(numberOf(text));
    } else if (row == 31 && column == 6) {
        d.gtAppropriationDetails.Amount(23, 0) = vb::Variant(text);
        lines[23] = vb::Variant(numberOf(text));
    }
    if (row == 30) {
        const qint32 shares = d.glngIssuedShares[std::size_t(d.gbytCurrentPeriod)];
        double yen = 0.0;
        double sen = 0.0;
        if (shares != 0) {
            const PerShareAmount perShare = DividendPerShare(numberOf(lines[7]), double(shares));
            yen = ParseDouble(perShare.yen);
            sen = ParseDouble(perShare.sen);
        }
        d.gtAppropriationDetails.Amount(22, 0) = vb::Variant(yen);
        d.gtAppropriationDetails.Amount(23, 0) = vb::Variant(sen);
        lines[22] = vb::Variant(yen);
        lines[23] = vb::Variant(sen);
    }
}

// Stores an edit of the cost report sheets. Columns 3 to 6 are name, amount, side-business rate
// and side-business share. Name, rate and share edits return early; an amount on the first four
// sheets runs to the end, where the grand total is rebuilt.
void ZaimuCellEntry::SetKanGenCell(const QString &text, int row, int column)
{
    const QString &key = m_session.mstrSheetKey;
    if (isSonKey(key)) {
        SetSonCell(text, row, column);
        return;
    }
    if (key == QLatin1String("Kengyo")) {
        SetKengyoCell(text, row, column);
        return;
    }
    if (!isKanGenKey(key))
        return;
    ReviewDataSet &d = reviewData();
    if (key == QLatin1String("KanGen6")) {
        storeKanGen6(text, row, column);
        return;
    }
    CostReportDetails &c = d.gtCostReportDetails;
    auto &values = d.gtCostReportLines.Amount;
    // KanGen6 has already left the method, so the last digit gives 0 to 4 here.
    const int sheet = key.right(1).toInt() - 1;   // 0 material .. 4 work in progress
    const int entry = row - 4;
    if (column == 3) {
        // Number of names per sheet. The check against it keeps the raw pointer access below
        // inside the arrays: sheet 3 takes rows 4 to 40, entries 0 to 36.
        const int counts[] = {5, 15, 4, 37, 2};
        if (entry < 0 || entry >= counts[sheet])
            return;
        QString *names[] = {c.MaterialName.data(), c.LabourName.data(), c.SubcontractName.data(), c.ExpenseName.data(),
                            c.WipName.data()};
        names[sheet][entry] = text;
        return;
    }
    // Work in progress has no rate or share. Returning here also keeps index 4 away from the
    // pointer arrays below, which have four elements.
    if (sheet == 4) {
        if (column == 4 && (row == 4 || row == 5)) {
            const QString yen = toYen(text);
            c.WipAmount[std::size_t(entry)] = vb::Variant(yen);
            values[std::size_t(28 + entry)] = vb::Variant(numberOf(yen));
        }
        return;
    }
    KengyoBunTable &bun = m_session.mtKengyoBun;
    // Subcontracting, index 2, has no rates or shares; the null pointer marks that and is tested
    // before use.
    std::array<QString, 51> *rates[] = {&bun.KanGen1Rate, &bun.KanGen2Rate, nullptr, &bun.KanGen4Rate};
    std::array<QString, 51> *shares[] = {&bun.KanGen1Amount, &bun.KanGen2Amount, nullptr, &bun.KanGen4Amount};
    // A share as yen digits, rounded to whole yen as it shows ("" stays "").
    auto yenDigits = [](double yen) { return vb::Format(vb::Variant(yen), "#,###").remove(QLatin1Char(',')); };
    // nearbyint rounds halves to the even neighbour in the default rounding mode, so 12.5 becomes
    // 12 and 13.5 becomes 14. The rate itself is stored as typed.
    auto wholeRate = [](const QString &rate) { return qint32(std::nearbyint(numberOf(rate))); };
    if (column == 5 || column == 6) {
        if (!rates[sheet] || entry < 0 || entry > 50)
            return;
        const std::size_t e = std::size_t(entry);
        // A new rate recomputes the share from the amount shown in column 4, converted to yen
        // first. A typed share leaves the rate untouched.
        if (column == 5) {
            (*rates[sheet])[e] = text;
            (*shares[sheet])[e] = yenDigits(ApplyRate(vb::Variant(numberOf(toYen(plainNumber(m_grid.text(row, 4))))),
                                                      wholeRate(text)));
        } else {
            (*shares[sheet])[e] = vb::IsNumeric(text) ? AmountText(numberOf(toYen(text))) : QString();
        }
        return;
    }
    if (column != 4)
        return;
    const bool totals = autoTotals();
    auto sum = [](const auto &amounts, int from, int to) {
        double total = 0.0;
        for (int i = from; i <= to; ++i)
            total += numberOf(amounts[std::size_t(i)]);
        return total;
    };
    // The side-business share of element e after its amount was stored.
    auto followShare = [&](int e, const QString &yen) {
        if (!rates[sheet] || e < 0 || e > 50)
            return;
        QString &share = (*shares[sheet])[std::size_t(e)];
        if (d.gtReviewExtra.Numbers[1] == 1)
            share = yenDigits(ApplyRate(vb::Variant(numberOf(yen)), wholeRate((*rates[sheet])[std::size_t(e)])));
        else if (numberOf(yen) <= 0.0)
            share = QStringLiteral("0");
        else if (numberOf(share) > numberOf(yen))
            share = yen;
    };
    const QString yen = toYen(text);
    switch (sheet) {
    case 0:
        if (row >= 4 && row <= 8) {
            c.MaterialAmount[std::size_t(entry)] = vb::Variant(yen);
            if (totals) {
                // Entry 3 is deducted; as the sum has already added it once, it is taken off
                // twice. Entries 100, 500, 20, 80 and 10 add up to 710, and 710 - 160 = 550.
                values[0] = vb::Variant(sum(c.MaterialAmount, 0, 4) - 2.0 * numberOf(c.MaterialAmount[3]));
                followShare(entry, yen);
            }
        } else if (row == 13) {
            values[0] = vb::Variant(numberOf(yen));
        }
        break;
    case 1: {
        auto labourTotals = [&] {
            values[1] = vb::Variant(sum(c.LabourAmount, 0, 14));
            values[2] = vb::Variant(sum(c.LabourAmount, 11, 14));
        };
        if (row >= 4 && row <= 18) {
            c.LabourAmount[std::size_t(entry)] = vb::Variant(yen);
            if (totals) {
                labourTotals();
                followShare(entry, yen);
            }
        } else if (row == 19) {
            values[2] = vb::Variant(numberOf(yen));
        } else if (row == 20 || row == 21) {
            (row == 20 ? d.gtSgaAllocation.Total1 : d.gtSgaAllocation.Total2) = vb::Variant(yen);
            if (totals) {
                labourTotals();
                // Shares are indexed by row - 4 throughout, hence 16 and 17 for rows 20 and 21,
                // though these two amounts are kept outside LabourAmount.
                followShare(row == 20 ? 16 : 17, yen);
            }
        } else if (row == 24) {
            values[1] = vb::Variant(numberOf(yen));
        }
        break;
    }
    case 2:
        if (row >= 4 && row <= 7)
            c.SubcontractAmount[std::size_t(entry)] = vb::Variant(yen);
        else if (row == 8)
            d.gtSgaAllocation.Total3 = vb::Variant(yen);
        else if (row == 9)
            d.gtSgaAllocation.Total4 = vb::Variant(yen);
        else if (row == 12)
            values[3] = vb::Variant(numberOf(yen));
        if (totals && row >= 4 && row <= 9)
            values[3] = vb::Variant(sum(c.SubcontractAmount, 0, 3));
        break;
    case 3:
        if (row >= 4 && row <= 40) {
            c.ExpenseAmount[std::size_t(entry)] = vb::Variant(yen);
            if (totals)
                values[4] = vb::Variant(sum(c.ExpenseAmount, 0, 36));
            values[5] = vb::Variant(sum(c.ExpenseAmount, 12, 20));
            followShare(entry, yen);
        } else if (row == 45) {
            values[4] = vb::Variant(numberOf(yen));
        }
        break;
    default:
        break;
    }
    values[6] = vb::Variant(numberOf(values[0]) + numberOf(values[1]) + numberOf(values[3]) + numberOf(values[4]));
}

// Brings the destination shown on a KanGen6 row in line with checkedDestination. It returns true
// when the cell was changed, after storing the new code and refreshing the sheets, and false when
// there was nothing to correct.
bool ZaimuCellEntry::correctDestination(int row)
{
    if (m_session.mstrSheetKey != QLatin1String("KanGen6") || row < 6 || row > 94 || (row - 6) % 5 == 4)
        return false;
    const QString text = m_grid.text(row, 6);
    const QString checked = checkedDestination(row, text);
    if (checked == text)
        return false;
    m_grid.setText(row, 6, checked);
    // Blocks are five rows high with four allocations each. Row 18 gives 12 / 5 = 2 and 12 % 5 =
    // 2: the third allocation of item 2. The fifth row of a block was excluded above.
    SgaItem &item = reviewData().gtSgaAllocation.Item[std::size_t((row - 6) / 5)];
    item.Destination[std::size_t((row - 6) % 5)] = qint32(destinations().indexOf(checked) + 1);
    m_sheets.refreshByCategory();
    return true;
}

// An allocation of an SG&A item: rows 6 + 5i + k (k 0-3), columns 6 to 8.
void ZaimuCellEntry::storeKanGen6(const QString &text, int row, int column)
{
    // Row 94 is the last allocation of item 17, so this test keeps the item index within 0 to 17.
    if (row < 6 || row > 94 || column < 6 || column > 8)
        return;
    const int i = (row - 6) / 5;
    const int k = (row - 6) % 5;
    if (k == 4)
        return;
    SgaItem &item = reviewData().gtSgaAllocation.Item[std::size_t(i)];
    const std::size_t slot = std::size_t(k);
    if (column == 6) {
        const qsizetype code = destinations().indexOf(text);
        // An unknown name falls back to 4, the code of 経費, the same default that ValidateEdit
        // uses.
        item.Destination[slot] = code >= 0 ? qint32(code + 1) : 4;
    } else if (column == 7) {
        item.Rate[slot] = std::nearbyint(numberOf(text));
        // The item's amount is on the first row of its block, not on the row edited. The rate is
        // applied to the figure as shown and the result is then converted to yen, whereas
        // SetKanGenCell converts first.
        const double shown = numberOf(plainNumber(m_grid.text(6 + 5 * i, 4)));
        item.Allocated[slot] = vb::Variant(numberOf(toYen(AmountText(ApplyRate(vb::Variant(shown), qint32(item.Rate[slot]))))));
    } else {
        item.Allocated[slot] = vb::Variant(numberOf(toYen(text)));
    }
    // Set after a destination, rate or amount was stored; the early returns above leave it as it
    // was.
    m_sheets.mblnSgaAllocEdited = true;
}

} // namespace fintrans
