/*
 * Computes the current period's equity for corporation and individual statements and writes both
 * into that period's application. Under the new layout one balance-sheet line already holds the
 * result; under the old one it is built from single lines. A period outside the review years
 * leaves the stored amounts untouched.
 */
#include "calcequity.h"

#include <amounttext.h>
#include <reviewdata.h>

#include <variant.h>

#include <cmath>
#include <initializer_list>

namespace fintrans {

namespace {

template<std::size_t N>
double sumOf(const std::array<vb::Variant, N> &amounts, std::initializer_list<int> indexes)
{
    double sum = 0;
    for (int i : indexes)
        sum += std::trunc(VariantToDouble(amounts[std::size_t(i)]));
    // Each amount loses its fraction before the addition: 0.6 and 0.6 give 0, not 1.
    return sum;
}

} // namespace

void CalcEquity()
{
    ReviewDataSet &d = reviewData();
    const int p = d.gbytCurrentPeriod;
    if (p < 0 || p >= kReviewYears)
        return;
    const bool newLayout = d.glngZaimuLayoutType[std::size_t(p)] != 0;
    const HojinZaimu &hojin = d.gtHojinZaimu[std::size_t(p)];
    const KojinZaimu &kojin = d.gtKojinZaimu[std::size_t(p)];
    double corporation = 0;
    double individual = 0;
    if (newLayout) {
        corporation = sumOf(hojin.BS, {111});
        individual = sumOf(kojin.BS, {46});
    } else {
        corporation = sumOf(hojin.BS, {92, 93, 99, 100, 104, 107, 108, 109}) - sumOf(hojin.BS, {110})
                      + sumOf(hojin.Appr, {6, 9, 10, 11, 12, 21})
                      - sumOf(hojin.Appr, {4, 14, 15, 16, 17, 18, 19, 25});
        individual = sumOf(kojin.BS, {42, 43, 45}) - sumOf(kojin.BS, {44});
    }
    auto &equity = d.gtKeisinApplication[std::size_t(p)].TradeFlags.Field3;
    equity[0] = corporation;
    equity[1] = individual;
}

} // namespace fintrans
