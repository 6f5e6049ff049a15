#pragma once

// A window's キャンセル, Esc and close box, each taken with nothing changed, with a change and
// いいえ at the question, and with a change and はい: asked only with a change, いいえ keeps the
// window open with the change on screen, はい closes it, and nothing reaches the records in any
// of them. The windows of the program and the libraries' dialogs share it: `check` for a
// window's own cases, `checkFound` for every dialog the build found in the headers of the tree
// (dialogclasses.h), each changed in its first field that takes a change, each also left after
// only its view changed (changeOnlyTheView), and, with a 適用, after what it stored
// (checkApplied).

#include <discardguard.h>
#include <entryguard.h>
#include <msgbox.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace discardprobe {

struct WindowCase
{
    std::string name;
    // Makes the window, loaded as its caller loads it, not yet shown.
    std::function<QDialog *()> open;
    // What the clerk changes, as the clerk does it (keys into a box, a cell's entry).
    std::function<void(QDialog &)> change;
    // Whether the change is still what the window shows.
    std::function<bool(QDialog &)> changeShown;
    // Whether the change reached the records the window edits.
    std::function<bool()> stored;
    // The window's own cancel button; empty when it has none.
    QString cancelButton = QStringLiteral("キャンセル");
    // Whether Esc closes the window (some dialogs of the import have no way back but the close box).
    bool escCloses = true;
    // Whether the close box throws the changes away (in some windows it stores, as OK).
    bool closeBoxDiscards = true;
};

// Types `text` into `field` key by key, as a keyboard or an input method gives it (QTest's
// keys are ASCII alone).
inline void type(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

enum class Way { Esc, Cancel, CloseBox };

inline const char *wayName(Way way)
{
    return way == Way::Esc ? "Esc" : way == Way::Cancel ? "キャンセル" : "close box";
}

inline QPushButton *buttonOf(QDialog &dialog, const QString &text)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Leaves the window the way asked: Esc where the focus is, a click on `cancel`, or the close
// box.
inline void leave(QDialog &dialog, Way way, QAbstractButton *cancel)
{
    switch (way) {
    case Way::Esc: {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && dialog.isAncestorOf(focus) ? focus : &dialog, Qt::Key_Escape);
        break;
    }
    case Way::Cancel:
        if (cancel)
            QTest::mouseClick(cancel, Qt::LeftButton);
        else
            ADD_FAILURE() << "no cancel button";
        break;
    case Way::CloseBox:
        dialog.close();
        break;
    }
    QApplication::processEvents();
}

inline void leave(QDialog &dialog, Way way, const QString &cancelButton)
{
    QPushButton *button = way == Way::Cancel ? buttonOf(dialog, cancelButton) : nullptr;
    if (way == Way::Cancel && !button)
        ADD_FAILURE() << "no button " << cancelButton.toStdString();
    else
        leave(dialog, way, button);
}

inline void check(const WindowCase &c)
{
    widgets::guardDiscards();
    enum Answer { Unchanged, KeepWorking, Discard };
    for (const Way way : {Way::Esc, Way::Cancel, Way::CloseBox}) {
        if ((way == Way::Cancel && c.cancelButton.isEmpty()) || (way == Way::Esc && !c.escCloses)
            || (way == Way::CloseBox && !c.closeBoxDiscards))
            continue;
        for (const Answer answer : {Unchanged, KeepWorking, Discard}) {
            SCOPED_TRACE(c.name + ", " + wayName(way)
                         + (answer == Unchanged ? ", unchanged" : answer == KeepWorking ? ", いいえ" : ", はい"));
            msgbox::scriptAnswers({answer == Discard ? msgbox::vbYes : msgbox::vbNo});
            std::unique_ptr<QDialog> dialog(c.open());
            dialog->show();
            QApplication::setActiveWindow(dialog.get());
            QApplication::processEvents();
            if (answer != Unchanged)
                c.change(*dialog);
            leave(*dialog, way, c.cancelButton);
            const QList<msgbox::Shown> shown = msgbox::shownMessages();
            if (answer == Unchanged) {
                EXPECT_TRUE(shown.isEmpty()) << "asked without a change";
                EXPECT_FALSE(dialog->isVisible());
            } else {
                ASSERT_EQ(shown.size(), 1) << "not asked once";
                EXPECT_EQ(shown[0].prompt, widgets::discardQuestion());
                EXPECT_EQ(shown[0].buttons, msgbox::vbYesNo + msgbox::vbQuestion + msgbox::vbDefaultButton2);
                EXPECT_EQ(shown[0].title, dialog->windowTitle());
                EXPECT_EQ(dialog->isVisible(), answer == KeepWorking);
                if (answer == KeepWorking) {
                    EXPECT_TRUE(c.changeShown(*dialog)) << "the change was lost";
                }
            }
            EXPECT_FALSE(c.stored()) << "a discarded change was stored";
            dialog.reset();
            msgbox::scriptAnswers({});
        }
    }
}

