// Agreement between the statements of a period and between periods
// (CDataCheck::CheckZaimuRelation, CheckZaimuRelation_N and CheckZaimuPreYear). Amounts are
// compared truncated to whole thousands of yen, without tolerance.

#include "CDataCheck.h"

#include "datacheck_p.h"
#include "mdlDtFunctionCust.h"
#include "mdlGetRegPalamKs.h"

#include <amounttext.h>
#include <conversion.h>
#include <variant.h>

namespace fintrans {

namespace {

using check::wholeAmount;
using Amount = std::optional<vb::Decimal>;

// Two amounts differ when their truncated values differ; one that is no number always differs.
bool differ(const Amount &a, const Amount &b)
{
    return !a || !b || *a != *b;
}

bool differ(const vb::Variant &a, const vb::Variant &b)
{
    // With 1234.9 and 1234.1 both sides become 1234 and agree; 1234.9 and 1235 differ, although
    // they are closer together.
    return differ(wholeAmount(a), wholeAmount(b));
}

// One spot at which a finding is listed. A disagreement between two statements is logged once for
// each place, so it can be found from either form.
struct Place
{
    qint32 viewForm;
    qint32 category;
    qint32 kubun = 0;   // 0: the rule's own
};

bool isIndividual()
{
    // Read from the application of period 0 whichever period is being checked, so all periods are
    // treated as the same kind of company.
    return check::application(0).CompanyKind == 2;
}

QString kindLabel()
{
    return isIndividual() ? QStringLiteral("－個人－") : QStringLiteral("－法人－");
}

// Completed-work cost of the cost report as the review reads it: line 6 with the change in
// work in progress spread over it, truncated.
Amount completedWorkCost(int period)
{
    return wholeAmount(GetGenkaItem(6, false, period));
}

// Equity of an old-layout corporation as the scale-evaluation application computes it.
Amount oldLayoutEquity(int period)
{
    const HojinZaimu &h = check::hojin(period);
    vb::Decimal equity;
    // Each amount is truncated before it is added, so 10.9 and 5.9 give 15 and not 16. Amounts
    // that are no number are left out.
    const auto add = [&equity](const vb::Variant &value, int sign) {
        const Amount amount = wholeAmount(value);
        if (amount)
            equity += sign < 0 ? -*amount : *amount;
    };
    for (int i : {92, 93, 99, 100, 104, 107, 108, 109})
        add(h.BS[i], 1);
    // Subtracted because treasury shares stand on the balance sheet as a positive amount.
    add(h.BS[110], -1);
    for (int i : {6, 9, 10, 11, 12, 21})
        add(h.Appr[i], 1);
    for (int i : {4, 14, 15, 16, 17, 18, 19, 25})
        add(h.Appr[i], -1);
    // The result holds a number even when nothing was entered, namely 0, so a comparison with it
    // depends on the application's side being a number and equal.
    return equity;
}

// The completed-works total of the review year's application: the total row of the first column.
const vb::Variant &completedWorksTotal(int year)
{
    // Static because a reference is returned: it must still be valid after the call when the year
    // lies outside the applications held.
    static const vb::Variant empty;
    const auto &applications = reviewData().gtKeisinApplication;
    return year >= 0 && year < kReviewYears ? applications[std::size_t(year)].CompletedWorks(32, 0) : empty;
}

const vb::Variant &equityOfApplication(int year, int which)
{
    static const vb::Variant empty;
    const auto &applications = reviewData().gtKeisinApplication;
    // The range is tested before indexing, as above. Callers pass 0 for a corporation and 1 for an
    // individual.
    return year >= 0 && year < kReviewYears ? applications[std::size_t(year)].TradeFlags.Field3[std::size_t(which)] : empty;
}

bool taxExclusiveInput()
{
    return VariantToDouble(reviewData().gtTaxSetting.Value) == 1;
}

// Collects what the messages of one run have in common. The period label and company kind are
// fixed at construction, so one instance serves one selected period only.
class Relation
{
public:
    Relation(CDataCheck &check, qint32 kubun)
        : m_check(check), m_kubun(kubun), m_prefix(CDataCheck::yearLabel(check.SelYear()) + kindLabel())
    {
    }

