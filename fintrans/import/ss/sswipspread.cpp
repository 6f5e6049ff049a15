// The change in work in progress (opening minus closing) spread over the cost elements in
// proportion to their size.

#include "ssstatementledgers.h"

#include <reviewdata.h>

#include <conversion.h>
#include <vberror.h>

#include <optional>

namespace fintrans::mdlConvertSSToZaimu {

namespace {

vb::Decimal valueOf(const vb::Variant &value)
{
    return vb::IsNumeric(value) ? vb::CDec(value) : vb::Decimal();
}

// A step that cannot be computed (a zero divisor, an overflow) gives no value.
template<typename Step>
std::optional<vb::Decimal> attempt(Step step)
{
    try {
        return step();
    } catch (const vb::Error &) {
        return std::nullopt;
    }
}

} // namespace

vb::Variant GetCostElementWithWip(int element)
{
    const ReviewDataSet &data = reviewData();
    const auto &lines = data.gtCostReportLines.Amount;
    if (element < 0 || element >= int(lines.size()))
        return vb::Variant();
    if (element > 6)
        return lines[std::size_t(element)];
    const vb::Decimal d = valueOf(data.gtCostReportDetails.WipAmount[0]) - valueOf(data.gtCostReportDetails.WipAmount[1]);
    if (d.isZero())
        return lines[std::size_t(element)];

    vb::Decimal e[7];
    for (int i = 0; i < 7; ++i)
        e[i] = valueOf(lines[std::size_t(i)]);
    const vb::Decimal t = e[6];
    const vb::Decimal s4 = t + d;
    // With T = 0 no share can be computed: every element but the total stays empty and the
    // first one, as the largest of four empty values, takes the whole change.
    if (t.isZero()) {
        if (element == 0 || element == 6)
            return vb::Variant(s4);
        return vb::Variant();
    }
    const auto spread = [&](const vb::Decimal &value) { return attempt([&] { return value + value * d / t; }); };
    std::optional<vb::Decimal> s[4] = {spread(e[0]), spread(e[1]), spread(e[3]), spread(e[4])};
    // An element of nothing (no labour, say, as a firm that subcontracts all its work has) gives
    // its part no share.
    const auto part = [&](const vb::Decimal &contained, const vb::Decimal &whole) -> std::optional<vb::Decimal> {
        if (whole.isZero())
            return std::nullopt;
        return attempt([&] { return contained + contained * (whole * d / t) / whole; });
    };
    const std::optional<vb::Decimal> s5 = part(e[2], e[1]);
    const std::optional<vb::Decimal> s6 = part(e[5], e[4]);

    // The largest of s0-s3 (the first of equal ones) takes the remainder, so the four add up
    // to T + D exactly.
    int largest = 0;
    for (int i = 1; i < 4; ++i) {
        if (s[i].value_or(vb::Decimal()) > s[largest].value_or(vb::Decimal()))
            largest = i;
    }
    vb::Decimal others;
    for (int i = 0; i < 4; ++i) {
        if (i != largest)
            others += s[i].value_or(vb::Decimal());
    }
    s[largest] = s4 - others;

    const auto result = [](const std::optional<vb::Decimal> &value) {
        return value ? vb::Variant(*value) : vb::Variant();
    };
    switch (element) {
    case 0: return result(s[0]);
    case 1: return result(s[1]);
    case 2: return result(s5);
    case 3: return result(s[2]);
    case 4: return result(s[3]);
    case 5: return result(s6);
    default: return vb::Variant(s4);
    }
}

} // namespace fintrans::mdlConvertSSToZaimu
