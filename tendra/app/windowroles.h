#pragma once

// Windows are known by role: the tag "MAIN" (main window), "MENU" (navigation pane), "SPREAD"
// (special-input sheet window); designer windows by their class frmDesign. The tag is the
// widget's "Tag" property, or the ShellChild's own tag.

#include "shellchild.h"

#include <QString>
#include <QVariant>
#include <QWidget>

inline QString windowTag(const QWidget *window)
{
    if (!window)
        return QString();
    const QVariant tag = window->property("Tag");
    if (tag.isValid())
        return tag.toString();
    if (const auto *child = dynamic_cast<const ShellChild *>(window))
        return child->shellTag();
    return QString();
}

// The roles that closing the current view leaves open.
inline bool isKeptRole(const QString &tag)
{
    return tag.compare(QStringLiteral("MAIN"), Qt::CaseInsensitive) == 0
           || tag.compare(QStringLiteral("MENU"), Qt::CaseInsensitive) == 0
           || tag.compare(QStringLiteral("SPREAD"), Qt::CaseInsensitive) == 0;
}

inline bool isDesignerWindow(const QWidget *window)
{
    return window && window->inherits("frmDesign");
}
