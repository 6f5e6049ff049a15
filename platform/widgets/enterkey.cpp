#include "enterkey.h"

#include "discardguard.h"
#include "entryguard.h"
#include "fieldhelpers.h"
#include "spreadgrid.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace widgets {

namespace {

// A grid's Enter settings, kept by the grid as a child of this name.
constexpr const char *kSettingsName = "_tendra_enter_settings";
// A field whose window moves from field to field with Enter, Down and Up (moveFocusByKeys).
constexpr const char *kMovesOnProperty = "_tendra_moves_on_by_keys";

class EnterSettings final : public QObject
{
public:
    explicit EnterSettings(QObject *view) : QObject(view) { setObjectName(QLatin1String(kSettingsName)); }
    EnterMove move = EnterMove::Next;
    QPointer<QWidget> after;
    bool afterEntry = false;
};

EnterSettings *settingsOf(const QAbstractItemView *view)
{
    QObject *child = view ? view->findChild<QObject *>(QLatin1String(kSettingsName), Qt::FindDirectChildrenOnly)
                          : nullptr;
    return dynamic_cast<EnterSettings *>(child);
}

// Enter, Down and Up in an entry field, as MoveFocusByKey takes them.
class FieldKeys final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *field = qobject_cast<QWidget *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!field || (key->modifiers() & Qt::ShiftModifier))
            return false;
        int code = 0;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (IsComposing(field))
                return false;
            code = 13;
            break;
        case Qt::Key_Down:
            code = 40;
            break;
        case Qt::Key_Up:
            code = 38;
            break;
        default:
            return false;
        }
        MoveFocusByKey(code, 0, field);
        return true;
    }
};

// A button box makes its first accept button the default when it is shown and its dialog has
// none; what was default before that is what the dialog's code asked for.
constexpr const char *kAskedDefault = "_tendra_asked_default";
constexpr const char *kBoxShown = "_tendra_box_shown";

QDialogButtonBox *buttonBoxOf(const QPushButton *button)
{
    for (QWidget *up = button->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (auto *box = qobject_cast<QDialogButtonBox *>(up))
            return box;
    return nullptr;
}

// A cell the clerk can type into or tick, as the grid's window set it up.
bool takesInput(const QAbstractItemView *view, const QModelIndex &index)
{
    if (const auto *grid = qobject_cast<const SpreadGrid *>(view))
        return grid->isEditableCell(index.row(), index.column());
    // Items are user-checkable unless told otherwise; a check box shows only with a check state.
    const Qt::ItemFlags flags = index.flags();
    const bool checkBox = (flags & Qt::ItemIsUserCheckable) && index.data(Qt::CheckStateRole).isValid();
    return (flags & Qt::ItemIsEnabled) && ((flags & Qt::ItemIsEditable) || checkBox);
}

bool isShown(const QTableView *table, int row, int column)
{
    return !table->isRowHidden(row) && !table->isColumnHidden(column);
}

// Makes `index` the active cell as a key would; false when the grid's window refused the move.
bool moveTo(QAbstractItemView *view, const QModelIndex &index)
{
    if (auto *grid = qobject_cast<SpreadGrid *>(view))
        return grid->moveToCell(index.row(), index.column());
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    return view->currentIndex() == index;
}

class EnterGuard final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::InputMethod:
            // Whatever box the input method writes into: an Enter that confirms its
            // conversion must not be taken for one that moves on or presses a button.
            NotePreedit(watched, event);
            return false;
        case QEvent::Show:
            // A button box is shown before its dialog: what its dialog asked for comes first.
            if (auto *box = qobject_cast<QDialogButtonBox *>(watched)) {
                box->setProperty(kBoxShown, true);
                for (QPushButton *button : box->findChildren<QPushButton *>())
                    button->setProperty(kAskedDefault, button->isDefault());
            }
            // Before the dialog picks the first "auto default" button as its default.
            if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && isOwnDialog(dialog))
                settleDefaultButton(dialog);
            focusOnOpening(qobject_cast<QWidget *>(watched));
            return false;
        case QEvent::KeyPress:
            m_byKeys = true;
            if (auto *receiver = qobject_cast<QWidget *>(watched)) {
                auto *key = static_cast<QKeyEvent *>(event);
                if (typesWithAlt(receiver, key)) {
                    QApplication::beep();
                    return true;
                }
                if (escapeLeftOver(receiver, key))
                    return true;
                // What the clerk types into a box goes where it is seen: a box the window's
                // opening left out of sight (its form opened at its left edge) comes into it.
                if (receiver == QApplication::focusWidget() && !key->text().isEmpty() && key->text().at(0).isPrint()
                    && (qobject_cast<QLineEdit *>(receiver) || qobject_cast<QAbstractSpinBox *>(receiver)
                        || qobject_cast<QPlainTextEdit *>(receiver) || qobject_cast<QTextEdit *>(receiver)))
                    bringIntoSight(receiver);
                // An arrow in a group of option buttons chooses the button it goes to.
                if (chooseByArrowKey(receiver, key, receiver->property(kMovesOnProperty).toBool()))
                    return true;
                // A Tab comes to a group of option buttons on its choice, choosing nothing.
                if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                    && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                    readyOptionGroupsForKeys(receiver->window());
                moveOnOnceTaken(receiver, key);
                return enterLeftOver(receiver, key);
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_byKeys = false;
            return false;
        case QEvent::FocusIn:
            // Wherever a key sent the focus (Enter, an arrow, a key of the window's own, a
            // message answered with Enter), the field shows it has it: a check box reached by
            // Enter would otherwise look like every other, and the next key acts on it unseen.
            if (m_byKeys && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
                showFocusMark(qobject_cast<QWidget *>(watched));
            return false;
        default:
            return false;
        }
    }

