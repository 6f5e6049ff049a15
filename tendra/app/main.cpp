#include "mdlStartup.h"

#include "appicons.h"
#include "entryrules.h"

#include <apptitle.h>
#include <filedialogcolumns.h>
#include <screenfit.h>
#include <msgbox.h>

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(gstrTitle);
    QApplication::setApplicationVersion(QStringLiteral(TENDRA_VERSION));
    // Standard dialogs (file choosers, message box buttons) speak Japanese on any desktop.
    msgbox::installJapaneseTranslations();
    installAppIcons();
    // File dialogs show sizes and type names whole.
    widgets::installFileDialogColumnFit();
    // What every field and window keeps to: entries, Enter, the discard question, the focus.
    installEntryRules();
    // Every window fits the screen it is shown on, scrolling what needs more room.
    const widgets::WindowsOnScreen windowsOnScreen;
    return Main(app);
}
