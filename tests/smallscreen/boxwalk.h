#pragma once

// The boxes and grid columns of a shown window, as the walks over every window meet them: the
// entry boxes the clerk types into (not the editors a grid opens in its cells, not a file
// chooser's), brought into view on the tab page that holds them.

#include <spreadgrid.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QWidget>

#include <string>

namespace boxwalk {

// Whether `widget` is a part of the editor a view opened in one of its cells.
inline bool inCellEditor(const QWidget *widget)
{
    for (const QWidget *up = widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (const auto *view = qobject_cast<const QAbstractItemView *>(up))
            return view->viewport()->isAncestorOf(widget);
    }
    return false;
}

// The line box of an editable drop-down, or the box itself.
inline QWidget *keyTarget(QWidget *box)
{
    auto *combo = qobject_cast<QComboBox *>(box->parentWidget());
    return combo && combo->lineEdit() == box ? combo : box;
}

// Shows the tab or stacked page of `window` that holds `widget`.
inline void bringIntoView(QWidget *widget, QWidget *window)
{
    for (QWidget *up = widget; up && up != window; up = up->parentWidget()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(up->parentWidget()))
            stack->setCurrentWidget(up);
    }
}

// The text boxes of `window` (line boxes, the line boxes of editable drop-downs, multi-line
// boxes) that the clerk types into.
inline QList<QWidget *> entryBoxes(QWidget &window)
{
    QList<QWidget *> boxes;
    if (qobject_cast<QFileDialog *>(&window))
        return boxes;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        auto *line = qobject_cast<QLineEdit *>(widget);
        auto *plain = qobject_cast<QPlainTextEdit *>(widget);
        if ((!line && !plain) || inCellEditor(widget) || qobject_cast<QFileDialog *>(widget->window()))
            continue;
        // The box of a spin box is the spin box's own.
        if (line && !qobject_cast<QComboBox *>(line->parentWidget()) && line->parentWidget()
            && line->parentWidget()->inherits("QAbstractSpinBox"))
            continue;
        boxes << widget;
    }
    return boxes;
}

inline std::string describe(const QWidget *widget)
{
    const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                        : widget->objectName();
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return QStringLiteral("%1 at %2,%3").arg(name).arg(at.x()).arg(at.y()).toStdString();
}

} // namespace boxwalk
