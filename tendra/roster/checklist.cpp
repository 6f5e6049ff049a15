/*
 * Connects a list's itemChanged and itemClicked signals through one shared item pointer.
 */
#include "checklist.h"

#include <QListWidget>
#include <QPointer>

void installClickToggle(QListWidget *list)
{
    // On the heap because the handlers outlive this call; the list's destruction frees it.
    auto *remembered = new QListWidgetItem *(nullptr);
    QObject::connect(list, &QObject::destroyed, [remembered] { delete remembered; });
    QObject::connect(list, &QListWidget::itemChanged, list, [remembered](QListWidgetItem *item) { *remembered = item; });
    QObject::connect(list, &QListWidget::itemClicked, list, [remembered](QListWidgetItem *item) {
        if (item == *remembered)
            return;
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
}
