#include "entrytip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace widgets {

namespace {

// How long a tip stays unless the clerk does something: long enough to read it.
int showingTime(const QString &message)
{
    return 10000 + 40 * int(message.size());
}

class EntryTip final : public QLabel
{
public:
    explicit EntryTip(QWidget *window)
        : QLabel(window)
    {
        setObjectName(QStringLiteral("entryTip"));
        // Clicks go through to what lies under the tip; it is never focused.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setPalette(QApplication::palette("QTipLabel"));
        setAutoFillBackground(true);
        setFrameShape(QFrame::Box);
        setMargin(3);
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { hide(); });
        qApp->installEventFilter(this);
    }

    // `cell`: the cell of a grid the tip is about; invalid: the grid's current cell.
    void showAt(QWidget *field, const QString &message, const QModelIndex &cell = QModelIndex())
    {
        m_field = field;
        setText(message);
        QWidget *window = parentWidget();
        // At most as wide as the window and about 40 full-width characters; as high as it needs.
        const int widest = std::max(80, std::min(window->width() - 8, fontMetrics().horizontalAdvance(QChar(0x3042)) * 40));
        const int natural = fontMetrics().horizontalAdvance(message) + 2 * (margin() + frameWidth()) + 2;
        const int width = std::min(widest, natural);
        resize(width, heightForWidth(width));
        QRect anchor(field->mapTo(window, QPoint(0, 0)), field->size());
        if (auto *view = qobject_cast<QAbstractItemView *>(field)) {
            const QModelIndex about = cell.isValid() ? cell : view->currentIndex();
            const QRect place = about.isValid() ? view->visualRect(about) : QRect();
            if (place.isValid() && view->viewport()->rect().intersects(place))
                anchor = QRect(view->viewport()->mapTo(window, place.topLeft()), place.size());
        }
        QPoint at(anchor.left(), anchor.bottom() + 2);
        if (at.y() + height() > window->height() && anchor.top() - height() - 2 >= 0)
            at.setY(anchor.top() - height() - 2);
        at.setX(std::clamp(at.x(), 0, std::max(0, window->width() - width)));
        at.setY(std::clamp(at.y(), 0, std::max(0, window->height() - height())));
        move(at);
        show();
        raise();
        m_timer.start(showingTime(message));
        // A click elsewhere gives the focus before the click itself is delivered: a refusal said
        // as the focus left the field comes before the click, which must not take the tip away.
        m_fresh = true;
        QMetaObject::invokeMethod(this, [this] { m_fresh = false; }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        // A key comes to the window system's window of the widgets before them: the widget
        // decides.
        if (key && !watched->isWidgetType())
            return false;
        if (event->type() == QEvent::KeyPress) {
            // A key comes to the focused widget first, then (left alone there) to its parents up
            // to the window. The Esc that cleared the tip is the window's no more: it would take
            // it for キャンセル and throw away what was typed. The focused widget still has it (a
            // cell's editor gives its entry up).
            if (watched == QApplication::focusWidget())
                m_escForTip = nullptr;
            else if (event == m_escForTip && watched == parentWidget()) {
                m_escForTip = nullptr;
                return true;
            }
        }
        if (!isVisible())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!m_fresh)
                hide();
            break;
        case QEvent::Wheel:
            hide();
            break;
        case QEvent::ShortcutOverride:
            // Esc for the tip is no shortcut of the window either.
            if (isEscForTip(watched, event)) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress: {
            if (isEscForTip(watched, event)) {
                hide();
                if (watched == parentWidget())
                    return true;
                m_escForTip = event;
                QMetaObject::invokeMethod(this, [this] { m_escForTip = nullptr; }, Qt::QueuedConnection);
                return false;
            }
            // A modifier alone (Shift held for the next character) leaves it.
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
                hide();
            break;
        }
        case QEvent::Hide:
        case QEvent::Resize:
            if (watched == m_field || watched == parentWidget())
                hide();
            break;
        case QEvent::WindowDeactivate:
            // Another window took the keys from the one the tip stands in (a dialog opened over
            // its box): the tip is about an entry the clerk has left. One said as its window was
            // already left behind (the refusal the leaving itself brought) comes after this and
            // stays in sight.
            if (watched == parentWidget())
                hide();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Esc without Shift, Ctrl or Alt, in the window the tip stands in.
    bool isEscForTip(QObject *watched, QEvent *event) const
    {
        const auto *key = static_cast<QKeyEvent *>(event);
        const auto *receiver = qobject_cast<QWidget *>(watched);
        return key->key() == Qt::Key_Escape
               && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) && receiver
               && receiver->window() == parentWidget();
    }

    QPointer<QWidget> m_field;
    QTimer m_timer;
    bool m_fresh = false;  // shown while the event under way is handled
    const QEvent *m_escForTip = nullptr;  // the Esc under way that cleared the tip
};

QPointer<EntryTip> &current()
{
    static QPointer<EntryTip> tip;
    return tip;
}

} // namespace

namespace {

void showTip(QWidget *field, const QString &message, const QModelIndex &cell)
{
    if (!field || !field->isVisible() || message.isEmpty())
        return;
    QWidget *window = field->window();
    QPointer<EntryTip> &tip = current();
    // One tip in the program; it lives in the window of the field it is about.
    if (tip && tip->parentWidget() != window)
        delete tip.data();
    if (!tip)
        tip = new EntryTip(window);
    tip->showAt(field, message, cell);
}

} // namespace

void showEntryTip(QWidget *field, const QString &message)
{
    showTip(field, message, QModelIndex());
}

void showEntryTipAtCell(QAbstractItemView *grid, int row, int column, const QString &message)
{
    showTip(grid, message, grid && grid->model() ? grid->model()->index(row, column) : QModelIndex());
}

void hideEntryTip()
{
    if (current())
        current()->hide();
}

QWidget *shownEntryTip()
{
    return current() && current()->isVisible() ? current().data() : nullptr;
}

} // namespace widgets
