#pragma once

// Enter pressed in every box and every grid of a window, as a clerk does who types and goes on
// with Enter: in a grid on a cell that is not being edited (its first and its last cell that
// take input) and in a cell's editor. What each Enter set going is watched without knowing
// the window: every button's pressed and clicked signals, windows shown, the dialog finishing.
// Only the window's default button may be pressed; a grid's Enter moves on. The walk of the
// program's windows and the walk of the libraries' dialogs share it.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace enterprobe {

// A window of the walk: how it is made (and shown), the text of the button the window makes its
// default (empty: it has none), which alone Enter may press, and whether Enter in its text
// boxes goes on to the next field.
struct WindowCase
{
    std::string name;
    std::function<QWidget *()> open;
    QString defaultButton;
    bool boxesMoveOn = false;
    // The button the window puts after its last field, where Enter from that field goes (a date
    // picker's OK after the last digit); none: Enter never puts the focus on a button.
    QString enterReaches = {};
};

inline WindowCase movingOn(WindowCase c)
{
    c.boxesMoveOn = true;
    return c;
}

// The window's last field hands Enter on to `button`.
inline WindowCase reaching(WindowCase c, const char *button)
{
    c.enterReaches = QString::fromUtf8(button);
    return c;
}

inline void PrintTo(const WindowCase &c, std::ostream *out)
{
    *out << c.name;
}

inline QString plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

// Brings the tab page or stacked page that holds `widget` to the front.
inline void reveal(QWidget *widget)
{
    for (QWidget *child = widget; child && child->parentWidget(); child = child->parentWidget()) {
        QWidget *parent = child->parentWidget();
        if (auto *tabs = qobject_cast<QTabWidget *>(parent->parentWidget()); tabs && tabs->indexOf(child) >= 0)
            tabs->setCurrentWidget(child);
        else if (auto *stack = qobject_cast<QStackedLayout *>(parent->layout()))
            stack->setCurrentWidget(child);
    }
    QApplication::processEvents();
}

// Where an Enter is pressed: a box (or a list), a grid cell not being edited, a cell's editor.
enum class Place { Box, Cell, LastCell, Editor };

struct Target
{
    Place place = Place::Box;
    int ordinal = -1;  // among the window's boxes (boxesOf)
    QString what;
};

// A cell that takes input: one the clerk can type into or tick.
inline bool takesInput(const QAbstractItemView *view, const QModelIndex &index)
{
    const auto *table = qobject_cast<const QTableView *>(view);
    if (table && (table->isRowHidden(index.row()) || table->isColumnHidden(index.column())))
        return false;
    const Qt::ItemFlags flags = index.flags();
    const bool checkBox = (flags & Qt::ItemIsUserCheckable) && index.data(Qt::CheckStateRole).isValid();
    return (flags & Qt::ItemIsEnabled) && ((flags & Qt::ItemIsEditable) || checkBox);
}

inline QModelIndex inputCell(const QAbstractItemView *view, bool last)
{
    const QAbstractItemModel *model = view->model();
    if (!model || view->editTriggers() == QAbstractItemView::NoEditTriggers)
        return {};
    const int rows = model->rowCount(view->rootIndex());
    const int columns = model->columnCount(view->rootIndex());
    for (int i = 0; i < rows * columns; ++i) {
        const int cell = last ? rows * columns - 1 - i : i;
        const QModelIndex index = model->index(cell / columns, cell % columns, view->rootIndex());
        if (takesInput(view, index))
            return index;
    }
    return {};
}

inline bool isBox(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QComboBox *>(w->parentWidget())
               && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QAbstractItemView *>(w);
}

// The boxes, lists and grids that are the window's own, in the order findChildren gives them:
// not an editor inside a grid, not a grid's frozen part, not the list a drop-down opens.
inline QList<QWidget *> boxesOf(QWidget *window)
{
    QList<QWidget *> boxes;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || !isBox(w))
            continue;
        bool inside = false;
        for (QWidget *up = w->parentWidget(); up && up != window && !inside; up = up->parentWidget())
            inside = qobject_cast<QAbstractItemView *>(up) || qobject_cast<QComboBox *>(up)
                     || qobject_cast<QAbstractSpinBox *>(up);
        if (!inside)
            boxes.append(w);
    }
    return boxes;
}

