#pragma once

// What each statement detail line is and which breakdown rows feed it.
//
// The detail line records (gtHojinBSLines, gtHojinPLLines, gtKojinBSLines, gtKojinPLLines, the
// cost report, the appropriation and the side-business cost report) have a numbering of their
// own. A line is either the sum of a few rows of one breakdown line (a section), a value taken
// from the fixed-asset register or the cost-report details, a subtotal of other lines, or not
// rebuilt at all. The tables behind these accessors are the one statement of that mapping; the
// rebuild of the detail lines walks them group by group and runs the subtotals in between.

#include <QString>

#include <span>

namespace fintrans {

enum class DetailRecord { HojinBS, HojinPL, KojinBS, KojinPL, CostReport, Appropriation, KengyoCost };
enum class BreakdownTable { HojinBS, HojinPL, KojinBS, KojinPL };

// The layout type of a period as the detail lines read it: 1 is the net-assets layout, every
// other value the old capital layout.
inline constexpr int kNetAssetsLayout = 1;
// The prefecture whose sole proprietors enter fixed assets on the corporation's sheets and
// whose old-layout corporations show only three deferred assets.
inline constexpr int kPrefectureHokkaido = 1;

enum class DetailSource : unsigned char {
    None,           // not filled by the rebuild in this layout and prefecture: stays empty
    Breakdown,      // the sum of a section of a breakdown table
    Register,       // the fixed-asset register
    Subtotal,       // computed from other lines of the record
    NotRebuilt,     // receivables and payables (3, 58; individual 3, 21): empty, in no total
    Copy,           // copied unchanged from one cell elsewhere (see the constants below)
    CostDetails,    // sums of sections of gtCostReportDetails
    DetailsColumn0, // column 0 of gtAppropriationDetails / gtKengyoCostDetails, as it is
};

struct DetailLineInfo final
{
    const char *name;       // UTF-8; "" when the line has no name of its own
    const char *newName;    // name under the net-assets layout; nullptr: the same as name
    DetailSource oldSource; // what fills the line under the old layout
    DetailSource newSource; // ... and under the net-assets layout
    bool deducted = false;  // enters the totals above it with a minus sign
};

// The lines in use of a record, indexed by line; lines past the end are spare.
std::span<const DetailLineInfo> detailLineInfos(DetailRecord record);

// What fills a line for a period's layout type and the prefecture code; None outside the
// lines in use. The prefecture rules are applied here: in Hokkaido the individual fixed-asset
// lines 10-16 stay empty and line 17 is a copy, and under the old layout the corporation's
// deferred-asset lines 47, 48, 52 and 53 stay empty.
DetailSource detailLineSource(DetailRecord record, int line, int layoutType, int prefCode);

// The default name of a line (empty where the line has none or is not used in that layout).
QString detailLineName(DetailRecord record, int line, int layoutType, int prefCode);

// One section: the detail line receives the sum of the numeric amounts of rows firstRow to
// lastRow of one breakdown line; the amount of subtractedRow, when it is not -1, enters with
// a minus sign instead.
struct DetailSection final
{
    int breakdownLine;
    int detailLine;
    int firstRow;
    int lastRow;
    int subtractedRow = -1;
};

// The section groups in the order the rebuild visits them; after each group the subtotals
// that depend on it run, so later groups read totals that are already up to date.
enum class SectionGroup {
    HojinCurrentAssets,
    HojinIntangibleAssets,
    HojinInvestments,
    HojinDeferredAssets,
    HojinCurrentLiabilities,
    HojinFixedLiabilities,
    HojinCapital,   // capital (old layout) or net assets (new layout)
    HojinSales,
    HojinSga,
    HojinNonOperating,
    HojinSpecialGains,
    HojinLossesAndTaxes,
    KojinCurrentAssets,
    KojinFixedAssets,
    KojinCurrentLiabilities,
    KojinFixedLiabilities,
    KojinCapital,
    KojinSales,
    KojinSga,
    KojinNonOperating,
};
inline constexpr SectionGroup kSectionGroups[] = {
    SectionGroup::HojinCurrentAssets,      SectionGroup::HojinIntangibleAssets, SectionGroup::HojinInvestments,
    SectionGroup::HojinDeferredAssets,     SectionGroup::HojinCurrentLiabilities,
    SectionGroup::HojinFixedLiabilities,   SectionGroup::HojinCapital,          SectionGroup::HojinSales,
    SectionGroup::HojinSga,                SectionGroup::HojinNonOperating,     SectionGroup::HojinSpecialGains,
    SectionGroup::HojinLossesAndTaxes,     SectionGroup::KojinCurrentAssets,    SectionGroup::KojinFixedAssets,
    SectionGroup::KojinCurrentLiabilities, SectionGroup::KojinFixedLiabilities, SectionGroup::KojinCapital,
    SectionGroup::KojinSales,              SectionGroup::KojinSga,              SectionGroup::KojinNonOperating,
};

BreakdownTable sectionGroupSource(SectionGroup group);
DetailRecord sectionGroupTarget(SectionGroup group);

// The sections of a group for a layout type and prefecture code (empty for the individual
// fixed assets in Hokkaido).
std::span<const DetailSection> detailSections(SectionGroup group, int layoutType, int prefCode);

// Rows of gtFixedAssetRegister (Column1 acquisition cost, Column2 book value, Column3
// accumulated depreciation) and the corporation balance-sheet lines they fill. A summed group
// writes the text form of the sums of its numeric cells; a copied one copies the cell texts
// of its single row unchanged (an empty cell gives an empty line). -1: no such line.
struct RegisterGroup final
{
    int firstRow;
    int lastRow;
    int costLine;
    int depreciationLine;
    int bookValueLine;
    bool summed;
};
std::span<const RegisterGroup> fixedAssetRegisterGroups();

// The cost-report lines: each term adds (sign 1) or subtracts (sign -1) the amounts of rows
// firstRow to lastRow of one section of gtCostReportDetails.
enum class CostSection { Material, Labour, Subcontract, Expense };
struct CostReportTerm final
{
    int line;
    CostSection section;
    int firstRow;
    int lastRow;
    int sign;
};
std::span<const CostReportTerm> costReportTerms();

// Single cells that a line copies.
inline constexpr int kCostReportWipSwitchLine = 30;       // := Cost(30) of the current period
inline constexpr int kKojinPLLabourOutsourcingLine = 5;   // := breakdown cell (3, 1), when numeric
inline constexpr int kKojinPLLabourBreakdownLine = 3;
inline constexpr int kKojinPLLabourOutsourcingRow = 1;
inline constexpr int kKojinBSFixedAssetsLine = 17;        // Hokkaido: := corporation line 46
inline constexpr int kHojinBSFixedAssetsLine = 46;
// The appropriation and side-business lines first take column 0 of their details, entries
// 0 to these bounds.
inline constexpr int kAppropriationCopiedLines = 41;
inline constexpr int kKengyoCostCopiedLines = 21;

// The SG&A allocation items of gtSgaAllocation (0-17; 18-20 are spare and have no name) and
// the names of the allocation destination codes 1-4 (others: empty).
inline constexpr int kSgaItems = 21;
inline constexpr int kSgaNamedItems = 18;
// Each item has seven allocation columns; columns 0 and 1 go to the completed-construction cost
// report, 2 and 3 to the side-business cost report.
inline constexpr int kSgaColumns = 7;
inline constexpr int kSgaConstructionColumns[] = {0, 1};
inline constexpr int kSgaKengyoColumns[] = {2, 3};
QString sgaItemName(int item);
QString sgaDestinationName(int code);

} // namespace fintrans
