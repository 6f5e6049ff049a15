// Users' Jet databases as the Clicks and Mirel imports open them through the database layer:
// the signature and size checks, libmdb in its reader process (catalogue, table definitions,
// rows, long values), the hand-over of the tables and their copy into the in-memory database,
// then every value of every table read typed. The fuzzer sees libmdb's faults, loops and growth
// only as refused databases: its reader process runs here with short limits.

#include "fuzzsupport.h"

#include <database.h>
#include <jetdatabase.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

TENDRA_FUZZ_TARGET(readJetDatabase)
{
    static QTemporaryDir folder;
    static const bool limited = [] {
        util::ReaderLimits limits;
        limits.time = std::chrono::seconds(2);
        limits.memory = qint64(256) << 20;
        database::setJetReaderLimits(limits);
        return true;
    }();
    if (!folder.isValid() || !limited)
        std::abort();
    const QString path = folder.filePath(QStringLiteral("company.mdb"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
        std::abort();
    file.close();

    Result<database::Database> db = database::defaultWorkspace()->OpenDatabase(path);
    if (!db)
        return;
    Result<database::Recordset> tables =
        db->OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    fuzzsupport::require(tables.ok(), "an opened database lists its tables");
    for (; !tables->isEOF(); tables->MoveNext()) {
        const QString table = tables->text(QStringLiteral("name"));
        QString quoted = table;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        Result<database::Recordset> rows = db->OpenRecordset(QStringLiteral("SELECT * FROM \"%1\"").arg(quoted));
        fuzzsupport::require(rows.ok(), "every table of an opened database can be read");
        for (; !rows->isEOF(); rows->MoveNext()) {
            for (const QString &column : rows->columns())
                (void)rows->value(column);
        }
    }
}
