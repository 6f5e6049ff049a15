// Matching a trial-balance account to a breakdown row by name, placing an unmatched one in the
// free "その他" rows of a line, the cost-report lines, the sales split and the individual
// allowances.

#include "jdlcommon_p.h"
#include "mdlConvertJDLToZaimu.h"

#include <furiwakeinputs.h>
#include <reviewdata.h>

#include <decimal.h>
#include <variant.h>

#include <optional>

namespace fintrans {

using namespace jdlcommon;

namespace {

// Decides which row of a statement table receives an account and updates that row's amount and,
// where needed, its name. The mappers first call a by-name function, which reports whether it
// placed the amount, and on failure call the matching function for other rows. Both work on the
// tables in reviewData(), so names written by one call affect later matches. The sales split is
// different: it stores its result in jdlState() for the P&L and balance sheet steps to read.
const QString kOther = QStringLiteral("その他");
// A row carrying this mark is not treated as free, and its label is only appended to, not
// replaced.
const QString kMark = QStringLiteral("◎");

template<typename Table>
bool addByName(Table &table, int lastRow, int line, const QString &amount, const QString &name, bool partial)
{
    // The empty name must be refused: with partial matching every label contains the empty string,
    // so row 0 would take the amount.
    if (name.isEmpty() || line < 0 || line >= table.Name.rows)
        return false;
    for (int row = 0; row <= lastRow; ++row) {
        const QString &rowName = table.Name(line, row);
        // Partial means the row label contains the account name, not the other way round.
        if (partial ? rowName.contains(name) : rowName == name) {
            addTo(table.Amount(line, row), amount);
            return true;
        }
    }
    return false;
}

// Row numbers are inclusive. The last row doubles as the collector once the free rows are used up.
struct OtherRows
{
    int section;
    int line;
    int first;
    int last;
};

const OtherRows kOtherRows[] = {
    {1, 11, 6, 10}, {2, 16, 5, 7}, {3, 23, 4, 7}, {4, 43, 2, 6}, {5, 49, 1, 3},                    // corporation BS
    {6, 24, 9, 14}, {7, 26, 2, 4}, {8, 30, 9, 13}, {9, 32, 1, 5}, {10, 34, 3, 3},                  // corporation P&L
    {11, 7, 5, 9}, {12, 15, 3, 4}, {13, 24, 2, 8}, {14, 26, 0, 4},                                 // individual BS
    {15, 22, 4, 8}, {16, 24, 1, 1}, {17, 26, 1, 5},                                                // individual P&L
};

// Works in two stages: take the first row still labelled as other, or else merge into the last
// row.
template<typename Table>
void putOther(Table &table, int section, const QString &amount, const QString &name)
{
    const OtherRows *rows = nullptr;
    for (const OtherRows &r : kOtherRows)
        if (r.section == section)
            rows = &r;
    if (!rows)
        return;
    const int line = rows->line;
    if (!name.startsWith(kOther)) {
        for (int row = rows->first; row <= rows->last; ++row) {
            const QString &rowName = table.Name(line, row);
            if (rowName.contains(kOther) && !rowName.contains(kMark)) {
                // Renaming the row is what marks it as taken, so the next account moves on to the
                // following row.
                table.Name(line, row) = name;
                table.Amount(line, row) = amount;
                return;
            }
        }
    }
    // No free row left, or an account that is itself an "other" item: the last row collects it.
    QString &last = table.Name(line, rows->last);
    // Only a short placeholder is replaced: その他 has 3 characters and gives way, while その他流動資産 has
    // 7 and gets the name appended after ・.
    if (last.startsWith(kOther) && last.size() < 6 && !last.contains(kMark))
        last = name;
    else
        last += QStringLiteral("・") + name;
    // Adds, since several accounts can end up here: 100 followed by 40 gives 140.
    addTo(table.Amount(line, rows->last), amount);
}

// The individual P&L fall-backs: a row still named like a placeholder takes the account's name.
void renameOrJoin(QString &rowName, const QString &added)
{
    // Unlike joinName, this replaces any label that contains その他, not just one equal to it.
    rowName = rowName.contains(kOther) ? added : rowName + QStringLiteral("・") + added;
}

void addVariant(vb::Variant &target, const QString &amount)
{
    target = vb::Variant(VariantToDouble(target) + ParseDouble(amount));
}

} // namespace

bool AddHojinBSByName(int line, const QString &amount, const QString &name, bool partial)
{
    return addByName(reviewData().gtHojinBSBreakdown, 10, line, amount, name, partial);
}

// P&L lines are searched through row 15, balance-sheet lines only through row 10.
bool AddHojinPLByName(int line, const QString &amount, const QString &name, bool partial)
{
    HojinPLBreakdown &table = reviewData().gtHojinPLBreakdown;
    if (addByName(table, 15, line, amount, name, partial))
        return true;
    // This fallback ignores the line argument, so it takes effect on the first line tried that has
    // no exact match; the caller then stops searching.
    if (name == QStringLiteral("給与手当")) {
        addTo(table.Amount(5, 0), amount);
        return true;
    }
    return false;
}

bool AddKojinBSByName(int line, const QString &amount, const QString &name, bool partial)
{
    return addByName(reviewData().gtKojinBSBreakdown, 10, line, amount, name, partial);
}

bool AddKojinPLByName(int line, const QString &amount, const QString &name, bool partial)
{
    KojinPLBreakdown &table = reviewData().gtKojinPLBreakdown;
    if (addByName(table, 10, line, amount, name, partial))
        return true;
    if (name == QStringLiteral("給与手当")) {
        addTo(table.Amount(7, 0), amount);
        return true;
    }
    // Both accounts share one row: 雑給 100 and then 賞与 200 give 300, and a placeholder label
    // becomes 雑給・賞与.
    if (name == QStringLiteral("雑給") || name == QStringLiteral("賞与")) {
        addTo(table.Amount(7, 2), amount);
        renameOrJoin(table.Name(7, 2), name);
        return true;
    }
    if (name == QStringLiteral("旅費交通費")) {
        addTo(table.Amount(13, 2), amount);
        renameOrJoin(table.Name(13, 2), name);
        return true;
    }
    return false;
}

void PutHojinBSOther(int section, const QString &amount, const QString &name)
{
    // Section numbers are shared by all tables, so this range check keeps a P&L section from being
    // applied to the balance sheet. The three functions below do the same for their own tables.
    if (section >= 1 && section <= 5)
        putOther(reviewData().gtHojinBSBreakdown, section, amount, name);
}

void PutHojinPLOther(int section, const QString &amount, const QString &name)
{
    if (section >= 6 && section <= 10)
        putOther(reviewData().gtHojinPLBreakdown, section, amount, name);
}

void PutKojinBSOther(int section, const QString &amount, const QString &name)
{
    if (section >= 11 && section <= 14)
        putOther(reviewData().gtKojinBSBreakdown, section, amount, name);
}

void PutKojinPLOther(int section, const QString &amount, const QString &name)
{
    if (section >= 15 && section <= 17)
        putOther(reviewData().gtKojinPLBreakdown, section, amount, name);
}

bool AddCostByName(int section, const QString &amount, const QString &name, bool partial)
{
    Q_UNUSED(partial);   // every caller matches exactly
    if (name.isEmpty())
        return false;
    CostReportDetails &cost = reviewData().gtCostReportDetails;
    // Generic because each section has its own pair of arrays; last is the highest index searched,
    // inclusive.
    const auto search = [&](auto &names, auto &amounts, int last) {
        for (int i = 0; i <= last; ++i) {
            if (names[std::size_t(i)] == name) {
                addVariant(amounts[std::size_t(i)], amount);
                return true;
            }
        }
        return false;
    };
    switch (section) {
    case 0: return search(cost.MaterialName, cost.MaterialAmount, 4);
    case 1: return search(cost.LabourName, cost.LabourAmount, 14);
    case 2: return search(cost.SubcontractName, cost.SubcontractAmount, 3);
    case 3: return search(cost.ExpenseName, cost.ExpenseAmount, 30);
    default: return false;
    }
}

// Amounts accumulate in one slot per section. Expenses use slot 31, just past the 0 to 30 searched
// by name, whereas the other three slots lie inside their searched ranges.
void AddCostOther(int code, const QString &amount)
{
    CostReportDetails &cost = reviewData().gtCostReportDetails;
    switch (code) {
    case 18: addVariant(cost.MaterialAmount[4], amount); break;
    case 19: addVariant(cost.LabourAmount[10], amount); break;
    case 20: addVariant(cost.SubcontractAmount[3], amount); break;
    case 21: addVariant(cost.ExpenseAmount[31], amount); break;
    default: break;
    }
}

void AskConstructionSales(const QString &sales)
{
    JdlImportState &state = jdlState();
    // Cleared first so that an earlier answer cannot survive when there are no sales to split.
    state.mstrKojiKin.clear();
    state.mstrKengyoKin.clear();
    if (sales.isEmpty() || ParseDouble(sales) == 0)
        return;
    UriageFuriwakeInput dialog;
    dialog.setUriageKin(sales);
    if (jdlDialogs().uriage)
        jdlDialogs().uriage(dialog);
    // Closing the dialog without OK answers nothing: the whole sales are side business.
    const QString koji = dialog.Canceled ? QString() : dialog.KojiKin();
    // Parsed only if numeric, so blank or non-numeric text becomes nullopt and is handled below
    // like no answer.
    const std::optional<vb::Decimal> kojiValue = vb::IsNumeric(koji) ? vb::Decimal::parse(koji.trimmed()) : std::nullopt;
    const std::optional<vb::Decimal> salesValue = vb::Decimal::parse(sales.trimmed());
    if (koji.isEmpty() || !kojiValue) {
        state.mstrKengyoKin = sales;
        return;
    }
    state.mstrKojiKin = koji;
    // Decimal subtraction avoids binary rounding: 1000 less 700 is stored as 300. Doubles are used
    // only if the sales text does not parse as a Decimal.
    state.mstrKengyoKin = salesValue ? (*salesValue - *kojiValue).toString()
                                     : doubleText(ParseDouble(sales) - ParseDouble(koji));
}

// All allowances share one cell, and the common ending is written once: 貸倒引当金 followed by 退職給付引当金
// becomes 貸倒・退職給付引当金, with the amounts added.
void AddKojinAllowance(const QString &amount, const QString &name)
{
    if (name.isEmpty())
        return;
    const QString allowance = QStringLiteral("引当金");
    QString shortName = name;
    shortName.remove(allowance);
    // A name that is nothing but 引当金 leaves no text to show, so a marker takes its place in the
    // joined label.
    if (shortName.isEmpty())
        shortName = QStringLiteral("(未記入)");
    KojinBSBreakdown &table = reviewData().gtKojinBSBreakdown;
    QString old = table.Name(23, 0);
    old.remove(allowance);
    table.Name(23, 0) = (old.isEmpty() ? shortName : old + QStringLiteral("・") + shortName) + allowance;
    addTo(table.Amount(23, 0), amount);
}

} // namespace fintrans
