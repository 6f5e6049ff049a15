/*
 * Gives the Mirel steps their database, their queries and the row that belongs to a customer
 * period. The database is picked from the converter settings at each call, so those must be filled
 * before a step runs. A step usually opens a table by office, takes a period's end date from the
 * customer data and searches the recordset with it.
 */
#include "mirelaccess.h"

#include <customerfile.h>
#include <databaseobject.h>
#include <libraryhooks.h>

#include <format.h>

namespace fintrans::mirel {

namespace {

const database::Database *either(const QObject *own, const QObject *single)
{
    // A separate database that is set wins even if it turns out to be none of ours; the single
    // database is then not tried.
    if (own)
        return database::DatabaseObject::of(own);
    return database::DatabaseObject::of(single);
}

} // namespace

const database::Database *keisinDatabase()
{
    const ConverterSettings &s = converterSettings();
    return either(s.gobjMirelKeisinDb.data(), s.gobjMirelDatabase.data());
}

const database::Database *kessanDatabase()
{
    const ConverterSettings &s = converterSettings();
    return either(s.gobjMirelKessanDb.data(), s.gobjMirelDatabase.data());
}

std::optional<database::Recordset> open(const database::Database *db, const QString &sql,
                                        const QVariantList &parameters)
{
    if (!db)
        return std::nullopt;
    Result<database::Recordset> rs = queryHostDatabase(*db, sql, parameters);
    if (!rs) {
        noteMissingTable(rs.error());
        return std::nullopt;
    }
    return std::move(*rs);
}

std::optional<vb::Date> periodEnd(int period)
{
    if (period < 0 || period > 4)
        return std::nullopt;
    const QString text = customerData().gtCustomerPeriods.EndDate[size_t(period)].trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return vb::parseDateText(text);
}

EraYearMonth eraYearMonth(vb::Date date)
{
    // The "e" format gives the year within the era, without the era: 31 March 2019 gives 31 and 3.
    return {vb::Format(vb::Variant(date), "e").toInt(), vb::Month(date)};
}

bool findPeriodRow(database::Recordset &rs, const QString &yearColumn, const QString &monthColumn, vb::Date date)
{
    if (rs.RecordCount() == 0)
        return false;
    const EraYearMonth key = eraYearMonth(date);
    // Searching from the top lets one recordset serve the periods in any order. Among several rows
    // for the same month, the first in the query's order wins.
    rs.MoveFirst();
    rs.FindFirst({{yearColumn, vb::Variant(qint32(key.year))}, {monthColumn, vb::Variant(qint32(key.month))}});
    return !rs.NoMatch();
}

std::optional<database::Recordset> openByForm(const QString &table, qint32 officeCode)
{
    // Table and column names cannot be bound, so they go into the text; the office code is bound.
    const QString sql = QStringLiteral("SELECT * FROM [%1] WHERE [%2] = ? ORDER BY [%3] DESC;")
                            .arg(table, QString::fromUtf8("事業所CD"), QString::fromUtf8("書式NO"));
    return open(keisinDatabase(), sql, {officeCode});
}

} // namespace fintrans::mirel
