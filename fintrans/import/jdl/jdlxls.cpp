// The .xls backend over libfreexl, which reads BIFF8 cell values (texts already in UTF-8).
//
// libfreexl trusts the records of the file: a damaged workbook can make it read or free memory
// it does not own, or never finish. It therefore runs in the reader program (readerprocess.h,
// jdlxlsread.h), which reads the workbook and hands the cells back over a pipe. A reader that
// crashes, hangs, takes too much memory or fails leaves the program untouched, and the workbook
// is refused with the reader's reason. The reader keeps the limits the host set for the Jet
// reader (jetdatabase.h).

#include "jdlworkbook.h"
#include "jdlxlscheck.h"
#include "jdlxlsread.h"

#include <jetdatabase.h>
#include <readerprocess.h>
#include <readerreply.h>

#include <QFile>

namespace fintrans::jdl {

Result<Workbook> readXlsWorkbook(const QString &path, QString *readerFailure)
{
    using R = Result<Workbook>;
    const R damaged = R::failure(QStringLiteral("%1 is a damaged .xls workbook").arg(path));
    // The host's limits for the reader (setJetReaderLimits) hold for workbooks as for databases,
    // and its time limit for the check before the reader too: the check runs in the host.
    const util::ReaderLimits limits = database::jetReaderLimits();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return damaged;
    switch (checkForXlsLibrary(file, limits.time)) {
    case XlsCheck::Safe:
        break;
    case XlsCheck::Damaged:
        return damaged;
    case XlsCheck::TooSlow: {
        const QString slow = util::slowReadReason(limits);
        if (readerFailure)
            *readerFailure = slow;
        return R::failure(QStringLiteral("%1 could not be read: %2").arg(path, slow));
    }
    }
    file.close();
    const QString program = util::readerProgram();
    const Result<QByteArray> bytes =
        util::readInReaderProgram(QString::fromLatin1(kXlsReader), path, limits, program);
    // The reader's own reason: a workbook whose reader could not start, was stopped, is no
    // reader of this library or handed back what no reader of it writes (a broken install) is
    // not damaged.
    if (!bytes) {
        if (readerFailure)
            *readerFailure = bytes.error();
        return R::failure(QStringLiteral("%1 could not be read: %2").arg(path, bytes.error()));
    }
    return workbookFromXlsReader(*bytes, path, program, readerFailure);
}

} // namespace fintrans::jdl
