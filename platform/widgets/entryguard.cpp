#include "entryguard.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>

#include "entrylimit.h"
#include "fieldplace.h"

#include <algorithm>
#include <utility>

namespace widgets {

namespace {

// Whether a view is editing a cell (the view keeps its state to itself and its kind).
struct ViewState : QAbstractItemView
{
    static bool editing(const QAbstractItemView *view)
    {
        const auto state = &ViewState::state;
        return (view->*state)() == EditingState;
    }
};

// The view whose cell `field` edits, or nullptr when it is no cell's editor.
QAbstractItemView *editedView(QWidget *field)
{
    for (QWidget *up = field ? field->parentWidget() : nullptr; up; up = up->parentWidget()) {
        auto *view = qobject_cast<QAbstractItemView *>(up);
        if (!view)
            continue;
        if (ViewState::editing(view) && view->viewport()->isAncestorOf(field))
            return view;
        return nullptr;
    }
    return nullptr;
}

// A widget a click on which carries out a command, and that may take no focus: the click
// would leave a cell's entry open while the command acts.
bool isCommand(QWidget *target)
{
    for (QWidget *up = target; up; up = up->isWindow() ? nullptr : up->parentWidget()) {
        if (qobject_cast<QAbstractButton *>(up) || qobject_cast<QMenuBar *>(up) || qobject_cast<QMenu *>(up)
            || qobject_cast<QTabBar *>(up) || qobject_cast<QToolBar *>(up))
            return true;
    }
    return false;
}

class EntryGuard final : public QObject
{
public:
    explicit EntryGuard(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

    static EntryGuard *instance()
    {
        static QPointer<EntryGuard> guard;
        if (!guard && qApp)
            guard = new EntryGuard(qApp);
        return guard;
    }

    int refusals() const { return m_refusals; }

    void watchAway(QWidget *box, std::function<void(bool command)> end)
    {
        m_awayBox = box;
        m_awayEnd = std::move(end);
    }

    void guard(QAbstractItemView *grid, EntryRefusal refuses)
    {
        if (!m_rules.contains(grid))
            connect(grid, &QObject::destroyed, this, [this, grid] { m_rules.remove(grid); });
        m_rules[grid].append(std::move(refuses));
    }

    void guardBox(QLineEdit *box, BoxRefusal refusal)
    {
        if (!m_boxRules.contains(box)) {
            connect(box, &QObject::destroyed, this, [this, box] {
                m_boxRules.remove(box);
                m_began.remove(box);
            });
        }
        m_boxRules.insert(box, std::move(refusal));
        if (box->hasFocus())
            m_began.insert(box, box->text());
    }

    // Refuses the entry of a box its window's rule refuses: said at the box, the box given back
    // what it held as the entry began, the click under way held back. `left`: the focus went
    // elsewhere, and comes back to the box once the event that took it is over.
    bool refuseBox(QLineEdit *box, bool left)
    {
        const auto rule = m_boxRules.constFind(box);
        if (rule == m_boxRules.cend() || box->isReadOnly())
            return false;
        const QString began = m_began.value(box, box->text());
        if (box->text() == began)
            return false;
        const QString message = (*rule)(box->text());
        if (message.isEmpty())
            return false;
        // Given back as if typed: what follows the box's typing (a sum beside it) follows.
        box->setText(began);
        Q_EMIT box->textEdited(began);
        reportEntryRefused(box, message);
        refused(box, QModelIndex());
        if (!left)
            box->selectAll();
        return true;
    }

    // The box holding the focus, when its window guards its entries.
    QLineEdit *focusedGuardedBox() const
    {
        auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        return box && m_boxRules.contains(box) ? box : nullptr;
    }

    // Whether the entry open in the focused cell editor is one its grid will refuse.
    bool openEntryRefused() const
    {
        QWidget *editor = QApplication::focusWidget();
        QAbstractItemView *view = editedView(editor);
        if (!view)
            return false;
        // What the editor shows is what it gives the cell.
        const QMetaProperty value = editor->metaObject()->userProperty();
        return value.isValid() && refuses(view, view->currentIndex(), value.read(editor).toString());
    }

    // Whether a rule that guards the cells of `view` refuses `text` as the entry of `cell`.
    bool refuses(const QAbstractItemView *view, const QModelIndex &cell, const QString &text) const
    {
        for (const QWidget *up = view; up; up = up->parentWidget()) {
            const auto rules = m_rules.constFind(up);
            if (rules == m_rules.cend())
                continue;
            return std::any_of(rules->cbegin(), rules->cend(),
                               [&cell, &text](const EntryRefusal &refuses) { return refuses(cell, text); });
        }
        return false;
    }

    // Ends the entry of the box holding the focus (a line box, an editable drop-down) as leaving
    // it does, when the clerk changed its text since the program last set it: its window takes
    // the text or refuses it, and the box keeps the focus. True when the entry was refused.
    bool endBoxEntry()
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || editedView(focus))
            return false;
        auto *box = qobject_cast<QLineEdit *>(focus);
        if (auto *combo = qobject_cast<QComboBox *>(focus); combo && combo->isEditable())
            box = combo->lineEdit();
        if (!box || box->isReadOnly() || !box->isModified())
            return false;
        // The focus stays in the box: the clerk goes on at the same place in what the window made
        // of the text (a name widened), where its text put in anew would leave the cursor at the end.
        const FieldPlace place = placeOf(focus);
        const int before = m_refusals;
        Q_EMIT box->editingFinished();
        if (m_refusals != before)
            return true;
        if (QApplication::focusWidget() == focus)
            putBack(place);
        return false;
    }