inline QString describe(QWidget *w)
{
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        text += QLatin1Char(' ') + w->objectName();
    const QString caption = w->property("text").toString();
    if (!caption.isEmpty())
        text += QStringLiteral(" \"") + plain(caption) + QLatin1Char('"');
    const QRect place(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return text + QStringLiteral(" at %1,%2").arg(place.x()).arg(place.y());
}

inline QList<Target> targetsOf(QWidget *window)
{
    QList<Target> targets;
    const QList<QWidget *> boxes = boxesOf(window);
    for (int i = 0; i < boxes.size(); ++i) {
        QWidget *w = boxes[i];
        if (w->focusPolicy() == Qt::NoFocus || !w->isEnabled())
            continue;
        reveal(w);
        if (!w->isVisible())
            continue;
        auto *view = qobject_cast<QAbstractItemView *>(w);
        if (!view || !inputCell(view, false).isValid()) {
            targets.append({Place::Box, i, describe(w)});
            continue;
        }
        targets.append({Place::Cell, i, describe(w) + QStringLiteral(" (first cell)")});
        if (inputCell(view, true) != inputCell(view, false))
            targets.append({Place::LastCell, i, describe(w) + QStringLiteral(" (last cell)")});
        targets.append({Place::Editor, i, describe(w) + QStringLiteral(" (editor)")});
    }
    return targets;
}

// What one Enter set going.
struct Outcome
{
    QStringList pressed;   // texts of the buttons pressed or clicked
    QStringList opened;    // titles of the windows shown
    bool finished = false; // the dialog was accepted or rejected
    bool closed = false;   // the window was hidden or went away
    bool moved = false;    // the focus or the active cell moved
    bool reached = true;   // the place could be reached at all
    bool textBox = false;  // the place is a text box that takes typing
    QString button;        // the button the focus went on to, where the clerk's next keys are lost
};

inline bool isButton(const QWidget *w)
{
    return qobject_cast<const QPushButton *>(w) || qobject_cast<const QToolButton *>(w);
}

// A box that only shows its text: the clerk can type nothing there.
inline bool isReadOnly(const QWidget *w)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(w))
        return line->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        return spin->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return plain->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(w))
        return text->isReadOnly();
    return false;
}

// Records the windows shown while it lives, and closes those shown modally so that the
// Enter that opened them returns.
class WindowWatch final : public QObject
{
public:
    explicit WindowWatch(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~WindowWatch() override { qApp->removeEventFilter(this); }
    QStringList opened;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || !w->isWindow() || w == m_window || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
            return false;
        opened.append(w->windowTitle().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->windowTitle());
        QPointer<QWidget> shown = w;
        QTimer::singleShot(0, w, [shown] {
            if (!shown)
                return;
            if (auto *dialog = qobject_cast<QDialog *>(shown.data()))
                dialog->reject();
            else
                shown->hide();
        });
        return false;
    }

private:
    QWidget *m_window;
};

inline void settle()
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// Puts the focus where the target is and presses Enter there.
inline Outcome pressEnter(QWidget *window, const Target &target)
{
    Outcome outcome;
    const QList<QWidget *> boxes = boxesOf(window);
    QWidget *w = target.ordinal < boxes.size() ? boxes[target.ordinal] : nullptr;
    if (!w) {
        outcome.reached = false;
        return outcome;
    }
    reveal(w);
    QApplication::setActiveWindow(window);
    auto *view = qobject_cast<QAbstractItemView *>(w);
    QModelIndex cell;
    if (view && target.place != Place::Box) {
        cell = inputCell(view, target.place == Place::LastCell);
        view->setFocus(Qt::OtherFocusReason);
        view->setCurrentIndex(cell);
        view->scrollTo(cell);
        if (target.place == Place::Editor) {
            view->edit(cell);
            QApplication::processEvents();
        }
    } else {
        w->setFocus(Qt::OtherFocusReason);
    }
    QApplication::processEvents();
    QWidget *focus = QApplication::focusWidget();
    const bool inPlace = focus && (focus == w || w->isAncestorOf(focus) || w->focusProxy() == focus);
    if (!inPlace || (target.place == Place::Editor && focus == w)) {
        outcome.reached = false;
        return outcome;
    }
    if (view && view->currentIndex() != cell && target.place != Place::Box) {
        // The window moved the cursor away at once (a cell it does not let the clerk enter).
        outcome.reached = false;
        return outcome;
    }

    QObject context;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        const QString text = plain(button->text()).isEmpty() ? describe(button) : plain(button->text());
        QObject::connect(button, &QAbstractButton::pressed, &context, [&outcome, text] {
            if (!outcome.pressed.contains(text))
                outcome.pressed.append(text);
        });
        QObject::connect(button, &QAbstractButton::clicked, &context, [&outcome, text] {
            if (!outcome.pressed.contains(text))
                outcome.pressed.append(text);
        });
    }
    if (auto *dialog = qobject_cast<QDialog *>(window))
        QObject::connect(dialog, &QDialog::finished, &context, [&outcome] { outcome.finished = true; });
    auto *line = qobject_cast<QLineEdit *>(w);
    outcome.textBox = line && !line->isReadOnly();
    QPointer<QWidget> alive = window;
    QPointer<QWidget> focusBefore = focus;
    const QModelIndex before = view ? view->currentIndex() : QModelIndex();
    {
        WindowWatch watch(window);
        QTest::keyClick(focus, Qt::Key_Return);
        settle();
        outcome.opened = watch.opened;
    }
    outcome.closed = !alive || !alive->isVisible();
    if (!outcome.closed) {
        QWidget *now = QApplication::focusWidget();
        outcome.moved = now != focusBefore.data() || (view && QPersistentModelIndex(before) != view->currentIndex());
        if (now != focusBefore.data() && isButton(now) && now->window() == alive.data())
            outcome.button = describe(now);
    }
    return outcome;
}

