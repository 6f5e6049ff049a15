#include "testsupport.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Before Qt reads any of them: tests never touch the real home folder.
    testsupport::isolateHome();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The test runner hands over only the first of the environment values it is given.
    if (qEnvironmentVariableIsEmpty("TENDRA_RESOURCE_DIR"))
        qputenv("TENDRA_RESOURCE_DIR", TENDRA_SOURCE_RESOURCES);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    // The temporary home goes with the process, unless asked to stay for a look at what the
    // tests left in it.
    if (qEnvironmentVariableIsEmpty("TENDRA_KEEP_TEST_HOME"))
        testsupport::removeHome();
    return failed;
}
