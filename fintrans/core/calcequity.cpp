/*
 * Computes a corporation and an individual equity amount for the current period by adding and
 * subtracting fixed statement rows, then stores both in that period's application. With a new
 * statement layout one balance sheet row is enough for each; with the old one the amount is built
 * up from several.
 */
#include "calcequity.h"

#include "amounttext.h"
#include "reviewdata.h"

#include <conversion.h>

#include <initializer_list>

namespace fintrans {

namespace {

// Each amount is truncated before it is added, not the total: 1.6 and 1.6 give 2, not 3.
template<std::size_t N>
double sum(const std::array<vb::Variant, N> &amounts, std::initializer_list<int> plus, std::initializer_list<int> minus = {})
{
    double total = 0;
    for (int i : plus)
        total += vb::Fix(VariantToDouble(amounts[std::size_t(i)]));
    for (int i : minus)
        total -= vb::Fix(VariantToDouble(amounts[std::size_t(i)]));
    return total;
}

} // namespace

void CalcEquity(ReviewDataSet &data)
{
    const int p = data.gbytCurrentPeriod;
    // Has to come before the arrays are indexed by the period.
    if (p >= kReviewYears)
        return;
    const bool newLayout = data.glngZaimuLayoutType[std::size_t(p)] != 0;
    const HojinZaimu &hojin = data.gtHojinZaimu[std::size_t(p)];
    const KojinZaimu &kojin = data.gtKojinZaimu[std::size_t(p)];

    double corporation = 0;
    double individual = 0;
    if (newLayout) {
        corporation = sum(hojin.BS, {111});
        individual = sum(kojin.BS, {46});
    } else {
        // Capital less treasury stock, then the appropriation's additions and deductions.
        const double capital = sum(hojin.BS, {92, 93, 99, 100, 104, 107, 108, 109}, {110});
        // Only the corporation amount takes in appropriation rows; the individual one rests on its
        // balance sheet alone.
        corporation = capital + sum(hojin.Appr, {6, 9, 10, 11, 12, 21}, {4, 14, 15, 16, 17, 18, 19, 25});
        individual = sum(kojin.BS, {42, 43, 45}, {44});
    }
    auto &equity = data.gtKeisinApplication[std::size_t(p)].TradeFlags.Field3;
    equity[0] = vb::Variant(corporation);
    equity[1] = vb::Variant(individual);
}

void CalcEquity()
{
    CalcEquity(reviewData());
}

} // namespace fintrans