// How a table over every dialog opens a dialog class: as its caller opens it, not yet shown.
// A class without a default constructor, or one whose caller loads it before showing it (gives
// it edit access, shows a record), gets a specialization in the test; a class that is only the
// common part of other dialogs says so with kOwnWindow = false. Without either the table fails
// on the class, so that a new dialog is in it from the start.
template<typename Dialog>
struct Opener
{
    static constexpr bool kOwnWindow = true;
    static QDialog *open()
    {
        if constexpr (std::is_default_constructible_v<Dialog>)
            return new Dialog;
        else
            return nullptr;
    }
};

// How a test opens `Dialog`, written inside namespace discardprobe:
// OPENED_AS(frmNewSheet, { return new frmNewSheet(0); })
#define OPENED_AS(Dialog, ...)                                                                                       \
    template<>                                                                                                       \
    struct Opener<Dialog>                                                                                            \
    {                                                                                                                \
        static constexpr bool kOwnWindow = true;                                                                     \
        static QDialog *open() __VA_ARGS__                                                                           \
    };

struct FoundDialog
{
    std::string name;
    const QMetaObject *dialogClass = nullptr;
    bool ownWindow = true;
    std::function<QDialog *()> open;
};

template<typename Dialog>
FoundDialog found(const char *name)
{
    return {name, &Dialog::staticMetaObject, Opener<Dialog>::kOwnWindow, [] { return Opener<Dialog>::open(); }};
}

// Runs what is queued: a window's opening, a selection it queues as a field gets the focus.
inline void settle()
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

inline void showActive(QDialog &dialog)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    settle();
}

// The dialog's キャンセル: its button box's reject button, or a push button that reads キャンセル
// (its access key aside).
inline QAbstractButton *cancelButtonOf(QDialog &dialog)
{
    for (QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>()) {
        for (QAbstractButton *button : box->buttons())
            if (box->buttonRole(button) == QDialogButtonBox::RejectRole && button->window() == &dialog
                && button->isVisible())
                return button;
    }
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->window() == &dialog && button->isVisible()
            && button->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("キャンセル")))
            return button;
    }
    return nullptr;
}

// The first cell a clerk can type into or tick; none in a list that only offers choices.
inline QModelIndex firstEditableCell(const QAbstractItemView *view)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return {};
    const bool typed = view->editTriggers() != QAbstractItemView::NoEditTriggers;
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            const QModelIndex cell = model->index(row, column, view->rootIndex());
            const Qt::ItemFlags flags = cell.flags();
            const bool ticked = (flags & Qt::ItemIsUserCheckable) && cell.data(Qt::CheckStateRole).isValid();
            if ((flags & Qt::ItemIsEnabled) && (ticked || (typed && (flags & Qt::ItemIsEditable))))
                return cell;
        }
    }
    return {};
}

