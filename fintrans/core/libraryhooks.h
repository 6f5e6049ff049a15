#pragma once

// Services that the members of FileControl call but that live in parts of the library built on
// this core (the statement calculations and checks) or not built yet (the source converters of
// the ledger, accounting and customer-management imports). The shared library installs what it
// links; a hook that is not installed makes the member that needs it fail (the converters) or
// is skipped (the statement services), and nothing is written.
//
// The library-wide settings the converter members hand to the converters live here as well.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <result.h>

#include <functional>

namespace database {
class Database;
class Recordset;
}

namespace fintrans {

struct StatementHooks final
{
    std::function<void()> RecalcZaimuDetails;   // rebuild the base period's detail lines
    std::function<void()> LoadReviewOptions;    // statement display and check settings
};
StatementHooks &statementHooks();

struct ConverterHooks final
{
    std::function<bool(const QString &rootPath, const QString &companyCode)> ConvertSSToKs;
    std::function<bool(qint32 companyCode, const QString &file1, const QString &file2, const QString &file3,
                       const QString &file4, const QString &file5)> ConvertClicksToKs;
    std::function<bool(qint32 corpCode, qint32 zaihyoOption, qint32 corpType)> ConvertMirelToKs;
    std::function<bool(qint32 zaihyoOption, qint32 corpType)> ConvertJDLtoKs;
    std::function<void(const QString &path)> SetLogFileName;
    std::function<void()> ClearIndexFileCache;
    // The SS ledgers of the last SS conversion that ended inside a record, as "name (path)".
    std::function<QStringList()> CutSSLedgers;
    // Whether the last SS conversion found a ledger of its company code.
    std::function<bool()> SSCompanyFound;
};
ConverterHooks &converterHooks();

// What the converter members set for the converters; each keeps its value until the next
// member replaces it. The objects are the host's: guarded references, never deleted here.
struct ConverterSettings final
{
    QPointer<QObject> gobjClicksWorkspace;
    QPointer<QObject> gobjClicksDatabase;
    QPointer<QObject> gobjMirelWorkspace;
    QPointer<QObject> gobjMirelDatabase;
    QPointer<QObject> gobjMirelKeisinDb;
    QPointer<QObject> gobjMirelKihonDb;
    QPointer<QObject> gobjMirelKessanDb;
    QPointer<QObject> gobjMirelKyokaDb;
    bool gbolQuenOnly = false;
    qint32 glngSSSystemVersion = 0;
    QString gstrJDLWorkbookPath;
    // The tables a query of the running conversion did not find in the host's database: when
    // the conversion fails, the member names them (a database of another product).
    QStringList missingTables;
    // The file of the database the running conversion read its last rows from.
    QString lastDatabaseRead;
};

// Notes the table named by a failed query's reason ("no such table: T_会社情報"), if that was
// why it failed.
void noteMissingTable(const QString &queryError);
ConverterSettings &converterSettings();

// Runs a query of the running conversion on a database the host handed in. A query that fails
// because memory ran out ends the member, as the rows it did not get would be missing from the
// file it writes: it throws FileOutOfMemory (MdlErrTrap.h) naming the database's file. Any other
// failure is the query's (a missing table or column).
Result<database::Recordset> queryHostDatabase(const database::Database &db, const QString &sql,
                                              const QVariantList &parameters);

// Runs a converter. Memory that runs out while it works on the rows it read (a database of very
// many rows) is said with the database it read last, as a query that runs out is.
bool runConverter(const std::function<bool()> &convert);

} // namespace fintrans
