// The Clicks report files (one Shift-JIS text file per business year) as the Clicks import reads
// them: the sections into the report buffers, then the placement into the year's statements.
//   byte 0  bit 0 a corporation's report ("H…" file name), else an individual's; the rest of
//           the byte modulo 3 the business year
//   then    the file itself, written to one file of the run's folder

#include "fuzzsupport.h"

#include <clicksreportfile.h>
#include <reviewreset.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

TENDRA_FUZZ_TARGET(readClicksReport)
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    if (input.isEmpty())
        return;
    const int options = quint8(input.at(0));
    const QString path = folder.filePath(options & 1 ? QStringLiteral("H0001.txt") : QStringLiteral("K0001.txt"));
    {
        QFile file(path);
        const QByteArray text = input.mid(1);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
            std::abort();
    }
    // The import resets the working records itself; the statements of the year are the data
    // set's, reset here so that every run starts alike.
    fintrans::InitReviewDataSet();
    fintrans::ConvertReportFileYear(path, (options >> 1) % 3);
}
