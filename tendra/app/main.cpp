#include "MDIMain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    MDIMain window;
    window.show();
    return app.exec();
}
