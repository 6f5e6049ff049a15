/*
 * Tests that install the roster commands and check what they connect: document window 11, the
 * position-title services and the sort commands on the command bar. The window tests fill a scoped
 * application state with three staff records, build an MDIMain, register it with the document
 * table, and only then open the roster. Shared globals are put back by a guard object at the end
 * of each test.
 */
#include "entrywalk.h"

#include <MDIMain.h>
#include <commandbar.h>
#include <frmMeibomaster.h>
#include <applicationstate.h>
#include <designerlink.h>
#include <mdlControlform.h>
#include <mdlMaster.h>
#include <msgbox.h>
#include <rosterlink.h>
#include <shellchild.h>
#include <shellservices.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

struct RosterReset
{
    // Runs even when a failed ASSERT returns early from the test. Each test declares the guard
    // first, so it is destroyed last, after any window and scoped state.
    ~RosterReset()
    {
        msgbox::resetScript();
        shellServices() = ShellServices();
        setDesignerLink(nullptr);
        ClearDocumentTable();
    }
};

} // namespace

TEST(RosterLink, ShowsTheRosterAsDocumentElevenAndForwardsMembers)
{
    RosterReset reset;
    ScopedApplicationState scoped;
    scoped.state().gtStaff.resize(3);
    scoped.state().gtStaff[0].No = QStringLiteral("30");
    scoped.state().gtStaff[1].No = QStringLiteral("4");
    scoped.state().gtStaff[2].No = QStringLiteral("100");
    ResetStaffOrder(scoped.state());
    MDIMain window;
    InitDocumentTable(&window);
    InstallRosterCommands();
    ASSERT_TRUE(ShowDocumentWindow(11));
    auto *child = dynamic_cast<ShellChild *>(DocumentWindow(11));
    ASSERT_NE(child, nullptr);
    // The numbers 30, 4 and 100 tell numeric order from text order: numerically the record indexes
    // come out as 1, 0, 2, while a text sort would give 2, 0, 1.
    child->SortAZ(0);  // active column No.
    EXPECT_EQ(scoped.state().gcolStaffOrder, QList<int>({1, 0, 2}));
    EXPECT_TRUE(scoped.state().gbDataChanged);
}

TEST(RosterLink, PositionTitlesGoThroughTheShellServices)
{
    RosterReset reset;
    InstallRosterCommands();
    QFile::remove(mdlMaster::syokuMasterWritePath());
    ShellServices &services = shellServices();
    ASSERT_TRUE(services.LoadSyokuMaster && services.SetDefaultSyokuMaster && services.SaveSyokuMaster);
    services.SetDefaultSyokuMaster();
    services.SaveSyokuMaster();
    // Emptying the list in memory means the comparison below can pass only if loading fills it
    // again.
    positionTitles().gstrPositionTitles.clear();
    EXPECT_TRUE(services.LoadSyokuMaster());
    EXPECT_EQ(positionTitles().gstrPositionTitles, mdlMaster::defaultTitles());
    QFile::remove(mdlMaster::syokuMasterWritePath());
    // Checks only that the export service is set; it is not called here.
    EXPECT_TRUE(bool(services.ExportRosterCsv));
}

// The sort commands carry no mask: the roster offers them when it becomes active, and keeps
// them off while a class filter hides part of the roster.
TEST(RosterLink, SortCommandsFollowTheRosterWindow)
{
    RosterReset reset;
    ScopedApplicationState scoped;
    scoped.state().gtStaff.resize(3);
    ResetStaffOrder(scoped.state());
    MDIMain window;
    InitDocumentTable(&window);
    InstallRosterCommands();
    ASSERT_TRUE(ShowDocumentWindow(11));
    auto *roster = qobject_cast<frmMeibomaster *>(DocumentWindow(11));
    ASSERT_NE(roster, nullptr);
    CommandBar &bar = window.commandBar();
    const QStringList sort = {QStringLiteral("IDM_MNUTOOLSORT"), QStringLiteral("IDM_MNUSORTASC"),
                              QStringLiteral("IDM_MNUSORTDSC")};
    // Sends the activation event straight to the roster's parent widget, so the handler runs
    // before the call returns, without waiting for the window system.
    auto activate = [&] {
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(roster->parentWidget(), &activation);
    };
    window.setCommandState(1);
    for (const QString &id : sort)
        EXPECT_FALSE(bar.isEnabled(id)) << id.toStdString();
    activate();
    for (const QString &id : sort)
        EXPECT_TRUE(bar.isEnabled(id)) << id.toStdString();
    EXPECT_EQ(bar.mask(QStringLiteral("IDM_MNUTOOLSORT")), 0);

    roster->filterList()->setCurrentIndex(1);
    activate();
    for (const QString &id : sort)
        EXPECT_FALSE(bar.isEnabled(id)) << id.toStdString();
    roster->filterList()->setCurrentIndex(0);

    // The grid's focus: leaving it takes ascending and descending away, coming back returns them;
    // a cell's editor is the grid's.
    closingModals([&window] { showAt1024(&window); });
    // Qt gives a widget keyboard focus only inside the active window, so this must come before the
    // setFocus calls.
    QApplication::setActiveWindow(&window);
    roster->grid()->setFocus();
    activate();
    roster->filterList()->setFocus();
    EXPECT_FALSE(bar.isEnabled(QStringLiteral("IDM_MNUSORTASC")));
    EXPECT_FALSE(bar.isEnabled(QStringLiteral("IDM_MNUEDITCOPY")));
    roster->grid()->setFocus();
    EXPECT_TRUE(bar.isEnabled(QStringLiteral("IDM_MNUSORTASC")));
    EXPECT_TRUE(bar.isEnabled(QStringLiteral("IDM_MNUEDITCOPY")));
    roster->grid()->setCurrentCell(0, 1);
    roster->grid()->editItem(roster->grid()->item(0, 1));
    // isAncestorOf is false for the grid itself, so this proves focus has moved to the cell editor
    // inside it.
    ASSERT_TRUE(roster->grid()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(bar.isEnabled(QStringLiteral("IDM_MNUEDITCOPY")));
}
