#pragma once

// The time a test may take. Its time limit (ctest's TIMEOUT, built in as
// TENDRA_TEST_TIMEOUT_SECONDS) only ends a test that hangs; a test judges what happened, never how
// fast. So a test waits for what it needs as long as that limit allows, and a reader that the test
// does not mean to stop by time gets a time limit longer than any test may run: on however loaded
// a machine, the reader's own clock never comes before what the test is there to see.

#include <chrono>

#ifndef TENDRA_TEST_TIMEOUT_SECONDS
#error "TENDRA_TEST_TIMEOUT_SECONDS is set by tendra_add_test (cmake/helpers.cmake)"
#endif

namespace testsupport {

inline constexpr std::chrono::seconds kTestTimeLimit{TENDRA_TEST_TIMEOUT_SECONDS};

// A reader time limit (util::ReaderLimits::time) that no test reaches: the test is ended as hung
// long before.
inline constexpr std::chrono::milliseconds kReaderTimeNoTestReaches = 2 * kTestTimeLimit;

} // namespace testsupport
