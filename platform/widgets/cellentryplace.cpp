#include "cellentryplace.h"

#include "applicationfilter.h"
#include "fieldhelpers.h"
#include "fieldplace.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>

namespace widgets {

namespace {

constexpr const char *kFilterName = "_tendra_cell_entries";
// Set on a grid while its editor gives the cell its text as the keys leave (a property, which
// every copy of this code reads alike: a library's and the program's).
constexpr const char *kLeavingProperty = "_tendra_entry_leaving";

// What a view keeps to itself: whether it is editing, and opening a cell's editor as its own
// triggers do (a grid hands the edit of a frozen cell to the part that shows it).
struct ViewAccess : QAbstractItemView
{
    static bool editing(const QAbstractItemView *view) { return (view->*(&ViewAccess::state))() == EditingState; }
    static bool open(QAbstractItemView *view, const QModelIndex &cell)
    {
        const auto edit = static_cast<bool (QAbstractItemView::*)(const QModelIndex &, EditTrigger, QEvent *)>(
            &ViewAccess::edit);
        return (view->*edit)(cell, AllEditTriggers, nullptr);
    }
};

// The editor of the current cell of a view that `field` is (or is a part of), and that view.
QWidget *cellEditor(QWidget *field, QAbstractItemView **view)
{
    for (QWidget *up = field; up && !up->isWindow(); up = up->parentWidget()) {
        QWidget *port = up->parentWidget();
        auto *owner = port ? qobject_cast<QAbstractItemView *>(port->parentWidget()) : nullptr;
        if (!owner || owner->viewport() != port)
            continue;
        // A button the window keeps on the viewport is no editor.
        if (!ViewAccess::editing(owner) || owner->indexWidget(owner->currentIndex()) != up)
            return nullptr;
        *view = owner;
        return up;
    }
    return nullptr;
}

// The grid the clerk sees: a frozen part of a grid is a view inside it.
QAbstractItemView *outerGrid(QAbstractItemView *view)
{
    QAbstractItemView *outer = view;
    for (QWidget *up = view->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (auto *grid = qobject_cast<QAbstractItemView *>(up))
            outer = grid;
    }
    return outer;
}

bool holds(const QWidget *grid, const QWidget *widget)
{
    return grid && widget && (widget == grid || grid->isAncestorOf(widget));
}

// The editor open on `cell` in `grid` or in a part of it.
QWidget *editorOn(QAbstractItemView *grid, const QModelIndex &cell)
{
    if (QWidget *editor = grid->indexWidget(cell))
        return editor;
    for (QAbstractItemView *part : grid->findChildren<QAbstractItemView *>()) {
        if (QWidget *editor = part->indexWidget(cell))
            return editor;
    }
    return nullptr;
}

QString editorText(const QWidget *editor)
{
    const QMetaProperty value = editor->metaObject()->userProperty();
    return value.isValid() ? value.read(editor).toString() : QString();
}

QString cellText(const QModelIndex &cell)
{
    return cell.data(Qt::EditRole).toString();
}

// Whether the keys leave the window of `editor` as it loses them: to another window (a dialog
// opening over it, a message, another program), or to none while its window is no longer the
// active one. A menu takes the keys for its time only, and the editor keeps them.
bool keysLeave(const QWidget *editor)
{
    const QWidget *window = editor->window();
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window && !modal->isAncestorOf(window))
        return true;
    if (const QWidget *focus = QApplication::focusWidget())
        return focus->window() != window && !qobject_cast<const QMenu *>(focus->window());
    return QApplication::activeWindow() != window;
}

// Whether `window` has the keys with nothing over it.
bool hasTheKeys(const QWidget *window)
{
    if (!window || !window->isVisible() || QApplication::activeWindow() != window)
        return false;
    const QWidget *modal = QApplication::activeModalWidget();
    return !modal || modal == window || modal->isAncestorOf(window);
}

class CellEntries final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::FocusOut:
            lost(widget);
            return false;
        case QEvent::FocusIn:
            arrived(widget, static_cast<QFocusEvent *>(event)->reason());
            return false;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                escaped(widget);
            [[fallthrough]];
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
            return !m_kept.isEmpty() && arrivedEarly(widget, event);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            clicked(widget);
            return false;
        case QEvent::Hide:
            if (widget->isWindow())
                hidden(widget);
            return false;
        case QEvent::WindowActivate:
            if (!m_kept.isEmpty())
                QMetaObject::invokeMethod(this, [this] { goOnWhereTheKeysAre(); }, Qt::QueuedConnection);
            return false;
        default:
            return false;
        }
    }

