#include "commandreturn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace widgets {

namespace {

bool isPopup(const QWidget *window)
{
    return window && (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip);
}

// Waits for the windows a command opens to close, then gives the box the keys back.
class CommandReturn final : public QObject
{
public:
    explicit CommandReturn(QWidget *box) : QObject(box), m_box(box)
    {
        // Once the event that ended the entry is over: a filter installed while the application
        // passes an event through its filters hears that event again. A command key may have
        // opened its window by then.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (QWidget *modal = QApplication::activeModalWidget(); modal && m_box && modal != m_box->window())
                    m_away = true;
                qApp->installEventFilter(this);
            },
            Qt::QueuedConnection);
    }

    // One box at a time waits for the keys.
    static void start(QWidget *box)
    {
        static QPointer<CommandReturn> waiting;
        if (waiting)
            waiting->finish();
        waiting = new CommandReturn(box);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_done || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (widget->isWindow() && !isPopup(widget) && widget != m_box->window())
                m_away = true;
            return false;
        case QEvent::Hide:
        case QEvent::WindowActivate:
            if (widget->isWindow())
                QMetaObject::invokeMethod(this, [this] { check(); }, Qt::QueuedConnection);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (ownWindow(widget))
                finish();
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            if (widget->window() == m_box->window()) {
                if (event->type() != QEvent::ShortcutOverride)
                    finish();
                return false;
            }
            // Once: at the field with the keys, or at the window when none has them.
            if (!ownWindow(widget) || (QApplication::focusWidget() ? widget != QApplication::focusWidget() : !widget->isWindow()))
                return false;
            if (!m_away) {
                finish();
                return false;
            }
            return intoTheBox(event);
        default:
            return false;
        }
    }

private:
    // Whether `widget` is in a window of the clerk's own choosing: no menu, and no window is open
    // that the command opened (the clerk works there).
    bool ownWindow(const QWidget *widget) const
    {
        if (isPopup(widget->window()) || QApplication::activePopupWidget())
            return false;
        const QWidget *modal = QApplication::activeModalWidget();
        return !modal || modal == m_box->window();
    }

    // Once the menus and the windows the command opened are closed: a command that opened none
    // leaves the keys where they are; after one, the box has them again.
    void check()
    {
        if (m_done)
            return;
        if (!m_box || !m_box->isVisible()) {
            finish();
            return;
        }
        if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
            return;
        if (!m_away) {
            finish();
            return;
        }
        QWidget *window = m_box->window();
        if (QApplication::activeWindow() != window) {
            window->raise();
            window->activateWindow();
        }
        if (window->focusWidget() != m_box)
            m_box->setFocus(Qt::OtherFocusReason);
    }

    // A key that reaches another window before the box's has the keys goes into the box.
    bool intoTheBox(QEvent *event)
    {
        check();
        QWidget *target = m_box->focusProxy() ? m_box->focusProxy() : m_box.data();
        const std::unique_ptr<QEvent> again(event->clone());
        QCoreApplication::sendEvent(target, again.get());
        event->setAccepted(again->isAccepted());
        return true;
    }

    void finish()
    {
        m_done = true;
        deleteLater();
    }

    QPointer<QWidget> m_box;
    bool m_away = false;  // a window the command opened has shown
    bool m_done = false;
};

} // namespace

void giveKeysBackAfterCommand(QWidget *box)
{
    if (box && qApp)
        CommandReturn::start(box);
}

} // namespace widgets
