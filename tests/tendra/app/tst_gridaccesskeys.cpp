// Alt and an access key, typed in every grid of every document window and of every dialog the
// build finds, and in the editor of a cell open there. In a document window it opens the main
// window's menu of that key, whose entries stay as they were (the grid's edit commands too), a
// letter that none of its entries answers to does nothing else, and leaving the menu gives the
// keys back to the grid or the editor as they were. In a dialog it reaches the button of that
// key. In ３-３ 希望工事内容's grid the menu closed as it opened, and the S typed next opened
// another menu.

#include "dialogopeners.h"
#include "entrywalk.h"
#include "shellfixture.h"

#include <documentlink.h>
#include <rosterlink.h>
#include <shellservices.h>
#include <shellstate.h>
#include <spreadlink.h>

#include <enterkey.h>
#include <enterprobe.h>
#include <entryguard.h>
#include <frmSpread.h>
#include <spreadgrid.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>

#include <algorithm>

namespace {

// The grids of `window` the clerk can reach: a grid's frozen parts are views of its cells, and
// the grid itself is walked.
QList<QTableView *> gridsOf(QWidget *window)
{
    QList<QTableView *> grids;
    for (QTableView *grid : window->findChildren<QTableView *>()) {
        bool part = false;
        for (const QWidget *up = grid->parentWidget(); up && !part; up = up->parentWidget())
            part = qobject_cast<const QAbstractItemView *>(up);
        if (!part && grid->isVisible() && grid->isEnabled() && grid->focusPolicy() != Qt::NoFocus)
            grids.append(grid);
    }
    return grids;
}

QString nameOf(const QWidget *grid)
{
    return grid->objectName().isEmpty() ? QString::fromLatin1(grid->metaObject()->className()) : grid->objectName();
}

// The key that chooses a caption's entry ("ファイル(&F)": F), or 0.
int accessKey(const QString &caption)
{
    return QKeySequence::mnemonic(caption)[0].key() & ~Qt::AltModifier;
}

// The access keys `window` uses itself (its fields' captions, its buttons): they come before the
// menu's of the same letter.
QList<int> ownKeys(const QWidget *window)
{
    QList<int> keys;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->buddy() && label->isVisible())
            keys << accessKey(label->text());
    }
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->isVisible())
            keys << accessKey(button->text());
    }
    return keys;
}

// Opens the editor of the first cell of `grid` that the clerk types into with a line editor; the
// editor, or nullptr when no cell of it has one.
QLineEdit *openEditor(QTableView *grid)
{
    const QAbstractItemModel *model = grid->model();
    if (!model || grid->editTriggers() == QAbstractItemView::NoEditTriggers)
        return nullptr;
    for (int row = 0; row < model->rowCount(grid->rootIndex()); ++row) {
        for (int column = 0; column < model->columnCount(grid->rootIndex()); ++column) {
            const QModelIndex cell = model->index(row, column, grid->rootIndex());
            if (!enterprobe::takesInput(grid, cell) || !(cell.flags() & Qt::ItemIsEditable))
                continue;
            if (const auto *spread = qobject_cast<const widgets::SpreadGrid *>(grid);
                spread && spread->cellType(row, column).kind != widgets::CellKind::Text
                && spread->cellType(row, column).kind != widgets::CellKind::Number)
                continue;
            grid->setFocus();
            grid->setCurrentIndex(cell);
            grid->edit(cell);
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            if (editor && grid->isAncestorOf(editor))
                return editor;
            grid->setFocus();
        }
    }
    return nullptr;
}

// The focus in `grid`, its window the active one: offscreen, the activation of a menu that closed
// may come late.
void focusOn(QTableView *grid)
{
    QApplication::processEvents();
    QApplication::setActiveWindow(grid->window());
    grid->setFocus();
}

