#pragma once

// How the statement readers reach the Clicks statements database: the company look-up, the
// per-year statement query and the row loop they share, and the two ways a line takes a
// row's amount.

#include <clicksaccess.h>

#include <databaseobject.h>
#include <decimal.h>

#include <FileControl.h>

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace fintrans::clickszaimu {

// The statements database, or nullptr when the host handed in none.
const database::Database *statementsDatabase();
// A query on the statements database standing on its first row; nullopt when there is no
// database, the query fails or it has no row.
std::optional<database::Recordset> open(const QString &sql, const QVariantList &parameters = {});
// MainDataCode of the company; nullopt when the company has no row (nothing to read).
std::optional<QString> mainDataCode(qint32 company);
// The rows of `table` joined with T_FS for the company and the year.
std::optional<database::Recordset> openForYear(const QString &table, qint32 company, qint32 year,
                                               const QString &orderBy);

// Readers of one column that give nullopt for Null, a missing column or an unreadable value.
std::optional<qint32> number(const database::Recordset &rs, const QString &column);
std::optional<vb::Decimal> amount(const database::Recordset &rs, const QString &column);   // thousand yen
std::optional<QString> text(const database::Recordset &rs, const QString &column);

struct StatementRow final
{
    std::optional<vb::Decimal> value;   // thousand yen; nullopt leaves amounts as they are
    std::optional<QString> name;        // nullopt leaves name slots as they are
    bool nameUnchanged = false;         // NameChangeFlag False
};

// Runs `apply` for each statement line of the company's year in numeric item-code order.
// False when there was nothing to read. `key` receives T_FS.FSDataCode of the first row.
bool forEachItem(qint32 company, qint32 year, const std::function<void(qint32, const StatementRow &)> &apply,
                 QString *key = nullptr);

void setAmount(vb::Variant &line, const std::optional<vb::Decimal> &v, int sign = 1);
void addAmount(vb::Variant &line, const std::optional<vb::Decimal> &v);

} // namespace fintrans::clickszaimu
