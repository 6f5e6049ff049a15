// After a dialog over the main window closes, however it closes, the commands are those of the
// window that has the keys: the main window coming back activates every frame of its area, and
// a window behind the one with the keys (the roster behind the special-input sheet, the sheet
// behind the roster) takes none of it as its own. Tried on the tests' own desktop with a real
// window manager, a dialog opened from a menu by its access keys and one from a toolbar.

#include "clerk.h"
#include "desktopfixture.h"
#include "menudialogs.h"

#include <commandbar.h>
#include <datafile.h>
#include <frmMenu.h>
#include <commandtable.h>
#include <frmSpread.h>
#include <spreadgrid.h>
#include <spreadlink.h>

#include "entrywalk.h"
#include "shellfixture.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace {

class CommandsAfterDialog : public DesktopDocumentsFixture
{
protected:
    void SetUp() override
    {
        DesktopDocumentsFixture::SetUp();
        if (!started())
            return;
        InstallSpreadCommands();
        shellState().gstrSpreadWorkFile = testsupport::freshFolder(QStringLiteral("commandsafterdialog"))
                                          + QStringLiteral("/editsp.fxn");
        waitForTheKeys();
    }
    void TearDown() override
    {
        if (began())
            runService(shellServices().unloadSpreadWindow);
        DesktopDocumentsFixture::TearDown();
    }

    // What the menu bar offers and the command state it was set to.
    std::string commands() const
    {
        const CommandBar &bar = m_main->commandBar();
        QStringList offered{QString::number(bar.property("commandState").toInt())};
        for (const QString &menu : commands::menuBarOrder())
            offered << menu + (bar.isEnabled(menu) ? QStringLiteral(" on") : QStringLiteral(" off"));
        return offered.join(QLatin1Char(' ')).toStdString();
    }

};

// A button of `dialog` whose caption begins with `caption`.
QPushButton *buttonOf(QWidget *dialog, const QString &caption)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->isVisible() && button->text().remove(QLatin1Char('&')).startsWith(caption))
            return button;
    }
    return nullptr;
}

} // namespace

TEST_F(CommandsAfterDialog, TheCommandsAreThoseOfTheWindowWithTheKeysAfterEveryDialog)
{
    msgbox::scriptAnswers({});
    // The roster opens first and stays behind the sheet; then the sheet stays behind it.
    closingModals([] { ShowDocumentWindow(11); });
    ASSERT_NE(DocumentWindow(11), nullptr);
    closingModals([] { shellServices().mnuViewSpread_Click(); });
    ASSERT_NE(SpreadWindow(), nullptr);
    QToolButton *single = nullptr;
    for (QToolBar *bar : DocumentWindow(11)->findChildren<QToolBar *>())
        for (QAction *action : bar->actions())
            if (action->objectName() == QStringLiteral("single"))
                single = qobject_cast<QToolButton *>(bar->widgetForAction(action));
    ASSERT_NE(single, nullptr);
    const struct
    {
        const char *what;
        std::function<void()> open;
        bool sheet;  // the sheet has the keys, else the roster
    } cases[] = {
        // From the menu by its access keys.
        {"都道府県特殊入力の書式設定 over the sheet", [] { keys({QStringLiteral("alt+p"), QStringLiteral("c")}); }, true},
        // From the roster's toolbar.
        {"単票入力 over the roster", [single] { click(single); }, false},
    };
    enum class Leave { Esc, Cancel, CloseBox, Ok };
    const std::pair<const char *, Leave> ways[] = {
        {"Esc", Leave::Esc}, {"キャンセル", Leave::Cancel}, {"close box", Leave::CloseBox}, {"OK", Leave::Ok}};
    for (const auto &c : cases) {
        for (const auto &way : ways) {
            const char *const how = way.first;
            const Leave leave = way.second;
            SCOPED_TRACE(std::string(c.what) + ", " + how);
            QWidget *window = c.sheet ? static_cast<QWidget *>(SpreadWindow()) : DocumentWindow(11);
            ASSERT_NE(window, nullptr);
            auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
            ASSERT_NE(frame, nullptr);
            m_main->mdiArea()->setActiveSubWindow(frame);
            if (c.sheet)
                SpreadWindow()->Form_Activate();
            QPointer<QDialog> dialog;
            std::string before;
            Clerk clerk;
            clerk.then(QStringLiteral("the window has the keys"),
                       [&] { return ::hasTheKeys(m_main.get()) && m_main->mdiArea()->activeSubWindow() == frame; },
                       [&] {
                           before = commands();
                           c.open();
                       });
            clerk.then(QStringLiteral("the dialog has the keys"),
                       [&] {
                           dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                           return dialog && ::hasTheKeys(dialog);
                       },
                       [&] {
                           switch (leave) {
                           case Leave::Esc: keys({QStringLiteral("Escape")}); break;
                           case Leave::CloseBox: closeBox(); break;
                           case Leave::Cancel:
                           case Leave::Ok:
                               if (QPushButton *button = buttonOf(dialog, leave == Leave::Ok ? QStringLiteral("OK") : QStringLiteral("キャンセル")))
                                   click(button);
                               else
                                   ADD_FAILURE() << "no such button";
                               break;
                           }
                       });
            clerk.then(QStringLiteral("the window has the keys again"), [&] {
                return (!dialog || !dialog->isVisible()) && !QApplication::activeModalWidget() && ::hasTheKeys(m_main.get())
                       && m_main->mdiArea()->activeSubWindow() == frame;
            });
            QString stuck;
            const bool done = clerk.run(stuck);
            EXPECT_TRUE(done) << "waited in vain: " << stuck.toStdString() << "; the keys are with "
                              << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString()
                                                               : std::string("no window"));
            // What the main window's activation set off is over.
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            EXPECT_EQ(commands(), before);
        }
    }
}


