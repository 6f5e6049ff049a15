// The program's own reader of the review file that the import command has the library
// convert to 10.1, in both of its layouts and forms.

#include "fuzzsupport.h"

#include <mdlTdtFileIO.h>

#include <memory>

TENDRA_FUZZ_TARGET(readImportedReviewFile)
{
    for (int form = 0; form <= 1; ++form) {
        auto data = std::make_unique<TdtDataSet>();
        if (readReviewBytes(input, form, *data))
            (void)writeReviewBytes(*data, form);
        auto old = std::make_unique<TdtDataSet>();
        if (readReviewBytesOld(input, form, *old))
            (void)writeReviewBytesOld(*old, form);
    }
}
