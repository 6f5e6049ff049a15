// Readers of the Clicks report buffers into the detail records of the statement entry (yen,
// exactly as the report holds them). Nothing in the conversion runs them.

#include "clicksreportsteps.h"

#include "clicksreportfile.h"

#include <reviewdata.h>
#include <rounding.h>
#include <vberror.h>

namespace fintrans::mdlConvertClicksToZaimu {

namespace {

using vb::Decimal;

template<typename GridT>
void zeroColumn(GridT &grid, int entries, int column)
{
    for (int e = 0; e < entries; ++e)
        grid(e, column) = vb::Variant(Decimal());
}

template<typename GridT>
void zeroTexts(GridT &grid, int lines, int rows)
{
    for (int line = 0; line < lines; ++line)
        for (int row = 0; row < rows; ++row)
            grid(line, row) = QStringLiteral("0");
}

template<std::size_t N>
void zeroVariants(std::array<vb::Variant, N> &amounts)
{
    amounts.fill(vb::Variant(Decimal()));
}

void zeroCostReportDetails(CostReportDetails &c)
{
    zeroVariants(c.MaterialAmount);
    zeroVariants(c.LabourAmount);
    zeroVariants(c.SubcontractAmount);
    zeroVariants(c.ExpenseAmount);
    zeroVariants(c.WipAmount);
}

// The work-in-progress switch and its copy in the base period's cost report, set as a pair.
void setWipSwitch(bool on)
{
    ReviewDataSet &d = reviewData();
    d.gtHojinZaimu[0].Cost[30] = vb::Variant(qint32(on ? 1 : 0));
    d.gtCostReportLines.Amount[30] = vb::Variant(qint32(on ? 1000 : 0));
}

} // namespace

bool FillAppropriationDetails()
{
    try {
        const ClicksReportBuffers &b = clicksReportBuffers();
        auto &a = reviewData().gtAppropriationDetails.Amount;
        zeroColumn(a, 41, 0);
        const auto set = [&a](int entry, const Decimal &value) { a(entry, 0) = vb::Variant(value); };
        const auto item = [&b](int n) { return b.A.at(std::size_t(n)); };
        set(0, b.B[171] - b.B[172] - item(1));
        set(1, item(2));
        set(2, item(3));
        set(3, item(4));
        set(6, item(5));
        set(7, item(6));
        const Decimal shares = b.S[1];
        if (shares != Decimal(0)) {
            const Decimal quotient = item(6) / shares;
            Decimal yen = util::RoundDown(quotient, 1);
            Decimal sen = util::RoundHalfUp((quotient - yen) * Decimal(100), 1);
            if (sen >= Decimal(100)) {
                yen += Decimal(1);
                sen -= Decimal(100);
            }
            set(22, yen);
            set(23, sen);
        }
        const int entries[] = {8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19};
        const int items[] = {7, 8, 9, 10, 11, 12, 13, 14, 18, 15, 16};
        for (std::size_t i = 0; i < std::size(entries); ++i)
            set(entries[i], item(items[i]));
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

bool FillKengyoCostDetails()
{
    try {
        const ClicksReportBuffers &b = clicksReportBuffers();
        auto &k = reviewData().gtKengyoCostDetails.Amount;
        zeroColumn(k, 21, 0);
        const bool divided = b.KS == 1;
        struct Rule final
        {
            int entry;
            int item;
            bool taxed;
        };
        static constexpr Rule kRules[] = {{6, 0, false}, {7, 1, true},  {8, 2, false},
                                          {9, 3, false}, {11, 4, false}, {13, 5, false},
                                          {0, 6, true},  {1, 7, false}, {4, 8, true}};
        for (const Rule &r : kRules) {
            const Decimal value = b.K.at(std::size_t(r.item));
            k(r.entry, 0) = vb::Variant(divided && r.taxed ? value / b.F : value);
        }
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

bool FillCostReportDetails()
{
    try {
        const ClicksReportBuffers &b = clicksReportBuffers();
        ReviewDataSet &d = reviewData();
        SgaAllocation &s = d.gtSgaAllocation;
        s.Total1 = vb::Variant(b.C[14]);
        s.Total2 = vb::Variant(b.C[15]);
        s.Total3 = vb::Variant(b.C[6]);
        s.Total4 = vb::Variant(b.C[7]);
        zeroCostReportDetails(d.gtCostReportDetails);
        // Line 50 of the cost-report switches: the work in progress is spread over the elements.
        setWipSwitch(b.CS[50] == 1);
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

bool FillKojinCostReportDetails()
{
    try {
        ReviewDataSet &d = reviewData();
        zeroCostReportDetails(d.gtCostReportDetails);
        for (vb::Variant *t : {&d.gtSgaAllocation.Total1, &d.gtSgaAllocation.Total2, &d.gtSgaAllocation.Total3,
                               &d.gtSgaAllocation.Total4})
            *t = vb::Variant(Decimal());
        setWipSwitch(true);
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

bool FillHojinBSBreakdown()
{
    ReviewDataSet &d = reviewData();
    if (d.glngPrefCode != 1)
        return true;
    try {
        const ClicksReportBuffers &b = clicksReportBuffers();
        zeroTexts(d.gtHojinBSBreakdown.Amount, 151, 11);
        d.gtHojinBSLines.Amount[3] = QStringLiteral("0");

        FixedAssetRegister &reg = d.gtFixedAssetRegister;
        for (std::size_t row = 0; row <= 30; ++row) {
            reg.Column1[row] = QStringLiteral("0");
            reg.Column2[row] = QStringLiteral("0");
            reg.Column3[row] = QStringLiteral("0");
        }
        const auto both = [&](int item, int row) {
            const QString value = b.B.at(std::size_t(item)).toString();
            reg.Column1[std::size_t(row)] = value;
            reg.Column2[std::size_t(row)] = value;
        };
        const int items[] = {35, 36, 37, 43, 44, 45, 48, 49, 50};
        const int rows[] = {0, 3, 4, 5, 6, 9, 10, 11, 12};
        for (std::size_t i = 0; i < std::size(items); ++i)
            both(items[i], rows[i]);
        reg.Column2[14] = b.B[51].toString();
        reg.Column2[15] = b.B[52].toString();
        for (std::size_t row = 0; row <= 13; ++row) {
            const auto cost = Decimal::parse(reg.Column1[row]).value_or(Decimal());
            const auto book = Decimal::parse(reg.Column2[row]).value_or(Decimal());
            reg.Column3[row] = cost != Decimal(0) ? (cost - book).toString() : QStringLiteral("0");
        }
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

bool FillKojinBSBreakdown()
{
    try {
        const ClicksReportBuffers &b = clicksReportBuffers();
        auto &amounts = reviewData().gtKojinBSBreakdown.Amount;
        zeroTexts(amounts, 81, 11);
        // 現金預金: 現金, 普通預金, 定期預金 and その他１ kept apart (当座預金 and 定期積金 stay 0).
        const int rows[] = {0, 2, 3, 5};
        for (int item = 0; item < 4; ++item)
            amounts(0, rows[item]) = b.B[std::size_t(item)].toString();
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

bool FillHojinPLBreakdown()
{
    zeroTexts(reviewData().gtHojinPLBreakdown.Amount, 101, 16);
    return true;
}

bool FillKojinPLBreakdown()
{
    zeroTexts(reviewData().gtKojinPLBreakdown.Amount, 81, 11);
    return true;
}

} // namespace fintrans::mdlConvertClicksToZaimu
