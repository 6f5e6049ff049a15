// Review files (".tdt") of versions 7.0 to 10.1 as the review-data library converts them:
// version detection, the reader of the version with its conversions up to the current
// records, the fixups of the version, and the 10.1 file the conversion writes, which must read. Versions 1 to
// 6.0 reach this path through the version converter (fuzz_vermove4) as 7.1 files.

#include "fuzzsupport.h"

#include <FileControl.h>
#include <reviewdata.h>
#include <reviewfile.h>

#include <memory>

TENDRA_FUZZ_TARGET(readReviewFile)
{
    if (!fintrans::readReviewBytes(input))
        return;
    const Result<QByteArray> written = fintrans::encodeReviewFile(fintrans::reviewData(), true);
    if (!written)
        return;
    auto again = std::make_unique<fintrans::ReviewDataSet>();
    fuzzsupport::require(fintrans::decodeReviewFile(*written, true, *again).ok(), "a converted file reads");
}
