#include "desktopsession.h"

#include <testrun.h>

#include <cstring>
#include <memory>

int main(int argc, char **argv)
{
    // Listing the tests needs no desktop.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    std::unique_ptr<desktop::Session> session;
    if (!listing) {
        session = std::make_unique<desktop::Session>();
        desktop::missingDesktop() = session->missing();
        desktop::desktopFailure() = session->failure();
        if (session->missing().isEmpty() && session->failure().isEmpty()) {
            qputenv("QT_QPA_PLATFORM", "xcb");
            qputenv("DISPLAY", session->display().toLocal8Bit());
        }
    }
    return testsupport::runAllTests(argc, argv);
}
