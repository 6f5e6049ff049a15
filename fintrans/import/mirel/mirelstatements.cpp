/*
 * Loads one business year of the statement tables into the shared MirelStatementState, from which
 * the later mapping steps take their rows. ReadMirelStatements drives the order: general accounts,
 * then the tax option and rounding rule, then the construction accounts that depend on both, then
 * the notes. The changes in net assets bypass the collections and go straight into the review
 * data, with their totals computed here. Dropped duplicates and rows past a cap do not fail the
 * read; they leave messages in the state for the caller to show.
 */
#include "mirelstatements.h"

#include "mirelaccess.h"

#include <conversion.h>
#include <libraryhooks.h>
#include <reviewdata.h>
#include <rounding.h>
#include <variantops.h>

#include <array>

namespace fintrans {

using clicks::assign;
using clicks::assignColumn;
using clicks::present;

QString mirelKey(qint32 code)
{
    return QStringLiteral("CD") + QString::number(code);
}

// Both flags start false. The readers add a row first and fill it through the returned pointer,
// which stays valid because a deque does not move its elements when more are appended.
MirelZaihyo *MirelZaihyos::Add(qint32 code, const QString &name, double value)
{
    return rows.Add(MirelZaihyo{mirelKey(code), code, name, value, false, false});
}

MirelTyusyaku *MirelTyusyakus::Add(qint32 code, const QString &tyusyaku)
{
    return rows.Add(MirelTyusyaku{mirelKey(code), code, tyusyaku});
}

// One instance serves all callers. Rows left from an earlier year would make the next year's Add
// calls answer nullptr as duplicates, so a year has to run inside a MirelYearScope.
MirelStatementState &mirelStatements()
{
    static MirelStatementState state;
    return state;
}

vb::Variant MirelToThousandYen(const vb::Variant &amount)
{
    // Decimal keeps the quotient exact, 1234567 / 1000 being 1234.567, where a double could only
    // hold the nearest binary fraction and might tip the rounding.
    const std::optional<vb::Decimal> yen = vb::tryCDec(amount);
    if (!yen)
        return {};
    return vb::Variant(util::RoundHalfUp(*yen / vb::Decimal(1000), 4));
}

namespace {

// The caps count rows visited, not rows kept: a row with an unreadable code or a duplicate uses up
// a place too.
constexpr int kIpZaihyoCap = 401;
constexpr int kKsZaihyoCap = 241;

enum class Rounding { None, HalfUp, Up };

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// The table and order names become part of the SQL text and must be constants of this code; only
// office and period are bound as parameters. A null `order` suits tables from which a single
// record is read.
std::optional<database::Recordset> openYear(const char *table, qint32 officeCode, qint32 period, const char *order)
{
    QString sql = u8("SELECT * FROM [%1] WHERE [事業所CD] = ? AND [決算期] = ?").arg(u8(table));
    if (order)
        sql += u8(" ORDER BY [%1];").arg(u8(order));
    return mirel::open(mirel::kessanDatabase(), sql, {officeCode, period});
}

// A column without a value leaves the flag false.
bool flag(const database::Recordset &rs, const QString &column)
{
    bool value = false;
    assignColumn(value, rs, column, vb::CBool);
    return value;
}

// Statement option 3 becomes 2 (tax-excluded amounts) when the source holds them, else 0.
qint32 resolveTaxOption(qint32 officeCode, qint32 period)
{
    std::optional<database::Recordset> rs = openYear("FuhyoETC", officeCode, period, nullptr);
    if (clicks::isEmpty(rs))
        return 0;
    // Both columns must hold a value. Only a true 税抜処理済 together with a 税抜flg of 1 gives 2; for
    // example true with 0 gives 0.
    const std::optional<vb::Variant> done = present(*rs, u8("税抜処理済"));
    const std::optional<vb::Variant> kind = present(*rs, u8("税抜flg"));
    if (!done || !kind)
        return 0;
    try {
        return vb::CBool(*done) && vb::CDbl(*kind) == 1 ? 2 : 0;
    } catch (const vb::Error &) {
        // Present but unreadable values take the tax-excluded amounts.
        return 2;
    }
}

// The source's rounding rule; records it in review option 9 when the source has one.
Rounding readRoundingRule(qint32 officeCode, qint32 period)
{
    std::optional<database::Recordset> rs = openYear("FuhyoETC", officeCode, period, nullptr);
    if (clicks::isEmpty(rs))
        return Rounding::None;
    const std::optional<vb::Variant> value = present(*rs, u8("端数処理"));
    if (!value)
        return Rounding::None;
    // An unreadable value keeps 1, which takes the default branch and records option 0. This
    // differs from a missing record or value, which returned above without touching the option.
    qint32 rule = 1;
    assign(rule, [&] { return vb::CLng(*value); });
    // The option is a single value for the whole review, not one per year, so the last year read
    // that has a rule decides it.
    qint32 &option = reviewData().glngReviewOptions[9];
    switch (rule) {
    case 2:
    case 5:
        option = 2;
        return Rounding::HalfUp;
    case 3:
    case 6:
        option = 1;
        return Rounding::Up;
    default:
        option = 0;
        return Rounding::None;
    }
}

// Counts the rows past a cap, for the member's messages.
void reportCap(database::Recordset &rs, const char *table, int cap)
{
    // Expects the cursor where the reader's loop stopped and moves it to the end. With 405 rows
    // and a cap of 401 the cursor stands on row 402, so 4 rows are reported; a table within its
    // cap is already at the end and reports nothing.
    int more = 0;
    for (; !rs.isEOF(); rs.MoveNext())
        ++more;
    if (more > 0)
        mirelStatements().messages << u8("%1: %2 行が上限 %3 行を超えたため読み込まれませんでした。")
                                          .arg(u8(table))
                                          .arg(more)
                                          .arg(cap);
}

void reportDuplicate(const char *table, qint32 code)
{
    mirelStatements().messages << u8("%1: 科目CD %2 が重複しているため後の行を読み込みませんでした。").arg(u8(table)).arg(code);
}

void readGeneralAccounts(database::Recordset &rs, qint32 corpType)
{
    MirelZaihyos &rows = mirelStatements().gcolIpZaihyo;
    bool seen663 = false;
    int count = 0;
    for (rs.MoveFirst(); !rs.isEOF() && count < kIpZaihyoCap; rs.MoveNext(), ++count) {
        // A row without a readable code fills nothing.
        std::optional<qint32> code = clicks::optionalLong(rs, u8("一般科目CD"));
        if (!code)
            continue;
        // The source holds two accounts under 663: the second one is kept as 664.
        if (*code == 663) {
            // The flag stays set, so a third 663 would also become 664 and be dropped as a
            // duplicate with a message.
            if (seen663)
                code = 664;
            seen663 = true;
        }
        // The row goes in with an empty name and 0 before its columns are read, so an unreadable
        // column leaves that default and the account is still there for the mapping steps.
        MirelZaihyo *row = rows.Add(*code, QString(), 0);
        if (!row) {
            reportDuplicate("Ip_Zaihyo", *code);
            continue;
        }
        assignColumn(row->Name, rs, u8("一般科目名"), clicks::text);
        assignColumn(row->Value, rs, u8("一般科目金額"), vb::CDbl);
        // Corporation type 1 reads the 法人 columns; any other type reads the 個人 columns.
        const bool hojin = corpType == 1;
        row->NoUse = flag(rs, hojin ? u8("法人非印刷識別") : u8("個人非印刷識別"));
        row->Minus = flag(rs, hojin ? u8("法人内部処理正負") : u8("個人内部処理正負"));
    }
    reportCap(rs, "Ip_Zaihyo", kIpZaihyoCap);
}

void readConstructionAccounts(database::Recordset &rs, qint32 option, Rounding rounding, qint32 corpType)
{
    MirelZaihyos &rows = mirelStatements().gcolKsZaihyo;
    int count = 0;
    for (rs.MoveFirst(); !rs.isEOF() && count < kKsZaihyoCap; rs.MoveNext(), ++count) {
        std::optional<qint32> code = clicks::optionalLong(rs, u8("建設科目CD"));
        if (!code)
            continue;
        MirelZaihyo *row = rows.Add(*code, QString(), 0);
        if (!row) {
            reportDuplicate("Ks_Zaihyo", *code);
            continue;
        }
        assignColumn(row->Name, rs, u8("建設科目名"), clicks::text);
        // Option 0 reads 入力金額 and option 2 reads 税抜金額, both divided by 1000 below. Any other
        // option reads 金額, which is taken as stored.
        const QString column = option == 0 ? u8("入力金額") : option == 2 ? u8("税抜金額") : u8("金額");
        // A Null amount leaves the row's 0.
        assignColumn(row->Value, rs, column, [&](const vb::Variant &stored) {
            return vb::CDbl(option == 0 || option == 2 ? MirelToThousandYen(stored) : stored);
        });
        // Rounding comes after the division, so it acts on the amount in its final unit. If it
        // raises, the unrounded amount stays.
        assign(row->Value, [&] {
            switch (rounding) {
            case Rounding::HalfUp:
                return util::RoundHalfUp(vb::Decimal::fromDouble(row->Value), 1).toDouble();
            case Rounding::Up:
                return util::RoundUp(vb::Decimal::fromDouble(row->Value), 1).toDouble();
            case Rounding::None:
                break;
            }
            return row->Value;
        });
        row->Minus = flag(rs, u8("内部処理正負"));
        row->NoUse = flag(rs, corpType == 1 ? u8("法人非印刷識別") : u8("個人非印刷識別"));
    }
    reportCap(rs, "Ks_Zaihyo", kKsZaihyoCap);
}

void readNotes(database::Recordset &rs)
{
    MirelTyusyakus &notes = mirelStatements().gcolKsTyusyaku;
    // Unlike the accounts, notes have no cap, and a repeated code is dropped without a message:
    // the first note of a code is kept.
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
        std::optional<qint32> code = clicks::optionalLong(rs, u8("注釈CD"));
        if (!code)
            continue;
        MirelTyusyaku *note = notes.Add(*code, QString());
        if (!note)
            continue;
        assignColumn(note->Tyusyaku, rs, u8("注釈名"), clicks::text);
    }
}

// Ties a source column to a cell of the net assets table. `negated` flips the sign on the way in,
// so 500 in Z_自己株式 is entered as -500.
struct Cell
{
    const char *column;
    int row;
    int col;
    bool negated = false;
};

// The columns of the changes in net assets and the cells they fill.
const std::vector<Cell> &equityCells()
{
    static const std::vector<Cell> cells = [] {
        std::vector<Cell> list = {
            {"Z_資本金", 0, 0},          {"Z_資本準備金", 0, 2},     {"Z_その他剰余金", 0, 3},
            {"Z_資本剰余金合計", 0, 4},  {"Z_利益準備金", 0, 5},     {"Z_積立金", 0, 6},
            {"Z_その他積立金", 0, 7},    {"Z_繰越利益剰余金", 0, 8}, {"Z_利益剰余金合計", 0, 9},
            {"Z_自己株式", 0, 10, true}, {"Z_株主資本合計", 0, 12},  {"Z_その他評価差額", 0, 13},
            {"Z_繰越ヘッジ", 0, 14},     {"Z_土地再評価", 0, 15},    {"Z_評価換算等合計", 0, 16},
            {"Z_新株予約権", 0, 17},     {"Z_純資産合計", 0, 20},    {"T_SK資本金", 2, 0},
            {"T_SK資本準備金", 2, 2},    {"T_JY利益準備金", 3, 5},   {"T_JY繰越利益剰余金", 3, 8, true},
            {"T_当期純利益", 4, 8},      {"T_JS自己株式", 5, 10},    {"T_NY積立金", 7, 6},
            {"T_NY繰越利益剰余金", 7, 8, true},
            {"GH_その他評価差額", 15, 13}, {"GH_繰越ヘッジ", 15, 14}, {"GH_土地再評価", 15, 15},
            {"GH_新株予約権", 15, 17},
        };
        static const std::array<std::pair<const char *, int>, 12> changes = {{
            {"資本金", 0}, {"資本準備金", 2}, {"その他剰余金", 3}, {"利益準備金", 5}, {"積立金", 6},
            {"その他積立金", 7}, {"繰越利益剰余金", 8}, {"自己株式", 10}, {"その他評価差額", 13},
            {"繰越ヘッジ", 14}, {"土地再評価", 15}, {"新株予約権", 17},
        }};
        // The cells hold bare pointers to their column names, so the joined names must outlive
        // this initialiser; hence the static vector, reserved for 2 prefixes times 12 names.
        static std::vector<QByteArray> names;
        names.reserve(24);
        for (const char *prefix : {"Y1_", "Y2_"}) {
            for (const auto &[name, col] : changes) {
                names.push_back(QByteArray(prefix) + name);
                // Prefix Y1_ fills row 8 and Y2_ row 9: Y1_資本準備金 goes to cell (8, 2) and Y2_資本準備金
                // to (9, 2).
                list.push_back({names.back().constData(), prefix[1] == '1' ? 8 : 9, col});
            }
        }
        return list;
    }();
    return cells;
}

void fillEquityChanges(database::Recordset &rs, int year)
{
    review::EquityChanges &e = reviewData().gtEquityChanges[size_t(year)];
    auto a = [&e](int r, int c) -> vb::Variant & { return e.Amount(r, c); };
    // The source cells come first because every total below is computed from them. A column
    // without a value leaves its cell unchanged.
    for (const Cell &cell : equityCells()) {
        const std::optional<vb::Variant> value = present(rs, u8(cell.column));
        if (value)
            assign(a(cell.row, cell.col), [&] { return cell.negated ? -*value : *value; });
    }
    // Each call reads cells that earlier calls may have written, so the sequence runs from
    // subtotals to totals: 4 and 9 before 12, and 12 before 20. A computation that raises leaves
    // its target as it was.
    auto set = [](vb::Variant &target, auto &&compute) { assign(target, compute); };
    set(a(2, 4), [&] { return a(2, 2); });
    set(a(2, 12), [&] { return a(2, 4) + a(2, 0); });
    set(a(2, 20), [&] { return a(2, 12); });
    set(a(3, 9), [&] { return a(3, 8) + a(3, 5); });
    set(a(3, 12), [&] { return a(3, 9); });
    set(a(3, 20), [&] { return a(3, 12); });
    set(a(4, 9), [&] { return a(4, 8); });
    set(a(4, 12), [&] { return a(4, 9); });
    set(a(4, 20), [&] { return a(4, 12); });
    set(a(5, 12), [&] { return a(5, 10); });
    set(a(5, 20), [&] { return a(5, 12); });
    set(a(7, 9), [&] { return a(7, 8) + a(7, 6); });
    set(a(7, 12), [&] { return a(7, 9); });
    set(a(7, 20), [&] { return a(7, 12); });
    // With 100 in column 0, 50 in column 2, 30 in column 8, -20 in column 10 and 0 elsewhere,
    // column 4 becomes 50, column 9 becomes 30, and columns 12 and 20 become 160.
    for (int r : {8, 9}) {
        set(a(r, 4), [&] { return a(r, 2) + a(r, 3); });
        set(a(r, 9), [&] { return a(r, 5) + a(r, 6) + a(r, 7) + a(r, 8); });
        set(a(r, 12), [&] { return a(r, 0) + a(r, 4) + a(r, 9) + a(r, 10); });
        set(a(r, 16), [&] { return a(r, 13) + a(r, 14) + a(r, 15); });
        set(a(r, 20), [&] { return a(r, 12) + a(r, 16) + a(r, 17); });
    }
    set(a(15, 16), [&] { return a(15, 13) + a(15, 14) + a(15, 15); });
    set(a(15, 20), [&] { return a(15, 16) + a(15, 17); });
    // A second change equal to the change of the items other than shareholders' equity is the
    // same movement shown twice: its cell is cleared, while the totals of row 9 computed with it
    // above are left as they are (this is the source's own rule).
    for (int c : {13, 14, 15, 16, 17}) {
        // Each column is compared on its own, so a value that cannot be read as a number skips
        // only that column.
        try {
            if (vb::CDbl(a(15, c)) == vb::CDbl(a(9, c)))
                a(9, c) = vb::Variant(qint32(0));
        } catch (const vb::Error &) {
        }
    }
    // Rows 8 and 9, filled from the Y1_ and Y2_ columns, take their headings from the source;
    // without a name the heading already there stays.
    if (const std::optional<vb::Variant> name = present(rs, u8("変動科目名1")))
        assign(e.RowName[8], [&] { return clicks::text(*name); });
    if (const std::optional<vb::Variant> name = present(rs, u8("変動科目名2")))
        assign(e.RowName[9], [&] { return clicks::text(*name); });
    if (const std::optional<vb::Variant> name = present(rs, u8("積立金名")))
        assign(e.ColumnName[0], [&] { return clicks::text(*name); });
    e.ColumnName[1] = u8("その他");
    for (int c = 0; c <= 20; ++c) {
        set(a(49, c), [&] {
            // Row 49 sums rows 2 to 15 of its column and leaves out the opening amounts of row 0.
            // It has to run last, so that it sees the subtotals and the cells cleared above.
            vb::Variant sum = a(2, c);
            for (int r = 3; r <= 15; ++r)
                sum = sum + a(r, c);
            return sum;
        });
    }
}

} // namespace

