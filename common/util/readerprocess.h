#pragma once

// A reader process of its own for a library that trusts the files it reads: the .xls and
// the Jet database libraries follow what a damaged file says (a page, a length, a chain) and
// can read or free memory they do not own, loop for ever or take memory without bound. The
// library then runs in a child process that reads the file and hands its result back as
// bytes over a pipe, within a time limit and a memory limit. A child that crashes, runs out of
// time or memory, or fails leaves the program as it was, and the caller refuses the file.

#include "readerlimits.h"

#include <result.h>

#include <QByteArray>

#include <functional>

namespace util {

// Runs `read` in a child process and returns the bytes it returned. The failure says what
// went wrong, so that a caller can tell the user why a file could not be read: the reader
// could not be started (with the system's reason), took too long, took too much memory, crashed
// (with its signal), or ended without handing its bytes back (an exception). `read` runs in a
// copy of this process: what it changes stays in the child.
//
// The child carries its limits itself, as far as the system lets it: it dies with the program
// (however the program ends), has a processor-time limit from the time limit, and, where no
// sanitizer reserves its shadow memory, a cap on its address space (never above the one the
// user set for the program's processes). An allocation that fails at that cap, in the code
// or in a library whose allocator ends the process instead of returning (glib's), is said
// as memory, not as a crash. What it writes to its
// standard output and error (a library's warnings, possibly millions of lines) never reaches
// the program's; the first lines are kept and go to the program's warnings when the read fails.
Result<QByteArray> readInChildProcess(const std::function<QByteArray()> &read, const ReaderLimits &limits = {});

} // namespace util
