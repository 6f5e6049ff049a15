// Corporation statements of the old layout from the report buffers: appropriation, cost
// reports, profit and loss with the consumption-tax booking, and reserve and provision names.

#include "clicksreportfile.h"

#include <ssstatementslots.h>

#include <conversion.h>
#include <reviewdata.h>
#include <rounding.h>
#include <vberror.h>

namespace fintrans {

namespace {

using vb::Decimal;

// Turns the buffered yen amounts into the thousand-yen statements of one corporation year. Each
// public step runs inside runStep, which sets the year, fetches its HojinZaimu and reports a
// vb::Error as false. The steps write single lines and call the Recalc functions, which work on
// year Y, for the totals. The cost report must be placed before the profit and loss, which reads
// z.Cost. SG&A amounts allocated in M and D are added to the cost reports and taken off the SG&A
// lines. The factor F is shared by the steps, and SetHojinPL changes it for a while and restores
// it.
ClicksReportBuffers &buf()
{
    return clicksReportBuffers();
}

// A yen amount in thousand yen.
Decimal T(const Decimal &yen)
{
    // Rounding happens for each item, so sums built from T() add rounded amounts and can differ
    // from a rounded sum.
    return RoundConverted(yen / Decimal(1000));
}

// The same without consumption tax.
Decimal TF(const Decimal &yen)
{
    // Divides in yen and rounds once: 1,050,000 yen at a factor of 1.05 gives 1,000. RF below
    // instead divides a sum whose parts are already rounded, so the two are not interchangeable.
    return T(yen / buf().F);
}

// A sum of converted amounts without consumption tax.
Decimal RF(const Decimal &thousand)
{
    return RoundConverted(thousand / buf().F);
}

// Both ends are included, and a range whose last index is below the first gives 0.
template<std::size_t N>
Decimal sumT(const std::array<Decimal, N> &values, int first, int last)
{
    Decimal total;
    for (int i = first; i <= last; ++i)
        total += T(values.at(std::size_t(i)));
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

template<std::size_t N>
void zero(std::array<vb::Variant, N> &amounts)
{
    amounts.fill(V(Decimal(0)));
}

HojinZaimu &zaimu(qint32 year)
{
    // Raises VB error 9, subscript out of range, which runStep catches; a bad year therefore ends
    // the step with false before anything is written to a statement.
    if (year < 0 || year >= kPeriods)
        throw vb::makeError(9);
    return reviewData().gtHojinZaimu[std::size_t(year)];
}

// The SG&A amount of Clicks row k allocated to the two cost reports.
Decimal Mk(int k)
{
    // The two sides are rounded separately, exactly as allocatedTo adds them, so what leaves an
    // SG&A line matches what reaches the cost reports.
    return T(buf().M[std::size_t(k)][0]) + T(buf().M[std::size_t(k)][1]);
}

// The allocated amounts of one cost report (side 0 completed work, 1 side business) going
// to destination c.
Decimal allocatedTo(int side, int c)
{
    Decimal total;
    for (std::size_t k = 0; k < 16; ++k)
        if (buf().D[k][std::size_t(side)] == c)
            total += T(buf().M[k][std::size_t(side)]);
    return total;
}

Decimal allocatedSum(int side)
{
    Decimal total;
    for (std::size_t k = 0; k < 16; ++k)
        total += T(buf().M[k][std::size_t(side)]);
    return total;
}

template<typename Step>
bool runStep(qint32 year, Step step)
{
    // Y has to be set before the step runs, because the Recalc functions take no year. After an
    // error, lines already written stay as they are.
    buf().Y = year;
    try {
        step(zaimu(year));
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

} // namespace

bool SetHojinAppropriation(qint32 year)
{
    return runStep(year, [](HojinZaimu &z) {
        const ClicksReportBuffers &b = buf();
        const auto &A = b.A;
        auto &ap = z.Appr;
        zero(ap);
        // A[1] is taken off here just as the balance sheet takes it off bs[105], and SetHojinPL
        // adds the same amount to pl[64].
        ap[0] = V(T(b.B[171]) - T(b.B[172]) - T(A[1]));
        ap[1] = V(T(A[2]));
        ap[2] = V(T(A[3]));
        ap[3] = V(T(A[4]));
        ap[4] = V(amount(ap[1]) + amount(ap[2]) + amount(ap[3]));
        RecalcHojinAppropriationTotal();
        ap[6] = V(T(A[5]));
        ap[7] = V(T(A[6]));
        // Without issued shares there is nothing to divide by, and both dividend fields keep the 0
        // from zero().
        if (b.S[1] != Decimal(0)) {
            // Dividend per share in yen and sen.
            const Decimal q = A[6] / b.S[1];
            Decimal yen = util::RoundDown(q, 1);
            Decimal sen = util::RoundHalfUp(Decimal(100) * (q - yen), 1);
            // Rounding the sen can reach a full yen: 5.996 splits into 5 yen and 99.6 sen, which
            // rounds to 100 and is carried over as 6 yen 0 sen.
            if (sen >= Decimal(100)) {
                yen += Decimal(1);
                sen -= Decimal(100);
            }
            ap[22] = V(yen);
            ap[23] = V(sen);
        }
        ap[8] = V(T(A[7]));
        ap[9] = V(T(A[8]));
        ap[32] = V(Decimal(0));
        ap[10] = V(T(A[9]));
        ap[11] = V(T(A[10]) + T(A[0]));
        ap[12] = V(T(A[11]));
        Decimal disposed;
        for (int i = 6; i <= 12; ++i)
            disposed += amount(ap[std::size_t(i)]);
        ap[13] = V(disposed + amount(ap[32]) + amount(ap[33]));
        RecalcHojinCarriedForward();
        // The source order is not ascending: A[18] comes fourth and lands in ap[17], which pushes
        // A[15] and A[16] to ap[18] and ap[19].
        const int lossSources[] = {12, 13, 14, 18, 15, 16};
        Decimal losses;
        for (int i = 0; i < 6; ++i) {
            ap[std::size_t(14 + i)] = V(T(A[std::size_t(lossSources[i])]));
            losses += amount(ap[std::size_t(14 + i)]);
        }
        ap[20] = V(losses);
        // Run a second time because the loss total in ap[20] was still 0 at the first call.
        RecalcHojinCarriedForward();
    });
}

bool SetHojinCostReport(qint32 year)
{
    return runStep(year, [](HojinZaimu &z) {
        const auto &C = buf().C;
        auto &cost = z.Cost;
        zero(cost);
        const auto G = [](int c) { return allocatedTo(0, c); };
        // The personnel figure below takes C[35], C[39], C[57] and C[38] in full, so their excess
        // over C[23], C[26], C[29] and C[30] is taken out of the allocated amount. With C[35] at
        // 500,000, C[23] at 300,000 and a factor of 1, personnel gains 500 and g3 loses 200, a net
        // 300 in the expenses.
        const Decimal g3 = G(3) - T(C[35] - C[23]) - T(C[39] - C[26]) - T(C[57] - C[29]) - T(C[38] - C[30]);
        // Several items change lines and must not be counted twice: C[6] and C[14] are added here
        // and subtracted from cost[3] and cost[1], while C[7] and C[15] are subtracted there and
        // added to the personnel figure.
        cost[0] = V(RF(T(C[0]) + T(C[1]) + T(C[2]) - T(C[43]) + T(C[6]) + T(C[14]) + G(0)));
        cost[1] = V(T(C[8]) + T(C[9]) + T(C[10]) + TF(C[11]) + T(C[12]) + T(C[13]) + sumT(C, 44, 47)
                    + sumT(C, 58, 61) - T(C[14]) - T(C[15]) + G(1));
        // Already contained in cost[1], as the personnel in cost[5] is in cost[4]; the total in
        // cost[6] therefore leaves both out.
        cost[2] = V(sumT(C, 58, 61));
        cost[3] = V(RF(T(C[3]) + T(C[4]) + T(C[5]) - T(C[6]) - T(C[7]) + G(2)));
        const Decimal personnel = T(C[35]) + T(C[36]) + T(C[37]) + T(C[39]) + T(C[40]) + T(C[56]) + T(C[57])
                                  + TF(C[38]) + T(C[15]) + T(C[7]);
        cost[5] = V(personnel);
        Decimal expenses = personnel + RF(g3);
        // These items carry tax and are divided by F one by one; those in the next loop are added
        // undivided.
        for (const int i : {16, 17, 18, 21, 31, 32, 33, 34, 48, 49, 50, 53, 54, 55, 64, 65})
            expenses += TF(C[std::size_t(i)]);
        for (const int i : {19, 20, 22, 51, 52, 62, 63})
            expenses += T(C[std::size_t(i)]);
        cost[4] = V(expenses);
        // These two lie outside cost[6] and enter the result in SetHojinPL, as cost[28] + cost[6]
        // - cost[29]: 300 + 5,000 - 400 gives 4,900.
        cost[28] = V(TF(C[41]));
        cost[29] = V(TF(C[42]));
        cost[30] = V(Decimal(1));
        cost[6] = V(amount(cost[0]) + amount(cost[1]) + amount(cost[3]) + amount(cost[4]));
    });
}

// Builds the statement three times. Pass 0 uses factor 1 and keeps the ordinary profit in E[0],
// pass 1 uses the real factor for E[1], and pass 2 repeats pass 1 and books the difference if W[3]
// is 0. With 1,050 and 1,000, 50 goes to other income; with 980 and 1,000, 20 goes to other
// expenses.
bool SetHojinPL(qint32 year)
{
    const Decimal savedF = buf().F;
    const bool done = runStep(year, [&](HojinZaimu &z) {
        const ClicksReportBuffers &b = buf();
        const auto &P = b.P;
        auto &pl = z.PL;
        Decimal E[3];
        for (int j = 0; j < 3; ++j) {
            buf().F = j == 0 ? Decimal(1) : savedF;
            zero(pl);
            pl[0] = V(TF(P[0]) + T(P[168]));
            RecalcHojinSalesAndCost(0);
            pl[1] = V(TF(P[1]) + T(P[169]));
            RecalcHojinSalesAndCost(1);
            // The cost report was built with the real factor, so pass 0 cannot use it and takes
            // the file's own cost line plus the allocated amounts. The booked difference thus also
            // covers any gap between that line and the cost report.
            if (j > 0 && b.W[3] != 1)
                pl[3] = V(amount(z.Cost[28]) + amount(z.Cost[6]) - amount(z.Cost[29]));
            else
                pl[3] = V(T(P[2]) + allocatedSum(0));
            pl[4] = V(TF(P[3]) + T(P[167]) + RF(allocatedSum(1)));
            RecalcHojinSalesAndCost(3);
            RecalcHojinSalesAndCost(4);
            // From here the 16 Clicks rows come off their SG&A lines in ascending order. Where a
            // line carries tax, Mk() is subtracted inside RF(), before the division.
            pl[9] = V(T(P[4]) + T(P[5]) - Mk(0));
            pl[10] = V(sumT(P, 6, 11) + T(P[17]) - Mk(1));
            pl[11] = V(T(P[12]) + T(P[13]) + T(P[14]) - Mk(2));
            pl[12] = V(T(P[15]) + T(P[16]) - Mk(3));
            pl[13] = V(RF(T(P[20]) + T(P[21]) - Mk(4)));
            pl[14] = V(RF(sumT(P, 25, 27) - Mk(5)));
            pl[15] = V(RF(sumT(P, 30, 34) - Mk(6)));
            pl[16] = V(RF(sumT(P, 35, 39) - Mk(7)));
            pl[17] = V(RF(sumT(P, 40, 44) - Mk(8)));
            pl[18] = V(RF(sumT(P, 45, 48)));
            pl[19] = V(RF(sumT(P, 49, 53) - Mk(9)));
            pl[20] = V(T(P[54]) + sumT(P, 142, 144));
            pl[21] = V(T(P[57]) + sumT(P, 145, 147));
            pl[22] = V(RF(sumT(P, 58, 62) - Mk(10)));
            pl[23] = V(T(P[63]) + T(P[64]));
            pl[24] = V(RF(T(P[23]) + T(P[24]) + sumT(P, 65, 67) - Mk(11)));
            pl[25] = V(T(P[68]) - Mk(12));
            pl[26] = V(T(P[69]) + T(P[70]));
            pl[28] = V(T(P[28]) + T(P[71]) + T(P[72]) - Mk(13));
            pl[29] = V(T(P[29]) + T(P[75]) + T(P[76]) + T(P[78]) - Mk(14));
            pl[36] = V(RF(sumT(P, 79, 85) + sumT(P, 131, 140) - Mk(15)));
            RecalcHojinSgaTotal();
            pl[39] = V(sumT(P, 86, 90));
            // In the last pass the difference between the ordinary profit with and without
            // consumption tax is booked, so both statements end with the same profit.
            const bool book = j == 2 && b.W[3] == 0;
            Decimal otherIncome = T(P[18]) + T(P[19]) + T(P[22]) + T(P[91]) + TF(P[92]);
            if (book && E[0] - E[1] > Decimal(0))
                otherIncome += E[0] - E[1];
            pl[42] = V(otherIncome);
            RecalcHojinNonOperatingIncome();
            pl[44] = V(sumT(P, 93, 95));
            pl[45] = V(sumT(P, 148, 150));
            pl[46] = V(sumT(P, 151, 153));
            Decimal otherExpenses = T(P[77]) + sumT(P, 96, 104);
            if (book && E[0] - E[1] < Decimal(0))
                otherExpenses += E[1] - E[0];
            pl[49] = V(otherExpenses);
            RecalcHojinNonOperatingExpenses();
            E[j] = amount(pl[51]);
        }
        // The lines below the ordinary profit use T() alone, so the factor does not affect them
        // and one pass is enough.
        pl[52] = V(T(P[105]));
        pl[56] = V(sumT(P, 106, 109));
        RecalcHojinSpecialGains();
        pl[58] = V(T(P[110]));
        pl[61] = V(sumT(P, 111, 114));
        RecalcHojinSpecialLosses();
        pl[64] = V(sumT(P, 115, 117) + T(P[154]) - T(P[118]) + T(b.A[1]));
        pl[65] = V(T(P[155]) + T(P[156]));
        RecalcHojinIncomeTaxes();
        pl[68] = V(T(P[119]) - T(P[120]));
        pl[69] = V(T(P[165]) - T(P[166]));
        z.PLName[72] = QStringLiteral("過年度税効果調整額");
        pl[70] = V(T(P[121]));
        pl[71] = V(T(P[122]));
        pl[73] = V(T(P[123]));
        pl[74] = V(T(P[124]));
        RecalcHojinUnappropriatedProfit();

        // The year needs no check here, because zaimu() has already refused one out of range.
        ZaimuNotes &notes = reviewData().gtZaimuNotes[std::size_t(year)];
        const std::pair<int, int> noteFrom[] = {{78, 0}, {79, 1}, {80, 2}, {81, 3}, {82, 4}, {84, 5}, {83, 6}};
        for (const auto &[entry, line] : noteFrom) {
            const QString &text = b.N2[std::size_t(line)];
            zaimuNote(notes, entry) = text.isEmpty() ? QStringLiteral("該当なし") : text;
        }
    });
    // runStep turns a vb::Error into false, so this line also runs after a failed step;
    // SetKengyoCostReport divides by F next.
    buf().F = savedF;
    return done;
}

// A picked name with the expected ending is stored without it in the prefix slot. Any other name
// goes whole into the default slot, or is dropped where that is -1. So X[3] = "賞与引当金" puts "賞与"
// into BSName[121], while a name without "引当金" goes to BSName[77].
bool SetHojinItemNames(qint32 year)
{
    return runStep(year, [](HojinZaimu &z) {
        enum Table { BS, PL, Appr };
        struct Name
        {
            int picked;
            const char16_t *ending;
            Table table;
            int prefixSlot;
            int defaultSlot;   // -1: none
        };
        static const Name names[] = {
            {1, u"準備金", BS, 123, 109},         {2, u"積立金", BS, 124, 110},
            {3, u"引当金", BS, 121, 77},          {4, u"引当金", BS, 122, 90},
            {5, u"準備金取崩額", PL, 79, 73},      {6, u"積立金取崩額", PL, 80, 74},
            {8, u"準備金取崩額", Appr, 31, -1},    {9, u"積立金取崩額", Appr, 32, -1},
            {10, u"準備金", Appr, 33, -1},        {11, u"積立金", Appr, 34, -1},
            {12, u"準備金取崩額", Appr, 35, -1},   {13, u"積立金取崩額", Appr, 36, -1},
        };
        const auto slot = [&](Table table, int n) -> QString & {
            switch (table) {
            case BS: return z.BSName.at(std::size_t(n));
            case PL: return z.PLName.at(std::size_t(n));
            default: return z.ApprName.at(std::size_t(n));
            }
        };
        for (const Name &n : names) {
            const QString &picked = buf().X[std::size_t(n.picked)];
            // An empty pick leaves the names already in the record untouched.
            if (picked.isEmpty())
                continue;
            const QString ending = QString::fromUtf16(n.ending);
            if (picked.endsWith(ending))
                slot(n.table, n.prefixSlot) = picked.left(picked.size() - ending.size());
            else if (n.defaultSlot >= 0)
                slot(n.table, n.defaultSlot) = picked;
        }
    });
}

bool SetKengyoCostReport(qint32 year)
{
    return runStep(year, [](HojinZaimu &z) {
        const ClicksReportBuffers &b = buf();
        const auto &K = b.K;
        // Set, it also takes tax out of labour, K[6] and K[8], which otherwise stay as reported;
        // the remaining divided lines use the factor in either case.
        const bool divideAll = b.KS == 1;
        // For an individual report M holds zeros, so this adds nothing and only the K lines count.
        const auto H = [](int c) { return allocatedTo(1, c); };
        auto &ex = z.Extra;
        zero(ex);
        ex[6] = V(RF(H(0) + T(K[0])));
        const Decimal labour = H(1) + T(K[1]);
        ex[7] = V(divideAll ? RF(labour) : labour);
        ex[8] = V(RF(H(3) + T(K[2])));
        ex[9] = V(TF(K[3]));
        ex[10] = V(amount(ex[6]) + amount(ex[7]) + amount(ex[8]));
        ex[11] = V(TF(K[4]));
        RecalcKengyoWorkTotal();
        ex[13] = V(TF(K[5]));
        RecalcKengyoManufacturingCost();
        ex[0] = V(divideAll ? RF(T(K[6])) : T(K[6]));
        ex[1] = V(TF(K[7]));
        // ex[14] is filled by RecalcKengyoManufacturingCost, so the copy has to come after that
        // call.
        ex[2] = ex[14];
        ex[3] = V(amount(ex[0]) + amount(ex[1]) + amount(ex[2]));
        ex[4] = V(divideAll ? RF(T(K[8])) : T(K[8]));
        // With ex[3] at 1,000, ex[4] at 150 and K[9] at 20 thousand yen the result is 870.
        ex[5] = V(amount(ex[3]) - amount(ex[4]) + T(K[9]));
    });
}

} // namespace fintrans
