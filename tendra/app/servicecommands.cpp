/*
 * Maps command ids to pairs of functions, one telling whether the command can be carried out and
 * one running it. The functions take the services as an argument and hold no state, so the table
 * is built once while each query still sees the services and recent entries of that moment.
 * IsCommandAvailable asks the table first, then the rules for submenus and window arrangement. An
 * id given a new rule there must be added to HasAvailabilityRule as well.
 */
#include "servicecommands.h"

#include "MDIMain.h"
#include "mdlControlform.h"
#include "recentlist.h"
#include "shellservices.h"

#include <QHash>
#include <QMdiArea>

namespace {

// An empty std::function converts to false, which makes the command unavailable. The member is a
// template argument, so every service gets a plain function of its own that fits the pointer in
// ServiceCommand.
template<auto Member>
bool has(const ShellServices &services)
{
    return bool(services.*Member);
}

// For services without arguments; the owner is dropped. The lambda must stay free of captures, or
// it would no longer convert to a function pointer.
template<auto Member>
ServiceCommand plain()
{
    return {&has<Member>, [](ShellServices &s, QWidget *) { runService(s.*Member); }};
}

// Like plain, but passes the owner on to the service.
template<auto Member>
ServiceCommand owned()
{
    return {&has<Member>, [](ShellServices &s, QWidget *owner) { runService(s.*Member, owner); }};
}

// A recent entry is offered only while it names a file; blank entries stay out of the menu.
template<int N>
ServiceCommand recentFile()
{
    // The entry number is a template argument because a captured one would rule out the function
    // pointer. The service receives the number, not the path: entry 2 calls OpenRecentFile with 2.
    return {[](const ShellServices &s) { return bool(s.OpenRecentFile) && !recentFiles().path(N).isEmpty(); },
            [](ShellServices &s, QWidget *) { runService(s.OpenRecentFile, N); }};
}

// The same pair for styles, tested against the style list and its own service.
template<int N>
ServiceCommand recentStyle()
{
    return {[](const ShellServices &s) { return bool(s.OpenRecentStyle) && !recentStyles().path(N).isEmpty(); },
            [](ShellServices &s, QWidget *) { runService(s.OpenRecentStyle, N); }};
}

const QHash<QString, ServiceCommand> &table()
{
    using S = ShellServices;
    // Built on the first call and constant afterwards, so pointers to its values stay valid while
    // the program runs.
    static const QHash<QString, ServiceCommand> commands = {
        {QStringLiteral("IDM_MNUFILENEW"), plain<&S::NewDataFile>()},
        {QStringLiteral("IDM_MNUFILEOPEN"),
         {&has<&S::mnuFileOpen_Click>,
          [](S &s, QWidget *) { runService(s.mnuFileOpen_Click, QString(), QString()); }}},
        {QStringLiteral("IDM_MNUFILEOVWRITE"), plain<&S::mnuFileOverWrite_Click>()},
        {QStringLiteral("IDM_MNUFILESAVE"), plain<&S::SaveDataFileAs>()},
        {QStringLiteral("IDM_MNUFILERECENT1"), recentFile<1>()},
        {QStringLiteral("IDM_MNUFILERECENT2"), recentFile<2>()},
        {QStringLiteral("IDM_MNUFILERECENT3"), recentFile<3>()},
        {QStringLiteral("IDM_MNUFILERECENT4"), recentFile<4>()},
        {QStringLiteral("IDM_MNUFILELOADTDT"),
         {&has<&S::mnuFileLoadTdt_Click>, [](S &s, QWidget *) { runService(s.mnuFileLoadTdt_Click, true); }}},
        {QStringLiteral("IDM_MNUFILEPRINT"), plain<&S::mnuFilePrint_Click>()},
        {QStringLiteral("IDM_MNUFILEPREV"), plain<&S::mnuFilePreview_Click>()},
        {QStringLiteral("IDM_MNUEXSYOKUIN"), plain<&S::ExportRosterCsv>()},
        {QStringLiteral("IDM_MNUEDITSHEET"), plain<&S::RenameSheet>()},
        {QStringLiteral("IDM_MNUVIEWDATA"), plain<&S::ViewDataWindow>()},
        {QStringLiteral("IDM_MNUVIEWDESIGN"), plain<&S::ViewDesignWindow>()},
        {QStringLiteral("IDM_MNUVIEWSPREAD"), plain<&S::mnuViewSpread_Click>()},
        {QStringLiteral("IDM_MNUINSSHEET"), plain<&S::mnuInsertSheet_Click>()},
        {QStringLiteral("IDM_MNUINSBACKGR"), plain<&S::InsertBackPicture>()},
        {QStringLiteral("IDM_MNUFMTCOLOR"), plain<&S::ChooseSpreadColor>()},
        {QStringLiteral("IDM_MNUFMTPIC"), plain<&S::ShowPictureProperty>()},
        {QStringLiteral("IDM_MNUTOOLKIHON"), owned<&S::showKihon>()},
        {QStringLiteral("IDM_MNUTOOLTEILIST"), owned<&S::showTeiList>()},
        {QStringLiteral("IDM_MNUTOOLSYOMAS"), owned<&S::showYakushoku>()},
        {QStringLiteral("IDM_MNUTOOLMINISTER"), owned<&S::showMinisterNames>()},
        {QStringLiteral("IDM_MNUSTYOPEN"), plain<&S::OpenStyleFile>()},
        {QStringLiteral("IDM_MNUSTYSAVE"), plain<&S::mnuStyleOverWrite_Click>()},
        {QStringLiteral("IDM_MNUSTYNAMESAVE"), plain<&S::mnuStyleSave_Click>()},
        {QStringLiteral("IDM_MNUSTYDEFAULT"), plain<&S::OpenDefaultStyle>()},
        {QStringLiteral("IDM_MNUSTYRECENT1"), recentStyle<1>()},
        {QStringLiteral("IDM_MNUSTYRECENT2"), recentStyle<2>()},
        {QStringLiteral("IDM_MNUSTYRECENT3"), recentStyle<3>()},
        {QStringLiteral("IDM_MNUSTYRECENT4"), recentStyle<4>()},
        {QStringLiteral("IDM_MNUSPRNEW"), plain<&S::NewSpreadFile>()},
        {QStringLiteral("IDM_MNUSPROPEN"), plain<&S::OpenSpreadFile>()},
        {QStringLiteral("IDM_MNUSPRSAVE"), plain<&S::SaveSpreadFile>()},
        {QStringLiteral("IDM_MNUSPRNAMESAVE"), plain<&S::SaveSpreadFileAs>()},
        {QStringLiteral("IDM_MNUSPRSTYLE"), plain<&S::ShowSpreadFormat>()},
    };
    return commands;
}

bool isArrangeCommand(const QString &id)
{
    return id == QLatin1String("IDM_MNUWINTILEH") || id == QLatin1String("IDM_MNUWINTILEV")
           || id == QLatin1String("IDM_MNUWINCASCADE");
}

// False as well while there is no main window.
bool hasChildWindows()
{
    const MDIMain *main = MainWindow();
    return main && !main->mdiArea()->subWindowList().isEmpty();
}

} // namespace

