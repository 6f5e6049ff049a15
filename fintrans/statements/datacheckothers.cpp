// Default names left on lines that carry an amount (CDataCheck::CheckZaimuOthersHojin and
// ...Kojin), and officers' borrowings shown as a line of their own (CheckHoZaimuYakuinKariire).

#include "CDataCheck.h"

#include "datacheck_p.h"

namespace fintrans {

namespace {

// Reports lines that carry an amount while their name is still the numbered default, and officers'
// borrowings entered under a line of their own. The two name checks build one NameCheck for each
// statement and pass it the amount, the name, the number expected in the default name and a
// message category. Amounts and names sit in separate arrays whose indexes do not always agree, so
// the pairs are spelled out. The borrowings check looks at names alone. The methods read the
// period in m_selYear, which has to be set first.
const QString kClosing = QStringLiteral("に金額が入力されています。正しい科目名に変更して下さい。　");

// "その他" + N in full-width digits; the separate items may also carry it in parentheses.
bool isDefaultName(const QString &name, int number, bool parenthesised)
{
    // Number 3 matches その他３. The number has to be the line's own: その他４ on the third line is not
    // taken for a default name.
    const QString plain = QStringLiteral("その他") + check::fullWidthNumber(number);
    return name == plain || (parenthesised && name == u'(' + plain + u')');
}

// Tests the lines of one statement. The period label is put into the prefix at construction, so an
// instance must not be reused after the selected period changes, and it must not outlive the
// CDataCheck it refers to.
class NameCheck
{
public:
    NameCheck(CDataCheck &check, const char *opening, qint32 viewForm)
        : m_check(check), m_prefix(CDataCheck::yearLabel(check.SelYear()) + QString::fromUtf8(opening)),
          m_viewForm(viewForm)
    {
    }