// What the clerk sees of a field: the grid's current cell, or what the cell's editor shows.
QString shownIn(QWidget *field, QTableView *grid)
{
    if (auto *editor = qobject_cast<QLineEdit *>(field))
        return editor->text() + QLatin1Char('|') + QString::number(editor->cursorPosition());
    return grid->currentIndex().data().toString();
}

class GridAccessKeys : public DocumentsFixture
{
protected:
    void start() override
    {
        // The program's own rules for keys and entries, as its start installs them.
        widgets::guardEnterKeys();
        widgets::guardEntries();
        DocumentsFixture::start();
        gstrSpreadFolder = testsupport::freshFolder(u("accesskeys")) + u("/");
        shellState().gstrSpreadWorkFile = gstrSpreadFolder + u("editsp.fxn");
        InstallSpreadCommands();
    }
    void end() override
    {
        if (shellServices().unloadSpreadWindow)
            shellServices().unloadSpreadWindow();
        DocumentsFixture::end();
    }

    // The menus of the main window's menu bar that open: each with its access key.
    QList<QPair<int, QMenu *>> menus() const
    {
        QList<QPair<int, QMenu *>> found;
        for (QAction *action : m_main->menuBar()->actions()) {
            if (action->menu() && action->isVisible() && action->isEnabled() && accessKey(action->text()))
                found.append({accessKey(action->text()), action->menu()});
        }
        return found;
    }
    // Which of them are enabled.
    QList<bool> menusEnabled() const
    {
        QList<bool> enabled;
        for (QAction *action : m_main->menuBar()->actions())
            enabled << action->isEnabled();
        return enabled;
    }

    // Alt and each menu's key in `field` (the grid, or its cell's editor).
    void menusOpenFrom(QWidget *field, QTableView *grid, const QWidget *window, const QString &where)
    {
        const QList<QPair<int, QMenu *>> opening = menus();
        ASSERT_FALSE(opening.isEmpty()) << where.toStdString();
        const QList<bool> enabled = menusEnabled();
        const QList<int> own = ownKeys(window);
        for (const auto &[key, menu] : opening) {
            if (own.contains(key))
                continue;
            SCOPED_TRACE(QString(where + u(" Alt+") + QChar(key)).toStdString());
            ASSERT_EQ(QApplication::focusWidget(), field);
            const QString shown = shownIn(field, grid);
            QTest::keyClick(field, Qt::Key(key), Qt::AltModifier);
            EXPECT_EQ(QApplication::activePopupWidget(), menu) << "the menu did not open";
            // Not taken away as the menu bar took the keys (the edit menu did, and the menu just
            // opened closed with it).
            EXPECT_EQ(menusEnabled(), enabled) << "the menus changed";
            // A letter none of its entries answers to, nor the menu bar's.
            QList<int> taken;
            for (const QAction *entry : menu->actions())
                taken << accessKey(entry->text());
            for (const auto &other : opening)
                taken << other.first;
            int free = Qt::Key_A;
            while (taken.contains(free))
                ++free;
            if (QWidget *open = QApplication::activePopupWidget())
                QTest::keyClick(open, Qt::Key(free));
            EXPECT_EQ(QApplication::activePopupWidget(), menu) << "the letter " << char(free) << " did something";
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            // Esc closes the menu, Esc again leaves the menu bar: the keys are the field's again.
            for (int step = 0; step < 2 && QApplication::focusWidget() != field; ++step) {
                QWidget *at = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                                 : QApplication::focusWidget();
                if (at)
                    QTest::keyClick(at, Qt::Key_Escape);
            }
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            ASSERT_EQ(QApplication::focusWidget(), field) << "the keys went elsewhere";
            EXPECT_EQ(shownIn(field, grid), shown);
        }
    }
};

// A recorder of the access keys that reach a button; the button does not act on them.
class KeyCatcher final : public QObject
{
public:
    QList<QAbstractButton *> reached;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        reached.append(qobject_cast<QAbstractButton *>(watched));
        return true;
    }
};

