#include "scoretableread.h"

#include "MdlErrTrap.h"

#include <QFileInfo>

namespace fintrans {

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

void ReadScoreTables()
{
    const scores::ScoreMethod method = scores::ScoreMethod::Method2003;
    const QString path = scores::scoreTablesPath(method);
    if (!QFileInfo(path).isFile())
        return;
    Result<scores::ScoreTables> read = scores::readScoreTablesFile(path, method);
    if (!read) {
        libraryMessage(read.error(), msgbox::vbExclamation);
        return;
    }
    tables() = std::move(*read);
}

} // namespace fintrans