// Whether `widget` is a field of the dialog's own that a clerk could change: shown, enabled,
// reached by Tab, not a part of another field and not in another window.
inline bool changeableField(QDialog &dialog, QWidget *widget)
{
    if (widget->window() != &dialog || !widget->isVisible() || !widget->isEnabled()
        || !(widget->focusPolicy() & Qt::TabFocus))
        return false;
    for (QWidget *up = widget->parentWidget(); up && up != &dialog; up = up->parentWidget())
        if (qobject_cast<QComboBox *>(up) || qobject_cast<QAbstractSpinBox *>(up) || qobject_cast<QAbstractItemView *>(up))
            return false;
    if (const auto *line = qobject_cast<QLineEdit *>(widget))
        return !line->isReadOnly();
    if (const auto *text = qobject_cast<QTextEdit *>(widget))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (const auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        return !spin->isReadOnly();
    if (const auto *radio = qobject_cast<QRadioButton *>(widget))
        return !radio->isChecked();
    if (const auto *view = qobject_cast<QAbstractItemView *>(widget))
        return firstEditableCell(view).isValid();
    return qobject_cast<QComboBox *>(widget) || qobject_cast<QCheckBox *>(widget);
}

// Changes `field` as the clerk does, the focus come by Tab: a box gets a 1 typed at the end of
// its text (`attempt` 0) or at its start (1), a drop-down another item, a spin box a step, a
// check box or option button a Space, a grid a 1 typed into its first cell that takes one and
// Enter, or a Space on its first cell with a tick. False when there is no other way to try.
inline bool changeBy(QWidget *field, int attempt)
{
    field->setFocus(Qt::TabFocusReason);
    settle();
    const bool typed = qobject_cast<QLineEdit *>(field) || qobject_cast<QTextEdit *>(field)
                       || qobject_cast<QPlainTextEdit *>(field)
                       || (qobject_cast<QComboBox *>(field) && static_cast<QComboBox *>(field)->isEditable());
    if (attempt > (typed ? 1 : 0))
        return false;
    if (auto *view = qobject_cast<QAbstractItemView *>(field)) {
        const QModelIndex cell = firstEditableCell(view);
        view->setCurrentIndex(cell);
        QTest::keyClick(view, (cell.flags() & Qt::ItemIsEditable) ? Qt::Key_F2 : Qt::Key_Space);
        if (QWidget *editor = QApplication::focusWidget(); editor && view->viewport()->isAncestorOf(editor)) {
            QTest::keyClick(editor, Qt::Key_End);
            QTest::keyClicks(editor, QStringLiteral("1"));
            QTest::keyClick(editor, Qt::Key_Return);
        }
    } else if (typed) {
        QTest::keyClick(field, attempt == 0 ? Qt::Key_End : Qt::Key_Home);
        QTest::keyClicks(field, QStringLiteral("1"));
    } else if (auto *combo = qobject_cast<QComboBox *>(field)) {
        QTest::keyClick(combo, combo->currentIndex() == combo->count() - 1 ? Qt::Key_Home : Qt::Key_End);
    } else if (qobject_cast<QAbstractSpinBox *>(field)) {
        QTest::keyClick(field, Qt::Key_PageUp);
    } else {
        QTest::keyClick(field, Qt::Key_Space);
    }
    settle();
    return true;
}

// Where the clerk is: the field with the focus, its cursor and what it has selected.
struct Place
{
    QPointer<QWidget> focus;
    int cursor = -1;
    QString selected;
    QModelIndex cell;
};

inline Place placeNow()
{
    Place place;
    place.focus = QApplication::focusWidget();
    QWidget *focus = place.focus;
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        focus = combo->lineEdit();
    if (auto *line = qobject_cast<QLineEdit *>(focus)) {
        place.cursor = line->cursorPosition();
        place.selected = line->selectedText();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus)) {
        place.cursor = plain->textCursor().position();
        place.selected = plain->textCursor().selectedText();
    } else if (auto *view = qobject_cast<QAbstractItemView *>(focus)) {
        place.cell = view->currentIndex();
    }
    return place;
}

// The first field, in the order of Tab, that takes a change which the dialog holds once the
// entry has ended (as a click on キャンセル ends it); nullptr when none does. `any` tells whether
// the dialog has a field that could be changed at all.
inline QWidget *changeFirstField(QDialog &dialog, bool &any)
{
    any = false;
    QList<QWidget *> chain;
    for (QWidget *w = dialog.nextInFocusChain(); w && w != &dialog && !chain.contains(w); w = w->nextInFocusChain())
        chain.append(w);
    for (QWidget *field : std::as_const(chain)) {
        if (!changeableField(dialog, field))
            continue;
        any = true;
        for (int attempt = 0; dialog.isVisible() && changeBy(field, attempt); ++attempt) {
            widgets::endOpenEntry(&dialog);
            settle();
            if (!dialog.isVisible() || !widgets::holdsChanges(&dialog))
                continue;
            // The clerk goes on typing where the change ended: the cursor at the end, nothing
            // selected.
            if (QWidget *focus = QApplication::focusWidget(); focus && placeNow().cursor >= 0) {
                QTest::keyClick(focus, Qt::Key_End);
                settle();
            }
            return field;
        }
    }
    return nullptr;
}

