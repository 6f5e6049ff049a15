// After a dialog opened from a field of a document window or of the roster closes, the keys are
// at that field again: the box, or the grid on its cell. Every document window is walked for
// the fields a double-click opens a dialog from (and the roster for its single editor, opened
// from its toolbar, also as the roster opens, before the clerk gave any field the keys); each
// such dialog is then left every way a clerk leaves it, on the tests' own desktop with a real
// window manager, whose activation rules decide where the keys go.

#include "clerk.h"
#include "desktopfixture.h"

#include <discardguard.h>
#include <frmMeibomaster.h>

#include "entrywalk.h"
#include "shellfixture.h"

#include <enterprobe.h>

#include <QAbstractItemView>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace {

// A field of a document window a dialog opens from: a box, or a cell of a grid.
struct Field
{
    QString where;
    QPointer<QWidget> widget;
    int row = -1;
    int column = -1;
    // How the clerk opens the dialog from the field; a double-click on it when not given.
    std::function<void()> open;

    QAbstractItemView *view() const { return qobject_cast<QAbstractItemView *>(widget.data()); }
    QModelIndex cell() const { return view() ? view()->model()->index(row, column, view()->rootIndex()) : QModelIndex(); }

    // The field gets the keys, as the clerk's click or arrow keys give them.
    void focus() const
    {
        if (QAbstractItemView *grid = view()) {
            grid->scrollTo(cell());
            grid->setCurrentIndex(cell());
        } else {
            enterprobe::reveal(widget);
        }
        widget->setFocus(Qt::OtherFocusReason);
    }
    QPoint centre() const
    {
        if (QAbstractItemView *grid = view())
            return grid->viewport()->mapToGlobal(grid->visualRect(cell()).center());
        return widget->mapToGlobal(widget->rect().center());
    }
    // Whether the keys are at the field: the box itself, or the grid (or its cell's editor)
    // on its cell. The single editor leaves the roster on the row of the person shown.
    bool hasTheKeys(bool rowOnly) const
    {
        QWidget *focus = QApplication::focusWidget();
        if (!widget || !focus)
            return false;
        if (QAbstractItemView *grid = view()) {
            const QModelIndex now = grid->currentIndex();
            return (focus == grid || grid->isAncestorOf(focus)) && now.row() == row && (rowOnly || now.column() == column);
        }
        return focus == widget;
    }
};

// The dialog a field opened, and the field as found.
struct FieldDialog
{
    Field field;
    QString dialog;
};

// The dialog shown over the main window, if any.
QDialog *openDialog()
{
    return qobject_cast<QDialog *>(QApplication::activeModalWidget());
}

// The fields of `window` the clerk double-clicks: its boxes, and the first shown cell of every
// column of its grids (a column the clerk cannot type into may open a dialog all the same).
QList<Field> fieldsOf(QWidget *window, const QString &title)
{
    QList<Field> fields;
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (enterprobe::isBox(box) && !box->isReadOnly() && box->isEnabled() && box->isVisibleTo(window)
            && !qobject_cast<QAbstractItemView *>(box->parentWidget() ? box->parentWidget()->parentWidget() : nullptr))
            fields.append({title + QLatin1Char(' ') + box->objectName(), box, -1, -1, {}});
    }
    for (QTableView *grid : window->findChildren<QTableView *>()) {
        const QAbstractItemModel *model = grid->model();
        if (!model || !grid->isVisibleTo(window) || !grid->isEnabled())
            continue;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            // The first cell that takes input, else the first the clerk can click.
            int first = -1;
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex cell = model->index(row, column);
                if (grid->isRowHidden(row) || !(cell.flags() & Qt::ItemIsEnabled))
                    continue;
                if (first < 0)
                    first = row;
                if (enterprobe::takesInput(grid, cell)) {
                    first = row;
                    break;
                }
            }
            if (first >= 0)
                fields.append({QStringLiteral("%1 %2 column %3").arg(title, grid->objectName()).arg(column), grid, first, column, {}});
        }
    }
    return fields;
}

