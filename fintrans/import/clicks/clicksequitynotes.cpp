// The statement of changes in net assets and the notes table of a corporation year from the
// Clicks statements database.

#include "mdlConvertClicksToZaimu.h"

#include "clickszaimuaccess.h"

#include <reviewdata.h>

#include <conversion.h>
#include <format.h>

namespace fintrans {

using database::Recordset;

namespace {

// Rows of the statement by item code; code 6 takes the free rows 7-14 in turn.
struct EquityRow final
{
    // The code decides which row a database record lands in, so the order of the table below is
    // free as long as each code appears once.
    qint16 code, row;
};
// Code 1 lands on row 6, just ahead of the free rows, and code 7 on row 15, just behind them. A
// record whose code is neither listed here nor 6 is passed over by ReadEquityChanges.
const EquityRow kEquityRows[] = {{0, 0}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {1, 6}, {7, 15}, {8, 49}, {9, 50}};
constexpr int kFirstFreeRow = 7;
constexpr int kLastFreeRow = 14;

// Columns of the statement and the T_FSCapitalRow column each takes (columns 6, 18 and 19
// have none).
struct EquityColumn final
{
    int column;
    const char *name;
};
const EquityColumn kEquityColumns[] = {
    {0, "Capital"},         {1, "NewStockProposeDeposit"},   {2, "CapitalReady"},          {3, "CapitalOther"},
    {4, "CapitalOtherTotal"}, {5, "BenefitReady"},           {7, "BenefitOtherReadyFundSum"}, {8, "BenefitOtherCarryOver"},
    {9, "BenefitTotal"},    {10, "SelfStock"},               {11, "SelfStockProposeDeposit"}, {12, "CapitalTotal"},
    {13, "DiffOtherStock"}, {14, "DiffCarryOverHedge"},      {15, "DiffLand"},             {16, "DiffTotal"},
    {17, "NewStockReserve"}, {20, "AssetTotal"},
};

// The notes table: T_FSNote column and the entry it fills, in the order they are applied.
struct NoteColumn final
{
    const char *name;
    int entry;
};
// The notes are split into two tables because entries 9 to 11 are converted to thousand yen
// between them. Those three must stay in this first table, or the conversion would run before they
// are filled.
const NoteColumn kNotesBeforeAmounts[] = {
    {"CorpContinueDoubt", 0},        {"AccountWayAssetsCriteria", 1}, {"AccountWayFixAssetsAccumulate", 2},
    {"AccountWayReserveSum", 3},     {"AccountWayRevenuesExpensesSum", 4}, {"AccountWayConsumptionTax", 5},
    {"AccountWayOther", 6},          {"BSMortgageContent", 7},        {"BSMortgageDebt", 8},
    {"NoteTrustDebt", 9},            {"NoteReceiptBillDiscount", 10}, {"NoteReceiptBillGive", 11},
    {"NoteText", 12},
};
// The entry number is an index into the note texts, not a position in this list, so entry 48 may
// stand between 19 and 20.
const NoteColumn kNotesAfterAmounts[] = {
    {"BSRelateCorpMoney", 13},       {"BSDirectorMoney", 14},          {"BSParentCorpStockMoney", 15},
    {"PLRealSales", 16},             {"PLRelateCorpSales", 17},        {"PLRelateCorpCost", 18},
    {"PLRelateCorpDealNoOperate", 19}, {"PLDevelop", 48},              {"StockTypeAndNumberAtEnd", 20},
    {"StockSelfTypeAndNumberAtEnd", 21}, {"StockDividend", 22},        {"StockNewReserveRightAtEnd", 23},
    {"StockNewReserveRightAtEnd2", 24}, {"TaxEffectAccount", 25},      {"LeaseFixAsset", 26},
    {"DealNType1", 27},              {"DealNCorp1", 28},               {"DealNPowerRate1", 29},
    {"DealNRelation1", 30},          {"DealNItem1", 31},               {"DealNEndMoney1", 32},
    {"DealYType1", 33},              {"DealYCorp1", 34},               {"DealYPowerRate1", 35},
    {"DealYRelation1", 36},          {"DealYContent1", 37},            {"DealYMoney1", 38},
    {"DealYItem1", 39},              {"DealYEndMoney1", 40},           {"DealCondition", 41},
    {"DealChangeEffect", 42},        {"OneStockNetAsset", 43},         {"OneStockPureBenefit", 44},
    {"ImportantAccident", 45},       {"RestrictConnectDividend", 46},  {"Other", 47},
};
constexpr int kNoteAmountEntries[] = {9, 10, 11};

// Applies the columns of one note row; true for an entry the row wrote.
template<std::size_t N>
void applyNotes(const Recordset &rs, const NoteColumn (&columns)[N], ZaimuNotesTable &table, std::array<bool, 81> &written)
{
    // A column without a value leaves both the entry and its flag alone. An empty text clears the
    // flag, so the amount conversion skips that entry.
    for (const NoteColumn &c : columns) {
        if (const std::optional<QString> value = clickszaimu::text(rs, QString::fromLatin1(c.name))) {
            QString &entry = table.Text[std::size_t(c.entry)];
            entry = ReplaceIfNotEmpty(entry, *value);
            written[std::size_t(c.entry)] = !value->isEmpty();
        }
    }
}

// Yen to thousand yen, truncated toward zero, as "#,##0"; a text that is no number stays.
QString noteYenToThousand(const QString &text)
{
    // A note may hold words instead of an amount, and such a text must survive unchanged.
    if (!vb::IsNumeric(text))
        return text;
    try {
        // Truncation drops the part below one thousand: "1234567" gives 1234.567 and then "1,234",
        // "999" gives "0", and "-1999" gives "-1".
        const vb::Decimal thousand = (vb::CDec(vb::Variant(text)) / vb::Decimal(1000)).truncate();
        return vb::Format(vb::Variant(thousand), u"#,##0");
    } catch (const vb::Error &) {
        // A text that passes the numeric test but cannot be converted to Decimal is kept as
        // entered.
        return text;
    }
}

} // namespace

void ReadEquityChangesRow(const Recordset &rs, int row, int period)
{
    // The period indexes the array unchecked, so the caller must have tested its range, as
    // ReadEquityChanges does.
    EquityChanges &equity = reviewData().gtEquityChanges[std::size_t(period)];
    for (const EquityColumn &c : kEquityColumns) {
        // A column without an amount leaves the cell as it was; it is not set to zero.
        if (const std::optional<vb::Decimal> v = clickszaimu::amount(rs, QString::fromLatin1(c.name)))
            equity.Amount(row, c.column) = vb::Variant(*v);
    }
    // Only the free rows take their name from the database; the other rows keep the name they
    // have.
    if (clickszaimu::number(rs, QStringLiteral("ItemCode")) == 6) {
        if (const std::optional<QString> name = clickszaimu::text(rs, QStringLiteral("RowName")))
            equity.RowName[std::size_t(row)] = *name;
    }
}

bool ReadEquityChanges(qint32 company, qint32 period, qint32 year)
{
    // A period outside the table is no failure: nothing is read and the result is still true, as
    // it is when the table cannot be opened.
    if (period < 0 || period >= kPeriods)
        return true;
    EquityChanges &equity = reviewData().gtEquityChanges[std::size_t(period)];
    // The order matters for code 6, where it decides which change gets which free row. The cast
    // sorts by number, so row 10 follows row 9 even where the numbers are stored as text.
    if (std::optional<Recordset> rs = clickszaimu::openForYear(QStringLiteral("T_FSCapitalRow"), company, year,
                                                               QStringLiteral("CAST([RowNo] AS REAL) ASC"))) {
        int k = 0;
        for (; !rs->isEOF(); rs->MoveNext()) {
            const std::optional<qint32> code = clickszaimu::number(*rs, QStringLiteral("ItemCode"));
            if (!code)
                continue;
            if (*code == 6) {
                // k counts the free rows used so far. With ten records of code 6, the first eight
                // fill rows 7 to 14 and the last two are added into row 14.
                if (kFirstFreeRow + k <= kLastFreeRow) {
                    ReadEquityChangesRow(*rs, kFirstFreeRow + k, period);
                    ++k;
                } else {
                    // The record has eight free rows; further changes add into the last one.
                    for (const EquityColumn &c : kEquityColumns) {
                        // Only the amounts are added; row 14 keeps the name of the eighth change.
                        if (const auto v = clickszaimu::amount(*rs, QString::fromLatin1(c.name)))
                            clickszaimu::addAmount(equity.Amount(kLastFreeRow, c.column), v);
                    }
                }
                continue;
            }
            for (const EquityRow &r : kEquityRows) {
                if (r.code == *code) {
                    // A second record with the same code overwrites the amounts it supplies and
                    // does not add to them.
                    ReadEquityChangesRow(*rs, r.row, period);
                    break;
                }
            }
        }
    }
    // This heading is set for a valid period even when no record was found.
    equity.ColumnName[1] = QStringLiteral("準備金及び");
    return true;
}

bool ReadFSNote(qint32 company, qint32 period, qint32 year)
{
    if (period < 0 || period >= kPeriods)
        return true;
    ZaimuNotesTable &table = reviewData().gtZaimuNotesTable[std::size_t(period)];
    std::optional<Recordset> rs = clickszaimu::openForYear(QStringLiteral("T_FSNote"), company, year, QString());
    if (!rs)
        return true;
    for (; !rs->isEOF(); rs->MoveNext()) {
        // The flags start afresh for each record. If the first record turned entry 10 from 5000000
        // into "5,000" and the second has no value for it, a flag left over would divide it again
        // to "5".
        std::array<bool, 81> written{};
        applyNotes(*rs, kNotesBeforeAmounts, table, written);
        // Only what this row supplied is converted: a value already in thousand yen is never
        // divided again.
        for (const int entry : kNoteAmountEntries) {
            if (written[std::size_t(entry)])
                table.Text[std::size_t(entry)] = noteYenToThousand(table.Text[std::size_t(entry)]);
        }
        applyNotes(*rs, kNotesAfterAmounts, table, written);
    }
    return true;
}

} // namespace fintrans