// What the message boxes that came while `act` ran said, and what `dialog` held as each came;
// each was answered with Enter, as a clerk takes the default answer.
struct Said
{
    QString text, title;
    bool noTheDefault = false;
    QString values;
};

// The values of a dialog's fields as one text, to compare and to show.
inline QString valuesOf(const QDialog &dialog)
{
    return widgets::entryValues(&dialog).join(QLatin1Char('|'));
}

inline QList<Said> answeringWithEnter(const QDialog &dialog, const std::function<void()> &act)
{
    QList<Said> said;
    QSet<QObject *> answered;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Answered once it has the keyboard, as the clerk sees it: the window under it has lost
        // the focus then.
        if (!box || !box->isVisible() || answered.contains(box) || QApplication::activeWindow() != box)
            return;
        answered.insert(box);
        said.append({box->text(), box->windowTitle(),
                     box->button(QMessageBox::No) && box->defaultButton() == box->button(QMessageBox::No),
                     valuesOf(dialog)});
        QTest::keyClick(box, Qt::Key_Return);
    });
    watch.start();
    act();
    watch.stop();
    return said;
}

inline bool asksToDiscard(const QList<Said> &said)
{
    return std::any_of(said.cbegin(), said.cend(),
                       [](const Said &s) { return s.text == widgets::discardQuestion(); });
}

// The head of every list and grid a clerk clicks: each section, at its middle.
inline void clickEveryHead(QHeaderView *header)
{
    if (!header->isVisible() || !header->sectionsClickable())
        return;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
            continue;
        const int middle = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        if (middle < 0 || middle >= (header->orientation() == Qt::Horizontal ? header->viewport()->width()
                                                                                 : header->viewport()->height()))
            continue;
        const QPoint at = header->orientation() == Qt::Horizontal ? QPoint(middle, header->height() / 2)
                                                                    : QPoint(header->width() / 2, middle);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        settle();
    }
}

// Whether `box` is one to search with, as its caption says.
inline bool searchBox(const QLineEdit *box)
{
    for (const QLabel *label : box->window()->findChildren<QLabel *>())
        if (label->buddy() == box && label->text().contains(QStringLiteral("検索")))
            return true;
    return false;
}

