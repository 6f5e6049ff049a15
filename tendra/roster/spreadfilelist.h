#pragma once

// The list of sheet files that the open and save dialogs share: every "*.spr" of the default
// folder with its update date, sorted by name; a header click or the sort menu sorts by a
// column and reverses the order each time.

#include <QString>

class QTreeWidget;

// The default folder of the sheet files (gstrSpreadFolder), replaced by the user's documents
// folder when it is no folder one can write to. Always ends in "/".
QString spreadFolderInUse();

class SpreadFileList final
{
public:
    explicit SpreadFileList(QTreeWidget *list);
    void fill(const QString &folder);
    // Sorts by the column (0 name, 1 date), reversing the current order.
    void sortBy(int column);

private:
    QTreeWidget *m_list;
    bool m_ascending = true;
};
