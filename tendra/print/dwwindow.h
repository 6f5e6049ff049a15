#pragma once

// A window as the drawing wrappers see it: the platform window behind a top-level window or
// a native child, with its title, place, state and coordinate mapping. The place is cached
// when a window is attached and changed by the position properties only. The wrapper never
// destroys its window unless told to.

#include "gdiobjects.h"

#include <QPointer>
#include <QString>
#include <QWindow>

namespace print {

class dwWindow final
{
public:
    // ShowWindow commands.
    enum Show : qint32 { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3,
                         SW_SHOWNOACTIVATE = 4, SW_SHOW = 5, SW_MINIMIZE = 6, SW_SHOWMINNOACTIVE = 7,
                         SW_SHOWNA = 8, SW_RESTORE = 9 };

    QWindow *hWnd() const { return m_window; }
    // nullptr holds no window and keeps the cache.
    void setHWnd(QWindow *window);
    void Attach(QWindow *window) { setHWnd(window); }
    // The window that has the focus; 30001 (and no window) when there is none.
    void AttachForeground();
    // The child of the held window at the point (client coordinates); 30001 when none.
    void AttachFromPoint(const dwPoint &point);
    void Detach() noexcept { m_window = nullptr; }

    void BringWindowToTop();
    qint32 GetWindowTextLength() const;
    QString GetWindowText() const;
    void SetWindowText(const QString &text);
    dwRECT GetClientRect() const;
    dwRECT GetWindowRect() const;
    QString GetClassName() const;
    bool IsWindow() const noexcept { return !m_window.isNull(); }
    bool IsWindowVisible() const noexcept;
    bool IsIconic() const noexcept;
    bool IsZoomed() const noexcept;
    bool IsChild(const dwWindow &other) const noexcept;
    dwWindow GetParent() const;
    void SetParent(const dwWindow &parent);
    void MoveWindow(qint32 x, qint32 y, qint32 width, qint32 height, bool repaint);
    void ShowWindow(qint32 command);
    void OpenIcon();
    // Minimises the window, as its Windows namesake does.
    void CloseWindow();
    void DestroyWindow();
    void ScreenToClient(dwPoint &point) const;
    void ClientToScreen(dwPoint &point) const;
    void SetFocus();
    void SetActiveWindow() { SetFocus(); }
    void SetForegroundWindow() { SetFocus(); }
    void SetCapture();
    void ReleaseCapture();
    void InvalidateRect(const dwRECT *rect, bool erase);
    void UpdateWindow();
    // The top-level window at a point of the screen; 30000 when there is none.
    static dwWindow WindowFromPoint(const dwPoint &point);
    dwWindow ChildWindowFromPoint(const dwPoint &point) const;

    // Forgiving forms.
    void BringToTop() noexcept;
    dwWindow ChildFromPoint(const dwPoint &point) const noexcept;
    QString classname() const noexcept;
    dwRECT ClientRectangle() const noexcept;
    void Destroy() noexcept;
    void Invalidate() noexcept;
    void InvalidateRectangle(const dwRECT *rect, bool erase) noexcept;
    void Move(qint32 left, std::optional<qint32> top = {}, std::optional<qint32> width = {},
              std::optional<qint32> height = {}) noexcept;
    void Show(qint32 command) noexcept;

    // The cached place; a let moves the window to the whole cache (forgiving).
    qint32 pLeft() const { return m_left; }
    qint32 Top() const { return m_top; }
    qint32 Width() const { return m_width; }
    qint32 Height() const { return m_height; }
    void setPLeft(qint32 value) noexcept;
    void setTop(qint32 value) noexcept;
    void setWidth(qint32 value) noexcept;
    void setHeight(qint32 value) noexcept;

private:
    QWindow &window() const;  // 30001 without a window
    void fillCache();
    void moveToCache() noexcept;

    QPointer<QWindow> m_window;
    qint32 m_left = 0;
    qint32 m_top = 0;
    qint32 m_width = 0;
    qint32 m_height = 0;
};

} // namespace print
