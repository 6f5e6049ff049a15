#pragma once

// A reader process of its own for a library that trusts the files it reads: the .xls and
// the Jet database libraries follow what a damaged file says (a page, a length, a chain) and
// can read or free memory they do not own, loop for ever or take memory without bound. The
// library then runs in the reader program ("tendrareader"), a program of its own that reads the
// file and hands its result back as bytes over a pipe, within a time limit and a memory limit.
// A reader that crashes, runs out of time or memory, or fails leaves the program as it was, and
// the caller refuses the file.
//
// The program is started with exec (posix_spawn), never as a copy of the calling process: the
// program and its hosts have threads, and a copy made while another thread held a lock (the C
// library's iconv lock, an allocator's) would wait for it for ever.

#include "readerlimits.h"
#include "readerreply.h"

#include <result.h>

#include <QByteArray>
#include <QString>

namespace util {

// The file name of the reader program.
inline constexpr char kReaderProgramName[] = "tendrareader";

// The reader program that belongs to this code: beside the library or program it is part of (as
// that was loaded, then with its links resolved), else beside the running program. Where none
// lies, the first of these, so that the failure to start it names the place it belongs.
QString readerProgram();

// Runs the reader named `reader` of the reader program `program` on `file` and returns the
// bytes it handed back. The failure says in Japanese what went wrong, so that a caller can tell
// the user why a file could not be read: the reader could not be started (with the system's
// reason), took too long, took too much memory, ended by a signal (with that signal, whatever it
// had written), did not answer within its time and the grace for a slow start (readerreply.h,
// said as the time the host waited), ended without handing its whole result back (an exception,
// or a program that wrote the header alone), or is no reader of this library (a program that gave
// no reply with the mark and version of readerprotocol.h, or a result longer than its length
// said or than a reader can build within its memory limit: the host keeps no more and ends it at
// once). The time is judged by when the reply began, the moment the host read its first byte:
// one begun past the time limit is a slow read however soon it then ends, so that the same reply
// is said the same way however the machine is loaded. Where the program itself is at fault (a
// broken install, never a damaged file) the failure names it by its path. Whatever ends the
// call, an exception included, the reader has been ended and waited for before it returns.
//
// The reader holds its standard input (empty), the pipe of its result and the pipe of its
// output, and no other descriptor of the program or its host. It carries its limits itself, as
// far as the system lets it: it dies with the program
// (however the program ends), has a processor-time limit from the time limit, and, where no
// sanitizer reserves its shadow memory, a cap on its address space (never above the one the
// user set for the program's processes). Its memory limit counts its whole resident set. An
// allocation that fails at that cap, in the code or in a library whose allocator ends the
// process instead of returning (glib's), is said as memory, not as a crash. What it writes to
// its standard output and error (a library's warnings, possibly millions of lines) never
// reaches the program's; the first lines are kept and go to the program's warnings when the
// read fails. Safe to call from any thread.
Result<QByteArray> readInReaderProgram(const QString &reader, const QString &file, const ReaderLimits &limits = {},
                                       const QString &program = readerProgram());

} // namespace util
