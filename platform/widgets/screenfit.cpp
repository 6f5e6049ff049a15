#include "screenfit.h"

#include "usualcontent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace widgets {

namespace {

constexpr const char *kScrollName = "_tendra_screen_fit";

bool isFittedWindow(const QWidget *window)
{
    if (!window || !window->isWindow())
        return false;
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
    case Qt::SplashScreen:
        return true;
    default:  // pop-ups, tool tips, the desktop, foreign windows
        return false;
    }
}

// A row that a window keeps in view above or below its fields: its buttons (OK, キャンセル, the
// buttons that open the sub-dialogs), with labels and stretch beside them and nothing to type in.
bool isButtonRow(QLayoutItem *item)
{
    if (!item)
        return false;
    if (qobject_cast<QDialogButtonBox *>(item->widget()))
        return true;
    auto *row = qobject_cast<QBoxLayout *>(item->layout());
    if (!row || (row->direction() != QBoxLayout::LeftToRight && row->direction() != QBoxLayout::RightToLeft))
        return false;
    bool button = false;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem *part = row->itemAt(i);
        if (part->spacerItem())
            continue;
        QWidget *widget = part->widget();
        if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QDialogButtonBox *>(widget))
            button = true;
        else if (!qobject_cast<QLabel *>(widget))
            return false;
    }
    return button;
}

// Takes the window's first and last rows of buttons out of its layout: they stay in view while
// the rest scrolls. Rows are looked for in a vertical box and in a grid whose top or bottom row
// is one item across.
std::pair<QLayoutItem *, QLayoutItem *> takeButtonRows(QLayout *layout)
{
    QLayoutItem *above = nullptr;
    QLayoutItem *below = nullptr;
    if (auto *box = qobject_cast<QBoxLayout *>(layout); box && box->direction() == QBoxLayout::TopToBottom) {
        if (box->count() > 1 && isButtonRow(box->itemAt(box->count() - 1)))
            below = box->takeAt(box->count() - 1);
        if (box->count() > 1 && isButtonRow(box->itemAt(0)))
            above = box->takeAt(0);
    } else if (auto *grid = qobject_cast<QGridLayout *>(layout); grid && grid->rowCount() > 1) {
        const auto onlyItemOfRow = [grid](int wanted) {
            int found = -1;
            for (int i = 0; i < grid->count(); ++i) {
                int row = 0, column = 0, rows = 0, columns = 0;
                grid->getItemPosition(i, &row, &column, &rows, &columns);
                if (row <= wanted && wanted < row + rows) {
                    if (found >= 0)
                        return -1;
                    found = i;
                }
            }
            return found;
        };
        if (const int last = onlyItemOfRow(grid->rowCount() - 1); last >= 0 && isButtonRow(grid->itemAt(last)))
            below = grid->takeAt(last);
        if (const int first = onlyItemOfRow(0); first >= 0 && isButtonRow(grid->itemAt(first)))
            above = grid->takeAt(first);
    }
    return {above, below};
}

QLayout *rowWithMargins(QLayoutItem *row, const QMargins &margins, bool top)
{
    auto *holder = new QVBoxLayout;
    holder->setContentsMargins(margins.left(), top ? margins.top() : 0, margins.right(), top ? 0 : margins.bottom());
    holder->addItem(row);
    return holder;
}

// Moves what the window shows into a scrolling area that fills it, its rows of buttons above and
// below the area. The fields keep their parent window, so the order Tab takes stays as it was,
// and a field that gets the focus is scrolled into view.
void scrollContent(QWidget *window)
{
    const QSize laidOut = window->size();
    QWidget *focused = window->focusWidget();
    QList<QWidget *> before = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    auto *scroll = new QScrollArea(window);
    scroll->setObjectName(QString::fromLatin1(kScrollName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The area is no field of the window: Tab passes from field to field as before.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *content = new QWidget(window);
    content->setObjectName(QStringLiteral("_tendra_screen_fit_content"));

    QLayout *inner = window->layout();
    QLayoutItem *above = nullptr;
    QLayoutItem *below = nullptr;
    QMargins margins;
    if (inner) {
        std::tie(above, below) = takeButtonRows(inner);
        margins = inner->contentsMargins();
        // The layout's own constraints on the window (a fixed size) go with it to the content.
        content->setLayout(inner);
    } else {
        content->setMinimumSize(laidOut);
    }
    // Whatever stands on the window outside the layout (a hint laid over the fields) moves with
    // the fields, where it stood.
    for (QWidget *child : std::as_const(before)) {
        if (child->isWindow() || child->parentWidget() != window)
            continue;
        bool inRow = false;
        for (QLayoutItem *row : {above, below}) {
            if (row && (row->widget() == child || (row->layout() && row->layout()->indexOf(child) >= 0)))
                inRow = true;
        }
        if (inRow)
            continue;
        const QRect place = child->geometry();
        const bool hidden = child->isHidden();
        child->setParent(content);
        child->setGeometry(place);
        child->setHidden(hidden);
    }
    scroll->setWidget(content);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (above)
        outer->addLayout(rowWithMargins(above, margins, true));
    outer->addWidget(scroll, 1);
    if (below)
        outer->addLayout(rowWithMargins(below, margins, false));
    // The window is being shown: its children were shown before the area was there.
    scroll->show();
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget *, QWidget *now) {
        if (now && scroll->widget() && scroll->widget()->isAncestorOf(now))
            scroll->ensureWidgetVisible(now);
    });
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    // As large as it was laid out, with room for the scroll bar beside the fields.
    window->resize(laidOut + QSize(scroll->verticalScrollBar()->sizeHint().width(), 0));
}