// Does in `dialog`, as the clerk does, what only changes the view: shows every tab, sorts every
// list by each of its heads, searches with every search box (a text and Enter), scrolls every
// list, grid and page to its end, makes the last row of every list current and selects it, and
// selects the text of every box. Says what it did.
inline QStringList changeOnlyTheView(QDialog &dialog)
{
    QStringList done;
    const auto own = [&dialog](const QWidget *widget) {
        return widget->window() == &dialog && widget->isVisible() && widget->isEnabled();
    };
    for (QTabBar *tabs : dialog.findChildren<QTabBar *>()) {
        for (int tab = 0; own(tabs) && tab < tabs->count(); ++tab) {
            if (!tabs->isTabEnabled(tab) || !tabs->isTabVisible(tab))
                continue;
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
            if (tabs->currentIndex() != tab)
                tabs->setCurrentIndex(tab);  // scrolled out of the bar
            settle();
            done.append(QStringLiteral("tab ") + tabs->tabText(tab));
        }
    }
    for (QAbstractItemView *view : dialog.findChildren<QAbstractItemView *>()) {
        if (qobject_cast<QHeaderView *>(view) || !own(view))
            continue;
        const QAbstractItemModel *model = view->model();
        const auto order = [view, model] {
            QStringList rows;
            for (int row = 0; model && row < model->rowCount(view->rootIndex()); ++row)
                rows.append(model->index(row, 0, view->rootIndex()).data().toString());
            return rows;
        };
        const QStringList opened = order();
        QHeaderView *heads = nullptr;
        if (auto *table = qobject_cast<QTableView *>(view)) {
            clickEveryHead(table->verticalHeader());
            heads = table->horizontalHeader();
        } else if (auto *tree = qobject_cast<QTreeView *>(view)) {
            heads = tree->header();
        }
        if (heads && heads->isVisible() && heads->sectionsClickable()) {
            clickEveryHead(heads);
            // A list that sorts ends in another order than it opened with.
            for (int again = 0; again < 2 && order() == opened && !heads->isSectionHidden(0); ++again) {
                QTest::mouseClick(heads->viewport(), Qt::LeftButton, {},
                                  QPoint(heads->sectionViewportPosition(0) + heads->sectionSize(0) / 2, heads->height() / 2));
                settle();
            }
            if (order() != opened)
                done.append(QStringLiteral("sorted"));
        }
        if (model && model->rowCount(view->rootIndex()) > 0 && own(view)) {
            // The last row becomes the current one: a tree's last node shown is clicked, in
            // other lists and grids the clerk goes there by keys (a click ticks some lists).
            if (auto *tree = qobject_cast<QTreeView *>(view)) {
                QModelIndex last = model->index(model->rowCount(view->rootIndex()) - 1, 0, view->rootIndex());
                while (tree->isExpanded(last) && model->rowCount(last) > 0)
                    last = model->index(model->rowCount(last) - 1, 0, last);
                tree->scrollTo(last);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(last).center());
            } else {
                view->setFocus(Qt::TabFocusReason);
                QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
            }
            settle();
            done.append(QStringLiteral("list of %1 rows").arg(model->rowCount(view->rootIndex())));
        }
    }
    for (QLineEdit *box : dialog.findChildren<QLineEdit *>()) {
        if (!own(box) || box->isReadOnly() || !searchBox(box))
            continue;
        box->setFocus(Qt::TabFocusReason);
        settle();
        type(box, QStringLiteral("建"));
        QTest::keyClick(box, Qt::Key_Return);
        settle();
        done.append(QStringLiteral("search"));
    }
    for (QAbstractScrollArea *area : dialog.findChildren<QAbstractScrollArea *>()) {
        if (!own(area))
            continue;
        for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            bar->setValue(bar->maximum());
    }
    for (QLineEdit *box : dialog.findChildren<QLineEdit *>()) {
        if (own(box))
            box->selectAll();
    }
    settle();
    return done;
}

// The dialog's 適用: a button that stores what the dialog holds and leaves it open.
inline QAbstractButton *applyButtonOf(QDialog &dialog)
{
    for (QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>()) {
        for (QAbstractButton *button : box->buttons())
            if (box->buttonRole(button) == QDialogButtonBox::ApplyRole && button->window() == &dialog)
                return button;
    }
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->window() == &dialog && button->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("適用")))
            return button;
    }
    return nullptr;
}

// A dialog that stores without closing (its 適用): what it stored is no change, so leaving it
// asks nothing; a change made after that is asked about again.
inline void checkApplied(const FoundDialog &c, widgets::Leaving leaving)
{
    msgbox::scriptAnswers({});
    std::unique_ptr<QDialog> dialog(c.open());
    showActive(*dialog);
    QAbstractButton *apply = applyButtonOf(*dialog);
    if (!apply)
        return;
    SCOPED_TRACE("適用");
    bool any = false;
    QWidget *field = changeFirstField(*dialog, any);
    if (!field || leaving != widgets::Leaving::Discards)
        return;
    ASSERT_TRUE(apply->isEnabled()) << "適用 not offered after a change";
    QTest::mouseClick(apply, Qt::LeftButton);
    settle();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_FALSE(widgets::holdsChanges(dialog.get())) << "what was applied counts as a change";
    QWidget *again = changeFirstField(*dialog, any);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(widgets::holdsChanges(dialog.get())) << "a change after 適用 is none";
    msgbox::scriptAnswers({msgbox::vbYes});
    leave(*dialog, Way::Esc, nullptr);
    EXPECT_EQ(msgbox::shownMessages().size(), 1) << "not asked about the change after 適用";
    EXPECT_FALSE(dialog->isVisible());

    msgbox::scriptAnswers({});
    dialog.reset(c.open());
    showActive(*dialog);
    changeFirstField(*dialog, any);
    QTest::mouseClick(applyButtonOf(*dialog), Qt::LeftButton);
    settle();
    leave(*dialog, Way::Esc, nullptr);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty()) << "asked to discard what 適用 stored";
    EXPECT_FALSE(dialog->isVisible());
}

