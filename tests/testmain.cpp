/*
 * Passes the command line on and exits with the tests' result.
 */
#include "testrun.h"

int main(int argc, char **argv)
{
    return testsupport::runAllTests(argc, argv);
}
