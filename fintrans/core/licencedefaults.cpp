/*
 * Puts a licence data set into its starting state: cleared records, marks, names from the string
 * table, tax settings and texts for the equity and notes tables. Each step works on the data set
 * it is given, and an overload without arguments applies it to licenceData(). ResetLicenceDataSet
 * runs the steps in an order that matters, because assigning an empty record also wipes the marks,
 * names and zeroes stored in it. The tables of spans are expanded by small templates that trust
 * their indexes, so a changed span has to fit the array it addresses.
 */
#include "licencedefaults.h"

#include "licencedata.h"
#include "mdlRegControl.h"
#include "resstrings.h"

#include <conversion.h>

#include <initializer_list>

namespace fintrans {

namespace {

// Rows `first` to `last` of `line`.
struct Span
{
    int line;
    int first;
    int last;
};

// Names: rows `first` to `last` of `line` get the string-table entries from `id` on, or the
// fixed `text` when there is one.
struct NameSpan
{
    int line;
    int first;
    int last;
    // Not used when text is set, which is why the fixed-text spans pass 0.
    int id;
    const char *text = nullptr;
};

// Only writes ones and never clears a cell, so the grid has to be emptied beforehand for the marks
// to be exactly those listed.
template<typename GridT>
void mark(GridT &grid, std::initializer_list<Span> spans)
{
    for (const Span &span : spans)
        for (int row = span.first; row <= span.last; ++row)
            grid(span.line, row) = 1;
}

template<typename GridT>
void name(GridT &grid, std::initializer_list<NameSpan> spans)
{
    for (const NameSpan &span : spans) {
        for (int row = span.first; row <= span.last; ++row) {
            const QString text = span.text ? QString::fromUtf8(span.text) : resString(span.id + row - span.first);
            // An empty string-table entry leaves the cell as it was instead of blanking it.
            if (!text.isEmpty())
                grid(span.line, row) = text;
        }
    }
}

// Fills first to last inclusive, so last has to be below N. Unlike name(), it also stores an empty
// entry, replacing what was there.
template<std::size_t N>
void names(std::array<QString, N> &into, int first, int last, int id)
{
    for (int i = first; i <= last; ++i)
        into[std::size_t(i)] = resString(id + i - first);
}

// The counterpart of mark() for plain arrays: the ranges are inclusive, and entries outside them
// keep their value.
template<typename T, std::size_t N>
void markEntries(std::array<T, N> &marks, std::initializer_list<std::pair<int, int>> ranges)
{
    for (const auto &[first, last] : ranges)
        for (int i = first; i <= last; ++i)
            marks[std::size_t(i)] = 1;
}

// Shared by ResetLicenceMarkDefaults and SetLicenceCostReportMarks, so that both give the same
// marks. Each of them empties the record first, since nothing is unmarked here.
void markCostReport(CostReportDetails &cost)
{
    markEntries(cost.MaterialMark, {{0, 10}});
    markEntries(cost.LabourMark, {{4, 4}, {11, 15}});
    markEntries(cost.SubcontractMark, {{0, 10}});
    markEntries(cost.ExpenseMark, {{0, 2}, {4, 5}, {8, 8}, {10, 10}, {19, 19}, {21, 30}, {34, 36}});
    markEntries(cost.WipMark, {{0, 1}});
}

template<std::size_t N>
void zeroes(std::array<vb::Variant, N> &values)
{
    // Stores a 16-bit integer zero explicitly, so the cells do not depend on what a
    // default-constructed Variant holds.
    values.fill(vb::Variant(qint16(0)));
}

// The order is the row order: ResetLicenceEquityTables copies entry i to row i, for rows 0 to 6.
const char *const kEquityRows[] = {"前期末残高", "当期変動額", "新株の発行", "剰余金の配当",
                                   "当期純利益", "自己株式の処分", "過年度税効果調整額"};

} // namespace

// gtLicHojinPLBreakdown and gtLicKojinPLBreakdown are not cleared here, although their line tables
// are; ResetLicenceMarkDefaults clears them together with setting their marks.
void ResetLicenceBreakdowns(LicenceDataSet &d)
{
    d.gtLicHojinBSBreakdown = {};
    d.gtLicHojinBSLines = {};
    d.gtLicFixedAssetRegister = {};
    d.gtLicFixedAssetRegister3 = {};
    d.gtLicHojinPLLines = {};
    d.gtLicHojinPLTaxExcluded = {};
    d.gtLicKojinBSBreakdown = {};
    d.gtLicKojinBSLines = {};
    d.gtLicKojinPLLines = {};
    d.gtLicKojinPLTaxExcluded = {};
}

// Leaves gtLicCostReportSections default-constructed. ResetLicenceMarkDefaults fills its values
// with zeroes, so it has to run after this step for them to last.
void ResetLicenceDetailRecords(LicenceDataSet &d)
{
    d.gtLicCostReportLines = {};
    d.gtLicCostReportSections = {};
    d.gtLicAppropriationDetails = {};
    d.gtLicAppropriationLines = {};
    d.gtLicKengyoCostDetails = {};
    d.gtLicKengyoCostLines = {};
    d.gtLicKengyoCostAmounts = {};
}

// Each record is emptied before it is marked, which drops its names as well;
// SetLicenceDefaultNames has to follow to put them back.
void ResetLicenceMarkDefaults(LicenceDataSet &d)
{
    d.gtLicHojinPLBreakdown = {};
    mark(d.gtLicHojinPLBreakdown.TaxMark,
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {8, 0, 1}, {9, 0, 2}, {10, 0, 4}, {11, 0, 4},
          {12, 0, 3}, {13, 0, 3}, {14, 0, 4}, {16, 0, 1}, {17, 0, 4}, {19, 0, 1}, {19, 3, 3},
          {24, 0, 1}, {24, 4, 12}, {26, 0, 0}, {32, 0, 0}, {34, 0, 0}, {30, 10, 11}});
    d.gtLicKojinPLBreakdown = {};
    mark(d.gtLicKojinPLBreakdown.TaxMark,
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 3}, {3, 1, 1}, {4, 0, 2}, {5, 0, 4}, {6, 0, 0}, {10, 0, 1},
          {11, 0, 2}, {12, 0, 3}, {13, 0, 3}, {14, 0, 3}, {15, 0, 1}, {16, 0, 1}, {18, 0, 1},
          {18, 3, 3}, {22, 0, 1}, {22, 3, 7}, {24, 0, 0}, {26, 4, 5}});
    d.gtLicCostReportDetails = {};
    markCostReport(d.gtLicCostReportDetails);
    // Only these six arrays are set; the structure itself is not emptied here.
    CostReportSections &sections = d.gtLicCostReportSections;
    zeroes(sections.Material);
    zeroes(sections.Labour);
    zeroes(sections.Subcontract);
    zeroes(sections.Expense);
    zeroes(sections.Wip);
    zeroes(sections.Lines);
}

