/*
 * Turns breakdown tables into the numbered line records of balance sheets, profit and loss
 * statements and cost reports, then derives every subtotal by fixed line arithmetic. A rebuild
 * empties the main records, copies each group of section sums in, and runs the matching Calc
 * function before anything that reads its result. The Calc functions take no arguments and return
 * nothing: they meet only through the shared reviewData() lines, so calling one before its inputs
 * are current leaves a stale subtotal. The SG&A sums read an allocation table, and the
 * corporation's SG&A total deducts from it. The label functions at the end are separate from the
 * arithmetic and derive short captions from names the user entered.
 */
#include "mdlZaimuDetails.h"

#include <amounttext.h>
#include <detaillines.h>
#include <reviewdata.h>
#include <statementnumbering.h>

#include <conversion.h>

#include <QStringList>

#include <initializer_list>

namespace fintrans {

namespace {

ReviewDataSet &data()
{
    return reviewData();
}

template<int N>
double at(const DetailLines<N> &record, int line)
{
    return ParseDouble(record.Amount[line]);
}

// Lines first..last in order, leaving out the excluded ones whatever they hold.
template<int N>
double range(const DetailLines<N> &record, int first, int last, std::initializer_list<int> excluded = {})
{
    double sum = 0;
    for (int line = first; line <= last; ++line) {
        bool skip = false;
        for (int e : excluded)
            skip = skip || e == line;
        if (!skip)
            sum += at(record, line);
    }
    return sum;
}

// Subtotals go back as text and the next Calc function parses them again, so AmountText must
// produce a form that ParseDouble reads.
template<int N>
void put(DetailLines<N> &record, int line, double value)
{
    record.Amount[line] = AmountText(value);
}

// Counterpart of at() for the records that hold variants instead of amount text.
template<std::size_t N>
double lineValue(const std::array<vb::Variant, N> &amounts, int line)
{
    return VariantToDouble(amounts[line]);
}

int currentPeriod()
{
    return data().gbytCurrentPeriod;
}

// A current period outside the layout slots counts as layout type 0, which also keeps the array
// index in range.
int currentLayoutType()
{
    const int period = currentPeriod();
    return period < kPeriodSlots ? data().glngZaimuLayoutType[period] : 0;
}

bool isHokkaido()
{
    return data().glngPrefCode == kPrefectureHokkaido;
}

} // namespace

// Corporation balance sheet ------------------------------------------------------------------

void CalcHojinCurrentAssets()
{
    auto &l = data().gtHojinBSLines;
    put(l, 13, range(l, 0, 11, {3}) - at(l, 12));
}

void CalcHojinTangibleAssets()
{
    auto &l = data().gtHojinBSLines;
    put(l, 28, at(l, 14) + at(l, 17) + at(l, 20) + at(l, 23));
    put(l, 29, at(l, 15) + at(l, 18) + at(l, 21) + at(l, 24));
    const double bookValue = at(l, 16) + at(l, 19) + at(l, 22) + at(l, 25);
    put(l, 30, bookValue);
    put(l, 31, at(l, 26) + at(l, 27) + bookValue);
}

void CalcHojinIntangibleAssets()
{
    auto &l = data().gtHojinBSLines;
    put(l, 36, range(l, 32, 35));
}

void CalcHojinInvestments()
{
    auto &l = data().gtHojinBSLines;
    put(l, 45, range(l, 37, 43) - at(l, 44));
}

void CalcHojinFixedAssets()
{
    auto &l = data().gtHojinBSLines;
    put(l, 46, at(l, 31) + at(l, 36) + at(l, 45));
}

void CalcHojinDeferredAssets()
{
    auto &l = data().gtHojinBSLines;
    put(l, 54, range(l, 47, 53));
}

void CalcHojinTotalAssets()
{
    auto &l = data().gtHojinBSLines;
    put(l, 55, at(l, 13) + at(l, 46) + at(l, 54));
}

void CalcHojinCurrentLiabilities()
{
    auto &l = data().gtHojinBSLines;
    put(l, 69, range(l, 56, 68, {58}));
}

void CalcHojinFixedLiabilities()
{
    auto &l = data().gtHojinBSLines;
    put(l, 76, range(l, 70, 75));
}

void CalcHojinTotalLiabilities()
{
    auto &l = data().gtHojinBSLines;
    put(l, 77, at(l, 69) + at(l, 76));
}

void CalcHojinCapital()
{
    auto &l = data().gtHojinBSLines;
    put(l, 83, at(l, 81) + at(l, 82) + at(l, 98));
    put(l, 84, at(l, 80) + at(l, 81) + at(l, 82) + at(l, 98));
    put(l, 89, at(l, 86) + at(l, 87) + at(l, 88) + at(l, 99));
    // Without an unappropriated profit the earned-surplus total keeps what it holds.
    if (vb::parseNumber(l.Amount[90]))
        put(l, 91, at(l, 85) + at(l, 86) + at(l, 87) + at(l, 88) + at(l, 99) + at(l, 90));
    put(l, 96, at(l, 78) + at(l, 79) + at(l, 80) + at(l, 81) + at(l, 82) + at(l, 98) + at(l, 85) + at(l, 86)
                   + at(l, 87) + at(l, 88) + at(l, 99) + at(l, 90) + at(l, 92) + at(l, 93) + at(l, 94)
                   - at(l, 95));
}

void CalcHojinNetAssets()
{
    auto &l = data().gtHojinBSLines;
    const double otherCapitalSurplus = at(l, 104) + at(l, 81) + at(l, 82) + at(l, 98);
    put(l, 83, otherCapitalSurplus);
    const double capitalSurplus = at(l, 80) + otherCapitalSurplus;
    put(l, 84, capitalSurplus);
    const double earnedSurplus = at(l, 85) + at(l, 86) + at(l, 87) + at(l, 88) + at(l, 99);
    put(l, 91, earnedSurplus);
    const double shareholdersEquity = at(l, 78) + at(l, 79) + capitalSurplus + earnedSurplus - at(l, 95) + at(l, 94);
    put(l, 102, shareholdersEquity);
    const double valuation = at(l, 93) + at(l, 100) + at(l, 92);
    put(l, 103, valuation);
    put(l, 96, shareholdersEquity + valuation + at(l, 101));
}

void CalcHojinLiabilitiesAndNetAssets()
{
    auto &l = data().gtHojinBSLines;
    put(l, 97, at(l, 77) + at(l, 96));
}

// Corporation profit and loss ----------------------------------------------------------------

void CalcHojinGrossProfit()
{
    auto &l = data().gtHojinPLLines;
    put(l, 2, at(l, 0) + at(l, 1));
    put(l, 5, at(l, 3) + at(l, 4));
    const double construction = at(l, 0) - at(l, 3);
    put(l, 6, construction);
    const double sideBusiness = at(l, 1) - at(l, 4);
    put(l, 7, sideBusiness);
    put(l, 8, construction + sideBusiness);
}

void CalcHojinSgaTotal()
{
    auto &l = data().gtHojinPLLines;
    // What is allocated to the cost reports is no longer an administrative expense.
    double total = range(l, 9, 29);
    for (int item = 0; item < kSgaItems; ++item)
        total -= GetSgaItemAllocated(item);
    put(l, 30, total);
}

void CalcHojinOperatingProfit()
{
    auto &l = data().gtHojinPLLines;
    put(l, 31, at(l, 8) - at(l, 30));
}

void CalcHojinNonOperating()
{
    auto &l = data().gtHojinPLLines;
    put(l, 34, at(l, 32) + at(l, 33));
    put(l, 39, range(l, 35, 38));
}

void CalcHojinOrdinaryProfit()
{
    auto &l = data().gtHojinPLLines;
    put(l, 40, at(l, 31) + at(l, 34) - at(l, 39));
}

void CalcHojinSpecialGains()
{
    auto &l = data().gtHojinPLLines;
    put(l, 43, at(l, 41) + at(l, 42));
}

void CalcHojinSpecialLosses()
{
    auto &l = data().gtHojinPLLines;
    put(l, 46, at(l, 44) + at(l, 45));
}

void CalcHojinPretaxProfit()
{
    auto &l = data().gtHojinPLLines;
    put(l, 47, at(l, 40) + at(l, 43) - at(l, 46));
}

void CalcHojinNetProfit()
{
    auto &l = data().gtHojinPLLines;
    const double taxes = at(l, 48) + at(l, 49);
    put(l, 50, taxes);
    put(l, 51, at(l, 47) - taxes);
}

void CalcHojinUnappropriatedProfit()
{
    auto &l = data().gtHojinPLLines;
    put(l, 58, at(l, 51) + at(l, 52) + at(l, 53) + at(l, 54) + at(l, 55) - at(l, 56) - at(l, 57));
}

// Individual balance sheet -------------------------------------------------------------------

void CalcKojinCurrentAssets()
{
    auto &l = data().gtKojinBSLines;
    put(l, 9, range(l, 0, 7, {3}) - at(l, 8));
}

void CalcKojinFixedAssets()
{
    auto &l = data().gtKojinBSLines;
    put(l, 17, range(l, 10, 16));
}

void CalcKojinTotalAssets()
{
    auto &l = data().gtKojinBSLines;
    put(l, 18, at(l, 9) + at(l, 17));
}

void CalcKojinCurrentLiabilities()
{
    auto &l = data().gtKojinBSLines;
    put(l, 28, range(l, 19, 27, {21}));
}

void CalcKojinFixedLiabilities()
{
    auto &l = data().gtKojinBSLines;
    put(l, 31, at(l, 29) + at(l, 30));
}

void CalcKojinTotalLiabilities()
{
    auto &l = data().gtKojinBSLines;
    put(l, 32, at(l, 28) + at(l, 31));
}

void CalcKojinCapital()
{
    auto &l = data().gtKojinBSLines;
    put(l, 37, at(l, 33) + at(l, 34) - at(l, 35) + at(l, 36));
}

void CalcKojinLiabilitiesAndCapital()
{
    auto &l = data().gtKojinBSLines;
    put(l, 38, at(l, 32) + at(l, 37));
}

// Individual profit and loss -----------------------------------------------------------------

void CalcKojinGrossProfit()
{
    ReviewDataSet &d = data();
    auto &l = d.gtKojinPLLines;
    put(l, 2, at(l, 0) + at(l, 1));
    // Line 5 is the labour-outsourcing part of line 4 and is never added to the cost.
    const double constructionCost = at(l, 3) + at(l, 4) + at(l, 6) + at(l, 7);
    put(l, 8, constructionCost);
    const QString &outsourcing =
        d.gtKojinPLBreakdown.Amount(kKojinPLLabourBreakdownLine, kKojinPLLabourOutsourcingRow);
    // The outsourcing line is refreshed only when the breakdown cell holds a number; otherwise it
    // keeps its present content. None of the totals here depend on it.
    if (vb::parseNumber(outsourcing))
        put(l, kKojinPLLabourOutsourcingLine, ParseDouble(outsourcing));
    put(l, 10, constructionCost + at(l, 9));
    const double construction = at(l, 0) - constructionCost;
    put(l, 11, construction);
    const double sideBusiness = at(l, 1) - at(l, 9);
    put(l, 12, sideBusiness);
    put(l, 13, construction + sideBusiness);
}

void CalcKojinSgaTotal()
{
    auto &l = data().gtKojinPLLines;
    put(l, 30, range(l, 14, 29));
}

void CalcKojinOperatingProfit()
{
    auto &l = data().gtKojinPLLines;
    put(l, 31, at(l, 13) - at(l, 30));
}

void CalcKojinNonOperating()
{
    auto &l = data().gtKojinPLLines;
    put(l, 34, at(l, 32) + at(l, 33));
    put(l, 37, at(l, 35) + at(l, 36));
}

void CalcKojinOwnerProfit()
{
    auto &l = data().gtKojinPLLines;
    put(l, 38, at(l, 31) + at(l, 34) - at(l, 37));
}

// Side-business cost report ------------------------------------------------------------------

void CalcKengyoCostReport()
{
    auto &a = data().gtKengyoCostLines.Amount;
    // Line 9, the outsourced processing, is a part of line 8 and not added again.
    const double manufacturing = lineValue(a, 6) + lineValue(a, 7) + lineValue(a, 8);
    a[10] = manufacturing;
    const double withOpening = manufacturing + lineValue(a, 11);
    a[12] = withOpening;
    const double produced = withOpening - lineValue(a, 13);
    a[14] = produced;
    a[2] = produced;
    const double available = lineValue(a, 0) + lineValue(a, 1) + produced;
    a[3] = available;
    a[5] = available - lineValue(a, 4);
}

// SG&A allocation ----------------------------------------------------------------------------

double GetSgaItemAllocated(int item)
{
    // An item outside the table yields 0 and does not index past the array.
    if (item < 0 || item >= kSgaItems)
        return 0;
    double sum = 0;
    for (const vb::Variant &allocated : data().gtSgaAllocation.Item[item].Allocated)
        sum += VariantToDouble(allocated);
    return sum;
}

double SumSgaAllocated(int kind)
{
    // Kind 1 covers columns 0 and 1, kind 0 covers columns 0 to 3, and any other value covers
    // columns 2 and 3. The loop stops at kSgaNamedItems, while GetSgaItemAllocated accepts items
    // up to kSgaItems.
    const int first = kind == 1 || kind == 0 ? 0 : 2;
    const int last = kind == 1 ? 1 : 3;
    double sum = 0;
    for (int item = 0; item < kSgaNamedItems; ++item) {
        for (int column = first; column <= last; ++column)
            sum += VariantToDouble(data().gtSgaAllocation.Item[item].Allocated[column]);
    }
    return sum;
}

double SumSgaAllocatedTo(int report, int element, int group)
{
    const int first = report == 1 ? 0 : 2;
    // Destination codes are one higher than element numbers: element 2 looks for code 3. Any
    // element outside 0 to 3 looks for code 0 and so collects the amounts stored with that
    // destination.
    const int code = element >= 0 && element <= 3 ? element + 1 : 0;
    auto inGroup = [group](int item) {
        // Items from 18 up belong to neither group, so the sums for groups 1 and 2 need not add up
        // to the sum for all items.
        const bool taxed = (item >= 4 && item <= 11) || item == 13 || item == 17;
        if (group == 1)
            return taxed;
        if (group == 2)
            return (item >= 0 && item <= 3) || item == 12 || (item >= 14 && item <= 16);
        return true;
    };
    double sum = 0;
    for (int item = 0; item < kSgaItems; ++item) {
        if (!inGroup(item))
            continue;
        const SgaItem &sga = data().gtSgaAllocation.Item[item];
        // Each report has two neighbouring columns, each with its own destination, so one item can
        // contribute to two different elements.
        for (int column = first; column <= first + 1; ++column) {
            if (sga.Destination[column] == code)
                sum += VariantToDouble(sga.Allocated[column]);
        }
    }
    return sum;
}

// Rebuild ------------------------------------------------------------------------------------

namespace {

// Both row bounds are inclusive. With rows of 300, 200 and 50 and the last one marked as
// subtracted, the section gives 450.
template<typename Table>
double sectionSum(const Table &table, const DetailSection &section)
{
    double sum = 0;
    for (int row = section.firstRow; row <= section.lastRow; ++row) {
        const double amount = ParseDouble(table.Amount(section.breakdownLine, row));
        sum += row == section.subtractedRow ? -amount : amount;
    }
    return sum;
}

// A line is written for each section even when its rows are blank; the sum is then 0.
template<typename Table, int N>
void runSections(const Table &table, DetailLines<N> &lines, std::span<const DetailSection> sections)
{
    for (const DetailSection &section : sections)
        put(lines, section.detailLine, sectionSum(table, section));
}

// The layout and prefecture decide which sections exist, and the group's source decides both the
// table read and the record written. The two always go in pairs, so a corporation table never
// fills an individual's record.
void runGroup(SectionGroup group, int layoutType, int prefCode)
{
    ReviewDataSet &d = data();
    const std::span<const DetailSection> sections = detailSections(group, layoutType, prefCode);
    switch (sectionGroupSource(group)) {
    case BreakdownTable::HojinBS:
        runSections(d.gtHojinBSBreakdown, d.gtHojinBSLines, sections);
        break;
    case BreakdownTable::HojinPL:
        runSections(d.gtHojinPLBreakdown, d.gtHojinPLLines, sections);
        break;
    case BreakdownTable::KojinBS:
        runSections(d.gtKojinBSBreakdown, d.gtKojinBSLines, sections);
        break;
    case BreakdownTable::KojinPL:
        runSections(d.gtKojinPLBreakdown, d.gtKojinPLLines, sections);
        break;
    }
}

template<int N>
void clearLines(DetailLines<N> &lines)
{
    lines = DetailLines<N>();
}

// Fills the tangible asset lines from the register, so it must run before CalcHojinTangibleAssets.
void runFixedAssetRegister()
{
    ReviewDataSet &d = data();
    const FixedAssetRegister &reg = d.gtFixedAssetRegister;
    auto &l = d.gtHojinBSLines;
    for (const RegisterGroup &group : fixedAssetRegisterGroups()) {
        // A summed group needs all three target lines to be valid, since they are used unchecked.
        // The register's columns are not in the order of the lines: column 1 is cost, column 2
        // book value and column 3 depreciation.
        if (group.summed) {
            double cost = 0, depreciation = 0, bookValue = 0;
            for (int row = group.firstRow; row <= group.lastRow; ++row) {
                cost += ParseDouble(reg.Column1[row]);
                depreciation += ParseDouble(reg.Column3[row]);
                bookValue += ParseDouble(reg.Column2[row]);
            }
            put(l, group.costLine, cost);
            put(l, group.depreciationLine, depreciation);
            put(l, group.bookValueLine, bookValue);
        } else {
            // Single rows are copied as typed, so an empty cell stays an empty line.
            if (group.costLine >= 0)
                l.Amount[group.costLine] = reg.Column1[group.firstRow];
            if (group.depreciationLine >= 0)
                l.Amount[group.depreciationLine] = reg.Column3[group.firstRow];
            // A negative cost or depreciation line means the group has none, but the book value
            // line must exist for every group.
            l.Amount[group.bookValueLine] = reg.Column2[group.firstRow];
        }
    }
}

double costSectionCell(const CostReportDetails &details, CostSection section, int row)
{
    switch (section) {
    case CostSection::Material:
        return VariantToDouble(details.MaterialAmount[row]);
    case CostSection::Labour:
        return VariantToDouble(details.LabourAmount[row]);
    case CostSection::Subcontract:
        return VariantToDouble(details.SubcontractAmount[row]);
    case CostSection::Expense:
        break;
    }
    // Expense cells are read here, after the switch, so any section value without a return of its
    // own would also be read as an expense.
    return VariantToDouble(details.ExpenseAmount[row]);
}

void runCostReport()
{
    ReviewDataSet &d = data();
    // Several terms may feed one line, each with its own sign, so the sums are collected here and
    // stored only when complete. A term's line must lie between 0 and 5.
    std::array<double, 6> lines{};
    for (const CostReportTerm &term : costReportTerms()) {
        for (int row = term.firstRow; row <= term.lastRow; ++row)
            lines[term.line] += term.sign * costSectionCell(d.gtCostReportDetails, term.section, row);
    }
    for (std::size_t line = 0; line < lines.size(); ++line)
        d.gtCostReportLines.Amount[line] = lines[line];
    const int period = currentPeriod();
    if (period < kPeriods) {
        // The statement holds the switch as 1/0 in thousand yen; this record holds yen (1000/0),
        // so that posting the record back divides it to the same 1/0.
        const vb::Variant &statementSwitch = d.gtHojinZaimu[period].Cost[kHojinCostWipSwitch];
        d.gtCostReportLines.Amount[kCostReportWipSwitchLine] =
            vb::IsNumeric(statementSwitch) ? vb::Variant(VariantToDouble(statementSwitch) * 1000.0) : statementSwitch;
    }
}

// Inputs for each section are loaded just before the subtotal that reads them, and subtotals run
// before the totals built on them. Moving a step ahead of its inputs would make it add emptied
// lines as 0.
void rebuild(int layoutType, bool threeDeferredInHokkaidoAlways)
{
    ReviewDataSet &d = data();
    const int pref = d.glngPrefCode;
    const bool newLayout = layoutType == kNetAssetsLayout;

    // Starting from empty records matters because the sections vary with layout and prefecture: a
    // line that the present choice does not fill would otherwise keep an amount from an earlier
    // rebuild.
    clearLines(d.gtHojinBSLines);
    clearLines(d.gtHojinPLLines);
    clearLines(d.gtKojinBSLines);
    clearLines(d.gtKojinPLLines);
    d.gtCostReportLines = VariantLines<41>();

    runGroup(SectionGroup::HojinCurrentAssets, layoutType, pref);
    CalcHojinCurrentAssets();
    runFixedAssetRegister();
    CalcHojinTangibleAssets();
    runGroup(SectionGroup::HojinIntangibleAssets, layoutType, pref);
    CalcHojinIntangibleAssets();
    runGroup(SectionGroup::HojinInvestments, layoutType, pref);
    CalcHojinInvestments();
    CalcHojinFixedAssets();
    if (pref == kPrefectureHokkaido) {
        // Hokkaido's sole proprietors enter their fixed assets on the corporation's sheets.
        d.gtKojinBSLines.Amount[kKojinBSFixedAssetsLine] = d.gtHojinBSLines.Amount[kHojinBSFixedAssetsLine];
        // The individual's current assets are not loaded yet, so this total holds fixed assets
        // only until it is computed again further down.
        CalcKojinTotalAssets();
    }
    // Only the deferred asset group can be switched to layout 0; all other groups keep the layout
    // passed in.
    const int deferredLayout = threeDeferredInHokkaidoAlways && pref == kPrefectureHokkaido ? 0 : layoutType;
    runGroup(SectionGroup::HojinDeferredAssets, deferredLayout, pref);
    CalcHojinDeferredAssets();
    CalcHojinTotalAssets();
    runGroup(SectionGroup::HojinCurrentLiabilities, layoutType, pref);
    CalcHojinCurrentLiabilities();
    runGroup(SectionGroup::HojinFixedLiabilities, layoutType, pref);
    CalcHojinFixedLiabilities();
    CalcHojinTotalLiabilities();
    runGroup(SectionGroup::HojinCapital, layoutType, pref);
    if (newLayout)
        CalcHojinNetAssets();
    else
        CalcHojinCapital();
    CalcHojinLiabilitiesAndNetAssets();

    runGroup(SectionGroup::HojinSales, layoutType, pref);
    CalcHojinGrossProfit();
    runGroup(SectionGroup::HojinSga, layoutType, pref);
    CalcHojinSgaTotal();
    CalcHojinOperatingProfit();
    runGroup(SectionGroup::HojinNonOperating, layoutType, pref);
    CalcHojinNonOperating();
    CalcHojinOrdinaryProfit();
    runGroup(SectionGroup::HojinSpecialGains, layoutType, pref);
    CalcHojinSpecialGains();
    runGroup(SectionGroup::HojinLossesAndTaxes, layoutType, pref);
    CalcHojinSpecialLosses();
    CalcHojinPretaxProfit();
    CalcHojinNetProfit();
    CalcHojinUnappropriatedProfit();

    runGroup(SectionGroup::KojinCurrentAssets, layoutType, pref);
    CalcKojinCurrentAssets();
    // For Hokkaido this is the final total, using the fixed assets copied from the corporation
    // above. For other prefectures it is computed once more after their own fixed assets are
    // loaded.
    CalcKojinTotalAssets();
    if (pref != kPrefectureHokkaido) {
        runGroup(SectionGroup::KojinFixedAssets, layoutType, pref);
        CalcKojinFixedAssets();
        CalcKojinTotalAssets();
    }
    runGroup(SectionGroup::KojinCurrentLiabilities, layoutType, pref);
    CalcKojinCurrentLiabilities();
    runGroup(SectionGroup::KojinFixedLiabilities, layoutType, pref);
    CalcKojinFixedLiabilities();
    CalcKojinTotalLiabilities();
    runGroup(SectionGroup::KojinCapital, layoutType, pref);
    CalcKojinCapital();
    CalcKojinLiabilitiesAndCapital();
    runGroup(SectionGroup::KojinSales, layoutType, pref);
    CalcKojinGrossProfit();
    runGroup(SectionGroup::KojinSga, layoutType, pref);
    CalcKojinSgaTotal();
    CalcKojinOperatingProfit();
    runGroup(SectionGroup::KojinNonOperating, layoutType, pref);
    CalcKojinNonOperating();
    CalcKojinOwnerProfit();

    runCostReport();

    for (int line = 0; line < kAppropriationCopiedLines; ++line)
        d.gtAppropriationLines.Amount[line] = d.gtAppropriationDetails.Amount(line, 0);
    CalcAppropriation();
    for (int line = 0; line < kKengyoCostCopiedLines; ++line)
        d.gtKengyoCostLines.Amount[line] = d.gtKengyoCostDetails.Amount(line, 0);
    CalcKengyoCostReport();
}

} // namespace

void RecalcZaimuDetails()
{
    rebuild(currentLayoutType(), false);
}

// Only the layout type comes from period 0; the cost report's switch is still read from the
// current period.
void RecalcZaimuDetailsOld()
{
    rebuild(data().glngZaimuLayoutType[0], true);
}

// Appropriation ------------------------------------------------------------------------------

void CalcAppropriation()
{
    ReviewDataSet &d = data();
    auto &a = d.gtAppropriationLines.Amount;
    // The balance sheet's unappropriated profit is in thousand yen; the detail line in yen.
    double unappropriated = 0;
    // A statement value of 0 cannot be told from a missing one, and either way the detail line is
    // used. A statement value of 250 becomes 250000 yen.
    const double fromStatement = VariantToDouble(d.gtHojinZaimu[0].BS[kHojinBSUnappropriatedProfit]);
    if (fromStatement != 0)
        unappropriated = fromStatement * 1000;
    else
        unappropriated = ParseDouble(d.gtHojinBSLines.Amount[90]);

    const double reversals = lineValue(a, 1) + lineValue(a, 2) + lineValue(a, 3);
    a[4] = reversals;
    a[5] = unappropriated + reversals;
    double appropriated = 0;
    for (int line = 6; line <= 12; ++line)
        appropriated += lineValue(a, line);
    a[13] = appropriated;
    double lossDisposals = 0;
    for (int line = 14; line <= 19; ++line)
        lossDisposals += lineValue(a, line);
    a[20] = lossDisposals;
    a[21] = unappropriated + reversals - appropriated + lossDisposals;
}

// Labels -------------------------------------------------------------------------------------

namespace {

const QChar kProvisionKey(u'引');
const QChar kReserveKey(u'準');
const QChar kFundKey(u'積');

// Joins the names of rows 0 to 10 that have both a name and a non-zero amount, each cut before the
// key character. 賞与引当金 and 修繕引当金 with amounts give 賞与・修繕. A name without the key is kept whole.
// The row given as namelessRow is treated as unnamed and so left out; -1 matches no row.
template<typename Breakdown>
QString provisionLabel(const Breakdown &table, int line, int namelessRow = -1)
{
    QStringList parts;
    for (int row = 0; row <= 10; ++row) {
        const QString name = row == namelessRow ? QString() : table.Name(line, row);
        if (name.isEmpty() || ParseDouble(table.Amount(line, row)) == 0)
            continue;
        const qsizetype key = name.indexOf(kProvisionKey);
        parts.append(key >= 0 ? name.left(key) : name);
    }
    return parts.join(u'・');
}

// Returns the part before the key, so 別途積立金 with the key 積 gives 別途. Unlike provisionLabel, a name
// without the key gives an empty label, and amounts play no part.
QString reserveLabel(const QString &name, QChar key)
{
    // A name still starting with the placeholder of the default names is not a name yet.
    if (name.isEmpty() || name.startsWith(u'_') || name.startsWith(u'＿'))
        return QString();
    const qsizetype at = name.indexOf(key);
    return at < 0 ? QString() : name.left(at);
}

} // namespace

void SetHojinProvisionNames()
{
    ReviewDataSet &d = data();
    const bool hokkaido = isHokkaido();
    const bool oldLayout = currentLayoutType() == 0;
    HojinZaimu &base = d.gtHojinZaimu[0];
    const HojinBSBreakdown &b = d.gtHojinBSBreakdown;

    // In Hokkaido row 1 of this breakdown line is kept out of the label, even if it has a name and
    // an amount.
    base.BSName[121] = provisionLabel(b, 42, hokkaido ? 1 : -1);
    base.BSName[122] = provisionLabel(b, 48);
    const int period = currentPeriod();
    // Hokkaido cuts both reserve names at the fund character; elsewhere the first one is cut at
    // the reserve character.
    const QString first = reserveLabel(b.Name(55, 0), hokkaido ? kFundKey : kReserveKey);
    base.BSName[123] = first;
    const QString second = reserveLabel(b.Name(55, 1), kFundKey);
    base.BSName[124] = second;
    // The statement labels go to period 0, but the column headings of the equity changes go to the
    // current period, which therefore needs its own range check.
    if (period < kPeriodSlots) {
        d.gtEquityChanges[period].ColumnName[0] = first;
        d.gtEquityChanges[period].ColumnName[1] = second;
    }
    if (oldLayout) {
        base.BSName[103] = hokkaido ? b.Name(55, 3) : b.Name(53, 2);
        if (hokkaido) {
            const QString other = QStringLiteral("その他");
            // A name containing その他 is not taken over, and the label already in the statement
            // stays.
            if (!b.Name(28, 0).contains(other))
                base.BSName[60] = b.Name(28, 0);
            if (!b.Name(29, 0).contains(other))
                base.BSName[62] = b.Name(29, 0);
        }
    }
}

void SetKojinProvisionName()
{
    ReviewDataSet &d = data();
    d.gtKojinZaimu[0].BSName[52] = provisionLabel(d.gtKojinBSBreakdown, 23);
}

void SetPLReserveNames()
{
    ReviewDataSet &d = data();
    d.gtHojinZaimu[0].PLName[79] = reserveLabel(d.gtHojinPLBreakdown.Name(39, 0), kReserveKey);
    d.gtHojinZaimu[0].PLName[80] = reserveLabel(d.gtHojinPLBreakdown.Name(40, 0), kFundKey);
}

void SetAppropriationReserveNames()
{
    ReviewDataSet &d = data();
    // Reversals, appropriations and loss disposals of the first and the second reserve.
    const struct { int entry; QChar key; } kReserves[] = {
        {1, kReserveKey}, {2, kFundKey}, {10, kReserveKey}, {11, kFundKey}, {14, kReserveKey}, {15, kFundKey},
    };
    // Slots 31 to 36 are filled in table order, so entry 1 goes to 31, entry 10 to 33 and entry 15
    // to 36. Reordering the table would move labels to the wrong lines.
    int slot = 31;
    for (const auto &reserve : kReserves)
        d.gtHojinZaimu[0].ApprName[slot++] = reserveLabel(d.gtAppropriationDetails.Name(reserve.entry, 0), reserve.key);
}

} // namespace fintrans
