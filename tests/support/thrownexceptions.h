#pragma once

// Counts the C++ exceptions the test process throws, in its own code and in every library it
// links or loads, so that a test can prove that a path throws none. The count is kept where
// every throw expression allocates its exception (a rethrow allocates none: it is the same
// exception), not in __cxa_throw, which AddressSanitizer already takes for its own.

#include <QtGlobal>

namespace testsupport {

// Exceptions thrown in this process so far.
qint64 thrownExceptions();

// Whether thrownExceptions() sees a throw made inside a shared library (the C++ runtime's own
// std::stoi): false where the count is not kept, and a test that needs it should skip.
bool exceptionsAreCounted();

} // namespace testsupport
