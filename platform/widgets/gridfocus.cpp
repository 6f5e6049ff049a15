#include "gridfocus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QList>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <utility>

namespace widgets {

namespace {

class GridFocus final : public QObject
{
public:
    GridFocus(QAbstractItemView *grid, std::function<void(bool)> focused)
        : QObject(grid)
        , m_grid(grid)
        , m_focused(std::move(focused))
        , m_in(holds(QApplication::focusWidget()))
    {
        followers().append(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { moved(now); });
    }
    ~GridFocus() override { followers().removeOne(this); }

private:
    static QList<GridFocus *> &followers()
    {
        static QList<GridFocus *> all;
        return all;
    }

    bool holds(const QWidget *widget) const { return widget && (widget == m_grid || m_grid->isAncestorOf(widget)); }

    void moved(QWidget *now)
    {
        // Every time: what else the window does as it comes forward (its command state) may
        // have taken the commands away.
        if (holds(now)) {
            m_in = true;
            m_focused(true);
            return;
        }
        // The menu bar takes the keys for its menus only, and gives them back.
        if (!m_in || qobject_cast<QMenuBar *>(now) || qobject_cast<QMenu *>(now))
            return;
        if (!now) {
            // The program went to the back, or the grid is going with its window, whose
            // receivers are not to be called as it is taken down: once that is over.
            QMetaObject::invokeMethod(this, [this] { left(QApplication::focusWidget()); }, Qt::QueuedConnection);
            return;
        }
        left(now);
    }

    void left(QWidget *now)
    {
        if (!m_in || holds(now))
            return;
        m_in = false;
        const QList<GridFocus *> &all = followers();
        if (std::none_of(all.cbegin(), all.cend(), [now](const GridFocus *other) { return other->holds(now); }))
            m_focused(false);
    }

    QAbstractItemView *m_grid;
    std::function<void(bool)> m_focused;
    bool m_in;
};

} // namespace

void followGridFocus(QAbstractItemView *grid, std::function<void(bool focused)> focused)
{
    if (grid && focused && qApp)
        new GridFocus(grid, std::move(focused));
}

} // namespace widgets
