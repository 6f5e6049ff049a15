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

// The file was missing at the last read, and whether a lookup has said so since.
bool &missing()
{
    static bool value = false;
    return value;
}

bool &told()
{
    static bool value = false;
    return value;
}

} // namespace

const scores::ScoreTables &scoreTables()
{
    return tables();
}

std::span<const scores::QualificationRow> gtQualificationTable()
{
    // Without the file there is no row to look through: the blank rows of empty tables match
    // no code, and a lookup for every person would only cost time.
    if (missing())
        return {};
    const auto &rows = tables().gtQualificationClasses;
    return std::span<const scores::QualificationRow>(rows.data(), std::size_t(
        scores::qualificationRows(scores::ScoreMethod::Method2003)));
}

void ReadScoreTables()
{
    const scores::ScoreMethod method = scores::ScoreMethod::Method2003;
    const QString path = scores::scoreTablesPath(method);
    told() = false;
    missing() = !QFileInfo(path).isFile();
    if (missing()) {
        // The tables are not shipped: the user may not have supplied them. Nothing is said
        // until a qualification is looked up (ReportMissingScoreTables).
        tables() = scores::ScoreTables();
        return;
    }
    Result<scores::ScoreTables> read = scores::readScoreTablesFile(path, method);
    if (!read) {
        libraryMessage(read.error(), msgbox::vbExclamation);
        return;
    }
    tables() = std::move(*read);
}

void ReportMissingScoreTables()
{
    if (!missing() || told())
        return;
    told() = true;
    const scores::ScoreMethod method = scores::ScoreMethod::Method2003;
    libraryMessage(scores::missingScoreTablesMessage(scores::scoreTablesFileName(method))
                       + QStringLiteral("\n\n資格の業種別の区分は、経審の計算方法（") + scores::scoreMethodText(method)
                       + QStringLiteral("）の点数表にあります。") + scores::scoreTablesNotIncludedText()
                       + QStringLiteral("\n\n点数表がないため、資格コード（001〜004、064、099を除く）で"
                                        "区分する技術職員は、業種別の技術職員数に数えていません。\n\n")
                       + scores::scoreTablesPlaceText(method),
                   msgbox::vbExclamation);
}

} // namespace fintrans
