#include "mdlStartup.h"

#include "appicons.h"

#include <apptitle.h>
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
    return Main(app);
}
