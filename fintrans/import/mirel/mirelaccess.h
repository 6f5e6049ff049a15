#pragma once

// How the customer-management (Mirel) steps read the databases the host handed in: the review
// database and the statement database of `converterSettings()`, queries with bound parameters,
// and the period row look-up the review steps share. Nothing is ever written to a database.
//
// Reads of single columns go through the column reads the importers share (`assign`, `field`,
// `present` of clicksaccess.h): a read that fails leaves its target unchanged.

#include <clicksaccess.h>

#include <database.h>
#include <variant.h>

#include <QString>
#include <QVariantList>

#include <optional>

namespace fintrans::mirel {

// The review database (the four-database call's own, else the one database), or nullptr
// when the host handed in none of ours.
const database::Database *keisinDatabase();
// The statement database, chosen the same way.
const database::Database *kessanDatabase();

// Runs a query; nullopt when there is no database or the query cannot be opened.
std::optional<database::Recordset> open(const database::Database *db, const QString &sql,
                                        const QVariantList &parameters = {});

// The end date of customer period `period` (0-4), nullopt when it holds no valid date.
std::optional<vb::Date> periodEnd(int period);

// Era year and month of a date; the era itself takes no part in the row look-up.
struct EraYearMonth final
{
    int year = 0;
    int month = 0;
};
EraYearMonth eraYearMonth(vb::Date date);

// Moves to the first row, from the top, whose base year column holds the era year of `date`
// and whose month column its month; false (position kept) when none does.
bool findPeriodRow(database::Recordset &rs, const QString &yearColumn, const QString &monthColumn, vb::Date date);

// "SELECT * FROM [table] WHERE [事業所CD] = ? ORDER BY [書式NO] DESC;" on the review database.
std::optional<database::Recordset> openByForm(const QString &table, qint32 officeCode);

} // namespace fintrans::mirel
