#include "openerfocus.h"

#include "applicationfilter.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace widgets {

namespace {

constexpr const char *kFilterName = "_tendra_opener_focus";

// Whether `window` is one that another window opens: not the main window, a menu, a tip or the
// splash screen.
bool openedByAnother(const QWidget *window)
{
    switch (window->windowType()) {
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    case Qt::Window:
        return window->parentWidget() != nullptr;
    default:
        return false;
    }
}

class OpenerFocus final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow() || !openedByAnother(window))
            return false;
        if (event->type() == QEvent::Show && !event->spontaneous())
            opened(window);
        else if (event->type() == QEvent::Hide && !event->spontaneous())
            closed(window);
        return false;
    }

private:
    // The window the keys were with as `window` opened, else the window it belongs to.
    void opened(QWidget *window)
    {
        ++m_shown;
        QWidget *opener = QApplication::activeWindow();
        if (!opener || opener == window || !opener->isVisible())
            opener = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        if (!m_openers.contains(window))
            connect(window, &QObject::destroyed, this, [this, window] { m_openers.remove(window); });
        m_openers.insert(window, opener);
    }

    // The window that opened `window`, the one that opened that one, and so on.
    QList<QPointer<QWidget>> openersOf(QWidget *window) const
    {
        QList<QPointer<QWidget>> chain;
        for (QWidget *up = m_openers.value(window); up && chain.size() < 32; up = m_openers.value(up)) {
            chain.append(up);
            if (!m_openers.contains(up))
                break;
        }
        return chain;
    }

    void closed(QWidget *window)
    {
        // Only a window that had the keys gives them on, or one that closes while no window
        // has them (a question closed just before it): another window's keys stay there.
        QWidget *active = QApplication::activeWindow();
        if (active && active != window && active->isVisible())
            return;
        const QList<QPointer<QWidget>> openers = openersOf(window);
        const quint64 shown = m_shown;
        QMetaObject::invokeMethod(
            this,
            [this, closedWindow = QPointer<QWidget>(window), openers, shown] {
                // Shown again, or a window opened since, which takes the keys itself.
                if ((closedWindow && closedWindow->isVisible()) || m_shown != shown)
                    return;
                QWidget *target = QApplication::activeModalWidget();
                for (const QPointer<QWidget> &opener : openers) {
                    if (target && target->isVisible())
                        break;
                    target = opener;
                }
                if (target && target->isVisible() && target->isEnabled())
                    target->activateWindow();
            },
            Qt::QueuedConnection);
    }

    QHash<const QWidget *, QPointer<QWidget>> m_openers;
    quint64 m_shown = 0;
};

} // namespace

void giveFocusBackToOpeners()
{
    installApplicationFilter(kFilterName, [](QObject *application) { return new OpenerFocus(application); });
}

} // namespace widgets