    void refused(QWidget *field, const QModelIndex &cell)
    {
        ++m_refusals;
        giveFocusBack(field, cell);
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            return;
        // The press under way ended the entry; it is held back as it reaches its target. Once
        // it is over, a later press is another click.
        m_pressRefused = true;
        const int refusal = m_refusals;
        QMetaObject::invokeMethod(
            this,
            [this, refusal] {
                if (m_refusals == refusal)
                    m_pressRefused = false;
            },
            Qt::QueuedConnection);
    }

    // Once the event that ended the refused entry is over (the click that took the focus to a
    // button, the pane or another window's field; the Tab that moved the cursor on), the cell or
    // box has the focus again, and a box its text selected: the next key puts the entry right.
    // A cell whose editor its window opened again for correction keeps it.
    static void giveFocusBack(QWidget *field, const QModelIndex &cell)
    {
        if (!field)
            return;
        QPointer<QWidget> target = field;
        const QPersistentModelIndex refusedCell = cell;
        QMetaObject::invokeMethod(
            field,
            [target, refusedCell] {
                if (!target || !target->isVisible() || !target->isEnabled())
                    return;
                // Not over a message another window shows.
                if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != target->window())
                    return;
                auto *view = qobject_cast<QAbstractItemView *>(target.data());
                if (view && refusedCell.isValid() && view->currentIndex() != refusedCell && !ViewState::editing(view))
                    view->selectionModel()->setCurrentIndex(refusedCell, QItemSelectionModel::ClearAndSelect);
                QWidget *focus = target->window()->focusWidget();
                // A refusal the click on another window brought: the box's window comes back.
                if (!target->isActiveWindow())
                    target->activateWindow();
                // A drop-down's box has the drop-down take its focus.
                if (focus && (focus == target || target->isAncestorOf(focus) || target->focusProxy() == focus)
                    && focus->hasFocus())
                    return;
                target->setFocus(Qt::OtherFocusReason);
                if (auto *box = qobject_cast<QLineEdit *>(target.data()))
                    box->selectAll();
            },
            Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *target = qobject_cast<QWidget *>(watched);
            if (!target)
                return false;
            // Another button pressed while the held one is down goes with it; a press of this
            // button alone begins a new click (a release the program never saw ended the hold).
            if (m_holding && QGuiApplication::mouseButtons() != static_cast<QMouseEvent *>(event)->button())
                return true;
            m_holding = false;
            // The second press of a double click whose first was held back goes with it.
            if (event->type() == QEvent::MouseButtonDblClick && target == m_lastHeld) {
                m_holding = true;
                return true;
            }
            m_lastHeld = nullptr;
            if (!m_pressRefused)
                endAwayEntry(target, isCommand(target));
            // A command that takes no focus ends an entry its cell will refuse, and the entry of
            // a box, as a button that takes the focus does.
            if (!m_pressRefused && isCommand(target) && !isEditorPart(target)) {
                if (openEntryRefused())
                    endCellEntry();
                else if (QLineEdit *box = focusedGuardedBox(); !box || !refuseBox(box, false))
                    endBoxEntry();
            }
            if (!std::exchange(m_pressRefused, false))
                return false;
            m_holding = true;
            m_lastHeld = target;
            // A menu that was open goes with the click: nothing of it is chosen.
            for (int open = 0; open < 8 && QApplication::activePopupWidget(); ++open)
                QApplication::activePopupWidget()->close();
            return true;
        }
        case QEvent::MouseMove:
            return m_holding && qobject_cast<QWidget *>(watched);
        case QEvent::MouseButtonRelease:
            if (!m_holding || !qobject_cast<QWidget *>(watched))
                return false;
            if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
                m_holding = false;
            return true;
        case QEvent::Shortcut:
            if (endAwayEntry(watched, true))
                return true;
            giveBackBeforeMenuKey(watched);
            // A command key ends an entry its cell will refuse, or the entry of a box, and is
            // held back when it was refused. The editor's and the box's own keys stay their own.
            if (isEditorPart(watched))
                return false;
            if (openEntryRefused())
                return endCellEntry();
            if (QLineEdit *box = focusedGuardedBox(); box && refuseBox(box, false))
                return true;
            return endBoxEntry();
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            if (lendFocusToMenuBar(watched, static_cast<QFocusEvent *>(event)))
                return true;
            // A window that goes to the back and comes forward again leaves the entry open.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
            auto *box = qobject_cast<QLineEdit *>(watched);
            if (!box || !m_boxRules.contains(box))
                return false;
            if (event->type() == QEvent::FocusIn)
                m_began.insert(box, box->text());
            else
                refuseBox(box, true);
            return false;
        }
        case QEvent::KeyPress: {
            // A key typed into another window than the watched box's ends its entry there.
            if (auto *target = qobject_cast<QWidget *>(watched);
                target && m_awayBox && target->window() != m_awayBox->window() && endAwayEntry(target, isCommand(target)))
                return true;
            // Enter ends a box's entry where it is: one refused goes no further (no default
            // button, no move to the next field).
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return false;
            QLineEdit *box = focusedGuardedBox();
            return box && watched == box && refuseBox(box, false);
        }
        default:
            return false;
        }
    }