// Run this after the steps that empty the records, or the names are lost again. It does not clear
// anything itself, so cells without a span keep what they hold.
void SetLicenceDefaultNames(LicenceDataSet &d)
{
    name(d.gtLicHojinBSBreakdown.Name,
         {{0, 0, 8, 17620}, {1, 0, 2, 17629}, {2, 0, 2, 17632}, {4, 0, 2, 17635}, {5, 0, 0, 17638},
          {6, 0, 2, 17639}, {7, 0, 4, 17642}, {8, 0, 1, 17647}, {9, 0, 3, 17649}, {10, 0, 1, 17653},
          {11, 0, 10, 17655}, {12, 0, 1, 17666}, {13, 0, 0, 17700}, {14, 0, 0, 17701}, {15, 0, 0, 17702},
          {16, 0, 7, 17710}, {17, 0, 1, 17735}, {18, 0, 2, 17737}, {19, 0, 2, 17740}, {20, 0, 2, 17743},
          {21, 0, 0, 17746}, {22, 0, 1, 17747}, {23, 0, 7, 17749}, {24, 0, 0, 17757}, {25, 0, 0, 17780},
          {26, 0, 0, 17781}, {27, 0, 1, 17782}, {28, 0, 0, 17784}, {29, 0, 0, 17785}, {30, 0, 0, 17786},
          {31, 0, 0, 17787}, {32, 0, 0, 17815}, {33, 0, 1, 17816}, {34, 0, 4, 17818}, {35, 0, 2, 17823},
          {36, 0, 2, 17826}, {37, 0, 2, 17829}, {38, 0, 1, 17832}, {39, 0, 1, 17834}, {40, 0, 4, 17836},
          {41, 0, 1, 17841}, {42, 0, 3, 17843}, {43, 0, 6, 17847}, {43, 7, 7, 0, "未払消費税"},
          {44, 0, 0, 17865}, {45, 0, 0, 17866}, {46, 0, 1, 17867}, {47, 0, 1, 17869}, {48, 0, 3, 17871},
          {49, 0, 3, 17875}, {50, 0, 0, 17910}, {51, 0, 2, 17911}, {52, 0, 3, 17914}, {53, 0, 2, 17918},
          {54, 0, 0, 17921}, {55, 0, 3, 17922}, {56, 0, 0, 17926}, {57, 0, 0, 17929}, {58, 0, 0, 17930},
          {59, 0, 3, 17931}, {60, 0, 3, 17935}});
    // Thirteen names, entries 17680 to 17692, go into the register that ResetLicenceBreakdowns
    // empties.
    names(d.gtLicFixedAssetRegister.Column4, 0, 12, 17680);
    name(d.gtLicHojinPLBreakdown.Name,
         {{0, 0, 2, 17950}, {1, 0, 2, 17953}, {2, 0, 0, 17956}, {2, 1, 1, 17956}, {3, 0, 0, 17957},
          {3, 1, 1, 17957}, {4, 0, 1, 17961}, {5, 0, 6, 17963}, {6, 0, 2, 17970}, {7, 0, 1, 17973},
          {8, 0, 1, 17975}, {8, 2, 2, 0, "その他２"}, {9, 0, 2, 17977}, {10, 0, 4, 17980}, {11, 0, 4, 17985},
          {12, 0, 3, 17990}, {13, 0, 3, 17994}, {14, 0, 4, 17998}, {15, 0, 3, 18003}, {16, 0, 1, 18007},
          {16, 2, 2, 0, "その他２"}, {17, 0, 4, 18009}, {17, 5, 5, 0, "その他４"}, {18, 0, 1, 18014},
          {19, 0, 3, 18016}, {20, 0, 0, 18020}, {21, 0, 1, 18022}, {22, 0, 2, 18024}, {23, 0, 2, 18027},
          {24, 0, 14, 18030}, {25, 0, 3, 18060}, {26, 0, 4, 18064}, {27, 0, 2, 18070}, {28, 0, 1, 18073},
          {29, 0, 1, 18075}, {30, 0, 9, 18077}, {30, 10, 10, 0, "その他４"}, {30, 11, 11, 0, "その他５"},
          {31, 0, 0, 18095}, {32, 0, 5, 18096}, {33, 0, 0, 18120}, {34, 0, 3, 18121}, {35, 0, 3, 18126},
          {36, 0, 1, 18130}, {37, 0, 0, 18132}, {38, 0, 0, 18117}, {39, 0, 0, 18133}, {40, 0, 0, 18134},
          {41, 0, 0, 18135}, {42, 0, 0, 18136}});
    name(d.gtLicKojinBSBreakdown.Name,
         {{0, 0, 6, 18165}, {1, 0, 1, 18172}, {2, 0, 2, 18174}, {4, 0, 1, 18177}, {5, 0, 1, 18179},
          {6, 0, 1, 18181}, {7, 0, 9, 18183}, {8, 0, 0, 18193}, {9, 0, 3, 18210}, {10, 0, 2, 18214},
          {11, 0, 3, 18217}, {12, 0, 0, 18203}, {13, 0, 0, 18204}, {14, 0, 2, 18221}, {15, 0, 4, 18224},
          {16, 0, 0, 18250}, {17, 0, 1, 18251}, {19, 0, 0, 18253}, {20, 0, 3, 18254}, {21, 0, 1, 18258},
          {22, 0, 2, 18260}, {23, 0, 2, 18263}, {24, 0, 8, 18266}, {24, 9, 9, 0, "未払消費税"},
          {25, 0, 0, 18285}, {26, 0, 4, 18286}, {27, 0, 0, 18300}, {28, 0, 0, 18301}, {29, 0, 0, 18302},
          {30, 0, 0, 18303}});
    name(d.gtLicKojinPLBreakdown.Name,
         {{0, 0, 1, 18325}, {1, 0, 1, 18327}, {2, 0, 3, 18329}, {3, 0, 2, 18333}, {4, 0, 2, 18336},
          {5, 0, 7, 18339}, {6, 0, 1, 18347}, {7, 0, 2, 18355}, {8, 0, 1, 18358}, {9, 0, 1, 18360},
          {10, 0, 1, 18362}, {10, 2, 2, 0, "その他２"}, {11, 0, 2, 18364}, {12, 0, 3, 18367},
          {13, 0, 3, 18371}, {14, 0, 3, 18375}, {15, 0, 1, 18379}, {16, 0, 1, 18381},
          {16, 2, 2, 0, "その他２"}, {17, 0, 1, 18383}, {18, 0, 3, 18385}, {19, 0, 0, 18389},
          {20, 0, 2, 18390}, {21, 0, 2, 18393}, {22, 0, 8, 18396}, {23, 0, 1, 18410}, {24, 0, 1, 18412},
          {25, 0, 2, 18415}, {26, 0, 3, 18418}, {26, 4, 4, 0, "その他４"}, {26, 5, 5, 0, "その他５"}});
    CostReportDetails &cost = d.gtLicCostReportDetails;
    names(cost.MaterialName, 0, 4, 18450);
    names(cost.LabourName, 0, 15, 18460);
    names(cost.SubcontractName, 0, 3, 18480);
    names(cost.ExpenseName, 0, 36, 18490);
    names(cost.WipName, 0, 1, 18530);
    name(d.gtLicAppropriationDetails.Name, {{0, 0, 0, 18630}, {1, 0, 0, 18631}, {2, 0, 0, 18632},
                                            {3, 0, 0, 18633}, {4, 0, 0, 18634}});
    for (int line = 6; line <= 9; ++line)
        d.gtLicAppropriationDetails.Name(line, 0) = resString(18635 + line - 6);
    for (int line = 10; line <= 21; ++line)
        d.gtLicAppropriationDetails.Name(line, 0) = resString(18640 + line - 10);
    for (int line = 0; line <= 5; ++line)
        d.gtLicKengyoCostDetails.Name(line, 0) = resString(18712 + line);
    d.gtLicKengyoCostDetails.Name(6, 0) = resString(18700);
    d.gtLicKengyoCostDetails.Name(7, 0) = resString(18702);
    d.gtLicKengyoCostDetails.Name(8, 0) = resString(18704);
    for (int line = 9; line <= 14; ++line)
        d.gtLicKengyoCostDetails.Name(line, 0) = resString(18706 + line - 9);
}

