/*
 * Holds the state of the statement entry between its sheets and moves yen amounts towards the
 * base-period statements. Load fills the share table from the review data, InitTreeGrid picks a
 * category with its first sheet, and SwitchSheet stores a cost report when its sheet is left. The
 * Copy methods put detail lines into the yen work statements in reviewData(), from which
 * PostWorkSection writes thousand-yen values into the current period, so those lines have to be
 * copied before they are posted. CopyAppropriationLines also reads an already posted balance sheet
 * amount, which makes its place in that order matter.
 */
#include "zaimudetailssession.h"

#include "mdlDtFunctionCust.h"
#include "mdlZaimuDetails.h"

#include <amounttext.h>
#include <reviewdata.h>

#include <conversion.h>
#include <date.h>
#include <variant.h>
#include <vberror.h>

#include <QStringList>

namespace fintrans {

namespace {

constexpr int kKeptShares = 50;   // elements 0-49 of each share array are kept
constexpr int kShareFields = 4 * kKeptShares;

// The pointers lead into the caller's table, so writes through them change it, and they hold only
// as long as it lives. The order KanGen1 to KanGen4 fixes the field order of the saved texts;
// changing it would give saved shares to other sheets.
std::array<std::array<QString, 51> *, 4> rateArrays(KengyoBunTable &t)
{
    return {&t.KanGen1Rate, &t.KanGen2Rate, &t.KanGen3Rate, &t.KanGen4Rate};
}

// Must keep the order of rateArrays, since loading and saving use one sheet index for both.
std::array<std::array<QString, 51> *, 4> amountArrays(KengyoBunTable &t)
{
    return {&t.KanGen1Amount, &t.KanGen2Amount, &t.KanGen3Amount, &t.KanGen4Amount};
}

// Share amounts are yen numbers: a text with separators reads as its yen value.
QString shareAmountText(const QString &text)
{
    // Blank or non-numeric text gives an empty string here; SaveKengyoBun later writes "0" for it.
    if (text.trimmed().isEmpty() || !vb::IsNumeric(text))
        return QString();
    return AmountText(ParseDouble(text));
}

struct CategoryInfo final
{
    const char *caption;
    const char *firstSheet;
};

constexpr char kHojinPLCaption[] =
    "決算書入力 － 損益計算書(法人)・完成工事原価報告書・兼業事業売上原価報告書";
// Indexed by the category number, so the row order is fixed. Categories 1, 2 and 6 share a caption
// and differ only in the sheet they open on.
constexpr CategoryInfo kCategories[] = {
    {"決算書入力 － 貸借対照表(法人)", "Shisan1"},
    {kHojinPLCaption, "Son1"},
    {kHojinPLCaption, "KanGen1"},
    {"決算書入力 － 利益処分(損失処理)", "Rieki"},
    {"決算書入力 － 貸借対照表(個人)", "KShisan1"},
    {"決算書入力 － 損益計算書(個人)", "KSon1"},
    {kHojinPLCaption, "Kengyo"},
    {"決算書入力 － 損益計算書(個人)・兼業事業売上原価報告書", "Kengyo"},
};

bool isCostReportSheet(const QString &key)
{
    static const QStringList keys = {"KanGen1", "KanGen2", "KanGen3", "KanGen4", "KanGen5", "KanGen6"};
    return keys.contains(key);
}

bool isHojinPLCategory(qint32 category)
{
    return category == 1 || category == 2 || category == 6;
}

bool isKojinPLCategory(qint32 category)
{
    return category == 5 || category == 7;
}

// Tests each amount by itself instead of a sum, so 500 and -500 together still count as amounts
// present.
template<typename Array>
bool anyTextAmount(const Array &texts)
{
    for (const QString &text : texts) {
        if (ParseDouble(text) != 0)
            return true;
    }
    return false;
}

template<typename Array>
bool anyVariantAmount(const Array &values)
{
    for (const vb::Variant &value : values) {
        if (VariantToDouble(value) != 0)
            return true;
    }
    return false;
}

// `last` is inclusive and must stay below N. Elements after it keep their old values in the
// target.
template<std::size_t N>
void postAmounts(const std::array<vb::Variant, N> &work, std::array<vb::Variant, N> &target, int last,
                 ThousandsOf thousands)
{
    for (int i = 0; i <= last; ++i)
        target[std::size_t(i)] = thousands(work[std::size_t(i)]);
}

// Divides without rounding: 1,234,567 yen becomes 1234.567 thousand yen.
vb::Variant doubleThousands(const vb::Variant &yen)
{
    return VariantToDouble(yen) / 1000.0;
}

} // namespace

QString zaimuDetailsCaption(qint32 category)
{
    if (category < 0 || category > 7)
        return QString();
    return QString::fromUtf8(kCategories[category].caption);
}

QString firstSheetKey(qint32 category)
{
    // The empty result for an unknown category tells InitTreeGrid to leave the current sheet as it
    // is.
    if (category < 0 || category > 7)
        return QString();
    return QString::fromLatin1(kCategories[category].firstSheet);
}

ZaimuDetailsSession::ZaimuDetailsSession() = default;

void ZaimuDetailsSession::Load()
{
    // Load resets the flag, so an import has to set it afterwards; an earlier value is lost.
    CallFromDLL_JDL = false;
    RecalcZaimuDetails();
    LoadKengyoBun();
}

vb::Variant ZaimuDetailsSession::InitTreeGrid(qint32 category)
{
    // Set before the switch, because SwitchSheet reads the category to decide whether the sheet
    // being left needs storing.
    mlngCategory = category;
    const QString first = firstSheetKey(category);
    if (!first.isEmpty())
        SwitchSheet(first);
    return vb::Variant();
}

// In the corporate profit-and-loss categories, leaving one of KanGen1 to KanGen6 stores both cost
// reports. Leaving Kengyo stores the side-business report alone, for individuals too. Both tests
// look at the old mstrSheetKey, so the key may only be replaced at the end.
void ZaimuDetailsSession::SwitchSheet(const QString &key)
{
    const int convert = reviewData().gtTaxSetting.InputMode;
    if (isHojinPLCategory(mlngCategory) && isCostReportSheet(mstrSheetKey)) {
        StoreKanGenTaxExcluded(convert);
        StoreKengyoTaxExcluded(convert);
    } else if ((isHojinPLCategory(mlngCategory) || isKojinPLCategory(mlngCategory)) && mstrSheetKey == "Kengyo") {
        StoreKengyoTaxExcluded(convert);
    }
    mstrSheetKey = key;
}

// Leaves the table untouched unless both texts are filled. Lists with fewer fields are accepted:
// the elements they do not reach keep their values.
void ZaimuDetailsSession::LoadKengyoBun()
{
    const ApplicationExtra &extra = reviewData().gtReviewExtra;
    if (extra.Texts[0].isEmpty() || extra.Texts[1].isEmpty())
        return;
    const QStringList rates = extra.Texts[0].split(QLatin1Char('#'));
    const QStringList amounts = extra.Texts[1].split(QLatin1Char('#'));
    const auto rateTargets = rateArrays(mtKengyoBun);
    const auto amountTargets = amountArrays(mtKengyoBun);
    for (int field = 0; field < kShareFields; ++field) {
        // Fields run sheet by sheet, 50 to each: field 137 gives index 137 / 50 = 2, which is
        // KanGen3, and element 137 % 50 = 37.
        const std::size_t sheet = std::size_t(field / kKeptShares);
        const std::size_t element = std::size_t(field % kKeptShares);
        if (field < rates.size())
            (*rateTargets[sheet])[element] = rates[field];
        if (field < amounts.size())
            (*amountTargets[sheet])[element] = shareAmountText(amounts[field]);
    }
}

// Writes the fields in the order in which LoadKengyoBun splits them. A field is known only by its
// position, so an empty entry still takes its place as "0"; an empty rate therefore comes back as
// "0" after saving and loading.
void ZaimuDetailsSession::SaveKengyoBun()
{
    QStringList rates;
    QStringList amounts;
    const auto rateSources = rateArrays(mtKengyoBun);
    const auto amountSources = amountArrays(mtKengyoBun);
    for (int field = 0; field < kShareFields; ++field) {
        const std::size_t sheet = std::size_t(field / kKeptShares);
        const std::size_t element = std::size_t(field % kKeptShares);
        rates.append(TextOrZero((*rateSources[sheet])[element]));
        amounts.append(TextOrZero(shareAmountText((*amountSources[sheet])[element])));
    }
    ApplicationExtra &extra = reviewData().gtReviewExtra;
    extra.Texts[0] = rates.join(QLatin1Char('#'));
    extra.Texts[1] = amounts.join(QLatin1Char('#'));
}

// Only a text of length zero is replaced; one made of blanks passes through unchanged.
QString TextOrZero(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// The source is the yen work statements whatever the caller; only the target and the division
// vary. A naming step, where a section has one, follows its amounts. An unknown section changes
// nothing.
void postWorkSection(int section, HojinZaimu &hojin, KojinZaimu &kojin, ThousandsOf thousands)
{
    const ReviewDataSet &d = reviewData();
    switch (section) {
    case 0:
        postAmounts(d.gtHojinZaimuYen.BS, hojin.BS, 120, thousands);
        SetHojinProvisionNames();
        break;
    case 1:
        postAmounts(d.gtHojinZaimuYen.PL, hojin.PL, 80, thousands);
        SetPLReserveNames();
        break;
    case 2:
        postAmounts(d.gtKojinZaimuYen.BS, kojin.BS, 60, thousands);
        SetKojinProvisionName();
        break;
    case 3:
        postAmounts(d.gtKojinZaimuYen.PL, kojin.PL, 60, thousands);
        break;
    case 4:
        postAmounts(d.gtHojinZaimuYen.Cost, hojin.Cost, 40, thousands);
        break;
    case 5:
        postAmounts(d.gtHojinZaimuYen.Appr, hojin.Appr, 21, thousands);
        // The dividend per share stays in yen and sen.
        hojin.Appr[22] = d.gtHojinZaimuYen.Appr[22];
        hojin.Appr[23] = d.gtHojinZaimuYen.Appr[23];
        SetAppropriationReserveNames();
        break;
    case 6:
        postAmounts(d.gtHojinZaimuYen.Extra, hojin.Extra, 20, thousands);
        break;
    default:
        break;
    }
}

void ZaimuDetailsSession::PostWorkSection(int section)
{
    ReviewDataSet &d = reviewData();
    const int cur = d.gbytCurrentPeriod;
    // A period index outside the slots posts nothing and skips CalcHendoTotals as well.
    if (cur < 0 || cur >= kPeriods)
        return;
    postWorkSection(section, d.gtHojinZaimu[std::size_t(cur)], d.gtKojinZaimu[std::size_t(cur)], &doubleThousands);
    // The net income joins the current period's statement of changes in net assets. Only here:
    // that routine works on the current period, and the SS post-calculation builds slot 0.
    if (section == 1)
        CalcHendoTotals();
}

// The source's length sets the loop, so Cost must be at least that long. The lines reach the base
// period through PostWorkSection(4).
void ZaimuDetailsSession::CopyCostReportLines()
{
    ReviewDataSet &d = reviewData();
    for (std::size_t i = 0; i < d.gtCostReportSections.Lines.size(); ++i)
        d.gtHojinZaimuYen.Cost[i] = d.gtCostReportSections.Lines[i];
}

// Fills Extra in the same way; PostWorkSection(6) posts it.
void ZaimuDetailsSession::CopyKengyoReportLines()
{
    ReviewDataSet &d = reviewData();
    for (std::size_t i = 0; i < d.gtKengyoCostAmounts.size(); ++i)
        d.gtHojinZaimuYen.Extra[i] = d.gtKengyoCostAmounts[i];
}

void ZaimuDetailsSession::CopyAppropriationLines()
{
    ReviewDataSet &d = reviewData();
    // Copies 24 elements, including 22 and 23, which posting later takes over undivided.
    for (std::size_t i = 0; i <= 23; ++i)
        d.gtHojinZaimuYen.Appr[i] = d.gtAppropriationLines.Amount[i];
    const int cur = d.gbytCurrentPeriod < kPeriods ? d.gbytCurrentPeriod : 0;
    d.gtHojinZaimuYen.Appr[0] = 1000.0 * VariantToDouble(d.gtHojinZaimu[std::size_t(cur)].BS[105]);
}

bool ZaimuDetailsSession::HasDetailAmounts(qint32 category) const
{
    const ReviewDataSet &d = reviewData();
    const FixedAssetRegister &reg = d.gtFixedAssetRegister;
    // The register counts for category 0, and for category 4 only when glngPrefCode is 1.
    const bool anyRegister = anyTextAmount(reg.Column1) || anyTextAmount(reg.Column2) || anyTextAmount(reg.Column3);
    const CostReportDetails &cost = d.gtCostReportDetails;
    switch (category) {
    case 0:
        return anyTextAmount(d.gtHojinBSBreakdown.Amount.cells) || anyRegister;
    case 1:
    case 2:
    case 6:
        return anyTextAmount(d.gtHojinPLBreakdown.Amount.cells) || anyVariantAmount(cost.MaterialAmount)
               || anyVariantAmount(cost.LabourAmount) || anyVariantAmount(cost.SubcontractAmount)
               || anyVariantAmount(cost.ExpenseAmount) || anyVariantAmount(d.gtKengyoCostDetails.Amount.cells);
    case 3:
        return anyVariantAmount(d.gtAppropriationDetails.Amount.cells);
    case 4: {
        if (anyTextAmount(d.gtKojinBSBreakdown.Amount.cells))
            return true;
        if (d.glngPrefCode != 1)
            return false;
        // Hokkaido: the individual shares the corporation's fixed-asset sheets.
        for (int line = 13; line <= 24; ++line) {
            for (int row = 0; row < 11; ++row) {
                if (ParseDouble(d.gtHojinBSBreakdown.Amount(line, row)) != 0)
                    return true;
            }
        }
        return anyRegister;
    }
    case 5:
    case 7:
        return anyTextAmount(d.gtKojinPLBreakdown.Amount.cells) || anyVariantAmount(d.gtKengyoCostDetails.Amount.cells);
    default:
        return false;
    }
}

// Adds up period lengths from `firstPeriod` until they reach `months`. For 18 months and two
// periods of 12, the total goes 12, 24 and the result is 2.
qint32 CountPeriodsForMonths(qint32 months, qint32 firstPeriod)
{
    const FiscalPeriods &periods = reviewData().gtFiscalPeriods;
    qint32 total = 0;
    qint32 count = 0;
    for (qint32 i = firstPeriod;; ++i) {
        if (i > 4 || i < 0)
            return 0;
        // A period without a readable end or start date adds 0 months but still counts as a
        // period.
        qint32 periodMonths = 0;
        try {
            const QString &endText = periods.EndDate[std::size_t(i)];
            if (vb::IsDate(vb::Variant(endText))) {
                const vb::Date end = vb::CDate(vb::Variant(endText));
                const vb::Date start = vb::CDate(vb::Variant(periods.StartDate[std::size_t(i)]));
                // Counts calendar months with both ends included, hence the + 1: April to March of
                // the next year gives 12 + 3 - 4 + 1 = 12. The day of the month plays no part.
                periodMonths = (vb::Year(end) * 12 + vb::Month(end)) - (vb::Year(start) * 12 + vb::Month(start)) + 1;
            }
        } catch (const vb::Error &) {
            periodMonths = 0;
        }
        total += periodMonths;
        ++count;
        if (total >= months)
            return count;
    }
}

} // namespace fintrans
