#include "mdlStartup.h"

#include <apptitle.h>

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(gstrTitle);
    QApplication::setApplicationVersion(QStringLiteral(TENDRA_VERSION));
    return Main(app);
}