// Alt and each button's key in `field`: it reaches that button, and types nothing.
void buttonsTakeTheirKeysFrom(QWidget *field, QTableView *grid, const QList<QAbstractButton *> &buttons,
                              const QString &where)
{
    KeyCatcher catcher;
    for (QAbstractButton *button : buttons)
        button->installEventFilter(&catcher);
    for (QAbstractButton *button : buttons) {
        const int key = accessKey(button->text());
        SCOPED_TRACE(QString(where + u(" Alt+") + QChar(key) + u(" ") + button->text()).toStdString());
        ASSERT_EQ(QApplication::focusWidget(), field);
        const QString shown = shownIn(field, grid);
        catcher.reached.clear();
        QTest::keyClick(field, Qt::Key(key), Qt::AltModifier);
        // Another button of the same key takes its turn.
        ASSERT_EQ(catcher.reached.size(), 1);
        EXPECT_EQ(accessKey(catcher.reached[0]->text()), key);
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(shownIn(field, grid), shown);
    }
    for (QAbstractButton *button : buttons)
        button->removeEventFilter(&catcher);
}

} // namespace

TEST_F(GridAccessKeys, AnAccessKeyFromAGridOrItsCellsEditorOpensItsMenuOrReachesItsButton)
{
    ApplicationState &state = m_state.state();
    state.gtStaff.resize(2);
    ResetStaffOrder(state);
    QStringList walked;
    const auto walkWindow = [&](QWidget *window, const QString &title) {
        for (QTableView *grid : gridsOf(window)) {
            const QString where = title + QLatin1Char(' ') + nameOf(grid);
            walked << where;
            focusOn(grid);
            menusOpenFrom(grid, grid, window, where);
            focusOn(grid);
            if (QLineEdit *editor = openEditor(grid)) {
                menusOpenFrom(editor, grid, window, where + u(" (cell editor)"));
                QTest::keyClick(editor, Qt::Key_Escape);
            }
        }
    };
    forEveryDocumentWindow([&](QWidget *window, const QString &title) {
        QApplication::setActiveWindow(m_main.get());
        walkWindow(window, title);
    });
    shellServices().mnuViewSpread_Click();
    ASSERT_NE(SpreadWindow(), nullptr);
    QApplication::setActiveWindow(m_main.get());
    walkWindow(SpreadWindow(), u("都道府県特殊入力"));

    // Every dialog of the program with a grid: the access keys of its buttons.
    forEveryDialogShown([&walked](QDialog &dialog, const QString &name) {
        QList<QAbstractButton *> buttons;
        for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->isEnabled() && accessKey(button->text()))
                buttons.append(button);
        }
        for (QTableView *grid : gridsOf(&dialog)) {
            const QString where = name + QLatin1Char(' ') + nameOf(grid);
            walked << where;
            focusOn(grid);
            buttonsTakeTheirKeysFrom(grid, grid, buttons, where);
            focusOn(grid);
            if (QLineEdit *editor = openEditor(grid))
                buttonsTakeTheirKeysFrom(editor, grid, buttons, where + u(" (cell editor)"));
        }
    });
    closeRosterOwner();
    // The walk found the grid where the menu closed, and the grids of the dialogs.
    for (const char *grid : {"様式３-３ 業態調書－希望工事内容 widgets::SpreadGrid", "職員名簿 ssMeibo"})
        EXPECT_TRUE(walked.contains(u(grid))) << grid << " not walked: " << walked.join(u(", ")).toStdString();
    for (const char *dialog : {"frmKihonKyokaInfo ", "frmMeiboMasterSingle "}) {
        EXPECT_TRUE(std::any_of(walked.cbegin(), walked.cend(), [dialog](const QString &w) { return w.startsWith(u(dialog)); }))
            << dialog << "not walked: " << walked.join(u(", ")).toStdString();
    }
}
