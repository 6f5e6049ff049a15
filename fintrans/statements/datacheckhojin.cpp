// The statement checks of a corporation (CDataCheck::CheckZaimuHojinEX and _N): presence of
// the balance sheet and the P&L, then every subtotal against its item lines.

#include "CDataCheck.h"

#include "datacheck_p.h"

namespace fintrans {

namespace {

using check::addRange;
using check::addSeparate;
using Terms = QList<CDataCheck::Term>;
using Texts = CDataCheck::RuleTexts;

// Names the missing part in those balance sheet rules whose terms are plain detail lines; rules
// over subtotals name the subtotals instead.
const QString kStd = QStringLiteral("内訳金額");

// True at the first amount that is a number other than 0, so a negative amount counts as entered
// too.
bool anyEntered(const Terms &terms)
{
    for (const CDataCheck::Term &term : terms) {
        if (check::entered(*term.value))
            return true;
    }
    return false;
}

// Negative amounts, 0 and values that are no number all give false.
bool abovePositive(const vb::Variant &value)
{
    const std::optional<vb::Decimal> number = check::amount(value);
    return number && number->sign() > 0;
}

// Builds a term list from single line numbers, the `minus` ones with sign -1. The terms point into
// `values`, so the statement record must outlive the list.
Terms lines(const std::array<vb::Variant, 121> &values, std::initializer_list<int> plus,
            std::initializer_list<int> minus = {})
{
    Terms terms;
    for (int i : plus)
        addRange(terms, values, i, i);
    for (int i : minus)
        addRange(terms, values, i, i, -1);
    return terms;
}

// The same for the profit and loss array, whose 81 entries make it a different type.
Terms plLines(const std::array<vb::Variant, 81> &values, std::initializer_list<int> plus,
              std::initializer_list<int> minus = {})
{
    Terms terms;
    for (int i : plus)
        addRange(terms, values, i, i);
    for (int i : minus)
        addRange(terms, values, i, i, -1);
    return terms;
}

// Puts the section into the balance sheet heading and converts the literals; the order is heading,
// missing part, total, computed sum.
Texts bsTexts(const char *section, const QString &missing, const char *total, const char *computed)
{
    return {QStringLiteral("[法人－貸借対照表－") + QString::fromUtf8(section) + u']', missing, QString::fromUtf8(total),
            QString::fromUtf8(computed)};
}

// The two statements are tested independently, so an empty period gives two findings. The rules
// that follow run in either case.
void presenceTests(CDataCheck &c, const HojinZaimu &h, const HojinSeparateItems &hs)
{
    const QString label = CDataCheck::yearLabel(c.SelYear());
    // Periods before the base one get an added sentence saying that three periods are needed only
    // for a first application.
    const QString firstApplication =
        c.SelYear() != 0 ? QStringLiteral("初回申請時のみ３期分の財務諸表入力が必要です。") : QString();
    Terms balance;
    // The range includes the total lines, so a balance sheet with nothing but a total counts as
    // entered. The separate items below are the same ranges that the asset and liability rules add
    // up.
    addRange(balance, h.BS, 0, 120);
    addSeparate(balance, hs, 0, 9);
    addSeparate(balance, hs, 21, 28);
    addSeparate(balance, hs, 42, 49);
    addSeparate(balance, hs, 63, 69);
    addSeparate(balance, hs, 84, 87);
    if (!anyEntered(balance))
        c.AddErrLog(label + QStringLiteral("－法人－貸借対照表が入力されていません。") + firstApplication, 1, 1, kFormHojinBS, 47);
    Terms income;
    addRange(income, h.PL, 0, 80);
    if (!anyEntered(income))
        c.AddErrLog(label + QStringLiteral("－法人－損益計算書が入力されていません。") + firstApplication, 1, 1, kFormHojinPL, 48);
}

// Rules 1-10 of the balance sheet: the assets and liabilities, the same in both layouts.
void assetAndLiabilityRules(CDataCheck &c, const HojinZaimu &h, const HojinSeparateItems &hs)
{
    Terms t;
    addRange(t, h.BS, 0, 10);
    addSeparate(t, hs, 0, 9);
    addRange(t, h.BS, 16, 16);
    addRange(t, h.BS, 17, 17, -1);
    c.totalRule(t, 23, 18, kPartHojinBS, true, bsTexts("流動資産", kStd, "流動資産合計", "流動資産"), kFormHojinBS, 204);

    c.totalRule(lines(h.BS, {21, 24, 27, 28, 29, 33}), 6, 34, kPartHojinBS, false,
                bsTexts("有形固定資産", kStd, "有形固定資産計", "有形固定資産"), kFormHojinBS, 205);

    // The list is shared by the rules of this function; without clearing it, current assets would
    // enter this sum too.
    t.clear();
    addRange(t, h.BS, 35, 37);
    addSeparate(t, hs, 21, 28);
    addRange(t, h.BS, 39, 39);
    c.totalRule(t, 12, 40, kPartHojinBS, false, bsTexts("無形固定資産", kStd, "無形固定資産計", "無形固定資産"), kFormHojinBS,
                206);

    t.clear();
    addRange(t, h.BS, 41, 46);
    addSeparate(t, hs, 42, 49);
    addRange(t, h.BS, 48, 48);
    addRange(t, h.BS, 49, 49, -1);
    c.totalRule(t, 16, 50, kPartHojinBS, true,
                bsTexts("投資その他の資産", kStd, "投資その他の資産計", "投資その他の資産"), kFormHojinBS, 207);

    // From here totals are built from totals. The terms are the subtotals as entered, not
    // recomputed ones, so a wrong subtotal is reported by its own rule as well as wherever it
    // fails to fit the next total.
    c.totalRule(lines(h.BS, {34, 40, 50}), 3, 51, kPartHojinBS, false,
                bsTexts("固定資産合計", QStringLiteral("有形固定資産計・無形固定資産計・投資その他の資産計"), "固定資産合計",
                        "固定資産"),
                kFormHojinBS, 208);

    t.clear();
    addRange(t, h.BS, 52, 60);
    c.totalRule(t, 9, 61, kPartHojinBS, false, bsTexts("繰延資産", kStd, "繰延資産合計", "繰延資産"), kFormHojinBS, 209);

    c.totalRule(lines(h.BS, {18, 51, 61}), 3, 62, kPartHojinBS, false,
                bsTexts("資産合計", QStringLiteral("流動資産合計・固定資産合計・繰延資産合計"), "資産合計", "資産"), kFormHojinBS,
                210);

    t.clear();
    addRange(t, h.BS, 63, 74);
    addSeparate(t, hs, 63, 69);
    addRange(t, h.BS, 80, 80);
    c.totalRule(t, 20, 81, kPartHojinBS, false, bsTexts("流動負債", kStd, "流動負債合計", "流動負債"), kFormHojinBS, 211);

    t.clear();
    addRange(t, h.BS, 82, 86);
    addSeparate(t, hs, 84, 87);
    addRange(t, h.BS, 89, 89);
    c.totalRule(t, 10, 90, kPartHojinBS, false, bsTexts("固定負債", kStd, "固定負債合計", "固定負債"), kFormHojinBS, 212);

    c.totalRule(lines(h.BS, {81, 90}), 2, 91, kPartHojinBS, false,
                bsTexts("負債合計", QStringLiteral("流動負債合計・固定負債合計"), "負債合計", "負債"), kFormHojinBS, 213);
}

void capitalSurplusRule(CDataCheck &c, const HojinZaimu &h)
{
    c.totalRule(lines(h.BS, {94, 98}), 2, 99, kPartHojinBS, false,
                bsTexts("資本剰余金", QStringLiteral("資本剰余金の内訳金額"), "資本剰余金合計", "資本剰余金"), kFormHojinBS, 215);
}

// The sales and cost-of-sales totals entered without their breakdown (above what two
// rounded lines can explain).
void salesTotalRules(CDataCheck &c, const HojinZaimu &h, bool newLayout)
{
    const QString label = CDataCheck::yearLabel(c.SelYear());
    const QString tail = QStringLiteral("が合計のみ入力されており内訳が入力されていません。千円単位入力で内訳科目が全て千円以下の場合は入力の必要はありません。　");
    const struct { int total, first, second, category; const char *name; } rules[] = {
        {2, 0, 1, 247, "売上高"},
        {5, 3, 4, 248, "売上原価"},
    };
    for (const auto &rule : rules) {
        const std::optional<vb::Decimal> total = check::amount(h.PL[rule.total]);
        // The first test also guarantees that `total` holds a number before it is dereferenced
        // below. Amounts are in thousands of yen, and two lines of up to 999 yen each can vanish
        // in rounding, 1998 yen together: a total of 1 passes, while 2 gives 2000 and is reported.
        if (!abovePositive(h.PL[rule.total]) || abovePositive(h.PL[rule.first]) || abovePositive(h.PL[rule.second])
            || !(*total * vb::Decimal(1000) > vb::Decimal(1998)))
            continue;
        const QString name = QString::fromUtf8(rule.name);
        // The old layout reports both totals under the operating result section, the new one under
        // a section named after the total.
        const QString heading = newLayout ? QStringLiteral("[法人－損益計算書－") + name + u']'
                                          : QStringLiteral("[法人－損益計算書－営業損益]");
        c.AddErrLog(label + heading + u' ' + name + tail, 0, 1, kFormHojinPL, rule.category);
    }
}

// Profit and loss rules 1-9 (and 10 in the old layout).
void profitAndLossRules(CDataCheck &c, const HojinZaimu &h, bool newLayout)
{
    // The profit and loss counterpart of bsTexts, with the same order of texts.
    const auto pl = [](const char *section, const QString &missing, const char *total, const char *computed) {
        return Texts{QStringLiteral("[法人－損益計算書－") + QString::fromUtf8(section) + u']', missing,
                     QString::fromUtf8(total), QString::fromUtf8(computed)};
    };
    Terms t;
    addRange(t, h.PL, 9, 36);
    c.totalRule(t, 28, 37, kPartHojinPL, false,
                pl(newLayout ? "販売費及び一般管理費" : "営業損益", QStringLiteral("販売費及び一般管理費の内訳金額"),
                   "販売費及び一般管理費の合計", "販売費及び一般管理費"),
                kFormHojinPL, 249);
    // Gross profit less expenses: 300 and 320 must give an operating result of -20.
    c.totalRule(plLines(h.PL, {8}, {37}), 2, 38, kPartHojinPL, true,
                pl(newLayout ? "営業利益(営業損失)" : "営業損益", QStringLiteral("売上総利益(売上総損失)・販売費及び一般管理費合計"),
                   "営業利益(営業損失)", "営業利益(営業損失)"),
                kFormHojinPL, 250);
    t.clear();
    addRange(t, h.PL, 39, 42);
    c.totalRule(t, 4, 43, kPartHojinPL, false,
                pl("営業外収益", QStringLiteral("営業外収益の内訳金額"), "営業外収益合計", "営業外収益"), kFormHojinPL, 251);
    t.clear();
    addRange(t, h.PL, 44, 49);
    c.totalRule(t, 6, 50, kPartHojinPL, false,
                pl("営業外費用", QStringLiteral("営業外費用の内訳金額"), "営業外費用合計", "営業外費用"), kFormHojinPL, 252);

    Texts ordinary = pl("経常損益", QStringLiteral("営業利益(営業損失)・営業外収益合計・営業外費用合計"), "経常利益(経常損失)",
                        "経常損益(経常損失)");
    // The zero-sum case has its own wording, and in the new layout its own heading too.
    ordinary.zeroSumComputed = QStringLiteral("経常利益(経常損失)");
    if (newLayout) {
        ordinary.zeroSumHeading = QStringLiteral("[法人－損益計算書－経常利益（経常損失）]");
    }
    c.totalRule(plLines(h.PL, {38, 43}, {50}), 3, 51, kPartHojinPL, true, ordinary, kFormHojinPL, 253);

    t.clear();
    addRange(t, h.PL, 52, 56);
    c.totalRule(t, 5, 57, kPartHojinPL, false,
                pl("特別利益", QStringLiteral("特別利益の内訳金額"), "特別利益合計", "特別利益"), kFormHojinPL, 254);
    t.clear();
    addRange(t, h.PL, 58, 61);
    c.totalRule(t, 4, 62, kPartHojinPL, false,
                pl("特別損失", QStringLiteral("特別損失の内訳金額"), "特別損失合計", "特別損失"), kFormHojinPL, 255);
    // Ordinary result plus extraordinary gains less extraordinary losses: 50, 10 and 25 must give
    // 35.
    c.totalRule(plLines(h.PL, {51, 57}, {62}), 3, 63, kPartHojinPL, true,
                pl("税引前当期純利益", QStringLiteral("経常利益・特別利益・特別損失"), "税引前当期純利益", "税引前当期純利益"),
                kFormHojinPL, 256);
    // Only the tax total is subtracted; its two lines are not tested against it.
    c.totalRule(plLines(h.PL, {63}, {66}), 2, 67, kPartHojinPL, true,
                pl("当期純利益", QStringLiteral("税引前当期純利益・法人税、住民税及び事業税"), "当期純利益", "当期純利益"),
                kFormHojinPL, 257);
    if (!newLayout) {
        c.totalRule(plLines(h.PL, {67, 68, 69, 70, 71, 72}, {73, 74}), 8, 75, kPartHojinPL, true,
                    pl("当期未処分利益", QStringLiteral("当期未処分利益の内訳金額"), "当期未処分利益", "当期未処分利益"),
                    kFormHojinPL, 258);
    }
}

// The statement of changes in net assets: each column's changes against its 当期変動額合計.
void equityChangesRule(CDataCheck &c, const EquityChanges &changes)
{
    const QString label = CDataCheck::yearLabel(c.SelYear());
    for (int j = 0; j <= 18; ++j) {
        // The 19 checked columns are 0 to 17 and 20; 18 and 19 are passed over. The name and the
        // item number of the finding use j, not the column.
        const int column = j == 18 ? 20 : j;
        vb::Decimal sum;
        int count = 0;
        for (int row = 2; row <= 15; ++row) {
            const std::optional<vb::Decimal> value = check::amount(changes.Amount(row, column));
            // Only rows with an amount widen the tolerance, unlike the fixed counts of the other
            // rules: 100, -40 and 0 give a sum of 60 with a count of 2.
            if (value && !value->isZero()) {
                sum += *value;
                ++count;
            }
        }
        const std::optional<vb::Decimal> total = check::amount(changes.Amount(49, column));
        // A total that is no number is compared as 0, so changes without a total are reported once
        // they exceed the tolerance.
        const double totalValue = total ? total->toDouble() : 0.0;
        if (CDataCheck::WithinTolerance(sum.toDouble(), totalValue, count))
            continue;
        c.AddErrLog(label + QStringLiteral("[法人－株主資本等変動計算書－") + CDataCheck::GetHendoItemName(j)
                        + QStringLiteral("] 当期変動額合計の欄に入力されている金額と実際に計算した当期変動額の合計の差が(内訳科目数×999円)の誤差範囲を超えています。　"),
                    1, 1, kFormEquityChanges, j);
    }
}

} // namespace

// Checks the selected period under the old layout. Details are tested before the totals built on
// them, so the findings come in the order of the statement.
void CDataCheck::CheckZaimuHojinEX()
{
    const HojinZaimu &h = check::hojin(m_selYear);
    const HojinSeparateItems &hs = check::hojinSeparate(m_selYear);
    presenceTests(*this, h, hs);
    assetAndLiabilityRules(*this, h, hs);

    // Prefecture 1 labels line 97 退職手当積立金, a reserve: it then belongs to the reserves.
    const bool prefectureRule = reviewData().glngPrefCode == 1 && check::currentLayoutType() == 0;
    totalRule(prefectureRule ? lines(h.BS, {95, 96}) : lines(h.BS, {95, 96, 97}), prefectureRule ? 2 : 3, 98,
              kPartHojinBS, false,
              bsTexts("資本剰余金", QStringLiteral("その他資本剰余金の内訳金額"), "その他資本剰余金計", "その他資本剰余金"),
              kFormHojinBS, 214);
    capitalSurplusRule(*this, h);
    totalRule(prefectureRule ? lines(h.BS, {101, 102, 103, 97}) : lines(h.BS, {101, 102, 103}), prefectureRule ? 4 : 3,
              104, kPartHojinBS, false,
              bsTexts("利益剰余金", QStringLiteral("任意積立金の内訳金額"), "任意積立金計", "任意積立金"), kFormHojinBS, 216);
    totalRule(lines(h.BS, {100, 104, 105}), 3, 106, kPartHojinBS, false,
              bsTexts("利益剰余金", QStringLiteral("利益剰余金の内訳金額"), "利益剰余金合計", "利益剰余金"), kFormHojinBS, 217);
    totalRule(lines(h.BS, {92, 93, 99, 106, 107, 108, 109}, {110}), 8, 111, kPartHojinBS, true,
              bsTexts("資本合計", QStringLiteral("資本合計の内訳金額"), "資本合計", "資本"), kFormHojinBS, 218);
    totalRule(lines(h.BS, {91, 111}), 2, 112, kPartHojinBS, false,
              bsTexts("負債資本合計", QStringLiteral("負債合計・資本合計"), "負債資本合計", "負債資本合計"), kFormHojinBS, 219);

    salesTotalRules(*this, h, false);
    profitAndLossRules(*this, h, false);
}

// Checks the selected period under the new layout. Some line numbers have another meaning here: 95
// and 103 are totals, while the old layout adds them up as details, so the capital rules of the
// two layouts cannot be exchanged.
void CDataCheck::CheckZaimuHojinEX_N()
{
    const HojinZaimu &h = check::hojin(m_selYear);
    const HojinSeparateItems &hs = check::hojinSeparate(m_selYear);
    presenceTests(*this, h, hs);
    assetAndLiabilityRules(*this, h, hs);
    capitalSurplusRule(*this, h);

    totalRule(lines(h.BS, {100, 101, 102, 105}), 4, 106, kPartHojinBS, false,
              bsTexts("利益剰余金", QStringLiteral("利益剰余金の内訳金額"), "利益剰余金合計", "利益剰余金"), kFormHojinBS, 217);
    totalRule(lines(h.BS, {92, 93, 99, 106, 109}, {110}), 6, 95, kPartHojinBS, true,
              bsTexts("株主資本合計", QStringLiteral("株主資本合計の内訳金額"), "株主資本合計", "株主資本"), kFormHojinBS, 218);
    totalRule(lines(h.BS, {108, 97, 107}), 3, 103, kPartHojinBS, false,
              bsTexts("評価・換算差額等合計", QStringLiteral("評価・換算差額等合計の内訳金額"), "評価・換算差額等合計",
                      "評価・換算差額等合計"),
              kFormHojinBS, 218);
    // A tolerance of eight, as the old layout's capital rule had, not the three lines summed.
    totalRule(lines(h.BS, {95, 103, 104}), 8, 111, kPartHojinBS, false,
              bsTexts("純資産合計", QStringLiteral("純資産合計の内訳金額"), "純資産合計", "純資産"), kFormHojinBS, 218);
    totalRule(lines(h.BS, {91, 111}), 2, 112, kPartHojinBS, false,
              bsTexts("負債純資産合計", QStringLiteral("負債合計・純資産合計"), "負債純資産合計", "負債純資産合計"),
              kFormHojinBS, 219);

    salesTotalRules(*this, h, true);
    profitAndLossRules(*this, h, true);
    // Runs only for the new layout, on the statement of changes of the same selected period.
    equityChangesRule(*this, check::equityChanges(m_selYear));
}

} // namespace fintrans