// Every way out of a dialog found in the tree: unchanged, it asks nothing; with a change the
// clerk made in its first field that takes one, each way that closes it unchanged asks first
// (unless `leaving`, what the test says of its class, keeps what it holds that way); いいえ, the
// default, keeps the dialog with every value, the focus in the field where it was, its cursor
// where it was and nothing selected; はい then closes it.
inline void checkFound(const FoundDialog &c, widgets::Leaving leaving)
{
    widgets::guardDiscards();
    SCOPED_TRACE(c.name);
    if (!c.ownWindow)
        return;
    bool changeable = true;
    for (const Way way : {Way::Esc, Way::Cancel, Way::CloseBox}) {
        SCOPED_TRACE(wayName(way));
        msgbox::scriptAnswers({});  // what a dialog says as it opens is not the matter here
        std::unique_ptr<QDialog> unchanged(c.open());
        if (!unchanged) {
            ADD_FAILURE() << c.name << ": no way to open it: give it an Opener as its caller opens it";
            return;
        }
        showActive(*unchanged);
        QAbstractButton *cancel = cancelButtonOf(*unchanged);
        if (way == Way::Cancel && !cancel)
            continue;
        msgbox::scriptAnswers({});
        leave(*unchanged, way, cancel);
        EXPECT_TRUE(msgbox::shownMessages().isEmpty()) << "asked without a change: "
                                                       << msgbox::shownMessages().value(0).prompt.toStdString();
        const bool closes = !unchanged->isVisible();
        unchanged.reset();

        // What only changes the view is no change.
        {
            std::unique_ptr<QDialog> viewed(c.open());
            showActive(*viewed);
            msgbox::scriptAnswers({});  // a search's own messages take their default answer
            const QStringList done = changeOnlyTheView(*viewed);
            SCOPED_TRACE("after " + done.join(QStringLiteral(", ")).toStdString());
            msgbox::scriptAnswers({});
            QApplication::setActiveWindow(viewed.get());
            leave(*viewed, way, cancelButtonOf(*viewed));
            EXPECT_TRUE(std::none_of(msgbox::shownMessages().cbegin(), msgbox::shownMessages().cend(),
                                     [](const msgbox::Shown &shown) { return shown.prompt == widgets::discardQuestion(); }))
                << "asked when only the view changed";
            EXPECT_EQ(!viewed->isVisible(), closes) << "the view's change kept the dialog open";
        }
        if (!changeable)
            continue;

        std::unique_ptr<QDialog> dialog(c.open());
        showActive(*dialog);
        bool any = false;
        QWidget *field = changeFirstField(*dialog, any);
        if (!field) {
            // A dialog whose leaving keeps what it holds has nothing to ask about either way.
            if (leaving != widgets::Leaving::Keeps) {
                EXPECT_FALSE(any) << "no field took a change: give it an Opener that loads it as its caller does";
            }
            changeable = false;
            continue;
        }
        const QString values = valuesOf(*dialog);
        const Place before = placeNow();
        msgbox::resetScript();
        const QList<Said> said = answeringWithEnter(*dialog, [&] { leave(*dialog, way, cancelButtonOf(*dialog)); });
        const bool keeps = leaving == widgets::Leaving::Keeps
                           || (way == Way::CloseBox && leaving == widgets::Leaving::CloseBoxKeeps);
        if (!closes || keeps) {
            EXPECT_FALSE(asksToDiscard(said)) << "asked where leaving keeps or does not close";
            EXPECT_TRUE(dialog->isVisible() || !said.isEmpty() || keeps) << "closed with a change, unasked";
            EXPECT_TRUE(!keeps || !closes || !dialog->isVisible()) << "a window that keeps what it holds stayed";
            continue;
        }
        ASSERT_EQ(said.size(), 1) << "not asked once: " << (said.isEmpty() ? "" : said[0].text.toStdString());
        EXPECT_EQ(said[0].text, widgets::discardQuestion());
        const QString title = dialog->windowTitle();
        EXPECT_EQ(said[0].title, title.isEmpty() ? QCoreApplication::applicationName() : title);
        EXPECT_TRUE(said[0].noTheDefault);
        // Leaving by Esc or the close box leaves the field's entry open: asked over what the clerk
        // typed. A click on キャンセル ended the entry, as a click anywhere does.
        if (way != Way::Cancel) {
            EXPECT_EQ(said[0].values.toStdString(), values.toStdString()) << "the entry ended as the question came";
        }
        ASSERT_TRUE(dialog->isVisible()) << "closed on いいえ";
        // The window comes back to the front, as the desktop gives it back after the question.
        QApplication::setActiveWindow(dialog.get());
        settle();
        EXPECT_EQ(valuesOf(*dialog).toStdString(), said[0].values.toStdString()) << "a value changed on いいえ";
        const Place after = placeNow();
        EXPECT_EQ(after.focus, before.focus) << "the focus moved from "
                                             << (before.focus ? before.focus->metaObject()->className() : "none")
                                             << " to " << (after.focus ? after.focus->metaObject()->className() : "none");
        EXPECT_EQ(after.cursor, before.cursor);
        EXPECT_EQ(after.selected, before.selected) << "a selection the clerk did not make";
        EXPECT_EQ(after.cell, before.cell);

        msgbox::scriptAnswers({msgbox::vbYes});
        leave(*dialog, way, cancelButtonOf(*dialog));
        EXPECT_FALSE(dialog->isVisible()) << "still open after はい";
        EXPECT_EQ(msgbox::shownMessages().size(), 1);
    }
    checkApplied(c, leaving);
    msgbox::resetScript();
}

