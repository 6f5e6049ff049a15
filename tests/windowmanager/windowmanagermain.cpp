#include "desktopsession.h"

#include <testrun.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Every test of the program needs its desktop: where its programs are missing every test is
// skipped, naming them, and where it did not start every test fails at once, saying why, before
// any test's own set-up could run on without it.
class TheDesktop final : public ::testing::Environment
{
public:
    void SetUp() override { desktop::requireDesktop(); }
};

} // namespace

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
    ::testing::AddGlobalTestEnvironment(new TheDesktop);
    return testsupport::runAllTests(argc, argv);
}
