// The catalogue ("ACEWINLS.IDX") of the SS ledger tree that the review-data library imports
// from: the page walk along its chain and the entries of each page.

#include "fuzzsupport.h"

#include <SSIndexFile.h>
#include <SSIndexItems.h>
#include <ssledgerfile.h>

TENDRA_FUZZ_TARGET(readSsCatalogue)
{
    fintrans::SSIndexItems items;
    fintrans::analyzeCatalogue(fintrans::SsLedgerFile::fromBytes(input), items);
}