private:
    // An entry taken as the keys left its cell, to go on when they come back.
    struct Kept
    {
        QPointer<QAbstractItemView> grid;
        QPersistentModelIndex cell;
        QPointer<QWidget> editor;  // until the grid closes it
        QString began;             // what the cell held as the entry began
        QString typed;             // the editor's text as the keys left
        QString taken;             // what the cell held once the grid took the entry
        bool closed = false;
        FieldPlace place;
    };

    // An entry gone on after the keys came back: Esc gives the cell back what it held as it began.
    struct GoneOn
    {
        QPointer<QWidget> editor;
        QPersistentModelIndex cell;
        QString began;
        QString taken;
    };

    void lost(QWidget *field)
    {
        QAbstractItemView *view = nullptr;
        QWidget *editor = cellEditor(field, &view);
        if (!editor || !keysLeave(editor))
            return;
        const QModelIndex cell = view->currentIndex();
        Kept kept{outerGrid(view), cell, editor, cellText(cell), editorText(editor), QString(), false, placeOf(field)};
        // Once gone on, the entry began before the window that took the keys the first time.
        if (const GoneOn *goneOn = goneOnIn(editor); goneOn && goneOn->cell == cell)
            kept.began = goneOn->began;
        forgetGoneOn(editor);
        m_kept.removeIf([&kept](const Kept &other) { return !other.grid || other.grid == kept.grid; });
        m_kept.append(kept);
        // While the grid takes the entry, within the focus's leaving.
        kept.grid->setProperty(kLeavingProperty, true);
        QMetaObject::invokeMethod(
            this,
            [grid = kept.grid] {
                if (grid)
                    grid->setProperty(kLeavingProperty, QVariant());
            },
            Qt::QueuedConnection);
        // The grid takes the entry and closes its editor as the focus leaves it.
        QAbstractItemDelegate *delegate = view->itemDelegateForIndex(cell);
        if (delegate && !m_delegates.contains(delegate)) {
            m_delegates.insert(delegate);
            connect(delegate, &QObject::destroyed, this, [this, delegate] { m_delegates.remove(delegate); });
            connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this](QWidget *closing) { editorClosed(closing); });
        }
    }

    void editorClosed(QWidget *editor)
    {
        forgetGoneOn(editor);
        for (Kept &kept : m_kept) {
            if (!kept.closed && kept.editor == editor) {
                kept.closed = true;
                kept.taken = cellText(kept.cell);
                if (kept.grid)
                    kept.grid->setProperty(kLeavingProperty, QVariant());
            }
        }
    }

    void arrived(QWidget *widget, Qt::FocusReason reason)
    {
        for (qsizetype i = 0; i < m_kept.size();) {
            Kept &kept = m_kept[i];
            if (!kept.grid) {
                m_kept.removeAt(i);
                continue;
            }
            QWidget *window = kept.grid->window();
            if (widget->window() != window) {
                ++i;
                continue;
            }
            // The editor kept the entry open all along: its place only.
            if (!kept.closed) {
                if (kept.editor && holds(kept.editor, widget))
                    putBackAfterFocus(kept.place);
                m_kept.removeAt(i);
                continue;
            }
            if (holds(kept.grid, widget) && reason != Qt::MouseFocusReason) {
                QMetaObject::invokeMethod(this, [this] { goOnWhereTheKeysAre(); }, Qt::QueuedConnection);
                ++i;
                continue;
            }
            // The menus lend the keys; another field of the window, or a click, is the clerk's.
            if (qobject_cast<QMenuBar *>(widget) || !hasTheKeys(window)) {
                ++i;
                continue;
            }
            m_kept.removeAt(i);
        }
    }

    // The grids that have the keys again go on with their entries.
    void goOnWhereTheKeysAre()
    {
        QWidget *focus = QApplication::focusWidget();
        for (qsizetype i = 0; i < m_kept.size(); ++i) {
            if (m_kept[i].closed && m_kept[i].grid && holds(m_kept[i].grid, focus) && hasTheKeys(m_kept[i].grid->window())) {
                goOn(m_kept.takeAt(i));
                return;
            }
        }
    }

    // A key (or the input method's text) that reaches the grid before its entry went on goes into
    // the entry, at the clerk's place.
    bool arrivedEarly(QWidget *widget, QEvent *event)
    {
        if (widget != QApplication::focusWidget())
            return false;
        for (qsizetype i = 0; i < m_kept.size(); ++i) {
            const Kept &kept = m_kept[i];
            if (!kept.closed || !holds(kept.grid, widget) || !hasTheKeys(kept.grid->window()))
                continue;
            if (!goOn(m_kept.takeAt(i)))
                return false;
            QWidget *editor = QApplication::focusWidget();
            if (!editor || editor == widget)
                return false;
            const std::unique_ptr<QEvent> again(event->clone());
            QCoreApplication::sendEvent(editor, again.get());
            event->setAccepted(again->isAccepted());
            return true;
        }
        return false;
    }

    // Opens the editor of the kept cell again with the clerk's text and place. False when the
    // entry does not go on.
    bool goOn(const Kept &kept)
    {
        QAbstractItemView *grid = kept.grid;
        const QModelIndex cell = kept.cell;
        if (!grid || !cell.isValid() || grid->currentIndex() != cell || !(cell.flags() & Qt::ItemIsEditable)
            || cellText(cell) != kept.taken || ViewAccess::editing(grid))
            return false;
        if (!ViewAccess::open(grid, cell))
            return false;
        QWidget *editor = editorOn(grid, cell);
        if (!editor)
            return false;
        if (editorText(editor) != kept.typed) {
            const QMetaProperty value = editor->metaObject()->userProperty();
            if (value.isValid())
                value.write(editor, kept.typed);
        }
        FieldPlace place = kept.place;
        place.field = QApplication::focusWidget() && holds(editor, QApplication::focusWidget()) ? QApplication::focusWidget()
                                                                                                 : editor;
        putBack(place);
        forgetGoneOn(editor);
        m_goneOn.append({editor, cell, kept.began, kept.taken});
        return true;
    }

    const GoneOn *goneOnIn(const QWidget *editor) const
    {
        for (const GoneOn &goneOn : m_goneOn) {
            if (editor && goneOn.editor == editor)
                return &goneOn;
        }
        return nullptr;
    }

    void forgetGoneOn(const QWidget *editor)
    {
        m_goneOn.removeIf([editor](const GoneOn &goneOn) { return !goneOn.editor || goneOn.editor == editor; });
    }

    // Esc in an entry gone on: the cell gets back what it held as the entry began, when it still
    // holds what the entry gave it; the editor then closes as Esc closes it.
    void escaped(QWidget *widget)
    {
        if (m_goneOn.isEmpty())
            return;
        QAbstractItemView *view = nullptr;
        QWidget *editor = cellEditor(widget, &view);
        const GoneOn *goneOn = editor ? goneOnIn(editor) : nullptr;
        if (!goneOn || IsComposing(widget) || IsComposing(editor))
            return;
        const GoneOn entry = *goneOn;
        forgetGoneOn(editor);
        if (entry.began == entry.taken || view->currentIndex() != entry.cell || cellText(entry.cell) != entry.taken)
            return;
        const QMetaProperty value = editor->metaObject()->userProperty();
        QAbstractItemDelegate *delegate = view->itemDelegateForIndex(entry.cell);
        if (!value.isValid() || !delegate)
            return;
        value.write(editor, entry.began);
        Q_EMIT delegate->commitData(editor);
    }

    // A click in the grid's window is the clerk's: the entry does not go on.
    void clicked(QWidget *widget)
    {
        m_kept.removeIf([widget](const Kept &kept) {
            return !kept.grid || (kept.closed && kept.grid->window() == widget->window() && hasTheKeys(widget->window()));
        });
    }

    // A dialog that closes ends the entries of its grids; a window of its own hidden behind
    // another (the main window behind the print preview) comes back with them.
    void hidden(QWidget *window)
    {
        const bool closes = window->parentWidget() || window->windowType() == Qt::Dialog || window->windowType() == Qt::Tool;
        m_kept.removeIf([window, closes](const Kept &kept) { return !kept.grid || (closes && kept.grid->window() == window); });
        if (!m_kept.isEmpty())
            QMetaObject::invokeMethod(this, [this] { goOnWhereTheKeysAre(); }, Qt::QueuedConnection);
    }

    QList<Kept> m_kept;
    QList<GoneOn> m_goneOn;
    QSet<const QAbstractItemDelegate *> m_delegates;
};

} // namespace

bool takesEntryAsKeysLeave(const QAbstractItemView *grid)
{
    return grid && grid->property(kLeavingProperty).toBool();
}

void keepCellEntriesOverWindows()
{
    installApplicationFilter(kFilterName, [](QObject *application) { return new CellEntries(application); });
}

} // namespace widgets
