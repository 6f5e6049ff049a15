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
    if (table.startsWith(QLatin1String("main.")))
        table = table.mid(5);
    QStringList &missing = converterSettings().missingTables;
    if (!missing.contains(table))
        missing.append(table);
}

void endIfOutOfMemory(const database::Database &db, const QString &queryError)
{
    if (!util::isMemoryShortReason(queryError))
        return;
    throw FileOutOfMemory(util::MessageWithFileReason(
        QStringLiteral("渡されたデータベースを読み取れないため、変換できません。"), db.path(), queryError));
}

} // namespace fintrans
