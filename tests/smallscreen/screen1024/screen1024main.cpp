#include <testrun.h>

// The walk of the usual contents again on a screen of 1024 x 768: a window laid out for that
// screen (the main window, the document windows beside the pane) shows them whole there too.
int main(int argc, char **argv)
{
    return testsupport::runAllTests(argc, argv, QSize(1024, 768));
}