    // Logs only when both conditions hold: a default name without an amount is left alone, as is
    // an amount under a changed name. The opening ends in その他, so appending the number names the
    // line the way the user sees it.
    void test(const vb::Variant &amount, const QString &name, int number, bool parenthesised, qint32 category,
              qint32 level = 1, const QString &closing = kClosing)
    {
        if (check::entered(amount) && isDefaultName(name, number, parenthesised))
            m_check.AddErrLog(m_prefix + check::fullWidthNumber(number) + closing, level, 1, m_viewForm, category);
    }

private:
    CDataCheck &m_check;
    QString m_prefix;
    qint32 m_viewForm;
};

} // namespace

void CDataCheck::CheckZaimuOthersHojin(qint32 purpose)
{
    const HojinZaimu &h = check::hojin(m_selYear);
    const HojinSeparateItems &hs = check::hojinSeparate(m_selYear);

    NameCheck bs(*this, "[法人－貸借対照表] その他", kFormHojinBS);
    // The offset turns an item index into the number of its default name, and the category rises
    // with the item: item 23 in the range from 21 with offset -9 and category 177 is tested as
    // number 14 and logged under 179.
    const auto separate = [&](int from, int to, int numberOffset, int category) {
        for (int item = from; item <= to; ++item)
            bs.test(check::separateAmount(hs, item), check::separateName(hs, item), item + numberOffset, true,
                    category + item - from);
    };
    separate(0, 9, 1, 167);
    bs.test(h.BS[30], h.BSName[30], 11, false, 145);
    separate(21, 28, -9, 177);
    separate(42, 49, -22, 185);
    // The name array has two more entries than the amounts by this point, so amount 58 belongs to
    // name 60.
    bs.test(h.BS[58], h.BSName[60], 28, false, 157);
    bs.test(h.BS[60], h.BSName[62], 29, false, 158);
    separate(63, 69, -33, 193);
    separate(84, 87, -47, 200);

    NameCheck pl(*this, "[法人－損益計算書] その他", kFormHojinPL);
    // Both arrays are read in step and must keep the same length. The name index is ahead by 4 up
    // to amount 35, by 5 from 40 to 60 and by 3 for the last two. The position gives the default
    // number and the category, 229 to 246.
    const int amountLines[] = {27, 30, 31, 32, 33, 34, 35, 40, 41, 47, 48, 53, 54, 55, 59, 60, 69, 72};
    const int nameLines[] = {31, 34, 35, 36, 37, 38, 39, 45, 46, 52, 53, 58, 59, 60, 64, 65, 72, 75};
    for (int a = 0; a < 18; ++a)
        pl.test(h.PL[std::size_t(amountLines[a])], h.PLName[std::size_t(nameLines[a])], a + 1, false, 229 + a);

    const bool oldLayout = check::currentLayoutType() == 0;
    if (reviewData().glngPrefCode == 1 && oldLayout && purpose != 2) {
        // Prefecture 1 prints the expense breakdown of the cost report, where a default name
        // would show.
        NameCheck cost(*this, "[完成工事原価報告書] 経費内訳のその他", kFormCostReport);
        // Level 0 instead of the default 1, since the name matters only when the breakdown is
        // printed, as the message says.
        for (int a = 0; a < 3; ++a)
            cost.test(h.Cost[std::size_t(23 + a)], h.CostName[std::size_t(23 + a)], a + 1, false, 260 + a, 0,
                      QStringLiteral("に金額が入力されています。北海道へ提出する場合等で経費の内訳を印刷する場合は正しい科目名に変更して下さい。　"));
    }
    // Runs for each purpose, unlike the cost report test above. Amounts 32 and 33 belong to names
    // 37 and 38.
    if (oldLayout) {
        NameCheck appropriation(*this, "[利益処分] その他", kFormAppropriation);
        for (int a = 0; a < 2; ++a)
            appropriation.test(h.Appr[std::size_t(32 + a)], h.ApprName[std::size_t(37 + a)], a + 1, false, 264 + a);
    }
}

// The purpose has no influence here, so the parameter is left unnamed.
void CDataCheck::CheckZaimuOthersKojin(qint32)
{
    const KojinZaimu &k = check::kojin(m_selYear);
    const KojinSeparateItems &ks = check::kojinSeparate(m_selYear);

    NameCheck bs(*this, "[個人－貸借対照表] その他", kFormKojinBS);
    const auto separate = [&](int from, int to, int numberOffset, int category) {
        for (int item = from; item <= to; ++item)
            bs.test(check::separateAmount(ks, item), check::separateName(ks, item), item + numberOffset, true,
                    category + item - from);
    };
    // The numbers run on as for corporations: 1 to 9, 10 to 14, 15 to 23 and 24 to 28, with
    // categories 78 to 105 in the same order.
    separate(0, 8, 1, 78);
    separate(21, 25, -11, 87);
    separate(42, 50, -27, 92);
    separate(63, 67, -39, 101);

    NameCheck pl(*this, "[個人－損益計算書] その他", kFormKojinPL);
    // The name index is ahead by 4 for the first six lines and by 5 for the last four; the
    // categories are 123 to 132.
    const int amountLines[] = {29, 30, 31, 32, 33, 34, 39, 40, 44, 45};
    const int nameLines[] = {33, 34, 35, 36, 37, 38, 44, 45, 49, 50};
    for (int a = 0; a < 10; ++a)
        pl.test(k.PL[std::size_t(amountLines[a])], k.PLName[std::size_t(nameLines[a])], a + 1, false, 123 + a);
}

void CDataCheck::CheckHoZaimuYakuinKariire()
{
    const HojinZaimu &h = check::hojin(m_selYear);
    const HojinSeparateItems &hs = check::hojinSeparate(m_selYear);
    // Only half-width spaces are ignored: users pad names with them to align the printout.
    const auto isOfficersBorrowing = [](QString name) {
        // The name is taken by value because remove() changes the string it is called on. The rest
        // must match in full, so 役員借入金 with anything added is not reported.
        return name.remove(u' ') == QStringLiteral("役員借入金");
    };
    // Stops at the first match, so a section gets one message however many lines bear the name.
    // Both ranges are inclusive, and no amount is looked at.
    const auto found = [&](int firstName, int lastName, int firstItem, int lastItem) {
        for (int i = firstName; i <= lastName; ++i) {
            if (isOfficersBorrowing(h.BSName[std::size_t(i)]))
                return true;
        }
        for (int n = firstItem; n <= lastItem; ++n) {
            if (isOfficersBorrowing(check::separateName(hs, n)))
                return true;
        }
        return false;
    };
    const QString label = yearLabel(m_selYear);
    // 66 to 83 are indexes of the name array, not of the amounts; items 63 to 83 are the separate
    // items of the same section.
    if (found(66, 83, 63, 83))
        AddErrLog(label + QStringLiteral("[法人－貸借対照表－流動負債] 役員借入金が計上されています。短期借入金に含めてください。"), 0, 1,
                  kFormHojinBS, 160);
    if (found(86, 95, 84, 104))
        AddErrLog(label + QStringLiteral("[法人－貸借対照表－固定負債] 役員借入金が計上されています。長期借入金に含めてください。"), 0, 1,
                  kFormHojinBS, 161);
}

} // namespace fintrans
