#include "mdlDtFunctionCust.h"

#include "mdlGetRegPalamKs.h"
#include "mdlKansan.h"

#include <MdlErrTrap.h>
#include <amounttext.h>
#include <reviewdata.h>
#include <statementnumbering.h>

#include <conversion.h>
#include <rounding.h>
#include <variantops.h>
#include <vberror.h>

#include <array>
#include <optional>

namespace fintrans {

namespace {

using vb::Variant;
using CostLines = std::array<Variant, 41>;

constexpr int kCostLines = 41;
constexpr int kLastElementLine = 6;
constexpr int kFirstExpenseDetail = 7;
constexpr int kDepreciationDetail = 9;   // part of line 8; scaled, never takes the remainder
constexpr int kExpenseTotal = 27;

// A step that fails leaves its figure Empty, which later steps count as 0.
template<typename F>
Variant attempt(F &&step)
{
    try {
        return step();
    } catch (const vb::Error &) {
        return Variant();
    }
}

bool isZero(const Variant &value)
{
    return VariantToDouble(value) == 0;
}

// left / right; nothing where the division would raise its error for a zero divisor (Null
// divides to Null without one), which leaves the figure it goes into Empty. A zero line (no
// labour, no completed cost) is an everyday case, not an error to unwind from.
std::optional<Variant> quotient(const Variant &left, const Variant &right)
{
    if (!left.isNull() && !right.isNull() && vb::tryCDbl(right) == 0.0)
        return std::nullopt;
    return left / right;
}

// Four places behind the point, halves to even; a Decimal stays decimal.
Variant round4(const Variant &value)
{
    if (value.type() == Variant::Type::Decimal)
        return value.toDecimal().round(4);
    if (value.isEmpty())
        return Variant(qint16(0));
    return vb::Round(vb::CDbl(value), 4);
}

// Gives the largest figure (the first of equal ones) `total` minus the others, rounded.
template<std::size_t N>
void placeRemainder(std::array<Variant, N> &figures, const Variant &total, int skip = -1)
{
    int largest = -1;
    for (int k = 0; k < int(N); ++k) {
        if (k == skip)
            continue;
        if (largest < 0 || vb::Compare(figures[k], figures[largest]).value_or(0) > 0)
            largest = k;
    }
    figures[largest] = attempt([&] {
        Variant others(qint16(0));
        for (int k = 0; k < int(N); ++k) {
            if (k != skip && k != largest)
                others = others + round4(figures[k]);
        }
        return total - others;
    });
}

struct ElementFigures final
{
    std::array<Variant, 4> elements;   // material, labour, subcontracting, expenses
    Variant total;
    Variant labourOutsourcing;
    Variant personnel;
};

ElementFigures spreadElements(const CostLines &c, const Variant &change)
{
    ElementFigures f;
    const int sources[] = {0, 1, 3, 4};
    for (int k = 0; k < 4; ++k) {
        const Variant &amount = c[sources[k]];
        f.elements[k] = attempt([&] {
            const std::optional<Variant> share = quotient(amount * change, c[6]);
            return share ? amount + *share : Variant();
        });
    }
    f.total = attempt([&] { return c[6] + change; });
    // The part of a line (outsourced labour in labour, personnel in expenses) takes its line's
    // share of the change: part + part × (line × change / total) / line.
    const auto partShare = [&](const Variant &part, const Variant &line) {
        return attempt([&] {
            const std::optional<Variant> lineShare = quotient(line * change, c[6]);
            const std::optional<Variant> share = lineShare ? quotient(part * *lineShare, line) : std::nullopt;
            return share ? part + *share : Variant();
        });
    };
    f.labourOutsourcing = partShare(c[2], c[1]);
    f.personnel = partShare(c[5], c[4]);
    placeRemainder(f.elements, f.total);
    return f;
}

// The figure of one line; `computed` tells whether it came out of a spread.
Variant costFigure(const CostLines &c, int line, const Variant &distributionSwitch, bool &computed)
{
    computed = false;
    if (line > kExpenseTotal)
        return c[line];
    const Variant change = attempt([&] { return c[28] - c[29]; });
    if (isZero(distributionSwitch) || isZero(change))
        return c[line];

    const ElementFigures f = spreadElements(c, change);
    computed = true;
    if (line <= kLastElementLine) {
        switch (line) {
        case 0:
            return f.elements[0];
        case 1:
            return f.elements[1];
        case 2:
            return f.labourOutsourcing;
        case 3:
            return f.elements[2];
        case 4:
            return f.elements[3];
        case 5:
            return f.personnel;
        default:
            return f.total;
        }
    }

    const Variant expenseChange = attempt([&] { return round4(f.elements[3]) - c[4]; });
    if (isZero(expenseChange)) {
        computed = false;
        return c[line];
    }
    std::array<Variant, kExpenseTotal - kFirstExpenseDetail> details;   // lines 7 to 26
    Variant detailTotal;
    if (!isZero(c[kExpenseTotal])) {
        for (int k = kFirstExpenseDetail; k < kExpenseTotal; ++k)
            details[k - kFirstExpenseDetail] = attempt([&] { return c[k] + c[k] * expenseChange / c[kExpenseTotal]; });
        detailTotal = attempt([&] { return c[kExpenseTotal] + expenseChange; });
        placeRemainder(details, detailTotal, kDepreciationDetail - kFirstExpenseDetail);
    } else {
        for (int k = kFirstExpenseDetail; k < kExpenseTotal; ++k)
            details[k - kFirstExpenseDetail] = c[k];
        detailTotal = expenseChange;
    }
    return line == kExpenseTotal ? detailTotal : details[line - kFirstExpenseDetail];
}

CostLines costLinesOf(const std::array<Variant, 41> &amounts)
{
    CostLines lines;
    std::copy(amounts.begin(), amounts.end(), lines.begin());
    return lines;
}

// The share that the twelve-month conversion took from the period before, to whole yen.
Variant convertedShare(int line, int period)
{
    const ReviewDataSet &d = reviewData();
    const CostLines copy = costLinesOf(gtKansanStatements()[period].LastCost);
    const Variant previousSwitch = period + 1 < kPeriods ? d.gtHojinZaimu[period + 1].Cost[kHojinCostWipSwitch] : Variant();
    bool computed = false;
    const Variant figure = costFigure(copy, line, previousSwitch, computed);
    if (!computed)
        return figure;
    try {
        const Variant rounded = util::RoundUp(figure * Variant(qint32(10000)), 0);
        return rounded / Variant(qint32(10000));
    } catch (const vb::Error &error) {
        // The rounding helper reports what it cannot round; the figure stays empty.
        ReportError(error);
        return Variant();
    }
}

} // namespace

Variant GetGenkaItem(int line, bool addConverted, int period)
{
    if (line < 0 || line >= kCostLines || period < 0 || period >= kPeriods)
        return Variant();
    const ReviewDataSet &d = reviewData();
    Variant start(qint16(0));
    if (addConverted && gtKsOptions.ConvertedStatementsSwitch && IsShortCurrentPeriod())
        start = convertedShare(line, period);
    const HojinZaimu &statements = d.gtHojinZaimu[period];
    bool computed = false;
    const Variant figure = costFigure(costLinesOf(statements.Cost), line, statements.Cost[kHojinCostWipSwitch], computed);
    return attempt([&] { return start + figure; });
}

Variant GetGenkaItem(int line, bool addConverted)
{
    return GetGenkaItem(line, addConverted, reviewData().gbytCurrentPeriod);
}

void CalcHendoTotals()
{
    ReviewDataSet &d = reviewData();
    const int period = d.gbytCurrentPeriod;
    if (period >= kPeriods)
        return;
    auto &amount = d.gtEquityChanges[period].Amount;
    amount(4, 8) = d.gtHojinZaimu[period].PL[kHojinPLNetIncome];
    if (!gtKsOptions.HendoTotalsSwitch)
        return;

    auto sumColumns = [&](int row, std::initializer_list<int> columns) {
        return attempt([&] {
            Variant sum(qint16(0));
            for (int column : columns)
                sum = sum + amount(row, column);
            return sum;
        });
    };
    amount(4, 9) = sumColumns(4, {5, 6, 7, 8});
    amount(4, 12) = sumColumns(4, {0, 1, 4, 9, 10, 11});
    amount(4, 20) = sumColumns(4, {12, 16, 17});
    for (int column : {9, 12, 16, 20, 8}) {
        // Row 48, the net change of items other than shareholders' equity, has no retained-
        // earnings column.
        const int lastRow = column == 8 ? 47 : 48;
        amount(49, column) = attempt([&] {
            Variant sum(qint16(0));
            for (int row = 2; row <= lastRow; ++row)
                sum = sum + amount(row, column);
            return sum;
        });
        amount(50, column) = attempt([&] { return amount(0, column) + amount(49, column); });
    }
}

namespace {

enum class OnError { Report, Ignore };

template<typename F>
Variant scaled(const Variant &value, OnError onError, F &&byMode)
{
    if (!vb::IsNumeric(value) || value.type() == Variant::Type::Date)
        return Variant(qint16(0));
    const int mode = reviewData().gbytZaimuUnitMode;
    if (mode < 0 || mode > 2)
        return Variant();
    try {
        return Variant(byMode(vb::CDec(value), mode));
    } catch (const vb::Error &error) {
        if (onError == OnError::Report)
            ReportError(error);
        return Variant();
    }
}

const vb::Decimal kThousand(1000);

} // namespace

Variant ScaleAmountDownFix(const Variant &value)
{
    return scaled(value, OnError::Report, [](const vb::Decimal &amount, int mode) {
        return vb::Fix(mode == 1 ? amount / kThousand : amount);
    });
}

Variant ScaleAmountUp(const Variant &value)
{
    return scaled(value, OnError::Report, [](const vb::Decimal &amount, int mode) {
        return mode == 0 ? vb::Fix(amount) : amount * kThousand;
    });
}

Variant ScaleAmountDown(const Variant &value)
{
    return scaled(value, OnError::Ignore, [](const vb::Decimal &amount, int mode) {
        return mode == 0 ? amount : amount / kThousand;
    });
}

Variant ScaleAmountUpByKind(const Variant &value, bool flag)
{
    return scaled(value, OnError::Report, [flag](const vb::Decimal &amount, int mode) {
        const bool multiply = mode == 2 || (mode == 1 && flag);
        return multiply ? amount * kThousand : vb::Fix(amount);
    });
}

} // namespace fintrans
