// Review files of versions 1 to 7.1 through the version converter: detection, the reader of
// the version with its conversions up to 7.1, then the writers of every version with their
// conversions down; what they write must read.

#include "fuzzsupport.h"

#include <dataset.h>
#include <errorreport.h>
#include <reviewfile.h>

#include <memory>

TENDRA_FUZZ_TARGET(convertReviewFile)
{
    using namespace vermove4;
    const int code = reviewVersionOfHeader(input);
    if (code == kVersionNone)
        return;
    Reporter reporter(true);
    auto data = std::make_unique<DataSet>();
    InitReviewDataSet(*data);
    if (!readReviewBytes(input, code, *data, reporter))
        return;
    for (int target = kVersion1; target <= kVersion71; ++target) {
        auto copy = std::make_unique<DataSet>(*data);
        QByteArray bytes;
        if (!writeReviewBytes(bytes, target, *copy, reporter))
            continue;
        auto again = std::make_unique<DataSet>();
        InitReviewDataSet(*again);
        const int written = reviewVersionOfHeader(bytes);
        fuzzsupport::require(written != kVersionNone && readReviewBytes(bytes, written, *again, reporter),
                             "a converted file reads");
    }
}
