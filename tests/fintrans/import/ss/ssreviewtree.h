#pragma once

// SS ledger trees for the review-data import tests: one company's ledger tables, each listed
// in its folder's catalogue under keyword & company code.

#include "sstreebuilder.h"

#include <mdlConvertSSCommon.h>
#include <testsupport.h>

#include <QList>
#include <QMap>
#include <QString>

namespace sstest {

inline const QString kReviewCode = QStringLiteral("000321");

struct Table final
{
    QString folder;
    QString keyword;
    int layoutNo;
    QByteArray bytes;
};

// The tables below `root`, numbered from `firstNumber` in the order given.
inline QString treeAt(const QString &root, const QList<Table> &tables, int firstNumber = 50)
{
    const SsTreeBuilder tree(root);
    QMap<QString, CataloguePage> pages;
    int number = firstNumber;
    for (const Table &table : tables) {
        pages[table.folder].entries.append({table.keyword + kReviewCode, number});
        tree.writeTable(table.folder, number, table.layoutNo, table.bytes);
        ++number;
    }
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        tree.writeCatalogue(it.key(), catalogue({it.value()}));
    fintrans::mdlConvertSSCommon::ClearIndexFileCache();
    return root;
}

// A fresh folder holding the tables, as a root ending with "/".
inline QString treeWith(const QString &name, const QList<Table> &tables)
{
    return treeAt(testsupport::freshFolder(name), tables) + QLatin1Char('/');
}

} // namespace sstest
