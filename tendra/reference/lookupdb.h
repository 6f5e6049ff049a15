#pragma once

// The steps both code look-ups share: collecting the digits of a typed code, and opening the
// database, running the one-row query and showing the look-up's messages.

#include <database.h>

#include <QString>

#include <optional>

namespace lookup {

// The digits of the text in order, full-width digits as ASCII, everything else skipped,
// stopping after `maximum` digits.
QString collectDigits(const QString &text, int maximum);

struct Query final
{
    QString title;          // message-box title: the look-up's name
    QString missingMessage; // shown when the data file is missing
    QString path;
    QString key;            // the normalised code; empty finds nothing, silently
    QString sql;            // one "?" for the key
};

// The recordset on its row; nothing when the look-up failed (after its message) or found no row.
std::optional<database::Recordset> findOne(const Query &query);

} // namespace lookup