private:
    // Whether the clerk's last action was a key (not a click).
    bool m_byKeys = false;

    // A key with Alt is a command's (a menu's or a button's access key): a box or the editor
    // of a cell that it comes to (none took it) types nothing, where Qt would type its letter.
    static bool typesWithAlt(const QWidget *receiver, const QKeyEvent *key)
    {
        if (!(key->modifiers() & Qt::AltModifier) || key->text().isEmpty() || !key->text().at(0).isPrint())
            return false;
        if (const auto *line = qobject_cast<const QLineEdit *>(receiver))
            return !line->isReadOnly();
        if (const auto *text = qobject_cast<const QTextEdit *>(receiver))
            return !text->isReadOnly();
        if (const auto *plain = qobject_cast<const QPlainTextEdit *>(receiver))
            return !plain->isReadOnly();
        if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(receiver))
            return !spin->isReadOnly();
        const auto *combo = qobject_cast<const QComboBox *>(receiver);
        return combo && combo->isEditable();
    }

    // A window opens with the focus in its first entry field unless its code put it in a field
    // of its own: with none (Qt would give it to whatever comes first in the Tab order), on a
    // button or in a read-only box, what the clerk types at once would be lost, and Enter would
    // press a button before the clerk has seen a field.
    static void focusOnOpening(QWidget *window)
    {
        if (!window)
            return;
        QWidget *scope = window;
        if (auto *child = qobject_cast<QMdiSubWindow *>(window))
            scope = child->widget();
        else if (!window->isWindow() || qobject_cast<QMainWindow *>(window)
                 || (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog
                     && window->windowType() != Qt::Tool))
            return;
        if (auto *dialog = qobject_cast<QDialog *>(window); dialog && !isOwnDialog(dialog))
            return;
        if (!scope)
            return;
        QWidget *current = scope->focusWidget();
        if (current && current != scope && scope->isAncestorOf(current) && current->isVisibleTo(scope)
            && !passedOverByKeys(current) && !isReadOnlyBox(current)) {
            showFocusMark(current);
            return;
        }
        focusFirstEntryField(scope);
        // The form opens at its left edge, where its rows begin with their labels: a first
        // field far to the right (a date at the top right of a sheet) is brought into sight
        // when the clerk types or moves, not by scrolling the labels away at the opening.
        for (QScrollArea *area : scope->findChildren<QScrollArea *>()) {
            if (area->window() == scope->window())
                area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
        }
    }

    // Enter in the editor of a grid that moves on after an entry: once the editor has closed
    // and the entry was taken, the grid moves on as Enter on the cell would.
    static void moveOnOnceTaken(QWidget *receiver, const QKeyEvent *key)
    {
        if (!isPlainEnter(key) || receiver != QApplication::focusWidget() || IsComposing(receiver))
            return;
        QWidget *viewport = receiver->parentWidget();
        auto *view = viewport ? qobject_cast<QAbstractItemView *>(viewport->parentWidget()) : nullptr;
        if (!view || view->viewport() != viewport || qobject_cast<SpreadGrid *>(view))
            return;
        const EnterSettings *settings = settingsOf(view);
        if (!settings || !settings->afterEntry)
            return;
        QPointer<QAbstractItemView> target = view;
        const QPersistentModelIndex cell = view->currentIndex();
        // The delegate takes the entry by a queued call of its own, posted after this one: the
        // move is queued once more, to come after it.
        QMetaObject::invokeMethod(view, [target, cell] {
            if (!target)
                return;
            QMetaObject::invokeMethod(
            target,
            [target, cell] {
                // The editor was opened again (it has the focus), the cursor put elsewhere, or a
                // message stands over the window: the entry was not taken as it was, and the cell
                // stays.
                if (!target || target->currentIndex() != cell || !target->hasFocus())
                    return;
                if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != target->window())
                    return;
                const QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                moveByEnter(target, &enter);
            },
            Qt::QueuedConnection);
        }, Qt::QueuedConnection);
    }

    // An Esc that a cell's editor or a box in the input method's conversion left alone is on its
    // way up to the window, where it would be the window's キャンセル: it ends the cell's entry
    // (the cell keeps what it held) or belonged to the conversion, and goes no further.
    static bool escapeLeftOver(QWidget *receiver, const QKeyEvent *key)
    {
        if (key->key() != Qt::Key_Escape)
            return false;
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus == receiver || !receiver->isAncestorOf(focus))
            return false;
        return IsComposing(focus) || dropCellEntry(focus);
    }

    // An Enter that the focused widget (and its own event filters) left alone comes to its
    // parent next; there it is decided before it travels on to the window.
    static bool enterLeftOver(QWidget *receiver, QKeyEvent *key)
    {
        if (!isPlainEnter(key))
            return false;
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->parentWidget() != receiver)
            return false;
        if (IsComposing(focus))
            return true;
        if (qobject_cast<QPushButton *>(focus) || qobject_cast<QToolButton *>(focus)) {
            auto *button = static_cast<QAbstractButton *>(focus);
            if (button->isEnabled())
                button->click();
            return true;
        }
        if (auto *view = qobject_cast<QAbstractItemView *>(focus))
            return moveByEnter(view, key);
        return false;
    }
};

} // namespace

