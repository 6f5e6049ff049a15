/*
 * Wraps a QWindow in calls shaped like the Windows window functions. The strict methods reach the
 * window through one accessor that raises an error when none is held, while the noexcept state
 * queries simply answer false. The forgiving forms run the strict ones and swallow their
 * vb::Error. Attaching a window fills a cached frame rectangle, and the position properties write
 * to that cache first and then move the window to it.
 */
#include "dwwindow.h"

#include "dwerrors.h"

#include <vberror.h>

#include <QGuiApplication>
#include <QMetaObject>

namespace print {

namespace {

const QString kSource = QStringLiteral("dwWindow");

// The right and bottom returned lie one past the last pixel, as in a Windows RECT, whereas
// QRect::right() is left + width - 1. A left of 10 and a width of 100 give a right of 110, not
// 109.
dwRECT rectOf(const QRect &r)
{
    dwRECT rect;
    rect.SetRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    return rect;
}

// Only vb::Error is swallowed. Any other exception would leave a noexcept function and end the
// program.
template<typename F>
void forgiving(F &&f) noexcept
{
    try {
        f();
    } catch (const vb::Error &) {
    }
}

} // namespace

// m_window is a QPointer and turns null when the QWindow is deleted, so this also raises the error
// for a window that has gone since it was attached.
QWindow &dwWindow::window() const
{
    if (!m_window)
        RaiseDwError(DwUninitialized, kSource);
    return *m_window;
}

// Needs a window, so callers test for one first. It stores the outer frame, which is what
// MoveWindow takes.
void dwWindow::fillCache()
{
    const QRect frame = m_window->frameGeometry();
    m_left = frame.left();
    m_top = frame.top();
    m_width = frame.width();
    m_height = frame.height();
}

void dwWindow::setHWnd(QWindow *window)
{
    m_window = window;
    if (window)
        fillCache();
}

void dwWindow::AttachForeground()
{
    m_window = QGuiApplication::focusWindow();
    if (!m_window)
        RaiseDwError(DwUninitialized, kSource);
    fillCache();
}

void dwWindow::AttachFromPoint(const dwPoint &point)
{
    // A point outside the client area already raises 30000 in this call. Where no child holds the
    // point, the result is the held window, so the wrapper stays on it and refreshes its cache.
    const dwWindow child = ChildWindowFromPoint(point);
    if (!child.m_window)
        RaiseDwError(DwUninitialized, kSource);
    setHWnd(child.m_window);
}

void dwWindow::BringWindowToTop()
{
    window().raise();
}

qint32 dwWindow::GetWindowTextLength() const
{
    return qint32(window().title().size());
}

QString dwWindow::GetWindowText() const
{
    return window().title();
}

void dwWindow::SetWindowText(const QString &text)
{
    window().setTitle(text);
}

dwRECT dwWindow::GetClientRect() const
{
    const QWindow &w = window();
    return rectOf(QRect(0, 0, w.width(), w.height()));
}

dwRECT dwWindow::GetWindowRect() const
{
    return rectOf(window().frameGeometry());
}

QString dwWindow::GetClassName() const
{
    // This is the C++ class name known to Qt's meta-object system, cut to 255 characters.
    return QString::fromLatin1(window().metaObject()->className()).left(255);
}

bool dwWindow::IsWindowVisible() const noexcept
{
    return m_window && m_window->isVisible();
}

bool dwWindow::IsIconic() const noexcept
{
    return m_window && (m_window->windowStates() & Qt::WindowMinimized);
}

bool dwWindow::IsZoomed() const noexcept
{
    return m_window && (m_window->windowStates() & Qt::WindowMaximized);
}

bool dwWindow::IsChild(const dwWindow &other) const noexcept
{
    if (!m_window || !other.m_window)
        return false;
    // IncludeTransients also counts windows tied by a transient parent, such as dialogs, and not
    // just real children.
    return m_window->isAncestorOf(other.m_window, QWindow::IncludeTransients);
}

dwWindow dwWindow::GetParent() const
{
    dwWindow parent;
    // A top-level window has no parent, and the result then holds no window instead of raising an
    // error.
    parent.setHWnd(window().parent());
    return parent;
}

void dwWindow::SetParent(const dwWindow &parent)
{
    // An empty wrapper passes null, which makes the window top-level.
    window().setParent(parent.m_window);
}

void dwWindow::MoveWindow(qint32 x, qint32 y, qint32 width, qint32 height, bool repaint)
{
    // Fetched before the size check, so a missing window raises 30001 even when the size is
    // negative too.
    QWindow &w = window();
    if (width < 0 || height < 0)
        RaiseDwError(DwApiResult, kSource);
    // The arguments describe the outer frame, but resize sets the client area, so the margins are
    // taken off. A width of 300 with margins of 8 on each side gives a client width of 284; a size
    // smaller than the margins ends at 0. The cache is not updated here.
    w.setFramePosition(QPoint(x, y));
    const QMargins frame = w.frameMargins();
    w.resize(std::max(0, width - frame.left() - frame.right()), std::max(0, height - frame.top() - frame.bottom()));
    if (repaint)
        w.requestUpdate();
}

void dwWindow::ShowWindow(qint32 command)
{
    // Several commands share one Qt call, so the variants that differ only in activation behave
    // alike. An unknown command raises 30000.
    QWindow &w = window();
    switch (command) {
    case SW_HIDE: w.hide(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: w.showNormal(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: w.showMinimized(); break;
    case SW_SHOWMAXIMIZED: w.showMaximized(); break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOW:
    case SW_SHOWNA: w.show(); break;
    default: RaiseDwError(DwApiResult, kSource);
    }
}

void dwWindow::OpenIcon()
{
    window().showNormal();
}

void dwWindow::CloseWindow()
{
    window().showMinimized();
}

void dwWindow::DestroyWindow()
{
    // Releases the platform window only. The QWindow object lives on, and the wrapper still refers
    // to it.
    window().destroy();
}

void dwWindow::ScreenToClient(dwPoint &point) const
{
    const QPoint p = window().mapFromGlobal(QPoint(point.X, point.Y));
    point.SetPoint(p.x(), p.y());
}

void dwWindow::ClientToScreen(dwPoint &point) const
{
    const QPoint p = window().mapToGlobal(QPoint(point.X, point.Y));
    point.SetPoint(p.x(), p.y());
}

void dwWindow::SetFocus()
{
    // This is a request to the window system, so the focus may arrive later or not at all.
    window().requestActivate();
}

void dwWindow::SetCapture()
{
    if (!window().setMouseGrabEnabled(true))
        RaiseDwError(DwApiResult, kSource);
}

void dwWindow::ReleaseCapture()
{
    window().setMouseGrabEnabled(false);
}

void dwWindow::InvalidateRect(const dwRECT *rect, bool erase)
{
    Q_UNUSED(rect)
    Q_UNUSED(erase)
    window().requestUpdate();  // the platform repaints whole windows
}

void dwWindow::UpdateWindow()
{
    window().requestUpdate();
}

dwWindow dwWindow::WindowFromPoint(const dwPoint &point)
{
    const QPoint p(point.X, point.Y);
    const QWindowList windows = QGuiApplication::topLevelWindows();
    // The first visible window in Qt's list whose frame holds the point is taken.
    for (QWindow *w : windows) {
        if (w->isVisible() && w->frameGeometry().contains(p)) {
            dwWindow found;
            found.setHWnd(w);
            return found;
        }
    }
    RaiseDwError(DwApiResult, kSource);
}

dwWindow dwWindow::ChildWindowFromPoint(const dwPoint &point) const
{
    const QWindow &w = window();
    const QPoint p(point.X, point.Y);
    // The point is in client coordinates, so it is tested against a rectangle that starts at 0, 0.
    // Only direct children are searched below, and child->geometry() is relative to this same
    // origin.
    if (!QRect(0, 0, w.width(), w.height()).contains(p))
        RaiseDwError(DwApiResult, kSource);
    dwWindow found;
    // The child that holds the point, else the window itself, as Windows answers.
    for (QObject *object : w.children())
        if (auto *child = qobject_cast<QWindow *>(object); child && child->isVisible() && child->geometry().contains(p)) {
            found.setHWnd(child);
            return found;
        }
    found.setHWnd(m_window);
    return found;
}

void dwWindow::BringToTop() noexcept { forgiving([&] { BringWindowToTop(); }); }

dwWindow dwWindow::ChildFromPoint(const dwPoint &point) const noexcept
{
    dwWindow found;
    // When the call raises an error, the assignment does not happen and the caller gets a wrapper
    // without a window.
    forgiving([&] { found = ChildWindowFromPoint(point); });
    return found;
}

QString dwWindow::classname() const noexcept
{
    QString name;
    forgiving([&] { name = GetClassName(); });
    return name;
}

dwRECT dwWindow::ClientRectangle() const noexcept
{
    dwRECT rect;
    forgiving([&] { rect = GetClientRect(); });
    return rect;
}

void dwWindow::Destroy() noexcept { forgiving([&] { DestroyWindow(); }); }

void dwWindow::Invalidate() noexcept
{
    forgiving([&] {
        const dwRECT rect = GetWindowRect();
        InvalidateRect(&rect, true);
    });
}

void dwWindow::InvalidateRectangle(const dwRECT *rect, bool erase) noexcept
{
    forgiving([&] { InvalidateRect(rect, erase); });
}

void dwWindow::Move(qint32 left, std::optional<qint32> top, std::optional<qint32> width,
                    std::optional<qint32> height) noexcept
{
    // Omitted values come from the cache, not from where the window is now, and the new place is
    // not written back to the cache.
    forgiving([&] { MoveWindow(left, top.value_or(m_top), width.value_or(m_width), height.value_or(m_height), true); });
}

void dwWindow::Show(qint32 command) noexcept { forgiving([&] { ShowWindow(command); }); }

// Applies all four cached values at once. With a cache of 10, 20, 300, 200, setTop(50) calls
// MoveWindow(10, 50, 300, 200), which also undoes any move made outside the properties since the
// cache was filled.
void dwWindow::moveToCache() noexcept
{
    forgiving([&] { MoveWindow(m_left, m_top, m_width, m_height, true); });
}

// The value is stored before the move, so it stays in the cache even if there is no window or the
// move fails.
void dwWindow::setPLeft(qint32 value) noexcept { m_left = value; moveToCache(); }
void dwWindow::setTop(qint32 value) noexcept { m_top = value; moveToCache(); }
void dwWindow::setWidth(qint32 value) noexcept { m_width = value; moveToCache(); }
void dwWindow::setHeight(qint32 value) noexcept { m_height = value; moveToCache(); }

} // namespace print