private:
    // The menu bar takes the keyboard focus as Alt or an access key opens a menu from the
    // keyboard, for the time of its menus only, and gives it back as the clerk leaves them: a
    // grid or a cell's editor it took it from hears nothing of it, as with a menu opened by a
    // click (a pop-up leaves the focus where it is). An entry open in a cell stays open for the
    // menu's command (a paste goes into it), and what the window does as its grid is left (the
    // help line, a picker button beside the cell) waits. Only when the focus goes on from the
    // menu bar to another field is the grid, or the cell's editor, told that it lost it. True
    // when the focus event is not to be delivered.
    bool lendFocusToMenuBar(QObject *watched, const QFocusEvent *focus)
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        if (focus->type() == QEvent::FocusOut) {
            if (focus->reason() != Qt::MenuBarFocusReason || !qobject_cast<QMenuBar *>(QApplication::focusWidget()))
                return false;
            m_lentFrom = widget;
            m_lentQuietly = qobject_cast<QAbstractItemView *>(widget) || editedView(widget);
            return m_lentQuietly;
        }
        if (!m_lentFrom || qobject_cast<QMenuBar *>(widget) || qobject_cast<QMenu *>(widget))
            return false;
        const QPointer<QWidget> from = std::exchange(m_lentFrom, nullptr);
        if (widget != from && m_lentQuietly) {
            QFocusEvent lost(QEvent::FocusOut, focus->reason());
            QCoreApplication::sendEvent(from, &lost);
        }
        return false;
    }

    // An access key for a menu while the menu bar holds the focus (Esc closed the menu the last
    // one opened, or Alt alone was pressed): the field it was lent from takes it back first, so
    // that leaving this menu too gives the focus back to that field, not to the menu bar (where
    // the keys the clerk types next would go on choosing menus).
    void giveBackBeforeMenuKey(QObject *watched)
    {
        auto *bar = qobject_cast<QMenuBar *>(watched);
        if (!bar || QApplication::focusWidget() != bar || !m_lentFrom || !m_lentFrom->isVisible()
            || !m_lentFrom->isEnabled() || m_lentFrom->window() != bar->window())
            return;
        m_lentFrom->setFocus(Qt::MenuBarFocusReason);
    }

    // Ends the entry of the box watched by endEntryAtAnyClickAway when `target` is no part of it
    // (the box, its drop-down list); true when the entry was refused. `command`: the click or key
    // is a command (a menu, a tool, a button, a command key). What the end shows (a message of
    // its own) ends nothing again, and neither does what the clerk does in a window over the
    // program's (a dialog a command opened while the entry stayed open).
    bool endAwayEntry(QObject *target, bool command)
    {
        if (m_endingAway || !m_awayBox || !m_awayBox->isVisible())
            return false;
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != m_awayBox->window())
            return false;
        for (QObject *up = target; up; up = up->parent()) {
            if (up == m_awayBox)
                return false;
        }
        if (scrollsTheBox(target))
            return false;
        const int before = m_refusals;
        const std::function<void(bool)> end = m_awayEnd;  // the end may watch another box
        m_endingAway = true;
        end(command);
        m_endingAway = false;
        return m_refusals != before;
    }

    // Whether `target` is a scroll bar of a view that holds the watched box: scrolling the
    // grid the entry is open in moves the box with its cell, and leaves nothing.
    bool scrollsTheBox(QObject *target) const
    {
        for (QObject *up = target; up; up = up->parent()) {
            if (!qobject_cast<QScrollBar *>(up))
                continue;
            for (QObject *area = up->parent(); area; area = area->parent()) {
                auto *scrolling = qobject_cast<QAbstractScrollArea *>(area);
                if (scrolling && scrolling->isAncestorOf(m_awayBox))
                    return true;
            }
            return false;
        }
        return false;
    }

    // A part of the widget that has the focus (a drop-down's list, a button beside the box, a
    // key of its own).
    static bool isEditorPart(QObject *target)
    {
        QWidget *focus = QApplication::focusWidget();
        for (QObject *up = target; focus && up; up = up->parent()) {
            if (up == focus)
                return true;
        }
        return false;
    }

    QHash<const QObject *, QList<EntryRefusal>> m_rules;
    QHash<QObject *, BoxRefusal> m_boxRules;
    QHash<QObject *, QString> m_began;  // what each guarded box held as its entry began
    int m_refusals = 0;
    bool m_pressRefused = false;
    bool m_holding = false;  // the rest of a held click, up to its release
    QPointer<QWidget> m_lastHeld;
    QPointer<QWidget> m_lentFrom;  // the field the menu bar took the keyboard focus from
    bool m_lentQuietly = false;    // and it was not told (a grid, a cell's editor)
    QPointer<QWidget> m_awayBox;  // ended by any click or key away (endEntryAtAnyClickAway)
    std::function<void(bool command)> m_awayEnd;
    bool m_endingAway = false;
};

