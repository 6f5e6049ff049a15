/*
 * Keeps one set of score tables in a function-local static. A successful read moves new tables
 * into that same object, so references handed out earlier see the new values.
 */
#include "mdlDataFileIOBasic.h"

#include <MdlRegistory.h>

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

std::optional<QString> ReadScoreTables()
{
    const scores::ScoreMethod method = scores::scoreMethodOf(glngReviewCalcWay);
    Result<scores::ScoreTables> read = scores::readScoreTablesFile(scores::scoreTablesPath(method), method);
    if (!read)
        return read.error();
    tables() = std::move(*read);
    return std::nullopt;
}
