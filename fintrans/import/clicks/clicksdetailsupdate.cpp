// The Clicks statement update from the detailed statements. The work statements, the transfers
// into them and the storing into slot 0 follow the same tables as the SS post-calculation, whose
// steps are run here; the Clicks update has its own cost reports and working tables, takes the equity from the report year's own statements, builds the individual's
// side-business cost report and leaves the detail lines of the balance sheets unchanged.

#include "clicksdetailsupdate.h"

#include "clicksreportfile.h"

#include <sspostcalc.h>

#include <amounttext.h>
#include <mdlMoveOverPercentage.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <conversion.h>
#include <decimal.h>
#include <variant.h>
#include <vberror.h>

#include <initializer_list>

namespace fintrans::mdlConvertClicksToZaimu {

namespace ss = fintrans::mdlConvertSSToZaimu;

double VariantAmount(const vb::Variant &value)
{
    return VariantToDouble(value);
}

double TextAmount(const QString &text)
{
    return ParseDouble(text);
}

double AdjustTextAmount(const QString &text, double delta, qint32 subtract)
{
    const double value = ParseDouble(text);
    return subtract != 0 ? value - delta : value + delta;
}

// Setting 1 drops the fraction, 2 goes up to the next whole number and any other value rounds half
// up. With 2, 1.2 becomes 2, while -1.5 becomes -1. ExcludedAmount rounds through here as well, so
// the setting affects each amount freed of tax.
vb::Decimal RoundByTaxSetting(const vb::Decimal &amount)
{
    switch (reviewData().gtTaxSetting.Rounding) {
    case 1:
        return amount.truncate(0);
    case 2: {
        const vb::Decimal whole = amount.truncate(0);
        return amount > whole ? whole + vb::Decimal(1) : whole;
    }
    default:
        return amount.roundHalfUp(0);
    }
}

double RoundByTaxSetting(double amount)
{
    try {
        return RoundByTaxSetting(vb::Decimal::fromDouble(amount)).toDouble();
    } catch (const vb::Error &) {
        // An amount that cannot be handled as a Decimal counts as 0 instead of ending the update
        // with an error.
        return 0;
    }
}

void SplitKengyoReceivables()
{
    ss::SplitSideBusinessAccounts();
}

void StoreWorkSection(qint16 section)
{
    ss::MoveWorkToBase(section);
}

// Works out the equity of the corporation and of the individual for the report year and stores
// both, whichever update is running. A mode other than 0, or a year outside the review years,
// leaves the stored values alone.
void SetReviewEquity(qint16 mode)
{
    if (mode != 0)
        return;
    ReviewDataSet &d = reviewData();
    const qint32 year = clicksReportBuffers().Y;
    if (year < 0 || year >= kReviewYears)
        return;
    const HojinZaimu &hojin = d.gtHojinZaimu[std::size_t(year)];
    const KojinZaimu &kojin = d.gtKojinZaimu[std::size_t(year)];
    const auto sum = [](const auto &amounts, std::initializer_list<int> plus, std::initializer_list<int> minus) {
        double total = 0;
        // Each amount is cut to whole yen before it is added, so 100.6 and 100.6 give 200, not
        // 201.
        for (int i : plus)
            total += vb::Fix(VariantAmount(amounts[std::size_t(i)]));
        for (int i : minus)
            total -= vb::Fix(VariantAmount(amounts[std::size_t(i)]));
        return total;
    };
    const double corporation = sum(hojin.BS, {92, 93, 99, 100, 104, 107, 108, 109}, {110})
                               + sum(hojin.Appr, {6, 9, 10, 11, 12, 21}, {4, 14, 15, 16, 17, 18, 19, 25});
    auto &equity = d.gtKeisinApplication[std::size_t(year)].TradeFlags.Field3;
    equity[0] = vb::Variant(corporation);
    equity[1] = vb::Variant(vb::Fix(VariantAmount(kojin.BS[46])));
}

namespace {

// The detail lines that the receivable split changes, put back when the update ends.
class SplitLinesGuard final
{
public:
    // The guard must exist before SplitKengyoReceivables runs, or it would save lines that are
    // already split. It saves the lines of both balance sheets, so either update can use it.
    SplitLinesGuard()
    {
        const ReviewDataSet &d = reviewData();
        for (std::size_t i = 0; i < std::size(kHojinLines); ++i)
            m_hojin[i] = d.gtHojinBSLines.Amount[std::size_t(kHojinLines[i])];
        for (std::size_t i = 0; i < std::size(kKojinLines); ++i)
            m_kojin[i] = d.gtKojinBSLines.Amount[std::size_t(kKojinLines[i])];
    }
    // Running as a destructor, this puts the lines back on an early exit through an exception too.
    ~SplitLinesGuard()
    {
        ReviewDataSet &d = reviewData();
        for (std::size_t i = 0; i < std::size(kHojinLines); ++i)
            d.gtHojinBSLines.Amount[std::size_t(kHojinLines[i])] = m_hojin[i];
        for (std::size_t i = 0; i < std::size(kKojinLines); ++i)
            d.gtKojinBSLines.Amount[std::size_t(kKojinLines[i])] = m_kojin[i];
    }
    SplitLinesGuard(const SplitLinesGuard &) = delete;
    SplitLinesGuard &operator=(const SplitLinesGuard &) = delete;

private:
    static constexpr int kHojinLines[] = {3, 11, 58, 68};
    static constexpr int kKojinLines[] = {3, 7, 21, 27};
    // The sizes must match the two index lists above, whose lengths drive the save and restore
    // loops.
    std::array<QString, 4> m_hojin;
    std::array<QString, 4> m_kojin;
};

void clearMovedItems()
{
    reviewData().gdblMovedItemSums.fill(0);
}

// The three steps depend on their order: the lines are built, copied to the work statement, and
// only then stored as section 4.
void constructionCostReport(int mode)
{
    BuildCostReport(qint16(mode));
    ss::CopyCostLinesToWork();
    StoreWorkSection(4);
}

void kengyoCostReport(int mode)
{
    BuildKengyoCostReport(qint16(mode));
    ss::CopyKengyoLinesToWork();
    StoreWorkSection(6);
}

void adjustLines(QList<QString> &v, std::initializer_list<int> lines, double delta, bool subtract)
{
    for (int i : lines) {
        // The lines are held as text, so each one is read, changed and written back. A line beyond
        // the end of the list is skipped, not added.
        if (i < v.size())
            v[i] = AmountText(AdjustTextAmount(v[i], delta, subtract ? 1 : 0));
    }
}

double workingLine(const QList<QString> &v, int line)
{
    return line < v.size() ? TextAmount(v[line]) : 0;
}

// The exclusion must not change the unappropriated profit: the difference between the plain and
// the excluded working table is booked as non-operating income or expense.
void bookHojinExclusionDifference()
{
    QList<QString> &v = reviewData().gtHojinPLTaxExcluded.Lines;
    BuildHojinTaxExcludedPL(0);
    CalcHojinTaxExcludedTotals();
    // Both builds write to the same list, so the plain profit has to be read before the second
    // build. The excluded table comes last because it is the one to be kept and adjusted.
    const double plain = workingLine(v, 58);
    BuildHojinTaxExcludedPL(-1);
    CalcHojinTaxExcludedTotals();
    const double excluded = workingLine(v, 58);
    if (plain > excluded) {
        adjustLines(v, {33, 34, 40, 47, 51, 58}, plain - excluded, false);
    } else if (excluded > plain) {
        // In the opposite case the expense lines rise by the difference, while the results after
        // them fall by it.
        adjustLines(v, {38, 39}, excluded - plain, false);
        adjustLines(v, {40, 47, 51, 58}, excluded - plain, true);
    }
}

// The same for the owner's profit, compared in whole yen.
void bookKojinExclusionDifference()
{
    QList<QString> &v = reviewData().gtKojinPLTaxExcluded.Lines;
    BuildKojinTaxExcludedPL(0);
    CalcKojinTaxExcludedTotals();
    // Cutting both profits first means that a difference only in the fractions of the same whole
    // yen books nothing.
    const double plain = vb::Fix(workingLine(v, 38));
    BuildKojinTaxExcludedPL(-1);
    CalcKojinTaxExcludedTotals();
    const double excluded = vb::Fix(workingLine(v, 38));
    if (plain > excluded) {
        adjustLines(v, {33, 34, 38}, plain - excluded, false);
    } else if (excluded > plain) {
        adjustLines(v, {36, 37}, excluded - plain, false);
        adjustLines(v, {38}, excluded - plain, true);
    }
}

} // namespace

// Order matters throughout: the guard precedes the split, the moved sums are cleared before the
// percentage moves, and the cost reports precede the P&L transfer.
void UpdateHojinZaimuFromDetails()
{
    ReviewDataSet &d = reviewData();
    const SplitLinesGuard guard;
    ClearWorkStatements();
    SplitKengyoReceivables();
    clearMovedItems();
    for (int section = 0; section <= 5; ++section)
        MoveOverPercentHojin(section, 0);
    ss::TransferHojinBS();
    StoreWorkSection(0);
    SetReviewEquity(0);
    // 0 keeps the amounts as entered. Any other value makes the cost reports exclude tax, and only
    // then is there a profit difference to book.
    const int mode = d.gtTaxSetting.InputMode;
    constructionCostReport(mode);
    kengyoCostReport(mode);
    if (mode != 0)
        bookHojinExclusionDifference();
    ss::TransferHojinPL();
    StoreWorkSection(1);
    // Once more, so that the stored cost reports are those of the final P&L lines.
    constructionCostReport(mode);
    kengyoCostReport(mode);
    ss::CopyAppropriationToWork();
    StoreWorkSection(5);
    // Repeated because the equity also draws on the appropriation amounts, and the appropriation
    // section is stored only just above.
    SetReviewEquity(0);
}

// Follows the corporation's order with sections 2 and 3 and without a construction cost report.
// One equity call is enough here, since the individual's figure comes from the balance sheet
// alone, which is stored before it.
void UpdateKojinZaimuFromDetails()
{
    ReviewDataSet &d = reviewData();
    const SplitLinesGuard guard;
    ClearWorkStatements();
    SplitKengyoReceivables();
    clearMovedItems();
    for (int section = 0; section <= 3; ++section)
        MoveOverPercentKojin(section, 0);
    ss::TransferKojinBS();
    StoreWorkSection(2);
    SetReviewEquity(0);
    const int mode = d.gtTaxSetting.InputMode;
    kengyoCostReport(mode);
    if (mode != 0)
        bookKojinExclusionDifference();
    ss::TransferKojinPL();
    StoreWorkSection(3);
    // Run a second time so that the stored side-business report matches the P&L lines after the
    // difference was booked.
    kengyoCostReport(mode);
}

} // namespace fintrans::mdlConvertClicksToZaimu
