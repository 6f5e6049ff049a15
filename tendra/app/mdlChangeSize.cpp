#include "mdlChangeSize.h"

#include "shellchild.h"
#include "windowroles.h"

#include <screenfit.h>
#include <usualcontent.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cmath>

qint32 glngFontMode = 0;
double gdblFontScale = 1.0;

namespace {

// The area a window must stay in: its MDI area for a child window, else its screen.
QSize screenFor(const QWidget *window)
{
    if (const auto *sub = qobject_cast<const QMdiSubWindow *>(window))
        if (const QMdiArea *area = sub->mdiArea())
            return area->viewport()->size();
    const QScreen *screen = window->screen();
    return screen ? screen->availableGeometry().size() : QSize();
}

QWidget *frameOf(QWidget *window)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return sub;
    return window;
}

bool isNormalState(const QWidget *window)
{
    return !window->isMinimized() && !window->isMaximized() && !window->isFullScreen();
}

} // namespace

double FontScaleFor(qint32 mode)
{
    if (mode == 1)
        return kLargeFontFactor;
    if (mode == 2)
        return 1.0 / kLargeFontFactor;
    return 1.0;
}

QRect ScaledRect(const QRect &rect, double factor, const QSize &screen)
{
    QRect out = rect;
    int width = int(std::lround(rect.width() * factor));
    int height = int(std::lround(rect.height() * factor));
    if (height > screen.height())
        height = screen.height();
    if (width > screen.width())
        width = screen.width();
    out.setSize(QSize(width, height));
    return out;
}

QRect KeptOnScreen(const QRect &rect, const QSize &screen)
{
    int left = rect.left();
    int top = rect.top();
    int width = rect.width();
    int height = rect.height();
    // A window wider than the screen is cut to it; it then starts at the left edge. (Moving
    // first and cutting afterwards would leave its left part off the screen.)
    if (height > screen.height())
        height = screen.height();
    if (width > screen.width())
        width = screen.width();
    if (left < 0)
        left = 0;
    else if (left + width > screen.width())
        left = screen.width() - width;
    if (top < 0)
        top = 0;
    else if (top + height > screen.height())
        top = screen.height() - height;
    return QRect(left, top, width, height);
}

void ScaleAllWindows()
{
    gdblFontScale = FontScaleFor(glngFontMode);
    QList<QPointer<QWidget>> windows;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *main = qobject_cast<QMainWindow *>(top)) {
            if (auto *area = qobject_cast<QMdiArea *>(main->centralWidget()))
                for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder))
                    if (sub->widget())
                        windows.append(sub->widget());
            continue;
        }
        if (top->isVisible())
            windows.append(top);
    }
    for (const QPointer<QWidget> &window : std::as_const(windows)) {
        if (!window || isDesignerWindow(window) || windowTag(window) == QStringLiteral("MAIN"))
            continue;
        if (auto *child = dynamic_cast<ShellChild *>(window.data())) {
            child->ChangeSize();
            // Larger text needs wider boxes and columns, as the window's opening gave them.
            widgets::showUsualContents(window);
        }
    }
}

void ScaleWindow(QWidget *window)
{
    if (!window)
        return;
    QFont font = window->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * gdblFontScale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(int(std::lround(font.pixelSize() * gdblFontScale)));
    window->setFont(font);
    widgets::showUsualContents(window);
    QWidget *frame = frameOf(window);
    if (!isNormalState(frame))
        return;
    const QRect scaled = ScaledRect(frame->geometry(), gdblFontScale, screenFor(frame));
    frame->resize(scaled.size());
}

void KeepWindowOnScreen(QWidget *window)
{
    if (!window)
        return;
    QWidget *frame = frameOf(window);
    if (!isNormalState(frame))
        return;
    // A window of its own on the screen follows the rule every window is shown by.
    if (frame->isWindow()) {
        widgets::fitToScreen(frame);
        return;
    }
    const QSize area = screenFor(frame);
    if (area.isEmpty())
        return;
    const QRect kept = KeptOnScreen(frame->frameGeometry(), area);
    // The frame's border and title lie outside geometry(); keep them in the area too.
    const QSize border = frame->frameGeometry().size() - frame->geometry().size();
    frame->move(kept.topLeft());
    frame->resize(kept.size() - border);
}
