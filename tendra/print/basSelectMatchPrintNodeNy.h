#pragma once

// The preview command's choice of a sheet for the document selected in the navigation pane,
// and the horizontal scroll extent of list boxes.

#include "sheetmatch.h"

#include <QStringList>

#include <functional>

class QListWidget;
class QWidget;

namespace print {

// What the choice needs of the navigation pane.
struct PreviewPane final
{
    qint32 selectedNode = 0;     // the document tree's selected node, 1-11
    QStringList designEntries;   // the texts of the design-sheet list
    std::function<void(qint32 position)> SetPrintNode;  // selects entry `position` (from 1)
};

// 1 preview the chosen sheet, 2 open the designer for it, 0 no sheet, -1 cancelled.
qint32 SelectPreviewSheet(const PreviewPane &pane, QWidget *owner = nullptr);

// Tests: stands in for the modal frmSelEachPrintSheet (candidates in, the dialog's result
// out: the chosen name and 1, 2 or -1).
void setPreviewSheetChooser(std::function<qint32(const QStringList &candidates, QString &chosen)> chooser);

// Shows a horizontal scroll bar only when the widest entry does not fit the list.
void SetListHorizontalExtent(QWidget *owner, QListWidget *list);
// The extent in pixels for entries of these widths (pixels) in a list of this width; 0 none.
qint32 listHorizontalExtent(const QList<qint32> &entryWidths, qint32 listWidth);

} // namespace print
