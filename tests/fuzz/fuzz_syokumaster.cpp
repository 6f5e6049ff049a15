// The roster's position-title file ("syoku.mst").

#include "fuzzsupport.h"

#include <mdlMaster.h>

TENDRA_FUZZ_TARGET(readSyokuMaster)
{
    const Result<QStringList> titles = mdlMaster::parseSyokuMaster(input);
    if (!titles)
        return;
    const Result<QStringList> again = mdlMaster::parseSyokuMaster(mdlMaster::syokuMasterBytes(*titles));
    fuzzsupport::require(again && *again == *titles, "saved titles read back unchanged");
}
