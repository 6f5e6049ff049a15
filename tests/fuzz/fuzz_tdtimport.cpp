// The program's own reader of the review file that the import command has the library
// convert to 10.1, in both of its layouts and forms.

#include "fuzzsupport.h"

#include <mdlTdtFileIO.h>

#include <memory>

TENDRA_FUZZ_TARGET(readImportedReviewFile)
{
    for (int form = 0; form <= 1; ++form) {
        auto data = std::make_unique<TdtDataSet>();
        if (readReviewBytes(input, form, *data)) {
            const QByteArray written = writeReviewBytes(*data, form);
            auto again = std::make_unique<TdtDataSet>();
            if (!written.isEmpty())
                fuzzsupport::require(readReviewBytes(written, form, *again), "a written file reads");
        }
        auto old = std::make_unique<TdtDataSet>();
        if (readReviewBytesOld(input, form, *old)) {
            const QByteArray written = writeReviewBytesOld(*old, form);
            auto again = std::make_unique<TdtDataSet>();
            if (!written.isEmpty())
                fuzzsupport::require(readReviewBytesOld(written, form, *again), "a written file reads");
        }
    }
}
