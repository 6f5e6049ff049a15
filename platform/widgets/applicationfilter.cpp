/*
 * Installs named event filters on the application object and remembers them in a function-local
 * static, whose destructor deletes those still alive at unload or exit.
 */
#include "applicationfilter.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QThread>

namespace widgets {

namespace {

// The filters this copy of the code installed, taken down with it.
struct InstalledFilters final
{
    // The application owns the filters as their parent and may delete them first; the QPointer is
    // then null and deleting it does nothing.
    QList<QPointer<QObject>> filters;
    InstalledFilters() = default;
    InstalledFilters(const InstalledFilters &) = delete;
    InstalledFilters &operator=(const InstalledFilters &) = delete;
    ~InstalledFilters()
    {
        for (const QPointer<QObject> &filter : std::as_const(filters))
            delete filter.data();
    }
};

InstalledFilters &installedFilters()
{
    static InstalledFilters installed;
    return installed;
}

} // namespace

void installApplicationFilter(const char *name, const std::function<QObject *(QObject *application)> &make)
{
    QApplication *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return;
    // The name is looked up on the shared application object, so a filter installed by another
    // copy of this code counts too.
    if (app->findChild<QObject *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
        return;
    QObject *filter = make(app);
    filter->setObjectName(QLatin1String(name));
    installedFilters().filters.append(filter);
    app->installEventFilter(filter);
}

} // namespace widgets
