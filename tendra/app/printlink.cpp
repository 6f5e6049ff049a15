/*
 * Fills in the shell's print and preview services and the hooks through which printing reaches the
 * shell. Each print or preview click builds a new context from the navigation pane, so the command
 * works with the tab, selection and design entries of that moment.
 */
#include "printlink.h"

#include "MDIMain.h"
#include "designerlink.h"
#include "frmMenu.h"
#include "shellservices.h"

#include <frmSelectReceiver.h>
#include <printcommands.h>
#include <printjobs.h>

#include <QPointer>
#include <QTreeWidget>

namespace {

// The pane's state as the commands read it; without a pane the data tab with no document.
print::PrintCommandContext commandContext(MDIMain *mainWindow)
{
    print::PrintCommandContext context;
    context.owner = mainWindow;
    context.ViewDesignWindow = [] { runService(shellServices().ViewDesignWindow); };
    frmMenu *pane = frmMenu::instance();
    if (!pane)
        return context;
    context.activeTab = pane->ActivTabNo();
    // Positions count from 1: the third top-level row gives 2 + 1 = 3, while a nested item gives
    // -1 + 1 = 0.
    if (QTreeWidgetItem *node = pane->ssTrv[0]->currentItem())
        context.selectedNode = pane->ssTrv[0]->indexOfTopLevelItem(node) + 1;
    for (int i = 0; i < pane->ssTrv[1]->topLevelItemCount(); ++i)
        context.designEntries.append(pane->ssTrv[1]->topLevelItem(i)->text(0));
    // The guarded pointer turns null when the pane is deleted, so a later call of the callback
    // does nothing.
    QPointer<frmMenu> guarded(pane);
    context.SetPrintNode = [guarded](qint32 position) {
        if (guarded)
            guarded->SetPrintNode(position);
    };
    return context;
}

} // namespace

void InstallPrintCommands(MDIMain *mainWindow)
{
    QPointer<MDIMain> main(mainWindow);
    ShellServices &services = shellServices();
    services.mnuFilePrint_Click = [main] { print::mnuFilePrint_Click(commandContext(main)); };
    services.mnuFilePreview_Click = [main] { print::mnuFilePreview_Click(commandContext(main)); };
    print::frmSelectReceiver::showSubmissionList() = [](QWidget *owner) {
        runService(shellServices().showTeiList, owner);
    };
    print::printHooks().owner = mainWindow;
    // The link is looked up on each call, so a designer set after installation is reached too.
    print::printHooks().designerToolWindows = [](bool visible) { designerLink().setToolWindowsVisible(visible); };
}