// Double-clicks each field and notes the dialog that opens (closed again at once), one field for
// each dialog a grid or the window's boxes open.
QList<FieldDialog> dialogsOpenedFrom(QWidget *window, const QString &title)
{
    QList<FieldDialog> found;
    QStringList seen;
    for (const Field &field : fieldsOf(window, title)) {
        QString opened;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            QDialog *dialog = openDialog();
            if (!dialog)
                return;
            opened = QString::fromLatin1(dialog->metaObject()->className());
            dialog->done(QDialog::Rejected);
        });
        // A click on a cell may start its editor before the second click comes: that
        // editor is left as it was, and the double-click tried once more.
        for (int attempt = 0; attempt < 2 && opened.isEmpty(); ++attempt) {
            field.focus();
            watch.start();
            QWidget *target = field.view() ? field.view()->viewport() : field.widget.data();
            const QPoint at = target->mapFromGlobal(field.centre());
            // The events of a real double-click: a click, then a press that is a double-click.
            QTest::mouseClick(target, Qt::LeftButton, {}, at);
            QTest::mousePress(target, Qt::LeftButton, {}, at);
            QMouseEvent twice(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(target, &twice);
            if (target)
                QTest::mouseRelease(target, Qt::LeftButton, {}, at);
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            watch.stop();
            if (QWidget *focus = QApplication::focusWidget(); focus && field.view() && field.widget->isAncestorOf(focus))
                QTest::keyClick(focus, Qt::Key_Escape);
        }
        const QString key = (field.view() ? field.widget->objectName() : QStringLiteral("box")) + QLatin1Char(' ') + opened;
        if (opened.isEmpty() || seen.contains(key))
            continue;
        seen << key;
        found.append({field, opened});
    }
    return found;
}

// A button of `dialog` whose caption begins with one of `captions`.
QPushButton *button(QDialog *dialog, const QStringList &captions)
{
    for (const QString &caption : captions) {
        for (QPushButton *candidate : dialog->findChildren<QPushButton *>()) {
            if (candidate->isVisible() && candidate->isEnabled()
                && candidate->text().remove(QLatin1Char('&')).startsWith(caption))
                return candidate;
        }
    }
    return nullptr;
}

// The clerk changes what `dialog` holds: a tick on the first item of a list of choices (the
// pickers), else keys typed from the field it opens on.
void change(QDialog *dialog)
{
    for (QListWidget *list : dialog->findChildren<QListWidget *>()) {
        QListWidgetItem *first = list->count() > 0 ? list->item(0) : nullptr;
        if (!list->isVisible() || !first || !(first->flags() & Qt::ItemIsUserCheckable))
            continue;
        clickAt(list->viewport()->mapToGlobal(list->visualItemRect(first).center()));
        return;
    }
    // The date dialog opens on its era or on a digit; a digit typed may be the one shown: the
    // digit after it, one on.
    // A digit typed in a grid's cell is the cell's once the entry ends.
    if (dialog->inherits("frmInputDate"))
        keys({QStringLiteral("Tab"), QStringLiteral("Up")});
    else if (qobject_cast<QAbstractItemView *>(QApplication::focusWidget()))
        keys({QStringLiteral("1"), QStringLiteral("Return")});
    else
        keys({QStringLiteral("1")});
}

// Whether `dialog` holds anything leaving it throws away, so that it may ask.
bool mayAsk(const QDialog *dialog)
{
    return widgets::leavingOf(dialog->metaObject()) != widgets::Leaving::Keeps && !widgets::entryValues(dialog).isEmpty();
}

class FocusInOpener : public DesktopDocumentsFixture
{
protected:
    void SetUp() override
    {
        DesktopDocumentsFixture::SetUp();
        if (!started())
            return;
        useMunicipalityTable(QStringLiteral("focuslookups"));
        if (HasFatalFailure())
            return;
        // The picker opens on the municipality last chosen, so that its 選択 has one to take.
        WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CityCode"), QStringLiteral("13101"));
        waitForTheKeys();
    }

