#pragma once

// The input of fuzz_readerreply, which its stand-in reader program (replystandin.cpp) reads as
// the reply it writes: how the stand-in ends, how the host's reads cut the reply, the reply.

#include <csignal>
#include <cstddef>

namespace readerreplyfuzz {

// Byte 0: the end, an index into kEnds. Byte 1: the size of the pieces the reply is taken in.
// The rest: the reply, as the stand-in writes it to the result descriptor.
constexpr std::size_t kEndByte = 0;
constexpr std::size_t kPieceByte = 1;
constexpr std::size_t kReplyStart = 2;

struct End final
{
    int exitCode;   // when `signal` is 0
    int signal;
};

// The ends of a reader: well, with each status the reader program has (never that of a
// sanitizer's report, which would end the run as a report on the project's code), with another,
// and by the signals a reader meets.
inline constexpr End kEnds[] = {{0, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {0, SIGSEGV},
                                {0, SIGABRT}, {0, SIGKILL}, {0, SIGPIPE}, {0, SIGXCPU}};

inline const End &endOf(unsigned char byte)
{
    return kEnds[byte % (sizeof kEnds / sizeof kEnds[0])];
}

} // namespace readerreplyfuzz