bool ReadMirelStatements(qint32 officeCode, qint32 zaihyoOption, qint32 corpType, qint32 periodNumber, int year)
{
    std::optional<database::Recordset> general = openYear("Ip_Zaihyo", officeCode, periodNumber, "一般科目CD");
    if (!general)
        return false;
    readGeneralAccounts(*general, corpType);

    qint32 option = zaihyoOption;
    // Settled before any construction row is read, because the option selects the amount column;
    // readConstructionAccounts therefore never receives 3.
    if (option == 3)
        option = resolveTaxOption(officeCode, periodNumber);
    const Rounding rounding = readRoundingRule(officeCode, periodNumber);

    std::optional<database::Recordset> construction = openYear("Ks_Zaihyo", officeCode, periodNumber, "建設科目CD");
    if (!construction)
        return false;
    readConstructionAccounts(*construction, option, rounding, corpType);

    std::optional<database::Recordset> notes = openYear("Ks_Tyusyaku", officeCode, periodNumber, "注釈CD");
    // Notes are optional: a failed or empty query leaves the collection empty and the read goes
    // on.
    if (!clicks::isEmpty(notes))
        readNotes(*notes);

    if (!converterSettings().gbolQuenOnly)
        return true;
    std::optional<database::Recordset> equity = openYear("Sh_Hen", officeCode, periodNumber, nullptr);
    if (!equity)
        return false;
    // A year without a record is a success and leaves the net assets table as it is.
    if (clicks::isEmpty(equity))
        return true;
    equity->MoveFirst();
    fillEquityChanges(*equity, year);
    return true;
}

} // namespace fintrans
