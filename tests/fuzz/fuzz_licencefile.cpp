// The licence product's data file (".tkd") as the review-data library reads it: the version
// check, the reader of that version with what it completes for older versions, then the
// transfer of every group into the review data set. Versions 1-4 go through the outside
// converter first, whose reader has its own target (fuzz_vermove4); they are left out here.

#include "fuzzsupport.h"

#include <licencefile.h>
#include <licencetransfer.h>
#include <reviewreset.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

TENDRA_FUZZ_TARGET(readLicenceFile)
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    const QString path = folder.filePath(QStringLiteral("data.tkd"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
            std::abort();
    }
    const qint16 version = fintrans::GetLicenceFileVersion(path, 1);
    if (version >= 1 && version <= 4)
        return;
    if (!fintrans::ReadLicenceFile(path))
        return;
    fuzzsupport::require(version != 0, "a file of no known version is refused");
    fintrans::InitReviewDataSet();
    fintrans::TransferLicenceData({1, 1, 1, 1});
}
