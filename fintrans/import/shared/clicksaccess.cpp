/*
 * Queries the company database and converts single column values for the import steps. open()
 * yields a recordset or nullopt, isEmpty() treats nullopt like a result without rows, and
 * present() filters out what cannot be read before a conversion sees it. The plain conversions let
 * vb::Error out for a caller such as assign() to catch, while optionalLong() answers nullopt and
 * longOrZero() answers 0.
 */
#include "clicksaccess.h"

#include <databaseobject.h>
#include <libraryhooks.h>

#include <conversion.h>

namespace fintrans::clicks {

const database::Database *companyDatabase()
{
    return database::DatabaseObject::of(converterSettings().gobjClicksDatabase.data());
}

std::optional<database::Recordset> open(const QString &sql, const QVariantList &parameters)
{
    const database::Database *db = companyDatabase();
    if (!db)
        return std::nullopt;
    Result<database::Recordset> rs = queryHostDatabase(*db, sql, parameters);
    if (!rs) {
        noteMissingTable(rs.error());
        return std::nullopt;
    }
    return std::move(*rs);
}

bool isEmpty(const std::optional<database::Recordset> &rs)
{
    return !rs || (rs->isBOF() && rs->isEOF());
}

std::optional<vb::Variant> present(const database::Recordset &rs, const QString &name)
{
    // The row and field checks come first, so value() is read only on a current row that has the
    // column.
    if (rs.isEOF() || rs.RecordCount() == 0 || !rs.hasField(name))
        return std::nullopt;
    vb::Variant value = rs.value(name);
    if (value.isNull() || value.isEmpty())
        return std::nullopt;
    return value;
}

QString text(const vb::Variant &value)
{
    if (value.isNull())
        throw vb::makeError(vb::InvalidUseOfNull);
    return vb::CStr(value);
}

quint8 byteOf(const vb::Variant &value)
{
    return vb::CByte(value);
}

qint16 integerOf(const vb::Variant &value)
{
    return vb::CInt(value);
}

qint32 longOf(const vb::Variant &value)
{
    return vb::CLng(value);
}

std::optional<vb::Date> dateOf(const vb::Variant &value)
{
    if (value.type() == vb::Variant::Type::Date)
        return value.toDate();
    if (value.isString())
        return vb::parseDateText(value.toString().trimmed());
    return std::nullopt;
}

std::optional<qint32> optionalLong(const database::Recordset &rs, const QString &name)
{
    const std::optional<vb::Variant> value = present(rs, name);
    // Text such as "abc" gives nullopt here, and longOrZero() turns that into 0.
    return value ? vb::tryCLng(*value) : std::nullopt;
}

qint32 longOrZero(const database::Recordset &rs, const QString &name)
{
    return optionalLong(rs, name).value_or(0);
}

} // namespace fintrans::clicks