    // Opens the dialog from `field` and leaves it `way`; the keys must come back to the field.
    // False when the dialog offers no such way out (no OK button).
    // `asOpened`: the keys are where the window put them, not given to the field first.
    bool leave(const FieldDialog &found, Way way, bool rowOnly, bool asOpened = false)
    {
        const Field &field = found.field;
        if (!asOpened)
            field.focus();
        QPointer<QDialog> dialog;
        bool offered = true;
        bool asking = false;  // whether the dialog holds a change and asks before it goes
        Clerk clerk;
        clerk.then(QStringLiteral("the field has the keys"),
                   [&] { return ::hasTheKeys(m_main.get()) && (asOpened || field.hasTheKeys(false)); },
                   [&] {
                       if (field.open)
                           field.open();
                       else
                           doubleClickAt(field.centre());
                   });
        clerk.then(QStringLiteral("the dialog has the keys"),
                   [&] {
                       dialog = openDialog();
                       return dialog && ::hasTheKeys(dialog) && dialog->metaObject()->className() == found.dialog;
                   },
                   [&] {
                       asking = (way == Way::Yes || way == Way::No) && mayAsk(dialog);
                       if (asking)
                           change(dialog);
                   });
        clerk.then(QStringLiteral("the dialog holds a change"), [&] { return !asking || widgets::holdsChanges(dialog); },
                   [&] {
                       QPushButton *target = nullptr;
                       switch (way) {
                       case Way::Ok:
                           target = button(dialog, {QStringLiteral("OK"), QStringLiteral("選択")});
                           break;
                       case Way::Cancel:
                           target = button(dialog, {QStringLiteral("キャンセル")});
                           break;
                       case Way::CloseBox: closeBox(); return;
                       case Way::Esc: keys({QStringLiteral("Escape")}); return;
                       case Way::Yes:
                       case Way::No:
                           if (asking) {
                               keys({QStringLiteral("Escape")});
                               return;
                           }
                           break;
                       }
                       if (target) {
                           click(target);
                       } else {
                           // No such way out: the dialog is taken down as it came, and the
                           // keys must still come back.
                           offered = false;
                           dialog->done(QDialog::Rejected);
                       }
                   });
        clerk.then(QStringLiteral("the question has the keys"), [&] { return !asking || question() != nullptr; },
                   [&] {
                       if (asking)
                           keys({way == Way::Yes ? QStringLiteral("alt+y") : QStringLiteral("Return")});
                   });
        if (way == Way::No) {
            // The dialog goes on; then the clerk leaves it after all.
            clerk.then(QStringLiteral("the dialog has the keys again"),
                       [&] { return !asking || (!question() && ::hasTheKeys(dialog)); },
                       [&] {
                           if (asking)
                               keys({QStringLiteral("Escape")});
                       });
            clerk.then(QStringLiteral("the question has the keys again"), [&] { return !asking || question() != nullptr; },
                       [&] {
                           if (asking)
                               keys({QStringLiteral("alt+y")});
                       });
        }
        clerk.then(QStringLiteral("the field has the keys again"), [&] {
            return (!dialog || !dialog->isVisible()) && !openDialog() && ::hasTheKeys(m_main.get())
                   && field.hasTheKeys(rowOnly);
        });
        QString stuck;
        QWidget *focus = nullptr;
        const bool done = clerk.run(stuck);
        focus = QApplication::focusWidget();
        EXPECT_TRUE(done) << "waited in vain: " << stuck.toStdString() << "; the keys are with "
                          << (focus ? focus->metaObject()->className() + std::string(" ") + focus->objectName().toStdString()
                                    : std::string("no field"))
                          << " of "
                          << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString()
                                                           : std::string("no window"));
        if (QAbstractItemView *grid = field.view(); grid && grid->isAncestorOf(QApplication::focusWidget()))
            keys({QStringLiteral("Escape")});
        return offered;
    }

    QStringList walk(bool rosterOnly);
};

} // namespace