void setEnterMove(QAbstractItemView *view, EnterMove move, QWidget *after)
{
    if (!view)
        return;
    EnterSettings *settings = settingsOf(view);
    if (!settings)
        settings = new EnterSettings(view);
    settings->move = move;
    settings->after = after;
}

void moveOnAfterEntry(QAbstractItemView *view)
{
    if (!view)
        return;
    EnterSettings *settings = settingsOf(view);
    if (!settings)
        settings = new EnterSettings(view);
    settings->afterEntry = true;
}

EnterMove enterMove(const QAbstractItemView *view)
{
    const EnterSettings *settings = settingsOf(view);
    return settings ? settings->move : EnterMove::Next;
}

void moveFocusByKeys(QWidget *field)
{
    if (!field)
        return;
    static QPointer<FieldKeys> keys;
    if (!keys)
        keys = new FieldKeys(qApp);
    field->installEventFilter(keys);
    field->setProperty(kMovesOnProperty, true);
}

bool isPlainEnter(const QKeyEvent *key)
{
    return key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

bool moveByEnter(QAbstractItemView *view, const QKeyEvent *key)
{
    auto *table = qobject_cast<QTableView *>(view);
    if (!table || !isPlainEnter(key) || !table->model() || enterMove(table) == EnterMove::Window
        || table->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    // A plain grid's editor has the focus while it is open; the key came to the grid itself.
    if (const auto *grid = qobject_cast<const SpreadGrid *>(table); grid && grid->isEditing())
        return false;
    QAbstractItemModel *model = table->model();
    const QModelIndex root = table->rootIndex();
    const int rows = model->rowCount(root);
    const int columns = model->columnCount(root);
    const auto takes = [&](int r, int c) {
        return isShown(table, r, c) && takesInput(table, model->index(r, c, root));
    };
    const QModelIndex current = table->currentIndex();
    const auto tryCell = [&](int r, int c) {
        if (!takes(r, c))
            return false;
        // A move the window refuses is passed over, unless the window put the cursor
        // somewhere itself.
        return moveTo(table, model->index(r, c, root)) || table->currentIndex() != current;
    };
    if (!current.isValid()) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (tryCell(r, c))
                    return true;
        return false;
    }
    if (enterMove(table) == EnterMove::Down) {
        for (int r = current.row() + 1; r < rows; ++r)
            if (tryCell(r, current.column()))
                return true;
    } else {
        for (int r = current.row(), c = current.column() + 1; r < rows; ++r, c = 0)
            for (; c < columns; ++c)
                if (tryCell(r, c))
                    return true;
    }
    // A grid none of whose cells takes input is a list: its Enter is its window's.
    bool anyInput = false;
    for (int r = 0; r < rows && !anyInput; ++r)
        for (int c = 0; c < columns && !anyInput; ++c)
            anyInput = takes(r, c);
    if (!anyInput)
        return false;
    // Past the grid's last cell that takes input: on to the next field, as Tab from the grid.
    if (const EnterSettings *settings = settingsOf(table); settings && settings->after) {
        settings->after->setFocus(Qt::TabFocusReason);
        return true;
    }
    int code = 13;
    MoveFocusByKey(code, 0, table);
    return true;
}

void settleDefaultButton(QDialog *dialog)
{
    if (!dialog)
        return;
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->window() != dialog)
            continue;
        const QDialogButtonBox *box = buttonBoxOf(button);
        if (box && box->property(kBoxShown).toBool() && !button->property(kAskedDefault).toBool())
            button->setDefault(false);
        if (!button->isDefault())
            button->setAutoDefault(false);
    }
}

void guardEnterKeys()
{
    static QPointer<EnterGuard> guard;
    if (guard || !qApp)
        return;
    guard = new EnterGuard(qApp);
    qApp->installEventFilter(guard);
}

} // namespace widgets
