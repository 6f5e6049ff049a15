/*
 * Reads a company's financial statements from the statements database the host supplies and gives
 * the statement readers common access to it. A lookup runs in stages: the company code leads to a
 * MainDataCode, that key and the year number select the joined T_FS rows, and forEachItem hands
 * each item to a callback. Missing data travels as an empty optional, so callers can tell "nothing
 * stored" from a zero amount. ReadZaimuFromDB picks the set of readers from the company kind in
 * the shared review data, which must be set beforehand.
 */
#include "mdlConvertClicksToZaimu.h"

#include "clickszaimuaccess.h"

#include <libraryhooks.h>

#include <reviewdata.h>

#include <conversion.h>

namespace fintrans {

using database::Recordset;

namespace clickszaimu {

const database::Database *statementsDatabase()
{
    return database::DatabaseObject::of(zaimuDatabase());
}

// No database, a failed query and an empty result all give nullopt, so a caller that gets a
// Recordset can read its first row at once. The reason for an empty answer is not passed on.
std::optional<Recordset> open(const QString &sql, const QVariantList &parameters)
{
    const database::Database *db = statementsDatabase();
    if (!db)
        return std::nullopt;
    Result<Recordset> rs = queryHostDatabase(*db, sql, parameters);
    if (!rs || (rs->isBOF() && rs->isEOF()))
        return std::nullopt;
    rs->MoveFirst();
    return std::move(*rs);
}

// Translates the import's company code into the key the statement tables use. If several rows
// match, the first one delivered counts.
std::optional<QString> mainDataCode(qint32 company)
{
    const std::optional<Recordset> rs =
        open(QStringLiteral("SELECT * FROM [T_MainData] WHERE [OtherSoftCode] = ?"), {company});
    // No company row is "nothing to read", not a query with an empty key.
    if (!rs)
        return std::nullopt;
    const std::optional<vb::Variant> code = clicks::present(*rs, QStringLiteral("MainDataCode"));
    if (!code)
        return std::nullopt;
    try {
        return vb::CStr(*code);
    } catch (const vb::Error &) {
        return std::nullopt;
    }
}

// The arg call fills both %1 places with the table name. Table and orderBy become part of the SQL
// text, while the key and the year are bound to the two question marks and must stay in that
// order.
std::optional<Recordset> openForYear(const QString &table, qint32 company, qint32 year, const QString &orderBy)
{
    const std::optional<QString> main = mainDataCode(company);
    if (!main)
        return std::nullopt;
    QString sql = QStringLiteral("SELECT * FROM [%1] INNER JOIN [T_FS] ON %1.FSDataCode = T_FS.FSDataCode "
                                 "WHERE [MainDataCode] = ? AND [FYearNumber] = ?")
                      .arg(table);
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    return open(sql, {*main, year});
}

// Accepts whole numbers only, and checks the range before the cast because converting an oversized
// double to qint32 is undefined. 12 passes; 12.5 and 3000000000 give nullopt.
std::optional<qint32> number(const Recordset &rs, const QString &column)
{
    const std::optional<vb::Variant> stored = clicks::present(rs, column);
    const std::optional<double> value = stored ? vb::tryCDbl(*stored) : std::nullopt;
    if (!value || *value != std::floor(*value) || std::abs(*value) > 2147483647.0)
        return std::nullopt;
    return qint32(*value);
}

// Nullopt means that no value could be taken from the column. Text that is present but not numeric
// comes back from YenTextToThousand as 0, and setAmount then writes that 0 over the line.
std::optional<vb::Decimal> amount(const Recordset &rs, const QString &column)
{
    const std::optional<vb::Variant> value = clicks::present(rs, column);
    if (!value)
        return std::nullopt;
    try {
        return YenTextToThousand(vb::CStr(*value));
    } catch (const vb::Error &) {
        return std::nullopt;
    }
}

std::optional<QString> text(const Recordset &rs, const QString &column)
{
    const std::optional<vb::Variant> value = clicks::present(rs, column);
    if (!value)
        return std::nullopt;
    try {
        return vb::CStr(*value);
    } catch (const vb::Error &) {
        return std::nullopt;
    }
}

// Amount and name are read independently, so a row can carry one without the other.
StatementRow readRow(const Recordset &rs)
{
    StatementRow row;
    row.value = amount(rs, QStringLiteral("ItemValue"));
    row.name = text(rs, QStringLiteral("ItemName"));
    // False keeps the standard name; True or Null count as changed. A flag that cannot be read
    // at all fails the test in front of the block, which then runs as for False.
    if (!rs.hasField(QStringLiteral("NameChangeFlag"))) {
        row.nameUnchanged = true;
    } else if (const auto flag = clicks::present(rs, QStringLiteral("NameChangeFlag"))) {
        try {
            row.nameUnchanged = !vb::CBool(*flag);
        } catch (const vb::Error &) {
            row.nameUnchanged = true;
        }
    }
    return row;
}

// Returns false only when the year has no rows, and key is then left untouched. Otherwise key
// receives the FSDataCode of the first row, the value GetItemDetailValue and GetItemDetailText
// search by, or empty text if it cannot be read. It is set before the first callback, so apply may
// already use it. Numeric ordering puts code 9 before 10, which text ordering would reverse.
bool forEachItem(qint32 company, qint32 year, const std::function<void(qint32, const StatementRow &)> &apply,
                 QString *key)
{
    // Item codes order as numbers, also where a database keeps them as text; rows of one code
    // stay in the order they were stored.
    std::optional<Recordset> rs = openForYear(QStringLiteral("P_FSItemData"), company, year,
                                              QStringLiteral("CAST([ItemCode] AS REAL) ASC, P_FSItemData.rowid ASC"));
    if (!rs)
        return false;
    if (key)
        *key = text(*rs, QStringLiteral("T_FS.FSDataCode")).value_or(QString());
    for (; !rs->isEOF(); rs->MoveNext()) {
        const std::optional<qint32> code = number(*rs, QStringLiteral("ItemCode"));
        if (!code)
            continue;
        // A vb::Error from one item skips the rest of that item only; the following rows are still
        // applied.
        try {
            apply(*code, readRow(*rs));
        } catch (const vb::Error &) {
        }
    }
    return true;
}

// Replaces the line, whereas addAmount adds to it. Without an amount the line keeps its value, and
// a negative sign stores 1500 as -1500.
void setAmount(vb::Variant &line, const std::optional<vb::Decimal> &v, int sign)
{
    if (v)
        line = vb::Variant(sign < 0 ? -*v : *v);
}

void addAmount(vb::Variant &line, const std::optional<vb::Decimal> &v)
{
    if (!v)
        return;
    // CDec fails on a line that holds no number; the line then stays as it is and the amount is
    // not added.
    try {
        line = vb::Variant(vb::CDec(line) + *v);
    } catch (const vb::Error &) {
    }
}

} // namespace clickszaimu

// A period outside 0 to kPeriods - 1 is skipped before any reader can use it as an index. Every
// kind other than 2, including an unset 0, takes the corporate branch. The result is true on every
// path, so it does not tell whether anything was found.
bool ReadZaimuFromDB(qint32 company, qint32 period, qint32 year)
{
    if (period < 0 || period >= kPeriods)
        return true;
    if (reviewData().gtBunsekiApplication[0].CompanyKind != 2) {
        ReadHojinBS(company, period, year);
        ReadHojinPL(company, period, year);
        ReadHojinCostReport(company, period, year);
        ReadKengyoCostReport(company, period, year);
        ReadEquityChanges(company, period, year);
        ReadFSNote(company, period, year);
    } else {
        ReadKojinBS(company, period, year);
        ReadKojinPL(company, period, year);
        ReadKengyoCostReport(company, period, year);
    }
    return true;
}

// Divides as a decimal and does not round, so "1234567" becomes 1234.567. Text that is no number
// gives 0.
vb::Decimal YenTextToThousand(const QString &text)
{
    const std::optional<vb::Decimal> yen = vb::tryCDec(vb::Variant(text));
    return yen ? *yen / vb::Decimal(1000) : vb::Decimal();
}

// Cuts at the last occurrence: "A-B-C" with "-" gives "A-B". When the search text does not occur
// the result is empty, not the whole text.
QString TextBeforeLast(const QString &text, const QString &search)
{
    if (text.isEmpty() || search.isEmpty())
        return {};
    const qsizetype at = text.lastIndexOf(search);
    if (at < 0)
        return {};
    return text.left(at);
}

namespace {

// An empty key or id returns before any query is made. If several rows match, the last one whose
// column can be read wins; a row that cannot be read keeps the earlier text.
QString itemDetail(const QString &key, const QString &id, const QString &column)
{
    if (key.isEmpty() || id.isEmpty())
        return {};
    const std::optional<Recordset> found = clickszaimu::open(
        QStringLiteral("SELECT * FROM [T_FSItemDetail] WHERE [FSDataCode] = ? AND [FSItemDetailID] = ?"),
        {key.trimmed(), id.trimmed()});
    if (!found)
        return {};
    Recordset rs = *found;
    QString kept;
    for (; !rs.isEOF(); rs.MoveNext()) {
        if (const std::optional<QString> value = clickszaimu::text(rs, column))
            kept = *value;
    }
    return kept;
}

} // namespace

// Returns the stored text as it is; the division by 1000 that amount applies is not done here.
QString GetItemDetailValue(const QString &key, const QString &id)
{
    return itemDetail(key, id, QStringLiteral("DataValue"));
}

QString GetItemDetailText(const QString &key, const QString &id)
{
    return itemDetail(key, id, QStringLiteral("DataText"));
}

// Empty text, which the detail lookups return when they find nothing, cannot erase a name or value
// that is already there.
QString ReplaceIfNotEmpty(const QString &current, const QString &next)
{
    return next.isEmpty() ? current : next;
}

} // namespace fintrans
