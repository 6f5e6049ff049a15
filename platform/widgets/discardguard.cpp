#include "discardguard.h"

#include "applicationfilter.h"
#include "entryguard.h"
#include "fieldplace.h"

#include <msgbox.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QMetaClassInfo>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>
#include <climits>
#include <utility>

namespace widgets {

namespace {

// The values a window loaded, kept by the window as a property of this name.
constexpr const char *kShownValues = "_tendra_shown_values";
// Set while the clerk's はい (or a window without changes) lets a window go: the close that
// follows in the same turn asks no more.
constexpr const char *kLetGo = "_tendra_discard_let_go";
// The guard is found by this name, so that a second copy of this code (a library that links it
// too) installs no second one.
constexpr const char *kGuardName = "_tendra_discard_guard";
// Set on a field that only finds, filters or chooses what its window shows.
constexpr const char *kViewField = "_tendra_view_field";

// Whether `widget` is a part of a cell's editor or of another field (a drop-down's own box, a
// spin box's line), which are said by what they belong to, or lies in a field that only
// changes the view.
bool partOfAnother(const QWidget *widget, const QWidget *window)
{
    if (widget->property(kViewField).toBool())
        return true;
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QComboBox *>(up) || qobject_cast<const QAbstractSpinBox *>(up)
            || qobject_cast<const QAbstractItemView *>(up) || up->property(kViewField).toBool())
            return true;
    }
    return false;
}

// The widgets of `window` in the order of Tab. Showing a tab raises its page, which reorders
// the children of the tab's stack; the order of Tab stays as the window made it.
QList<const QWidget *> widgetsInTabOrder(const QWidget *window)
{
    QHash<const QWidget *, int> place;
    int index = 0;
    for (const QWidget *next = window->nextInFocusChain(); next && next != window && !place.contains(next);
         next = next->nextInFocusChain())
        place.insert(next, index++);
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    QList<const QWidget *> widgets(children.cbegin(), children.cend());
    std::stable_sort(widgets.begin(), widgets.end(), [&place](const QWidget *a, const QWidget *b) {
        return place.value(a, INT_MAX) < place.value(b, INT_MAX);
    });
    return widgets;
}

// Whether the clerk sorts `view` by its header: then the order of its rows is the view's.
bool sortedByHeader(const QAbstractItemView *view)
{
    const QHeaderView *header = nullptr;
    if (const auto *table = qobject_cast<const QTableView *>(view)) {
        if (table->isSortingEnabled())
            return true;
        header = table->horizontalHeader();
    } else if (const auto *tree = qobject_cast<const QTreeView *>(view)) {
        if (tree->isSortingEnabled())
            return true;
        header = tree->header();
    }
    return header && header->isSortIndicatorShown();
}

// A value of a window and the field that holds it.
struct FieldValue
{
    const QWidget *field;
    QString text;
};

// The cells of `view` the clerk can type into or tick, a row to a value. A list without any
// only offers its rows to choose from: which rows it shows and in which order is the view's.
void appendCells(QList<FieldValue> &values, const QAbstractItemView *view)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    const QModelIndex root = view->rootIndex();
    QStringList rows;
    for (int row = 0; row < model->rowCount(root); ++row) {
        QStringList cells;
        bool any = false;
        for (int column = 0; column < model->columnCount(root); ++column) {
            const QModelIndex cell = model->index(row, column, root);
            const Qt::ItemFlags flags = model->flags(cell);
            const bool typed = flags & Qt::ItemIsEditable;
            const QVariant check = cell.data(Qt::CheckStateRole);
            const bool ticked = check.isValid() && (flags & Qt::ItemIsUserCheckable);
            cells.append(typed ? cell.data(Qt::EditRole).toString() : QString());
            cells.append(ticked ? check.toString() : QString());
            any = any || typed || ticked;
        }
        if (any)
            rows.append(cells.join(QChar(0x1f)));
    }
    if (sortedByHeader(view))
        rows.sort();
    for (const QString &row : std::as_const(rows))
        values.append({view, row});
}

// The values of `window` (entryValues), each with its field.
QList<FieldValue> fieldValues(const QWidget *window)
{
    QList<FieldValue> values;
    if (!window)
        return values;
    const QString on = QStringLiteral("1");
    const QString off = QStringLiteral("0");
    for (const QWidget *widget : widgetsInTabOrder(window)) {
        if (widget->window() != window || partOfAnother(widget, window))
            continue;
        if (const auto *line = qobject_cast<const QLineEdit *>(widget)) {
            if (!line->isReadOnly())
                values.append({widget, line->text()});
        } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            values.append({widget, combo->currentText()});
        } else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget)) {
            // Its value: its text is made only as it is first shown.
            if (!spin->isReadOnly())
                values.append({widget, widget->metaObject()->userProperty().read(widget).toString()});
        } else if (const auto *text = qobject_cast<const QTextEdit *>(widget)) {
            if (!text->isReadOnly())
                values.append({widget, text->toPlainText()});
        } else if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget)) {
            if (!plain->isReadOnly())
                values.append({widget, plain->toPlainText()});
        } else if (qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget)) {
            values.append({widget, static_cast<const QAbstractButton *>(widget)->isChecked() ? on : off});
        } else if (const auto *view = qobject_cast<const QAbstractItemView *>(widget)) {
            appendCells(values, view);
        }
    }
    return values;
}

