// Individual statements of the old layout from the report buffers: balance sheet with the
// separately shown items, profit and loss with the consumption-tax booking, provision name.

#include "clicksreportfile.h"

#include <ssstatementslots.h>

#include <conversion.h>
#include <format.h>
#include <mdlGetRegPalamKs.h>
#include <resstrings.h>
#include <reviewdata.h>
#include <rounding.h>
#include <vberror.h>

#include <vector>

namespace fintrans {

namespace {

using vb::Decimal;

ClicksReportBuffers &buf()
{
    return clicksReportBuffers();
}

Decimal T(const Decimal &yen)
{
    // The result is in thousands of yen and already rounded, so 1,500,000 yen gives 1500. Sums
    // built from T therefore add up to exactly what the single lines show.
    return RoundConverted(yen / Decimal(1000));
}

Decimal TF(const Decimal &yen)
{
    // Divides by F while the amount is still in yen and rounds once at the end. With F at 1.1,
    // 1,100,000 yen gives 1000.
    return T(yen / buf().F);
}

Decimal RF(const Decimal &thousand)
{
    // Counterpart of TF for amounts that T has already brought to thousands. A whole group can be
    // summed first and divided once, so it is rounded once more and not line by line.
    return RoundConverted(thousand / buf().F);
}

Decimal sumT(int first, int last, const Decimal *values)
{
    // Both ends count, and each line is rounded before it is added. The range is not checked
    // against the buffer, so callers must pass indexes that exist.
    Decimal total;
    for (int i = first; i <= last; ++i)
        total += T(values[i]);
    return total;
}

vb::Variant V(const Decimal &value)
{
    return vb::Variant(value);
}

Decimal amount(const vb::Variant &value)
{
    return vb::CDec(value);
}

std::size_t checkedYear(qint32 year)
{
    // Raises error 9 before the year can index an array. runStep evaluates this inside its try
    // block, so a bad year ends in a false return and the step itself never starts.
    if (year < 0 || year >= kPeriods)
        throw vb::makeError(9);
    return std::size_t(year);
}

template<typename Step>
bool runStep(qint32 year, Step step)
{
    // Y is set before the year is checked, because the Recalc functions called by the steps get no
    // year as an argument.
    buf().Y = year;
    try {
        step(reviewData().gtKojinZaimu[checkedYear(year)]);
        return true;
    } catch (const vb::Error &) {
        // Only vb::Error becomes false; other exceptions pass through. Nothing is rolled back, so
        // after a failure the record keeps the lines written up to that point.
        return false;
    }
}

// One section of separately shown items: the report lines moved into it and the line that
// gives them up.
struct SeparateSection
{
    // Index into Amount and Name of the separate items.
    int section;
    // Index in BS of the line that is reduced by each moved amount. It must include all buffer
    // lines named in this section, or the subtraction takes out money that was never in it.
    int otherLine;
    // This buffer line goes to entry 0 whatever its size and even when the one percent rule is
    // off.
    int always;                 // -1: none
    // Tried in this order, so when entries run short the earlier lines win.
    std::vector<int> candidates;
    int firstCandidateEntry;
    std::vector<std::pair<int, const char16_t *>> defaults;
};

// The lines of each section match the terms SetKojinBS adds into BS[10], BS[20], BS[34] and
// BS[39]. A line added to or dropped from one of those sums has to change here too.
const SeparateSection kSections[] = {
    {0, 10, 23, {34, 4, 31, 32, 33, 5, 6, 9, 10, 11, 17, 18}, 1,
     {{34, u"商品"}, {4, u"製品"}, {31, u"未収入金"}, {32, u"仮払金"}, {23, u"未収消費税"}, {33, u"前渡金"},
      {5, u"その他１"}, {6, u"その他２"}, {9, u"その他３"}, {10, u"その他４"}, {11, u"その他５"},
      {17, u"その他６"}, {18, u"その他７"}}},
    {1, 20, -1, {53, 19, 22}, 0,
     {{53, u"その他固定資産１"}, {19, u"その他固定資産２"}, {22, u"その他固定資産３"}}},
    {2, 34, 68, {65, 66, 67, 40, 41}, 1,
     {{65, u"仮受金等"}, {66, u"流動負債（兼業）"}, {67, u"その他１"}, {40, u"その他２"}, {41, u"その他３"},
      {68, u"未払消費税"}}},
    {3, 39, -1, {70, 71, 72, 73, 42}, 0,
     {{70, u"その他１"}, {71, u"その他２"}, {72, u"その他３"}, {73, u"その他４"}, {42, u"その他５"}}},
};

void moveSeparateItems(KojinZaimu &z, KojinSeparateItems &sep)
{
    const ClicksReportBuffers &b = buf();
    const bool brackets = gtZaimuOptions.ZaimuKakko;
    const Decimal total = amount(z.BS[22]);
    // Without the option, or with a zero total, only the "always" lines move. The threshold then
    // goes unused.
    const bool rule = gtZaimuOptions.ZaimuPrtOver100 && total != Decimal(0);
    const Decimal threshold = util::RoundDown(total / Decimal(100), 1);
    for (const SeparateSection &s : kSections) {
        // Works on a copy, so the default names never get into the shared report buffers.
        std::array<QString, 251> names = b.I;
        for (const auto &[line, name] : s.defaults)
            if (names[std::size_t(line)].isEmpty())
                names[std::size_t(line)] = QString::fromUtf16(name);
        auto &amounts = sep.Amount[std::size_t(s.section)];
        auto &itemNames = sep.Name[std::size_t(s.section)];
        vb::Variant &other = z.BS[std::size_t(s.otherLine)];
        const auto move = [&](int entry, int line) {
            // Uses the same rounding as the sum in the other-line, so taking the value out leaves
            // no rounding remainder. If all lines of a section move, its other-line ends at
            // exactly zero.
            const Decimal value = T(b.B[std::size_t(line)]);
            amounts[std::size_t(entry)] = V(value);
            itemNames[std::size_t(entry)] = brackets ? u'(' + names[std::size_t(line)] + u')'
                                                     : names[std::size_t(line)];
            other = V(amount(other) - value);
        };
        if (s.always >= 0)
            move(0, s.always);
        if (!rule)
            continue;
        int entry = s.firstCandidateEntry;
        // Entry 0 is reserved when candidates start at 1, leaving entries 1 to 8; otherwise they
        // get 0 to 4. These limits match the 9 and 5 names SetKojinBS loads. Section 0 has twelve
        // candidates, so up to four can stay in the other-line.
        const int lastEntry = s.firstCandidateEntry == 1 ? 8 : 4;
        for (const int line : s.candidates) {
            if (entry > lastEntry)
                break;
            // An amount equal to the threshold stays where it is. An entry is used up only by a
            // line that moves, so the entries fill without gaps.
            if (T(b.B[std::size_t(line)]) > threshold)
                move(entry++, line);
        }
    }
}

} // namespace

bool SetKojinBS(qint32 year)
{
    return runStep(year, [year](KojinZaimu &z) {
        const ClicksReportBuffers &b = buf();
        const Decimal *B = b.B.data();
        KojinSeparateItems &sep = reviewData().gtKojinSeparateItems[std::size_t(year)];
        const int firstId[] = {18730, 18739, 18744, 18753};
        const int count[] = {9, 5, 9, 5};
        // Resets the entries to zero and their standard names first, so an entry that
        // moveSeparateItems does not fill shows no leftovers from an earlier run.
        for (int s = 0; s < 4; ++s) {
            sep.Amount[std::size_t(s)].fill(V(Decimal(0)));
            for (int e = 0; e < count[s]; ++e)
                sep.Name[std::size_t(s)][std::size_t(e)] = resString(firstId[s] + e);
        }
        auto &bs = z.BS;
        // Lines that are not assigned below count as zero in the recalculations instead of keeping
        // old amounts.
        bs.fill(V(Decimal(0)));
        bs[0] = V(sumT(0, 3, B));
        bs[1] = V(T(B[7]) + T(B[8]));
        bs[2] = V(sumT(12, 14, B));
        bs[3] = V(T(B[30]));
        bs[4] = V(T(B[15]) + T(B[16]));
        bs[5] = V(T(B[20]) + T(B[21]));
        bs[6] = V(T(B[25]) + T(B[26]));
        bs[10] = V(sumT(31, 34, B) + sumT(4, 6, B) + sumT(9, 11, B) + T(B[17]) + T(B[18]) + T(B[23]));
        bs[11] = V(T(B[24]));
        RecalcKojinCurrentAssets();
        bs[13] = V(sumT(35, 37, B));
        bs[14] = V(sumT(43, 45, B));
        bs[15] = V(sumT(48, 50, B));
        bs[16] = V(T(B[51]));
        bs[17] = V(T(B[52]));
        bs[18] = V(sumT(78, 80, B));
        bs[20] = V(T(B[19]) + T(B[22]) + T(B[53]));
        RecalcKojinFixedAssets();
        bs[23] = V(T(B[54]));
        bs[24] = V(T(B[55]) + T(B[56]));
        bs[26] = V(T(B[57]));
        bs[27] = V(sumT(27, 29, B) + T(B[59]) + T(B[60]));
        bs[28] = V(T(B[61]) + T(B[62]));
        bs[29] = V(T(B[38]) + T(B[39]) + T(B[63]));
        bs[30] = V(T(B[81]) + T(B[64]));
        bs[34] = V(T(B[40]) + T(B[41]) + sumT(65, 68, B));
        RecalcKojinCurrentLiabilities();
        bs[36] = V(T(B[69]));
        bs[39] = V(T(B[42]) + sumT(70, 73, B));
        RecalcKojinFixedLiabilities();
        for (int i = 0; i < 4; ++i)
            bs[std::size_t(42 + i)] = V(T(B[74 + i]));
        RecalcKojinCapital();

        // Has to follow the recalculations: it takes its threshold from BS[22], and the totals
        // were formed while the other-lines still held their full amounts.
        moveSeparateItems(z, sep);

        QString &taxNote = zaimuNote(reviewData().gtZaimuNotes[std::size_t(year)], 120);
        // The value 2 must be tested first, since the next branch accepts any nonzero W[0].
        if (b.W[0] == 2)
            taxNote = QStringLiteral("消費税免税事業者につき税込み");
        else if (b.W[3] != 0 || b.W[0] != 0)
            taxNote = QStringLiteral("税抜方式によっている");
        else
            taxNote = QStringLiteral("税込方式によっている");
    });
}

bool SetKojinPL(qint32 year)
{
    return runStep(year, [year](KojinZaimu &z) {
        const ClicksReportBuffers &b = buf();
        const Decimal *P = b.P.data();
        auto &pl = z.PL;
        Decimal SA;   // tax on sales
        Decimal PA;   // tax on costs and expenses
        // Both passes clear and refill the same lines, but tax is added to SA and PA only in the
        // first, and only when W[3] is 0. Counting in both passes would double the balance booked
        // at the end.
        for (int i = 0; i < 2; ++i) {
            const bool accumulate = i == 0 && b.W[3] == 0;
            pl.fill(V(Decimal(0)));
            // A line divided by F as a whole: R(v / F), with v's tax counted in PA.
            const auto taxed = [&](std::size_t line, const Decimal &v) {
                // The tax is what remains after the rounded line is taken from v, so line and tax
                // always add up to v. With F at 1.1, 1100 gives a line of 1000 and 100 for PA.
                pl[line] = V(RF(v));
                if (accumulate)
                    PA += v - amount(pl[line]);
            };
            // P[102] is added undivided, so only P[0] contributes to SA.
            pl[0] = V(TF(P[0]) + T(P[102]));
            if (accumulate)
                SA += T(P[0]) - TF(P[0]);
            pl[1] = V(TF(P[1]) + T(P[103]));
            if (accumulate)
                SA += T(P[1]) - TF(P[1]);
            RecalcKojinSalesAndCost(0);
            RecalcKojinSalesAndCost(1);
            taxed(3, T(P[2]) + T(P[89]) + T(P[90]));
            pl[4] = V(T(P[3]) + T(P[67]) + T(P[91]));
            pl[5] = V(T(P[67]));
            taxed(6, T(P[4]) + T(P[92]));
            const Decimal expenses = T(P[5]) + sumT(93, 97, P) + T(P[100]);
            pl[7] = V(RF(expenses) + T(P[98]) + T(P[99]) + T(P[101]));
            if (accumulate)
                PA += expenses - RF(expenses);
            RecalcKojinConstructionCost();
            pl[9] = V(T(P[68]) + TF(P[6]));
            if (accumulate)
                PA += T(P[6]) - TF(P[6]);
            RecalcKojinSalesAndCost(8);
            RecalcKojinSalesAndCost(9);
            pl[14] = V(sumT(7, 9, P));
            pl[15] = V(T(P[12]) + T(P[13]));
            pl[16] = V(T(P[17]) + T(P[18]));
            taxed(17, T(P[22]) + T(P[23]));
            taxed(18, sumT(27, 31, P));
            taxed(19, sumT(32, 36, P));
            taxed(20, sumT(37, 41, P));
            taxed(21, sumT(42, 46, P));
            taxed(22, T(P[47]) + T(P[48]));
            taxed(23, T(P[52]) + T(P[53]));
            pl[24] = V(T(P[57]) + T(P[58]));
            pl[25] = V(T(P[10]) + T(P[11]) + T(P[59]) + T(P[60]));
            pl[26] = V(T(P[61]));
            pl[27] = V(sumT(62, 66, P));
            pl[28] = V(T(P[14]) + T(P[15]) + T(P[56]));
            taxed(35, T(P[16]) + sumT(19, 21, P) + sumT(24, 26, P) + sumT(69, 73, P));
            RecalcKojinSgaTotal();
            pl[38] = V(T(P[74]) + T(P[75]));
            pl[41] = V(T(P[79]) + TF(P[80]) + T(P[49]));
            if (accumulate)
                SA += T(P[80]) - TF(P[80]);
            RecalcKojinNonOperatingIncome();
            pl[43] = V(T(P[81]) + T(P[82]));
            pl[46] = V(sumT(83, 85, P));
            RecalcKojinNonOperatingExpenses();
        }
        // Example with U 20 and PA 250: if SA is 300, expense 270 falls short by 30, so income
        // becomes 50 and expense 0. If SA is 200, income is 20 and expense 70. Either way the net
        // effect is SA less PA, here 50 or -50.
        if (b.W[3] == 0) {
            // The tax in the lines added without division, then the balance of the tax on
            // sales against that on costs, so the owner's profit keeps its taxed amount.
            Decimal U;
            for (const int line : {98, 99, 101, 68})
                U += T(P[line]) - TF(P[line]);
            Decimal income = U;
            Decimal expense = U + PA;
            if (expense >= SA) {
                expense -= SA;
            } else {
                income += SA - expense;
                expense = Decimal(0);
            }
            pl[41] = V(amount(pl[41]) + income);
            pl[46] = V(amount(pl[46]) + expense);
            RecalcKojinNonOperatingIncome();
            RecalcKojinNonOperatingExpenses();
        }
        ZaimuNotes &notes = reviewData().gtZaimuNotes[std::size_t(year)];
        // The test is on the yen amount before rounding, so a small nonzero amount is still
        // printed as a figure.
        zaimuNote(notes, 132) = P[88] != Decimal(0)
                                    ? vb::Format(vb::Variant(T(P[88])), "#,##0") + QStringLiteral("千円")
                                    : QStringLiteral("該当なし");
        for (const int entry : {133, 134, 135})
            zaimuNote(notes, entry) = QStringLiteral("該当なし");
    });
}

bool SetKojinProvisionName(qint32 year)
{
    return runStep(year, [](KojinZaimu &z) {
        const QString &name = buf().X[7];
        // An empty name leaves both BSName entries as they are and still counts as success.
        if (name.isEmpty())
            return;
        const QString ending = QStringLiteral("引当金");
        if (name.endsWith(ending))
            z.BSName[52] = name.left(name.size() - ending.size());
        else
            z.BSName[33] = name;
    });
}

} // namespace fintrans
