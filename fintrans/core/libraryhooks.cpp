/*
 * Holds the process-wide hooks and converter settings, and turns memory exhaustion during a
 * conversion into an error that names a database. runConverter clears lastDatabaseRead,
 * queryHostDatabase fills it, and the handler in runConverter reads it back.
 */
#include "libraryhooks.h"

#include "MdlErrTrap.h"

#include <database.h>
#include <readerreply.h>
#include <systemerror.h>

namespace fintrans {

StatementHooks &statementHooks()
{
    static StatementHooks hooks;
    return hooks;
}

ConverterHooks &converterHooks()
{
    static ConverterHooks hooks;
    return hooks;
}

ConverterSettings &converterSettings()
{
    static ConverterSettings settings;
    return settings;
}

void noteMissingTable(const QString &queryError)
{
    // The database layer passes on the reason of its SQL engine.
    const QString prefix = QStringLiteral("no such table: ");
    if (!queryError.startsWith(prefix))
        return;
    QString table = queryError.mid(prefix.size()).trimmed();
    // The schema prefix is five characters long, so "main.T_A" and "T_A" are noted as one table.
    if (table.startsWith(QLatin1String("main.")))
        table = table.mid(5);
    QStringList &missing = converterSettings().missingTables;
    if (!missing.contains(table))
        missing.append(table);
}

namespace {

QString databaseOutOfMemory(const QString &path)
{
    return util::MessageWithFileReason(QStringLiteral("渡されたデータベースを読み取れないため、変換できません。"), path,
                                       util::memoryShortReason());
}

} // namespace

Result<database::Recordset> queryHostDatabase(const database::Database &db, const QString &sql,
                                              const QVariantList &parameters)
{
    // Recorded before the query runs, so the path is known even if opening the recordset throws.
    converterSettings().lastDatabaseRead = db.path();
    Result<database::Recordset> rows = db.OpenRecordset(sql, parameters);
    if (!rows && util::isMemoryShortReason(rows.error()))
        throw FileOutOfMemory(databaseOutOfMemory(db.path()));
    return rows;
}

bool runConverter(const std::function<bool()> &convert)
{
    converterSettings().lastDatabaseRead.clear();
    try {
        return convert();
    } catch (const FileOutOfMemory &) {
        // This error already carries its own message, so it passes on unchanged.
        throw;
    } catch (const std::bad_alloc &) {
        const QString read = converterSettings().lastDatabaseRead;
        // Before the first query there is no database to name, and the plain bad_alloc goes on to
        // the caller.
        if (read.isEmpty())
            throw;
        throw FileOutOfMemory(databaseOutOfMemory(read));
    }
}

} // namespace fintrans
