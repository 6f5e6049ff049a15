#pragma once

// How the Clicks steps read the company database the host handed in: queries with bound
// parameters on the database object of `converterSettings()`, and reads of one column that
// either succeed or leave their target as it was. The Mirel import reads its own databases with
// the same column reads (mirelaccess.h).
//
// A read converts the column's typed value at once. A missing column (an older database lacks
// some), no current row or a Null value (a blank field) assigns nothing, without an exception: it
// is an everyday case. A value the conversion refuses raises vb::Error inside the read, and
// `assign` skips that one assignment. Nothing wider than one assignment is ever skipped.

#include <database.h>
#include <variant.h>
#include <vberror.h>

#include <QString>
#include <QVariantList>

#include <optional>

namespace fintrans::clicks {

// The Clicks company database, or nullptr when the host handed in none of ours.
const database::Database *companyDatabase();

// Runs a query on the company database; nullopt when there is no database or the query fails
// (a missing table or column).
std::optional<database::Recordset> open(const QString &sql, const QVariantList &parameters = {});

// No row: beginning and end at once.
bool isEmpty(const std::optional<database::Recordset> &rs);

// The column's value on the current row when the column exists and the value is not Null;
// nullopt else.
std::optional<vb::Variant> present(const database::Recordset &rs, const QString &name);

// target = read(), unless the read raises vb::Error.
template<typename Target, typename Read>
void assign(Target &target, Read &&read)
{
    try {
        target = read();
    } catch (const vb::Error &) {
    }
}

// target = convert(value) for the column's value on the current row, unless present() finds
// none or the conversion raises vb::Error.
template<typename Target, typename Convert>
void assignColumn(Target &target, const database::Recordset &rs, const QString &name, Convert &&convert)
{
    if (const std::optional<vb::Variant> value = present(rs, name))
        assign(target, [&] { return convert(*value); });
}

// Conversions that refuse Null (vb::Error 94), as the unguarded reads need.
QString text(const vb::Variant &value);
quint8 byteOf(const vb::Variant &value);
qint16 integerOf(const vb::Variant &value);
qint32 longOf(const vb::Variant &value);
// A date value, or a text the date recognition accepts; nullopt else.
std::optional<vb::Date> dateOf(const vb::Variant &value);
// The value as 32-bit integer; nullopt (longOrZero: 0) when it is Null, missing or no number.
std::optional<qint32> optionalLong(const database::Recordset &rs, const QString &name);
qint32 longOrZero(const database::Recordset &rs, const QString &name);

} // namespace fintrans::clicks
