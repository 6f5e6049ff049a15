/*
 * Keeps the totals of a JointVenture in step with its entries. Cells are stored as text; figureOf
 * turns them into numbers for adding and figureText writes the sums back. The store functions
 * write one cell and recompute what hangs on it, while recalculate goes over a whole staff sheet
 * and the business figures. useAsKei decides where totals land: in slot 5 of the first sheet, or
 * in slot 5 of the second with the members of both sheets added.
 */
#include "jvrules.h"

#include <conversion.h>
#include <variant.h>

#include <officerecords.h>

#include <algorithm>
#include <cmath>

namespace jv {

qint64 figureOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !vb::IsNumeric(trimmed))
        return 0;
    const double value = vb::CDbl(vb::Variant(trimmed));
    // 9.0e15 lies just below 2^53, up to which a double holds every whole number exactly. Larger
    // values, infinity and NaN count as 0.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e15)
        return 0;
    return qint64(std::nearbyint(value));  // the default rounding mode: half to even
}

QString figureText(qint64 value)
{
    return value == 0 ? QString() : QString::number(value);
}

// Returns a reference, so the same call serves for reading and for writing. Grid order is not
// field order: c 3 is Grade2, and 4 ends in the default.
std::array<QString, 6> &category(JointVentureTradeRow &row, int c)
{
    switch (c) {
    case 0: return row.Grade1;
    case 1: return row.Col4;      // 講習受講
    case 2: return row.Col5;      // 基幹
    case 3: return row.Grade2;
    default: return row.OtherStaff;
    }
}

std::array<QString, 6> &businessFigure(JointVentureTotalRow &row, int f)
{
    switch (f) {
    case 0: return row.Equity;
    case 1: return row.Profit;
    case 2: return row.Business;
    default: return row.OtherItems;
    }
}

bool memberOfColumn(int column, int *c, int *m)
{
    // Thirty columns in five groups of six: column 15 gives 13 / 6 = 2 and 13 % 6 = 1, so category
    // 2, member 1. On false, c and m are left untouched.
    if (column < 2 || column > 31)
        return false;
    *c = (column - 2) / 6;
    *m = (column - 2) % 6;
    return true;
}

QString staffCellValue(int column, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !vb::IsNumeric(trimmed))
        return QString();
    // Column 7 is a sixth column, (7 - 2) % 6 = 5, and takes the higher limit; in column 8 an
    // entry of 123456 becomes 99999.
    const qint64 limit = column == 32 || (column >= 2 && (column - 2) % 6 == 5) ? 9999999 : 99999;
    return QString::number(std::min(figureOf(trimmed), limit));
}

bool useAsKei(const JointVenture &jv)
{
    // Col6 is out of reach of category(), so no total overwrites the option. Any text but "1", the
    // empty one included, means off.
    return jv.Rows(0, 0).Col6[0] == QStringLiteral("1");
}

void setUseAsKei(JointVenture &jv, bool ticked)
{
    jv.Rows(0, 0).Col6[0] = ticked ? QStringLiteral("1") : QStringLiteral("0");
}