    void add(const QString &message, qint32 level, std::initializer_list<Place> places)
    {
        // A place's own kubun wins over that of the rule. For an individual, whose rule has 2, the
        // side-business report is thus still logged under 1.
        for (const Place &place : places)
            m_check.AddErrLog(m_prefix + message, level, place.kubun ? place.kubun : m_kubun, place.viewForm,
                              place.category);
    }

private:
    CDataCheck &m_check;
    qint32 m_kubun;
    QString m_prefix;
};

const QString kCostText = QStringLiteral("完成工事原価（損益計算書、完成工事原価報告書）が一致していません。");
const QString kKengyoText = QStringLiteral("兼業事業売上原価（損益計算書、兼業事業売上原価報告書）が一致していません。");
const QString kKengyoInnerText = QStringLiteral("兼業事業売上原価報告書において、当期製造原価が内訳と一致していません。");
const QString kEquityText = QStringLiteral("自己資本額（貸借対照表と利益処分からの算出、経営規模等評価申請書）が一致していません。");

QString completedWorksText()
{
    return QStringLiteral("完成工事高（損益計算書、工事種類別完成工事高）が一致していません。") + QStringLiteral("\r\n")
        + QStringLiteral("（※決算期の変更を行った場合は完成工事高が一致しない場合があります。）");
}

// The side-business cost report lives in the corporation record also for individuals.
void kengyoRules(Relation &r, const vb::Variant &costOfSales, int period, Place first)
{
    const HojinZaimu &h = check::hojin(period);
    if (differ(costOfSales, h.Extra[5]))
        r.add(kKengyoText, 1, {first, {kFormKengyoCost, 266, 1}});
    // Compares two figures within the report itself, so there is only the report to point to and
    // the caller's place is not used.
    if (differ(h.Extra[2], h.Extra[14]))
        r.add(kKengyoInnerText, 1, {{kFormKengyoCost, 267, 1}});
}

void completedWorksRule(Relation &r, int year, const vb::Variant &sales, Place first)
{
    // Applies to the base period alone, and not when the tax setting is 1. It is logged at level 0
    // since, as the text says, a changed closing date can make the totals differ without an error.
    if (year == 0 && !taxExclusiveInput() && differ(sales, completedWorksTotal(year)))
        r.add(completedWorksText(), 0, {first, {kFormCompletedWorks, 270}});
}

// A base period whose application is the company's first: the link to the period before it
// is then part of the filing.
bool firstApplicationBase(int selYear)
{
    const ReviewDataSet &data = reviewData();
    const double processingClass = vb::Val(data.gtBunsekiKikan[0].Field5[0]);
    // All conditions must hold: the base period, an application whose Field7 is not 1, and a
    // processing class other than 3 and 4. For later indexes the result is false, which switches
    // off the links to the previous period.
    return selYear == 0 && check::application(0).Field7 != 1 && processingClass != 3 && processingClass != 4;
}

const vb::Variant &sizeOfIndividualAssets(int year)
{
    return reviewData().glngPrefCode == 1 ? check::hojin(year).BS[62] : check::kojin(year).BS[22];
}

} // namespace

// Compares the old-layout statements of the selected period. The corporation branch returns at its
// end, so exactly one of the two sets of rules runs. Each rule has its own switch in the options,
// and those that compare with an application also need purpose 1.
void CDataCheck::CheckZaimuRelation(qint32 purpose)
{
    const KsOptions &options = gtKsOptions;
    if (!isIndividual()) {
        const HojinZaimu &h = check::hojin(m_selYear);
        Relation r(*this, 1);
        if (options.SiChk && differ(h.BS[62], h.BS[112]))
            r.add(QStringLiteral("資産合計と負債資本合計（貸借対照表）が一致していません。"), 1,
                  {{kFormHojinBS, 210}, {kFormHojinBS, 219}});
        // The figure appears on three statements. A disagreement between any two gives a single
        // message, listed on all three forms because the comparison cannot tell which one is
        // wrong.
        if (options.MiChk
            && (differ(h.BS[105], h.PL[75]) || differ(h.PL[75], h.Appr[0]) || differ(h.BS[105], h.Appr[0])))
            r.add(QStringLiteral("当期未処分利益（貸借対照表、損益計算書、利益処分）が一致していません。"), 1,
                  {{kFormHojinBS, 166}, {kFormHojinPL, 258}, {kFormAppropriation, 263}});
        // The line is truncated explicitly because the computed cost is already an Amount, and the
        // overload for raw values takes two variants.
        if (options.GenChk && differ(wholeAmount(h.PL[3]), completedWorkCost(m_selYear)))
            r.add(kCostText, 1, {{kFormHojinPL, 225}, {kFormCostReport, 259}});
        if (options.KenChk)
            kengyoRules(r, h.PL[4], m_selYear, {kFormHojinPL, 226});
        if (options.KojidakaChk && purpose == 1)
            completedWorksRule(r, m_selYear, h.PL[0], {kFormHojinPL, 223});
        // The old layout is compared through a computed figure, because its equity also depends on
        // the appropriation of profit and not on the balance sheet alone.
        if (options.JikoChk && purpose == 1
            && differ(oldLayoutEquity(m_selYear), wholeAmount(equityOfApplication(m_selYear, 0))))
            r.add(kEquityText, 0, {{kFormHojinBS, 59}, {kFormScaleApplication, 269}});
        return;
    }

    const KojinZaimu &k = check::kojin(m_selYear);
    Relation r(*this, 2);
    if (options.SiChk && differ(k.BS[47], sizeOfIndividualAssets(m_selYear)))
        r.add(QStringLiteral("資産合計と負債資本合計（貸借対照表）が一致していません。"), 1,
              {{kFormKojinBS, 111}, {kFormKojinBS, 116}});
    if (options.RiChk && differ(k.BS[45], k.PL[48]))
        r.add(QStringLiteral("事業主利益（貸借対照表、損益計算書）が一致していません。"), 1,
              {{kFormKojinBS, 77}, {kFormKojinPL, 141}});
    // For individuals the cost report is compared in prefecture 1 only; elsewhere a difference is
    // not reported.
    if (options.GenChk && reviewData().glngPrefCode == 1 && differ(wholeAmount(k.PL[8]), completedWorkCost(m_selYear)))
        r.add(kCostText, 1, {{kFormKojinPL, 134}, {kFormCostReport, 259}});
    if (options.KenChk)
        kengyoRules(r, k.PL[9], m_selYear, {kFormKojinPL, 122});
    if (options.KojidakaChk && purpose == 1)
        completedWorksRule(r, m_selYear, k.PL[0], {kFormKojinPL, 120});
    if (options.JikoChk && purpose == 1 && differ(k.BS[46], equityOfApplication(m_selYear, 1)))
        r.add(kEquityText, 0, {{kFormKojinBS, 71}, {kFormScaleApplication, 269}});
}

// The new-layout counterpart of CheckZaimuRelation, with the statement of equity changes in place
// of the appropriation. It adds rules that tie the base period to the one before it.
void CDataCheck::CheckZaimuRelation_N(qint32 purpose)
{
    const KsOptions &options = gtKsOptions;
    const ReviewDataSet &data = reviewData();
    const bool firstBase = firstApplicationBase(m_selYear);
    // Periods are numbered backwards from the base period 0, so the earlier period has the higher
    // index.
    const int previous = m_selYear + 1;
    if (!isIndividual()) {
        const HojinZaimu &h = check::hojin(m_selYear);
        const EquityChanges &changes = check::equityChanges(m_selYear);
        Relation r(*this, 1);
        if (options.SiChk && differ(h.BS[62], h.BS[112]))
            r.add(QStringLiteral("資産合計と負債純資産合計（貸借対照表）が一致していません。"), 1,
                  {{kFormHojinBS, 210}, {kFormHojinBS, 219}});
        // Row 50 of the changes statement holds the closing balances and column 20 the total of
        // net assets. This rule and the next have no switch in the options and always run for a
        // corporation.
        if (differ(h.BS[111], changes.Amount(50, 20)))
            r.add(QStringLiteral("純資産合計（貸借対照表と株主資本等変動計算書）が一致していません。"), 1,
                  {{kFormHojinBS, 218}, {kFormEquityChanges, 293}});
        // Row 4 is the net profit or loss of the period, again in the total column.
        if (differ(h.PL[67], changes.Amount(4, 20)))
            r.add(QStringLiteral("当期純利益（当期純損失）（損益計算書、株主資本等変動計算書）が一致していません。"), 1,
                  {{kFormHojinPL, 257}, {kFormEquityChanges, 313}});
        if (options.GenChk && differ(wholeAmount(h.PL[3]), completedWorkCost(m_selYear)))
            r.add(kCostText, 1, {{kFormHojinPL, 225}, {kFormCostReport, 259}});
        if (options.KenChk)
            kengyoRules(r, h.PL[4], m_selYear, {kFormHojinPL, 226});

        // Pairs a balance-sheet line with its column in the changes statement. The position in the
        // table also sets the category, 275 for the first row to 293 for the last, so inserting or
        // moving a row changes the categories of those after it.
        const struct { const char *name; int line, column; } closing[] = {
            {"資本金", 92, 0},           {"新株式申込証拠金", 93, 1},  {"資本準備金", 94, 2},
            {"その他資本剰余金", 98, 3}, {"資本剰余金合計", 99, 4},    {"利益準備金", 100, 5},
            {"準備金", 101, 6},          {"積立金", 102, 7},           {"繰越利益剰余金", 105, 8},
            {"利益剰余金合計", 106, 9},  {"自己株式", 110, 10},        {"自己株式申込証拠金", 109, 11},
            {"株主資本合計", 95, 12},    {"その他有価証券評価差額金", 108, 13}, {"繰延ヘッジ損益", 97, 14},
            {"土地再評価差額金", 107, 15}, {"評価・換算差額等合計", 103, 16}, {"新株予約権", 104, 17},
            {"純資産合計", 111, 20},
        };
        for (int i = 0; i < int(std::size(closing)); ++i) {
            Amount balance = wholeAmount(changes.Amount(50, closing[i].column));
            // Treasury shares stand on the balance sheet as a positive amount that the changes
            // statement subtracts.
            if (closing[i].column == 10 && balance)
                balance = -*balance;
            // Both sides are handed over as Amounts because the sign of the treasury shares has to
            // be turned after truncation: 30 on the sheet agrees with -30 in the changes
            // statement. Either side being no number counts as a difference.
            if (differ(wholeAmount(h.BS[closing[i].line]), balance))
                r.add(QStringLiteral("貸借対照表の純資産の部と株主資本変動計算書の当期末残高で、") + QString::fromUtf8(closing[i].name)
                          + QStringLiteral("の金額が一致しません。"),
                      1, {{kFormHojinBS, 275 + i}, {kFormEquityChanges, 275 + i}});
        }

        // The size is tested because the previous period lies one index beyond the selected one.
        if (firstBase && previous < int(data.glngZaimuLayoutType.size())) {
            // The source depends on how the previous period was entered: an old-layout period
            // supplies the capital total of its balance sheet, a new-layout one the closing row of
            // its changes statement. Either is compared with opening row 0 of the base period.
            // Only the second case is logged at level 1.
            if (data.glngZaimuLayoutType[std::size_t(previous)] == 0) {
                if (differ(check::hojin(previous).BS[111], changes.Amount(0, 20)))
                    r.add(QStringLiteral("前期の資本合計（貸借対照表）と、基準決算の純資産合計（株主資本等変動計算書）の前期末残高が一致していません。"), 0,
                          {{kFormHojinBS, 218}, {kFormEquityChanges, 312}});
            } else if (differ(check::equityChanges(previous).Amount(50, 20), changes.Amount(0, 20))) {
                r.add(QStringLiteral("前期の純資産合計（株主資本等変動計算書）の当期末残高と、基準決算の純資産合計（株主資本等変動計算書）の前期末残高が一致していません。"), 1,
                      {{kFormEquityChanges, 312}, {kFormEquityChanges, 293}});
            }
        }
        if (options.KojidakaChk && purpose == 1)
            completedWorksRule(r, m_selYear, h.PL[0], {kFormHojinPL, 223});
        // Here the net assets total is compared directly, without the computation that the old
        // layout needs.
        if (options.JikoChk && purpose == 1 && differ(h.BS[111], equityOfApplication(m_selYear, 0)))
            r.add(kEquityText, 0, {{kFormHojinBS, 59}, {kFormScaleApplication, 269}});
        return;
    }

    const KojinZaimu &k = check::kojin(m_selYear);
    Relation r(*this, 2);
    if (options.SiChk && differ(k.BS[47], sizeOfIndividualAssets(m_selYear)))
        r.add(QStringLiteral("資産合計と負債純資産合計（貸借対照表）が一致していません。"), 1,
              {{kFormKojinBS, 111}, {kFormKojinBS, 116}});
    if (options.RiChk && differ(k.BS[45], k.PL[48]))
        r.add(QStringLiteral("事業主利益（貸借対照表、損益計算書）が一致していません。"), 1,
              {{kFormKojinBS, 77}, {kFormKojinPL, 141}});
    if (options.KenChk)
        kengyoRules(r, k.PL[9], m_selYear, {kFormKojinPL, 122});
    if (firstBase && differ(k.BS[42], check::kojin(previous).BS[46]))
        r.add(QStringLiteral("前期の純資産合計（貸借対照表）と、基準決算の期首資本金（貸借対照表）が一致していません。"), 0,
              {{kFormKojinBS, 71}});
    if (options.KojidakaChk && purpose == 1)
        completedWorksRule(r, m_selYear, k.PL[0], {kFormKojinPL, 120});
    if (options.JikoChk && purpose == 1 && differ(k.BS[46], equityOfApplication(m_selYear, 1)))
        r.add(QStringLiteral("純資産合計（貸借対照表）と自己資本額（経営規模等評価申請書）が一致していません。"), 0,
              {{kFormKojinBS, 71}, {kFormScaleApplication, 269}});
}

// Looks at the period before the selected one and warns when figures needed from it seem to be
// missing. It gathers four results from the record of a corporation or an individual first, then
// reports them in common code at the end, each under its own option and at level 0.
void CDataCheck::CheckZaimuPreYear()
{
    if (m_selYear < 0 || m_selYear > 2)
        return;
    const KsOptions &options = gtKsOptions;
    // Selecting period 0 examines period 1, called 前期 in the messages, and selecting 2 examines
    // period 3.
    const int q = m_selYear + 1;
    const QString period = QStringList{QStringLiteral("前期"), QStringLiteral("前々期"), QStringLiteral("前々々期")}.at(m_selYear);
    const QString kind = kindLabel();
    const bool individual = isIndividual();
    const qint32 kubun = individual ? 2 : 1;
    const qint32 form = individual ? kFormKojinBS : kFormHojinBS;
    // No year label is added, unlike in the other checks, because the messages name the earlier
    // period themselves.
    const auto warn = [&](const QString &message, qint32 category) {
        AddErrLog(kind + message, 0, kubun, form, category);
    };
    // An amount that is no number makes its test fail; a sum leaves such amounts out.
    const auto isZero = [](const vb::Variant &value) {
        const Amount amount = wholeAmount(value);
        return !amount || amount->isZero();
    };
    // Takes pointers because an initializer list cannot hold references, and this avoids copying
    // the variants. No pointer may be null.
    const auto sumOf = [](std::initializer_list<const vb::Variant *> values) {
        vb::Decimal sum;
        for (const vb::Variant *value : values) {
            if (const Amount amount = wholeAmount(*value))
                sum += *amount;
        }
        return sum;
    };
    // One set of flags serves both kinds of company: 0 to 17 belong to corporations, 18 to 27 to
    // individuals. A line counts towards the allowances only if its flag is 1.
    const ZaimuFlags &flags = reviewData().gtZaimuFlags[std::size_t(q)];

    vb::Decimal allowances;
    bool fixedAssetsZero = false;
    bool liabilitiesZero = false;
    vb::Decimal statements;
    if (!individual) {
        const HojinZaimu &h = check::hojin(q);
        const HojinSeparateItems &hs = check::hojinSeparate(q);
        fixedAssetsZero = isZero(h.BS[51]);
        liabilitiesZero = isZero(h.BS[112]);
        // These two lines are counted without a flag. They are the ones that the asset totals
        // subtract.
        std::initializer_list<const vb::Variant *> parts = {&h.BS[17], &h.BS[49]};
        allowances = sumOf(parts);
        for (int e = 0; e <= 17; ++e) {
            if (flags.Flag[std::size_t(e)] != 1)
                continue;
            const vb::Variant *value = nullptr;
            if (e <= 3)
                value = &h.BS[std::size_t(67 + e)];
            else if (e <= 6 || e == 12)
                value = &h.BS[std::size_t(68 + e)];
            else if (e <= 11)
                value = &check::separateAmount(hs, 56 + e);
            else if (e == 13 || e == 14 || e == 17)
                value = &h.BS[std::size_t(72 + e)];
            else
                value = &check::separateAmount(hs, 69 + e);
            allowances += sumOf({value});
        }
        // Section totals only, not the lines below them. The sum has no meaning as an amount; it
        // serves to tell whether statements were entered.
        statements = sumOf({&h.BS[18], &h.BS[34], &h.BS[40], &h.BS[50], &h.BS[61], &h.BS[81], &h.BS[90], &h.BS[111]});
    } else {
        const KojinZaimu &k = check::kojin(q);
        const KojinSeparateItems &ks = check::kojinSeparate(q);
        fixedAssetsZero = isZero(k.BS[21]);
        liabilitiesZero = isZero(k.BS[47]);
        allowances = sumOf({&k.BS[11]});
        for (int e = 0; e <= 9; ++e) {
            if (flags.Flag[std::size_t(18 + e)] != 1)
                continue;
            const vb::Variant *value = nullptr;
            if (e == 0)
                value = &k.BS[27];
            else if (e == 1 || e == 2 || e == 6)
                value = &k.BS[std::size_t(28 + e)];
            else if (e <= 5)
                value = &check::separateAmount(ks, 39 + e);
            else if (e <= 8)
                value = &check::separateAmount(ks, 56 + e);
            else
                value = &k.BS[39];
            // Every path through the branches sets the pointer, as sumOf requires.
            allowances += sumOf({value});
        }
        statements = sumOf({&k.BS[12], &k.BS[21], &k.BS[35], &k.BS[40], &k.BS[46]});
    }

    if (options.KoteiChk && fixedAssetsZero)
        warn(QStringLiteral("[貸借対照表] ") + period + QStringLiteral("固定資産が入力されていません。"), individual ? 117 : 220);
    if (options.FusaiChk && liabilitiesZero)
        warn(QStringLiteral("[貸借対照表] ") + period + QStringLiteral("負債資本が入力されていません。"), individual ? 118 : 221);
    // The warning appears only when the fixed lines and all flagged ones add up to exactly 0, so a
    // single allowance is enough to prevent it.
    if (options.HikiChk && allowances.isZero())
        warn(QStringLiteral("[貸借対照表] ") + period + QStringLiteral("引当金が入力されていません。"), individual ? 119 : 222);
    // Independent of the three tests above, so an empty period can produce all four warnings when
    // all the options are on.
    if (options.ZaimuChk && statements.isZero())
        warn(period + QStringLiteral("の財務諸表が入力されていない可能性があります。本ソフトで審査結果ｼﾐｭﾚｰｼｮﾝを行うためには結果を表示する期の一つ前の期の財務諸表入力が必要です。(点数計算に関係する科目のみの入力で結構です)"),
             individual ? 50 : 47);
}

} // namespace fintrans