const ServiceCommand *findServiceCommand(const QString &id)
{
    const auto it = table().constFind(id);
    // The pointer leads into the static table, so the caller must not delete it.
    return it == table().cend() ? nullptr : &*it;
}

bool IsCommandAvailable(const QString &id)
{
    const ShellServices &services = shellServices();
    if (const ServiceCommand *command = findServiceCommand(id))
        return command->available(services);
    // Submenus are offered while they hold something to choose.
    if (id == QLatin1String("IDM_MNURECENTSTYLE")) {
        // Each number up to kCount needs its own table entry. An id without one would fall through
        // to the final true and keep the submenu offered even with an empty list.
        for (int n = 1; n <= RecentList::kCount; ++n)
            if (IsCommandAvailable(QStringLiteral("IDM_MNUSTYRECENT%1").arg(n)))
                return true;
        return false;
    }
    if (id == QLatin1String("IDM_MNUFILEEXPORT"))
        return IsCommandAvailable(QStringLiteral("IDM_MNUEXSYOKUIN"));
    if (isArrangeCommand(id))
        return hasChildWindows();
    // Any id that matches no rule ends here, a misspelled one included.
    return true;
}

bool HasAvailabilityRule(const QString &id)
{
    return findServiceCommand(id) || isArrangeCommand(id) || id == QLatin1String("IDM_MNURECENTSTYLE")
           || id == QLatin1String("IDM_MNUFILEEXPORT");
}