void SetLicenceTaxSetting(LicenceDataSet &d)
{
    const QString application = QStringLiteral("Oribel");
    const QString section = QStringLiteral("TaxSetting");
    // Collected in a local record and stored at the end, so the data set gets a complete setting.
    // Each value has its own try block: one that cannot be read or converted keeps its default
    // from TaxSetting and does not stop the others.
    TaxSetting tax;
    try {
        // True is kept as -1 and false as 0, the Visual Basic form of a Boolean.
        tax.InputMode = vb::CBool(vb::Variant(ReadRegString(application, section, QStringLiteral("InputTax"),
                                                            QStringLiteral("True")))) ? -1 : 0;
    } catch (...) {
    }
    try {
        tax.Rate = vb::CSng(vb::Variant(ReadRegString(application, section, QStringLiteral("TaxValue"),
                                                      QStringLiteral("5"))));
    } catch (...) {
    }
    try {
        tax.Rounding = vb::CByte(vb::Variant(ReadRegString(application, section, QStringLiteral("UnderPoint"),
                                                           QStringLiteral("0"))));
    } catch (...) {
    }
    tax.Value = vb::Variant(qint16(0));
    d.gtLicTaxSetting = tax;
}

void ResetLicenceSeparateItems(LicenceDataSet &d)
{
    // Section s of the corporation items: names `count` entries from `id` on.
    const int hojin[][2] = {{10, 18730}, {8, 18741}, {8, 18749}, {7, 18759}, {4, 18766}};
    // Same layout as the table above, count and then first entry. Both tables start at 18730 and
    // so share string-table entries: the first section here takes 18730 to 18738, the first one
    // above 18730 to 18739.
    const int kojin[][2] = {{9, 18730}, {5, 18739}, {9, 18744}, {5, 18753}};
    for (HojinSeparateItems &items : d.gtLicHojinSeparateItems) {
        // Emptied first, so that positions beyond a section's count end up without a name. Each
        // period receives the same names.
        items = {};
        for (int s = 0; s < 5; ++s)
            for (int i = 0; i < hojin[s][0]; ++i)
                items.Name[std::size_t(s)][std::size_t(i)] = resString(hojin[s][1] + i);
    }
    for (KojinSeparateItems &items : d.gtLicKojinSeparateItems) {
        items = {};
        for (int s = 0; s < 4; ++s)
            for (int i = 0; i < kojin[s][0]; ++i)
                items.Name[std::size_t(s)][std::size_t(i)] = resString(kojin[s][1] + i);
    }
}