// The editor's own widget, the one placed on the viewport, of which `field` is a part.
QWidget *editorOf(QAbstractItemView *view, QWidget *field)
{
    QWidget *editor = field;
    while (editor && editor->parentWidget() != view->viewport())
        editor = editor->parentWidget();
    return editor;
}

} // namespace

void guardEntries()
{
    EntryGuard::instance();
}

void guardCellEntries(QAbstractItemView *grid, EntryRefusal refuses)
{
    if (EntryGuard *guard = EntryGuard::instance(); guard && grid)
        guard->guard(grid, std::move(refuses));
}

void guardBoxEntry(QLineEdit *box, BoxRefusal refusal)
{
    if (EntryGuard *guard = EntryGuard::instance(); guard && box)
        guard->guardBox(box, std::move(refusal));
}

void endEntryAtAnyClickAway(QWidget *box, std::function<void(bool command)> end)
{
    if (EntryGuard *guard = EntryGuard::instance())
        guard->watchAway(box, std::move(end));
}

void refuseCellEntry(QAbstractItemView *grid, int row, int column, const QString &message)
{
    if (!grid)
        return;
    reportCellRefused(grid, row, column, message);
    // Among a block paste's refusals it is said with them; no click ended that entry.
    if (!gathersRefusals(grid))
        cellEntryRefusedAsItEnded(grid, row, column);
}

