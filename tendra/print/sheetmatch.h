#pragma once

// Which sheets of the style belong to a document of the navigation pane.

#include <QStringList>

namespace print {

// The names of the sheets of gobjDesignSheets(), in collection order, whose full-width name
// matches the name pattern of document node `node` (1-11); empty for other nodes.
QStringList matchSheetNames(qint32 node);
// The same filled into `names` from index 0; the count. A node without pattern leaves
// `names` alone and gives 0.
qint32 GetMatchSheetNames(QStringList &names, qint32 node);

} // namespace print
