#include "tdtimportinstall.h"

#include "MDIMain.h"
#include "frmMenu.h"
#include "mdlControlform.h"
#include "mdlObjectCreate.h"
#include "shellservices.h"

#include <fintransfilecontrol.h>
#include <mdlCalcP.h>
#include <mdlDataFileIOBasic.h>
#include <tdtimportcommand.h>

#include <QPointer>

void InstallTdtImportCommand(MDIMain *mainWindow)
{
    QPointer<MDIMain> main(mainWindow);
    shellServices().mnuFileLoadTdt_Click = [main](bool bRedraw) {
        TdtImportHooks hooks;
        hooks.convert = [](const QString &source, const QString &target) {
            // The converter lives for this one import only.
            const auto control = CreateFintransFileControl();
            return control && control->DataConvert(source, target);
        };
        hooks.prepareWindows = [main] {
            CloseWindowsAndConfirmSave(true, AskNothing);
            if (main)
                frmMenu::showPane(main);
        };
        mnuFileLoadTdt_Click(bRedraw, hooks, main);
    };
}

void InstallScoreTableLoading()
{
    shellServices().loadScoreTables = [] {
        InitIndicatorLimits();
        // Quiet: the tables may well not be there (they are not shipped). Every calculation
        // reads them again, and the import says what is missing where the scores are asked for.
        ReadScoreTables();
    };
}