void refuseBoxEntry(QWidget *box, const QString &message)
{
    if (!box)
        return;
    reportEntryRefused(box, message);
    entryRefusedAsItEnded(box);
}

void entryRefusedAsItEnded(QWidget *box)
{
    if (EntryGuard *guard = EntryGuard::instance())
        guard->refused(box, QModelIndex());
}

void cellEntryRefusedAsItEnded(QAbstractItemView *grid, int row, int column)
{
    EntryGuard *guard = EntryGuard::instance();
    if (!guard)
        return;
    const QModelIndex cell = grid && grid->model() ? grid->model()->index(row, column, grid->rootIndex()) : QModelIndex();
    guard->refused(grid, cell);
}

bool refusesCellEntry(const QAbstractItemView *grid, const QModelIndex &cell, const QString &text)
{
    EntryGuard *guard = EntryGuard::instance();
    return guard && grid && guard->refuses(grid, cell, text);
}

int entriesRefused()
{
    EntryGuard *guard = EntryGuard::instance();
    return guard ? guard->refusals() : 0;
}

bool endCellEntry(QWidget *window)
{
    EntryGuard *guard = EntryGuard::instance();
    QWidget *focus = window ? window->focusWidget() : QApplication::focusWidget();
    QAbstractItemView *view = editedView(focus);
    if (!guard || !view)
        return false;
    const int before = guard->refusals();
    QWidget *editor = focus;
    while (editor->parentWidget() != view->viewport())
        editor = editor->parentWidget();
    if (view->isActiveWindow()) {
        // As a click elsewhere: the editor loses the focus to its grid and gives its text.
        view->setFocus(Qt::OtherFocusReason);
    }
    if (ViewState::editing(view) && view->viewport()->isAncestorOf(editor)) {
        // A window in the background: the editor gives its text as it would on losing the focus.
        QPointer<QWidget> open = editor;
        QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
        if (open)
            QMetaObject::invokeMethod(view, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                                      Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    return guard->refusals() != before;
}

bool endOpenEntry(QWidget *window)
{
    if (!window)
        return false;
    QWidget *focus = window->focusWidget();
    if (editedView(focus))
        return endCellEntry(window);
    if (!focus || !focus->hasFocus())
        return false;
    // A box's entry ends as the box is left: what it does then (a date put in its form, a
    // check box that follows it) is done before the window stores.
    const bool box = qobject_cast<QLineEdit *>(focus) || qobject_cast<QComboBox *>(focus)
                     || qobject_cast<QAbstractSpinBox *>(focus);
    if (box) {
        focus->clearFocus();
        if (!QApplication::focusWidget() && focus->isVisible())
            focus->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

bool dropCellEntry(QWidget *field)
{
    QAbstractItemView *view = editedView(field);
    QWidget *editor = view ? editorOf(view, field) : nullptr;
    if (!editor)
        return false;
    QMetaObject::invokeMethod(view, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::RevertModelCache));
    return true;
}

bool openEntryChanged(QWidget *window)
{
    QWidget *focus = window ? window->focusWidget() : nullptr;
    QAbstractItemView *view = editedView(focus);
    QWidget *editor = view ? editorOf(view, focus) : nullptr;
    if (!editor)
        return false;
    // What the editor shows is what it would give the cell.
    const QMetaProperty value = editor->metaObject()->userProperty();
    return value.isValid() && value.read(editor).toString() != view->currentIndex().data(Qt::EditRole).toString();
}

} // namespace widgets