namespace {

// The commands of the window with the keys, by the kind of window its field lies in.
qint32 stateOfTheWindowWithTheKeys()
{
    QWidget *focus = QApplication::focusWidget();
    for (QWidget *up = focus; up; up = up->parentWidget()) {
        if (qobject_cast<frmSpread *>(up))
            return commands::StateSpread;
        if (auto *pane = qobject_cast<frmMenu *>(up))
            return pane->ActivTabNo() == 1 ? commands::StatePaneDesign : commands::StatePaneData;
        if (up->inherits("DocumentWindow") || up->inherits("frmMeibomaster"))
            return commands::StateDocument;
        if (up->inherits("frmDesign"))
            return commands::StateDesigner;
    }
    return commands::StateMain;
}

// The frame of the main window's area the field with the keys lies in.
QMdiSubWindow *frameWithTheKeys()
{
    for (QWidget *up = QApplication::focusWidget(); up; up = up->parentWidget())
        if (auto *frame = qobject_cast<QMdiSubWindow *>(up))
            return frame;
    return nullptr;
}

widgets::SpreadGrid *gridOf(QWidget *window)
{
    return window ? window->findChild<widgets::SpreadGrid *>() : nullptr;
}

} // namespace

// Every dialog of the main window's menus, opened by its access keys with the roster and with the
// special-input sheet having the keys, on a cell away from the first, and left by Esc: the cell
// is where it was and the commands are those of that window (the options dialog refills the
// roster's captions and lists without moving it).
TEST_F(CommandsAfterDialog, TheCurrentCellAndTheCommandsStayAfterEveryDialogOfTheMenus)
{
    msgbox::scriptAnswers({});
    closingModals([] { ShowDocumentWindow(11); });
    closingModals([] { shellServices().mnuViewSpread_Click(); });
    ASSERT_NE(DocumentWindow(11), nullptr);
    ASSERT_NE(SpreadWindow(), nullptr);
    msgbox::resetScript();
    QStringList walked;
    for (const bool sheet : {false, true}) {
        QWidget *window = sheet ? static_cast<QWidget *>(SpreadWindow()) : DocumentWindow(11);
        widgets::SpreadGrid *grid = gridOf(window);
        ASSERT_NE(grid, nullptr);
        auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        m_main->mdiArea()->setActiveSubWindow(frame);
        if (sheet)
            SpreadWindow()->Form_Activate();
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(2, 3);
        QApplication::processEvents();
        const QList<MenuDialog> entries = menuDialogs(*m_main);
        EXPECT_FALSE(entries.isEmpty());
        for (const MenuDialog &entry : entries) {
            SCOPED_TRACE((sheet ? "sheet: " : "roster: ") + entry.path.toStdString());
            walked << (sheet ? QStringLiteral("sheet ") : QStringLiteral("roster ")) + entry.id;
            QPointer<QWidget> over;
            std::string before;
            Clerk clerk;
            clerk.then(QStringLiteral("the window has the keys on its cell"),
                       [&] {
                           return ::hasTheKeys(m_main.get()) && m_main->mdiArea()->activeSubWindow() == frame
                                  && frameWithTheKeys() == frame && grid->currentRow() == 2 && grid->currentColumn() == 3;
                       },
                       [&] { before = commands(); });
            chooseFromMenus(clerk, m_main->commandBar(), entry);
            clerk.then(QStringLiteral("the dialog has the keys"),
                       [&] {
                           over = QApplication::activeModalWidget();
                           return over && ::hasTheKeys(over);
                       },
                       [] { keys({QStringLiteral("Escape")}); });
            clerk.then(QStringLiteral("the window has the keys again"), [&] {
                return (!over || !over->isVisible()) && !QApplication::activeModalWidget() && ::hasTheKeys(m_main.get())
                       && frameWithTheKeys() == frame;
            });
            QString stuck;
            const bool done = clerk.run(stuck);
            EXPECT_TRUE(done) << "waited in vain: " << stuck.toStdString();
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            EXPECT_EQ(grid->currentRow(), 2);
            EXPECT_EQ(grid->currentColumn(), 3);
            EXPECT_EQ(m_main->mdiArea()->activeSubWindow(), frame);
            EXPECT_EQ(commands(), before);
            if (!done)
                return;
        }
    }
    std::cout << walked.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_TRUE(walked.contains(QStringLiteral("roster IDM_MNUTOOLOPT"))) << "オプション not walked";
    EXPECT_TRUE(walked.contains(QStringLiteral("sheet IDM_MNUSPRSTYLE"))) << "the sheet's format dialog not walked";
}