QSize leastSize(const QWidget *window)
{
    return window->minimumSizeHint().expandedTo(window->minimumSize());
}

class ScreenFitFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // Its boxes and columns first: the room they need is the window's.
            if (widget->isWindow() || qobject_cast<QMdiSubWindow *>(widget))
                showUsualContents(widget);
            if (widget->isWindow())
                fitToScreen(widget);
        }
        return false;
    }
};

constexpr const char *kWindowFilterName = "_tendra_screen_fit_filter";

QPointer<ScreenFitFilter> &installedFilter()
{
    static QPointer<ScreenFitFilter> filter;
    return filter;
}

} // namespace

QMargins windowFrameMargins(const QWidget *window)
{
    if (!window || (window->windowFlags() & Qt::FramelessWindowHint))
        return {};
    if (const QWindow *handle = window->windowHandle(); handle && handle->isVisible()) {
        const QMargins known = handle->frameMargins();
        if (!known.isNull())
            return known;
    }
    // Not told yet: a title bar of the style's height and a thin border.
    QStyleOptionTitleBar option;
    option.initFrom(window);
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, window);
    constexpr int kBorder = 4;
    return {kBorder, title + kBorder, kBorder, kBorder};
}

QRect screenRoom(const QWidget *window)
{
    if (!window)
        return {};
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return screen->availableGeometry().marginsRemoved(windowFrameMargins(window));
}

bool scrollsOnScreen(const QWidget *window)
{
    return window && window->findChild<QScrollArea *>(QString::fromLatin1(kScrollName), Qt::FindDirectChildrenOnly);
}

void fitToScreen(QWidget *window)
{
    if (!isFittedWindow(window) || window->isMaximized() || window->isFullScreen() || window->isMinimized())
        return;
    const QRect room = screenRoom(window);
    if (room.isEmpty())
        return;
    QSize least = leastSize(window);
    if ((least.width() > room.width() || least.height() > room.height()) && !scrollsOnScreen(window)) {
        scrollContent(window);
        least = leastSize(window);
    }
    const QSize size = window->size();
    const QSize fitted = size.boundedTo(room.size()).expandedTo(least.boundedTo(room.size()));
    if (fitted != size)
        window->resize(fitted);
    // A dialog the code did not place is centred by the dialog itself as it shows, within the
    // screen; any other window not placed is left where the window system puts it. A window the
    // code placed (centred while it was larger, moved) is brought inside the room.
    if (!window->testAttribute(Qt::WA_Moved))
        return;
    QRect place = window->geometry();
    place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())));
    place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height())));
    if (place.topLeft() != window->geometry().topLeft())
        window->setGeometry(place);
}

void fitToScreenWhenShown(QWidget *window)
{
    if (!window || window->findChild<ScreenFitFilter *>(QString::fromLatin1(kWindowFilterName),
                                                        Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new ScreenFitFilter(window);
    filter->setObjectName(QString::fromLatin1(kWindowFilterName));
    window->installEventFilter(filter);
}

WindowsOnScreen::WindowsOnScreen()
{
    QPointer<ScreenFitFilter> &filter = installedFilter();
    if (filter || !qApp)
        return;
    filter = new ScreenFitFilter(qApp);
    qApp->installEventFilter(filter);
    m_installed = true;
}

WindowsOnScreen::~WindowsOnScreen()
{
    if (QPointer<ScreenFitFilter> &filter = installedFilter(); m_installed && filter)
        delete filter.data();
}

} // namespace widgets