// What the guard keeps of the clerk's place: the field the focus left last (the box typed in
// before キャンセル was clicked), and after いいえ the place to give back until the clerk acts,
// with whether the field has yet to get back the focus it never heard it lost.
struct Places
{
    FieldPlace left;
    FieldPlace kept;
    bool keptUnheard = false;
};

Places &places()
{
    static Places state;
    return state;
}

// The place the clerk goes on from after いいえ: the field with the focus, or the one the focus
// left for the push button that asked (キャンセル clicked).
FieldPlace placeToKeep(QWidget *window)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !window || (focus != window && !window->isAncestorOf(focus)))
        focus = window ? window->focusWidget() : nullptr;
    const FieldPlace &left = places().left;
    if (qobject_cast<QPushButton *>(focus) && left.field && left.field != focus && left.field->window() == window
        && left.field->isVisible() && left.field->isEnabled())
        return left;
    return placeOf(focus);
}

// While the question is up, the field with the focus does not hear that it lost it: the
// question passes over it as another window of the desktop does, and nothing that the field or
// its window does as it is left (tidying its text, taking the entry, closing a cell's editor)
// changes what the clerk is asked about.
class PassOver final : public QObject
{
public:
    explicit PassOver(QWidget *field) : m_field(field)
    {
        if (field)
            qApp->installEventFilter(this);
    }
    ~PassOver() override { qApp->removeEventFilter(this); }
    PassOver(const PassOver &) = delete;
    PassOver &operator=(const PassOver &) = delete;

    bool passed() const { return m_passed; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusOut || watched != m_field)
            return false;
        m_passed = true;
        return true;
    }

private:
    QPointer<QWidget> m_field;
    bool m_passed = false;
};

// After いいえ: the clerk goes on at `place`. A field that never heard it lost the focus gets it
// back with its window just as quietly.
void keepWorkingAt(const FieldPlace &place, bool unheard)
{
    QWidget *field = place.field;
    if (!field)
        return;
    if (field->window()->focusWidget() != field && field->isVisible() && field->isEnabled()) {
        field->setFocus(Qt::OtherFocusReason);
        unheard = false;
    }
    putBack(place);
    putBackAfterFocus(place);
    places().kept = place;
    places().keptUnheard = unheard;
}

void letGo(QWidget *window)
{
    if (!window)
        return;
    window->setProperty(kLetGo, true);
    QMetaObject::invokeMethod(
        window, [target = QPointer<QWidget>(window)] {
            if (target)
                target->setProperty(kLetGo, QVariant());
        },
        Qt::QueuedConnection);
}

// done() goes on to say rejected() and finished() after a close that was called off: the
// dialog stays, and nobody may hear that it ended.
void holdBackEnding(QDialog *dialog)
{
    if (dialog->signalsBlocked())
        return;
    dialog->blockSignals(true);
    QMetaObject::invokeMethod(
        dialog, [target = QPointer<QDialog>(dialog)] {
            if (target)
                target->blockSignals(false);
        },
        Qt::QueuedConnection);
}

QDialog *ownDialog(QObject *object)
{
    auto *dialog = qobject_cast<QDialog *>(object);
    return dialog && dialog->isWindow() && isOwnDialog(dialog) ? dialog : nullptr;
}

class DiscardGuard final : public QObject
{
public:
    explicit DiscardGuard(QObject *parent) : QObject(parent) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            // done() sets the result before it closes the dialog: what an earlier showing
            // ended with is no answer to this one (exec() starts from Rejected too).
            if (QDialog *dialog = ownDialog(watched); dialog && !event->spontaneous())
                dialog->setResult(QDialog::Rejected);
            return false;
        case QEvent::ShowToParent:
            // Comes once the dialog's own showEvent has run.
            if (QDialog *dialog = ownDialog(watched))
                opened(dialog);
            return false;
        case QEvent::Close:
            if (QDialog *dialog = ownDialog(watched))
                return closing(dialog, static_cast<QCloseEvent *>(event));
            return false;
        case QEvent::FocusAboutToChange:
            // Comes before the field hears it is left, so before anything that tidies its text
            // or shows it from its start.
            if (auto *field = qobject_cast<QWidget *>(watched); field && ownDialog(field->window()))
                places().left = placeOf(field);
            return false;
        case QEvent::FocusIn:
            if (watched != places().kept.field)
                return false;
            if (std::exchange(places().keptUnheard, false)
                && static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason)
                return true;
            putBackAfterFocus(places().kept);
            return false;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The clerk goes on: from here on the place is the clerk's.
            places().kept = FieldPlace();
            places().keptUnheard = false;
            return false;
        default:
            return false;
        }
    }

