// Report-file steps beside the ones the conversion runs; see clicksreportsteps.h.

#include "clicksreportsteps.h"

#include "clicksdetailsupdate.h"
#include "clicksreportfile.h"

#include <amounttext.h>
#include <conversion.h>
#include <format.h>
#include <mdlGetRegPalamKs.h>
#include <resstrings.h>
#include <reviewdata.h>
#include <vberror.h>

#include <cmath>
#include <initializer_list>

namespace fintrans::mdlConvertClicksToZaimu {

namespace {

using vb::Decimal;

Decimal T(int item)
{
    // Takes an item number of buffer B, not an amount, and returns rounded thousands of yen.
    return RoundConverted(clicksReportBuffers().B.at(std::size_t(item)) / Decimal(1000));
}

Decimal sumT(std::initializer_list<int> items)
{
    Decimal total;
    for (const int item : items)
        total += T(item);
    return total;
}

Decimal dec(const vb::Variant &value)
{
    // A value that cannot be converted counts as zero, so an empty or non-numeric cell does not
    // stop a calculation.
    return vb::tryCDec(value).value_or(Decimal());
}

// Entry n of the 144 note texts: five tables of three columns, row-major per column.
QString &noteEntry(ZaimuNotes &notes, int n)
{
    // Within a table the remainder is the row and the quotient the column. Entries 15, 41 and 67
    // are thus row 15 of the three columns of Notes1, and 83 is row 5 in the first column of
    // Notes2. Callers must keep n between 0 and 143.
    if (n < 78)
        return notes.Notes1(n % 26, n / 26);
    if (n < 108)
        return notes.Notes2((n - 78) % 10, (n - 78) / 10);
    if (n < 120)
        return notes.Notes3((n - 108) % 4, (n - 108) / 4);
    if (n < 132)
        return notes.Notes4((n - 120) % 4, (n - 120) / 4);
    return notes.Notes5((n - 132) % 4, (n - 132) / 4);
}

QString taxMethodText()
{
    const auto &W = clicksReportBuffers().W;
    // Comes first because 2 would also satisfy the nonzero test on W[0] below.
    if (W[0] == 2)
        return QStringLiteral("消費税免税事業者につき税込み");
    if (W[3] != 0 || W[0] != 0)
        return QStringLiteral("税抜方式によっている");
    return QStringLiteral("税込方式によっている");
}

} // namespace

bool SetHokkaidoHojinBS()
{
    ReviewDataSet &d = reviewData();
    // For other prefectures nothing is touched, not even Y, and the step counts as done.
    if (d.glngPrefCode != 1)
        return true;
    ClicksReportBuffers &b = clicksReportBuffers();
    // The step fills period 0 only. Y has to agree, since recalculations that get no period, such
    // as those further down, look it up there.
    b.Y = 0;
    try {
        HojinZaimu &z = d.gtHojinZaimu[0];
        HojinSeparateItems &sep = d.gtHojinSeparateItems[0];
        const int firstId[] = {18730, 18741, 18749, 18759, 18766};
        const int count[] = {10, 8, 8, 7, 4};
        // Amounts and standard names are reset for all five sections, though only sections 0 and 1
        // receive items below. The name ids have gaps between sections, so each start is listed.
        for (int s = 0; s < 5; ++s) {
            sep.Amount[std::size_t(s)].fill(vb::Variant(qint32(0)));
            for (int e = 0; e < count[s]; ++e)
                sep.Name[std::size_t(s)][std::size_t(e)] = resString(firstId[s] + e);
        }
        auto &bs = z.BS;
        bs.fill(vb::Variant(qint32(0)));
        const auto set = [&bs](int amount, const Decimal &value) { bs[std::size_t(amount)] = vb::Variant(value); };
        set(0, sumT({0, 1, 2, 3}));
        set(1, sumT({7, 8}));
        set(2, sumT({12, 13, 14}));
        set(3, T(30));
        set(4, sumT({15, 16}));
        set(6, sumT({20, 21}));
        set(7, sumT({25, 26}));
        set(16, sumT({34, 4, 31, 32, 23, 33, 5, 6, 9, 10, 11, 17, 18}));
        set(17, T(24));
        RecalcHojinCurrentAssets();
        // Has to come after bs.fill, which would wipe its lines, and before the tangible total is
        // formed.
        SetTangibleAssetsFromRegister(0);
        set(28, T(51));
        set(29, T(52));
        RecalcHojinTangibleAssets();
        set(39, sumT({53, 19, 22}));
        RecalcHojinIntangibleAssets();
        set(44, sumT({78, 79, 80}));
        RecalcHojinInvestments();

        // Writes the default into the report buffers themselves, so it stays there for later
        // readers. It must run before an item is moved, because the shown name is read from the
        // same place.
        const auto nameDefault = [&b](int item, const QString &name) {
            if (b.I[std::size_t(item)].isEmpty())
                b.I[std::size_t(item)] = name;
        };
        nameDefault(34, QStringLiteral("商品"));
        nameDefault(4, QStringLiteral("製品"));
        nameDefault(31, QStringLiteral("未収入金"));
        nameDefault(32, QStringLiteral("仮払金"));
        nameDefault(23, QStringLiteral("未収消費税"));
        nameDefault(33, QStringLiteral("前渡金"));
        const int others[] = {5, 6, 9, 10, 11, 17, 18};
        // Adding k to the full-width digit one numbers the names, so k = 2 names item 9 その他３.
        for (int k = 0; k < 7; ++k)
            nameDefault(others[k], QStringLiteral("その他%1").arg(QChar(u'１' + k)));

        const bool brackets = gtZaimuOptions.ZaimuKakko;
        const auto shown = [&b, brackets](int item) {
            const QString &name = b.I[std::size_t(item)];
            return brackets ? u'(' + name + u')' : name;
        };
        const auto move = [&](int section, int entry, int item, int otherAmount) {
            const Decimal value = T(item);
            sep.Amount[std::size_t(section)][std::size_t(entry)] = vb::Variant(value);
            sep.Name[std::size_t(section)][std::size_t(entry)] = shown(item);
            // The item was part of the other-line's sum with the same rounding, so the section and
            // its remainder still add up to the original amount.
            bs[std::size_t(otherAmount)] = vb::Variant(dec(bs[std::size_t(otherAmount)]) - value);
        };
        // The consumption-tax receivable always stands apart.
        move(0, 0, 23, 16);

        const Decimal total = dec(bs[62]);
        const bool rule = gtZaimuOptions.ZaimuPrtOver100 && total != Decimal(0);
        // The fraction is cut off: a total of 123,456 gives 1234, so an item of 1235 moves and one
        // of 1234 stays.
        const Decimal threshold = rule ? (total / Decimal(100)).truncate(0) : Decimal();
        if (rule) {
            int entry = 1;
            for (const int item : {34, 4, 31, 32, 33, 5, 6, 9, 10, 11, 17, 18}) {
                // Entry 0 holds item 23 and the section has ten names, so at most nine of the
                // twelve candidates can move.
                if (entry > 9)
                    break;
                if (T(item) > threshold)
                    move(0, entry++, item, 16);
            }
        }
        nameDefault(53, QStringLiteral("その他固定資産１"));
        nameDefault(19, QStringLiteral("その他固定資産２"));
        nameDefault(22, QStringLiteral("その他固定資産３"));
        if (!rule)
            return true;
        // No limit is needed here: three candidates go into a section with eight names, starting
        // at entry 0.
        int entry = 0;
        for (const int item : {53, 19, 22}) {
            if (T(item) > threshold)
                move(1, entry++, item, 39);
        }
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

void SetTangibleAssetsFromRegister(qint32 period)
{
    // An invalid period is ignored without an error, so the caller gets no sign that nothing was
    // written.
    if (period < 0 || period >= kPeriods)
        return;
    ReviewDataSet &d = reviewData();
    const FixedAssetRegister &reg = d.gtFixedAssetRegister;
    auto &bs = d.gtHojinZaimu[std::size_t(period)].BS;
    struct Group final
    {
        // Rows first to last, both included, feed three neighbouring BS lines starting at amount:
        // cost, accumulated depreciation and book value.
        int first, last, amount;
    };
    static constexpr Group kGroups[] = {{0, 4, 19}, {5, 9, 22}, {10, 12, 25}, {13, 13, 31}};
    for (const Group &g : kGroups) {
        double acquisition = 0;
        double book = 0;
        for (int row = g.first; row <= g.last; ++row) {
            const double rowCost = TextAmount(reg.Column1[std::size_t(row)]);
            const double rowBook = TextAmount(reg.Column2[std::size_t(row)]);
            // When the book value exceeds the cost, it stands in for the cost. Such a row adds
            // nothing to depreciation, and the depreciation of a group cannot turn negative.
            acquisition += rowBook > rowCost ? rowBook : rowCost;
            book += rowBook;
        }
        // A cost of 5,000,000 and a book value of 3,000,000 yen give 5000, 2000 and 3000. Unlike
        // T, this does not round, so fractions of a thousand are kept.
        bs[std::size_t(g.amount)] = vb::Variant(acquisition / 1000);
        bs[std::size_t(g.amount + 1)] = vb::Variant((acquisition - book) / 1000);
        bs[std::size_t(g.amount + 2)] = vb::Variant(book / 1000);
    }
}

bool SetReportNotes(qint32 period)
{
    try {
        if (period < 0 || period >= kPeriods)
            throw vb::makeError(9);
        ZaimuNotes &notes = reviewData().gtZaimuNotes[std::size_t(period)];
        // Starts from an empty record, so note texts written earlier for this period are lost.
        // Standard texts follow first, then whatever the report buffers supply replaces them.
        notes = ZaimuNotes();
        const auto e = [&notes](int n) -> QString & { return noteEntry(notes, n); };
        const QString none = QStringLiteral("該当なし");
        const QString omitted = QStringLiteral("記載省略");
        e(0) = QStringLiteral("税抜方式によっている");
        for (int n = 1; n <= 22; ++n)
            e(n) = n == 10 || n == 14 ? omitted : none;
        // Replaces the text the loop above has just put in entry 15, so it has to come after that
        // loop.
        for (int n : {15, 41, 67})
            e(n) = QStringLiteral("0");
        for (int n = 78; n <= 84; ++n)
            e(n) = n == 83 ? omitted : none;
        e(108) = none;
        e(120) = QStringLiteral("税抜方式によっている");
        e(132) = none;

        const ClicksReportBuffers &b = clicksReportBuffers();
        const QString &taxLine = b.N1[22];
        // A line that mentions the tax treatment becomes note 0 itself. Any other text is kept
        // beside it in entry 26, the same row in the second column, while note 0 gets the text
        // derived from W.
        if (taxLine.isEmpty()) {
            e(0) = taxMethodText();
        } else if (taxLine.contains(QStringLiteral("税込")) || taxLine.contains(QStringLiteral("税抜"))
                   || taxLine.contains(QStringLiteral("免税"))) {
            e(0) = taxLine;
        } else {
            e(0) = taxMethodText();
            e(26) = taxLine;
        }
        const auto setIfAny = [&e](int n, const QString &text) {
            if (!text.isEmpty())
                e(n) = text;
        };
        for (int n = 1; n <= 14; ++n)
            setIfAny(n, b.N1[std::size_t(n - 1)]);
        const auto formatted = [](int item) { return vb::Format(vb::Variant(T(item)), "#,###"); };
        // Any other value of W[15] leaves the three figures at the "0" set above.
        if (b.W[15] == 1) {
            e(15) = formatted(216);
            e(41) = formatted(217);
            e(67) = formatted(218);
        } else if (b.W[15] == 2) {
            e(15) = QStringLiteral("0");
            e(41) = formatted(9);
            e(67) = formatted(10);
        }
        setIfAny(16, b.N1[16]);
        setIfAny(17, b.N1[25]);
        setIfAny(18, b.N1[19]);
        for (int n = 78; n <= 82; ++n)
            setIfAny(n, b.N2[std::size_t(n - 78)]);
        // The last two sources are crossed: N2[5] goes to entry 84 and N2[6] to 83. They cannot
        // simply join the loop above.
        setIfAny(84, b.N2[5]);
        setIfAny(83, b.N2[6]);
        e(120) = taxMethodText();
        if (b.P[88] != Decimal(0))
            e(132) = vb::Format(ToThousandYen(vb::Variant(b.P[88])), "#,##0") + QStringLiteral("千円");
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

void MoveKengyoAccountsOverPercent()
{
    ReviewDataSet &d = reviewData();
    const auto move = [](const QString &cell, double threshold, QString &target, QString &other) {
        // Cells without a number are skipped, and amounts up to and including the threshold stay
        // in place.
        if (!vb::IsNumeric(cell))
            return;
        const double amount = TextAmount(cell);
        if (amount <= threshold)
            return;
        // The target is overwritten, not added to, while the other cell is adjusted from its
        // current content. A second run on the same data would therefore adjust the other cell
        // again.
        target = AmountText(amount);
        other = AmountText(AdjustTextAmount(other, amount, 1));
    };
    auto &hojin = d.gtHojinBSLines.Amount;
    // Without a numeric total there is no threshold, so this half is skipped. The second half has
    // its own total and runs regardless.
    if (vb::IsNumeric(hojin[55])) {
        const double threshold = std::trunc(TextAmount(hojin[55]) * 0.01);
        move(d.gtHojinBSBreakdown.Amount(11, 0), threshold, hojin[3], hojin[11]);
        move(d.gtHojinBSBreakdown.Amount(43, 0), threshold, hojin[58], hojin[68]);
    }
    auto &kojin = d.gtKojinBSLines.Amount;
    if (vb::IsNumeric(kojin[18])) {
        const double threshold = std::trunc(TextAmount(kojin[18]) * 0.01);
        move(d.gtKojinBSBreakdown.Amount(7, 0), threshold, kojin[3], kojin[7]);
        move(d.gtKojinBSBreakdown.Amount(24, 0), threshold, kojin[21], kojin[27]);
    }
}

namespace {

qint32 reportYear()
{
    const qint32 y = clicksReportBuffers().Y;
    // Turns an unusable Y into -1, on which the recalculations below return without changing
    // anything.
    return y >= 0 && y < kPeriods ? y : -1;
}

} // namespace

void RecalcKengyoCostOfSales()
{
    const qint32 y = reportYear();
    if (y < 0)
        return;
    auto &k = reviewData().gtHojinZaimu[std::size_t(y)].Extra;
    k[5] = vb::Variant(dec(k[3]) - dec(k[4]));
}

void RecalcKengyoCostOfSales2()
{
    RecalcKengyoCostOfSales();
}

void RecalcHojinGrossProfitFromParts()
{
    const qint32 y = reportYear();
    if (y < 0)
        return;
    auto &pl = reviewData().gtHojinZaimu[std::size_t(y)].PL;
    pl[8] = vb::Variant(dec(pl[6]) + dec(pl[7]));
    // Runs after pl[8] is renewed, so that the next profit level does not follow from an outdated
    // gross profit.
    RecalcHojinOperatingProfit();
}

void RecalcKojinGrossProfitFromParts()
{
    const qint32 y = reportYear();
    if (y < 0)
        return;
    auto &pl = reviewData().gtKojinZaimu[std::size_t(y)].PL;
    pl[13] = vb::Variant(dec(pl[11]) + dec(pl[12]));
    RecalcKojinOperatingProfit();
}

void RecalcHojinTangibleBookValue(qint16 first)
{
    const qint32 y = reportYear();
    // The result goes to first + 2, so that index is checked too and may be 120 at most.
    if (y < 0 || first < 0 || first + 2 > 120)
        return;
    auto &bs = reviewData().gtHojinZaimu[std::size_t(y)].BS;
    const auto a = [&bs](int i) { return dec(bs[std::size_t(i)]); };
    if (first == 31)
        bs[33] = vb::Variant(a(30) + a(31) - a(32));
    else
        bs[std::size_t(first + 2)] = vb::Variant(a(first) - a(first + 1));
    RecalcHojinTangibleAssets();
}

void EmptyStep()
{
}

bool AlwaysTrue(const QString &, const QString &)
{
    return true;
}

} // namespace fintrans::mdlConvertClicksToZaimu
