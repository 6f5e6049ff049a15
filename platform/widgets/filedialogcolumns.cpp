/*
 * Widens the name column of Qt's own file dialogs to suit the names in the folder shown. A filter
 * on the application catches each dialog as it is shown, attach hooks it up once, and fitColumns
 * then runs after the showing and after each folder load.
 */
#include "filedialogcolumns.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace widgets {

namespace {

constexpr const char *kFitted = "widgetsFileDialogColumnsFitted";

void fitColumns(QTreeView *view)
{
    QHeaderView *header = view->header();
    const int columns = header->count();
    if (columns < 2)
        return;
    int others = 0;
    for (int column = 1; column < columns; ++column) {
        view->resizeColumnToContents(column);
        others += header->sectionSize(column);
    }
    // The name column takes what its names need, as far as the view has room beside the others.
    const int room = view->viewport()->width() - others;
    // QTreeView makes sizeHintForColumn protected; it is public in the base class, and the virtual
    // call still reaches the tree view's version.
    const int wanted = std::max(static_cast<const QAbstractItemView *>(view)->sizeHintForColumn(0), header->sectionSizeHint(0));
    // The column never shrinks: with room 350, wanted 420 and a present width of 200 it becomes
    // 350, and with no room left it stays at 200.
    header->resizeSection(0, std::max(header->sectionSize(0), std::min(wanted, room)));
}

void attach(QFileDialog *dialog)
{
    if (dialog->property(kFitted).toBool())
        return;
    // Show events come again for a dialog hidden and reopened; the mark keeps the signal from
    // being connected twice.
    dialog->setProperty(kFitted, true);
    auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *model = dialog->findChild<QFileSystemModel *>();
    if (!view || !model)
        return;   // the desktop's own dialog
    const QPointer<QTreeView> guarded(view);
    const auto fit = [guarded] {
        if (guarded)
            fitColumns(guarded);
    };
    QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view, fit] {
        // The rows of the folder reach the view after the signal.
        QTimer::singleShot(0, view, fit);
    });
    // A folder loaded before the connection was made gives no further signal, so one fit is queued
    // regardless.
    QTimer::singleShot(0, view, fit);
}

class FileDialogColumnFit final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *dialog = qobject_cast<QFileDialog *>(watched))
                attach(dialog);
        return false;
    }
};

} // namespace

void installFileDialogColumnFit()
{
    auto *application = QCoreApplication::instance();
    const QString name = QStringLiteral("widgetsFileDialogColumnFit");
    // The named child of the application marks the filter as installed, so a repeated call adds no
    // second one.
    if (!application || application->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new FileDialogColumnFit(application);
    filter->setObjectName(name);
    application->installEventFilter(filter);
}

} // namespace widgets
