#include "MDIMain.h"

#include <MdlRegistory.h>

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    LoadSettings();
    LoadReviewCalcOptions();
    MDIMain window;
    window.show();
    const int code = app.exec();
    // Options reach the settings file only at a normal end, as they always did.
    SaveSettings();
    return code;
}
