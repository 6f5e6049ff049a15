/*
 * Cleans a typed code and fetches its row from a data file. findOne checks its conditions in a
 * fixed order, workspace, file, key, then opening, and stops at the first that fails. The key is
 * bound as the query's parameter, so it never becomes part of the SQL text.
 */
#include "lookupdb.h"

#include <msgbox.h>
#include <sjis.h>

#include <QFileInfo>

namespace lookup {

QString collectDigits(const QString &text, int maximum)
{
    QString digits;
    for (const QChar c : sjis::toNarrow(text)) {
        if (digits.size() >= maximum)
            break;
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

std::optional<database::Recordset> findOne(const Query &query)
{
    const database::Workspace *workspace = database::defaultWorkspace();
    if (!workspace) {
        msgbox::MsgBox(QStringLiteral("ワークスペースが初期化されていません。"), msgbox::vbExclamation, query.title);
        return std::nullopt;
    }
    if (query.path.isEmpty() || !QFileInfo(query.path).isFile()) {
        msgbox::MsgBox(query.missingMessage, msgbox::vbExclamation, query.title);
        return std::nullopt;
    }
    // Tested after the file, so a missing data file is reported even when no code was typed.
    if (query.key.isEmpty())
        return std::nullopt;
    Result<database::Database> db = workspace->OpenDatabase(query.path);
    if (!db) {
        msgbox::MsgBox(QStringLiteral("データベースが初期化されていません。"), msgbox::vbExclamation, query.title);
        return std::nullopt;
    }
    // A query error (a damaged or foreign table) counts as "no row", as a failed recordset did.
    Result<database::Recordset> rows = db->OpenRecordset(query.sql, {query.key});
    // BOF and EOF together mean a recordset without rows.
    if (!rows || (rows->isBOF() && rows->isEOF()))
        return std::nullopt;
    return std::move(*rows);
}

} // namespace lookup
