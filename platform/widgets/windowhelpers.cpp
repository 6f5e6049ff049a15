#include "windowhelpers.h"

#include "screenfit.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyleHints>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

namespace widgets {

namespace {

// Notches are reported in eighths of a degree, 120 to the notch.
constexpr double kNotch = 120.0;

struct WheelState
{
    QPointer<QWidget> hooked;
    QObject *filter = nullptr;
    qint32 lines = 0;
    qint32 columns = 0;
};

WheelState &wheelState()
{
    static WheelState state;
    return state;
}

class WheelFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        // A scroll area gets its wheel events through its viewport.
        Q_UNUSED(watched);
        QWidget *widget = wheelState().hooked;
        return widget && WheelWindowProc(widget, static_cast<QWheelEvent *>(event));
    }
};

// The bar that scrolls `widget`: its own when it is a scroll area, else the widget itself
// when it is a scroll bar of that orientation.
QScrollBar *scrollBarOf(QWidget *widget, Qt::Orientation orientation)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget)) {
        QScrollBar *bar = orientation == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
        const Qt::ScrollBarPolicy policy =
            orientation == Qt::Horizontal ? area->horizontalScrollBarPolicy() : area->verticalScrollBarPolicy();
        // A bar that is switched off or has nothing to scroll is no bar to the user.
        if (!bar || policy == Qt::ScrollBarAlwaysOff || bar->maximum() <= bar->minimum())
            return nullptr;
        return bar;
    }
    return nullptr;
}

} // namespace

bool isActiveInItsArea(const QWidget *window)
{
    auto *frame = window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr;
    return !frame || !frame->mdiArea() || frame->mdiArea()->activeSubWindow() == frame;
}

QPoint centeredPosition(const QRect &area, const QSize &size)
{
    // Integer division that rounds toward zero, as the window layer did.
    const int left = (area.width() - size.width()) / 2;
    const int top = (area.height() - size.height()) / 3;
    return {area.left() + left, area.top() + top};
}

void letGoOfControls(QWidget *window)
{
    if (!window)
        return;
    for (QObject *child : window->findChildren<QObject *>())
        child->disconnect(window);
}

void CenterForm(QWidget *window)
{
    if (!window)
        return;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->move(centeredPosition(screen->geometry(), window->frameGeometry().size()));
    // A window larger than the screen stood partly off it here: it fits the screen as it shows,
    // also in a host that does not fit every window of its own.
    fitToScreenWhenShown(window);
    if (window->isVisible())
        fitToScreen(window);
}

qint32 HookWheel(QWidget *widget)
{
    UnhookWheel();
    if (!widget)
        return 0;
    WheelState &state = wheelState();
    state.filter = new WheelFilter(widget);
    widget->installEventFilter(state.filter);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        area->viewport()->installEventFilter(state.filter);
    state.hooked = widget;
    const int platformLines = QGuiApplication::styleHints() ? QGuiApplication::styleHints()->wheelScrollLines() : 0;
    state.lines = platformLines < 1 ? 3 : platformLines;
    if (state.columns < 1)
        state.columns = 1;
    return 1;
}

void UnhookWheel()
{
    WheelState &state = wheelState();
    // The filter is a child of the hooked widget: when the widget went, so did the filter.
    if (state.hooked && state.filter)
        delete state.filter;
    state.filter = nullptr;
    state.hooked = nullptr;
}

QWidget *hookedWheelWidget()
{
    return wheelState().hooked;
}

bool WheelWindowProc(QWidget *widget, QWheelEvent *event)
{
    const WheelState &state = wheelState();
    if (!widget || !event || widget != state.hooked)
        return false;
    // Rounded to whole notches, halves to the even number.
    const double delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    const int notches = int(std::nearbyint(delta / kNotch));
    if (notches == 0 || !widget->isVisible())
        return false;
    const bool sideways = event->modifiers() != Qt::NoModifier || event->buttons() != Qt::NoButton;
    QScrollBar *bar = scrollBarOf(widget, sideways ? Qt::Horizontal : Qt::Vertical);
    if (!bar)
        return false;
    const int steps = std::abs(notches) * (sideways ? state.columns : state.lines);
    // Away from the user scrolls up (or left), line by line as the bar's own arrows do.
    const QAbstractSlider::SliderAction action =
        notches > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd;
    for (int i = 0; i < steps; ++i)
        bar->triggerAction(action);
    return true;
}

qint32 GetWheelLines()
{
    return wheelState().lines;
}

qint32 GetWheelColumns()
{
    return wheelState().columns;
}

void SetWheelLines(qint32 lines)
{
    if (lines >= 1 && lines <= 30)
        wheelState().lines = lines;
}

void SetWheelColumns(qint32 columns)
{
    if (columns >= 1 && columns <= 30)
        wheelState().columns = columns;
}

PointerHourglass::PointerHourglass()
{
    // The pointer belongs to the GUI thread; work in a host's worker thread leaves it alone.
    const QCoreApplication *app = QCoreApplication::instance();
    m_set = qobject_cast<const QGuiApplication *>(app) && QThread::currentThread() == app->thread();
    if (m_set)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

PointerHourglass::~PointerHourglass()
{
    // An error box in between may have cleared every override already.
    if (m_set && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace widgets
