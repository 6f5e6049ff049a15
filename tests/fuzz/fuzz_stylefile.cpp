// Style files (".stn") of every version: the reader comes from the header as the style
// commands detect it; what reads is written again as 8.1, and that file must open.

#include "fuzzsupport.h"

#include <stylefile.h>

TENDRA_FUZZ_TARGET(readStyleFile)
{
    const design::StyleVersionCheck check = design::checkStyleHeader(input);
    if (check.code == design::StyleUnreadable)
        return;
    const Result<design::CDesignSheets> read = design::readStyle(input, check.code);
    if (!read)
        return;
    const Result<QByteArray> written = design::writeStyle(*read);
    if (written)
        fuzzsupport::require(design::readStyle(*written, design::Style81).ok(), "a saved style opens");
}
