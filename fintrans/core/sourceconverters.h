#pragma once

// The source-converter members of FileControl: each prepares the review data set, takes the
// company data from the customer data file, hands the host's objects or paths to its converter
// and writes the result as a review data file. The converters themselves are hooks
// (libraryhooks.h); without one the member fails and writes nothing.

#include <QString>
#include <QStringList>

class QObject;

namespace fintrans {

// The source kind stored in the review data set's extra record.
enum SourceKind : qint32 { kSourceClicks = 1, kSourceMirel = 2, kSourceSS = 3, kSourceJDL = 4 };

bool convertMirel(const QString &korvanFile, const QString &custFile, QObject *workspace, QObject *const dbs[],
                  int dbCount, qint32 corpCode, qint32 zaihyoOption, qint32 corpType);
bool convertClicks(const QString &korvanFile, const QString &custFile, QObject *workspace, QObject *db,
                   qint32 companyCode, const QString files[5], bool extended);
bool convertSS(const QString &korvanFile, const QString &custFile, const QString &rootPath,
               const QString &companyCode, const QString &logFileName);
bool convertJDL(const QString &korvanFile, const QString &custFile, qint32 zaihyoOption, qint32 corpType,
                const QString &targetPath);

// What is wrong with an object a host handed in as `argument` (its name in the member's
// signature): none given, not an object of the database layer, or a database already closed.
// Empty when it is an open database (a workspace) of the layer.
QString wrongDatabase(const QObject *object, const QString &argument);
QString wrongWorkspace(const QObject *object, const QString &argument);

// The warning at the end of an SS conversion that read ledgers ending inside a record: one
// line a ledger, as CutSSLedgers gives them.
QString cutLedgersMessage(const QStringList &ledgers);

// The refusal of an SS conversion whose company code no ledger of the tree lists (`folder` is
// the root as the host gave it). When ledgers were cut (`cutLedgers`, as CutSSLedgers gives
// them), the company's part may be what the cut took: the refusal names them.
QString companyNotFoundMessage(const QString &companyCode, const QString &folder, const QStringList &cutLedgers);

} // namespace fintrans