namespace {

qint64 sum(const std::array<QString, 6> &values, int first, int last)
{
    qint64 total = 0;
    for (int m = first; m <= last; ++m)
        total += figureOf(values[m]);
    return total;
}

void columnTotal(JointVenture &jv, int sheet, int c, int m)
{
    qint64 total = 0;
    for (int t = 0; t < kTrades; ++t)
        total += figureOf(category(jv.Rows(sheet, t), c)[m]);
    category(jv.ExtraRows[sheet], c)[m] = figureText(total);
}

// The 計 of category c and the 合計 of trade t.
void tradeTotals(JointVenture &jv, int sheet, int t, int c)
{
    JointVentureTradeRow &first = jv.Rows(0, t);
    JointVentureTradeRow &second = jv.Rows(1, t);
    // With the option on, slot 5 holds the sum of slots 0 to 4. With it off, slot 5 of the first
    // sheet is a member: 2 and 3 plus 1 in slot 5, and 4 on the second sheet, give 10 in slot 5 of
    // the second.
    if (sheet == 0 && useAsKei(jv)) {
        category(first, c)[5] = figureText(sum(category(first, c), 0, 4));
        qint64 all = 0;
        for (int k = 0; k < kCategories; ++k)
            all += sum(category(first, k), 0, 4);
        first.Total = figureText(all);
        return;
    }
    // Members ① to ⑥ of その1 and ⑦ to ⑪ of その2.
    category(second, c)[5] = figureText(sum(category(first, c), 0, 5) + sum(category(second, c), 0, 4));
    qint64 all = 0;
    for (int k = 0; k < kCategories; ++k)
        all += sum(category(first, k), 0, 5) + sum(category(second, k), 0, 4);
    second.Total = figureText(all);
}

void totalsRow(JointVenture &jv)
{
    // Adds up what tradeTotals stored on the sheet that carries the totals, so it must run after
    // tradeTotals.
    const int k = useAsKei(jv) ? 0 : 1;
    for (int c = 0; c < kCategories; ++c) {
        qint64 total = 0;
        for (int t = 0; t < kTrades; ++t)
            total += figureOf(category(jv.Rows(k, t), c)[5]);
        category(jv.ExtraRows[k], c)[5] = figureText(total);
    }
    qint64 total = 0;
    for (int t = 0; t < kTrades; ++t)
        total += figureOf(jv.Rows(k, t).Total);
    jv.ExtraRows[k].Total = figureText(total);
}

void businessTotal(JointVenture &jv, int f)
{
    std::array<QString, 6> &first = businessFigure(jv.Totals[0], f);
    std::array<QString, 6> &second = businessFigure(jv.Totals[1], f);
    if (useAsKei(jv))
        first[5] = figureText(sum(first, 0, 4));
    else
        second[5] = figureText(sum(first, 0, 5) + sum(second, 0, 4));
}

} // namespace

void storeStaffCell(JointVenture &jv, int sheet, int row, int column, const QString &value)
{
    if (row < 4 || row > 32 || column < 2 || column > 32)
        return;
    // Row 4 is trade 0 and row 31 trade 27. The value is stored as handed in; the limits of
    // staffCellValue are not applied here.
    JointVentureTradeRow &target = row == 32 ? jv.ExtraRows[sheet] : jv.Rows(sheet, row - 4);
    int c = 0;
    int m = 0;
    if (column == 32)
        target.Total = value;
    else if (memberOfColumn(column, &c, &m))
        category(target, c)[m] = value;
    // An entry in the total row or total column stands as given and starts no recalculation.
    if (row == 32 || column == 32)
        return;
    columnTotal(jv, sheet, c, m);
    tradeTotals(jv, sheet, row - 4, c);
    totalsRow(jv);
}

void storeBusinessCell(JointVenture &jv, int sheet, int row, int column, const QString &text)
{
    const QString trimmed = text.trimmed();
    const qint64 value = figureOf(trimmed);
    // One value for both sheets, and no total depends on it.
    if (row == 7) {
        jv.AnnualAverage = double(value);
        return;
    }
    if (row < 1 || row > 4 || column < 2 || column > 7)
        return;
    // An emptied cell stays empty and a typed 0 is kept as "0", unlike a computed 0.
    businessFigure(jv.Totals[sheet], row - 1)[column - 2] = trimmed.isEmpty() ? QString() : QString::number(value);
    businessTotal(jv, row - 1);
}

void recalculate(JointVenture &jv, int staffSheet, bool clearFirst)
{
    // Slot 5 changes its meaning with the option. An old total of 300 left there would be added as
    // a member and turn 300 into 600.
    if (clearFirst) {
        for (int t = 0; t < kTrades; ++t) {
            for (int c = 0; c < kCategories; ++c)
                category(jv.Rows(0, t), c)[5].clear();
            jv.Rows(0, t).Total.clear();
        }
        for (int c = 0; c < kCategories; ++c)
            category(jv.ExtraRows[0], c)[5].clear();
        jv.ExtraRows[0].Total.clear();
        for (int f = 0; f < 4; ++f)
            businessFigure(jv.Totals[0], f)[5].clear();
    }
    for (int c = 0; c < kCategories; ++c) {
        for (int m = 0; m < 5; ++m)
            columnTotal(jv, staffSheet, c, m);
        for (int t = 0; t < kTrades; ++t)
            tradeTotals(jv, staffSheet, t, c);
    }
    totalsRow(jv);
    // The 計 of each figure adds the stored members of both sheets, whichever page is shown.
    for (int f = 0; f < 4; ++f)
        businessTotal(jv, f);
}

} // namespace jv