// The walk of the document windows (`rosterOnly` false) or of the roster (true): each dialog that
// opens from a field is left every way there is; gives what was walked, one line each. Split in
// two, so that each half has the time a loaded machine needs.
QStringList FocusInOpener::walk(bool rosterOnly)
{
    msgbox::scriptAnswers({});
    QStringList walked;
    forEveryDocumentWindow([&](QWidget *window, const QString &title) {
        // The windows show one at a time: each is walked while it is open.
        QApplication::processEvents();
        QToolButton *single = nullptr;
        auto *roster = qobject_cast<frmMeibomaster *>(window);
        if ((roster != nullptr) != rosterOnly)
            return;
        if (roster) {
            for (QToolBar *bar : roster->findChildren<QToolBar *>())
                for (QAction *action : bar->actions())
                    if (action->objectName() == QStringLiteral("single"))
                        single = qobject_cast<QToolButton *>(bar->widgetForAction(action));
            ASSERT_NE(single, nullptr);
            // 単票入力 on the toolbar of the roster as it opened, before the clerk touched a
            // field: its grid has the keys, and has them again on the first person's row.
            msgbox::resetScript();
            const FieldDialog opened{{title + QStringLiteral(" 単票入力 as opened"), roster->grid(), 0, 0, [single] { click(single); }},
                                     QStringLiteral("frmMeiboMasterSingle")};
            walked << opened.field.where + QStringLiteral(": ") + opened.dialog;
            for (const auto &way : kWays) {
                SCOPED_TRACE(opened.field.where.toStdString() + " " + way.what);
                leave(opened, way.way, true, true);
            }
            msgbox::scriptAnswers({});
        }
        QList<FieldDialog> dialogs = dialogsOpenedFrom(window, title);
        if (roster) {
            // 単票入力 on the toolbar, with the keys on the second person's name.
            Field name{title + QStringLiteral(" 単票入力"), roster->grid(), 1, 1,
                       [single] { click(single); }};
            dialogs.append({name, QStringLiteral("frmMeiboMasterSingle")});
        }
        msgbox::resetScript();
        for (const FieldDialog &dialog : dialogs) {
            walked << dialog.field.where + QStringLiteral(": ") + dialog.dialog;
            for (const auto &way : kWays) {
                SCOPED_TRACE(dialog.field.where.toStdString() + " " + dialog.dialog.toStdString() + " " + way.what);
                const bool offered = leave(dialog, way.way, dialog.field.open != nullptr);
                if (!offered)
                    walked << QStringLiteral("  (no %1)").arg(QString::fromUtf8(way.what));
            }
        }
        msgbox::scriptAnswers({});
    });
    std::cout << walked.join(QLatin1Char('\n')).toStdString() << std::endl;
    return walked;
}

// The walk found the dialogs the clerk meets: the office list's address picker, the date dialog
// from a grid of a document.
TEST_F(FocusInOpener, EveryDialogOpenedFromAFieldOfADocumentGivesTheKeysBackToThatField)
{
    const QStringList walked = walk(false);
    for (const char *expected : {"様式４ 営業所一覧表 ssItiran0 column 2: frmSelectAddress", "変更届別表 sprTourokuData column 2: frmInputDate"}) {
        EXPECT_TRUE(walked.contains(QString::fromUtf8(expected)))
            << expected << " not walked: " << walked.join(QStringLiteral(", ")).toStdString();
    }
}

// The same for the roster: its date dialog, its pickers and its single editor, from its toolbar
// also as the roster opens.
TEST_F(FocusInOpener, EveryDialogOpenedFromAFieldOfTheRosterGivesTheKeysBackToThatField)
{
    const QStringList walked = walk(true);
    for (const char *expected : {"職員名簿 ssMeibo column 5: frmInputDate", "職員名簿 ssMeibo column 9: frmSikakuSel",
                                 "職員名簿 ssMeibo column 19: frmSelCode", "職員名簿 ssMeibo column 21: frmMeiboSennin",
                                 "職員名簿 単票入力 as opened: frmMeiboMasterSingle", "職員名簿 単票入力: frmMeiboMasterSingle"}) {
        EXPECT_TRUE(walked.contains(QString::fromUtf8(expected)))
            << expected << " not walked: " << walked.join(QStringLiteral(", ")).toStdString();
    }
}
