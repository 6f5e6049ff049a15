#pragma once

// What the walks over every window must reach, found apart from the walks themselves: the window
// classes the sources declare, and in a window the boxes it holds by their kind. A walk that
// reaches none of them proves nothing, so it fails.

#include "boxwalk.h"

#include <screenprobe.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

namespace walkreach {

// The windows of the program that stand on their own: every window class its sources declare
// but those of the main window's area (the document windows, the roster, the navigation pane).
inline QSet<QString> programWindows()
{
    QSet<QString> windows;
    const QHash<QString, QString> declared = screenprobe::windowClassesInSources(QStringLiteral(TENDRA_SOURCE_DIR "/tendra"));
    for (auto it = declared.cbegin(); it != declared.cend(); ++it) {
        if (it.value() != QStringLiteral("DocumentWindow") && it.key() != QStringLiteral("frmMeibomaster")
            && it.key() != QStringLiteral("frmMenu"))
            windows.insert(it.key());
    }
    return windows;
}

// The windows of the main window's area that the document table opens: every document window
// class of the sources, and the roster.
inline QSet<QString> documentWindows()
{
    QSet<QString> windows;
    const QHash<QString, QString> declared = screenprobe::windowClassesInSources(QStringLiteral(TENDRA_SOURCE_DIR "/tendra"));
    for (auto it = declared.cbegin(); it != declared.cend(); ++it) {
        if (it.value() == QStringLiteral("DocumentWindow") || it.key() == QStringLiteral("frmMeibomaster"))
            windows.insert(it.key());
    }
    return windows;
}

// The dialogs of the converter library its sources declare.
inline QSet<QString> libraryDialogs()
{
    const QHash<QString, QString> declared = screenprobe::windowClassesInSources(QStringLiteral(TENDRA_SOURCE_DIR "/fintrans"));
    return QSet<QString>(declared.keyBegin(), declared.keyEnd());
}

// Every window of `declared` was reached by the walk, and there are some.
inline void expectReached(const QSet<QString> &reached, const QSet<QString> &declared)
{
    EXPECT_FALSE(declared.isEmpty()) << "the sources declare no window: the search for them is broken";
    for (const QString &name : declared)
        EXPECT_TRUE(reached.contains(name)) << name.toStdString() << " is not reached by the walk";
}

// Whether `window` shows a box or view with text the clerk types or reads, by its kind alone: a
// line box, a drop-down, a spin box, a table or tree, in view on its tab page; a file chooser's
// own are Qt's.
inline bool showsBoxes(QWidget &window)
{
    if (qobject_cast<const QFileDialog *>(&window))
        return false;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (qobject_cast<const QFileDialog *>(widget->window()))
            continue;
        if (!qobject_cast<const QLineEdit *>(widget) && !qobject_cast<const QComboBox *>(widget)
            && !qobject_cast<const QAbstractSpinBox *>(widget) && !qobject_cast<const QTableView *>(widget)
            && !qobject_cast<const QTreeView *>(widget))
            continue;
        boxwalk::bringIntoView(widget, &window);
        if (widget->isVisibleTo(&window))
            return true;
    }
    return false;
}

} // namespace walkreach