// A dialog whose leaving keeps what it holds, named by the test: every way out, or the close box
// alone ("closeBoxKeeps").
struct Keeping
{
    const char *name;
    widgets::Leaving leaving;
};

// checkFound for every dialog the scan found; first, that it found `known`, dialogs the part
// of the tree is known to have: a scan that misses them is broken, and its table proves nothing.
// What leaving each dialog does is the test's own word: `keeping` names the dialogs whose leaving
// keeps what they hold, every other throws its changes away. Each dialog's class declares the
// same (Q_CLASSINFO("leaving", ...), which the guard reads), so that a declaration removed or
// added without the test is seen, and the ways out are judged by the test's word.
inline void checkEveryFound(const std::vector<FoundDialog> &dialogs, std::initializer_list<const char *> known,
                            std::initializer_list<Keeping> keeping)
{
    for (const char *name : known) {
        EXPECT_TRUE(std::any_of(dialogs.cbegin(), dialogs.cend(), [name](const FoundDialog &d) { return d.name == name; }))
            << "not found: " << name;
    }
    const auto said = [](widgets::Leaving leaving) {
        switch (leaving) {
        case widgets::Leaving::Keeps:
            return "keeps";
        case widgets::Leaving::CloseBoxKeeps:
            return "closeBoxKeeps";
        case widgets::Leaving::Discards:
            break;
        }
        return "discards";
    };
    for (const Keeping &k : keeping) {
        EXPECT_TRUE(std::any_of(dialogs.cbegin(), dialogs.cend(), [&k](const FoundDialog &d) { return d.name == k.name; }))
            << "not found: " << k.name << ", named as one whose leaving keeps what it holds";
    }
    for (const FoundDialog &dialog : dialogs) {
        widgets::Leaving leaving = widgets::Leaving::Discards;
        for (const Keeping &k : keeping)
            if (dialog.name == k.name)
                leaving = k.leaving;
        EXPECT_STREQ(said(widgets::leavingOf(dialog.dialogClass)), said(leaving))
            << dialog.name << " declares a leaving other than the test names";
        checkFound(dialog, leaving);
    }
}

} // namespace discardprobe
