/*
 * Shows the "*.spr" files of a folder in a two-column tree widget and sorts them by the header
 * that is clicked. The constructor connects the header to sortBy, which flips one direction flag
 * shared by both columns; fill sets that flag back to ascending. Apart from the list,
 * spreadFolderInUse settles the folder and stores it back in gstrSpreadFolder.
 */
#include "spreadfilelist.h"

#include <MdlRegistory.h>
#include <pathutil.h>
#include <usualcontent.h>

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QStyle>
#include <QTreeWidget>

QString spreadFolderInUse()
{
    const QFileInfo folder(gstrSpreadFolder);
    if (gstrSpreadFolder.isEmpty() || !folder.isDir() || !folder.isWritable())
        gstrSpreadFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    gstrSpreadFolder = util::AddBackslash(gstrSpreadFolder);
    return gstrSpreadFolder;
}

SpreadFileList::SpreadFileList(QTreeWidget *list) : m_list(list)
{
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QStringLiteral("都道府県特殊入力ファイル名"), QStringLiteral("更新日")});
    m_list->setRootIsDecorated(false);
    // Whole-number divisions: the widths are 250 and 100.
    m_list->setColumnWidth(0, 3750 / 15);
    m_list->setColumnWidth(1, 1500 / 15);
    // A sheet named for its prefecture and use (福岡県技術者名簿.spr), the day it was saved.
    widgets::setUsualColumnContent(m_list, 0, widgets::fullWidthCharacters(8) + QStringLiteral(".spr"));
    widgets::setUsualColumnContent(m_list, 1, QStringLiteral("2024/12/31"));
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(true);
    // The widget is the connection's context, but the lambda uses this object, so it has to live
    // as long as the header can be clicked.
    QObject::connect(m_list->header(), &QHeaderView::sectionClicked, m_list, [this](int column) { sortBy(column); });
}

void SpreadFileList::fill(const QString &folder)
{
    m_list->clear();
    const QIcon icon = m_list->style()->standardIcon(QStyle::SP_FileIcon);
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.spr")}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        // The tree owns the item through its parent argument. Year first and zero padding make the
        // text order of the dates their time order.
        auto *item = new QTreeWidgetItem(m_list, {file.fileName(), file.lastModified().toString(QStringLiteral("yyyy/MM/dd"))});
        item->setIcon(0, icon);
    }
    m_ascending = true;
    m_list->sortItems(0, Qt::AscendingOrder);
    m_list->header()->setSortIndicator(0, Qt::AscendingOrder);
}

void SpreadFileList::sortBy(int column)
{
    // After fill, a first click on the date column therefore sorts descending.
    m_ascending = !m_ascending;
    const Qt::SortOrder order = m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    m_list->sortItems(column, order);
    m_list->header()->setSortIndicator(column, order);
}
