#pragma once

// The dialogs the main window's menus open, found from the menus themselves: every entry the
// window with the keys offers whose caption ends in "..." (the entries that open a window), and
// 代理・代行申請者情報, whose caption lacks the dots. Each is chosen once as its click does and what
// opens is closed again at once; the walks then open it as the clerk does, by the menu's access
// key and the entry's (a click on an entry without one).

#include "clerk.h"

#include <MDIMain.h>
#include <commandbar.h>
#include <commandtable.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

struct MenuDialog
{
    QString id;
    QString menu;     // the menu bar's menu that holds it
    QString path;     // menu captions on the way, for the walk's list
    QString dialog;   // the class of the window it opens
};

// Entries that reach outside the program (the help's pages and films, the update check over the
// network, the scanner): other walks meet their windows.
inline bool reachesOutside(const QString &id)
{
    return id.startsWith(QStringLiteral("IDM_MNUHELPTOPIC")) || id == QStringLiteral("IDM_MNUHELPMOVIE")
           || id == QStringLiteral("IDM_MNUUPDATE") || id.contains(QStringLiteral("SCAN"));
}

inline QChar accessKey(const QString &caption)
{
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
}

// The class of the window `act` opens (a modal window other than `under`'s own), closed again at
// once; empty for none.
inline QString openedWhile(const std::function<void()> &act, QWidget *under = nullptr)
{
    QString opened;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || (under && (modal == under->window() || modal->isAncestorOf(under))))
            return;
        if (opened.isEmpty())
            opened = QString::fromLatin1(modal->metaObject()->className());
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
    });
    watch.start();
    act();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    watch.stop();
    return opened;
}

// The window a chosen entry opens over the main window, closed again at once; empty for none.
inline QString openedBy(QAction *action)
{
    return openedWhile([action] { action->trigger(); });
}

inline void collectMenuDialogs(CommandBar &bar, const QString &menuId, const QString &top, const QString &path,
                               QList<MenuDialog> &found)
{
    for (const commands::Placement &placement : commands::menus()) {
        if (placement.id != menuId)
            continue;
        for (const QString &id : placement.items) {
            if (id == QStringLiteral("-") || !bar.exists(id) || !bar.isEnabled(id) || !bar.isVisible(id) || reachesOutside(id))
                continue;
            const commands::ToolDef *def = commands::findTool(id);
            if (def && def->kind == commands::ToolKind::Menu) {
                collectMenuDialogs(bar, id, top, path + QStringLiteral(" > ") + bar.caption(id), found);
                continue;
            }
            const QString caption = bar.caption(id);
            if (!caption.endsWith(QStringLiteral("...")) && id != QStringLiteral("IDM_MNUTOOLDOCUMAKER"))
                continue;
            const QString opened = openedBy(bar.action(id));
            if (!opened.isEmpty())
                found.append({id, top, path + QStringLiteral(" > ") + caption, opened});
        }
    }
}

// The entries of the menus that open a dialog, for the window that has the keys now.
inline QList<MenuDialog> menuDialogs(MDIMain &main)
{
    QList<MenuDialog> found;
    CommandBar &bar = main.commandBar();
    for (const QString &top : commands::menuBarOrder()) {
        if (bar.exists(top) && bar.isEnabled(top))
            collectMenuDialogs(bar, top, top, bar.caption(top), found);
    }
    return found;
}

// Chooses `entry` as the clerk does: Alt and the access key of its menu, then of each entry on
// the way; an entry without one is clicked in its open menu. Each step waits for its menu.
inline void chooseFromMenus(Clerk &clerk, CommandBar &bar, const MenuDialog &entry)
{
    clerk.then(QStringLiteral("the menu bar is there"), [] { return true; },
               [&bar, entry] { keys({QStringLiteral("alt+") + accessKey(bar.caption(entry.menu))}); });
    QStringList chain;
    // The submenus between the top menu and the entry, found from the placements.
    std::function<bool(const QString &, QStringList &)> find = [&](const QString &menuId, QStringList &way) {
        for (const commands::Placement &placement : commands::menus()) {
            if (placement.id != menuId)
                continue;
            for (const QString &id : placement.items) {
                if (id == entry.id) {
                    way << id;
                    return true;
                }
                const commands::ToolDef *def = commands::findTool(id);
                if (def && def->kind == commands::ToolKind::Menu && id != menuId) {
                    way << id;
                    if (find(id, way))
                        return true;
                    way.removeLast();
                }
            }
        }
        return false;
    };
    find(entry.menu, chain);
    for (const QString &id : std::as_const(chain)) {
        clerk.then(QStringLiteral("the menu holding %1 is open").arg(bar.caption(id)),
                   [&bar, id] {
                       auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                       return open && open->isVisible() && open->actions().contains(bar.action(id));
                   },
                   [&bar, id] {
                       auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                       // An access key two entries share only moves between them.
                       const QChar key = accessKey(bar.caption(id));
                       int sharing = 0;
                       for (QAction *other : open->actions())
                           sharing += other->isVisible() && accessKey(other->text()) == key ? 1 : 0;
                       if (!key.isNull() && sharing == 1)
                           keys({QString(key)});
                       else
                           clickAt(open->mapToGlobal(open->actionGeometry(bar.action(id)).center()));
                   });
    }
}

} // namespace