void ResetLicenceOptions(LicenceDataSet &d)
{
    d.glngLicOptions.fill(0);
}

void ResetLicenceTrades(LicenceDataSet &d)
{
    d.gtLicLicensedTrades = {};
}

// Rows 16 to 48 of the equity table get no name and stay as the empty record leaves them.
void ResetLicenceEquityTables(LicenceDataSet &d)
{
    for (EquityChanges &equity : d.gtLicEquityChanges) {
        equity = {};
        for (int row = 0; row < 7; ++row)
            equity.RowName[std::size_t(row)] = QString::fromUtf8(kEquityRows[row]);
        // 0xFF10 is the full-width digit zero, so row 7 gets the digit １ and row 14 the digit ８.
        // The formula yields a single character and holds only up to ９.
        for (int row = 7; row <= 14; ++row)
            equity.RowName[std::size_t(row)] = QStringLiteral("その他") + QString(QChar(0xFF10 + row - 6));
        equity.RowName[15] = QStringLiteral("株主資本以外の項目の当期変動額(純額)");
        equity.RowName[49] = QStringLiteral("当期変動額合計");
        equity.RowName[50] = QStringLiteral("当期末残高");
        // Has to follow the emptying of the record above, which would otherwise replace these
        // integer zeroes with default values.
        equity.Amount.cells.fill(vb::Variant(qint16(0)));
    }
    for (ZaimuNotesTable &table : d.gtLicZaimuNotesTable) {
        table = {};
        for (int i = 0; i <= 80; ++i) {
            // Entries 5 and 9 to 11 are left out because they get texts of their own below. Entry
            // 12, entries 27 to 40 and entries 47 to 80 match no case and stay as the cleared
            // table has them.
            const bool none = (i >= 0 && i <= 4) || (i >= 6 && i <= 8) || (i >= 13 && i <= 26) || (i >= 41 && i <= 46);
            if (none)
                table.Text[std::size_t(i)] = QStringLiteral("該当なし");
            else if (i == 5)
                table.Text[5] = QStringLiteral("消費税抜処理");
            else if (i >= 9 && i <= 11)
                table.Text[std::size_t(i)] = QStringLiteral("0");
        }
    }
}

