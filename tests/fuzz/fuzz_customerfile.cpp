// The customer data file of the customer-management product, which the review-data library
// reads before a conversion from another product; what reads is written again and must read.

#include "fuzzsupport.h"

#include <customerfile.h>

TENDRA_FUZZ_TARGET(readCustomerFile)
{
    const Result<fintrans::CustomerData> read = fintrans::decodeCustomerFile(input);
    if (!read)
        return;
    const Result<QByteArray> written = fintrans::encodeCustomerFile(*read);
    if (written)
        fuzzsupport::require(fintrans::decodeCustomerFile(*written).ok(), "a written customer file reads");
}
