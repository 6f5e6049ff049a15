/*
 * Runs the tests on a screen of the smallest supported size.
 */
#include <testrun.h>

#include <screenprobe.h>

int main(int argc, char **argv)
{
    return testsupport::runAllTests(argc, argv, screenprobe::kSmallestScreen);
}
