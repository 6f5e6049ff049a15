#include "scoretableread.h"

#include "MdlErrTrap.h"

#include <vberror.h>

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

std::span<const scores::QualificationRow> gtQualificationTable()
{
    const auto &rows = tables().gtQualificationClasses;
    return std::span<const scores::QualificationRow>(rows.data(), std::size_t(
        scores::qualificationRows(scores::ScoreMethod::Method2003)));
}

void ReadScoreTables()
{
    const scores::ScoreMethod method = scores::ScoreMethod::Method2003;
    const QString path = scores::scoreTablesPath(method);
    if (!QFileInfo(path).isFile()) {
        tables() = scores::ScoreTables();
        ReportError(libraryError(53));
        return;
    }
    Result<scores::ScoreTables> read = scores::readScoreTablesFile(path, method);
    if (!read) {
        libraryMessage(read.error(), msgbox::vbExclamation);
        return;
    }
    tables() = std::move(*read);
}

} // namespace fintrans
