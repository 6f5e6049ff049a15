#include "mdlDataFileIOBasic.h"

#include <MdlRegistory.h>
#include <apptitle.h>
#include <msgbox.h>

namespace {

scores::ScoreTables &tables()
{
    static scores::ScoreTables loaded;
    return loaded;
}

} // namespace

const scores::ScoreTables &scoreTables()
{
    return tables();
}

bool ReadScoreTables()
{
    const scores::ScoreMethod method = scores::scoreMethodOf(glngReviewCalcWay);
    Result<scores::ScoreTables> read = scores::readScoreTablesFile(scores::scoreTablesPath(method), method);
    if (!read) {
        msgbox::MsgBox(read.error(), msgbox::vbCritical, gstrTitle);
        return false;
    }
    tables() = std::move(*read);
    return true;
}
