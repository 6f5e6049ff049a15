// After a dialog over the main window closes, however it closes, the commands are those of the
// window that has the keys: the main window coming back activates every frame of its area, and
// a window behind the one with the keys (the roster behind the special-input sheet, the sheet
// behind the roster) takes none of it as its own. Tried on the tests' own desktop with a real
// window manager, a dialog opened from a menu by its access keys and one from a toolbar.

#include "clerk.h"
#include "desktopfixture.h"

#include <commandbar.h>
#include <commandtable.h>
#include <frmSpread.h>
#include <spreadgrid.h>
#include <spreadlink.h>

#include "entrywalk.h"
#include "shellfixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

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