// A new file and an opened one, chosen while the roster has the keys and the special-input sheet
// stands behind it: the roster goes with the old data, and the commands are those of the window
// that has the keys then, whose frame is the area's active one; the sheet keeps its cell, and a
// click into it gives the sheet the keys and its commands.
TEST_F(CommandsAfterDialog, NewAndOpenedFilesLeaveTheCommandsOfTheWindowWithTheKeys)
{
    msgbox::scriptAnswers({});
    closingModals([] { ShowDocumentWindow(11); });
    closingModals([] { shellServices().mnuViewSpread_Click(); });
    ASSERT_NE(SpreadWindow(), nullptr);
    widgets::SpreadGrid *cells = gridOf(SpreadWindow());
    cells->setCurrentCell(4, 2);
    // A file to open: the data as they stand, saved under a name the clerk types in the file
    // chooser.
    const QString saved = testsupport::freshFolder(QStringLiteral("commandsafterfile")) + QStringLiteral("/open.tns");
    ASSERT_TRUE(WriteDataFile(saved));
    msgbox::resetScript();
    enum class Choose { New, Open };
    for (const Choose choose : {Choose::New, Choose::Open}) {
        SCOPED_TRACE(choose == Choose::New ? "新規作成" : "開く");
        closingModals([] { ShowDocumentWindow(11); });
        QWidget *roster = DocumentWindow(11);
        ASSERT_NE(roster, nullptr);
        auto *rosterFrame = qobject_cast<QMdiSubWindow *>(roster->parentWidget());
        m_main->mdiArea()->setActiveSubWindow(rosterFrame);
        gridOf(roster)->setFocus(Qt::OtherFocusReason);
        appState().gbDataChanged = true;
        QPointer<QWidget> chooser;
        Clerk clerk;
        clerk.then(QStringLiteral("the roster has the keys"),
                   [&] { return ::hasTheKeys(m_main.get()) && frameWithTheKeys() == rosterFrame; },
                   [&] { keys({QStringLiteral("alt+f"), choose == Choose::New ? QStringLiteral("n") : QStringLiteral("o")}); });
        // The file is chosen before the question over the change comes.
        if (choose == Choose::Open) {
            clerk.then(QStringLiteral("the file chooser has the keys"),
                       [&] {
                           chooser = QApplication::activeModalWidget();
                           return chooser && !question() && ::hasTheKeys(chooser);
                       },
                       [&] {
                           typed(saved);
                           keys({QStringLiteral("Return")});
                       });
        }
        clerk.then(QStringLiteral("the question over the change has the keys"), [] { return question() != nullptr; },
                   [] { keys({QStringLiteral("alt+n")}); });
        clerk.then(QStringLiteral("the main window has the keys again"), [&] {
            return !QApplication::activeModalWidget() && ::hasTheKeys(m_main.get()) && QApplication::focusWidget()
                   && !DocumentWindow(11);
        });
        QString stuck;
        EXPECT_TRUE(clerk.run(stuck)) << "waited in vain: " << stuck.toStdString();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        if (choose == Choose::Open)
            EXPECT_EQ(appState().gstrDataFilePath, saved);
        EXPECT_EQ(m_main->commandBar().property("commandState").toInt(), stateOfTheWindowWithTheKeys()) << commands();
        EXPECT_EQ(m_main->mdiArea()->activeSubWindow(), frameWithTheKeys());
        ASSERT_NE(SpreadWindow(), nullptr);
        EXPECT_EQ(cells->currentRow(), 4);
        EXPECT_EQ(cells->currentColumn(), 2);
        // A click into a cell of the sheet: its keys and its commands.
        Clerk clicking;
        clicking.then(QStringLiteral("a cell of the sheet is shown"), [] { return true; },
                      [&] { clickAt(cells->viewport()->mapToGlobal(cells->visualRect(cells->model()->index(1, 1)).center())); });
        clicking.then(QStringLiteral("the sheet has the keys on the cell clicked"), [&] {
            return ::hasTheKeys(m_main.get()) && cells->currentRow() == 1 && frameWithTheKeys() == SpreadWindow()->parentWidget();
        });
        EXPECT_TRUE(clicking.run(stuck)) << "waited in vain: " << stuck.toStdString();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_EQ(m_main->commandBar().property("commandState").toInt(), int(commands::StateSpread)) << commands();
        EXPECT_TRUE(m_main->commandBar().isEnabled(QStringLiteral("IDM_MNUSPREAD")));
        EXPECT_EQ(m_main->mdiArea()->activeSubWindow(), SpreadWindow()->parentWidget());
        cells->setCurrentCell(4, 2);
    }
}