// Resets the cost report alone, without touching gtLicCostReportSections. Emptying the details
// also removes the names that SetLicenceDefaultNames gave them, and only the marks are put back.
void SetLicenceCostReportMarks(LicenceDataSet &d)
{
    d.gtLicCostReportLines = {};
    d.gtLicCostReportDetails = {};
    markCostReport(d.gtLicCostReportDetails);
}

// These overloads look up licenceData() at each call, so while a LicenceDataOverride is alive they
// change its data set and not the library-wide one.
void ResetLicenceBreakdowns() { ResetLicenceBreakdowns(licenceData()); }
void ResetLicenceDetailRecords() { ResetLicenceDetailRecords(licenceData()); }
void ResetLicenceMarkDefaults() { ResetLicenceMarkDefaults(licenceData()); }
void SetLicenceDefaultNames() { SetLicenceDefaultNames(licenceData()); }
void SetLicenceTaxSetting() { SetLicenceTaxSetting(licenceData()); }
void ResetLicenceSeparateItems() { ResetLicenceSeparateItems(licenceData()); }
void ResetLicenceOptions() { ResetLicenceOptions(licenceData()); }
void ResetLicenceTrades() { ResetLicenceTrades(licenceData()); }
void ResetLicenceEquityTables() { ResetLicenceEquityTables(licenceData()); }
void SetLicenceCostReportMarks() { SetLicenceCostReportMarks(licenceData()); }

// Clearing comes before marking, and marking before naming, because the later steps write into
// records that the earlier ones empty. The header, the application, the stored lists, the staff
// and the gtLicHojinZaimu and gtLicKojinZaimu records are not touched, so this alone does not
// remove everything an earlier file left.
void ResetLicenceDataSet(LicenceDataSet &d)
{
    ResetLicenceBreakdowns(d);
    ResetLicenceDetailRecords(d);
    ResetLicenceMarkDefaults(d);
    SetLicenceDefaultNames(d);
    SetLicenceTaxSetting(d);
    ResetLicenceSeparateItems(d);
    ResetLicenceOptions(d);
    ResetLicenceTrades(d);
    ResetLicenceEquityTables(d);
}

void ResetLicenceDataSet()
{
    ResetLicenceDataSet(licenceData());
}

} // namespace fintrans
