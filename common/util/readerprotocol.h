#pragma once

// What the library and its reader program agree on (readerprocess.h starts the program,
// readerchild.h is its side): the arguments, the descriptor of the result, the exit statuses,
// and the few looks at a process's memory that both sides take.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

#include <sys/types.h>

namespace util::reader {

// The reader program's arguments: <program> <reader> <parent pid> <time ms> <memory bytes> <file>.
enum Argument { kProgram, kReader, kParent, kTime, kMemory, kFile, kArgumentCount };

// The descriptor the program writes its result to; its standard output and error go to a second
// pipe that the library reads within bounds. The reader holds these, its standard input (empty)
// and nothing else of the program that started it.
constexpr int kResultDescriptor = 3;

// What the reader writes first to the result descriptor, as soon as it runs: a mark and the
// version of this agreement. A program that ends without them (nothing written, junk, a script
// in the reader's place) or with another version is no reader of this library: a broken
// install, never a damaged file. The result follows them, once the reader has it: its length
// and its bytes, so that a reply that stops after the header (or inside the result) is told
// from a result that is empty.
inline constexpr char kReplyMark[8] = {'T', 'N', 'D', 'R', 'R', 'E', 'A', 'D'};
constexpr quint32 kProtocolVersion = 3;
constexpr qsizetype kReplyHeaderSize = qsizetype(sizeof kReplyMark) + 4;
constexpr qsizetype kResultLengthSize = 8;

// The mark and the version (little-endian), `version` for the tests of another version's reply.
void replyHeader(char (&header)[kReplyHeaderSize], quint32 version = kProtocolVersion);

// The length the reader writes before the bytes of its result (8 bytes, little-endian).
void resultLength(char (&length)[kResultLengthSize], qsizetype size);

// The result in what followed the header, when it is whole: its length, then exactly that many
// bytes. Nothing when the reply stopped short of it or went on past it.
std::optional<QByteArray> unframedResult(QByteArrayView reply);

// The exit statuses of a reader program that ended without a result: an exception in the reader
// or a wrong call, a peak of resident memory past the memory limit, an allocation that failed at
// the cap of its own address space, and one that failed at the lower cap the user set for the
// program's processes ("ulimit -v").
constexpr int kNoResult = 3;
constexpr int kOutOfMemory = 4;
constexpr int kAllocationFailed = 5;
constexpr int kAllocationFailedAtUsersCap = 6;
// A sanitizer's report on the code of this project in the reader (sanitized builds only): the
// library ends the program with the report, as the same report in the program would.
constexpr int kSanitizerReport = 86;

// The sanitizers reserve terabytes of address space for their shadow memory: a cap on the
// address space would stop the reader before it did anything. Their builds watch its resident
// memory alone.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kShadowMemory = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kShadowMemory = true;
#else
constexpr bool kShadowMemory = false;
#endif
#else
constexpr bool kShadowMemory = false;
#endif

// Whether this is a build under AddressSanitizer or UndefinedBehaviorSanitizer.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Field 0 (total size) or 1 (resident set) of /proc/<pid>/statm, in bytes; -1 when it cannot be
// read. Plain system calls, no allocation.
qint64 statmBytes(pid_t pid, int field);

// The peak resident set of this process in bytes (VmHWM), -1 when it cannot be read.
qint64 peakResidentBytes();

// Whether a sanitizer's report (its text) is on a fault inside the system's reading libraries
// that the reader exists to contain (libfreexl, libmdb): a frame of its first stack, the one of
// the faulty access or free, lies in one of them; where the memory was allocated or freed before
// does not count. Such a fault is the damaged file's and ends the reader as the crash it would be
// without the sanitizer; a report on any other code, the project's own, ends the reader with the
// status of a sanitizer report, and the library that started it ends its program with the
// report (readerprocess.cpp). Takes no memory: it runs inside the sanitizer's report.
bool sanitizerReportInContainedLibrary(const char *report);

// The processor time a reader may take, in whole seconds: its time limit in milliseconds,
// rounded up. A reader works on one thread, so it cannot take more processor time than time on
// the clock.
qint64 processorSeconds(qint64 milliseconds);

} // namespace util::reader
