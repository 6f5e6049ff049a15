// The roster's position-title file ("syoku.mst").

#include "fuzzsupport.h"

#include <mdlMaster.h>

TENDRA_FUZZ_TARGET(readSyokuMaster)
{
    const Result<QStringList> titles = mdlMaster::parseSyokuMaster(input);
    if (titles)
        (void)mdlMaster::syokuMasterBytes(*titles);
}