// Walks one window: its default is its own, and no Enter presses anything else; in a grid
// an Enter on a cell that is not being edited moves on. A window that an Enter changed (its
// default pressed, a window opened) is made anew for the next place.
inline void walk(const WindowCase &c)
{
    SCOPED_TRACE(c.name);
    std::unique_ptr<QWidget> window(c.open());
    ASSERT_TRUE(window);
    settle();
    QStringList defaults;
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->window() == window.get() && button->isDefault())
            defaults.append(plain(button->text()));
    EXPECT_EQ(defaults.join(QLatin1Char('|')).toStdString(), plain(c.defaultButton).toStdString())
        << "the default button";

    // A window of buttons alone (a notice, a progress window) has nowhere to press Enter in.
    const QList<Target> targets = targetsOf(window.get());
    int reached = 0;
    for (const Target &target : targets) {
        SCOPED_TRACE(target.what.toStdString());
        const Outcome outcome = pressEnter(window.get(), target);
        if (!outcome.reached)
            continue;
        ++reached;
        QStringList unasked = outcome.pressed;
        const bool defaultPressed = !c.defaultButton.isEmpty() && unasked.removeAll(plain(c.defaultButton)) > 0;
        EXPECT_TRUE(unasked.isEmpty()) << "Enter pressed " << unasked.join(QStringLiteral(", ")).toStdString();
        if (!defaultPressed) {
            EXPECT_FALSE(outcome.finished) << "Enter closed the dialog";
            EXPECT_TRUE(outcome.opened.isEmpty()) << "Enter opened " << outcome.opened.join(QStringLiteral(", ")).toStdString();
        }
        EXPECT_TRUE(outcome.button.isEmpty()
                    || (!c.enterReaches.isEmpty() && outcome.button.contains(QLatin1Char('"') + c.enterReaches + QLatin1Char('"'))))
            << "Enter put the focus on " << outcome.button.toStdString();
        if (c.boxesMoveOn && outcome.textBox && !defaultPressed) {
            EXPECT_TRUE(outcome.moved || outcome.closed) << "Enter in the box did not go on to the next field";
        }
        if (target.place == Place::Cell) {
            EXPECT_TRUE(outcome.moved || defaultPressed || outcome.closed || !outcome.opened.isEmpty())
                << "Enter on a cell moved nothing";
        }
        if (!outcome.pressed.isEmpty() || outcome.finished || outcome.closed || !outcome.opened.isEmpty()
            || !outcome.button.isEmpty()) {
            window.reset(c.open());
            ASSERT_TRUE(window);
            settle();
        }
    }
    EXPECT_EQ(reached > 0, !targets.isEmpty()) << "no place took the focus";
    ::testing::Test::RecordProperty("places", reached);
}

// A window opens with the focus in it, in an entry field when it has one (a box, a list, a
// grid: not a button or a read-only box, where what the clerk types at once is lost and Enter
// presses a button). A window that shows its text read-only and takes no entry (a hint, a
// locked view) may open in that text.
inline void checkOpeningFocus(const WindowCase &c)
{
    SCOPED_TRACE(c.name);
    std::unique_ptr<QWidget> window(c.open());
    ASSERT_TRUE(window);
    settle();
    QWidget *focus = QApplication::focusWidget();
    bool hasEntry = false;
    for (QWidget *w : boxesOf(window.get()))
        hasEntry = hasEntry || (w->focusPolicy() != Qt::NoFocus && w->isEnabled() && w->isVisible() && !isReadOnly(w));
    if (!hasEntry)
        return;
    ASSERT_NE(focus, nullptr) << "no focus";
    EXPECT_TRUE(focus == window.get() || window->isAncestorOf(focus)) << "the focus is in " << describe(focus).toStdString();
    EXPECT_FALSE(isButton(focus)) << "opened with the focus on " << describe(focus).toStdString();
    EXPECT_FALSE(isReadOnly(focus)) << "opened with the focus in the read-only " << describe(focus).toStdString();
    // Shown as after Tab: a check box or an option the window opens in shows that it has it.
    EXPECT_TRUE(focus->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        << "no focus mark shown on " << describe(focus).toStdString();
}

} // namespace enterprobe
