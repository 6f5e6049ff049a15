#include "testrun.h"

#include "testsupport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

int runAllTests(int argc, char **argv, QSize screen)
{
    // Before Qt reads any of them: tests never touch the real home folder.
    isolateHome();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The test runner hands over only the first of the environment values it is given.
    if (qEnvironmentVariableIsEmpty("TENDRA_RESOURCE_DIR"))
        qputenv("TENDRA_RESOURCE_DIR", TENDRA_SOURCE_RESOURCES);
    std::vector<char *> arguments(argv, argv + argc);
    QByteArray platform;
    if (screen.isValid()) {
        const QString config = homeFolder() + QStringLiteral("/screen.json");
        writeFile(config, QStringLiteral("{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                         "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                              .arg(screen.width())
                              .arg(screen.height())
                              .toUtf8());
        static char platformOption[] = "-platform";
        platform = "offscreen:configfile=" + config.toLocal8Bit();
        arguments.push_back(platformOption);
        arguments.push_back(platform.data());
    }
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    QApplication app(count, arguments.data());
    ::testing::InitGoogleTest(&count, arguments.data());
    const int failed = RUN_ALL_TESTS();
    // The temporary home goes with the process, unless asked to stay for a look at what the
    // tests left in it.
    if (qEnvironmentVariableIsEmpty("TENDRA_KEEP_TEST_HOME"))
        removeHome();
    return failed;
}

} // namespace testsupport