private:
    // What the dialog shows as it opens: what it loaded as it was made and shown, and once
    // they have run, what the calls it queued as it was shown load.
    static void opened(QDialog *dialog)
    {
        noteShownValues(dialog);
        QMetaObject::invokeMethod(
            dialog,
            [target = QPointer<QDialog>(dialog)] {
                if (target && target->isVisible())
                    noteShownValues(target);
            },
            Qt::QueuedConnection);
    }

    // Whether the close is called off. Rejected is the result of reject() (キャンセル, Esc), and
    // of a dialog closed by its close box (or by close()), which done() has not ended.
    static bool closing(QDialog *dialog, QCloseEvent *event)
    {
        // Accepted, or a result of the dialog's own: it ends as it means to.
        if (dialog->result() != QDialog::Rejected || leavingOf(dialog->metaObject()) != Leaving::Discards)
            return false;
        if (dialog->property(kLetGo).toBool() || mayDiscard(dialog, holdsChanges(dialog)))
            return false;
        event->ignore();
        holdBackEnding(dialog);
        return true;
    }
};

} // namespace

bool mayDiscard(QWidget *window, bool holdsChanges)
{
    if (!holdsChanges && !openEntryChanged(window)) {
        letGo(window);
        return true;
    }
    const FieldPlace place = placeToKeep(window);
    const QString title = window ? window->windowTitle() : QString();
    const PassOver passOver(place.field == QApplication::focusWidget() ? place.field.data() : nullptr);
    if (msgbox::MsgBox(discardQuestion(), msgbox::vbYesNo + msgbox::vbQuestion + msgbox::vbDefaultButton2, title,
                       window)
        == msgbox::vbYes) {
        letGo(window);
        return true;
    }
    keepWorkingAt(place, passOver.passed());
    return false;
}

QString discardQuestion()
{
    return QStringLiteral("入力した内容を破棄して閉じますか？");
}

QStringList entryValues(const QWidget *window)
{
    QStringList values;
    for (const FieldValue &value : fieldValues(window))
        values.append(value.text);
    return values;
}

void markViewField(QWidget *field)
{
    if (field)
        field->setProperty(kViewField, true);
}

void noteShownValues(QWidget *window)
{
    if (window)
        window->setProperty(kShownValues, entryValues(window));
}

void offerText(QLineEdit *box, const QString &text)
{
    if (!box)
        return;
    box->setText(text);
    QWidget *window = box->window();
    const QVariant noted = window->property(kShownValues);
    if (!noted.isValid())
        return;
    QStringList values = noted.toStringList();
    const QList<FieldValue> shown = fieldValues(window);
    if (shown.size() != values.size())
        return;  // the window shows other fields than it noted: the text is compared as any
    for (qsizetype at = 0; at < shown.size(); ++at) {
        if (shown[at].field == box)
            values[at] = box->text();
    }
    window->setProperty(kShownValues, values);
}

bool shownValuesChanged(const QWidget *window)
{
    if (!window)
        return false;
    const QVariant noted = window->property(kShownValues);
    return noted.isValid() && noted.toStringList() != entryValues(window);
}

bool holdsChanges(const QWidget *window)
{
    if (!window)
        return false;
    if (window->metaObject()->indexOfMethod("holdsChanges()") >= 0) {
        bool holds = false;
        QMetaObject::invokeMethod(const_cast<QWidget *>(window), "holdsChanges", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, holds));
        return holds;
    }
    return shownValuesChanged(window);
}

Leaving leavingOf(const QMetaObject *dialogClass)
{
    const int index = dialogClass ? dialogClass->indexOfClassInfo("leaving") : -1;
    if (index < 0)
        return Leaving::Discards;
    const QLatin1String value(dialogClass->classInfo(index).value());
    if (value == QLatin1String("keeps"))
        return Leaving::Keeps;
    if (value == QLatin1String("closeBoxKeeps"))
        return Leaving::CloseBoxKeeps;
    return Leaving::Discards;
}

bool isOwnDialog(const QDialog *dialog)
{
    for (const char *qt : {"QMessageBox", "QFileDialog", "QInputDialog", "QProgressDialog", "QColorDialog",
                           "QFontDialog", "QErrorMessage", "QWizard", "QAbstractPrintDialog", "QPageSetupDialog",
                           "QPrintPreviewDialog"})
        if (dialog->inherits(qt))
            return false;
    return true;
}

void guardDiscards()
{
    installApplicationFilter(kGuardName, [](QObject *application) { return new DiscardGuard(application); });
}

} // namespace widgets
