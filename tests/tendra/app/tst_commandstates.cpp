/*
 * Checks which menu commands the shell enables in each command state. A command is on when its
 * mask shares a bit with the state, and further conditions apply: a registered service, a filled
 * recent entry or an open window. The state tests build an MDIMain, fill or clear the program-wide
 * services and recent lists, apply a state to the command bar and read the tools back. Those lists
 * and services outlive a test, so each test that fills them must empty them again. Other tests
 * cover saved layouts, the window list and the tool table.
 */
#include "shelltestwindows.h"

#include <MDIMain.h>
#include <basMenuStatus.h>
#include <commandbar.h>
#include <commandtable.h>
#include <mdlControlform.h>
#include <recentlist.h>
#include <shellservices.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSet>

#include <testsupport.h>

#include <gtest/gtest.h>

namespace {

// The masks as the command-state rule lists them, written out independently of the program's table.
QHash<QString, qint32> expectedMasks()
{
    // Keyed by command id, so an id belongs in just one of the groups below. If it were listed
    // twice, the later insert would silently replace the earlier mask.
    QHash<QString, qint32> masks;
    // Splits one long literal at blanks. The compiler joins adjacent literals without adding
    // anything, so every continued line must end in a blank, or two ids would melt into one
    // unknown name.
    auto put = [&](qint32 mask, const char *ids) {
        for (const QString &id : QString::fromLatin1(ids).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            masks.insert(id, mask);
    };
    // 63 is 1+2+4+8+16+32, so these commands pass the mask test in each of the six single-bit
    // states.
    put(63, "IDM_MNUFILE IDM_MNUFILEEXIT IDM_MNUFILEEXPORT IDM_MNUVIEW IDM_MNUVIEWTLB IDM_MNUVIEWTLBC "
            "IDM_MNUTLB0 IDM_MNUTLB1 IDM_MNUTLB2 IDM_MNUTLB3 IDM_MNUTLB4 IDM_MNUTLB5 IDM_MNUTLB6 IDM_MNUTOOL "
            "IDM_MNUTOOLOPT IDM_MNUSTYLE IDM_MNUWINDOW IDM_MNUWINTILEH IDM_MNUWINTILEV IDM_MNUWINCASCADE "
            "IDM_MNUHELP IDM_MNUHELPMOVIE IDM_MNUHELPVERSION IDM_MNUPOPUP3");
    // 31 is 63 without 32: on in states 1 to 16, off in state 32.
    put(31, "IDM_MNUFILENEW IDM_MNUFILEOPEN IDM_MNUFILERECENT1 IDM_MNUFILERECENT2 IDM_MNUFILERECENT3 "
            "IDM_MNUFILERECENT4 IDM_MNUVIEWSPREAD IDM_MNUTOOLSYOMAS IDM_MNUTOOLMINISTER IDM_MNUSTYOPEN IDM_MNUSTYDEFAULT "
            "IDM_MNURECENTSTYLE IDM_MNUSTYRECENT1 IDM_MNUSTYRECENT2 IDM_MNUSTYRECENT3 IDM_MNUSTYRECENT4");
    // 30 is 2+4+8+16, so state 1 and state 32 both switch these off.
    put(30, "IDM_MNUFILEOVWRITE IDM_MNUFILESAVE IDM_MNUFILEPRINT IDM_MNUFILEPREV IDM_MNUTOOLKIHON "
            "IDM_MNUTOOLDOCUMAKER IDM_MNUTOOLTEILIST IDM_MNUSTYSAVE IDM_MNUSTYNAMESAVE");
    // 14 is 2+4+8, which leaves out 16 as well as 1 and 32.
    put(14, "IDM_MNUFILELOADTDT IDM_MNUEXSYOKUIN");
    put(7, "IDM_MNUUPDATE IDM_MNUUPDATESETTING");
    // 52 is 4+16+32. The wider edit menu entries sit here, while the clipboard commands in the
    // next group lack the 4.
    put(52, "IDM_MNUEDIT IDM_MNUEDITDEL IDM_MNUINSERT");
    put(48, "IDM_MNUEDITCUT IDM_MNUEDITCOPY IDM_MNUEDITPASTE IDM_MNUEDITALL IDM_MNUFORMAT IDM_MNUPOPCUT "
            "IDM_MNUPOPCOPY IDM_MNUPOPPASTE IDM_MNUPOPDEL");
    // 42 is 2+8+32, a mask with gaps: states 4 and 16 between those bits leave the command off.
    put(42, "IDM_MNUVIEWFSIZE");
    put(40, "IDM_MNUPOPUP2");
    put(32, "IDM_MNUEDITDELROW IDM_MNUEDITDELCOL IDM_MNUINSROW IDM_MNUINSADDROW IDM_MNUINSCOL IDM_MNUINSADDCOL "
            "IDM_MNUPOPROW IDM_MNUPOPCOL IDM_MNUFMTCOLOR IDM_MNUSPREAD IDM_MNUSPRNEW IDM_MNUSPROPEN IDM_MNUSPRSAVE "
            "IDM_MNUSPRNAMESAVE IDM_MNUSPRSTYLE");
    put(16, "IDM_MNUFILELOADSCAN IDM_MNUFILESELSCAN IDM_MNUEDITPAGEDEL IDM_MNUEDITFUKUSHA IDM_MNUINSCTRL "
            "IDM_MNUINSCTRL0 IDM_MNUINSCTRL1 IDM_MNUINSCTRL2 IDM_MNUINSCTRL3 IDM_MNUINSCTRL4 IDM_MNUINSCTRL5 "
            "IDM_MNUINSCTRL6 IDM_MNUINSCTRL7 IDM_MNUINSCTRL8 IDM_MNUINSPAGE IDM_MNUINSADDPAGE IDM_MNUINSBACKGR "
            "IDM_MNUVIEWPRO IDM_MNUVIEWMOVE IDM_MNUVIEWTOP IDM_MNUVIEWBACK IDM_MNUVIEWNEXT IDM_MNUVIEWLAST "
            "IDM_MNUVIEWMOVETOOL IDM_MNUFMTALIGN IDM_MNUALIGNL IDM_MNUALIGNR IDM_MNUALIGNT IDM_MNUALIGNB "
            "IDM_MNUFMTORDER IDM_MNUORDERFRONT IDM_MNUORDERBACK IDM_MNUFMTPIC IDM_MNUFMTVIEWPIC IDM_MNUFMTLABEL "
            "IDM_MNUFMTEASYSPR IDM_MNUFMTROCK IDM_FONT IDM_FONTSIZE IDM_BOLD IDM_ITALIC IDM_UNDERLINE "
            "IDM_MNUFMTZOOM IDM_MNUFONTZOOM0 IDM_MNUFONTZOOM1 IDM_MNUCTRLX IDM_MNUCTRLY IDM_MNUCTRLW IDM_MNUCTRLH "
            "IDM_MNUPOPUP1");
    // A single-bit mask ties a command to one state. Here it is 4, and the counterpart below has
    // only 2.
    put(4, "IDM_MNUEDITSHEET IDM_MNUINSSHEET IDM_MNUVIEWDESIGN");
    put(2, "IDM_MNUVIEWDATA");
    return masks;
}

// Every part of the program registered, every recent entry filled and one window open: the
// masks alone decide.
struct EveryCommandProvided final
{
    // Needs a window that outlives this object. Declare it after the MDIMain, so that it is
    // destroyed first and the document table and services are cleared while the window still
    // exists.
    explicit EveryCommandProvided(MDIMain &window)
    {
        ShellServices &s = shellServices();
        // An empty function is enough: the tests look at whether a command is offered, not at what
        // it runs.
        auto none = [] {};
        s.NewDataFile = s.mnuFileOverWrite_Click = s.SaveDataFileAs = s.mnuFilePrint_Click = none;
        s.mnuFilePreview_Click = s.ExportRosterCsv = s.RenameSheet = s.ViewDataWindow = s.ViewDesignWindow = none;
        s.mnuViewSpread_Click = s.mnuInsertSheet_Click = s.InsertBackPicture = s.ChooseSpreadColor = none;
        s.ShowPictureProperty = s.OpenStyleFile = s.mnuStyleOverWrite_Click = s.mnuStyleSave_Click = none;
        s.OpenDefaultStyle = s.NewSpreadFile = s.OpenSpreadFile = s.SaveSpreadFile = s.SaveSpreadFileAs = none;
        s.ShowSpreadFormat = none;
        s.mnuFileOpen_Click = [](const QString &, const QString &) {};
        // The handlers differ in their parameters, so each signature needs its own empty lambda. A
        // service left out here would leave its command disabled and make the full comparison
        // fail.
        s.OpenRecentFile = s.OpenRecentStyle = [](int) {};
        s.mnuFileLoadTdt_Click = [](bool) {};
        s.showKihon = s.showTeiList = s.showYakushoku = s.showMinisterNames = [](QWidget *) {};
        // Four paths fill the entries RECENT1 to RECENT4 of both lists. With fewer, the blank ones
        // would be disabled whatever their mask says.
        const QStringList four = {QStringLiteral("/d/1"), QStringLiteral("/d/2"), QStringLiteral("/d/3"),
                                  QStringLiteral("/d/4")};
        recentFiles().setPaths(four);
        recentStyles().setPaths(four);
        InitDocumentTable(&window);
        window.mdiArea()->addSubWindow(new QWidget);  // never activated: no window-list entry
    }
    ~EveryCommandProvided()
    {
        // Services and recent lists are shared by the whole test program. Whatever stayed
        // registered here would light up commands in a later test that expects them to be off.
        ClearDocumentTable();
        shellServices() = ShellServices();
        recentFiles().setPaths({});
        recentStyles().setPaths({});
    }
};

// Returns the ids of the enabled tools in sorted order, so that the result can be compared with a
// list built from a hash, whose iteration order is not fixed.
QStringList enabledTools(const CommandBar &bar)
{
    QStringList enabled;
    for (const QString &id : bar.toolIds())
        if (bar.isEnabled(id))
            enabled.append(id);
    enabled.sort();
    return enabled;
}

} // namespace

// Compares complete lists in both directions: a command that is wrongly on fails the test just
// like one that is wrongly off, and so does an enabled tool that the expected table does not know.
TEST(CommandStates, EachStateEnablesExactlyTheCommandsOfItsMask)
{
    MDIMain window;
    const EveryCommandProvided provided(window);
    CommandBar &bar = window.commandBar();
    const QHash<QString, qint32> masks = expectedMasks();
    // One bar goes through the states in turn, so commands left on from the previous state would
    // show up as well.
    for (qint32 state : commands::kAllStates) {
        ApplyCommandState(bar, state);
        QStringList expected;
        for (auto it = masks.cbegin(); it != masks.cend(); ++it)
            if (it.value() & state)
                expected.append(it.key());
        expected.sort();
        // Joined into one string each, so that a failure prints both lists in full.
        EXPECT_EQ(enabledTools(bar).join(u' ').toStdString(), expected.join(u' ').toStdString()) << "state " << state;
    }
}

TEST(CommandStates, EdgeCasesOfTheStates)
{
    MDIMain window;
    const EveryCommandProvided provided(window);
    CommandBar &bar = window.commandBar();
    // Picks single commands on both sides of a mask: in state 16 the mask 48 lets IDM_MNUEDITCUT
    // through, while 14 stops IDM_MNUFILELOADTDT. The last row of cases holds ids that are absent
    // from the expected masks and must stay off although every service is registered.
    const struct { qint32 state; const char *id; bool enabled; } cases[] = {
        {16, "IDM_MNUEDITCUT", true},     {16, "IDM_FONTSIZE", true},     {16, "IDM_MNUFILEOPEN", true},
        {16, "IDM_MNUFILELOADTDT", false}, {32, "IDM_MNUINSROW", true},   {32, "IDM_MNUFMTCOLOR", true},
        {32, "IDM_MNUFILEOPEN", false},    {32, "IDM_MNUFILESAVE", false}, {32, "IDM_MNUFILEPRINT", false},
        {1, "IDM_MNUFILENEW", true},       {1, "IDM_MNUFILEOVWRITE", false}, {1, "IDM_MNUUPDATE", true},
        {16, "IDM_MNUHEIGHT", false},      {16, "IDM_MNUWIDTH", false},    {8, "IDM_MNUEDITUNDO", false},
    };
    for (const auto &c : cases) {
        ApplyCommandState(bar, c.state);
        EXPECT_EQ(bar.isEnabled(QString::fromLatin1(c.id)), c.enabled) << c.state << " " << c.id;
    }
    // The help contents command is taken out at start-up.
    EXPECT_FALSE(ToolExists(&bar, QStringLiteral("IDM_MNUHELPTOPIC")));
}

// A command whose part is not registered does nothing, so it is not offered; the part lights it
// up by registering, without the shell knowing about it.
TEST(CommandStates, ACommandIsOfferedOnlyWhileSomethingCarriesItOut)
{
    // Does without EveryCommandProvided, because the test has to start with no service registered
    // and add them one at a time.
    MDIMain window;
    CommandBar &bar = window.commandBar();
    InitDocumentTable(&window);
    const QString print = QStringLiteral("IDM_MNUFILEPRINT");
    ApplyCommandState(bar, commands::StateDocument);
    // The mask 30 would allow printing here. Only the missing handler keeps it off.
    EXPECT_FALSE(bar.isEnabled(print));
    shellServices().mnuFilePrint_Click = [] {};
    // Takes no state: it works out the commands again for the state applied last. Registering a
    // service does not refresh the bar by itself in this test, hence the explicit call.
    RefreshCommandState(bar);
    EXPECT_TRUE(bar.isEnabled(print));
    ApplyCommandState(bar, commands::StateSpread);  // the mask still rules
    EXPECT_FALSE(bar.isEnabled(print));

    // Blank recent entries are neither shown nor offered, and an empty submenu is disabled.
    shellServices().OpenRecentFile = shellServices().OpenRecentStyle = [](int) {};
    ApplyCommandState(bar, commands::StateMain);
    const QString recent2 = QStringLiteral("IDM_MNUFILERECENT2");
    // A caption with the number but no path counts as blank, and setting it is enough to hide the
    // entry.
    bar.setCaption(recent2, QStringLiteral("&2 "));
    EXPECT_FALSE(bar.action(recent2)->isVisible());
    EXPECT_FALSE(bar.isEnabled(recent2));
    EXPECT_FALSE(bar.isEnabled(QStringLiteral("IDM_MNURECENTSTYLE")));
    // The first path is left empty and the second filled, which shows that each entry is judged by
    // its own path: entry 2 comes on, entry 1 stays off. The caption is asked for by the same
    // number, counted from 1.
    recentFiles().setPaths({QString(), QStringLiteral("/d/b.tns")});
    // One filled style is enough to enable the submenu that was disabled while the list was empty.
    recentStyles().setPaths({QStringLiteral("/s/a.stn")});
    bar.setCaption(recent2, recentFiles().caption(2));
    RefreshCommandState(bar);
    EXPECT_TRUE(bar.action(recent2)->isVisible());
    EXPECT_TRUE(bar.isEnabled(recent2));
    EXPECT_FALSE(bar.isEnabled(QStringLiteral("IDM_MNUFILERECENT1")));
    EXPECT_TRUE(bar.isEnabled(QStringLiteral("IDM_MNURECENTSTYLE")));

    // Arranging needs windows; the last one closing takes the commands away again.
    const QString cascade = QStringLiteral("IDM_MNUWINCASCADE");
    // The mask of this command is 63, so it is the lack of windows that keeps it off.
    EXPECT_FALSE(bar.isEnabled(cascade));
    QMdiSubWindow *sub = window.mdiArea()->addSubWindow(new QWidget);
    sub->setWindowTitle(QStringLiteral("窓"));
    sub->show();
    // No refresh call follows. The command has to come on as a result of the window being
    // activated, and go off again when the window is deleted below.
    window.mdiArea()->setActiveSubWindow(sub);
    EXPECT_TRUE(bar.isEnabled(cascade));
    delete sub;
    EXPECT_FALSE(bar.isEnabled(cascade));

    // Undone by hand, in the same way as the destructor of EveryCommandProvided does it, since
    // that helper is not used here.
    ClearDocumentTable();
    shellServices() = ShellServices();
    recentFiles().setPaths({});
    recentStyles().setPaths({});
}

TEST(CommandStates, ASavedLayoutCannotChangeTheMasks)
{
    const QString path = testsupport::freshFolder(QStringLiteral("layout")) + QStringLiteral("/tnd80_12.atb");
    {
        // The block destroys the first window before the second one is built, so the values
        // checked later can only have come from the saved file.
        MDIMain window;
        window.commandBar().setCaption(QStringLiteral("IDM_MNUFILERECENT1"), QStringLiteral("&1 /data/a.tns"));
        window.commandBar().setState(QStringLiteral("IDM_MNUFMTROCK"), 1);
        ASSERT_TRUE(window.commandBar().saveLayout(path));
    }
    MDIMain window;
    CommandBar &bar = window.commandBar();
    ASSERT_TRUE(bar.loadLayout(path));
    // Runs after the layout is loaded. Caption and state must survive it, while the mask must read
    // 30 as in the program's own table.
    InitCommandStates(bar);
    EXPECT_EQ(bar.caption(QStringLiteral("IDM_MNUFILERECENT1")), QStringLiteral("&1 /data/a.tns"));
    EXPECT_EQ(bar.state(QStringLiteral("IDM_MNUFMTROCK")), 1);
    EXPECT_EQ(bar.mask(QStringLiteral("IDM_MNUFILEOVWRITE")), 30);

    // A damaged layout file is refused and changes nothing.
    ASSERT_TRUE(testsupport::writeFile(path, QByteArray("{\"version\":1,\"tools\":")));
    EXPECT_FALSE(bar.loadLayout(path));
    EXPECT_EQ(bar.caption(QStringLiteral("IDM_MNUFILERECENT1")), QStringLiteral("&1 /data/a.tns"));
}

TEST(CommandStates, WindowListEntriesShareACaptionAndBringOneSeparator)
{
    MDIMain window;
    CommandBar &bar = window.commandBar();
    const QString menu = QStringLiteral("IDM_MNUWINDOW");
    // Starting point for the counts below: 3 entries, then 5 with the separator and the first
    // window, still 5 for a repeated caption, and 6 for a second caption without another
    // separator.
    ASSERT_EQ(bar.menuEntryCount(menu), 3);
    AddWindowListEntry(bar, QStringLiteral("様式１"));
    EXPECT_EQ(bar.menuEntryCount(menu), 5);  // separator and entry
    AddWindowListEntry(bar, QStringLiteral("様式１"));
    EXPECT_EQ(bar.menuEntryCount(menu), 5);
    AddWindowListEntry(bar, QStringLiteral("職員名簿"));
    EXPECT_EQ(bar.menuEntryCount(menu), 6);
    // The caption itself serves as the id of the new tool, which is why equal captions share one
    // entry. Its mask 63 keeps it on in all six states.
    EXPECT_EQ(bar.mask(QStringLiteral("職員名簿")), 63);
    // Index 3 is the first place after the three entries present at the start, so the separator
    // stands between them and the windows.
    EXPECT_TRUE(bar.menu(menu)->actions()[3]->isSeparator());
}

TEST(CommandTable, EveryDispatchedCommandHasATool)
{
    // Looks in the command table itself, so no window is needed. IDM_MNUHELPTOPIC belongs here
    // although the bar of a started window no longer has it.
    const char *ids[] = {
        "IDM_MNUFILENEW", "IDM_MNUFILEOPEN", "IDM_MNUFILEOVWRITE", "IDM_MNUFILESAVE", "IDM_MNUFILERECENT4",
        "IDM_MNUFILELOADTDT", "IDM_MNUFILEPRINT", "IDM_MNUFILEPREV", "IDM_MNUEXSYOKUIN", "IDM_MNUFILESELSCAN",
        "IDM_MNUFILELOADSCAN", "IDM_MNUFILEEXIT", "IDM_MNUEDITUNDO", "IDM_MNUPOPCUT", "IDM_MNUEDITDELCOL",
        "IDM_MNUEDITALL", "IDM_MNUPOPDEL", "IDM_MNUEDITPAGEDEL", "IDM_MNUEDITFUKUSHA", "IDM_MNUEDITSHEET",
        "IDM_MNUVIEWDATA", "IDM_MNUVIEWDESIGN", "IDM_MNUVIEWSPREAD", "IDM_MNUVIEWPRO", "IDM_MNUVIEWMOVETOOL",
        "IDM_MNUVIEWFSIZE", "IDM_MNUVIEWLAST", "IDM_MNUVIEWTLBC", "IDM_MNUWINCASCADE", "IDM_MNUINSCTRL8",
        "IDM_MNUINSSHEET", "IDM_MNUINSADDCOL", "IDM_MNUINSBACKGR", "IDM_MNUWIDTH", "IDM_MNUORDERBACK",
        "IDM_MNUFMTVIEWPIC", "IDM_MNUFMTLABEL", "IDM_MNUFMTCOLOR", "IDM_MNUFMTPIC", "IDM_MNUFMTROCK",
        "IDM_MNUFMTEASYSPR", "IDM_UNDERLINE", "IDM_MNUFONTZOOM1", "IDM_MNUTOOLKIHON", "IDM_MNUTOOLDOCUMAKER",
        "IDM_MNUTOOLTEILIST", "IDM_MNUTOOLSYOMAS", "IDM_MNUPOPSELCODE", "IDM_MNUSORTDSC", "IDM_MNUTOOLOPT",
        "IDM_MNUSTYRECENT4", "IDM_MNUSPRSTYLE", "IDM_MNUHELPMOVIE", "IDM_MNUHELPTOPIC", "IDM_MNUHELPVERSION",
        "IDM_MNUUPDATE", "IDM_MNUUPDATESETTING", "IDM_COLOR47", "IDM_SORTSINSEI", "IDM_MNUFILESETPRI",
        "IDM_MNUTOOLSYOKU",
    };
    for (const char *id : ids)
        EXPECT_NE(commands::findTool(QString::fromLatin1(id)), nullptr) << id;
}
