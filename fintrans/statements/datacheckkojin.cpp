// The statement checks of a sole proprietor (CDataCheck::CheckZaimuKojinEX and _N).

#include "CDataCheck.h"

#include "datacheck_p.h"

namespace fintrans {

namespace {

using check::addRange;
using check::addSeparate;
using check::entered;
using Terms = QList<CDataCheck::Term>;

// Checks a sole proprietor's balance sheet and income statement for one period and logs what is
// missing or does not add up. Both public methods run the same routine and differ in the layout
// flag they pass. It first looks for statements with nothing entered, then walks the totals from
// the sections to the grand totals, so that a total checked by one rule becomes a term of a later
// one. The period comes from SelYear(), which must therefore be set before either method is
// called. Findings go to the error log of the same CDataCheck object.
bool anyEntered(const Terms &terms)
{
    // An empty list gives false. A term holds a pointer to its amount, so the record the terms
    // were built from has to outlive the list.
    for (const CDataCheck::Term &term : terms) {
        if (entered(*term.value))
            return true;
    }
    return false;
}

// Zero, a negative amount and a value that is no number all give false, so a true result also
// tells the caller that check::amount yields a number for this value.
bool abovePositive(const vb::Variant &value)
{
    const std::optional<vb::Decimal> number = check::amount(value);
    return number && number->sign() > 0;
}

// Both layouts share every rule; the new layout names the capital 純資産 and the sales
// 完成工事高, and has no prefecture case.
void runKojinChecks(CDataCheck &c, bool newLayout)
{
    const ReviewDataSet &data = reviewData();
    const int year = c.SelYear();
    const QString label = CDataCheck::yearLabel(year);
    const KojinZaimu &k = check::kojin(year);
    // Needed in the prefecture case too: liabilities, capital and the whole income statement are
    // read from the individual's record in both cases.
    const KojinSeparateItems &ks = check::kojinSeparate(year);
    // Prefecture 1 enters an individual's assets on the corporation balance sheet when the
    // period being worked on is in the old layout.
    const bool prefectureCase = !newLayout && data.glngPrefCode == 1 && check::currentLayoutType() == 0;
    const HojinZaimu &h = check::hojin(year);
    const HojinSeparateItems &hs = check::hojinSeparate(year);

    // Entered at all?
    Terms balance;
    // The list has to name the lines an asset can be entered on in the case at hand. If the
    // individual's lines were tested in the prefecture case, a sheet with assets only would be
    // reported as not entered.
    if (prefectureCase) {
        addRange(balance, h.BS, 0, 51);
        addSeparate(balance, hs, 0, 9);
        addSeparate(balance, hs, 21, 28);
        addSeparate(balance, hs, 42, 49);
        addRange(balance, k.BS, 23, 60);
    } else {
        addRange(balance, k.BS, 0, 60);
        addSeparate(balance, ks, 0, 8);
        addSeparate(balance, ks, 21, 25);
    }
    // Separate items of the current and fixed liabilities, which stay in the individual's record
    // whichever sheet holds the assets.
    addSeparate(balance, ks, 42, 50);
    addSeparate(balance, ks, 63, 67);
    // Period 0 is the base period, so the hint that three periods are needed for a first
    // application only is added for the earlier ones.
    const QString firstApplication = year != 0 ? QStringLiteral("初回申請時のみ３期分の財務諸表入力が必要です。") : QString();
    if (!anyEntered(balance))
        c.AddErrLog(label + QStringLiteral("－個人－貸借対照表が入力されていません。") + firstApplication, 1, 2, kFormKojinBS, 50);
    Terms income;
    addRange(income, k.PL, 0, 60);
    if (!anyEntered(income))
        c.AddErrLog(label + QStringLiteral("－個人－損益計算書が入力されていません。") + firstApplication, 1, 2, kFormKojinPL, 51);

    const QString std = QStringLiteral("内訳金額");
    // Totals of the asset side. Each rule gets its signed terms, the index of the total line and
    // the texts for its message; the list is cleared before it is filled for the next rule, or the
    // old terms would be summed again.
    if (prefectureCase) {
        Terms t;
        addRange(t, h.BS, 0, 10);
        addSeparate(t, hs, 0, 9);
        addRange(t, h.BS, 16, 16);
        addRange(t, h.BS, 17, 17, -1);
        c.totalRule(t, 23, 18, kPartHojinBS, true,
                    {QStringLiteral("[個人－貸借対照表－流動資産]"), std, QStringLiteral("流動資産合計"), QStringLiteral("流動資産")},
                    kFormKojinBS, 106);
        t.clear();
        // The lines between these are no terms of the total, so the indexes are listed singly; one
        // range from 21 to 33 would add them as well.
        for (int i : {21, 24, 27, 28, 29, 33})
            addRange(t, h.BS, i, i);
        c.totalRule(t, 6, 34, kPartHojinBS, false,
                    {QStringLiteral("[個人－貸借対照表－有形固定資産]"), std, QStringLiteral("有形固定資産計"), QStringLiteral("有形固定資産")},
                    kFormKojinBS, 107);
        t.clear();
        addRange(t, h.BS, 35, 37);
        addSeparate(t, hs, 21, 28);
        addRange(t, h.BS, 39, 39);
        c.totalRule(t, 12, 40, kPartHojinBS, false,
                    {QStringLiteral("[個人－貸借対照表－無形固定資産]"), std, QStringLiteral("無形固定資産計"), QStringLiteral("無形固定資産")},
                    kFormKojinBS, 108);
        t.clear();
        addRange(t, h.BS, 41, 46);
        addSeparate(t, hs, 42, 49);
        addRange(t, h.BS, 48, 48);
        addRange(t, h.BS, 49, 49, -1);
        c.totalRule(t, 16, 50, kPartHojinBS, true,
                    {QStringLiteral("[個人－貸借対照表－投資その他の資産]"), std, QStringLiteral("投資その他の資産計"),
                     QStringLiteral("投資その他の資産")},
                    kFormKojinBS, 109);
        t.clear();
        // The three section totals checked just above are the terms here, so a wrong section total
        // can also show up as a wrong total of fixed assets.
        for (int i : {34, 40, 50})
            addRange(t, h.BS, i, i);
        c.totalRule(t, 3, 51, kPartHojinBS, false,
                    {QStringLiteral("[個人－貸借対照表－固定資産合計]"),
                     QStringLiteral("有形固定資産計・無形固定資産計・投資その他の資産計"), QStringLiteral("固定資産合計"),
                     QStringLiteral("固定資産")},
                    kFormKojinBS, 110);
        t.clear();
        for (int i : {18, 51})
            addRange(t, h.BS, i, i);
        c.totalRule(t, 3, 62, kPartHojinBS, false,
                    {QStringLiteral("[個人－貸借対照表－資産合計]"), QStringLiteral("流動資産合計・固定資産合計"),
                     QStringLiteral("資産合計"), QStringLiteral("資産")},
                    kFormKojinBS, 111);
    } else {
        // The individual's own sheet has a single fixed-assets section, so three rules cover what
        // takes six on the corporation sheet.
        Terms t;
        addRange(t, k.BS, 0, 6);
        addSeparate(t, ks, 0, 8);
        addRange(t, k.BS, 10, 10);
        addRange(t, k.BS, 11, 11, -1);
        c.totalRule(t, 18, 12, kPartKojinBS, true,
                    {QStringLiteral("[個人－貸借対照表－流動資産]"), std, QStringLiteral("流動資産合計"), QStringLiteral("流動資産")},
                    kFormKojinBS, 106);
        t.clear();
        addRange(t, k.BS, 13, 18);
        addSeparate(t, ks, 21, 25);
        addRange(t, k.BS, 20, 20);
        c.totalRule(t, 12, 21, kPartKojinBS, false,
                    {QStringLiteral("[個人－貸借対照表－固定資産]"), std, QStringLiteral("固定資産合計"), QStringLiteral("固定資産")},
                    kFormKojinBS, 110);
        t.clear();
        for (int i : {12, 21})
            addRange(t, k.BS, i, i);
        c.totalRule(t, 2, 22, kPartKojinBS, false,
                    {QStringLiteral("[個人－貸借対照表－資産合計]"), QStringLiteral("流動資産合計・固定資産合計"),
                     QStringLiteral("資産合計"), QStringLiteral("資産合計")},
                    kFormKojinBS, 111);
    }

    // From here on both cases read the individual's record, because only the assets can be on the
    // other sheet.
    Terms t;
    addRange(t, k.BS, 23, 30);
    addSeparate(t, ks, 42, 50);
    addRange(t, k.BS, 34, 34);
    c.totalRule(t, 18, 35, kPartKojinBS, false,
                {QStringLiteral("[個人－貸借対照表－流動負債]"), std, QStringLiteral("流動負債合計"), QStringLiteral("流動負債")},
                kFormKojinBS, 112);
    t.clear();
    addRange(t, k.BS, 36, 36);
    addSeparate(t, ks, 63, 67);
    addRange(t, k.BS, 39, 39);
    c.totalRule(t, 7, 40, kPartKojinBS, false,
                {QStringLiteral("[個人－貸借対照表－固定負債]"), std, QStringLiteral("固定負債合計"), QStringLiteral("固定負債")},
                kFormKojinBS, 113);
    t.clear();
    for (int i : {35, 40})
        addRange(t, k.BS, i, i);
    c.totalRule(t, 2, 41, kPartKojinBS, false,
                {QStringLiteral("[個人－貸借対照表－負債合計]"), QStringLiteral("流動負債合計・固定負債合計"),
                 QStringLiteral("負債合計"), QStringLiteral("負債合計")},
                kFormKojinBS, 114);
    t.clear();
    addRange(t, k.BS, 42, 43);
    addRange(t, k.BS, 44, 44, -1);
    addRange(t, k.BS, 45, 45);
    const QString capital = newLayout ? QStringLiteral("純資産合計") : QStringLiteral("資本合計");
    c.totalRule(t, 4, 46, kPartKojinBS, true,
                {QStringLiteral("[個人－貸借対照表－") + capital + u']', std, capital, capital}, kFormKojinBS, 115);
    t.clear();
    for (int i : {41, 46})
        addRange(t, k.BS, i, i);
    const QString liabilitiesAndCapital = newLayout ? QStringLiteral("負債純資産合計") : QStringLiteral("負債資本合計");
    c.totalRule(t, 2, 47, kPartKojinBS, false,
                {QStringLiteral("[個人－貸借対照表－") + liabilitiesAndCapital + u']', QStringLiteral("負債合計・") + capital,
                 liabilitiesAndCapital, liabilitiesAndCapital},
                kFormKojinBS, 116);

    // P0: sales entered only as their total, beyond what two rounded lines can explain.
    const std::optional<vb::Decimal> sales = check::amount(k.PL[2]);
    // The first condition has to stay first, since it guarantees that sales holds a number before
    // it is dereferenced. Amounts are in thousands of yen and two lines rounded away hide at most
    // 999 yen each, 1,998 together: a total of 1 gives 1,000 and passes, a total of 2 gives 2,000
    // and is reported.
    if (abovePositive(k.PL[2]) && !abovePositive(k.PL[0]) && !abovePositive(k.PL[1])
        && (*sales * vb::Decimal(1000)) > vb::Decimal(1998)) {
        const QString text = newLayout
            ? QStringLiteral("[個人－損益計算書－完成工事高] 完成工事高が合計のみ入力されており内訳が入力されていません。千円単位入力で内訳科目が全て千円以下の場合は入力の必要はありません。　")
            : QStringLiteral("[個人－損益計算書－売上高] 売上高が合計のみ入力されており内訳が入力されていません。千円単位入力で内訳科目が全て千円以下の場合は入力の必要はありません。　");
        c.AddErrLog(label + text, 0, 2, kFormKojinPL, 133);
    }

    const QString costHeading = QStringLiteral("[個人－損益計算書－完成工事原価]");
    t.clear();
    for (int i : {3, 4, 6, 7})
        addRange(t, k.PL, i, i);
    c.totalRule(t, 4, 8, kPartKojinPL, false,
                {costHeading, std, QStringLiteral("完成工事原価合計"), QStringLiteral("完成工事原価合計")}, kFormKojinPL, 134);
    t.clear();
    addRange(t, k.PL, 8, 9);
    // The old layout names the total 売上原価 and passes a fifth text for it; the new layout keeps the
    // cost-of-works heading. The terms and the total line are the same for both.
    const CDataCheck::RuleTexts costOfSales = newLayout
        ? CDataCheck::RuleTexts{costHeading, QStringLiteral("完成工事原価・兼業事業売上原価"), QStringLiteral("完成工事原価合計"),
                                QStringLiteral("完成工事原価合計")}
        : CDataCheck::RuleTexts{QStringLiteral("[個人－損益計算書－売上原価]"), QStringLiteral("完成工事原価・兼業事業売上原価"),
                                QStringLiteral("売上原価合計"), QStringLiteral("売上原価合計"), QStringLiteral("売上原価")};
    c.totalRule(t, 2, 10, kPartKojinPL, false, costOfSales, kFormKojinPL, 135);
    t.clear();
    addRange(t, k.PL, 2, 2);
    addRange(t, k.PL, 10, 10, -1);
    c.totalRule(t, 2, 13, kPartKojinPL, true,
                {QStringLiteral("[個人－損益計算書－売上総利益]"),
                 newLayout ? QStringLiteral("完成工事高・完成工事原価") : QStringLiteral("売上高・売上原価"),
                 QStringLiteral("売上総利益"), QStringLiteral("売上総利益")},
                kFormKojinPL, 136);
    t.clear();
    addRange(t, k.PL, 14, 35);
    c.totalRule(t, 22, 36, kPartKojinPL, false,
                {QStringLiteral("[個人－損益計算書－販売費及び一般管理費]"), std, QStringLiteral("販売費及び一般管理費合計"),
                 QStringLiteral("販売費及び一般管理費")},
                kFormKojinPL, 137);
    t.clear();
    addRange(t, k.PL, 13, 13);
    addRange(t, k.PL, 36, 36, -1);
    c.totalRule(t, 2, 37, kPartKojinPL, true,
                {QStringLiteral("[個人－損益計算書－営業利益]"), QStringLiteral("売上総利益・販売費及び一般管理費合計"),
                 QStringLiteral("営業利益"), QStringLiteral("営業利益")},
                kFormKojinPL, 138);
    t.clear();
    addRange(t, k.PL, 38, 41);
    c.totalRule(t, 4, 42, kPartKojinPL, false,
                {QStringLiteral("[個人－損益計算書－営業外収益]"), std, QStringLiteral("営業外収益合計"), QStringLiteral("営業外収益")},
                kFormKojinPL, 139);
    t.clear();
    addRange(t, k.PL, 43, 46);
    c.totalRule(t, 4, 47, kPartKojinPL, false,
                {QStringLiteral("[個人－損益計算書－営業外費用]"), std, QStringLiteral("営業外費用合計"), QStringLiteral("営業外費用")},
                kFormKojinPL, 140);
    t.clear();
    addRange(t, k.PL, 37, 37);
    addRange(t, k.PL, 42, 42);
    addRange(t, k.PL, 47, 47, -1);
    // P8 subtracts a line but is no zero-sum rule: a profit of exactly 0 still needs its total.
    c.totalRule(t, 3, 48, kPartKojinPL, false,
                {QStringLiteral("[個人－損益計算書－事業主利益]"), QStringLiteral("営業利益・営業外収益・営業外費用"),
                 QStringLiteral("事業主利益"), QStringLiteral("事業主利益")},
                kFormKojinPL, 141);
}

} // namespace

void CDataCheck::CheckZaimuKojinEX()
{
    // False selects the old-layout wording and leaves the prefecture case possible; it still takes
    // prefecture code 1 and a current layout type of 0.
    runKojinChecks(*this, false);
}

void CDataCheck::CheckZaimuKojinEX_N()
{
    // With true the prefecture case is ruled out, so the assets are read from the individual's
    // record in every prefecture.
    runKojinChecks(*this, true);
}

} // namespace fintrans
