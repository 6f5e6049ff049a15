#include <MDIMain.h>
#include <applicationstate.h>
#include <designerlink.h>
#include <mdlControlform.h>
#include <mdlMaster.h>
#include <msgbox.h>
#include <rosterlink.h>
#include <shellchild.h>
#include <shellservices.h>

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct RosterReset
{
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
    positionTitles().gstrPositionTitles.clear();
    EXPECT_TRUE(services.LoadSyokuMaster());
    EXPECT_EQ(positionTitles().gstrPositionTitles, mdlMaster::defaultTitles());
    QFile::remove(mdlMaster::syokuMasterWritePath());
    EXPECT_TRUE(bool(services.ExportRosterCsv));
}
