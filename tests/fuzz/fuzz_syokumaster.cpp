// The roster's position-title file ("syoku.mst").

#include "fuzzsupport.h"

#include <mdlMaster.h>

TENDRA_FUZZ_TARGET(readSyokuMaster)
{
    const Result<QStringList> titles = mdlMaster::parseSyokuMaster(input);
    if (!titles)
        return;
    // Every title comes back in its place. Their texts may not: bytes that are no CP932 (a
    // damaged file) read as a stand-in character, which is saved as another one.
    const Result<QStringList> again = mdlMaster::parseSyokuMaster(mdlMaster::syokuMasterBytes(*titles));
    fuzzsupport::require(again && again->size() == titles->size(), "saved titles read back");
}
