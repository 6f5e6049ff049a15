#pragma once

// The run of a test program: a temporary home, the offscreen platform unless another is asked
// for, the shipped resources, then every test.

#include <QSize>

namespace testsupport {

// Runs every test of the program. With a `screen` size the offscreen platform shows one screen
// of that size (the walks on the smallest screen the program supports); else its own.
int runAllTests(int argc, char **argv, QSize screen = QSize());

} // namespace testsupport
